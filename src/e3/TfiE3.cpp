/*
 * Builds and drives the E3 declaration window: four scrollable pages of edits and a portal tab,
 * with each edit bound through a byte offset to a field of the E3Record that record() returns.
 * Data moves one way at a time. ShowE3Record copies the record into the edits, and ReadE3Screen
 * rebuilds the record from the edits. CalculateOnAction chains read, RecalculateE3, clear and
 * show, so derived codes are always worked out from what is on screen. FormCreate must run first:
 * it loads the year's stored row, may recompute it from the books, recalculates and fills the
 * header from the current company. Saving writes table tblE3, and the Modified flag, held off
 * while m_recalculating is set, decides whether closing asks to save.
 */
#include "e3/TfiE3.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "core/CodeTables.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/TfiListOfKAD.h"
#include "core/TfiWait.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3AmountEdit.h"
#include "e3/E3Allocation.h"
#include "e3/E3AuxTables.h"
#include "e3/E3Computation.h"
#include "e3/E3Layout.h"
#include "e3/E3Recalculation.h"
#include "core/DamageNotice.h"
#include "e3/TfiE3Plus.h"
#include "e3/TfiE3PlusPinCodesDet.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "platform/report/FormFont.h"
#include "platform/report/FormWindow.h"
#include "reference/lists/ListPickers.h"

namespace vlt::e3 {

namespace {

const QColor kE3InfoBk(255, 255, 225);     // entered amounts
const QColor kE3MoneyGreen(0xC0, 0xDC, 0xC0);  // computed amounts
// Dynamic property set by e3Paint to say whether an edit was painted as computed; isGreen reads
// it, so SetComputedEditsLocked relocks exactly the edits last painted green.
const char* const kE3GreenProperty = "e3Green";

// Offsets inside the record of the fields the window binds.
constexpr int e3DetailsAt(std::size_t detailsOffset) { return int(offsetof(E3Record, Details) + detailsOffset); }

// A text field of the record: the edit's object name, its byte offset from the start of E3Record,
// and the width passed to readPString and writePString when the field is shown or read back.
struct E3TextBinding {
    QString name;
    int offset;
    int width;
};
// An edit's object name and the byte offset of its field from the start of E3Record. The type at
// that offset depends on the list: a 10-character string for the date lists, Int32 for
// e3IntBindings and Real48 for e3RealBindings.
struct E3FieldBinding {
    QString name;
    int offset;
};

// Appends the number to the stem, e.g. ("edPlace", 3) gives "edPlace3". The add* helpers and the
// binding lists both build names this way, so the two must agree for an edit to be found.
QString e3Numbered(const char* stem, int n) { return QString::fromLatin1(stem) + QString::number(n); }

// Built once, on the first call, by the lambda that initialises the function-local static; every
// later call returns the same list, which ShowE3Record and ReadE3Screen both walk.
const QList<E3TextBinding>& e3TextBindings() {
    static const QList<E3TextBinding> b = [] {
        QList<E3TextBinding> r = {
            {QStringLiteral("edAFM"), int(offsetof(E3Record, AFM)), 12},
            {QStringLiteral("edBigName"), int(offsetof(E3Record, BigName)), 40},
            {QStringLiteral("edName"), int(offsetof(E3Record, Name)), 40},
            {QStringLiteral("edSecName"), int(offsetof(E3Record, Company)), 40},
            {QStringLiteral("edDoy"), e3DetailsAt(offsetof(E3Details, Doy)), 50},
            {QStringLiteral("edDoyCode"), e3DetailsAt(offsetof(E3Details, DoyCode)), 10},
            {QStringLiteral("edKAD021"), e3DetailsAt(offsetof(E3Details, KAD021)), 15},
            {QStringLiteral("edKAD022"), e3DetailsAt(offsetof(E3Details, KAD022)), 15},
            {QStringLiteral("edBigestDrast"), e3DetailsAt(offsetof(E3Details, BigestDrast)), 40},
            {QStringLiteral("edBigNameB"), e3DetailsAt(offsetof(E3Details, BigNameB)), 40},
            {QStringLiteral("edFName"), e3DetailsAt(offsetof(E3Details, FName)), 15},
            {QStringLiteral("edOmilosDescr"), e3DetailsAt(offsetof(E3Details, OmilosDescr)), 200},
            {QStringLiteral("edKratosForol"), e3DetailsAt(offsetof(E3Details, KratosForol)), 50},
            {QStringLiteral("edKratosYpov"), e3DetailsAt(offsetof(E3Details, KratosYpov)), 50},
        };
        // The four building contracts and the four transaction rows are arrays in E3Details. Row i
        // lies i strides of sizeof(BuildingContract) or sizeof(TransactionRow) past the first, so
        // i = 2 gives "edSymbolaio3" at the first contract's offset plus twice its size.
        for (int i = 0; i < 4; ++i) {
            const int c = e3DetailsAt(offsetof(E3Details, BuildingContracts)) + i * int(sizeof(BuildingContract));
            r << E3TextBinding{e3Numbered("edSymbolaio", i + 1), c + int(offsetof(BuildingContract, Symbolaio)), 40}
              << E3TextBinding{e3Numbered("edPlace", i + 1), c + int(offsetof(BuildingContract, Place)), 40}
              << E3TextBinding{e3Numbered("edKathSynt", i + 1), c + int(offsetof(BuildingContract, KathSynt)), 8};
            const int t = e3DetailsAt(offsetof(E3Details, Transactions)) + i * int(sizeof(TransactionRow));
            r << E3TextBinding{e3Numbered("edDrastiriotita", i + 1), t + int(offsetof(TransactionRow, Drastiriotita)), 50}
              << E3TextBinding{e3Numbered("edEidosSinalagis", i + 1), t + int(offsetof(TransactionRow, EidosSinalagis)), 50};
        }
        for (int i = 0; i < 8; ++i)
            r << E3TextBinding{e3Numbered("edSxolia", i + 1), e3DetailsAt(offsetof(E3Details, Sxolia)) + i * 101, 100};
        return r;
    }();
    return b;
}

// Incorporation, start and stop dates, read with setDateStr and written back with DateStr, 10
// characters each.
const QList<E3FieldBinding>& e3DateBindings() {
    static const QList<E3FieldBinding> b = {
        {QStringLiteral("edStartFirstDate"), e3DetailsAt(offsetof(E3Details, StartFirstDate))},
        {QStringLiteral("edStartDate"), e3DetailsAt(offsetof(E3Details, StartDate))},
        {QStringLiteral("edDiakopiDate"), e3DetailsAt(offsetof(E3Details, DiakopiDate))},
    };
    return b;
}

// The management period's dates, which the record keeps as shown ("dd/mm/yyyy").
const QList<E3FieldBinding>& e3PeriodBindings() {
    static const QList<E3FieldBinding> b = {
        {QStringLiteral("edDiaxApo"), e3DetailsAt(offsetof(E3Details, DiaxApo))},
        {QStringLiteral("edDiaxEos"), e3DetailsAt(offsetof(E3Details, DiaxEos))},
    };
    return b;
}


// Integer fields stored as Int32: ShowE3Record reads each in place with value() and ReadE3Screen
// writes it with set().
const QList<E3FieldBinding>& e3IntBindings() {
    static const QList<E3FieldBinding> b = [] {
// Stringises the member name, so VLT_E3_INT(Code008) binds "edCode008" to Details.Code008; the
// macro is undefined right after the list.
#define VLT_E3_INT(n) E3FieldBinding{QStringLiteral("ed" #n), e3DetailsAt(offsetof(E3Details, n))}
        QList<E3FieldBinding> r = {
            VLT_E3_INT(Code008), VLT_E3_INT(Code025), VLT_E3_INT(Code026), VLT_E3_INT(Code027), VLT_E3_INT(Code037),
            VLT_E3_INT(Code038), VLT_E3_INT(TotalMetoxes), VLT_E3_INT(Code039), VLT_E3_INT(Code040),
            VLT_E3_INT(Code041), VLT_E3_INT(Code042), VLT_E3_INT(Code045), VLT_E3_INT(Code060), VLT_E3_INT(Code102),
            VLT_E3_INT(Code202), VLT_E3_INT(Code313), VLT_E3_INT(Code706), VLT_E3_INT(Code707), VLT_E3_INT(Code161),
            VLT_E3_INT(Code181), VLT_E3_INT(Code185), VLT_E3_INT(Code198), VLT_E3_INT(Code023), VLT_E3_INT(Code051),
            VLT_E3_INT(Code800), VLT_E3_INT(Code801), VLT_E3_INT(Code802), VLT_E3_INT(Code803), VLT_E3_INT(Code144),
            VLT_E3_INT(Code150),
        };
#undef VLT_E3_INT
        // The transaction counts of the four rows, at the same stride as their text fields in
        // e3TextBindings.
        for (int i = 0; i < 4; ++i)
            r << E3FieldBinding{e3Numbered("edPlithosSinal", i + 1),
                                e3DetailsAt(offsetof(E3Details, Transactions)) + i * int(sizeof(TransactionRow)) +
                                    int(offsetof(TransactionRow, PlithosSinal))};
        return r;
    }();
    return b;
}

// Real48 fields; ShowE3Record and ReadE3Screen pass each through rec.amount and rec.setAmount, the
// same path the declaration code amounts take.
const QList<E3FieldBinding>& e3RealBindings() {
    static const QList<E3FieldBinding> b = [] {
        QList<E3FieldBinding> r = {
            {QStringLiteral("edTotalPososto"), e3DetailsAt(offsetof(E3Details, TotalPososto))},
            {QStringLiteral("edCode047"), e3DetailsAt(offsetof(E3Details, Code047))},
            {QStringLiteral("edCode048"), e3DetailsAt(offsetof(E3Details, Code048))},
            {QStringLiteral("edTotalEnoikia"), e3DetailsAt(offsetof(E3Details, TotalEnoikia))},
        };
        // Turnover, assets and staff for three years, each year one YearFigure at its own stride;
        // the number 1 to 3 is also the grid column the edit takes in buildPage1.
        for (int i = 0; i < 3; ++i) {
            const int y = e3DetailsAt(offsetof(E3Details, YearFigures)) + i * int(sizeof(YearFigure));
            r << E3FieldBinding{e3Numbered("edKiklos", i + 1), y + int(offsetof(YearFigure, Kiklos))}
              << E3FieldBinding{e3Numbered("edEnergitiko", i + 1), y + int(offsetof(YearFigure, Energitiko))}
              << E3FieldBinding{e3Numbered("edMOStaff", i + 1), y + int(offsetof(YearFigure, MOStaff))};
        }
        for (int i = 0; i < 4; ++i) {
            const int t = e3DetailsAt(offsetof(E3Details, Transactions)) + i * int(sizeof(TransactionRow));
            r << E3FieldBinding{e3Numbered("edSynoloAxias", i + 1), t + int(offsetof(TransactionRow, SynoloAxias))}
              << E3FieldBinding{e3Numbered("edSynoloAxiasMetr", i + 1), t + int(offsetof(TransactionRow, SynoloAxiasMetr))};
        }
        return r;
    }();
    return b;
}

// The tick groups: code, boxes, group index, whether a click recalculates.
struct E3TickGroup {
    // The three-digit code as it appears in the tick names and, except for 153, in the caption of
    // its row on page 1.
    const char* code;
    int boxes;  // 1: a single box named "sbCode" + code
    // Key that ties the boxes together in m_tickGroups: tickClicked unchecks the other boxes with
    // the same key and looks the key up here to decide on recalculation.
    int group;
    // Offset from the start of E3Record of the first of `boxes` consecutive bytes, one per box,
    // holding 1 when the box is ticked and 0 otherwise.
    int offset;
    // When true, a user's click on any box of the group runs CalculateOnAction.
    bool recalculates;
};

// The group numbers 1 to 12 here are distinct, so tickClicked's loop runs at most one
// recalculation. The other tick groups of the window, 13 for 671/672 and 201 and 301 for the two
// switches, are not listed here.
const QList<E3TickGroup>& e3TickGroups() {
    static const QList<E3TickGroup> g = {
        {"005", 3, 1, e3DetailsAt(offsetof(E3Details, Code005)), true},
        {"006", 1, 2, e3DetailsAt(offsetof(E3Details, Code006)), false},
        {"007", 1, 3, e3DetailsAt(offsetof(E3Details, Code007)), true},
        {"011", 1, 4, e3DetailsAt(offsetof(E3Details, Code011)), false},
        {"009", 3, 5, e3DetailsAt(offsetof(E3Details, Code009)), false},
        {"010", 7, 6, e3DetailsAt(offsetof(E3Details, Code010)), false},
        {"043", 2, 7, e3DetailsAt(offsetof(E3Details, Code043)), true},
        {"044", 2, 8, e3DetailsAt(offsetof(E3Details, Code044)), true},
        {"046", 3, 9, e3DetailsAt(offsetof(E3Details, Code046)), true},
        {"049", 6, 10, e3DetailsAt(offsetof(E3Details, Code049)), true},
        {"050", 3, 11, e3DetailsAt(offsetof(E3Details, Code050)), true},
        {"153", 2, 12, e3DetailsAt(offsetof(E3Details, Code153)), true},
    };
    return g;
}

// A multi-box group appends the box number and a single box does not, so group 005 box 2 is
// "sbCode0052" while 006 is "sbCode006".
QString e3TickName(const E3TickGroup& g, int box) {
    return QStringLiteral("sbCode") + QString::fromLatin1(g.code) + (g.boxes > 1 ? QString::number(box) : QString());
}

// Colours the edit's background for a computed (green) or entered amount in both the active and
// the disabled state, and records the choice in the e3Green property.
void e3Paint(QWidget* w, bool green) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, green ? kE3MoneyGreen : kE3InfoBk);
    p.setColor(QPalette::Disabled, QPalette::Base, green ? kE3MoneyGreen : kE3InfoBk);
    // A locked amount reads as plainly as an entered one.
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    w->setPalette(p);
    w->setProperty(kE3GreenProperty, green);
}

