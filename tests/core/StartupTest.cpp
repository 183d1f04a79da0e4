// Start-up, login and shut-down: the login dialog, the password window, the start-up sequence
// and the shut-down work on an open company.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "core/TfiWait.h"
#include "core/startup/BookWorkTables.h"
#include "core/startup/CompanyWork.h"
#include "core/startup/Login.h"
#include "core/startup/RunApplication.h"
#include "core/startup/TfiGetPass.h"
#include "core/startup/TfiMain.h"
#include "core/startup/TfiNewPass.h"
#include "platform/Passwords.h"
#include "platform/Paths.h"
#include "platform/report/FormFont.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// These texts are the exact messages the login and password windows show; tests compare the
// recorded message list against them word for word, so any change to a window's wording must be
// made here too.
const QString kWrongUser = QStringLiteral("Το όνομα του χρήστη που πληκτρολογήσατε δεν είναι σωστό. Προσπαθήστε ξανά");
const QString kWrongPass = QStringLiteral("Ο κωδικός που πληκτρολογήσατε δεν είναι σωστός. Προσπαθήστε ξανά");
const QString kNotSame = QStringLiteral("Δεν πληκτρολογήσατε τον ίδιο κωδικό");
const QString kEmptyPass = QStringLiteral("Δεν επιτρέπεται κενός κωδικός πρόσβασης. Παρακαλώ πληκτρολογείστε κωδικό");
const QString kPassSaved = QStringLiteral("Η αλλαγή του κωδικού πρόσβασής σας πραγματοποιήθηκε με επιτυχία");
const QString kUsersProblem = QStringLiteral("Πρόβλημα με τους χρήστες");

// Shared scripted-dialog recorder: modals is a queue of handlers that answer each modal dialog in
// the order they open, and messages collects every message shown. Tests call reset between cases
// so entries from one case do not leak into the next comparison.
test::ScriptedDialogs& dlgs() { return test::dialogs(); }

// A null string removes the key, and any other string is stored as given, so a missing key and an
// empty value can be tried as separate cases in LastUserNameIsKeptReversed.
void setLastUser(const QString& stored) {
    if (stored.isNull()) paths::settings().remove(QStringLiteral("UN002"));
    else paths::settings().setValue(QStringLiteral("UN002"), stored);
}
// Returns the raw stored value, which the login keeps reversed, e.g. "nimda" after a sign-in as
// admin.
QString lastUser() { return paths::settings().value(QStringLiteral("UN002")).toString(); }

// Reads Pass straight from the shared users table rather than from the session record, so tests
// see what the windows actually wrote.
QString storedPass(Database& db, const QString& user) {
    return db.scalar(QStringLiteral("SELECT Pass FROM main.Users WHERE UserName = ?"), {user}).toString();
}

// Stores a row the way the login expects it: a non-empty password is hashed and an empty one is
// stored as an empty string, which the login treats as no password defined. Rights default to "I".
void addUser(Database& db, const QString& user, const QString& password, const QString& rights = QStringLiteral("I")) {
    db.exec(QStringLiteral("INSERT INTO main.Users (UserName, Pass, Rights) VALUES (?, ?, ?)"),
            {user, password.isEmpty() ? QString::fromLatin1("") : passwords::hash(password), rights});
}

// Answers the password window: types the two texts and presses "Αποθήκευση Password".
std::function<int(QDialog&)> answerNewPass(const QString& first, const QString& second) {
    // The handler returns the window's result after the click, so the caller sees Accepted only
    // when the save went through. If the dialog is not a password window, the failure is recorded
    // and Rejected is returned instead of dereferencing null.
    return [first, second](QDialog& d) {
        auto* np = qobject_cast<TfiNewPass*>(&d);
        EXPECT_NE(np, nullptr);
        if (!np) return int(QDialog::Rejected);
        np->edNewPass->setText(first);
        np->edConfirmPass->setText(second);
        QTest::mouseClick(np->btSave, Qt::LeftButton);
        return np->result();
    };
}

// A data root with an open data module, the main window (no hooks) and the last user name cleared.
struct LoginFixture : ::testing::Test {
    // Members are destroyed in reverse order, so main goes before root and the data it was built
    // on.
    test::DataRoot root;
    std::unique_ptr<TfiMain> main;
    void SetUp() override {
        // Clearing the setting first makes the login propose "admin" unless a test stores a name
        // itself; TearDown clears it again so no test leaves a name behind for the next.
        setLastUser({});
        main = std::make_unique<TfiMain>();
    }
    void TearDown() override { setLastUser({}); }
    Database& db() { return root.db(); }
    CurrentUserRec& user() { return root.session().CurrentUser; }
};

using Login = LoginFixture;

}  // namespace

// In a fresh data root admin has no password, so the dialog proposes admin, shows the read-only
// hint and keeps LoginAccepted false until a sign-in succeeds.
TEST_F(Login, FirstRunProposesAdminAndShowsTheHint) {
    TfiGetPass dlg(*main);
    EXPECT_EQ(dlg.objectName(), QStringLiteral("fiGetPass"));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Στοιχεία Χρήστη για εισαγωγή στην εφαρμογή "));
    EXPECT_EQ(dlg.edUserName->text(), QStringLiteral("admin"));
    EXPECT_EQ(dlg.edPassword->text(), QString());
    EXPECT_EQ(dlg.edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dlg.btOK->text(), QStringLiteral("ΕΙΣΟΔΟΣ"));
    EXPECT_FALSE(dlg.mmFirstTime->isHidden());
    EXPECT_TRUE(dlg.mmFirstTime->isReadOnly());
    // The hint starts with an empty line, so splitting on newlines gives three parts: an empty
    // one, the instruction, and the user name with a leading space.
    EXPECT_EQ(dlg.mmFirstTime->toPlainText().split(QLatin1Char('\n')),
              QStringList({QString(), QStringLiteral("Πατήστε \"ΕΙΣΟΔΟΣ\"  για να ορίσετε το password για τον χρήστη "),
                           QStringLiteral(" admin")}));
    EXPECT_FALSE(dlg.LoginAccepted);
    // The main window's registry is the same settings object that setLastUser and lastUser use.
    EXPECT_EQ(main->UserRegistry, &paths::settings());
}

