// The company's backup to a chosen folder and its restore: what is copied, the merge of the
// shared tables, a backup set that is whole or absent, a restore that finishes whole or leaves
// everything as it was (also when the process is killed on the way, settled at the next start),
// and the backups a restore refuses before it copies anything.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Session.h"
#include "core/startup/StartupHooks.h"
#include "maintenance/MaintenanceHooks.h"
#include "maintenance/backup/CompanyBackup.h"
#include "maintenance/backup/TfiBackUpComp.h"
#include "platform/FolderExchange.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::maintenance;
using test::u8;

namespace {

// What the kernel says is free on the disk of a folder (the test's own figure, whatever the mount
// table shows).
qint64 backupDiskFree(const QString& folder) {
    struct statvfs s {};
    return statvfs(QFile::encodeName(folder).constData(), &s) == 0 ? qint64(s.f_bavail) * qint64(s.f_frsize) : -1;
}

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
// the folder. The lock files, hidden files, the shared tables of a backup (and the copy of them an
// earlier version's restore left in a company folder) and the mark of a backup are not the
// company's data.
QMap<QString, QString> companyData(const QString& folder) {
    QMap<QString, QString> data;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString rel = QDir(folder).relativeFilePath(file);
        const QString name = QFileInfo(file).fileName();
        if (name.toUpper() == QLatin1String("INUSE.LCK") || name.startsWith(u'.') || rel.startsWith(QLatin1String("Tables/")) ||
            rel == backupMarkName())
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

// Writes the mark of a backup again with the sizes its files have now (and without the files it
// no longer has): a backup changed by hand that still looks finished.
void remark(const QString& folder) {
    QFile f(folder + u'/' + backupMarkName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("File="))) {
            lines << line;
            continue;
        }
        const QString rel = line.mid(line.indexOf(u'\t') + 1);
        const QFileInfo fi(folder + u'/' + rel);
        if (fi.exists()) lines << QStringLiteral("File=%1\t%2").arg(fi.size()).arg(rel);
    }
    f.close();
    writeFile(folder + u'/' + backupMarkName(), lines.join(u'\n').toUtf8() + '\n');
}

// Takes the line of one file out of a backup's mark, the file staying in the folder.
void dropFromMark(const QString& folder, const QString& rel) {
    QFile f(folder + u'/' + backupMarkName());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines;
    bool dropped = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("File=")) && line.mid(line.indexOf(u'\t') + 1) == rel) {
            dropped = true;
            continue;
        }
        lines << line;
    }
    f.close();
    ASSERT_TRUE(dropped) << rel.toStdString();
    writeFile(folder + u'/' + backupMarkName(), lines.join(u'\n').toUtf8() + '\n');
}

// Runs a database statement on a file of its own (a backup's database changed by hand).
void execOn(const QString& file, const char* sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

// Runs f in a child process that ends at once where f reaches `_exit`: a kill at that moment.
template <class F>
void inKilledChild(F f) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        try {
            f();
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not stop where it was meant to";
}

// Every file below a folder (hidden ones too) with its bytes, by path below the folder.
QMap<QString, QByteArray> bytesBelow(const QString& folder) {
    QMap<QString, QByteArray> out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        out.insert(QDir(folder).relativeFilePath(file), f.readAll());
    }
    return out;
}

// Folders change places by renames alone while it lives, as on a file system without an exchange
// in one step; with a call after each rename when given.
struct RenamesOnly {
    explicit RenamesOnly(std::function<void(int)> afterRename = {}) {
        folders::setExchangeSeam({true, std::move(afterRename)});
    }
    ~RenamesOnly() { folders::setExchangeSeam({}); }
};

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
        test::dialogs().reset();
        TfiBackUpComp w;
        EXPECT_EQ(w.objectName(), QStringLiteral("fiBackUpComp"));
        w.cbDrive->setText(media.path());
        w.btBackUpClick();
        // The window says where the backup went, and closes.
        EXPECT_EQ(test::dialogs().messages,
                  QStringList{u8("Το BackUp της εταιρείας ολοκληρώθηκε στον φάκελο ") + QDir::toNativeSeparators(backupFolder())});
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
        EXPECT_FALSE(QFileInfo::exists(backupStagingFolder(backupFolder())));
        test::dialogs().reset();
    }
    QString journal() { return root.path() + u'/' + restoreJournalName(); }
    // What an earlier version's restore left in the company folder: a copy of the backup's shared
    // tables, "Tables/data.sqlite", and the other files of that folder.
    void plantStaleSharedCopy() {
        QDir().mkpath(companyFolder() + QStringLiteral("/Tables"));
        ASSERT_TRUE(QFile::copy(root.path() + QStringLiteral("/Tables/data.sqlite"), companyFolder() + QStringLiteral("/Tables/data.sqlite")));
        writeFile(companyFolder() + QStringLiteral("/Tables/Stale.db"), "older shared table");
    }
    // Every file and folder of the data root (hidden ones too), by path below it, sorted; the time
    // in the name of a company kept aside by a restore left out.
    QStringList dataRootFiles() {
        static const QRegularExpression stamp(QStringLiteral("\\.before-restore-[0-9-]+"));
        QStringList out;
        QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // A journal SQLite left beside a database with its header still blank (a transaction
            // cut short before its commit, the database untouched) is ignored by every connection
            // and goes with the next write to that database: SQLite's own, not the restore's.
            if (path.endsWith(QLatin1String("-journal"))) {
                QFile f(path);
                if (f.open(QIODevice::ReadOnly) && f.read(8) == QByteArray(8, '\0')) continue;
            }
            out << QDir(root.path()).relativeFilePath(path).replace(stamp, QStringLiteral(".before-restore"));
        }
        out.sort();
        return out;
    }
    // The folders beside the company folder: the copy of a restore and the companies kept aside.
    QStringList besideCompany() {
        return QDir(root.path() + QStringLiteral("/Data")).entryList({afm + QStringLiteral(".*")}, QDir::Dirs | QDir::Hidden);
    }
    QStringList keptAside() {
        return QDir(root.path() + QStringLiteral("/Data")).entryList({afm + QStringLiteral(".before-restore-*")}, QDir::Dirs);
    }
    // The company as it was before, kept aside by a restore, takes its place again (the restored
    // one goes), and opens.
    void takeBackKeptAside() {
        const QStringList aside = keptAside();
        ASSERT_EQ(aside.size(), 1);
        root.dm().BindCompanyTables(QString());
        ASSERT_TRUE(QDir(companyFolder()).removeRecursively());
        ASSERT_TRUE(QDir().rename(root.path() + QStringLiteral("/Data/") + aside[0], companyFolder()));
        root.dm().BindCompanyTables(afm);
    }
    // Runs the start-up's steps as the program does before the login: the first is the one that
    // settles an interrupted restore.
    void startUp() {
        StartupHooks hooks;
        installStartupHooks(hooks);
        ASSERT_FALSE(hooks.upgradeSteps.empty());
        const UpgradeStep& step = hooks.upgradeSteps.front();
        EXPECT_EQ(step.name, QStringLiteral("FinishInterruptedRestore"));
        EXPECT_TRUE(step.marker.isEmpty());  // at every start
        UpgradeContext ctx{root.dm(), root.path(), [](int) {}};
        step.run(ctx);
        EXPECT_FALSE(ctx.endRequested);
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

    // The mark names the company and lists every file of the set with its size.
    QFile mark(b + u'/' + backupMarkName());
    ASSERT_TRUE(mark.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(mark.readAll()).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("Veltrano BackUp"));
    EXPECT_EQ(lines.value(1), QStringLiteral("AFM=") + afm);
    for (const char* f : {"data.sqlite", "1/data.sqlite", "TablesPlus/E3/1.sqlite", "Tables/data.sqlite"}) {
        const QString rel = QString::fromLatin1(f);
        EXPECT_TRUE(lines.contains(QStringLiteral("File=%1\t%2").arg(QFileInfo(b + u'/' + rel).size()).arg(rel))) << f;
    }

    // A second backup replaces the first as a whole set: a file the company no longer has goes
    // with the earlier set.
    writeFile(backupFolder() + QStringLiteral("/old.txt"), "old");
    db().exec(QStringLiteral("UPDATE xrisi.Kiniseis SET KathariAxia = 1"));
    backUp();
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + QStringLiteral("/old.txt")));
    EXPECT_EQ(companyData(b), companyData(companyFolder()));
}

// The folder's «...» takes no focus; F3 in the folder field, as a click on it, opens the folder
// chooser with what was typed and the field keeps the focus. A cancelled chooser leaves the text.
TEST_F(BackupCompany, TheFoldersPickerOpensFromItsButtonAndFromF3) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "F3 in the field" : "a click on «...»");
        test::dialogs().reset();
        TfiBackUpComp w;
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        auto* pick = w.findChild<QPushButton*>(QStringLiteral("btChooseFolder"));
        ASSERT_NE(pick, nullptr);
        EXPECT_EQ(pick->focusPolicy(), Qt::NoFocus);
        w.cbDrive->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.cbDrive, Qt::Key_A, Qt::ControlModifier);  // over the folder it offers
        QTest::keyClicks(w.cbDrive, QStringLiteral("/tmp/me"));
        // Cancelled: the typed text stays.
        if (byKey)
            QTest::keyClick(w.cbDrive, Qt::Key_F3);
        else
            QTest::mouseClick(pick, Qt::LeftButton);
        EXPECT_EQ(w.cbDrive->text(), QStringLiteral("/tmp/me"));
        EXPECT_TRUE(w.cbDrive->hasFocus());
        // Chosen: the field takes the folder.
        test::dialogs().files.enqueue(media.path());
        if (byKey)
            QTest::keyClick(w.cbDrive, Qt::Key_F3);
        else
            QTest::mouseClick(pick, Qt::LeftButton);
        EXPECT_EQ(QDir::fromNativeSeparators(w.cbDrive->text()), media.path());
        EXPECT_TRUE(w.cbDrive->hasFocus());
        EXPECT_TRUE(test::dialogs().files.isEmpty());
    }
}

