// The portal tabs of the VAT return windows over the in-memory page model: the tab of
// TfiF2_2016 and TfiF2_2016_New (credentials, login, the fill of the 36 boxes, the close), and
// the older embedded tab of TfiF2, TfiF2_2015 and TfiF2_2015_New with its step machine, which the
// F1 windows carry with the strip disabled.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "FakeDom.h"
#include "PortalTestPages.h"
#include "support/TestSupport.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "portal/VatPortalTabs.h"
#include "vat/TfiF1.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"

namespace vlt::test {
namespace {

using namespace vlt::portal;
using vat::TReturnForm;

// Every box input is named with this prefix plus the box number, such as
// "declaration.document.content.f301".
const QString kPrefix = QStringLiteral("declaration.document.content.f");

void showPortalTab(TReturnForm& f) {
    // Switching to page 0 first makes the switch to ts3 a real change even when ts3 is already
    // current. Every call therefore shows the portal tab anew.
    f.pcPages->setCurrentIndex(0);
    f.pcPages->setCurrentWidget(f.ts3);
}

// The portal's F2 form: an input for every box sent, in an order of the page's own, and a few
// that must be left alone.
std::shared_ptr<FakeDocument> fakeF2Form(const QList<int>& boxes, QStringList* order) {
    auto d = std::make_shared<FakeDocument>();
    d->add(QStringLiteral("HTML"));
    QList<int> shuffled = boxes;
    std::reverse(shuffled.begin(), shuffled.end());
    // The list is reversed and then rotated left by five, so the page order never matches the list
    // order. For boxes 1..8 the page gets 3,2,1,8,7,6,5,4. The list must hold at least five boxes.
    std::rotate(shuffled.begin(), shuffled.begin() + 5, shuffled.end());
    for (int box : shuffled) {
        d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=") + kPrefix + QString::number(box)});
        *order << kPrefix + QString::number(box);
    }
    // Box 307 starts out holding "keep", and the fill must leave it unwritten.
    d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=") + kPrefix + QStringLiteral("307"), QStringLiteral("value=keep")});
    // 3011 has no box of its own. It is expected to be written with box 301's text, and it comes
    // last in the expected order.
    d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=") + kPrefix + QStringLiteral("3011")});
    // Neither a name with no digits after the prefix nor one without the prefix is added to
    // `order`. The exact log comparison therefore shows that the fill skips them.
    d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=") + kPrefix + QStringLiteral("ab")});
    d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=other301")});
    *order << kPrefix + QStringLiteral("3011");
    return d;
}

// The log a fill leaves: focus, value and change event of every written input, in page order.
QStringList fillLog(const QStringList& order, const std::function<QString(int)>& text) {
    QStringList out;
    for (const QString& name : order) {
        // The box is read from the first three digits after the prefix, so "…f3011" maps to 301.
        const int box = name.mid(kPrefix.size(), 3).toInt();
        // Each written input is expected to get focus, then its value, then a change event, in
        // that order.
        out << QStringLiteral("focus ") + name << QStringLiteral("value %1=%2").arg(name, text(box))
            << QStringLiteral("change ") + name;
    }
    return out;
}

class ReturnTabsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setFakeBases();
        // Every return form made during a test gets a PortalReturnDriver, and driver() relies on
        // that.
        vat::setReturnPortalFactory([] { return std::make_unique<PortalReturnDriver>(); });
        EdraRec& c = Session::current().CurrentCompany;
        // These stored credentials are what the tabs are expected to show and type, as "user1" and
        // "pass1".
        c.Code728 = QStringLiteral("user1");
        c.Code729 = QStringLiteral("pass1");
        // The portal: its VAT entry goes to the login page, whose button shows the F2 form.
        fake.shell.onNavigate = [this](FakeBrowser& b, const QString& url) {
            if (url == kVat + QStringLiteral("/taxisnet/vat")) {
                loginPage = fakeLoginPage();
                b.show(kSsoOld + QStringLiteral("/mylogin/login.jsp"), loginPage);
                // formPage is read only when the click runs, so assigning it after this lambda is
                // still in time. The browser is captured by reference because the shell keeps it
                // alive for the fixture's life.
                loginPage->at(3).onClick = [this, &b] { b.show(kVat + QStringLiteral("/taxisnet/vat/f2.htm"), formPage); };
            } else if (url == kVat + QStringLiteral("/taxisnet/vat/logout.htm")) {
                // After a logout the window shows a fresh login page, with no handler on its
                // button.
                b.show(kSsoOld + QStringLiteral("/mylogin/login.jsp"), fakeLoginPage());
            }
        };
        formPage = fakeF2Form(vatPortalBoxes2016(), &formOrder);
    }
    void TearDown() override {
        // The hooks and the stored credentials live beyond the fixture, so they are reset for the
        // next test.
        vat::setReturnPortalFactory({});
        setEmbeddedBrowserMaker({});
        EdraRec& c = Session::current().CurrentCompany;
        c.Code728 = QString();
        c.Code729 = QString();
    }
    // The cast is valid only because SetUp's factory makes every driver a PortalReturnDriver.
    static PortalReturnDriver& driver(TReturnForm& f) { return static_cast<PortalReturnDriver&>(*f.Portal); }

