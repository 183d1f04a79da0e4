/*
 * Shows the income and expense journal of the current year for one branch, cut to a period the
 * user can edit, with a detail and a summary grid for each side. The constructor builds the
 * controls and fills the branch list: head office, all branches, then every Ypokat description of
 * the year. It sets the main window's branch to head office and calls rebuild. rebuild reads the
 * year once and builds both year grids. showPeriod cuts the edited period out of a year grid and
 * summarises it, so btGo re-cuts without reading again. A branch choice writes BookBranchCode and
 * BookBranchDescr into the main window and rebuilds. Double-clicking a detail row opens that
 * document.
 */
#include "books/TfiBookEEByParast.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "books/BookExcel.h"
#include "books/BookGridView.h"
#include "books/BookWindowParts.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/DocumentHooks.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"

namespace vlt::books {

namespace {

// One text serves as combo item 1 and as the branch description when that item is chosen, so the
// two always match.
QString allBranchesText() { return QStringLiteral("Συνολικά (Έδρα και Υποκ/τα)"); }

}  // namespace

TfiBookEEByParast::TfiBookEEByParast(TfiMain& fiMain, QWidget* parent) : QWidget(parent), m_main(fiMain) {
    setObjectName(QStringLiteral("fiBookEEByParast"));
    setWindowTitle(QStringLiteral("Βιβλίο Εσόδων - Εξόδων"));

    auto* top = new QWidget(this);
    auto* tl = new QHBoxLayout(top);
    tl->addWidget(new QLabel(QStringLiteral("Κατάστημα :"), top));
    cbYpokat = new QComboBox(top);
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    cbYpokat->setMinimumWidth(220);
    tl->addWidget(cbYpokat);
    tl->addWidget(new QLabel(QStringLiteral("Από :"), top));
    edBookStartDate = new TMaskEditDate(top);
    edBookStartDate->setObjectName(QStringLiteral("edBookStartDate"));
    tl->addWidget(edBookStartDate);
    tl->addWidget(new QLabel(QStringLiteral("Εως :"), top));
    edBookEndDate = new TMaskEditDate(top);
    edBookEndDate->setObjectName(QStringLiteral("edBookEndDate"));
    tl->addWidget(edBookEndDate);
    btGo = new QPushButton(QStringLiteral("►"), top);
    btGo->setObjectName(QStringLiteral("btGo"));
    tl->addWidget(btGo);
    tl->addStretch(1);
    rgPaperSize = paperSizeChoice(top);
    tl->addWidget(rgPaperSize);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The inner tabs sit at the bottom, with the detail grid first at index 0. Only the detail
    // grid reacts to a double-click, which passes the view and the clicked row.
    const auto side = [&](const QString& caption, const QString& pages, bool expense, const QString& prefix,
                          BookGridView*& detail, BookGridView*& summary) {
        auto* inner = new QTabWidget(PageControl1);
        inner->setObjectName(pages);
        inner->setTabPosition(QTabWidget::South);
        detail = new BookGridView(prefix, expense, inner);
        summary = new BookGridView(prefix + QStringLiteral("Syn"), expense, inner);
        inner->addTab(detail, QStringLiteral("Αναλυτικά"));
        inner->addTab(summary, QStringLiteral("Συνοπτικά"));
        PageControl1->addTab(inner, caption);
        connect(detail, &QAbstractItemView::doubleClicked, this,
                [this, detail](const QModelIndex& i) { sgBookEEDblClick(detail, i.row()); });
        return inner;
    };
    PageControl2 = side(QStringLiteral("Ε Σ Ο Δ Ω Ν"), QStringLiteral("PageControl2"), false, QStringLiteral("sgBookEE"),
                        sgBookEE, sgBookEESyn);
    PageControl3 = side(QStringLiteral("Ε Ξ Ο Δ Ω Ν   -   Δ Α Π Α Ν Ω Ν "), QStringLiteral("PageControl3"), true,
                        QStringLiteral("sgBookExoEE"), sgBookExoEE, sgBookExoEESyn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(PageControl1, 1);

    const BookWindowMenu menu = addBookWindowMenu(this);
    miSave = menu.miSave;
    miPreview = menu.miPreview;
    miPrint = menu.miPrint;
    miExportToExcel = menu.miExportToExcel;
    miClose = menu.miClose;
    connect(miClose, &QAction::triggered, this, [this] { miCloseClick(); });
    setClosesWindow(miClose);
    connect(miExportToExcel, &QAction::triggered, this, [this] { miExportToExcelClick(); });
    connect(miPrint, &QAction::triggered, this, [this] { miPrintClick(); });
    connect(miPreview, &QAction::triggered, this, [this] { miPreviewClick(); });
    connect(btGo, &QPushButton::clicked, this, [this] { btGoClick(); });
    connect(cbYpokat, qOverload<int>(&QComboBox::activated), this, [this](int i) { cbYpokatSelect(i); });

    // FormCreate.
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControl3->setCurrentIndex(0);
    // The edit fields start from the main window's period. PrintStartDate and PrintEndDate take
    // the dates as read back from the fields.
    edBookStartDate->setDateStr(m_main.PeriodStartDate.str());
    edBookEndDate->setDateStr(m_main.PeriodEndDate.str());
    PrintStartDate = edBookStartDate->DateStr();
    PrintEndDate = edBookEndDate->DateStr();
    // Head office (code 0) matches combo index 0, which is selected below.
    m_main.BookBranchCode = 0;
    m_main.BookBranchDescr = QStringLiteral("ΕΔΡΑ");
    // Index 0 is head office and index 1 is all branches; from index 2 on come the year's branches
    // in AA order.
    cbYpokat->addItems({QStringLiteral("Έδρα"), allBranchesText()});
    guarded(this, [this] {
        Database& db = dmTables().db();
        // Returning true from the callback keeps the loop going over every row.
        db.forEach(QStringLiteral("SELECT Descr FROM %1 WHERE XrisiCode = ? ORDER BY AA")
                       .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                   {session().CurrentCompany.CurrentXrisiCode}, [this](const Row& r) {
                       cbYpokat->addItem(r.text(0));
                       return true;
                   });
    });
    cbYpokat->setCurrentIndex(0);
    WaitCursor wait;
    rebuild();
}

TfiBookEEByParast::~TfiBookEEByParast() = default;

void TfiBookEEByParast::RecomputeJournal() { rebuild(); }

// The request carries only the period end. The year read is shared by both sides, and each side
// fills its positions for the summaries that showPeriod builds later.
void TfiBookEEByParast::rebuild() {
    JournalRequest r;
    r.xrisiCode = session().CurrentCompany.CurrentXrisiCode;
    r.branchCode = m_main.BookBranchCode;
    r.periodEnd = m_main.PeriodEndDate.str();
    QStringList problems;
    guarded(this, [&] {
        const JournalYear year = ReadJournalYear(dmTables(), r);
        m_incomeYear = BuildJournalYearGrid(dmTables(), r, Side::Income, year, m_incomePositions, problems);
        showPeriod(Side::Income);
        m_expenseYear = BuildJournalYearGrid(dmTables(), r, Side::Expense, year, m_expensePositions, problems);
        showPeriod(Side::Expense);
    });
    // A warning raised by both sides is shown only once.
    problems.removeDuplicates();
    for (const QString& p : problems) Dialogs::message(p, Icon::Warning, this);
}

// `ShowIncomePeriod` + `BuildIncomeSummaryGrid` (and the expense ones).
void TfiBookEEByParast::showPeriod(Side side) {
    // The views are detached before detail and summary are replaced, because they hold pointers to
    // those members.
    const bool income = side == Side::Income;
    const BookGrid& year = income ? m_incomeYear : m_expenseYear;
    BookGrid& detail = income ? m_incomeDetail : m_expenseDetail;
    BookGrid& summary = income ? m_incomeSummary : m_expenseSummary;
    BookGridView* dv = income ? sgBookEE : sgBookExoEE;
    BookGridView* sv = income ? sgBookEESyn : sgBookExoEESyn;
    dv->setGrid(nullptr);
    sv->setGrid(nullptr);
    // The cut uses the edit fields' dates as they stand now, not PrintStartDate and PrintEndDate.
    std::optional<BookGrid> cut = CutJournalPeriod(year, edBookStartDate->DateStr(), edBookEndDate->DateStr());
    if (cut) {
        detail = std::move(*cut);
    } else {
        detail = BookGrid{};
        detail.titles = {QString(), QString(), QString()};
    }
    dv->setVisible(cut.has_value());
    summary = BuildJournalSummaryGrid(dmTables(), income ? m_incomePositions : m_expensePositions, detail);
    dv->setGrid(&detail);
    sv->setGrid(&summary);
}

// Keeps the chosen period as the print period and re-cuts both sides from the year grids already
// built; the database is not read again.
void TfiBookEEByParast::btGoClick() {
    PrintStartDate = edBookStartDate->DateStr();
    PrintEndDate = edBookEndDate->DateStr();
    guarded(this, [this] {
        showPeriod(Side::Income);
        showPeriod(Side::Expense);
    });
}

// Index 1 stands for all branches, with code -1. Any other item starts from head office and then
// looks for a Ypokat row whose description equals the item text. If no row matches, the
// head-office values stay.
void TfiBookEEByParast::cbYpokatSelect(int index) {
    const QString text = cbYpokat->itemText(index);
    if (index == 1) {
        m_main.BookBranchCode = -1;
        m_main.BookBranchDescr = allBranchesText();
    } else {
        m_main.BookBranchCode = 0;
        m_main.BookBranchDescr = QStringLiteral("ΕΔΡΑ");
        guarded(this, [&] {
            Database& db = dmTables().db();
            db.forEach(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ? AND Descr = ? ORDER BY AA LIMIT 1")
                           .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                       {session().CurrentCompany.CurrentXrisiCode, text}, [&](const Row& r) {
                           // Ordered by AA and stopped after the first row, so among equal
                           // descriptions the lowest AA wins.
                           m_main.BookBranchCode = int(r.integer(0));
                           m_main.BookBranchDescr = QStringLiteral("Υποκατ.") + r.text(1);
                           return false;
                       });
        });
    }
    WaitCursor wait;
    rebuild();
}

// Rows with keyAA 0 are ignored. A positive keyArticle means the document is finalised, and the
// user is told so before any rights check.
void TfiBookEEByParast::sgBookEEDblClick(BookGridView* grid, int gridRow) {
    const BookGrid* g = grid ? grid->grid() : nullptr;
    const BookRow* row = g ? g->row(gridRow) : nullptr;
    if (!row || row->keyAA == 0) return;
    const qint64 aa = row->keyAA;
    const int article = row->keyArticle;
    if (article > 0) {
        Dialogs::message(QStringLiteral("Το παραστατικό που επιλέξατε για Μεταβολή είναι οριστικοποιημένο. Η διαδικασία ακυρώνεται"),
                         Icon::Warning, this);
        return;
    }
    // The rights check for "I" comes before the AA range check, so a denied user is stopped even
    // on a row with a negative key.
    if (!RightsGate(QStringLiteral("I"), this)) return;
    if (aa <= 0) return;
    const EdraRec& c = session().CurrentCompany;
    // The main window's period becomes the whole year, which rebuild also reads later.
    m_main.PeriodStartDate = c.XrisiStartDate.str();
    m_main.PeriodEndDate = c.XrisiEndDate.str();
    guarded(this, [&] {
        TdmTables& dm = dmTables();
        Table& par = dm.tbl(QStringLiteral("tblParastat"));
        // The document list's showing sequence stands on tblParastat with tblKin and tblSyn open.
        for (const char* name : {"tblParastat", "tblKin", "tblSyn"}) {
            Table& t = dm.tbl(QString::fromLatin1(name));
            if (!t.active()) t.open();
        }
        // The AA lookup runs on the table with no named index. If no row has that AA, nothing is
        // shown.
        if (!par.indexName().isEmpty()) par.setIndexName(QString());
        if (par.findKey({aa})) documents::showChosenDocument(m_main);
    });
}

// Four sheets are written, the summaries first and then the details, income before expense. They
// are taken from the grids that the last showPeriod produced, along with the chosen paper size.
bool TfiBookEEByParast::miExportToExcelClick() {
    const QString path = journalWorkbookPath(session().CurrentCompany.AFM.str(), edBookStartDate->DateStr(),
                                             edBookEndDate->DateStr());
    std::vector<ExcelSheet> sheets;
    const auto sheet = [&](const QString& name, const BookGrid& g) { sheets.push_back({name, journalSheetTitle(name), &g, true}); };
    sheet(QStringLiteral("ΕΣΟΔΑ (ΣΥΝΟΠΤΙΚΑ)"), m_incomeSummary);
    sheet(QStringLiteral("ΕΞΟΔΑ (ΣΥΝΟΠΤΙΚΑ)"), m_expenseSummary);
    sheet(QStringLiteral("ΕΣΟΔΑ (ΑΝΑΛΥΤΙΚΑ)"), m_incomeDetail);
    sheet(QStringLiteral("ΕΞΟΔΑ (ΑΝΑΛΥΤΙΚΑ)"), m_expenseDetail);
    return exportBookWorkbook(path, journalInUseMessage(), sheets, rgPaperSize->ItemIndex(), this);
}

void TfiBookEEByParast::miCloseClick() { closeBookWindow(this); }

// The main window's book period is cleared before the default close handling.
void TfiBookEEByParast::closeEvent(QCloseEvent* e) {
    clearBookPeriod(m_main);
    QWidget::closeEvent(e);
}

}  // namespace vlt::books
