/*
 * Three dialogs of the fixed-asset register: the asset card (TfiNewPagio), the change of a year's
 * depreciated value (TfiNewAposv) and the sale of an asset (TfiPagioSold). Each constructor builds
 * its edits, labels and buttons and wires the clicks; the card and the sale are filled through
 * setAsset and setSale. Saving or accepting runs a check (checkAsset, applyNewAposv, checkSale). A
 * refusal shows its message, moves focus to the named field when it can be edited, and leaves the
 * dialog open; only a pass calls accept(). Figures are handed back through amountToKeep and
 * DateStrToKeep, so stored values the edits cannot read survive untouched.
 */
#include "assets/AssetDialogs.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "assets/FixedAssets.h"
#include "core/AssetBounds.h"
#include "core/Common.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt::assets {

namespace {

// The label's buddy is the edit, so the label's shortcut moves focus to that edit; the label
// belongs to the parent.
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// Any edit type with a parent constructor: created on the parent and given an object name.
template <class Edit>
Edit* named(QWidget* parent, const QString& name) {
    auto* e = new Edit(parent);
    e->setObjectName(name);
    return e;
}

// The card's refusals of a figure beyond the amount limit, as typed: the store's own words.
void refuseAsTheStore(TEditReal* e, AssetFigure figure) {
    // The figure is copied into the lambda, so each edit stays bound to its own figure's limit.
    e->setLimitRefusal([figure](double x) { return assetFigureBeyondLimit(figure, x); });
}

// A field that only shows: read-only, in the button-face colour, passed over by Tab.
void showOnly(QLineEdit* e, bool on) {
    e->setReadOnly(on);
    QPalette p = e->palette();
    // Turning the look off takes the base from a default palette, not from whatever base the edit
    // had before.
    p.setColor(QPalette::Base, on ? e->palette().color(QPalette::Button) : QPalette().color(QPalette::Base));
    e->setPalette(p);
    // ClickFocus keeps Tab off the field while a click can still focus it.
    e->setFocusPolicy(on ? Qt::ClickFocus : Qt::StrongFocus);
}

// Every listed edit goes to the same EntryKeys, so they all share one key handling.
void watchAll(EntryKeys* keys, const QList<QWidget*>& edits) {
    for (QWidget* w : edits) keys->watch(w);
}

}  // namespace

// ---- TfiNewPagio -----------------------------------------------------------------------------

TfiNewPagio::TfiNewPagio(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewPagio"));
    setWindowTitle(QStringLiteral("Επεξεργασία Παγίου"));

    edCode = makeEdit(this, QStringLiteral("edCode"), 20);
    edDescr = makeEdit(this, QStringLiteral("edDescr"), 100);
    edSynt = named<TEditFloat>(this, QStringLiteral("edSynt"));
    edAxiaAgoras = named<TEditReal>(this, QStringLiteral("edAxiaAgoras"));
    edRestAxia = named<TEditReal>(this, QStringLiteral("edRestAxia"));
    edBuyDate = named<TMaskEditDate>(this, QStringLiteral("edBuyDate"));
    // The hidden record number: empty for a new asset, which is how edAxiaAgorasExit tells a new
    // card from a stored one.
    edAA = makeEdit(this, QStringLiteral("edAA"), 12);
    edAA->setVisible(false);
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Παγίου"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* form = new QGridLayout;
    // Row r of the grid holds the label in column 0, with the field as its buddy, and the field in
    // column 1.
    const QList<QPair<QString, QWidget*>> rows = {
        {QStringLiteral("Κωδικός Παγίου :"), edCode},
        {QStringLiteral("Περιγραφή Παγίου :"), edDescr},
        {QStringLiteral("Συντελεστής Απόσβεσης (%) :"), edSynt},
        {QStringLiteral("Αξία Αγοράς :"), edAxiaAgoras},
        {QStringLiteral("Αναπόσβεστη Αξία :"), edRestAxia},
        {QStringLiteral("Ημερομηνία Αγοράς :"), edBuyDate},
    };
    for (int r = 0; r < rows.size(); ++r) {
        form->addWidget(label(this, rows[r].first, rows[r].second), r, 0);
        form->addWidget(rows[r].second, r, 1);
    }
    form->setColumnMinimumWidth(1, 380);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewPagio::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &TfiNewPagio::btExitClick);
    setClosesWindow(btExit);
    // The purchase value Tabbed through unchanged leaves the residual as typed.
    connect(edAxiaAgoras, &QxEdit::entered, this, [this] { m_axiaOnEntry = edAxiaAgoras->Value(); });
    connect(edAxiaAgoras, &QxEdit::exited, this, [this] {
        // Only a changed purchase value reaches edAxiaAgorasExit, which in turn copies it only on
        // a new card.
        if (edAxiaAgoras->Value() != m_axiaOnEntry) edAxiaAgorasExit();
    });
    // edCodeKeyDown / edCodeKeyPress: the keys of every field.
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    watchAll(keys, {edCode, edDescr, edSynt, edAxiaAgoras, edRestAxia, edBuyDate});
    // Only the three figures carry a limit refusal; code, description and date do not.
    refuseAsTheStore(edSynt, AssetFigure::Synt);
    refuseAsTheStore(edAxiaAgoras, AssetFigure::AxiaAgoras);
    refuseAsTheStore(edRestAxia, AssetFigure::RestAxia);
    edCode->setFocus();
}

