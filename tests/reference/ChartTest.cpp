// The chart of accounts: the shipped starter chart, codes and descriptions, the account editor
// and the category store, the all-or-nothing writes.
#include <gtest/gtest.h>

#include <QRadioButton>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "reference/chart/ChartStore.h"
#include "reference/chart/TfiNewLog.h"
#include "ShippedScenarios.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::chart;

namespace {

using test::str;

// Each test gets its own data root, signed in as user D with the admin role, and a ChartStore
// built on that root's data manager. The helpers below go to the shared tables directly, so tests
// can set up or read rows without going through the store.
class Chart : public ::testing::Test {
protected:
    test::DataRoot root;
    // Declared after root, so it is built from a data manager that already exists; the member
    // order matters.
    ChartStore store{root.dm()};

    void SetUp() override {
        root.signIn(QStringLiteral("D"), QStringLiteral("admin"));
        // The exact row counts asserted in the starter-chart test are taken after this call, so
        // they hold only with it.
        test::removeShippedScenarios(root.db());
    }
    // Table names must be qualified for the shared scope before they go into SQL; every raw query
    // in this file goes through here.
    QString q(const char* table) { return root.db().qualified(Scope::Shared, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { root.db().exec(sql, binds); }
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) { return root.db().scalar(sql, binds); }
    int count(const char* table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + q(table)).toInt(); }
    // The category's IsActive column is read as a counter: the starter-chart test checks that it
    // equals the accounts under the category plus the document types that allow it. A missing row
    // gives an invalid QVariant, and toInt turns that into 0.
    int categoryCounter(const QString& g, const QString& c) {
        return scalar(QStringLiteral("SELECT IsActive FROM %1 WHERE PrimeLogCode = ? AND Code = ?").arg(q("SecLog")), {g, c}).toInt();
    }
    void addGroup(const QString& code, int type, const QString& descr) {
        exec(QStringLiteral("INSERT INTO %1 (Code, Descr, LogType) VALUES (?, ?, ?)").arg(q("PrimeLog")), {code, descr, type});
    }
    // A category added here starts with a counter of 0 and is marked built in (IsQxLog 1), as the
    // shipped ones are.
    void addCategory(const QString& g, const QString& c, const QString& descr) {
        exec(QStringLiteral("INSERT INTO %1 (PrimeLogCode, Code, Descr, IsActive, IsQxLog) VALUES (?, ?, ?, 0, 1)").arg(q("SecLog")),
             {g, c, descr});
    }
    // Returns a copy, so callers compare a snapshot; clearing has to go through test::dialogs()
    // itself, as the routing test does.
    QStringList messages() { return test::dialogs().messages; }
};

// Drives a list as a user does: the entry, then the list's change handler.
void choose(QComboBox* list, int entry) {
    list->setCurrentIndex(entry);
    // setCurrentIndex alone does not emit QComboBox::activated, which Qt fires only on user
    // choice, so the signal is raised by hand to run the editor's handler.
    emit list->activated(entry);
}
// Returns -1 when no entry matches. choose() then clears the selection, so a missing group shows
// up as a later refusal rather than a crash.
int entryStartingWith(QComboBox* list, const QString& prefix) {
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i).startsWith(prefix)) return i;
    return -1;
}

}  // namespace

// ---- The starter chart ----------------------------------------------------------------------

