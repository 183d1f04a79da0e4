// The start-up data upgrade over an older data root (shared, company and fiscal-year databases
// without the columns this version added, older E3 rows), its repeat, its failures, a process
// killed in its middle, and the conversion of companies to one database per fiscal year.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include "core/TfiWait.h"
#include "core/startup/TfiMain.h"
#include "e3/E3Record.h"
#include "maintenance/Metatropi.h"
#include "maintenance/UpgradeSteps.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::maintenance;

namespace {

// The four marker files kept in the data root, one per upgrade step. The tests use kMarkers[0] for
// step one, kMarkers[1] for the E3 step (its file holds the text OK), kMarkers[2] for step three
// and kMarkers[3] for step four. In these tests the presence of a marker alone makes its step
// skip.
const QStringList kMarkers = {QStringLiteral("CnvVer20210131.ini"), QStringLiteral("tblE32021Convered.txt"),
                              QStringLiteral("CnvVer20211020.ini"), QStringLiteral("CnvVer20220426.ini")};
// Tax numbers of the three companies. Each one is also the name of the company's folder below
// Data.
const QString kA = QStringLiteral("111111111"), kB = QStringLiteral("222222222"), kC = QStringLiteral("333333333");

// Turns a UTF-8 literal into a QString, so that Greek text can be compared with the values the
// databases hold.
QString u(const char* s) { return QString::fromUtf8(s); }

// Every row of every table of one attached database, with each table's columns, as text.
QString dumpSchema(Database& db, const QString& schema) {
    // Builds one text that stays the same whenever the tables, their columns and their rows are
    // the same. Tables are read from the schema's sqlite_master by name, and rows by rowid, so the
    // order never depends on the file. Names starting with sqlite_ are left out, so AUTOINCREMENT
    // counters are never compared. Views are left out too, because only type 'table' is listed.
    QString out;
    const auto tables = db.select(
        QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name").arg(schema));
    for (const auto& t : tables) {
        const QString name = t.value(0).toString();
        out += QStringLiteral("== ") + name + QLatin1Char('\n');
        for (const auto& c : db.select(QStringLiteral("SELECT name, type FROM pragma_table_info(?, ?)"), {name, schema}))
            out += c.value(0).toString() + QLatin1Char(' ') + c.value(1).toString() + QLatin1Char(';');
        out += QLatin1Char('\n');
        for (const auto& r : db.select(QStringLiteral("SELECT * FROM %1.\"%2\" ORDER BY rowid").arg(schema, name))) {
            for (const QVariant& v : r)
                out += (v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex()) : v.toString()) + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// Attaches the file under the fixed alias dumpdb and detaches it again, so the alias is free for
// the next call. This means it must not be called while that alias is already attached.
QString dumpFile(Database& db, const QString& file) {
    db.attach(file, QStringLiteral("dumpdb"));
    const QString out = dumpSchema(db, QStringLiteral("dumpdb"));
    db.detach(QStringLiteral("dumpdb"));
    return out;
}

// The whole data: the shared database and every database below "Data".
QString dumpAll(Database& db, const QString& root) {
    // The shared database is the connection's main schema. Every data.sqlite below Data, at any
    // depth, follows it. The files are sorted so the text does not depend on the order the
    // directory is walked. Each file is headed by its path relative to the root, so a file that
    // moved also changes the text. A database outside Data, such as root/outside, is never
    // included.
    QString out = QStringLiteral("#shared\n") + dumpSchema(db, QStringLiteral("main"));
    QStringList files;
    QDirIterator it(root + QStringLiteral("/Data"), {QStringLiteral("data.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    for (const QString& f : files) out += QStringLiteral("#") + QDir(root).relativeFilePath(f) + QLatin1Char('\n') + dumpFile(db, f);
    return out;
}

// Runs a statement on one database file of the data.
void execIn(Database& db, const QString& file, const QStringList& sql) {
    // Each $ in a statement becomes fixdb., so "ALTER TABLE $Parastat DROP COLUMN X" acts on the
    // attached file and not on main. Because of this, no statement may use $ for any other
    // purpose.
    db.attach(file, QStringLiteral("fixdb"));
    for (const QString& s : sql) db.exec(QString(s).replace(QStringLiteral("$"), QStringLiteral("fixdb.")));
    db.detach(QStringLiteral("fixdb"));
}

bool columnIn(Database& db, const QString& file, const QString& table, const QString& column) {
    db.attach(file, QStringLiteral("coldb"));
    // Uses the attached alias coldb, so a column can be checked in any file without binding a
    // company.
    const bool has = db.hasColumn(QStringLiteral("coldb"), table, column);
    db.detach(QStringLiteral("coldb"));
    return has;
}

QByteArray bytes(int size, char fill) { return QByteArray(size, fill); }

// Records every wait window that shows.
struct WaitWatcher : QObject {
    // Counts Show events of TfiWait windows. The filter is installed on qApp, so it sees the
    // events of every object. It returns false, so each event still reaches its window.
    int shown = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && qobject_cast<TfiWait*>(o)) ++shown;
        return false;
    }
};

// An older data root: three companies with two fiscal years each, whose shared, company and
// fiscal-year tables lack the columns the upgrade adds, with the rows the steps change.
struct OlderDataRoot : ::testing::Test {
    // The test data root. Its shared database is open as main, and its DataRoot helpers create
    // company and fiscal-year databases.
    test::DataRoot root;
    Database& db() { return root.db(); }
    // Company database of a tax number, found through Database::dbFileIn in Data/<afm>. yearFile
    // does the same for Data/<afm>/<code>.
    QString companyFile(const QString& afm) const { return Database::dbFileIn(root.path() + QStringLiteral("/Data/") + afm); }
    QString yearFile(const QString& afm, int code) const {
        return Database::dbFileIn(root.path() + QStringLiteral("/Data/%1/%2").arg(afm).arg(code));
    }

    // Builds three companies, each with fiscal years 1 and 2. Every company gets a Comps row in
    // main, and its Xrisi rows go into comp once createCompany has run.
    void SetUp() override {
        Database& d = db();
        for (const QString& afm : {kA, kB, kC}) {
            d.exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES (?, ?)"), {afm, QStringLiteral("Εταιρεία ") + afm});
            root.createCompany(afm);
            for (int code : {1, 2}) {
                d.exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (?, ?)"), {code, QStringLiteral("Χρήση")});
                root.createYear(afm, code);
                // The current fiscal year is cleared and the company bound again before the next
                // Xrisi row is inserted into comp.
                root.session().CurrentCompany.CurrentXrisiCode = 0;
                root.dm().BindCompanyTables(afm);
            }
        }
        // E3 rows: A holds one of the earlier layout (12,354 bytes) and a shorter one; C one of
        // the current layout.
        root.dm().BindCompanyTables(kA);
        // Company A, year 1 gets an E3 body of exactly the old size, filled with 0x5a and with a
        // BigName. Year 2 gets a 100-byte body of 0x11. Company C, year 1 gets a full-size body
        // whose bytes after the old size are 0x77. The tests expect the first two padded with
        // zeros to kE3DetailsSize and C's row left as it is.
        d.exec(QStringLiteral("INSERT INTO comp.E3 (XrisiCode, AFM, BigName, Details) VALUES (1, ?, ?, ?)"),
               {kA, u("ΠΑΠΑΔΟΠΟΥΛΟΣ"), bytes(e3::kE3DetailsOldSize, '\x5a')});
        d.exec(QStringLiteral("INSERT INTO comp.E3 (XrisiCode, AFM, Details) VALUES (2, ?, ?)"), {kA, bytes(100, '\x11')});
        root.dm().BindCompanyTables(kC);
        d.exec(QStringLiteral("INSERT INTO comp.E3 (XrisiCode, AFM, Details) VALUES (1, ?, ?)"),
               {kC, bytes(e3::kE3DetailsOldSize, '\x21') + bytes(e3::kE3DetailsSize - e3::kE3DetailsOldSize, '\x77')});
        // No company stays bound, so the files below are changed only through attached aliases.
        root.session().CurrentCompany.AFM.clear();
        root.dm().BindCompanyTables(QString());

        // Shared rows the step changes, and a company row that names no folder.
        const auto ins = [&](const QString& sql, const QVariantList& v) { d.exec(sql, v); };
        // INSERT OR IGNORE keeps any row the shared database already has for these codes. The test
        // later expects ParEidosMyData 1, 2 and 3 for them.
        ins(QStringLiteral("INSERT OR IGNORE INTO main.ParCat (Code, Descr, ParType) VALUES (?, ?, 2)"), {u("ΕΙΣΦ"), u("ΕΙΣΦΟΡΕΣ")});
        ins(QStringLiteral("INSERT OR IGNORE INTO main.ParCat (Code, Descr, ParType) VALUES (?, ?, 1)"), {u("ΑΛΠ"), u("ΑΛΠ")});
        ins(QStringLiteral("INSERT OR IGNORE INTO main.ParCat (Code, Descr, ParType) VALUES (?, ?, 1)"), {u("ΑΜΒ"), u("ΑΜΒ")});
        // A group at 62.98 for one category. The upgrade is expected to move it to 64.90, and the
        // SenLogs line below is expected to follow it. The 73.00 group on the next line is
        // expected to be deleted.
        ins(QStringLiteral("INSERT INTO main.ParTeam (ParCatCode, PrimeLog, SecLog) VALUES (?, '62', '98')"), {u("ΕΙΣΦ")});
        ins(QStringLiteral("INSERT INTO main.ParTeam (ParCatCode, PrimeLog, SecLog) VALUES (?, '73', '00')"), {u("ΑΠΥ_ΕΣ")});
        ins(QStringLiteral("INSERT INTO main.SenLogs (ParCatCode, Descr, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat) "
                           "VALUES (?, ?, 2, '62', '98', 1, 0)"),
            {u("ΕΙΣΦ"), u("ΠΛΗΡΩΜΗ ΕΙΣΦΟΡΩΝ ΣΕ ΑΣΦΑΛΙΣΤΙΚΑ ΤΑΜΕΙΑ")});
        // INSERT OR REPLACE overwrites any 20.06 row with an old description, and the upgrade must
        // write the current one over it. The 08.00 row uses OR IGNORE instead, so an existing row
        // is kept.
        ins(QStringLiteral("INSERT OR REPLACE INTO main.SecLog (PrimeLogCode, Code, Descr) VALUES ('20', '06', ?)"), {u("ΠΑΛΙΑ")});
        ins(QStringLiteral("INSERT OR IGNORE INTO main.SecLog (PrimeLogCode, Code, Descr) VALUES ('08', '00', ?)"), {u("ΠΑΛΙΑ")});
        // Account 3/08/00/1/1 with IsActive set to 4. The upgrade must write the Table 4 values
        // into it and keep the 4.
        ins(QStringLiteral("INSERT OR IGNORE INTO main.Log (Type, PrimeLog, SecLog, FPAType, FPAKat) VALUES (3, '08', '00', 1, 1)"), {});
        ins(QStringLiteral("UPDATE main.Log SET IsActive = 4 WHERE Type = 3 AND PrimeLog = '08' AND SecLog = '00' AND FPAType = 1 AND FPAKat = 1"), {});
        // One exact description and three near variants: lower case, a double space and a trailing
        // space. Only the exact text may receive a myDATA classification.
        for (const char* tax : {"ΦΟΡΟΣ ΑΛΛΗΛΕΓΓΥΗΣ", "Φόρος Αλληλεγγύης", "ΦΟΡΟΣ  ΕΛΓΑ", "ΦΟΡΟΣ ΕΛΓΑ "})
            ins(QStringLiteral("INSERT INTO main.EForoi (ForosDescr, ForosPososto) VALUES (?, 1)"), {u(tax)});
        // A company row whose Afm climbs out of Data. Attaching the path creates
        // outside/data.sqlite with a Parastat table. The test uses it to show that the upgrade
        // added no columns there.
        ins(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES ('../outside', 'x')"), {});
        QDir(root.path()).mkpath(QStringLiteral("outside"));
        execIn(d, root.path() + QStringLiteral("/outside/data.sqlite"), {QStringLiteral("CREATE TABLE $Parastat (AA INTEGER)")});

        // The columns of the older layout go.
        const auto drop = [&](const QString& file, const QString& table, const QStringList& cols) {
            // An empty file means the shared database, so the statements get main. in place of $.
            // Otherwise each statement goes through execIn on that file.
            QStringList sql;
            for (const QString& c : cols) sql << QStringLiteral("ALTER TABLE $%1 DROP COLUMN %2").arg(table, c);
            if (file.isEmpty())
                for (const QString& s : sql) d.exec(QString(s).replace(QStringLiteral("$"), QStringLiteral("main.")));
            else
                execIn(d, file, sql);
        };
        // Drops from the shared tables the columns the upgrade must add back, so the data has the
        // older layout.
        drop({}, QStringLiteral("ParCat"), {QStringLiteral("ParEidosMyData")});
        drop({}, QStringLiteral("SynYpok"), {QStringLiteral("ArYpokat")});
        drop({}, QStringLiteral("EForoi"), {QStringLiteral("EidosForoyMyData"), QStringLiteral("KatForoyMyData")});
        drop({}, QStringLiteral("Log"), {QStringLiteral("MyDataEidosPar"), QStringLiteral("MyDataKorapiXarType"), QStringLiteral("MyDataKatXar"),
                                         QStringLiteral("MyDataTypeXar")});
        // These Parastat columns, and Kiniseis.ExeresiFPA, are dropped in the company database and
        // in both fiscal-year databases of every company.
        const QStringList parastat = {QStringLiteral("ParSeira"), QStringLiteral("SendParToMyData"), QStringLiteral("InvoiceUid"),
                                      QStringLiteral("InvoiceMark"), QStringLiteral("CancellationMark")};
        for (const QString& afm : {kA, kB, kC}) {
            drop(companyFile(afm), QStringLiteral("Ypokat"), {QStringLiteral("ArYpokat")});
            for (const QString& f : {companyFile(afm), yearFile(afm, 1), yearFile(afm, 2)}) {
                drop(f, QStringLiteral("Parastat"), parastat);
                drop(f, QStringLiteral("Kiniseis"), {QStringLiteral("ExeresiFPA")});
            }
            execIn(d, companyFile(afm), {QStringLiteral("PRAGMA fixdb.user_version = 1")});
        }
        // Clears any message recorded while the fixture was built, so each test sees only the
        // upgrade's messages.
        test::dialogs().reset();
    }

    // One start's upgrade, as the main window's creation runs it. True when the program is to end.
    bool start() {
        // Each call builds a new TfiMain over the same files. A second call is therefore a second
        // start, and it sees the markers and data the first one left.
        StartupHooks hooks;
        hooks.upgradeSteps = upgradeSteps();
        TfiMain m(hooks);
        return m.endRequested();
    }
    // Opening a file WriteOnly creates it empty. A failed open ends only this helper, through
    // ASSERT_TRUE.
    void touchMarkers(const QStringList& names) {
        for (const QString& n : names) {
            QFile f(root.path() + QLatin1Char('/') + n);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    bool marker(const QString& n) const { return QFile::exists(root.path() + QLatin1Char('/') + n); }
    // Removes all four markers, so the next start runs every step again over the data as it is
    // now.
    void removeMarkers() {
        for (const QString& n : kMarkers) QFile::remove(root.path() + QLatin1Char('/') + n);
    }
    // Reads the Details BLOB of the E3 row for one fiscal-year code from the company's own
    // database.
    QByteArray e3Details(const QString& afm, int code) {
        db().attach(companyFile(afm), QStringLiteral("e3db"));
        const QByteArray b = db().scalar(QStringLiteral("SELECT Details FROM e3db.E3 WHERE XrisiCode = ?"), {code}).toByteArray();
        db().detach(QStringLiteral("e3db"));
        return b;
    }
    // Runs a query on the shared database and returns its first value. An invalid QVariant comes
    // back when there is no row.
    QVariant shared(const QString& sql, const QVariantList& binds = {}) { return db().scalar(sql, binds); }
};

}  // namespace

TEST_F(OlderDataRoot, AStartBringsEveryDatabaseToTheCurrentLayoutAndRows) {
    // false means the program goes on; true means it is to end.
    EXPECT_FALSE(start());
    EXPECT_TRUE(test::dialogs().messages.isEmpty()) << test::str(test::dialogs().messages.join(QLatin1Char('\n')));
    for (const QString& m : kMarkers) EXPECT_TRUE(marker(m)) << test::str(m);
    // The E3 step's marker must hold the text OK, apart from surrounding whitespace.
    QFile e3Marker(root.path() + QStringLiteral("/tblE32021Convered.txt"));
    ASSERT_TRUE(e3Marker.open(QIODevice::ReadOnly));
    EXPECT_EQ(e3Marker.readAll().trimmed(), QByteArray("OK"));

    // Every column of the statements.
    Database& d = db();
    // Every column dropped in SetUp must exist again, in the shared database, in each company
    // database and in each fiscal-year database.
    for (const char* c : {"MyDataEidosPar", "MyDataKorapiXarType", "MyDataKatXar", "MyDataTypeXar"})
        EXPECT_TRUE(d.hasColumn(QStringLiteral("main"), QStringLiteral("Log"), QString::fromLatin1(c))) << c;
    EXPECT_TRUE(d.hasColumn(QStringLiteral("main"), QStringLiteral("ParCat"), QStringLiteral("ParEidosMyData")));
    EXPECT_TRUE(d.hasColumn(QStringLiteral("main"), QStringLiteral("SynYpok"), QStringLiteral("ArYpokat")));
    EXPECT_TRUE(d.hasColumn(QStringLiteral("main"), QStringLiteral("EForoi"), QStringLiteral("KatForoyMyData")));
    for (const QString& afm : {kA, kB, kC}) {
        EXPECT_TRUE(columnIn(d, companyFile(afm), QStringLiteral("Ypokat"), QStringLiteral("ArYpokat")));
        for (const QString& f : {companyFile(afm), yearFile(afm, 1), yearFile(afm, 2)}) {
            for (const char* c : {"ParSeira", "SendParToMyData", "InvoiceUid", "InvoiceMark", "CancellationMark"})
                EXPECT_TRUE(columnIn(d, f, QStringLiteral("Parastat"), QString::fromLatin1(c))) << test::str(f) << ' ' << c;
            EXPECT_TRUE(columnIn(d, f, QStringLiteral("Kiniseis"), QStringLiteral("ExeresiFPA"))) << test::str(f);
        }
    }
    // The row that names no folder reached nothing.
    EXPECT_FALSE(columnIn(d, root.path() + QStringLiteral("/outside/data.sqlite"), QStringLiteral("Parastat"), QStringLiteral("InvoiceUid")));

    // Table 1 and Table 2.
    const struct {
        // Each expected SecLog description, keyed by group and code. The list includes 20.06 and
        // 08.00, whose old texts SetUp wrote, so the upgrade must overwrite those two.
        const char *group, *code, *descr;
    } secLogs[] = {{"64", "90", "ΑΣΦΑΛΙΣΤΙΚΕΣ ΕΙΣΦΟΡΕΣ ΑΥΤΟΑΠΑΣΧΟΛΟΥΜΕΝΩΝ"},
                   {"20", "14", "ΑΓΟΡΕΣ ΕΜΠΟΡΕΥΜΑΤΩΝ ΑΡΘΡΟΥ 39Α"},
                   {"20", "05", "ΕΜΠΟΡΕΥΜΑΤΑ ΕΝΑΡΞΗΣ"},
                   {"24", "05", "ΠΡΩΤΕΣ ΥΛΕΣ ΚΑΙ ΥΛΙΚΑ ΕΝΑΡΞΗΣ"},
                   {"24", "06", "ΑΠΟΘΕΜΑΤΑ ΛΗΞΗΣ ΠΡΩΤΩΝ ΥΛΩΝ ΚΑΙ ΥΛΙΚΩΝ"},
                   {"22", "00", "ΧΟΝΔΡΙΚΩΣ"},
                   {"22", "01", "ΛΙΑΝΙΚΩΣ"},
                   {"22", "05", "ΑΠΟΘΕΜΑΤΑ ΕΝΑΡΞΗΣ ΖΩΩΝ ΦΥΤΩΝ"},
                   {"22", "06", "ΑΠΟΘΕΜΑ ΤΕΛΟΥΣ ΖΩΩΝ ΦΥΤΩΝ"},
                   {"64", "06", "ΚΟΙΝΟΧΡΗΣΤΑ"},
                   {"20", "11", "ΕΞΟΔΑ ΓΙΑ ΑΓΟΡΕΣ ΛΙΑΝΙΚΩΣ"},
                   {"70", "10", "ΧΟΝΔΡΙΚΩΣ ΑΡΘΡΟΥ 39Α"},
                   {"71", "10", "ΧΟΝΔΡΙΚΩΣ ΑΡΘΡΟΥ 39Α"},
                   {"72", "10", "ΧΟΝΔΡΙΚΩΣ ΑΡΘΡΟΥ 39Α"},
                   {"70", "11", "ΛΙΑΝΙΚΩΣ ΑΡΘΡΟΥ 39Α"},
                   {"71", "11", "ΛΙΑΝΙΚΩΣ ΑΡΘΡΟΥ 39Α"},
                   {"72", "11", "ΛΙΑΝΙΚΩΣ ΑΡΘΡΟΥ 39Α"},
                   {"61", "01", "ΑΜΟΙΒΕΣ & ΕΞΟΔΑ ΜΗ ΕΛΕΥΘ. ΕΠΑΓΓΕΛΜΑΤΙΩΝ ΥΠΟΚ. ΣΕ ΦΟΡΟ"},
                   {"20", "06", "ΕΜΠΟΡΕΥΜΑΤΑ ΛΗΞΗΣ"},
                   {"08", "00", "ΑΥΤΟΠΑΡΑΔΟΣΕΙΣ"}};
    // Each pair must exist with exactly this description.
    for (const auto& s : secLogs)
        EXPECT_EQ(shared(QStringLiteral("SELECT Descr FROM main.SecLog WHERE PrimeLogCode = ? AND Code = ?"),
                         {QString::fromLatin1(s.group), QString::fromLatin1(s.code)})
                      .toString(),
                  u(s.descr))
            << s.group << '.' << s.code;
    // Table 3.
    const struct {
        // Each new account must exist exactly once with default Taxis values and IsActive 0. A
        // count of 1 also shows that no account was inserted twice.
        int type;
        const char *group, *code;
        int fpaType, fpaKat;
    } accounts[] = {{2, "64", "90", 1, 0}, {2, "20", "14", 1, 1}, {2, "22", "00", 1, 1}, {2, "22", "01", 1, 1}, {2, "22", "05", 1, 0},
                    {2, "22", "06", 1, 0}, {2, "64", "06", 1, 0}, {2, "64", "05", 1, 0}, {2, "20", "11", 1, 0}, {2, "20", "11", 1, 1},
                    {1, "70", "10", 1, 0}, {1, "70", "11", 1, 0}, {1, "71", "10", 1, 0}, {1, "71", "11", 1, 0}, {1, "72", "10", 1, 0},
                    {1, "72", "11", 1, 0}, {2, "61", "01", 1, 0}};
    for (const auto& a : accounts)
        EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.Log WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND "
                                        "FPAKat = ? AND TaxisType = -1 AND TaxisFPAPer = 0 AND TaxisE3 = 0 AND IsActive = 0"),
                         {a.type, QString::fromLatin1(a.group), QString::fromLatin1(a.code), a.fpaType, a.fpaKat})
                      .toInt(),
                  1)
            << a.group << '.' << a.code;
    // Table 4, both parts, the usage counter kept.
    const QVariantList acc = db().select(QStringLiteral("SELECT TaxisType, TaxisFPAPer, TaxisFPAPerCode, TaxisFPAPerCodeProsimo, TaxisFPAPerCode2, "
                                                        "TaxisFPAPerCode2Prosimo, TaxisFPAEka, TaxisE3, TaxisE3Code, TaxisE3Prosimo, "
                                                        "MyDataEidosPar, MyDataKorapiXarType, MyDataKatXar, MyDataTypeXar, IsActive "
                                                        "FROM main.Log WHERE Type = 3 AND PrimeLog = '08' AND SecLog = '00' AND FPAType = 1 "
                                                        "AND FPAKat = 1"))
                                 .value(0);
    // The Table 4 values arrive in the existing row, and the IsActive value of 4 from SetUp is the
    // last value, left as it was.
    EXPECT_EQ(acc, QVariantList({0, 1, QStringLiteral("303"), QStringLiteral("+"), QStringLiteral("312"), QStringLiteral("-"), 0, 1,
                                 QStringLiteral("106"), QStringLiteral("+"), 15, 1, 6, 22, 4}));
    // Table 5: by code, and 0 for a code it does not name.
    const auto eidos = [&](const char* code) {
        // toInt of an invalid QVariant is 0, so a code without a row reads as 0.
        return shared(QStringLiteral("SELECT ParEidosMyData FROM main.ParCat WHERE Code = ?"), {u(code)}).toInt();
    };
    EXPECT_EQ(eidos("ΕΙΣΦ"), 1);
    EXPECT_EQ(eidos("ΑΛΠ"), 2);
    EXPECT_EQ(eidos("ΑΜΒ"), 3);
    // Only the three seeded codes and the three codes the upgrade adds may have a nonzero
    // ParEidosMyData.
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParCat WHERE ParEidosMyData <> 0 AND Code NOT IN "
                                    "(?, ?, ?, 'ΣΥΜΒ_ΕΣ', 'ΣΥΜΒ_ΕΞ', 'ΤΚΤ')"),
                     {u("ΕΙΣΦ"), u("ΑΛΠ"), u("ΑΜΒ")})
                  .toInt(),
              0);
    // Table 6 and 7.
    EXPECT_EQ(db().select(QStringLiteral("SELECT Descr, ParType, Prosimo, MYF, IsParoxi, MYFNew, ParEidosMyData FROM main.ParCat WHERE Code = ?"),
                          {u("ΣΥΜΒ_ΕΞ")})
                  .value(0),
              QVariantList({u("ΣΥΜΒΟΛΑΙΟ ΕΞΟΔΟ"), 2, QStringLiteral("+"), 4, 0, 2, 5}));
    // The new categories get 9 and 10 ParTeam groups.
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParTeam WHERE ParCatCode = ?"), {u("ΣΥΜΒ_ΕΣ")}).toInt(), 9);
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParTeam WHERE ParCatCode = ?"), {u("ΣΥΜΒ_ΕΞ")}).toInt(), 10);
    EXPECT_EQ(shared(QStringLiteral("SELECT ParEidosMyData FROM main.ParCat WHERE Code = ?"), {u("ΤΚΤ")}).toInt(), 1);
    // The scenario added for ΤΚΤ names both new taxes. EForosToSyn is 1 and NoSyn is 0.
    EXPECT_EQ(db().select(QStringLiteral("SELECT NoSyn, EForosDescr, WithMSKK, EForosToSyn, EForosDescr2 FROM main.Senaria WHERE ParCatCode = ? "
                                         "AND Descr = ?"),
                          {u("ΤΚΤ"), u("ΤΙΤΛΟΣ ΚΤΗΣΗΣ ΜΕ ΠΑΡΑΚΡ., ΧΑΡΤ. ΚΑΙ ΕΦΚΑ")})
                  .value(0),
              QVariantList({0, u("ΠΑΡΑΚΡ. 20% ΚΑΙ ΧΑΡΤ. 3,6% ΤΙΤΛΟΥ ΚΤΗΣΗΣ"), 0, 1, u("ΚΡΑΤΗΣΕΙΣ ΕΦΚΑ ΤΙΤΛΟΥ ΚΤΗΣΗΣ")}));
    EXPECT_EQ(shared(QStringLiteral("SELECT CalcEForo FROM main.SenLogs WHERE ParCatCode = ? AND LogPrimeLog = '61' AND LogSecLog = '01'"),
                     {u("ΤΚΤ")})
                  .toInt(),
              1);
    // The moved group and scenario line, the deleted group.
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParTeam WHERE ParCatCode = ? AND PrimeLog = '64' AND SecLog = '90'"), {u("ΕΙΣΦ")})
                  .toInt(),
              1);
    // No 62 group is left for ΕΙΣΦ, and the scenario line on the next check now points at 64.90.
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParTeam WHERE ParCatCode = ? AND PrimeLog = '62'"), {u("ΕΙΣΦ")}).toInt(), 0);
    EXPECT_EQ(shared(QStringLiteral("SELECT LogPrimeLog || '.' || LogSecLog FROM main.SenLogs WHERE ParCatCode = ? AND Descr = ?"),
                     {u("ΕΙΣΦ"), u("ΠΛΗΡΩΜΗ ΕΙΣΦΟΡΩΝ ΣΕ ΑΣΦΑΛΙΣΤΙΚΑ ΤΑΜΕΙΑ")})
                  .toString(),
              QStringLiteral("64.90"));
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParTeam WHERE ParCatCode = ? AND PrimeLog = '73' AND SecLog = '00'"),
                     {u("ΑΠΥ_ΕΣ")})
                  .toInt(),
              0);
    // Table 8: inserted, classified by exact text only.
    const auto tax = [&](const char* descr) {
        // Returns rate, calculation type and the two myDATA classifications of the tax with
        // exactly this description.
        return db().select(QStringLiteral("SELECT ForosPososto, ForosCalcType, EidosForoyMyData, KatForoyMyData FROM main.EForoi WHERE ForosDescr = ?"),
                           {u(descr)})
            .value(0);
    };
    // The three taxes the step inserts, with their rate and classification. For example, the first
    // has rate 23.6, calculation type 1 and no classification.
    EXPECT_EQ(tax("ΠΑΡΑΚΡ. 20% ΚΑΙ ΧΑΡΤ. 3,6% ΤΙΤΛΟΥ ΚΤΗΣΗΣ"), QVariantList({23.6, 1, 0, 0}));
    EXPECT_EQ(tax("ΚΡΑΤΗΣΕΙΣ ΕΦΚΑ ΤΙΤΛΟΥ ΚΤΗΣΗΣ"), QVariantList({0.0, 1, 5, 0}));
    EXPECT_EQ(tax("ΠΕΡΙΒΑΛΛΟΝΤΙΚΟ ΤΕΛΟΣ"), QVariantList({0.0, 1, 2, 8}));
    EXPECT_EQ(tax("ΦΟΡΟΣ ΑΛΛΗΛΕΓΓΥΗΣ"), QVariantList({1.0, 0, 1, 0}));
    // The variants keep rate 1 and calculation type 0 and receive no classification, because they
    // do not match the exact text.
    for (const char* other : {"Φόρος Αλληλεγγύης", "ΦΟΡΟΣ  ΕΛΓΑ", "ΦΟΡΟΣ ΕΛΓΑ "}) EXPECT_EQ(tax(other), QVariantList({1.0, 0, 0, 0})) << other;

    // E3: the earlier layout in the current one, zeros after the earlier body.
    const QByteArray full = e3Details(kA, 1);
    // The old body is kept in front, and the rest up to the current size is zeros.
    ASSERT_EQ(full.size(), e3::kE3DetailsSize);
    EXPECT_EQ(full.left(e3::kE3DetailsOldSize), bytes(e3::kE3DetailsOldSize, '\x5a'));
    EXPECT_EQ(full.mid(e3::kE3DetailsOldSize), bytes(e3::kE3DetailsSize - e3::kE3DetailsOldSize, 0));
    // A body shorter than the old size is padded the same way: 100 bytes of 0x11, then
    // kE3DetailsSize − 100 zeros.
    EXPECT_EQ(e3Details(kA, 2), bytes(100, '\x11') + bytes(e3::kE3DetailsSize - 100, 0));
    // A row already at the current size is not changed, and its 0x77 bytes stay.
    EXPECT_EQ(e3Details(kC, 1), bytes(e3::kE3DetailsOldSize, '\x21') + bytes(e3::kE3DetailsSize - e3::kE3DetailsOldSize, '\x77'));
}

