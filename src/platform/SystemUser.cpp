/*
 * Reports superuser rights from the effective user id on Linux, and false elsewhere.
 */
#include "platform/SystemUser.h"

#ifdef __linux__
#include <unistd.h>
#endif

namespace vlt::sysuser {

bool runsAsSuperuser() {
#ifdef __linux__
    return ::geteuid() == 0;
#else
    return false;
#endif
}

}  // namespace vlt::sysuser
