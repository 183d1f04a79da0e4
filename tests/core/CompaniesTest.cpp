// Companies: creating one, the chooser and opening, the company lock, the fiscal year a company
// opens on and switching it, closing with the usage record, renaming and deleting.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUuid>
#include <optional>

#include "core/Rights.h"
#include "core/SharedRecords.h"
#include "core/companies/CompanyCommands.h"
#include "core/companies/CompanyLock.h"
#include "core/companies/CompanyOpen.h"
#include "core/companies/CompanyStore.h"
#include "core/companies/TfiCreateComp.h"
#include "core/companies/TfiIndexCompany.h"
#include "core/widgets/RadioGroupBox.h"
#include "core/companies/TfiSelectXrisi.h"
#include "core/mainwindow/StartTiles.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/MemoryRooms.h"
#include "platform/StringGrid.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// Tax numbers that pass the check digit.
const QString kAlpha = QStringLiteral("094019245");
const QString kBeta = QStringLiteral("800000002");
const QString kGamma = QStringLiteral("100000003");
const QString kDelta = QStringLiteral("123456783");

// The refusal shown when the lock file names another station.
const QString kInUse = QStringLiteral(
    "Η εταιρεία έχει ανοίξει και χρησιμοποιείται από άλλο χρήστη. Δεν επιτρέπεται η επεξεργασία της ίδιας εταιρείας "
    "από αυτό το τερματικό");
// Shown for an empty name, or one made only of blanks, both when creating and when renaming.
const QString kNoName = QStringLiteral("Δεν έχετε δώσει επωνυμία της εταιρείας");
// The two questions of a deletion, in the order they are asked, followed by the notice after it.
// DeletionAsksTwiceAndKeepsTheFolder compares the collected messages with these.
const QString kAskDelete = QStringLiteral("Να γίνει Διαγραφή των στοιχείων της Εταιρείας ;");
const QString kWarnDelete = QStringLiteral(
    "ΠΡΟΣΟΧΗ !!!! Με τη διαδικασία της διαγραφής της εταιρείας δεν υπάρχει τρόπος ανάκτησης των στοιχείων. Είστε "
    "βέβαιος ότι θέλετε να συνεχίσετε ;");
const QString kDeleted = QStringLiteral("Η διαγραφή της εταιρείας ολοκληρώθηκε με επιτυχία");

// One fiscal year for addCompany. aa is its code and the name of its folder under the company
// folder. start and end are written year first with slashes, and periods is how many XrisiPrd
// rows, numbered from 1, it gets.
struct Year {
    int aa;
    const char* descr;
    const char* start;
    const char* end;
    double prorata;
    int periods;
};

class Companies : public ::testing::Test {
protected:
    test::DataRoot root;
    TfiMain m;

    // Registers the company commands on the main window, then signs in as "admin" with rights "D",
    // a user who sees every company in the chooser.
    Companies() {
        registerCompanyOpenCommands(m);
        root.signIn("D", "admin");
    }
    // The opener is a global hook that tests set to lambdas capturing their own locals. Clearing
    // it keeps a later test from calling into one that has finished.
    ~Companies() override { companyWindowOpener() = nullptr; }

    Session& s() { return root.session(); }
    EdraRec& company() { return s().CurrentCompany; }
    QStringList& messages() { return test::dialogs().messages; }
    Database& db() { return root.db(); }
    // A company's folder is named by its tax number under Data in the test root.
    QString folder(const QString& afm) const { return root.path() + QStringLiteral("/Data/") + afm; }
    QString lockFile(const QString& afm) const { return folder(afm) + QStringLiteral("/InUse.lck"); }
    QByteArray lockContent(const QString& afm) const {
        QFile f(lockFile(afm));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
    void writeLock(const QString& afm, const QByteArray& content) {
        QFile f(lockFile(afm));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }

    // Runs statements on a company's own database, as another session would have left it.
    void inCompany(const QString& afm, const QStringList& statements, const QList<QVariantList>& binds = {}) {
        // The company's file is attached as "setup" only for these statements. binds.value(i)
        // gives an empty list past the end of binds, so statements without parameters need no
        // entry.
        db().attach(Database::dbFileIn(folder(afm)), QStringLiteral("setup"));
        for (int i = 0; i < statements.size(); ++i) db().exec(statements[i], binds.value(i));
        db().detach(QStringLiteral("setup"));
    }

    // A company as created earlier: its folder with every table, its Comps and Edra rows and its
    // fiscal years (each with its folder and periods 1..n).
    void addCompany(const QString& afm, const QString& compName, const QString& user, const QString& code019 = {},
                    const QList<Year>& years = {}, const QString& edraName = {}) {
        QDir().mkpath(folder(afm));
        // The folder and its files come first, because the Edra and Xrisi rows below are written
        // into the file CreateCompanyFiles makes.
        root.dm().CreateCompanyFiles(QStringLiteral("Data/") + afm);
        // The Comps row goes to main, which the chooser lists from. The name an open company shows
        // comes from Edra.
        db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName, UserName) VALUES (?, ?, ?)"), {afm, compName, user});
        QStringList sql{QStringLiteral("INSERT INTO setup.Edra (AFM, CompanyName, Code019, KatFpaCode) VALUES (?, ?, ?, 1)")};
        // The Edra name defaults to the Comps name. Tests pass a different one to tell which of
        // the two a screen or record uses.
        QList<QVariantList> binds{{afm, edraName.isEmpty() ? compName : edraName, code019}};
        for (const Year& y : years) {
            sql << QStringLiteral("INSERT INTO setup.Xrisi (AA, Descr, StartDate, EndDate, Prorata) VALUES (?, ?, ?, ?, ?)");
            binds << QVariantList{y.aa, QString::fromUtf8(y.descr), QString::fromLatin1(y.start),
                                  QString::fromLatin1(y.end), y.prorata};
            for (int p = 1; p <= y.periods; ++p) {
                sql << QStringLiteral("INSERT INTO setup.XrisiPrd (XrisiCode, Period) VALUES (?, ?)");
                binds << QVariantList{y.aa, p};
            }
            // Each year gets a folder named by its code, holding its own files.
            QDir().mkpath(folder(afm) + QLatin1Char('/') + QString::number(y.aa));
            root.dm().CreateXrisiFiles(QStringLiteral("Data/%1/%2").arg(afm).arg(y.aa));
        }
        // All the Edra, Xrisi and period rows go in under one attach.
        inCompany(afm, sql, binds);
    }

    template <class W>
    void onModal(std::function<int(W&)> f) {
        // The handler is queued, not run; it answers the next modal dialog a command opens.
        // Handlers are taken in queue order, so when one dialog opens another, both handlers must
        // be queued before the command runs.
        test::dialogs().modals.enqueue([f](QDialog& d) {
            auto* w = qobject_cast<W*>(&d);
            EXPECT_NE(w, nullptr) << d.metaObject()->className();
            // A dialog of another type fails the test and is rejected, so the command can still
            // return.
            return w ? f(*w) : int(QDialog::Rejected);
        });
    }

    // Chooses a company in the opening chooser; when the choice is refused the chooser is left.
    void openThroughChooser(const QString& afm) {
        onModal<TfiIndexCompany>([afm](TfiIndexCompany& w) {
            // Row 0 of the grid is the heading, so the company at index i of shownAfms sits on row
            // i + 1.
            const int i = int(w.shownAfms().indexOf(afm));
            EXPECT_GE(i, 0) << afm.toStdString();
            w.dbCompany->setRow(i + 1);
            w.acChoice->trigger();
            // When the choice is refused (a foreign lock, missing files), the chooser stays open;
            // acExit closes it so runCommand returns.
            if (w.result() != QDialog::Accepted) w.acExit->trigger();
            return w.result();
        });
        m.runCommand(QStringLiteral("acOpenCompany"));
    }

