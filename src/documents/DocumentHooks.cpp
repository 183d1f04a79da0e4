/*
 * Adds one command installer to the startup hooks; once it is called with the main window, each
 * document area registers its command handlers in the order listed.
 */
#include "documents/DocumentHooks.h"

namespace vlt::documents {

void installStartupHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back([](TfiMain& fiMain) {
        registerCashRegisterCommands(fiMain);
        registerEntryCommands(fiMain);
        registerDocumentListCommands(fiMain);
        registerCashCommands(fiMain);
        registerFinalisationCommands(fiMain);
        registerMyDataCommands(fiMain);
    });
}

}  // namespace vlt::documents
