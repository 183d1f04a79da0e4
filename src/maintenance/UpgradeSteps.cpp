/*
 * Runs the start-up data upgrade steps and holds the helpers they share. upgradeSteps lists the
 * steps in their running order, each with its name, its marker file and its function. companies()
 * keeps the Comps rows whose AFM is nine digits and finds each company's database file.
 * fiscalYears() reads the Xrisi codes of an attached company database, and addMissingColumns()
 * adds the declared columns a table lacks. The column steps attach each company database, then
 * each of its fiscal-year databases, under fixed aliases, and write their marker in the data root
 * only when every company succeeded.
 */
#include "maintenance/UpgradeSteps.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "core/CompanyDatabases.h"
#include "core/DataModule.h"
#include "e3/E3Record.h"
#include "maintenance/UpgradeWalk.h"
#include "platform/Dialogs.h"
#include "platform/OutputFile.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::maintenance {

namespace upgrade {

bool namesCompanyFolder(const QString& afm) {
    // Anchored at both ends, so only exactly nine ASCII digits match: "12345678" and "123456789a"
    // both fail.
    static const QRegularExpression nineDigits(QStringLiteral("^[0-9]{9}$"));
    return nineDigits.match(afm).hasMatch();
}

QList<CompanyEntry> companies(Database& db) {
    QList<CompanyEntry> out;
    db.forEach(QStringLiteral("SELECT Afm FROM main.Comps ORDER BY Afm"), {}, [&](const Row& r) {
        const QString afm = r.text(0);
        // A row that fails the check is passed over, not treated as an error; returning true keeps
        // the row walk going.
        if (!namesCompanyFolder(afm)) return true;
        CompanyEntry c;
        c.afm = afm;
        c.folder = db.companyFolder(afm);
        c.file = Database::dbFileIn(c.folder);
        out << c;
        return true;
    });
    // hasFile is set for every entry after the query; callers skip entries without a database file
    // instead of creating one.
    for (CompanyEntry& c : out) c.hasFile = QFileInfo(c.file).isFile();
    return out;
}

QList<int> fiscalYears(Database& db, const QString& schema) {
    QList<int> out;
    // A company database without Xrisi yields no years, so no year file of that company is
    // touched.
    if (!db.hasTable(schema, QStringLiteral("Xrisi"))) return out;
    db.forEach(QStringLiteral("SELECT AA FROM %1.Xrisi ORDER BY AA").arg(schema), {}, [&](const Row& r) {
        // Codes of zero or below are dropped.
        if (r.integer(0) > 0) out << int(r.integer(0));
        return true;
    });
    return out;
}

int addMissingColumns(Database& db, const QString& schema, Scope scope, const QString& table, const QStringList& columns) {
    const TableDef* def = Schema::instance().find(scope, table);
    // Every requested table and column must be declared in the registry; an undeclared one throws
    // before anything is changed.
    if (!def) throw DbError(dbmsg::failed(), QStringLiteral("undeclared table ") + table);
    // The table's columns, read once; none when the table is missing.
    QSet<QString> have;
    // Table and schema are bound parameters. Names are lowered so the comparison below ignores
    // case, e.g. "invoiceuid" matches "InvoiceUid".
    db.forEach(QStringLiteral("SELECT lower(name) FROM pragma_table_info(?, ?)"), {table, schema}, [&](const Row& r) {
        have.insert(r.text(0));
        return true;
    });
    if (have.isEmpty()) return 0;
    QList<Column> missing;
    for (const QString& name : columns) {
        const Column* c = def->column(name);
        if (!c) throw DbError(dbmsg::failed(), QStringLiteral("undeclared column ") + table + QLatin1Char('.') + name);
        // Only absent columns are collected, so a second run over the same database finds none and
        // returns 0 without opening a transaction.
        if (!have.contains(name.toLower())) missing << *c;
    }
    if (missing.isEmpty()) return 0;
    // The transaction is committed only after every addColumn has returned.
    Transaction tr(db);
    for (const Column& c : missing) db.addColumn(schema, table, c);
    tr.commit();
    // E.g. columns {A, B, C} with only B present adds A and C and returns 2.
    return int(missing.size());
}

void writeMarker(const QString& dataRoot, const QString& marker, const QByteArray& content) {
    output::writeBytes(QDir(dataRoot).filePath(marker), content);
}

}  // namespace upgrade

