/*
 * The company cash-book window. It keeps a CashSelection (m_sel) that every refresh passes to
 * movements::ComputeCashBalance. Open fills the period from the cash book, loads the branches and
 * computes. Each branch choice, view choice or «→» first copies the shown dates into m_sel and
 * then recomputes. The rows read are kept in m_rows, and grid row i shows m_rows[i - 1], so row 0
 * is never a movement. Change and delete are offered only for the window's own rows, and every
 * save or delete ends in a recompute. Printing uses m_rows and the period of the last compute.
 */
#include "documents/cash/TfiTameio.h"

#include "documents/cash/CashWindowHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/cash/CashReports.h"
#include "documents/cash/CashWindowParts.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"

namespace vlt::documents {

using namespace movements;

namespace {

// The grid column of the running balance ("Υπόλοιπο"). updateNewButton hides it in the two cheque
// views, where a new movement is not offered either.
constexpr int kBalanceColumn = 3;

}  // namespace

TfiTameio::TfiTameio(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiTameio"));
    setWindowTitle(QStringLiteral("Διαχείριση Ταμείου Εταιρείας"));
    resize(820, 600);

    auto* gbBranch = new QGroupBox(QStringLiteral("Επιλογή Υποκαταστήματος Εταιρείας :"), this);
    cbCompYpokat = makeList(QStringLiteral("cbCompYpokat"), {headOffice(), allBranches()}, gbBranch);
    cbCompYpokat->setCurrentIndex(0);
    auto* branchLayout = new QHBoxLayout(gbBranch);
    branchLayout->addWidget(new QLabel(QStringLiteral("Υποκατάστημα Εταιρείας :"), gbBranch));
    branchLayout->addWidget(cbCompYpokat, 1);

    auto* gbView = new QGroupBox(QStringLiteral("Επιλογή Στοιχείων προς Επεγεργασία"), this);
    cbTameioType = makeList(QStringLiteral("cbTameioType"),
                            {QStringLiteral("Μετρητά"), QStringLiteral("Επιταγές Εισπρακτέες"),
                             QStringLiteral("Επιταγές Πληρωτέες"), QStringLiteral("Συνολικά (Μετρητά + Επιταγές)")},
                            gbView);
    cbTameioType->setCurrentIndex(0);
    edStartDate = named(new TMaskEditDate(gbView), QStringLiteral("edStartDate"));
    edStartDate->setMinimumWidth(100);
    edEndDate = named(new TMaskEditDate(gbView), QStringLiteral("edEndDate"));
    edEndDate->setMinimumWidth(100);
    btGo = makeButton(gbView, QStringLiteral("btGo"), QStringLiteral("→"));
    auto* viewLayout = new QGridLayout(gbView);
    viewLayout->addWidget(new QLabel(QStringLiteral("Επεξεργασία Κινήσεων Ταμείου που έγιναν  με :"), gbView), 0, 0);
    viewLayout->addWidget(cbTameioType, 0, 1, 1, 4);
    viewLayout->addWidget(new QLabel(QStringLiteral("Επεξεργασία Κινήσεων από :"), gbView), 1, 0);
    viewLayout->addWidget(edStartDate, 1, 1);
    viewLayout->addWidget(new QLabel(QStringLiteral("Έως :"), gbView), 1, 2);
    viewLayout->addWidget(edEndDate, 1, 3);
    viewLayout->addWidget(btGo, 1, 4);

    dbgKiniseis = makeGrid(this, QStringLiteral("dbgKiniseis"),
                           {QStringLiteral("Ημερ/νία"), QStringLiteral("Τύπος Συναλλαγής"), QStringLiteral("Ποσό"),
                            QStringLiteral("Υπόλοιπο")});
    dbgKiniseis->setRowSelect(true);
    dbgKiniseis->setColWidth(0, 90);
    dbgKiniseis->setColWidth(1, 340);
    dbgKiniseis->setColWidth(2, 130);
    dbgKiniseis->setColWidth(3, 140);
    dbgKiniseis->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    dbgKiniseis->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);

