// The chart's windows: the account list, the group manager, the account picker, the "in use"
// guard of deletions, the chart printout and the main window's commands.
#include <gtest/gtest.h>

#include <QRadioButton>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/startup/TfiMain.h"
#include "platform/StringGrid.h"
#include "reference/ReferenceHooks.h"
#include "reference/chart/ChartStore.h"
#include "reference/chart/TfiLogTables.h"
#include "reference/chart/TfiNewLog.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/chart/TfiPrnLS.h"
#include "reference/chart/TfiViewLog.h"
#include "ShippedScenarios.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::chart;

namespace {

using test::str;

class ChartWindows : public ::testing::Test {
protected:
    test::DataRoot root;
    ChartStore store{root.dm()};

    // Every test starts signed in as admin in company "D", so each window built later reads that
    // user's rights; tests that need another user sign in again before building the window.
    void SetUp() override { root.signIn(QStringLiteral("D"), QStringLiteral("admin")); }
    // Qualifies a table name in the shared scope, so the raw SQL in the tests reaches the same
    // tables that the store and the windows read.
    QString q(const char* table) { return root.db().qualified(Scope::Shared, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { root.db().exec(sql, binds); }
    // Collects the text of every message box and question shown through the test dialog hooks.
    // Tests compare the whole list, so a case that expects an exact list clears it first.
    QStringList& messages() { return test::dialogs().messages; }

    // The grid row whose code is given, or -1.
    static int rowOf(const StringGrid* g, const QString& code) {
        // Starts at row 1 because row 0 of a grid is its title row. The code is in column 0, and
        // the first match wins.
        for (int r = 1; r < g->rowCount(); ++r)
            if (g->cell(0, r) == code) return r;
        return -1;
    }
    // Column 0 of every data row, in grid order, so that a whole list and its order can be
    // compared at once.
    static QStringList codes(const StringGrid* g) {
        QStringList out;
        for (int r = 1; r < g->rowCount(); ++r) out << g->cell(0, r);
        return out;
    }
};

// The purchase account that the in-use tests try to delete. lineIn and scenarioIn below write rows
// with these same key fields.
const LogKey kPurchase{Expense, QStringLiteral("20"), QStringLiteral("00"), 1, 1};  // 20.00.024

}  // namespace

// ---- Account list ---------------------------------------------------------------------------

TEST_F(ChartWindows, ChangeButtonOnlyForAdminOnTheTaxisPage) {
    // Only the exact user name "admin" on page 2 enables the button. "Admin" is refused, so the
    // name comparison is case sensitive, and other users are refused too.
    const struct {
        const char* user;
        int page;
        bool enabled;
    } cases[] = {{"admin", 0, false}, {"admin", 1, false}, {"admin", 2, true}, {"Admin", 2, false}, {"maria", 2, false}};
    for (const auto& c : cases) {
        root.signIn(QStringLiteral("D"), QString::fromLatin1(c.user));
        // A new window for each case, so that it reads the user who was just signed in. Its button
        // starts disabled before any page is chosen.
        TfiViewLog w;
        EXPECT_FALSE(w.btChange->isEnabled());
        w.pcLogs->setCurrentIndex(c.page);
        EXPECT_EQ(w.btChange->isEnabled(), c.enabled) << c.user << " page " << c.page;
        EXPECT_EQ(w.gbTaxis->isHidden(), c.page != 2);
    }
}

TEST_F(ChartWindows, ListShowsAccountsByPageWithTheirRate) {
    // A rate of 10 in force now for the normal regime's low class; an income class without a rate
    // leaves the list, a tax-only account without one stays with an empty code.
    exec(QStringLiteral("UPDATE %1 SET Value = 10 WHERE FPADate = '2099/12/31' AND FPAType = 1 AND FPAKat = 2").arg(q("FpaValues")));
    // With this class's rate gone, 70.00.004 drops out of the income list, which the check on 92
    // proves.
    exec(QStringLiteral("DELETE FROM %1 WHERE FPAType = 2 AND FPAKat = 3").arg(q("FpaValues")));
    // A tax-only account in the same class that now has no rate. It stays on the tax page with an
    // empty code, so that page has the title row plus two accounts, three rows in all.
    exec(QStringLiteral("INSERT INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat) VALUES (3, '08', '00', 2, 3)").arg(q("Log")));
    TfiViewLog w;
    EXPECT_EQ(rowOf(w.sgLogsEs, QStringLiteral("70.00.004")), -1);
    EXPECT_EQ(w.sgLogsTaxis->rowCount(), 3);  // 08.00.024 and the one without a code
    EXPECT_GE(rowOf(w.sgLogsTaxis, QString()), 1);
    // The tax page carries the routing columns as well, hence 22 columns against 4 on the income
    // page.
    EXPECT_EQ(w.sgLogsEs->colCount(), 4);
    EXPECT_EQ(w.sgLogsTaxis->colCount(), 22);

    const struct {
        const char* code;
        const char* rate;
    } cases[] = {{"70.00.010", "10%"}, {"70.00.000", "0%"}, {"73.01.024", "24%"}};
    for (const auto& c : cases) {
        const int r = rowOf(w.sgLogsEs, QString::fromLatin1(c.code));
        ASSERT_GE(r, 1) << c.code;
        // Choosing a row fills the detail edits from that account: the rate text and the type
        // name.
        w.sgLogsEs->setRow(r);
        EXPECT_EQ(str(w.edFpa->text()), c.rate);
        EXPECT_EQ(w.edType->text(), QStringLiteral("Εσόδων"));
    }
    // Page 2 is the tax page. Choosing 08.00.024 fills the routing edits: periodic codes 303 with
    // a plus and 312 with a minus, and E3 code 106 with a plus.
    w.pcLogs->setCurrentIndex(2);
    w.sgLogsTaxis->setRow(rowOf(w.sgLogsTaxis, QStringLiteral("08.00.024")));
    EXPECT_EQ(w.edTaxisBook->text(), QStringLiteral("Κανένα Βιβλίο"));
    EXPECT_EQ(w.edTaxisPer->text(), QStringLiteral("Κωδικό : 303(+) και     312(-)"));
    EXPECT_EQ(w.edTaxisE3->text(), QStringLiteral("Κωδικό : 106(+)"));
    EXPECT_EQ(w.edTaxisSyn->text(), QStringLiteral("Κανονικά"));
}

TEST_F(ChartWindows, ChangeWritesOnlyRoutingAndMyData) {
    const LogKey self{Taxis, QStringLiteral("08"), QStringLiteral("00"), 1, 1};
    // Sets a stored TaxisEnimSyn of 2, a counter of 5 and a clearance code containing a double
    // quote. This lets the test see that a change keeps all three and that a quote survives the
    // write.
    exec(QStringLiteral("UPDATE %1 SET TaxisEnimSyn = 2, IsActive = 5, TaxisFPAEkaCode = '9\"9' WHERE Type = 3").arg(q("Log")));
    // The routing before the change is the baseline. The expected result is this baseline with
    // only the edited fields replaced.
    const Routing before = store.account(self)->routing;
    TfiViewLog w;
    w.pcLogs->setCurrentIndex(2);
    w.sgLogsTaxis->setRow(rowOf(w.sgLogsTaxis, QStringLiteral("08.00.024")));
    // The next dialog opened modally runs this lambda instead of its own event loop, and the value
    // it returns becomes the dialog's result.
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& e = dynamic_cast<TfiNewLog&>(d);
        EXPECT_TRUE(e.ChangeMode);
        EXPECT_FALSE(e.gbGeneral->isEnabled());
        EXPECT_FALSE(e.rgTaxisEnimSyn->isEnabled());
        EXPECT_EQ(e.edDescr->text(), QStringLiteral("Αυτοπαραδόσεις - ιδιοχρησιμοποιήσεις ΑΥΤΟΠΑΡΑΔΟΣΕΙΣ ( με ΦΠΑ 24% )"));
        EXPECT_TRUE(e.chIncomeXar->isChecked());
        EXPECT_EQ(e.cbIncomeType->currentIndex(), 22);
        e.edE3Code->setText(QStringLiteral("181"));
        e.rgTaxisType->button(1)->setChecked(true);
        e.rgTaxisEnimSyn->button(3)->setChecked(true);  // not written in a change
        e.cbMyDataEidosPar->setCurrentIndex(20);
        e.btSave->click();
        return e.result();
    });
    w.btChange->click();
    // An empty queue proves the change dialog was actually opened and consumed the lambda.
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_TRUE(messages().isEmpty());

