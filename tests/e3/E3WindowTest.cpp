// The E3 window on a small company: opening with and without the books, the edits and ticks
// that recalculate, the breakdown editor and its locks, the lock switch, save and close, and
// the auxiliary tables with their checks and counts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QScrollBar>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "E3Fixture.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"
#include "core/startup/TfiMain.h"
#include "e3/E3AuxTables.h"
#include "e3/E3Hooks.h"
#include "e3/E3Layout.h"
#include "e3/E3PrintForms.h"
#include "e3/TfiE3.h"
#include "e3/TfiE3Plus.h"
#include "e3/TfiE3PlusPinCodesDet.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"

namespace vlt::e3 {
namespace {

using test::dialogs;
using test::kE3EuAfm;
using test::kE3GreekAfm;
using test::u8;

// Drives the E3 window TfiE3, its breakdown editor TfiE3PlusPinCodesDet and the auxiliary-table
// dialogs as a clerk would, then checks the shared record TheE3Record(), year 1's row in tblE3,
// and the texts gathered by test::dialogs(). The fixture fills the company's header before each
// test; open() creates the window with the refresh question answered; stored() reloads the row;
// saveNew() saves a year not yet stored. Questions take their answers in order from
// dialogs().answers, and each modal dialog runs the next handler from dialogs().modals, whose
// return value is the dialog's result, so answers and handlers must be queued before the action
// that needs them.
class E3Window : public test::E3Company, public ::testing::Test {
protected:
    void SetUp() override {
        // Messages or queued answers left by an earlier test would shift every check here.
        dialogs().reset();
        // These company fields feed an empty year's header: LastNameA fills edBigName, CompanyName
        // fills edSecName, Kad1 fills edKAD021 and Code005 fills edDoyCode; Sistasi and Enarxi
        // become the start dates in yyyy/mm/dd order; XrisiDescr 2024 gives the period 01/01/2024
        // to 31/12/2024 and the year label.
        EdraRec& c = company();
        c.LastNameA = u8("ΠΑΠΑΔΟΠΟΥΛΟΣ");
        c.Name = u8("ΓΙΑΝΝΗΣ");
        c.CompanyName = u8("ΕΜΠΟΡΙΚΗ");
        c.Kad1 = QStringLiteral("47111000");
        c.SubmitDoy = u8("Α' ΑΘΗΝΩΝ");
        c.Code005 = QStringLiteral("1101");
        c.Code019 = QStringLiteral("1");
        c.Sistasi = QStringLiteral("15/03/1998");
        c.Enarxi = QStringLiteral("01/04/1998");
        c.XrisiDescr = QStringLiteral("2024");
    }

    // The window opened with the refresh question answered.
    std::unique_ptr<TfiE3> open(Answer refresh) {
        // FormCreate asks the refresh question, so its answer is queued first; checking that it
        // was the only message and then resetting leaves each test with an empty message list.
        auto w = std::make_unique<TfiE3>();
        dialogs().answers.enqueue(refresh);
        w->FormCreate();
        EXPECT_EQ(dialogs().messages, QStringList{e3RefreshQuestion()});
        dialogs().reset();
        return w;
    }


    // The stored row of the year, or null.
    std::unique_ptr<E3Record> stored() {
        // Year 1 is XrisiCode 1. A null result means there is no row, and that decides whether a
        // save will ask to overwrite.
        auto r = test::newRecord();
        if (!LoadE3Year(dmTables().tbl(QStringLiteral("tblE3")), 1, *r)) return nullptr;
        return r;
    }

    // Saves a year not stored yet.
    void saveNew(TfiE3& w) {
        // A first save only reports that it saved; on a stored year it would ask to overwrite with
        // no answer queued.
        w.miSaveClick();
        EXPECT_EQ(dialogs().messages, QStringList{e3SavedMessage()});
        dialogs().reset();
    }

    // type only changes the text; the record takes it when exited is emitted, which is what
    // leaving the edit does.
    static void type(TEditReal* e, const QString& text) { e->setText(text); }
    static void leave(QxEdit* e) { emit e->exited(); }
    // Reads the shared record the window edits, not the stored row.
    static double code(int n) { return TheE3Record().Details.Codes[n].value(); }
};

TEST(E3Layout, FourHundredThirteenEditsOfWhichTheComputedAndHiddenOnes) {
    EXPECT_EQ(amountEditCodes().size(), 413);
    int computed = 0, hidden = 0;
    for (int c : amountEditCodes()) {
        computed += isComputedCode(c);
        hidden += isHiddenCode(c);
    }
    EXPECT_EQ(computed, 162);
    EXPECT_EQ(hidden, 14);
    // amountEditPage maps a code to the page of its edit, 1 to 4 here for codes 70 to 999, and
    // gives 0 for code 69.
    EXPECT_EQ(amountEditPage(70), 1);
    EXPECT_EQ(amountEditPage(532), 2);
    EXPECT_EQ(amountEditPage(733), 3);
    EXPECT_EQ(amountEditPage(999), 4);
    EXPECT_EQ(amountEditPage(69), 0);
}

// The form an activity code's refusal shows.
#define KAD_FORM "Ο Κ.Α.Δ. γράφεται με τις ομάδες ψηφίων του επίσημου καταλόγου, π.χ. 47.11.10.01."

// The tax-office and activity codes of the header are looked up as their edits are left: a code
// of nobody is refused there (said, the text and the focus kept) and by the save; a code found
// shows its name where the pickers put it and is stored.
TEST_F(E3Window, TypedHeaderCodesAreLookedUpAsTheirEditsAreLeft) {
    auto w = open(Answer::No);
    // The window is shown and made active because the checks follow real keyboard focus through
    // QApplication::focusWidget.
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Names are read from the main database's DOYS and AllKAD tables, so the expected text follows
    // the lists.
    const auto name = [](const char* sql, const char* code) {
        return dmTables().db().scalar(QString::fromLatin1(sql), {QString::fromLatin1(code)}).toString();
    };
    // The cases cover the tax office, whose name shows in edDoy; activity code 021, which has no
    // name edit; and 022, whose name goes to edBigestDrast cut to 40 characters.
    const struct {
        const char* edit;
        const char* bad;
        const char* refusal;
        const char* good;
        const char* named;  // the edit that shows the good code's name; null: none
        QString goodName;
    } cases[] = {
        {"edDoyCode", "99999", "Δεν υπάρχει Δ.Ο.Υ. με κωδικό 99999.", "1104", "edDoy",
         name("SELECT Name FROM main.DOYS WHERE Code = ?", "1104")},
        // A code of the official form whose class the list lacks is nobody's.
        {"edKAD021", "99.99.99.99", "Δεν υπάρχει Κ.Α.Δ. με κωδικό 99.99.99.99. " KAD_FORM, "47.11", nullptr, {}},
        {"edKAD022", "ZZ9999", "Δεν υπάρχει Κ.Α.Δ. με κωδικό ZZ9999. " KAD_FORM, "56.10", "edBigestDrast",
         name("SELECT Descr FROM main.AllKAD WHERE Code = ?", "56.10").left(40)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        QLineEdit* edit = w->textEdit(QString::fromLatin1(c.edit));
        ASSERT_NE(edit, nullptr);
        dialogs().reset();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.bad));
        // Taken before any attempt, so each refusal can show that no row appeared or vanished.
        const std::unique_ptr<E3Record> before = stored();
        // Every way of leaving must give exactly the refusal, keep the focus and the typed text,
        // and write nothing.
        const auto refusedInPlace = [&](const char* how) {
            SCOPED_TRACE(how);
            QCoreApplication::processEvents();  // the focus given back once the refused move has ended
            EXPECT_EQ(dialogs().messages, QStringList{u8(c.refusal)});
            EXPECT_EQ(QApplication::focusWidget(), edit);
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.bad));
            const std::unique_ptr<E3Record> now = stored();
            EXPECT_EQ(now != nullptr, before != nullptr);  // nothing written
            dialogs().reset();
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        refusedInPlace("Tab");
        w->miSave->trigger();
        refusedInPlace("the save");
        // A save started from another page must refuse the same way.
        w->PageControl->setCurrentIndex(2);  // the code's page hidden
        QCoreApplication::processEvents();
        dialogs().reset();
        w->miSave->trigger();
        EXPECT_EQ(w->PageControl->currentIndex(), 0);  // shown again, for the edit to take the focus
        refusedInPlace("the save from page 3");

        // The good code is typed and Tabbed away: there is no message, the focus moves on, and a
        // name appears where one is expected.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.good));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), edit);
        EXPECT_TRUE(dialogs().messages.isEmpty());
        if (c.named) {
            ASSERT_FALSE(c.goodName.isEmpty());
            EXPECT_EQ(w->textEdit(QString::fromLatin1(c.named))->text(), c.goodName);
        }
        // before is null only in the first case, where the save stores a new year without asking;
        // later cases find the row.
        if (before) dialogs().answers.enqueue(Answer::Yes);  // the year stored: overwritten
        EXPECT_TRUE(w->miSaveClick());
        dialogs().reset();
    }
    // The row holds the good codes of the first two cases, the 021 code stored as typed, 47.11.
    const std::unique_ptr<E3Record> row = stored();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Details.DoyCode.value(), QStringLiteral("1104"));
    EXPECT_EQ(row->Details.KAD021.value(), QStringLiteral("47.11"));
}

