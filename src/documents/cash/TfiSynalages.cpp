/*
 * Shows one counterparty's card of movements and lets the user add, change, delete and print them.
 * The selection lives in m_sel, which the picker, the typed tax number, the two branch lists and
 * the customer/supplier list all update. Each change goes through afterSelection, which resets the
 * period to the fiscal year and runs btGoClick. btGoClick computes the card into m_card and fills
 * the grid and the before/after panels from it. Grid row i stands for m_card.rows[i-1], and the
 * modify, delete and print handlers read that last computed card. New and changed movements go
 * through TfiNewKinisiTameioy and saveFrom, which files the movement and refreshes.
 */
#include "documents/cash/TfiSynalages.h"

#include "documents/cash/CashWindowHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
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
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "platform/FitWidth.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "reference/counterparties/CounterpartyPickers.h"

namespace vlt::documents {

using namespace movements;

namespace {

QLabel* caption(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// Selects the first entry, so each list starts on head office or «Ως Πελάτη».
QComboBox* list(QWidget* parent, const QString& name, const QStringList& entries) {
    QComboBox* c = makeList(name, entries, parent);
    c->setCurrentIndex(0);
    return c;
}

}  // namespace

TfiSynalages::TfiSynalages(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSynalages"));
    setWindowTitle(QStringLiteral("Διαχείριση Συναλλαγών με Συναλλασσόμενους"));
    resize(900, 640);

    auto* gbSyn = new QGroupBox(QStringLiteral("Επιλογή Συναλλασσόμενου"), this);
    edAFM = makeReadOnlyEdit(gbSyn, QStringLiteral("edAFM"));
    // The tax number may be typed too: leaving the box (Tab, Enter, a click elsewhere, a command)
    // shows that counterparty, or refuses a number of none (edAFMExit).
    edAFM->setReadOnly(false);
    edAFM->setMaxLength(12);
    edBigName = makeReadOnlyEdit(gbSyn, QStringLiteral("edBigName"));
    sbGetSyn = named(new QToolButton(gbSyn), QStringLiteral("sbGetSyn"));
    sbGetSyn->setText(QStringLiteral("..."));
    setPickerOf(sbGetSyn, edAFM);
    // Index 0 is the head office and index 1 all branches. fillCounterpartyBranches appends the
    // counterparty's own branches after them, and cbYpokatSelect and enableNewMovement rely on
    // index 1 meaning all branches.
    cbYpokat = list(gbSyn, QStringLiteral("cbYpokat"), {headOffice(), allBranches()});
    auto* synLayout = new QGridLayout(gbSyn);
    synLayout->addWidget(edAFM, 0, 0);
    synLayout->addWidget(sbGetSyn, 0, 1);
    synLayout->addWidget(edBigName, 0, 2);
    synLayout->addWidget(cbYpokat, 1, 0, 1, 3);
    synLayout->setColumnStretch(2, 1);

    auto* gbKind = new QGroupBox(QStringLiteral("Επιλογή Χειρισμού Καρτέλας Συναλλασσόμενου"), this);
    cbXeirismos = list(gbKind, QStringLiteral("cbXeirismos"), {QStringLiteral("Ως Πελάτη"), QStringLiteral("Ως Προμηθευτή")});
    edTziros = makeReadOnlyEdit(gbKind, QStringLiteral("edTziros"));
    auto* kindLayout = new QGridLayout(gbKind);
    kindLayout->addWidget(cbXeirismos, 0, 0, 1, 2);
    kindLayout->addWidget(caption(QStringLiteral("Συνολική Κίνηση Συναλλασσόμενου :"), gbKind), 1, 0);
    kindLayout->addWidget(edTziros, 1, 1);

    auto* gbComp = new QGroupBox(QStringLiteral("Επιλογή Χαρακτηριστικών Εταιρείας :"), this);
    // The same layout for the company: index 1 covers all branches and disables a new movement.
    // The other entries are filled by LoadCompanyBranches together with m_branchCodes.
    cbCompYpokat = list(gbComp, QStringLiteral("cbCompYpokat"), {headOffice(), allBranches()});
    edDateApo = named(new TMaskEditDate(gbComp), QStringLiteral("edDateApo"));
    edDateApo->setMinimumWidth(100);
    edDateEos = named(new TMaskEditDate(gbComp), QStringLiteral("edDateEos"));
    edDateEos->setMinimumWidth(100);
    btGo = makeButton(gbComp, QStringLiteral("btGo"), QStringLiteral("→"));
    auto* compLayout = new QGridLayout(gbComp);
    compLayout->addWidget(cbCompYpokat, 0, 0, 1, 5);
    compLayout->addWidget(caption(QStringLiteral("Κινήσεις Από :"), gbComp), 1, 0);
    compLayout->addWidget(edDateApo, 1, 1);
    compLayout->addWidget(caption(QStringLiteral("Εως :"), gbComp), 1, 2);
    compLayout->addWidget(edDateEos, 1, 3);
    compLayout->addWidget(btGo, 1, 4);

    pnBefore = named(new QWidget(this), QStringLiteral("pnBefore"));
    lbDateApo = named(new QLabel(pnBefore), QStringLiteral("lbDateApo"));
    edYpoloipoBefore = makeReadOnlyEdit(pnBefore, QStringLiteral("edYpoloipoBefore"));
    edTzirosPrin = makeReadOnlyEdit(pnBefore, QStringLiteral("edTzirosPrin"));
    auto* before = new QHBoxLayout(pnBefore);
    before->addWidget(caption(QStringLiteral("εκ Μεταφοράς πριν την "), pnBefore));
    before->addWidget(lbDateApo);
    before->addWidget(edYpoloipoBefore);
    before->addWidget(caption(QStringLiteral("Κίνηση πριν :"), pnBefore));
    before->addWidget(edTzirosPrin);

    dbgKiniseis = makeGrid(this, QStringLiteral("dbgKiniseis"),
                           {QStringLiteral("Ημερ/νία"), QStringLiteral("Παραστατικό"), QStringLiteral("Τύπος Συναλλαγής"),
                            QStringLiteral("Ποσό"), QStringLiteral("Υπόλοιπο")});
    dbgKiniseis->setRowSelect(true);
    dbgKiniseis->setColWidth(0, 90);
    dbgKiniseis->setColWidth(1, 150);
    dbgKiniseis->setColWidth(2, 300);
    dbgKiniseis->setColWidth(3, 120);
    dbgKiniseis->setColWidth(4, 130);
    dbgKiniseis->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    dbgKiniseis->setColAlignment(4, Qt::AlignRight | Qt::AlignVCenter);

    pnAfter = named(new QWidget(this), QStringLiteral("pnAfter"));
    lbDateEos = named(new QLabel(pnAfter), QStringLiteral("lbDateEos"));
    edYpoloipoAfter = makeReadOnlyEdit(pnAfter, QStringLiteral("edYpoloipoAfter"));
    edTzirosMeta = makeReadOnlyEdit(pnAfter, QStringLiteral("edTzirosMeta"));
    auto* after = new QHBoxLayout(pnAfter);
    after->addWidget(caption(QStringLiteral("Ποσό μετά την  "), pnAfter));
    after->addWidget(lbDateEos);
    after->addWidget(edYpoloipoAfter);
    after->addWidget(caption(QStringLiteral("Κίνηση μετά :"), pnAfter));
    after->addWidget(edTzirosMeta);

    // The turnover and the balances are sums over periods: they show the widest of them whole.
    for (QLineEdit* e : {edTziros, edYpoloipoBefore, edTzirosPrin, edYpoloipoAfter, edTzirosMeta}) {
        e->setAlignment(Qt::AlignRight);
        fit::reserveWidest(*e, widestPeriodSumText());
    }

    btNewKinisi = makeButton(this, QStringLiteral("btNewKinisi"), QStringLiteral("Νέα Κίνηση"));
    btModifyKinisi = makeButton(this, QStringLiteral("btModifyKinisi"), QStringLiteral("Μεταβολή Κίνησης"));
    btDeleteKinisi = makeButton(this, QStringLiteral("btDeleteKinisi"), QStringLiteral("Διαγραφή Κίνησης"));
    btPreviewKartelaSyn = makeButton(this, QStringLiteral("btPreviewKartelaSyn"), QStringLiteral("Προεπισκόπιση"));
    btPrintKartelaSyn = makeButton(this, QStringLiteral("btPrintKartelaSyn"), QStringLiteral("Εκτύπωση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    // New stays off until a counterparty is shown on single branches (enableNewMovement). Modify
    // stays off until the current row has a type that may be changed (currentRowChanged).
    btNewKinisi->setEnabled(false);
    btModifyKinisi->setEnabled(false);

    auto* top = new QHBoxLayout;
    top->addWidget(gbSyn, 2);
    top->addWidget(gbKind, 1);
    top->addWidget(gbComp, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(pnBefore);
    layout->addWidget(dbgKiniseis, 1);
    layout->addWidget(pnAfter);
    layout->addLayout(buttonRow({btNewKinisi, btModifyKinisi, btDeleteKinisi, btPreviewKartelaSyn, btPrintKartelaSyn, btExit}));
    // Each panel appears only after a refresh finds its figure non-zero (showPanels).
    pnBefore->setVisible(false);
    pnAfter->setVisible(false);

    connect(sbGetSyn, &QToolButton::clicked, this, &TfiSynalages::sbGetSynClick);
    connect(cbYpokat, &QComboBox::activated, this, &TfiSynalages::cbYpokatSelect);
    connect(cbXeirismos, &QComboBox::activated, this, &TfiSynalages::cbXeirismosSelect);
    connect(cbCompYpokat, &QComboBox::activated, this, &TfiSynalages::cbCompYpokatSelect);
    connect(btGo, &QPushButton::clicked, this, &TfiSynalages::btGoClick);
    connect(btNewKinisi, &QPushButton::clicked, this, &TfiSynalages::btNewKinisiClick);
    connect(btModifyKinisi, &QPushButton::clicked, this, &TfiSynalages::btModifyKinisiClick);
    connect(btDeleteKinisi, &QPushButton::clicked, this, &TfiSynalages::btDeleteKinisiClick);
    connect(btPreviewKartelaSyn, &QPushButton::clicked, this, [this] { btPrintKartelaSynClick(true); });
    connect(btPrintKartelaSyn, &QPushButton::clicked, this, [this] { btPrintKartelaSynClick(false); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // A click on a row re-runs the enabling of Modify and Delete for that row.
    connect(dbgKiniseis, &StringGrid::clicked, this, &TfiSynalages::currentRowChanged);

    auto* keys = new EntryKeys(this, {});
    for (QWidget* w : std::initializer_list<QWidget*>{edAFM, cbYpokat, cbXeirismos, cbCompYpokat, edDateApo, edDateEos})
        keys->watch(w);
    // The filter covers focus leaving the box, F3 and Enter (eventFilter).
    edAFM->installEventFilter(this);

    // The start is the customer view with no counterparty, the head office and company branch 0.
    // The grid stays empty until a counterparty or «→» triggers btGoClick.
    m_sel.view = View::Customer;
    m_sel.synAfm.reset();
    m_sel.synBranch = headOffice();
    m_sel.compBranch = 0;
    LoadCompanyBranches();
    ResetPeriod();
}

// The box is left as the window goes: no look-up then.
TfiSynalages::~TfiSynalages() { edAFM->removeEventFilter(this); }

// Index 1 is the supplier view; any other index, -1 included, is the customer view.
View TfiSynalages::view() const { return cbXeirismos->currentIndex() == 1 ? View::Supplier : View::Customer; }

void TfiSynalages::LoadCompanyBranches() { loadCompanyBranches(this, cbCompYpokat, m_branchCodes); }

// The period goes back to the current company's fiscal year. The panels are hidden until the next
// refresh decides them anew.
void TfiSynalages::ResetPeriod() {
    edDateApo->setDateStr(session().CurrentCompany.XrisiStartDate);
    edDateEos->setDateStr(session().CurrentCompany.XrisiEndDate);
    pnBefore->setVisible(false);
    pnAfter->setVisible(false);
}

// A selection change drops any dates typed: the card is recomputed over the whole fiscal year.
void TfiSynalages::afterSelection() {
    ResetPeriod();
    btGoClick();
}

// Opens tblSyn with no index, together with tblSynYpok, for the picker. After the picker accepts,
// Afm and LastName are read from tblSyn's current row. Both tables are closed whatever happened,
// before anything is shown.
void TfiSynalages::sbGetSynClick() {
    TdmTables& dm = dmTables();
    Table& syn = dm.tbl(QStringLiteral("tblSyn"));
    Table& synYpok = dm.tbl(QStringLiteral("tblSynYpok"));
    bool empty = false;
    bool picked = false;
    QString afm, name;
    guarded(this, [&] {
        syn.setIndexName(QString());
        syn.open();
        synYpok.open();
        empty = syn.isEmpty();
    });
    // An empty file gives only a message: the selection and the boxes stay as they were.
    if (empty) {
        Dialogs::message(QStringLiteral("Το αρχείο δεν περιέχει εγγραφές"), Icon::Information, this);
    } else if (syn.active() && counterparties::pickCounterparty(this)) {
        picked = true;
        afm = syn.asString(QStringLiteral("Afm"));
        name = syn.asString(QStringLiteral("LastName"));
    }
    guarded(this, [&] {
        synYpok.close();
        syn.close();
    });
    if (empty) return;
    // Chosen or not, the counterparty part names the counterparty shown and the head office. A
    // number typed before a cancelled picker stays in the box, to be looked up as it is left.
    if (picked) showCounterparty(afm, name);
    else selectShownCounterparty();
}

// Rebuilds the list: the two fixed entries first, then the counterparty's branch descriptions from
// SynYpok in description order. If the read fails, only the two fixed entries remain, and the head
// office is selected.
void TfiSynalages::fillCounterpartyBranches(const QString& afm) {
    cbYpokat->clear();
    cbYpokat->addItems({headOffice(), allBranches()});
    guarded(this, [&] {
        Database& db = dmTables().db();
        for (const QVariantList& r : db.select(QStringLiteral("SELECT Descr FROM %1 WHERE Afm = ? ORDER BY Descr")
                                                   .arg(db.qualified(Scope::Shared, QStringLiteral("SynYpok"))),
                                               {afm}))
            cbYpokat->addItem(r.value(0).toString());
    });
    cbYpokat->setCurrentIndex(0);
}

// Takes the number in the box as the counterparty and the head office as its branch. It then
// enables New according to the branch lists and refreshes.
void TfiSynalages::selectShownCounterparty() {
    m_sel.synAfm = shownAfm();
    m_sel.synBranch = headOffice();
    SynBranchDescr = headOffice();
    cbYpokat->setCurrentIndex(0);
    enableNewMovement();
    afterSelection();
}

void TfiSynalages::showCounterparty(const QString& afm, const QString& name) {
    edAFM->setText(afm);
    edBigName->setText(name);
    fillCounterpartyBranches(afm);
    m_sel.synAfm = afm;
    selectShownCounterparty();
}

// Clears the name and the branch list and empties the selection. counterpartyChosen then fails, so
// the refresh leaves an empty card.
void TfiSynalages::showNoCounterparty() {
    edBigName->clear();
    cbYpokat->clear();
    cbYpokat->addItems({headOffice(), allBranches()});
    cbYpokat->setCurrentIndex(0);
    m_sel.synAfm.reset();
    m_sel.synBranch = headOffice();
    SynBranchDescr = headOffice();
    btNewKinisi->setEnabled(false);
    afterSelection();
}

// Returns whether the box may be left. For example, " 0123 " becomes "0123". If that number is
// already shown, nothing happens. An empty box shows no counterparty. A number found in Syn shows
// that counterparty. A number not found, or a failed read, clears the counterparty, keeps the
// focus in the box and returns false.
bool TfiSynalages::edAFMExit() {
    const QString afm = edAFM->text().trimmed();
    if (edAFM->text() != afm) edAFM->setText(afm);
    if (afm == shownAfm()) return true;  // the counterparty shown already: nothing anew
    if (afm.isEmpty()) {
        showNoCounterparty();
        return true;
    }
    QList<QVariantList> found;
    const bool read = guarded(this, [&] {
        Database& db = dmTables().db();
        found = db.select(QStringLiteral("SELECT LastName FROM %1 WHERE Afm = ?").arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
                          {Database::stored(Scope::Shared, QStringLiteral("Syn"), QStringLiteral("Afm"), afm)});
    });
    if (read && !found.isEmpty()) {
        showCounterparty(afm, found.first().value(0).toString());
        return true;
    }
    // No counterparty of that number is shown, nor any other beside it.
    showNoCounterparty();
    // Only a successful read that found nothing gets this warning; a failed read gets no such
    // warning here.
    if (read) Dialogs::message(QStringLiteral("Δεν υπάρχει συναλλασσόμενος με Α.Φ.Μ. ") + afm, Icon::Warning, this);
    refuseLeaving(edAFM);
    return false;
}

// A counterparty is chosen once the picker or a typed tax number has shown one.
bool TfiSynalages::counterpartyChosen() const { return m_sel.synAfm.has_value() && !m_sel.synAfm->isEmpty(); }

// A movement is filed under one counterparty branch and one company branch (SynBranchDescr and
// CompBranchCode in saveFrom). So «all branches» (index 1) in either list disables New.
void TfiSynalages::enableNewMovement() {
    btNewKinisi->setEnabled(cbYpokat->currentIndex() != 1 && cbCompYpokat->currentIndex() != 1);
}

// Index 1 empties synBranch, meaning all branches, while SynBranchDescr keeps the last single
// branch. Index 0, or -1, gives the head office; a higher index gives that branch's description.
void TfiSynalages::cbYpokatSelect() {
    const int i = cbYpokat->currentIndex();
    if (i == 1) {
        m_sel.synBranch.reset();
    } else {
        SynBranchDescr = i <= 0 ? headOffice() : cbYpokat->currentText();
        m_sel.synBranch = SynBranchDescr;
    }
    enableNewMovement();
    afterSelection();
}

void TfiSynalages::cbXeirismosSelect() {
    m_sel.view = view();
    afterSelection();
}

// CompBranchCode changes only when a single company branch is chosen; an empty result leaves it as
// it was.
void TfiSynalages::cbCompYpokatSelect() {
    m_sel.compBranch = chosenCompanyBranch(cbCompYpokat, m_branchCodes);
    if (m_sel.compBranch) CompBranchCode = *m_sel.compBranch;
    enableNewMovement();
    afterSelection();
}

// The dates are read as they stand when the handler runs: «→» applies the period typed.
void TfiSynalages::btGoClick() {
    m_shown = true;
    m_from = edDateApo->DateStr();
    m_to = edDateEos->DateStr();
    m_sel.view = view();
    // The rows of the last refresh go first, so that the new ones take their memory.
    m_card = {};
    dbgKiniseis->setRows({});
    // The card stays default-built when no counterparty is chosen or the computation fails. The
    // grid then stays empty.
    CounterpartyCard card;
    // Without a counterparty there is no card, whatever the branch lists say.
    if (counterpartyChosen())
        guarded(this, [&] { card = ComputeCounterpartyBalance(dmTables().db(), m_sel, m_from, m_to); });
    m_card = std::move(card);
    std::vector<QStringList> rows;
    rows.reserve(m_card.rows.size());
    // One grid row per card row. The balance cell is blank for a row whose amount was not read,
    // and the amount shows as it is stored.
    for (const SynalagRec& r : std::as_const(m_card.rows))
        rows.push_back({r.KinDateForShow, r.ParInfo, r.KinisiTypeStr, shownStoredAmount(r.posoAsStored()),
                        r.PosoUnread ? QString() : money(r.Ypoloipo)});
    dbgKiniseis->setRows(std::move(rows));
    // Data rows start at 1, as currentMovement's minus one shows. With at least one movement, the
    // first one becomes current.
    if (dbgKiniseis->rowCount() > 1) dbgKiniseis->setRow(1);
    edTziros->setText(money(m_card.turnover));
    showPanels();
    currentRowChanged();
    // An amount the reading refuses is shown as it stands and left out of every figure: named.
    showDamage(unreadAmountsNotice(m_card.unread), this);
}

// Each panel shows only when its balance is non-zero. For example, a balanceBefore of 0 hides the
// before panel even if turnoverBefore is not 0, and its edits then show money(0).
void TfiSynalages::showPanels() {
    const bool before = m_card.balanceBefore != 0;
    pnBefore->setVisible(before);
    lbDateApo->setText(before ? FlipDateOrder(m_from) : QString());
    edYpoloipoBefore->setText(money(before ? m_card.balanceBefore : 0));
    edTzirosPrin->setText(money(before ? m_card.turnoverBefore : 0));
    const bool after = m_card.after != 0;
    pnAfter->setVisible(after);
    lbDateEos->setText(after ? FlipDateOrder(m_to) : QString());
    edYpoloipoAfter->setText(money(after ? m_card.after : 0));
    edTzirosMeta->setText(money(after ? m_card.turnoverAfter : 0));
}

// Grid row 1 maps to m_card.rows[0]. Row 0, or a row past the card, gives null.
const SynalagRec* TfiSynalages::currentMovement() const {
    const int i = dbgKiniseis->row() - 1;
    return i >= 0 && i < m_card.rows.size() ? &m_card.rows[i] : nullptr;
}

// Only types 3 to 6 and 9 to 12 may be changed; with no current row k is 0, which disables Modify.
// Delete stays enabled because btDeleteKinisiClick returns when no row is current.
void TfiSynalages::currentRowChanged() {
    const SynalagRec* r = currentMovement();
    const int k = r ? r->KinisiType : 0;
    btModifyKinisi->setEnabled((k >= 3 && k <= 6) || (k >= 9 && k <= 12));
    btDeleteKinisi->setEnabled(true);
}

// Sets the dialog to counterparty mode, with the reason box used as the document's reference.
// Without openingItems, only the first two radio items are offered. Item 0 is then selected and
// rgKinisiTypeClick run, so the cheque box starts disabled.
void TfiSynalages::prepareDialog(TfiNewKinisiTameioy& d, bool openingItems) const {
    d.CashMode = false;
    d.lbAitiologia->setText(QStringLiteral("Παραστατικό :"));
    d.edAitiologia->setMaxLength(20);  // the width of ParInfo
    d.edAFM->setText(shownAfm());
    d.edBigName->setText(edBigName->text());
    d.edYpokat->setText(cbYpokat->currentText());
    const View v = view();
    if (v == View::Supplier) d.gbSynData->setTitle(QStringLiteral("Στοιχεία Προμηθευτή"));
    const QStringList items = counterpartyItemTexts(v);
    d.SetItems(openingItems ? items : items.mid(0, 2));
    d.rgKinisiType->setItemIndex(0);
    d.rgKinisiTypeClick();
}

// kinAA is 0 for a new movement or the KinAA of the changed row. A failed write returns without a
// refresh. A refusal is shown, and the card is refreshed either way.
void TfiSynalages::saveFrom(TfiNewKinisiTameioy& d, qint64 kinAA) {
    const MovementInput in = movementInput(d);
    MovementWrite w;
    if (!guarded(this, [&] {
            w = SaveCounterpartyMovement(dmTables().db(), view(), kinAA, session().CurrentCompany.AFM, shownAfm(),
                                         SynBranchDescr, CompBranchCode, in);
        }))
        return;
    if (!w.ok()) Dialogs::message(w.refusal, Icon::Warning, this);
    btGoClick();
}

void TfiSynalages::btNewKinisiClick() {
    // The box says what the window shows before anything is filed (a no-op once it was left).
    if (!edAFMExit()) return;
    // edAFMExit also accepts an empty box, which leaves no counterparty chosen.
    if (!counterpartyChosen()) {
        Dialogs::message(msg::noCounterparty(), Icon::Warning, this);
        return;
    }
    TfiNewKinisiTameioy d(this);
    prepareDialog(d, true);
    if (Dialogs::execModal(d) == QDialog::Accepted) saveFrom(d, 0);
    btNewKinisi->setFocus();
}

void TfiSynalages::btModifyKinisiClick() {
    const SynalagRec* cur = currentMovement();
    if (!cur) return;
    // A copy, because btGoClick replaces m_card and with it the row the pointer points to.
    const SynalagRec r = *cur;
    // A negative item means the type has no radio item, and nothing opens.
    const int item = counterpartyItem(r.KinisiType);
    if (item < 0) return;
    TfiNewKinisiTameioy d(this);
    // Items 2 and above exist only in the full list. So a row of item 0 or 1 is changed with just
    // the first two items.
    prepareDialog(d, item >= 2);
    if (view() == View::Supplier) d.rgKinisiType->setTitle(QStringLiteral("Τρόπος Πληρωμής"));
    d.edKinDate->setDateStr(r.KinDate);
    d.edPoso->setStored(r.posoAsStored());
    // The click handler runs before the cheque fields are filled, so item 1 already has the cheque
    // box enabled.
    d.rgKinisiType->setItemIndex(item);
    d.rgKinisiTypeClick();
    d.edAitiologia->setText(r.ParInfo);
    d.edEpitagiBank->setText(r.EpitagiBank);
    d.edEpitagiNbr->setText(r.EpitagiNbr);
    d.edEpitagiEkdDate->setDateStr(r.EpitagiEkdDate);
    d.edEpitagiLixiDate->setDateStr(r.EpitagiLixiDate);
    // The hidden edAA marks the dialog as changing this row rather than adding one.
    d.edAA->setText(QString::number(r.KinAA));
    // A document's row keeps its date: its document finds it by that date.
    if (r.ParAA != 0) d.edKinDate->setEnabled(false);
    if (Dialogs::execModal(d) == QDialog::Accepted) saveFrom(d, r.KinAA);
}

void TfiSynalages::btDeleteKinisiClick() {
    const SynalagRec* cur = currentMovement();
    if (!cur) return;
    const SynalagRec r = *cur;
    if (askAndDeleteMovement(this, r)) btGoClick();
}

// The card printed is m_card from the last refresh, over m_from and m_to. A change to the typed
// number refreshes it first through edAFMExit.
void TfiSynalages::btPrintKartelaSynClick(bool preview) {
    if (!edAFMExit() || !counterpartyChosen()) return;  // no counterparty, no card
    TfiKartelaSyn rep;
    if (!guarded(this, [&] { rep.rows = fillCounterpartyCard(dmTables(), m_card, m_from, m_to); })) return;
    const EdraRec& c = session().CurrentCompany;
    rep.Title = view() == View::Supplier ? QStringLiteral("ΚΑΡΤΕΛΑ ΠΡΟΜΗΘΕΥΤΗ") : QStringLiteral("ΚΑΡΤΕΛΑ ΠΕΛΑΤΗ");
    rep.SynAFM = shownAfm();
    rep.SynName = edBigName->text();
    rep.CompanyName = companyPrintName(c.CompanyName, c.LastNameA, c.Name);
    rep.CompanyAFM = c.AFM;
    previewOrPrint(rep.report(), preview, this);
}

// A focus-out is never consumed, and Enter is consumed only when the number is refused. The other
// events go on to QDialog.
bool TfiSynalages::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edAFM && event->type() == QEvent::FocusOut) {
        // Leaving the box, not the window losing activation to a message or a popup, nor the
        // window going (Esc, or a click on «Έξοδος», which closes it as Esc does).
        if (leavesField(static_cast<QFocusEvent*>(event)) && isVisible()) edAFMExit();
        return false;
    }
    if (watched == edAFM && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only a bare F3 opens the picker, and the key goes no further.
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            sbGetSynClick();
            return true;
        }
        // Enter leaves the box: a refused number keeps it there.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !edAFMExit()) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::documents
