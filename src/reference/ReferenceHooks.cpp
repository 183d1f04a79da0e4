#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void installStartupHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back([](TfiMain& fiMain) {
        registerChartCommands(fiMain);
        registerDocumentTypeCommands(fiMain);
    });
}

}  // namespace vlt::reference