    const auto after = store.account(self);
    ASSERT_TRUE(after);
    // The counter stays at 5, so saving a change does not touch IsActive.
    EXPECT_EQ(after->IsActive, 5);
    Routing expected = before;
    expected.TaxisE3Code = QStringLiteral("181");
    expected.TaxisType = 1;
    expected.MyDataEidosPar = 20;
    expected.TaxisFPAEka = true;  // ticked because the row holds a clearance code
    EXPECT_EQ(after->routing, expected);  // the periodic codes, signs, clearance code and myDATA as they were
    EXPECT_EQ(after->routing.TaxisEnimSyn, 2);
    // The list shows the change and stays on the account.
    EXPECT_EQ(w.sgLogsTaxis->cell(0, w.sgLogsTaxis->row()), QStringLiteral("08.00.024"));
    EXPECT_EQ(w.edTaxisE3->text(), QStringLiteral("Κωδικό : 181(+)"));
}

// A routing code left as it was entered (Tab or Enter through it) ticks nothing again: a box
// unticked by hand stays so, in a new account and in a change, and is stored so; a code changed
// ticks its box as it is left.
TEST_F(ChartWindows, ARoutingCodeLeftUnchangedLeavesItsTickAsSet) {
    const LogKey self{Taxis, QStringLiteral("08"), QStringLiteral("00"), 1, 1};
    // Stores the periodic tick and code 303, so the change dialog opens with the box ticked and
    // the code filled.
    exec(QStringLiteral("UPDATE %1 SET TaxisFPAPer = 1, TaxisFPAPerCode = '303' WHERE Type = 3 AND PrimeLog = '08' "
                        "AND SecLog = '00' AND FPAType = 1 AND FPAKat = 1")
             .arg(q("Log")));
    // Unticks the periodic box, passes through its code with the key, then types another code.
    const auto untickAndPassThrough = [](TfiNewLog& e, Qt::Key key) {
        e.show();
        e.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        ASSERT_TRUE(e.chFPAPer->isChecked());
        QTest::mouseClick(e.chFPAPer, Qt::LeftButton);
        ASSERT_FALSE(e.chFPAPer->isChecked());
        e.edFPAPerCode->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(e.edFPAPerCode->hasFocus());
        // The key moves focus out of the field. The checks that follow show that leaving an
        // unchanged code does not tick the box again.
        QTest::keyClick(e.edFPAPerCode, key);
        EXPECT_FALSE(e.edFPAPerCode->hasFocus());
        EXPECT_FALSE(e.chFPAPer->isChecked());
        EXPECT_EQ(e.edFPAPerCode->text(), QStringLiteral("303"));
    };
    // The whole scenario runs once with Tab and once with Return, since both keys leave the field.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        {
            SCOPED_TRACE("a new account");
            TfiNewLog e;
            // Chooses the tax type at index 2 and runs the type-change handler by hand, so the
            // tax-only fields apply before typing.
            e.cbLogType->setCurrentIndex(2);
            e.cbLogTypeChange();
            e.show();
            e.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
            e.edFPAPerCode->setFocus(Qt::TabFocusReason);
            test::type(e.edFPAPerCode, QStringLiteral("303"));
            QTest::keyClick(e.edFPAPerCode, key);
            // Typing 303 into an empty field counts as a change, so leaving it ticks the box.
            ASSERT_TRUE(e.chFPAPer->isChecked());  // typed: ticked as it is left
            untickAndPassThrough(e, key);
            e.edFPAPerCode->setFocus(Qt::TabFocusReason);
            // A different code, 312, counts as a change again, so leaving the field ticks the box
            // that was unticked by hand.
            test::type(e.edFPAPerCode, QStringLiteral("312"));
            QTest::keyClick(e.edFPAPerCode, key);
            EXPECT_TRUE(e.chFPAPer->isChecked());
        }
        {
            SCOPED_TRACE("a change");
            TfiViewLog w;
            w.pcLogs->setCurrentIndex(2);
            w.sgLogsTaxis->setRow(rowOf(w.sgLogsTaxis, QStringLiteral("08.00.024")));
            test::dialogs().modals.enqueue([&](QDialog& d) {
                auto& e = dynamic_cast<TfiNewLog&>(d);
                untickAndPassThrough(e, key);
                e.btSave->click();
                return e.result();
            });
            w.btChange->click();
            EXPECT_TRUE(test::dialogs().modals.isEmpty());
            const auto after = store.account(self);
            ASSERT_TRUE(after);
            // The unticked box is stored unticked, and the code stays as it was.
            EXPECT_FALSE(after->routing.TaxisFPAPer);
            EXPECT_EQ(after->routing.TaxisFPAPerCode, QStringLiteral("303"));
            // Puts the stored tick back, so the Return pass starts its change case from a ticked
            // box as the Tab pass did.
            exec(QStringLiteral("UPDATE %1 SET TaxisFPAPer = 1 WHERE Type = 3 AND PrimeLog = '08' AND SecLog = '00' "
                                "AND FPAType = 1 AND FPAKat = 1")
                     .arg(q("Log")));
        }
    }
    // None of the passes showed any message.
    EXPECT_TRUE(messages().isEmpty());
}

