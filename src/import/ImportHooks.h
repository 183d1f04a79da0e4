#pragma once
// The import part of the program: the handlers of the main-window commands that open the layout
// editors, the mapping editor and the items import.
#include "core/startup/StartupHooks.h"

namespace vlt::import {

void installStartupHooks(StartupHooks& hooks);
// "Ορισμός Γραμμογράφησης Αρχείου", "Επεξεργασία Αντιστοιχίας Παραστατικών",
// "Ορισμός Γραμμογράφησης Αρχείου Ειδών", "Εισαγωγή Ειδών από Αρχείο".
void registerImportCommands(TfiMain& fiMain);

}  // namespace vlt::import
