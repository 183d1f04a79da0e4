#include "maintenance/backup/CompanyBackup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <exception>
#include <optional>

#include "core/DataModule.h"
#include "core/companies/CompanyStore.h"
#include "core/schema/CoreTables.h"
#include "platform/FileSystem.h"
#include "platform/FolderExchange.h"
#include "platform/GreekFormat.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/ShortText.h"
#include "platform/Storage.h"

namespace vlt::maintenance {

// What the checks of a backup found, for its restore.
struct BackupCheck {
    QString afm;
    QString folder;
    std::optional<QSet<QString>> listed;  // the files its mark lists; none without a mark
    QStringList stamps;                   // every file of the folder as it was checked (stampsOf)
};

namespace {

const QString kLockName = QStringLiteral("INUSE.LCK");
const QString kMarkName = QStringLiteral("BackUp.ok");
const QString kMarkHeader = QStringLiteral("Veltrano BackUp");
const QString kStagingSuffix = QStringLiteral(".incomplete");
const QString kPreviousSuffix = QStringLiteral(".previous");
const QString kSwapSuffix = QStringLiteral(".swap");
const QString kJournalName = QStringLiteral("RestoreComp.journal");
const QString kTokenName = QStringLiteral(".restore-token");
// Where the copy of the backup goes once a put-back has the company back in its place, beside
// the company folder: removed whole from there.
const QString kCopySuffix = QStringLiteral(".backup-copy");
// The backup's folder of the shared tables: staged in "TempRest" for the merge, never part of
// the company folder (an earlier version's restore left a copy of it there, which neither a
// backup nor a restore takes along).
const QString kSharedFolderName = QStringLiteral("Tables");
const QString kCopyAlias = QStringLiteral("bkcopy");
const QString kCheckAlias = QStringLiteral("bkcheck");
const QString kSharedAlias = QStringLiteral("bkshared");
const QString kRestAlias = QStringLiteral("tempreste");
const QString kSavedAlias = QStringLiteral("savedshared");
// The live rows of the merged tables that a restore's merge reaches, as they were before it: in
// the data root while the restore's journal is there, then in the company kept aside.
const QString kSavedSharedName = QStringLiteral("RestoreComp.shared");
const QString kSavedSharedAside = QStringLiteral(".shared-before-restore.sqlite");
// Room kept free in the data root beyond the copy of a backup.
constexpr qint64 kMinimumMargin = 64LL * 1024 * 1024;

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The texts of the refusals and failures, each naming its file or folder.
namespace text {
QString noBackupFolder() { return QStringLiteral("Δεν επιλέχθηκε φάκελος."); }
QString folderMissing(const QString& f) { return QStringLiteral("Δεν βρέθηκε ο φάκελος %1.").arg(native(f)); }
QString backupInsideData(const QString& f) {
    return QStringLiteral("Ο φάκελος %1 βρίσκεται μέσα στα δεδομένα που αντιγράφονται.").arg(native(f));
}
QString cannotCreate(const QString& f) { return QStringLiteral("Δεν ήταν δυνατή η δημιουργία του φακέλου %1.").arg(native(f)); }
QString cannotRead(const QString& f) { return QStringLiteral("Δεν ήταν δυνατή η ανάγνωση του αρχείου %1.").arg(native(f)); }
QString cannotWrite(const QString& f) { return QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου %1.").arg(native(f)); }
QString cannotCopy(const QString& from, const QString& to) {
    return QStringLiteral("Δεν ήταν δυνατή η αντιγραφή του αρχείου %1 στο %2.").arg(native(from), native(to));
}
QString cannotMove(const QString& from, const QString& to) {
    return QStringLiteral("Δεν ήταν δυνατή η μετακίνηση του φακέλου %1 στη θέση %2.").arg(native(from), native(to));
}
QString cannotRemove(const QString& f) { return QStringLiteral("Δεν ήταν δυνατή η διαγραφή του φακέλου %1.").arg(native(f)); }
QString notPlain(const QString& entry, const QString& kind) {
    return QStringLiteral("Το %1 είναι %2 και όχι κανονικό αρχείο ή φάκελος.").arg(native(entry), kind);
}
QString noBackup(const QString& f) { return QStringLiteral("Δεν βρέθηκε backup της εταιρείας στον φάκελο %1.").arg(native(f)); }
QString stagingFolder(const QString& f) {
    return QStringLiteral("Ο φάκελος %1 είναι ο προσωρινός φάκελος ενός BackUp που δεν ολοκληρώθηκε, όχι backup.").arg(native(f));
}
QString noMark(const QString& f) {
    return QStringLiteral("Ο φάκελος %1 δεν είναι ολοκληρωμένο backup: λείπει το αρχείο %2 που γράφει το BackUp όταν τελειώσει.")
        .arg(native(f), kMarkName);
}
QString damagedMark(const QString& mark, const QString& why) {
    return QStringLiteral("Το αρχείο %1 του backup είναι κατεστραμμένο: %2. Το backup δεν μπορεί να ελεγχθεί.")
        .arg(native(mark), why);
}
QString markNotAFile(const QString& kind) { return QStringLiteral("είναι %1 και όχι αρχείο").arg(kind); }
QString markUnreadable() { return QStringLiteral("δεν διαβάζεται"); }
QString markOtherHeader() { return QStringLiteral("η πρώτη γραμμή του δεν είναι «%1»").arg(kMarkHeader); }
QString markBadLine(const QString& line) { return QStringLiteral("η γραμμή «%1» δεν είναι γραμμή αρχείου").arg(shortenedText(line, 200)); }
QString markOutside(const QString& rel) {
    return QStringLiteral("αναφέρει το αρχείο «%1», που δεν ανήκει στο backup").arg(shortenedText(rel, 200));
}
QString incomplete(const QString& f) {
    return QStringLiteral("Το backup είναι ελλιπές: το αρχείο %1 λείπει ή δεν έχει το μέγεθος με το οποίο γράφτηκε.").arg(native(f));
}
QString otherCompany(const QString& f, const QString& other, const QString& afm) {
    return QStringLiteral("Το backup του φακέλου %1 είναι της εταιρείας με Α.Φ.Μ. %2, όχι της εταιρείας με Α.Φ.Μ. %3.")
        .arg(native(f), other, afm);
}
QString noCompanyDatabase(const QString& file) {
    return QStringLiteral("Στο backup λείπει η βάση δεδομένων της εταιρείας (%1).").arg(native(file));
}
QString noCompanyRecord(const QString& file) {
    return QStringLiteral("Στο backup δεν βρέθηκαν τα στοιχεία της εταιρείας (%1).").arg(native(file));
}
QString noYearDatabase(const QString& descr, const QString& file) {
    return QStringLiteral("Στο backup λείπει η βάση δεδομένων της χρήσης %1 (%2).").arg(descr, native(file));
}
QString noSharedTables(const QString& f) { return QStringLiteral("Στο backup λείπουν οι κοινοί πίνακες (%1).").arg(native(f)); }
QString noMergedTable(const QString& table) {
    return QStringLiteral("Στους κοινούς πίνακες του backup λείπει ο πίνακας %1.").arg(table);
}
QString notListed(const QString& mark, const QString& what, const QString& file) {
    return QStringLiteral("Το αρχείο %1 του backup δεν αναφέρει %2 (%3): το backup δεν είναι ολοκληρωμένο.")
        .arg(native(mark), what, native(file));
}
QString theCompanyDatabase() { return QStringLiteral("τη βάση δεδομένων της εταιρείας"); }
QString theYearDatabase(const QString& descr) { return QStringLiteral("τη βάση δεδομένων της χρήσης %1").arg(descr); }
QString theSharedTables() { return QStringLiteral("τους κοινούς πίνακες"); }
QString sharedStayMerged(const QString& reason) {
    QStringList names;
    for (const MergedTable& t : mergedTables()) names << t.name;
    QString m = QStringLiteral("Οι κοινοί πίνακες %1 κράτησαν τις γραμμές που πήραν από το backup.").arg(names.join(QStringLiteral(", ")));
    if (!reason.isEmpty()) m += QLatin1Char('\n') + reason;
    return m;
}
QString noKeyColumn(const QString& table, const QString& column) {
    return QStringLiteral("Στον πίνακα %1 των κοινών πινάκων του backup λείπει το πεδίο %2.").arg(table, column);
}
// A database of the backup that is not one of the program's: which (its scope's words), its
// file, and what it lacks.
QString notProgramDatabase(const QString& what, const QString& file, const QString& lack) {
    return QStringLiteral("Η βάση δεδομένων %1 στο backup (%2) δεν είναι βάση δεδομένων του προγράμματος: %3.")
        .arg(what, native(file), lack);
}
QString ofTheCompany() { return QStringLiteral("της εταιρείας"); }
QString ofTheYear(const QString& descr) { return QStringLiteral("της χρήσης %1").arg(descr); }
QString ofTheSharedTables() { return QStringLiteral("των κοινών πινάκων"); }
QString lacksEveryTable() { return QStringLiteral("δεν έχει κανέναν πίνακα"); }
QString lacksTable(const QString& table) { return QStringLiteral("λείπει ο πίνακας %1").arg(table); }
QString lacksColumn(const QString& table, const QString& column) {
    return QStringLiteral("λείπει το πεδίο %2 του πίνακα %1").arg(table, column);
}
QString unsettledRestore(const QString& journal) {
    return QStringLiteral("Ένα προηγούμενο Restore δεν έχει τακτοποιηθεί (αρχείο %1): θα τακτοποιηθεί στην επόμενη "
                          "εκκίνηση του προγράμματος. Το νέο Restore δεν έγινε.")
        .arg(native(journal));
}
QString noRestoreToPutBack(const QString& afm) {
    return QStringLiteral("Δεν βρέθηκε Restore της εταιρείας με Α.Φ.Μ. %1 που να μπορεί να αναιρεθεί.").arg(afm);
}
QString megabytes(qint64 bytes) {
    return greek::formatFixed(double(bytes) / (1024.0 * 1024.0), 1);
}
QString noRoom(qint64 needed, qint64 available, const QString& root) {
    return QStringLiteral("Δεν υπάρχει αρκετός ελεύθερος χώρος για το Restore: χρειάζονται %1 MB και στον δίσκο του "
                          "φακέλου δεδομένων %2 είναι ελεύθερα %3 MB.")
        .arg(megabytes(needed), native(root), megabytes(available));
}
}  // namespace text

// The journals SQLite keeps beside a database ("data.sqlite-journal", "-wal", "-shm", the
// super-journals "-mjXXXXXXXX"): copied beside a fresh copy of the database, a journal would be
// played back into it.
bool isSqliteSideFile(const QString& name) {
    static const QRegularExpression side(QStringLiteral("-(journal|wal|shm|mj[0-9A-Fa-f]+)$"));
    return side.match(name).hasMatch();
}

bool skipped(const QString& name) {
    return name.startsWith(QLatin1Char('.')) || name.toUpper() == kLockName || name == kMarkName || isSqliteSideFile(name);
}

using fsys::EntryKind;

// What a file system entry is, without following a link.
EntryKind kindOf(const QString& path) { return fsys::entryKind(path); }

bool isPlainFile(const QString& path) { return kindOf(path) == EntryKind::File; }
bool isPlainFolder(const QString& path) { return kindOf(path) == EntryKind::Folder; }
bool entryExists(const QString& path) { return kindOf(path) != EntryKind::Missing; }

QString kindName(EntryKind kind) {
    switch (kind) {
    case EntryKind::Link: return QStringLiteral("συμβολικός σύνδεσμος");
    case EntryKind::Pipe: return QStringLiteral("named pipe (FIFO)");
    case EntryKind::Socket: return QStringLiteral("socket");
    case EntryKind::Device: return QStringLiteral("αρχείο συσκευής");
    case EntryKind::Folder: return QStringLiteral("φάκελος");
    default: return QStringLiteral("ειδικό αρχείο");
    }
}

bool isDatabaseFile(const QString& path) {
    QFile f;
    if (!fsys::openPlainForReading(f, path)) return false;
    static const QByteArray header("SQLite format 3\0", 16);
    return f.read(16) == header;
}

QStringList namesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The plain files of a tree that a copy takes, each with its size and its path below the tree.
// Any other kind of entry (a link, a pipe, a socket, a device) refuses the copy, named.
struct Walk {
    qint64 bytes = 0;
    QList<QPair<QString, qint64>> files;
};

void walkPlain(const QString& top, const QString& folder, bool everyLevel, Walk& w) {
    for (const QString& name : namesIn(folder)) {
        if (skipped(name)) continue;
        const QString path = folder + QLatin1Char('/') + name;
        const fsys::EntryInfo e = fsys::entryInfo(path);
        if (e.kind == EntryKind::Missing) throw CopyError(text::cannotRead(path));
        if (e.kind == EntryKind::Folder) {
            if (everyLevel) walkPlain(top, path, true, w);
        } else if (e.kind == EntryKind::File) {
            w.bytes += e.size;
            w.files.append({QDir(top).relativeFilePath(path), e.size});
        } else {
            throw CopyError(text::notPlain(path, kindName(e.kind)));
        }
    }
}

// Writes target through its side file (platform/OutputFile: hidden, so that no copy ever takes a
// half-written file along, and moved over the target only when whole): `write` fills the side
// file by its path and throws CopyError or DbError, which leave no side file behind.
void writeThroughSide(const QString& target, const std::function<void(const QString& side)>& write) {
    std::exception_ptr failed;
    const bool ok = output::writeFile(target, [&](const QString& side) {
        try {
            write(side);
            return true;
        } catch (...) {
            failed = std::current_exception();
            return false;
        }
    });
    if (failed) std::rethrow_exception(failed);
    if (!ok) throw CopyError(text::cannotWrite(target));
}

void makeFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) throw CopyError(text::cannotCreate(folder));
}

// Removes a folder with everything in it (a link is removed, never followed).
void removeTree(const QString& path) {
    const EntryKind kind = kindOf(path);
    if (kind == EntryKind::Missing) return;
    const bool gone = kind == EntryKind::Folder ? QDir(path).removeRecursively() : QFile::remove(path);
    if (!gone) throw CopyError(text::cannotRemove(path));
}

void removeQuietly(const QString& path) {
    try {
        removeTree(path);
    } catch (...) {
    }
}

void copyPlainFile(const QString& from, const QString& to) {
    QFile in;
    if (!fsys::openPlainForReading(in, from)) throw CopyError(text::cannotRead(from));
    output::OutputFile out;
    if (!out.open(to)) throw CopyError(text::cannotWrite(to));
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty()) {
            if (in.error() != QFile::NoError) throw CopyError(text::cannotRead(from));
            break;
        }
        if (out.device().write(chunk) != chunk.size()) throw CopyError(text::cannotWrite(to));
    }
    if (!out.commit()) throw CopyError(text::cannotWrite(to));
}

