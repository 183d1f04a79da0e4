#include "core/GridSort.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/WaitCursor.h"

namespace vlt {

namespace {

// A cell of the grid's rows read in place, without a copy: an empty text for a column below 0 or
// past the cells the row holds (the caller passes -1 for a column outside the grid).
const QString& gridSortCell(const std::vector<QStringList>& rows, int column, int row) {
    static const QString none;
    const QStringList& cells = rows[size_t(row)];
    return column >= 0 && column < cells.size() ? cells[column] : none;
}

qint64 wholeNumber(QString text) {
    text.remove(u'*');
    return greek::toInt(text.trimmed()).value_or(0);
}

// An amount as the amount mode reads it: every "*" removed; then an empty text or "-" is 0;
// then every "." (thousands) removed and the rest read as a Greek number (blanks around it
// allowed). Raises greek::ConversionError for a text that is still no number.
double amount(const QString& cell) {
    QString starless;
    QStringView text = cell;
    if (cell.contains(u'*')) {
        starless = cell;
        starless.remove(u'*');
        text = starless;
    }
    if (text.isEmpty() || text == u"-") return 0.0;
    if (const std::optional<double> v = greek::toAmount(text.trimmed())) return *v;
    throw greek::ConversionError(cell);
}

// The positions of the keyed rows in the order of their keys, equal keys keeping their order
// (also when descending). Each key sits beside its position, so the sort reads one array in
// order instead of looking every key up through its position.
template <class Key>
std::vector<int> sortedPositions(std::vector<std::pair<Key, int>>& keyed, bool ascending) {
    using Keyed = std::pair<Key, int>;
    if (ascending)
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    else
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) { return b.first < a.first; });
    std::vector<int> idx;
    idx.reserve(keyed.size());
    for (const Keyed& k : keyed) idx.push_back(k.second);
    return idx;
}

// Each used row's key beside its position (0..n-1), the key read once from its cell.
template <class Key, class Read>
std::vector<std::pair<Key, int>> keyedRows(const StringGrid& grid, int column, int first, int n, const Read& read) {
    const std::vector<QStringList>& rows = grid.rows();
    std::vector<std::pair<Key, int>> keyed;
    keyed.reserve(size_t(n));
    for (int i = 0; i < n; ++i) keyed.emplace_back(read(gridSortCell(rows, column, first + i)), i);
    return keyed;
}

// The place of each row's text in Greek collation order (case-insensitive): equal ranks for
// texts that collate equal. Each distinct text gets its collation key once per sort (lists repeat
// their names and descriptions), the distinct keys are sorted once, and the rows are then
// sorted by whole numbers.
std::vector<int> collationRanks(const StringGrid& grid, int column, int first, int n) {
    QCollator collator(QLocale(QLocale::Greek, QLocale::Greece));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QHash<QString, int> distinct;
    std::vector<QCollatorSortKey> keys;
    std::vector<int> keyOf(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const QString& text = gridSortCell(grid.rows(), column, first + i);
        auto it = distinct.constFind(text);
        if (it == distinct.constEnd()) {
            it = distinct.insert(text, int(keys.size()));
            keys.push_back(collator.sortKey(text));
        }
        keyOf[size_t(i)] = *it;
    }
    std::vector<int> byKey(keys.size());
    for (size_t k = 0; k < byKey.size(); ++k) byKey[k] = int(k);
    std::sort(byKey.begin(), byKey.end(), [&](int a, int b) { return keys[size_t(a)].compare(keys[size_t(b)]) < 0; });
    std::vector<int> rankOfKey(keys.size());
    int rank = 0;
    for (size_t k = 0; k < byKey.size(); ++k) {
        if (k > 0 && keys[size_t(byKey[k - 1])].compare(keys[size_t(byKey[k])]) != 0) ++rank;
        rankOfKey[size_t(byKey[k])] = rank;
    }
    std::vector<int> ranks(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) ranks[size_t(i)] = rankOfKey[size_t(keyOf[size_t(i)])];
    return ranks;
}

}  // namespace

void SortGridByColumn(StringGrid& grid, int column, int mode, int markColumn, bool ascending) {
    WaitCursor wait;
    const int first = grid.fixedRows();
    const std::vector<QStringList>& rows = grid.rows();
    // Outside the grid every cell reads as empty.
    const auto inGrid = [&](int col) { return col >= 0 && col < grid.colCount() ? col : -1; };
    const int mark = inGrid(markColumn);
    column = inGrid(column);
    int n = 0;
    for (int r = first; r < grid.rowCount(); ++r)
        if (!gridSortCell(rows, mark, r).isEmpty()) ++n;
    n = std::max(0, std::min(n, grid.rowCount() - first));

    // Every cell is read once, before any row moves, so a failed reading changes nothing.
    std::vector<int> order;
    switch (mode) {
    case SortAsText: {
        const std::vector<int> ranks = collationRanks(grid, column, first, n);
        std::vector<std::pair<int, int>> keyed;
        keyed.reserve(size_t(n));
        for (int i = 0; i < n; ++i) keyed.emplace_back(ranks[size_t(i)], i);
        order = sortedPositions(keyed, ascending);
        break;
    }
    case SortAsInteger: {
        auto keyed = keyedRows<qint64>(grid, column, first, n, [](const QString& c) { return wholeNumber(c); });
        order = sortedPositions(keyed, ascending);
        break;
    }
    case SortAsAmount: {
        auto keyed = keyedRows<double>(grid, column, first, n, [](const QString& c) { return amount(c); });
        order = sortedPositions(keyed, ascending);
        break;
    }
    default:
        break;  // all rows compare equal: the order stays
    }

    if (!order.empty()) grid.reorderRows(first, order);
    grid.setRow(first);
}

}  // namespace vlt
