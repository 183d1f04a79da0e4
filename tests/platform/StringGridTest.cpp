/*
 * Exercises StringGrid, a table view addressed by (column, row) whose fixed rows are shown as the
 * header. It covers cell storage, bulk loading, row reordering, the current-row signal, selection,
 * the cell-style painting hook and column sizing. It then checks the fit width helpers and the
 * same widening rules on a RowGrid fed from a RowSource. Each test builds its own grid, so no
 * state carries between tests. The Grid helper fills a known pattern so expectations can name
 * cells by their text. Tests that click or press keys show the widget first, so that rows have
 * on-screen rectangles to aim at.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>

#include "platform/FitWidth.h"
#include "platform/RowGrid.h"
#include "platform/StringGrid.h"

using namespace vlt;

namespace {

// A grid of 3 columns, a header row and rows 1..n holding "c<col>r<row>".
struct Grid {
    StringGrid g;
    // Makes n data rows under one header row, so rowCount is n + 1. The fixed 400x300 size gives
    // later tests a known viewport to click into and measure.
    explicit Grid(int n = 6) {
        g.setColCount(3);
        g.setRowCount(n + 1);
        for (int c = 0; c < 3; ++c) {
            g.setCell(c, 0, QStringLiteral("H%1").arg(c));
            for (int r = 1; r <= n; ++r) g.setCell(c, r, QStringLiteral("c%1r%2").arg(c).arg(r));
        }
        g.resize(400, 300);
    }
    // Converts a grid row to a model row by subtracting the fixed rows: with one header row, grid
    // row 2 is model row 1. The point is in viewport coordinates, which is what the QTest mouse
    // calls below expect when aimed at viewport().
    QPoint cellCenter(int col, int row) const { return g.visualRect(g.model()->index(row - g.fixedRows(), col)).center(); }
};

TEST(StringGrid, CellsRoundTripAndTheFixedRowIsTheHeader) {
    StringGrid g;
    // A default grid is 5 by 5 with one fixed row, and its current row starts on the first data
    // row rather than on the header.
    EXPECT_EQ(g.colCount(), 5);
    EXPECT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.row(), 1);

    Grid t;
    // Grid() makes 6 data rows. The grid counts 7 including the header, while the model exposes
    // only the 6 data rows. So model row 0 holds grid row 1, and header section 1 shows cell (1,
    // 0).
    EXPECT_EQ(t.g.rowCount(), 7);
    EXPECT_EQ(t.g.model()->rowCount(), 6);
    EXPECT_EQ(t.g.cell(2, 6), QStringLiteral("c2r6"));
    EXPECT_EQ(t.g.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("H1"));
    EXPECT_EQ(t.g.model()->index(0, 1).data().toString(), QStringLiteral("c1r1"));

    // Outside the grid: nothing read, nothing written.
    t.g.setCell(3, 1, QStringLiteral("x"));
    // Column 3 and row 7 are each one past the last valid index of this 3 by 7 grid.
    t.g.setCell(0, 7, QStringLiteral("x"));
    EXPECT_EQ(t.g.cell(3, 1), QString());
    EXPECT_EQ(t.g.cell(0, 7), QString());
    EXPECT_EQ(t.g.cell(-1, 1), QString());

    // Fewer columns drop the cells beyond; fewer rows drop the rows beyond; growth is empty.
    t.g.setColCount(2);
    // Shrinking to 2 columns and growing back to 3 leaves column 2 empty; the old texts are not
    // restored.
    t.g.setColCount(3);
    EXPECT_EQ(t.g.cell(2, 1), QString());
    EXPECT_EQ(t.g.cell(1, 1), QStringLiteral("c1r1"));
    t.g.setRowCount(3);
    // Rows 1 and 2 survive the cut to 3 rows; rows 3 and 4 come back empty.
    t.g.setRowCount(5);
    EXPECT_EQ(t.g.cell(0, 2), QStringLiteral("c0r2"));
    EXPECT_EQ(t.g.cell(0, 3), QString());
    EXPECT_EQ(t.g.rowCells(1), (QStringList{QStringLiteral("c0r1"), QStringLiteral("c1r1"), QString()}));

    // Without a fixed row, row 0 is data and the header is hidden.
    t.g.setFixedRows(0);
    // With no fixed rows, the model row count equals the grid row count, 5, and grid row 0 becomes
    // model row 0.
    EXPECT_EQ(t.g.model()->rowCount(), 5);
    EXPECT_EQ(t.g.model()->index(0, 0).data().toString(), QStringLiteral("H0"));
    EXPECT_TRUE(t.g.horizontalHeader()->isHidden());
}

TEST(StringGrid, BulkRowsKeepTheHeaderAndResetOnce) {
    Grid t;
    // Counting both signals shows which writes rebuild the whole model and which report single
    // cells.
    QSignalSpy resets(t.g.model(), &QAbstractItemModel::modelReset);
    QSignalSpy changes(t.g.model(), &QAbstractItemModel::dataChanged);

    // setRows replaces every data row below the header and sizes the grid to the header plus the
    // given rows: 1 + 2 = 3, with a single reset.
    t.g.setRows({{QStringLiteral("a"), QStringLiteral("1")}, {QStringLiteral("b"), QStringLiteral("2")}});
    EXPECT_EQ(t.g.rowCount(), 3);
    EXPECT_EQ(t.g.cell(0, 0), QStringLiteral("H0"));
    EXPECT_EQ(t.g.cell(0, 2), QStringLiteral("b"));
    EXPECT_EQ(resets.count(), 1);

    // Writing from grid row 2 keeps row 1 and replaces whole rows, so row 2's missing second
    // column reads empty. The count becomes 2 + 2 = 4.
    t.g.setRows(2, {{QStringLiteral("x")}, {QStringLiteral("y")}});
    EXPECT_EQ(t.g.rowCount(), 4);
    EXPECT_EQ(t.g.cell(0, 1), QStringLiteral("a"));
    EXPECT_EQ(t.g.cell(1, 2), QString());
    EXPECT_EQ(t.g.cell(0, 3), QStringLiteral("y"));
    EXPECT_EQ(resets.count(), 2);

    // Between beginUpdate and endUpdate, the 100000 setCell calls emit no dataChanged; endUpdate
    // emits one reset in their place.
    t.g.beginUpdate();
    t.g.setRowCount(100001);
    for (int r = 1; r < t.g.rowCount(); ++r) t.g.setCell(1, r, QString::number(r));
    t.g.endUpdate();
    EXPECT_EQ(resets.count(), 3);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(t.g.cell(1, 100000), QStringLiteral("100000"));
    EXPECT_EQ(t.g.model()->rowCount(), 100000);

    // Outside an update, a single write reports itself with exactly one dataChanged.
    t.g.setCell(1, 5, QStringLiteral("five"));
    EXPECT_EQ(changes.count(), 1);
}

TEST(StringGrid, ReorderMovesTheRowsOfAPermutationAndRefusesAnyOtherOrder) {
    // Reads column 0 from top to bottom, header included.
    const auto column = [](const StringGrid& g) {
        QStringList c;
        for (int r = 0; r < g.rowCount(); ++r) c << g.cell(0, r);
        return c;
    };
    // Each order entry i names, for the row at firstRow + i, the offset from firstRow of the row
    // that moves there. In the first case row 1 takes row 1 + 2, which holds c0r3. An order that
    // names a place twice, names one outside 0..size-1, or reaches past the last grid row leaves
    // the grid as it was.
    const struct {
        const char* what;
        int firstRow;
        std::vector<int> order;
        QStringList expected;  // column 0, header first
    } cases[] = {
        {"a permutation of the data rows", 1, {2, 0, 3, 1},
         {"H0", "c0r3", "c0r1", "c0r4", "c0r2"}},
        {"from a later row", 3, {1, 0}, {"H0", "c0r1", "c0r2", "c0r4", "c0r3"}},
        {"a place named twice", 1, {0, 0, 1, 2}, {"H0", "c0r1", "c0r2", "c0r3", "c0r4"}},
        {"a place past the rows given", 1, {0, 1, 2, 4}, {"H0", "c0r1", "c0r2", "c0r3", "c0r4"}},
        {"a negative place", 1, {0, -1, 2, 3}, {"H0", "c0r1", "c0r2", "c0r3", "c0r4"}},
        {"more rows than the grid holds", 2, {0, 1, 2, 3}, {"H0", "c0r1", "c0r2", "c0r3", "c0r4"}},
    };
    for (const auto& c : cases) {
        // A fresh four-row grid per case keeps one case's reorder from feeding into the next.
        Grid t(4);
        t.g.reorderRows(c.firstRow, c.order);
        EXPECT_EQ(column(t.g), c.expected) << c.what;
        // Column 2 must carry the same row suffix as column 0 in every row, which holds only if
        // all columns moved together.
        for (int r = 1; r < t.g.rowCount(); ++r)  // whole rows move
            EXPECT_EQ(t.g.cell(2, r), QString(t.g.cell(0, r)).replace(QStringLiteral("c0"), QStringLiteral("c2"))) << c.what;
    }
}

TEST(StringGrid, ColumnWidthsRowHeightAndWholeRowSelectionSurviveAReset) {
    Grid t;
    t.g.setColWidth(0, 116);
    t.g.setColWidth(2, 70);
    t.g.setDefaultRowHeight(18);
    t.g.setRowSelect(true);
    // setRowCount rebuilds the model. The given widths, row height and whole-row mode must outlast
    // it, while column 1, never set, reads 64.
    t.g.setRowCount(50);
    EXPECT_EQ(t.g.colWidth(0), 116);
    EXPECT_EQ(t.g.colWidth(1), 64);
    EXPECT_EQ(t.g.colWidth(2), 70);
    EXPECT_EQ(t.g.rowHeight(0), 18);
    // With whole-row selection, making grid row 4 current selects all 3 cells of model row 3.
    t.g.setRow(4);
    EXPECT_EQ(t.g.selectionModel()->selectedIndexes().size(), 3);
    EXPECT_TRUE(t.g.selectionModel()->isRowSelected(3, {}));
}

TEST(StringGrid, ClickedComesWithEveryChangeOfTheCurrentRowAndWithClicks) {
    Grid t;
    t.g.show();
    QSignalSpy clicked(&t.g, &StringGrid::clicked);

    // Each real change of the current row emits clicked once.
    t.g.setRow(3);
    EXPECT_EQ(t.g.row(), 3);
    EXPECT_EQ(clicked.count(), 1);
    t.g.setRow(3);   // the same row
    t.g.setRow(0);   // the header
    t.g.setRow(7);   // past the end
    // The same row, the header row and row 7 (one past the last, since rowCount is 7) are all
    // ignored: no move and no signal.
    EXPECT_EQ(t.g.row(), 3);
    EXPECT_EQ(clicked.count(), 1);

    t.g.setFocus();
    // Keyboard navigation takes the same path and also emits clicked.
    QTest::keyClick(&t.g, Qt::Key_Down);
    EXPECT_EQ(t.g.row(), 4);
    EXPECT_EQ(clicked.count(), 2);

    // A click on another row fires once; a click on the current row fires as well.
    QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, t.cellCenter(1, 2));
    EXPECT_EQ(t.g.row(), 2);
    EXPECT_EQ(clicked.count(), 3);
    // A second click on row 2, which is already current, still emits.
    QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, t.cellCenter(0, 2));
    EXPECT_EQ(clicked.count(), 4);

    // Dropping the rows under the current one moves it to the last row, and says so.
    t.g.setRow(6);
    clicked.clear();
    // Cutting to 4 rows removes current row 6. The grid moves to row 3, now the last data row, and
    // emits once.
    t.g.setRowCount(4);
    EXPECT_EQ(t.g.row(), 3);
    EXPECT_EQ(clicked.count(), 1);
    // Growing the grid leaves the current row in place and emits nothing.
    t.g.setRowCount(10);
    EXPECT_EQ(t.g.row(), 3);
    EXPECT_EQ(clicked.count(), 1);
}

TEST(StringGrid, KeysMoveTheCurrentRowOfAWholeRowGridAndSaySo) {
    Grid t(50);
    // Whole-row mode is on, so after each key the selected model row must be row() - 1.
    t.g.setRowSelect(true);
    t.g.show();
    t.g.setFocus();
    QSignalSpy clicked(&t.g, &StringGrid::clicked);
    struct Step {
        Qt::Key key;
        int row;  // the current row afterwards; 0: somewhere below the row before
    };
    // Home and End jump to the first and last data rows, 1 and 50. PageDown moves by a viewport
    // height, which depends on fonts, so it is only checked to move down.
    const Step steps[] = {{Qt::Key_Down, 2}, {Qt::Key_End, 50}, {Qt::Key_Up, 49}, {Qt::Key_Home, 1}, {Qt::Key_PageDown, 0}};
    int before = t.g.row();
    for (const Step& s : steps) {
        const int fired = int(clicked.count());
        QTest::keyClick(&t.g, s.key);
        if (s.row) EXPECT_EQ(t.g.row(), s.row) << s.key;
        else EXPECT_GT(t.g.row(), before) << s.key;
        EXPECT_EQ(clicked.count(), fired + 1) << s.key;
        EXPECT_TRUE(t.g.selectionModel()->isRowSelected(t.g.row() - 1, {})) << s.key;
        before = t.g.row();
    }
}

TEST(StringGrid, TheCurrentCellOrRowStaysSelected) {
    // A click below the last row, or a Ctrl+click on the current cell.
    for (bool ctrlOnCurrent : {false, true})
        for (bool wholeRows : {true, false}) {
            // Three data rows in a 300 pixel tall view; the plain click 5 pixels above the
            // viewport bottom is aimed below the last row.
            Grid t(3);
            t.g.setRowSelect(wholeRows);
            t.g.show();
            t.g.setRow(2);
            if (ctrlOnCurrent) QTest::mouseClick(t.g.viewport(), Qt::LeftButton, Qt::ControlModifier, t.cellCenter(0, 2));
            else QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, QPoint(20, t.g.viewport()->height() - 5));
            // Neither click may move the current row or clear its selection. Whole-row mode keeps
            // 3 selected cells and cell mode keeps the one current cell.
            EXPECT_EQ(t.g.row(), 2) << ctrlOnCurrent << wholeRows;
            EXPECT_TRUE(t.g.selectionModel()->isSelected(t.g.currentIndex())) << ctrlOnCurrent << wholeRows;
            EXPECT_EQ(t.g.selectionModel()->selectedIndexes().size(), wholeRows ? 3 : 1) << ctrlOnCurrent << wholeRows;
        }
}

TEST(StringGrid, DoubleClickAndHeaderRelease) {
    Grid t;
    t.g.show();
    QSignalSpy dbl(&t.g, &StringGrid::doubleClicked);
    QSignalSpy header(&t.g, &StringGrid::headerReleased);
    // A double click as the window system delivers it: press, release, double click, release.
    QTest::mouseClick(t.g.viewport(), Qt::LeftButton, {}, t.cellCenter(1, 3));
    QTest::mouseDClick(t.g.viewport(), Qt::LeftButton, {}, t.cellCenter(1, 3));
    QTest::mouseRelease(t.g.viewport(), Qt::LeftButton, {}, t.cellCenter(1, 3));
    // The sequence yields exactly one doubleClicked and leaves row 3 current from the first press.
    EXPECT_EQ(dbl.count(), 1);
    EXPECT_EQ(t.g.row(), 3);

    QHeaderView* h = t.g.horizontalHeader();
    const int row = t.g.row();
    // A click on header section 2 emits headerReleased with the column index as its first
    // argument.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(2) + 5, h->height() / 2));
    ASSERT_EQ(header.count(), 1);
    EXPECT_EQ(header.at(0).at(0).toInt(), 2);
    EXPECT_EQ(t.g.row(), row);  // the header takes no part in the selection

    // Dragging a column border resizes the column and sorts nothing.
    const QPoint inHeader(h->sectionViewportPosition(2) + 5, h->height() / 2);
    // Press, resize a section, then release: the release that ends a resize must not count as a
    // header click, while the plain click after it does.
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, inHeader);
    h->resizeSection(1, h->sectionSize(1) + 20);
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, inHeader);
    EXPECT_EQ(header.count(), 1);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, inHeader);
    EXPECT_EQ(header.count(), 2);
}

TEST(StringGrid, CellStyleColoursTheCellsItNames) {
    Grid t;
    // The callback receives grid coordinates, so column 1, row 2 is model index (1, 1) below the
    // header row.
    t.g.setCellStyle([](int col, int row, CellStyle& s) {
        if (row == 2 && col == 1) s.background = QColor(Qt::red);
    });
    // The current row is put on 5, away from row 2, whose two cells are sampled.
    t.g.setRow(5);
    t.g.show();
    // Renders the viewport into an image and samples 2 pixels inside each cell's top-left corner.
    const QImage img = t.g.viewport()->grab().toImage();
    const QRect styled = t.g.visualRect(t.g.model()->index(1, 1));
    const QRect plain = t.g.visualRect(t.g.model()->index(1, 0));
    EXPECT_EQ(img.pixelColor(styled.left() + 2, styled.top() + 2), QColor(Qt::red));
    EXPECT_NE(img.pixelColor(plain.left() + 2, plain.top() + 2), QColor(Qt::red));
}

}  // namespace

namespace {

// The width a cell needs for its text in the grid's font (text margins and grid line included).
int needed(const QAbstractItemView& g, const QString& text) {
    // A WidestText holding just one text makes cellWidth measure that text alone.
    fit::WidestText t;
    t.add(text);
    return fit::cellWidth(g, t);
}

TEST(StringGridWidths, AColumnIsNeverNarrowerThanItsWidestTextAndTheGivenWidthIsTheLeast) {
    const QString code = QStringLiteral("70.00.00.0000");
    const QString title = QStringLiteral("Περιγραφή Λογαριασμού Εσόδων");
    StringGrid g;
    g.setColCount(4);
    g.setRows({{code, QStringLiteral("Πωλήσεις"), QStringLiteral("x"), QStringLiteral("κρυφό κλειδί 1234567890")},
               {QStringLiteral("70"), QStringLiteral("Πωλήσεις εμπορευμάτων χονδρικής"), QStringLiteral("y"), QString()}});
    g.setRowCells(0, {QStringLiteral("Κωδικός"), title, QStringLiteral("Α"), QString()});
    g.setColWidth(0, 20);   // far too narrow for the code
    g.setColWidth(1, 600);  // wider than anything: stays
    g.setColWidth(2, 40);
    g.setColWidth(3, 0);    // a hidden column stays hidden

    // The column given 20 must grow to fit both its widest cell, the code, and its header text.
    // The 600 and 40 columns already fit their texts and keep the given width.
    EXPECT_GE(g.colWidth(0), needed(g, code));
    EXPECT_GE(g.colWidth(0), g.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("Κωδικός")));
    EXPECT_EQ(g.colWidth(1), 600);
    EXPECT_EQ(g.colWidth(2), 40);
    EXPECT_EQ(g.colWidth(3), 0);

    // Drawn, the code is whole: the view does not elide it.
    const QModelIndex codeCell = g.model()->index(0, 0);
    // Rebuilds the view's horizontal text margins: one focus-frame margin plus one pixel on each
    // side.
    const int textMargins = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
    EXPECT_GE(g.visualRect(codeCell).width(), g.fontMetrics().horizontalAdvance(code) + textMargins);

    // A longer text written later widens its column; a reset with short texts goes back to the
    // given width, never below it.
    const QString longer = QStringLiteral("70.00.00.0000.999");
    g.setCell(0, 2, longer);
    EXPECT_GE(g.colWidth(0), needed(g, longer));
    // One short row and empty header texts remove everything wide. Giving 20 again then yields
    // max(20, width of "1"), showing the width is recomputed from the current texts.
    g.setRows({{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}});
    g.setRowCells(0, {QString(), QString(), QString(), QString()});
    g.setColWidth(0, 20);
    EXPECT_EQ(g.colWidth(0), std::max(20, needed(g, QStringLiteral("1"))));
    EXPECT_EQ(g.colWidth(2), 40);

    // A larger font widens the columns again.
    g.setRows({{code, QString(), QString(), QString()}});
    const int before = g.colWidth(0);
    // Doubling the point size has to trigger a fresh measurement; a width kept from the old font
    // would fail the second check.
    QFont big = g.font();
    big.setPointSizeF(big.pointSizeF() * 2);
    g.setFont(big);
    EXPECT_GT(g.colWidth(0), before);
    EXPECT_GE(g.colWidth(0), needed(g, code));
}

TEST(StringGridWidths, TheWidestOfManyTextsIsFoundAmongTheLongest) {
    StringGrid g;
    fit::WidestText many;
    QString widest;
    // 5000 numeric texts of at most 4 characters, one 13-character Ω text and 100 ten-character i
    // texts. The measured width must equal the Ω text's advance.
    for (int i = 0; i < 5000; ++i) {
        const QString t = QString::number(i);
        many.add(t);
    }
    widest = QStringLiteral("ΩΩΩΩΩΩΩΩΩΩΩΩΩ");
    many.add(widest);
    for (int i = 0; i < 100; ++i) many.add(QStringLiteral("iiiiiiiiii"));
    EXPECT_EQ(many.width(g.fontMetrics()), g.fontMetrics().horizontalAdvance(widest));
    // columnWidth(given, needed): a given 0 stays 0, so a hidden column stays hidden; otherwise
    // the larger wins, 80 over 50 and 120 over 80.
    EXPECT_EQ(fit::columnWidth(0, 500), 0);
    EXPECT_EQ(fit::columnWidth(80, 50), 80);
    EXPECT_EQ(fit::columnWidth(80, 120), 120);
}

// Rows of texts for a RowGrid: rows[index][col].
struct TextRows : RowSource {
    std::vector<QStringList> rows;
    int count() const override { return int(rows.size()); }
    // QStringList::value returns an empty string for a column past the row's end, so a column the
    // rows lack reads empty.
    QString text(int col, int index) const override { return rows[size_t(index)].value(col); }
    // Erases by position; the index must lie in 0..count()-1.
    void removeAt(int index) override { rows.erase(rows.begin() + index); }
};

TEST(RowGridWidths, AColumnGivenANarrowWidthWidensToItsWidestTextAndTheTitle) {
    const QString wide = QStringLiteral("Πωλήσεις εμπορευμάτων χονδρικής 24%");
    const QString title = QStringLiteral("Αιτιολογία Κίνησης Ταμείου");
    TextRows src;
    for (int i = 0; i < 1000; ++i) src.rows.push_back({QString::number(i), QStringLiteral("x")});
    src.rows.back()[1] = wide;  // among the last rows, which the grid measures
    RowGrid g;
    // Three columns but two titles: the third column has no title and, through value(), is empty
    // in every row.
    g.setColumns(3, {QStringLiteral("Α/Α"), title});
    g.setSource(&src);
    g.setColWidth(0, 400);  // wider than anything: stays
    g.setColWidth(1, 20);   // far too narrow

    EXPECT_EQ(g.colWidth(0), 400);
    EXPECT_GE(g.colWidth(1), needed(g, wide));
    // The narrow column must fit both the wide text in the last row and its title as the header
    // measures it.
    EXPECT_GE(g.colWidth(1), fit::headerWidth(*g.horizontalHeader(), title));

    // Rows replaced with short texts: back to the given width widened to the title only.
    src.rows = {{QStringLiteral("1"), QStringLiteral("y")}};
    // After resetRows, the width is recomputed from the given 20: the largest of 20, the text "y"
    // and the title.
    g.resetRows();
    EXPECT_EQ(g.colWidth(1), std::max(20, std::max(needed(g, QStringLiteral("y")),
                                                   fit::headerWidth(*g.horizontalHeader(), title))));
    // Detaches the source so the grid keeps no pointer to src.
    g.setSource(nullptr);
}

}  // namespace
