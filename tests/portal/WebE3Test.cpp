// The E3 window's portal tab with Qt WebEngine against the test portal's E3 page: the main page's
// fill (selects, code fields, breakdown lines) and table 037 of the auxiliary tables with the
// deletion of the page's rows, and one row of every offered auxiliary table sent into its panel. The suite's name begins with "Web": it runs the web engine.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWebEngineView>

#include "TestPortal.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3AuxTables.h"
#include "e3/E3Fixture.h"
#include "e3/TfiE3.h"
#include "e3/TfiE3Plus.h"
#include "portal/E3.h"
#include "portal/E3PortalTab.h"
#include "portal/PortalClock.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"
#include "webview/WebBrowser.h"

namespace vlt::test {
namespace {

using namespace vlt::portal;
using webview::ShellWindows;
using webview::WebBrowserWindow;

// Used to create the company, as the window's AFM text and as the page's afm parameter, so all
// three agree.
const QString kWebE3Afm = QStringLiteral("094014201");

// Each pause waits 10 ms of real time and counts 100 ms; ten pauses make a tick.
class WebE3Clock : public PortalClock {
public:
    // now moves only through pause, so elapsed time is the sum of the pauses requested. onPause
    // runs after each one.
    qint64 now = 0;
    std::function<void()> onPause;
    qint64 msecsNow() override { return now; }
    void pause(int ms) override {
        // qWait keeps the event loop turning, so the web engine loads pages and runs scripts while
        // the driver waits.
        QTest::qWait(10);
        now += ms;
        if (onPause) onPause();
    }
};

class WebE3 : public ::testing::Test {
protected:
    // The order matters. The settings point at the portal, and company and year 1 are created and
    // made current. The fake clock and the portal tab are installed before the E3 window is built,
    // and the tab is then found among the window's children.
    void SetUp() override {
        dialogs().reset();
        portal.install();
        root.createCompany(kWebE3Afm);
        root.createYear(kWebE3Afm, 1);
        EdraRec& c = Session::current().CurrentCompany;
        c.AFM = kWebE3Afm;
        c.CurrentXrisiCode = 1;
        setPortalClock(&clock);
        installE3PortalTab();
        w = std::make_unique<e3::TfiE3>();
        tab = w->findChild<E3PortalTab*>();
        w->textEdit(QStringLiteral("edAFM"))->setText(kWebE3Afm);
        // Stands in for the timer's own firing. While tmExtraPinakas is active, every tenth pause
        // calls its handler directly, so the step advances once per ten pauses.
        clock.onPause = [this] {
            if (tab->tmExtraPinakas->isActive() && ++pauses % 10 == 0) tab->tmExtraPinakasTimer();
        };
    }
    // Clearing Modified lets the window go without a save prompt. The steps and clock are reset
    // for the next test, and the short wait lets the closed browser windows finish.
    void TearDown() override {
        w->Modified = false;
        w.reset();
        e3::e3PortalSteps() = {};
        setPortalClock(nullptr);
        for (webview::Browser* b : ShellWindows::instance().windows()) b->close();
        QTest::qWait(50);
    }
    // Waits up to 30 s for the load, then hands the window to the tab's host as PortalBrowser,
    // which the fill buttons work on.
    WebBrowserWindow* openE3Page(const QString& formName) {
        auto* b = static_cast<WebBrowserWindow*>(ShellWindows::instance().createWindow());
        QSignalSpy loaded(b->view(), &QWebEngineView::loadFinished);
        b->navigate(portal.portalBase() + QStringLiteral("/webtax/incomefp/login.done?form=%1&afm=%2").arg(formName, kWebE3Afm));
        EXPECT_TRUE(loaded.wait(30000));
        tab->host()->PortalBrowser = b;
        return b;
    }

