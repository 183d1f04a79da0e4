/*
 * Builds and runs the income and expense book window. The constructor lays out a top panel with
 * the period labels and the paper-size choice, and a tab control with an income page and an
 * expense page. It also wires the book menu and the two drop-down print and preview menus, then
 * calls FormCreate. FormCreate fills the labels and calls computeAndShow, which fills m_book
 * through ComputeMonthlyBook. Every grid view holds a pointer into m_book, so the views are
 * detached before m_book is replaced and attached again afterwards. Closing the window clears the
 * book period that the main window holds.
 */
#include "books/TfiBookEE.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "books/BookGridView.h"
#include "books/BookWindowParts.h"
#include "books/BookPeriod.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/WaitCursor.h"

namespace vlt::books {

namespace {

// The object name is set only when one is given, so plain captions stay unnamed; the font is
// always bold at 12 pixels.
QLabel* boldLabel(const QString& text, QWidget* parent, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(12);
    l->setFont(f);
    return l;
}

}  // namespace

// Takes the year from the session's current company, and the branch and period dates from the main
// window. The no-VAT flag is true only when NoFPA equals 1.
BookRequest TfiBookEE::requestFrom(const TfiMain& fiMain) {
    const Session& s = session();
    const EdraRec& c = s.CurrentCompany;
    BookRequest r;
    r.xrisiCode = c.CurrentXrisiCode;
    r.branchCode = fiMain.BookBranchCode;
    r.periodStart = fiMain.PeriodStartDate.str();
    r.periodEnd = fiMain.PeriodEndDate.str();
    r.noFpa = c.NoFPA == 1;
    const int i = fiMain.BookBranchIndex;
    // Finalisation is copied only when BookBranchIndex falls inside OristikDates and that entry
    // has a month above 0; otherwise both fields keep BookRequest's defaults.
    if (i >= 0 && i < c.OristikDates.size() && c.OristikDates[i].OristikMonth > 0) {
        r.finalisedYear = c.OristikDates[i].OristikYear;
        r.finalisedMonth = c.OristikDates[i].OristikMonth;
    }
    // Any print type other than 2 becomes 1; a stored 0 or 3, for example, is sent as 1.
    r.printLogType = s.PrintParams.PrintLogType == 2 ? 2 : 1;
    r.printFpaType = s.PrintParams.PrintFPAType == 2 ? 2 : 1;
    return r;
}

TfiBookEE::TfiBookEE(TfiMain& fiMain, QWidget* parent) : QWidget(parent), m_main(fiMain) {
    setObjectName(QStringLiteral("fiBookEE"));
    setWindowTitle(QStringLiteral("Βιβλίο Εσόδων - Εξόδων"));

    // Top panel.
    auto* top = new QWidget(this);
    auto* tl = new QHBoxLayout(top);
    lblBookStartDate = boldLabel(QString(), top, QStringLiteral("lblBookStartDate"));
    lblBookEndDate = boldLabel(QString(), top, QStringLiteral("lblBookEndDate"));
    // Only the two date labels turn blue; the fixed captions keep the palette's default text
    // colour.
    for (QLabel* l : {lblBookStartDate, lblBookEndDate}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::WindowText, Qt::blue);
        l->setPalette(pal);
    }
    tl->addWidget(boldLabel(QStringLiteral("Από :"), top));
    tl->addWidget(lblBookStartDate);
    tl->addWidget(boldLabel(QStringLiteral("Εως :"), top));
    tl->addWidget(lblBookEndDate);
    tl->addStretch(1);
    tl->addWidget(boldLabel(QStringLiteral("ΒΙΒΛΙΟ ΕΣΟΔΩΝ ΕΞΟΔΩΝ"), top));
    tl->addStretch(1);
    rgPaperSize = paperSizeChoice(top);
    tl->addWidget(rgPaperSize);

