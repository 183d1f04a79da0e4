#include "vat/PeriodDocuments.h"

#include "core/OpenTable.h"
#include "core/PeriodReader.h"
#include "platform/Storage.h"
#include "vat/PackedRecord.h"
#include "vat/ReturnRecords.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vlt::vat {

QByteArray accountKey(qint64 type, QByteArrayView prime, QByteArrayView sec, qint64 fpaType, qint64 fpaKat) {
    QByteArray k;
    k.reserve(16);
    k += QByteArray::number(type);
    k += '|';
    k += prime;
    k += '|';
    k += sec;
    k += '|';
    k += QByteArray::number(fpaType);
    k += '|';
    k += QByteArray::number(fpaKat);
    return k;
}

namespace {

// A document of the period as read, its date a text of the reading's store; until its lines are
// read, sign, kind and branchBookType hold the numbers of its type, counterparty and branch among
// the distinct ones (-1: none).
struct PeriodDocRead {
    qint64 AA;
    quint32 dateAt, dateLen;
    int ParType, sign, kind, CompYpokCode, branchBookType;
    quint32 firstLine, lineCount;
};

// A line as read, its texts in the reading's store.
struct PeriodLineRead {
    quint32 mskkAt, primeAt, secAt, codeAt;
    quint16 mskkLen, primeLen, secLen, codeLen;
    int LogType, LogFPAType, LogFPAKat, EkpFPA;
    double KathariAxia, AxiaFPA, FPAValue;
    qint64 KinisiNbr;
};

// Texts read for the period, kept end to end.
class PeriodTextStore {
public:
    void reserve(size_t bytes) { m_bytes.reserve(bytes); }
    quint32 keep(QByteArrayView text, quint16& len) {
        const auto at = quint32(m_bytes.size());
        const qsizetype n = std::min<qsizetype>(text.size(), 0xffff);
        m_bytes.append(text.data(), size_t(n));
        len = quint16(n);
        return at;
    }
    quint32 keep(QByteArrayView text, quint32& len) {
        quint16 n = 0;
        const quint32 at = keep(text, n);
        len = n;
        return at;
    }
    QByteArrayView at(quint32 at, quint32 len) const { return QByteArrayView(m_bytes.data() + at, len); }

private:
    std::string m_bytes;
};

// The distinct values of a column numbered as met, the last one checked first; NULL is -1.
class DistinctTexts {
public:
    int idOf(QByteArrayView v) {
        if (v.isNull()) return -1;
        if (m_last >= 0 && v == m_texts.text(quint32(m_last))) return m_last;
        return m_last = int(m_texts.insert(v).first);
    }
    const InternedBytes& texts() const { return m_texts; }

private:
    InternedBytes m_texts;
    int m_last = -1;
};

// value(row) of the one row of sql for each distinct text (bound as the text), or otherwise.
template <class Value>
std::vector<int> lookUpEach(Database& db, const QString& sql, const InternedBytes& texts, QVariantList binds, int otherwise,
                            const Value& value) {
    std::vector<int> found(texts.size(), otherwise);
    binds << QString();
    for (quint32 i = 0; i < found.size(); ++i) {
        binds.back() = QString::fromUtf8(texts.text(i));
        db.forEach(sql, binds, [&](const Row& r) {
            found[i] = value(r);
            return false;
        });
    }
    return found;
}

// The period's documents in key order, their type's sign, counterparty's kind and branch's book
// category each looked up once; then their lines, put in key order where they did not come in it.
void readPeriod(Database& db, int xrisiCode, PeriodReader& reader, bool withBranches, std::vector<PeriodDocRead>& docs,
                std::vector<PeriodLineRead>& lines, PeriodTextStore& texts) {
    DistinctTexts types, afms, branches;
    reader.readDocuments(
        QStringLiteral("p.ParType, p.CompYpokCode, p.ParCatType, CASE WHEN p.NoSyn = 0 THEN p.CustAFM END"),
        [&](const Row& r) {
            PeriodDocRead d;
            d.AA = r.integer(0);
            d.dateAt = texts.keep(r.utf8(1), d.dateLen);
            d.ParType = int(r.integer(2));
            d.CompYpokCode = int(r.integer(3));
            d.sign = types.idOf(r.utf8(4));
            d.kind = afms.idOf(r.utf8(5));
            d.branchBookType = withBranches ? branches.idOf(r.utf8(3)) : -1;
            d.firstLine = 0;
            d.lineCount = 0;
            docs.push_back(d);
            return true;
        },
        {}, true);
    const std::vector<int> signs =
        lookUpEach(db, QStringLiteral("SELECT Prosimo = '-' FROM %1 WHERE Code = ?").arg(db.qualified(Scope::Shared, QStringLiteral("ParCat"))),
                   types.texts(), {}, 1, [](const Row& r) { return r.integer(0) != 0 ? -1 : 1; });
    // A counterparty's kind: 1 EU, 2 third country, anything else (and one not found) 0.
    const std::vector<int> kinds =
        lookUpEach(db, QStringLiteral("SELECT CountryType FROM %1 WHERE Afm = ?").arg(db.qualified(Scope::Shared, QStringLiteral("Syn"))),
                   afms.texts(), {}, 0, [](const Row& r) {
                       const qint64 country = r.integer(0);
                       return country == 1 ? 1 : country == 2 ? 2 : 0;
                   });
    const std::vector<int> bookTypes =
        lookUpEach(db, QStringLiteral("SELECT BookType FROM %1 WHERE XrisiCode = ? AND AA = ?")
                           .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                   branches.texts(), {xrisiCode}, 0, [](const Row& r) { return int(r.integer(0)); });
    for (PeriodDocRead& d : docs) {
        d.sign = d.sign < 0 ? 1 : signs[size_t(d.sign)];
        d.kind = d.kind < 0 ? 0 : kinds[size_t(d.kind)];
        d.branchBookType = d.branchBookType < 0 ? 0 : bookTypes[size_t(d.branchBookType)];
    }

    KeyOrderedLines order;
    reader.readLines(QStringLiteral("k.MSKKCode, k.LogType, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, "
                                    "k.KathariAxia, k.AxiaFPA, k.FPAValue, k.EkpFPA, k.LogCode"),
                     [&](const Row& r, size_t doc) {
                         const qint64 nbr = r.integer(1);
                         order.take(docs, doc, nbr, lines.size(), lines.capacity());
                         PeriodLineRead& l = lines.emplace_back();
                         l.KinisiNbr = nbr;
                         l.mskkAt = texts.keep(r.utf8(2), l.mskkLen);
                         l.LogType = int(r.integer(3));
                         l.primeAt = texts.keep(r.utf8(4), l.primeLen);
                         l.secAt = texts.keep(r.utf8(5), l.secLen);
                         l.LogFPAType = int(r.integer(6));
                         l.LogFPAKat = int(r.integer(7));
                         l.KathariAxia = r.number(8);
                         l.AxiaFPA = r.number(9);
                         l.FPAValue = r.number(10);
                         l.EkpFPA = int(r.integer(11));
                         l.codeAt = texts.keep(r.utf8(12), l.codeLen);
                     });
    order.putInOrder(docs, lines, [&](quint32 line) { return lines[line].KinisiNbr; });
}

}  // namespace

