/*
 * Sign-in over tblUsers. Each function opens the table through UsersOpen for its own lookup only
 * and closes it on return, then finds the row by exact user name. An empty stored Pass accepts
 * only an empty typed password and yields NeedsPassword. storeNewPassword then replaces that empty
 * Pass with a hash.
 */
#include "core/startup/Login.h"

#include <algorithm>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "platform/Passwords.h"

namespace vlt {

namespace {
const QString kUserName = QStringLiteral("UserName");
const QString kPass = QStringLiteral("Pass");
const QString kRights = QStringLiteral("Rights");

// Opens tblUsers for the duration of one check and closes it again.
struct UsersOpen {
    explicit UsersOpen(TdmTables& dm) : t(dm.tbl(QStringLiteral("tblUsers"))) { t.open(); }
    ~UsersOpen() { t.close(); }
    Table& t;
};
}  // namespace

// The row is copied out only after a match, so a wrong password never fills it.
LoginResult checkLogin(TdmTables& dm, const QString& userName, const QString& typed, UserRow* row) {
    UsersOpen users(dm);
    Table& t = users.t;
    if (!t.findKey({userName})) return LoginResult::UnknownUser;
    const QString stored = t.asString(kPass);
    bool match;
    // An empty stored Pass is never passed to verify.
    if (stored.isEmpty()) match = typed.isEmpty();
    else match = passwords::verify(stored, typed);
    if (!match) return LoginResult::WrongPassword;
    if (row) *row = {t.asString(kUserName), stored, t.asString(kRights)};
    return stored.isEmpty() ? LoginResult::NeedsPassword : LoginResult::Accepted;
}

bool adminHasNoPassword(TdmTables& dm) {
    UsersOpen users(dm);
    return users.t.findKey({adminUserName()}) && users.t.asString(kPass).isEmpty();
}

QString storeNewPassword(TdmTables& dm, const QString& userName, const QString& password) {
    // Hashed before the table is opened, so the table stays open only for the edit.
    const QString h = passwords::hash(password);
    UsersOpen users(dm);
    Table& t = users.t;
    if (!t.findKey({userName})) return {};
    t.edit();
    t.setValue(kPass, h);
    t.post();
    return h;
}

QString emptyPasswordMessage() {
    return QStringLiteral("Δεν επιτρέπεται κενός κωδικός πρόσβασης. Παρακαλώ πληκτρολογείστε κωδικό");
}

QString reversedText(const QString& s) {
    // Reversed by code points, so a character outside the basic plane keeps its surrogate pair in
    // order.
    QList<uint> cps = s.toUcs4();
    std::reverse(cps.begin(), cps.end());
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(cps.constData()), cps.size());
}

}  // namespace vlt
