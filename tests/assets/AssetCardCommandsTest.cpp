// The fixed-asset card's commands find the field being typed in left as Tab leaves it: the
// purchase value of a new asset, typed and not left, gives its residual as leaving it does, and
// the asset is stored exactly as after Tab.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../documents/DocumentFixture.h"
#include "assets/AssetDialogs.h"
#include "assets/FixedAssets.h"
#include "assets/TfiPagia.h"
#include "core/DateReading.h"
#include "core/widgets/QxEdits.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

// Each value is one way of finishing a card. Tab leaves the field before the save. F2 and
// SaveButton save while the typed field still holds the focus. Enter presses Return in that field,
// which the sale test uses to click the default button.
enum class CardCommand { Tab, F2, SaveButton, Enter };

// The asset rows come first, ordered by AA, then the depreciation rows, ordered by asset and year
// code. Both go into one list, so a single comparison between two runs catches a difference in
// either table, and the fixed ordering lets two equal stores compare equal.
QList<QVariantList> assetRows(Database& db) {
    QList<QVariantList> r = db.select(
        QStringLiteral("SELECT * FROM %1 ORDER BY AA").arg(db.qualified(Scope::Company, QStringLiteral("Pag"))));
    r += db.select(QStringLiteral("SELECT * FROM %1 ORDER BY PagioAA, XrisiCode")
                       .arg(db.qualified(Scope::Company, QStringLiteral("PagAposv"))));
    return r;
}

// A machine bought on the date (stored "yyyy/mm/dd"), of 1.000,00 depreciated at 10%.
bool storeMachine(test::DocumentCompany& co, const QString& buyDate) {
    // Purchase value and residual are both 1000, so SaveAsset writes no opening depreciation row.
    // Only the ok flag is returned; a refusal's message is dropped.
    assets::AssetInput in;
    in.Code = QStringLiteral("14.03.001");
    in.Descr = u8("ΜΗΧΑΝΗ");
    in.Synt = 10;
    in.AxiaAgoras = in.RestAxia = 1000;
    in.BuyDate = buyDate;
    return assets::SaveAsset(co.db(), 0, in).ok;
}

// The Tab run is first in the array and fills afterTab, and each later run compares its whole
// store against it, so the order of the entries matters. Each run builds its own company and
// clears the scripted dialogs, so no rows or messages carry over from one run to the next.
TEST(AssetCardCommands, ANewAssetIsStoredAsAfterTab) {
    const struct {
        const char* name;
        CardCommand command;
    } commands[] = {{"Tab, then save", CardCommand::Tab}, {"F2", CardCommand::F2}, {"save button", CardCommand::SaveButton}};
    QList<QVariantList> afterTab;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        test::DocumentCompany co;
        test::dialogs().reset();
        // The manager is opened on year 1, which runs from 2024/01/01 to 2024/12/31, for branch 0.
        assets::TfiPagia manager(co.db(), {1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")}, 0);
        // The script is queued before btInsertPagClick and runs when that call opens the card
        // modally. It plays the user, and the dialog's result becomes the modal's outcome. It
        // captures c by reference, and c lives until the end of the loop body.
        test::dialogs().modals.enqueue([&c](QDialog& d) {
            auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
            // Keystrokes and focus changes reach the card only when it is shown and active, so the
            // script waits until the window is active before it types.
            p.show();
            p.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
            p.edCode->setText(QStringLiteral("14.03.002"));
            p.edDescr->setText(u8("ΕΚΤΥΠΩΤΗΣ"));
            // Focus is set with TabFocusReason so the field's enter and leave handling runs as it
            // does on Tab. The date digits are then typed into the field, day, month and year.
            p.edBuyDate->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(p.edBuyDate, QStringLiteral("05032024"));
            p.edSynt->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(p.edSynt, QStringLiteral("20"));
            p.edAxiaAgoras->setFocus(Qt::TabFocusReason);
            // The comma is the decimal sign, so this is 1234.5. Nothing leaves the field before
            // the switch, so only the Tab case runs the leave handling by moving the focus.
            QTest::keyClicks(p.edAxiaAgoras, QStringLiteral("1234,5"));
            switch (c.command) {
            case CardCommand::Tab:
                // Moving the focus into the residual leaves the purchase value as Tab does, which
                // copies 1234.5 into the residual before the direct save.
                p.edRestAxia->setFocus(Qt::TabFocusReason);
                p.btSaveClick();
                break;
            // F2 is pressed in the purchase value field itself, while the typed text has not been
            // left.
            case CardCommand::F2: QTest::keyClick(p.edAxiaAgoras, Qt::Key_F2); break;
            case CardCommand::SaveButton: QTest::mouseClick(p.btSave, Qt::LeftButton); break;
            case CardCommand::Enter: break;
            }
            return p.result();
        });
        manager.btInsertPagClick();
        // An empty queue shows that the card did open and used up its script. An empty message
        // list shows that nothing was refused; on failure the joined messages are printed.
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(QLatin1Char('|')));
        const QList<QVariantList> rows = assetRows(co.db());
        if (c.command == CardCommand::Tab) {
            afterTab = rows;
            // ASSERT rather than EXPECT: if the Tab run stores the wrong residual, the runs that
            // compare against it would prove nothing.
            ASSERT_EQ(manager.currentAsset().RestAxia, 1234.5);
        } else {
            EXPECT_EQ(rows, afterTab);
        }
    }
}

