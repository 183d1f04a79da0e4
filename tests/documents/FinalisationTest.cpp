// Finalisation of a branch's entries and its undo: the numbering in date order, the recorded
// dates, the two windows and an interrupted run.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <cstdlib>

#include "DocumentFixture.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/companies/CompanyStore.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/EntryRules.h"
#include "documents/finalisation/Finalisation.h"
#include "documents/finalisation/FinalisationWindows.h"
#include "documents/mydata/MyDataReadiness.h"
#include "platform/Table.h"

using namespace vlt;
using namespace vlt::finalisation;

namespace {

class Finalise : public ::testing::Test {
protected:
    test::DocumentCompany co;

    // A sale of the branch dated "dd/mm/yyyy"; returns its AA.
    int document(const char* date, const char* nbr, int branch = 0) {
        ParastatRec p = test::listDocument(test::u8("ΤΠ"), 1, QString::fromLatin1(date), QString::fromLatin1(nbr),
                                           QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 100, 24);
        p.CompYpokCode = branch;
        return test::storeListDocument(p);
    }
    // "nbr=AAArticle" of every document in date order, then AA.
    QStringList numbers(int branch = 0) {
        QStringList r;
        for (const QVariantList& row : co.db().select(
                 QStringLiteral("SELECT ParNbr, AAArticle FROM %1 WHERE CompYpokCode = ? ORDER BY ParDate, AA")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                 {branch}))
            r << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
        return r;
    }
    void setDates(int branch, const QString& oristikDate, const QString& kinDate) {
        co.db().exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = 1 AND YpokCode = ?")
                         .arg(co.db().qualified(Scope::Company, QStringLiteral("Oristiks"))),
                     {branch});
        co.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES (1, ?, ?, ?)")
                         .arg(co.db().qualified(Scope::Company, QStringLiteral("Oristiks"))),
                     {branch, oristikDate, kinDate});
    }
    BranchState state(int branch = 0) { return branchState(co.db(), 1, branch).value_or(BranchState{"-", "-"}); }
};

TEST_F(Finalise, NumbersInDateOrderUpToTheDateAndGoesOnLater) {
    setDates(0, {}, {});
    // Entered out of order; two documents share 05/02 and keep the order of their entry.
    document("20/02/2024", "C");
    document("05/02/2024", "A");
    document("05/02/2024", "B");
    document("10/03/2024", "D");
    document("12/03/2024", "E", 1);  // another branch

    TfiPerKin w;
    EXPECT_EQ(w.lbKeimeno->text(), msg::noneFinalised());
    EXPECT_EQ(w.FirstOpenDate, QStringLiteral("2024/01/01"));
    EXPECT_EQ(w.lbFirstNewOristik->text(), QStringLiteral("01/01/2024"));
    w.edEosDate->setText(QStringLiteral("01/03/2024"));
    w.edEosDateExit();
    EXPECT_EQ(w.FinaliseToDate, QStringLiteral("2024/03/01"));
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btAcceptClick();
    EXPECT_EQ(test::dialogs().messages, (QStringList{msg::finaliseQuestion(), msg::finaliseDone()}));
    EXPECT_EQ(numbers(), (QStringList{"A=1", "B=2", "C=3", "D=0"}));
    EXPECT_EQ(numbers(1), QStringList{"E=0"});
    // The date of the last document numbered, not the date typed.
    EXPECT_EQ(state().OristikKinDate, QStringLiteral("2024/02/20"));
    EXPECT_EQ(state().OristikDate, QString());
    // The entry window's copy follows at once: the recorded day itself is refused.
    EXPECT_EQ(documents::checkDocumentDate(QStringLiteral("20/02/2024"), 0, co.session().CurrentCompany).outcome,
              documents::DateCheck::Refused);
    EXPECT_EQ(documents::checkDocumentDate(QStringLiteral("21/02/2024"), 0, co.session().CurrentCompany).outcome,
              documents::DateCheck::Accepted);

    // A later run goes on from the number of the finalised document before it.
    document("25/02/2024", "F");
    test::dialogs().reset();
    TfiPerKin again;
    EXPECT_EQ(again.lbKeimeno->text(), msg::finalisedUpTo());
    EXPECT_EQ(again.lbLastOristik->text(), QStringLiteral("20/02/2024"));
    EXPECT_EQ(again.FirstOpenDate, QStringLiteral("2024/02/21"));
    EXPECT_EQ(finaliseDocuments(co.db(), 1, 0, QStringLiteral("2024/12/31")), 2);
    EXPECT_EQ(numbers(), (QStringList{"A=1", "B=2", "C=3", "F=4", "D=5"}));
    EXPECT_EQ(state().OristikKinDate, QStringLiteral("2024/03/10"));
}