TEST_F(BackupCompany, ABackupThatCannotBeWrittenSaysSo) {
    // Into the company's own folder, and below a file (a folder that cannot be made).
    const QString file = media.filePath(QStringLiteral("file.txt"));
    writeFile(file, "x");
    // A named pipe in the company folder: refused, named, before anything is written (a copy
    // would wait on it for ever).
    QTemporaryDir other;
    const QString pipe = companyFolder() + QStringLiteral("/2/pipe");
    struct Case {
        const char* name;
        QString folder;
        QString named;   // the folder or file the message names
        QString reason;  // and what it says of it
    };
    const QList<Case> cases = {
        {"into the company's own folder", companyFolder(), companyFolder() + QStringLiteral("/QXQORBU/") + afm,
         u8("βρίσκεται μέσα στα δεδομένα")},
        {"below a file", file, file + QStringLiteral("/QXQORBU"), u8("Δεν ήταν δυνατή η δημιουργία του φακέλου")},
        {"a pipe in the company folder", other.path(), pipe, u8("είναι named pipe (FIFO) και όχι κανονικό αρχείο ή φάκελος")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (QString::fromLatin1(c.name).contains(QLatin1String("pipe"))) {
            ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        }
        test::dialogs().reset();
        TfiBackUpComp w;
        w.cbDrive->setText(c.folder);
        w.btBackUpClick();
        ASSERT_EQ(test::dialogs().messages.size(), 1);
        const QStringList lines = test::dialogs().messages[0].split(u'\n');
        EXPECT_EQ(lines.value(0), u8("Πρόβλημα στο BackUp. Η διαδικασία ακυρώνεται"));
        EXPECT_TRUE(lines.value(1).contains(QDir::toNativeSeparators(c.named))) << lines.value(1).toStdString();
        EXPECT_TRUE(lines.value(1).contains(c.reason)) << lines.value(1).toStdString();
        EXPECT_NE(w.result(), int(QDialog::Accepted));
    }
    EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral("/QXQORBU")));
    EXPECT_TRUE(QDir(other.path()).isEmpty());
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
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1);
    // The success names the folder where the company as it was is kept.
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{question, u8("To Restore της εταιρείας ολοκληρώθηκε με επιτυχία\n"
                                        "Η εταιρεία όπως ήταν πριν από το Restore φυλάχτηκε στον φάκελο ") +
                                         QDir::toNativeSeparators(root.path() + QStringLiteral("/Data/") + aside[0])}));
    EXPECT_EQ(restoreDoneMessage().at(0), QLatin1Char('T'));
    EXPECT_EQ(restoreDoneMessage().at(1), QLatin1Char('o'));
    EXPECT_FALSE(QFileInfo::exists(journal()));

    EXPECT_EQ(companyData(companyFolder()), before);
    // The company is open again on its last year, its lock kept.
    EXPECT_EQ(db().boundAfm(), afm);
    EXPECT_EQ(db().boundYear(), 2);
    EXPECT_EQ(root.session().CurrentCompany.AFM, afm);
    EXPECT_TRUE(QFileInfo::exists(companyFolder() + QStringLiteral("/InUse.lck")));
    // The backup's shared tables were merged, not copied into the company folder.
    EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral("/Tables")));
    EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral(".restore")));
    // The company as it was before stays beside it.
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
    db().exec(QStringLiteral("PRAGMA bk.user_version = 1"));
    db().detach(QStringLiteral("bk"));
    remark(backupFolder());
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
        QString detail;  // what the failure message says under its first line
    };
    QTemporaryDir empty;
    const QString shared = backupFolder() + QStringLiteral("/Tables/data.sqlite");
    const QString year1 = backupFolder() + QStringLiteral("/1/data.sqlite");
    const QList<Case> cases = {
        {"no backup in the folder", [] {}, empty.path(), false, Answer::Yes,
         u8("Δεν βρέθηκε backup της εταιρείας στον φάκελο ") + QDir::toNativeSeparators(empty.path() + QStringLiteral("/QXQORBU/") + afm) +
             u8(".")},
        {"the answer No", [] {}, media.path(), true, Answer::No, {}},
        {"a merged table missing from the backup",
         [&] {
             db().attach(shared, QStringLiteral("bk"));
             db().exec(QStringLiteral("DROP TABLE bk.SenLogs"));
             db().detach(QStringLiteral("bk"));
             remark(backupFolder());
         },
         media.path(), true, Answer::Yes,
         u8("Η βάση δεδομένων των κοινών πινάκων στο backup (") + QDir::toNativeSeparators(shared) +
             u8(") δεν είναι βάση δεδομένων του προγράμματος: λείπει ο πίνακας SenLogs.")},
        {"a damaged fiscal year in the backup",
         [&] {
             backUp();
             QFile f(year1);
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             f.seek(f.size() / 2);
             f.write(QByteArray(4096, '\x5a'));
         },
         media.path(), true, Answer::Yes,
         u8("Το αρχείο δεδομένων ") + year1 + u8(" είναι κατεστραμμένο. Επαναφέρετέ το από αντίγραφο ασφαλείας.")},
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
        EXPECT_EQ(test::dialogs().messages.mid(0, expected.size()), expected);
        if (c.answer == Answer::Yes) {
            // The first line says the restore failed, the next ones what and on which file.
            ASSERT_EQ(test::dialogs().messages.size(), expected.size() + 1);
            const QString failure = test::dialogs().messages.last();
            EXPECT_TRUE(failure.startsWith(u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται\n") + c.detail))
                << failure.toStdString();
        } else {
            EXPECT_EQ(test::dialogs().messages.size(), expected.size());
        }
        EXPECT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(sharedRows(QStringLiteral("Syn")), syn);
        EXPECT_EQ(db().boundAfm(), afm);
        EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral(".restore")));
        EXPECT_FALSE(QFileInfo::exists(journal()));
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
        EXPECT_FALSE(QFileInfo::exists(journal()));
        root.dm().BindCompanyTables(afm);
    }
}

TEST_F(BackupCompany, AKilledRestoreIsSettledWholeAtTheNextStart) {
    backUp();
    const QMap<QString, QString> backedUp = companyData(companyFolder());
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    const QString changedSyn = synRow(QStringLiteral("111111111"));
    const QString nothingChanged = u8("Το Restore της εταιρείας με Α.Φ.Μ. 094014201 είχε διακοπεί πριν αλλάξει η εταιρεία: "
                                      "η εταιρεία έμεινε όπως ήταν. Μπορείτε να επαναλάβετε το Restore.");
    enum Settled { Undone, Completed, PutBack };
    struct Case {
        RestoreStage killedAt;
        bool companyRestored;  // right after the kill
        bool sharedMerged;
        bool stagedTablesLost;  // "TempRest" is gone before the next start
        Settled settled;
    };
    for (const Case& c : {Case{RestoreStage::Staged, false, false, false, Undone},
                          Case{RestoreStage::Merged, false, false, false, Undone},
                          Case{RestoreStage::Exchanged, true, false, false, Completed},
                          Case{RestoreStage::Committed, true, true, false, Completed},
                          Case{RestoreStage::Exchanged, true, false, true, PutBack},
                          // Committed: the staged tables are no longer needed.
                          Case{RestoreStage::Committed, true, true, true, Completed}}) {
        SCOPED_TRACE(int(c.killedAt) * 10 + int(c.stagedTablesLost));
        inKilledChild([&] {
            restoreCompany(root.dm(), afm, backupFolder(), [&c](RestoreStage s) {
                if (s == c.killedAt) _exit(0);
            });
        });
        // Where the kill left things: the journal is there to settle them.
        EXPECT_EQ(companyData(companyFolder()), c.companyRestored ? backedUp : live);
        EXPECT_EQ(synRow(QStringLiteral("222222222")).isEmpty(), !c.sharedMerged);
        EXPECT_EQ(synRow(QStringLiteral("111111111")), c.sharedMerged ? u8("ΠΕΛΑΤΗΣ/7") : changedSyn);
        EXPECT_TRUE(QFileInfo::exists(journal()));
        if (c.stagedTablesLost) {
            ASSERT_TRUE(QDir(root.path() + QStringLiteral("/TempRest")).removeRecursively());
        }

        test::dialogs().reset();
        startUp();
        ASSERT_EQ(test::dialogs().messages.size(), 1);
        const QString told = test::dialogs().messages[0];
        EXPECT_FALSE(QFileInfo::exists(journal()));
        EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral(".restore")));
        root.dm().BindCompanyTables(afm);
        if (c.settled == Completed) {
            // The restore is whole: the backup's company and the merged shared tables.
            const QStringList aside = keptAside();
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(told, u8("Το Restore της εταιρείας με Α.Φ.Μ. 094014201 είχε διακοπεί μετά την αντικατάσταση των "
                               "δεδομένων της και ολοκληρώθηκε τώρα.\nΗ εταιρεία όπως ήταν πριν από το Restore "
                               "φυλάχτηκε στον φάκελο ") +
                                QDir::toNativeSeparators(root.path() + QStringLiteral("/Data/") + aside[0]));
            EXPECT_EQ(companyData(companyFolder()), backedUp);
            EXPECT_EQ(companyData(root.path() + QStringLiteral("/Data/") + aside[0]), live);
            EXPECT_EQ(synRow(QStringLiteral("222222222")), u8("ΠΡΟΜΗΘΕΥΤΗΣ/1"));
            EXPECT_EQ(synRow(QStringLiteral("111111111")), u8("ΠΕΛΑΤΗΣ/7"));
            // Back to the changed company for the next case.
            takeBackKeptAside();
            db().exec(QStringLiteral("UPDATE main.Syn SET LastName = 'CHANGED' WHERE Afm = '111111111'"));
            db().exec(QStringLiteral("DELETE FROM main.Syn WHERE Afm = '222222222'"));
        } else {
            // Nothing of the restore is left: the company and the shared tables as they were.
            if (c.settled == Undone) {
                EXPECT_EQ(told, nothingChanged);
            } else {
                EXPECT_TRUE(told.startsWith(u8("Το Restore της εταιρείας με Α.Φ.Μ. 094014201 είχε διακοπεί και δεν ήταν "
                                               "δυνατό να ολοκληρωθεί:\n")))
                    << told.toStdString();
                EXPECT_TRUE(told.contains(QStringLiteral("TempRest"))) << told.toStdString();
                EXPECT_TRUE(told.endsWith(u8("\nΗ εταιρεία επανήλθε όπως ήταν πριν από το Restore.")));
            }
            EXPECT_EQ(keptAside(), QStringList{});
            EXPECT_EQ(synRow(QStringLiteral("111111111")), changedSyn);
            EXPECT_TRUE(synRow(QStringLiteral("222222222")).isEmpty());
        }
        ASSERT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(besideCompany(), QStringList{});

        // A second start finds nothing to settle.
        test::dialogs().reset();
        startUp();
        EXPECT_EQ(test::dialogs().messages, QStringList{});
    }
}

