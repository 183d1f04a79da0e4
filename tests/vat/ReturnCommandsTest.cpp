// The return commands of the menu "Φ.Π.Α." as a person uses them: the chooser of each return, its
// buttons and levels, the delete; the window of the period's layout; what a new initial,
// supplementary or extraordinary return carries and shows; a stored return opened again; the F1
// commands' year tests; and golden G1 end to end through the menu, saved and reopened.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QMenu>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "F2Fixture.h"
#include "core/Common.h"
#include "core/Rights.h"
#include "core/mainwindow/StartTiles.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/DocumentStore.h"
#include "platform/StringGrid.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnCommands.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF1.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/TfiPrnParams.h"
#include "vat/VatHooks.h"

namespace vlt::vat {
namespace {

using test::dialogs;
using test::u8;

// Returns the formatted text of a box's amount edit. The tests compare it with strings such as
// "1.200,00" (dot for thousands, comma for decimals) and with an empty string where the box holds
// nothing.
QString shown(TReturnForm& f, int box) { return f.amountEdit(box)->text(); }
// Whether the named speed button is pressed. Kind marks such as "sb010_1" and quarter buttons such
// as "sb008Trimhno_3" are read this way.
bool down(TReturnForm& f, const char* name) { return f.speedButton(QString::fromLatin1(name))->isChecked(); }
// Whether the named speed button is hidden. A kind mark that does not apply to the return is
// hidden rather than merely left unpressed.
bool hidden(TReturnForm& f, const char* name) { return f.speedButton(QString::fromLatin1(name))->isHidden(); }

// One row of the company's XrisiPrd table: fiscal-year code, period number and its first and last
// day.
struct PeriodRow {
    int xrisi;
    int period;
    const char* start;  // "yyyy/mm/dd"
    const char* end;
};

// Stores the dates as given ("yyyy/mm/dd") and the show columns through FlipDateOrder. The chooser
// test expects the stored "2024/07/01" to appear as "01/07/2024", so the show form is dd/mm/yyyy.
void addPeriod(Database& db, int xrisi, int period, const QString& s, const QString& e) {
    db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                           "VALUES (?, ?, ?, ?, ?, ?)")
                .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
            {xrisi, period, s, e, FlipDateOrder(s), FlipDateOrder(e)});
}

// Inserts the rows in the given order. Periods whose dates do not fit quarters, as in the layout
// test, go through here.
void addPeriods(Database& db, const QList<PeriodRow>& rows) {
    for (const PeriodRow& p : rows) addPeriod(db, p.xrisi, p.period, QString::fromLatin1(p.start), QString::fromLatin1(p.end));
}

// The quarters of the fiscal year `year` as periods 1 to 4 of fiscal year code 1.
void quartersOf(Database& db, int year) {
    // Both tables run in quarter order. For example, year 2024 and q = 2 give period 3, from
    // "2024/07/01" to "2024/09/30".
    static const char* const kStart[] = {"01/01", "04/01", "07/01", "10/01"};
    static const char* const kEnd[] = {"03/31", "06/30", "09/30", "12/31"};
    for (int q = 0; q < 4; ++q)
        addPeriod(db, 1, q + 1, QStringLiteral("%1/%2").arg(year).arg(QLatin1String(kStart[q])),
                  QStringLiteral("%1/%2").arg(year).arg(QLatin1String(kEnd[q])));
}

// A stored return of the period with its kind and boxes; its AA.
int storeReturn(Database& db, const Layout& layout, int xrisi, int period, const QString& descr,
                const QList<QPair<int, double>>& boxes) {
    // The filing date is always "01/02/2025". The chooser test reads it back as the second column
    // of a stored return's row.
    ReturnRecord rec(layout);
    rec.setXrisiCode(xrisi);
    rec.setPeriod(period);
    rec.setDescr(descr);
    rec.setKataxDate(QStringLiteral("01/02/2025"));
    // Only the boxes listed are set; every other box keeps whatever ReturnRecord starts with.
    for (const auto& [box, v] : boxes) rec.setAmounts(box, v);
    saveReturn(db, rec);
    // AA is read after saveReturn. In a fresh company the chooser test expects the three returns
    // stored in turn to get AA 1, 2 and 3.
    return rec.AA();
}

// What the chooser of the next command does: gets the chooser, returns its result.
void onChooser(const std::function<void(TReturnChooser&)>& fn) {
    // Queues a handler for the next modal dialog the main window shows. The handler's return value
    // becomes that dialog's result, so the command sees whatever result the button pressed inside
    // fn has set. Tests that expect the chooser to be consumed check that the queue is empty
    // afterwards.
    dialogs().modals.enqueue([fn](QDialog& d) {
        auto* c = qobject_cast<TReturnChooser*>(&d);
        EXPECT_NE(c, nullptr) << d.metaObject()->className();
        // On a wrong dialog the failure is recorded and fn is skipped, so the dialog's own current
        // result is returned.
        if (c) fn(*c);
        return d.result();
    });
}

// Choose period `index` and press a button.
void chooseAndPress(int period, QPushButton* TReturnChooser::*button, int stored = -1) {
    onChooser([=](TReturnChooser& c) {
        c.selectPeriod(period);
        if (stored >= 0) c.selectReturn(stored);
        (c.*button)->click();
    });
}

class ReturnCommands : public ::testing::Test {
protected:
    // The fixture company is created for the given year. Derived fixtures pass 2010 or 2016 for
    // tests that depend on the return layouts of those years.
    explicit ReturnCommands(int year = 2024) : co(year) {}

    void SetUp() override {
        // The hooks are installed before TfiMain is built from them. Dialogs are reset after, so
        // no queued modal, answer or message from an earlier test reaches this one.
        StartupHooks hooks;
        installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        dialogs().reset();
    }
    // Closing every window here keeps one test's open forms from surviving into the next test's
    // main window.
    void TearDown() override { closeAll(); }

