#include "reference/items/TfiNewApografi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "reference/items/TfiSelectEidos.h"

namespace vlt::items {

namespace {
QLineEdit* shown(QWidget* parent, const char* name) {
    QLineEdit* e = makeReadOnlyEdit(parent, QLatin1String(name));
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Whether two prices are the same as stored: the same amount, or the same text the reading refuses.
bool samePrice(const StoredAmount& a, const StoredAmount& b) {
    return a.sound() == b.sound() && (a.sound() ? a.value == b.value : a.asStored == b.asStored);
}
}  // namespace

TfiNewApografi::TfiNewApografi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewApografi"));
    setWindowTitle(QStringLiteral("Απογραφή Ειδών Αποθήκης"));

    gbApothiki = new QGroupBox(QStringLiteral("Στοιχεία Αποθήκης"), this);
    gbApothiki->setObjectName(QStringLiteral("gbApothiki"));
    edApothikiDescr = shown(gbApothiki, "edApothikiDescr");
    edApothikiCity = shown(gbApothiki, "edApothikiCity");
    edApothikiOdos = shown(gbApothiki, "edApothikiOdos");
    edApothikiArithmos = shown(gbApothiki, "edApothikiArithmos");
    edApothikiTK = shown(gbApothiki, "edApothikiTK");
    auto* fa = new QFormLayout(gbApothiki);
    fa->addRow(QStringLiteral("Περιγραφή Αποθήκης :"), edApothikiDescr);
    fa->addRow(QStringLiteral("Πόλη :"), edApothikiCity);
    fa->addRow(QStringLiteral("Οδός :"), edApothikiOdos);
    fa->addRow(QStringLiteral("Αριθμός :"), edApothikiArithmos);
    fa->addRow(QStringLiteral("Τ.Κ. :"), edApothikiTK);

    gbEidos = new QGroupBox(QStringLiteral("Στοιχεία Είδους"), this);
    gbEidos->setObjectName(QStringLiteral("gbEidos"));
    edEidosCode = shown(gbEidos, "edEidosCode");
    edEidosDescr = shown(gbEidos, "edEidosDescr");
    edEidosMonMetr = shown(gbEidos, "edEidosMonMetr");
    edEidosTimi = shown(gbEidos, "edEidosTimi");
    edEidosTimi->setAlignment(Qt::AlignRight);
    btSelectEidos = makeButton(gbEidos, QStringLiteral("btSelectEidos"), QStringLiteral("Επιλογή Είδους"));
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(edEidosCode, 1);
    codeRow->addWidget(btSelectEidos);
    auto* fe = new QFormLayout(gbEidos);
    fe->addRow(QStringLiteral("Κωδικός Είδους :"), codeRow);
    fe->addRow(QStringLiteral("Περιγραφή Είδους :"), edEidosDescr);
    fe->addRow(QStringLiteral("Μονάδα Μέτρησης :"), edEidosMonMetr);
    fe->addRow(QStringLiteral("Τιμή Μονάδας :"), edEidosTimi);