void readPeriodLines(Database& db, int xrisiCode, const QString& fromStored, const QString& toStored,
                     bool withBranches, const std::function<void(const PeriodDocument&)>& onDocument,
                     const std::function<void(const PeriodDocument&, const PeriodLine&)>& onLine) {
    if (fromStored.isEmpty() || toStored.isEmpty()) return;
    // The documents and their lines are read in the order of the keys, a page at a time, instead
    // of at random through the date index, and put in date order in memory.
    PeriodReader reader(db, {fromStored, toStored, std::nullopt, std::nullopt});
    const qint64 documents = reader.periodKeys().count;
    if (documents == 0) return;
    std::vector<PeriodDocRead> docs;
    std::vector<PeriodLineRead> lines;
    PeriodTextStore texts;
    docs.reserve(size_t(documents));
    lines.reserve(size_t(documents) * 4);
    texts.reserve(size_t(documents) * 96);
    readPeriod(db, xrisiCode, reader, withBranches, docs, lines, texts);
    // Date order, AA within a date (docs is in AA order and the sort is stable).
    std::vector<quint32> order(docs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = quint32(i);
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return texts.at(docs[a].dateAt, docs[a].dateLen) < texts.at(docs[b].dateAt, docs[b].dateLen);
    });
    PeriodDocument doc;
    PeriodLine line;
    for (const quint32 i : order) {
        const PeriodDocRead& d = docs[i];
        doc.AA = d.AA;
        const QByteArrayView date = texts.at(d.dateAt, d.dateLen);
        if (QByteArrayView(doc.ParDate) != date) doc.ParDate = date.toByteArray();
        doc.ParType = d.ParType;
        doc.CompYpokCode = d.CompYpokCode;
        doc.kind = d.kind;
        doc.sign = d.sign;
        doc.branchBookType = d.branchBookType;
        onDocument(doc);
        for (quint32 n = d.firstLine; n < d.firstLine + d.lineCount; ++n) {
            const PeriodLineRead& l = lines[n];
            line.MSKKCode = texts.at(l.mskkAt, l.mskkLen);
            line.LogType = l.LogType;
            line.LogPrimeLog = texts.at(l.primeAt, l.primeLen);
            line.LogSecLog = texts.at(l.secAt, l.secLen);
            line.LogFPAType = l.LogFPAType;
            line.LogFPAKat = l.LogFPAKat;
            line.KathariAxia = l.KathariAxia;
            line.AxiaFPA = l.AxiaFPA;
            line.FPAValue = l.FPAValue;
            line.EkpFPA = l.EkpFPA;
            line.LogCode = texts.at(l.codeAt, l.codeLen);
            onLine(doc, line);
        }
    }
}

