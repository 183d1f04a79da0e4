#pragma once
// The shared wait window "Παρακαλώ περιμένετε ....": shown without a modal loop while a long
// run works, application-modal so that no command can start meanwhile; the mouse shows the
// hourglass while it is visible.
#include <QDialog>

class QProgressBar;

namespace vlt {

class TfiWait : public QDialog {
    Q_OBJECT
public:
    explicit TfiWait(QWidget* parent = nullptr);
    ~TfiWait() override;

    QProgressBar* ProgressBar = nullptr;

    // Sets the bar and lets the window repaint.
    void setPosition(int position);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;  // no close box; closing from outside is refused
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_cursor = false;
};

}  // namespace vlt