// Locking disables the edit, takes it out of the focus chain so Tab skips it, and makes a line
// edit read-only; unlocking reverses all three.
void e3Lock(QWidget* w, bool locked) {
    w->setEnabled(!locked);
    w->setFocusPolicy(locked ? Qt::NoFocus : Qt::StrongFocus);
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(locked);
}

// Zero-pads to three digits, e.g. 23 gives "023" and 150 stays "150"; the object names and
// captions of codes are built with it.
QString e3Code3(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }

}  // namespace

// Portal hooks held in a function-local static shared by every window; each use here checks that a
// hook is set before calling it.
E3PortalSteps& e3PortalSteps() {
    static E3PortalSteps steps;
    return steps;
}

// Print hook, empty until assigned; miPrintClick calls it only when set, after reading the screen
// into the record.
std::function<void(TfiE3&)>& e3PrintOptions() {
    static std::function<void(TfiE3&)> f;
    return f;
}

// Asked by FormCreate; Yes recomputes the record from the books of the current year.
QString e3RefreshQuestion() {
    return QStringLiteral("Θέλετε να ενημερωθεί το Ε3 με τα δεδομένα από τα παραστατικά-τις κινήσεις της εταιρείας;");
}
// Asked by miSaveClick when the year already has a stored row; only Yes overwrites it.
QString e3OverwriteQuestion(const QString& xrisiDescr) {
    // The "E" of "E3" is a Latin letter here.
    return QStringLiteral("Η δήλωση E3 για τη χρήση ") + xrisiDescr +
           QStringLiteral(" υπάρχει ήδη στο αρχείο. Να γίνει επικάλυψη των στοιχείων;");
}
QString e3SavedMessage() { return QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία"); }
// Asked by CloseWithQuestion when Escape is pressed on a modified declaration.
QString e3LeaveQuestion() {
    return QStringLiteral("Οι αλλαγές που κάνατε δεν θα αποθηκευτόυν. Να συνεχιστεί η έξοδος ;");
}
// Asked by closeEvent; Yes runs miSaveClick, whose refusal keeps the window open.
QString e3CloseQuestion() {
    // The last letter of "έξοδo" is a Latin "o".
    return QStringLiteral("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδo;");
}

// Tabs are added as pages 1 to 4 and then the portal tab, so tab indexes 0 to 3 are the scrolling
// pages held in sbPage and index 4 is the portal; eventFilter relies on this. The attach hook runs
// last, once every control exists.
TfiE3::TfiE3(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fiE3"));
    setWindowTitle(QStringLiteral("Δήλωση Ε3"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);
    buildPage1(newPage(1, QStringLiteral("TabSheet1"), QStringLiteral("Σελίδα 1")));
    buildAmountPage(2, newPage(2, QStringLiteral("TabSheet3"), QStringLiteral("Σελίδα 2")));
    buildAmountPage(3, newPage(3, QStringLiteral("TabSheet5"), QStringLiteral("Σελίδα 3")));
    buildAmountPage(4, newPage(4, QStringLiteral("TabSheet2"), QStringLiteral("Σελίδα 4")));
    buildPortalTab();
    buildMenu();
    if (e3PortalSteps().attach) e3PortalSteps().attach(*this);
}

TfiE3::~TfiE3() = default;

// Wraps a page in a resizable scroll area and returns the inner widget on which the page's
// controls are laid out.
QWidget* TfiE3::newPage(int n, const QString& name, const QString& caption) {
    auto* tab = new QWidget(PageControl);
    tab->setObjectName(name);
    auto* l = new QVBoxLayout(tab);
    l->setContentsMargins(0, 0, 0, 0);
    // The page asks for its whole size, so that the window restored from maximised takes it.
    auto* box = new report::PageScrollArea(tab);
    box->setObjectName(QStringLiteral("sbPage") + QString::number(n));
    box->setWidgetResizable(true);
    auto* content = new QWidget(box);
    content->setObjectName(QStringLiteral("pnPage") + QString::number(n));
    // The declaration's page in the forms' own face, whatever the desktop's interface font: its
    // boxes, captions and amounts, and so its size. Set before its controls are made, so that
    // those that make their text bold keep the face.
    content->setFont(pageFont());
    box->setWidget(content);
    // Wheel events on the viewport reach eventFilter, which scrolls the page 40 pixels per notch
    // and consumes the event.
    box->viewport()->installEventFilter(this);
    l->addWidget(box);
    PageControl->addTab(tab, caption);
    // Page n is stored at index n - 1, the same as its tab index.
    sbPage[size_t(n - 1)] = box;
    m_pages << content;
    return content;
}

QFont TfiE3::pageFont() { return report::formFont(12); }

// The regular and bold forms of the page face, the two that the page controls use.
QList<QFont> TfiE3::screenFonts() {
    QFont bold = pageFont();
    bold.setBold(true);
    return {pageFont(), bold};
}

// Routes the control's events through eventFilter, which handles page keys, Escape and focus moves
// for it.
void TfiE3::watch(QWidget* control) { control->installEventFilter(this); }

// Creates the amount edit of a declaration code, named edPP plus the three-digit code (42 gives
// "edPP042"), and registers it by code in m_amounts, through which ShowE3Record and ReadE3Screen
// reach Details.Codes[code]. Computed codes start green and locked; hidden codes exist but are not
// shown.
TEditReal* TfiE3::addAmount(QWidget* parent, int code) {
    auto* e = new E3AmountEdit(parent);
    e->setObjectName(QStringLiteral("edPP") + e3Code3(code));
    e->setPercentage(isRatioCode(code));
    e->setFrame(false);
    QFont f = e->font();
    f.setBold(true);
    e->setFont(f);
    const bool computed = isComputedCode(code);
    e3Paint(e, computed);
    if (computed) e3Lock(e, true);
    if (isHiddenCode(code)) e->hide();
    // Edits rewritten during a recalculation emit changed too; markChanged ignores them while
    // m_recalculating is set.
    connect(e, &QxEdit::changed, this, &TfiE3::markChanged);
    // Codes for which recalculatesOnExit holds rerun the whole calculation as focus leaves the
    // edit.
    if (recalculatesOnExit(code)) connect(e, &QxEdit::exited, this, [this] { CalculateOnAction(); });
    watch(e);
    m_amounts.insert(code, e);
    return e;
}

// A plain text edit, or a TEditAFM for the tax number, registered by name in m_texts, where the
// binding lists and the header fill look it up.
QLineEdit* TfiE3::addText(QWidget* parent, const QString& name, int width) {
    QLineEdit* e = name == QLatin1String("edAFM") ? new TEditAFM(parent) : new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(width);
    connect(e, &QLineEdit::textChanged, this, &TfiE3::markChanged);
    // Leaving a building contract's edKathSynt field recalculates the declaration.
    if (name.startsWith(QLatin1String("edKathSynt")))
        connect(e, &QLineEdit::editingFinished, this, [this] { CalculateOnAction(); });
    watch(e);
    m_texts.insert(name, e);
    return e;
}

// Integer edit. Computed ones are painted and locked like computed amounts; hidden ones hold
// counts and flags that other methods read and write without showing them.
TEditInt* TfiE3::addInt(QWidget* parent, const QString& name, bool computed, bool hidden) {
    auto* e = new TEditInt(parent);
    e->setObjectName(name);
    e3Paint(e, computed);
    if (computed) e3Lock(e, true);
    if (hidden) e->hide();
    connect(e, &QxEdit::changed, this, &TfiE3::markChanged);
    watch(e);
    m_ints.insert(name, e);
    return e;
}

// Real edit for the bound real fields; only edTotalPososto shows as a percentage.
TEditReal* TfiE3::addReal(QWidget* parent, const QString& name, bool computed) {
    auto* e = new E3AmountEdit(parent);
    e->setObjectName(name);
    e->setPercentage(name == QLatin1String("edTotalPososto"));
    e3Paint(e, computed);
    if (computed) e3Lock(e, true);
    connect(e, &QxEdit::changed, this, &TfiE3::markChanged);
    // The prefix also matches edSynoloAxiasMetr1 to 4, so both transaction value columns
    // recalculate on exit.
    if (name.startsWith(QLatin1String("edSynoloAxias")))
        connect(e, &QxEdit::exited, this, [this] { CalculateOnAction(); });
    watch(e);
    m_reals.insert(name, e);
    return e;
}

// Date edit registered in m_dates, the map that ShowE3Record and ReadE3Screen use for both date
// lists.
TMaskEditDate* TfiE3::addDate(QWidget* parent, const QString& name) {
    auto* e = new TMaskEditDate(parent);
    e->setObjectName(name);
    e->setFullYear(true);  // incorporation and start dates may lie before 2000
    connect(e, &QxEdit::changed, this, &TfiE3::markChanged);
    watch(e);
    m_dates.insert(name, e);
    return e;
}

// A period date lives in both maps: m_dates for reading and writing the record, and m_texts so
// that ClearE3Edits, which does not walk m_dates, empties it too.
TMaskEditDate* TfiE3::addPeriodDate(QWidget* parent, const QString& name) {
    TMaskEditDate* e = addDate(parent, name);
    m_texts.insert(name, e);
    return e;
}

// A checkable tool button used as a tick box. With no caption it shows X while checked; a caption,
// when given, stays whatever the state.
QToolButton* TfiE3::addTick(QWidget* parent, const QString& name, int group, const QString& caption) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setMinimumWidth(22);
    if (caption.isEmpty())
        connect(b, &QToolButton::toggled, b, [b](bool on) { b->setText(on ? QStringLiteral("X") : QString()); });
    else
        b->setText(caption);
    // Bound to clicked rather than toggled, so only a user's click reaches tickClicked; setChecked
    // from ShowE3Record or the header fill neither marks the declaration modified nor
    // recalculates.
    connect(b, &QToolButton::clicked, this, [this, b] { tickClicked(b); });
    m_ticks.insert(name, b);
    m_tickGroups.insert(b, group);
    return b;
}

// Button beside a broken-down code, named img plus the code; its Tag and its lambda carry the
// breakdown tab that ImgPinCodeClick opens. breakdownGroup(tab) must exist, since its caption
// becomes the tooltip.
QToolButton* TfiE3::addPicture(QWidget* parent, int code, int tab) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("img") + e3Code3(code));
    b->setProperty("Tag", tab);
    b->setText(QStringLiteral("▤"));
    b->setToolTip(breakdownGroup(tab)->caption);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, tab] { ImgPinCodeClick(tab); });
    m_pictures.insert(code, b);
    return b;
}