    TestPortal portal;
    DataRoot root;
    WebE3Clock clock;
    std::unique_ptr<e3::TfiE3> w;
    E3PortalTab* tab = nullptr;
    int pauses = 0;
};

TEST_F(WebE3, TheMainPageGetsTheSelectsCodesAndBreakdownLines) {
    // The page gets these inputs inside the form. e21021 is always added outside it.
    portal.e3Inputs = QStringList{QStringLiteral("e3034"), QStringLiteral("e1101"), QStringLiteral("e1395"), QStringLiteral("e1396"),
                                  QStringLiteral("e1397"), QStringLiteral("e21022"), QStringLiteral("e1722")};
    PortalE3FormName() = QStringLiteral("E3Form_2021");
    w->cbFP->setChecked(true);
    openE3Page(QStringLiteral("E3Form_2021"));
    w->tickButton(QStringLiteral("sbCode0103"))->setChecked(true);
    w->realEdit(QStringLiteral("edMOStaff1"))->setValue(1234);
    w->amountEdit(101)->setValue(1234.5);
    w->amountEdit(395)->setValue(1);
    w->amountEdit(396)->setValue(2);
    w->amountEdit(722)->setValue(3);
    // Zeroes the whole details block, so only the two breakdown values set next are nonzero.
    std::memset(static_cast<void*>(&w->record().Details), 0, sizeof(e3::E3Details));
    w->record().Details.pinBlock(102)[1].set(1234.5);
    w->record().Details.pinBlock(102)[2].set(1e6);
    tab->btFillForm->click();
    EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(QLatin1Char('|')));
    // The page writes amounts as "1.234,50" and 1e6 as "1.000.000,00". Block 102's entries [1] and
    // [2] land in e21021 and e21022. e1397 has no value set and records no click, and e3034 is
    // checked by its value below, since it records nothing here.
    EXPECT_EQ(portal.records, (QStringList{QStringLiteral("click e1101=1.234,50"), QStringLiteral("click e1395=1,00"),
                                           QStringLiteral("click e1396=2,00"), QStringLiteral("click e21021=1.234,50"),
                                           QStringLiteral("click e21022=1.000.000,00"), QStringLiteral("click e1722=3,00")}));
    std::shared_ptr<webview::HtmlDocument> doc = tab->host()->PortalBrowser->document();
    const PortalFormRef f = GetPortalForm(doc, QStringLiteral("E3Form_2021"));
    ASSERT_TRUE(f);
    // The select indices the fill is expected to leave on the page.
    const struct {
        const char* name;
        int index;
    } selects[] = {{"ontothtes", 3}, {"emporikh_idiothta", 1}, {"n2238", 0}, {"askhsh_drasthriothtas", 0}};
    for (const auto& s : selects)
        EXPECT_EQ(doc->selectedIndex(doc->formItem(f.handle, QString::fromLatin1(s.name)).handle), s.index) << s.name;
    QString staff;
    GetPortalFieldValue(f, QStringLiteral("e3034"), staff);
    EXPECT_EQ(staff, QStringLiteral("1.234"));
}

TEST_F(WebE3, Table037DeletesThePageRowsThenAddsItsOwn) {
    PortalE3FormName() = QStringLiteral("E3Form_2019");
    openE3Page(QStringLiteral("E3Form_2019"));
    {
        e3::AuxTableFile file(root.db(), kWebE3Afm, 1);
        // Two local rows of table 37. The page's pct select shows 33.5 as "34" and 32.5 as "32",
        // and the second row's name arrives empty, as the expected records show.
        for (const auto& [country, tin, name, pct] : {std::tuple{"ΓΕΡΜΑΝΙΑ (DE)", "DE123456789", "KUNDE GMBH", 33.5},
                                                      std::tuple{"ΕΛΛΑΔΑ (GR)", "094019245", "ΠΕΛΑΤΗΣ", 32.5}}) {
            e3::AuxRow r;
            r.PinaxNum = 37;
            r.ColStr[0] = u8(country);
            r.ColStr[1] = QString::fromLatin1(tin);
            r.ColStr[2] = u8(name);
            r.ColNum1 = pct;
            file.save(r);
        }
    }
    // The count given for the table here must match the rows saved.
    w->intEdit(QStringLiteral("edCode037"))->setValue(2);
    // Answers the chooser once: ticks only box 1, sends, and returns the dialog's result.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& ch = static_cast<e3::TfiE3ExtraPinakes&>(d);
        ch.boxes[1]->setChecked(true);
        ch.btSendToTaxis->click();
        return d.result();
    });
    tab->btFillExtraPinakes->click();
    // Transfer status is indexed by chooser box, so index 1 is table 037.
    EXPECT_EQ(AuxTableTransferStatus()[1], 1);
    // The panel is opened, both page rows deleted, the local rows committed one by one, and the
    // panel closed.
    EXPECT_EQ(portal.records, (QStringList{QStringLiteral("open 037"), QStringLiteral("delete 037"), QStringLiteral("delete 037"),
                                           QStringLiteral("row 037 DE|DE123456789|KUNDE GMBH|34"),
                                           QStringLiteral("row 037 GR|094019245||32"), QStringLiteral("close 037")}));
}

