/*
 * Hands the startup hooks the two installers of the fixed assets' main-window commands.
 */
#include "assets/AssetHooks.h"

namespace vlt::assets {

void installStartupHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back(registerAssetCommands);
    hooks.commandInstallers.push_back(registerAssetStatementCommands);
}

}  // namespace vlt::assets
