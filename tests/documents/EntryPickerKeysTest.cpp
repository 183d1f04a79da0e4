// The account picker of a document line, opened by F3 in the line's account field as the clerk opens
// it, follows the keys: the focus in its grid on the first account, Down, Down and Enter (or its
// default button) take the third account, not the first.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "EntryDesk.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

TEST(EntryPickerKeys, FThreeOpensTheAccountPickerOnItsGridAndTheKeysChooseTheThirdAccount) {
    for (const bool byDefaultButton : {false, true}) {
        SCOPED_TRACE(byDefaultButton ? "the default button" : "Enter");
        test::EntryDesk d;
        d.fill(d.w->edParCat, u8("ΤΠ"));
        d.header(QStringLiteral("17"), true);
        QStringList first, third;
        test::dialogs().modals.enqueue([&](QDialog& dialog) {
            auto& p = dynamic_cast<chart::TfiOpenLog&>(dialog);
            p.show();
            p.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
            // The application takes the activation over from the window system a little later.
            for (int i = 0; i < 50 && QApplication::activeWindow() != &p; ++i) QTest::qWait(20);
            StringGrid* grid = p.pcLogs->currentIndex() == 0 ? p.sgLogs : p.sgTaxis;
            QWidget* focus = QApplication::focusWidget();
            EXPECT_EQ(focus, grid) << (focus ? focus->metaObject()->className() + std::string(" ") +
                                                   str(focus->objectName()) + " in " + str(focus->window()->objectName())
                                             : std::string("nothing"));
            EXPECT_EQ(grid->row(), grid->fixedRows());
            first = grid->rowCells(grid->row());
            test::press(grid, Qt::Key_Down);
            test::press(grid, Qt::Key_Down);
            third = grid->rowCells(grid->row());
            if (byDefaultButton) {
                EXPECT_TRUE(p.btSelect->isDefault());
                p.btSelect->click();
            } else {
                test::press(grid, Qt::Key_Return);
            }
            const int result = p.result();
            p.hide();
            return result;
        });
        QLineEdit* account = d.w->L[1].edLogCode;
        account->setFocus(Qt::TabFocusReason);
        test::press(account, Qt::Key_F3);
        EXPECT_TRUE(test::dialogs().modals.isEmpty());
        ASSERT_FALSE(third.isEmpty());
        EXPECT_NE(third.value(0), first.value(0));
        EXPECT_EQ(account->text(), third.value(0)) << str(first.value(0));
    }
}

}  // namespace
}  // namespace vlt