    // Its constructor installs the fake shell and clock, so the portal code uses them from SetUp
    // onward.
    FakePortal fake;
    std::shared_ptr<FakeDocument> loginPage;
    std::shared_ptr<FakeDocument> formPage;
    QStringList formOrder;
};

TEST_F(ReturnTabsTest, TheNewestTabShowsTheStoredCredentialsAndNeedsATaxNumber) {
    // Both 2016 layouts are checked. They differ only in the panel's object name and the load
    // button's text.
    for (bool newLayout : {false, true}) {
        std::unique_ptr<vat::TfiF2Periodic> f =
            vat::makeF2Form(newLayout ? vat::F2Layout::TfiF2_2016_New : vat::F2Layout::TfiF2_2016);
        F2PortalTab* tab = driver(*f).f2Tab;
        ASSERT_TRUE(tab);
        EXPECT_EQ(tab->panel()->objectName(), newLayout ? QStringLiteral("pnWEB") : QStringLiteral("pnWeb"));
        EXPECT_EQ(f->btLoadForm->text(), newLayout ? u8("Σύνδεση με Α.Α.Δ.Ε.") : u8("Άνοιγμα του Taxis net"));
        EXPECT_FALSE(f->btLoadForm->isEnabled());
        EXPECT_EQ(f->edPassword->echoMode(), QLineEdit::Password);

        showPortalTab(*f);  // no tax number yet
        EXPECT_EQ(f->edUserName->text(), QStringLiteral("user1"));
        EXPECT_TRUE(tab->lbAFM->text().isEmpty());
        EXPECT_FALSE(f->btLoadForm->isEnabled());
        EXPECT_FALSE(f->btFillForm->isEnabled());

        // Once a tax number exists, showing the tab again replaces the typed user name and
        // password with the stored ones and enables both commands.
        f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
        f->edUserName->setText(QStringLiteral("typed"));
        f->edPassword->setText(QStringLiteral("typed"));
        showPortalTab(*f);
        EXPECT_EQ(f->edUserName->text(), QStringLiteral("user1"));
        EXPECT_EQ(f->edPassword->text(), QStringLiteral("pass1"));
        EXPECT_EQ(tab->lbAFM->text(), QStringLiteral("099999999"));
        EXPECT_TRUE(f->btLoadForm->isEnabled());
        EXPECT_TRUE(f->btFillForm->isEnabled());
        f->Modified = false;
    }
}