TEST_F(OlderDataRoot, WithEveryMarkerNothingChangesAndNoWindowShows) {
    // With every marker present, the start must skip all four steps.
    touchMarkers(kMarkers);
    const QString before = dumpAll(db(), root.path());
    WaitWatcher watcher;
    // The filter is removed before the assertions, while the watcher on the stack still exists.
    qApp->installEventFilter(&watcher);
    EXPECT_FALSE(start());
    qApp->removeEventFilter(&watcher);
    EXPECT_EQ(watcher.shown, 0);
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    // The whole data root, shared and per company, is identical to the dump taken before the
    // start.
    EXPECT_EQ(dumpAll(db(), root.path()), before);
}

TEST_F(OlderDataRoot, ARepeatedStartLeavesTheDataOfTheFirst) {
    // On the first start, only step one shows the wait window, and only once.
    WaitWatcher watcher;
    qApp->installEventFilter(&watcher);
    EXPECT_FALSE(start());
    qApp->removeEventFilter(&watcher);
    EXPECT_EQ(watcher.shown, 1);  // step 1 behind the wait window
    const QString first = dumpAll(db(), root.path());
    // With the markers gone, the second start runs every step over data already upgraded. An
    // identical dump means each step changes nothing the second time.
    removeMarkers();
    EXPECT_FALSE(start());
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    EXPECT_EQ(dumpAll(db(), root.path()), first);
    // The second start writes all markers again.
    for (const QString& m : kMarkers) EXPECT_TRUE(marker(m));
    // The row of the current layout kept its fields after the earlier body.
    EXPECT_EQ(e3Details(kC, 1).mid(e3::kE3DetailsOldSize), bytes(e3::kE3DetailsSize - e3::kE3DetailsOldSize, '\x77'));
}