    // The two pages: the print grid shown, the computed grids on a panel never shown.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    // Makes one tab page. Only the print grid goes into the page's layout. The four computed grids
    // are parented to a widget that is hidden, so they exist under their names but are never
    // shown. The computed grids are named from the prefix plus "", "Syn", "Totals" and
    // "TotalsSyn".
    const auto page = [&](const QString& caption, bool expense, BookGridView*& print, BookGridView*& detail,
                          BookGridView*& summary, BookGridView*& totals, BookGridView*& totalsSummary,
                          const QString& prefix, const QString& printName) {
        auto* w = new QWidget(PageControl1);
        auto* l = new QVBoxLayout(w);
        if (expense) {
            auto* inner = new QTabWidget(w);
            inner->setObjectName(QStringLiteral("PageControl3"));
            inner->hide();
        }
        print = new BookGridView(printName, expense, w);
        l->addWidget(print);
        auto* hidden = new QWidget(w);
        hidden->hide();
        detail = new BookGridView(prefix, expense, hidden);
        summary = new BookGridView(prefix + QStringLiteral("Syn"), expense, hidden);
        totals = new BookGridView(prefix + QStringLiteral("Totals"), expense, hidden);
        totalsSummary = new BookGridView(prefix + QStringLiteral("TotalsSyn"), expense, hidden);
        PageControl1->addTab(w, caption);
    };
    // The income page gives sgBookEE, sgBookEESyn, sgBookEETotals and sgBookEETotalsSyn, with
    // sgBookEsoPrint as the visible grid.
    page(QStringLiteral("Ε Σ Ο Δ Ω Ν"), false, sgBookEsoPrint, sgBookEE, sgBookEESyn, sgBookEETotals, sgBookEETotalsSyn,
         QStringLiteral("sgBookEE"), QStringLiteral("sgBookEsoPrint"));
    page(QStringLiteral("Ε Ξ Ο Δ Ω Ν   -   Δ Α Π Α Ν Ω Ν "), true, sgBookExoPrint, sgBookExoEE, sgBookExoEESyn,
         sgBookExoEETotals, sgBookExoEETotalsSyn, QStringLiteral("sgBookExoEE"), QStringLiteral("sgBookExoPrint"));

    // An empty strip 8 pixels high under the tabs.
    auto* bottom = new QWidget(this);
    bottom->setFixedHeight(8);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(bottom);

    // The window's menu: the main toolbar reaches its items by name.
    const BookWindowMenu menu = addBookWindowMenu(this);
    miSave = menu.miSave;
    miPreview = menu.miPreview;
    miPrint = menu.miPrint;
    miExportToExcel = menu.miExportToExcel;
    miClose = menu.miClose;
    pmPrintBook = new QMenu(this);
    pmPrintBook->setObjectName(QStringLiteral("pmPrintBook"));
    pmPreviewBook = new QMenu(this);
    pmPreviewBook->setObjectName(QStringLiteral("pmPreviewBook"));
    // Each action is reparented from its menu to the window, so the window owns it and it can be
    // found among the window's children by its object name. The handler is called through the
    // member pointer.
    const auto menuItem = [this](QMenu* menu, const QString& name, const QString& caption, void (TfiBookEE::*handler)()) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        a->setParent(this);
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    // Three print items go on pmPrintBook and three preview items on pmPreviewBook, each tied to
    // its own click method.
    miPrintAtBook = menuItem(pmPrintBook, QStringLiteral("miPrintAtBook"),
                             QStringLiteral("Μηνιαία Κατάσταση Εκτύπωση σε θεωρημένο έντυπο και οριστικοποίηση"),
                             &TfiBookEE::miPrintAtBookClick);
    miPrintAtPaper = menuItem(pmPrintBook, QStringLiteral("miPrintAtPaper"), QStringLiteral("Μηνιαία Κατάσταση Πρόχειρη Εκτύπωση"),
                              &TfiBookEE::miPrintAtPaperClick);
    miPrintAnalytika = menuItem(pmPrintBook, QStringLiteral("miPrintAnalytika"),
                                QStringLiteral("Μηνιαία Κατάσταση Εκτύπωση ανα Παραστατικό"), &TfiBookEE::miPrintAnalytikaClick);
    miPreviewAtBook = menuItem(pmPreviewBook, QStringLiteral("miPreviewAtBook"),
                               QStringLiteral("Προεπισκόπιση Μηνιαίας Κατάστασης Εσόδων - Εξόδων"), &TfiBookEE::miPreviewAtBookClick);
    miPreviewAtPaper = menuItem(pmPreviewBook, QStringLiteral("miPreviewAtPaper"),
                                QStringLiteral("Προεπισκόπιση Πρόχειρης Μηνιαίας Κατάστασης Εσόδων Εξόδων"),
                                &TfiBookEE::miPreviewAtPaperClick);
    miPreviewAnalytika = menuItem(pmPreviewBook, QStringLiteral("miPreviewAnalytika"),
                                  QStringLiteral("Προεπισκόπιση Μηνιαίας Κατάστασης ανα Παραστατικό"),
                                  &TfiBookEE::miPreviewAnalytikaClick);
    // The main toolbar's Print and Preview buttons run these two: each drops its menu down.
    connect(miPrint, &QAction::triggered, this, [this] { dropBookMenu(pmPrintBook); });
    connect(miPreview, &QAction::triggered, this, [this] { dropBookMenu(pmPreviewBook); });
    connect(miSave, &QAction::triggered, this, [this] { miSaveClick(); });
    connect(miClose, &QAction::triggered, this, [this] { miCloseClick(); });
    setClosesWindow(miClose);
    connect(miExportToExcel, &QAction::triggered, this, [this] { miExportToExcelClick(); });