    void createThroughWindow(const QString& afm, const QString& name) {
        onModal<TfiCreateComp>([afm, name](TfiCreateComp& w) {
            w.edAfm->setText(afm);
            w.edCompName->setText(name);
            QTest::mouseClick(w.btCreate, Qt::LeftButton);
            return w.result();
        });
        m.runCommand(QStringLiteral("acNewComp"));
    }

    QList<QVariantList> userTime() {
        // UserTime holds worked time and movement count per user and company; closing a company
        // writes them.
        return db().select(QStringLiteral("SELECT UserName, CompAFMWork, CompanyName, TimeOn, KiniseisNbr FROM main.UserTime"));
    }
    int compsRows() { return db().scalar(QStringLiteral("SELECT count(*) FROM main.Comps")).toInt(); }
    // Reports whether a main-window action is enabled.
    bool on(const char* name) { return m.action(QString::fromLatin1(name))->isEnabled(); }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// Creating

TEST_F(Companies, CreateRefusesWhatCannotNameACompanyAndStaysOpen) {
    // kBeta exists beforehand, so the duplicate tax number case has something to collide with.
    addCompany(kBeta, QStringLiteral("ΒΗΤΑ"), QStringLiteral("admin"));
    const QString wrong = QStringLiteral(
        "Ο Α.Φ.Μ. που πληκτρολογήσατε δεν είναι σωστός. Παρακαλούμε πληκτρολογήστε πραγματικό Α.Φ.Μ. για δημιουργία "
        "εταιρείας");
    struct Case {
        QString afm, name, message;
    };
    const Case cases[] = {
        {QString(), QStringLiteral("ΑΛΦΑ Α.Ε."), QStringLiteral("Δεν έχετε δώσει ΑΦΜ της εταιρείας")},
        {QStringLiteral("123456789"), QStringLiteral("ΑΛΦΑ Α.Ε."), wrong},
        // Passes the check on its last nine digits, but names no nine-digit folder.
        {QStringLiteral("12") + kAlpha, QStringLiteral("ΑΛΦΑ Α.Ε."), wrong},
        {QStringLiteral("09401924"), QStringLiteral("ΑΛΦΑ Α.Ε."), wrong},
        {kAlpha, QString(), kNoName},
        {kAlpha, QStringLiteral("   "), kNoName},
        {kBeta, QStringLiteral("ΑΛΦΑ Α.Ε."), QStringLiteral("Η εταιρεία με ΑΦΜ 800000002 υπάρχει ήδη.")},
    };
    // One window handles every case. F2 in the name field runs the create check, and after each
    // refusal the window must still be visible with exactly one message.
    onModal<TfiCreateComp>([&](TfiCreateComp& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Δημιουργία Εταιρείας"));
        EXPECT_EQ(w.btCreate->text(), QStringLiteral("Δημιουργία Εταιρείας"));
        EXPECT_EQ(w.btExit->text(), QStringLiteral("Έξοδος    "));
        EXPECT_FALSE(w.RenameMode);
        EXPECT_TRUE(w.edAfm->isEnabled());
        // Twelve characters let the eleven-character "12"+kAlpha case be typed in full.
        EXPECT_EQ(w.edAfm->maxLength(), 12);
        EXPECT_EQ(w.edCompName->maxLength(), 100);
        w.show();
        for (const Case& c : cases) {
            messages().clear();
            w.edAfm->setText(c.afm);
            w.edCompName->setText(c.name);
            QTest::keyClick(w.edCompName, Qt::Key_F2);
            EXPECT_EQ(messages(), QStringList{c.message}) << c.afm.toStdString();
            EXPECT_TRUE(w.isVisible());
        }
        QTest::mouseClick(w.btExit, Qt::LeftButton);
        return w.result();
    });
    m.runCommand(QStringLiteral("acNewComp"));
    // After the refusals only kBeta's row and folder remain: no refused attempt left a Comps row,
    // a folder or a current company.
    EXPECT_EQ(compsRows(), 1);
    EXPECT_TRUE(company().AFM.isEmpty());
    EXPECT_EQ(QDir(root.path() + QStringLiteral("/Data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{kBeta});
}

TEST_F(Companies, CreateMakesTheFolderTheRowsAndTheCurrentCompany) {
    // Signed in as "maria" with rights "I", so the Comps row must record her as the owner.
    root.signIn("I", "maria");
    int windows = 0;
    // The opener runs once the new company is current: it receives this main window and sees the
    // new tax number already set.
    companyWindowOpener() = [&](TfiMain& w) {
        EXPECT_EQ(&w, &m);
        EXPECT_EQ(company().AFM.str(), kAlpha);
        ++windows;
    };
    createThroughWindow(kAlpha, QStringLiteral("ΑΛΦΑ Α.Ε."));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(windows, 1);

    const auto comps = db().select(QStringLiteral("SELECT Afm, CompName, UserName FROM main.Comps"));
    ASSERT_EQ(comps.size(), 1);
    EXPECT_EQ(comps[0], (QVariantList{kAlpha, QStringLiteral("ΑΛΦΑ Α.Ε."), QStringLiteral("maria")}));

    // The new folder holds every company table, and the company tables are bound to it.
    EXPECT_EQ(db().boundAfm(), kAlpha);
    // Year 0, since a new company has no fiscal year yet.
    EXPECT_EQ(db().boundYear(), 0);
    QStringList present;
    for (const auto& r : db().select(QStringLiteral("SELECT name FROM comp.sqlite_master WHERE type = 'table'")))
        present << r.value(0).toString();
    for (const TableDef* t : Schema::instance().tablesInFile(Scope::Company))
        EXPECT_TRUE(present.contains(t->name)) << t->name.toStdString();
    // The new Edra row carries KatFpaCode 1 and has HasMskk set.
    const auto edra = db().select(QStringLiteral("SELECT AFM, KatFpaCode, HasMskk FROM comp.Edra"));
    ASSERT_EQ(edra.size(), 1);
    EXPECT_EQ(edra[0], (QVariantList{kAlpha, 1, 1}));

    // The company is the current one, without a fiscal year.
    EXPECT_EQ(company().AFM.str(), kAlpha);
    EXPECT_EQ(company().KatFpaCode, 1);
    EXPECT_TRUE(company().HasMskk);
    EXPECT_EQ(company().CurrentXrisiCode, 0);
    EXPECT_EQ(m.statusText(1), QStringLiteral("ΑΦΜ : 094019245"));
    // While a company is open, New is off, Close is on and the start panel is hidden.
    EXPECT_FALSE(on("acNewComp"));
    EXPECT_TRUE(on("acCompClose"));
    EXPECT_TRUE(m.startPanel(1)->isHidden());
    // This station holds it, and the work is counted on it.
    EXPECT_EQ(lockContent(kAlpha), m.StationId.toUtf8() + '\n');
    EXPECT_EQ(s().CurrentUser.CompAFMWork.str(), kAlpha);
    // The work record takes the name typed at creation.
    EXPECT_EQ(s().CurrentUser.CompanyName.str(), QStringLiteral("ΑΛΦΑ Α.Ε."));
}

TEST_F(Companies, FailedCreateLeavesNoRowAndATryAgainSucceeds) {
    // The Comps row is written, then the write fails: the transaction leaves nothing.
    db().exec(QStringLiteral("CREATE TEMP TRIGGER CompsRefused AFTER INSERT ON main.Comps BEGIN SELECT RAISE(FAIL, 'refused'); END"));
    onModal<TfiCreateComp>([&](TfiCreateComp& w) {
        w.show();
        w.edAfm->setText(kAlpha);
        w.edCompName->setText(QStringLiteral("ΑΛΦΑ"));
        QTest::mouseClick(w.btCreate, Qt::LeftButton);
        // One message for the failure, and the dialog is not accepted. The Comps row, the current
        // company and the table binding are all undone.
        EXPECT_EQ(messages().size(), 1);
        EXPECT_NE(w.result(), QDialog::Accepted);
        EXPECT_EQ(compsRows(), 0);
        EXPECT_TRUE(company().AFM.isEmpty());
        EXPECT_TRUE(db().boundAfm().isEmpty());
        // With the trigger dropped, a second click in the same window succeeds, so the failure
        // left nothing that blocks a new try.
        db().exec(QStringLiteral("DROP TRIGGER temp.CompsRefused"));
        QTest::mouseClick(w.btCreate, Qt::LeftButton);
        return w.result();
    });
    m.runCommand(QStringLiteral("acNewComp"));
    EXPECT_EQ(compsRows(), 1);
    EXPECT_EQ(company().AFM.str(), kAlpha);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Edra")).toInt(), 1);
}

TEST_F(Companies, RecreatingADeletedTaxNumberMovesTheOldFolderAside) {
    // An old company with one year whose Comps row is then removed. Its folder and data stay
    // behind, as a deletion leaves them.
    addCompany(kAlpha, QStringLiteral("ΠΑΛΙΑ"), QStringLiteral("admin"), QString(),
               {{1, "Χρήση 2024", "2024/01/01", "2024/12/31", 0, 4}});
    db().exec(QStringLiteral("DELETE FROM main.Comps WHERE Afm = ?"), {kAlpha});  // as a deletion leaves it

    createThroughWindow(kAlpha, QStringLiteral("ΝΕΑ"));
    ASSERT_EQ(company().AFM.str(), kAlpha);
    // The old folder is renamed to "<afm>.deleted-" followed by fourteen digits, and exactly one
    // such folder exists.
    const QStringList aside =
        QDir(root.path() + QStringLiteral("/Data")).entryList({kAlpha + QStringLiteral(".deleted-*")}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^094019245\\.deleted-\\d{14}$")).match(aside[0]).hasMatch());

    // Nothing of the old company was lost, and none of it reached the new one.
    const QString old = root.path() + QStringLiteral("/Data/") + aside[0];
    EXPECT_TRUE(QDir(old + QStringLiteral("/1")).exists());
    db().attach(Database::dbFileIn(old), QStringLiteral("old"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CompanyName FROM old.Edra")).toString(), QStringLiteral("ΠΑΛΙΑ"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM old.Xrisi")).toInt(), 1);
    db().detach(QStringLiteral("old"));
    // The new folder has no year folder and no Xrisi row. Its Edra row holds the tax number with
    // an empty name.
    EXPECT_FALSE(QDir(folder(kAlpha) + QStringLiteral("/1")).exists());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM comp.Xrisi")).toInt(), 0);
    EXPECT_EQ(db().select(QStringLiteral("SELECT AFM, CompanyName FROM comp.Edra")),
              (QList<QVariantList>{{kAlpha, QString()}}));
}

TEST_F(Companies, CreateWindowKeys) {
    // The window is built directly, without a command, so its keys can be driven one by one.
    TfiCreateComp w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.edAfm->hasFocus());
    // Return moves on to the name field, and the empty AFM field stays empty.
    QTest::keyClick(w.edAfm, Qt::Key_Return);
    EXPECT_TRUE(w.edCompName->hasFocus());
    EXPECT_TRUE(w.edAfm->text().isEmpty());
    // Up and Down move between the two fields; with Ctrl held they do nothing.
    QTest::keyClick(w.edCompName, Qt::Key_Up);
    EXPECT_TRUE(w.edAfm->hasFocus());
    QTest::keyClick(w.edAfm, Qt::Key_Down);
    EXPECT_TRUE(w.edCompName->hasFocus());
    QTest::keyClick(w.edCompName, Qt::Key_Up, Qt::ControlModifier);  // Ctrl alone: not a move
    EXPECT_TRUE(w.edCompName->hasFocus());
    // Escape closes the window as rejected and creates nothing.
    QTest::keyClick(w.edCompName, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(compsRows(), 0);
}

// ---------------------------------------------------------------------------------------------
// The chooser and the lock

TEST_F(Companies, ChooserListsTheCompaniesTheUserMaySee) {
    // maria owns two companies and nikos one. The lower-case "γάμμα" shows that name order ignores
    // case: it sorts after ΒΗΤΑ.
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("maria"));
    addCompany(kBeta, QStringLiteral("γάμμα"), QStringLiteral("nikos"));
    addCompany(kGamma, QStringLiteral("ΒΗΤΑ"), QStringLiteral("maria"));
    struct Case {
        const char* user;
        const char* rights;
        QStringList shown;  // in name order
    };
    // "admin" and any user with rights "V" see all three companies. Other users, even with "D",
    // see only the companies they own.
    const Case cases[] = {
        {"admin", "D", {kAlpha, kGamma, kBeta}},
        {"giorgos", "V", {kAlpha, kGamma, kBeta}},
        {"maria", "I", {kAlpha, kGamma}},
        {"maria", "D", {kAlpha, kGamma}},
        {"nikos", "I", {kBeta}},
        {"Admin", "D", {}},  // only "admin" exactly sees every company
    };
    for (const Case& c : cases) {
        root.signIn(c.rights, c.user);
        onModal<TfiIndexCompany>([&](TfiIndexCompany& w) {
            EXPECT_EQ(w.windowTitle(), QStringLiteral("Επιλογή Εταιρείας"));
            EXPECT_EQ(w.mode(), TfiIndexCompany::OpeningMode);
            EXPECT_EQ(w.shownAfms(), c.shown) << c.user << c.rights;
            EXPECT_EQ(w.dbCompany->rowCells(0), (QStringList{QStringLiteral("ΑΦΜ"), QStringLiteral("Επωνυμία")}));
            EXPECT_EQ(w.rgTaksinomisiItemIndex(), 0);
            EXPECT_EQ(w.rgTaksinomisi->title(), QStringLiteral("Ταξινόμιση"));
            EXPECT_TRUE(w.acChoice->isEnabled());
            EXPECT_FALSE(w.acDel->isVisible());
            QTest::keyClick(w.dbCompany, Qt::Key_Escape);
            return w.result();
        });
        // Leaving with Escape opens nothing.
        m.runCommand(QStringLiteral("acOpenCompany"));
        EXPECT_TRUE(company().AFM.isEmpty());
        // The chooser's cursor is closed with its index and filter gone.
        Table& comps = root.dm().tbl(QStringLiteral("tblComps"));
        EXPECT_FALSE(comps.active());
        comps.open();
        // Reopened without its filter, the cursor shows all three rows.
        EXPECT_EQ(comps.recordCount(), 3);
        comps.close();
    }
    // Browsing the chooser never takes a lock.
    for (const QString& afm : {kAlpha, kBeta, kGamma}) EXPECT_FALSE(QFile::exists(lockFile(afm)));
}

TEST_F(Companies, LockOfTheCompanyFolder) {
    // The station id parses as a UUID, and the same value comes back on each call and on the main
    // window.
    const QString id = companyStationId();
    EXPECT_FALSE(QUuid(id).isNull());
    EXPECT_EQ(companyStationId(), id);  // made once
    EXPECT_EQ(m.StationId, id);
    const QString dir = root.path() + QStringLiteral("/lockdir");
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString file = dir + QStringLiteral("/InUse.lck");
    const QByteArray mine = id.toUtf8() + '\n';
    struct Case {
        const char* what;
        std::optional<QByteArray> before;
        LockResult result;
        QByteArray after;
    };
    // Only the first line decides. Our id alone, ended by LF or CR LF, is Ours; anything else on
    // that line is Foreign, even when our id follows on a later line. A file of nothing but blanks
    // or line ends is Unreadable. None of these files is rewritten; only a missing file is
    // created, as Taken, holding our id and a newline.
    const Case cases[] = {
        {"free", std::nullopt, LockResult::Taken, mine},
        {"ours", mine, LockResult::Ours, mine},
        {"ours, CR LF", id.toUtf8() + "\r\n", LockResult::Ours, id.toUtf8() + "\r\n"},
        {"another station", "7c1d-other\n" + mine, LockResult::Foreign, "7c1d-other\n" + mine},
        {"our id with more", id.toUtf8() + "x\n", LockResult::Foreign, id.toUtf8() + "x\n"},
        {"empty: names no station, never taken over", QByteArray(), LockResult::Unreadable, QByteArray()},
        {"only blanks", QByteArray("   \t "), LockResult::Unreadable, QByteArray("   \t ")},
        {"only line ends", QByteArray("\n\r\n\n"), LockResult::Unreadable, QByteArray("\n\r\n\n")},
    };
    for (const Case& c : cases) {
        QFile::remove(file);
        if (c.before) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*c.before);
        }
        EXPECT_EQ(takeCompanyLock(dir, id), c.result) << c.what;
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.what;
        EXPECT_EQ(f.readAll(), c.after) << c.what;
    }
    // A missing folder gives Failed, and taking the lock does not create the folder.
    EXPECT_EQ(takeCompanyLock(root.path() + QStringLiteral("/missing"), id), LockResult::Failed);
    EXPECT_FALSE(QFile::exists(root.path() + QStringLiteral("/missing")));
}

TEST_F(Companies, ChooserTakesTheLockOrRefusesAnotherStation) {
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("admin"));
    const QByteArray mine = m.StationId.toUtf8() + '\n';
    struct Case {
        const char* what;
        std::optional<QByteArray> lock;
        bool opens;
    };
    // A lock left by this station, as after a crash, is taken over. A lock naming another station,
    // or one with nothing readable in it, refuses the opening.
    const Case cases[] = {
        {"free", std::nullopt, true},
        {"ours, left by a crash", mine, true},
        {"another station", QByteArray("ΣΤΑΘΜΟΣ-2\n"), false},
        {"empty", QByteArray(), false},
        {"only line ends", QByteArray("\r\n\n"), false},
        {"only blanks", QByteArray("  \n "), false},
    };
    for (const Case& c : cases) {
        messages().clear();
        QFile::remove(lockFile(kAlpha));
        if (c.lock) writeLock(kAlpha, *c.lock);
        openThroughChooser(kAlpha);
        if (c.opens) {
            EXPECT_TRUE(messages().isEmpty()) << c.what;
            EXPECT_EQ(company().AFM.str(), kAlpha) << c.what;
            EXPECT_EQ(lockContent(kAlpha), mine) << c.what;
            // Closing removes the lock this station wrote.
            m.runCommand(QStringLiteral("acCompClose"));
            EXPECT_FALSE(QFile::exists(lockFile(kAlpha))) << c.what;
        } else {
            // A lock with no text gets the unreadable-lock message naming the folder; any other
            // foreign lock gets kInUse. The lock file is left as it was found.
            const QString refusal = c.lock->trimmed().isEmpty() ? companyLockUnreadableMessage(folder(kAlpha)) : kInUse;
            EXPECT_EQ(messages(), QStringList{refusal}) << c.what;
            EXPECT_TRUE(company().AFM.isEmpty()) << c.what;
            EXPECT_EQ(lockContent(kAlpha), *c.lock) << c.what;
        }
    }
    // Closing removes only a lock that names this station.
    QFile::remove(lockFile(kAlpha));
    openThroughChooser(kAlpha);
    ASSERT_EQ(company().AFM.str(), kAlpha);
    writeLock(kAlpha, "ΣΤΑΘΜΟΣ-2\n");
    m.runCommand(QStringLiteral("acCompClose"));
    EXPECT_TRUE(company().AFM.isEmpty());
    EXPECT_EQ(lockContent(kAlpha), QByteArray("ΣΤΑΘΜΟΣ-2\n"));
}

