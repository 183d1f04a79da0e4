#pragma once
// The grid of a list window over a data-module cursor: the grid shows the rows the cursor sees,
// in the cursor's order, and the marked row and the cursor's row follow each other, so that a
// picker that closes leaves the cursor on the chosen row. Each grid row is tied to its row's
// identity: a given key column, or else the table's key fields (the hidden row number of a table
// without a key). The cursor is only moved, never written.
#include <QKeyEvent>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>

class QDialog;
class QLineEdit;

namespace vlt {
class StringGrid;
class Table;
}  // namespace vlt

namespace vlt::lists {

class ListGrid : public QObject {
public:
    using Format = std::function<QString(const QVariant&)>;

    // fields: the columns shown, in order; keyField: the column that tells the rows apart (empty:
    // the table's key fields, or its hidden row number); formats: one per shown field (a missing
    // or empty one shows the value's text).
    ListGrid(StringGrid* grid, std::function<Table&()> table, QStringList fields, QString keyField = {},
             QList<Format> formats = {});

    // Reads the rows into the grid and marks the cursor's row (the first row when the cursor
    // stands on none of them, and then the cursor moves there). Nothing when the cursor is closed.
    void reload();
    // After a write: re-reads the open table, then the rows as reload() does, and marks the row
    // with that key when one is given.
    void refresh(const QString& key = {});
    // Marks the row the cursor stands on.
    void showCursorRow();
    // Moves the cursor to the row with that key and marks it; false when no such row is shown.
    bool moveTo(const QString& key);
    int count() const { return int(m_keys.size()); }
    // The key of the marked row (the texts of several key fields joined by a tab); empty while
    // the grid has no row.
    QString currentKey() const;
    // The cell of a field in the marked row, as the grid shows it.
    QString currentValue(const QString& field) const;

    // Called after the user has moved the cursor through the grid (a master grid re-reads its
    // detail here).
    std::function<void()> cursorMoved;

private:
    void gridRowChanged();  // the cursor follows the grid
    QString cursorKey(const Table& t) const;
    bool moveCursorTo(Table& t, qsizetype row);  // false when the row is gone

    StringGrid* m_grid;
    std::function<Table&()> m_table;
    QStringList m_fields;
    QString m_keyField;
    QList<Format> m_formats;
    QStringList m_identity;      // the fields that tell the rows apart
    QList<QVariantList> m_ids;   // their values in each grid row
    QStringList m_keys;          // the same as text
    bool m_syncing = false;
};

// An amount as the grids show it: two decimals, grouped in thousands ("1.234,50"); one the reading
// refuses as stored (a text, a number not finite) as it stands.
QString gridAmount(const QVariant& v);

inline bool isEnterKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The keys of a picker's grid: Enter chooses, Esc leaves the dialog; true when the key goes no
// further (any other key is left to the grid).
bool pickerGridKeyPress(QDialog& dialog, const QKeyEvent& key, const std::function<void()>& choose);

// The keys of a picker's grid with a quick search: Enter chooses, Esc leaves the dialog, Insert
// is swallowed, the reset keys empty the search (and still move the row); a typed character
// becomes searchChar(character) and, unless that is a null QChar, is appended to the search.
// True when the key goes no further.
bool searchGridKeyPress(QDialog& dialog, const QKeyEvent& key, QLineEdit* search, const std::function<void()>& choose,
                        const std::function<QChar(QChar)>& searchChar);

// The code of a character in the Greek Windows code page (1253); -1 when it has none.
int ansiCode(QChar c);

}  // namespace vlt::lists
