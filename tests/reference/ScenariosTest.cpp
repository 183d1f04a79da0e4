// Posting scenarios, shared and of the company: the reserved scenarios a fresh data root ships,
// the editor's refusals, the account counters, the activities of a company scenario's account
// and the copy of another company's scenarios.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "core/CompanyDatabases.h"
#include "core/Rights.h"
#include "core/startup/TfiMain.h"
#include "platform/StringGrid.h"
#include "reference/CompanyCopy.h"
#include "reference/ReferenceHooks.h"
#include "reference/chart/TfiOpenLog.h"
#include "reference/scenarios/ScenarioWindows.h"
#include "reference/scenarios/Scenarios.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::scenarios;

namespace {

using test::str;
using test::u8;

// Exercises posting scenarios through their free functions and their editor windows, each test
// starting from a data root with company kAfm, one year and a sign-in at rights level "D". The
// fixture helpers write scenarios and accounts through insertScenario and addAccount, and read
// back the usage counter that the shared Log keeps per account key. Dialogs are scripted through
// test::dialogs(): queued modal handlers, answers and inputs are consumed as the code under test
// opens them, and the shown messages are collected for comparison. The ScenarioCopy fixture adds a
// second company, kOther, whose scenarios are copied over the current company's own.
const QString kAfm = QStringLiteral("123456789");
const QString kOther = QStringLiteral("999999999");

// Every account built or looked up here uses FPA type 1, so account, counter and pickAccount all
// agree on the same Log key.
class Scenarios : public ::testing::Test {
protected:
    test::DataRoot root;

    void SetUp() override {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        root.signIn(QStringLiteral("D"));
    }
    Database& db() { return root.db(); }
    QString q(Scope scope, const char* table) { return db().qualified(scope, QString::fromLatin1(table)); }

