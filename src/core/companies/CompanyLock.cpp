#include "core/companies/CompanyLock.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <QUuid>

#include "platform/FileSystem.h"
#include "platform/Paths.h"

namespace vlt {

namespace {

const char* const kStationKey = "StationId";

// The first line of the file's bytes, without its line end.
QString firstLine(const QByteArray& bytes) {
    QByteArray line = bytes;
    const qsizetype nl = line.indexOf('\n');
    if (nl >= 0) line.truncate(nl);
    if (line.endsWith('\r')) line.chop(1);
    return QString::fromUtf8(line);
}

using fsys::Placed;

Placed placeLock(const QString& folder, const QString& path, const QByteArray& line) {
    QTemporaryFile tmp(folder + QStringLiteral("/InUse.XXXXXX.tmp"));
    if (!tmp.open()) return Placed::Failed;
    if (tmp.write(line) != line.size() || !fsys::syncOpenFile(tmp)) return Placed::Failed;
    // The complete file takes the lock's name in one step that never replaces (a hard link, or a
    // rename that refuses to replace); the temporary name goes in every case (the destructor
    // removes it).
    const Placed placed = fsys::placeWithoutReplacing(tmp.fileName(), path);
    if (placed != Placed::Failed) return placed;
    // The last resort, on a file system with neither: the lock written in place. The exclusive
    // create still lets one station in; another that reads the file before its line is there
    // sees it as naming no station and does not take it.
    return fsys::createExclusive(path, line);
}

}  // namespace

QString companyLockFileIn(const QString& companyFolder) { return companyFolder + QStringLiteral("/InUse.lck"); }

QString companyStationId() {
    QSettings& s = paths::settings();
    const QString key = QString::fromLatin1(kStationKey);
    QString id = s.value(key).toString().trimmed();
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        s.setValue(key, id);
        s.sync();
    }
    return id;
}

LockResult takeCompanyLock(const QString& companyFolder, const QString& stationId) {
    if (stationId.isEmpty() || !QFileInfo(companyFolder).isDir()) return LockResult::Failed;
    const QString path = companyLockFileIn(companyFolder);
    const QByteArray line = stationId.toUtf8() + '\n';
    // A file that disappears between the attempt and the reading (its station closed the
    // company meanwhile) is tried again, a few times.
    for (int round = 0; round < 4; ++round) {
        switch (placeLock(companyFolder, path, line)) {
        case Placed::Done: return LockResult::Taken;
        case Placed::Failed: return LockResult::Failed;
        case Placed::Exists: break;
        }
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly)) {
            if (!QFileInfo::exists(path)) continue;
            return LockResult::Unreadable;
        }
        const QByteArray content = existing.readAll();
        existing.close();
        // No bytes, only blanks or only line ends: the file names no station.
        if (content.trimmed().isEmpty()) return LockResult::Unreadable;
        return firstLine(content) == stationId ? LockResult::Ours : LockResult::Foreign;
    }
    return LockResult::Foreign;
}

bool releaseCompanyLock(const QString& companyFolder, const QString& stationId) {
    if (stationId.isEmpty()) return false;
    const QString path = companyLockFileIn(companyFolder);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray content = f.readAll();
    f.close();
    // Only this station's close removes the file: no other station removes a file that names us,
    // so it cannot change between the reading and the removal.
    if (content.isEmpty() || firstLine(content) != stationId) return false;
    return QFile::remove(path);
}

QString companyInUseMessage() {
    return QStringLiteral(
        "Η εταιρεία έχει ανοίξει και χρησιμοποιείται από άλλο χρήστη. Δεν επιτρέπεται η επεξεργασία της ίδιας "
        "εταιρείας από αυτό το τερματικό");
}

QString companyLockUnreadableMessage(const QString& companyFolder) {
    return QStringLiteral(
               "Το αρχείο %1 δεν δείχνει ποιος σταθμός κρατά την εταιρεία, γι' αυτό η εταιρεία δεν άνοιξε.\n"
               "Αν κανένας σταθμός δεν έχει ανοιχτή την εταιρεία, διαγράψτε το αρχείο και επιλέξτε την ξανά.")
        .arg(companyLockFileIn(companyFolder));
}

QString companyLockFailedMessage(const QString& companyFolder) {
    return QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου %1. Η εταιρεία δεν άνοιξε.").arg(companyLockFileIn(companyFolder));
}

}  // namespace vlt