TEST_F(Companies, ChooserFastSearchSwitchesTheOrder) {
    // Names and tax numbers sort differently: byName runs ΑΛΦΑ, ΒΗΤΑ, ΔΕΛΤΑ, ΩΜΕΓΑ, and byAfm is
    // the tax numbers in ascending order.
    addCompany(kAlpha, QStringLiteral("ΩΜΕΓΑ"), QStringLiteral("admin"));
    addCompany(kBeta, QStringLiteral("ΑΛΦΑ"), QStringLiteral("admin"));
    addCompany(kGamma, QStringLiteral("ΔΕΛΤΑ"), QStringLiteral("admin"));
    addCompany(kDelta, QStringLiteral("ΒΗΤΑ"), QStringLiteral("admin"));
    const QStringList byName{kBeta, kDelta, kGamma, kAlpha};
    const QStringList byAfm{kAlpha, kGamma, kDelta, kBeta};
    onModal<TfiIndexCompany>([&](TfiIndexCompany& w) {
        w.show();
        EXPECT_EQ(w.shownAfms(), byName);
        // A digit first: AFM order, then the nearest tax number at or after the text.
        QTest::keyClick(w.dbCompany, Qt::Key_1, Qt::NoModifier);
        EXPECT_EQ(w.edFastFind->text(), QStringLiteral("1"));
        EXPECT_EQ(w.rgTaksinomisiItemIndex(), 1);
        EXPECT_EQ(w.shownAfms(), byAfm);
        // The first tax number at or after "1" is 100000003, kGamma.
        EXPECT_EQ(w.currentAfm(), kGamma);
        QTest::keyClick(w.dbCompany, Qt::Key_2, Qt::NoModifier);
        // With "12", the first at or after it is 123456783, kDelta.
        EXPECT_EQ(w.currentAfm(), kDelta);
        QTest::keyClick(w.dbCompany, Qt::Key_Backspace);
        EXPECT_TRUE(w.edFastFind->text().isEmpty());
        // Emptying the search keeps the AFM order it switched to.
        EXPECT_EQ(w.shownAfms(), byAfm);

        // A letter first: name order, the nearest name in the Greek alphabet whatever the case.
        test::type(w.dbCompany, QStringLiteral("γ"));
        EXPECT_EQ(w.edFastFind->text(), QStringLiteral("γ"));
        EXPECT_EQ(w.rgTaksinomisiItemIndex(), 0);
        EXPECT_EQ(w.shownAfms(), byName);
        // The first name at or after "Γ" is ΔΕΛΤΑ, kGamma's company.
        EXPECT_EQ(w.currentAfm(), kGamma);
        test::type(w.dbCompany, QStringLiteral(" "));  // below "0": empties the search
        EXPECT_TRUE(w.edFastFind->text().isEmpty());
        // Emptying the search leaves the cursor where it was.
        EXPECT_EQ(w.currentAfm(), kGamma);
        test::type(w.dbCompany, QStringLiteral("ΒΗ"));
        EXPECT_EQ(w.currentAfm(), kDelta);
        QTest::keyClick(w.dbCompany, Qt::Key_Down);  // an arrow empties the search and moves on
        EXPECT_TRUE(w.edFastFind->text().isEmpty());
        // From ΒΗΤΑ, Down moves to ΔΕΛΤΑ.
        EXPECT_EQ(w.currentAfm(), kGamma);
        QTest::keyClick(w.dbCompany, Qt::Key_5, Qt::ControlModifier);  // Ctrl alone: no search
        EXPECT_TRUE(w.edFastFind->text().isEmpty());

        // Typed into the search edit itself; past the last key the last row.
        w.edFastFind->setText(QStringLiteral("80"));
        EXPECT_EQ(w.shownAfms(), byAfm);
        // "80" lands on 800000002, kBeta.
        EXPECT_EQ(w.currentAfm(), kBeta);
        w.edFastFind->setText(QStringLiteral("ΩΩ"));
        EXPECT_EQ(w.shownAfms(), byName);
        // "ΩΩ" sorts after every name, so the cursor goes to ΩΜΕΓΑ on the last row.
        EXPECT_EQ(w.currentAfm(), kAlpha);
        // The order group by hand.
        w.setTaksinomisi(1);
        EXPECT_EQ(w.shownAfms(), byAfm);
        // Switching the order keeps the cursor on the same company.
        EXPECT_EQ(w.currentAfm(), kAlpha);
        // Escape in the search field closes the chooser without opening anything.
        QTest::keyClick(w.edFastFind, Qt::Key_Escape);
        return w.result();
    });
    m.runCommand(QStringLiteral("acOpenCompany"));
    EXPECT_TRUE(company().AFM.isEmpty());
}

