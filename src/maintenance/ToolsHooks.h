#pragma once
// The main-window commands of the company backup and restore, the repair tools of the activity
// coefficients and the scanned-document viewer.
#include "core/startup/StartupHooks.h"

namespace vlt::maintenance {

void installToolsHooks(StartupHooks& hooks);

}  // namespace vlt::maintenance
