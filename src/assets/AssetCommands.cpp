#include "assets/AssetHooks.h"

namespace vlt::assets {

void registerAssetCommands(TfiMain&) {}

}  // namespace vlt::assets
