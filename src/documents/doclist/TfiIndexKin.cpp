/*
 * The document list window: it shows the documents of the chosen period, branch, type and
 * counterparty in a row grid, and for the current row positions tblParastat on its AA to show the
 * document's lines, totals and counterparty. ApplyDocumentFilter sets the table's filter and keeps
 * its dates; FillDocumentGrid then reads the rows between the narrower of those dates and the
 * edits' dates and shows the first one. Change leaves tblParastat on the chosen document and
 * accepts the dialog. Delete goes through the base class and then drops the row or reads the list
 * again. Print passes the grid's rows to the journal, leaving out rows whose date cannot be read.
 * While the grid is being refilled, m_filling keeps its clicks from being handled.
 */
#include "documents/doclist/TfiIndexKin.h"

#include <QAction>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "core/Common.h"
#include "core/DamagedRows.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/StoredAmount.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/entry/DocumentStore.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::documents {

namespace {

// Each call looks the table up by name. The handlers change its filter, index and position, and
// later steps rely on where it was left.
Table& parastat() { return dmTables().tbl(QStringLiteral("tblParastat")); }
Table& lines() { return dmTables().tbl(QStringLiteral("tblKin")); }
Table& synTable() { return dmTables().tbl(QStringLiteral("tblSyn")); }


// The fields of a line the lines grid shows, in its column order.
const QStringList& lineFields() {
    // The order must match the lines grid's columns. showLines shows entries 0 and 5 as text and
    // entries 1 to 4 as stored amounts.
    static const QStringList f = {QStringLiteral("LogCode"),  QStringLiteral("KathariAxia"), QStringLiteral("FPAValue"),
                                  QStringLiteral("AxiaFPA"),  QStringLiteral("TotalAxia"),   QStringLiteral("MSKKCode")};
    return f;
}

}  // namespace

// Shown whenever tblParastat cannot find the AA of the chosen row, whether on a click, a change or
// a delete.
QString documentMissingMessage() { return QStringLiteral("Πρόβλημα με το αρχείο το παραστατικών"); }

