// The myDATA window when an answer is lost, against the stand-in of the platform on 127.0.0.1:
// a send whose program is killed before its MARK is stored, an answer that cannot be stored, a
// connection closed before the answer, an answer trickling in, each transport failure, answers
// read as XML, and a cancellation whose answer is lost. A document whose request left is never
// sent again before the platform is asked what it holds.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "DocumentFixture.h"
#include "core/DataModule.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/TfiTimologia.h"
#include "documents/mydata/TfiMdIndexKin.h"
#include "mydataclient/MyDataClient.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "support/MockMyData.h"

using namespace vlt;
using namespace vlt::documents;

namespace {

using test::str;
using test::u8;

const QString kUser = QStringLiteral("mydata_user");
const QString kKey = QStringLiteral("5ecret-subscription-key");
const char* const kChildRoot = "VELTRANO_MYDATA_CHILD_ROOT";
const char* const kChildService = "VELTRANO_MYDATA_CHILD_SERVICE";

void setService(const QString& base, int timeoutMs = 5000) {
    paths::settings().setValue(mydataclient::serviceSetting(), base);
    paths::settings().setValue(mydataclient::timeoutSetting(), timeoutMs);
}

void giveCredentials(EdraRec& c) {
    c.W_Name = kUser;
    c.W_LastName = kKey;
}

std::unique_ptr<TfiMdIndexKin> openWindow() {
    auto w = std::make_unique<TfiMdIndexKin>();
    w->FillDocumentGrid();
    return w;
}

// Sends the ticked rows, answering the question with Yes.
void sendTicked(TfiMdIndexKin& w) {
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btSendToMyDataClick();
}

// Ticks row 1 and sends it.
void sendFirstRow(TfiMdIndexKin& w) {
    w.sgParastatikaMouseDown(mdcol::Tick, 1, Qt::LeftButton);
    sendTicked(w);
}

const QString kWhat = u8("ΤΠ 1 της 15/03/2024");

struct MyDataDelivery : ::testing::Test {
    test::DocumentCompany co;
    test::MockMyDataPlatform mock;
    int aa = 0;

    void SetUp() override {
        setService(mock.base());
        giveCredentials(co.session().CurrentCompany);
        mock.platform = true;
        ParastatRec p = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("15/03/2024"), QStringLiteral("1"),
                                           QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 100, 24);
        p.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 100, 24);
        p.PayType = 1;
        p.ParSeira = u8("ΑΒ");
        aa = test::storeListDocument(p);
    }
    void TearDown() override {
        paths::settings().remove(mydataclient::serviceSetting());
        paths::settings().remove(mydataclient::timeoutSetting());
    }

    QString mark() {
        return co.db()
            .scalar(QStringLiteral("SELECT InvoiceMark FROM %1 WHERE AA = ?").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                    {aa})
            .toString();
    }
    int pending() { return pendingRequest(co.db(), aa); }
    // The document's header and lines as stored.
    QString documentRows() {
        QStringList out;
        const QString header = QStringLiteral("SELECT * FROM %1 WHERE AA = ?").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat")));
        const QString lines = QStringLiteral("SELECT * FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr")
                                  .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis")));
        for (const QString& sql : {header, lines})
            for (const QVariantList& r : co.db().select(sql, {aa})) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                out << cells.join(u'|');
            }
        return out.join(u'\n');
    }
    // Row 1 is sent; the platform keeps it and the connection closes before its answer.
    void sendAndLoseTheAnswer() {
        mock.asPlatform(test::MockAnswer::Kind::Close);
        auto w = openWindow();
        sendFirstRow(*w);
        ASSERT_EQ(mock.held.size(), 1);
        ASSERT_EQ(pending(), MdSendPending);
        test::dialogs().reset();
    }
    // Row 1 is sent and given its MARK; its cancellation is kept by the platform and the
    // connection closes before the answer.
    void cancelAndLoseTheAnswer() {
        auto w = openWindow();
        sendFirstRow(*w);
        ASSERT_FALSE(mark().isEmpty());
        mock.asPlatform(test::MockAnswer::Kind::Close);
        w->sgParastatika->setRow(1);
        test::dialogs().answers.enqueue(Answer::Yes);
        w->btCancelFromMyDataClick();
        ASSERT_EQ(pending(), MdCancelPending);
        test::dialogs().reset();
    }
    // The request of the platform's list that was made last.
    QByteArray lastListRequest() const {
        for (auto it = mock.requests.crbegin(); it != mock.requests.crend(); ++it)
            if (it->target.startsWith("/myDATA/RequestTransmittedDocs")) return it->target;
        return {};
    }
    // Opens the company's data again on the data root, as a new start of the program would.
    void reopen() {
        co.db().open(co.root.path(), co.root.workFolder());
        co.root.dm().BindCompanyTables(QString::fromLatin1(test::DocumentCompany::kCompanyAfm));
    }
    QString yearFile() const {
        return Database::dbFileIn(co.root.path() + QStringLiteral("/Data/") +
                                  QString::fromLatin1(test::DocumentCompany::kCompanyAfm) + QStringLiteral("/1"));
    }
    // Sends row 1 in a child process (this test binary again) against `service`; `arm` is given
    // the child before it starts and kills it at the point the test names (SIGKILL).
    void sendInKilledChild(const QString& service, std::function<void(QProcess&)> arm) {
        co.db().close();
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildRoot), co.root.path());
        env.insert(QString::fromLatin1(kChildService), service);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        arm(child);
        QSignalSpy done(&child, &QProcess::finished);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=MyDataDeliveryChild.SendsTheFirstRow")});
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(done.wait(90000));
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << "the child was not killed";
        reopen();
    }
};

