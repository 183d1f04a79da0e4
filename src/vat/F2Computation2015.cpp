/*
 * Fills the F2 periodic return of periods that start after the first quarter of 2015 from the
 * period's document lines, and works out its derived boxes. The layout, chosen by the period's
 * start date (f2LayoutOf), selects the stored boxes, the estimating rates and the settlement
 * formulas. Computation2015 receives every line from readReturnPeriod and adds the line's net and
 * VAT to boxes and to the booked VAT sums in F2ReturnSums. Tax-only lines go through
 * applyF2RoutingCode and are noted in m_lost, which namedRoutes then settles against the return as
 * shownAs makes it. RecalculateReturn then takes the record from the controls, reads the rates of
 * f2RateDate and runs AutoCalcVat, unless the last box (the switch) is 1.
 */
#include "vat/F2Computation2015.h"

#include <QLocale>
#include <cmath>

#include "core/Common.h"
#include "core/DataModule.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "vat/ComputedBoxes.h"
#include "vat/PackedRecord.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {

namespace {

// The flag pair shown as sb523_1 / sb523_2 takes the bytes at 465 and 466 of Details, which the
// older layout names sb110.
constexpr const char* kSb523 = "sb110";

// Boxes stored by every layout; withBoxes merges them with each layout's extra boxes.
constexpr int kBoxesCommon[] = {301, 302, 303, 304, 305, 306, 307, 310, 311, 312, 331, 332, 333, 334, 335, 336, 337,
                                342, 345, 348, 349, 361, 362, 363, 364, 365, 366, 367, 377, 381, 382, 383, 384, 385,
                                386, 387, 400, 401, 402, 403, 407, 410, 411, 422, 423, 428, 430, 470, 480, 483, 502,
                                503, 505, 508, 511, 981, 982, 983, 984, 985, 986, 991, 992, 993, 994, 995, 996};

// N must equal the common count plus the number of extras, or out[n++] runs past the array (a
// compile error in a constant expression). The insertion sort puts each extra in its place: 906
// lands between 511 and 981.
template <size_t N>
constexpr auto withBoxes(std::initializer_list<int> extra) {
    std::array<int, N> out{};
    size_t n = 0;
    for (int b : kBoxesCommon) out[n++] = b;
    for (int b : extra) out[n++] = b;
    // Ascending order.
    for (size_t i = 1; i < N; ++i)
        for (size_t j = i; j > 0 && out[j - 1] > out[j]; --j) std::swap(out[j - 1], out[j]);
    return out;
}

constexpr size_t kCommon = std::size(kBoxesCommon);
// Only the 2015 layout keeps box 501, the credit box of its settlement A.
constexpr auto kBoxes2015 = withBoxes<kCommon + 1>({501});
constexpr auto kBoxesLater = withBoxes<kCommon + 4>({404, 906, 907, 908});

// Output box of regime 1/2 and class 1..3; 0 for anything else.
int outputBox(int fpaType, int fpaKat) {
    // Class 1 maps to 303/306, class 2 to 301/304 and class 3 to 302/305. AutoCalcVat taxes these
    // boxes at the normal, reduced and super-reduced rate of the class. Example: regime 2, class 3
    // gives 305.
    static constexpr int kOut[2][3] = {{303, 301, 302}, {306, 304, 305}};
    if ((fpaType != 1 && fpaType != 2) || fpaKat < 1 || fpaKat > 3) return 0;
    return kOut[fpaType - 1][fpaKat - 1];
}

// The estimating rate of a regime and class on a document of that date.
double estimatingRate(F2Layout layout, int fpaType, int fpaKat, QByteArrayView parDate) {
    // No range check here: callers pass regime 1 or 2 and class 1..3 only, because line()
    // estimates only when outputBox is not 0.
    if (layout == F2Layout::TfiF2_2016_New) {
        static constexpr double kRates[2][3] = {{24, 13, 6}, {17, 9, 4}};
        return kRates[fpaType - 1][fpaKat - 1];
    }
    if (fpaKat == 3) {
        bool older = layout == F2Layout::TfiF2_2015;
        // Byte comparison of "yyyy/mm/dd" dates orders them by date, so a document of 2015/09/30
        // still takes 6.5 or 5.
        if (layout == F2Layout::TfiF2_2015_New) older = parDate < QByteArrayView("2015/10/01");
        if (fpaType == 1) return older ? 6.5 : 6;
        return older ? 5 : 4;
    }
    static constexpr double kRates[2][2] = {{23, 13}, {16, 9}};
    return kRates[fpaType - 1][fpaKat - 1];
}

// Holds references to the caller's args, record, sums and shownAs, so it must not outlive them;
// ComputeFromBooks uses it as a temporary.
class Computation2015 {
public:
    Computation2015(Database& db, int xrisiCode, F2Layout layout, const F2ComputeArgs& args, F2Rec& rec,
                    F2ReturnSums& sums, const F2ShownAs& shownAs)
        : m_db(db), m_xrisiCode(xrisiCode), m_layout(layout), m_args(args), m_rec(rec), m_sums(sums),
          m_twoCodes(layout == F2Layout::TfiF2_2016_New), m_shownAs(shownAs) {}

