/*
 * Edits the current company's record in a two-tab window. Page 1 holds the record's fields:
 * LoadCompanyForm fills them from Session::current().CurrentCompany and StoreCompanyForm writes
 * them back. Page 2 shows grids of fiscal years, periods, branches and activities read through
 * dmTables(). Year and period buttons are wired straight to CompanyYears, branch buttons go
 * through m_branches, and activity buttons open TfiNewMSKK; after each change the grids it touches
 * are refilled, and m_filling marks those refills so that their own row changes are not taken as
 * the clerk's. The entry controls of page 1 set Modified and pass their keys through eventFilter,
 * which maps Enter and the arrows to focus moves and Esc, F2 and PageUp/PageDown to close, save
 * and tab change, while closeEvent offers Save when Modified is set.
 */
#include "core/companies/TfiNewComp.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/CodeTables.h"
#include "core/Common.h"
#include "core/CommonWindows.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/TfiListOfKAD.h"
#include "core/companies/Branches.h"
#include "core/companies/CompanyForm.h"
#include "core/companies/CompanyPickers.h"
#include "core/companies/CompanyYears.h"
#include "core/companies/FiscalYears.h"
#include "core/companies/TfiCompanyParams.h"
#include "core/companies/TfiNewMSKK.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"

namespace vlt {

namespace {

// Width of the residence municipality inside KatDhmos; the registry number follows it.
constexpr int kKatDhmosWidth = 40;

// Builds a named edit through makeEdit and sizes it to its length: the width counts the maximum
// length, clamped to 6..48, in average characters, plus 12 pixels for the frame.
QLineEdit* textEdit(QWidget* parent, const char* name, int maxLength) {
    QLineEdit* e = makeEdit(parent, QLatin1String(name), maxLength);
    // Room for the characters the edit takes, within reason.
    const int chars = qBound(6, maxLength, 48);
    // Example: edCompanyName (100) is sized for 48 characters, edTK (6) for 6, and edATType (5) is
    // raised to 6; only the minimum is set, so a layout may still widen the edit.
    e->setMinimumWidth(e->fontMetrics().averageCharWidth() * chars + 12);
    return e;
}

// A date edit named for lookups by object name, with a fixed width so that the date cells of the
// pair grids line up.
TMaskEditDate* dateEdit(QWidget* parent, const char* name) {
    auto* e = new TMaskEditDate(parent);
    e->setObjectName(QLatin1String(name));
    // Incorporation, start and birth dates are often before 2000: the four year digits are free.
    e->setFullYear(true);
    // The sample is eleven characters, one more than a "dd/mm/yyyy" date, and the extra 16 pixels
    // leave room for the frame.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 16);
    return e;
}

// A plain named check box; watchChanges later finds it through findChildren and hooks its toggled
// signal.
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption) {
    auto* c = new QCheckBox(caption, parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

// A speed button of an exclusive group (book category, box 044): tag 0, never a picker.
QToolButton* choiceButton(QWidget* parent, const char* name, const QString& caption, QButtonGroup* group) {
    // The button is checkable and joins the exclusive group, which keeps at most one of the
    // group's buttons down.
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setCheckable(true);
    b->setProperty("tag", 0);
    b->setMinimumHeight(24);
    b->setFocusPolicy(Qt::NoFocus);  // speed buttons take no focus
    // setChoice and choiceOf index the group's buttons() list, and this file reads that index as
    // the order of creation: sbBook1, sbBook2, sbBook3 stand for book categories "1", "2", "3",
    // and sb044_1, sb044_2 for box 044's "1" and "2".
    group->addButton(b);
    return b;
}

// A picker's speed button: a non-zero tag, so that its caption is drawn as its glyph.
QToolButton* pickerButton(QWidget* parent, const char* name, int tag) {
    // The picker buttons here carry the tags 1 (sbKAD1), 2 (sbKAD2) and 3 (sbDOY); the fixed 26×22
    // size gives each glyph the same box.
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QStringLiteral("..."));
    b->setProperty("tag", tag);
    b->setFixedSize(26, 22);
    // Because the picker takes no focus, a click on it leaves the focus in the edit being typed,
    // and moveFocus never stops on it since it is not in m_controls.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Checks the button of the index in an exclusive group; an index outside the buttons leaves
// none checked.
void setChoice(QButtonGroup* group, int index) {
    // LoadCompanyForm calls this with -1 when box 044 holds neither "1" nor "2".
    const QList<QAbstractButton*> buttons = group->buttons();
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
        return;
    }
    // An exclusive group will not let its checked button be unchecked, so exclusivity is switched
    // off while every button is cleared and switched back on afterwards.
    group->setExclusive(false);
    for (QAbstractButton* b : buttons) b->setChecked(false);
    group->setExclusive(true);
}

// Returns the index of the checked button in buttons() order, or -1 when none is down;
// StoreCompanyForm turns -1 into an empty code.
int choiceOf(const QButtonGroup* group) {
    const QList<QAbstractButton*> buttons = group->buttons();
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return -1;
}

// A date of the record ("dd/mm/yyyy") shown as it stands, whatever the field's reading says of it
// (a year of an older version's, before 1900): kept so while the clerk leaves it as it is.
void showDate(TMaskEditDate* edit, const QString& shown) { edit->setShownDate(shown); }

// The date a date edit gives the record: the record's own, untouched, as it was shown; else the
// "dd/mm/yyyy" the clerk typed (empty when emptied).
QString shownDate(const TMaskEditDate* edit) { return edit->shownDateToKeep(); }

// Chooses between two Latin-1 literals; StoreCompanyForm uses "1"/"" for some codes and "1"/"0"
// for others, while LoadCompanyForm tests only for "1" in both cases.
QString flag(bool on, const char* onText, const char* offText) {
    return QString::fromLatin1(on ? onText : offText);
}

// A group box with a grid of caption / control pairs, two pairs to a row.
class PairGrid {
public:
    // Captions go into columns 0 and 2, right aligned, and controls into columns 1 and 3, the only
    // stretching columns, so any extra width goes to the controls.
    PairGrid(QGroupBox* box) : m_box(box), m_grid(new QGridLayout(box)) {
        m_grid->setHorizontalSpacing(8);
        m_grid->setVerticalSpacing(4);
        m_grid->setColumnStretch(1, 1);
        m_grid->setColumnStretch(3, 1);
    }
    // A caption and its control at the next place; span 2 fills the whole row.
    void add(const QString& caption, QWidget* control, int span = 1) { add(caption, wrap(control), span); }
    // m_col says whether the next pair goes into the left (0) or right (1) half of the current
    // row.
    void add(const QString& caption, QLayout* controls, int span = 1) {
        // A full-width pair never shares a row: when a left-hand pair is pending, its right half
        // stays empty.
        if (span == 2 && m_col != 0) nextRow();
        auto* label = new QLabel(caption, m_box);
        m_grid->addWidget(label, m_row, m_col * 2, Qt::AlignRight | Qt::AlignVCenter);
        // Example in gbTaxpayer: the AFM pair fills row 0 left and the company name row 0 right,
        // the two KAD pairs fill row 1, and the activity description (span 2) takes row 2 with its
        // control across columns 1 to 3.
        m_grid->addLayout(controls, m_row, m_col * 2 + 1, 1, span == 2 ? 3 : 1);
        // After a full-width pair or a right-hand pair the next pair starts a new row at the left;
        // otherwise it goes into the right half.
        if (span == 2 || m_col == 1) nextRow();
        else m_col = 1;
    }
    // A control (or a row of them) across the whole width.
    void line(QWidget* w) {
        // Like a span-2 pair, a line first closes a half-filled row, then takes all four columns
        // of a row of its own.
        if (m_col != 0) nextRow();
        m_grid->addWidget(w, m_row, 0, 1, 4);
        nextRow();
    }
    void nextRow() {
        ++m_row;
        m_col = 0;
    }

private:
    // The zero margins make a single wrapped control line up with the rows that withButtons
    // builds.
    static QLayout* wrap(QWidget* w) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w);
        return h;
    }
    QGroupBox* m_box;
    QGridLayout* m_grid;
    int m_row = 0;
    int m_col = 0;
};

// A named group box; its layout comes later from PairGrid or from a row layout built by the
// caller.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    g->setObjectName(QLatin1String(name));
    return g;
}

// An edit with its picker button (and more controls after it).
QHBoxLayout* withButtons(std::initializer_list<QWidget*> widgets) {
    // The stretch at the end keeps the controls at their own widths, packed to the left of the
    // cell.
    auto* h = new QHBoxLayout;
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(4);
    for (QWidget* w : widgets) h->addWidget(w);
    h->addStretch();
    return h;
}

