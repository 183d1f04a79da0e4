#include "reference/ledger/LedgerPrints.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/BatchedLookup.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/DateRanking.h"
#include "core/DocumentTypeFacts.h"
#include "core/KeyOrderedLines.h"
#include "core/PeriodReader.h"
#include "core/ReaderColumns.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::ledger {

namespace {

QString shared(Database& db, const char* table) { return db.qualified(Scope::Shared, QString::fromLatin1(table)); }

QChar at(const QString& s, int i) { return i < s.size() ? s.at(i) : QChar(); }

// A date of the selection as it is compared: a null one as the empty text (as a null text is
// bound), not as an open end.
QString ledgerDate(const QString& date) { return date.isNull() ? QStringLiteral("") : date; }

// The selection's branch as the reader takes it: none for every branch.
std::optional<qint64> ledgerBranch(const LedgerSelection& sel) {
    return sel.branchCode != -1 ? std::optional<qint64>(sel.branchCode) : std::nullopt;
}

// The tax-only accounts of the chart (type 3), by their chart keys: where each is routed
// (TaxisType: 1 income, 2 expenses) and its VAT routing code (TaxisFPAPerCode).
class LedgerTaxOnlyAccounts {
public:
    struct Account {
        qint64 taxisType = 0;
        QString perCode;
    };
    explicit LedgerTaxOnlyAccounts(Database& db) {
        db.forEach(QStringLiteral("SELECT PrimeLog, SecLog, FPAType, FPAKat, COALESCE(TaxisType, 0), TaxisFPAPerCode "
                                  "FROM %1 WHERE Type = 3")
                       .arg(shared(db, "Log")),
                   {}, [&](const Row& r) {
                       m_accounts.insert(key(r.text(0), r.text(1), r.integer(2), r.integer(3)), {r.integer(4), r.text(5)});
                       return true;
                   });
    }
    // The account of a line's chart keys; none found: no routing.
    Account of(const QString& prime, const QString& sec, qint64 type, qint64 kat) const {
        return m_accounts.value(key(prime, sec, type, kat));
    }

private:
    static QString key(const QString& prime, const QString& sec, qint64 type, qint64 kat) {
        return prime + QLatin1Char('|') + sec + QLatin1Char('|') + QString::number(type) + QLatin1Char('|') +
               QString::number(kat);
    }
    QHash<QString, Account> m_accounts;  // by "prime|sec|type|kat"
};

}  // namespace

QString itemCode(const QString& item) {
    const qsizetype dash = item.indexOf(QStringLiteral(" - "));
    return (dash < 0 ? item : item.left(dash)).trimmed();
}

QString itemDescr(const QString& item) {
    const qsizetype dash = item.indexOf(QStringLiteral("- "));
    return dash < 0 ? QString() : item.mid(dash + 2);
}

// ---- Lists --------------------------------------------------------------------------------------

ChooserLists FillChooserLists(TdmTables& dm, const LedgerSelection& sel, bool trialBalance, bool wholeYear) {
    ChooserLists out;
    Database& db = dm.db();
    // The documents of the year (and branch), of the period unless the whole year is asked for,
    // through the period reader; every account is taken as its first line in the order of date,
    // document and line number shows it.
    PeriodReader reader(db, PeriodChoice{wholeYear ? QString() : ledgerDate(sel.periodStart),
                                         wholeYear ? QString() : ledgerDate(sel.periodEnd), qint64(sel.xrisiCode),
                                         ledgerBranch(sel)});
    DateRanking dates;
    std::vector<quint32> dateOf;  // by document
    reader.readDocuments({}, [&](const Row& r) {
        dateOf.push_back(dates.numberOf(r.utf8(ReaderColumns::kDateOrNumber)));
        return true;
    });
    const std::vector<quint32> dateRank = dates.ranks();
    const LedgerTaxOnlyAccounts taxOnly(db);
    struct Account {
        QString code, prime, sec, date, mark;
        int kat = 0, type = 0;
        std::array<qint64, 3> first{};  // its first line: date rank, document, line number
    };
    QHash<QString, Account> firstLines;
    const ReaderColumns cols{"k.LogCode", "k.LogPrimeLog", "k.LogSecLog", "k.LogFPAKat", "k.LogFPAType"};
    const int logCode = cols("k.LogCode"), primeAt = cols("k.LogPrimeLog"), secAt = cols("k.LogSecLog"),
              katAt = cols("k.LogFPAKat"), typeAt = cols("k.LogFPAType");
    reader.readLines(cols.sql(),
                     [&](const Row& r, size_t doc) {
                         const QString code = r.text(logCode).trimmed();
                         if (code.isEmpty()) return;
                         const std::array<qint64, 3> at{dateRank[dateOf[doc]], qint64(doc),
                                                        r.integer(ReaderColumns::kDateOrNumber)};
                         const auto found = firstLines.constFind(code);
                         if (found != firstLines.cend() && found->first < at) return;
                         QString mark;
                         if (trialBalance && code.startsWith(QLatin1Char('0'))) {
                             const qint64 taxis = taxOnly.of(r.text(primeAt), r.text(secAt), r.integer(typeAt), r.integer(katAt)).taxisType;
                             if (taxis == 1) mark = QStringLiteral("(ΕΣΟΔΩΝ)");
                             else if (taxis == 2) mark = QStringLiteral("(ΕΞΟΔΩΝ)");
                             else return;  // a tax-only line routed nowhere is left out
                         }
                         firstLines.insert(code, Account{code, r.text(primeAt), r.text(secAt),
                                                         QString::fromUtf8(dates.date(dateOf[doc])), mark,
                                                         int(r.integer(katAt)), int(r.integer(typeAt)), at});
                     });
    out.damage = reader.damage().message(db);
    QList<Account> accounts;
    accounts.reserve(firstLines.size());
    for (const Account& a : std::as_const(firstLines)) accounts << a;
    std::sort(accounts.begin(), accounts.end(), [](const Account& a, const Account& b) { return a.first < b.first; });

    Table& prime = dm.tbl(QStringLiteral("tblPrimeLog"));
    Table& sec = dm.tbl(QStringLiteral("tblSecLog"));
    OpenForCall openPrime(prime);
    OpenForCall openSec(sec);
    QSet<QString> primeSeen, secSeen;
    for (const Account& a : accounts) {
        const QString p = a.code.left(2);
        const QString s = a.code.left(5);
        if (!primeSeen.contains(p)) {
            primeSeen.insert(p);
            out.prime << p + QStringLiteral(" - ") + dm.PrimeLogDescr(a.prime);
        }
        if (!secSeen.contains(s)) {
            secSeen.insert(s);
            out.sec << s + QStringLiteral(" - ") + dm.LogDescr(a.prime, a.sec);
        }
        QString descr;
        dm.LogDescrWithVat(a.prime, a.sec, descr, a.kat, a.type, a.date);
        out.logs << a.code.left(9) + a.mark + QStringLiteral(" - ") + descr;
    }
    out.prime.sort();
    out.sec.sort();
    out.logs.sort();
    return out;
}