namespace upgrademsg {
QString step1Failed() {
    return QStringLiteral("Η αναβάθμιση των αρχείων για χρήση myData δεν ολοκληρώθηκε. Παρακαλούμε επικοινωνήστε με την "
                          "εταρεία Quillmere");
}
QString e3Failed() {
    return QStringLiteral("Η μετατροπή του εντύπου Ε3 για το 2021 απέτυχε. Παρακαλούμε επικοινωνήστε με την εταιρεία Quillmere.");
}
QString step3Company(const QString& companyFolder) {
    return QStringLiteral("Πρόβλημα με την αναβάθμιση των δεδομένων Αποστολής για χρήση myData για ") + companyFolder +
           QStringLiteral(". Παρακαλούμε επικοινωνήστε με την εταρεία Quillmere");
}
QString step3Failed() {
    return QStringLiteral("Η αναβάθμιση των δεδομένων Αποστολής για χρήση myData δεν ολοκληρώθηκε. Παρακαλούμε επικοινωνήστε "
                          "με την εταρεία Quillmere");
}
QString step4Company(const QString& companyFolder) {
    return QStringLiteral("Πρόβλημα με την προσθήκη του πεδίου εξαίρεσης ΦΠΑ για χρήση myData στην εταιρεία ") + companyFolder +
           QStringLiteral(". Παρακαλούμε επικοινωνήστε με την εταρεία Quillmere");
}
QString step4Failed() {
    return QStringLiteral("Η αναβάθμιση των δεδομένων με την προσθήκη του πεδίου εξαίρεσης ΦΠΑ για χρήση myData δεν "
                          "ολοκληρώθηκε. Παρακαλούμε επικοινωνήστε με την εταρεία Quillmere");
}
}  // namespace upgrademsg

namespace {

// Both aliases are reused for every company and year, so only one database of each kind is
// attached at a time.
const QString kUpgradeCompanyAlias = QStringLiteral("upgcomp");
const QString kUpgradeYearAlias = QStringLiteral("upgyear");

// Adds the columns of one statement to `table` of every company database and of every fiscal-year
// database of the company; a company whose work fails is reported by `companyMessage` and the
// walk goes on. True when every company succeeded.
bool addColumnsToEveryCompany(UpgradeContext& ctx, const QString& table, const QStringList& columns,
                              QString (*companyMessage)(const QString&)) {
    Database& db = ctx.dm.db();
    bool ok = true;
    for (const upgrade::CompanyEntry& c : upgrade::companies(db)) {
        // A company without a database file is skipped and does not count as a failure.
        if (!c.hasFile) continue;
        try {
            AttachedDatabase company(db, c.file, kUpgradeCompanyAlias);
            // The company database and each year database both take the column definitions
            // declared for the table under Scope::Year.
            upgrade::addMissingColumns(db, kUpgradeCompanyAlias, Scope::Year, table, columns);
            for (int code : upgrade::fiscalYears(db, kUpgradeCompanyAlias)) {
                const QString yearFile = Database::dbFileIn(db.yearFolder(c.afm, code));
                // A year whose database file is missing is skipped silently.
                if (!QFileInfo(yearFile).isFile()) continue;
                AttachedDatabase year(db, yearFile, kUpgradeYearAlias);
                upgrade::addMissingColumns(db, kUpgradeYearAlias, Scope::Year, table, columns);
            }
        } catch (const std::exception&) {
            ok = false;
            Dialogs::message(companyMessage(c.folder));
        }
    }
    return ok;
}

}  // namespace

