#pragma once
// Copying the open company, with the shared tables it depends on, to "QXQORBU/<AFM>" below a
// chosen folder, and back. No widget header: the windows TfiBackUpComp and TfiRestoreComp gather
// the folder, ask, and call these.
//
// Databases are copied with SQLite's own copy (VACUUM INTO, consistent while they are open), other
// files as files; every file is written beside its target and moved over it only when whole.
// Names beginning with "." are skipped everywhere, and so are the company lock "InUse.lck" (any
// case) and the journals SQLite keeps beside a database.
#include <QString>
#include <QStringList>
#include <functional>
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

// A failed backup or restore; detail says why (for the log of a test, never shown alone).
class CopyError : public std::runtime_error {
public:
    explicit CopyError(const QString& detail) : std::runtime_error(detail.toStdString()), m_detail(detail) {}
    QString detail() const { return m_detail; }

private:
    QString m_detail;
};

// "QXQORBU/<AFM>" below the chosen folder; empty when the tax number would leave it.
QString companyBackupFolder(const QString& chosenFolder, const QString& afm);

// The tables of the shared database that stay out of a backup: their names, in upper case,
// contain "DOYS", "FPA", "PRIMELOG", "USERS" or "COMPS".
bool sharedTableLeftOut(const QString& name);

// The nine shared tables a restore merges, in the order of the merge, each with its key.
struct MergedTable {
    QString name;
    QStringList key;
};
const QList<MergedTable>& mergedTables();

// Copies the company folder of afm (every level) to companyBackupFolder(chosenFolder, afm) and
// the shared database, without the tables sharedTableLeftOut names, to its "Tables"; files of an
// earlier backup under other names stay. The company's databases are read where the connection
// has them (bound or attached for the copy). Throws CopyError or DbError; files already copied
// stay.
void backUpCompany(Database& db, const QString& afm, const QString& chosenFolder);

// Where a restore is when the hook is called (tests stop it there).
enum class RestoreStage {
    Staged,     // the backup is checked and copied beside the company folder; nothing live changed
    Merged,     // the shared tables are merged in the open transaction; the company folder is live
    Exchanged,  // the copied folder has taken the company folder's place; not yet committed
    Committed,  // the merge is committed; the old company folder is still aside
};
using RestoreHook = std::function<void(RestoreStage)>;

// Puts the company afm back from backupFolder ("QXQORBU/<AFM>" of the chosen folder), all or
// nothing:
//  1. the backup folder and its "Tables" database with the nine merged tables must exist;
//     "TempRest" of the data root is emptied and takes the backup's shared tables;
//  2. every database of the backup must open and pass SQLite's quick check; all of them are
//     copied, with the other files, into "Data/<AFM>.restore" (the company's lock file follows);
//  3. the company tables are unbound; in one transaction the nine shared tables are merged from
//     "TempRest" (columns matched by name; a row whose key exists live takes the backed-up values
//     but keeps its live IsActive; other live rows stay); the copied folder and the company folder
//     change places in one step, and the transaction commits;
//  4. the old company folder stays beside it as "Data/<AFM>.before-restore-<yyyyMMddHHmmss>"
//     (so does whatever a killed run left in "Data/<AFM>.restore"): nothing is deleted.
// A failure before the commit leaves the company folder and the shared tables as they were; a
// process killed on the way leaves the company folder as it was or as the backup. The company
// tables are left unbound: the caller opens the company again. Throws CopyError or DbError.
void restoreCompany(TdmTables& dm, const QString& afm, const QString& backupFolder, const RestoreHook& hook = {});

}  // namespace vlt::maintenance