// Copies an attached database (read from the file `from`) into `to` through SQLite, whole or not
// at all.
void copyAttached(Database& db, const QString& schema, const QString& from, const QString& to) {
    writeThroughSide(to, [&](const QString& side) {
        try {
            db.copyDatabase(schema, side);
        } catch (const DbError& e) {
            throw CopyError(text::cannotCopy(from, to) + QLatin1Char('\n') + e.message());
        }
    });
}

// Attaches a database file for a copy and lets it go afterwards.
class Attached {
public:
    enum Access { ForWriting, ReadOnly };
    Attached(Database& db, const QString& file, const QString& alias, Access access = ForWriting) : m_db(db), m_alias(alias) {
        if (access == ReadOnly) db.attachReadOnly(file, alias);
        else db.attach(file, alias);
    }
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

// The backup's copy of a folder, every level. At the top of the company folder, a folder of the
// shared tables' name is no data of the company (see kSharedFolderName): the backup's own takes
// its place.
void backUpTree(Database& db, const QHash<QString, QString>& bound, const QString& from, const QString& to, bool top = true) {
    makeFolder(to);
    for (const QString& name : namesIn(from)) {
        if (skipped(name) || (top && name == kSharedFolderName)) continue;
        const QString path = from + QLatin1Char('/') + name;
        const QString target = to + QLatin1Char('/') + name;
        if (isPlainFolder(path)) {
            backUpTree(db, bound, path, target, false);
        } else if (isDatabaseFile(path)) {
            const QString schema = bound.value(canonical(path));
            if (!schema.isEmpty()) {
                copyAttached(db, schema, path, target);
            } else {
                Attached a(db, path, kCopyAlias);
                copyAttached(db, kCopyAlias, path, target);
            }
        } else {
            copyPlainFile(path, target);
        }
    }
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The shared database without the tables left out.
void backUpSharedDatabase(Database& db, const QString& from, const QString& to) {
    writeThroughSide(to, [&](const QString& side) {
        try {
            db.copyDatabase(QStringLiteral("main"), side);
            Attached a(db, side, kSharedAlias);
            const auto tables =
                db.select(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(kSharedAlias));
            Transaction tr(db);
            for (const QVariantList& t : tables) {
                const QString name = t.value(0).toString();
                if (sharedTableLeftOut(name)) db.exec(QStringLiteral("DROP TABLE %1.%2").arg(kSharedAlias, quoted(name)));
            }
            tr.commit();
        } catch (const DbError& e) {
            throw CopyError(text::cannotCopy(from, to) + QLatin1Char('\n') + e.message());
        }
    });
}

// The mark of a finished backup: its header, the tax number, the time, and each file of the set
// with its size.
QByteArray markContent(const QString& afm, const Walk& w) {
    QStringList lines = {kMarkHeader, QStringLiteral("AFM=") + afm,
                         QStringLiteral("Date=") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))};
    for (const auto& f : w.files) lines << QStringLiteral("File=%1\t%2").arg(QString::number(f.second), f.first);
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// The backup set in `from` takes the place of `to`; the set that was there goes. Where the file
// system cannot exchange two folders in one step, the earlier set is parked as "<to>.previous"
// while the new one moves in: a kill in between leaves no set at `to` but the earlier one whole
// under that name, where the lookup of a backup and the next backup find it.
void putSetInPlace(const QString& from, const QString& to, const BackupHook& hook) {
    if (!entryExists(to)) {
        if (!fsys::renameReplacing(from, to)) throw CopyError(text::cannotMove(from, to));
        fsys::syncFolder(QFileInfo(to).absolutePath());
        if (hook) hook(BackupStage::Placed);
        return;
    }
    const QString previous = to + kPreviousSuffix;
    removeTree(previous);
    folders::ExchangeFailure failed;
    if (!folders::exchange(to, from, previous, &failed)) throw CopyError(text::cannotMove(failed.from, failed.to));
    if (hook) hook(BackupStage::Placed);
    removeQuietly(from);  // the earlier set; one left behind goes with the next backup
}

// What a killed backup left beside the backup folder: a set still waiting as "<to>.previous"
// while no set is in place comes back; the rest goes.
void settleLeftOvers(const QString& to) {
    const QString previous = to + kPreviousSuffix;
    if (!entryExists(to) && isPlainFolder(previous) && isPlainFile(previous + QLatin1Char('/') + kMarkName))
        fsys::renameReplacing(previous, to);
    removeTree(previous);
    removeTree(backupStagingFolder(to));
}

// The files of a backup a restore takes: those its mark lists (by their path below the backup),
// or every file of a backup without a mark the user accepted (listed empty).
struct BackupFiles {
    std::optional<QSet<QString>> listed;
    bool takes(const QString& rel) const { return !listed || listed->contains(rel); }
};

// A copy of the backup's files for the restore: every database (checked before, see
// checkBackupDatabases) is copied through SQLite, read as it lies (the backup is never written
// to); other files as files. Every level, or the files of the folder alone. `rel` is the folder's path below
// the backup ("" or ending in "/"); a file the backup does not take stays where it is and is
// named in leftOut. A folder `apart` at the top of the backup is left out (taken elsewhere).
void restoreTree(Database& db, const QString& from, const QString& to, bool everyLevel, const BackupFiles& files,
                 const QString& rel, QStringList* leftOut, const QString& apart = {}) {
    makeFolder(to);
    for (const QString& name : namesIn(from)) {
        if (skipped(name)) continue;
        const QString path = from + QLatin1Char('/') + name;
        const QString target = to + QLatin1Char('/') + name;
        const EntryKind kind = kindOf(path);
        if (kind == EntryKind::Folder) {
            if (rel.isEmpty() && name == apart) continue;
            if (everyLevel) restoreTree(db, path, target, true, files, rel + name + QLatin1Char('/'), leftOut);
        } else if (kind != EntryKind::File) {
            throw CopyError(text::notPlain(path, kindName(kind)));
        } else if (!files.takes(rel + name)) {
            if (leftOut) leftOut->append(rel + name);
        } else if (isDatabaseFile(path) || name == QFileInfo(Database::dbFileIn(from)).fileName()) {
            // A file under the databases' own name must be one.
            if (QFileInfo(path).size() == 0) throw DbError(dbmsg::fileEmpty(path));
            Attached a(db, path, kCopyAlias, Attached::ReadOnly);
            copyAttached(db, kCopyAlias, path, target);
        } else {
            copyPlainFile(path, target);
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
        if (cols.isEmpty()) throw CopyError(text::noMergedTable(t.name));
        for (const QString& k : t.key)
            if (!containsName(cols, k)) throw CopyError(text::noKeyColumn(t.name, k));
    }
}

// One table of the merge: rows found by key take the backed-up values of the columns both tables
// have (by name), except the live usage counter; the other backed-up rows are added. Done twice
// with the same staged tables, it gives the same rows.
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

void mergeAll(Database& db) {
    for (const MergedTable& t : mergedTables()) mergeTable(db, t);
}

// ---- The shared rows as they were before the merge, to put back when the restore is undone.

const QString kSavedRowNo = QStringLiteral("vlt_rowid_");
QString savedRows(const MergedTable& t) { return kSavedAlias + QStringLiteral(".\"rows_") + t.name + QLatin1Char('"'); }
QString savedKeys(const MergedTable& t) { return kSavedAlias + QStringLiteral(".\"keys_") + t.name + QLatin1Char('"'); }

// A database file with the journals SQLite keeps beside it: a journal left beside a new file of
// the same name would be played back into it.
void removeDatabaseFile(const QString& file) {
    for (const char* side : {"", "-journal", "-wal", "-shm"}) QFile::remove(file + QLatin1String(side));
}

// Inside the merge's transaction, before the merge: the keys the merge reaches (those of the
// backed-up rows) and the live rows that have them, with their row numbers.
void saveSharedRows(Database& db) {
    for (const MergedTable& t : mergedTables()) {
        QStringList match, keys;
        for (const QString& k : t.key) {
            match << QStringLiteral("b.%1 = l.%1").arg(k);
            keys << k;
        }
        db.exec(QStringLiteral("CREATE TABLE %1 AS SELECT l.rowid AS %2, l.* FROM main.%3 AS l "
                               "WHERE EXISTS (SELECT 1 FROM %4.%3 AS b WHERE %5)")
                    .arg(savedRows(t), kSavedRowNo, t.name, kRestAlias, match.join(QStringLiteral(" AND "))));
        db.exec(QStringLiteral("CREATE TABLE %1 AS SELECT DISTINCT %2 FROM %3.%4")
                    .arg(savedKeys(t), keys.join(QStringLiteral(", ")), kRestAlias, t.name));
    }
}

// Whether the attached saved file holds the rows of every merged table (a restore killed before
// its commit leaves none: its transaction made them).
bool holdsSavedRows(Database& db) {
    for (const MergedTable& t : mergedTables())
        if (!db.hasTable(kSavedAlias, QStringLiteral("rows_") + t.name) || !db.hasTable(kSavedAlias, QStringLiteral("keys_") + t.name))
            return false;
    return true;
}

// Undoes the merge in one transaction: the live rows with a key the merge reached go, and the
// saved rows come back with their row numbers. Rows of keys the backup did not hold are not
// touched.
void putBackSharedRows(Database& db) {
    Transaction tr(db);
    for (const MergedTable& t : mergedTables()) {
        const QString live = QStringLiteral("main.") + t.name;
        QStringList match;
        for (const QString& k : t.key) match << QStringLiteral("k.%1 = %2.%1").arg(k, live);
        db.exec(QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT 1 FROM %2 AS k WHERE %3)")
                    .arg(live, savedKeys(t), match.join(QStringLiteral(" AND "))));
        const QStringList liveCols = columnsOf(db, QStringLiteral("main"), t.name);
        QStringList cols;
        for (const QString& c : columnsOf(db, kSavedAlias, QStringLiteral("rows_") + t.name))
            if (c != kSavedRowNo && containsName(liveCols, c)) cols << quoted(c);
        db.exec(QStringLiteral("INSERT INTO %1 (rowid, %2) SELECT %3, %2 FROM %4")
                    .arg(live, cols.join(QStringLiteral(", ")), kSavedRowNo, savedRows(t)));
    }
    tr.commit();
}

// The two folders change places in one step where the file system can, else by three renames
// through "<a>.swap" (which finishInterruptedRestore knows).
void exchangeFolders(const QString& a, const QString& b) {
    folders::ExchangeFailure failed;
    if (!folders::exchange(a, b, a + kSwapSuffix, &failed)) throw CopyError(text::cannotMove(failed.from, failed.to));
}

// "<company>.before-restore-<yyyyMMddHHmmss>[-n]", a name beside the company folder that is free.
QString asideName(const QString& company) {
    const QString stem = company + QStringLiteral(".before-restore-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    QString target = stem;
    for (int n = 2; entryExists(target); ++n) target = stem + QStringLiteral("-%1").arg(n);
    return target;
}

// Moves a folder to `target` (another free name when that one is taken); returns where it went.
QString moveAside(const QString& folder, const QString& company, QString target = {}) {
    if (!entryExists(folder)) return {};
    if (target.isEmpty() || entryExists(target)) target = asideName(company);
    if (!QDir().rename(folder, target)) throw CopyError(text::cannotMove(folder, target));
    fsys::syncFolder(QFileInfo(target).absolutePath());
    return target;
}

// ---- The backup's checks before a restore.

// The mark of a finished backup of afm, and every file it lists as it was written; the files it
// lists, by their path below the backup. None when the backup has no mark at all (an older
// version wrote none); a mark that is there but is not one a backup writes is damaged.
std::optional<QSet<QString>> readMark(const QString& backup, const QString& afm) {
    const QString mark = backup + QLatin1Char('/') + kMarkName;
    const EntryKind kind = kindOf(mark);
    if (kind == EntryKind::Missing) return std::nullopt;
    if (kind != EntryKind::File) throw CopyError(text::damagedMark(mark, text::markNotAFile(kindName(kind))));
    QFile f;
    if (!fsys::openPlainForReading(f, mark)) throw CopyError(text::damagedMark(mark, text::markUnreadable()));
    const QStringList lines = QString::fromUtf8(f.read(16 << 20)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty() || lines.first() != kMarkHeader) throw CopyError(text::damagedMark(mark, text::markOtherHeader()));
    const QString base = QDir::cleanPath(QDir(backup).absolutePath());
    QSet<QString> listed;
    QStringList whole;  // checked after the tax number, which says first whose backup it is
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("AFM="))) {
            const QString marked = line.mid(4).trimmed();
            if (marked != afm) throw CopyError(text::otherCompany(backup, marked, afm));
        } else if (line.startsWith(QLatin1String("File="))) {
            const qsizetype tab = line.indexOf(QLatin1Char('\t'));
            bool ok = tab > 5;
            const qint64 size = ok ? line.mid(5, tab - 5).toLongLong(&ok) : 0;
            if (!ok || size < 0) throw CopyError(text::damagedMark(mark, text::markBadLine(line)));
            const QString named = line.mid(tab + 1);
            const QString file = named.isEmpty() ? QString() : paths::inside(backup, named);
            const QString rel = file.isEmpty() ? QString() : QDir(base).relativeFilePath(file);
            // A file outside the folder, the folder itself, or a name no backup copies.
            bool inSet = !rel.isEmpty() && rel != QLatin1String(".") && !rel.startsWith(QLatin1String("../"));
            for (const QString& part : rel.split(QLatin1Char('/')))
                if (part.isEmpty() || skipped(part)) inSet = false;
            if (!inSet) throw CopyError(text::damagedMark(mark, text::markOutside(named)));
            if (!isPlainFile(file) || QFileInfo(file).size() != size) whole << file;
            listed.insert(rel);
        }
    }
    if (!whole.isEmpty()) throw CopyError(text::incomplete(whole.first()));
    return listed;
}

