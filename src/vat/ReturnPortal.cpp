/*
 * Builds each return window's portal driver from one process-wide factory, falling back to the
 * idle base driver when no factory is set or it returns null.
 */
#include "vat/ReturnPortal.h"

namespace vlt::vat {

namespace {

ReturnPortalFactory& portalFactory() {
    // A function-local static, created on first use and shared by every later call.
    static ReturnPortalFactory f;
    return f;
}

}  // namespace

std::unique_ptr<ReturnPortalDriver> makeReturnPortalDriver() {
    if (const ReturnPortalFactory& f = portalFactory()) {
        if (auto d = f()) return d;
    }
    return std::make_unique<ReturnPortalDriver>();
}

void setReturnPortalFactory(ReturnPortalFactory factory) { portalFactory() = std::move(factory); }

QString vatLogoutPage() { return QStringLiteral("/taxisnet/vat/logout.htm"); }

}  // namespace vlt::vat