// The stored start date typed over by a slip: refused where it was typed, named as typed, by Tab
// and by the save at once; the stored date is never erased, and the date mended is saved.
TEST_F(E3Window, ASlipOverTheStoredStartDateStopsTheSaveAndErasesNothing) {
    auto w = open(Answer::No);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The first save stores the company's Enarxi, 01/04/1998, as 1998/04/01, the stored order.
    saveNew(*w);
    ASSERT_TRUE(stored());
    EXPECT_EQ(stored()->Details.StartDate.value(), QStringLiteral("1998/04/01"));
    // One slip names a day that does not exist, the other a date without its year; both messages
    // quote the date as typed.
    const struct {
        const char* keys;
        QString refusal;
    } slips[] = {
        {"31022020", u8("Η ημερομηνία 31/02/2020 δεν υπάρχει.")},
        {"1005", u8("Η ημερομηνία «10/05» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την.")},
    };
    TMaskEditDate* start = w->dateEdit(QStringLiteral("edStartDate"));
    ASSERT_NE(start, nullptr);
    for (const auto& slip : slips) {
        SCOPED_TRACE(slip.keys);
        start->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);  // typed over whole
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(slip.keys));
        // The mask's display text, for example 31/02/2020, is what must survive each refusal.
        const QString typed = start->displayText();
        // Both ways out, Tab and an immediate save, must refuse with the same text and leave the
        // stored date alone.
        for (const bool save : {false, true}) {
            SCOPED_TRACE(save ? "the save at once" : "Tab");
            dialogs().reset();
            if (save) w->miSave->trigger();
            else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs().messages, QStringList{slip.refusal});
            EXPECT_EQ(QApplication::focusWidget(), start);
            EXPECT_EQ(start->displayText(), typed);
            EXPECT_EQ(stored()->Details.StartDate.value(), QStringLiteral("1998/04/01"));
        }
    }
    // Mended: eight digits, the year as typed, saved over the stored year.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    // 16032024 fills the mask as 16/03/2024 and is stored as 2024/03/16.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("16032024"));
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);  // the year stored: overwritten
    EXPECT_TRUE(w->miSaveClick());
    EXPECT_EQ(stored()->Details.StartDate.value(), QStringLiteral("2024/03/16"));
}

// The company's dates and its fiscal year's as an older version stored them, of kinds the E3's date
// fields cannot read (a year before 1900 or after 2099, a day that does not exist, a text of no
// date form): the window shows each as it stands, a save with the fields untouched (left by Tab
// or never entered) stores each unchanged, and the printed first page carries what the window
// shows, never an empty date. A date the clerk types over one is stored as typed.
TEST_F(E3Window, DatesTheFieldsCannotReadAreSavedAndPrintedAsTheyShow) {
    // Each case gives five dates the date edits cannot parse. The company keeps its own dates as
    // dd/mm/yyyy and the fiscal year's as yyyy/mm/dd, so the year's dates are compared through
    // storedDateShown.
    const struct {
        const char* name;
        const char* sistasi;  // the company's dates, as it keeps them ("dd/mm/yyyy")
        const char* enarxi;
        const char* diarkeia;
        const char* yearStart;  // the fiscal year's, as it keeps them ("yyyy/mm/dd")
        const char* yearEnd;
    } cases[] = {
        {"years outside 1900 to 2099", "16/03/0024", "16/03/1899", "31/12/2100", "1899/03/16", "2100/12/31"},
        {"days that do not exist", "31/02/2024", "30/02/1998", "31/04/2030", "2024/02/31", "2024/04/31"},
        {"texts of no date form", "16/3/24", "1-4-98", "2030", "1/1/24", "31.12.2024"},
    };
    for (const auto& c : cases) {
        // Each case runs twice, once saved at once and once after Tab through every date, which
        // must not rewrite them.
        for (const bool tab : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (tab ? ", Tab through every date, then save" : ", saved at once"));
            dialogs().reset();
            EdraRec& co = company();
            co.Sistasi = QString::fromLatin1(c.sistasi);
            co.Enarxi = QString::fromLatin1(c.enarxi);
            co.Diarkeia = QString::fromLatin1(c.diarkeia);
            co.XrisiStartDate = QString::fromLatin1(c.yearStart);
            co.XrisiEndDate = QString::fromLatin1(c.yearEnd);
            // A new window is opened for each pass so that the company's changed dates reach its
            // header.
            auto w = open(Answer::No);
            w->show();
            w->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
            const struct {
                const char* edit;
                QString shown;
            } fields[] = {
                {"edStartFirstDate", QString::fromLatin1(c.sistasi)},
                {"edStartDate", QString::fromLatin1(c.enarxi)},
                {"edDiakopiDate", QString::fromLatin1(c.diarkeia)},
                {"edDiaxApo", storedDateShown(QString::fromLatin1(c.yearStart))},
                {"edDiaxEos", storedDateShown(QString::fromLatin1(c.yearEnd))},
            };
            for (const auto& f : fields) {
                TMaskEditDate* date = w->dateEdit(QString::fromLatin1(f.edit));
                ASSERT_NE(date, nullptr) << f.edit;
                // The text the edit presents is compared: text() while showsPastedText() holds,
                // displayText() otherwise.
                EXPECT_EQ(test::str(date->showsPastedText() ? date->text() : date->displayText()), test::str(f.shown)) << f.edit;
                if (!tab) continue;
                // These edits sit on page 0, which must be current for setFocus to take effect.
                w->PageControl->setCurrentIndex(0);
                date->setFocus(Qt::TabFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                EXPECT_NE(QApplication::focusWidget(), date) << f.edit;
            }
            // Only the first pass stores a new year; the row survives into later passes, which are
            // asked to overwrite.
            const bool yearStoredBefore = stored() != nullptr;
            dialogs().reset();
            if (yearStoredBefore) dialogs().answers.enqueue(Answer::Yes);  // overwritten
            w->miSave->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(dialogs().messages,
                      QStringList{yearStoredBefore ? e3OverwriteQuestion(company().XrisiDescr) : e3SavedMessage()});
            const std::unique_ptr<E3Record> row = stored();
            ASSERT_TRUE(row);
            // The company's dates come back as shownDateStored makes them from the shown text, and
            // the period dates are stored in their shown form.
            EXPECT_EQ(test::str(row->Details.StartFirstDate.value()), test::str(shownDateStored(QString::fromLatin1(c.sistasi))));
            EXPECT_EQ(test::str(row->Details.StartDate.value()), test::str(shownDateStored(QString::fromLatin1(c.enarxi))));
            EXPECT_EQ(test::str(row->Details.DiakopiDate.value()), test::str(shownDateStored(QString::fromLatin1(c.diarkeia))));
            EXPECT_EQ(test::str(row->Details.DiaxApo.value()), test::str(fields[3].shown));
            EXPECT_EQ(test::str(row->Details.DiaxEos.value()), test::str(fields[4].shown));
            // Printed as shown.
            w->miPrint->trigger();
            E3PrintForm page1(E3PrintFormKind::Page1);
            FillE3PrintForm(page1);
            for (const auto& f : fields) EXPECT_EQ(test::str(page1.caption(QString::fromLatin1(f.edit))), test::str(f.shown)) << f.edit;
            // Typed over by the clerk: the date typed.
            TMaskEditDate* first = w->dateEdit(QStringLiteral("edStartFirstDate"));
            first->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            // 15031998 is a readable date and is stored as 1998/03/15, while the untouched start
            // date keeps its unreadable form.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("15031998"));
            dialogs().reset();
            dialogs().answers.enqueue(Answer::Yes);  // the year stored: overwritten
            EXPECT_TRUE(w->miSaveClick());
            EXPECT_EQ(stored()->Details.StartFirstDate.value(), QStringLiteral("1998/03/15"));
            EXPECT_EQ(test::str(stored()->Details.StartDate.value()), test::str(shownDateStored(QString::fromLatin1(c.enarxi))));
            // Modified is cleared before the window is destroyed at the end of the pass.
            w->Modified = false;
        }
    }
}

