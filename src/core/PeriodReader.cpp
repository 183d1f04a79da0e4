/*
 * Implements the out-of-line parts of PeriodReader: cached reads of key spans and fiscal-year
 * dates, one-time seeks of damaged dates, lines and amounts, and builders of the SQL the inline
 * walks run. The flags m_datesSought, m_linesSought and m_amountsSought let each seek run at most
 * once per reader. Each seek writes its findings to m_damage, or to the sorted vectors
 * m_unsoundDocuments, m_unsoundLines and m_noWholeKeys, which the header's walks then consult row
 * by row. seekDamagedLines calls seekUnsoundAmounts first, so a line whose key is not whole is
 * already known by that fault. The statement builders append values to binds in the same order as
 * their placeholders.
 */
#include "core/PeriodReader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/Schema.h"

namespace vlt {

PeriodReader::PeriodReader(Database& db, PeriodChoice choice) : m_db(db), m_choice(std::move(choice)) {
    // Only when no fiscal year was chosen, the database is bound to a year above 0 and the company
    // scope is available; otherwise the choice's year stays as given, null included.
    if (!m_choice.xrisiCode && m_db.boundYear() > 0 && m_db.scopeAvailable(Scope::Company)) m_choice.xrisiCode = m_db.boundYear();
}

// Read on the first call and cached for the reader's life; later calls return the same span.
const DocumentKeySpan& PeriodReader::tableKeys() {
    if (!m_table) m_table = documentKeySpan(m_db);
    return *m_table;
}

// An open end reaches the table's end: every stored date is a text of digits and "/".
QString PeriodReader::firstDate() const { return m_choice.from.isNull() ? QStringLiteral("") : m_choice.from; }
QString PeriodReader::lastDate() const { return m_choice.to.isNull() ? QStringLiteral("\U0010FFFF") : m_choice.to; }

// Cached like tableKeys; the choice is fixed at construction, so the span cannot go stale.
const DocumentKeySpan& PeriodReader::periodKeys() {
    if (!m_period) m_period = datedDocumentKeys(m_db, firstDate(), lastDate());
    return *m_period;
}

// Empty bounds (nothing known) are kept as empty and are treated as open ends by seekDamagedDates.
void PeriodReader::readYearBounds() {
    m_yearRead = true;
    FiscalYearDates dates = fiscalYearDates(m_db, m_db.boundYear());
    m_yearFrom = std::move(dates.from);
    m_yearTo = std::move(dates.to);
}

bool PeriodReader::checkDate(qint64 key, QByteArrayView date) {
    if (!m_yearRead) readYearBounds();
    RowFault fault;
    if (!dateFault(date, m_yearFrom, m_yearTo, fault)) {
        if (date.size() == kDateBytes) {
            SoundDate& known = m_soundDates[soundDatePlace(date)];
            std::memcpy(known.bytes, date.data(), kDateBytes);
            known.set = true;
        }
        return true;
    }
    m_damage.note({key, 0, fault, date.toByteArray()});
    return false;
}

void PeriodReader::seekDamagedDates() {
    if (m_datesSought) return;
    m_datesSought = true;
    if (!m_yearRead) readYearBounds();
    // Through the date index: from its start (missing dates first) up to the year's first day,
    // then after its last. (A test "IS NULL" would scan the table where the column may hold none.)
    // A document of another fiscal year than the one chosen is not this year's: its dates are
    // its own year's, and it is passed over here as the walks pass it over.
    const QString parastat = m_db.qualified(Scope::Year, QStringLiteral("Parastat"));
    // Stored dates are "yyyy/mm/dd" texts, so byte order is date order ("2023/12/31" <
    // "2024/01/01"); an unknown bound becomes the widest date.
    const QByteArray from = m_yearFrom.isEmpty() ? QByteArray("0001/01/01") : m_yearFrom;
    const QString to = m_yearTo.isEmpty() ? QStringLiteral("9999/12/31") : QString::fromLatin1(m_yearTo);
    QString ofYear;
    QVariantList year;
    if (m_choice.xrisiCode) {
        ofYear = QStringLiteral(" AND +XrisiCode = ?");
        year << *m_choice.xrisiCode;
    }
    std::vector<std::pair<qint64, QByteArray>> found;
    // "WHERE 1" lets the optional year test be appended with AND. The "+" keeps SQLite from using
    // an index on XrisiCode, so the walk goes through the ParDate order. SQLite sorts NULL first,
    // so missing dates come before the walk stops at the first date on or after the year's start.
    m_db.forEach(QStringLiteral("SELECT AA, ParDate FROM %1 WHERE 1%2 ORDER BY ParDate").arg(parastat, ofYear), year, [&](const Row& r) {
        const QByteArrayView date = r.utf8(1);
        if (!date.isNull() && date >= QByteArrayView(from)) return false;
        found.emplace_back(r.integer(0), date.toByteArray());
        return true;
    });
    // The values bind as `to` first and then the year, matching the placeholders' order.
    m_db.forEach(QStringLiteral("SELECT AA, ParDate FROM %1 WHERE ParDate > ?%2").arg(parastat, ofYear), QVariantList{to} << year,
                 [&](const Row& r) {
                     found.emplace_back(r.integer(0), r.utf8(1).toByteArray());
                     return true;
                 });
    // Each date is tested against the year after both walks, so it is noted with the fault
    // dateFault gives, or with its date as stored.
    for (const auto& [key, date] : found) checkDate(key, date);
}

void PeriodReader::seekDamagedLines() {
    if (m_linesSought) return;
    m_linesSought = true;
    const DocumentKeySpan& table = tableKeys();
    // With no documents there is no key span to walk outside of.
    if (table.empty()) return;
    const QString kiniseis = m_db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    // A line whose key is not whole is named as such (seekUnsoundAmounts), not as one of no
    // document.
    seekUnsoundAmounts();
    for (const DamagedRow& d : m_noWholeKeys) m_damage.note(d);
    // A null key is noted by line number, because there is no document key to name. An integer key
    // is noted as naming no document. A key of any other kind is skipped here, since m_noWholeKeys
    // already noted it.
    const auto note = [&](const Row& r) {
        if (r.kind(0) == Row::Kind::null)
            m_damage.note({0, r.integer(1), RowFault::noDocumentKey, {}});
        else if (r.kind(0) == Row::Kind::integer)
            m_damage.note({r.integer(0), 0, RowFault::noDocument, {}});
    };
    // Through the lines' key: from its start (missing keys first) up to the table's first
    // document, then after its last.
    m_db.forEach(QStringLiteral("SELECT ParAA, KinisiNbr FROM %1 ORDER BY ParAA, KinisiNbr").arg(kiniseis), {}, [&](const Row& r) {
        // ORDER BY puts NULL keys first; the walk stops at the first key the table's span holds,
        // leaving those keys to readLines' join.
        if (r.kind(0) != Row::Kind::null && r.integer(0) >= table.first) return false;
        note(r);
        return true;
    });
    m_db.forEach(QStringLiteral("SELECT ParAA, KinisiNbr FROM %1 WHERE ParAA > ?").arg(kiniseis), {table.last}, [&](const Row& r) {
        note(r);
        return true;
    });
}

bool PeriodReader::noteLine(const Row& r, quint64 amounts) {
    const std::optional<DamagedRow> fault = lineFault(r, amounts);
    if (fault) m_damage.note(*fault);
    return fault.has_value();
}

// The checks run in a fixed order and the first fault wins: a missing key, then the line's number,
// then the sought damaged amounts, then the caller's further columns.
std::optional<DamagedRow> PeriodReader::lineFault(const Row& r, quint64 amounts) const {
    const qint64 key = r.integer(0);
    if (r.kind(0) == Row::Kind::null) return DamagedRow{0, r.integer(1), RowFault::noDocumentKey, {}};
    QByteArray shown;
    if (const std::optional<RowFault> fault = storedNumberFault(r, 1, true, shown)) return DamagedRow{key, 0, *fault, shown};
    // The key and the whole number tell the line's own row (see seekUnsoundAmounts).
    if (const UnsoundAmount* u = unsoundAt(m_unsoundLines, key, r.integer(1))) {
        DamagedRow row{key, u->line, u->fault, u->shown};
        row.what = u->what;
        return row;
    }
    // Further columns a computation names may hold what it made of the stored amounts (found
    // above where those are damaged): only their stored types are tested here.
    for (quint64 m = amounts; m != 0; m &= m - 1)
        if (const std::optional<RowFault> fault = storedNumberFault(r, std::countr_zero(m), false, shown, false))
            return DamagedRow{key, r.integer(1), *fault, shown};
    return std::nullopt;
}

void PeriodReader::noteUnreadableDate(qint64 key, QByteArrayView date) {
    if (!m_yearRead) readYearBounds();
    RowFault fault = RowFault::badDate;
    // A date the year test accepts still came from UnreadableDateIdx, so it is noted as badDate
    // rather than left unnoted.
    if (!dateFault(date, m_yearFrom, m_yearTo, fault)) fault = RowFault::badDate;
    m_damage.note({key, 0, fault, date.toByteArray()});
}

QString PeriodReader::unreadableDatesSql(const QString& columns, const DocumentFilter& filter, QVariantList& binds) const {
    const QString name = QStringLiteral("UnreadableDateIdx");
    const TableDef* documents = Schema::instance().find(Scope::Year, QStringLiteral("Parastat"));
    const Index* index = documents ? documents->index(name) : nullptr;
    // Throws DbError when the schema declares no such index; the statement names it with INDEXED
    // BY and could not be built.
    if (!index) throw DbError(dbmsg::failed(), QStringLiteral("Parastat: no %1").arg(name));
    // The index's own condition word for word, so that the index holds every row asked for.
    QString where = QLatin1Char('(') + index->where + QLatin1Char(')');
    // Binds are appended in the same order as these tests: year, then branch, then the filter's
    // own values.
    if (m_choice.xrisiCode) {
        where += QStringLiteral(" AND +p.XrisiCode = ?");
        binds << *m_choice.xrisiCode;
    }
    if (m_choice.branch) {
        where += QStringLiteral(" AND +p.CompYpokCode = ?");
        binds << *m_choice.branch;
    }
    if (!filter.sql.isEmpty()) {
        where += QStringLiteral(" AND (%1)").arg(filter.sql);
        binds << filter.binds;
    }
    return QStringLiteral("SELECT p.AA, p.ParDate%1%2 FROM %3 p INDEXED BY \"Parastat_%4\" WHERE %5 ORDER BY p.AA")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", "), columns,
             m_db.qualified(Scope::Year, QStringLiteral("Parastat")), name, where);
}