TEST_F(Chart, StarterChartIsShippedWholeAndEveryAccountIsDescribed) {
    EXPECT_EQ(count("PrimeLog"), 18);
    EXPECT_EQ(count("SecLog"), 59);
    EXPECT_EQ(count("Log"), 257);
    // Every shipped document type allows some categories of the shipped chart.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 c WHERE NOT EXISTS (SELECT 1 FROM %2 t WHERE t.ParCatCode = c.Code)")
                         .arg(q("ParCat"), q("ParTeam")))
                  .toInt(),
              0);
    EXPECT_GT(count("ParCat"), 0);

    // Every group lies in its side's range and has a category; every category is built in and
    // counts the accounts under it and the shipped document types that allow it.
    for (const Group& g : store.groups()) {
        EXPECT_TRUE(groupInTypeRange(g.LogType, g.Code)) << str(g.Code);
        const QList<Category> cats = store.categories(g.Code);
        EXPECT_FALSE(cats.isEmpty()) << str(g.Code);
        for (const Category& c : cats) {
            EXPECT_EQ(c.IsQxLog, 1);
            const int accounts =
                scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PrimeLog = ? AND SecLog = ?").arg(q("Log")),
                       {c.PrimeLogCode, c.Code})
                    .toInt();
            const int types =
                scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE PrimeLog = ? AND SecLog = ?").arg(q("ParTeam")),
                       {c.PrimeLogCode, c.Code})
                    .toInt();
            // Example: a category with 3 accounts and 2 shipped document types that allow it must
            // show IsActive 5.
            EXPECT_EQ(c.IsActive, accounts + types)
                << str(c.PrimeLogCode + c.Code);
        }
    }
    // Every account has a code and a description in the rates in force now, and no two share a code.
    QSet<QString> codes;
    // A far-future date picks the rates in force now, which is what a description with a rate
    // depends on.
    for (const Account& a : store.accounts(farDate())) {
        EXPECT_FALSE(a.descr.isEmpty()) << str(a.key.PrimeLog + a.key.SecLog) << a.key.FPAType << a.key.FPAKat;
        // Codes are unique only within an account type, so the key prefixes the numeric type to
        // the code.
        EXPECT_FALSE(codes.contains(QString::number(a.key.Type) + a.code)) << str(a.code);
        codes.insert(QString::number(a.key.Type) + a.code);
        EXPECT_EQ(a.key.Type, store.group(a.key.PrimeLog)->LogType);
        if (a.key.Type != Taxis) {
            EXPECT_EQ(a.routing, Routing{}) << str(a.code);  // neutral routing
        }
    }

    // A few known rows.
    const auto g70 = store.group(QStringLiteral("70"));
    ASSERT_TRUE(g70);
    EXPECT_EQ(g70->Descr, QStringLiteral("Πωλήσεις εμπορευμάτων"));
    EXPECT_EQ(g70->LogType, Income);
    EXPECT_EQ(store.group(QStringLiteral("10"))->Descr, QStringLiteral("Αγορές παγίων"));
    EXPECT_EQ(store.group(QStringLiteral("08"))->LogType, Taxis);
    EXPECT_EQ(store.category(QStringLiteral("70"), QStringLiteral("01"))->Descr, QStringLiteral("ΛΙΑΝΙΚΩΣ"));
    EXPECT_EQ(store.category(QStringLiteral("64"), QStringLiteral("90"))->Descr, QStringLiteral("ΑΣΦΑΛΙΣΤΙΚΕΣ ΕΙΣΦΟΡΕΣ ΑΥΤΟΑΠΑΣΧΟΛΟΥΜΕΝΩΝ"));
    QString code, descr;
    // Income 70.00 with regime 1 and class 1 resolves at today's rate to the code suffix 024 and a
    // description that names the rate, 24%.
    store.describe({Income, QStringLiteral("70"), QStringLiteral("00"), 1, 1}, farDate(), code, descr);
    EXPECT_EQ(code, QStringLiteral("70.00.024"));
    EXPECT_EQ(descr, QStringLiteral("Πωλήσεις εμπορευμάτων ΧΟΝΔΡΙΚΩΣ ( με ΦΠΑ 24% )"));
    store.describe({Expense, QStringLiteral("64"), QStringLiteral("98"), 2, 3}, farDate(), code, descr);
    EXPECT_EQ(code, QStringLiteral("64.98.004"));

    // The shipped tax account 08.00 with regime 1 and class 1 is checked field by field against a
    // Routing built from defaults; any field not set below must keep its default value.
    const auto self = store.account({Taxis, QStringLiteral("08"), QStringLiteral("00"), 1, 1});
    ASSERT_TRUE(self);
    Routing r;
    r.TaxisType = 0;
    r.TaxisFPAPer = true;
    r.TaxisFPAPerCode = QStringLiteral("303");
    r.TaxisFPAPerCodeProsimo = QStringLiteral("+");
    r.TaxisFPAPerCode2 = QStringLiteral("312");
    r.TaxisFPAPerCode2Prosimo = QStringLiteral("-");
    r.TaxisFPAEkaCodeProsimo = r.TaxisFPAEkaCode2Prosimo = QStringLiteral("+");
    r.TaxisE3 = true;
    r.TaxisE3Code = QStringLiteral("106");
    r.TaxisE3Prosimo = r.TaxisE3Code2Prosimo = QStringLiteral("+");
    r.MyDataEidosPar = 15;
    r.MyDataKorapiXarType = 1;
    r.MyDataKatXar = 6;
    r.MyDataTypeXar = 22;
    EXPECT_EQ(self->routing, r);
}