TEST_F(Companies, RenameChangesOnlyTheName) {
    // The Comps name is ΑΛΦΑ and the Edra name ΑΛΦΑ Α.Ε.; maria owns the company.
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("maria"), QString(), {}, QStringLiteral("ΑΛΦΑ Α.Ε."));
    addCompany(kBeta, QStringLiteral("ΒΗΤΑ"), QStringLiteral("admin"));
    // The rename window opens from inside this handler when acModify fires, so it takes the
    // TfiCreateComp handler queued after this one. Both must be queued before runCommand.
    onModal<TfiIndexCompany>([&](TfiIndexCompany& w) {
        w.dbCompany->setRow(1);
        EXPECT_EQ(w.currentAfm(), kAlpha);
        w.acModify->trigger();
        EXPECT_EQ(w.dbCompany->cell(1, 1), QStringLiteral("ΒΗΤΑ"));  // name order after the rename
        EXPECT_EQ(w.dbCompany->cell(1, 2), QStringLiteral("ΩΡΑΙΑ"));
        // The cursor follows the renamed company to its new row.
        EXPECT_EQ(w.currentAfm(), kAlpha);
        w.acExit->trigger();
        return w.result();
    });
    onModal<TfiCreateComp>([&](TfiCreateComp& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Μετονομασία Εταιρείας"));
        EXPECT_EQ(w.btCreate->text(), QStringLiteral("Μετονομασία"));
        EXPECT_TRUE(w.RenameMode);
        EXPECT_FALSE(w.edAfm->isEnabled());
        EXPECT_EQ(w.edAfm->text(), kAlpha);
        // The rename window offers the Comps name, not the Edra name.
        EXPECT_EQ(w.edCompName->text(), QStringLiteral("ΑΛΦΑ"));
        w.edCompName->clear();
        QTest::mouseClick(w.btCreate, Qt::LeftButton);
        // An empty name is refused with kNoName, and the window stays open for another try.
        EXPECT_EQ(messages(), QStringList{kNoName});
        EXPECT_NE(w.result(), QDialog::Accepted);
        w.edCompName->setText(QStringLiteral("ΩΡΑΙΑ"));
        QTest::mouseClick(w.btCreate, Qt::LeftButton);
        return w.result();
    });
    m.runCommand(QStringLiteral("acOpenCompany"));
    // Only CompName changed; the owner and the tax number stay.
    EXPECT_EQ(db().select(QStringLiteral("SELECT Afm, CompName, UserName FROM main.Comps ORDER BY Afm")),
              (QList<QVariantList>{{kAlpha, QStringLiteral("ΩΡΑΙΑ"), QStringLiteral("maria")},
                                   {kBeta, QStringLiteral("ΒΗΤΑ"), QStringLiteral("admin")}}));
    // Renaming does not open the company.
    EXPECT_TRUE(company().AFM.isEmpty());

    // A browsing-only user may not rename.
    root.signIn("V", "giorgos");
    messages().clear();
    // No rename handler is queued: with rights "V", acModify refuses with the rights message
    // before any rename window opens.
    onModal<TfiIndexCompany>([&](TfiIndexCompany& w) {
        w.acModify->trigger();
        w.acExit->trigger();
        return w.result();
    });
    m.runCommand(QStringLiteral("acOpenCompany"));
    EXPECT_EQ(messages(), QStringList{rightsRefusalMessage()});
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT CompName FROM main.Comps WHERE Afm = ?"), {kAlpha}).toString(),
              QStringLiteral("ΩΡΑΙΑ"));
}

