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

// A cursor of our own over a shared table, closed when it goes.
struct SharedCursor {
    SharedCursor(TdmTables& dm, const char* table) : t(dm.db(), Scope::Shared, QLatin1String(table)) {}
    ~SharedCursor() { t.close(); }
    Table t;
};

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

QString rightsOfIndex(int index) {
    switch (index) {
    case 0: return QStringLiteral("D");
    case 1: return QStringLiteral("I");
    default: return QStringLiteral("V");
    }
}

int indexOfRights(const QString& rights) {
    if (rights == QLatin1String("D")) return 0;
    if (rights == QLatin1String("I")) return 1;
    return 2;
}

QList<UserEntry> listUsers(TdmTables& dm) {
    SharedCursor c(dm, "Users");
    c.t.open();
    QList<UserEntry> r;
    for (bool ok = c.t.first(); ok; ok = c.t.next()) r.append({c.t.asString(kUserName), c.t.asString(kRights)});
    return r;
}

std::optional<UserEntry> findUser(TdmTables& dm, const QString& userName) {
    SharedCursor c(dm, "Users");
    c.t.open();
    if (!c.t.findKey({userName})) return std::nullopt;
    return UserEntry{c.t.asString(kUserName), c.t.asString(kRights)};
}

void storeUser(TdmTables& dm, const QString& userName, const QString& typedPassword, const QString& rights) {
    // The slow hash is made before the row is touched.
    const QString hash = typedPassword.isEmpty() ? QString() : passwords::hash(typedPassword);
    SharedCursor c(dm, "Users");
    c.t.open();
    if (c.t.findKey({userName})) {
        c.t.edit();
    } else {
        c.t.insert();
        c.t.setValue(kUserName, userName);
    }
    if (!hash.isEmpty()) c.t.setValue(kPass, hash);
    c.t.setValue(kRights, rights);
    c.t.post();
}

bool deleteUser(TdmTables& dm, const QString& userName) {
    SharedCursor c(dm, "Users");
    c.t.open();
    if (!c.t.findKey({userName})) return false;
    c.t.remove();
    return true;
}

QList<CompanyEntry> companiesOf(TdmTables& dm, const QString& userName) {
    SharedCursor c(dm, "Comps");
    c.t.setFilter({Cond{kUserName, Cond::Eq, userName}});
    c.t.open();
    QList<CompanyEntry> r;
    for (bool ok = c.t.first(); ok; ok = c.t.next())
        r.append({c.t.asString(QStringLiteral("Afm")), c.t.asString(QStringLiteral("CompName")), c.t.asString(kUserName)});
    return r;
}

bool handOverCompany(TdmTables& dm, const QString& afm, const QString& newUserName) {
    SharedCursor c(dm, "Comps");
    c.t.open();
    if (!c.t.findKey({afm})) return false;
    c.t.edit();
    c.t.setValue(kUserName, newUserName);
    c.t.post();
    return true;
}

QList<UserTimeEntry> userTimeOf(TdmTables& dm, const QString& userName) {
    SharedCursor c(dm, "UserTime");
    c.t.setRange({userName}, {userName});
    c.t.open();
    QList<UserTimeEntry> r;
    for (bool ok = c.t.first(); ok; ok = c.t.next()) {
        UserTimeEntry e;
        e.UserName = c.t.asString(kUserName);
        e.CompAFMWork = c.t.asString(QStringLiteral("CompAFMWork"));
        e.CompanyName = c.t.asString(QStringLiteral("CompanyName"));
        e.TimeOn = c.t.asFloat(QStringLiteral("TimeOn"));
        e.KiniseisNbr = c.t.asInteger(QStringLiteral("KiniseisNbr"));
        r.append(e);
    }
    return r;
}

}  // namespace users

void acUsersExecute(QWidget* parent) {
    TfiUsers window(parent);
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
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acUsers"), [m] { acUsersExecute(m); });
    fiMain.setCommandHandler(QStringLiteral("acCheckUsers"), [m] { acCheckUsersExecute(m); });
    fiMain.setCommandHandler(QStringLiteral("acNewPass"), [m] { acNewPassExecute(m); });
}

}  // namespace vlt
