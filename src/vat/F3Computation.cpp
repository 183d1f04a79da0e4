#include "vat/F3Computation.h"

#include <QHash>
#include <cmath>
#include <vector>

#include "core/Common.h"
#include "core/DataModule.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "vat/ComputedBoxes.h"
#include "vat/F2Computation.h"
#include "vat/PackedRecord.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {

namespace {

// Boxes of page 1: 301-311, 331-337, 341-344, 351-358, 371-378, 401-404, 411-413, 420, 501-503,
// 511-513.
constexpr auto kPage1 = [] {
    std::array<int, 52> out{};
    size_t n = 0;
    const int ranges[][2] = {{301, 311}, {331, 337}, {341, 344}, {351, 358}, {371, 378},
                             {401, 404}, {411, 413}, {420, 420}, {501, 503}, {511, 513}};
    for (const auto& r : ranges)
        for (int b = r[0]; b <= r[1]; ++b) out[n++] = b;
    return out;
}();

// Boxes of page 2: table Β1 (columns 60i..66i, rows 1..6, totals 620..670), Β2 (70i..76i, rows
// 1..9, totals 720 and 770) and Γ1 (80i..84i, rows 1..6, totals 820..850).
constexpr auto kPage2 = [] {
    std::array<int, 147> out{};
    size_t n = 0;
    for (int b = 600; b <= 670; ++b) {
        const int row = b % 10;
        if ((row >= 1 && row <= 6) || (row == 0 && b >= 620)) out[n++] = b;
    }
    for (int b = 700; b <= 770; ++b) {
        const int row = b % 10;
        if (row >= 1 || b == 720 || b == 770) out[n++] = b;
    }
    for (int b = 800; b <= 850; ++b) {
        const int row = b % 10;
        if ((row >= 1 && row <= 6) || (row == 0 && b >= 820)) out[n++] = b;
    }
    return out;
}();

// The boxes and rate groups of a regime and class.
struct F3Route {
    int in;
    int out;
    int group;      // ComputeFromBooks
    double rate2010;  // ComputeFromBooks2010: the line's rate that keeps the group ...
    int group2010;    // ... and the group of any other rate
};

// Regime 1 or 2, class 1..3 (4..6 as 1..3 in the transitional computation); null otherwise.
const F3Route* f3RouteOf(int fpaType, int fpaKat, bool transitional) {
    static constexpr F3Route kRoutes[2][3] = {
        {{353, 303, 6, 19, 13}, {351, 301, 4, 9, 11}, {352, 302, 2, 4.5, 9}},
        {{356, 306, 5, 13, 12}, {354, 304, 3, 6, 10}, {355, 305, 1, 3, 8}}};
    if (fpaType != 1 && fpaType != 2) return nullptr;
    int k = fpaKat;
    if (transitional && k >= 4 && k <= 6) k -= 3;
    if (k < 1 || k > 3) return nullptr;
    return &kRoutes[fpaType - 1][k - 1];
}

constexpr int kExemptGroup = 7;

double f3GroupRate(int group, bool transitional, bool before2010) {
    static constexpr double kBefore[13] = {3, 4.5, 6, 9, 13, 19, 0, 4, 5, 7, 10, 15, 21};
    static constexpr double kFrom2010[7] = {4, 5, 7, 10, 15, 21, 0};
    if (!transitional && !before2010) return kFrom2010[group - 1];
    return kBefore[group - 1];
}

QString f3RateText(double rate) { return greek::formatFixed(rate, rate == std::floor(rate) ? 0 : 1, false); }
QString f3AmountText(double v) { return greek::formatFixed(v, 2, true); }

// An activity's purchases of goods in one rate group.
struct F3AgoresRec {
    QByteArray MskkCode;
    double F4 = 0;
    double F5 = 0;
    double Amount = 0;
};

class F3Run {
public:
    F3Run(Database& db, const EdraRec& company, const F3ComputeArgs& args, F3Rec& rec, F3ReturnSums& sums,
          bool transitional, const F3ShownAs& shownAs)
        : m_db(db), m_company(company), m_args(args), m_rec(rec), m_sums(sums), m_transitional(transitional),
          m_shownAs(shownAs), m_groups(transitional ? 13 : 7) {}