// ---- Ledger card --------------------------------------------------------------------------------

namespace {

// Stored texts as keys of a hash map, found again by a view of the bytes of the row at hand.
struct KartelaBytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>()(v); }
};
using KartelaBytesMap = std::unordered_map<std::string, int, KartelaBytesHash, std::equal_to<>>;

std::string_view kartelaBytes(const Row& r, int col) {
    const QByteArrayView v = r.utf8(col);
    return std::string_view(v.data(), size_t(v.size()));
}

// Each text's place in the binary order of the stored bytes (SQLite's order of texts), equal
// texts in equal places.
std::vector<int> kartelaRanks(const std::vector<std::string_view>& bytes) {
    std::vector<int> order(bytes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return bytes[size_t(a)] < bytes[size_t(b)]; });
    std::vector<int> rank(bytes.size());
    int at = -1;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i == 0 || bytes[size_t(order[i])] != bytes[size_t(order[i - 1])]) ++at;
        rank[size_t(order[i])] = at;
    }
    return rank;
}

// The distinct texts of one column of the card's read, each made into a QString once and shared
// by every row that shows it.
class KartelaTextPool {
public:
    int of(const Row& r, int col) {
        const std::string_view v = kartelaBytes(r, col);
        // Neighbouring documents often share a text (a day's date, a counterparty's run).
        if (m_last >= 0 && m_bytes[size_t(m_last)] == v) return m_last;
        const auto it = m_index.find(v);
        if (it != m_index.end()) return m_last = it->second;
        const int id = int(m_texts.size());
        m_bytes.push_back(m_index.emplace(std::string(v), id).first->first);
        m_texts.push_back(r.text(col));
        return m_last = id;
    }
    const std::vector<std::string_view>& bytes() const { return m_bytes; }
    std::vector<QString> take() { return std::move(m_texts); }

private:
    KartelaBytesMap m_index;
    std::vector<std::string_view> m_bytes;  // the map's keys, by id
    std::vector<QString> m_texts;
    int m_last = -1;
};

// A document's rows as read: a run of the rows in read order.
struct KartelaDocumentRead {
    quint32 firstRow = 0, rowCount = 0;
};

}  // namespace

KartelaRow KartelaLog::row(qsizetype i) const {
    const Entry& e = m_rows[m_order[size_t(i)]];
    const Document& d = m_documents[size_t(e.document)];
    const Type& t = m_types[size_t(d.type)];
    const Account& a = m_accounts[size_t(e.account)];
    KartelaRow k;
    k.LogCode = a.code;
    k.ParDate = m_dates[size_t(d.date)];
    k.ParNbr = QString::fromUtf8(m_nbrBytes.data() + d.nbrAt, qsizetype(d.nbrSize));
    k.ParCatType = t.code;
    k.CustAFM = m_custs[size_t(d.cust)];
    k.Aitia = m_aitias[size_t(d.aitia)];
    k.Descr = t.descr;
    k.Prosimo = t.prosimo;
    k.LogPrimeLog = a.prime;
    k.LogSecLog = a.sec;
    k.LogFPAKat = a.kat;
    k.LogFPAType = a.type;
    k.SumKathariAxia = e.sum;
    return k;
}

