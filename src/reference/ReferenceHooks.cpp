/*
 * Installs the list pickers at once, then queues one command installer that, once run with the
 * main window, registers the command handlers of each reference area in turn.
 */
#include "reference/ReferenceHooks.h"

namespace vlt::reference {

void installStartupHooks(StartupHooks& hooks) {
    installListPickers();
    hooks.commandInstallers.push_back([](TfiMain& fiMain) {
        registerChartCommands(fiMain);
        registerDocumentTypeCommands(fiMain);
        registerListCommands(fiMain);
        registerCounterpartyCommands(fiMain);
        registerSpecialTaxCommands(fiMain);
        registerEfkCommands(fiMain);
        registerItemCommands(fiMain);
        registerScenarioCommands(fiMain);
        registerLedgerCommands(fiMain);
    });
}

}  // namespace vlt::reference
