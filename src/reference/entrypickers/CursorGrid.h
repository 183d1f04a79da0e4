#pragma once
// The grid of a picker over a data-module cursor whose rows need not have a one-column key: each
// grid row is tied to its row's identity (the table's key fields, or its hidden row number), the
// grid shows the rows the cursor sees in the cursor's order, and the marked row and the cursor's
// row follow each other. The cursor is only moved, never written.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::entrypickers {

class CursorGrid : public QObject {
public:
    CursorGrid(StringGrid* grid, std::function<Table&()> table, QStringList fields);

    // Reads the rows into the grid and marks the cursor's row (the first row when the cursor
    // stands on none of them, and then the cursor moves there). Nothing when the cursor is closed.
    void reload();
    int count() const { return int(m_ids.size()); }

private:
    void gridRowChanged();  // the cursor follows the grid
    QVariantList cursorIdentity(const Table& t) const;
    void moveCursorTo(Table& t, const QVariantList& id);

    StringGrid* m_grid;
    std::function<Table&()> m_table;
    QStringList m_fields;
    QStringList m_identity;
    QList<QVariantList> m_ids;
    bool m_syncing = false;
};

}  // namespace vlt::entrypickers
