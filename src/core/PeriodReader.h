#pragma once
// The documents (Parastat) of a period and their lines (Kiniseis), read the way every computation
// over a year or a period reads them: the documents walked in the table's own order (by AA, which
// is how they lie on disk) or, for a narrow period, through the date index; their lines walked in
// the order they lie, or through the lines' key when the documents span little of the table, and
// each line joined to its document by the document's key. Only the columns asked for are read;
// what a computation makes of the rows (its texts interned through core/OpenTable, its lines put
// in key order through core/KeyOrderedLines) stays with it.
//
// Column places: a document row has AA at 0 and ParDate at 1, the columns asked for from 2 on
// (over Parastat as "p"); a line row has ParAA at 0 and KinisiNbr at 1, the columns asked for
// from 2 on (over Kiniseis as "k").
//
// Damaged rows are left out of what the reader hands on and noted once each in damage() (see
// core/DamagedRows): a document whose date is missing, not a day or outside the fiscal year, or
// any of its own amounts (KathariAxia, AxiaFPA, TotalAxia, EForosPoso, EForosPoso2) is not a
// finite number or lies beyond the largest amount the store accepts (withinAmountLimit),
// wherever a computation reads the document, whatever columns it asks for (its lines go with
// it); a line whose number is missing or not a whole number, or any of whose amounts (KathariAxia,
// AxiaFPA, TotalAxia), rate (FPAValue) or coefficient (MSKK) is not such a number, wherever a line
// is read. A line whose document key is not a whole number (a text, a fraction) belongs to no
// document: it is named by every walk of lines, as a line without its key is, and joined to none. So every computation leaves out the same documents and lines
// and names each it leaves out. The test is the reader's own, on the stored values, whatever the
// list a computation gives makes of them (an alias or an expression cannot hide a damaged value):
// the documents and lines whose amounts or number are not sound as stored are the few the
// tables' partial indexes UnsoundAmountsIdx hold, sought once (where a database lacks those
// indexes, by one read of each table), and a row the walk meets is looked up among them: a
// document by its key (its row id), a line by its document's key and its number, which tell its
// row from every other once both are stored as integers (the lines' key); a line where either
// is not is told by its own stored values, never looked up. The
// amounts a computation reads of further columns are tested at the places it names
// (LineAmounts). Lines whose document key is missing or names no document are noted where a walk
// meets them, and the documents and lines that lie beyond the year's dates or the table's keys
// are sought once through the indexes, so that a computation over a part of the year names them
// too. A sound document costs a comparison of its date's bytes with the same day's found sound
// before, a sound line nothing (where a line's number is not whole, the test of every line's
// number's stored type).
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include <QByteArrayView>
#include <QString>
#include <QVariantList>

#include "core/DamagedRows.h"
#include "core/DateRanking.h"
#include "core/DocumentKeys.h"
#include "core/KeyOrderedLines.h"
#include "core/LargeArrays.h"
#include "core/OpenTable.h"
#include "platform/Storage.h"

namespace vlt {

// Which of the year's documents a reader takes.
struct PeriodChoice {
    QString from;  // "yyyy/mm/dd", included; null: from the first document
    QString to;    // included; null: up to the last
    std::optional<qint64> xrisiCode = {};  // only the documents of this fiscal year
    std::optional<qint64> branch = {};     // only those of this branch (CompYpokCode)
};

// A further test on the documents, in SQL over Parastat's columns as "p", with its values.
struct DocumentFilter {
    QString sql;
    QVariantList binds;
    // Tested before the choice's dates, year and branch: a test that few
    // documents pass spares the others those tests.
    bool first = false;
};

// The places of further columns of a line row (2 on) tested as amounts, besides those the reader
// always tests.
struct LineAmounts {
    LineAmounts() = default;
    LineAmounts(std::initializer_list<int> places) {
        for (const int p : places) mask |= quint64(1) << p;
    }
    quint64 mask = 0;
};

class PeriodReader {
public:
    // A choice of no fiscal year takes the fiscal year the database is bound to (its documents
    // alone), so that a document of another fiscal year kept in the same database is neither
    // taken nor named as dated outside the year.
    PeriodReader(Database& db, PeriodChoice choice);

    Database& db() const { return m_db; }
    const PeriodChoice& choice() const { return m_choice; }

    // The whole table's first and last keys (read once; no count).
    const DocumentKeySpan& tableKeys();
    // The chosen dates' documents, how many and the keys they span, from the date index alone
    // (read once; the other choices are not counted).
    const DocumentKeySpan& periodKeys();

