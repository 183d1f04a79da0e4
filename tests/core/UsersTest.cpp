// User management: delete rules, the editor's question and password handling, the hand-over of
// a company, the time per user and company, and the main window's user commands.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "core/companies/CompanyCommands.h"
#include "core/widgets/RadioGroupBox.h"
#include "core/companies/TfiCheckUsers.h"
#include "core/companies/TfiSelectUser.h"
#include "core/companies/TfiUserRights.h"
#include "core/companies/TfiUsers.h"
#include "core/companies/Users.h"
#include "core/startup/TfiMain.h"
#include "platform/Passwords.h"
#include "platform/StringGrid.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// Each test builds a fresh data root and signs in before any window is made; `db` is declared
// after `root`, so it is bound only once `root` exists.
struct Fixture {
    test::DataRoot root;
    Database& db = root.db();

    Fixture() {
        root.signIn(QStringLiteral("D"), QStringLiteral("admin"));
    }
    // A user row with a stored hash of the password (empty: none defined).
    void addUser(const QString& name, const QString& password, const QString& rights) {
        db.exec(QStringLiteral("INSERT INTO Users (UserName, Pass, Rights) VALUES (?, ?, ?)"),
                {name, password.isEmpty() ? QString::fromLatin1("") : passwords::hash(password), rights});
    }
    void addCompany(const QString& afm, const QString& name, const QString& user) {
        db.exec(QStringLiteral("INSERT INTO Comps (Afm, CompName, UserName) VALUES (?, ?, ?)"), {afm, name, user});
    }
    // Returns [Pass, Rights] for the user, or an empty list when no row matches; the tests treat
    // empty as "deleted".
    QVariantList userRow(const QString& name) {
        const auto rows = db.select(QStringLiteral("SELECT Pass, Rights FROM Users WHERE UserName = ?"), {name});
        return rows.isEmpty() ? QVariantList{} : rows[0];
    }
};

// Reads one column of the data rows, starting after the fixed header rows; a grid listing admin
// and maria gives {"admin", "maria"}.
QStringList column(const StringGrid& g, int col) {
    QStringList r;
    for (int row = g.fixedRows(); row < g.rowCount(); ++row) r << g.cell(col, row);
    return r;
}

}  // namespace

TEST(Users, AdminCannotBeDeletedOthersOnlyAfterTheQuestion) {
    Fixture f;
    f.addUser(QStringLiteral("maria"), QStringLiteral("m1"), QStringLiteral("I"));
    f.addCompany(QStringLiteral("094019245"), QStringLiteral("ΑΛΦΑ Α.Ε."), QStringLiteral("maria"));
    TfiUsers w;

    ASSERT_TRUE(w.selectUser(QStringLiteral("admin")));
    EXPECT_FALSE(w.btDeleteUser->isEnabled());
    // The handler is called directly even though the button is disabled, so the refusal is checked
    // in the handler itself, not only in the button state.
    w.btDeleteUserClick();
    EXPECT_EQ(test::dialogs().messages,
              QStringList{QStringLiteral("Δεν μπορείτε να διαγράψετε τον χρήστη \"admin\" της εφαρμογής")});
    EXPECT_FALSE(f.userRow(QStringLiteral("admin")).isEmpty());

    ASSERT_TRUE(w.selectUser(QStringLiteral("maria")));
    EXPECT_TRUE(w.btDeleteUser->isEnabled());
    // Clears the refusal message so the next check sees only the question; queued answers are used
    // in order, one per question.
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::No);
    w.btDeleteUserClick();
    EXPECT_EQ(test::dialogs().messages,
              QStringList{QStringLiteral("Είστε βέβαιος ότι θέλετε να διαγράψετε τον Χρήστη \"maria\"")});
    EXPECT_FALSE(f.userRow(QStringLiteral("maria")).isEmpty());

    test::dialogs().answers.enqueue(Answer::Yes);
    w.btDeleteUserClick();
    EXPECT_TRUE(f.userRow(QStringLiteral("maria")).isEmpty());
    // After the delete the grid is filled again and lists only admin.
    EXPECT_EQ(column(*w.sgUsers, 0), QStringList{QStringLiteral("admin")});
    // The user's companies keep his name.
    EXPECT_EQ(f.db.scalar(QStringLiteral("SELECT UserName FROM Comps WHERE Afm = '094019245'")).toString(),
              QStringLiteral("maria"));
}

