#include "e3/E3Computation.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "core/DamageNotice.h"
#include "core/Records.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"
#include "vat/DatedLines.h"
#include "vat/PeriodDocuments.h"

namespace vlt::e3 {

namespace {

// A text of one to maxDigits decimal digits (blanks around it allowed) as its number; -1 for
// anything else.
int digitsValue(QByteArrayView s, int maxDigits) {
    s = s.trimmed();
    if (s.isEmpty() || s.size() > maxDigits) return -1;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// E3Accumulator, in two parts, so that an account group and the E3 code of the same number never
// share a cell: the built-in groups by first-level number g, second-level number s and country
// column c (1 domestic, 2 intra-community, 3 third countries), in a table of every cell; the E3
// codes n (1 to 999) by breakdown line j (0: the code itself), kept sparse, which only the
// tax-only accounts reach and always in column 1.
//
// The lines are summed in date order (by document key and line number within a date) but read in
// the order they lie on disk, which costs no sort of the year: each addition is kept under its
// line's date and made in settle(), date by date (vat::DatedAdditions). Every cell then gets the
// same additions in the same order as a read in date order gives it, so its sum is the same to
// the last bit.
class Accumulator {
public:
    explicit Accumulator(size_t dates) : m_additions(dates), m_groups(kGroupCells, 0.0) {}

    // The line whose additions follow.
    void setLine(quint32 date, quint32 doc, qint64 nbr) {
        m_date = date;
        m_doc = doc;
        m_nbr = nbr;
    }
    // AddToE3Accumulator: every call adds one amount into one column.
    void addGroup(int g, int s, int c, double v) { m_additions.add(m_date, m_doc, m_nbr, (g * 100 + s) * 4 + c, v); }
    void addCode(int n, int j, double v) { m_additions.add(m_date, m_doc, m_nbr, -(n * 100 + j) - 1, v); }
    // Makes the kept additions, date by date in the dates' byte order.
    void settle() {
        m_additions.settle([this](int cell, double v) {
            if (cell >= 0)
                m_groups[size_t(cell)] += v;
            else
                m_codes[-cell - 1] += v;
        });
    }
    double group(int g, int s, int c) const { return m_groups[size_t((g * 100 + s) * 4 + c)]; }
    double code(int n, int j) const {
        if (m_reads) m_reads->insert(n * 100 + j);
        return m_codes.value(n * 100 + j);
    }
    // Every code cell read from now on is noted in reads (none: nothing noted).
    void noteReads(QSet<int>* reads) { m_reads = reads; }

private:
    static constexpr size_t kGroupCells = (99 * 100 + 99) * 4 + 3 + 1;
    vat::DatedAdditions m_additions;
    quint32 m_date = 0, m_doc = 0;
    qint64 m_nbr = 0;
    std::vector<double> m_groups;
    QHash<int, double> m_codes;
    QSet<int>* m_reads = nullptr;
};

// The E3 routing of a tax-only account: code, breakdown line and sign.
struct TaxOnlyRoute {
    int code = 0;
    int line = 0;
    int sign = 1;
};

// Two characters of an account code as a number 0 to 99; -1 unless both are digits.
int twoDigits(char a, char b) {
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
}

enum class ActivityGroup { None, Production, Agricultural };

// How the lines of groups 24, 71 and 72 choose their group, from the company's two activity flags.
enum class ActivityRule { ByActivity, Production, Agricultural, None };

class Computation {
public:
    Computation(Database& db, const EdraRec& company, E3Record& rec) : m_db(db), m_company(company), m_rec(rec) {}

    void run(const QString& dateFrom, const QString& dateTo) {
        WaitCursor wait;
        loadLookups();
        scan(dateFrom, dateTo);
    }

    // The code cells the transfer reads (code * 100 + breakdown line): the transfer of an empty
    // period into the record, every read noted.
    QSet<int> cellsRead() {
        QSet<int> reads;
        Accumulator acc(0);
        acc.noteReads(&reads);
        m_acc = &acc;
        transfer();
        m_acc = nullptr;
        return reads;
    }

private:
    void loadLookups() {
        const QString c727 = m_company.Code727, c075 = m_company.Code075;
        const QString one = QStringLiteral("1");
        if (c727 == one && c075 == one)
            m_rule = ActivityRule::ByActivity;
        else if (c727 == one)
            m_rule = ActivityRule::Production;
        else if (c727.isEmpty() && c075.isEmpty())
            m_rule = ActivityRule::Production;
        else if (c075 == one)
            m_rule = ActivityRule::Agricultural;
        else
            m_rule = ActivityRule::None;

        if (m_rule == ActivityRule::ByActivity)
            // The first activity row of each code decides, in the table's order.
            m_db.forEach(QStringLiteral("SELECT F2, F3 FROM %1 ORDER BY rowid")
                             .arg(m_db.qualified(Scope::Company, QStringLiteral("Mskk"))),
                         {}, [&](const Row& r) {
                             const QByteArray code = r.utf8(0).toByteArray();
                             if (m_activities.contains(code)) return true;
                             const QByteArrayView kind = r.utf8(1).trimmed();
                             m_activities.insert(code, kind.isEmpty() || kind == "2"   ? ActivityGroup::Production
                                                       : kind == "3"                     ? ActivityGroup::Agricultural
                                                                                         : ActivityGroup::None);
                             return true;
                         });

        // The tax-only accounts that route into the E3 with a code and breakdown line that exist.
        m_db.forEach(QStringLiteral("SELECT Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisE3Code, TaxisE3Prosimo, "
                                    "TaxisE3Code2 FROM %1 WHERE TaxisE3 <> 0 AND TaxisE3Code <> ''")
                         .arg(m_db.qualified(Scope::Shared, QStringLiteral("Log"))),
                     {}, [&](const Row& r) {
                         TaxOnlyRoute route;
                         route.code = digitsValue(r.utf8(5), 3);
                         if (route.code < 1 || route.code > 999) return true;
                         const QByteArrayView line = r.utf8(7);
                         route.line = line.trimmed().isEmpty() ? 0 : digitsValue(line, 3);
                         if (route.line < 0 || route.line > 99) return true;
                         route.sign = r.utf8(6) == "+" ? 1 : -1;
                         m_taxOnly.insert(vat::accountKey(r.integer(0), r.utf8(1), r.utf8(2), r.integer(3), r.integer(4)), route);
                         return true;
                     });
    }

    ActivityGroup activityOf(QByteArrayView mskkCode) const {
        switch (m_rule) {
        case ActivityRule::Production: return ActivityGroup::Production;
        case ActivityRule::Agricultural: return ActivityGroup::Agricultural;
        case ActivityRule::None: return ActivityGroup::None;
        case ActivityRule::ByActivity: break;
        }
        return m_activities.value(QByteArray::fromRawData(mskkCode.data(), mskkCode.size()), ActivityGroup::None);
    }

    enum Col { cAA, cNbr, cLogCode, cLogType, cPrime, cSec, cFpaType, cFpaKat, cNet, cVat, cTotal, cEkpFpa, cMskk };

    void scan(const QString& dateFrom, const QString& dateTo) {
        // Every document of the year dated in the range, read in key order (its place on disk),
        // then their lines in the order they lie; the accumulator sums them in date order. A
        // missing document type counts +1, a missing counterparty as domestic.
        vat::DatedDocuments docs;
        docs.read(m_db, {dateFrom, dateTo, qint64(m_company.CurrentXrisiCode),
                         QStringLiteral("CASE WHEN NoSyn = 0 AND CustAFM <> '' THEN CustAFM END"),
                         QStringLiteral("CountryType")});
        Accumulator acc(docs.dates().size());
        m_acc = &acc;
        const bool gross = m_company.NoFPA == 1;
        docs.forEachLine(QStringLiteral("k.LogCode, k.LogType, k.LogPrimeLog, k.LogSecLog, k.LogFPAType, k.LogFPAKat, "
                                        "k.KathariAxia, k.AxiaFPA, k.TotalAxia, k.EkpFPA, k.MSKKCode"),
                         [&](const Row& r, quint32 doc) {
                             const vat::DatedDocuments::Doc& d = docs.docs()[doc];
                             m_sign = double(d.sign);
                             m_country = d.kind;
                             acc.setLine(d.date, doc, r.integer(cNbr));
                             line(r, gross);
                         },
                         {cNet, cVat, cTotal});
        const QString damage = docs.damageMessage(m_db);
        showDamage(damage);
        acc.settle();
        transfer();
        m_acc = nullptr;
    }

    void line(const Row& r, bool gross) {
        const QByteArrayView code = r.utf8(cLogCode);
        if (code.isEmpty()) return;
        const double sign = m_sign;
        const char kind = code[0];
        if (kind == '0') {
            const auto it = m_taxOnly.constFind(vat::accountKey(r.integer(cLogType), r.utf8(cPrime), r.utf8(cSec),
                                                           r.integer(cFpaType), r.integer(cFpaKat)));
            if (it == m_taxOnly.cend()) return;
            m_acc->addCode(it->code, it->line, r.number(cNet) * sign * it->sign);
            return;
        }
        if (kind != '1' && kind != '2' && kind != '6' && kind != '7') return;
        if (code.size() < 5) return;
        const int g = twoDigits(code[0], code[1]);
        const int s = twoDigits(code[3], code[4]);
        if (g < 0 || s < 0) return;
        // The country column; a country type without a column adds nothing where one is needed.
        const qint64 country = m_country;
        const int col = country >= 0 && country <= 2 ? int(country) + 1 : 0;
        const auto byCountry = [&](int group, int second, double v) {
            if (col > 0) m_acc->addGroup(group, second, col, v);
        };
        const auto grossOrNet = [&] { return (gross ? r.number(cTotal) : r.number(cNet)) * sign; };
        switch (kind) {
        case '1': byCountry(g, s, grossOrNet()); return;
        case '2':
            if (g == 24) {
                const ActivityGroup a = activityOf(r.utf8(cMskk));
                if (a != ActivityGroup::None) byCountry(a == ActivityGroup::Production ? 24 : 25, s, grossOrNet());
            } else {
                byCountry(g, s, grossOrNet());
            }
            return;
        case '6':
            if (r.integer(cEkpFpa) >= 1) {
                m_acc->addGroup(63, 0, 1, r.number(cVat) * sign);
                m_acc->addGroup(g, s, 1, r.number(cNet) * sign);
            } else {
                m_acc->addGroup(g, s, 1, grossOrNet());
            }
            return;
        case '7': {
            const double net = r.number(cNet) * sign;
            if (g == 70 || g == 73) {
                byCountry(g, s, net);
            } else if (g == 71 || g == 72) {
                const ActivityGroup a = activityOf(r.utf8(cMskk));
                if (a != ActivityGroup::None) byCountry(a == ActivityGroup::Production ? 71 : 72, s, net);
            } else if (g == 75 && s == 20) {
                byCountry(75, 20, net);
            } else if (g == 74 || g == 75 || g == 76) {
                m_acc->addGroup(g, 0, 1, net);
            }
            return;
        }
        default: return;
        }
    }

    // ---- The transfer into the record ---------------------------------------------------------

    double G(int g, int s, int c) const { return m_acc->group(g, s, c); }
    double C(int n, int j) const { return m_acc->code(n, j); }

    // Amounts beyond what the record keeps to the cent are read and written as worked out.
    long double sum(std::span<const Real48> b, int from, int to) const {
        long double t = 0;
        for (int k = from; k <= to; ++k) t += m_rec.amount(b[size_t(k)]);
        return t;
    }

    // Element 0 of the code's block := the sum of lines 1 to last; the code's amount := element 0.
    void total(int code, int last) {
        const std::span<Real48> b = m_rec.Details.pinBlock(code);
        m_rec.setAmount(b[0], sum(b, 1, last));
        m_rec.setAmount(m_rec.Details.Codes[code], m_rec.amount(b[0]));
    }

    // Element k of the total block := the sum of element k of the four column blocks, k = 0..last.
    void columnTotal(int totalCode, std::initializer_list<int> columns, int last) {
        const std::span<Real48> t = m_rec.Details.pinBlock(totalCode);
        for (int k = 0; k <= last; ++k) {
            long double v = 0;
            for (int c : columns) v += m_rec.amount(m_rec.Details.pinBlock(c)[size_t(k)]);
            m_rec.setAmount(t[size_t(k)], v);
        }
    }

    void setLine(int code, int k, long double v) { m_rec.setAmount(m_rec.Details.pinBlock(code)[size_t(k)], v); }
    void setCode(int code, long double v) { m_rec.setAmount(m_rec.Details.Codes[code], v); }

    void transfer() {
        // 1. Sales of goods and services.
        static constexpr std::pair<int, int> kSales[] = {{70, 161}, {71, 261}, {72, 361}, {73, 461}};
        for (const auto& [g, n] : kSales) {
            setLine(n, 1, (long double)C(n, 1) + G(g, 0, 1));
            if (n != 461) setLine(n, 2, (long double)C(n, 2) + G(g, 10, 1));
            setLine(n, 3, (long double)C(n, 3) + G(g, 1, 1));
            if (n != 461) setLine(n, 4, (long double)C(n, 4) + G(g, 11, 1));
            setLine(n, 5, (long double)C(n, 5) + G(g, 0, 2) + G(g, 1, 2));
            setLine(n, 6, (long double)C(n, 6) + G(g, 0, 3) + G(g, 1, 3));
            total(n, 7);
        }
        columnTotal(561, {161, 261, 361, 461}, 7);

        // 2. Sales of fixed assets, from 75.20.
        setLine(800, 1, (long double)C(800, 1) + G(75, 20, 1));
        setLine(800, 3, (long double)C(800, 3) + G(75, 20, 2));
        setLine(800, 4, (long double)C(800, 4) + G(75, 20, 3));
        total(800, 4);
        columnTotal(880, {800, 820, 840, 860}, 4);

        // 3. Subsidies, interest income, unusual income and gains.
        setCode(196, (long double)C(196, 0) + G(74, 0, 1));
        setCode(163, (long double)C(163, 0) + G(76, 0, 1));
        setCode(170, (long double)C(170, 0) + G(75, 0, 1));

        // 4. Purchases of tangible fixed assets, from group 10.
        setLine(802, 1, (long double)C(802, 1) + G(10, 0, 1) + G(10, 14, 1) + G(10, 16, 1));
        setLine(802, 2, (long double)C(802, 2) + G(10, 1, 1));
        setLine(802, 3, (long double)C(802, 3) + G(10, 0, 2) + G(10, 1, 2));
        setLine(802, 4, (long double)C(802, 4) + G(10, 0, 3) + G(10, 1, 3));
        total(802, 4);
        columnTotal(882, {802, 822, 842, 862}, 4);

        // 5. Merchandise, from group 20.
        setCode(101, (long double)C(101, 0) + G(20, 5, 1));
        setCode(104, (long double)C(104, 0) + G(20, 6, 1));
        setLine(102, 1, (long double)C(102, 1) + G(20, 0, 1));
        setLine(102, 2, (long double)C(102, 2) + G(20, 1, 1));
        setLine(102, 3, (long double)C(102, 3) + G(20, 14, 1));
        setLine(102, 4, (long double)C(102, 4) + G(20, 0, 2) + G(20, 1, 2) + G(20, 10, 2) + G(20, 11, 2));
        setLine(102, 5, (long double)C(102, 5) + G(20, 0, 3) + G(20, 1, 3) + G(20, 10, 3) + G(20, 11, 3));
        setLine(102, 6, (long double)C(102, 6) + G(20, 10, 1) + G(20, 11, 1));
        total(102, 6);

        // 6. to 8. Animals and plants (group 22), raw materials of the production (24) and of the
        // agricultural-biological activity (25): opening and closing stock, purchases by kind.
        static constexpr std::array<int, 4> kStocks[] = {{22, 312, 313, 315}, {24, 201, 202, 204}, {25, 301, 302, 304}};
        for (const auto& [g, opening, block, closing] : kStocks) {
            setCode(opening, (long double)C(opening, 0) + G(g, 5, 1));
            setCode(closing, (long double)C(closing, 0) + G(g, 6, 1));
            setLine(block, 1, (long double)C(block, 1) + G(g, 0, 1));
            setLine(block, 2, (long double)C(block, 2) + G(g, 1, 1));
            setLine(block, 3, (long double)C(block, 3) + G(g, 0, 2) + G(g, 1, 2));
            setLine(block, 4, (long double)C(block, 4) + G(g, 0, 3) + G(g, 1, 3));
            total(block, 5);
        }

        // 9. Employee benefits, from group 60; the other activity columns emptied.
        const long double wages = (long double)C(181, 1) + G(60, 0, 1);
        const long double contributions = (long double)C(181, 2) + G(60, 3, 1);
        const long double benefits = (long double)C(181, 3) + G(60, 2, 1);
        for (int c : {281, 381, 481}) {
            for (int k = 0; k <= 3; ++k) setLine(c, k, 0);
            setCode(c, 0);
        }
        setLine(181, 1, wages);
        setLine(181, 2, contributions);
        setLine(181, 3, benefits);
        total(181, 3);
        columnTotal(581, {181, 281, 381, 481}, 3);

        // 10. Various operating expenses, from the groups 61 to 64.
        const auto cells = [&](int g, std::initializer_list<int> seconds) {
            long double t = 0;
            for (int s : seconds) t += G(g, s, 1);
            return t;
        };
        const std::pair<int, long double> expenses[] = {
            {7, (long double)C(185, 7) + G(64, 90, 1)},
            {9, (long double)C(185, 9) + G(61, 0, 1) + G(61, 3, 1)},
            {11, (long double)C(185, 11) + G(62, 0, 1) + G(62, 1, 1)},
            {12, (long double)C(185, 12) + G(62, 2, 1)},
            {13, (long double)C(185, 13) + G(62, 3, 1)},
            {14, (long double)C(185, 14) + G(62, 4, 1)},
            {15, (long double)C(185, 15) + G(64, 2, 1)},
            {16, (long double)C(185, 16) + cells(62, {5, 7, 98}) + cells(63, {0, 1, 3, 4, 97, 98}) +
                     cells(64, {0, 1, 3, 5, 6, 7, 8, 98})},
        };
        for (int c : {285, 385, 485}) {
            setLine(c, 0, 0);
            for (const auto& [k, v] : expenses) setLine(c, k, 0);
            setCode(c, 0);
        }
        for (const auto& [k, v] : expenses) setLine(185, k, v);
        total(185, 16);
        columnTotal(585, {185, 285, 385, 485}, 16);

        // 11. Interest expense and 12. depreciation: the code's cell is its line 1.
        for (int c : {286, 386, 486}) setCode(c, 0);
        setCode(186, (long double)C(186, 1) + G(65, 1, 1));
        for (int c : {287, 387, 487}) setCode(c, 0);
        setCode(187, (long double)C(187, 1) + G(66, 0, 1));
    }

    Database& m_db;
    const EdraRec& m_company;
    E3Record& m_rec;
    Accumulator* m_acc = nullptr;  // while the period is summed
    double m_sign = 1;  // the line's document's
    qint64 m_country = 0;
    ActivityRule m_rule = ActivityRule::None;
    QHash<QByteArray, ActivityGroup> m_activities;
    QHash<QByteArray, TaxOnlyRoute> m_taxOnly;
};

}  // namespace

void ComputeE3FromBooks(Database& db, const EdraRec& company, const QString& dateFrom, const QString& dateTo,
                        E3Record& rec) {
    Computation(db, company, rec).run(dateFrom, dateTo);
}

bool isRoutedCell(int code, int line) {
    static const QSet<int> cells = [] {
        Database none;  // the transfer reads no table
        const EdraRec company;
        auto scratch = std::make_unique<E3Record>();
        return Computation(none, company, *scratch).cellsRead();
    }();
    if (code < 1 || code > 999 || line > 99) return false;
    if (line >= 0) return cells.contains(code * 100 + line);
    for (int j = 0; j <= 99; ++j)
        if (cells.contains(code * 100 + j)) return true;
    return false;
}

}  // namespace vlt::e3