    // The damaged rows met or sought so far, each once.
    const RowDamage& damage() const { return m_damage; }
    // Notes a damaged row a computation found (a line of readIndexedLines it needed).
    void note(const DamagedRow& row) { m_damage.note(row); }

    // The chosen documents in key order: f(row) for each, true to take it (its key is kept for
    // readLines, and its place among the taken ones is the `doc` readLines names). The tests
    // are kept off the indexes, so that the rows come as they lie; withinPeriodKeys bounds the
    // walk to the period's key span first (worth it for a period that is a part of the year).
    template <class F>
    void readDocuments(const QString& columns, F&& f, const DocumentFilter& filter = {}, bool withinPeriodKeys = false) {
        clearKeys();
        seekDamagedDates();
        if (withinPeriodKeys && periodKeys().count == 0) return;
        QVariantList binds;
        const QString where = choiceTests(binds, filter, withinPeriodKeys ? Walk::periodKeys : Walk::table);
        seekUnsoundAmounts();
        m_db.forEach(documentSql(columns, where) + QStringLiteral(" ORDER BY p.AA"), binds, [&](const Row& r) {
            if (!soundDocument(r)) return true;
            if (f(r)) m_keys.push_back(r.integer(0));
            return true;
        });
    }

    // The chosen documents of the period in date order, ties in key
    // order: f(row, keeping) for each, true when it took the row. A period of few of its span's
    // keys is walked through the date index. Otherwise the span is walked by key, each document
    // tested on its date: while the dates do not go back (documents are mostly entered in date
    // order) the rows come in date order and f adds them as they come (keeping false). Where a
    // date goes back the walk stops, restart() undoes what was added, and every row comes again
    // in key order with keeping true: f keeps each it takes, in the order it takes them, and the
    // answer is the places of the kept ones in date order (nullopt when nothing was kept).
    template <class F, class Restart>
    std::optional<std::vector<quint32>> readDocumentsByDate(const QString& columns, F&& f, Restart&& restart,
                                                            const DocumentFilter& filter = {}) {
        clearKeys();
        seekDamagedDates();
        const DocumentKeySpan& span = periodKeys();
        if (span.count == 0) return std::nullopt;
        QVariantList binds;
        seekUnsoundAmounts();
        if (span.width() > 2 * span.count) {
            const QString where = choiceTests(binds, filter, Walk::dateIndex);
            m_db.forEach(documentSql(columns, where) + QStringLiteral(" ORDER BY p.ParDate, p.AA"), binds, [&](const Row& r) {
                if (soundDocument(r)) f(r, false);
                return true;
            });
            return std::nullopt;
        }
        const QString sql = documentSql(columns, choiceTests(binds, filter, Walk::periodKeys));
        QByteArray last;
        bool back = false;
        m_db.forEach(sql, binds, [&](const Row& r) {
            if (!soundDocument(r)) return true;
            const QByteArrayView date = r.utf8(1);
            if (!last.isNull() && date < QByteArrayView(last)) {
                back = true;
                return false;
            }
            if (last != date) last = date.toByteArray();
            f(r, false);
            return true;
        });
        if (!back) return std::nullopt;
        restart();
        DateRanking dates;
        std::vector<quint32> dateOfKept;
        m_db.forEach(sql, binds, [&](const Row& r) {
            if (!soundDocument(r)) return true;
            if (f(r, true)) dateOfKept.push_back(dates.numberOf(r.utf8(1)));
            return true;
        });
        return dates.inDateOrder(dateOfKept.size(), [&](size_t i) { return dateOfKept[i]; });
    }

    // The documents taken by the last readDocuments, by key (none after readDocumentsByDate).
    const LargeVector<qint64>& keys() const { return m_keys; }

    // The documents of the choice's fiscal year and branch, and of the filter, whose stored date
    // no date field reads as it stands (isReadableStoredDate: an older version's «2024-04-19», a
    // year before 1900, a day that does not exist, a text, nothing), whatever the choice's dates,
    // in key order: f(row) for each, rows as readDocuments hands them on, true to take it. They
    // are found through the documents' partial index UnreadableDateIdx (few or none), never by a
    // walk. Each is noted by its date (and by a damaged amount of its own), as the walks note the
    // documents they leave out; those taken are the documents the next readLines reads the lines
    // of, so that a list that shows them, to be found and mended, shows their lines too. The next
    // readDocuments takes its own documents instead.
    template <class F>
    void readUnreadableDates(const QString& columns, F&& f, const DocumentFilter& filter = {}) {
        m_keys.clear();
        QVariantList binds;
        const QString sql = unreadableDatesSql(columns, filter, binds);
        seekUnsoundAmounts();
        m_db.forEach(sql, binds, [&](const Row& r) {
            noteUnreadableDate(r.integer(0), r.utf8(1));
            if (!m_unsoundDocuments.empty()) noteDocumentOf(r.integer(0));
            if (f(r)) m_keys.push_back(r.integer(0));
            return true;
        });
    }

    // The lines of the documents taken by readDocuments: f(row, doc) for each line of a taken
    // document (doc its place among them) that passes lineTests (SQL over Kiniseis' columns as
    // "k"; none when empty) and whose number and amounts are sound (the reader's own and the
    // columns at the places `amounts` names); the lines of other documents are passed over. f may
    // answer false to stop the walk. Documents that are less than half the keys of their span (a period or a
    // branch scattered over the year's keys) are handed to one statement as a list of keys, each
    // joined to its lines through the lines' key: only their lines are read, in key order. A
    // denser span of most of the table's keys is read as the lines lie (by document, each one's
    // by number, unless a document was given lines after others were written: KeyOrderedLines
    // puts those in order); a narrower one through the lines' key, in key order.
    template <class F>
    void readLines(const QString& columns, F&& f, const QString& lineTests = {}, LineAmounts amounts = {}) {
        if (m_keys.empty()) return;
        seekDamagedLines();
        const qint64 first = m_keys.front(), last = m_keys.back();
        const qint64 span = DocumentKeySpan::keyWidth(first, last);
        const QString also = lineTests.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(lineTests);
        seekUnsoundAmounts();
        const quint64 tested = amounts.mask;
        size_t at = 0;  // the document of the line before
        const auto keyAt = [this](size_t i) { return m_keys[i]; };
        m_unjoined.clear();
        const auto onLine = [&](const Row& r) {
            if (m_keysInRows && ofNoWholeKey(r)) [[unlikely]]
                return true;
            if (!seekLineDocument(at, m_keys.size(), r.integer(0), keyAt)) {
                passOver(r);
                return true;
            }
            if (!soundLine(r, tested)) [[unlikely]]
                return true;
            if constexpr (std::is_same_v<decltype(f(r, at)), bool>) {
                return bool(f(r, at));
            } else {
                f(r, at);
                return true;
            }
        };
        const DocumentKeySpan& table = tableKeys();
        if (qint64(m_keys.size()) * 2 < span) {
            // CROSS JOIN keeps the list the outer walk.
            m_db.forEach(lineSelect(columns, QStringLiteral("json_each(CAST(? AS TEXT)) j CROSS JOIN ")) +
                             QStringLiteral("ON k.ParAA = j.value%1").arg(also),
                         {keyList()}, onLine);
        } else if (span <= table.width() / 2) {
            m_db.forEach(lineSelect(columns) + QStringLiteral("WHERE k.ParAA BETWEEN ? AND ?%1 ORDER BY k.ParAA, k.KinisiNbr").arg(also),
                         {first, last}, onLine);
        } else if (first <= table.first && last >= table.last) {
            // The taken keys span the table's: a line outside them has no document and the join
            // passes it over, so no row is tested on its key.
            m_db.forEach(lineSelect(columns) + (lineTests.isEmpty() ? QString() : QStringLiteral("WHERE (%1)").arg(lineTests)), {},
                         onLine);
        } else {
            m_db.forEach(lineSelect(columns) + QStringLiteral("WHERE +k.ParAA BETWEEN ? AND ?%1").arg(also), {first, last}, onLine);
        }
        if (!m_unjoined.empty()) noteUnjoined();
    }