// ---- In use -------------------------------------------------------------------------------------

class InUse : public ChartWindows {
protected:
    // Two companies, each with a fiscal year; the second is the open one.
    void SetUp() override {
        ChartWindows::SetUp();
        // Removes the shipped scenarios first, so that no base row already uses the purchase
        // account.
        test::removeShippedScenarios(root.db());
        // Builds two companies, each with a Xrisi row, fiscal year 1 and a shared Comps entry. The
        // second company, made last, is the open one.
        for (const char* afm : {"094000001", "094000002"}) {
            root.createCompany(QString::fromLatin1(afm));
            exec(QStringLiteral("INSERT INTO comp.Xrisi (Descr) VALUES ('2025')"));
            root.createYear(QString::fromLatin1(afm), 1);
            exec(QStringLiteral("INSERT INTO %1 (Afm, CompName) VALUES (?, ?)").arg(q("Comps")), {QString::fromLatin1(afm), QStringLiteral("Α")});
        }
    }
    // Writes one movement line that uses the purchase account into the given schema's Kiniseis.
    void lineIn(const QString& schema) {
        exec(QStringLiteral("INSERT INTO %1.Kiniseis (ParAA, KinisiNbr, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat) "
                            "VALUES (1, 1, 2, '20', '00', 1, 1)")
                 .arg(schema));
    }
    // Writes a scenario line that uses the purchase account. Its description holds double quotes.
    void scenarioIn(const QString& schema) {
        exec(QStringLiteral("INSERT INTO %1.SenLogs (ParCatCode, Descr, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat) "
                            "VALUES ('ΤΑΜ', 'Ο \"ΠΡΩΤΟΣ\"', 2, '20', '00', 1, 1)")
                 .arg(schema));
    }
    // Attaches the first company's fiscal year (not the open one) for a write, and detaches it.
    void inFirstCompany(const char* folder, const std::function<void()>& write) {
        // Folder "1" is that company's fiscal year file, and "." is the company's own file. It is
        // attached as "other" and detached after the write, so nothing extra is left attached for
        // the store's own checks.
        root.db().attach(root.path() + QStringLiteral("/Data/094000001/") + QString::fromLatin1(folder) + QStringLiteral("/data.sqlite"),
                         QStringLiteral("other"));
        write();
        root.db().detach(QStringLiteral("other"));
    }
    // Deletes 20.00.024 from the list; returns the messages shown.
    QStringList deleteFromList() {
        // Page 1 is the expense page. The returned messages are not cleared here, so callers clear
        // them when they need one delete's messages alone.
        TfiViewLog w;
        w.pcLogs->setCurrentIndex(1);
        w.sgLogsEx->setRow(rowOf(w.sgLogsEx, QStringLiteral("20.00.024")));
        w.btDelete->click();
        return messages();
    }
};

