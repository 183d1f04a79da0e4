// The two windows of a fiscal year say why they refuse or put back a date, as the clerk types it:
// a date put back stops «Αποθήκευση» (nothing stored, the focus back in the field), Tab moves on
// with it; the new period's empty end says so on Tab and on «Αποθήκευση»; «Έξοδος» closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/companies/FiscalYears.h"
#include "core/companies/TfiNewXrisi.h"
#include "core/companies/TfiNewXrisiPrd.h"
#include "core/widgets/QxEdits.h"
#include "support/TestSupport.h"

namespace vlt {
namespace year_windows_say_why {

using test::str;

void settleYearWindow() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void typeKeys(const char* keys) { QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(keys)); }

class YearWindowsSayWhy : public ::testing::Test {
public:  // the cases' openers reach the company and its periods
    test::DataRoot root;
    const QString afm = QStringLiteral("094019245");
    test::ScriptedDialogs& dialogs = test::dialogs();
    int code = 0;
    PeriodList periods;  // the company window's list of the year

    void SetUp() override {
        root.createCompany(afm);
        XrisiInput in;
        in.Descr = QStringLiteral("2021");
        in.StartDateKey = QStringLiteral("2021/01/01");
        in.EndDateKey = QStringLiteral("2021/12/31");
        code = SaveXrisi(root.dm(), afm, in);  // four quarters
        FillPeriodList(root.dm(), code, periods);
        dialogs.reset();
    }
    QStringList storedPeriods() {
        PeriodList l;
        FillPeriodList(root.dm(), code, l);
        QStringList r;
        for (const PeriodRec& p : l.items()) r << p.StartDateForShow + u'-' + p.EndDateForShow;
        return r;
    }
    int years() {
        return root.db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(root.db().qualified(Scope::Company, QStringLiteral("Xrisi"))))
            .toInt();
    }
    // Only the first half-year as periods: a new period may follow it.
    void keepFirstHalf() {
        PeriodList half;
        half.add(periods.at(0));
        half.add(PeriodRec::fromShown(QStringLiteral("01/04/2021"), QStringLiteral("30/06/2021")));
        RewritePeriods(root.dm(), code, half);
        periods = PeriodList();
        FillPeriodList(root.dm(), code, periods);
    }
    // The new period's empty end said on Tab and «Αποθήκευση», then «Έξοδος».
    void aNewPeriodsEmptyEnd();
    static void showAndWait(QDialog& d) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        settleYearWindow();
    }
};

// How a case clicks: the dialog service's direct answers, or real modal boxes and the click
// delivered through the window system, as on a desktop.
const char* clicked(const std::optional<test::RealBoxes>& boxes) {
    return boxes ? ", real boxes, a desktop click" : ", scripted answers";
}

// A window open with the focus in the field under test, its save button and the field Tab goes to.
struct OpenWindow {
    std::unique_ptr<QDialog> window;
    QWidget* field = nullptr;
    QPushButton* save = nullptr;
    QWidget* next = nullptr;
};

struct PutBackCase {
    const char* name;
    std::function<OpenWindow(YearWindowsSayWhy&)> open;
    const char* keys;
    QString message;
    const char* shownAfter;
};