TEST(Users, ChangingAnExistingUserAsksAndNoLeavesTheRowAsItWas) {
    Fixture f;
    f.addUser(QStringLiteral("maria"), QStringLiteral("m1"), QStringLiteral("I"));
    const QVariantList before = f.userRow(QStringLiteral("maria"));
    TfiUsers w;
    ASSERT_TRUE(w.selectUser(QStringLiteral("maria")));

    // The editor shows the name read-only and the level, never the password.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiUserRights&>(d);
        EXPECT_EQ(e.edUserName->text(), QStringLiteral("maria"));
        EXPECT_TRUE(e.edUserName->isReadOnly());
        EXPECT_EQ(e.edPassword->text(), QString());
        EXPECT_EQ(e.edPassword->echoMode(), QLineEdit::Password);
        // Index 1 is shown for the stored level "I"; later steps show index 0 saves "D" and a new
        // user's index 2 saves "V".
        EXPECT_EQ(e.rgRights->ItemIndex(), 1);
        e.edPassword->setText(QStringLiteral("new"));
        e.rgRights->setItemIndex(0);
        e.btSaveClick();
        return e.result();
    });
    // The editor's save is accepted, but No to the follow-up question must leave both the hash and
    // the level untouched.
    test::dialogs().answers.enqueue(Answer::No);
    w.btChangeUserClick();
    EXPECT_EQ(test::dialogs().messages,
              QStringList{QStringLiteral("Ο Χρήστης υπάρχει ήδη. Θέλετε να τροποποιήσετε τα στοιχεία του;")});
    EXPECT_EQ(f.userRow(QStringLiteral("maria")), before);

    // Yes with an empty password: the level changes, the password stays.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiUserRights&>(d);
        e.rgRights->setItemIndex(0);
        e.btSaveClick();
        return e.result();
    });
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btChangeUserClick();
    // `before[0]` is the old hash; an empty password field keeps it while the level becomes "D".
    EXPECT_EQ(f.userRow(QStringLiteral("maria")), (QVariantList{before[0], QStringLiteral("D")}));
    // Finds maria's row through the name column, then reads the level column at that row.
    EXPECT_EQ(column(*w.sgUsers, 1)[column(*w.sgUsers, 0).indexOf(QStringLiteral("maria"))], QStringLiteral("D"));

    // Yes with a typed password: stored as a new hash of it.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiUserRights&>(d);
        e.edPassword->setText(QStringLiteral("νέος"));
        e.btSaveClick();
        return e.result();
    });
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btChangeUserClick();
    // Checking against both the new password and the old "m1" shows the hash was replaced, not
    // kept.
    const QString stored = f.userRow(QStringLiteral("maria"))[0].toString();
    EXPECT_TRUE(passwords::verify(stored, QStringLiteral("νέος")));
    EXPECT_FALSE(passwords::verify(stored, QStringLiteral("m1")));
}

// A new user must have a password: the first save with an empty one shows the message, and the
// editor stays open.
TEST(Users, NewUserNeedsAPassword) {
    Fixture f;
    TfiUsers w;
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiUserRights&>(d);
        EXPECT_FALSE(e.edUserName->isReadOnly());
        EXPECT_EQ(e.rgRights->ItemIndex(), 2);
        e.edUserName->setText(QStringLiteral("nikos"));
        e.btSaveClick();
        // The result is still Rejected after the refused save, so the dialog did not close; the
        // second save, with "n1" typed, is the one that returns.
        EXPECT_EQ(e.result(), int(QDialog::Rejected));  // the editor stays
        e.edPassword->setText(QStringLiteral("n1"));
        e.btSaveClick();
        return e.result();
    });
    w.btNewUserClick();
    EXPECT_EQ(test::dialogs().messages,
              QStringList{QStringLiteral("Δεν επιτρέπεται κενός κωδικός πρόσβασης. Παρακαλώ πληκτρολογείστε κωδικό")});
    const QVariantList row = f.userRow(QStringLiteral("nikos"));
    ASSERT_FALSE(row.isEmpty());
    EXPECT_TRUE(passwords::verify(row[0].toString(), QStringLiteral("n1")));
    EXPECT_EQ(row[1].toString(), QStringLiteral("V"));
    // After the save, the users window selects the new user.
    EXPECT_EQ(w.currentUserName(), QStringLiteral("nikos"));
}

