/*
 * Storage routines for the Users, Comps and UserTime tables. Each call opens its own table on
 * dm.db() and closes it before returning. Users rows are found by name and Comps rows by AFM with
 * findKey. Alongside are the texts of the user windows, the mapping between level letters and
 * radio entries, and the three main-window commands that open the user windows modally.
 */
#include "core/companies/Users.h"

#include "core/DataModule.h"
#include "core/companies/CompanyCommands.h"
#include "core/companies/TfiCheckUsers.h"
#include "core/companies/TfiUsers.h"
#include "core/startup/TfiMain.h"
#include "core/startup/TfiNewPass.h"
#include "platform/Dialogs.h"
#include "platform/Passwords.h"

namespace vlt {

namespace users {

namespace {

const QString kUserName = QStringLiteral("UserName");
const QString kPass = QStringLiteral("Pass");
const QString kRights = QStringLiteral("Rights");

}  // namespace

QString adminCannotBeDeletedMessage() {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε τον χρήστη \"admin\" της εφαρμογής");
}

QString deleteQuestion(const QString& userName) {
    return QStringLiteral("Είστε βέβαιος ότι θέλετε να διαγράψετε τον Χρήστη \"") + userName + QLatin1Char('"');
}

QString userExistsQuestion() {
    return QStringLiteral("Ο Χρήστης υπάρχει ήδη. Θέλετε να τροποποιήσετε τα στοιχεία του;");
}

// Any index other than 0 or 1, out-of-range ones included, gives the lowest level "V".
QString rightsOfIndex(int index) {
    switch (index) {
    case 0: return QStringLiteral("D");
    case 1: return QStringLiteral("I");
    default: return QStringLiteral("V");
    }
}

// The inverse of rightsOfIndex; an unknown or empty letter maps to entry 2.
int indexOfRights(const QString& rights) {
    if (rights == QLatin1String("D")) return 0;
    if (rights == QLatin1String("I")) return 1;
    return 2;
}

QList<UserEntry> listUsers(TdmTables& dm) {
    OpenedTable t(dm.db(), Scope::Shared, QStringLiteral("Users"));
    QList<UserEntry> r;
    // Only name and level are copied, so the Pass column never reaches a UserEntry.
    for (bool ok = t.first(); ok; ok = t.next()) r.append({t.asString(kUserName), t.asString(kRights)});
    return r;
}

std::optional<UserEntry> findUser(TdmTables& dm, const QString& userName) {
    OpenedTable t(dm.db(), Scope::Shared, QStringLiteral("Users"));
    if (!t.findKey({userName})) return std::nullopt;
    return UserEntry{t.asString(kUserName), t.asString(kRights)};
}

void storeUser(TdmTables& dm, const QString& userName, const QString& typedPassword, const QString& rights) {
    // The slow hash is made before the row is touched.
    const QString hash = typedPassword.isEmpty() ? QString() : passwords::hash(typedPassword);
    OpenedTable t(dm.db(), Scope::Shared, QStringLiteral("Users"));
    if (t.findKey({userName})) {
        t.edit();
    } else {
        t.insert();
        t.setValue(kUserName, userName);
    }
    // With no hash, Pass is not written: an edit keeps the stored hash, and an insert leaves it
    // unset. The editor refuses that case for a new user.
    if (!hash.isEmpty()) t.setValue(kPass, hash);
    t.setValue(kRights, rights);
    // One post stores either the edited row or the inserted one.
    t.post();
}

bool deleteUser(TdmTables& dm, const QString& userName) {
    OpenedTable t(dm.db(), Scope::Shared, QStringLiteral("Users"));
    // A missing user is reported as false, not as a DbError.
    if (!t.findKey({userName})) return false;
    t.remove();
    return true;
}

QList<CompanyEntry> companiesOf(TdmTables& dm, const QString& userName) {
    Table t(dm.db(), Scope::Shared, QStringLiteral("Comps"));
    // The filter is set before open, so only the user's companies are read.
    t.setFilter({Cond{kUserName, Cond::Eq, userName}});
    t.open();
    QList<CompanyEntry> r;
    for (bool ok = t.first(); ok; ok = t.next())
        r.append({t.asString(QStringLiteral("Afm")), t.asString(QStringLiteral("CompName")), t.asString(kUserName)});
    return r;
}

bool handOverCompany(TdmTables& dm, const QString& afm, const QString& newUserName) {
    OpenedTable t(dm.db(), Scope::Shared, QStringLiteral("Comps"));
    // A missing company returns false without writing.
    if (!t.findKey({afm})) return false;
    t.edit();
    t.setValue(kUserName, newUserName);
    t.post();
    return true;
}

QList<UserTimeEntry> userTimeOf(TdmTables& dm, const QString& userName) {
    Table t(dm.db(), Scope::Shared, QStringLiteral("UserTime"));
    // Both range bounds are the user name, so the cursor covers only that user's rows.
    t.setRange({userName}, {userName});
    t.open();
    QList<UserTimeEntry> r;
    for (bool ok = t.first(); ok; ok = t.next()) {
        UserTimeEntry e;
        e.UserName = t.asString(kUserName);
        e.CompAFMWork = t.asString(QStringLiteral("CompAFMWork"));
        e.CompanyName = t.asString(QStringLiteral("CompanyName"));
        // TimeOn goes through storedAmount, so the value is held as a StoredAmount.
        e.TimeOn = storedAmount(t.value(QStringLiteral("TimeOn")));
        e.KiniseisNbr = t.asInteger(QStringLiteral("KiniseisNbr"));
        r.append(e);
    }
    return r;
}

}  // namespace users

void acUsersExecute(QWidget* parent) {
    TfiUsers window(parent);
    // The result is not used; nothing follows the window closing.
    Dialogs::execModal(window);
}

void acCheckUsersExecute(QWidget* parent) {
    TfiCheckUsers window(parent);
    Dialogs::execModal(window);
}

void acNewPassExecute(QWidget* parent) {
    TfiNewPass window(parent);
    Dialogs::execModal(window);
}

void registerUserCommands(TfiMain& fiMain) {
    // Each handler captures the main window's address and opens its window over it; the handlers
    // must not outlive fiMain.
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acUsers"), [m] { acUsersExecute(m); });
    fiMain.setCommandHandler(QStringLiteral("acCheckUsers"), [m] { acCheckUsersExecute(m); });
    fiMain.setCommandHandler(QStringLiteral("acNewPass"), [m] { acNewPassExecute(m); });
}

}  // namespace vlt