TEST_F(Login, EmptyPasswordForcesANewOneThatIsStoredAsAHash) {
    TfiGetPass dlg(*main);
    // The password window opens modally from inside the OK click; this queued handler checks its
    // labels, buttons and field limits, then answers with the same text twice.
    dlgs().modals.enqueue([](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("fiNewPass"));
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Αλλαγή Password"));
        QStringList labels;
        for (auto* l : d.findChildren<QLabel*>()) labels << l->text();
        EXPECT_TRUE(labels.contains(QStringLiteral("Πληκτρολογείστε το νέο σας password :")));
        EXPECT_TRUE(labels.contains(QStringLiteral("Επιβεβαιώστε το νέο σας password :")));
        auto& np = static_cast<TfiNewPass&>(d);
        EXPECT_EQ(np.btSave->text(), QStringLiteral("Αποθήκευση Password"));
        EXPECT_EQ(np.btExit->text(), QStringLiteral("Έξοδος    "));
        for (QLineEdit* e : {np.edNewPass, np.edConfirmPass}) {
            EXPECT_EQ(e->echoMode(), QLineEdit::Password);
            // Both fields are limited to 15 characters.
            EXPECT_EQ(e->maxLength(), 15);
        }
        return answerNewPass(QStringLiteral("Μυστικό1"), QStringLiteral("Μυστικό1"))(d);
    });
    // A real mouse click runs the whole path: OK finds the empty stored password, opens the
    // password window and, after a successful save, accepts the login.
    QTest::mouseClick(dlg.btOK, Qt::LeftButton);

    // An empty queue shows that exactly one modal dialog was opened.
    EXPECT_TRUE(dlgs().modals.isEmpty());
    EXPECT_EQ(dlgs().messages, QStringList({kPassSaved}));
    EXPECT_TRUE(dlg.LoginAccepted);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    const QString stored = storedPass(db(), QStringLiteral("admin"));
    // The stored value is a hash that verifies the typed text without containing it in the clear.
    EXPECT_TRUE(passwords::isHash(stored));
    EXPECT_FALSE(stored.contains(QStringLiteral("Μυστικό1")));
    EXPECT_TRUE(passwords::verify(stored, QStringLiteral("Μυστικό1")));
    EXPECT_EQ(user().UserName.str(), QStringLiteral("admin"));
    EXPECT_EQ(user().Pass.str(), stored);
    // The admin row of a fresh data root has rights "D", and the session copies them.
    EXPECT_EQ(user().Rights.str(), QStringLiteral("D"));
    // The name is saved reversed: "admin" becomes "nimda".
    EXPECT_EQ(lastUser(), QStringLiteral("nimda"));

    // The next login: no hint; the stored hash verifies the typed password, and only it.
    dlgs().reset();
    TfiGetPass again(*main);
    // Once a password is defined, the hint is hidden.
    EXPECT_TRUE(again.mmFirstTime->isHidden());
    again.edPassword->setText(QStringLiteral("Μυστικό2"));
    // btOkClick is called directly. A wrong password gives kWrongPass and leaves the dialog open
    // for another try.
    again.btOkClick();
    EXPECT_EQ(dlgs().messages, QStringList({kWrongPass}));
    EXPECT_FALSE(again.LoginAccepted);
    again.edPassword->setText(QStringLiteral("Μυστικό1"));
    again.btOkClick();
    EXPECT_TRUE(again.LoginAccepted);
    EXPECT_EQ(again.result(), QDialog::Accepted);
    // Signing in with an existing password leaves the stored hash as it was.
    EXPECT_EQ(storedPass(db(), QStringLiteral("admin")), stored);
}

TEST_F(Login, CancelledPasswordDefinitionKeepsTheDialogOpen) {
    TfiGetPass dlg(*main);
    dlgs().modals.enqueue([](QDialog& d) {
        // Exit rejects the password window, and the login reacts to that result.
        QTest::mouseClick(static_cast<TfiNewPass&>(d).btExit, Qt::LeftButton);
        return d.result();
    });
    dlg.btOkClick();
    EXPECT_FALSE(dlg.LoginAccepted);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(storedPass(db(), QStringLiteral("admin")), QString());
    // The session name is copied before the password window opens, so cancelling does not undo it;
    // the stored password and the saved last user stay empty.
    EXPECT_EQ(user().UserName.str(), QStringLiteral("admin"));  // already copied from the row
    EXPECT_EQ(lastUser(), QString());
}