TEST_F(InUse, AnAccountWithADriftedCounterIsKeptWhileAnythingUsesIt) {
    const QString refusal = QStringLiteral(
        "Δεν μπορείτε να διαγράψετε το λογαριασμό \"20.00.024-Αγορές εμπορευμάτων ΧΟΝΔΡΙΚΩΣ ( με ΦΠΑ 24% )\" γιατί "
        "χρησιμοποιείται από την εφαρμογή");
    const struct {
        const char* where;
        std::function<void()> use;
    } cases[] = {
        {"counter", [this] { exec(QStringLiteral("UPDATE %1 SET IsActive = 1 WHERE Type = 2").arg(q("Log"))); }},
        {"open fiscal year", [this] { lineIn(QStringLiteral("xrisi")); }},
        {"other company's fiscal year", [this] { inFirstCompany("1", [this] { lineIn(QStringLiteral("other")); }); }},
        {"other company without a year", [this] { inFirstCompany(".", [this] { lineIn(QStringLiteral("other")); }); }},
        {"other company's scenarios", [this] { inFirstCompany(".", [this] { scenarioIn(QStringLiteral("other")); }); }},
        {"shared scenarios", [this] { scenarioIn(QStringLiteral("main")); }},
    };
    // Each way of use is tried alone, including a counter value with no real use behind it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // Each case on a clean slate: no use anywhere, counter 0.
        exec(QStringLiteral("UPDATE %1 SET IsActive = 0").arg(q("Log")));
        exec(QStringLiteral("DELETE FROM main.SenLogs"));
        exec(QStringLiteral("DELETE FROM xrisi.Kiniseis"));
        inFirstCompany("1", [&] { exec(QStringLiteral("DELETE FROM other.Kiniseis")); });
        inFirstCompany(".", [&] {
            exec(QStringLiteral("DELETE FROM other.Kiniseis"));
            exec(QStringLiteral("DELETE FROM other.SenLogs"));
        });
        // The baseline. With nothing in use the store reports the account free, so the true result
        // after c.use() comes from that case alone.
        EXPECT_FALSE(store.accountInUse(kPurchase));
        c.use();
        EXPECT_TRUE(store.accountInUse(kPurchase));
        messages().clear();
        // Exactly one message, the refusal. No deletion question comes before it, and the account
        // stays.
        EXPECT_EQ(deleteFromList(), QStringList{refusal});
        EXPECT_TRUE(store.account(kPurchase));
    }
    // Nothing stays attached after the checks.
    for (const QVariantList& db : root.db().select(QStringLiteral("PRAGMA database_list")))
        EXPECT_TRUE(db[1].toString() != QLatin1String("chkcomp") && db[1].toString() != QLatin1String("chkyear"));
}

