#include "vat/ReturnForm.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/CodeTables.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "platform/FitWidth.h"
#include "platform/GreekFormat.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/Storage.h"
#include "platform/report/FormWindow.h"
#include "vat/PagePainter.h"
#include "vat/PeriodDocuments.h"
#include "vat/ReturnStore.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {

QString unreadRatesNotice(const QStringList& rates) {
    return QStringLiteral("Συντελεστές ΦΠΑ που δεν διαβάζονται ως αριθμοί: τα ποσά ΦΠΑ της δήλωσης που βγαίνουν από "
                          "αυτούς δεν υπολογίζονται και μένουν όπως είναι.\n") +
           rates.join(u'\n');
}

QString unreadProrataNotice(const StoredAmount& prorata) {
    return unreadAmount(QStringLiteral("Το pro-rata της χρήσης"), prorata) +
           QStringLiteral(" Ο κωδικός 411 δεν υπολογίζεται από αυτό και μένει όπως είναι. Πληκτρολογήστε το pro-rata ξανά "
                          "στη «Μεταβολή Χρήσης» (Μεταβολή Στοιχείων Εταιρείας, «Περίοδοι Χρήσης - Υποκαταστήματα - "
                          "Δραστηριότητες») και ανοίξτε ξανά τη δήλωση.");
}