const QString& KartelaLog::logCode(qsizetype i) const { return m_accounts[size_t(m_rows[m_order[size_t(i)]].account)].code; }

double KartelaLog::amount(qsizetype i) const {
    const Entry& e = m_rows[m_order[size_t(i)]];
    return m_types[size_t(m_documents[size_t(e.document)].type)].sign < 0 ? -e.sum : e.sum;
}

namespace {

// A document of the card's period as read, and a line of a chosen account as read (its
// document, its account and chart keys, its number and amount).
struct KartelaPeriodDocument {
    quint32 date = 0;  // in the read's dates
    quint32 type = 0;  // in the read's types; ~0 for none
    int cust = 0, aitia = 0;
    quint32 nbrAt = 0, nbrSize = 0;  // ParNbr's stored bytes
    quint32 firstLine = 0, lineCount = 0;
};
struct KartelaLineRead {
    quint32 document = 0;
    int account = 0;
    qint64 nbr = 0;
    double amount = 0;
};

// The accounts of the card's lines, each with its chart keys, found by one key: the three texts'
// bytes, each after its length, then the two numbers.
class KartelaAccounts {
public:
    // The account of the line's columns col..col+4 (code, prime, sec, kat, type); count is the
    // number of accounts so far, the answer's when it is new (then true).
    std::pair<int, bool> of(const Row& r, int col, int count) {
        const int kat = int(r.integer(col + 3)), type = int(r.integer(col + 4));
        m_key.clear();
        auto addText = [&](std::string_view v) {
            const quint32 size = quint32(v.size());
            m_key.append(reinterpret_cast<const char*>(&size), sizeof size);
            m_key += v;
        };
        const std::string_view code = kartelaBytes(r, col);
        addText(code);
        addText(kartelaBytes(r, col + 1));
        addText(kartelaBytes(r, col + 2));
        m_key.append(reinterpret_cast<const char*>(&kat), sizeof kat);
        m_key.append(reinterpret_cast<const char*>(&type), sizeof type);
        if (const auto it = m_index.find(std::string_view(m_key)); it != m_index.end()) return {it->second, false};
        const std::string& key = m_index.emplace(m_key, count).first->first;
        m_codes.push_back(std::string_view(key).substr(sizeof(quint32), code.size()));
        return {count, true};
    }
    // Each account's code bytes, by account.
    const std::vector<std::string_view>& codes() const { return m_codes; }

private:
    KartelaBytesMap m_index;
    std::vector<std::string_view> m_codes;
    std::string m_key;
};

// The documents in card order: by date (a counting sort over the few dates, which keeps them in
// AA order), then within a date by number, the stored bytes as SQLite orders them; equal numbers
// stay in AA order. Numbers usually grow with AA, so a date is mostly in order.
template <class Documents>
std::vector<quint32> kartelaDocumentOrder(const DateRanking& dates, const Documents& documents, const std::string& nbrBytes) {
    std::vector<quint32> order = dates.inDateOrder(documents.size(), [&](size_t i) { return quint32(documents[i].date); });
    auto nbrOf = [&](quint32 doc) {
        const auto& d = documents[doc];
        return std::string_view(nbrBytes.data() + d.nbrAt, d.nbrSize);
    };
    auto byNbr = [&](quint32 a, quint32 b) { return nbrOf(a) < nbrOf(b); };
    for (size_t from = 0; from < order.size();) {
        size_t to = from + 1;
        const int date = documents[order[from]].date;
        while (to < order.size() && documents[order[to]].date == date) ++to;
        const auto first = order.begin() + qsizetype(from), last = order.begin() + qsizetype(to);
        if (!std::is_sorted(first, last, byNbr)) std::stable_sort(first, last, byNbr);
        from = to;
    }
    return order;
}

// The card's order of the rows: each account's, the accounts in the order of their codes (their
// ranks); the documents are walked in card order and each row dealt to its code, so a
// document's rows keep their order.
template <class Rows>
std::vector<quint32> kartelaCardOrder(const std::vector<int>& codeRank, const Rows& rows,
                                      const std::vector<KartelaDocumentRead>& read, const std::vector<quint32>& docOrder) {
    const size_t codes = codeRank.empty() ? 0 : size_t(*std::max_element(codeRank.begin(), codeRank.end())) + 1;
    std::vector<size_t> codeStart(codes + 1, 0);
    for (const auto& e : rows) ++codeStart[size_t(codeRank[size_t(e.account)]) + 1];
    for (size_t i = 1; i < codeStart.size(); ++i) codeStart[i] += codeStart[i - 1];
    std::vector<quint32> order(rows.size());
    for (quint32 doc : docOrder) {
        const KartelaDocumentRead& d = read[doc];
        for (quint32 i = d.firstRow; i < d.firstRow + d.rowCount; ++i) order[codeStart[size_t(codeRank[size_t(rows[i].account)])]++] = i;
    }
    return order;
}

}  // namespace

