/*
 * Reads the portal's four base addresses from the program settings, each falling back to its
 * built-in default, and judges them before use. baseProblem turns an empty or unusable base into
 * the message that stops a command, and addressUnder matches a page's address against a base.
 * Every lookup reads the settings anew, so a changed value counts at the next call.
 */
#include "portal/PortalSettings.h"

#include <QSettings>
#include <QUrl>

#include "platform/Paths.h"

namespace vlt::portal {

namespace {

// The published production addresses of the tax authority's servers.
QString defaultBase(PortalBaseKind kind) {
    switch (kind) {
    case PortalBaseKind::SsoOldBase: return QStringLiteral("https://www1.gsis.gr");
    case PortalBaseKind::SsoNewBase: return QStringLiteral("https://login.gsis.gr");
    case PortalBaseKind::PortalBase: return QStringLiteral("https://www1.aade.gr");
    case PortalBaseKind::VatPortalBase: return QStringLiteral("https://www1.gsis.gr");
    }
    return {};
}

bool usableBase(const QUrl& u) {
    if (!u.isValid() || u.host().isEmpty()) return false;
    const QString scheme = u.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    return scheme == QLatin1String("http") && u.host() == QLatin1String("127.0.0.1");
}

// The explicit port, else the scheme's usual one, so an https address without a port and one
// ending in :443 both give 443 and compare equal; any scheme but https gets 80.
int portOf(const QUrl& u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); }

}  // namespace

QString baseSettingName(PortalBaseKind kind) {
    switch (kind) {
    case PortalBaseKind::SsoOldBase: return QStringLiteral("SsoOldBase");
    case PortalBaseKind::SsoNewBase: return QStringLiteral("SsoNewBase");
    case PortalBaseKind::PortalBase: return QStringLiteral("PortalBase");
    case PortalBaseKind::VatPortalBase: return QStringLiteral("VatPortalBase");
    }
    return {};
}

QString portalBase(PortalBaseKind kind) {
    // Surrounding spaces are trimmed and every trailing slash removed, so a stored value ending in
    // two slashes comes back with none and callers can append paths that begin with a slash.
    QString v = paths::settings().value(baseSettingName(kind), defaultBase(kind)).toString().trimmed();
    while (v.endsWith(QLatin1Char('/'))) v.chop(1);
    return v;
}

QString SsoOldBase() { return portalBase(PortalBaseKind::SsoOldBase); }
QString SsoNewBase() { return portalBase(PortalBaseKind::SsoNewBase); }
QString PortalBase() { return portalBase(PortalBaseKind::PortalBase); }
QString VatPortalBase() { return portalBase(PortalBaseKind::VatPortalBase); }

QString baseProblem(PortalBaseKind kind) {
    const QString base = portalBase(kind);
    if (base.isEmpty())
        return QStringLiteral("Δεν έχει οριστεί η διεύθυνση %1 της πύλης της Α.Α.Δ.Ε. Η διαδικασία ακυρώνεται")
            .arg(baseSettingName(kind));
    if (!usableBase(QUrl(base)))
        return QStringLiteral("Η διεύθυνση %1 της πύλης της Α.Α.Δ.Ε. πρέπει να αρχίζει με https://. Η διαδικασία ακυρώνεται")
            .arg(baseSettingName(kind));
    return {};
}

bool addressUnder(const QString& address, const QString& base, const QString& path) {
    const QUrl b(base);
    if (!usableBase(b)) return false;
    const QUrl a(address);
    if (!a.isValid()) return false;
    if (a.scheme().compare(b.scheme(), Qt::CaseInsensitive) != 0) return false;
    if (a.host().compare(b.host(), Qt::CaseInsensitive) != 0) return false;
    if (portOf(a) != portOf(b)) return false;
    // An empty path matches every path, so with the default argument only scheme, host and port
    // decide.
    return a.path().startsWith(path);
}

}  // namespace vlt::portal
