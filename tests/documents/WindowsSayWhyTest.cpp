// The counterparty window and the finalisation window as the clerk types in them: «Έξοδος» closes
// over a tax number of nobody, storing nothing; a finalisation end date the window empties says
// why, stops «Οριστικοποίηση» (nothing numbered, the focus back in the date) and Tab moves on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "DocumentFixture.h"
#include "core/companies/TfiNewXrisi.h"
#include "core/companies/TfiNewYpokat.h"
#include "core/widgets/QxEdits.h"
#include "documents/cash/TfiNewKinisiTameioy.h"
#include "documents/cash/TfiSynalages.h"
#include "documents/finalisation/Finalisation.h"
#include "documents/finalisation/FinalisationWindows.h"
#include "reference/eforoi/TfiEForoi.h"
#include "reference/items/TfiNewApografi.h"
#include "reference/items/TfiNewEidos.h"

namespace vlt {
namespace windows_say_why {

using test::str;

void settleWindow() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

QList<QVariantList> rowsOfTable(Database& db, Scope scope, const char* table) {
    return db.select(QStringLiteral("SELECT * FROM %1").arg(db.qualified(scope, QString::fromLatin1(table))));
}

// Each closing test runs with the dialog service's direct answers and once more with real modal
// boxes and the click delivered through the window system, as on a desktop.
const char* clicked(const std::optional<test::RealBoxes>& boxes) {
    return boxes ? "real boxes, a desktop click" : "scripted answers";
}

TEST(WindowsSayWhy, CounterpartyWindowExitClosesOverATaxNumberOfNobody) {
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        SCOPED_TRACE(clicked(boxes));
        test::DocumentCompany co;
        const auto counterparties = rowsOfTable(co.db(), Scope::Shared, "Syn");
        const auto movements = rowsOfTable(co.db(), Scope::Company, "Synalag");
        documents::TfiSynalages w;
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        w.edAFM->setFocus(Qt::TabFocusReason);
        test::dialogs().reset();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("999999999"));
        test::click(w.btExit);
        settleWindow();
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(w.result(), QDialog::Rejected);
        EXPECT_EQ(test::dialogs().messages, QStringList()) << str(test::dialogs().messages.join(u'|'));
        EXPECT_EQ(rowsOfTable(co.db(), Scope::Shared, "Syn"), counterparties);
        EXPECT_EQ(rowsOfTable(co.db(), Scope::Company, "Synalag"), movements);
    }
}

