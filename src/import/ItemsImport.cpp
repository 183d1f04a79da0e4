#include "import/ItemsImport.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <cstring>

#include "core/Common.h"
#include "core/OpenTable.h"
#include "import/Layouts.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::import {

namespace msg {
QString noItemsFile() { return QStringLiteral("Δεν έχετε επιλέξει αρχείο Ειδών προς εισαγωγή"); }
QString noItemsLayout() { return QStringLiteral("Δεν έχετε επιλέξει πρότυπο γραμμογράφησης αρχείου Ειδών"); }
QString itemsImported(int count) {
    return QStringLiteral("Εισήχθησαν ") + QString::number(count) + QStringLiteral(" Είδη στο αρχείο Ειδών");
}
QString linesWithoutCode(int count) {
    return QStringLiteral("Δεν εισήχθησαν ") + QString::number(count) +
           QStringLiteral(" γραμμές του αρχείου γιατί δεν έχουν κωδικό είδους");
}
}  // namespace msg

QString importedItemUnit() { return QStringLiteral("ΤΕΜΑΧΙΟ"); }

namespace {

// Each byte of code page 737 as the import reads it: StrFrom737, then LatinLookalikesToGreek.
// Both work one character at a time, so the table of the 256 bytes gives the same text; `space`
// marks the bytes whose character QString::trimmed takes away.
struct ItemChars {
    std::array<QChar, 256> ch{};
    std::array<bool, 256> space{};
};

const ItemChars& itemChars() {
    static const ItemChars table = [] {
        ItemChars t;
        for (int b = 0; b < 256; ++b) {
            const QString s = LatinLookalikesToGreek(StrFrom737(QByteArray(1, char(b))));
            t.ch[size_t(b)] = s.isEmpty() ? QChar(QChar::ReplacementCharacter) : s[0];
            t.space[size_t(b)] = t.ch[size_t(b)].isSpace();
        }
        return t;
    }();
    return table;
}

QString cut(const QString& line, int position, int length) {
    if (length < 1) return {};
    const int from = position < 1 ? 0 : position - 1;
    if (from >= line.size()) return {};
    return line.mid(from, length).trimmed();
}

int width(const TableDef* t, const char* column) {
    const Column* c = t ? t->column(QString::fromLatin1(column)) : nullptr;
    return c && c->width > 0 ? c->width : -1;
}

// The lines of an import file's content, read as ImportLineReader reads them (lines end at LF or
// CR LF; the content ends at the end-of-file mark and before the blank lines that close it), from
// the whole file held in memory: a line is a view into it, with no copy.
class ItemFileLines {
public:
    explicit ItemFileLines(const QString& fileName) {
        QFile f(fileName);
        m_ok = !fileName.isEmpty() && f.open(QIODevice::ReadOnly);
        if (!m_ok) return;
        m_bytes = f.readAll();
        const char* b = m_bytes.constData();
        m_end = m_bytes.size();
        if (const void* mark = std::memchr(b, '\x1a', size_t(m_end))) {
            m_end = static_cast<const char*>(mark) - b;
            m_marked = true;
        }
        // The closing blank lines: those after the line of the last character above a blank.
        qsizetype last = m_end - 1;
        while (last >= 0 && uchar(b[last]) <= 0x20) --last;
        m_lastContent = last;
    }
    bool ok() const { return m_ok; }

    // The next line of the content, without its line end; false at the end of the content.
    bool next(QByteArrayView& line) {
        if (m_at > m_lastContent) return false;
        const char* b = m_bytes.constData();
        const void* nl = std::memchr(b + m_at, '\n', size_t(m_end - m_at));
        qsizetype stop;
        if (nl) {
            stop = static_cast<const char*>(nl) - b;
            line = QByteArrayView(b + m_at, stop - m_at);
            ++stop;
            if (!line.isEmpty() && line.back() == '\r') line.chop(1);
        } else {
            // The last line: its CR goes only when no end-of-file mark cut it short.
            stop = m_end;
            line = QByteArrayView(b + m_at, stop - m_at);
            if (!m_marked && !line.isEmpty() && line.back() == '\r') line.chop(1);
        }
        m_at = stop;
        return true;
    }

private:
    QByteArray m_bytes;
    bool m_ok = false;
    bool m_marked = false;      // the content ends at an end-of-file mark
    qsizetype m_end = 0;        // the content's end
    qsizetype m_lastContent = -1;  // the last character above a blank
    qsizetype m_at = 0;
};

// The item lines written a batch at a time: one upsert of many rows, so that the statement's own
// cost is paid once a batch. A batch never holds a code twice (a later line with the same code
// waits for the next batch), so each statement touches an item at most once and the later line's
// description is the one kept, as when the items were written one by one in the file's order.
class ItemWriter {
public:
    static constexpr int kBatch = 64;

    ItemWriter(Database& db, int codeWidth, int descrWidth)
        : m_db(db), m_table(db.qualified(Scope::Company, QStringLiteral("Eidh"))), m_codeWidth(codeWidth),
          m_descrWidth(descrWidth) {
        const QVariant unit(importedItemUnit());
        m_binds.reserve(3 * kBatch);
        for (int i = 0; i < kBatch; ++i) m_binds << QVariant(QString()) << QVariant(QString()) << unit;
        m_full = upsert(kBatch);
    }

