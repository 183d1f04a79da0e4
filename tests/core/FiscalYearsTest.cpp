// Fiscal years and their VAT periods and months: the date helpers, the month rows, the quarterly
// split, the period list, saving and deleting a fiscal year, the stored-return refusals, the
// company window's buttons and the two editors.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/Common.h"
#include "core/Rights.h"
#include "core/companies/CompanyYears.h"
#include "core/companies/FiscalYears.h"
#include "core/companies/TfiNewXrisi.h"
#include "core/companies/TfiNewXrisiPrd.h"
#include "core/widgets/QxEdits.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

// Periods as "dd/mm/yyyy-dd/mm/yyyy" texts, for compact comparisons.
QStringList shown(const QList<PeriodRec>& periods) {
    // Collects each period as its shown start and end joined by a dash. While doing so it checks
    // that every key date (yyyy/mm/dd) is its shown date flipped by FlipDateOrder. A period whose
    // two forms disagree therefore fails here, even when its shown text matches the expected list.
    QStringList r;
    for (const PeriodRec& p : periods) {
        EXPECT_EQ(p.StartDate, FlipDateOrder(p.StartDateForShow));
        EXPECT_EQ(p.EndDate, FlipDateOrder(p.EndDateForShow));
        // For example, the first quarter of 2021 becomes "01/01/2021-31/03/2021", the form every
        // expected list in these tests uses.
        r << p.StartDateForShow + u'-' + p.EndDateForShow;
    }
    return r;
}

// Builds a PeriodList from "start-end" texts of shown dates. A shown date dd/mm/yyyy holds no '-',
// so section 0 is the start and section 1 is the end. The bool that add returns is not looked at
// here.
PeriodList listOf(const QStringList& spans) {
    PeriodList l;
    for (const QString& s : spans) l.add(PeriodRec::fromShown(s.section(u'-', 0, 0), s.section(u'-', 1, 1)));
    return l;
}

// The four calendar quarters of 2021, periods 1 to 4. The split, delete and stored-return cases
// all start from this list.
const QStringList kQuarters2021 = {"01/01/2021-31/03/2021", "01/04/2021-30/06/2021", "01/07/2021-30/09/2021",
                                   "01/10/2021-31/12/2021"};

// Fixture giving each test a fresh data root holding one company with the tax number below. Its
// helpers reach the company's tables through qualified names and raw SQL, so results can be
// checked beside the code under test.
class Years : public ::testing::Test {
protected:
    test::DataRoot root;
    const QString afm = QStringLiteral("094019245");
    // The shared scripted dialogs. Tests read the messages they recorded and queue the answers and
    // modal handlers they should give.
    test::ScriptedDialogs& dialogs = test::dialogs();

    void SetUp() override {
        root.createCompany(afm);
        // With rights "D" the buttons go through in these tests. AllButtonsRefuseABrowsingUser
        // switches to "V" and "I" to see them refused.
        root.session().CurrentUser.Rights = QStringLiteral("D");
    }

    TdmTables& dm() { return root.dm(); }
    QString q(const char* table) { return root.db().qualified(Scope::Company, QString::fromLatin1(table)); }
    QList<QVariantList> select(const QString& sql, const QVariantList& binds = {}) { return root.db().select(sql, binds); }
    // Xrisi rows are keyed by AA and every other table by XrisiCode. So count("Xrisi", n) counts
    // the year row itself, and the other tables count the rows belonging to year n.
    int count(const char* table, int xrisiCode) {
        const QString key = QLatin1String(table) == QLatin1String("Xrisi") ? QStringLiteral("AA") : QStringLiteral("XrisiCode");
        return root.db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(q(table), key), {xrisiCode}).toInt();
    }
    // Saves a new fiscal year with only a description and the two key dates set. It returns the
    // code SaveXrisi assigns, which is 1 for the company's first year in these tests.
    int newYear(const QString& descr, const QString& startKey, const QString& endKey) {
        XrisiInput in;
        in.Descr = descr;
        in.StartDateKey = startKey;
        in.EndDateKey = endKey;
        return SaveXrisi(dm(), afm, in);
    }
    // Reads the periods back through FillPeriodList. It also checks that the Period numbers stored
    // in XrisiPrd run 1, 2, 3 with no gap or repeat, so a split or delete that renumbers wrongly
    // fails here.
    QStringList storedPeriods(int code) {
        PeriodList l;
        FillPeriodList(dm(), code, l);
        const auto numbers = select(QStringLiteral("SELECT Period FROM %1 WHERE XrisiCode = ? ORDER BY Period").arg(q("XrisiPrd")), {code});
        for (int i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i][0].toInt(), i + 1);
        return shown(l.items());
    }
    // Inserts a row into form table F2 or F3 for one year and period. The split and delete
    // refusals look for such rows.
    void storeReturn(const char* form, int code, int period) {
        root.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, Descr) VALUES (?, ?, ?)").arg(q(form)),
                       {code, period, QStringLiteral("stored")});
    }
    // Inserts a branch row. ArYpokat is aa + 10, so it differs from AA and the copy into a later
    // year can be compared column for column.
    void addBranch(int code, int aa, const QString& descr) {
        root.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, AA, ArYpokat, Descr, Dhmos, Odos, Arithmos, TK, "
                                      "KatFpaCode, BookType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(q("Ypokat")),
                       {code, aa, aa + 10, descr, QStringLiteral("ΑΘΗΝΑ"), QStringLiteral("ΟΔΟΣ"), QStringLiteral("5"),
                        QStringLiteral("11111"), 2, 3});
    }
    // Returns the four print settings stored for one year and branch, or an empty list when there
    // is no such row. YpokCode 0 is the row the first year gets for its head office.
    QVariantList params(int code, int ypok) {
        const auto r = select(QStringLiteral("SELECT PaperSize, PrintLogType, PrintFPAType, PrinterType FROM %1 "
                                             "WHERE XrisiCode = ? AND YpokCode = ?")
                                  .arg(q("Params")),
                              {code, ypok});
        return r.isEmpty() ? QVariantList() : r.first();
    }
    // Returns one integer column of a year's rows, sorted ascending by that column.
    QList<int> keys(const char* table, const char* field, int code) {
        QList<int> r;
        for (const auto& row : select(QStringLiteral("SELECT %1 FROM %2 WHERE XrisiCode = ? ORDER BY %1").arg(QLatin1String(field), q(table)), {code}))
            r << row[0].toInt();
        return r;
    }
};

// ---- date helpers -----------------------------------------------------------------------------

TEST(FiscalDates, CompleteNormalisedAndNeighbouringDays) {
    struct Case {
        const char* typed;
        bool complete;
        const char* normal;
    };
    // A date is complete when the day, the month and the whole four-digit year each have something
    // typed. A single digit padded with '_' or a space counts, and NormaliseDate adds the leading
    // zero: 5_/3_/2024 becomes 05/03/2024. A complete text that is no real day, such as
    // 31/02/2024, 29/02/2023 or one with letters, normalises to the empty text.
    const Case cases[] = {
        {"05/03/2024", true, "05/03/2024"}, {"5_/3_/2024", true, "05/03/2024"}, {"5 /3 /2024", true, "05/03/2024"},
        {"__/03/2024", false, ""},          {"05/__/2024", false, ""},          {"05/03/20__", false, ""},
        {"31/02/2024", true, ""},           {"29/02/2024", true, "29/02/2024"}, {"29/02/2023", true, ""},
        {"", false, ""},                    {"ab/03/2024", true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDateComplete(QString::fromUtf8(c.typed)), c.complete) << c.typed;
        EXPECT_EQ(NormaliseDate(QString::fromUtf8(c.typed)), QString::fromUtf8(c.normal)) << c.typed;
    }
    struct Step {
        const char* day;
        const char* next;
        const char* previous;
    };
    // Steps cross a year end and both sides of a leap February. A day that does not exist,
    // 31/02/2022, gives the empty text in both directions.
    const Step steps[] = {{"31/12/2021", "01/01/2022", "30/12/2021"},
                          {"28/02/2024", "29/02/2024", "27/02/2024"},
                          {"01/03/2024", "02/03/2024", "29/02/2024"},
                          {"01/03/2023", "02/03/2023", "28/02/2023"},
                          {"01/01/2022", "02/01/2022", "31/12/2021"},
                          {"31/02/2022", "", ""}};
    for (const Step& s : steps) {
        EXPECT_EQ(NextDay(QString::fromUtf8(s.day)), QString::fromUtf8(s.next)) << s.day;
        EXPECT_EQ(PreviousDay(QString::fromUtf8(s.day)), QString::fromUtf8(s.previous)) << s.day;
    }
}

