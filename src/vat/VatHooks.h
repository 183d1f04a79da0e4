#pragma once
// The VAT returns' part of the program: the handlers of its main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::vat {

void installStartupHooks(StartupHooks& hooks);
// Sets the box lists an account's VAT routing is checked against (core/RoutingCodes.h): the amount
// boxes of the returns' page tables, every F2 layout and F3 for the periodic codes, every F1 layout
// for the clearance codes. installStartupHooks calls it.
void installRoutingBoxes();
void registerVatCommands(TfiMain& fiMain);

}  // namespace vlt::vat