// Whether a folder holds a finished backup of afm: its mark, and every file it lists whole.
bool holdsMarkedBackup(const QString& folder, const QString& afm) {
    if (!isPlainFolder(folder)) return false;
    try {
        return readMark(folder, afm).has_value();
    } catch (const CopyError&) {
        return false;
    }
}

// The backup folder a restore reads: the one asked for, or, when it is not there, the earlier set
// a backup on a file system without a one-step exchange had parked beside it, when that is whole.
QString backupToRead(const QString& backupFolder, const QString& afm) {
    if (backupFolder.isEmpty() || entryExists(backupFolder)) return backupFolder;
    const QString previous = backupFolder + kPreviousSuffix;
    return holdsMarkedBackup(previous, afm) ? previous : backupFolder;
}

QString yearName(const QPair<int, QString>& y) { return y.second.isEmpty() ? QString::number(y.first) : y.second; }

// ---- The databases of a backup: each the program's and whole, before anything changes.

// A table a database must hold, with the columns it must have.
struct NeededTable {
    QString name;
    QStringList columns;
};

// What a database of the scope attached under alias must hold. Written by this version (its
// user_version is the one this version gives the scope), every table and column of the scope's
// layout (for the shared tables, without those a backup leaves out): this version opens such a
// file without completing it. Written by another version, which an opening completes, the
// tables every version had, with their keys. The shared tables also need the nine a restore
// merges, with their keys.
QList<NeededTable> neededTables(Database& db, const QString& alias, Scope scope) {
    QList<NeededTable> needed;
    if (scope == Scope::Shared)
        for (const MergedTable& t : mergedTables()) needed.append({t.name, t.key});
    for (const TableDef* t : schema::tablesEveryVersionHad(scope)) needed.append({t->name, t->key});
    const int version = db.scalar(QStringLiteral("PRAGMA %1.user_version").arg(alias)).toInt();
    if (version != Schema::instance().version(scope)) return needed;
    for (const TableDef* t : Schema::instance().tablesInFile(scope)) {
        if (scope == Scope::Shared && sharedTableLeftOut(t->name)) continue;
        NeededTable n{t->name, {}};
        for (const Column& c : t->columns) n.columns << c.name;
        needed.append(n);
    }
    return needed;
}

