#pragma once
// Counterparties (shared table Syn, one row per tax number) and their branches (SynYpok, one row
// per branch name within a counterparty): the records, loads, saves, the usage tests and the
// deletes. Nothing here shows a message; the windows show the texts of namespace msg.
//
// Usage: documents store the counterparty's AFM (Parastat.CustAFM) and the branch's name
// (Parastat.YpokDescr) and raise the usage counters (IsActive) when they are saved. A row is in
// use while its counter is above 0 or while any document of any company of the installation
// names it, so that a counter that drifted never lets a used row go.
#include <QList>
#include <QString>
#include <optional>

namespace vlt {
class Database;
class Table;
}  // namespace vlt

namespace vlt::counterparties {

// One row of Syn.
struct SynRec {
    QString Afm;
    int KatFpaCode = 1;  // 1 normal, 2 reduced VAT regime
    QString LastName;
    QString Name;
    QString FatherName;
    QString AT;
    QString Profession;
    int CountryType = 0;  // 0 Greece, 1 European Union, 2 third countries
    QString Country;
    QString CountryCode;
    QString Dhmos;
    QString Odos;
    QString Arithmos;
    QString TK;
    QString Tel1;
    QString Tel2;
    QString Fax;
    QString Comments;
    bool MYF = true;      // included in the customer/supplier lists
    QString MYFCategory;  // KepyoKat.Code
    QString DOY;
    QString DOYCode;
    int FUELEidos = 0;  // 1: sends no detailed records to myDATA
    int IsActive = 0;   // usage counter; never written by a save

    bool operator==(const SynRec&) const = default;
};

// One row of SynYpok.
struct SynYpokRec {
    QString Afm;
    QString Descr;
    QString Country;
    QString Dhmos;
    QString Odos;
    QString Arithmos;
    QString TK;
    int KatFpaCode = 1;
    int IsActive = 0;  // usage counter; never written by a save
    int ArYpokat = 0;  // branch number at the tax authority

    bool operator==(const SynYpokRec&) const = default;
};

namespace msg {
QString noAfm();
QString saved();
QString overwriteQuestion();
QString closeQuestion();
// A save of a new counterparty whose AFM another one holds: that one is shown, nothing written.
QString storedShown();
QString emptyFile();
QString inUse();
// The delete question: the AFM between a double quote and a blank and a double quote.
QString deleteQuestion(const QString& afm);
QString branchNoDescr();
QString branchOverwriteQuestion();
QString branchInUse();
QString branchDeleteQuestion(const QString& descr);
}  // namespace msg

// The width of a text column of Syn or SynYpok: the most an editor takes.
int columnWidth(const QString& table, const QString& column);

enum class SaveResult {
    Refused,      // nothing to save under: a blank AFM, or a blank branch name
    Exists,       // a row with that key exists and no overwrite was asked: nothing written
    Inserted,     // a new row with the counter 0
    Overwritten,  // the existing row took every column but its counter
};

enum class DeleteResult {
    Deleted,
    InUse,    // refused: the counter is above 0 or a document names the row
    Missing,  // no such row (another station deleted it meanwhile)
};

// ---- Counterparties

// The counterparty on the current row of a cursor over Syn.
SynRec counterpartyFromRow(const Table& syn);
std::optional<SynRec> loadCounterparty(Database& db, const QString& afm);
bool counterpartyExists(Database& db, const QString& afm);
// The description of a list category (KepyoKat); empty when there is none with that code.
QString categoryDescr(Database& db, const QString& code);

// In one transaction: a blank AFM is refused; a new AFM is inserted with IsActive 0; an
// existing one is overwritten (every column but IsActive) when overwrite is set, else left as
// it is. The AFM is stored without blanks around it.
SaveResult saveCounterparty(Database& db, const SynRec& rec, bool overwrite);

// Whether a document of any company of the installation names the AFM.
bool documentsNameCounterparty(Database& db, const QString& afm);
bool counterpartyInUse(Database& db, const QString& afm);
// Deletes the counterparty with its branches when it is not in use; the counter and the
// documents of the open company are tested again inside the transaction of the delete.
DeleteResult deleteCounterparty(Database& db, const QString& afm);

// ---- Branches

// The branch on the current row of a cursor over SynYpok.
SynYpokRec branchFromRow(const Table& synYpok);
QList<SynYpokRec> branchesOf(Database& db, const QString& afm);
std::optional<SynYpokRec> loadBranch(Database& db, const QString& afm, const QString& descr);

// In one transaction: a blank name is refused; a new (Afm, Descr) is inserted with IsActive 0;
// an existing one takes Country, Dhmos, Odos, Arithmos, TK, KatFpaCode and ArYpokat when
// overwrite is set, else is left as it is.
SaveResult saveBranch(Database& db, const SynYpokRec& rec, bool overwrite);

// Whether a document of any company names the branch (its AFM and its name).
bool documentsNameBranch(Database& db, const QString& afm, const QString& descr);
bool branchInUse(Database& db, const QString& afm, const QString& descr);
DeleteResult deleteBranch(Database& db, const QString& afm, const QString& descr);

}  // namespace vlt::counterparties