// The stretch at the end keeps the buttons at the top of their column.
QVBoxLayout* buttonColumn(std::initializer_list<QPushButton*> buttons) {
    auto* v = new QVBoxLayout;
    for (QPushButton* b : buttons) v->addWidget(b);
    v->addStretch();
    return v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Construction

QStringList TfiNewComp::exemptionEntries() {
    // Entry 0 is the prompt and entries 1 to 27 carry their own numbers, so an entry's index is
    // the number stored in Code007: LoadCompanyForm selects the entry by the stored number and
    // StoreCompanyForm stores the current index.
    return {
        QStringLiteral("--- Επιλέξτε κατηγορία αιτίας εξαίρεσης ΦΠΑ ---"),
        QStringLiteral(" 1. Χωρίς ΦΠΑ - άρθρο  3 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 2. Χωρίς ΦΠΑ - άρθρο  5 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 3. Χωρίς ΦΠΑ - άρθρο 13 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 4. Χωρίς ΦΠΑ - άρθρο 14 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 5. Χωρίς ΦΠΑ - άρθρο 16 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 6. Χωρίς ΦΠΑ - άρθρο 19 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 7. Χωρίς ΦΠΑ - άρθρο 22 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 8. Χωρίς ΦΠΑ - άρθρο 24 του Κωδικα ΦΠΑ"),
        QStringLiteral(" 9. Χωρίς ΦΠΑ - άρθρο 25 του Κωδικα ΦΠΑ"),
        QStringLiteral("10. Χωρίς ΦΠΑ - άρθρο 26 του Κωδικα ΦΠΑ"),
        QStringLiteral("11. Χωρίς ΦΠΑ - άρθρο 27 του Κωδικα ΦΠΑ"),
        QStringLiteral("12. Χωρίς ΦΠΑ - άρθρο 27 - Πλοία του Κωδικα ΦΠΑ"),
        QStringLiteral("13. Χωρίς ΦΠΑ - άρθρο 27.1.γ - Πλοία του Κωδικα ΦΠΑ"),
        QStringLiteral("14. Χωρίς ΦΠΑ - άρθρο 28 του Κωδικα ΦΠΑ"),
        QStringLiteral("15. Χωρίς ΦΠΑ - άρθρο 39 του Κωδικα ΦΠΑ"),
        QStringLiteral("16. Χωρίς ΦΠΑ - άρθρο 39α του Κωδικα ΦΠΑ"),
        QStringLiteral("17. Χωρίς ΦΠΑ - άρθρο 40 του Κωδικα ΦΠΑ"),
        QStringLiteral("18. Χωρίς ΦΠΑ - άρθρο 41 του Κωδικα ΦΠΑ"),
        QStringLiteral("19. Χωρίς ΦΠΑ - άρθρο 47 του Κωδικα ΦΠΑ"),
        QStringLiteral("20. ΦΠΑ εμπεριεχόμενος - άρθρο 43 του Κωδικα ΦΠΑ"),
        QStringLiteral("21. ΦΠΑ εμπεριεχόμενος - άρθρο 44 του Κωδικα ΦΠΑ"),
        QStringLiteral("22. ΦΠΑ εμπεριεχόμενος - άρθρο 45 του Κωδικα ΦΠΑ"),
        QStringLiteral("23. ΦΠΑ εμπεριεχόμενος - άρθρο 46 του Κωδικα ΦΠΑ"),
        QStringLiteral("24. Χωρίς ΦΠΑ - άρθρο  6 του Κωδικα ΦΠΑ"),
        QStringLiteral("25. Χωρίς ΦΠΑ - ΠΟΛ 1029/1995"),
        QStringLiteral("26. Χωρίς ΦΠΑ - ΠΟΛ 1167/2015"),
        QStringLiteral("27. Λοιπές Εξαιρέσεις ΦΠΑ"),
    };
}

// The order of construction matters: the pages must exist before watchChanges and watchCodes walk
// and hook their controls, and the grids before RefreshYears and RefreshActivities fill them.
TfiNewComp::TfiNewComp(QWidget* parent) : QWidget(parent), m_branches(this) {
    setObjectName(QStringLiteral("fiNewComp"));
    setWindowTitle(QStringLiteral("Καταχώριση στοιχείων Εταιρείας"));

    const QString afm = Session::current().CurrentCompany.AFM;
    // m_years is created before buildPage2, which connects the year and period buttons and the
    // grid clicks to it.
    m_years = new CompanyYears(afm, this);
    m_branches.setCompany(afm);

    pcCompany = new QTabWidget(this);
    pcCompany->setObjectName(QStringLiteral("pcCompany"));
    pcCompany->addTab(buildPage1(), QStringLiteral("Βασικά στοιχεία Εταιρείας - Επιχείρησης"));
    pcCompany->addTab(buildPage2(), QStringLiteral("Περίοδοι Χρήσης - Υποκαταστήματα - Δραστηριότητες"));
    pcCompany->setCurrentIndex(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(pcCompany);

    // The pop-up menu; the main toolbar's Save and Close run its two items. F2 belongs to the
    // main window's Save, which forwards it here: the item itself carries no shortcut.
    pmCompany = new QMenu(this);
    pmCompany->setObjectName(QStringLiteral("pmCompany"));
    miSave = new QAction(QStringLiteral("Αποθήκευση"), this);
    miSave->setObjectName(QStringLiteral("miSave"));
    miClose = new QAction(QStringLiteral("Κλείσιμο"), this);
    miClose->setObjectName(QStringLiteral("miClose"));
    pmCompany->addAction(miSave);
    pmCompany->addAction(miClose);
    connect(miSave, &QAction::triggered, this, [this] { Save(); });
    connect(miClose, &QAction::triggered, this, &TfiNewComp::CloseForm);
    setClosesWindow(miClose);

    // Only page 1's controls are watched; page 2 works through its own buttons and never sets
    // Modified.
    watchChanges();
    watchCodes();
    // RefreshYears also refills the period and branch grids, so these two calls fill all four
    // grids of page 2.
    guarded(this, [this] {
        RefreshYears();
        RefreshActivities();
    });
    // The pickers' captions become their glyphs once the buttons have their size.
    PaintButtonGlyphs(this, {0});
    // Starts page 1 at its top, where edCompanyName receives the focus.
    ScrollBox1->verticalScrollBar()->setValue(0);
    edCompanyName->setFocus();
    // The window opens unmodified, so closing it without edits asks no question.
    Modified = false;
}

TfiNewComp::~TfiNewComp() = default;

// The periods of the fiscal year selected in m_years, the same list that showPeriods puts into
// sgPeriods.
const PeriodList& TfiNewComp::periodList() const { return m_years->periods(); }

// Page 1 is one scrolling column of group boxes; the scroll area is the tab's page, and both the
// constructor and moveFocus scroll it.
QWidget* TfiNewComp::buildPage1() {
    ScrollBox1 = new QScrollArea;
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setWidgetResizable(true);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pnPage1"));
    auto* column = new QVBoxLayout(page);

    // "Στοιχεία Φορολογούμενου"
    auto* gbTaxpayer = groupBox(page, "gbTaxpayer", QStringLiteral("Στοιχεία Φορολογούμενου"));
    edAFM = new TEditAFM(gbTaxpayer);
    edAFM->setObjectName(QStringLiteral("edAFM"));
    edAFM->setMaxLength(15);
    edAFM->setReadOnly(true);
    edAFM->setEnabled(false);  // fixed when the company was created
    // Fixed to 15 average characters, its maximum length, plus 12 pixels for the frame, the same
    // arithmetic as textEdit.
    edAFM->setFixedWidth(edAFM->fontMetrics().averageCharWidth() * 15 + 12);
    edCompanyName = textEdit(gbTaxpayer, "edCompanyName", 100);
    edKAD1 = textEdit(gbTaxpayer, "edKAD1", 12);
    sbKAD1 = pickerButton(gbTaxpayer, "sbKAD1", 1);
    edKAD2 = textEdit(gbTaxpayer, "edKAD2", 12);
    sbKAD2 = pickerButton(gbTaxpayer, "sbKAD2", 2);
    setPickerOf(sbKAD1, edKAD1);
    setPickerOf(sbKAD2, edKAD2);
    edActDescr = textEdit(gbTaxpayer, "edActDescr", 100);
    edLastNameA = textEdit(gbTaxpayer, "edLastNameA", 60);
    edLastNameB = textEdit(gbTaxpayer, "edLastNameB", 60);
    edName = textEdit(gbTaxpayer, "edName", 40);
    edFatherName = textEdit(gbTaxpayer, "edFatherName", 40);
    edGEMINbr = textEdit(gbTaxpayer, "edGEMINbr", 20);
    edAEK = textEdit(gbTaxpayer, "edAEK", 40);
    sbKAD1->setToolTip(QStringLiteral("Κατάλογος Κ.Α.Δ."));
    sbKAD2->setToolTip(QStringLiteral("Κατάλογος Κ.Α.Δ."));
    {
        PairGrid g(gbTaxpayer);
        g.add(QStringLiteral("Α.Φ.Μ. :"), withButtons({edAFM}));
        g.add(QStringLiteral("Επωνυμία μη φυσικού προσώπου :"), edCompanyName);
        g.add(QStringLiteral("ΚΑΔ Κύριας Δραστηριότητας :"), withButtons({edKAD1, sbKAD1}));
        g.add(QStringLiteral("ΚΑΔ Με τα μεγαλύτερα έσοδα :"), withButtons({edKAD2, sbKAD2}));
        g.add(QStringLiteral("Δραστηριότητα με τα μεγαλύτερα έσοδα :"), edActDescr, 2);
        g.add(QStringLiteral("Επώνυμο Α' :"), edLastNameA);
        g.add(QStringLiteral("Επώνυμο Β' :"), edLastNameB);
        g.add(QStringLiteral("Όνομα :"), edName);
        g.add(QStringLiteral("Πατρώνυμο :"), edFatherName);
        g.add(QStringLiteral("Αριθμός Μητρώου ΓΕ.ΜΗ. : "), edGEMINbr);
        g.add(QStringLiteral("Επάγγελμα (εκτύπωσης παρ/κού) :"), edAEK);
    }
    column->addWidget(gbTaxpayer);

    // "Στοιχεία Πρόσβασης στο myData": the subscription key is a credential.
    auto* gbMyData = groupBox(page, "gbMyData", QStringLiteral("Στοιχεία Πρόσβασης στο myData"));
    edW_LastName = textEdit(gbMyData, "edW_LastName", 60);
    // Password echo hides the characters on screen only; the text is read and stored like that of
    // any other edit.
    edW_LastName->setEchoMode(QLineEdit::Password);
    edW_Name = textEdit(gbMyData, "edW_Name", 40);
    {
        PairGrid g(gbMyData);
        g.add(QStringLiteral("Subscription key :"), edW_LastName);
        g.add(QStringLiteral("Όνομα Χρήστη :"), edW_Name);
    }
    column->addWidget(gbMyData);

    // "Στοιχεία Τήρησης Βιβλίων"
    auto* gbBooks = groupBox(page, "gbBooks", QStringLiteral("Στοιχεία Τήρησης Βιβλίων"));
    // The group is owned by the window rather than by a widget; its buttons are tool buttons,
    // which watchChanges hooks through the group because its findChildren searches do not list
    // them.
    m_bookGroup = new QButtonGroup(this);
    m_bookGroup->setExclusive(true);
    sbBook1 = choiceButton(gbBooks, "sbBook1", QStringLiteral("Απλογραφικά"), m_bookGroup);
    sbBook2 = choiceButton(gbBooks, "sbBook2", QStringLiteral("Διπλόγραφικά"), m_bookGroup);
    sbBook3 = choiceButton(gbBooks, "sbBook3", QStringLiteral("Μή υπόχρεοι "), m_bookGroup);
    edSubmitDoy = textEdit(gbBooks, "edSubmitDoy", 40);
    sbDOY = pickerButton(gbBooks, "sbDOY", 3);
    ed005 = textEdit(gbBooks, "ed005", 10);
    // The picker fills the code and the name; it is the code's, whose exit looks the code up, so
    // that a code of nobody being typed there does not keep the clerk from the list.
    setPickerOf(sbDOY, ed005, true);
    sbDOY->setToolTip(QStringLiteral("Κατάλογος Δ.Ο.Υ."));
    // textEdit gave ed005 a minimum width; a fixed width of 10 characters also caps its growth, so
    // the code stays narrow beside the office name in the same row.
    ed005->setMinimumWidth(0);
    ed005->setFixedWidth(ed005->fontMetrics().averageCharWidth() * 10 + 12);
    // Item 0 ("Κανονικό") stands for KatFpaCode 1 and item 1 for 2; LoadCompanyForm and
    // StoreCompanyForm shift the index by one.
    rgKatFpa = new TRadioGroupBox(QStringLiteral("Καθεστώς Φ.Π.Α"), {QStringLiteral("Κανονικό"), QStringLiteral("Μειωμένο")},
                                  gbBooks, Qt::Horizontal);
    rgKatFpa->setObjectName(QStringLiteral("rgKatFpa"));
    cbHasMskk = checkBox(gbBooks, "cbHasMskk", QStringLiteral("Να Τηρούνται Οι Εκροές Ως Προς Κ.Α.Δ."));
    cbNoFPA = checkBox(gbBooks, "cbNoFPA",
                       QStringLiteral("Η εταιρεία ανήκει στην κατηγορία των μη υπόχρεων σε απόδοση Φ.Π.Α. "));
    cbFreeAgent =
        checkBox(gbBooks, "cbFreeAgent", QStringLiteral("Η εταιρεία ανήκει στην κατηγορία των ελεύθερων επαγγελματιών"));
    cbEdraYpokTogether = checkBox(gbBooks, "cbEdraYpokTogether",
                                  QStringLiteral("Η εταιρεία δεν τηρεί ξεχωριστή \"ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ\" για "
                                                 "κάθε Υποκατάστημά της."));
    cbFarmakeia = checkBox(gbBooks, "cbFarmakeia",
                           QStringLiteral("Η εταιρεία εξακολουθεί να χρησιμοποιεί τους παλιούς συντελεστές Φ.Π.Α. ακόμα "
                                          "και μετά την 15/03/2010 (π.χ. Φαρμακεία)"));
    cb007 = makeList(QStringLiteral("cb007"), exemptionEntries(), gbBooks);
    // Entry 0, the prompt, stands for the exemption code "0".
    cb007->setCurrentIndex(0);
    // 28 rows show the prompt and all 27 exemptions without scrolling.
    cb007->setMaxVisibleItems(28);
    {
        PairGrid g(gbBooks);
        g.add(QStringLiteral("Κατηγορία Βιβλίων :"), withButtons({sbBook1, sbBook2, sbBook3}), 2);
        g.add(QStringLiteral("Δ.Ο.Υ. Φορολογούμενου :"), withButtons({edSubmitDoy, sbDOY, ed005}), 2);
        // The radio group sits in a row with a stretch, so that it keeps its own width instead of
        // spanning the box.
        auto* regime = new QWidget(gbBooks);
        auto* regimeRow = new QHBoxLayout(regime);
        regimeRow->setContentsMargins(0, 0, 0, 0);
        regimeRow->addWidget(rgKatFpa);
        regimeRow->addStretch();
        g.line(regime);
        for (QWidget* w : std::initializer_list<QWidget*>{cbHasMskk, cbNoFPA, cbFreeAgent, cbEdraYpokTogether,
                                                          cbFarmakeia, cb007})
            g.line(w);
    }
    column->addWidget(gbBooks);

    // "Κατηγορίες δραστηριοτήτων επιχείρησης"
    auto* gbKinds = groupBox(page, "gbKinds", QStringLiteral("Κατηγορίες δραστηριοτήτων επιχείρησης"));
    cb726 = checkBox(gbKinds, "cb726", QStringLiteral("Εμπορική δραστηριότητα"));
    cb727 = checkBox(gbKinds, "cb727", QStringLiteral("Παραγωγική δραστηριότητα"));
    cb075 = checkBox(gbKinds, "cb075", QStringLiteral("Αγροτική - Βιολογική δραστηριότητα"));
    cb020 = checkBox(gbKinds, "cb020", QStringLiteral("Παροχή Υπηρεσιών"));
    {
        // The four activity kinds share one row, packed to the left.
        auto* h = new QHBoxLayout(gbKinds);
        for (QCheckBox* c : {cb726, cb727, cb075, cb020}) h->addWidget(c);
        h->addStretch();
    }
    column->addWidget(gbKinds);

    // "Κωδικοί Πρόσβασης Πελάτη (TaxisNet)": the password is a credential.
    auto* gbTaxis = groupBox(page, "gbTaxis", QStringLiteral("Κωδικοί Πρόσβασης Πελάτη (TaxisNet)"));
    edTaxisUserName = textEdit(gbTaxis, "edTaxisUserName", 20);
    edTaxisPassword = textEdit(gbTaxis, "edTaxisPassword", 20);
    edTaxisPassword->setEchoMode(QLineEdit::Password);
    {
        PairGrid g(gbTaxis);
        g.add(QStringLiteral("Όνομα Χρήστη :"), edTaxisUserName);
        g.add(QStringLiteral("Κωδικός Πρόσβασης :"), edTaxisPassword);
    }
    column->addWidget(gbTaxis);

    // "Στοιχεία Έδρας"
    auto* gbSeat = groupBox(page, "gbSeat", QStringLiteral("Στοιχεία Έδρας"));
    edDhmos = textEdit(gbSeat, "edDhmos", 60);
    edOdos = textEdit(gbSeat, "edOdos", 60);
    edArithmos = textEdit(gbSeat, "edArithmos", 15);
    edTK = textEdit(gbSeat, "edTK", 6);
    edPhone = textEdit(gbSeat, "edPhone", 15);
    edFAX = textEdit(gbSeat, "edFAX", 15);
    edKinito = textEdit(gbSeat, "edKinito", 15);
    edemail = textEdit(gbSeat, "edemail", 50);
    // The seat dates and the birth date are loaded with showDate and stored with shownDate, so a
    // record date left alone is written back as it was shown.
    edSistasi = dateEdit(gbSeat, "edSistasi");
    edEnarxi = dateEdit(gbSeat, "edEnarxi");
    edDiarkeia = dateEdit(gbSeat, "edDiarkeia");
    edKatast = textEdit(gbSeat, "edKatast", 50);
    {
        PairGrid g(gbSeat);
        g.add(QStringLiteral("Δήμος"), edDhmos);
        g.add(QStringLiteral("Οδός"), edOdos);
        g.add(QStringLiteral("Αριθμός"), withButtons({edArithmos}));
        g.add(QStringLiteral("Τ.Κ."), withButtons({edTK}));
        g.add(QStringLiteral("Τηλ."), withButtons({edPhone}));
        g.add(QStringLiteral("FAX"), withButtons({edFAX}));
        g.add(QStringLiteral("Κινητό τηλ."), withButtons({edKinito}));
        g.add(QStringLiteral("e-mail"), edemail);
        g.add(QStringLiteral("Σύσταση"), withButtons({edSistasi}));
        g.add(QStringLiteral("Έναρξη Δραστ."), withButtons({edEnarxi}));
        g.add(QStringLiteral("Διάρκεια μέχρι"), withButtons({edDiarkeia}));
        g.add(QStringLiteral("Αρ. και Χρον. Δημοσ. Καταστ."), edKatast);
    }
    column->addWidget(gbSeat);

    // "Ειδικά Συμπληρωματικά Στοιχεία (Φυσικού Προσώπου)"
    auto* gbPerson =
        groupBox(page, "gbPerson", QStringLiteral("Ειδικά Συμπληρωματικά Στοιχεία (Φυσικού Προσώπου)"));
    edATType = textEdit(gbPerson, "edATType", 5);
    edATNbr = textEdit(gbPerson, "edATNbr", 10);
    edBornDate = dateEdit(gbPerson, "edBornDate");
    edBornPlace = textEdit(gbPerson, "edBornPlace", 50);
    edKatPlace = textEdit(gbPerson, "edKatPlace", 50);
    edM_BigName = textEdit(gbPerson, "edM_BigName", 40);
    edM_Name = textEdit(gbPerson, "edM_Name", 20);
    // The edit takes at most kKatDhmosWidth characters, the width StoreCompanyForm pads the
    // municipality to, so the registry number stored after it starts right after that width.
    edKatDhmos = textEdit(gbPerson, "edKatDhmos", kKatDhmosWidth);
    edKatOdos = textEdit(gbPerson, "edKatOdos", 60);
    edKatArithmos = textEdit(gbPerson, "edKatArithmos", 15);
    edKatTK = textEdit(gbPerson, "edKatTK", 6);
    // Entries 0..3 stand for FamilyType 1..4.
    cbFamilyType = makeList(QStringLiteral("cbFamilyType"),
                            {QStringLiteral("Άγαμος"), QStringLiteral("Έγγαμος"), QStringLiteral("Σε διάσταση"),
                             QStringLiteral("Σε χηρεία")},
                            gbPerson);
    edNationality = textEdit(gbPerson, "edNationality", 30);
    {
        PairGrid g(gbPerson);
        // Identity type and number share one cell of the grid, with a caption of their own between
        // them.
        auto* at = new QHBoxLayout;
        at->setContentsMargins(0, 0, 0, 0);
        at->setSpacing(8);
        at->addWidget(edATType);
        at->addSpacing(8);
        at->addWidget(new QLabel(QStringLiteral("Αριθμός"), gbPerson));
        at->addWidget(edATNbr);
        at->addStretch();
        g.add(QStringLiteral("Ταυτότητα : Είδος"), at);
        g.add(QStringLiteral("Ημ/νία Γέννησης"), withButtons({edBornDate}));
        g.add(QStringLiteral("Τόπος Γέννησης"), edBornPlace);
        g.add(QStringLiteral("Τόπος Κατοικίας"), edKatPlace);
        g.add(QStringLiteral("Επώνυμο μητέρας"), edM_BigName);
        g.add(QStringLiteral("Όνομα μητέρας"), edM_Name);
        // A bold caption on a row of its own heads the residence fields that follow.
        auto* residence = new QLabel(QStringLiteral("Δ/νση κατοικίας :"), gbPerson);
        QFont bold = residence->font();
        bold.setBold(true);
        residence->setFont(bold);
        g.line(residence);
        g.add(QStringLiteral("Δήμος"), edKatDhmos);
        g.add(QStringLiteral("Οδός"), edKatOdos);
        g.add(QStringLiteral("Αριθμός"), withButtons({edKatArithmos}));
        g.add(QStringLiteral("Τ.Κ."), withButtons({edKatTK}));
        g.add(QStringLiteral("Οικογ. Καταστ."), withButtons({cbFamilyType}));
        g.add(QStringLiteral("Υπηκοότητα"), edNationality);
    }
    column->addWidget(gbPerson);

    // Never shown: the fields no window shows, loaded and saved like the others. Each edit
    // keeps as many characters as its field, so that a save gives them back unchanged.
    pnHidden = new QWidget(page);
    pnHidden->setObjectName(QStringLiteral("pnHidden"));
    edPreSubmitDoy = textEdit(pnHidden, "edPreSubmitDoy", 40);
    ed017 = textEdit(pnHidden, "ed017", 10);
    edW_AFM = textEdit(pnHidden, "edW_AFM", 15);
    edW_FatherName = textEdit(pnHidden, "edW_FatherName", 40);
    edTitle = textEdit(pnHidden, "edTitle", 50);
    // gb044 is parented to the page but never added to the column layout; it is hidden below and
    // only holds box 044's choice for loading and saving.
    gb044 = groupBox(page, "gb044", QStringLiteral("Πληροφοριακά Στοιχεία Εκκαθαριστικής Φ.Π.Α."));
    m_044Group = new QButtonGroup(this);
    m_044Group->setExclusive(true);
    sb044_1 = choiceButton(gb044, "sb044_1", QStringLiteral("1"), m_044Group);
    sb044_2 = choiceButton(gb044, "sb044_2", QStringLiteral("2"), m_044Group);
    {
        auto* h = new QHBoxLayout(pnHidden);
        for (QWidget* w : std::initializer_list<QWidget*>{edPreSubmitDoy, ed017, edW_AFM, edW_FatherName, edTitle})
            h->addWidget(w);
        auto* b = new QHBoxLayout(gb044);
        b->addWidget(sb044_1);
        b->addWidget(sb044_2);
    }
    // Both are hidden once their layouts are set; their controls still take part in
    // LoadCompanyForm and StoreCompanyForm.
    pnHidden->hide();
    gb044->hide();

    // The stretch keeps the group boxes at the top when the page is taller than its contents.
    column->addStretch();
    ScrollBox1->setWidget(page);
    return ScrollBox1;
}

// Page 2 puts years and periods side by side above the branches and the activities, each grid with
// a column of buttons beside it.
QWidget* TfiNewComp::buildPage2() {
    tsPage2 = new QWidget;
    tsPage2->setObjectName(QStringLiteral("tsPage2"));

    auto* gbXrisi = groupBox(tsPage2, "gbXrisi", QStringLiteral("Πληροφορίες Χρήσης"));
    // Row 0 of each grid here is treated as its caption row: data item i is grid row i + 1
    // throughout this file.
    sgXrisi = makeGrid(gbXrisi, QStringLiteral("sgXrisi"),
                       {QStringLiteral("Περιγραφή"), QStringLiteral("Ημερ/νία Έναρξης"), QStringLiteral("Ημερ/νία Λήξης")});
    sgXrisi->setColWidth(0, 200);
    sgXrisi->setColWidth(1, 130);
    sgXrisi->setColWidth(2, 130);
    btNewXrisi = makeButton(gbXrisi, QStringLiteral("btNewXrisi"), QStringLiteral("Νέα Χρήση"));
    btChangeXrisi = makeButton(gbXrisi, QStringLiteral("btChangeXrisi"), QStringLiteral("Μεταβολή Χρήσης"));
    btDeleteXrisi = makeButton(gbXrisi, QStringLiteral("btDeleteXrisi"), QStringLiteral("Διαγραφή Χρήσης"));
    btQuarterly = makeButton(gbXrisi, QStringLiteral("btQuarterly"), QStringLiteral("Περίοδοι ανά Τρίμηνο"));
    // Hidden, though still connected to btQuarterlyClick below.
    btQuarterly->hide();
    {
        auto* h = new QHBoxLayout(gbXrisi);
        h->addWidget(sgXrisi, 1);
        h->addLayout(buttonColumn({btNewXrisi, btChangeXrisi, btDeleteXrisi, btQuarterly}));
    }

    auto* gbPeriods = groupBox(tsPage2, "gbPeriods", QStringLiteral("Περίοδοι Χρήσης"));
    sgPeriods = makeGrid(gbPeriods, QStringLiteral("sgPeriods"),
                         {QStringLiteral("Περίοδος"), QStringLiteral("Ημερ/νία Έναρξης"), QStringLiteral("Ημερ/νία Λήξης")});
    sgPeriods->setColWidth(0, 70);
    sgPeriods->setColWidth(1, 130);
    sgPeriods->setColWidth(2, 130);
    sgPeriods->setColAlignment(0, Qt::AlignCenter);
    btNewPeriod = makeButton(gbPeriods, QStringLiteral("btNewPeriod"), QStringLiteral("Νέα Περίοδος"));
    btChangePeriod = makeButton(gbPeriods, QStringLiteral("btChangePeriod"), QStringLiteral("Μεταβολή Περιόδου"));
    btDeletePeriod = makeButton(gbPeriods, QStringLiteral("btDeletePeriod"), QStringLiteral("Διαγραφή Περιόδου"));
    {
        auto* h = new QHBoxLayout(gbPeriods);
        h->addWidget(sgPeriods, 1);
        h->addLayout(buttonColumn({btNewPeriod, btChangePeriod, btDeletePeriod}));
    }

    auto* gbYpokat =
        groupBox(tsPage2, "gbYpokat", QStringLiteral("Υποκαταστήματα που χρησιμοιποιούνται στη Χρήση"));
    sgYpokat = makeGrid(gbYpokat, QStringLiteral("sgYpokat"),
                        {QStringLiteral("Αρ."), QStringLiteral("Περιγραφή"), QStringLiteral("Δήμος"), QStringLiteral("Οδός"),
                         QStringLiteral("Αριθμός"), QStringLiteral("Τ.Κ.")});
    // One width for each of sgYpokat's six captions; the loop below runs over exactly these six.
    const int branchWidths[] = {50, 260, 160, 200, 80, 70};
    for (int col = 0; col < 6; ++col) sgYpokat->setColWidth(col, branchWidths[col]);
    sgYpokat->setColAlignment(0, Qt::AlignCenter);
    btNewYpokat = makeButton(gbYpokat, QStringLiteral("btNewYpokat"), QStringLiteral("Νέο Υποκατάστημα"));
    btChangeYpokat = makeButton(gbYpokat, QStringLiteral("btChangeYpokat"), QStringLiteral("Μεταβολή Υποκαταστήματος"));
    btDeleteYpokat = makeButton(gbYpokat, QStringLiteral("btDeleteYpokat"), QStringLiteral("Διαγραφή Υποκαταστήματος"));
    {
        auto* h = new QHBoxLayout(gbYpokat);
        h->addWidget(sgYpokat, 1);
        h->addLayout(buttonColumn({btNewYpokat, btChangeYpokat, btDeleteYpokat}));
    }

    auto* gbMskk = groupBox(tsPage2, "gbMskk", QStringLiteral("Δραστηριότητες"));
    sgMskk = makeGrid(gbMskk, QStringLiteral("sgMskk"), {QStringLiteral("Περιγραφή"), QStringLiteral("Κ.Α.Δ.")});
    sgMskk->setColWidth(0, 560);
    sgMskk->setColWidth(1, 120);
    btNewMskk = makeButton(gbMskk, QStringLiteral("btNewMskk"), QStringLiteral("Νέα Δραστηριότητα"));
    btChangeMskk = makeButton(gbMskk, QStringLiteral("btChangeMskk"), QStringLiteral("Μεταβολή Δραστηριότητας"));
    btDeleteMskk = makeButton(gbMskk, QStringLiteral("btDeleteMskk"), QStringLiteral("Διαγραφή Δραστηριότητας"));
    {
        auto* h = new QHBoxLayout(gbMskk);
        h->addWidget(sgMskk, 1);
        h->addLayout(buttonColumn({btNewMskk, btChangeMskk, btDeleteMskk}));
    }

    auto* layout = new QVBoxLayout(tsPage2);
    auto* top = new QHBoxLayout;
    top->addWidget(gbXrisi, 1);
    top->addWidget(gbPeriods, 1);
    // The years-and-periods band, the branches and the activities each get an equal share of the
    // page height.
    layout->addLayout(top, 1);
    layout->addWidget(gbYpokat, 1);
    layout->addWidget(gbMskk, 1);

    // Fiscal years and periods: their buttons belong to CompanyYears.
    CompanyYears* y = m_years;
    connect(btNewXrisi, &QPushButton::clicked, y, &CompanyYears::btNewXrisiClick);
    connect(btChangeXrisi, &QPushButton::clicked, y, &CompanyYears::btChangeXrisiClick);
    connect(btDeleteXrisi, &QPushButton::clicked, y, &CompanyYears::btDeleteXrisiClick);
    connect(btNewPeriod, &QPushButton::clicked, y, &CompanyYears::btNewPeriodClick);
    connect(btChangePeriod, &QPushButton::clicked, y, &CompanyYears::btChangePeriodClick);
    connect(btDeletePeriod, &QPushButton::clicked, y, &CompanyYears::btDeletePeriodClick);
    connect(btQuarterly, &QPushButton::clicked, this, &TfiNewComp::btQuarterlyClick);
    // A double click on a year or a period opens the same change dialog as the change button.
    connect(sgXrisi, &StringGrid::doubleClicked, y, &CompanyYears::btChangeXrisiClick);
    connect(sgPeriods, &StringGrid::doubleClicked, y, &CompanyYears::btChangePeriodClick);
    // Any change CompanyYears reports refills the years and, through RefreshYears, the periods and
    // branches.
    connect(y, &CompanyYears::changed, this, [this] { guarded(this, [this] { RefreshYears(); }); });
    // Choosing a year row makes it the selected year and refills the periods and branches for it.
    connect(sgXrisi, &StringGrid::clicked, this, &TfiNewComp::xrisiRowChanged);
    // Period numbers equal grid rows, so the row goes to selectPeriod unchanged; while a refill
    // has m_filling set, nothing is passed on.
    connect(sgPeriods, &StringGrid::clicked, this, [this] {
        if (!m_filling) m_years->selectPeriod(sgPeriods->row());
    });

    // The branch buttons go through the window's own handlers, which refresh sgYpokat when
    // m_branches reports a change.
    connect(btNewYpokat, &QPushButton::clicked, this, &TfiNewComp::btNewYpokatClick);
    connect(btChangeYpokat, &QPushButton::clicked, this, &TfiNewComp::btChangeYpokatClick);
    connect(btDeleteYpokat, &QPushButton::clicked, this, &TfiNewComp::btDeleteYpokatClick);
    connect(sgYpokat, &StringGrid::doubleClicked, this, &TfiNewComp::btChangeYpokatClick);

    connect(btNewMskk, &QPushButton::clicked, this, &TfiNewComp::btNewMskkClick);
    connect(btChangeMskk, &QPushButton::clicked, this, &TfiNewComp::btChangeMskkClick);
    connect(btDeleteMskk, &QPushButton::clicked, this, &TfiNewComp::btDeleteMskkClick);
    connect(sgMskk, &StringGrid::doubleClicked, this, &TfiNewComp::btChangeMskkClick);

    // The picker buttons sit on page 1 but are connected here, once both pages exist.
    connect(sbKAD1, &QToolButton::clicked, this, &TfiNewComp::sbKAD1Click);
    connect(sbKAD2, &QToolButton::clicked, this, &TfiNewComp::sbKAD2Click);
    connect(sbDOY, &QToolButton::clicked, this, &TfiNewComp::sbDOYClick);
    return tsPage2;
}

// Every control of page 1 sets Modified when it changes, and carries the window's keys.
void TfiNewComp::watchChanges() {
    // Walks page 1 only; each line edit, list, check box and radio button found there joins
    // m_controls, which both eventFilter's key handling and moveFocus's stops depend on.
    QWidget* page = ScrollBox1->widget();
    for (QLineEdit* e : page->findChildren<QLineEdit*>()) {
        connect(e, &QLineEdit::textChanged, this, &TfiNewComp::setModified);
        m_controls.insert(e);
    }
    for (QComboBox* c : page->findChildren<QComboBox*>()) {
        connect(c, &QComboBox::currentIndexChanged, this, &TfiNewComp::setModified);
        m_controls.insert(c);
    }
    for (QCheckBox* c : page->findChildren<QCheckBox*>()) {
        connect(c, &QCheckBox::toggled, this, &TfiNewComp::setModified);
        m_controls.insert(c);
    }
    for (QRadioButton* r : page->findChildren<QRadioButton*>()) {
        connect(r, &QRadioButton::toggled, this, &TfiNewComp::setModified);
        m_controls.insert(r);
    }
    for (QWidget* w : std::as_const(m_controls)) w->installEventFilter(this);
    // The book and box-044 buttons are tool buttons, which none of the searches above list, so
    // their toggles are hooked through their groups; they get no event filter and are no focus
    // stop.
    for (QButtonGroup* g : {m_bookGroup, m_044Group})
        for (QAbstractButton* b : g->buttons()) connect(b, &QAbstractButton::toggled, this, &TfiNewComp::setModified);
}

// Hooks the three code edits to their lookups: each gets a kind from codetables and a function
// that turns a code into its text, and edKAD2 and ed005 also get a function that writes the found
// text into the edit beside them, which edKAD1 does not.
void TfiNewComp::watchCodes() {
    const auto activity = [](const QString& code) { return codetables::activityDescr(dmTables().db(), code); };
    watchCodeField(edKAD1, {codetables::activityWhat(), activity, {}, {}});
    // The second code names the activity described beside it, as its picker fills both.
    watchCodeField(edKAD2, {codetables::activityWhat(), activity, [this](const QString& descr) { edActDescr->setText(descr); }, {}});
    watchCodeField(ed005, {codetables::taxOfficeWhat(),
                           [](const QString& code) { return codetables::taxOfficeName(dmTables().db(), code); },
                           [this](const QString& name) { edSubmitDoy->setText(name); }, {}});
}

// ---------------------------------------------------------------------------------------------
// The record

void TfiNewComp::LoadCompanyForm() {
    // Sets the controls of page 1, hidden ones included, from the session's current company;
    // setText and the other setters emit the signals watchChanges hooked, so loading itself calls
    // setModified.
    const EdraRec& c = Session::current().CurrentCompany;
    edAFM->setText(c.AFM);
    edCompanyName->setText(c.CompanyName);
    edKAD1->setText(c.Kad1);
    edKAD2->setText(c.Kad2);
    edActDescr->setText(c.ActDescr);
    edLastNameA->setText(c.LastNameA);
    edLastNameB->setText(c.LastNameB);
    edName->setText(c.Name);
    edFatherName->setText(c.FatherName);
    edAEK->setText(c.AEK);
    edW_LastName->setText(c.W_LastName);
    edW_Name->setText(c.W_Name);

    const QString book = c.Code019;
    // Book category "2" checks sbBook2 and "3" checks sbBook3; any other value, "1" and empty
    // included, checks sbBook1.
    setChoice(m_bookGroup, book == QLatin1String("2") ? 1 : book == QLatin1String("3") ? 2 : 0);
    edSubmitDoy->setText(c.SubmitDoy);
    ed005->setText(c.Code005);
    // The item index is the stored code less one: code 1 picks "Κανονικό" and code 2 "Μειωμένο".
    rgKatFpa->setItemIndex(c.KatFpaCode - 1);
    cbHasMskk->setChecked(c.HasMskk);
    // Only the value 1 ticks the box; StoreCompanyForm writes 1 or 0.
    cbNoFPA->setChecked(c.NoFPA == 1);
    cbFreeAgent->setChecked(c.Code066 == QStringLiteral("1"));
    cbEdraYpokTogether->setChecked(c.Code069 == QStringLiteral("1"));
    cbFarmakeia->setChecked(c.Code072 == QStringLiteral("1"));
    bool ok = false;
    // Example: a stored " 5" trims to 5 and selects entry 5; "30", "0", "x" or an empty code fall
    // back to entry 0, the prompt.
    const int exemption = c.Code007.str().trimmed().toInt(&ok);
    cb007->setCurrentIndex(ok && exemption >= 1 && exemption <= 27 ? exemption : 0);

    cb726->setChecked(c.Code726 == QStringLiteral("1"));
    cb727->setChecked(c.Code727 == QStringLiteral("1"));
    cb075->setChecked(c.Code075 == QStringLiteral("1"));
    cb020->setChecked(c.Code020 == QStringLiteral("1"));

    edTaxisUserName->setText(c.Code728);
    edTaxisPassword->setText(c.Code729);

    edDhmos->setText(c.Dhmos);
    edOdos->setText(c.Odos);
    edArithmos->setText(c.Arithmos);
    edTK->setText(c.TK);
    edPhone->setText(c.Phone);
    edFAX->setText(c.FAX);
    edKinito->setText(c.Kinito);
    edemail->setText(c.email);
    showDate(edSistasi, c.Sistasi);
    showDate(edEnarxi, c.Enarxi);
    showDate(edDiarkeia, c.Diarkeia);
    edKatast->setText(c.Katast);

    edATType->setText(c.ATType);
    edATNbr->setText(c.ATNbr);
    showDate(edBornDate, c.BornDate);
    edBornPlace->setText(c.BornPlace);
    edKatPlace->setText(c.KatPlace);
    edM_BigName->setText(c.M_Bigname);
    edM_Name->setText(c.M_Name);
    // KatDhmos: the residence municipality in its first 40 characters (kept with their blanks),
    // the commercial-registry number after them.
    const QString katDhmos = c.KatDhmos;
    edKatDhmos->setText(katDhmos.left(kKatDhmosWidth));
    edGEMINbr->setText(katDhmos.mid(kKatDhmosWidth));
    edKatOdos->setText(c.KatOdos);
    edKatArithmos->setText(c.KatArithmos);
    edKatTK->setText(c.KatTK);
    // FamilyType 1..4 selects entries 0..3; any other value selects no entry (-1).
    cbFamilyType->setCurrentIndex(c.FamilyType >= 1 && c.FamilyType <= 4 ? c.FamilyType - 1 : -1);
    edNationality->setText(c.Nationality);

    edPreSubmitDoy->setText(c.PreSubmitDoy);
    ed017->setText(c.Code017);
    edW_AFM->setText(c.W_AFM);
    edW_FatherName->setText(c.W_FatherName);
    edTitle->setText(c.Title);
    // Box 044: "1" checks sb044_1, "2" checks sb044_2, and anything else leaves both up.
    setChoice(m_044Group, c.Code063 == QStringLiteral("1") ? 0 : c.Code063 == QStringLiteral("2") ? 1 : -1);
}

// Writes page 1 back into the same session record LoadCompanyForm read; it persists nothing
// itself, and Save calls it before the save calls.
void TfiNewComp::StoreCompanyForm() {
    EdraRec& c = Session::current().CurrentCompany;
    // edAFM is read-only and disabled, so the AFM goes back as it was loaded.
    c.AFM = edAFM->text();
    c.CompanyName = edCompanyName->text();
    c.Kad1 = edKAD1->text();
    c.Kad2 = edKAD2->text();
    c.ActDescr = edActDescr->text();
    c.LastNameA = edLastNameA->text();
    c.LastNameB = edLastNameB->text();
    c.Name = edName->text();
    c.FatherName = edFatherName->text();
    c.AEK = edAEK->text();
    c.W_LastName = edW_LastName->text();
    c.W_Name = edW_Name->text();

    // "Μή υπόχρεοι " stands for the category "3" (not obliged to keep books); no button down
    // leaves the category empty.
    const int book = choiceOf(m_bookGroup);
    // Example: with sbBook2 down the index is 1 and the code "2"; with no button down the code is
    // empty.
    c.Code019 = book < 0 ? QString() : QString::number(book + 1);
    c.SubmitDoy = edSubmitDoy->text();
    c.Code005 = ed005->text();
    // The radio group's index shifted back by one: item 0 stores 1.
    c.KatFpaCode = rgKatFpa->ItemIndex() + 1;
    c.HasMskk = cbHasMskk->isChecked();
    c.NoFPA = cbNoFPA->isChecked() ? 1 : 0;
    // These three flags store "1" when ticked and an empty code otherwise, unlike the activity
    // kinds below, which store "0".
    c.Code066 = flag(cbFreeAgent->isChecked(), "1", "");
    c.Code069 = flag(cbEdraYpokTogether->isChecked(), "1", "");
    c.Code072 = flag(cbFarmakeia->isChecked(), "1", "");
    // The current entry's index is the exemption number; with no current entry (-1) the code is
    // "0", as for the prompt.
    c.Code007 = QString::number(qMax(0, cb007->currentIndex()));

    c.Code726 = flag(cb726->isChecked(), "1", "0");
    c.Code727 = flag(cb727->isChecked(), "1", "0");
    c.Code075 = flag(cb075->isChecked(), "1", "0");
    c.Code020 = flag(cb020->isChecked(), "1", "0");

    c.Code728 = edTaxisUserName->text();
    c.Code729 = edTaxisPassword->text();

    c.Dhmos = edDhmos->text();
    c.Odos = edOdos->text();
    c.Arithmos = edArithmos->text();
    c.TK = edTK->text();
    c.Phone = edPhone->text();
    c.FAX = edFAX->text();
    c.Kinito = edKinito->text();
    c.email = edemail->text();
    c.Sistasi = shownDate(edSistasi);
    c.Enarxi = shownDate(edEnarxi);
    c.Diarkeia = shownDate(edDiarkeia);
    c.Katast = edKatast->text();

    c.ATType = edATType->text();
    c.ATNbr = edATNbr->text();
    c.BornDate = shownDate(edBornDate);
    c.BornPlace = edBornPlace->text();
    c.KatPlace = edKatPlace->text();
    c.M_Bigname = edM_BigName->text();
    c.M_Name = edM_Name->text();
    // Joins again the field LoadCompanyForm split: the municipality padded by PadRight to
    // kKatDhmosWidth, then the registry number, so a 5-character municipality is followed by 35
    // padding characters and then the number.
    c.KatDhmos = PadRight(edKatDhmos->text(), kKatDhmosWidth) + edGEMINbr->text();
    c.KatOdos = edKatOdos->text();
    c.KatArithmos = edKatArithmos->text();
    c.KatTK = edKatTK->text();
    // No selected entry (-1) stores 0; entries 0..3 store 1..4.
    c.FamilyType = cbFamilyType->currentIndex() + 1;
    c.Nationality = edNationality->text();

    c.PreSubmitDoy = edPreSubmitDoy->text();
    c.Code017 = ed017->text();
    c.W_AFM = edW_AFM->text();
    c.W_FatherName = edW_FatherName->text();
    c.Title = edTitle->text();
    const int box044 = choiceOf(m_044Group);
    // Same scheme as the book category: index + 1, or an empty code when neither button is down.
    c.Code063 = box044 < 0 ? QString() : QString::number(box044 + 1);
}

// Returns true only when the record was saved; a refusal or error leaves the edits and Modified as
// they are. The steps run in order: rights, leaving the field being typed, acceptance of typed
// codes, storing into the session record, companyform's refusal check, then the save.
bool TfiNewComp::Save() {
    if (!RightsGate(insertRight(), this)) return false;
    // The field being typed in is left first, also when the save answers the closing question (a
    // refusal it made as the window began to close stands); a typed code of nobody is never
    // stored, whatever path reached the save: the codes lie on page 1, shown to take the focus.
    if (!leaveTypingField()) return false;
    // A code edit that still holds a typed code brings page 1 forward before typedCodesAccepted
    // checks the codes.
    for (QLineEdit* code : {edKAD1, edKAD2, ed005})
        if (codeFieldTyped(code)) pcCompany->setCurrentIndex(0);
    if (!typedCodesAccepted(this)) return false;
    StoreCompanyForm();
    Session& s = Session::current();
    TdmTables& dm = dmTables();
    bool inserted = false;
    try {
        // A non-empty refusal is shown as information and stops the save; by then StoreCompanyForm
        // has already updated the session record.
        const QString refusal = companyform::saveRefusal(dm, s.CurrentCompany, selectedXrisi());
        if (!refusal.isEmpty()) {
            Dialogs::message(refusal, Icon::Information, this);
            return false;
        }
        // The company's own current fiscal year code is used when positive; otherwise the year
        // selected in sgXrisi is used.
        const int year = s.CurrentCompany.CurrentXrisiCode > 0 ? s.CurrentCompany.CurrentXrisiCode : selectedXrisi();
        inserted = companyform::saveCompany(dm, year);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return false;
    }
    // When saveCompany returns true, companyparams' message is shown first, then companyform's
    // usual saved message.
    if (inserted) Dialogs::message(companyparams::savedMessage(), Icon::Information, this);
    Dialogs::message(companyform::savedMessage(), Icon::Information, this);
    Modified = false;
    return true;
}

// Inside an MDI subwindow the subwindow itself is closed rather than just this widget; otherwise
// the widget closes itself.
void TfiNewComp::CloseForm() {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) frame->close();
    else close();
}

// m_closed makes the close run once: after the first accepted close, later close events are
// accepted with no question and no second formClosed.
void TfiNewComp::closeEvent(QCloseEvent* event) {
    if (m_closed) {
        event->accept();
        return;
    }
    // A save that is refused keeps the window, its edits and Modified as they are.
    if (Modified && Dialogs::ask(companyform::closeQuestion(), Buttons::YesNo, this) == Answer::Yes && !Save()) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    // Emitted once, after the window has accepted its close.
    emit formClosed();
}

// Pops up the Save/Close menu at the pointer's screen position.
void TfiNewComp::contextMenuEvent(QContextMenuEvent* event) { pmCompany->popup(event->globalPos()); }

// ---------------------------------------------------------------------------------------------
// Keys

// The next (or previous) entry control of the page shown, in Tab order; past the last one it
// starts again from the first.
void TfiNewComp::moveFocus(bool forward) {
    // With no focus widget or no current page the focus stays where it is.
    QWidget* from = focusWidget();
    QWidget* page = pcCompany->currentWidget();
    if (!from || !page) return;
    QWidget* w = from;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        // A stop must be a watched control of the page shown that takes Tab focus and is visible
        // and enabled; this passes over the disabled edAFM, pnHidden's edits, the picker and
        // choice buttons, and page 2's grids and buttons.
        if (m_controls.contains(w) && page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(this) &&
            w->isEnabled()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // Only page 1 scrolls; there the move also brings the new control into view.
            if (ScrollBox1->isAncestorOf(w)) ScrollBox1->ensureWidgetVisible(w);
            return;
        }
    } while (w != from);
}

