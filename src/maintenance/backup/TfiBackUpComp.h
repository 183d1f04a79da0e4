#pragma once
// "BackUp Εταιρείας" and "Restore Εταιρείας": small modal windows over the open company. The
// drive box of the original becomes a folder: typed, or chosen with the button beside it
// (Dialogs::chooseFolder); the copy lies in "QXQORBU/<AFM>" below it.
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt::maintenance {

// The part both windows share: the label, the folder and its chooser, the action and "Έξοδος".
class TCompanyCopyWindow : public QDialog {
public:
    QLabel* lbDrive = nullptr;
    QLineEdit* cbDrive = nullptr;  // the chosen folder
    QPushButton* btChooseFolder = nullptr;
    QPushButton* btExit = nullptr;

protected:
    TCompanyCopyWindow(const QString& objectName, const QString& caption, const QString& label, QWidget* parent);
    // Adds the action button beside "Έξοδος".
    QPushButton* addActionButton(const QString& objectName, const QString& caption);
    // The folder typed or chosen; when none is, the chooser is shown. Empty when still none.
    QString chosenFolder();
    void chooseFolder();

private:
    QHBoxLayout* m_buttons = nullptr;
};

class TfiBackUpComp : public TCompanyCopyWindow {
public:
    explicit TfiBackUpComp(QWidget* parent = nullptr);
    QPushButton* btBackUp = nullptr;
    // Copies the open company to the chosen folder; says where and closes the window, or says
    // what failed and stays.
    void btBackUpClick();
};

class TfiRestoreComp : public TCompanyCopyWindow {
public:
    explicit TfiRestoreComp(QWidget* parent = nullptr);
    QPushButton* btRestore = nullptr;
    // Asks, then puts the open company back from the chosen folder, whole or not at all, and
    // opens it again; the success is said once it opens, else the earlier company comes back.
    void btRestoreClick();
};

}  // namespace vlt::maintenance
