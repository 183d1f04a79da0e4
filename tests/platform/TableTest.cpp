/*
 * Tests the storage layer: Table cursors over SQLite tables in shared, company and year scopes,
 * the Database connection with its attached files, transactions and savepoints, value conversion
 * on write and the Greek collation. It also tests the password and path helpers. Most tests build
 * a test::DataRoot that supplies a database and data module. Fixture adds a Table on the shared
 * TstItems table, which declareTestTables registers once per process. Fixture runs that
 * registration inside its member initialiser, so the schema is in place before its DataRoot is
 * constructed. One test forks a child and kills it mid-write to check journal recovery, so it
 * relies on POSIX calls.
 */
#include <gtest/gtest.h>

#include <limits>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/Passwords.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// A shared test table with a composite key, a secondary index and a narrow text column.
void declareTestTables() {
    // A function-local static makes repeat calls no-ops, since many tests call this and
    // Schema::instance() lasts for the whole process. The core schema is registered before the
    // test tables are added.
    static bool done = false;
    if (done) return;
    done = true;
    registerCoreSchema();
    TableDef t;
    t.name = QStringLiteral("TstItems");
    t.scope = Scope::Shared;
    // Grp holds 5 characters and Descr 8; the truncation tests depend on these lengths, e.g.
    // LONGGROUP is stored as LONGG.
    t.columns = {Schema::text(QStringLiteral("Grp"), 5), Schema::integer(QStringLiteral("Nr")),
                 Schema::text(QStringLiteral("Descr"), 8), Schema::dbl(QStringLiteral("Amount")),
                 Schema::logical(QStringLiteral("Flag"))};
    t.key = {QStringLiteral("Grp"), QStringLiteral("Nr")};
    // DescrIdx orders rows by Descr for the setIndexName checks.
    t.indexes = {{QStringLiteral("DescrIdx"), {QStringLiteral("Descr")}, false, false, {}}};
    Schema::instance().add(t);
    // TstCounter is company-scoped, so it exists only after createCompany. Its AA column is filled
    // in by the storage counter.
    TableDef c;
    c.name = QStringLiteral("TstCounter");
    c.scope = Scope::Company;
    c.columns = {Schema::autoinc(QStringLiteral("AA")), Schema::integer(QStringLiteral("Grp")),
                 Schema::text(QStringLiteral("Descr"), 20)};
    c.key = {QStringLiteral("Grp"), QStringLiteral("AA")};
    Schema::instance().add(c);
}

struct Fixture {
    // The comma expression runs declareTestTables before RootHolder, and with it the DataRoot
    // base, is constructed. root is declared before t, so t is built on a database that is already
    // up.
    Fixture() : root((declareTestTables(), nullptr)), t(root.db(), Scope::Shared, QStringLiteral("TstItems")) {}
    struct RootHolder : test::DataRoot {
        // Takes the nullptr only to give the comma expression an argument to pass.
        explicit RootHolder(std::nullptr_t) {}
    } root;
    Table t;

    // Each call is one insert followed by one post. A key collision therefore throws from post
    // while the row is still in insert state.
    void add(const QString& grp, int nr, const QString& descr, double amount = 0) {
        t.insert();
        t.setValue(QStringLiteral("Grp"), grp);
        t.setValue(QStringLiteral("Nr"), nr);
        t.setValue(QStringLiteral("Descr"), descr);
        t.setValue(QStringLiteral("Amount"), amount);
        t.post();
    }
    // Returns "Grp/Nr" for every row the cursor visits from first to eof under the current range,
    // filter and index. An empty table gives an empty list.
    QStringList walk() {
        QStringList r;
        if (!t.first()) return r;
        do r << QStringLiteral("%1/%2").arg(t.asString(QStringLiteral("Grp"))).arg(t.asInteger(QStringLiteral("Nr")));
        while (t.next());
        return r;
    }
};

}  // namespace

TEST(Storage, FreshRootHasAdminWithoutPassword) {
    test::DataRoot root;
    Table& u = root.dm().tbl(QStringLiteral("tblUsers"));
    u.open();
    ASSERT_TRUE(u.findKey({QStringLiteral("admin")}));
    EXPECT_EQ(u.asString(QStringLiteral("Pass")), QString());
    EXPECT_EQ(u.asString(QStringLiteral("Rights")), QStringLiteral("D"));
    u.close();
}