TaxOnlyAccounts::TaxOnlyAccounts(Database& db) {
    db.forEach(QStringLiteral("SELECT Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisFPAPer, TaxisFPAPerCode, "
                              "TaxisFPAPerCode2, TaxisFPAPerCodeProsimo, TaxisFPAPerCode2Prosimo, TaxisType "
                              "FROM %1 WHERE Type = 3")
                   .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))),
               {}, [&](const Row& r) {
                   TaxOnlyRouting t;
                   t.TaxisFPAPer = r.integer(5) != 0;
                   t.TaxisFPAPerCode = r.text(6);
                   t.TaxisFPAPerCode2 = r.text(7);
                   t.sign1 = r.text(8) == QLatin1String("-") ? -1 : 1;
                   t.sign2 = r.text(9) == QLatin1String("-") ? -1 : 1;
                   t.TaxisType = int(r.integer(10));
                   m_accounts.insert(accountKey(r.integer(0), r.utf8(1), r.utf8(2), r.integer(3), r.integer(4)), t);
                   return true;
               });
}

const TaxOnlyRouting* TaxOnlyAccounts::find(const PeriodLine& line) const {
    const auto it = m_accounts.constFind(
        accountKey(line.LogType, line.LogPrimeLog, line.LogSecLog, line.LogFPAType, line.LogFPAKat));
    return it == m_accounts.cend() ? nullptr : &*it;
}

std::optional<int> wholeNumber(QByteArrayView text) {
    const QByteArrayView t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[0] == '+' || t[0] == '-') {
        negative = t[0] == '-';
        i = 1;
    }
    if (i == t.size() || t.size() - i > 9) return std::nullopt;
    int n = 0;
    for (; i < t.size(); ++i) {
        if (t[i] < '0' || t[i] > '9') return std::nullopt;
        n = n * 10 + (t[i] - '0');
    }
    return negative ? -n : n;
}

std::optional<int> wholeNumber(const QString& text) { return wholeNumber(QByteArrayView(text.toUtf8())); }

QString lineAccount(const PeriodLine& line) {
    if (!line.LogCode.trimmed().isEmpty()) return QString::fromUtf8(line.LogCode.trimmed());
    return QString::fromUtf8(line.LogPrimeLog) + QLatin1Char('.') + QString::fromUtf8(line.LogSecLog);
}

int lineGroup(const PeriodDocument& doc, const PeriodLine& line) {
    if (const std::optional<int> g = wholeNumber(line.LogPrimeLog)) return *g;
    throw ReturnComputeError(
        QStringLiteral("Η ομάδα \"%1\" του λογαριασμού %2 (γραμμή παραστατικού της %3) δεν είναι αριθμός. "
                       "Διορθώστε τη γραμμή και συντάξτε ξανά τη δήλωση.")
            .arg(QString::fromUtf8(line.LogPrimeLog), lineAccount(line), shownDate(doc.ParDate)));
}

int routingCode(const PeriodLine& line, const QString& code) {
    if (const std::optional<int> c = wholeNumber(code)) return *c;
    throw ReturnComputeError(
        QStringLiteral("Ο κωδικός \"%1\" της περιοδικής δήλωσης ΦΠΑ στον λογαριασμό %2 δεν είναι αριθμός. "
                       "Διορθώστε τον στο λογιστικό σχέδιο και συντάξτε ξανά τη δήλωση.")
            .arg(code, lineAccount(line)));
}

