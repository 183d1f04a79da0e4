#include "core/companies/CompanyCommands.h"

namespace vlt {

void registerCompanyOpenCommands(TfiMain&) {}

}  // namespace vlt
