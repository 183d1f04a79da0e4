/*
 * Gives the program's fixed locations and its one settings store, and checks that a relative name
 * stays inside a base folder.
 */
#include "platform/Paths.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace vlt::paths {

QSettings& settings() {
    static QSettings s(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Veltrano"),
                       QStringLiteral("Veltrano"));
    return s;
}

QString dataRoot() { return QDir::currentPath(); }

QString workFolder() {
    QString def = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (def.isEmpty()) def = QDir::homePath() + QStringLiteral("/.local/share");
    def += QStringLiteral("/Veltrano/VLTRNPrn");
    // A saved WorkFolder setting wins; the default is used only while none is stored.
    return settings().value(QStringLiteral("WorkFolder"), def).toString();
}

void setWorkFolder(const QString& folder) { settings().setValue(QStringLiteral("WorkFolder"), folder); }

QString inside(const QString& base, const QString& relative) {
    const QString b = QDir::cleanPath(QDir(base).absolutePath());
    const QString p = QDir::cleanPath(QDir(b).absoluteFilePath(relative));
    // The trailing slash matters. For example, base "/a/b" with "../b2/x" gives "/a/b2/x", which
    // starts with "/a/b" but not with "/a/b/", so the result is empty.
    if (p == b || p.startsWith(b + QLatin1Char('/'))) return p;
    return {};
}

}  // namespace vlt::paths