// Every table the chooser offers, in one run with the deletion on: each panel is opened, its two
// page rows deleted, the local row written field by field (tax numbers typed) and committed, and
// the panel closed. Table 040's delete buttons are named by the setting.
TEST_F(WebE3, EveryOfferedTableReachesItsPanel) {
    // Table 040's panel names its delete inputs "b_Business_ACC_Delete", so the setting below must
    // carry that name for its deletes to be recorded.
    PortalE3FormName() = QStringLiteral("E3Form_2021");
    paths::settings().setValue(QStringLiteral("E3Table040DeleteName"), QStringLiteral("b_Business_ACC_Delete"));
    openE3Page(QStringLiteral("E3Form_2021"));
    const struct {
        int table;
        int box;
        std::initializer_list<const char*> texts;
        double num;
        int integer;
        const char* row;  // what the panel's commit recorded
    } tables[] = {
        {37, 1, {"ΓΕΡΜΑΝΙΑ (DE)", "DE123456789", "KUNDE GMBH"}, 33.5, 0, "row 037 DE|DE123456789|KUNDE GMBH|34"},
        {38, 2, {"094019245", "ΜΕΤΟΧΟΣ ΠΡΩΤΟΣ", "Ανώνυμες"}, 25.5, 120, "row 038 094019245|120|26|1"},
        {39, 3, {"WWW.VELTRANO-TEST.GR"}, 0, 0, "row 039 WWW.VELTRANO-TEST.GR"},
        {40, 4, {"ΠΑΡΟΧΟΣ ΠΛΗΡΩΜΩΝ (172)", "GR1601101250000000012300695", "POS-77"}, 0, 0,
         "row 040 172|GR1601101250000000012300695|POS-77"},
        {42, 6, {"info@veltrano-test.gr"}, 0, 0, "row 042 info@veltrano-test.gr"},
        {45, 7, {"ΕΛΛΑΔΑ (GR)", "094019245", "ΚΑΤΑΣΤΗΜΑ", "https://shop.veltrano-test.gr"}, 0, 0,
         "row 045 GR|094019245||https://shop.veltrano-test.gr"},
        {60, 8, {"ΟΔΟΣ ΕΡΜΟΥ 1", "123456789", "ΓΡΑΦΕΙΟ", "01/01/2021", "31/12/2021", "ΙΔΙΟΚΤΗΤΗΣ", "094019245", "ΟΧΙ"}, 1500, 0,
         "row 060 123456789|ΟΔΟΣ ΕΡΜΟΥ 1|ΓΡΑΦΕΙΟ|01/01/2021|31/12/2021|094019245|0|1.500,00"},
    };
    QStringList expected;
    for (const auto& t : tables) {
        const int count = saveAuxRow(root.db(), kWebE3Afm, t.table, t.texts, t.num, t.integer);
        // The edit name pads the table number to three digits, so 37 gives "edCode037". It is set
        // to the row count saveAuxRow returns.
        w->intEdit(QStringLiteral("edCode%1").arg(t.table, 3, 10, QLatin1Char('0')))->setValue(count);
        const QString n = QStringLiteral("%1").arg(t.table, 3, 10, QLatin1Char('0'));
        // Each table adds five records in a fixed order, and the tables follow this array's order.
        expected << QStringLiteral("open ") + n << QStringLiteral("delete ") + n << QStringLiteral("delete ") + n
                 << QString::fromUtf8(t.row) << QStringLiteral("close ") + n;
    }
    dialogs().modals.enqueue([&tables](QDialog& d) {
        auto& ch = static_cast<e3::TfiE3ExtraPinakes&>(d);
        // Box 0 is ticked along with every table's box; box 5 is never used here.
        ch.boxes[0]->setChecked(true);
        for (const auto& t : tables) {
            EXPECT_TRUE(ch.boxes[t.box]->isEnabled()) << t.table;
            ch.boxes[t.box]->setChecked(true);
        }
        ch.btSendToTaxis->click();
        return d.result();
    });
    tab->btFillExtraPinakes->click();
    // An empty queue shows the chooser was shown and consumed exactly once.
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(QLatin1Char('|')));
    for (const auto& t : tables) EXPECT_EQ(AuxTableTransferStatus()[t.box], 1) << t.table;
    EXPECT_EQ(portal.records, expected);
}

}  // namespace
}  // namespace vlt::test
