/*
 * Dialog that adds a budget item under the category given at construction, or changes an existing
 * item, with a description and a budgeted amount in a TEditReal. The caller sets IsNew and, for a
 * change, calls setItem. A save runs btSaveProipKatItemClick: a change passes amountToKeep to
 * changeItem and accepts. An insert passes the plain numeric value to insertItem, which either
 * fills ItemCode or returns a refusal that keeps the dialog open.
 */
#include "budget/TfiNewProipKatItem.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "budget/BudgetStore.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt::budget {

TfiNewProipKatItem::TfiNewProipKatItem(BudgetStore& store, int katCode, QWidget* parent)
    : QDialog(parent), KatCode(katCode), m_store(store) {
    setObjectName(QStringLiteral("fiNewProipKatItem"));
    setWindowTitle(QStringLiteral("Εισαγωγή Νέου Είδους Προϋπολογισμού"));
    edDescr = makeEdit(this, QStringLiteral("edDescr"), 250);
    edPoso = new TEditReal(this);
    edPoso->setObjectName(QStringLiteral("edPoso"));
    btSaveProipKatItem =
        makeButton(this, QStringLiteral("btSaveProipKatItem"), QStringLiteral("Αποθήκευση Είδους Προϋπολογισμού"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Περιγραφή Είδους Προϋπολογισμού :"), this), 0, 0);
    form->addWidget(edDescr, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Προϋπολογισθέν Ποσό Είδους :"), this), 1, 0);
    form->addWidget(edPoso, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btSaveProipKatItem, btExit}));
    resize(600, 140);

    // `EditsKeyDown` and `EditsKeyPress`: Enter or Down to the next field, Up to the previous,
    // Esc closes; the Enter character goes no further.
    auto* keys = new EntryKeys(this, [this] { btSaveProipKatItemClick(); });
    keys->watch(edDescr);
    keys->watch(edPoso);
    connect(btSaveProipKatItem, &QPushButton::clicked, this, &TfiNewProipKatItem::btSaveProipKatItemClick);
    connect(btExit, &QPushButton::clicked, this, &TfiNewProipKatItem::btExitClick);
    setClosesWindow(btExit);
    edDescr->setFocus();
}

void TfiNewProipKatItem::setItem(int itemCode, const QString& descr, const StoredAmount& poso) {
    ItemCode = itemCode;
    edDescr->setText(descr);
    edPoso->setStored(poso);
}

void TfiNewProipKatItem::btSaveProipKatItemClick() {
    const QString descr = edDescr->text();
    // poso is used only by the insert branch; the change branch asks the edit for amountToKeep
    // instead.
    const double poso = edPoso->Value();
    guarded(this, [&] {
        if (!IsNew) {
            // A change is accepted without checking for a refusal.
            m_store.changeItem(KatCode, ItemCode, descr, edPoso->amountToKeep());
            accept();
            return;
        }
        // ItemCode receives the new item's code, which the caller uses to select the new row.
        const Refusal r = m_store.insertItem(KatCode, descr, poso, &ItemCode);
        if (r) {
            Dialogs::message(r.message, Icon::Warning, this);
            // An Amount refusal sends the focus to the amount; any other refusal sends it to the
            // description.
            if (r.field == Refusal::Amount) edPoso->setFocus();
            else edDescr->setFocus();
            return;
        }
        accept();
    });
}

// Rejecting tells the caller there is nothing to refresh.
void TfiNewProipKatItem::btExitClick() { reject(); }

}  // namespace vlt::budget
