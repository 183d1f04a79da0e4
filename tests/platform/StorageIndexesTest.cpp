// Every index of a database file brought to its declared definition as the file opens: one stored
// with another condition, other columns, another uniqueness or collation is made again, a missing
// one made, in the open's one transaction; an undeclared one is left. A file whose indexes are as
// declared is not written to. A file that cannot be written refuses as any change to it does, and
// a failure or kill on the way leaves the file to the next open, which completes it.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QMap>

#include "core/PeriodReader.h"
#include "platform/IndexDefinitions.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

const QString kAfm = QStringLiteral("094019245");
const QString kOtherAfm = QStringLiteral("094014201");

QByteArray fileHash(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<none>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }
QString secondLine(const QString& text) { return text.section(QLatin1Char('\n'), 1); }

// The indexes a file holds that some statement made (SQLite's own of a key have no text): name
// and stored text, and the root page of each (a page of its own: made again, it moves).
struct FileIndexes {
    QMap<QString, QString> sql;
    QMap<QString, qint64> rootPage;
};

FileIndexes indexesOf(Database& db, const QString& schema) {
    FileIndexes out;
    for (const QVariantList& r : db.select(
             QStringLiteral("SELECT name, sql, rootpage FROM %1.sqlite_master WHERE type = 'index' AND sql IS NOT NULL").arg(schema))) {
        out.sql.insert(r[0].toString(), r[1].toString());
        out.rootPage.insert(r[0].toString(), r[2].toLongLong());
    }
    return out;
}

// The indexes that stand for other versions' definitions, each made in place of the declared one
// of its name (or, without a statement, only dropped).
struct Stale {
    const char* name;
    const char* create;
};
const Stale kStale[] = {
    // Another condition.
    {"Parastat_UnsoundAmountsIdx", "CREATE INDEX %1.\"Parastat_UnsoundAmountsIdx\" ON \"Parastat\" (\"KathariAxia\",\"AxiaFPA\","
                                   "\"TotalAxia\",\"EForosPoso\",\"EForosPoso2\",\"AA\") WHERE typeof(KathariAxia) = 'text'"},
    // Other columns, unique, another condition.
    {"Kiniseis_UnsoundAmountsIdx", "CREATE UNIQUE INDEX %1.Kiniseis_UnsoundAmountsIdx ON Kiniseis (ParAA, KinisiNbr) WHERE MSKK = 9e999"},
    // Another condition, written by hand as another version might.
    {"Kiniseis_ListLinesIdx", "create index %1.kiniseis_listlinesidx on KINISEIS (ParAA, KinisiNbr) where GoToMYF = 1"},
    // Another collation.
    {"Parastat_ParDateIdx", "CREATE INDEX %1.\"Parastat_ParDateIdx\" ON \"Parastat\" (\"ParDate\" COLLATE NOCASE,\"AA\")"},
    // Missing.
    {"Parastat_XrisiYpokCodeIdx", nullptr},
    // Missing, as a file of the version before the documents' unreadable dates were indexed has it.
    {"Parastat_UnreadableDateIdx", nullptr},
};

// A company with fiscal year 1 holding documents and lines, some lines left out of the lists,
// one on a "10.14" account and one with a damaged amount; unbound.
struct StaleIndexes {
    test::DataRoot root;
    Database& db = root.db();
    QString companyFile, yearFile;
    // The indexes of new files, made by this version.
    QMap<QString, QString> newCompany, newYear;