// Calls the password window's save directly for each case. Only the fourth case gets as far as
// writing.
TEST_F(Login, PasswordWindowMessages) {
    struct Case {
        const char* name;
        QString user, first, second, message;
        bool accepted;
    };
    const QList<Case> cases = {
        {"different texts", QStringLiteral("admin"), QStringLiteral("abc"), QStringLiteral("abd"), kNotSame, false},
        {"both empty", QStringLiteral("admin"), QString(), QString(), kEmptyPass, false},
        {"no such user", QStringLiteral("ghost"), QStringLiteral("abc"), QStringLiteral("abc"), kUsersProblem, false},
        {"stored", QStringLiteral("admin"), QStringLiteral("abc"), QStringLiteral("abc"), kPassSaved, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlgs().reset();
        // The window works on the session's current user, so this line chooses which row is
        // updated; "ghost" has no row, which gives kUsersProblem.
        user().UserName = c.user;
        // Pass is cleared so that the final check of user().Pass reflects only what this case
        // wrote.
        user().Pass = QString();
        TfiNewPass np;
        np.edNewPass->setText(c.first);
        np.edConfirmPass->setText(c.second);
        np.btSaveClick();
        EXPECT_EQ(dlgs().messages, QStringList({c.message}));
        EXPECT_EQ(np.result() == QDialog::Accepted, c.accepted);
        // When the texts differ, both fields are emptied so the user types them again.
        if (c.message == kNotSame) {
            EXPECT_EQ(np.edNewPass->text(), QString());
            EXPECT_EQ(np.edConfirmPass->text(), QString());
        }
        // The admin row holds a hash only after the "stored" case, because the earlier cases fail
        // before writing.
        const QString stored = storedPass(db(), QStringLiteral("admin"));
        EXPECT_EQ(passwords::isHash(stored), c.accepted);
        // On success the session's Pass is set to the new hash as well, matching the row.
        EXPECT_EQ(user().Pass.str(), c.accepted ? stored : QString());
    }
    // The password window is reusable for a change: a second store replaces the hash.
    const QString first = storedPass(db(), QStringLiteral("admin"));
    TfiNewPass change;
    change.edNewPass->setText(QStringLiteral("xyz"));
    change.edConfirmPass->setText(QStringLiteral("xyz"));
    change.btSaveClick();
    EXPECT_NE(storedPass(db(), QStringLiteral("admin")), first);
    // The second save replaces the row, which now verifies "xyz".
    EXPECT_TRUE(passwords::verify(storedPass(db(), QStringLiteral("admin")), QStringLiteral("xyz")));
}

TEST_F(Login, WrongUserOrPasswordShowsItsMessageAndTheDialogStays) {
    // maria gets a hashed password. plain is inserted with a clear-text Pass to show that such a
    // row never matches the typed text.
    addUser(db(), QStringLiteral("maria"), QStringLiteral("pw"));
    // A password in the clear is never compared as such.
    db().exec(QStringLiteral("INSERT INTO main.Users (UserName, Pass, Rights) VALUES ('plain', 'pw', 'I')"));
    struct Case {
        QString user, typed, message;
    };
    // An unknown name, including one that differs only in letter case, gives kWrongUser. A known
    // name with any text that does not verify gives kWrongPass, and so does an empty text against
    // a real hash.
    const QList<Case> cases = {
        {QStringLiteral("nobody"), QStringLiteral("pw"), kWrongUser},
        {QStringLiteral("Maria"), QStringLiteral("pw"), kWrongUser},  // names are case-sensitive
        {QStringLiteral("maria"), QStringLiteral("PW"), kWrongPass},
        {QStringLiteral("maria"), QString(), kWrongPass},
        {QStringLiteral("admin"), QStringLiteral("x"), kWrongPass},  // no password defined: only empty matches
        {QStringLiteral("plain"), QStringLiteral("pw"), kWrongPass},
    };
    // One dialog serves every case, showing that a failure leaves it open and reusable.
    TfiGetPass dlg(*main);
    for (const Case& c : cases) {
        // The trace joins name and typed text with a slash, e.g. "maria/PW".
        SCOPED_TRACE((c.user + QLatin1Char('/') + c.typed).toStdString());
        dlgs().reset();
        dlg.edUserName->setText(c.user);
        dlg.edPassword->setText(c.typed);
        dlg.btOkClick();
        EXPECT_EQ(dlgs().messages, QStringList({c.message}));
        EXPECT_FALSE(dlg.LoginAccepted);
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
    // Another try after the failures signs in.
    dlgs().reset();
    dlg.edUserName->setText(QStringLiteral("maria"));
    dlg.edPassword->setText(QStringLiteral("pw"));
    dlg.btOkClick();
    EXPECT_TRUE(dlgs().messages.isEmpty());
    EXPECT_TRUE(dlg.LoginAccepted);
}

// Stored names are reversed back before being proposed. A missing key, an empty value and "nimda"
// all propose admin, and "αίραμ" proposes "μαρία", whose row exists.
TEST_F(Login, LastUserNameIsKeptReversed) {
    addUser(db(), QStringLiteral("μαρία"), QStringLiteral("pw"));
    struct Case {
        QString stored, proposed;
    };
    const QList<Case> cases = {
        {QString(), QStringLiteral("admin")},
        {QStringLiteral(""), QStringLiteral("admin")},
        {QStringLiteral("nimda"), QStringLiteral("admin")},
        {QStringLiteral("αίραμ"), QStringLiteral("μαρία")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        setLastUser(c.stored);
        TfiGetPass dlg(*main);
        EXPECT_EQ(dlg.edUserName->text(), c.proposed);
    }
    // The starting value is overwritten by the sign-in below.
    setLastUser(QStringLiteral("nimda"));
    TfiGetPass dlg(*main);
    dlg.edUserName->setText(QStringLiteral("μαρία"));
    dlg.edPassword->setText(QStringLiteral("pw"));
    dlg.btOkClick();
    ASSERT_TRUE(dlg.LoginAccepted);
    // The Greek name is reversed character by character when it is saved.
    EXPECT_EQ(lastUser(), QStringLiteral("αίραμ"));
}

// Three users sign in with the same password: admin, maria with rights I, and Admin with rights D.
// Only the exact name admin keeps the user-management items, so the choice follows the name, not
// the rights.
TEST_F(Login, OnlyAdminKeepsTheUserManagementItems) {
    addUser(db(), QStringLiteral("maria"), QStringLiteral("pw"));
    addUser(db(), QStringLiteral("Admin"), QStringLiteral("pw"), QStringLiteral("D"));
    // admin gets a real password so its sign-in does not open the password window.
    db().exec(QStringLiteral("UPDATE main.Users SET Pass = ? WHERE UserName = 'admin'"), {passwords::hash(QStringLiteral("pw"))});
    struct Case {
        QString user;
        bool visible;
    };
    for (const Case& c : QList<Case>{{QStringLiteral("admin"), true}, {QStringLiteral("maria"), false}, {QStringLiteral("Admin"), false}}) {
        SCOPED_TRACE(c.user.toStdString());
        // A new main window for each case, since the login hides items on the window it was given.
        TfiMain m;
        EXPECT_EQ(m.miUsers->text(), QStringLiteral("Διαχείριση Χειριστών"));
        EXPECT_EQ(m.miCheckUsers->text(), QStringLiteral("Κοστολόγηση Πελατών"));
        TfiGetPass dlg(m);
        dlg.edUserName->setText(c.user);
        dlg.edPassword->setText(QStringLiteral("pw"));
        dlg.btOkClick();
        ASSERT_TRUE(dlg.LoginAccepted);
        // The actions are looked up by object name, so those names must stay miUsers and
        // miCheckUsers.
        EXPECT_EQ(m.findChild<QAction*>(QStringLiteral("miUsers"))->isVisible(), c.visible);
        EXPECT_EQ(m.findChild<QAction*>(QStringLiteral("miCheckUsers"))->isVisible(), c.visible);
        EXPECT_EQ(user().Rights.str(), c.user == QLatin1String("maria") ? QStringLiteral("I") : QStringLiteral("D"));
    }
}

// The first login: Enter after the name leads to the password window, whose fields and button
// are worked with Enter alone; a name that has a password of its own brings its field back.
TEST_F(Login, AtTheFirstLoginEnterAfterTheNameReachesTheVisiblePasswordField) {
    // The dialog is shown and made active because focus and key handling only work on an active
    // window.
    TfiGetPass dlg(*main);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // At a first login the password field is hidden under the hint, so it can be neither seen nor
    // reached by Tab.
    EXPECT_TRUE(dlg.edPassword->isHidden());  // under the hint: neither seen nor reached by Tab
    QString focusInWindow;
    // The handler notes which widget has focus once the password window is active; the outer test
    // expects edNewPass.
    dlgs().modals.enqueue([&focusInWindow](QDialog& d) {
        auto& np = static_cast<TfiNewPass&>(d);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        focusInWindow = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        QTest::keyClicks(np.edNewPass, QStringLiteral("pw1"));
        // Enter in the new-password field moves focus to the confirm field, and Enter there moves
        // it to the save button.
        QTest::keyClick(np.edNewPass, Qt::Key_Return);
        EXPECT_TRUE(np.edConfirmPass->hasFocus());
        QTest::keyClicks(np.edConfirmPass, QStringLiteral("pw1"));
        QTest::keyClick(np.edConfirmPass, Qt::Key_Return);
        EXPECT_TRUE(np.btSave->hasFocus());
        QTest::keyClick(np.btSave, Qt::Key_Return);  // the focused button is pressed
        return np.result();
    });
    dlg.edUserName->setFocus();
    // With no password field to move to, a single Enter in the name field opens the password
    // window directly.
    QTest::keyClick(dlg.edUserName, Qt::Key_Return);  // one Enter
    EXPECT_TRUE(dlgs().modals.isEmpty());
    EXPECT_EQ(test::str(focusInWindow), "edNewPass");
    EXPECT_EQ(dlgs().messages, QStringList({kPassSaved}));
    EXPECT_TRUE(dlg.LoginAccepted);

    // Another user with a password, at a first login: Enter after the name brings the field.
    dlgs().reset();
    // Clearing admin's password makes the next dialog a first login again, with the hint shown.
    db().exec(QStringLiteral("UPDATE main.Users SET Pass = '' WHERE UserName = 'admin'"));
    addUser(db(), QStringLiteral("maria"), QStringLiteral("pw"));
    TfiGetPass other(*main);
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(other.mmFirstTime->isHidden());
    other.edUserName->setFocus();
    other.edUserName->selectAll();
    QTest::keyClicks(other.edUserName, QStringLiteral("maria"));
    // Enter after a name that has a password of its own shows the password field, hides the hint
    // and puts focus in the field, instead of opening the password window.
    QTest::keyClick(other.edUserName, Qt::Key_Return);
    EXPECT_TRUE(other.edPassword->isVisible());
    EXPECT_TRUE(other.mmFirstTime->isHidden());
    EXPECT_EQ(other.focusWidget(), other.edPassword);
    QTest::keyClicks(other.edPassword, QStringLiteral("pw"));
    QTest::keyClick(other.edPassword, Qt::Key_Return);
    EXPECT_TRUE(dlgs().messages.isEmpty()) << test::str(dlgs().messages.join(QLatin1Char('|')));
    EXPECT_TRUE(other.LoginAccepted);
}

TEST_F(Login, KeysMoveBetweenTheFieldsAndEnterInThePasswordSignsIn) {
    TfiGetPass dlg(*main);
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    dlg.edUserName->setFocus();
    // "nobody" has no row, so every sign-in attempt below ends with kWrongUser.
    dlg.edUserName->setText(QStringLiteral("nobody"));
    QTest::keyClick(dlg.edUserName, Qt::Key_Return);
    EXPECT_EQ(dlg.focusWidget(), dlg.edPassword);
    EXPECT_EQ(dlg.edUserName->text(), QStringLiteral("nobody"));
    // Up and Down only move focus between the two fields; no sign-in is tried and no message
    // appears.
    QTest::keyClick(dlg.edPassword, Qt::Key_Up);
    EXPECT_EQ(dlg.focusWidget(), dlg.edUserName);
    QTest::keyClick(dlg.edUserName, Qt::Key_Down);
    EXPECT_EQ(dlg.focusWidget(), dlg.edPassword);
    EXPECT_TRUE(dlgs().messages.isEmpty());

    // Return, keypad Enter and Down in the password field each try to sign in.
    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}) {
        dlgs().reset();
        QTest::keyClick(dlg.edPassword, k);
        EXPECT_EQ(dlgs().messages, QStringList({kWrongUser}));
    }
    // There is no cancel button: Escape does not close the dialog.
    QTest::keyClick(dlg.edPassword, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    // The close box does, without accepting.
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.LoginAccepted);
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------
// The start-up sequence.

namespace {

// A fresh data root as the working directory, with its own work folder and session, for a
// whole run of the program.
struct AppFixture : ::testing::Test {
    // The temporary directory serves as data root and working directory for a whole run and is
    // removed with the fixture.
    QTemporaryDir dir;
    QString oldCwd;
    QString oldWork;
    Session session;
    Session* oldSession = nullptr;

    // SetUp saves the working directory, the work folder and the session before replacing them,
    // and TearDown restores them in reverse order, so later tests find the global state unchanged.
    void SetUp() override {
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        oldWork = paths::workFolder();
        // The work folder lies inside the temporary directory, so the instance lock and work files
        // of the run go away with it.
        paths::setWorkFolder(workFolder());
        oldSession = &Session::current();
        Session::setCurrent(&session);
        setLastUser({});
    }
    void TearDown() override {
        Session::setCurrent(oldSession);
        paths::setWorkFolder(oldWork);
        QDir::setCurrent(oldCwd);
        setLastUser({});
    }
    QString workFolder() const { return dir.path() + QStringLiteral("/work"); }
    // Creates an empty file in the data root; marker files such as autocheck.ini or
    // editorial22.ini change what RunApplication does.
    void touch(const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Returns null when no main window exists, e.g. after RunApplication has freed it.
    static TfiMain* mainWindow() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<TfiMain*>(w)) return m;
        return nullptr;
    }
    // Signs in as admin with an empty password (defining "pw") and, once the message loop
    // runs, activates the main window and closes it.
    void signInAndCloseOnceRunning(QStringList* seen = nullptr) {
        // This handler answers the login dialog. It queues a second handler for the password
        // window before clicking OK, because that window opens inside the click.
        dlgs().modals.enqueue([seen](QDialog& d) {
            TfiMain* m = mainWindow();
            EXPECT_NE(m, nullptr);
            if (m) {
                // During the login the main window already exists, hidden, with its short caption.
                EXPECT_FALSE(m->isVisible());
                EXPECT_EQ(m->windowTitle(), QStringLiteral("Κοράπι"));
            }
            auto& login = static_cast<TfiGetPass&>(d);
            EXPECT_EQ(login.edUserName->text(), QStringLiteral("admin"));
            dlgs().modals.enqueue(answerNewPass(QStringLiteral("pw"), QStringLiteral("pw")));
            login.btOkClick();
            // A queued call runs only once RunApplication's message loop is running, after the
            // login has returned. There it notes caption, visibility and maximised state,
            // activates the window, deactivates it and activates it again, then closes it, which
            // ends the loop.
            QMetaObject::invokeMethod(
                qApp,
                [seen] {
                    TfiMain* main = mainWindow();
                    ASSERT_NE(main, nullptr);
                    if (seen) {
                        *seen << main->windowTitle();
                        if (main->isVisible()) *seen << QStringLiteral("visible");
                        if (main->isMaximized()) *seen << QStringLiteral("maximised");
                    }
                    QApplication::setActiveWindow(main);
                    QApplication::setActiveWindow(nullptr);
                    QApplication::setActiveWindow(main);
                    main->close();
                },
                Qt::QueuedConnection);
            // Its result becomes the result of the login dialog's modal run.
            return login.result();
        });
    }
};

using Startup = AppFixture;

}  // namespace

// The close box on the login ends RunApplication with 0: the version check never runs, the main
// window is freed, the data module is released and no message appears.
TEST_F(Startup, ClosingTheLoginEndsWithoutTheMainWindow) {
    int checks = 0;
    StartupHooks hooks;
    // Counting calls to this hook shows whether the version check ran; returning false lets the
    // run go on.
    hooks.checkNewVersionSilent = [&] {
        ++checks;
        return false;
    };
    bool mainSeen = false;
    dlgs().modals.enqueue([&](QDialog& d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("fiGetPass"));
        TfiMain* m = mainWindow();
        mainSeen = m != nullptr;
        EXPECT_TRUE(m && !m->isVisible());  // created, and hidden during the login
        d.close();  // the close box
        return d.result();
    });
    EXPECT_EQ(RunApplication(hooks), 0);
    EXPECT_TRUE(mainSeen);
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(mainWindow(), nullptr);  // freed
    EXPECT_EQ(session.dmTables, nullptr);
    // The dialog title is set before the login, whether or not anyone signs in.
    EXPECT_EQ(Dialogs::title(), QStringLiteral("Veltrano ΚΟΡΑΠΙ"));
    EXPECT_TRUE(dlgs().messages.isEmpty());
}

