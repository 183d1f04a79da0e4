// The myDATA client against the mock platform on 127.0.0.1: what travels (headers, body, query),
// the answers the platform writes, and every way a call fails.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

#include "mydataclient/MyDataClient.h"
#include "support/MockMyData.h"
#include "support/TestSupport.h"

namespace vlt::mydataclient {
namespace {

using test::str;
using test::u8;

// Every call in this file sends this user and key, so the header checks and the checks that no
// error text holds the key compare against these two values.
const QString kUser = QStringLiteral("veltrano_user");
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");

// Waits for the call's end (the mock answers inside this wait).
void waitFor(MyDataCall* call) {
    // A call that has already finished emitted its signal before a spy could exist, and waiting on
    // a fresh spy would then run the full ten seconds and fail.
    if (call->isFinished()) return;
    QSignalSpy spy(call, &MyDataCall::finished);
    // A failed ASSERT here returns only from this helper; the test goes on and its own checks on
    // the call report what went wrong.
    ASSERT_TRUE(spy.wait(10000));
}

// Schema checking is optional: an empty schema or a validator reporting "no xmllint" skips it. The
// do/while(0) wrapper lets those checks leave with break and makes the macro one statement after
// an if.
#define EXPECT_VALID_RESPONSE(xml)                                                  \
    do {                                                                            \
        const QString xsd = test::responseSchema();                                 \
        if (xsd.isEmpty()) break;                                                   \
        const QString verdict = test::validateXml(xsd, xml);                        \
        if (verdict == QStringLiteral("no xmllint")) break;                         \
        EXPECT_TRUE(verdict.isEmpty()) << str(verdict) << "\n" << (xml).toStdString(); \
    } while (0)

// Each test gets a fresh mock platform and a client aimed at it.
struct Client : ::testing::Test {
    test::MockMyDataPlatform mock;
    // The mock is declared first, so members initialise in that order and mock.base() is ready
    // when the client is built; 5000 is the exchange's time-out in milliseconds.
    MyDataClient client{ClientConfig{mock.base(), 5000}};
};

TEST_F(Client, SendPostsTheXmlBytesWithBothHeadersAndReadsTheAnswer) {
    // The body mixes Greek letters, the euro sign and an accented letter, so the byte-for-byte
    // check on the received body proves the client posts the bytes as given, with no re-encoding.
    const QByteArray xml = u8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InvoicesDoc><x>ΑΘΗΝΑ € ά</x></InvoicesDoc>\n").toUtf8();
    const QByteArray answer = test::responseSuccess(QStringLiteral("A1B2C3"), QStringLiteral("400001234567"));
    EXPECT_VALID_RESPONSE(answer);
    mock.reply(answer);
    MyDataCall* call = client.SendInvoices(kUser, kKey, xml);
    waitFor(call);
    EXPECT_FALSE(call->failed()) << str(call->errorText());
    // The answer text is the reply's UTF-8 bytes decoded unchanged.
    EXPECT_EQ(call->answer(), QString::fromUtf8(answer));
    ASSERT_EQ(mock.requests.size(), 1);
    const test::MockRequest& r = mock.requests[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/myDATA/SendInvoices");
    EXPECT_EQ(r.headers.value("aade-user-id"), kUser.toUtf8());
    EXPECT_EQ(r.headers.value("ocp-apim-subscription-key"), kKey.toUtf8());
    EXPECT_EQ(r.body, xml);
}

TEST_F(Client, CancelPostsTheMarkAsQueryWithoutBody) {
    const QByteArray answer = test::responseCancelled(QStringLiteral("400009999"));
    EXPECT_VALID_RESPONSE(answer);
    mock.reply(answer);
    // The query string goes to the client as given, and the client appends it after a question
    // mark to the call's path.
    MyDataCall* call = client.CancelInvoice(kUser, kKey, QStringLiteral("mark=400001234567"));
    waitFor(call);
    EXPECT_FALSE(call->failed()) << str(call->errorText());
    ASSERT_EQ(mock.requests.size(), 1);
    EXPECT_EQ(mock.requests[0].method, "POST");
    EXPECT_EQ(mock.requests[0].target, "/myDATA/CancelInvoice?mark=400001234567");
    EXPECT_TRUE(mock.requests[0].body.isEmpty());
    EXPECT_EQ(mock.requests[0].headers.value("ocp-apim-subscription-key"), kKey.toUtf8());
}

// Answers as the platform writes them are answers; anything else ends the call as failed, with
// a Greek reason that never holds the key.
TEST_F(Client, AnswersThatAreNoResponseDocFailTheCall) {
    // A well-formed single success answer, reused by the passing case and by the cut and truncated
    // cases.
    const QByteArray good = test::responseSuccess(QStringLiteral("U"), QStringLiteral("1"));
    struct Case {
        const char* what;
        // Queues the mock's answer for the next call; the mock hands out answers in the order they
        // were queued.
        std::function<void()> queue;
        bool failed;
    };
    const QList<Case> cases = {
        {"success", [&] { mock.reply(good); }, false},
        {"several responses",
         [&] {
             // A document mixing a success and a validation error still ends the call normally:
             // errors the platform reports inside a ResponseDoc are content of the answer, not
             // failures of the call.
             mock.reply(test::responseDocOf({test::successElement(QStringLiteral("U1"), QStringLiteral("11"), 1),
                                             test::errorsElement({{QStringLiteral("101"), QStringLiteral("x")}},
                                                                 QStringLiteral("ValidationError"), 2)}));
         },
         false},
        {"an error list", [&] {
             // An error list with a Greek message also counts as a normal answer.
             mock.reply(test::responseErrors({{QStringLiteral("101"), u8("Λάθος ΑΦΜ")},
                                              {QStringLiteral("203"), QStringLiteral("second")}}));
         }, false},
        {"HTML page", [&] { mock.reply("<html><body><h1>Service Unavailable</h1></body></html>"); }, true},
        {"empty", [&] { mock.reply(QByteArray()); }, true},
        {"cut in half", [&] { mock.cutOff(good); }, true},
        {"truncated but delivered", [&] { mock.reply(good.left(good.size() - 20)); }, true},
        {"response without status",
         [&] { mock.reply(test::responseDocOf({"<response><index>1</index><invoiceMark>5</invoiceMark></response>"})); },
         true},
        {"JSON error", [&] { mock.reply("{\"statusCode\":401,\"message\":\"Access denied\"}", 401); }, true},
        {"HTTP error with a ResponseDoc", [&] { mock.reply(good, 500); }, true},
        {"HTTP 404", [&] { mock.reply("Not found", 404); }, true},
        {"redirect", [&] { mock.reply("", 302); }, true},
    };
    // Each case makes exactly one call, which consumes the one answer its queue step added. An
    // HTTP error status fails the call even when the body is a valid ResponseDoc, so the status is
    // judged before the body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.queue();
        MyDataCall* call = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
        waitFor(call);
        EXPECT_EQ(call->failed(), c.failed);
        if (c.failed) {
            EXPECT_FALSE(call->errorText().isEmpty());
            // Every failure text must be non-empty and free of the subscription key, whatever the
            // reply held.
            EXPECT_FALSE(call->errorText().contains(kKey));
        }
    }
    // These are the documents the tests build as good answers; schema validation confirms they
    // match the real response format.
    for (const QByteArray& valid :
         {good, test::responseErrors({{QStringLiteral("101"), QStringLiteral("a")}, {QStringLiteral("102"), QStringLiteral("b")}}),
          test::responseCancelled(QStringLiteral("7"))})
        EXPECT_VALID_RESPONSE(valid);
}

TEST_F(Client, ATimeOutFailsTheCall) {
    // A 300 ms client keeps this test short; the fixture's 5000 ms client would make the hang last
    // five seconds.
    MyDataClient quick{ClientConfig{mock.base(), 300}};
    mock.hang();
    MyDataCall* call = quick.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    waitFor(call);
    EXPECT_TRUE(call->failed());
    EXPECT_EQ(call->errorText(), u8("Η πλατφόρμα δεν απάντησε εγκαίρως."));
}

// A connection that closes before any byte of the answer ends the call with its reason: the
// request reaches the platform once, never re-posted behind the caller's back.
TEST_F(Client, AConnectionClosedBeforeTheAnswerPostsTheRequestOnce) {
    // With one and then four queued closes: a client that re-posted after a close would consume
    // more of them and raise the request count above one.
    for (const int closes : {1, 4}) {
        SCOPED_TRACE(closes);
        mock.requests.clear();
        mock.answers.clear();
        // Each queued close drops a connection before any byte of the answer.
        for (int i = 0; i < closes; ++i) mock.close();
        MyDataCall* send = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
        waitFor(send);
        // The call has already ended; these 200 ms give any re-post time to reach the mock before
        // the count is read.
        QTest::qWait(200);  // time for a re-post to arrive
        EXPECT_EQ(send->failure(), Failure::Closed);
        // The request may have reached the platform, so the answer counts as lost.
        EXPECT_TRUE(send->answerLost());
        EXPECT_EQ(send->errorText(), u8("Η σύνδεση με την πλατφόρμα έκλεισε πριν έρθει απάντηση."));
        EXPECT_EQ(mock.count("SendInvoices"), 1);

        // Only the answers are cleared here, so the count for CancelInvoice sits beside the
        // earlier SendInvoices request.
        mock.answers.clear();
        for (int i = 0; i < closes; ++i) mock.close();
        MyDataCall* cancel = client.CancelInvoice(kUser, kKey, QStringLiteral("mark=400001"));
        waitFor(cancel);
        QTest::qWait(200);
        EXPECT_EQ(cancel->failure(), Failure::Closed);
        EXPECT_EQ(mock.count("CancelInvoice"), 1);
    }
    // The next call goes out on a connection of its own and gets its answer.
    mock.answers.clear();
    // After the closed connections, a normal reply on a fresh connection proves the client holds
    // no broken connection for later calls.
    mock.reply(test::responseSuccess(QStringLiteral("U"), QStringLiteral("1")));
    MyDataCall* next = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    waitFor(next);
    EXPECT_FALSE(next->failed()) << str(next->errorText());
}

// The time-out is the whole exchange's: an answer trickling in does not hold the call open.
TEST_F(Client, TheTimeOutBoundsTheWholeExchange) {
    // The trickle delay is 100 ms; the answer itself is a normal success.
    mock.trickleMs = 100;
    mock.reply(test::responseSuccess(QStringLiteral("U"), QStringLiteral("400001234567")));
    // The 700 ms limit is shorter than the whole trickled answer takes, so only a time-out on the
    // whole exchange ends the call in time.
    MyDataClient quick{ClientConfig{mock.base(), 700}};
    QElapsedTimer clock;
    clock.start();
    // reply() queued the answer as an ordinary one; switching its kind afterwards makes the mock
    // trickle it.
    mock.answers.last().kind = test::MockAnswer::Kind::Trickle;
    MyDataCall* call = quick.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    waitFor(call);
    // The extra second is slack for scheduling. A time-out restarted on each arriving piece would
    // keep the call open while pieces still came.
    EXPECT_LT(clock.elapsed(), 700 + 1000);
    EXPECT_EQ(call->failure(), Failure::TimedOut);
    // Part of the answer had arrived, so the request may have been processed, and the answer is
    // lost.
    EXPECT_TRUE(call->answerLost());
    EXPECT_EQ(call->errorText(), u8("Η πλατφόρμα δεν απάντησε εγκαίρως."));
}

TEST_F(Client, StoppingTheWaitEndsTheCall) {
    mock.hang();
    MyDataCall* call = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    // The call is the timer's context object, so the lambda never runs on a deleted call.
    QTimer::singleShot(100, call, [call] { call->stop(); });
    waitFor(call);
    EXPECT_EQ(call->failure(), Failure::Stopped);
    EXPECT_TRUE(call->answerLost());
    // The request was already posted when the wait was stopped, so the mock holds exactly one
    // request.
    EXPECT_EQ(mock.requests.size(), 1);
}

// Every failure has a reason of its own, and only those after which the platform may hold the
// request count as a lost answer.
TEST_F(Client, EachFailureHasItsOwnReason) {
    // Failure kind, lost flag and exact text for each case; the set of texts below proves no two
    // kinds share a wording.
    struct Case {
        const char* what;
        std::function<void()> queue;
        Failure failure;
        bool lost;
        const char* text;
    };
    const QByteArray good = test::responseSuccess(QStringLiteral("U"), QStringLiteral("1"));
    const QList<Case> cases = {
        {"HTTP 500", [&] { mock.reply("<html>error</html>", 500); }, Failure::Http, false,
         "Η πλατφόρμα απάντησε με σφάλμα HTTP 500."},
        {"HTTP 401", [&] { mock.reply("{\"statusCode\":401}", 401); }, Failure::Auth, false,
         "Η πλατφόρμα δεν δέχτηκε το όνομα χρήστη ή το subscription key (HTTP 401)."},
        {"HTML page", [&] { mock.reply("<html><body>Welcome</body></html>"); }, Failure::NotPlatform, false,
         "Η απάντηση που ήρθε δεν είναι απάντηση της πλατφόρμας myDATA."},
        {"cut answer", [&] { mock.cutOff(good); }, Failure::Cut, true, "Η απάντηση της πλατφόρμας κόπηκε πριν ολοκληρωθεί."},
    };
    QSet<QString> texts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.queue();
        MyDataCall* call = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
        waitFor(call);
        EXPECT_EQ(call->failure(), c.failure);
        EXPECT_EQ(call->answerLost(), c.lost);
        EXPECT_EQ(call->errorText(), u8(c.text));
        texts.insert(call->errorText());
    }
    // The set drops duplicates, so equal sizes mean every case produced a distinct text.
    EXPECT_EQ(texts.size(), cases.size());
}

TEST(ClientTransport, ARefusedCertificateSendsNothing) {
    std::unique_ptr<QTcpServer> tls = test::selfSignedTlsServer();
    // The helper returns null when TLS is unavailable, and the test is skipped then.
    if (!tls) GTEST_SKIP() << "no openssl or TLS";
    int connections = 0;
    // The counter only grows for sockets the server hands over; per the check at the end, none
    // gets past the handshake.
    QObject::connect(tls.get(), &QTcpServer::pendingConnectionAvailable, tls.get(), [&] {
        while (QTcpSocket* s = tls->nextPendingConnection()) {
            ++connections;
            // Parenting keeps each accepted socket alive until the server goes.
            s->setParent(tls.get());
        }
    });
    MyDataClient client{ClientConfig{QStringLiteral("https://127.0.0.1:%1/myDATA/").arg(tls->serverPort()), 5000}};
    MyDataCall* call = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    waitFor(call);
    EXPECT_EQ(call->failure(), Failure::Certificate);
    // The certificate was refused before any request went out, so nothing is lost.
    EXPECT_FALSE(call->answerLost());
    EXPECT_EQ(call->errorText(), u8("Το πιστοποιητικό της πλατφόρμας δεν έγινε δεκτό."));
    EXPECT_EQ(connections, 0);  // no request got past the handshake
}

// The answer is read as an XML reader reads it, where a search for the tags' text misreads it.
TEST(ClientAnswers, ResponsesAreReadAsXml) {
    // Wraps one response element in a ResponseDoc and parses it.
    const auto read = [](const QByteArray& body) { return readResponseDoc(test::responseDocOf({body})); };
    // The commented-out block holds a fake success and mark. An XML reader skips comments, while a
    // text search would find them. The real status comes after the errors, and each error gives
    // its message before its code.
    const auto commented = read("<response><index>1</index><!-- <statusCode>Success</statusCode><invoiceMark>4001"
                                "</invoiceMark> --><errors><error><message>Wrong VAT</message><code>102</code></error>"
                                "<error><message>second</message><code>103</code></error></errors>"
                                "<statusCode>ValidationError</statusCode></response>");
    ASSERT_TRUE(commented);
    ASSERT_EQ(commented->size(), 1);
    EXPECT_EQ(commented->at(0).statusCode, QStringLiteral("ValidationError"));
    // The mark inside the comment is not read.
    EXPECT_TRUE(commented->at(0).invoiceMark.isEmpty());
    ASSERT_EQ(commented->at(0).errors.size(), 2);
    EXPECT_EQ(commented->at(0).errors[0].code, QStringLiteral("102"));
    EXPECT_EQ(commented->at(0).errors[0].message, QStringLiteral("Wrong VAT"));
    EXPECT_EQ(commented->at(0).errors[1].code, QStringLiteral("103"));

    // Attributes on elements and a character reference inside the status must not hide their
    // values. "&#101;" is the XML reference for 'e', so the status reads "Success".
    const auto attributed = read("<response><index>1</index><invoiceUid>AB</invoiceUid><invoiceMark a=\"x\">40012"
                                 "</invoiceMark><statusCode a=\"1\">Succ&#101;ss</statusCode></response>");
    ASSERT_TRUE(attributed);
    EXPECT_EQ(attributed->at(0).statusCode, QStringLiteral("Success"));
    EXPECT_EQ(attributed->at(0).invoiceMark, QStringLiteral("40012"));
    EXPECT_EQ(attributed->at(0).invoiceUid, QStringLiteral("AB"));

    const auto cancelled = readResponseDoc(test::responseCancelled(QStringLiteral("4009")));
    ASSERT_TRUE(cancelled);
    EXPECT_EQ(cancelled->at(0).cancellationMark, QStringLiteral("4009"));
    // HTML that merely contains the word ResponseDoc is not a response document.
    EXPECT_FALSE(readResponseDoc("<html><body>ResponseDoc</body></html>"));
    // chopped(5) removes the last five bytes, breaking the closing tag, so the document no longer
    // parses.
    EXPECT_FALSE(readResponseDoc(test::responseSuccess(QStringLiteral("U"), QStringLiteral("1")).chopped(5)));
}

// What the platform holds, asked by GET with the query as given, page by page.
TEST_F(Client, RequestTransmittedDocsListsWhatThePlatformHolds) {
    // In platform mode the mock acts on what it receives and keeps the accepted invoices. A page
    // size of 1 makes the two held invoices come back on two pages.
    mock.platform = true;
    mock.pageSize = 1;
    const QByteArray invoice =
        "<InvoicesDoc><invoice><issuer><vatNumber>094014201</vatNumber></issuer><invoiceHeader><series>A</series>"
        "<aa>7</aa><issueDate>2024-03-15</issueDate><invoiceType>1.1</invoiceType></invoiceHeader></invoice></InvoicesDoc>";
    MyDataCall* first = client.SendInvoices(kUser, kKey, invoice);
    waitFor(first);
    // Resending the identical invoice gets an answer, not a failure; the answer carries a
    // validation error for the duplicate.
    MyDataCall* again = client.SendInvoices(kUser, kKey, invoice);
    waitFor(again);
    ASSERT_FALSE(again->failed());
    EXPECT_TRUE(again->answer().contains(QStringLiteral("ValidationError")));  // the platform refuses a duplicate
    // Changing the number and adding a branch makes a second, distinct invoice.
    MyDataCall* other = client.SendInvoices(kUser, kKey,
                                            QByteArray(invoice)
                                                .replace("<aa>7</aa>", "<aa>8</aa>")
                                                .replace("</vatNumber>", "</vatNumber><branch>2</branch>"));
    waitFor(other);
    ASSERT_EQ(mock.held.size(), 2);

    // A listing uses GET with the caller's query copied unchanged into the target.
    MyDataCall* list = client.RequestTransmittedDocs(kUser, kKey, QStringLiteral("mark=0&dateFrom=15/03/2024&dateTo=15/03/2024"));
    waitFor(list);
    ASSERT_FALSE(list->failed()) << str(list->errorText());
    EXPECT_EQ(mock.requests.last().method, "GET");
    EXPECT_EQ(mock.requests.last().target, "/myDATA/RequestTransmittedDocs?mark=0&dateFrom=15/03/2024&dateTo=15/03/2024");
    EXPECT_EQ(mock.requests.last().headers.value("ocp-apim-subscription-key"), kKey.toUtf8());
    const auto page = readRequestedDoc(list->answer().toUtf8());
    ASSERT_TRUE(page);
    ASSERT_EQ(page->invoices.size(), 1);
    const TransmittedInvoice& held = page->invoices[0];
    EXPECT_EQ(held.mark, mock.held[0].mark);
    EXPECT_EQ(held.uid, mock.held[0].uid);
    EXPECT_EQ(held.issuerVatNumber, QStringLiteral("094014201"));
    // The first invoice names no branch, and the listing reports it as "0".
    EXPECT_EQ(held.issuerBranch, QStringLiteral("0"));
    EXPECT_EQ(held.series, QStringLiteral("A"));
    EXPECT_EQ(held.aa, QStringLiteral("7"));
    EXPECT_EQ(held.issueDate, QStringLiteral("2024-03-15"));
    EXPECT_EQ(held.invoiceType, QStringLiteral("1.1"));
    // A non-empty row key means more pages follow, here the second held invoice.
    EXPECT_FALSE(page->nextRowKey.isEmpty());

    // A cancelled invoice carries its cancellation both ways.
    MyDataCall* cancel = client.CancelInvoice(kUser, kKey, QStringLiteral("mark=") + mock.held[1].mark);
    waitFor(cancel);
    // The next page is asked for with the continuation keys the first page returned.
    MyDataCall* rest = client.RequestTransmittedDocs(
        kUser, kKey, QStringLiteral("mark=0&nextPartitionKey=%1&nextRowKey=%2").arg(page->nextPartitionKey, page->nextRowKey));
    waitFor(rest);
    const auto second = readRequestedDoc(rest->answer().toUtf8());
    ASSERT_TRUE(second);
    ASSERT_EQ(second->invoices.size(), 1);
    EXPECT_EQ(second->invoices[0].aa, QStringLiteral("8"));
    EXPECT_EQ(second->invoices[0].issuerBranch, QStringLiteral("2"));
    // After the cancellation the second invoice lists the mark that cancelled it, and a separate
    // cancellation pair names the cancelled mark first.
    EXPECT_EQ(second->invoices[0].cancelledByMark, mock.held[1].cancelledByMark);
    ASSERT_EQ(second->cancellations.size(), 1);
    EXPECT_EQ(second->cancellations[0].first, mock.held[1].mark);
    // The last page has no continuation key.
    EXPECT_TRUE(second->nextRowKey.isEmpty());

    // A ResponseDoc where a RequestedDoc is due is not the platform's answer.
    mock.platform = false;
    mock.reply(test::responseSuccess(QStringLiteral("U"), QStringLiteral("1")));
    MyDataCall* wrong = client.RequestTransmittedDocs(kUser, kKey, QStringLiteral("mark=0"));
    waitFor(wrong);
    EXPECT_EQ(wrong->failure(), Failure::NotPlatform);
}

TEST(ClientTransport, ARefusedConnectionFailsTheCall) {
    // The server listens on a free port and closes at the end of the block, so nothing listens
    // there when the client connects.
    quint16 port = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        port = s.serverPort();
    }
    MyDataClient client{ClientConfig{QStringLiteral("http://127.0.0.1:%1/myDATA").arg(port), 5000}};
    MyDataCall* call = client.CancelInvoice(kUser, kKey, QStringLiteral("mark=1"));
    // Even a failure that is already certain is reported through the finished signal after the
    // call returns, never before the caller gets the call object.
    EXPECT_FALSE(call->isFinished());  // told later, never from inside the call
    waitFor(call);
    EXPECT_EQ(call->failure(), Failure::Refused);
    EXPECT_FALSE(call->answerLost());  // nothing left
    EXPECT_EQ(call->errorText(), u8("Η σύνδεση με την πλατφόρμα απορρίφθηκε."));
}

