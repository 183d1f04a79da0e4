#pragma once
// Copying the open company, with the shared tables it depends on, to "QXQORBU/<AFM>" below a
// chosen folder, and back. No widget header: the windows TfiBackUpComp and TfiRestoreComp gather
// the folder, ask, and call these.
//
// Databases are copied with SQLite's own copy (VACUUM INTO, consistent while they are open), other
// files as files; every file is written beside its target and moved over it only when whole.
// Names beginning with "." are skipped everywhere, and so are the company lock "InUse.lck" (any
// case), the journals SQLite keeps beside a database and the backup's mark. Only plain files and
// folders are copied: a symbolic link, pipe, socket or device refuses the whole copy before a
// file is written.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::maintenance {

QString backupFailedMessage();   // "Πρόβλημα στο BackUp. Η διαδικασία ακυρώνεται"
QString restoreFailedMessage();  // "Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται"
QString restoreDoneMessage();    // "To Restore της εταιρείας ολοκληρώθηκε με επιτυχία" (Latin "To")
// The question before a restore, naming the company and the backup folder.
QString restoreQuestion(const QString& afm, const QString& companyName, const QString& backupFolder);
// No backup of the company in the folder.
QString noBackupMessage(const QString& folder);
// After a backup: where it was written.
QString backupDoneMessage(const QString& backupFolder);
// The second line of the success of a restore: where the company as it was is kept.
QString restoreKeptAsideMessage(const QString& folder);
// The restored company did not open (reason): the earlier one is back in its place.
QString restorePutBackMessage(const QString& reason);

// A failed backup or restore; detail says in Greek what failed and on which file or folder, and
// is shown under the failure message.
class CopyError : public std::runtime_error {
public:
    explicit CopyError(const QString& detail) : std::runtime_error(detail.toStdString()), m_detail(detail) {}
    QString detail() const { return m_detail; }

private:
    QString m_detail;
};

// "QXQORBU/<AFM>" below the chosen folder; empty when the tax number would leave it.
QString companyBackupFolder(const QString& chosenFolder, const QString& afm);
// The folder a backup is written into before it takes the place of backupFolder; an earlier one
// left by a killed backup is removed by the next backup and never restored.
QString backupStagingFolder(const QString& backupFolder);
// The mark a finished backup writes last into its folder: "BackUp.ok", the tax number and every
// file of the set with its size. A restore takes the files it lists and no other. A folder without
// it (an older version wrote none) is restored only when the user accepts it as it is; a mark that
// is there but is not one a backup writes (a folder, a pipe, another first line, a file named
// outside the backup) is damaged, and the backup refused.
QString backupMarkName();

// The backup of afm below the chosen folder: "QXQORBU/<AFM>", or, when that is not there, the
// earlier set a backup parked beside it as "QXQORBU/<AFM>.previous" (on a file system that cannot
// exchange two folders in one step, a kill between its two renames leaves it so) when that holds a
// whole marked backup of afm. Empty when the tax number would leave the folder.
QString findCompanyBackup(const QString& chosenFolder, const QString& afm);

enum class BackupKind {
    Marked,    // its mark lists its files, and they are whole
    Unmarked,  // no mark: it cannot be shown complete
};
struct BackupCheck;
// A backup as its checks found it, carried into its restore so that the restore does not run
// them again: the folder read, whether it has a mark, and (inside) the files the restore takes
// and the name, size and modification time of every file of the folder when it was checked.
struct CheckedBackup {
    QString folder;
    BackupKind kind = BackupKind::Marked;
    std::shared_ptr<const BackupCheck> check;
};
// Every check a restore makes of a backup before it copies anything (see restoreCompany), a
// backup without a mark passing. Throws CopyError or DbError.
CheckedBackup checkBackupFolder(Database& db, const QString& afm, const QString& backupFolder);
// The question before a backup without a mark is restored (answered No by default).
QString unmarkedBackupQuestion(const QString& backupFolder);
// The files a restore left in the backup folder because its mark does not list them (paths below
// the folder), for the message of the restore.
QString leftInBackupMessage(const QString& backupFolder, const QStringList& files);

// The tables of the shared database that stay out of a backup: their names, in upper case,
// contain "DOYS", "FPA", "PRIMELOG", "USERS" or "COMPS".
bool sharedTableLeftOut(const QString& name);

