#include "maintenance/MaintenanceHooks.h"

#include "core/startup/TfiMain.h"
#include "maintenance/TfiNewVer.h"
#include "maintenance/TfiPro.h"
#include "maintenance/ToolsHooks.h"
#include "maintenance/UpgradeSteps.h"
#include "platform/Dialogs.h"

namespace vlt::maintenance {

void installStartupHooks(StartupHooks& hooks) {
    hooks.upgradeSteps = upgradeSteps();
    hooks.checkNewVersionSilent = [] {
        TfiNewVer w;
        return w.CheckNewVersion(false);
    };
    hooks.showNews = [](QWidget* parent) {
        TfiPro w(parent);
        Dialogs::execModal(w);
    };
    hooks.commandInstallers.push_back([](TfiMain& fiMain) {
        fiMain.setCommandHandler(QStringLiteral("acNewVer"), [&fiMain] {
            TfiNewVer w(&fiMain);
            Dialogs::execModal(w);
        });
    });
    installToolsHooks(hooks);
}

}  // namespace vlt::maintenance
