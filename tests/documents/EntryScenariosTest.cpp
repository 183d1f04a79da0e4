// Posting scenarios in the entry window: the two pickers, the ready-scenario buttons, the lines
// made from a scenario's accounts and the company's activities, and the counterparty choice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "DocumentFixture.h"
#include "core/DataModule.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/StringGrid.h"
#include "reference/scenarios/ScenarioWindows.h"
#include "reference/scenarios/Scenarios.h"

namespace vlt {
namespace {

using namespace scenarios;
using test::u8;

// Fixture giving each test a fresh test company and an entry window on it. Tests read the window's
// controls and the session's current document to see what a scenario pick wrote.
class EntryScenarios : public ::testing::Test {
protected:
    test::DocumentCompany co;
    std::unique_ptr<TfiTimologia> w;

    void SetUp() override {
        w = std::make_unique<TfiTimologia>();
        doc().IssuerVatCategory = co.session().CurrentCompany.KatFpaCode;
        w->show();
    }
    // The session's current document, by reference: the window writes its header here, so checks
    // on it see what the pick stored.
    ParastatRec& doc() { return co.session().CurrentParastat; }
    Database& db() { return co.db(); }

    // Stores a scenario and then its accounts, each from a row {log type, primary, secondary, VAT
    // category[, activity codes]}. For example, {1, "70", "00", 1} shows on the screen as
    // 70.00.024 at the default date, and category 2 as .013. A failed ASSERT_TRUE here only
    // returns from this helper, so the test goes on with fewer accounts.
    void scenario(Kind kind, const QString& type, const QString& name, bool withMskk, bool noSyn,
                  const QList<QList<QVariant>>& accounts) {
        ScenarioRec s;
        s.ParCatCode = type;
        s.Descr = name;
        s.WithMSKK = withMskk;
        s.NoSyn = noSyn;
        ASSERT_TRUE(insertScenario(db(), kind, s).ok);
        for (const QList<QVariant>& a : accounts) {
            ScenarioAccount acc;
            acc.ParCatCode = type;
            acc.Descr = name;
            acc.LogType = a[0].toInt();
            acc.LogPrimeLog = a[1].toString();
            acc.LogSecLog = a[2].toString();
            acc.LogFPAType = 1;
            acc.LogFPAKat = a[3].toInt();
            // A fifth element limits that account to the listed activity codes; without it the
            // account has none of its own.
            if (a.size() > 4) acc.MSKKCodes = a[4].toStringList();
            ASSERT_TRUE(addAccount(db(), kind, acc).ok);
        }
    }
    // Adds three activities to the company's Mskk table, each with F5 = 0.5. This is the 0.5 the
    // split test later reads from a line's edMSKK.
    void activities() {
        for (const char* code : {"47.11", "46.19", "56.10"})
            db().exec(QStringLiteral("INSERT INTO %1 (F2, Descr, F5) VALUES (?, ?, 0.5)")
                          .arg(db().qualified(Scope::Company, QStringLiteral("Mskk"))),
                      {QString::fromLatin1(code), QStringLiteral("ΔΡΑΣΤΗΡΙΟΤΗΤΑ ") + QString::fromLatin1(code)});
    }
    // "code/activity" of every line that holds an account.
    QStringList lines() {
        QStringList r;
        // The window's lines are numbered from 1 through kMaxLines inclusive. Empty lines are
        // skipped rather than ending the scan, so a gap does not hide the lines after it.
        for (int n = 1; n <= kMaxLines; ++n) {
            const LineControls& l = w->L[size_t(n)];
            if (l.edLogCode->text().isEmpty()) continue;
            r << l.edLogCode->text() + (l.edMSKKCode->text().isEmpty() ? QString() : QLatin1Char('/') + l.edMSKKCode->text());
        }
        return r;
    }
    // Calls the field's exit handler directly, so the type is applied as if the clerk had left the
    // field.
    void setType(const QString& code) {
        w->edParCat->setText(code);
        w->edParCatExit();
    }
    // Answers the scenario picker with the named scenario.
    static void choose(const QString& name) {
        // Queues the answer for the next modal dialog, so it must be called before the action that
        // opens the picker. Grid row 0 is skipped. If two rows carry the name, the last one is
        // selected.
        test::dialogs().modals.enqueue([name](QDialog& d) {
            auto& p = dynamic_cast<TScenarioPicker&>(d);
            for (int r = 1; r < p.dbgEntypa->rowCount(); ++r)
                if (p.dbgEntypa->cell(0, r) == name) p.dbgEntypa->setRow(r);
            EXPECT_EQ(p.chosen()->Descr, name);
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(EntryScenarios, ASplitScenarioGivesOneLinePerActivityAccountByAccount) {
    scenario(Kind::Shared, u8("ΤΠ"), u8("ΑΝΑ ΚΑΔ"), true, false, {{1, "70", "00", 1}, {1, "70", "00", 2}});
    // Without activities: one line per account.
    setType(u8("ΤΠ"));
    choose(u8("ΑΝΑ ΚΑΔ"));
    w->sbSelectSenarioClick();
    EXPECT_EQ(lines(), (QStringList{"70.00.024", "70.00.013"}));
    // Adding activities and picking again replaces the lines instead of adding to them: six lines,
    // not eight. Two accounts times three activities gives 2 × 3 = 6.
    activities();
    choose(u8("ΑΝΑ ΚΑΔ"));
    w->sbSelectSenarioClick();
    EXPECT_EQ(lines(), (QStringList{"70.00.024/47.11", "70.00.024/46.19", "70.00.024/56.10", "70.00.013/47.11",
                                    "70.00.013/46.19", "70.00.013/56.10"}));
    EXPECT_EQ(w->L[1].edMSKK->Value(), 0.5);
    EXPECT_EQ(w->edSenario->text(), u8("ΑΝΑ ΚΑΔ"));
    EXPECT_EQ(doc().Senario.str(), u8("ΑΝΑ ΚΑΔ"));
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

// Account 1 keeps its two codes in the order given. Account 2 names only 99.99, which is not one
// of the company's activities, and account 3 names none, so neither of them yields a line.
TEST_F(EntryScenarios, ACompanyScenarioSplitsEachAccountOverItsOwnActivities) {
    activities();
    scenario(Kind::Company, u8("ΤΠ"), u8("ΔΙΚΟ"), true, false,
             {{1, "70", "00", 1, QStringList{"56.10", "47.11"}}, {1, "70", "00", 2, QStringList{"99.99"}},
              {1, "70", "00", 3}});
    test::press(w->edParCat, Qt::Key_F4);  // from the type field F4 does nothing
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    w->edSenario->setFocus();
    choose(u8("ΔΙΚΟ"));
    test::press(w->edSenario, Qt::Key_F4);
    EXPECT_EQ(lines(), (QStringList{"70.00.024/56.10", "70.00.024/47.11"}));
    EXPECT_EQ(doc().ParCatType.str(), u8("ΤΠ"));  // the scenario's type, none having been chosen
}

// Codes and rates follow the document date. At the default date, category 1 is 24 (70.00.024);
// dated 15/06/2009, the same account becomes 70.00.019 at 19.
TEST_F(EntryScenarios, CodesAndRatesAreTakenAtTheDocumentDateOrTheFarDate) {
    scenario(Kind::Shared, u8("ΤΠ"), u8("ΑΠΛΟ"), false, false, {{1, "70", "00", 1}});
    setType(u8("ΤΠ"));
    choose(u8("ΑΠΛΟ"));
    w->sbSelectSenarioClick();
    EXPECT_EQ(lines(), QStringList{"70.00.024"});
    EXPECT_EQ(w->L[1].edFPAValue->Value(), 24);
    doc().ParDate = QStringLiteral("15/06/2009");
    choose(u8("ΑΠΛΟ"));
    w->sbSelectSenarioClick();
    EXPECT_EQ(lines(), QStringList{"70.00.019"});
    EXPECT_EQ(w->L[1].edFPAValue->Value(), 19);
}

// A shared and a company scenario share the same type and name, both with NoSyn. With a type
// chosen, only the shared picker ticks cbNoSyn and copies the scenario name into edAitia.
TEST_F(EntryScenarios, WithATypeChosenOnlyASharedScenarioTicksNoCounterparty) {
    scenario(Kind::Shared, u8("ΤΠ"), u8("ΧΩΡΙΣ"), false, true, {{1, "70", "00", 1}});
    scenario(Kind::Company, u8("ΤΠ"), u8("ΧΩΡΙΣ"), false, true, {{1, "70", "00", 1}});
    setType(u8("ΤΠ"));
    choose(u8("ΧΩΡΙΣ"));
    w->sbSelectSenarioCompClick();
    EXPECT_FALSE(w->cbNoSyn->isChecked());
    choose(u8("ΧΩΡΙΣ"));
    w->sbSelectSenarioClick();
    EXPECT_TRUE(w->cbNoSyn->isChecked());
    EXPECT_EQ(w->edAitia->text(), u8("ΧΩΡΙΣ"));
    EXPECT_TRUE(doc().NoSyn);
}

TEST_F(EntryScenarios, TheDailyZButtonTakesTheTypeOfItsScenario) {
    setType(u8("ΤΠ"));
    ASSERT_EQ(w->btSenaria[0]->objectName(), QStringLiteral("btZ"));
    // The label is filled first so that the check can tell it was cleared by the button.
    w->lbMyDataEidosPar->setText(QStringLiteral("stale"));
    w->btSenaria[0]->click();
    // The myDATA labels follow the type and lines the scenario set (no amounts yet: no type).
    EXPECT_EQ(w->lbMyDataEidosPar->text(), QString());
    EXPECT_EQ(doc().ParCatType.str(), u8("Ζ"));
    EXPECT_EQ(w->edParCat->text(), u8("Ζ"));
    EXPECT_EQ(w->edSenario->text(), u8("ΗΜΕΡΗΣΙΟ ΔΕΛΤΙΟ Ζ"));
    EXPECT_EQ(lines(), (QStringList{"70.01.024", "70.01.013", "70.01.006"}));
    EXPECT_TRUE(w->cbNoSyn->isChecked());
    // Each button applies its reserved scenario.
    for (int i = 0; i < 7; ++i) {
        w->btSenaria[size_t(i)]->click();
        EXPECT_EQ(w->edSenario->text(), builtInNames()[i]) << i;
        EXPECT_FALSE(lines().isEmpty()) << i;
    }
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

TEST_F(EntryScenarios, ATypeWithoutScenariosOrAQuoteInTheFieldSaysSoAndChangesNothing) {
    // An unknown type, and typed text holding a quote, each make both pickers give the no-scenario
    // message once and leave the lines and the scenario field empty.
    for (const QString& typed : {u8("ΤΠΥ"), QStringLiteral("Τ'Π"), QStringLiteral("' OR 1=1 --")}) {
        test::dialogs().reset();
        w->edParCat->setText(typed);
        w->sbSelectSenarioClick();
        w->sbSelectSenarioCompClick();
        EXPECT_EQ(test::dialogs().messages, (QStringList{msg::noScenarioForType(), msg::noScenarioForType()}))
            << typed.toStdString();
        EXPECT_TRUE(lines().isEmpty());
        EXPECT_EQ(w->edSenario->text(), QString());
    }
}

}  // namespace
}  // namespace vlt