KartelaLog qrKartelaLog(Database& db, const LedgerSelection& sel) {
    // The period's documents in key order through the period reader, and the lines of the chosen
    // accounts of those whose type is stored (each document's put together and by number). The
    // card's order (account, date, number, document) is made here, on the few texts that decide
    // it, instead of sorting every line with all its columns.
    PeriodReader reader(db, PeriodChoice{ledgerDate(sel.periodStart), ledgerDate(sel.periodEnd), qint64(sel.xrisiCode),
                                         ledgerBranch(sel)});
    KartelaLog card;
    DateRanking dates;
    KartelaTextPool custs, aitias;
    InternedBytes types;
    std::string nbrBytes;  // every document's number; a card document's is copied to the card
    std::vector<KartelaPeriodDocument> documents;
    const ReaderColumns docCols{"p.ParNbr", "p.ParCatType", "p.CustAFM", "p.Aitia"};
    const int parNbr = docCols("p.ParNbr"), parCatType = docCols("p.ParCatType"), custAfm = docCols("p.CustAFM"),
              aitia = docCols("p.Aitia");
    reader.readDocuments(docCols.sql(), [&](const Row& r) {
        KartelaPeriodDocument d;
        d.date = dates.numberOf(r.utf8(ReaderColumns::kDateOrNumber));
        const QByteArrayView nbr = r.utf8(parNbr);
        d.nbrAt = quint32(nbrBytes.size());
        d.nbrSize = quint32(nbr.size());
        nbrBytes.append(nbr.data(), size_t(nbr.size()));
        d.type = r.utf8(parCatType).isNull() ? ~quint32(0) : types.insert(r.utf8(parCatType)).first;
        d.cust = custs.of(r, custAfm);
        d.aitia = aitias.of(r, aitia);
        documents.push_back(d);
        return true;
    });
    // A type's description and sign follow from its code (the key of the types); the lines of a
    // document whose type is missing are left out.
    const std::vector<DocumentTypeFacts> typeFacts = documentTypeFacts(db, types);
    for (quint32 i = 0; i < types.size(); ++i) {
        const DocumentTypeFacts& f = typeFacts[i];
        card.m_types.push_back({QString::fromUtf8(types.text(i)), f.descr, f.prosimo, f.signUnlessPlus()});
    }
    const auto typeFound = [&](const KartelaPeriodDocument& d) { return d.type != ~quint32(0) && typeFacts[d.type].found; };

    KartelaAccounts accounts;
    std::vector<KartelaLineRead> lines;
    KeyOrderedLines lineOrder;
    // The account's columns in the order KartelaAccounts reads them, then the amount.
    const ReaderColumns lineCols{"k.LogCode", "k.LogPrimeLog", "k.LogSecLog", "k.LogFPAKat", "k.LogFPAType", "k.KathariAxia"};
    const int logCode = lineCols("k.LogCode"), net = lineCols("k.KathariAxia");
    reader.readLines(
        lineCols.sql(),
        [&](const Row& r, size_t doc) {
            if (!typeFound(documents[doc])) return;
            const auto [account, isNew] = accounts.of(r, logCode, int(card.m_accounts.size()));
            if (isNew)
                card.m_accounts.push_back({r.text(logCode), r.text(logCode + 1), r.text(logCode + 2),
                                           int(r.integer(logCode + 3)), int(r.integer(logCode + 4))});
            const KartelaLineRead l{quint32(doc), account, r.integer(ReaderColumns::kDateOrNumber), r.number(net)};
            lineOrder.take(documents, doc, l.nbr, lines.size(), lines.capacity());
            lines.push_back(l);
        },
        QStringLiteral("k.LogCode IN (SELECT Col1 FROM %1)").arg(db.qualified(Scope::Temp, QStringLiteral("TempPrn"))),
        LineAmounts{net});
    card.damage = reader.damage().message(db);
    lineOrder.putInOrder(documents, lines, [&](quint32 i) { return lines[i].nbr; });

    // The documents with lines, in key order, each one's lines by number: lines of the document on
    // the same account and chart keys make one row, the first one placing it, the later ones
    // adding their amounts to it in the order of their numbers.
    std::vector<KartelaDocumentRead> read;
    std::vector<KartelaLog::Entry>& rows = card.m_rows;  // in read order; the card's order is an index
    for (const KartelaPeriodDocument& pd : documents) {
        if (pd.lineCount == 0) continue;
        KartelaLog::Document doc;
        doc.nbrAt = quint32(card.m_nbrBytes.size());
        doc.nbrSize = pd.nbrSize;
        card.m_nbrBytes.append(nbrBytes, pd.nbrAt, pd.nbrSize);
        doc.date = int(pd.date);
        doc.type = int(pd.type);
        doc.cust = pd.cust;
        doc.aitia = pd.aitia;
        card.m_documents.push_back(doc);
        read.push_back({quint32(rows.size()), 0});
        KartelaDocumentRead& d = read.back();
        for (quint32 li = pd.firstLine; li < pd.firstLine + pd.lineCount; ++li) {
            const KartelaLineRead& l = lines[li];
            bool added = false;
            for (size_t i = d.firstRow; i < rows.size() && !added; ++i) {
                if (rows[i].account == l.account) {
                    rows[i].sum += l.amount;
                    added = true;
                }
            }
            if (added) continue;
            rows.push_back({int(card.m_documents.size() - 1), l.account, l.amount});
            ++d.rowCount;
        }
    }

    const std::vector<quint32> docOrder = kartelaDocumentOrder(dates, card.m_documents, card.m_nbrBytes);
    card.m_order = kartelaCardOrder(kartelaRanks(accounts.codes()), rows, read, docOrder);
    card.m_dates.reserve(dates.size());
    for (quint32 i = 0; i < dates.size(); ++i) card.m_dates.push_back(QString::fromUtf8(dates.date(i)));
    card.m_custs = custs.take();
    card.m_aitias = aitias.take();
    return card;
}