// ---- months and quarters --------------------------------------------------------------------------

TEST(FiscalMonths, EachMonthFromItsFirstToItsLastDayTheLastToTheYearsEnd) {
    // A July-to-June year gives 12 rows, each holding its calendar year (Etos) and month (Minas).
    // Row 5 is December 2021 and row 6 is January 2022. Every row holds both the yyyy/mm/dd key
    // and the dd/mm/yyyy shown form.
    const auto july = MonthRows(QStringLiteral("2021/07/01"), QStringLiteral("2022/06/30"));
    ASSERT_EQ(july.size(), 12);
    EXPECT_EQ(july.first().Etos, 2021);
    EXPECT_EQ(july.first().Minas, 7);
    EXPECT_EQ(july[5].Minas, 12);
    EXPECT_EQ(july[5].EndDate, QStringLiteral("2021/12/31"));
    EXPECT_EQ(july[5].EndDateForShow, QStringLiteral("31/12/2021"));
    EXPECT_EQ(july[6].Etos, 2022);
    EXPECT_EQ(july[6].Minas, 1);
    EXPECT_EQ(july.last().StartDate, QStringLiteral("2022/06/01"));
    EXPECT_EQ(july.last().EndDate, QStringLiteral("2022/06/30"));

    // A year starting mid-month still has its first month row begin on that month's first day,
    // 2024/02/01. The first quarterly period, by contrast, starts on the year's own start, 15/02.
    // February ends on the 29th in the leap year.
    const auto leap = MonthRows(QStringLiteral("2024/02/15"), QStringLiteral("2024/12/31"));
    ASSERT_EQ(leap.size(), 11);
    EXPECT_EQ(leap.first().StartDate, QStringLiteral("2024/02/01"));
    EXPECT_EQ(leap.first().StartDateForShow, QStringLiteral("01/02/2024"));
    EXPECT_EQ(leap.first().EndDate, QStringLiteral("2024/02/29"));

    // The last month row ends on the year's end, 15/03, not on the month's last day.
    const auto shortYear = MonthRows(QStringLiteral("2021/01/01"), QStringLiteral("2021/03/15"));
    ASSERT_EQ(shortYear.size(), 3);
    EXPECT_EQ(shortYear[1].EndDate, QStringLiteral("2021/02/28"));
    EXPECT_EQ(shortYear[2].EndDate, QStringLiteral("2021/03/15"));
    EXPECT_EQ(shortYear[2].EndDateForShow, QStringLiteral("15/03/2021"));
}

