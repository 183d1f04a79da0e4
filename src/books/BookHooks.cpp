#include "books/BookHooks.h"

#include "books/TfiChooseThBookPeriod.h"
#include "core/startup/TfiMain.h"

namespace vlt::books {

void registerBookCommands(TfiMain& fiMain) {
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acThBookEE"), [m] { acThBookEEExecute(*m); });
}

void installStartupHooks(StartupHooks& hooks) { hooks.commandInstallers.push_back(registerBookCommands); }

}  // namespace vlt::books