void TfiNewPagio::setAsset(const AssetInput& in, bool locked) {
    // An AA of 0 or less shows as empty, marking the card new; input() reads the empty text back
    // as 0.
    edAA->setText(in.AA > 0 ? QString::number(in.AA) : QString());
    edCode->setText(in.Code);
    edDescr->setText(in.Descr);
    // Figures the reading refuses as stored are shown as they stand, and handed back so while left.
    edSynt->setStored(in.Synt);
    edAxiaAgoras->setStored(in.AxiaAgoras);
    edRestAxia->setStored(in.RestAxia);
    edBuyDate->setDateStr(in.BuyDate);
    // The date exactly as given, returned by input() while the card is locked.
    m_storedBuyDate = in.BuyDate;
    m_locked = locked;
    // Locked, the purchase value, the residual and the purchase date only show; code, description
    // and rate stay editable.
    for (QLineEdit* e : {static_cast<QLineEdit*>(edAxiaAgoras), static_cast<QLineEdit*>(edRestAxia),
                         static_cast<QLineEdit*>(edBuyDate)})
        showOnly(e, locked);
}

AssetInput TfiNewPagio::input() const {
    AssetInput in;
    in.AA = edAA->text().toInt();
    in.Code = edCode->text();
    in.Descr = edDescr->text();
    in.Synt = edSynt->amountToKeep();
    in.AxiaAgoras = edAxiaAgoras->amountToKeep();
    in.RestAxia = edRestAxia->amountToKeep();
    // A date shown read-only (the asset has depreciation rows) is the stored one, whatever its
    // field made of it when the focus passed through.
    in.BuyDate = m_locked ? m_storedBuyDate : edBuyDate->DateStrToKeep();
    return in;
}

void TfiNewPagio::btSaveClick() {
    // The check is told whether the card is locked, so an asset with depreciation rows can be
    // judged by other rules.
    const AssetOutcome o = checkAsset(input(), m_locked);
    if (!o.ok) {
        Dialogs::message(o.message, Icon::Warning, this);
        QLineEdit* field = nullptr;
        // Only these four outcomes name a field to focus; any other refusal leaves focus where it
        // was.
        switch (o.field) {
        case AssetOutcome::BuyDate: field = edBuyDate; break;
        case AssetOutcome::Synt: field = edSynt; break;
        case AssetOutcome::AxiaAgoras: field = edAxiaAgoras; break;
        case AssetOutcome::RestAxia: field = edRestAxia; break;
        default: break;
        }
        // A locked field is read-only and is not focused, so a refused stored date on a locked
        // card shows the message and nothing more.
        if (field && !field->isReadOnly()) field->setFocus(Qt::OtherFocusReason);
        return;
    }
    accept();
}

void TfiNewPagio::edAxiaAgorasExit() {
    // Example: on a new card, purchase value 1,200 typed and changed sets the residual to 1,200;
    // on a stored asset the residual stays as it was.
    if (edAA->text().isEmpty()) edRestAxia->setValue(edAxiaAgoras->Value());
}

