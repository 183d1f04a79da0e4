#include "reference/lists/ListGrid.h"

#include <QDialog>
#include <QHash>
#include <QLineEdit>
#include <QStringDecoder>

#include "core/StoredAmount.h"
#include "core/widgets/EntryKeys.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/Table.h"

namespace vlt::lists {

ListGrid::ListGrid(StringGrid* grid, std::function<Table&()> table, QStringList fields, QString keyField,
                   QList<Format> formats)
    : QObject(grid),
      m_grid(grid),
      m_table(std::move(table)),
      m_fields(std::move(fields)),
      m_keyField(std::move(keyField)),
      m_formats(std::move(formats)) {
    connect(m_grid, &StringGrid::clicked, this, &ListGrid::gridRowChanged);
}

namespace {

// The keys that empty the quick search of a picker's grid (the key itself still moves the row).
bool isSearchResetKey(int key) {
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_Up:
    case Qt::Key_Down: return true;
    default: return false;
    }
}

QString keyText(const QVariantList& values) {
    QStringList texts;
    for (const QVariant& v : values) texts << v.toString();
    return texts.join(QLatin1Char('\t'));
}

}  // namespace

QString ListGrid::cursorKey(const Table& t) const {
    QVariantList values;
    for (const QString& f : m_identity) values << t.value(f);
    return keyText(values);
}

bool ListGrid::moveCursorTo(Table& t, qsizetype row) { return t.locate(m_identity, m_ids[row]); }

void ListGrid::reload() {
    m_ids.clear();
    m_keys.clear();
    std::vector<QStringList> rows;
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (!t.active()) return;
        m_identity = m_keyField.isEmpty() ? t.def().identity() : QStringList{m_keyField};
        const qsizetype shown = m_fields.size();
        for (const QVariantList& r : t.rows(m_fields + m_identity)) {
            QStringList cells;
            for (qsizetype i = 0; i < shown; ++i) {
                const bool formatted = i < m_formats.size() && m_formats[i];
                cells << (formatted ? m_formats[i](r.value(i)) : r.value(i).toString());
            }
            rows.push_back(cells);
            m_ids << r.mid(shown);
            m_keys << keyText(m_ids.last());
        }
    });
    m_syncing = true;
    m_grid->setRows(std::move(rows));
    m_syncing = false;
    showCursorRow();
}

void ListGrid::refresh(const QString& key) {
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (t.active()) t.refresh();
    });
    reload();
    if (!key.isEmpty()) moveTo(key);
}

void ListGrid::showCursorRow() {
    if (m_keys.isEmpty()) return;
    qsizetype i = 0;
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (!t.active()) return;
        i = t.hasRow() ? m_keys.indexOf(cursorKey(t)) : -1;
        if (i < 0) {
            // The cursor stands outside the rows shown: it follows the first one.
            i = 0;
            moveCursorTo(t, 0);
        }
    });
    m_syncing = true;
    m_grid->setRow(int(i) + m_grid->fixedRows());
    m_syncing = false;
}

bool ListGrid::moveTo(const QString& key) {
    const qsizetype i = m_keys.indexOf(key);
    if (i < 0) return false;
    bool found = false;
    guarded(m_grid, [&] {
        Table& t = m_table();
        found = t.active() && moveCursorTo(t, i);
    });
    if (found) showCursorRow();
    return found;
}

QString ListGrid::currentKey() const { return m_keys.value(m_grid->row() - m_grid->fixedRows()); }

QString ListGrid::currentValue(const QString& field) const {
    if (m_keys.isEmpty()) return {};
    const qsizetype col = m_fields.indexOf(field);
    return col < 0 ? QString() : m_grid->cell(int(col), m_grid->row());
}

void ListGrid::gridRowChanged() {
    if (m_syncing) return;
    const int i = m_grid->row() - m_grid->fixedRows();
    if (i < 0 || i >= m_ids.size()) return;
    guarded(m_grid, [&] {
        Table& t = m_table();
        if (t.active()) moveCursorTo(t, i);
    });
    if (cursorMoved) cursorMoved();
}

QString gridAmount(const QVariant& v) { return shownStoredAmount(storedAmount(v)); }

int ansiCode(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80) return u;
    // The Greek letters from ΐ to ώ stand in the code page's upper quarter in Unicode's order.
    if (u >= 0x0390 && u <= 0x03CE) return u == 0x03A2 ? -1 : u - 0x0390 + 0xC0;
    static const QHash<char16_t, int> table = [] {
        QHash<char16_t, int> t;
        for (int b = 0x80; b <= 0xFF; ++b) {
            QStringDecoder decode("windows-1253");
            const QString s = decode(QByteArray(1, char(b)));
            if (s.size() == 1 && s[0] != QChar::ReplacementCharacter) t.insert(s[0].unicode(), b);
        }
        return t;
    }();
    return table.value(u, -1);
}

bool pickerGridKeyPress(QDialog& dialog, const QKeyEvent& key, const std::function<void()>& choose) {
    if (isEnterKey(key.key())) {
        choose();
        return true;
    }
    if (key.key() == Qt::Key_Escape) {
        dialog.reject();
        return true;
    }
    return false;
}

bool searchGridKeyPress(QDialog& dialog, const QKeyEvent& key, QLineEdit* search, const std::function<void()>& choose,
                        const std::function<QChar(QChar)>& searchChar) {
    if (pickerGridKeyPress(dialog, key, choose)) return true;
    const int k = key.key();
    if (k == Qt::Key_Insert) return true;  // with or without Shift
    if (isSearchResetKey(k)) {
        search->clear();
        return false;  // the grid still moves
    }
    const QString typed = key.text();
    if (typed.size() != 1 || !typed[0].isPrint()) return false;
    const QChar c = searchChar(typed[0]);
    if (!c.isNull()) search->setText(search->text() + c);
    return true;  // no character reaches the grid's own search
}

}  // namespace vlt::lists