TEST_F(InUse, AnUnusedAccountGoesAfterTheQuestionAndLowersItsCategory) {
    // The category counter before the delete. One successful delete of an account under it lowers
    // the counter by one, for example from 3 to 2.
    const int before = store.category(QStringLiteral("20"), QStringLiteral("00"))->IsActive;
    // The first question is answered No, which keeps the account. The second is answered Yes,
    // which deletes it.
    test::dialogs().answers.enqueue(Answer::No);
    test::dialogs().answers.enqueue(Answer::Yes);
    deleteFromList();
    EXPECT_TRUE(store.account(kPurchase));
    deleteFromList();
    EXPECT_FALSE(store.account(kPurchase));
    const QString question = QStringLiteral(
        "Θέλετε να γίνει η διαγραφή του Τριτοβάθμιου Λογαριασμών \"20.00.024-Αγορές εμπορευμάτων ΧΟΝΔΡΙΚΩΣ ( με ΦΠΑ 24% )\"");
    // The same question is asked both times, and no refusal appears since nothing uses the
    // account.
    EXPECT_EQ(messages(), (QStringList{question, question}));
    // Only the delete that went through lowers the counter, so the drop is one and not two.
    EXPECT_EQ(store.category(QStringLiteral("20"), QStringLiteral("00"))->IsActive, before - 1);
}

