// The F2 form of periods up to 2015/03/31 through the return command's contract: a return
// computed from the books and shown, its X-box groups, the edits of 012, the kind of the return,
// the save, rights and page 2; and its printout.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "F2Fixture.h"
#include "PageTableChecks.h"
#include "core/widgets/QxEdits.h"
#include "vat/F21Printout.h"
#include "vat/PagePainter.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::u8;

// Tests the F2 form against a 2012 company: each test builds the form, drives its buttons and
// edits, and reads boxes back as the text the user would see.
class F2FormTest : public ::testing::Test {
protected:
    // Fiscal year 1 runs 2012/01/01-2012/12/31 with category-2 head-office books, so the golden
    // quarter's dates fall inside it.
    test::F2Company co{2012};

    // The return command's part for a new initial return of the golden quarter.
    std::unique_ptr<TfiF2> newReturn(int bookCategory = 2, double previousCredit = 50) {
        // The order matters: the book category is applied before the computation, the record is
        // cleared so no earlier amounts remain, and the controls are filled only after the
        // computation has written the record.
        auto f = std::make_unique<TfiF2>();
        f->applyBookCategory(bookCategory);
        // ComputeFromBooks is passed three zeros after the credit but not the carried debit, so it
        // is zeroed here first.
        f->CarriedDebit = 0;
        f->F2().clear();
        // The two numbers pick fiscal year 1 and period 2; the tests below see the second
        // quarter's button down and Period() equal to 2. previousCredit comes back in box 401
        // (50,00 by default).
        f->ComputeFromBooks(1, 2, QStringLiteral("01/04/2012"), QStringLiteral("30/06/2012"), previousCredit, 0, 0);
        f->ClearEdits();
        f->ClearSpeedButtons();
        f->RecordToControls();
        // Recalculating after RecordToControls fills the totals and the payable boxes from the
        // amounts just shown.
        f->RecalculateReturn();
        // Clearing Modified makes the freshly computed return the unmodified starting point;
        // GoldenQuarterShown checks this.
        f->Modified = false;
        return f;
    }
    // Amounts show in the Greek format with a dot for thousands and a comma for decimals
    // ("1.900,00"). A box left at zero shows empty, as 412 does below.
    static QString shown(TfiF2& f, int box) { return f.amountEdit(box)->text(); }
    static bool down(TfiF2& f, const char* name) { return f.speedButton(QString::fromLatin1(name))->isChecked(); }
};