bool PeriodReader::noteDocumentOf(qint64 key) {
    const UnsoundAmount* u = unsoundAt(m_unsoundDocuments, key, 0);
    if (u) {
        DamagedRow row{u->key, 0, u->fault, u->shown, true};
        row.what = u->what;
        m_damage.note(row);
    }
    return u != nullptr;
}

// Needs found sorted by (key, line), as seek leaves it. lower_bound finds the first entry not
// below the sought one, and only an exact match of both is returned.
const PeriodReader::UnsoundAmount* PeriodReader::unsoundAt(const std::vector<UnsoundAmount>& found, qint64 key, qint64 line) {
    const UnsoundAmount sought{key, line, {}, {}};
    const auto it = std::lower_bound(found.begin(), found.end(), sought);
    return it != found.end() && it->key == key && it->line == line ? &*it : nullptr;
}

void PeriodReader::seekUnsoundAmounts() {
    if (m_amountsSought) return;
    m_amountsSought = true;
    const QString name = QStringLiteral("UnsoundAmountsIdx");
    const Schema& schema = Schema::instance();
    const TableDef* documents = schema.find(Scope::Year, QStringLiteral("Parastat"));
    const TableDef* lines = schema.find(Scope::Year, QStringLiteral("Kiniseis"));
    const Index* ofDocuments = documents ? documents->index(name) : nullptr;
    const Index* ofLines = lines ? lines->index(name) : nullptr;
    if (!ofDocuments || !ofLines) throw DbError(dbmsg::failed(), QStringLiteral("Parastat, Kiniseis: no %1").arg(name));
    // The rows the index's condition holds, through the index or (throughIndex false) by a read of
    // the table; each one's first damaged value of columns 2.. of a line (its row id last), 1.. of
    // a document (whose key is its row id).
    const auto seek = [&](const TableDef& table, const Index& index, bool ofLine, bool throughIndex, std::vector<UnsoundAmount>& found) {
        // Line rows start with ParAA and KinisiNbr, document rows with AA alone, so the index's
        // fields begin at 2 or 1. For lines the rowid is the last column, at first +
        // fields.size().
        const int first = ofLine ? 2 : 1;
        m_db.forEach(QStringLiteral("SELECT %1, \"%2\"%3 FROM %4 %5 WHERE (%6)")
                         .arg(ofLine ? QStringLiteral("ParAA, KinisiNbr") : QStringLiteral("AA"), index.fields.join(QStringLiteral("\", \"")),
                              ofLine ? QStringLiteral(", rowid") : QString(), m_db.qualified(Scope::Year, table.name),
                              throughIndex ? QStringLiteral("INDEXED BY \"%1_%2\"").arg(table.name, index.name) : QString(), index.where),
                     {}, [&](const Row& r) {
                         QByteArray shown;
                         // A line without its document's key is named by the walk as such; one
                         // without a whole number too, each line's number then tested as read.
                         if (ofLine && r.kind(0) == Row::Kind::null) return true;
                         // One whose key is not whole is told by its own row, and every line's
                         // key then tested as read.
                         if (ofLine && r.kind(0) != Row::Kind::integer) {
                             // From here on every walk of lines tests each row's key kind. shown
                             // holds the fault's text, or the raw stored key when no number fault
                             // is reported. The rowid lets readIndexedLines fetch the row again.
                             m_keysInRows = true;
                             if (!storedNumberFault(r, 0, true, shown)) shown = r.utf8(0).toByteArray();
                             m_noWholeKeys.push_back({0, r.integer(1), RowFault::badDocumentKey, shown, false, false,
                                                      r.integer(first + int(index.fields.size()))});
                             return true;
                         }
                         // The line cannot be looked up by a number that is not whole, so it is
                         // not kept; setting m_lineNumbersInRows makes soundAsStored test column 1
                         // of every line instead.
                         if (ofLine && storedNumberFault(r, 1, true, shown)) {
                             m_lineNumbersInRows = true;
                             return true;
                         }
                         // Only the first damaged field is kept, with what that field stores.
                         for (int i = first; i < first + int(index.fields.size()); ++i)
                             if (const std::optional<RowFault> fault = storedNumberFault(r, i, false, shown)) {
                                 found.push_back({r.integer(0), ofLine ? r.integer(1) : 0, *fault, shown,
                                                  storedValueOf(index.fields[i - first])});
                                 break;
                             }
                         return true;
                     });
        // unsoundAt searches these vectors with lower_bound, which needs this order.
        std::sort(found.begin(), found.end());
    };
    // Everything is cleared first, so a pass through the indexes that throws partway leaves
    // nothing behind for the table read that follows.
    const auto seekBoth = [&](bool throughIndexes) {
        m_unsoundDocuments.clear();
        m_unsoundLines.clear();
        m_noWholeKeys.clear();
        m_lineNumbersInRows = m_keysInRows = false;
        seek(*documents, *ofDocuments, false, throughIndexes, m_unsoundDocuments);
        seek(*lines, *ofLines, true, throughIndexes, m_unsoundLines);
    };
    // A database made or last opened by an earlier version may lack the indexes; one of another
    // version may hold indexes of these names on another condition, which SQLite refuses to take.
    bool present = false;
    // The statement yields true only when both indexes of this name exist in the year's schema.
    m_db.forEach(QStringLiteral("SELECT count(*) = 2 FROM %1 WHERE type = 'index' AND name IN ('Parastat_%2', 'Kiniseis_%2')")
                     .arg(m_db.qualified(Scope::Year, QStringLiteral("sqlite_master")), name),
                 {}, [&](const Row& r) {
                     present = r.integer(0) != 0;
                     return false;
                 });
    if (present) {
        try {
            seekBoth(true);
            return;
        } catch (const DbError&) {
        }
    }
    seekBoth(false);
}

