// The E3 auxiliary tables' transfer over the in-memory page model: the chooser's offer, the
// senders' scripts and fields, the deletion of the page's rows, the bounded waits and the report
// of the tables that failed.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "FakeDom.h"
#include "e3/E3Fixture.h"
#include "PortalTestPages.h"
#include "support/KeptAmounts.h"
#include "support/TestSupport.h"
#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "e3/E3AuxTables.h"
#include "e3/TfiE3.h"
#include "e3/TfiE3Plus.h"
#include "platform/Paths.h"
#include "portal/E3.h"
#include "portal/E3PortalTab.h"

namespace vlt::test {
namespace {

using namespace vlt::portal;
using e3::TfiE3;

// The company's tax number. The company and its year 1 are created under it, the window's edAFM
// holds it and auxPage writes it into the page's afm field; a page with another number makes the
// transfer refuse the table.
const QString kAuxAfm = QStringLiteral("094014201");

// The page's ids of every table's new-row form.
const char* const kAuxIds[] = {
    "descr_add_CONNECTEDE3_COUNTRY", "descr_add_CONNECTEDE3_TIN", "descr_add_CONNECTEDE3_NAME", "descr_add_CONNECTEDE3_POSOSTO",
    "descr_add_METOXOI_AFM", "descr_add_METOXOI_AR", "descr_add_METOXOI_POSOSTO", "descr_add_METOXOI_EIDOS",
    "descr_add_website", "descr_add_Business_id", "descr_add_Business_iban", "descr_add_Business_pos_number",
    "descr_add_email", "descr_add_ESHOP_COUNTRY_ID", "descr_add_ESHOP_AFM", "descr_add_ESHOP_NAME", "descr_add_ESHOP_URL",
    "descr_add_rent_ar_paroxis", "descr_add_rent_address", "descr_add_rent_egkatastasi", "descr_add_rent_hm_apo",
    "descr_add_rent_hm_eos", "descr_add_afm_rent", "descr_add_rent_paraxorisi", "descr_add_rent_poso"};

// The E3 page with the panels' buttons, the new-row fields, the close buttons and two rows of
// table 037 on the page already (their delete buttons).
std::shared_ptr<FakeDocument> auxPage(const QString& afm, const QStringList& missingIds = {}) {
    // Elements are added in a fixed order: HTML, BODY, the form, its afm input, then the two
    // buttons. So element 4 is the new-row button that the wait test rewrites. An id listed in
    // missingIds gets no field, which makes the table needing it fail.
    auto d = std::make_shared<FakeDocument>();
    d->add(QStringLiteral("HTML"));
    d->add(QStringLiteral("BODY"));
    // The form's name matches the one SetUp stores in PortalE3FormName.
    const int form = d->add(QStringLiteral("FORM"), {}, {QStringLiteral("name=E3Form_2019")});
    d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=afm"), QStringLiteral("value=") + afm}, form);
    d->add(QStringLiteral("BUTTON"), {}, {QStringLiteral("text=Εισαγωγή νέας εγγραφής")});
    d->add(QStringLiteral("BUTTON"), {}, {QStringLiteral("text=Ενημέρωση")});
    // Ids holding COUNTRY or ending in POSOSTO, EIDOS, _id or paraxorisi become SELECT fields;
    // every other id becomes an INPUT.
    for (const char* id : kAuxIds)
        if (!missingIds.contains(QString::fromLatin1(id)))
            d->add(QString::fromLatin1(id).contains(QLatin1String("COUNTRY")) || QString::fromLatin1(id).endsWith(QLatin1String("POSOSTO")) ||
                           QString::fromLatin1(id).endsWith(QLatin1String("EIDOS")) || QString::fromLatin1(id).endsWith(QLatin1String("_id")) ||
                           QString::fromLatin1(id).endsWith(QLatin1String("paraxorisi"))
                       ? QStringLiteral("SELECT")
                       : QStringLiteral("INPUT"),
                   QString::fromLatin1(id));
    // Each close button's name is close_ followed by its function name up to the parenthesis. So
    // Connected_close(5) is logged as a click of close_Connected_close.
    for (const char* c : {"Connected_close(5)", "Metoxoi_close()", "Websites_close(5)", "Business_acc_close(5)", "Emails_close(5)",
                          "Eshop_close(5)", "Rent_close(5)"})
        d->add(QStringLiteral("BUTTON"), {}, {QStringLiteral("html=<button onclick=\"") + QString::fromLatin1(c) + QStringLiteral("\">X</button>"),
                                              QStringLiteral("name=close_") + QString::fromLatin1(c).section(QLatin1Char('('), 0, 0)});
    // A new-row form opens empty.
    FakeDocument* raw = d.get();
    // Any script ending in _add(); empties every descr_add_ field. Values seen in the log after an
    // add therefore come only from the transfer writing them.
    d->onScript = [raw](const QString& script) {
        if (!script.endsWith(QLatin1String("_add();"))) return;
        for (FakeElement& e : raw->elements)
            if (e.id.startsWith(QLatin1String("descr_add_"))) e.value.clear();
    };
    // Two delete buttons stand for table 037's rows already on the page. A click renames its
    // button to gone, so a loop that looks the name up again finds one fewer each time and stops
    // after two clicks.
    for (int i = 0; i < 2; ++i) {
        const int h = d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("name=b_CONNECTEDE3_Delete"), QStringLiteral("src=/img/delete.gif")});
        // A deleted row's button leaves the page.
        d->at(h).onClick = [d, h] { d->at(h).attributes.insert(QStringLiteral("name"), QStringLiteral("gone")); };
    }
    return d;
}