    // Closes every MDI child, then flushes deferred deletes so that mdiChildCount() reflects the
    // closing at once.
    void closeAll() {
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            // Clearing Modified first lets a return form close without asking to save. Such a
            // question would consume a queued answer or add a message.
            if (auto* f = qobject_cast<TReturnForm*>(sub->widget())) f->Modified = false;
            sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Null when there is no active child or when the active child is not a return form.
    TReturnForm* active() { return qobject_cast<TReturnForm*>(main->activeMdiChild()); }
    Database& db() { return co.db(); }

    // Declared before `main`, so the company is built in the constructor before SetUp creates the
    // main window that uses it.
    test::F2Company co;
    std::unique_ptr<TfiMain> main;
};

// ---- The chooser.

TEST_F(ReturnCommands, ChooserShowsThePeriodsAndTheirReturns) {
    // Four quarters, with three returns in quarter 2 only. Their AAs are 1, 2 and 3 in the order
    // stored.
    quartersOf(db(), 2024);
    storeReturn(db(), f2Layout(), 1, 2, u8("Αρχική"), {});
    storeReturn(db(), f2Layout(), 1, 2, u8("Τροποποιητική"), {});
    storeReturn(db(), f2Layout(), 1, 2, u8("Τροποποιητική"), {});
    onChooser([](TReturnChooser& c) {
        EXPECT_EQ(c.objectName(), QStringLiteral("fiChooseF2"));
        EXPECT_EQ(c.windowTitle(), u8("Διαχείριση Περιοδικών Δηλώσεων"));
        EXPECT_EQ(c.gbPeriod->title(), u8("Περίοδοι χρήσης"));
        EXPECT_EQ(c.gbEntypa->title(), u8("Αποθηκευμένες Δηλώσεις Περιόδου"));
        EXPECT_EQ(c.dbgPeriod->rowCells(0), (QStringList{u8("Περίοδος"), u8("Ημερ/νία Έναρξης"), u8("Ημερ/νία Λήξης")}));
        EXPECT_EQ(c.dbgEntypa->rowCells(0), (QStringList{u8("Είδος Δήλωσης"), u8("Ημερ/νία Δημιουργίας")}));
        // Row 0 of each grid is its header, so four quarters give five rows.
        ASSERT_EQ(c.dbgPeriod->rowCount(), 5);
        EXPECT_EQ(c.dbgPeriod->rowCells(3), (QStringList{QStringLiteral("3"), QStringLiteral("01/07/2024"),
                                                         QStringLiteral("30/09/2024")}));
        // The trailing spaces of the exit caption are part of the expected text.
        EXPECT_EQ(c.btExit->text(), u8("Έξοδος    "));
        const QList<QPair<QPushButton*, const char*>> captions = {
            {c.btFirstDilosi, "Αρχική Δήλωση"},      {c.btSimpDilosi, "Συμπληρωματική Δήλωση"},
            {c.btEktDilosi, "Έκτακτη Δήλωση"},       {c.btOpenDilosi, "Άνοιγμα Δήλωσης"},
            {c.btDeleteDilosi, "Διαγραφή Δήλωσης"}};
        for (const auto& [b, caption] : captions) EXPECT_EQ(b->text(), u8(caption));
        // Period 2: three returns, the first selected; the third chosen, then another period and
        // back: the first again.
        c.selectPeriod(1);
        EXPECT_EQ(c.returnCount(), 3);
        // Row 1 is the first stored return; its second column is the filing date set by
        // storeReturn.
        EXPECT_EQ(c.dbgEntypa->cell(1, 1), QStringLiteral("01/02/2025"));
        c.selectReturn(2);
        EXPECT_EQ(c.choice().AA, 3);
        c.selectPeriod(0);
        EXPECT_EQ(c.returnCount(), 0);
        // With no stored return in the period the choice carries AA 0.
        EXPECT_EQ(c.choice().AA, 0);
        c.selectPeriod(1);
        EXPECT_EQ(c.choice().AA, 1);
        const ReturnChoice ch = c.choice();
        EXPECT_EQ(ch.XrisiCode, 1);
        EXPECT_EQ(ch.Period, 2);
        // StartDate stays in the stored "yyyy/mm/dd" form, while the ForShow date is in
        // dd/mm/yyyy.
        EXPECT_EQ(ch.StartDate, QStringLiteral("2024/04/01"));
        EXPECT_EQ(ch.EndDateForShow, QStringLiteral("30/06/2024"));
        c.btExit->click();
    });
    // The command shows its chooser as a modal dialog, which runs the queued handler. Pressing
    // exit leaves no window and no message.
    main->runCommand(QStringLiteral("acF2"));
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_EQ(main->mdiChildCount(), 0);
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

TEST_F(ReturnCommands, ChooserButtonsFollowTheStoredReturns) {
    quartersOf(db(), 2024);
    // Quarter 1 gets an extraordinary return only. Quarter 2 gets an extraordinary return (AA 2)
    // and then an initial one (AA 3). Quarter 3 gets none.
    storeReturn(db(), f2Layout(), 1, 1, u8("Έκτακτη"), {});
    storeReturn(db(), f2Layout(), 1, 2, u8("Έκτακτη"), {});
    storeReturn(db(), f2Layout(), 1, 2, u8("Αρχική"), {});
    struct Case {
        int period;
        bool first, simp, ekt, open, del;
    };
    // Each row gives, for one period, whether initial, supplementary, extraordinary, open and
    // delete are enabled. Supplementary is enabled only where an initial return exists, and
    // initial and extraordinary only where it does not.
    const Case cases[] = {
        {0, true, false, true, true, true},   // only "Έκτακτη"
        {1, false, true, false, true, true},  // with "Αρχική"
        {2, true, false, true, false, false}, // none
    };
    onChooser([&](TReturnChooser& c) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.period);
            c.selectPeriod(k.period);
            EXPECT_EQ(c.btFirstDilosi->isEnabled(), k.first);
            EXPECT_EQ(c.btSimpDilosi->isEnabled(), k.simp);
            EXPECT_EQ(c.btEktDilosi->isEnabled(), k.ekt);
            EXPECT_EQ(c.btOpenDilosi->isEnabled(), k.open);
            EXPECT_EQ(c.btDeleteDilosi->isEnabled(), k.del);
        }
        // Deleting the last return of period 1 leaves only the two new returns.
        c.selectPeriod(0);
        // Answering No to the confirmation keeps the return. The question is still recorded with
        // the kind in quotes and the period's show dates.
        dialogs().answers.enqueue(Answer::No);
        c.btDeleteDilosi->click();
        EXPECT_EQ(dialogs().messages.last(), u8("Να γίνει η Διαγραφή της Δήλωσης ") + QLatin1Char('"') + u8("Έκτακτη") +
                                                 QLatin1Char('"') + u8(" της περιόδου : 01/01/2024 - 31/03/2024"));
        EXPECT_EQ(c.returnCount(), 1);
        dialogs().answers.enqueue(Answer::Yes);
        c.btDeleteDilosi->click();
        // Once the period's last return is deleted, it is treated like a period with none: new
        // returns are offered, and open and delete are not.
        EXPECT_EQ(c.returnCount(), 0);
        EXPECT_TRUE(c.btFirstDilosi->isEnabled());
        EXPECT_TRUE(c.btEktDilosi->isEnabled());
        EXPECT_FALSE(c.btOpenDilosi->isEnabled());
        EXPECT_FALSE(c.btDeleteDilosi->isEnabled());
        // The initial return of period 2 may go while its supplementary one stays.
        c.selectPeriod(1);
        // Row 1 of quarter 2 is the return stored second there, the initial one with AA 3.
        // Deleting it leaves AA 2 and enables the initial button again.
        c.selectReturn(1);
        dialogs().answers.enqueue(Answer::Yes);
        c.btDeleteDilosi->click();
        EXPECT_EQ(c.returnCount(), 1);
        EXPECT_TRUE(c.btFirstDilosi->isEnabled());
        c.btExit->click();
    });
    main->runCommand(QStringLiteral("acF2"));
    // These checks run after the chooser closes, so they see the deletes made inside it: one
    // return left in the whole fiscal year, AA 2 of quarter 2.
    EXPECT_EQ(returnsOf(db(), f2Layout(), 1).size(), 1);
    EXPECT_EQ(returnsOf(db(), f2Layout(), 1, 2).first().AA, 2);
}