    static ScenarioAccount account(const QString& type, const QString& name, int logType, const char* prime,
                                   const char* sec, int fpaKat) {
        ScenarioAccount a;
        a.ParCatCode = type;
        a.Descr = name;
        a.LogType = logType;
        a.LogPrimeLog = QString::fromLatin1(prime);
        a.LogSecLog = QString::fromLatin1(sec);
        a.LogFPAType = 1;
        a.LogFPAKat = fpaKat;
        return a;
    }
    // Reads IsActive of the shared Log row for the key, so each scenario account that uses the
    // account adds one; a missing row reads as 0 through toInt on an invalid value.
    int counter(int type, const char* prime, const char* sec, int fpaKat) {
        return db().scalar(QStringLiteral("SELECT IsActive FROM %1 WHERE Type = ? AND PrimeLog = ? AND SecLog = ? AND "
                                          "FPAType = 1 AND FPAKat = ?")
                               .arg(q(Scope::Shared, "Log")),
                           {type, QString::fromLatin1(prime), QString::fromLatin1(sec), fpaKat})
            .toInt();
    }
    // Fails the calling test at once if the insert is refused, naming the scenario in the failure.
    void addScenario(Kind kind, const QString& type, const QString& name, bool withMskk = false,
                     const QString& tax = {}) {
        ScenarioRec s;
        s.ParCatCode = type;
        s.Descr = name;
        s.WithMSKK = withMskk;
        s.EForosDescr = tax;
        ASSERT_TRUE(insertScenario(db(), kind, s).ok) << str(name);
    }
    QStringList accountCodes(Kind kind, const QString& type, const QString& name) {
        QStringList r;
        for (const ScenarioAccount& a : scenarioAccounts(db(), kind, type, name))
            r << QStringLiteral("%1.%2.%3.%4%5")
                     .arg(a.LogPrimeLog, a.LogSecLog)
                     .arg(a.LogFPAKat)
                     .arg(a.CalcEForo)
                     .arg(a.MSKKCodes.isEmpty() ? QString() : QLatin1Char(':') + a.MSKKCodes.join(QLatin1Char(',')));
        return r;
    }
    // Writes an activity straight into the company's Mskk table, with code in F2 and F5 set to 1.
    void addActivity(const QString& code, const QString& descr) {
        db().exec(QStringLiteral("INSERT INTO %1 (F2, Descr, F5) VALUES (?, ?, 1)").arg(q(Scope::Company, "Mskk")),
                  {code, descr});
    }
    // Answers the account picker with the account of the first page.
    static void pickAccount(int type, const char* prime, const char* sec, int fpaKat) {
        // Row 0 of the grid is its header, so the search starts at row 1; columns 2 to 6 hold
        // type, prime, secondary, FPA type and FPA category. The first matching row is selected
        // and the dialog accepted; if none matches, the test fails and the picker is rejected.
        test::dialogs().modals.enqueue([=](QDialog& d) {
            auto& p = dynamic_cast<chart::TfiOpenLog&>(d);
            p.pcLogs->setCurrentIndex(0);
            for (int r = 1; r < p.sgLogs->rowCount(); ++r)
                if (p.sgLogs->cell(2, r) == QString::number(type) && p.sgLogs->cell(3, r) == QLatin1String(prime) &&
                    p.sgLogs->cell(4, r) == QLatin1String(sec) && p.sgLogs->cell(5, r) == QStringLiteral("1") &&
                    p.sgLogs->cell(6, r) == QString::number(fpaKat)) {
                    p.sgLogs->setRow(r);
                    return int(QDialog::Accepted);
                }
            ADD_FAILURE() << "account not offered " << prime << "." << sec;
            return int(QDialog::Rejected);
        });
    }
};

// Each built-in name must exist as a shared scenario whose type is in ParCat, with at least one
// account whose counter is at least 1 and whose prime/secondary pair belongs to the groups allowed
// for that type.
TEST_F(Scenarios, AFreshDataRootShipsTheSevenReservedScenariosOnItsTypesAndChart) {
    ASSERT_EQ(builtInNames().size(), 7);
    for (const QString& name : builtInNames()) {
        const std::optional<ScenarioRec> s = findScenarioByName(db(), Kind::Shared, name);
        ASSERT_TRUE(s.has_value()) << str(name);
        EXPECT_TRUE(db().scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Code = ?").arg(q(Scope::Shared, "ParCat")),
                                {s->ParCatCode})
                        .isValid())
            << str(name);
        const QList<ScenarioAccount> accounts = scenarioAccounts(db(), Kind::Shared, s->ParCatCode, name);
        ASSERT_FALSE(accounts.isEmpty()) << str(name);
        const QList<QPair<QString, QString>> groups = typeGroups(db(), s->ParCatCode);
        for (const ScenarioAccount& a : accounts) {
            EXPECT_GE(counter(a.LogType, a.LogPrimeLog.toLatin1().constData(), a.LogSecLog.toLatin1().constData(),
                              a.LogFPAKat),
                      1)
                << str(name);
            EXPECT_TRUE(groups.contains({a.LogPrimeLog, a.LogSecLog})) << str(name) << " " << str(a.LogPrimeLog);
        }
    }
    // Of the built-ins, the daily Z is marked NoSyn and sales with normal VAT is not.
    EXPECT_EQ(findScenarioByName(db(), Kind::Shared, u8("ΗΜΕΡΗΣΙΟ ΔΕΛΤΙΟ Ζ"))->NoSyn, true);
    EXPECT_EQ(findScenarioByName(db(), Kind::Shared, u8("ΠΩΛΗΣΕΙΣ ΜΕ ΚΑΝΟΝΙΚΟ ΦΠΑ"))->NoSyn, false);
}

TEST_F(Scenarios, ANameIsUniqueWithinItsTypeOnly) {
    // Both kinds run through the same dialog base, so the same three saves must give the same
    // results for shared and company scenarios.
    for (Kind kind : {Kind::Shared, Kind::Company}) {
        test::dialogs().reset();
        std::unique_ptr<TNewScenarioDialog> d(kind == Kind::Shared ? static_cast<TNewScenarioDialog*>(new TfiNewSenario)
                                                                   : new TfiNewSenarioComp);
        d->edParCode->setText(u8("ΤΠ"));
        d->edSenDescr->setText(u8("ΧΟΝΔΡΙΚΗ"));
        d->cbEForosToSyn->setChecked(true);
        d->btSaveClick();
        d->edSenDescr->setText(u8("ΧΟΝΔΡΙΚΗ"));
        // The second save repeats type ΤΠ and name ΧΟΝΔΡΙΚΗ, so it is refused with nameExists and
        // writes nothing.
        d->btSaveClick();
        EXPECT_EQ(d->edSenDescr->text(), u8("ΧΟΝΔΡΙΚΗ"));  // kept for a correction
        d->edParCode->setText(u8("ΤΠΥ"));
        // The same name under type ΤΠΥ is accepted, so uniqueness is per type; a successful save
        // clears the name, unlike the refused one.
        d->btSaveClick();
        EXPECT_EQ(test::dialogs().messages, (QStringList{msg::saved(), msg::nameExists(), msg::saved()}));
        EXPECT_EQ(d->edSenDescr->text(), QString());
        // The ticked checkbox from the first save is stored as 1.
        EXPECT_EQ(findScenario(db(), kind, u8("ΤΠ"), u8("ΧΟΝΔΡΙΚΗ"))->EForosToSyn, 1);
        EXPECT_TRUE(findScenario(db(), kind, u8("ΤΠΥ"), u8("ΧΟΝΔΡΙΚΗ")).has_value());
    }
    EXPECT_EQ(TfiNewSenarioComp().edEForosDescr2, nullptr);  // one special tax only
}

