#pragma once
// The station identifier and the company lock file "Data/<AFM>/InUse.lck": one line, the
// identifier of the station that holds the company. Several stations may share the data folder;
// the lock keeps a company to one of them at a time.
#include <QString>

namespace vlt {

// The lock file of a company folder.
QString companyLockFileIn(const QString& companyFolder);

// The identifier of this installation: made once (a random UUID) and kept in the program's
// settings under "StationId".
QString companyStationId();

enum class LockResult {
    Taken,       // the file did not exist and now holds our identifier
    Ours,        // the file holds our identifier already (left by this station)
    Foreign,     // another station holds the company
    Unreadable,  // the file exists but names no station (empty or unreadable): nobody takes it over
    Failed       // the file could not be made (missing or unwritable folder)
};

// Takes the lock of the company folder for the station. The file appears whole or not at all:
// the line is written to a temporary file of the folder, which is then linked under the lock's
// name, a step that fails when the name exists. So of several stations choosing one company at
// the same moment exactly one gets Taken, and an existing file is never replaced.
LockResult takeCompanyLock(const QString& companyFolder, const QString& stationId);

// Removes the lock file of the company folder when it names this station; a file of another
// station (or none) stays as it is. Returns whether a file of ours was removed.
bool releaseCompanyLock(const QString& companyFolder, const QString& stationId);

// The message shown when another station holds the company.
QString companyInUseMessage();
// The message shown when the lock file exists but names no station.
QString companyLockUnreadableMessage(const QString& companyFolder);
// The message shown when the lock file of the company folder cannot be made.
QString companyLockFailedMessage(const QString& companyFolder);

}  // namespace vlt
