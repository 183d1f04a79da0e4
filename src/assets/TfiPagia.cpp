/*
 * Runs the fixed-asset management window: a branch selector, the asset list of the active fiscal
 * year and the depreciation rows of the selected asset. AssetList holds the rows; showList()
 * copies them into DBGrid1, then syncs the hidden dbedAA edit with the current asset's AA, and
 * dbedAAChange() enables the asset buttons and refills the depreciation grid from the database.
 * Each change (save, delete, sale, changing or deleting the last depreciation) is made by a
 * namespace function on the database and followed by reloadOn(), which reloads the list and
 * selects the affected asset or a fallback position. Database work runs inside guarded(), whose
 * result lets a caller stop before its next step. OpenFixedAssets builds the window from the
 * session's current company and year and runs it modally.
 */
#include "assets/TfiPagia.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <algorithm>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/AssetDialogs.h"
#include "assets/AssetStatements.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"

namespace vlt::assets {

namespace {

constexpr int kAssetAACol = 6;  // hidden
// This cell holds the fiscal-year code that lastSelectedCode() reads back to match against the
// asset's last depreciation row.
constexpr int kYearCodeCol = 3;  // hidden, in the depreciation grid

// A rate as the list shows it, ungrouped; one the reading refuses as stored, as it stands.
QString plain(const StoredAmount& x) { return x.sound() ? greek::formatFixed(x.value, 2, false) : x.asStored; }
// An amount as every window and printout shows it: grouped in thousands; one the reading refuses
// as stored, as it stands.
QString grouped(const StoredAmount& x) { return shownStoredAmount(x); }

}  // namespace

// The order matters: FormCreate() creates the widgets that fillBranches() and showList() fill, and
// m_list is built before the body so fillBranches() can ask it for the year code.
TfiPagia::TfiPagia(Database& db, const AssetYear& year, int branch, QWidget* parent)
    : QDialog(parent), m_db(db), m_list(std::make_unique<AssetList>(db, year)) {
    FormCreate();
    BranchCode = branch;
    fillBranches(branch);
    // The list opens on the branch passed in even when fillBranches() found no matching item and
    // left the combo on the head office.
    m_list->openOn(branch);
    showList(0);
}

TfiPagia::~TfiPagia() = default;

void TfiPagia::FormCreate() {
    setObjectName(QStringLiteral("fiPagia"));
    setWindowTitle(QStringLiteral("Διαχείριση Παγίων"));
    resize(1100, 600);

    cbYpokat = new QComboBox(this);
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    cbYpokat->setMinimumWidth(320);
    auto* lbYpokat = new QLabel(QStringLiteral("Υποκατάστημα Εταιρείας :"), this);
    lbYpokat->setBuddy(cbYpokat);

    // Seven columns; the last holds the AA and is hidden, so only the six visible ones get widths.
    DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"),
                       {QStringLiteral("Ημερ/νία"), QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή"),
                        QStringLiteral("Συντ. (%)"), QStringLiteral("Αξία Αγοράς"), QStringLiteral("Αναπόσβ. Αξία"),
                        QStringLiteral("AA")});
    DBGrid1->setColumnHidden(kAssetAACol, true);
    const QList<int> widths = {80, 90, 260, 60, 90, 90};
    for (int c = 0; c < widths.size(); ++c) DBGrid1->setColWidth(c, widths[c]);
    // The rate, purchase value and residual columns are right-aligned.
    for (int c = 3; c <= 5; ++c) DBGrid1->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    DBGrid1->setDefaultRowHeight(20);
    // Never shown; it holds the current asset's AA as text, and a change of that text is what
    // makes the click handler call dbedAAChange().
    dbedAA = new QLineEdit(this);
    dbedAA->setObjectName(QStringLiteral("dbedAA"));
    dbedAA->setVisible(false);

    sgPagAposv = new StringGrid(this);
    // Four columns but two titles and widths: the year's description and the depreciation amount,
    // then the asset AA and the year code that FillDepreciationGrid() writes.
    setUpGrid(*sgPagAposv, QStringLiteral("sgPagAposv"), 4, {QStringLiteral("Χρήση"), QStringLiteral("Αποσβ. Αξία")},
              {110, 70});
    sgPagAposv->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    sgPagAposv->setCellStyle([this](int col, int row, CellStyle& s) { sgPagAposvDrawCell(col, row, s); });

