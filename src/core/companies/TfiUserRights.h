#pragma once
// "Χαρακτηριστικά Χρήστη": the editor of one user: name, password and level. A new user needs a
// password; for an existing user an empty password keeps the stored one. The password edit
// never shows a stored password (it starts empty) and masks what is typed.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vlt {

class TRadioGroupBox;

class TfiUserRights : public QDialog {
    Q_OBJECT
public:
    explicit TfiUserRights(QWidget* parent = nullptr);

    QLineEdit* edUserName = nullptr;
    QLineEdit* edPassword = nullptr;
    TRadioGroupBox* rgRights = nullptr;  // "D", "I", "V" (the third by default)
    QPushButton* btSave = nullptr;       // "Αποθήκευση Χαρακτηριστκών Χρήστη"
    QPushButton* btExit = nullptr;       // "Έξοδος    "

    // Shows an existing user for a change: the name read-only on grey, the level entry.
    void LoadUser(const QString& userName, const QString& rights);

    void btSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt
