/*
 * Reads and writes posting scenarios and their account rows in either the shared tables or the
 * open company's tables, the scope being picked from Kind through scopeOf. Each write that adds or
 * removes account rows also moves the matching shared Log.IsActive counter through moveCounter,
 * inside the same Transaction, so the rows and the counters change together. Inserts and the
 * exact-key scenario lookup pass their values through Database::storedRow before binding. The read
 * helpers map selected columns by position, so each column list must stay in step with the index
 * reads that follow it.
 */
#include "reference/scenarios/Scenarios.h"


#include "reference/CompanyCopy.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/Schema.h"
#include "platform/Storage.h"
#include "reference/chart/ChartStore.h"

namespace vlt::scenarios {

namespace {

// Date handed to ChartStore::describe for every account written to the print buffer.
const QString kFarDate = QStringLiteral("2099/12/31");

// The seven columns that identify one account row: the scenario (type code and name) followed by
// the five Log key columns. keyOf, keyWhere and the ORDER BY in accountsWhere all follow this
// order, and addAccount reads storedRow results back by these positions, so a change here must be
// matched in all of them.
const QStringList kKey = {QStringLiteral("ParCatCode"), QStringLiteral("Descr"),      QStringLiteral("LogType"),
                          QStringLiteral("LogPrimeLog"), QStringLiteral("LogSecLog"), QStringLiteral("LogFPAType"),
                          QStringLiteral("LogFPAKat")};

// The counters always live in the shared Log table, for company scenarios too.
QString logTable(Database& db) { return db.qualified(Scope::Shared, QStringLiteral("Log")); }
// Company scenarios use the company scope and shared ones the shared scope; table names and
// storedRow both go through this mapping.
Scope scopeOf(Kind kind) { return kind == Kind::Shared ? Scope::Shared : Scope::Company; }

// Wraps a code or name in double quotes for the confirmation texts.
QString quoted(const QString& t) { return QLatin1Char('"') + t + QLatin1Char('"'); }

// Raises (by +1, a counter below 1 becoming 1) or lowers (never below 0) the usage counter of
// the account; a missing Log row is skipped.
void moveCounter(Database& db, const ScenarioAccount& a, int by) {
    // Only the sign of by matters: any positive value raises by one, anything else lowers by one.
    // Raising turns -2 into 1 and 3 into 4; lowering leaves 0 at 0 and turns 3 into 2.
    const QString set = by > 0 ? QStringLiteral("CASE WHEN IsActive < 1 THEN 1 ELSE IsActive + 1 END")
                               : QStringLiteral("CASE WHEN IsActive - 1 < 0 THEN 0 ELSE IsActive - 1 END");
    // The Log row is matched on the account's five Log key fields; with no match no row is
    // updated.
    db.exec(QStringLiteral("UPDATE %1 SET IsActive = %2 WHERE Type = ? AND PrimeLog = ? AND SecLog = ? "
                           "AND FPAType = ? AND FPAKat = ?")
                .arg(logTable(db), set),
            {a.LogType, a.LogPrimeLog, a.LogSecLog, a.LogFPAType, a.LogFPAKat});
}

// Maps a row selected with scenarioColumns(kind) by position; any nonzero NoSyn or WithMSKK reads
// as true. The seventh column is read only for shared rows, because company rows are selected with
// six.
ScenarioRec scenarioOf(Kind kind, const QVariantList& r) {
    ScenarioRec s;
    s.ParCatCode = r.value(0).toString();
    s.Descr = r.value(1).toString();
    s.NoSyn = r.value(2).toInt() != 0;
    s.EForosDescr = r.value(3).toString();
    s.EForosToSyn = r.value(4).toInt();
    s.WithMSKK = r.value(5).toInt() != 0;
    if (kind == Kind::Shared) s.EForosDescr2 = r.value(6).toString();
    return s;
}

// The order here must match the positions scenarioOf reads.
QString scenarioColumns(Kind kind) {
    return kind == Kind::Shared ? QStringLiteral("ParCatCode, Descr, NoSyn, EForosDescr, EForosToSyn, WithMSKK, EForosDescr2")
                                : QStringLiteral("ParCatCode, Descr, NoSyn, EForosDescr, EForosToSyn, WithMSKK");
}

// The seven key columns followed by ten tax columns, seventeen in all, in the order accountsWhere
// reads them (indexes 0..16) and addAccount binds them; the list is built once, on first use.
const QStringList& accountColumns() {
    static const QStringList c = kKey + QStringList{QStringLiteral("TaxisType"),       QStringLiteral("TaxisFPAPer"),
                                                    QStringLiteral("TaxisFPAEka"),     QStringLiteral("TaxisE3"),
                                                    QStringLiteral("TaxisFPAPerCode"), QStringLiteral("TaxisFPAEkaCode"),
                                                    QStringLiteral("TaxisE3Code"),     QStringLiteral("TaxisE3Prosimo"),
                                                    QStringLiteral("TaxisEnimSyn"),    QStringLiteral("CalcEForo")};
    return c;
}

// Key values in kKey order, for binding against keyWhere or as the first seven insert values.
QVariantList keyOf(const ScenarioAccount& a) {
    return {a.ParCatCode, a.Descr, a.LogType, a.LogPrimeLog, a.LogSecLog, a.LogFPAType, a.LogFPAKat};
}

// With kKey this yields "ParCatCode = ? AND Descr = ? AND ... AND LogFPAKat = ?", seven
// placeholders that line up with keyOf.
QString keyWhere() {
    QStringList parts;
    for (const QString& k : kKey) parts << k + QStringLiteral(" = ?");
    return parts.join(QStringLiteral(" AND "));
}

// Selects the account rows matching where and binds, sorted by the key. Company tables carry ten
// more columns, MSKKCode1..MSKKCode10, appended after the seventeen common ones, so they are read
// from index 17 on.
QList<ScenarioAccount> accountsWhere(Database& db, Kind kind, const QString& where, const QVariantList& binds) {
    QStringList cols = accountColumns();
    if (kind == Kind::Company)
        for (int i = 1; i <= kMaxActivities; ++i) cols << QStringLiteral("MSKKCode%1").arg(i);
    QList<ScenarioAccount> r;
    for (const QVariantList& v : db.select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                                               .arg(cols.join(QStringLiteral(", ")), accountTable(db, kind), where,
                                                    kKey.join(QStringLiteral(", "))),
                                           binds)) {
        ScenarioAccount a;
        a.ParCatCode = v[0].toString();
        a.Descr = v[1].toString();
        a.LogType = v[2].toInt();
        a.LogPrimeLog = v[3].toString();
        a.LogSecLog = v[4].toString();
        a.LogFPAType = v[5].toInt();
        a.LogFPAKat = v[6].toInt();
        a.TaxisType = v[7].toInt();
        a.TaxisFPAPer = v[8].toInt() != 0;
        a.TaxisFPAEka = v[9].toInt() != 0;
        a.TaxisE3 = v[10].toInt() != 0;
        a.TaxisFPAPerCode = v[11].toString();
        a.TaxisFPAEkaCode = v[12].toString();
        a.TaxisE3Code = v[13].toString();
        a.TaxisE3Prosimo = v[14].toString();
        a.TaxisEnimSyn = v[15].toInt();
        a.CalcEForo = v[16].toInt();
        // Activity codes are collected in column order up to the first empty one; for example,
        // codes in MSKKCode1, MSKKCode2 and MSKKCode4 give a list of two.
        if (kind == Kind::Company)
            for (int i = 0; i < kMaxActivities; ++i) {
                const QString code = v[17 + i].toString();
                if (code.isEmpty()) break;
                a.MSKKCodes << code;
            }
        r.append(a);
    }
    return r;
}

}  // namespace