TEST_F(Startup, SignedInRunShowsTheMainWindowMaximisedUntilItCloses) {
    QStringList seen;
    signInAndCloseOnceRunning(&seen);
    EXPECT_EQ(RunApplication({}), 0);
    EXPECT_TRUE(dlgs().modals.isEmpty());
    // After the login the caption changes from the short one to the full one, and the window is
    // shown maximised.
    EXPECT_EQ(seen, QStringList({QStringLiteral("Veltrano Εφαρμογή Κοράπι 2022 (ver 05.03)"), QStringLiteral("visible"),
                                 QStringLiteral("maximised")}));
    EXPECT_EQ(session.CurrentUser.UserName.str(), QStringLiteral("admin"));
    EXPECT_EQ(lastUser(), QStringLiteral("nimda"));
    EXPECT_EQ(mainWindow(), nullptr);
}

// The run readies the forms' fonts once the main window is on the screen: the subsystems' fonts
// are asked for in a turn of the event loop after it was shown, and their fonts readied before
// the program ends with its main window.
TEST_F(Startup, SignedInRunReadiesTheFormsFontsOnceTheMainWindowIsOnTheScreen) {
    StartupHooks hooks;
    bool asked = false, onTheScreen = false;
    // The hook stands for a subsystem's fonts. It records whether it was asked and whether the
    // main window was already exposed on the screen at that moment.
    hooks.formFonts.push_back([&] {
        asked = true;
        const TfiMain* m = mainWindow();
        onTheScreen = m && m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed();
        return QList<QFont>{report::formFont(11)};
    });
    dlgs().modals.enqueue([](QDialog& d) {
        // No font warm-up exists while the login is open.
        EXPECT_EQ(report::formFontWarmUp(), nullptr);  // not during the login
        auto& login = static_cast<TfiGetPass&>(d);
        dlgs().modals.enqueue(answerNewPass(QStringLiteral("pw"), QStringLiteral("pw")));
        login.btOkClick();
        // Once its work is done (or after ten seconds, which fails), the main window is closed.
        auto* poll = new QTimer(qApp);
        // since lives on the heap because the lambda outlives this handler; it is deleted when
        // polling ends, and the timer uses deleteLater because it is inside its own signal.
        auto* since = new QElapsedTimer;
        since->start();
        QObject::connect(poll, &QTimer::timeout, poll, [poll, since] {
            const report::FormFontWarmUp* w = report::formFontWarmUp();
            const bool done = w && w->finished();
            if (!done && since->elapsed() < 10000) return;
            EXPECT_TRUE(done);
            if (done) {
                // The last readied font must have the same key as the one the hook returned,
                // formFont(11).
                EXPECT_EQ(report::formFontKey(w->readied().last()), report::formFontKey(report::formFont(11)));
            }
            delete since;
            poll->deleteLater();
            mainWindow()->close();
        });
        poll->start(10);
        return login.result();
    });
    EXPECT_EQ(RunApplication(hooks), 0);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(onTheScreen);
    // The warm-up object is destroyed together with the main window.
    EXPECT_EQ(report::formFontWarmUp(), nullptr);  // gone with the main window
}

