// Every amount box of each periodic return window entered and left with Tab, nothing typed, at
// amounts up to the largest the program takes and down to the widest negative one: nothing of
// the return changes, and its close asks nothing. The new return is opened from the menu through
// its chooser as the clerk opens it, an amount typed into box 303 (and the boxes worked out of
// it show as much), saved; then every box of every page is visited.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>

#include "F2Fixture.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/GreekFormat.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnForm.h"
#include "ReturnKeys.h"
#include "vat/VatHooks.h"

namespace vlt::vat {
namespace {

using test_keys::quarters;
using test_keys::typeBox;

using test::dialogs;
using test::str;
using test::u8;

// The text of every amount box, by its name.
QMap<QString, QString> boxTexts(const TReturnForm& f) {
    QMap<QString, QString> out;
    for (TEditReal* e : f.amountEdits()) out.insert(e->objectName(), e->text());
    return out;
}

TEST(ReturnBoxesUntouched, TabThroughEveryBoxAtAnySizeChangesNothingAndCloseAsksNothing) {
    const struct {
        const char* window;
        const char* command;
        int year;
        int quarter;  // the chooser's period, from 0
    } windows[] = {
        {"F2 up to 03/2015", "acF2", 2014, 2},  {"F2 of 04/2015", "acF2", 2015, 1}, {"F2 from 07/2015", "acF2", 2015, 2},
        {"F2 of 04/2016", "acF2", 2016, 1},     {"F2 from 07/2016", "acF2", 2024, 2}, {"F3", "acF3", 2024, 2},
    };
    const char* const amounts[] = {"1.234,56", "12.345.678.901,23", "80.000.000.000,00", "99.999.999.999,99",
                                   "-99.999.999.999,99"};
    for (const auto& window : windows) {
        for (const char* amount : amounts) {
            SCOPED_TRACE(std::string(window.window) + ", " + amount);
            test::F2Company co(window.year);
            quarters(co.db(), window.year);
            StartupHooks hooks;
            installStartupHooks(hooks);
            TfiMain main(hooks);
            main.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
            dialogs().reset();
            dialogs().modals.enqueue([q = window.quarter](QDialog& d) {
                auto& c = dynamic_cast<TReturnChooser&>(d);
                c.selectPeriod(q);
                c.btFirstDilosi->click();
                return d.result();
            });
            main.runCommand(QString::fromLatin1(window.command));
            auto* f = qobject_cast<TReturnForm*>(main.activeMdiChild());
            ASSERT_NE(f, nullptr) << str(dialogs().messages.join(u'|'));
            // The amount typed without its thousands separators, as the keys type it.
            typeBox(*f, 303, u8(amount).remove(u'.'));
            EXPECT_EQ(str(f->amountEdit(303)->text()), amount);
            main.runCommand(QStringLiteral("acSave"));
            EXPECT_FALSE(f->Modified) << str(dialogs().messages.join(u'|'));
            dialogs().reset();

            const QMap<QString, QString> before = boxTexts(*f);
            int visited = 0, asTyped = 0;
            for (int page = 0; page < f->pcPages->count(); ++page) {
                f->pcPages->setCurrentIndex(page);
                QCoreApplication::processEvents();
                for (TEditReal* e : f->amountEdits()) {
                    if (!e->isVisible() || !e->isEnabled()) continue;
                    e->setFocus(Qt::TabFocusReason);
                    ASSERT_TRUE(e->hasFocus()) << str(e->objectName());
                    QTest::keyClick(e, Qt::Key_Tab);
                    ++visited;
                    if (e->text() == u8(amount)) ++asTyped;
                    EXPECT_FALSE(f->Modified) << str(e->objectName()) << " " << str(e->text());
                }
            }
            EXPECT_GT(visited, 20);
            EXPECT_GE(asTyped, 2);  // 303 and the boxes worked out of it
            EXPECT_EQ(boxTexts(*f), before);
            EXPECT_EQ(dialogs().messages, QStringList{}) << str(dialogs().messages.join(u'|'));
            // Closed: no question.
            main.mdiArea()->closeAllSubWindows();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
            EXPECT_EQ(dialogs().messages, QStringList{}) << str(dialogs().messages.join(u'|'));
        }
    }
}

}  // namespace
}  // namespace vlt::vat