namespace msg {
// User texts for refusals and questions, returned inside an Outcome or used by the callers;
// nothing in this file shows them.
QString nameExists() {
    return QStringLiteral("ΠΡΟΣΟΧΗ!!!! Η ονομασίου του Σεναρίου που προσπαθείτε να αποθηκεύσετε υπάρχει ήδη. Η "
                          "αποθήκευση ακυρώνεται");
}
QString saved() { return QStringLiteral("Η αποθήκεση ολοκληρώθηκε με επιτυχία"); }
QString twoAccountLimit() {
    return QStringLiteral("Δεν μπορείτε να εισάγετε πάνω από 2 λογαριασμούς σε σενάριο το οποίο έχει ανάλυση "
                          "λογαριασμών ανά ΚΑΔ");
}
QString noTypeGroups() {
    return QStringLiteral("Στο συγκεκριμένο τύπο παραστατικού δεν έχετε αντιστοιχίσει καμμία ομάδα 2-Βάθμιων "
                          "Λογαριασμών. Η διαδικασία ακυρώνεται");
}
QString accountExists() { return QStringLiteral("Ο Λογαριασμός υπάρχει ήδη στο σενάριο. Η Εισαγωγή Ακυρώνεται"); }
QString calcEForoQuestion() {
    return QStringLiteral("Το σενάριο περιέχει Υπολογισμό Ειδικού Φόρου. Θέλετε να ισχύει για αυτόν τον λογαριασμό");
}
QString removeAccountQuestion(const QString& code, const QString& descr) {
    return QStringLiteral("Να γίνει η Διαγραφή του Λογαριασμού ") + quoted(code) + QStringLiteral(" - ") +
           quoted(descr) + QStringLiteral(";");
}
QString accountRowMissing() { return QStringLiteral("Πρόβλημα με το αρχείο των Λογαραισμών Σεναρίων"); }
QString builtInName() {
    return QStringLiteral("Το συγκεκριμένο Σενάριο δεν μπορεί να διαγραφεί γιατί χρησιμοποιείται από την εφαρμογή "
                          "ως πρότυπο.");
}
QString deleteQuestion(const QString& name, const QString& typeCode, const QString& typeDescr) {
    return QStringLiteral("Να γίνει η Διαγραφή του Σεναρίου ") + quoted(name) + QStringLiteral(" του παραστατικού : ") +
           typeCode + QStringLiteral(" - ") + typeDescr;
}
QString noScenarioForType() { return QStringLiteral("Δεν υπάρχει Σενάριο για το συγκεκριμένο είδος παραστατικού"); }
QString tooManyActivities() {
    return QStringLiteral("Δεν μπορείτε να επιλέξετε πάνω από 10 δραστηριότητες για έναν λογαριασμό. Η Εισαγωγή "
                          "Ακυρώνεται");
}
QString copyTitle() { return QStringLiteral("Αντιγραφή Σεναρίων "); }
QString copyPrompt() { return QStringLiteral("Α.Φ.Μ. αντιγραφόμενης εταιρείας "); }
QString copyProposedText() { return QStringLiteral("{Δώστε ΑΦΜ}"); }
QString copyNoSource() {
    return QStringLiteral("Δεν υπάρχουν Σενάρια Εταιρείας για το ΑΦΜ που πληκτρολογήσατε. Η διαδικασία ακυρώνεται");
}
QString copyQuestion() {
    return QStringLiteral("Τα Σενάρια της εταιρείας θα αντικατασταθούν. Ειστε σίγουροι ότι θέλετε να προχωρήσετε;");
}
}  // namespace msg

