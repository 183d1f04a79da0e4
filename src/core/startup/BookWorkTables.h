#pragma once
// The station's book work tables: the books fill them while they print; a new program version
// starts them empty once.
#include <QString>
#include <QStringList>

namespace vlt {

class Database;

// The 22 book work tables, in their fixed order.
const QStringList& bookWorkTableNames();

// The marker in the work folder that says the work tables are those of this version.
inline QString bookWorkMarkerName() { return QStringLiteral("FilesVer535.txt"); }

// Unless the marker exists in the work folder: empties every book work table (in one
// transaction) and writes the marker. Failures are not reported; the marker is then left
// unwritten so the next start tries again. Returns true when the tables were emptied now.
bool prepareBookWorkTables(Database& db, const QString& workFolder);

}  // namespace vlt