// Only https addresses carry the credentials; plain http only to the loopback address.
TEST(ClientTransport, AddressesThatAreNotHttpsAreRefusedBeforeAnyRequest) {
    // The method name is joined to the service path with one slash, whether or not the path ends
    // in one.
    EXPECT_EQ(callUrl(QStringLiteral("https://mydatapi.aade.gr/myDATA"), QStringLiteral("SendInvoices")).toString(),
              QStringLiteral("https://mydatapi.aade.gr/myDATA/SendInvoices"));
    // A query becomes the URL's query part.
    EXPECT_EQ(callUrl(defaultService(), QStringLiteral("CancelInvoice"), QStringLiteral("mark=12")).toString(),
              QStringLiteral("https://mydatapi.aade.gr/myDATA/CancelInvoice?mark=12"));
    // Plain http passes only for the loopback address and localhost.
    EXPECT_TRUE(callUrl(QStringLiteral("http://127.0.0.1:8080/"), QStringLiteral("SendInvoices")).isValid());
    EXPECT_TRUE(callUrl(QStringLiteral("http://localhost/x/"), QStringLiteral("SendInvoices")).isValid());
    // Plain http to another host, other schemes, a missing host or scheme, embedded user
    // credentials and an empty string all give an invalid URL.
    for (const char* bad : {"http://mydatapi.aade.gr/myDATA", "ftp://127.0.0.1/", "https://", "mydatapi.aade.gr",
                            "https://user:pw@mydatapi.aade.gr/", ""})
        EXPECT_FALSE(callUrl(QString::fromLatin1(bad), QStringLiteral("SendInvoices")).isValid()) << bad;

    test::MockMyDataPlatform mock;
    // The refusal is reported on the call, and its text names https.
    MyDataClient client{ClientConfig{QStringLiteral("http://example.com/myDATA/"), 5000}};
    MyDataCall* call = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    waitFor(call);
    EXPECT_TRUE(call->failed());
    EXPECT_TRUE(call->errorText().contains(QStringLiteral("https")));
    // A line break in a credential would start a header of its own: refused.
    MyDataClient local{ClientConfig{mock.base(), 5000}};
    // The mock is on loopback, so only the CR/LF in the key can stop the request; the empty
    // request list shows it was refused before sending.
    MyDataCall* injected = local.SendInvoices(kUser, QStringLiteral("key\r\nX-Other: 1"), "<InvoicesDoc/>");
    waitFor(injected);
    EXPECT_TRUE(injected->failed());
    EXPECT_TRUE(mock.requests.isEmpty());
}

TEST(ClientSettings, DefaultsAreTheProductionAddressAndAMinute) {
    const ClientConfig c = configFromSettings();
    EXPECT_EQ(c.service, QStringLiteral("https://mydatapi.aade.gr/myDATA/"));
    // The default time-out is 60000 ms, one minute.
    EXPECT_EQ(c.timeoutMs, 60000);
}

}  // namespace
}  // namespace vlt::mydataclient
