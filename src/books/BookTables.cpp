/*
 * Holds the monthly book's working tables in memory. BookParsTable stores document rows month by
 * month. emplace adds a row unless the current month already has one with the same key, found
 * through an open-addressing slot table kept for that month only. sortMonth then puts the month's
 * rows in key order and closes the month to further rows. Each row's column lines live in shared
 * vectors, addressed by a first index and a count. BookTables empties tables and marks them open
 * by name, and requireOpen throws for any named table that is not open.
 */
#include "books/BookTables.h"

#include <QHash>
#include <cmath>
#include <numeric>

#include "core/DateRanking.h"
#include "core/LargeArrays.h"

namespace vlt::books {

// The rate is rounded to hundredths: 24.0 gives 2400 and 6.5 gives 650. rateOf gives back the rate
// exactly only when it has at most two decimals.
RateKey rateKey(double rate) { return std::llround(rate * 100.0); }
double rateOf(RateKey key) { return double(key) / 100.0; }

SecKey secKey(QStringView secLog) {
    // Only the first two UTF-16 units are packed, so longer texts share a key: "AB" gives 65 ×
    // 65536 + 66 = 4259906, and an empty text gives 0.
    const SecKey first = secLog.size() > 0 ? SecKey(secLog[0].unicode()) : 0;
    const SecKey second = secLog.size() > 1 ? SecKey(secLog[1].unicode()) : 0;
    return first * 65536 + second;
}

QString secLogText(SecKey key) {
    QString out;
    // Zero units are skipped, so the text comes back from its key for texts of one or two non-zero
    // units.
    if (const char16_t first = char16_t(key / 65536)) out += QChar(first);
    if (const char16_t second = char16_t(key % 65536)) out += QChar(second);
    return out;
}

int omadaOf(Side side, int group, int taxisType) {
    // Groups of 10 or more pass through unchanged and negative groups give 0. Below 10, income
    // adds 80 only for taxisType 1 and expense adds 30 only for taxisType 2; any other combination
    // gives 0. Income group 3 with taxisType 1 gives 83.
    if (group >= 10) return group;
    if (group < 0) return 0;
    if (side == Side::Income) return taxisType == 1 ? group + 80 : 0;
    return taxisType == 2 ? group + 30 : 0;
}

int chartGroupOf(int omada) {
    // 80 and above lose 80, and 30–39 lose 30: 83 gives 3 and 35 gives 5. Every other value is
    // returned as it is.
    if (omada >= 80) return omada - 80;
    if (omada >= 30 && omada <= 39) return omada - 30;
    return omada;
}

// ---- BookPars ------------------------------------------------------------------------------------

quint64 numberSortKey(QStringView nbr) {
    // Units up to 0xFE are packed as bytes; the first unit from 0xFF on is packed as 0xFF and ends
    // the key, so that two texts whose keys differ differ in the same order.
    quint64 k = 0;
    // Eight units fill the 64-bit key with the first unit in the top byte. Shorter texts end in
    // zero bytes, so "12" keys below "123". Texts that agree in their first eight units tie here
    // and are ordered by the full text in keyLess.
    bool ended = false;
    for (qsizetype i = 0; i < 8; ++i) {
        quint64 b = 0;
        if (!ended && i < nbr.size()) {
            const char16_t u = nbr[i].unicode();
            ended = u >= 0xFF;
            b = ended ? 0xFF : u;
        }
        k = k << 8 | b;
    }
    return k;
}

// The hash serves as a slot seed in slotOf and as a quick reject in keyEqual before the texts are
// compared.
quint32 numberHash(QStringView nbr) { return quint32(qHash(nbr, 0)); }

namespace {

// Each text's place in text order, equal texts sharing one: the texts numbered and ranked as the
// documents' dates are (core/DateRanking), by their UTF-8 bytes.
std::vector<int> bookParsRanks(const std::vector<QString>& texts) {
    // Equal texts get one number from the ranking and therefore share a rank, which lets keyLess
    // and keyEqual compare ranks instead of texts.
    DateRanking ranking;
    std::vector<quint32> numberOf;
    numberOf.reserve(texts.size());
    for (const QString& t : texts) numberOf.push_back(ranking.numberOf(t.toUtf8()));
    const std::vector<quint32> rankOfNumber = ranking.ranks();
    std::vector<int> rank(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) rank[i] = int(rankOfNumber[numberOf[i]]);
    return rank;
}

}  // namespace

void BookParsTable::setTexts(std::shared_ptr<const BookTexts> texts) {
    // Passing the same texts again does nothing. New texts with rows present throw, because the
    // rows hold ParDate and ParCatType indices into the old text lists.
    if (texts == m_texts) return;
    if (!m_rows.empty()) throw std::logic_error("BookPars texts changed under its rows");
    m_texts = std::move(texts);
    // Ranks are rebuilt for each new text set, and null texts leave both rank vectors empty.
    m_dateRank = m_texts ? bookParsRanks(m_texts->dates) : std::vector<int>();
    m_typeRank = m_texts ? bookParsRanks(m_texts->types) : std::vector<int>();
}

QStringView BookParsTable::nbr(const BookParsRow& r) const {
    const QStringView d = document(r);
    // The number is the document text after the type and one more character; for type "INV" and
    // document "INV 123" it is "123". A document shorter than that gives an empty number.
    return d.sliced(std::min(d.size(), type(r).size() + 1));
}

void BookParsTable::ownDocument(BookParsRow& r, QStringView document) {
    // Document is set to the kOwnText flag combined with the index into m_own. Both number keys
    // are recomputed because the number now comes from the new text.
    m_own.emplace_back(document);
    r.Document = kOwnText | quint32(m_own.size() - 1);
    r.nbrKey = numberSortKey(nbr(r));
    r.nbrHash = numberHash(nbr(r));
}

bool BookParsTable::keyLess(const BookParsRow& a, const BookParsRow& b) const {
    // Rows are ordered by month, then date rank, type rank, the packed number key, and finally the
    // full number text.
    if (a.MinasAA != b.MinasAA) return a.MinasAA < b.MinasAA;
    if (m_dateRank[a.ParDate] != m_dateRank[b.ParDate]) return m_dateRank[a.ParDate] < m_dateRank[b.ParDate];
    if (m_typeRank[a.ParCatType] != m_typeRank[b.ParCatType]) return m_typeRank[a.ParCatType] < m_typeRank[b.ParCatType];
    if (a.nbrKey != b.nbrKey) return a.nbrKey < b.nbrKey;
    return nbr(a).compare(nbr(b)) < 0;
}

bool BookParsTable::keyEqual(const BookParsRow& a, const BookParsRow& b) const {
    // nbrKey and nbrHash are compared before the texts so that most unequal numbers are rejected
    // without a text comparison.
    return a.MinasAA == b.MinasAA && m_dateRank[a.ParDate] == m_dateRank[b.ParDate] &&
           m_typeRank[a.ParCatType] == m_typeRank[b.ParCatType] && a.nbrKey == b.nbrKey && a.nbrHash == b.nbrHash &&
           nbr(a) == nbr(b);
}

size_t BookParsTable::slotOf(const BookParsRow& r) const {
    // Only the date and type ranks and the number hash feed the slot; the month is left out
    // because the slots index the current month's rows only. The mask works because the slot count
    // is always 64 times a power of two.
    quint64 h = r.nbrHash;
    h ^= quint64(quint32(m_dateRank[r.ParDate])) * 0x9E3779B97F4A7C15ull;
    h ^= quint64(quint32(m_typeRank[r.ParCatType])) * 0xC2B2AE3D27D4EB4Full;
    h ^= h >> 29;
    return size_t(h) & (m_slots.size() - 1);
}

void BookParsTable::clear() {
    // Swapping with an empty container frees the memory, where clear would keep the capacity.
    decltype(m_rows)().swap(m_rows);
    decltype(m_groups)().swap(m_groups);
    decltype(m_accounts)().swap(m_accounts);
    decltype(m_vat)().swap(m_vat);
    std::vector<quint32>().swap(m_slots);
    decltype(m_own)().swap(m_own);
    m_texts.reset();
    m_dateRank.clear();
    m_typeRank.clear();
    m_monthBegin = 0;
    m_month = kNoMonth;
    m_monthSorted = false;
}

void BookParsTable::reserve(size_t rows, size_t lines) {
    m_rows.reserve(rows);
    m_groups.reserve(lines);
    m_accounts.reserve(lines);
    m_vat.reserve(lines);
}

std::span<const BookParsRow> BookParsTable::month(int w) const {
    // lower_bound needs the rows ordered by MinasAA, which emplace keeps by throwing on an earlier
    // month. A month with no rows gives an empty span.
    const auto first = std::lower_bound(m_rows.begin(), m_rows.end(), w,
                                        [](const BookParsRow& r, int month) { return r.MinasAA < month; });
    auto last = first;
    while (last != m_rows.end() && last->MinasAA == w) ++last;
    return {first, last};
}

std::pair<size_t, bool> BookParsTable::emplace(const BookParsRow& row) {
    if (!m_texts) throw std::logic_error("BookPars has no texts");
    // A month is open from its first row on; a month closed without rows (sortMonth on an empty
    // month) leaves the next month's first row to open it.
    if (row.MinasAA != m_month) {
        // A new month zeroes the slots without shrinking them, so rows of earlier months can no
        // longer be found as duplicates.
        if (m_month != kNoMonth && row.MinasAA < m_month) throw std::logic_error("BookPars rows out of month order");
        m_month = row.MinasAA;
        m_monthBegin = m_rows.size();
        m_monthSorted = false;
        std::fill(m_slots.begin(), m_slots.end(), 0u);
    }
    // A sorted month refuses rows because sortMonth moved the rows while the slots still hold
    // their old positions.
    if (m_monthSorted) throw std::logic_error("BookPars month already in key order");
    if (!m_slots.empty()) {
        const size_t mask = m_slots.size() - 1;
        // A slot holds a row index plus one, so 0 means empty, and probing steps linearly until an
        // empty slot. A duplicate returns the existing row's index with false.
        for (size_t i = slotOf(row); m_slots[i] != 0; i = (i + 1) & mask)
            if (keyEqual(m_rows[m_slots[i] - 1], row)) return {m_slots[i] - 1, false};
    }
    m_rows.push_back(row);
    indexKey(m_rows.size() - 1);
    return {m_rows.size() - 1, true};
}

void BookParsTable::indexKey(size_t row) {
    const size_t inMonth = m_rows.size() - m_monthBegin;
    // The slots are rebuilt when the month's rows, the new one included, exceed half of them. The
    // first row grows 0 slots to 64, and the 33rd row grows 64 to 128.
    if (2 * inMonth > m_slots.size()) {
        m_slots.assign(std::max<size_t>(64, m_slots.size() * 2), 0u);
        for (size_t k = m_monthBegin; k < m_rows.size(); ++k) {
            // The new row is skipped during the rebuild so that it is entered exactly once, below.
            if (k == row) continue;
            size_t i = slotOf(m_rows[k]);
            while (m_slots[i] != 0) i = (i + 1) & (m_slots.size() - 1);
            m_slots[i] = quint32(k + 1);
        }
    }
    size_t i = slotOf(m_rows[row]);
    while (m_slots[i] != 0) i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = quint32(row + 1);
}

void BookParsTable::sortMonth() {
    // The month is marked sorted even when it is already in order, so emplace refuses its further
    // rows in every case.
    m_monthSorted = true;
    bool inOrder = true;
    // All rows here share one MinasAA, so keyLess compares only date, type and number; a month
    // already in order skips the sort.
    for (size_t i = m_monthBegin + 1; i < m_rows.size() && inOrder; ++i) inOrder = !keyLess(m_rows[i], m_rows[i - 1]);
    if (inOrder) return;
    // The month's keys sorted as numbers where they differ as numbers, by their texts where not.
    struct Entry {
        int date, type;
        quint64 nbrKey;
        quint32 row;
    };
    const std::span<BookParsRow> rows(m_rows.begin() + qsizetype(m_monthBegin), m_rows.end());
    std::vector<Entry> keys(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        keys[i] = {m_dateRank[rows[i].ParDate], m_typeRank[rows[i].ParCatType], rows[i].nbrKey, quint32(i)};
    std::sort(keys.begin(), keys.end(), [&](const Entry& a, const Entry& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.type != b.type) return a.type < b.type;
        if (a.nbrKey != b.nbrKey) return a.nbrKey < b.nbrKey;
        return nbr(rows[a.row]).compare(nbr(rows[b.row])) < 0;
    });
    std::vector<quint32> from(keys.size());
    for (size_t k = 0; k < keys.size(); ++k) from[k] = keys[k].row;
    // from[k] is the month-relative index of the row that belongs at position k.
    moveIntoOrder(rows, from);
}

void BookParsTable::setColumns(size_t i, const DocumentColumns& c) {
    BookParsRow& r = m_rows[i];
    // The document's lines are appended to the shared vectors, and the row records where its lines
    // begin and how many there are.
    r.firstGroup = quint32(m_groups.size());
    r.groups = quint32(c.StilesPwlisewnMast.size());
    m_groups.insert(m_groups.end(), c.StilesPwlisewnMast.begin(), c.StilesPwlisewnMast.end());
    r.firstAccount = quint32(m_accounts.size());
    r.accounts = quint32(c.StilesPwlisewnDet.size());
    m_accounts.insert(m_accounts.end(), c.StilesPwlisewnDet.begin(), c.StilesPwlisewnDet.end());
    r.firstVat = quint32(m_vat.size());
    r.vats = quint32(c.StilesFPA.size());
    m_vat.insert(m_vat.end(), c.StilesFPA.begin(), c.StilesFPA.end());
}

void BookParsTable::clearGroups() {
    m_groups.clear();
    // Every row's range is reset along with the vector, so no row keeps an index into the emptied
    // lines.
    for (BookParsRow& r : m_rows) r.firstGroup = r.groups = 0;
}

void BookParsTable::clearAccounts() {
    m_accounts.clear();
    for (BookParsRow& r : m_rows) r.firstAccount = r.accounts = 0;
}

void BookParsTable::clearVat() {
    m_vat.clear();
    for (BookParsRow& r : m_rows) r.firstVat = r.vats = 0;
}

const QStringList& BookTables::monthlyTableNames() {
    static const QStringList names = {
        QStringLiteral("PwlThesiMast"),         QStringLiteral("PwlThesiDet"),        QStringLiteral("FPAThesi"),
        QStringLiteral("PwlMast"),              QStringLiteral("PwlDet"),             QStringLiteral("BookStilesFPA"),
        QStringLiteral("MinesBiblioy"),         QStringLiteral("BookPars"),           QStringLiteral("StilesPwlisewnMast"),
        QStringLiteral("StilesPwlisewnDet"),    QStringLiteral("StilesFPA"),          QStringLiteral("SecLogTitleMast"),
        QStringLiteral("SecLogTitleDet"),       QStringLiteral("TotalsPwlisewnMast"), QStringLiteral("TotalsPwlisewnDet"),
        QStringLiteral("TotalsFPA"),            QStringLiteral("TotalsEkMetafPolMast"),
        QStringLiteral("TotalsEkMetafPolDet"),  QStringLiteral("TotalsEkMetafFPA")};
    return names;
}

const QStringList& BookTables::allTableNames() {
    static const QStringList names = monthlyTableNames() +
                                     QStringList{QStringLiteral("PwlThesiMastExo"), QStringLiteral("PwlThesiDetExo"),
                                                 QStringLiteral("FPAThesiExo")};
    return names;
}

void BookTables::empty(const QString& t) {
    // The three Stiles names empty only the matching line vectors inside BookPars and leave its
    // rows in place. A name not listed here changes nothing.
    if (t == u"MinesBiblioy") MinesBiblioy.clear();
    else if (t == u"BookPars") BookPars.clear();
    else if (t == u"StilesPwlisewnMast") BookPars.clearGroups();
    else if (t == u"StilesPwlisewnDet") BookPars.clearAccounts();
    else if (t == u"StilesFPA") BookPars.clearVat();
    else if (t == u"PwlMast") PwlMast.clear();
    else if (t == u"PwlDet") PwlDet.clear();
    else if (t == u"BookStilesFPA") BookStilesFPA.clear();
    else if (t == u"TotalsPwlisewnMast") TotalsPwlisewnMast.clear();
    else if (t == u"TotalsPwlisewnDet") TotalsPwlisewnDet.clear();
    else if (t == u"TotalsFPA") TotalsFPA.clear();
    else if (t == u"TotalsEkMetafPolMast") TotalsEkMetafPolMast.clear();
    else if (t == u"TotalsEkMetafPolDet") TotalsEkMetafPolDet.clear();
    else if (t == u"TotalsEkMetafFPA") TotalsEkMetafFPA.clear();
    else if (t == u"PwlThesiMast") PwlThesiMast.clear();
    else if (t == u"PwlThesiDet") PwlThesiDet.clear();
    else if (t == u"FPAThesi") FPAThesi.clear();
    else if (t == u"PwlThesiMastExo") PwlThesiMastExo.clear();
    else if (t == u"PwlThesiDetExo") PwlThesiDetExo.clear();
    else if (t == u"FPAThesiExo") FPAThesiExo.clear();
    else if (t == u"SecLogTitleMast") SecLogTitleMast.clear();
    else if (t == u"SecLogTitleDet") SecLogTitleDet.clear();
}

void BookTables::OpenBookTables() {
    // Every table is emptied before the first is opened.
    for (const QString& t : monthlyTableNames()) empty(t);
    for (const QString& t : monthlyTableNames()) m_open.insert(t);
}

void BookTables::CloseBookTables() {
    for (const QString& t : monthlyTableNames()) m_open.erase(t);
}

void BookTables::OpenJournalTables() {
    static const QStringList positions = {QStringLiteral("PwlThesiMast"),    QStringLiteral("PwlThesiDet"),
                                          QStringLiteral("FPAThesi"),        QStringLiteral("PwlThesiMastExo"),
                                          QStringLiteral("PwlThesiDetExo"), QStringLiteral("FPAThesiExo")};
    // The journal keeps what the six position tables hold and empties every other table.
    for (const QString& t : allTableNames())
        if (!positions.contains(t)) empty(t);
    for (const QString& t : allTableNames()) m_open.insert(t);
}

void BookTables::CloseJournalTables() {
    // The journal's names include every monthly name, so closing the journal also closes the
    // book's tables.
    for (const QString& t : allTableNames()) m_open.erase(t);
}

void BookTables::requireOpen(const QStringList& tables) const {
    // The first table in list order that is not open throws, and any tables after it are not
    // checked.
    for (const QString& t : tables)
        if (!isOpen(t)) throw BookTablesClosed("book table " + t.toStdString() + " is not open");
}

int BookTables::rowCount(const QString& t) const {
    int n = 0;
    // The Stiles counts are sums over the documents: two documents with 3 and 2 group lines give
    // 5. An unknown name gives 0.
    if (t == u"MinesBiblioy") return int(MinesBiblioy.size());
    if (t == u"BookPars") return int(BookPars.size());
    if (t == u"StilesPwlisewnMast") {
        for (const BookParsRow& d : BookPars.rows()) n += int(d.groups);
        return n;
    }
    if (t == u"StilesPwlisewnDet") {
        for (const BookParsRow& d : BookPars.rows()) n += int(d.accounts);
        return n;
    }
    if (t == u"StilesFPA") {
        for (const BookParsRow& d : BookPars.rows()) n += int(d.vats);
        return n;
    }
    if (t == u"PwlMast") return int(PwlMast.size());
    if (t == u"PwlDet") return int(PwlDet.size());
    if (t == u"BookStilesFPA") return int(BookStilesFPA.size());
    if (t == u"TotalsPwlisewnMast") return int(TotalsPwlisewnMast.size());
    if (t == u"TotalsPwlisewnDet") return int(TotalsPwlisewnDet.size());
    if (t == u"TotalsFPA") return int(TotalsFPA.size());
    if (t == u"TotalsEkMetafPolMast") return int(TotalsEkMetafPolMast.size());
    if (t == u"TotalsEkMetafPolDet") return int(TotalsEkMetafPolDet.size());
    if (t == u"TotalsEkMetafFPA") return int(TotalsEkMetafFPA.size());
    if (t == u"PwlThesiMast") return int(PwlThesiMast.size());
    if (t == u"PwlThesiDet") return int(PwlThesiDet.size());
    if (t == u"FPAThesi") return int(FPAThesi.size());
    if (t == u"PwlThesiMastExo") return int(PwlThesiMastExo.size());
    if (t == u"PwlThesiDetExo") return int(PwlThesiDetExo.size());
    if (t == u"FPAThesiExo") return int(FPAThesiExo.size());
    if (t == u"SecLogTitleMast") return int(SecLogTitleMast.size());
    if (t == u"SecLogTitleDet") return int(SecLogTitleDet.size());
    return 0;
}

}  // namespace vlt::books
