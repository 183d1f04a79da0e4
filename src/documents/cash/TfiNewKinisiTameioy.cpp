/*
 * The dialog for entering or changing one movement. It holds the counterparty's details, the
 * movement type as a radio group, the date, the amount, the reason and a cheque box that is
 * enabled only for the second type outside cash mode. The radio group is built once with four
 * button slots that SetItems relabels and hides; SetCashMode switches the dialog to plain receipt
 * and payment entry. Saving checks the date, then the amount, then whether the cheque is complete,
 * and only then accepts, leaving the fields for the caller to read. The bank comes from the
 * TfiSelectBank picker, reached by the tool button or F3, with tblBanks opened just for that
 * picker.
 */
#include "documents/cash/TfiNewKinisiTameioy.h"

#include "documents/cash/CashWindowHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "documents/cash/TfiBanks.h"
#include "documents/movements/MovementBook.h"
#include "documents/movements/Synalag.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"

namespace vlt::documents {

namespace {

// Four slots are created once, so SetItems can show at most four texts.
constexpr int kMaxItems = 4;

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

QString TfiNewKinisiTameioy::emptyDateMessage() {
    return QStringLiteral("Δεν επιτρέπεται κενή Ημερομηνία Κίνησης. Παρακαλώ πληκτρολογείστε ημερομηνία");
}

QString TfiNewKinisiTameioy::zeroAmountMessage() {
    return QStringLiteral(
        "Το ποσό της κίνησης πρέπει να είναι μεγαλύτερο του 0. Παρακαλώ πληκτρολογείστε το ποσό της κίνησης");
}

QString TfiNewKinisiTameioy::incompleteChequeQuestion() {
    return QStringLiteral("Ενώ έχετε επιλέξει κίνηση με επιταγή δεν έχετε πληκτρολογήσει όλα τα στοιχεία της. "
                          "Θέλετε να γίνει η αποθήκευση της κίνησης;");
}

TfiNewKinisiTameioy::TfiNewKinisiTameioy(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewKinisiTameioy"));
    setWindowTitle(QStringLiteral("Επεξεργασία Ταμειακής Κίνησης"));

    gbSynData = named(new QGroupBox(QStringLiteral("Στοιχεία Πελάτη"), this), QStringLiteral("gbSynData"));
    edAFM = makeReadOnlyEdit(gbSynData, QStringLiteral("edAFM"));
    edBigName = makeReadOnlyEdit(gbSynData, QStringLiteral("edBigName"));
    edYpokat = makeReadOnlyEdit(gbSynData, QStringLiteral("edYpokat"));
    auto* syn = new QGridLayout(gbSynData);
    syn->addWidget(edAFM, 0, 0);
    syn->addWidget(edBigName, 0, 1);
    syn->addWidget(edYpokat, 1, 0, 1, 2);
    syn->setColumnStretch(1, 1);

    QStringList items;
    // Placeholder texts: SetItems gives the real labels right after.
    for (int i = 0; i < kMaxItems; ++i) items << QString();
    rgKinisiType = named(new TRadioGroupBox(QStringLiteral("Τύπος Κίνησης"), items, this), QStringLiteral("rgKinisiType"));
    // The dialog starts with the first two counterparty texts for customers.
    SetItems(movements::counterpartyItemTexts(movements::View::Customer).mid(0, 2));
    // The first item is checked from the start, so the type is never unset unless a caller clears
    // it.
    rgKinisiType->setItemIndex(0);

    edPoso = named(new TEditReal(this), QStringLiteral("edPoso"));
    edKinDate = named(new TMaskEditDate(this), QStringLiteral("edKinDate"));
    edAitiologia = makeEdit(this, QStringLiteral("edAitiologia"), 100);
    lbAitiologia = named(label(this, QStringLiteral("Αιτιολογία :"), edAitiologia), QStringLiteral("lbAitiologia"));

    gbEpitagiData = named(new QGroupBox(QStringLiteral("Στοιχεία Επιταγής"), this), QStringLiteral("gbEpitagiData"));
    edEpitagiEkdDate = named(new TMaskEditDate(gbEpitagiData), QStringLiteral("edEpitagiEkdDate"));
    edEpitagiLixiDate = named(new TMaskEditDate(gbEpitagiData), QStringLiteral("edEpitagiLixiDate"));
    edEpitagiBank = makeEdit(gbEpitagiData, QStringLiteral("edEpitagiBank"), 50);
    sbSelectBank = named(new QToolButton(gbEpitagiData), QStringLiteral("sbSelectBank"));
    sbSelectBank->setText(QStringLiteral("..."));
    sbSelectBank->setFocusPolicy(Qt::NoFocus);
    setPickerOf(sbSelectBank, edEpitagiBank);
    edEpitagiNbr = makeEdit(gbEpitagiData, QStringLiteral("edEpitagiNbr"), 20);
    auto* cheque = new QGridLayout(gbEpitagiData);
    cheque->addWidget(label(gbEpitagiData, QStringLiteral("Ημ/νία Έκδοσης :"), edEpitagiEkdDate), 0, 0);
    cheque->addWidget(edEpitagiEkdDate, 0, 1);
    cheque->addWidget(label(gbEpitagiData, QStringLiteral("Ημ/νία Λήξης :"), edEpitagiLixiDate), 1, 0);
    cheque->addWidget(edEpitagiLixiDate, 1, 1);
    cheque->addWidget(label(gbEpitagiData, QStringLiteral("Τράπεζα :"), edEpitagiBank), 2, 0);
    cheque->addWidget(edEpitagiBank, 2, 1);
    cheque->addWidget(sbSelectBank, 2, 2);
    cheque->addWidget(label(gbEpitagiData, QStringLiteral("Αριθμός Επιταγής :"), edEpitagiNbr), 3, 0);
    cheque->addWidget(edEpitagiNbr, 3, 1);
    // The cheque box stays disabled until rgKinisiTypeClick enables it for the cheque type.
    gbEpitagiData->setEnabled(false);

    edAA = named(new QLineEdit(this), QStringLiteral("edAA"));
    // No layout places this field; it stays hidden.
    edAA->setVisible(false);
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Κίνησης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* form = new QGridLayout;
    form->addWidget(label(this, QStringLiteral("Ημ/νία Κίνησης :"), edKinDate), 0, 0);
    form->addWidget(edKinDate, 0, 1);
    form->addWidget(label(this, QStringLiteral("Ποσό :"), edPoso), 1, 0);
    form->addWidget(edPoso, 1, 1);
    form->addWidget(lbAitiologia, 2, 0);
    form->addWidget(edAitiologia, 2, 1);
    form->setColumnMinimumWidth(1, 260);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSynData);
    layout->addWidget(rgKinisiType);
    layout->addLayout(form);
    layout->addWidget(gbEpitagiData);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewKinisiTameioy::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(rgKinisiType, &TRadioGroupBox::clicked, this, [this](int) { rgKinisiTypeClick(); });
    connect(sbSelectBank, &QToolButton::clicked, this, &TfiNewKinisiTameioy::sbSelectBankClick);
    // The watched fields' entry keys run the same checks as the save button.
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    for (QWidget* w : std::initializer_list<QWidget*>{edKinDate, edPoso, edAitiologia, edEpitagiEkdDate,
                                                      edEpitagiLixiDate, edEpitagiBank, edEpitagiNbr})
        keys->watch(w);
    // The filter lets F3 in the bank field open the picker.
    edEpitagiBank->installEventFilter(this);
}

void TfiNewKinisiTameioy::SetItems(const QStringList& texts) {
    for (int i = 0; i < kMaxItems; ++i) {
        // button(i) exists for every i below kMaxItems, because the group was built with that many
        // buttons.
        QRadioButton* b = rgKinisiType->button(i);
        b->setText(texts.value(i));
        // Extra texts beyond four are dropped. With two texts, slots 2 and 3 get empty labels and
        // are hidden.
        b->setVisible(i < texts.size());
    }
    // If the checked item is now hidden, the check moves to the first item. For example, item 2
    // checked with two texts becomes 0, while -1 (nothing checked) stays -1.
    if (rgKinisiType->ItemIndex() >= texts.size()) rgKinisiType->setItemIndex(0);
}

QStringList TfiNewKinisiTameioy::Items() const {
    QStringList out;
    for (int i = 0; i < kMaxItems; ++i)
        if (!rgKinisiType->button(i)->isHidden()) out << rgKinisiType->button(i)->text();
    return out;
}

void TfiNewKinisiTameioy::SetCashMode() {
    CashMode = true;
    gbSynData->setVisible(false);
    gbEpitagiData->setVisible(false);
    // The label text and visibility are reset, in case they were changed before.
    lbAitiologia->setText(QStringLiteral("Αιτιολογία :"));
    lbAitiologia->setVisible(true);
    edAitiologia->setVisible(true);
    rgKinisiType->setTitle(QStringLiteral("Επιλέξτε Είσπραξη / Πληρωμή"));
    SetItems(movements::cashItemTexts());
    rgKinisiType->setItemIndex(0);
    // Running the click handler keeps the cheque box disabled in cash mode.
    rgKinisiTypeClick();
}

// Item 1 is the cheque type; it enables the cheque box only outside cash mode.
void TfiNewKinisiTameioy::rgKinisiTypeClick() { gbEpitagiData->setEnabled(!CashMode && rgKinisiType->ItemIndex() == 1); }

void TfiNewKinisiTameioy::btSaveClick() {
    // A date or amount still being typed is left first, as Tab leaves it.
    if (!leaveTypingField()) return;
    if (edKinDate->DateStr().isEmpty()) {
        Dialogs::message(emptyDateMessage(), Icon::Warning, this);
        edKinDate->setFocus();
        return;
    }
    // A changed movement's stored amount the reading refuses, left untouched, is kept as stored
    // when it shows something; one that shows nothing is named, as no amount to keep.
    if (edPoso->keepsStored()) {
        if (edPoso->text().isEmpty() && edPoso->refuseStored(movements::msg::movementAmountName())) return;
    } else if (edPoso->Value() <= 0) {
        Dialogs::message(zeroAmountMessage(), Icon::Warning, this);
        edPoso->setFocus();
        return;
    }
    if (!CashMode && rgKinisiType->ItemIndex() == 1) {
        const bool noBank = edEpitagiBank->text().trimmed().isEmpty();
        // If any of the bank, number, issue date or maturity date is missing, the user is asked.
        // Yes saves the incomplete cheque.
        const bool incomplete = noBank || edEpitagiNbr->text().trimmed().isEmpty() ||
                                edEpitagiEkdDate->DateStr().isEmpty() || edEpitagiLixiDate->DateStr().isEmpty();
        if (incomplete && Dialogs::ask(incompleteChequeQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
    }
    accept();
}

void TfiNewKinisiTameioy::sbSelectBankClick() {
    Table& banks = dmTables().tbl(QStringLiteral("tblBanks"));
    QString chosen;
    // The cursor is open only around the picker. The close sits in its own guarded call, so it
    // still runs when the picker step reports a failure.
    guarded(this, [&] {
        banks.open();
        TfiSelectBank picker(this);
        // The picker leaves tblBanks on the chosen row when it closes with OK, so Descr is read
        // from there.
        if (Dialogs::execModal(picker) == QDialog::Accepted && banks.hasRow())
            chosen = banks.asString(QStringLiteral("Descr"));
    });
    guarded(this, [&] { banks.close(); });
    // A cancelled picker or an empty table leaves the bank field as it was.
    if (chosen.isEmpty()) return;
    edEpitagiBank->setText(chosen);
    // Focus moves on to the cheque number, the next field to fill.
    edEpitagiNbr->setFocus();
}

void TfiNewKinisiTameioy::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The date field gets focus every time the dialog is shown.
    edKinDate->setFocus();
}

bool TfiNewKinisiTameioy::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edEpitagiBank && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only plain F3 opens the picker; F3 with a modifier goes on to the field.
        if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
            sbSelectBankClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::documents