double VatAmount(double base, double rate) {
    const double x = base * rate / 100;  // kept as a double before it is rounded
    return RoundCents(x);
}

QString storedDate(const QString& shown) {
    if (shown.size() != 10 || shown[2] != QLatin1Char('/') || shown[5] != QLatin1Char('/')) return {};
    return shown.mid(6, 4) + QLatin1Char('/') + shown.mid(3, 2) + QLatin1Char('/') + shown.left(2);
}

QString shownDate(const QByteArray& stored) {
    const QString s = QString::fromLatin1(stored);
    if (s.size() != 10) return s;
    return s.mid(8, 2) + QLatin1Char('/') + s.mid(5, 2) + QLatin1Char('/') + s.left(4);
}

PeriodBox periodBoxOf(const QString& from, const QString& to) {
    PeriodBox b;
    const QString f = storedDate(from), t = storedDate(to);
    if (f.isEmpty() || t.isEmpty()) return b;
    const int month = f.mid(5, 2).toInt();
    if (month < 1 || month > 12) return b;
    if (f.left(7) == t.left(7))
        b.month = month;
    else
        b.quarter = (month - 1) / 3 + 1;
    return b;
}

void fillReturnHeader(Database& db, ReturnRecord& rec, bool address, int atTypeWidth) {
    db.forEach(QStringLiteral("SELECT AFM, Code005, SubmitDoy, CompanyName, LastNameA, LastNameB, Name, FatherName, "
                              "Title, Odos, Arithmos, Dhmos, TK, Phone, ATType, ATNbr FROM %1 LIMIT 1")
                   .arg(db.qualified(Scope::Company, QStringLiteral("Edra"))),
               {}, [&](const Row& r) {
                   rec.setAfm(r.text(0));
                   rec.setText(QStringLiteral("DoyCode"), r.text(1));
                   rec.setText(QStringLiteral("DoyDescr"), r.text(2));
                   const QString company = r.text(3);
                   rec.setLastName(company.isEmpty() ? r.text(4) + QLatin1Char(' ') + r.text(5) : company);
                   rec.setText(QStringLiteral("Name"), r.text(6));
                   rec.setText(QStringLiteral("FatherName"), r.text(7));
                   if (!address) return false;
                   rec.setText(QStringLiteral("Title"), r.text(8));
                   rec.setText(QStringLiteral("Address"), r.text(9) + QLatin1Char(' ') + r.text(10));
                   rec.setText(QStringLiteral("Dhmos"), r.text(11));
                   rec.setText(QStringLiteral("Tk"), r.text(12));
                   rec.setText(QStringLiteral("Phone"), r.text(13));
                   const QString atType = r.text(14);
                   rec.setText(QStringLiteral("AtType"), atTypeWidth > 0 ? atType.left(atTypeWidth) : atType);
                   rec.setText(QStringLiteral("AtNum"), r.text(15));
                   return false;
               });
}

void readReturnPeriod(Database& db, int xrisiCodeOfYear, const PeriodicComputeArgs& args, ReturnRecord& rec,
                      bool address,
                      const std::function<void(const PeriodDocument&, const PeriodLine&, const TaxOnlyAccounts&)>& onLine) {
    const QString box110 = QStringLiteral("sb110");
    fillReturnHeader(db, rec, address);
    rec.setXrisiCode(args.XrisiCode);
    rec.setPeriod(args.Period);
    rec.setText(QStringLiteral("DateApo"), args.DateFrom);
    rec.setText(QStringLiteral("DateEos"), args.DateTo);
    rec.setFlag(box110, 1, false);
    rec.setFlag(box110, 2, true);
    rec.setAmounts(401, args.CarriedCredit);
    rec.setAmounts(403, args.PreviousDebit);
    rec.setAmounts(412, args.Box412Amount);
    const TaxOnlyAccounts accounts(db);
    readPeriodLines(
        db, xrisiCodeOfYear, storedDate(args.DateFrom), storedDate(args.DateTo), false,
        [&](const PeriodDocument& d) {
            if (d.kind != 1) return;
            rec.setFlag(box110, 1, true);
            rec.setFlag(box110, 2, false);
        },
        [&](const PeriodDocument& d, const PeriodLine& l) { onLine(d, l, accounts); });
}

}  // namespace vlt::vat