// The program side of the kill tests, run in a child process on the parent's data root: it
// ticks the first row and sends it, and is killed by the parent before it gets back.
TEST(MyDataDeliveryChild, SendsTheFirstRow) {
    const QString root = qEnvironmentVariable(kChildRoot);
    if (root.isEmpty()) GTEST_SKIP() << "run by MyDataDelivery.AKilledSend...";
    Session session;
    Session::setCurrent(&session);
    TdmTables dm;
    session.dmTables = &dm;
    dm.open(root, root + QStringLiteral("/work"));
    EdraRec& c = session.CurrentCompany;
    c.AFM = QString::fromLatin1(test::DocumentCompany::kCompanyAfm);
    c.CurrentXrisiCode = 1;
    c.KatFpaCode = 1;
    c.Code019 = QStringLiteral("2");
    c.Code072 = QStringLiteral("1");
    c.XrisiStartDate = QStringLiteral("2024/01/01");
    c.XrisiEndDate = QStringLiteral("2024/12/31");
    giveCredentials(c);
    dm.BindCompanyTables(c.AFM);
    setService(qEnvironmentVariable(kChildService), 60000);
    auto w = openWindow();
    sendFirstRow(*w);
    std::_Exit(3);  // the parent was to kill this process before the send came back
}

TEST_F(MyDataDelivery, AKilledSendIsAskedForAtTheNextSendAndNeverPostedTwice) {
    for (const bool reachedPlatform : {true, false}) {
        SCOPED_TRACE(reachedPlatform ? "the platform accepted it" : "the platform never received it");
        // The platform accepts the invoice and keeps its answer; or the request goes to an
        // address that takes the connection and reads nothing.
        QTcpServer blackHole;
        ASSERT_TRUE(blackHole.listen(QHostAddress::LocalHost, 0));
        sendInKilledChild(reachedPlatform ? mock.base() : QStringLiteral("http://127.0.0.1:%1/myDATA/").arg(blackHole.serverPort()),
                          [&](QProcess& child) {
                              if (reachedPlatform) {
                                  mock.asPlatform(test::MockAnswer::Kind::Hang);
                                  mock.onRequest = [&child](const test::MockRequest&) { child.kill(); };
                              } else {
                                  QObject::connect(&blackHole, &QTcpServer::newConnection, &child, [&child] { child.kill(); });
                              }
                          });
        mock.onRequest = nullptr;
        EXPECT_EQ(mock.count("SendInvoices"), reachedPlatform ? 1 : 0);
        EXPECT_EQ(mock.held.size(), reachedPlatform ? 1 : 0);

        // At the next start the document shows that its answer was not received.
        EXPECT_TRUE(mark().isEmpty());
        EXPECT_EQ(pending(), MdSendPending);
        auto w = openWindow();
        w->sgParastatikaMouseDown(0, 1, Qt::LeftButton);
        EXPECT_EQ(w->sbInfoPanel1->text(), mdmsg::pendingSend());
        EXPECT_TRUE(w->sgParastatika->cell(mdcol::InvoiceMark, 1).isEmpty());

        // The next send asks the platform first.
        sendFirstRow(*w);
        EXPECT_GE(mock.count("RequestTransmittedDocs"), 1);
        EXPECT_EQ(mock.count("SendInvoices"), 1);
        ASSERT_EQ(mock.held.size(), 1);  // the platform holds the invoice once
        EXPECT_EQ(mark(), mock.held[0].mark);
        EXPECT_EQ(pending(), MdNone);
        EXPECT_EQ(w->sgParastatika->cell(mdcol::InvoiceMark, 1), mock.held[0].mark);
        EXPECT_EQ(test::dialogs().messages.contains(mdmsg::markRecovered(kWhat, mock.held[0].mark)), reachedPlatform);

        // Both start over with a fresh document and platform.
        mock.requests.clear();
        mock.held.clear();
        storeInvoiceMark(co.db(), aa, QString(), QString());
        test::dialogs().reset();
    }
}

