/*
 * Walks company and fiscal-year databases through one Database connection, attaching each database
 * that is not the bound one under a fixed alias only while it is read. AttachedDatabase ties an
 * attach to a scope and detaches in its destructor. forEachCompanyDatabase drives visitors over
 * the shared Comps list and each company's Xrisi rows. fiscalYearHasRow answers for a single year,
 * and otherFiscalYearsRows gathers rows from every year of the bound company except the bound one.
 * Within these functions each guard goes out of scope before the next database under the same
 * alias is attached.
 */
#include "core/CompanyDatabases.h"

#include <QFileInfo>
#include <QVariantList>
#include <optional>

#include "platform/Storage.h"

namespace vlt {

namespace {
const QString kCompanyAlias = QStringLiteral("walkcomp");
const QString kYearAlias = QStringLiteral("walkyear");
const QString kOtherYearAlias = QStringLiteral("otheryear");

// A table missing from the schema reads as holding no row; where is spliced in as SQL text, and
// only binds are bound as values.
bool hasRow(Database& db, const QString& schema, const QString& table, const QString& where, const QVariantList& binds) {
    if (!db.hasTable(schema, table)) return false;
    return !db.select(QStringLiteral("SELECT 1 FROM %1.%2 WHERE %3 LIMIT 1").arg(schema, table, where), binds).isEmpty();
}
}  // namespace

AttachedDatabase::AttachedDatabase(Database& db, const QString& file, const QString& alias, bool mustExist)
    : m_db(db), m_alias(alias) {
    if (mustExist)
        m_db.attachDataFile(file, alias);
    else
        m_db.attach(file, alias);
}

// Every error is swallowed, since an exception leaving a destructor during unwinding would end the
// program.
AttachedDatabase::~AttachedDatabase() {
    try {
        m_db.detach(m_alias);
    } catch (...) {
    }
}

bool forEachCompanyDatabase(Database& db, const std::function<bool(const CompanyDatabase&)>& company,
                            const std::function<bool(const FiscalYearDatabase&)>& year) {
    const auto companies = db.select(
        QStringLiteral("SELECT Afm, CompName FROM %1 ORDER BY Afm").arg(db.qualified(Scope::Shared, QStringLiteral("Comps"))));
    for (const QVariantList& row : companies) {
        const QString afm = row[0].toString();
        // A row with an empty AFM names no company folder and is passed over.
        if (afm.isEmpty()) continue;
        // The bound company is read through its own schema, so its file is neither checked nor
        // attached.
        const bool bound = afm == db.boundAfm();
        const QString file = Database::dbFileIn(db.companyFolder(afm));
        if (!bound && !QFileInfo(file).isFile()) continue;
        // The optional attaches only for other companies and lives to the end of this iteration,
        // so the year loop below reads through the same attach.
        std::optional<AttachedDatabase> attached;
        if (!bound) attached.emplace(db, file, kCompanyAlias);
        const CompanyDatabase c{afm, row[1].toString(), bound ? db.schemaOf(Scope::Company) : kCompanyAlias};
        // The company visitor runs before any of its years, and a true from it ends the whole walk
        // at once.
        if (company && company(c)) return true;
        // With no year visitor, or no Xrisi table in this company, the walk moves on to the next
        // company.
        if (!year || !db.hasTable(c.schema, QStringLiteral("Xrisi"))) continue;
        const auto years = db.select(QStringLiteral("SELECT AA, Descr FROM %1.Xrisi ORDER BY AA").arg(c.schema));
        for (const QVariantList& y : years) {
            const int code = y[0].toInt();
            if (code <= 0) continue;
            // The bound year of the bound company is read in place; any other year is attached
            // from its own folder.
            if (bound && db.boundYear() == code) {
                if (year(FiscalYearDatabase{c, code, y[1].toString(), db.schemaOf(Scope::Year)})) return true;
                continue;
            }
            const QString yearFile = Database::dbFileIn(db.yearFolder(afm, code));
            if (!QFileInfo(yearFile).isFile()) continue;
            // Detached at the end of each pass, or on an early return, so walkyear holds one year
            // at a time.
            AttachedDatabase yearDb(db, yearFile, kYearAlias);
            if (year(FiscalYearDatabase{c, code, y[1].toString(), kYearAlias})) return true;
        }
    }
    return false;
}

bool fiscalYearHasRow(Database& db, const QString& afm, int xrisiCode, const QString& table, const QString& where,
                      const QVariantList& binds) {
    // An empty AFM or a code of 0 or below gives false without touching the database.
    if (afm.isEmpty() || xrisiCode <= 0) return false;
    if (db.boundAfm() == afm && db.boundYear() == xrisiCode)
        return hasRow(db, db.schemaOf(Scope::Year), table, where, binds);
    const QString file = Database::dbFileIn(db.yearFolder(afm, xrisiCode));
    if (!QFileInfo(file).isFile()) return false;
    AttachedDatabase yearDb(db, file, kYearAlias);
    return hasRow(db, kYearAlias, table, where, binds);
}

QList<QVariantList> otherFiscalYearsRows(Database& db, const QString& table, const QString& select, const QString& where,
                                         const QVariantList& binds) {
    QList<QVariantList> out;
    const QString afm = db.boundAfm();
    if (afm.isEmpty()) return out;
    if (db.inTransaction())
        throw DbError(dbmsg::failed(), QStringLiteral("the other fiscal years are read outside a transaction"));
    const QList<QVariantList> years =
        db.select(QStringLiteral("SELECT AA FROM %1 ORDER BY AA").arg(db.qualified(Scope::Company, QStringLiteral("Xrisi"))));
    for (const QVariantList& y : years) {
        const int code = y.value(0).toInt();
        if (code <= 0 || code == db.boundYear()) continue;
        // mustExist is set here, so a missing or damaged year file throws instead of being
        // skipped, unlike the walk above.
        AttachedDatabase year(db, Database::dbFileIn(db.yearFolder(afm, code)), kOtherYearAlias, true);
        if (!db.hasTable(kOtherYearAlias, table)) continue;
        // Rows of each year are appended in Xrisi code order; select and where are spliced into
        // the SQL.
        out += db.select(QStringLiteral("SELECT %1 FROM %2.%3 WHERE %4").arg(select, kOtherYearAlias, table, where), binds);
    }
    return out;
}

}  // namespace vlt