// Only key presses of the watched page-1 controls are handled here; every other event goes to the
// base filter.
bool TfiNewComp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    const auto* ke = static_cast<QKeyEvent*>(event);
    // A key held with Ctrl alone, keypad flag aside, passes on, so Ctrl+Enter is not taken here,
    // while Ctrl+Shift+Enter still moves the focus like a plain Enter.
    if ((ke->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) return QWidget::eventFilter(watched, event);
    const bool list = qobject_cast<QComboBox*>(watched) != nullptr;
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveFocus(true);
        return true;  // the Enter character goes no further
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (list) return false;  // a list keeps its arrows for its entries
        moveFocus(ke->key() == Qt::Key_Down);
        return true;
    case Qt::Key_Escape: CloseForm(); return true;
    case Qt::Key_F2: Save(); return true;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
        // Example: PageDown on the first page (index 0) shows page 2; PageUp there, or PageDown on
        // page 2, falls outside 0..count-1 and changes nothing, though the key is still consumed.
        const int page = pcCompany->currentIndex() + (ke->key() == Qt::Key_PageDown ? 1 : -1);
        if (page >= 0 && page < pcCompany->count()) pcCompany->setCurrentIndex(page);
        return true;
    }
    default: break;
    }
    // Drop-down lists take no typed characters.
    if (list && !ke->text().isEmpty() && ke->text()[0].isPrint()) return true;
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Pickers