// The nine shared tables a restore merges, in the order of the merge, each with its key.
struct MergedTable {
    QString name;
    QStringList key;
};
const QList<MergedTable>& mergedTables();

// Where a backup is when its hook is called (tests stop it there).
enum class BackupStage {
    Copied,  // every file of the set is in the staging folder; no mark yet
    Marked,  // the mark is written; the set is not yet in place
    Placed,  // the set is in place; the earlier one, in the staging folder, not yet removed
};
using BackupHook = std::function<void(BackupStage)>;

// Copies the company folder of afm (every level) and the shared database, without the tables
// sharedTableLeftOut names (as "Tables"), as one set: written into backupStagingFolder, marked
// when every file is whole, and only then put in the place of companyBackupFolder(chosenFolder,
// afm), whose earlier set stays whole until that moment and goes then. A kill leaves the earlier
// set or the new one (and at most a staging folder, which the next backup removes); where the two
// sets cannot change places in one step, the earlier set may be left whole as "<AFM>.previous"
// with no set in place, which findCompanyBackup finds and the next backup puts back first. The
// company's databases are read where the connection has them (bound or attached for the copy).
// Returns the backup folder. Throws CopyError or DbError.
QString backUpCompany(Database& db, const QString& afm, const QString& chosenFolder, const BackupHook& hook = {});

// Where a restore is when its hook is called (tests stop it there): the steps of the restore,
// of its settlement once the restored company has opened, and of its put-back.
enum class RestoreStage {
    Begun,      // the journal is written; nothing else changed
    Staged,     // the backup is checked and copied beside the company folder; nothing live changed
    Merged,     // the shared tables are merged in the open transaction; the company folder is live
    Exchanged,  // the copied folder has taken the company folder's place; not yet committed
    Committed,  // the merge is committed; the old company folder is still in the copy's place
    KeptAside,  // the old company folder has its name beside; its saved shared rows not yet
    Restored,   // the journal awaits the reopen; restoreCompany returns
    Reopened,   // the restored company opened; nothing of its settlement done yet
    PutBackBegun,    // the journal says the put-back; nothing put back yet
    SharedPutBack,   // the shared rows are back; the folders not yet
    FoldersPutBack,  // the company folder is back; the copy of the backup beside it, whole
    CopyRemoved,     // the copy of the backup is gone; the saved rows and the journal not yet
    JournalWriting,  // a new journal is written beside the journal, not yet in its place
    SettleBegun,     // the journal says the restored company opened; its token still there
    TokenRemoved,    // the restored company's token is gone; the saved rows not yet
    CopyMovedAway,   // the copy of the backup has the name the journal gives it; still whole
    CopyTokenRemoved,  // the copy's token is gone; the rest of the copy not yet
    SavedRowsRemoved,  // the saved shared rows are gone; the journal not yet
};
using RestoreHook = std::function<void(RestoreStage)>;
// For tests: a call at every stage of every restore, settlement and put-back of the process (the
// window's and the start's too), besides a run's own hook. Whatever it does there (ends the
// process, throws) leaves things as that stage left them. Empty: none.
void setRestoreSeam(RestoreHook seam);

struct RestoreResult {
    QString earlierCompany;  // where the company as it was before the restore is kept
    QStringList leftInBackup;  // files of the backup folder its mark does not list, not restored
};