// The filter widgets come first because createFilterWidgets sets the focus chain. m_rows must
// exist before the grid gets it as its source. FormCreate runs last, once every widget it touches
// exists.
TfiIndexKin::TfiIndexKin(QWidget* parent) : DocumentListWindow(parent) {
    setObjectName(QStringLiteral("fiIndexKin"));
    setWindowTitle(QStringLiteral("Διαχείριση Κινήσεων"));
    resize(980, 680);

    // ---- Filter row.
    createFilterWidgets(FilterOrder::DatesFirst);
    sbSelectParCat->setToolTip(QStringLiteral("Επιλογή Τύπου Παραστατικού"));
    sbSelectCust->setToolTip(QStringLiteral("Επιλογή Συναλλασσόμενου"));
    for (QWidget* e : std::initializer_list<QWidget*>{edBookStartDate, edBookEndDate, edCustAFM})
        e->setMinimumWidth(95);
    edParCat->setMaximumWidth(70);

    auto* filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Από :"), this));
    filter->addWidget(edBookStartDate);
    filter->addWidget(new QLabel(QStringLiteral("Έως :"), this));
    filter->addWidget(edBookEndDate);
    filter->addWidget(new QLabel(QStringLiteral("Υποκατάστημα :"), this));
    filter->addWidget(cbYpokat, 1);
    filter->addWidget(new QLabel(QStringLiteral("Τύπος :"), this));
    filter->addWidget(edParCat);
    filter->addWidget(sbSelectParCat);
    filter->addWidget(new QLabel(QStringLiteral("Α.Φ.Μ. :"), this));
    filter->addWidget(edCustAFM);
    filter->addWidget(sbSelectCust);
    filter->addWidget(btGo);

    // ---- Documents.
    m_rows = std::make_unique<DocumentListRows>();
    sgParastatika = new RowGrid(this);
    sgParastatika->setObjectName(QStringLiteral("sgParastatika"));
    {
        QFont f = sgParastatika->font();
        f.setPointSize(8);
        sgParastatika->setFont(f);
    }
    // The grid has gridcol::Count columns but only six headings. The handlers read the further
    // columns through cell(): AA, AAArticle, InvoiceMark and Aitia.
    sgParastatika->setColumns(gridcol::Count,
                              {QStringLiteral("Ημερομηνία"), QStringLiteral("Τύπος"), QStringLiteral("Α/Α"),
                               QStringLiteral("Α.Φ.Μ."), QStringLiteral("Καθαρή Αξία"), QStringLiteral("Φ.Π.Α.")});
    sgParastatika->setRowSelect(true);
    sgParastatika->setDefaultRowHeight(20);
    sgParastatika->setSource(m_rows.get());
    sgParastatika->setColWidth(gridcol::ParDate, 85);
    sgParastatika->setColWidth(gridcol::CustAFM, 95);
    sgParastatika->setColWidth(gridcol::ParNbr, 70);
    sgParastatika->setColWidth(gridcol::KathariAxia, 80);
    sgParastatika->setColWidth(gridcol::AxiaFPA, 50);
    // Only the two amount columns are right-aligned; dates, types and numbers keep the default
    // alignment.
    sgParastatika->setColAlignment(gridcol::KathariAxia, Qt::AlignRight | Qt::AlignVCenter);
    sgParastatika->setColAlignment(gridcol::AxiaFPA, Qt::AlignRight | Qt::AlignVCenter);

    // ---- Lines of the current document.
    createLinesGrid();
    dbKiniseis->setDefaultRowHeight(20);
    // Widths for the line-code column and the four amount columns of lineFields().
    dbKiniseis->setColWidth(0, 90);
    for (int c = 1; c <= 4; ++c) dbKiniseis->setColWidth(c, 85);

    // ---- Totals and special taxes.
    QGroupBox* totals = createTotalsBox();
    totals->setObjectName(QStringLiteral("gbTotals"));
    for (QLabel* l : {lblKathariAxia, lblAxiaFpa, lblTotalAxia, lblEidikosForosPoso, lblEidikosForosPoso2})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // ---- Counterparty.
    QGroupBox* syn = createCounterpartyBox();
    syn->setObjectName(QStringLiteral("gbSyn"));

    // ---- Commands.
    createActions();
    createCommandButtons();

    // The document's lines take three shares of the lower strip, and each box takes one.
    auto* side = new QHBoxLayout;
    side->addWidget(dbKiniseis, 3);
    side->addWidget(totals, 1);
    side->addWidget(syn, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filter);
    layout->addWidget(sgParastatika, 3);
    layout->addLayout(side, 2);
    layout->addLayout(buttonRow({ToolButton2, btChange, btDel, btExit}));

    connect(acChange, &QAction::triggered, this, [this] { acChangeExecute(); });
    connect(acDel, &QAction::triggered, this, [this] { acDelExecute(); });
    connect(ToolButton2, &QPushButton::clicked, this, &TfiIndexKin::ToolButton2Click);
    connect(btGo, &QPushButton::clicked, this, &TfiIndexKin::btGoClick);
    connect(sbSelectParCat, &QPushButton::clicked, this, &TfiIndexKin::sbSelectParCatClick);
    connect(sbSelectCust, &QPushButton::clicked, this, &TfiIndexKin::sbSelectCustClick);
    // activated fires only when the user picks an entry, so filling cbYpokat in
    // loadBranchesAndPeriod does not refilter.
    connect(cbYpokat, &QComboBox::activated, this, [this](int) { cbYpokatSelect(); });
    connect(sgParastatika, &RowGrid::clicked, this, [this] {
        // While the grid is being reset, or a row is being removed, clicks are ignored. The code
        // that set m_filling calls sgParastatikaClick itself once the grid is settled.
        if (!m_filling) sgParastatikaClick();
    });
    // A double click, like Enter through eventFilter, runs the same checks as the Μεταβολή action.
    connect(sgParastatika, &RowGrid::doubleClicked, this, &TfiIndexKin::acChangeExecute);
    sgParastatika->installEventFilter(this);

    auto* keys = new EntryKeys(this, {});
    for (QWidget* w : std::initializer_list<QWidget*>{edBookStartDate, edBookEndDate, cbYpokat, edParCat, edCustAFM})
        keys->watch(w);

    FormCreate();
}