void TfiNewComp::sbKAD1Click() {
    // The KAD list returns a code and its description, but only the code goes into edKAD1, unlike
    // sbKAD2Click.
    QString code, descr;
    if (TfiListOfKAD::Pick(this, code, descr)) edKAD1->setText(code);
}

void TfiNewComp::sbKAD2Click() {
    QString code, descr;
    // A cancelled pick leaves both edits as they were.
    if (!TfiListOfKAD::Pick(this, code, descr)) return;
    edKAD2->setText(code);
    edActDescr->setText(descr);
}

void TfiNewComp::sbDOYClick() {
    const TaxOfficePicker& picker = taxOfficePicker();
    // When taxOfficePicker() yields an empty picker, the button does nothing.
    if (!picker) return;
    TaxOfficeChoice choice;
    if (!picker(this, choice)) return;
    // The office name and its code both come from the pick.
    edSubmitDoy->setText(choice.name);
    ed005->setText(choice.code);
}

// ---------------------------------------------------------------------------------------------
// Page 2

int TfiNewComp::selectedXrisi() const { return m_years->selectedXrisi(); }
int TfiNewComp::selectedPeriod() const { return m_years->selectedPeriod(); }

// Maps the grid row to a branch code: row 1 gives m_branchCodes[0]; the caption row, an empty grid
// or a row past the list give 0.
int TfiNewComp::selectedBranch() const {
    const int i = sgYpokat->row() - 1;
    return i >= 0 && i < m_branchCodes.size() ? m_branchCodes[i] : 0;
}