TEST_F(OlderDataRoot, ACompanyWhoseDocumentsCannotChangeFailsStepThreeAlone) {
    // Steps one and two are marked as done, so only steps three and four run.
    touchMarkers({kMarkers[0], kMarkers[1]});
    // Company B's Parastat becomes an fts5 virtual table, which SQLite's ALTER TABLE cannot
    // change, so adding columns to it fails.
    execIn(db(), companyFile(kB),
           {QStringLiteral("DROP TABLE $Parastat"), QStringLiteral("CREATE VIRTUAL TABLE $Parastat USING fts5(AA)")});
    // The failure asks for the program to end, after showing a message that names B's folder and
    // then a general one.
    EXPECT_TRUE(start());
    const QString folder = root.path() + QStringLiteral("/Data/") + kB;
    EXPECT_EQ(test::dialogs().messages,
              QStringList({u("Πρόβλημα με την αναβάθμιση των δεδομένων Αποστολής για χρήση myData για ") + folder +
                               u(". Παρακαλούμε επικοινωνήστε με την εταρεία Quillmere"),
                           u("Η αναβάθμιση των δεδομένων Αποστολής για χρήση myData δεν ολοκληρώθηκε. Παρακαλούμε επικοινωνήστε με την "
                             "εταρεία Quillmere")}));
    // Step three's marker stays absent, so the next start tries that step again.
    EXPECT_FALSE(marker(kMarkers[2]));
    EXPECT_TRUE(marker(kMarkers[3]));  // step 4 still ran
    // A and C are still upgraded in full.
    for (const QString& afm : {kA, kC})
        for (const QString& f : {companyFile(afm), yearFile(afm, 1), yearFile(afm, 2)})
            EXPECT_TRUE(columnIn(db(), f, QStringLiteral("Parastat"), QStringLiteral("InvoiceMark"))) << test::str(f);
    // B's fiscal-year databases stay without the column even though their Parastat is an ordinary
    // table, so step three's failure covers the whole company.
    EXPECT_FALSE(columnIn(db(), yearFile(kB, 1), QStringLiteral("Parastat"), QStringLiteral("InvoiceMark")));
}