TEST_F(MyDataDelivery, AnAcceptedInvoiceWhoseMarkCannotBeStoredIsRecoveredNotResent) {
    // Another connection holds the year's file for writing from the moment the request arrives.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(yearFile().toUtf8().constData(), &other), SQLITE_OK);
    mock.onRequest = [&](const test::MockRequest& r) {
        if (r.target.contains("SendInvoices")) {
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
    };
    {
        auto w = openWindow();
        sendFirstRow(*w);
        ASSERT_EQ(mock.held.size(), 1);
        const QString accepted = mock.held[0].mark;
        const QStringList& messages = test::dialogs().messages;
        ASSERT_EQ(messages.size(), 2);
        EXPECT_TRUE(messages[1].startsWith(u8("Η πλατφόρμα myData δέχτηκε το παραστατικό ") + kWhat + u8(" με ΜΑΡΚ ") +
                                           accepted + u8(", αλλά το ΜΑΡΚ δεν αποθηκεύτηκε")))
            << str(messages[1]);
        EXPECT_TRUE(w->sgParastatika->cell(mdcol::InvoiceMark, 1).isEmpty());  // nothing shown that is not stored
        EXPECT_EQ(w->sbInfoPanel1->text(), mdmsg::pendingSend());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    mock.onRequest = nullptr;
    EXPECT_TRUE(mark().isEmpty());
    EXPECT_EQ(pending(), MdSendPending);

    // Reopened, the document is not sent again: its MARK comes from the platform.
    test::dialogs().reset();
    auto w = openWindow();
    sendFirstRow(*w);
    EXPECT_EQ(mock.count("SendInvoices"), 1);
    ASSERT_EQ(mock.held.size(), 1);
    EXPECT_EQ(mark(), mock.held[0].mark);
    EXPECT_EQ(pending(), MdNone);
    EXPECT_EQ(test::dialogs().messages.value(1), mdmsg::markRecovered(kWhat, mock.held[0].mark));
}

TEST_F(MyDataDelivery, AConnectionClosedBeforeTheAnswerPostsOnceAndSaysSo) {
    mock.asPlatform(test::MockAnswer::Kind::Close);  // accepted, then the connection closes unanswered
    auto w = openWindow();
    sendFirstRow(*w);
    QTest::qWait(300);  // time for a re-post to arrive
    EXPECT_EQ(mock.count("SendInvoices"), 1);
    EXPECT_EQ(mock.held.size(), 1);
    EXPECT_EQ(test::dialogs().messages.value(1),
              mdmsg::sendFailedBecause(kWhat, u8("Η σύνδεση με την πλατφόρμα έκλεισε πριν έρθει απάντηση."), true));
    EXPECT_TRUE(mark().isEmpty());
    EXPECT_EQ(w->sbInfoPanel1->text(), mdmsg::pendingSend());
    // The next send finds it on the platform.
    EXPECT_EQ(w->sgParastatika->cell(mdcol::Tick, 1), QStringLiteral("1"));
    sendTicked(*w);
    EXPECT_EQ(mock.count("SendInvoices"), 1);
    EXPECT_EQ(mark(), mock.held[0].mark);
}

TEST_F(MyDataDelivery, AnAnswerTricklingInEndsTheWaitAtTheTimeOut) {
    setService(mock.base(), 3000);
    mock.asPlatform(test::MockAnswer::Kind::Trickle);  // one byte a second
    auto w = openWindow();
    QElapsedTimer clock;
    clock.start();
    sendFirstRow(*w);
    EXPECT_LT(clock.elapsed(), 3000 + 1000 + 500);
    EXPECT_EQ(test::dialogs().messages.value(1),
              mdmsg::sendFailedBecause(kWhat, u8("Η πλατφόρμα δεν απάντησε εγκαίρως."), true));
    EXPECT_TRUE(mark().isEmpty());
    EXPECT_EQ(pending(), MdSendPending);
}

TEST_F(MyDataDelivery, TheWaitWindowLetsThePersonStopWaiting) {
    setService(mock.base(), 60000);
    mock.hang();
    QTimer::singleShot(300, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QStringLiteral("fiWait") && top->isVisible())
                if (auto* stop = top->findChild<QPushButton*>(QStringLiteral("btStopWaiting"))) stop->click();
    });
    QElapsedTimer clock;
    clock.start();
    auto w = openWindow();
    sendFirstRow(*w);
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(test::dialogs().messages.value(1),
              mdmsg::sendFailedBecause(kWhat, u8("Η αναμονή της απάντησης της πλατφόρμας διακόπηκε."), true));
    EXPECT_EQ(pending(), MdSendPending);
}