// The management period's dates of the header read a paste as every date field does, whatever the
// caret: « 16/03/2024 » (a cell with blanks around it) is stored whole, never cut to « 16/03/202»;
// a text that is no date is refused where it was pasted, named, and the save at once stores nothing.
// The record keeps them as shown, "dd/mm/yyyy".
TEST_F(E3Window, APastedPeriodDateIsStoredWholeOrRefused) {
    auto w = open(Answer::No);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    saveNew(*w);
    // Each paste lands with the caret at the end. A kept paste becomes dd/mm/yyyy: blanks are
    // trimmed, 2024-12-30 is reordered and dots become slashes. 31/06 does not exist, and a
    // trailing word makes the text no date.
    const struct {
        const char* field;
        const char* pasted;
        const char* kept;  // null: refused
    } cases[] = {
        {"edDiaxApo", " 16/03/2024 ", "16/03/2024"},
        {"edDiaxEos", "2024-12-30", "30/12/2024"},
        {"edDiaxApo", "01.07.1999", "01/07/1999"},
        {"edDiaxEos", "31/06/2024", nullptr},
        {"edDiaxApo", "16/03/2024 έως", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " «" + c.pasted + "»");
        QLineEdit* edit = w->textEdit(QString::fromLatin1(c.field));
        ASSERT_NE(edit, nullptr);
        // Both period dates are concatenated so that a refusal can show that neither changed.
        const QString before = stored()->Details.DiaxApo.value() + stored()->Details.DiaxEos.value();
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        // The clipboard is filled before Ctrl+V so the paste goes through the edit's own paste
        // handling.
        QApplication::clipboard()->setText(u8(c.pasted));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        dialogs().reset();
        // A refused paste stops the save before the overwrite question, so an answer is queued
        // only for kept pastes.
        if (c.kept) dialogs().answers.enqueue(Answer::Yes);  // the year stored: overwritten
        w->miSave->trigger();
        QCoreApplication::processEvents();
        const std::unique_ptr<E3Record> row = stored();
        ASSERT_TRUE(row);
        const QString kept = QString::fromLatin1(c.field) == QLatin1String("edDiaxApo") ? row->Details.DiaxApo.value()
                                                                                      : row->Details.DiaxEos.value();
        if (c.kept) {
            EXPECT_EQ(dialogs().messages, QStringList{e3OverwriteQuestion(company().XrisiDescr)});
            EXPECT_EQ(test::str(kept), c.kept);
            EXPECT_EQ(test::str(edit->text()), c.kept);
            continue;
        }
        // The refusal quotes the trimmed paste, which also stays in the edit to be mended.
        const QString pasted = u8(c.pasted).trimmed();
        EXPECT_EQ(dialogs().messages, QStringList{pastedDateRefusal(pasted, false)});
        EXPECT_TRUE(dialogs().messages.value(0).contains(pasted));
        EXPECT_EQ(test::str(row->Details.DiaxApo.value() + row->Details.DiaxEos.value()), test::str(before));  // nothing written
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_EQ(test::str(edit->displayText()), test::str(pasted));
        // Mended by a paste over it, and saved.
        QApplication::clipboard()->setText(QStringLiteral("30/06/2024"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        dialogs().reset();
        dialogs().answers.enqueue(Answer::Yes);
        EXPECT_TRUE(w->miSaveClick());
        EXPECT_EQ(test::str(QString::fromLatin1(c.field) == QLatin1String("edDiaxApo") ? stored()->Details.DiaxApo.value()
                                                                                     : stored()->Details.DiaxEos.value()),
                  "30/06/2024");
    }
}

// A period date typed and not left is saved as Tab leaves it, whether the clerk leaves it by Tab
// first or saves at once; a slip (31/02) is refused either way, nothing written.
TEST_F(E3Window, ATypedPeriodDateIsStoredAsAfterTab) {
    auto w = open(Answer::No);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    saveNew(*w);
    // Six digits take a two-digit year, so 010724 becomes 01/07/2024; 31022024 names a day that
    // does not exist.
    const struct {
        const char* keys;
        const char* kept;  // null: refused
    } cases[] = {{"31122024", "31/12/2024"}, {"010724", "01/07/2024"}, {"31022024", nullptr}};
    for (const auto& c : cases)
        for (const bool tabFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.keys) + (tabFirst ? ", Tab then save" : ", saved at once"));
            QLineEdit* edit = w->textEdit(QStringLiteral("edDiaxEos"));
            const QString before = stored()->Details.DiaxEos.value();
            edit->setFocus(Qt::TabFocusReason);  // the whole date selected: typed over
            test::type(QApplication::focusWidget(), QString::fromLatin1(c.keys));
            dialogs().reset();
            if (tabFirst) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QCoreApplication::processEvents();
                // With Tab first, a slip is refused at the Tab, and the save that follows must
                // refuse it again.
                if (!c.kept) {
                    EXPECT_EQ(dialogs().messages, QStringList{u8("Η ημερομηνία 31/02/2024 δεν υπάρχει.")});
                    EXPECT_EQ(QApplication::focusWidget(), edit);
                    dialogs().reset();
                }
            }
            if (c.kept) dialogs().answers.enqueue(Answer::Yes);  // the year stored: overwritten
            w->miSave->trigger();
            QCoreApplication::processEvents();
            // Kept dates come back in the shown order, dd/mm/yyyy.
            if (c.kept) {
                EXPECT_EQ(dialogs().messages, QStringList{e3OverwriteQuestion(company().XrisiDescr)});
                EXPECT_EQ(test::str(stored()->Details.DiaxEos.value()), c.kept);
                continue;
            }
            EXPECT_EQ(dialogs().messages, QStringList{u8("Η ημερομηνία 31/02/2024 δεν υπάρχει.")});
            EXPECT_EQ(stored()->Details.DiaxEos.value(), before);  // nothing written
            EXPECT_EQ(QApplication::focusWidget(), edit);
            EXPECT_EQ(edit->displayText(), QStringLiteral("31/02/2024"));
            // Mended, so that the next case starts from a stored date.
            edit->selectAll();
            test::type(QApplication::focusWidget(), QStringLiteral("31122024"));
            dialogs().reset();
            dialogs().answers.enqueue(Answer::Yes);
            EXPECT_TRUE(w->miSaveClick());
        }
}

TEST_F(E3Window, AnEmptyYearAnsweredNoShowsTheCompanysHeaderAndBox010Ticked) {
    // Answered No, an unstored year starts from the company's data with empty amounts.
    auto w = open(Answer::No);
    EXPECT_EQ(w->objectName(), QStringLiteral("fiE3"));
    EXPECT_EQ(w->windowTitle(), u8("Δήλωση Ε3"));
    EXPECT_EQ(w->textEdit(QStringLiteral("edAFM"))->text(), test::kE3CompanyAfm);
    EXPECT_EQ(w->textEdit(QStringLiteral("edBigName"))->text(), u8("ΠΑΠΑΔΟΠΟΥΛΟΣ"));
    EXPECT_EQ(w->textEdit(QStringLiteral("edSecName"))->text(), u8("ΕΜΠΟΡΙΚΗ"));
    EXPECT_EQ(w->textEdit(QStringLiteral("edKAD021"))->text(), QStringLiteral("47111000"));
    EXPECT_EQ(w->textEdit(QStringLiteral("edDoyCode"))->text(), QStringLiteral("1101"));
    EXPECT_EQ(w->textEdit(QStringLiteral("edDiaxApo"))->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(w->textEdit(QStringLiteral("edDiaxEos"))->text(), QStringLiteral("31/12/2024"));
    // Start dates read back in yyyy/mm/dd order, 15/03/1998 as 1998/03/15; with Diarkeia unset,
    // edDiakopiDate stays empty.
    EXPECT_EQ(w->dateEdit(QStringLiteral("edStartFirstDate"))->DateStr(), QStringLiteral("1998/03/15"));
    EXPECT_EQ(w->dateEdit(QStringLiteral("edDiakopiDate"))->DateStr(), QString());
    // Tick buttons are named sbCode plus the three-digit code plus the box counted from 1, so
    // sbCode0101 is box 1 of code 010 and is stored at Code010[0].
    EXPECT_TRUE(w->tickButton(QStringLiteral("sbCode0101"))->isChecked());
    EXPECT_TRUE(w->tickButton(QStringLiteral("sbCode0051"))->isChecked());
    EXPECT_EQ(w->lbEtosXrisis->text(), u8("Φορολογικό Έτος 2024"));
    // The label names the year before last: 2024 − 2 = 2022.
    EXPECT_EQ(w->lbPrevEti3->text(), QStringLiteral("2022"));
    for (TEditReal* e : w->amountEdits()) EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    // The header fill is a change: the company's dates reach the saved record.
    EXPECT_TRUE(w->Modified);
    saveNew(*w);
    auto row = stored();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Details.StartFirstDate.value(), QStringLiteral("1998/03/15"));
    EXPECT_EQ(row->Details.StartDate.value(), QStringLiteral("1998/04/01"));
    EXPECT_EQ(row->Details.DiaxApo.value(), QStringLiteral("01/01/2024"));
    // Box 1 of 010 and box 1 of 005 reach the stored arrays at index 0, and so does ScreenMark's
    // first entry.
    EXPECT_EQ(row->Details.Code010[0], 1);
    EXPECT_EQ(row->Details.Code005[0], 1);
    EXPECT_EQ(row->Details.ScreenMark[0], 1);
    EXPECT_EQ(row->AFM.value(), test::kE3CompanyAfm);
    EXPECT_EQ(row->XrisiCode.value(), 1);
    EXPECT_FALSE(w->Modified);
}

TEST_F(E3Window, AnsweredYesOnTheGoldenYearShowsItsCodesTheDerivedOnesGreen) {
    // With the golden year in place and the refresh question answered Yes, both typed and derived
    // codes appear.
    goldenYear();
    auto w = open(Answer::Yes);
    const struct {
        int code;
        double value;
        bool green;
    } shown[] = {{161, 1400, false}, {102, 600, false}, {101, 100, false}, {104, 150, false},
                 {100, 1400, true},  {107, 550, true},  {500, 1400, true}, {187, 50, false}};
    // Derived codes such as 100, 107 and 500 are green and locked, while typed ones stay open.
    for (const auto& s : shown) {
        SCOPED_TRACE(s.code);
        TEditReal* e = w->amountEdit(s.code);
        EXPECT_DOUBLE_EQ(e->Value(), s.value);
        EXPECT_EQ(TfiE3::isGreen(e), s.green);
        EXPECT_EQ(e->isEnabled(), !s.green);
    }
    // Amounts show with the Greek thousands point and decimal comma.
    EXPECT_EQ(w->amountEdit(161)->text(), QStringLiteral("1.400,00"));
}

