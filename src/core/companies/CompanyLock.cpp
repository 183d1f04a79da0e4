#include "core/companies/CompanyLock.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUuid>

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
    if (stationId.isEmpty()) return LockResult::Failed;
    const QString path = companyLockFileIn(companyFolder);
    const QByteArray line = stationId.toUtf8() + '\n';
    // At most two rounds: the second follows the removal of an empty file left by a crash.
    for (int round = 0; round < 2; ++round) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            const bool written = f.write(line) == line.size() && f.flush();
            f.close();
            if (!written) {
                QFile::remove(path);
                return LockResult::Failed;
            }
            return round == 0 ? LockResult::Taken : LockResult::TakenOver;
        }
        if (!QFileInfo::exists(path)) return LockResult::Failed;
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly)) return LockResult::Foreign;
        const QByteArray content = existing.readAll();
        existing.close();
        if (!content.isEmpty()) return firstLine(content) == stationId ? LockResult::Ours : LockResult::Foreign;
        // An empty file: its station ended between creating and writing it. It is removed and
        // the lock taken again in one atomic step, so only one station can win it.
        if (round == 0 && !QFile::remove(path) && QFileInfo::exists(path)) return LockResult::Foreign;
    }
    return LockResult::Foreign;
}

QString companyInUseMessage() {
    return QStringLiteral(
        "Η εταιρεία έχει ανοίξει και χρησιμοποιείται από άλλο χρήστη. Δεν επιτρέπεται η επεξεργασία της ίδιας "
        "εταιρείας από αυτό το τερματικό");
}

QString companyLockFailedMessage(const QString& companyFolder) {
    return QStringLiteral("Δεν ήταν δυνατή η δημιουργία του αρχείου %1. Η εταιρεία δεν άνοιξε.").arg(companyLockFileIn(companyFolder));
}

}  // namespace vlt