TEST_F(Startup, VersionCheckRunsOnlyWithoutAutocheckIni) {
    // Both passes use the same data root: the first without the marker, the second after
    // autocheck.ini has been created.
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        if (marker) touch(QStringLiteral("autocheck.ini"));
        dlgs().reset();
        // The password of admin is defined by the first run; later runs type it.
        if (!marker) {
            // The first pass defines admin's password "pw"; the second pass types it, because the
            // row now holds its hash.
            signInAndCloseOnceRunning();
        } else {
            dlgs().modals.enqueue([](QDialog& d) {
                auto& login = static_cast<TfiGetPass&>(d);
                login.edPassword->setText(QStringLiteral("pw"));
                login.btOkClick();
                QMetaObject::invokeMethod(qApp, [] { mainWindow()->close(); }, Qt::QueuedConnection);
                return login.result();
            });
        }
        int checks = 0;
        StartupHooks hooks;
        hooks.checkNewVersionSilent = [&] {
            ++checks;
            // Seeing the caption used after the login shows that the check runs after the sign-in.
            EXPECT_EQ(mainWindow()->windowTitle(), mainCaptionAfterLogin());  // after the login
            return false;
        };
        EXPECT_EQ(RunApplication(hooks), 0);
        // One check without the marker and none with it.
        EXPECT_EQ(checks, marker ? 0 : 1);
    }
}