// Both scenarios are split by activity (WithMSKK); the shared one stops at two accounts, while the
// company one takes a third.
TEST_F(Scenarios, ASharedScenarioSplitByActivityTakesTwoAccountsACompanyOneMore) {
    const QString type = u8("ΤΠ"), name = u8("ΑΝΑ ΚΑΔ");
    addScenario(Kind::Shared, type, name, true);
    addScenario(Kind::Company, type, name, true);
    for (Kind kind : {Kind::Shared, Kind::Company}) {
        EXPECT_TRUE(addAccount(db(), kind, account(type, name, 1, "70", "00", 1)).ok);
        EXPECT_TRUE(addAccount(db(), kind, account(type, name, 1, "70", "00", 2)).ok);
    }
    const Outcome third = addAccount(db(), Kind::Shared, account(type, name, 1, "70", "00", 3));
    EXPECT_FALSE(third.ok);
    EXPECT_EQ(third.message, msg::twoAccountLimit());
    EXPECT_TRUE(addAccount(db(), Kind::Company, account(type, name, 1, "70", "00", 3)).ok);

    // The editor refuses before the account picker opens.
    TfiSenaria editor;
    ASSERT_TRUE(editor.selectType(type));
    ASSERT_TRUE(editor.selectScenario(name));
    EXPECT_FALSE(editor.gbSenLogs->isHidden());
    // No picker answer is queued here, so only the limit message is expected.
    editor.btInsertLogClick();
    EXPECT_EQ(test::dialogs().messages, QStringList{msg::twoAccountLimit()});
}

