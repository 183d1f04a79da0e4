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
    static void showAndWait(QDialog& d) {
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        settleYearWindow();
    }
};

// A window open with the focus in the field under test, its save button and the field Tab goes to.
struct OpenWindow {
    std::unique_ptr<QDialog> window;
    QWidget* field = nullptr;
    QPushButton* save = nullptr;
    QWidget* next = nullptr;
};

TEST_F(YearWindowsSayWhy, ADatePutBackStopsTheSaveAndTabMovesOnWithIt) {
    const struct Case {
        const char* name;
        std::function<OpenWindow(YearWindowsSayWhy&)> open;
        const char* keys;
        QString message;
        const char* shownAfter;
    } cases[] = {
        {"a divided period's start before the period",
         [](YearWindowsSayWhy& t) {
             auto d = std::make_unique<TfiNewXrisiPrd>(t.periods, t.code);
             d->SetupChangePeriod(2);
             showAndWait(*d);
             d->edStartDate->setFocus(Qt::TabFocusReason);
             TfiNewXrisiPrd* w = d.get();
             return OpenWindow{std::move(d), w->edStartDate, w->btSave, w->edEndDate};
         },
         "150321", yearmsg::periodDatePutBack("15/03/2021", "01/04/2021", "30/06/2021", "01/04/2021"), "01/04/2021"},
        {"a divided period's end after the period",
         [](YearWindowsSayWhy& t) {
             auto d = std::make_unique<TfiNewXrisiPrd>(t.periods, t.code);
             d->SetupChangePeriod(2);
             showAndWait(*d);
             d->edEndDate->setFocus(Qt::TabFocusReason);
             TfiNewXrisiPrd* w = d.get();
             return OpenWindow{std::move(d), w->edEndDate, w->btSave, w->btSave};
         },
         "100721", yearmsg::periodDatePutBack("10/07/2021", "01/04/2021", "30/06/2021", "30/06/2021"), "30/06/2021"},
        {"a new fiscal year's start before the last period's end",
         [](YearWindowsSayWhy& t) {
             auto d = std::make_unique<TfiNewXrisi>(t.afm, t.periods);
             showAndWait(*d);
             d->edDescr->setFocus(Qt::TabFocusReason);
             typeKeys("2022");
             d->edStartDate->setFocus(Qt::TabFocusReason);
             TfiNewXrisi* w = d.get();
             return OpenWindow{std::move(d), w->edStartDate, w->btSave, w->edEndDate};
         },
         "011221", yearmsg::dateBeforeLastPeriod("01/12/2021", "31/12/2021"), "__/__/20__"},
    };
    enum class Way { Save, SaveAsDesktop, Tab };
    for (const Case& c : cases) {
        for (const Way way : {Way::Save, Way::SaveAsDesktop, Way::Tab}) {
            const bool save = way != Way::Tab;
            SCOPED_TRACE(std::string(c.name) + (way == Way::Save            ? ", «Αποθήκευση» at once"
                                                : way == Way::SaveAsDesktop ? ", «Αποθήκευση» clicked as on a desktop, real boxes"
                                                                            : ", Tab"));
            const QStringList periodsBefore = storedPeriods();
            const int yearsBefore = years();
            OpenWindow w = c.open(*this);
            ASSERT_EQ(QApplication::focusWidget(), w.field);
            dialogs.reset();
            typeKeys(c.keys);
            {
                std::optional<test::RealBoxes> boxes;
                if (way == Way::SaveAsDesktop) boxes.emplace();
                if (way == Way::Save) QTest::mouseClick(w.save, Qt::LeftButton);
                else if (way == Way::SaveAsDesktop) test::clickAsDesktop(w.save);
                else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settleYearWindow();
                if (boxes) {
                    EXPECT_EQ(boxes->shown(), 1);
                }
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

TEST_F(YearWindowsSayWhy, ANewPeriodsEmptyEndIsSaidOnTabAndSaveAndExitCloses) {
    keepFirstHalf();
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
        if (save) QTest::mouseClick(d.btSave, Qt::LeftButton);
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
    QTest::mouseClick(d.btExit, Qt::LeftButton);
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

}  // namespace year_windows_say_why
}  // namespace vlt
