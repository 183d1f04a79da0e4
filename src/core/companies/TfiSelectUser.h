#pragma once
// "Επιλογή Χειριστή Εταιρείας": picks the user a company is handed over to. Closes with Accepted
// when a user was chosen ("Επιλογή Χειριστή", Enter or a double click on the grid); "Έξοδος" or
// Esc leave.
#include <QDialog>

class QPushButton;

namespace vlt {

class StringGrid;

class TfiSelectUser : public QDialog {
    Q_OBJECT
public:
    explicit TfiSelectUser(QWidget* parent = nullptr);

    StringGrid* sgSelectUsers = nullptr;  // "Διαθέσιμοι Χειριστές": name, level
    QPushButton* btSelect = nullptr;      // "Επιλογή Χειριστή" (the default button)
    QPushButton* btExit = nullptr;        // "Έξοδος"

    // The name on the current row; empty without users.
    QString SelectedUserName() const;
    // Makes the row of that user current; false when he is not listed.
    bool selectUser(const QString& userName);

    void btSelectClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt
