#include "maintenance/UpgradeSteps.h"

namespace vlt::maintenance {

std::vector<UpgradeStep> upgradeSteps() {
    // The storage layer already brings every table to its declared columns when a database is
    // opened; the row corrections of the data upgrade are added here as steps, each with its
    // marker file, in the order they must run.
    return {};
}

}  // namespace vlt::maintenance