    StaleIndexes() {
        root.createCompany(kOtherAfm);
        root.createYear(kOtherAfm, 1);
        newCompany = indexesOf(db, QStringLiteral("comp")).sql;
        newYear = indexesOf(db, QStringLiteral("xrisi")).sql;
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        for (const char* schema : {"comp", "xrisi"}) {
            const QString s = QString::fromLatin1(schema);
            Transaction tr(db);
            for (int aa = 1; aa <= 40; ++aa) {
                db.exec(QStringLiteral("INSERT INTO %1.Parastat (AA, XrisiCode, ParDate, ParNbr, KathariAxia) VALUES (?, 1, ?, ?, ?)").arg(s),
                        {aa, QStringLiteral("2026/03/%1").arg(1 + aa % 28, 2, 10, QLatin1Char('0')), QString::number(aa), aa * 10});
                for (int nbr = 1; nbr <= 3; ++nbr)
                    db.exec(QStringLiteral("INSERT INTO %1.Kiniseis (ParAA, KinisiNbr, LogCode, KathariAxia, GoToMYF) VALUES (?, ?, ?, ?, ?)").arg(s),
                            {aa, nbr, nbr == 3 && aa == 5 ? QStringLiteral("10.14.01") : QStringLiteral("70.00.00"), nbr,
                             aa % 10 == 0 && nbr == 2 ? 2 : 0});
            }
            db.exec(QStringLiteral("UPDATE %1.Kiniseis SET AxiaFPA = 'x' WHERE ParAA = 7 AND KinisiNbr = 1").arg(s));
            tr.commit();
        }
        companyFile = Database::dbFileIn(db.companyFolder(kAfm));
        yearFile = Database::dbFileIn(db.yearFolder(kAfm, 1));
        db.bindCompany(QString(), 0);
    }

    // Puts the stale indexes into a file (through an attachment of its own), with user_version
    // as this version left it or an earlier one's.
    void makeStale(const QString& file, bool earlierVersion) {
        db.attach(file, QStringLiteral("stale"));
        Transaction tr(db);
        for (const Stale& s : kStale) {
            db.exec(QStringLiteral("DROP INDEX stale.\"%1\"").arg(QLatin1String(s.name)));
            if (s.create) db.exec(QString::fromLatin1(s.create).arg(QStringLiteral("stale")));
        }
        db.exec(QStringLiteral("CREATE INDEX stale.Parastat_OldIdx ON Parastat (ParNbr)"));
        if (earlierVersion) db.exec(QStringLiteral("PRAGMA stale.user_version = 1"));
        tr.commit();
        db.detach(QStringLiteral("stale"));
    }

    // Whether every declared partial index of the file's tables serves a query that repeats its
    // condition (SQLite refuses one whose stored condition does not imply it: "no query solution").
    QStringList partialIndexesRefused(const QString& schema, Scope scope) {
        QStringList refused;
        for (const TableDef* t : Schema::instance().tablesInFile(scope))
            for (const Index& i : t->indexes) {
                if (i.where.isEmpty()) continue;
                try {
                    db.scalar(QStringLiteral("SELECT count(*) FROM %1.\"%2\" INDEXED BY \"%2_%3\" WHERE (%4)")
                                  .arg(schema, t->name, i.name, i.where));
                } catch (const DbError&) {
                    refused << t->name + QLatin1Char('_') + i.name;
                }
            }
        return refused;
    }

    // The lines of the lists, through their index, as the lists read them: "document/line".
    QStringList listLines(bool with1014) {
        PeriodReader r(db, {});
        QStringList out;
        r.readIndexedLines(QStringLiteral("k.GoToMYF"), QStringLiteral("ListLinesIdx"), with1014 ? QString() : QStringLiteral("GoToMYF = 2"),
                           [&](const Row& row, const DamagedRow*) {
                               out << QStringLiteral("%1/%2").arg(row.integer(0)).arg(row.integer(1));
                               return true;
                           });
        return out;
    }
};

}  // namespace