TEST(FiscalQuarters, PeriodsFollowTheCalendarQuarters) {
    struct Case {
        const char* start;
        const char* end;
        QStringList periods;
    };
    // The first period starts on the year's start and the last ends on its end. Every boundary in
    // between falls on a calendar quarter's end. For example, 2021/02/10 to 2021/05/10 gives
    // 10/02-31/03 and 01/04-10/05. A two-day year across a quarter boundary gives two one-day
    // periods.
    const Case cases[] = {
        {"2021/07/01", "2022/06/30",
         {"01/07/2021-30/09/2021", "01/10/2021-31/12/2021", "01/01/2022-31/03/2022", "01/04/2022-30/06/2022"}},
        {"2024/02/15", "2024/12/31",
         {"15/02/2024-31/03/2024", "01/04/2024-30/06/2024", "01/07/2024-30/09/2024", "01/10/2024-31/12/2024"}},
        {"2021/01/01", "2021/02/28", {"01/01/2021-28/02/2021"}},
        {"2021/01/01", "2021/03/31", {"01/01/2021-31/03/2021"}},
        {"2021/02/10", "2021/05/10", {"10/02/2021-31/03/2021", "01/04/2021-10/05/2021"}},
        {"2021/12/31", "2022/01/01", {"31/12/2021-31/12/2021", "01/01/2022-01/01/2022"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shown(QuarterlyPeriods(QString::fromLatin1(c.start), QString::fromLatin1(c.end))), c.periods)
            << c.start << " " << c.end;

    // The longest fiscal year the lists allow fills all ten quarters.
    const auto longest = QuarterlyPeriods(QStringLiteral("2021/01/01"), LatestXrisiEnd(QStringLiteral("2021/01/01")));
    // From 2021/01/01 the latest end is 2023/06/30. That spans 2021's four quarters, 2022's four
    // and 2023's first two, which is ten, the limit the save refusal names.
    ASSERT_EQ(longest.size(), kMaxQuarters);
    EXPECT_EQ(longest.last().EndDate, QStringLiteral("2023/06/30"));
}

// ---- the period list -------------------------------------------------------------------------------

TEST(FiscalPeriodList, SplittingDividesOnlyWithinThePeriod) {
    using R = PeriodList::SplitResult;
    struct Case {
        const char* start;
        const char* end;
        R result;
        QStringList middle;  // what replaces 01/04-30/06
    };
    // All cases split the second quarter. A range strictly inside it gives three parts. A range
    // starting on the quarter's start gives two, with the rest after it. A range ending on the
    // quarter's end gives two, with the rest before it. The whole quarter leaves the list
    // unchanged. A range reaching outside the quarter, or ending before it starts, is Invalid and
    // leaves the list as it was.
    const Case cases[] = {
        {"01/05/2021", "31/05/2021", R::Split, {"01/04/2021-30/04/2021", "01/05/2021-31/05/2021", "01/06/2021-30/06/2021"}},
        {"01/04/2021", "15/05/2021", R::Split, {"01/04/2021-15/05/2021", "16/05/2021-30/06/2021"}},
        {"01/05/2021", "30/06/2021", R::Split, {"01/04/2021-30/04/2021", "01/05/2021-30/06/2021"}},
        {"01/04/2021", "30/06/2021", R::Unchanged, {"01/04/2021-30/06/2021"}},
        {"31/03/2021", "31/05/2021", R::Invalid, {"01/04/2021-30/06/2021"}},
        {"01/05/2021", "01/07/2021", R::Invalid, {"01/04/2021-30/06/2021"}},
        {"01/06/2021", "01/05/2021", R::Invalid, {"01/04/2021-30/06/2021"}},
    };
    for (const Case& c : cases) {
        PeriodList l = listOf(kQuarters2021);
        // split takes a zero-based index, so 1 is the second quarter. The functions that work on
        // stored periods further down take 1-based period numbers.
        EXPECT_EQ(l.split(1, QString::fromLatin1(c.start), QString::fromLatin1(c.end)), c.result) << c.start;
        EXPECT_EQ(shown(l.items()), QStringList{kQuarters2021[0]} + c.middle + kQuarters2021.mid(2)) << c.start;
    }
}

TEST(FiscalPeriodList, DeletingHandsTheDaysToTheNeighbour) {
    struct Case {
        int index;
        QStringList after;
    };
    // The removed period's days go to the previous period: removing index 1 stretches the first
    // quarter to 30/06. Removing the first instead makes the next one start on the given year
    // start. Removing the last simply drops it, and the third quarter keeps its end of 30/09.
    const Case cases[] = {
        {0, {"01/01/2021-30/06/2021", "01/07/2021-30/09/2021", "01/10/2021-31/12/2021"}},
        {1, {"01/01/2021-30/06/2021", "01/07/2021-30/09/2021", "01/10/2021-31/12/2021"}},
        {2, {"01/01/2021-31/03/2021", "01/04/2021-30/09/2021", "01/10/2021-31/12/2021"}},
        {3, {"01/01/2021-31/03/2021", "01/04/2021-30/06/2021", "01/07/2021-30/09/2021"}},
    };
    for (const Case& c : cases) {
        PeriodList l = listOf(kQuarters2021);
        // The second argument is the year's start. Only the removal of index 0 uses it, as the new
        // start of the period that becomes first.
        l.remove(c.index, QStringLiteral("01/01/2021"));
        EXPECT_EQ(shown(l.items()), c.after) << c.index;
    }
    // The first period of a fiscal year starting mid-quarter: the next one takes the year's start.
    PeriodList l = listOf({"15/02/2024-31/03/2024", "01/04/2024-30/06/2024"});
    l.remove(0, QStringLiteral("15/02/2024"));
    EXPECT_EQ(shown(l.items()), QStringList{"15/02/2024-30/06/2024"});
    // Removing the only period left empties the list.
    l.remove(0, QStringLiteral("15/02/2024"));
    EXPECT_TRUE(l.isEmpty());
}

// Fills the list with one period per month from January 2021 to December 2022, kMaxPeriods of them
// in all.
TEST(FiscalPeriodList, HoldsAtMostTwentyFourPeriods) {
    PeriodList l;
    QDate d(2021, 1, 1);
    // d.addMonths(1).addDays(-1) is the last day of d's month. For example, 2021/02/01 gives
    // 2021/02/28.
    for (int i = 0; i < kMaxPeriods; ++i, d = d.addMonths(1))
        ASSERT_TRUE(l.add(PeriodRec::fromKeys(d.toString(QStringLiteral("yyyy/MM/dd")),
                                              d.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd")))));
    // A further period is refused once the list is full. The split is refused with TooMany,
    // because it would add one more period, and the count stays at kMaxPeriods.
    EXPECT_FALSE(l.add(PeriodRec::fromKeys(QStringLiteral("2023/01/01"), QStringLiteral("2023/01/31"))));
    EXPECT_EQ(l.split(0, QStringLiteral("01/01/2021"), QStringLiteral("15/01/2021")), PeriodList::SplitResult::TooMany);
    EXPECT_EQ(l.count(), kMaxPeriods);
    EXPECT_EQ(PeriodAddRefusal(l, QStringLiteral("2021/01/01"), QStringLiteral("2023/12/31")),
              QStringLiteral("Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η χρήση έχει ήδη 24 περιόδους"));
}

// ---- saving a fiscal year --------------------------------------------------------------------------

TEST(FiscalSave, RefusalsComeInOrder) {
    struct Case {
        const char* descr;
        const char* start;
        const char* end;
        QString message;
    };
    // Each case fixes the first failing check, so the order is description, start, end, end before
    // start, then the ten-quarter span. A start of 2021/12/01 lies in the fourth quarter of 2021,
    // and ten quarters from there end on 30/06/2023, so 2023/07/01 is one day too late. A one-day
    // year is accepted.
    const Case cases[] = {
        {"", "", "", QStringLiteral("Δεν δώσατε Περιγραφή. Η αποθήκευση ακυρώνεται")},
        {"Χρήση", "", "", QStringLiteral("Δεν δώσατε Ημερομηνία Έναρξης. Η αποθήκευσή ακυρώνεται")},
        {"Χρήση", "2021/01/01", "", QStringLiteral("Δεν δώσατε Ημερομηνία Λήξης. Η αποθήκευσή ακυρώνεται")},
        {"Χρήση", "2021/01/01", "2020/12/31",
         QStringLiteral("Η ημερομηνία λήξης είναι μικρότερη από την ημερομηνία έναρξης. Η αποθήκευσή ακυρώνεται")},
        {"Χρήση", "2021/12/01", "2023/07/01",
         QStringLiteral("Η χρήση δεν μπορεί να εκτείνεται σε περισσότερα από 10 ημερολογιακά τρίμηνα. Η ημερομηνία "
                        "λήξης πρέπει να είναι έως 30/06/2023. Η αποθήκευση ακυρώνεται")},
        {"Χρήση", "2021/12/01", "2023/06/30", QString()},
        {"Χρήση", "2021/01/01", "2021/01/01", QString()},
    };
    for (const Case& c : cases) {
        XrisiInput in;
        in.Descr = QString::fromUtf8(c.descr);
        in.StartDateKey = QString::fromLatin1(c.start);
        in.EndDateKey = QString::fromLatin1(c.end);
        EXPECT_EQ(XrisiSaveRefusal(in), c.message) << c.start << " " << c.end;
    }
}

// Saving the first year makes its code 1 and a year folder holding a database file. It also writes
// 12 month rows, four quarterly periods and head-office rows in Params and Oristiks.
TEST_F(Years, FirstFiscalYearGetsItsFolderMonthsQuartersAndHeadOfficeRows) {
    const int code = newYear(QStringLiteral("Χρήση 2021-2022"), QStringLiteral("2021/07/01"), QStringLiteral("2022/06/30"));
    EXPECT_EQ(code, 1);
    const auto row = ReadXrisi(dm(), code);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Descr, QStringLiteral("Χρήση 2021-2022"));
    EXPECT_EQ(row->StartDateForShow, QStringLiteral("01/07/2021"));
    EXPECT_EQ(row->EndDateForShow, QStringLiteral("30/06/2022"));
    EXPECT_TRUE(QFileInfo::exists(Database::dbFileIn(root.db().yearFolder(afm, code))));

    EXPECT_EQ(count("XrisiMon", code), 12);
    const auto dec = select(QStringLiteral("SELECT EndDate, EndDateForShow, IsPrinted, IsPrintedForShow FROM %1 "
                                           "WHERE XrisiCode = ? AND Etos = 2021 AND Minas = 12")
                                .arg(q("XrisiMon")),
                            {code});
    ASSERT_EQ(dec.size(), 1);
    // A fresh month row is unprinted: IsPrinted is 0, and its shown form holds the text the month
    // list displays.
    EXPECT_EQ(dec[0], (QVariantList{QStringLiteral("2021/12/31"), QStringLiteral("31/12/2021"), 0, QStringLiteral("ΟΧΙ")}));
    EXPECT_EQ(storedPeriods(code), (QStringList{"01/07/2021-30/09/2021", "01/10/2021-31/12/2021", "01/01/2022-31/03/2022",
                                                "01/04/2022-30/06/2022"}));

    EXPECT_EQ(count("Ypokat", code), 0);
    // The head office's Params row starts with the values 1, 1, 1, 2. A branch that had no row in
    // the previous year gets the same values too.
    EXPECT_EQ(params(code, 0), (QVariantList{1, 1, 1, 2}));
    EXPECT_EQ(keys("Params", "YpokCode", code), QList<int>{0});
    EXPECT_EQ(keys("Oristiks", "YpokCode", code), QList<int>{0});
}

// A year shorter than a quarter still gets one period covering all of it, plus one month row for
// each month it touches.
TEST_F(Years, OneMonthShortYearHasOnePeriodAndTwoMonths) {
    const int code = newYear(QStringLiteral("Σύντομη"), QStringLiteral("2021/01/01"), QStringLiteral("2021/02/28"));
    EXPECT_EQ(storedPeriods(code), QStringList{"01/01/2021-28/02/2021"});
    EXPECT_EQ(count("XrisiMon", code), 2);
}

// Branches 1 and 3 keep the gap between their codes in the copy. The head office's print settings
// are changed, and branch 1 is given a row of its own, so the next year's copies can be told apart
// from the starting values.
TEST_F(Years, NextFiscalYearCopiesTheLastYearsBranchesWithTheirCodesAndParameters) {
    const int first = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    addBranch(first, 1, QStringLiteral("ΠΑΤΡΑ"));
    addBranch(first, 3, QStringLiteral("ΒΟΛΟΣ"));
    root.db().exec(QStringLiteral("UPDATE %1 SET PaperSize = 2, PrintLogType = 1, PrintFPAType = 2, PrinterType = 1 "
                                  "WHERE XrisiCode = ? AND YpokCode = 0").arg(q("Params")), {first});
    root.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, PaperSize, PrintLogType, PrintFPAType, PrinterType) "
                                  "VALUES (?, 1, 2, 2, 2, 1)").arg(q("Params")), {first});

    const int second = newYear(QStringLiteral("2022"), QStringLiteral("2022/01/01"), QStringLiteral("2022/12/31"));
    EXPECT_EQ(second, 2);
    const QString cols = QStringLiteral("AA, ArYpokat, Descr, Dhmos, Odos, Arithmos, TK, KatFpaCode, BookType");
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE XrisiCode = ? ORDER BY AA").arg(cols, q("Ypokat"));
    const auto copied = select(sql, {second});
    // Every copied column, AA included, equals the previous year's, row by row.
    EXPECT_EQ(copied, select(sql, {first}));
    ASSERT_EQ(copied.size(), 2);
    EXPECT_EQ(copied[1][0].toInt(), 3);

    // Params rows are copied per branch: the head office gets its changed values and branch 1 gets
    // its own row. Branch 3 had no row, so it gets the starting values 1, 1, 1, 2.
    EXPECT_EQ(params(second, 0), (QVariantList{2, 1, 2, 1}));
    EXPECT_EQ(params(second, 1), (QVariantList{2, 2, 2, 1}));
    EXPECT_EQ(params(second, 3), (QVariantList{1, 1, 1, 2}));
    EXPECT_EQ(keys("Oristiks", "YpokCode", second), (QList<int>{0, 1, 3}));
    // The earlier year keeps its rows.
    EXPECT_EQ(keys("Oristiks", "YpokCode", first), QList<int>{0});
    EXPECT_EQ(count("XrisiPrd", first), 4);

    // A branch opened in the second year reaches the third; one closed there does not.
    addBranch(second, 4, QStringLiteral("ΧΑΝΙΑ"));
    // The branches are copied from the latest year, not from the first.
    root.db().exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND AA = 1").arg(q("Ypokat")), {second});
    const int third = newYear(QStringLiteral("2023"), QStringLiteral("2023/01/01"), QStringLiteral("2023/12/31"));
    EXPECT_EQ(keys("Ypokat", "AA", third), (QList<int>{3, 4}));
    EXPECT_EQ(keys("Oristiks", "YpokCode", third), (QList<int>{0, 3, 4}));
    EXPECT_EQ(params(third, 0), (QVariantList{2, 1, 2, 1}));
}

// Year 2's periods are cleared first, because the year buttons refuse to delete a year that still
// has periods.
TEST_F(Years, CodesAreNeverReusedAfterTheLastYearIsDeleted) {
    newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    const int second = newYear(QStringLiteral("2022"), QStringLiteral("2022/01/01"), QStringLiteral("2022/12/31"));
    RewritePeriods(dm(), second, PeriodList());
    DeleteXrisi(dm(), second);
    EXPECT_EQ(XrisiCodes(dm()), QList<int>{1});
    // Year 2 is gone, yet the next code is 3, past the highest code ever given.
    EXPECT_EQ(newYear(QStringLiteral("2022 ξανά"), QStringLiteral("2022/01/01"), QStringLiteral("2022/12/31")), 3);
    EXPECT_EQ(XrisiCodes(dm()), (QList<int>{1, 3}));
}

TEST_F(Years, AFailedSaveLeavesNoFiscalYear) {
    // A plain file where the year folder belongs: the folder cannot be made.
    QDir(root.path()).mkpath(QStringLiteral("Data/%1").arg(afm));
    // A plain file takes the path the year folder needs, so making the folder fails and SaveXrisi
    // throws DbError with no year row left behind.
    QFile blocker(root.db().yearFolder(afm, 1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_THROW(newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31")), DbError);
    EXPECT_TRUE(XrisiCodes(dm()).isEmpty());
    // The file is removed so that the second save gets past the folder.
    ASSERT_TRUE(QFile::remove(blocker.fileName()));

    // A write that fails half-way (a finalisation row already there) takes everything back.
    root.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode) VALUES (1, 0)").arg(q("Oristiks")));
    // The Oristiks row inserted beforehand makes the save throw after some rows are written. None
    // of the year's rows stay, and only the row inserted beforehand remains.
    EXPECT_THROW(newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31")), DbError);
    EXPECT_TRUE(XrisiCodes(dm()).isEmpty());
    for (const char* t : {"XrisiMon", "XrisiPrd", "Params", "Ypokat"}) EXPECT_EQ(count(t, 1), 0) << t;
    EXPECT_EQ(count("Oristiks", 1), 1);
}

TEST_F(Years, ChangingAnOlderYearRebuildsOnlyItsMonthsAndKeepsItsPeriods) {
    const int first = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    const int second = newYear(QStringLiteral("2022"), QStringLiteral("2022/01/01"), QStringLiteral("2022/12/31"));
    // Every month row of the second year is marked printed, so a rebuild of that year's months
    // would show up as a change.
    root.db().exec(QStringLiteral("UPDATE %1 SET IsPrinted = 1 WHERE XrisiCode = ?").arg(q("XrisiMon")), {second});

    XrisiInput in;
    in.EditedXrisiCode = first;
    in.Descr = QStringLiteral("2021 μεγάλη");
    in.StartDateKey = QStringLiteral("2021/01/01");
    in.EndDateKey = QStringLiteral("2022/03/31");
    in.Prorata = 42.5;
    // Editing keeps the year's code and stretches its end to 2022/03/31, which gives 15 month
    // rows, January 2021 to March 2022.
    EXPECT_EQ(SaveXrisi(dm(), afm, in), first);
    const auto row = ReadXrisi(dm(), first);
    EXPECT_EQ(row->Descr, QStringLiteral("2021 μεγάλη"));
    EXPECT_EQ(row->EndDateForShow, QStringLiteral("31/03/2022"));
    EXPECT_DOUBLE_EQ(row->Prorata, 42.5);
    EXPECT_EQ(count("XrisiMon", first), 15);
    EXPECT_EQ(count("XrisiMon", second), 12);
    // A MIN of 1 means every month row of the second year still carries its printed flag, so those
    // rows were not rewritten.
    EXPECT_EQ(root.db().scalar(QStringLiteral("SELECT MIN(IsPrinted) FROM %1 WHERE XrisiCode = ?").arg(q("XrisiMon")), {second}).toInt(), 1);
    EXPECT_EQ(storedPeriods(first), kQuarters2021);  // the year had periods: no new split
    EXPECT_EQ(keys("Oristiks", "YpokCode", first), QList<int>{0});
    EXPECT_EQ(XrisiCodes(dm()), (QList<int>{1, 2}));
    const QList<XrisiRow> all = ReadXrisiRows(dm());
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].Descr, QStringLiteral("2021 μεγάλη"));
    EXPECT_EQ(all[0].EndDate, QStringLiteral("2022/03/31"));
    EXPECT_EQ(all[1].AA, second);
}

// ---- stored returns -----------------------------------------------------------------------------------

TEST_F(Years, StoredReturnsOfAffectedPeriodsRefuseSplitAndDelete) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    // The refusal for a return stored in the period itself. The F2 text names the form differently
    // from the F3 one, so each is built separately.
    const QString f2Own = QStringLiteral(
        "Δεν μπορείτε να μεταβάλεται τη συγκεκριμένη περίοδο γιατί έχετε αποθηκεύσει έντυπο Φ.Π.Α. Διαγράψτε πρώτα το "
        "έντυπο Φ.Π.Α. και προσπαθήστε ξανά");
    const QString f3Own = QStringLiteral(
        "Δεν μπορείτε να μεταβάλετε τη συγκεκριμένη περίοδο γιατί έχετε αποθηκεύσει έντυπο Φ3. Διαγράψτε πρώτα το "
        "έντυπο Φ3 και προσπαθήστε ξανά");
    // The refusal for a split that would shift the number of a later period holding a stored
    // return.
    auto splitLater = [](const char* form, int p) {
        return QStringLiteral("Δεν μπορείτε να μεταβάλετε τη συγκεκριμένη περίοδο γιατί θα άλλαζε ο αριθμός της "
                              "περιόδου %1, για την οποία έχετε αποθηκεύσει έντυπο %2. Διαγράψτε πρώτα το έντυπο %2 "
                              "και προσπαθήστε ξανά")
            .arg(p)
            .arg(QString::fromUtf8(form));
    };
    // The refusal for a delete that would change a stored period's days or its number.
    auto deleting = [](const char* form, int p) {
        return QStringLiteral("Δεν μπορείτε να διαγράψετε τη συγκεκριμένη περίοδο γιατί η διαγραφή αλλάζει την "
                              "περίοδο %1, για την οποία έχετε αποθηκεύσει έντυπο %2. Διαγράψτε πρώτα το έντυπο %2 "
                              "και προσπαθήστε ξανά")
            .arg(p)
            .arg(QString::fromUtf8(form));
    };
    struct Case {
        const char* form;   // stored return
        int storedPeriod;
        bool split;         // else delete
        int period;
        QString refusal;
    };
    // Splitting period 2 turns 3 into 4, so a return stored at 3 or 4 blocks it. Splitting 3
    // leaves a return at 2 untouched. Deleting refuses when the stored period loses its days,
    // takes over another's days, or gets a new number. Only dropping the last period, with the
    // stored one before it, goes through.
    const Case cases[] = {
        {"F2", 2, true, 2, f2Own},
        {"F3", 2, true, 2, f3Own},
        {"F2", 3, true, 2, splitLater("Φ2", 3)},
        {"F3", 4, true, 1, splitLater("Φ3", 4)},
        {"F2", 2, true, 3, {}},
        {"F2", 2, false, 2, deleting("Φ2", 2)},
        {"F3", 2, false, 3, deleting("Φ3", 2)},  // period 2 would take over the days of 3
        {"F2", 3, false, 1, deleting("Φ2", 3)},  // renumbered
        {"F2", 3, false, 4, {}},                 // the last goes: period 3 keeps its days
        {"F3", 1, false, 2, deleting("Φ3", 1)},
        {"F2", 2, false, 1, deleting("Φ2", 2)},  // the new first period starts on the year's start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " at " + std::to_string(c.storedPeriod) + (c.split ? " split " : " delete ") +
                     std::to_string(c.period));
        // Each case starts again from the four quarters, with both form tables emptied and exactly
        // one return stored.
        RewritePeriods(dm(), code, listOf(kQuarters2021));
        root.db().exec(QStringLiteral("DELETE FROM %1").arg(q("F2")));
        root.db().exec(QStringLiteral("DELETE FROM %1").arg(q("F3")));
        storeReturn(c.form, code, c.storedPeriod);
        PeriodList l;
        FillPeriodList(dm(), code, l);
        if (c.split) {
            EXPECT_EQ(PeriodSplitRefusal(dm(), code, l, c.period), c.refusal);
            // c.period is 1-based, so the list position is c.period - 1.
            const PeriodRec p = l.at(c.period - 1);
            // The range runs from the day after the period's start to its end, so an accepted
            // split leaves two parts. For period 2 these are 01/04-01/04 and 02/04-30/06. A
            // refused split returns the same text PeriodSplitRefusal gave.
            const QString result = SplitPeriod(dm(), code, l, c.period, NextDay(p.StartDateForShow), p.EndDateForShow);
            EXPECT_EQ(result, c.refusal);
            // An accepted split leaves five stored periods. A refusal leaves the four that were
            // there.
            EXPECT_EQ(storedPeriods(code).size(), c.refusal.isEmpty() ? 5 : 4);
        } else {
            EXPECT_EQ(DeletePeriod(dm(), code, l, c.period, QStringLiteral("01/01/2021")), c.refusal);
            EXPECT_EQ(storedPeriods(code).size(), c.refusal.isEmpty() ? 3 : 4);
        }
        // The list in memory and the stored rows agree after both acceptance and refusal.
        EXPECT_EQ(shown(l.items()), storedPeriods(code));
    }
}