TEST(Storage, CursorWalksKeyOrderAcrossBatchesAndBothWays) {
    Fixture f;
    f.t.open();
    // The transaction wraps all 150 inserts, and its commit makes them visible to the walk.
    Transaction tr(f.root.db());
    // Inserted out of order and more rows than one read batch.
    for (int i = 150; i >= 1; --i) f.add(i % 2 ? QStringLiteral("B") : QStringLiteral("A"), i, QStringLiteral("x"));
    tr.commit();
    const QStringList rows = f.walk();
    ASSERT_EQ(rows.size(), 150);
    EXPECT_EQ(rows.first(), QStringLiteral("A/2"));
    EXPECT_EQ(rows[74], QStringLiteral("A/150"));
    EXPECT_EQ(rows[75], QStringLiteral("B/1"));
    EXPECT_TRUE(f.t.eof());
    // When next fails at eof, the cursor stays on B/149, so prior steps back to B/147.
    EXPECT_EQ(f.t.asInteger(QStringLiteral("Nr")), 149);  // stays on the last row
    ASSERT_TRUE(f.t.prior());
    EXPECT_EQ(f.t.asInteger(QStringLiteral("Nr")), 147);
    ASSERT_TRUE(f.t.last());
    EXPECT_FALSE(f.t.next());
    f.t.first();
    EXPECT_FALSE(f.t.prior());
    EXPECT_TRUE(f.t.bof());
}

TEST(Storage, FindKeyNearestRangeFilterAndIndex) {
    Fixture f;
    f.t.open();
    f.add(QStringLiteral("A"), 1, QStringLiteral("zeta"));
    f.add(QStringLiteral("A"), 5, QStringLiteral("alpha"));
    f.add(QStringLiteral("B"), 3, QStringLiteral("mu"));
    f.add(QStringLiteral("C"), 2, QStringLiteral("alpha"));

    EXPECT_TRUE(f.t.findKey({QStringLiteral("B"), 3}));
    EXPECT_EQ(f.t.asString(QStringLiteral("Descr")), QStringLiteral("mu"));
    EXPECT_FALSE(f.t.findKey({QStringLiteral("B"), 4}));
    EXPECT_EQ(f.t.asString(QStringLiteral("Descr")), QStringLiteral("mu"));  // position unchanged
    EXPECT_TRUE(f.t.findKey({QStringLiteral("A")}));                          // leading fields only
    EXPECT_EQ(f.t.asInteger(QStringLiteral("Nr")), 1);
    ASSERT_TRUE(f.t.next());
    EXPECT_EQ(f.t.asInteger(QStringLiteral("Nr")), 5);  // walking on after a find sees the rest

    // findNearest goes to the first row at or after the key. A/2 is absent, so it lands on A/5.
    f.t.findNearest({QStringLiteral("A"), 2});
    EXPECT_EQ(f.t.asInteger(QStringLiteral("Nr")), 5);
    f.t.findNearest({QStringLiteral("Z")});
    EXPECT_EQ(f.t.asString(QStringLiteral("Grp")), QStringLiteral("C"));  // past the end: last row

    // The range is inclusive and compares only the leading key field given, so every A and B row
    // is in and C is out.
    f.t.setRange({QStringLiteral("A")}, {QStringLiteral("B")});
    EXPECT_EQ(f.walk(), (QStringList{QStringLiteral("A/1"), QStringLiteral("A/5"), QStringLiteral("B/3")}));
    EXPECT_EQ(f.t.recordCount(), 3);
    f.t.cancelRange();

    // Under DescrIdx, rows come in Descr order: alpha (A/5, C/2), then mu, then zeta.
    f.t.setIndexName(QStringLiteral("DescrIdx"));
    EXPECT_EQ(f.walk(), (QStringList{QStringLiteral("A/5"), QStringLiteral("C/2"), QStringLiteral("B/3"), QStringLiteral("A/1")}));
    f.t.setFilter({{QStringLiteral("Descr"), Cond::Eq, QStringLiteral("alpha")}});
    EXPECT_EQ(f.walk(), (QStringList{QStringLiteral("A/5"), QStringLiteral("C/2")}));
    // A filter value is data, never SQL.
    f.t.setFilter({{QStringLiteral("Descr"), Cond::Eq, QStringLiteral("x' OR '1'='1")}});
    EXPECT_TRUE(f.walk().isEmpty());
    // A StartsWith value of % is matched as a literal percent sign, not a wildcard, so no row
    // qualifies.
    f.t.setFilter({{QStringLiteral("Descr"), Cond::StartsWith, QStringLiteral("%")}});
    EXPECT_TRUE(f.walk().isEmpty());
    // Closing and reopening drops the index name and the filter, so all 4 rows count again.
    f.t.close();
    f.t.open();
    EXPECT_EQ(f.t.indexName(), QString());
    EXPECT_EQ(f.t.recordCount(), 4);
}

