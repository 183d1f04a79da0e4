/*
 * Builds the warehouse entry dialog for one fiscal year: five line edits in a form, a save button
 * and an exit button, with key handling over the edits. The dialog opens in new mode.
 * ShowWarehouse switches it to change mode by loading a Warehouse, locking the description and
 * recaptioning the save button. In new mode, btSaveClick runs checkNewWarehouse for the current
 * XrisiCode and description and accepts only when the check passes; in change mode it accepts at
 * once. After the dialog closes, warehouse() reads the edits back into a Warehouse for the caller.
 */
#include "reference/items/TfiNewApothiki.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt::items {

// XrisiCode is kept so that a new warehouse is checked and returned under the year the caller
// gave; ShowWarehouse replaces it with the shown warehouse's own year.
TfiNewApothiki::TfiNewApothiki(int xrisiCode, QWidget* parent) : QDialog(parent), XrisiCode(xrisiCode) {
    setObjectName(QStringLiteral("fiNewApothiki"));
    setWindowTitle(QStringLiteral("Καταχώριση Νέας Αποθήκης"));

    gbApothiki = new QGroupBox(QStringLiteral("Στοιχεία Αποθήκης"), this);
    gbApothiki->setObjectName(QStringLiteral("gbApothiki"));
    edDescr = makeEdit(gbApothiki, QStringLiteral("edDescr"), 100);
    edCity = makeEdit(gbApothiki, QStringLiteral("edCity"), 100);
    edOdos = makeEdit(gbApothiki, QStringLiteral("edOdos"), 100);
    edArithmos = makeEdit(gbApothiki, QStringLiteral("edArithmos"), 10);
    edTK = makeEdit(gbApothiki, QStringLiteral("edTK"), 10);  // the column keeps the first 6
    auto* form = new QFormLayout(gbApothiki);
    form->addRow(QStringLiteral("Περιγραφή Αποθήκης :"), edDescr);
    form->addRow(QStringLiteral("Πόλη :"), edCity);
    form->addRow(QStringLiteral("Οδός :"), edOdos);
    form->addRow(QStringLiteral("Αριθμός :"), edArithmos);
    form->addRow(QStringLiteral("Τ.Κ. :"), edTK);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Στοιχείων Αποθήκης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbApothiki);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiNewApothiki::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    auto* keys = new EntryKeys(this, {});
    // All five edits are watched by the one EntryKeys object parented to the dialog.
    for (QLineEdit* e : {edDescr, edCity, edOdos, edArithmos, edTK}) keys->watch(e);
    edDescr->setFocus();
}

void TfiNewApothiki::ShowWarehouse(const Warehouse& w) {
    // Clearing IsNew makes btSaveClick accept without the check, whose only field, the
    // description, is disabled just below.
    IsNew = false;
    XrisiCode = w.XrisiCode;
    edDescr->setText(w.Descr);
    edDescr->setEnabled(false);
    edCity->setText(w.City);
    edOdos->setText(w.Odos);
    edArithmos->setText(w.Arithmos);
    edTK->setText(w.TK);
    btSave->setText(QStringLiteral("Μεταβολή Στοιχείων Αποθήκης"));
    // Focus starts on the city because the description can no longer be edited.
    edCity->setFocus();
}

Warehouse TfiNewApothiki::warehouse() const {
    // The last member is always 0 here, since the dialog has no field for it.
    return Warehouse{XrisiCode, edDescr->text(), edCity->text(), edOdos->text(), edArithmos->text(), edTK->text(), 0};
}

void TfiNewApothiki::btSaveClick() {
    if (!IsNew) {
        accept();
        return;
    }
    // o starts as a refusal with an empty message, so if the check never assigns it, the dialog
    // stays open with no second warning.
    Outcome o = Outcome::refused(QString());
    guarded(this, [&] { o = checkNewWarehouse(dmTables().db(), XrisiCode, edDescr->text()); });
    if (o.ok) {
        accept();
        return;
    }
    if (o.message.isEmpty()) return;  // the check could not run: its failure is shown
    // A refusal with a message is shown as a warning, and focus goes back to the description, the
    // field the check judged.
    Dialogs::message(o.message, Icon::Warning, this);
    edDescr->setFocus();
}

}  // namespace vlt::items