TEST_F(InUse, ACategoryWithADriftedCounterIsKeptWhileAnythingUsesIt) {
    // Category 54 under group 08, unused and with a counter of 0. Each case below then gives it
    // one kind of use.
    exec(QStringLiteral("INSERT INTO %1 (PrimeLogCode, Code, Descr, IsActive, IsQxLog) VALUES ('08', '54', 'ΤΕΛΗ', 0, 0)").arg(q("SecLog")));
    const struct {
        const char* where;
        const char* sql;
    } cases[] = {{"counter", "UPDATE main.SecLog SET IsActive = 3 WHERE Code = '54'"},
                 {"account", "INSERT INTO main.Log (Type, PrimeLog, SecLog, FPAType, FPAKat) VALUES (3, '08', '54', 1, 0)"},
                 {"document type", "INSERT INTO main.ParTeam (ParCatCode, PrimeLog, SecLog) VALUES ('ΤΑΜ', '08', '54')"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // The counter of 3 alone is enough to refuse, even with no account or document type behind
        // it.
        exec(QString::fromUtf8(c.sql));
        messages().clear();
        TfiLogTables w;
        // Row 1 is group 08, as the group manager test asserts.
        w.sgPrimeLog->setRow(1);  // group 08
        w.sgSecLog->setRow(rowOf(w.sgSecLog, QStringLiteral("54")));
        // The button stays enabled for a category in use. The refusal comes only when it is
        // clicked.
        EXPECT_TRUE(w.btDeleteSec->isEnabled());
        w.btDeleteSec->click();
        EXPECT_EQ(messages(), QStringList{msg::categoryInUse()});
        EXPECT_TRUE(store.category(QStringLiteral("08"), QStringLiteral("54")));
        // Undoes all three kinds of use, so the next case tests its own use alone.
        exec(QStringLiteral("UPDATE main.SecLog SET IsActive = 0 WHERE Code = '54'"));
        exec(QStringLiteral("DELETE FROM main.Log WHERE SecLog = '54'"));
        exec(QStringLiteral("DELETE FROM main.ParTeam"));
    }
}

// ---- Group manager ------------------------------------------------------------------------------

TEST_F(ChartWindows, GroupManagerMakesCategoriesUnderTaxisGroupsOnly) {
    TfiLogTables w;
    // Tax group 08 is the first row, and its categories can be made and deleted.
    ASSERT_EQ(w.sgPrimeLog->cell(0, 1), QStringLiteral("08"));
    EXPECT_TRUE(w.btInsertSec->isEnabled());
    EXPECT_TRUE(w.btDeleteSec->isEnabled());
    // Under income group 70 no category can be made or deleted, but the built-in ones can still be
    // changed.
    w.sgPrimeLog->setRow(rowOf(w.sgPrimeLog, QStringLiteral("70")));
    EXPECT_EQ(codes(w.sgSecLog), (QStringList{"00", "01", "10", "11"}));
    EXPECT_FALSE(w.btInsertSec->isEnabled());
    EXPECT_FALSE(w.btDeleteSec->isEnabled());  // a built-in category of an income group
    EXPECT_TRUE(w.btChangeSec->isEnabled());

    // A new category in the tax-only group, typed with quotes; the dialog stays for the next one.
    w.sgPrimeLog->setRow(1);
    const QString descr = QStringLiteral("ΤΕΛΗ 'Α' \"Β\"");
    test::dialogs().modals.enqueue([&](QDialog& d) {
        auto& s = dynamic_cast<TfiNewSecLog&>(d);
        EXPECT_EQ(s.edGroupCode->text(), QStringLiteral("08"));
        s.edCode->setText(QStringLiteral("5"));
        // A one-character code is refused with a message, and the dialog keeps the typed text.
        s.btSaveClick();
        s.edCode->setText(QStringLiteral("54"));
        s.edDescr->setText(descr);
        // A valid save shows the saved message and empties both fields, ready for the next
        // category. Returning Rejected then closes the dialog.
        s.btSaveClick();
        EXPECT_TRUE(s.edCode->text().isEmpty());
        EXPECT_TRUE(s.edDescr->text().isEmpty());
        return int(QDialog::Rejected);
    });
    w.btInsertSec->click();
    EXPECT_EQ(messages(), (QStringList{msg::categoryCodeTooShort(), msg::categorySaved()}));
    // After the dialog closes, the category list shows the new category after 00.
    EXPECT_EQ(codes(w.sgSecLog), (QStringList{"00", "54"}));
    const auto made = store.category(QStringLiteral("08"), QStringLiteral("54"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Descr, descr);

    // Unused and made by the user: it can go at once.
    w.sgSecLog->setRow(2);
    test::dialogs().answers.enqueue(Answer::Yes);
    w.btDeleteSec->click();
    // The question quotes the description exactly as typed, single and double quotes included.
    EXPECT_EQ(messages().last(), QStringLiteral("Θέλετε να γίνει η διαγραφή της Δευτεροβάμιας Κατηγορίας Λογαριασμών \"54-") + descr +
                                     QLatin1Char('"'));
    EXPECT_FALSE(store.category(QStringLiteral("08"), QStringLiteral("54")));
}

// ---- Account picker -----------------------------------------------------------------------------

TEST_F(ChartWindows, PickerOffersTheAllowedGroupsAndTheSidesTaxisAccounts) {
    // A tax-only account routed to the expense book stays out of an income picker.
    exec(QStringLiteral("INSERT INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisType) VALUES (3, '08', '00', 1, 0, 2)").arg(q("Log")));
    AccountFilter f;
    // The third pair holds quote characters. It must match nothing and must not break the picker's
    // query.
    f.pairs = {{QStringLiteral("70"), QStringLiteral("00")}, {QStringLiteral("73"), QStringLiteral("01")}, {QStringLiteral("7'0"), QStringLiteral("0\"")}};
    f.side = Income;
    f.regime = 2;
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<TfiOpenLog&>(d);
        // With allowed groups given, the picker opens on the accounts page, titled for the income
        // side.
        EXPECT_EQ(p.pcLogs->currentIndex(), 0);
        EXPECT_EQ(p.pcLogs->tabText(0), QStringLiteral("Λογαριασμοί Εσόδων"));
        // The reduced regime and the accounts without VAT of the two categories.
        EXPECT_EQ(codes(p.sgLogs), (QStringList{"70.00.000", "70.00.017", "70.00.009", "70.00.004", "73.01.000", "73.01.017",
                                                "73.01.009", "73.01.004"}));
        // Only 08.00.024 appears among the tax accounts, so the account inserted above is left
        // out.
        EXPECT_EQ(codes(p.sgTaxis), QStringList{"08.00.024"});
        // The first two cells are skipped. The rest are the routing fields of that row in grid
        // order.
        EXPECT_EQ(p.sgTaxis->rowCells(1).mid(2),
                  (QStringList{"3", "08", "00", "1", "1", "0", "1", "303", "0", "", "1", "106", "+", "0"}));
        // Row 3 is 70.00.009, whose key carries class fields 2 and 2, as the check on 414 shows.
        p.sgLogs->setRow(3);
        p.btSelectClick();
        return p.result();
    });
    const auto picked = TfiOpenLog::Pick(f, farDate());
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->key, (LogKey{Income, QStringLiteral("70"), QStringLiteral("00"), 2, 2}));
    EXPECT_EQ(picked->code, QStringLiteral("70.00.009"));
    EXPECT_FALSE(picked->fromTaxisPage);

    // The classes of old rates only when the caller allows them.
    f.regime.reset();
    f.firstClassesOnly = false;
    EXPECT_EQ(store.pickerAccounts(f, farDate()).size(), 14 + 1);
    exec(QStringLiteral("INSERT INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisType) VALUES (1, '70', '00', 1, 4, -1)").arg(q("Log")));
    EXPECT_EQ(store.pickerAccounts(f, farDate()).size(), 14 + 1 + 1);
    f.firstClassesOnly = true;
    EXPECT_EQ(store.pickerAccounts(f, farDate()).size(), 14 + 1);
}

