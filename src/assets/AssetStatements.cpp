#include "assets/AssetStatements.h"

#include "assets/AssetHooks.h"

namespace vlt::assets {

void PrintAssetRegister(const AssetRegisterRequest&, QWidget*) {}

void registerAssetStatementCommands(TfiMain&) {}

}  // namespace vlt::assets