    // BooksInputVat and BooksOutputVat are not reset here, so the lines add to whatever sums holds
    // on entry.
    QStringList run() {
        m_sums.BooksOtherAdditions = 0;
        m_sums.TurnoverExclusion = 0;
        m_sums.PeriodEnd = m_args.DateTo;
        // readReturnPeriod sets sb110, the flag pair shown as sb523_1 / sb523_2.
        readReturnPeriod(m_db, m_xrisiCode, m_args, m_rec, false,
                         [&](const PeriodDocument& d, const PeriodLine& l, const TaxOnlyAccounts& accounts) {
                             line(d, l, accounts);
                         });
        // The period box follows the period's dates, not its number.
        const PeriodBox box = periodBoxOf(m_args.DateFrom, m_args.DateTo);
        // Month 1..12 or quarter 1..4 of the flag groups; a 0 from periodBoxOf sets neither flag.
        if (box.month) m_rec.setFlag(QStringLiteral("sb008Month"), box.month, true);
        if (box.quarter) m_rec.setFlag(QStringLiteral("sb008Trimhno"), box.quarter, true);
        // Runs after every line so that 981..986 hold the final 301..306.
        copyOutputsAside(m_rec);
        return namedRoutes();
    }

private:
    void add(int box, double v) { m_rec.setAmounts(box, m_rec.Amounts(box) + v); }

