#pragma once
// What the tests of a periodic return's window share: the quarters of a fiscal year as its
// periods, and a box typed into as the clerk types it.
#include <gtest/gtest.h>

#include <QTest>

#include "core/Common.h"
#include "core/widgets/QxEdits.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"
#include "vat/ReturnForm.h"

namespace vlt::vat::test_keys {

// The quarters of the fiscal year as periods 1 to 4 of fiscal year code 1.
inline void quarters(Database& db, int year) {
    static const char* const kStart[] = {"01/01", "04/01", "07/01", "10/01"};
    static const char* const kEnd[] = {"03/31", "06/30", "09/30", "12/31"};
    for (int q = 0; q < 4; ++q) {
        const QString s = QStringLiteral("%1/%2").arg(year).arg(QLatin1String(kStart[q]));
        const QString e = QStringLiteral("%1/%2").arg(year).arg(QLatin1String(kEnd[q]));
        db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                               "VALUES (1, ?, ?, ?, ?, ?)")
                    .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                {q + 1, s, e, FlipDateOrder(s), FlipDateOrder(e)});
    }
}

// Types into a box of the return and leaves it by Tab, as the clerk does.
inline void typeBox(TReturnForm& f, int box, const QString& text) {
    TEditReal* e = f.amountEdit(box);
    ASSERT_NE(e, nullptr) << box;
    e->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(e->hasFocus()) << box;
    e->selectAll();
    test::type(e, text);
    QTest::keyClick(e, Qt::Key_Tab);
}

}  // namespace vlt::vat::test_keys
