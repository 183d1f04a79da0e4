#pragma once
// "Διαχείριση Χειριστών": the users (name and level; passwords are never shown) and the companies
// handed to the user on the current row, with new, change and delete of a user and the
// hand-over of a company to another user.
#include <QDialog>

class QPushButton;

namespace vlt {

class StringGrid;

class TfiUsers : public QDialog {
    Q_OBJECT
public:
    explicit TfiUsers(QWidget* parent = nullptr);

    StringGrid* sgUsers = nullptr;  // "Ενεργοί Χειριστές": name, level
    StringGrid* sgComps = nullptr;  // "Ενεργές Εταιρείες Χειριστή": AFM, name
    QPushButton* btNewUser = nullptr;         // "Εισαγωγή Χειριστή"
    QPushButton* btChangeUser = nullptr;      // "Μεταβολή Χειριστή"
    QPushButton* btDeleteUser = nullptr;      // "Διαγραφή Χειριστή"
    QPushButton* btChangeCompUser = nullptr;  // "Αλλαγή Χειριστή Εταιρείας"
    QPushButton* btExit = nullptr;            // "Έξοδος"

    // The user and the company on the current rows; empty when a grid has no rows.
    QString currentUserName() const;
    QString currentCompanyAfm() const;
    // Makes the row of that user current; false when he is not listed.
    bool selectUser(const QString& userName);

    // Rereads the users, keeping the current one where he is still listed.
    void RefreshUsers(const QString& keep = {});
    // The current user row changed: the delete button and the company list follow it.
    void sgUsersClick();

    void btNewUserClick();
    void btChangeUserClick();
    void btDeleteUserClick();
    void btChangeCompUserClick();
};

}  // namespace vlt
