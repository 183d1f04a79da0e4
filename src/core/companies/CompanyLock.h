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
    Taken,    // the file did not exist and now holds our identifier
    Ours,     // the file holds our identifier already (left by this station)
    TakenOver,  // the file was empty (a station ended between creating and writing it): now ours
    Foreign,  // another station holds the company
    Failed    // the file could not be made (missing or unwritable folder)
};

// Takes the lock of the company folder for the station. Creating the file is one atomic step
// (it is created only when absent), so two stations choosing the same company at the same moment
// cannot both pass.
LockResult takeCompanyLock(const QString& companyFolder, const QString& stationId);

// The message shown when another station holds the company.
QString companyInUseMessage();
// The message shown when the lock file of the company folder cannot be made.
QString companyLockFailedMessage(const QString& companyFolder);

}  // namespace vlt
