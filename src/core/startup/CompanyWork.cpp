/*
 * Closes out work on a company. AddWorkToUserTime folds the session's counted minutes and document
 * count into the user's UserTime row, keyed by user name and company AFM, within one transaction.
 * companyLockFile and removeCompanyLock both locate the company folder "Data/<AFM>" through
 * paths::inside. They return empty or do nothing when the AFM is empty or that lookup yields an
 * empty path.
 */
#include "core/startup/CompanyWork.h"

#include <QFile>
#include <cmath>

#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "core/StoredAmount.h"
#include "core/companies/CompanyLock.h"
#include "platform/Paths.h"

namespace vlt {

namespace {
// Rounds half up to hundredths, for example 0.125 hours gives floor(12.5 + 0.5) / 100 = 0.13.
double roundHours(double hours) { return std::floor(hours * 100 + 0.5) / 100; }
}  // namespace

void AddWorkToUserTime(TdmTables& dm, const CurrentUserRec& user) {
    // Work counted on no company (nothing opened or created in this run) has no row to go to.
    if (user.CompAFMWork.isEmpty()) return;
    const QString kTimeOn = QStringLiteral("TimeOn");
    const QString kCount = QStringLiteral("KiniseisNbr");
    Table& t = dm.tbl(QStringLiteral("tblUserTime"));
    Transaction tx(dm.db());
    ClosedAfter closer(t);
    t.open();
    // The key is user name then company AFM, matching the table's two-column primary key.
    if (t.findKey({user.UserName.str(), user.CompAFMWork.str()})) {
        const StoredAmount hours = storedAmount(t.value(kTimeOn));
        t.edit();
        // Hours stored as no number take no addition: they stay as they stand.
        if (hours.sound()) t.setValue(kTimeOn, roundHours(hours.value + user.WorkMinutes / 60.0));
        // The document count is added even when the hours were left untouched above.
        t.setValue(kCount, t.asInteger(kCount) + user.WorkMovementCount);
    } else {
        t.insert();
        t.setValue(QStringLiteral("UserName"), user.UserName.str());
        t.setValue(QStringLiteral("CompAFMWork"), user.CompAFMWork.str());
        t.setValue(QStringLiteral("CompanyName"), user.CompanyName.str());
        // A new row starts from this run alone, for example 90 minutes gives 1.5 hours.
        t.setValue(kTimeOn, roundHours(user.WorkMinutes / 60.0));
        t.setValue(kCount, user.WorkMovementCount);
    }
    t.post();
    tx.commit();
}

void AddWorkToUserTime() { AddWorkToUserTime(dmTables(), Session::current().CurrentUser); }

QString companyLockFile(const QString& dataRoot, const QString& afm) {
    if (afm.isEmpty()) return {};
    const QString folder = paths::inside(dataRoot, QStringLiteral("Data/") + afm);
    // An AFM whose folder lies outside the data root yields an empty path, not a lock file.
    return folder.isEmpty() ? QString() : companyLockFileIn(folder);
}

void removeCompanyLock(const QString& dataRoot, const QString& afm, const QString& stationId) {
    if (afm.isEmpty()) return;
    const QString folder = paths::inside(dataRoot, QStringLiteral("Data/") + afm);
    // Without an identifier given, the installation's own one.
    if (!folder.isEmpty()) releaseCompanyLock(folder, stationId.isEmpty() ? companyStationId() : stationId);
}

}  // namespace vlt