// A version check that returns true ends the run before the message loop starts. Nothing is queued
// to close the main window, so a loop that did start would never end.
TEST_F(Startup, VersionCheckThatAsksForTheEndSkipsTheMessageLoop) {
    dlgs().modals.enqueue([](QDialog& d) {
        auto& login = static_cast<TfiGetPass&>(d);
        dlgs().modals.enqueue(answerNewPass(QStringLiteral("pw"), QStringLiteral("pw")));
        login.btOkClick();
        return login.result();
    });
    StartupHooks hooks;
    hooks.checkNewVersionSilent = [] { return true; };
    EXPECT_EQ(RunApplication(hooks), 0);  // no loop ran: nothing was there to close the window
    EXPECT_EQ(mainWindow(), nullptr);
}

TEST_F(Startup, NewsWindowAtTheFirstActivationOnlyWithEditorialIni) {
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker);
        // The marker is deleted first so that only the second pass has it.
        QFile::remove(dir.filePath(QStringLiteral("editorial22.ini")));
        if (marker) touch(QStringLiteral("editorial22.ini"));
        dlgs().reset();
        if (!marker) {
            signInAndCloseOnceRunning();
        } else {
            dlgs().modals.enqueue([](QDialog& d) {
                auto& login = static_cast<TfiGetPass&>(d);
                login.edPassword->setText(QStringLiteral("pw"));
                login.btOkClick();
                QMetaObject::invokeMethod(
                    qApp,
                    [] {
                        TfiMain* m = mainWindow();
                        QApplication::setActiveWindow(m);
                        QApplication::setActiveWindow(nullptr);
                        QApplication::setActiveWindow(m);  // a second activation shows nothing
                        m->close();
                    },
                    Qt::QueuedConnection);
                return login.result();
            });
        }
        int news = 0;
        StartupHooks hooks;
        // The hook counts how often the news window is opened and checks that its parent is the
        // main window.
        hooks.showNews = [&](QWidget* parent) {
            ++news;
            EXPECT_EQ(parent, mainWindow());
        };
        EXPECT_EQ(RunApplication(hooks), 0);
        // With the marker the news is shown exactly once, even after two activations.
        EXPECT_EQ(news, marker ? 1 : 0);
    }
}

// Done's marker already exists, so it is skipped. First runs behind the wait window, shows its
// message and asks for the end. Second still runs. The end request then stops the program before
// the login, and the version check never runs.
TEST_F(Startup, FailedUpgradeStepEndsTheProgramBeforeTheLogin) {
    touch(QStringLiteral("Done.ini"));
    QStringList ran;
    StartupHooks hooks;
    hooks.upgradeSteps.push_back({QStringLiteral("Done"), QStringLiteral("Done.ini"), false,
                                  [&](UpgradeContext&) { ran << QStringLiteral("Done"); }});
    hooks.upgradeSteps.push_back({QStringLiteral("First"), QStringLiteral("First.ini"), true, [&](UpgradeContext& ctx) {
                                      ran << QStringLiteral("First");
                                      // Runs behind the wait window.
                                      TfiWait* wait = nullptr;
                                      for (QWidget* w : QApplication::topLevelWidgets())
                                          if (auto* tw = qobject_cast<TfiWait*>(w); tw && tw->isVisible()) wait = tw;
                                      EXPECT_NE(wait, nullptr);
                                      if (wait) {
                                          EXPECT_EQ(wait->windowTitle(), QStringLiteral("Παρακαλώ περιμένετε ...."));
                                      }
                                      // The step's progress is mirrored on the wait window's bar.
                                      ctx.progress(50);
                                      if (wait) {
                                          EXPECT_EQ(wait->ProgressBar->value(), 50);
                                      }
                                      Dialogs::message(QStringLiteral("Η αναβάθμιση δεν ολοκληρώθηκε."));
                                      ctx.requestEnd();
                                  }});
    hooks.upgradeSteps.push_back({QStringLiteral("Second"), QStringLiteral("Second.ini"), false, [&](UpgradeContext& ctx) {
                                      ran << QStringLiteral("Second");  // a failed step does not stop the later ones
                                      // ctx.dataRoot gives the step the data root, so it writes
                                      // its own marker there, where the test can find it.
                                      QFile f(QDir(ctx.dataRoot).filePath(QStringLiteral("Second.ini")));
                                      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
                                  }});
    int checks = 0;
    hooks.checkNewVersionSilent = [&] {
        ++checks;
        return false;
    };
    // No login dialog is queued: showing one would fail the test.
    EXPECT_EQ(RunApplication(hooks), 0);
    EXPECT_EQ(ran, QStringList({QStringLiteral("First"), QStringLiteral("Second")}));
    EXPECT_EQ(dlgs().messages, QStringList({QStringLiteral("Η αναβάθμιση δεν ολοκληρώθηκε.")}));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Second.ini"))));
    EXPECT_EQ(checks, 0);
    // No wait window remains once the steps have finished.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TfiWait*>(w), nullptr);
}