// Same row mapping for activities; the pointer points into m_activities and holds only until
// RefreshActivities replaces that list.
const ActivityRec* TfiNewComp::selectedActivity() const {
    const int i = sgMskk->row() - 1;
    return i >= 0 && i < m_activities.size() ? &m_activities[i] : nullptr;
}

// Rebuilds sgXrisi from ReadXrisiRows and keeps each row's year code at the same position in
// m_xrisiCodes.
void TfiNewComp::RefreshYears() {
    std::vector<QStringList> rows;
    QList<int> codes;
    for (const XrisiRow& x : ReadXrisiRows(dmTables())) {
        codes << x.AA;
        rows.push_back({x.Descr, x.StartDateForShow, x.EndDateForShow});
    }
    // The selection stays on its fiscal year; the first one is selected when it has none (or
    // its year is gone).
    int selected = m_years->selectedXrisi();
    // Example: if the selected year has been deleted, the first listed year becomes selected in
    // m_years; with no years at all, 0 is selected.
    if (!codes.contains(selected)) {
        selected = codes.isEmpty() ? 0 : codes.first();
        m_years->selectXrisi(selected);
    }
    // m_filling covers the refill and the row set after it, so xrisiRowChanged ignores both.
    m_filling = true;
    m_xrisiCodes = codes;
    sgXrisi->setRows(std::move(rows));
    // The year at index i goes to grid row i + 1; with no selection (0) the row stays as setRows
    // left it.
    if (selected > 0) sgXrisi->setRow(int(codes.indexOf(selected)) + 1);
    m_filling = false;
    // The branch helper has to learn the year before RefreshBranches, which reads it back through
    // m_branches.xrisiCode().
    m_branches.setXrisiCode(selected);
    showPeriods();
    RefreshBranches();
}