TEST_F(ReturnCommands, ChooserLevels) {
    quartersOf(db(), 2024);
    // The only stored return sits in period 3, row 2. Row 3, period 4, has none.
    const int aa = storeReturn(db(), f2Layout(), 1, 3, u8("Αρχική"), {});
    // "V": new returns and the delete refused (the buttons enabled all the same), the chooser
    // stays; opening works.
    co.root.signIn(QStringLiteral("V"));
    onChooser([](TReturnChooser& c) {
        c.selectPeriod(3);
        for (QPushButton* b : {c.btFirstDilosi, c.btEktDilosi}) {
            EXPECT_TRUE(b->isEnabled());
            b->click();
            EXPECT_EQ(c.result(), int(QDialog::Rejected));
        }
        c.selectPeriod(2);
        c.btSimpDilosi->click();
        c.btDeleteDilosi->click();
        // Four refusals: initial, extraordinary, supplementary and delete. Opening a stored return
        // is the one action that goes through.
        EXPECT_EQ(dialogs().messages, QStringList(4, rightsRefusalMessage()));
        c.btOpenDilosi->click();
    });
    main->runCommand(QStringLiteral("acF2"));
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(active()->record().AA(), aa);
    closeAll();
    // "I": new returns, but no delete.
    co.root.signIn(QStringLiteral("I"));
    // The reset clears the first part's messages, so the next expectation counts only this
    // sign-in's refusals.
    dialogs().reset();
    onChooser([](TReturnChooser& c) {
        c.selectPeriod(2);
        c.btDeleteDilosi->click();
        EXPECT_EQ(dialogs().messages, QStringList{rightsRefusalMessage()});
        // Under "I" a new supplementary return opens: its flag is set on the main window, and
        // nothing more is stored until it is saved.
        c.btSimpDilosi->click();
    });
    main->runCommand(QStringLiteral("acF2"));
    ASSERT_NE(active(), nullptr);
    EXPECT_TRUE(main->NewF2Supplementary);
    EXPECT_EQ(returnsOf(db(), f2Layout(), 1).size(), 1);
}

// ---- The window of the period.

TEST_F(ReturnCommands, LayoutByThePeriodsStartDate) {
    // The window class depends on the period's start date. In this table the boundaries fall
    // between 2015/03/31 and 2015/04/01, between 2016/03/31 and 2016/04/01, and between 2016/04/01
    // and 2016/07/01, giving one class per period.
    addPeriods(db(), {{1, 1, "2015/03/31", "2015/03/31"},
                      {1, 2, "2015/04/01", "2015/06/30"},
                      {1, 3, "2016/03/31", "2016/03/31"},
                      {1, 4, "2016/04/01", "2016/06/30"},
                      {1, 5, "2016/07/01", "2016/09/30"}});
    const char* const classes[] = {"vlt::vat::TfiF2", "vlt::vat::TfiF2_2015", "vlt::vat::TfiF2_2015_New",
                                   "vlt::vat::TfiF2_2016", "vlt::vat::TfiF2_2016_New"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        chooseAndPress(i, &TReturnChooser::btFirstDilosi);
        main->runCommand(QStringLiteral("acF2"));
        TReturnForm* f = active();
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->metaObject()->className(), classes[i]);
        EXPECT_EQ(f->objectName(), QStringLiteral("fiF2"));
        // The form's parent is its MDI subwindow, which the command opens maximized.
        EXPECT_TRUE(f->parentWidget()->isMaximized());
        EXPECT_EQ(f->record().Period(), i + 1);
        // A new initial return shows no kind mark.
        EXPECT_TRUE(hidden(*f, "sb010_1"));
        EXPECT_TRUE(hidden(*f, "sb012_1"));
        EXPECT_EQ(f->record().Descr(), u8("Αρχική"));
        // A new return opens unmodified and may be saved. Stored returns reopened later open with
        // SaveAllowed false.
        EXPECT_FALSE(f->Modified);
        EXPECT_TRUE(f->SaveAllowed);
        closeAll();
    }
    // While a window is open the command does nothing.
    chooseAndPress(4, &TReturnChooser::btFirstDilosi);
    main->runCommand(QStringLiteral("acF2"));
    dialogs().reset();
    main->runCommand(QStringLiteral("acF2"));
    main->runCommand(QStringLiteral("acF3"));
    main->runCommand(QStringLiteral("acF1_2016"));
    EXPECT_EQ(main->mdiChildCount(), 1);
    EXPECT_TRUE(dialogs().messages.isEmpty());
}

// ---- Carries.

TEST_F(ReturnCommands, CarriesOfANewInitialReturn) {
    // Periods: fiscal year 1 quarters 1..4, fiscal year 2 quarter 1 (no fiscal-year row needed).
    quartersOf(db(), 2024);
    addPeriods(db(), {{2, 1, "2025/01/01", "2025/03/31"}});
    struct Case {
        double box511, box512;
        double limit;
        bool needs512Zero;
        double carried;
    };
    // Each case gives the previous return's 511 and 512, the limit and whether 512 must be zero,
    // and what smallDebitOf returns. A positive 511 up to the limit carries, e.g. 30.00 under the
    // F2 limit but not 30.01. Zero and negative carry nothing. With needs512Zero a non-zero 512
    // stops it: 20 with 512 = 1 carries 20 only when the flag is false.
    const Case cases[] = {
        {30.00, 0, kF2SmallDebitLimit, false, 30.00}, {30.01, 0, kF2SmallDebitLimit, false, 0},
        {0, 0, kF2SmallDebitLimit, false, 0},         {-5, 0, kF2SmallDebitLimit, false, 0},
        {20, 1, kF2SmallDebitLimit, false, 20},       {20, 1, kF2SmallDebitLimit, true, 0},
        {2.50, 0, kF3SmallDebitLimit, true, 2.50},    {3.01, 0, kF3SmallDebitLimit, true, 0},
        {3.00, 0.30, kF3SmallDebitLimit, true, 0},
    };
    for (const Case& c : cases) {
        F2Rec previous;
        previous.setAmounts(511, c.box511);
        previous.setAmounts(512, c.box512);
        EXPECT_DOUBLE_EQ(smallDebitOf(previous, c.limit, c.needs512Zero), c.carried) << c.box511 << " " << c.box512;
    }
    // The previous period's latest stored return carries: the amending return supersedes the
    // initial one, its 502 and its small debit.
    storeReturn(db(), f2Layout(), 1, 2, u8("Αρχική"), {{502, 40}, {511, 25}});
    storeReturn(db(), f2Layout(), 1, 2, u8("Τροποποιητική"), {{502, 99}, {511, 1}});
    storeReturn(db(), f2Layout(), 1, 4, u8("Αρχική"), {{502, 7}});
    storeReturn(db(), f2Layout(), 1, 1, u8("Αρχική"), {{502, 50}, {511, 10}});
    const InitialCarry q3 = initialCarry(db(), f2Layout(), 1, 3, kF2SmallDebitLimit, false);
    EXPECT_DOUBLE_EQ(q3.CarriedCredit, 99);
    EXPECT_DOUBLE_EQ(q3.SmallDebit, 1);
    EXPECT_EQ(previousPeriodReturn(db(), f2Layout(), 1, 3)->AA, returnsOf(db(), f2Layout(), 1, 2).last().AA);
    // Period 3 has none stored: period 4 carries nothing; the next fiscal year's first period
    // carries from the last period of the year before.
    EXPECT_DOUBLE_EQ(initialCarry(db(), f2Layout(), 1, 4, kF2SmallDebitLimit, false).CarriedCredit, 0);
    // Period 1 of fiscal year 2 carries from period 4 of fiscal year 1, whose 502 is 7.
    EXPECT_DOUBLE_EQ(initialCarry(db(), f2Layout(), 2, 1, kF2SmallDebitLimit, false).CarriedCredit, 7);
    // The company's first period carries nothing, not even from its own stored return.
    const InitialCarry first = initialCarry(db(), f2Layout(), 1, 1, kF2SmallDebitLimit, false);
    EXPECT_DOUBLE_EQ(first.CarriedCredit, 0);
    EXPECT_DOUBLE_EQ(first.SmallDebit, 0);

    // Through the command: 401 and 483 of the new return of quarter 3.
    chooseAndPress(2, &TReturnChooser::btFirstDilosi);
    main->runCommand(QStringLiteral("acF2"));
    auto* f = qobject_cast<TfiF2_2016_New*>(active());
    ASSERT_NE(f, nullptr);
    EXPECT_DOUBLE_EQ(f->CarriedSmallDebit, 1);
    EXPECT_EQ(shown(*f, 401), QStringLiteral("99,00"));
    EXPECT_EQ(shown(*f, 403), QString());
    EXPECT_EQ(shown(*f, 483), QStringLiteral("1,00"));
    EXPECT_EQ(shown(*f, 502), QStringLiteral("98,00"));
}