const QStringList& builtInNames() {
    static const QStringList names = {
        QStringLiteral("ΗΜΕΡΗΣΙΟ ΔΕΛΤΙΟ Ζ"),      QStringLiteral("ΠΩΛΗΣΕΙΣ ΜΕ ΚΑΝΟΝΙΚΟ ΦΠΑ"),
        QStringLiteral("ΑΓΟΡΕΣ ΜΕ ΚΑΝΟΝΙΚΟ ΦΠΑ"), QStringLiteral("ΠΛΗΡΩΜΗ ΡΕΥΜΑΤΟΣ (Δ.Ε.Η)"),
        QStringLiteral("ΠΛΗΡΩΜΗ ΤΗΛΕΦΩΝΙΑΣ"),     QStringLiteral("ΠΛΗΡΩΜΗ ΥΔΡΕΥΣΗΣ"),
        QStringLiteral("ΑΜΟΙΒΕΣ ΠΡΟΣΩΠΙΚΟΥ")};
    return names;
}

// Exact string comparison against the seven reserved names, so a name differing in case or spacing
// is not treated as reserved.
bool isBuiltInName(const QString& name) { return builtInNames().contains(name); }

// Both kinds use tables named Senaria and SenLogs; Kind only picks the scope that qualifies them.
QString scenarioTable(Database& db, Kind kind) { return db.qualified(scopeOf(kind), QStringLiteral("Senaria")); }
QString accountTable(Database& db, Kind kind) { return db.qualified(scopeOf(kind), QStringLiteral("SenLogs")); }

