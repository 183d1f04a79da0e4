#include "core/companies/CompanyCommands.h"

namespace vlt {

void registerUserCommands(TfiMain&) {}

}  // namespace vlt
