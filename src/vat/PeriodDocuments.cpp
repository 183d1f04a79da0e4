/*
 * Reads a period's documents and lines from the books for the periodic returns, and holds the
 * helpers those returns share. readPeriodLines has DatedDocuments read the documents in key order,
 * then readLines gathers every line into one flat vector, keeps its texts end to end in a
 * PeriodTextStore and records each document's run of lines. It then puts the documents in date
 * order with a counting sort, and calls the handlers only after all reading is done.
 * TaxOnlyAccounts maps accountKey strings to routings. The date, number and header helpers feed
 * readReturnPeriod, which combines them for the F2 and F3 computations.
 */
#include "vat/PeriodDocuments.h"

#include "core/DamageNotice.h"
#include "core/KeyOrderedLines.h"
#include "core/StoredAmount.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "vat/DatedLines.h"
#include "vat/PackedRecord.h"
#include "vat/ReturnRecords.h"

#include <algorithm>
#include <string>
#include <vector>

namespace vlt::vat {

// Joins the five fields with '|', so type 3, "54", "09", 1, 2 gives "3|54|09|1|2"; the separator
// keeps "5"+"40" apart from "54"+"0".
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

// A line as read, its texts in the reading's store.
struct PeriodLineRead {
    // Offsets and lengths into the period's PeriodTextStore, not owned texts; the lengths fit 16
    // bits because keep caps each text at 0xffff bytes.
    quint32 mskkAt, primeAt, secAt, codeAt;
    quint16 mskkLen, primeLen, secLen, codeLen;
    int LogType, LogFPAType, LogFPAKat, EkpFPA;
    double KathariAxia, AxiaFPA, FPAValue;
    qint64 KinisiNbr;
};

// Where a document's lines are among the lines read.
struct LineRun {
    // Indexes into the flat lines vector; a document without lines keeps the default count of 0,
    // so its loop in readPeriodLines runs no times.
    quint32 firstLine = 0, lineCount = 0;
};

// Texts read for the period, kept end to end.
class PeriodTextStore {
public:
    void reserve(size_t bytes) { m_bytes.reserve(bytes); }
    // Appends the text, cut to 65535 bytes, and returns where it starts; `len` receives the length
    // actually kept.
    quint32 keep(QByteArrayView text, quint16& len) {
        const auto at = quint32(m_bytes.size());
        const qsizetype n = std::min<qsizetype>(text.size(), 0xffff);
        m_bytes.append(text.data(), size_t(n));
        len = quint16(n);
        return at;
    }
    // The view points into the current buffer, so it stays valid only until the next keep;
    // readPeriodLines makes every keep before its first call to at.
    QByteArrayView at(quint32 at, quint32 len) const { return QByteArrayView(m_bytes.data() + at, len); }

private:
    std::string m_bytes;
};

// The lines of the documents read, each document's run of them in key order.
void readLines(DatedDocuments& docs, std::vector<LineRun>& runs, std::vector<PeriodLineRead>& lines, PeriodTextStore& texts) {
    // Each line's document and KinisiNbr go to `order` before the line is appended; putInOrder
    // then orders each document's run by the KinisiNbr it is handed for each line.
    KeyOrderedLines order;
    docs.forEachLine(QStringLiteral("k.MSKKCode, k.LogType, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, "
                                    "k.KathariAxia, k.AxiaFPA, k.FPAValue, k.EkpFPA, k.LogCode"),
                     [&](const Row& r, quint32 doc) {
                         // Column 1, ahead of the listed columns, carries the line's KinisiNbr;
                         // the listed columns start at index 2.
                         const qint64 nbr = r.integer(1);
                         order.take(runs, doc, nbr, lines.size(), lines.capacity());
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
                     },
                     {8, 9, 10});
    order.putInOrder(runs, lines, [&](quint32 line) { return lines[line].KinisiNbr; });
}

// The book category (BookType) of each branch of the documents in fiscal year xrisiCode, each
// looked up once; a branch without its row has none (0).
QHash<int, int> branchBookTypes(Database& db, int xrisiCode, const std::vector<DatedDocuments::Doc>& docs) {
    // bookTypes[d.branch] inserts 0 before the query, so a branch without a row stays 0 and is
    // never queried again; `last` skips runs of the same branch without a hash lookup.
    QHash<int, int> bookTypes;
    const QString sql = QStringLiteral("SELECT BookType FROM %1 WHERE XrisiCode = ? AND AA = ?")
                            .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat")));
    int last = -1;
    for (const DatedDocuments::Doc& d : docs) {
        if (d.branch == last || bookTypes.contains(d.branch)) continue;
        last = d.branch;
        int& bookType = bookTypes[d.branch];
        db.forEach(sql, {xrisiCode, d.branch}, [&](const Row& r) {
            bookType = int(r.integer(0));
            // Returning false stops after the first row.
            return false;
        });
    }
    return bookTypes;
}

}  // namespace

