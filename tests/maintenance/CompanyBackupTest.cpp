// The company's backup to a chosen folder and its restore: what is copied, the merge of the
// shared tables, and a restore that finishes whole or leaves everything as it was (also when the
// process is killed on the way).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QTemporaryDir>

#include "core/Session.h"
#include "maintenance/backup/CompanyBackup.h"
#include "maintenance/backup/TfiBackUpComp.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::maintenance;
using test::u8;

namespace {

// Every table of a database file, its rows as texts in order, by table name; read through a
// connection of its own (which also rolls back a journal a killed process left).
QMap<QString, QStringList> tablesOf(const QString& file) {
    QMap<QString, QStringList> tables;
    sqlite3* h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        ADD_FAILURE() << "cannot open " << file.toStdString();
        return tables;
    }
    auto rows = [&](const QString& sql) {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(h);
            return out;
        }
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                cells << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            out << cells.join(u'|');
        }
        sqlite3_finalize(st);
        return out;
    };
    for (const QString& t : rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        QStringList r = rows(QStringLiteral("SELECT * FROM \"%1\"").arg(t));
        r.sort();
        tables.insert(t, r);
    }
    sqlite3_close(h);
    return tables;
}

bool isDatabase(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) && f.read(16) == QByteArray("SQLite format 3\0", 16);
}

// A company folder as data: each database's tables and each other file's bytes, by path below
// the folder. The lock files, hidden files and the copy of the shared tables a restore leaves are
// not the company's data.
QMap<QString, QString> companyData(const QString& folder) {
    QMap<QString, QString> data;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(folder).relativeFilePath(file);
        const QString name = QFileInfo(file).fileName();
        if (name.toUpper() == QLatin1String("INUSE.LCK") || name.startsWith(u'.') || rel.startsWith(QLatin1String("Tables/")))
            continue;
        if (rel.endsWith(QLatin1String("-journal"))) continue;
        if (isDatabase(file)) {
            const auto tables = tablesOf(file);
            for (auto t = tables.begin(); t != tables.end(); ++t) data.insert(rel + u':' + t.key(), t.value().join(u'\n'));
        } else {
            QFile f(file);
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            data.insert(rel, QString::fromUtf8(f.readAll()));
        }
    }
    return data;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A company with two fiscal years, documents and lines in each, an E3 auxiliary-table file, a
// lock, a hidden file and a note; counterparties and the usage table in the shared tables. Year 2
// is bound, as after opening the company.
struct BackupCompany : ::testing::Test {
    test::DataRoot root;
    QTemporaryDir media;  // the folder the user chooses
    const QString afm = QStringLiteral("094014201");

    Database& db() { return root.db(); }
    QString companyFolder() { return db().companyFolder(afm); }
    QString backupFolder() { return media.path() + QStringLiteral("/QXQORBU/") + afm; }
    QString e3File() { return companyFolder() + QStringLiteral("/TablesPlus/E3/1.sqlite"); }