class E3AuxTransferTest : public ::testing::Test {
protected:
    // Each test starts with a company and its year 1 in the data root, that company as the
    // session's current one, the E3 portal tab installed in a new TfiE3 window and the window's
    // AFM field filled.
    void SetUp() override {
        dialogs().reset();
        setFakeBases();
        root.createCompany(kAuxAfm);
        root.createYear(kAuxAfm, 1);
        EdraRec& c = Session::current().CurrentCompany;
        c.AFM = kAuxAfm;
        c.CurrentXrisiCode = 1;
        installE3PortalTab();
        PortalE3FormName() = QStringLiteral("E3Form_2019");
        w = std::make_unique<TfiE3>();
        tab = w->findChild<E3PortalTab*>();
        ASSERT_TRUE(tab);
        w->textEdit(QStringLiteral("edAFM"))->setText(kAuxAfm);
        // A tick of tmExtraPinakas every ten pauses of the waits.
        fake.clock.onPause = [this] {
            if (tab->tmExtraPinakas->isActive() && ++pauses % 10 == 0) tab->tmExtraPinakasTimer();
        };
    }
    void TearDown() override {
        w->Modified = false;
        w.reset();
        e3::e3PortalSteps() = {};
        // The wait setting is removed so that a test which shortens it does not shorten the waits
        // of later tests.
        paths::settings().remove(QStringLiteral("E3AuxWaitSeconds"));
    }
    // A new portal page of the auxiliary tables as the browser's, and no auxiliary rows stored.
    void freshPageAndEmptyTables() {
        dialogs().reset();
        page = auxPage(kAuxAfm);
        fake.shell.add(kPortal + QStringLiteral("/webtax/incomefp/login.done"), page);
        tab->host()->PortalBrowser = fake.shell.list.last();
        e3::AuxTableFile file(root.db(), kAuxAfm, 1);
        root.db().exec(QStringLiteral("DELETE FROM e3plus.E3Plus"));
    }
    // Saves one row and writes the returned row count into the table's count field, for example
    // table 37 into edCode037. The rowless test sets that field to a count the file does not hold.
    void row(int table, std::initializer_list<const char*> strs, double num = 0, int integer = 0) {
        const int count = test::saveAuxRow(root.db(), kAuxAfm, table, strs, num, integer);
        w->intEdit(QStringLiteral("edCode0") + QString::number(table))->setValue(count);
    }
    // The chooser answered: `tables` ticked (their SelectedAuxTables indexes), deletion as given.
    // The answer runs after this call returns: it keeps its own copy of the indexes (an
    // initializer_list's array ends with the call's full expression).
    void choose(std::initializer_list<int> list, bool withDelete, std::function<void(e3::TfiE3ExtraPinakes&)> look = {}) {
        // Box indexes map to tables as the tests use them: 1 is 037, 2 is 038, 3 is 039, 4 is 040,
        // 6 is 042 and 8 is 060. The answer ticks those boxes, sets the delete-first box, clicks
        // the send button and returns the result that click left on the dialog.
        dialogs().modals.enqueue([indexes = std::vector<int>(list), withDelete, look](QDialog& d) {
            auto& ch = static_cast<e3::TfiE3ExtraPinakes&>(d);
            if (look) look(ch);
            ch.cbSendWithDel->setChecked(withDelete);
            for (int i : indexes) ch.boxes[size_t(i)]->setChecked(true);
            ch.btSendToTaxis->click();
            return d.result();
        });
    }
    QStringList valuesOf(const QString& id) const {
        QStringList out;
        for (const QString& l : page->log)
            if (l.startsWith(QStringLiteral("value ") + id + QLatin1Char('='))) out << l.mid(7 + id.size());
        return out;
    }