// The code's last part is the rate at the given date, padded to three characters, or written with
// a comma when it is not whole. For example 6.5% in 2012 gives "6,5", while 6% today gives "006".
TEST_F(Chart, CodesCarryTheRateOfTheDateFilledToThreeCharacters) {
    const struct {
        int regime, kat;
        const char* date;
        const char* code;
        const char* shown;
    } cases[] = {{1, 1, "2099/12/31", "70.00.024", "24%"}, {1, 3, "2099/12/31", "70.00.006", "6%"},
                 {1, 3, "2012/01/01", "70.00.6,5", "6,5%"}, {1, 0, "2099/12/31", "70.00.000", "0%"},
                 {1, 2, "2010/05/01", "70.00.010", "10%"}};
    for (const auto& c : cases) {
        QString code, descr;
        store.describe({Income, QStringLiteral("70"), QStringLiteral("00"), c.regime, c.kat}, QString::fromLatin1(c.date), code, descr);
        EXPECT_EQ(str(code), c.code) << c.date;
        EXPECT_EQ(str(rateShown(code)), c.shown);
        // code.mid(6) skips "70.00." (six characters), so rateCode must return exactly the
        // three-character part, e.g. "024".
        EXPECT_EQ(store.rateCode(QString::fromLatin1(c.date), c.regime, c.kat), code.mid(6));
    }
}

// ---- The account editor ---------------------------------------------------------------------