    QString run() {
        m_sums.Box412Amount = m_args.Box412Amount;
        m_sums.BooksOtherAdditions = 0;
        m_sums.PeriodEnd = m_args.DateTo;
        loadActivities();
        readReturnPeriod(m_db, m_company.CurrentXrisiCode, m_args, m_rec, true,
                         [&](const PeriodDocument& d, const PeriodLine& l, const TaxOnlyAccounts& accounts) {
                             line(d, l, accounts);
                         });
        // The quarter follows the period's dates: the one in which the period starts.
        const PeriodBox box = periodBoxOf(m_args.DateFrom, m_args.DateTo);
        const int quarter = box.quarter ? box.quarter : box.month ? (box.month - 1) / 3 + 1 : 0;
        if (quarter) m_rec.setFlag(QStringLiteral("sb008Trimhno"), quarter, true);
        // The quarter's figures before page 2 is filled from the purchases, from which the return
        // is made again without a routing code's amounts.
        if (!m_lost.isEmpty()) m_scanned = m_rec;
        QString notice = pageTwo(m_rec);
        const QStringList named = namedRoutes();
        if (!named.isEmpty()) {
            if (!notice.isEmpty()) notice += QStringLiteral("\n\n");
            notice += droppedMessage(named);
        }
        return notice;
    }

private:
    void add(int box, double v) { m_rec.setAmounts(box, m_rec.Amounts(box) + v); }

    void loadActivities() {
        // Each code with the coefficients of its first row in table order.
        ActivityCoefficients activities = readActivityCoefficients(m_db);
        m_mskk = std::move(activities.values);
        m_mskkUnread = std::move(activities.unread);
    }

    double lineRateTax(const PeriodLine& l, double net) const { return RoundCents(l.FPAValue * net / 100); }

    void line(const PeriodDocument& doc, const PeriodLine& l, const TaxOnlyAccounts& accounts) {
        const double net = l.KathariAxia * doc.sign;
        const double vat = l.AxiaFPA * doc.sign;
        if (l.LogType == 3) {
            taxOnly(accounts, l, net, vat);
            return;
        }
        if (doc.ParType == 1) return;  // outputs are presumed, not booked
        if (l.LogFPAType != 1 && l.LogFPAType != 2) return;
        if (l.LogFPAKat == 0) {
            if (doc.ParType != 2) return;
            const int group = lineGroup(doc, l);
            if (group >= 10 && group <= 19) {
                add(344, net);
            } else if (group >= 20 && group <= 29) {
                add(310, net);
                m_sums.BooksInputVat += vat;
                purchase(kExemptGroup, l, net);
            }
            if (doc.kind == 1) add(341, net);
            return;
        }
        const F3Route* route = f3RouteOf(l.LogFPAType, l.LogFPAKat, m_transitional);
        if (!route) return;
        const int group = lineGroup(doc, l);
        if (group >= 10 && group <= 19) {
            add(route->in, net);
            add(344, net);
            m_sums.BooksInputVat += vat;
            if (m_transitional) m_sums.OldRatesInputVat[size_t(route->in - 351)] += lineRateTax(l, net);
        } else if (group >= 20 && group <= 29) {
            add(route->in, net);
            m_sums.BooksInputVat += vat;
            if (m_transitional) m_sums.OldRatesInputVat[size_t(route->in - 351)] += lineRateTax(l, net);
            int rateGroup = route->group;
            if (m_transitional && std::fabs(l.FPAValue - route->rate2010) > 1e-9) rateGroup = route->group2010;
            purchase(rateGroup, l, net);
        } else if (group >= 60 && group <= 69 && l.EkpFPA != 1) {
            add(357, net);
            add(377, vat);
        }
        if (doc.kind == 1) {  // acquisition from the European Union: the VAT is self-assessed
            add(route->out, net);
            add(341, net);
            m_sums.BooksOutputVat += vat;
            if (m_transitional) m_sums.OldRatesOutputVat[size_t(route->out - 301)] += lineRateTax(l, net);
        }
    }