TEST(StorageIndexes, AnIndexOfAnotherDefinitionIsMadeAgainAsTheFileOpens) {
    struct Case {
        const char* what;
        bool yearFile;
        bool earlierVersion;  // else user_version says this version reconciled the file already
    };
    for (const Case& c : {Case{"year file, reconciled by this version", true, false}, Case{"year file, of an earlier version", true, true},
                          Case{"company file, reconciled by this version", false, false},
                          Case{"company file, of an earlier version", false, true}}) {
        SCOPED_TRACE(c.what);
        StaleIndexes x;
        const QString file = c.yearFile ? x.yearFile : x.companyFile;
        const QString schema = c.yearFile ? QStringLiteral("xrisi") : QStringLiteral("comp");
        const Scope scope = c.yearFile ? Scope::Year : Scope::Company;
        const QMap<QString, QString>& made = c.yearFile ? x.newYear : x.newCompany;
        x.makeStale(file, c.earlierVersion);

        // As they lie, the stale indexes refuse the queries that name them.
        x.db.attach(file, QStringLiteral("stale"));
        const FileIndexes before = indexesOf(x.db, QStringLiteral("stale"));
        EXPECT_EQ(x.partialIndexesRefused(QStringLiteral("stale"), scope),
                  (QStringList{"Parastat_UnsoundAmountsIdx", "Parastat_UnreadableDateIdx", "Kiniseis_ListLinesIdx",
                               "Kiniseis_UnsoundAmountsIdx"}));
        x.db.detach(QStringLiteral("stale"));

        x.db.bindCompany(kAfm, c.yearFile ? 1 : 0);
        const FileIndexes after = indexesOf(x.db, schema);
        // Every declared index as a new file has it; the undeclared one stays.
        QMap<QString, QString> expected = made;
        expected.insert(QStringLiteral("Parastat_OldIdx"), QStringLiteral("CREATE INDEX Parastat_OldIdx ON Parastat (ParNbr)"));
        EXPECT_EQ(after.sql, expected);
        // Only those that differed were made again.
        for (auto it = after.rootPage.cbegin(); it != after.rootPage.cend(); ++it) {
            const bool stale = std::any_of(std::begin(kStale), std::end(kStale),
                                           [&](const Stale& s) { return it.key() == QLatin1String(s.name); });
            if (!stale) {
                EXPECT_EQ(it.value(), before.rootPage.value(it.key())) << test::str(it.key());
            }
        }
        EXPECT_EQ(x.partialIndexesRefused(schema, scope), QStringList{});
        EXPECT_EQ(x.db.scalar(QStringLiteral("SELECT count(*) FROM %1.Kiniseis").arg(schema)).toInt(), 120);
        EXPECT_EQ(x.db.scalar(QStringLiteral("PRAGMA %1.user_version").arg(schema)).toInt(), Schema::instance().version(scope));
        // The lists' lines through their index: those left out, and with them the "10.14" one; the
        // damaged line is not handed on.
        EXPECT_EQ(x.listLines(false), (QStringList{"10/2", "20/2", "30/2", "40/2"}));
        EXPECT_EQ(x.listLines(true), (QStringList{"5/3", "10/2", "20/2", "30/2", "40/2"}));

        // Opened again, the file is not written to.
        const QByteArray reconciled = fileHash(file);
        x.db.bindCompany(QString(), 0);
        x.db.bindCompany(kAfm, c.yearFile ? 1 : 0);
        EXPECT_EQ(indexesOf(x.db, schema).rootPage, after.rootPage);
        x.db.bindCompany(QString(), 0);
        EXPECT_EQ(fileHash(file), reconciled);
    }
}