TEST_F(Chart, EditorRefusesInOrderThenSavesOnce) {
    // Each save that is refused adds one message and leaves the window open. The expected list
    // below follows the checks in the order the editor runs them: type, group, category, regime,
    // class, then existence.
    TfiNewLog w;
    const auto save = [&] { w.btSave->click(); };
    save();  // nothing chosen
    choose(w.cbLogType, 2);  // Τάξης
    save();
    choose(w.cbLogTeam, entryStartingWith(w.cbLogTeam, QStringLiteral("08")));
    // Switching the type reloads the group list, so the 08 chosen a line above no longer counts
    // and the next save again says noGroup.
    choose(w.cbLogType, 0);  // changing the type drops the group
    save();
    choose(w.cbLogTeam, entryStartingWith(w.cbLogTeam, QStringLiteral("70")));
    EXPECT_TRUE(w.cbSaleType->isEnabled());  // four categories: one is to be chosen
    save();
    choose(w.cbSaleType, entryStartingWith(w.cbSaleType, QStringLiteral("00")));
    save();
    choose(w.cbKathestos, 0);
    save();
    // The class list's entry index is not the class number. The saved key below shows that entry 4
    // is class 4, while other tests map entry 3 to class 0.
    choose(w.cbFpa, 0);  // class 1: the account exists
    EXPECT_EQ(w.edLog3->text(), QStringLiteral("024"));
    EXPECT_EQ(w.edDescr->text(), QStringLiteral("Πωλήσεις εμπορευμάτων ΧΟΝΔΡΙΚΩΣ ( με ΦΠΑ 24% )"));
    save();
    choose(w.cbFpa, 4);  // class 4, the standard rate before 15/03/2010: a new account
    EXPECT_EQ(w.edLog3->text(), QStringLiteral("019"));
    // Taken just before the one save that succeeds, so the check at the end proves that a single
    // new account raised the counter by exactly one.
    const int before = categoryCounter(QStringLiteral("70"), QStringLiteral("00"));
    save();
    save();  // the window stays open; the same account again

    EXPECT_EQ(messages(), (QStringList{msg::noType(), msg::noGroup(), msg::noGroup(), msg::noCategory(), msg::noRegime(),
                                       msg::noClass(), msg::accountExists(), msg::accountSaved(), msg::accountExists()}));
    // The texts are pinned exactly, leading space and spelling included, because other tests
    // compare against these functions.
    EXPECT_EQ(msg::accountExists(), QStringLiteral(" Ο λογαριασμός υπάρχει. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(msg::accountSaved(), QStringLiteral(" Ο λογαριασμός αποθηκεύτηκε με επιτυχία"));
    EXPECT_EQ(msg::noCategory(),
              QStringLiteral("Δεν έχετε επιλέξει κατηγορία χονδρικής λιανικής ( δευτεροβάθμιος λογαραισμός ). Η διαδικασία ακυρώνεται"));
    const auto saved = store.account({Income, QStringLiteral("70"), QStringLiteral("00"), 1, 4});
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->routing, Routing{});
    // A new account starts with IsActive 0 and neutral routing, since no tax box was ticked.
    EXPECT_EQ(saved->IsActive, 0);
    EXPECT_EQ(categoryCounter(QStringLiteral("70"), QStringLiteral("00")), before + 1);
}

TEST_F(Chart, EditorTaxisChecksAndClassesWithoutAnyRate) {
    // Removing every rate of regime 2, class 6 makes the rate check fail whatever the date. The
    // ticked boxes with empty codes are checked before that.
    exec(QStringLiteral("DELETE FROM %1 WHERE FPAType = 2 AND FPAKat = 6").arg(q("FpaValues")));
    TfiNewLog w;
    choose(w.cbLogType, 2);
    EXPECT_FALSE(w.gbTaxis->isHidden());
    choose(w.cbLogTeam, entryStartingWith(w.cbLogTeam, QStringLiteral("08")));
    choose(w.cbKathestos, 1);
    choose(w.cbFpa, 6);  // reduced regime, class 6: no rate in any set now
    const struct {
        QCheckBox* tick;
        QString refusal;
    } ticks[] = {{w.chFPAPer, msg::noPeriodicCode()}, {w.chFPAEka, msg::noClearanceCode()}, {w.chE3, msg::noE3Code()}};
    QStringList expected;
    // Only one box is ticked per save, so each save gives just that box's refusal; with all of
    // them unticked, the last save reaches the rate refusal.
    for (const auto& t : ticks) {
        t.tick->setChecked(true);
        w.btSave->click();
        t.tick->setChecked(false);
        expected << t.refusal;
    }
    w.btSave->click();
    expected << msg::noRateForClass();
    EXPECT_EQ(messages(), expected);
    EXPECT_FALSE(store.account({Taxis, QStringLiteral("08"), QStringLiteral("00"), 2, 6}));
}

TEST_F(Chart, EditorOffersTheGroupsOfTheTypesRange) {
    // Group 30 of type Expense lies outside the expense ranges, so it must not appear in the list
    // of entry 1 even though it is in the table.
    addGroup(QStringLiteral("30"), Expense, QStringLiteral("Εκτός περιοχής"));  // in no range
    const struct {
        int entry;
        QStringList groups;
    } cases[] = {{0, {"70", "71", "72", "73", "74", "75"}},
                 {1, {"10", "20", "22", "24", "60", "61", "62", "63", "64", "65", "66"}},
                 {2, {"08"}}};
    for (const auto& c : cases) {
        TfiNewLog w;
        choose(w.cbLogType, c.entry);
        QStringList shown;
        for (int i = 0; i < w.cbLogTeam->count(); ++i) shown << w.cbLogTeam->itemText(i).left(2);
        EXPECT_EQ(shown, c.groups) << c.entry;
        // Each entry reads "NN - description", two code characters followed by " - ".
        EXPECT_EQ(w.cbLogTeam->itemText(0).mid(2, 3), QStringLiteral(" - "));
        EXPECT_EQ(w.gbTaxis->isHidden(), c.entry != 2);
    }
}

// A group with exactly one category fills it in and disables the category list. A group with none
// gets category 00, with no row created for it, which the last line confirms.
TEST_F(Chart, EditorTakesALoneCategoryAndGivesACategorylessGroup00) {
    addGroup(QStringLiteral("07"), Taxis, QStringLiteral("Τέλη"));
    addCategory(QStringLiteral("07"), QStringLiteral("54"), QStringLiteral("ΤΕΛΗ"));
    addGroup(QStringLiteral("09"), Taxis, QStringLiteral("Χωρίς κατηγορίες"));
    const struct {
        const char* group;
        const char* category;
    } cases[] = {{"07", "54"}, {"09", "00"}};
    for (const auto& c : cases) {
        TfiNewLog w;
        choose(w.cbLogType, 2);
        choose(w.cbLogTeam, entryStartingWith(w.cbLogTeam, QString::fromLatin1(c.group)));
        EXPECT_EQ(str(w.edLog1->text()), c.group);
        EXPECT_EQ(str(w.edLog2->text()), c.category);
        EXPECT_FALSE(w.cbSaleType->isEnabled());
        EXPECT_EQ(w.cbSaleType->count(), 0);
        choose(w.cbKathestos, 0);
        choose(w.cbFpa, 3);  // no VAT
        w.btSave->click();
        EXPECT_TRUE(store.account({Taxis, QString::fromLatin1(c.group), QString::fromLatin1(c.category), 1, 0})) << c.group;
    }
    EXPECT_EQ(messages(), (QStringList{msg::accountSaved(), msg::accountSaved()}));
    // The new category 07/54 started at 0, so its one saved account leaves the counter at 1.
    EXPECT_EQ(categoryCounter(QStringLiteral("07"), QStringLiteral("54")), 1);
    EXPECT_FALSE(store.category(QStringLiteral("09"), QStringLiteral("00")));  // no counter to raise, none made
}

TEST_F(Chart, EditorStoresTaxisRoutingAndQuotesAsTyped) {
    TfiNewLog w;
    choose(w.cbLogType, 2);
    choose(w.cbLogTeam, entryStartingWith(w.cbLogTeam, QStringLiteral("08")));
    choose(w.cbKathestos, 0);
    choose(w.cbFpa, 3);
    w.rgTaxisType->button(2)->setChecked(true);
    w.edE3Code->setText(QStringLiteral("181"));
    // Called directly rather than through Tab; a valid three-character E3 code ticks the E3 box as
    // its edit is left.
    w.CodeEditExit(w.edE3Code);  // three characters of an E3 code tick the E3 box
    EXPECT_TRUE(w.chE3->isChecked());
    // A code the window put there (as a stored account's) is kept as it is, quotes and all.
    w.edE3Code->setText(QStringLiteral("1'\""));
    w.edFPAPerCode->setText(QStringLiteral("40"));
    // A two-character code names no box. The exit returns false, keeps the text, ticks nothing and
    // shows exactly one message.
    EXPECT_FALSE(w.CodeEditExit(w.edFPAPerCode));  // two name no box: refused and said, never emptied unseen
    EXPECT_EQ(w.edFPAPerCode->text(), QStringLiteral("40"));
    EXPECT_FALSE(w.chFPAPer->isChecked());
    EXPECT_EQ(messages().size(), 1);
    test::dialogs().messages.clear();
    w.edFPAPerCode->clear();
    EXPECT_TRUE(w.CodeEditExit(w.edFPAPerCode));  // emptied by the clerk: no code
    EXPECT_FALSE(w.chFPAPer->isChecked());
    w.cbE3Prosimo->setCurrentIndex(1);
    w.rgTaxisEnimSyn->button(3)->setChecked(true);
    w.cbMyDataEidosPar->setCurrentIndex(36);
    w.chIncomeXar->click();
    w.cbIncomeKat->setCurrentIndex(5);
    // Ticking expense unticks income and resets the income lists to entry 0, disabled, so index 5
    // set above is not saved.
    w.chExpenseXar->click();  // the ticks exclude each other; the income lists go back to their placeholders
    EXPECT_FALSE(w.chIncomeXar->isChecked());
    EXPECT_EQ(w.cbIncomeKat->currentIndex(), 0);
    EXPECT_FALSE(w.cbIncomeKat->isEnabled());
    w.cbExpenseKat->setCurrentIndex(4);
    // The last entry of the expense-type list is blank and is stored as 0, as the check on
    // MyDataTypeXar confirms.
    w.cbExpenseType->setCurrentIndex(w.cbExpenseType->count() - 1);  // a blank entry: not set
    w.btSave->click();
    EXPECT_EQ(messages(), QStringList{msg::accountSaved()}) << messages().join(u'|').toStdString();

    const auto a = store.account({Taxis, QStringLiteral("08"), QStringLiteral("00"), 1, 0});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->routing.TaxisType, 2);
    EXPECT_TRUE(a->routing.TaxisE3);
    EXPECT_EQ(a->routing.TaxisE3Code, QStringLiteral("1'\""));
    EXPECT_EQ(a->routing.TaxisE3Prosimo, QStringLiteral("-"));
    EXPECT_EQ(a->routing.TaxisE3Code2Prosimo, QStringLiteral("+"));
    EXPECT_FALSE(a->routing.TaxisFPAPer);
    EXPECT_EQ(a->routing.TaxisEnimSyn, 3);
    EXPECT_EQ(a->routing.MyDataEidosPar, 36);
    // The expense tick is stored as 2 and cbExpenseKat entry 4 as category 4.
    EXPECT_EQ(a->routing.MyDataKorapiXarType, 2);
    EXPECT_EQ(a->routing.MyDataKatXar, 4);
    EXPECT_EQ(a->routing.MyDataTypeXar, 0);
}