    void taxOnly(const TaxOnlyAccounts& accounts, const PeriodLine& l, double net, double vat) {
        const TaxOnlyRouting* t = accounts.find(l);
        if (!t || !t->TaxisFPAPer) return;
        const int c = routingCode(l, t->TaxisFPAPerCode);
        // A box of a rate, a coefficient or a percentage keeps what it holds: the net is named.
        const double applied = m_lost.takesAmount(c) ? net : 0;
        applyF3RoutingCode(m_rec, m_sums, c, applied, vat, t->TaxisType);
        if (c < 1) return;
        double lineVat = 0;
        if (m_transitional && t->TaxisType == 1 && c >= 301 && c <= 306) {
            lineVat = lineRateTax(l, net);
            m_sums.OldRatesOutputVat[size_t(c - 301)] += lineVat;
        }
        if (m_transitional && t->TaxisType == 2 && c >= 351 && c <= 356) {
            lineVat = lineRateTax(l, net);
            m_sums.OldRatesInputVat[size_t(c - 351)] += lineVat;
        }
        // Whether the amount reaches its box is decided once the return is made (namedRoutes).
        m_lost.add(lineAccount(l), c, net, vat, t->TaxisType, applied, lineVat);
    }

    // The accounts whose routed amount does not stand in its box of the return as its window
    // shows and stores it, one line each; the return as built leaves out their boxes.
    QStringList namedRoutes() {
        return settleRoutes<F3Rec, F3ReturnSums>(
            m_lost, [this](const LostRoutes::Removed& removed, F3Rec& rec, F3ReturnSums& sums) { figuresWithout(removed, rec, sums); },
            m_shownAs, m_rec, m_sums);
    }

    // The quarter's figures with the removed parts of the routes taken out, page 2 filled again.
    void figuresWithout(const LostRoutes::Removed& removed, F3Rec& rec, F3ReturnSums& sums) const {
        sums = m_sums;
        if (removed.empty()) {
            rec = m_rec;
            return;
        }
        rec = m_scanned;
        m_lost.forEachRemoved(removed, [&](int code, const LostRoutes::Applied& a, int parts) {
            applyF3RoutingCode(rec, sums, code, -a.net, -a.vat, a.taxisType, parts);
            if (!(parts & RoutedBoxes)) return;
            // The VAT at the line's own rate is the box's.
            if (a.taxisType == 1 && code >= 301 && code <= 306) sums.OldRatesOutputVat[size_t(code - 301)] -= a.lineVat;
            if (a.taxisType == 2 && code >= 351 && code <= 356) sums.OldRatesInputVat[size_t(code - 351)] -= a.lineVat;
        });
        pageTwo(rec);
    }

    // Adds a purchase of goods to its activity's entry in the rate group; a line without an
    // activity reaches none of the tables of page 2.
    void purchase(int group, const PeriodLine& l, double net) {
        if (l.MSKKCode.isEmpty()) return;
        // An activity whose coefficient the reading refuses takes no row: kept aside and listed.
        const bool unread = m_mskkUnread.contains(l.MSKKCode.toByteArray());
        std::vector<F3AgoresRec>& entries = (unread ? m_unreadAgores : m_agores)[size_t(group - 1)];
        QHash<QByteArray, size_t>& index = (unread ? m_unreadAgoresIndex : m_agoresIndex)[size_t(group - 1)];
        const auto found = index.constFind(l.MSKKCode.toByteArray());
        if (found != index.cend()) {
            entries[*found].Amount += net;
            return;
        }
        F3AgoresRec e;
        e.MskkCode = l.MSKKCode.toByteArray();
        // An activity the company does not have carries no coefficients, so its row shows for
        // the user to correct.
        const auto it = m_mskk.constFind(e.MskkCode);
        if (it != m_mskk.cend()) {
            e.F4 = it->first;
            e.F5 = it->second;
        }
        e.Amount = net;
        index.insert(e.MskkCode, entries.size());
        entries.push_back(e);
    }