TEST_F(ChartWindows, PickerWithoutAllowedGroupsOffersTheTaxisAccounts) {
    AccountFilter f;
    f.side = Expense;
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& p = dynamic_cast<TfiOpenLog&>(d);
        // Without allowed groups the picker opens on the tax page, and the accounts page holds
        // only the title row and an empty row.
        EXPECT_EQ(p.pcLogs->currentIndex(), 1);
        EXPECT_EQ(p.pcLogs->tabText(0), QStringLiteral("Λογαριασμοί Εξόδων"));
        EXPECT_EQ(p.sgLogs->rowCount(), 2);  // the title row and one empty row
        p.pcLogs->setCurrentIndex(0);
        // Selecting on the empty page shows "no account chosen" and leaves the result Rejected, so
        // the dialog stays open for another choice.
        p.btSelectClick();  // nothing to choose on the empty page
        EXPECT_EQ(p.result(), int(QDialog::Rejected));
        p.pcLogs->setCurrentIndex(1);
        p.btSelectClick();
        return p.result();
    });
    const auto picked = TfiOpenLog::Pick(f, QStringLiteral("2026/03/01"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Δεν έχετε επιλέξει λογαριασμό")});
    ASSERT_TRUE(picked);
    // A pick from the tax page sets fromTaxisPage and copies that row's routing ticks, codes and
    // E3 sign into the result.
    EXPECT_TRUE(picked->fromTaxisPage);
    EXPECT_EQ(picked->key, (LogKey{Taxis, QStringLiteral("08"), QStringLiteral("00"), 1, 1}));
    EXPECT_TRUE(picked->TaxisFPAPer);
    EXPECT_EQ(picked->TaxisFPAPerCode, QStringLiteral("303"));
    EXPECT_TRUE(picked->TaxisE3);
    EXPECT_EQ(picked->TaxisE3Code, QStringLiteral("106"));
    EXPECT_EQ(picked->TaxisE3Prosimo, QStringLiteral("+"));
}

// ---- Printout -----------------------------------------------------------------------------------

TEST_F(ChartWindows, PrintBufferHoldsEveryAccountInTypeOrder) {
    const QList<QStringList> rows = store.fillPrintBuffer();
    // Every account gives one row. Column 0 is the type name, column 1 the sort key and column 2
    // the code.
    ASSERT_EQ(rows.size(), 257);
    EXPECT_EQ(rows.first()[0], QStringLiteral("Εξόδων"));
    EXPECT_EQ(rows.last()[0], QStringLiteral("Τάξης"));
    // Rows are checked in order of type name then sort key, with the two strings joined and
    // compared as text.
    for (int i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1][0] + rows[i - 1][1], rows[i][0] + rows[i][1]);
    EXPECT_EQ(rows.last(), (QStringList{"Τάξης", "08.00.07", "08.00.024", "Αυτοπαραδόσεις - ιδιοχρησιμοποιήσεις ΑΥΤΟΠΑΡΑΔΟΣΕΙΣ ( με ΦΠΑ 24% )",
                                        "", "", "303", "", "106 ( + )", "", "", ""}));
    // The class number of the sort key: the normal regime's 24% after its 6% (07 after 03).
    const auto at = [&](const QString& code) {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i][2] == code) return i;
        return -1;
    };
    EXPECT_LT(at(QStringLiteral("70.00.006")), at(QStringLiteral("70.00.024")));
    // The sort key of 70.00.004 is 70.00.02, so the order follows the key's class number and not
    // the code's last digits.
    EXPECT_EQ(rows[at(QStringLiteral("70.00.004"))][1], QStringLiteral("70.00.02"));
}

