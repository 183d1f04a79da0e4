// The account editor on a small screen (1366×768): whatever account type the clerk chooses, the
// window, grown by the tax-only box or not, fits the screen with its title bar and a task bar,
// and its E3 line and both buttons are inside it and on the screen, the window grown where it
// stood.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "platform/DesktopFit.h"
#include "reference/chart/TfiNewLog.h"
#include "support/TestSupport.h"
#include "support/WindowFit.h"

namespace vlt::test {
namespace account_editor_fit_test {

TEST(AccountEditorFit, FitsASmallScreenInEveryAccountType) {
    const QFont oldFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    DesktopFit::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    {
        DataRoot root;
        root.signIn(QStringLiteral("D"), QStringLiteral("admin"));
        chart::TfiNewLog w;
        w.show();
        QCoreApplication::processEvents();
        // Placed as a dialog opens, in the middle of its screen at the size it first has.
        const QRect room = w.screen()->availableGeometry();
        w.move(room.center() - w.rect().center());
        QCoreApplication::processEvents();
        // The room a window has on the screen: the title bar and a task bar take their part.
        const QSize screen = checkedScreen();
        constexpr int kTitleAndTaskBar = 30 + 40;
        // The type chosen with the keys in its list: the last (Τάξης), the first, the one between,
        // the last again.
        const struct {
            Qt::Key key;
            const char* type;
        } choices[] = {{Qt::Key_End, "Τάξης"}, {Qt::Key_Home, "Εσόδων"}, {Qt::Key_Down, "Εξόδων"}, {Qt::Key_End, "Τάξης"}};
        for (const auto& c : choices) {
            SCOPED_TRACE(c.type);
            w.cbLogType->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), c.key);
            for (int i = 0; i < 3; ++i) {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                QCoreApplication::processEvents();
            }
            ASSERT_EQ(w.cbLogType->currentText(), QString::fromUtf8(c.type));
            EXPECT_EQ(w.gbTaxis->isVisible(), w.cbLogType->currentIndex() == 2);
            for (const QSize& size : {w.sizeHint(), w.size()}) {
                EXPECT_LE(size.width(), screen.width()) << size.width() << "x" << size.height();
                EXPECT_LE(size.height() + kTitleAndTaskBar, screen.height()) << size.width() << "x" << size.height();
            }
            for (QWidget* inside : {static_cast<QWidget*>(w.btSave), static_cast<QWidget*>(w.btExit),
                                    static_cast<QWidget*>(w.edE3Code2), static_cast<QWidget*>(w.cbLogType)}) {
                if (inside != w.edE3Code2 || w.gbTaxis->isVisible()) {
                    const QRect r(inside->mapTo(&w, QPoint(0, 0)), inside->size());
                    EXPECT_TRUE(w.rect().contains(r)) << inside->objectName().toStdString();
                    // Grown where it stood, the window keeps them on its screen, above its bottom.
                    const QRect onScreen(inside->mapToGlobal(QPoint(0, 0)), inside->size());
                    EXPECT_GE(onScreen.top(), room.top()) << inside->objectName().toStdString();
                    EXPECT_LE(onScreen.bottom(), room.bottom()) << inside->objectName().toStdString();
                }
            }
            const QStringList unfit = unfitTexts(w);
            EXPECT_TRUE(unfit.isEmpty()) << unfit.join(QLatin1Char('\n')).toStdString();
        }
    }
    QApplication::setFont(oldFont);
}

}  // namespace account_editor_fit_test
}  // namespace vlt::test