// The dates the windows put back or refuse, each typed into its field of a shown window.
const QList<PutBackCase>& putBackCases() {
    static const QList<PutBackCase> cases = {
        {"a divided period's start before the period",
         [](YearWindowsSayWhy& t) {
             auto d = std::make_unique<TfiNewXrisiPrd>(t.periods, t.code);
             d->SetupChangePeriod(2);
             YearWindowsSayWhy::showAndWait(*d);
             d->edStartDate->setFocus(Qt::TabFocusReason);
             TfiNewXrisiPrd* w = d.get();
             return OpenWindow{std::move(d), w->edStartDate, w->btSave, w->edEndDate};
         },
         "150321", yearmsg::periodDatePutBack("15/03/2021", "01/04/2021", "30/06/2021", "01/04/2021"), "01/04/2021"},
        {"a divided period's end after the period",
         [](YearWindowsSayWhy& t) {
             auto d = std::make_unique<TfiNewXrisiPrd>(t.periods, t.code);
             d->SetupChangePeriod(2);
             YearWindowsSayWhy::showAndWait(*d);
             d->edEndDate->setFocus(Qt::TabFocusReason);
             TfiNewXrisiPrd* w = d.get();
             return OpenWindow{std::move(d), w->edEndDate, w->btSave, w->btSave};
         },
         "100721", yearmsg::periodDatePutBack("10/07/2021", "01/04/2021", "30/06/2021", "30/06/2021"), "30/06/2021"},
        {"a new fiscal year's start before the last period's end",
         [](YearWindowsSayWhy& t) {
             auto d = std::make_unique<TfiNewXrisi>(t.afm, t.periods);
             YearWindowsSayWhy::showAndWait(*d);
             d->edDescr->setFocus(Qt::TabFocusReason);
             typeKeys("2022");
             d->edStartDate->setFocus(Qt::TabFocusReason);
             TfiNewXrisi* w = d.get();
             return OpenWindow{std::move(d), w->edStartDate, w->btSave, w->edEndDate};
         },
         "011221", yearmsg::dateBeforeLastPeriod("01/12/2021", "31/12/2021"), "__/__/20__"},
    };
    return cases;
}

TEST_F(YearWindowsSayWhy, ADatePutBackStopsTheSaveAndTabMovesOnWithIt) {
    for (const PutBackCase& c : putBackCases()) {
        for (const bool save : {true, false}) {
            for (const bool real : {false, true}) {
                std::optional<test::RealBoxes> boxes;
                if (real) boxes.emplace();
                SCOPED_TRACE(std::string(c.name) + (save ? ", «Αποθήκευση» at once" : ", Tab") + clicked(boxes));
            const QStringList periodsBefore = storedPeriods();
            const int yearsBefore = years();
                OpenWindow w = c.open(*this);
                ASSERT_EQ(QApplication::focusWidget(), w.field);
                dialogs.reset();
                typeKeys(c.keys);
                if (save) test::click(w.save);
                else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settleYearWindow();
                if (boxes) {
                    EXPECT_EQ(boxes->shown(), 1);
                }
                EXPECT_EQ(dialogs.messages, QStringList{c.message}) << str(dialogs.messages.join(u'|'));
                EXPECT_EQ(str(static_cast<QLineEdit*>(w.field)->displayText()), c.shownAfter);
                EXPECT_EQ(QApplication::focusWidget(), save ? w.field : w.next);
                // Back in the field after a stopped save, its text selected: what is typed replaces it.
                if (save && c.shownAfter != std::string("__/__/20__")) {
                    EXPECT_EQ(str(static_cast<QLineEdit*>(w.field)->selectedText()), c.shownAfter);
                }
                EXPECT_TRUE(w.window->isVisible());
                EXPECT_EQ(storedPeriods(), periodsBefore);
                EXPECT_EQ(years(), yearsBefore);
            }
        }
    }
}

// «Έξοδος» clicked over a date the window would put back or refuse closes it at the first click,
// saying nothing and storing nothing.
TEST_F(YearWindowsSayWhy, ExitClosesOverADateTheWindowWouldPutBack) {
    for (const PutBackCase& c : putBackCases()) {
        for (const bool real : {false, true}) {
            std::optional<test::RealBoxes> boxes;
            if (real) boxes.emplace();
            SCOPED_TRACE(std::string(c.name) + clicked(boxes));
            const QStringList periodsBefore = storedPeriods();
            const int yearsBefore = years();
            OpenWindow w = c.open(*this);
            dialogs.reset();
            typeKeys(c.keys);
            auto* exit = w.window->findChild<QPushButton*>(QStringLiteral("btExit"));
            ASSERT_NE(exit, nullptr);
            test::click(exit);
            settleYearWindow();
            EXPECT_FALSE(w.window->isVisible());
            EXPECT_EQ(w.window->result(), QDialog::Rejected);
            EXPECT_EQ(dialogs.messages, QStringList()) << str(dialogs.messages.join(u'|'));
            EXPECT_EQ(storedPeriods(), periodsBefore);
            EXPECT_EQ(years(), yearsBefore);
        }
    }
}

TEST_F(YearWindowsSayWhy, ANewPeriodsEmptyEndIsSaidOnTabAndSaveAndExitCloses) {
    keepFirstHalf();
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        SCOPED_TRACE(clicked(boxes));
        aNewPeriodsEmptyEnd();
    }
}