// Lists the selected year's periods numbered from 1, so a period's number is also its grid row.
void TfiNewComp::showPeriods() {
    const PeriodList& periods = m_years->periods();
    std::vector<QStringList> rows;
    for (int i = 0; i < periods.count(); ++i)
        rows.push_back({QString::number(i + 1), periods.at(i).StartDateForShow, periods.at(i).EndDateForShow});
    const int period = m_years->selectedPeriod();
    m_filling = true;
    sgPeriods->setRows(std::move(rows));
    // Example: selected period 3 puts the grid on row 3, the third period; 0 leaves the row as
    // setRows left it.
    if (period > 0) sgPeriods->setRow(period);
    m_filling = false;
}

// Ignores rows set by a refill and the caption row; otherwise it moves the selected year, the
// branch helper, the periods and the branches to the clicked year, in that order.
void TfiNewComp::xrisiRowChanged() {
    if (m_filling) return;
    const int i = sgXrisi->row() - 1;
    if (i < 0 || i >= m_xrisiCodes.size()) return;
    const int code = m_xrisiCodes[i];
    guarded(this, [&] {
        m_years->selectXrisi(code);
        m_branches.setXrisiCode(code);
        showPeriods();
        RefreshBranches();
    });
}

// Refills sgYpokat with the branches of m_branches' year and keeps the branch that was selected
// still selected when it is listed.
void TfiNewComp::RefreshBranches() {
    // Read before the refill, while m_branchCodes still matches the grid.
    const int keep = selectedBranch();
    std::vector<QStringList> rows;
    QList<int> codes;
    // With no year (0) the grid is emptied.
    if (m_branches.xrisiCode() > 0) {
        for (const BranchRec& b : branches::branchesOf(dmTables(), m_branches.xrisiCode())) {
            codes << b.AA;
            rows.push_back({QString::number(b.ArYpokat), b.Descr, b.Dhmos, b.Odos, b.Arithmos, b.TK});
        }
    }
    m_filling = true;
    m_branchCodes = codes;
    sgYpokat->setRows(std::move(rows));
    if (codes.contains(keep)) sgYpokat->setRow(int(codes.indexOf(keep)) + 1);
    m_filling = false;
}

