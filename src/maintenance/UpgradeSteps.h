#pragma once
// The steps of the start-up data upgrade, in the order they run.
#include <vector>

#include "core/startup/StartupHooks.h"

namespace vlt::maintenance {

std::vector<UpgradeStep> upgradeSteps();

}  // namespace vlt::maintenance
