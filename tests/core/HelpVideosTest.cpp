// The help videos of the main window (the service's list, the panel, the opening of a video)
// and the help pages of the menu "Βοήθητικά".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkProxy>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <iterator>
#include <memory>

#include "core/mainwindow/HelpPages.h"
#include "core/mainwindow/HelpVideos.h"
#include "platform/Paths.h"
#include "platform/StringGrid.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// The closing part of every failure message, which has the form number-text-problem.
const QString kProblem = QStringLiteral("Πρόβλημα με την εισαγωγή των στοιχείων");
// The longest time any single wait in these tests may take.
constexpr int kWaitMs = 5000;

// Builds one line in the service's format; for example videoLine("T1", "l") gives
// "<CODE>T1<DESCR>l<LINK>".
QString videoLine(const QString& title, const QString& link) {
    return QStringLiteral("<CODE>") + title + QStringLiteral("<DESCR>") + link + QStringLiteral("<LINK>");
}

// ---- the service's answer, line by line ----

struct ParseCase {
    const char* name;
    QString body;
    std::vector<std::pair<QString, QString>> videos;  // title, link
    // The position of the first failing line, counted among lines that hold text, so blank lines
    // are not counted.
    int failedLine;                                   // 0: no failure
    // The failing line's text with its line end removed.
    QString failedText;
};

class ParseHelpVideos : public ::testing::TestWithParam<ParseCase> {};

// ok() must be true exactly when no line failed.
TEST_P(ParseHelpVideos, ReadsEachLineWhole) {
    const ParseCase& c = GetParam();
    const HelpVideoList list = parseHelpVideos(c.body);
    ASSERT_EQ(list.videos.size(), c.videos.size());
    for (size_t i = 0; i < c.videos.size(); ++i) {
        EXPECT_EQ(list.videos[i].title, c.videos[i].first) << "video " << i + 1;
        EXPECT_EQ(list.videos[i].link, c.videos[i].second) << "video " << i + 1;
    }
    EXPECT_EQ(list.failedLine, c.failedLine);
    EXPECT_EQ(list.failedText, c.failedText);
    EXPECT_EQ(list.ok(), c.failedLine == 0);
}

QString elevenVideos() {
    QStringList lines;
    for (int n = 1; n <= 11; ++n) lines << videoLine(QStringLiteral("T") + QString::number(n), QStringLiteral("l"));
    return lines.join(QLatin1Char('\n'));
}

std::vector<std::pair<QString, QString>> tenVideos() {
    std::vector<std::pair<QString, QString>> v;
    for (int n = 1; n <= 10; ++n) v.emplace_back(QStringLiteral("T") + QString::number(n), QStringLiteral("l"));
    return v;
}

const QString kA = videoLine(QStringLiteral("Άνοιγμα εταιρείας"), QStringLiteral("abc123"));
// The link holds '/', '?', '&' and '=' to show that links are kept exactly as written.
const QString kB = videoLine(QStringLiteral("Βιβλία"), QStringLiteral("x/y?z=1&w=2"));