// The same Log key is used by a shared and a company scenario, so both raise one counter: +2 after
// two adds, with the duplicate add refused and not counted.
TEST_F(Scenarios, CountersFollowTheAccountsAndOneTransactionHoldsEachChange) {
    const int before = counter(1, "70", "01", 2);
    addScenario(Kind::Shared, u8("ΤΠ"), u8("ΠΡΩΤΟ"));
    addScenario(Kind::Company, u8("ΑΛΠ"), u8("ΔΕΥΤΕΡΟ"));
    ASSERT_TRUE(addAccount(db(), Kind::Shared, account(u8("ΤΠ"), u8("ΠΡΩΤΟ"), 1, "70", "01", 2)).ok);
    ASSERT_TRUE(addAccount(db(), Kind::Company, account(u8("ΑΛΠ"), u8("ΔΕΥΤΕΡΟ"), 1, "70", "01", 2)).ok);
    const Outcome twice = addAccount(db(), Kind::Shared, account(u8("ΤΠ"), u8("ΠΡΩΤΟ"), 1, "70", "01", 2));
    EXPECT_EQ(twice.message, msg::accountExists());
    EXPECT_EQ(counter(1, "70", "01", 2), before + 2);

    // Deleting a scenario takes its accounts' uses off the counter, here one.
    EXPECT_TRUE(deleteScenario(db(), Kind::Shared, u8("ΤΠ"), u8("ΠΡΩΤΟ")).ok);
    EXPECT_EQ(counter(1, "70", "01", 2), before + 1);
    EXPECT_FALSE(findScenario(db(), Kind::Shared, u8("ΤΠ"), u8("ΠΡΩΤΟ")).has_value());
    EXPECT_TRUE(removeAccount(db(), Kind::Company, account(u8("ΑΛΠ"), u8("ΔΕΥΤΕΡΟ"), 1, "70", "01", 2)).ok);
    EXPECT_EQ(counter(1, "70", "01", 2), before);
    // Removing an account that is no longer there is refused and leaves the counter unchanged.
    EXPECT_EQ(removeAccount(db(), Kind::Company, account(u8("ΑΛΠ"), u8("ΔΕΥΤΕΡΟ"), 1, "70", "01", 2)).message,
              msg::accountRowMissing());
    EXPECT_EQ(counter(1, "70", "01", 2), before);

    // A failure after the scenario rows are written leaves the counter as it was.
    db().exec(QStringLiteral("CREATE TEMP TRIGGER failLog BEFORE UPDATE ON Log BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_THROW(addAccount(db(), Kind::Company, account(u8("ΑΛΠ"), u8("ΔΕΥΤΕΡΟ"), 1, "70", "01", 2)), DbError);
    // The empty list shows the scenario account row was rolled back together with the failed
    // counter update.
    EXPECT_TRUE(accountCodes(Kind::Company, u8("ΑΛΠ"), u8("ΔΕΥΤΕΡΟ")).isEmpty());
}

TEST_F(Scenarios, TheDailyZIsReservedAsASharedScenarioOnly) {
    const QString z = u8("ΗΜΕΡΗΣΙΟ ΔΕΛΤΙΟ Ζ");
    // A shared scenario with the reserved name can still be inserted, here under type ΤΠ.
    addScenario(Kind::Shared, u8("ΤΠ"), z);  // under any type
    addScenario(Kind::Company, u8("Ζ"), z);
    // The refusal holds for the reserved name under any type, both ΤΠ and the built-in's own type
    // Ζ.
    EXPECT_EQ(deleteScenario(db(), Kind::Shared, u8("ΤΠ"), z).message, msg::builtInName());
    EXPECT_EQ(deleteScenario(db(), Kind::Shared, u8("Ζ"), z).message, msg::builtInName());

    TfiSenaria shared;
    ASSERT_TRUE(shared.selectType(u8("Ζ")));
    ASSERT_TRUE(shared.selectScenario(z));
    shared.btDeleteSenarioClick();
    EXPECT_EQ(test::dialogs().messages, QStringList{msg::builtInName()});
    // Its accounts can still be removed.
    test::dialogs().reset();
    // The Yes answers the confirmation of the account removal; one grid row going away shows the
    // removal went ahead.
    test::dialogs().answers.enqueue(Answer::Yes);
    const int n = shared.sgLogs->rowCount();
    shared.btDeleteLogClick();
    EXPECT_EQ(shared.sgLogs->rowCount(), n - 1);

    test::dialogs().reset();
    TfiSenariaComp company;
    ASSERT_TRUE(company.selectType(u8("Ζ")));
    ASSERT_TRUE(company.selectScenario(z));
    test::dialogs().answers.enqueue(Answer::Yes);
    company.btDeleteSenarioClick();
    // For a company scenario the reserved name is not protected: only the confirmation is shown
    // and the scenario goes.
    EXPECT_EQ(test::dialogs().messages.size(), 1);  // the question only
    EXPECT_FALSE(findScenario(db(), Kind::Company, u8("Ζ"), z).has_value());
}

TEST_F(Scenarios, TheEditorAddsPickedAccountsInKeyOrderWithActivitiesAndTaxMarks) {
    // Three activities are added out of code order; the activity list shows them sorted by code,
    // so item 0 is 46.19, item 1 is 47.11 and item 2 is 56.10.
    addActivity(QStringLiteral("47.11"), u8("ΛΙΑΝΙΚΟ"));
    addActivity(QStringLiteral("46.19"), u8("ΧΟΝΔΡΙΚΟ"));
    addActivity(QStringLiteral("56.10"), u8("ΕΣΤΙΑΣΗ"));
    const QString type = u8("ΤΠ"), name = u8("ΜΕ ΚΑΔ");
    addScenario(Kind::Company, type, name, true, u8("ΦΟΡΟΣ"));
    TfiSenariaComp editor;
    ASSERT_TRUE(editor.selectType(type));
    ASSERT_TRUE(editor.selectScenario(name));
    // Insert is enabled once a scenario is chosen, but delete stays disabled while it has no
    // accounts.
    EXPECT_TRUE(editor.btInsertLog->isEnabled());
    EXPECT_FALSE(editor.btDeleteLog->isEnabled());

    // Ticked in another order: stored in the list's text order.
    pickAccount(1, "70", "00", 2);
    // The Yes answers the special-tax calculation question for this account, giving CalcEForo 1;
    // the modal that follows is the activity list.
    test::dialogs().answers.enqueue(Answer::Yes);
    test::dialogs().modals.enqueue([](QDialog& d) {
        auto& m = dynamic_cast<TfiMSKKForSenariaComp&>(d);
        EXPECT_EQ(m.clbMSKK->item(0)->text(), u8("46.19-ΧΟΝΔΡΙΚΟ"));
        // Item 2 (56.10) is ticked before item 0 (46.19), yet the expected codes read 46.19,56.10.
        m.clbMSKK->item(2)->setCheckState(Qt::Checked);
        m.clbMSKK->item(0)->setCheckState(Qt::Checked);
        m.btSelectMSKK->click();
        return d.result();
    });
    editor.btInsertLogClick();
    // Cancelling the activities still adds the account, without any.
    pickAccount(1, "70", "00", 1);
    // The No answer gives CalcEForo 0, and the rejected activity list leaves the account with no
    // codes.
    test::dialogs().answers.enqueue(Answer::No);
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    editor.btInsertLogClick();
    EXPECT_EQ(test::dialogs().messages, (QStringList{msg::calcEForoQuestion(), msg::calcEForoQuestion()}));
    // Accounts come back ordered by key, so FPA category 1 precedes 2 though it was added second.
    EXPECT_EQ(accountCodes(Kind::Company, type, name), (QStringList{"70.00.1.0", "70.00.2.1:46.19,56.10"}));
    // The left part is "70.00." (the first six characters of "70.00.000"), so this checks only
    // that the first row's code starts with "70.00.".
    EXPECT_EQ(editor.sgLogs->cell(0, 1), QStringLiteral("70.00.000").left(6) + editor.sgLogs->cell(0, 1).mid(6));
    // One header row plus the two added accounts.
    EXPECT_EQ(editor.sgLogs->rowCount(), 3);
    EXPECT_TRUE(editor.btDeleteLog->isEnabled());
}

TEST_F(Scenarios, MoreThanTenActivitiesAreRefusedAndTheListStaysOpen) {
    // Creates eleven activities with codes 10.00 to 10.10.
    for (int i = 0; i < 11; ++i) addActivity(QStringLiteral("10.%1").arg(i, 2, 10, QLatin1Char('0')), u8("ΚΑΔ"));
    TfiMSKKForSenariaComp m;
    for (int i = 0; i < 11; ++i) m.clbMSKK->item(i)->setCheckState(Qt::Checked);
    m.show();
    m.btSelectMSKK->click();
    EXPECT_EQ(test::dialogs().messages, QStringList{msg::tooManyActivities()});
    EXPECT_TRUE(m.isVisible());
    ScenarioAccount a = account(u8("ΤΠ"), u8("Χ"), 1, "70", "00", 1);
    // The same eleven codes are refused by addAccount too, so the limit holds without the dialog.
    a.MSKKCodes = m.tickedCodes();
    EXPECT_EQ(addAccount(db(), Kind::Company, a).message, msg::tooManyActivities());
    // Unticking one leaves ten, which is accepted, so the limit is ten activities.
    m.clbMSKK->item(10)->setCheckState(Qt::Unchecked);
    m.btSelectMSKK->click();
    EXPECT_FALSE(m.isVisible());
    EXPECT_EQ(m.result(), QDialog::Accepted);
}

TEST_F(Scenarios, ThePickerFindsByTheFirstLettersOfTheName) {
    QList<ScenarioRec> rows;
    for (const char* n : {"ΑΓΟΡΕΣ", "ΔΕΗ", "ΠΩΛΗΣΕΙΣ", "ΠΑΡΟΧΗ"}) {
        ScenarioRec r;
        r.ParCatCode = u8("ΤΠ");
        r.Descr = u8(n);
        rows.append(r);
    }
    // Rows are sorted by name with QString's code-point comparison before the picker gets them:
    // ΑΓΟΡΕΣ, ΔΕΗ, ΠΑΡΟΧΗ, ΠΩΛΗΣΕΙΣ.
    std::sort(rows.begin(), rows.end(), [](const ScenarioRec& a, const ScenarioRec& b) { return a.Descr < b.Descr; });
    TfiSelectSenario picker(rows);
    test::type(picker.dbgEntypa, u8("ΠΩ"));
    EXPECT_EQ(picker.edFastFind->text(), u8("ΠΩ"));
    EXPECT_EQ(picker.chosen()->Descr, u8("ΠΩΛΗΣΕΙΣ"));
    // A typed space clears the fast-find text, and Return then accepts the row already found.
    test::type(picker.dbgEntypa, QStringLiteral(" "));
    EXPECT_EQ(picker.edFastFind->text(), QString());
    test::press(picker.dbgEntypa, Qt::Key_Return);
    EXPECT_EQ(picker.result(), QDialog::Accepted);

    // Small or accented letters find the names written in capitals; a text between two names
    // goes to the next one.
    struct Case {
        const char* typed;
        const char* found;
    };
    // "γ" falls between ΑΓΟΡΕΣ and ΔΕΗ and lands on ΔΕΗ; "ω" sorts after every name and lands on
    // ΠΩΛΗΣΕΙΣ, the last row.
    const Case cases[] = {{"πώ", "ΠΩΛΗΣΕΙΣ"}, {"παρ", "ΠΑΡΟΧΗ"}, {"δε", "ΔΕΗ"}, {"γ", "ΔΕΗ"}, {"ω", "ΠΩΛΗΣΕΙΣ"}};
    for (const Case& c : cases) {
        TfiSelectSenario typed(rows);
        test::type(typed.dbgEntypa, u8(c.typed));
        ASSERT_TRUE(typed.chosen()) << c.typed;
        EXPECT_EQ(typed.chosen()->Descr, u8(c.found)) << c.typed;
    }
}

// ---- Copy from another company ------------------------------------------------------------------

class ScenarioCopy : public Scenarios {
protected:
    void SetUp() override {
        Scenarios::SetUp();
        // Builds kOther's folder and company files under the data root, then lists both companies
        // in the shared Comps table.
        QDir(root.path()).mkpath(QStringLiteral("Data/") + kOther);
        root.dm().CreateCompanyFiles(QStringLiteral("Data/") + kOther);
        db().exec(QStringLiteral("INSERT INTO %1 (Afm, CompName) VALUES (?, 'ΑΛΛΗ'), (?, 'ΑΥΤΗ')")
                      .arg(q(Scope::Shared, "Comps")),
                  {kOther, kAfm});
        // Attaches kOther's company database as "src" so the next inserts write its scenario
        // ΤΠ/ΞΕΝΟ with two accounts: FPA category 2 with activity 47.11, and category 3 with none.
        AttachedDatabase src(db(), Database::dbFileIn(db().companyFolder(kOther)), QStringLiteral("src"));
        db().exec(QStringLiteral("INSERT INTO src.Senaria (ParCatCode, Descr, WithMSKK) VALUES ('ΤΠ', 'ΞΕΝΟ', 1)"));
        db().exec(QStringLiteral("INSERT INTO src.SenLogs (ParCatCode, Descr, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                 "LogFPAKat, MSKKCode1) VALUES ('ΤΠ', 'ΞΕΝΟ', 1, '70', '00', 1, 2, '47.11'), "
                                 "('ΤΠ', 'ΞΕΝΟ', 1, '70', '00', 1, 3, '')"));
        // The current company owns ΑΛΠ/ΔΙΚΟ with accounts 70.01 category 1 and 70.00 category 3,
        // so category 3 is used on both sides.
        addScenario(Kind::Company, u8("ΑΛΠ"), u8("ΔΙΚΟ"));
        EXPECT_TRUE(addAccount(db(), Kind::Company, account(u8("ΑΛΠ"), u8("ΔΙΚΟ"), 1, "70", "01", 1)).ok);
        EXPECT_TRUE(addAccount(db(), Kind::Company, account(u8("ΑΛΠ"), u8("ΔΙΚΟ"), 1, "70", "00", 3)).ok);
    }
    QStringList names() {
        QStringList r;
        // An empty type lists every company scenario, rendered as type/name.
        for (const ScenarioRec& s : scenariosOf(db(), Kind::Company, QString())) r << s.ParCatCode + QLatin1Char('/') + s.Descr;
        return r;
    }
};

TEST_F(ScenarioCopy, OnlyAnotherCompanyOfTheListIsASourceAndTheCopyKeepsTheCounters) {
    StartupHooks hooks;
    reference::installStartupHooks(hooks);
    TfiMain m(hooks);
    // The counters are read once before all cases; only the last case copies, so the final checks
    // measure that single copy.
    const int c700001 = counter(1, "70", "01", 1), c700002 = counter(1, "70", "00", 2), c700003 = counter(1, "70", "00", 3);
    const struct {
        const char* rights;
        std::optional<QString> typed;
        std::optional<Answer> answer;
        QStringList messages;
        bool copied;
    } cases[] = {
        {"I", std::nullopt, std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, false},
        {"I", QStringLiteral("888888888"), std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, false},
        {"I", QStringLiteral("../Tables"), std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, false},
        {"I", QStringLiteral("./") + kOther, std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, false},
        {"I", QStringLiteral("'") + kOther, std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, false},
        {"I", kAfm, std::nullopt, {msg::copyPrompt(), msg::copyNoSource()}, false},
        {"V", kOther, std::nullopt, {rightsRefusalMessage()}, false},
        {"I", kOther, Answer::No, {msg::copyPrompt(), msg::copyQuestion()}, false},
        {"I", kOther, Answer::Yes, {msg::copyPrompt(), msg::copyQuestion()}, true},
    };
    // Cases run in order on one main window; the input is queued only when the rights allow the
    // prompt, since level "V" is refused before asking.
    for (const auto& c : cases) {
        test::dialogs().reset();
        root.signIn(QString::fromLatin1(c.rights));
        // A nullopt input stands for a cancelled prompt. Unknown numbers, path-like or quoted text
        // and the company's own number all end with copyNoSource.
        if (QString::fromLatin1(c.rights) != QStringLiteral("V")) test::dialogs().inputs.enqueue(c.typed);
        if (c.answer) test::dialogs().answers.enqueue(*c.answer);
        m.runCommand(QStringLiteral("acCopySenaria"));
        EXPECT_EQ(test::dialogs().messages, c.messages) << c.rights << str(c.typed.value_or(QStringLiteral("-")));
        // A successful copy replaces the company's scenarios, so ΑΛΠ/ΔΙΚΟ is gone and only ΤΠ/ΞΕΝΟ
        // remains.
        EXPECT_EQ(names(), c.copied ? QStringList{u8("ΤΠ/ΞΕΝΟ")} : QStringList{u8("ΑΛΠ/ΔΙΚΟ")});
    }
    // The copied accounts keep their activity codes, and both come with CalcEForo 0.
    EXPECT_EQ(accountCodes(Kind::Company, u8("ΤΠ"), u8("ΞΕΝΟ")), (QStringList{"70.00.2.0:47.11", "70.00.3.0"}));
    // 70.01 category 1 was used only by the removed ΔΙΚΟ and drops by one; 70.00 category 2
    // arrives with ΞΕΝΟ and rises by one.
    EXPECT_EQ(counter(1, "70", "01", 1), c700001 - 1);
    EXPECT_EQ(counter(1, "70", "00", 2), c700002 + 1);
    EXPECT_EQ(counter(1, "70", "00", 3), c700003);  // one scenario row gone, one come
}

TEST_F(ScenarioCopy, AFailedCopyLeavesTheOldScenariosAndCountersWhole) {
    const int before = counter(1, "70", "01", 1);
    // The trigger lets counters go down and aborts only on a raise, so removing the old accounts
    // can run and the failure comes when the copied ones are counted.
    db().exec(QStringLiteral("CREATE TEMP TRIGGER failLog BEFORE UPDATE ON Log WHEN NEW.IsActive > OLD.IsActive "
                             "BEGIN SELECT RAISE(ABORT, 'x'); END"));
    EXPECT_THROW(copyScenariosFrom(db(), reference::companyCopySource(db(), kOther, QStringLiteral("Senaria"))), DbError);
    // After the throw, the old scenario, both its accounts and the counter are all as before, so
    // the removals were rolled back too.
    EXPECT_EQ(names(), QStringList{u8("ΑΛΠ/ΔΙΚΟ")});
    EXPECT_EQ(accountCodes(Kind::Company, u8("ΑΛΠ"), u8("ΔΙΚΟ")).size(), 2);
    EXPECT_EQ(counter(1, "70", "01", 1), before);
}

}  // namespace
