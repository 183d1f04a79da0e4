/*
 * A dialog where the signed-in user types a new password twice and saves it. On save it checks
 * that both entries match and are not empty, then stores the password with storeNewPassword on the
 * tables data module. It copies the returned value into the current session's user and closes with
 * accept. The exit button rejects, changing nothing. Keys typed in the two edits pass through
 * handleEntryKey by way of the event filter.
 */
#include "core/widgets/EntryKeys.h"
#include "core/startup/TfiNewPass.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/Login.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"

namespace vlt {

namespace {
// Both password edits are built the same way: masked echo and at most 15 characters, so a longer
// password cannot be typed.
QLineEdit* maskedEdit(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setEchoMode(QLineEdit::Password);
    e->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    e->setMaxLength(15);
    return e;
}
}  // namespace

TfiNewPass::TfiNewPass(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewPass"));
    setWindowTitle(QStringLiteral("Αλλαγή Password"));

    auto* grid = new QGridLayout(this);
    auto* lbNew = new QLabel(QStringLiteral("Πληκτρολογείστε το νέο σας password :"), this);
    lbNew->setObjectName(QStringLiteral("lbNewPass"));
    edNewPass = maskedEdit(this, "edNewPass");
    auto* lbConfirm = new QLabel(QStringLiteral("Επιβεβαιώστε το νέο σας password :"), this);
    lbConfirm->setObjectName(QStringLiteral("lbConfirmPass"));
    edConfirmPass = maskedEdit(this, "edConfirmPass");
    grid->addWidget(lbNew, 0, 0);
    grid->addWidget(edNewPass, 0, 1);
    grid->addWidget(lbConfirm, 1, 0);
    grid->addWidget(edConfirmPass, 1, 1);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Password"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    grid->addLayout(buttonRow({btSave, btExit}), 2, 0, 1, 2);

    connect(btSave, &QPushButton::clicked, this, &TfiNewPass::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    setTabOrder(edNewPass, edConfirmPass);
    setTabOrder(edConfirmPass, btSave);
    setTabOrder(btSave, btExit);
    edNewPass->installEventFilter(this);
    edConfirmPass->installEventFilter(this);
    edNewPass->setFocus();
}

bool TfiNewPass::eventFilter(QObject* watched, QEvent* event) {
    // Only the two password edits are filtered; when handleEntryKey consumes the event, returning
    // true stops it reaching the edit.
    if ((watched == edNewPass || watched == edConfirmPass) && handleEntryKey(*this, event)) return true;
    return QDialog::eventFilter(watched, event);
}

void TfiNewPass::btSaveClick() {
    const QString typed = edNewPass->text();
    // A mismatch clears both edits and refocuses the first, so the user retypes both. The
    // emptiness check runs only after they match, so two empty edits reach it.
    if (typed != edConfirmPass->text()) {
        Dialogs::message(QStringLiteral("Δεν πληκτρολογήσατε τον ίδιο κωδικό"), Icon::Information, this);
        edNewPass->clear();
        edConfirmPass->clear();
        edNewPass->setFocus();
        return;
    }
    if (typed.isEmpty()) {
        Dialogs::message(emptyPasswordMessage(), Icon::Information, this);
        return;
    }
    Session& s = Session::current();
    QString stored;
    // A database error is shown and leaves the session's password unchanged, with the dialog still
    // open.
    try {
        stored = storeNewPassword(dmTables(), s.CurrentUser.UserName.str(), typed);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    // An empty result is treated as failure, so the session keeps its old password.
    if (stored.isEmpty()) {
        Dialogs::message(QStringLiteral("Πρόβλημα με τους χρήστες"), Icon::Information, this);
        return;
    }
    // The session keeps the value storeNewPassword returned, not the typed text.
    s.CurrentUser.Pass = stored;
    Dialogs::message(QStringLiteral("Η αλλαγή του κωδικού πρόσβασής σας πραγματοποιήθηκε με επιτυχία"),
                     Icon::Information, this);
    accept();
}

}  // namespace vlt
