#include "maintenance/MaintenanceHooks.h"

#include "core/startup/TfiMain.h"
#include "maintenance/TfiNewVer.h"
#include "maintenance/TfiPro.h"
#include "maintenance/ToolsHooks.h"
#include "maintenance/UpgradeSteps.h"
#include "maintenance/backup/CompanyBackup.h"
#include "platform/Dialogs.h"

namespace vlt::maintenance {

void installStartupHooks(StartupHooks& hooks) {
    hooks.upgradeSteps = upgradeSteps();
    // Before any other step reads the companies: a restore that a killed run left unfinished is
    // completed or undone, and the user is told which. It runs at every start.
    hooks.upgradeSteps.insert(hooks.upgradeSteps.begin(),
                              UpgradeStep{QStringLiteral("FinishInterruptedRestore"), QString(), false, [](UpgradeContext& ctx) {
                                              const QString done = finishInterruptedRestore(ctx.dm);
                                              if (!done.isEmpty()) Dialogs::message(done, Icon::Warning);
                                          }});
    hooks.checkNewVersionSilent = [] {
        // The window is not shown: only the check's own window is.
        TfiNewVer w;
        return w.CheckNewVersion(false);
    };
    hooks.showNews = [](QWidget* parent) {
        // No news address, no window.
        if (TfiPro::pageAddress().isEmpty()) return;
        TfiPro w(parent);
        Dialogs::execModal(w);
    };
    hooks.commandInstallers.push_back([](TfiMain& fiMain) {
        fiMain.setCommandHandler(QStringLiteral("acNewVer"), [&fiMain] {
            bool end = false;
            {
                TfiNewVer w(&fiMain);
                Dialogs::execModal(w);
                end = w.endRequested();
            }
            // The new version's setup program runs: the program ends as the main window closes
            // (each open window with its own close handling).
            if (end) QMetaObject::invokeMethod(&fiMain, [&fiMain] { fiMain.close(); }, Qt::QueuedConnection);
        });
    });
    installToolsHooks(hooks);
}

}  // namespace vlt::maintenance