// Handles a user's click on any tick box. The two switches go to their own handlers. Every other
// box keeps at most one box ticked in its group, marks the declaration modified and recalculates
// when its group asks for it.
void TfiE3::tickClicked(QToolButton* b) {
    const int group = m_tickGroups.value(b);
    if (b == sbCalcOff) {
        sbCalcOffClick();
        return;
    }
    if (b == sbCompIsAtomiki) {
        sbCompIsAtomikiClick();
        return;
    }
    // At most one box of a code is ticked; none need be.
    if (b->isChecked())
        for (auto it = m_tickGroups.cbegin(); it != m_tickGroups.cend(); ++it)
            if (it.value() == group && it.key() != b) it.key()->setChecked(false);
    // A tick is a change of the declaration: closing asks whether to save it.
    Modified = true;
    // Group 13 (671/672) is not in this list, so those ticks never recalculate.
    for (const E3TickGroup& g : e3TickGroups())
        if (g.group == group && g.recalculates) CalculateOnAction();
}

// Lays out page 1 on a grid six columns wide, with label and edit in pairs at columns 0, 2 and 4,
// and `row` advanced by hand after each line.
void TfiE3::buildPage1(QWidget* page) {
    auto* g = new QGridLayout(page);
    int row = 0;
    lbEtosXrisis = new QLabel(page);
    lbEtosXrisis->setObjectName(QStringLiteral("lbEtosXrisis"));
    g->addWidget(lbEtosXrisis, row++, 0, 1, 6);
    // Puts a caption at (row, col) and the widget at col + 1 without advancing the row, so two or
    // three fields can share a line.
    const auto field = [&](const QString& caption, QWidget* w, int col = 0) {
        g->addWidget(new QLabel(caption, page), row, col);
        g->addWidget(w, row, col + 1);
    };
    // A code's edit with its picker («...») right beside it, both in the edit's cell: each picker
    // stands beside the box it fills.
    const auto picked = [&](const QString& caption, QLineEdit* edit, const QString& pickerName, int col) {
        auto* picker = new QToolButton(page);
        picker->setObjectName(pickerName);
        picker->setText(QStringLiteral("..."));
        setPickerOf(picker, edit, true);
        auto* cell = new QHBoxLayout;
        cell->setContentsMargins(0, 0, 0, 0);
        cell->setSpacing(2);
        cell->addWidget(edit, 1);
        cell->addWidget(picker);
        g->addWidget(new QLabel(caption, page), row, col);
        g->addLayout(cell, row, col + 1);
        return picker;
    };
    field(QStringLiteral("Δ.Ο.Υ."), addText(page, QStringLiteral("edDoy"), 50));
    QToolButton* sbDOY1 = picked(QStringLiteral("Κωδ. Δ.Ο.Υ."), addText(page, QStringLiteral("edDoyCode"), 10),
                                 QStringLiteral("sbDOY1"), 2);
    connect(sbDOY1, &QToolButton::clicked, this, [this] { sbDOY1Click(); });
    ++row;
    field(QStringLiteral("Διαχειριστική περίοδος από"), addPeriodDate(page, QStringLiteral("edDiaxApo")));
    field(QStringLiteral("έως"), addPeriodDate(page, QStringLiteral("edDiaxEos")), 2);
    ++row;
    field(QStringLiteral("Α.Φ.Μ."), addText(page, QStringLiteral("edAFM"), 12));
    field(QStringLiteral("Επώνυμο / Επωνυμία"), addText(page, QStringLiteral("edBigName"), 40), 2);
    ++row;
    field(QStringLiteral("Επωνυμία (συνέχεια)"), addText(page, QStringLiteral("edBigNameB"), 40));
    field(QStringLiteral("Όνομα"), addText(page, QStringLiteral("edName"), 40), 2);
    ++row;
    field(QStringLiteral("Όνομα πατέρα"), addText(page, QStringLiteral("edFName"), 15));
    field(QStringLiteral("Διακριτικός τίτλος"), addText(page, QStringLiteral("edSecName"), 40), 2);
    ++row;
    // Builds both activity-code pickers. Tag 1 or 2 tells sbKad021Click which edit to fill, and
    // only 022 also sets the main activity text.
    for (int tag : {1, 2}) {
        QToolButton* b = tag == 1 ? picked(QStringLiteral("021 Κ.Α.Δ."), addText(page, QStringLiteral("edKAD021"), 15),
                                           QStringLiteral("sbKad021"), 0)
                                  : picked(QStringLiteral("022 Κ.Α.Δ."), addText(page, QStringLiteral("edKAD022"), 15),
                                           QStringLiteral("sbKAD022"), 2);
        b->setProperty("Tag", tag);
        connect(b, &QToolButton::clicked, this, [this, tag] { sbKad021Click(tag); });
    }
    ++row;
    field(QStringLiteral("Κύρια δραστηριότητα"), addText(page, QStringLiteral("edBigestDrast"), 40));
    // The tax-office and activity codes are looked up as they are left; a code found shows its
    // name where the pickers put it.
    const auto text = [page](const char* name) { return page->findChild<QLineEdit*>(QLatin1String(name)); };
    // Activity description lookup shared by both activity code fields.
    const auto activity = [](const QString& code) { return codetables::activityDescr(dmTables().db(), code); };
    watchCodeField(text("edDoyCode"), {codetables::taxOfficeWhat(),
                                       [](const QString& code) { return codetables::taxOfficeName(dmTables().db(), code); },
                                       [doy = text("edDoy")](const QString& name) { doy->setText(name); }, {}});
    // For 021 no callback sets another field; only the description found for 022 lands in
    // edBigestDrast, as its picker does.
    watchCodeField(text("edKAD021"), {codetables::activityWhat(), activity, {}, {}});
    watchCodeField(text("edKAD022"), {codetables::activityWhat(), activity,
                                      [drast = text("edBigestDrast")](const QString& descr) { drast->setText(descr); }, {}});
    ++row;
    field(QStringLiteral("Ημερομηνία σύστασης"), addDate(page, QStringLiteral("edStartFirstDate")));
    field(QStringLiteral("Έναρξη"), addDate(page, QStringLiteral("edStartDate")), 2);
    field(QStringLiteral("Διακοπή"), addDate(page, QStringLiteral("edDiakopiDate")), 4);
    ++row;
    // Tick groups of page 1 (153 lies hidden on page 3).
    for (const E3TickGroup& t : e3TickGroups()) {
        if (QLatin1String(t.code) == QLatin1String("153")) continue;
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(QString::fromLatin1(t.code), page));
        // Boxes are numbered from 1, matching e3TickName and the byte at offset + k - 1 in the
        // record.
        for (int k = 1; k <= t.boxes; ++k) line->addWidget(addTick(page, e3TickName(t, k), t.group));
        line->addStretch();
        g->addLayout(line, row++, 0, 1, 6);
    }
    field(QStringLiteral("008"), addInt(page, QStringLiteral("edCode008")));
    field(QStringLiteral("025"), addInt(page, QStringLiteral("edCode025")), 2);
    ++row;
    field(QStringLiteral("026"), addInt(page, QStringLiteral("edCode026")));
    field(QStringLiteral("027"), addInt(page, QStringLiteral("edCode027")), 2);
    ++row;
    // Turnover, assets and staff of the last three years, oldest first.
    lbPrevEti3 = new QLabel(page);
    lbPrevEti2 = new QLabel(page);
    lbPrevEti1 = new QLabel(page);
    lbPrevEti1->setObjectName(QStringLiteral("lbPrevEti1"));
    lbPrevEti2->setObjectName(QStringLiteral("lbPrevEti2"));
    lbPrevEti3->setObjectName(QStringLiteral("lbPrevEti3"));
    g->addWidget(lbPrevEti3, row, 1);
    g->addWidget(lbPrevEti2, row, 2);
    g->addWidget(lbPrevEti1, row++, 3);
    int figure = 0;
    // Each heading row has edits 1 to 3 in columns 1 to 3, so edKiklos1 sits under lbPrevEti3, the
    // oldest year.
    for (const char* stem : {"edKiklos", "edEnergitiko", "edMOStaff"}) {
        g->addWidget(new QLabel(yearFigureHeadings()[figure++], page), row, 0);
        for (int i = 1; i <= 3; ++i) g->addWidget(addReal(page, e3Numbered(stem, i)), row, i);
        ++row;
    }
    // The auxiliary tables: their counts and the labels that open them.
    for (int n : auxTableNumbers()) {
        const QString code = e3Code3(n);
        auto* title = new QLabel(code + QLatin1Char(' ') + auxTableTitle(n), page);
        title->setObjectName(QStringLiteral("lbPinaxTitle") + code);
        title->setStyleSheet(QStringLiteral("color: red"));
        auto* lines = new QLabel(QStringLiteral("..."), page);
        lines->setObjectName(QStringLiteral("lbPinaxLines") + code);
        auto* msg = new QLabel(QStringLiteral("Υπάρχουν συμπληρωμένα στοιχεία ... "), page);
        msg->setObjectName(QStringLiteral("lbPinaxMsg") + code);
        msg->hide();
        for (QLabel* l : {title, lines, msg}) {
            l->setProperty("Tag", n);
            l->installEventFilter(this);
            m_auxLabels.insert(l->objectName(), l);
        }
        g->addWidget(title, row, 0, 1, 3);
        g->addWidget(lines, row, 3);
        g->addWidget(msg, row++, 4, 1, 2);
    }
    // Tables 23 and 51 get only a clickable label; OpenPinaxPlusClick answers them with a notice
    // instead of opening a grid.
    for (int n : {23, 51}) {
        auto* lines = new QLabel(QStringLiteral("...") + e3Code3(n), page);
        lines->setObjectName(QStringLiteral("lbPinaxLines") + e3Code3(n));
        lines->setProperty("Tag", n);
        lines->installEventFilter(this);
        m_auxLabels.insert(lines->objectName(), lines);
        g->addWidget(lines, row++, 0);
    }
    // Hidden counts, totals and the amounts 047 and 048.
    for (const char* n : {"edCode037", "edCode038", "edCode039", "edCode040", "edCode041", "edCode042", "edCode045",
                          "edCode060", "edCode023", "edCode051"})
        addInt(page, QString::fromLatin1(n), false, true);
    // One hidden flag edit per breakdown group, set by ImgPinCodeClick and read by
    // LockBrokenDownCodes.
    for (const BreakdownGroup& b : breakdownGroups()) addInt(page, flagEditName(b.tab), false, true);
    // Totals filled from the auxiliary tables, painted as computed and locked.
    field(QStringLiteral("Σύνολο μετοχών"), addInt(page, QStringLiteral("edTotalMetoxes"), true));
    field(QStringLiteral("Σύνολο ποσοστών"), addReal(page, QStringLiteral("edTotalPososto"), true), 2);
    field(QStringLiteral("Σύνολο ενοικίων"), addReal(page, QStringLiteral("edTotalEnoikia"), true), 4);
    ++row;
    field(QStringLiteral("047"), addReal(page, QStringLiteral("edCode047"), true));
    field(QStringLiteral("048"), addReal(page, QStringLiteral("edCode048"), true), 2);
    ++row;
    // Page 1's declaration codes, three per row in the column pairs 0, 2 and 4; the test col >= 6
    // starts a new row after the third.
    int col = 0;
    for (int code : amountEditCodes()) {
        if (amountEditPage(code) != 1) continue;
        g->addWidget(new QLabel(e3Code3(code), page), row, col);
        g->addWidget(addAmount(page, code), row, col + 1);
        col += 2;
        if (col >= 6) {
            col = 0;
            ++row;
        }
    }
    // An empty stretching row below the last one keeps the rows packed at the top.
    g->setRowStretch(row + 1, 1);
}