TEST(Storage, EditCutsTextDeletesAndRejectsDuplicateKey) {
    Fixture f;
    f.t.open();
    // On write, Grp is cut to 5 characters and Descr to 8.
    f.add(QStringLiteral("LONGGROUP"), 1, QStringLiteral("abcdefghijkl"), 12.5);
    f.t.first();
    EXPECT_EQ(f.t.asString(QStringLiteral("Grp")), QStringLiteral("LONGG"));
    EXPECT_EQ(f.t.asString(QStringLiteral("Descr")), QStringLiteral("abcdefgh"));
    // edit and post change the row in place. Reopening shows the values now come from the table,
    // not from a buffer.
    f.t.edit();
    f.t.setValue(QStringLiteral("Amount"), 99.99);
    f.t.setValue(QStringLiteral("Flag"), true);
    f.t.post();
    f.t.close();
    f.t.open();
    EXPECT_DOUBLE_EQ(f.t.asFloat(QStringLiteral("Amount")), 99.99);
    EXPECT_TRUE(f.t.asBoolean(QStringLiteral("Flag")));

    // LONGG/1 already exists, so post throws a DbError carrying the key-violation message.
    try {
        f.add(QStringLiteral("LONGG"), 1, QStringLiteral("dup"));
        FAIL() << "duplicate key accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), dbmsg::keyViolation());
    }
    // cancel drops the pending insert so the adds that follow start from a clean state.
    f.t.cancel();
    f.add(QStringLiteral("LONGG"), 2, QStringLiteral("two"));
    f.add(QStringLiteral("LONGG"), 3, QStringLiteral("three"));
    ASSERT_TRUE(f.t.findKey({QStringLiteral("LONGG"), 2}));
    // Deleting LONGG/2 moves to the next row, LONGG/3. Deleting that last row moves back to
    // LONGG/1.
    f.t.remove();
    EXPECT_EQ(f.t.asInteger(QStringLiteral("Nr")), 3);  // moves to the next row
    f.t.remove();
    EXPECT_EQ(f.t.asInteger(QStringLiteral("Nr")), 1);  // at the end: the previous row
    EXPECT_EQ(f.t.recordCount(), 1);
}

TEST(Storage, CounterIsNeverReusedAndCompositeKeyStaysUnique) {
    test::DataRoot root;
    declareTestTables();
    root.createCompany(QStringLiteral("123456789"));
    Table t(root.db(), Scope::Company, QStringLiteral("TstCounter"));
    t.open();
    // Returns the AA value that post assigned.
    auto add = [&](int grp) {
        t.insert();
        t.setValue(QStringLiteral("Grp"), grp);
        t.post();
        return t.asInteger(QStringLiteral("AA"));
    };
    const int a = add(1);
    const int b = add(1);
    EXPECT_EQ(b, a + 1);
    // Removing b, the highest counter, does not free it for reuse: the next insert gets b + 1.
    t.last();
    t.remove();
    EXPECT_EQ(add(2), b + 1);  // the deleted counter is not handed out again
    // Setting AA by hand to the existing value a with the same Grp duplicates the key (1, a), so
    // post throws.
    t.insert();
    t.setValue(QStringLiteral("Grp"), 1);
    t.setValue(QStringLiteral("AA"), a);
    EXPECT_THROW(t.post(), DbError);
}

TEST(Storage, MasterDetailFollowsTheMaster) {
    Fixture f;
    f.t.open();
    f.add(QStringLiteral("A"), 1, QStringLiteral("one"));
    f.add(QStringLiteral("A"), 2, QStringLiteral("two"));
    f.add(QStringLiteral("B"), 1, QStringLiteral("three"));
    Table master(f.root.db(), Scope::Shared, QStringLiteral("TstItems"));
    Table detail(f.root.db(), Scope::Shared, QStringLiteral("TstItems"));
    // detail shows only the rows whose Grp equals the Grp of master's current row.
    detail.setMaster(&master, {QStringLiteral("Grp")}, {QStringLiteral("Grp")});
    master.open();
    detail.open();
    // master starts on A, so detail sees A/1 and A/2. Moving master to its last row, B/1, narrows
    // detail to one row.
    EXPECT_EQ(detail.recordCount(), 2);
    master.last();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.asString(QStringLiteral("Descr")), QStringLiteral("three"));
    detail.insert();  // the link fields come from the master
    detail.setValue(QStringLiteral("Nr"), 9);
    detail.post();
    EXPECT_EQ(detail.asString(QStringLiteral("Grp")), QStringLiteral("B"));
}