// ---------------------------------------------------------------------------------------------
// Opening, the fiscal year, closing

TEST_F(Companies, OpensOnTheFiscalYearCreatedLast) {
    // The year codes do not follow their dates. The company opens on code 3, the highest code,
    // even though code 2 has the latest dates.
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ (ευρετήριο)"), QStringLiteral("admin"), QStringLiteral("1"),
               {{1, "Χρήση 2024", "2024/01/01", "2024/12/31", 0, 4},
                {2, "Χρήση 2026", "2026/01/01", "2026/12/31", 0, 12},
                {3, "Χρήση 2025", "2025/01/01", "2025/12/31", 0.35, 4}},
               QStringLiteral("ΑΛΦΑ Α.Ε."));
    // Year 3 has two Oristiks rows, one of them with an empty date. Year 1 has one row, which must
    // not be loaded.
    inCompany(kAlpha,
              {QStringLiteral("INSERT INTO setup.Oristiks (XrisiCode, YpokCode, OristikDate) VALUES (3, 0, '2025/03/31')"),
               QStringLiteral("INSERT INTO setup.Oristiks (XrisiCode, YpokCode, OristikDate) VALUES (3, 1, '')"),
               QStringLiteral("INSERT INTO setup.Oristiks (XrisiCode, YpokCode, OristikDate) VALUES (1, 0, '2024/12/31')"),
               // Only the branches of the active year count for the book category.
               QStringLiteral("INSERT INTO setup.Ypokat (XrisiCode, AA, Descr, BookType) VALUES (3, 1, 'ΠΕΙΡΑΙΑΣ', 1)"),
               QStringLiteral("INSERT INTO setup.Ypokat (XrisiCode, AA, Descr, BookType) VALUES (1, 1, 'ΠΕΙΡΑΙΑΣ', 2)")});
    // Left over from the company opened before: its year code names no folder of this one.
    company().CurrentXrisiCode = 7;
    // Counters left from earlier work; opening must reset them to zero.
    s().CurrentUser.WorkMinutes = 45;
    s().CurrentUser.WorkMovementCount = 2;

    openThroughChooser(kAlpha);
    ASSERT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('|')).toStdString();
    const EdraRec& c = company();
    EXPECT_EQ(c.AFM.str(), kAlpha);
    EXPECT_EQ(c.CompanyName.str(), QStringLiteral("ΑΛΦΑ Α.Ε."));
    EXPECT_EQ(c.CurrentXrisiCode, 3);
    EXPECT_EQ(c.XrisiStartDate.str(), QStringLiteral("2025/01/01"));
    EXPECT_EQ(c.XrisiEndDate.str(), QStringLiteral("2025/12/31"));
    EXPECT_EQ(c.XrisiDescr, QStringLiteral("Χρήση 2025"));
    EXPECT_DOUBLE_EQ(c.XrisiProrata, 0.35);
    EXPECT_EQ(c.XrisiPeriodCount, 4);
    // Only year 3's two Oristiks rows load. The first takes month 3 from its date, 2025/03/31.
    ASSERT_EQ(c.OristikDates.size(), 2);
    EXPECT_EQ(c.OristikDates[0].OristikDate.str(), QStringLiteral("2025/03/31"));
    EXPECT_EQ(c.OristikDates[0].OristikMonth, 3);
    EXPECT_EQ(c.OristikDates[1].YpokCode, 1);
    // Code019 "1" together with year 3's branch of book 1 gives category 1. Year 1's branch of
    // book 2 would have made it 3 had it counted.
    EXPECT_EQ(m.CompanyBookCategory, 1);
    // Year tables are bound to the year folder and company tables to the company folder.
    EXPECT_EQ(root.dm().fileOf(QStringLiteral("tblParastat")), QStringLiteral("Data/094019245/3/Parastat"));
    EXPECT_EQ(root.dm().fileOf(QStringLiteral("tblEdra")), QStringLiteral("Data/094019245/Edra"));
    // Every table the opening read is closed again afterwards.
    for (const char* t : {"tblComps", "tblEdra", "tblXrisi", "tblXrisiPer", "tblXrisiMon", "tblYpokat", "tblOristiks"})
        EXPECT_FALSE(root.dm().tbl(QString::fromLatin1(t)).active()) << t;

    // Panel 0 shows the Edra name, and panel 2 shows the year with its dates day first.
    EXPECT_EQ(m.statusText(0), QStringLiteral("Ενεργή Εταιρεία : ΑΛΦΑ Α.Ε."));
    EXPECT_EQ(m.statusText(2), QStringLiteral("Ενεργή Χρήση : Χρήση 2025 ( 01/01/2025 - 31/12/2025 )"));
    EXPECT_FALSE(on("acNewComp"));
    EXPECT_TRUE(m.startPanel(1)->isHidden());
    EXPECT_TRUE(m.menu(QStringLiteral("mnBooks"))->menuAction()->isEnabled());
    // The counting starts on the chosen company.
    EXPECT_EQ(s().CurrentUser.WorkMinutes, 0);
    EXPECT_EQ(s().CurrentUser.WorkMovementCount, 0);
    EXPECT_EQ(s().CurrentUser.CompAFMWork.str(), kAlpha);
    // The work record keeps the Comps name, not the Edra name.
    EXPECT_EQ(s().CurrentUser.CompanyName.str(), QStringLiteral("ΑΛΦΑ (ευρετήριο)"));
}

