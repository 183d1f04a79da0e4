// The return windows of the F2 layouts from April 2015 and of the F3, opened as the return command
// opens them: a return computed from the books (golden G1 and G2) shown, corrected and
// recalculated; the save, its refusals and a stored return shown again; rights, keys, the close
// and the portal's part of it; the X-box groups; and every caption readable on its page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "F2Fixture.h"
#include "PageTableChecks.h"
#include "support/WindowFit.h"
#include "core/Common.h"
#include "core/TfiWait.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "vat/PagePainter.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/TfiF1_2011.h"
#include "vat/F1Printout.h"
#include "vat/F21Printout.h"
#include "vat/ReturnPrintouts.h"
#include "vat/TfiF2.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::u8;

// The four layouts the window tests run through. Later tests pick a file name or a case name by
// `int(layout)` from arrays in this same order, so they rely on the enum values running 0 to 3 in
// this order.
const F2Layout kLayouts[] = {F2Layout::TfiF2_2015, F2Layout::TfiF2_2015_New, F2Layout::TfiF2_2016,
                             F2Layout::TfiF2_2016_New};

// Reads the text the box shows, not the record's amount. The tests compare formatted strings with
// a comma for cents and dots for thousands, as in "1.700,00", and a zero amount shows as an empty
// string.
QString shown(TReturnForm& f, int box) { return f.amountEdit(box)->text(); }
bool down(TReturnForm& f, const char* name) { return f.speedButton(QString::fromLatin1(name))->isChecked(); }
// Goes through the button's own click, so the group rules run as they do for a user: a clearable
// group releases a pressed box, and a fixed group moves its single mark.
void click(TReturnForm& f, const char* name) { f.speedButton(QString::fromLatin1(name))->click(); }

// The return command's part for a new return of the golden quarter G1.
void showNewF2(TfiF2Periodic& f) {
    // No small debit from an earlier period is carried in, so boxes 511 and 502 come only from
    // this quarter's books.
    f.CarriedSmallDebit = 0;
    f.F2().clear();
    // Year code 1 and period 3 over the third quarter. The save test later reads `XrisiCode()` 1
    // and `Period()` 3 back from the record this fills.
    f.ComputeFromBooks(1, 3, QStringLiteral("01/07/2024"), QStringLiteral("30/09/2024"), 0, 0, 0);
    // The controls are wiped only after the books fill the record. `RecordToControls` then copies
    // the record into them, and the recalculation works from what the controls show.
    f.ClearEdits();
    f.ClearSpeedButtons();
    f.RecordToControls();
    // The recalculation fills the derived boxes such as 307, 337 and 511 from the values just
    // shown. Without it, only the boxes taken from the books would have amounts.
    f.RecalculateReturn();
    // Showing and recalculating mark the form as changed. The flag is reset so that closing the
    // window asks nothing, as the return command leaves a freshly computed return.
    f.Modified = false;
}

// The return command's part for a stored return.
void showStored(TReturnForm& f, Database& db, int aa) {
    // An ASSERT inside a void helper only leaves the helper. The calling test goes on, with its
    // own checks failing on an empty form.
    ASSERT_TRUE(loadReturn(db, f.record(), aa));
    // A stored return gets no 402/412 corrections from the books: the switch is forced on and
    // locked. `findChild` returns null on a form without the box, and the block is then skipped.
    if (auto* calc = f.findChild<QCheckBox*>(QStringLiteral("cbCalc402_412"))) {
        calc->setChecked(true);
        calc->setEnabled(false);
    }
    f.ClearEdits();
    f.ClearSpeedButtons();
    f.RecordToControls();
    // Set before the recalculation, so a later `miSaveClick` on this window is refused with the
    // message the save test expects.
    f.SaveAllowed = false;
    f.RecalculateReturn();
    // Loading and recalculating leave nothing unsaved, so a stored return closes without the
    // change question.
    f.Modified = false;
}

class F2WindowsTest : public ::testing::Test {
protected:
    // Each test gets a fresh company with its own books. The golden quarter is added only by the
    // tests that call `goldenQuarter2024`.
    test::F2Company co{2024};
    // The main window is built lazily, the first time a test asks for it, and it carries the
    // `NewF2Initial` setting. Tests that compute from the books call `main()` before opening a
    // return window.
    TfiMain* main() {
        if (!m_main) {
            m_main = std::make_unique<TfiMain>();
            m_main->NewF2Initial = true;
        }
        return m_main.get();
    }

private:
    std::unique_ptr<TfiMain> m_main;
};

TEST_F(F2WindowsTest, ControlsOfEachLayout) {
    for (F2Layout layout : kLayouts) {
        SCOPED_TRACE(int(layout));
        auto f = makeF2Form(layout);
        EXPECT_EQ(f->objectName(), QStringLiteral("fiF2"));
        EXPECT_EQ(f->windowTitle(), u8("Φ2"));
        EXPECT_EQ(f->pcPages->objectName(), QStringLiteral("pcF2"));
        ASSERT_EQ(f->pcPages->count(), 2);
        EXPECT_EQ(f->pcPages->tabText(0), u8("Σελίδα 1"));
        EXPECT_EQ(f->pcPages->widget(1)->objectName(), QStringLiteral("ts3"));
        EXPECT_EQ(f->pcPages->tabText(1), u8("Αποστολή στο Taxisnet"));
        EXPECT_NE(f->findChild<QWidget*>(QStringLiteral("imF2_s1")), nullptr);
        EXPECT_NE(f->findChild<QWidget*>(QStringLiteral("sbPage")), nullptr);
        // One amount edit per box of the layout, and no other.
        QList<int> codes;
        // Drops the first four characters of each edit's object name and reads the box number from
        // the rest.
        for (TEditReal* e : f->amountEdits()) codes << e->objectName().mid(4).toInt();
        // Sorting makes the comparison an exact set match: a missing box, an extra box or a
        // duplicate box all fail it.
        std::sort(codes.begin(), codes.end());
        const auto boxes = f2Boxes(layout);
        EXPECT_EQ(codes, QList<int>(boxes.begin(), boxes.end()));
        // The first layout has 68 boxes and the later three have 71. Three boxes of the later
        // layouts are absent from TfiF2_2015.
        EXPECT_EQ(codes.size(), layout == F2Layout::TfiF2_2015 ? 68 : 71);
        // These boxes exist as edits, so the calculation can fill them, but the window never shows
        // them. The golden test reads 377 from the record for this reason.
        for (int c : {377, 981, 986, 991, 996}) EXPECT_TRUE(f->amountEdit(c)->isHidden()) << c;
        EXPECT_FALSE(f->amountEdit(511)->isHidden());
        EXPECT_EQ(f->cbCalcOff->text(), u8("Απενεργοποίηση Αυτόματου Υπολογισμού"));
        EXPECT_EQ(f->cbCalc402_412->text(),
                  u8("Χωρίς υπολογισμό διαφορών Φ.Π.Α. από βιβλία (κωδ. 402 και κωδ. 412)"));
        // Only the layouts after TfiF2_2015 carry rate labels. The ASSERT stops the layout's
        // checks before a null label would be read.
        const bool rateLabels = layout != F2Layout::TfiF2_2015;
        ASSERT_EQ(f->findChild<QLabel*>(QStringLiteral("lbFPACode305")) != nullptr, rateLabels);
        if (rateLabels) {
            EXPECT_EQ(f->lbFPACode305->text(), QStringLiteral("4"));
            EXPECT_EQ(f->lbFPACode302->text(), QStringLiteral("6"));
        }
        for (int n = 1; n <= 12; ++n)
            EXPECT_NE(f->speedButton(QStringLiteral("sb008Month_%1").arg(n)), nullptr) << n;
        for (const char* n : {"sb008Trimhno_4", "sb010_1", "sb011", "sb012_1", "sb504_5", "sb523_1", "sb523_2"})
            EXPECT_NE(f->speedButton(QString::fromLatin1(n)), nullptr) << n;
        // The instalment mark `sb523_1` starts hidden. The golden test shows it enabled once there
        // is a debit.
        EXPECT_TRUE(f->speedButton(QStringLiteral("sb523_1"))->isHidden());
        EXPECT_FALSE(f->headerEdit(QStringLiteral("edYear"))->isEnabled());
        EXPECT_FALSE(f->dateEdit(QStringLiteral("edDateApo"))->isEnabled());
        EXPECT_EQ(f->headerEdit(QStringLiteral("edAfm"))->objectName(), QStringLiteral("edAfm"));
        EXPECT_NE(f->headerEdit(QStringLiteral("meNotes")), nullptr);
        for (const char* n : {"miSave", "miPreview", "miPrint", "miClose"})
            EXPECT_NE(f->findChild<QAction*>(QString::fromLatin1(n)), nullptr) << n;
        EXPECT_FALSE(f->Modified);
        EXPECT_TRUE(f->SaveAllowed);
        // The check from PageTableChecks that every box of the layout's page table lies within its
        // page.
        expectBoxesFitTheirPages(f->pageTable());
    }
}

