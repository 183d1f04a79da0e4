#pragma once
// "Αλλαγή Password": the signed-in user types a new password twice; its hash is stored in the
// user's Users row and in CurrentUser.Pass.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vlt {

class TfiNewPass : public QDialog {
    Q_OBJECT
public:
    explicit TfiNewPass(QWidget* parent = nullptr);

    QLineEdit* edNewPass = nullptr;
    QLineEdit* edConfirmPass = nullptr;
    QPushButton* btSave = nullptr;  // "Αποθήκευση Password"
    QPushButton* btExit = nullptr;  // "Έξοδος    "

    void btSaveClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vlt
