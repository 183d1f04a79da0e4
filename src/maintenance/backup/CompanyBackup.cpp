#include "maintenance/backup/CompanyBackup.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
#include <optional>

#include "core/DataModule.h"
#include "platform/Paths.h"
#include "platform/Storage.h"

namespace vlt::maintenance {

namespace {

const QString kLockName = QStringLiteral("INUSE.LCK");
const QString kCopyAlias = QStringLiteral("bkcopy");
const QString kSharedAlias = QStringLiteral("bkshared");
const QString kRestAlias = QStringLiteral("tempreste");

// The journals SQLite keeps beside a database ("data.sqlite-journal", "-wal", "-shm", the
// super-journals "-mjXXXXXXXX"): copied beside a fresh copy of the database, a journal would be
// played back into it.
bool isSqliteSideFile(const QString& name) {
    static const QRegularExpression side(QStringLiteral("-(journal|wal|shm|mj[0-9A-Fa-f]+)$"));
    return side.match(name).hasMatch();
}

bool skipped(const QString& name) {
    return name.startsWith(QLatin1Char('.')) || name.toUpper() == kLockName || isSqliteSideFile(name);
}

bool isDatabaseFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    static const QByteArray header("SQLite format 3\0", 16);
    return f.read(16) == header;
}

QFileInfoList entriesOf(const QString& folder) {
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

void syncPath(const QString& path, bool folder) {
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The side name a copy is written under before it is moved over its target; it begins with "."
// so that no copy ever takes a half-written file along.
QString sideName(const QString& target) {
    const QFileInfo fi(target);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".part");
}

void moveOver(const QString& from, const QString& to) {
    syncPath(from, false);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(from);
        throw CopyError(QStringLiteral("cannot move %1 to %2").arg(from, to));
    }
    syncPath(QFileInfo(to).absolutePath(), true);
}

void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) throw CopyError(QStringLiteral("cannot create %1").arg(folder));
}

void copyPlainFile(const QString& from, const QString& to) {
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) throw CopyError(QStringLiteral("cannot read %1").arg(from));
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) throw CopyError(QStringLiteral("cannot write %1").arg(to));
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFile::NoError) throw CopyError(QStringLiteral("cannot read %1").arg(from));
        if (out.write(chunk) != chunk.size()) throw CopyError(QStringLiteral("cannot write %1").arg(to));
    }
    if (!out.commit()) throw CopyError(QStringLiteral("cannot write %1").arg(to));
}

// Copies an attached database into `to` through SQLite, whole or not at all.
void copyAttached(Database& db, const QString& schema, const QString& to) {
    const QString side = sideName(to);
    db.copyDatabase(schema, side);
    moveOver(side, to);
}