TEST_F(E3Window, ATypedCodeReachesTheRecordWhenLeftAndTicksOf005RecalculateAtOnce) {
    auto w = open(Answer::No);
    // The amount is typed but not left, so the record still holds 0.
    type(w->amountEdit(102), QStringLiteral("500"));
    EXPECT_EQ(code(102), 0);
    // Leaving writes 102 and recalculates, so 107 follows at once in both the record and its edit.
    leave(w->amountEdit(102));
    EXPECT_DOUBLE_EQ(code(102), 500);
    EXPECT_DOUBLE_EQ(code(107), 500);
    EXPECT_DOUBLE_EQ(w->amountEdit(107)->Value(), 500);

    // A box of 009 or 010 recalculates nothing: the typed 101 stays out of the record.
    type(w->amountEdit(101), QStringLiteral("20"));
    // Box 1 of 009 neither recalculates nor reaches the record yet, and the typed 101 still waits.
    w->tickButton(QStringLiteral("sbCode0091"))->click();
    EXPECT_EQ(code(101), 0);
    EXPECT_EQ(TheE3Record().Details.Code009[0], 0);
    // Box 3 of 010 unticks box 1, so a code keeps at most one box.
    w->tickButton(QStringLiteral("sbCode0103"))->click();
    EXPECT_FALSE(w->tickButton(QStringLiteral("sbCode0101"))->isChecked()) << "one box of a code at most";
    EXPECT_EQ(code(101), 0);
    // A box of 005 does, and takes the earlier ticks with it.
    w->tickButton(QStringLiteral("sbCode0052"))->click();
    EXPECT_FALSE(w->tickButton(QStringLiteral("sbCode0051"))->isChecked());
    EXPECT_DOUBLE_EQ(code(101), 20);
    EXPECT_DOUBLE_EQ(code(107), 520);
    EXPECT_EQ(TheE3Record().Details.Code009[0], 1);
    EXPECT_EQ(TheE3Record().Details.Code010[2], 1);
    EXPECT_EQ(TheE3Record().Details.Code005[1], 1);
    // A second click lifts the box: none need be ticked.
    w->tickButton(QStringLiteral("sbCode0052"))->click();
    EXPECT_EQ(TheE3Record().Details.Code005[1], 0);
    // Page 1's amounts do not recalculate when left.
    type(w->amountEdit(70), QStringLiteral("5"));
    leave(w->amountEdit(70));
    EXPECT_EQ(code(70), 0);
}

TEST_F(E3Window, ABreakdownConfirmedAboveZeroLocksItsCodesAndRewritesTheDeclaration) {
    auto w = open(Answer::No);
    saveNew(*w);
    // Modified is set by hand so that the silent save after the editor can be seen clearing it.
    w->Modified = true;
    dialogs().modals.enqueue([](QDialog& d) {
        auto& ed = static_cast<TfiE3PlusPinCodesDet&>(d);
        for (int i = 0; i < ed.pgE3PlusTabs->count(); ++i)
            EXPECT_EQ(ed.pgE3PlusTabs->isTabVisible(i), ed.pgE3PlusTabs->widget(i)->objectName() == QStringLiteral("tb161"));
        ed.edit(161, 1)->setValue(100);
        ed.edit(261, 7)->setValue(30);
        ed.PinCodesPlusCalculate();
        EXPECT_DOUBLE_EQ(ed.edit(561, 0)->Value(), 130);
        return int(QDialog::Accepted);
    });
    // Accepted with a nonzero amount, the four codes lock green, edCode161 becomes 1, and the
    // declaration is stored again with no question and Modified cleared.
    w->ImgPinCodeClick(161);
    EXPECT_EQ(dialogs().messages, QStringList{}) << "rewritten silently";
    for (int c : {161, 261, 361, 461}) {
        SCOPED_TRACE(c);
        EXPECT_FALSE(w->amountEdit(c)->isEnabled());
        EXPECT_TRUE(TfiE3::isGreen(w->amountEdit(c)));
    }
    EXPECT_DOUBLE_EQ(w->amountEdit(161)->Value(), 100);
    EXPECT_DOUBLE_EQ(w->amountEdit(261)->Value(), 30);
    EXPECT_EQ(w->intEdit(QStringLiteral("edCode161"))->Value(), 1);
    EXPECT_FALSE(w->Modified);
    auto row = stored();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Details.Code161.value(), 1);
    // The breakdown lines and their totals are stored, and code 161 takes its breakdown's 100.
    EXPECT_DOUBLE_EQ(row->Details.PinCode161[1].value(), 100);
    EXPECT_DOUBLE_EQ(row->Details.PinCode561[7].value(), 30);
    EXPECT_DOUBLE_EQ(row->Details.Codes[161].value(), 100);

    // The editor reopens with the stored 100. Setting every line to 0 and accepting unlocks the
    // codes and returns the flag to 0, both shown and stored.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& ed = static_cast<TfiE3PlusPinCodesDet&>(d);
        EXPECT_DOUBLE_EQ(ed.edit(161, 1)->Value(), 100) << "loaded from the record";
        ed.edit(161, 1)->setValue(0);
        ed.edit(261, 7)->setValue(0);
        ed.PinCodesPlusCalculate();
        return int(QDialog::Accepted);
    });
    w->ImgPinCodeClick(161);
    for (int c : {161, 261, 361, 461}) {
        SCOPED_TRACE(c);
        EXPECT_TRUE(w->amountEdit(c)->isEnabled());
        EXPECT_FALSE(TfiE3::isGreen(w->amountEdit(c)));
    }
    EXPECT_EQ(w->intEdit(QStringLiteral("edCode161"))->Value(), 0);
    EXPECT_EQ(stored()->Details.Code161.value(), 0);
}

TEST_F(E3Window, TheTablesOf144OnlyForASoleProprietorshipAndExitChangesNothing) {
    auto w = open(Answer::No);
    // 144's picture exists but, for a company that is not a sole proprietorship, must open no
    // editor and show no message.
    ASSERT_NE(w->picture(144), nullptr);
    ASSERT_FALSE(w->sbCompIsAtomiki->isChecked());
    w->picture(144)->click();  // no editor: a modal without a handler would fail the test
    EXPECT_TRUE(dialogs().messages.isEmpty());

    type(w->amountEdit(181), QStringLiteral("70"));
    leave(w->amountEdit(181));
    // A copy of the record taken before the editor opens proves that Rejected discards the typed
    // 999 and its recalculation.
    const auto before = std::make_unique<E3Record>(TheE3Record());
    dialogs().modals.enqueue([](QDialog& d) {
        auto& ed = static_cast<TfiE3PlusPinCodesDet&>(d);
        ed.edit(181, 1)->setValue(999);
        ed.PinCodesPlusCalculate();
        return int(QDialog::Rejected);  // "Έξοδος"
    });
    w->ImgPinCodeClick(181);
    EXPECT_EQ(test::firstDifference(TheE3Record(), *before), "");
    EXPECT_DOUBLE_EQ(w->amountEdit(181)->Value(), 70);
    EXPECT_TRUE(w->amountEdit(181)->isEnabled());
}

TEST_F(E3Window, ReleasingTheSoleProprietorshipAsksBeforeItEmptiesTheTaxableResults) {
    auto w = open(Answer::No);
    QToolButton* atomiki = w->sbCompIsAtomiki;
    atomiki->click();  // down: nothing to lose, nothing asked
    ASSERT_TRUE(atomiki->isChecked());
    EXPECT_TRUE(dialogs().messages.isEmpty());
    // An amount is put in 141, one of the codes that a release empties.
    type(w->amountEdit(141), QStringLiteral("250"));
    leave(w->amountEdit(141));
    ASSERT_DOUBLE_EQ(code(141), 250);

    // No, the default button: the switch stays down and the amount with it.
    dialogs().answers.enqueue(Answer::No);
    // No keeps both the switch and 141, shown as 250,00; the question offers Yes and No, with No
    // as the default.
    atomiki->click();
    EXPECT_EQ(dialogs().messages, QStringList{e3ReleaseAtomikiQuestion()});
    EXPECT_EQ(dialogs().asked, QList<Buttons>{Buttons::YesNoDefaultNo});
    EXPECT_TRUE(atomiki->isChecked());
    EXPECT_EQ(TheE3Record().Details.CompIsAtomiki, 1);
    EXPECT_DOUBLE_EQ(code(141), 250);
    EXPECT_EQ(w->amountEdit(141)->text(), QStringLiteral("250,00"));

    // Yes: released and emptied; ticking again brings nothing back.
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);
    // Yes lifts the switch and empties 141 in the record and the edit; ticking again restores
    // nothing.
    atomiki->click();
    EXPECT_EQ(dialogs().messages, QStringList{e3ReleaseAtomikiQuestion()});
    EXPECT_FALSE(atomiki->isChecked());
    EXPECT_EQ(TheE3Record().Details.CompIsAtomiki, 0);
    EXPECT_EQ(code(141), 0);
    EXPECT_TRUE(w->amountEdit(141)->text().isEmpty());
    dialogs().reset();
    atomiki->click();
    EXPECT_EQ(code(141), 0);

    // A breakdown alone is an amount to lose too.
    TheE3Record().Details.PinCode150[2].set(5);
    // A single breakdown element, PinCode150[2] = 5, is enough to trigger the question.
    dialogs().answers.enqueue(Answer::No);
    atomiki->click();
    EXPECT_EQ(dialogs().messages, QStringList{e3ReleaseAtomikiQuestion()});
    EXPECT_TRUE(atomiki->isChecked());
    EXPECT_EQ(TheE3Record().Details.PinCode150[2].value(), 5);

    // With the automatic calculation off nothing is emptied, so nothing is asked.
    dialogs().reset();
    // With CalcOff set, the release asks nothing and the breakdown keeps its 5.
    w->sbCalcOff->click();
    atomiki->click();
    EXPECT_TRUE(dialogs().messages.isEmpty());
    EXPECT_FALSE(atomiki->isChecked());
    EXPECT_EQ(TheE3Record().Details.PinCode150[2].value(), 5);
}