double KartelaAmount(const KartelaRow& row) {
    return DocumentTypeFacts::signUnlessPlus(row.Prosimo) < 0 ? -row.SumKathariAxia : row.SumKathariAxia;
}

// ---- Trial balance ------------------------------------------------------------------------------

const QList<TotalLogAxiaRec>& BuiltInVatAccounts() {
    static const QList<TotalLogAxiaRec> rows = [] {
        QList<TotalLogAxiaRec> r;
        r << TotalLogAxiaRec{QStringLiteral("54"), QStringLiteral("ΥΠΟΧΡΕΩΣΕΙΣ ΑΠΟ ΦΟΡΟΥΣ - ΤΕΛΗ")}
          << TotalLogAxiaRec{QStringLiteral("54.00"), QStringLiteral("Φ.Π.Α.")}
          << TotalLogAxiaRec{QStringLiteral("63.98.900"), QStringLiteral("Φ.Π.Α. ΔΑΠΑΝΩΝ ΜΗ ΕΚΠΙΠΤΟΜΕΝΟ")};
        // Rate as written, and its two-character suffix.
        static const char* const kRates[][2] = {{"3", "03"},   {"4", "04"},   {"4,5", "45"}, {"5", "05"},
                                                {"5,5", "55"}, {"6", "06"},   {"6,5", "65"}, {"7", "07"},
                                                {"8", "08"},   {"9", "09"},   {"10", "10"},  {"11", "11"},
                                                {"13", "13"},  {"15", "15"},  {"16", "16"},  {"17", "17"},
                                                {"19", "19"},  {"21", "21"},  {"23", "23"},  {"24", "24"}};
        for (const auto& rate : kRates) {
            const QString text = QString::fromLatin1(rate[0]) + QStringLiteral(" %");
            const QString suffix = QString::fromLatin1(rate[1]);
            r << TotalLogAxiaRec{QStringLiteral("54.00.2") + suffix, QStringLiteral("Φ.Π.Α. ΑΓΟΡΩΝ ") + text}
              << TotalLogAxiaRec{QStringLiteral("54.00.6") + suffix, QStringLiteral("Φ.Π.Α. ΔΑΠΑΝΩΝ ") + text}
              << TotalLogAxiaRec{QStringLiteral("54.00.7") + suffix, QStringLiteral("Φ.Π.Α. ΠΩΛΗΣΕΩΝ ") + text};
        }
        return r;
    }();
    return rows;
}

QList<TotalLogAxiaRec> BuildWorkingRows(const QStringList& prime, const QStringList& sec, const QStringList& logs) {
    QList<TotalLogAxiaRec> rows;
    for (const QString& item : prime) rows << TotalLogAxiaRec{item.left(2), itemDescr(item)};
    for (const QString& item : sec) rows << TotalLogAxiaRec{item.left(5), itemDescr(item)};
    for (const QString& item : logs) rows << TotalLogAxiaRec{itemCode(item), itemDescr(item)};
    rows << BuiltInVatAccounts();
    return rows;
}

QString VatAccountOf(const QString& logCode, int ekpFpa, const QString& taxisFpaPerCode) {
    if (ekpFpa >= 1) return QStringLiteral("63.98.900");
    QString suffix;
    const QChar c7 = at(logCode, 6);
    if (c7 == QLatin1Char('4')) suffix = QStringLiteral("45");
    else if (c7 == QLatin1Char('5')) suffix = QStringLiteral("55");
    else if (c7 == QLatin1Char('6')) suffix = QStringLiteral("65");
    else suffix = logCode.mid(7, 2);
    const QChar first = at(logCode, 0);
    if (first == QLatin1Char('1') || first == QLatin1Char('2')) return QStringLiteral("54.00.2") + suffix;
    if (first == QLatin1Char('6')) return QStringLiteral("54.00.6") + suffix;
    if (first == QLatin1Char('7')) return QStringLiteral("54.00.7") + suffix;
    if (first == QLatin1Char('0')) {
        const QString& t = taxisFpaPerCode;
        if (t >= QStringLiteral("301") && t <= QStringLiteral("306")) return QStringLiteral("54.00.7") + suffix;
        if ((t >= QStringLiteral("351") && t <= QStringLiteral("357")) ||
            (t >= QStringLiteral("361") && t <= QStringLiteral("366")))
            return QStringLiteral("54.00.2") + suffix;
    }
    return {};
}