// Reads every activity anew and keeps the selected one, matched by its RowNo, selected after the
// refill.
void TfiNewComp::RefreshActivities() {
    // Taken before m_activities is replaced, since selectedActivity points into it.
    const qint64 keep = selectedActivity() ? selectedActivity()->RowNo : 0;
    m_activities = activities::list(dmTables());
    std::vector<QStringList> rows;
    int keepRow = 0;
    for (int i = 0; i < m_activities.size(); ++i) {
        rows.push_back({m_activities[i].Descr, m_activities[i].F2});
        // m_activities[i] is shown at grid row i + 1; keepRow stays 0 when the kept activity is
        // gone or none was selected.
        if (m_activities[i].RowNo == keep) keepRow = i + 1;
    }
    sgMskk->setRows(std::move(rows));
    if (keepRow > 0) sgMskk->setRow(keepRow);
}

// Does nothing when no year is selected.
void TfiNewComp::btQuarterlyClick() {
    if (selectedXrisi() <= 0) return;
    guarded(this, [this] {
        // QuarterlySplit gets the year selected in m_years; the same year is selected again and
        // RefreshYears then refills the grids.
        QuarterlySplit(dmTables(), selectedXrisi());
        m_years->selectXrisi(selectedXrisi());
        RefreshYears();
    });
}

