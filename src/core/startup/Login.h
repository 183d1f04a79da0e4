#pragma once
// Sign-in checks and password storage over the Users table. Users.Pass holds a salted Argon2id
// hash; an empty Pass means that the user has not defined a password yet.
#include <QString>

namespace vlt {

class TdmTables;

struct UserRow {
    QString UserName;
    QString Pass;  // the stored hash (empty: no password defined yet)
    QString Rights;
};

enum class LoginResult {
    UnknownUser,    // no Users row with that name (exact, case-sensitive)
    WrongPassword,  // the typed password does not match
    Accepted,       // a stored password matched
    NeedsPassword   // no password defined yet and none typed: a new one must be stored first
};

// Looks the user up in tblUsers and checks the typed password against the stored hash. The
// row is returned whenever it was found and the password matched.
LoginResult checkLogin(TdmTables& dm, const QString& userName, const QString& typed, UserRow* row = nullptr);

// True when the user "admin" exists and has no password defined yet.
bool adminHasNoPassword(TdmTables& dm);

// Stores the hash of a new password in the user's row; returns the stored hash, or an empty
// text when the user has no row.
QString storeNewPassword(TdmTables& dm, const QString& userName, const QString& password);

// The message shown when a new password is left empty.
QString emptyPasswordMessage();

// The text with its characters in reverse order ("admin" <-> "nimda").
QString reversedText(const QString& s);

}  // namespace vlt