    // The lines over the key span of the chosen dates' documents that the lines' partial index
    // `index` holds, in key order: f(row, damage) for each (a line row), damage nullptr for a
    // sound line and the line's first damaged value (its number, its amounts, as readLines tests
    // them) for a damaged one. The test is the index's condition, or a term of it given word for
    // word (term), and the index is named, so that only the few lines it holds are read rather
    // than every line of the span. Nothing is noted here: the lines span documents of other
    // periods and fiscal years, and a computation that takes a line off its document's own
    // amounts leaves out the whole document of a damaged one it needs, and notes it (note) where
    // it takes that document. A line whose document key is not whole belongs to no document and
    // to no period: those of them the index holds are handed on last, whatever the period, each
    // with its fault (badDocumentKey, told by its own row), never as a line of the document its
    // key reads as; a computation cannot take such a line off any document, and names it.
    template <class F>
    void readIndexedLines(const QString& columns, const QString& index, const QString& term, F&& f) {
        const DocumentKeySpan& span = periodKeys();
        if (span.empty()) return;
        seekUnsoundAmounts();
        bool stopped = false;
        m_db.forEach(indexedLinesSql(columns, index, term), {span.first, span.last}, [&](const Row& r) {
            if (m_keysInRows && ofNoWholeKey(r)) [[unlikely]]
                return true;
            if (soundAsStored(r, 0)) [[likely]] {
                stopped = !bool(f(r, static_cast<const DamagedRow*>(nullptr)));
            } else {
                const std::optional<DamagedRow> fault = lineFault(r, 0);
                stopped = !bool(f(r, fault ? &*fault : nullptr));
            }
            return !stopped;
        });
        if (stopped || m_noWholeKeys.empty()) [[likely]]
            return;
        // Few: each sought by its own row.
        const QString sql = indexedLineByRowSql(columns, index, term);
        for (const DamagedRow& d : m_noWholeKeys) {
            m_db.forEach(sql, {d.rowId}, [&](const Row& r) {
                stopped = !bool(f(r, &d));
                return false;
            });
            if (stopped) return;
        }
    }

private:
    // Empties the keys, with room for every document of the table.
    void clearKeys();

