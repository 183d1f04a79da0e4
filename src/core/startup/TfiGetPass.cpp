/*
 * Builds and drives the login dialog. The constructor lays out the name and password fields, fills
 * in the last saved user name (or the admin name when none is saved) and, when the admin account
 * has no password, lays the first-time hint over the password field. eventFilter routes Enter and
 * Down in the fields either to btOkClick or to the next field. btOkClick checks the name and
 * password against the tables and, for an account that is not simply accepted, opens TfiNewPass;
 * on success it hides TfiMain's admin commands for other users, saves the name and accepts. The
 * dialog and TfiMain share one settings object through TfiMain::UserRegistry.
 */
#include "core/widgets/EntryKeys.h"
#include "core/startup/TfiGetPass.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/startup/Login.h"
#include "core/startup/TfiMain.h"
#include "core/startup/TfiNewPass.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

namespace vlt {

TfiGetPass::TfiGetPass(TfiMain& main, QWidget* parent) : QDialog(parent), m_main(main) {
    setObjectName(QStringLiteral("fiGetPass"));
    setWindowTitle(QStringLiteral("Στοιχεία Χρήστη για εισαγωγή στην εφαρμογή "));
    // There is no layout: every widget below is placed by absolute geometry inside this fixed 470
    // by 210 area.
    setFixedSize(470, 210);

    auto* lbUser = new QLabel(QStringLiteral("Όνομα Χρήστη :"), this);
    lbUser->setGeometry(24, 26, 120, 24);
    edUserName = new QLineEdit(this);
    edUserName->setObjectName(QStringLiteral("edUserName"));
    edUserName->setGeometry(150, 24, 290, 26);

    auto* lbPass = new QLabel(QStringLiteral("Κωδικός :"), this);
    lbPass->setGeometry(24, 70, 120, 24);
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    edPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    edPassword->setGeometry(150, 68, 290, 26);

    // The first-time hint lies over the password field.
    mmFirstTime = new QPlainTextEdit(this);
    mmFirstTime->setObjectName(QStringLiteral("mmFirstTime"));
    mmFirstTime->setReadOnly(true);
    mmFirstTime->setFocusPolicy(Qt::NoFocus);
    mmFirstTime->setPlainText(QStringLiteral("\nΠατήστε \"ΕΙΣΟΔΟΣ\"  για να ορίσετε το password για τον χρήστη \n admin"));
    // The rectangle from (20,58) to (450,132) encloses the password field's rectangle from
    // (150,68) to (440,94), so while the hint is shown the field is fully covered.
    mmFirstTime->setGeometry(20, 58, 430, 74);
    mmFirstTime->hide();

    btOK = makeButton(this, QStringLiteral("btOK"), QStringLiteral("ΕΙΣΟΔΟΣ"));
    // Enter in the two fields is handled by eventFilter, which swallows it; the button reacts to
    // clicks through btOkClick.
    btOK->setDefault(false);
    btOK->setCursor(Qt::PointingHandCursor);
    QFont f = btOK->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    btOK->setFont(f);
    btOK->setGeometry(160, 146, 150, 44);
    connect(btOK, &QPushButton::clicked, this, &TfiGetPass::btOkClick);

    setTabOrder(edUserName, edPassword);
    setTabOrder(edPassword, btOK);
    // Without these filters eventFilter would never see the fields' key presses.
    edUserName->installEventFilter(this);
    edPassword->installEventFilter(this);

    // The last user name, kept reversed; nothing there proposes "admin".
    m_main.UserRegistry = &paths::settings();
    const QString last = reversedText(m_main.UserRegistry->value(lastUserNameKey()).toString());
    edUserName->setText(last.isEmpty() ? adminUserName() : last);
    try {
        // When the check fails with DbError, the message is shown and the dialog opens with the
        // password field visible and the hint hidden.
        if (adminHasNoPassword(dmTables())) {
            // The hint lies over the password field, which is then neither seen nor reached.
            mmFirstTime->show();
            mmFirstTime->raise();
            edPassword->hide();
        }
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    edUserName->setFocus();
}

bool TfiGetPass::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the two fields are handled here; everything else goes to the base
    // filter.
    if (event->type() == QEvent::KeyPress && (watched == edUserName || watched == edPassword)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter || key == Qt::Key_Down) {
            // Enter or Down in the password field submits at once.
            if (watched == edPassword) {
                btOkClick();
            } else if (firstTime() && nameHasNoPassword()) {
                // The password is defined in the password window: OK leads there.
                btOkClick();
            } else {
                // A name with a password of its own: the hint gives way to the password field.
                if (firstTime()) showPasswordField();
                else focusNextChild();
            }
            return true;  // the Enter itself is swallowed
        }
        // Up moves back one field and is swallowed as well.
        if (key == Qt::Key_Up) {
            focusPreviousChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfiGetPass::keyPressEvent(QKeyEvent* e) {
    // Returning without calling the base skips QDialog's Escape handling, which would reject the
    // dialog.
    if (e->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(e);
}

// Both conditions must hold: after showPasswordField the hint is hidden and the field is visible,
// so this is false from then on.
bool TfiGetPass::firstTime() const { return !mmFirstTime->isHidden() && edPassword->isHidden(); }

bool TfiGetPass::nameHasNoPassword() {
    try {
        // The check runs with an empty password; only a NeedsPassword result counts as an account
        // without a password. On DbError the message is shown and false is returned, so
        // eventFilter reveals the password field instead of submitting.
        return checkLogin(dmTables(), edUserName->text(), QString()) == LoginResult::NeedsPassword;
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return false;
    }
}

void TfiGetPass::showPasswordField() {
    mmFirstTime->hide();
    edPassword->show();
    edPassword->setFocus(Qt::TabFocusReason);
}

void TfiGetPass::btOkClick() {
    Session& s = Session::current();
    bool accepted = false;
    try {
        UserRow row;
        // row is filled by checkLogin and used only when the name is known and the password is not
        // wrong.
        const LoginResult r = checkLogin(dmTables(), edUserName->text(), edPassword->text(), &row);
        if (r == LoginResult::UnknownUser) {
            Dialogs::message(QStringLiteral("Το όνομα του χρήστη που πληκτρολογήσατε δεν είναι σωστό. Προσπαθήστε ξανά"),
                             Icon::Information, this);
            // The dialog stays open so the user can type again; nothing is saved.
            return;
        }
        if (r == LoginResult::WrongPassword) {
            Dialogs::message(QStringLiteral("Ο κωδικός που πληκτρολογήσατε δεν είναι σωστός. Προσπαθήστε ξανά"),
                             Icon::Information, this);
            // Typed under the hint, the password field had been out of reach: it is there now.
            if (firstTime()) showPasswordField();
            return;
        }
        // The user is copied into the session before TfiNewPass opens, both for an accepted login
        // and for any other result.
        s.CurrentUser.UserName = row.UserName;
        s.CurrentUser.Pass = row.Pass;
        s.CurrentUser.Rights = row.Rights;
        if (r == LoginResult::Accepted) {
            accepted = true;
        } else {
            TfiNewPass np(this);
            // Cancelling the new-password window leaves accepted false, so the login dialog stays
            // open.
            accepted = Dialogs::execModal(np) == QDialog::Accepted;
        }
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    if (!accepted) return;
    // The admin commands are hidden only after a successful login and before the dialog closes.
    if (!currentUserIsAdmin()) m_main.hideAdminItems();
    SaveLastUserName();
    // Set before accept() so the caller can read it once exec() returns.
    LoginAccepted = true;
    accept();
}

void TfiGetPass::SaveLastUserName() {
    QSettings* reg = m_main.UserRegistry ? m_main.UserRegistry : &paths::settings();
    // Written through reversedText, the same transform the constructor applies when it reads the
    // value; sync() writes it out at once.
    reg->setValue(lastUserNameKey(), reversedText(Session::current().CurrentUser.UserName.str()));
    reg->sync();
}

}  // namespace vlt