    void SetUp() override {
        test::dialogs().reset();
        root.createCompany(afm);
        db().exec(QStringLiteral("INSERT INTO comp.Edra (AFM, LastNameA, Name, KatFpaCode, Code019) VALUES (?, ?, ?, 1, '2')"),
                  {afm, u8("ΕΤΑΙΡΕΙΑ"), u8("ΔΟΚΙΜΗΣ")});
        for (int y : {1, 2})
            db().exec(QStringLiteral("INSERT INTO comp.Xrisi (AA, Descr, StartDate, EndDate) VALUES (?, ?, ?, ?)"),
                      {y, QString::number(2023 + y), QStringLiteral("%1/01/01").arg(2023 + y),
                       QStringLiteral("%1/12/31").arg(2023 + y)});
        db().exec(QStringLiteral("INSERT INTO comp.Mskk (Descr, F2, F4, F5) VALUES (?, '4214', 1, 1)"), {u8("ΕΜΠΟΡΙΟ")});
        for (int y : {1, 2}) {
            root.createYear(afm, y);
            for (int d = 1; d <= 2; ++d) {
                db().exec(QStringLiteral("INSERT INTO xrisi.Parastat (AA, ParDate, ParNbr) VALUES (?, ?, ?)"),
                          {d, QStringLiteral("%1/03/0%2").arg(2023 + y).arg(d), QString::number(100 * y + d)});
                for (int l = 1; l <= 2; ++l)
                    db().exec(QStringLiteral("INSERT INTO xrisi.Kiniseis (ParAA, KinisiNbr, LogDescr, KathariAxia, MSKK) "
                                             "VALUES (?, ?, ?, ?, 1)"),
                              {d, l, u8("ΠΩΛΗΣΕΙΣ"), 10.0 * y + d + l / 10.0});
            }
        }
        QDir().mkpath(QFileInfo(e3File()).absolutePath());
        db().attach(e3File(), QStringLiteral("e3aux"));
        db().exec(QStringLiteral("CREATE TABLE e3aux.E3Plus (PinaxNum INTEGER, ColStr1 VARCHAR(100), ColNum1 DOUBLE PRECISION)"));
        db().exec(QStringLiteral("INSERT INTO e3aux.E3Plus VALUES (60, ?, 1200), (39, 'www.example.gr', 0)"), {u8("ΕΡΜΟΥ 10")});
        db().detach(QStringLiteral("e3aux"));
        writeFile(companyFolder() + QStringLiteral("/InUse.lck"), "station-1\n");
        writeFile(companyFolder() + QStringLiteral("/1/inuse.LCK"), "x");
        writeFile(companyFolder() + QStringLiteral("/.hidden"), "x");
        writeFile(companyFolder() + QStringLiteral("/notes.txt"), "σημειώσεις");

        db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName, UserName) VALUES (?, ?, 'maria')"), {afm, u8("ΕΤΑΙΡΕΙΑ")});
        db().exec(QStringLiteral("INSERT INTO main.Syn (Afm, LastName, IsActive) VALUES ('111111111', ?, 3), "
                                 "('222222222', ?, 1)"),
                  {u8("ΠΕΛΑΤΗΣ"), u8("ΠΡΟΜΗΘΕΥΤΗΣ")});
        db().exec(QStringLiteral("INSERT INTO main.SynYpok (Afm, Descr, Odos) VALUES ('111111111', ?, ?)"),
                  {u8("ΥΠΟΚΑΤΑΣΤΗΜΑ"), u8("ΕΡΜΟΥ")});
        db().exec(QStringLiteral("INSERT INTO main.UserTime (UserName, CompAFMWork, TimeOn) VALUES ('maria', ?, 12)"), {afm});
        Session& s = root.session();
        s.CurrentCompany.AFM = afm;
        s.CurrentCompany.CompanyName = u8("ΕΤΑΙΡΕΙΑ");
        root.signIn(QStringLiteral("I"));
    }

    void backUp() {
        TfiBackUpComp w;
        EXPECT_EQ(w.objectName(), QStringLiteral("fiBackUpComp"));
        w.cbDrive->setText(media.path());
        w.btBackUpClick();
        EXPECT_EQ(test::dialogs().messages, QStringList{});
    }

    // Changes documents, lines, an auxiliary row, and shared rows: one the backup holds changes,
    // one is deleted, one is new.
    void changeEverything() {
        db().exec(QStringLiteral("UPDATE xrisi.Parastat SET ParNbr = 'X' WHERE AA = 1"));
        db().exec(QStringLiteral("DELETE FROM xrisi.Kiniseis WHERE ParAA = 2"));
        db().exec(QStringLiteral("INSERT INTO comp.Mskk (Descr, F2, F4, F5) VALUES ('NEW', '5402', 1, 1)"));
        db().attach(Database::dbFileIn(db().yearFolder(afm, 1)), QStringLiteral("year1"));
        db().exec(QStringLiteral("UPDATE year1.Kiniseis SET KathariAxia = 999"));
        db().detach(QStringLiteral("year1"));
        db().attach(e3File(), QStringLiteral("e3aux"));
        db().exec(QStringLiteral("UPDATE e3aux.E3Plus SET ColNum1 = 5 WHERE PinaxNum = 60"));
        db().detach(QStringLiteral("e3aux"));
        writeFile(companyFolder() + QStringLiteral("/notes.txt"), "changed");
        db().exec(QStringLiteral("UPDATE main.Syn SET LastName = 'CHANGED', IsActive = 7 WHERE Afm = '111111111'"));
        db().exec(QStringLiteral("DELETE FROM main.Syn WHERE Afm = '222222222'"));
        db().exec(QStringLiteral("INSERT INTO main.Syn (Afm, LastName, IsActive) VALUES ('333333333', 'NEW', 2)"));
    }

    QStringList sharedRows(const QString& table) {
        QStringList out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT * FROM main.%1").arg(table))) {
            QStringList cells;
            for (const QVariant& v : r) cells << v.toString();
            out << cells.join(u'|');
        }
        out.sort();
        return out;
    }
    QString synRow(const QString& afm) {
        const auto r = db().select(QStringLiteral("SELECT LastName, IsActive FROM main.Syn WHERE Afm = ?"), {afm});
        return r.isEmpty() ? QString() : r[0][0].toString() + u'/' + r[0][1].toString();
    }
};

