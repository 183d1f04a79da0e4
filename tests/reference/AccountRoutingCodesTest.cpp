// The account editor's routing codes: a box code of the VAT returns or an E3 code is looked up as
// its edit is left, against the layouts the returns and the E3 have; a code no layout has is
// refused there and by every path of the save, and every code a layout has is taken.
#include <gtest/gtest.h>

#include <QApplication>
#include <QSet>
#include <algorithm>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/RoutingCodes.h"
#include "e3/E3Hooks.h"
#include "e3/E3Computation.h"
#include "reference/chart/ChartStore.h"
#include "reference/chart/TfiNewLog.h"
#include "support/NewTaxOnlyAccount.h"
#include "support/TestSupport.h"
#include "vat/ReturnPages.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/VatHooks.h"

using namespace vlt;
using namespace vlt::chart;

namespace routing_codes_test {

// The program sets the code lists at start-up; every test of this binary runs with them so.
class RoutingListsInstalled : public ::testing::Environment {
public:
    void SetUp() override {
        vat::installRoutingBoxes();
        e3::installRoutingCodes();
    }
};
const ::testing::Environment* const kRoutingListsInstalled = ::testing::AddGlobalTestEnvironment(new RoutingListsInstalled);

class AccountRoutingCodes : public ::testing::Test {
protected:
    test::DataRoot root;
    ChartStore store{root.dm()};

    void SetUp() override { root.signIn(QStringLiteral("D"), QStringLiteral("admin")); }
    QStringList& messages() { return test::dialogs().messages; }

