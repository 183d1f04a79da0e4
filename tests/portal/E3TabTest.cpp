// The portal tab of the E3 window over the in-memory page model: credentials, the fill of the
// portal's E3 page (header choices, code fields, breakdown lines), the search for a legal
// entity's E3 page and the tax-number check.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

#include "FakeDom.h"
#include "PortalTestPages.h"
#include "support/TestSupport.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3Record.h"
#include "e3/TfiE3.h"
#include "portal/E3PortalTab.h"
#include "vat/Logistis.h"

namespace vlt::test {
namespace {

using namespace vlt::portal;
using e3::TfiE3;

// The number typed into edAFM in SetUp and given as afm on most pages. The first case of
// WrongTaxNumberOrMissingFormWritesNothing adds a single trailing space to it, and the fill is
// then refused, so the comparison does not trim.
const QString kAfm = QStringLiteral("099999999");
// Every E3Page is shown at this address. In the search test, the start window sits at another path
// under kPortal, and the click there is expected to open a window at this address.
const QString kE3Page = kPortal + QStringLiteral("/webtax/incomefp/login.done");

// The portal's E3 page: the form with "afm", the selects, the code inputs given, and an input
// outside the form.
struct E3Page {
    // Shared so that the window added by signIn and the test read the same elements and the same
    // log of focus, select, value and click lines.
    std::shared_ptr<FakeDocument> doc = std::make_shared<FakeDocument>();
    // Index of the FORM element. The constructor sets it and passes it as the parent for every
    // child added after it.
    int form = -1;
    // Passing false for body leaves out the BODY element. The last breakdown test relies on this
    // to make the fill throw instead of writing.
    E3Page(const QString& formName, const QString& afm, const QStringList& inputs, bool body = true) {
        doc->add(QStringLiteral("HTML"));
        if (body) doc->add(QStringLiteral("BODY"));
        doc->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=e21021")});  // outside the form
        // The fourth argument of add is the parent index, and add returns the new element's index,
        // which is kept here as the parent for what follows.
        form = doc->add(QStringLiteral("FORM"), {}, {QStringLiteral("name=") + formName});
        // The fill compares this value with the window's edAFM text. The search test passes an
        // empty string so that the page looks unfilled until a later tick writes kAfm into it.
        doc->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=afm"), QStringLiteral("value=") + afm}, form);
        // The nine selects are always present, whatever inputs are given, so the header checks can
        // read them on any page.
        for (const char* s : {"emporikh_idiothta", "n2238", "askhsh_drasthriothtas", "ontothtes", "e043", "e044", "e046", "e049", "e050"})
            doc->add(QStringLiteral("SELECT"), {}, {QStringLiteral("name=") + QString::fromLatin1(s)}, form);
        // Inputs are added in the order given and are not checked for duplicates. The breakdown
        // test passes both E21025 and e21025 to show that names match case by case.
        for (const QString& n : inputs) doc->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=") + n}, form);
    }
    QString value(const QString& name) const { return doc->elements[doc->named(name)].value; }
    // The log lines about one element.
    QStringList about(const QString& name) const {
        // Each log line has the form "verb name" or "verb name=value". Taking everything after the
        // first space and cutting at the first '=' leaves the name. For example, "value e651a=ΣΥΜΒ
        // 1" becomes "e651a=ΣΥΜΒ 1" and then "e651a".
        QStringList out;
        for (const QString& l : doc->log)
            if (l.section(QLatin1Char(' '), 1).section(QLatin1Char('='), 0, 0) == name) out << l;
        return out;
    }
};

class E3TabTest : public ::testing::Test {
protected:
    // The order matters. The dialog record is reset before anything can add messages, and the tab
    // is installed before TfiE3 is built so that findChild can find it.
    void SetUp() override {
        dialogs().reset();
        setFakeBases();
        installE3PortalTab();
        // This is a global value that a login click rewrites (see the login test). Resetting it
        // keeps each test independent, and the legal-entity test depends on this default.
        PortalE3FormName() = QStringLiteral("E3Form_2019");
        // The company's Code728 and Code729 are the credentials that the portal page of the window
        // shows when its fields are empty.
        EdraRec& c = Session::current().CurrentCompany;
        c.Code728 = QStringLiteral("user1");
        c.Code729 = QStringLiteral("pass1");
        w = std::make_unique<TfiE3>();
        tab = w->findChild<E3PortalTab*>();
        // A fatal failure in SetUp stops the test body from running, so later uses of tab never
        // see a null pointer.
        ASSERT_TRUE(tab);
        w->textEdit(QStringLiteral("edAFM"))->setText(kAfm);
        // Zeroing the bytes leaves every Real48 cell reading 0.0, as the 0.0 case of Real48Vectors
        // shows. Each test therefore sets only the cells it needs.
        std::memset(static_cast<void*>(&w->record().Details), 0, sizeof(e3::E3Details));
    }
    void TearDown() override {
        // Cleared so the window is destroyed as unmodified after the edits the test made.
        w->Modified = false;
        // Reset here, while fake and root still exist. Members are destroyed in reverse order, so
        // without this the window would outlive nothing it needs, but it would close after its own
        // body had run.
        w.reset();
        // Reset so the next test starts with no steps left over from this one.
        e3::e3PortalSteps() = {};
    }
    // A window of the shell showing the page, made the tab's portal window.
    FakeBrowser* signIn(const E3Page& page) {
        // The returned window lets a test check its navigations or hook onNavigate, as the closing
        // test does.
        FakeBrowser* b = fake.shell.add(kE3Page, page.doc);
        tab->host()->PortalBrowser = b;
        return b;
    }

