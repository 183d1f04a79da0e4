#pragma once
// The books' part of the program: the handlers of its main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::books {

void installStartupHooks(StartupHooks& hooks);
void registerBookCommands(TfiMain& fiMain);

}  // namespace vlt::books
