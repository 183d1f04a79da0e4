#pragma once
// The window of a version check. While the check asks the update service it waits
// ("Παρακαλώ περιμένετε ..."), application-modal, closed by the check (or stopped with its
// button "Διακοπή", after which the check closes it); when the service
// cannot be reached it becomes a small modal dialog in which the user may switch the start-up
// check off for good ("autocheck.ini").
#include <QDialog>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace vlt::maintenance {

class TfiNoConnection : public QDialog {
    Q_OBJECT
public:
    explicit TfiNoConnection(QWidget* parent = nullptr);

    QLabel* imLogo = nullptr;
    QLabel* lbTitle = nullptr;
    QLabel* lbWait = nullptr;      // "Παρακαλώ περιμένετε ..."
    QLabel* lbNotCheck = nullptr;  // the notice of the failure dialog
    QCheckBox* cbNotCheck = nullptr;
    QPushButton* btNotCheck = nullptr;  // "Συνέχεια"
    QPushButton* btStop = nullptr;      // "Διακοπή": stops the check while it waits
    QStatusBar* sbInfo = nullptr;
    QLabel* sbPanel1 = nullptr;
    QLabel* sbPanel2 = nullptr;
    QProgressBar* pbInfo = nullptr;

    // Waiting: runs the window's own loop until finishWaiting() (no-op when it already came).
    void waitForCheck();
    void finishWaiting();
    // Turns the window into the failure dialog: the wait text goes, the notice, the box and
    // "Συνέχεια" come.
    void showFailure();
    bool isWaiting() const { return m_waiting; }

    void btNotCheckClick();

    static QString markerName() { return QStringLiteral("autocheck.ini"); }
    static QString switchedOffWarning();

signals:
    // "Διακοπή" was pressed while the check waits.
    void stopRequested();

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool m_waiting = false;
    bool m_finished = false;
};

}  // namespace vlt::maintenance