    DataRoot root;
    FakePortal fake;
    std::unique_ptr<TfiE3> w;
    E3PortalTab* tab = nullptr;
};

// All 275 names are distinct, because the set has as many entries as the list. The second list
// holds names that must be absent, and the breakdown test then shows that e21027, e17221, e15441
// and e28801 get nothing.
TEST(E3Breakdown, TheNamesFollowTheRule) {
    const QList<E3BreakdownField>& f = e3BreakdownFields();
    EXPECT_EQ(f.size(), 275);
    QSet<QString> names;
    for (const E3BreakdownField& e : f) names.insert(e.name);
    EXPECT_EQ(names.size(), 275);
    for (const char* n : {"e21021", "e21026", "e22025", "e23135", "e17063", "e17156", "e114411", "e118516", "e11503",
                          "e11617", "e28004", "e28634", "e14441"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(n))) << n;
    for (const char* n : {"e21027", "e17221", "e17301", "e15441", "e15501", "e15611", "e15811", "e15851", "e15981",
                          "e28801", "e28834", "e11850", "e118517", "e114412"})
        EXPECT_FALSE(names.contains(QString::fromLatin1(n))) << n;
}

TEST(E3Breakdown, AmountsInTheFixedGreekForm) {
    struct Case {
        double v;
        int decimals;
        const char* text;
    } cases[] = {{1234.5, 2, "1.234,50"}, {1e6, 2, "1.000.000,00"}, {0.5, 2, "0,50"},   {0.005, 2, "0,01"},
                 {999.999, 2, "1.000,00"}, {1234, 0, "1.234"},        {1234.6, 0, "1.235"}, {12, 0, "12"},
                 {123456789012.34, 2, "123.456.789.012,34"}, {2.675, 2, "2,68"}, {7.175, 2, "7,18"}};
    for (const Case& c : cases) EXPECT_EQ(e3GreekNumber(c.v, c.decimals), QString::fromLatin1(c.text)) << c.v;
}

// Each value must give the listed six bytes after set, and value() must return the same double
// exactly. The all-zero case is the one SetUp's memset relies on.
TEST(E3Breakdown, Real48Vectors) {
    struct Case {
        double v;
        QByteArray bytes;
    } cases[] = {{1.0, QByteArray("\x81\0\0\0\0\0", 6)}, {-1.0, QByteArray("\x81\0\0\0\0\x80", 6)},
                 {0.5, QByteArray("\x80\0\0\0\0\0", 6)}, {2.0, QByteArray("\x82\0\0\0\0\0", 6)},
                 {0.0, QByteArray(6, '\0')}};
    for (const Case& c : cases) {
        e3::Real48 r;
        r.set(c.v);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(r.b), 6), c.bytes) << c.v;
        EXPECT_EQ(r.value(), c.v);
    }
}