TEST_F(E3Window, AStoredDeclarationWithAnAmountBeyondTheLimitIsRefusedWhole) {
    auto rec = test::newRecord();
    rec->XrisiCode.set(1);
    rec->Details.Codes[102].set(600);
    // 1.7e38 in breakdown 185's element 3 lies beyond the stored-amount limit, while 102's 600 is
    // sound.
    rec->Details.PinCode185[3].set(1.7e38);
    StoreE3Year(dmTables().tbl(QStringLiteral("tblE3")), *rec);

    auto w = std::make_unique<TfiE3>();
    EXPECT_FALSE(w->FormCreate());
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Η αποθηκευμένη δήλωση Ε3 της εταιρείας ΕΜΠΟΡΙΚΗ (Α.Φ.Μ. 094014201) για τη χρήση 2024 έχει "
                             "στο πεδίο «ανάλυση του κωδικού 185, γραμμή 3» ποσό εκτός ορίων (αλλοιωμένη εγγραφή). "
                             "Η δήλωση δεν ανοίγει.")});
    // Nothing of the row is loaded: 102 stays 0 and every amount edit stays empty.
    EXPECT_EQ(code(102), 0);
    for (TEditReal* e : w->amountEdits()) EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();

    // Through the menu command no window stays open; the stored row is left as it was.
    dialogs().reset();
    StartupHooks hooks;
    TfiMain main(hooks);
    registerE3Commands(main);
    main.runCommand(QStringLiteral("acEntypoE3"));
    // The refused window is deleted later, so the posted DeferredDelete events are delivered first
    // to make the MDI child count current.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main.mdiChildCount(), 0);
    EXPECT_EQ(dialogs().messages.size(), 1);
    ASSERT_NE(stored(), nullptr);
    // The stored row keeps the bad amount, because the refusal writes nothing.
    EXPECT_EQ(stored()->Details.PinCode185[3].value(), rec->Details.PinCode185[3].value());
}

TEST_F(E3Window, AStoredDeclarationWhoseRecalculationLeavesTheRangeOpensAndSaysSo) {
    // Sound amounts each, but the gross profit on a cent of sales is too large a percentage for
    // the 6-byte real.
    auto rec = test::newRecord();
    rec->XrisiCode.set(1);
    // 121 = 0.01 + 1.5e35, and 130 = 121 / 0.01 × 100 ≈ 1.5e39, which is too large for the cell
    // even though each stored amount fits.
    rec->Details.Codes[161].set(0.01);
    rec->Details.Codes[101].set(-1.5e35);
    StoreE3Year(dmTables().tbl(QStringLiteral("tblE3")), *rec);
    auto w = std::make_unique<TfiE3>();
    // Answered No, the window still opens, with three messages: the question, the overflow at 130,
    // and one naming 101.
    dialogs().answers.enqueue(Answer::No);
    EXPECT_TRUE(w->FormCreate());
    ASSERT_EQ(dialogs().messages.size(), 3) << test::str(dialogs().messages.join(u'|'));
    EXPECT_EQ(dialogs().messages.mid(0, 2), (QStringList{e3RefreshQuestion(), e3AmountOverflowMessage(130)}));
    // The amount of 101, which the record cannot keep to the cent, is named as the window opens.
    EXPECT_TRUE(dialogs().messages[2].contains(QStringLiteral("«κωδικός 101»"))) << test::str(dialogs().messages[2]);
    // The failed recalculation changed nothing, so 130 stays 0.
    EXPECT_EQ(code(130), 0);
}

TEST_F(E3Window, TimingDifferencesTotalsAndTheTabsOfTheBreakdownEditor) {
    // The editor is tested alone, not through the window: 414 edits spread over 15 tabs.
    TfiE3PlusPinCodesDet ed;
    EXPECT_EQ(ed.editCount(), 414);
    EXPECT_EQ(ed.windowTitle(), u8("Διαχείριση Πρόσθετων Πινάκων Εντύπου Ε3"));
    EXPECT_EQ(ed.pgE3PlusTabs->count(), 15);
    EXPECT_EQ(ed.pgE3PlusTabs->tabText(14), u8("Κωδ. 150-250-350-450 "));
    ed.edit(706, 1)->setValue(1000);
    ed.edit(714, 1)->setValue(1250);
    ed.edit(706, 2)->setValue(1250);
    ed.edit(714, 2)->setValue(1000);
    ed.edit(707, 1)->setValue(1000);
    ed.edit(715, 1)->setValue(1250);
    ed.edit(707, 3)->setValue(1250);
    ed.edit(715, 3)->setValue(1000);
    ed.edit(185, 16)->setValue(-10);
    ed.edit(485, 16)->setValue(25);
    ed.PinCodesPlusCalculate();
    EXPECT_EQ(ed.edit(722, 1)->text(), QStringLiteral("250,00"));
    EXPECT_EQ(ed.edit(730, 1)->text(), QString());
    EXPECT_EQ(ed.edit(722, 2)->text(), QString());
    EXPECT_EQ(ed.edit(730, 2)->text(), QStringLiteral("250,00"));
    EXPECT_EQ(ed.edit(723, 1)->text(), QString());
    EXPECT_EQ(ed.edit(731, 1)->text(), QStringLiteral("250,00"));
    EXPECT_EQ(ed.edit(723, 3)->text(), QStringLiteral("250,00"));
    EXPECT_EQ(ed.edit(731, 3)->text(), QString());
    EXPECT_DOUBLE_EQ(ed.edit(722, 0)->Value(), 250);
    EXPECT_DOUBLE_EQ(ed.edit(706, 0)->Value(), 2250);
    EXPECT_DOUBLE_EQ(ed.edit(585, 16)->Value(), 15);
    EXPECT_DOUBLE_EQ(ed.edit(585, 0)->Value(), 15);
    EXPECT_DOUBLE_EQ(ed.edit(185, 0)->Value(), -10);
    EXPECT_FALSE(ed.edit(722, 1)->isEnabled());
    EXPECT_FALSE(ed.edit(102, 0)->isEnabled());
    EXPECT_TRUE(ed.edit(102, 1)->isEnabled());

    // Only the tab's elements 0 to L are written back.
    auto rec = test::newRecord();
    rec->Details.PinCode706[4].set(7);  // a spare element
    rec->Details.PinCode102[1].set(3);  // another tab's block
    ed.StoreBreakdownTab(*rec, 706);
    EXPECT_DOUBLE_EQ(rec->Details.PinCode722[1].value(), 250);
    EXPECT_DOUBLE_EQ(rec->Details.PinCode706[4].value(), 7);
    EXPECT_DOUBLE_EQ(rec->Details.PinCode102[1].value(), 3);
}

TEST_F(E3Window, WithTheCalculationSwitchedOffEveryEditIsOpenAndNothingFollows) {
    auto w = open(Answer::No);
    // Up means off: every amount edit opens, including 047's, and leaving an edit writes only its
    // own code.
    w->sbCalcOff->click();  // up
    EXPECT_EQ(TheE3Record().Details.CalcOff, 1);
    for (TEditReal* e : w->amountEdits()) EXPECT_TRUE(e->isEnabled()) << e->objectName().toStdString();
    EXPECT_TRUE(w->realEdit(QStringLiteral("edCode047"))->isEnabled());
    type(w->amountEdit(102), QStringLiteral("500"));
    leave(w->amountEdit(102));
    EXPECT_DOUBLE_EQ(code(102), 500);
    EXPECT_EQ(code(107), 0);
    EXPECT_TRUE(w->amountEdit(107)->text().isEmpty());
    w->sbCalcOff->click();  // down again: the computed edits lock and follow
    EXPECT_FALSE(w->amountEdit(107)->isEnabled());
    EXPECT_DOUBLE_EQ(w->amountEdit(107)->Value(), 500);
}