TEST_F(ReturnCommands, NewF3CarriesFromTheLatestReturnOfTheQuarterBefore) {
    quartersOf(db(), 2024);
    // Quarter 2 filed twice: the amending return's 502 and unpaid 511 carry, not the initial's.
    storeReturn(db(), f3Layout(), 1, 2, u8("Αρχική"), {{502, 40}, {511, 2}});
    storeReturn(db(), f3Layout(), 1, 2, u8("Τροποποιητική"), {{502, 99}, {511, 2.5}});
    // An F2 of the quarter is another layout's and carries nothing into the F3.
    storeReturn(db(), f2Layout(), 1, 2, u8("Τροποποιητική"), {{502, 7}, {511, 1}});
    // needs512Zero is true for the F3, and none of these returns sets 512. 2.5 is within the F3
    // limit, so it carries.
    const InitialCarry q3 = initialCarry(db(), f3Layout(), 1, 3, kF3SmallDebitLimit, true);
    EXPECT_DOUBLE_EQ(q3.CarriedCredit, 99);
    EXPECT_DOUBLE_EQ(q3.SmallDebit, 2.5);

    chooseAndPress(2, &TReturnChooser::btFirstDilosi);
    main->runCommand(QStringLiteral("acF3"));
    auto* f = qobject_cast<TfiF3*>(active());
    ASSERT_NE(f, nullptr) << test::str(dialogs().messages.join(QLatin1Char('|')));
    EXPECT_EQ(shown(*f, 401), QStringLiteral("99,00"));
    // In the F3 the carried small debit shows in 412; the new F2 of the earlier test shows it in
    // 483.
    EXPECT_EQ(shown(*f, 412), QStringLiteral("2,50"));
}

// The F3 window has no preview: the toolbar's Preview is greyed while it is active (and lit for
// an F2, which has one). Its print options, reached from the toolbar's Print, say when no page is
// ticked and stay open; with a page ticked the PDF is written and opened.
TEST_F(ReturnCommands, F3PrintOptionsWantAPageAndItsPreviewIsGreyed) {
    quartersOf(db(), 2024);
    chooseAndPress(2, &TReturnChooser::btFirstDilosi);
    main->runCommand(QStringLiteral("acF3"));
    ASSERT_NE(qobject_cast<TfiF3*>(active()), nullptr) << test::str(dialogs().messages.join(QLatin1Char('|')));
    EXPECT_FALSE(main->action(QStringLiteral("acPreview"))->isEnabled());
    EXPECT_TRUE(main->action(QStringLiteral("acPrint"))->isEnabled());

    const QString pdf = co.root.path() + QStringLiteral("/F3.pdf");
    bool stayedOpen = false;
    // The print options dialog is handled in place of a real modal run.
    dialogs().modals.enqueue([&](QDialog& d) {
        auto* o = qobject_cast<TfiPrnParams*>(&d);
        EXPECT_NE(o, nullptr);
        if (!o) return int(QDialog::Rejected);
        // It is shown first so that isVisible() says whether it stayed open and mouse clicks reach
        // its widgets.
        d.show();
        // With every page unticked, both PDF and Print add a noPageChosen message and leave the
        // dialog open with result 0. Hence two messages in the list checked below.
        for (QCheckBox* page : o->cbPage) page->setChecked(false);
        QTest::mouseClick(o->btPdf, Qt::LeftButton);
        QTest::mouseClick(o->btPrint, Qt::LeftButton);
        stayedOpen = o->isVisible() && o->result() == 0;
        QTest::mouseClick(o->cbPage[1], Qt::LeftButton, {}, QPoint(6, o->cbPage[1]->height() / 2));  // its box
        // With page 2 ticked the PDF is written under the company root and opened once, recorded
        // in openedUrls.
        QTest::mouseClick(o->btPdf, Qt::LeftButton);
        return d.result();
    });
    test::openedUrls().clear();
    main->action(QStringLiteral("acPrint"))->trigger();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(dialogs().messages, (QStringList{noPageChosen(), noPageChosen()}));
    EXPECT_TRUE(dialogs().modals.isEmpty());  // no printer dialog
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(test::openedUrls().size(), 1);
    closeAll();

    chooseAndPress(2, &TReturnChooser::btFirstDilosi);
    main->runCommand(QStringLiteral("acF2"));
    ASSERT_NE(active(), nullptr);
    // Preview is enabled again once the active window is an F2.
    EXPECT_TRUE(main->action(QStringLiteral("acPreview"))->isEnabled());
}

TEST_F(ReturnCommands, SupplementaryTakesTheDebitOfTheReturnBefore) {
    quartersOf(db(), 2024);
    // Three returns of quarter 3 with 511 = 10, 20 and 30, in that order.
    storeReturn(db(), f2Layout(), 1, 3, u8("Αρχική"), {{511, 10}});
    storeReturn(db(), f2Layout(), 1, 3, u8("Τροποποιητική"), {{511, 20}});
    storeReturn(db(), f2Layout(), 1, 3, u8("Τροποποιητική"), {{511, 30}});
    // The chosen row decides 403. Row 0 gives the first return's 10,00, and row 2, the third
    // return, gives the second return's 20,00. 401 stays empty, the supplementary mark shows
    // pressed, and the extraordinary mark is hidden.
    for (const auto& [selected, debit] : {std::pair{0, "10,00"}, std::pair{2, "20,00"}}) {
        SCOPED_TRACE(selected);
        chooseAndPress(2, &TReturnChooser::btSimpDilosi, selected);
        main->runCommand(QStringLiteral("acF2"));
        TReturnForm* f = active();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(shown(*f, 403), QString::fromLatin1(debit));
        EXPECT_EQ(shown(*f, 401), QString());
        EXPECT_TRUE(down(*f, "sb010_1"));
        EXPECT_TRUE(hidden(*f, "sb012_1"));
        EXPECT_FALSE(hidden(*f, "sb010_1"));
        EXPECT_EQ(f->record().Descr(), u8("Τροποποιητική"));
        closeAll();
    }
}