TfiIndexKin::~TfiIndexKin() {
    // The grid goes with the window's children, after the rows: it must not ask them any more.
    sgParastatika->setSource(nullptr);
}

// Starts with the head office (branch 0) and with no counterparty or type. The table filter is set
// here, but no rows are read.
void TfiIndexKin::FormCreate() {
    const auto [start, end] = loadBranchesAndPeriod();
    ApplyDocumentFilter(0, start, QString(), QString(), end);
}

// The arguments run start, afm, type, end. The dates are not part of the table filter: they are
// kept so that FillDocumentGrid can narrow the read to them.
void TfiIndexKin::ApplyDocumentFilter(int branch, const QString& start, const QString& afm, const QString& type,
                                      const QString& end) {
    parastat().setFilter(documentFilter(branch, afm, type));
    m_filterStart = start;
    m_filterEnd = end;
}

// Example: the filter was applied for 2024/01/01 to 2024/12/31 and the edits now hold 2024/03/01
// to 2025/01/31. The read then covers 2024/03/01 to 2024/12/31, because "yyyy/mm/dd" strings
// compare the same as dates. m_rowsStart/m_rowsEnd take the edits' dates, not the narrowed ones.
void TfiIndexKin::FillDocumentGrid() {
    const bool read = guarded(this, [&] {
        Table& par = parastat();
        if (!par.active()) {
            m_rows->clear();
            return;
        }
        m_rowsStart = edBookStartDate->DateStr();
        m_rowsEnd = edBookEndDate->DateStr();
        // Between the dates of the filter applied last and those of the two edits.
        m_rows->load(par, std::max(m_rowsStart, m_filterStart), std::min(m_rowsEnd, m_filterEnd));
        // This leaves tblParastat in key order for the findKey calls that follow.
        par.setIndexName(QString());
    });
    // When reading fails, the list is emptied so that no earlier rows stay on screen.
    if (!read) m_rows->clear();
    m_filling = true;
    // An empty list keeps one empty row.
    sgParastatika->resetRows();
    // Grid row 1 is the first data row; ToolButton2Click maps grid row r to entry r - 1.
    sgParastatika->setRow(1);
    sgParastatika->scrollToTop();
    m_filling = false;
    sgParastatikaClick();
}

// An empty or non-numeric AA cell gives 0, which every handler treats as no document.
qint64 TfiIndexKin::currentAA() const { return sgParastatika->cell(gridcol::AA, sgParastatika->row()).toLongLong(); }

void TfiIndexKin::clearDocument() {
    for (QLabel* l : {lbSynName, lbSynAFM, lbSynJob, lbSxolia, lblKathariAxia, lblAxiaFpa, lblTotalAxia,
                      lblEidikosForosDescr, lblEidikosForosPoso, lblEidikosForosDescr2, lblEidikosForosPoso2})
        l->clear();
    dbKiniseis->setRows({});
}