// The database attached under alias holds what its layout needs (neededTables); else refused,
// naming the file (what: which database it is) and the first table or column it lacks.
void checkLayout(Database& db, const QString& alias, Scope scope, const QString& file, const QString& what) {
    QStringList tables;
    for (const QVariantList& r : db.select(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(alias))) {
        const QString name = r.value(0).toString();
        if (!name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) tables << name;
    }
    if (tables.isEmpty()) throw CopyError(text::notProgramDatabase(what, file, text::lacksEveryTable()));
    for (const NeededTable& t : neededTables(db, alias, scope)) {
        if (!containsName(tables, t.name)) throw CopyError(text::notProgramDatabase(what, file, text::lacksTable(t.name)));
        const QStringList cols = columnsOf(db, alias, t.name);
        for (const QString& c : t.columns)
            if (!containsName(cols, c)) throw CopyError(text::notProgramDatabase(what, file, text::lacksColumn(t.name, c)));
    }
}

// One database of the backup: it opens read-only as it lies (never written to, no journal beside
// it played back), passes SQLite's quick check and, when it is the company's, a fiscal year's or
// the shared tables' (scope; what names it), holds what its layout needs. Throws DbError naming
// the file, or CopyError.
void checkDatabase(Database& db, const QString& file, std::optional<Scope> scope, const QString& what) {
    if (QFileInfo(file).size() == 0) throw DbError(dbmsg::fileEmpty(file));
    Attached a(db, file, kCheckAlias, Attached::ReadOnly);
    try {
        db.quickCheck(kCheckAlias, file);
        if (scope) checkLayout(db, kCheckAlias, *scope, file, what);
    } catch (const DbError& e) {
        if (e.aboutFile()) throw;
        throw DbError(dbmsg::fileFailed(file, e.message()));
    }
}

// Every database the restore takes but the company's (checked with its record): each fiscal
// year's that Xrisi names, the shared tables' and any other (the E3 tables).
void checkBackupDatabases(Database& db, const QString& backup, const BackupFiles& files, const Walk& w,
                          const QList<QPair<int, QString>>& years) {
    const QString dbName = QFileInfo(Database::dbFileIn(backup)).fileName();
    QHash<QString, QString> yearOf;  // path below the backup -> the year's name
    for (const auto& y : years) yearOf.insert(QString::number(y.first) + QLatin1Char('/') + dbName, yearName(y));
    for (const auto& f : w.files) {
        const QString& rel = f.first;
        if (rel == dbName || !files.takes(rel)) continue;
        const QString path = backup + QLatin1Char('/') + rel;
        // A file under the databases' own name must be one.
        if (QFileInfo(rel).fileName() != dbName && !isDatabaseFile(path)) continue;
        if (rel == QStringLiteral("Tables/") + dbName) checkDatabase(db, path, Scope::Shared, text::ofTheSharedTables());
        else if (yearOf.contains(rel)) checkDatabase(db, path, Scope::Year, text::ofTheYear(yearOf.value(rel)));
        else checkDatabase(db, path, std::nullopt, QString());
    }
}

// The company of the backup: its record names afm (or no tax number), and the database of each
// fiscal year it names is there.
QList<QPair<int, QString>> checkCompanyDatabase(Database& db, const QString& backup, const QString& afm) {
    const QString file = Database::dbFileIn(backup);
    if (!isPlainFile(file)) throw CopyError(text::noCompanyDatabase(file));
    checkDatabase(db, file, Scope::Company, text::ofTheCompany());
    Attached a(db, file, kCheckAlias, Attached::ReadOnly);
    QList<QPair<int, QString>> years;
    try {
        if (!db.hasTable(kCheckAlias, QStringLiteral("Edra"))) throw CopyError(text::noCompanyRecord(file));
        const auto edra = db.select(QStringLiteral("SELECT AFM FROM %1.Edra LIMIT 1").arg(kCheckAlias));
        if (edra.isEmpty()) throw CopyError(text::noCompanyRecord(file));
        const QString named = edra[0].value(0).toString().trimmed();
        if (!named.isEmpty() && named != afm) throw CopyError(text::otherCompany(backup, named, afm));
        if (db.hasTable(kCheckAlias, QStringLiteral("Xrisi")))
            for (const QVariantList& r : db.select(QStringLiteral("SELECT AA, Descr FROM %1.Xrisi ORDER BY AA").arg(kCheckAlias)))
                if (r.value(0).toInt() > 0) years.append({r.value(0).toInt(), r.value(1).toString()});
    } catch (const DbError& e) {
        if (e.aboutFile()) throw;
        throw DbError(dbmsg::fileFailed(file, e.message()));
    }
    for (const auto& y : years) {
        const QString yearFile = Database::dbFileIn(backup + QLatin1Char('/') + QString::number(y.first));
        if (!isPlainFile(yearFile) || QFileInfo(yearFile).size() == 0)
            throw CopyError(text::noYearDatabase(yearName(y), yearFile));
    }
    return years;
}

// What a restore looks at however recently the backup was checked: no earlier restore
// unsettled, and a backup that is a folder and not the staging folder of a backup.
void checkRestoreCanBegin(Database& db, const QString& backup) {
    // An earlier restore not yet settled keeps its journal: a new one would lose it.
    const QString journal = db.dataRoot() + QLatin1Char('/') + kJournalName;
    if (entryExists(journal)) throw CopyError(text::unsettledRestore(journal));
    if (backup.isEmpty()) throw CopyError(text::noBackupFolder());
    const EntryKind kind = kindOf(backup);
    if (kind == EntryKind::Missing) throw CopyError(text::noBackup(backup));
    if (kind != EntryKind::Folder) {
        if (kind == EntryKind::Link) throw CopyError(text::notPlain(backup, kindName(kind)));
        throw CopyError(text::noBackup(backup));
    }
    if (QFileInfo(backup).fileName().endsWith(kStagingSuffix)) throw CopyError(text::stagingFolder(backup));
}

// The checks of the backup's content (its files walked in w): its mark, its company, the
// databases it must hold, each database whole and the program's. The files the restore takes. A
// backup without a mark is refused unless acceptUnmarked.
BackupFiles checkBackupContent(Database& db, const QString& afm, const QString& backup, const Walk& w, bool acceptUnmarked) {
    BackupFiles files;
    files.listed = readMark(backup, afm);
    const auto years = checkCompanyDatabase(db, backup, afm);
    const QString tables = backup + QStringLiteral("/Tables");
    if (!isDatabaseFile(Database::dbFileIn(tables))) throw CopyError(text::noSharedTables(tables));
    if (!files.listed && !acceptUnmarked) throw CopyError(text::noMark(backup));
    // The restore copies only what the mark lists: every database the company needs must be
    // among them, or the restore would bring back a company that does not open.
    if (files.listed) {
        const QString dbName = QFileInfo(Database::dbFileIn(backup)).fileName();
        const QString mark = backup + QLatin1Char('/') + kMarkName;
        auto needListed = [&](const QString& rel, const QString& what) {
            if (!files.listed->contains(rel)) throw CopyError(text::notListed(mark, what, backup + QLatin1Char('/') + rel));
        };
        needListed(dbName, text::theCompanyDatabase());
        for (const auto& y : years) needListed(QString::number(y.first) + QLatin1Char('/') + dbName, text::theYearDatabase(yearName(y)));
        needListed(QStringLiteral("Tables/") + dbName, text::theSharedTables());
    }
    checkBackupDatabases(db, backup, files, w, years);
    return files;
}

