#pragma once
// "Κοστολόγηση Πελατών": the users, and for the user on the current row the hours and documents
// he has counted on each company (UserTime).
#include <QDialog>

class QPushButton;

namespace vlt {

class StringGrid;

class TfiCheckUsers : public QDialog {
    Q_OBJECT
public:
    explicit TfiCheckUsers(QWidget* parent = nullptr);

    StringGrid* sgUsers = nullptr;     // "Ενεργοί Χειριστές": name, level
    StringGrid* sgUserTime = nullptr;  // "Πληροφορίες Χειριστή ανά Εταιρεία": AFM, name, hours, documents
    QPushButton* btExit = nullptr;     // "Έξοδος    "

    QString currentUserName() const;
    bool selectUser(const QString& userName);
    // The current user row changed: the time grid shows that user's rows.
    void sgUsersClick();
};

}  // namespace vlt