// Attaches a database file for a copy and lets it go afterwards.
class Attached {
public:
    Attached(Database& db, const QString& file, const QString& alias) : m_db(db), m_alias(alias) { db.attach(file, alias); }
    ~Attached() {
        try {
            m_db.detach(m_alias);
        } catch (...) {
        }
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;

private:
    Database& m_db;
    QString m_alias;
};

QString canonical(const QString& path) {
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QFileInfo(path).absoluteFilePath() : c;
}

// The databases of the company the connection holds now, by file: copied where they are.
QHash<QString, QString> boundSchemas(Database& db, const QString& afm) {
    QHash<QString, QString> schemas;
    if (db.boundAfm() != afm) return schemas;
    schemas.insert(canonical(Database::dbFileIn(db.companyFolder(afm))), QStringLiteral("comp"));
    if (db.boundYear() > 0)
        schemas.insert(canonical(Database::dbFileIn(db.yearFolder(afm, db.boundYear()))), QStringLiteral("xrisi"));
    return schemas;
}

bool inside(const QString& path, const QString& folder) {
    const QString p = canonical(path) + QLatin1Char('/');
    const QString f = canonical(folder) + QLatin1Char('/');
    return p.startsWith(f);
}

// The backup's copy of a folder, every level.
void backUpTree(Database& db, const QHash<QString, QString>& bound, const QString& from, const QString& to) {
    makeFolder(to);
    for (const QFileInfo& e : entriesOf(from)) {
        if (skipped(e.fileName())) continue;
        const QString target = to + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            backUpTree(db, bound, e.filePath(), target);
        } else if (isDatabaseFile(e.filePath())) {
            const QString schema = bound.value(canonical(e.filePath()));
            if (!schema.isEmpty()) {
                copyAttached(db, schema, target);
            } else {
                Attached a(db, e.filePath(), kCopyAlias);
                copyAttached(db, kCopyAlias, target);
            }
        } else {
            copyPlainFile(e.filePath(), target);
        }
    }
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The shared database without the tables left out.
void backUpSharedDatabase(Database& db, const QString& to) {
    const QString side = sideName(to);
    db.copyDatabase(QStringLiteral("main"), side);
    try {
        Attached a(db, side, kSharedAlias);
        const auto tables =
            db.select(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(kSharedAlias));
        Transaction tr(db);
        for (const QVariantList& t : tables) {
            const QString name = t.value(0).toString();
            if (sharedTableLeftOut(name)) db.exec(QStringLiteral("DROP TABLE %1.%2").arg(kSharedAlias, quoted(name)));
        }
        tr.commit();
    } catch (...) {
        QFile::remove(side);
        throw;
    }
    moveOver(side, to);
}

// A copy of the backup's files for the restore: every database must open and pass the quick
// check, and is copied through SQLite; other files as files. Every level, or the files of the
// folder alone.
void restoreTree(Database& db, const QString& from, const QString& to, bool everyLevel) {
    makeFolder(to);
    for (const QFileInfo& e : entriesOf(from)) {
        if (skipped(e.fileName())) continue;
        const QString target = to + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            if (everyLevel) restoreTree(db, e.filePath(), target, true);
        } else if (isDatabaseFile(e.filePath()) || e.fileName() == QFileInfo(Database::dbFileIn(from)).fileName()) {
            // A file under the databases' own name must be one.
            if (e.size() == 0) throw DbError(dbmsg::fileEmpty(e.filePath()));
            Attached a(db, e.filePath(), kCopyAlias);
            db.quickCheck(kCopyAlias, e.filePath());
            copyAttached(db, kCopyAlias, target);
        } else {
            copyPlainFile(e.filePath(), target);
        }
    }
}

QStringList columnsOf(Database& db, const QString& schema, const QString& table) {
    QStringList cols;
    for (const QVariantList& r : db.select(QStringLiteral("PRAGMA %1.table_info(%2)").arg(schema, quoted(table))))
        cols << r.value(1).toString();
    return cols;
}

bool containsName(const QStringList& names, const QString& name) { return names.contains(name, Qt::CaseInsensitive); }

// Every merged table is in the staged shared tables, with its key.
void checkMergedTables(Database& db) {
    for (const MergedTable& t : mergedTables()) {
        const QStringList cols = columnsOf(db, kRestAlias, t.name);
        if (cols.isEmpty()) throw CopyError(QStringLiteral("the backup lacks the table %1").arg(t.name));
        for (const QString& k : t.key)
            if (!containsName(cols, k)) throw CopyError(QStringLiteral("the backup's %1 lacks %2").arg(t.name, k));
    }
}

// One table of the merge: rows found by key take the backed-up values of the columns both tables
// have (by name), except the live usage counter; the other backed-up rows are added.
void mergeTable(Database& db, const MergedTable& t) {
    const QStringList live = columnsOf(db, QStringLiteral("main"), t.name);
    const QStringList backedUp = columnsOf(db, kRestAlias, t.name);
    QStringList common, set;
    for (const QString& c : live) {
        if (!containsName(backedUp, c)) continue;
        common << c;
        if (!containsName(t.key, c) && c.compare(QLatin1String("IsActive"), Qt::CaseInsensitive) != 0) set << c;
    }
    const QString liveTable = QStringLiteral("main.") + t.name;
    const QString restTable = kRestAlias + QLatin1Char('.') + t.name;
    QStringList byKeyOfLive, byKeyOfBackup;
    for (const QString& k : t.key) {
        byKeyOfLive << QStringLiteral("b.%1 = %2.%1").arg(k, liveTable);
        byKeyOfBackup << QStringLiteral("l.%1 = b.%1").arg(k);
    }
    const QString matchLive = byKeyOfLive.join(QStringLiteral(" AND "));
    if (!set.isEmpty()) {
        QStringList fromBackup;
        for (const QString& c : set) fromBackup << QStringLiteral("b.") + c;
        const QString target = set.size() == 1 ? set.first() : QLatin1Char('(') + set.join(QStringLiteral(", ")) + QLatin1Char(')');
        db.exec(QStringLiteral("UPDATE %1 SET %2 = (SELECT %3 FROM %4 AS b WHERE %5) "
                               "WHERE EXISTS (SELECT 1 FROM %4 AS b WHERE %5)")
                    .arg(liveTable, target, fromBackup.join(QStringLiteral(", ")), restTable, matchLive));
    }
    QStringList fromBackup;
    for (const QString& c : common) fromBackup << QStringLiteral("b.") + c;
    db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 AS b WHERE NOT EXISTS (SELECT 1 FROM %1 AS l WHERE %5)")
                .arg(liveTable, common.join(QStringLiteral(", ")), fromBackup.join(QStringLiteral(", ")), restTable,
                     byKeyOfBackup.join(QStringLiteral(" AND "))));
}