void YearWindowsSayWhy::aNewPeriodsEmptyEnd() {
    const QStringList before = storedPeriods();
    const QString noEnd = QStringLiteral("Δεν έχετε δώσει σωστή τελική ημερομηνία Περιόδου Χρήσης. Η αποθήκευση ακυρώνεται");
    TfiNewXrisiPrd d(periods, code);
    d.SetupNewPeriod(QStringLiteral("01/01/2021"), QStringLiteral("2021/12/31"));
    showAndWait(d);
    ASSERT_EQ(QApplication::focusWidget(), d.edEndDate);

    // As it opens: Tab and «Αποθήκευση» each say why, and the end keeps the focus.
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "«Αποθήκευση»" : "Tab");
        dialogs.reset();
        if (save) test::click(d.btSave);
        else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settleYearWindow();
        EXPECT_EQ(dialogs.messages, QStringList{noEnd}) << str(dialogs.messages.join(u'|'));
        EXPECT_EQ(QApplication::focusWidget(), d.edEndDate);
        EXPECT_TRUE(d.isVisible());
    }
    // An end beyond the fiscal year: said, with the limits.
    dialogs.reset();
    typeKeys("310122");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settleYearWindow();
    EXPECT_EQ(dialogs.messages, QStringList{yearmsg::periodEndOutside("31/01/2022", "01/07/2021", "31/12/2021")});
    EXPECT_EQ(QApplication::focusWidget(), d.edEndDate);
    EXPECT_EQ(storedPeriods(), before);

    // «Έξοδος» closes at once, saying nothing and storing nothing.
    dialogs.reset();
    test::click(d.btExit);
    settleYearWindow();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(dialogs.messages, QStringList()) << str(dialogs.messages.join(u'|'));
    EXPECT_EQ(storedPeriods(), before);
}

TEST_F(YearWindowsSayWhy, ANewPeriodTypedWholeIsSavedByTheButton) {
    keepFirstHalf();
    TfiNewXrisiPrd d(periods, code);
    d.SetupNewPeriod(QStringLiteral("01/01/2021"), QStringLiteral("2021/12/31"));
    showAndWait(d);
    typeKeys("300921");
    QTest::mouseClick(d.btSave, Qt::LeftButton);
    settleYearWindow();
    EXPECT_EQ(dialogs.messages, QStringList());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(storedPeriods(), (QStringList{"01/01/2021-31/03/2021", "01/04/2021-30/06/2021", "01/07/2021-30/09/2021"}));
}

