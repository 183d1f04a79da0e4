// The first step of the data upgrade: the myDATA columns and the rows of the myDATA
// classification in the shared chart of accounts, document types, scenarios and special taxes.
#include <QFileInfo>
#include <functional>

#include "core/CompanyDatabases.h"
#include "core/DataModule.h"
#include "maintenance/UpgradeSteps.h"
#include "maintenance/UpgradeWalk.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt::maintenance {

namespace {

const QString kRowsCompanyAlias = QStringLiteral("upgcomp1");
const QString kRowsYearAlias = QStringLiteral("upgyear1");

QString quotedList(const QStringList& names, const QString& glue) {
    QStringList q;
    for (const QString& n : names) q << QLatin1Char('"') + n + QLatin1Char('"') + glue;
    return q.join(QStringLiteral(" AND "));
}

// The row changes of the step, on the shared tables. Table and column names are the program's
// own; every value is bound.
class SharedRows {
public:
    explicit SharedRows(Database& db) : m_db(db) {}

    // Inserts the row when no row has its key (the first keyCount columns); a row that has it is
    // left unchanged.
    void insertWhenMissing(const QString& table, const QStringList& columns, const QVariantList& values, int keyCount) {
        const QVariantList stored = Database::storedRow(Scope::Shared, table, columns, values);
        QStringList quoted;
        for (const QString& c : columns) quoted << QLatin1Char('"') + c + QLatin1Char('"');
        const QString sql = QStringLiteral("INSERT INTO main.\"%1\" (%2) SELECT %3 WHERE NOT EXISTS (SELECT 1 FROM main.\"%1\" WHERE %4)")
                                .arg(table, quoted.join(QStringLiteral(", ")), Database::placeholders(columns.size()),
                                     quotedList(columns.mid(0, keyCount), QStringLiteral(" = ?")));
        m_db.exec(sql, stored + stored.mid(0, keyCount));
    }

    // Sets the values on the row with the key, when there is one. A change of key columns whose
    // new key another row already holds leaves the row as it is (the other row stays the one).
    void changeWhenPresent(const QString& table, const QStringList& keyColumns, const QVariantList& key,
                           const QStringList& columns, const QVariantList& values) {
        QStringList sets;
        for (const QString& c : columns) sets << QLatin1Char('"') + c + QStringLiteral("\" = ?");
        const QString sql = QStringLiteral("UPDATE OR IGNORE main.\"%1\" SET %2 WHERE %3")
                                .arg(table, sets.join(QStringLiteral(", ")), quotedList(keyColumns, QStringLiteral(" = ?")));
        m_db.exec(sql, Database::storedRow(Scope::Shared, table, columns, values) +
                           Database::storedRow(Scope::Shared, table, keyColumns, key));
    }