// A storage error inside a step skips the remaining steps: Later never runs, the only message is
// the generic failure text, and the run still returns 0.
TEST_F(Startup, StorageErrorInAnUpgradeStepStopsTheUpgradeAndTheProgram) {
    QStringList ran;
    StartupHooks hooks;
    hooks.upgradeSteps.push_back({QStringLiteral("Broken"), QStringLiteral("Broken.ini"), false, [&](UpgradeContext& ctx) {
                                      ran << QStringLiteral("Broken");
                                      ctx.dm.db().exec(QStringLiteral("UPDATE main.NoSuchTable SET x = 1"));
                                  }});
    hooks.upgradeSteps.push_back({QStringLiteral("Later"), QStringLiteral("Later.ini"), false,
                                  [&](UpgradeContext&) { ran << QStringLiteral("Later"); }});
    EXPECT_EQ(RunApplication(hooks), 0);
    EXPECT_EQ(ran, QStringList({QStringLiteral("Broken")}));
    EXPECT_EQ(dlgs().messages, QStringList({dbmsg::failed()}));
}

TEST_F(Startup, SecondInstanceOnTheSameDataRootIsRefused) {
    QDir().mkpath(workFolder());
    QLockFile other(instanceLockFile(workFolder(), dir.path()));
    // tryLock(0) takes the instance lock without waiting, standing in for a running instance.
    ASSERT_TRUE(other.tryLock(0));
    // The refused run returns 1 and shows its message.
    EXPECT_EQ(RunApplication({}), 1);
    EXPECT_EQ(dlgs().messages,
              QStringList({QStringLiteral("Η εφαρμογή είναι ήδη ανοιχτή σε αυτόν τον υπολογιστή για τον ίδιο φάκελο δεδομένων.")}));
    other.unlock();
    // Another data root is another instance.
    QTemporaryDir otherRoot;
    // The lock path depends on the data root, so a different root gets its own lock.
    EXPECT_NE(instanceLockFile(workFolder(), otherRoot.path()), instanceLockFile(workFolder(), dir.path()));
}

TEST_F(Startup, StorageFailureAtStartShowsItsMessageAndEnds) {
    // A plain file named Tables where a folder is expected makes the storage start fail; the
    // message names the full path and the run returns 1.
    QFile blocker(dir.filePath(QStringLiteral("Tables")));  // a file where the shared folder belongs
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_EQ(RunApplication({}), 1);
    ASSERT_EQ(dlgs().messages.size(), 1);
    EXPECT_EQ(dlgs().messages.first(), dbmsg::folderMissing(dir.path() + QStringLiteral("/Tables")));
}

// A data root whose shared file is gone while its companies are there is refused at start-up:
// re-made, it would hold no company and only "admin" without a password.
TEST_F(Startup, ASharedFileGoneBesideItsCompaniesIsRefusedAndNotMadeAgain) {
    {
        // The Database is destroyed at the end of this block, before the shared file is removed
        // below.
        Database db;
        db.open(dir.path(), workFolder());
        QDir(dir.path()).mkpath(QStringLiteral("Data/094019245"));
        db.createFiles(Scope::Company, dir.path() + QStringLiteral("/Data/094019245"));
    }
    const QString shared = dir.path() + QStringLiteral("/Tables/data.sqlite");
    ASSERT_TRUE(QFile::remove(shared));
    EXPECT_EQ(RunApplication({}), 1);
    EXPECT_EQ(dlgs().messages, QStringList{dbmsg::fileMissing(shared)});
    // The missing file is reported and is not made again.
    EXPECT_FALSE(QFile::exists(shared));
    // A damaged one says so, naming it.
    {
        QFile f(shared);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 17 characters repeated 100 times give 1700 bytes that SQLite rejects as not a database;
        // the message carries that reason.
        f.write(QByteArray("no database here ").repeated(100));
    }
    dlgs().messages.clear();
    EXPECT_EQ(RunApplication({}), 1);
    ASSERT_EQ(dlgs().messages.size(), 1);
    EXPECT_EQ(dlgs().messages.first(),
              dbmsg::fileDamaged(shared, QStringLiteral("Αιτία: το αρχείο δεν είναι βάση δεδομένων (file is not a database).")));
}

// ---------------------------------------------------------------------------------------------
// Book work tables and shut-down.

TEST_F(Startup, BookWorkTablesAreEmptiedOnlyWhileTheMarkerIsMissing) {
    // A DataRoot of its own inside the fixture, used without RunApplication.
    test::DataRoot root;
    // 22 names are declared. Each must exist in the work schema, or the assertion stops the test
    // before fill inserts into a missing table.
    EXPECT_EQ(bookWorkTableNames().size(), 22);
    const QString marker = QDir(root.workFolder()).filePath(QStringLiteral("FilesVer535.txt"));
    const QStringList& declared = bookWorkTableNames();
    for (const QString& t : declared) ASSERT_NE(Schema::instance().find(Scope::Work, t), nullptr) << t.toStdString();
    // fill adds one default row per table, so after a fill rows() equals the number of names, 22.
    auto fill = [&] {
        for (const QString& t : declared) root.db().exec(QStringLiteral("INSERT INTO work.%1 DEFAULT VALUES").arg(t));
    };
    auto rows = [&] {
        int n = 0;
        for (const QString& t : declared) n += root.db().scalar(QStringLiteral("SELECT count(*) FROM work.%1").arg(t)).toInt();
        return n;
    };

    // The data root's module was opened fresh: the marker is missing, so the main window's
    // creation empties the tables and leaves the marker.
    QFile::remove(marker);
    fill();
    ASSERT_EQ(rows(), declared.size());
    {
        // Creating the main window empties the tables while the marker is missing. The block also
        // checks the starting caption, the empty period dates and the number format: 1234567.5
        // with two decimals prints as "1.234.567,50".
        TfiMain m;
        EXPECT_EQ(m.windowTitle(), QStringLiteral("Κοράπι"));
        EXPECT_EQ(m.PeriodStartDate.str(), QString());
        EXPECT_EQ(m.PeriodEndDate.str(), QString());
        EXPECT_EQ(m.LocaleSettings.toString(1234567.5, 'f', 2), QStringLiteral("1.234.567,50"));
    }
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(QFile::exists(marker));

    // With the marker present the work tables keep their rows.
    fill();
    { TfiMain m; }
    // With the marker present, every row survives the window's creation.
    EXPECT_EQ(rows(), declared.size());
}

