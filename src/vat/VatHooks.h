#pragma once
// The VAT returns' part of the program: the handlers of its main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::vat {

void installStartupHooks(StartupHooks& hooks);
void registerVatCommands(TfiMain& fiMain);

}  // namespace vlt::vat