TEST(WindowsSayWhy, AFinalisationEndDateRefusedStopsTheRunAndKeepsTheFocus) {
    const struct {
        const char* keys;
        QString message;
        const char* kept;  // the field's text after the refusal
    } cases[] = {
        {"311223", finalisation::msg::endDateRefused(QStringLiteral("31/12/2023"), QStringLiteral("01/01/2024")), "31/12/2023"},
        {"310224", test::u8("Η ημερομηνία 31/02/2024 δεν υπάρχει."), "31/02/2024"},
        {"3", test::u8("Η ημερομηνία «3» δεν είναι πλήρης: δώστε ημέρα, μήνα και έτος (ηη/μμ/εεεε) ή σβήστε την."), "3//20"},
        {"290224", {}, nullptr},  // a date taken: no word
    };
    for (const auto& c : cases) {
        for (const bool accept : {true, false}) {
            for (const bool real : {false, true}) {
                std::optional<test::RealBoxes> boxes;
                if (real) boxes.emplace();
                SCOPED_TRACE(std::string(c.keys) + (accept ? ", «Οριστικοποίηση» at once" : ", Tab") + ", " + clicked(boxes));
                test::DocumentCompany co;
                // The head office's row, nothing finalised: the first open day is the year's start.
                co.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES (1, 0, '', '')")
                                 .arg(co.db().qualified(Scope::Company, QStringLiteral("Oristiks"))));
                test::storeListDocument(test::listDocument(test::u8("ΤΠ"), 1, QStringLiteral("05/01/2024"), QStringLiteral("1"),
                                                           QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 100, 24));
                const auto documentsBefore = rowsOfTable(co.db(), Scope::Year, "Parastat");
                finalisation::TfiPerKin w;
                w.show();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
                w.edEosDate->setFocus(Qt::TabFocusReason);
                test::dialogs().reset();
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
                QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
                if (c.message.isEmpty()) {
                    // Taken: the run asks its question (answered No), or Tab moves on to the button.
                    if (accept) test::dialogs().answers.enqueue(Answer::No);
                    if (accept) test::click(w.btAccept);
                    else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    settleWindow();
                    EXPECT_EQ(test::dialogs().messages, accept ? QStringList{finalisation::msg::finaliseQuestion()} : QStringList());
                    EXPECT_EQ(w.FinaliseToDate, QStringLiteral("2024/02/29"));
                    continue;
                }
                if (accept) test::click(w.btAccept);
                else QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                settleWindow();
                // Said once, and the run's question never asked.
                EXPECT_EQ(test::dialogs().messages, QStringList{c.message}) << str(test::dialogs().messages.join(u'|'));
                // Refused in place: the date kept as typed, the focus in the field.
                EXPECT_EQ(w.edEosDate->text(), QString::fromLatin1(c.kept));
                EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(w.edEosDate));
                EXPECT_EQ(rowsOfTable(co.db(), Scope::Year, "Parastat"), documentsBefore);
                EXPECT_TRUE(w.isVisible());
            }
        }
    }
}

// «Έξοδος» closes a window whatever its number field holds: a text that is no number ("5-"),
// which the field refuses as it is left (and may say so as the focus leaves it), keeps no window
// open.
TEST(WindowsSayWhy, ExitClosesOverANumberTheFieldRefuses) {
    struct Opened {
        std::unique_ptr<QDialog> window;
        QLineEdit* field = nullptr;
        QPushButton* exit = nullptr;
    };
    const struct {
        const char* name;
        std::function<Opened()> open;
    } windows[] = {
        {"cash movement", [] { auto* w = new documents::TfiNewKinisiTameioy; return Opened{std::unique_ptr<QDialog>(w), w->edPoso, w->btExit}; }},
        {"fiscal year", [] { auto* w = new TfiNewXrisi(QStringLiteral("094019245"), PeriodList()); return Opened{std::unique_ptr<QDialog>(w), w->edProrata, w->btExit}; }},
        {"branch", [] { auto* w = new TfiNewYpokat; return Opened{std::unique_ptr<QDialog>(w), w->edArYpokat, w->btExit}; }},
        {"special tax", [] { auto* w = new eforoi::TfiEForoi; return Opened{std::unique_ptr<QDialog>(w), w->edForosPososto, w->btExit}; }},
        {"item", [] { auto* w = new items::TfiNewEidos; return Opened{std::unique_ptr<QDialog>(w), w->edTimiMonadas, w->btExit}; }},
        {"inventory line", [] { auto* w = new items::TfiNewApografi; return Opened{std::unique_ptr<QDialog>(w), w->edPosotita, w->btExit}; }},
    };
    test::DocumentCompany co;
    for (const bool real : {false, true}) {
        std::optional<test::RealBoxes> boxes;
        if (real) boxes.emplace();
        for (const auto& win : windows) {
            SCOPED_TRACE(std::string(win.name) + ", " + clicked(boxes));
            Opened o = win.open();
            o.window->show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(o.window.get()));
            o.field->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), o.field);
            test::dialogs().reset();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5-"));
            test::click(o.exit);
            settleWindow();
            EXPECT_FALSE(o.window->isVisible());
            EXPECT_EQ(o.window->result(), QDialog::Rejected);
            EXPECT_LE(test::dialogs().messages.size(), 1) << str(test::dialogs().messages.join(u'|'));
        }
    }
}

}  // namespace windows_say_why
}  // namespace vlt