// ---- the company window's buttons ----------------------------------------------------------------------

class YearButtons : public Years {
protected:
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    // years is declared after window, so it is destroyed first, before the widget given to it as
    // parent.
    std::unique_ptr<CompanyYears> years;

    void SetUp() override {
        Years::SetUp();
        // The company window is made after Years::SetUp, once the company exists.
        years = std::make_unique<CompanyYears>(afm, window.get());
    }
    // Answers the next modal window, which must be of type W, with the handler's result.
    template <class W>
    void onModal(std::function<void(W&)> handler) {
        // The queued function is given the next modal window the scripted dialogs run. Its return
        // value is that window's result once the handler is done, for example what a successful
        // save set.
        dialogs.modals.enqueue([handler](QDialog& d) {
            auto* w = dynamic_cast<W*>(&d);
            // A modal of another type fails the test, and its result is returned without running
            // the handler.
            EXPECT_NE(w, nullptr) << d.metaObject()->className();
            if (w) handler(*w);
            return d.result();
        });
    }
    // Each date is set and then its exit handler is called directly, as leaving the field would
    // do. The editor then checks the date and sets StartDateKey or EndDateKey with no focus
    // change.
    static void setDates(TfiNewXrisi& d, const char* startKey, const char* endKey) {
        d.edStartDate->setDateStr(QString::fromLatin1(startKey));
        d.edStartDateExit();
        d.edEndDate->setDateStr(QString::fromLatin1(endKey));
        d.edEndDateExit();
    }
};