TEST(Storage, TransactionIsAllOrNothingAcrossAttachedDatabases) {
    Fixture f;
    f.root.createCompany(QStringLiteral("123456789"));
    f.root.createYear(QStringLiteral("123456789"), 7);
    Database& db = f.root.db();
    // With a year created, year-scoped tables resolve to the attached schema xrisi.
    EXPECT_EQ(db.qualified(Scope::Year, QStringLiteral("Parastat")), QStringLiteral("xrisi.Parastat"));
    try {
        Transaction tr(db);
        db.exec(QStringLiteral("INSERT INTO xrisi.Parastat (ParDate) VALUES ('2024/01/01')"));
        db.exec(QStringLiteral("INSERT INTO main.TstItems (Grp, Nr) VALUES ('A', 1)"));
        {
            Transaction inner(db);  // a savepoint
            db.exec(QStringLiteral("INSERT INTO main.TstItems (Grp, Nr) VALUES ('A', 2)"));
        }  // rolled back alone
        // This duplicate of A/1 throws. tr then leaves scope without a commit and rolls back
        // everything, including the insert into the other attached file.
        db.exec(QStringLiteral("INSERT INTO main.TstItems (Grp, Nr) VALUES ('A', 1)"));  // duplicate
        tr.commit();
        FAIL() << "duplicate accepted";
    } catch (const DbError&) {
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM xrisi.Parastat")).toInt(), 0);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM main.TstItems")).toInt(), 0);
    // No transaction is left open after the rollback.
    EXPECT_FALSE(db.inTransaction());
}

TEST(Storage, YearTablesLiveInTheCompanyFileWhileNoYearIsActive) {
    test::DataRoot root;
    root.createCompany(QStringLiteral("123456789"));
    // With no year active, year-scoped names resolve to comp, and the file to the company folder.
    EXPECT_EQ(root.db().qualified(Scope::Year, QStringLiteral("Parastat")), QStringLiteral("comp.Parastat"));
    EXPECT_EQ(root.dm().fileOf(QStringLiteral("tblParastat")), QStringLiteral("Data/123456789/Parastat"));
    root.createYear(QStringLiteral("123456789"), 7);
    // createYear rebinds the year tables to the year folder, which has its own data.sqlite.
    EXPECT_EQ(root.dm().fileOf(QStringLiteral("tblParastat")), QStringLiteral("Data/123456789/7/Parastat"));
    EXPECT_TRUE(QFile::exists(root.path() + QStringLiteral("/Data/123456789/7/data.sqlite")));
    // Binding again with no fiscal year points back to the company folder.
    root.session().CurrentCompany.CurrentXrisiCode = 0;
    root.dm().BindCompanyTables(QStringLiteral("123456789"));
    EXPECT_EQ(root.dm().fileOf(QStringLiteral("tblParastat")), QStringLiteral("Data/123456789/Parastat"));
    // An open company component blocks re-binding.
    root.dm().tbl(QStringLiteral("tblEdra")).open();
    // BindCompanyTables refuses while a company table is open; the call after the close refuses a
    // company that has no folder.
    EXPECT_THROW(root.dm().BindCompanyTables(QStringLiteral("123456789")), DbError);
    root.dm().tbl(QStringLiteral("tblEdra")).close();
    EXPECT_THROW(root.dm().BindCompanyTables(QStringLiteral("999999999")), DbError);  // no such folder
}