    // Table 1.
    void secondLevel(const char* group, const char* code, const char* descr) {
        insertWhenMissing(QStringLiteral("SecLog"),
                          {QStringLiteral("PrimeLogCode"), QStringLiteral("Code"), QStringLiteral("Descr"), QStringLiteral("IsActive"),
                           QStringLiteral("IsQxLog")},
                          {QString::fromLatin1(group), QString::fromLatin1(code), QString::fromUtf8(descr), 0, 1}, 2);
    }
    // Table 2.
    void secondLevelDescr(const char* group, const char* code, const char* descr) {
        changeWhenPresent(QStringLiteral("SecLog"), {QStringLiteral("PrimeLogCode"), QStringLiteral("Code")},
                          {QString::fromLatin1(group), QString::fromLatin1(code)}, {QStringLiteral("Descr")}, {QString::fromUtf8(descr)});
    }
    // Table 3.
    void account(int type, const char* group, const char* code, int fpaType, int fpaKat) {
        insertWhenMissing(QStringLiteral("Log"),
                          {QStringLiteral("Type"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog"), QStringLiteral("FPAType"),
                           QStringLiteral("FPAKat"), QStringLiteral("TaxisType"), QStringLiteral("TaxisFPAPer"),
                           QStringLiteral("TaxisFPAEka"), QStringLiteral("TaxisE3"), QStringLiteral("IsActive")},
                          {type, QString::fromLatin1(group), QString::fromLatin1(code), fpaType, fpaKat, -1, false, false, false, 0}, 5);
    }
    void parTeam(const char* docType, const char* group, const char* code) {
        insertWhenMissing(QStringLiteral("ParTeam"), {QStringLiteral("ParCatCode"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog")},
                          {QString::fromUtf8(docType), QString::fromLatin1(group), QString::fromLatin1(code)}, 3);
    }
    void parTeamChange(const char* docType, const char* group, const char* code, const char* newGroup, const char* newCode) {
        changeWhenPresent(QStringLiteral("ParTeam"), {QStringLiteral("ParCatCode"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog")},
                          {QString::fromUtf8(docType), QString::fromLatin1(group), QString::fromLatin1(code)},
                          {QStringLiteral("PrimeLog"), QStringLiteral("SecLog")},
                          {QString::fromLatin1(newGroup), QString::fromLatin1(newCode)});
    }
    // The scenario line (docType, descr, 2, group, code, 1, 0) moved to another account.
    void senLogChange(const char* docType, const char* descr, const char* group, const char* code, const char* newGroup,
                      const char* newCode) {
        changeWhenPresent(QStringLiteral("SenLogs"),
                          {QStringLiteral("ParCatCode"), QStringLiteral("Descr"), QStringLiteral("LogType"), QStringLiteral("LogPrimeLog"),
                           QStringLiteral("LogSecLog"), QStringLiteral("LogFPAType"), QStringLiteral("LogFPAKat")},
                          {QString::fromUtf8(docType), QString::fromUtf8(descr), 2, QString::fromLatin1(group), QString::fromLatin1(code), 1, 0},
                          {QStringLiteral("LogPrimeLog"), QStringLiteral("LogSecLog")},
                          {QString::fromLatin1(newGroup), QString::fromLatin1(newCode)});
    }
    // Table 6.
    void documentType(const char* code, const char* descr, int parType, int myfNew, int eidosMyData) {
        insertWhenMissing(QStringLiteral("ParCat"),
                          {QStringLiteral("Code"), QStringLiteral("Descr"), QStringLiteral("ParType"), QStringLiteral("Prosimo"),
                           QStringLiteral("MYF"), QStringLiteral("IsParoxi"), QStringLiteral("MYFNew"), QStringLiteral("ParEidosMyData")},
                          {QString::fromUtf8(code), QString::fromUtf8(descr), parType, QStringLiteral("+"), 4, false, myfNew, eidosMyData},
                          1);
    }

    Database& db() { return m_db; }

private:
    Database& m_db;
};

const QStringList kAccountKey = {QStringLiteral("Type"), QStringLiteral("PrimeLog"), QStringLiteral("SecLog"),
                                 QStringLiteral("FPAType"), QStringLiteral("FPAKat")};
const QVariantList kAccount0800 = {3, QStringLiteral("08"), QStringLiteral("00"), 1, 1};

// A guarded statement of the shared tables: on its own savepoint, so that its failure undoes only
// itself. Returns the columns added, or -1 when it failed.
int sharedStatement(Database& db, const QString& table, const QStringList& columns) {
    try {
        Transaction sp(db);
        const int added = upgrade::addMissingColumns(db, QStringLiteral("main"), Scope::Shared, table, columns);
        sp.commit();
        return added;
    } catch (const DbError&) {
        return -1;
    }
}

// Statements C and D on one company database and every fiscal-year database of it.
void companyStatements(Database& db, const upgrade::CompanyEntry& c) {
    AttachedDatabase company(db, c.file, kRowsCompanyAlias);
    const QStringList d = {QStringLiteral("ParSeira"), QStringLiteral("SendParToMyData")};
    upgrade::addMissingColumns(db, kRowsCompanyAlias, Scope::Company, QStringLiteral("Ypokat"), {QStringLiteral("ArYpokat")});
    upgrade::addMissingColumns(db, kRowsCompanyAlias, Scope::Year, QStringLiteral("Parastat"), d);
    for (int code : upgrade::fiscalYears(db, kRowsCompanyAlias)) {
        const QString yearFile = Database::dbFileIn(db.yearFolder(c.afm, code));
        if (!QFileInfo(yearFile).isFile()) continue;
        AttachedDatabase year(db, yearFile, kRowsYearAlias);
        upgrade::addMissingColumns(db, kRowsYearAlias, Scope::Year, QStringLiteral("Parastat"), d);
    }
}

// Actions 2 to 9 on the shared tables: accounts, document-type routes and scenario lines, and
// statements A and B. False when a guarded statement failed (the rows still go on).
bool sharedRowsToAction9(SharedRows& r, const std::function<void(int)>& progress) {
    Database& db = r.db();
    bool ok = true;
    // 2.
    r.secondLevel("64", "90", "ΑΣΦΑΛΙΣΤΙΚΕΣ ΕΙΣΦΟΡΕΣ ΑΥΤΟΑΠΑΣΧΟΛΟΥΜΕΝΩΝ");
    r.account(2, "64", "90", 1, 0);
    r.parTeamChange("ΕΙΣΦ", "62", "98", "64", "90");
    r.senLogChange("ΕΙΣΦ", "ΠΛΗΡΩΜΗ ΕΙΣΦΟΡΩΝ ΣΕ ΑΣΦΑΛΙΣΤΙΚΑ ΤΑΜΕΙΑ", "62", "98", "64", "90");
    // 3. Statement A. The column starts at 0 on every row when it is added; a column already
    // there keeps its values (a second run must not undo the classification of action 10 and of
    // the document types that Table 5 does not name).
    const int addedA = sharedStatement(db, QStringLiteral("ParCat"), {QStringLiteral("ParEidosMyData")});
    if (addedA < 0) ok = false;
    if (addedA > 0) db.exec(QStringLiteral("UPDATE main.ParCat SET ParEidosMyData = 0"));
    // 4. Statement B (the company databases are done before this transaction).
    if (sharedStatement(db, QStringLiteral("SynYpok"), {QStringLiteral("ArYpokat")}) < 0) ok = false;
    progress(40);
    // 5.
    r.secondLevel("20", "14", "ΑΓΟΡΕΣ ΕΜΠΟΡΕΥΜΑΤΩΝ ΑΡΘΡΟΥ 39Α");
    r.account(2, "20", "14", 1, 1);
    // 6.
    r.parTeam("ΤΑΜ", "20", "14");
    r.parTeam("ΤΑΔΑ", "20", "14");
    r.secondLevel("20", "05", "ΕΜΠΟΡΕΥΜΑΤΑ ΕΝΑΡΞΗΣ");
    r.secondLevel("24", "05", "ΠΡΩΤΕΣ ΥΛΕΣ ΚΑΙ ΥΛΙΚΑ ΕΝΑΡΞΗΣ");
    r.secondLevel("24", "06", "ΑΠΟΘΕΜΑΤΑ ΛΗΞΗΣ ΠΡΩΤΩΝ ΥΛΩΝ ΚΑΙ ΥΛΙΚΩΝ");
    r.secondLevelDescr("20", "06", "ΕΜΠΟΡΕΥΜΑΤΑ ΛΗΞΗΣ");
    r.insertWhenMissing(QStringLiteral("PrimeLog"), {QStringLiteral("Code"), QStringLiteral("Descr"), QStringLiteral("LogType")},
                        {QStringLiteral("22"), QStringLiteral("Αγορές ζώων φυτών"), 2}, 1);
    r.secondLevel("22", "00", "ΧΟΝΔΡΙΚΩΣ");
    r.secondLevel("22", "01", "ΛΙΑΝΙΚΩΣ");
    r.secondLevel("22", "05", "ΑΠΟΘΕΜΑΤΑ ΕΝΑΡΞΗΣ ΖΩΩΝ ΦΥΤΩΝ");
    r.secondLevel("22", "06", "ΑΠΟΘΕΜΑ ΤΕΛΟΥΣ ΖΩΩΝ ΦΥΤΩΝ");
    progress(50);
    // 7.
    r.account(2, "22", "00", 1, 1);
    r.account(2, "22", "01", 1, 1);
    r.account(2, "22", "05", 1, 0);
    r.account(2, "22", "06", 1, 0);
    progress(60);
    // 8.
    r.parTeam("ΤΑΜ", "22", "00");
    r.parTeam("ΤΑΔΑ", "22", "00");
    r.secondLevel("64", "06", "ΚΟΙΝΟΧΡΗΣΤΑ");
    r.account(2, "64", "06", 1, 0);
    r.parTeam("ΑΠΔ", "64", "06");
    r.senLogChange("ΑΠΔ", "ΠΛΗΡΩΜΗ ΚΟΙΝΟΧΡΗΣΤΩΝ", "64", "98", "64", "06");
    r.account(2, "64", "05", 1, 0);
    r.parTeam("ΑΠΔ", "64", "05");
    r.senLogChange("ΑΠΔ", "ΠΛΗΡΩΜΗ ΣΥΝΔΡΟΜΩΝ - ΔΩΡΕΩΝ", "62", "98", "64", "05");
    progress(70);
    // 9.
    r.secondLevelDescr("20", "10", "ΕΞΟΔΑ ΓΙΑ ΑΓΟΡΕΣ ΧΟΝΔΡΙΚΩΣ");
    r.secondLevel("20", "11", "ΕΞΟΔΑ ΓΙΑ ΑΓΟΡΕΣ ΛΙΑΝΙΚΩΣ");
    r.account(2, "20", "11", 1, 0);
    r.account(2, "20", "11", 1, 1);
    r.parTeam("ΑΑΙ", "20", "11");
    r.parTeam("ΑΑΙ", "22", "01");
    r.parTeam("ΑΑΙ", "24", "01");
    progress(80);
    return ok;
}

// Actions 10 to 13 on the shared tables: the myDATA kinds of the document types, accounts and
// taxes, the contract and title-of-acquisition types, and statements E and F. False when a
// guarded statement failed (the rows still go on).
bool sharedRowsFromAction10(SharedRows& r, const std::function<void(int)>& progress) {
    Database& db = r.db();
    bool ok = true;
    // 10. Table 5: a code the table does not name keeps its value.
    const struct {
        int value;
        std::initializer_list<const char*> codes;
    } table5[] = {
        {1, {"ΕΙΣΦ", "ΕΝΑ", "ΕΝΠ", "ΤΑΔΑ", "ΤΑΜ", "ΤΔΑ", "ΤΙΜ", "ΤΙΜ_ΔΑ", "ΤΠΥ_ΕΞ", "ΤΠΥ_ΕΣ", "ΑΚ1", "ΑΚ3", "ΠΔΑ", "ΠΕΑ", "ΠΕΠ",
             "ΑΤΕ", "ΕΚΘ", "ΠΤΕ_Χ", "ΤΥΠ", "ΤΛΥ", "ΤΠΠ", "ΤΩ1"}},
        {2, {"ΑΛΠ", "ΑΠΔ", "ΑΠΥ_ΕΞ", "ΑΠΥ_ΕΣ", "ΗΔΖ", "ΑΚ2", "ΑΚ4", "ΠΛΠ", "ΑΥΠ", "ΠΤΕ_Λ", "ΑΑΙ", "ΑΛΥ", "ΑΠΕ", "ΤΩ2"}},
        {3, {"ΑΜΒ", "ΑΤΟ", "ΑΠΟ", "ΤΕΕ"}},
    };
    for (const auto& group : table5)
        for (const char* code : group.codes)
            db.exec(QStringLiteral("UPDATE main.ParCat SET ParEidosMyData = ? WHERE Code = ?"), {group.value, QString::fromUtf8(code)});
    r.secondLevelDescr("08", "00", "ΑΥΤΟΠΑΡΑΔΟΣΕΙΣ");
    // Table 4, routing part; the key columns keep their values and IsActive is not touched.
    r.changeWhenPresent(
        QStringLiteral("Log"), kAccountKey, kAccount0800,
        {QStringLiteral("TaxisType"), QStringLiteral("TaxisFPAPer"), QStringLiteral("TaxisFPAPerCode"),
         QStringLiteral("TaxisFPAPerCodeProsimo"), QStringLiteral("TaxisFPAPerCode2"), QStringLiteral("TaxisFPAPerCode2Prosimo"),
         QStringLiteral("TaxisFPAEka"), QStringLiteral("TaxisFPAEkaCodeProsimo"), QStringLiteral("TaxisFPAEkaCode2Prosimo"),
         QStringLiteral("TaxisE3"), QStringLiteral("TaxisE3Code"), QStringLiteral("TaxisE3Code2"), QStringLiteral("TaxisE3Prosimo"),
         QStringLiteral("TaxisE3Code2Prosimo"), QStringLiteral("TaxisEnimSyn")},
        {0, true, QStringLiteral("303"), QStringLiteral("+"), QStringLiteral("312"), QStringLiteral("-"), false, QStringLiteral("+"),
         QStringLiteral("+"), true, QStringLiteral("106"), QString::fromLatin1(""), QStringLiteral("+"), QStringLiteral("+"), 0});
    for (const char* group : {"70", "71", "72"}) {
        r.secondLevel(group, "10", "ΧΟΝΔΡΙΚΩΣ ΑΡΘΡΟΥ 39Α");
        r.secondLevel(group, "11", "ΛΙΑΝΙΚΩΣ ΑΡΘΡΟΥ 39Α");
    }
    progress(90);
    // 11.
    for (const char* group : {"70", "71", "72"}) {
        r.account(1, group, "10", 1, 0);
        r.account(1, group, "11", 1, 0);
    }
    for (const char* group : {"70", "71", "72"}) {
        r.parTeam("ΤΙΜ", group, "10");
        r.parTeam("ΑΛΠ", group, "11");
    }
    // Table 6.
    r.documentType("ΣΥΜΒ_ΕΣ", "ΣΥΜΒΟΛΑΙΟ ΕΣΟΔΟ", 1, 1, 4);
    r.documentType("ΣΥΜΒ_ΕΞ", "ΣΥΜΒΟΛΑΙΟ ΕΞΟΔΟ", 2, 2, 5);
    for (const char* g : {"70.00", "70.01", "71.00", "71.01", "72.00", "72.01", "73.00", "73.01", "75.20"})
        r.parTeam("ΣΥΜΒ_ΕΣ", QByteArray(g, 2).constData(), QByteArray(g + 3, 2).constData());
    for (const char* g : {"10.00", "10.01", "10.16", "20.00", "20.01", "22.00", "22.01", "24.00", "24.01", "64.98"})
        r.parTeam("ΣΥΜΒ_ΕΞ", QByteArray(g, 2).constData(), QByteArray(g + 3, 2).constData());
    r.secondLevel("61", "01", "ΑΜΟΙΒΕΣ & ΕΞΟΔΑ ΜΗ ΕΛΕΥΘ. ΕΠΑΓΓΕΛΜΑΤΙΩΝ ΥΠΟΚ. ΣΕ ΦΟΡΟ");
    r.account(2, "61", "01", 1, 0);
    r.documentType("ΤΚΤ", "ΤΙΤΛΟΣ ΚΤΗΣΗΣ", 2, 2, 1);
    r.parTeam("ΤΚΤ", "61", "01");
    // Table 7.
    const QString tktScenario = QStringLiteral("ΤΙΤΛΟΣ ΚΤΗΣΗΣ ΜΕ ΠΑΡΑΚΡ., ΧΑΡΤ. ΚΑΙ ΕΦΚΑ");
    r.insertWhenMissing(QStringLiteral("Senaria"),
                        {QStringLiteral("ParCatCode"), QStringLiteral("Descr"), QStringLiteral("NoSyn"), QStringLiteral("EForosDescr"),
                         QStringLiteral("WithMSKK"), QStringLiteral("EForosToSyn"), QStringLiteral("EForosDescr2")},
                        {QStringLiteral("ΤΚΤ"), tktScenario, false, QStringLiteral("ΠΑΡΑΚΡ. 20% ΚΑΙ ΧΑΡΤ. 3,6% ΤΙΤΛΟΥ ΚΤΗΣΗΣ"), false, 1,
                         QStringLiteral("ΚΡΑΤΗΣΕΙΣ ΕΦΚΑ ΤΙΤΛΟΥ ΚΤΗΣΗΣ")},
                        2);
    r.insertWhenMissing(QStringLiteral("SenLogs"),
                        {QStringLiteral("ParCatCode"), QStringLiteral("Descr"), QStringLiteral("LogType"), QStringLiteral("LogPrimeLog"),
                         QStringLiteral("LogSecLog"), QStringLiteral("LogFPAType"), QStringLiteral("LogFPAKat"), QStringLiteral("TaxisType"),
                         QStringLiteral("TaxisFPAPer"), QStringLiteral("TaxisFPAEka"), QStringLiteral("TaxisE3"),
                         QStringLiteral("TaxisFPAPerCode"), QStringLiteral("TaxisFPAEkaCode"), QStringLiteral("TaxisE3Code"),
                         QStringLiteral("TaxisE3Prosimo"), QStringLiteral("TaxisEnimSyn"), QStringLiteral("CalcEForo")},
                        {QStringLiteral("ΤΚΤ"), tktScenario, 2, QStringLiteral("61"), QStringLiteral("01"), 1, 0, 0, false, false, false,
                         QString::fromLatin1(""), QString::fromLatin1(""), QString::fromLatin1(""), QString::fromLatin1(""), 0, 1},
                        7);
    // 12. Statement E and Table 8.
    if (sharedStatement(db, QStringLiteral("EForoi"), {QStringLiteral("EidosForoyMyData"), QStringLiteral("KatForoyMyData")}) < 0)
        ok = false;
    const QStringList taxColumns = {QStringLiteral("ForosDescr"), QStringLiteral("ForosPososto"), QStringLiteral("ForosCalcType"),
                                    QStringLiteral("IsActive"), QStringLiteral("EidosForoyMyData"), QStringLiteral("KatForoyMyData")};
    r.insertWhenMissing(QStringLiteral("EForoi"), taxColumns,
                        {QStringLiteral("ΠΑΡΑΚΡ. 20% ΚΑΙ ΧΑΡΤ. 3,6% ΤΙΤΛΟΥ ΚΤΗΣΗΣ"), 23.6, 1, 0, 0, 0}, 1);
    r.insertWhenMissing(QStringLiteral("EForoi"), taxColumns, {QStringLiteral("ΚΡΑΤΗΣΕΙΣ ΕΦΚΑ ΤΙΤΛΟΥ ΚΤΗΣΗΣ"), 0.0, 1, 0, 5, 0}, 1);
    r.insertWhenMissing(QStringLiteral("EForoi"), taxColumns, {QStringLiteral("ΠΕΡΙΒΑΛΛΟΝΤΙΚΟ ΤΕΛΟΣ"), 0.0, 1, 0, 2, 8}, 1);
    const struct {
        const char* descr;
        int eidos, kat;
    } table8[] = {
        {"ΔΗΜΟΤΙΚΟΣ ΦΟΡΟΣ ΘΕΣΣΑΛΟΝΙΚΗΣ", 3, 0},        {"ΦΟΡΟΣ ΑΛΛΗΛΕΓΓΥΗΣ", 1, 0},
        {"ΦΟΡΟΣ ΕΛΓΑ", 3, 0},                          {"ΦΟΡΟΣ ΕΛΕΥΘΕΡΩΝ ΕΠΑΓΓΕΛΜΑΤΙΩΝ", 1, 0},
        {"ΦΟΡΟΣ ΕΡΓΟΛΑΒΩΝ", 1, 0},                     {"ΧΑΡΤΟΣΗΜΟ ΑΓΟΡΑ ΑΠΟΔ. ΛΙΑΝΙΚΗΣ 2,4%", 4, 2},
        {"ΧΑΡΤΟΣΗΜΟ ΤΙΜΟΛΟΓΙΩΝ ΑΓΟΡΑΣ 3,6%", 4, 3},
    };
    // Exact text only: a description that differs by case or spacing is another tax.
    for (const auto& t : table8)
        db.exec(QStringLiteral("UPDATE main.EForoi SET EidosForoyMyData = ?, KatForoyMyData = ? WHERE ForosDescr = ?"),
                {t.eidos, t.kat, QString::fromUtf8(t.descr)});
    // 13. Statement F and Table 4's myDATA part.
    if (sharedStatement(db, QStringLiteral("Log"),
                        {QStringLiteral("MyDataEidosPar"), QStringLiteral("MyDataKorapiXarType"), QStringLiteral("MyDataKatXar"),
                         QStringLiteral("MyDataTypeXar")}) < 0)
        ok = false;
    r.changeWhenPresent(QStringLiteral("Log"), kAccountKey, kAccount0800,
                        {QStringLiteral("MyDataEidosPar"), QStringLiteral("MyDataKorapiXarType"), QStringLiteral("MyDataKatXar"),
                         QStringLiteral("MyDataTypeXar")},
                        {15, 1, 6, 22});
    db.exec(QStringLiteral("DELETE FROM main.ParTeam WHERE ParCatCode = ? AND PrimeLog = ? AND SecLog = ?"),
            {QStringLiteral("ΑΠΥ_ΕΣ"), QStringLiteral("73"), QStringLiteral("00")});
    progress(100);
    return ok;
}

// Actions 2 to 13 on the shared tables, in one transaction with the caller. False when a guarded
// statement failed (the rows still go on).
bool sharedRows(SharedRows& r, const std::function<void(int)>& progress) {
    const bool first = sharedRowsToAction9(r, progress);
    const bool second = sharedRowsFromAction10(r, progress);
    return first && second;
}

}  // namespace

void UpgradeTo20210131(UpgradeContext& ctx) {
    Database& db = ctx.dm.db();
    const std::function<void(int)> progress = [&ctx](int p) {
        if (ctx.progress) ctx.progress(p);
    };
    bool ok = true;
    // Statements C and D, each company on its own: a failing company is passed over.
    const QList<upgrade::CompanyEntry> list = upgrade::companies(db);
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list[i].hasFile) {
            try {
                companyStatements(db, list[i]);
            } catch (const DbError&) {
                ok = false;
            }
        }
        progress(int(30 * (i + 1) / list.size()));
    }
    progress(30);
    // The rows of the shared tables: all of them or none.
    try {
        SharedRows rows(db);
        Transaction tr(db);
        if (!sharedRows(rows, progress)) ok = false;
        tr.commit();
    } catch (const DbError&) {
        ok = false;
    }
    if (ok) {
        upgrade::writeMarker(ctx.dataRoot, QStringLiteral("CnvVer20210131.ini"), {});
    } else {
        Dialogs::message(upgrademsg::step1Failed());
        ctx.requestEnd();
    }
}

}  // namespace vlt::maintenance