TEST_F(Companies, CompanyWithoutFiscalYearOpensWithTheYearMenusGrey) {
    // Code019 "2" and no years at all.
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("admin"), QStringLiteral("2"));
    // Year fields of a company opened before.
    company().CurrentXrisiCode = 5;
    company().XrisiDescr = QStringLiteral("Χρήση 2020");
    company().XrisiStartDate = QStringLiteral("2020/01/01");
    company().XrisiPeriodCount = 4;
    company().OristikDates = {OristikDatesRec{}};
    m.CompanyBookCategory = 1;

    openThroughChooser(kAlpha);
    ASSERT_EQ(company().AFM.str(), kAlpha);
    // Every year field, the Oristiks list included, is cleared when the company has no year.
    EXPECT_EQ(company().CurrentXrisiCode, 0);
    EXPECT_TRUE(company().XrisiStartDate.isEmpty());
    EXPECT_TRUE(company().XrisiEndDate.isEmpty());
    EXPECT_TRUE(company().XrisiDescr.isEmpty());
    EXPECT_EQ(company().XrisiPeriodCount, 0);
    EXPECT_TRUE(company().OristikDates.isEmpty());
    // The category is recomputed for this company: Code019 "2" gives 2.
    EXPECT_EQ(m.CompanyBookCategory, 2);
    // With no year, the year tables are bound to the company folder.
    EXPECT_EQ(root.dm().fileOf(QStringLiteral("tblParastat")), QStringLiteral("Data/094019245/Parastat"));
    // Every menu that needs a year is off; choosing a year and closing stay on.
    for (const char* menu : {"mnKiniseis", "mnBooks", "mnFPA", "mnSynalages", "mnEntypa"})
        EXPECT_FALSE(m.menu(QString::fromLatin1(menu))->menuAction()->isEnabled()) << menu;
    EXPECT_FALSE(on("acThBookEE"));
    EXPECT_FALSE(on("acHmerologio"));
    EXPECT_TRUE(on("acSelectXrisi"));
    EXPECT_TRUE(on("acCompClose"));
}

TEST_F(Companies, CompanyWithoutItsTablesIsNotOpened) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    // Three ways a company lacks what opening needs, each refused with a message naming the
    // missing folder or record.
    const Case cases[] = {
        {"no folder",
         [&] {
             db().exec(QStringLiteral("INSERT INTO main.Comps (Afm, CompName, UserName) VALUES (?, 'Χ', 'admin')"), {kAlpha});
         },
         QStringLiteral("Δεν βρέθηκε ο φάκελος ") + folder(kAlpha)},
        {"no company record",
         [&] {
             addCompany(kAlpha, QStringLiteral("Χ"), QStringLiteral("admin"));
             inCompany(kAlpha, {QStringLiteral("DELETE FROM setup.Edra")});
         },
         QStringLiteral("Δεν βρέθηκαν τα στοιχεία της εταιρείας στον φάκελο ") + folder(kAlpha) + QLatin1Char('.')},
        {"a year without its folder",
         [&] {
             addCompany(kAlpha, QStringLiteral("Χ"), QStringLiteral("admin"), QString(),
                        {{1, "Χρήση 2025", "2025/01/01", "2025/12/31", 0, 4}});
             QDir(folder(kAlpha) + QStringLiteral("/1")).removeRecursively();
         },
         QStringLiteral("Δεν βρέθηκε ο φάκελος ") + folder(kAlpha) + QStringLiteral("/1")},
    };
    for (const Case& c : cases) {
        // Each case starts from no Comps row and no folder.
        db().exec(QStringLiteral("DELETE FROM main.Comps"));
        QDir(folder(kAlpha)).removeRecursively();
        c.arrange();
        messages().clear();
        openThroughChooser(kAlpha);
        // After each refusal nothing is current, nothing is bound and no lock is left; New is on
        // and the AFM panel is empty.
        EXPECT_EQ(messages(), QStringList{c.message}) << c.what;
        EXPECT_TRUE(company().AFM.isEmpty()) << c.what;
        EXPECT_EQ(company().CurrentXrisiCode, 0) << c.what;
        EXPECT_TRUE(db().boundAfm().isEmpty()) << c.what;
        EXPECT_FALSE(QFile::exists(lockFile(kAlpha))) << c.what;
        EXPECT_TRUE(on("acNewComp")) << c.what;
        EXPECT_TRUE(m.statusText(1).isEmpty()) << c.what;
    }
}

// A company or fiscal-year file that is gone, empty or damaged is refused with its name: nothing
// is created in its place, the other file stays as it was and the lock goes again.
TEST_F(Companies, AMissingEmptyOrDamagedFileIsRefusedWithItsNameAndNothingIsCreated) {
    const QString companyFile = Database::dbFileIn(folder(kAlpha));
    const QString yearFile = Database::dbFileIn(folder(kAlpha) + QStringLiteral("/1"));
    auto hash = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    enum Damage { Deleted, Emptied, Garbage };
    // Both files, each damaged three ways; every round rebuilds the company from scratch.
    for (const bool year : {true, false}) {
        for (const Damage d : {Deleted, Emptied, Garbage}) {
            SCOPED_TRACE(std::string(year ? "year file, " : "company file, ") + std::to_string(int(d)));
            db().exec(QStringLiteral("DELETE FROM main.Comps"));
            QDir(folder(kAlpha)).removeRecursively();
            addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("admin"), QString(),
                       {{1, "Χρήση 2025", "2025/01/01", "2025/12/31", 0, 4}});
            // Opened once before, as a company in use would have been.
            openThroughChooser(kAlpha);
            ASSERT_EQ(company().AFM.str(), kAlpha);
            m.runCommand(QStringLiteral("acCompClose"));

            const QString target = year ? yearFile : companyFile;
            const QString other = year ? companyFile : yearFile;
            if (d == Deleted) {
                ASSERT_TRUE(QFile::remove(target));
            } else {
                QFile f(target);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                // Emptied leaves a zero-length file; Garbage fills it with text that is not an
                // SQLite database.
                if (d == Garbage) f.write(QByteArray("not a database ").repeated(300));
            }
            const QByteArray targetBefore = hash(target), otherBefore = hash(other);
            messages().clear();
            openThroughChooser(kAlpha);
            ASSERT_EQ(messages().size(), 1);
            const QString shown = messages().first();
            if (d == Deleted) {
                EXPECT_EQ(shown, dbmsg::fileMissing(target));
            }
            if (d == Emptied) {
                EXPECT_EQ(shown, dbmsg::fileEmpty(target));
            }
            if (d == Garbage) {
                // Only the first line is compared with dbmsg's text. The second line gives the
                // reason, with SQLite's own error text in parentheses.
                EXPECT_EQ(shown.section(QLatin1Char('\n'), 0, 0), dbmsg::fileDamaged(target, {}).section(QLatin1Char('\n'), 0, 0));
                EXPECT_EQ(shown.section(QLatin1Char('\n'), 1),
                          QStringLiteral("Αιτία: το αρχείο δεν είναι βάση δεδομένων (file is not a database)."));
            }
            // The failed open neither repairs nor recreates either file.
            EXPECT_EQ(hash(target), targetBefore);
            EXPECT_EQ(hash(other), otherBefore);
            EXPECT_TRUE(company().AFM.isEmpty());
            EXPECT_TRUE(db().boundAfm().isEmpty());
            // The lock taken during the attempt is gone again.
            EXPECT_FALSE(QFile::exists(lockFile(kAlpha)));
        }
    }
}