// The type and name are bound as storedRow returns them for the two key columns, which is the same
// call insertScenario makes on its values. When several rows match, the first one returned is
// used.
std::optional<ScenarioRec> findScenario(Database& db, Kind kind, const QString& type, const QString& name) {
    const QList<QVariantList> r =
        db.select(QStringLiteral("SELECT %1 FROM %2 WHERE ParCatCode = ? AND Descr = ?")
                      .arg(scenarioColumns(kind), scenarioTable(db, kind)),
                  Database::storedRow(scopeOf(kind), QStringLiteral("Senaria"),
                                      {QStringLiteral("ParCatCode"), QStringLiteral("Descr")}, {type, name}));
    if (r.isEmpty()) return std::nullopt;
    return scenarioOf(kind, r.first());
}

// An empty type drops the WHERE clause and binds nothing; otherwise exactly one placeholder is
// bound, to the type.
QList<ScenarioRec> scenariosOf(Database& db, Kind kind, const QString& type) {
    const bool all = type.isEmpty();
    QList<ScenarioRec> r;
    for (const QVariantList& v :
         db.select(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY Descr, ParCatCode")
                       .arg(scenarioColumns(kind), scenarioTable(db, kind),
                            all ? QString() : QStringLiteral("WHERE ParCatCode = ?")),
                   all ? QVariantList{} : QVariantList{type}))
        r.append(scenarioOf(kind, v));
    return r;
}

// The name is bound as given. ORDER BY ParCatCode with LIMIT 1 picks the lowest type code when
// several types share the name.
std::optional<ScenarioRec> findScenarioByName(Database& db, Kind kind, const QString& name) {
    const QList<QVariantList> r = db.select(QStringLiteral("SELECT %1 FROM %2 WHERE Descr = ? ORDER BY ParCatCode LIMIT 1")
                                                .arg(scenarioColumns(kind), scenarioTable(db, kind)),
                                            {name});
    if (r.isEmpty()) return std::nullopt;
    return scenarioOf(kind, r.first());
}

// Matches on the first two key columns only, with the type and name bound as given.
QList<ScenarioAccount> scenarioAccounts(Database& db, Kind kind, const QString& type, const QString& name) {
    return accountsWhere(db, kind, QStringLiteral("ParCatCode = ? AND Descr = ?"), {type, name});
}

// The duplicate check runs inside the transaction, so the check and the insert see the same rows;
// a refusal returns before commit.
Outcome insertScenario(Database& db, Kind kind, const ScenarioRec& s) {
    Transaction tr(db);
    if (findScenario(db, kind, s.ParCatCode, s.Descr)) return Outcome::refused(msg::nameExists());
    QStringList cols = {QStringLiteral("ParCatCode"), QStringLiteral("Descr"),       QStringLiteral("NoSyn"),
                        QStringLiteral("EForosDescr"), QStringLiteral("EForosToSyn"), QStringLiteral("WithMSKK")};
    QVariantList values = {s.ParCatCode, s.Descr, int(s.NoSyn), s.EForosDescr, s.EForosToSyn, int(s.WithMSKK)};
    // Only the shared table has EForosDescr2, so company inserts bind six columns and shared ones
    // seven.
    if (kind == Kind::Shared) {
        cols << QStringLiteral("EForosDescr2");
        values << s.EForosDescr2;
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(scenarioTable(db, kind), cols.join(QStringLiteral(", ")), Database::placeholders(cols.size())),
            Database::storedRow(scopeOf(kind), QStringLiteral("Senaria"), cols, values));
    tr.commit();
    return {};
}

// Only shared scenarios with WithMSKK set are limited; every other case passes at once. For
// example, with two account rows already under the type and name, a count of 2 refuses a third.
Outcome checkAccountLimit(Database& db, Kind kind, const ScenarioRec& s) {
    if (kind != Kind::Shared || !s.WithMSKK) return {};
    const int count = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ParCatCode = ? AND Descr = ?")
                                    .arg(accountTable(db, kind)),
                                {s.ParCatCode, s.Descr})
                          .toInt();
    return count >= 2 ? Outcome::refused(msg::twoAccountLimit()) : Outcome{};
}

