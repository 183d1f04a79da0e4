#pragma once
// What the start-up takes from the maintenance subsystem, wired in by the program's main():
// the data-upgrade steps, the silent new-version check and the news window. Core never
// includes the maintenance library; an empty hook simply does nothing.
#include <QFont>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

namespace vlt {

class TdmTables;
class TfiMain;

// What an upgrade step gets while it runs.
struct UpgradeContext {
    TdmTables& dm;
    QString dataRoot;                   // the working directory; step markers live here
    std::function<void(int)> progress;  // moves the wait window's bar (0..100); no-op without one
    bool endRequested = false;          // set by requestEnd()

    // The step has shown its own message; the program ends before the login.
    void requestEnd() { endRequested = true; }
};

// One step of the start-up data upgrade.
struct UpgradeStep {
    QString name;     // "UpgradeTo20210131"
    QString marker;   // file in the working directory; while it exists the step does not run
    bool withWaitWindow = false;  // the step runs behind the wait window "Παρακαλώ περιμένετε ...."
    // Does the work, writes its marker when it should, and reports its own failure (a message
    // and ctx.requestEnd()). A storage error that leaves the step ends the upgrade: its message
    // is shown and the end is requested.
    std::function<void(UpgradeContext& ctx)> run;
};

struct StartupHooks {
    std::vector<UpgradeStep> upgradeSteps;
    // The new-version check in its silent mode. Returns true when the program is to end
    // (a newer version was fetched and started).
    std::function<bool()> checkNewVersionSilent;
    // Shows the news window modally over the main window.
    std::function<void(QWidget* parent)> showNews;
    // Each subsystem registers the handlers of its main-window commands
    // (TfiMain::setCommandHandler); run once the main window has its menus.
    std::vector<std::function<void(TfiMain&)>> commandInstallers;
    // The fonts each subsystem's forms draw on the screen (report::FormFontSource), readied once
    // the main window is on the screen (TfiMain::readyFormFontsOnceShown).
    std::vector<std::function<QList<QFont>()>> formFonts;
};

}  // namespace vlt