    // The tables of page 2 from the purchases, into rec; what they have no row for.
    QString pageTwo(F3Rec& rec) const {
        const auto add = [&rec](int box, double v) { rec.setAmounts(box, rec.Amounts(box) + v); };
        const bool before2010 = QString(m_company.XrisiStartDate).mid(2, 1) < QLatin1String("1");
        QStringList left;
        int j = 0, k = 0;
        for (int g = 1; g <= m_groups; ++g) {
            const std::vector<F3AgoresRec>& entries = m_agores[size_t(g - 1)];
            if (entries.empty()) continue;
            const double r = f3GroupRate(g, m_transitional, before2010);
            if (j == 6) {
                // Tables Β1 and Γ1 have six rate rows.
                QStringList codes;
                double total = 0;
                for (const F3AgoresRec& e : entries) {
                    codes << QString::fromUtf8(e.MskkCode);
                    total += e.Amount;
                }
                left << QStringLiteral("Συντελεστής %1%: δραστηριότητες %2, αγορές %3 (οι πίνακες Β1 και Γ1 έχουν "
                                       "έξι γραμμές συντελεστή)")
                            .arg(f3RateText(r), codes.join(QStringLiteral(", ")), f3AmountText(total));
                continue;
            }
            ++j;
            rec.setAmounts(600 + j, r);
            rec.setAmounts(800 + j, r);
            for (const F3AgoresRec& e : entries) {
                ++k;
                if (k > 9) {
                    left << QStringLiteral("Δραστηριότητα %1 με συντελεστή %2%: αγορές %3 (ο πίνακας Β2 έχει εννέα "
                                           "γραμμές)")
                                .arg(QString::fromUtf8(e.MskkCode), f3RateText(r), f3AmountText(e.Amount));
                    continue;
                }
                // A coefficient on sales of 0 or less gives the quotient 0.
                const double quotient = e.F5 > 0 ? e.F4 / e.F5 : 0;
                rec.setAmounts(700 + k, r);
                rec.setAmounts(710 + k, e.Amount);
                rec.setAmounts(730 + k, e.F4);
                rec.setAmounts(740 + k, e.F5);
                rec.setAmounts(750 + k, RoundCents(quotient));
                add(610 + j, e.Amount);
                add(810 + j, e.Amount * RoundThousandths(quotient));
            }
        }
        for (int g = 1; g <= m_groups; ++g)
            for (const F3AgoresRec& e : m_unreadAgores[size_t(g - 1)])
                left << QStringLiteral("Δραστηριότητα %1 με συντελεστή %2%: αγορές %3 (%4)")
                            .arg(QString::fromUtf8(e.MskkCode), f3RateText(f3GroupRate(g, m_transitional, before2010)),
                                 f3AmountText(e.Amount), m_mskkUnread.value(e.MskkCode));
        if (left.isEmpty()) return {};
        return QStringLiteral("Οι πίνακες της δεύτερης σελίδας δεν έχουν γραμμή για τα παρακάτω, που έμειναν εκτός "
                              "δήλωσης:\n") +
               left.join(QLatin1Char('\n'));
    }