TEST_F(F2FormTest, ControlsOfTheForm) {
    TfiF2 f;
    EXPECT_EQ(f.objectName(), QStringLiteral("fiF2"));
    EXPECT_EQ(f.windowTitle(), u8("Φ2"));
    EXPECT_EQ(f.pcPages->objectName(), QStringLiteral("pcF2"));
    // Three tabs: page 1, page 2 and the Taxisnet sending page; only the first and third titles
    // are checked.
    ASSERT_EQ(f.pcPages->count(), 3);
    EXPECT_EQ(f.pcPages->tabText(0), u8("Σελίδα 1"));
    EXPECT_EQ(f.pcPages->tabText(2), u8("Αποστολή στο Taxisnet"));
    EXPECT_EQ(f.amountEdits().size(), 218);
    QList<int> page2;
    // Page 2 boxes run in columns ten apart: for i = 1 the loop adds 601, 611, …, 661, which is
    // seven boxes. The next two loops add seven boxes per i for 700s and five per i for 800s.
    for (int i = 1; i <= 6; ++i)
        for (int c = 600 + i; c <= 660 + i; c += 10) page2 << c;
    for (int i = 1; i <= 9; ++i)
        for (int c = 700 + i; c <= 760 + i; c += 10) page2 << c;
    for (int i = 1; i <= 6; ++i)
        for (int c = 800 + i; c <= 840 + i; c += 10) page2 << c;
    // These are the page-2 boxes that fall outside the column loops.
    page2 << 620 << 630 << 640 << 650 << 660 << 670 << 720 << 770 << 820 << 830 << 840 << 850;
    for (int c : page2) {
        ASSERT_NE(f.findChild<TEditReal*>(QStringLiteral("edF2%1").arg(c)), nullptr) << c;
        EXPECT_EQ(f.amountEdit(c)->parentWidget(), static_cast<QWidget*>(f.page(2))) << c;
    }
    for (int c : {301, 311, 337, 346, 358, 378, 400, 404, 414, 420, 503, 514, 522})
        EXPECT_NE(f.findChild<TEditReal*>(QStringLiteral("edF2%1").arg(c)), nullptr) << c;
    // Boxes 981-996 exist but stay hidden. After a computation 981 and 983 carry the same amounts
    // as 301 and 303.
    for (int c : {981, 986, 991, 996}) EXPECT_TRUE(f.amountEdit(c)->isHidden()) << c;
    EXPECT_FALSE(f.amountEdit(301)->isHidden());
    EXPECT_EQ(f.cbCalc402_412->text(), u8("Χωρίς υπολογισμό διαφορών Φ.Π.Α. από βιβλία (κωδ. 402 και κωδ. 412)"));
    // A new form starts with button 2 of group 110 down; a computed return switches it to button
    // 1.
    EXPECT_TRUE(down(f, "sb110_2"));
    // Year and month in the header, 013, and the load and fill buttons all start disabled.
    // Pressing sb012_4 enables year and month.
    EXPECT_FALSE(f.headerEdit(QStringLiteral("edYear"))->isEnabled());
    EXPECT_FALSE(f.headerEdit(QStringLiteral("ed013"))->isEnabled());
    EXPECT_FALSE(f.btLoadForm->isEnabled());
    EXPECT_FALSE(f.btFillForm->isEnabled());
    for (const char* n : {"sb008Month_12", "sb008Trimhno_4", "sb010_2", "sb011", "sb012_8", "sb504_5", "sb110_1",
                          "sb111_4", "sb201_1", "sb209_2"})
        EXPECT_NE(f.speedButton(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_NE(f.findChild<QWidget*>(QStringLiteral("imF2_s1")), nullptr);
    EXPECT_NE(f.findChild<QWidget*>(QStringLiteral("imF3_S2")), nullptr);
}

TEST_F(F2FormTest, PageTwoAndAmountsByCategoryAndRights) {
    // Page 2 (tab index 1) and its box 721 are enabled only for book category 3. Categories 1 and
    // 2 leave them disabled.
    for (int category : {1, 2, 3}) {
        TfiF2 f;
        f.applyBookCategory(category);
        EXPECT_EQ(f.tabs[1]->isEnabled(), category == 3) << category;
        EXPECT_EQ(f.amountEdit(721)->isEnabled(), category == 3) << category;
    }
    // Rights "I" disable the amount boxes on both pages but leave header fields such as the name
    // editable. The fixture signs in with "D" by default.
    co.root.signIn(QStringLiteral("I"));
    TfiF2 f;
    EXPECT_FALSE(f.amountEdit(303)->isEnabled());
    EXPECT_FALSE(f.amountEdit(811)->isEnabled());
    EXPECT_TRUE(f.headerEdit(QStringLiteral("edName"))->isEnabled());
}

TEST_F(F2FormTest, GoldenQuarterShown) {
    co.goldenQuarter();
    auto f = newReturn();
    // Traced from goldenQuarter: 303 = 1000 sales − 100 credit note + 1000 EU purchase at 23% =
    // 1900, and 333 = 23% of it = 437. 311 = 2100 + 400 third-country + 300 EU. 353 = 500 + 1000,
    // and the 50 expense flagged EkpFPA is left out of 357. 420 = 368 + 70, so 511 = 463 − 438 =
    // 25. The 2012/07/01 document is outside the period and counts nowhere.
    const std::vector<std::pair<int, const char*>> expected = {
        {301, "200,00"}, {303, "1.900,00"}, {307, "2.100,00"}, {308, "400,00"}, {309, "300,00"}, {311, "2.800,00"},
        {331, "26,00"},  {333, "437,00"},   {337, "463,00"},   {341, "1.000,00"}, {342, "300,00"}, {345, "300,00"},
        {353, "1.500,00"}, {357, "100,00"}, {358, "1.600,00"}, {373, "345,00"}, {377, "23,00"},   {378, "368,00"},
        {401, "50,00"},  {402, "20,00"},    {404, "70,00"},    {412, ""},       {420, "438,00"},  {511, "25,00"},
        {513, ""},       {981, "200,00"},   {983, "1.900,00"}};
    for (const auto& [box, text] : expected) EXPECT_EQ(shown(*f, box), QString::fromUtf8(text)) << box;
    EXPECT_TRUE(down(*f, "sb008Trimhno_2"));
    EXPECT_TRUE(down(*f, "sb110_1"));
    EXPECT_FALSE(down(*f, "sb110_2"));
    EXPECT_TRUE(down(*f, "sb111_1"));
    EXPECT_EQ(f->headerEdit(QStringLiteral("edAfm"))->text(), test::kF2CompanyAfm);
    EXPECT_EQ(f->headerEdit(QStringLiteral("edAddress"))->text(), u8("ΕΡΜΟΥ 12"));
    EXPECT_EQ(f->headerEdit(QStringLiteral("edDoyCode"))->text(), QStringLiteral("1104"));
    // Showing a computed return does not mark it modified.
    EXPECT_FALSE(f->Modified);

    // Two months late: the surcharge, and the amount payable in words.
    f->edEkproth->setValue(2);
    f->EditsExit();
    EXPECT_EQ(shown(*f, 512), QStringLiteral("0,75"));
    EXPECT_EQ(shown(*f, 513), QStringLiteral("25,75"));
    EXPECT_FALSE(f->lbOlografos->text().isEmpty());

    // Without the corrections from the books a typed 402 stays.
    f->cbCalc402_412->setChecked(true);
    f->amountEdit(402)->setValue(5);
    f->cbCalc402_412Click();
    EXPECT_EQ(shown(*f, 402), QStringLiteral("5,00"));
    f->cbCalc402_412->setChecked(false);
    f->cbCalc402_412Click();
    EXPECT_EQ(shown(*f, 402), QStringLiteral("20,00"));

    // The calculation switched off: a typed base keeps its VAT.
    f->cbCalcOff->setChecked(true);
    f->amountEdit(303)->setValue(5000);
    f->EditsExit();
    EXPECT_EQ(shown(*f, 333), QStringLiteral("437,00"));
    EXPECT_EQ(f->F2().Amounts(999), 1.0);
    f->Modified = false;
}

TEST_F(F2FormTest, PageTwoOfACategoryOneHeadOffice) {
    // A category-1 head office with one activity 52.11 (F4 30, F5 25) and one 1000 purchase tagged
    // with that activity, computed as book category 3 with no previous credit.
    co.setHeadOfficeCategory("1");
    co.addActivity("52.11", 30, 25);
    co.document(QStringLiteral("2012/05/10"), 2, test::kF2GreekAfm, {{2, "20", 1, 1, 1000, 230, 23, 0, "52.11"}});
    auto f = newReturn(3, 0);
    // The 1000 purchase is raised to 1200 through 751 = 1,20. 303 carries the 1200 and 333 its
    // 23%, 276. 511 = 276 − 230 input VAT = 46.
    EXPECT_EQ(shown(*f, 601), QStringLiteral("21,00"));
    EXPECT_EQ(shown(*f, 801), QStringLiteral("21,00"));
    EXPECT_EQ(shown(*f, 611), QStringLiteral("1.000,00"));
    EXPECT_EQ(shown(*f, 751), QStringLiteral("1,20"));
    EXPECT_EQ(shown(*f, 811), QStringLiteral("1.200,00"));
    EXPECT_EQ(shown(*f, 303), QStringLiteral("1.200,00"));
    EXPECT_EQ(shown(*f, 333), QStringLiteral("276,00"));
    EXPECT_EQ(shown(*f, 511), QStringLiteral("46,00"));
    // Typing 1,25 in 721 puts 1000 × 1,25 = 1250 in 761 and presses sb201_1, yet 303 keeps the
    // 1200 computed from the books.
    f->amountEdit(721)->setValue(1.25);
    f->EditsExit();
    EXPECT_TRUE(down(*f, "sb201_1"));
    EXPECT_FALSE(down(*f, "sb201_2"));
    EXPECT_EQ(shown(*f, 761), QStringLiteral("1.250,00"));
    EXPECT_EQ(shown(*f, 303), QStringLiteral("1.200,00"));
    f->Modified = false;
}

TEST_F(F2FormTest, GroupsOf010And012And504) {
    TfiF2 f;
    QLineEdit* year = f.headerEdit(QStringLiteral("edYear"));
    QLineEdit* month = f.headerEdit(QStringLiteral("edMonth"));
    QLineEdit* e013 = f.headerEdit(QStringLiteral("ed013"));
    f.speedButton(QStringLiteral("sb012_4"))->click();
    EXPECT_TRUE(year->isEnabled());
    EXPECT_TRUE(month->isEnabled());
    year->setText(QStringLiteral("2012"));
    month->setText(QStringLiteral("7"));
    // Group 012 behaves like radio buttons: clicking the button already down keeps it down.
    f.speedButton(QStringLiteral("sb012_4"))->click();  // a second click keeps it down
    EXPECT_TRUE(down(f, "sb012_4"));
    EXPECT_TRUE(year->isEnabled());
    // Choosing sb012_3 releases sb012_4, empties year and month and disables them, and enables
    // 013.
    f.speedButton(QStringLiteral("sb012_3"))->click();
    EXPECT_FALSE(down(f, "sb012_4"));
    EXPECT_FALSE(year->isEnabled());
    EXPECT_TRUE(year->text().isEmpty());
    EXPECT_TRUE(month->text().isEmpty());
    EXPECT_TRUE(e013->isEnabled());
    // Group 504 is independent of 012. A second click on its button also keeps it down.
    f.speedButton(QStringLiteral("sb504_2"))->click();  // 504 leaves 012 alone
    EXPECT_TRUE(down(f, "sb012_3"));
    f.speedButton(QStringLiteral("sb504_2"))->click();
    EXPECT_TRUE(down(f, "sb504_2"));
    // sb012_5 disables 013 but does not touch the 504 choice.
    f.speedButton(QStringLiteral("sb012_5"))->click();
    EXPECT_TRUE(down(f, "sb504_2"));
    EXPECT_FALSE(e013->isEnabled());
    f.speedButton(QStringLiteral("sb010_1"))->click();
    f.speedButton(QStringLiteral("sb010_1"))->click();
    EXPECT_TRUE(down(f, "sb010_1"));
    // A clearable group: 011 and 110 release on a second click.
    f.speedButton(QStringLiteral("sb011"))->click();
    f.speedButton(QStringLiteral("sb011"))->click();
    EXPECT_FALSE(down(f, "sb011"));
    f.Modified = false;
}

TEST_F(F2FormTest, KindOfTheReturn) {
    struct Case {
        const char* press;
        const char* descr;
    } cases[] = {{nullptr, "Αρχική"}, {"sb010_2", "Ανακλητική"}, {"sb010_1", "Τροποποιητική"}, {"sb012_5", "Έκτακτη"}};
    for (const Case& c : cases) {
        TfiF2 f;
        if (c.press) f.speedButton(QString::fromLatin1(c.press))->click();
        f.ControlsToRecord();
        EXPECT_EQ(f.F2().Descr(), u8(c.descr)) << c.descr;
        f.Modified = false;
    }
}

TEST_F(F2FormTest, SaveStampsTodayAndComparesThePeriod) {
    co.goldenQuarter();
    auto f = newReturn();
    // An older registration date is set first so the test can see the save overwrite it with
    // today's date.
    f->F2().setKataxDate(QStringLiteral("01/01/2013"));
    ASSERT_TRUE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία"));
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(f->F2().KataxDate(), today);
    const int aa = f->F2().AA();
    ASSERT_GT(aa, 0);
    EXPECT_EQ(f->F2().Period(), 2);

    // The second save of the same period asks a question; the queued Yes answers it. It updates
    // the stored return instead of adding one, so year 1 still holds one return dated today.
    f->F2().setKataxDate(QStringLiteral("01/01/2013"));  // as if stored on an earlier day
    dialogs().answers.enqueue(Answer::Yes);
    ASSERT_TRUE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η μεταβολη των στοιχείων ολοκληρώθηκε με επιτυχία"));
    std::vector<std::pair<int, QString>> stored;
    forEachReturn(co.db(), f2Layout(), 1, [&](const ReturnRecord& r) {
        stored.push_back({r.Period(), r.KataxDate()});
        return true;
    });
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].first, 2);
    EXPECT_EQ(stored[0].second, today);

    // A return of another period saved after it: this one is no longer the last.
    auto later = newReturn();
    // Once a return for period 3 is saved, saving the period-2 return is refused because it is no
    // longer the last, and miSaveClick returns false.
    later->F2().setPeriod(3);
    ASSERT_TRUE(later->miSaveClick());
    EXPECT_FALSE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(),
              u8("ΠΡΟΣΟΧΗ!!!!! Η δήλωση που θέλετε να αποθηκεύσετε δεν είναι η τελευταία. Η διαδικασία ακυρώνεται"));
    // Both forms are left unmodified before they go.
    f->Modified = later->Modified = false;
}