TEST_F(BackupCompany, TheBackupHoldsEveryLevelAndTheSharedTablesButTheLeftOutOnes) {
    backUp();
    const QString b = backupFolder();
    for (const char* f : {"data.sqlite", "1/data.sqlite", "2/data.sqlite", "TablesPlus/E3/1.sqlite", "notes.txt",
                          "Tables/data.sqlite"})
        EXPECT_TRUE(QFileInfo::exists(b + u'/' + QString::fromLatin1(f))) << f;
    for (const char* f : {"InUse.lck", "1/inuse.LCK", ".hidden"}) EXPECT_FALSE(QFileInfo::exists(b + u'/' + QString::fromLatin1(f))) << f;
    EXPECT_EQ(companyData(b), companyData(companyFolder()));

    const QStringList kept = tablesOf(b + QStringLiteral("/Tables/data.sqlite")).keys();
    for (const char* t : {"Syn", "SynYpok", "UserTime", "SecLog", "Log", "ParCat", "ParTeam", "Senaria", "SenLogs", "EForoi"})
        EXPECT_TRUE(kept.contains(QString::fromLatin1(t))) << t;
    for (const char* t : {"FpaValues", "FPASynd", "DOYS", "PrimeLog", "Users", "Comps"})
        EXPECT_FALSE(kept.contains(QString::fromLatin1(t))) << t;
    EXPECT_EQ(tablesOf(b + QStringLiteral("/Tables/data.sqlite")).value(QStringLiteral("Syn")).size(), 2);

    // A second backup overwrites what the first wrote; a file the company no longer has stays.
    writeFile(backupFolder() + QStringLiteral("/old.txt"), "old");
    db().exec(QStringLiteral("UPDATE xrisi.Kiniseis SET KathariAxia = 1"));
    backUp();
    EXPECT_TRUE(QFileInfo::exists(backupFolder() + QStringLiteral("/old.txt")));
    QMap<QString, QString> backedUp = companyData(b);
    backedUp.remove(QStringLiteral("old.txt"));
    EXPECT_EQ(backedUp, companyData(companyFolder()));
}

TEST_F(BackupCompany, ABackupThatCannotBeWrittenSaysSo) {
    // Into the company's own folder, and below a file (a folder that cannot be made).
    const QString file = media.filePath(QStringLiteral("file.txt"));
    writeFile(file, "x");
    for (const QString& folder : {companyFolder(), file}) {
        SCOPED_TRACE(folder.toStdString());
        test::dialogs().reset();
        TfiBackUpComp w;
        w.cbDrive->setText(folder);
        w.btBackUpClick();
        EXPECT_EQ(test::dialogs().messages, QStringList{u8("Πρόβλημα στο BackUp. Η διαδικασία ακυρώνεται")});
    }
    EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral("/QXQORBU")));
}

