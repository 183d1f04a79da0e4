#pragma once
// The tax-portal automation's part of the program: its driver goes into the VAT return windows.
#include "core/startup/StartupHooks.h"

namespace vlt::portal {

void installStartupHooks(StartupHooks& hooks);

}  // namespace vlt::portal