void PeriodReader::noteUnjoined() {
    // passOver only drops a key repeated on consecutive lines, so sorting and unique remove the
    // rest: [7,3,7] becomes "[3,7]".
    std::sort(m_unjoined.begin(), m_unjoined.end());
    m_unjoined.erase(std::unique(m_unjoined.begin(), m_unjoined.end()), m_unjoined.end());
    QByteArray list = "[";
    char digits[24];
    for (size_t i = 0; i < m_unjoined.size(); ++i) {
        if (i > 0) list += ',';
        list.append(digits, std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(m_unjoined[i])));
    }
    list += ']';
    m_unjoined.clear();
    // CAST makes json_each read the bound string as JSON text. Each listed key with no Parastat
    // row of that AA is noted as noDocument.
    m_db.forEach(QStringLiteral("SELECT j.value FROM json_each(CAST(? AS TEXT)) j WHERE NOT EXISTS (SELECT 1 FROM %1 p WHERE p.AA = j.value)")
                     .arg(m_db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                 {QString::fromLatin1(list)}, [&](const Row& r) {
                     m_damage.note({r.integer(0), 0, RowFault::noDocument, {}});
                     return true;
                 });
}

void PeriodReader::clearKeys() {
    m_keys.clear();
    // Room for the table's key width, clamped to between 0 and 2^22 (4194304) keys, so a very wide
    // span does not reserve without limit.
    m_keys.reserve(size_t(std::clamp<qint64>(tableKeys().width(), 0, qint64(1) << 22)));
}