TEST_F(Companies, BookCategoryOfTheHeadOfficeAndTheBranches) {
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("admin"), QString(),
               {{1, "Χρήση 2025", "2025/01/01", "2025/12/31", 0, 4}});
    struct Case {
        const char* code019;
        QList<int> branchBooks;
        int category;
    };
    // The category comes from Code019 and from the BookType of year 1's branches: 1 if only book 1
    // appears, 3 if both 1 and 2 appear, and 2 otherwise. "2" with a branch of 1 has both, so 3.
    // "3" with 0 and 4 has neither, so 2. An empty Code019 adds nothing.
    const Case cases[] = {
        {"", {}, 2},      {"1", {}, 1},     {"2", {}, 2},     {"1", {2}, 3},  {"2", {1}, 3},
        {"", {1}, 1},     {"", {1, 1}, 1},  {"", {2}, 2},     {"1", {1}, 1},  {"", {1, 2}, 3},
        {"3", {0, 4}, 2},
    };
    for (const Case& c : cases) {
        QStringList sql{QStringLiteral("UPDATE setup.Edra SET Code019 = ?"), QStringLiteral("DELETE FROM setup.Ypokat")};
        QList<QVariantList> binds{{QString::fromLatin1(c.code019)}, {}};
        for (int i = 0; i < c.branchBooks.size(); ++i) {
            sql << QStringLiteral("INSERT INTO setup.Ypokat (XrisiCode, AA, BookType) VALUES (1, ?, ?)");
            binds << QVariantList{i + 1, c.branchBooks[i]};
        }
        // Clears the binding left by the previous openCompany before this case's rows are written
        // and the company is opened again.
        root.dm().BindCompanyTables(QString());
        inCompany(kAlpha, sql, binds);
        // openCompany returns the category directly, without going through the chooser.
        EXPECT_EQ(openCompany(kAlpha, QStringLiteral("ΑΛΦΑ")), c.category) << c.code019 << " " << c.branchBooks.size();
    }
}

TEST_F(Companies, SwitchingTheFiscalYear) {
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("admin"), QString(),
               {{1, "Χρήση 2024", "2024/01/01", "2024/12/31", 0.2, 12},
                {2, "Χρήση 2026", "2026/01/01", "2026/12/31", 0, 4},
                {3, "Χρήση 2025", "2025/01/01", "2025/12/31", 0, 4}});
    inCompany(kAlpha,
              {QStringLiteral("INSERT INTO setup.Oristiks (XrisiCode, YpokCode, OristikDate) VALUES (1, 0, '2024/06/30')"),
               QStringLiteral("INSERT INTO setup.Ypokat (XrisiCode, AA, BookType) VALUES (1, 1, 1)")});
    // Year 3 has the highest code; with no branch and an empty Code019, the category is 2.
    openThroughChooser(kAlpha);
    ASSERT_EQ(company().CurrentXrisiCode, 3);
    ASSERT_EQ(m.CompanyBookCategory, 2);

    onModal<TfiSelectXrisi>([&](TfiSelectXrisi& w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Επιλογή Διαχειριστικής Χρήσης"));
        EXPECT_EQ(w.gbXrisi->title(), QStringLiteral("Διαθέσιμες Διαχειριστικές Χρήσεις"));
        EXPECT_EQ(w.dbXrisi->rowCells(0), QStringList{QStringLiteral("Περιγραφή Χρήσης")});
        EXPECT_EQ(w.btSelectXrisi->text(), QStringLiteral("Επιλογή Χρήσης"));
        EXPECT_TRUE(w.btSelectXrisi->isDefault());
        EXPECT_EQ(w.btExit->text(), QStringLiteral("Έξοδος    "));
        // Years are listed in code order with row 0 as the heading, so the active code 3 sits on
        // row 3.
        EXPECT_EQ(w.shownCodes(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(w.dbXrisi->cell(0, 2), QStringLiteral("Χρήση 2026"));
        EXPECT_EQ(w.dbXrisi->row(), 3);  // the active year
        w.show();
        // Two Ups from row 3 reach row 1, year 1, and Return chooses it.
        QTest::keyClick(w.dbXrisi, Qt::Key_Up);
        QTest::keyClick(w.dbXrisi, Qt::Key_Up);
        QTest::keyClick(w.dbXrisi, Qt::Key_Return);
        return w.result();
    });
    m.runCommand(QStringLiteral("acSelectXrisi"));
    const EdraRec& c = company();
    EXPECT_EQ(c.CurrentXrisiCode, 1);
    EXPECT_EQ(c.XrisiDescr, QStringLiteral("Χρήση 2024"));
    EXPECT_EQ(c.XrisiStartDate.str(), QStringLiteral("2024/01/01"));
    EXPECT_EQ(c.XrisiEndDate.str(), QStringLiteral("2024/12/31"));
    EXPECT_DOUBLE_EQ(c.XrisiProrata, 0.2);
    EXPECT_EQ(c.XrisiPeriodCount, 12);
    ASSERT_EQ(c.OristikDates.size(), 1);
    EXPECT_EQ(c.OristikDates[0].OristikDate.str(), QStringLiteral("2024/06/30"));
    // The year tables are bound to year 1's folder.
    EXPECT_EQ(db().boundYear(), 1);
    EXPECT_EQ(m.statusText(2), QStringLiteral("Ενεργή Χρήση : Χρήση 2024 ( 01/01/2024 - 31/12/2024 )"));
    EXPECT_EQ(m.CompanyBookCategory, 2);  // kept from the opening
    EXPECT_FALSE(root.dm().tbl(QStringLiteral("tblXrisi")).active());
    EXPECT_FALSE(root.dm().tbl(QStringLiteral("tblXrisiPer")).active());

    // Leaving the picker changes nothing; a double click chooses as well.
    onModal<TfiSelectXrisi>([&](TfiSelectXrisi& w) {
        // The picker starts on the active year, now on row 1.
        EXPECT_EQ(w.dbXrisi->row(), 1);
        QTest::keyClick(w.dbXrisi, Qt::Key_Escape);
        return w.result();
    });
    m.runCommand(QStringLiteral("acSelectXrisi"));
    EXPECT_EQ(company().CurrentXrisiCode, 1);
    onModal<TfiSelectXrisi>([&](TfiSelectXrisi& w) {
        w.show();
        // A click then a double click on this cell chooses its year, here code 2, without Return.
        const QRect cell = w.dbXrisi->visualRect(w.dbXrisi->model()->index(1, 0));
        QTest::mouseClick(w.dbXrisi->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(w.dbXrisi->viewport(), Qt::LeftButton, {}, cell.center());
        return w.result();
    });
    m.runCommand(QStringLiteral("acSelectXrisi"));
    EXPECT_EQ(company().CurrentXrisiCode, 2);
    EXPECT_EQ(db().boundYear(), 2);
}

TEST_F(Companies, ClosingRemovesTheLockAndCountsTheWork) {
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("maria"), QString(),
               {{1, "Χρήση 2025", "2025/01/01", "2025/12/31", 0, 4}}, QStringLiteral("ΑΛΦΑ Α.Ε."));
    root.signIn("I", "maria");
    openThroughChooser(kAlpha);
    ASSERT_TRUE(QFile::exists(lockFile(kAlpha)));
    // Ninety minutes and three movements, as if worked on this company.
    s().CurrentUser.WorkMinutes = 90;
    s().CurrentUser.WorkMovementCount = 3;
    // The room of a large array let go while the company was open (a book's) is kept until then.
    const std::size_t room = std::size_t(3) << 20;
    memory::giveRoom(memory::takeRoom(room), room);
    // The room is kept only where rooms are mapped, so the check applies only there.
    if (memory::mappedRooms()) {
        EXPECT_GE(memory::keptRoomBytes(), room);
    }

    m.runCommand(QStringLiteral("acCompClose"));
    EXPECT_TRUE(messages().isEmpty());
    // Closing gives up any room still kept.
    EXPECT_EQ(memory::keptRoomBytes(), 0u);
    EXPECT_FALSE(QFile::exists(lockFile(kAlpha)));
    EXPECT_TRUE(company().AFM.isEmpty());
    EXPECT_TRUE(company().CompanyName.isEmpty());
    EXPECT_TRUE(company().LastNameA.isEmpty());
    EXPECT_EQ(company().CurrentXrisiCode, 1);  // the year fields stay
    // All four status panels are emptied.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.statusText(i).isEmpty()) << i;
    EXPECT_TRUE(on("acNewComp"));
    EXPECT_FALSE(m.startPanel(1)->isHidden());
    auto rows = userTime();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].mid(0, 3), (QVariantList{QStringLiteral("maria"), kAlpha, QStringLiteral("ΑΛΦΑ")}));
    // TimeOn is stored in hours: 90 minutes are 1.5.
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 1.5);
    EXPECT_EQ(rows[0][4].toInt(), 3);
    // What was added is not added again.
    EXPECT_EQ(s().CurrentUser.WorkMinutes, 0);
    EXPECT_EQ(s().CurrentUser.WorkMovementCount, 0);

    openThroughChooser(kAlpha);
    ASSERT_EQ(company().AFM.str(), kAlpha);
    s().CurrentUser.WorkMinutes = 20;
    m.runCommand(QStringLiteral("acCompClose"));
    rows = userTime();
    ASSERT_EQ(rows.size(), 1);
    // Twenty more minutes add to the same row: 1.5 + 20/60 = 1.833…, which reads as 1.83. The
    // count stays 3 because no movements were added.
    EXPECT_DOUBLE_EQ(rows[0][3].toDouble(), 1.83);
    EXPECT_EQ(rows[0][4].toInt(), 3);
}