    // Queues the item of a line's bytes, given the code's and the description's untrimmed
    // ranges; false, with nothing queued, when the code is empty once trimmed.
    bool add(const char* line, qsizetype codeFrom, qsizetype codeTo, qsizetype descrFrom, qsizetype descrTo) {
        const ItemChars& t = itemChars();
        trim(t, line, codeFrom, codeTo, m_codeWidth);
        if (codeFrom == codeTo) return false;
        trim(t, line, descrFrom, descrTo, m_descrWidth);
        QString& code = text(3 * m_rows);
        fill(t, code, line + codeFrom, codeTo - codeFrom);
        if (!numberCode(code)) {
            // The code is in the batch already: the batch goes first. The text just made moves
            // to the first row.
            const int at = 3 * m_rows;
            flush();
            if (at != 0) std::swap(text(0), text(at));
            numberCode(text(0));
        }
        fill(t, text(3 * m_rows + 1), line + descrFrom, descrTo - descrFrom);
        if (++m_rows == kBatch) flush();
        return true;
    }

    // Writes the queued items.
    void flush() {
        if (m_rows == 0) return;
        if (m_rows == kBatch) {
            m_db.exec(m_full, m_binds);
        } else {
            m_db.exec(upsert(m_rows), m_binds.mid(0, 3 * m_rows));
        }
        m_rows = 0;
        m_codes.clear();
    }

private:
    // Trims the range as QString::trimmed would its text, then cuts it to the column's width.
    static void trim(const ItemChars& t, const char* line, qsizetype& from, qsizetype& to, int width) {
        while (from < to && t.space[uchar(line[from])]) ++from;
        while (to > from && t.space[uchar(line[to - 1])]) --to;
        if (width > 0 && to - from > width) to = from + width;
    }
    // The text of a queued value, rewritten in place: its room is kept from batch to batch.
    QString& text(int i) { return *static_cast<QString*>(m_binds[i].data()); }
    static void fill(const ItemChars& t, QString& s, const char* bytes, qsizetype n) {
        s.resize(n);
        QChar* o = s.data();
        for (qsizetype i = 0; i < n; ++i) o[i] = t.ch[uchar(bytes[i])];
    }

    // The codes of the batch by their rows.
    struct CodeHash {
        size_t operator()(const QString& code) const {
            size_t h = 2166136261u;
            for (const QChar c : code) h = (h ^ c.unicode()) * 16777619u;
            return h ^ (h >> 15);
        }
    };
    // Gives the code, queued as the next row, that row; false when the batch has the code already.
    bool numberCode(const QString& code) {
        return m_codes.insert(code, [this](quint32 row, const QString& c) { return text(3 * int(row)) == c; }).second;
    }

    // An existing item keeps every column but these three.
    QString upsert(int rows) const {
        QString values;
        for (int i = 0; i < rows; ++i) values += i == 0 ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)");
        return QStringLiteral("INSERT INTO %1 (Code, Descr, MonMetr) VALUES %2 "
                              "ON CONFLICT (Code) DO UPDATE SET Descr = excluded.Descr, MonMetr = excluded.MonMetr")
            .arg(m_table, values);
    }

    Database& m_db;
    const QString m_table;
    const int m_codeWidth, m_descrWidth;
    QVariantList m_binds;  // code, description, unit of each row of the batch
    QString m_full;        // the upsert of a whole batch
    int m_rows = 0;        // rows queued
    OpenTable<QString, CodeHash> m_codes;  // the rows of the batch by code
};

// The 0-based range [from, to) of a field of a line n bytes long, untrimmed: a position below 1
// counts as 1, a length below 1 gives an empty range, the end of the line cuts short.
void fieldRange(qsizetype n, int position, int length, qsizetype& from, qsizetype& to) {
    from = to = 0;
    if (length < 1) return;
    const qsizetype f = position < 1 ? 0 : position - 1;
    if (f >= n) return;
    from = f;
    to = std::min(n, f + qsizetype(length));
}

}  // namespace

void cutItemLine(const QString& line, const EidhProtypoFileRec& layout, QString& code, QString& descr) {
    code = cut(line, layout.ThesiCode, layout.LengthCode);
    descr = cut(line, layout.ThesiDescr, layout.LengthDescr);
}

ItemsImportResult importItems(Database& db, const QString& fileName, const EidhProtypoFileRec& layout,
                              const std::function<void(int)>& lineDone) {
    ItemsImportResult r;
    // The file's content: up to its end-of-file mark, without the blank lines that close it.
    ItemFileLines file(fileName);
    if (!file.ok()) {
        r.status = ItemsImportResult::FileUnreadable;
        return r;
    }
    const TableDef* eidh = Schema::instance().find(Scope::Company, QStringLiteral("Eidh"));
    ItemWriter items(db, width(eidh, "Code"), width(eidh, "Descr"));

    Transaction tx(db);
    QByteArrayView line;
    int handled = 0;
    for (int i = 0; i < layout.LinesPerRec; ++i)
        if (!file.next(line)) break;
    while (file.next(line)) {
        const qsizetype n = line.size();
        if (n > 0 && line[0] == '-') break;  // the closing line of dashes is no item
        qsizetype codeFrom, codeTo, descrFrom, descrTo;
        fieldRange(n, layout.ThesiCode, layout.LengthCode, codeFrom, codeTo);
        fieldRange(n, layout.ThesiDescr, layout.LengthDescr, descrFrom, descrTo);
        if (items.add(line.data(), codeFrom, codeTo, descrFrom, descrTo))
            ++r.count;
        else
            ++r.skipped;  // stored under an empty key, it would be overwritten by every later blank line
        if (lineDone) lineDone(++handled);
    }
    items.flush();
    tx.commit();
    return r;
}

}  // namespace vlt::import