TEST(StorageIndexes, ADefinitionIsComparedAsSQLiteReadsIt) {
    const QString a = QStringLiteral("CREATE INDEX \"Kiniseis_ListLinesIdx\" ON \"Kiniseis\" (\"ParAA\",\"KinisiNbr\") WHERE GoToMYF = 2 OR "
                                     "(LogCode >= '10.14' AND LogCode < '10.15')");
    for (const char* same : {"CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis(ParAA, KinisiNbr) WHERE GoToMYF=2 OR (LogCode>='10.14' AND "
                             "LogCode<'10.15')",
                             "create index [kiniseis_listlinesidx] on `KINISEIS` ( parAA ,\n kinisinbr )  where gotomyf = 2 or (logcode >= "
                             "'10.14' and logcode < '10.15')"})
        EXPECT_EQ(normalisedIndexSql(QString::fromLatin1(same)), normalisedIndexSql(a)) << same;
    for (const char* other : {
             // Another literal, another column, its order, uniqueness, collation, condition.
             "CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis (ParAA,KinisiNbr) WHERE GoToMYF = 2 OR (LogCode >= '10.14' AND LogCode < '10.16')",
             "CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis (ParAA) WHERE GoToMYF = 2 OR (LogCode >= '10.14' AND LogCode < '10.15')",
             "CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis (KinisiNbr,ParAA) WHERE GoToMYF = 2 OR (LogCode >= '10.14' AND LogCode < '10.15')",
             "CREATE UNIQUE INDEX Kiniseis_ListLinesIdx ON Kiniseis (ParAA,KinisiNbr) WHERE GoToMYF = 2 OR (LogCode >= '10.14' AND LogCode < '10.15')",
             "CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis (ParAA COLLATE GREEK,KinisiNbr) WHERE GoToMYF = 2 OR (LogCode >= '10.14' AND LogCode < "
             "'10.15')",
             "CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis (ParAA,KinisiNbr) WHERE GoToMYF = 2",
             "CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis (ParAA,KinisiNbr)",
             // A literal's case is its own.
             "CREATE INDEX Kiniseis_ListLinesIdx ON Kiniseis (ParAA,KinisiNbr) WHERE GoToMYF = 2 OR (LogCode >= '10.14' AND LogCode < '10.15') "
             "AND Kind = 'a'"})
        EXPECT_NE(normalisedIndexSql(QString::fromLatin1(other)), normalisedIndexSql(a)) << other;
    EXPECT_NE(normalisedIndexSql(QStringLiteral("CREATE INDEX i ON t (c) WHERE k = 'a'")),
              normalisedIndexSql(QStringLiteral("CREATE INDEX i ON t (c) WHERE k = 'A'")));
    EXPECT_EQ(normalisedIndexSql(QStringLiteral("CREATE INDEX i ON t (c) WHERE k = 'it''s'")),
              normalisedIndexSql(QStringLiteral("CREATE INDEX \"I\" ON \"T\" (\"C\") WHERE K = 'it''s'")));
}