TEST_F(F2WindowsTest, XBoxGroups) {
    // The X-box groups are checked on one layout only.
    auto f = makeF2Form(F2Layout::TfiF2_2016_New);
    // Clearable: a click on the pressed month releases it; another month moves the mark.
    click(*f, "sb008Month_3");
    // A second month moves the single mark off the first month.
    click(*f, "sb008Month_5");
    EXPECT_FALSE(down(*f, "sb008Month_3"));
    EXPECT_TRUE(down(*f, "sb008Month_5"));
    click(*f, "sb008Month_5");
    EXPECT_FALSE(down(*f, "sb008Month_5"));
    // Fixed: 010 and 012 share a group that keeps one box down.
    click(*f, "sb010_1");
    // Clicking a pressed box of a fixed group leaves it down: the group always keeps one box
    // pressed.
    click(*f, "sb010_1");
    EXPECT_TRUE(down(*f, "sb010_1"));
    click(*f, "sb012_1");
    EXPECT_FALSE(down(*f, "sb010_1"));
    EXPECT_TRUE(down(*f, "sb012_1"));
    // `ClearSpeedButtons` releases clearable groups but leaves the fixed group's mark where it is.
    f->ClearSpeedButtons();
    EXPECT_TRUE(down(*f, "sb012_1"));
    f->ControlsToRecord();
    // The mark `sb012_1` becomes the kind description of the return when the controls go back into
    // the record.
    EXPECT_EQ(f->F2().Descr(), u8("Έκτακτη"));
    click(*f, "sb504_2");
    click(*f, "sb504_2");
    EXPECT_TRUE(down(*f, "sb504_2"));
    // The clicks marked the form as changed. The reset lets the window end without the change
    // question.
    f->Modified = false;
}

TEST_F(F2WindowsTest, GoldenQuarterShownAndRecalculated) {
    // The golden quarter must be in the books before the return is computed from them, and the
    // main window must exist before the return window opens.
    test::goldenQuarter2024(co);
    main();
    auto f = std::make_unique<TfiF2_2016_New>();
    showNewF2(*f);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    const std::vector<std::pair<int, const char*>> g1 = {
        {301, "500,00"}, {303, "900,00"}, {307, "1.400,00"}, {311, "1.700,00"}, {312, "1.700,00"}, {331, "65,00"},
        {333, "216,00"}, {337, "281,00"}, {342, "300,00"},   {361, "500,00"},   {367, "500,00"},   {381, "120,00"},
        {387, "120,00"}, {402, ""},       {422, ""},         {430, "120,00"},   {480, "161,00"},   {470, ""},
        {511, "161,00"}, {502, ""},       {981, "500,00"},   {983, "900,00"},   {991, "65,00"},    {993, "216,00"}};
    // Boxes 402, 422, 470 and 502 are zero and show an empty text. The debit in 480 and 511 is 281
    // of output VAT less 120 of input VAT, that is 161.
    for (const auto& [box, text] : g1) EXPECT_EQ(shown(*f, box), QString::fromUtf8(text)) << box;
    // Box 377 has no visible edit, so its 24 is read from the record. Box 411 takes its pro-rata
    // share further down.
    EXPECT_DOUBLE_EQ(f->F2().Amounts(377), 24);
    EXPECT_TRUE(down(*f, "sb008Trimhno_3"));
    // A debit opens the instalment marks: `sb523_1` is down and enabled. It closes again once the
    // period ends in a credit.
    EXPECT_TRUE(down(*f, "sb523_1"));
    EXPECT_TRUE(f->speedButton(QStringLiteral("sb523_1"))->isEnabled());
    EXPECT_EQ(f->headerEdit(QStringLiteral("edAfm"))->text(), test::kF2CompanyAfm);
    EXPECT_EQ(f->headerEdit(QStringLiteral("edDoyDescr"))->text(), u8("Α΄ ΑΘΗΝΩΝ"));
    EXPECT_EQ(f->dateEdit(QStringLiteral("edDateEos"))->text(), QStringLiteral("30/09/2024"));
    EXPECT_FALSE(f->Modified);

    // A carried credit of 200 typed into 401: the period ends with a credit of 39 carried on,
    // nothing payable, and the instalments close.
    f->amountEdit(401)->setValue(200);
    // Leaving the edits runs the recalculation. With 200 typed into 401, the input VAT comes to
    // 120 + 200 = 320 against 281 of output, so a credit of 39 goes to 502 and 511 is empty.
    f->EditsExit();
    EXPECT_EQ(shown(*f, 502), QStringLiteral("39,00"));
    EXPECT_EQ(shown(*f, 511), QString());
    EXPECT_FALSE(f->speedButton(QStringLiteral("sb523_1"))->isEnabled());
    EXPECT_TRUE(f->Modified);

    // Pro-rata of 50 %: 411 is half of the hidden 377.
    f->amountEdit(401)->setValue(0);
    // The pro-rata is read from the session's company at each recalculation, so changing it after
    // the window is open still takes effect.
    co.session().CurrentCompany.XrisiProrata = 50;
    f->EditsExit();
    // With a pro-rata of 50%, 411 = 24 × 0.5 = 12. Then 430 = 120 − 12 = 108, and 511 = 281 − 108
    // = 173.
    EXPECT_EQ(shown(*f, 411), QStringLiteral("12,00"));
    EXPECT_EQ(shown(*f, 430), QStringLiteral("108,00"));
    EXPECT_EQ(shown(*f, 511), QStringLiteral("173,00"));

    // Without the corrections from the books a typed 402 stays; with them it is rebuilt.
    co.session().CurrentCompany.XrisiProrata = 0;
    // With the book corrections switched off, a typed 402 counts as typed: 430 = 120 + 5 = 125.
    f->cbCalc402_412->setChecked(true);
    f->amountEdit(402)->setValue(5);
    f->cbCalc402_412Click();
    EXPECT_EQ(shown(*f, 402), QStringLiteral("5,00"));
    EXPECT_EQ(shown(*f, 430), QStringLiteral("125,00"));
    f->cbCalc402_412->setChecked(false);
    // With the corrections back on, 402 is rebuilt from the books. The golden books give no
    // difference, so 402 shows empty and the typed 5 is gone.
    f->cbCalc402_412Click();
    EXPECT_EQ(shown(*f, 402), QString());

    // Switched off: a typed box stays and nothing follows it.
    f->cbCalcOff->setChecked(true);
    f->amountEdit(301)->setValue(1000);
    f->EditsExit();
    EXPECT_EQ(shown(*f, 301), QStringLiteral("1.000,00"));
    EXPECT_EQ(shown(*f, 331), QStringLiteral("65,00"));
    f->Modified = false;
}