class OlderReturnCommands : public ReturnCommands {
protected:
    // A company of 2010, so new returns take the older F2 layout.
    OlderReturnCommands() : ReturnCommands(2010) {}
};

TEST_F(OlderReturnCommands, OlderF2AndF3CarryAndFollowTheOldRates) {
    quartersOf(db(), 2010);
    // The older F2: the small debit needs 512 = 0 and goes into 412 and CarriedDebit.
    storeReturn(db(), f2Layout(), 1, 1, u8("Αρχική"), {{502, 5}, {511, 12}});
    storeReturn(db(), f2Layout(), 1, 3, u8("Αρχική"), {{511, 12}, {512, 1}});
    struct Case {
        int period;
        const char* box401;
        const char* box412;
    };
    // Period index 1 follows period 1: 401 shows 5,00 and 412 shows 12,00. Index 3 follows period
    // 3: 512 is non-zero, so 412 stays empty, and 401 stays empty because period 3 stored no 502.
    // The older F2 hides all four kind marks.
    for (const Case& c : {Case{1, "5,00", "12,00"}, Case{3, "", ""}}) {
        SCOPED_TRACE(c.period);
        chooseAndPress(c.period, &TReturnChooser::btFirstDilosi);
        main->runCommand(QStringLiteral("acF2"));
        auto* f = qobject_cast<TfiF2*>(active());
        ASSERT_NE(f, nullptr) << test::str(dialogs().messages.join(QLatin1Char('|')))
                              << (active() ? active()->metaObject()->className() : "none");
        EXPECT_EQ(shown(*f, 401), QString::fromLatin1(c.box401));
        EXPECT_EQ(shown(*f, 412), QString::fromLatin1(c.box412));
        for (const char* n : {"sb010_1", "sb010_2", "sb012_1", "sb012_8"}) EXPECT_TRUE(hidden(*f, n)) << n;
        closeAll();
    }
    // The F3 of the quarter after an unpaid 2.50: box 412; 3.01 carries nothing.
    storeReturn(db(), f3Layout(), 1, 1, u8("Αρχική"), {{511, 2.50}});
    storeReturn(db(), f3Layout(), 1, 3, u8("Αρχική"), {{511, 3.01}});
    // The F3 after the unpaid 2.50 shows it in 412. The 3.01 of period 3 is over the F3 limit, so
    // period 4's 412 stays empty.
    for (const Case& c : {Case{1, "", "2,50"}, Case{3, "", ""}}) {
        SCOPED_TRACE(c.period);
        chooseAndPress(c.period, &TReturnChooser::btFirstDilosi);
        main->runCommand(QStringLiteral("acF3"));
        auto* f = qobject_cast<TfiF3*>(active());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(shown(*f, 412), QString::fromLatin1(c.box412));
        closeAll();
    }
    // A supplementary F2 of a period under the old rates: 403 like any other.
    chooseAndPress(0, &TReturnChooser::btSimpDilosi);
    main->runCommand(QStringLiteral("acF2"));
    ASSERT_NE(active(), nullptr);
    EXPECT_EQ(shown(*active(), 403), QStringLiteral("12,00"));
    EXPECT_TRUE(down(*active(), "sb010_1"));
}

// ---- Extraordinary and stored returns.

TEST_F(ReturnCommands, ExtraordinaryReturns) {
    quartersOf(db(), 2024);
    // Blanks CompanyName and sets the last name, municipality, postcode and father's name of the
    // company's Edra row. The address is left as the fixture stored it, and the F3 below reads it
    // back.
    db().exec(QStringLiteral("UPDATE %1 SET CompanyName = '', LastNameB = ?, Dhmos = ?, TK = '10431', "
                             "FatherName = ?")
                  .arg(db().qualified(Scope::Company, QStringLiteral("Edra"))),
              {u8("ΔΟΚΙΜΗ"), u8("ΑΘΗΝΑ"), u8("ΙΩΑΝΝΗΣ")});
    // An extraordinary F2 for quarter 3 of 2024. The header is filled from the company, the first
    // date is the period's start, and the last date is left blank.
    chooseAndPress(2, &TReturnChooser::btEktDilosi);
    main->runCommand(QStringLiteral("acF2"));
    auto* f = qobject_cast<TfiF2_2016_New*>(active());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->headerEdit(QStringLiteral("edLastName"))->text(), u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗ"));
    EXPECT_EQ(f->headerEdit(QStringLiteral("edAfm"))->text(), test::kF2CompanyAfm);
    EXPECT_EQ(f->headerEdit(QStringLiteral("edDoyDescr"))->text(), u8("Α΄ ΑΘΗΝΩΝ"));
    EXPECT_EQ(f->headerEdit(QStringLiteral("edFatherName"))->text(), u8("ΙΩΑΝΝΗΣ"));
    EXPECT_EQ(f->dateEdit(QStringLiteral("edDateApo"))->text(), QStringLiteral("01/07/2024"));
    EXPECT_TRUE(TMaskEditDate::normalized(f->dateEdit(QStringLiteral("edDateEos"))->text()).isEmpty());
    test::saveScreenshot(*f, QStringLiteral("f2_command_extraordinary.png"));
    EXPECT_TRUE(down(*f, "sb012_1"));
    EXPECT_TRUE(hidden(*f, "sb010_1"));
    // The period buttons of an extraordinary return are neither pressed nor enabled, quarters and
    // months alike.
    for (int q = 1; q <= 4; ++q) {
        QToolButton* b = f->speedButton(QStringLiteral("sb008Trimhno_%1").arg(q));
        EXPECT_FALSE(b->isChecked());
        EXPECT_FALSE(b->isEnabled());
    }
    for (int m = 1; m <= 12; ++m) EXPECT_FALSE(f->speedButton(QStringLiteral("sb008Month_%1").arg(m))->isEnabled());
    EXPECT_EQ(f->F2().Descr(), u8("Έκτακτη"));
    // Typed sales: 312 follows 311, and the VAT at the rates of the period's last day.
    f->amountEdit(303)->setValue(1000);
    f->amountEdit(342)->setValue(200);
    // EditsExit recalculates: 311 is 1000 + 200, 312 follows 311, and 333 gets 240,00, which is
    // 24% of the 1000 typed in 303. DateEos stays blank in the record.
    f->EditsExit();
    EXPECT_EQ(shown(*f, 311), QStringLiteral("1.200,00"));
    EXPECT_EQ(shown(*f, 312), QStringLiteral("1.200,00"));
    EXPECT_EQ(shown(*f, 333), QStringLiteral("240,00"));
    EXPECT_TRUE(f->F2().text(QStringLiteral("DateEos")).isEmpty());
    closeAll();

    // The F3: address too, its kind mark down at once.
    onChooser([](TReturnChooser& c) {
        EXPECT_EQ(c.objectName(), QStringLiteral("fiChooseF3"));
        c.selectPeriod(2);
        test::saveScreenshot(c, QStringLiteral("choose_f3.png"));
        c.btEktDilosi->click();
    });
    main->runCommand(QStringLiteral("acF3"));
    auto* f3 = qobject_cast<TfiF3*>(active());
    ASSERT_NE(f3, nullptr);
    test::saveScreenshot(*f3, QStringLiteral("f3_command_extraordinary.png"));
    EXPECT_EQ(f3->headerEdit(QStringLiteral("edAddress"))->text(), u8("ΕΡΜΟΥ 12"));
    EXPECT_EQ(f3->headerEdit(QStringLiteral("edDhmos"))->text(), u8("ΑΘΗΝΑ"));
    EXPECT_EQ(f3->headerEdit(QStringLiteral("edTk"))->text(), QStringLiteral("10431"));
    EXPECT_TRUE(down(*f3, "sb012_1"));
    EXPECT_EQ(f3->F3().Descr(), u8("Έκτακτη"));
    EXPECT_TRUE(hidden(*f3, "sb010_1"));
    EXPECT_TRUE(hidden(*f3, "sb010_2"));
    for (int q = 1; q <= 4; ++q) EXPECT_FALSE(f3->speedButton(QStringLiteral("sb008Trimhno_%1").arg(q))->isEnabled());
    closeAll();

    // A new supplementary F3 is "Τροποποιητική" at once.
    storeReturn(db(), f3Layout(), 1, 3, u8("Αρχική"), {{511, 8}});
    chooseAndPress(2, &TReturnChooser::btSimpDilosi);
    main->runCommand(QStringLiteral("acF3"));
    ASSERT_NE(active(), nullptr);
    EXPECT_TRUE(down(*active(), "sb010_1"));
    EXPECT_EQ(active()->record().Descr(), u8("Τροποποιητική"));
    EXPECT_EQ(shown(*active(), 403), QStringLiteral("8,00"));
}