// Reads the type's (PrimeLog, SecLog) pairs from the shared ParTeam table; past the hundredth pair
// in key order, the rest are not returned.
QList<QPair<QString, QString>> typeGroups(Database& db, const QString& type) {
    QList<QPair<QString, QString>> r;
    for (const QVariantList& v : db.select(QStringLiteral("SELECT PrimeLog, SecLog FROM %1 WHERE ParCatCode = ? "
                                                          "ORDER BY PrimeLog, SecLog LIMIT 100")
                                               .arg(db.qualified(Scope::Shared, QStringLiteral("ParTeam"))),
                                           {type}))
        r.append({v[0].toString(), v[1].toString()});
    return r;
}

Outcome addAccount(Database& db, Kind kind, const ScenarioAccount& a) {
    // The activity limit is checked before any database work.
    if (a.MSKKCodes.size() > kMaxActivities) return Outcome::refused(msg::tooManyActivities());
    // Builds the key used for the duplicate check, the insert and the counter from the values
    // storedRow returns for the seven key columns. Only the four text fields are taken back; the
    // three integer Log fields keep the caller's values.
    const ScenarioAccount key = [&] {
        ScenarioAccount k = a;
        const QVariantList stored =
            Database::storedRow(scopeOf(kind), QStringLiteral("SenLogs"), kKey, keyOf(a));
        k.ParCatCode = stored[0].toString();
        k.Descr = stored[1].toString();
        k.LogPrimeLog = stored[3].toString();
        k.LogSecLog = stored[4].toString();
        return k;
    }();
    Transaction tr(db);
    // The row counts as existing when scalar returns a valid value for SELECT 1 on the full key.
    if (db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(accountTable(db, kind), keyWhere()), keyOf(key)).isValid())
        return Outcome::refused(msg::accountExists());
    // The two-account limit applies only to shared scenarios, and only when the scenario row is
    // found; an account naming a missing scenario is inserted without the check.
    if (kind == Kind::Shared) {
        const std::optional<ScenarioRec> s = findScenario(db, kind, a.ParCatCode, a.Descr);
        if (s) {
            const Outcome limit = checkAccountLimit(db, kind, *s);
            if (!limit.ok) return limit;
        }
    }
    QStringList cols = accountColumns();
    // The values start with the stored key, so the inserted row and the counter update use the
    // same key text.
    QVariantList values = keyOf(key);
    values << a.TaxisType << int(a.TaxisFPAPer) << int(a.TaxisFPAEka) << int(a.TaxisE3) << a.TaxisFPAPerCode
           << a.TaxisFPAEkaCode << a.TaxisE3Code << a.TaxisE3Prosimo << a.TaxisEnimSyn << a.CalcEForo;
    // Company rows get one MSKKCodeN column per listed code, numbered from 1; columns with no code
    // are left out of the insert.
    if (kind == Kind::Company)
        for (int i = 0; i < a.MSKKCodes.size(); ++i) {
            cols << QStringLiteral("MSKKCode%1").arg(i + 1);
            values << a.MSKKCodes[i];
        }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(accountTable(db, kind), cols.join(QStringLiteral(", ")), Database::placeholders(cols.size())),
            Database::storedRow(scopeOf(kind), QStringLiteral("SenLogs"), cols, values));
    // The counter rises inside the transaction, so it is committed together with the new row.
    moveCounter(db, key, +1);
    tr.commit();
    return {};
}

// Deletes by the full key as given, without storedRow; execCount reports how many rows were
// removed.
Outcome removeAccount(Database& db, Kind kind, const ScenarioAccount& key) {
    Transaction tr(db);
    const int removed =
        db.execCount(QStringLiteral("DELETE FROM %1 WHERE %2").arg(accountTable(db, kind), keyWhere()), keyOf(key));
    // When nothing is deleted the call is refused, so the counter is never lowered for an absent
    // row.
    if (removed == 0) return Outcome::refused(msg::accountRowMissing());
    moveCounter(db, key, -1);
    tr.commit();
    return {};
}

Outcome deleteScenario(Database& db, Kind kind, const QString& type, const QString& name) {
    // Reserved names are refused only for shared scenarios; a company scenario with a reserved
    // name can be deleted.
    if (kind == Kind::Shared && isBuiltInName(name)) return Outcome::refused(msg::builtInName());
    Transaction tr(db);
    // The counters must be lowered before the rows go, because the account list is read from the
    // rows themselves; each row lowers its account's counter by one.
    for (const ScenarioAccount& a : scenarioAccounts(db, kind, type, name)) moveCounter(db, a, -1);
    // The account rows are deleted first, then the scenario row, both on the type and name as
    // given.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ParCatCode = ? AND Descr = ?").arg(accountTable(db, kind)), {type, name});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ParCatCode = ? AND Descr = ?").arg(scenarioTable(db, kind)), {type, name});
    tr.commit();
    return {};
}