    Database& m_db;
    const EdraRec& m_company;
    const F3ComputeArgs& m_args;
    F3Rec& m_rec;
    F3ReturnSums& m_sums;
    bool m_transitional;
    const F3ShownAs& m_shownAs;
    LostRoutes m_lost{PeriodicReturn::F3};
    F3Rec m_scanned;
    int m_groups;
    // Each group's entries in the order their activities first came, and where each activity is.
    std::vector<std::vector<F3AgoresRec>> m_agores = std::vector<std::vector<F3AgoresRec>>(13);
    std::vector<QHash<QByteArray, size_t>> m_agoresIndex = std::vector<QHash<QByteArray, size_t>>(13);
    // The same of the activities whose coefficient the reading refuses: named, in no table.
    std::vector<std::vector<F3AgoresRec>> m_unreadAgores = std::vector<std::vector<F3AgoresRec>>(13);
    std::vector<QHash<QByteArray, size_t>> m_unreadAgoresIndex = std::vector<QHash<QByteArray, size_t>>(13);
    QHash<QByteArray, std::pair<double, double>> m_mskk;
    QHash<QByteArray, QString> m_mskkUnread;  // an activity whose coefficient the reading refuses
};

// The output box 301..306 of a rate of table Γ1; 0 for a rate of no box.
int outputOfRate(double rate) {
    struct Pair {
        double a, b;
        int box;
    };
    static constexpr Pair kPairs[] = {{9, 10, 301}, {4.5, 5, 302}, {19, 21, 303}, {6, 7, 304}, {3, 4, 305}, {13, 15, 306}};
    for (const Pair& p : kPairs)
        if (std::fabs(rate - p.a) < 1e-9 || std::fabs(rate - p.b) < 1e-9) return p.box;
    return 0;
}

}  // namespace

std::span<const int> f3Page1Boxes() { return kPage1; }
std::span<const int> f3Page2Boxes() { return kPage2; }

void applyF3RoutingCode(F3Rec& rec, F3ReturnSums& sums, int c, double net, double vat, int taxisType, int parts) {
    applyRoutingCode(rec, sums.BooksOutputVat, sums.BooksInputVat, sums.BooksOtherAdditions, c, net, vat, taxisType, parts);
}

QString ComputeFromBooks(Database& db, const EdraRec& company, const F3ComputeArgs& args, F3Rec& rec,
                         F3ReturnSums& sums, const F3ShownAs& shownAs) {
    return F3Run(db, company, args, rec, sums, false, shownAs).run();
}

QString ComputeFromBooks2010(Database& db, const EdraRec& company, const F3ComputeArgs& args, F3Rec& rec,
                             F3ReturnSums& sums, const F3ShownAs& shownAs) {
    return F3Run(db, company, args, rec, sums, true, shownAs).run();
}

bool IsF3OldRatePeriod(const EdraRec& company, const QString& endStored) {
    if (endStored.isEmpty()) return false;
    if (QString(company.XrisiStartDate).mid(2, 1) != QLatin1String("1")) return false;
    return endStored <= QLatin1String("2010/03/31") ||
           (endStored <= QLatin1String("2010/06/30") && QString(company.Code072) == QLatin1String("1"));
}

void ControlsToRecord(F3Rec& rec, const QDate& today) {
    const F3Rec shown = rec;
    KeepShownFields(rec, shown, today,
                    {"DoyDescr", "DoyCode", "Year", "DateApo", "DateEos", "Code013", "Name", "FatherName", "Title", "Address",
                     "Dhmos", "Tk", "Phone", "AtType", "AtNum", "Notes", "Olografos"},
                    {{"sb008Trimhno", 4}, {"sb010", 2}, {"sb011", 1}, {"sb012", 3}, {"sb110", 2}});
    rec.setInt32(QStringLiteral("Ekproth"), shown.int32(QStringLiteral("Ekproth")));
    if (rec.flag(QStringLiteral("sb010"), 1))
        rec.setDescr(descrAmending());
    else if (rec.flag(QStringLiteral("sb010"), 2))
        rec.setDescr(descrRevoking());
    else if (rec.flag(QStringLiteral("sb012"), 1) || rec.flag(QStringLiteral("sb012"), 2) ||
             rec.flag(QStringLiteral("sb012"), 3))
        rec.setDescr(descrExtraordinary());
    else
        rec.setDescr(descrInitial());
    for (int box : kPage1) KeepShownBox(rec, shown, box);
    for (int box : kPage2) KeepShownBox(rec, shown, box);
    const QString pairs = QStringLiteral("sb201");
    for (int i = 1; i <= 9; ++i) {
        const bool first = shown.flag(pairs, 2 * i - 1);
        rec.setFlag(pairs, 2 * i - 1, first);
        rec.setFlag(pairs, 2 * i, !first && shown.flag(pairs, 2 * i));
    }
}