TEST_F(YearButtons, NewYearSaveMessagesInOrderThenTheYearIsSelected) {
    // Each click before the last meets the next refusal in turn: no description, no start, no end,
    // end before start, then too long a span. Each refusal leaves the editor open.
    onModal<TfiNewXrisi>([](TfiNewXrisi& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Εισαγωγή Χρήσης"));
        EXPECT_EQ(d.EditedXrisiCode, 0);
        EXPECT_EQ(d.btSave->text(), QStringLiteral("Αποθήκευση"));
        EXPECT_EQ(d.btExit->text(), QStringLiteral("Έξοδος"));
        d.btSave->click();
        d.edDescr->setText(QStringLiteral("Χρήση 2024"));
        d.btSave->click();
        setDates(d, "2024/02/15", "");
        d.btSave->click();
        setDates(d, "2024/02/15", "2024/02/14");
        d.btSave->click();
        setDates(d, "2024/02/15", "2026/07/01");
        // The start 2024/02/15 lies in the first quarter of 2024. Ten quarters end on 30/06/2026,
        // so 2026/07/01 is refused with that limit.
        d.btSave->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        setDates(d, "2024/02/15", "2024/12/31");
        d.edProrata->setValue(12.5);
        d.btSave->click();
    });
    years->btNewXrisiClick();
    EXPECT_EQ(dialogs.messages,
              (QStringList{QStringLiteral("Δεν δώσατε Περιγραφή. Η αποθήκευση ακυρώνεται"),
                           QStringLiteral("Δεν δώσατε Ημερομηνία Έναρξης. Η αποθήκευσή ακυρώνεται"),
                           QStringLiteral("Δεν δώσατε Ημερομηνία Λήξης. Η αποθήκευσή ακυρώνεται"),
                           QStringLiteral("Η ημερομηνία λήξης είναι μικρότερη από την ημερομηνία έναρξης. Η αποθήκευσή "
                                          "ακυρώνεται"),
                           QStringLiteral("Η χρήση δεν μπορεί να εκτείνεται σε περισσότερα από 10 ημερολογιακά τρίμηνα. "
                                          "Η ημερομηνία λήξης πρέπει να είναι έως 30/06/2026. Η αποθήκευση ακυρώνεται")}));
    // After the save the new year is selected and its four periods are loaded, the first starting
    // on the year's mid-quarter start.
    EXPECT_EQ(years->selectedXrisi(), 1);
    EXPECT_EQ(years->periods().count(), 4);
    EXPECT_EQ(years->periods().at(0).StartDateForShow, QStringLiteral("15/02/2024"));
    EXPECT_EQ(years->periods().at(0).EndDateForShow, QStringLiteral("31/03/2024"));
    EXPECT_DOUBLE_EQ(ReadXrisi(dm(), 1)->Prorata, 12.5);
}