int BalanceSide(const QString& code) {
    const QChar first = at(code, 0);
    const QChar c7 = at(code, 6);
    const bool taxOnly = first == QLatin1Char('0') && code.size() > 9;
    if (first == QLatin1Char('1') || first == QLatin1Char('2') || first == QLatin1Char('6') ||
        c7 == QLatin1Char('1') || c7 == QLatin1Char('2') || (c7 == QLatin1Char('6') && at(code, 7) != QLatin1Char(',')) ||
        (taxOnly && code.contains(QStringLiteral("ΕΞΟΔΩΝ"))))
        return 1;
    if (first == QLatin1Char('7') || c7 == QLatin1Char('7') || (taxOnly && code.contains(QStringLiteral("ΕΣΟΔΩΝ"))))
        return 2;
    return 0;
}

namespace {

// The working rows by code: the first row of each code takes its amounts (the list is searched
// from its start); a marked tax-only row is also found by its 9-character code.
class BalanceRowIndex {
public:
    explicit BalanceRowIndex(const QList<TotalLogAxiaRec>& rows) {
        for (int i = 0; i < rows.size(); ++i) {
            const QString& code = rows[i].Code;
            if (!m_first.contains(code)) m_first.insert(code, i);
            if (code.startsWith(QLatin1Char('0')) && code.size() > 9 && !m_marked.contains(code.left(9)))
                m_marked.insert(code.left(9), i);
        }
    }
    int rowOf(const QString& code) const { return m_first.value(code, -1); }
    bool has(const QString& code) const { return m_first.contains(code); }
    int markedOf(const QString& code) const { return m_marked.value(code.left(9), -1); }
    // The group, sub-group and account rows of a VAT account (none for an empty one).
    std::array<int, 3> vatRows(const QString& v) const {
        std::array<int, 3> out{-1, -1, -1};
        if (!v.isEmpty()) out = {rowOf(v.left(2)), rowOf(v.left(5)), rowOf(v)};
        return out;
    }

private:
    QHash<QString, int> m_first;
    QHash<QString, int> m_marked;
};

// The rows a line of an account feeds, worked out once per account: its net goes to the group,
// sub-group and account rows (a tax-only account: its marked row only), its VAT to the rows of
// its VAT account (deductible or not).
struct BalanceTargets {
    bool counted = false;
    bool taxOnly = false;
    std::array<int, 3> net{-1, -1, -1};
    std::array<int, 3> vat{-1, -1, -1};
    int trade = 0;  // 1 acquisitions (1, 2, 6), 2 deliveries (7)
};

BalanceTargets balanceTargets(const BalanceRowIndex& rows, const QString& logCode) {
    BalanceTargets t;
    t.taxOnly = logCode.startsWith(QLatin1Char('0'));
    if (t.taxOnly) {
        const int m = rows.markedOf(logCode);
        if (m >= 0) t.net = {m, -1, -1};
        else if (rows.rowOf(logCode) >= 0) t.net = {rows.rowOf(logCode), -1, -1};
        t.counted = t.net[0] >= 0;
    } else {
        t.counted = rows.has(logCode);
        t.net = {rows.rowOf(logCode.left(2)), rows.rowOf(logCode.left(5)), rows.rowOf(logCode)};
        t.vat = rows.vatRows(VatAccountOf(logCode, 0, QString()));
    }
    const QChar c = at(logCode, 0);
    if (c == QLatin1Char('1') || c == QLatin1Char('2') || c == QLatin1Char('6')) t.trade = 1;
    else if (c == QLatin1Char('7')) t.trade = 2;
    return t;
}

// What the walk keeps of a document and of each of its counted lines: the line's account (its
// plan) and the rows its VAT feeds, found when it is read.
struct BalanceDocument {
    quint32 date = 0;  // in the read's dates
    bool prev = false;
    double sign = 1;
    qint64 country = 0;
    quint32 firstLine = 0, lineCount = 0;
};
struct BalanceLine {
    int plan = 0, vat = 0;  // in plans and vatRows
    double net = 0, vatAmount = 0;
    qint64 nbr = 0;  // KinisiNbr
};

// The year's counted lines up to the period's end, by document in key order, each with the rows
// it feeds.
class BalanceRead {
public:
    explicit BalanceRead(const BalanceRowIndex& rows) : m_rows(rows) {
        m_vatRows.push_back(rows.vatRows(QStringLiteral("63.98.900")));  // 0: VAT not deductible
        m_vatIndex.emplace(m_vatRows[0], 0);
    }

    // Answers the message naming the damaged documents and lines left out (empty: none).
    QString read(Database& db, const LedgerSelection& sel);
    // The documents read, in date order: a counting sort over the few dates keeps each date's
    // documents in AA order.
    std::vector<quint32> inDateOrder() const;

    const std::vector<BalanceDocument>& documents() const { return m_documents; }
    const BalanceLine& line(quint32 i) const { return m_lines[i]; }
    const BalanceTargets& plan(int p) const { return m_plans[size_t(p)]; }
    const std::array<int, 3>& vatRows(int v) const { return m_vatRows[size_t(v)]; }

private:
    // The plan of an account met by its stored code's bytes (column col of the row).
    int planOf(const Row& r, int col);
    int vatOf(const std::array<int, 3>& rows) {
        const auto it = m_vatIndex.find(rows);
        if (it != m_vatIndex.end()) return it->second;
        m_vatRows.push_back(rows);
        return m_vatIndex.emplace(rows, int(m_vatRows.size() - 1)).first->second;
    }

