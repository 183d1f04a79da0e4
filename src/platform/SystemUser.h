#pragma once
// Who the program runs as, asked of the system.

namespace vlt::sysuser {

// Whether the process runs with the superuser's rights (its effective user id is 0). Fallback
// where there is no such id: false.
bool runsAsSuperuser();

}  // namespace vlt::sysuser