TEST_F(E3Window, SaveAsksBeforeOverwritingAndEscapeAsksBeforeLeaving) {
    auto w = open(Answer::No);
    // The year is stored now, so every later save asks to overwrite.
    saveNew(*w);
    type(w->amountEdit(102), QStringLiteral("500"));
    leave(w->amountEdit(102));
    EXPECT_TRUE(w->Modified);
    dialogs().answers.enqueue(Answer::No);
    // Save As asks the same question; No keeps the stored 0 and leaves Modified set.
    w->miSaveAs->trigger();
    const QString overwrite = u8("Η δήλωση E3 για τη χρήση 2024 υπάρχει ήδη στο αρχείο. Να γίνει επικάλυψη των στοιχείων;");
    EXPECT_EQ(dialogs().messages, QStringList{overwrite});
    EXPECT_TRUE(overwrite.contains(QLatin1String("E3"))) << "a Latin E";
    EXPECT_EQ(stored()->Details.Codes[102].value(), 0);
    EXPECT_TRUE(w->Modified);
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);
    w->miSave->trigger();
    EXPECT_EQ(dialogs().messages, QStringList{overwrite});
    EXPECT_DOUBLE_EQ(stored()->Details.Codes[102].value(), 500);
    EXPECT_FALSE(w->Modified);

    // Escape after a change: leave without saving? Yes closes, asking nothing more and storing
    // nothing.
    dialogs().reset();
    // 103 is typed and not left; Escape on its edit asks whether to leave without saving.
    type(w->amountEdit(103), QStringLiteral("1"));
    dialogs().answers.enqueue(Answer::Yes);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w->amountEdit(103), &esc);
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Οι αλλαγές που κάνατε δεν θα αποθηκευτόυν. Να συνεχιστεί η έξοδος ;")});
    // The single queued Yes was consumed, so no second question came, and 103 never reached the
    // stored row.
    EXPECT_TRUE(dialogs().answers.isEmpty());
    EXPECT_DOUBLE_EQ(stored()->Details.Codes[103].value(), 0);
}