// Lays out pages 2 to 4 on a 15-column grid: five columns of three cells each (number, edit,
// picture).
void TfiE3::buildAmountPage(int pageNo, QWidget* page) {
    auto* g = new QGridLayout(page);
    int row = 0;
    // Group 201 holds only this switch. Checked means automatic calculation, stored as CalcOff 0;
    // it stays checked until ShowE3Record sets it from the record.
    if (pageNo == 2) {
        sbCalcOff = addTick(page, QStringLiteral("sbCalcOff"), 201, QStringLiteral("ΑΥΤΟΜΑΤΟΣ ΥΠΟΛΟΓΙΣΜΟΣ"));
        sbCalcOff->setChecked(true);
        g->addWidget(sbCalcOff, row++, 0, 1, 4);
    } else if (pageNo == 3) {
        // The sole-proprietorship switch is alone in group 301. Page 3 also owns the two hidden
        // 153 boxes of tick group 12, which ShowE3Record and ReadE3Screen still bind.
        sbCompIsAtomiki = addTick(page, QStringLiteral("sbCompIsAtomiki"), 301, QStringLiteral("Η ΕΠΙΧΕΙΡΗΣΗ ΕΙΝΑΙ ΑΤΟΜΙΚΗ"));
        g->addWidget(sbCompIsAtomiki, row++, 0, 1, 4);
        for (int k = 1; k <= 2; ++k) addTick(page, QStringLiteral("sbCode153") + QString::number(k), 12)->hide();
    }
    // Maps each code that shows a picture to the breakdown tab its picture opens.
    QHash<int, int> pictureTab;
    for (const BreakdownGroup& b : breakdownGroups())
        for (int c : b.pictures) pictureTab.insert(c, b.tab);
    // As on the printed page: the codes of the activities under their five headings, a row for
    // each last-two-digit number; the other codes under the heading of their block, four a row.
    // Each code: its number, its edit and, beside a broken-down code, its picture; its whole
    // caption as a hint.
    const auto heading = [&](const QString& text, int atRow, int column, int span) {
        auto* l = new QLabel(text, page);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("background: #e1e1e1"));
        g->addWidget(l, atRow, column, 1, span);
    };
    // Every code gets its amount edit, shown or not, so that m_amounts covers all codes of the
    // record; a hidden code's edit is created but never put in the grid.
    const auto place = [&](int code, int atRow, int column) {
        auto* label = new QLabel(e3Code3(code), page);
        TEditReal* e = addAmount(page, code);
        if (isHiddenCode(code)) {
            label->hide();
            return;
        }
        label->setToolTip(codeCaption(code));
        e->setToolTip(codeCaption(code));
        g->addWidget(label, atRow, column * 3);
        g->addWidget(e, atRow, column * 3 + 1);
        if (pictureTab.contains(code)) g->addWidget(addPicture(page, code, pictureTab.value(code)), atRow, column * 3 + 2);
    };
    // Activity codes are those below 600 that have an activity column; all others go to the
    // blocks, in list order.
    QList<int> activity, blocks;
    for (int code : amountEditCodes()) {
        if (amountEditPage(code) != pageNo) continue;
        (code < 600 && activityColumn(code) >= 0 ? activity : blocks) << code;
    }
    if (!activity.isEmpty()) {
        for (int c = 0; c < 5; ++c) heading(activityHeadings()[c], row, c * 3, 3);
        ++row;
        // One grid row per distinct last-two-digit number among the visible activity codes, in
        // ascending order: 101 and 301 both end in 01 and so share a row, each in the column
        // activityColumn gives it.
        QList<int> lines;
        for (int code : activity)
            if (!isHiddenCode(code) && !lines.contains(code % 100)) lines << code % 100;
        std::sort(lines.begin(), lines.end());
        // A hidden code's indexOf is -1, but place returns before using the row for it.
        for (int code : activity) place(code, row + int(lines.indexOf(code % 100)), activityColumn(code));
        row += int(lines.size());
    }
    QString block;
    int col = 0;
    for (int code : blocks) {
        // A new block heading spans all 15 columns, and a partly filled row is closed before it.
        if (codeBlockHeading(code) != block) {
            block = codeBlockHeading(code);
            if (col > 0) ++row;
            col = 0;
            heading(block, row++, 0, 15);
            // The block headed like code 800 repeats the five activity headings for the tables
            // below it.
            if (block == codeBlockHeading(800)) {
                for (int c = 0; c < 5; ++c) heading(activityHeadings()[c], row, c * 3, 3);
                ++row;
            }
        }
        // code % 20 picks the line: 803 sits three rows below the headings and 821 on the first of
        // them, while row itself does not move here.
        if (code >= 800 && code <= 883) {
            // The tables 800 to 883: the activity columns, a row for each of the four lines.
            place(code, row + code % 20, activityColumn(code));
            continue;
        }
        // Placed in the fifth column, below the four table rows that the codes 800 to 883 never
        // advanced past.
        if (code == 999) {
            row += 4;
            place(code, row++, 4);
            continue;
        }
        // A hidden code takes no cell, so the column does not advance.
        if (isHiddenCode(code)) {
            place(code, row, col);
            continue;
        }
        // Visible block codes run four to a row, at grid columns 0, 3, 6 and 9.
        place(code, row, col);
        if (++col >= 4) {
            col = 0;
            ++row;
        }
    }
    ++row;
    // Page 4 also carries the building contracts, the comment lines, the group, the 671/672
    // choice, the two state fields, the four transaction rows and the expense allocation button.
    if (pageNo == 4) {
        for (int i = 1; i <= 4; ++i) {
            g->addWidget(addText(page, e3Numbered("edSymbolaio", i), 40), row, 0, 1, 4);
            g->addWidget(addText(page, e3Numbered("edPlace", i), 40), row, 4, 1, 4);
            g->addWidget(addText(page, e3Numbered("edKathSynt", i), 8), row++, 8, 1, 2);
        }
        for (int i = 1; i <= 8; ++i) g->addWidget(addText(page, e3Numbered("edSxolia", i), 100), row++, 0, 1, 12);
        g->addWidget(new QLabel(QStringLiteral("Όμιλος"), page), row, 0);
        g->addWidget(addText(page, QStringLiteral("edOmilosDescr"), 200), row++, 1, 1, 11);
        g->addWidget(new QLabel(QStringLiteral("ΝΑΙ"), page), row, 0);
        // 671 and 672 form tick group 13, so ticking one unticks the other; they are stored
        // through Code671 and Code672, outside e3TickGroups.
        g->addWidget(addTick(page, QStringLiteral("sbCode671"), 13), row, 1);
        g->addWidget(new QLabel(QStringLiteral("ΟΧΙ"), page), row, 2);
        g->addWidget(addTick(page, QStringLiteral("sbCode672"), 13), row++, 3);
        g->addWidget(addText(page, QStringLiteral("edKratosForol"), 50), row, 0, 1, 6);
        g->addWidget(addText(page, QStringLiteral("edKratosYpov"), 50), row++, 6, 1, 6);
        for (int i = 1; i <= 4; ++i) {
            g->addWidget(addText(page, e3Numbered("edDrastiriotita", i), 50), row, 0, 1, 3);
            g->addWidget(addText(page, e3Numbered("edEidosSinalagis", i), 50), row, 3, 1, 3);
            g->addWidget(addInt(page, e3Numbered("edPlithosSinal", i)), row, 6, 1, 2);
            g->addWidget(addReal(page, e3Numbered("edSynoloAxias", i)), row, 8, 1, 2);
            g->addWidget(addReal(page, e3Numbered("edSynoloAxiasMetr", i)), row++, 10, 1, 2);
        }
        // Spreads the expenses over the activities by the turnover in codes 100 to 500; see
        // btEpimerismosClick.
        btEpimerismos = new QPushButton(QStringLiteral("Επιμερισμός εξόδων ανά δραστηριότητα βάσει τζίρου"), page);
        btEpimerismos->setObjectName(QStringLiteral("btEpimerismos"));
        btEpimerismos->setAutoDefault(false);
        connect(btEpimerismos, &QPushButton::clicked, this, [this] { btEpimerismosClick(); });
        g->addWidget(btEpimerismos, row++, 0, 1, 6);
    }
    g->setRowStretch(row + 1, 1);
}

