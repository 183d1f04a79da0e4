#include "books/Journal.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "core/BatchedLookup.h"
#include "core/DataModule.h"
#include "core/DocumentTypeFacts.h"
#include "core/OpenTable.h"
#include "core/PeriodReader.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "books/OpenWhileRunning.h"
#include "books/TextBlocks.h"

namespace vlt::books {

namespace {

// "yyyy/mm/dd" <-> "dd/mm/yyyy".
QString flip(const QString& d) {
    if (d.size() < 10) return d;
    // Written in place: one allocation for each of the year's rows.
    QString out(10, Qt::Uninitialized);
    QChar* o = out.data();
    const QChar* i = d.constData();
    o[0] = i[8], o[1] = i[9], o[2] = QLatin1Char('/'), o[3] = i[5], o[4] = i[6], o[5] = QLatin1Char('/');
    o[6] = i[0], o[7] = i[1], o[8] = i[2], o[9] = i[3];
    return out;
}

// True when every byte is plain ASCII (then one byte is one character).
bool ascii(QByteArrayView v) {
    for (char c : v)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// LogPrimeLog's integer value, -1 when it is no number (the text trimmed, as QString::toInt
// reads it). Plain digits are read from the stored bytes; anything else goes through QString.
int groupOf(const Row& row, int col) {
    QByteArrayView v = row.utf8(col);
    while (!v.isEmpty() && (v.front() == ' ' || v.front() == '\t')) v = v.sliced(1);
    while (!v.isEmpty() && (v.back() == ' ' || v.back() == '\t')) v = v.chopped(1);
    if (!v.isEmpty() && v.size() <= 9) {
        int n = 0;
        bool digits = true;
        for (char c : v) {
            if (c < '0' || c > '9') {
                digits = false;
                break;
            }
            n = n * 10 + (c - '0');
        }
        if (digits) return n;
    }
    bool ok = false;
    const int g = row.text(col).trimmed().toInt(&ok);
    return ok && g >= 0 ? g : -1;
}

// secKey of a stored LogSecLog, from its bytes when they are plain ASCII.
SecKey secKeyOf(const Row& row, int col) {
    const QByteArrayView v = row.utf8(col);
    if (!ascii(v)) return secKey(row.text(col));
    const SecKey first = v.size() > 0 ? SecKey(static_cast<unsigned char>(v[0])) : 0;
    const SecKey second = v.size() > 1 ? SecKey(static_cast<unsigned char>(v[1])) : 0;
    return first * 65536 + second;
}

// A sum of shown cents, to the cent.
double cents(double x) { return greek::roundShown(x, 2); }

std::optional<double> nonZero(double x) {
    if (x == 0.0) return std::nullopt;
    return x;
}

// A text of at most 17 digits (and slashes, where allowSlashes) as one number in base 11 behind
// a leading 1, or -1 for any other text: a key that two texts share only when they are equal.
qint64 journalDigitsKey(QByteArrayView v, bool allowSlashes) {
    if (v.isEmpty() || v.size() > 17) return -1;  // 11^17 twice over still fits
    qint64 k = 1;
    for (char c : v) {
        if (c >= '0' && c <= '9') k = k * 11 + (c - '0');
        else if (allowSlashes && c == '/') k = k * 11 + 10;
        else return -1;
    }
    return k;
}

// Numbers by journalDigitsKey (keys of 0 or more), the key met last tried first. A year has a
// few hundred dates and a few thousand tax numbers against a hundred thousand documents, so the
// table stays in the cache; a node-based map would chase a pointer for each document.
class DigitsKeyNumbers {
public:
    // The number of key; make() gives the number of a key met for the first time.
    template <class Make>
    quint32 numberOf(qint64 key, Make make) {
        if (key == m_lastKey) return m_lastNumber;
        const auto [n, added] = m_index.insert(key, [this](quint32 i, qint64 k) { return m_keys[i] == k; });
        if (added) {
            m_keys.push_back(key);
            m_numbers.push_back(make());  // (make() leaves this table alone)
        }
        m_lastKey = key;
        m_lastNumber = m_numbers[n];
        return m_lastNumber;
    }

private:
    struct KeyHash {
        size_t operator()(qint64 key) const { return size_t(quint64(key) * 0x9E3779B97F4A7C15ull); }
    };
    OpenTable<qint64, KeyHash> m_index;
    std::vector<qint64> m_keys;      // by the table's number
    std::vector<quint32> m_numbers;  // by the table's number
    qint64 m_lastKey = -1;
    quint32 m_lastNumber = 0;
};

using Line = JournalLine;
using Document = JournalDocument;

// The kinds of the year's lines (account, tax type, rate), each kept once (a year has a few dozen).
class JournalKinds {
public:
    explicit JournalKinds(std::vector<JournalLineKind>& kinds) : m_kinds(kinds) {}
    // The number of kind k, added when it is new.
    quint32 numberOf(const JournalLineKind& k) {
        const auto [n, added] = m_index.insert(k, [this](quint32 i, const JournalLineKind& kind) { return same(m_kinds[i], kind); });
        if (added) m_kinds.push_back(k);
        return n;
    }

private:
    struct KindHash {
        size_t operator()(const JournalLineKind& k) const {
            quint64 bits = 0;
            std::memcpy(&bits, &k.rate, sizeof bits);
            quint64 h = quint64(quint32(k.group)) * 0x9E3779B97F4A7C15ull;
            h = (h ^ quint64(quint32(k.taxisType))) * 0xC2B2AE3D27D4EB4Full;
            h = (h ^ quint64(k.sec)) * 0x165667B19E3779F9ull;
            h = (h ^ bits) * 0x9E3779B97F4A7C15ull;
            return size_t(h ^ (h >> 29));
        }
    };
    static bool same(const JournalLineKind& a, const JournalLineKind& b) {
        return a.group == b.group && a.taxisType == b.taxisType && a.sec == b.sec && std::memcmp(&a.rate, &b.rate, sizeof a.rate) == 0;
    }
    std::vector<JournalLineKind>& m_kinds;
    OpenTable<JournalLineKind, KindHash> m_index;  // the kinds' numbers
};

// Distinct stored texts of a column numbered as first met; the previous document's text is tried
// first: a day's documents share their date, a counterparty's documents often come in a run.
struct JournalTextNumbers {
    InternedBytes texts;
    quint32 lastNumber = OpenTable<QByteArrayView, BytesHash>::kAbsent;

    // The number of bytes; add() is called for a text met for the first time.
    template <class Add>
    quint32 numberOf(QByteArrayView bytes, const Add& add) {
        if (lastNumber != OpenTable<QByteArrayView, BytesHash>::kAbsent && texts.text(lastNumber) == bytes) return lastNumber;
        const auto [n, added] = texts.insert(bytes);
        if (added) add();
        return lastNumber = n;
    }
};

// Reads the journal's year (ReadJournalYear) step by step: the documents, the names of their
// counterparties, the lines, then the year's order.
class JournalYearReader {
public:
    JournalYearReader(Database& db, const JournalRequest& r, JournalYear& year)
        : m_db(db), m_period(db, choiceOf(r)), m_year(year), m_docs(year.documents), m_kinds(year.kinds) {}

    // Room for the year at once: the vector of a whole year is large enough that each regrowth
    // would map fresh memory and copy everything over. The room comes from the ends of the two
    // tables' keys (each found at one end of its tree, nothing counted): no fewer than the rows,
    // and no more than the rows when nothing was deleted. Room never written costs no memory;
    // the cap keeps a key that jumped far from asking for more than that.
    void reserve() {
        const qint64 lastLine = m_db.scalar(QStringLiteral("SELECT max(rowid) FROM %1").arg(m_db.qualified(Scope::Year, QStringLiteral("Kiniseis")))).toLongLong();
        m_docs.reserve(size_t(std::clamp<qint64>(m_period.tableKeys().width(), 0, qint64(1) << 22)));
        m_year.lines.reserve(size_t(std::clamp<qint64>(lastLine, 0, qint64(1) << 23)));
    }

    // The damaged rows left out of the year, in one message.
    QString damage() { return m_period.damage().message(m_db); }

    // The documents by AA and then the lines in the order they are stored, each a walk of its
    // table by the period reader, joined there. (One walk of the documents joined to their lines
    // costs more: SQLite would make each document's texts again for each of its lines.)
    void readDocuments() {
        // The sign of each document type, by the type's stored text: the types are few, so they
        // are read once rather than joined to every document.
        m_types.emplace(m_db);
        m_period.readDocuments(QStringLiteral("p.ParType, p.ParCatType, p.ParNbr, p.CustAFM, p.AAArticle, p.Aitia, p.ParNbrPart2"),
                               [&](const Row& row) {
                                   takeDocument(row);
                                   return true;
                               });
        // Each document's key from the reader's keys (the documents are theirs, in their order),
        // rather than read off each row a second time.
        const LargeVector<qint64>& keys = m_period.keys();
        for (size_t i = 0; i < keys.size(); ++i) m_docs[i].aa = keys[i];
    }

    // Each tax number's name, once: the numbers are asked for some hundreds at a time (each
    // statement of its own costs the opening of a read of the shared file).
    void nameCounterparties() {
        if (m_afmNumbers.texts.size() == 0) return;
        const quint32 unnamed = nameOf(QByteArrayView(""), [&] { return QString::fromLatin1(""); });
        std::vector<quint32> nameOfAfm(m_afmNumbers.texts.size(), unnamed);
        forEachByCodes(m_db,
                       QStringLiteral("SELECT Afm, COALESCE(LastName, '') FROM %1 WHERE Afm IN (%2)")
                           .arg(m_db.qualified(Scope::Shared, QStringLiteral("Syn")), QStringLiteral("%1")),
                       m_afmNumbers.texts, [&](const Row& row) {
                           const quint32 known = m_afmNumbers.texts.find(row.utf8(0));
                           if (known != OpenTable<QByteArrayView, BytesHash>::kAbsent)
                               nameOfAfm[known] = nameOf(row.utf8(1), [&] { return row.text(1); });
                           return true;
                       });
        for (Document& d : m_docs)
            if (d.cust & kFromAfm) d.cust = nameOfAfm[d.cust & ~kFromAfm];
    }

    // The lines, in the order they are stored (the lines of a document outside the branch choice
    // are passed over); lines stored out of key order (document, number), as those of a document
    // saved again are, are put in order once all are read, by their numbers read again where one
    // does not fit 32 bits.
    void readLines() {
        KeyOrderedLines order;
        readStoredLines(order, nullptr);
        if (order.outOfOrder() && order.wideNumbers()) {
            // The lines read again with their whole numbers beside them, and put in order by those.
            m_year.lines.clear();
            for (Document& d : m_docs) d.firstLine = 0, d.lineCount = 0;
            LargeVector<qint64> numbers;
            numbers.reserve(m_year.lines.capacity());
            KeyOrderedLines again;
            readStoredLines(again, &numbers);
            again.putInOrder(m_docs, m_year.lines, [&](quint32 line) { return numbers[line]; });
        } else {
            order.putInOrder(m_docs, m_year.lines, [&](quint32 line) { return m_year.lines[line].number; });
        }
    }

    // Dates and types renumbered in the order of their texts, equal texts under one number; the
    // documents put in "ParDateIdx" order: date as stored (SQLite's binary order of the bytes),
    // then AA. The distinct dates are ranked once; the documents, already in AA order, are then
    // counted into their dates' places (a stable counting sort: a year has a few hundred dates).
    void putInYearOrder() {
        const std::vector<quint32> dateNumber = byText(m_dateTexts, m_year.dates);
        const std::vector<quint32> typeNumber = byText(m_typeTexts, m_year.types);
        if (m_docs.empty()) return;
        std::vector<quint32> byBytes(m_dateBytes.size());
        for (size_t i = 0; i < byBytes.size(); ++i) byBytes[i] = quint32(i);
        std::sort(byBytes.begin(), byBytes.end(), [&](quint32 a, quint32 b) { return m_dateBytes[a] < m_dateBytes[b]; });
        std::vector<size_t> place(m_dateBytes.size() + 1, 0);  // by rank: the first position of its documents
        std::vector<size_t> rankOf(m_dateBytes.size());
        for (size_t i = 0; i < byBytes.size(); ++i) rankOf[byBytes[i]] = i;
        for (const Document& d : m_docs) ++place[rankOf[d.date] + 1];
        for (size_t k = 1; k < place.size(); ++k) place[k] += place[k - 1];
        std::vector<quint32> from(m_docs.size());
        bool inOrder = true;
        for (size_t i = 0; i < m_docs.size(); ++i) {
            Document& d = m_docs[i];
            const size_t k = place[rankOf[d.date]]++;
            from[k] = quint32(i);
            inOrder = inOrder && k == i;
            d.date = dateNumber[d.date];
            d.type = typeNumber[d.type];
        }
        if (!inOrder) moveIntoOrder(std::span<Document>(m_docs), from);
    }

private:
    // A document names its tax number's number (m_afmNumbers), marked by this, until
    // nameCounterparties() names the counterparty.
    static constexpr quint32 kFromAfm = quint32(1) << 31;


    // The fiscal year's documents, of the chosen branch (-1: every branch).
    static PeriodChoice choiceOf(const JournalRequest& r) {
        PeriodChoice c;
        c.xrisiCode = r.xrisiCode;
        if (r.branchCode >= 0) c.branch = r.branchCode;
        return c;
    }

    // A document row: AA, ParDate, then the columns readDocuments names.
    void takeDocument(const Row& row) {
        Document d;
        d.parType = int(row.integer(2));
        d.date = dateOf(row);
        d.type = typeOf(row);
        d.document = documentText(m_typeTexts[d.type], row.utf8(4), row.utf8(8));
        d.nbrAt = quint32(m_typeTexts[d.type].size() + 1);
        d.nbrKey = journalPackedNumber(d.nbr());
        d.article = int(row.integer(6));
        d.cust = commentOf(row);
        d.sign = m_typeSigns[d.type];
        m_docs.push_back(std::move(d));
    }

    // Dates, types and names repeat from one document to another: each distinct stored text is
    // made once and the documents name it by its number in the order first met (a year has a few
    // hundred dates and a few types; ParDate is never null). Dates and types are renumbered in
    // the order of their texts once all are read (putInYearOrder).
    quint32 dateOf(const Row& row) {
        const QByteArrayView date = row.utf8(1);
        const auto dateNumberOf = [&] {
            return m_dateNumbers.numberOf(date, [&] {
                m_dateBytes.push_back(date.toByteArray());
                m_dateTexts.push_back(row.text(1));
            });
        };
        // A date of digits and slashes (as every stored date is) is found by its key.
        if (const qint64 key = journalDigitsKey(date, true); key >= 0) return m_dateByKey.numberOf(key, dateNumberOf);
        return dateNumberOf();
    }
    // The last types met are searched before the table of every type: a year uses a handful.
    quint32 typeOf(const Row& row) {
        const QByteArrayView typeBytes = row.utf8(3);
        const auto recent = std::find_if(m_recentTypes.begin(), m_recentTypes.end(),
                                         [&](const auto& t) { return QByteArrayView(t.first) == typeBytes; });
        if (recent != m_recentTypes.end()) return recent->second;
        const quint32 type = m_typeNumbers.numberOf(typeBytes, [&] {
            m_typeTexts.push_back(row.text(3));
            m_typeSigns.push_back(m_types->of(typeBytes).sign);
        });
        if (m_recentTypes.size() < 16) m_recentTypes.emplace_back(typeBytes.toByteArray(), type);
        return type;
    }

    // "type number" in one text, made once for the document: its rows share it. The number is
    // ParNbr and ParNbrPart2 one after the other (none when either is null).
    BlockText documentText(const QString& type, QByteArrayView nbr, QByteArrayView part2) {
        const bool noNumber = nbr.data() == nullptr || part2.data() == nullptr;
        const bool plain = noNumber || (ascii(nbr) && ascii(part2));
        if (!plain) m_number = QString::fromUtf8(nbr.toByteArray() + part2.toByteArray());
        const qsizetype numberSize = noNumber ? 0 : plain ? nbr.size() + part2.size() : m_number.size();
        return m_documentTexts.make(type.size() + 1 + numberSize, [&](char16_t* out) {
            out = std::copy_n(type.utf16(), type.size(), out);
            *out++ = u' ';
            if (noNumber) {
            } else if (plain) {
                for (char c : nbr) *out++ = char16_t(uchar(c));
                for (char c : part2) *out++ = char16_t(uchar(c));
            } else {
                std::copy_n(m_number.utf16(), m_number.size(), out);
            }
        });
    }

    // The comment of a document is its reason (Aitia) when it names no counterparty (CustAFM
    // empty), else the counterparty's name (LastName of Syn; empty when Syn does not hold the tax
    // number, or the tax number is null). The tax numbers are gathered while the documents are
    // read (the document names its tax number's place, marked by kFromAfm) and each one's name is
    // looked up once afterwards (nameCounterparties), rather than joined to every document.
    quint32 commentOf(const Row& row) {
        const QByteArrayView afm = row.utf8(5);
        if (afm.data() == nullptr) return nameOf(QByteArrayView(""), [&] { return QString::fromLatin1(""); });
        if (afm.isEmpty()) return nameOf(row.utf8(7), [&] { return row.text(7); });
        // A tax number of plain digits is found by its key.
        const auto afmNumberOf = [&] { return m_afmNumbers.numberOf(afm, [] {}); };
        if (const qint64 key = journalDigitsKey(afm, false); key >= 0) return kFromAfm | m_afmByKey.numberOf(key, afmNumberOf);
        return kFromAfm | afmNumberOf();
    }
    // The number of a name by its stored bytes; text() makes the name when it is new.
    template <class Text>
    quint32 nameOf(QByteArrayView bytes, const Text& text) {
        return m_nameNumbers.numberOf(bytes, [&] { m_year.names.push_back(text()); });
    }

    // Each line's account, tax type and rate are found among the year's kinds.
    void addLine(const Row& row, qint64 nbr) {
        JournalLineKind k;
        k.group = groupOf(row, 2);
        k.sec = secKeyOf(row, 3);
        k.taxisType = int(row.integer(4));
        k.rate = row.number(7);
        Line l;
        l.net = row.number(5);
        l.vat = row.number(6);
        l.kind = m_kinds.numberOf(k);
        l.number = qint32(nbr);
        m_year.lines.push_back(l);
    }
    // The lines as the period reader gives them, each taken into order (one walk serves both
    // readings: the first and, for wide numbers, the second), its whole number kept in numbers
    // when given.
    void readStoredLines(KeyOrderedLines& order, LargeVector<qint64>* numbers) {
        m_period.readLines(QStringLiteral("k.LogPrimeLog, k.LogSecLog, k.TaxisType, k.KathariAxia, k.AxiaFPA, k.FPAValue"),
                           [&](const Row& row, size_t at) {
                               const qint64 nbr = row.integer(1);
                               order.take(m_docs, at, nbr, m_year.lines.size(), m_year.lines.capacity());
                               if (numbers) numbers->push_back(nbr);
                               addLine(row, nbr);
                           },
                           {}, {5, 6, 7});
    }

    // The texts' numbers in the order of the texts, equal texts under one number; ordered gets
    // the distinct texts.
    static std::vector<quint32> byText(const std::vector<QString>& texts, std::vector<QString>& ordered) {
        std::vector<quint32> order(texts.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = quint32(i);
        std::sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return texts[a] < texts[b]; });
        std::vector<quint32> number(texts.size());
        for (quint32 i : order) {
            if (ordered.empty() || ordered.back() != texts[i]) ordered.push_back(texts[i]);
            number[i] = quint32(ordered.size() - 1);
        }
        return number;
    }

    Database& m_db;
    PeriodReader m_period;
    JournalYear& m_year;
    decltype(JournalYear::documents)& m_docs;
    JournalKinds m_kinds;
    std::vector<QByteArray> m_dateBytes;  // by number as first met
    JournalTextNumbers m_dateNumbers, m_typeNumbers, m_nameNumbers, m_afmNumbers;
    std::vector<QString> m_dateTexts, m_typeTexts;
    DigitsKeyNumbers m_dateByKey, m_afmByKey;
    std::optional<DocumentTypeTable> m_types;  // the document types, read once
    std::vector<int> m_typeSigns;  // by the type's number as first met
    std::vector<std::pair<QByteArray, quint32>> m_recentTypes;
    QString m_number;                 // ParNbr || ParNbrPart2 when either is not plain ASCII
    // The documents' texts one after another in shared blocks, not one allocation each.
    TextBlocks m_documentTexts;
};

}  // namespace

quint64 journalPackedNumber(QStringView t) {
    if (t.size() > 8) return kJournalNotPacked;
    quint64 k = 0;
    int shift = 56;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        if (u == 0 || u >= 0x80) return kJournalNotPacked;
        k |= quint64(u) << shift;
        shift -= 8;
    }
    return k;
}