// The sale of an asset: Enter clicks the dialog's default button.
TEST(AssetCardCommands, ASaleIsStoredAsAfterTab) {
    const struct {
        const char* name;
        CardCommand command;
    } commands[] = {{"Tab, then accept", CardCommand::Tab}, {"Enter", CardCommand::Enter}, {"accept button", CardCommand::SaveButton}};
    QList<QVariantList> afterTab;
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        test::DocumentCompany co;
        test::dialogs().reset();
        // The machine is bought in 2023, before the year opens, so it is listed and current when
        // the sale is started from the manager.
        ASSERT_TRUE(storeMachine(co, QStringLiteral("2023/01/01")));
        assets::TfiPagia manager(co.db(), {1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")}, 0);
        test::dialogs().modals.enqueue([&c](QDialog& d) {
            auto& s = dynamic_cast<assets::TfiPagioSold&>(d);
            s.show();
            s.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&s));
            s.edAxiaSold->setFocus(Qt::TabFocusReason);
            // The amount is typed first and the date last, so the date field still holds the focus
            // when Return or the button ends the dialog.
            QTest::keyClicks(s.edAxiaSold, QStringLiteral("450"));
            s.edPagioSoldDate->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(s.edPagioSoldDate, QStringLiteral("30062024"));
            switch (c.command) {
            case CardCommand::Tab:
                // Moving the focus back to the amount leaves the date as Tab does, and then the
                // accept button is clicked.
                s.edAxiaSold->setFocus(Qt::TabFocusReason);
                s.btApodoxi->click();
                break;
            case CardCommand::Enter: QTest::keyClick(s.edPagioSoldDate, Qt::Key_Return); break;
            // default covers SaveButton, the only other command in this array, with a real mouse
            // click on the accept button.
            default: QTest::mouseClick(s.btApodoxi, Qt::LeftButton); break;
            }
            return s.result();
        });
        manager.btPagioSoldClick();
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(QLatin1Char('|')));
        const QList<QVariantList> rows = assetRows(co.db());
        if (c.command == CardCommand::Tab) {
            afterTab = rows;
            // The typed digits 30062024 end up stored as "2024/06/30".
            ASSERT_EQ(manager.currentAsset().SoldDate, QStringLiteral("2024/06/30"));
        } else {
            EXPECT_EQ(rows, afterTab);
        }
    }
}

// The card shown and active, the text pasted by Ctrl+V into its purchase date with the caret at
// the end.
void pasteIntoPurchaseDate(assets::TfiNewPagio& p, const QString& pasted) {
    p.show();
    p.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
    p.edBuyDate->setFocus(Qt::TabFocusReason);
    // End is sent to whatever widget has the focus after setFocus, so the key reaches the widget
    // that will take the paste.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    test::ctrlV(pasted);
}