// The two folders change places in one step where the file system can (Linux), else by three
// renames.
void exchangeFolders(const QString& a, const QString& b) {
    const QByteArray fa = QFile::encodeName(a), fb = QFile::encodeName(b);
    if (::renameat2(AT_FDCWD, fa.constData(), AT_FDCWD, fb.constData(), RENAME_EXCHANGE) == 0) {
        syncPath(QFileInfo(a).absolutePath(), true);
        return;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        throw CopyError(QStringLiteral("cannot exchange %1 and %2").arg(a, b));
    const QByteArray swap = QFile::encodeName(a + QStringLiteral(".swap"));
    if (std::rename(fa.constData(), swap.constData()) != 0) throw CopyError(QStringLiteral("cannot move %1").arg(a));
    if (std::rename(fb.constData(), fa.constData()) != 0) {
        std::rename(swap.constData(), fa.constData());
        throw CopyError(QStringLiteral("cannot move %1").arg(b));
    }
    std::rename(swap.constData(), fb.constData());
    syncPath(QFileInfo(a).absolutePath(), true);
}

// Moves a folder to "<company>.before-restore-<yyyyMMddHHmmss>[-n]" beside the company folder.
void moveAside(const QString& folder, const QString& company) {
    if (!QFileInfo::exists(folder)) return;
    const QString stem = company + QStringLiteral(".before-restore-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n) target = stem + QStringLiteral("-%1").arg(n);
    if (!QDir().rename(folder, target)) throw CopyError(QStringLiteral("cannot move %1 aside").arg(folder));
}

}  // namespace

QString backupFailedMessage() { return QStringLiteral("Πρόβλημα στο BackUp. Η διαδικασία ακυρώνεται"); }
QString restoreFailedMessage() { return QStringLiteral("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται"); }
QString restoreDoneMessage() { return QStringLiteral("To Restore της εταιρείας ολοκληρώθηκε με επιτυχία"); }

QString restoreQuestion(const QString& afm, const QString& companyName, const QString& backupFolder) {
    return QStringLiteral("Τα δεδομένα της εταιρείας %1 (Α.Φ.Μ. %2) θα αντικατασταθούν από το backup του φακέλου %3. "
                          "Θέλετε να συνεχίσετε;")
        .arg(companyName, afm, QDir::toNativeSeparators(backupFolder));
}

QString companyBackupFolder(const QString& chosenFolder, const QString& afm) {
    if (chosenFolder.isEmpty() || afm.isEmpty()) return {};
    return paths::inside(chosenFolder, QStringLiteral("QXQORBU/") + afm);
}

bool sharedTableLeftOut(const QString& name) {
    const QString upper = name.toUpper();
    for (const char* word : {"DOYS", "FPA", "PRIMELOG", "USERS", "COMPS"})
        if (upper.contains(QLatin1String(word))) return true;
    return false;
}

const QList<MergedTable>& mergedTables() {
    static const QList<MergedTable> tables = {
        {QStringLiteral("SecLog"), {QStringLiteral("PrimeLogCode"), QStringLiteral("Code")}},
        {QStringLiteral("Log"),
         {QStringLiteral("Type"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog"), QStringLiteral("FPAType"),
          QStringLiteral("FPAKat")}},
        {QStringLiteral("ParCat"), {QStringLiteral("Code")}},
        {QStringLiteral("ParTeam"), {QStringLiteral("ParCatCode"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog")}},
        {QStringLiteral("Senaria"), {QStringLiteral("ParCatCode"), QStringLiteral("Descr")}},
        {QStringLiteral("SenLogs"),
         {QStringLiteral("ParCatCode"), QStringLiteral("Descr"), QStringLiteral("LogType"), QStringLiteral("LogPrimeLog"),
          QStringLiteral("LogSecLog"), QStringLiteral("LogFPAType"), QStringLiteral("LogFPAKat")}},
        {QStringLiteral("EForoi"), {QStringLiteral("ForosDescr")}},
        {QStringLiteral("Syn"), {QStringLiteral("Afm")}},
        {QStringLiteral("SynYpok"), {QStringLiteral("Afm"), QStringLiteral("Descr")}},
    };
    return tables;
}

void backUpCompany(Database& db, const QString& afm, const QString& chosenFolder) {
    const QString company = db.companyFolder(afm);
    const QString target = companyBackupFolder(chosenFolder, afm);
    if (target.isEmpty()) throw CopyError(QStringLiteral("no backup folder"));
    if (!QFileInfo(company).isDir()) throw CopyError(QStringLiteral("no company folder %1").arg(company));
    if (inside(target, company) || inside(target, db.sharedFolder()))
        throw CopyError(QStringLiteral("the backup folder lies inside the data it copies"));
    makeFolder(target);
    backUpTree(db, boundSchemas(db, afm), company, target);

    const QString tables = target + QStringLiteral("/Tables");
    makeFolder(tables);
    const QString sharedFile = canonical(Database::dbFileIn(db.sharedFolder()));
    for (const QFileInfo& e : entriesOf(db.sharedFolder())) {
        if (skipped(e.fileName()) || e.isDir()) continue;
        const QString to = tables + QLatin1Char('/') + e.fileName();
        if (canonical(e.filePath()) == sharedFile) backUpSharedDatabase(db, to);
        else if (!sharedTableLeftOut(e.fileName())) copyPlainFile(e.filePath(), to);
    }
}

void restoreCompany(TdmTables& dm, const QString& afm, const QString& backupFolder, const RestoreHook& hook) {
    Database& db = dm.db();
    const QString root = db.dataRoot();
    const QString company = db.companyFolder(afm);
    if (backupFolder.isEmpty() || !QFileInfo(backupFolder).isDir())
        throw CopyError(QStringLiteral("no backup in %1").arg(backupFolder));
    if (!QFileInfo(company).isDir()) throw CopyError(QStringLiteral("no company folder %1").arg(company));
    const QString backedUpTables = backupFolder + QStringLiteral("/Tables");
    if (!isDatabaseFile(Database::dbFileIn(backedUpTables)))
        throw CopyError(QStringLiteral("no shared tables in %1").arg(backedUpTables));

    // The backup's shared tables, staged afresh: nothing of an earlier run is read.
    const QString tempRest = root + QStringLiteral("/TempRest");
    if (!QDir(tempRest).removeRecursively()) throw CopyError(QStringLiteral("cannot empty %1").arg(tempRest));
    restoreTree(db, backedUpTables, tempRest, false);

    const QString staged = company + QStringLiteral(".restore");
    bool restAttached = false;
    bool exchanged = false;
    try {
        db.attach(Database::dbFileIn(tempRest), kRestAlias);
        restAttached = true;
        checkMergedTables(db);

        // The company as the backup holds it, beside the live folder; the lock goes along. What
        // a killed run left there is kept aside, never deleted.
        moveAside(staged, company);
        restoreTree(db, backupFolder, staged, true);
        for (const QFileInfo& e : entriesOf(company))
            if (e.isFile() && e.fileName().toUpper() == kLockName)
                copyPlainFile(e.filePath(), staged + QLatin1Char('/') + e.fileName());
        if (hook) hook(RestoreStage::Staged);

        dm.BindCompanyTables(QString());
        {
            Transaction tr(db);
            for (const MergedTable& t : mergedTables()) mergeTable(db, t);
            if (hook) hook(RestoreStage::Merged);
            exchangeFolders(company, staged);
            exchanged = true;
            if (hook) hook(RestoreStage::Exchanged);
            tr.commit();
            exchanged = false;  // done: nothing is put back from here on
        }
        if (hook) hook(RestoreStage::Committed);
    } catch (...) {
        bool stagedIsTheCopy = true;
        if (exchanged) {
            try {
                exchangeFolders(company, staged);
            } catch (...) {
                stagedIsTheCopy = false;  // it holds the company as it was: kept
            }
        }
        if (restAttached) {
            try {
                db.detach(kRestAlias);
            } catch (...) {
            }
        }
        if (stagedIsTheCopy) QDir(staged).removeRecursively();
        throw;
    }
    try {
        db.detach(kRestAlias);
        // The company as it was before the restore stays beside it.
        moveAside(staged, company);
    } catch (...) {
        // Done all the same: the restored company is in place.
    }
}

}  // namespace vlt::maintenance