// Room in the data root for the copy beside the company folder and the shared tables in
// "TempRest": only the files the restore takes.
void checkRoom(Database& db, const Walk& w, const BackupFiles& files) {
    qint64 needed = 0;
    for (const auto& f : w.files) {
        if (!files.takes(f.first)) continue;
        if (f.first.startsWith(kSharedFolderName + QLatin1Char('/')) && f.first.count(QLatin1Char('/')) > 1) continue;
        needed += f.second;
    }
    needed += qMax(kMinimumMargin, needed / 10);
    const QString root = db.dataRoot();
    const qint64 available = fsys::freeBytes(root);
    if (available >= 0 && available < needed) throw CopyError(text::noRoom(needed, available, root));
}

// Every file of the backup folder (w, and its mark) with its size and modification time: what
// tells that a backup changed after it was checked.
QStringList stampsOf(const QString& backup, const Walk& w) {
    QStringList stamps;
    auto stamp = [&](const QString& rel) {
        const QFileInfo fi(backup + QLatin1Char('/') + rel);
        const qint64 size = fi.exists() ? fi.size() : -1;
        stamps << QStringLiteral("%1\t%2\t%3").arg(rel).arg(size).arg(fi.exists() ? fi.lastModified().toMSecsSinceEpoch() : 0);
    };
    for (const auto& f : w.files) stamp(f.first);
    stamp(kMarkName);
    return stamps;
}

// Everything a restore can tell of the backup before it copies a file; the files it takes. A
// backup without a mark is refused unless acceptUnmarked. With `check`, what the checks found is
// kept there for the restore.
BackupFiles checkBackup(Database& db, const QString& afm, const QString& backup, bool acceptUnmarked,
                        BackupCheck* check = nullptr) {
    checkRestoreCanBegin(db, backup);
    Walk w;
    walkPlain(backup, backup, true, w);
    // Taken before the checks: a file changed while they ran is not taken for checked.
    const QStringList stamps = check ? stampsOf(backup, w) : QStringList();
    const BackupFiles files = checkBackupContent(db, afm, backup, w, acceptUnmarked);
    checkRoom(db, w, files);
    if (check) *check = BackupCheck{afm, backup, files.listed, stamps};
    return files;
}

// The files a restore of a checked backup takes: those the checks found while every file of the
// folder is as it was then; else the backup is checked again as a whole.
BackupFiles recheckBackup(Database& db, const QString& afm, const CheckedBackup& checked, bool acceptUnmarked) {
    const BackupCheck* c = checked.check.get();
    if (!c || c->afm != afm || c->folder != checked.folder) return checkBackup(db, afm, checked.folder, acceptUnmarked);
    checkRestoreCanBegin(db, c->folder);
    Walk w;
    walkPlain(c->folder, c->folder, true, w);
    if (stampsOf(c->folder, w) != c->stamps) return checkBackup(db, afm, c->folder, acceptUnmarked);
    BackupFiles files;
    files.listed = c->listed;
    if (!files.listed && !acceptUnmarked) throw CopyError(text::noMark(c->folder));
    checkRoom(db, w, files);
    return files;
}

// ---- The stages of a restore, told to the run's hook and the tests' seam.

RestoreHook& restoreSeam() {
    static RestoreHook seam;
    return seam;
}

// A restore is at `stage`: the run's own hook and the tests' seam are told.
void reach(RestoreStage stage, const RestoreHook& hook) {
    if (hook) hook(stage);
    if (restoreSeam()) restoreSeam()(stage);
}

// ---- The journal of a restore.
//
// Written (durably) before a restore's first change, it goes only once the restore is settled:
// the restored company has opened, or the company as it was is back with the shared rows, and
// last, once everything else of the restore has gone. Until then the next start finds it and
// settles the restore (finishInterruptedRestore); each step it names is done again the same.

enum class Phase {
    Restore,  // the backup is copied and takes the company's place (written without "phase",
              // as the earlier version wrote its whole journal)
    Reopen,   // committed: the company as it was beside it; the restored one has yet to open
    PutBack,  // the company as it was and the shared rows go back
    Settle,   // the restored company opened: what only a put-back needed goes
};

struct Journal {
    QString afm;
    QString token;  // also in the copy of the backup (kTokenName) until the restore is settled
    QString aside;  // the name beside the company folder of the company as it was
    Phase phase = Phase::Restore;
    // A put-back's: the name beside the company folder that the copy of the backup takes once
    // the company as it was is back in its place (the earlier version wrote none: copyName).
    QString copy;
};

QString journalFile(const QString& root) { return root + QLatin1Char('/') + kJournalName; }

QString phaseName(Phase p) {
    switch (p) {
    case Phase::Reopen: return QStringLiteral("reopen");
    case Phase::PutBack: return QStringLiteral("putback");
    case Phase::Settle: return QStringLiteral("settle");
    default: return {};
    }
}

// The name of the copy of the backup during a put-back of the company afm.
QString copyName(const QString& afm) { return afm + kCopySuffix; }

// Through its side file (".RestoreComp.journal.part"), flushed, and its folder flushed after the
// rename: a kill leaves the journal that was there, and at most the side file.
void writeJournal(const QString& root, const Journal& j) {
    QJsonObject o;
    o.insert(QStringLiteral("afm"), j.afm);
    o.insert(QStringLiteral("token"), j.token);
    o.insert(QStringLiteral("aside"), j.aside);
    if (j.phase != Phase::Restore) o.insert(QStringLiteral("phase"), phaseName(j.phase));
    if (!j.copy.isEmpty()) o.insert(QStringLiteral("copy"), j.copy);
    const QByteArray bytes = QJsonDocument(o).toJson();
    const bool written = output::writeFile(journalFile(root), [&](const QString& side) {
        QFile f(side);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return false;
        f.close();
        if (restoreSeam()) restoreSeam()(RestoreStage::JournalWriting);
        return true;
    });
    if (!written) throw CopyError(text::cannotWrite(journalFile(root)));
}

enum class JournalRead { None, Read, Unreadable };

// A name beside the company folder of afm that the journal may name: "<AFM>." and more.
bool besideCompanyName(const QString& afm, const QString& name) {
    return isCompanyFolderName(name) && name.startsWith(afm + QLatin1Char('.')) && name.size() > afm.size() + 1;
}

// The journal in the data root, when there is one; one that names no company folder, no token,
// a phase this version does not know, or a folder that is not beside the company's is unreadable.
JournalRead readJournal(const QString& root, Journal& j) {
    const QString file = journalFile(root);
    if (!entryExists(file)) return JournalRead::None;
    QFile f;
    const QJsonObject o = fsys::openPlainForReading(f, file) ? QJsonDocument::fromJson(f.read(64 * 1024)).object() : QJsonObject();
    j.afm = o.value(QStringLiteral("afm")).toString();
    j.token = o.value(QStringLiteral("token")).toString();
    j.aside = o.value(QStringLiteral("aside")).toString();
    j.copy = o.value(QStringLiteral("copy")).toString();
    const QString phase = o.value(QStringLiteral("phase")).toString();
    bool known = phase.isEmpty();
    for (Phase p : {Phase::Reopen, Phase::PutBack, Phase::Settle})
        if (phase == phaseName(p)) {
            j.phase = p;
            known = true;
        }
    const bool asideNeeded = j.phase != Phase::Restore;
    if (!known || !isCompanyFolderName(j.afm) || j.token.isEmpty() || (asideNeeded && j.aside.isEmpty()) ||
        (!j.aside.isEmpty() && !besideCompanyName(j.afm, j.aside)) || (!j.copy.isEmpty() && !besideCompanyName(j.afm, j.copy)) ||
        (!j.copy.isEmpty() && j.copy == j.aside))
        return JournalRead::Unreadable;
    if (j.phase == Phase::PutBack && j.copy.isEmpty()) j.copy = copyName(j.afm);
    return JournalRead::Read;
}

// The restore is settled: the journal goes, and its folder is flushed so that it stays gone.
void dropJournal(const QString& root) {
    QFile::remove(journalFile(root));
    fsys::syncFolder(root);
}

bool holdsToken(const QString& folder, const QString& token) {
    QFile f;
    if (!fsys::openPlainForReading(f, folder + QLatin1Char('/') + kTokenName)) return false;
    return QString::fromUtf8(f.read(256)).trimmed() == token;
}

// ---- The messages of a restore settled at the start.
namespace resumed {
QString completed(const QString& afm, const QString& aside) {
    QString m = QStringLiteral("Το Restore της εταιρείας με Α.Φ.Μ. %1 είχε διακοπεί μετά την αντικατάσταση των "
                               "δεδομένων της και ολοκληρώθηκε τώρα.")
                    .arg(afm);
    if (!aside.isEmpty()) m += QLatin1Char('\n') + restoreKeptAsideMessage(aside);
    return m;
}
QString nothingChanged(const QString& afm) {
    return QStringLiteral("Το Restore της εταιρείας με Α.Φ.Μ. %1 είχε διακοπεί πριν αλλάξει η εταιρεία: η εταιρεία "
                          "έμεινε όπως ήταν. Μπορείτε να επαναλάβετε το Restore.")
        .arg(afm);
}
QString putBack(const QString& afm, const QString& reason) {
    return QStringLiteral("Το Restore της εταιρείας με Α.Φ.Μ. %1 είχε διακοπεί και δεν ήταν δυνατό να ολοκληρωθεί:\n%2\n"
                          "Η εταιρεία επανήλθε όπως ήταν πριν από το Restore.")
        .arg(afm, reason);
}
QString putBackFinished(const QString& afm) {
    return QStringLiteral("Το Restore της εταιρείας με Α.Φ.Μ. %1 αναιρούνταν όταν διακόπηκε το πρόγραμμα και η αναίρεση "
                          "ολοκληρώθηκε τώρα.\nΗ εταιρεία επανήλθε όπως ήταν πριν από το Restore.")
        .arg(afm);
}
QString unsettled(const QString& afm, const QString& reason) {
    return QStringLiteral("Το Restore της εταιρείας με Α.Φ.Μ. %1 είχε διακοπεί και δεν ήταν δυνατό να τακτοποιηθεί:\n%2\n"
                          "Θα γίνει νέα προσπάθεια στην επόμενη εκκίνηση.")
        .arg(afm, reason);
}
QString unreadable(const QString& file) {
    return QStringLiteral("Το ημερολόγιο Restore %1 δεν διαβάζεται και αγνοήθηκε.").arg(native(file));
}
// A journal left half-written by a kill, removed.
QString halfWrittenRemoved(const QString& part) {
    return QStringLiteral("Το μισογραμμένο ημερολόγιο Restore %1 διαγράφηκε.").arg(native(part));
}
// Only a half-written journal: the restore was killed as its first journal was written, before
// anything changed.
QString killedAsItBegan(const QString& part) {
    return QStringLiteral("Ένα Restore είχε διακοπεί την ώρα που γραφόταν το ημερολόγιό του, πριν αλλάξει οτιδήποτε: "
                          "η εταιρεία και οι κοινοί πίνακες έμειναν όπως ήταν.\n") +
           halfWrittenRemoved(part);
}
// The message, and under it the one that names the shared tables that keep the backup's rows.
QString withStays(const QString& message, const QString& stays) {
    return stays.isEmpty() ? message : message + QLatin1Char('\n') + stays;
}
}  // namespace resumed