// Makes gtest show a case by its name instead of a byte dump.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// These cases show that line ends may be LF, CRLF or LF followed by CR, and that blank lines are
// skipped. Text outside the markers is dropped, while spaces inside the title are kept. A line
// missing a marker, or with markers out of order, stops the parse at that line, and the videos
// read before it remain. A line of spaces is not blank and fails. In FailureAfterBlankLines "κάτι
// άλλο" is the fifth physical line but only the second with text, so failedLine is 2 and kB is not
// read.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseHelpVideos,
    ::testing::Values(
        ParseCase{"Empty", QString(), {}, 0, {}},
        ParseCase{"OnlyLineEnds", QStringLiteral("\r\n\n\r\n"), {}, 0, {}},
        ParseCase{"Lf", kA + u'\n' + kB,
                  {{QStringLiteral("Άνοιγμα εταιρείας"), QStringLiteral("abc123")},
                   {QStringLiteral("Βιβλία"), QStringLiteral("x/y?z=1&w=2")}}, 0, {}},
        ParseCase{"CrLfWithClosingLineEnd", kA + QStringLiteral("\r\n") + kB + QStringLiteral("\r\n"),
                  {{QStringLiteral("Άνοιγμα εταιρείας"), QStringLiteral("abc123")},
                   {QStringLiteral("Βιβλία"), QStringLiteral("x/y?z=1&w=2")}}, 0, {}},
        ParseCase{"LfCr", kA + QStringLiteral("\n\r") + kB,
                  {{QStringLiteral("Άνοιγμα εταιρείας"), QStringLiteral("abc123")},
                   {QStringLiteral("Βιβλία"), QStringLiteral("x/y?z=1&w=2")}}, 0, {}},
        // Every line but the first begins with the marker: none may lose a character.
        ParseCase{"LinesBeginWithTheMarker",
                  videoLine(QStringLiteral("1"), QStringLiteral("a")) + u'\n' + videoLine(QStringLiteral("2"), QStringLiteral("b")) +
                      u'\n' + videoLine(QStringLiteral("3"), QStringLiteral("c")),
                  {{QStringLiteral("1"), QStringLiteral("a")}, {QStringLiteral("2"), QStringLiteral("b")},
                   {QStringLiteral("3"), QStringLiteral("c")}}, 0, {}},
        ParseCase{"TextAroundTheMarkersIgnored",
                  QStringLiteral("1) <CODE> Τίτλος <DESCR>lnk<LINK> τέλος"),
                  {{QStringLiteral(" Τίτλος "), QStringLiteral("lnk")}}, 0, {}},
        ParseCase{"BlankLinesSkipped", QStringLiteral("\n\n") + kA + QStringLiteral("\r\n\r\n\n") + kB + u'\n',
                  {{QStringLiteral("Άνοιγμα εταιρείας"), QStringLiteral("abc123")},
                   {QStringLiteral("Βιβλία"), QStringLiteral("x/y?z=1&w=2")}}, 0, {}},
        // The failure names the line's position among the lines that hold text.
        ParseCase{"FailureAfterBlankLines", kA + QStringLiteral("\n\n\nκάτι άλλο\r\n") + kB,
                  {{QStringLiteral("Άνοιγμα εταιρείας"), QStringLiteral("abc123")}}, 2, QStringLiteral("κάτι άλλο")},
        ParseCase{"NoLinkMarker", QStringLiteral("<CODE>Τ<DESCR>l"), {}, 1, QStringLiteral("<CODE>Τ<DESCR>l")},
        ParseCase{"NoCodeMarker", kA + QStringLiteral("\nΤ<DESCR>l<LINK>"),
                  {{QStringLiteral("Άνοιγμα εταιρείας"), QStringLiteral("abc123")}}, 2, QStringLiteral("Τ<DESCR>l<LINK>")},
        ParseCase{"NoDescrMarker", QStringLiteral("<CODE>Τ<LINK>"), {}, 1, QStringLiteral("<CODE>Τ<LINK>")},
        ParseCase{"MarkersOutOfOrder", QStringLiteral("<DESCR>l<CODE>Τ<LINK>"), {}, 1, QStringLiteral("<DESCR>l<CODE>Τ<LINK>")},
        ParseCase{"LinkBeforeDescr", QStringLiteral("<CODE>Τ<LINK>l<DESCR>"), {}, 1, QStringLiteral("<CODE>Τ<LINK>l<DESCR>")},
        ParseCase{"BlanksOnlyIsNoVideo", QStringLiteral("  \r\n"), {}, 1, QStringLiteral("  ")},
        ParseCase{"EmptyLinkAndTitle", QStringLiteral("<CODE>Χωρίς σύνδεσμο<DESCR><LINK>\n<CODE><DESCR>l<LINK>"),
                  {{QStringLiteral("Χωρίς σύνδεσμο"), QString()}, {QString(), QStringLiteral("l")}}, 0, {}},
        ParseCase{"EleventhVideoFails", elevenVideos(), tenVideos(), 11, videoLine(QStringLiteral("T11"), QStringLiteral("l"))}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(HelpVideoAddresses, JoinTheBaseWithOrWithoutClosingSlash) {
    struct Case {
        QString base;
        QString list;  // empty: no address
    };
    const Case cases[] = {
        {QStringLiteral("http://127.0.0.1:8080/"), QStringLiteral("http://127.0.0.1:8080/help/videos/list?app=1")},
        {QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("http://127.0.0.1:8080/help/videos/list?app=1")},
        {QStringLiteral(" https://videos.example/app "), QStringLiteral("https://videos.example/app/help/videos/list?app=1")},
        {QStringLiteral("https://videos.example/app/?x=1#y"), QStringLiteral("https://videos.example/app/help/videos/list?app=1")},
        {QStringLiteral("ftp://videos.example/"), QString()},
        {QStringLiteral("file:///tmp/"), QString()},
        {QStringLiteral("127.0.0.1:8080"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        const QUrl url = helpVideoListUrl(c.base);
        if (c.list.isEmpty()) {
            EXPECT_FALSE(url.isValid()) << c.base.toStdString();
        } else {
            EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.list) << c.base.toStdString();
        }
    }
    // The settings key that names the service, which the panel tests set and remove.
    EXPECT_EQ(helpVideoServiceSetting(), QStringLiteral("HelpVideoService"));
}

// ---- a small HTTP server for the panel ----

QByteArray httpResponse(const QByteArray& body, int status = 200) {
    // Any status other than 200 gets the reason " Error".
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") + "\r\n";
    r += "Content-Type: text/plain; charset=utf-8\r\n";
    r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    // The length is taken from the body, and the connection closes after one answer.
    r += "Connection: close\r\n\r\n";
    return r + body;
}

// Answers every request with one canned response; with hold set it reads the request and
// never answers.
struct TestServer {
    QTcpServer server;
    QByteArray response;
    bool hold = false;
    QList<QByteArray> requests;  // the request heads, in order
    // QPointer turns null once a socket is deleted after disconnecting, so the list never keeps a
    // dangling pointer.
    QList<QPointer<QTcpSocket>> connections;

    TestServer() {
        // Port 0 lets the system pick a free port, which base() then reports.
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this] {
            // One newConnection signal may cover several pending sockets, so all of them are
            // taken.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connections << socket;
                // A request head may arrive over several reads, so each socket collects into its
                // own buffer, which the readyRead lambda keeps alive.
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    *buffer += socket->readAll();
                    // The head ends at the first blank line; until it arrives, nothing is
                    // recorded.
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    // The head is recorded even when hold is set, so tests can see that a request
                    // arrived that will never be answered.
                    requests << buffer->left(end);
                    buffer->clear();
                    if (hold) return;
                    socket->write(response);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Waits until the client has closed the first connection.
    bool firstConnectionClosed() {
        // value(0) gives a null pointer when no connection was ever made, which counts as closed.
        QPointer<QTcpSocket> socket = connections.value(0);
        if (!socket || socket->state() == QAbstractSocket::UnconnectedState) return true;
        QSignalSpy closed(socket.data(), &QTcpSocket::disconnected);
        return closed.wait(kWaitMs);
    }
    // QTcpServer::serverPort returns 0 once the server stops listening, so callers take these
    // addresses before closing the server.
    QString base() const { return QStringLiteral("http://127.0.0.1:") + QString::number(server.serverPort()); }
    QString listAddress() const { return base() + QStringLiteral("/help/videos/list?app=1"); }
};

class HelpVideoPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a proxy, requests go straight to the local test server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // Removing the setting before and after each test means every test starts with no service
        // set unless it sets one.
        paths::settings().remove(helpVideoServiceSetting());
    }
    void TearDown() override { paths::settings().remove(helpVideoServiceSetting()); }

    static void setService(const QString& base) { paths::settings().setValue(helpVideoServiceSetting(), base); }

    // Loads the panel and waits for the fill to end.
    static void load(THelpVideoPanel& panel) {
        // The spy is made before the call because the signal may be emitted inside LoadHelpVideos
        // itself, as it is when no service is set. The wait only runs if nothing has arrived yet.
        QSignalSpy loaded(&panel, &THelpVideoPanel::videosLoaded);
        panel.LoadHelpVideos();
        if (loaded.isEmpty()) {
            ASSERT_TRUE(loaded.wait(kWaitMs)) << "no end of the fill";
        }
        EXPECT_EQ(loaded.size(), 1);
    }

    // isHidden is used rather than isVisible, so panels count as shown even when the parent panel
    // was never shown.
    static QStringList shownCaptions(const THelpVideoPanel& panel) {
        QStringList captions;
        for (int n = 1; n <= kHelpVideoPanels; ++n)
            if (!panel.pnVideo(n)->isHidden()) captions << panel.pnVideo(n)->text();
        return captions;
    }

    static void click(THelpVideoPanel& panel, int n) {
        // The point (10, 10) lies inside the 22-pixel-high label.
        QTest::mouseClick(panel.pnVideo(n), Qt::LeftButton, {}, QPoint(10, 10));
    }

    // Records the messages the code under test shows, so the tests can check them.
    test::ScriptedDialogs& dlgs = test::dialogs();
};

TEST_F(HelpVideoPanelTest, LayoutBeforeAnyLoad) {
    THelpVideoPanel panel;
    EXPECT_EQ(panel.objectName(), QStringLiteral("pnVideoHelp"));
    EXPECT_EQ(panel.width(), 300);
    EXPECT_EQ(panel.palette().color(QPalette::Window), QColor(70, 143, 222));
    EXPECT_EQ(panel.pnVideosTitle->objectName(), QStringLiteral("pnVideosTitle"));
    EXPECT_EQ(panel.pnVideosTitle->text(), QStringLiteral("Βίντεο οδηγιών χρήσης της εφαρμογής "));
    EXPECT_TRUE(panel.pnVideosTitle->font().bold());
    EXPECT_EQ(panel.pnVideosTitle->height(), 21);
    EXPECT_EQ(panel.sgVideos->objectName(), QStringLiteral("sgVideos"));
    EXPECT_TRUE(panel.sgVideos->isHidden());
    EXPECT_EQ(panel.sgVideos->colCount(), 2);
    EXPECT_EQ(panel.sgVideos->rowCount(), 0);
    for (int n = 1; n <= kHelpVideoPanels; ++n) {
        QLabel* video = panel.pnVideo(n);
        ASSERT_NE(video, nullptr);
        EXPECT_EQ(panel.findChild<QLabel*>(QStringLiteral("pnVideo") + QString::number(n)), video);
        EXPECT_EQ(video->property("tag").toInt(), n);
        EXPECT_EQ(video->height(), 22);
        EXPECT_TRUE(video->isHidden());
        EXPECT_EQ(video->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_EQ(video->palette().color(QPalette::Window), QColor(Qt::white));
    }
    // Panels are numbered 1 to kHelpVideoPanels; 0 and 11 give no label.
    EXPECT_EQ(panel.pnVideo(0), nullptr);
    EXPECT_EQ(panel.pnVideo(11), nullptr);
}

TEST_F(HelpVideoPanelTest, TwelveLinesShowTenPanelsThenTheFailureOfLine11) {
    TestServer server;
    QStringList lines;
    for (int n = 1; n <= 12; ++n)
        lines << videoLine(QStringLiteral("Βίντεο ") + QString::number(n), QStringLiteral("v") + QString::number(n));
    server.response = httpResponse(lines.join(QStringLiteral("\r\n")).toUtf8());
    setService(server.base());

    THelpVideoPanel panel;
    panel.show();
    load(panel);

    QStringList expected;
    // Each caption is two spaces, the video's number, a dot and the title.
    for (int n = 1; n <= 10; ++n) expected << QStringLiteral("  ") + QString::number(n) + QStringLiteral(".Βίντεο ") + QString::number(n);
    EXPECT_EQ(shownCaptions(panel), expected);
    EXPECT_EQ(dlgs.messages, QStringList{QStringLiteral("11-") + lines[10] + QLatin1Char('-') + kProblem});

    // The grid holds one row per shown video; its look is set after the fill.
    ASSERT_EQ(panel.sgVideos->rowCount(), 10);
    EXPECT_EQ(panel.sgVideos->cell(0, 9), QStringLiteral("Βίντεο 10"));
    EXPECT_EQ(panel.sgVideos->cell(1, 9), QStringLiteral("v10"));
    EXPECT_FALSE(panel.sgVideos->showGrid());
    EXPECT_TRUE(panel.sgVideos->isColumnHidden(1));
    // One pixel narrower than the 300-pixel panel.
    EXPECT_EQ(panel.sgVideos->colWidth(0), 299);
    // The 21-pixel title, a gap of 10, then ten 22-pixel panels, which makes 251.
    EXPECT_EQ(panel.contentHeight(), 21 + 10 + 10 * 22);
    // Stacked top to bottom in number order under the title.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(panel.pnVideosTitle->y(), 0);
    // Panel n starts at 31 + (n - 1) * 22, so panel 10 sits at 229.
    for (int n = 1; n <= 10; ++n) EXPECT_EQ(panel.pnVideo(n)->y(), 21 + 10 + (n - 1) * 22) << n;

    // One GET with the service's headers.
    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray head = server.requests[0];
    EXPECT_TRUE(head.startsWith("GET /help/videos/list?app=1 HTTP/1.1\r\n")) << head.toStdString();
    // The request must carry exactly these Accept and User-Agent headers.
    EXPECT_TRUE(head.contains("\r\nAccept: text/html, */*\r\n")) << head.toStdString();
    EXPECT_TRUE(head.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n")) << head.toStdString();

    // Hiding and showing the panel keeps its videos.
    panel.hide();
    panel.show();
    EXPECT_EQ(shownCaptions(panel), expected);
    for (int n = 1; n <= 10; ++n) EXPECT_TRUE(panel.pnVideo(n)->isVisible()) << n;
}

TEST_F(HelpVideoPanelTest, FewerVideosSizeThePanelAndSayNothing) {
    TestServer server;
    server.response = httpResponse((videoLine(QStringLiteral("Α"), QStringLiteral("a")) + QStringLiteral("\n") +
                                    videoLine(QStringLiteral("Β"), QStringLiteral("b")) + QStringLiteral("\n"))
                                       .toUtf8());
    // A base with a closing slash gives the same request path as one without it.
    setService(server.base() + QLatin1Char('/'));
    THelpVideoPanel panel;
    load(panel);
    EXPECT_EQ(shownCaptions(panel), (QStringList{QStringLiteral("  1.Α"), QStringLiteral("  2.Β")}));
    EXPECT_TRUE(dlgs.messages.isEmpty()) << dlgs.messages.join(u'|').toStdString();
    EXPECT_EQ(panel.contentHeight(), 21 + 10 + 2 * 22);
    EXPECT_EQ(panel.sgVideos->rowCount(), 2);
    ASSERT_EQ(server.requests.size(), 1);
    EXPECT_TRUE(server.requests[0].startsWith("GET /help/videos/list?app=1 HTTP/1.1\r\n"));

    // A second load starts from empty panels: a shorter list leaves no old panel behind.
    server.response = httpResponse(videoLine(QStringLiteral("Γ"), QStringLiteral("c")).toUtf8());
    load(panel);
    EXPECT_EQ(shownCaptions(panel), QStringList{QStringLiteral("  1.Γ")});
    EXPECT_EQ(panel.sgVideos->rowCount(), 1);
    EXPECT_EQ(panel.contentHeight(), 21 + 10 + 22);
}

// Every failure to get a usable answer is reported as message 0 with the list address. An invalid
// UTF-8 byte in the second line rejects the whole answer, so even the good first line is not
// shown.
TEST_F(HelpVideoPanelTest, FailedRequestsGiveTheMessageNumberedZero) {
    struct Case {
        const char* name;
        int status;           // 0: nobody listens on the port
        QByteArray body;
    };
    const Case cases[] = {
        {"Unreachable", 0, {}},
        {"HttpError", 500, "<CODE>a<DESCR>b<LINK>"},
        {"NotFound", 404, {}},
        {"InvalidUtf8", 200, QByteArray("<CODE>ok<DESCR>b<LINK>\n<CODE>\xff\xfe<DESCR>b<LINK>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dlgs.reset();
        TestServer server;
        // The address is taken before the server may be closed, while it still reports its port.
        const QString address = server.listAddress();
        setService(server.base());
        // Closing the server after it has taken a port leaves nothing listening there.
        if (c.status == 0) server.server.close();
        else server.response = httpResponse(c.body, c.status);
        THelpVideoPanel panel;
        load(panel);
        EXPECT_EQ(dlgs.messages, QStringList{QStringLiteral("0-") + address + QLatin1Char('-') + kProblem});
        EXPECT_TRUE(shownCaptions(panel).isEmpty());
        EXPECT_EQ(panel.sgVideos->rowCount(), 0);
        // Only the title and the gap remain when no video is shown.
        EXPECT_EQ(panel.contentHeight(), 21 + 10);
        EXPECT_FALSE(panel.loading());
    }
}

TEST_F(HelpVideoPanelTest, AServiceThatNeverAnswersEndsWithTheTimeOut) {
    TestServer silent;
    silent.hold = true;
    setService(silent.base());
    THelpVideoPanel panel;
    load(panel);  // the transfer time-out (2 s) ends the wait
    EXPECT_EQ(dlgs.messages, QStringList{QStringLiteral("0-") + silent.listAddress() + QLatin1Char('-') + kProblem});
    // The single recorded request shows that the request was sent once and not retried.
    EXPECT_EQ(silent.requests.size(), 1);
    EXPECT_FALSE(panel.loading());
}

// The address in the message is the base joined with the list path, even though it is not a web
// address. With no server running, no request can have been answered.
TEST_F(HelpVideoPanelTest, AnAddressThatIsNoWebAddressIsReportedWithoutARequest) {
    setService(QStringLiteral("ftp://127.0.0.1/"));
    THelpVideoPanel panel;
    load(panel);
    EXPECT_EQ(dlgs.messages,
              QStringList{QStringLiteral("0-ftp://127.0.0.1/help/videos/list?app=1-") + kProblem});
    EXPECT_FALSE(panel.loading());
}

TEST_F(HelpVideoPanelTest, NoServiceSetMeansNoRequestAndNoMessage) {
    THelpVideoPanel panel;
    QSignalSpy loaded(&panel, &THelpVideoPanel::videosLoaded);
    panel.LoadHelpVideos();
    // Without a service the fill ends inside LoadHelpVideos, so the signal has already been
    // emitted once by the time the call returns.
    EXPECT_EQ(loaded.size(), 1);  // over at once
    EXPECT_FALSE(panel.loading());
    EXPECT_TRUE(dlgs.messages.isEmpty());
    EXPECT_TRUE(shownCaptions(panel).isEmpty());
    // With no videos loaded, clicking panel 1 opens nothing.
    panel.HelpVideosClick(1);
    EXPECT_TRUE(test::openedUrls().isEmpty());
    // The panel is not left empty: it says that no service is set, and where to set it.
    EXPECT_FALSE(panel.lbNoService->isHidden());
    // The notice names the settings key and the settings file where the service is set.
    EXPECT_TRUE(panel.lbNoService->text().startsWith(QStringLiteral("Δεν έχει οριστεί υπηρεσία βίντεο οδηγιών.")));
    EXPECT_TRUE(panel.lbNoService->text().contains(QStringLiteral("\"HelpVideoService\"")));
    EXPECT_TRUE(panel.lbNoService->text().contains(paths::settings().fileName()));
    EXPECT_GT(panel.contentHeight(), 21 + 10);
}

TEST_F(HelpVideoPanelTest, ClickOpensThePlayAddressWithTheLinkEncoded) {
    // The links hold characters that would change a URL's path, query or fragment if they were
    // inserted unencoded.
    const QStringList links = {
        QStringLiteral("abc123"),
        QStringLiteral("a&b=c"),
        QStringLiteral("../../admin/x"),
        QStringLiteral("http://evil.example/steal?x=1#frag"),
        QStringLiteral("κενά και + σύμβολα%20"),
    };
    TestServer server;
    QStringList lines;
    for (int i = 0; i < links.size(); ++i) lines << videoLine(QStringLiteral("Τ") + QString::number(i + 1), links[i]);
    // A sixth video with an empty link, to check that clicking it opens nothing.
    lines << videoLine(QStringLiteral("Χωρίς σύνδεσμο"), QString());
    server.response = httpResponse(lines.join(u'\n').toUtf8());
    setService(server.base() + QLatin1Char('/'));
    THelpVideoPanel panel;
    panel.show();
    load(panel);
    ASSERT_EQ(shownCaptions(panel).size(), links.size() + 1);
    ASSERT_TRUE(dlgs.messages.isEmpty());

    for (int i = 0; i < links.size(); ++i) {
        SCOPED_TRACE(links[i].toStdString());
        test::openedUrls().clear();
        click(panel, i + 1);
        ASSERT_EQ(test::openedUrls().size(), 1);
        const QUrl url = test::openedUrls().first();
        EXPECT_EQ(url.scheme(), QStringLiteral("http"));
        EXPECT_EQ(url.host(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(url.port(), int(server.server.serverPort()));
        EXPECT_EQ(url.path(), QStringLiteral("/help/videos/play"));
        EXPECT_TRUE(url.fragment().isNull());
        // The query must be exactly "lnk=" followed by the percent-encoded link, so a '&', '#' or
        // "../" in a link cannot add query items, a fragment or path steps. Decoding it must give
        // back the link unchanged.
        EXPECT_EQ(url.query(QUrl::FullyEncoded), QStringLiteral("lnk=") + QString::fromLatin1(QUrl::toPercentEncoding(links[i])));
        const QUrlQuery query(url);
        ASSERT_EQ(query.queryItems().size(), 1);
        EXPECT_EQ(query.queryItemValue(QStringLiteral("lnk"), QUrl::FullyDecoded), links[i]);
    }
    // After the loop the single opened URL is the one for the last link, checked here in full
    // against the service base.
    EXPECT_EQ(test::openedUrls().first().toString(QUrl::FullyEncoded),
              server.base() + QStringLiteral("/help/videos/play?lnk=") +
                  QString::fromLatin1(QUrl::toPercentEncoding(links.last())));

    // The panel without a link, a panel not filled and numbers outside do nothing.
    test::openedUrls().clear();
    // Panel 6 has no link, panel 7 was never filled, and 0 and 11 are outside the panel numbers.
    click(panel, int(links.size()) + 1);
    panel.HelpVideosClick(int(links.size()) + 2);
    panel.HelpVideosClick(0);
    panel.HelpVideosClick(11);
    EXPECT_TRUE(test::openedUrls().isEmpty());

    // The handler by its number opens the same as the click.
    panel.HelpVideosClick(1);
    ASSERT_EQ(test::openedUrls().size(), 1);
    EXPECT_EQ(test::openedUrls().first().toString(QUrl::FullyEncoded), server.base() + QStringLiteral("/help/videos/play?lnk=abc123"));
}

TEST_F(HelpVideoPanelTest, ASecondLoadAbandonsTheFirst) {
    TestServer slow;
    slow.hold = true;
    setService(slow.base());
    THelpVideoPanel panel;
    QSignalSpy loaded(&panel, &THelpVideoPanel::videosLoaded);
    QSignalSpy asked(&slow.server, &QTcpServer::newConnection);
    panel.LoadHelpVideos();
    // Waits for the connection and then for the request head, so the first request is known to be
    // under way before the second load starts.
    ASSERT_TRUE(asked.wait(kWaitMs));
    // The first request under way: its head has reached the server, which holds it. (A request
    // abandoned while its connection is open but before it is written leaves that connection idle
    // in the manager's pool, where the server cannot tell it from a slow client.)
    ASSERT_TRUE(QTest::qWaitFor([&] { return slow.requests.size() == 1; }, kWaitMs));
    EXPECT_TRUE(panel.loading());

    TestServer fast;
    fast.response = httpResponse(videoLine(QStringLiteral("Νέο"), QStringLiteral("n")).toUtf8());
    setService(fast.base());
    auto* http = panel.findChild<QNetworkAccessManager*>();
    ASSERT_NE(http, nullptr);
    // Spies on the panel's own network manager, the only one it has as a child.
    QSignalSpy ended(http, &QNetworkAccessManager::finished);
    panel.LoadHelpVideos();
    // The first request is cancelled at once, not left to its time-out.
    ASSERT_EQ(ended.size(), 1);
    EXPECT_EQ(ended[0][0].value<QNetworkReply*>()->error(), QNetworkReply::OperationCanceledError);
    ASSERT_TRUE(loaded.wait(kWaitMs));
    // The abandoned load emits no videosLoaded of its own; only the second load is counted.
    EXPECT_EQ(loaded.size(), 1);
    // The cancellation also closes the connection the slow server was holding open.
    EXPECT_TRUE(slow.firstConnectionClosed());
    EXPECT_FALSE(panel.loading());
    EXPECT_EQ(shownCaptions(panel), QStringList{QStringLiteral("  1.Νέο")});
    EXPECT_TRUE(dlgs.messages.isEmpty()) << dlgs.messages.join(u'|').toStdString();

    // The abandoned request's link service is not the one clicked.
    panel.HelpVideosClick(1);
    ASSERT_EQ(test::openedUrls().size(), 1);
    // The opened link uses the port of the service that answered, not the port of the abandoned
    // one.
    EXPECT_EQ(test::openedUrls().first().port(), int(fast.server.serverPort()));
}

TEST_F(HelpVideoPanelTest, DestroyingThePanelWhileAskingIsSafe) {
    TestServer slow;
    slow.hold = true;
    setService(slow.base());
    auto panel = std::make_unique<THelpVideoPanel>();
    QSignalSpy asked(&slow.server, &QTcpServer::newConnection);
    panel->LoadHelpVideos();
    ASSERT_TRUE(asked.wait(kWaitMs));
    ASSERT_TRUE(panel->loading());
    // The spy is made before the reset, while the manager still exists, so it can catch the
    // finished signal emitted during destruction.
    QSignalSpy ended(panel->findChild<QNetworkAccessManager*>(), &QNetworkAccessManager::finished);
    panel.reset();
    // Destroying the panel ends its request once, and no message is shown.
    EXPECT_EQ(ended.size(), 1);
    // The request is abandoned with the panel; nothing may reach the destroyed panel.
    EXPECT_TRUE(slow.firstConnectionClosed());
    EXPECT_TRUE(dlgs.messages.isEmpty());
}

// ---- help pages ----

TEST(HelpPages, ItemsInMenuOrder) {
    struct Item {
        const char* caption;
        const char* name;
        const char* file;
        bool hidden;
    };
    // The order of this list is the order of the menu, and the hidden entries are the PDF manuals.
    const Item expected[] = {
        {"Οδηγίες", "N83", "Help.pdf", true},
        {"Αρχικά Βήματα Χρήσης", "N84", "Help_Start.pdf", true},
        {"Απόδοση ΑΦΜ", "N85", "Temp/ΑΦΜ.html", false},
        {"Μεταβολές Στοιχείων Μητρώου", "N86", "Temp/Μητρώο.html", false},
        {"Διαδικασία Έναρξης", "N87", "Temp/Εναρξη.html", false},
        {"Διαδικασία Διακοπής", "N91", "Temp/Διακοπή.html", false},
        {"Έκδοση Φορολογικής Ενημερότητας", "N81", "Temp/Ενημερότητα.html", false},
        {"Περί Αποσβέσεων", "N98", "Temp/Αποσβέσεις.html", false},
    };
    const auto& items = helpPageItems();
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].caption, QString::fromUtf8(expected[i].caption)) << i;
        EXPECT_EQ(items[i].name, QString::fromUtf8(expected[i].name)) << i;
        EXPECT_EQ(items[i].file, QString::fromUtf8(expected[i].file)) << i;
        EXPECT_EQ(items[i].hidden, expected[i].hidden) << i;
    }
}

TEST(HelpPages, EveryPageShipsAsAGreekUtf8Page) {
    for (const HelpPageItem& item : helpPageItems()) {
        SCOPED_TRACE(item.file.toStdString());
        // Hidden items have no shipped resource. Every other item is shipped under ":/help/" by
        // its file name, without the Temp folder.
        const QString resource = helpPageResource(item.file);
        if (item.hidden) {
            EXPECT_TRUE(resource.isEmpty());
            continue;
        }
        EXPECT_EQ(resource, QStringLiteral(":/help/") + QFileInfo(item.file).fileName());
        QFile file(resource);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        // The decoder reports any invalid byte through hasError, so the page must decode as UTF-8
        // without any error.
        EXPECT_FALSE(utf8.hasError());
        EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
        EXPECT_TRUE(text.contains(QStringLiteral("<h1>") + item.caption + QStringLiteral("</h1>")));
        EXPECT_TRUE(text.contains(QStringLiteral("www.aade.gr")));
        EXPECT_TRUE(text.contains(QStringLiteral("Δεκέμβριος 2026")));
    }
    // A page name not in the list has no resource.
    EXPECT_TRUE(helpPageResource(QStringLiteral("Temp/Άλλο.html")).isEmpty());
}

TEST(HelpPages, AMissingPageIsWrittenUnderTempAndOpened) {
    // Gives the test its own data root, so no file from an earlier run or another test is present.
    test::DataRoot root;
    const QString file = QStringLiteral("Temp/Αποσβέσεις.html");
    const QString path = paths::dataRoot() + QLatin1Char('/') + file;
    ASSERT_FALSE(QFileInfo::exists(path));

    // The missing page is copied from its resource into Temp under the data root and opened as a
    // local file. No message is shown.
    EXPECT_TRUE(openHelpPage(file, nullptr));
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
    ASSERT_EQ(test::openedUrls().size(), 1);
    EXPECT_EQ(test::openedUrls().first(), QUrl::fromLocalFile(path));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile shipped(QStringLiteral(":/help/Αποσβέσεις.html"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), shipped.readAll());
    // The copy stays writable by its owner.
    EXPECT_TRUE(written.permissions() & QFileDevice::WriteOwner);  // a later copy may replace it
}

TEST(HelpPages, APageAlreadyUnderTempIsOpenedAsItIs) {
    test::DataRoot root;
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("Temp")));
    const QString path = paths::dataRoot() + QStringLiteral("/Temp/ΑΦΜ.html");
    {
        QFile own(path);
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("<p>Δική μας σελίδα</p>");
    }
    // A page already in Temp is opened as it is and is not replaced by the shipped copy.
    EXPECT_TRUE(openHelpPage(QStringLiteral("Temp/ΑΦΜ.html"), nullptr));
    ASSERT_EQ(test::openedUrls().size(), 1);
    EXPECT_EQ(test::openedUrls().first(), QUrl::fromLocalFile(path));
    QFile own(path);
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("<p>Δική μας σελίδα</p>"));
}

// Each failure gives its own message, in call order, and nothing is opened. A file that is neither
// shipped nor present is "not found". A page whose Temp folder cannot be made "could not be
// written". A name leading out of the data root is "not found".
TEST(HelpPages, MissingOrUnwritableFilesAreReported) {
    test::DataRoot root;
    // A manual the program does not ship.
    EXPECT_FALSE(openHelpPage(QStringLiteral("Help.pdf"), nullptr));
    // A page whose place is taken by a file named Temp.
    {
        // A plain file named Temp stops the Temp folder from being created.
        QFile blocker(root.path() + QStringLiteral("/Temp"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(openHelpPage(QStringLiteral("Temp/Εναρξη.html"), nullptr));
    // A name leaving the data root.
    EXPECT_FALSE(openHelpPage(QStringLiteral("../Help.pdf"), nullptr));
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{QStringLiteral("Το αρχείο βοήθειας Help.pdf δεν βρέθηκε."),
                           QStringLiteral("Το αρχείο βοήθειας Temp/Εναρξη.html δεν ήταν δυνατό να γραφτεί."),
                           QStringLiteral("Το αρχείο βοήθειας ../Help.pdf δεν βρέθηκε.")}));
    EXPECT_TRUE(test::openedUrls().isEmpty());

    // A manual placed beside the data opens.
    {
        // A manual is not shipped, but one present in the data root is opened.
        QFile manual(root.path() + QStringLiteral("/Help_Start.pdf"));
        ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
        manual.write("%PDF-1.4\n");
    }
    EXPECT_TRUE(openHelpPage(QStringLiteral("Help_Start.pdf"), nullptr));
    ASSERT_EQ(test::openedUrls().size(), 1);
    EXPECT_EQ(test::openedUrls().first().fileName(), QStringLiteral("Help_Start.pdf"));
}

}  // namespace