TEST_F(ReturnTabsTest, TheNewLayoutSignsInFillsTheBoxesAndLogsOutOnClose) {
    auto* f = new vat::TfiF2_2016_New;
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    f->amountEdit(301)->setValue(1234.5);
    f->amountEdit(906)->setValue(7);
    showPortalTab(*f);

    // A fill before any portal window does nothing.
    f->btFillForm->click();
    EXPECT_TRUE(dialogs().messages.isEmpty());

    f->btLoadForm->click();
    // The load navigated to the VAT entry, and onNavigate then built loginPage.
    ASSERT_TRUE(loginPage);
    // The user name, then the password, are written before the button is clicked. No focus or
    // change events are expected on the login page.
    EXPECT_EQ(loginPage->log, (QStringList{QStringLiteral("value username=user1"), QStringLiteral("value password=pass1"),
                                           QStringLiteral("click btn_login")}));
    F2PortalTab* tab = driver(*f).f2Tab;
    ASSERT_TRUE(tab->host()->PortalBrowser);
    // The new window is lowered exactly once during the load.
    EXPECT_EQ(static_cast<FakeBrowser*>(tab->host()->PortalBrowser.data())->lowered, 1);
    EXPECT_TRUE(f->btLoadForm->isEnabled());

    f->btFillForm->click();
    // Box 301 as the edit shows it (Greek format whatever the machine's locale), a zero box as
    // empty text with its change event still fired, 307 untouched, 3011 read as 301.
    EXPECT_EQ(f->amountEdit(301)->text(), QStringLiteral("1.234,50"));
    // The fill must follow the page's own order, not the list of boxes.
    EXPECT_EQ(formPage->log, fillLog(formOrder, [&](int box) { return f->amountEdit(box)->text(); }));
    // 37 writes: the 36 boxes plus the extra 3011 input.
    EXPECT_EQ(formPage->log.filter(QStringLiteral("value ")).size(), 37);
    // Box 302 was never set, so it is written as empty text, and its change event still fires.
    EXPECT_TRUE(formPage->log.contains((QStringLiteral("value ") + kPrefix + QStringLiteral("302="))));
    EXPECT_TRUE(formPage->log.contains((QStringLiteral("change ") + kPrefix + QStringLiteral("302"))));
    EXPECT_TRUE(formPage->log.contains((QStringLiteral("value ") + kPrefix + QStringLiteral("906=7,00"))));
    // No log line of any kind mentions 307, so it got no focus, value or change.
    EXPECT_FALSE(formPage->log.join(QLatin1Char('|')).contains(QStringLiteral("307")));
    EXPECT_TRUE(formPage->log.contains((QStringLiteral("value ") + kPrefix + QStringLiteral("3011=1.234,50"))));
    EXPECT_EQ(formPage->at(formPage->named(kPrefix + QStringLiteral("307"))).value, QStringLiteral("keep"));

    // Switching pages hides the windows and places them again.
    auto* portalWindow = static_cast<FakeBrowser*>(tab->host()->PortalBrowser.data());
    f->pcPages->setCurrentIndex(0);
    // Leaving the portal page hides the portal window, and returning to the tab shows it again.
    EXPECT_FALSE(portalWindow->visible);
    showPortalTab(*f);
    EXPECT_TRUE(portalWindow->visible);

    // The close logs out of the page shown and closes the window.
    f->Modified = false;
    EXPECT_TRUE(f->close());
    // The logout address is built on the VAT base and must be the last navigation before the
    // window closes.
    EXPECT_EQ(portalWindow->navigations.last(), kVat + QStringLiteral("/taxisnet/vat/logout.htm"));
    EXPECT_TRUE(portalWindow->closed);
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(ReturnTabsTest, TheNewLayoutStopsWithoutCredentialsAndClosesABlankPageWithoutLogout) {
    // Only the password is cleared. The user name "user1" stays set.
    Session::current().CurrentCompany.Code729 = QString();
    auto* f = new vat::TfiF2_2016_New;
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    showPortalTab(*f);
    f->btLoadForm->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε δώσει user name ή password. Η διαδικασία ακυρώνεται")});
    // One window exists even though no navigation happened. The tests call it the server window.
    ASSERT_EQ(fake.shell.list.size(), 1);
    FakeBrowser* server = fake.shell.list.first();
    EXPECT_TRUE(server->navigations.isEmpty());
    EXPECT_TRUE(server->visible);  // shown again after the message

    // A portal window that shows "about:blank" is closed without a logout.
    F2PortalTab* tab = driver(*f).f2Tab;
    // The window is added directly, so `created` is unchanged. It stands in as a portal window
    // that never left the blank page.
    FakeBrowser* blank = fake.shell.add(QStringLiteral("about:blank"));
    tab->host()->PortalBrowser = blank;
    f->Modified = false;
    EXPECT_TRUE(f->close());
    EXPECT_TRUE(blank->navigations.isEmpty());
    EXPECT_TRUE(blank->closed);
    // Closing the form closes both windows, the blank one without any navigation.
    EXPECT_TRUE(server->closed);
}

TEST_F(ReturnTabsTest, AnEmptyBaseStopsTheLoginWithAMessage) {
    paths::settings().setValue(QStringLiteral("VatPortalBase"), QString());
    auto f = vat::makeF2Form(vat::F2Layout::TfiF2_2016_New);
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    showPortalTab(*f);
    f->btLoadForm->click();
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Δεν έχει οριστεί η διεύθυνση VatPortalBase της πύλης της Α.Α.Δ.Ε. Η διαδικασία ακυρώνεται")});
    // Nothing was created, so the empty base is caught before any window exists.
    EXPECT_EQ(fake.shell.created, 0);
    f->Modified = false;
}

TEST_F(ReturnTabsTest, The2016LayoutFillsTheOlderLoginOnTheVatHostOnly) {
    auto f = vat::makeF2Form(vat::F2Layout::TfiF2_2016);
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    showPortalTab(*f);
    // Without onNavigate the window keeps the address but shows no document, so the test supplies
    // pages itself.
    fake.shell.onNavigate = nullptr;
    f->btLoadForm->click();
    ASSERT_EQ(fake.shell.list.size(), 1);
    FakeBrowser* server = fake.shell.list.first();
    // The window is parented to the form.
    EXPECT_EQ(server->parentWindow, f.get());
    EXPECT_EQ(server->navigations, QStringList{kVat + QStringLiteral("/taxisnet/vat")});
    F2PortalTab* tab = driver(*f).f2Tab;

    auto older = [] {
        auto d = std::make_shared<FakeDocument>();
        d->add(QStringLiteral("INPUT"), QStringLiteral("c2"));
        d->add(QStringLiteral("INPUT"), QStringLiteral("c3"), {QStringLiteral("type=password")});
        // The upper-case "VALUE=OK" is stored as "value", so the OK button is still found. The
        // Cancel button beside it must not be clicked.
        d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("type=button"), QStringLiteral("VALUE=OK"), QStringLiteral("name=ok1")});
        d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("type=button"), QStringLiteral("value=Cancel"), QStringLiteral("name=no")});
        return d;
    };
    // A foreign page carrying the VAT base in its query gets nothing.
    server->show(QStringLiteral("http://evil.example/?u=") + kVat + QStringLiteral("/taxisnet/vat"), older());
    server->complete();
    EXPECT_TRUE(server->doc->log.isEmpty());
    EXPECT_TRUE(tab->PortalStep1Done);
    server->show(kVat + QStringLiteral("/taxisnet/vat/login"), older());
    server->complete();
    // A login page on the VAT host is filled once: user, password, then OK.
    EXPECT_EQ(server->doc->log, (QStringList{QStringLiteral("value c2=user1"), QStringLiteral("value c3=pass1"), QStringLiteral("click ok1")}));
    server->show(kVat + QStringLiteral("/taxisnet/vat/login"), older());
    server->complete();
    // A later login page is a new document, and its empty log shows that it was left alone.
    EXPECT_TRUE(server->doc->log.isEmpty());  // later pages are left to the user
    f->Modified = false;
}