    btInsertPag = makeButton(this, QStringLiteral("btInsertPag"), QStringLiteral("Εισαγωγή Παγίου"));
    btModifyPagio = makeButton(this, QStringLiteral("btModifyPagio"), QStringLiteral("Μεταβολή Παγίου"));
    btDeletePagio = makeButton(this, QStringLiteral("btDeletePagio"), QStringLiteral("Διαγραφή Παγίου"));
    btPagioSold = makeButton(this, QStringLiteral("btPagioSold"), QStringLiteral("Πώληση Παγίου"));
    btModifyAposv = makeButton(this, QStringLiteral("btModifyAposv"), QStringLiteral("Μεταβολή"));
    btDeleteAposv = makeButton(this, QStringLiteral("btDeleteAposv"), QStringLiteral("Διαγραφή"));
    btPreviewPagia = makeButton(this, QStringLiteral("btPreviewPagia"), QStringLiteral("Προεπισκόπιση Μητρώου Παγίων"));
    // btPrintPagiaClick() reads this Tag: 1 previews, 0 prints.
    btPreviewPagia->setProperty("Tag", 1);
    btPrintPagia = makeButton(this, QStringLiteral("btPrintPagia"), QStringLiteral("Εκτύπωση Μητρώου Παγίων"));
    btPrintPagia->setProperty("Tag", 0);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* top = new QHBoxLayout;
    top->addWidget(lbYpokat);
    top->addWidget(cbYpokat);
    top->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(DBGrid1, 1);
    auto* assetButtons = new QHBoxLayout;
    for (QPushButton* b : {btInsertPag, btModifyPagio, btDeletePagio, btPagioSold}) assetButtons->addWidget(b);
    assetButtons->addStretch();
    left->addLayout(assetButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(sgPagAposv, 1);
    auto* aposvButtons = new QHBoxLayout;
    aposvButtons->addWidget(btModifyAposv);
    aposvButtons->addWidget(btDeleteAposv);
    right->addLayout(aposvButtons);
    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 3);
    middle->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(buttonRow({btPreviewPagia, btPrintPagia, btExit}));

    connect(btInsertPag, &QPushButton::clicked, this, &TfiPagia::btInsertPagClick);
    connect(btModifyPagio, &QPushButton::clicked, this, &TfiPagia::btModifyPagioClick);
    connect(DBGrid1, &StringGrid::doubleClicked, this, &TfiPagia::btModifyPagioClick);
    connect(btDeletePagio, &QPushButton::clicked, this, &TfiPagia::btDeletePagioClick);
    connect(btPagioSold, &QPushButton::clicked, this, &TfiPagia::btPagioSoldClick);
    connect(btModifyAposv, &QPushButton::clicked, this, &TfiPagia::btModifyAposvClick);
    connect(btDeleteAposv, &QPushButton::clicked, this, &TfiPagia::btDeleteAposvClick);
    connect(btPreviewPagia, &QPushButton::clicked, this, [this] { btPrintPagiaClick(btPreviewPagia); });
    connect(btPrintPagia, &QPushButton::clicked, this, [this] { btPrintPagiaClick(btPrintPagia); });
    connect(btExit, &QPushButton::clicked, this, &TfiPagia::btExitClick);
    setClosesWindow(btExit);
    connect(cbYpokat, &QComboBox::activated, this, &TfiPagia::cbYpokatSelect);
    // A click refreshes the depreciation grid only when it lands on another asset; clicking the
    // same row again changes nothing.
    connect(DBGrid1, &StringGrid::clicked, this, [this] {
        const AssetRow a = currentAsset();
        const QString aa = a.AA > 0 ? QString::number(a.AA) : QString();
        if (aa != dbedAA->text()) {
            dbedAA->setText(aa);
            dbedAAChange();
        }
    });
    // The combo takes no typed characters; Enter moves on and Esc closes.
    auto* keys = new EntryKeys(this, {});
    keys->watch(cbYpokat);
}

