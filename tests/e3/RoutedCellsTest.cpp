// The E3 cells a tax-only account may be routed to: exactly those whose routed amounts the
// computation's transfer takes into the declaration. An account routed to each of them moves a
// figure of the declaration; one routed to any other cell moves none, which is why the account
// editor refuses it.
#include <gtest/gtest.h>

#include <cstring>

#include "E3Fixture.h"
#include "e3/E3Computation.h"

namespace vlt::e3 {
namespace routed_cells_test {

class RoutedCells : public test::E3Company, public ::testing::Test {
protected:
    // The declaration computed from the books as they are, on a cleared record.
    std::unique_ptr<E3Record> computed() {
        auto r = test::newRecord();
        compute(*r);
        return r;
    }
    static bool same(const E3Record& a, const E3Record& b) {
        return std::memcmp(&a.Details, &b.Details, sizeof(E3Details)) == 0;
    }
};

TEST_F(RoutedCells, EveryRoutedCellMovesAFigureAndNoOtherDoes) {
    const std::unique_ptr<E3Record> none = computed();
    document(QStringLiteral("2024/06/15"), {}, {{"08.00", 1000}});
    QList<std::pair<int, int>> cells;
    for (int code = 1; code <= 999; ++code)
        for (int line = 0; line <= 99; ++line)
            if (isRoutedCell(code, line)) cells.append({code, line});
    ASSERT_GT(cells.size(), 40);
    for (const auto& [code, line] : cells) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(code).arg(line).toStdString());
        EXPECT_TRUE(isRoutedCell(code, -1));
        taxOnlyRouting(QByteArray::number(code).constData(), line == 0 ? "" : QByteArray::number(line).constData(), "+");
        EXPECT_FALSE(same(*computed(), *none)) << "the routed amount reached no figure";
    }
    // Cells the transfer does not take: the amount reaches nothing.
    for (const auto& [code, line] : {std::pair{181, 0}, std::pair{600, 0}, std::pair{102, 9}, std::pair{531, 0}}) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(code).arg(line).toStdString());
        EXPECT_FALSE(isRoutedCell(code, line));
        taxOnlyRouting(QByteArray::number(code).constData(), line == 0 ? "" : QByteArray::number(line).constData(), "+");
        EXPECT_TRUE(same(*computed(), *none));
    }
}

}  // namespace routed_cells_test
}  // namespace vlt::e3
