#pragma once
// Posting scenarios: the shared ones ("Tables/": Senaria, SenLogs) and the open company's own
// (the company's Senaria, SenLogs with MSKKCode1..10). A scenario belongs to one document type
// and lists the accounts of the lines it fills; adding an account raises the account's usage
// counter Log.IsActive, removing one lowers it (never below 0), in the same transaction as the
// scenario rows. Nothing here shows a message: refusals come back as an Outcome.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace vlt {
class Database;
}

namespace vlt::scenarios {

enum class Kind { Shared, Company };

namespace msg {
QString nameExists();
QString saved();
QString twoAccountLimit();
QString noTypeGroups();
QString accountExists();
QString calcEForoQuestion();
QString removeAccountQuestion(const QString& code, const QString& descr);
QString accountRowMissing();
QString builtInName();
QString deleteQuestion(const QString& name, const QString& typeCode, const QString& typeDescr);
QString noScenarioForType();
QString tooManyActivities();
QString copyTitle();
QString copyPrompt();
QString copyProposedText();
QString copyNoSource();
QString copyQuestion();
}  // namespace msg

// The result of a write: ok, or the refusal to show.
struct Outcome {
    bool ok = true;
    QString message;
    static Outcome refused(const QString& m) { return {false, m}; }
};

// The seven names reserved by the program, in the order of the entry window's buttons.
const QStringList& builtInNames();
bool isBuiltInName(const QString& name);

inline constexpr int kMaxActivities = 10;  // MSKKCode1..MSKKCode10

struct ScenarioRec {
    QString ParCatCode;
    QString Descr;
    bool NoSyn = false;
    QString EForosDescr;
    QString EForosDescr2;  // shared scenarios only
    int EForosToSyn = 0;
    bool WithMSKK = false;
};

struct ScenarioAccount {
    QString ParCatCode;
    QString Descr;
    int LogType = 0;
    QString LogPrimeLog;
    QString LogSecLog;
    int LogFPAType = 0;
    int LogFPAKat = 0;
    int TaxisType = 0;
    bool TaxisFPAPer = false;
    bool TaxisFPAEka = false;
    bool TaxisE3 = false;
    QString TaxisFPAPerCode;
    QString TaxisFPAEkaCode;
    QString TaxisE3Code;
    QString TaxisE3Prosimo;
    int TaxisEnimSyn = 0;
    int CalcEForo = 0;
    QStringList MSKKCodes;  // company scenarios: the activity codes, at most ten
};

// Qualified table names of the kind ("main.Senaria" / the company's "comp.Senaria").
QString scenarioTable(Database& db, Kind kind);
QString accountTable(Database& db, Kind kind);

std::optional<ScenarioRec> findScenario(Database& db, Kind kind, const QString& type, const QString& name);
// The scenarios of a document type in name order; with an empty type those of every type.
QList<ScenarioRec> scenariosOf(Database& db, Kind kind, const QString& type);
// The first scenario of that name whatever its type (by name, then type code).
std::optional<ScenarioRec> findScenarioByName(Database& db, Kind kind, const QString& name);
// The scenario's accounts in key order (type, first-level, second-level, VAT keys).
QList<ScenarioAccount> scenarioAccounts(Database& db, Kind kind, const QString& type, const QString& name);

// A new scenario; refused when the name exists under the same type.
Outcome insertScenario(Database& db, Kind kind, const ScenarioRec& s);
// Whether one more account may be added: a shared scenario split by activity holds two.
Outcome checkAccountLimit(Database& db, Kind kind, const ScenarioRec& s);
// The account groups (PrimeLog, SecLog) a document type allows, in key order, at most 100.
QList<QPair<QString, QString>> typeGroups(Database& db, const QString& type);
// Adds an account (its Descr/ParCatCode name the scenario) and raises its Log.IsActive, in one
// transaction; refused when the scenario holds it already or lists more than ten activities.
Outcome addAccount(Database& db, Kind kind, const ScenarioAccount& a);
// Removes the account row with that key and lowers its counter, in one transaction.
Outcome removeAccount(Database& db, Kind kind, const ScenarioAccount& key);
// Deletes the scenario with its accounts, lowering each account's counter, in one transaction.
// A shared scenario with a reserved name is refused.
Outcome deleteScenario(Database& db, Kind kind, const QString& type, const QString& name);

// Fills the shared print buffer GenPrn with one row per shared scenario (acPrnSenaria).
void fillScenarioPrintBuffer(Database& db);

// ---- Copy of another company's scenarios ------------------------------------------------------

// The copy of the scenarios: the counters of the accounts named by the old scenarios are lowered
// and those of the new ones raised, all in the copy's transaction.
void copyScenariosFrom(Database& db, const QString& sourceFile);

}  // namespace vlt::scenarios