TEST_F(ReturnCommands, AStoredReturnOpensReadOnly) {
    quartersOf(db(), 2024);
    struct Case {
        const char* command;
        const Layout* layout;
        const char* descr;
        QStringList hiddenMarks, shownMarks;
    };
    // Per kind, the marks expected hidden and shown on the reopened form. The initial kind shows
    // none. The amending kind shows sb010_1, the extraordinary kind sb012_1, and the F3 revoking
    // kind sb010_1 and sb010_2.
    const Case cases[] = {
        {"acF2", &f2Layout(), "Αρχική", {"sb010_1", "sb012_1"}, {}},
        {"acF2", &f2Layout(), "Τροποποιητική", {"sb012_1"}, {"sb010_1"}},
        {"acF2", &f2Layout(), "Έκτακτη", {"sb010_1"}, {"sb012_1"}},
        {"acF3", &f3Layout(), "Ανακλητική", {"sb012_1", "sb012_3"}, {"sb010_1", "sb010_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descr);
        // Each pass stores another return in period 4, row 3. Selecting the last row opens the one
        // just stored, the latest of its layout.
        const int aa = storeReturn(db(), *c.layout, 1, 4, u8(c.descr), {{401, 100}});
        onChooser([](TReturnChooser& ch) {
            ch.selectPeriod(3);
            ch.selectReturn(ch.returnCount() - 1);
            ch.btOpenDilosi->click();
        });
        main->runCommand(QString::fromLatin1(c.command));
        TReturnForm* f = active();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->record().AA(), aa);
        EXPECT_EQ(shown(*f, 401), QStringLiteral("100,00"));
        // On a stored return the 402/412 calculation box is ticked and cannot be changed.
        auto* calc = f->findChild<QCheckBox*>(QStringLiteral("cbCalc402_412"));
        ASSERT_NE(calc, nullptr);
        EXPECT_TRUE(calc->isChecked());
        EXPECT_FALSE(calc->isEnabled());
        for (const QString& n : c.hiddenMarks) EXPECT_TRUE(f->speedButton(n)->isHidden()) << test::str(n);
        for (const QString& n : c.shownMarks) EXPECT_FALSE(f->speedButton(n)->isHidden()) << test::str(n);
        EXPECT_FALSE(f->SaveAllowed);
        EXPECT_FALSE(f->Modified);
        // Edited: not saved, and closed without a question.
        f->amountEdit(401)->setValue(5);
        f->EditsExit();
        EXPECT_TRUE(f->Modified);
        dialogs().reset();
        f->miSave->trigger();
        EXPECT_EQ(dialogs().messages, QStringList{u8("ΠΡΟΣΟΧΗ!!!!!!.Δεν μπορείτε να τροποποιήσετε καταχωρημένη δήλωση. "
                                                     "Η διαδικασία ακυρώνεται")});
        // Closing goes through the MDI area and not through closeAll, so Modified stays true. The
        // unchanged message count shows that a stored return closes without asking to save.
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(main->mdiChildCount(), 0);
        EXPECT_EQ(dialogs().messages.size(), 1);
    }
}

// ---- F1.

TEST_F(ReturnCommands, F1YearTests) {
    const QString later = u8("Για εκκαθαριστική Δήλωση προηγούμενων ετών επιλέξτε από το menu το αντίστοιχο έτος διαχείρισης ");
    struct Case {
        F1Command c;
        const char* year;
        QString refusal;
    };
    // Each row is an F1 command, a year and the refusal it gives, empty where the command is
    // allowed. The 2010 command allows only 2010. The 2011 command refuses 2010 and allows later
    // years. The 2012 and later commands refuse years before their own with one shared message.
    const Case cases[] = {
        {F1Command::Y2010, "2010", {}},
        {F1Command::Y2010, "2011",
         u8("Για εκκαθαριστική Δήλωση του έτους 2011 επιλέξτε από το menu \"Δήλωση έτους 2011\"")},
        {F1Command::Y2011, "2010",
         u8("Για εκκαθαριστική Δήλωση προηγούμενων ετών επιλέξτε από το menu \"Δήλωση χρήσης 2010\"")},
        {F1Command::Y2011, "2016", {}},
        {F1Command::Y2012, "2011", later},
        {F1Command::Y2012, "2012", {}},
        {F1Command::Y2013, "2012", later},
        {F1Command::Y2014, "2013", later},
        {F1Command::Y2014, "2020", {}},
        {F1Command::Y2016, "2015", later},
        {F1Command::Y2016, "2016", {}},
    };
    for (const Case& k : cases) EXPECT_EQ(f1YearRefusal(k.c, QString::fromLatin1(k.year)), k.refusal) << k.year;
    // On the menu: the refusal and nothing else.
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    main->action(QStringLiteral("acF1"))->trigger();
    EXPECT_EQ(dialogs().messages, QStringList{f1YearRefusal(F1Command::Y2010, QStringLiteral("2024"))});
    EXPECT_EQ(main->mdiChildCount(), 0);
    const QStringList names = {QStringLiteral("acF1"), QStringLiteral("acF1_2011"), QStringLiteral("acF1_2012"),
                               QStringLiteral("acF1_2013"), QStringLiteral("acF1_2014"), QStringLiteral("acF1_2016")};
    QStringList made;
    // The command names follow the enum in menu order. The 2010 command's name is "acF1", with no
    // year.
    for (F1Command c : {F1Command::Y2010, F1Command::Y2011, F1Command::Y2012, F1Command::Y2013, F1Command::Y2014,
                        F1Command::Y2016})
        made << f1CommandName(c);
    EXPECT_EQ(made, names);
}

class F1Commands : public ReturnCommands {
protected:
    // A company whose fiscal year is 2016.
    F1Commands() : ReturnCommands(2016) {}
};

TEST_F(F1Commands, EachCommandOpensItsWindowNewAndStored) {
    // A year ending in 2016: the 2011 command opens the 2011 layout, the 2016 command its own.
    struct Case {
        const char* command;
        const char* cls;
    };
    // The 2014 command opens the 2011 layout's class, just as the 2011 command does.
    for (const Case& k : {Case{"acF1_2011", "vlt::vat::TfiF1_2011"}, Case{"acF1_2014", "vlt::vat::TfiF1_2011"},
                          Case{"acF1_2016", "vlt::vat::TfiF1_2016"}}) {
        SCOPED_TRACE(k.command);
        onChooser([](TReturnChooser& c) {
            EXPECT_EQ(c.objectName(), QStringLiteral("fiChooseF1"));
            EXPECT_EQ(c.windowTitle(), u8("Διαχείριση Εκκαθαριστικής Δηλώσης"));
            EXPECT_EQ(c.gbPeriod->title(), u8("Τρέχουσα Χρήση"));
            EXPECT_EQ(c.gbEntypa->title(), u8("Αποθηκευμένες Δηλώσεις Χρήσης"));
            // The F1 chooser has no extraordinary button; the pointer is null.
            EXPECT_EQ(c.btEktDilosi, nullptr);
            EXPECT_EQ(c.btExit->text(), u8("Έξοδος"));
            // One period row under the header, the current fiscal year labelled by its year.
            ASSERT_EQ(c.dbgPeriod->rowCount(), 2);
            EXPECT_EQ(c.dbgPeriod->rowCells(1),
                      (QStringList{QStringLiteral("2016"), QStringLiteral("01/01/2016"), QStringLiteral("31/12/2016")}));
            EXPECT_TRUE(c.btFirstDilosi->isEnabled());
            EXPECT_FALSE(c.btSimpDilosi->isEnabled());
            EXPECT_FALSE(c.btOpenDilosi->isEnabled());
            test::saveScreenshot(c, QStringLiteral("choose_f1.png"));
            c.btFirstDilosi->click();
        });
        main->runCommand(QString::fromLatin1(k.command));
        TReturnForm* f = active();
        ASSERT_NE(f, nullptr);
        EXPECT_STREQ(f->metaObject()->className(), k.cls);
        EXPECT_TRUE(main->NewF1Initial);
        EXPECT_EQ(f->record().Descr(), u8("Αρχική"));
        EXPECT_FALSE(f->Modified);
        // No preview of its own: the toolbar's Preview is greyed.
        EXPECT_FALSE(main->action(QStringLiteral("acPreview"))->isEnabled());
        EXPECT_TRUE(main->action(QStringLiteral("acPrint"))->isEnabled());
        closeAll();
    }
    // Supplementary: sb009_1 down; once any row is stored, no new initial return.
    const int aa = storeReturn(db(), f1Layout(), 1, 0, u8("Έκτακτη"), {});
    onChooser([](TReturnChooser& c) {
        EXPECT_FALSE(c.btFirstDilosi->isEnabled());
        EXPECT_TRUE(c.btSimpDilosi->isEnabled());
        c.btSimpDilosi->click();
    });
    main->runCommand(QStringLiteral("acF1_2016"));
    ASSERT_NE(active(), nullptr);
    // The new supplementary F1 shows its own kind mark, sb009_1, pressed.
    EXPECT_TRUE(down(*active(), "sb009_1"));
    EXPECT_EQ(active()->record().Descr(), u8("Τροποποιητική"));
    closeAll();
    // Opened: the kind mark hidden unless the stored kind is supplementary or revoking, and no save.
    onChooser([](TReturnChooser& c) {
        dialogs().answers.enqueue(Answer::No);
        c.btDeleteDilosi->click();
        // Unlike the F2 question, the F1 delete question names only the kind, with no period.
        EXPECT_EQ(dialogs().messages.last(), u8("Να γίνει η Διαγραφή της Δήλωσης ") + QLatin1Char('"') + u8("Έκτακτη"));
        c.btOpenDilosi->click();
    });
    main->runCommand(QStringLiteral("acF1_2016"));
    TReturnForm* f = active();
    ASSERT_NE(f, nullptr);
    // The stored kind is extraordinary, so sb009_1 is hidden, and a stored return cannot be saved.
    EXPECT_TRUE(hidden(*f, "sb009_1"));
    EXPECT_FALSE(f->SaveAllowed);
    EXPECT_EQ(f->record().AA(), aa);
}

// ---- Golden G1 end to end, through the menu and the tile.

// The documents of G1 (and two outside its quarter) entered as the entry window saves a
// document: through the document store, with their counterparties, movements and counters.
void enterG1(test::F2Company& /*company*/) {
    // One document with a single movement line. The date is dd/mm/yyyy, parType 1 or 2 is copied
    // to the line's LogType, and ekpFpa goes to the line's EkpFPA.
    struct Doc {
        const char* date;  // dd/mm/yyyy
        int parType;
        const QString& afm;
        const char* type;
        const char* prime;
        int fpaKat;
        double net, vat, rate;
        int ekpFpa;
    };
    // Seven documents fall in quarter 3 of 2024. The 01/10 one with 7000 and the 30/06 one with
    // 9000 fall outside it and must not reach the quarter's boxes.
    const Doc docs[] = {
        {"01/07/2024", 1, test::kF2GreekAfm, "F2T", "70", 1, 1000, 240, 24, 0},
        {"02/07/2024", 1, test::kF2GreekAfm, "F2T", "70", 2, 500, 65, 13, 0},
        {"03/07/2024", 1, test::kF2EuAfm, "F2T", "70", 1, 300, 0, 24, 0},
        {"01/08/2024", 1, test::kF2GreekAfm, "F2C", "70", 1, 100, 24, 24, 0},
        {"02/08/2024", 2, test::kF2GreekAfm, "F2T", "20", 1, 400, 96, 24, 0},
        {"01/09/2024", 2, test::kF2GreekAfm, "F2T", "64", 1, 100, 24, 24, 0},
        {"30/09/2024", 2, test::kF2GreekAfm, "F2T", "64", 1, 50, 12, 24, 1},
        {"01/10/2024", 1, test::kF2GreekAfm, "F2T", "70", 1, 7000, 1680, 24, 0},
        {"30/06/2024", 1, test::kF2GreekAfm, "F2T", "70", 1, 9000, 2160, 24, 0},
    };
    // Documents are numbered 1 to 9 in the order entered.
    int number = 0;
    for (const Doc& d : docs) {
        ParastatRec p;
        p.ParType = d.parType;
        p.ParCatType = QString::fromLatin1(d.type);
        p.ParDate = QString::fromLatin1(d.date);
        p.ParNbr = QString::number(++number);
        p.CustAFM = d.afm;
        p.PayType = 2;
        p.KathFPA = 1;
        KinisiRec& l = p.line(1);
        l.KinisiNbr = 1;
        l.LogType = d.parType;
        l.LogPrimeLog = QString::fromLatin1(d.prime);
        l.LogSecLog = QStringLiteral("00");
        l.LogFPAType = 1;
        l.LogFPAKat = d.fpaKat;
        // Account code from the prime account and the rate as three digits, e.g. "70" and 24 give
        // "70.00.024", and 13 gives "70.00.013".
        l.LogCode = QStringLiteral("%1.00.%2").arg(QLatin1String(d.prime)).arg(int(d.rate), 3, 10, QLatin1Char('0'));
        l.FPAValue = d.rate;
        l.KathariAxia = d.net;
        l.AxiaFPA = d.vat;
        l.TotalAxia = d.net + d.vat;
        l.EkpFPA = d.ekpFpa;
        p.KathariAxia = d.net;
        p.AxiaFPA = d.vat;
        p.TotalAxia = d.net + d.vat;
        // The save context's flag is set only for the EU counterparty. A failed save stops enterG1
        // only, since ASSERT returns from this void function.
        const documents::SaveResult r = documents::insertNewDocument(p, documents::SaveContext{d.afm == test::kF2EuAfm});
        ASSERT_EQ(r.status, documents::SaveStatus::Stored) << d.date;
    }
}

TEST_F(ReturnCommands, GoldenG1ThroughTheMenuSavedAndReopened) {
    quartersOf(db(), 2024);
    enterG1(co);
    // Expected boxes of the quarter-3 return. 311 is 500 + 900 + 300. 303's 900 and 333's 216
    // match the 1000/240 sale less the F2C document's 100/24. 480 and 511 are 281 less 120. The
    // 30/09 purchase with EkpFPA 1 adds nothing to 381, which holds 96 + 24.
    const std::vector<std::pair<int, const char*>> g1 = {
        {301, "500,00"}, {303, "900,00"}, {307, "1.400,00"}, {311, "1.700,00"}, {312, "1.700,00"}, {331, "65,00"},
        {333, "216,00"}, {337, "281,00"}, {342, "300,00"},   {361, "500,00"},   {367, "500,00"},   {381, "120,00"},
        {387, "120,00"}, {402, ""},       {422, ""},         {411, ""},         {430, "120,00"},   {480, "161,00"},
        {470, ""},       {511, "161,00"}, {502, ""}};
    onChooser([](TReturnChooser& c) {
        c.selectPeriod(2);
        test::saveScreenshot(c, QStringLiteral("choose_f2.png"));
        c.btFirstDilosi->click();
    });
    QAction* menuItem = nullptr;
    // The item is found by its menu text rather than by name, so the command is reached as the
    // menu reaches it.
    for (QAction* a : main->menu(QStringLiteral("mnFPA"))->actions())
        if (a->text() == u8("Περιοδική Δήλωση Φ.Π.Α.(Βιβλία Β,Γ)")) menuItem = a;
    ASSERT_NE(menuItem, nullptr);
    menuItem->trigger();
    auto* f = qobject_cast<TfiF2_2016_New*>(active());
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    for (const auto& [box, text] : g1) EXPECT_EQ(shown(*f, box), QString::fromUtf8(text)) << box;
    // Quarter 3 of 2024 presses the third quarter button.
    EXPECT_TRUE(down(*f, "sb008Trimhno_3"));
    EXPECT_EQ(f->record().Descr(), u8("Αρχική"));
    main->resize(1000, 1300);
    test::saveScreenshot(*f, QStringLiteral("f2_command_g1.png"));
    // The first save of the new return succeeds and reports success.
    ASSERT_TRUE(f->miSaveClick());
    EXPECT_EQ(dialogs().messages.last(), u8("Η αποθήκευση ολοκληρώθηκε με επιτυχία"));
    closeAll();

    // Reopened from the tile: the same boxes.
    onChooser([](TReturnChooser& c) {
        c.selectPeriod(2);
        EXPECT_FALSE(c.btFirstDilosi->isEnabled());
        c.btOpenDilosi->click();
    });
    // The tile click reaches the same F2 chooser. The saved return now disables the initial
    // button, and the reopened form shows the same boxes but cannot be saved again.
    emit main->startPanel(2)->tileClicked(13);
    TReturnForm* again = active();
    ASSERT_NE(again, nullptr);
    for (const auto& [box, text] : g1) EXPECT_EQ(shown(*again, box), QString::fromUtf8(text)) << box;
    EXPECT_FALSE(again->SaveAllowed);
}

// Every return command of the menu "Φ.Π.Α." has its handler: each shows its chooser.
TEST_F(ReturnCommands, EveryReturnCommandShowsItsChooser) {
    // A 2016 year end lets every F1 command after 2010 show its chooser without a refusal.
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2016/12/31");
    quartersOf(db(), 2024);
    QStringList reached;
    for (QAction* a : main->menu(QStringLiteral("mnFPA"))->actions() + main->menu(QStringLiteral("mnF1"))->actions()) {
        const QString name = a->objectName();
        // Separators, submenus and the two commands that are not returns are skipped.
        if (a->isSeparator() || a->menu() || name == u"acCheckFPA" || name == u"acApodosiFPA") continue;
        if (name == u"acF1") continue;  // refused for a year after 2010 (F1YearTests)
        SCOPED_TRACE(test::str(name));
        QString chooser;
        onChooser([&](TReturnChooser& c) {
            chooser = c.objectName();
            c.btExit->click();
        });
        dialogs().messages.clear();
        a->trigger();
        EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(QLatin1Char('|')));
        // F1 commands share the chooser "fiChooseF1". Every other command expects "fiChooseF"
        // followed by its name's last character, e.g. acF3 gives fiChooseF3.
        EXPECT_EQ(chooser, name.startsWith(QStringLiteral("acF1")) ? QStringLiteral("fiChooseF1")
                                                                   : QStringLiteral("fiChooseF%1").arg(name.back()));
        reached << name;
    }
    // Seven commands reached across the two menus.
    EXPECT_EQ(reached.size(), 7);
    // With a 2010 year end, acF1 passes its year test and shows its chooser, which consumes the
    // queued handler.
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2010/12/31");
    onChooser([](TReturnChooser& c) { c.btExit->click(); });
    main->action(QStringLiteral("acF1"))->trigger();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    for (const char* n : {"acF1", "acF1_2011", "acF1_2012", "acF1_2013", "acF1_2014", "acF1_2016", "acF2", "acF3"})
        EXPECT_TRUE(main->hasCommandHandler(QString::fromLatin1(n))) << n;
}

}  // namespace
}  // namespace vlt::vat
