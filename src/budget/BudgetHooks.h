#pragma once
// The budget's and the B6 figures' part of the program: the handlers of their main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::budget {

void installStartupHooks(StartupHooks& hooks);
// "Κατάρτιση Προϋπολογισμού Εσόδων-Εξόδων".
void registerBudgetCommands(TfiMain& fiMain);
// "Έντυπο Β6".
void registerB6Commands(TfiMain& fiMain);

}  // namespace vlt::budget