    DataRoot root;
    FakePortal fake;
    std::unique_ptr<TfiE3> w;
    E3PortalTab* tab = nullptr;
    std::shared_ptr<FakeDocument> page;
    // Counts the pauses taken while tmExtraPinakas is active.
    int pauses = 0;
};

TEST(E3AuxValues, CountryCodeAndHalfToEvenPercent) {
    const struct {
        const char* text;
        const char* code;
    } codes[] = {{"ΓΕΡΜΑΝΙΑ (DE)", "DE"}, {"ΕΛΛΑΔΑ (GR)", "GR"}, {"ΚΥΠΡΟΣ", ""}, {" ( CY ) ", "CY"}, {"ΤΡΑΠΕΖΑ (12) ΑΕ", "12"}};
    for (const auto& c : codes) EXPECT_EQ(e3CountryCode(u8(c.text)), QString::fromLatin1(c.code)) << c.text;
    const struct {
        double v;
        const char* text;
    } pct[] = {{33.5, "34"}, {32.5, "32"}, {2.5, "2"}, {3.5, "4"}, {49.4, "49"}, {100, "100"}, {0.5, "0"}};
    for (const auto& p : pct) EXPECT_EQ(e3WholePercent(p.v), QString::fromLatin1(p.text)) << p.v;
}