TEST_F(YearButtons, AFailedSaveShowsTheErrorAndKeepsTheEditorOpen) {
    QDir(root.path()).mkpath(QStringLiteral("Data/%1").arg(afm));
    QFile blocker(root.db().yearFolder(afm, 1));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file blocks the year folder, as in AFailedSaveLeavesNoFiscalYear, so the save fails inside
    // the editor.
    onModal<TfiNewXrisi>([](TfiNewXrisi& d) {
        d.edDescr->setText(QStringLiteral("Χρήση 2024"));
        setDates(d, "2024/01/01", "2024/12/31");
        d.btSave->click();
        // The failure leaves the editor open with no saved code. No year is stored and none is
        // selected.
        EXPECT_EQ(d.result(), QDialog::Rejected);
        EXPECT_EQ(d.SavedXrisiCode(), 0);
    });
    years->btNewXrisiClick();
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("Δεν ήταν δυνατή η δημιουργία του φακέλου της χρήσης")));
    EXPECT_TRUE(XrisiCodes(dm()).isEmpty());
    EXPECT_EQ(years->selectedXrisi(), 0);
}

TEST_F(YearButtons, ChangingAYearLoadsItAndKeepsTheStartWhilePeriodsExist) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    years->selectXrisi(code);
    onModal<TfiNewXrisi>([&](TfiNewXrisi& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Μεταβολή Χρήσης"));
        EXPECT_EQ(d.EditedXrisiCode, code);
        EXPECT_EQ(d.edDescr->text(), QStringLiteral("2021"));
        EXPECT_EQ(d.edStartDate->displayText(), QStringLiteral("01/01/2021"));
        EXPECT_EQ(d.StartDateKey, QStringLiteral("2021/01/01"));
        // The start is locked while the year has periods.
        EXPECT_FALSE(d.edStartDate->isEnabled());
        // An end before the last period's end is dropped, saying why; the same end is kept.
        d.edEndDate->setDateStr(QStringLiteral("2021/12/30"));
        d.edEndDateExit();
        // 30/12/2021 is before the last period's end, 31/12/2021, so it is dropped with a message.
        // 31/12/2021 itself is kept.
        EXPECT_TRUE(d.EndDateKey.isEmpty());
        d.edEndDate->setDateStr(QStringLiteral("2021/12/31"));
        d.edEndDateExit();
        d.edDescr->setText(QStringLiteral("Χρήση 2021"));
        d.btSave->click();
    });
    years->btChangeXrisiClick();
    EXPECT_EQ(dialogs.messages,
              QStringList{yearmsg::dateBeforeLastPeriod(QStringLiteral("30/12/2021"), QStringLiteral("31/12/2021"))});
    EXPECT_EQ(ReadXrisi(dm(), code)->Descr, QStringLiteral("Χρήση 2021"));
    EXPECT_EQ(XrisiCodes(dm()), QList<int>{code});
}

TEST_F(YearButtons, TypedDatesAreClearedWhenIncompleteOrBeforeTheLastPeriod) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    years->selectXrisi(code);
    onModal<TfiNewXrisi>([](TfiNewXrisi& d) {
        // Here the keys are typed into a shown editor and the focus really leaves the date. The
        // exit handling runs on that focus change, not on a direct call.
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        auto typeInto = [&](TMaskEditDate* edit, const char* keys) {
            edit->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(edit, QString::fromLatin1(keys));
            d.edDescr->setFocus(Qt::TabFocusReason);  // leaves the date
        };
        struct Case {
            const char* keys;
            const char* key;
        };
        // Six digits give a 20yy year: 010122 becomes 2022/01/01. A start equal to the last
        // period's end, 31/12/2021, is kept, while 30/12/2021 is cleared.
        const Case cases[] = {{"0503", ""},          // the year is missing
                              {"310222", ""},        // no such day
                              {"301221", ""},        // before the last period's end
                              {"311221", "2021/12/31"},
                              {"010122", "2022/01/01"}};
        for (const Case& c : cases) {
            typeInto(d.edStartDate, c.keys);
            EXPECT_EQ(d.StartDateKey, QString::fromLatin1(c.key)) << c.keys;
            EXPECT_EQ(d.edStartDate->DateStr(), QString::fromLatin1(c.key)) << c.keys;
        }
        // Enter moves on and types nothing.
        d.edStartDate->setFocus(Qt::TabFocusReason);
        // Return moves to the next date without typing into it, and Up moves back to the previous
        // one.
        QTest::keyClick(d.edStartDate, Qt::Key_Return);
        EXPECT_TRUE(d.edEndDate->hasFocus());
        QTest::keyClick(d.edEndDate, Qt::Key_Up);
        EXPECT_TRUE(d.edStartDate->hasFocus());
        // The editor closes unsaved, so only the year made earlier remains.
        d.btExit->click();
    });
    years->btNewXrisiClick();
    EXPECT_EQ(XrisiCodes(dm()), QList<int>{code});
}

// Both windows of a fiscal year: Tab runs through their edits, then "Αποθήκευση" and "Έξοδος";
// Esc in an edit closes the window unsaved.
TEST_F(YearButtons, BothYearWindowsRunTabThroughTheirEditsThenTheButtons) {
    // For each pair of widgets, walks the focus chain from the first one. It skips widgets inside
    // it, such as the inner edit of a compound field, and any widget without Tab focus. The next
    // widget left must be the second of the pair.
    const auto chain = [](std::initializer_list<QWidget*> widgets) {
        QWidget* previous = nullptr;
        for (QWidget* w : widgets) {
            if (previous) {
                // The next that Tab can reach, past the parts of a compound edit.
                QWidget* next = previous->nextInFocusChain();
                while (next && (previous->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus))) next = next->nextInFocusChain();
                EXPECT_EQ(next, w) << previous->objectName().toStdString();
            }
            previous = w;
        }
    };
    // Both editors are built directly, not through the company window's buttons.
    TfiNewXrisi year(afm, PeriodList());
    chain({year.edDescr, year.edStartDate, year.edEndDate, year.edProrata, year.btSave, year.btExit});
    PeriodList periods;
    TfiNewXrisiPrd period(periods, 1);
    chain({period.edStartDate, period.edEndDate, period.btSave, period.btExit});

    period.SetupNewPeriod(QStringLiteral("01/01/2021"), QStringLiteral("2021/12/31"));
    period.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&period));
    period.edEndDate->setFocus(Qt::TabFocusReason);
    // Esc in a date closes the period editor as rejected, and the period list given to it stays
    // empty.
    QTest::keyClick(period.edEndDate, Qt::Key_Escape);
    EXPECT_FALSE(period.isVisible());
    EXPECT_EQ(period.result(), QDialog::Rejected);
    EXPECT_TRUE(periods.isEmpty());
}