QString reasonOf(const std::exception& e) {
    if (const auto* c = dynamic_cast<const CopyError*>(&e)) return c->detail();
    if (const auto* d = dynamic_cast<const DbError*>(&e)) return d->message();
    return dbmsg::failed();
}

void detachQuietly(Database& db, const QString& alias) {
    try {
        db.detach(alias);
    } catch (...) {
    }
}

// ---- The steps of a restore after its commit, and of its put-back.

QString beside(const QString& company, const QString& name) {
    return QFileInfo(company).absolutePath() + QLatin1Char('/') + name;
}

// The file that holds the shared rows a restore's merge saved: beside the company as it was once
// the restore is committed, else in the data root; empty when neither is there.
QString savedRowsFile(const QString& root, const QString& earlier) {
    const QString kept = earlier + QLatin1Char('/') + kSavedSharedAside;
    if (!earlier.isEmpty() && entryExists(kept)) return kept;
    const QString inRoot = root + QLatin1Char('/') + kSavedSharedName;
    return entryExists(inRoot) ? inRoot : QString();
}

// Whether the file holds the rows a merge saved: the merge was committed with them (opened
// writable, so that SQLite rolls back a transaction a kill cut short).
bool savedRowsHeld(Database& db, const QString& file) {
    bool holds = false;
    try {
        db.attach(file, kSavedAlias);
        holds = holdsSavedRows(db);
    } catch (const DbError&) {
    }
    detachQuietly(db, kSavedAlias);
    return holds;
}

// The saved shared rows go with the company kept aside (whole: their transaction is over).
void keepSavedRowsIn(const QString& savedShared, const QString& aside) {
    if (aside.isEmpty() || !isPlainFile(savedShared)) return;
    const QString to = aside + QLatin1Char('/') + kSavedSharedAside;
    removeDatabaseFile(to);
    if (!QFile::rename(savedShared, to)) throw CopyError(text::cannotMove(savedShared, to));
    fsys::syncFolder(aside);
    fsys::syncFolder(QFileInfo(savedShared).absolutePath());
}

// After the commit: the company as it was (in the copy's folder since the exchange) takes its
// name beside the restored one, the saved shared rows go with it, and the journal says that the
// reopen is awaited. Where the folder cannot be moved it stays where it is, and the journal
// names that; where the journal cannot be written, it still says Restore, which the next start
// settles the same way. Returns where the company as it was is.
QString keepEarlierAside(const QString& root, const QString& company, Journal& j, const RestoreHook& hook) {
    const QString staged = company + QStringLiteral(".restore");
    QString earlier = beside(company, j.aside);
    if (isPlainFolder(staged)) {
        try {
            earlier = moveAside(staged, company, earlier);
        } catch (const CopyError&) {
            earlier = staged;
        }
    }
    reach(RestoreStage::KeptAside, hook);
    try {
        keepSavedRowsIn(root + QLatin1Char('/') + kSavedSharedName, earlier);
    } catch (const CopyError&) {
        // The put-back finds them in the data root.
    }
    j.phase = Phase::Reopen;
    j.aside = QFileInfo(earlier).fileName();
    try {
        writeJournal(root, j);
    } catch (const CopyError&) {
    }
    return earlier;
}

// An exchange of the company folder with partner by three renames that a kill cut short: the
// folder parked as "<company>.swap" takes the place left empty, the company's first.
void settleSwap(const QString& company, const QString& partner) {
    const QString swap = company + kSwapSuffix;
    if (!isPlainFolder(swap)) return;
    const QString to = !entryExists(company) ? company : !entryExists(partner) ? partner : QString();
    if (to.isEmpty()) return;
    if (!fsys::renameReplacing(swap, to)) throw CopyError(text::cannotMove(swap, to));
    fsys::syncFolder(QFileInfo(to).absolutePath());
}

// Puts back the shared rows saved in `file` (empty: not found), in one transaction; done again,
// it gives the same rows. Empty when they are back, or when the file holds none (the merge, which
// saves them in its own transaction, never committed); else the message that names the shared
// tables that keep the backup's rows and why (the file is gone or cannot be read). The file
// stays: the caller removes it once the put-back is whole. A failure of the put-back itself
// passes on (DbError), for another try.
QString putBackSharedFrom(Database& db, const QString& file) {
    if (file.isEmpty()) return text::sharedStayMerged(QString());
    bool holds = false;
    try {
        db.attach(file, kSavedAlias);
        holds = holdsSavedRows(db);
    } catch (const DbError& e) {
        detachQuietly(db, kSavedAlias);
        return text::sharedStayMerged(e.message());
    }
    try {
        if (holds) putBackSharedRows(db);
    } catch (...) {
        detachQuietly(db, kSavedAlias);
        throw;
    }
    detachQuietly(db, kSavedAlias);
    return {};
}

// The copy of the backup, named `copy` beside the company: its token goes, then the rest.
void removeCopy(const QString& copy, const RestoreHook& hook) {
    if (!entryExists(copy)) return;
    QFile::remove(copy + QLatin1Char('/') + kTokenName);
    reach(RestoreStage::CopyTokenRemoved, hook);
    removeTree(copy);
    fsys::syncFolder(QFileInfo(copy).absolutePath());
}

// The shared rows a restore's merge saved, wherever they are: no put-back needs them any more.
void removeSavedRows(const QString& root, const QString& earlier, const RestoreHook& hook) {
    if (!earlier.isEmpty()) removeDatabaseFile(earlier + QLatin1Char('/') + kSavedSharedAside);
    removeDatabaseFile(root + QLatin1Char('/') + kSavedSharedName);
    reach(RestoreStage::SavedRowsRemoved, hook);
}

// The company as it was (earlier) takes its folder's place again and the shared rows the merge
// reached come back, ordered so that a kill at any step leaves what the next start finishes: the
// journal says so first, with the name the copy of the backup takes once the company is back;
// the shared rows go back (one transaction; done again, the same rows); the folders change
// places; the copy, from then on the folder under the earlier company's name, takes the
// journal's name for it in one step and goes whole from there; the saved rows go; the journal
// last. While the copy stands in the company's place it holds the journal's token: that tells
// whether the folders are back. Returns what putBackSharedFrom says.
QString putBackCompany(TdmTables& dm, Journal j, const QString& earlier, const RestoreHook& hook) {
    Database& db = dm.db();
    const QString root = db.dataRoot();
    const QString company = db.companyFolder(j.afm);
    if (db.boundAfm() == j.afm) dm.BindCompanyTables(QString());
    const QString earlierName = QFileInfo(earlier).fileName();
    if (j.phase != Phase::PutBack) {
        // Only the backup's copy in the company's place is put back.
        settleSwap(company, earlier);
        if (!holdsToken(company, j.token)) throw CopyError(text::noRestoreToPutBack(j.afm));
    }
    if (j.phase != Phase::PutBack || j.aside != earlierName || j.copy.isEmpty()) {
        j.phase = Phase::PutBack;
        j.aside = earlierName;
        j.copy = copyName(j.afm);
        writeJournal(root, j);
    }
    reach(RestoreStage::PutBackBegun, hook);
    settleSwap(company, earlier);
    QString stays;
    if (holdsToken(company, j.token)) {
        // The copy of the backup still stands in the company's place.
        if (!isPlainFolder(earlier)) throw CopyError(text::folderMissing(earlier));
        stays = putBackSharedFrom(db, savedRowsFile(root, earlier));
        reach(RestoreStage::SharedPutBack, hook);
        exchangeFolders(company, earlier);
        reach(RestoreStage::FoldersPutBack, hook);
    } else if (!isPlainFolder(company)) {
        throw CopyError(text::folderMissing(company));
    }
    // The company is back: what stands under its earlier name is the copy of the backup, with its
    // token or without it (an earlier version removed the token first).
    const QString copy = beside(company, j.copy);
    if (entryExists(earlier)) {
        removeTree(copy);
        if (!QDir().rename(earlier, copy)) throw CopyError(text::cannotMove(earlier, copy));
        fsys::syncFolder(QFileInfo(copy).absolutePath());
    }
    reach(RestoreStage::CopyMovedAway, hook);
    removeCopy(copy, hook);
    reach(RestoreStage::CopyRemoved, hook);
    removeSavedRows(root, company, hook);
    dropJournal(root);
    return stays;
}

