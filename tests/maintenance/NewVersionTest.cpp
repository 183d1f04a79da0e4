// The new-version check against a local update service: the version texts, the file list and
// the progress texts, the setup program's size and signature, the failure dialog and the
// start-up switch, and the command of the main window.
#include <gtest/gtest.h>

#include <limits>
#include <sodium.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "UpdateServer.h"
#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "maintenance/MaintenanceHooks.h"
#include "maintenance/TfiNewVer.h"
#include "maintenance/TfiNoConnection.h"
#include "support/WindowFit.h"
#include "maintenance/UpdateService.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::maintenance;
using test::dialogs;
using test::u8;

namespace {

// Expected only from a verbose check when the service's version text is not newer than the
// built-in one; a silent check says nothing in that case.
const QString kNoNewer = u8("Δεν υπάρχει νεώτερη έκδοση της εφαρμογής");
// Asked only when the service's version text is newer; each test queues the answer, and "No" stops
// the check after the version request.
const QString kQuestion = u8("Υπάρχει νέα έκδοση της εφαρμογής.\n Η διαδικασία ενημέρωσης θα διαρκέσει πολύ λίγο χρόνο. "
                             "Θέλετε να την κατεβάσετε τώρα;");

// One call of the launcher as the check made it: the program path, its arguments and the working
// folder it was given.
struct Started {
    QString program;
    QStringList arguments;
    QString folder;
};

// A fresh working directory (the data root), the local service as the update service, a
// signing key whose public half is in the settings, and a launcher that records.
struct NewVersion : ::testing::Test {
    // Becomes the current directory in SetUp, so the setup folder and the start-up marker are made
    // under it and vanish with it.
    QTemporaryDir dir;
    QString oldCwd;
    // Its base address is written as the update service setting, so every check in this fixture
    // talks to it; targets records each request path in order.
    test::UpdateServer server;
    // Filled by the fixture's launcher, which returns true, so a verified setup program counts as
    // started without anything being run.
    QList<Started> started;
    // A fresh key pair for each test: the public half goes into the settings through setKey, the
    // secret half signs bodies in sign.
    unsigned char pk[crypto_sign_PUBLICKEYBYTES];
    unsigned char sk[crypto_sign_SECRETKEYBYTES];

    // sodium_init must succeed before crypto_sign_keypair or any other libsodium call; the
    // launcher is installed last, after the service and key settings are in place.
    void SetUp() override {
        oldCwd = QDir::currentPath();
        QDir::setCurrent(dir.path());
        ASSERT_GE(sodium_init(), 0);
        crypto_sign_keypair(pk, sk);
        paths::settings().setValue(update::serviceSetting(), server.base());
        setKey();
        update::setLauncher([this](const QString& program, const QStringList& arguments, const QString& folder) {
            started.append({program, arguments, folder});
            return true;
        });
    }
    // The limits are static on TfiNewVer and the launcher and settings outlive the test, so each
    // is reset here or a changed limit or missing key would carry into the next test.
    void TearDown() override {
        TfiNewVer::setLimits(TfiNewVer::Limits{});
        update::setLauncher({});
        paths::settings().remove(update::serviceSetting());
        paths::settings().remove(update::publicKeySetting());
        QDir::setCurrent(oldCwd);
    }
    // Stores the public key as base64 text. Tests that remove the key call this again so the next
    // case is verified against the right key.
    void setKey() {
        paths::settings().setValue(update::publicKeySetting(),
                                   QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(pk), sizeof pk).toBase64()));
    }
    // A detached signature is always crypto_sign_BYTES long, so no length output is asked for and
    // the array is sized up front.
    QByteArray sign(const QByteArray& body) const {
        QByteArray sig(crypto_sign_BYTES, '\0');
        crypto_sign_detached(reinterpret_cast<unsigned char*>(sig.data()), nullptr,
                             reinterpret_cast<const unsigned char*>(body.constData()), body.size(), sk);
        return sig;
    }
    QString setupFile() const { return dir.filePath(QStringLiteral("Upgrade/Setup.exe")); }
    QString autocheck() const { return dir.filePath(QStringLiteral("autocheck.ini")); }
    // Deterministic, non-repeating bytes: body(n) always equals body(n), so sign(body(5000))
    // matches a body(5000) sent separately. The first bytes are 3, 10, 17; a body one byte longer
    // begins the same but signs differently.
    static QByteArray body(qsizetype size) {
        QByteArray b(size, '\0');
        for (qsizetype i = 0; i < size; ++i) b[i] = char(i * 7 + 3);
        return b;
    }
    // No setup program and no side file of one in the setup folder.
    bool setupFolderEmpty() const {
        // Hidden and system files count too, so a partial or temporary file left by a stopped or
        // refused download would fail the check.
        return QDir(dir.filePath(QStringLiteral("Upgrade"))).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
    }
    // Nothing of the check's windows is left open.
    static void expectNoWindowLeft() {
        // Only visibility is checked; a window hidden but not destroyed passes.
        for (QWidget* t : QApplication::topLevelWidgets())
            EXPECT_FALSE(t->isVisible()) << t->objectName().toStdString();
    }
};