void TfiIndexKin::sgParastatikaClick() {
    // The panels are cleared first, so a failed lookup below leaves nothing from the previous
    // document.
    clearDocument();
    const qint64 aa = currentAA();
    // The empty row of an empty list stands for no document.
    if (aa == 0) return;
    const int row = sgParastatika->row();
    bool found = false;
    guarded(this, [&] {
        Table& par = parastat();
        if (!par.active()) return;
        if (!par.indexName().isEmpty()) par.setIndexName(QString());
        // findKey leaves tblParastat on the document when it is found. aclKinUpdate relies on that
        // and shows totals only when the table's AA matches the row.
        found = par.findKey({aa});
    });
    if (!found) {
        Dialogs::message(documentMissingMessage(), Icon::Warning, this);
        return;
    }
    guarded(this, [&] {
        const QString afm = sgParastatika->cell(gridcol::CustAFM, row);
        // A document with no tax number has no counterparty, so its reason (the Aitia column) is
        // shown instead.
        if (!afm.isEmpty()) {
            Table& syn = synTable();
            OpenForCall open(syn);
            // Searched in key order, whatever order the counterparty picker left.
            if (!syn.indexName().isEmpty()) syn.setIndexName(QString());
            if (syn.findKey({afm})) {
                lbSynName->setText(syn.asString(QStringLiteral("LastName")));
                lbSynAFM->setText(syn.asString(QStringLiteral("Afm")));
                lbSynJob->setText(syn.asString(QStringLiteral("Profession")));
            }
        } else {
            lbSxolia->setText(sgParastatika->cell(gridcol::Aitia, row));
        }
        // The lines are shown even when the counterparty is not found.
        showLines();
    });
    aclKinUpdate();
}

void TfiIndexKin::showLines() {
    Table& kin = lines();
    OpenForCall open(kin);
    std::vector<QStringList> rows;
    // An amount or rate the reading refuses as stored (an older version's «12a»), as it stands.
    const auto shown = [](const QVariant& v) { return shownStoredAmount(storedAmount(v)); };
    for (const QVariantList& v : kin.rows(lineFields())) {
        // QList::value gives an empty QVariant for a missing entry, so a short row shows blanks
        // instead of failing.
        rows.push_back({v.value(0).toString(), shown(v.value(1)), shown(v.value(2)), shown(v.value(3)), shown(v.value(4)),
                        v.value(5).toString()});
    }
    dbKiniseis->setRows(std::move(rows));
}

// The totals stay cleared unless tblParastat is active, stands on a row and that row's AA equals
// the grid's current AA. Each special-tax amount is read only when its description is non-empty;
// otherwise it stays a default StoredAmount.
void TfiIndexKin::aclKinUpdate() {
    clearTotals();
    if (currentAA() == 0) return;
    guarded(this, [&] {
        Table& par = parastat();
        if (!par.active() || !par.hasRow() || par.asInteger64(QStringLiteral("AA")) != currentAA()) return;
        Totals t;
        t.kathariAxia = storedAmount(par.value(QStringLiteral("KathariAxia")));
        t.axiaFpa = storedAmount(par.value(QStringLiteral("AxiaFPA")));
        t.totalAxia = storedAmount(par.value(QStringLiteral("TotalAxia")));
        t.eForosDescr = par.asString(QStringLiteral("EForosDescr"));
        if (!t.eForosDescr.isEmpty()) t.eForosPoso = storedAmount(par.value(QStringLiteral("EForosPoso")));
        t.eForosDescr2 = par.asString(QStringLiteral("EForosDescr2"));
        if (!t.eForosDescr2.isEmpty()) t.eForosPoso2 = storedAmount(par.value(QStringLiteral("EForosPoso2")));
        showTotals(t);
    });
}

// The filter is rebuilt from the branch chosen and the current edits, then the list is read again.
void TfiIndexKin::refilter() {
    ApplyDocumentFilter(BookBranchCode, edBookStartDate->DateStr(), edCustAFM->text(), edParCat->text(),
                        edBookEndDate->DateStr());
    FillDocumentGrid();
}

void TfiIndexKin::cbYpokatSelect() {
    takeBranchOfCombo();
    refilter();
}

void TfiIndexKin::btGoClick() { refilter(); }

void TfiIndexKin::sbSelectParCatClick() {
    if (pickDocumentTypeToFilter()) refilter();
}

void TfiIndexKin::sbSelectCustClick() {
    if (pickCounterpartyToFilter()) refilter();
}