    void line(const PeriodDocument& doc, const PeriodLine& l, const TaxOnlyAccounts& accounts) {
        // doc.sign gives the line's amounts their sign, and every box and sum below takes the
        // signed value.
        const double net = l.KathariAxia * doc.sign;
        const double vat = l.AxiaFPA * doc.sign;
        // Tax-only lines reach boxes only through their account's routing code.
        if (l.LogType == 3) {
            taxOnly(accounts, l, net, vat);
            return;
        }
        if (l.LogFPAType != 1 && l.LogFPAType != 2) return;
        // Class 0 passes this check and gets output box 0, which takes the exempt paths.
        if (l.LogFPAKat < 0 || l.LogFPAKat > 3) return;
        const int out = outputBox(l.LogFPAType, l.LogFPAKat);
        // A sale: kinds 1 and 2 and exempt lines add only their net; only a taxed sale adds to the
        // booked output VAT.
        if (doc.ParType == 1) {
            if (doc.kind == 1)
                add(lineGroup(doc, l) == 73 ? 345 : 342, net);
            else if (doc.kind == 2)
                add(348, net);
            else if (out == 0)
                add(310, net);
            else {
                add(out, net);
                m_sums.BooksOutputVat += vat;
            }
            return;
        }
        // An exempt line of any other ParType than 2 adds nothing.
        if (out == 0) {  // exempt purchase
            if (doc.ParType == 2 && doc.kind == 1) add(364, net);
            if (doc.ParType == 2 && doc.kind == 2) add(363, net);
            return;
        }
        const int group = lineGroup(doc, l);
        // VAT of groups 60..69 without EkpFPA 1 goes to 377, which AutoCalcVat scales by the
        // pro-rata into 411. A line with EkpFPA 1 stops here and adds nothing else.
        if (group >= 60 && group <= 69 && l.EkpFPA != 1) add(377, vat);
        if (l.EkpFPA == 1) return;
        const auto estimate = [&] {
            // The VAT box takes the VAT at the estimating rate, while BooksInputVat takes the
            // booked VAT; AutoCalcVat moves the difference to 402 or 422. Example: net 100, regime
            // 1, class 1, 2016_New layout: 24.00 goes to 381.
            return EstimatedInputVat(m_layout, l.LogFPAType, l.LogFPAKat, net, QByteArrayView(doc.ParDate));
        };
        if (doc.kind == 1) {  // intra-community acquisition: the VAT is self-assessed
            add(out, net);
            add(364, net);
            add(384, vat);
            m_sums.BooksInputVat += vat;
            m_sums.BooksOutputVat += vat;
            // The same net stands in an output box, so TurnoverExclusion takes it back out of 312.
            m_sums.TurnoverExclusion += net;
        } else if (doc.kind == 2) {
            add(363, net);
            m_sums.BooksInputVat += vat;
            add(383, estimate());
        } else if (m_layout == F2Layout::TfiF2_2016_New &&
                   (l.LogCode.startsWith("10.14") || l.LogCode.startsWith("20.14"))) {
            // Taxed on the recipient.
            add(out, net);
            add(366, net);
            add(386, vat);
            m_sums.BooksInputVat += vat;
            m_sums.BooksOutputVat += vat;
            m_sums.TurnoverExclusion += net;
        } else if (m_layout == F2Layout::TfiF2_2016_New && l.LogCode.startsWith("10")) {
            add(362, net);  // investment goods
            m_sums.BooksInputVat += vat;
            add(382, estimate());
        } else {
            add(361, net);
            m_sums.BooksInputVat += vat;
            add(381, estimate());
        }
    }

    void taxOnly(const TaxOnlyAccounts& accounts, const PeriodLine& l, double net, double vat) {
        const TaxOnlyRouting* t = accounts.find(l);
        // A line whose account is not found, or not flagged TaxisFPAPer, adds nothing.
        if (!t || !t->TaxisFPAPer) return;
        if (!m_twoCodes) {
            applyCode(*t, l, routingCode(l, t->TaxisFPAPerCode), net, vat);
            return;
        }
        // Two codes, each with its sign; an empty code counts as 0 and is skipped.
        const auto code = [&](const QString& c) { return c.trimmed().isEmpty() ? 0 : routingCode(l, c); };
        const int c1 = code(t->TaxisFPAPerCode), c2 = code(t->TaxisFPAPerCode2);
        // Example: sign2 -1 with net 50 applies -50 under the second code.
        if (c1 > 0) applyCode(*t, l, c1, net * t->sign1, vat * t->sign1);
        if (c2 > 0) applyCode(*t, l, c2, net * t->sign2, vat * t->sign2);
    }

    void applyCode(const TaxOnlyRouting& t, const PeriodLine& l, int c, double net, double vat) {
        // A box of a rate, a coefficient or a percentage keeps what it holds: the net is named.
        const double applied = m_lost.takesAmount(c) ? net : 0;
        applyF2RoutingCode(m_layout, m_rec, m_sums, c, applied, vat, t.TaxisType);
        // Whether the amount reaches its box is decided once the return is made (namedRoutes).
        if (c >= 1) m_lost.add(lineAccount(l), c, net, vat, t.TaxisType, applied);
    }

