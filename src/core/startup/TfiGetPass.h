#pragma once
// The login dialog: a user name and password; the first sign-in of an account without a
// password forces one to be defined.
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSettings;

namespace vlt {

class TfiMain;

class TfiGetPass : public QDialog {
    Q_OBJECT
public:
    explicit TfiGetPass(TfiMain& main, QWidget* parent = nullptr);

    QLineEdit* edUserName = nullptr;
    QLineEdit* edPassword = nullptr;
    QPushButton* btOK = nullptr;  // "ΕΙΣΟΔΟΣ"
    QPlainTextEdit* mmFirstTime = nullptr;
    bool LoginAccepted = false;

    void btOkClick();
    void SaveLastUserName();

    // The registry value that keeps the last user name, reversed.
    static QString lastUserNameKey() { return QStringLiteral("UN002"); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;  // no cancel button: Escape does not close

private:
    // Whether the first-time hint covers the password field: the password is then defined in
    // the password window, and Enter after the name goes straight there.
    bool firstTime() const;
    // Whether the typed name is a user who has no password yet.
    bool nameHasNoPassword();
    // The hint gives way to the password field (a name with a password of its own was typed).
    void showPasswordField();

    TfiMain& m_main;
};

}  // namespace vlt