// ---- Categories -----------------------------------------------------------------------------

TEST_F(Chart, CategoryChecksAndQuotedDescriptions) {
    const QString quoted = QStringLiteral("ΤΕΛΗ \"Ν'ΕΑ\" '); DROP TABLE SecLog; --");
    const struct {
        const char* code;
        QString descr;
        bool ok;
        QString message;
    } cases[] = {{"5", QStringLiteral("Α"), false, msg::categoryCodeTooShort()},
                 {"55", QStringLiteral("  "), false, msg::categoryNoDescr()},
                 {"55", quoted, true, msg::categorySaved()},
                 {"55", QStringLiteral("Β"), false, msg::categoryExists()}};
    for (const auto& c : cases) {
        const Outcome o = store.insertCategory(QStringLiteral("08"), QString::fromLatin1(c.code), c.descr);
        EXPECT_EQ(o.ok, c.ok) << c.code;
        EXPECT_EQ(o.message, c.message) << c.code;
    }
    const auto cat = store.category(QStringLiteral("08"), QStringLiteral("55"));
    ASSERT_TRUE(cat);
    // Quotes, a semicolon and SQL keywords come back unchanged, so the description reaches the
    // database as data and not as part of the statement.
    EXPECT_EQ(cat->Descr, quoted);
    EXPECT_EQ(cat->IsActive, 0);
    // A category made through the store is not built in (IsQxLog 0), unlike the shipped ones, and
    // its counter starts at 0.
    EXPECT_EQ(cat->IsQxLog, 0);
    EXPECT_TRUE(store.changeCategory(QStringLiteral("08"), QStringLiteral("55"), QStringLiteral("Ο \"ΝΕΟΣ\" 'ΤΙΤΛΟΣ'")).ok);
    EXPECT_EQ(store.category(QStringLiteral("08"), QStringLiteral("55"))->Descr, QStringLiteral("Ο \"ΝΕΟΣ\" 'ΤΙΤΛΟΣ'"));
    EXPECT_FALSE(store.categoryInUse(QStringLiteral("08"), QStringLiteral("55")));
    EXPECT_TRUE(store.deleteCategory(QStringLiteral("08"), QStringLiteral("55")));
}