    const BalanceRowIndex& m_rows;
    std::vector<BalanceTargets> m_plans;
    std::vector<QString> m_planCodes;
    std::vector<int> m_planVat;  // by plan: the VAT rows of its deductible VAT
    KartelaBytesMap m_planIndex;  // by the account code's stored bytes
    std::vector<std::array<int, 3>> m_vatRows;
    std::map<std::array<int, 3>, int> m_vatIndex;
    DateRanking m_dates;
    std::vector<BalanceDocument> m_documents;
    std::vector<BalanceLine> m_lines;
};

int BalanceRead::planOf(const Row& r, int col) {
    const std::string_view code = kartelaBytes(r, col);
    if (const auto it = m_planIndex.find(code); it != m_planIndex.end()) return it->second;
    const int p = int(m_plans.size());
    m_planCodes.push_back(r.text(col));
    m_plans.push_back(balanceTargets(m_rows, m_planCodes.back()));
    m_planVat.push_back(vatOf(m_plans.back().vat));
    m_planIndex.emplace(std::string(code), p);
    return p;
}

QString BalanceRead::read(Database& db, const LedgerSelection& sel) {
    // The tax-only accounts' routing codes are a small table, read once.
    const LedgerTaxOnlyAccounts taxOnly(db);
    // The year's documents up to the period's end (lines after it count nowhere), in key order;
    // their types' signs and their counterparties' country classes looked up once each after.
    PeriodReader reader(db, PeriodChoice{QString(), ledgerDate(sel.periodEnd), qint64(sel.xrisiCode), ledgerBranch(sel)});
    const QByteArray start = sel.periodStart.toUtf8();
    InternedBytes types, afms;
    std::vector<quint32> typeOf, afmOf;  // by document; afmOf ~0 without a counterparty
    const ReaderColumns docCols{"p.ParCatType", "p.CustAFM"};
    const int parCatType = docCols("p.ParCatType"), custAfm = docCols("p.CustAFM");
    reader.readDocuments(docCols.sql(), [&](const Row& r) {
        BalanceDocument d;
        const QByteArrayView date = r.utf8(ReaderColumns::kDateOrNumber);
        d.date = m_dates.numberOf(date);
        d.prev = date < QByteArrayView(start);
        m_documents.push_back(d);
        typeOf.push_back(types.insert(r.utf8(parCatType)).first);
        afmOf.push_back(r.utf8(custAfm).isEmpty() ? ~quint32(0) : afms.insert(r.utf8(custAfm)).first);
        return true;
    });
    const std::vector<DocumentTypeFacts> typeFacts = documentTypeFacts(db, types);
    std::vector<qint64> countries(afms.size(), 0);  // a counterparty not found has none
    forEachByCodes(db,
                   QStringLiteral("SELECT Afm, CountryType FROM %1 WHERE Afm IN (%2)").arg(shared(db, "Syn"), QStringLiteral("%1")),
                   afms, [&](const Row& r) {
                       const quint32 i = afms.find(r.utf8(0));
                       if (i != OpenTable<QByteArrayView, BytesHash>::kAbsent) countries[i] = r.integer(1);
                       return true;
                   });
    for (size_t i = 0; i < m_documents.size(); ++i) {
        m_documents[i].sign = typeFacts[typeOf[i]].sign;  // a missing type counts with +1
        m_documents[i].country = afmOf[i] == ~quint32(0) ? 0 : countries[afmOf[i]];
    }

    // Their lines as the reader walks them, each document's kept together and by number.
    KeyOrderedLines order;
    const ReaderColumns lineCols{"k.LogCode",     "k.KathariAxia", "k.AxiaFPA",     "k.EkpFPA",
                                 "k.LogPrimeLog", "k.LogSecLog",   "k.LogFPAType", "k.LogFPAKat"};
    const int logCode = lineCols("k.LogCode"), net = lineCols("k.KathariAxia"), vat = lineCols("k.AxiaFPA"),
              ekpFpa = lineCols("k.EkpFPA"), prime = lineCols("k.LogPrimeLog"), sec = lineCols("k.LogSecLog"),
              fpaType = lineCols("k.LogFPAType"), fpaKat = lineCols("k.LogFPAKat");
    reader.readLines(lineCols.sql(),
                     [&](const Row& r, size_t doc) {
                         const int p = planOf(r, logCode);
                         const BalanceTargets& t = m_plans[size_t(p)];
                         if (!t.counted) return;
                         BalanceLine l;
                         l.plan = p;
                         l.net = r.number(net);
                         l.vatAmount = r.number(vat);
                         l.nbr = r.integer(ReaderColumns::kDateOrNumber);
                         if (r.integer(ekpFpa) >= 1) l.vat = 0;  // not deductible
                         else if (t.taxOnly)
                             l.vat = vatOf(m_rows.vatRows(VatAccountOf(
                                 m_planCodes[size_t(p)], 0,
                                 taxOnly.of(r.text(prime), r.text(sec), r.integer(fpaType), r.integer(fpaKat)).perCode)));
                         else l.vat = m_planVat[size_t(p)];
                         order.take(m_documents, doc, l.nbr, m_lines.size(), m_lines.capacity());
                         m_lines.push_back(l);
                     },
                     {}, LineAmounts{net, vat});
    order.putInOrder(m_documents, m_lines, [&](quint32 i) { return m_lines[i].nbr; });
    return reader.damage().message(db);
}

std::vector<quint32> BalanceRead::inDateOrder() const {
    return m_dates.inDateOrder(m_documents.size(), [&](size_t i) { return m_documents[i].date; });
}

// The country total slot (13..24) of a line's net: acquisitions and deliveries with the EU
// (country 1) and with third countries (2), before the period or in it; 0 for none.
int countrySlot(qint64 country, int trade, bool prev) {
    if (country == 1 && trade == 1) return prev ? 13 : 15;
    if (country == 1 && trade == 2) return prev ? 14 : 16;
    if (country == 2 && trade == 1) return prev ? 19 : 21;
    if (country == 2 && trade == 2) return prev ? 20 : 22;
    return 0;
}

// The lines' amounts added to their rows, signed by their documents' types, in the order of
// date, document and line.
void addBalanceLines(const BalanceRead& read, TrialBalanceRun& run) {
    auto add = [&](const std::array<int, 3>& rows, bool prev, double amount) {
        for (int i : rows)
            if (i >= 0) (prev ? run.rows[i].PrevAmount : run.rows[i].PeriodAmount) += amount;
    };
    for (quint32 di : read.inDateOrder()) {
        const BalanceDocument& d = read.documents()[di];
        for (quint32 li = d.firstLine; li < d.firstLine + d.lineCount; ++li) {
            const BalanceLine& l = read.line(li);
            const BalanceTargets& t = read.plan(l.plan);
            const double net = l.net * d.sign;
            add(t.net, d.prev, net);
            add(read.vatRows(l.vat), d.prev, l.vatAmount * d.sign);
            if (const int slot = countrySlot(d.country, t.trade, d.prev)) run.CountryTotals[size_t(slot)] += net;
        }
    }
}

}  // namespace