// ---- The older embedded tab.

class EmbeddedTabTest : public ReturnTabsTest {
protected:
    void SetUp() override {
        ReturnTabsTest::SetUp();
        // Each embedded browser is built through add(), so `created` stays 0 and wb holds the
        // latest one.
        setEmbeddedBrowserMaker([this](QWidget*) {
            wb = fake.shell.add();
            return wb;
        });
    }
    FakeBrowser* wb = nullptr;
};

// The entry page: a frameset whose first frame holds `frameSize` elements.
std::shared_ptr<FakeDocument> fakeEntryPage(int frameSize, const QString& frameName = QStringLiteral("main")) {
    auto top = std::make_shared<FakeDocument>();
    top->add(QStringLiteral("HTML"));
    top->add(QStringLiteral("FRAMESET"));
    // An empty frameName leaves the first FRAME with no name attribute.
    top->add(QStringLiteral("FRAME"), {}, frameName.isEmpty() ? QStringList{} : QStringList{QStringLiteral("name=") + frameName});
    top->add(QStringLiteral("FRAME"), {}, {QStringLiteral("name=second")});
    auto frame = std::make_shared<FakeDocument>();
    // The A elements have no name or id, so they log under their handle numbers.
    for (int i = 0; i < frameSize; ++i) frame->add(QStringLiteral("A"));
    // The frame documents are keyed "main" and "second" whatever frameName is, so a nameless
    // frame's document can still be inspected.
    top->frames.insert(QStringLiteral("main"), frame);
    top->frames.insert(QStringLiteral("second"), std::make_shared<FakeDocument>());
    return top;
}