// ---- All or nothing -------------------------------------------------------------------------

TEST_F(Chart, WritesOfTwoRowsAreAllOrNothing) {
    // The category counter's update fails: the account row of the same write must not stay.
    exec(QStringLiteral("CREATE TRIGGER FailCounter BEFORE UPDATE ON SecLog BEGIN SELECT RAISE(ABORT, 'no'); END"));
    // Saving a new account also raises its category's counter in SecLog. The trigger aborts that
    // update, so the store must throw DbError and the account row from the same write must be
    // gone.
    AccountDraft d;
    d.type = Income;
    d.group = QStringLiteral("70");
    d.category = QStringLiteral("00");
    d.regime = 1;
    d.kat = 5;
    EXPECT_THROW(store.saveNewAccount(d), DbError);
    EXPECT_FALSE(store.account({Income, QStringLiteral("70"), QStringLiteral("00"), 1, 5}));

    const LogKey unused{Income, QStringLiteral("70"), QStringLiteral("00"), 1, 2};
    // Deleting also updates SecLog, which the trigger refuses; the existing account 70.00 with
    // regime 1 and class 2 must survive the failed delete.
    EXPECT_THROW(store.deleteAccount(unused), DbError);
    EXPECT_TRUE(store.account(unused));
    // After both failures, no transaction is left open on the connection.
    EXPECT_FALSE(root.db().inTransaction());
}
