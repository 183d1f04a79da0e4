#pragma once
// The main window: the MDI parent of the whole program. Created hidden before the login and
// shown maximised once a user has signed in.
#include <QLocale>
#include <QMainWindow>

#include "core/FixedText.h"
#include "core/startup/StartupHooks.h"

class QAction;
class QMdiArea;
class QSettings;
class QTimer;

namespace vlt {

class TfiMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate (locale, data upgrade, book work tables) on the current session's data
    // module.
    explicit TfiMain(StartupHooks hooks = {}, QWidget* parent = nullptr);
    ~TfiMain() override;

    // Shared members.
    QLocale LocaleSettings;
    FixedText<10> PeriodStartDate;
    FixedText<10> PeriodEndDate;
    bool FirstActivation = false;
    QSettings* UserRegistry = nullptr;  // set by the login dialog

    QMdiArea* mdiArea() const { return m_mdi; }
    QAction* miExit = nullptr;
    QAction* miUsers = nullptr;
    QAction* miCheckUsers = nullptr;
    QTimer* tmUserTime = nullptr;

    // Parts of the start-up sequence.
    void FormCreate();
    void UpgradeData();
    void AfterLogin();
    void LoadHelpVideos();
    void FormActivate();

    // The start-up asked for the program to end (a failed upgrade step).
    bool endRequested() const { return m_endRequested; }
    void requestEnd() { m_endRequested = true; }

    // The login hides the user-management items for anyone but "admin".
    void hideAdminItems();

signals:
    void closed();  // the main window has closed: the message loop ends

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Asks every open MDI child whether it may close; false when one refuses.
    bool mdiChildrenMayClose();
    // Shut-down work on the open company; never refuses.
    void FormCloseQuery();
    void tmUserTimeTimer();
    void buildMenus();

    StartupHooks m_hooks;
    QMdiArea* m_mdi = nullptr;
    bool m_endRequested = false;
};

// The main window's captions.
inline QString mainCaptionBeforeLogin() { return QStringLiteral("Κοράπι"); }
inline QString mainCaptionAfterLogin() { return QStringLiteral("Veltrano Εφαρμογή Κοράπι 2022 (ver 05.03)"); }

}  // namespace vlt