TEST_F(BackupCompany, RestorePutsTheCompanyBackAndMergesTheSharedTables) {
    backUp();
    const QMap<QString, QString> before = companyData(companyFolder());
    changeEverything();
    const QMap<QString, QString> changed = companyData(companyFolder());
    ASSERT_NE(changed, before);

    TfiRestoreComp w;
    EXPECT_EQ(w.objectName(), QStringLiteral("fiRestoreComp"));
    w.cbDrive->setText(media.path());
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btRestoreClick();
    const QString question = restoreQuestion(afm, u8("ΕΤΑΙΡΕΙΑ"), backupFolder());
    EXPECT_TRUE(question.contains(afm) && question.contains(backupFolder()));
    EXPECT_EQ(test::dialogs().messages, (QStringList{question, u8("To Restore της εταιρείας ολοκληρώθηκε με επιτυχία")}));
    EXPECT_EQ(restoreDoneMessage().at(0), QLatin1Char('T'));
    EXPECT_EQ(restoreDoneMessage().at(1), QLatin1Char('o'));

    EXPECT_EQ(companyData(companyFolder()), before);
    // The company is open again on its last year, its lock kept.
    EXPECT_EQ(db().boundAfm(), afm);
    EXPECT_EQ(db().boundYear(), 2);
    EXPECT_EQ(root.session().CurrentCompany.AFM, afm);
    EXPECT_TRUE(QFileInfo::exists(companyFolder() + QStringLiteral("/InUse.lck")));
    EXPECT_TRUE(QFileInfo::exists(companyFolder() + QStringLiteral("/Tables/data.sqlite")));
    EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral(".restore")));
    // The company as it was before stays beside it.
    const QStringList aside = QDir(root.path() + QStringLiteral("/Data"))
                                  .entryList({afm + QStringLiteral(".before-restore-*")}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(companyData(root.path() + QStringLiteral("/Data/") + aside[0]), changed);
    // A backed-up row overwrites its live row but keeps the live usage counter; live rows the
    // backup lacks stay; rows only the backup holds come back.
    EXPECT_EQ(synRow(QStringLiteral("111111111")), u8("ΠΕΛΑΤΗΣ/7"));
    EXPECT_EQ(synRow(QStringLiteral("222222222")), u8("ΠΡΟΜΗΘΕΥΤΗΣ/1"));
    EXPECT_EQ(synRow(QStringLiteral("333333333")), QStringLiteral("NEW/2"));
    // Tables the backup does not hold are not touched.
    EXPECT_EQ(sharedRows(QStringLiteral("Comps")).size(), 1);
}

TEST_F(BackupCompany, TheMergeMatchesColumnsByName) {
    backUp();
    // A backup of another version: its Syn has a column more and its columns in another order.
    const QString shared = backupFolder() + QStringLiteral("/Tables/data.sqlite");
    db().attach(shared, QStringLiteral("bk"));
    db().exec(QStringLiteral("CREATE TABLE bk.Syn2 (Extra TEXT, LastName TEXT, Afm TEXT PRIMARY KEY, IsActive INTEGER)"));
    db().exec(QStringLiteral("INSERT INTO bk.Syn2 VALUES ('x', 'REORDERED', '111111111', 9), ('y', 'ONLY', '444444444', 4)"));
    db().exec(QStringLiteral("DROP TABLE bk.Syn"));
    db().exec(QStringLiteral("ALTER TABLE bk.Syn2 RENAME TO Syn"));
    db().detach(QStringLiteral("bk"));
    restoreCompany(root.dm(), afm, backupFolder());
    EXPECT_EQ(synRow(QStringLiteral("111111111")), QStringLiteral("REORDERED/3"));
    EXPECT_EQ(synRow(QStringLiteral("444444444")), QStringLiteral("ONLY/4"));
}