// Whether the company opens as the program opens it: its database and its last fiscal year's
// bind (checked, completed to this version's layout) and its record is there. Empty when it
// does, else why not. The company is left unbound.
QString companyOpens(Database& db, const QString& afm) {
    QString failure;
    try {
        db.bindCompany(afm, 0);
        if (db.select(QStringLiteral("SELECT 1 FROM comp.Edra LIMIT 1")).isEmpty())
            throw DbError(QStringLiteral("Δεν βρέθηκαν τα στοιχεία της εταιρείας στον φάκελο %1.").arg(db.companyFolder(afm)));
        const int last = db.scalar(QStringLiteral("SELECT MAX(AA) FROM comp.Xrisi")).toInt();
        if (last > 0) db.bindCompany(afm, last);
    } catch (const DbError& e) {
        failure = e.message();
    }
    try {
        db.bindCompany(QString(), 0);
    } catch (const DbError&) {
    }
    return failure;
}

// The restored company opened: the journal says so first (from then on nothing is put back),
// then the restored company's token goes, and the shared rows saved for a put-back; the journal
// last. The company as it was stays beside it. Done again, the same.
void settleOpened(const QString& root, const QString& company, Journal j, const RestoreHook& hook) {
    if (j.phase != Phase::Settle) {
        j.phase = Phase::Settle;
        j.copy.clear();
        writeJournal(root, j);
    }
    reach(RestoreStage::SettleBegun, hook);
    QFile::remove(company + QLatin1Char('/') + kTokenName);
    fsys::syncFolder(company);
    reach(RestoreStage::TokenRemoved, hook);
    removeSavedRows(root, j.aside.isEmpty() ? QString() : beside(company, j.aside), hook);
    dropJournal(root);
}

// A killed restore whose copy had taken the company's place: the merge is committed, done again
// from "TempRest" with the rows it reaches saved when the killed run's had not committed (its
// saved rows would then be there). Throws when it cannot be done.
void commitAgain(Database& db, const QString& root, const QString& earlier) {
    const QString saved = savedRowsFile(root, earlier);
    if (!saved.isEmpty() && savedRowsHeld(db, saved)) return;
    const QString savedShared = root + QLatin1Char('/') + kSavedSharedName;
    bool restAttached = false;
    bool savedAttached = false;
    try {
        db.attach(Database::dbFileIn(root + QStringLiteral("/TempRest")), kRestAlias);
        restAttached = true;
        checkMergedTables(db);
        removeDatabaseFile(savedShared);
        db.attach(savedShared, kSavedAlias);
        savedAttached = true;
        Transaction tr(db);
        saveSharedRows(db);
        mergeAll(db);
        tr.commit();
    } catch (...) {
        if (restAttached) detachQuietly(db, kRestAlias);
        if (savedAttached) detachQuietly(db, kSavedAlias);
        throw;
    }
    detachQuietly(db, kRestAlias);
    detachQuietly(db, kSavedAlias);
}

// What a restore settled by the earlier version could leave behind once its journal had gone
// (it removed the journal first): the restored company's token, and the shared rows saved in the
// company kept aside. With no journal no restore is unsettled and neither is needed.
void removeSettledLeftovers(const QString& root) {
    const QString data = root + QStringLiteral("/Data");
    for (const QString& name : namesIn(data)) {
        const QString folder = data + QLatin1Char('/') + name;
        if (!isPlainFolder(folder)) continue;
        if (isPlainFile(folder + QLatin1Char('/') + kTokenName)) QFile::remove(folder + QLatin1Char('/') + kTokenName);
        if (name.contains(QLatin1String(".before-restore-")) && isPlainFile(folder + QLatin1Char('/') + kSavedSharedAside))
            removeDatabaseFile(folder + QLatin1Char('/') + kSavedSharedAside);
    }
}

// Settles the restore the journal describes; returns what the user is told.
QString settleJournal(TdmTables& dm, Journal j) {
    Database& db = dm.db();
    const QString root = db.dataRoot();
    const QString company = db.companyFolder(j.afm);
    const QString staged = company + QStringLiteral(".restore");
    if (j.phase == Phase::PutBack)
        return resumed::withStays(resumed::putBackFinished(j.afm), putBackCompany(dm, j, beside(company, j.aside), {}));
    if (j.phase == Phase::Settle) {
        // The restored company had opened: its settlement is finished.
        settleOpened(root, company, j, {});
        return resumed::completed(j.afm, beside(company, j.aside));
    }
    if (j.phase == Phase::Restore) {
        settleSwap(company, staged);
        if (!isPlainFolder(company)) throw CopyError(text::folderMissing(company));
        if (!holdsToken(company, j.token)) {
            // The copy never took the company's place: it goes (made after the journal was
            // written, with or without its token yet), with the rows saved by a transaction that
            // never committed.
            removeTree(staged);
            reach(RestoreStage::CopyRemoved, {});
            removeSavedRows(root, QString(), {});
            dropJournal(root);
            return resumed::nothingChanged(j.afm);
        }
        const QString earlier = isPlainFolder(staged) ? staged : beside(company, j.aside);
        try {
            commitAgain(db, root, earlier);
        } catch (const std::exception& e) {
            const QString reason = reasonOf(e);
            return resumed::withStays(resumed::putBack(j.afm, reason), putBackCompany(dm, j, earlier, {}));
        }
        keepEarlierAside(root, company, j, {});
    }
    // Committed: settled when the restored company opens, else undone.
    const QString earlier = beside(company, j.aside);
    const QString failure = companyOpens(db, j.afm);
    if (failure.isEmpty()) {
        settleOpened(root, company, j, {});
        return resumed::completed(j.afm, earlier);
    }
    return resumed::withStays(resumed::putBack(j.afm, failure), putBackCompany(dm, j, earlier, {}));
}

}  // namespace

QString backupFailedMessage() { return QStringLiteral("Πρόβλημα στο BackUp. Η διαδικασία ακυρώνεται"); }
QString restoreFailedMessage() { return QStringLiteral("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται"); }
QString restoreDoneMessage() { return QStringLiteral("To Restore της εταιρείας ολοκληρώθηκε με επιτυχία"); }

QString restoreQuestion(const QString& afm, const QString& companyName, const QString& backupFolder) {
    return QStringLiteral("Τα δεδομένα της εταιρείας %1 (Α.Φ.Μ. %2) θα αντικατασταθούν από το backup του φακέλου %3. "
                          "Θέλετε να συνεχίσετε;")
        .arg(companyName, afm, native(backupFolder));
}

QString noBackupMessage(const QString& folder) { return text::noBackup(folder); }

QString backupDoneMessage(const QString& backupFolder) {
    return QStringLiteral("Το BackUp της εταιρείας ολοκληρώθηκε στον φάκελο %1").arg(native(backupFolder));
}

QString restoreKeptAsideMessage(const QString& folder) {
    return QStringLiteral("Η εταιρεία όπως ήταν πριν από το Restore φυλάχτηκε στον φάκελο %1").arg(native(folder));
}

QString restorePutBackMessage(const QString& reason) {
    return QStringLiteral("Η εταιρεία από το backup δεν άνοιξε:\n%1\nΗ εταιρεία επανήλθε όπως ήταν πριν από το Restore.")
        .arg(reason);
}

QString companyBackupFolder(const QString& chosenFolder, const QString& afm) {
    if (chosenFolder.isEmpty() || afm.isEmpty()) return {};
    return paths::inside(chosenFolder, QStringLiteral("QXQORBU/") + afm);
}

QString backupStagingFolder(const QString& backupFolder) { return backupFolder + kStagingSuffix; }

QString backupMarkName() { return kMarkName; }

QString findCompanyBackup(const QString& chosenFolder, const QString& afm) {
    return backupToRead(companyBackupFolder(chosenFolder, afm), afm);
}

CheckedBackup checkBackupFolder(Database& db, const QString& afm, const QString& backupFolder) {
    CheckedBackup checked;
    checked.folder = backupToRead(backupFolder, afm);
    auto check = std::make_shared<BackupCheck>();
    checkBackup(db, afm, checked.folder, true, check.get());
    checked.kind = check->listed ? BackupKind::Marked : BackupKind::Unmarked;
    checked.check = std::move(check);
    return checked;
}

QString unmarkedBackupQuestion(const QString& backupFolder) {
    return QStringLiteral("Στον φάκελο %1 λείπει το αρχείο %2 που γράφει το BackUp όταν τελειώσει: δεν μπορεί να "
                          "επιβεβαιωθεί ότι το backup είναι ολοκληρωμένο. Μπορεί να προέρχεται από παλαιότερη έκδοση "
                          "του προγράμματος, που δεν έγραφε το αρχείο αυτό.\nΘέλετε να γίνει το Restore από αυτό το backup;")
        .arg(native(backupFolder), kMarkName);
}

QString leftInBackupMessage(const QString& backupFolder, const QStringList& files) {
    constexpr qsizetype shown = 20;
    QStringList lines;
    lines << QStringLiteral("Τα παρακάτω αρχεία του φακέλου %1 δεν αναφέρονται στο αρχείο %2 του backup: δεν "
                            "αντιγράφηκαν και έμειναν στη θέση τους.")
                 .arg(native(backupFolder), kMarkName);
    for (qsizetype i = 0; i < files.size() && i < shown; ++i) lines << native(files[i]);
    if (files.size() > shown) lines << QStringLiteral("και άλλα %1 αρχεία").arg(files.size() - shown);
    return lines.join(QLatin1Char('\n'));
}

QString restoreJournalName() { return kJournalName; }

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

