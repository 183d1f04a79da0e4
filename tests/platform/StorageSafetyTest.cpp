// The storage layer's care for the files of the data: a database file that should exist and is
// missing, empty or damaged is refused with its name and nothing is created; the shared file of a
// data root with companies is never re-made; leftover super-journals go; the statement cache never
// frees a statement whose rows are still being read.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <random>

#include "support/TestSupport.h"

using namespace vlt;

namespace {

const QString kAfm = QStringLiteral("094019245");

QByteArray fileHash(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray("<none>");
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

void writeFile(const QString& file, const QByteArray& bytes) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Overwrites the second page (a table's b-tree) with garbage; the header stays sound, so the
// file still attaches and only a check of its pages finds the fault.
void garblePage(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_GE(f.size(), 3 * 4096);
    ASSERT_TRUE(f.seek(4096));
    f.write(QByteArray(4096, '\x5a'));
}

QByteArray garbage() { return QByteArray("this is no database at all; ").repeated(200); }

QString firstLine(const QString& text) { return text.section(QLatin1Char('\n'), 0, 0); }
QString secondLine(const QString& text) { return text.section(QLatin1Char('\n'), 1); }

// A company with fiscal year 1, both files holding enough rows to span several pages.
struct CompanyRoot {
    test::DataRoot root;
    QString companyFile, yearFile;

    CompanyRoot() {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        Database& db = root.db();
        for (const char* schema : {"comp", "xrisi"}) {
            Transaction tr(db);
            db.exec(QStringLiteral("CREATE TABLE %1.Filler (Txt VARCHAR(200) NOT NULL DEFAULT '')").arg(QLatin1String(schema)));
            for (int i = 0; i < 200; ++i)
                db.exec(QStringLiteral("INSERT INTO %1.Filler (Txt) VALUES (?)").arg(QLatin1String(schema)),
                        {QStringLiteral("γραμμή %1 ").arg(i).repeated(8)});
            tr.commit();
        }
        companyFile = Database::dbFileIn(db.companyFolder(kAfm));
        yearFile = Database::dbFileIn(db.yearFolder(kAfm, 1));
        db.bindCompany(QString(), 0);
    }
};

}  // namespace

TEST(StorageFiles, AMissingEmptyOrDamagedCompanyOrYearFileIsRefusedAndNothingIsCreated) {
    struct Damage {
        const char* what;
        std::function<void(const QString&)> apply;
        // The message for the file; empty for a damaged one (checked by its first line).
        std::function<QString(const QString&)> message;
    };
    const Damage damages[] = {
        {"deleted", [](const QString& f) { QFile::remove(f); }, [](const QString& f) { return dbmsg::fileMissing(f); }},
        {"emptied", [](const QString& f) { writeFile(f, {}); }, [](const QString& f) { return dbmsg::fileEmpty(f); }},
        {"garbage", [](const QString& f) { writeFile(f, garbage()); }, nullptr},
        {"garbled page", [](const QString& f) { garblePage(f); }, nullptr},
    };
    for (const bool year : {false, true}) {
        for (const Damage& d : damages) {
            SCOPED_TRACE(std::string(year ? "year file " : "company file ") + d.what);
            CompanyRoot c;
            const QString target = year ? c.yearFile : c.companyFile;
            const QString other = year ? c.companyFile : c.yearFile;
            d.apply(target);
            const bool existed = QFile::exists(target);
            const QByteArray before = fileHash(target), otherBefore = fileHash(other);
            try {
                c.root.db().bindCompany(kAfm, 1);
                ADD_FAILURE() << "bound";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.aboutFile());
                if (d.message) {
                    EXPECT_EQ(e.message(), d.message(target));
                } else {
                    EXPECT_EQ(firstLine(e.message()), firstLine(dbmsg::fileDamaged(target, {})));
                    EXPECT_TRUE(secondLine(e.message()).startsWith(QStringLiteral("Αιτία: "))) << test::str(e.message());
                }
            }
            EXPECT_EQ(QFile::exists(target), existed);
            EXPECT_EQ(fileHash(target), before);
            EXPECT_EQ(fileHash(other), otherBefore);
            EXPECT_FALSE(c.root.db().scopeAvailable(Scope::Year) && c.root.db().boundYear() == 1);
        }
    }
}

TEST(StorageFiles, SoundFilesAreCheckedOncePerCompanyAndNewOnesAreStillCreated) {
    CompanyRoot c;
    Database& db = c.root.db();
    db.bindCompany(kAfm, 1);
    EXPECT_EQ(db.boundYear(), 1);
    // A new fiscal year's file is created by its creation, then binds like the others.
    c.root.createYear(kAfm, 2);
    EXPECT_TRUE(QFileInfo(Database::dbFileIn(db.yearFolder(kAfm, 2))).size() > 0);
    EXPECT_EQ(db.boundYear(), 2);
    // Checked once while the company stays bound; binding it afresh checks again.
    garblePage(c.yearFile);
    EXPECT_NO_THROW(db.bindCompany(kAfm, 1));
    db.bindCompany(QString(), 0);
    EXPECT_THROW(db.bindCompany(kAfm, 1), DbError);
}

TEST(StorageFiles, TheSharedFileOfADataRootWithCompaniesIsNeverMadeAgain) {
    struct Case {
        const char* what;
        std::function<void(const QString&)> apply;
        std::function<QString(const QString&)> message;
    };
    const Case cases[] = {
        {"deleted", [](const QString& f) { QFile::remove(f); }, [](const QString& f) { return dbmsg::fileMissing(f); }},
        {"emptied", [](const QString& f) { writeFile(f, {}); }, [](const QString& f) { return dbmsg::fileEmpty(f); }},
        {"garbage", [](const QString& f) { writeFile(f, garbage()); }, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        CompanyRoot c;
        Database& db = c.root.db();
        const QString shared = Database::dbFileIn(db.sharedFolder());
        const QString work = db.workFolder();
        db.close();
        k.apply(shared);
        const bool existed = QFile::exists(shared);
        const QByteArray before = fileHash(shared);
        Database other;
        try {
            other.open(c.root.path(), work);
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            if (k.message) {
                EXPECT_EQ(e.message(), k.message(shared));
            } else {
                EXPECT_EQ(firstLine(e.message()), firstLine(dbmsg::fileDamaged(shared, {})));
            }
            EXPECT_FALSE(secondLine(e.message()).isEmpty());
        }
        EXPECT_FALSE(other.isOpen());
        EXPECT_EQ(QFile::exists(shared), existed);
        EXPECT_EQ(fileHash(shared), before);
    }
    // A data root without companies gets its shared file, also in place of an empty one.
    QTemporaryDir fresh;
    QDir(fresh.path()).mkpath(QStringLiteral("Tables"));
    writeFile(fresh.path() + QStringLiteral("/Tables/data.sqlite"), {});
    Database db;
    db.open(fresh.path(), fresh.path() + QStringLiteral("/work"));
    EXPECT_TRUE(db.hasTable(QStringLiteral("main"), QStringLiteral("Users")));
}

TEST(StorageFiles, LeftoverSuperJournalsThatNoJournalNamesAreRemovedWhenTheDataRootOpens) {
    test::DataRoot root;
    Database& db = root.db();
    const QString tables = db.sharedFolder();
    const QString work = db.workFolder();
    db.close();
    // A journal elsewhere that still names its super-journal (its write is not settled yet).
    const QString elsewhere = root.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(elsewhere);
    const QString journal = elsewhere + QStringLiteral("/data.sqlite-journal");
    const QString named = tables + QStringLiteral("/data.sqlite-mj5E6F709AB");
    writeFile(journal, QByteArray(512, '\0') + QFile::encodeName(named) + QByteArray(16, '\0'));
    writeFile(named, QFile::encodeName(journal) + '\0');
    // Super-journals no journal names: one listing a journal that is gone, one listing a journal
    // that names another super-journal, an empty one.
    const QString gone = tables + QStringLiteral("/data.sqlite-mj1A2B3C9D4");
    writeFile(gone, QFile::encodeName(elsewhere + QStringLiteral("/gone.sqlite-journal")) + '\0');
    const QString otherJournal = elsewhere + QStringLiteral("/other.sqlite-journal");
    writeFile(otherJournal, QByteArray("data.sqlite-mj0000009FF"));
    const QString unnamed = tables + QStringLiteral("/data.sqlite-mj7C7C7C977");
    writeFile(unnamed, QFile::encodeName(otherJournal) + '\0');
    const QString empty = tables + QStringLiteral("/data.sqlite-mjE0E0E09E0");
    writeFile(empty, {});

    db.open(root.path(), work);
    EXPECT_TRUE(QFile::exists(named));
    EXPECT_TRUE(QFile::exists(journal));
    EXPECT_FALSE(QFile::exists(gone));
    EXPECT_FALSE(QFile::exists(unnamed));
    EXPECT_FALSE(QFile::exists(empty));
    EXPECT_TRUE(QFile::exists(otherJournal));
}

TEST(StorageFiles, AFailingStatementNamesItsFileAndTheEnginesReason) {
    CompanyRoot c;
    Database& db = c.root.db();
    db.bindCompany(kAfm, 0);
    // Read-only for this connection: a write to the company file fails on that file.
    db.exec(QStringLiteral("PRAGMA query_only = 1"));
    try {
        db.exec(QStringLiteral("INSERT INTO comp.Filler (Txt) VALUES ('x')"));
        ADD_FAILURE() << "written";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.aboutFile());
        EXPECT_EQ(firstLine(e.message()),
                  QStringLiteral("Σφάλμα στο αρχείο δεδομένων %1. Η εργασία δεν ολοκληρώθηκε.").arg(c.companyFile));
        EXPECT_EQ(secondLine(e.message()),
                  QStringLiteral("Αιτία: το αρχείο επιτρέπει μόνο ανάγνωση (attempt to write a readonly database)."));
    }
    db.exec(QStringLiteral("PRAGMA query_only = 0"));
}

TEST(StorageFiles, AGarbledHeaderIsRefusedNamingItsFileOrOpensWithItsDataWhole) {
    // A seeded table of garblings: one to four bytes of the 100-byte header of the shared, the
    // company and the year file given other values. Each is refused with a message that names
    // the file, or (a field SQLite keeps for itself, such as a counter) opens with its rows whole.
    CompanyRoot c;
    Database& db = c.root.db();
    {
        Transaction tr(db);
        db.exec(QStringLiteral("CREATE TABLE main.Filler (Txt VARCHAR(200) NOT NULL DEFAULT '')"));
        for (int i = 0; i < 200; ++i)
            db.exec(QStringLiteral("INSERT INTO main.Filler (Txt) VALUES (?)"), {QStringLiteral("γραμμή %1 ").arg(i).repeated(8)});
        tr.commit();
    }
    const QString shared = Database::dbFileIn(db.sharedFolder());
    const QString work = db.workFolder();
    const QString expectedText = QStringLiteral("γραμμή 7 ").repeated(8);
    db.close();
    struct Target {
        const char* what;
        QString file;
        const char* schema;
    };
    const Target targets[] = {{"shared", shared, "main"}, {"company", c.companyFile, "comp"}, {"year", c.yearFile, "xrisi"}};
    std::mt19937 random(57002);
    for (const Target& t : targets) {
        QFile f(t.file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray sound = f.readAll();
        f.close();
        for (int round = 0; round < 60; ++round) {
            QByteArray bytes = sound;
            const int count = std::uniform_int_distribution<int>(1, 4)(random);
            QStringList changed;
            for (int i = 0; i < count; ++i) {
                const int at = std::uniform_int_distribution<int>(0, 99)(random);
                const char value = char(uchar(bytes[at]) ^ std::uniform_int_distribution<int>(1, 255)(random));
                bytes[at] = value;
                changed << QStringLiteral("%1=%2").arg(at).arg(uchar(value));
            }
            SCOPED_TRACE(std::string(t.what) + " header " + changed.join(QLatin1Char(' ')).toStdString());
            writeFile(t.file, bytes);
            Database other;
            try {
                other.open(c.root.path(), work);
                other.bindCompany(kAfm, 1);
                EXPECT_EQ(other.scalar(QStringLiteral("PRAGMA %1.encoding").arg(QLatin1String(t.schema))).toString(),
                          QStringLiteral("UTF-8"));
                EXPECT_EQ(other.scalar(QStringLiteral("SELECT COUNT(*) FROM %1.Filler").arg(QLatin1String(t.schema))).toInt(), 200);
                EXPECT_EQ(other.scalar(QStringLiteral("SELECT Txt FROM %1.Filler WHERE rowid = 8").arg(QLatin1String(t.schema))).toString(),
                          expectedText);
            } catch (const DbError& e) {
                EXPECT_TRUE(e.aboutFile()) << test::str(e.message());
                EXPECT_TRUE(firstLine(e.message()).contains(t.file)) << test::str(e.message());
                EXPECT_TRUE(secondLine(e.message()).startsWith(QStringLiteral("Αιτία: "))) << test::str(e.message());
            }
            other.close();
            writeFile(t.file, sound);
            for (const char* side : {"-wal", "-shm", "-journal"}) QFile::remove(t.file + QLatin1String(side));
        }
    }
}

TEST(StatementCache, AQueryInsideAForEachSurvivesTheCacheBeingEmptied) {
    test::DataRoot root;
    Database& db = root.db();
    db.exec(QStringLiteral("CREATE TEMP TABLE Probe (N INTEGER NOT NULL)"));
    {
        Transaction tr(db);
        for (int n = 1; n <= 20; ++n) db.exec(QStringLiteral("INSERT INTO temp.Probe (N) VALUES (?)"), {n});
        tr.commit();
    }
    const QString outer = QStringLiteral("SELECT N FROM temp.Probe ORDER BY N");
    QList<qint64> expected;
    for (int n = 1; n <= 20; ++n) expected << n;

    // 500 distinct statements empty the cache more than once while the outer rows are read.
    QList<qint64> seen;
    int innerRows = 0;
    db.forEach(outer, {}, [&](const Row& r) {
        seen << r.integer(0);
        if (r.integer(0) == 3) {
            for (int k = 0; k < 500; ++k) EXPECT_EQ(db.scalar(QStringLiteral("SELECT %1 + ?").arg(k), {1}).toInt(), k + 1);
        }
        innerRows += int(db.select(outer).size());  // the outer text itself, while it runs
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.Probe WHERE N <= ?"), {r.integer(0)}).toLongLong(),
                  r.integer(0));
        return true;
    });
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(innerRows, 20 * 20);
    EXPECT_EQ(db.select(outer).size(), 20);

    // Across an attach inside the callback (which empties the cache too). A detach has to wait
    // for the end of the walk: SQLite keeps the read open on every database until then.
    const QString file = root.path() + QStringLiteral("/other.sqlite");
    db.attach(file, QStringLiteral("other"));
    db.exec(QStringLiteral("CREATE TABLE other.Extra (N INTEGER NOT NULL)"));
    for (int n = 1; n <= 5; ++n) db.exec(QStringLiteral("INSERT INTO other.Extra (N) VALUES (?)"), {n});
    db.detach(QStringLiteral("other"));
    seen.clear();
    qint64 extraSum = 0;
    db.forEach(outer, {}, [&](const Row& r) {
        seen << r.integer(0);
        if (r.integer(0) == 2) db.attach(file, QStringLiteral("other"));
        if (r.integer(0) >= 2) extraSum += db.scalar(QStringLiteral("SELECT SUM(N) FROM other.Extra")).toLongLong();
        return true;
    });
    db.detach(QStringLiteral("other"));
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(extraSum, 19 * 15);
    EXPECT_EQ(db.select(outer).size(), 20);
}