TEST_F(E3Window, PagesByKeysAndWheel) {
    auto w = open(Answer::No);
    // The window is made small so that page 0 scrolls. PageDown moves from page 0 to 1, and PageUp
    // twice goes to 0 and then wraps to 4, the last page.
    w->resize(900, 500);
    w->show();
    QKeyEvent pgDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QCoreApplication::sendEvent(w->amountEdit(70), &pgDown);
    EXPECT_EQ(w->PageControl->currentIndex(), 1);
    QKeyEvent pgUp(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
    QCoreApplication::sendEvent(w->amountEdit(70), &pgUp);
    QCoreApplication::sendEvent(w->amountEdit(70), &pgUp);
    EXPECT_EQ(w->PageControl->currentIndex(), 4) << "wraps";
    QKeyEvent ctrlEnd(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
    QCoreApplication::sendEvent(w->amountEdit(70), &ctrlEnd);
    EXPECT_EQ(w->sbPage[0]->verticalScrollBar()->value(), std::min(400, w->sbPage[0]->verticalScrollBar()->maximum()));
}

TEST(E3AuxChecks, NamesWebNamesAndAddresses) {
    // Capitals of one alphabet with spaces pass, and so does an empty name; mixed alphabets, lower
    // case, digits or an accented capital fail.
    EXPECT_TRUE(IsGreekOrLatinCapitals(QStringLiteral("ACME LTD")));
    EXPECT_TRUE(IsGreekOrLatinCapitals(u8("ΑΛΦΑ ΒΗΤΑ")));
    EXPECT_TRUE(IsGreekOrLatinCapitals(QString()));
    EXPECT_FALSE(IsGreekOrLatinCapitals(u8("ΑΛΦΑ ACME"))) << "Greek and Latin capitals mixed";
    EXPECT_FALSE(IsGreekOrLatinCapitals(QStringLiteral("Acme")));
    EXPECT_FALSE(IsGreekOrLatinCapitals(QStringLiteral("ACME 2")));
    EXPECT_FALSE(IsGreekOrLatinCapitals(u8("ΆΛΦΑ")));
    // A hyphen, a missing dot, Greek letters and an empty text all fail as web names.
    EXPECT_TRUE(IsValidWebName(QStringLiteral("www.shop24.gr")));
    EXPECT_FALSE(IsValidWebName(QStringLiteral("www.my-shop.gr")));
    EXPECT_FALSE(IsValidWebName(QStringLiteral("shop")));
    EXPECT_FALSE(IsValidWebName(u8("κατάστημα.gr")));
    EXPECT_FALSE(IsValidWebName(QString()));
    // The at-sign is optional, but info@shop fails for want of a dot, and an empty text fails.
    EXPECT_TRUE(IsValidEmailText(QStringLiteral("info@shop.gr")));
    EXPECT_TRUE(IsValidEmailText(QStringLiteral("info.shop.gr"))) << "the at-sign is allowed, not required";
    EXPECT_FALSE(IsValidEmailText(QStringLiteral("info@shop")));
    EXPECT_FALSE(IsValidEmailText(QString()));
    // Zero rows give no text, one row takes the singular, and more rows take the plural.
    EXPECT_EQ(auxRowCountText(0), QString());
    EXPECT_EQ(auxRowCountText(1), u8("Υπάρχει 1 καταχωρημένη εγγραφή"));
    EXPECT_EQ(auxRowCountText(3), u8("Υπάρχουν 3 καταχωρημένες εγγραφές"));
}

TEST(E3AuxChecks, RowsOfTable037) {
    const QString empty = u8("Αδυναμία καταχώρισης δεδομένων. Δεν επιτρέπονται κενά πεδία.");
    // Rows of 037 are judged by country. A Greek row passes with a valid tax number and no name; a
    // foreign row needs a name; a zero percent, a wrong Greek tax number, or a name mixing
    // alphabets is refused with its own message.
    const struct {
        const char* country;
        QString afm;
        const char* name;
        double percent;
        QString refusal;
    } cases[] = {
        {"ΕΛΛΑΔΑ (GR)", kE3GreekAfm, "", 25, {}},
        {"ΓΕΡΜΑΝΙΑ (DE)", kE3GreekAfm, "", 25, empty},
        {"ΓΕΡΜΑΝΙΑ (DE)", QStringLiteral("DE1234"), "ACME GMBH", 25, {}},
        {"ΕΛΛΑΔΑ (GR)", kE3GreekAfm, "", 0, empty},
        {"ΕΛΛΑΔΑ (GR)", QStringLiteral("123456789"), "", 25,
         u8("Αδυναμία καταχώρισης δεδομένων. Ο Α.Φ.Μ. που δώσατε είναι λανθασμένος.")},
        {"ΕΛΛΑΔΑ (GR)", kE3GreekAfm, "ACME ΑΕ", 25,
         u8("Αδυναμία καταχώρισης δεδομένων. Η Επωνυμία δέχεται μόνο κεφαλαίους ελληνικούς ή λατινικούς χαρακτήρες.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        AuxRow r;
        // PinaxNum selects the table whose rules apply.
        r.PinaxNum = 37;
        r.ColStr[0] = u8(c.country);
        r.ColStr[1] = c.afm;
        r.ColStr[2] = u8(c.name);
        r.ColNum1 = c.percent;
        EXPECT_EQ(auxRowRefusal(r), c.refusal);
    }
}

TEST_F(E3Window, AuxiliaryTablesNeedTheStoredDeclarationThenCountAndTotalTheirRows) {
    auto w = open(Answer::No);
    // Before the year is stored, the tables refuse to open, and no TablesPlus folder is created
    // under the company's data.
    w->OpenPinaxPlusClick(60);
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν μπορείτε να καταχωρήσετε extra πίνακες αν δεν καταχωρήσετε πρώτα τη Δήλωση Ε3")});
    EXPECT_FALSE(QDir(root.path() + QStringLiteral("/Data/") + test::kE3CompanyAfm + QStringLiteral("/TablesPlus")).exists());
    dialogs().reset();
    saveNew(*w);

    // addRent builds a row-editor handler that sets a place, 01/01/2024 as the start date and an
    // amount, then saves; its result tells the grid whether a row was added.
    const auto addRent = [](const char* place, double amount) {
        return [place, amount](QDialog& d) {
            auto& ed = static_cast<TfiE3PlusDet&>(d);
            EXPECT_EQ(ed.windowTitle(), u8("Στοιχεία Ενοικίων που καταβλήθηκαν"));
            static_cast<QLineEdit*>(ed.field(QStringLiteral("edStr1_060")))->setText(QString::fromLatin1(place));
            static_cast<TMaskEditDate*>(ed.field(QStringLiteral("edStr4_060")))->setDateStr(QStringLiteral("2024/01/01"));
            static_cast<TEditFloat*>(ed.field(QStringLiteral("edNum1_060")))->setValue(amount);
            ed.btSaveClick();
            return ed.result();
        };
    };
    // Handlers run in the order the dialogs open: the grid first, then one row editor per insert,
    // A and then B.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& grid = static_cast<TfiE3Plus&>(d);
        EXPECT_EQ(grid.gbPinaxE3Plus->title(), u8("Στοιχεία Ενοικίων που καταβλήθηκαν"));
        // Column 8 of the header row reads Ποσό, and a new row shows 01/01/2024 and ΟΧΙ.
        EXPECT_EQ(grid.dbgPlusDetails->cell(8, 0), u8("Ποσό"));
        grid.btInsertRecClick();
        grid.btInsertRecClick();
        EXPECT_EQ(grid.rows().size(), 2);
        EXPECT_EQ(grid.dbgPlusDetails->cell(3, 1), QStringLiteral("01/01/2024"));
        EXPECT_EQ(grid.dbgPlusDetails->cell(7, 1), u8("ΟΧΙ"));
        return int(QDialog::Rejected);
    });
    dialogs().modals.enqueue(addRent("A", 1200));
    dialogs().modals.enqueue(addRent("B", 800.50));
    w->OpenPinaxPlusClick(60);
    EXPECT_TRUE(dialogs().messages.isEmpty());
    // On return the window counts the rows (2), sums the rent (1200 + 800.50 = 2000.50), and
    // stores both.
    EXPECT_EQ(w->intEdit(QStringLiteral("edCode060"))->Value(), 2);
    EXPECT_DOUBLE_EQ(w->realEdit(QStringLiteral("edTotalEnoikia"))->Value(), 2000.50);
    EXPECT_EQ(w->auxLabel(QStringLiteral("lbPinaxMsg060"))->text(), u8("Υπάρχουν 2 καταχωρημένες εγγραφές"));
    EXPECT_FALSE(w->auxLabel(QStringLiteral("lbPinaxMsg060"))->isHidden());
    auto row = stored();
    EXPECT_EQ(row->Details.Code060.value(), 2);
    EXPECT_DOUBLE_EQ(row->Details.TotalEnoikia.value(), 2000.50);

    // A refused row stays out; a delete asks first; an emptied table hides its message.
    dialogs().modals.enqueue([](QDialog& d) {
        auto& grid = static_cast<TfiE3Plus&>(d);
        grid.btDeteleRecClick();
        grid.btInsertRecClick();
        return int(QDialog::Rejected);
    });
    dialogs().answers.enqueue(Answer::Yes);
    dialogs().modals.enqueue([](QDialog& d) {
        auto& ed = static_cast<TfiE3PlusDet&>(d);
        static_cast<QLineEdit*>(ed.field(QStringLiteral("edStr1_039")))->setText(QStringLiteral("my-shop.gr"));
        ed.btSaveClick();
        return ed.result();
    });
    w->OpenPinaxPlusClick(39);  // no rows of 039: the delete asks nothing
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Αδυναμία καταχώρισης δεδομένων. Το πεδίο δέχεται μόνο λατινικούς χαρακτήρες και τουλάχιστον μία τελεία (.)")});
    EXPECT_EQ(w->intEdit(QStringLiteral("edCode039"))->Value(), 0);
    // With no rows of 039, its count is 0 and its message is hidden.
    EXPECT_TRUE(w->auxLabel(QStringLiteral("lbPinaxMsg039"))->isHidden());
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);
    dialogs().modals.enqueue([](QDialog& d) {
        static_cast<TfiE3Plus&>(d).btDeteleRecClick();
        return int(QDialog::Rejected);
    });
    // Deleting in 060 asks first. Yes removes one row, leaving a count of 1 and the singular
    // message, and the stored total drops to B's 800.50.
    w->OpenPinaxPlusClick(60);
    EXPECT_EQ(dialogs().messages, QStringList{u8("Έίστε σίγουροι ότι θέλετε να διαγράψετε την εγγραφή;")});
    EXPECT_EQ(w->intEdit(QStringLiteral("edCode060"))->Value(), 1);
    EXPECT_EQ(w->auxLabel(QStringLiteral("lbPinaxMsg060"))->text(), u8("Υπάρχει 1 καταχωρημένη εγγραφή"));
    EXPECT_DOUBLE_EQ(stored()->Details.TotalEnoikia.value(), 800.50);
}

// Lease rows of table 060 as an older version stored them, with dates the row editor's date fields
// cannot read (texts of no date form, a day that does not exist, years outside 1900 to 2099):
// each row changed as the clerk changes it (its line clicked in the table's grid, «Μεταβολή
// Εγγραφής», another field typed, the dates Tabbed through, or nothing) and saved by «Καταχώριση
// δεδομένων» keeps both dates exactly as stored; the grid shows them so and the printed first
// page prints its lease period from them.
TEST_F(E3Window, LeaseDatesTheRowEditorCannotReadAreKeptWhenTheRowIsSaved) {
    auto w = open(Answer::No);
    saveNew(*w);
    // Each case stores a row whose two dates the editor's date fields cannot read, together with
    // what the clerk then changes.
    const struct {
        const char* name;
        const char* from;  // the lease dates, as stored
        const char* to;
        std::function<void(TfiE3PlusDet&)> change;  // keys to the editor's fields
        const char* address;                        // stored before and after the save
        const char* typedAddress;
        double amount;
        double typedAmount;
    } cases[] = {
        {"texts of no date form, the address typed over", "2024-04-19", "abc",
         [](TfiE3PlusDet& ed) {
             ed.field(QStringLiteral("edStr1_060"))->setFocus(Qt::TabFocusReason);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ERMOU 10"));
         },
         "ODOS 1", "ERMOU 10", 1200, 1200},
        {"a day that does not exist and a year before 1900, Tabbed through, the amount typed", "31/02/2024", "19/04/1899",
         [](TfiE3PlusDet& ed) {
             ed.field(QStringLiteral("edStr3_060"))->setFocus(Qt::TabFocusReason);
             for (const char* next : {"edStr4_060", "edStr5_060", "edStr6_060"}) {
                 QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                 QCoreApplication::processEvents();
                 EXPECT_EQ(QApplication::focusWidget(), ed.field(QString::fromLatin1(next))) << next;
             }
             ed.field(QStringLiteral("edNum1_060"))->setFocus(Qt::TabFocusReason);
             QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("850"));
         },
         "PATISION 5", "PATISION 5", 500, 850},
        {"the year 0024, and a date of 2100 in the stored order, nothing changed", "16/03/0024", "2100/12/31",
         [](TfiE3PlusDet&) {}, "AKADIMIAS 3", "AKADIMIAS 3", 300, 300},
    };
    // Rows are written with saveAuxRow, with the address first and the two dates in columns 3 and
    // 4, before the grid is opened.
    for (const auto& c : cases)
        test::saveAuxRow(db(), test::kE3CompanyAfm, 60,
                         {c.address, "123456", "ΚΑΤΑΣΤΗΜΑ", c.from, c.to, "ΕΚΜΙΣΘΩΤΗΣ", "094019245", "ΟΧΙ"}, c.amount);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    dialogs().reset();

    // The grid: each line clicked and changed; then «Κλείσιμο Παραθύρου».
    dialogs().modals.enqueue([&cases](QDialog& d) {
        // The grid handler selects each line with a real mouse click and then presses Modify
        // through the desktop's click path; each press opens the next queued editor.
        auto& grid = static_cast<TfiE3Plus&>(d);
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        for (int row = 1; row <= int(std::size(cases)); ++row) {
            SCOPED_TRACE(cases[row - 1].name);
            StringGrid* lines = grid.dbgPlusDetails;
            // Grid row numbers include the fixed header rows, so the model index subtracts
            // fixedRows().
            const QRect line = lines->visualRect(lines->model()->index(row - lines->fixedRows(), 0));
            QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, line.center());
            EXPECT_EQ(lines->row(), row);
            test::clickAsDesktop(grid.btModifyRec);
            // Shown again from the file, as stored.
            EXPECT_EQ(test::str(lines->cell(3, row)), cases[row - 1].from);
            EXPECT_EQ(test::str(lines->cell(4, row)), cases[row - 1].to);
        }
        test::clickAsDesktop(grid.btPrintRecs);
        return grid.result();
    });
    for (const auto& c : cases) {
        // One editor handler is queued per case, in grid order; each captures its case by
        // reference, which stays valid because the handlers run within this test.
        dialogs().modals.enqueue([&c](QDialog& d) {
            auto& ed = static_cast<TfiE3PlusDet&>(d);
            ed.show();
            // (The click on «Μεταβολή Εγγραφής» came through the window system: the grid's own
            // activation is handled first, so that the editor stays the active window.)
            QTest::qWait(0);
            ed.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&ed));
            // Shown as they stand.
            for (const auto& [name, shown] : {std::pair{"edStr4_060", c.from}, std::pair{"edStr5_060", c.to}}) {
                auto* date = static_cast<TMaskEditDate*>(ed.field(QString::fromLatin1(name)));
                EXPECT_EQ(test::str(date->showsPastedText() ? date->text() : date->displayText()), shown) << name;
            }
            // The case's change runs after the dates are checked as shown, and the save must then
            // accept.
            c.change(ed);
            test::clickAsDesktop(ed.btSave);
            QCoreApplication::processEvents();
            EXPECT_EQ(ed.result(), int(QDialog::Accepted)) << c.name;
            return ed.result();
        });
    }
    // Clicking 060's title opens the grid, which consumes every queued handler.
    QTest::mouseClick(w->auxLabel(QStringLiteral("lbPinaxTitle060")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_TRUE(dialogs().messages.isEmpty()) << test::str(dialogs().messages.join(u'|'));

    // The rows are read back from the table file for year 1.
    const QList<AuxRow> rows = AuxTableFile(db(), test::kE3CompanyAfm, 1).rows(60);
    ASSERT_EQ(rows.size(), qsizetype(std::size(cases)));
    w->miPrint->trigger();
    E3PrintForm page1(E3PrintFormKind::Page1);
    FillE3PrintForm(page1);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test::str(rows[i].ColStr[3]), c.from);
        EXPECT_EQ(test::str(rows[i].ColStr[4]), c.to);
        EXPECT_EQ(test::str(rows[i].ColStr[0]), c.typedAddress);
        EXPECT_DOUBLE_EQ(rows[i].ColNum1, c.typedAmount);
        // Page 1 prints the lease period as the first five characters of each date joined by a
        // dash, so 2024-04-19 and abc give 2024--abc, and 31/02/2024 and 19/04/1899 give
        // 31/02-19/04.
        EXPECT_EQ(test::str(page1.caption(QStringLiteral("edPinax060ColStr4%1").arg(i + 1))),
                  test::str(QString::fromLatin1(c.from).left(5) + QLatin1Char('-') + QString::fromLatin1(c.to).left(5)));
    }
    // The window's rent total follows the changed amounts: 1200 + 850 + 300 = 2350.
    EXPECT_DOUBLE_EQ(stored()->Details.TotalEnoikia.value(), 1200 + 850 + 300);
}