TEST_F(BackupCompany, AJournalThatNamesNoCompanyFolderIsDroppedAndSaidSo) {
    const QMap<QString, QString> live = companyData(companyFolder());
    // Another company's folder, and one beside the company's that the journals below name where
    // no journal may: neither is moved or removed.
    writeFile(root.path() + QStringLiteral("/Data/111111111/notes.txt"), "other");
    writeFile(root.path() + QStringLiteral("/Data/094014201.x/notes.txt"), "kept");
    const QStringList dataFolders = QDir(root.path() + QStringLiteral("/Data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QByteArray& content :
         {QByteArray("not a journal"), QByteArray(R"({"afm":"../Tables","token":"t","aside":"x"})"),
          QByteArray(R"({"afm":"094014201","token":"t","aside":"../../outside"})"), QByteArray(R"({"afm":"094014201"})"),
          // Folders that are not beside the company's: another company's, the company's own.
          QByteArray(R"({"afm":"094014201","token":"t","aside":"111111111","phase":"putback"})"),
          QByteArray(R"({"afm":"094014201","token":"t","aside":"094014201","phase":"reopen"})"),
          QByteArray(R"({"afm":"094014201","token":"t","aside":"094014201.before-restore-1","phase":"putback","copy":"111111111"})"),
          QByteArray(R"({"afm":"094014201","token":"t","aside":"094014201.x","phase":"putback","copy":"094014201.x"})"),
          QByteArray(R"({"afm":"094014201","token":"t","aside":"094014201.x","phase":"finished"})")}) {
        SCOPED_TRACE(content.toStdString());
        writeFile(journal(), content);
        test::dialogs().reset();
        startUp();
        EXPECT_EQ(test::dialogs().messages,
                  QStringList{u8("Το ημερολόγιο Restore ") + QDir::toNativeSeparators(journal()) + u8(" δεν διαβάζεται και αγνοήθηκε.")});
        EXPECT_FALSE(QFileInfo::exists(journal()));
        EXPECT_EQ(QDir(root.path() + QStringLiteral("/Data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), dataFolders);
        EXPECT_TRUE(QFileInfo(root.path() + QStringLiteral("/Tables/data.sqlite")).isFile());
        EXPECT_EQ(companyData(companyFolder()), live);
    }
}

TEST_F(BackupCompany, AKilledBackupLeavesTheEarlierSetOrTheNewOne) {
    const QString staging = backupStagingFolder(backupFolder());
    EXPECT_EQ(staging, backupFolder() + QStringLiteral(".incomplete"));
    backUp();
    int round = 0;
    for (BackupStage stage : {BackupStage::Copied, BackupStage::Marked, BackupStage::Placed}) {
        SCOPED_TRACE(int(stage));
        // Since the earlier set: the company's files changed and a counterparty was added.
        const QMap<QString, QString> earlier = companyData(backupFolder());
        const QString added = QStringLiteral("55555555%1").arg(++round);
        writeFile(companyFolder() + QStringLiteral("/notes.txt"), QByteArray("round ") + QByteArray::number(round));
        db().exec(QStringLiteral("INSERT INTO main.Syn (Afm, LastName) VALUES (?, 'ADDED')"), {added});
        const QMap<QString, QString> live = companyData(companyFolder());
        ASSERT_NE(live, earlier);

        inKilledChild([&] {
            backUpCompany(db(), afm, media.path(), [stage](BackupStage s) {
                if (s == stage) _exit(0);
            });
        });
        // The backup folder holds one whole, marked set: the company and its shared tables both
        // of before or both of now.
        const bool placed = stage == BackupStage::Placed;
        EXPECT_EQ(companyData(backupFolder()), placed ? live : earlier);
        const QStringList syn = tablesOf(backupFolder() + QStringLiteral("/Tables/data.sqlite")).value(QStringLiteral("Syn"));
        EXPECT_EQ(syn.filter(added).size(), placed ? 1 : 0);
        EXPECT_TRUE(QFileInfo(backupFolder() + u'/' + backupMarkName()).isFile());
        // The staging folder left beside it is no backup.
        ASSERT_TRUE(QFileInfo(staging).isDir());
        try {
            restoreCompany(root.dm(), afm, staging);
            ADD_FAILURE() << "a staging folder was restored";
        } catch (const CopyError& e) {
            EXPECT_EQ(e.detail(), u8("Ο φάκελος ") + QDir::toNativeSeparators(staging) +
                                      u8(" είναι ο προσωρινός φάκελος ενός BackUp που δεν ολοκληρώθηκε, όχι backup."));
        }
        EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/TempRest")));
        // The next backup removes it.
        backUp();
        EXPECT_EQ(companyData(backupFolder()), live);
        EXPECT_FALSE(QFileInfo::exists(staging));
    }
}

TEST_F(BackupCompany, ARestoreRefusesABackupItCannotTrustBeforeCopyingAnything) {
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    const QStringList syn = sharedRows(QStringLiteral("Syn"));
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.txt"));
    writeFile(secret, "not the company's");
    const QString b = backupFolder();
    auto nat = [](const QString& p) { return QDir::toNativeSeparators(p); };
    auto notPlain = [&](const QString& entry, const char* kind) {
        return u8("Το ") + nat(entry) + u8(" είναι ") + u8(kind) + u8(" και όχι κανονικό αρχείο ή φάκελος.");
    };
    const QString otherCompany = u8("Το backup του φακέλου ") + nat(b) +
                                 u8(" είναι της εταιρείας με Α.Φ.Μ. 999999999, όχι της εταιρείας με Α.Φ.Μ. 094014201.");
    const QString incomplete = u8(" λείπει ή δεν έχει το μέγεθος με το οποίο γράφτηκε.");
    qint64 bigSize = 0;

    struct Case {
        const char* name;
        std::function<void()> craft;
        QString detail;
    };
    const QList<Case> cases = {
        {"a link to a file outside",
         [&] { ASSERT_EQ(symlink(QFile::encodeName(secret).constData(), QFile::encodeName(b + QStringLiteral("/1/notes.txt")).constData()), 0); },
         notPlain(b + QStringLiteral("/1/notes.txt"), "συμβολικός σύνδεσμος")},
        {"a link to a folder outside",
         [&] { ASSERT_EQ(symlink(QFile::encodeName(outside.path()).constData(), QFile::encodeName(b + QStringLiteral("/3")).constData()), 0); },
         notPlain(b + QStringLiteral("/3"), "συμβολικός σύνδεσμος")},
        {"a loop of links",
         [&] {
             ASSERT_EQ(symlink("b", QFile::encodeName(b + QStringLiteral("/TablesPlus/a")).constData()), 0);
             ASSERT_EQ(symlink("a", QFile::encodeName(b + QStringLiteral("/TablesPlus/b")).constData()), 0);
         },
         notPlain(b + QStringLiteral("/TablesPlus/a"), "συμβολικός σύνδεσμος")},
        {"a named pipe",
         [&] { ASSERT_EQ(mkfifo(QFile::encodeName(b + QStringLiteral("/2/pipe")).constData(), 0600), 0); },
         notPlain(b + QStringLiteral("/2/pipe"), "named pipe (FIFO)")},
        {"a socket",
         [&] {
             const QByteArray path = QFile::encodeName(b + QStringLiteral("/sock"));
             sockaddr_un addr{};
             addr.sun_family = AF_UNIX;
             ASSERT_LT(size_t(path.size()), sizeof(addr.sun_path));
             memcpy(addr.sun_path, path.constData(), size_t(path.size()));
             const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
             close(fd);
         },
         notPlain(b + QStringLiteral("/sock"), "socket")},
        {"without the mark of a finished backup", [&] { ASSERT_TRUE(QFile::remove(b + u'/' + backupMarkName())); },
         u8("Ο φάκελος ") + nat(b) + u8(" δεν είναι ολοκληρωμένο backup: λείπει το αρχείο BackUp.ok που γράφει το BackUp όταν τελειώσει.")},
        {"a file cut short since the backup",
         [&] { writeFile(b + QStringLiteral("/notes.txt"), "σημ"); },
         u8("Το backup είναι ελλιπές: το αρχείο ") + nat(b + QStringLiteral("/notes.txt")) + incomplete},
        {"a file of the set missing",
         [&] { ASSERT_TRUE(QFile::remove(b + QStringLiteral("/TablesPlus/E3/1.sqlite"))); },
         u8("Το backup είναι ελλιπές: το αρχείο ") + nat(b + QStringLiteral("/TablesPlus/E3/1.sqlite")) + incomplete},
        {"without the company's database",
         [&] {
             ASSERT_TRUE(QFile::remove(b + QStringLiteral("/data.sqlite")));
             remark(b);
         },
         u8("Στο backup λείπει η βάση δεδομένων της εταιρείας (") + nat(b + QStringLiteral("/data.sqlite")) + u8(").")},
        {"without one fiscal year's database",
         [&] {
             ASSERT_TRUE(QFile::remove(b + QStringLiteral("/1/data.sqlite")));
             remark(b);
         },
         u8("Στο backup λείπει η βάση δεδομένων της χρήσης 2024 (") + nat(b + QStringLiteral("/1/data.sqlite")) + u8(").")},
        {"without the company's record",
         [&] {
             execOn(b + QStringLiteral("/data.sqlite"), "DELETE FROM Edra");
             remark(b);
         },
         u8("Στο backup δεν βρέθηκαν τα στοιχεία της εταιρείας (") + nat(b + QStringLiteral("/data.sqlite")) + u8(").")},
        {"another company's record",
         [&] {
             execOn(b + QStringLiteral("/data.sqlite"), "UPDATE Edra SET AFM = '999999999'");
             remark(b);
         },
         otherCompany},
        {"another company's backup put under this tax number",
         [&] {
             QFile f(b + u'/' + backupMarkName());
             ASSERT_TRUE(f.open(QIODevice::ReadOnly));
             const QByteArray mark = f.readAll().replace("AFM=094014201", "AFM=999999999");
             f.close();
             writeFile(b + u'/' + backupMarkName(), mark);
         },
         otherCompany},
        {"a sparse file of the set larger than the free space",
         [&] {
             const QString big = b + QStringLiteral("/TablesPlus/big.bin");
             bigSize = backupDiskFree(root.path()) + (qint64(1) << 30);
             writeFile(big, QByteArray());
             ASSERT_EQ(truncate(QFile::encodeName(big).constData(), off_t(bigSize)), 0);
             // Listed in the mark: a file the restore takes.
             QFile mark(b + u'/' + backupMarkName());
             ASSERT_TRUE(mark.open(QIODevice::Append));
             mark.write(QStringLiteral("File=%1\tTablesPlus/big.bin\n").arg(bigSize).toUtf8());
         },
         u8("Δεν υπάρχει αρκετός ελεύθερος χώρος για το Restore: χρειάζονται ")},
    };
    // Each refused by the restore itself, and by the restore of a backup checked before the change
    // (as the window checks it before its questions): a backup changed since its check is checked
    // again.
    for (const bool checkedBefore : {false, true})
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (checkedBefore ? ", checked before the change" : ""));
        backUp();
        CheckedBackup checked;
        if (checkedBefore) {
            checked = checkBackupFolder(db(), afm, b);
            ASSERT_EQ(checked.kind, BackupKind::Marked);
        }
        c.craft();
        QString detail;
        try {
            if (checkedBefore) restoreCompany(root.dm(), afm, checked);
            else restoreCompany(root.dm(), afm, b);
            ADD_FAILURE() << "restored";
        } catch (const CopyError& e) {
            detail = e.detail();
        }
        if (bigSize > 0) {
            // Both figures, in MB: what the copy needs and what the data root's disk has free.
            static const QRegularExpression figures(u8("χρειάζονται ([0-9.]+,[0-9]) MB και στον δίσκο του φακέλου δεδομένων (.+) "
                                                       "είναι ελεύθερα ([0-9.]+,[0-9]) MB\\.$"));
            const auto m = figures.match(detail);
            ASSERT_TRUE(m.hasMatch()) << detail.toStdString();
            const QLocale greek(QLocale::Greek, QLocale::Greece);
            const double needed = greek.toDouble(m.captured(1)), available = greek.toDouble(m.captured(3));
            EXPECT_GE(needed, double(bigSize) / (1024.0 * 1024.0));
            EXPECT_NEAR(available, double(backupDiskFree(root.path())) / (1024.0 * 1024.0), 512.0);
            EXPECT_EQ(m.captured(2), nat(root.path()));
            bigSize = 0;
        }
        EXPECT_TRUE(detail.startsWith(c.detail)) << detail.toStdString();
        // Nothing was copied and nothing live changed.
        EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/TempRest")));
        EXPECT_EQ(besideCompany(), QStringList{});
        EXPECT_FALSE(QFileInfo::exists(journal()));
        EXPECT_EQ(db().boundAfm(), afm);
        EXPECT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(sharedRows(QStringLiteral("Syn")), syn);
    }
    // The next backup replaced each crafted set without following its links.
    EXPECT_TRUE(QFileInfo(secret).isFile());
}

TEST_F(BackupCompany, AMarkThatLeavesOutADatabaseTheCompanyNeedsIsRefusedByNameBeforeAnyChange) {
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    QMap<QString, QStringList> shared;
    for (const MergedTable& t : mergedTables()) shared.insert(t.name, sharedRows(t.name));
    const QString b = backupFolder();
    const QString mark = QDir::toNativeSeparators(b + u'/' + backupMarkName());
    struct Case {
        const char* rel;
        QString what;
    };
    for (const Case& c : {Case{"data.sqlite", u8("τη βάση δεδομένων της εταιρείας")},
                          Case{"1/data.sqlite", u8("τη βάση δεδομένων της χρήσης 2024")},
                          Case{"2/data.sqlite", u8("τη βάση δεδομένων της χρήσης 2025")},
                          Case{"Tables/data.sqlite", u8("τους κοινούς πίνακες")}}) {
        SCOPED_TRACE(c.rel);
        backUp();
        const QString rel = QString::fromLatin1(c.rel);
        dropFromMark(b, rel);
        ASSERT_TRUE(QFileInfo(b + u'/' + rel).isFile());
        // Through the window: the refusal comes after the question, names the file, and the
        // company stays open as it was.
        TfiRestoreComp w;
        w.cbDrive->setText(media.path());
        test::dialogs().answers.enqueue(Answer::Yes);
        w.btRestoreClick();
        ASSERT_EQ(test::dialogs().messages.size(), 2);
        EXPECT_EQ(test::dialogs().messages[1],
                  u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται\nΤο αρχείο ") + mark + u8(" του backup δεν αναφέρει ") +
                      c.what + u8(" (") + QDir::toNativeSeparators(b + u'/' + rel) +
                      u8("): το backup δεν είναι ολοκληρωμένο."));
        EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/TempRest")));
        EXPECT_EQ(besideCompany(), QStringList{});
        EXPECT_FALSE(QFileInfo::exists(journal()));
        EXPECT_EQ(db().boundAfm(), afm);
        EXPECT_EQ(companyData(companyFolder()), live);
        for (const MergedTable& t : mergedTables()) EXPECT_EQ(sharedRows(t.name), shared.value(t.name)) << t.name.toStdString();
    }
}

TEST_F(BackupCompany, ARestoredCompanyThatDoesNotOpenIsPutBack) {
    backUp();
    changeEverything();
    // Shared rows changed after the backup, in more than one merged table.
    db().exec(QStringLiteral("UPDATE main.SynYpok SET Odos = 'NEW STREET' WHERE Afm = '111111111'"));
    db().exec(QStringLiteral("INSERT INTO main.EForoi (ForosDescr) VALUES ('LIVE ONLY')"));
    const QMap<QString, QString> live = companyData(companyFolder());
    QMap<QString, QStringList> shared;
    for (const MergedTable& t : mergedTables()) shared.insert(t.name, sharedRows(t.name));
    // The last fiscal year of the backup passes the quick check, but its tables cannot be
    // completed as the company opens: a table stands where an index belongs.
    const QString year2 = backupFolder() + QStringLiteral("/2/data.sqlite");
    execOn(year2, "DROP INDEX IF EXISTS \"Parastat_ParDateIdx\"; CREATE TABLE \"Parastat_ParDateIdx\" (x); PRAGMA user_version = 0;");
    remark(backupFolder());

    TfiRestoreComp w;
    w.cbDrive->setText(media.path());
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btRestoreClick();
    ASSERT_EQ(test::dialogs().messages.size(), 2);
    const QString told = test::dialogs().messages[1];
    EXPECT_TRUE(told.startsWith(u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται\nΗ εταιρεία από το backup δεν άνοιξε:\n")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(companyFolder() + QStringLiteral("/2/data.sqlite"))) ||
                told.contains(companyFolder() + QStringLiteral("/2/data.sqlite")))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(u8("\nΗ εταιρεία επανήλθε όπως ήταν πριν από το Restore."))) << told.toStdString();
    // The company as it was is back in its place and open; no copy is left beside it.
    EXPECT_EQ(companyData(companyFolder()), live);
    // The shared tables too: a counterparty changed after the backup keeps its new value, one
    // deleted since stays deleted, and nothing saved for the undo is left behind.
    EXPECT_EQ(synRow(QStringLiteral("111111111")), QStringLiteral("CHANGED/7"));
    EXPECT_TRUE(synRow(QStringLiteral("222222222")).isEmpty());
    EXPECT_EQ(synRow(QStringLiteral("333333333")), QStringLiteral("NEW/2"));
    for (const MergedTable& t : mergedTables()) EXPECT_EQ(sharedRows(t.name), shared.value(t.name)) << t.name.toStdString();
    EXPECT_EQ(QDir(companyFolder()).entryList({QStringLiteral(".shared*")}, QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_EQ(QDir(root.path()).entryList({QStringLiteral("RestoreComp*")}, QDir::Files), QStringList{});
    EXPECT_EQ(db().boundAfm(), afm);
    EXPECT_EQ(db().boundYear(), 2);
    EXPECT_EQ(besideCompany(), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

TEST_F(BackupCompany, AnUndoneRestoreWhoseSavedSharedRowsAreGoneSaysWhichTablesStayMerged) {
    backUp();
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    const RestoreResult restored = restoreCompany(root.dm(), afm, backupFolder());
    const QString saved = restored.earlierCompany + QStringLiteral("/.shared-before-restore.sqlite");
    ASSERT_TRUE(QFileInfo(saved).isFile());
    ASSERT_TRUE(QFile::remove(saved));
    const QString stays = putBackEarlierCompany(root.dm(), afm, restored.earlierCompany);
    EXPECT_EQ(stays, u8("Οι κοινοί πίνακες SecLog, Log, ParCat, ParTeam, Senaria, SenLogs, EForoi, Syn, SynYpok κράτησαν τις "
                        "γραμμές που πήραν από το backup."));
    // The company is back all the same; the shared rows are the merged ones, as said.
    EXPECT_EQ(companyData(companyFolder()), live);
    EXPECT_EQ(synRow(QStringLiteral("111111111")), u8("ΠΕΛΑΤΗΣ/7"));
    EXPECT_EQ(synRow(QStringLiteral("222222222")), u8("ΠΡΟΜΗΘΕΥΤΗΣ/1"));
}

TEST_F(BackupCompany, ABackupWithoutAMarkIsRestoredOnlyWhenTheUserAcceptsItAsItIs) {
    backUp();
    const QMap<QString, QString> backedUp = companyData(companyFolder());
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    // As an older version left it: the set whole, no mark.
    ASSERT_TRUE(QFile::remove(backupFolder() + u'/' + backupMarkName()));
    EXPECT_EQ(checkBackupFolder(db(), afm, backupFolder()).kind, BackupKind::Unmarked);
    const QString question = restoreQuestion(afm, u8("ΕΤΑΙΡΕΙΑ"), backupFolder());
    const QString unmarked = unmarkedBackupQuestion(backupFolder());
    EXPECT_EQ(unmarked, u8("Στον φάκελο ") + QDir::toNativeSeparators(backupFolder()) +
                            u8(" λείπει το αρχείο BackUp.ok που γράφει το BackUp όταν τελειώσει: δεν μπορεί να επιβεβαιωθεί ότι "
                               "το backup είναι ολοκληρωμένο. Μπορεί να προέρχεται από παλαιότερη έκδοση του προγράμματος, "
                               "που δεν έγραφε το αρχείο αυτό.\nΘέλετε να γίνει το Restore από αυτό το backup;"));

    // Asked after the restore's own question, No by default: "Όχι" leaves everything.
    TfiRestoreComp w;
    w.cbDrive->setText(media.path());
    test::dialogs().answers.enqueue(Answer::Yes);
    test::dialogs().answers.enqueue(Answer::No);
    w.btRestoreClick();
    EXPECT_EQ(test::dialogs().messages, (QStringList{question, unmarked}));
    EXPECT_EQ(test::dialogs().asked, (QList<Buttons>{Buttons::YesNo, Buttons::YesNoDefaultNo}));
    EXPECT_EQ(companyData(companyFolder()), live);
    EXPECT_EQ(besideCompany(), QStringList{});

    // "Ναι" restores it whole.
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btRestoreClick();
    ASSERT_EQ(test::dialogs().messages.size(), 3);
    EXPECT_TRUE(test::dialogs().messages[2].startsWith(restoreDoneMessage())) << test::dialogs().messages[2].toStdString();
    EXPECT_EQ(companyData(companyFolder()), backedUp);
    EXPECT_EQ(synRow(QStringLiteral("222222222")), u8("ΠΡΟΜΗΘΕΥΤΗΣ/1"));
    takeBackKeptAside();

    // Without a mark and failing another check: refused as before, nothing asked about the mark.
    ASSERT_TRUE(QFile::remove(backupFolder() + QStringLiteral("/1/data.sqlite")));
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btRestoreClick();
    ASSERT_EQ(test::dialogs().messages.size(), 2);
    EXPECT_EQ(test::dialogs().messages[1],
              u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται\nΣτο backup λείπει η βάση δεδομένων της χρήσης 2024 (") +
                  QDir::toNativeSeparators(backupFolder() + QStringLiteral("/1/data.sqlite")) + u8(")."));
    EXPECT_EQ(companyData(companyFolder()), live);
    // Called directly without the user's consent, a restore refuses it, checked before or not.
    backUp();
    ASSERT_TRUE(QFile::remove(backupFolder() + u'/' + backupMarkName()));
    EXPECT_THROW(restoreCompany(root.dm(), afm, backupFolder()), CopyError);
    EXPECT_THROW(restoreCompany(root.dm(), afm, checkBackupFolder(db(), afm, backupFolder())), CopyError);
    EXPECT_EQ(companyData(companyFolder()), live);
}

TEST_F(BackupCompany, AMarkThatIsThereButIsNoMarkIsCalledDamagedNotMissing) {
    const QString b = backupFolder();
    const QString mark = b + u'/' + backupMarkName();
    auto damaged = [&](const QString& why) {
        return u8("Το αρχείο ") + QDir::toNativeSeparators(mark) + u8(" του backup είναι κατεστραμμένο: ") + why +
               u8(". Το backup δεν μπορεί να ελεγχθεί.");
    };
    auto withLine = [&](const QByteArray& line) {
        QFile f(mark);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(line + '\n');
    };
    struct Case {
        const char* name;
        std::function<void()> craft;
        QString detail;
    };
    const QList<Case> cases = {
        {"a folder", [&] { ASSERT_TRUE(QFile::remove(mark) && QDir().mkdir(mark)); }, damaged(u8("είναι φάκελος και όχι αρχείο"))},
        {"a named pipe", [&] { ASSERT_TRUE(QFile::remove(mark) && mkfifo(QFile::encodeName(mark).constData(), 0600) == 0); },
         damaged(u8("είναι named pipe (FIFO) και όχι αρχείο"))},
        {"another first line", [&] { writeFile(mark, "Some other program\nAFM=094014201\n"); },
         damaged(u8("η πρώτη γραμμή του δεν είναι «Veltrano BackUp»"))},
        {"an empty file", [&] { writeFile(mark, QByteArray()); }, damaged(u8("η πρώτη γραμμή του δεν είναι «Veltrano BackUp»"))},
        {"a file named outside the backup", [&] { withLine("File=3\t../../secret.txt"); },
         damaged(u8("αναφέρει το αρχείο «../../secret.txt», που δεν ανήκει στο backup"))},
        {"a file by an absolute name", [&] { withLine("File=3\t/etc/hostname"); },
         damaged(u8("αναφέρει το αρχείο «/etc/hostname», που δεν ανήκει στο backup"))},
        {"a name no backup copies", [&] { withLine("File=1\t.hidden"); },
         damaged(u8("αναφέρει το αρχείο «.hidden», που δεν ανήκει στο backup"))},
        {"a line that names no size", [&] { withLine("File=x\tnotes.txt"); },
         damaged(u8("η γραμμή «File=x\tnotes.txt» δεν είναι γραμμή αρχείου"))},
    };
    const QMap<QString, QString> live = companyData(companyFolder());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        backUp();
        c.craft();
        for (bool accepted : {false, true}) {
            try {
                restoreCompany(root.dm(), afm, b, {}, accepted);
                ADD_FAILURE() << "restored";
            } catch (const CopyError& e) {
                EXPECT_EQ(e.detail(), c.detail);
            }
        }
        EXPECT_THROW(checkBackupFolder(db(), afm, b), CopyError);
        // Through the window: refused after the restore's question, with no question about a mark.
        test::dialogs().reset();
        test::dialogs().answers.enqueue(Answer::Yes);
        TfiRestoreComp w;
        w.cbDrive->setText(media.path());
        w.btRestoreClick();
        EXPECT_EQ(test::dialogs().messages.value(1), u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται\n") + c.detail);
        EXPECT_EQ(test::dialogs().messages.size(), 2);
        EXPECT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(besideCompany(), QStringList{});
        if (QFileInfo(mark).isDir()) QDir(mark).removeRecursively();
        QFile::remove(mark);
    }
}

TEST_F(BackupCompany, ABackupWithoutAOneStepExchangeKilledAtEachRenameLeavesAWholeSetThatIsFoundAndRestored) {
    backUp();
    for (int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        backUp();  // also settles what the kill of the round before left
        EXPECT_FALSE(QFileInfo::exists(backupFolder() + QStringLiteral(".previous")));
        const QMap<QString, QString> earlier = companyData(backupFolder());
        writeFile(companyFolder() + QStringLiteral("/notes.txt"), QByteArray("step ") + QByteArray::number(step));
        const QMap<QString, QString> live = companyData(companyFolder());

        inKilledChild([&] {
            RenamesOnly renames([step](int s) {
                if (s == step) _exit(0);
            });
            backUpCompany(db(), afm, media.path());
        });
        // After the first rename no set is in place, and the earlier one waits whole beside it.
        EXPECT_EQ(QFileInfo::exists(backupFolder()), step > 1);
        const QString found = findCompanyBackup(media.path(), afm);
        EXPECT_EQ(found, step == 1 ? backupFolder() + QStringLiteral(".previous") : backupFolder());
        EXPECT_EQ(checkBackupFolder(db(), afm, found).kind, BackupKind::Marked);
        const QMap<QString, QString> expected = step == 1 ? earlier : live;
        EXPECT_EQ(companyData(found), expected);

        // The restore takes it.
        writeFile(companyFolder() + QStringLiteral("/notes.txt"), "changed since");
        const QString name = root.session().CurrentCompany.CompanyName;
        test::dialogs().reset();
        test::dialogs().answers.enqueue(Answer::Yes);
        TfiRestoreComp w;
        w.cbDrive->setText(media.path());
        w.btRestoreClick();
        ASSERT_EQ(test::dialogs().messages.size(), 2);
        EXPECT_EQ(test::dialogs().messages[0], restoreQuestion(afm, name, found));
        EXPECT_TRUE(test::dialogs().messages[1].startsWith(restoreDoneMessage())) << test::dialogs().messages[1].toStdString();
        EXPECT_EQ(companyData(companyFolder()), expected);
        EXPECT_EQ(db().boundAfm(), afm);
    }
    // A restore asked for the set in place finds the parked one too, and nothing else.
    {
        RenamesOnly renames;
        backUp();
        backUp();
    }
    EXPECT_FALSE(QFileInfo::exists(backupFolder() + QStringLiteral(".previous")));
    QTemporaryDir empty;
    EXPECT_EQ(findCompanyBackup(empty.path(), afm), empty.path() + QStringLiteral("/QXQORBU/") + afm);
    ASSERT_TRUE(QDir().rename(backupFolder(), backupFolder() + QStringLiteral(".previous")));
    EXPECT_NO_THROW(restoreCompany(root.dm(), afm, backupFolder()));
    root.dm().BindCompanyTables(afm);
    settleRestore(root.dm(), afm);
    // A parked set that is not whole is no backup.
    writeFile(backupFolder() + QStringLiteral(".previous/notes.txt"), "cut");
    EXPECT_EQ(findCompanyBackup(media.path(), afm), backupFolder());
    try {
        restoreCompany(root.dm(), afm, backupFolder());
        ADD_FAILURE() << "restored";
    } catch (const CopyError& e) {
        EXPECT_EQ(e.detail(), noBackupMessage(backupFolder()));
    }
}

TEST_F(BackupCompany, ARestoreWhoseFoldersChangePlacesByRenamesIsSettledAfterAKillAtEachRename) {
    backUp();
    const QMap<QString, QString> backedUp = companyData(companyFolder());
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    // Not killed: the same restore as with an exchange in one step.
    {
        RenamesOnly renames;
        const RestoreResult r = restoreCompany(root.dm(), afm, backupFolder());
        settleRestore(root.dm(), afm);
        EXPECT_EQ(companyData(companyFolder()), backedUp);
        EXPECT_EQ(companyData(r.earlierCompany), live);
        EXPECT_EQ(besideCompany(), QStringList{QFileInfo(r.earlierCompany).fileName()});
    }
    takeBackKeptAside();
    for (int step : {1, 2, 3}) {
        SCOPED_TRACE(step);
        inKilledChild([&] {
            RenamesOnly renames([step](int s) {
                if (s == step) _exit(0);
            });
            restoreCompany(root.dm(), afm, backupFolder());
        });
        test::dialogs().reset();
        startUp();
        ASSERT_EQ(test::dialogs().messages.size(), 1);
        const QString told = test::dialogs().messages[0];
        EXPECT_FALSE(QFileInfo::exists(journal()));
        root.dm().BindCompanyTables(afm);
        if (step == 1) {
            // The company had only been moved aside: it is back, as it was.
            EXPECT_TRUE(told.contains(u8("είχε διακοπεί πριν αλλάξει η εταιρεία"))) << told.toStdString();
            EXPECT_EQ(besideCompany(), QStringList{});
        } else {
            EXPECT_TRUE(told.contains(u8("ολοκληρώθηκε τώρα"))) << told.toStdString();
            EXPECT_EQ(companyData(companyFolder()), backedUp);
            takeBackKeptAside();
        }
        EXPECT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(besideCompany(), QStringList{});
    }
}

TEST_F(BackupCompany, ARestoreReadsTheBackupAsItLiesAndNeverWritesToIt) {
    backUp();
    // A process killed in the middle of a write to the backup's last year (a hand edit) left a hot
    // journal beside it, and some of the write's pages in the file.
    const QString year2 = backupFolder() + QStringLiteral("/2/data.sqlite");
    inKilledChild([&] {
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(year2).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
        if (sqlite3_exec(h, "PRAGMA journal_mode = DELETE; BEGIN; UPDATE Parastat SET ParNbr = 'ZZZ';", nullptr, nullptr,
                         nullptr) != SQLITE_OK)
            return;
        if (sqlite3_db_cacheflush(h) != SQLITE_OK) return;
        _exit(0);
    });
    const QString hotJournal = year2 + QStringLiteral("-journal");
    ASSERT_TRUE(QFileInfo(hotJournal).size() > 0);
    const QMap<QString, QByteArray> before = bytesBelow(media.path());
    changeEverything();

    test::dialogs().answers.enqueue(Answer::Yes);
    TfiRestoreComp w;
    w.cbDrive->setText(media.path());
    w.btRestoreClick();
    ASSERT_EQ(test::dialogs().messages.size(), 2);
    EXPECT_TRUE(test::dialogs().messages[1].startsWith(restoreDoneMessage())) << test::dialogs().messages[1].toStdString();
    // The backup is byte for byte as it was, its journal still beside it; the year came back as
    // its file holds it.
    EXPECT_EQ(bytesBelow(media.path()), before);
    EXPECT_TRUE(QFileInfo::exists(hotJournal));
    EXPECT_EQ(db().select(QStringLiteral("SELECT DISTINCT ParNbr FROM xrisi.Parastat")).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral("/2/data.sqlite-journal")));
}

TEST_F(BackupCompany, FilesTheMarkDoesNotListStayInTheBackupAndAreNamed) {
    backUp();
    const QMap<QString, QString> backedUp = companyData(companyFolder());
    // Put into the backup folder after the backup: a note, a stray database, and a sparse file
    // larger than the data root's disk has free.
    writeFile(backupFolder() + QStringLiteral("/extra.txt"), "not in the mark");
    QFile::copy(backupFolder() + QStringLiteral("/1/data.sqlite"), backupFolder() + QStringLiteral("/1/stray.sqlite"));
    const QString huge = backupFolder() + QStringLiteral("/TablesPlus/huge.bin");
    writeFile(huge, QByteArray());
    ASSERT_EQ(truncate(QFile::encodeName(huge).constData(), off_t(backupDiskFree(root.path()) + (qint64(1) << 30))), 0);
    changeEverything();

    test::dialogs().answers.enqueue(Answer::Yes);
    TfiRestoreComp w;
    w.cbDrive->setText(media.path());
    w.btRestoreClick();
    ASSERT_EQ(test::dialogs().messages.size(), 2);
    const QString told = test::dialogs().messages[1];
    const QStringList left = {QStringLiteral("1/stray.sqlite"), QStringLiteral("TablesPlus/huge.bin"), QStringLiteral("extra.txt")};
    EXPECT_TRUE(told.startsWith(restoreDoneMessage())) << told.toStdString();
    EXPECT_TRUE(told.endsWith(u8("\n") + leftInBackupMessage(backupFolder(), left))) << told.toStdString();
    EXPECT_TRUE(leftInBackupMessage(backupFolder(), left)
                    .startsWith(u8("Τα παρακάτω αρχεία του φακέλου ") + QDir::toNativeSeparators(backupFolder()) +
                                u8(" δεν αναφέρονται στο αρχείο BackUp.ok του backup: δεν αντιγράφηκαν και έμειναν στη θέση "
                                   "τους.\n1/stray.sqlite\n")));
    // The company holds what the mark lists, and the files it does not list stay in the backup.
    EXPECT_EQ(companyData(companyFolder()), backedUp);
    for (const QString& f : left) {
        EXPECT_FALSE(QFileInfo::exists(companyFolder() + u'/' + f)) << f.toStdString();
        EXPECT_TRUE(QFileInfo::exists(backupFolder() + u'/' + f)) << f.toStdString();
    }
    // A long list is cut.
    QStringList many;
    for (int i = 0; i < 25; ++i) many << QStringLiteral("f%1").arg(i);
    const QStringList lines = leftInBackupMessage(backupFolder(), many).split(u'\n');
    EXPECT_EQ(lines.size(), 22);
    EXPECT_EQ(lines.last(), u8("και άλλα 5 αρχεία"));
}

}  // namespace

namespace {

// The rows of the nine merged shared tables, by table (sorted texts, as sharedRows).
QMap<QString, QStringList> mergedState(BackupCompany& t) {
    QMap<QString, QStringList> state;
    for (const MergedTable& m : mergedTables()) state.insert(m.name, t.sharedRows(m.name));
    return state;
}

// The rows of the nine merged shared tables with their row numbers, and setting them back so.
using SharedRows = QMap<QString, QList<QVariantList>>;
SharedRows sharedWithRowNumbers(Database& db) {
    SharedRows rows;
    for (const MergedTable& m : mergedTables()) rows.insert(m.name, db.select(QStringLiteral("SELECT rowid, * FROM main.%1").arg(m.name)));
    return rows;
}
void setShared(Database& db, const SharedRows& rows) {
    Transaction tr(db);
    for (auto t = rows.begin(); t != rows.end(); ++t) {
        QStringList cols = {QStringLiteral("rowid")};
        for (const QVariantList& c : db.select(QStringLiteral("PRAGMA main.table_info(%1)").arg(t.key()))) cols << c.value(1).toString();
        db.exec(QStringLiteral("DELETE FROM main.%1").arg(t.key()));
        for (const QVariantList& r : t.value())
            db.exec(QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)").arg(t.key(), cols.join(u','), Database::placeholders(cols.size())), r);
    }
    tr.commit();
}

void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(file, target)) << file.toStdString();
    }
}

// A database file made afresh by the statements (another program's file, as a copy or sync tool
// could leave it in a backup).
void makeDatabase(const QString& file, const char* sql) {
    QFile::remove(file);
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
    char* err = nullptr;
    EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
    sqlite3_free(err);
    sqlite3_close(h);
}

// A backup whose restored company does not open, below the chosen folder: the backup of the
// fixture with its last fiscal year passing every check, but with tables that cannot be
// completed as it opens (a table stands where an index belongs).
void unopenableBackupIn(BackupCompany& t, const QString& chosen) {
    const QString bad = chosen + QStringLiteral("/QXQORBU/") + t.afm;
    copyTree(t.backupFolder(), bad);
    execOn(bad + QStringLiteral("/2/data.sqlite"),
           "DROP INDEX IF EXISTS \"Parastat_ParDateIdx\"; CREATE TABLE \"Parastat_ParDateIdx\" (x); PRAGMA user_version = 0;");
    remark(bad);
}

// The restore through its window, the user answering Yes, from the chosen folder.
void restoreThroughWindow(const QString& chosen) {
    test::dialogs().reset();
    test::dialogs().answers.enqueue(Answer::Yes);
    TfiRestoreComp w;
    w.cbDrive->setText(chosen);
    w.btRestoreClick();
}

// A restore killed at one of its steps (a stage the n-th time the run reaches it, or a rename of
// the folders), and what the start that settles it says.
enum class RestoreTold { NothingChanged, Completed, PutBack, PutBackFinished, KilledAsItBegan };
// A journal's writing, the n-th of the run (the restore's first, the one after its commit, then
// the settlement's or the put-back's).
constexpr RestoreStage kRestoreJournalWriting = RestoreStage::JournalWriting;
struct RestoreKill {
    const char* where;
    RestoreStage stage;
    int rename;  // > 0: killed after this rename of the folders instead (renames only, no exchange in one step)
    bool opens;  // the restored company opens
    RestoreTold told;  // by the start that settles it
    std::optional<RestoreStage> startKilledAt = {};  // the first start after the kill killed too
    int nth = 1;                  // killed at the n-th time the run reaches the stage
    bool halfWrittenLeft = false;  // a journal was cut short: the start removes it and says so
};

// The kills by the part of the restore they cut: each group is a test of its own, bounded by its
// few kills, so that no test comes near its time limit on a loaded machine.
struct RestoreKillGroup {
    const char* name;
    std::vector<RestoreKill> kills;
};
// A group as the test's listing names it.
void PrintTo(const RestoreKillGroup& g, std::ostream* os) { *os << g.name; }

std::vector<RestoreKillGroup> restoreKillGroups() {
    return {
        {"JournalWritings",  // the writing of each journal cut short
         {
            {"inside the writing of the restore's journal", kRestoreJournalWriting, 0, true, RestoreTold::KilledAsItBegan, {}, 1, true},
            {"inside the writing of the journal after the commit", kRestoreJournalWriting, 0, true, RestoreTold::Completed, {}, 2, true},
            {"inside the writing of the settlement's journal", kRestoreJournalWriting, 0, true, RestoreTold::Completed, {}, 3, true},
            {"inside the writing of the put-back's journal", kRestoreJournalWriting, 0, false, RestoreTold::PutBack, {}, 3, true},
         }},
        {"BeforeTheCommit",  // the restore's steps up to its commit
         {
            {"journal written", RestoreStage::Begun, 0, true, RestoreTold::NothingChanged},
            {"copied beside", RestoreStage::Staged, 0, true, RestoreTold::NothingChanged},
            {"merged, not committed", RestoreStage::Merged, 0, true, RestoreTold::NothingChanged},
            {"exchanged, not committed", RestoreStage::Exchanged, 0, true, RestoreTold::Completed},
         }},
        {"AfterTheCommit",  // its steps after the commit, up to the reopen
         {
            {"committed", RestoreStage::Committed, 0, true, RestoreTold::Completed},
            {"kept aside", RestoreStage::KeptAside, 0, true, RestoreTold::Completed},
            {"returned, not reopened", RestoreStage::Restored, 0, true, RestoreTold::Completed},
            {"reopened, not settled", RestoreStage::Reopened, 0, true, RestoreTold::Completed},
         }},
        {"Settlement",  // the settlement of a whole restore
         {
            {"settlement begun", RestoreStage::SettleBegun, 0, true, RestoreTold::Completed},
            {"the restored company's token removed", RestoreStage::TokenRemoved, 0, true, RestoreTold::Completed},
            {"the saved rows removed after the settlement, not the journal", RestoreStage::SavedRowsRemoved, 0, true, RestoreTold::Completed},
         }},
        {"Renames",  // the renames of the folders, of the restore and of its put-back
         {
            {"first rename of the restore", RestoreStage::Begun, 1, true, RestoreTold::NothingChanged},
            {"second rename of the restore", RestoreStage::Begun, 2, true, RestoreTold::Completed},
            {"first rename of the put-back", RestoreStage::Begun, 4, false, RestoreTold::PutBackFinished},
            {"second rename of the put-back", RestoreStage::Begun, 5, false, RestoreTold::PutBackFinished},
            {"third rename of the put-back", RestoreStage::Begun, 6, false, RestoreTold::PutBackFinished},
         }},
        {"RestoredCompanyDoesNotOpen",  // a restored company that does not open, from the exchange on
         {
            {"exchanged, not committed; does not open", RestoreStage::Exchanged, 0, false, RestoreTold::PutBack},
            {"committed; does not open", RestoreStage::Committed, 0, false, RestoreTold::PutBack},
            {"kept aside; does not open", RestoreStage::KeptAside, 0, false, RestoreTold::PutBack},
            {"returned, not reopened; does not open", RestoreStage::Restored, 0, false, RestoreTold::PutBack},
         }},
        {"PutBack",  // the put-back's steps
         {
            {"put-back begun", RestoreStage::PutBackBegun, 0, false, RestoreTold::PutBackFinished},
            {"shared rows put back", RestoreStage::SharedPutBack, 0, false, RestoreTold::PutBackFinished},
            {"folders put back", RestoreStage::FoldersPutBack, 0, false, RestoreTold::PutBackFinished},
            {"copy of the backup removed", RestoreStage::CopyRemoved, 0, false, RestoreTold::PutBackFinished},
         }},
        {"PutBackOfTheCopy",  // the put-back's removal of the copy of the backup
         {
            {"the copy of the backup moved away", RestoreStage::CopyMovedAway, 0, false, RestoreTold::PutBackFinished},
            {"the token of the copy removed, not the rest of it", RestoreStage::CopyTokenRemoved, 0, false, RestoreTold::PutBackFinished},
            {"the saved rows removed after the put-back, not the journal", RestoreStage::SavedRowsRemoved, 0, false,
             RestoreTold::PutBackFinished},
         }},
        {"StartKilledToo",  // the first start after the kill killed too
         {
            {"copied beside; the start killed once it removed the copy", RestoreStage::Staged, 0, true, RestoreTold::NothingChanged,
             RestoreStage::CopyRemoved},
            {"returned, not reopened; the start killed inside the writing of the settlement's journal", RestoreStage::Restored, 0,
             true, RestoreTold::Completed, kRestoreJournalWriting, 1, true},
            {"returned, not reopened; the start killed once the restored company's token went", RestoreStage::Restored, 0, true,
             RestoreTold::Completed, RestoreStage::TokenRemoved},
            {"returned, not reopened; does not open; the start killed at the copy's token", RestoreStage::Restored, 0, false,
             RestoreTold::PutBackFinished, RestoreStage::CopyTokenRemoved},
            {"exchanged, not committed; the start killed once it committed the merge again", RestoreStage::Exchanged, 0, true,
             RestoreTold::Completed, RestoreStage::KeptAside},
            {"returned, not reopened; does not open; the start killed as it puts back", RestoreStage::Restored, 0, false,
             RestoreTold::PutBackFinished, RestoreStage::SharedPutBack},
         }},
    };
}

// The states a killed restore ends in: the backup's (a whole restore) or the one before it.
struct RestoreKilled : BackupCompany, ::testing::WithParamInterface<RestoreKillGroup> {
    QString staleShared;
    QMap<QString, QString> backedUp, live;
    SharedRows liveRows;
    QMap<QString, QStringList> liveShared, backupShared;
    QStringList backupFiles, liveFiles;
    QTemporaryDir badMedia;

    void prepare() {
        // The copy of the shared tables an earlier version's restore left in the company folder: it
        // stays with the company as it was, and no restore brings it (or the backup's) back.
        staleShared = QStringLiteral("Data/") + afm + QStringLiteral("/Tables");
        plantStaleSharedCopy();
        backUp();
        backedUp = companyData(companyFolder());
        changeEverything();
        live = companyData(companyFolder());
        liveRows = sharedWithRowNumbers(db());
        liveShared = mergedState(*this);
        unopenableBackupIn(*this, badMedia.path());

        // The backup's state: a whole restore's company and shared tables, and every file of the data
        // root then (the company kept aside under one name for all).
        restoreThroughWindow(media.path());
        ASSERT_EQ(test::dialogs().messages.size(), 2);
        ASSERT_TRUE(test::dialogs().messages[1].startsWith(restoreDoneMessage()));
        ASSERT_EQ(companyData(companyFolder()), backedUp);
        backupShared = mergedState(*this);
        ASSERT_NE(backupShared, liveShared);
        backupFiles = dataRootFiles();
        takeBackKeptAside();
        setShared(db(), liveRows);
        // The state as before the restore: its files ("TempRest" holds the backup's shared tables of
        // the last restore).
        liveFiles = dataRootFiles();
        // The company folder holds the stale copy as before the restore and no copy after it; the
        // company kept aside keeps it.
        EXPECT_TRUE(liveFiles.contains(staleShared + QStringLiteral("/data.sqlite"))) << liveFiles.join(u'\n').toStdString();
        EXPECT_EQ(backupFiles.filter(QRegularExpression(QStringLiteral("^Data/%1/Tables(/|$)").arg(afm))), QStringList{})
            << backupFiles.join(u'\n').toStdString();
        EXPECT_TRUE(backupFiles.contains(QStringLiteral("Data/%1.before-restore/Tables/data.sqlite").arg(afm)))
            << backupFiles.join(u'\n').toStdString();
    }

    // The restore killed so, the next start, and the state it leaves; back to the state before
    // the restore for the next kill.
    void killAndSettle(const RestoreKill& k) {
        const QString prefix = u8("Το Restore της εταιρείας με Α.Φ.Μ. 094014201 ");
        const QString part = QDir::toNativeSeparators(root.path() + QStringLiteral("/.") + restoreJournalName() + QStringLiteral(".part"));
        const QString halfWritten = u8("Το μισογραμμένο ημερολόγιο Restore ") + part + u8(" διαγράφηκε.");
        root.dm().BindCompanyTables(afm);
        inKilledChild([&] {
            if (k.rename > 0) {
                folders::setExchangeSeam({true, [n = k.rename, done = 0](int) mutable {
                                              if (++done == n) _exit(0);
                                          }});
            } else {
                setRestoreSeam([stage = k.stage, n = k.nth, reached = 0](RestoreStage s) mutable {
                    if (s == stage && ++reached == n) _exit(0);
                });
            }
            restoreThroughWindow(k.opens ? media.path() : badMedia.path());
        });
        EXPECT_EQ(QFileInfo::exists(journal()), k.told != RestoreTold::KilledAsItBegan);
        if (k.rename == 0 && k.stage <= RestoreStage::Committed && k.told != RestoreTold::KilledAsItBegan) {
            // Until the commit the journal is as the earlier version wrote it, which reads it.
            QFile f(journal());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(QJsonDocument::fromJson(f.readAll()).object().keys(),
                      (QStringList{QStringLiteral("afm"), QStringLiteral("aside"), QStringLiteral("token")}));
        }
        if (k.rename == 0 && k.stage == RestoreStage::Restored && !k.startKilledAt) {
            // Awaiting the reopen, the journal is also as the earlier version wrote it.
            QFile f(journal());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
            EXPECT_EQ(o.keys(), (QStringList{QStringLiteral("afm"), QStringLiteral("aside"), QStringLiteral("phase"),
                                             QStringLiteral("token")}));
            EXPECT_EQ(o.value(QStringLiteral("phase")).toString(), QStringLiteral("reopen"));
        }
        if (k.startKilledAt) {
            inKilledChild([&] {
                setRestoreSeam([stage = *k.startKilledAt](RestoreStage s) {
                    if (s == stage) _exit(0);
                });
                startUp();
            });
            EXPECT_TRUE(QFileInfo::exists(journal()));
        }
        EXPECT_EQ(QFileInfo::exists(QDir::fromNativeSeparators(part)), k.halfWrittenLeft);

        test::dialogs().reset();
        startUp();
        ASSERT_EQ(test::dialogs().messages.size(), 1);
        QString told = test::dialogs().messages[0];
        if (k.halfWrittenLeft && k.told != RestoreTold::KilledAsItBegan) {
            // Said under what the start tells of the restore.
            EXPECT_TRUE(told.endsWith(u'\n' + halfWritten)) << told.toStdString();
            told.chop(halfWritten.size() + 1);
        }
        const bool backups = k.told == RestoreTold::Completed;
        const QStringList aside = keptAside();
        switch (k.told) {
        case RestoreTold::NothingChanged:
            EXPECT_EQ(told, prefix + u8("είχε διακοπεί πριν αλλάξει η εταιρεία: η εταιρεία έμεινε όπως ήταν. Μπορείτε να "
                                        "επαναλάβετε το Restore."));
            break;
        case RestoreTold::Completed:
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(told, prefix + u8("είχε διακοπεί μετά την αντικατάσταση των δεδομένων της και ολοκληρώθηκε τώρα.\n"
                                        "Η εταιρεία όπως ήταν πριν από το Restore φυλάχτηκε στον φάκελο ") +
                                QDir::toNativeSeparators(root.path() + QStringLiteral("/Data/") + aside[0]));
            break;
        case RestoreTold::PutBack:
            // Why the restored company did not open: its last year's file.
            EXPECT_TRUE(told.startsWith(prefix + u8("είχε διακοπεί και δεν ήταν δυνατό να ολοκληρωθεί:\n"))) << told.toStdString();
            EXPECT_TRUE(told.contains(QStringLiteral("/2/data.sqlite"))) << told.toStdString();
            EXPECT_TRUE(told.endsWith(u8("\nΗ εταιρεία επανήλθε όπως ήταν πριν από το Restore."))) << told.toStdString();
            break;
        case RestoreTold::PutBackFinished:
            EXPECT_EQ(told, prefix + u8("αναιρούνταν όταν διακόπηκε το πρόγραμμα και η αναίρεση ολοκληρώθηκε τώρα.\n"
                                        "Η εταιρεία επανήλθε όπως ήταν πριν από το Restore."));
            break;
        case RestoreTold::KilledAsItBegan:
            EXPECT_EQ(told, u8("Ένα Restore είχε διακοπεί την ώρα που γραφόταν το ημερολόγιό του, πριν αλλάξει οτιδήποτε: η "
                               "εταιρεία και οι κοινοί πίνακες έμειναν όπως ήταν.\n") +
                                halfWritten);
            break;
        }
        // Either state whole, never a mix; nothing of the restore left but the company kept aside
        // after a whole one.
        EXPECT_EQ(companyData(companyFolder()), backups ? backedUp : live);
        EXPECT_EQ(mergedState(*this), backups ? backupShared : liveShared);
        EXPECT_EQ(besideCompany(), backups ? aside : QStringList{});
        if (backups) {
            EXPECT_EQ(companyData(root.path() + QStringLiteral("/Data/") + aside.value(0)), live);
        }
        EXPECT_FALSE(QFileInfo::exists(journal()));
        EXPECT_EQ(QDir(root.path()).entryList({QStringLiteral("RestoreComp*")}, QDir::Files | QDir::Hidden), QStringList{});
        for (const QString& folder : QStringList{companyFolder()} + (backups ? QStringList{root.path() + QStringLiteral("/Data/") + aside.value(0)} : QStringList{}))
            EXPECT_EQ(QDir(folder).entryList({QStringLiteral(".shared*"), QStringLiteral(".restore*")}, QDir::Files | QDir::Hidden),
                      QStringList{})
                << folder.toStdString();
        // Every file of the data root is one of that state's: nothing left over.
        EXPECT_EQ(dataRootFiles().join(u'\n').toStdString(), (backups ? backupFiles : liveFiles).join(u'\n').toStdString());
        // The company opens, and a second start finds nothing to settle.
        EXPECT_NO_THROW(root.dm().BindCompanyTables(afm));
        test::dialogs().reset();
        startUp();
        EXPECT_EQ(test::dialogs().messages, QStringList{});

        if (backups) {
            takeBackKeptAside();
            setShared(db(), liveRows);
        }
        ASSERT_EQ(companyData(companyFolder()), live);
    }
};

TEST_P(RestoreKilled, AtAnyStepIsAfterTheNextStartTheBackupsOrAsBeforeAndTheStartSaysWhich) {
    ASSERT_NO_FATAL_FAILURE(prepare());
    for (const RestoreKill& k : GetParam().kills) {
        SCOPED_TRACE(k.where);
        ASSERT_NO_FATAL_FAILURE(killAndSettle(k));
    }
}

INSTANTIATE_TEST_SUITE_P(BackupCompany, RestoreKilled, ::testing::ValuesIn(restoreKillGroups()),
                         [](const ::testing::TestParamInfo<RestoreKillGroup>& g) { return std::string(g.param.name); });

// A put-back the earlier version wrote the journal of (no name for the copy of the backup) and a
// kill cut short: the next start finishes it, also where that version had removed the copy's token
// and part of the copy (the copy then stood under the name of the company as it was).
TEST_F(BackupCompany, APutBackOfTheEarlierVersionKilledOnTheWayIsFinishedAndLeavesNoCopy) {
    backUp();
    changeEverything();
    const QMap<QString, QString> live = companyData(companyFolder());
    const QMap<QString, QStringList> liveShared = mergedState(*this);
    QTemporaryDir badMedia;
    unopenableBackupIn(*this, badMedia.path());
    // The files as they are, and "TempRest" with the shared tables of the restore.
    QStringList liveFiles = dataRootFiles();
    liveFiles << QStringLiteral("TempRest");
    for (const QString& name : QDir(badMedia.path() + QStringLiteral("/QXQORBU/") + afm + QStringLiteral("/Tables")).entryList(QDir::Files))
        liveFiles << QStringLiteral("TempRest/") + name;
    liveFiles.sort();
    struct Case {
        const char* where;
        RestoreStage stage;
        bool copyCutShort;  // its token and a fiscal year's folder removed, the rest left
    };
    for (const Case& c : {Case{"put-back begun", RestoreStage::PutBackBegun, false},
                          Case{"shared rows put back", RestoreStage::SharedPutBack, false},
                          Case{"folders put back", RestoreStage::FoldersPutBack, false},
                          Case{"the copy's token and part of the copy removed", RestoreStage::FoldersPutBack, true}}) {
        SCOPED_TRACE(c.where);
        root.dm().BindCompanyTables(afm);
        inKilledChild([&] {
            setRestoreSeam([stage = c.stage](RestoreStage s) {
                if (s == stage) _exit(0);
            });
            restoreThroughWindow(badMedia.path());
        });
        // The journal as the earlier version wrote it.
        QFile f(journal());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
        f.close();
        ASSERT_EQ(o.value(QStringLiteral("phase")).toString(), QStringLiteral("putback"));
        o.remove(QStringLiteral("copy"));
        writeFile(journal(), QJsonDocument(o).toJson());
        if (c.copyCutShort) {
            const QString copy = root.path() + QStringLiteral("/Data/") + o.value(QStringLiteral("aside")).toString();
            ASSERT_TRUE(QFile::remove(copy + QStringLiteral("/.restore-token")));
            ASSERT_TRUE(QDir(copy + QStringLiteral("/1")).removeRecursively());
        }

        test::dialogs().reset();
        startUp();
        EXPECT_EQ(test::dialogs().messages,
                  QStringList{u8("Το Restore της εταιρείας με Α.Φ.Μ. 094014201 αναιρούνταν όταν διακόπηκε το πρόγραμμα και η "
                                 "αναίρεση ολοκληρώθηκε τώρα.\nΗ εταιρεία επανήλθε όπως ήταν πριν από το Restore.")});
        EXPECT_EQ(companyData(companyFolder()), live);
        EXPECT_EQ(mergedState(*this), liveShared);
        EXPECT_EQ(besideCompany(), QStringList{});
        EXPECT_EQ(dataRootFiles().join(u'\n').toStdString(), liveFiles.join(u'\n').toStdString());
        test::dialogs().reset();
        startUp();
        EXPECT_EQ(test::dialogs().messages, QStringList{});
    }
}

// A restore the earlier version settled, killed after it removed the journal (its first step
// then): the restored company's token and the shared rows saved in the company kept aside stayed.
// The next start removes them and says nothing: the restore had been settled and said.
TEST_F(BackupCompany, WhatASettledRestoreOfTheEarlierVersionLeftIsRemovedSilently) {
    backUp();
    changeEverything();
    restoreThroughWindow(media.path());
    ASSERT_TRUE(test::dialogs().messages.value(1).startsWith(restoreDoneMessage()));
    const QStringList aside = keptAside();
    ASSERT_EQ(aside.size(), 1);
    const QString kept = root.path() + QStringLiteral("/Data/") + aside[0];
    const QStringList settled = dataRootFiles();
    const QMap<QString, QString> restored = companyData(companyFolder());
    const QMap<QString, QString> keptData = companyData(kept);
    writeFile(companyFolder() + QStringLiteral("/.restore-token"), "0d6f6c3e-token");
    makeDatabase(kept + QStringLiteral("/.shared-before-restore.sqlite"), "CREATE TABLE rows_Syn (Afm TEXT);");
    writeFile(kept + QStringLiteral("/.shared-before-restore.sqlite-journal"), QByteArray(512, 'j'));

    test::dialogs().reset();
    startUp();
    EXPECT_EQ(test::dialogs().messages, QStringList{});
    EXPECT_EQ(dataRootFiles().join(u'\n').toStdString(), settled.join(u'\n').toStdString());
    EXPECT_EQ(companyData(companyFolder()), restored);
    EXPECT_EQ(companyData(kept), keptData);
}

TEST_F(BackupCompany, ABackupWhoseDatabaseIsNotTheProgramsIsRefusedNamingItWithEverythingUnchanged) {
    changeEverything();
    const QString b = backupFolder();
    // A later table of each scope (one no older version needs): the first of this version's
    // layout that is neither a core table nor merged.
    auto laterTable = [](Scope scope, const QStringList& core) {
        for (const TableDef* t : Schema::instance().tablesInFile(scope))
            if (!core.contains(t->name) && !sharedTableLeftOut(t->name)) {
                bool merged = false;
                for (const MergedTable& m : mergedTables()) merged = merged || m.name == t->name;
                if (!merged) return t->name;
            }
        return QString();
    };
    const QString laterYearTable = laterTable(Scope::Year, {QStringLiteral("Parastat"), QStringLiteral("Kiniseis")});
    const QString laterSharedTable = laterTable(Scope::Shared, {});
    ASSERT_FALSE(laterYearTable.isEmpty());
    ASSERT_FALSE(laterSharedTable.isEmpty());
    const char* foreign = "CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Text TEXT); INSERT INTO Notes (Text) VALUES ('x'), ('y');";
    const char* noTables = "CREATE TABLE t (x); DROP TABLE t;";
    struct Case {
        const char* rel;
        QString what;
        std::function<void(const QString& file)> craft;
        QString lack;
    };
    const QString company = u8("της εταιρείας"), year1 = u8("της χρήσης 2024"), year2 = u8("της χρήσης 2025"),
                  shared = u8("των κοινών πινάκων");
    auto sql = [](const QString& statements) {
        return [statements](const QString& file) { execOn(file, statements.toUtf8().constData()); };
    };
    auto made = [](const char* statements) { return [statements](const QString& file) { makeDatabase(file, statements); }; };
    const QList<Case> cases = {
        {"data.sqlite", company, made(foreign), u8("λείπει ο πίνακας Edra")},
        {"data.sqlite", company, made(noTables), u8("δεν έχει κανέναν πίνακα")},
        {"data.sqlite", company, sql(QStringLiteral("DROP TABLE Xrisi; PRAGMA user_version = 1;")), u8("λείπει ο πίνακας Xrisi")},
        {"1/data.sqlite", year1, made(foreign), u8("λείπει ο πίνακας Parastat")},
        {"1/data.sqlite", year1, made(noTables), u8("δεν έχει κανέναν πίνακα")},
        {"1/data.sqlite", year1, sql(QStringLiteral("DROP TABLE Kiniseis; PRAGMA user_version = 1;")), u8("λείπει ο πίνακας Kiniseis")},
        {"2/data.sqlite", year2,
         sql(QStringLiteral("CREATE TABLE K AS SELECT ParAA, LogDescr FROM Kiniseis; DROP TABLE Kiniseis; "
                            "ALTER TABLE K RENAME TO Kiniseis; PRAGMA user_version = 1;")),
         u8("λείπει το πεδίο KinisiNbr του πίνακα Kiniseis")},
        // Written by this version, which opens it without completing it: every table of its layout.
        {"2/data.sqlite", year2, sql(QStringLiteral("DROP TABLE \"%1\";").arg(laterYearTable)), u8("λείπει ο πίνακας ") + laterYearTable},
        {"Tables/data.sqlite", shared, made(foreign), u8("λείπει ο πίνακας SecLog")},
        {"Tables/data.sqlite", shared, made(noTables), u8("δεν έχει κανέναν πίνακα")},
        {"Tables/data.sqlite", shared, sql(QStringLiteral("DROP TABLE Syn; PRAGMA user_version = 1;")), u8("λείπει ο πίνακας Syn")},
        {"Tables/data.sqlite", shared, sql(QStringLiteral("DROP TABLE \"%1\";").arg(laterSharedTable)),
         u8("λείπει ο πίνακας ") + laterSharedTable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rel) + ": " + c.lack.toStdString());
        backUp();
        const QString file = b + u'/' + QString::fromLatin1(c.rel);
        c.craft(file);
        remark(b);  // as a tool that rewrote the file would leave the mark: its size written in
        const QMap<QString, QByteArray> dataBefore = bytesBelow(root.path());
        const QMap<QString, QByteArray> backupBefore = bytesBelow(media.path());
        const QStringList syn = sharedRows(QStringLiteral("Syn"));

        restoreThroughWindow(media.path());
        ASSERT_EQ(test::dialogs().messages.size(), 2);
        EXPECT_EQ(test::dialogs().messages[1], u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται\nΗ βάση δεδομένων ") + c.what +
                                                   u8(" στο backup (") + QDir::toNativeSeparators(file) +
                                                   u8(") δεν είναι βάση δεδομένων του προγράμματος: ") + c.lack + u8("."));
        // Byte for byte: the data root and the backup; the company still open.
        EXPECT_EQ(bytesBelow(root.path()), dataBefore);
        EXPECT_EQ(bytesBelow(media.path()), backupBefore);
        EXPECT_EQ(sharedRows(QStringLiteral("Syn")), syn);
        EXPECT_EQ(db().boundAfm(), afm);
        EXPECT_FALSE(QFileInfo::exists(journal()));
    }

    // An older version's fiscal year without a later table is the program's: it restores whole,
    // and the table is added as the company opens.
    backUp();
    const QMap<QString, QString> backedUp = companyData(companyFolder());
    execOn(b + QStringLiteral("/2/data.sqlite"),
           QStringLiteral("DROP TABLE \"%1\"; PRAGMA user_version = 1;").arg(laterYearTable).toUtf8().constData());
    remark(b);
    restoreThroughWindow(media.path());
    ASSERT_EQ(test::dialogs().messages.size(), 2);
    EXPECT_TRUE(test::dialogs().messages[1].startsWith(restoreDoneMessage())) << test::dialogs().messages[1].toStdString();
    EXPECT_EQ(db().boundYear(), 2);
    EXPECT_TRUE(db().hasTable(QStringLiteral("xrisi"), laterYearTable));
    QMap<QString, QString> restored = companyData(companyFolder());
    restored.remove(QStringLiteral("2/data.sqlite:") + laterYearTable);
    QMap<QString, QString> expected = backedUp;
    expected.remove(QStringLiteral("2/data.sqlite:") + laterYearTable);
    EXPECT_EQ(restored, expected);
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

}  // namespace

namespace {

TEST_F(BackupCompany, ANewRestoreIsRefusedWhileAnEarlierOneIsUnsettled) {
    backUp();
    changeEverything();
    // Killed before the restored company opened: the restore is unsettled until the next start.
    inKilledChild([&] {
        setRestoreSeam([](RestoreStage s) {
            if (s == RestoreStage::Restored) _exit(0);
        });
        restoreThroughWindow(media.path());
    });
    ASSERT_TRUE(QFileInfo::exists(journal()));
    const QMap<QString, QByteArray> dataBefore = bytesBelow(root.path() + QStringLiteral("/Data"));
    restoreThroughWindow(media.path());
    // Refused in the checks after the question, before any change.
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{restoreQuestion(afm, u8("ΕΤΑΙΡΕΙΑ"), backupFolder()), u8("Πρόβλημα στο Restore. Η διαδικασία ακυρώνεται\nΈνα προηγούμενο Restore δεν έχει τακτοποιηθεί "
                             "(αρχείο ") +
                          QDir::toNativeSeparators(journal()) +
                          u8("): θα τακτοποιηθεί στην επόμενη εκκίνηση του προγράμματος. Το νέο Restore δεν έγινε.")}));
    EXPECT_EQ(bytesBelow(root.path() + QStringLiteral("/Data")), dataBefore);
    test::dialogs().reset();
    startUp();
    ASSERT_EQ(test::dialogs().messages.size(), 1);
    EXPECT_TRUE(test::dialogs().messages[0].contains(u8("ολοκληρώθηκε τώρα"))) << test::dialogs().messages[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(journal()));
}

}  // namespace