void readPeriodLines(Database& db, int xrisiCode, const QString& fromStored, const QString& toStored,
                     bool withBranches, const std::function<void(const PeriodDocument&)>& onDocument,
                     const std::function<void(const PeriodDocument&, const PeriodLine&)>& onLine) {
    // Empty dates (as storedDate gives for bad input) read nothing: no handler runs and no damage
    // is shown.
    if (fromStored.isEmpty() || toStored.isEmpty()) return;
    // The documents and their lines are read in the order of the keys, a page at a time, instead
    // of at random through the date index, and put in date order in memory.
    DatedDocuments read;
    read.read(db, {fromStored, toStored, std::nullopt, QStringLiteral("CASE WHEN NoSyn = 0 THEN CustAFM END"),
                   QStringLiteral("CountryType"), true});
    // The damaged rows left out of the period, named once after the read.
    const auto nameDamage = [&] {
        const QString damage = read.damageMessage(db);
        showDamage(damage);
    };
    // Even an empty read names the damaged rows it left out.
    if (read.empty()) {
        nameDamage();
        return;
    }
    const std::vector<DatedDocuments::Doc>& docs = read.docs();
    const QHash<int, int> bookTypes = withBranches ? branchBookTypes(db, xrisiCode, docs) : QHash<int, int>();
    std::vector<LineRun> runs(docs.size());
    std::vector<PeriodLineRead> lines;
    PeriodTextStore texts;
    // Capacity hints only: about 4 lines and 64 text bytes per document.
    lines.reserve(docs.size() * 4);
    texts.reserve(docs.size() * 64);
    readLines(read, runs, lines, texts);
    // Called after the lines are read as well, and before any handler runs.
    nameDamage();

    // Date order, AA within a date: the documents (in AA order) counted into their dates' places.
    std::vector<quint32> place(read.dates().size() + 1, 0);
    for (const DatedDocuments::Doc& d : docs) ++place[d.date + 1];
    for (size_t k = 1; k < place.size(); ++k) place[k] += place[k - 1];
    std::vector<quint32> order(docs.size());
    for (quint32 i = 0; i < docs.size(); ++i) order[place[docs[i].date]++] = i;
    // Reused for every call, so handlers must copy anything they keep; line texts point into
    // `texts`.
    PeriodDocument doc;
    PeriodLine line;
    for (const quint32 i : order) {
        const DatedDocuments::Doc& d = docs[i];
        doc.AA = d.aa;
        doc.ParDate = read.dates()[d.date];
        doc.ParType = d.parType;
        doc.CompYpokCode = d.branch;
        // Only kinds 1 and 2 pass through; any other value counts as domestic (0).
        doc.kind = d.kind == 1 ? 1 : d.kind == 2 ? 2 : 0;
        doc.sign = d.sign;
        // 0 when branches were not read, since the hash is then empty.
        doc.branchBookType = bookTypes.value(d.branch);
        onDocument(doc);
        const LineRun& run = runs[i];
        for (quint32 n = run.firstLine; n < run.firstLine + run.lineCount; ++n) {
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

// Builds the map from one query over the shared chart's Type 3 accounts; a later row with the same
// key replaces an earlier one.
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
                   // Only an exact "-" gives -1; empty or any other text gives +1.
                   t.sign1 = r.text(8) == QLatin1String("-") ? -1 : 1;
                   t.sign2 = r.text(9) == QLatin1String("-") ? -1 : 1;
                   t.TaxisType = int(r.integer(10));
                   m_accounts.insert(accountKey(r.integer(0), r.utf8(1), r.utf8(2), r.integer(3), r.integer(4)), t);
                   return true;
               });
}

// The key is built from the line as the constructor builds it from the chart; the returned pointer
// lives only as long as this object.
const TaxOnlyRouting* TaxOnlyAccounts::find(const PeriodLine& line) const {
    const auto it = m_accounts.constFind(
        accountKey(line.LogType, line.LogPrimeLog, line.LogSecLog, line.LogFPAType, line.LogFPAKat));
    return it == m_accounts.cend() ? nullptr : &*it;
}

// At most 9 digits after the sign, so n*10 never overflows int (999999999 fits). A lone sign,
// inner blanks or any non-digit give nothing: " -042 " gives -42 and "12a" nothing.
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

// The UTF-8 temporary lives until the call returns, so the view is valid throughout.
std::optional<int> wholeNumber(const QString& text) { return wholeNumber(QByteArrayView(text.toUtf8())); }

QString lineAccount(const PeriodLine& line) {
    // LogCode is used trimmed; the fallback joins group and category untrimmed.
    if (!line.LogCode.trimmed().isEmpty()) return QString::fromUtf8(line.LogCode.trimmed());
    return QString::fromUtf8(line.LogPrimeLog) + QLatin1Char('.') + QString::fromUtf8(line.LogSecLog);
}

int lineGroup(const PeriodDocument& doc, const PeriodLine& line) {
    if (const std::optional<int> g = wholeNumber(line.LogPrimeLog)) return *g;
    // Throws instead of guessing a group, so the computation stops and shows this message as it
    // stands.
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
    // For example, 1234.56 at 24 gives 296.2944 here before RoundCents.
    const double x = base * rate / 100;  // kept as a double before it is rounded
    return RoundCents(x);
}