TEST(Storage, GreekCollationOrdersNamesAsAnAccountantExpects) {
    Fixture f;
    f.t.open();
    const QStringList names = {QStringLiteral("Ωμέγα"), QStringLiteral("άλφα"), QStringLiteral("Βήτα"),
                               QStringLiteral("Αλέξης"), QStringLiteral("zeta")};
    int i = 0;
    for (const auto& n : names) f.add(QStringLiteral("G"), ++i, n);
    QStringList sorted;
    // The collation is named in the SQL. The callback returns true to keep reading rows.
    f.root.db().forEach(QStringLiteral("SELECT Descr FROM main.TstItems ORDER BY Descr COLLATE GREEK"), {},
                        [&](const Row& r) {
                            sorted << r.text(0);
                            return true;
                        });
    // Greek names in alphabet order whatever their case or accent.
    const int a1 = int(sorted.indexOf(QStringLiteral("Αλέξης"))), a2 = int(sorted.indexOf(QStringLiteral("άλφα")));
    const int b = int(sorted.indexOf(QStringLiteral("Βήτα"))), o = int(sorted.indexOf(QStringLiteral("Ωμέγα")));
    // Only the Greek names are compared; where the Latin zeta falls is not checked.
    EXPECT_LT(a1, a2);
    EXPECT_LT(a2, b);
    EXPECT_LT(b, o);
}

// A process killed in the middle of a multi-row write leaves the tables as before it.
TEST(Storage, KilledWriterLeavesTablesAsBefore) {
    Fixture f;
    f.t.open();
    f.add(QStringLiteral("K"), 1, QStringLiteral("before"));
    f.t.close();
    const QString root = f.root.path();
    const QString work = f.root.workFolder();
    // The child opens its own Database rather than using the parent's connection.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Child: a fresh connection that writes part of a transaction, then dies.
        Database db;
        db.open(root, work);
        db.exec(QStringLiteral("PRAGMA main.cache_size = 5"));  // forces pages out to the file mid-way
        // No commit follows, so the writes are still uncommitted when SIGKILL ends the child
        // without any cleanup.
        db.begin();
        for (int i = 2; i < 5000; ++i)
            db.exec(QStringLiteral("INSERT INTO main.TstItems (Grp, Nr, Descr) VALUES ('K', ?, 'partial')"), {i});
        db.exec(QStringLiteral("UPDATE main.TstItems SET Descr = 'changed' WHERE Nr = 1"));
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // WIFSIGNALED confirms that the child died from the signal instead of exiting.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The child had already written into the database file: a hot journal is left behind.
    EXPECT_TRUE(QFile::exists(root + QStringLiteral("/Tables/data.sqlite-journal")));
    // The hot journal left by the child is rolled back by the next reader.
    Database db;
    db.open(root, work);
    // Only the row added before the fork remains, with its original Descr. Neither the 4998
    // inserts nor the update survived.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM main.TstItems")).toInt(), 1);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Descr FROM main.TstItems")).toString(), QStringLiteral("before"));
}