// The portal tab holds the natural-person flag, the portal user name, the masked password and the
// transfer button. cbFP is bound to Details.FP; the credentials are emptied by ClearE3Edits but
// never written to the record.
void TfiE3::buildPortalTab() {
    // Its controls are in the interface font: the tab asks for no more than their least room, so
    // the window's size is its pages'.
    auto* tab = new report::SideTab(PageControl);
    tab->setObjectName(QStringLiteral("TabSheet4"));
    auto* l = new QVBoxLayout(tab);
    ScrollBox2 = new QScrollArea(tab);
    ScrollBox2->setObjectName(QStringLiteral("ScrollBox2"));
    ScrollBox2->setWidgetResizable(true);
    auto* content = new QWidget(ScrollBox2);
    auto* cl = new QVBoxLayout(content);
    cbFP = new QCheckBox(QStringLiteral("Η δήλωση αφορά φυσικό πρόσωπο"), content);
    cbFP->setObjectName(QStringLiteral("cbFP"));
    edUserName = new QLineEdit(content);
    edUserName->setObjectName(QStringLiteral("edUserName"));
    edPassword = new QLineEdit(content);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    auto* button1 = new QPushButton(QStringLiteral("Μεταφορά Δεδομένων από πρόγραμμα Εσόδων - Εξόδων"), content);
    button1->setObjectName(QStringLiteral("Button1"));
    button1->setAutoDefault(false);
    cl->addWidget(cbFP);
    cl->addWidget(edUserName);
    cl->addWidget(edPassword);
    cl->addWidget(button1);
    cl->addStretch();
    ScrollBox2->setWidget(content);
    l->addWidget(ScrollBox2);
    PageControl->addTab(tab, QStringLiteral("Αποστολή Δήλωσης στο TaxisNet"));
}

// Builds the popup menu; only save, save-as and print are connected here.
void TfiE3::buildMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const auto item = [this](const char* name, const QString& caption) {
        QAction* a = PopupMenu1->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    miSave = item("miSave", QStringLiteral("Αποθήκευση"));
    miSaveAs = item("miSaveAs", QStringLiteral("Αποθήκευση Ως..."));
    miPrint = item("miPrint", QStringLiteral("Εκτύπωση"));
    miPreview = item("miPreview", QStringLiteral("Προεπισκόπηση"));
    miEka2003 = item("miEka2003", QStringLiteral("Εκκαθάριση"));
    connect(miSave, &QAction::triggered, this, [this] { miSaveClick(); });
    connect(miSaveAs, &QAction::triggered, this, [this] { miSaveAsClick(); });
    connect(miPrint, &QAction::triggered, this, [this] { miPrintClick(); });
}

QLineEdit* TfiE3::textEdit(const QString& name) const { return m_texts.value(name); }
TEditInt* TfiE3::intEdit(const QString& name) const { return m_ints.value(name); }
TEditReal* TfiE3::realEdit(const QString& name) const { return m_reals.value(name); }
TMaskEditDate* TfiE3::dateEdit(const QString& name) const { return m_dates.value(name); }
QToolButton* TfiE3::tickButton(const QString& name) const { return m_ticks.value(name); }
QLabel* TfiE3::auxLabel(const QString& name) const { return m_auxLabels.value(name); }
// True when e3Paint last painted the edit as computed.
bool TfiE3::isGreen(const QWidget* edit) { return edit->property(kE3GreenProperty).toBool(); }

// Null when the session has no table module.
Database* TfiE3::database() const {
    TdmTables* dm = session().dmTables;
    return dm ? &dm->db() : nullptr;
}

// Copies the record into every bound edit: texts, both date lists, ints, reals, tick bytes, the
// separate ticks and switches, and last each declaration code's amount from Details.Codes.
void TfiE3::ShowE3Record() {
    E3Record& rec = record();
    const byte* base = reinterpret_cast<const byte*>(&rec);
    for (const E3TextBinding& b : e3TextBindings())
        if (QLineEdit* e = m_texts.value(b.name)) e->setText(readPString(base + b.offset, b.width));
    for (const E3FieldBinding& b : e3DateBindings())
        m_dates.value(b.name)->setDateStr(readPString(base + b.offset, 10));
    for (const E3FieldBinding& b : e3PeriodBindings())
        m_dates.value(b.name)->setShownDate(readPString(base + b.offset, 10));  // kept as shown
    for (const E3FieldBinding& b : e3IntBindings())
        m_ints.value(b.name)->setValue(reinterpret_cast<const Int32*>(base + b.offset)->value());
    // An amount beyond what the record keeps to the cent is shown as it was worked out.
    for (const E3FieldBinding& b : e3RealBindings())
        m_reals.value(b.name)->setValue(double(rec.amount(*reinterpret_cast<const Real48*>(base + b.offset))));
    for (const E3TickGroup& g : e3TickGroups())
        for (int k = 1; k <= g.boxes; ++k) m_ticks.value(e3TickName(g, k))->setChecked(base[g.offset + k - 1] != 0);
    m_ticks.value(QStringLiteral("sbCode671"))->setChecked(rec.Details.Code671 != 0);
    m_ticks.value(QStringLiteral("sbCode672"))->setChecked(rec.Details.Code672 != 0);
    // CalcOff is inverted on screen: 0 in the record shows the automatic-calculation switch
    // checked.
    sbCalcOff->setChecked(rec.Details.CalcOff == 0);
    cbFP->setChecked(rec.Details.FP != 0);
    sbCompIsAtomiki->setChecked(rec.Details.CompIsAtomiki != 0);
    // m_amounts is keyed by declaration code, which also indexes Details.Codes.
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        it.value()->setValue(double(rec.amount(rec.Details.Codes[it.key()])));
}

