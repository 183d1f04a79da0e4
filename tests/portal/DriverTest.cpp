// The portal driver over the in-memory page model: the address rule, the bases, the scan
// passes and their limits, the three logins, the logout, the form-field routines and the host's
// browser objects.
#include <gtest/gtest.h>

#include "FakeDom.h"
#include "PortalTestPages.h"
#include "portal/AADE.h"
#include "portal/E3.h"
#include "portal/PortalHost.h"
#include "portal/PortalSettings.h"

namespace vlt::test {
namespace {

using namespace vlt::portal;

// Each test gets its own FakePortal, whose shell holds the windows the driver scans and whose
// clock the driver's pauses advance. Tests measure how long a scan or wait ran by the elapsed fake
// time.
class PortalDriverTest : public ::testing::Test {
protected:
    void SetUp() override { setFakeBases(); }
    FakePortal fake;
};

// Each case gives an address, a base, a path and whether the address counts as under them. Host
// case is ignored and an explicit :443 equals the https default. The path must begin the address's
// path, and scheme, port and host must match exactly. So a base carried in a query, or a longer
// host name ending in the base's host, does not match.
TEST(PortalAddressTest, AddressesMatchOnSchemeHostPortAndPathStart) {
    struct Case {
        const char* address;
        const char* base;
        const char* path;
        bool under;
    } cases[] = {
        {"https://www1.gsis.gr/taxisnet/vat/form.htm", "https://www1.gsis.gr", "/taxisnet/vat", true},
        {"https://WWW1.gsis.gr/taxisnet/vat", "https://www1.gsis.gr", "/taxisnet/vat", true},
        {"https://www1.gsis.gr:443/taxisnet/vat", "https://www1.gsis.gr", "/taxisnet/vat", true},
        {"https://www1.gsis.gr/other/taxisnet/vat", "https://www1.gsis.gr", "/taxisnet/vat", false},
        {"http://www1.gsis.gr/taxisnet/vat", "https://www1.gsis.gr", "/taxisnet/vat", false},
        {"https://www1.gsis.gr:8443/taxisnet/vat", "https://www1.gsis.gr", "/taxisnet/vat", false},
        {"https://evil.example/?next=https://www1.gsis.gr/taxisnet/vat", "https://www1.gsis.gr", "/taxisnet/vat", false},
        {"https://www1.gsis.gr.evil.example/taxisnet/vat", "https://www1.gsis.gr", "/taxisnet/vat", false},
        {"http://127.0.0.1:47101/anything", "http://127.0.0.1:47101", "", true},
        {"http://127.0.0.1:47102/mylogin/login.jsp", "http://127.0.0.1:47101", "", false},
        // Plain http is taken only for the local test portal.
        {"http://www1.gsis.gr/taxisnet/vat", "http://www1.gsis.gr", "/taxisnet/vat", false},
        {"", "https://www1.gsis.gr", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addressUnder(QString::fromLatin1(c.address), QString::fromLatin1(c.base), QString::fromLatin1(c.path)), c.under)
            << c.address << " under " << c.base << c.path;
}

TEST(PortalAddressTest, BasesDefaultToProductionAndMustBeHttps) {
    QSettings& s = paths::settings();
    s.remove(QStringLiteral("VatPortalBase"));
    EXPECT_TRUE(VatPortalBase().startsWith(QStringLiteral("https://")));
    EXPECT_TRUE(baseProblem(PortalBaseKind::VatPortalBase).isEmpty());
    struct Case {
        const char* value;
        bool usable;
    } cases[] = {{"https://portal.example/", true}, {"http://127.0.0.1:5000", true}, {"http://portal.example", false},
                 {"", false}, {"ftp://portal.example", false}};
    for (const Case& c : cases) {
        s.setValue(QStringLiteral("VatPortalBase"), QString::fromLatin1(c.value));
        EXPECT_EQ(baseProblem(PortalBaseKind::VatPortalBase).isEmpty(), c.usable) << c.value;
    }
    s.setValue(QStringLiteral("VatPortalBase"), QStringLiteral("https://portal.example/"));
    EXPECT_EQ(VatPortalBase(), QStringLiteral("https://portal.example"));
    // An empty setting yields the fixed cancellation message that names VatPortalBase.
    s.setValue(QStringLiteral("VatPortalBase"), QString());
    EXPECT_EQ(baseProblem(PortalBaseKind::VatPortalBase),
              QStringLiteral("Δεν έχει οριστεί η διεύθυνση VatPortalBase της πύλης της Α.Α.Δ.Ε. Η διαδικασία ακυρώνεται"));
}

TEST_F(PortalDriverTest, FindPortalWindowGivesUpAfterTheFirstPassPastTenSeconds) {
    // The only window's address is kPortal plus /other, which the test expects never to fall under
    // kVat with /taxisnet/vat. Every pass therefore finds nothing and the search ends only by
    // time.
    fake.shell.add(kPortal + QStringLiteral("/other"), fakeNamedPage(QStringLiteral("x")));
    BrowserRef ref;
    const qint64 start = fake.clock.now;
    EXPECT_FALSE(FindPortalWindow(kVat, QStringLiteral("/taxisnet/vat"), ref));
    // Passes 100 ms apart: the first ending 11 whole seconds after the start is the last.
    EXPECT_GE(fake.clock.now - start, 11000);
    EXPECT_LT(fake.clock.now - start, 11100);
    // The reference is left on the last window visited.
    EXPECT_EQ(ref.data(), fake.shell.list.last());
}

// Two windows match and two on another port do not. The search returns the later match in list
// order, replacing the reference passed in, and hands back that window's document through the
// optional out pointer.
TEST_F(PortalDriverTest, OfTwoMatchingWindowsTheLaterWins) {
    FakeBrowser* first = fake.shell.add(kVat + QStringLiteral("/taxisnet/vat/a"), fakeNamedPage(QStringLiteral("a")));
    fake.shell.add(QStringLiteral("http://127.0.0.1:1/none"), fakeNamedPage(QStringLiteral("b")));
    FakeBrowser* later = fake.shell.add(kVat + QStringLiteral("/taxisnet/vat/c"), fakeNamedPage(QStringLiteral("c")));
    fake.shell.add(QStringLiteral("http://127.0.0.1:1/none"), fakeNamedPage(QStringLiteral("d")));
    BrowserRef ref = first;
    std::shared_ptr<HtmlDocument> doc;
    const qint64 start = fake.clock.now;
    ASSERT_TRUE(FindPortalWindow(kVat, QStringLiteral("/taxisnet/vat"), ref, &doc));
    EXPECT_EQ(fake.clock.now, start);  // found in the first pass
    EXPECT_EQ(ref.data(), later);
    EXPECT_EQ(doc.get(), later->doc.get());
}

// Each case puts one window on a page already past login that holds only the element that login
// looks for. Only the income login clicks Image17 and returns true. The legal-entity and VAT
// logins return false and click nothing, yet all three leave the reference on that window.
TEST_F(PortalDriverTest, AlreadySignedInOnlyTheIncomeLoginClicksAndSucceeds) {
    struct Case {
        const char* name;
        QString address;
        QString element;
        std::function<bool(BrowserRef&)> login;
        bool result;
    } cases[] = {
        {"income", kPortal + QStringLiteral("/webtax/incomefp/year"), QStringLiteral("Image17"),
         [](BrowserRef& r) { return PortalIncomeLogin(QStringLiteral("u"), QStringLiteral("p"), r); }, true},
        {"legal", kPortal + QStringLiteral("/webtax/incomefp/year"), QStringLiteral("Image17"),
         [](BrowserRef& r) { return PortalLegalEntityLogin(QStringLiteral("u"), QStringLiteral("p"), r); }, false},
        {"vat", kVat + QStringLiteral("/taxisnet/vat"), QStringLiteral("typeBtn"),
         [](BrowserRef& r) { return PortalVatLogin(QStringLiteral("u"), QStringLiteral("p"), r); }, false},
    };
    for (const Case& c : cases) {
        FakeBrowser* w = fake.shell.add(c.address, fakeNamedPage(c.element));
        BrowserRef ref;
        EXPECT_EQ(c.login(ref), c.result) << c.name;
        EXPECT_EQ(ref.data(), w) << c.name;
        EXPECT_EQ(w->doc->log, c.result ? QStringList{QStringLiteral("click ") + c.element} : QStringList{}) << c.name;
        w->closed = true;
    }
}

TEST_F(PortalDriverTest, LoginsFillTheLoginPageAndProveTheLogin) {
    // The income login: the login page, then the year page after the click.
    FakeBrowser* w = fake.shell.add(kSsoOld + QStringLiteral("/mylogin/login.jsp"), fakeLoginPage());
    const std::shared_ptr<FakeDocument> login = w->doc;
    const std::shared_ptr<FakeDocument> year = fakeNamedPage(QStringLiteral("Image17"));
    // Element 3 of the login page is the login button; its click switches the window to the year
    // page holding Image17.
    login->at(3).onClick = [&] { w->show(kPortal + QStringLiteral("/webtax/incomefp/year.do"), year); };
    BrowserRef ref;
    EXPECT_TRUE(PortalIncomeLogin(QStringLiteral("user"), QStringLiteral("pass"), ref));
    // The log records the user name, then the password, then the click, in that order.
    EXPECT_EQ(login->log, (QStringList{QStringLiteral("value username=user"), QStringLiteral("value password=pass"),
                                       QStringLiteral("click btn_login")}));
    EXPECT_EQ(year->log, QStringList{QStringLiteral("click Image17")});

    // The VAT login returns as soon as the form is submitted.
    w->show(kSsoOld + QStringLiteral("/mylogin/login.jsp"), fakeLoginPage());
    EXPECT_TRUE(PortalVatLogin(QStringLiteral("user"), QStringLiteral("pass"), ref));
    EXPECT_EQ(w->doc->log.last(), QStringLiteral("click btn_login"));

    // The legal-entity list proves that login.
    auto listPage = std::make_shared<FakeDocument>();
    // A page holding a TABLE with id results, under the legal-entity list address, is what the
    // legal-entity login waits for after its click.
    listPage->add(QStringLiteral("TABLE"), QStringLiteral("results"));
    w->show(kSsoOld + QStringLiteral("/mylogin/login.jsp"), fakeLoginPage());
    w->doc->at(3).onClick = [&] {
        w->show(kPortal + QStringLiteral("/taxisnet/income/protected/displayLegalEntitiesList.htm"), listPage);
    };
    EXPECT_TRUE(PortalLegalEntityLogin(QStringLiteral("user"), QStringLiteral("pass"), ref));
}

// The button click never leads to the year page, so the login waits out its second phase. clicked
// stays 0 if the button was never reached. The wait ends between 21000 and 21100 fake milliseconds
// after the click.
TEST_F(PortalDriverTest, AYearPageThatNeverComesEndsAfterTwentySecondsOfPhaseTwo) {
    FakeBrowser* w = fake.shell.add(kSsoOld + QStringLiteral("/mylogin/login.jsp"), fakeLoginPage());
    qint64 clicked = 0;
    w->doc->at(3).onClick = [&] { clicked = fake.clock.now; };
    BrowserRef ref;
    EXPECT_FALSE(PortalIncomeLogin(QStringLiteral("user"), QStringLiteral("pass"), ref));
    ASSERT_GT(clicked, 0);
    EXPECT_GE(fake.clock.now - clicked, 21000);
    EXPECT_LT(fake.clock.now - clicked, 21100);
}

TEST_F(PortalDriverTest, LoginPagesThatCannotBeSubmittedGiveFalse) {
    // Without the user-name field, or without the login button: nothing is clicked.
    for (int drop : {1, 3}) {
        auto d = fakeLoginPage();
        d->elements.removeAt(drop);
        FakeBrowser* w = fake.shell.add(kSsoOld + QStringLiteral("/mylogin/login.jsp"), d);
        BrowserRef ref;
        EXPECT_FALSE(PortalVatLogin(QStringLiteral("user"), QStringLiteral("pass"), ref)) << drop;
        EXPECT_FALSE(d->log.join(QLatin1Char(' ')).contains(QStringLiteral("click"))) << drop;
        w->closed = true;
    }
}

TEST_F(PortalDriverTest, AForeignAddressCarryingTheBaseGetsNothingTyped) {
    // The sign-in base appears only in the query of another host's address, so the page is not
    // taken as the portal's login page. The log stays empty: neither the user name nor the
    // password is typed.
    FakeBrowser* w = fake.shell.add(QStringLiteral("http://evil.example/login?back=") + kSsoOld + QStringLiteral("/mylogin/login.jsp"),
                                    fakeLoginPage());
    BrowserRef ref;
    EXPECT_FALSE(PortalVatLogin(QStringLiteral("user"), QStringLiteral("secret"), ref));
    EXPECT_TRUE(w->doc->log.isEmpty());
}

TEST_F(PortalDriverTest, LogoutSendsThePageToTheLogoutAddressAndClosesTheWindow) {
    const QString page = kVat + QStringLiteral("/taxisnet/vat/form.htm");
    FakeBrowser* w = fake.shell.add(page, fakeNamedPage(QStringLiteral("typeBtn")));
    // Any navigation of this window shows the login page. The logout must make exactly one
    // navigation, to the logout address, and then close the window.
    w->onNavigate = [](FakeBrowser& b, const QString&) { b.show(kSsoOld + QStringLiteral("/mylogin/login.jsp"), fakeLoginPage()); };
    BrowserRef ref = w;
    PortalLogout(page, kVat + QStringLiteral("/taxisnet/vat/logout.htm"), ref);
    EXPECT_EQ(w->navigations, QStringList{kVat + QStringLiteral("/taxisnet/vat/logout.htm")});
    EXPECT_TRUE(w->closed);
}

TEST_F(PortalDriverTest, FormFieldRoutinesKeepToTheirTags) {
    auto d = std::make_shared<FakeDocument>();
    // A form named e3 holds one field of each tag: INPUT, SELECT, TEXTAREA and BUTTON.
    // GetPortalForm finds forms by name and gives an empty reference for an unknown one.
    const int f = d->add(QStringLiteral("FORM"), {}, {QStringLiteral("name=e3")});
    d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=in"), QStringLiteral("value=1")}, f);
    d->add(QStringLiteral("SELECT"), {}, {QStringLiteral("name=sel"), QStringLiteral("value=2")}, f);
    d->add(QStringLiteral("TEXTAREA"), {}, {QStringLiteral("name=ta"), QStringLiteral("value=3")}, f);
    d->add(QStringLiteral("BUTTON"), {}, {QStringLiteral("name=bt"), QStringLiteral("value=4")}, f);
    EXPECT_FALSE(GetPortalForm(d, QStringLiteral("other")));
    const PortalFormRef form = GetPortalForm(d, QStringLiteral("e3"));
    ASSERT_TRUE(form);

    struct Case {
        const char* name;
        const char* read;  // what GetPortalFieldValue leaves in a variable holding "earlier"
    } reads[] = {{"in", "1"}, {"sel", "2"}, {"ta", "3"}, {"bt", "earlier"}, {"missing", ""}};
    // Reading copies the value of an INPUT, SELECT or TEXTAREA, leaves the variable untouched for
    // a BUTTON and empties it for a missing name.
    for (const Case& c : reads) {
        QString v = QStringLiteral("earlier");
        GetPortalFieldValue(form, QString::fromLatin1(c.name), v);
        EXPECT_EQ(v, QString::fromLatin1(c.read)) << c.name;
    }

    // Setting writes only to the INPUT, SELECT and TEXTAREA; the button and the missing name leave
    // no log entry.
    for (const char* n : {"in", "sel", "ta", "bt", "missing"}) SetPortalFieldValue(form, QString::fromLatin1(n), QStringLiteral("x"));
    EXPECT_EQ(d->log, (QStringList{QStringLiteral("value in=x"), QStringLiteral("value sel=x"), QStringLiteral("value ta=x")}));
    d->log.clear();
    // SetPortalInputAndClick acts only on an INPUT: of the four names only in is given y and
    // clicked.
    for (const char* n : {"sel", "ta", "bt", "in"}) SetPortalInputAndClick(form, QString::fromLatin1(n), QStringLiteral("y"));
    EXPECT_EQ(d->log, (QStringList{QStringLiteral("value in=y"), QStringLiteral("click in")}));
}

TEST_F(PortalDriverTest, AfterTheUserClosesTheBrowserTheNextLoginStartsANewOne) {
    QWidget form;
    QWidget panel(&form);
    PortalHost host(&form, &panel, PortalHostKind::F2TopLevel);
    // The host keeps one browser while it lives; shell.created counts the browsers the fake shell
    // has made.
    webview::Browser* first = host.startBrowser();
    EXPECT_EQ(host.startBrowser(), first);  // reused while it lives
    EXPECT_EQ(fake.shell.created, 1);
    static_cast<FakeBrowser*>(first)->close();  // the user closes it: its quit runs CloseBrowser
    // After the close the host's IEServer reference is null, so the next startBrowser makes a
    // second browser.
    EXPECT_TRUE(host.IEServer.isNull());
    webview::Browser* second = host.startBrowser();
    EXPECT_NE(second, first);
    EXPECT_EQ(fake.shell.created, 2);
}

TEST_F(PortalDriverTest, PlacementFollowsThePanel) {
    QWidget form;
    QWidget panel(&form);
    // The panel sits at 20,30 with size 610 by 450 inside the form. A child-window host parents
    // its browser on the form and places it at 30,45 with size 600 by 400.
    panel.setGeometry(20, 30, 610, 450);
    PortalHost child(&form, &panel, PortalHostKind::ChildWindow);
    auto* b = static_cast<FakeBrowser*>(child.startBrowser());
    EXPECT_EQ(b->parentWindow, &form);
    child.PlaceBrowserOverPanel();
    EXPECT_EQ(b->rect, QRect(30, 45, 600, 400));

    // A top-level host places two windows, both 600 by 400: its server browser at 30,160 and its
    // PortalBrowser at 30,150. The server is made visible and the portal window is lowered once.
    PortalHost top(&form, &panel, PortalHostKind::F2TopLevel);
    auto* server = static_cast<FakeBrowser*>(top.startBrowser());
    top.PortalBrowser = fake.shell.add(kVat);
    top.PlaceBrowserOverPanel();
    // Without a main window its Left and Top are 0.
    EXPECT_EQ(server->rect, QRect(30, 160, 600, 400));
    EXPECT_EQ(static_cast<FakeBrowser*>(top.PortalBrowser.data())->rect, QRect(30, 150, 600, 400));
    EXPECT_TRUE(server->visible);
    EXPECT_EQ(static_cast<FakeBrowser*>(top.PortalBrowser.data())->lowered, 1);
}

}  // namespace
}  // namespace vlt::test