TEST(Storage, ReconcileAddsMissingColumnsAndKeepsRows) {
    test::DataRoot root;
    root.createCompany(QStringLiteral("123456789"));
    Database& db = root.db();
    db.exec(QStringLiteral("INSERT INTO comp.Oristiks (XrisiCode, YpokCode) VALUES (1, 0)"));
    // addColumn adds Extra to the existing comp.Oristiks table.
    db.addColumn(Scope::Company, QStringLiteral("Oristiks"), Schema::text(QStringLiteral("Extra"), 4));
    EXPECT_TRUE(db.hasColumn(QStringLiteral("comp"), QStringLiteral("Oristiks"), QStringLiteral("Extra")));
    // Creating the files again on an existing folder loses nothing.
    root.session().CurrentCompany.AFM = QString();
    root.dm().BindCompanyTables(QString());
    root.dm().CreateCompanyFiles(QStringLiteral("Data/123456789"));
    root.dm().BindCompanyTables(QStringLiteral("123456789"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM comp.Oristiks")).toInt(), 1);
}

TEST(Storage, CopyDatabaseMakesAConsistentFile) {
    test::DataRoot root;
    root.createCompany(QStringLiteral("123456789"));
    root.db().exec(QStringLiteral("INSERT INTO comp.Oristiks (XrisiCode, YpokCode) VALUES (3, 0)"));
    const QString copy = root.path() + QStringLiteral("/copy.sqlite");
    // Copies the attached comp database to a new file, then attaches the copy as cpy to read the
    // row back.
    root.db().copyDatabase(QStringLiteral("comp"), copy);
    root.db().attach(copy, QStringLiteral("cpy"));
    EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT XrisiCode FROM cpy.Oristiks")).toInt(), 3);
    // An attach name that is not a plain identifier makes attach throw a DbError.
    EXPECT_THROW(root.db().attach(copy, QStringLiteral("x; DROP TABLE y")), DbError);
}

TEST(Passwords, HashIsSaltedAndVerifies) {
    const QString h1 = passwords::hash(QStringLiteral("Μυστικό1"));
    const QString h2 = passwords::hash(QStringLiteral("Μυστικό1"));
    // Two hashes of the same password differ, so each carries its own salt. Neither contains the
    // password, and each fits in 128 characters.
    EXPECT_NE(h1, h2);
    EXPECT_FALSE(h1.contains(QStringLiteral("Μυστικό1")));
    EXPECT_LE(h1.size(), 128);
    EXPECT_TRUE(passwords::verify(h1, QStringLiteral("Μυστικό1")));
    // verify is case-sensitive, fails on an empty stored hash, and rejects a stored value equal to
    // the password itself.
    EXPECT_FALSE(passwords::verify(h1, QStringLiteral("μυστικό1")));
    EXPECT_FALSE(passwords::verify(QString(), QString()));
    EXPECT_FALSE(passwords::verify(QStringLiteral("plain"), QStringLiteral("plain")));
}

TEST(Paths, InsideKeepsNamesWithinTheirFolder) {
    // inside joins a relative name under the folder and returns an empty string for names that
    // leave it: parent steps, absolute paths, and Temp/../../rootx. That last one resolves to
    // /data/rootx, which shares only a text prefix with /data/root.
    EXPECT_EQ(paths::inside(QStringLiteral("/data/root"), QStringLiteral("Temp/a.html")), QStringLiteral("/data/root/Temp/a.html"));
    EXPECT_EQ(paths::inside(QStringLiteral("/data/root"), QStringLiteral("../etc/passwd")), QString());
    EXPECT_EQ(paths::inside(QStringLiteral("/data/root"), QStringLiteral("/etc/passwd")), QString());
    EXPECT_EQ(paths::inside(QStringLiteral("/data/root"), QStringLiteral("Temp/../../rootx")), QString());
}

TEST(Storage, CreateFilesOnTheBoundFolderCompletesIt) {
    test::DataRoot root;
    root.createCompany(QStringLiteral("123456789"));
    root.createYear(QStringLiteral("123456789"), 7);
    root.db().exec(QStringLiteral("INSERT INTO xrisi.Parastat (ParDate) VALUES ('2024/01/01')"));
    // With one company table dropped and a year row present, running the create functions again on
    // the bound folders recreates the missing table and keeps the row.
    root.db().exec(QStringLiteral("DROP TABLE comp.Mskk"));
    root.dm().CreateCompanyFiles(QStringLiteral("Data/123456789"));
    root.dm().CreateXrisiFiles(QStringLiteral("Data/123456789/7"));
    EXPECT_TRUE(root.db().hasTable(QStringLiteral("comp"), QStringLiteral("Mskk")));
    EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT count(*) FROM xrisi.Parastat")).toInt(), 1);
}

TEST(Storage, DetailOfAClosedMasterShowsEveryRow) {
    Fixture f;
    f.t.open();
    f.add(QStringLiteral("A"), 1, QStringLiteral("one"));
    f.add(QStringLiteral("B"), 1, QStringLiteral("two"));
    Table master(f.root.db(), Scope::Shared, QStringLiteral("TstItems"));
    Table detail(f.root.db(), Scope::Shared, QStringLiteral("TstItems"));
    detail.setMaster(&master, {QStringLiteral("Grp")}, {QStringLiteral("Grp")});
    // While master is closed, detail shows every row. Once master opens on A, detail shows only
    // A/1. A master filter that matches nothing leaves detail empty.
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    master.open();
    EXPECT_EQ(detail.recordCount(), 1);
    master.setFilter({{QStringLiteral("Grp"), Cond::Eq, QStringLiteral("none")}});
    EXPECT_EQ(detail.recordCount(), 0);  // an open master without a row shows none
}

TEST(Storage, FieldsReadAsEmptyWithoutARow) {
    test::DataRoot root;
    root.createCompany(QStringLiteral("123456789"));
    Table& f2 = root.dm().tbl(QStringLiteral("tblF2"));
    f2.open();
    // tblF2 of a fresh company is empty. Reading its fields without a row gives empty bytes, an
    // empty string and 0, and does not throw.
    EXPECT_FALSE(f2.hasRow());
    EXPECT_TRUE(f2.asBytes(QStringLiteral("Details")).isEmpty());
    EXPECT_EQ(f2.asString(QStringLiteral("AFM")), QString());
    EXPECT_EQ(f2.asInteger(QStringLiteral("Period")), 0);
    f2.close();
}

TEST(Storage, StoredValueIsWhatTheDeclaredColumnKeeps) {
    declareTestTables();
    const QString items = QStringLiteral("TstItems");
    // Texts are cut to the column length. Reals for an integer column lose their fraction toward
    // zero; NaN gives 0; values past the qlonglong range clamp to its ends, 9223372036854775807.0
    // among them since that double is 2^63. Logical columns store 1 for a nonzero number, true or
    // the text true. Amount turns an integer into a double. A null QString becomes an empty one.
    // An unknown column, or a table not declared in the given scope, returns the value unchanged.
    const struct {
        Scope scope;
        const char* table;
        const char* column;
        QVariant value;
        QVariant stored;
    } cases[] = {
        {Scope::Shared, "TstItems", "Descr", QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefgh")},
        {Scope::Shared, "TstItems", "Descr", QStringLiteral("abc"), QStringLiteral("abc")},
        {Scope::Shared, "TstItems", "Nr", 7.9, qlonglong(7)},
        // A real no whole number holds: nothing for no number, the end of the range for a larger one.
        {Scope::Shared, "TstItems", "Nr", -7.9, qlonglong(-7)},
        {Scope::Shared, "TstItems", "Nr", std::numeric_limits<double>::quiet_NaN(), qlonglong(0)},
        {Scope::Shared, "TstItems", "Nr", 1e30, std::numeric_limits<qlonglong>::max()},
        {Scope::Shared, "TstItems", "Nr", -1e30, std::numeric_limits<qlonglong>::min()},
        {Scope::Shared, "TstItems", "Nr", std::numeric_limits<double>::infinity(), std::numeric_limits<qlonglong>::max()},
        {Scope::Shared, "TstItems", "Nr", 9223372036854775807.0, std::numeric_limits<qlonglong>::max()},
        {Scope::Shared, "TstItems", "Nr", -9223372036854775808.0, std::numeric_limits<qlonglong>::min()},
        {Scope::Shared, "TstItems", "Flag", QStringLiteral("true"), qlonglong(1)},
        {Scope::Shared, "TstItems", "Nr", int(-3), qlonglong(-3)},
        {Scope::Shared, "TstItems", "Nr", true, qlonglong(1)},
        {Scope::Shared, "TstItems", "Flag", int(2), qlonglong(1)},
        {Scope::Shared, "TstItems", "Flag", qlonglong(-5), qlonglong(1)},
        {Scope::Shared, "TstItems", "Flag", qlonglong(0), qlonglong(0)},
        {Scope::Shared, "TstItems", "Flag", false, qlonglong(0)},
        {Scope::Shared, "TstItems", "Amount", int(4), 4.0},
        {Scope::Shared, "TstItems", "Descr", QString(), QStringLiteral("")},
        {Scope::Shared, "TstItems", "NoSuch", QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghijkl")},
        {Scope::Company, "TstItems", "Descr", QStringLiteral("abcdefghijkl"), QStringLiteral("abcdefghijkl")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Database::stored(c.scope, QLatin1String(c.table), QLatin1String(c.column), c.value), c.stored)
            << c.table << '.' << c.column;
    // A row shorter than its columns gets each missing value as its column's empty value.
    EXPECT_EQ(Database::storedRow(Scope::Shared, items, {QStringLiteral("Grp"), QStringLiteral("Nr"), QStringLiteral("Descr")},
                                  {QStringLiteral("LONGGROUP")}),
              (QVariantList{QStringLiteral("LONGG"), qlonglong(0), QStringLiteral("")}));
    // placeholders(n) gives n question marks joined by ", ".
    EXPECT_EQ(Database::placeholders(3), QStringLiteral("?, ?, ?"));
}

TEST(Storage, BoundValuesReadBackAsTheyWereGiven) {
    test::DataRoot root;
    declareTestTables();
    Database& db = root.db();
    // A TEMP table with untyped columns keeps each bound value as given, so the read-back shows
    // only the conversions made by binding.
    db.exec(QStringLiteral("CREATE TEMP TABLE tst_bound (a, b, c, d)"));
    const QString longText(5000, QChar(u'Ω'));  // more than a statement's texts keep on the stack
    // Binding turns int and unsigned values into qlonglong, bool into 1, a QDate into its ISO text
    // and a null QString into an empty text. An invalid QVariant stays NULL and bytes stay bytes.
    const struct {
        const char* what;
        QVariantList values;
        QVariantList expected;
    } cases[] = {
        {"Greek and Latin texts side by side",
         {QStringLiteral("Πωλήσεις 24%"), QStringLiteral("abc"), QStringLiteral("ΤΠΥ-Α"), QStringLiteral("Έδρα")},
         {QStringLiteral("Πωλήσεις 24%"), QStringLiteral("abc"), QStringLiteral("ΤΠΥ-Α"), QStringLiteral("Έδρα")}},
        {"a character outside the basic plane", {QStringLiteral("x😀y"), QString(), QStringLiteral(""), 1},
         {QStringLiteral("x😀y"), QStringLiteral(""), QStringLiteral(""), qlonglong(1)}},
        {"long texts", {longText, QStringLiteral("β"), longText + QStringLiteral("!"), 2.5},
         {longText, QStringLiteral("β"), longText + QStringLiteral("!"), 2.5}},
        {"numbers of each kind", {int(-7), qlonglong(1) << 40, true, 0.1},
         {qlonglong(-7), qlonglong(1) << 40, qlonglong(1), 0.1}},
        {"no value and bytes", {QVariant(), QByteArray("\x01\x00\x02", 3), QDate(2024, 3, 5), 3u},
         {QVariant(), QByteArray("\x01\x00\x02", 3), QStringLiteral("2024-03-05"), qlonglong(3)}},
    };
    for (const auto& c : cases) {
        db.exec(QStringLiteral("DELETE FROM tst_bound"));
        db.exec(QStringLiteral("INSERT INTO tst_bound VALUES (?, ?, ?, ?)"), c.values);
        const QList<QVariantList> rows = db.select(QStringLiteral("SELECT a, b, c, d FROM tst_bound"));
        ASSERT_EQ(rows.size(), 1) << c.what;
        EXPECT_EQ(rows[0], c.expected) << c.what;
        // The same values as the condition of a query find the row.
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM tst_bound WHERE a IS ? AND b IS ? AND c IS ? AND d IS ?"),
                            c.expected)
                      .toInt(),
                  1)
            << c.what;
    }
    // A row bound with one of its values left out.
    db.exec(QStringLiteral("DELETE FROM tst_bound"));
    // The final argument names the value to skip, here index 1, so the three placeholders receive
    // α, 2 and δ.
    db.execRow(QStringLiteral("INSERT INTO tst_bound (a, b, c) VALUES (?, ?, ?)"),
               {QStringLiteral("α"), QStringLiteral("left out"), 2, QStringLiteral("δ")}, 1);
    EXPECT_EQ(db.select(QStringLiteral("SELECT a, b, c FROM tst_bound")),
              (QList<QVariantList>{{QStringLiteral("α"), qlonglong(2), QStringLiteral("δ")}}));
}

TEST(Storage, CountersRiseAndFallByOneAndTheFlooredFallStopsAtZero) {
    Fixture f;
    f.t.open();
    f.add(QStringLiteral("A"), 1, QStringLiteral("one"));
    const QVariantList key{QStringLiteral("A"), 1};
    const QString flag = QStringLiteral("Flag");
    // The changes of one field in turn, so that none runs as another.
    enum Change { Raise, Lower, Floored };
    const struct {
        Change change;
        int expected;
    } steps[] = {{Raise, 1}, {Raise, 2}, {Lower, 1}, {Floored, 0}, {Floored, 0},
                 {Lower, -1}, {Raise, 1}, {Floored, 0}, {Raise, 1}};
    int step = 0;
    for (const auto& s : steps) {
        ++step;
        // Both calls return whether a row with the key exists. The third lowerCounter argument
        // asks for the floored fall, which stops at zero: in steps 4 and 5, 1 falls to 0 and then
        // stays at 0.
        const bool found = s.change == Raise ? f.t.raiseCounter(key, flag) : f.t.lowerCounter(key, flag, s.change == Floored);
        EXPECT_TRUE(found) << "step " << step;
        EXPECT_EQ(f.root.db().scalar(QStringLiteral("SELECT Flag FROM main.TstItems WHERE Grp = 'A'")).toInt(), s.expected)
            << "step " << step;
    }
    // There is no row B/1, so raiseCounter reports false.
    EXPECT_FALSE(f.t.raiseCounter({QStringLiteral("B"), 1}, flag));
}
