#include "vat/F1Computation.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <string>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <QHash>

#include "core/AccountGroup.h"
#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "vat/DatedLines.h"
#include "vat/PackedRecord.h"
#include "vat/RoutedParts.h"
#include "vat/PeriodDocuments.h"
#include "vat/ReturnPages.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "vat/ReturnStore.h"

namespace vlt::vat {

namespace {

// A rate as whole hundredths of a per cent: the form's rates are compared this way. A rate no
// whole number of hundredths holds (a damaged row's 1e30, NaN) is -1, the rate of no box.
qint64 hundredths(double rate) { return std::fabs(rate) < 1e9 ? qRound64(rate * 100) : -1; }

struct RateBox {
    int rate;  // hundredths
    int sales;
    int input;
    int inputEu;  // 2010: the input box of a European Union supplier
};

// Tax year 2010, the rates whose box does not depend on the date.
constexpr RateBox k2010[] = {
    {900, 301, 351, 354},  {450, 302, 352, 355},  {1900, 303, 353, 356}, {1000, 501, 551, 554},
    {500, 502, 552, 555},  {2100, 503, 553, 556}, {1100, 601, 651, 654}, {550, 602, 652, 655},
    {2300, 603, 653, 656}, {600, 304, 357, 360},  {300, 305, 358, 361},  {1300, 306, 359, 362},
    {700, 504, 557, 560},  {1500, 506, 559, 562}, {800, 604, 657, 660},  {1600, 606, 659, 662},
};
constexpr RateBox k2011[] = {
    {1300, 601, 651, 651}, {650, 602, 652, 652}, {2300, 603, 653, 653},
    {900, 604, 657, 657},  {500, 605, 658, 658}, {1600, 606, 659, 659},
};
constexpr RateBox k2016[] = {
    {1300, 501, 551, 551}, {600, 502, 552, 552}, {2300, 503, 553, 553}, {900, 504, 557, 557},
    {400, 505, 558, 558},  {1600, 506, 559, 559}, {2400, 603, 653, 653}, {1700, 606, 659, 659},
};

const RateBox* rateBox(F1Year year, qint64 rate) {
    const auto find = [rate](const auto& table) -> const RateBox* {
        for (const RateBox& r : table)
            if (r.rate == rate) return &r;
        return nullptr;
    };
    switch (year) {
    case F1Year::Y2010: return find(k2010);
    case F1Year::Y2011: return find(k2011);
    case F1Year::Y2016: return find(k2016);
    }
    return nullptr;
}

// 2010: the 4 % rate had a box in the second and in the third rate period only.
enum class Period2010 { First, Second, Third, Outside };
Period2010 period2010(const QString& d) {
    if (d >= QLatin1String("2010/03/15") && d <= QLatin1String("2010/06/30")) return Period2010::Second;
    if (d >= QLatin1String("2010/07/01") && d <= QLatin1String("2010/12/31")) return Period2010::Third;
    return Period2010::Outside;
}

// ---- Automatic calculation tables: base box, VAT box, rate (0: not computed).
struct VatRow {
    int base;
    int vat;
    double rate;
};

std::vector<VatRow> rows(int base, int vat, std::initializer_list<double> rates) {
    std::vector<VatRow> r;
    int i = 0;
    for (double rate : rates) {
        r.push_back({base + i, vat + i, rate});
        ++i;
    }
    return r;
}
std::vector<VatRow> operator+(std::vector<VatRow> a, const std::vector<VatRow>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct CalcTables {
    std::vector<VatRow> outputs;
    std::vector<VatRow> inputs;
};

const CalcTables& calcTables(F1Year year) {
    static const CalcTables t2010{
        rows(301, 331, {9, 4.5, 19, 6, 3, 13}) + rows(501, 531, {10, 5, 21, 7, 4, 15}) +
            rows(601, 631, {11, 5.5, 23, 8, 4, 16}),
        rows(351, 371, {9, 4.5, 19, 9, 4.5, 19, 6, 3, 13, 6, 3, 13}) +
            rows(551, 571, {10, 5, 21, 10, 5, 21, 7, 4, 15, 7, 4, 15}) +
            rows(651, 671, {11, 5.5, 23, 11, 5.5, 23, 8, 4, 16, 8, 4, 16})};
    static const CalcTables t2011{
        rows(301, 331, {9, 4.5, 19, 6, 3, 13}) + rows(501, 531, {10, 5, 21, 7, 4, 15}) +
            rows(601, 631, {13, 6.5, 23, 9, 5, 16}),
        rows(351, 371, {9, 4.5, 19}) + rows(357, 377, {6, 3, 13}) + rows(551, 571, {10, 5, 21}) +
            rows(557, 577, {7, 4, 15}) + rows(651, 671, {13, 6.5, 23}) + rows(657, 677, {9, 5, 16})};
    // 2016: only the labelled rows are computed; the others keep what was typed.
    static const CalcTables t2016{
        rows(301, 331, {0, 0, 0, 0, 0, 0}) + rows(501, 531, {13, 6, 23, 9, 4, 16}) +
            rows(601, 631, {0, 0, 24, 0, 0, 17}),
        rows(351, 371, {0, 0, 0}) + rows(357, 377, {0, 0, 0}) + rows(551, 571, {13, 6, 23}) +
            rows(557, 577, {9, 4, 16}) + rows(651, 671, {0, 0, 24}) + rows(657, 677, {0, 0, 17})};
    switch (year) {
    case F1Year::Y2010: return t2010;
    case F1Year::Y2011: return t2011;
    case F1Year::Y2016: break;
    }
    return t2016;
}

// The box amounts as a plain array while a routine works on them.
class Boxes {
public:
    explicit Boxes(const ReturnRecord& rec) {
        for (int n = 1; n <= kAmountCount; ++n) m_a[size_t(n)] = rec.Amounts(n);
    }
    double& operator[](int n) { return m_a[size_t(n)]; }
    double operator[](int n) const { return m_a[size_t(n)]; }
    double sum(std::initializer_list<int> boxes) const {
        double s = 0;
        for (int b : boxes) s += m_a[size_t(b)];
        return s;
    }
    template <size_t N>
    double sum(const int (&boxes)[N]) const {
        double s = 0;
        for (int b : boxes) s += m_a[size_t(b)];
        return s;
    }
    void writeTo(ReturnRecord& rec) const {
        for (int n = 1; n <= kAmountCount; ++n)
            if (rec.Amounts(n) != m_a[size_t(n)]) rec.setAmounts(n, m_a[size_t(n)]);
    }

private:
    std::array<double, kAmountCount + 1> m_a{};
};

bool is(QByteArrayView v, const char* text) {
    const size_t n = std::strlen(text);
    return size_t(v.size()) == n && std::memcmp(v.data(), text, n) == 0;
}

QString shownDate(const QString& stored) {
    if (stored.size() != 10) return stored;
    return stored.mid(8, 2) + QLatin1Char('/') + stored.mid(5, 2) + QLatin1Char('/') + stored.left(4);
}

QString f1RateText(double rate) { return greek::formatFixed(rate, rate == std::trunc(rate) ? 0 : 2, false) + QLatin1Char('%'); }

// The sales-base box of a rate in hundredths, the document's 2010 rate period given.
int salesBox(F1Year year, Period2010 period, qint64 h) {
    if (year == F1Year::Y2010 && h == 400) {
        switch (period) {
        case Period2010::Second: return 505;
        case Period2010::Third: return 605;
        default: return 0;
        }
    }
    const RateBox* r = rateBox(year, h);
    return r ? r->sales : 0;
}

// The input-base box of a rate in hundredths for a counterparty kind, the 2010 rate period given.
int inputBox(F1Year year, int kind, Period2010 period, qint64 h) {
    const bool eu = kind == 1;
    if (year == F1Year::Y2010 && h == 400) {
        switch (period) {
        case Period2010::Second: return eu ? 561 : 558;
        case Period2010::Third: return eu ? 661 : 658;
        default: return 0;
        }
    }
    const RateBox* r = rateBox(year, h);
    if (!r) return 0;
    return year == F1Year::Y2010 && eu ? r->inputEu : r->input;
}

// The walk over one fiscal year's lines.
class BookWalk {
public:
    BookWalk(F1Year year, Boxes& boxes, ReturnRecord& rec) : m_year(year), m_b(boxes), m_rec(rec) {}

    QList<F1Unrouted> unrouted;
    QString damage;  // the damaged rows left out, in one message

    // Every document dated start..end with its lines, as if walked in the order of the
    // documents' dates (AA within a date) and of the lines within a document; a document without
    // lines still counts, for its counterparty's kind. The documents and the lines are each read
    // once in the order they lie in their tables (no index walk: a year is the whole table, and a
    // walk of the date index visits the pages of both tables at random); each line's amounts are
    // kept under its date and added into the boxes date by date, so every box gets the same
    // additions in the same order as the walk in date order.
    void run(Database& db, const QString& start, const QString& end) {
        m_db = &db;
        m_docs.read(db, {start, end, std::nullopt, QStringLiteral("CASE WHEN NoSyn <> 0 THEN NULL ELSE CustAFM END"),
                         QStringLiteral("CASE WHEN CountryType IN (1, 2) THEN CountryType ELSE 0 END")});
        if (m_docs.empty()) {
            damage = m_docs.damageMessage(db);
            return;
        }
        for (const DatedDocuments::Doc& d : m_docs.docs())
            if (d.kind == 1) {
                m_rec.setFlag(QStringLiteral("sb033"), 1, true);
                m_rec.setFlag(QStringLiteral("sb033"), 2, false);
                break;
            }
        // What a line's routing asks of its date, once a date.
        for (const QByteArray& text : m_docs.dates()) {
            const QString date = QString::fromUtf8(text);
            m_dates.push_back({date, period2010(date),
                               date <= QLatin1String("2010/03/14")   ? 300
                               : date <= QLatin1String("2010/06/30") ? 100
                                                                     : 0});
        }
        readTaxOnlyAccounts(db);
        m_additions.emplace(m_dates.size());
        m_docs.forEachLine(QStringLiteral("k.LogType, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, k.FPAValue, "
                                          "k.KathariAxia, k.AxiaFPA, k.TotalAxia, k.EkpFPA"),
                           [this](const Row& r, quint32 doc) { line(r, doc); }, {cRate, cNet, cVat, cGross});
        damage = m_docs.damageMessage(db);
    }

    // Whether some tax-only line was routed to a box.
    bool routed() const { return !m_routed.empty(); }

    // The lines' additions made into the boxes, but those routed to the codes left out; kept for
    // another settle when keep is set.
    void settle(const std::map<int, QString>& leftOut, bool keep) {
        if (!m_additions) return;
        m_routedSums.clear();
        m_additions->settle(
            [&](int cell, double v) {
                if (cell < kRouted) {
                    m_b[cell] += v;
                    return;
                }
                const int code = (cell - kRouted) / kRoutedCells, box = (cell - kRouted) % kRoutedCells;
                m_routedSums[code][box] += v;
                if (!leftOut.count(code)) m_b[box] += v;
            },
            keep);
        if (!keep) m_additions.reset();
    }

    void dropAdditions() { m_additions.reset(); }

    // What each code's routed lines added to each box, at the last settle.
    const std::map<int, std::map<int, double>>& routedSums() const { return m_routedSums; }

    // The routed lines of the codes left out, each with why, among the lines left out.
    void leaveOutRouted(const std::map<int, QString>& why) {
        for (const Routed& r : m_routed)
            if (const auto it = why.find(r.code); it != why.end())
                m_leftOut.push_back({r.date, r.doc, r.nbr, r.amount, QStringLiteral("κωδικός %1, %2").arg(r.code).arg(it->second)});
    }

    // The lines left out, in the walk's order, with their documents and accounts (unrouted).
    void listLeftOut() {
        if (m_leftOut.empty()) return;
        std::stable_sort(m_leftOut.begin(), m_leftOut.end(), [](const LeftOut& x, const LeftOut& y) {
            if (x.date != y.date) return x.date < y.date;
            return x.doc != y.doc ? x.doc < y.doc : x.nbr < y.nbr;
        });
        qint64 aa = -1;
        QString document;
        for (const LeftOut& l : m_leftOut) {
            const qint64 docAA = m_docs.docs()[l.doc].aa;
            if (docAA != aa) {
                aa = docAA;
                document.clear();
                m_db->forEach(QStringLiteral("SELECT ParCatType, ParNbr FROM %1 WHERE AA = ?")
                                  .arg(m_db->qualified(Scope::Year, QStringLiteral("Parastat"))),
                              {aa}, [&](const Row& r) {
                                  document = (r.text(0) + QLatin1Char(' ') + r.text(1)).trimmed();
                                  return false;
                              });
            }
            QString logCode;
            m_db->forEach(QStringLiteral("SELECT LogCode FROM %1 WHERE ParAA = ? AND KinisiNbr = ?")
                              .arg(m_db->qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                          {aa, l.nbr}, [&](const Row& r) {
                              logCode = r.text(0);
                              return false;
                          });
            unrouted.append({shownDate(m_dates[l.date].text), document, logCode, l.amount, l.reason});
        }
        m_leftOut.clear();
    }

private:
    enum Col { cAA, cNbr, cLogType, cPrime, cSec, cFpaType, cFpaKat, cRate, cNet, cVat, cGross, cEkpFpa };

    struct DateFacts {
        QString text;
        Period2010 period;
        int shift;  // what the 600 codes of a tax-only account move by in 2010
    };
    // A tax-only account's routing to the annual return.
    struct F1TaxOnlyRouting {
        QString code, prosimo, code2, prosimo2;
    };
    // The routed amounts among the additions: kRouted + code * kRoutedCells + box.
    static constexpr int kRouted = 1000000;
    static constexpr int kRoutedCells = 1000;
    // A tax-only line's amount routed to a box, until the codes left out are known.
    struct Routed {
        quint32 date, doc;
        qint64 nbr;
        int code;
        double amount;
    };
    // A line left out, until the lines are put in order.
    struct LeftOut {
        quint32 date, doc;
        qint64 nbr;
        double amount;
        QString reason;
    };

    void readTaxOnlyAccounts(Database& db) {
        if (m_year == F1Year::Y2016) return;  // its layout takes nothing from them
        db.forEach(QStringLiteral("SELECT Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisFPAEka, TaxisFPAEkaCode, "
                                  "TaxisFPAEkaCodeProsimo, TaxisFPAEkaCode2, TaxisFPAEkaCode2Prosimo FROM %1 WHERE Type = 3")
                       .arg(db.qualified(Scope::Shared, QStringLiteral("Log"))),
                   {}, [&](const Row& r) {
                       int at = -1;
                       if (r.integer(5) != 0) {
                           at = int(m_taxOnly.size());
                           m_taxOnly.push_back({r.text(6), r.text(7), r.text(8), r.text(9)});
                       }
                       m_taxOnlyByKey.insert(accountKey(r.integer(0), r.utf8(1), r.utf8(2), r.integer(3), r.integer(4)), at);
                       return true;
                   });
    }

    void add(int box, double v) { m_additions->add(m_date, m_doc, m_nbr, box, v); }
    void addRouted(int code, int box, double v) {
        m_additions->add(m_date, m_doc, m_nbr, kRouted + code * kRoutedCells + box, v);
    }

    // Keeps the line of the current row for the list of lines left out.
    void leaveOut(double amount, const QString& reason) {
        m_leftOut.push_back({m_date, m_doc, m_nbr, amount, reason});
    }

    void line(const Row& r, quint32 doc) {
        const DatedDocuments::Doc& d = m_docs.docs()[doc];
        m_doc = doc;
        m_date = d.date;
        m_nbr = r.integer(cNbr);
        const int logType = int(r.integer(cLogType));
        const double net = r.number(cNet) * d.sign;
        if (logType == 3) {
            if (m_year != F1Year::Y2016) taxOnly(r, net, r.number(cVat) * d.sign);
            return;
        }
        const int fpaType = int(r.integer(cFpaType));
        const int fpaKat = int(r.integer(cFpaKat));
        if ((fpaType != 1 && fpaType != 2) || fpaKat < 0 || fpaKat > 6) return;
        const double rate = r.number(cRate);
        const qint64 h = hundredths(rate);
        const Period2010 period = m_dates[m_date].period;
        const QByteArrayView prime = r.utf8(cPrime);
        const bool taxed = fpaKat > 0;
        bool missing = false;
        const auto toBox = [&](int box) {
            if (box > 0)
                add(box, net);
            else
                missing = true;
        };
        if (d.parType == 1) {
            if (d.kind == 1) {
                add(610, net);
                add(642, net);
            } else if (d.kind == 2) {
                add(608, net);
            } else {
                if (is(prime, "75") && is(r.utf8(cSec), "20")) add(613, net);
                if (taxed)
                    toBox(salesBox(m_year, period, h));
                else
                    add(611, net);
            }
        } else {
            if (!taxed && d.parType != 2) return;
            const int group = accountGroupOf(prime);
            const bool ok = group >= 0;
            if (ok && group >= 10 && group <= 29) {
                if (taxed)
                    toBox(inputBox(m_year, int(d.kind), period, h));
                else
                    add(666, r.number(cGross) * d.sign);
            } else if (ok && group >= 60 && group <= 69) {
                if (!taxed || int(r.integer(cEkpFpa)) == 1) {
                    add(666, r.number(cGross) * d.sign);
                } else {
                    add(663, net);
                    add(683, r.number(cVat) * d.sign);
                }
            }
            if (d.kind == 1) {
                if (taxed) toBox(salesBox(m_year, period, h));
                add(641, net);
                add(613, net);
            }
        }
        if (missing) leaveOut(net, QStringLiteral("συντελεστής Φ.Π.Α. ") + f1RateText(rate));
    }

    // A line on a tax-only account: its account's routing codes.
    void taxOnly(const Row& r, double net, double vat) {
        if (m_taxOnlyByKey.isEmpty()) return;
        const auto it = m_taxOnlyByKey.constFind(
            accountKey(3, r.utf8(cPrime), r.utf8(cSec), int(r.integer(cFpaType)), int(r.integer(cFpaKat))));
        if (it == m_taxOnlyByKey.cend() || *it < 0) return;  // account not found, or not routed to the return
        const F1TaxOnlyRouting& t = m_taxOnly[size_t(*it)];
        route(t.code, t.prosimo, net, vat, true);
        if (!t.code2.trimmed().isEmpty()) route(t.code2, t.prosimo2, net, vat, false);
    }

    void route(const QString& codeText, const QString& prosimo, double net, double vat, bool first) {
        const int sign = prosimo == QLatin1String("-") ? -1 : 1;
        bool ok = false;
        int code = codeText.trimmed().toInt(&ok);
        if (!ok || code < 1 || code > 998) {
            leaveOut(net * sign, QStringLiteral("κωδικός «%1»").arg(codeText.trimmed()));
            return;
        }
        // The 600 codes moved to the rate period of a 2010 document; the 2011 layout moves the
        // first code only from 601 to 602 or 651 to 662.
        const bool inputs = code >= 651 && code <= 662;
        const bool outputs = first && m_year == F1Year::Y2011 ? code >= 601 && code <= 602 : code >= 601 && code <= 606;
        if (outputs || inputs) code -= m_dates[m_date].shift;
        // Whether the code's box takes the amount is decided once the year is added up.
        addRouted(code, code, net * sign);
        if (code == 663) addRouted(code, 683, vat * sign);
        m_routed.push_back({m_date, m_doc, m_nbr, code, net * sign});
    }

    F1Year m_year;
    Boxes& m_b;
    ReturnRecord& m_rec;
    Database* m_db = nullptr;
    DatedDocuments m_docs;
    std::vector<DateFacts> m_dates;  // by the dates' ranks
    std::optional<DatedAdditions> m_additions;
    std::vector<Routed> m_routed;
    std::map<int, std::map<int, double>> m_routedSums;
    std::vector<F1TaxOnlyRouting> m_taxOnly;
    QHash<QByteArray, int> m_taxOnlyByKey;
    std::vector<LeftOut> m_leftOut;
    // The line being routed.
    quint32 m_doc = 0, m_date = 0;
    qint64 m_nbr = 0;
};

// The sales box of an F3 pair (rate, amount); 0 for none.
int f3SalesBox(F1Year year, double rate, double amount) {
    const qint64 h = hundredths(rate);
    if (h == 0) return amount != 0 ? 611 : 0;
    struct P {
        int rate, box;
    };
    static constexpr P k2010F3[] = {{900, 301}, {450, 302}, {1900, 303}, {1000, 501}, {500, 502}, {2100, 503},
                                    {1100, 601}, {550, 602}, {2300, 603}, {600, 304}, {300, 305}, {1300, 306},
                                    {700, 504},  {400, 505}, {1500, 506}, {800, 604}, {1600, 606}};
    static constexpr P kLaterF3[] = {{1300, 601}, {650, 602}, {2300, 603}, {900, 604}, {500, 605}, {1600, 606}};
    if (year == F1Year::Y2010) {
        for (const P& p : k2010F3)
            if (p.rate == h) return p.box;
    } else {
        for (const P& p : kLaterF3)
            if (p.rate == h) return p.box;
    }
    return 0;
}

void header(Database& db, const EdraRec& company, ReturnRecord& rec, int xrisiCode) {
    rec.setXrisiCode(xrisiCode);
    rec.setText(QStringLiteral("DateApo"), shownDate(company.XrisiStartDate));
    rec.setText(QStringLiteral("DateEos"), shownDate(company.XrisiEndDate));
    // The company's master row (the first row when none carries the open company's AFM).
    const QString edraSql = QStringLiteral(
        "SELECT AFM, Code005, SubmitDoy, CompanyName, LastNameA, LastNameB, Name, FatherName, Odos, Arithmos, Dhmos, "
        "TK, Phone, ATType, ATNbr, Title, ActDescr FROM %1 %2 LIMIT 1")
                                .arg(db.qualified(Scope::Company, QStringLiteral("Edra")));
    QList<QVariantList> edra = db.select(edraSql.arg(QStringLiteral("WHERE AFM = ?")), {QString(company.AFM)});
    if (edra.isEmpty()) edra = db.select(edraSql.arg(QStringLiteral("ORDER BY AFM")));
    if (edra.isEmpty()) return;
    const QVariantList& e = edra.first();
    const auto s = [&e](int i) { return e.value(i).toString(); };
    rec.setAfm(s(0));
    rec.setText(QStringLiteral("DoyCode"), s(1));
    rec.setText(QStringLiteral("DoyDescr"), s(2));
    rec.setLastName(s(3).isEmpty() ? s(4) + QLatin1Char(' ') + s(5) : s(3));
    rec.setText(QStringLiteral("Name"), s(6));
    rec.setText(QStringLiteral("FatherName"), s(7));
    rec.setText(QStringLiteral("Address"), s(8) + QLatin1Char(' ') + s(9));
    rec.setText(QStringLiteral("Dhmos"), s(10));
    rec.setText(QStringLiteral("Tk"), s(11));
    rec.setText(QStringLiteral("Phone"), s(12));
    rec.setText(QStringLiteral("AtType"), s(13));
    rec.setText(QStringLiteral("AtNum"), s(14));
    rec.setText(QStringLiteral("Title"), s(15));
    rec.setText(QStringLiteral("MainDrast"), s(16));
}

void parameterBoxes(const EdraRec& c, ReturnRecord& rec) {
    const auto tick = [&rec](const char* field, int n) { rec.setFlag(QString::fromLatin1(field), n, true); };
    const QString code019 = c.Code019;
    if (code019 == QLatin1String("1")) tick("sb041", 2);
    if (code019 == QLatin1String("2")) tick("sb041", 3);
    tick("sb033", QString(c.Code726) == QLatin1String("1") ? 1 : 2);
    if (QString(c.Code727) == QLatin1String("1")) tick("sb034", 1);
    const auto digit = [](const QString& v, int max) {
        bool ok = false;
        const int n = v.toInt(&ok);
        return ok && v.size() == 1 && n >= 1 && n <= max ? n : 0;
    };
    if (int n = digit(c.Code075, 3)) tick("sb042", n);
    if (int n = digit(c.Code020, 8)) tick("sb043", n);
    if (int n = digit(c.Code063, 2)) tick("sb044", n);
}

// The year's stored periodic returns: payments, credits carried and, from F3, the sales bases.
void periodicReturns(Database& db, const EdraRec& c, F1Year year, Boxes& b, int xrisiCode) {
    const QString code019 = c.Code019;
    const Layout* layout = code019 == QLatin1String("2") ? &f2Layout() : code019 == QLatin1String("1") ? &f3Layout() : nullptr;
    if (!layout) return;
    const bool f3 = layout == &f3Layout();
    struct Stored {
        int period;
        bool extraordinary;
        double b511, b401, b402, b412;
        std::array<std::pair<double, double>, 6> pairs;
    };
    std::vector<Stored> stored;
    forEachReturn(db, *layout, xrisiCode, [&](const ReturnRecord& r) {
        Stored s{r.Period(), r.Descr() == descrExtraordinary(), r.Amounts(511), r.Amounts(401), r.Amounts(402),
                 r.Amounts(412), {}};
        if (f3)
            for (int i = 1; i <= 6; ++i) s.pairs[size_t(i - 1)] = {r.Amounts(800 + i), r.Amounts(840 + i)};
        stored.push_back(s);
        return true;
    });
    double e = b[703], p = b[708], x = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        const Stored& s = stored[i];
        b[701] += s.b511;
        if (s.extraordinary) {
            x += s.b511;
            continue;
        }
        const bool last = i + 1 == stored.size() || stored[i + 1].period != s.period;
        if (!last) continue;
        e += s.b402 + (s.period == 1 ? s.b401 : 0);
        p += s.b412;
        if (f3)
            for (const auto& [rate, amount] : s.pairs)
                if (int box = f3SalesBox(year, rate, amount)) b[box] += amount;
    }
    b[703] = e - x;
    b[708] = p;
}

// The eighteen sales bases.
constexpr int kSalesBases[] = {301, 302, 303, 501, 502, 503, 601, 602, 603, 304, 305, 306, 504, 505, 506, 604, 605, 606};

// What each amount box drawn on a layout's pages holds.
const std::map<int, BoxValue>& drawnF1Boxes(F1Year year) {
    const auto of = [](const PageTable& t) {
        std::map<int, BoxValue> boxes;
        for (const PageItem& item : t.items)
            if (item.kind == BoxKind::Amount) boxes.emplace(item.amount, item.value);
        return boxes;
    };
    static const std::map<int, BoxValue> y2010 = of(f1PageTable()), y2011 = of(f1PageTable2011()),
                                         y2016 = of(f1PageTable2016());
    return year == F1Year::Y2010 ? y2010 : year == F1Year::Y2011 ? y2011 : y2016;
}

// The codes whose routed amounts reach no box of the return as its window shows and stores it,
// each with why: a code no page of the layout draws, a box of a rate, a coefficient or a
// percentage, a box the return sets itself. A code counts when the calculation keeps its box: the
// probe's amount taken off the box on the return as built moves it as shown (whatever the
// rounding of a fraction of a cent); a box the return sets itself stays. lines: the boxes once
// every line is added; complete: what the computation adds after the lines; shownAs: the window's
// calculation (none: AutoCalcF1 on the record).
template <class Complete>
std::map<int, QString> routedLeftOut(F1Year year, const Boxes& lines, const std::map<int, std::map<int, double>>& sums,
                                     const ReturnRecord& rec, const Complete& complete, const F1ShownAs& shownAs) {
    const std::map<int, BoxValue>& drawn = drawnF1Boxes(year);
    std::map<int, QString> why;
    for (const auto& [code, boxes] : sums) {
        const auto it = drawn.find(code);
        if (it == drawn.end())
            why[code] = QStringLiteral("δεν είναι πεδίο της δήλωσης");
        else if (it->second == BoxValue::Rate)
            why[code] = QStringLiteral("πεδίο συντελεστή Φ.Π.Α., όχι ποσού");
        else if (it->second == BoxValue::Coefficient)
            why[code] = QStringLiteral("πεδίο συντελεστή, όχι ποσού");
        else if (it->second == BoxValue::Percentage)
            why[code] = QStringLiteral("πεδίο ποσοστού, όχι ποσού");
    }
    // The return without the lines of some codes, as shown; a probe's amount added to a box.
    const auto shownWithout = [&](const std::set<int>& codes, int probeBox = 0, double probe = 0) {
        Boxes v = lines;
        for (int code : codes)
            for (const auto& [box, amount] : sums.at(code)) v[box] -= amount;
        if (probeBox) v[probeBox] += probe;
        complete(v);
        ReturnRecord r = rec;
        v.writeTo(r);
        if (shownAs)
            shownAs(r);
        else
            AutoCalcF1(year, r);
        return Boxes(r);
    };
    // Judged on the return without the codes left out, again once another is left out.
    for (bool more = true; more;) {
        more = false;
        std::set<int> out;
        for (const auto& entry : why) out.insert(entry.first);
        const Boxes built = shownWithout(out);
        for (const auto& [code, boxes] : sums) {
            if (out.count(code)) continue;
            if (std::fabs(shownWithout(out, code, -kReadProbeNet)[code] - built[code]) < 0.005) {
                why[code] = QStringLiteral("πεδίο που υπολογίζει η ίδια η δήλωση");
                more = true;
            }
        }
    }
    return why;
}

}  // namespace

double RoundCentsSigned(double v, bool zeroPositive) {
    const bool positive = zeroPositive ? v >= 0 : v > 0;
    return std::trunc(v * 100 + (positive ? 0.5 : -0.5)) / 100 + 0.0;
}

int SalesRateToBoxCode(F1Year year, const QString& parDate, double rate) {
    return salesBox(year, period2010(parDate), hundredths(rate));
}

int RateToBoxCode(F1Year year, int kind, const QString& parDate, double rate) {
    return inputBox(year, kind, period2010(parDate), hundredths(rate));
}

QList<F1Unrouted> ComputeF1FromBooks(Database& db, const EdraRec& company, F1Year year, ReturnRecord& rec,
                                     int xrisiCode, double carriedAmount, QString* damage, const F1ShownAs& shownAs) {
    Q_UNUSED(carriedAmount);  // box 811 of the previous return: no layout uses it
    header(db, company, rec, xrisiCode);
    parameterBoxes(company, rec);
    Boxes b(rec);
    BookWalk walk(year, b, rec);
    walk.run(db, company.XrisiStartDate, company.XrisiEndDate);
    if (damage) *damage = walk.damage;
    // What follows the lines: box 910, the year's periodic returns, the pro-rata bases.
    const auto complete = [&](Boxes& v) {
        // Box 910: the branches besides the head office (each has its finalisation row).
        v[910] = std::max<qsizetype>(0, company.OristikDates.size() - 1);
        periodicReturns(db, company, year, v, xrisiCode);
        if (v[611] > 0) {
            v[401] = v.sum(kSalesBases) - v[641];
            v[402] = v[610] - v[642];
            v[403] = v[611];
            v[166] = v[683];
        } else {
            v[401] = v[402] = v[403] = v[166] = 0;
        }
    };
    const bool routed = walk.routed();
    const Boxes before = b;
    walk.settle({}, routed);
    const Boxes lines = b;
    complete(b);
    if (routed) {
        const std::map<int, QString> leftOut = routedLeftOut(year, lines, walk.routedSums(), rec, complete, shownAs);
        if (leftOut.empty()) {
            walk.dropAdditions();
        } else {
            b = before;
            walk.settle(leftOut, false);
            complete(b);
            walk.leaveOutRouted(leftOut);
        }
    }
    walk.listLeftOut();
    b.writeTo(rec);
    return walk.unrouted;
}

void AutoCalcF1(F1Year year, ReturnRecord& rec) {
    if (rec.Amounts(kAmountCount) == 1.0) return;
    Boxes b(rec);
    const CalcTables& t = calcTables(year);
    // 1. Outputs.
    b[607] = b.sum(kSalesBases);
    b[612] = b[607] + b[608] + b[609] + b[610] + b[611];
    b[614] = b[612] - b[613];
    if (year == F1Year::Y2010) b[615] = b[614];
    // 2. Output VAT.
    double vat = 0;
    for (const VatRow& r : t.outputs) {
        if (r.rate != 0) b[r.vat] = RoundCents(b[r.base] * r.rate / 100);
        vat += b[r.vat];
    }
    b[637] = vat;
    if (year == F1Year::Y2010) b[643] = b[641] + b[642];
    // 3. Inputs.
    double bases = 0;
    vat = 0;
    for (const VatRow& r : t.inputs) {
        bases += b[r.base];
        if (r.rate != 0) b[r.vat] = RoundCents(b[r.base] * r.rate / 100);
        vat += b[r.vat];
    }
    b[664] = bases + b[663];
    b[684] = vat + b[683];
    b[667] = b[664] + b[665] + b[666];
    if (year != F1Year::Y2010) b[647] = b[641] + b[642] + b[644] + b[645] + b[646];
    // 4. The two adjustments collect below.
    b[702] = 0;
    b[706] = 0;
    // 5. Pro-rata.
    b[404] = b[401] + b[402] + b[403];
    b[405] = b[401] + b[402];
    b[406] = b[404];
    b[407] = RoundCentsSigned(b[404] > 0 ? b[405] * 100 / b[404] : 0, true);
    b[408] = b[407] > 0 ? std::min(100.0, std::trunc(b[407] + 1)) : 0;
    b[409] = b[408] > 0 ? 100 - b[408] : 0;
    b[167] = b[409];
    b[168] = RoundCentsSigned(b[166] * b[167] / 100, true);
    b[423] = b[168] + b[173];
    if (b[423] > 30)
        b[706] += b[423];
    else if (b[423] < 0)
        b[702] -= b[423];
    // 6. Investment goods: the current year's percentage, zeroed by the ticked rows.
    if ((b[170] == 0 || b[171] == 0) && b[408] > 0) b[174] = b[408];
    const int percentBoxes[5] = {174, 181, 189, 197, 205};
    for (int i = 0; i < 5; ++i)
        if (rec.flag(QStringLiteral("sb500"), i + 1)) b[percentBoxes[i]] = 0;
    // 7. Per row: P, A, difference, B, non-deductible, C, deductible, D.
    for (int row = 0; row < 5; ++row) {
        const int p = percentBoxes[row];
        const int w = 5 - row;
        // Row 1 has no difference column: its boxes start one earlier.
        const int a = row == 0 ? 0 : p + 1, diff = row == 0 ? 0 : p + 2;
        const int bb = row == 0 ? 176 : p + 3, nonDed = bb + 1, c = bb + 2, ded = bb + 3;
        const double pv = b[p];
        if (pv > 0) {
            if (row > 0) b[diff] = (b[174] - pv) * b[a] / 100 / 5;
            b[nonDed] = (100 - pv) * b[bb] / 100 * w / 5;
            b[ded] = pv * b[c] / 100 * w / 5;
        }
        if (row > 0) b[diff] = RoundCentsSigned(b[diff]);
        b[nonDed] = RoundCentsSigned(b[nonDed]);
        b[ded] = RoundCentsSigned(b[ded]);
    }
    // 8. Totals of the investment goods.
    b[213] = b.sum({175, 182, 190, 198, 206});
    b[214] = b.sum({183, 191, 199, 207});
    b[215] = b.sum({176, 184, 192, 200, 208});
    b[216] = b.sum({177, 185, 193, 201, 209});
    b[217] = b.sum({178, 186, 194, 202, 210});
    b[218] = b.sum({179, 187, 195, 203, 211});
    b[219] = b.sum({180, 188, 196, 204, 212});
    b[507] = b[214] + b[216] - b[218] + b[219];
    if (b[507] > 30)
        b[702] += b[507];
    else if (b[507] < -30)
        b[706] -= b[507];
    // 9. Sums.
    b[911] = b.sum({901, 902, 903, 904, 905, 906, 907, 908, 909, 910});
    b[705] = b[701] + b[702] + b[703] + b[704];
    b[709] = b[706] + b[707] + b[708];
    b[710] = b[684] + b[688] + b[705] - b[709];
    // 10. The balance.
    QString words;
    if (b[637] >= b[710]) {
        b[801] = b[802] = b[803] = 0;
        b[811] = b[637] - b[710];
        b[812] = 0.015 * b[811] * rec.int32(QStringLiteral("Ekproth"));
        b[813] = b[812] == 0 && b[811] <= 3 ? 0 : b[811] + b[812];
        words = AmountInWords(b[813]);
    } else {
        b[811] = b[812] = b[813] = 0;
        b[801] = b[802] = b[710] - b[637];
    }
    b.writeTo(rec);
    rec.setText(QStringLiteral("Olografos"), words);
}

QString unroutedMessage(const QList<F1Unrouted>& lines) {
    if (lines.isEmpty()) return {};
    constexpr int kShown = 40;
    QString text = QStringLiteral("Οι παρακάτω γραμμές παραστατικών δεν αντιστοιχούν σε κωδικό της δήλωσης "
                                  "και δεν περιλήφθηκαν σε αυτήν:");
    double rest = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const F1Unrouted& l = lines[i];
        if (i >= kShown) {
            rest += l.amount;
            continue;
        }
        text += QStringLiteral("\n%1 %2, λογαριασμός %3, ποσό %4 (%5)")
                    .arg(l.date, l.document, l.account, greek::formatFixed(l.amount, 2, true), l.reason);
    }
    if (lines.size() > kShown)
        text += QStringLiteral("\nκαι άλλες %1 γραμμές, ποσό %2")
                    .arg(lines.size() - kShown)
                    .arg(greek::formatFixed(rest, 2, true));
    return text;
}

QList<F1Unrouted> ComputeF1FromBooksShown(F1Year year, ReturnRecord& rec, int xrisiCode, double carriedAmount,
                                          QWidget* parent, const F1ShownAs& shownAs) {
    Session& session = Session::current();
    if (!session.dmTables) return {};
    QString damage;
    const QList<F1Unrouted> left = ComputeF1FromBooks(session.dmTables->db(), session.CurrentCompany, year, rec,
                                                      xrisiCode, carriedAmount, &damage, shownAs);
    showDamage(damage, parent);
    if (!left.isEmpty()) Dialogs::message(unroutedMessage(left), Icon::Warning, parent);
    return left;
}

}  // namespace vlt::vat
