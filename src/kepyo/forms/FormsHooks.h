#pragma once
// The official forms of the customer/supplier lists' part of the program: the handlers of their
// main-window commands (the withheld-tax certificate and declaration, the registry forms M1 to
// M6 and the solemn declaration).
#include "core/startup/StartupHooks.h"

namespace vlt::kepyo {

void installFormsHooks(StartupHooks& hooks);
void registerFormsCommands(TfiMain& fiMain);

}  // namespace vlt::kepyo
