// The myDATA client against the mock platform on 127.0.0.1: what travels (headers, body, query),
// the answers the platform writes, and every way a call fails.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTcpServer>

#include "mydataclient/MyDataClient.h"
#include "support/MockMyData.h"
#include "support/TestSupport.h"

namespace vlt::mydataclient {
namespace {

using test::str;
using test::u8;

const QString kUser = QStringLiteral("veltrano_user");
const QString kKey = QStringLiteral("0123456789abcdef0123456789abcdef");

// Waits for the call's end (the mock answers inside this wait).
void waitFor(MyDataCall* call) {
    if (call->isFinished()) return;
    QSignalSpy spy(call, &MyDataCall::finished);
    ASSERT_TRUE(spy.wait(10000));
}

#define EXPECT_VALID_RESPONSE(xml)                                                  \
    do {                                                                            \
        const QString xsd = test::responseSchema();                                 \
        if (xsd.isEmpty()) break;                                                   \
        const QString verdict = test::validateXml(xsd, xml);                        \
        if (verdict == QStringLiteral("no xmllint")) break;                         \
        EXPECT_TRUE(verdict.isEmpty()) << str(verdict) << "\n" << (xml).toStdString(); \
    } while (0)

struct Client : ::testing::Test {
    test::MockMyDataPlatform mock;
    MyDataClient client{ClientConfig{mock.base(), 5000}};
};

TEST_F(Client, SendPostsTheXmlBytesWithBothHeadersAndReadsTheAnswer) {
    const QByteArray xml = u8("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InvoicesDoc><x>ΑΘΗΝΑ € ά</x></InvoicesDoc>\n").toUtf8();
    const QByteArray answer = test::responseSuccess(QStringLiteral("A1B2C3"), QStringLiteral("400001234567"));
    EXPECT_VALID_RESPONSE(answer);
    mock.reply(answer);
    MyDataCall* call = client.SendInvoices(kUser, kKey, xml);
    waitFor(call);
    EXPECT_FALSE(call->failed()) << str(call->errorText());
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
    const QByteArray good = test::responseSuccess(QStringLiteral("U"), QStringLiteral("1"));
    struct Case {
        const char* what;
        std::function<void()> queue;
        bool failed;
    };
    const QList<Case> cases = {
        {"success", [&] { mock.reply(good); }, false},
        {"several responses",
         [&] {
             mock.reply(test::responseDocOf({test::successElement(QStringLiteral("U1"), QStringLiteral("11"), 1),
                                             test::errorsElement({{QStringLiteral("101"), QStringLiteral("x")}},
                                                                 QStringLiteral("ValidationError"), 2)}));
         },
         false},
        {"an error list", [&] {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.queue();
        MyDataCall* call = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
        waitFor(call);
        EXPECT_EQ(call->failed(), c.failed);
        if (c.failed) {
            EXPECT_FALSE(call->errorText().isEmpty());
            EXPECT_FALSE(call->errorText().contains(kKey));
        }
    }
    for (const QByteArray& valid :
         {good, test::responseErrors({{QStringLiteral("101"), QStringLiteral("a")}, {QStringLiteral("102"), QStringLiteral("b")}}),
          test::responseCancelled(QStringLiteral("7"))})
        EXPECT_VALID_RESPONSE(valid);
}

TEST_F(Client, ATimeOutFailsTheCall) {
    MyDataClient quick{ClientConfig{mock.base(), 300}};
    mock.hang();
    MyDataCall* call = quick.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    waitFor(call);
    EXPECT_TRUE(call->failed());
    EXPECT_EQ(call->errorText(), u8("Η πλατφόρμα δεν απάντησε εγκαίρως."));
}

TEST(ClientTransport, ARefusedConnectionFailsTheCall) {
    quint16 port = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        port = s.serverPort();
    }
    MyDataClient client{ClientConfig{QStringLiteral("http://127.0.0.1:%1/myDATA").arg(port), 5000}};
    MyDataCall* call = client.CancelInvoice(kUser, kKey, QStringLiteral("mark=1"));
    EXPECT_FALSE(call->isFinished());  // told later, never from inside the call
    waitFor(call);
    EXPECT_TRUE(call->failed());
    EXPECT_EQ(call->errorText(), u8("Η σύνδεση με την πλατφόρμα απορρίφθηκε."));
}

// Only https addresses carry the credentials; plain http only to the loopback address.
TEST(ClientTransport, AddressesThatAreNotHttpsAreRefusedBeforeAnyRequest) {
    EXPECT_EQ(callUrl(QStringLiteral("https://mydatapi.aade.gr/myDATA"), QStringLiteral("SendInvoices")).toString(),
              QStringLiteral("https://mydatapi.aade.gr/myDATA/SendInvoices"));
    EXPECT_EQ(callUrl(defaultService(), QStringLiteral("CancelInvoice"), QStringLiteral("mark=12")).toString(),
              QStringLiteral("https://mydatapi.aade.gr/myDATA/CancelInvoice?mark=12"));
    EXPECT_TRUE(callUrl(QStringLiteral("http://127.0.0.1:8080/"), QStringLiteral("SendInvoices")).isValid());
    EXPECT_TRUE(callUrl(QStringLiteral("http://localhost/x/"), QStringLiteral("SendInvoices")).isValid());
    for (const char* bad : {"http://mydatapi.aade.gr/myDATA", "ftp://127.0.0.1/", "https://", "mydatapi.aade.gr",
                            "https://user:pw@mydatapi.aade.gr/", ""})
        EXPECT_FALSE(callUrl(QString::fromLatin1(bad), QStringLiteral("SendInvoices")).isValid()) << bad;

    test::MockMyDataPlatform mock;
    MyDataClient client{ClientConfig{QStringLiteral("http://example.com/myDATA/"), 5000}};
    MyDataCall* call = client.SendInvoices(kUser, kKey, "<InvoicesDoc/>");
    waitFor(call);
    EXPECT_TRUE(call->failed());
    EXPECT_TRUE(call->errorText().contains(QStringLiteral("https")));
    // A line break in a credential would start a header of its own: refused.
    MyDataClient local{ClientConfig{mock.base(), 5000}};
    MyDataCall* injected = local.SendInvoices(kUser, QStringLiteral("key\r\nX-Other: 1"), "<InvoicesDoc/>");
    waitFor(injected);
    EXPECT_TRUE(injected->failed());
    EXPECT_TRUE(mock.requests.isEmpty());
}

TEST(ClientSettings, DefaultsAreTheProductionAddressAndAMinute) {
    const ClientConfig c = configFromSettings();
    EXPECT_EQ(c.service, QStringLiteral("https://mydatapi.aade.gr/myDATA/"));
    EXPECT_EQ(c.timeoutMs, 60000);
}

}  // namespace
}  // namespace vlt::mydataclient
