#pragma once
// Wires the maintenance subsystem into the start-up: the settling of an interrupted company
// restore and the upgrade steps, the silent version check and the news window.
#include "core/startup/StartupHooks.h"

namespace vlt::maintenance {

void installStartupHooks(StartupHooks& hooks);

}  // namespace vlt::maintenance
