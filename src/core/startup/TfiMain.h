#pragma once
// The main window: the MDI parent of the whole program. Created hidden before the login and
// shown maximised once a user has signed in. It carries the menus, the toolbar, the start tiles,
// the help-video panel and the status bar; it knows commands, not windows: every subsystem
// registers the handlers of its commands (see setCommandHandler), so core never includes them.
#include <QHash>
#include <QLocale>
#include <QMainWindow>
#include <array>
#include <functional>

#include "core/FixedText.h"
#include "core/mainwindow/PrintDialog.h"
#include "core/startup/StartupHooks.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QSettings;
class QTimer;
class QToolBar;

namespace vlt {

class THelpVideoPanel;
class TStartPanel;

class TfiMain : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate (locale, data upgrade, book work tables) on the current session's data
    // module, then lets the subsystems register their commands (hooks.commandInstallers).
    explicit TfiMain(StartupHooks hooks = {}, QWidget* parent = nullptr);
    ~TfiMain() override;

    // The instance that the windows of the program reach (the one created last, while it lives).
    static TfiMain* instance();

    // ---- Shared members that other windows read and write.
    TPrintDialog PrintDialog;
    TOpenDialog OpenDlg;
    QLocale LocaleSettings;
    FixedText<10> PeriodStartDate;  // "yyyy/mm/dd": the period handed to the next book or list
    FixedText<10> PeriodEndDate;
    int CompanyBookCategory = 0;  // 1, 2 or 3, set when a company is opened
    bool FirstActivation = false;
    QSettings* UserRegistry = nullptr;  // set by the login dialog
    QString StationId;                  // written into the company lock file
    struct RemovedTeam {
        FixedText<2> PrimeLog;
        FixedText<2> SecLog;
    };
    std::array<RemovedTeam, 50> RemovedTeamList{};  // categories removed from a document type
    int BookBranchCode = 0;  // the branch chosen for books and lists: 0 head office, -1 all
    QString BookBranchDescr;
    int BookBranchIndex = 0;
    int BookBranchCategory = 0;
    int BookMonthXrisiCode = 0;
    int BookMonthYear = 0;
    int BookMonthNumber = 0;
    int NextMonthToPrint = 0;
    int NextYearToPrint = 0;
    bool NewF1Initial = false, NewF1Supplementary = false, NewF1Revoking = false;
    bool NewF2Initial = false, NewF2Supplementary = false, NewF2Extraordinary = false;
    bool NewF3Initial = false, NewF3Supplementary = false, NewF3Extraordinary = false;

    // ---- Commands.
    using CommandHandler = std::function<void()>;
    // The command's action by its name ("acF2", "miDeOristikKin", "miExit"); null when unknown.
    QAction* action(const QString& name) const;
    QMenu* menu(const QString& name) const;  // "mnKiniseis", "mnFPA", ...
    QStringList commandNames() const;
    // The handler a subsystem gives a command. The main window runs the rights gate of the
    // command first, so a handler never repeats it.
    void setCommandHandler(const QString& name, CommandHandler handler);
    bool hasCommandHandler(const QString& name) const;
    // What a menu item, toolbar button or tile runs: the command's gate, then its handler. A
    // command whose window is not part of this program yet says so and does nothing.
    void runCommand(const QString& name);
    // Readies the fonts the subsystems' forms draw (hooks.formFonts), and the interface font in
    // its regular and bold cuts, a step at a time once this window is on the screen, so that the
    // first return or E3 opens as fast as the later ones; once per process
    // (report::readyFormFontsOnceShown).
    void readyFormFontsOnceShown();
    // The gate letter of a command ("D", "I"), empty when it checks none.
    static QString commandGate(const QString& name);
    // The message of a command without a handler.
    static QString commandNotAvailableMessage();

    // ---- MDI children.
    QMdiArea* mdiArea() const { return m_mdi; }
    // Shows a window as an MDI child; it is deleted when it closes. Its objectName is the name
    // the main window recognises it by ("fiTimologia", "fiBookEE", ...).
    QMdiSubWindow* addMdiChild(QWidget* child);
    // The active MDI child's window, or null.
    QWidget* activeMdiChild() const;
    int mdiChildCount() const;

    // ---- State.
    // Recomputes the enabled and visible state of every command from the open company, the
    // fiscal year and the MDI children. Runs whenever the program is idle.
    void acmMainUpdate();
    // The toolbar's Print and Preview buttons drop down the active window's own print and preview
    // menus ("pmPrintBook", "pmPreviewBook", the monthly book's) while it has them, and are
    // plain buttons otherwise.
    void fitPrintDropDowns(QWidget* active);
    // Rewrites the status bar from the open company.
    void UpdateStatusBar();
    QString statusText(int panel) const;
    QLabel* statusPanel(int panel) const { return m_status[panel]; }

    // Forwarding to the active MDI child.
    void acSaveExecute();
    void acPrintExecute();
    void acPreviewExecute();
    void acExportBookToExcelExecute();
    void acCloseMdiFormExecute();

    // Parts of the start-up sequence.
    void FormCreate();
    void UpgradeData();
    void AfterLogin();
    void LoadHelpVideos();
    void FormActivate();

    // The help button: shows or hides the video panel.
    void pnHelpClick();
    THelpVideoPanel* videoPanel() const { return pnVideoHelp; }
    TStartPanel* startPanel(int which) const { return which == 1 ? MainPanel : MainPanel2; }

    // The start-up asked for the program to end (a failed upgrade step).
    bool endRequested() const { return m_endRequested; }
    void requestEnd() { m_endRequested = true; }

    // The login hides the user-management items for anyone but "admin".
    void hideAdminItems();

    QAction* miExit = nullptr;
    QAction* miUsers = nullptr;       // command "acUsers"
    QAction* miCheckUsers = nullptr;  // command "acCheckUsers"
    QTimer* tmUserTime = nullptr;
    QToolBar* tlbMain = nullptr;
    QPushButton* btMetatropi = nullptr;

signals:
    void closed();  // the main window has closed: the message loop ends

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Asks every open MDI child whether it may close; false when one refuses.
    bool mdiChildrenMayClose();
    // Shut-down work on the open company; never refuses.
    void FormCloseQuery();
    void tmUserTimeTimer();
    void buildMenus();
    void buildToolbar();
    void buildPanels();
    void buildStatusBar();
    // The company's name takes its text's width, or the room the other panels leave when that
    // is less, wrapped onto more lines: no panel is drawn over another.
    void fitStatusName();
    QAction* addCommand(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key = {},
                        bool hidden = false);
    QMenu* addMenu(QMenu* parent, const QString& name, const QString& caption, bool hidden = false);
    void forwardToChild(const QString& itemName);
    void setEnabled(const QStringList& names, bool enabled);
    void runTile(int n);

    StartupHooks m_hooks;
    QMdiArea* m_mdi = nullptr;
    TStartPanel* MainPanel = nullptr;
    TStartPanel* MainPanel2 = nullptr;
    THelpVideoPanel* pnVideoHelp = nullptr;
    QWidget* pnMenuBar = nullptr;
    QPushButton* pnHelp = nullptr;
    std::array<QLabel*, 4> m_status{};
    QHash<QString, QAction*> m_actions;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, CommandHandler> m_handlers;
    bool m_endRequested = false;
    bool m_updating = false;
};

// The main window's captions.
inline QString mainCaptionBeforeLogin() { return QStringLiteral("Κοράπι"); }
inline QString mainCaptionAfterLogin() { return QStringLiteral("Veltrano Εφαρμογή Κοράπι 2022 (ver 05.03)"); }

}  // namespace vlt
