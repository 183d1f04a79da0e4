// The browser layer and the portal driver with Qt WebEngine against the test portal on
// 127.0.0.1: the document model through the page's scripts, pop-ups and page events, the logins,
// the newest F2 tab end to end and its picture, and the older embedded tab.
// The suites' names begin with "Web": they run the web engine, one at a time.
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "FakeDom.h"
#include "TestPortal.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "portal/AADE.h"
#include "portal/PortalHost.h"
#include "portal/VatPortalTabs.h"
#include "support/TestSupport.h"
#include "vat/TfiF2_2015.h"
#include "webview/WebBrowser.h"

namespace vlt::test {
namespace {

using namespace vlt::portal;
using webview::ShellWindows;
using webview::WebBrowserWindow;

// A fake clock for real pages: each pause waits 10 ms of real time and counts 100 ms.
class WebFastClock : public PortalClock {
public:
    // now moves only through pause; there is no per-pause hook.
    qint64 now = 0;
    qint64 msecsNow() override { return now; }
    void pause(int ms) override {
        QTest::qWait(10);
        now += ms;
    }
};

// qWaitFor keeps processing events until done returns true or ms passes, and reports whether done
// succeeded.
bool waitUntil(const std::function<bool()>& done, int ms = 30000) { return QTest::qWaitFor(done, ms); }

class WebPortal : public ::testing::Test {
protected:
    void SetUp() override {
        portal.install();
        EdraRec& c = Session::current().CurrentCompany;
        // The tab logins take their credentials from here, which is why the records expect "login
        // user1".
        c.Code728 = QStringLiteral("user1");
        c.Code729 = QStringLiteral("pass1");
    }
    void TearDown() override {
        setPortalClock(nullptr);
        // Clears the return-portal factory that the F2 tests install.
        vat::setReturnPortalFactory({});
        for (webview::Browser* b : ShellWindows::instance().windows()) b->close();
        QTest::qWait(50);
    }
    // Waits up to 30 s for the first load before returning the window.
    WebBrowserWindow* openWindow(const QString& url) {
        auto* w = static_cast<WebBrowserWindow*>(ShellWindows::instance().createWindow());
        QSignalSpy loaded(w->view(), &QWebEngineView::loadFinished);
        w->navigate(url);
        EXPECT_TRUE(loaded.wait(30000));
        return w;
    }
    TestPortal portal;
};

TEST_F(WebPortal, TheDocumentModelReachesThePageThroughItsScripts) {
    WebBrowserWindow* w = openWindow(portal.vatBase() + QStringLiteral("/taxisnet/vat/f2.htm"));
    std::shared_ptr<webview::HtmlDocument> doc = w->document();
    ASSERT_TRUE(doc);
    const QList<webview::ElementInfo> all = doc->all();
    // The F2 page has 38 inputs plus its html, head, meta, title, script, body and form elements,
    // so it has more than 40.
    ASSERT_GT(all.size(), 40);
    EXPECT_EQ(all.at(0).tagName, QStringLiteral("HTML"));
    EXPECT_EQ(all.at(1).tagName, QStringLiteral("HEAD"));
    const webview::ElementInfo form = doc->form(QStringLiteral("f2"));
    ASSERT_FALSE(form.isNull());
    const webview::ElementInfo box = doc->formItem(form.handle, QStringLiteral("declaration.document.content.f301"));
    ASSERT_FALSE(box.isNull());
    EXPECT_EQ(box.tagName, QStringLiteral("INPUT"));
    // The attribute is asked for as "TYPE" but the markup says "type".
    EXPECT_EQ(box.attribute(QStringLiteral("TYPE")), QStringLiteral("text"));  // names without case
    EXPECT_TRUE(doc->formItem(form.handle, QStringLiteral("missing")).isNull());
    EXPECT_TRUE(doc->getElementById(QStringLiteral("missing")).isNull());
    // Box 307 is the only one the page fills in advance.
    EXPECT_EQ(doc->value(doc->formItem(form.handle, QStringLiteral("declaration.document.content.f307")).handle),
              QStringLiteral("keep"));

    // A value reaches the page as data, whatever it holds.
    const QString tricky = QStringLiteral("a'b\"c\\d</script>');rec('x');//ε");
    // The value mixes quotes, a backslash, a closing script tag and a call to rec. Getting it back
    // verbatim, with exactly one record, shows it was never run as script.
    doc->setValue(box.handle, tricky);
    EXPECT_EQ(doc->value(box.handle), tricky);
    doc->focus(box.handle);
    doc->fireChange(box.handle);
    // The change reaches records through a request to the server, so the test waits for it.
    EXPECT_TRUE(waitUntil([&] { return !portal.records.isEmpty(); }));
    EXPECT_EQ(portal.records, QStringList{QStringLiteral("change declaration.document.content.f301=") + tricky});
    EXPECT_EQ(doc->runPageScript(QStringLiteral("document.activeElement.name")).toString(),
              QStringLiteral("declaration.document.content.f301"));
    // typeText appends to the existing value rather than replacing it.
    doc->typeText(box.handle, QStringLiteral("12"));
    EXPECT_EQ(doc->value(box.handle), tricky + QStringLiteral("12"));
    EXPECT_TRUE(doc->outerHtml(box.handle).startsWith(QStringLiteral("<input")));
    EXPECT_EQ(doc->readyState(), QStringLiteral("complete"));
    // selectedIndex gives -1 for an element that is not a select.
    EXPECT_EQ(doc->selectedIndex(box.handle), -1);

    // Closing the window reports its quit and takes it off the list.
    QSignalSpy quit(w, &webview::Browser::quit);
    w->close();
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(ShellWindows::instance().windows().isEmpty());
}

TEST_F(WebPortal, FramesReportTheirLoadsAndTheirDocumentsAreReached) {
    // Makes /taxisnet/vat a frameset of menu and news. Three documentComplete reports are
    // expected: the top page and its two frames.
    portal.olderEntry = true;
    auto* w = static_cast<WebBrowserWindow*>(ShellWindows::instance().createWindow());
    QStringList completed;
    QObject::connect(w, &webview::Browser::documentComplete, [&](const QString& url) { completed << url; });
    w->navigate(portal.vatBase() + QStringLiteral("/taxisnet/vat"));
    ASSERT_TRUE(waitUntil([&] { return completed.size() >= 3; }));
    EXPECT_TRUE(completed.contains(portal.vatBase() + QStringLiteral("/taxisnet/vat/menu.htm")));
    EXPECT_TRUE(completed.contains(portal.vatBase() + QStringLiteral("/taxisnet/vat")));
    const auto frame = w->document()->frameDocument(QStringLiteral("menu"));
    ASSERT_TRUE(frame);
    EXPECT_FALSE(w->document()->frameDocument(QStringLiteral("none")));
    const QList<webview::ElementInfo> all = frame->all();
    // 57 elements, with the entry link at index 56, as the menu page builds them.
    ASSERT_EQ(all.size(), 57);
    EXPECT_EQ(all.at(56).id, QStringLiteral("entry"));
}

TEST_F(WebPortal, ThePopUpsAPageOpensJoinTheList) {
    WebBrowserWindow* w = openWindow(portal.vatBase() + QStringLiteral("/taxisnet/vat/news.htm"));
    // The trailing "1" gives the script a plain result value.
    w->document()->runPageScript(QStringLiteral("window.open('/taxisnet/vat/f2.htm', 'other'); 1"));
    ASSERT_TRUE(waitUntil([] { return ShellWindows::instance().windows().size() == 2; }));
    webview::Browser* popup = ShellWindows::instance().windows().at(1);
    EXPECT_TRUE(waitUntil([&] { return popup->locationUrl().endsWith(QStringLiteral("/taxisnet/vat/f2.htm")); }));
}

TEST_F(WebPortal, TheDriverSignsInAgainstTheTestPortal) {
    // The VAT login: the entry goes to the login page, which is filled and submitted.
    WebBrowserWindow* w = openWindow(portal.vatBase() + QStringLiteral("/taxisnet/vat"));
    BrowserRef ref;
    EXPECT_TRUE(PortalVatLogin(QStringLiteral("user1"), QStringLiteral("pass1"), ref));
    EXPECT_EQ(ref.data(), w);
    // The entry first redirects to the login (vatSignedIn starts false). The driver's post signs
    // in and redirects back to /taxisnet/vat.
    EXPECT_TRUE(waitUntil([&] { return portal.vatSignedIn; }));
    EXPECT_TRUE(portal.records.contains(QStringLiteral("login user1")));
    EXPECT_TRUE(waitUntil([&] { return w->locationUrl() == portal.vatBase() + QStringLiteral("/taxisnet/vat"); }));
    // Lets the redirected page settle before the second login attempt.
    QTest::qWait(200);
    // Signed in already: the VAT login returns False, and so does the legal-entity login on the
    // year page, while the income login clicks "Image17".
    EXPECT_FALSE(PortalVatLogin(QStringLiteral("user1"), QStringLiteral("pass1"), ref));
    w->close();
    // Set directly, so the year page loads without a login redirect.
    portal.incomeSignedIn = true;
    WebBrowserWindow* year = openWindow(portal.portalBase() + QStringLiteral("/webtax/incomefp/year"));
    EXPECT_FALSE(PortalLegalEntityLogin(QStringLiteral("user1"), QStringLiteral("pass1"), ref));
    EXPECT_FALSE(portal.records.contains(QStringLiteral("click Image17")));
    EXPECT_TRUE(PortalIncomeLogin(QStringLiteral("user1"), QStringLiteral("pass1"), ref));
    EXPECT_EQ(ref.data(), year);
    EXPECT_TRUE(waitUntil([&] { return portal.records.contains(QStringLiteral("click Image17")); }));
}

TEST_F(WebPortal, WithAFakeClockNothingMatchingEndsQuietlyAndAForeignPageGetsNothing) {
    WebFastClock clock;
    setPortalClock(&clock);
    // A page on another server whose address carries the login server's base.
    openWindow(portal.ssoNewBase() + QStringLiteral("/foreign/login.jsp?back=") + portal.ssoOldBase() +
               QStringLiteral("/mylogin/login.jsp"));
    // The open page sits on another server, and only its query contains the login server's base,
    // so the search must not match it.
    BrowserRef ref;
    EXPECT_FALSE(FindPortalWindow(portal.vatBase(), QStringLiteral("/taxisnet/vat"), ref));
    // The fake time the search spent comes only from pauses, bounded here to between 11000 and
    // 11100 ms.
    EXPECT_GE(clock.now, 11000);
    EXPECT_LT(clock.now, 11100);
    clock.now = 0;
    EXPECT_FALSE(PortalVatLogin(QStringLiteral("user1"), QStringLiteral("secret"), ref));
    EXPECT_GE(clock.now, 21000);
    const auto doc = ref->document();
    // The login found no real login page, so neither field was written and no login was posted.
    EXPECT_TRUE(doc->value(doc->getElementById(QStringLiteral("username")).handle).isEmpty());
    EXPECT_TRUE(doc->value(doc->getElementById(QStringLiteral("password")).handle).isEmpty());
    EXPECT_FALSE(portal.records.join(QLatin1Char(' ')).contains(QStringLiteral("login")));
}

TEST_F(WebPortal, TheNewestF2TabSignsInFillsAndLogsOutOnClose) {
    // With this factory, the form's Portal is a PortalReturnDriver, which the cast below relies
    // on.
    vat::setReturnPortalFactory([] { return std::make_unique<PortalReturnDriver>(); });
    auto* f = new vat::TfiF2_2016_New;
    f->resize(1000, 700);
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    f->amountEdit(301)->setValue(1234.5);
    f->amountEdit(401)->setValue(20);
    f->show();
    f->pcPages->setCurrentWidget(f->ts3);
    f->btLoadForm->click();
    auto& driver = static_cast<PortalReturnDriver&>(*f->Portal);
    ASSERT_TRUE(driver.f2Tab->host()->PortalBrowser);
    EXPECT_TRUE(waitUntil([&] { return portal.records.contains(QStringLiteral("login user1")); }));
    webview::Browser* b = driver.f2Tab->host()->PortalBrowser;
    ASSERT_TRUE(waitUntil([&] { return b->locationUrl() == portal.vatBase() + QStringLiteral("/taxisnet/vat"); }));
    QSignalSpy loaded(static_cast<WebBrowserWindow*>(b)->view(), &QWebEngineView::loadFinished);
    b->navigate(portal.vatBase() + QStringLiteral("/taxisnet/vat/f2.htm"));
    ASSERT_TRUE(loaded.wait(30000));
    portal.records.clear();
    f->btFillForm->click();
    // 37 changes are expected: the F2 page has 38 boxes and 307 is never written.
    ASSERT_TRUE(waitUntil([&] { return portal.records.size() >= 37; }));
    QStringList expected;
    // Each box in vatPortalBoxes2016 order, with the text the form shows. f3011 is then appended
    // with box 301's value, since inserting at size() appends.
    for (int box : vatPortalBoxes2016())
        expected << QStringLiteral("change declaration.document.content.f%1=%2").arg(box).arg(f->amountEdit(box)->text());
    expected.insert(int(expected.size()), QStringLiteral("change declaration.document.content.f3011=1.234,50"));
    EXPECT_EQ(portal.records, expected);
    EXPECT_TRUE(portal.records.contains(QStringLiteral("change declaration.document.content.f301=1.234,50")));
    // Box 302 has no value yet still gets a change with empty text.
    EXPECT_TRUE(portal.records.contains(QStringLiteral("change declaration.document.content.f302=")));
    EXPECT_FALSE(portal.records.join(QLatin1Char('|')).contains(QStringLiteral("f307")));

    // Only when the environment variable names a directory: the picture is saved there.
    if (!qEnvironmentVariableIsEmpty("VELTRANO_SCREENSHOTS")) {
        // The form with the portal laid over its panel, as the screen shows them.
        f->move(0, 0);
        driver.f2Tab->host()->PlaceBrowserOverPanel();
        QTest::qWait(1500);
        const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
        EXPECT_FALSE(shot.isNull());
        const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
        QDir().mkpath(dir);
        EXPECT_TRUE(shot.save(QDir(dir).filePath(QStringLiteral("f2-2016-portal.png"))));
    }

    // Clearing Modified lets close go ahead without a prompt. Closing then logs out, which
    // requests logout.htm, clears vatSignedIn and closes every browser window.
    f->Modified = false;
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(portal.requests.contains(QStringLiteral("GET /taxisnet/vat/logout.htm")));
    EXPECT_FALSE(portal.vatSignedIn);
    EXPECT_TRUE(waitUntil([] { return ShellWindows::instance().windows().isEmpty(); }));
}

TEST_F(WebPortal, TheOlderTabClicksItsFrameAndSignsIn) {
    vat::setReturnPortalFactory([] { return std::make_unique<PortalReturnDriver>(); });
    // The tab meets the frameset entry. It clicks the menu frame's entry link, then fills c2 and
    // clicks ok1 on the login page. "5" in the awaited record is the length of "pass1".
    portal.olderEntry = true;
    auto f = vat::makeF2Form(vat::F2Layout::TfiF2_2015_New);
    f->resize(1000, 700);
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    f->show();
    f->pcPages->setCurrentWidget(f->ts3);
    f->btLoadForm->click();
    ASSERT_TRUE(waitUntil([&] { return portal.records.contains(QStringLiteral("click entry")); }));
    EXPECT_TRUE(waitUntil([&] { return portal.records.contains(QStringLiteral("click ok1 user1 5")); }));
    f->Modified = false;
}

}  // namespace
}  // namespace vlt::test