void TfiNewComp::btNewYpokatClick() {
    // m_branches does the work and applies the gate; only a true result refreshes the branch grid.
    if (m_branches.btNewYpokatClick()) guarded(this, [this] { RefreshBranches(); });
}

// Without a selected branch the buttons apply their gate and do nothing more.
void TfiNewComp::btChangeYpokatClick() {
    if (m_branches.btChangeYpokatClick(selectedBranch())) guarded(this, [this] { RefreshBranches(); });
}

void TfiNewComp::btDeleteYpokatClick() {
    if (m_branches.btDeleteYpokatClick(selectedBranch())) guarded(this, [this] { RefreshBranches(); });
}

// Adding needs the insert right; after the editor is accepted, the list is reloaded and the row
// whose RowNo the editor reports in EditedRow is selected.
void TfiNewComp::btNewMskkClick() {
    if (!RightsGate(insertRight(), this)) return;
    TfiNewMSKK editor(this);
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    guarded(this, [&] {
        RefreshActivities();
        for (int i = 0; i < m_activities.size(); ++i)
            if (m_activities[i].RowNo == editor.EditedRow) sgMskk->setRow(i + 1);
    });
}

void TfiNewComp::btChangeMskkClick() {
    // Changing is gated by the insert right as well.
    if (!RightsGate(insertRight(), this)) return;
    const ActivityRec* row = selectedActivity();
    if (!row) return;
    TfiNewMSKK editor(this);
    // The editor is loaded from the selected activity before it runs; once it is accepted, the
    // refill keeps the same activity selected.
    editor.LoadActivity(*row);
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    guarded(this, [this] { RefreshActivities(); });
}

void TfiNewComp::btDeleteMskkClick() {
    // Deleting needs the delete right, a selected activity and a Yes to
    // activities::deleteQuestion.
    if (!RightsGate(deleteRight(), this)) return;
    const ActivityRec* row = selectedActivity();
    if (!row) return;
    // The row number is copied because RefreshActivities replaces m_activities, which row points
    // into.
    const qint64 rowNo = row->RowNo;
    if (Dialogs::ask(activities::deleteQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    guarded(this, [&] {
        activities::remove(dmTables(), rowNo);
        RefreshActivities();
    });
}

}  // namespace vlt