// Rebuilds the record from the screen. All is cleared first except two raw byte runs of E3Details
// holding the breakdown blocks, which no edit shows; then every bound field is written from its
// edit.
void TfiE3::ReadE3Screen() {
    E3Record& rec = record();
    // Only the breakdown blocks survive a read.
    constexpr std::size_t run1 = offsetof(E3Details, PinCode102), run1End = offsetof(E3Details, FP);
    constexpr std::size_t run2 = offsetof(E3Details, PinCode144), run2End = sizeof(E3Details);
    // The sizes are compile-time differences of offsets, so the buffers are ordinary fixed arrays.
    byte keep1[run1End - run1];
    byte keep2[run2End - run2];
    byte* details = reinterpret_cast<byte*>(&rec.Details);
    std::memcpy(keep1, details + run1, sizeof keep1);
    std::memcpy(keep2, details + run2, sizeof keep2);
    // With them, the amounts of theirs that are kept to the cent beside the record.
    const E3ExactAmounts exact = rec.Exact;
    // Clearing drops every field, the year code included, so the current year is written back at
    // once.
    rec.clear();
    rec.XrisiCode.set(session().CurrentCompany.CurrentXrisiCode);
    std::memcpy(details + run1, keep1, sizeof keep1);
    std::memcpy(details + run2, keep2, sizeof keep2);
    // A cent-exact note is restored only when its cell lies in a kept run and the cell still holds
    // the very Real48 bytes that the noted cents give; otherwise the cell keeps its value with no
    // note.
    for (int i = 0; i < exact.count; ++i) {
        const E3ExactNote& n = exact.notes[i];
        const auto at = std::size_t(n.offset) - offsetof(E3Record, Details);
        if ((at >= run1 && at < run1End) || (at >= run2 && at < run2End)) {
            auto& cell = *reinterpret_cast<Real48*>(details + at);
            Real48 held;
            held.set((long double)n.cents / 100);
            if (std::memcmp(held.b, cell.b, sizeof held.b) == 0) rec.setAmount(cell, (long double)n.cents / 100);
        }
    }

    // From here on, screen values overwrite the cleared fields, in the same order in which
    // ShowE3Record reads them.
    byte* base = reinterpret_cast<byte*>(&rec);
    for (const E3TextBinding& b : e3TextBindings())
        if (QLineEdit* e = m_texts.value(b.name)) writePString(base + b.offset, b.width, e->text());
    for (const E3FieldBinding& b : e3DateBindings())
        writePString(base + b.offset, 10, m_dates.value(b.name)->DateStr());
    for (const E3FieldBinding& b : e3PeriodBindings())
        writePString(base + b.offset, 10, m_dates.value(b.name)->shownDateToKeep());
    for (const E3FieldBinding& b : e3IntBindings())
        reinterpret_cast<Int32*>(base + b.offset)->set(m_ints.value(b.name)->Value());
    for (const E3FieldBinding& b : e3RealBindings())
        rec.setAmount(*reinterpret_cast<Real48*>(base + b.offset), m_reals.value(b.name)->Value());
    for (const E3TickGroup& g : e3TickGroups())
        for (int k = 1; k <= g.boxes; ++k) base[g.offset + k - 1] = m_ticks.value(e3TickName(g, k))->isChecked() ? 1 : 0;
    rec.Details.Code671 = m_ticks.value(QStringLiteral("sbCode671"))->isChecked() ? 1 : 0;
    rec.Details.Code672 = m_ticks.value(QStringLiteral("sbCode672"))->isChecked() ? 1 : 0;
    // An unchecked switch means automatic calculation is off, stored as CalcOff 1.
    rec.Details.CalcOff = sbCalcOff->isChecked() ? 0 : 1;
    rec.Details.FP = cbFP->isChecked() ? 1 : 0;
    rec.Details.CompIsAtomiki = sbCompIsAtomiki->isChecked() ? 1 : 0;
    rec.Details.ScreenMark[0] = 1;
    for (auto it = m_amounts.cbegin(); it != m_amounts.cend(); ++it)
        rec.setAmount(rec.Details.Codes[it.key()], it.value()->Value());
}

// Empties the amount, real, int and text edits (period dates included, through m_texts) and the
// portal credentials; the ticks are left for ShowE3Record to set.
void TfiE3::ClearE3Edits() {
    for (TEditReal* e : std::as_const(m_amounts)) e->clear();
    for (TEditReal* e : std::as_const(m_reals)) e->clear();
    for (TEditInt* e : std::as_const(m_ints)) e->clear();
    for (QLineEdit* e : std::as_const(m_texts)) e->clear();
    edUserName->clear();
    edPassword->clear();
}

// A change made by the user marks the declaration modified; one made while m_recalculating is set
// does not.
void TfiE3::markChanged() {
    if (!m_recalculating) Modified = true;
}

// The one recalculation path: the screen is read into the record, RecalculateE3 works out the
// derived codes, and the edits are cleared and refilled. The rollback restores m_recalculating
// when the lambda ends, however it ends.
void TfiE3::CalculateOnAction() {
    guarded(this, [this] {
        // The edits rewritten from the record are the window's own work, no change of the user's.
        const QScopedValueRollback<bool> recalculating(m_recalculating, true);
        ReadE3Screen();
        RecalculateE3(record());
        ClearE3Edits();
        ShowE3Record();
    });
}

// Prepares the window for the company's current year. Returns false after a warning, with the
// record cleared, when the stored row holds an amount too large to accept.
bool TfiE3::FormCreate() {
    PageControl->setCurrentIndex(0);
    // Every page starts scrolled to its top, with page 1 shown.
    for (QScrollArea* box : sbPage) box->verticalScrollBar()->setValue(0);
    record().clear();
    Modified = false;
    EdraRec& company = session().CurrentCompany;
    // Loads the current year's row, if any, into the cleared record.
    guarded(this, [&] { LoadE3Year(dmTables().tbl(QStringLiteral("tblE3")), company.CurrentXrisiCode, record()); });
    // A damaged stored row (an amount near the end of the 6-byte real's range) is refused whole.
    if (const QString field = e3AmountBeyondLimit(record()); !field.isEmpty()) {
        record().clear();
        const QString name = companyPrintName(company.CompanyName, company.LastNameA, company.Name).trimmed() +
                             QStringLiteral(" (Α.Φ.Μ. ") + QString(company.AFM) + QLatin1Char(')');
        const QString year = company.XrisiDescr.isEmpty() ? QString(company.XrisiEndDate).left(4) : company.XrisiDescr;
        Dialogs::message(e3StoredAmountRefusal(name, year, field), Icon::Warning, this);
        return false;
    }
    // Shown before the refresh question; a Yes recomputes the record from the books between the
    // company's year dates and shows it again.
    ShowE3Record();
    if (Dialogs::ask(e3RefreshQuestion(), Buttons::YesNo, this) == Answer::Yes) {
        guarded(this, [&] {
            ComputeE3FromBooks(*database(), company, company.XrisiStartDate, company.XrisiEndDate, record());
        });
        ShowE3Record();
    }
    // Amounts of the stored row beyond what it keeps to the cent, not worked out again from the
    // books, are known only as the row holds them.
    QStringList approximate;
    // Collected before the recalculation: a field not kept to the cent that comes from the stored
    // row is flagged inexact, so the later message can say so.
    for (const E3AmountNotKept& a : e3AmountsNotKept(record()))
        if (!a.exact) approximate << a.field;
    // Recalculates from the screen, then updates every auxiliary table's count display.
    CalculateOnAction();
    RefreshAuxTableCounts();
    // The year is the first four characters of XrisiEndDate; the previous-year labels get that
    // year minus one and minus two.
    const QString year = QString(company.XrisiEndDate).left(4);
    lbEtosXrisis->setText(QStringLiteral("Φορολογικό Έτος ") + year);
    lbPrevEti1->setText(year);
    lbPrevEti2->setText(QString::number(year.toInt() - 1));
    lbPrevEti3->setText(QString::number(year.toInt() - 2));
    // Filled after the recalculation, so the header edits show the company's data, which reaches
    // the record at the next read.
    FillE3HeaderFromCompany();
    // Said as the window opens: the amounts the declaration shows but cannot store.
    sayAmountsNotKept(true, approximate);
    return true;
}

// Overwrites the header edits with the company's details, the period dates and the incorporation,
// start and stop dates, and presets the 005 and 010 tick groups.
void TfiE3::FillE3HeaderFromCompany() {
    const EdraRec& c = session().CurrentCompany;
    const auto set = [this](const char* name, const QString& v) { m_texts.value(QString::fromLatin1(name))->setText(v); };
    set("edAFM", c.AFM);
    set("edKAD021", c.Kad1);
    set("edKAD022", c.Kad2);
    set("edBigestDrast", c.ActDescr);
    set("edBigName", c.LastNameA);
    set("edBigNameB", c.LastNameB);
    set("edName", c.Name);
    set("edFName", c.FatherName);
    set("edSecName", c.CompanyName);
    set("edDoy", c.SubmitDoy);
    set("edDoyCode", c.Code005);
    // The period edits take the company's year dates through setDateStr.
    m_dates.value(QStringLiteral("edDiaxApo"))->setDateStr(c.XrisiStartDate);
    m_dates.value(QStringLiteral("edDiaxEos"))->setDateStr(c.XrisiEndDate);
    // The company's dates ("dd/mm/yyyy") become the edits' values too, so that they reach the
    // record without a visit of the edit: as they stand, as the company's window shows them.
    const auto date = [this](const char* name, const QString& shown) {
        m_dates.value(QString::fromLatin1(name))->setShownDate(shown);
    };
    date("edStartFirstDate", c.Sistasi);
    date("edStartDate", c.Enarxi);
    date("edDiakopiDate", c.Diarkeia);
    // Sets a tick without a click. When turning one on, every box of its group, itself included,
    // is unchecked first, so at most one stays ticked. No modified flag and no recalculation
    // follow, since clicked is not emitted.
    const auto down = [this](const char* name, bool on) {
        QToolButton* b = m_ticks.value(QString::fromLatin1(name));
        if (on)
            for (auto it = m_tickGroups.cbegin(); it != m_tickGroups.cend(); ++it)
                if (it.value() == m_tickGroups.value(b)) it.key()->setChecked(false);
        b->setChecked(on);
    };
    // Box 1 of code 005 follows whether the company's Code019 is "1"; box 1 of code 010 is always
    // ticked.
    down("sbCode0051", QString(c.Code019) == QLatin1String("1"));
    down("sbCode0101", true);
}