// Two finalisations in a row in one window, by keys and clicks: after each the window shows the
// new state, and the next one starts from it (an end date before the new first open day is
// refused, as in a window opened afresh).
TEST_F(Finalise, TheWindowShowsTheNewStateAfterEachFinalisation) {
    setDates(0, {}, {});
    document("05/02/2024", "A");
    document("20/02/2024", "B");
    document("10/03/2024", "C");
    document("15/04/2024", "D");
    TfiPerKin w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto finaliseTo = [&](const char* digits) {
        test::dialogs().reset();
        w.edEosDate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.edEosDate, Qt::Key_Home);
        QTest::keyClicks(w.edEosDate, QString::fromLatin1(digits));
        test::dialogs().answers.enqueue(Answer::Yes);
        QTest::mouseClick(w.btAccept, Qt::LeftButton);
        EXPECT_EQ(test::dialogs().messages, (QStringList{msg::finaliseQuestion(), msg::finaliseDone()}));
    };
    const struct {
        const char* typed;
        QStringList numbers;
        const char* last;
        const char* firstOpen;
    } runs[] = {
        {"290224", {"A=1", "B=2", "C=0", "D=0"}, "20/02/2024", "21/02/2024"},
        {"310324", {"A=1", "B=2", "C=3", "D=0"}, "10/03/2024", "11/03/2024"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.typed);
        finaliseTo(r.typed);
        EXPECT_EQ(numbers(), r.numbers);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.lbKeimeno->text(), msg::finalisedUpTo());
        EXPECT_TRUE(w.lbLastOristik->isVisibleTo(&w));
        EXPECT_EQ(w.lbLastOristik->text(), QString::fromLatin1(r.last));
        EXPECT_EQ(w.lbFirstNewOristik->text(), QString::fromLatin1(r.firstOpen));
        EXPECT_EQ(FlipDateOrder(w.FirstOpenDate), QString::fromLatin1(r.firstOpen));
        EXPECT_EQ(w.FinaliseToDate, QString());
        EXPECT_EQ(w.edEosDate->text(), QStringLiteral("//20"));
    }
    // A date before the first open day is refused as the Tab key leaves it: said, and kept as
    // typed in the field, which keeps the focus.
    test::dialogs().reset();
    w.edEosDate->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.edEosDate, Qt::Key_Home);
    QTest::keyClicks(w.edEosDate, QStringLiteral("050324"));
    w.btExit->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(test::dialogs().messages, QStringList{msg::endDateRefused(QStringLiteral("05/03/2024"), QStringLiteral("11/03/2024"))});
    EXPECT_EQ(w.FinaliseToDate, QString());
    EXPECT_EQ(w.edEosDate->text(), QStringLiteral("05/03/2024"));
    EXPECT_TRUE(w.edEosDate->hasFocus());
}

TEST_F(Finalise, TheEndDateIsCheckedWithoutAMessage) {
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {{"15/03/2024", "2024/03/15"}, {" 5/ 3/2024", "2024/03/05"}, {"31/02/2024", ""},
                 {"15/03/202 ", ""},           {"  /03/2024", ""},           {"31/12/2023", ""},
                 {"01/01/2024", "2024/01/01"}, {"15/03/2025", "2025/03/15"}};
    for (const auto& c : cases)
        EXPECT_EQ(checkedEndDate(QString::fromLatin1(c.typed), QStringLiteral("2024/01/01")), QString::fromLatin1(c.result))
            << c.typed;
    // Nothing to number: the refusal, and nothing written.
    document("05/02/2024", "A");
    TfiPerKin w;
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btAcceptClick();  // no date accepted
    EXPECT_EQ(test::dialogs().messages.last(), msg::nothingToFinalise());
    EXPECT_EQ(numbers(), QStringList{"A=0"});
}