TEST_F(EmbeddedTabTest, TheStepMachineClicksTheFrameThenSignsIn) {
    auto f = vat::makeF2Form(vat::F2Layout::TfiF2_2015_New);
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    showPortalTab(*f);
    auto* tab = driver(*f).embeddedTab.data();
    ASSERT_TRUE(tab && wb);
    // The embedded layout's panel is named "Panel2", not "Panel3".
    EXPECT_EQ(f->Panel3->objectName(), QStringLiteral("Panel2"));
    f->btLoadForm->click();
    EXPECT_EQ(wb->navigations, QStringList{kVat + QStringLiteral("/taxisnet/vat")});
    // Load stays disabled while the step machine runs.
    EXPECT_FALSE(f->btLoadForm->isEnabled());

    const auto entry = fakeEntryPage(60);
    wb->show(kVat + QStringLiteral("/taxisnet/vat"), entry);
    wb->complete();
    // In a 60-element frame the element at handle 56 is clicked. The second frame is untouched.
    EXPECT_EQ(entry->frames.value(QStringLiteral("main"))->log, QStringList{QStringLiteral("click 56")});
    EXPECT_TRUE(entry->frames.value(QStringLiteral("second"))->log.isEmpty());

    auto login = std::make_shared<FakeDocument>();
    login->add(QStringLiteral("INPUT"), QStringLiteral("c2"));
    login->add(QStringLiteral("INPUT"), QStringLiteral("c3"));
    login->add(QStringLiteral("INPUT"), {}, {QStringLiteral("type=button"), QStringLiteral("value=OK"), QStringLiteral("name=ok1")});
    // Both OK buttons are clicked, in page order, after the two fields are written.
    login->add(QStringLiteral("INPUT"), {}, {QStringLiteral("type=button"), QStringLiteral("value=OK"), QStringLiteral("name=ok2")});
    wb->show(kVat + QStringLiteral("/taxisnet/vat/login"), login);
    wb->complete();
    EXPECT_EQ(login->log, (QStringList{QStringLiteral("value c2=user1"), QStringLiteral("value c3=pass1"),
                                       QStringLiteral("click ok1"), QStringLiteral("click ok2")}));
    login->log.clear();
    // A repeated document-complete on the same page does not fill it again.
    wb->complete();
    EXPECT_TRUE(login->log.isEmpty());

    // The load command stays disabled until the tab is shown again.
    EXPECT_FALSE(f->btLoadForm->isEnabled());
    showPortalTab(*f);
    EXPECT_TRUE(f->btLoadForm->isEnabled());
    f->Modified = false;
}