TEST_F(YearButtons, DeletingAYearAsksFirstAndRefusesWhilePeriodsExist) {
    newYear(QStringLiteral("2020"), QStringLiteral("2020/01/01"), QStringLiteral("2020/12/31"));
    const int code = newYear(QStringLiteral("Χρήση 2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    addBranch(code, 1, QStringLiteral("ΠΑΤΡΑ"));
    // One depreciation row for fixed asset 7 in each year shows that only the deleted year's row
    // goes.
    root.db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (7, ?, 100), (7, 1, 50)").arg(q("PagAposv")), {code});
    years->selectXrisi(code);

    // The first click is refused while the year still has periods, and no question is asked.
    years->btDeleteXrisiClick();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Η χρήση δεν μπορεί να διαγραφεί γιατι περιέχει περιόδους. "
                                                           "Διαγράψτε πρώτα τις περιόδους και ξαναπροσπαθήστε.")});
    // The year is selected again after its periods are cleared, so the company window reloads it.
    RewritePeriods(dm(), code, PeriodList());
    years->selectXrisi(code);

    const QString question = QStringLiteral("Πρόκειται να διαγράψετε τη χρήση \"Χρήση 2021\". Θέλετε να γίνει η διαγραφή;");
    dialogs.messages.clear();
    // The queued answers are taken one per question: No keeps both years, then Yes deletes.
    dialogs.answers.enqueue(Answer::No);
    years->btDeleteXrisiClick();
    EXPECT_EQ(dialogs.messages, QStringList{question});
    EXPECT_EQ(XrisiCodes(dm()), (QList<int>{1, 2}));

    dialogs.answers.enqueue(Answer::Yes);
    years->btDeleteXrisiClick();
    EXPECT_EQ(XrisiCodes(dm()), QList<int>{1});
    // The deleted year's branch, month, depreciation and Oristiks rows go, and the other year's
    // stay.
    for (const char* t : {"Ypokat", "XrisiMon", "PagAposv", "Oristiks"}) EXPECT_EQ(count(t, code), 0) << t;
    EXPECT_EQ(count("PagAposv", 1), 1);
    EXPECT_EQ(count("XrisiMon", 1), 12);
    EXPECT_EQ(params(code, 0), (QVariantList{1, 1, 1, 2}));  // stays, as the year folder does
    EXPECT_TRUE(QFileInfo::exists(root.db().yearFolder(afm, code)));
    // After the delete, the selection moves to the remaining year.
    EXPECT_EQ(years->selectedXrisi(), 1);
}

TEST_F(YearButtons, AllButtonsRefuseABrowsingUser) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    // The year is left with two periods, so the period buttons have something to change or delete.
    RewritePeriods(dm(), code, listOf(kQuarters2021.mid(0, 2)));
    years->selectXrisi(code);
    years->selectPeriod(1);
    struct Case {
        const char* rights;
        void (CompanyYears::*button)();
    };
    // Rights "V" are refused by all six buttons. Rights "I" are tried only on the two delete
    // buttons.
    const Case cases[] = {{"V", &CompanyYears::btNewXrisiClick},    {"V", &CompanyYears::btChangeXrisiClick},
                          {"V", &CompanyYears::btDeleteXrisiClick}, {"V", &CompanyYears::btNewPeriodClick},
                          {"V", &CompanyYears::btChangePeriodClick}, {"V", &CompanyYears::btDeletePeriodClick},
                          {"I", &CompanyYears::btDeleteXrisiClick}, {"I", &CompanyYears::btDeletePeriodClick}};
    for (const Case& c : cases) {
        dialogs.messages.clear();
        root.session().CurrentUser.Rights = QString::fromLatin1(c.rights);
        (years.get()->*c.button)();
        // Every refusal is the single rights message, and nothing is stored or removed.
        EXPECT_EQ(dialogs.messages, QStringList{rightsRefusalMessage()}) << c.rights;
    }
    EXPECT_EQ(XrisiCodes(dm()), QList<int>{code});
    EXPECT_EQ(storedPeriods(code), kQuarters2021.mid(0, 2));
}

// A storage failure under a button shows its message and goes no further than the click.
TEST_F(YearButtons, AStorageFailureShowsItsMessageInsteadOfEscapingTheButton) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    years->selectXrisi(code);
    years->selectPeriod(1);
    // Dropping the year table makes each button's storage call fail. XrisiPrd stays intact, which
    // is why the periods can still be read at the end.
    root.db().exec(QStringLiteral("DROP TABLE %1").arg(q("Xrisi")));
    struct Case {
        const char* name;
        void (CompanyYears::*button)();
    };
    const Case cases[] = {{"change year", &CompanyYears::btChangeXrisiClick},
                          {"delete year", &CompanyYears::btDeleteXrisiClick},
                          {"new period", &CompanyYears::btNewPeriodClick},
                          {"delete period", &CompanyYears::btDeletePeriodClick}};
    for (const Case& c : cases) {
        dialogs.messages.clear();
        // The failure ends as the single storage message, with no exception leaving the button.
        EXPECT_NO_THROW((years.get()->*c.button)()) << c.name;
        EXPECT_EQ(dialogs.messages, QStringList{dbmsg::failed()}) << c.name;
    }
    EXPECT_EQ(storedPeriods(code), kQuarters2021);
}

