#pragma once
// The documents' part of the program: the handlers of its main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::documents {

void installStartupHooks(StartupHooks& hooks);

// Each area registers the handlers of its own commands (TfiMain::setCommandHandler).
void registerCashRegisterCommands(TfiMain& fiMain);  // cashregisters/CashRegisterCommands.cpp
void registerEntryCommands(TfiMain& fiMain);         // entry/EntryCommands.cpp
void registerDocumentListCommands(TfiMain& fiMain);  // doclist/DocumentListCommands.cpp
void registerCashCommands(TfiMain& fiMain);          // cash/CashCommands.cpp
void registerFinalisationCommands(TfiMain& fiMain);  // finalisation/FinalisationCommands.cpp
void registerMyDataCommands(TfiMain& fiMain);        // mydata/MyDataCommands.cpp

}  // namespace vlt::documents