QString PeriodReader::keyList() const {
    QByteArray list;
    // The size is a guess of 8 bytes per key plus the brackets; append grows the array past it
    // when needed.
    list.reserve(qsizetype(m_keys.size()) * 8 + 2);
    list += '[';
    // 24 bytes hold any 64-bit signed decimal (at most 20 characters) with its sign and the
    // terminating NUL.
    char digits[24];
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (i > 0) list += ',';
        const int n = std::snprintf(digits, sizeof digits, "%lld", static_cast<long long>(m_keys[i]));
        list.append(digits, n);
    }
    list += ']';
    return QString::fromLatin1(list);
}

QString PeriodReader::documentSql(const QString& columns, const QString& where) const {
    // An empty where becomes "1", so the WHERE clause always has a test.
    return QStringLiteral("SELECT p.AA, p.ParDate%1%2 FROM %3 p WHERE %4")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", "), columns,
             m_db.qualified(Scope::Year, QStringLiteral("Parastat")), where.isEmpty() ? QStringLiteral("1") : where);
}

QString PeriodReader::lineSelect(const QString& columns, const QString& before) const {
    // `before` goes ahead of the table name. readLines passes "json_each(...) j CROSS JOIN ",
    // which yields "FROM json_each(...) j CROSS JOIN Kiniseis k " for its ON clause to follow.
    return QStringLiteral("SELECT k.ParAA, k.KinisiNbr%1%2 FROM %3%4 k ")
        .arg(columns.isEmpty() ? QString() : QStringLiteral(", "), columns, before,
             m_db.qualified(Scope::Year, QStringLiteral("Kiniseis")));
}

