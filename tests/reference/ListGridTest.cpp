// The list grid over a cursor whose rows are told apart by the table's key fields.
#include <gtest/gtest.h>

#include <memory>

#include "core/widgets/EntryKeys.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"
#include "reference/lists/ListGrid.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::lists;

namespace {

// Each test gets its own data root and grid widget, and SetUp refills the shared FpaValues table
// with exactly three rows before the rates cursor is opened.
class ListGridOverKey : public ::testing::Test {
protected:
    test::DataRoot root;
    std::unique_ptr<StringGrid> view{
        makeGrid(nullptr, QStringLiteral("dbgTest"), {QStringLiteral("Α"), QStringLiteral("Β")})};

    void SetUp() override {
        // Rates share a date and differ by category: the key has three fields.
        const QString table = root.db().qualified(Scope::Shared, QStringLiteral("FpaValues"));
        // Emptying the table first keeps any rows already stored out of the count of 3 that every
        // test asserts.
        root.db().exec(QStringLiteral("DELETE FROM %1").arg(table));
        for (const QVariantList& r : {QVariantList{QStringLiteral("2020-12-31"), 1, 1, 24.0},
                                      QVariantList{QStringLiteral("2020-12-31"), 1, 2, 13.0},
                                      QVariantList{QStringLiteral("2021-12-31"), 1, 1, 1234.5}})
            root.db().exec(
                QStringLiteral("INSERT INTO %1 (FPADate, FPAType, FPAKat, Value) VALUES (?, ?, ?, ?)").arg(table), r);
        // The cursor is opened only after the inserts, so the rows it reads are exactly these
        // three.
        rates().open();
    }
    Table& rates() { return root.dm().tbl(QStringLiteral("tblFpaValues")); }
    // Joins date and category with '/', e.g. "2021-12-31/1"; FPAType is left out because it is 1
    // in every row.
    QString cursorRow() {
        return rates().asString(QStringLiteral("FPADate")) + QLatin1Char('/') +
               rates().asString(QStringLiteral("FPAKat"));
    }
};

TEST_F(ListGridOverKey, MarksTheCursorRowAndFollowsTheGridAndMoveTo) {
    // The cursor is placed on category 2 before the grid exists, so the test shows that reload
    // marks the cursor's row and not the first one.
    ASSERT_TRUE(rates().locate({Cond{QStringLiteral("FPAKat"), Cond::Eq, 2}}));
    // The last argument gives Value the gridAmount format, which yields "1.234,50" and "13,00";
    // the refresh test builds the grid without it and reads "6".
    ListGrid grid(view.get(), [this]() -> Table& { return rates(); },
                  {QStringLiteral("FPADate"), QStringLiteral("Value")}, {}, {{}, gridAmount});
    int moved = 0;
    grid.cursorMoved = [&] { ++moved; };
    grid.reload();

    // Data rows start after the fixed header rows; in key order the 2021 row is the third, so it
    // sits at fixed + 2.
    const int fixed = view->fixedRows();
    ASSERT_EQ(grid.count(), 3);
    EXPECT_EQ(view->cell(1, fixed + 2), QStringLiteral("1.234,50"));  // grouped in thousands
    EXPECT_EQ(view->row(), fixed + 1);  // the cursor's row, not the first
    EXPECT_EQ(grid.currentValue(QStringLiteral("Value")), QStringLiteral("13,00"));
    // The key is the three key fields in the order date, type, category, joined by tabs.
    EXPECT_EQ(grid.currentKey(), QStringLiteral("2020-12-31\t1\t2"));
    // Placing the cursor during reload raises no cursorMoved.
    EXPECT_EQ(moved, 0);

    // Setting the view's row, as a user would, moves the table cursor and fires cursorMoved once.
    view->setRow(fixed + 2);
    EXPECT_EQ(cursorRow(), QStringLiteral("2021-12-31/1"));
    EXPECT_EQ(moved, 1);

    EXPECT_FALSE(grid.moveTo(QStringLiteral("2020-12-31")));  // part of a key names no row
    ASSERT_TRUE(grid.moveTo(QStringLiteral("2020-12-31\t1\t1")));
    EXPECT_EQ(cursorRow(), QStringLiteral("2020-12-31/1"));
    // 2020-12-31 with category 1 is first in key order, so the grid marks the first data row.
    EXPECT_EQ(view->row(), fixed);
    EXPECT_EQ(moved, 1);  // only the user's moves are reported
}

TEST_F(ListGridOverKey, RefreshAfterAWriteReadsTheCursorAgainAndMarksTheKey) {
    ListGrid grid(view.get(), [this]() -> Table& { return rates(); }, {QStringLiteral("FPADate"), QStringLiteral("Value")});
    grid.reload();
    ASSERT_EQ(cursorRow(), QStringLiteral("2020-12-31/1"));
    const QString table = root.db().qualified(Scope::Shared, QStringLiteral("FpaValues"));
    // These writes bypass the cursor, so the table's buffer and the grid show old data until
    // refresh.
    root.db().exec(QStringLiteral("UPDATE %1 SET Value = 25 WHERE FPADate = '2020-12-31' AND FPAKat = 1").arg(table));
    root.db().exec(
        QStringLiteral("INSERT INTO %1 (FPADate, FPAType, FPAKat, Value) VALUES ('2022-12-31', 1, 1, 6)").arg(table));

    // Without a key, refresh rereads the rows and stays on the cursor's row, which is the first
    // one here.
    grid.refresh();
    ASSERT_EQ(grid.count(), 4);
    EXPECT_EQ(rates().asFloat(QStringLiteral("Value")), 25.0);  // the cursor's row as stored now
    EXPECT_EQ(view->row(), view->fixedRows());

    // With a key, refresh moves the cursor and the mark to that key's row, here the newly inserted
    // one.
    grid.refresh(QStringLiteral("2022-12-31\t1\t1"));
    EXPECT_EQ(cursorRow(), QStringLiteral("2022-12-31/1"));
    EXPECT_EQ(grid.currentValue(QStringLiteral("Value")), QStringLiteral("6"));
}

TEST_F(ListGridOverKey, ClosedCursorShowsNothing) {
    ListGrid grid(view.get(), [this]() -> Table& { return rates(); }, {QStringLiteral("FPADate")});
    grid.reload();
    ASSERT_EQ(grid.count(), 3);

    // A closed cursor makes reload show no rows; currentKey is then empty and moveTo finds
    // nothing.
    rates().close();
    grid.reload();
    EXPECT_EQ(grid.count(), 0);
    EXPECT_EQ(grid.currentKey(), QString());
    EXPECT_FALSE(grid.moveTo(QStringLiteral("2020-12-31\t1\t1")));
}

}  // namespace
