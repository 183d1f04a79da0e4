#pragma once
// The statements' part of the program: the handlers of their main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::statements {

void installStartupHooks(StartupHooks& hooks);
void registerStatementCommands(TfiMain& fiMain);

}  // namespace vlt::statements