    // A new tax-only account of group 08 without VAT, shown as the clerk has it.
    static void newTaxOnlyAccount(TfiNewLog& w) {
        test::showNewTaxOnlyAccount(w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    static QString typed(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }
};

const LogKey kAccount{Taxis, QStringLiteral("08"), QStringLiteral("00"), 1, 0};

// The amount boxes of page tables.
QList<int> boxesOf(std::initializer_list<const vat::PageTable*> tables) {
    QSet<int> boxes;
    for (const vat::PageTable* t : tables)
        for (const vat::PageItem& i : t->items)
            if (i.kind == vat::BoxKind::Amount && i.ruled) boxes.insert(i.amount);  // drawn
    QList<int> sorted(boxes.begin(), boxes.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

TEST_F(AccountRoutingCodes, ACodeOfNoLayoutIsRefusedInPlaceAndNeverStored) {
    const struct {
        QLineEdit* TfiNewLog::*edit;
        const char* bad;
        const char* refusal;
        const char* good;
        QString Routing::*stored;
        QCheckBox* TfiNewLog::*tick;
    } cases[] = {
        {&TfiNewLog::edFPAPerCode, "999", "Δεν υπάρχει πεδίο της περιοδικής δήλωσης Φ.Π.Α. με κωδικό 999.", "303",
         &Routing::TaxisFPAPerCode, &TfiNewLog::chFPAPer},
        {&TfiNewLog::edFPAPerCode2, "1'\"", "Δεν υπάρχει πεδίο της περιοδικής δήλωσης Φ.Π.Α. με κωδικό 1'\".", "361",
         &Routing::TaxisFPAPerCode2, &TfiNewLog::chFPAPer},
        {&TfiNewLog::edE3Code, "600", "Δεν υπάρχει πεδίο του εντύπου Ε3 με κωδικό 600.", "101", &Routing::TaxisE3Code,
         &TfiNewLog::chE3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bad);
        root.db().exec(QStringLiteral("DELETE FROM %1 WHERE Type = 3 AND PrimeLog = '08' AND FPAKat = 0")
                           .arg(root.db().qualified(Scope::Shared, QStringLiteral("Log"))));
        messages().clear();
        TfiNewLog w;
        newTaxOnlyAccount(w);
        QLineEdit* edit = w.*c.edit;
        if (edit == w.edFPAPerCode2) {
            // The second periodic code goes with a first one.
            w.edFPAPerCode->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("303"));
        }
        edit->setFocus(Qt::TabFocusReason);
        const bool ticked = (w.*c.tick)->isChecked();  // as the code before left it
        QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(c.bad));
        const auto refusedInPlace = [&](const char* how) {
            SCOPED_TRACE(how);
            QCoreApplication::processEvents();  // the focus given back once the refused move has ended
            EXPECT_EQ(messages(), QStringList{QString::fromUtf8(c.refusal)});
            EXPECT_EQ(QApplication::focusWidget(), edit);
            EXPECT_EQ(edit->text(), QString::fromUtf8(c.bad));
            EXPECT_EQ((w.*c.tick)->isChecked(), ticked);  // a refused code ticks nothing
            EXPECT_FALSE(store.account(kAccount));
            messages().clear();
        };
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        refusedInPlace("Tab");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        refusedInPlace("F2");
        QTest::mouseClick(w.btSave, Qt::LeftButton);
        refusedInPlace("the save button");
        w.btSaveClick();  // run past the edit's exit
        refusedInPlace("the save itself");

        // A code of the layouts: ticked, stored.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.good));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(messages(), QStringList{msg::accountSaved()});
        EXPECT_TRUE((w.*c.tick)->isChecked());
        const auto a = store.account(kAccount);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->routing.*c.stored, QString::fromLatin1(c.good));
        w.hide();
    }
}

// An E3 code whose amounts the declaration takes only in lines of its breakdown wants its line:
// the save refuses it alone, the sub-table's edit refuses a line the code has not, and the code
// with a line it has is stored.
TEST_F(AccountRoutingCodes, AnE3CodeGoesWithALineItTakes) {
    ASSERT_FALSE(e3::isRoutedCell(181, 0));
    ASSERT_TRUE(e3::isRoutedCell(181, 1));
    ASSERT_FALSE(e3::isRoutedCell(181, 4));
    TfiNewLog w;
    newTaxOnlyAccount(w);
    w.edE3Code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("181"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages().isEmpty());  // a code of the declaration
    EXPECT_TRUE(w.chE3->isChecked());
    QTest::mouseClick(w.btSave, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{QStringLiteral(
                              "Το πεδίο 181 του εντύπου Ε3 παίρνει ποσά μόνο σε γραμμή υποπίνακα: δώστε τη γραμμή.")});
    EXPECT_EQ(QApplication::focusWidget(), w.edE3Code2);
    EXPECT_FALSE(store.account(kAccount));
    messages().clear();

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("004"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Δεν υπάρχει γραμμή 004 στο πεδίο 181 του εντύπου Ε3.")});
    EXPECT_EQ(QApplication::focusWidget(), w.edE3Code2);
    EXPECT_FALSE(store.account(kAccount));
    messages().clear();

    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("001"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(messages(), QStringList{msg::accountSaved()});
    const auto a = store.account(kAccount);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->routing.TaxisE3Code, QStringLiteral("181"));
    EXPECT_EQ(a->routing.TaxisE3Code2, QStringLiteral("001"));
}

// Every box of every periodic layout (F2 of each period, F3) is taken by the periodic code edits
// but those the returns compute themselves and those of a rate, a coefficient or a percentage, every box of the F1 layouts by the clearance code edits, every E3 code whose routed amounts the
// E3 computation takes by the E3 code edit; and nothing else is.
TEST_F(AccountRoutingCodes, EveryCodeALayoutHasIsTakenAndNoOther) {
    const QList<int> periodic = boxesOf({&vat::f2PageTable(), &vat::f2PageTable2015(vat::F2Layout::TfiF2_2015),
                                         &vat::f2PageTable2015(vat::F2Layout::TfiF2_2015_New),
                                         &vat::f2PageTable2015(vat::F2Layout::TfiF2_2016),
                                         &vat::f2PageTable2015(vat::F2Layout::TfiF2_2016_New), &vat::f3PageTable()});
    const QList<int> clearance = boxesOf({&vat::f1PageTable(), &vat::f1PageTable2011(), &vat::f1PageTable2016()});
    QList<int> e3;  // the codes some line of which the E3 transfer takes
    for (int code = 1; code <= 999; ++code)
        if (e3::isRoutedCell(code, -1)) e3 << code;
    ASSERT_GT(periodic.size(), 50);
    ASSERT_GT(clearance.size(), 50);
    ASSERT_GT(e3.size(), 20);

    TfiNewLog w;
    newTaxOnlyAccount(w);
    // Typed into the visible edits and left by Tab: taken (the focus moves on), or refused.
    const auto typedAndLeft = [&](QLineEdit* edit, int code) {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), typed(code));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        const bool taken = QApplication::focusWidget() != edit;
        if (!taken) {
            edit->setText(QString());  // put back by the window: left without a word
            messages().clear();
        }
        return taken;
    };
    for (int code = 1; code <= 999; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(typedAndLeft(w.edFPAPerCode, code), periodic.contains(code) &&
                                                          !routingCodeLists().periodicComputed(code) &&
                                                          routingCodeLists().periodicValue(code) == BoxValue::Amount);
        EXPECT_EQ(typedAndLeft(w.edE3Code, code), e3.contains(code));
        // The clearance edits are kept out of sight: their exit as the window runs it.
        w.edFPAEkaCode->setText(typed(code));
        w.edFPAEkaCode->setModified(true);
        EXPECT_EQ(w.CodeEditExit(w.edFPAEkaCode), clearance.contains(code));
        messages().clear();
    }
    EXPECT_TRUE(messages().isEmpty());
}

// A box the periodic return computes itself (307, the outputs' total; 337, their VAT) is refused
// by name where it is typed and by the save, and never stored; 304, a box of outputs the return
// adds up, is taken. Once under a real message box, the save clicked as on a desktop.
TEST_F(AccountRoutingCodes, ABoxTheReturnComputesIsRefusedByName) {
    const struct {
        const char* code;
        bool taken;
    } cases[] = {{"307", false}, {"337", false}, {"304", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        root.db().exec(QStringLiteral("DELETE FROM %1 WHERE Type = 3 AND PrimeLog = '08' AND FPAKat = 0")
                           .arg(root.db().qualified(Scope::Shared, QStringLiteral("Log"))));
        messages().clear();
        TfiNewLog w;
        newTaxOnlyAccount(w);
        w.edFPAPerCode->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.code));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        if (c.taken) {
            EXPECT_TRUE(messages().isEmpty());
            EXPECT_TRUE(w.chFPAPer->isChecked());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            EXPECT_EQ(messages(), QStringList{msg::accountSaved()});
            const auto a = store.account(kAccount);
            ASSERT_TRUE(a);
            EXPECT_EQ(a->routing.TaxisFPAPerCode, QString::fromLatin1(c.code));
            continue;
        }
        const QString refusal = QStringLiteral("Το πεδίο της περιοδικής δήλωσης Φ.Π.Α. με κωδικό %1 το υπολογίζει η ίδια "
                                               "η δήλωση: δεν παίρνει ποσά λογαριασμού.")
                                    .arg(QString::fromLatin1(c.code));
        EXPECT_EQ(messages(), QStringList{refusal});
        EXPECT_EQ(QApplication::focusWidget(), w.edFPAPerCode);
        EXPECT_FALSE(w.chFPAPer->isChecked());
        messages().clear();
        {
            test::RealBoxes boxes;
            test::clickAsDesktop(w.btSave);
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes.shown(), 1);
        }
        EXPECT_EQ(messages(), QStringList{refusal});
        EXPECT_EQ(QApplication::focusWidget(), w.edFPAPerCode);
        EXPECT_FALSE(store.account(kAccount));
        w.edFPAPerCode->setModified(false);
        w.hide();
    }
}