// A date pasted with Ctrl+V at the end of the card's purchase date, which holds another, and the
// card saved at once (F2, or its button): the asset is stored with the date pasted, never with the
// date it held or a year of another century; a paste that is no date stores nothing and says so,
// the card open with the paste as it stands.
TEST(AssetCardCommands, APastedPurchaseDateIsStoredOrRefused) {
    // Three pastes in different forms give the same stored date. Leading and trailing blanks do
    // not count: the refused case compares the shown text against the trimmed paste. The last two
    // cases are refused.
    const struct {
        const char* pasted;
        CardCommand command;
        const char* stored;  // null: refused
    } cases[] = {
        {"16-03-2024", CardCommand::F2, "2024/03/16"},
        {"16.03.2024", CardCommand::SaveButton, "2024/03/16"},
        {" 2024-03-16 ", CardCommand::F2, "2024/03/16"},
        {"31-02-2024", CardCommand::F2, nullptr},
        {"16/03/1999", CardCommand::SaveButton, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted);
        test::DocumentCompany co;
        test::dialogs().reset();
        // The machine is the only asset. btModifyPagioClick therefore opens the card on it with
        // 2024/04/10 in the field, and the later SELECT reads its single row.
        ASSERT_TRUE(storeMachine(co, QStringLiteral("2024/04/10")));
        assets::TfiPagia manager(co.db(), {1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")}, 0);
        QStringList said;
        // said takes a copy of the messages while the card is still open, so it holds what the
        // save itself said.
        test::dialogs().modals.enqueue([&](QDialog& d) {
            auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
            pasteIntoPurchaseDate(p, u8(c.pasted));
            if (c.command == CardCommand::F2) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            else QTest::mouseClick(p.btSave, Qt::LeftButton);
            // processEvents lets any work queued by the key press or the click run before the
            // checks.
            QCoreApplication::processEvents();
            said = test::dialogs().messages;
            if (!c.stored) {
                // A refused paste leaves the card open, the focus in the purchase date and the
                // pasted text in place, ready to be corrected.
                EXPECT_TRUE(p.isVisible());
                EXPECT_EQ(QApplication::focusWidget(), p.edBuyDate);
                EXPECT_EQ(str(p.edBuyDate->displayText()), str(u8(c.pasted).trimmed()));
            }
            return p.result();
        });
        manager.btModifyPagioClick();
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        const QString stored = co.db()
                                   .scalar(QStringLiteral("SELECT BuyDate FROM %1")
                                               .arg(co.db().qualified(Scope::Company, QStringLiteral("Pag"))))
                                   .toString();
        if (c.stored) {
            EXPECT_TRUE(said.isEmpty()) << str(said.join(QLatin1Char('|')));
            EXPECT_EQ(str(stored), c.stored);
        } else {
            // Exactly one message, the refusal built from the paste. The stored date stays the one
            // the asset already had.
            EXPECT_EQ(said, QStringList{pastedDateRefusal(u8(c.pasted), true)});
            EXPECT_EQ(str(stored), "2024/04/10");
        }
    }
}

// The purchase date after a paste the field refuses or takes, undone by Ctrl+Z: the save at once
// (F2 or its button) stores the date the card held, never an empty one.
TEST(AssetCardCommands, AnUndoAfterAPasteKeepsThePurchaseDate) {
    // Three pastes, each undone and saved two ways, give six runs. The pastes are one that is no
    // date, one impossible date and one valid date. Every run must show the original date after
    // Ctrl+Z and store it unchanged, with no message.
    for (const char* pasted : {"abc", "31-02-2024", "16-03-2024"}) {
        for (const bool f2 : {true, false}) {
            SCOPED_TRACE(std::string("«") + pasted + (f2 ? "» undone, F2" : "» undone, the save button"));
            test::DocumentCompany co;
            test::dialogs().reset();
            ASSERT_TRUE(storeMachine(co, QStringLiteral("2024/04/10")));
            assets::TfiPagia manager(co.db(), {1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")}, 0);
            QString shownAfterUndo;
            test::dialogs().modals.enqueue([&](QDialog& d) {
                auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
                pasteIntoPurchaseDate(p, u8(pasted));
                // Ctrl+Z goes to the focused widget right after the paste, so it undoes only the
                // paste and nothing else.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
                shownAfterUndo = p.edBuyDate->displayText();
                if (f2) QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                else QTest::mouseClick(p.btSave, Qt::LeftButton);
                QCoreApplication::processEvents();
                return p.result();
            });
            manager.btModifyPagioClick();
            EXPECT_TRUE(test::dialogs().modals.isEmpty());
            EXPECT_EQ(str(shownAfterUndo), "10/04/2024");
            EXPECT_TRUE(test::dialogs().messages.isEmpty()) << str(test::dialogs().messages.join(QLatin1Char('|')));
            const QString stored = co.db()
                                       .scalar(QStringLiteral("SELECT BuyDate FROM %1")
                                                   .arg(co.db().qualified(Scope::Company, QStringLiteral("Pag"))))
                                       .toString();
            EXPECT_EQ(str(stored), "2024/04/10");
        }
    }
}

}  // namespace
}  // namespace vlt