// Looks the record's year code up in tblE3 with no named index set; true when findKey finds it.
bool TfiE3::yearStored() {
    Table& t = dmTables().tbl(QStringLiteral("tblE3"));
    OpenForCall open(t);
    t.setIndexName({});
    return t.findKey({record().XrisiCode.value()});
}

// Name of the first field whose amount the record cannot keep to the cent, or an empty string when
// all are kept.
QString TfiE3::amountNotKept() {
    const QList<E3AmountNotKept> beyond = e3AmountsNotKept(record());
    return beyond.isEmpty() ? QString() : beyond.first().field;
}

// Warns and returns false when any amount is not kept exactly; saving stops on false.
bool TfiE3::amountsKeptExactly() {
    const QString field = amountNotKept();
    if (field.isEmpty()) return true;
    Dialogs::message(e3NotStoredMessage(field), Icon::Warning, this);
    return false;
}

// Warns about every amount not kept. opening picks the wording for a window just opened, and the
// fields named in approximate are marked inexact.
void TfiE3::sayAmountsNotKept(bool opening, const QStringList& approximate) {
    QList<E3AmountNotKept> beyond = e3AmountsNotKept(record());
    if (beyond.isEmpty()) return;
    for (E3AmountNotKept& a : beyond)
        if (approximate.contains(a.field)) a.exact = false;
    Dialogs::message(e3AmountsNotKeptMessage(beyond, opening), Icon::Warning, this);
}

// Saves the declaration and returns true only when the row has been written, so closeEvent keeps
// the window open on false. In order, the field being typed, unknown codes and amounts beyond the
// cent can each stop it.
bool TfiE3::miSaveClick() {
    // The code being typed in is left first, also when the save answers the closing question: a
    // value it refuses (or refused as the window began to close) stores nothing.
    if (!leaveTypingField()) return false;
    // A typed code of nobody is never stored, whatever path reached the save; the codes lie on
    // the first page, which is shown to take the focus back.
    for (const char* name : {"edDoyCode", "edKAD021", "edKAD022"})
        if (codeFieldTyped(m_texts.value(QLatin1String(name)))) PageControl->setCurrentIndex(0);
    // Codes that name nothing stop the save here.
    if (!typedCodesAccepted(this)) return false;
    // The derived codes are stored as the entered amounts give them, never as last shown.
    CalculateOnAction();
    // A total worked out beyond what the record keeps to the cent is not stored changed.
    if (!amountsKeptExactly()) return false;
    // Set only after StoreE3Year returns, so a No to the overwrite question leaves it false.
    bool written = false;
    guarded(this, [&] {
        // An existing row is overwritten only on Yes and without a success message; a new row is
        // written and confirmed.
        if (yearStored()) {
            if (Dialogs::ask(e3OverwriteQuestion(session().CurrentCompany.XrisiDescr), Buttons::YesNo, this) != Answer::Yes)
                return;
            StoreE3Year(dmTables().tbl(QStringLiteral("tblE3")), record());
            Modified = false;
        } else {
            StoreE3Year(dmTables().tbl(QStringLiteral("tblE3")), record());
            Dialogs::message(e3SavedMessage(), Icon::Information, this);
            Modified = false;
        }
        written = true;
    });
    return written;
}

// Quiet save used after breakdown edits. It recalculates, then writes only when the year already
// has a row and every amount is kept to the cent, so it never adds a row.
void TfiE3::StoreE3Declaration() {
    CalculateOnAction();
    guarded(this, [this] {
        if (!yearStored() || !amountsKeptExactly()) return;
        StoreE3Year(dmTables().tbl(QStringLiteral("tblE3")), record());
        Modified = false;
    });
}

// Reads the screen into the record without recalculating, warns of inexact amounts, then hands the
// window to the print hook if one is set.
void TfiE3::miPrintClick() {
    ReadE3Screen();
    // Printed as worked out; an amount the record cannot keep to the cent is named first.
    sayAmountsNotKept(false);
    if (e3PrintOptions()) e3PrintOptions()(*this);
}

// With automatic calculation off (CalcOff 1) every edit is unlocked for typing. With it on, only
// green edits are locked again, and the rest are left as they are.
void TfiE3::SetComputedEditsLocked() {
    const bool off = record().Details.CalcOff == 1;
    const auto apply = [off](QWidget* e) {
        if (off)
            e3Lock(e, false);
        else if (isGreen(e))
            e3Lock(e, true);
    };
    for (TEditReal* e : std::as_const(m_amounts)) apply(e);
    for (TEditReal* e : std::as_const(m_reals)) apply(e);
    for (TEditInt* e : std::as_const(m_ints)) apply(e);
}

// Runs after either switch changes. ReadE3Screen comes first, so record().Details.CalcOff already
// reflects the switch when SetComputedEditsLocked reads it; then comes the usual recalculation and
// refresh.
void TfiE3::sbCalcOffClick() {
    // The switch is a change of the declaration; the edits the recalculation rewrites are not.
    Modified = true;
    guarded(this, [this] {
        const QScopedValueRollback<bool> recalculating(m_recalculating, true);
        ReadE3Screen();
        SetComputedEditsLocked();
        RecalculateE3(record());
        ClearE3Edits();
        ShowE3Record();
    });
}

// Asked before releasing the sole-proprietorship switch empties page 3's taxable results.
QString e3ReleaseAtomikiQuestion() {
    return QStringLiteral("Αν η επιχείρηση δεν είναι ατομική, θα διαγραφούν τα ποσά του πίνακα των φορολογικών "
                          "αποτελεσμάτων (σελίδα 3) και οι αναλύσεις τους. Να συνεχιστεί;");
}

// True when any code in the listed inclusive ranges, such as 140 to 152, or any value in the
// breakdown blocks of 144, 244, 344, 444, 544 and 150 to 550, is non-zero.
bool e3TaxableResultsHoldAmounts(const E3Record& rec) {
    const E3Details& d = rec.Details;
    // The codes and breakdowns that the recalculation empties for a business that is not a sole
    // proprietorship.
    static constexpr std::pair<int, int> kRanges[] = {{140, 152}, {156, 158}, {240, 252}, {256, 259}, {340, 352},
                                                      {356, 358}, {440, 453}, {456, 458}, {540, 559}};
    for (const auto& [from, to] : kRanges)
        for (int n = from; n <= to; ++n)
            if (d.Codes[n].value() != 0) return true;
    for (int code : {144, 244, 344, 444, 544, 150, 250, 350, 450, 550})
        for (const Real48& r : d.pinBlock(code))
            if (r.value() != 0) return true;
    return false;
}

// Handles a click on the switch. Pressing it recalculates at once. Releasing it first asks whether
// to lose page 3's amounts, when automatic calculation is on and such amounts exist.
void TfiE3::sbCompIsAtomikiClick() {
    if (!sbCompIsAtomiki->isChecked()) {
        // Releasing the switch empties the taxable results at the recalculation: asked first
        // when that loses an amount. No keeps the switch down and the declaration as it is.
        bool ask = false;
        guarded(this, [&] {
            ReadE3Screen();
            ask = record().Details.CalcOff == 0 && e3TaxableResultsHoldAmounts(record());
        });
        // A No restores both the button and the record flag, since ReadE3Screen has already
        // written 0 for the released button.
        if (ask && Dialogs::ask(e3ReleaseAtomikiQuestion(), Buttons::YesNoDefaultNo, this) != Answer::Yes) {
            sbCompIsAtomiki->setChecked(true);
            record().Details.CompIsAtomiki = 1;
            return;
        }
    }
    // Otherwise the change is recalculated as the calculation switch's is, which also marks the
    // declaration modified.
    sbCalcOffClick();
}

// For each breakdown group, a flag value above 0 paints the group's locked codes green and locks
// them; 0 paints them as entered and unlocks them.
void TfiE3::LockBrokenDownCodes() {
    for (const BreakdownGroup& g : breakdownGroups()) {
        const bool locked = m_ints.value(flagEditName(g.tab))->Value() > 0;
        for (int code : g.locked) {
            TEditReal* e = m_amounts.value(code);
            e3Paint(e, locked);
            e3Lock(e, locked);
        }
    }
}

// Opens the breakdown editor for one tab and, on OK, writes it back, copies each block's total
// into its code's edit, sets the group flag and stores the declaration.
void TfiE3::ImgPinCodeClick(int tab) {
    const BreakdownGroup* g = breakdownGroup(tab);
    if (!g) return;
    // The tables of 144 and 150 exist only for a sole proprietorship.
    if ((tab == 144 || tab == 150) && record().Details.CompIsAtomiki == 0) return;
    TfiE3PlusPinCodesDet editor(this);
    editor.LoadBreakdownTab(record(), tab);
    editor.TabCode = tab;
    editor.ShowOnlyTab();
    // Cancel leaves the record and the screen as they were.
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    // The totals and differences are taken as the typed amounts give them, never as last shown.
    editor.PinCodesPlusCalculate();
    editor.StoreBreakdownTab(record(), tab);
    // The flag becomes 1 when any of the group's flag totals is above zero, e.g. a block total of
    // 0.01; zero or negative totals leave it 0.
    bool above = false;
    for (int code : g->blocks) {
        const double total = record().Details.pinBlock(code)[0].value();
        m_amounts.value(code)->setValue(total);
        if (g->flagTotals.contains(code) && total > 0) above = true;
    }
    m_ints.value(flagEditName(tab))->setValue(above ? 1 : 0);
    // The flag must be set first, because LockBrokenDownCodes reads it from the flag edit.
    LockBrokenDownCodes();
    CalculateOnAction();
    // The recalculation reads the new totals from the edits; the quiet store then writes the year
    // only if it was stored before.
    StoreE3Declaration();
}