TEST_F(EmbeddedTabTest, FramesThatCannotBeClickedGetNoClickAndStillCountAsTheFirstStep) {
    struct Case {
        const char* what;
        int size;
        QString name;
        QString state;
    } cases[] = {
        {"frame of 56 elements", 56, QStringLiteral("main"), QStringLiteral("complete")},
        {"frame without a name", 60, QString(), QStringLiteral("complete")},
        {"frame never ready", 60, QStringLiteral("main"), QStringLiteral("loading")},
    };
    for (const Case& c : cases) {
        auto f = vat::makeF2Form(vat::F2Layout::TfiF2_2015);
        f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
        showPortalTab(*f);
        f->btLoadForm->click();
        const auto entry = fakeEntryPage(c.size, c.name);
        // Only the frame's readyState is changed. In the loading case the frame never reports
        // "complete".
        entry->frames.value(QStringLiteral("main"))->state = c.state;
        bool fillDuringWait = false;
        // Each fake pause records whether the fill command was enabled at any moment of a wait.
        fake.clock.onPause = [&] { fillDuringWait = fillDuringWait || f->btFillForm->isEnabled(); };
        wb->show(kVat + QStringLiteral("/taxisnet/vat"), entry);
        const qint64 start = fake.clock.now;
        wb->complete();
        EXPECT_TRUE(entry->frames.value(QStringLiteral("main"))->log.isEmpty()) << c.what;
        // Even when no click is possible, the first step counts as done.
        EXPECT_TRUE(driver(*f).embeddedTab->PortalStep1Done) << c.what;
        if (c.state == QLatin1String("loading")) {
            // The wait ends after at least 20000 fake milliseconds but before 20200, and it never
            // sleeps in real time.
            EXPECT_GE(fake.clock.now - start, 20000) << c.what;
            EXPECT_LT(fake.clock.now - start, 20200) << c.what;
            EXPECT_FALSE(fillDuringWait) << c.what;  // the transfer waits with the step
            // The fill command is enabled only once the wait is over.
            EXPECT_TRUE(f->btFillForm->isEnabled()) << c.what;
        }
        fake.clock.onPause = nullptr;
        f->Modified = false;
    }
}

TEST_F(EmbeddedTabTest, TheTransferWritesTheLayoutsBoxesAndTfiF2Refuses512) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TReturnForm>()> make;
        QList<int> boxes;
        int count;
    } cases[] = {
        {"TfiF2", [] { return std::make_unique<vat::TfiF2>(); }, vatPortalBoxesF2(), 29},
        {"TfiF2_2015", [] { return std::unique_ptr<TReturnForm>(vat::makeF2Form(vat::F2Layout::TfiF2_2015)); }, vatPortalBoxes2015(), 33},
        {"TfiF2_2015_New", [] { return std::unique_ptr<TReturnForm>(vat::makeF2Form(vat::F2Layout::TfiF2_2015_New)); },
         vatPortalBoxes2015New(), 36},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.boxes.size(), c.count) << c.what;
        // Building a set shows that no box is listed twice.
        EXPECT_EQ(QSet<int>(c.boxes.cbegin(), c.boxes.cend()).size(), c.count) << c.what;
        std::unique_ptr<TReturnForm> f = c.make();
        // Each box the layout sends must have an amount edit on that form.
        for (int box : c.boxes) ASSERT_TRUE(f->amountEdit(box)) << c.what << " " << box;
        f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
        // Box 306 is set to 10 and is expected to appear as "10,00".
        f->amountEdit(306)->setValue(10);
        showPortalTab(*f);
        EXPECT_TRUE(f->btFillForm->isEnabled()) << c.what;
        // Pressed before anything was loaded: nothing to fill, nothing said.
        f->btFillForm->click();
        EXPECT_TRUE(dialogs().messages.isEmpty()) << c.what;

        QStringList order;
        auto page = fakeF2Form(c.boxes, &order);
        // The page is shown directly, with no login, to exercise only the transfer.
        wb->show(kVat + QStringLiteral("/taxisnet/vat/f2.htm"), page);
        f->btFillForm->click();
        EXPECT_EQ(page->log, fillLog(order, [&](int box) { return f->amountEdit(box)->text(); })) << c.what;
        EXPECT_TRUE(page->log.contains((QStringLiteral("value ") + kPrefix + QStringLiteral("306=10,00")))) << c.what;

        // Only layouts with a box 512 run this check.
        if (f->amountEdit(512)) {
            page->log.clear();
            f->amountEdit(512)->setValue(1);
            f->btFillForm->click();
            // Only TfiF2 refuses. The other layouts write the whole page again with 512 set.
            const bool refuses = QString::fromLatin1(c.what) == QLatin1String("TfiF2");
            EXPECT_EQ(page->log.isEmpty(), refuses) << c.what;
            if (refuses) {
                EXPECT_EQ(dialogs().messages.value(0),
                          u8("Υπάρχει ποσό στον κωδικό 512. Αυτό το πεδίο δεν μπορεί να περιέχει ποσά σε δήλώσεις που "
                             "αποστέλλονται στο taxisnet. Διορθώστε το πεδίο και προσπαθήστε ξανά"));
            }
            // Messages are cleared so that the next case starts with an empty list.
            dialogs().messages.clear();
        }
        f->Modified = false;
    }
}