TEST_F(Finalise, ABranchWithoutItsRowGetsOneSoItsDateIsKept) {
    co.addBranch(3, test::u8("ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    document("05/02/2024", "A", 3);
    ASSERT_FALSE(branchState(co.db(), 1, 3).has_value());
    TfiPerKin w;
    w.cbYpokat->setCurrentText(test::u8("ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    w.cbYpokatSelect();
    EXPECT_EQ(w.SelBranchCode, 3);
    EXPECT_EQ(w.FirstOpenDate, QString());  // any date is accepted
    EXPECT_EQ(finaliseDocuments(co.db(), 1, 3, QStringLiteral("2024/02/28")), 1);
    EXPECT_EQ(state(3).OristikKinDate, QStringLiteral("2024/02/05"));
    LoadOristikDates(1);
    EXPECT_EQ(documents::checkDocumentDate(QStringLiteral("01/02/2024"), 3, co.session().CurrentCompany).outcome,
              documents::DateCheck::Refused);
}

TEST_F(Finalise, UndoReopensTheLastMonthAndNeverMovesTheBookDateLater) {
    setDates(0, QStringLiteral("2024/03/31"), QStringLiteral("2024/03/15"));
    document("28/02/2024", "A");
    document("01/03/2024", "B");
    document("15/03/2024", "C");
    co.db().exec(QStringLiteral("UPDATE %1 SET AAArticle = AA").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    LoadOristikDates(1);

    TfiDeOristik w;
    EXPECT_TRUE(w.btAccept->isEnabled());
    EXPECT_EQ(w.lbStartDeOristikDate->text(), QStringLiteral("01/03/2024"));
    EXPECT_EQ(w.lbEndDeOristikDate->text(), QStringLiteral("15/03/2024"));
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btAcceptClick();
    EXPECT_EQ(test::dialogs().messages, (QStringList{msg::undoQuestion(), msg::undoDone()}));
    EXPECT_EQ(numbers(), (QStringList{"A=1", "B=0", "C=0"}));
    EXPECT_EQ(state().OristikKinDate, QStringLiteral("2024/02/29"));
    EXPECT_EQ(state().OristikDate, QStringLiteral("2024/02/29"));
    // The company state was loaded again: the entry window's copy says February.
    EXPECT_EQ(documents::finalisationLimit(co.session().CurrentCompany.OristikDates, 0), QStringLiteral("2024/02/29"));
    EXPECT_EQ(co.session().CurrentCompany.CurrentXrisiCode, 1);

    // The book's date: an earlier or empty one stays as it was.
    const struct {
        const char* before;
        const char* after;
    } cases[] = {{"", ""}, {"2024/01/31", "2024/01/31"}, {"2024/02/29", "2024/02/29"}, {"2024/12/31", "2024/02/29"}};
    for (const auto& c : cases) {
        setDates(0, QString::fromLatin1(c.before), QStringLiteral("2024/03/15"));
        undoLastMonth(co.db(), 1, 0, *lastFinalisedMonth(co.db(), 1, 0), QStringLiteral("2024/01/01"));
        EXPECT_EQ(state().OristikDate, QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(state().OristikKinDate, QStringLiteral("2024/02/29"));
    }

    // In the fiscal year's first month both dates are emptied.
    setDates(0, QStringLiteral("2024/01/31"), QStringLiteral("2024/01/20"));
    undoLastMonth(co.db(), 1, 0, *lastFinalisedMonth(co.db(), 1, 0), QStringLiteral("2024/01/01"));
    EXPECT_EQ(state().OristikKinDate, QString());
    EXPECT_EQ(state().OristikDate, QString());
}

// A document of the month whose myDATA request awaits its answer keeps the month finalised: the
// undo changes nothing and says why; another branch's or another month's does not stop it.
TEST_F(Finalise, UndoOverADocumentAwaitingItsMyDataAnswerChangesNothing) {
    co.addBranch(3, test::u8("ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    setDates(0, QStringLiteral("2024/03/31"), QStringLiteral("2024/03/15"));
    const int february = document("28/02/2024", "A");
    const int march = document("01/03/2024", "B");
    document("15/03/2024", "C");
    const int otherBranch = document("10/03/2024", "D", 3);
    co.db().exec(QStringLiteral("UPDATE %1 SET AAArticle = AA").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    LoadOristikDates(1);
    const QStringList finalised = numbers();
    for (const int aa : {february, otherBranch}) documents::markRequestLeft(co.db(), aa, documents::MdSendPending);

    documents::markRequestLeft(co.db(), march, documents::MdCancelPending, QStringLiteral("400000000001"));
    TfiDeOristik w;
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btAcceptClick();
    EXPECT_EQ(test::dialogs().messages,
              (QStringList{msg::undoQuestion(),
                           test::u8("Η αναίρεση της οριστικοποίησης δεν έγινε: ζητήθηκε η ακύρωση του παραστατικού ΤΠ B "
                                    "της 01/03/2024 στο myData, αλλά δεν ελήφθη απάντηση, και η πλατφόρμα μπορεί να το "
                                    "έχει ακυρώσει.\nΑκυρώστε το ξανά από τη «Διαχείριση πλατφόρμας myDATA»: η ακύρωση "
                                    "ρωτά πρώτα την πλατφόρμα και, αν το έχει ήδη ακυρώσει, αφαιρεί το ΜΑΡΚ χωρίς να "
                                    "ζητήσει δεύτερη ακύρωση.")}));
    EXPECT_EQ(numbers(), finalised);
    EXPECT_EQ(state().OristikKinDate, QStringLiteral("2024/03/15"));
    EXPECT_EQ(state().OristikDate, QStringLiteral("2024/03/31"));

    std::optional<documents::AwaitingMyData> refusedBy;
    EXPECT_EQ(undoLastMonth(co.db(), 1, 0, *lastFinalisedMonth(co.db(), 1, 0), QStringLiteral("2024/01/01"), &refusedBy), 0);
    ASSERT_TRUE(refusedBy);
    EXPECT_EQ(refusedBy->AA, march);

    // Settled, the month reopens; the documents awaiting elsewhere stay as they are.
    documents::clearRequestLeft(co.db(), march);
    refusedBy.reset();
    EXPECT_EQ(undoLastMonth(co.db(), 1, 0, *lastFinalisedMonth(co.db(), 1, 0), QStringLiteral("2024/01/01"), &refusedBy), 2);
    EXPECT_FALSE(refusedBy);
    EXPECT_EQ(numbers(), (QStringList{QStringLiteral("A=%1").arg(february), "B=0", "C=0"}));
}

TEST_F(Finalise, UndoOfABranchWithoutItsRowOffersNothing) {
    setDates(0, QStringLiteral("2024/03/31"), QStringLiteral("2024/03/15"));
    co.addBranch(3, test::u8("ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    document("10/03/2024", "A", 3);
    co.db().exec(QStringLiteral("UPDATE %1 SET AAArticle = 7").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    TfiDeOristik w;
    ASSERT_TRUE(w.btAccept->isEnabled());  // the head office has a finalised month
    w.cbYpokat->setCurrentText(test::u8("ΚΑΤΑΣΤΗΜΑ ΠΑΤΡΑΣ"));
    w.cbYpokatSelect();
    EXPECT_EQ(w.lbKeimeno->text(), msg::noneFinalised());
    EXPECT_FALSE(w.btAccept->isEnabled());
    EXPECT_TRUE(w.lb1->isHidden());
    EXPECT_EQ(w.lbEndDeOristikDate->text(), QString());
    EXPECT_EQ(numbers(3), QStringList{"A=7"});
}

// A company with two fiscal years, the earlier one active: each undo reopens one month of the
// active year, which stays active; the window is drawn again after every click, so the next click
// reopens the month before, and the later year's dates and numbers are never touched.
class FinaliseTwoYears : public Finalise {
protected:
    void SetUp() override {
        const QString afm = QString::fromLatin1(test::DocumentCompany::kCompanyAfm);
        co.db().exec(QStringLiteral("INSERT INTO %1 (AA, Descr, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                                    "VALUES (2, '2025', '2025/01/01', '2025/12/31', '01/01/2025', '31/12/2025')")
                         .arg(co.db().qualified(Scope::Company, QStringLiteral("Xrisi"))));
        co.root.createYear(afm, 2);
        activate(2);
        document("10/05/2025", "N1");
        document("31/05/2025", "N2");
        co.db().exec(QStringLiteral("UPDATE %1 SET AAArticle = AA").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
        yearRow(2, QStringLiteral("2025/05/31"), QStringLiteral("2025/05/31"));
        activate(1);
        document("20/01/2024", "A");
        document("28/02/2024", "B");
        document("15/03/2024", "C");
        co.db().exec(QStringLiteral("UPDATE %1 SET AAArticle = AA").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
        setDates(0, QStringLiteral("2024/03/31"), QStringLiteral("2024/03/15"));
        LoadOristikDates(1);
        test::dialogs().reset();
    }
    // Makes the fiscal year the active one, as the choice of a fiscal year does.
    void activate(int code) {
        Table& xrisi = co.root.dm().tbl(QStringLiteral("tblXrisi"));
        xrisi.open();
        ASSERT_TRUE(xrisi.locate({Cond{QStringLiteral("AA"), Cond::Eq, code}}));
        switchFiscalYear(xrisi);
        ASSERT_EQ(co.session().CurrentCompany.CurrentXrisiCode, code);
    }
    void yearRow(int code, const QString& oristikDate, const QString& kinDate) {
        const QString oristiks = co.db().qualified(Scope::Company, QStringLiteral("Oristiks"));
        co.db().exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND YpokCode = 0").arg(oristiks), {code});
        co.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES (?, 0, ?, ?)")
                         .arg(oristiks),
                     {code, oristikDate, kinDate});
    }
    BranchState yearState(int code) { return branchState(co.db(), code, 0).value_or(BranchState{"-", "-"}); }
    // The numbers of the later year's documents, read with that year active.
    QStringList laterYearNumbers() {
        activate(2);
        const QStringList r = numbers();
        activate(1);
        return r;
    }
    // The window's dates as shown: "start-end", empty when nothing is finalised.
    static QString shownMonth(const TfiDeOristik& w) {
        if (!w.btAccept->isEnabled()) return QString();
        return w.lbStartDeOristikDate->text() + QLatin1Char('-') + w.lbEndDeOristikDate->text();
    }
    void click(TfiDeOristik& w) {
        test::dialogs().answers.enqueue(Answer::Yes);
        QTest::mouseClick(w.btAccept, Qt::LeftButton);
    }
};

TEST_F(FinaliseTwoYears, EachClickReopensTheMonthShownInTheActiveYearAndTheWindowFollows) {
    const QStringList laterNumbers = laterYearNumbers();
    ASSERT_EQ(laterNumbers.size(), 2);
    TfiDeOristik w;
    w.show();
    EXPECT_EQ(shownMonth(w), QStringLiteral("01/03/2024-15/03/2024"));

    const struct {
        const char* kinDate;  // the active year's date after the click
        const char* shown;    // the month the window offers next
        QStringList numbers;
    } steps[] = {
        {"2024/02/29", "01/02/2024-29/02/2024", {"A=1", "B=2", "C=0"}},
        {"2024/01/31", "01/01/2024-31/01/2024", {"A=1", "B=0", "C=0"}},
        {"", "", {"A=0", "B=0", "C=0"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.kinDate);
        test::dialogs().reset();
        click(w);
        EXPECT_EQ(test::dialogs().messages, (QStringList{msg::undoQuestion(), msg::undoDone()}));
        EXPECT_EQ(co.session().CurrentCompany.CurrentXrisiCode, 1);
        EXPECT_EQ(co.session().CurrentCompany.XrisiStartDate, QStringLiteral("2024/01/01"));
        EXPECT_EQ(yearState(1).OristikKinDate, QString::fromLatin1(step.kinDate));
        EXPECT_EQ(numbers(), step.numbers);
        EXPECT_EQ(shownMonth(w), QString::fromLatin1(step.shown));
        // The entry window's copy is the active year's.
        EXPECT_EQ(documents::finalisationLimit(co.session().CurrentCompany.OristikDates, 0), QString::fromLatin1(step.kinDate));
        // The later year keeps its dates and its numbers.
        EXPECT_EQ(yearState(2).OristikKinDate, QStringLiteral("2025/05/31"));
        EXPECT_EQ(yearState(2).OristikDate, QStringLiteral("2025/05/31"));
    }
    EXPECT_EQ(w.lbKeimeno->text(), msg::noneFinalised());
    EXPECT_TRUE(w.lb1->isHidden());

    // Nothing left to undo: the disabled button's command says so and asks nothing.
    test::dialogs().reset();
    w.btAcceptClick();
    EXPECT_EQ(test::dialogs().messages, QStringList{msg::nothingToUndo()});
    EXPECT_EQ(yearState(2).OristikKinDate, QStringLiteral("2025/05/31"));
    EXPECT_EQ(laterYearNumbers(), laterNumbers);
}

// A month shown before the branch's dates changed elsewhere (or read for another year) moves
// nothing: the window says so and shows the month there is now.
TEST_F(FinaliseTwoYears, AMonthShownThatIsNoLongerTheLastOneMovesNothing) {
    TfiDeOristik w;
    w.show();
    ASSERT_EQ(shownMonth(w), QStringLiteral("01/03/2024-15/03/2024"));
    setDates(0, QStringLiteral("2024/04/30"), QStringLiteral("2024/04/30"));
    click(w);
    EXPECT_EQ(test::dialogs().messages, (QStringList{msg::undoQuestion(), msg::undoStateChanged()}));
    EXPECT_EQ(numbers(), (QStringList{"A=1", "B=2", "C=3"}));
    EXPECT_EQ(yearState(1).OristikKinDate, QStringLiteral("2024/04/30"));
    EXPECT_EQ(shownMonth(w), QStringLiteral("01/04/2024-30/04/2024"));

    // The later year's month, offered to the earlier year, finds no such month there.
    EXPECT_FALSE(undoLastMonth(co.db(), 1, 0, UndoRange{QStringLiteral("2025/05/01"), QStringLiteral("2025/05/31")},
                               QStringLiteral("2024/01/01"))
                     .has_value());
    EXPECT_EQ(yearState(1).OristikKinDate, QStringLiteral("2024/04/30"));
    EXPECT_EQ(yearState(1).OristikDate, QStringLiteral("2024/04/30"));
}

TEST_F(Finalise, AKilledRunLeavesAllTheNumbersOrNone) {
    setDates(0, {}, {});
    for (const char* d : {"05/01/2024", "06/01/2024", "07/01/2024"}) document(d, d);
    co.db().close();
    EXPECT_EXIT(
        {
            co.db().open(co.root.path(), co.root.workFolder());
            co.root.dm().BindCompanyTables(QString::fromLatin1(test::DocumentCompany::kCompanyAfm));
            setFinaliseStageHook([] { std::raise(SIGKILL); });
            finaliseDocuments(co.db(), 1, 0, QStringLiteral("2024/12/31"));
            std::_Exit(3);
        },
        testing::KilledBySignal(SIGKILL), "");
    co.db().open(co.root.path(), co.root.workFolder());
    co.root.dm().BindCompanyTables(QString::fromLatin1(test::DocumentCompany::kCompanyAfm));
    EXPECT_EQ(numbers(), (QStringList{"05/01/2024=0", "06/01/2024=0", "07/01/2024=0"}));
    EXPECT_EQ(state().OristikKinDate, QString());
}

}  // namespace
