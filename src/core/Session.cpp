#include "core/Session.h"

#include <stdexcept>

#include "core/DataModule.h"

namespace vlt {

namespace {
Session* g_current = nullptr;
}

Session& Session::current() {
    if (!g_current) {
        static Session fallback;
        g_current = &fallback;
    }
    return *g_current;
}

void Session::setCurrent(Session* s) { g_current = s; }

TdmTables& dmTables() {
    TdmTables* dm = Session::current().dmTables;
    if (!dm) throw std::logic_error("the data module has not been created");
    return *dm;
}

}  // namespace vlt
