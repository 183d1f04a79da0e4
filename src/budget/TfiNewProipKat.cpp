/*
 * Dialog that enters a new budget category or changes an existing one: a description plus a type
 * chosen from a three-entry list whose entry 0 is a prompt. The caller sets IsNew and, for a
 * change, calls setCategory. Then the save button, or the EntryKeys action, runs
 * btSaveProipKatClick. It either changes the category in BudgetStore and accepts, or inserts one
 * and receives its new KatCode, or shows the store's refusal and keeps the dialog open. The caller
 * reads KatCode after Accepted.
 */
#include "budget/TfiNewProipKat.h"

#include <QComboBox>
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

TfiNewProipKat::TfiNewProipKat(BudgetStore& store, QWidget* parent) : QDialog(parent), m_store(store) {
    setObjectName(QStringLiteral("fiNewProipKat"));
    setWindowTitle(QStringLiteral("Εισαγωγή Νέας Κατηγορίας Προϋπολογισμού"));
    edDescr = makeEdit(this, QStringLiteral("edDescr"), 100);
    cbKatType = makeList(QStringLiteral("cbKatType"),
                         {QStringLiteral("--- Επιλέξτε Τύπο Κατηγορίας Προϋπολογισμού ---"), QStringLiteral("Έσοδα - Κεφάλαιο"),
                          QStringLiteral("Έξοδα - Δαπάνες")},
                         this);
    // Index 0 is the prompt, so a new category starts with no type chosen. Whether type 0 is
    // acceptable is left to insertCategory, whose Type refusal brings the focus back to this list.
    cbKatType->setCurrentIndex(0);
    btSaveProipKat = makeButton(this, QStringLiteral("btSaveProipKat"), QStringLiteral("Αποθήκευση Κατηγορίας Προϋπολογισμού"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* form = new QGridLayout;
    form->addWidget(new QLabel(QStringLiteral("Περιγραφή Κατηγορίας :"), this), 0, 0);
    form->addWidget(edDescr, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Τύπος Κατηγορίας :"), this), 1, 0);
    form->addWidget(cbKatType, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btSaveProipKat, btExit}));
    resize(560, 140);

    // `EditsKeyDown`, `EditsKeyPress` and `cbKatTypeKeyPress`: Enter or Down to the next field, Up
    // to the previous, Esc closes; the list takes no typed characters.
    auto* keys = new EntryKeys(this, [this] { btSaveProipKatClick(); });
    keys->watch(edDescr);
    keys->watch(cbKatType);
    connect(btSaveProipKat, &QPushButton::clicked, this, &TfiNewProipKat::btSaveProipKatClick);
    connect(btExit, &QPushButton::clicked, this, &TfiNewProipKat::btExitClick);
    setClosesWindow(btExit);
    edDescr->setFocus();
}

void TfiNewProipKat::setCategory(int katCode, const QString& descr, int katType) {
    KatCode = katCode;
    edDescr->setText(descr);
    // An out-of-range type falls back to the prompt entry; e.g. katType 5 with three entries shows
    // entry 0.
    cbKatType->setCurrentIndex(katType >= 0 && katType < cbKatType->count() ? katType : 0);
}

// The values are read before the guarded block. A change goes straight to changeCategory and is
// accepted without any refusal check. Only an insert can be refused, and then the dialog stays
// open with the focus on the field the refusal names.
void TfiNewProipKat::btSaveProipKatClick() {
    const QString descr = edDescr->text();
    const int type = cbKatType->currentIndex();
    guarded(this, [&] {
        if (!IsNew) {
            m_store.changeCategory(KatCode, descr, type);
            accept();
            return;
        }
        // KatCode receives the new category's code here; the caller reads it once the dialog
        // returns Accepted.
        const Refusal r = m_store.insertCategory(descr, type, &KatCode);
        if (r) {
            Dialogs::message(r.message, Icon::Warning, this);
            if (r.field == Refusal::Type) cbKatType->setFocus();
            else edDescr->setFocus();
            return;
        }
        accept();
    });
}

// Rejecting tells the caller there is nothing to refresh.
void TfiNewProipKat::btExitClick() { reject(); }

}  // namespace vlt::budget