JournalYear ReadJournalYear(TdmTables& dm, const JournalRequest& r) {
    JournalYear year;
    JournalYearReader reader(dm.db(), r, year);
    reader.reserve();
    reader.readDocuments();
    reader.nameCounterparties();
    reader.readLines();
    reader.putInYearOrder();
    year.damage = reader.damage();
    return year;
}

namespace {

// A document of the side: read in the year's order, and its working key's number (ParNbr, or
// ParNbr + "-" + the month's row count for a repeated key, kept in its month's list).
// (Eight bytes: a side's documents of a year are many.)
struct DocRef {
    quint32 doc = 0;       // its place among the year's documents
    quint32 repeated = 0;  // 0, or for a repeated key 1 + its number's place in Month::repeated
};

// A month's documents of the side and their working keys (date as stored, type, working
// number) as BookPars keys them. The key of docs[i] is found by its hash in an open table of
// positions, sized once for the month: no allocation per document. The date and the type are
// compared by their numbers in the year's tables (equal numbers, equal texts).
struct Month {
    const Document* year = nullptr;  // the year's documents
    std::vector<DocRef> docs;  // in the year's reading order
    std::vector<QString> repeated;  // the working numbers of repeated keys
    std::vector<quint64> repeatedKeys;  // their journalPackedNumber
    std::vector<quint32> keySlots;  // i + 1 for the key of docs[i]; 0 a free slot; a power of two
    size_t keyCount = 0;