void AutoCalcVat(F3Rec& rec, const F3ReturnSums& sums, const F3CalcOptions& options) {
    const auto A = [&rec](int box) { return rec.Amounts(box); };
    const auto set = [&rec](int box, double v) { rec.setAmounts(box, v); };
    const auto addTo = [&rec](int box, double v) { rec.setAmounts(box, rec.Amounts(box) + v); };
    const auto sum = [&rec](int from, int to) {
        double s = 0;
        for (int b = from; b <= to; ++b) s += rec.Amounts(b);
        return s;
    };
    // The VAT box at the rate of regime and class from its base box; a rate the reading refuses
    // leaves the box as it is.
    const auto vat = [&](int box, int base, int regime, int cls) {
        const size_t i = size_t((regime - 1) * 3 + cls - 1);
        if (!options.VatRatesUnread[i]) set(box, VatAmount(A(base), options.VatRates[i]));
    };

    // Table Β1.
    for (int t = 620; t <= 670; t += 10) set(t, 0);
    for (int i = 1; i <= 6; ++i) {
        set(640 + i, RoundCents(A(620 + i) * A(630 + i)));
        set(660 + i, RoundCents(A(610 + i) - (A(640 + i) + A(650 + i))));
        for (int c = 0; c < 6; ++c) addTo(620 + 10 * c, A(610 + 10 * c + i));
    }

    // Table Β2.
    set(720, 0);
    set(770, 0);
    const QString pairs = QStringLiteral("sb201");
    for (int i = 1; i <= 9; ++i) {
        const bool ratioKnown = A(740 + i) > 0;
        set(750 + i, ratioKnown ? RoundCents(A(730 + i) / A(740 + i)) : 0);
        const double margin = A(720 + i), ratio = A(750 + i);
        double out = 0;
        bool first = false, second = false;
        if (margin > 0 && margin >= ratio) {
            first = true;
            out = A(710 + i) * margin;
        } else if ((margin > 0 && margin < ratio) || (margin <= 0 && ratio > 0)) {
            // Box 750 + i above 0: its coefficient on sales is above 0.
            second = true;
            out = A(710 + i) * RoundThousandths(A(730 + i) / A(740 + i));
        }
        rec.setFlag(pairs, 2 * i - 1, first);
        rec.setFlag(pairs, 2 * i, second);
        set(760 + i, RoundCents(out));
        addTo(720, A(710 + i));
        addTo(770, A(760 + i));
    }

    // Table Γ1.
    for (int t = 820; t <= 850; t += 10) set(t, 0);
    for (int i = 1; i <= 6; ++i) {
        set(840 + i, A(810 + i) + A(820 + i) + A(830 + i));
        for (int c = 0; c < 4; ++c) addTo(820 + 10 * c, A(810 + 10 * c + i));
    }

    // Outputs from table Γ1: each box takes the sum of the rows of its rates.
    std::array<bool, 6> fed{};
    bool exemptFed = false;
    std::array<double, 6> outputs{}, outputVat{};
    double exempt = 0;
    for (int i = 1; i <= 6; ++i) {
        const double r = A(800 + i);
        if (const int box = outputOfRate(r)) {
            fed[size_t(box - 301)] = true;
            outputs[size_t(box - 301)] += A(840 + i);
            outputVat[size_t(box - 301)] += A(840 + i) * r / 100;
        } else if (r == 0 && A(810 + i) > 0) {
            exemptFed = true;
            exempt += A(840 + i);
        }
    }
    for (int k = 1; k <= 6; ++k) {
        if (options.oldRates) {
            set(300 + k, outputs[size_t(k - 1)]);
            set(330 + k, outputVat[size_t(k - 1)]);
        } else if (fed[size_t(k - 1)]) {
            set(300 + k, outputs[size_t(k - 1)]);
        }
    }
    if (exemptFed) set(310, exempt);
    set(307, sum(301, 306));
    set(311, A(307) + A(308) + A(309) + A(310));

    // Output VAT.
    if (options.oldRates) {
        for (int k = 1; k <= 6; ++k) set(330 + k, RoundCents(A(330 + k) + sums.OldRatesOutputVat[size_t(k - 1)]));
    } else {
        vat(331, 301, 1, 2);
        vat(332, 302, 1, 3);
        vat(333, 303, 1, 1);
        vat(334, 304, 2, 2);
        vat(335, 305, 2, 3);
        vat(336, 306, 2, 1);
    }
    set(337, sum(331, 336));
    set(358, sum(351, 357));

    // Input VAT.
    if (options.oldRates) {
        for (int k = 1; k <= 6; ++k)
            if (sums.OldRatesInputVat[size_t(k - 1)] > 0) set(370 + k, sums.OldRatesInputVat[size_t(k - 1)]);
    } else {
        vat(371, 351, 1, 2);
        vat(372, 352, 1, 3);
        vat(373, 353, 1, 1);
        vat(374, 354, 2, 2);
        vat(375, 355, 2, 3);
        vat(376, 356, 2, 1);
    }
    set(378, sum(371, 377));

    // Corrections from the books, additions and deductions.
    const double s = sum(371, 376);
    if (!options.noCalc402_412 && s <= sums.BooksInputVat) set(402, sums.BooksOtherAdditions + sums.BooksInputVat - s);
    set(404, A(401) + A(402) + A(403));
    if (!options.XrisiProrataUnread || A(377) == 0) set(411, A(377) * options.XrisiProrata / 100);
    if (!options.noCalc402_412) {
        // Box 412 starts from the small debit carried from the previous quarter.
        set(412, sums.Box412Amount + (A(337) <= sums.BooksOutputVat ? sums.BooksOutputVat - A(337) : 0) +
                     (s >= sums.BooksInputVat ? s - sums.BooksInputVat : 0));
    }
    set(413, A(411) + A(412));
    set(420, A(378) + A(404) - A(413));

    // Settlement.
    const double d = std::fabs(A(337) - A(420));
    if (A(337) < A(420)) {
        for (int b : {511, 512, 513}) set(b, 0);
        set(501, d);
        set(502, d);
        rec.setText(QStringLiteral("Olografos"), QString());
    } else {
        for (int b : {501, 502, 503}) set(b, 0);
        set(511, d);
        set(512, d * rec.int32(QStringLiteral("Ekproth")) * 0.01);
        set(513, A(512) == 0 && A(511) <= 3 ? 0 : A(511) + A(512));
        rec.setText(QStringLiteral("Olografos"), AmountInWords(A(513)));
    }
}

void RecalculateReturn(TdmTables& dm, const EdraRec& company, F3Rec& rec, const F3ReturnSums& sums,
                       F3CalcOptions options, const QDate& today) {
    ControlsToRecord(rec, today);
    UnreadVatRates unread;
    dm.GetVatRates(rec.text(QStringLiteral("DateApo")), options.VatRates, unread);
    for (size_t i = 0; i < unread.size(); ++i) options.VatRatesUnread[i] = unread[i].has_value();
    // An extraordinary return shows no period end: the rule applies to the period's last day.
    QString end = storedDate(rec.text(QStringLiteral("DateEos")));
    if (end.isEmpty()) end = storedDate(sums.PeriodEnd);
    options.oldRates = IsF3OldRatePeriod(company, end);
    AutoCalcVat(rec, sums, options);
}

}  // namespace vlt::vat