TEST(StorageIndexes, AFileThatCannotBeWrittenRefusesAsAnyWriteToItAndStaysAsItWas) {
    struct Case {
        const char* what;
        std::function<void(StaleIndexes&, sqlite3**)> hold;  // makes the file unwritable
        std::function<void(StaleIndexes&, sqlite3*)> release;
        std::function<void(StaleIndexes&, const DbError&)> check;
    };
    const Case cases[] = {
        {"read only for the connection",
         [](StaleIndexes& x, sqlite3**) { x.db.exec(QStringLiteral("PRAGMA query_only = 1")); },
         [](StaleIndexes& x, sqlite3*) { x.db.exec(QStringLiteral("PRAGMA query_only = 0")); },
         [](StaleIndexes& x, const DbError& e) {
             EXPECT_TRUE(e.aboutFile());
             EXPECT_EQ(firstLine(e.message()),
                       QStringLiteral("Σφάλμα στο αρχείο δεδομένων %1. Η εργασία δεν ολοκληρώθηκε.").arg(x.yearFile));
             EXPECT_TRUE(secondLine(e.message()).startsWith(QStringLiteral("Αιτία: το αρχείο επιτρέπει μόνο ανάγνωση")))
                 << test::str(e.message());
         }},
        {"locked by another station's write",
         [](StaleIndexes& x, sqlite3** other) {
             // A short wait, so that the test need not wait the program's ten seconds.
             sqlite3_busy_timeout(x.db.handle(), 50);
             ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(x.yearFile).constData(), other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
             ASSERT_EQ(sqlite3_exec(*other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
         },
         [](StaleIndexes&, sqlite3* other) {
             sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(other);
         },
         [](StaleIndexes&, const DbError& e) { EXPECT_EQ(e.message(), dbmsg::busy()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StaleIndexes x;
        x.makeStale(x.yearFile, false);
        x.db.bindCompany(kAfm, 0);  // the company file is as declared: opened without a write
        x.db.bindCompany(QString(), 0);
        const QByteArray before = fileHash(x.yearFile), companyBefore = fileHash(x.companyFile);
        sqlite3* other = nullptr;
        c.hold(x, &other);
        try {
            x.db.bindCompany(kAfm, 1);
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            c.check(x, e);
        }
        c.release(x, other);
        EXPECT_EQ(fileHash(x.yearFile), before);
        EXPECT_EQ(fileHash(x.companyFile), companyBefore);
        // Once it can be written, the next open completes it.
        x.db.bindCompany(QString(), 0);
        x.db.bindCompany(kAfm, 1);
        EXPECT_EQ(indexesOf(x.db, QStringLiteral("xrisi")).sql.value(QStringLiteral("Kiniseis_ListLinesIdx")),
                  x.newYear.value(QStringLiteral("Kiniseis_ListLinesIdx")));
    }
}

namespace {

// Calls `at` when the connection prepares the n-th statement that makes an index.
struct IndexMaking {
    int n;
    std::function<int()> at;
    int seen = 0;
    static int authorize(void* self, int action, const char*, const char*, const char*, const char*) {
        auto* m = static_cast<IndexMaking*>(self);
        if (action == SQLITE_CREATE_INDEX && ++m->seen == m->n) return m->at();
        return SQLITE_OK;
    }
    void install(Database& db) { sqlite3_set_authorizer(db.handle(), &IndexMaking::authorize, this); }
    static void remove(Database& db) { sqlite3_set_authorizer(db.handle(), nullptr, nullptr); }
};

}  // namespace

TEST(StorageIndexes, AFailureOrAKillOnTheWayLeavesTheFileToTheNextOpenWhichCompletesIt) {
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "failed");
        StaleIndexes x;
        x.makeStale(x.yearFile, true);
        x.db.attach(x.yearFile, QStringLiteral("stale"));
        const FileIndexes stale = indexesOf(x.db, QStringLiteral("stale"));
        x.db.detach(QStringLiteral("stale"));
        // The third index made: two stale ones already dropped and made again.
        if (killed) {
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                IndexMaking m{3, []() -> int { _exit(0); }};
                m.install(x.db);
                try {
                    x.db.bindCompany(kAfm, 1);
                } catch (...) {
                }
                _exit(1);
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop where it was meant to";
        } else {
            const QByteArray before = fileHash(x.yearFile);
            IndexMaking m{3, [] { return SQLITE_DENY; }};
            m.install(x.db);
            EXPECT_THROW(x.db.bindCompany(kAfm, 1), DbError);
            IndexMaking::remove(x.db);
            x.db.bindCompany(QString(), 0);
            EXPECT_EQ(fileHash(x.yearFile), before);
        }
        // As it was: every stale index, the earlier version's number.
        x.db.attach(x.yearFile, QStringLiteral("stale"));
        EXPECT_EQ(indexesOf(x.db, QStringLiteral("stale")).sql, stale.sql);
        EXPECT_EQ(x.db.scalar(QStringLiteral("PRAGMA stale.user_version")).toInt(), 1);
        x.db.detach(QStringLiteral("stale"));
        // The next open completes it.
        x.db.bindCompany(kAfm, 1);
        QMap<QString, QString> expected = x.newYear;
        expected.insert(QStringLiteral("Parastat_OldIdx"), QStringLiteral("CREATE INDEX Parastat_OldIdx ON Parastat (ParNbr)"));
        EXPECT_EQ(indexesOf(x.db, QStringLiteral("xrisi")).sql, expected);
        EXPECT_EQ(x.db.scalar(QStringLiteral("SELECT count(*) FROM xrisi.Kiniseis")).toInt(), 120);
        EXPECT_EQ(x.partialIndexesRefused(QStringLiteral("xrisi"), Scope::Year), QStringList{});
    }
}

TEST(StorageIndexes, AUniqueIndexTheRowsRefuseIsKeptAsItWasAndTheFileOpensWithAMessage) {
    // Another program made the stored returns' table without its key, with two rows of one key,
    // and an index of the declared unique one's name (in other case) that does not hold them apart.
    StaleIndexes x;
    x.makeStale(x.companyFile, true);
    x.db.attach(x.companyFile, QStringLiteral("stale"));
    {
        Transaction tr(x.db);
        x.db.exec(QStringLiteral("DROP TABLE stale.F1"));
        x.db.exec(QStringLiteral("CREATE TABLE stale.F1 (XrisiCode INTEGER NOT NULL DEFAULT 0, AA INTEGER NOT NULL DEFAULT 0)"));
        x.db.exec(QStringLiteral("INSERT INTO stale.F1 (XrisiCode, AA) VALUES (1, 5), (1, 5), (1, 6)"));
        x.db.exec(QStringLiteral("CREATE INDEX stale.f1_primarykey ON F1 (XrisiCode, AA)"));
        tr.commit();
    }
    x.db.detach(QStringLiteral("stale"));
    const QString otherProgram = QStringLiteral("CREATE INDEX f1_primarykey ON F1 (XrisiCode, AA)");
    const QString told = keptIndexesMessage(x.companyFile, {QStringLiteral("F1_PrimaryKey")});
    EXPECT_TRUE(told.contains(x.companyFile));

    for (const char* open : {"first open", "next open"}) {
        SCOPED_TRACE(open);
        test::dialogs().reset();
        ASSERT_NO_THROW(x.db.bindCompany(kAfm, 0));
        EXPECT_EQ(test::dialogs().messages, QStringList{told});
        const FileIndexes after = indexesOf(x.db, QStringLiteral("comp"));
        // The refused one as the file held it, every other declared index made as declared.
        EXPECT_EQ(after.sql.value(QStringLiteral("f1_primarykey")), otherProgram);
        EXPECT_FALSE(after.sql.contains(QStringLiteral("F1_PrimaryKey")));
        for (auto it = x.newCompany.cbegin(); it != x.newCompany.cend(); ++it)
            if (it.key() != QLatin1String("F1_PrimaryKey")) {
                EXPECT_EQ(after.sql.value(it.key()), it.value()) << test::str(it.key());
            }
        EXPECT_EQ(x.partialIndexesRefused(QStringLiteral("comp"), Scope::Company), QStringList{});
        // Nothing lost.
        EXPECT_EQ(x.db.scalar(QStringLiteral("SELECT count(*) FROM comp.F1")).toInt(), 3);
        EXPECT_EQ(x.db.scalar(QStringLiteral("SELECT count(*) FROM comp.Parastat")).toInt(), 40);
        x.db.bindCompany(QString(), 0);
    }

    // Once the rows are mended, the next open makes it as declared and says nothing.
    x.db.attach(x.companyFile, QStringLiteral("stale"));
    x.db.exec(QStringLiteral("DELETE FROM stale.F1 WHERE rowid = (SELECT max(rowid) FROM stale.F1 WHERE AA = 5)"));
    x.db.detach(QStringLiteral("stale"));
    test::dialogs().reset();
    x.db.bindCompany(kAfm, 0);
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    EXPECT_EQ(indexesOf(x.db, QStringLiteral("comp")).sql.value(QStringLiteral("F1_PrimaryKey")),
              x.newCompany.value(QStringLiteral("F1_PrimaryKey")));
}