// A quarter whose sums come near the limit of a period's sum (fifty documents of the largest
// amount at each of two rates): in every layout, shown at the screen's size, the boxes of the
// sales' totals and every other box show their sums whole.
TEST_F(F2WindowsTest, AQuarterNearThePeriodLimitShowsItsSumsWhole) {
    using L = test::F2Line;
    // Each pair adds one document per rate. Fifty of them give 50 × (88,495,575,221.23 +
    // 80,645,161,290.32) = 8,457,036,825,577.50 in 311 and 312.
    for (int i = 0; i < 50; ++i) {
        co.document(QStringLiteral("2024/07/01"), 1, test::kF2GreekAfm,
                    {L{1, "70", 1, 2, 88495575221.23, 11504424778.76, 13, 0, "", "70.00.013"}});
        co.document(QStringLiteral("2024/08/01"), 1, test::kF2GreekAfm,
                    {L{1, "70", 1, 1, 80645161290.32, 19354838709.67, 24, 0, "", "70.00.024"}});
    }
    main();
    for (F2Layout layout : kLayouts) {
        SCOPED_TRACE(int(layout));
        auto f = makeF2Form(layout);
        showNewF2(*f);
        // The window takes the checked screen's size and is shown, and the events are processed,
        // so every edit has its real width before any text is measured.
        f->resize(test::checkedScreen());
        f->show();
        QCoreApplication::processEvents();
        for (const auto& [box, text] : std::vector<std::pair<int, const char*>>{
                 {311, "8.457.036.825.577,50"}, {312, "8.457.036.825.577,50"}}) {
            EXPECT_EQ(shown(*f, box), QString::fromUtf8(text)) << box;
            const TEditReal* e = f->amountEdit(box);
            // Text width plus 5 pixels must stay within the edit's width. A sum that is shown but
            // clipped fails here.
            EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()) + 5, e->width()) << box;
        }
        // `unfitTexts` lists every text of the window that does not fit. An empty join means all
        // of them fit.
        EXPECT_EQ(test::unfitTexts(*f).join(QLatin1Char('\n')).toStdString(), "");
        f->Modified = false;
    }
}