TEST_F(OlderDataRoot, AFailedStepOneLeavesItsRowsAsTheyWereAndTheLaterStepsRun) {
    // A trigger aborts every insert into EForoi, so the step's tax inserts, which the tests show
    // come after its other writes, fail.
    const QString before = dumpSchema(db(), QStringLiteral("main"));
    // The last rows of the step cannot be written: everything it wrote before goes too.
    db().exec(QStringLiteral("CREATE TRIGGER main.NoNewTax BEFORE INSERT ON EForoi BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // dumpSchema lists tables only, so the trigger itself does not appear in either dump.
    const QString withTrigger = dumpSchema(db(), QStringLiteral("main"));
    // Step one failing ends the program with one message, and the other three steps still run and
    // write their markers.
    EXPECT_TRUE(start());
    EXPECT_EQ(test::dialogs().messages,
              QStringList({u("Η αναβάθμιση των αρχείων για χρήση myData δεν ολοκληρώθηκε. Παρακαλούμε επικοινωνήστε με την εταρεία "
                             "Quillmere")}));
    EXPECT_FALSE(marker(kMarkers[0]));
    EXPECT_TRUE(marker(kMarkers[1]));
    EXPECT_TRUE(marker(kMarkers[2]));
    EXPECT_TRUE(marker(kMarkers[3]));
    // Nothing step one wrote before the failure survives. For example, the ΣΥΜΒ_ΕΣ category is
    // absent and the 62 group of ΕΙΣΦ is still present.
    EXPECT_EQ(dumpSchema(db(), QStringLiteral("main")), withTrigger);
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParCat WHERE Code = ?"), {u("ΣΥΜΒ_ΕΣ")}).toInt(), 0);
    EXPECT_EQ(shared(QStringLiteral("SELECT count(*) FROM main.ParTeam WHERE ParCatCode = ? AND PrimeLog = '62'"), {u("ΕΙΣΦ")}).toInt(), 1);
    // The next start, without the fault, does the step.
    db().exec(QStringLiteral("DROP TRIGGER main.NoNewTax"));
    // The fault's message is cleared, so only messages from the next start are compared.
    test::dialogs().reset();
    EXPECT_FALSE(start());
    EXPECT_TRUE(marker(kMarkers[0]));
    // The repeated start completes step one, and main now differs from the data before the
    // trigger.
    EXPECT_NE(dumpSchema(db(), QStringLiteral("main")), before);
}

namespace {
// Ends the process with code 7 through _exit. This skips destructors, atexit handlers and the
// closing of the connection, so an open transaction is left on disk as a crash would leave it.
void dieNow(sqlite3_context*, int, sqlite3_value**) { ::_exit(7); }

// Runs work in a child process whose connection ends the process, without cleaning up, when
// the SQL function vlt_die() runs. Returns the child's exit code.
int inKilledChild(Database& db, const std::function<void()>& work) {
    // After fork, the child has its own copy of the connection. vlt_die is registered only in the
    // child, so only the child ends when it runs. Exit code 3 means the work returned, 4 means it
    // threw, and 7 means vlt_die ran. The parent waits and returns -1 if the child did not exit
    // normally, such as when a signal ended it.
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3_create_function(db.handle(), "vlt_die", 0, SQLITE_UTF8, nullptr, dieNow, nullptr, nullptr);
        try {
            work();
        } catch (...) {
            ::_exit(4);
        }
        ::_exit(3);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST_F(OlderDataRoot, AProcessKilledInStepOneLeavesTheSharedRowsAsTheyWere) {
    const QString before = dumpSchema(db(), QStringLiteral("main"));
    const int code = inKilledChild(db(), [&] {
        // A TEMP trigger exists only on the child's connection. The process therefore dies on the
        // step's first EForoi insert, and the parent's connection is never affected by it.
        db().exec(QStringLiteral("CREATE TEMP TRIGGER DieOnTax AFTER INSERT ON main.EForoi BEGIN SELECT vlt_die(); END"));
        // Runs step one directly with the data manager and the root path, without a TfiMain.
        UpgradeContext ctx{root.dm(), root.path(), {}};
        UpgradeTo20210131(ctx);
    });
    // Code 7 proves the child died inside the step, rather than finishing (3) or throwing (4).
    ASSERT_EQ(code, 7);
    // The parent reads the shared database after the crash, and none of the step's earlier writes
    // are there.
    EXPECT_EQ(dumpSchema(db(), QStringLiteral("main")), before);
    EXPECT_FALSE(marker(kMarkers[0]));
    // A normal start afterwards completes step one and writes its marker.
    EXPECT_FALSE(start());
    EXPECT_TRUE(marker(kMarkers[0]));
}

// ---------------------------------------------------------------------------------------------
// The conversion to one database per fiscal year.

namespace {

// kOld has the older layout, kNoYears has no fiscal years, kDone already has one database per
// fiscal year, and kBroken cannot be converted.
const QString kOld = QStringLiteral("444444444"), kNoYears = QStringLiteral("555555555"), kDone = QStringLiteral("666666666"),
              kBroken = QStringLiteral("400000000");

struct Conversion : ::testing::Test {
    test::DataRoot root;
    Database& db() { return root.db(); }
    QString companyFile(const QString& afm) const { return Database::dbFileIn(root.path() + QStringLiteral("/Data/") + afm); }
    QString yearFolder(const QString& afm, int code) const { return root.path() + QStringLiteral("/Data/%1/%2").arg(afm).arg(code); }
    QString yearFile(const QString& afm, int code) const { return Database::dbFileIn(yearFolder(afm, code)); }

    // Adds a Comps row and the company database. createCompany leaves comp bound to the new
    // company, so the Edra row goes into its database.
    void company(const QString& afm) {
        db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName) VALUES (?, ?)"), {afm, afm});
        root.createCompany(afm);
        db().exec(QStringLiteral("INSERT INTO comp.Edra (AFM, CompanyName) VALUES (?, ?)"), {afm, u("ΕΔΡΑ")});
    }
    // A document in the bound company database. ParDate pads the number to two digits and
    // TotalAxia is aa × 10.5. For example, aa 5 gives 2020/01/05 and 52.5.
    void document(int aa, int year, const QString& mark = {}) {
        db().exec(QStringLiteral("INSERT INTO comp.Parastat (AA, XrisiCode, ParDate, ParNbr, TotalAxia, InvoiceMark) VALUES (?, ?, ?, ?, ?, ?)"),
                  {aa, year, QStringLiteral("2020/01/%1").arg(aa, 2, 10, QLatin1Char('0')), QString::number(aa), aa * 10.5,
                   mark.isEmpty() ? QString::fromLatin1("") : mark});
    }
    void line(int parAA, int nbr) {
        db().exec(QStringLiteral("INSERT INTO comp.Kiniseis (ParAA, KinisiNbr, LogCode, TotalAxia) VALUES (?, ?, ?, ?)"),
                  {parAA, nbr, QStringLiteral("70.00.001"), parAA + nbr / 10.0});
    }

    // The kOld rows below are written into comp while createCompany(kOld) still has it bound.
    void SetUp() override {
        // A company of the older layout: three fiscal years (the third without documents),
        // documents of years 1 and 2, one of no fiscal year, a line of no document, two master rows.
        company(kOld);
        for (int y : {1, 2, 3}) db().exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (?, ?)"), {y, QStringLiteral("Χ")});
        // A second Edra row. After conversion only the company's first row remains.
        db().exec(QStringLiteral("INSERT INTO comp.Edra (AFM, CompanyName) VALUES (?, ?)"), {QStringLiteral("999999999"), u("ΔΕΥΤΕΡΗ")});
        db().exec(QStringLiteral("INSERT INTO comp.Mskk (Descr, F2) VALUES (?, ?)"), {u("ΕΜΠΟΡΙΟ"), QStringLiteral("4711")});
        document(1, 1, QStringLiteral("400001"));
        document(2, 1);
        document(5, 2);
        document(7, 2);
        // Document 8 belongs to no fiscal year, so neither it nor its lines can reach a year
        // database.
        document(8, 9);  // no such fiscal year
        // Two lines for each of the five documents, plus the line of document 99, make the 11
        // lines that the company database still holds afterwards.
        for (int aa : {1, 2, 5, 7, 8}) {
            line(aa, 1);
            line(aa, 2);
        }
        line(99, 1);  // no such document
        // Documents of years 1 and 2 whose myDATA send awaits its answer, and one of no fiscal year.
        for (int aa : {2, 7, 8})
            db().exec(QStringLiteral("INSERT INTO comp.MyDataPending (ParAA, Action, IssueDate, InvoiceAA) VALUES (?, 1, ?, ?)"),
                      {aa, QStringLiteral("2020-01-01"), QString::number(aa)});
        // Year 2's database exists already (as creating the fiscal year made it), empty.
        QDir().mkpath(yearFolder(kOld, 2));
        // Year 2's folder and empty database exist before conversion, so the conversion must fill
        // an existing file as well as create new ones. CreateXrisiFiles takes the path relative to
        // the root.
        root.dm().CreateXrisiFiles(QStringLiteral("Data/%1/2").arg(kOld));
        // A company without fiscal years.
        company(kNoYears);
        // A company already in the per-year layout.
        company(kDone);
        // kDone has one fiscal year whose document is already in the year database, so its files
        // must come out unchanged.
        db().exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (1, 'X')"));
        root.createYear(kDone, 1);
        db().exec(QStringLiteral("INSERT INTO xrisi.Parastat (AA, XrisiCode, ParNbr) VALUES (3, 1, '3')"));
        // The current fiscal year is cleared before the next company is bound.
        root.session().CurrentCompany.CurrentXrisiCode = 0;
        // A company that cannot be converted: its documents table is no table.
        company(kBroken);
        db().exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (1, 'X')"));
        // No company is bound while kBroken's file is altered through an attached alias.
        root.session().CurrentCompany.AFM.clear();
        root.dm().BindCompanyTables(QString());
        // A view in place of the documents table makes that company's conversion fail.
        execIn(db(), companyFile(kBroken),
               {QStringLiteral("DROP TABLE $Parastat"), QStringLiteral("CREATE VIEW $Parastat AS SELECT 1 AS AA")});
        // The messages recorded while the fixture was built are cleared.
        test::dialogs().reset();
    }

    QList<QVariantList> rowsIn(const QString& file, const QString& sql) {
        db().attach(file, QStringLiteral("cdb"));
        // Each $ becomes cdb., so one query text can be run against any attached file.
        const auto rows = db().select(QString(sql).replace(QStringLiteral("$"), QStringLiteral("cdb.")));
        db().detach(QStringLiteral("cdb"));
        return rows;
    }
    QList<int> numbers(const QString& file, const QString& sql) {
        QList<int> out;
        // The first column of each row, as an int.
        for (const auto& r : rowsIn(file, sql)) out << r.value(0).toInt();
        return out;
    }
};

}  // namespace

TEST_F(Conversion, EachCompanyGetsItsDocumentsPerFiscalYear) {
    // The untouched companies are dumped first, so they can be compared after conversion.
    const QString done = dumpFile(db(), companyFile(kDone)) + dumpFile(db(), yearFile(kDone, 1));
    const QString broken = dumpFile(db(), companyFile(kBroken));
    // Converts every company. A failing company shows a message and the loop goes on to the next
    // one.
    convertAllCompanies(db(), {});
    // The failing company says so and the next ones convert.
    EXPECT_EQ(test::dialogs().messages, QStringList({u("Πρόβλημα με την μετατροπή των αρχείων της εταιρείας : 400000000")}));
    // The failing company's file is as it was, and no year folder was left for it.
    EXPECT_EQ(dumpFile(db(), companyFile(kBroken)), broken);
    EXPECT_FALSE(QFileInfo::exists(yearFolder(kBroken, 1)));

    // Documents go to the year database of their XrisiCode: 1 and 2 to year 1, 5 and 7 to year 2.
    // Document 8 goes nowhere, and year 3 stays empty.
    EXPECT_EQ(numbers(yearFile(kOld, 1), QStringLiteral("SELECT AA FROM $Parastat ORDER BY AA")), QList<int>({1, 2}));
    EXPECT_EQ(numbers(yearFile(kOld, 2), QStringLiteral("SELECT AA FROM $Parastat ORDER BY AA")), QList<int>({5, 7}));
    EXPECT_TRUE(numbers(yearFile(kOld, 3), QStringLiteral("SELECT AA FROM $Parastat")).isEmpty());
    EXPECT_TRUE(numbers(yearFile(kOld, 3), QStringLiteral("SELECT ParAA FROM $Kiniseis")).isEmpty());
    EXPECT_EQ(numbers(yearFile(kOld, 1), QStringLiteral("SELECT ParAA * 10 + KinisiNbr FROM $Kiniseis ORDER BY 1")),
              QList<int>({11, 12, 21, 22}));
    EXPECT_EQ(numbers(yearFile(kOld, 2), QStringLiteral("SELECT ParAA * 10 + KinisiNbr FROM $Kiniseis ORDER BY 1")),
              QList<int>({51, 52, 71, 72}));
    // Every shared column came along, the myDATA mark too.
    EXPECT_EQ(rowsIn(yearFile(kOld, 1), QStringLiteral("SELECT ParDate, ParNbr, TotalAxia, InvoiceMark FROM $Parastat WHERE AA = 1")).value(0),
              QVariantList({QStringLiteral("2020/01/01"), QStringLiteral("1"), 10.5, QStringLiteral("400001")}));
    // A document awaiting its myDATA answer still awaits it, with what was sent.
    EXPECT_EQ(rowsIn(yearFile(kOld, 1),
                     QStringLiteral("SELECT ParAA || ' ' || Action || ' ' || IssueDate || ' ' || InvoiceAA FROM $MyDataPending")),
              QList<QVariantList>({{QStringLiteral("2 1 2020-01-01 2")}}));
    // The pending row of document 7 is in year 2, and that of document 8 is in no year database.
    EXPECT_EQ(numbers(yearFile(kOld, 2), QStringLiteral("SELECT ParAA FROM $MyDataPending")), QList<int>({7}));
    // The master data keeps its first row; the activities and the old tables stay.
    EXPECT_EQ(rowsIn(companyFile(kOld), QStringLiteral("SELECT AFM FROM $Edra")), QList<QVariantList>({{kOld}}));
    // The activities row is kept, and the old document and line tables keep all 5 and 11 rows.
    EXPECT_EQ(rowsIn(companyFile(kOld), QStringLiteral("SELECT Descr, F2 FROM $Mskk")), QList<QVariantList>({{u("ΕΜΠΟΡΙΟ"), QStringLiteral("4711")}}));
    EXPECT_EQ(numbers(companyFile(kOld), QStringLiteral("SELECT count(*) FROM $Parastat")), QList<int>({5}));
    EXPECT_EQ(numbers(companyFile(kOld), QStringLiteral("SELECT count(*) FROM $Kiniseis")), QList<int>({11}));
    // No fiscal years: no folder; already per year: untouched.
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/Data/") + kNoYears).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    // The already converted company's files are byte for byte as before.
    EXPECT_EQ(dumpFile(db(), companyFile(kDone)) + dumpFile(db(), yearFile(kDone, 1)), done);

    // A new document of a converted year takes the number after the highest copied.
    root.session().CurrentCompany.AFM = kOld;
    // Binds kOld's year 2 database as xrisi, to see the AUTOINCREMENT counter the conversion left.
    root.session().CurrentCompany.CurrentXrisiCode = 2;
    root.dm().BindCompanyTables(kOld);
    db().exec(QStringLiteral("INSERT INTO xrisi.Parastat (XrisiCode, ParNbr) VALUES (2, 'new')"));
    // The highest AA copied into year 2 is 7, so the next automatic AA is 8.
    EXPECT_EQ(db().lastInsertId(), 8);
    // The row is removed and the company unbound, so the second run sees only the converted data.
    db().exec(QStringLiteral("DELETE FROM xrisi.Parastat WHERE AA = 8"));
    root.session().CurrentCompany.AFM.clear();
    root.dm().BindCompanyTables(QString());

    // A second run changes nothing.
    test::dialogs().reset();
    // A second conversion over converted data must leave every dump the same and report the broken
    // company again.
    const QString after = dumpAll(db(), root.path());
    convertAllCompanies(db(), {});
    EXPECT_EQ(dumpAll(db(), root.path()), after);
    EXPECT_EQ(test::dialogs().messages, QStringList({u("Πρόβλημα με την μετατροπή των αρχείων της εταιρείας : 400000000")}));
}

TEST_F(Conversion, TheButtonAsksFirstAndCountsTheCompanies) {
    // A main window with default hooks, on which the conversion button's handler is run.
    StartupHooks hooks;
    TfiMain m(hooks);
    // The answer No stops before any conversion, so year 1's database, which did not exist, still
    // does not exist.
    test::dialogs().answers.enqueue(Answer::No);
    btMetatropiClick(m);
    EXPECT_FALSE(QFileInfo::exists(yearFile(kOld, 1)));
    test::dialogs().answers.enqueue(Answer::Yes);
    btMetatropiClick(m);
    // The question is asked once per click, followed by the broken company's failure message.
    EXPECT_EQ(test::dialogs().messages,
              QStringList({conversionQuestion(), conversionQuestion(), conversionFailedMessage(kBroken)}));
    EXPECT_EQ(numbers(yearFile(kOld, 2), QStringLiteral("SELECT count(*) FROM $Parastat")), QList<int>({2}));
    // No wait window is left open after the handler returns.
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TfiWait*>(w), nullptr);
}

TEST_F(Conversion, AProcessKilledDuringACompanyLeavesItAsItWas) {
    // The process ends while the second fiscal year's documents are written.
    execIn(db(), yearFile(kOld, 2), {QStringLiteral("CREATE TRIGGER $DieOnCopy AFTER INSERT ON Parastat BEGIN SELECT vlt_die(); END")});
    // The company file is dumped before the killed attempt.
    const QString company = dumpFile(db(), companyFile(kOld));
    // The trigger is stored in year 2's file, and vlt_die exists only in the child. The child
    // therefore dies while writing year 2's documents, after year 1's.
    const int code = inKilledChild(db(), [&] { convertCompany(db(), kOld); });
    ASSERT_EQ(code, 7);
    // The company database is unchanged.
    EXPECT_EQ(dumpFile(db(), companyFile(kOld)), company);
    for (int y : {1, 2, 3}) {
        // A year database may be missing after the crash. Any that exists, year 1 included, holds
        // no documents or lines, so nothing written before the crash survived.
        if (!QFileInfo::exists(yearFile(kOld, y))) continue;
        EXPECT_TRUE(numbers(yearFile(kOld, y), QStringLiteral("SELECT AA FROM $Parastat")).isEmpty()) << y;
        EXPECT_TRUE(numbers(yearFile(kOld, y), QStringLiteral("SELECT ParAA FROM $Kiniseis")).isEmpty()) << y;
    }
    // Converted again, whole.
    execIn(db(), yearFile(kOld, 2), {QStringLiteral("DROP TRIGGER $DieOnCopy")});
    // Without the trigger, the company converts in full, and a second call finds it already per
    // year.
    EXPECT_EQ(convertCompany(db(), kOld), ConversionResult::Converted);
    EXPECT_EQ(numbers(yearFile(kOld, 2), QStringLiteral("SELECT AA FROM $Parastat ORDER BY AA")), QList<int>({5, 7}));
    EXPECT_EQ(convertCompany(db(), kOld), ConversionResult::AlreadyPerYear);
}

TEST_F(Conversion, TheCounterRoutineRefusesWhatItCannotChange) {
    const QString file = yearFile(kOld, 2);
    // Returns the DbError message, or an empty text when the call succeeds, so an unexpected
    // success also fails the comparison.
    const auto refusal = [&](const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.message();
        }
        return QString();
    };
    // An alias that is not attached is refused.
    EXPECT_EQ(refusal([&] { db().changeParadoxField(QStringLiteral("nosuch"), QStringLiteral("Parastat"), QStringLiteral("AA")); }),
              QStringLiteral("Table must be opened to restructure"));
    db().attach(file, QStringLiteral("ydb"));
    // The attached year file is refused outside a transaction.
    EXPECT_EQ(refusal([&] { db().changeParadoxField(QStringLiteral("ydb"), QStringLiteral("Parastat"), QStringLiteral("AA")); }),
              QStringLiteral("Table must be opened exclusively to restructure"));
    {
        Transaction tr(db());
        // Inside a transaction, Kiniseis.ParAA is refused.
        EXPECT_EQ(refusal([&] { db().changeParadoxField(QStringLiteral("ydb"), QStringLiteral("Kiniseis"), QStringLiteral("ParAA")); }),
                  QStringLiteral("Field altering can only occur on Paradox or dBASE tables"));
        db().exec(QStringLiteral("INSERT INTO ydb.Parastat (AA, XrisiCode) VALUES (41, 2)"));
        // AA 41 is inserted and the counter forced down to 3, below it.
        db().exec(QStringLiteral("UPDATE ydb.sqlite_sequence SET seq = 3 WHERE name = 'Parastat'"));
        db().changeParadoxField(QStringLiteral("ydb"), QStringLiteral("Parastat"), QStringLiteral("AA"));
        // The call raises the counter to the highest AA, so seq becomes 41 and the next automatic
        // AA is 42.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT seq FROM ydb.sqlite_sequence WHERE name = 'Parastat'")).toInt(), 41);
        // Committing keeps the raised counter in the file.
        tr.commit();
    }
    db().detach(QStringLiteral("ydb"));
}

// One transaction holds the company's database and those of all its fiscal years: a company with
// more fiscal years than one connection can hold at once fails whole, and the files made for it go.
TEST_F(Conversion, ACompanyWithMoreFiscalYearsThanOneTransactionHoldsIsLeftAsItWas) {
    // Twelve fiscal years besides the company database and main go past SQLite's default limit of
    // ten attached databases, so the single transaction cannot hold them all.
    const QString many = QStringLiteral("477777777");
    company(many);
    for (int y = 1; y <= 12; ++y) db().exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr) VALUES (?, 'X')"), {y});
    // One document in year 12, so there is data to copy.
    document(1, 12);
    root.session().CurrentCompany.AFM.clear();
    root.dm().BindCompanyTables(QString());
    const QString before = dumpFile(db(), companyFile(many));
    // The conversion throws instead of converting part of the company.
    EXPECT_THROW(convertCompany(db(), many), DbError);
    // The company file is unchanged and no year folder is left.
    EXPECT_EQ(dumpFile(db(), companyFile(many)), before);
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/Data/") + many).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
}