    btNewKinisi = makeButton(this, QStringLiteral("btNewKinisi"), QStringLiteral("Νέα Κίνηση"));
    btModifyKinisi = makeButton(this, QStringLiteral("btModifyKinisi"), QStringLiteral("Μεταβολή Κίνησης"));
    btDeleteKinisi = makeButton(this, QStringLiteral("btDeleteKinisi"), QStringLiteral("Διαγραφή Κίνησης"));
    btPreviewTameio = makeButton(this, QStringLiteral("btPreviewTameio"), QStringLiteral("Προεπισκόπιση"));
    btPrintTameio = makeButton(this, QStringLiteral("btPrintTameio"), QStringLiteral("Εκτύπωση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    btModifyKinisi->setEnabled(false);
    btDeleteKinisi->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(gbBranch, 1);
    top->addWidget(gbView, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(dbgKiniseis, 1);
    layout->addLayout(buttonRow({btNewKinisi, btModifyKinisi, btDeleteKinisi, btPreviewTameio, btPrintTameio, btExit}));

    connect(cbCompYpokat, &QComboBox::activated, this, &TfiTameio::cbCompYpokatSelect);
    connect(cbTameioType, &QComboBox::activated, this, &TfiTameio::cbTameioTypeSelect);
    connect(btGo, &QPushButton::clicked, this, &TfiTameio::btGoClick);
    connect(btNewKinisi, &QPushButton::clicked, this, &TfiTameio::btNewKinisiClick);
    connect(btModifyKinisi, &QPushButton::clicked, this, &TfiTameio::btModifyKinisiClick);
    connect(btDeleteKinisi, &QPushButton::clicked, this, &TfiTameio::btDeleteKinisiClick);
    connect(btPreviewTameio, &QPushButton::clicked, this, [this] { btPrintTameioClick(true); });
    connect(btPrintTameio, &QPushButton::clicked, this, [this] { btPrintTameioClick(false); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(dbgKiniseis, &StringGrid::clicked, this, &TfiTameio::currentRowChanged);

    auto* keys = new EntryKeys(this, {});
    for (QWidget* w : std::initializer_list<QWidget*>{cbCompYpokat, cbTameioType, edStartDate, edEndDate})
        keys->watch(w);
    // The selection starts on the cash view and the head office (compBranch 0), matching index 0
    // of both lists. The period is left for Open, which must run before the first compute.
    m_sel.view = CashView::Cash;
    m_sel.compBranch = 0;
}

void TfiTameio::Open() {
    std::pair<QString, QString> dates;
    // When the read does not complete, both strings stay empty and are still put in the edits and
    // the selection.
    guarded(this, [&] { dates = cashBookDates(dmTables().db()); });
    edStartDate->setDateStr(dates.first);
    edEndDate->setDateStr(dates.second);
    m_sel.from = dates.first;
    m_sel.to = dates.second;
    // The branches are loaded before the first compute, which still uses the compBranch 0 set by
    // the constructor.
    LoadCompanyBranches();
    ComputeCashBalance();
}

void TfiTameio::LoadCompanyBranches() { loadCompanyBranches(this, cbCompYpokat, m_branchCodes); }

// A new movement needs a single company branch, meaning chosenCompanyBranch gave a value, and the
// cash or combined view. For example, the cheques-received view disables it and hides the balance
// column, whatever the branch.
void TfiTameio::updateNewButton() {
    const CashView v = m_sel.view;
    btNewKinisi->setEnabled(m_sel.compBranch.has_value() && (v == CashView::Cash || v == CashView::All));
    dbgKiniseis->setColumnHidden(kBalanceColumn, !(v == CashView::Cash || v == CashView::All));
}

// A choice of branch or view computes over the dates the window shows, as «Εμφάνιση» does, never
// over those of an earlier «Εμφάνιση» typed over since.
void TfiTameio::takeShownDates() {
    m_sel.from = edStartDate->DateStr();
    m_sel.to = edEndDate->DateStr();
}

void TfiTameio::cbCompYpokatSelect() {
    takeShownDates();
    m_sel.compBranch = chosenCompanyBranch(cbCompYpokat, m_branchCodes);
    // Only a single branch replaces CompBranchCode, the branch saveFrom writes with; otherwise it
    // keeps the last one chosen.
    if (m_sel.compBranch) CompBranchCode = *m_sel.compBranch;
    updateNewButton();
    ComputeCashBalance();
}

void TfiTameio::cbTameioTypeSelect() {
    takeShownDates();
    // The list's index is taken as the CashView value in list order. qBound turns an index of -1
    // (no current item) into 0, the cash view.
    m_sel.view = CashView(qBound(0, cbTameioType->currentIndex(), 3));
    updateNewButton();
    ComputeCashBalance();
}

void TfiTameio::btGoClick() {
    takeShownDates();
    ComputeCashBalance();
}

void TfiTameio::ComputeCashBalance() {
    QList<SynalagRec> rows;
    // On a failed read, m_rows and the grid keep what the previous compute showed.
    if (!guarded(this, [&] { rows = movements::ComputeCashBalance(dmTables().db(), m_sel); })) return;
    m_rows = std::move(rows);
    std::vector<QStringList> cells;
    cells.reserve(m_rows.size());
    // A row whose amount could not be read keeps its amount text and gets an empty balance, since
    // it is not counted in the running balance.
    for (const SynalagRec& r : std::as_const(m_rows))
        cells.push_back({r.KinDateForShow, r.KinisiTypeStr, shownStoredAmount(r.posoAsStored()),
                         r.PosoUnread ? QString() : money(r.Ypoloipo)});
    dbgKiniseis->setRows(std::move(cells));
    // The cursor goes to the first movement when there is one. currentRowChanged then sets change
    // and delete for it; with no rows, currentMovement is null, so it disables them.
    if (dbgKiniseis->rowCount() > 1) dbgKiniseis->setRow(1);
    currentRowChanged();
    // An amount the reading refuses is shown as it stands and left out of the balance: named.
    showDamage(unreadAmountsNotice(unreadMovements(m_rows)), this);
}

const SynalagRec* TfiTameio::currentMovement() const {
    // The grid's row 0 and any row past m_rows give null.
    const int i = dbgKiniseis->row() - 1;
    return i >= 0 && i < m_rows.size() ? &m_rows[i] : nullptr;
}

void TfiTameio::currentRowChanged() {
    const SynalagRec* r = currentMovement();
    // The window's own movements only: a document's cash row (ParAA not 0, kind 7 or 8 too when
    // the document has no counterparty) changes with its document.
    const bool own = r && r->ParAA == 0 &&
                     (r->KinisiType == code(Kind::OtherReceipt) || r->KinisiType == code(Kind::OtherPayment));
    btModifyKinisi->setEnabled(own);
    btDeleteKinisi->setEnabled(own);
}

// kinAA 0 writes a new movement; any other value names the movement to change. A refusal is shown
// as a warning, and the window still recomputes. Only a failed call returns without recomputing.
void TfiTameio::saveFrom(TfiNewKinisiTameioy& d, qint64 kinAA) {
    const MovementInput in = movementInput(d);
    MovementWrite w;
    if (!guarded(this, [&] {
            w = SaveCashMovement(dmTables().db(), kinAA, session().CurrentCompany.AFM, CompBranchCode, in);
        }))
        return;
    if (!w.ok()) Dialogs::message(w.refusal, Icon::Warning, this);
    ComputeCashBalance();
}

void TfiTameio::btNewKinisiClick() {
    TfiNewKinisiTameioy d(this);
    d.SetCashMode();
    if (Dialogs::execModal(d) == QDialog::Accepted) saveFrom(d, 0);
    btNewKinisi->setFocus();
}

void TfiTameio::btModifyKinisiClick() {
    const SynalagRec* cur = currentMovement();
    // The isEnabled check repeats currentRowChanged's rule, so a direct call also opens only the
    // window's own rows.
    if (!cur || !btModifyKinisi->isEnabled()) return;
    // The row is copied because ComputeCashBalance replaces m_rows, which would leave a pointer
    // into it dangling.
    const SynalagRec r = *cur;
    TfiNewKinisiTameioy d(this);
    d.SetCashMode();
    d.edKinDate->setDateStr(r.KinDate);
    d.edPoso->setStored(r.posoAsStored());
    d.edAitiologia->setText(r.KinisiTypeStr);
    // The movement's kind is turned into the dialog's radio item; the number shown is the
    // movement's KinAA.
    d.rgKinisiType->setItemIndex(cashItem(r.KinisiType));
    d.edAA->setText(QString::number(r.KinAA));
    if (Dialogs::execModal(d) == QDialog::Accepted) saveFrom(d, r.KinAA);
}

void TfiTameio::btDeleteKinisiClick() {
    const SynalagRec* cur = currentMovement();
    if (!cur || !btDeleteKinisi->isEnabled()) return;
    const SynalagRec r = *cur;
    // The rows are recomputed only when askAndDeleteMovement reports that the row was deleted.
    if (askAndDeleteMovement(this, r)) ComputeCashBalance();
}

// The period printed is m_sel's, that is, the dates of the last compute, not what the edits show
// now. The two cheque views print the cheque register, titled by direction; the cash and combined
// views print the cash card.
void TfiTameio::btPrintTameioClick(bool preview) {
    const EdraRec& c = session().CurrentCompany;
    const QString from = QStringLiteral("Από : ") + FlipDateOrder(m_sel.from);
    const QString to = QStringLiteral("Εως : ") + FlipDateOrder(m_sel.to);
    const bool cheques = m_sel.view == CashView::ChequesReceived || m_sel.view == CashView::ChequesGiven;
    if (cheques) {
        TfiLixiario rep;
        // If filling the register fails, nothing is printed.
        if (!guarded(this, [&] { rep.rows = fillChequeRegister(dmTables(), m_rows); })) return;
        rep.Title = m_sel.view == CashView::ChequesReceived ? QStringLiteral("ΛΗΞΙΑΡΙΟ ΕΠΙΤΑΓΩΝ ΕΙΣΠΡΑΚΤΕΩΝ")
                                                            : QStringLiteral("ΛΗΞΙΑΡΙΟ ΕΠΙΤΑΓΩΝ ΠΛΗΡΩΤΕΩΝ");
        rep.qrAFM = c.AFM;
        rep.qrBigName = c.LastNameA;
        rep.qrYpokatastima = cbCompYpokat->currentText();
        rep.From = from;
        rep.To = to;
        previewOrPrint(rep.report(), preview, this);
        return;
    }
    TfiKartelaTameioy rep;
    if (!guarded(this, [&] { rep.rows = fillCashCard(dmTables(), m_rows); })) return;
    rep.qrAFM = c.AFM;
    rep.qrBigName = c.LastNameA;
    rep.qrYpokatastima = cbCompYpokat->currentText();
    rep.From = from;
    rep.To = to;
    previewOrPrint(rep.report(), preview, this);
}

}  // namespace vlt::documents