    const Document& doc(const DocRef& r) const { return year[r.doc]; }
    QStringView sortNbr(const DocRef& r) const {
        return r.repeated == 0 ? doc(r).nbr() : QStringView(repeated[r.repeated - 1]);
    }
    // journalPackedNumber of sortNbr(r).
    quint64 sortKey(const DocRef& r) const { return r.repeated == 0 ? doc(r).nbrKey : repeatedKeys[r.repeated - 1]; }
    // A working key's hash: a number that packs is hashed as its integer, without its text.
    static size_t hashOf(const Document& d, QStringView nbr, quint64 key) {
        const size_t seed = (size_t(d.date) << 20) ^ size_t(d.type);
        if (key == kJournalNotPacked) return qHash(nbr, seed);
        quint64 h = (key ^ (quint64(seed) * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
        return size_t(h ^ (h >> 31));
    }
    size_t hashOf(const DocRef& r) const { return hashOf(doc(r), sortNbr(r), sortKey(r)); }
    // Room for n keys at most half full.
    void reserveKeys(size_t n) {
        size_t size = 16;
        while (size < 2 * n) size *= 2;
        if (size <= keySlots.size()) return;
        std::vector<quint32> old = std::move(keySlots);
        keySlots.assign(size, 0);
        for (quint32 s : old)
            if (s != 0) place(s, hashOf(docs[s - 1]));
    }
    // Whether the month holds the key already; key is journalPackedNumber(nbr), hash
    // hashOf(d, nbr, key). (Equal texts pack alike: two keys that pack compare as integers.)
    bool hasKey(const Document& d, QStringView nbr, quint64 key, size_t hash) const {
        if (keySlots.empty()) return false;
        const size_t mask = keySlots.size() - 1;
        for (size_t i = hash & mask; keySlots[i] != 0; i = (i + 1) & mask) {
            const DocRef& r = docs[keySlots[i] - 1];
            if (doc(r).date != d.date || doc(r).type != d.type || sortKey(r) != key) continue;
            if (key != kJournalNotPacked || sortNbr(r) == nbr) return true;
        }
        return false;
    }
    // Records the key of the last document of docs, whose hash is hash.
    void addLastKey(size_t hash) {
        reserveKeys(keyCount + 1);
        place(quint32(docs.size()), hash);
        ++keyCount;
    }

private:
    void place(quint32 s, size_t hash) {
        const size_t mask = keySlots.size() - 1;
        size_t i = hash & mask;
        while (keySlots[i] != 0) i = (i + 1) & mask;
        keySlots[i] = s;
    }
};

// The month of a stored date (monthIndexOf), read from its digits without a copy.
int monthOf(const QString& stored) {
    if (stored.size() >= 7) {
        const QChar* c = stored.constData();
        const auto digit = [](QChar x) { return x.unicode() >= '0' && x.unicode() <= '9'; };
        if (digit(c[0]) && digit(c[1]) && digit(c[2]) && digit(c[3]) && digit(c[5]) && digit(c[6]))
            return monthIndex((c[0].unicode() - '0') * 1000 + (c[1].unicode() - '0') * 100 + (c[2].unicode() - '0') * 10 +
                                  (c[3].unicode() - '0'),
                              (c[5].unicode() - '0') * 10 + (c[6].unicode() - '0'));
    }
    return monthIndexOf(stored);
}

// An account (group number, second-level account) as one number: the second-level key holds two
// 16-bit characters, the group sits above them.
quint64 accountHash(int omada, SecKey sec) { return (quint64(quint32(omada)) << 32) | quint64(quint32(sec)); }

// The documents are walked in date order, their lines lie in the order of their keys: each
// document's lines are asked of memory some documents ahead.
constexpr size_t kLinesAhead = 8;
inline void prefetchLines(const JournalYear& year, const Document& d) { prefetchItems(year.lines.data() + d.firstLine, d.lineCount); }

// The side's group of each kind of line (0: left out); an expense side leaves out the lines of
// groups 10 and up of a document that is not an expense one (high).
struct SideKinds {
    std::vector<int> omada;
    std::vector<char> high;
    SideKinds(const JournalYear& year, Side side) : omada(year.kinds.size()), high(year.kinds.size()) {
        for (size_t k = 0; k < year.kinds.size(); ++k) {
            const JournalLineKind& kind = year.kinds[k];
            omada[k] = kind.group < 0 ? 0 : omadaOf(side, kind.group, kind.taxisType);
            high[k] = side == Side::Expense && kind.group >= 10;
        }
    }
    // Whether the side takes a line, and under which group (0: left out).
    int omadaOfLine(const Document& d, const Line& l) const {
        if (high[l.kind] && d.parType != 2) return 0;
        return omada[l.kind];
    }
};

// The side's documents of each month read, with their working keys, and the kinds of line the
// side uses: the first walk, in the year's order.
struct SideMonths {
    std::map<int, Month> months;
    std::vector<char> usedKind;
    bool notANumber = false;  // some line's group is no number
};

// Each month's lists sized once: a month's documents counted first (the year is in date order),
// those the side may take and those it takes whatever their lines. The room of the first is never
// written beyond what is taken; the table of keys is written whole, so it is sized for the second
// and grows if more come.
std::map<int, Month> sizedMonths(const JournalYear& year, Side side, const std::vector<int>& monthOfDate) {
    std::map<int, std::pair<size_t, size_t>> perMonth;
    std::pair<size_t, size_t>* counted = nullptr;
    int countedMonth = 0;
    for (const Document& d : year.documents) {
        if (side == Side::Income && d.parType != 1) continue;
        const int m = monthOfDate[d.date];
        if (!counted || m != countedMonth) {
            counted = &perMonth[m];
            countedMonth = m;
        }
        ++counted->first;
        if (side == Side::Income || d.parType == 2) ++counted->second;
    }
    std::map<int, Month> months;
    for (const auto& [m, n] : perMonth) {
        Month& month = months[m];
        month.year = year.documents.data();
        month.docs.reserve(n.first);
        month.reserveKeys(n.second);
    }
    return months;
}

SideMonths readSideMonths(const JournalYear& year, Side side, const SideKinds& kinds, const std::vector<int>& monthOfDate) {
    const auto& docs = year.documents;
    SideMonths out;
    out.months = sizedMonths(year, side, monthOfDate);
    out.usedKind.assign(year.kinds.size(), 0);
    Month* month = nullptr;
    int monthAt = 0;
    for (const Document& d : docs) {
        if (const size_t next = size_t(&d - docs.data()) + kLinesAhead; next < docs.size()) prefetchLines(year, docs[next]);
        if (side == Side::Income && d.parType != 1) continue;
        const int m = monthOfDate[d.date];
        if (!month || m != monthAt) {
            month = &out.months[m];
            monthAt = m;
        }
        bool taken = side == Side::Income || d.parType == 2;
        for (const Line& l : year.linesOf(d)) {
            if (year.kinds[l.kind].group < 0) {
                out.notANumber = true;
                continue;
            }
            if (kinds.omadaOfLine(d, l) == 0) continue;
            taken = true;
            out.usedKind[l.kind] = 1;
        }
        if (!taken) continue;
        DocRef ref{quint32(&d - docs.data()), 0};
        size_t hash = Month::hashOf(d, d.nbr(), d.nbrKey);
        if (month->hasKey(d, d.nbr(), d.nbrKey, hash)) {
            month->repeated.push_back(d.nbr().toString() + QLatin1Char('-') + QString::number(month->docs.size()));
            month->repeatedKeys.push_back(journalPackedNumber(month->repeated.back()));
            ref.repeated = quint32(month->repeated.size());
            hash = Month::hashOf(d, month->repeated.back(), month->repeatedKeys.back());
        }
        month->docs.push_back(ref);
        month->addLastKey(hash);
    }
    return out;
}

// Each used kind's account cell and VAT cell (-1: none), counted from the first amount column.
struct KindCells {
    std::vector<int> account, vat;
};

// The amount columns: the accounts (group, second-level account) of the kinds used, by group as
// text then second-level account, then their rates.
KindCells addAmountColumns(TdmTables& dm, const JournalYear& year, const SideKinds& kinds, const std::vector<char>& usedKind,
                           JournalPositions& positions, BookGrid& g) {
    std::set<AccountKey> used;
    std::set<RateKey> rates;
    for (size_t k = 0; k < year.kinds.size(); ++k) {
        if (!usedKind[k]) continue;
        used.insert(AccountKey{kinds.omada[k], year.kinds[k].sec});
        const RateKey rate = rateKey(year.kinds[k].rate);
        if (rate > 0) rates.insert(rate);
    }
    // (Omada as text, SecLog): the column order.
    std::set<std::pair<QString, SecKey>> accounts;
    for (const AccountKey& k : used) accounts.insert({omadaText(k.Omada), k.SecLog});
    {
        OpenWhileRunning prime(dm, "tblPrimeLog");
        OpenWhileRunning sec(dm, "tblSecLog");
        int c = 3;
        for (const auto& [omada, s] : accounts) {
            positions.mast.insert(omada);
            positions.det.emplace(ThesiKey{omada, s}, c++);
            const QString title = dm.LogDescr(omada, secLogText(s));
            g.titles << title;
            g.titleLines = std::max(g.titleLines, CountWords(title));
        }
        g.lastAccountCol = c - 1;
        for (RateKey rate : rates) {
            positions.fpa.emplace(rate, c++);
            g.titles << vatColumnTitle(rate);
        }
    }
    KindCells cells{std::vector<int>(year.kinds.size(), -1), std::vector<int>(year.kinds.size(), -1)};
    std::unordered_map<quint64, int> accountCols;  // by the group's number
    for (const auto& [k, col] : positions.det) accountCols.emplace(accountHash(k.Omada.toInt(), k.SecLog), col - 3);
    for (size_t k = 0; k < year.kinds.size(); ++k) {
        if (!usedKind[k]) continue;
        cells.account[k] = accountCols.at(accountHash(kinds.omada[k], year.kinds[k].sec));
        const RateKey rate = rateKey(year.kinds[k].rate);
        if (rate > 0) cells.vat[k] = positions.fpa.at(rate) - 3;
    }
    return cells;
}

// Writes the year grid's rows month by month: each month's documents in BookPars key order,
// its month total and its progressive total.
class JournalGridRows {
public:
    JournalGridRows(const JournalYear& year, const SideKinds& kinds, const KindCells& kindCells, BookGrid& g)
        : m_year(year), m_kinds(kinds), m_kindCells(kindCells), m_g(g), m_cells(size_t(g.colCount() - 3)),
          m_cumulative(m_cells, 0.0), m_monthSums(m_cells, 0.0), m_shownDates(year.dates.size()) {
        m_g.setWidth(int(m_cells));
    }

    // A month's rows; month is null for a month without any document read.
    void addMonth(int m, const Month* month) {
        BookRow total;
        total.kind = RowKind::MonthTotal;
        total.text = monthRowText(m / 12, m % 12 + 1);
        std::vector<bool> inMonth(m_cells, false);
        if (month) addDocuments(*month, inMonth);
        const size_t totalRow = m_g.addRow(std::move(total));
        if (month)
            for (size_t c = 0; c < m_cells; ++c) {
                if (!inMonth[c]) continue;
                m_g.setAmount(totalRow, int(c) + 3, nonZero(m_monthSums[c]));
                m_cumulative[c] += m_monthSums[c];
            }
        BookRow progressive;
        progressive.kind = RowKind::Progressive;
        progressive.text = progressiveText();
        const size_t progressiveRow = m_g.addRow(std::move(progressive));
        for (size_t i = 0; i < m_cells; ++i) m_g.setAmount(progressiveRow, int(i) + 3, nonZero(m_cumulative[i]));
    }

private:
    // The rows in BookPars key order (date as stored, type, working number); the year is read in
    // date order, so the month is mostly in that order already. Leaves in m_at each document's
    // place in that order.
    void orderMonth(const Month& month) {
        const std::vector<DocRef>& refs = month.docs;
        m_order.resize(refs.size());
        for (size_t i = 0; i < m_order.size(); ++i) m_order[i] = quint32(i);
        // A number of up to 8 plain ASCII characters (none of them 0) compares as its characters
        // packed into one integer, the first the highest, zeros after the last.
        m_nbrKeys.resize(refs.size());
        for (size_t i = 0; i < refs.size(); ++i) m_nbrKeys[i] = month.sortKey(refs[i]);
        const auto before = [&](quint32 x, quint32 y) {
            const DocRef& a = refs[x];
            const DocRef& b = refs[y];
            const Document& da = month.doc(a);
            const Document& db = month.doc(b);
            if (da.date != db.date) return da.date < db.date;
            if (da.type != db.type) return da.type < db.type;
            if (m_nbrKeys[x] != kJournalNotPacked && m_nbrKeys[y] != kJournalNotPacked) return m_nbrKeys[x] < m_nbrKeys[y];
            return month.sortNbr(a) < month.sortNbr(b);
        };
        // The year's order is by date: each date's documents, a run of the month, are put in order
        // on their own (and the whole month after, should the runs not follow their dates' order).
        for (size_t from = 0; from < m_order.size();) {
            const quint32 date = month.doc(refs[from]).date;
            size_t to = from + 1;
            while (to < m_order.size() && month.doc(refs[to]).date == date) ++to;
            const auto first = m_order.begin() + std::ptrdiff_t(from), last = m_order.begin() + std::ptrdiff_t(to);
            if (!std::is_sorted(first, last, before)) std::stable_sort(first, last, before);
            from = to;
        }
        if (!std::is_sorted(m_order.begin(), m_order.end(), before)) std::stable_sort(m_order.begin(), m_order.end(), before);
        m_at.resize(m_order.size());
        for (size_t k = 0; k < m_order.size(); ++k) m_at[m_order[k]] = quint32(k);
    }

    // Each document's row goes straight to its place in key order. The month's totals add up in
    // the year's reading order, each document's cells in its lines' order.
    void addDocuments(const Month& month, std::vector<bool>& inMonth) {
        const std::vector<DocRef>& refs = month.docs;
        orderMonth(month);
        const size_t firstRow = m_g.rows.size();
        for (size_t k = 0; k < refs.size(); ++k) m_g.addRow(BookRow{});
        std::fill(m_monthSums.begin(), m_monthSums.end(), 0.0);
        for (size_t i = 0; i < refs.size(); ++i) {
            if (i + kLinesAhead < refs.size()) prefetchLines(m_year, month.doc(refs[i + kLinesAhead]));
            const Document& d = month.doc(refs[i]);
            const size_t r = firstRow + m_at[i];
            // The shown date ("dd/mm/yyyy") of each of the year's dates, made when first needed
            // and shared by the rows of that date.
            QString& shown = m_shownDates[d.date];
            if (shown.isNull()) shown = flip(m_year.dates[d.date]);
            // (The texts copied as the row is made, then moved into its place: no assignment
            // over empty texts.)
            m_g.rows[r] = BookRow{RowKind::Document, 0, d.article, d.aa, shown, d.document, m_year.names[d.cust]};
            addAmounts(d, r, inMonth);
        }
    }

    void addAmounts(const Document& d, size_t r, std::vector<bool>& inMonth) {
        const std::span<const Line> lines = m_year.linesOf(d);
        for (const Line& l : lines) {
            if (m_kinds.omadaOfLine(d, l) == 0) continue;
            const size_t ac = size_t(m_kindCells.account[l.kind]);
            const double net = l.net * d.sign;
            m_g.addAmount(r, int(ac) + 3, net);
            m_monthSums[ac] += net;
            inMonth[ac] = true;
            const int vc = m_kindCells.vat[l.kind];
            if (vc < 0) continue;
            const double v = l.vat * d.sign;
            m_g.addAmount(r, vc + 3, v);
            m_monthSums[size_t(vc)] += v;
            inMonth[size_t(vc)] = true;
        }
        // An account cell shows only an amount that is not 0 (the cells the lines left alone are
        // empty); a rate's cell shows its sum.
        for (const Line& l : lines) {
            if (m_kinds.omadaOfLine(d, l) == 0) continue;
            const int col = m_kindCells.account[l.kind] + 3;
            if (const auto a = m_g.amount(r, col); a && *a == 0.0) m_g.setAmount(r, col, std::nullopt);
        }
    }

    const JournalYear& m_year;
    const SideKinds& m_kinds;
    const KindCells& m_kindCells;
    BookGrid& m_g;
    const size_t m_cells;
    std::vector<double> m_cumulative, m_monthSums;
    std::vector<quint32> m_order, m_at;
    std::vector<quint64> m_nbrKeys;
    std::vector<QString> m_shownDates;
};

}  // namespace

QString journalCellText(const BookGrid& g, int col, int row) {
    if (col == 0) {
        if (row == 0) return journalKeyTitle();
        const BookRow* r = g.row(row);
        return r ? r->key() : QString();
    }
    return g.cellText(col - 1, row);
}

bool NoJournalDocuments(TdmTables& dm, const JournalRequest& r, Side side) {
    Database& db = dm.db();
    QVariantList binds{r.xrisiCode, side == Side::Income ? 1 : 2};
    QString where = QStringLiteral("XrisiCode = ? AND ParType = ?");
    if (r.branchCode >= 0) {
        where += QStringLiteral(" AND CompYpokCode = ?");
        binds << r.branchCode;
    }
    const QVariant first = db.scalar(
        QStringLiteral("SELECT MIN(ParDate) FROM %1 WHERE %2").arg(db.qualified(Scope::Year, QStringLiteral("Parastat")), where),
        binds);
    return first.isNull() || first.toString() > r.periodEnd;
}

BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, JournalPositions& positions,
                              QStringList& problems) {
    return BuildJournalYearGrid(dm, r, side, ReadJournalYear(dm, r), positions, problems);
}

BookGrid BuildJournalYearGrid(TdmTables& dm, const JournalRequest& r, Side side, const JournalYear& year,
                              JournalPositions& positions, QStringList& problems) {
    const auto& docs = year.documents;
    if (!year.damage.isEmpty() && !problems.contains(year.damage)) problems << year.damage;
    positions = {};
    BookGrid g;
    g.titles = {QStringLiteral("Ημερ/νία"), QStringLiteral("Κ.Κ.-Παρ/κό"), QStringLiteral("Σχόλια")};
    // The pre-check: the side's first document of its own type, in date order, up to the period's end.
    const int ownType = side == Side::Income ? 1 : 2;
    const auto firstOwn = std::find_if(docs.begin(), docs.end(), [&](const Document& d) { return d.parType == ownType; });
    if (firstOwn == docs.end() || year.stored(*firstOwn) > r.periodEnd) return g;
    const int endMonth = r.periodEnd.size() >= 10 ? monthIndexOf(r.periodEnd) : 0;

    // The month of each of the year's dates.
    std::vector<int> monthOfDate(year.dates.size());
    for (size_t i = 0; i < monthOfDate.size(); ++i) monthOfDate[i] = monthOf(year.dates[i]);
    const SideKinds kinds(year, side);
    const SideMonths read = readSideMonths(year, side, kinds, monthOfDate);
    if (read.notANumber) problems << notANumberGroupProblem();
    const KindCells kindCells = addAmountColumns(dm, year, kinds, read.usedKind, positions, g);

    // Months from the first one read: those with documents of the side, and those without any
    // document read up to the period's end month.
    const std::map<int, Month>& months = read.months;
    const int first = months.begin()->first;
    const int last = std::max(months.rbegin()->first, endMonth);
    size_t rowCount = 0;
    for (const auto& [m, month] : months) rowCount += month.docs.size();
    JournalGridRows rows(year, kinds, kindCells, g);
    g.reserveRows(rowCount + 2 * size_t(last - first + 1));
    for (int m = first; m <= last; ++m) {
        const auto it = months.find(m);
        const bool empty = it == months.end();
        if (empty && m > endMonth) continue;
        if (!empty && it->second.docs.empty()) continue;  // read, but nothing of the side
        rows.addMonth(m, empty ? nullptr : &it->second);
    }
    return g;
}

std::optional<BookGrid> CutJournalPeriod(const BookGrid& y, const QString& start, const QString& end) {
    // A row's date in the stored form ("dd/mm/yyyy" turned to "yyyy/mm/dd") compared with a
    // stored date, without a copy: below, equal or above 0.
    const auto compareDate = [&](size_t i, const QString& other) {
        const QString& shown = y.rows[i].date;
        if (shown.size() < 10) return QStringView(shown).compare(other);
        const QChar* c = shown.constData();
        const QChar buf[10] = {c[6], c[7], c[8], c[9], QLatin1Char('/'), c[3], c[4], QLatin1Char('/'), c[0], c[1]};
        return QStringView(buf, 10).compare(other);
    };
    const auto isDoc = [&](size_t i) { return y.rows[i].kind == RowKind::Document; };
    std::optional<size_t> firstDoc, lastDoc;
    for (size_t i = 0; i < y.rows.size(); ++i)
        if (isDoc(i)) {
            if (!firstDoc) firstDoc = i;
            lastDoc = i;
        }
    if (!firstDoc || compareDate(*firstDoc, end) > 0 || compareDate(*lastDoc, start) < 0) return std::nullopt;

    BookGrid v;
    v.titles = y.titles;
    v.lastAccountCol = y.lastAccountCol;
    v.titleLines = y.titleLines;
    const size_t cells = size_t(std::max(0, y.colCount() - 3));
    v.setWidth(y.width());

    // Carried forward: the documents before the range.
    std::vector<double> carried(cells, 0.0);
    size_t f = 0;
    for (; f < y.rows.size() && (!isDoc(f) || compareDate(f, start) < 0); ++f)
        if (isDoc(f))
            for (size_t c = 0; c < cells; ++c)
                if (const auto a = y.amount(f, int(c) + 3)) carried[c] += shownAmount(*a);
    if (f > 0) {
        BookRow r;
        r.kind = RowKind::CarriedForward;
        r.text = carriedForwardText();
        const size_t at = v.addRow(std::move(r));
        for (size_t c = 0; c < cells; ++c) v.setAmount(at, int(c) + 3, nonZero(cents(carried[c])));
    }
    // The last document of the range.
    size_t l = *lastDoc;
    while (!(isDoc(l) && compareDate(l, end) <= 0)) --l;
    v.reserveRows(v.rows.size() + (l >= f ? l - f + 1 : 0) + 2);
    for (size_t i = f; i <= l && i < y.rows.size(); ++i) v.addRowFrom(y, i);

    size_t next = l + 1;
    if (next < y.rows.size() && !isDoc(next)) {
        // L closes its month: its month total and progressive rows follow.
        for (size_t i = next; i < y.rows.size() && i < next + 2; ++i) v.addRowFrom(y, i);
        return v;
    }
    // The month goes on after the range: its totals without the documents after L.
    std::vector<double> after(cells, 0.0);
    size_t i = next;
    for (; i < y.rows.size() && isDoc(i); ++i)
        for (size_t c = 0; c < cells; ++c)
            if (const auto a = y.amount(i, int(c) + 3)) after[c] += shownAmount(*a);
    for (size_t k = i; k < y.rows.size() && k < i + 2; ++k) {
        BookRow r;
        r.kind = y.rows[k].kind;
        r.text = y.rows[k].kind == RowKind::MonthTotal ? y.rows[k].text + QLatin1Char('*') : y.rows[k].text;
        const size_t at = v.addRow(std::move(r));
        for (size_t c = 0; c < cells; ++c) {
            const auto a = y.amount(k, int(c) + 3);
            const double whole = a ? shownAmount(*a) : 0.0;
            v.setAmount(at, int(c) + 3, nonZero(cents(whole - after[c])));
        }
    }
    return v;
}

BookGrid BuildJournalSummaryGrid(TdmTables& dm, const JournalPositions& positions, const BookGrid& detail) {
    BookTables t;
    t.PwlThesiMast = positions.mast;
    t.PwlThesiDet = positions.det;
    t.FPAThesi = positions.fpa;
    // The summary has the detail's rows, so every row keeps the document it sums, for the
    // double click.
    return BuildSummaryGrid(dm, t, detail);
}

}  // namespace vlt::books