TEST_F(E3AuxTransferTest, SendsTheChosenTablesDeletesFirstAndReportsTheFailedOne) {
    // The page lacks the website field, so 039 fails while 037 and 042 go through; a 5-second wait
    // setting keeps that failure short in fake time. A second queued answer inspects the report
    // dialog shown at the end.
    page = auxPage(kAuxAfm, {QStringLiteral("descr_add_website")});  // 039 cannot be filled
    fake.shell.add(kPortal + QStringLiteral("/webtax/incomefp/login.done"), page);
    tab->host()->PortalBrowser = fake.shell.list.last();
    paths::settings().setValue(QStringLiteral("E3AuxWaitSeconds"), 5);
    row(37, {"ΓΕΡΜΑΝΙΑ (DE)", "DE123456789", "KUNDE GMBH"}, 33.5);
    row(37, {"ΕΛΛΑΔΑ (GR)", "094019245", "ΠΕΛΑΤΗΣ ΑΕ"}, 32.5);
    row(37, {"ΚΥΠΡΟΣ", "CY99", "ΚΥΠΡΙΑΚΗ"}, 10);
    row(39, {"www.example.gr"});
    row(42, {"info@example.gr"});
    bool reportRed = false, reportTitle = false;
    choose({1, 3, 6}, true);
    dialogs().modals.enqueue([&](QDialog& d) {
        auto& r = static_cast<e3::TfiE3ExtraPinakes&>(d);
        // The report reuses the chooser dialog: its title changes, the send button is hidden and
        // the legend shows. Only the failed table's panel carries the failed property.
        reportTitle = d.windowTitle() == u8("Πρόβλημα Μεταφοράς Βοηθητικών Πινάκων") && !r.btSendToTaxis->isVisibleTo(&d) &&
                      r.lbYpomnima1->isVisibleTo(&d);
        reportRed = d.findChild<QWidget*>(QStringLiteral("pnCode039"))->property("failed").toBool() &&
                    !d.findChild<QWidget*>(QStringLiteral("pnCode037"))->property("failed").toBool();
        return 0;
    });
    tab->btFillExtraPinakes->click();

    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_TRUE(reportTitle);
    EXPECT_TRUE(reportRed);
    // Status 1 marks a table sent and 2 a failed one, indexed like the chooser's boxes.
    EXPECT_EQ(AuxTableTransferStatus()[1], 1);
    EXPECT_EQ(AuxTableTransferStatus()[3], 2);
    EXPECT_EQ(AuxTableTransferStatus()[6], 1);
    EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(QLatin1Char('|')));

    const QStringList& log = page->log;
    // The page's two rows of 037 go before the first new one.
    const qsizetype firstAdd = log.indexOf(QStringLiteral("script CONNECTEDE3_add();"));
    EXPECT_EQ(log.count(QStringLiteral("click b_CONNECTEDE3_Delete")), 2);
    EXPECT_LT(log.lastIndexOf(QStringLiteral("click b_CONNECTEDE3_Delete")), firstAdd);
    EXPECT_LT(log.indexOf(QStringLiteral("script conne3();")), log.indexOf(QStringLiteral("click b_CONNECTEDE3_Delete")));
    EXPECT_EQ(log.count(QStringLiteral("script CONNECTEDE3AddAjax();")), 3);
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_CONNECTEDE3_COUNTRY")), (QStringList{QStringLiteral("DE"), QStringLiteral("GR"), QString()}));
    // Germany and a country without a code: assigned; Greece: typed key by key, no name.
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_CONNECTEDE3_NAME")), (QStringList{QStringLiteral("KUNDE GMBH"), u8("ΚΥΠΡΙΑΚΗ")}));
    // The Greek tax number is typed key by key, each key logging the value so far. That gives 9
    // entries, from 0 to 094019245, between the German and the Cypriot numbers.
    const QStringList tins = valuesOf(QStringLiteral("descr_add_CONNECTEDE3_TIN"));
    ASSERT_EQ(tins.size(), 2 + 9);
    EXPECT_EQ(tins.first(), QStringLiteral("DE123456789"));
    EXPECT_EQ(tins[1], QStringLiteral("0"));
    EXPECT_EQ(tins[9], QStringLiteral("094019245"));
    EXPECT_EQ(tins.last(), QStringLiteral("CY99"));
    // Halves go to the even neighbour: 33.5 is sent as 34 and 32.5 as 32.
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_CONNECTEDE3_POSOSTO")), (QStringList{QStringLiteral("34"), QStringLiteral("32"), QStringLiteral("10")}));
    EXPECT_GE(log.indexOf(QStringLiteral("click close_Connected_close")), 0);
    // 039 failed after its panel opened; 042 was still sent.
    EXPECT_GE(log.indexOf(QStringLiteral("script eie();")), 0);
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_email")), QStringList{QStringLiteral("info@example.gr")});
    EXPECT_LT(log.indexOf(QStringLiteral("script eie();")), log.indexOf(QStringLiteral("script eEmails();")));
    // The timer is stopped once the transfer ends.
    EXPECT_FALSE(tab->tmExtraPinakas->isActive());
}