TEST_F(F2FormTest, ComputationListsWhatItCannotHold) {
    // Routing code 999X names no box on the form, so the 12,00 posted to account 55 cannot be
    // placed.
    co.taxOnlyAccount("55", "999X", 1);
    co.document(QStringLiteral("2012/05/10"), 2, {}, {{3, "55", 1, 0, 12, 0}});
    // The message list is cleared so the computation's single report can be counted exactly.
    dialogs().messages.clear();
    auto f = newReturn();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].startsWith(u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n")));
    EXPECT_TRUE(dialogs().messages[0].contains(QStringLiteral("999X")));
}

TEST_F(F2FormTest, PrintsAndPreviewsItsPage) {
    // The test reads the PDF back as text and needs the pdftotext tool.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    LogistisData logistis;
    logistis.setField(1, LogistisRec::BigName, u8("ΛΟΓΙΣΤΟΠΟΥΛΟΣ"));
    // The Name of accountant slot 3 must never reach the printout; the last check of the PDF
    // confirms it.
    logistis.setField(3, LogistisRec::Name, QStringLiteral("secretpass"));
    ASSERT_TRUE(SaveLogistisFile(logistis));
    co.goldenQuarter();
    auto f = newReturn();
    // The print-options dialog is answered by ticking the first accountant and choosing PDF. The
    // file appears as F2.pdf in the data root.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& o = static_cast<TfiPrnParams&>(d);
        o.cbLogistis[0]->setChecked(true);
        o.btPdfClick();
        return 1;
    });
    f->miPrintClick();
    const QString path = co.root.path() + QStringLiteral("/F2.pdf");
    ASSERT_TRUE(QFile::exists(path));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("1.900,00"))) << test::str(text);
    EXPECT_TRUE(text.contains(u8("ΛΟΓΙΣΤΟΠΟΥΛΟΣ")));
    // The regular expression finds 0,00 only as a whole word, so "10,00" or "1.900,00" do not
    // match; zero boxes must print blank.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0,00(\\s|$)"))));  // zeros print blank
    EXPECT_FALSE(text.contains(QStringLiteral("secretpass")));

    // The preview: the options, the printer dialog, then the preview window.
    int shown = 0;
    // The preview opens three modals in turn: the options dialog (its print button pressed), the
    // printer dialog (accepted) and the preview window (rejected). The count of 3 and the empty
    // queue show that exactly these three opened.
    dialogs().modals.enqueue([&](QDialog& d) {
        ++shown;
        static_cast<TfiPrnParams&>(d).btPrintClick();
        return 1;
    });
    dialogs().modals.enqueue([&](QDialog&) {
        ++shown;
        return int(QDialog::Accepted);
    });
    dialogs().modals.enqueue([&](QDialog&) {
        ++shown;
        return int(QDialog::Rejected);
    });
    f->miPreview->trigger();
    EXPECT_EQ(shown, 3);
    EXPECT_TRUE(dialogs().modals.isEmpty());
    f->Modified = false;
}

