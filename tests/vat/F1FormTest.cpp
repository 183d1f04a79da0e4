// The return form framework on TfiF1: controls from the page table, record to controls and back,
// X-box groups, save with its questions, close, rights and keys.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/widgets/QxEdits.h"
#include "platform/Storage.h"
#include "PageTableChecks.h"
#include "support/TestSupport.h"
#include "vat/F1Printout.h"
#include "vat/PagePainter.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF1.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::u8;

// Each test gets a fresh company signed in at level D. The dialogs() stub answers each question
// from a queue in order and records every message.
class F1FormTest : public ::testing::Test {
protected:
    test::DataRoot root;
    void SetUp() override {
        root.createCompany(QStringLiteral("094014201"));
        root.signIn(QStringLiteral("D"));
    }
    // The dispatcher's part for a new return: header filled, shown, recalculated, unchanged.
    std::unique_ptr<TfiF1> newReturn(int xrisiCode = 1) {
        auto f = std::make_unique<TfiF1>();
        f->F1().clear();
        f->F1().setXrisiCode(xrisiCode);
        f->F1().setAfm(QStringLiteral("094014201"));
        f->F1().setLastName(u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
        f->F1().setText(QStringLiteral("DateApo"), QStringLiteral("01/01/2010"));
        f->F1().setText(QStringLiteral("DateEos"), QStringLiteral("31/12/2010"));
        // Forms built here and forms loaded from storage both go through show(), so they start in
        // the same state.
        show(*f);
        return f;
    }
    void show(TfiF1& f) {
        // The controls are cleared before RecordToControls so no value from a previous record
        // stays behind. Modified is reset last because the recalculation rewrites edits and sets
        // it.
        f.ClearEdits();
        f.ClearSpeedButtons();
        f.RecordToControls();
        f.RecalculateReturn();
        f.Modified = false;
    }
};

TEST_F(F1FormTest, ControlsFromThePageTable) {
    TfiF1 f;
    EXPECT_EQ(f.objectName(), QStringLiteral("fiF1"));
    EXPECT_EQ(f.windowTitle(), u8("Φ1"));
    // 225 is the sum of the range lengths below; the loop counts them again and checks the total.
    ASSERT_EQ(f.amountEdits().size(), 225);
    const QList<QPair<int, int>> ranges = {{166, 219}, {401, 409}, {423, 423}, {507, 507}, {901, 911}, {301, 306},
                                           {331, 336}, {351, 362}, {371, 382}, {501, 506}, {531, 536}, {551, 562},
                                           {571, 582}, {601, 615}, {631, 637}, {641, 646}, {651, 668}, {671, 684},
                                           {688, 688}, {701, 710}, {801, 803}, {811, 813}};
    int count = 0;
    for (const auto& r : ranges)
        for (int c = r.first; c <= r.second; ++c, ++count) {
            TEditReal* e = f.findChild<TEditReal*>(QStringLiteral("edF1%1").arg(c));
            ASSERT_NE(e, nullptr) << c;
            EXPECT_EQ(e, f.amountEdit(c));
            // Page 1 holds boxes below 301, above 813, 401 to 409, 423 and 507; every other listed
            // box sits on page 2.
            const bool page1 = c < 301 || c > 813 || c == 423 || c == 507 || (c >= 401 && c <= 409);
            EXPECT_EQ(e->parentWidget(), static_cast<QWidget*>(f.page(page1 ? 1 : 2)))
                << c;
        }
    EXPECT_EQ(count, 225);
    EXPECT_EQ(f.pcPages->objectName(), QStringLiteral("pcF1"));
    // The form has three tabs, although amount boxes are checked only on pages 1 and 2.
    EXPECT_EQ(f.pcPages->count(), 3);
    EXPECT_FALSE(f.Panel3->isEnabled());
    EXPECT_EQ(f.edPassword->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(f.dateEdit(QStringLiteral("edDateApo"))->isEnabled());
    EXPECT_EQ(f.cbCalcOff->text(), u8("Απενεργοποίηση Αυτόματου Υπολογισμού Φ.Π.Α."));
    for (const char* n : {"miInitSb", "miInitEd", "miSave", "miPrint", "miClose"})
        EXPECT_NE(f.findChild<QAction*>(QString::fromLatin1(n)), nullptr) << n;
    // No preview of its own: no item for the main window's Preview to run.
    EXPECT_EQ(f.findChild<QAction*>(QStringLiteral("miPreview")), nullptr);
    // Buttons are named group_index; sb009_1 is the return-kind mark that XBoxGroups exercises.
    for (const char* n : {"sb009_1", "sb010", "sb034", "sb041_6", "sb043_8", "sb061_3", "sb500_5", "sb080_5"})
        EXPECT_NE(f.speedButton(QString::fromLatin1(n)), nullptr) << n;
    EXPECT_TRUE(f.speedButton(QStringLiteral("sb009_1"))->text().isEmpty());  // a painted glyph
    EXPECT_FALSE(f.speedButton(QStringLiteral("sb009_1"))->icon().isNull());
}

TEST_F(F1FormTest, AmountsNeedLevelD) {
    for (const char* level : {"I", "V", "D"}) {
        // The form is built after each sign-in, so it sees that level.
        root.signIn(QString::fromLatin1(level));
        TfiF1 f;
        const bool d = QString::fromLatin1(level) == QLatin1String("D");
        EXPECT_EQ(f.amountEdit(301)->isEnabled(), d) << level;
        EXPECT_EQ(f.amountEdit(813)->isEnabled(), d) << level;
        EXPECT_TRUE(f.headerEdit(QStringLiteral("edName"))->isEnabled()) << level;
        EXPECT_TRUE(f.edEkproth->isEnabled()) << level;
        EXPECT_TRUE(f.speedButton(QStringLiteral("sb041_1"))->isEnabled()) << level;
    }
}

// The return's period as an older version kept it, of kinds its date boxes cannot read (a year
// before 1900, a day that does not exist, a text of no date form): the boxes, which only show, show
// it as it stands, and every recalculation, which reads the boxes back into the record, keeps it so,
// never an empty period.
TEST_F(F1FormTest, APeriodTheDateBoxesCannotReadComesBackAsItStands) {
    for (const char* kept : {"01/01/1899", "16/03/0024", "31/02/2010", "1/1/10"}) {
        SCOPED_TRACE(kept);
        auto f = newReturn();
        F1Rec& r = f->F1();
        r.setText(QStringLiteral("DateApo"), QString::fromLatin1(kept));
        show(*f);
        TMaskEditDate* apo = f->dateEdit(QStringLiteral("edDateApo"));
        // A date the edit cannot parse may be shown as pasted text, so the check reads whichever
        // text the edit reports showing.
        EXPECT_EQ(test::str(apo->showsPastedText() ? apo->text() : apo->displayText()), kept);
        // Changing an amount and recalculating shows that reading the boxes back keeps the kept
        // start date and still takes the new amount.
        f->amountEdit(302)->setValue(10);
        f->RecalculateReturn();
        EXPECT_EQ(r.Amounts(302), 10.0);
        EXPECT_EQ(test::str(r.text(QStringLiteral("DateApo"))), kept);
        EXPECT_EQ(r.text(QStringLiteral("DateEos")), QStringLiteral("31/12/2010"));
    }
}

TEST_F(F1FormTest, RecordRoundTripsThroughTheControls) {
    auto f = newReturn();
    F1Rec& r = f->F1();
    // 100 characters go into an edit that holds 40; the record still has all 100 after the
    // recalculation.
    r.setText(QStringLiteral("MainDrast"), QString(100, QChar(u'Μ')));  // wider than its edit's 40
    r.setText(QStringLiteral("DoyDescr"), u8("Α΄ ΑΘΗΝΩΝ"));
    r.setFlag(QStringLiteral("sb041"), 3, true);
    r.setFlag(QStringLiteral("sb500"), 2, true);
    r.setInt32(QStringLiteral("Ekproth"), 3);
    r.setText(QStringLiteral("Olografos"), u8("ΕΚΑΤΟ ΕΥΡΩ"));
    r.setAmounts(301, 1234.5);
    r.setAmounts(647, 77);  // no edit: kept as the record holds it
    // Byte 492 of the raw details belongs to no control and must survive the round trip unchanged.
    r.details()[492] = 0x33;  // reserved byte
    r.setAmounts(999, 1.0);   // the automatic calculation off: the record comes back as it went
    show(*f);
    // Amounts show a dot for thousands and a comma before two decimals.
    EXPECT_EQ(f->amountEdit(301)->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(f->headerEdit(QStringLiteral("edDoyDescr"))->text(), u8("Α΄ ΑΘΗΝΩΝ"));
    EXPECT_TRUE(f->speedButton(QStringLiteral("sb041_3"))->isChecked());
    EXPECT_EQ(f->edEkproth->text(), QStringLiteral("3"));
    EXPECT_EQ(f->lbOlografos->text(), u8("ΕΚΑΤΟ ΕΥΡΩ"));
    EXPECT_EQ(f->dateEdit(QStringLiteral("edDateApo"))->text(), QStringLiteral("01/01/2010"));
    f->amountEdit(302)->setValue(10);
    f->RecalculateReturn();
    EXPECT_EQ(r.Amounts(302), 10.0);
    EXPECT_EQ(r.Amounts(647), 77.0);
    EXPECT_EQ(r.text(QStringLiteral("MainDrast")).size(), 100);
    EXPECT_EQ(r.text(QStringLiteral("DateEos")), QStringLiteral("31/12/2010"));
    EXPECT_EQ(r.details()[492], 0x33);
    // The recalculation fills Descr and KataxDate: with the kind mark clear, Descr is Αρχική, and
    // the date is today's in dd/MM/yyyy.
    EXPECT_EQ(r.Descr(), u8("Αρχική"));
    EXPECT_EQ(r.KataxDate(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_TRUE(f->Modified);  // a recalculation rewrites the edits
}

TEST_F(F1FormTest, XBoxGroups) {
    auto f = newReturn();
    QToolButton* kind = f->speedButton(QStringLiteral("sb009_1"));
    QToolButton* a = f->speedButton(QStringLiteral("sb041_1"));
    QToolButton* b = f->speedButton(QStringLiteral("sb041_2"));
    EXPECT_FALSE(f->Modified);
    a->click();
    EXPECT_TRUE(f->Modified);  // a tick is a change
    // Clicking b in the same group releases a.
    b->click();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(b->isChecked());
    b->click();  // a clearable group: a second click releases
    EXPECT_FALSE(b->isChecked());
    // The kind mark is a fixed group: neither a second click, ClearSpeedButtons nor a record
    // with the flag clear releases it.
    kind->click();
    // The second click leaves the kind mark checked.
    kind->click();
    EXPECT_TRUE(kind->isChecked());
    a->click();
    f->ClearSpeedButtons();
    EXPECT_FALSE(a->isChecked());
    EXPECT_TRUE(kind->isChecked());
    // Clearing the flag in the record and reloading the controls still leaves the mark set; the
    // recalculation then writes the flag back as set and Descr as Τροποποιητική.
    f->F1().setFlag(QStringLiteral("sb009"), 1, false);
    f->RecordToControls();
    EXPECT_TRUE(kind->isChecked());
    f->RecalculateReturn();
    EXPECT_EQ(f->F1().Descr(), u8("Τροποποιητική"));
    EXPECT_TRUE(f->F1().flag(QStringLiteral("sb009"), 1));
}

TEST_F(F1FormTest, SaveInsertsThenAsksToOverwrite) {
    auto f = newReturn();
    f->amountEdit(303)->setValue(100);
    // The first save inserts with AA 1, asks nothing and clears Modified.
    ASSERT_TRUE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία"));
    EXPECT_EQ(f->F1().AA(), 1);
    EXPECT_FALSE(f->Modified);
    // An answer of No to the overwrite question makes miSaveClick return false and leaves the
    // stored row as it was.
    dialogs().answers.enqueue(Answer::No);
    EXPECT_FALSE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(),
              u8("Το έντυπο αυτό υπάρχει ήδη στο αρχείο. Να γίνει επικάλυψη των στοιχείων;"));
    f->amountEdit(303)->setValue(200);
    dialogs().answers.enqueue(Answer::Yes);
    ASSERT_TRUE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η μεταβολη των στοιχείων ολοκληρώθηκε με επιτυχία"));
    F1Rec stored;
    ASSERT_TRUE(loadReturn(root.db(), stored, 1));
    EXPECT_EQ(stored.Amounts(303), 200.0);
    // The overwrite replaced the row: year 1 still has exactly one return, now holding 200.
    EXPECT_EQ(returnsOf(root.db(), f1Layout(), 1).size(), 1);
}

TEST_F(F1FormTest, OlderReturnIsRefusedAndTheCloseKeepsItOpen) {
    auto older = newReturn();
    // Two saves make two returns, so the first form now holds one that is not the latest.
    ASSERT_TRUE(older->miSaveClick());
    auto newer = newReturn();
    ASSERT_TRUE(newer->miSaveClick());
    dialogs().messages.clear();
    // The refusal shows that single message and asks no overwrite question.
    EXPECT_FALSE(older->miSaveClick());
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("ΠΡΟΣΟΧΗ!!!!! Η δήλωση που θέλετε να αποθηκεύσετε δεν είναι η τελευταία. Η διαδικασία ακυρώνεται")});
    // Closing with changes: Yes, the save is refused, the form stays open with its edits.
    older->setAttribute(Qt::WA_DeleteOnClose, false);
    older->show();
    older->amountEdit(301)->setValue(5);
    older->Modified = true;
    // Answering Yes to saving before exit runs the refused save, so close() returns false and the
    // edits stay.
    dialogs().answers.enqueue(Answer::Yes);
    EXPECT_FALSE(older->close());
    EXPECT_TRUE(older->isVisible());
    EXPECT_EQ(older->amountEdit(301)->Value(), 5.0);
    EXPECT_TRUE(dialogs().messages.contains(
        QStringLiteral("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδ") + QLatin1Char('o') + QLatin1Char(';')));
    dialogs().answers.enqueue(Answer::No);
    // Answering No to the same question closes the form without saving.
    EXPECT_TRUE(older->close());
}

TEST_F(F1FormTest, StoredReturnIsLockedAndClosesWithoutAQuestion) {
    {
        auto f = newReturn();
        ASSERT_TRUE(f->miSaveClick());
    }
    auto f = std::make_unique<TfiF1>();
    ASSERT_TRUE(loadReturn(root.db(), f->F1(), 1));
    show(*f);
    // With SaveAllowed false, miSaveClick refuses and shows exactly one message.
    f->SaveAllowed = false;
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    f->headerEdit(QStringLiteral("edName"))->setText(QStringLiteral("X"));
    EXPECT_TRUE(f->Modified);
    dialogs().messages.clear();
    EXPECT_FALSE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("ΠΡΟΣΟΧΗ!!!!!!.Δεν μπορείτε να τροποποιήσετε καταχωρημένη δήλωση. Η διαδικασία ακυρώνεται")});
    // close() asks nothing even though Modified is set, which the unchanged message count of 1
    // shows.
    EXPECT_TRUE(f->close());
    EXPECT_EQ(dialogs().messages.size(), 1);
}