QString backUpCompany(Database& db, const QString& afm, const QString& chosenFolder, const BackupHook& hook) {
    const QString company = db.companyFolder(afm);
    const QString target = companyBackupFolder(chosenFolder, afm);
    if (target.isEmpty()) throw CopyError(text::noBackupFolder());
    if (!QFileInfo(company).isDir()) throw CopyError(text::folderMissing(company));
    if (inside(target, company) || inside(target, db.sharedFolder())) throw CopyError(text::backupInsideData(target));
    // Anything but plain files and folders refuses the backup before a file is written.
    {
        Walk w;
        walkPlain(company, company, true, w);
        walkPlain(db.sharedFolder(), db.sharedFolder(), false, w);
    }
    makeFolder(QFileInfo(target).absolutePath());
    settleLeftOvers(target);

    const QString staging = backupStagingFolder(target);
    try {
        backUpTree(db, boundSchemas(db, afm), company, staging);
        const QString tables = staging + QStringLiteral("/Tables");
        makeFolder(tables);
        const QString sharedFile = canonical(Database::dbFileIn(db.sharedFolder()));
        for (const QString& name : namesIn(db.sharedFolder())) {
            const QString path = db.sharedFolder() + QLatin1Char('/') + name;
            if (skipped(name) || !isPlainFile(path)) continue;
            const QString to = tables + QLatin1Char('/') + name;
            if (canonical(path) == sharedFile) backUpSharedDatabase(db, path, to);
            else if (!sharedTableLeftOut(name)) copyPlainFile(path, to);
        }
        if (hook) hook(BackupStage::Copied);
        // The mark goes last: a set without it is no backup.
        Walk written;
        walkPlain(staging, staging, true, written);
        const QString mark = staging + QLatin1Char('/') + kMarkName;
        if (!output::writeBytes(mark, markContent(afm, written))) throw CopyError(text::cannotWrite(mark));
        fsys::syncFolder(staging);
        if (hook) hook(BackupStage::Marked);
        putSetInPlace(staging, target, hook);
    } catch (...) {
        removeQuietly(staging);
        throw;
    }
    return target;
}

namespace {
RestoreResult restoreChecked(TdmTables& dm, const QString& afm, const QString& backup, const BackupFiles& files,
                             const RestoreHook& hook);
}  // namespace

RestoreResult restoreCompany(TdmTables& dm, const QString& afm, const QString& backupFolder, const RestoreHook& hook,
                             bool acceptUnmarked) {
    Database& db = dm.db();
    const QString company = db.companyFolder(afm);
    if (!QFileInfo(company).isDir()) throw CopyError(text::folderMissing(company));
    const QString backup = backupToRead(backupFolder, afm);
    return restoreChecked(dm, afm, backup, checkBackup(db, afm, backup, acceptUnmarked), hook);
}

RestoreResult restoreCompany(TdmTables& dm, const QString& afm, const CheckedBackup& checked, const RestoreHook& hook,
                             bool acceptUnmarked) {
    Database& db = dm.db();
    const QString company = db.companyFolder(afm);
    if (!QFileInfo(company).isDir()) throw CopyError(text::folderMissing(company));
    return restoreChecked(dm, afm, checked.folder, recheckBackup(db, afm, checked, acceptUnmarked), hook);
}

namespace {

// The restore of a checked backup (restoreCompany): the files it takes are `files`.
RestoreResult restoreChecked(TdmTables& dm, const QString& afm, const QString& backup, const BackupFiles& files,
                             const RestoreHook& hook) {
    Database& db = dm.db();
    const QString root = db.dataRoot();
    const QString company = db.companyFolder(afm);
    RestoreResult result;

    const QString staged = company + QStringLiteral(".restore");
    Journal journal{afm, QUuid::createUuid().toString(QUuid::WithoutBraces), QFileInfo(asideName(company)).fileName(),
                    Phase::Restore, QString()};
    // What a killed run of an earlier version left there without a journal is kept aside, never
    // deleted. Then the journal, before the first change: a kill from here on leaves it, and the
    // next start settles what it finds.
    moveAside(staged, company);
    writeJournal(root, journal);
    reach(RestoreStage::Begun, hook);
    const QString tempRest = root + QStringLiteral("/TempRest");
    const QString savedShared = root + QLatin1Char('/') + kSavedSharedName;
    bool restAttached = false;
    bool savedAttached = false;
    bool exchanged = false;
    try {
        // The backup's shared tables, staged afresh: nothing of an earlier run is read.
        if (!QDir(tempRest).removeRecursively()) throw CopyError(text::cannotRemove(tempRest));
        restoreTree(db, backup + QLatin1Char('/') + kSharedFolderName, tempRest, false, files, kSharedFolderName + QLatin1Char('/'),
                    &result.leftInBackup);
        db.attach(Database::dbFileIn(tempRest), kRestAlias);
        restAttached = true;
        checkMergedTables(db);

        // The company as the backup holds it, beside the live folder; the lock goes along. The
        // copy carries the journal's token, so that the next start knows where it is.
        makeFolder(staged);
        const QString token = staged + QLatin1Char('/') + kTokenName;
        if (!output::writeBytes(token, journal.token.toUtf8())) throw CopyError(text::cannotWrite(token));
        // The company's files alone: the shared tables are merged from "TempRest", not kept.
        restoreTree(db, backup, staged, true, files, QString(), &result.leftInBackup, kSharedFolderName);
        for (const QString& name : namesIn(company))
            if (name.toUpper() == kLockName && isPlainFile(company + QLatin1Char('/') + name))
                copyPlainFile(company + QLatin1Char('/') + name, staged + QLatin1Char('/') + name);
        fsys::syncFolder(staged);
        reach(RestoreStage::Staged, hook);

        dm.BindCompanyTables(QString());
        // The live rows the merge reaches are kept, in its transaction, to be put back should
        // the restored company not open.
        removeDatabaseFile(savedShared);
        db.attach(savedShared, kSavedAlias);
        savedAttached = true;
        {
            Transaction tr(db);
            saveSharedRows(db);
            mergeAll(db);
            reach(RestoreStage::Merged, hook);
            exchangeFolders(company, staged);
            exchanged = true;
            reach(RestoreStage::Exchanged, hook);
            tr.commit();
            exchanged = false;  // done: nothing is put back from here on
        }
    } catch (...) {
        bool stagedIsTheCopy = true;
        if (exchanged) {
            try {
                exchangeFolders(company, staged);
            } catch (...) {
                stagedIsTheCopy = false;  // it holds the company as it was: kept, with the journal
            }
        }
        if (restAttached) detachQuietly(db, kRestAlias);
        if (savedAttached) detachQuietly(db, kSavedAlias);
        if (stagedIsTheCopy) {
            try {
                removeTree(staged);
                removeDatabaseFile(savedShared);
                dropJournal(root);
            } catch (...) {
                // The journal stays: the next start removes what is left.
            }
        }
        throw;
    }
    // Committed. The journal stays until the restored company has opened (settleRestore) or the
    // company as it was is back (putBackEarlierCompany); a kill meanwhile leaves it to the next
    // start.
    reach(RestoreStage::Committed, hook);
    detachQuietly(db, kRestAlias);
    detachQuietly(db, kSavedAlias);
    result.earlierCompany = keepEarlierAside(root, company, journal, hook);
    reach(RestoreStage::Restored, hook);
    return result;
}

}  // namespace

void settleRestore(TdmTables& dm, const QString& afm) {
    Database& db = dm.db();
    const QString root = db.dataRoot();
    Journal j;
    if (readJournal(root, j) != JournalRead::Read || j.afm != afm || (j.phase != Phase::Reopen && j.phase != Phase::Settle))
        return;
    reach(RestoreStage::Reopened, {});
    try {
        settleOpened(root, db.companyFolder(afm), j, {});
    } catch (const CopyError&) {
        // The journal stays: the next start finishes the settlement.
    }
}

QString putBackEarlierCompany(TdmTables& dm, const QString& afm, const QString& earlierCompany) {
    Database& db = dm.db();
    const QString root = db.dataRoot();
    Journal j;
    if (readJournal(root, j) != JournalRead::Read || j.afm != afm) throw CopyError(text::noRestoreToPutBack(afm));
    if (earlierCompany.isEmpty() || !isPlainFolder(earlierCompany)) throw CopyError(text::folderMissing(earlierCompany));
    try {
        return putBackCompany(dm, j, earlierCompany, {});
    } catch (const std::exception& e) {
        // The journal stays: the next start finishes the put-back.
        throw CopyError(reasonOf(e) + QLatin1Char('\n') +
                        QStringLiteral("Η επαναφορά της εταιρείας θα ολοκληρωθεί στην επόμενη εκκίνηση του προγράμματος."));
    }
}

void setRestoreSeam(RestoreHook seam) { restoreSeam() = std::move(seam); }

QString finishInterruptedRestore(TdmTables& dm) {
    Database& db = dm.db();
    if (!db.isOpen()) return {};
    const QString root = db.dataRoot();
    // A journal a kill cut short as it was written: the journal it was to replace, if any, says
    // where the restore was.
    const QString part = output::sidePath(journalFile(root));
    const bool halfWritten = isPlainFile(part) && QFile::remove(part);
    if (halfWritten) fsys::syncFolder(root);
    auto told = [&](const QString& message) {
        return halfWritten ? message + QLatin1Char('\n') + resumed::halfWrittenRemoved(part) : message;
    };
    Journal j;
    switch (readJournal(root, j)) {
    case JournalRead::None:
        removeSettledLeftovers(root);
        return halfWritten ? resumed::killedAsItBegan(part) : QString();
    case JournalRead::Unreadable:
        QFile::remove(journalFile(root));
        return told(resumed::unreadable(journalFile(root)));
    case JournalRead::Read: break;
    }
    try {
        if (db.boundAfm() == j.afm) dm.BindCompanyTables(QString());
        return told(settleJournal(dm, j));
    } catch (const std::exception& e) {
        return told(resumed::unsettled(j.afm, reasonOf(e)));
    }
}

}  // namespace vlt::maintenance