    // The accounts whose routed amount does not stand in its box of the return as its window
    // shows and stores it, one line each; the return as built leaves out their boxes.
    QStringList namedRoutes() {
        // The return as computed, with the removed parts of the routes taken out: nothing after
        // the period's lines but the outputs copied aside.
        return settleRoutes<F2Rec, F2ReturnSums>(
            m_lost,
            [this](const LostRoutes::Removed& removed, F2Rec& rec, F2ReturnSums& sums) {
                // Each candidate starts from the computed record and sums, so removals never build
                // on one another.
                rec = m_rec;
                sums = m_sums;
                m_lost.forEachRemoved(removed, [&](int code, const LostRoutes::Applied& a, int parts) {
                    // Negating the applied amounts undoes the route's removed parts through the
                    // same routing rules.
                    applyF2RoutingCode(m_layout, rec, sums, code, -a.net, -a.vat, a.taxisType, parts);
                });
                // Removed routes can change 301..306, so the copies are renewed.
                copyOutputsAside(rec);
            },
            m_shownAs, m_rec, m_sums);
    }

    Database& m_db;
    int m_xrisiCode;
    F2Layout m_layout;
    const F2ComputeArgs& m_args;
    F2Rec& m_rec;
    F2ReturnSums& m_sums;
    bool m_twoCodes;
    const F2ShownAs& m_shownAs;
    // Declared after m_layout, which its initializer reads; members initialize in declaration
    // order.
    LostRoutes m_lost{periodicReturnOf(m_layout)};
};

}  // namespace

F2Layout f2LayoutOf(const QString& startStored) {
    // String comparison works because stored dates are "yyyy/mm/dd". Example: a start of
    // 2016/04/01 gives TfiF2_2016.
    if (startStored <= QLatin1String("2015/06/30")) return F2Layout::TfiF2_2015;
    if (startStored <= QLatin1String("2016/03/31")) return F2Layout::TfiF2_2015_New;
    if (startStored <= QLatin1String("2016/06/30")) return F2Layout::TfiF2_2016;
    return F2Layout::TfiF2_2016_New;
}

std::span<const int> f2Boxes(F2Layout layout) {
    if (layout == F2Layout::TfiF2_2015) return kBoxes2015;
    return kBoxesLater;
}

double EstimatedInputVat(F2Layout layout, int fpaType, int fpaKat, double signedNet, QByteArrayView parDate) {
    const double rate = estimatingRate(layout, fpaType, fpaKat, parDate);
    // Example: net 33.33 at 23% gives 7.6659 here, but 7.67 under the later layouts.
    if (layout == F2Layout::TfiF2_2015) return signedNet * rate / 100;  // not rounded
    // Round2 adds 0.05 of a cent before rounding halves to even.
    return Round2(signedNet * rate / 100);
}

QStringList ComputeFromBooks(Database& db, int xrisiCodeOfYear, F2Layout layout, const F2ComputeArgs& args,
                             F2Rec& rec, F2ReturnSums& sums, const F2ShownAs& shownAs) {
    return Computation2015(db, xrisiCodeOfYear, layout, args, rec, sums, shownAs).run();
}

void applyF2RoutingCode(F2Layout layout, F2Rec& rec, F2ReturnSums& sums, int c, double net, double vat, int taxisType,
                        int parts) {
    // Without RoutedBoxes no box changes; without RoutedBooks the booked VAT sums stay as they
    // are.
    const bool boxes = parts & RoutedBoxes, books = parts & RoutedBooks;
    const auto add = [&rec, boxes](int box, double v) {
        if (boxes) rec.setAmounts(box, rec.Amounts(box) + v);
    };
    // The record has the boxes 1..999: a code outside them adds nothing.
    if (c < 1 || c > kAmountCount) return;
    // 357 puts its VAT in 377 too, then routes as 351 into 361/381.
    if (c == 357) {
        add(377, vat);
        c = 351;
    }
    if ((c >= 351 && c <= 356) || c == 361) {
        add(361, net);
        add(381, vat);
        if (books) sums.BooksInputVat += vat;
    } else if (c >= 362 && c <= 366) {
        add(c, net);
        // The VAT box is 20 above the net box: 363 pairs with 383.
        add(c + 20, vat);
        if (books) sums.BooksInputVat += vat;
    } else if (c == 402) {
        add(402, net);
        // AccountsTo402-like other additions follow the boxes bit, not the books bit.
        if (boxes) sums.BooksOtherAdditions += net;
    } else if (c == 312 && layout == F2Layout::TfiF2_2016_New) {
        // In 2016_New no box takes a code of 312; raising it lowers TurnoverExclusion, so
        // AutoCalcVat gives a larger 312.
        if (boxes) sums.TurnoverExclusion -= net;
    } else {
        // Box 999 is the switch of the calculation, no amount.
        if (c != kAmountCount) add(c, net);
        if (books && taxisType == 1) sums.BooksOutputVat += vat;
        if (books && taxisType == 2) sums.BooksInputVat += vat;
    }
}