    pnPosotita = new QWidget(this);
    pnPosotita->setObjectName(QStringLiteral("pnPosotita"));
    edPosotita = new TEditRate(pnPosotita);
    edPosotita->setObjectName(QStringLiteral("edPosotita"));
    edTotal = new TEditReal(pnPosotita);
    edTotal->setObjectName(QStringLiteral("edTotal"));
    // A number beyond the limit is refused in the store's words, naming the field.
    edPosotita->setLimitRefusal(msg::inventoryQuantityBeyondLimit);
    edTotal->setLimitRefusal(msg::inventoryValueBeyondLimit);
    auto* fp = new QFormLayout(pnPosotita);
    fp->addRow(QStringLiteral("Ποσότητα Είδους :"), edPosotita);
    fp->addRow(QStringLiteral("Αξία Απογραφής Είδους :"), edTotal);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Απογραφής Είδους"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbApothiki);
    layout->addWidget(gbEidos);
    layout->addWidget(pnPosotita);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSelectEidos, &QPushButton::clicked, this, &TfiNewApografi::btSelectEidosClick);
    // The quantity Tabbed through unchanged leaves the value as typed (or as stored), unless
    // another item was chosen since the value was worked out, or the value it made was refused.
    connect(edPosotita, &QxEdit::entered, this, [this] {
        if (!m_quantityRefused) m_posotitaOnEntry = edPosotita->Value();
    });
    connect(edPosotita, &QxEdit::exited, this, [this] {
        if (m_quantityRefused || edPosotita->Value() != m_posotitaOnEntry || !samePrice(TimiMonadas, m_valuePrice))
            edPosotitaExit();
    });
    connect(btSave, &QPushButton::clicked, this, &TfiNewApografi::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    auto* keys = new EntryKeys(this, {});
    keys->watch(edPosotita);
    keys->watch(edTotal);
    // F3 is looked at before the entry keys see it.
    edPosotita->installEventFilter(this);
    edTotal->installEventFilter(this);
    edPosotita->setFocus();
}

void TfiNewApografi::ShowWarehouse(const Warehouse& w) {
    XrisiCode = w.XrisiCode;
    ApothikiDescr = w.Descr;
    edApothikiDescr->setText(w.Descr);
    edApothikiCity->setText(w.City);
    edApothikiOdos->setText(w.Odos);
    edApothikiArithmos->setText(w.Arithmos);
    edApothikiTK->setText(w.TK);
}

void TfiNewApografi::ShowItem(const std::optional<Item>& item) {
    EidosCode = item ? item->Code : QString();
    TimiMonadas = item ? item->TimiMonadas : StoredAmount();
    edEidosCode->setText(EidosCode);
    edEidosDescr->setText(item ? item->Descr : QString());
    edEidosMonMetr->setText(item ? item->MonMetr : QString());
    edEidosTimi->setText(item ? shownStoredAmount(item->TimiMonadas) : QString());
    if (!IsNew) m_valuePrice = TimiMonadas;  // a stored line's item: its value is its own
}

void TfiNewApografi::ShowLine(const QString& code, const StoredAmount& quantity, const StoredAmount& value) {
    IsNew = false;
    EidosCode = code;
    btSelectEidos->setEnabled(false);
    m_valuePrice = TimiMonadas;
    edPosotita->setStored(quantity);
    edTotal->setStored(value);
    btSave->setText(QStringLiteral("Μεταβολή Απογραφής Είδους"));
}

void TfiNewApografi::SetDetailsMode() {
    btSave->setVisible(false);
    pnPosotita->setEnabled(false);
    for (TEditReal* e : {edPosotita, edTotal}) {
        QPalette p = e->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

InventoryLine TfiNewApografi::line() const {
    return InventoryLine{XrisiCode, ApothikiDescr, EidosCode, edPosotita->amountToKeep(), edTotal->amountToKeep()};
}

void TfiNewApografi::btSelectEidosClick() {
    if (const std::optional<Item> item = pickItem(this)) ShowItem(item);
}

void TfiNewApografi::edPosotitaExit() {
    if (edPosotita->keepsStored()) return;  // a stored quantity left alone makes no value
    if (!TimiMonadas.sound()) {
        // No value is made from a price the reading refuses: the one shown is not this quantity's.
        edTotal->setValue(0);
        m_valuePrice = TimiMonadas;
        m_quantityRefused = false;
        Dialogs::message(msg::inventoryValueNotWorkedOut(TimiMonadas), Icon::Warning, this);
        windowChanged(edPosotita);
        return;
    }
    // A value the store would refuse is refused here, where the quantity that makes it is typed.
    const double value = edPosotita->Value() * TimiMonadas.value;
    m_quantityRefused = !derivedWithinLimit(edPosotita, value, msg::inventoryValueName());
    if (m_quantityRefused) return;
    edTotal->setValue(value);
    m_valuePrice = TimiMonadas;
}

void TfiNewApografi::btSaveClick() {
    // A stored value the reading refuses is no value to make the warehouse's total of.
    if (edTotal->refuseStored(msg::inventoryValueName())) return;
    // Amounts the store refuses (a stored line's, brought up as it lies) are never handed on.
    Outcome o = checkLineAmounts(line());
    if (o.ok && IsNew) {
        o = Outcome::refused(QString());
        guarded(this, [&] { o = checkNewLine(dmTables().db(), XrisiCode, ApothikiDescr, EidosCode); });
    }
    if (o.ok && SaveLine) o = SaveLine(line());
    if (o.ok) {
        accept();
        return;
    }
    if (o.message.isEmpty()) return;  // the check or the write could not run: its failure is shown
    // What was typed stays for the clerk to mend; the amounts' refusals take the focus back to the
    // quantity.
    Dialogs::message(o.message, Icon::Warning, this);
    if (o.field == Outcome::Quantity) edPosotita->setFocus();
    if (o.field == Outcome::Value) edTotal->setFocus();
}

bool TfiNewApografi::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == edPosotita || watched == edTotal) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (btSelectEidos->isEnabled()) btSelectEidosClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::items