// Opens the grid of auxiliary table `table`. The declaration must already be stored, because every
// row change stores it too.
void TfiE3::OpenPinaxPlusClick(int table) {
    bool stored = false;
    // When guarded returns false, the click ends here with nothing opened.
    if (!guarded(this, [&] { stored = yearStored(); })) return;
    if (!stored) {
        Dialogs::message(auxTablesNeedDeclarationMessage(), Icon::Information, this);
        return;
    }
    // Tables 23 and 51 answer with a notice only.
    if (table == 23) {
        Dialogs::message(QStringLiteral("Η καταχώριση του επιμερισμού των πωλήσεων ανά ΚΑΔ θα ενεργοποιηθεί σε επόμενη έκδοση"),
                         Icon::Information, this);
        return;
    }
    if (table == 51) {
        Dialogs::message(QStringLiteral("Η καταχώριση των ελεγχόμενων αλλοδαπών επιχειρήσεων θα ενεργοποιηθεί σε επόμενη έκδοση"),
                         Icon::Information, this);
        return;
    }
    guarded(this, [&] {
        // The table file is opened for the database, the company's tax number and the
        // declaration's year code.
        AuxTableFile file(*database(), session().CurrentCompany.AFM, record().XrisiCode.value());
        // The table's count and totals as the file holds them, into the declaration's edits.
        const auto takeTotals = [&] {
            // Copies the file's row count into edCode plus the table number, e.g. table 38 into
            // edCode038; for 38 it also takes the summed shares and percentages, for 60 the summed
            // rents.
            const AuxTotals t = file.totals(table);
            m_ints.value(QStringLiteral("edCode") + e3Code3(table))->setValue(t.count);
            if (table == 38) {
                m_ints.value(QStringLiteral("edTotalMetoxes"))->setValue(int(t.sumInt1));
                m_reals.value(QStringLiteral("edTotalPososto"))->setValue(t.sumNum1);
            } else if (table == 60) {
                m_reals.value(QStringLiteral("edTotalEnoikia"))->setValue(t.sumNum1);
            }
            return t;
        };
        // Every row written or removed is stored with the declaration that counts it, in one
        // transaction: a declaration that cannot be stored leaves the row unwritten.
        file.setWithEveryWrite([&] {
            takeTotals();
            CalculateOnAction();
            if (const QString field = amountNotKept(); !field.isEmpty())
                throw DbError(e3AuxRowNotStoredMessage(field), QStringLiteral("E3 amount beyond the cent limit"));
            StoreE3Year(dmTables().tbl(QStringLiteral("tblE3")), record());
            Modified = false;
        });
        {
            // The grid lives in its own scope, so it is destroyed before the totals are read back.
            TfiE3Plus grid(file, table, this);
            Dialogs::execModal(grid);
        }
        // As stored: a row refused above left the file, and the declaration, as they were.
        const AuxTotals t = takeTotals();
        // The totals of 038 and 060 leave out the values the reading refuses: named here.
        if (table == 38 || table == 60) showDamage(unreadAmountsNotice(t.unread), this);
    });
    // Refreshes every table's count label once the grid work is over.
    RefreshAuxTableCounts();
}

// Shows a table's row count from its hidden count edit: a non-zero count fills the count label's
// background and shows the message, and zero hides the message.
void TfiE3::ShowAuxTableCount(const QString& code) {
    const int n = m_ints.value(QStringLiteral("edCode") + code)->Value();
    QLabel* lines = m_auxLabels.value(QStringLiteral("lbPinaxLines") + code);
    QLabel* msg = m_auxLabels.value(QStringLiteral("lbPinaxMsg") + code);
    lines->setAutoFillBackground(n > 0);
    msg->setText(auxRowCountText(n));
    msg->setVisible(n > 0);
}

void TfiE3::RefreshAuxTableCounts() {
    for (int n : auxTableNumbers()) ShowAuxTableCount(e3Code3(n));
}

// Takes the turnover of the five activity totals from the edits as shown, lets AllocateExpenses
// rewrite the record and shows it, then recalculates from the screen and refreshes the table
// counts.
void TfiE3::btEpimerismosClick() {
    Turnover t;
    t.t100 = m_amounts.value(100)->Value();
    t.t200 = m_amounts.value(200)->Value();
    t.t300 = m_amounts.value(300)->Value();
    t.t400 = m_amounts.value(400)->Value();
    t.t500 = m_amounts.value(500)->Value();
    AllocateExpenses(record(), t);
    ShowE3Record();
    CalculateOnAction();
    RefreshAuxTableCounts();
}

// Tag 1 fills 021 with the picked code; tag 2 fills 022 and also the main activity text. Cancel
// changes nothing.
void TfiE3::sbKad021Click(int tag) {
    QString code, descr;
    if (!TfiListOfKAD::Pick(this, code, descr)) return;
    if (tag == 1) {
        m_texts.value(QStringLiteral("edKAD021"))->setText(code);
    } else {
        m_texts.value(QStringLiteral("edKAD022"))->setText(code);
        m_texts.value(QStringLiteral("edBigestDrast"))->setText(descr);
    }
}

// A picked tax office fills both its name and its code; cancel changes nothing.
void TfiE3::sbDOY1Click() {
    QString code, name;
    if (!lists::pickTaxOffice(this, code, name)) return;
    m_texts.value(QStringLiteral("edDoy"))->setText(name);
    m_texts.value(QStringLiteral("edDoyCode"))->setText(code);
}

// Wraps from the last tab, the portal, back to page 1.
void TfiE3::NextPage() { PageControl->setCurrentIndex((PageControl->currentIndex() + 1) % PageControl->count()); }

// Adding count - 1 instead of subtracting 1 keeps the operand non-negative: with five tabs, page 1
// (index 0) goes to (0 + 4) % 5 = 4, the portal tab.
void TfiE3::PreviousPage() {
    PageControl->setCurrentIndex((PageControl->currentIndex() + PageControl->count() - 1) % PageControl->count());
}

// Escape's close: an unmodified window, or a Yes to losing the changes, closes at once; No keeps
// it open.
void TfiE3::CloseWithQuestion() {
    if (Modified && Dialogs::ask(e3LeaveQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    // Yes to "the changes will not be saved": the window closes without asking again and without
    // storing anything.
    const QPointer<TfiE3> self(this);
    dropTyping(this);
    m_leavingUnsaved = true;
    // Inside an MDI area the sub-window is closed, which closes this widget with it.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
    // Closing may destroy the window, which turns the QPointer null; the flag is cleared only when
    // the window still exists after the close.
    if (self) m_leavingUnsaved = false;
}

// Filters the page viewports, the auxiliary table labels and every watched edit, handling wheel
// scrolling, table label clicks, Ctrl page keys, focus moves, and the page and close keys.
bool TfiE3::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        // Only wheel events on a page viewport are taken. Each notch scrolls 40 pixels, up for a
        // positive delta, and the event stops there.
        for (QScrollArea* box : sbPage)
            if (watched == box->viewport()) {
                const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
                if (delta != 0) box->verticalScrollBar()->setValue(box->verticalScrollBar()->value() + (delta > 0 ? -40 : 40));
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // The map check makes sure the label is one registered for a table, not some other label.
        if (auto* l = qobject_cast<QLabel*>(watched); l && m_auxLabels.value(l->objectName()) == l) {
            OpenPinaxPlusClick(l->property("Tag").toInt());
            return true;
        }
    }
    // Everything but key presses goes on to the default handling.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    const int index = PageControl->currentIndex();
    if (k->modifiers() == Qt::ControlModifier) {
        // On the portal tab (index 4) there is no page scroll bar, so Ctrl+PageUp and
        // Ctrl+PageDown are swallowed without effect.
        QScrollBar* active = index < 4 ? sbPage[size_t(index)]->verticalScrollBar() : nullptr;
        switch (k->key()) {
        case Qt::Key_PageDown:
            if (active) active->setValue(active->value() + 50);
            return true;
        case Qt::Key_PageUp:
            if (active) active->setValue(active->value() - 50);
            return true;
        case Qt::Key_End:
            // Ctrl+End and Ctrl+Home always scroll page 1, whichever tab is current.
            sbPage[0]->verticalScrollBar()->setValue(400);
            return true;
        case Qt::Key_Home:
            sbPage[0]->verticalScrollBar()->setValue(0);
            return true;
        default:
            return QWidget::eventFilter(watched, event);
        }
    }
    // Keys that move the focus between edits are handled first; the rest may change the page or
    // close the window.
    if (moveFocusByKey(*this, *k)) return true;
    switch (k->key()) {
    case Qt::Key_PageDown:
        NextPage();
        return true;
    case Qt::Key_PageUp:
        PreviousPage();
        return true;
    case Qt::Key_Escape:
        CloseWithQuestion();
        return true;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// Runs the portal close hook, asks about unsaved changes, then logs out of the portal browser
// behind a wait indicator and accepts the close. Exceptions from either hook are swallowed.
void TfiE3::closeEvent(QCloseEvent* event) {
    if (e3PortalSteps().closeQuery) {
        try {
            e3PortalSteps().closeQuery(*this);
        } catch (...) {
        }
    }
    // One question, whose answers do what it says: Yes saves through the save's own checks, and a
    // save refused or failed (an amount refused, the overwrite answered No) keeps the window and
    // its edits; No closes storing nothing. Left by Escape, the window has asked already.
    if (Modified && !m_leavingUnsaved && Dialogs::ask(e3CloseQuestion(), Buttons::YesNo, this) == Answer::Yes &&
        !miSaveClick()) {
        event->ignore();
        return;
    }
    {
        // The wait indicator lives in its own scope and is gone before the close is accepted.
        TfiWait wait(this);
        wait.show();
        if (e3PortalSteps().closeBrowser) {
            try {
                e3PortalSteps().closeBrowser(*this);
            } catch (...) {
                // The portal's logout errors are swallowed: the window closes.
            }
        }
    }
    // Reached on No, after a successful save, for an unmodified window, and after Escape's own
    // question.
    event->accept();
}

}  // namespace vlt::e3