// A box of page 2 that holds a rate (601, the VAT rate of Β1's first row), a coefficient (631,
// "1 + gross margin") or a percentage (731, the activity's on purchases) is refused by name as the
// clerk leaves the code with Tab, and again by the save, whether the code was typed or pasted;
// never stored. 304, a box of outputs, and 611, the amount of inputs beside the rate, are taken
// and stored. Once under a real message box, the save clicked as on a desktop.
TEST_F(AccountRoutingCodes, ABoxOfARateACoefficientOrAPercentageIsRefusedByName) {
    const auto refusal = [](const char* code, const char* what) {
        return QStringLiteral("Το πεδίο της περιοδικής δήλωσης Φ.Π.Α. με κωδικό %1 είναι %2: δεν παίρνει ποσά "
                              "λογαριασμού.")
            .arg(QString::fromLatin1(code), QString::fromUtf8(what));
    };
    const struct {
        const char* code;
        bool pasted;
        bool tabbedOut;    // left with Tab before the save; else saved with F2 from the code
        const char* what;  // what the box holds; null: taken
    } cases[] = {
        {"601", false, true, "συντελεστής Φ.Π.Α."}, {"601", true, false, "συντελεστής Φ.Π.Α."},
        {"731", false, true, "ποσοστό"},            {"731", true, true, "ποσοστό"},
        {"631", false, false, "συντελεστής"},       {"741", false, true, "ποσοστό"},
        {"801", false, true, "συντελεστής Φ.Π.Α."}, {"304", false, true, nullptr},
        {"304", true, false, nullptr},              {"611", false, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.pasted ? " pasted" : " typed") + (c.tabbedOut ? ", Tab" : ", F2"));
        root.db().exec(QStringLiteral("DELETE FROM %1 WHERE Type = 3 AND PrimeLog = '08' AND FPAKat = 0")
                           .arg(root.db().qualified(Scope::Shared, QStringLiteral("Log"))));
        messages().clear();
        TfiNewLog w;
        newTaxOnlyAccount(w);
        test::click(w.edFPAPerCode);
        ASSERT_EQ(QApplication::focusWidget(), w.edFPAPerCode);
        test::typeOrPaste(QApplication::focusWidget(), QString::fromLatin1(c.code), c.pasted);
        if (c.tabbedOut) {
            test::press(QApplication::focusWidget(), Qt::Key_Tab);
            QCoreApplication::processEvents();  // the focus given back once the refused move has ended
            if (c.what) {
                EXPECT_EQ(messages(), QStringList{refusal(c.code, c.what)});
                EXPECT_EQ(QApplication::focusWidget(), w.edFPAPerCode);
                EXPECT_FALSE(w.chFPAPer->isChecked());  // a refused code ticks nothing
            } else {
                EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
                EXPECT_NE(QApplication::focusWidget(), w.edFPAPerCode);
                EXPECT_TRUE(w.chFPAPer->isChecked());
            }
            messages().clear();
            test::click(w.edFPAPerCode);
        }
        test::press(QApplication::focusWidget(), Qt::Key_F2);
        QCoreApplication::processEvents();
        const auto a = store.account(kAccount);
        if (!c.what) {
            EXPECT_EQ(messages(), QStringList{msg::accountSaved()});
            ASSERT_TRUE(a);
            EXPECT_EQ(a->routing.TaxisFPAPerCode, QString::fromLatin1(c.code));
            EXPECT_TRUE(a->routing.TaxisFPAPer);
            continue;
        }
        EXPECT_EQ(messages(), QStringList{refusal(c.code, c.what)});
        EXPECT_EQ(QApplication::focusWidget(), w.edFPAPerCode);
        EXPECT_EQ(w.edFPAPerCode->text(), QString::fromLatin1(c.code));
        EXPECT_FALSE(a);
        messages().clear();
        if (QLatin1String(c.code) == QLatin1String("601") && c.pasted) {
            test::RealBoxes boxes;
            test::clickAsDesktop(w.btSave);
            QCoreApplication::processEvents();
            EXPECT_EQ(boxes.shown(), 1);
            EXPECT_EQ(messages(), QStringList{refusal(c.code, c.what)});
            EXPECT_EQ(QApplication::focusWidget(), w.edFPAPerCode);
            EXPECT_FALSE(store.account(kAccount));
        }
        w.edFPAPerCode->setModified(false);
        w.hide();
    }
}

// The E3 sub-table's line is read with its leading zeros: «1», «01» and «001» are line 001 of
// field 181, taken and stored in three digits.
TEST_F(AccountRoutingCodes, AnE3LineIsReadWithItsLeadingZeros) {
    for (const char* line : {"1", "01", "001"}) {
        SCOPED_TRACE(line);
        root.db().exec(QStringLiteral("DELETE FROM %1 WHERE Type = 3 AND PrimeLog = '08' AND FPAKat = 0")
                           .arg(root.db().qualified(Scope::Shared, QStringLiteral("Log"))));
        messages().clear();
        TfiNewLog w;
        newTaxOnlyAccount(w);
        w.edE3Code->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("181"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        w.edE3Code2->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(line));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_TRUE(messages().isEmpty()) << messages().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(w.edE3Code2->text(), QStringLiteral("001"));
        w.edE3Code2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        EXPECT_EQ(messages(), QStringList{msg::accountSaved()});
        const auto a = store.account(kAccount);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->routing.TaxisE3Code2, QStringLiteral("001"));
        w.hide();
    }
}

}  // namespace routing_codes_test
