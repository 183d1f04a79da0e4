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

// The document on which tblParastat stands (with tblKin and tblSyn open) shown in the one entry
// window, as the document list shows its chosen document: an entry window with unsaved changes
// asks its own close question first. Other windows (the journal by document) open documents
// through it too. doclist/DocumentListCommands.cpp
void showChosenDocument(TfiMain& fiMain);

}  // namespace vlt::documents