void TfiIndexKin::acDelExecute() {
    const int row = sgParastatika->row();
    const DeleteOutcome outcome =
        deleteChosenDocument(currentAA(), sgParastatika->cell(gridcol::AAArticle, row),
                             sgParastatika->cell(gridcol::InvoiceMark, row), documentMissingMessage());
    if (outcome == DeleteOutcome::NotDone) return;
    // Missing is handled like Deleted, because in both cases the document is no longer stored.
    if (outcome == DeleteOutcome::Deleted || outcome == DeleteOutcome::Missing) {
        // The document is no longer stored: its row goes and the next one shows, with its lines,
        // totals and counterparty. Nothing else of the list changed, so nothing is read again.
        m_filling = true;
        sgParastatika->removeRow(row);
        m_filling = false;
        sgParastatikaClick();
    } else {
        // A refusal found by the store, or a failure: the list shows what is stored now.
        FillDocumentGrid();
    }
}

void TfiIndexKin::acChangeExecute() {
    // The finalisation test comes first, so an empty row is refused as well.
    if (sgParastatika->cell(gridcol::AAArticle, sgParastatika->row()) != QLatin1String("0")) {
        Dialogs::message(msg::changeRefusedFinal(), Icon::Warning, this);
        return;
    }
    // The right is checked after the finalisation test, so a finalised document is refused without
    // a rights prompt.
    if (!RightsGate(QStringLiteral("I"), this)) return;
    const qint64 aa = currentAA();
    if (aa == 0) return;
    // The caller reads the document on which tblParastat stands.
    bool found = false;
    guarded(this, [&] {
        Table& par = parastat();
        // If the table already stands on this AA, it is not searched again.
        found = par.active() && ((par.hasRow() && par.asInteger64(QStringLiteral("AA")) == aa) || par.findKey({aa}));
    });
    if (!found) {
        Dialogs::message(documentMissingMessage(), Icon::Warning, this);
        return;
    }
    // accept() closes the dialog as Accepted while tblParastat stays on the document.
    accept();
}

void TfiIndexKin::ToolButton2Click() {
    // A document whose date no date field reads lies in no period: the journal leaves it out and
    // names it, as every computation does. (Grid row r shows the rows' entry r - 1.)
    QList<QStringList> gridRows;
    QList<int> leftOut;
    for (int r = 1; r < sgParastatika->rowCount(); ++r) {
        // A grid row with no entry in m_rows is passed on as shown, with no date check.
        if (r - 1 < m_rows->count() && m_rows->at(r - 1).UnreadableDate) leftOut << r - 1;
        else gridRows << sgParastatika->rowCells(r);
    }
    QString damage;
    if (!leftOut.isEmpty()) {
        guarded(this, [&] {
            Database& db = dmTables().db();
            // The bound fiscal year's dates let dateFault decide which fault a stored date has.
            const FiscalYearDates year = fiscalYearDates(db, db.boundYear());
            RowDamage rows;
            for (const int index : leftOut) {
                const QByteArray date = m_rows->storedDate(index).toUtf8();
                RowFault fault = RowFault::badDate;
                // If dateFault gives no finding, the fault is set back to badDate, so each
                // left-out row is noted with a fault.
                if (!dateFault(date, year.from, year.to, fault)) fault = RowFault::badDate;
                rows.note({m_rows->at(index).AA, 0, fault, date});
            }
            // If this step fails, damage stays empty and the journal is printed without the
            // notice.
            damage = rows.message(db);
        });
    }
    printJournal(gridRows, damage);
}

bool TfiIndexKin::eventFilter(QObject* watched, QEvent* event) {
    // Enter on the grid runs the change command and is consumed. Every other event goes to
    // QDialog's handling.
    if (watched == sgParastatika && event->type() == QEvent::KeyPress &&
        lists::isEnterKey(static_cast<QKeyEvent*>(event)->key())) {
        acChangeExecute();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::documents
