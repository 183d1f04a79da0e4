// The asset card's purchase date after a paste the field refuses or takes, undone by Ctrl+Z: the
// save at once (F2 or its button) stores the date the card held, never an empty one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "../documents/DocumentFixture.h"
#include "assets/AssetDialogs.h"
#include "assets/FixedAssets.h"
#include "assets/TfiPagia.h"
#include "core/widgets/QxEdits.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

// A machine bought on the date (stored "yyyy/mm/dd").
bool storeMachineBoughtOn(test::DocumentCompany& co, const QString& buyDate) {
    // Purchase value and residual are equal, so SaveAsset writes no opening row. The caller learns
    // only whether the save succeeded.
    assets::AssetInput in;
    in.Code = QStringLiteral("14.03.001");
    in.Descr = u8("ΜΗΧΑΝΗ");
    in.Synt = 10;
    in.AxiaAgoras = in.RestAxia = 1000;
    in.BuyDate = buyDate;
    return assets::SaveAsset(co.db(), 0, in).ok;
}

// A paste that is no date, an impossible date and a valid date are each undone, then saved with F2
// or with the button, six runs in all. Each run uses its own company and cleared dialogs.
TEST(AssetCardDateUndo, AnUndoAfterAPasteKeepsThePurchaseDate) {
    for (const char* pasted : {"abc", "31-02-2024", "16-03-2024"}) {
        for (const bool f2 : {true, false}) {
            SCOPED_TRACE(std::string("«") + pasted + (f2 ? "» undone, F2" : "» undone, the save button"));
            test::DocumentCompany co;
            test::dialogs().reset();
            ASSERT_TRUE(storeMachineBoughtOn(co, QStringLiteral("2024/04/10")));
            assets::TfiPagia manager(co.db(), {1, QStringLiteral("2024/01/01"), QStringLiteral("2024/12/31")}, 0);
            QString shownAfterUndo;
            test::dialogs().modals.enqueue([&](QDialog& d) {
                auto& p = dynamic_cast<assets::TfiNewPagio&>(d);
                p.show();
                p.activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
                // With the focus in the date and the caret moved to the end by End, the paste is
                // added after the date the field already holds.
                p.edBuyDate->setFocus(Qt::TabFocusReason);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
                test::ctrlV(u8(pasted));
                // After Ctrl+Z the field must show 10/04/2024 again. The save must then store
                // 2024/04/10 and say nothing, so the undo leaves neither an empty date nor the
                // paste.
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