// What the failure dialog looked like, and the answer the test gives it.
struct FailureDialog {
    // Set as soon as the modal handler runs, so a test can tell the failure dialog appeared at
    // all.
    bool shown = false;
    // True when the wait label is hidden inside the dialog, as it must be once the dialog shows
    // the failure rather than the waiting state.
    bool waitHidden = false;
    // All three parts of the notice must be visible together: the label, the check box and the
    // button.
    bool noticeShown = false;
    // The cast throws std::bad_cast when the modal window is some other dialog, which fails the
    // test. isVisibleTo is used so the answer does not depend on whether the dialog is already on
    // screen. The box must start unticked; the click on the button lets the dialog take its
    // result, which is returned as the modal's result.
    int answer(QDialog& d, bool tick, bool viaButton = true) {
        shown = true;
        auto& w = dynamic_cast<TfiNoConnection&>(d);
        EXPECT_EQ(w.windowTitle(), u8("Ελεγχος νέων εκδόσεων "));
        waitHidden = !w.lbWait->isVisibleTo(&w);
        noticeShown = w.lbNotCheck->isVisibleTo(&w) && w.cbNotCheck->isVisibleTo(&w) && w.btNotCheck->isVisibleTo(&w);
        EXPECT_FALSE(w.cbNotCheck->isChecked());
        w.cbNotCheck->setChecked(tick);
        if (viaButton) QTest::mouseClick(w.btNotCheck, Qt::LeftButton);
        return w.result();
    }
};

}  // namespace

TEST(UpdateServiceRules, EndpointAddressesAreHttpsOrLoopback) {
    struct Case {
        const char* base;
        const char* endpoint;
        const char* url;  // empty: refused
    };
    const Case cases[] = {
        {"https://updates.example.gr/app", "versions/current", "https://updates.example.gr/app/versions/current"},
        {"https://updates.example.gr/", "versions/files?cp=*.txt", "https://updates.example.gr/versions/files?cp=*.txt"},
        {"http://127.0.0.1:8080/", "versions/setup", "http://127.0.0.1:8080/versions/setup"},
        {"http://localhost/", "versions/setup.sig", "http://localhost/versions/setup.sig"},
        {"http://updates.example.gr/", "versions/current", ""},
        {"ftp://updates.example.gr/", "versions/current", ""},
        {"https://user:pw@updates.example.gr/", "versions/current", ""},
        {"updates.example.gr", "versions/current", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        // A refused address gives an empty QUrl, whose text is the empty string each refused case
        // expects.
        const QUrl url = update::endpointUrl(QString::fromLatin1(c.base), QString::fromLatin1(c.endpoint));
        EXPECT_EQ(url.toString(QUrl::FullyEncoded), QString::fromLatin1(c.url));
    }
}

// The list is a count, then a name and a size for each entry, all ended by "<br/>"; the total is
// the sum of sizes, 100 + 250 = 350 in the second case. Text after the counted entries is ignored,
// a negative count gives 0, and a short list, a size with a letter, a missing separator or a size
// past the qint64 range gives no total.
TEST(UpdateServiceRules, FileListsAndTheirExpectedSize) {
    struct Case {
        const char* list;
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"0<br/>", 0},
        {"2<br/>a.txt<br/>100<br/>b.txt<br/>250<br/>", 350},
        {"1<br/>setup.exe<br/>5000000000<br/>extra text", 5000000000},
        {"-1<br/>", 0},
        {"2<br/>a.txt<br/>100<br/>", std::nullopt},        // an entry missing
        {"2<br/>a.txt<br/>1o0<br/>b.txt<br/>250<br/>", std::nullopt},
        {"x<br/>", std::nullopt},
        {"<br/>", std::nullopt},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"1<br/>a<br/>99999999999999999999<br/>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(update::expectedBytes(QByteArray(c.list)), c.expected);
    }
}

// The versions are compared as trimmed text, not as numbers: "2022" sorts before any longer text
// that begins with it, and "  2023\n" is newer only because its leading spaces are dropped, since
// a space sorts before "2".
TEST_F(NewVersion, VersionTextsDecideWhetherTheQuestionIsAsked) {
    const QByteArray builtIn = TfiNewVer::versionText().toUtf8();
    struct Case {
        QByteArray server;
        bool newer;
    };
    const QList<Case> cases = {
        {builtIn, false},
        {"2021 (ver 06.01)", false},
        {"2022", false},  // a prefix sorts first
        {builtIn + "\r\n", false},
        {builtIn + "\n", false},
        {"2022 (ver 05.04)", true},
        {"2023", true},
        {"  2023\n", true},
    };
    for (const Case& c : cases) {
        // The question does not depend on verbosity; only the "no newer version" message does.
        for (bool verbose : {false, true}) {
            SCOPED_TRACE(c.server.toStdString() + (verbose ? " verbose" : " silent"));
            dialogs().reset();
            server.targets.clear();
            server.newVersion(c.server, "0<br/>", body(10));
            // Declining stops the check, so no file list or setup program is asked for.
            if (c.newer) dialogs().answers.enqueue(Answer::No);
            TfiNewVer w;
            // The result tells whether the program should end; a declined or unneeded update never
            // asks for that.
            EXPECT_FALSE(w.CheckNewVersion(verbose));
            QStringList expected;
            if (c.newer)
                expected << kQuestion;
            else if (verbose)
                expected << kNoNewer;
            EXPECT_EQ(dialogs().messages, expected);
            // Declined or not newer: the version text was the only request.
            EXPECT_EQ(server.targets, QList<QByteArray>{"/versions/current"});
            // An empty queue proves the question was asked exactly once when the version is newer.
            EXPECT_TRUE(dialogs().answers.isEmpty());
            expectNoWindowLeft();
        }
    }
}