// The head office is item 0 with data 0; the branches of the list's fiscal year follow in AA
// order. With branch 0, or a branch not found, the combo stays on the head office; a branch read
// as the third row becomes index 3.
void TfiPagia::fillBranches(int branch) {
    cbYpokat->clear();
    cbYpokat->addItem(QStringLiteral("Έδρα"), 0);
    int chosen = 0;
    m_db.forEach(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, AA")
                     .arg(m_db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                 {m_list->year().code}, [&](const Row& r) {
                     const int aa = int(r.integer(0));
                     cbYpokat->addItem(r.text(1), aa);
                     if (branch != 0 && aa == branch) chosen = cbYpokat->count() - 1;
                     return true;
                 });
    cbYpokat->setCurrentIndex(chosen);
}

// Maps the grid's current row to a list index by removing the fixed header rows; -1 for an empty
// list or a row outside it.
int TfiPagia::currentIndex() const {
    if (m_list->isEmpty()) return -1;
    const int i = DBGrid1->row() - DBGrid1->fixedRows();
    return i >= 0 && i < m_list->count() ? i : -1;
}

// Nothing selected yields an empty AssetRow; callers test its AA for 0 and stop.
AssetRow TfiPagia::currentAsset() const {
    const int i = currentIndex();
    return i < 0 ? AssetRow{} : m_list->rows()[i];
}

// A start date with no nearest asset leaves the list where the constructor's showList(0) put it.
void TfiPagia::locateNearest(const QString& startBuyDate) {
    const int i = m_list->nearest(startBuyDate);
    if (i >= 0) showList(i);
}

// Rebuilds the grid from the list rows and selects current clamped into range: current 5 on a
// three-asset list selects index 2.
void TfiPagia::showList(int current) {
    std::vector<QStringList> rows;
    rows.reserve(size_t(m_list->count()));
    for (const AssetRow& a : m_list->rows())
        rows.push_back({a.BuyDateForShow, a.Code, a.Descr, plain(a.asStored.Synt), grouped(a.asStored.AxiaAgoras),
                        grouped(a.asStored.RestAxia), QString::number(a.AA)});
    DBGrid1->setRows(std::move(rows));
    if (!m_list->isEmpty()) {
        current = std::clamp(current, 0, m_list->count() - 1);
        // The blocker stops the grid from emitting signals while the row is set from code.
        QSignalBlocker quiet(DBGrid1);
        DBGrid1->setRow(current + DBGrid1->fixedRows());
    }
    // Unlike the click handler, this refreshes every time, since the rows under the same AA may
    // have changed after a reload.
    const AssetRow a = currentAsset();
    dbedAA->setText(a.AA > 0 ? QString::number(a.AA) : QString());
    dbedAAChange();
}

// Selects asset aa after the reload; when indexOf finds no such asset, the position fallback is
// used instead and showList() clamps it.
void TfiPagia::reloadOn(int aa, int fallback) {
    m_list->reload();
    const int i = m_list->indexOf(aa);
    showList(i >= 0 ? i : fallback);
}

// The asset buttons depend only on whether the list has rows; FillDepreciationGrid() sets the
// depreciation buttons.
void TfiPagia::dbedAAChange() {
    const bool any = !m_list->isEmpty();
    btModifyPagio->setEnabled(any);
    btDeletePagio->setEnabled(any);
    btPagioSold->setEnabled(any);
    FillDepreciationGrid();
}

void TfiPagia::FillDepreciationGrid() {
    const AssetRow a = currentAsset();
    QList<DepreciationRow> rows;
    // A failed read leaves rows empty, so the grid is hidden as if the asset had no depreciation
    // rows.
    if (a.AA > 0) guarded(this, [&] { rows = m_list->depreciation(a.AA); });
    if (rows.isEmpty()) {
        sgPagAposv->setRows({});
        sgPagAposv->setVisible(false);
        btModifyAposv->setEnabled(false);
        btDeleteAposv->setEnabled(false);
        return;
    }
    std::vector<QStringList> cells;
    for (const DepreciationRow& r : rows)
        cells.push_back({r.XrisiDescr, grouped(r.asStored), QString::number(r.PagioAA), QString::number(r.XrisiCode)});
    sgPagAposv->setRows(std::move(cells));
    sgPagAposv->setVisible(true);
    btModifyAposv->setEnabled(true);
    btDeleteAposv->setEnabled(true);
}

// Only the depreciation amount is right-aligned; the other cells keep the grid's default.
void TfiPagia::sgPagAposvDrawCell(int col, int, CellStyle& style) {
    if (col == 1) style.alignment = Qt::AlignRight | Qt::AlignVCenter;
}

// BranchCode takes the item's data (0 for the head office) before the list is reopened on that
// branch, which then starts on its first asset.
void TfiPagia::cbYpokatSelect() {
    BranchCode = cbYpokat->currentData().toInt();
    guarded(this, [&] {
        m_list->chooseBranch(BranchCode);
        showList(0);
    });
}

// ---- Assets ----------------------------------------------------------------------------------

void TfiPagia::SaveAsset(const AssetInput& in) {
    // The position is taken before saving; with nothing selected it is -1, and the fallback below
    // becomes the first row.
    const int at = currentIndex();
    AssetOutcome o;
    // A save the code refuses comes back in o.message and leaves the list untouched.
    if (!guarded(this, [&] { o = assets::SaveAsset(m_db, BranchCode, in); })) return;
    if (!o.ok) {
        Dialogs::message(o.message, Icon::Warning, this);
        return;
    }
    // The saved asset, new or changed, is selected by the AA the outcome returns.
    guarded(this, [&] { reloadOn(o.AA, std::max(at, 0)); });
}

void TfiPagia::btInsertPagClick() {
    TfiNewPagio dialog(this);
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    SaveAsset(dialog.input());
}

void TfiPagia::btModifyPagioClick() {
    const AssetRow a = currentAsset();
    if (a.AA == 0) return;
    bool locked = false;
    // Figures already carried by depreciation rows (of any fiscal year) are not typed over.
    if (!guarded(this, [&] { locked = depreciationCount(m_db, a.AA) > 0; }))
        return;
    TfiNewPagio dialog(this);
    // The stored forms of the figures are passed, so a figure the reading refuses reaches the
    // dialog as it stands.
    dialog.setAsset({a.AA, a.Code, a.Descr, a.asStored.Synt, a.asStored.AxiaAgoras, a.asStored.RestAxia, a.BuyDate}, locked);
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    SaveAsset(dialog.input());
}

void TfiPagia::btDeletePagioClick() {
    const AssetRow a = currentAsset();
    if (a.AA == 0) return;
    // Nothing is deleted unless the user answers Yes.
    if (Dialogs::ask(msg::deleteAssetQuestion(a.Descr), Buttons::YesNo, this) != Answer::Yes) return;
    const int at = currentIndex();
    guarded(this, [&] { deleteAsset(m_db, a.AA); });
    // Reloads with AA 0, the value the window uses for no asset, so the deleted asset's position
    // is kept and clamped if it was the last row.
    guarded(this, [&] { reloadOn(0, at); });
}

void TfiPagia::btPagioSoldClick() {
    const AssetRow a = currentAsset();
    if (a.AA == 0) return;
    TfiPagioSold dialog(this);
    // The dialog starts from the sale date and sale value already stored for the asset.
    dialog.setSale(a.SoldDate, a.asStored.AxiaSold);
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    const int at = currentIndex();
    AssetOutcome o;
    if (!guarded(this, [&] { o = sellAsset(m_db, a.AA, dialog.soldDate(), dialog.edAxiaSold->amountToKeep()); }))
        return;
    // A refused sale is reported, but the list is still reloaded on the same asset.
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    guarded(this, [&] { reloadOn(a.AA, at); });
}

// ---- Depreciation rows -----------------------------------------------------------------------

int TfiPagia::lastSelectedCode(const QString& refusal, DepreciationRow* last) {
    const AssetRow a = currentAsset();
    const int row = sgPagAposv->row();
    // Rows below 1 are refused, as is a hidden grid, which FillDepreciationGrid() leaves when the
    // asset has no depreciation rows; these cases return silently.
    if (a.AA == 0 || sgPagAposv->isHidden() || row < 1 || row >= sgPagAposv->rowCount()) return -1;
    const int code = sgPagAposv->cell(kYearCodeCol, row).toInt();
    QList<DepreciationRow> rows;
    // The rows are read again rather than taken from the grid, so the check runs against what the
    // database holds now.
    if (!guarded(this, [&] { rows = m_list->depreciation(a.AA); })) return -1;
    // With rows for years 3, 4 and 5, selecting year 4 shows the refusal; only 5 passes.
    if (rows.isEmpty() || rows.last().XrisiCode != code) {
        Dialogs::message(refusal, Icon::Warning, this);
        return -1;
    }
    *last = rows.last();
    return code;
}

void TfiPagia::btModifyAposvClick() {
    DepreciationRow last;
    const int code = lastSelectedCode(msg::onlyLastChange(), &last);
    if (code < 0) return;
    const AssetRow a = currentAsset();
    // No residual is worked out of a figure the reading refuses as stored.
    if (const AssetOutcome unread = unreadDepreciationFigures(a, last.asStored); !unread.ok) {
        Dialogs::message(unread.message, Icon::Warning, this);
        return;
    }
    TfiNewAposv dialog(this);
    dialog.edAA->setText(QString::number(a.AA));
    dialog.edCode->setText(a.Code);
    dialog.edDescr->setText(a.Descr);
    dialog.edSynt->setStored(a.asStored.Synt);
    dialog.edAxiaAgoras->setValue(a.AxiaAgoras);
    dialog.edBuyDate->setDateStr(a.BuyDate);
    // The residual before the last depreciation; edNewAnaposv shows the current residual after it.
    dialog.edRestAxia->setValue(residualBefore(a, last));
    dialog.edNewAnaposv->setValue(a.RestAxia);
    dialog.edNewAposv->setValue(last.AposvAxia);
    // The year's description is taken from the selected grid row.
    dialog.edXrisi->setText(sgPagAposv->cell(0, sgPagAposv->row()));
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    const int at = currentIndex();
    AssetOutcome o;
    if (!guarded(this, [&] {
            // The change is written against both the selected row's year code and the active
            // year's code.
            o = changeLastDepreciation(m_db, a.AA, code, m_list->year().code, dialog.edNewAposv->Value());
        }))
        return;
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    guarded(this, [&] { reloadOn(a.AA, at); });
}

void TfiPagia::btDeleteAposvClick() {
    DepreciationRow last;
    const int code = lastSelectedCode(msg::onlyLastDelete(), &last);
    if (code < 0) return;
    const AssetRow a = currentAsset();
    if (const AssetOutcome unread = unreadDepreciationFigures(a, last.asStored); !unread.ok) {
        Dialogs::message(unread.message, Icon::Warning, this);
        return;
    }
    // Asks only after both checks pass, so a refused row never reaches the question.
    if (Dialogs::ask(msg::deleteDepreciationQuestion(a.Descr), Buttons::YesNo, this) != Answer::Yes) return;
    const int at = currentIndex();
    AssetOutcome o;
    // Deletes against both the selected row's year code and the active year's code.
    if (!guarded(this, [&] { o = deleteLastDepreciation(m_db, a.AA, code, m_list->year().code); })) return;
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    guarded(this, [&] { reloadOn(a.AA, at); });
}

// ---- Register printout -----------------------------------------------------------------------

void TfiPagia::btPrintPagiaClick(QPushButton* sender) {
    // The answer is stored in GroupByCode and passed with the request.
    GroupByCode = Dialogs::ask(msg::groupingQuestion(), Buttons::YesNo, this) == Answer::Yes;
    AssetRegisterRequest request;
    // Every asset the list holds goes into the request, in list order.
    for (const AssetRow& a : m_list->rows()) request.assets.append(a.AA);
    request.groupByCode = GroupByCode;
    request.branchText = cbYpokat->currentText();
    // A null sender or any Tag other than 1 prints rather than previews.
    request.preview = sender && sender->property("Tag").toInt() == 1;
    PrintAssetRegister(request, this);
    // The list is left on its first asset, as after walking it for the printout.
    showList(0);
}

// ---- Opening ---------------------------------------------------------------------------------

// TfiMain.OpenFixedAssets
void OpenFixedAssets(QWidget* parent, int branchCode, const QString& startBuyDate) {
    // The fiscal year comes from the session's current company: its code and its start and end
    // dates as text.
    const EdraRec& c = Session::current().CurrentCompany;
    const AssetYear year{c.CurrentXrisiCode, c.XrisiStartDate.str(), c.XrisiEndDate.str()};
    std::unique_ptr<TfiPagia> window;
    // If building the window or locating the start date fails, nothing is shown; the window runs
    // only when both steps succeed.
    if (!guarded(parent, [&] {
            window = std::make_unique<TfiPagia>(dmTables().db(), year, branchCode, parent);
            window->locateNearest(startBuyDate);
        }))
        return;
    // Runs the window modally; the unique_ptr destroys it when the function returns.
    Dialogs::execModal(*window);
}

}  // namespace vlt::assets