TEST_F(E3TabTest, CredentialsFromTheCompanyUnlessTypedAndTheAccountantsSlot3) {
    EXPECT_EQ(tab->pnWeb->objectName(), QStringLiteral("pnWeb"));
    EXPECT_EQ(w->edPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(tab->gbWait->isVisible());
    // The interval of a QTimer is in milliseconds, so this timer ticks once a second once started.
    // The search test fires it by hand instead.
    EXPECT_EQ(tab->tmExtraPinakas->interval(), 1000);
    EXPECT_FALSE(tab->tmExtraPinakas->isActive());

    // Switching to page 4 fills the empty credential fields from the company codes set in SetUp.
    w->PageControl->setCurrentIndex(4);
    EXPECT_EQ(w->edUserName->text(), QStringLiteral("user1"));
    EXPECT_EQ(w->edPassword->text(), QStringLiteral("pass1"));

    // Text typed before returning to page 4 is kept, so the company codes only fill fields that
    // are empty.
    w->PageControl->setCurrentIndex(0);
    w->edUserName->setText(QStringLiteral("typed"));
    w->edPassword->setText(QStringLiteral("secret"));
    w->PageControl->setCurrentIndex(4);
    EXPECT_EQ(w->edUserName->text(), QStringLiteral("typed"));
    EXPECT_EQ(w->edPassword->text(), QStringLiteral("secret"));

    // Slot 4 is also filled so that the assertions prove slot 3 is the one read.
    vat::LogistisData data;
    data.setField(3, vat::LogistisRec::BigName, QStringLiteral("acc1user"));
    data.setField(3, vat::LogistisRec::Name, QStringLiteral("acc1pass"));
    data.setField(4, vat::LogistisRec::BigName, QStringLiteral("acc2user"));
    data.setField(4, vat::LogistisRec::Name, QStringLiteral("acc2pass"));
    ASSERT_TRUE(vat::SaveLogistisFile(data));
    tab->btConnectAsLogistis->click();
    EXPECT_EQ(w->edUserName->text(), QStringLiteral("acc1user"));
    EXPECT_EQ(w->edPassword->text(), QStringLiteral("acc1pass"));
}

TEST_F(E3TabTest, LoginChoosesTheFormNameAndRefusesMissingCredentials) {
    // Only the user name is given, which is enough to reach the refusal while still showing that
    // the form name is chosen before the credentials are checked.
    w->cbFP->setChecked(true);
    w->edUserName->setText(QStringLiteral("u"));
    tab->btLoadForm->click();
    EXPECT_EQ(PortalE3FormName(), QStringLiteral("E3Form_2021"));
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε δώσει user name ή password. Η διαδικασία ακυρώνεται")});
    // The shell holds a single window that was never navigated but was made visible.
    ASSERT_EQ(fake.shell.list.size(), 1);
    EXPECT_TRUE(fake.shell.list[0]->navigations.isEmpty());
    EXPECT_TRUE(fake.shell.list[0]->visible);

    // With cbFP unchecked, the chosen name ends in "_NP". Checked, it is plain "E3Form_2021".
    w->cbFP->setChecked(false);
    tab->btLoadForm->click();
    EXPECT_EQ(PortalE3FormName(), QStringLiteral("E3Form_2021_NP"));
}

TEST_F(E3TabTest, NaturalPersonFillWritesTheHeaderCodesAndBreakdownInPlace) {
    w->cbFP->setChecked(true);
    PortalE3FormName() = QStringLiteral("E3Form_2021");
    QStringList inputs{QStringLiteral("e3025"), QStringLiteral("e3034"), QStringLiteral("e3035"), QStringLiteral("e1028"),
                       QStringLiteral("e1070"), QStringLiteral("e1101"), QStringLiteral("e1102"), QStringLiteral("e1395"),
                       QStringLiteral("e1396"),  QStringLiteral("e1397"), QStringLiteral("e1295"), QStringLiteral("e1297"),
                       QStringLiteral("e651a"), QStringLiteral("e1722"), QStringLiteral("e1733"), QStringLiteral("e21022")};
    E3Page page(QStringLiteral("E3Form_2021"), kAfm, inputs);
    signIn(page);
    w->tickButton(QStringLiteral("sbCode0103"))->setChecked(true);
    w->tickButton(QStringLiteral("sbCode006"))->setChecked(true);
    w->tickButton(QStringLiteral("sbCode0092"))->setChecked(true);
    // edMOStaff1 is written with no decimals ("1.234" in e3034), while the zero in edMOStaff2
    // leaves e3035 empty.
    w->realEdit(QStringLiteral("edMOStaff1"))->setValue(1234);
    w->realEdit(QStringLiteral("edMOStaff2"))->setValue(0);
    w->realEdit(QStringLiteral("edKiklos1"))->setValue(1500.25);
    for (int code : {70, 101, 102, 395, 396, 295, 297, 722, 733}) {
        ASSERT_TRUE(w->amountEdit(code)) << code;
        // Each amount is its code plus a half, so a written value such as "70,50" shows which code
        // filled which input.
        w->amountEdit(code)->setValue(code + 0.5);
    }
    w->textEdit(QStringLiteral("edSymbolaio1"))->setText(QStringLiteral("ΣΥΜΒ 1"));
    // Cell 1 of block 102 lands in e21021 (the input outside the form) and cell 2 lands in e21022:
    // "1.234,50" and "1.000.000,00".
    w->record().Details.pinBlock(102)[1].set(1234.5);
    w->record().Details.pinBlock(102)[2].set(1e6);

    tab->btFillForm->click();

    EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(QLatin1Char('|')));
    EXPECT_EQ(page.value(QStringLiteral("emporikh_idiothta")), QStringLiteral("2"));
    EXPECT_EQ(page.value(QStringLiteral("n2238")), QStringLiteral("0"));
    EXPECT_EQ(page.value(QStringLiteral("askhsh_drasthriothtas")), QStringLiteral("2"));
    EXPECT_EQ(page.value(QStringLiteral("ontothtes")), QStringLiteral("3"));
    EXPECT_EQ(page.value(QStringLiteral("e049")), QStringLiteral("0"));
    // The select is focused before its value is set, and nothing else is logged for it.
    EXPECT_EQ(page.about(QStringLiteral("ontothtes")), (QStringList{QStringLiteral("focus ontothtes"), QStringLiteral("select ontothtes=3")}));
    EXPECT_EQ(page.value(QStringLiteral("e3034")), QStringLiteral("1.234"));
    EXPECT_EQ(page.value(QStringLiteral("e3035")), QString());
    EXPECT_EQ(page.value(QStringLiteral("e1028")), QStringLiteral("1.500,25"));
    // e1070 gets only a value line, while e1101 below also gets a click after its value.
    EXPECT_EQ(page.about(QStringLiteral("e1070")), QStringList{QStringLiteral("value e1070=70,50")});
    EXPECT_EQ(page.about(QStringLiteral("e1101")), (QStringList{QStringLiteral("value e1101=101,50"), QStringLiteral("click e1101")}));
    // 102 is a breakdown code and written by its lines only; the run from 395 stops at 396.
    EXPECT_TRUE(page.about(QStringLiteral("e1102")).isEmpty());
    EXPECT_EQ(page.value(QStringLiteral("e1395")), QStringLiteral("395,50"));
    EXPECT_EQ(page.value(QStringLiteral("e1396")), QStringLiteral("396,50"));
    EXPECT_TRUE(page.about(QStringLiteral("e1397")).isEmpty());
    EXPECT_EQ(page.value(QStringLiteral("e1297")), QStringLiteral("297,50"));
    EXPECT_EQ(page.value(QStringLiteral("e651a")), u8("ΣΥΜΒ 1"));
    EXPECT_EQ(page.value(QStringLiteral("e1722")), QStringLiteral("722,50"));
    // The breakdown lines, the one outside the form included.
    EXPECT_EQ(page.value(QStringLiteral("e21021")), QStringLiteral("1.234,50"));
    EXPECT_EQ(page.value(QStringLiteral("e21022")), QStringLiteral("1.000.000,00"));
    // The steps' order: header, codes, breakdown, closing fields.
    const QStringList& log = page.doc->log;
    // The comparisons run through the log in order: the header select comes before the first code,
    // the last code of the run comes before the first breakdown line, and the last breakdown line
    // comes before the closing fields such as e1722.
    EXPECT_LT(log.indexOf(QStringLiteral("select ontothtes=3")), log.indexOf(QStringLiteral("value e1070=70,50")));
    EXPECT_LT(log.indexOf(QStringLiteral("click e1396")), log.indexOf(QStringLiteral("click e21021")));
    EXPECT_LT(log.indexOf(QStringLiteral("click e21022")), log.indexOf(QStringLiteral("click e1722")));
    // The progress bar ends full, and the wait box is hidden again once the fill is done.
    EXPECT_EQ(tab->ggBar->value(), 100);
    EXPECT_FALSE(tab->gbWait->isVisible());
}

