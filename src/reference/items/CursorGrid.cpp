/*
 * Ties each grid row to the text of one key column and shows each column through its own format.
 * reload reads the shown fields, plus the key column when it is not among them, and then
 * markCursorRow selects the grid row whose key is the cursor's, moving the cursor to the first row
 * when none is. A click locates the cursor by the clicked key and then calls cursorMoved; moveTo
 * moves the cursor from code. m_syncing keeps the grid changes made here from being taken as
 * clicks.
 */
#include "reference/items/CursorGrid.h"

#include "core/widgets/EntryKeys.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"

namespace vlt::items {

CursorGrid::CursorGrid(StringGrid* grid, std::function<Table&()> table, QStringList fields, QString keyField,
                       QList<Format> formats)
    : QObject(grid),
      m_grid(grid),
      m_table(std::move(table)),
      m_fields(std::move(fields)),
      m_keyField(std::move(keyField)),
      m_formats(std::move(formats)) {
    connect(m_grid, &StringGrid::clicked, this, &CursorGrid::gridRowChanged);
}

void CursorGrid::reload() {
    m_keys.clear();
    std::vector<QStringList> rows;
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (!t.active()) return;
        QStringList fields = m_fields;
        // The key column is reused when it is shown and appended otherwise: fields {Code, Descr}
        // with key Code give keyCol 0; fields {Descr} give a read of {Descr, Code} and keyCol 1,
        // while cells still come only from the shown fields.
        qsizetype keyCol = fields.indexOf(m_keyField);
        if (keyCol < 0) {
            keyCol = fields.size();
            fields << m_keyField;
        }
        for (const QVariantList& r : t.rows(fields)) {
            QStringList cells;
            for (qsizetype i = 0; i < m_fields.size(); ++i) {
                // A missing or empty format shows the value's plain text.
                const Format& f = i < m_formats.size() ? m_formats[i] : Format();
                cells << (f ? f(r.value(i)) : r.value(i).toString());
            }
            rows.push_back(cells);
            m_keys << r.value(keyCol).toString();
        }
    });
    m_syncing = true;
    m_grid->setRows(std::move(rows));
    m_syncing = false;
    markCursorRow();
}

void CursorGrid::markCursorRow() {
    if (m_keys.isEmpty()) return;
    qsizetype i = 0;
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (!t.active()) return;
        // The match is made on the text of the key; with duplicate keys the first one wins.
        i = t.hasRow() ? m_keys.indexOf(t.asString(m_keyField)) : -1;
        if (i < 0) {
            i = 0;
            t.locate({Cond{m_keyField, Cond::Eq, m_keys.first()}});
        }
    });
    m_syncing = true;
    // When the table is closed, i stays 0 and the first row is marked.
    m_grid->setRow(int(i) + m_grid->fixedRows());
    m_syncing = false;
}

bool CursorGrid::moveTo(const QString& key) {
    // Only keys the grid shows are looked up, so a row that the table holds but the grid does not
    // show is never located.
    if (!m_keys.contains(key)) return false;
    bool found = false;
    guarded(m_grid, [&] {
        Table& t = m_table();
        found = t.active() && t.locate({Cond{m_keyField, Cond::Eq, key}});
    });
    // Marks the row by reading the cursor's key again after the locate.
    if (found) markCursorRow();
    return found;
}

// An index outside the keys, such as -1 for a header row, gives an empty key.
QString CursorGrid::currentKey() const { return m_keys.value(m_grid->row() - m_grid->fixedRows()); }

void CursorGrid::gridRowChanged() {
    if (m_syncing || m_keys.isEmpty()) return;
    const QString key = currentKey();
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (t.active()) t.locate({Cond{m_keyField, Cond::Eq, key}});
    });
    // Called only for the user's moves, after the locate; the moves made by reload and moveTo do
    // not call it.
    if (cursorMoved) cursorMoved();
}

QString gridAmount(const QVariant& v) { return greek::formatFixed(v.toDouble(), 2, false); }

}  // namespace vlt::items