TEST_F(BackupCompany, WithoutABackupOrWithNoNothingChanges) {
    backUp();
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    const QStringList syn = sharedRows(QStringLiteral("Syn"));
    // A stale staging of the shared tables from an earlier run is never read.
    writeFile(root.path() + QStringLiteral("/TempRest/data.sqlite"), QByteArray());
    QFile::copy(backupFolder() + QStringLiteral("/Tables/data.sqlite"), root.path() + QStringLiteral("/TempRest/stale.sqlite"));

    struct Case {
        const char* name;
        std::function<void()> prepare;
        QString folder;
        bool asked;
        Answer answer;
    };
    QTemporaryDir empty;
    const QString shared = backupFolder() + QStringLiteral("/Tables/data.sqlite");
    const QList<Case> cases = {
        {"no backup in the folder", [] {}, empty.path(), false, Answer::Yes},
        {"the answer No", [] {}, media.path(), true, Answer::No},
        {"a merged table missing from the backup",
         [&] {
             db().attach(shared, QStringLiteral("bk"));
             db().exec(QStringLiteral("DROP TABLE bk.SenLogs"));
             db().detach(QStringLiteral("bk"));
         },
         media.path(), true, Answer::Yes},
        {"a damaged fiscal year in the backup",
         [&] {
             backUp();
             QFile f(backupFolder() + QStringLiteral("/1/data.sqlite"));
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2);
             f.write(QByteArray(4096, '\x5a'));
         },
         media.path(), true, Answer::Yes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::dialogs().reset();
        c.prepare();
        test::dialogs().reset();
        if (c.asked) test::dialogs().answers.enqueue(c.answer);
        TfiRestoreComp w;
        w.cbDrive->setText(c.folder);
        w.btRestoreClick();
        QStringList expected;
        if (c.asked) expected << restoreQuestion(afm, u8("ΕΤΑΙΡΕΙΑ"), c.folder + QStringLiteral("/QXQORBU/") + afm);
        if (c.answer == Answer::Yes) expected << u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται");
        EXPECT_EQ(test::dialogs().messages, expected);
        EXPECT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(sharedRows(QStringLiteral("Syn")), syn);
        EXPECT_EQ(db().boundAfm(), afm);
        EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral(".restore")));
    }
}

TEST_F(BackupCompany, AFailureAtAnyStepPutsEverythingBack) {
    backUp();
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    const QStringList syn = sharedRows(QStringLiteral("Syn"));
    for (RestoreStage failAt : {RestoreStage::Staged, RestoreStage::Merged, RestoreStage::Exchanged}) {
        SCOPED_TRACE(int(failAt));
        EXPECT_THROW(restoreCompany(root.dm(), afm, backupFolder(),
                                    [failAt](RestoreStage s) {
                                        if (s == failAt) throw CopyError(QStringLiteral("stopped"));
                                    }),
                     CopyError);
        EXPECT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(sharedRows(QStringLiteral("Syn")), syn);
        EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral(".restore")));
        root.dm().BindCompanyTables(afm);
    }
}

TEST_F(BackupCompany, AKilledRestoreLeavesTheCompanyAsItWasOrAsTheBackup) {
    backUp();
    const QMap<QString, QString> backedUp = companyData(companyFolder());
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    const QString changedSyn = synRow(QStringLiteral("111111111"));
    struct Case {
        RestoreStage killedAt;
        bool companyRestored;
        bool sharedMerged;
    };
    for (const Case& c : {Case{RestoreStage::Staged, false, false}, Case{RestoreStage::Merged, false, false},
                          Case{RestoreStage::Exchanged, true, false}, Case{RestoreStage::Committed, true, true}}) {
        SCOPED_TRACE(int(c.killedAt));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                restoreCompany(root.dm(), afm, backupFolder(), [&c](RestoreStage s) {
                    if (s == c.killedAt) _exit(0);
                });
            } catch (...) {
            }
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(companyData(companyFolder()), c.companyRestored ? backedUp : live);
        EXPECT_EQ(synRow(QStringLiteral("222222222")).isEmpty(), !c.sharedMerged);
        EXPECT_EQ(synRow(QStringLiteral("111111111")), c.sharedMerged ? u8("ΠΕΛΑΤΗΣ/7") : changedSyn);
        if (c.companyRestored) {
            // Back to the changed company for the next case.
            QDir(companyFolder()).removeRecursively();
            QDir().rename(companyFolder() + QStringLiteral(".restore"), companyFolder());
            root.dm().BindCompanyTables(afm);
            if (c.sharedMerged) {
                db().exec(QStringLiteral("UPDATE main.Syn SET LastName = 'CHANGED' WHERE Afm = '111111111'"));
                db().exec(QStringLiteral("DELETE FROM main.Syn WHERE Afm = '222222222'"));
            }
            ASSERT_EQ(companyData(companyFolder()), live);
        }
    }
}

}  // namespace