// Puts the company afm back from backupFolder ("QXQORBU/<AFM>" of the chosen folder, or the set
// parked beside it when that is missing, as findCompanyBackup), all or nothing:
//  1. the backup is checked before anything changes: no earlier restore unsettled (its journal),
//     a finished backup (its mark, every file it lists whole; not a staging folder; without a
//     mark only when acceptUnmarked), of this company (its Edra row names afm or no tax number),
//     with the company's database, the database of every fiscal year its Xrisi names, the shared
//     tables, plain files and folders only, and room for its copy in the data root. Every
//     database it takes is opened read-only as it lies (never written to; a journal beside one
//     is neither played back nor removed) and must pass SQLite's quick check; the company's,
//     each fiscal year's and the shared tables' must be the program's: written by this version
//     (their user_version), every table and column of their layout; by another version, the
//     tables every version had with their keys (Edra and Xrisi; Parastat and Kiniseis); the
//     shared tables also the nine merged tables with their keys. A refusal names the file and
//     what it lacks;
//  2. the journal of the restore is written in the data root (durably) before the first change;
//     "TempRest" of the data root is emptied and takes the backup's shared tables; the files the
//     mark lists (every file, without a mark) are copied into "Data/<AFM>.restore" (the
//     company's lock file follows); the others stay where they are, named in leftInBackup;
//  3. the company tables are unbound; in one transaction the nine shared tables are merged from
//     "TempRest" (columns matched by name; a row whose key exists live takes the backed-up
//     values but keeps its live IsActive; other live rows stay), the live rows the merge
//     reaches saved as they were; the copied folder and the company folder change places in one
//     step, and the transaction commits;
//  4. the old company folder goes beside it as "Data/<AFM>.before-restore-<yyyyMMddHHmmss>",
//     with the saved shared rows, and the journal says that the reopen is awaited.
// A marked backup whose mark leaves out the company's database, a fiscal year's or the shared
// tables' is refused in step 1, naming it: the restore copies only what the mark lists.
// A failure before the commit leaves the company folder and the shared tables as they were. The
// restore stays unsettled (its journal) until the caller has opened the restored company
// (settleRestore) or put the earlier one back (putBackEarlierCompany); a process killed before
// then leaves the journal, which finishInterruptedRestore settles at the next start. The
// company tables are left unbound. Throws CopyError or DbError.
RestoreResult restoreCompany(TdmTables& dm, const QString& afm, const QString& backupFolder, const RestoreHook& hook = {},
                             bool acceptUnmarked = false);
// The same restore of a backup checkBackupFolder has checked: its checks are not run again while
// every file of the folder has the name, size and modification time it had then (the journal of
// an unsettled restore and the free room are looked at again); a backup changed since is checked
// again as a whole.
RestoreResult restoreCompany(TdmTables& dm, const QString& afm, const CheckedBackup& checked, const RestoreHook& hook = {},
                             bool acceptUnmarked = false);

// The restored company opened: the restore of afm is settled. The journal says so first; the
// restored company's token goes, then what only a put-back needed (the shared rows saved with the
// company kept aside), the journal last; the company as it was stays beside it. Where a step
// fails, the journal stays and the next start finishes the settlement.
void settleRestore(TdmTables& dm, const QString& afm);

// The restored company did not open: the company kept aside (earlierCompany of the restore)
// takes its place again, the copy of the backup goes, and the rows of the merged shared tables
// that the merge reached are put back as they were before it (rows of keys the backup does not
// hold, changed since, are not touched). The journal says so first, naming the folder the copy
// takes once the company is back (the copy goes whole from there), and goes last, after the copy
// and the saved rows, so that a kill at any step leaves the rest to the next start. Returns empty when everything is back, else
// the message that names the shared tables that keep the backup's rows and why. The company
// tables are left unbound. Throws CopyError when it could not be finished (its detail says that
// the next start finishes it).
QString putBackEarlierCompany(TdmTables& dm, const QString& afm, const QString& earlierCompany);

// The journal a restore keeps in the data root until it is settled.
QString restoreJournalName();  // "RestoreComp.journal"
// Settles a restore that a killed run left unsettled, and removes what it left ("Data/<AFM>.restore",
// the saved shared rows, the copy of the backup once put back, the restored company's token, a
// journal left half-written, which it names in its message):
//  - the backup's copy had not taken the company's place: the copy goes, the company stays as it
//    was;
//  - it had: the merge is committed (done again from "TempRest" when the killed run's had not
//    committed) and the company as it was goes beside it; then, as after a committed restore,
//  - the restored company is opened (bound, completed, its record read): when it opens, the
//    restore is settled; when it does not (or the merge cannot be done), the earlier company is
//    put back, with the shared rows;
//  - a put-back under way is finished, and so is the settlement of a restored company that opened.
// The journals of the earlier version (without a phase, and those with the phases it knew) are
// settled as this version's. Returns the one Greek message for the user (which of the two states the
// company and the shared tables are in), empty when no restore was unsettled. A journal it cannot
// settle stays for the next start.
QString finishInterruptedRestore(TdmTables& dm);

}  // namespace vlt::maintenance