// ---- TfiNewAposv -----------------------------------------------------------------------------

TfiNewAposv::TfiNewAposv(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewAposv"));
    setWindowTitle(QStringLiteral("Μεταβολή Αποσβεσθείσας Αξίας"));

    gbGeneral = new QGroupBox(QStringLiteral("Γενικά Στοιχεία Παγίου"), this);
    gbGeneral->setObjectName(QStringLiteral("gbGeneral"));
    edCode = makeReadOnlyEdit(gbGeneral, QStringLiteral("edCode"));
    edDescr = makeReadOnlyEdit(gbGeneral, QStringLiteral("edDescr"));
    edSynt = named<TEditFloat>(gbGeneral, QStringLiteral("edSynt"));
    edAxiaAgoras = named<TEditReal>(gbGeneral, QStringLiteral("edAxiaAgoras"));
    edBuyDate = named<TMaskEditDate>(gbGeneral, QStringLiteral("edBuyDate"));
    edRestAxia = named<TEditReal>(gbGeneral, QStringLiteral("edRestAxia"));
    edNewAnaposv = named<TEditReal>(gbGeneral, QStringLiteral("edNewAnaposv"));
    edAA = makeEdit(gbGeneral, QStringLiteral("edAA"), 12);
    edAA->setVisible(false);
    // Every field of the general group only shows; in this dialog the new depreciation amount is
    // the one edit the clerk can type in.
    for (QLineEdit* e : {edCode, edDescr}) showOnly(e, true);
    for (QLineEdit* e : {static_cast<QLineEdit*>(edSynt), static_cast<QLineEdit*>(edAxiaAgoras),
                         static_cast<QLineEdit*>(edBuyDate), static_cast<QLineEdit*>(edRestAxia),
                         static_cast<QLineEdit*>(edNewAnaposv)})
        showOnly(e, true);
    auto* general = new QGridLayout(gbGeneral);
    const QList<QPair<QString, QWidget*>> rows = {
        {QStringLiteral("Κωδικός Παγίου :"), edCode},
        {QStringLiteral("Περιγραφή Παγίου :"), edDescr},
        {QStringLiteral("Συντελεστής Απόσβεσης (%) :"), edSynt},
        {QStringLiteral("Αξία Αγοράς :"), edAxiaAgoras},
        {QStringLiteral("Ημερομηνία Αγοράς :"), edBuyDate},
        {QStringLiteral("Αναπόσβεστη Αξία :"), edRestAxia},
        {QStringLiteral("Τροποποημένη Αναπόσβεστη Αξία"), edNewAnaposv},
    };
    for (int r = 0; r < rows.size(); ++r) {
        general->addWidget(label(gbGeneral, rows[r].first, rows[r].second), r, 0);
        general->addWidget(rows[r].second, r, 1);
    }
    general->setColumnMinimumWidth(1, 360);

    gbAposv = new QGroupBox(QStringLiteral("Αξία Απόσβεσης Παγίου"), this);
    gbAposv->setObjectName(QStringLiteral("gbAposv"));
    edXrisi = makeReadOnlyEdit(gbAposv, QStringLiteral("edXrisi"));
    showOnly(edXrisi, true);
    edNewAposv = named<TEditReal>(gbAposv, QStringLiteral("edNewAposv"));
    auto* amount = new QGridLayout(gbAposv);
    amount->addWidget(label(gbAposv, QStringLiteral("Χρήση :"), edXrisi), 0, 0);
    amount->addWidget(edXrisi, 0, 1);
    amount->addWidget(label(gbAposv, QStringLiteral("Νέα Αξία Απόσβεσης :"), edNewAposv), 1, 0);
    amount->addWidget(edNewAposv, 1, 1);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Μεταβολή Αποσβεσθείσας Αξίας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbGeneral);
    layout->addWidget(gbAposv);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewAposv::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &TfiNewAposv::btExitClick);
    setClosesWindow(btExit);
    // Leaving the amount field applies it at once, or puts it back with a warning.
    connect(edNewAposv, &QxEdit::exited, this, &TfiNewAposv::edNewAposvExit);
    // The keys are given no action, so only the button saves here.
    auto* keys = new EntryKeys(this, {});
    watchAll(keys, {edCode, edDescr, edSynt, edAxiaAgoras, edBuyDate, edRestAxia, edNewAnaposv, edXrisi, edNewAposv});
    edNewAposv->setFocus();
}