TEST_F(F1FormTest, CalcOffIsStoredInBox999) {
    auto f = newReturn();
    f->cbCalcOff->setChecked(true);
    f->amountEdit(301)->setValue(12.34);
    f->RecalculateReturn();
    // With the calculation off, box 999 holds 1.0 and the typed 12.34 is kept as entered.
    EXPECT_EQ(f->F1().Amounts(999), 1.0);
    EXPECT_EQ(f->amountEdit(301)->Value(), 12.34);
    ASSERT_TRUE(f->miSaveClick());
    TfiF1 g;
    ASSERT_TRUE(loadReturn(root.db(), g.F1(), f->F1().AA()));
    show(g);
    EXPECT_TRUE(g.cbCalcOff->isChecked());
    g.F1().setAmounts(999, 0.5);  // only exactly 1.0 ticks it
    g.RecordToControls();
    EXPECT_FALSE(g.cbCalcOff->isChecked());
}

TEST_F(F1FormTest, PageKeysAndEnter) {
    auto f = newReturn();
    QWidget* edit = f->amountEdit(401);
    // Either key pressed in a box of one page shows the other page's tab: from 401 both PageUp and
    // PageDown give index 1, and from 301 both give index 0.
    QTest::keyClick(edit, Qt::Key_PageUp);
    EXPECT_EQ(f->pcPages->currentIndex(), 1);
    QTest::keyClick(f->amountEdit(301), Qt::Key_PageDown);
    EXPECT_EQ(f->pcPages->currentIndex(), 0);
    QTest::keyClick(edit, Qt::Key_PageDown);
    EXPECT_EQ(f->pcPages->currentIndex(), 1);
    QTest::keyClick(f->amountEdit(301), Qt::Key_PageUp);
    EXPECT_EQ(f->pcPages->currentIndex(), 0);
    f->headerEdit(QStringLiteral("edName"))->setText(QStringLiteral("AB"));
    // Enter on a header edit leaves its typed text unchanged.
    QTest::keyClick(f->headerEdit(QStringLiteral("edName")), Qt::Key_Return);
    EXPECT_EQ(f->headerEdit(QStringLiteral("edName"))->text(), QStringLiteral("AB"));
}

}  // namespace
}  // namespace vlt::vat