// A fiscal year's date as an older version stored it, of a kind the field's reading refuses (a
// year before 1900 or after 2099, a day that does not exist, a text of no date form): «Μεταβολή
// Χρήσης» shows it as it stands and Tab passes it without a word, but «Αποθήκευση» does not make
// the year's months again from it: the field's own message names it, the focus is in the field, and
// nothing is written (the description typed meanwhile neither). A date typed over it is stored with
// the rest.
TEST_F(YearWindowsSayWhy, AStoredYearDateTheFieldCannotReadIsRefusedByNameAtTheSave) {
    const QString outside = QStringLiteral("Η ημερομηνία %1 είναι εκτός των ετών 1900 έως 2099 που δέχεται το πεδίο.");
    const struct {
        const char* column;
        const char* stored;
        QString refusal;
        const char* typed;  // mended
        const char* mended;
    } cases[] = {
        {"StartDate", "0024/01/01", outside.arg(QStringLiteral("01/01/0024")), "01012021", "2021/01/01"},
        {"StartDate", "1899/01/01", outside.arg(QStringLiteral("01/01/1899")), "01012021", "2021/01/01"},
        {"EndDate", "2100/12/31", outside.arg(QStringLiteral("31/12/2100")), "31122021", "2021/12/31"},
        {"EndDate", "2021/02/31", QStringLiteral("Η ημερομηνία 31/02/2021 δεν υπάρχει."), "31122021", "2021/12/31"},
        {"StartDate", "1/1/2021", unformedDateRefusal(QStringLiteral("1/1/2021")), "01012021", "2021/01/01"},
    };
    const QString xrisi = root.db().qualified(Scope::Company, QStringLiteral("Xrisi"));
    const auto row = [&] {
        return root.db()
            .select(QStringLiteral("SELECT Descr, StartDate, EndDate, StartDateForShow, EndDateForShow FROM %1 WHERE AA = ?").arg(xrisi),
                    {code})
            .value(0);
    };
    for (const auto& c : cases) {
        for (const bool real : {false, true}) {
            std::optional<test::RealBoxes> boxes;
            if (real) boxes.emplace();
            SCOPED_TRACE(std::string(c.column) + " stored as " + c.stored + clicked(boxes));
            const QString column = QString::fromLatin1(c.column), stored = QString::fromLatin1(c.stored);
            root.db().exec(QStringLiteral("UPDATE %1 SET Descr = '2021', StartDate = '2021/01/01', EndDate = '2021/12/31', "
                                          "StartDateForShow = '01/01/2021', EndDateForShow = '31/12/2021' WHERE AA = ?")
                               .arg(xrisi),
                           {code});
            root.db().exec(QStringLiteral("UPDATE %1 SET %2 = ?, %2ForShow = ? WHERE AA = ?").arg(xrisi, column),
                           {stored, storedDateShown(stored), code});
            const QVariantList before = row();
            TfiNewXrisi d(afm, PeriodList());  // the start may be changed
            ASSERT_TRUE(d.LoadXrisi(code));
            showAndWait(d);
            TMaskEditDate* field = column == QLatin1String("StartDate") ? d.edStartDate : d.edEndDate;
            EXPECT_EQ(str(field->showsPastedText() ? field->text() : field->displayText()), str(storedDateShown(stored)));
            // The description changed, the dates passed through by Tab: nothing said.
            d.edDescr->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
            typeKeys("X");
            dialogs.reset();
            for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settleYearWindow();
            EXPECT_EQ(dialogs.messages, QStringList()) << str(dialogs.messages.join(u'|'));
            EXPECT_EQ(str(field->DateStr()), str(stored));
            // «Αποθήκευση»: refused by the field's message, the focus there, nothing written.
            test::click(d.btSave);
            settleYearWindow();
            EXPECT_EQ(dialogs.messages, QStringList{c.refusal}) << str(dialogs.messages.join(u'|'));
            if (boxes) {
                EXPECT_EQ(boxes->shown(), 1);
            }
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(row(), before);
            // Mended: typed over, stored with the description.
            typeKeys(c.typed);
            dialogs.reset();
            test::click(d.btSave);
            settleYearWindow();
            EXPECT_EQ(dialogs.messages, QStringList()) << str(dialogs.messages.join(u'|'));
            EXPECT_EQ(d.result(), QDialog::Accepted);
            const QVariantList after = row();
            EXPECT_EQ(str(after.value(0).toString()), "2021X");
            EXPECT_EQ(str(after.value(column == QLatin1String("StartDate") ? 1 : 2).toString()), c.mended);
        }
    }
}

// A divided period's dates as an older version stored them, of kinds the fields' reading refuses:
// the period's window shows them as they stand, Tab passes them without a word or a put-back, and
// «Αποθήκευση» of the period unchanged writes nothing.
TEST_F(YearWindowsSayWhy, AStoredPeriodDateTheFieldsCannotReadIsKeptAsItStands) {
    const struct {
        const char* start;
        const char* end;
    } cases[] = {{"1899/01/01", "2021/03/31"}, {"2021/01/01", "2021/02/31"}, {"0021/01/01", "2100/03/31"},
                 {"2021-01-01", "2021/03/31"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " - " + c.end);
        PeriodList stored;
        stored.add(PeriodRec::fromKeys(QString::fromLatin1(c.start), QString::fromLatin1(c.end)));
        stored.add(PeriodRec::fromKeys(QStringLiteral("2021/04/01"), QStringLiteral("2021/12/31")));
        RewritePeriods(root.dm(), code, stored);
        periods = PeriodList();
        FillPeriodList(root.dm(), code, periods);
        const QStringList before = storedPeriods();
        TfiNewXrisiPrd d(periods, code);
        d.SetupChangePeriod(1);
        showAndWait(d);
        ASSERT_EQ(QApplication::focusWidget(), d.edStartDate);
        EXPECT_EQ(str(d.edStartDate->displayText()), str(storedDateShown(QString::fromLatin1(c.start))));
        EXPECT_EQ(str(d.edEndDate->displayText()), str(storedDateShown(QString::fromLatin1(c.end))));
        dialogs.reset();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settleYearWindow();
        EXPECT_EQ(QApplication::focusWidget(), d.edEndDate);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settleYearWindow();
        EXPECT_EQ(dialogs.messages, QStringList()) << str(dialogs.messages.join(u'|'));
        EXPECT_EQ(str(d.edStartDate->DateStr()), c.start);
        EXPECT_EQ(str(d.edEndDate->DateStr()), c.end);
        test::click(d.btSave);
        settleYearWindow();
        EXPECT_EQ(dialogs.messages, QStringList()) << str(dialogs.messages.join(u'|'));
        EXPECT_EQ(storedPeriods(), before);
    }
}