TEST_F(ChartWindows, PrintoutBreaksThePageAtEachTypeAndShadesFromWhite) {
    // Three types of 5, 3 and 1 rows; pages of 100 with a header and footer of 10 hold 8 rows.
    QList<QStringList> rows;
    for (int i = 0; i < 5; ++i) rows << QStringList{QStringLiteral("Εξόδων"), QString::number(i)};
    for (int i = 0; i < 3; ++i) rows << QStringList{QStringLiteral("Εσόδων"), QString::number(i)};
    rows << QStringList{QStringLiteral("Τάξης"), QStringLiteral("0")};
    // The six inserts at index 5 make 11 expense rows at indices 0 to 10. The income rows are then
    // at 11 to 13 and the Τάξης row at 14.
    for (int i = 0; i < 6; ++i) rows.insert(5, QStringList{QStringLiteral("Εξόδων"), QStringLiteral("x")});  // 11 expense rows
    report::Heights h;
    h.pageHeader = h.detail = h.pageFooter = 10;
    // Each page has 100 minus 20 for header and footer, leaving 80. That is 8 rows of height 10,
    // so the 11 expense rows take 8 rows and then 3.
    const QList<TfiPrnLS::Page> pages = TfiPrnLS::planPages(rows, 100, h);
    QStringList types;
    QList<QList<int>> details, silver;
    for (const TfiPrnLS::Page& p : pages) {
        types << p.type;
        details.append(QList<int>());
        silver.append(QList<int>());
        for (const report::Band& b : p.bands) {
            // Only detail bands are checked. Each one must belong to its page's type.
            if (b.kind != report::Band::Detail) continue;
            EXPECT_EQ(rows[b.index][0], p.type);
            details.last() << b.index;
            if (b.silver) silver.last() << b.index;
        }
        // Every page begins with a header band and ends with a footer band.
        EXPECT_EQ(p.bands.first().kind, report::Band::PageHeader);
        EXPECT_EQ(p.bands.last().kind, report::Band::PageFooter);
    }
    EXPECT_EQ(types, (QStringList{"Εξόδων", "Εξόδων", "Εσόδων", "Τάξης"}));
    EXPECT_EQ(details, (QList<QList<int>>{{0, 1, 2, 3, 4, 5, 6, 7}, {8, 9, 10}, {11, 12, 13}, {14}}));
    // The shading runs on across a page of the same type and starts white with each type.
    EXPECT_EQ(silver, (QList<QList<int>>{{1, 3, 5, 7}, {9}, {12}, {}}));
}

TEST_F(ChartWindows, PrintoutToPdfNamesTheTypeOnEachPage) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // The check needs pdftotext to read the PDF's text back, so without it the test is skipped
    // rather than failed.
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    const TfiPrnLS report(store.fillPrintBuffer());
    ASSERT_TRUE(report.writePdf(pdf));
    QProcess p;
    // -layout keeps the page layout, UTF-8 keeps the Greek text, and "-" sends the text to
    // standard output.
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // pdftotext separates pages with form feeds. A trailing empty piece after the last form feed
    // is dropped so it does not count as a page.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages.first().contains(QStringLiteral("ΛΟΓΙΣΤΙΚΟ ΣΧΕΔΙΟ")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Λογαριασμοί : Εξόδων")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Ο Λογαριασμός Ενημερώνει")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Λογαριασμοί : Τάξης")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("08.00.024")));
    // The last page shows its own number equal to the total, for example "Σελίδα 5 από 5" for five
    // pages.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Σελίδα %1 από %1").arg(pages.size())));
    int income = 0;
    // Counts the pages headed with the income type. The income rows must reach at least one page.
    for (const QString& page : pages) income += page.contains(QStringLiteral("Λογαριασμοί : Εσόδων"));
    EXPECT_GE(income, 1);
}

// ---- Commands -----------------------------------------------------------------------------------

TEST_F(ChartWindows, MainWindowCommandsOpenTheChartWindows) {
    StartupHooks hooks;
    // The reference startup hooks are installed before the main window is built from them.
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    const struct {
        const char* command;
        const char* window;
    } cases[] = {{"acViewLog", "fiViewLog"}, {"acInsertLog", "fiNewLog"}, {"acLogKategories", "fiLogTables"}};
    for (const auto& c : cases) {
        QString shown;
        // Each command's modal dialog is captured by its object name and rejected at once, so the
        // test can check which window each command opened.
        test::dialogs().modals.enqueue([&](QDialog& d) {
            shown = d.objectName();
            return int(QDialog::Rejected);
        });
        m.runCommand(QString::fromLatin1(c.command));
        EXPECT_EQ(str(shown), c.window) << c.command;
    }
    EXPECT_TRUE(messages().isEmpty());
    // The printout command is only checked to have a handler; it is not run.
    EXPECT_TRUE(m.hasCommandHandler(QStringLiteral("acPrintLS")));
}