// For shareholders the kind Ανώνυμες is sent as 1 and Ονομαστικές as 0, and the share count comes
// from the row's whole number. The bank code comes from the parentheses. The rent amount is
// written with a dot for thousands and a comma for decimals.
TEST_F(E3AuxTransferTest, ShareholdersAccountsAndRentsFields) {
    page = auxPage(kAuxAfm);
    fake.shell.add(kPortal + QStringLiteral("/webtax/incomefp/login.done"), page);
    tab->host()->PortalBrowser = fake.shell.list.last();
    row(38, {"094019245", "ΜΕΤΟΧΟΣ", "Ανώνυμες"}, 33.5, 120);
    row(38, {"094014201", "ΑΛΛΟΣ", "Ονομαστικές"}, 66.5, 80);
    row(40, {"ΤΡΑΠΕΖΑ ΠΕΙΡΑΙΩΣ (017)", "GR1601101250000000012300695", "1234"});
    row(60, {"ΟΔΟΣ 1", "123456789", "ΓΡΑΦΕΙΟ", "01/01/2024", "31/12/2024", "ΙΔΙΟΚΤΗΤΗΣ", "094019245", "ΟΧΙ"}, 1500);
    row(60, {"ΟΔΟΣ 2", "223456789", "ΑΠΟΘΗΚΗ", "01/01/2024", "31/12/2024", "ΙΔΙΟΚΤΗΤΗΣ", "094019245", "ΝΑΙ"}, 800);
    choose({2, 4, 8}, true);
    tab->btFillExtraPinakes->click();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_EQ(AuxTableTransferStatus()[2], 1);
    EXPECT_EQ(AuxTableTransferStatus()[4], 1);
    EXPECT_EQ(AuxTableTransferStatus()[8], 1);
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_METOXOI_EIDOS")), (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_METOXOI_POSOSTO")), (QStringList{QStringLiteral("34"), QStringLiteral("66")}));
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_METOXOI_AR")), (QStringList{QStringLiteral("120"), QStringLiteral("80")}));
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_Business_id")), QStringList{QStringLiteral("017")});
    // A rent row whose last text is ΝΑΙ sends 1 and an amount of 0 though 800 is stored; ΟΧΙ sends
    // 0 and the stored 1500.
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_rent_paraxorisi")), (QStringList{QStringLiteral("0"), QStringLiteral("1")}));
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_rent_poso")), (QStringList{QStringLiteral("1.500,00"), QStringLiteral("0")}));
    EXPECT_EQ(valuesOf(QStringLiteral("descr_add_rent_address")), (QStringList{u8("ΟΔΟΣ 1"), u8("ΟΔΟΣ 2")}));
    // Table 040 has no delete buttons of its own: 037's rows stay on the page.
    EXPECT_EQ(page->log.count(QStringLiteral("click b_CONNECTEDE3_Delete")), 0);
}

TEST_F(E3AuxTransferTest, NaturalPersonIsNeverOfferedTable038AndCancelSendsNothing) {
    page = auxPage(kAuxAfm);
    fake.shell.add(kPortal + QStringLiteral("/webtax/incomefp/login.done"), page);
    tab->host()->PortalBrowser = fake.shell.list.last();
    // With the natural-person box ticked, 038 is never enabled in the chooser. With only 038
    // holding rows, the click needs no queued dialog and shows no message.
    w->cbFP->setChecked(true);
    row(38, {"094019245", "ΜΕΤΟΧΟΣ", "Ανώνυμες"}, 10, 1);
    // Only 038: nothing is offered, nothing shown.
    tab->btFillExtraPinakes->click();
    EXPECT_TRUE(dialogs().messages.isEmpty());
    row(39, {"www.example.gr"});
    bool offered038 = true, offered039 = false;
    dialogs().modals.enqueue([&](QDialog& d) {
        auto& ch = static_cast<e3::TfiE3ExtraPinakes&>(d);
        offered038 = ch.boxes[2]->isEnabled();
        offered039 = ch.boxes[3]->isEnabled();
        // Rejecting the chooser leaves the page untouched: no script, value or click is logged.
        return int(QDialog::Rejected);
    });
    tab->btFillExtraPinakes->click();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_FALSE(offered038);
    EXPECT_TRUE(offered039);
    EXPECT_TRUE(page->log.isEmpty());
}