void copyOutputsAside(F2Rec& rec) {
    for (int k = 1; k <= 6; ++k) rec.setAmounts(980 + k, rec.Amounts(300 + k));
}

void ControlsToRecord(F2Layout layout, F2Rec& rec, const QDate& today) {
    const F2Rec shown = rec;
    KeepShownFields(rec, shown, today, {"DoyDescr", "DoyCode", "Year", "DateApo", "DateEos", "Name", "FatherName", "Notes"},
                    {{"sb008Month", 12}, {"sb008Trimhno", 4}, {"sb010", 1}, {"sb011", 1}, {"sb012", 1}, {"sb504", 5}, {kSb523, 2}});
    // sb010 wins over sb012; with neither flag set the return is described as initial.
    if (rec.flag(QStringLiteral("sb010"), 1))
        rec.setDescr(descrAmending());
    else if (rec.flag(QStringLiteral("sb012"), 1))
        rec.setDescr(descrExtraordinary());
    else
        rec.setDescr(descrInitial());
    for (int box : f2Boxes(layout)) KeepShownBox(rec, shown, box);
    // Any stored switch value other than exactly 1 becomes 0.
    rec.setAmounts(kAmountCount, shown.Amounts(kAmountCount) == 1.0 ? 1 : 0);
}

QString f2RateDate(F2Layout layout, const F2Rec& rec, const F2ReturnSums& sums) {
    // The 2015 layout takes its rates at the period start; the others take them at the end.
    if (layout == F2Layout::TfiF2_2015) return rec.text(QStringLiteral("DateApo"));
    QString end = rec.text(QStringLiteral("DateEos"));
    // An extraordinary return shows no period end: its rates are those of the period's last day.
    if (storedDate(end).isEmpty()) end = sums.PeriodEnd;
    // Example: a 2016 layout with end 30/06/2016 reads the rates of 31/03/2016.
    if (layout != F2Layout::TfiF2_2015_New && end == QLatin1String("30/06/2016")) return QStringLiteral("31/03/2016");
    return end;
}