// A divided period's limit as an older version stored it, of a kind no field reads, with the shown
// form it wrote beside it: the period's window divides the period by the other date typed, and the
// part that keeps that limit keeps it as stored in both forms (a date of no date form too, which is
// neither refused nor turned round); the dates typed and the days next to them are written in both
// forms. A limit the fields read is written in both forms whatever its shown form was.
TEST_F(YearWindowsSayWhy, ADividedPeriodKeepsAStoredLimitInBothForms) {
    const struct {
        PeriodRec stored;
        bool typedStart;  // else the end is typed
        const char* keys;
        QStringList after;  // StartDate|EndDate|StartDateForShow|EndDateForShow of each period
    } cases[] = {
        {{"1899/01/01", "2021/03/31", "1/1/1899", "31/03/2021"}, false, "28022021",
         {"1899/01/01|2021/02/28|1/1/1899|28/02/2021", "2021/03/01|2021/03/31|01/03/2021|31/03/2021"}},
        {{"2021-01-01", "2021/03/31", "01/01/2021", "31/03/2021"}, false, "28022021",
         {"2021-01-01|2021/02/28|01/01/2021|28/02/2021", "2021/03/01|2021/03/31|01/03/2021|31/03/2021"}},
        {{"1899/01/01", "2021/03/31", "1/1/1899", "31/03/2021"}, true, "01022021",
         {"1899/01/01|2021/01/31|1/1/1899|31/01/2021", "2021/02/01|2021/03/31|01/02/2021|31/03/2021"}},
        {{"2021/01/01", "2100/03/31", "01/01/2021", "31/3/2100"}, true, "01022021",
         {"2021/01/01|2021/01/31|01/01/2021|31/01/2021", "2021/02/01|2100/03/31|01/02/2021|31/3/2100"}},
        {{"2021/01/01", "2021/03/31", "1/1/2021", "31/03/2021"}, false, "28022021",
         {"2021/01/01|2021/02/28|01/01/2021|28/02/2021", "2021/03/01|2021/03/31|01/03/2021|31/03/2021"}},
    };
    const auto stored = [&] {
        QStringList out;
        for (const QVariantList& r :
             root.db().select(QStringLiteral("SELECT StartDate, EndDate, StartDateForShow, EndDateForShow FROM %1 "
                                             "WHERE XrisiCode = ? ORDER BY Period")
                                  .arg(root.db().qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                              {code}))
            out << QStringList{r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString()}.join(u'|');
        return out;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(str(c.stored.StartDate + u'-' + c.stored.EndDate) + (c.typedStart ? ", the start typed" : ", the end typed"));
        PeriodList one;
        one.add(c.stored);
        RewritePeriods(root.dm(), code, one);
        periods = PeriodList();
        FillPeriodList(root.dm(), code, periods);
        TfiNewXrisiPrd d(periods, code);
        d.SetupChangePeriod(1);
        showAndWait(d);
        ASSERT_EQ(QApplication::focusWidget(), d.edStartDate);
        dialogs.reset();
        if (!c.typedStart) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settleYearWindow();
            ASSERT_EQ(QApplication::focusWidget(), d.edEndDate);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeKeys(c.keys);
        test::click(d.btSave);
        settleYearWindow();
        EXPECT_EQ(str(dialogs.messages.join(u'|')), "");
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(str(stored().join(QStringLiteral("; "))), str(c.after.join(QStringLiteral("; "))));
    }
}

}  // namespace year_windows_say_why
}  // namespace vlt