TEST_F(E3TabTest, LegalEntityWritesOnlyTheEntitySelect) {
    // cbFP is left unchecked, and the page takes SetUp's form name, so the fill finds its form
    // without a login.
    E3Page page(QStringLiteral("E3Form_2019"), kAfm, {});
    signIn(page);
    w->tickButton(QStringLiteral("sbCode006"))->setChecked(true);
    w->tickButton(QStringLiteral("sbCode0107"))->setChecked(true);
    tab->btFillForm->click();
    EXPECT_TRUE(dialogs().messages.isEmpty());
    // Before any login in this run the form looked for is "E3Form_2019".
    EXPECT_EQ(page.value(QStringLiteral("ontothtes")), QStringLiteral("7"));
    for (const char* s : {"emporikh_idiothta", "n2238", "askhsh_drasthriothtas"})
        EXPECT_TRUE(page.about(QString::fromLatin1(s)).isEmpty()) << s;
}

TEST_F(E3TabTest, WrongTaxNumberOrMissingFormWritesNothing) {
    struct Case {
        QString formName;
        QString pageAfm;
    } cases[] = {{QStringLiteral("E3Form_2019"), kAfm + QLatin1Char(' ')}, {QStringLiteral("OtherForm"), kAfm}};
    for (const Case& c : cases) {
        // Messages build up across cases, so they are cleared before each one.
        dialogs().reset();
        E3Page page(c.formName, c.pageAfm, {QStringLiteral("e1101")});
        signIn(page);
        w->amountEdit(101)->setValue(5);
        tab->btFillForm->click();
        EXPECT_EQ(dialogs().messages, QStringList{e3WrongAfmMessage()});
        EXPECT_EQ(e3WrongAfmMessage(), u8("ΠΡΟΣΟΧΗ!!!!!!!!!!. Προσπαθείτε να στείλετε στοιχεία διαφορετικού ΑΦΜ. Η διαδικασία ακυρώνεται"));
        // No value line on the page means nothing was written before the refusal.
        for (const QString& l : page.doc->log) EXPECT_FALSE(l.startsWith(QStringLiteral("value"))) << str(l);
        EXPECT_FALSE(tab->gbWait->isVisible());
    }
}

