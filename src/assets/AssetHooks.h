#pragma once
// The fixed assets' part of the program: the handlers of their main-window commands and the
// manager opened after a document with fixed-asset lines is saved.
#include "core/startup/StartupHooks.h"

namespace vlt::assets {

void installStartupHooks(StartupHooks& hooks);
// "Διαχείριση Παγίων" and "Υπολογισμός Αποσβέσεων Παγίων"; installs the documents' opener.
void registerAssetCommands(TfiMain& fiMain);
// "Κατάσταση Πωληθέντων Παγίων".
void registerAssetStatementCommands(TfiMain& fiMain);

}  // namespace vlt::assets