// A copy of the shared tables in the company folder, left there by an earlier version's restore,
// is no data of the company: a backup does not take it (its own shared tables are the live ones),
// and a restore, of this version's backup or of one that carries more in its "Tables", leaves
// nothing of it in the company folder; the backup's shared tables are only staged for the merge.
TEST_F(BackupCompany, NoRestoreLeavesACopyOfTheSharedTablesInTheCompanyFolder) {
    plantStaleSharedCopy();
    backUp();
    const QString b = backupFolder();
    EXPECT_EQ(QDir(b + QStringLiteral("/Tables")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("data.sqlite")});
    EXPECT_TRUE(tablesOf(b + QStringLiteral("/Tables/data.sqlite")).contains(QStringLiteral("Syn")));
    const QMap<QString, QString> backedUp = companyData(companyFolder());

    struct Case {
        const char* what;
        std::function<void()> craft;
    };
    const Case cases[] = {
        {"this version's backup", [] {}},
        // An earlier version's backup carried every file of that folder in its own "Tables".
        {"a backup whose Tables carries more",
         [&] {
             writeFile(b + QStringLiteral("/Tables/Stale.db"), "older shared table");
             QFile mark(b + u'/' + backupMarkName());
             ASSERT_TRUE(mark.open(QIODevice::Append));
             mark.write("File=0\tTables/Stale.db\n");
             mark.close();
             remark(b);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.craft();
        const bool hadCopy = QFileInfo::exists(companyFolder() + QStringLiteral("/Tables/data.sqlite"));
        restoreThroughWindow(media.path());
        ASSERT_EQ(test::dialogs().messages.size(), 2);
        EXPECT_TRUE(test::dialogs().messages[1].startsWith(restoreDoneMessage())) << test::dialogs().messages[1].toStdString();
        EXPECT_EQ(db().boundAfm(), afm);
        EXPECT_EQ(companyData(companyFolder()), backedUp);
        EXPECT_FALSE(QFileInfo::exists(companyFolder() + QStringLiteral("/Tables")));
        // The company as it was keeps what it had.
        const QStringList aside = keptAside();
        ASSERT_EQ(aside.size(), 1);
        const QString kept = root.path() + QStringLiteral("/Data/") + aside[0];
        EXPECT_EQ(QFileInfo::exists(kept + QStringLiteral("/Tables/data.sqlite")), hadCopy);
        // The backup's shared tables lie only where the merge read them.
        const QStringList staged = QDir(root.path() + QStringLiteral("/TempRest")).entryList(QDir::Files);
        EXPECT_TRUE(staged.contains(QStringLiteral("data.sqlite")));
        EXPECT_EQ(staged.contains(QStringLiteral("Stale.db")), QFileInfo::exists(b + QStringLiteral("/Tables/Stale.db")));
        QDir(kept).removeRecursively();
    }
}