void AutoCalcVat(F2Layout layout, F2Rec& rec, const F2ReturnSums& sums, const F2CalcOptions& options) {
    // Order matters below: each total is set before the boxes that read it, 337 before 991..996's
    // sources stand, and 430 before 470/480.
    if (rec.Amounts(kAmountCount) == 1.0) return;
    const auto A = [&rec](int box) { return rec.Amounts(box); };
    const auto set = [&rec](int box, double v) { rec.setAmounts(box, v); };
    const auto sum = [&rec](int from, int to) {
        double s = 0;
        for (int b = from; b <= to; ++b) s += rec.Amounts(b);
        return s;
    };
    // The VAT box at the rate of regime and class from its base box; a rate the reading refuses
    // leaves the box as it is.
    const auto vat = [&](int box, int base, int regime, int cls) {
        // Example: regime 2, class 3 gives index 5, the islands' super-reduced rate.
        const size_t i = size_t((regime - 1) * 3 + cls - 1);
        if (!options.VatRatesUnread[i]) set(box, VatAmount(A(base), options.VatRates[i]));
    };

    set(307, sum(301, 306));
    set(311, A(307) + A(342) + A(345) + A(348) + A(349) + A(310));
    // Example: 311 = 1000 and exclusion 200 give 800; an exclusion above 311 gives 0.
    if (options.newReturn) set(312, sums.TurnoverExclusion <= A(311) ? A(311) - sums.TurnoverExclusion : 0);
    vat(331, 301, 1, 2);
    vat(332, 302, 1, 3);
    vat(333, 303, 1, 1);
    vat(334, 304, 2, 2);
    vat(335, 305, 2, 3);
    vat(336, 306, 2, 1);
    for (int k = 1; k <= 6; ++k) set(990 + k, A(330 + k));
    set(337, sum(331, 336));
    set(367, sum(361, 366));
    set(387, sum(381, 386));
    const double s = sum(381, 386);
    // Example: booked input 130, estimated 124 and other additions 10 give 402 = 16. When the
    // estimate exceeds the booked input VAT, 402 keeps what it holds.
    if (!options.noCalc402_412 && s <= sums.BooksInputVat)
        set(402, sums.BooksOtherAdditions + sums.BooksInputVat - s);
    set(410, A(400) + A(402) + A(407));
    // Example: 377 = 50 at a pro-rata of 40 gives 411 = 20. A 377 of 0 always gives 0.
    if (!options.XrisiProrataUnread || A(377) == 0) set(411, A(377) * options.XrisiProrata / 100);  // not rounded
    if (!options.noCalc402_412) {
        set(483, sums.CarriedSmallDebit);
        set(422, (A(337) <= sums.BooksOutputVat ? sums.BooksOutputVat - A(337) : 0) +
                     (s >= sums.BooksInputVat ? s - sums.BooksInputVat : 0));
    }
    set(428, A(411) + A(422) + A(423));
    set(430, A(387) + A(410) - A(428));
    const double d = std::fabs(A(337) - A(430));
    // Only one of 470 and 480 holds the difference; when they are equal, 480 takes 0.
    if (A(337) < A(430)) {
        set(470, d);
        set(480, 0);
    } else {
        set(480, d);
        set(470, 0);
    }

    if (layout == F2Layout::TfiF2_2015) {
        // Settlement A.
        if (A(470) > 0) {
            // Example: 470 = 100, 401 = 20, 403 = 150 and 483 = 0 give t = -30, so 501 = 0 and 511
            // = 30.
            const double t = A(470) + A(401) - A(403) - A(483);
            set(501, t >= 0 ? t : 0);
            set(511, t >= 0 ? 0 : -t);
        } else {
            const double t = A(480) - A(401) - A(403) + A(483);
            set(511, t >= 0 ? t : 0);
            set(501, t >= 0 ? 0 : -t);
        }
        // One chain: a debit already in box 511 stays when there is no credit to set off.
        if (A(501) <= 0) {
            set(502, 0);
        } else if (A(505) <= A(501)) {
            set(502, A(501) - A(505));
        } else {
            set(511, A(505) - A(501));
            set(502, 0);
        }
        return;
    }
    // Settlements B and C; C also adds box 403 to a credit.
    const double prior = layout == F2Layout::TfiF2_2016_New ? A(403) : -A(403);
    if (A(470) > 0) {
        const double t = A(470) + A(401) + prior - A(483) - A(505) + A(404);
        set(502, t >= 0 ? t : 0);
        set(511, t >= 0 ? 0 : -t);
    } else {
        const double t = A(480) - A(401) - A(403) + A(483) + A(505) - A(404);
        set(511, t >= 0 ? t : 0);
        set(502, t >= 0 ? 0 : -t);
    }
}

// The limit is strict: 100.00 in box 511 leaves the pair disabled.
bool sb523Enabled(const F2Rec& rec) { return rec.Amounts(511) > 100; }

void RecalculateReturn(TdmTables& dm, F2Layout layout, F2Rec& rec, const F2ReturnSums& sums, F2CalcOptions options,
                       const QDate& today) {
    // Runs first, so the switch and the dates read below are the stored values.
    ControlsToRecord(layout, rec, today);
    if (rec.Amounts(kAmountCount) == 1.0) return;
    UnreadVatRates unread;
    dm.GetVatRates(f2RateDate(layout, rec, sums), options.VatRates, unread);
    // An entry that holds a value marks a rate the reading refused; AutoCalcVat leaves that rate's
    // VAT box alone. options is a copy, so the caller's stays as it was.
    for (size_t i = 0; i < unread.size(); ++i) options.VatRatesUnread[i] = unread[i].has_value();
    AutoCalcVat(layout, rec, sums, options);
}

}  // namespace vlt::vat
