#pragma once
// The end of work on a company: its lock file and the user's usage record.
#include <QString>

namespace vlt {

class TdmTables;
struct CurrentUserRec;

// Adds the counted work (CurrentUser.WorkMinutes and WorkMovementCount on CompAFMWork) to the
// user's UserTime row, creating the row when missing. Hours are rounded half up to two
// decimals at every addition. Hours the reading refuses (a text, nothing) stay as stored, without
// a word: the minutes are not added to them, the documents are; the users' costing window shows
// them as they stand. One transaction. Throws DbError. Nothing is written while CompAFMWork is
// empty (no company was opened or created in this run).
void AddWorkToUserTime(TdmTables& dm, const CurrentUserRec& user);
void AddWorkToUserTime();  // the current session's user and data module

// The company lock file "Data/<AFM>/InUse.lck" below the data root.
QString companyLockFile(const QString& dataRoot, const QString& afm);
// Deletes it when it names this station (stationId; empty: the installation's own identifier); a
// missing file, or one that names another station, stays as it is.
void removeCompanyLock(const QString& dataRoot, const QString& afm, const QString& stationId);

}  // namespace vlt