// Each transport failure has its own Greek message; no MARK is stored and the document can be
// sent again. Where the answer was cut the platform may hold it: the next send asks first.
TEST_F(MyDataDelivery, TransportFailuresAreNamedAndStoreNoMark) {
    std::unique_ptr<QTcpServer> tls = test::selfSignedTlsServer();
    quint16 nobody = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        nobody = s.serverPort();
    }
    const QByteArray good = test::responseSuccess(QStringLiteral("U"), QStringLiteral("400000000001"));
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* reason;
        bool lost;
    };
    const QList<Case> cases = {
        {"HTTP 500", [&] { mock.reply("<html>Internal error</html>", 500); }, "Η πλατφόρμα απάντησε με σφάλμα HTTP 500.", false},
        {"HTML page", [&] { mock.reply("<html><body>Hotel Wi-Fi</body></html>"); },
         "Η απάντηση που ήρθε δεν είναι απάντηση της πλατφόρμας myDATA.", false},
        {"cut answer", [&] { mock.cutOff(good); }, "Η απάντηση της πλατφόρμας κόπηκε πριν ολοκληρωθεί.", true},
        {"nothing listening", [&] { setService(QStringLiteral("http://127.0.0.1:%1/myDATA/").arg(nobody)); },
         "Η σύνδεση με την πλατφόρμα απορρίφθηκε.", false},
        {"refused certificate",
         [&] { setService(tls ? QStringLiteral("https://127.0.0.1:%1/myDATA/").arg(tls->serverPort()) : QString()); },
         "Το πιστοποιητικό της πλατφόρμας δεν έγινε δεκτό.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!tls && QByteArray(c.what) == "refused certificate") continue;
        test::dialogs().reset();
        storeInvoiceMark(co.db(), aa, QString(), QString());
        setService(mock.base());
        c.arrange();
        auto w = openWindow();
        sendFirstRow(*w);
        EXPECT_EQ(test::dialogs().messages.value(1), mdmsg::sendFailedBecause(kWhat, u8(c.reason), c.lost));
        EXPECT_TRUE(mark().isEmpty());
        EXPECT_EQ(w->sgParastatika->cell(mdcol::Tick, 1), QStringLiteral("1"));  // ready to be sent again
        EXPECT_EQ(pending(), c.lost ? MdSendPending : MdNone);
        EXPECT_EQ(w->sbInfoPanel1->text(), c.lost ? mdmsg::pendingSend()
                                                  : u8("Παραστατικό έτοιμο προς αποστολή στην πλατφόρμα myDATA"));
    }
    // Refused user name or key: the message that names them.
    test::dialogs().reset();
    storeInvoiceMark(co.db(), aa, QString(), QString());
    setService(mock.base());
    mock.reply("{\"statusCode\":401,\"message\":\"Access denied\"}", 401);
    auto w = openWindow();
    sendFirstRow(*w);
    EXPECT_EQ(test::dialogs().messages.value(1), mdmsg::sendFailed());
    EXPECT_EQ(pending(), MdNone);
}

