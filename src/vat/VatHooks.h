#pragma once
// The VAT returns' part of the program: the handlers of its main-window commands.
#include "core/startup/StartupHooks.h"

namespace vlt::vat {

void installStartupHooks(StartupHooks& hooks);
// Sets the box lists an account's VAT routing is checked against (core/RoutingCodes.h): for the
// periodic codes the amount boxes every F2 layout and the F3 draw, the boxes they compute and
// those that hold a rate, a coefficient or a percentage, from the table built with the program
// (ComputedBoxes.h), so that no code typed waits for them; for the clearance codes the amount
// boxes of every F1 layout's page table. installStartupHooks calls it.
void installRoutingBoxes();
void registerVatCommands(TfiMain& fiMain);

}  // namespace vlt::vat