// Worked sizes: with the 4-byte "2023", list2 is 42 + 4 = 46 bytes; a 300-byte setup brings 346 of
// 350, and 346 / 350 = 98.9% shows as 99. For list1 (30 + 4 = 34 bytes) and a 2000-byte setup,
// 2034 / 12345 = 16.5% shows 16 when the signature is asked for; its 64 more bytes make 2098, 17%.
// The figures are rounded and use "." between thousands.
TEST_F(NewVersion, FileListGivesTheExpectedTotalShownOnBothStatusBars) {
    // The texts follow the end of each transfer of this check: the bytes received so far against
    // the file list's total, in the Greek number format; emptied once the received pass it.
    const QByteArray list2 = "2<br/>a.txt<br/>100<br/>b.txt<br/>250<br/>";  // 46 bytes with "2023"
    const QByteArray list1 = "1<br/>Setup.exe<br/>12345<br/>";            // 34 bytes with "2023"
    struct Case {
        const char* name;
        QByteArray list;
        qsizetype setup;
        qint64 expected;
        QString panel1;  // once the check is over
        QString panel2;
        int bar;
    };
    const QList<Case> cases = {
        // Nothing expected: the counts pass it at once, the texts are emptied, the bars stay.
        {"nothing expected", "0<br/>", 1000, 0, QString(), QString(), 0},
        {"within the total", list2, 300, 350, u8("Παραλήφθησαν 346 Bytes"), u8("από σύνολο 350 Bytes"), 99},
        {"past the total", list2, 1000, 350, QString(), QString(), 100},
        // A signed setup program: its signature comes last (64 bytes more).
        {"thousands", list1, 2000, 12345, u8("Παραλήφθησαν 2.098 Bytes"), u8("από σύνολο 12.345 Bytes"), 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        server.targets.clear();
        started.clear();
        const QByteArray setup = body(c.setup);
        server.newVersion("2023", c.list, setup, sign(setup));
        dialogs().answers.enqueue(Answer::Yes);
        TfiNewVer w;
        // Proves the check rewrites the first panel rather than leaving an earlier text.
        w.sbPanel1->setText(QStringLiteral("stale"));
        bool sigAsked = false;
        // The hook runs when the service receives the request, while CheckNewVersion still waits
        // for it, so both windows can be inspected in the middle of the check.
        server.onRequest = [&](const QByteArray& path) {
            if (path != "/versions/setup.sig") return;
            // Both windows alike, while the check's window waits.
            sigAsked = true;
            // The failure dialog also serves as the wait window during transfers, with its own
            // status panels and bar kept equal to the main window's.
            TfiNoConnection* nc = w.noConnection();
            ASSERT_TRUE(nc);
            EXPECT_TRUE(nc->isVisible());
            EXPECT_EQ(nc->lbWait->text(), u8("Παρακαλώ περιμένετε ..."));
            EXPECT_TRUE(nc->lbWait->isVisibleTo(nc));
            for (QLabel* p : {w.sbPanel1, nc->sbPanel1}) EXPECT_EQ(p->text(), u8("Παραλήφθησαν 2.034 Bytes"));
            for (QLabel* p : {w.sbPanel2, nc->sbPanel2}) EXPECT_EQ(p->text(), u8("από σύνολο 12.345 Bytes"));
            for (QProgressBar* b : {w.pbInfo, nc->pbInfo}) EXPECT_EQ(b->value(), 16);
        };
        const bool end = w.CheckNewVersion(false);
        server.onRequest = nullptr;
        // Only setups above 1000 bytes are verified and started; a 300-byte or 1000-byte setup is
        // dropped before its signature is asked for.
        EXPECT_EQ(sigAsked, c.setup > 1000);
        EXPECT_EQ(end, c.setup > 1000);
        // The download runs also when nothing is expected.
        EXPECT_EQ(server.targets.mid(0, 3),
                  (QList<QByteArray>{"/versions/current", "/versions/files?cp=*.txt", "/versions/setup"}));
        EXPECT_EQ(dialogs().messages, QStringList{kQuestion});
        // 0 for a list that expects nothing, matching expectedBytes of that list.
        EXPECT_EQ(w.expectedBytes(), c.expected);
        EXPECT_EQ(w.sbPanel1->text(), c.panel1);
        EXPECT_EQ(w.sbPanel2->text(), c.panel2);
        EXPECT_EQ(w.pbInfo->value(), c.bar);
        expectNoWindowLeft();
    }
    // A second check counts its own bytes only.
    dialogs().reset();
    server.newVersion("2023", list2, body(300));
    dialogs().answers.enqueue(Answer::Yes);
    TfiNewVer w;
    EXPECT_FALSE(w.CheckNewVersion(false));
    dialogs().answers.enqueue(Answer::Yes);
    EXPECT_FALSE(w.CheckNewVersion(false));
    EXPECT_EQ(w.receivedBytes(), 346);
    EXPECT_EQ(w.sbPanel1->text(), u8("Παραλήφθησαν 346 Bytes"));
}

TEST_F(NewVersion, FileListThatIsNoNumberOpensTheFailureDialog) {
    // A size with a letter and a page in place of a list both leave no total, which is treated
    // like a failed connection.
    for (const QByteArray& list : {QByteArray("2<br/>a.txt<br/>100<br/>b.txt<br/>2x0<br/>"), QByteArray("<html>")}) {
        SCOPED_TRACE(list.toStdString());
        dialogs().reset();
        server.targets.clear();
        server.newVersion("2023", list, body(5000), sign(body(5000)));
        dialogs().answers.enqueue(Answer::Yes);
        FailureDialog failure;
        dialogs().modals.enqueue([&](QDialog& d) { return failure.answer(d, false); });
        TfiNewVer w;
        EXPECT_FALSE(w.CheckNewVersion(false));
        EXPECT_TRUE(failure.shown && failure.waitHidden && failure.noticeShown);
        // Only the version and the file list were asked for; without a total the setup program is
        // not fetched.
        EXPECT_EQ(server.targets.size(), 2);  // no download
        EXPECT_FALSE(QFile::exists(setupFile()));
        EXPECT_FALSE(QFile::exists(autocheck()));
        EXPECT_TRUE(started.isEmpty());
        expectNoWindowLeft();
    }
}

TEST_F(NewVersion, SetupProgramRunsOnlyWhenLongEnoughAndSigned) {
    const QString noKey = u8("Η νέα έκδοση δεν εγκαταστάθηκε: δεν έχει οριστεί το κλειδί ελέγχου των ενημερώσεων "
                             "(ρύθμιση UpdatePublicKey).");
    const QString badSignature = u8("Η νέα έκδοση δεν εγκαταστάθηκε: η υπογραφή του αρχείου που παραλήφθηκε δεν είναι έγκυρη.");
    // Each case below sends a signature built one of these ways, or removes the key from the
    // settings.
    enum Sig { Good, GoodBase64, Bad, Missing, NoKey };
    struct Case {
        const char* name;
        qsizetype size;
        Sig sig;
        bool runs;
        QString message;
    };
    const QList<Case> cases = {
        {"1000 bytes", 1000, Good, false, {}},
        {"1001 bytes signed", 1001, Good, true, {}},
        {"signature as base64 text", 4096, GoodBase64, true, {}},
        {"signature of another body", 1001, Bad, false, badSignature},
        {"no key in the settings", 1001, NoKey, false, noKey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        server.targets.clear();
        started.clear();
        // An earlier download is replaced, or removed when this one is refused.
        QDir().mkpath(dir.filePath(QStringLiteral("Upgrade")));
        {
            QFile old(setupFile());
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        const QByteArray setup = body(c.size);
        QByteArray sig = sign(setup);
        // The service may send the signature as base64 text with a trailing newline instead of the
        // 64 raw bytes; both are accepted.
        if (c.sig == GoodBase64) sig = sig.toBase64() + "\n";
        // A valid signature by the right key, but over a body one byte longer, so it must not
        // verify against the body sent.
        if (c.sig == Bad) sig = sign(body(c.size + 1));
        // Restored by setKey at the end of the iteration.
        if (c.sig == NoKey) paths::settings().remove(update::publicKeySetting());
        server.newVersion("2022 (ver 05.04)", "1<br/>Setup.exe<br/>" + QByteArray::number(c.size) + "<br/>", setup, sig);
        dialogs().answers.enqueue(Answer::Yes);
        TfiNewVer w;
        const bool end = w.CheckNewVersion(false);
        EXPECT_EQ(end, c.runs);
        EXPECT_EQ(w.endRequested(), c.runs);
        QStringList messages{kQuestion};
        if (!c.message.isEmpty()) messages << c.message;
        EXPECT_EQ(dialogs().messages, messages);
        // 1000 bytes or fewer: dropped after the setup request (version, list, setup), with no
        // message and no signature request.
        if (c.size <= 1000) {
            // Dropped without a word; the signature is not even asked for.
            EXPECT_EQ(server.targets.size(), 3);
            EXPECT_TRUE(started.isEmpty());
        } else if (c.runs) {
            QFile f(setupFile());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), setup);
            struct stat st {};
            ASSERT_EQ(::stat(QFile::encodeName(setupFile()).constData(), &st), 0);
            // Only the permission bits are compared; the written setup program must be executable
            // by its owner and readable by all.
            EXPECT_EQ(st.st_mode & 07777, 0755u);
            ASSERT_EQ(started.size(), 1);
            // Started by its absolute path, with no arguments, in the data root as its working
            // folder.
            EXPECT_EQ(started[0].program, QFileInfo(setupFile()).absoluteFilePath());
            EXPECT_TRUE(started[0].arguments.isEmpty());
            EXPECT_EQ(started[0].folder, dir.path());
        } else {
            EXPECT_FALSE(QFile::exists(setupFile()));
            EXPECT_TRUE(started.isEmpty());
        }
        EXPECT_EQ(server.targets.last(), c.size <= 1000 ? QByteArray("/versions/setup") : QByteArray("/versions/setup.sig"));
        expectNoWindowLeft();
        // Puts the key back after the case that removed it, so later cases verify against this
        // fixture's key.
        setKey();
    }
}

// Both failures are told in a message and the check returns false with no end requested, so the
// program keeps running.
TEST_F(NewVersion, SetupProgramThatCannotBeWrittenOrStartedIsSaidAndTheProgramGoesOn) {
    struct Case {
        const char* name;
        bool folderBlocked;  // a file stands where the folder "Upgrade" goes
        bool starts;
        QString message;
    };
    const QList<Case> cases = {
        {"not written", true, true, u8("Η νέα έκδοση δεν εγκαταστάθηκε: το αρχείο «Upgrade/Setup.exe» δεν γράφτηκε.")},
        {"not started", false, false,
         u8("Η νέα έκδοση δεν εγκαταστάθηκε: το πρόγραμμα εγκατάστασης «Upgrade/Setup.exe» δεν ξεκίνησε.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        started.clear();
        // Clears whichever the previous case left: the folder with its setup program, or the plain
        // file that blocked it.
        QDir(dir.filePath(QStringLiteral("Upgrade"))).removeRecursively();
        QFile::remove(dir.filePath(QStringLiteral("Upgrade")));
        // A plain file named "Upgrade" stops the folder from being made, so the setup program
        // cannot be written and the launcher is never reached.
        if (c.folderBlocked) {
            QFile f(dir.filePath(QStringLiteral("Upgrade")));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Replaces the fixture's launcher for this case; c is captured by reference, which holds
        // because the check runs to its end within the iteration. TearDown empties the launcher
        // afterwards.
        update::setLauncher([&](const QString& program, const QStringList& arguments, const QString& folder) {
            started.append({program, arguments, folder});
            return c.starts;
        });
        const QByteArray setup = body(3000);
        server.newVersion("2023", "1<br/>Setup.exe<br/>3000<br/>", setup, sign(setup));
        dialogs().answers.enqueue(Answer::Yes);
        TfiNewVer w;
        EXPECT_FALSE(w.CheckNewVersion(true));
        EXPECT_FALSE(w.endRequested());
        EXPECT_EQ(dialogs().messages, (QStringList{kQuestion, c.message}));
        EXPECT_EQ(started.size(), c.folderBlocked ? 0 : 1);
        expectNoWindowLeft();
    }
}

TEST_F(NewVersion, UnreachableServiceOpensTheFailureDialogThatCanSwitchTheStartupCheckOff) {
    const QString warning = u8(
        " ΠΡΟΣΟΧΗ!!! Επιλέξατε να μην γίνεται αυτόματος έλεγχος νέων εκδόσεων κατά την εκκίνηση της εφαρμογής\n"
        "Αν επιθυμείτε να αλλάξετε αυτή τη ρύθμιση μπορείτε να το κάνετε από το κεντρικό μενου και από την επιλογή \n"
        "Βοηθητικά/Αυτόματος έλεγχος νέων εκδόσεων.\n"
        "Λόγω των πολλών αλλαγών στη φορολογία παρακαλούμε να ελέγχετε από μόνοι σας την ενημέρωση της εφαρμογής με τις "
        "νέες \n"
        "εκδόσεις, από το κεντρικό μενου και από την επιλογή Βοηθητικά/Έλεγχος Νέας Έκδοσης.");
    // A port nobody listens on.
    QString closed;
    {
        // Port 0 lets the system choose a free port; the server closes as its block ends, leaving
        // the address refusing connections.
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        closed = QStringLiteral("http://127.0.0.1:%1/").arg(s.serverPort());
    }
    // The hooks give the start-up path, checkNewVersionSilent, used by the start-up case.
    StartupHooks hooks;
    installStartupHooks(hooks);
    struct Case {
        const char* name;
        bool tick;
        bool verbose;
        bool marker;
    };
    // Ticking the box and pressing the button shows the warning and writes the marker, from the
    // menu and at start-up alike; left unticked, neither happens.
    const QList<Case> cases = {
        {"unticked", false, false, false},
        {"ticked, from the menu", true, true, true},
        {"ticked, at start-up", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        QFile::remove(autocheck());
        // Set again each case, pointing the service at the closed port instead of the local
        // service.
        paths::settings().setValue(update::serviceSetting(), closed);
        FailureDialog failure;
        dialogs().modals.enqueue([&](QDialog& d) { return failure.answer(d, c.tick); });
        if (c.verbose) {
            TfiNewVer w;
            EXPECT_FALSE(w.CheckNewVersion(true));
        } else {
            EXPECT_FALSE(hooks.checkNewVersionSilent());
        }
        EXPECT_TRUE(failure.shown && failure.waitHidden && failure.noticeShown);
        EXPECT_EQ(dialogs().messages, c.tick ? QStringList{warning} : QStringList{});
        ASSERT_EQ(QFile::exists(autocheck()), c.marker);
        if (c.marker) {
            QFile f(autocheck());
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // Trimmed so a trailing line end in the marker file does not matter.
            EXPECT_EQ(f.readAll().trimmed(), QByteArray("NOT OK"));
        }
        expectNoWindowLeft();
    }
}

TEST_F(NewVersion, ServiceThatNeverAnswersEndsInTheFailureDialogAfterTheTimeOut) {
    // The service accepts the request and never answers, so only the check's time-out can end it.
    server.hang("/versions/current");
    bool shown = false;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = true;
        EXPECT_EQ(d.objectName(), QStringLiteral("fiNoConnection"));
        // Closing the dialog by its close box instead of the button writes no marker and shows no
        // warning.
        return int(QDialog::Rejected);  // the close box: nothing is written
    });
    TfiNewVer w;
    EXPECT_FALSE(w.CheckNewVersion(true));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_FALSE(QFile::exists(autocheck()));
}

TEST_F(NewVersion, ServiceErrorStatusOpensTheFailureDialog) {
    // An error status is handled like no connection: the failure dialog and no message.
    server.reply("/versions/current", "down for maintenance", 503);
    FailureDialog failure;
    dialogs().modals.enqueue([&](QDialog& d) { return failure.answer(d, false); });
    TfiNewVer w;
    EXPECT_FALSE(w.CheckNewVersion(true));
    EXPECT_TRUE(failure.shown);
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(NewVersion, PlainHttpServiceAddressIsRefusedWithoutAnyRequest) {
    // Plain http to a host other than the loopback is refused before anything is sent, and it is
    // said in a message rather than in the failure dialog.
    paths::settings().setValue(update::serviceSetting(), QStringLiteral("http://updates.example.gr/"));
    TfiNewVer w;
    EXPECT_FALSE(w.CheckNewVersion(false));
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Η διεύθυνση της υπηρεσίας ενημερώσεων (ρύθμιση UpdateService) δεν είναι διεύθυνση https.")});
    EXPECT_TRUE(server.targets.isEmpty());
    expectNoWindowLeft();
}

TEST_F(NewVersion, MenuCommandChecksVerboselyAndEndsTheProgramAfterAVerifiedSetupStarts) {
    test::DataRoot root;
    // Signed in with a level that allows the command, unlike "V" in the refusal test below.
    root.signIn(QStringLiteral("I"));
    StartupHooks hooks;
    installStartupHooks(hooks);
    TfiMain main(hooks);
    // Counts emissions of the main window's closed signal, which should come only after a verified
    // setup program starts.
    QSignalSpy closed(&main, &TfiMain::closed);

    // No newer version: the message, the window stays until "Έξοδος    ".
    server.reply("/versions/current", TfiNewVer::versionText().toUtf8());
    // Drives the check window as the modal: press the check button, see the message, then leave by
    // the exit button and return its result.
    dialogs().modals.enqueue([&](QDialog& d) {
        auto& w = dynamic_cast<TfiNewVer&>(d);
        QTest::mouseClick(w.btNewVersion, Qt::LeftButton);
        EXPECT_EQ(dialogs().messages, QStringList{kNoNewer});
        QTest::mouseClick(w.btExit, Qt::LeftButton);
        return w.result();
    });
    main.runCommand(QStringLiteral("acNewVer"));
    // Lets any queued close be delivered before asserting that the main window stayed open.
    QCoreApplication::processEvents();
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(dialogs().modals.isEmpty());

    // A verified setup program: it starts, the window closes and so does the main window.
    dialogs().reset();
    const QByteArray setup = body(20000);
    server.newVersion("2023", "1<br/>Setup.exe<br/>20000<br/>", setup, sign(setup));
    dialogs().answers.enqueue(Answer::Yes);
    dialogs().modals.enqueue([&](QDialog& d) {
        auto& w = dynamic_cast<TfiNewVer&>(d);
        QTest::mouseClick(w.btNewVersion, Qt::LeftButton);
        EXPECT_EQ(w.result(), QDialog::Accepted);
        return w.result();
    });
    main.runCommand(QStringLiteral("acNewVer"));
    EXPECT_EQ(started.size(), 1);
    // The close may arrive later through the event loop, so wait up to 5 s for it unless it has
    // already come.
    EXPECT_TRUE(closed.count() == 1 || closed.wait(5000));
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(NewVersion, CommandIsRefusedBelowItsAccessLevel) {
    test::DataRoot root;
    root.signIn(QStringLiteral("V"));
    StartupHooks hooks;
    installStartupHooks(hooks);
    TfiMain main(hooks);
    // No modal is queued, so opening the check window would fail the test; the refusal must come
    // before any request.
    main.runCommand(QStringLiteral("acNewVer"));  // an unexpected window would fail the test
    EXPECT_EQ(dialogs().messages, QStringList{rightsRefusalMessage()});
    EXPECT_TRUE(server.targets.isEmpty());
}

// Worked bounds from the messages: with the default limits a list size of 2000 gives 2000 + 65,536
// = 67,536 bytes; with no size the ceiling, here 100,000, is the bound.
TEST_F(NewVersion, ASetupProgramLargerThanAllowedIsStoppedAndNothingStays) {
    // Each case: the file list's size, the body sent and the bound the download stops at.
    struct Case {
        const char* name;
        QByteArray list;
        qsizetype body;
        qint64 ceiling;
        QString bound;
    };
    const QList<Case> cases = {
        {"past the file list's size", "1<br/>Setup.exe<br/>2000<br/>", 4 * 1024 * 1024, TfiNewVer::Limits{}.setupCeilingBytes,
         u8("67.536")},
        {"past the ceiling, no size given", "0<br/>", 600 * 1024, 100000, u8("100.000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs().reset();
        server.targets.clear();
        TfiNewVer::Limits limits;
        // The first case sets the default ceiling again, so only the second case changes it.
        limits.setupCeilingBytes = c.ceiling;
        TfiNewVer::setLimits(limits);
        const QByteArray setup = body(c.body);
        server.newVersion("2023", c.list, setup, sign(setup));
        dialogs().answers.enqueue(Answer::Yes);
        TfiNewVer w;
        EXPECT_FALSE(w.CheckNewVersion(true));
        EXPECT_EQ(dialogs().messages,
                  (QStringList{kQuestion, u8("Η νέα έκδοση δεν εγκαταστάθηκε: το αρχείο που έστειλε η υπηρεσία ενημερώσεων "
                                             "ξεπέρασε τα ") +
                                              c.bound + u8(" Bytes και η λήψη του σταμάτησε.")}));
        // Stopped at the bound: far less than the body was taken, and the signature never asked.
        EXPECT_LT(w.receivedBytes(), c.body / 2);
        EXPECT_EQ(server.targets.last(), QByteArray("/versions/setup"));
        EXPECT_TRUE(setupFolderEmpty());
        EXPECT_TRUE(started.isEmpty());
        expectNoWindowLeft();
    }
}

// Rule the cases trace: no size gives the ceiling; otherwise the size plus the larger of the
// margin and 1% of the size, never past the ceiling. 2000 + 65,536 = 67,536; 100,000,000 +
// 1,000,000 = 101,000,000, since 1% passes the margin. A sum that would overflow qint64 still ends
// at the ceiling, as the last four cases show.
TEST(UpdateServiceRules, TheSetupDownloadsBoundNeverPassesTheCeilingWhateverTheSizes) {
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    struct Case {
        const char* name;
        qint64 expected, margin, ceiling, bound;
    };
    const Case cases[] = {
        {"no size given", 0, 64 * 1024, 100000, 100000},
        {"a small size and its margin", 2000, 64 * 1024, 512 * 1024 * 1024, 2000 + 64 * 1024},
        {"one percent of a large size", 100000000, 64 * 1024, 512 * 1024 * 1024, 101000000},
        {"just under the ceiling", 100000 - 1, 64 * 1024, 100000, 100000},
        {"the ceiling itself", 100000, 64 * 1024, 100000, 100000},
        {"the largest size", most, 64 * 1024, 512 * 1024 * 1024, 512 * 1024 * 1024},
        {"the largest margin", 2000, most, 512 * 1024 * 1024, 512 * 1024 * 1024},
        {"the largest of all", most - 1, most, most, most},
        {"the largest ceiling", most - 1000, 64 * 1024, most, most},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TfiNewVer::Limits limits;
        limits.setupMarginBytes = c.margin;
        limits.setupCeilingBytes = c.ceiling;
        // setupBound is called with limits built here, so the static limits used by checks are not
        // changed.
        EXPECT_EQ(TfiNewVer::setupBound(c.expected, limits), c.bound);
    }
}

// The default ceiling of 536,870,912 bytes is refused as soon as the list gives a larger size,
// before the setup program is asked for.
TEST_F(NewVersion, AFileListSizePastTheCeilingIsRefusedAsSuchBeforeTheDownload) {
    // A well-signed setup program of 5,000 bytes, under a file list that gives the largest size.
    const QByteArray setup = body(5000);
    // The size given is the largest qint64, 9,223,372,036,854,775,807.
    server.newVersion("2023", "1<br/>Setup.exe<br/>9223372036854775807<br/>", setup, sign(setup));
    dialogs().answers.enqueue(Answer::Yes);
    TfiNewVer w;
    EXPECT_FALSE(w.CheckNewVersion(true));
    EXPECT_EQ(dialogs().messages,
              (QStringList{kQuestion, u8("Η νέα έκδοση δεν εγκαταστάθηκε: η λίστα αρχείων της υπηρεσίας ενημερώσεων δίνει "
                                         "μέγεθος 9.223.372.036.854.775.807 Bytes, μεγαλύτερο από το όριο των 536.870.912 Bytes.")}));
    // The setup program was never asked for, and nothing stays or starts.
    EXPECT_FALSE(server.targets.contains(QByteArray("/versions/setup")));
    EXPECT_TRUE(setupFolderEmpty());
    EXPECT_TRUE(started.isEmpty());
    expectNoWindowLeft();
}

// The targets asked for, one after another, a request sent again at once counted once: Qt's HTTP
// client sends a GET again by itself when the kept-alive connection it went out on closes before
// the answer (seen once in a full run of the suite on a loaded machine).
static QList<QByteArray> inTurn(const QList<QByteArray>& targets) {
    QList<QByteArray> out;
    for (const QByteArray& t : targets)
        if (out.isEmpty() || out.last() != t) out << t;
    return out;
}

TEST_F(NewVersion, RedirectsAreFollowedOnlyToHttpsOrTheLoopback) {
    // Refused: plain http elsewhere; said, and no failure dialog (an unexpected one would fail).
    server.redirect("/versions/current", "http://updates.example.gr/versions/current");
    TfiNewVer w;
    EXPECT_FALSE(w.CheckNewVersion(false));
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Η υπηρεσία ενημερώσεων παρέπεμψε στη διεύθυνση «http://updates.example.gr/versions/current», "
                             "που δεν είναι διεύθυνση https. Η παραπομπή δεν ακολουθήθηκε και ο έλεγχος για νέα έκδοση "
                             "σταμάτησε.")});
    EXPECT_EQ(inTurn(server.targets), QList<QByteArray>{"/versions/current"});
    expectNoWindowLeft();

    // Followed: another path on the loopback address.
    dialogs().reset();
    server.targets.clear();
    // The same window checks again, this time verbosely, through a redirect to another path on the
    // local service.
    server.redirect("/versions/current", (server.base() + QStringLiteral("v2/current")).toLatin1());
    server.reply("/v2/current", TfiNewVer::versionText().toUtf8());
    EXPECT_FALSE(w.CheckNewVersion(true));
    EXPECT_EQ(dialogs().messages, QStringList{kNoNewer});
    EXPECT_EQ(inTurn(server.targets), (QList<QByteArray>{"/versions/current", "/v2/current"}));
}

// A whole-exchange limit is needed because the service keeps sending bytes, so no wait for the
// next byte ever runs out; 100 bytes at 300 ms would take 30 s, against the 1500 ms limit.
TEST_F(NewVersion, AServiceThatTricklesItsAnswerIsCutOffByTheWholeExchangeLimit) {
    TfiNewVer::Limits limits;
    limits.textExchangeMs = 1500;
    TfiNewVer::setLimits(limits);
    // A byte every 300 ms keeps the connection alive well past the limit.
    server.trickle("/versions/current", QByteArray(100, '2'), 300);
    FailureDialog failure;
    dialogs().modals.enqueue([&](QDialog& d) { return failure.answer(d, false); });
    QElapsedTimer clock;
    clock.start();
    TfiNewVer w;
    EXPECT_FALSE(w.CheckNewVersion(false));
    // A generous bound for a loaded machine, still far below the 30 s the full answer would take.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(failure.shown && failure.noticeShown);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    expectNoWindowLeft();
}

TEST_F(NewVersion, StopOfTheWaitWindowEndsTheDownloadAndTheProgramGoesOn) {
    const QByteArray setup = body(5000);
    server.newVersion("2023", "1<br/>Setup.exe<br/>5000<br/>", setup, sign(setup));
    // One byte every 50 ms makes the 5000-byte setup take far longer than the test waits.
    server.trickle("/versions/setup", setup, 50);
    dialogs().answers.enqueue(Answer::Yes);
    TfiNewVer w;
    bool waiting = false, stopShown = false;
    server.onRequest = [&](const QByteArray& path) {
        if (path != "/versions/setup") return;
        // Scheduled with the window as context so it runs in the event loop the check spins while
        // waiting, 400 ms into the transfer.
        QTimer::singleShot(400, &w, [&] {
            TfiNoConnection* nc = w.noConnection();
            ASSERT_TRUE(nc);
            // The wait window must be in its waiting state with its stop button shown before the
            // button is pressed.
            waiting = nc->isWaiting();
            stopShown = nc->btStop->isVisible();
            EXPECT_EQ(nc->btStop->text(), u8("Διακοπή"));
            QTest::mouseClick(nc->btStop, Qt::LeftButton);
        });
    };
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(w.CheckNewVersion(true));
    server.onRequest = nullptr;
    EXPECT_TRUE(waiting && stopShown);
    EXPECT_LT(clock.elapsed(), 5000);  // the whole body would take 250 s
    // No failure dialog, no further message, nothing fetched stays, nothing started.
    EXPECT_EQ(dialogs().messages, QStringList{kQuestion});
    EXPECT_EQ(server.targets.last(), QByteArray("/versions/setup"));
    EXPECT_TRUE(setupFolderEmpty());
    EXPECT_TRUE(started.isEmpty());
    expectNoWindowLeft();
}

TEST_F(NewVersion, ASignatureThatCannotBeFetchedLeavesTheUpdateUnverifiedAndUninstalled) {
    const QString notVerified = u8("Η νέα έκδοση δεν εγκαταστάθηκε: δεν ήταν δυνατό να επαληθευτεί, γιατί η υπηρεσία "
                                   "ενημερώσεων δεν έστειλε την υπογραφή του αρχείου.");
    const QByteArray setup = body(3000);
    // A missing signature (404 after its answer is removed) and a server error are handled alike:
    // the setup program is not installed, and it is said in a message.
    for (int status : {404, 500}) {
        SCOPED_TRACE(status);
        dialogs().reset();
        server.newVersion("2023", "1<br/>Setup.exe<br/>3000<br/>", setup);
        if (status == 404)
            server.answers.remove("/versions/setup.sig");
        else
            server.reply("/versions/setup.sig", "internal error", status);
        dialogs().answers.enqueue(Answer::Yes);
        // No failure dialog: an unexpected modal window would fail the test.
        TfiNewVer w;
        EXPECT_FALSE(w.CheckNewVersion(false));
        EXPECT_EQ(dialogs().messages, (QStringList{kQuestion, notVerified}));
        EXPECT_EQ(server.targets.last(), QByteArray("/versions/setup.sig"));
        EXPECT_TRUE(setupFolderEmpty());
        EXPECT_TRUE(started.isEmpty());
        EXPECT_FALSE(QFile::exists(autocheck()));
        expectNoWindowLeft();
    }
}

// Lays the failure dialog out for real: the notice gets the height its wrapped lines need, and the
// notice, box, button and status bar stack downward without overlap.
TEST_F(NewVersion, TheFailureDialogShowsItsWholeNotice) {
    TfiNoConnection w;
    w.showFailure();
    w.show();
    QCoreApplication::processEvents();
    // The notice has the height its lines need at its width, and nothing covers it.
    QLabel* notice = w.lbNotCheck;
    // heightForWidth gives the height the wrapped notice needs at its current width, so a smaller
    // height would cut lines off.
    EXPECT_GE(notice->height(), notice->heightForWidth(notice->width()));
    EXPECT_TRUE(w.rect().contains(notice->geometry()));
    EXPECT_LE(notice->geometry().bottom(), w.cbNotCheck->geometry().top());
    EXPECT_LE(w.cbNotCheck->geometry().bottom(), w.btNotCheck->geometry().top());
    EXPECT_LE(w.btNotCheck->geometry().bottom(), w.sbInfo->geometry().top());
    // The stop button belongs to the waiting state and stays hidden while a failure is shown.
    EXPECT_FALSE(w.btStop->isVisible());
    // At the window's own width of 470 every line of the notice shows whole.
    EXPECT_EQ(test::unfitTexts(w).join(QLatin1Char('\n')).toStdString(), "");
    w.resize(470, w.height());
    QCoreApplication::processEvents();
    // The resize must not be held above 470 by a minimum width, or the second check would not test
    // that width.
    EXPECT_EQ(w.width(), 470);
    EXPECT_EQ(test::unfitTexts(w).join(QLatin1Char('\n')).toStdString(), "");
    w.hide();
}

// The failure dialog, for a person to check under a virtual display (scripts/screenshot.sh);
// elsewhere it is only drawn once.
TEST_F(NewVersion, FailureDialogScreenshot) {
    // showFailure puts the dialog in the failure state without any check behind it; the texts are
    // compared before the picture is saved.
    TfiNoConnection w;
    w.showFailure();
    EXPECT_EQ(w.lbNotCheck->text(),
              u8("Η σύνδεση με τον server για έλεγχο νέας έκδοσης δεν είναι εφικτή. Μπορείτε με την πιο κάτω επιλογή να "
                 "απενεργοποιήσετε τον αυτόματο έλεγχο με την έναρξη της εφαρμογής :"));
    EXPECT_EQ(w.cbNotCheck->text(), u8("Να μην γίνεται έλεγχος νέων εκδόσεων με την έναρξη"));
    EXPECT_EQ(w.btNotCheck->text(), u8("Συνέχεια"));
    test::saveScreenshot(w, QStringLiteral("no-connection.png"));
    EXPECT_TRUE(w.lbNotCheck->isVisible());
    // The wait label and the notice are never shown together; in the failure state only the notice
    // shows.
    EXPECT_FALSE(w.lbWait->isVisible());
}
