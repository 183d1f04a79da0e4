#pragma once
// The users of the installation (Users), the companies handed to each (Comps.UserName) and the
// time and documents per user and company (UserTime). Passwords are stored only as salted
// hashes and never leave this file in any other form: the lists below carry none.
//
// Every routine throws DbError on a storage failure. Names reach SQL only as bound values.
#include <QList>
#include <QString>
#include <optional>

#include "core/StoredAmount.h"
#include "core/startup/Login.h"

class QWidget;

namespace vlt {

class TdmTables;

namespace users {

struct UserEntry {
    QString UserName;
    QString Rights;  // the level letter
};

struct CompanyEntry {
    QString Afm;
    QString CompName;
    QString UserName;
};

struct UserTimeEntry {
    QString UserName;
    QString CompAFMWork;
    QString CompanyName;
    StoredAmount TimeOn;  // hours; one the reading refuses as it stands
    int KiniseisNbr = 0;
};

// Messages and questions of the user windows.
QString adminCannotBeDeletedMessage();
QString deleteQuestion(const QString& userName);
using vlt::emptyPasswordMessage;  // the password window's own message
QString userExistsQuestion();

// The level letter of a radio entry of the user editor (0 "D", 1 "I", 2 "V") and back; any
// other letter gives the default entry, the third.
QString rightsOfIndex(int index);
int indexOfRights(const QString& rights);

// Every user in name order.
QList<UserEntry> listUsers(TdmTables& dm);
std::optional<UserEntry> findUser(TdmTables& dm, const QString& userName);
// Stores a user's level and, when a password is typed, its hash; inserts the row when the user
// has none. An empty password keeps the stored one.
void storeUser(TdmTables& dm, const QString& userName, const QString& typedPassword, const QString& rights);
// Deletes the user's row; his companies keep their Comps.UserName and his UserTime rows stay.
bool deleteUser(TdmTables& dm, const QString& userName);

// The companies whose Comps.UserName is the user's, in AFM order.
QList<CompanyEntry> companiesOf(TdmTables& dm, const QString& userName);
// Hands the company over to another user; false when the company has no row.
bool handOverCompany(TdmTables& dm, const QString& afm, const QString& newUserName);

// The user's UserTime rows, in AFM order.
QList<UserTimeEntry> userTimeOf(TdmTables& dm, const QString& userName);

}  // namespace users

// The main window's commands of the users (parent: the main window).
void acUsersExecute(QWidget* parent);
void acCheckUsersExecute(QWidget* parent);
void acNewPassExecute(QWidget* parent);

}  // namespace vlt
