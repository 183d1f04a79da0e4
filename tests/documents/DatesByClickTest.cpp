// The masked date fields of the windows take a date typed after a click in the middle of their
// empty mask, from its first position: the document date of the entry window (which then saves)
// and the end date of the finalisation window.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "DocumentFixture.h"
#include "EntryDesk.h"
#include "core/widgets/QxEdits.h"
#include "documents/finalisation/FinalisationWindows.h"

namespace vlt {
namespace {

using test::str;
using test::u8;

// Clicks the field about where the caret position aims (a fixed character moves it on), as a
// clerk clicks in the middle of the mask, and types the keys.
void clickAndType(QLineEdit* field, int position, const QString& keys) {
    QPoint at(field->width() / 2, field->height() / 2);
    for (int x = 0; x < field->width(); ++x)
        if (field->cursorPositionAt(QPoint(x, at.y())) == position) {
            at.setX(x);
            break;
        }
    QTest::mouseClick(field, Qt::LeftButton, {}, at);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, keys);
}

TEST(DatesByClick, TheDocumentDateTypedAfterAClickIsTheDateSaved) {
    for (const int position : {3, 5, 7, 9}) {
        SCOPED_TRACE(position);
        test::EntryDesk d;
        TfiTimologia* w = d.w;
        QTest::mouseClick(w->btSenaria[0], Qt::LeftButton);  // a daily Z
        ASSERT_EQ(w->edParDate->displayText(), QStringLiteral("__/__/20__"));
        clickAndType(w->edParDate, position, QStringLiteral("310124"));
        d.fill(w->edParNbr, QStringLiteral("1"));
        EXPECT_EQ(w->edParDate->displayText(), QStringLiteral("31/01/2024"));
        d.net(1, QStringLiteral("100"));
        const int aa = d.save();
        EXPECT_NE(aa, 0) << str(test::dialogs().messages.join(QLatin1Char('|')));
        EXPECT_EQ(d.co.db()
                      .scalar(QStringLiteral("SELECT ParDate FROM %1 WHERE AA = ?")
                                  .arg(d.co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                              {aa})
                      .toString(),
                  QStringLiteral("2024/01/31"));
    }
}

TEST(DatesByClick, TheFinalisationEndDateTypedAfterAClick) {
    test::DocumentCompany co;
    finalisation::TfiPerKin w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    clickAndType(w.edEosDate, 7, QStringLiteral("310124"));
    EXPECT_EQ(w.edEosDate->displayText(), QStringLiteral("31/01/2024"));
}

}  // namespace
}  // namespace vlt
