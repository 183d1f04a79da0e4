#include "core/GridSort.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <algorithm>
#include <vector>

#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/WaitCursor.h"

namespace vlt {

namespace {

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

// The positions 0..n-1 in the order of their values, equal values keeping their order (also
// when descending). less(a, b): the value at position a sorts before the one at b.
template <class Less>
std::vector<int> sortedPositions(int n, bool ascending, const Less& less) {
    std::vector<int> idx(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) idx[size_t(i)] = i;
    if (ascending)
        std::stable_sort(idx.begin(), idx.end(), less);
    else
        std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) { return less(b, a); });
    return idx;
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
        const QString text = grid.cell(column, first + i);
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
    int n = 0;
    for (int r = first; r < grid.rowCount(); ++r)
        if (!grid.cell(markColumn, r).isEmpty()) ++n;
    n = std::max(0, std::min(n, grid.rowCount() - first));

    // Every cell is read once, before any row moves, so a failed reading changes nothing.
    std::vector<int> order;
    switch (mode) {
    case SortAsText: {
        const std::vector<int> ranks = collationRanks(grid, column, first, n);
        order = sortedPositions(n, ascending, [&](int a, int b) { return ranks[size_t(a)] < ranks[size_t(b)]; });
        break;
    }
    case SortAsInteger: {
        std::vector<qint64> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) keys[size_t(i)] = wholeNumber(grid.cell(column, first + i));
        order = sortedPositions(n, ascending, [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        break;
    }
    case SortAsAmount: {
        std::vector<double> keys(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) keys[size_t(i)] = amount(grid.cell(column, first + i));
        order = sortedPositions(n, ascending, [&](int a, int b) { return keys[size_t(a)] < keys[size_t(b)]; });
        break;
    }
    default:
        break;  // all rows compare equal: the order stays
    }

    if (!order.empty()) {
        const std::vector<QStringList>& rows = grid.rows();
        std::vector<QStringList> sorted;
        sorted.reserve(order.size());
        for (int pos : order) sorted.push_back(rows[size_t(first + pos)]);
        grid.reorderRows(first, std::move(sorted));
    }
    grid.setRow(first);
}

}  // namespace vlt