TEST_F(EmbeddedTabTest, AStartWithoutPasswordSaysSoAndLoadsNothing) {
    Session::current().CurrentCompany.Code729 = QString();
    auto f = vat::makeF2Form(vat::F2Layout::TfiF2_2015);
    f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
    showPortalTab(*f);
    f->btLoadForm->click();
    // The password check stops the load before any navigation, and the load command stays
    // disabled.
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε δώσει user name ή password. Η διαδικασία ακυρώνεται")});
    EXPECT_TRUE(wb->navigations.isEmpty());
    EXPECT_FALSE(f->btLoadForm->isEnabled());
    f->Modified = false;
}

TEST_F(EmbeddedTabTest, TheF1StripShowsTheCredentialsAndTakesNoInput) {
    std::vector<std::unique_ptr<TReturnForm>> forms;
    forms.push_back(std::make_unique<vat::TfiF1>());
    forms.push_back(std::make_unique<vat::TfiF1_2011>());
    forms.push_back(std::make_unique<vat::TfiF1_2016>());
    for (auto& f : forms) {
        auto* tab = driver(*f).embeddedTab.data();
        ASSERT_TRUE(tab);
        // The portal panel is disabled on F1 forms and the fill command is hidden. The two page
        // buttons are present.
        EXPECT_FALSE(f->Panel3->isEnabled());
        EXPECT_TRUE(f->btFillForm->isHidden());
        ASSERT_TRUE(tab->btFillFirstPage && tab->btFillSecondPage);
        EXPECT_EQ(tab->btFillFirstPage->text(), u8("Ενημέρωση 1ης Σελίδας Εκκαθαριστικής Δήλωσης"));
        f->headerEdit(QStringLiteral("edAfm"))->setText(QStringLiteral("099999999"));
        showPortalTab(*f);
        EXPECT_EQ(f->edUserName->text(), QStringLiteral("user1"));
        EXPECT_EQ(tab->lbAFM->text(), QStringLiteral("099999999"));
        // The form is shown so that the simulated mouse and key events reach its widgets.
        f->show();
        QTest::mouseClick(f->btLoadForm, Qt::LeftButton);
        QTest::keyClicks(f->edUserName, QStringLiteral("x"));
        // Clicking load and typing into the disabled strip change nothing and raise no message.
        EXPECT_EQ(f->edUserName->text(), QStringLiteral("user1"));
        EXPECT_TRUE(dialogs().messages.isEmpty());
        f->Modified = false;
        f->hide();
    }
    EXPECT_EQ(fake.shell.created, 0);
    // wb stays null and `created` stays 0, so no F1 form asks for any browser window.
    EXPECT_EQ(wb, nullptr);  // no browser is made for them
}

}  // namespace
}  // namespace vlt::test