// ---- The printout.

class F21PrintoutTest : public ::testing::Test {
protected:
    test::DataRoot root;
    F2Rec r;
    EdraRec company;
    LogistisData logistis;
    void SetUp() override {
        // The tax number has ten characters, but the printout fills only nine boxes and has no
        // tenth.
        r.setAfm(QStringLiteral("0940142011"));
        // A one-digit month prints as two boxes, "0" then "7".
        r.setText(QStringLiteral("Month"), QStringLiteral("7"));
        r.setText(QStringLiteral("DateApo"), QStringLiteral("01/04/2012"));
        r.setText(QStringLiteral("DateEos"), QStringLiteral("30/06/2012"));
        r.setText(QStringLiteral("DoyCode"), QStringLiteral("1104"));
        r.setText(QStringLiteral("Phone"), QStringLiteral("2101234567890"));
        r.setFlag(QStringLiteral("sb008Trimhno"), 2, true);
        r.setFlag(QStringLiteral("sb011"), 1, true);
        r.setFlag(QStringLiteral("sb012"), 8, true);
        r.setAmounts(511, 1234.5);
        r.setAmounts(401, -12.5);
        // Box 400 has no place on the printed page, so its key is missing from the printout's
        // values.
        r.setAmounts(400, 7);  // no label on the printed page
        r.setText(QStringLiteral("Olografos"), u8("ΧΙΛΙΑ ΕΥΡΩ"));
        company.CompanyName = u8("ΕΤΑΙΡΕΙΑ ΑΕ");
        company.Name = u8("ΓΙΩΡΓΟΣ");
        company.AFM = QStringLiteral("094014201");
        for (int slot = 1; slot <= 4; ++slot) logistis.setField(slot, LogistisRec::BigName, QStringLiteral("LOG%1").arg(slot));
    }
};

