/*
 * Ties each grid row to the identity values of its table row instead of a single key column.
 * reload reads the shown fields and the identity fields in one pass, keeps the identity part of
 * each row, finds the cursor's row by comparing identities as text, and moves the cursor to the
 * first row when none matches. A click calls gridRowChanged, which locates the cursor by the
 * clicked row's identity; m_syncing keeps the grid changes made by reload from being taken as the
 * user's.
 */
#include "reference/entrypickers/CursorGrid.h"

#include "core/widgets/EntryKeys.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"

namespace vlt::entrypickers {

namespace {

// Compares the values as text, so an integer 5 and the string "5" match; lists of different
// lengths never match.
bool sameIdentity(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].toString() != b[i].toString()) return false;
    return true;
}

}  // namespace

CursorGrid::CursorGrid(StringGrid* grid, std::function<Table&()> table, QStringList fields)
    : QObject(grid), m_grid(grid), m_table(std::move(table)), m_fields(std::move(fields)) {
    connect(m_grid, &StringGrid::clicked, this, &CursorGrid::gridRowChanged);
}

QVariantList CursorGrid::cursorIdentity(const Table& t) const {
    QVariantList id;
    for (const QString& f : m_identity) id << t.value(f);
    return id;
}

void CursorGrid::moveCursorTo(Table& t, const QVariantList& id) {
    QList<Cond> conds;
    for (qsizetype i = 0; i < m_identity.size(); ++i) conds << Cond{m_identity[i], Cond::Eq, id.value(i)};
    t.locate(conds);
}

void CursorGrid::reload() {
    m_ids.clear();
    std::vector<QStringList> rows;
    int current = 0;
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (!t.active()) return;
        // The identity is fetched again on each reload, so it follows the table's current
        // definition.
        m_identity = t.def().identity();
        const qsizetype shown = m_fields.size();
        // Each row comes back as the shown fields followed by the identity fields: with fields
        // {Descr} and identity {AA}, r is [Descr, AA], the cell is r[0] and the id is r.mid(1) =
        // [AA].
        for (const QVariantList& r : t.rows(m_fields + m_identity)) {
            QStringList cells;
            for (qsizetype i = 0; i < shown; ++i) cells << r.value(i).toString();
            rows.push_back(cells);
            m_ids << r.mid(shown);
        }
        if (m_ids.isEmpty()) return;
        // With the cursor on no row the identity is empty, which matches no row that has identity
        // values.
        const QVariantList here = t.hasRow() ? cursorIdentity(t) : QVariantList();
        current = -1;
        for (qsizetype i = 0; i < m_ids.size() && current < 0; ++i)
            if (sameIdentity(m_ids[i], here)) current = int(i);
        if (current < 0) {
            // The cursor stands outside the rows shown: it follows the first one.
            current = 0;
            moveCursorTo(t, m_ids.first());
        }
    });
    m_syncing = true;
    m_grid->setRows(std::move(rows));
    // Data row i is shown at grid row i plus the fixed header rows: with one header row, current 2
    // marks grid row 3.
    if (!m_ids.isEmpty()) m_grid->setRow(current + m_grid->fixedRows());
    m_syncing = false;
}

void CursorGrid::gridRowChanged() {
    if (m_syncing) return;
    const int i = m_grid->row() - m_grid->fixedRows();
    // A click outside the data rows, such as on a header row, moves nothing.
    if (i < 0 || i >= m_ids.size()) return;
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (t.active()) moveCursorTo(t, m_ids[i]);
    });
}

}  // namespace vlt::entrypickers