TEST(Users, GridsShowNoPassword) {
    Fixture f;
    f.addUser(QStringLiteral("maria"), QStringLiteral("secret1"), QStringLiteral("I"));
    const QString hash = f.userRow(QStringLiteral("maria"))[0].toString();
    TfiUsers users;
    TfiSelectUser picker;
    TfiCheckUsers check;
    // The users window, the picker and the check window must each show only name and level, never
    // the typed password or its stored hash.
    for (const StringGrid* g : {users.sgUsers, picker.sgSelectUsers, check.sgUsers}) {
        EXPECT_EQ(g->colCount(), 2) << g->objectName().toStdString();
        EXPECT_EQ(column(*g, 0), (QStringList{QStringLiteral("admin"), QStringLiteral("maria")}));
        EXPECT_EQ(column(*g, 1), (QStringList{QStringLiteral("D"), QStringLiteral("I")}));
        for (const QStringList& r : g->rows())
            for (const QString& cell : r) {
                EXPECT_FALSE(cell.contains(QStringLiteral("secret1")));
                EXPECT_FALSE(cell.contains(hash));
                EXPECT_FALSE(cell.contains(QStringLiteral("$argon2")));
            }
    }
}

TEST(Users, HandOverMovesTheCompanyOutOfTheShownUsersList) {
    Fixture f;
    // The quote in this name checks that the hand-over works for a name holding an apostrophe.
    const QString quoted = QStringLiteral("o'neil");  // a name that is no SQL text
    f.addUser(QStringLiteral("maria"), QStringLiteral("m1"), QStringLiteral("I"));
    f.addUser(quoted, QStringLiteral("o1"), QStringLiteral("V"));
    f.addCompany(QStringLiteral("111111111"), QStringLiteral("ΑΛΦΑ"), QStringLiteral("maria"));
    f.addCompany(QStringLiteral("222222222"), QStringLiteral("ΒΗΤΑ"), QStringLiteral("maria"));
    f.addCompany(QStringLiteral("333333333"), QStringLiteral("ΓΑΜΜΑ"), quoted);

    TfiUsers w;
    ASSERT_TRUE(w.selectUser(QStringLiteral("maria")));
    EXPECT_EQ(column(*w.sgComps, 0), (QStringList{QStringLiteral("111111111"), QStringLiteral("222222222")}));
    // With one header row, data row 2 is "222222222", the company handed over below.
    w.sgComps->setRow(2);
    test::dialogs().modals.enqueue([&](QDialog& d) {
        auto& p = dynamic_cast<TfiSelectUser&>(d);
        // The picker selects the quoted user, and its select button closes it with an accepted
        // result.
        EXPECT_TRUE(p.selectUser(quoted));
        p.btSelectClick();
        return p.result();
    });
    w.btChangeCompUserClick();
    // Maria's company list is read again at once and no longer holds 222222222.
    EXPECT_EQ(column(*w.sgComps, 0), QStringList{QStringLiteral("111111111")});
    ASSERT_TRUE(w.selectUser(quoted));
    EXPECT_EQ(column(*w.sgComps, 0), (QStringList{QStringLiteral("222222222"), QStringLiteral("333333333")}));

    // Leaving the picker changes nothing.
    ASSERT_TRUE(w.selectUser(QStringLiteral("maria")));
    // A rejected picker must change no owner and ask no question.
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.btChangeCompUserClick();
    EXPECT_EQ(column(*w.sgComps, 0), QStringList{QStringLiteral("111111111")});
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

// The time grid shows the time rows of the user selected in the check window.
TEST(Users, TimeGridFollowsTheCurrentUser) {
    Fixture f;
    f.addUser(QStringLiteral("maria"), QString(), QStringLiteral("I"));
    const QString insert = QStringLiteral(
        "INSERT INTO UserTime (UserName, CompAFMWork, CompanyName, TimeOn, KiniseisNbr) VALUES (?, ?, ?, ?, ?)");
    f.db.exec(insert, {QStringLiteral("maria"), QStringLiteral("111111111"), QStringLiteral("ΑΛΦΑ"), 1234.5, 3});
    f.db.exec(insert, {QStringLiteral("maria"), QStringLiteral("222222222"), QStringLiteral("ΒΗΤΑ"), 0.25, 0});
    f.db.exec(insert, {QStringLiteral("admin"), QStringLiteral("111111111"), QStringLiteral("ΑΛΦΑ"), 1.83, 7});

    TfiCheckUsers w;
    // The check window opens on the signed-in admin, so only admin's one time row shows under the
    // header.
    EXPECT_EQ(w.currentUserName(), QStringLiteral("admin"));
    EXPECT_EQ(w.sgUserTime->rows().size(), 2u);
    EXPECT_EQ(w.sgUserTime->rowCells(1),
              (QStringList{QStringLiteral("111111111"), QStringLiteral("ΑΛΦΑ"), QStringLiteral("1,83"), QStringLiteral("7")}));
    ASSERT_TRUE(w.selectUser(QStringLiteral("maria")));
    EXPECT_EQ(w.sgUserTime->rowCells(1), (QStringList{QStringLiteral("111111111"), QStringLiteral("ΑΛΦΑ"),
                                                      QStringLiteral("1.234,50"), QStringLiteral("3")}));
    EXPECT_EQ(w.sgUserTime->rowCells(2), (QStringList{QStringLiteral("222222222"), QStringLiteral("ΒΗΤΑ"),
                                                      QStringLiteral("0,25"), QStringLiteral("0")}));
    // A header plus maria's two rows; admin's row is no longer listed.
    EXPECT_EQ(w.sgUserTime->rowCount(), 3);
}

// Hours stored as no number (an older file, another program) are shown as they stand, never as
// 0,00, and a change of the user's level leaves them as stored.
TEST(Users, StoredHoursAreShownAsTheyStandAndKept) {
    // Each stored form, including null, runs in its own fixture; the trace names the form when a
    // check fails.
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        Fixture f;
        f.addUser(QStringLiteral("maria"), QStringLiteral("m1"), QStringLiteral("I"));
        // Only the null form needs `allowNulls` on UserTime, and it runs before the insert that
        // writes it.
        if (test::isNull(form)) test::allowNulls(f.db, QStringLiteral("UserTime"), Scope::Shared);
        f.db.exec(QStringLiteral("INSERT INTO UserTime (UserName, CompAFMWork, CompanyName, TimeOn, KiniseisNbr) "
                                 "VALUES ('maria', '111111111', 'ΑΛΦΑ', %1, 3)")
                      .arg(QLatin1String(form.sql)));
        // Both the stored value and TimeOn are compared as `quote()` literal text, so a change of
        // stored type shows even when the value reads the same.
        const QString stored = f.db.scalar(QStringLiteral("SELECT quote(%1)").arg(QLatin1String(form.sql))).toString();
        auto storedHours = [&] { return f.db.scalar(QStringLiteral("SELECT quote(TimeOn) FROM UserTime")).toString(); };

        {
            TfiCheckUsers w;
            ASSERT_TRUE(w.selectUser(QStringLiteral("maria")));
            EXPECT_EQ(w.sgUserTime->rowCells(1), (QStringList{QStringLiteral("111111111"), QStringLiteral("ΑΛΦΑ"),
                                                              test::u8(form.shown), QStringLiteral("3")}));
        }

        TfiUsers w;
        ASSERT_TRUE(w.selectUser(QStringLiteral("maria")));
        test::dialogs().modals.enqueue([](QDialog& d) {
            auto& e = dynamic_cast<TfiUserRights&>(d);
            e.rgRights->setItemIndex(0);
            // `click()` goes through the button's signal rather than calling the handler, unlike
            // the tests above.
            e.btSave->click();
            return e.result();
        });
        test::dialogs().answers.enqueue(Answer::Yes);
        w.btChangeUser->click();
        EXPECT_EQ(f.userRow(QStringLiteral("maria"))[1].toString(), QStringLiteral("D"));
        // Changing the level must rewrite only Users; the hours row must stay byte for byte as it
        // was.
        EXPECT_EQ(storedHours(), stored);
        // Clears queued messages so the next form starts empty.
        test::dialogs().reset();
    }
}

TEST(Users, MainWindowCommandsOpenTheirWindows) {
    Fixture f;
    TfiMain m;
    // The commands exist only after `registerUserCommands` is called on the main window.
    registerUserCommands(m);
    struct Case {
        const char* command;
        const char* window;
    };
    // Each command name is paired with the object name of the dialog it must open.
    const Case cases[] = {{"acUsers", "fiUsers"}, {"acCheckUsers", "fiCheckUsers"}, {"acNewPass", "fiNewPass"}};
    for (const Case& c : cases) {
        QString shown;
        // Records the name of the dialog that opens and rejects it, so the loop goes on to the
        // next command.
        test::dialogs().modals.enqueue([&shown](QDialog& d) {
            shown = d.objectName();
            return int(QDialog::Rejected);
        });
        m.runCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(shown, QString::fromLatin1(c.window)) << c.command;
    }
    // None of the commands may show a message on the way.
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}