TEST_F(F21PrintoutTest, BoxesFilledFromTheRecord) {
    const QHash<QString, QString> v = TfiEntypoF21Prn(r, company, logistis, 2).FillF21Printout();
    QString afm;
    // Each character goes in its own box, keyed by the field name plus its position from 1.
    for (int k = 1; k <= 9; ++k) afm += v.value(QStringLiteral("edafm%1").arg(k));
    EXPECT_EQ(afm, QStringLiteral("094014201"));
    EXPECT_FALSE(v.contains(QStringLiteral("edafm10")));
    EXPECT_EQ(v.value(QStringLiteral("edmonth1")), QStringLiteral("0"));
    EXPECT_EQ(v.value(QStringLiteral("edmonth2")), QStringLiteral("7"));
    QString apo, eos;
    for (int k = 1; k <= 6; ++k) {
        apo += v.value(QStringLiteral("eddateapo%1").arg(k));
        eos += v.value(QStringLiteral("eddateeos%1").arg(k));
    }
    // Dates given as dd/mm/yyyy print as six digits, day, month and the year's last two:
    // 01/04/2012 gives 010412.
    EXPECT_EQ(apo, QStringLiteral("010412"));
    EXPECT_EQ(eos, QStringLiteral("300612"));
    EXPECT_EQ(v.value(QStringLiteral("ed008trimino2")), QStringLiteral("X"));
    EXPECT_EQ(v.value(QStringLiteral("ed008trimino1")), QString());
    EXPECT_EQ(v.value(QStringLiteral("edcode011")), QStringLiteral("X"));
    EXPECT_EQ(v.value(QStringLiteral("edcode0128")), QStringLiteral("X"));
    // DoyCode 1104 puts its fourth character, 4, in box 4. The phone's eleventh digit, 8, goes in
    // box 11.
    EXPECT_EQ(v.value(QStringLiteral("eddoycode4")), QStringLiteral("4"));
    EXPECT_EQ(v.value(QStringLiteral("edphone11")), QStringLiteral("8"));
    EXPECT_EQ(v.value(QStringLiteral("edf2511")), QStringLiteral("1.234,50"));
    EXPECT_EQ(v.value(QStringLiteral("edf2401")), QStringLiteral("-12,50"));
    // Box 513 was never set, yet its key is present with empty text: a zero amount prints blank.
    EXPECT_TRUE(v.contains(QStringLiteral("edf2513")));
    EXPECT_EQ(v.value(QStringLiteral("edf2513")), QString());
    EXPECT_FALSE(v.contains(QStringLiteral("edf2400")));
    EXPECT_EQ(v.value(QStringLiteral("edolografos1")), u8("ΧΙΛΙΑ ΕΥΡΩ"));
    EXPECT_EQ(v.value(QStringLiteral("qrdilon1")), u8("ΕΤΑΙΡΕΙΑ ΑΕ"));
    EXPECT_EQ(v.value(QStringLiteral("qrdilon3")), QStringLiteral("094014201"));
    // The slot number picks the accountant, so slot 2 prints LOG2. Labels such as qrlog10 and
    // qrlog16 print with it.
    EXPECT_EQ(v.value(QStringLiteral("qrlog1")), QStringLiteral("LOG2"));
    EXPECT_EQ(v.value(QStringLiteral("qrlog10")), u8("Επων. :"));
    EXPECT_EQ(v.value(QStringLiteral("qrlog16")), u8("Κατηγορία άδειας :"));

    // No accountant, or a slot of portal log-ins: the block prints blank.
    for (int slot : {0, 3}) {
        // Slot 0 and slot 3 both leave the first seven accountant fields and the qrlog10 label
        // empty.
        const QHash<QString, QString> none = TfiEntypoF21Prn(r, company, logistis, slot).FillF21Printout();
        for (int n = 1; n <= 7; ++n) EXPECT_TRUE(none.value(QStringLiteral("qrlog%1").arg(n)).isEmpty()) << slot;
        EXPECT_TRUE(none.value(QStringLiteral("qrlog10")).isEmpty()) << slot;
    }
}

TEST_F(F21PrintoutTest, WritesItsPage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("F2.pdf"));
    // Only that the PDF was written and is over 1000 bytes is checked here, not its contents.
    EXPECT_TRUE(TfiEntypoF21Prn(r, company, logistis, 1).writePdf(path));
    EXPECT_GT(QFileInfo(path).size(), 1000);
}

// Every box of the form's pages and of the printed page lies on its page, none over another.
TEST(F2PageTables, BoxesFitTheirPages) {
    // Both the form's page table and the printed page's table are checked by the same shared
    // routine.
    for (const PageTable* t : {&f2PageTable(), &f21PrintTable()}) {
        expectBoxesFitTheirPages(*t);
    }
}

}  // namespace
}  // namespace vlt::vat
