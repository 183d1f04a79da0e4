#pragma once
// The grid of a window over a data-module cursor, with each column shown through its own
// format (amounts "#0.00"): the grid shows the rows the cursor sees in the cursor's order, and
// the marked row and the cursor's row follow each other. A master grid tells its window when
// the cursor has moved, so that the window re-reads the detail grid.
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::items {

class CursorGrid : public QObject {
public:
    using Format = std::function<QString(const QVariant&)>;

    // fields: the columns shown, in order; keyField: the column that tells the rows apart;
    // formats: one per shown field (an empty one shows the value's text).
    CursorGrid(StringGrid* grid, std::function<Table&()> table, QStringList fields, QString keyField,
               QList<Format> formats = {});

    // Reads the rows into the grid and marks the cursor's row (the first row when the cursor
    // stands on none of them, and then the cursor moves there). Empty while the cursor is closed.
    void reload();
    // Moves the cursor to the row with that key and marks it; false when no such row is shown.
    bool moveTo(const QString& key);
    int count() const { return int(m_keys.size()); }
    // The key of the marked row; empty while the grid has no row.
    QString currentKey() const;

    // Called after the user has moved the cursor through the grid.
    std::function<void()> cursorMoved;

private:
    void markCursorRow();
    void gridRowChanged();

    StringGrid* m_grid;
    std::function<Table&()> m_table;
    QStringList m_fields;
    QString m_keyField;
    QList<Format> m_formats;
    QStringList m_keys;
    bool m_syncing = false;
};

// An amount as the grids show it: two decimals, no grouping ("1234,50").
QString gridAmount(const QVariant& v);

}  // namespace vlt::items