// Answers that a search for the tags' text misreads are read as an XML reader reads them.
TEST_F(MyDataDelivery, AnswersAreReadAsXml) {
    struct Case {
        const char* what;
        QByteArray response;
        const char* stored;  // the MARK stored afterwards
        int pending;
    };
    const QList<Case> cases = {
        {"success without a mark", "<response><index>1</index><invoiceUid>U1</invoiceUid><statusCode>Success</statusCode></response>",
         "", MdSendPending},
        {"success with an empty mark",
         "<response><index>1</index><invoiceMark></invoiceMark><statusCode>Success</statusCode></response>", "", MdSendPending},
        {"a rejection holding a commented-out success",
         "<response><index>1</index><!-- <statusCode>Success</statusCode><invoiceMark>400000000009</invoiceMark> -->"
         "<errors><error><message>Wrong VAT</message><code>102</code></error></errors>"
         "<statusCode>ValidationError</statusCode></response>",
         "", MdNone},
        {"an attribute on the status",
         "<response><index>1</index><invoiceUid>U3</invoiceUid><invoiceMark>400000000003</invoiceMark>"
         "<statusCode a=\"1\">Success</statusCode></response>",
         "400000000003", MdNone},
        {"a character reference", "<response><index>1</index><invoiceUid>U4</invoiceUid><invoiceMark>40000000000&#52;"
                                  "</invoiceMark><statusCode>Succ&#101;ss</statusCode></response>",
         "400000000004", MdNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::dialogs().reset();
        storeInvoiceMark(co.db(), aa, QString(), QString());
        mock.reply(test::responseDocOf({c.response}));
        auto w = openWindow();
        sendFirstRow(*w);
        EXPECT_EQ(mark(), QString::fromLatin1(c.stored));
        EXPECT_EQ(pending(), c.pending);
        if (c.pending == MdSendPending) {
            EXPECT_EQ(test::dialogs().messages.value(1), mdmsg::noMarkInAnswer(kWhat));
        }
    }
    EXPECT_EQ(mock.count("SendInvoices"), int(cases.size()));
}

TEST_F(MyDataDelivery, ALostCancellationTakesTheMarkOnlyWhenThePlatformCancelled) {
    for (const bool reachedPlatform : {true, false}) {
        SCOPED_TRACE(reachedPlatform ? "the platform cancelled it" : "the platform never received it");
        test::dialogs().reset();
        mock.held.clear();
        mock.requests.clear();
        storeInvoiceMark(co.db(), aa, QString(), QString());
        auto w = openWindow();
        sendFirstRow(*w);
        const QString sent = mark();
        ASSERT_FALSE(sent.isEmpty());

        // The cancellation's answer is lost.
        if (reachedPlatform) mock.asPlatform(test::MockAnswer::Kind::Close);
        else mock.close();
        w->sgParastatika->setRow(1);
        test::dialogs().reset();
        test::dialogs().answers.enqueue(Answer::Yes);
        w->btCancelFromMyDataClick();
        EXPECT_EQ(test::dialogs().messages.value(1),
                  mdmsg::cancelFailedBecause(sent, u8("Η σύνδεση με την πλατφόρμα έκλεισε πριν έρθει απάντηση."), true));
        EXPECT_EQ(mark(), sent);  // kept while the platform may still hold it
        EXPECT_EQ(pending(), MdCancelPending);
        EXPECT_EQ(w->sbInfoPanel1->text(), mdmsg::pendingCancel());

        // The next cancel asks the platform first.
        test::dialogs().reset();
        test::dialogs().answers.enqueue(Answer::Yes);
        w->btCancelFromMyDataClick();
        EXPECT_GE(mock.count("RequestTransmittedDocs"), 1);
        EXPECT_EQ(mock.count("CancelInvoice"), reachedPlatform ? 1 : 2);
        EXPECT_FALSE(mock.held[0].cancelledByMark.isEmpty());
        EXPECT_TRUE(mark().isEmpty());
        EXPECT_EQ(pending(), MdNone);
        if (reachedPlatform) {
            EXPECT_EQ(test::dialogs().messages.value(1), mdmsg::cancellationFound(sent, mock.held[0].cancelledByMark));
        }
    }
}

const char* const kSentNotAnswered =
    "το παραστατικό ΤΠ 1 της 15/03/2024 στάλθηκε στο myData, αλλά δεν ελήφθη απάντηση, και η πλατφόρμα μπορεί να το "
    "έχει δεχτεί όπως στάλθηκε.\nΣτείλτε το ξανά από τη «Διαχείριση πλατφόρμας myDATA»: η αποστολή ρωτά πρώτα την "
    "πλατφόρμα και, αν το έχει ήδη δεχτεί, αποθηκεύει το ΜΑΡΚ του χωρίς να το στείλει δεύτερη φορά.";
const char* const kCancelNotAnswered =
    "ζητήθηκε η ακύρωση του παραστατικού ΤΠ 1 της 15/03/2024 στο myData, αλλά δεν ελήφθη απάντηση, και η πλατφόρμα "
    "μπορεί να το έχει ακυρώσει.\nΑκυρώστε το ξανά από τη «Διαχείριση πλατφόρμας myDATA»: η ακύρωση ρωτά πρώτα την "
    "πλατφόρμα και, αν το έχει ήδη ακυρώσει, αφαιρεί το ΜΑΡΚ χωρίς να ζητήσει δεύτερη ακύρωση.";

// The road that sent an invoice twice: the answer lost, the date changed in the entry window,
// the next send asking by the new date. The save is refused and the document stays as sent, so
// the next send finds the invoice on the platform; a lost cancellation refuses the same way.
TEST_F(MyDataDelivery, AChangeOfADocumentAwaitingItsAnswerIsRefusedAndChangesNothing) {
    const auto changeTheDate = [&] {
        auto entry = std::make_unique<TfiTimologia>();
        entry->show();
        Table& parastat = dmTables().tbl(QStringLiteral("tblParastat"));
        parastat.open();
        EXPECT_TRUE(parastat.findKey({aa}));
        entry->ShowStoredDocument();
        parastat.close();
        EXPECT_EQ(entry->edParAA->text(), QString::number(aa));
        entry->edParDate->setText(QStringLiteral("16/03/2024"));
        test::dialogs().reset();
        entry->miSaveClick();
    };
    sendAndLoseTheAnswer();
    const QString asSent = documentRows();
    changeTheDate();
    EXPECT_EQ(test::dialogs().messages, QStringList{u8("Η μεταβολή δεν αποθηκεύτηκε: ") + u8(kSentNotAnswered)});
    EXPECT_EQ(str(documentRows()), str(asSent));
    EXPECT_EQ(pending(), MdSendPending);

    // The next send takes the MARK from the platform: it holds the invoice once.
    {
        auto w = openWindow();
        sendFirstRow(*w);
    }
    EXPECT_EQ(mock.count("SendInvoices"), 1);
    ASSERT_EQ(mock.held.size(), 1);
    EXPECT_EQ(mark(), mock.held[0].mark);

    // A cancellation whose answer is lost refuses the change too, with its own remedy.
    storeInvoiceMark(co.db(), aa, QString(), QString());
    mock.held.clear();
    cancelAndLoseTheAnswer();
    const QString withMark = documentRows();
    changeTheDate();
    EXPECT_EQ(test::dialogs().messages, QStringList{u8("Η μεταβολή δεν αποθηκεύτηκε: ") + u8(kCancelNotAnswered)});
    EXPECT_EQ(str(documentRows()), str(withMark));
    EXPECT_EQ(pending(), MdCancelPending);
}

TEST_F(MyDataDelivery, ADeleteOfADocumentAwaitingItsAnswerIsRefused) {
    co.root.signIn(QStringLiteral("D"));
    const struct {
        const char* what;
        void (MyDataDelivery::*lose)();
        const char* why;
        int pending;
    } cases[] = {{"a lost send", &MyDataDelivery::sendAndLoseTheAnswer, kSentNotAnswered, MdSendPending},
                 {"a lost cancellation", &MyDataDelivery::cancelAndLoseTheAnswer, kCancelNotAnswered, MdCancelPending}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeInvoiceMark(co.db(), aa, QString(), QString());
        mock.held.clear();
        (this->*c.lose)();
        const QString before = documentRows();
        auto w = openWindow();
        w->sgParastatikaMouseDown(0, 1, Qt::LeftButton);
        w->acDelExecute();
        // Refused before the question is asked.
        EXPECT_EQ(test::dialogs().messages, QStringList{u8("Το παραστατικό δεν διαγράφηκε: ") + u8(c.why)});
        EXPECT_EQ(str(documentRows()), str(before));
        EXPECT_EQ(pending(), c.pending);
        EXPECT_EQ(w->sgParastatika->cell(mdcol::AA, 1), QString::number(aa));
    }
}

// Asked after a restart, the platform is asked for the invoice as it was sent, not as the
// document stands: here its date and number were changed by a version that did not refuse it.
TEST_F(MyDataDelivery, AfterARestartThePlatformIsAskedForTheInvoiceAsItWasSent) {
    sendAndLoseTheAnswer();
    const std::optional<MdPendingRequest> request = pendingRequestOf(co.db(), aa);
    ASSERT_TRUE(request);
    const test::HeldInvoice& held = mock.held[0];
    EXPECT_EQ(request->sent, (MdSentIdentity{held.issuerVatNumber, held.branch.toInt(), held.issueDate, held.series,
                                             held.aa, held.invoiceType, QString()}));
    EXPECT_EQ(str(request->sent.issuerVatNumber + u' ' + request->sent.issueDate + u' ' + request->sent.series + u' ' +
                  request->sent.aa),
              "094014201 2024-03-15 ΑΒ 1");
    co.db().exec(QStringLiteral("UPDATE %1 SET ParDate = '2024/03/16', ParNbr = '2' WHERE AA = ?")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                 {aa});
    reopen();

    auto w = openWindow();
    sendFirstRow(*w);
    EXPECT_EQ(lastListRequest(), "/myDATA/RequestTransmittedDocs?mark=0&dateFrom=15/03/2024&dateTo=15/03/2024");
    EXPECT_EQ(mock.count("SendInvoices"), 1);
    ASSERT_EQ(mock.held.size(), 1);
    EXPECT_EQ(mark(), mock.held[0].mark);
    EXPECT_EQ(pending(), MdNone);
    EXPECT_EQ(test::dialogs().messages.value(1), mdmsg::markRecovered(u8("ΤΠ 2 της 16/03/2024"), mock.held[0].mark));
}

// A request marked by the version before the identity was kept: the year's file is brought up
// to date when it opens, and the request is asked for by the document as it stands.
TEST_F(MyDataDelivery, ARequestMarkedBeforeItsIdentityWasKeptIsAskedForByTheDocument) {
    sendAndLoseTheAnswer();
    co.db().close();
    sqlite3* file = nullptr;
    ASSERT_EQ(sqlite3_open(yearFile().toUtf8().constData(), &file), SQLITE_OK);
    const char* older =
        "BEGIN;"
        "CREATE TABLE OldPending AS SELECT ParAA, Action, InvoiceMark, SentAt FROM MyDataPending;"
        "DROP TABLE MyDataPending;"
        "CREATE TABLE MyDataPending (\"ParAA\" INTEGER NOT NULL DEFAULT 0, \"Action\" SMALLINT NOT NULL DEFAULT 0, "
        "\"InvoiceMark\" VARCHAR(50) NOT NULL DEFAULT '', \"SentAt\" VARCHAR(19) NOT NULL DEFAULT '', PRIMARY KEY (\"ParAA\"));"
        "INSERT INTO MyDataPending SELECT * FROM OldPending;"
        "DROP TABLE OldPending;"
        "COMMIT;"
        "PRAGMA user_version = 1;";
    ASSERT_EQ(sqlite3_exec(file, older, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(file);
    sqlite3_close(file);
    reopen();

    const std::optional<MdPendingRequest> request = pendingRequestOf(co.db(), aa);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->action, MdSendPending);
    EXPECT_TRUE(request->sent.isEmpty());
    auto w = openWindow();
    w->sgParastatikaMouseDown(0, 1, Qt::LeftButton);
    EXPECT_EQ(w->sbInfoPanel1->text(), mdmsg::pendingSend());
    sendFirstRow(*w);
    EXPECT_EQ(lastListRequest(), "/myDATA/RequestTransmittedDocs?mark=0&dateFrom=15/03/2024&dateTo=15/03/2024");
    EXPECT_EQ(mock.count("SendInvoices"), 1);
    ASSERT_EQ(mock.held.size(), 1);
    EXPECT_EQ(mark(), mock.held[0].mark);
    EXPECT_EQ(pending(), MdNone);
    EXPECT_EQ(test::dialogs().messages.value(1), mdmsg::markRecovered(kWhat, mock.held[0].mark));
}

TEST(MyDataMessages, AForeignDocumentLineWithVatSaysSo) {
    ParastatRec p;
    p.ParCatType = u8("ΤΑ");
    p.ParNbr = QStringLiteral("5");
    p.ParDate = QStringLiteral("02/04/2024");
    EXPECT_EQ(mdmsg::exemptionRefused(p, 98),
              u8("Το παραστατικό ΤΑ 5 της 02/04/2024 δεν αποστέλλεται στο myData: έχει γραμμή με ΦΠΑ, που δεν επιτρέπεται "
                 "σε παραστατικό συναλλαγής με τρίτη χώρα ή ενδοκοινοτικής συναλλαγής."));
    EXPECT_FALSE(mdmsg::exemptionRefused(p, 98).contains(u8("μηδενικό")));
}

}  // namespace
