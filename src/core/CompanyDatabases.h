#pragma once
// Set-wise checks across every company of the installation: each company's database and each
// of its fiscal years' databases, read in the one connection. The open company and fiscal year
// are read where they are bound; every other database is attached for its visit only.
#include <QString>
#include <QVariantList>
#include <functional>

namespace vlt {

class Database;

// A database attached under an alias for as long as the object lives. With mustExist, a file
// of the data that must be there: missing, empty or damaged, it is refused (Database::attachDataFile).
class AttachedDatabase {
public:
    AttachedDatabase(Database& db, const QString& file, const QString& alias, bool mustExist = false);
    ~AttachedDatabase();
    AttachedDatabase(const AttachedDatabase&) = delete;
    AttachedDatabase& operator=(const AttachedDatabase&) = delete;

private:
    Database& m_db;
    QString m_alias;
};

struct CompanyDatabase {
    QString afm;
    QString companyName;  // Comps.CompName
    QString schema;       // where its tables are read now
};

struct FiscalYearDatabase {
    const CompanyDatabase& company;
    int xrisiCode;
    QString xrisiDescr;
    QString schema;
};

// Visits every company of Comps that has a database (in AFM order): first `company`, then
// `year` for each of its fiscal years (Xrisi, in code order) whose database exists. A visitor
// returns true to stop the walk; the result says whether one did. Either visitor may be empty.
bool forEachCompanyDatabase(Database& db, const std::function<bool(const CompanyDatabase&)>& company,
                            const std::function<bool(const FiscalYearDatabase&)>& year);

// Whether `table` of one fiscal year's database (the bound one or its own file) holds a row
// that meets `where` (SQL over the table's columns with bound values). A fiscal year without a
// database holds none.
bool fiscalYearHasRow(Database& db, const QString& afm, int xrisiCode, const QString& table, const QString& where,
                      const QVariantList& binds);

// The rows of `table` that meet `where` (SQL over the table's columns with bound values), the
// columns `select` of each, in every fiscal year of the bound company (its Xrisi rows, in code
// order) but the bound one, each read from its own database. Every fiscal year's database must be
// there: one that is missing, empty or cannot be read is refused by a DbError whose message names
// the file, since what it holds cannot be told. Each database is attached for its read alone, so
// the call is made outside a transaction (a database read inside one cannot be let go before the
// transaction ends): inside one it throws.
QList<QVariantList> otherFiscalYearsRows(Database& db, const QString& table, const QString& select, const QString& where,
                                         const QVariantList& binds);

}  // namespace vlt