namespace vlt::vat {
namespace {

// Counts calls instead of calculating, so the test can see exactly when a focus change triggers a
// recalculation.
class CountingF1 : public TfiF1 {
public:
    int calculations = 0;
    void AutoCalcVat() override { ++calculations; }
};

TEST(F1FormFocus, LeavingAnAmountRecalculatesAndEnterMovesOn) {
    test::DataRoot root;
    root.createCompany(QStringLiteral("094014201"));
    root.signIn(QStringLiteral("D"));
    CountingF1 f;
    f.F1().setAfm(QStringLiteral("094014201"));
    f.F1().setAmounts(401, 100);
    f.RecordToControls();
    f.setAttribute(Qt::WA_DeleteOnClose, false);
    f.resize(900, 700);
    f.show();
    f.activateWindow();
    // Focus changes need an active window; the test stops here if the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.amountEdit(401)->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(f.amountEdit(401)->hasFocus());
    f.Modified = false;
    f.amountEdit(402)->setFocus(Qt::TabFocusReason);  // left without a change
    // Leaving an amount edit recalculates even when nothing changed.
    EXPECT_EQ(f.calculations, 1);
    EXPECT_FALSE(f.Modified) << "the boxes the recalculation rewrites are no change";
    QWidget* before = QApplication::focusWidget();
    QTest::keyClick(before, Qt::Key_Return);
    // Enter moves focus to another widget.
    EXPECT_NE(QApplication::focusWidget(), before);
    EXPECT_EQ(f.calculations, 2);  // leaving 402 by Enter recalculates too
    // Both flags are cleared so the form's destruction at the end of the scope meets no unsaved
    // changes to ask about.
    f.Modified = false;
    f.SaveAllowed = false;
}

}  // namespace
}  // namespace vlt::vat

namespace vlt::vat {
namespace {

// Every box of both tables lies on its page and no two boxes of a page overlap.
TEST(F1PageTables, BoxesFitTheirPages) {
    // The screen table and the print table go through the same check.
    for (const PageTable* t : {&f1PageTable(), &f1PrintTable()}) {
        expectBoxesFitTheirPages(*t);
    }
}

}  // namespace
}  // namespace vlt::vat
