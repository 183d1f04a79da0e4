#pragma once
// The reference data's part of the program: the handlers of its main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::reference {

void installStartupHooks(StartupHooks& hooks);

// Each area registers the handlers of its own commands (TfiMain::setCommandHandler).
void registerChartCommands(TfiMain& fiMain);        // chart/ChartCommands.cpp
void registerDocumentTypeCommands(TfiMain& fiMain); // doctypes/DocumentTypeCommands.cpp
void registerListCommands(TfiMain& fiMain);         // lists/ListCommands.cpp
void registerCounterpartyCommands(TfiMain& fiMain); // counterparties/CounterpartyCommands.cpp
void registerSpecialTaxCommands(TfiMain& fiMain);   // eforoi/SpecialTaxCommands.cpp
void registerEfkCommands(TfiMain& fiMain);          // efk/EfkCommands.cpp
void registerItemCommands(TfiMain& fiMain);         // items/ItemCommands.cpp
void registerScenarioCommands(TfiMain& fiMain);     // scenarios/ScenarioCommands.cpp
void registerLedgerCommands(TfiMain& fiMain);       // ledger/LedgerCommands.cpp

// The pickers of the small shared lists that windows of the core show (lists/ListCommands.cpp).
void installListPickers();

}  // namespace vlt::reference