// The walk's own range is tested without "+", so SQLite can use it. Every other test is prefixed
// with "+" to stay off the indexes. For example, Walk::periodKeys with `from` and a year gives
// "p.AA >= ? AND p.AA <= ? AND +p.ParDate >= ? AND +p.XrisiCode = ?", binding first, last, from
// and the year.
QString PeriodReader::choiceTests(QVariantList& binds, const DocumentFilter& filter, Walk walk) {
    QString where;
    const auto add = [&](const QString& test, const QVariantList& values) {
        if (!where.isEmpty()) where += QStringLiteral(" AND ");
        where += test;
        binds << values;
    };
    if (walk == Walk::dateIndex) add(QStringLiteral("p.ParDate >= ? AND p.ParDate <= ?"), {firstDate(), lastDate()});
    if (walk == Walk::periodKeys) add(QStringLiteral("p.AA >= ? AND p.AA <= ?"), {periodKeys().first, periodKeys().last});
    const bool hasFilter = !filter.sql.isEmpty();
    if (hasFilter && filter.first) add(QStringLiteral("(%1)").arg(filter.sql), filter.binds);
    // The date-index walk already bounds the dates by firstDate and lastDate, so they are not
    // tested twice.
    if (walk != Walk::dateIndex && !m_choice.from.isNull()) add(QStringLiteral("+p.ParDate >= ?"), {m_choice.from});
    if (walk != Walk::dateIndex && !m_choice.to.isNull()) add(QStringLiteral("+p.ParDate <= ?"), {m_choice.to});
    if (m_choice.xrisiCode) add(QStringLiteral("+p.XrisiCode = ?"), {*m_choice.xrisiCode});
    if (m_choice.branch) add(QStringLiteral("+p.CompYpokCode = ?"), {*m_choice.branch});
    if (hasFilter && !filter.first) add(QStringLiteral("(%1)").arg(filter.sql), filter.binds);
    return where;
}

QString PeriodReader::indexedLinesTest(const QString& index, const QString& term) const {
    const TableDef* lines = Schema::instance().find(Scope::Year, QStringLiteral("Kiniseis"));
    const Index* partial = lines ? lines->index(index) : nullptr;
    if (!partial) throw DbError(dbmsg::failed(), QStringLiteral("Kiniseis: no %1").arg(index));
    // An empty term stands for the index's whole condition, in parentheses so the AND that follows
    // binds correctly. A given term is used as it stands.
    return term.isEmpty() ? QLatin1Char('(') + partial->where + QLatin1Char(')') : term;
}

QString PeriodReader::indexedLinesSql(const QString& columns, const QString& index, const QString& term) const {
    const QString test = indexedLinesTest(index, term);
    // The key span's two placeholders come last, matching readIndexedLines' binds (span.first,
    // span.last).
    return lineSelect(columns) + QStringLiteral("INDEXED BY \"Kiniseis_%1\" WHERE %2 AND k.ParAA >= ? AND k.ParAA <= ?").arg(index, test);
}

QString PeriodReader::indexedLineByRowSql(const QString& columns, const QString& index, const QString& term) const {
    // The rowid is bound alone, and the index test follows, so a row outside the index's condition
    // yields nothing.
    return lineSelect(columns) + QStringLiteral("WHERE k.rowid = ? AND %1").arg(indexedLinesTest(index, term));
}

}  // namespace vlt