// ---------------------------------------------------------------------------------------------
// Deleting

TEST_F(Companies, DeletionAsksTwiceAndKeepsTheFolder) {
    addCompany(kAlpha, QStringLiteral("ΩΜΕΓΑ"), QStringLiteral("admin"), QString(),
               {{1, "Χρήση 2025", "2025/01/01", "2025/12/31", 0, 4}});
    addCompany(kBeta, QStringLiteral("ΑΛΦΑ"), QStringLiteral("admin"));
    // A usage record for kAlpha, which deletion must leave in place.
    db().exec(QStringLiteral("INSERT INTO main.UserTime (UserName, CompAFMWork, TimeOn) VALUES ('admin', ?, 2.5)"), {kAlpha});
    struct Case {
        QList<Answer> answers;
        QStringList messages;
        bool deleted;
    };
    // No at the first question stops at once; Yes then No stops at the second. Only two Yes
    // answers delete, followed by the notice.
    const Case cases[] = {
        {{Answer::No}, {kAskDelete}, false},
        {{Answer::Yes, Answer::No}, {kAskDelete, kWarnDelete}, false},
        {{Answer::Yes, Answer::Yes}, {kAskDelete, kWarnDelete, kDeleted}, true},
    };
    for (const Case& c : cases) {
        messages().clear();
        onModal<TfiIndexCompany>([&](TfiIndexCompany& w) {
            EXPECT_EQ(w.mode(), TfiIndexCompany::DeletionMode);
            // AFM order, while the order group still shows its first entry.
            EXPECT_EQ(w.shownAfms(), (QStringList{kAlpha, kBeta}));
            EXPECT_EQ(w.rgTaksinomisiItemIndex(), 0);
            EXPECT_TRUE(w.acDel->isEnabled());
            EXPECT_EQ(w.acDel->text(), QStringLiteral("Διαγραφή"));
            // Row 1 is kAlpha, first in AFM order.
            w.dbCompany->setRow(1);
            // The answers are queued before Delete, so each question takes the next answer.
            for (Answer a : c.answers) test::dialogs().answers.enqueue(a);
            QTest::keyClick(w.dbCompany, Qt::Key_Delete);
            // When the deletion did not accept the chooser, acExit closes it.
            if (w.result() != QDialog::Accepted) w.acExit->trigger();
            return w.result();
        });
        m.runCommand(QStringLiteral("acDeleteCompany"));
        EXPECT_EQ(messages(), c.messages);
        // Only after two Yes answers is kAlpha's Comps row gone.
        EXPECT_EQ(compsRows(), c.deleted ? 1 : 2);
    }
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Afm FROM main.Comps")).toString(), kBeta);
    // The folder with its years stays, and so does the usage record.
    EXPECT_TRUE(QDir(folder(kAlpha) + QStringLiteral("/1")).exists());
    EXPECT_TRUE(QFile::exists(Database::dbFileIn(folder(kAlpha))));
    EXPECT_EQ(userTime().size(), 1);
    // The chooser's cursor is closed afterwards.
    EXPECT_FALSE(root.dm().tbl(QStringLiteral("tblComps")).active());
}

TEST_F(Companies, EachChooserOffersOnlyItsOwnAction) {
    addCompany(kAlpha, QStringLiteral("ΑΛΦΑ"), QStringLiteral("maria"));
    addCompany(kBeta, QStringLiteral("ΒΗΤΑ"), QStringLiteral("nikos"));

    // Opening: no deletion by button or key.
    onModal<TfiIndexCompany>([&](TfiIndexCompany& w) {
        w.show();
        // In opening mode acDel is disabled; triggering it or pressing Delete removes nothing.
        EXPECT_FALSE(w.acDel->isEnabled());
        w.acDel->trigger();
        QTest::keyClick(w.dbCompany, Qt::Key_Delete);
        EXPECT_NE(w.result(), QDialog::Accepted);
        w.acExit->trigger();
        return w.result();
    });
    m.runCommand(QStringLiteral("acOpenCompany"));
    // Both Comps rows remain.
    EXPECT_EQ(compsRows(), 2);

    // Deletion: no choice by button, F3, Enter or double click; "maria" sees only her own.
    root.signIn("D", "maria");
    onModal<TfiIndexCompany>([&](TfiIndexCompany& w) {
        w.show();
        EXPECT_EQ(w.shownAfms(), QStringList{kAlpha});
        // In deletion mode acChoice is disabled: its trigger, F3, Return in the grid or in the
        // search field, and a double click all open nothing.
        EXPECT_FALSE(w.acChoice->isEnabled());
        w.acChoice->trigger();
        QTest::keyClick(w.dbCompany, Qt::Key_F3);
        QTest::keyClick(w.dbCompany, Qt::Key_Return);
        QTest::keyClick(w.edFastFind, Qt::Key_Return);
        const QRect cell = w.dbCompany->visualRect(w.dbCompany->model()->index(0, 1));
        QTest::mouseDClick(w.dbCompany->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_NE(w.result(), QDialog::Accepted);
        w.acExit->trigger();
        return w.result();
    });
    m.runCommand(QStringLiteral("acDeleteCompany"));
    // No message, no lock and no current company after leaving.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_FALSE(QFile::exists(lockFile(kAlpha)));
    EXPECT_TRUE(company().AFM.isEmpty());
}