// acPrnSenariaExecute: one row per shared scenario, the codes of its first six accounts at the
// far date.
void fillScenarioPrintBuffer(Database& db) {
    const QString yes = QStringLiteral("ΝΑΙ");
    const QString buffer = db.qualified(Scope::Temp, QStringLiteral("GenPrn"));
    QList<QVariantList> rows;
    // Every shared scenario, in name order and then type order.
    for (const ScenarioRec& s : scenariosOf(db, Kind::Shared, QString())) {
        // The first six cells are the type, the name, a yes mark when NoSyn is not set, the EForos
        // text, a yes mark for WithMSKK and a yes mark when EForosToSyn is 1. The six account
        // codes follow, for twelve cells matching Col1..Col12.
        QVariantList row = {s.ParCatCode, s.Descr, s.NoSyn ? QString() : yes, s.EForosDescr,
                            s.WithMSKK ? yes : QString(), s.EForosToSyn == 1 ? yes : QString()};
        const QList<ScenarioAccount> accounts = scenarioAccounts(db, Kind::Shared, s.ParCatCode, s.Descr);
        // Scenarios with fewer than six accounts get empty codes in the remaining cells; accounts
        // past the sixth are not printed.
        for (int i = 0; i < 6; ++i) {
            QString code, descr;
            if (i < accounts.size()) {
                const ScenarioAccount& a = accounts[i];
                // describe fills code for the account's five Log keys at kFarDate.
                chart::ChartStore(dmTables()).describe({a.LogType, a.LogPrimeLog, a.LogSecLog, a.LogFPAType, a.LogFPAKat}, kFarDate, code, descr);
            }
            row << code;
        }
        rows.append(row);
    }
    QStringList cols;
    for (int i = 1; i <= 12; ++i) cols << QStringLiteral("Col%1").arg(i);
    // All rows are gathered before the transaction; the buffer is then emptied and refilled inside
    // it, so it is replaced as a whole.
    Transaction tr(db);
    db.exec(QStringLiteral("DELETE FROM %1").arg(buffer));
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(buffer, cols.join(QStringLiteral(", ")), Database::placeholders(cols.size()));
    for (const QVariantList& r : rows) db.exec(insert, r);
    tr.commit();
}

// ---- Copy from another company -------------------------------------------------------------

void copyScenariosFrom(Database& db, const QString& sourceFile) {
    // The company's SenLogs table is the one counted, both before and after the copy.
    const QString accounts = accountTable(db, Kind::Company);
    const QString log = logTable(db);
    // Each account's counter moves by the number of scenario rows that name it: lowered for the
    // old rows (never below 0), raised for the new ones (a counter below 1 counting as 0).
    const auto adjust = [&](bool raise) {
        // Counts the rows per account key in that table: run before the copy it sees the old rows,
        // and run after it the new ones.
        const QList<QVariantList> groups =
            db.select(QStringLiteral("SELECT LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, COUNT(*) FROM %1 "
                                     "GROUP BY LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat")
                          .arg(accounts));
        const QString sql =
            QStringLiteral("UPDATE %1 SET IsActive = %2 WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? "
                           "AND FPAKat = ?")
                .arg(log, raise ? QStringLiteral("max(IsActive, 0) + ?") : QStringLiteral("max(0, IsActive - ?)"));
        // The count is bound first, for the ? in the SET part, then the five key values. For
        // example, three old rows naming an account whose IsActive is 5 lower it to 2; two new
        // rows for an account at -1 raise it to 2.
        for (const QVariantList& g : groups) db.exec(sql, {g[5], g[0], g[1], g[2], g[3], g[4]});
    };
    // The first callback lowers and the second raises; copyCompanyTables decides at which points
    // of the copy they run.
    reference::copyCompanyTables(db, sourceFile, {QStringLiteral("Senaria"), QStringLiteral("SenLogs")},
                                 [&] { adjust(false); }, [&] { adjust(true); });
}

}  // namespace vlt::scenarios
