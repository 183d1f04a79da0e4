#pragma once
// The company's branches ("Υποκαταστήματα") per fiscal year: the Ypokat rows with their
// finalisation rows in Oristiks. A branch code (Ypokat.AA) names the same branch in every fiscal
// year of the company; 0 is the head office, which has no row.
//
// Every routine works on the company bound to the data module (Database::boundAfm()) and throws
// DbError on a storage failure.
#include <QList>
#include <QString>
#include <optional>

namespace vlt {

class Database;
class TdmTables;

struct BranchRec {
    int XrisiCode = 0;
    int AA = 0;         // branch code; 0 while a new branch has none yet
    int ArYpokat = 0;   // the branch number at the tax authority
    QString Descr;
    QString Dhmos;
    QString Odos;
    QString Arithmos;
    QString TK;
    int KatFpaCode = 1;  // 1 normal VAT regime, 2 reduced
    int BookType = 2;    // 1, 2 or 3 (book categories "Α", "Β", "Γ")
};

namespace branches {

QString missingNumberOrNameMessage();  // the editor's one validation message
QString inUseMessage();                // a branch with documents cannot be deleted
QString deleteQuestion();

// The branches of one fiscal year in code order.
QList<BranchRec> branchesOf(TdmTables& dm, int xrisiCode);
std::optional<BranchRec> loadBranch(TdmTables& dm, int xrisiCode, int aa);

// The code a new branch takes: one above the highest code of any fiscal year of the company,
// so that a code never names two different branches across the years.
int nextBranchCode(TdmTables& dm);

// Whether the fiscal year's documents (Parastat of that year) include one of the branch. The
// year need not be the bound one: its database is then attached for the one query. A year
// folder without a database holds no documents.
bool hasDocuments(Database& db, const QString& afm, int xrisiCode, int branchCode);

// Writes a new branch (its Ypokat row under the next code and its Oristiks row) in one
// transaction; sets b.AA and returns it.
int insertBranch(TdmTables& dm, BranchRec& b);
// Rewrites the columns of an existing branch (b.XrisiCode, b.AA); false when it has no row.
bool updateBranch(TdmTables& dm, const BranchRec& b);
// Deletes the branch's Oristiks row and its Ypokat row in one transaction. The print
// parameters of the branch stay.
void deleteBranch(TdmTables& dm, int xrisiCode, int aa);

}  // namespace branches

}  // namespace vlt
