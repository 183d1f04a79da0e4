/*
 * The editor dialog of one cash register, built in new-register mode with the new-code row hidden.
 * SetChange turns it into change mode before it is shown, and IsNew then decides which check the
 * save button runs. The check runs inside guarded against the data module's database; only a good
 * outcome closes the dialog with OK, so the caller writes only validated input. A refused outcome
 * is shown as a warning and the focus goes to the field the outcome names, leaving the dialog open
 * for another try.
 */
#include "documents/cashregisters/TfiNewTamiaki.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/cashregisters/CashRegisters.h"
#include "platform/Dialogs.h"

namespace vlt::cashregisters {

namespace {

// The label is tied to its edit through setBuddy, so the two stay paired on the form.
QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, QWidget* buddy) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setBuddy(buddy);
    return l;
}

}  // namespace

TfiNewTamiaki::TfiNewTamiaki(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewTamiaki"));
    setWindowTitle(QStringLiteral("Επεξεργασία Ταμειακής Μηχανής"));

    edCode = makeEdit(this, QStringLiteral("edCode"), kCodeWidth);
    edDescr = makeEdit(this, QStringLiteral("edDescr"), kDescrWidth);
    edNewCode = makeEdit(this, QStringLiteral("edNewCode"), kCodeWidth);
    lbCode = makeLabel(this, QStringLiteral("lbCode"), QStringLiteral("Κωδικός Ταμειακής :"), edCode);
    lbDescr = makeLabel(this, QStringLiteral("lbDescr"), QStringLiteral("Περιγραφή Ταμειακής :"), edDescr);
    lbNewCode = makeLabel(this, QStringLiteral("lbNewCode"), QStringLiteral("Νέος Κωδικός  :"), edNewCode);
    btSaveEidos = makeButton(this, QStringLiteral("btSaveEidos"), QStringLiteral("Καταχώριση Στοιχείων Ταμειακής"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* form = new QGridLayout;
    form->addWidget(lbCode, 0, 0);
    form->addWidget(edCode, 0, 1);
    form->addWidget(lbDescr, 1, 0);
    form->addWidget(edDescr, 1, 1);
    form->addWidget(lbNewCode, 2, 0);
    form->addWidget(edNewCode, 2, 1);
    form->setColumnMinimumWidth(1, 320);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btSaveEidos, btExit}));

    // A new register has no old code to replace, so this row stays hidden until SetChange shows
    // it.
    lbNewCode->setVisible(false);
    edNewCode->setVisible(false);

    connect(btSaveEidos, &QPushButton::clicked, this, &TfiNewTamiaki::btSaveEidosClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    auto* keys = new EntryKeys(this, {});
    keys->watch(edCode);
    keys->watch(edDescr);
    keys->watch(edNewCode);
    edCode->setFocus();
}

void TfiNewTamiaki::SetChange(const QString& code, const QString& descr) {
    IsNew = false;
    OldCode = code;
    edCode->setText(code);
    // The old code is kept in OldCode and cannot be edited in place; a rename is typed into
    // edNewCode instead.
    edCode->setEnabled(false);
    edDescr->setText(descr);
    lbNewCode->setVisible(true);
    edNewCode->setVisible(true);
    edDescr->setFocus();
}

void TfiNewTamiaki::btSaveEidosClick() {
    Outcome o;
    // When guarded reports that the check did not finish, the dialog neither closes nor warns: it
    // simply stays open.
    const bool checked = guarded(this, [&] {
        Database& db = dmTables().db();
        // In change mode the description is not checked. A blank new code skips the database
        // entirely and leaves o as a default-constructed Outcome.
        o = IsNew ? checkNewCashRegister(db, edCode->text(), edDescr->text())
                  : (lists::isBlank(edNewCode->text()) ? Outcome{} : checkNewCode(db, OldCode, edNewCode->text()));
    });
    if (!checked) return;
    if (o.ok) {
        accept();
        return;
    }
    Dialogs::message(o.message, Icon::Warning, this);
    // In change mode the code field the user can type in is edNewCode, since edCode is disabled,
    // so a code problem focuses that edit instead.
    if (o.field == Outcome::Descr) edDescr->setFocus();
    else if (o.field == Outcome::Code) (IsNew ? edCode : edNewCode)->setFocus();
}

}  // namespace vlt::cashregisters