void ConvertE3Year2021(UpgradeContext& ctx) {
    Database& db = ctx.dm.db();
    // The current binding is kept because bindCompany below rebinds the connection to each company
    // in turn.
    const QString boundAfm = db.boundAfm();
    const int boundYear = db.boundYear();
    bool ok = true;
    for (const upgrade::CompanyEntry& c : upgrade::companies(db)) {
        if (!c.hasFile) continue;
        try {
            // Year 0 binds the company database alone, and its E3 table is then looked for under
            // schema "comp".
            db.bindCompany(c.afm, 0);
            // Leaving from inside the try, a company without an E3 table is not a failure.
            if (!db.hasTable(QStringLiteral("comp"), QStringLiteral("E3"))) continue;
            // Only rows of the earlier layout are converted: a row already 13,322 bytes long keeps
            // the fields that follow the earlier layout. The company's table converts whole or not.
            Table tblE3(db, Scope::Company, QStringLiteral("E3"));
            ClosedAfter closed(tblE3);
            Transaction tr(db);
            tblE3.open();
            e3::E3Record& rec = e3::TheE3Record();
            for (bool more = tblE3.hasRow(); more; more = tblE3.next()) {
                // This size check also makes a rerun leave already converted rows as they are.
                if (tblE3.asBytes(QStringLiteral("Details")).size() >= e3::kE3DetailsSize) continue;
                // rec is one shared record, cleared so that no field of the previous row carries
                // over.
                rec.clear();
                e3::LoadE3RecordOldLayout(rec, tblE3);
                tblE3.edit();
                e3::StoreE3Record(rec, tblE3);
                tblE3.post();
            }
            tblE3.close();
            tr.commit();
        } catch (const std::exception&) {
            ok = false;
        }
    }
    try {
        db.bindCompany(boundAfm, boundYear);
    } catch (const DbError&) {
        // If the earlier binding cannot be restored, the connection is left bound to no company.
        db.bindCompany({}, 0);
    }
    // The marker is written whatever the outcome, with OK or NOT OK as content, so this step does
    // not run again even after a failure.
    upgrade::writeMarker(ctx.dataRoot, QStringLiteral("tblE32021Convered.txt"), ok ? QByteArray("OK\n") : QByteArray("NOT OK\n"));
    if (!ok) Dialogs::message(upgrademsg::e3Failed());
}

void UpgradeTo20211020(UpgradeContext& ctx) {
    // Statement G.
    const bool ok = addColumnsToEveryCompany(
        ctx, QStringLiteral("Parastat"),
        {QStringLiteral("InvoiceUid"), QStringLiteral("InvoiceMark"), QStringLiteral("CancellationMark")},
        upgrademsg::step3Company);
    // The marker is written only on full success. Otherwise the step runs again at the next start,
    // and requestEnd asks the start-up to stop.
    if (ok) {
        upgrade::writeMarker(ctx.dataRoot, QStringLiteral("CnvVer20211020.ini"), {});
    } else {
        Dialogs::message(upgrademsg::step3Failed());
        ctx.requestEnd();
    }
}

void UpgradeTo20220426(UpgradeContext& ctx) {
    // Statement H.
    const bool ok = addColumnsToEveryCompany(ctx, QStringLiteral("Kiniseis"), {QStringLiteral("ExeresiFPA")},
                                             upgrademsg::step4Company);
    if (ok) {
        upgrade::writeMarker(ctx.dataRoot, QStringLiteral("CnvVer20220426.ini"), {});
    } else {
        // No marker is written, so the next start retries this step.
        Dialogs::message(upgrademsg::step4Failed());
        ctx.requestEnd();
    }
}

// The steps run in this order, and a later step may rely on the columns an earlier one added.
std::vector<UpgradeStep> upgradeSteps() {
    return {
        {QStringLiteral("UpgradeTo20210131"), QStringLiteral("CnvVer20210131.ini"), true, UpgradeTo20210131},
        {QStringLiteral("ConvertE3Year2021"), QStringLiteral("tblE32021Convered.txt"), false, ConvertE3Year2021},
        {QStringLiteral("UpgradeTo20211020"), QStringLiteral("CnvVer20211020.ini"), false, UpgradeTo20211020},
        {QStringLiteral("UpgradeTo20220426"), QStringLiteral("CnvVer20220426.ini"), false, UpgradeTo20220426},
    };
}

}  // namespace vlt::maintenance