    // Whether a document row's date is sound; a damaged one is noted. The dates found sound are
    // remembered by month and day (a year's few hundred dates, each tested once, however its
    // documents lie), the place of a date of another year taken over by the one met last.
    bool soundDate(const Row& r) {
        const QByteArrayView date = r.utf8(1);
        if (date.size() == kDateBytes) {
            const SoundDate& known = m_soundDates[soundDatePlace(date)];
            if (known.set && std::memcmp(known.bytes, date.data(), kDateBytes) == 0) return true;
        }
        return checkDate(r.integer(0), date);
    }
    static constexpr qsizetype kDateBytes = 10;  // "yyyy/mm/dd"
    struct SoundDate {
        char bytes[kDateBytes];
        bool set = false;
    };
    // From the month's digits (below 26 for any bytes) and the day's (below 32).
    static constexpr size_t kSoundDatePlaces = 26 * 32;
    static size_t soundDatePlace(QByteArrayView date) {
        const size_t month = size_t(uchar(date[5]) & 1) * 10 + (uchar(date[6]) & 15);
        const size_t day = (size_t(uchar(date[8]) & 3) * 10 + (uchar(date[9]) & 15)) % 32;
        return month * 32 + day;
    }
    bool checkDate(qint64 key, QByteArrayView date);
    // Whether a document row's date and its amounts are sound; a damaged one is noted.
    bool soundDocument(const Row& r) {
        if (!soundDate(r)) return false;
        return m_unsoundDocuments.empty() || !noteDocument(r);
    }
    // Whether a line row's number (1) and its amounts are sound, with the further amounts at the
    // places of `amounts`; a damaged one is noted.
    bool soundLine(const Row& r, quint64 amounts) {
        if (soundAsStored(r, amounts)) [[likely]]
            return true;
        return !noteLine(r, amounts);
    }
    // The fast path: no damaged line anywhere, and the row's number and further amounts stored
    // as numbers.
    bool soundAsStored(const Row& r, quint64 amounts) const {
        return r.storedAsNumbers(amounts, m_lineNumbersInRows ? quint64(1) << 1 : 0) && m_unsoundLines.empty();
    }
    // A line whose document key is stored as something other than a whole number (not missing):
    // named as such when the lines' damage is sought, joined to no document.
    static bool ofNoWholeKey(const Row& r) {
        const Row::Kind k = r.kind(0);
        return k != Row::Kind::integer && k != Row::Kind::null;
    }
    // The rows of damaged amounts, sought once through the partial indexes (where a database lacks
    // them or holds others of their names, by one read of each table). A line whose number is not
    // whole has every line's number tested as read (m_lineNumbersInRows), one whose document key
    // is not every line's key (m_keysInRows).
    void seekUnsoundAmounts();
    // A row of damaged amounts found so: its key (a line's: its document's key and number), its
    // first damaged amount and what that holds.
    struct UnsoundAmount {
        qint64 key = 0, line = 0;
        RowFault fault = RowFault::noAmount;
        QByteArray shown;
        StoredValue what = StoredValue::amount;  // of the column found damaged
        bool operator<(const UnsoundAmount& o) const { return key != o.key ? key < o.key : line < o.line; }
    };
    // The one of key and line among found (in order), or nullptr.
    static const UnsoundAmount* unsoundAt(const std::vector<UnsoundAmount>& found, qint64 key, qint64 line);
    // A line of no taken document: one without its document's key is noted, the others' keys
    // kept (once each run) to be sought among the documents after the walk.
    void passOver(const Row& r) {
        if (r.kind(0) == Row::Kind::null) [[unlikely]] {
            noteLine(r, 0);
            return;
        }
        const qint64 key = r.integer(0);
        if (m_unjoined.empty() || m_unjoined.back() != key) m_unjoined.push_back(key);
    }
    // Notes the row's first damaged value (none may be: a text that reads as a number); true
    // when it noted one.
    bool noteLine(const Row& r, quint64 amounts);
    // The line's first damaged value, none when sound.
    std::optional<DamagedRow> lineFault(const Row& r, quint64 amounts) const;
    bool noteDocument(const Row& r) { return noteDocumentOf(r.integer(0)); }
    // Notes the damaged amount of the document of the key, if any; true when there is one.
    bool noteDocumentOf(qint64 key);
    // Notes the date of a document that no date field reads: its fault against the fiscal year's
    // dates, or a date not read where those take it (a year before 1900 in a fiscal year whose
    // dates cannot be read).
    void noteUnreadableDate(qint64 key, QByteArrayView date);
    // The documents' statement of readUnreadableDates, its values appended to binds.
    QString unreadableDatesSql(const QString& columns, const DocumentFilter& filter, QVariantList& binds) const;
    // The kept keys that name no document, noted with their lines.
    void noteUnjoined();
    // The documents whose dates lie beyond the year (or are missing), and the lines whose keys
    // are missing or lie beyond the table's, sought once through the indexes.
    void seekDamagedDates();
    void seekDamagedLines();
    void readYearBounds();
    // The taken documents' keys as a JSON list ("[1,5,9]").
    QString keyList() const;
    QString documentSql(const QString& columns, const QString& where) const;
    // "SELECT k.ParAA, k.KinisiNbr, <columns> FROM <before>Kiniseis k ".
    QString lineSelect(const QString& columns, const QString& before = {}) const;
    // The lines through a partial index, their key span bound last; throws when the lines have no
    // such index.
    QString indexedLinesSql(const QString& columns, const QString& index, const QString& term) const;
    // The line of one row id (bound) when the partial index holds it.
    QString indexedLineByRowSql(const QString& columns, const QString& index, const QString& term) const;
    // The partial index's condition, or the term of it given.
    QString indexedLinesTest(const QString& index, const QString& term) const;
    // The choice's dates, an open end the first or last of any date.
    QString firstDate() const;
    QString lastDate() const;
    // How the documents are walked: by key over the table, by key over the period's key span, or
    // through the date index.
    enum class Walk { table, periodKeys, dateIndex };
    // The choice as the walk's tests: every test but the walk's own kept off the indexes.
    QString choiceTests(QVariantList& binds, const DocumentFilter& filter, Walk walk);

    Database& m_db;
    PeriodChoice m_choice;
    std::optional<DocumentKeySpan> m_table, m_period;
    LargeVector<qint64> m_keys;
    RowDamage m_damage;
    std::array<SoundDate, kSoundDatePlaces> m_soundDates{};  // the dates found sound, by soundDatePlace
    QByteArray m_yearFrom, m_yearTo;  // the fiscal year's dates (empty: not known)
    bool m_yearRead = false, m_datesSought = false, m_linesSought = false;
    std::vector<qint64> m_unjoined;  // the keys of the lines passed over in the last readLines
    // The documents and the lines of damaged amounts, in key order (seekUnsoundAmounts).
    std::vector<UnsoundAmount> m_unsoundDocuments, m_unsoundLines;
    // The lines whose document key is not whole, noted with every walk of lines.
    std::vector<DamagedRow> m_noWholeKeys;
    // m_keysInRows: some line's document key is not whole, so every line's key is tested as read.
    bool m_amountsSought = false, m_lineNumbersInRows = false, m_keysInRows = false;
};

}  // namespace vlt