QString storedReturnMessage() {
    return QStringLiteral("ΠΡΟΣΟΧΗ!!!!!!.Δεν μπορείτε να τροποποιήσετε καταχωρημένη δήλωση. Η διαδικασία ακυρώνεται");
}
QString notLastReturnMessage() {
    return QStringLiteral(
        "ΠΡΟΣΟΧΗ!!!!! Η δήλωση που θέλετε να αποθηκεύσετε δεν είναι η τελευταία. Η διαδικασία ακυρώνεται");
}
QString overwriteQuestion() {
    return QStringLiteral("Το έντυπο αυτό υπάρχει ήδη στο αρχείο. Να γίνει επικάλυψη των στοιχείων;");
}
QString savedMessage() { return QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία"); }
QString overwrittenMessage() { return QStringLiteral("Η μεταβολη των στοιχείων ολοκληρώθηκε με επιτυχία"); }
QString closeQuestion() {
    // The question ends in a Latin "o" before the question mark, as the program has always shown it.
    return QStringLiteral("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδ") + QLatin1Char('o') +
           QLatin1Char(';');
}

namespace {

// The pixel size of an edit's font in a box `heightPx` high: the text fills the box's height,
// never below a readable size.
int editFontPx(double heightPx) { return std::max(9, int((heightPx - 2) * 0.55)); }

// The least pixel size an amount edit's font is made smaller to, in the narrow cut of its face.
constexpr int kLeastAmountPx = 7;

// The pixels an edit's text needs beside its letters: the cursor and the edit's own margins of 2
// pixels a side.
constexpr int kEditTextMargins = 1 + 4;

// Every amount box of a return holds a sum over the return's period (the computation from the
// books fills them), which may exceed what one document holds: each is made to show the widest
// period sum whole, "-9.999.999.999.999,99".
QString widestBoxText() { return widestPeriodSumText(); }

bool showsWidestAmount(const QFont& font, int editWidth) {
    return QFontMetrics(font).horizontalAdvance(widestBoxText()) + kEditTextMargins <= editWidth;
}

// The font in which an amount edit of `size` shows the widest amount whole: the font of the box's
// height, or else as large as the room allows, the narrow cut of the face before a pixel less.
QFont amountFont(QFont font, QSize size) {
    for (int px = editFontPx(size.height() + 2); px > 1; --px)
        for (const QFont::Stretch stretch : {QFont::AnyStretch, QFont::Condensed}) {
            font.setPixelSize(px);
            font.setStretch(stretch);
            if (showsWidestAmount(font, size.width())) return font;
        }
    return font;
}

// The width in pixels at which every drawn amount box of the table shows the widest amount whole
// in `font` at the pixel size of its box's height, or at `capPx` when that is smaller (0: no
// cap); never below 800. The edit lies a pixel inside the drawn box on each side; a pixel more a
// side for the rounding of the box's place. The boxes kept out of sight (not drawn) do not count.
int pageWidthForAmounts(const PageTable& pages, QFont font, int capPx) {
    const double scaleY = ReturnPage::kWidthPx / pages.widthMm;
    double scaleX = scaleY;
    for (const PageItem& item : pages.items) {
        if (item.kind != BoxKind::Amount || !item.ruled || item.mm.width() <= 0) continue;
        const int px = editFontPx(item.mm.height() * scaleY);
        font.setPixelSize(capPx > 0 ? std::min(px, capPx) : px);
        const int need = QFontMetrics(font).horizontalAdvance(widestBoxText()) + kEditTextMargins + 2 + 2;
        scaleX = std::max(scaleX, need / item.mm.width());
    }
    return int(std::ceil(scaleX * pages.widthMm));
}

// Sets a control over its box at the page's width now; an edit lies inside the drawn box, which
// is its frame, in the font of the box's height (an amount's as its widest amount needs).
void placeControl(const ReturnPage& page, QWidget& w, const PageItem& item) {
    QRect r = page.place(item.mm);
    if (item.kind == BoxKind::CheckBox) r.setHeight(std::max(r.height(), 22));
    if (auto* e = qobject_cast<QLineEdit*>(&w)) {
        r.adjust(1, 1, -1, -1);
        QFont font = e->font();
        if (item.kind == BoxKind::Amount) {
            font = amountFont(font, r.size());
        } else {
            font.setPixelSize(editFontPx(r.height() + 2));
        }
        e->setFont(font);
    }
    w.setGeometry(r);
}

// The face of an X-box's picture: its caption in bold, small when it is longer than a letter.
QFont glyphFont(const QString& caption) {
    QFont f(formFontFamily());
    f.setPixelSize(caption.size() > 1 ? 8 : 12);
    f.setBold(true);
    return f;
}

}  // namespace

QList<QFont> screenFontsOf(const PageTable& pages) {
    // As buildPages and placeControl make them, at the page's scale down: the page's face and
    // its narrow cut, each box's control in the font of its height (an amount's also smaller, as
    // a narrow page makes it), the X-boxes' pictures, and the captions the page draws.
    const double scaleY = ReturnPage::kWidthPx / pages.widthMm;
    const QFont face = ReturnPage::pageFont();
    QFont narrow = face;
    narrow.setStretch(QFont::Condensed);
    QList<QFont> fonts{face, narrow};
    const auto sized = [&fonts](QFont f, int px) {
        f.setPixelSize(px);
        fonts << f;
    };
    for (const PageItem& item : pages.items) {
        const int px = editFontPx(ReturnPage::placeAt(item.mm, scaleY, scaleY).height());
        switch (item.kind) {
        case BoxKind::Amount:
            // Every size amountFont may come to, in both cuts: a drawn box's down to the least
            // size the page's least width is worked out in, a box kept out of sight's (which
            // that width leaves out) down to the smallest amountFont tries.
            for (int least = item.ruled ? std::min(px, kLeastAmountPx) : 2, size = px; size >= least; --size) {
                sized(face, size);
                sized(narrow, size);
            }
            break;
        case BoxKind::Text:
        case BoxKind::Date:
        case BoxKind::Int:
            sized(face, px);
            break;
        case BoxKind::XBox:
            fonts << glyphFont(item.caption);
            break;
        default:
            break;
        }
    }
    fonts << pageCaptionFonts(pages, scaleY);
    QList<QFont> once;
    for (const QFont& f : std::as_const(fonts))
        if (!once.contains(f)) once << f;
    return once;
}

TReturnForm::TReturnForm(const FormTraits& traits, const PageTable& pages, std::unique_ptr<ReturnRecord> record,
                         QWidget* parent)
    : QWidget(parent), m_traits(traits), m_pages(pages), m_record(std::move(record)) {
    setObjectName(traits.objectName);
    setWindowTitle(traits.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pcPages = new QTabWidget(this);
    pcPages->setObjectName(traits.pageControl);
    layout->addWidget(pcPages);
    buildPages();
    buildPortalTab();
    Portal = makeReturnPortalDriver();
    buildMenu();

    // FormCreate: a user below "D" sees the amounts but cannot type them.
    const QString rights = effectiveRights(Session::current().CurrentUser.Rights);
    if (rights > QStringLiteral("D"))
        for (TEditReal* e : std::as_const(m_amounts)) e->setEnabled(false);
    pcPages->setCurrentIndex(0);
    Modified = false;
    SaveAllowed = true;
}

TReturnForm::~TReturnForm() = default;

Database* TReturnForm::database() const {
    TdmTables* dm = Session::current().dmTables;
    return dm ? &dm->db() : nullptr;
}

void TReturnForm::buildPages() {
    // Across, a page takes the room its window gives it: at least as wide as every amount box
    // needs to show the widest amount in the least font, at most as wide as each needs to show it
    // in the font of its height. Down, it keeps the page of 800 pixels: its rows and texts. The
    // fonts are the page's own (the forms' face), never the desktop's interface font.
    const QFont face = ReturnPage::pageFont();
    QFont narrow = face;
    narrow.setStretch(QFont::Condensed);
    const int leastWidth = pageWidthForAmounts(m_pages, narrow, kLeastAmountPx);
    const int fullWidth = std::max(leastWidth, pageWidthForAmounts(m_pages, face, 0));
    for (int n = 1; n <= m_pages.pageCount; ++n) {
        auto* tab = new QWidget(pcPages);
        tab->setObjectName(QStringLiteral("ts%1").arg(n));
        auto* tabLayout = new QVBoxLayout(tab);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new report::PageScrollArea(tab);
        scroll->setObjectName(QStringLiteral("ScrollBox%1").arg(n));
        scroll->setWidgetResizable(true);
        auto* pageWidget = new ReturnPage(m_pages, n);
        pageWidget->setObjectName(QStringLiteral("imPage%1").arg(n));
        pageWidget->setMinimumWidth(leastWidth);
        pageWidget->setMaximumWidth(fullWidth);
        m_pageWidgets << pageWidget;
        QList<QPair<QWidget*, const PageItem*>> placed;
        for (const PageItem* item : m_pages.itemsOf(n)) {
            QWidget* w = nullptr;
            switch (item->kind) {
            case BoxKind::Amount: {
                auto* e = new TEditReal(pageWidget);
                fit::markWidest(*e, widestBoxText());
                m_amounts.insert(item->amount, e);
                connect(e, &QxEdit::changed, this, &TReturnForm::EditsChange);
                connect(e, &QxEdit::exited, this, &TReturnForm::EditsExit);
                w = e;
                break;
            }
            case BoxKind::Text: {
                auto* e = new QLineEdit(pageWidget);
                // The record keeps a text in its own width, which can exceed what may be typed:
                // the limit applies to typing only.
                if (item->maxLength > 0)
                    e->setValidator(new QRegularExpressionValidator(
                        QRegularExpression(QStringLiteral("^.{0,%1}$").arg(item->maxLength),
                                           QRegularExpression::DotMatchesEverythingOption),
                        e));
                if (!m_traits.unwatchedEdits.contains(item->name))
                    connect(e, &QLineEdit::textChanged, this, &TReturnForm::EditsChange);
                w = e;
                break;
            }
            case BoxKind::Date: {
                auto* e = new TMaskEditDate(pageWidget);
                e->setFullYear(true);
                e->setEnabled(false);
                connect(e, &QxEdit::changed, this, &TReturnForm::EditsChange);
                w = e;
                break;
            }
            case BoxKind::Int:
                edEkproth = new TEditInt(pageWidget);
                markChangedOnExit(edEkproth);
                connect(edEkproth, &QxEdit::exited, this, &TReturnForm::EditsExit);
                w = edEkproth;
                break;
            case BoxKind::XBox: {
                auto* b = new QToolButton(pageWidget);
                b->setCheckable(true);
                b->setFocusPolicy(Qt::NoFocus);
                drawGlyph(b, item->caption);
                m_buttons.insert(b, item);
                m_buttonOrder << b;
                connect(b, &QToolButton::clicked, this, [this, b](bool checked) { xboxClicked(b, checked); });
                w = b;
                break;
            }
            case BoxKind::Label:
                lbOlografos = new QLabel(pageWidget);
                lbOlografos->setWordWrap(true);
                lbOlografos->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                w = lbOlografos;
                break;
            case BoxKind::CheckBox:
                cbCalcOff = new QCheckBox(item->caption, pageWidget);
                connect(cbCalcOff, &QCheckBox::clicked, this, &TReturnForm::markChanged);
                w = cbCalcOff;
                break;
            case BoxKind::Caption:
            case BoxKind::Frame:
                break;
            }
            if (!w) continue;
            w->setObjectName(item->name);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                // The drawn box is the edit's frame.
                e->setFrame(false);
                e->installEventFilter(this);
            }
            placed << qMakePair(w, item);
            m_controls.insert(item->name.toLower(), w);
        }
        pageWidget->addLayout([pageWidget, placed] {
            for (const auto& [w, item] : placed) placeControl(*pageWidget, *w, *item);
        });
        scroll->setWidget(pageWidget);
        tabLayout->addWidget(scroll);
        pcPages->addTab(tab, QStringLiteral("Σελίδα %1").arg(n));
        tabs << tab;
    }
    watchTaxOfficeCode();
}

void TReturnForm::watchTaxOfficeCode() {
    // The header's tax-office code is looked up as the company's is: a code of nobody is refused
    // where it is typed (and at the save), a code found shows the office's name beside it.
    QLineEdit *code = nullptr, *name = nullptr;
    for (const PageItem& item : m_pages.items) {
        if (item.kind != BoxKind::Text) continue;
        auto* e = qobject_cast<QLineEdit*>(m_controls.value(item.name.toLower()));
        if (item.field == QLatin1String("DoyCode")) code = e;
        if (item.field == QLatin1String("DoyDescr")) name = e;
    }
    if (!code) return;
    watchCodeField(code, {codetables::taxOfficeWhat(),
                          [](const QString& c) { return codetables::taxOfficeName(dmTables().db(), c); },
                          [name](const QString& n) {
                              if (name) name->setText(n);
                          },
                          {}});
}

void TReturnForm::buildPortalTab() {
    // The tax-portal tab: its browser and handlers belong to the portal automation; the panel
    // that holds its controls starts disabled. Its controls are in the interface font: they lie
    // in a strip that scrolls across, and the tab asks for no more than its least room, so the
    // window's size is its pages' whatever the interface font.
    ts3 = new report::SideTab(pcPages);
    ts3->setObjectName(QStringLiteral("ts3"));
    auto* l = new QVBoxLayout(ts3);
    auto* strip = new report::SideStrip(ts3);
    strip->setObjectName(QStringLiteral("sbPanel3"));
    Panel3 = new QWidget(strip);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* pl = new QHBoxLayout(Panel3);
    edUserName = makeEdit(Panel3, QStringLiteral("edUserName"), 20);
    edPassword = makeEdit(Panel3, QStringLiteral("edPassword"), 20);
    edPassword->setEchoMode(QLineEdit::Password);
    btLoadForm = makeButton(Panel3, QStringLiteral("btLoadForm"), QStringLiteral("Φόρτωση φόρμας"));
    btFillForm = makeButton(Panel3, QStringLiteral("btFillForm"), QStringLiteral("Συμπλήρωση φόρμας"));
    pl->addWidget(new QLabel(QStringLiteral("UserName"), Panel3));
    pl->addWidget(edUserName);
    pl->addWidget(new QLabel(QStringLiteral("Password"), Panel3));
    pl->addWidget(edPassword);
    pl->addWidget(btLoadForm);
    pl->addWidget(btFillForm);
    Panel3->setEnabled(false);
    strip->setWidget(Panel3);
    l->addWidget(strip);
    l->addStretch();
    pcPages->addTab(ts3, QStringLiteral("Taxisnet"));
}

void TReturnForm::buildMenu() {
    pmMenu = new QMenu(this);
    pmMenu->setObjectName(QStringLiteral("pmMenu"));
    const auto item = [this](const char* name, const char* caption) {
        QAction* a = pmMenu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    miInitSb = item("miInitSb", "InitSb");
    miInitEd = item("miInitEd", "InitEd");
    miSave = item("miSave", "Save");
    miPrint = item("miPrint", "Print");
    miClose = item("miClose", "Close");
    connect(miInitSb, &QAction::triggered, this, &TReturnForm::ClearSpeedButtons);
    connect(miInitEd, &QAction::triggered, this, &TReturnForm::ClearEdits);
    connect(miSave, &QAction::triggered, this, [this] { miSaveClick(); });
    connect(miPrint, &QAction::triggered, this, &TReturnForm::miPrintClick);
    connect(miClose, &QAction::triggered, this, &QWidget::close);
    setClosesWindow(miClose);
    // No preview item: a form whose printouts have a preview adds it (addPreviewItem), so the
    // main window's Preview is lit only where it does something.
}

QAction* TReturnForm::addPreviewItem() {
    if (miPreview) return miPreview;
    miPreview = new QAction(QStringLiteral("Preview"), pmMenu);
    miPreview->setObjectName(QStringLiteral("miPreview"));
    pmMenu->insertAction(miPrint, miPreview);
    return miPreview;
}

void TReturnForm::drawGlyph(QToolButton* b, const QString& caption) {
    // The template picture: the caption black on white (up) at the left, white on red (down)
    // at the right; the button shows the cell of its state.
    QPixmap tmp(64, 20);
    tmp.fill(Qt::white);
    {
        QPainter p(&tmp);
        p.setFont(glyphFont(caption));
        p.fillRect(QRect(0, 0, 16, 20), Qt::white);
        p.setPen(Qt::black);
        p.drawText(QRect(2, 2, 14, 16), Qt::AlignLeft | Qt::AlignVCenter, caption);
        p.fillRect(QRect(48, 0, 16, 20), Qt::red);
        p.setPen(Qt::white);
        p.drawText(QRect(50, 2, 14, 16), Qt::AlignLeft | Qt::AlignVCenter, caption);
        p.drawPoint(48, 19);
    }
    QIcon icon;
    icon.addPixmap(tmp.copy(0, 0, 16, 20), QIcon::Normal, QIcon::Off);
    icon.addPixmap(tmp.copy(48, 0, 16, 20), QIcon::Normal, QIcon::On);
    icon.addPixmap(tmp.copy(0, 0, 16, 20), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(tmp.copy(48, 0, 16, 20), QIcon::Disabled, QIcon::On);
    b->setText(QString());
    b->setIcon(icon);
    b->setIconSize(QSize(16, 20));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void TReturnForm::xboxClicked(QToolButton* b, bool checked) {
    const PageItem* item = m_buttons.value(b);
    if (!item) return;
    if (checked) {
        if (item->group > 0)
            for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
                if (it.key() != b && it.value()->group == item->group) it.key()->setChecked(false);
    } else if (item->fixedGroup) {
        b->setChecked(true);  // in a fixed group only another box of the group releases it
        return;
    }
    // A tick is a change of the return: closing asks before it is lost.
    Modified = true;
}

QList<TEditReal*> TReturnForm::amountEdits() const { return m_amounts.values(); }

QToolButton* TReturnForm::speedButton(const QString& name) const {
    return qobject_cast<QToolButton*>(m_controls.value(name.toLower()));
}
QLineEdit* TReturnForm::headerEdit(const QString& name) const {
    return qobject_cast<QLineEdit*>(m_controls.value(name.toLower()));
}
TMaskEditDate* TReturnForm::dateEdit(const QString& name) const {
    return qobject_cast<TMaskEditDate*>(m_controls.value(name.toLower()));
}

void TReturnForm::RecordToControls() {
    const ReturnRecord& rec = *m_record;
    for (const PageItem& item : m_pages.items) {
        QWidget* w = m_controls.value(item.name.toLower());
        if (!w) continue;
        switch (item.kind) {
        case BoxKind::Text: {
            const QString v = item.field == QLatin1String("Afm")        ? rec.Afm()
                              : item.field == QLatin1String("LastName") ? rec.LastName()
                                                                        : rec.text(item.field);
            static_cast<QLineEdit*>(w)->setText(v);
            break;
        }
        case BoxKind::Date:
            static_cast<TMaskEditDate*>(w)->setShownDate(rec.text(item.field));  // as it stands
            break;
        case BoxKind::Int:
            static_cast<TEditInt*>(w)->setValue(rec.int32(item.field));
            break;
        case BoxKind::XBox: {
            auto* b = static_cast<QToolButton*>(w);
            const bool down = rec.flag(item.field, item.flag);
            // A zero flag does not release a pressed box of a fixed group.
            if (down || !(item.fixedGroup && b->isChecked())) b->setChecked(down);
            break;
        }
        case BoxKind::Label:
            static_cast<QLabel*>(w)->setText(rec.text(item.field));
            break;
        case BoxKind::Amount:
            static_cast<TEditReal*>(w)->setValue(rec.Amounts(item.amount));
            break;
        default:
            break;
        }
    }
    if (cbCalcOff) cbCalcOff->setChecked(rec.Amounts(kAmountCount) == 1.0);
    afterRecordToControls();
}

void TReturnForm::ControlsToRecord() {
    ReturnRecord& rec = *m_record;
    if (m_traits.clearRecordFirst) {
        const int xrisi = rec.XrisiCode(), period = rec.Period(), aa = rec.AA();
        const QString katax = rec.KataxDate();
        rec.clear();
        rec.setXrisiCode(xrisi);
        rec.setPeriod(period);
        rec.setAA(aa);
        rec.setKataxDate(katax);
    }
    // The date of entry, dd/mm/yyyy: once (a stored date stays), or today at every read-back.
    if (m_traits.stampEntryDate || rec.KataxDate().isEmpty()) rec.setKataxDate(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    for (const PageItem& item : m_pages.items) {
        QWidget* w = m_controls.value(item.name.toLower());
        if (!w) continue;
        switch (item.kind) {
        case BoxKind::Text: {
            const QString v = static_cast<QLineEdit*>(w)->text();
            if (item.field == QLatin1String("Afm"))
                rec.setAfm(v);
            else if (item.field == QLatin1String("LastName"))
                rec.setLastName(v);
            else
                rec.setText(item.field, v);
            break;
        }
        case BoxKind::Date:
            rec.setText(item.field, static_cast<TMaskEditDate*>(w)->shownDateToKeep());
            break;
        case BoxKind::Int:
            rec.setInt32(item.field, static_cast<TEditInt*>(w)->Value());
            break;
        case BoxKind::XBox:
            rec.setFlag(item.field, item.flag, static_cast<QToolButton*>(w)->isChecked());
            break;
        case BoxKind::Label:
            rec.setText(item.field, static_cast<QLabel*>(w)->text());
            break;
        case BoxKind::Amount:
            rec.setAmounts(item.amount, static_cast<TEditReal*>(w)->Value());
            break;
        default:
            break;
        }
    }
    rec.setDescr(descrFromControls());
    if (cbCalcOff) rec.setAmounts(kAmountCount, cbCalcOff->isChecked() ? 1.0 : 0.0);
}

QString TReturnForm::descrFromControls() const { return descrInitial(); }

void TReturnForm::ClearSpeedButtons() {
    for (QToolButton* b : std::as_const(m_buttonOrder))
        if (!(m_buttons.value(b)->fixedGroup && b->isChecked())) b->setChecked(false);
}

void TReturnForm::ClearEdits() {
    for (const PageItem& item : m_pages.items) {
        if (item.kind != BoxKind::Amount && item.kind != BoxKind::Text && item.kind != BoxKind::Int) continue;
        if (auto* e = qobject_cast<QLineEdit*>(m_controls.value(item.name.toLower()))) e->clear();
    }
    edUserName->clear();
    edPassword->clear();
}

QCheckBox* TReturnForm::addCalc402_412Box() {
    auto* box = new QCheckBox(
        QStringLiteral("Χωρίς υπολογισμό διαφορών Φ.Π.Α. από βιβλία (κωδ. 402 και κωδ. 412)"), page(1));
    box->setObjectName(QStringLiteral("cbCalc402_412"));
    // Connected before the layout's own handler, which recalculates.
    connect(box, &QCheckBox::clicked, this, &TReturnForm::markChanged);
    return box;
}

void TReturnForm::placeCalc402_412Box(QCheckBox* box, const std::function<QPoint()>& topLeft) {
    ReturnPage* p1 = page(1);
    p1->addLayout([p1, box, topLeft] {
        const QPoint at = topLeft();
        const QSize hint = box->sizeHint();
        const int height = std::max(hint.height(), 22);
        box->setGeometry(at.x(), at.y(), std::max(hint.width(), p1->width() - at.x() - 12), height);
        if (box->geometry().bottom() + 4 >= p1->height()) p1->setFixedHeight(box->geometry().bottom() + 5);
    });
}

void TReturnForm::showFirstPageUnchanged() {
    pcPages->setCurrentIndex(0);
    Modified = false;
    SaveAllowed = true;
}

bool TReturnForm::computeFromBooksWith(const std::function<QString(Database& db)>& compute) {
    TdmTables* dm = Session::current().dmTables;
    if (!dm) return false;
    // The computation judges many variants of its figures at the same dates.
    m_keptRates.clear();
    const QScopedValueRollback<bool> keepRates(m_keepRates, true);
    try {
        const QString notice = compute(dm->db());
        if (!notice.isEmpty()) Dialogs::message(notice, Icon::Warning, this);
        nameUnreadRates();
        return true;
    } catch (const ReturnComputeError& e) {
        Dialogs::message(e.message(), Icon::Warning, this);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    return false;
}

const std::vector<TReturnForm::BoundBytes>& TReturnForm::boundBytes() {
    if (m_boundReady) return m_boundBytes;
    m_boundReady = true;
    const Layout& layout = m_record->layout();
    for (const PageItem& item : m_pages.items) {
        if (!m_controls.contains(item.name.toLower())) continue;
        const auto bytesOf = [&](FieldKind kind, int flag = 0) {
            const Field* f = layout.field(item.field);
            if (!f || f->kind != kind) return;
            if (kind == FieldKind::Flags) {
                if (flag >= 1 && flag <= f->width) m_boundBytes.push_back({0, f->offset + flag - 1, 1});
            } else {
                m_boundBytes.push_back({0, f->offset, f->size()});
            }
        };
        switch (item.kind) {
        case BoxKind::Text:
            if (item.field == QLatin1String("Afm"))
                m_boundAfm = true;
            else if (item.field == QLatin1String("LastName"))
                m_boundLastName = true;
            else
                bytesOf(FieldKind::Text);
            break;
        case BoxKind::Date:
        case BoxKind::Label:
            bytesOf(FieldKind::Text);
            break;
        case BoxKind::Int:
            bytesOf(FieldKind::Int32);
            break;
        case BoxKind::XBox:
            bytesOf(FieldKind::Flags, item.flag);
            break;
        case BoxKind::Amount:
            if (item.amount >= 1 && item.amount <= kAmountCount) m_boundBytes.push_back({item.amount, 0, 0});
            break;
        default:
            break;
        }
    }
    return m_boundBytes;
}

void TReturnForm::readBackRecord(ReturnRecord& rec) {
    const ReturnRecord shown = rec;
    if (m_traits.clearRecordFirst) {
        rec.clear();
        rec.setXrisiCode(shown.XrisiCode());
        rec.setPeriod(shown.Period());
        rec.setAA(shown.AA());
        rec.setKataxDate(shown.KataxDate());
    }
    if (m_traits.stampEntryDate || rec.KataxDate().isEmpty())
        rec.setKataxDate(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    // Each control gives back what it was given: a text, a date, a number, a flag as they were, an
    // amount as its edit shows it (two decimals, nothing for 0: TEditReal::setValue).
    for (const BoundBytes& b : boundBytes()) {
        if (b.amount) {
            const double v = shown.Amounts(b.amount);
            rec.setAmounts(b.amount, v != 0 && std::isfinite(v) ? greek::roundShown(v, 2) : 0);
        } else {
            std::copy_n(shown.details() + b.at, b.size, rec.details() + b.at);
        }
    }
    if (m_boundAfm) rec.setAfm(shown.Afm());
    if (m_boundLastName) rec.setLastName(shown.LastName());
    rec.setDescr(shown.Descr());
    if (cbCalcOff) rec.setAmounts(kAmountCount, shown.Amounts(kAmountCount) == 1.0 ? 1.0 : 0.0);
}

void TReturnForm::vatRatesAt(const QString& date, std::array<double, 6>& rates, std::array<bool, 6>& unread) {
    TdmTables* dm = Session::current().dmTables;
    if (!dm) return;
    auto it = m_keptRates.constFind(date);
    if (!m_keepRates || it == m_keptRates.cend()) {
        KeptRates kept;
        UnreadVatRates refused;
        dm->GetVatRates(date, kept.rates, refused);
        for (size_t i = 0; i < refused.size(); ++i) {
            if (!refused[i]) continue;
            kept.unread[i] = true;
            const UnreadVatRate& r = *refused[i];
            const QString key = QStringLiteral("%1|%2|%3").arg(r.setDate).arg(r.fpaType).arg(r.fpaKat);
            if (m_unreadRatesNamed.contains(key)) continue;
            m_unreadRatesNamed.insert(key);
            m_unreadRatesToName << unreadVatRate(r);
        }
        if (!m_keepRates) {
            rates = kept.rates;
            unread = kept.unread;
            return;
        }
        it = m_keptRates.insert(date, kept);
    }
    rates = it->rates;
    unread = it->unread;
}

double TReturnForm::prorataOfYear(bool& unread) {
    m_readsProrata = true;
    const EdraRec& c = Session::current().CurrentCompany;
    unread = c.XrisiProrataStored.has_value();
    return unread ? 0 : c.XrisiProrata;
}

void TReturnForm::nameUnreadRates() {
    QStringList notices;
    if (!m_unreadRatesToName.isEmpty()) notices << unreadRatesNotice(m_unreadRatesToName);
    m_unreadRatesToName.clear();
    // The pro-rata is named where the calculation would have read it: 377 not 0.
    const std::optional<QVariant>& prorata = Session::current().CurrentCompany.XrisiProrataStored;
    if (m_readsProrata && prorata && !m_unreadProrataNamed && m_record->Amounts(377) != 0) {
        m_unreadProrataNamed = true;
        notices << unreadProrataNotice(storedAmount(*prorata));
    }
    if (!notices.isEmpty()) Dialogs::message(notices.join(u'\n'), Icon::Warning, this);
}

void TReturnForm::calculateAsShown(ReturnRecord& rec) {
    readBackRecord(rec);
    {
        const ReturnRecord kept = *m_record;
        *m_record = rec;
        AutoCalcVat();
        rec = *m_record;
        *m_record = kept;
    }
    readBackRecord(rec);
}

void TReturnForm::RecalculateReturn() {
    // The boxes rewritten from the record are the form's own work, no change of the user's.
    const QScopedValueRollback<bool> recalculating(m_recalculating, true);
    ControlsToRecord();
    AutoCalcVat();
    ClearEdits();
    RecordToControls();
    nameUnreadRates();
}

void TReturnForm::EditsChange() {
    if (!m_recalculating) Modified = true;
}

void TReturnForm::markChangedOnExit(QxEdit* e) {
    disconnect(e, &QxEdit::changed, this, nullptr);
    connect(e, &QxEdit::changed, this, [this] {
        if (!m_recalculating) m_changeOnExit = true;
    });
}

void TReturnForm::markChanged() { Modified = true; }
void TReturnForm::EditsExit() {
    RecalculateReturn();
    if (m_changeOnExit) Modified = true;
    m_changeOnExit = false;
}

void TReturnForm::showPreviousPage() {
    const int n = int(tabs.size());
    const int i = pcPages->currentIndex();
    pcPages->setCurrentIndex(i <= 0 || i >= n ? n - 1 : i - 1);
}

void TReturnForm::showNextPage() {
    const int n = int(tabs.size());
    const int i = pcPages->currentIndex();
    pcPages->setCurrentIndex(i + 1 >= n ? 0 : i + 1);
}

bool TReturnForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->modifiers() & Qt::ControlModifier) return QWidget::eventFilter(watched, e);
        if (moveFocusByKey(*this, *k)) return true;
        switch (k->key()) {
        case Qt::Key_PageUp:
            showPreviousPage();
            return true;
        case Qt::Key_PageDown:
            showNextPage();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool TReturnForm::miSaveClick() {
    // The amount being typed is left first: one it refuses (refused already as the window began
    // to close, when the close's question is answered «Ναι») keeps the return from being saved.
    if (!leaveTypingField()) return false;
    if (!SaveAllowed) {
        Dialogs::message(storedReturnMessage(), Icon::Warning, this);
        return false;
    }
    // The box being typed in is left first, also when the save answers the closing question: a
    // text it refuses (no number, an amount beyond the limit) stores nothing, never 0.
    if (!leaveTypingField() || !typedCodesAccepted(this)) return false;
    // The computed boxes are stored as the entered ones give them, never as last shown, and each
    // as its box shows it: to the cent (a routed net of a fraction of a cent gives 312 = 1.000,005,
    // shown and stored 1.000,01).
    RecalculateReturn();
    ControlsToRecord();
    Database* db = database();
    if (!db) return false;
    try {
        ReturnRecord& rec = *m_record;
        if (rec.AA() != 0) {
            // Asked before the write, which checks again inside its transaction.
            if (lastReturn(*db, rec.layout()) != std::optional<ReturnKey>(ReturnKey{rec.XrisiCode(), rec.Period(), rec.AA()})) {
                Dialogs::message(notLastReturnMessage(), Icon::Warning, this);
                return false;
            }
            if (Dialogs::ask(overwriteQuestion(), Buttons::YesNo, this) != Answer::Yes) return false;
        }
        switch (saveReturn(*db, rec)) {
        case SaveOutcome::NotLast:
            Dialogs::message(notLastReturnMessage(), Icon::Warning, this);
            return false;
        case SaveOutcome::Inserted:
            Dialogs::message(savedMessage(), Icon::Information, this);
            break;
        case SaveOutcome::Overwritten:
            Dialogs::message(overwrittenMessage(), Icon::Information, this);
            break;
        }
        Modified = false;
        m_changeOnExit = false;
        return true;
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return false;
    }
}

void TReturnForm::closeEvent(QCloseEvent* e) {
    if (Modified && SaveAllowed && Dialogs::ask(closeQuestion(), Buttons::YesNo, this) == Answer::Yes &&
        !miSaveClick()) {
        // A refused or failed save keeps the form open with its edits.
        e->ignore();
        return;
    }
    e->accept();
}

void TReturnForm::miPrintClick() {
    TfiPrnParams options(this);
    options.showPages(printablePages());
    for (int i = 0; i < printablePages(); ++i) options.cbPage[i]->setEnabled(true);
    if (Dialogs::execModal(options) != 1) return;
    QList<int> pages;
    for (int i = 0; i < printablePages(); ++i)
        if (options.cbPage[i]->isChecked()) pages << i + 1;
    if (options.ExportToPdf) {
        // The chosen pages go into a PDF in the data root, which is then opened.
        if (pages.isEmpty()) return;
        ControlsToRecord();
        const QString path = paths::dataRoot() + QLatin1Char('/') + m_traits.pdfName;
        if (printPages(pages, options, path)) shell::openWritten(path, this);
        return;
    }
    if (!choosePrinter() || pages.isEmpty()) return;
    ControlsToRecord();
    printPages(pages, options, {});
}

bool TReturnForm::printPages(const QList<int>&, const TfiPrnParams&, const QString&) { return false; }

bool writtenOrSaid(bool written, const QString& path, QWidget* parent) {
    if (!written) Dialogs::error(output::cannotWriteMessage(path), parent);
    return written;
}

bool TReturnForm::choosePrinter() {
    if (TfiMain* main = TfiMain::instance()) return main->PrintDialog.Execute(this);
    return TPrintDialog().Execute(this);
}

}  // namespace vlt::vat