TEST_F(Startup, ClosingWithACompanyOpenRemovesItsLockAndCountsTheWork) {
    test::DataRoot root;
    const QString afm = QStringLiteral("094019245");
    root.createCompany(afm);
    Session& s = root.session();
    s.CurrentUser.UserName = QStringLiteral("admin");
    s.CurrentUser.CompAFMWork = afm;
    s.CurrentUser.CompanyName = QStringLiteral("ΑΛΦΑ ΑΕ");
    // 90 minutes are stored as 1.5 hours; the 3 is the session's document count.
    s.CurrentUser.WorkMinutes = 90;
    s.CurrentUser.WorkMovementCount = 3;
    // The company lock is Data/<afm>/InUse.lck under the data root.
    const QString lock = companyLockFile(root.path(), afm);
    EXPECT_EQ(lock, root.path() + QStringLiteral("/Data/") + afm + QStringLiteral("/InUse.lck"));
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The lock is written with the same text as the StationId set below.
        f.write("station\n");
    }
    auto userTime = [&] {
        return root.db().select(QStringLiteral("SELECT UserName, CompAFMWork, CompanyName, TimeOn, KiniseisNbr FROM main.UserTime"));
    };

    TfiMain m;
    m.StationId = QStringLiteral("station");
    m.show();
    // A child that refuses to close stops the shut-down: nothing is written.
    struct Refusing : QWidget {
        bool refuse = true;
        // Ignoring the close event makes the sub-window, and with it the main window, refuse to
        // close.
        void closeEvent(QCloseEvent* e) override {
            if (refuse) e->ignore();
            else e->accept();
        }
    };
    auto* child = new Refusing;
    m.mdiArea()->addSubWindow(child)->show();
    // A refused close returns false, the window stays visible, the lock stays and no UserTime row
    // is written.
    EXPECT_FALSE(m.close());
    EXPECT_TRUE(m.isVisible());
    EXPECT_TRUE(QFile::exists(lock));
    EXPECT_TRUE(userTime().isEmpty());

    child->refuse = false;
    // Once the child accepts, the close goes through: the lock is removed and exactly one row is
    // written.
    EXPECT_TRUE(m.close());
    EXPECT_FALSE(QFile::exists(lock));
    auto rows = userTime();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("admin"));
    EXPECT_EQ(rows[0][1].toString(), afm);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("ΑΛΦΑ ΑΕ"));
    // 90 / 60 = 1.5 hours.
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 1.5);
    EXPECT_EQ(rows[0][4].toInt(), 3);
    EXPECT_EQ(s.CurrentCompany.AFM.str(), afm);  // the company record is not cleared

    // The same row grows at the next addition, the hours rounded half up to two decimals.
    s.CurrentUser.WorkMinutes = 20;
    s.CurrentUser.WorkMovementCount = 0;
    s.CurrentUser.CompanyName = QStringLiteral("ΑΛΛΟ ΟΝΟΜΑ");
    AddWorkToUserTime(root.dm(), s.CurrentUser);
    rows = userTime();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 1.83);
    EXPECT_EQ(rows[0][4].toInt(), 3);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("ΑΛΦΑ ΑΕ"));
}

// Hours stored as no number take none of the session's minutes: the close leaves them as they
// stand, without a word, and still counts the session's documents; a stored number grows.
TEST_F(Startup, ClosingLeavesStoredHoursTheReadingRefusesAsTheyStand) {
    const QString afm = QStringLiteral("094019245");
    // Each stored form of TimeOn, NULL included, is tried in a fresh data root.
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        test::DataRoot root;
        root.createCompany(afm);
        Database& db = root.db();
        // The column accepts NULL only after allowNulls, so this runs just for the null form.
        if (test::isNull(form)) test::allowNulls(db, QStringLiteral("UserTime"), Scope::Shared);
        db.exec(QStringLiteral("INSERT INTO main.UserTime (UserName, CompAFMWork, CompanyName, TimeOn, KiniseisNbr) "
                               "VALUES ('admin', ?, 'ΑΛΦΑ ΑΕ', %1, 3)")
                    .arg(QLatin1String(form.sql)),
                {afm});
        // quote() gives the SQL literal of the stored value, so a non-number form can be compared
        // exactly after the close.
        const QString stored = db.scalar(QStringLiteral("SELECT quote(%1)").arg(QLatin1String(form.sql))).toString();
        Session& s = root.session();
        s.CurrentUser.UserName = QStringLiteral("admin");
        s.CurrentUser.CompAFMWork = afm;
        s.CurrentUser.CompanyName = QStringLiteral("ΑΛΦΑ ΑΕ");
        s.CurrentUser.WorkMinutes = 90;
        s.CurrentUser.WorkMovementCount = 2;

        TfiMain m;
        m.show();
        EXPECT_TRUE(m.close());
        const auto rows = db.select(QStringLiteral("SELECT quote(TimeOn), TimeOn, KiniseisNbr FROM main.UserTime"));
        ASSERT_EQ(rows.size(), 1);
        if (form.number) {
            // A number grows by 1.5, the session's 90 minutes.
            EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), test::numberOf(form) + 1.5);
        } else {
            EXPECT_EQ(rows[0][0].toString(), stored);
        }
        // The count grows in every form: 3 stored + 2 from the session = 5.
        EXPECT_EQ(rows[0][2].toInt(), 5);
        EXPECT_TRUE(test::dialogs().messages.isEmpty());
    }
}

// The session has no company set, so the close adds no UserTime row and shows no message.
TEST_F(Startup, ClosingWithoutACompanyWritesNothing) {
    test::DataRoot root;
    root.session().CurrentUser.UserName = QStringLiteral("admin");
    root.session().CurrentUser.WorkMinutes = 30;
    TfiMain m;
    m.show();
    EXPECT_TRUE(m.close());
    EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT count(*) FROM main.UserTime")).toInt(), 0);
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

TEST_F(Startup, ExitItemClosesWithAltX) {
    test::DataRoot root;
    TfiMain m;
    EXPECT_EQ(m.miExit->text(), QStringLiteral("Έξοδος"));
    // The Exit item is bound to Alt+X.
    EXPECT_EQ(m.miExit->shortcut(), QKeySequence(Qt::ALT | Qt::Key_X));
    m.show();
    // Triggering Exit closes the window; with no child and no company open, the close goes through
    // and hides it.
    m.miExit->trigger();
    EXPECT_FALSE(m.isVisible());
    // The MDI area is found under the object name MdiArea and is the one mdiArea() returns.
    EXPECT_EQ(m.findChild<QMdiArea*>(QStringLiteral("MdiArea")), m.mdiArea());
    EXPECT_EQ(m.objectName(), QStringLiteral("fiMain"));
}