TEST_F(YearButtons, NewPeriodAfterTheLastUpToTheYearsEnd) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    // Clearing the periods leaves a year with none, so no period is selected.
    RewritePeriods(dm(), code, PeriodList());  // as after deleting the only period
    years->selectXrisi(code);
    EXPECT_EQ(years->selectedPeriod(), 0);

    // With no periods, the delete button only says there is nothing to delete.
    years->btDeletePeriodClick();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Δεν υπάρχουν περίοδοι προς Διαγραφή")});
    dialogs.messages.clear();

    // The first new period is number 1. Its start is fixed to the year's start.
    onModal<TfiNewXrisiPrd>([](TfiNewXrisiPrd& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Εισαγωγή Περιόδου"));
        EXPECT_TRUE(d.IsNewPeriod);
        EXPECT_EQ(d.PeriodNumber, 1);
        EXPECT_EQ(d.edPeriod->text(), QStringLiteral("1"));
        EXPECT_FALSE(d.edStartDate->isEnabled());
        EXPECT_EQ(d.StartDateKey, QStringLiteral("2021/01/01"));
        EXPECT_EQ(d.edStartDate->displayText(), QStringLiteral("01/01/2021"));
        // An end outside the year, on either side, is dropped with a message naming the year's
        // limits.
        for (const char* wrong : {"2022/01/01", "2020/12/31"}) {
            d.edEndDate->setDateStr(QString::fromLatin1(wrong));
            d.edEndDateExit();
            EXPECT_TRUE(d.EndDateKey.isEmpty()) << wrong;
            EXPECT_TRUE(d.edEndDate->DateStr().isEmpty()) << wrong;
        }
        // With no end kept, the save is refused and the editor stays open.
        d.btSave->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        d.edEndDate->setDateStr(QStringLiteral("2021/06/30"));
        d.edEndDateExit();
        d.btSave->click();
    });
    years->btNewPeriodClick();
    EXPECT_EQ(dialogs.messages,
              (QStringList{yearmsg::periodEndOutside(QStringLiteral("01/01/2022"), QStringLiteral("01/01/2021"),
                                                     QStringLiteral("31/12/2021")),
                           yearmsg::periodEndOutside(QStringLiteral("31/12/2020"), QStringLiteral("01/01/2021"),
                                                     QStringLiteral("31/12/2021")),
                           QStringLiteral(
                               "Δεν έχετε δώσει σωστή τελική ημερομηνία Περιόδου Χρήσης. Η αποθήκευση ακυρώνεται")}));
    EXPECT_EQ(storedPeriods(code), QStringList{"01/01/2021-30/06/2021"});

    onModal<TfiNewXrisiPrd>([](TfiNewXrisiPrd& d) {
        EXPECT_EQ(d.PeriodNumber, 2);
        // The next period starts the day after the last one's end.
        EXPECT_EQ(d.edStartDate->displayText(), QStringLiteral("01/07/2021"));
        d.edEndDate->setDateStr(QStringLiteral("2021/12/31"));  // the year's end itself
        d.edEndDateExit();
        d.btSave->click();
    });
    years->btNewPeriodClick();
    EXPECT_EQ(storedPeriods(code), (QStringList{"01/01/2021-30/06/2021", "01/07/2021-31/12/2021"}));
    EXPECT_EQ(shown(years->periods().items()), storedPeriods(code));

    dialogs.messages.clear();
    // Once the last period ends on the year's end, the new-period button refuses before any editor
    // opens.
    years->btNewPeriodClick();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral(
                                    "Δεν μπορείτε να προσθέσετε Περίοδο Χρήσης γιατί η ημερομηνία της τελευταίας "
                                    "Περιόδου συμπίπτει με την ημερομηνία λήξης της Χρήσης")});
}

TEST_F(YearButtons, ChangingAPeriodSplitsItAndRenumbersTheLaterOnes) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2021/12/31"));
    years->selectXrisi(code);
    // Period 2 is the second quarter, 01/04-30/06.
    years->selectPeriod(2);
    onModal<TfiNewXrisiPrd>([](TfiNewXrisiPrd& d) {
        EXPECT_FALSE(d.IsNewPeriod);
        EXPECT_EQ(d.PeriodNumber, 2);
        EXPECT_TRUE(d.edStartDate->isEnabled());
        EXPECT_EQ(d.edEndDate->displayText(), QStringLiteral("30/06/2021"));
        // Outside the period's limits or after the other date: back to the stored date.
        struct Case {
            bool start;
            const char* typed;
            const char* key;
        };
        // Each rejected date goes back to the stored one, within limits that follow the other
        // date. With the end at 31/05, a start of 01/06 is refused against 01/04-31/05. With the
        // start at 01/05, an end of 15/04 is refused against 01/05-30/06.
        const Case cases[] = {{true, "2021/03/31", "2021/04/01"}, {false, "2021/07/01", "2021/06/30"},
                              {false, "2021/05/31", "2021/05/31"}, {true, "2021/06/01", "2021/04/01"},
                              {true, "2021/05/01", "2021/05/01"},  {false, "2021/04/15", "2021/06/30"},
                              {false, "2021/05/31", "2021/05/31"}};
        for (const Case& c : cases) {
            TMaskEditDate* edit = c.start ? d.edStartDate : d.edEndDate;
            edit->setDateStr(QString::fromLatin1(c.typed));
            c.start ? d.edStartDateExit() : d.edEndDateExit();
            EXPECT_EQ(c.start ? d.StartDateKey : d.EndDateKey, QString::fromLatin1(c.key)) << c.typed;
            EXPECT_EQ(edit->DateStr(), QString::fromLatin1(c.key)) << c.typed;
        }
        // A cleared start leaves no key, so the save is refused and the editor stays open.
        d.edStartDate->setText(QString());
        d.edStartDateExit();
        EXPECT_TRUE(d.StartDateKey.isEmpty());
        d.btSave->click();
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Start 01/05 and end 31/05 lie strictly inside the quarter. The split gives 01/04-30/04,
        // 01/05-31/05 and 01/06-30/06, and the later quarters become periods 5 and 6.
        d.edStartDate->setDateStr(QStringLiteral("2021/05/01"));
        d.edStartDateExit();
        d.btSave->click();
    });
    years->btChangePeriodClick();
    // Each date put back says so, with the limits it had to keep.
    const auto putBack = [](const char* typed, const char* from, const char* to, const char* back) {
        return yearmsg::periodDatePutBack(QString::fromLatin1(typed), QString::fromLatin1(from), QString::fromLatin1(to),
                                          QString::fromLatin1(back));
    };
    EXPECT_EQ(dialogs.messages, (QStringList{putBack("31/03/2021", "01/04/2021", "30/06/2021", "01/04/2021"),
                                             putBack("01/07/2021", "01/04/2021", "30/06/2021", "30/06/2021"),
                                             putBack("01/06/2021", "01/04/2021", "31/05/2021", "01/04/2021"),
                                             putBack("15/04/2021", "01/05/2021", "30/06/2021", "30/06/2021"),
                                             QStringLiteral("Δεν έχετε δώσει σωστά τις ημερομηνίες έναρξης και λήξης της "
                                                            "Περιόδου. Η αποθήκευση ακυρώνεται")}));
    // After the split the year has six periods. These are both the stored rows and the list the
    // company window shows.
    const QStringList expected = {"01/01/2021-31/03/2021", "01/04/2021-30/04/2021", "01/05/2021-31/05/2021",
                                  "01/06/2021-30/06/2021", "01/07/2021-30/09/2021", "01/10/2021-31/12/2021"};
    EXPECT_EQ(storedPeriods(code), expected);
    EXPECT_EQ(shown(years->periods().items()), expected);

    // The list and the rows stay as they are when a stored return refuses.
    storeReturn("F2", code, 5);
    dialogs.messages.clear();
    // Period 3 is 01/05-31/05. Deleting it would renumber period 5, which has a stored return, so
    // the delete is refused with one message.
    years->selectPeriod(3);
    years->btDeletePeriodClick();
    EXPECT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(storedPeriods(code), expected);
    // Dropping the last period leaves period 5's days and number as they were. The selection then
    // moves to the new last period.
    years->selectPeriod(6);
    years->btDeletePeriodClick();
    EXPECT_EQ(storedPeriods(code), expected.mid(0, 5));
    EXPECT_EQ(years->selectedPeriod(), 5);
}

TEST_F(YearButtons, SplittingAFullListIsRefusedBeforeTheEditorOpens) {
    const int code = newYear(QStringLiteral("2021"), QStringLiteral("2021/01/01"), QStringLiteral("2022/12/31"));
    PeriodList full;
    QDate d(2021, 1, 1);
    // 24 monthly periods cover the two-year fiscal year and fill the list.
    for (int i = 0; i < kMaxPeriods; ++i, d = d.addMonths(1))
        full.add(PeriodRec::fromKeys(d.toString(QStringLiteral("yyyy/MM/dd")),
                                     d.addMonths(1).addDays(-1).toString(QStringLiteral("yyyy/MM/dd"))));
    RewritePeriods(dm(), code, full);
    years->selectXrisi(code);
    // The change button is refused before any editor opens: no modal handler is queued, and the
    // message tells why.
    years->selectPeriod(3);
    years->btChangePeriodClick();
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("Δεν μπορείτε να μεταβάλετε τη συγκεκριμένη περίοδο γιατί η "
                                                           "χρήση θα είχε περισσότερες από 24 περιόδους")});
    EXPECT_EQ(storedPeriods(code).size(), kMaxPeriods);
}

}  // namespace
