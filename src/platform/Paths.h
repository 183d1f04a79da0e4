#pragma once
// Locations and settings of the station.
#include <QString>

class QSettings;

namespace vlt::paths {
// The data root: the working directory of the program.
QString dataRoot();
// The station's work folder (stands in for the fixed book work folder); a setting whose default
// is "VLTRNPrn" under the user's data directory.
QString workFolder();
void setWorkFolder(const QString& folder);
// A path below a base folder from a name that must stay inside it; empty when it would leave it.
QString inside(const QString& base, const QString& relative);
// Program settings (stand in for the registry values).
QSettings& settings();
}  // namespace vlt::paths