TEST_F(E3AuxTransferTest, AnotherTaxNumberMarksTheTableFailed) {
    // The page's afm field holds another number. The wrong-number message is shown, 042 is marked
    // failed both in the status and in the report, and no script runs on the page.
    page = auxPage(QStringLiteral("111111111"));
    fake.shell.add(kPortal + QStringLiteral("/webtax/incomefp/login.done"), page);
    tab->host()->PortalBrowser = fake.shell.list.last();
    row(42, {"info@example.gr"});
    choose({6}, false);
    bool reported = false;
    dialogs().modals.enqueue([&](QDialog& d) {
        reported = d.findChild<QWidget*>(QStringLiteral("pnCode042"))->property("failed").toBool();
        return 0;
    });
    tab->btFillExtraPinakes->click();
    EXPECT_EQ(dialogs().messages, QStringList{e3WrongAfmMessage()});
    EXPECT_EQ(AuxTableTransferStatus()[6], 2);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(page->log.filter(QStringLiteral("script")).isEmpty());
}

TEST_F(E3AuxTransferTest, WaitsForThePageAreBoundedAndRaise) {
    page = auxPage(kAuxAfm);
    // Element 4 is the new-row button; with other text, the wait for it cannot succeed.
    page->at(4).attributes.insert(QStringLiteral("text"), QStringLiteral("Άλλο"));  // no "Εισαγωγή νέας εγγραφής"
    fake.shell.add(kPortal + QStringLiteral("/webtax/incomefp/login.done"), page);
    tab->host()->PortalBrowser = fake.shell.list.last();
    const qint64 start = fake.clock.now;
    // With no wait setting stored, the wait gives up between 30 and 32 fake seconds and raises
    // BrowserError. A button whose text is already present is found at once.
    EXPECT_THROW(tab->WaitForElementText(QStringLiteral("BUTTON"), u8("Εισαγωγή νέας εγγραφής")), webview::BrowserError);
    EXPECT_GT(fake.clock.now - start, 30'000);
    EXPECT_LT(fake.clock.now - start, 32'000);
    EXPECT_TRUE(tab->WaitForElementText(QStringLiteral("BUTTON"), u8("Ενημέρωση")));

    // The table whose panel never shows its button is failed; the next one is still sent.
    row(39, {"www.example.gr"});
    row(42, {"info@example.gr"});
    page->at(4).attributes.insert(QStringLiteral("text"), u8("Εισαγωγή νέας εγγραφής"));
    // Replacing onScript also drops auxPage's emptying of the new-row fields. Opening 039's panel
    // with eie() changes the new-row button's text; any other script restores it.
    page->onScript = [this](const QString& script) {
        page->at(4).attributes.insert(QStringLiteral("text"), script == QLatin1String("eie();") ? QStringLiteral("Άλλο") : u8("Εισαγωγή νέας εγγραφής"));
    };
    choose({3, 6}, false);
    dialogs().modals.enqueue([](QDialog&) { return 0; });
    tab->btFillExtraPinakes->click();
    EXPECT_EQ(AuxTableTransferStatus()[3], 2);
    EXPECT_EQ(AuxTableTransferStatus()[6], 1);
    EXPECT_TRUE(dialogs().modals.isEmpty());
}

TEST_F(E3AuxTransferTest, ATableWithoutRowsOpensDeletesAndClosesItsPanel) {
    page = auxPage(kAuxAfm);
    fake.shell.add(kPortal + QStringLiteral("/webtax/incomefp/login.done"), page);
    tab->host()->PortalBrowser = fake.shell.list.last();
    // The count field says one row but the file holds none. The panel is still opened with
    // conne3(), both page rows are deleted and the panel is closed. No add script runs, and 037
    // counts as sent.
    w->intEdit(QStringLiteral("edCode037"))->setValue(1);  // the count says rows, the file has none
    e3::AuxTableFile(root.db(), kAuxAfm, 1);
    choose({1}, true);
    tab->btFillExtraPinakes->click();
    EXPECT_EQ(AuxTableTransferStatus()[1], 1);
    EXPECT_EQ(page->log.filter(QStringLiteral("script")),
              (QStringList{QStringLiteral("script conne3();")}));
    EXPECT_EQ(page->log.count(QStringLiteral("click b_CONNECTEDE3_Delete")), 2);
    EXPECT_EQ(page->log.last(), QStringLiteral("click close_Connected_close"));
}

// A percentage or a rent the reading refuses as stored: its table is not sent (nor are the page's
// rows deleted) and the clerk is told which rows hold what; the others are sent as always. A rent
// given for free sends no amount, and is not named.
TEST_F(E3AuxTransferTest, ATableWithANumberTheReadingRefusesIsNotSentAndItsRowsAreNamed) {
    // Only the stored forms the reading refuses are tried. Each iteration starts with a new page
    // and empty tables. It then stores that form as the number of every 037 row, of 038's second
    // row and of every 060 row.
    for (const StoredForm& f : kStoredForms) {
        if (f.number) continue;
        SCOPED_TRACE(f.name);
        freshPageAndEmptyTables();
        row(37, {"ΓΕΡΜΑΝΙΑ (DE)", "DE123456789", "KUNDE GMBH"}, 40);
        row(38, {"094019245", "ΜΕΤΟΧΟΣ", "Ανώνυμες"}, 10, 120);
        row(38, {"094014201", "ΑΛΛΟΣ", "Ονομαστικές"}, 90, 80);
        row(39, {"www.example.gr"});
        row(60, {"ΟΔΟΣ 1", "123456789", "ΓΡΑΦΕΙΟ", "01/01/2024", "31/12/2024", "ΙΔΙΟΚΤΗΤΗΣ", "094019245", "ΝΑΙ"});
        row(60, {"ΟΔΟΣ 2", "223456789", "ΑΠΟΘΗΚΗ", "01/01/2024", "31/12/2024", "ΙΔΙΟΚΤΗΤΗΣ", "094019245", "ΟΧΙ"});
        {
            e3::AuxTableFile file(root.db(), kAuxAfm, 1);
            for (const char* where : {"PinaxNum = 37", "ColStr2 = 'ΑΛΛΟΣ'", "PinaxNum = 60"})
                root.db().exec(QStringLiteral("UPDATE e3plus.E3Plus SET ColNum1 = %1 WHERE %2")
                                   .arg(QString::fromLatin1(f.sql), QString::fromUtf8(where)));
        }
        // Tables 037, 038 and 060 all fail before their panels are touched, so even with delete
        // first no page row is deleted. Only 039's three scripts run.
        choose({1, 2, 3, 8}, true);
        dialogs().modals.enqueue([](QDialog&) { return 0; });  // the report of the tables not sent
        tab->btFillExtraPinakes->click();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        const QString head = u8(": έχει τιμές που δεν διαβάζονται ως αριθμοί.\n");
        const QString tail = u8("\nΠληκτρολογήστε τις σωστές τιμές στον πίνακα και στείλτε τον ξανά.");
        // There is one message per refused table, and it names only the refused row. 038's first
        // row and 060's first row, given for free, are not named.
        EXPECT_EQ(dialogs().messages,
                  (QStringList{u8("Ο πίνακας 037 δεν μεταφέρθηκε στο Taxis") + head + u8("Πίνακας 037, εγγραφή 1 (KUNDE GMBH): ") +
                                   unreadAmount("Το ποσοστό", f) + tail,
                               u8("Ο πίνακας 038 δεν μεταφέρθηκε στο Taxis") + head + u8("Πίνακας 038, εγγραφή 2 (ΑΛΛΟΣ): ") +
                                   unreadAmount("Το ποσοστό", f) + tail,
                               u8("Ο πίνακας 060 δεν μεταφέρθηκε στο Taxis") + head + u8("Πίνακας 060, εγγραφή 2 (ΟΔΟΣ 2): ") +
                                   unreadAmount("Το ποσό", f) + tail}));
        EXPECT_EQ(AuxTableTransferStatus()[1], 2);
        EXPECT_EQ(AuxTableTransferStatus()[2], 2);
        EXPECT_EQ(AuxTableTransferStatus()[3], 1);
        EXPECT_EQ(AuxTableTransferStatus()[8], 2);
        EXPECT_EQ(page->log.filter(QStringLiteral("script")),
                  (QStringList{QStringLiteral("script eie();"), QStringLiteral("script ABWebsites_add();"),
                               QStringLiteral("script ABWebsitesAddAjax();")}));
        EXPECT_EQ(page->log.count(QStringLiteral("click b_CONNECTEDE3_Delete")), 0);
        for (const char* id : {"descr_add_CONNECTEDE3_POSOSTO", "descr_add_METOXOI_POSOSTO", "descr_add_rent_poso"})
            EXPECT_TRUE(valuesOf(QString::fromLatin1(id)).isEmpty()) << id;
    }
}

// The shares of a shareholder the reading refuses as stored (a text, a real where a whole number
// is kept): 038 is not sent and the row is named; a whole number is sent as it reads.
TEST_F(E3AuxTransferTest, SharesTheReadingRefusesKeepTheShareholdersFromThePage) {
    // kStoredWholeForms includes forms that read as numbers. For those, 038 is sent with the
    // second shareholder's shares as 12 and no message. For the others, 038 fails, its row is
    // named and nothing runs on the page.
    for (const StoredForm& f : kStoredWholeForms) {
        SCOPED_TRACE(f.name);
        freshPageAndEmptyTables();
        row(38, {"094019245", "ΜΕΤΟΧΟΣ", "Ανώνυμες"}, 10, 120);
        row(38, {"094014201", "ΑΛΛΟΣ", "Ονομαστικές"}, 90, 80);
        {
            e3::AuxTableFile file(root.db(), kAuxAfm, 1);
            // The form is written into the second shareholder's whole-number column; that
            // shareholder's name is bound as a parameter.
            root.db().exec(QStringLiteral("UPDATE e3plus.E3Plus SET ColInt1 = %1 WHERE ColStr2 = ?").arg(QString::fromLatin1(f.sql)),
                           {u8("ΑΛΛΟΣ")});
        }
        choose({2}, true);
        // The report dialog appears only when the table fails, so its answer is queued only then;
        // an unused answer would fail the empty-queue check.
        if (!f.number) dialogs().modals.enqueue([](QDialog&) { return 0; });  // the report of the tables not sent
        tab->btFillExtraPinakes->click();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        if (f.number) {
            EXPECT_TRUE(dialogs().messages.isEmpty()) << str(dialogs().messages.join(u'|'));
            EXPECT_EQ(AuxTableTransferStatus()[2], 1);
            EXPECT_EQ(valuesOf(QStringLiteral("descr_add_METOXOI_AR")), (QStringList{QStringLiteral("120"), QStringLiteral("12")}));
            continue;
        }
        EXPECT_EQ(dialogs().messages,
                  QStringList{u8("Ο πίνακας 038 δεν μεταφέρθηκε στο Taxis: έχει τιμές που δεν διαβάζονται ως αριθμοί.\n"
                                 "Πίνακας 038, εγγραφή 2 (ΑΛΛΟΣ): ") +
                              unreadWholeNumber("Ο αριθμός μετοχών", f) +
                              u8("\nΠληκτρολογήστε τις σωστές τιμές στον πίνακα και στείλτε τον ξανά.")});
        EXPECT_EQ(AuxTableTransferStatus()[2], 2);
        EXPECT_TRUE(page->log.filter(QStringLiteral("script")).isEmpty()) << str(page->log.join(u'|'));
        EXPECT_TRUE(valuesOf(QStringLiteral("descr_add_METOXOI_AR")).isEmpty());
    }
}

}  // namespace
}  // namespace vlt::test