// The amount must lie in (0, residual]. Example: residual 1,000 and amount 250 show 750 and return
// true. An amount of 1,200 or −5 is zeroed, shows 1,000 and returns false. An amount of 0 takes
// the same reset but returns true, since nothing was refused.
bool TfiNewAposv::applyNewAposv() {
    const double before = edRestAxia->Value();
    const double amount = edNewAposv->Value();
    if (amount > 0 && amount <= before) {
        edNewAnaposv->setValue(before - amount);
        return true;
    }
    edNewAposv->setValue(0);
    edNewAnaposv->setValue(before);
    return amount == 0;
}

void TfiNewAposv::edNewAposvExit() {
    // The text is taken before applyNewAposv can zero the field, so the warning names what was
    // typed.
    const QString typed = edNewAposv->text();
    if (applyNewAposv()) return;
    Dialogs::message(msg::depreciationPutBack(typed, edRestAxia->text()), Icon::Warning, this);
    valuePutBack(edNewAposv);
}

void TfiNewAposv::btSaveClick() {
    // Reapplying first zeroes an out-of-range amount, which the test below then refuses as no new
    // depreciation.
    applyNewAposv();
    if (!(edNewAposv->Value() > 0)) {
        Dialogs::message(msg::noNewDepreciation(), Icon::Warning, this);
        edNewAposv->setFocus();
        return;
    }
    accept();
}

// ---- TfiPagioSold ----------------------------------------------------------------------------

TfiPagioSold::TfiPagioSold(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiPagioSold"));
    setWindowTitle(QStringLiteral("Πώληση Παγίου"));
    edPagioSoldDate = named<TMaskEditDate>(this, QStringLiteral("edPagioSoldDate"));
    edAxiaSold = named<TEditReal>(this, QStringLiteral("edAxiaSold"));
    btApodoxi = new QPushButton(QStringLiteral("Αποδοχή"), this);
    btApodoxi->setObjectName(QStringLiteral("btApodoxi"));
    // As the default button, Accept is pressed by Enter in either field.
    btApodoxi->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* form = new QGridLayout;
    form->addWidget(label(this, QStringLiteral("Ημερομηνία Πώλησης Παγίου :"), edPagioSoldDate), 0, 0);
    form->addWidget(edPagioSoldDate, 0, 1);
    form->addWidget(label(this, QStringLiteral("Αξία Πώλησης Παγίου :"), edAxiaSold), 1, 0);
    form->addWidget(edAxiaSold, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btApodoxi, btExit}));

    connect(btApodoxi, &QPushButton::clicked, this, &TfiPagioSold::btApodoxiClick);
    connect(btExit, &QPushButton::clicked, this, &TfiPagioSold::btExitClick);
    setClosesWindow(btExit);
    // Only the sale value has a limit refusal; the date is judged by checkSale.
    refuseAsTheStore(edAxiaSold, AssetFigure::AxiaSold);
    edPagioSoldDate->setFocus();
}

void TfiPagioSold::setSale(const QString& soldDate, const StoredAmount& axiaSold) {
    edPagioSoldDate->setDateStr(soldDate);
    edAxiaSold->setStored(axiaSold);
}

// A stored date the field cannot read is kept while the clerk leaves it alone.
QString TfiPagioSold::soldDate() const { return edPagioSoldDate->DateStrToKeep(); }

void TfiPagioSold::btApodoxiClick() {
    // The date as shown, so that Enter on the default button right after typing counts it.
    const QString date = soldDate();
    // The field is rewritten with the date being checked, so what it shows is what is judged.
    edPagioSoldDate->setDateStr(date);
    const AssetOutcome o = checkSale(date, edAxiaSold->amountToKeep());
    if (!o.ok) {
        Dialogs::message(o.message, Icon::Warning, this);
        // The value it names (or, the sale incomplete, the one to give or empty) is the clerk's to mend.
        if (o.field == AssetOutcome::AxiaSold) edAxiaSold->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The dialog is accepted only when the sale passes the check.
    accept();
}

}  // namespace vlt::assets
