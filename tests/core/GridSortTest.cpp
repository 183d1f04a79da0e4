/*
 * Tests SortGridByColumn on a small StringGrid whose rows record where they started, so each sort
 * can be checked as a permutation of original positions. The Rows helper builds the grid below a
 * header row that must never move, runs the sort on column 0 with column 2 as the marking column,
 * and reads the resulting order back from column 1. The cases cover the text, whole-number and
 * amount modes in both directions and the ordering of equal values. They also cover how marks
 * limit the sorted rows, the current row and cursor afterwards, failure on an unreadable amount,
 * and column widths.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <algorithm>
#include <random>

#include "core/GridSort.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"

using namespace vlt;

namespace {

// A grid with a header row; column 0 holds the sort values, column 1 the row's original
// position (0-based), column 2 the marking cell ("x" unless told otherwise).
struct Rows {
    StringGrid g;
    // Cells are addressed column first, then row, so row 0 is the header and data starts at row 1.
    // A non-empty marks list must be as long as values, since it is indexed with the same i.
    explicit Rows(const QStringList& values, const QStringList& marks = {}) {
        g.setColCount(3);
        g.setRowCount(int(values.size()) + 1);
        g.setCell(0, 0, QStringLiteral("Τιμή"));
        for (int i = 0; i < values.size(); ++i) {
            g.setCell(0, i + 1, values[i]);
            g.setCell(1, i + 1, QString::number(i));
            g.setCell(2, i + 1, marks.isEmpty() ? QStringLiteral("x") : marks[i]);
        }
    }
    // For example, sorting {"b", "a"} ascending moves row 1 ahead, so this returns {1, 0}.
    std::vector<int> order() const {
        std::vector<int> o;
        for (int r = 1; r < g.rowCount(); ++r) o.push_back(g.cell(1, r).toInt());
        return o;
    }
    // Sorts on column 0 and uses column 2 as the marking column.
    void sort(int mode, bool ascending) { SortGridByColumn(g, 0, mode, 2, ascending); }
};

struct SortCase {
    const char* name;
    QStringList values;
    int mode;
    bool ascending;
    std::vector<int> expected;  // original positions in the sorted order
};

TEST(SortGridByColumn, OrdersByEachModeAndKeepsEqualValuesInTheirOrder) {
    const QStringList words = {QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("ALPHA"),
                               QStringLiteral("gamma"), QStringLiteral("alpha")};
    const QStringList greek = {QStringLiteral("Ωμέγα"), QStringLiteral("βήτα"), QStringLiteral("Άλφα"),
                               QStringLiteral("Γάμμα"), QStringLiteral("ΒΉΤΑ")};
    const QStringList whole = {QStringLiteral("12"), QStringLiteral("*12"), QStringLiteral("3"),
                               QStringLiteral("x"), QStringLiteral("-5")};
    const QStringList amounts = {QStringLiteral("1.234,50"), QStringLiteral("875,40"), QString(),
                                 QStringLiteral("-"), QStringLiteral("-3,5"), QStringLiteral("*100")};
    // Ascending text treats Alpha, ALPHA and alpha as equal and keeps them in their original order
    // 1, 2, 4 ahead of beta and gamma. Descending keeps that tie in the same order rather than
    // reversing it. In whole-number mode "12" and "*12" tie, and "x" ranks between -5 and 3. In
    // amount mode the empty cell and "-" tie between -3,5 and *100. Mode 7 leaves the rows
    // untouched.
    const std::vector<SortCase> cases = {
        {"text, case-insensitive", words, SortAsText, true, {1, 2, 4, 0, 3}},
        {"text descending", words, SortAsText, false, {3, 0, 1, 2, 4}},
        {"Greek collation", greek, SortAsText, true, {2, 1, 4, 3, 0}},
        {"whole numbers", whole, SortAsInteger, true, {4, 3, 2, 0, 1}},
        {"whole numbers descending", whole, SortAsInteger, false, {0, 1, 2, 3, 4}},
        {"amounts", amounts, SortAsAmount, true, {4, 2, 3, 5, 1, 0}},
        {"amounts descending", amounts, SortAsAmount, false, {0, 1, 5, 2, 3, 4}},
        {"unknown mode", amounts, 7, true, {0, 1, 2, 3, 4, 5}},
    };
    // Each case builds a fresh grid, so no case sees the order left by an earlier one.
    for (const SortCase& c : cases) {
        Rows t(c.values);
        t.sort(c.mode, c.ascending);
        EXPECT_EQ(t.order(), c.expected) << c.name;
        // Whatever the mode, the header row stays in place.
        EXPECT_EQ(t.g.cell(0, 0), QStringLiteral("Τιμή")) << c.name;
    }
}

// Only the count of marks matters, not which rows carry them: three marks sort rows 1 to 3,
// including the unmarked "b", and rows 4 and 5 stay put.
TEST(SortGridByColumn, SortsOnlyAsManyLeadingRowsAsHaveAMark) {
    // Three marks, so the first three data rows are sorted, whatever their own marks say.
    Rows t({QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("0"), QStringLiteral("1")},
           {QStringLiteral("x"), QString(), QStringLiteral("x"), QStringLiteral("x"), QString()});
    t.sort(SortAsText, true);
    EXPECT_EQ(t.order(), (std::vector<int>{2, 1, 0, 3, 4}));
    // Row 2 now holds the original "b" row, whose mark cell was empty, so the mark travelled with
    // its row.
    EXPECT_EQ(t.g.cell(2, 2), QString());  // whole rows move

    // With no marks at all, nothing is sorted.
    Rows none({QStringLiteral("b"), QStringLiteral("a")}, {QString(), QString()});
    none.sort(SortAsText, true);
    EXPECT_EQ(none.order(), (std::vector<int>{0, 1}));

    // A grid without data rows, or without any row at all, is left as it is.
    for (int rows : {1, 0}) {
        // Rows({}) has only the header row; setRowCount then leaves it at one row or at none.
        Rows empty({});
        empty.g.setRowCount(rows);
        for (int mode : {SortAsText, SortAsInteger, SortAsAmount}) empty.sort(mode, true);
        EXPECT_EQ(empty.g.rowCount(), rows);
    }
}

// The current row is set to the last data row before sorting. Afterwards it must be row 1, with
// exactly one clicked signal and no override cursor left behind.
TEST(SortGridByColumn, MakesTheFirstDataRowCurrentAndRestoresTheCursor) {
    Rows t({QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")});
    t.g.setRow(3);
    QSignalSpy clicked(&t.g, &StringGrid::clicked);
    t.sort(SortAsText, true);
    EXPECT_EQ(t.g.row(), 1);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "ΑΒΓ" cannot be read as an amount, so the sort throws. The row order, the current row and the
// cursor must all be as they were before the call.
TEST(SortGridByColumn, AnAmountColumnWithANonAmountFailsAndChangesNothing) {
    Rows t({QStringLiteral("5,00"), QStringLiteral("1,00"), QStringLiteral("ΑΒΓ"), QStringLiteral("2,00")});
    t.g.setRow(4);
    EXPECT_THROW(t.sort(SortAsAmount, true), greek::ConversionError);
    EXPECT_EQ(t.order(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(t.g.row(), 4);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A second attempt catches the error to check that it carries the text of the offending cell.
    try {
        t.sort(SortAsAmount, true);
    } catch (const greek::ConversionError& e) {
        EXPECT_EQ(e.text(), QStringLiteral("ΑΒΓ"));
    }
}

TEST(SortGridByColumn, AmountCellsAreReadAsGreekNumbers) {
    struct Cell {
        const char* text;
        double value;
    };
    const Cell valid[] = {{"1.234,50", 1234.5}, {"*1.234,50*", 1234.5}, {" 12,5 ", 12.5}, {"+3", 3},
                          {"-1.000.000,01", -1000000.01}, {"5,", 5}, {",25", 0.25}, {"-", 0}, {"**", 0},
                          {"", 0}, {"1.2.3", 123}};
    for (const Cell& c : valid) {
        // The cell must land between its value less and plus a hundredth.
        Rows t({greek::formatFixed(c.value + 0.01, 3, false), QString::fromUtf8(c.text),
                greek::formatFixed(c.value - 0.01, 3, false)});
        t.sort(SortAsAmount, true);
        EXPECT_EQ(t.order(), (std::vector<int>{2, 1, 0})) << c.text;
    }
    // Each of these texts must make the amount sort throw rather than read as some number.
    for (const char* bad : {"Ω12", "+-5", "1,2,3", "5 5", ".", "12-", "1e5", "--", " - "}) {
        Rows t({QStringLiteral("1,00"), QString::fromUtf8(bad)});
        EXPECT_THROW(t.sort(SortAsAmount, true), greek::ConversionError) << bad;
    }
}

TEST(SortGridByColumn, AgreesWithAStableSortOnManyRows) {
    // The fixed seed makes the 3000 values the same on every run.
    std::mt19937 rnd(7);
    QStringList values;
    std::vector<std::pair<double, int>> expected;
    for (int i = 0; i < 3000; ++i) {
        // Values are multiples of 12.5 from -2500 to 2487.5, so 400 distinct values spread over
        // 3000 rows give about seven or eight rows per value.
        const double v = double(int(rnd() % 400) - 200) * 12.5;  // many equal values
        values << greek::formatFixed(v, 2, true);
        expected.emplace_back(v, i);
    }
    for (bool ascending : {true, false}) {
        Rows t(values);
        t.sort(SortAsAmount, ascending);
        auto e = expected;
        // Both comparators are strict, so std::stable_sort keeps equal values in their original
        // order in descending mode too, as SortGridByColumn must.
        std::stable_sort(e.begin(), e.end(), [&](const auto& a, const auto& b) {
            return ascending ? a.first < b.first : b.first < a.first;
        });
        std::vector<int> want;
        for (const auto& p : e) want.push_back(p.second);
        EXPECT_EQ(t.order(), want) << (ascending ? "ascending" : "descending");
    }
}

}  // namespace

// A sort moves rows and brings no new text: every column keeps the width it had, the one fitted
// to its widest text as much as the one the user dragged wider.
TEST(SortGridByColumn, ColumnsKeepTheirWidths) {
    // The long text in column 0 of the second row is what column 0 gets fitted to.
    Rows t({QStringLiteral("α"), QStringLiteral("βήτα: ένα πολύ μακρύ κείμενο"), QStringLiteral("γ")});
    t.g.setColWidth(0, 20);
    t.g.setColWidth(1, 20);
    t.g.setColWidth(2, 20);
    // Rewriting the same three rows makes the grid measure its columns again, which widens column
    // 0 past 20.
    t.g.setRows(1, {t.g.rowCells(1), t.g.rowCells(2), t.g.rowCells(3)});  // measured again
    QHeaderView* h = t.g.horizontalHeader();
    const int fitted = h->sectionSize(0);
    EXPECT_GT(fitted, 20);
    // This stands in for a user dragging column 1 wider than its text needs.
    h->resizeSection(1, 300);
    // The values are already ascending, so the first sort leaves them in place and the second
    // reverses them. Both runs must keep the fitted and the dragged widths.
    t.sort(SortAsText, true);
    EXPECT_EQ(t.order(), (std::vector<int>{0, 1, 2}));
    t.sort(SortAsText, false);
    EXPECT_EQ(t.order(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(h->sectionSize(0), fitted);
    EXPECT_EQ(h->sectionSize(1), 300);
}