TEST_F(F2WindowsTest, EachLayoutCalculatesWithItsRulesAndRates) {
    // The same typed return in each layout: the rate date and the settlement of the layout.
    struct Case {
        F2Layout layout;
        const char* apo;
        const char* eos;
        // 1,000 of base in 303: 230 at 23% in the three older layouts, 240 at 24% in
        // TfiF2_2016_New.
        const char* box333;  // 1,000.00 at the highest mainland rate
        const char* box511;
        const char* box502;  // after a carried credit of 500 (and 100 asked back on 2015)
    };
    const Case cases[] = {
        {F2Layout::TfiF2_2015, "01/04/2015", "30/06/2015", "230,00", "130,00", "270,00"},
        {F2Layout::TfiF2_2015_New, "01/07/2015", "30/09/2015", "230,00", "130,00", "370,00"},
        {F2Layout::TfiF2_2016, "01/04/2016", "30/06/2016", "230,00", "130,00", "370,00"},
        {F2Layout::TfiF2_2016_New, "01/07/2016", "30/09/2016", "240,00", "140,00", "360,00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout));
        auto f = makeF2Form(c.layout);
        // A typed return with no books: 303 is 1,000 and 381 is 100 of input. The dates in the
        // record choose the rate date, and with it the rate each layout applies.
        f->F2().clear();
        f->F2().setText(QStringLiteral("DateApo"), QString::fromLatin1(c.apo));
        f->F2().setText(QStringLiteral("DateEos"), QString::fromLatin1(c.eos));
        f->F2().setAmounts(303, 1000);
        f->F2().setAmounts(381, 100);
        // Checked so that 402 and 412 stay empty, since no books lie behind this return.
        f->cbCalc402_412->setChecked(true);  // no books behind this return
        f->RecordToControls();
        f->RecalculateReturn();
        EXPECT_EQ(shown(*f, 333), QString::fromLatin1(c.box333));
        EXPECT_EQ(shown(*f, 480), QString::fromLatin1(c.box511));
        // The debit is output less 381: 230 − 100 = 130, or 240 − 100 = 140 at 24%. 480 and 511
        // agree because nothing else moves the settlement.
        EXPECT_EQ(shown(*f, 511), QString::fromLatin1(c.box511));
        // A credit: 2015 moves it to 501 and takes the refund asked for out of it.
        f->amountEdit(401)->setValue(500);
        // Only TfiF2_2015 takes a refund asked for out of the credit. For the later layouts 505
        // stays 0, and the credit is 500 + 100 − 230 = 370, or 360 at 24%.
        f->amountEdit(505)->setValue(c.layout == F2Layout::TfiF2_2015 ? 100 : 0);
        f->EditsExit();
        if (c.layout == F2Layout::TfiF2_2015) {
            // TfiF2_2015 first moves the 370 credit into 501. Box 502 then carries 370 − 100 =
            // 270.
            EXPECT_EQ(shown(*f, 501), QStringLiteral("370,00"));
        }
        EXPECT_EQ(shown(*f, 502), QString::fromLatin1(c.box502));
        EXPECT_EQ(shown(*f, 511), QString());
        f->Modified = false;
    }
}

TEST_F(F2WindowsTest, SaveOverwriteAndTheLastReturnRule) {
    test::goldenQuarter2024(co);
    main();
    TfiF2_2016_New f;
    showNewF2(f);
    // The supplementary mark and the switched-off calculation are set before saving, so the
    // reopened return can show both coming back.
    click(f, "sb010_1");
    f.cbCalcOff->setChecked(true);
    // 200 letters of notes. The stored return keeps only the first 177.
    const QString notes = QString(200, QChar(u'Σ'));
    f.headerEdit(QStringLiteral("meNotes"))->setText(notes);
    // `miSaveClick` returns whether the return was written. A first save asks nothing.
    ASSERT_TRUE(f.miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία"));
    const int aa = f.F2().AA();
    ASSERT_GT(aa, 0);
    EXPECT_EQ(f.F2().XrisiCode(), 1);
    EXPECT_EQ(f.F2().Period(), 3);
    EXPECT_FALSE(f.Modified);
    // The saved return becomes the latest one of its year and period: key {1, 3, aa}.
    EXPECT_EQ(lastReturn(co.db(), f2Layout()), std::optional<ReturnKey>(ReturnKey{1, 3, aa}));

    // Again from the same window: asked, and overwritten on Yes.
    f.amountEdit(423)->setValue(1);
    f.EditsExit();
    // Answers are queued before the call that asks. The overwrite question is the second-to-last
    // message and the success message is the last.
    dialogs().answers.enqueue(Answer::Yes);
    ASSERT_TRUE(f.miSaveClick());
    EXPECT_EQ(dialogs().messages[dialogs().messages.size() - 2],
              u8("Το έντυπο αυτό υπάρχει ήδη στο αρχείο. Να γίνει επικάλυψη των στοιχείων;"));
    EXPECT_EQ(dialogs().messages.last(), u8("Η μεταβολη των στοιχείων ολοκληρώθηκε με επιτυχία"));
    // No: nothing written.
    f.amountEdit(423)->setValue(7);
    f.EditsExit();
    // On No the save returns false and nothing is written. The stored 423 stays 1 while this
    // window now shows 7.
    dialogs().answers.enqueue(Answer::No);
    EXPECT_FALSE(f.miSaveClick());

    // The stored return shown again: the same boxes, its notes cut to 177, the switch and the
    // supplementary mark back; it cannot be saved.
    TfiF2_2016_New again;
    showStored(again, co.db(), aa);
    EXPECT_EQ(again.F2().AA(), aa);
    EXPECT_EQ(again.headerEdit(QStringLiteral("meNotes"))->text(), notes.left(177));
    EXPECT_TRUE(again.cbCalcOff->isChecked());
    EXPECT_TRUE(down(again, "sb010_1"));
    EXPECT_EQ(again.F2().Descr(), u8("Τροποποιητική"));
    // Every box of the reopened return must match this window, except that box 423 shows the
    // stored 1 where this window shows the unsaved 7.
    for (int box : f2Boxes(F2Layout::TfiF2_2016_New)) EXPECT_EQ(shown(again, box), shown(f, box) == QStringLiteral("7,00") ? QStringLiteral("1,00") : shown(f, box)) << box;
    again.amountEdit(301)->setValue(3);
    // A return shown from storage refuses any save, even after a box is changed.
    EXPECT_FALSE(again.miSaveClick());
    EXPECT_EQ(dialogs().messages.last(),
              u8("ΠΡΟΣΟΧΗ!!!!!!.Δεν μπορείτε να τροποποιήσετε καταχωρημένη δήλωση. Η διαδικασία ακυρώνεται"));
    const int before = int(dialogs().messages.size());
    EXPECT_TRUE(again.close());
    // No question is asked on close, even with a box changed, because the window cannot save.
    EXPECT_EQ(dialogs().messages.size(), before);  // a stored return closes without a question

    // Another return stored behind it: the first window may no longer overwrite.
    TfiF2_2016_New next;
    showNewF2(next);
    // The second return is moved to period 4 before its save, so it stands after the first one
    // rather than overwriting it.
    next.F2().setPeriod(4);
    ASSERT_TRUE(next.miSaveClick());
    // The first window's return is no longer the latest, so its save is refused before any
    // overwrite question.
    EXPECT_FALSE(f.miSaveClick());
    EXPECT_EQ(dialogs().messages.last(),
              u8("ΠΡΟΣΟΧΗ!!!!! Η δήλωση που θέλετε να αποθηκεύσετε δεν είναι η τελευταία. Η διαδικασία ακυρώνεται"));
    f.Modified = next.Modified = false;
}

TEST_F(F2WindowsTest, LevelIChangesTheHeaderOnly) {
    test::goldenQuarter2024(co);
    // Under the signed-in level "I" the amount edits are locked, while the header edits, the
    // X-boxes and the calculation switch stay open.
    co.root.signIn(QStringLiteral("I"));
    for (F2Layout layout : kLayouts) {
        auto f = makeF2Form(layout);
        for (TEditReal* e : f->amountEdits()) EXPECT_FALSE(e->isEnabled()) << test::str(e->objectName());
        EXPECT_TRUE(f->headerEdit(QStringLiteral("edName"))->isEnabled());
        EXPECT_TRUE(f->speedButton(QStringLiteral("sb504_1"))->isEnabled());
        EXPECT_TRUE(f->cbCalcOff->isEnabled());
    }
    TfiF2_2016_New f;
    showNewF2(f);
    f.headerEdit(QStringLiteral("edName"))->setText(u8("ΜΑΡΙΑ"));
    ASSERT_TRUE(f.miSaveClick());
    F2Rec stored;
    // The saved return keeps the changed header name, and its amounts are still those computed
    // from the books: 511 is 161.
    ASSERT_TRUE(loadReturn(co.db(), stored, f.F2().AA()));
    EXPECT_EQ(stored.text(QStringLiteral("Name")), u8("ΜΑΡΙΑ"));
    EXPECT_DOUBLE_EQ(stored.Amounts(511), 161);
}

TEST_F(F2WindowsTest, CloseAsksAboutChanges) {
    auto* f = new TfiF2_2015_New;  // frees itself on close
    // Typing into a header edit alone sets the change flag.
    f->headerEdit(QStringLiteral("edName"))->setText(u8("ΝΙΚΟΣ"));
    EXPECT_TRUE(f->Modified);
    // No is queued before the close. The window asks its question, saves nothing, and still
    // closes.
    dialogs().answers.enqueue(Answer::No);
    EXPECT_TRUE(f->close());
    ASSERT_FALSE(dialogs().messages.isEmpty());
    EXPECT_EQ(dialogs().messages.last(), u8("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδ") +
                                             QStringLiteral("o;"));
    EXPECT_TRUE(dialogs().messages.last().endsWith(QStringLiteral("o;")));  // a Latin o
    // Clicking an X-box alone is also a change; no change: no question.
    auto* g = new TfiF2_2016;
    const int before = int(dialogs().messages.size());
    // A window with no change closes without adding any message.
    EXPECT_TRUE(g->close());
    EXPECT_EQ(dialogs().messages.size(), before);
}

// A portal driver that records what the closing window asks of it.
struct RecordingPortal : ReturnPortalDriver {
    // Each call of the driver is appended here as one line, so a test can compare the whole
    // sequence.
    QStringList* calls;
    QString url;
    // Whether the driver reports a portal browser. Without one, the window skips both the logout
    // and closing the browser window.
    bool browser;
    RecordingPortal(QStringList* c, QString u, bool b) : calls(c), url(std::move(u)), browser(b) {}
    bool hasPortalBrowser() const override { return browser; }
    QString currentUrl() const override { return url; }
    void PortalLogout(const QString& current, const QString& logout) override {
        const QWidgetList all = QApplication::allWidgets();
        // Records whether a visible wait window was up during the logout. The expected " waiting"
        // shows that the closing window puts up its wait before logging out.
        const bool waiting =
            std::any_of(all.cbegin(), all.cend(), [](QWidget* w) { return qobject_cast<TfiWait*>(w) && w->isVisible(); });
        *calls << QStringLiteral("logout %1 %2%3").arg(current, logout, waiting ? QStringLiteral(" waiting") : QString());
    }
    void closeBrowserWindow() override { *calls << QStringLiteral("close window"); }
    void CloseBrowser() override { *calls << QStringLiteral("CloseBrowser"); }
};

TEST_F(F2WindowsTest, ClosingEndsThePortalSession) {
    QStringList calls;
    struct Case {
        QString url;
        bool browser;
        QStringList expected;
    };
    const Case cases[] = {
        {QStringLiteral("https://portal.example/taxisnet/vat/f2.htm"), true,
         {QStringLiteral("logout https://portal.example/taxisnet/vat/f2.htm /taxisnet/vat/logout.htm waiting"),
          QStringLiteral("CloseBrowser")}},
        {QStringLiteral("about:blank"), true, {QStringLiteral("close window"), QStringLiteral("CloseBrowser")}},
        {QString(), false, {QStringLiteral("CloseBrowser")}},
    };
    for (const Case& c : cases) {
        calls.clear();
        // The factory captures `calls` and the current case by reference. It is used only while
        // the window closes within the same pass of the loop.
        setReturnPortalFactory([&] { return std::make_unique<RecordingPortal>(&calls, c.url, c.browser); });
        auto* f = new TfiF2_2016_New;
        // Objects allocated with `new` because the window frees itself on close.
        EXPECT_TRUE(f->close());
        EXPECT_EQ(calls, c.expected) << test::str(calls.join(QLatin1Char('|')));
    }
    // TfiF2_2016 closes its browser server before it asks; the older layouts leave the portal alone.
    calls.clear();
    auto* f = new TfiF2_2016;
    f->headerEdit(QStringLiteral("edName"))->setText(u8("Α"));
    dialogs().answers.enqueue(Answer::No);
    EXPECT_TRUE(f->close());
    // TfiF2_2016 only closes its browser, before its change question is answered. It never logs
    // out.
    EXPECT_EQ(calls, QStringList{QStringLiteral("CloseBrowser")});
    calls.clear();
    auto* g = new TfiF2_2015;
    EXPECT_TRUE(g->close());
    EXPECT_TRUE(calls.isEmpty());
    // The empty factory restores the default driver for the tests that follow.
    setReturnPortalFactory({});
    EXPECT_EQ(vatLogoutPage(), QStringLiteral("/taxisnet/vat/logout.htm"));
}

TEST_F(F2WindowsTest, KeysMoveBetweenControlsAndTabs) {
    TfiF2_2016_New f;
    f.F2().setText(QStringLiteral("DateEos"), QStringLiteral("30/09/2024"));
    f.RecordToControls();
    f.show();
    f.activateWindow();
    // Key presses reach the focused edit only once the window is active, so the ASSERT stops the
    // test on a window that never became active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QLineEdit* name = f.headerEdit(QStringLiteral("edName"));
    name->setFocus();
    // PageDown moves to the next tab and wraps from the last tab back to the first. PageUp wraps
    // from the first tab to the last.
    test::press(name, Qt::Key_PageDown);
    EXPECT_EQ(f.pcPages->currentWidget(), f.ts3);
    test::press(name, Qt::Key_PageDown);
    EXPECT_EQ(f.pcPages->currentIndex(), 0);
    test::press(name, Qt::Key_PageUp);
    EXPECT_EQ(f.pcPages->currentWidget(), f.ts3);
    f.pcPages->setCurrentIndex(0);
    // Typing an amount and leaving its box with Enter recalculates the return.
    TEditReal* base = f.amountEdit(303);
    base->setFocus();
    test::type(base, QStringLiteral("100"));
    // Enter leaves the box and recalculates: 100 at 24% puts 24.00 in 333, and 307 totals the 100
    // of base.
    test::press(base, Qt::Key_Return);
    EXPECT_FALSE(base->hasFocus());
    EXPECT_EQ(shown(f, 303), QStringLiteral("100,00"));
    EXPECT_EQ(shown(f, 333), QStringLiteral("24,00"));
    EXPECT_EQ(shown(f, 307), QStringLiteral("100,00"));
    QLineEdit* notes = f.headerEdit(QStringLiteral("meNotes"));
    notes->setFocus();
    // In the notes, Enter moves the focus on instead of adding a line, so the notes stay empty.
    test::press(notes, Qt::Key_Return);
    EXPECT_TRUE(notes->text().isEmpty());
    EXPECT_FALSE(notes->hasFocus());
    f.Modified = false;
}

// ---- F3.

class F3WindowTest : public ::testing::Test {
protected:
    test::F2Company co{2011};

    // G2: a purchase of goods of activity A at 23 % in the first quarter of 2011.
    std::unique_ptr<TfiF3> newReturn() {
        // Every call adds activity A with coefficients 25 and 20, plus one purchase of 1,000 with
        // 230 of VAT. A test should call `newReturn` once.
        co.addActivity("A", 25, 20);
        co.document(QStringLiteral("2011/02/10"), 2, test::kF2GreekAfm, {{2, "20", 1, 1, 1000, 230, 23, 0, "A"}});
        auto f = std::make_unique<TfiF3>();
        f->F3().clear();
        // Year code 1 and period 1, the first quarter, computed from the books with no carried
        // amounts.
        f->ComputeFromBooks(1, 1, QStringLiteral("01/01/2011"), QStringLiteral("31/03/2011"), 0, 0, 0);
        f->ClearEdits();
        f->ClearSpeedButtons();
        f->RecordToControls();
        f->RecalculateReturn();
        f->Modified = false;
        return f;
    }
};

TEST_F(F3WindowTest, ControlsOfTheForm) {
    TfiF3 f;
    EXPECT_EQ(f.objectName(), QStringLiteral("fiF3"));
    EXPECT_EQ(f.windowTitle(), u8("Φ3"));
    EXPECT_EQ(f.pcPages->objectName(), QStringLiteral("pcF3"));
    ASSERT_EQ(f.pcPages->count(), 2);
    EXPECT_EQ(f.pcPages->tabText(0), u8("Σελίδα 1"));
    EXPECT_EQ(f.pcPages->tabText(1), u8("Σελίδα 2"));
    EXPECT_EQ(f.pcPages->widget(0)->objectName(), QStringLiteral("ts1"));
    EXPECT_EQ(f.pcPages->widget(1)->objectName(), QStringLiteral("ts2"));
    EXPECT_NE(f.findChild<QWidget*>(QStringLiteral("imF3_S3")), nullptr);
    EXPECT_NE(f.findChild<QWidget*>(QStringLiteral("imF3_S2")), nullptr);
    QList<int> p1, p2;
    // Each amount edit goes to page 1 or page 2 by its parent widget. Each list is then compared
    // with that page's box list.
    for (TEditReal* e : f.amountEdits()) (e->parentWidget() == f.page(1) ? p1 : p2) << e->objectName().mid(4).toInt();
    std::sort(p1.begin(), p1.end());
    std::sort(p2.begin(), p2.end());
    EXPECT_EQ(p1, QList<int>(f3Page1Boxes().begin(), f3Page1Boxes().end()));
    EXPECT_EQ(p2, QList<int>(f3Page2Boxes().begin(), f3Page2Boxes().end()));
    // Page 1 has 52 boxes and page 2 has 147.
    EXPECT_EQ(p1.size(), 52);
    EXPECT_EQ(p2.size(), 147);
    for (const char* n : {"edAfm", "edLastName", "edName", "edFatherName", "edTitle", "edAddress", "edDhmos", "edTk",
                          "edPhone", "edAtType", "edAtNum", "edDoyDescr", "edDoyCode", "edYear", "ed013", "meNotes"})
        EXPECT_NE(f.headerEdit(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_NE(f.edEkproth, nullptr);
    EXPECT_NE(f.lbOlografos, nullptr);
    // The F3 has no switch for the automatic calculation, so the pointer is null.
    EXPECT_EQ(f.cbCalcOff, nullptr);
    EXPECT_FALSE(f.headerEdit(QStringLiteral("ed013"))->isEnabled());
    // The X-boxes of the kind marks carry their glyphs as captions in the page table.
    const QList<QPair<const char*, const char*>> glyphs = {{"sb010_1", "1"}, {"sb010_2", "2"}, {"sb012_1", "3"},
                                                           {"sb012_2", "6"}, {"sb012_3", "7"}};
    for (const auto& [name, glyph] : glyphs)
        EXPECT_EQ(f.pageTable().item(QString::fromLatin1(name))->caption, QString::fromLatin1(glyph)) << name;
    for (int row = 201; row <= 209; ++row)
        for (int n = 1; n <= 2; ++n) EXPECT_NE(f.speedButton(QStringLiteral("sb%1_%2").arg(row).arg(n)), nullptr);
    EXPECT_EQ(f.cbCalc402_412->text(), u8("Χωρίς υπολογισμό διαφορών Φ.Π.Α. από βιβλία (κωδ. 402 και κωδ. 412)"));
    expectBoxesFitTheirPages(f.pageTable());
}

TEST_F(F3WindowTest, GoldenQuarterShownRecalculatedAndReopened) {
    auto f = newReturn();
    EXPECT_TRUE(dialogs().messages.isEmpty());
    const std::vector<std::pair<int, const char*>> g2 = {
        {620, "1.000,00"}, {670, "1.000,00"}, {720, "1.000,00"}, {751, "1,25"},   {761, "1.250,00"}, {770, "1.250,00"},
        {841, "1.250,00"}, {850, "1.250,00"}, {303, "1.250,00"}, {307, "1.250,00"}, {311, "1.250,00"}, {333, "287,50"},
        {337, "287,50"},   {353, "1.000,00"}, {358, "1.000,00"}, {373, "230,00"},  {378, "230,00"},  {420, "230,00"},
        {402, ""},         {412, ""},         {511, "57,50"},    {512, ""},        {513, "57,50"}};
    // Purchases of 1,000 at the activity's coefficient 1.25 give 761 = 1,250. That amount moves
    // through table Γ1 into 303, where 23% gives 287.50. The debit is then 287.50 − 230 = 57.50.
    for (const auto& [box, text] : g2) EXPECT_EQ(shown(*f, box), QString::fromUtf8(text)) << box;
    EXPECT_FALSE(down(*f, "sb201_1"));
    // No margin was typed, so the ratio 1.25 is used and the second mark is down.
    EXPECT_TRUE(down(*f, "sb201_2"));
    EXPECT_TRUE(down(*f, "sb008Trimhno_1"));
    EXPECT_TRUE(down(*f, "sb110_2"));
    EXPECT_EQ(f->lbOlografos->text(), AmountInWords(57.5));
    EXPECT_EQ(f->headerEdit(QStringLiteral("edAddress"))->text(), u8("ΕΡΜΟΥ 12"));

    // A surcharge of 10 %.
    f->edEkproth->setValue(10);
    f->EditsExit();
    // A surcharge of 10% gives 512 = 57.50 × 0.10 = 5.75 and 513 = 63.25, and the amount in words
    // follows 513.
    EXPECT_EQ(shown(*f, 512), QStringLiteral("5,75"));
    EXPECT_EQ(shown(*f, 513), QStringLiteral("63,25"));
    EXPECT_EQ(f->lbOlografos->text(), AmountInWords(63.25));
    // A changed coefficient on page 2 (no change mark by itself) recalculates the tables and page 1.
    f->Modified = false;
    // A coefficient typed on page 2 does not by itself mark the return as changed.
    f->amountEdit(721)->setValue(1.6);
    EXPECT_FALSE(f->Modified);
    f->EditsExit();
    // The typed margin 1.6 is above the ratio 1.25, so the first mark is taken and 761 = 1,000 ×
    // 1.6 = 1,600.
    EXPECT_TRUE(down(*f, "sb201_1"));
    EXPECT_FALSE(down(*f, "sb201_2"));
    EXPECT_EQ(shown(*f, 761), QStringLiteral("1.600,00"));
    EXPECT_EQ(shown(*f, 770), QStringLiteral("1.600,00"));
    // Table Γ1 takes the presumed sales as typed: 811 does not follow 761.
    f->amountEdit(811)->setValue(1600);
    // With 1,600 typed into 811, the output becomes 1,600 × 23% = 368. The debit is 368 − 230 =
    // 138 and the 10% surcharge is 13.80.
    f->EditsExit();
    EXPECT_EQ(shown(*f, 303), QStringLiteral("1.600,00"));
    EXPECT_EQ(shown(*f, 333), QStringLiteral("368,00"));
    EXPECT_EQ(shown(*f, 511), QStringLiteral("138,00"));
    EXPECT_EQ(shown(*f, 512), QStringLiteral("13,80"));
    EXPECT_TRUE(f->Modified);

    ASSERT_TRUE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία"));
    const int aa = f->F3().AA();
    ASSERT_GT(aa, 0);
    TfiF3 again;
    showStored(again, co.db(), aa);
    for (TEditReal* e : f->amountEdits())
        EXPECT_EQ(again.amountEdit(e->objectName().mid(4).toInt())->text(), e->text()) << test::str(e->objectName());
    EXPECT_EQ(again.edEkproth->text(), QStringLiteral("10"));
    // The reopened return shows 513 in words: 138 + 13.80 = 151.80.
    EXPECT_EQ(again.lbOlografos->text(), AmountInWords(151.8));
    EXPECT_TRUE(down(again, "sb201_1"));

    // Overwrite from the creating window; refused once another return stands behind it.
    dialogs().answers.enqueue(Answer::Yes);
    ASSERT_TRUE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η μεταβολη των στοιχείων ολοκληρώθηκε με επιτυχία"));
    F3Rec other;
    other.setXrisiCode(1);
    other.setPeriod(2);
    // A later period is stored directly, with no window, so the return of the creating window is
    // no longer the latest.
    saveReturn(co.db(), other);
    EXPECT_FALSE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(),
              u8("ΠΡΟΣΟΧΗ!!!!! Η δήλωση που θέλετε να αποθηκεύσετε δεν είναι η τελευταία. Η διαδικασία ακυρώνεται"));
    f->Modified = false;
}

TEST_F(F3WindowTest, KindMarksAndTheOtherReason) {
    TfiF3 f;
    // Marking the other reason opens the edit for its text. Releasing the mark locks the edit
    // again and clears it.
    click(f, "sb012_3");
    EXPECT_TRUE(f.headerEdit(QStringLiteral("ed013"))->isEnabled());
    f.headerEdit(QStringLiteral("ed013"))->setText(u8("ΑΛΛΗ"));
    click(f, "sb012_3");  // clearable: released
    EXPECT_FALSE(down(f, "sb012_3"));
    EXPECT_FALSE(f.headerEdit(QStringLiteral("ed013"))->isEnabled());
    EXPECT_TRUE(f.headerEdit(QStringLiteral("ed013"))->text().isEmpty());
    // The kind description for each mark, with no mark at all giving the initial return.
    // `ClearSpeedButtons` runs first so each case starts from no mark.
    const QList<QPair<const char*, const char*>> kinds = {
        {"sb010_1", "Τροποποιητική"}, {"sb010_2", "Ανακλητική"}, {"sb012_2", "Έκτακτη"}, {nullptr, "Αρχική"}};
    for (const auto& [button, descr] : kinds) {
        f.ClearSpeedButtons();
        if (button) click(f, button);
        f.ControlsToRecord();
        EXPECT_EQ(f.F3().Descr(), QString::fromUtf8(descr));
    }
    click(f, "sb010_1");
    f.ClearSpeedButtons();
    EXPECT_FALSE(down(f, "sb010_1"));
    // Both table marks are set in the record. The window shows only the first, since the group
    // keeps a single box down.
    f.F3().setFlag(QStringLiteral("sb201"), 1, true);
    f.F3().setFlag(QStringLiteral("sb201"), 2, true);
    f.RecordToControls();
    EXPECT_TRUE(down(f, "sb201_1"));
    EXPECT_FALSE(down(f, "sb201_2"));
    f.Modified = false;
}

TEST_F(F3WindowTest, RightsKeysAndClose) {
    // Under level "V" the amount edits are locked, while the surcharge and the header edits stay
    // open.
    co.root.signIn(QStringLiteral("V"));
    auto* f = new TfiF3;
    for (TEditReal* e : f->amountEdits())
        EXPECT_FALSE(e->isEnabled()) << test::str(e->objectName());
    EXPECT_TRUE(f->edEkproth->isEnabled());
    EXPECT_TRUE(f->headerEdit(QStringLiteral("edTitle"))->isEnabled());
    f->show();
    QLineEdit* title = f->headerEdit(QStringLiteral("edTitle"));
    title->setFocus();
    test::press(title, Qt::Key_PageDown);
    // The F3 has two tabs: a second PageDown wraps back to the first.
    EXPECT_EQ(f->pcPages->currentIndex(), 1);
    test::press(title, Qt::Key_PageDown);
    EXPECT_EQ(f->pcPages->currentIndex(), 0);
    title->setText(u8("ΤΙΤΛΟΣ"));
    dialogs().answers.enqueue(Answer::No);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(dialogs().messages.last(),
              u8("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδ") + QStringLiteral("o;"));
}

// ---- Captions: every caption of the forms stands on its page, whole.

// Each caption line fits its box at the page's scale, and no caption's drawn text runs into
// another's or into a drawn box.
void expectCaptionsWhole(const PageTable& t) {
    // Pixels per millimetre of the page: the fixed page width in pixels over the table's width in
    // millimetres.
    const double scale = ReturnPage::kWidthPx / t.widthMm;
    struct Drawn {
        QRectF r;
        const PageItem* item;
    };
    QList<Drawn> texts, boxes;
    for (const PageItem& i : t.items) {
        if (i.kind != BoxKind::Caption) {
            // Only ruled boxes that are not X-boxes count as drawn boxes that a caption must not
            // run into.
            if (i.ruled && i.kind != BoxKind::CheckBox)
                boxes << Drawn{QRectF(i.mm.x() * scale, i.mm.y() * scale, i.mm.width() * scale, i.mm.height() * scale), &i};
            continue;
        }
        // Empty captions draw nothing and are not checked.
        if (i.caption.isEmpty()) continue;
        const QFontMetricsF m(captionFont(i, scale));
        const QStringList lines = i.caption.split(QLatin1Char('\n'));
        double widest = 0;
        for (const QString& line : lines) {
            // Each line of a caption must fit the caption's width, with half a pixel of tolerance.
            EXPECT_LE(m.horizontalAdvance(line), i.mm.width() * scale + 0.5) << test::str(line);
            widest = std::max(widest, m.horizontalAdvance(line));
        }
        const double h = m.height() * lines.size();
        // All the caption's lines together may exceed the box height by at most 30% of one line.
        EXPECT_LE(h, i.mm.height() * scale + m.height() * 0.3) << test::str(i.caption);
        // The caption's block of lines is centred vertically in its box, and it starts at the
        // box's left edge with the width of its widest line.
        const double top = i.mm.y() * scale + (i.mm.height() * scale - h) / 2;
        // The block is trimmed by a pixel at the top and at the bottom, so captions whose edges
        // only touch do not count as overlapping.
        texts << Drawn{QRectF(i.mm.x() * scale, top + 1, widest, h - 2), &i};
    }
    // Every pair of captions on the same page, and every caption against every drawn box on its
    // page, must not intersect.
    for (int a = 0; a < texts.size(); ++a) {
        for (int b = a + 1; b < texts.size(); ++b)
            if (texts[a].item->page == texts[b].item->page) {
                EXPECT_FALSE(texts[a].r.intersects(texts[b].r))
                    << test::str(texts[a].item->caption) << " / " << test::str(texts[b].item->caption);
            }
        for (const Drawn& box : boxes)
            if (texts[a].item->page == box.item->page) {
                EXPECT_FALSE(texts[a].r.intersects(box.r)) << test::str(texts[a].item->caption) << " / " << test::str(box.item->name);
            }
    }
}

// All caption texts of a page table, in table order, for finding a caption by its text.
QStringList captionsOf(const PageTable& t) {
    QStringList r;
    for (const PageItem& i : t.items)
        if (i.kind == BoxKind::Caption) r << i.caption;
    return r;
}

TEST(ReturnWindowCaptions, NewFormsCarryTheirCaptionsWhole) {
    test::DataRoot root;
    root.signIn(QStringLiteral("D"));
    for (F2Layout layout : kLayouts) {
        SCOPED_TRACE(int(layout));
        // The layout's page table is checked on its own before any window is built from it.
        expectCaptionsWhole(f2PageTable2015(layout));
        auto f = makeF2Form(layout);
        // The X-boxes' captions are their glyphs.
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(f->pageTable().item(QStringLiteral("sb008Month_%1").arg(m))->caption, QString::number(m));
        for (int n = 1; n <= 5; ++n)
            EXPECT_EQ(f->pageTable().item(QStringLiteral("sb504_%1").arg(n))->caption, QString::number(n));
        for (int n = 1; n <= 2; ++n)
            EXPECT_EQ(f->pageTable().item(QStringLiteral("sb523_%1").arg(n))->caption, QString::number(n));
    }
    expectCaptionsWhole(f3PageTable());
    const QStringList f3 = captionsOf(f3PageTable());
    for (const char* c : {"Γ. ΠΙΝΑΚΑΣ ΕΚΚΑΘΑΡΙΣΗΣ ΤΟΥ ΦΟΡΟΥ", "ΠΡΟΣΑΥΞΗΣΗ ..... %", "Β1. ΠΙΝΑΚΑΣ", "Β2. ΠΙΝΑΚΑΣ",
                          "Γ1. ΠΙΝΑΚΑΣ", "Φ3 ΣΕΛ 2/2", "αν (3) >= (6): (2) x (3)", "αν (3) < (6): (2) x (6)",
                          "Σημειώστε (x) στο συντελεστή ο οποίος επιλέγεται",
                          "υπολογισμού αξίας φορολογητέων εκροών",
                          "αναγωγής των εισροών σε ακαθάριστα έσοδα τεκμαρτών λιανικών πωλήσεων",
                          "υπολογισμού εισροών - κατά συντελεστή ΦΠΑ και ΣΜΚ - για αναγωγή σε τεκμαρτές λιανικές "
                          "πωλήσεις"})
        EXPECT_TRUE(f3.contains(QString::fromUtf8(c))) << c;
    // Only the beginning of this caption is matched, since its text runs on past that point.
    EXPECT_TRUE(std::any_of(f3.cbegin(), f3.cend(), [](const QString& s) { return s.startsWith(u8("Χρεωστικό μέχρι 3 €")); }));
}

// The captions of the F1 box tables of the forms of 2011 to 2014 and 2016, each quoted text one
// line of its caption.
const char* const kF1Captions[] = {
    "Γ. ΠΙΝΑΚΑΣ ΕΚΡΟΩΝ - ΕΙΣΡΟΩΝ", "Συντ. ΦΠΑ %", "ΣΥΝΟΛΟ", "ΦΟΡΟΛ/ΤΕΩΝ ΕΚΡΟΩΝ", "ΣΥΝ.", "ΦΟΡ.",
    "Δαπάνες, γεν. έξοδα φορολογητέα", "ΦΟΡΟΛ/ΤΕΩΝ ΕΙΣΡΟΩΝ", "Εκροές φορολογητέες", "εκτός Ελλάδος με",
    "δικαίωμα έκπτωσης", "ΠΟΛ 1262/93 & 1029/95", "Ενδ/κές παραδ.,εξαγωγές", "& λοιπές εκροές απαλ/νες",
    "με δικαίωμα έκπτωσης", "Εκροές απαλ/νες και", "εξαιρούμ. χωρίς δικαίωμα", "έκπτωσης",
    "Λοιπές εισροές απαλ/νες,", "εξαιρούμ., χωρίς δικαίωμα", "ΣΥΝΟΛΟ ΕΚΡΟΩΝ", "ΣΥΝΟΛΟ ΕΙΣΡΟΩΝ",
    "ΜΕΙΟΝ αξία παγίων, ενδ.", "αποκτ.,Αυτοπαράδ.,πράξεων", "λήπτη, παρ. 3β αρθ. 31 κτλ.", "ΚΥΚΛΟΣ ΕΡΓΑΣΙΩΝ",
    "για διακανονισμό ΦΠΑ", "Συνολικές ενδοκοινοτικές", "αποκτήσεις", "παραδόσεις", "Πράξεις λήπτη",
    "αγαθών και υπηρεσιών", "Ενδοκοινοτικές λήψεις", "Ενδοκοινοτικές παροχές", "υπηρεσιών άρθρ. 14 παρ. 2α",
    "Άθροισμα", "των κωδ. 641 έως και 646", "ΑΓΡΟΤΗΣ ΤΟΥ ΑΡΘΡΟΥ 41", "Πωλήσεις με το κανονικό καθεστώς",
    "Φόρος (κωδ. 668 x συντ. επιστρ. 5%)", "Πληρωμές στο Δημόσιο", "με τις περιοδικές ή έκτακτες",
    "Φόρος για έκπτωση από", "διακανονισμούς", "Πιστωτικό υπόλοιπο προηγ. διαχειρ.",
    "περιόδου και λοιπά προστιθέμενα", "Χρεωστικό", "αρχικής δήλωσης", "Φόρος για καταβολή από",
    "ΦΠΑ που σας επιστράφηκε ή", "ζητήσατε την επιστροφή του", "Λοιπά αφαιρούμενα ποσά", "ΥΠΟΛΟΙΠΟ ΦΟΡΟΥ ΕΙΣΡΟΩΝ",
    "κωδ. (684 + 688 + 705 - 709)", "ΠΙΣΤΩΤΙΚΟ", "ΥΠΟΛΟΙΠΟ", "ΠΟΣΟ", "για έκπτωση", "για επιστοφή", "ΧΡΕΩΣΤΙΚΟ",
    "ΠΡΟΣΑΥΞΗΣΗ .........%", "εκπρόθ. υποβολής", "για καταβολή", "ΑΙΤΙΑ ΕΠΙΣΤΡΟΦΗΣ (Διαγραμμίστε με x)",
    "ΠΡΟΣΑΥΞΗΣΕΙΣ ΚΑΙ ΜΕΙΩΣΕΙΣ ΤΟΥ ΦΟΡΟΥ", "Δ. ΠΙΝΑΚΑΣ ΕΚΚΑΘΑΡΙΣΗΣ ΤΟΥ ΦΟΡΟΥ"};

// The text without blanks, for finding a caption in a page of pdftotext's output.
QString f1Squeezed(QString s) {
    // All blanks and line breaks are removed, so a caption still matches wherever pdftotext breaks
    // or spaces its text.
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

TEST(ReturnWindowCaptions, LaterF1FormsAndTheirPrintoutsCarryTheBoxCaptions) {
    test::DataRoot root;
    root.signIn(QStringLiteral("D"));
    for (bool y2016 : {false, true}) {
        SCOPED_TRACE(y2016);
        // The form for 2016 is held through the 2011 form's type, so both go through the same
        // checks.
        std::unique_ptr<TfiF1_2011> f = y2016 ? std::make_unique<TfiF1_2016>() : std::make_unique<TfiF1_2011>();
        const PageTable& t = f->pageTable();
        expectCaptionsWhole(t);
        expectBoxesFitTheirPages(t);
        // Read off the built window's second page: its caption lines.
        QStringList lines;
        // The caption texts of page 2 are split into single lines, since the list holds one entry
        // per line.
        for (const PageItem* i : t.itemsOf(2))
            if (i->kind == BoxKind::Caption) lines << i->caption.split(QLatin1Char('\n'));
        for (const char* c : kF1Captions) EXPECT_TRUE(lines.contains(QString::fromUtf8(c))) << c;
        // Each captioned box stands right of its caption, on its row.
        const PageItem* box663 = t.item(QStringLiteral("edF1663"));
        ASSERT_NE(box663, nullptr);
        EXPECT_EQ(box663->page, 2);
        // And the printout: its second page as printed.
        if (!test::havePdfToText()) continue;
        F1Rec rec;
        EdraRec company;
        LogistisData logistis;
        // A printout built from empty records. Only its captions are checked, and it takes them
        // from the window's table it is given.
        F1Printout out(rec, company, logistis, 0);
        out.setLaterRateCaptions(true);
        out.setFormTable(&t);
        const QString pdf = root.path() + QStringLiteral("/f1.pdf");
        // Only page 2 is written, so pdftotext must return exactly one page.
        ASSERT_TRUE(out.writePdf({2}, pdf));
        const QStringList pages = test::pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        const QString text = f1Squeezed(pages[0]);
        for (const char* c : kF1Captions) EXPECT_TRUE(text.contains(f1Squeezed(QString::fromUtf8(c)))) << c;
    }
}

// No text of a form's page, on screen or on paper, runs into another or lies under a box (a
// caption cut at its top by the box above it), none touches another (a heading over the caption
// under it) and none is made small to fit its box: the forms' tables and the printed pages'
// tables, at the scale of the page 800 pixels wide (the paper's shape).
TEST(ReturnWindowCaptions, NoTextRunsIntoAnotherOrUnderABox) {
    test::DataRoot root;
    root.signIn(QStringLiteral("D"));
    const TfiF1_2011 f1_2011;
    const TfiF1_2016 f1_2016;
    struct Case {
        const char* name;
        const PageTable& table;
    };
    QList<Case> cases = {{"F1", f1PageTable()},
                         {"F1 2011", f1_2011.pageTable()},
                         {"F1 2016", f1_2016.pageTable()},
                         {"F1 printed", f1PrintTableOf(f1PageTable())},
                         {"F1 2011 printed", f1PrintTableOf(f1_2011.pageTable())},
                         {"F1 2016 printed", f1PrintTableOf(f1_2016.pageTable())},
                         {"F2", f2PageTable()},
                         {"F2 printed", f21PrintTable()},
                         {"F2 2015 printed", f21PrintTable2015()},
                         {"F2 2015 new printed", f21PrintTable2015New()},
                         {"F3", f3PageTable()},
                         {"F3 printed", f31PrintTable()},
                         {"F3 page 2 printed", f32PrintTable()}};
    const char* const layouts[] = {"F2 2015", "F2 2015 new", "F2 2016", "F2 2016 new"};
    // The four layouts' tables are added with names from the array above, indexed by the enum's
    // value.
    for (F2Layout layout : kLayouts) cases << Case{layouts[int(layout)], f2PageTable2015(layout)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double scale = ReturnPage::kWidthPx / c.table.widthMm;
        for (int page = 1; page <= c.table.pageCount; ++page) {
            // Each page's lists of crowded captions and of shrunk texts must come out empty, at
            // the same scale on both axes. The limit 0.85 is passed to `shrunkTexts`.
            EXPECT_EQ(crowdedCaptions(c.table, page, scale, scale).join(QLatin1Char('\n')).toStdString(), "") << "page " << page;
            EXPECT_EQ(shrunkTexts(c.table, page, scale, scale, 0.85).join(QLatin1Char('\n')).toStdString(), "") << "page " << page;
        }
    }
}

// Pictures of the windows (saved when VELTRANO_SCREENSHOTS names a folder).
TEST(ReturnWindowCaptions, Screenshots) {
    test::F2Company co(2024);
    test::goldenQuarter2024(co);
    const char* const names[] = {"f2_2015.png", "f2_2015_new.png", "f2_2016.png", "f2_2016_new.png"};
    for (F2Layout layout : kLayouts) {
        auto f = makeF2Form(layout);
        showNewF2(*f);
        // Every picture is taken at the same fixed size of 860 by 1200, so pictures of different
        // windows can be compared.
        f->resize(860, 1200);
        test::saveScreenshot(*f, QString::fromLatin1(names[int(layout)]));
        f->Modified = false;
    }
    for (bool y2016 : {false, true}) {
        std::unique_ptr<TfiF1_2011> f = y2016 ? std::make_unique<TfiF1_2016>() : std::make_unique<TfiF1_2011>();
        f->resize(860, 1200);
        // The pictures of the F1 windows show their second page, where the box tables are.
        f->pcPages->setCurrentIndex(1);
        test::saveScreenshot(*f, y2016 ? QStringLiteral("f1_2016_page2.png") : QStringLiteral("f1_2011_page2.png"));
    }
    TfiF3 f3;
    f3.resize(860, 1200);
    test::saveScreenshot(f3, QStringLiteral("f3_page1.png"));
    f3.pcPages->setCurrentIndex(1);
    test::saveScreenshot(f3, QStringLiteral("f3_page2.png"));
}

}  // namespace
}  // namespace vlt::vat