TEST(E3ExtraPinakes, TheSendButtonSetsEntryZeroAndTheTickedTables) {
    std::array<int, 18> selected{};
    // The dialog writes into the caller's array of 18 entries.
    TfiE3ExtraPinakes w(selected);
    EXPECT_TRUE(w.cbSendWithDel->isChecked());
    w.findChild<QCheckBox*>(QStringLiteral("cbCode038"))->setChecked(true);
    w.findChild<QCheckBox*>(QStringLiteral("cbCode060"))->setChecked(true);
    w.btSendToTaxisClick();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    std::array<int, 18> expected{};
    // Entry 0 is set by the send itself, and ticking 038 and 060 sets entries 2 and 8.
    expected[0] = expected[2] = expected[8] = 1;
    EXPECT_EQ(selected, expected);
}

TEST_F(E3Window, PicturesOfThePagesAndOfABreakdownTab) {
    goldenYear();
    auto w = open(Answer::Yes);
    w->resize(1200, 900);
    w->show();
    const QString folder = root.path() + QStringLiteral("/screens");
    QDir().mkpath(folder);
    // Pages 1 to 4 are grabbed into PNG files under the root's screens folder, and each file must
    // be non-empty.
    for (int i = 0; i < 4; ++i) {
        w->PageControl->setCurrentIndex(i);
        const QString file = folder + QStringLiteral("/E3_page%1.png").arg(i + 1);
        EXPECT_TRUE(w->grab().save(file));
        EXPECT_TRUE(QFileInfo(file).size() > 0);
    }
    TfiE3PlusPinCodesDet ed;
    ed.LoadBreakdownTab(TheE3Record(), 185);
    ed.TabCode = 185;
    ed.ShowOnlyTab();
    ed.show();
    EXPECT_DOUBLE_EQ(ed.edit(585, 16)->Value(), 24);
    EXPECT_TRUE(ed.grab().save(folder + QStringLiteral("/E3_breakdown185.png")));
}

}  // namespace
}  // namespace vlt::e3

namespace vlt::e3 {
namespace {

// The window shows the form's words, never the program's own names: every shown amount edit of
// pages 2 to 4 stands under its activity's heading or its block's and carries its whole caption;
// page 1 names the last three years' figures; the breakdown editor words every line and column.
TEST_F(E3Window, EveryCodeShowsItsCaptionAndNoInternalNameIsOnScreen) {
    auto w = open(Answer::No);
    // Matches program-style names: a capital, lower-case letters and another capital, optionally
    // after ed, sb, lb or img, plus three record field names.
    const QRegularExpression internal(QStringLiteral("\\b(ed|sb|lb|img)?[A-Z][a-z]+[A-Z]\\w*|Kiklos|Energitiko|MOStaff"));
    for (QLabel* l : w->findChildren<QLabel*>()) {
        // Hidden labels are skipped, because only text a clerk can see must be free of such names.
        if (l->isHidden()) continue;
        EXPECT_FALSE(internal.match(l->text()).hasMatch()) << test::str(l->text());
    }
    QStringList labels;
    for (QLabel* l : w->findChildren<QLabel*>()) labels << l->text();
    for (const QString& h : yearFigureHeadings()) EXPECT_TRUE(labels.contains(h)) << test::str(h);
    for (const QString& h : activityHeadings()) EXPECT_GE(labels.count(h), 3) << test::str(h);  // pages 2, 3, 4
    for (const char* h : {"ΚΩΔΙΚΟΙ 700 - 733", "ΚΩΔΙΚΟΙ 650 - 670", "ΚΩΔΙΚΟΙ 800 - 883"})
        EXPECT_TRUE(labels.contains(u8(h))) << h;
    struct Case {
        int code;
        const char* caption;
    };
    // In the sample tooltips, an activity column's code carries its activity, a total says ΣΥΝΟΛΟ,
    // and codes of the 700 and 650 blocks carry only their number.
    for (const Case c : {Case{102, "Κωδ. 102 - ΕΜΠΟΡΙΚΗ"}, Case{281, "Κωδ. 281 - ΠΑΡΑΓΩΓΙΚΗ"},
                         Case{340, "Κωδ. 340 - ΑΓΡΟΤΙΚΗ - ΒΙΟΛΟΓΙΚΗ"}, Case{585, "Κωδ. 585 - ΣΥΝΟΛΟ"},
                         Case{842, "Κωδ. 842 - ΑΓΡΟΤΙΚΗ - ΒΙΟΛΟΓΙΚΗ"}, Case{706, "Κωδ. 706"}, Case{650, "Κωδ. 650"}})
        EXPECT_EQ(w->amountEdit(c.code)->toolTip(), u8(c.caption)) << c.code;
    for (int code : amountEditCodes()) {
        if (amountEditPage(code) < 2 || isHiddenCode(code)) continue;
        // Every visible edit of pages 2 to 4 starts its tooltip with the code padded to three
        // digits, for example Κωδ. 102.
        EXPECT_TRUE(w->amountEdit(code)->toolTip().startsWith(QStringLiteral("Κωδ. %1").arg(code, 3, 10, QLatin1Char('0'))))
            << code;
    }

    TfiE3PlusPinCodesDet ed;
    // Each breakdown group has a title, one caption per line, and two-line column captions with
    // the code above the words.
    for (const BreakdownGroup& g : breakdownGroups()) {
        SCOPED_TRACE(g.tab);
        EXPECT_FALSE(breakdownTitle(g.tab).isEmpty());
        EXPECT_EQ(breakdownLineCaptions(g.tab).size(), g.lines);
        for (int block : g.blocks) EXPECT_NE(breakdownColumnCaption(g.tab, block).indexOf(u'\n'), -1) << block;
    }
    QStringList editorLabels;
    for (QLabel* l : ed.findChildren<QLabel*>()) editorLabels << l->text();
    EXPECT_TRUE(editorLabels.contains(u8("001 Χονδρικής")));
    EXPECT_TRUE(editorLabels.contains(u8("016 Λοιπά έξοδα")));
    EXPECT_TRUE(editorLabels.contains(u8("Κωδ. 714\nΦορολογική βάση (β)")));
    EXPECT_TRUE(editorLabels.contains(u8("Κωδ. 185-285-385-485. Διάφορα λειτουργικά έξοδα")));
}

}  // namespace
}  // namespace vlt::e3

namespace vlt::e3 {
namespace {

// After the breakdown editor closes, the E3 window is active again with the focus where it was,
// so its keys (F2 to save) work without a click.
TEST_F(E3Window, TheFocusComesBackFromTheBreakdownEditor) {
    auto w = open(Answer::No);
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // The page holding 181's edit is made current so that the edit can hold the focus.
    for (int i = 0; i < w->PageControl->count(); ++i)
        if (w->PageControl->widget(i)->isAncestorOf(w->amountEdit(181))) w->PageControl->setCurrentIndex(i);
    w->amountEdit(181)->setFocus();
    ASSERT_TRUE(w->amountEdit(181)->hasFocus());
    // Both ways of closing, Accepted and Rejected, must hand the focus back.
    for (const int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        // The handler activates the editor and moves the focus into it before hiding, so the
        // window really loses both.
        dialogs().modals.enqueue([result](QDialog& d) {
            d.show();
            d.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
            static_cast<TfiE3PlusPinCodesDet&>(d).edit(181, 1)->setFocus();
            d.hide();
            return result;
        });
        w->picture(181)->click();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        // Activation returns asynchronously, so up to 2000 ms is allowed before the focus is
        // checked on 181's edit.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == w.get(); }, 2000)) << result;
        EXPECT_EQ(QApplication::focusWidget(), w->amountEdit(181)) << result;
    }
}

}  // namespace
}  // namespace vlt::e3