QString storedDate(const QString& shown) {
    // Only the length and the two slashes are checked, not the digits; the result is year
    // (characters 6–9), month (3–4), day (0–1).
    if (shown.size() != 10 || shown[2] != QLatin1Char('/') || shown[5] != QLatin1Char('/')) return {};
    return shown.mid(6, 4) + QLatin1Char('/') + shown.mid(3, 2) + QLatin1Char('/') + shown.left(2);
}

QString shownDate(const QByteArray& stored) {
    // Latin-1 is enough for digits and slashes; only the length is checked before the parts are
    // rearranged.
    const QString s = QString::fromLatin1(stored);
    if (s.size() != 10) return s;
    return s.mid(8, 2) + QLatin1Char('/') + s.mid(5, 2) + QLatin1Char('/') + s.left(4);
}

PeriodBox periodBoxOf(const QString& from, const QString& to) {
    PeriodBox b;
    const QString f = storedDate(from), t = storedDate(to);
    if (f.isEmpty() || t.isEmpty()) return b;
    // A month that is not a number gives 0 from toInt and is refused below.
    const int month = f.mid(5, 2).toInt();
    if (month < 1 || month > 12) return b;
    // Equal "yyyy/mm" prefixes mean a single month; otherwise the quarter follows the start month:
    // month 5 gives (5-1)/3+1 = 2.
    if (f.left(7) == t.left(7))
        b.month = month;
    else
        b.quarter = (month - 1) / 3 + 1;
    return b;
}

void fillReturnHeader(Database& db, ReturnRecord& rec, bool address, int atTypeWidth) {
    // LIMIT 1 and the false returns read at most one row; with no row, rec is left unchanged.
    db.forEach(QStringLiteral("SELECT AFM, Code005, SubmitDoy, CompanyName, LastNameA, LastNameB, Name, FatherName, "
                              "Title, Odos, Arithmos, Dhmos, TK, Phone, ATType, ATNbr FROM %1 LIMIT 1")
                   .arg(db.qualified(Scope::Company, QStringLiteral("Edra"))),
               {}, [&](const Row& r) {
                   rec.setAfm(r.text(0));
                   rec.setText(QStringLiteral("DoyCode"), r.text(1));
                   rec.setText(QStringLiteral("DoyDescr"), r.text(2));
                   const QString company = r.text(3);
                   // Without a company name the two surnames are joined with a space, even when
                   // one of them is empty.
                   rec.setLastName(company.isEmpty() ? r.text(4) + QLatin1Char(' ') + r.text(5) : company);
                   rec.setText(QStringLiteral("Name"), r.text(6));
                   rec.setText(QStringLiteral("FatherName"), r.text(7));
                   // Without `address` only the identifying fields are set.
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
    // Box 110 starts on flag 2 and stays there unless some kind-1 document is read; a later
    // document never sets it back.
    const QString box110 = QStringLiteral("sb110");
    // The identity document type is kept whole here (atTypeWidth defaults to 0).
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
    // Built before the read, so every line handler sees the same map; it outlives the lambda that
    // captures it.
    const TaxOnlyAccounts accounts(db);
    // Dates that storedDate refuses come back empty, and readPeriodLines then reads nothing; only
    // the header and boxes are set.
    readPeriodLines(
        db, xrisiCodeOfYear, storedDate(args.DateFrom), storedDate(args.DateTo), false,
        [&](const PeriodDocument& d) {
            if (d.kind != 1) return;
            rec.setFlag(box110, 1, true);
            rec.setFlag(box110, 2, false);
        },
        [&](const PeriodDocument& d, const PeriodLine& l) { onLine(d, l, accounts); });
}

ActivityCoefficients readActivityCoefficients(Database& db) {
    ActivityCoefficients out;
    // Rows in rowid order, so the first row of each code wins.
    db.forEach(QStringLiteral("SELECT F2, F4, F5 FROM %1 ORDER BY rowid").arg(db.qualified(Scope::Company, QStringLiteral("Mskk"))),
               {}, [&](const Row& r) {
                   const QByteArray code = r.utf8(0).toByteArray();
                   // A repeated code is skipped whole, including its unread notices.
                   if (out.values.contains(code)) return true;
                   const StoredAmount purchases = storedAmount(r, 1), sales = storedAmount(r, 2);
                   out.values.insert(code, {purchases.value, sales.value});
                   QStringList said;
                   if (!purchases.sound())
                       said << unreadAmount(QStringLiteral("ο συντελεστής στις αγορές της δραστηριότητας"), purchases);
                   if (!sales.sound())
                       said << unreadAmount(QStringLiteral("ο συντελεστής στις πωλήσεις της δραστηριότητας"), sales);
                   // Both refusals of one activity go into a single text, joined by a space.
                   if (!said.isEmpty()) out.unread.insert(code, said.join(u' '));
                   return true;
               });
    return out;
}

}  // namespace vlt::vat