    // Runs last because it writes into the labels and computeAndShow touches every grid view, all
    // of which must exist by now.
    FormCreate();
}

TfiBookEE::~TfiBookEE() = default;

void TfiBookEE::dropBookMenu(QMenu* menu) {
    // Under the main toolbar's button that carries the menu, where there is one on screen; else
    // where the pointer is (the command came from the menu bar or a key).
    QPoint at = QCursor::pos();
    // When several visible toolbar buttons carry this menu, the last one found sets the position.
    // mapToGlobal(0, height) is the button's bottom-left corner.
    if (TfiMain* m = TfiMain::instance(); m && m->tlbMain)
        for (QToolButton* b : m->tlbMain->findChildren<QToolButton*>())
            if (b->menu() == menu && b->isVisible()) at = b->mapToGlobal(QPoint(0, b->height()));
    menu->popup(at);
}

// Opens on the income tab, shows both dates in flipped order and resets NoContinuousPaper. It then
// computes the book with its warnings shown, the only call that passes true.
void TfiBookEE::FormCreate() {
    PageControl1->setCurrentIndex(0);
    lblBookStartDate->setText(FlipDateOrder(m_main.PeriodStartDate.str()));
    lblBookEndDate->setText(FlipDateOrder(m_main.PeriodEndDate.str()));
    NoContinuousPaper = false;
    computeAndShow(true);
}

void TfiBookEE::RecomputeBook() { computeAndShow(false); }

// The columns and the flags are cleared first. Afterwards they are read back from whatever m_book
// holds once the computation step has run.
void TfiBookEE::computeAndShow(bool sayProblems) {
    HasBookEntries = false;
    IncomeLastAccountCol = IncomeLastGroupCol = ExpenseLastAccountCol = ExpenseLastGroupCol = 0;
    // The grids let go of the book while it is computed again.
    for (BookGridView* v : {sgBookEE, sgBookEESyn, sgBookEETotals, sgBookEETotalsSyn, sgBookEsoPrint, sgBookExoEE,
                            sgBookExoEESyn, sgBookExoEETotals, sgBookExoEETotalsSyn, sgBookExoPrint})
        v->setGrid(nullptr);
    guarded(this, [this] {
        WaitCursor wait;
        // m_book is assigned whole, which invalidates what the views pointed at; that is why every
        // view was given nullptr first. m_tables is passed as the book tables the computation
        // works in.
        m_book = ComputeMonthlyBook(dmTables(), requestFrom(m_main), m_tables);
    });
    HasBookEntries = m_book.HasBookEntries;
    IncomeLastAccountCol = m_book.income.detail.lastAccountCol;
    // The group columns come from each side's summary grid; the account columns come from its
    // detail grid.
    IncomeLastGroupCol = m_book.income.summary.lastAccountCol;
    ExpenseLastAccountCol = m_book.expense.detail.lastAccountCol;
    ExpenseLastGroupCol = m_book.expense.summary.lastAccountCol;
    // The views now point into m_book again, and these pointers stay valid until the next
    // computeAndShow replaces it.
    sgBookEE->setGrid(&m_book.income.detail);
    sgBookEESyn->setGrid(&m_book.income.summary);
    sgBookEETotals->setGrid(&m_book.income.totals);
    sgBookEETotalsSyn->setGrid(&m_book.income.totalsSummary);
    sgBookEsoPrint->setGrid(&m_book.income.print);
    sgBookExoEE->setGrid(&m_book.expense.detail);
    sgBookExoEESyn->setGrid(&m_book.expense.summary);
    sgBookExoEETotals->setGrid(&m_book.expense.totals);
    sgBookExoEETotalsSyn->setGrid(&m_book.expense.totalsSummary);
    sgBookExoPrint->setGrid(&m_book.expense.print);
    // Each warning is shown in its own message box. RecomputeBook passes false, so warnings appear
    // only when the window opens.
    if (sayProblems)
        for (const QString& p : m_book.problems) Dialogs::message(p, Icon::Warning, this);
}

void TfiBookEE::miCloseClick() { closeBookWindow(this); }

// The main window's book period is cleared before the default close handling.
void TfiBookEE::closeEvent(QCloseEvent* e) {
    clearBookPeriod(m_main);
    QWidget::closeEvent(e);
}

}  // namespace vlt::books