void RunTrialBalance(Database& db, const LedgerSelection& sel, TrialBalanceRun& run) {
    run.CountryTotals.fill(0);
    const BalanceRowIndex rows(run.rows);
    BalanceRead read(rows);
    run.damage = read.read(db, sel);
    addBalanceLines(read, run);
    auto& t = run.CountryTotals;
    t[17] = t[13] + t[15];
    t[18] = t[14] + t[16];
    t[23] = t[19] + t[21];
    t[24] = t[20] + t[22];
}

QList<QStringList> TrialBalancePrintRows(QList<TotalLogAxiaRec>& rows) {
    QList<QStringList> out;
    auto text = [](double x) { return x == 0 ? QString() : greek::formatFixed(x, 2, true); };
    for (TotalLogAxiaRec& r : rows) {
        if (r.PrevAmount == 0 && r.PeriodAmount == 0) continue;
        r.TotalAmount = r.PrevAmount + r.PeriodAmount;
        QStringList cells(8);
        cells[0] = r.Code.left(9);
        cells[1] = r.Descr;
        const int side = BalanceSide(r.Code);
        if (side == 1) {
            cells[2] = text(r.PrevAmount);
            cells[3] = text(r.PeriodAmount);
            cells[4] = text(r.TotalAmount);
        } else if (side == 2) {
            cells[5] = text(r.PrevAmount);
            cells[6] = text(r.PeriodAmount);
            cells[7] = text(r.TotalAmount);
        }
        out << cells;
    }
    return out;
}

std::array<double, 13> TrialBalanceTotals(const QList<QStringList>& printRows) {
    std::array<double, 13> t{};
    for (const QStringList& row : printRows) {
        const QString c = row.value(0);
        const QChar first = at(c, 0);
        const QChar c7 = at(c, 6);
        auto amount = [&](int col) {
            const QString v = row.value(col - 1).trimmed();
            return v.isEmpty() ? 0.0 : ParseAmount(v);
        };
        const bool expense = c == QStringLiteral("63.98.900") || first == QLatin1Char('0') ||
                             (c.size() == 2 && (first == QLatin1Char('1') || first == QLatin1Char('2') ||
                                                first == QLatin1Char('6')));
        if (expense) {
            t[1] += amount(3);
            t[3] += amount(4);
            t[5] += amount(5);
        } else if (c7 == QLatin1Char('1') || c7 == QLatin1Char('2') ||
                   (c7 == QLatin1Char('6') && at(c, 7) != QLatin1Char(','))) {
            t[7] += amount(3);
            t[9] += amount(4);
            t[11] += amount(5);
        }
        const bool income = first == QLatin1Char('0') || (c.size() == 2 && first == QLatin1Char('7'));
        if (income) {
            t[2] += amount(6);
            t[4] += amount(7);
            t[6] += amount(8);
        } else if (c7 == QLatin1Char('7')) {
            t[8] += amount(6);
            t[10] += amount(7);
            t[12] += amount(8);
        }
    }
    return t;
}

}  // namespace vlt::ledger