TEST_F(E3TabTest, LegalEntityOpensTheE3PageOrGivesUpAfter21Ticks) {
    // The portal's page with the "Ε3" input, which opens nothing.
    auto start = std::make_shared<FakeDocument>();
    start->add(QStringLiteral("HTML"));
    // Its value starts with a Latin E, so it must be passed over. The log check below shows that
    // only the Greek "Ε3" input is clicked.
    start->add(QStringLiteral("INPUT"), {}, {QStringLiteral("value=E3")});  // Latin E: not it
    const int e3 = start->add(QStringLiteral("INPUT"), {}, {QStringLiteral("value=Ε3")});
    FakeBrowser* b = fake.shell.add(kPortal + QStringLiteral("/taxisnet/income/protected/list.htm"), start);
    tab->host()->PortalBrowser = b;
    int pauses = 0;
    // The fake clock calls this on every pause. On each tenth pause with the timer running, the
    // test fires the timer slot itself, so the ticks come from the fill's own waiting.
    fake.clock.onPause = [&] {
        if (tab->tmExtraPinakas->isActive() && ++pauses % 10 == 0) tab->tmExtraPinakasTimer();
    };
    tab->btFillForm->click();
    EXPECT_EQ(start->log, QStringList{QStringLiteral("click %1").arg(e3)});
    // After 21 ticks with no E3 page, the fill gives up with the message below and stops the
    // timer.
    EXPECT_EQ(ExtraTablesTicks(), 21);
    EXPECT_EQ(dialogs().messages, QStringList{e3PageNotOpenMessage()});
    EXPECT_EQ(e3PageNotOpenMessage(), u8("Η σελίδα για την εισαγωγή του εντύπου Ε3 δεν έχει ανοίξει. Η διαδικασία διακόπτεται "));
    EXPECT_FALSE(tab->tmExtraPinakas->isActive());
    EXPECT_FALSE(tab->gbWait->isVisible());

    // Now the click opens the page in a new window, whose "afm" fills after a few ticks.
    dialogs().reset();
    start->log.clear();
    // Set to the name of the form that the new window will carry.
    PortalE3FormName() = QStringLiteral("E3Form_2021_NP");
    E3Page page(QStringLiteral("E3Form_2021_NP"), QString(), {QStringLiteral("e1101")});
    // The window is added only when the click happens, so the fill has to notice a window opened
    // after it started.
    start->at(e3).onClick = [&] { fake.shell.add(kE3Page, page.doc); };
    fake.clock.onPause = [&] {
        if (tab->tmExtraPinakas->isActive() && ++pauses % 10 == 0) {
            tab->tmExtraPinakasTimer();
            // afm stays empty for two ticks and is filled on the third, so the fill must keep
            // waiting while afm is blank rather than refuse.
            if (ExtraTablesTicks() == 3) page.doc->at(page.doc->named(QStringLiteral("afm"))).value = kAfm;
        }
    };
    w->amountEdit(101)->setValue(5);
    tab->btFillForm->click();
    EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(QLatin1Char('|')));
    // Five with two decimals gives "5,00".
    EXPECT_EQ(page.value(QStringLiteral("e1101")), QStringLiteral("5,00"));

    // With the E3 page open the portal's "Ε3" is not clicked again.
    start->log.clear();
    // An E3 page is now open, so this fill uses it directly, and the start page's log stays empty.
    tab->btFillForm->click();
    EXPECT_TRUE(start->log.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(E3TabTest, NaturalPersonBeforeAnyLoginDoesNothing) {
    w->cbFP->setChecked(true);
    tab->btFillForm->click();
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_FALSE(tab->gbWait->isVisible());
    // No pauses means the fill returned at once, without waiting on any page.
    EXPECT_EQ(fake.clock.pauses, 0);
}

TEST_F(E3TabTest, ClosingTheWindowLogsTheKindsPortalWindowOut) {
    for (bool natural : {true, false}) {
        w->cbFP->setChecked(natural);
        E3Page page(QStringLiteral("E3Form_2019"), kAfm, {});
        FakeBrowser* b = signIn(page);
        // Any navigation lands the window on a login page, which stands for the portal after a
        // logout.
        b->onNavigate = [](FakeBrowser& br, const QString&) { br.show(kSsoOld + QStringLiteral("/mylogin/login.jsp"), fakeLoginPage()); };
        tab->closeSequence();
        const QString logout = natural ? QStringLiteral("/webtax/incomefp/logout.do") : QStringLiteral("/taxisnet/income/logout.htm");
        // Exactly one navigation is made, to the logout address for the kind chosen by cbFP.
        EXPECT_EQ(b->navigations, QStringList{kPortal + logout}) << natural;
        EXPECT_TRUE(b->closed);
        // The portal window is cleared after closing, so the next pass signs in with a new window.
        EXPECT_FALSE(tab->host()->PortalBrowser);
    }
    // A window left on an empty page is closed without a logout.
    FakeBrowser* blank = fake.shell.add(QStringLiteral("about:blank"));
    tab->host()->PortalBrowser = blank;
    tab->closeSequence();
    EXPECT_TRUE(blank->navigations.isEmpty());
    EXPECT_TRUE(blank->closed);
}

TEST_F(E3TabTest, BreakdownLinesSkipTotalsComputedCodesAndLinesBeyondTheTable) {
    E3Page page(QStringLiteral("E3Form_2019"), kAfm,
                {QStringLiteral("e21020"), QStringLiteral("e21027"), QStringLiteral("e21023"), QStringLiteral("e21024"),
                 QStringLiteral("e17221"), QStringLiteral("e15441"), QStringLiteral("e28801"), QStringLiteral("e118516"),
                 QStringLiteral("e114411"), QStringLiteral("E21025"), QStringLiteral("e21025")});
    signIn(page);
    e3::E3Details& d = w->record().Details;
    // Cells 0 to 10 get 100 plus the cell index. Cell 1 becomes "101,00", while cell 0 (e21020)
    // and cell 7 (e21027, absent from the name list) are not written.
    for (int cell = 0; cell < 11; ++cell) d.pinBlock(102)[cell].set(100 + cell);
    // A zero cell and a negative cell both end as an empty value followed by a click, as the
    // e21023 and e21024 checks show.
    d.pinBlock(102)[3].set(0);
    d.pinBlock(102)[4].set(-5);
    // Every cell of these blocks is set to nine. The inputs given from them (e17221, e15441,
    // e28801) are in the first test's list of absent names and stay untouched.
    for (int code : {722, 723, 730, 731, 544, 550, 561, 581, 585, 598, 880, 881, 882, 883})
        for (auto& cell : d.pinBlock(code)) cell.set(9);
    d.pinBlock(185)[16].set(16);
    d.pinBlock(144)[11].set(11);
    // Cleared before the call and set afterwards, so FillPortalBreakdownTables looks up the form
    // itself.
    tab->host()->PortalForm = {};
    tab->FillPortalBreakdownTables();
    EXPECT_EQ(page.value(QStringLiteral("e21021")), QStringLiteral("101,00"));  // outside the form
    EXPECT_EQ(page.about(QStringLiteral("e21023")), (QStringList{QStringLiteral("value e21023="), QStringLiteral("click e21023")}));
    EXPECT_EQ(page.about(QStringLiteral("e21024")), (QStringList{QStringLiteral("value e21024="), QStringLiteral("click e21024")}));
    EXPECT_EQ(page.value(QStringLiteral("e118516")), QStringLiteral("16,00"));
    EXPECT_EQ(page.value(QStringLiteral("e114411")), QStringLiteral("11,00"));
    for (const char* n : {"e21020", "e21027", "e17221", "e15441", "e28801", "E21025"})
        EXPECT_TRUE(page.about(QString::fromLatin1(n)).isEmpty()) << n;
    EXPECT_TRUE(tab->host()->PortalForm);
    EXPECT_TRUE(dialogs().messages.isEmpty());

    // With no BODY element, the fill throws BrowserError before writing e21021, even though that
    // input exists on the page.
    E3Page bare(QStringLiteral("E3Form_2019"), kAfm, {QStringLiteral("e21021")}, false);
    signIn(bare);
    try {
        tab->FillPortalBreakdownTables();
        ADD_FAILURE() << "no error";
    } catch (const webview::BrowserError& e) {
        EXPECT_EQ(e.text(), u8("Δεν μπορεί να βρεθεί η σελίδα"));
    }
    EXPECT_TRUE(bare.about(QStringLiteral("e21021")).isEmpty());
}

}  // namespace
}  // namespace vlt::test
