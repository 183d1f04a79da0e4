#pragma once
// The main-window commands of the fixed-asset register (registered by registerAssetCommands).
namespace vlt {
class TfiMain;
}

namespace vlt::assets {

// TfiMain.acCalcAposvExecute: chooser, depreciation run, manager.
void acCalcAposvExecute(TfiMain& fiMain);

}  // namespace vlt::assets
