#pragma once
// The tax portal's four base addresses (scheme and host, no path, no trailing slash), settings
// whose default is the platform's published production address, and the one rule by which a
// page's address is recognised: the parsed address has the base's scheme, host and port, and its
// path begins with the given path. A base must be https; plain http is taken only for the local
// machine's 127.0.0.1 (the test portal).
#include <QString>

namespace vlt::portal {

enum class PortalBaseKind { SsoOldBase, SsoNewBase, PortalBase, VatPortalBase };

// The setting's name ("SsoOldBase", ...).
QString baseSettingName(PortalBaseKind kind);
// The base as set (the default when unset), without a trailing slash.
QString portalBase(PortalBaseKind kind);
QString SsoOldBase();
QString SsoNewBase();
QString PortalBase();
QString VatPortalBase();

// Empty when the base may be used; otherwise the message that stops the command.
QString baseProblem(PortalBaseKind kind);

// Whether `address` lies under `base` + `path` (see above). An unusable base matches nothing.
bool addressUnder(const QString& address, const QString& base, const QString& path = QString());

}  // namespace vlt::portal
