#include "vat/F2Computation.h"

#include <QHash>
#include <cmath>
#include <vector>

#include "core/Common.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "vat/ComputedBoxes.h"
#include "vat/PackedRecord.h"
#include "vat/PeriodDocuments.h"

namespace vlt::vat {

namespace {

bool sameRate(double a, double b) { return std::fabs(a - b) < 1e-9; }

QString rateText(double rate) { return greek::formatFixed(rate, rate == std::floor(rate) ? 0 : 1, false); }
QString amountText(double v) { return greek::formatFixed(v, 2, true); }

// A number of one or two digits written as text ("20", "7"); -1 for anything else.
int smallNumber(QByteArrayView s) {
    if (s.isEmpty() || s.size() > 3) return -1;
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// One row of the routing table: the output and input boxes of a regime and rate category.
struct Route {
    int out = 0;
    int in = 0;
    int group = 0;      // group of ComputeFromBooks, 1..6
    int group2010a = 0;  // ComputeFromBooks2010: the group when the line's rate is rate2010a
    double rate2010a = 0;
    int group2010b = 0;  // ... else this one
};

// Regime 1 or 2, category 1..3 (4..6 route as 1..3 in 2010); null for anything else.
const Route* routeOf(int fpaType, int fpaKat, bool twoSets) {
    static const Route kRoutes[2][3] = {
        {{303, 353, 6, 6, 19, 12}, {301, 351, 4, 4, 9, 10}, {302, 352, 2, 2, 4.5, 8}},
        {{306, 356, 5, 5, 13, 11}, {304, 354, 3, 3, 6, 9}, {305, 355, 1, 1, 3, 7}}};
    if (fpaType != 1 && fpaType != 2) return nullptr;
    int k = fpaKat;
    if (twoSets && k >= 4 && k <= 6) k -= 3;
    if (k < 1 || k > 3) return nullptr;
    return &kRoutes[fpaType - 1][k - 1];
}

// Rate of each group, written into the rate columns of page 2.
double groupRate(int group, bool twoSets, bool year201x) {
    static const double k200x[12] = {3, 4.5, 6, 9, 13, 19, 4, 5, 7, 10, 15, 21};
    static const double k201x[6] = {4, 5, 7, 10, 15, 21};
    if (!twoSets && year201x) return k201x[group - 1];
    return k200x[group - 1];
}

// An activity's purchases of goods in one rate group.
struct AgoresRec {
    QByteArray MskkCode;
    double F4 = 0;
    double F5 = 0;
    double Amount = 0;
};
constexpr int kEntriesPerGroup = 10;

// A tax-only account's routing.
struct LogRouting {
    bool TaxisFPAPer = false;
    QString TaxisFPAPerCode;
    int TaxisType = 0;
};

class Computation {
public:
    Computation(Database& db, const EdraRec& company, int bookCategory, const F2PeriodArgs& args, F2Rec& rec,
                F2BooksVat& books, bool twoSets, const OldF2ShownAs& shownAs)
        : m_db(db), m_company(company), m_bookCategory(bookCategory), m_args(args), m_rec(rec), m_books(books),
          m_twoSets(twoSets), m_groups(twoSets ? 12 : 6), m_shownAs(shownAs) {}

    QStringList run() {
        m_books.BooksOutputVat = 0;
        m_books.BooksInputVat = 0;
        m_books.LineOutputVat.fill(0);
        m_books.LineInputVat.fill(0);
        header();
        scan();
        // The period's figures before page 2 is filled from the purchases, from which the return
        // is made again without a routing code's amounts.
        if (!m_lost.isEmpty()) m_scanned = m_rec;
        finish(m_rec, m_books, &m_dropped);
        // The accounts whose routed amount does not stand in its box, with their amounts.
        m_dropped += namedRoutes();
        return m_dropped;
    }

private:
    void add(int box, double v) { m_rec.setAmounts(box, m_rec.Amounts(box) + v); }

    // After the period's lines: page 2 from the purchases (what it cannot hold into dropped), the
    // outputs and, with two rate sets, their VAT at the lines' rates copied aside.
    void finish(F2Rec& rec, const F2BooksVat& books, QStringList* dropped) const {
        pageTwo(rec, dropped);
        for (int k = 1; k <= 6; ++k) rec.setAmounts(980 + k, rec.Amounts(300 + k));
        if (m_twoSets)
            for (int k = 1; k <= 6; ++k) rec.setAmounts(990 + k, books.LineOutputVat[size_t(k - 1)]);
    }

    // The accounts whose routed amount does not stand in its box of the return as its window
    // shows and stores it, one line each; the return as built leaves out their boxes.
    QStringList namedRoutes() {
        return settleRoutes<F2Rec, F2BooksVat>(
            m_lost, [this](const LostRoutes::Removed& removed, F2Rec& rec, F2BooksVat& books) { figuresWithout(removed, rec, books); },
            m_shownAs, m_rec, m_books);
    }

    // The period's figures with the removed parts of the routes taken out, page 2 filled again.
    void figuresWithout(const LostRoutes::Removed& removed, F2Rec& rec, F2BooksVat& books) const {
        books = m_books;
        if (removed.empty()) {
            rec = m_rec;
            return;
        }
        rec = m_scanned;
        // No route of a VAT at its line's rate is ever taken out: the return of early 2010 adds the
        // sales routed to 301 to 306 as they were copied aside (981 to 986), with that VAT, and keeps
        // the inputs routed to 351 to 356, whose VAT at their rates stands in 371 to 376.
        m_lost.forEachRemoved(removed, [&](int code, const LostRoutes::Applied& a, int parts) {
            applyOldF2RoutingCode(rec, books, code, -a.net, -a.vat, a.taxisType, parts);
        });
        finish(rec, books, nullptr);
    }

    void header() {
        fillReturnHeader(m_db, m_rec, true, 2);
        m_rec.setXrisiCode(m_args.XrisiCode);
        m_rec.setPeriod(m_args.Period);
        m_rec.setText(QStringLiteral("DateApo"), m_args.StartDate);
        m_rec.setText(QStringLiteral("DateEos"), m_args.EndDate);
        // The period box follows the dates: a period of one calendar month ticks its month, any
        // other the quarter it starts in.
        const PeriodBox box = periodBoxOf(m_args.StartDate, m_args.EndDate);
        if (box.month) m_rec.setFlag(QStringLiteral("sb008Month"), box.month, true);
        if (box.quarter) m_rec.setFlag(QStringLiteral("sb008Trimhno"), box.quarter, true);
        if (m_bookCategory == 2) m_rec.setFlag(QStringLiteral("sb111"), 1, true);
        if (m_bookCategory == 3) m_rec.setFlag(QStringLiteral("sb111"), 3, true);
        m_rec.setFlag(QStringLiteral("sb110"), 1, false);
        m_rec.setFlag(QStringLiteral("sb110"), 2, true);
        m_rec.setAmounts(401, m_args.PreviousCredit);
        m_rec.setAmounts(403, m_args.InitialDebit);
        m_rec.setAmounts(412, m_args.CarriedDebit);
        m_books.AccountsTo402 = 0;
        m_books.CarriedDebit = m_args.CarriedDebit;
    }

    void loadLookups() {
        // The activities, each code with the coefficients of its first row.
        ActivityCoefficients activities = readActivityCoefficients(m_db);
        m_mskk = std::move(activities.values);
        m_mskkUnread = std::move(activities.unread);
        // The tax-only accounts.
        m_db.forEach(QStringLiteral("SELECT Type, PrimeLog, SecLog, FPAType, FPAKat, TaxisFPAPer, TaxisFPAPerCode, "
                                    "TaxisType FROM %1 WHERE Type = 3")
                         .arg(m_db.qualified(Scope::Shared, QStringLiteral("Log"))),
                     {}, [&](const Row& r) {
                         m_log.insert(accountKey(r.integer(0), r.utf8(1), r.utf8(2), r.integer(3), r.integer(4)),
                                      {r.integer(5) != 0, r.text(6).trimmed(), int(r.integer(7))});
                         return true;
                     });
    }

    void scan() {
        loadLookups();
        Doc doc;
        readPeriodLines(
            m_db, m_company.CurrentXrisiCode, storedDate(m_args.StartDate), storedDate(m_args.EndDate), true,
            [&](const PeriodDocument& d) {
                doc = Doc{};
                if (d.CompYpokCode == 0)
                    doc.bookCategory = QString(m_company.Code019) == QLatin1String("1") ? 1 : 2;
                else
                    doc.bookCategory = d.branchBookType;  // a branch without its row: none
                doc.kind = d.kind;
                doc.sign = d.sign;
                doc.parType = d.ParType;
                doc.date = d.ParDate;
                if (doc.kind == 1) {
                    m_rec.setFlag(QStringLiteral("sb110"), 1, true);
                    m_rec.setFlag(QStringLiteral("sb110"), 2, false);
                }
            },
            [&](const PeriodDocument&, const PeriodLine& l) { line(doc, l); });
    }

    struct Doc {
        int bookCategory = 0;
        int kind = 0;
        int sign = 1;
        int parType = 0;
        QByteArray date;
    };

    double lineVat(double rate, double net, int sign) const { return RoundCents(rate * net / 100 * sign); }

    void line(const Doc& doc, const PeriodLine& r) {
        const QByteArrayView mskk = r.MSKKCode;
        // The activity's coefficients; a code without its row takes none.
        double f4 = 0, f5 = 0;
        if (!mskk.isEmpty()) {
            const auto it = m_mskk.constFind(QByteArray::fromRawData(mskk.data(), mskk.size()));
            if (it != m_mskk.cend()) {
                f4 = it->first;
                f5 = it->second;
            }
        }
        const int logType = r.LogType;
        const QByteArrayView prime = r.LogPrimeLog;
        const int fpaType = r.LogFPAType;
        const int fpaKat = r.LogFPAKat;
        const double kathari = r.KathariAxia;
        const double rate = r.FPAValue;
        const double net = kathari * doc.sign;
        const double vat = r.AxiaFPA * doc.sign;

        if (logType == 3) {
            const auto it = m_log.constFind(accountKey(logType, prime, r.LogSecLog, fpaType, fpaKat));
            if (it == m_log.cend() || !it->TaxisFPAPer) return;
            bool ok = false;
            const int c = it->TaxisFPAPerCode.toInt(&ok);
            if (!ok || c < 1) {
                m_dropped << QStringLiteral("Γραμμή παραστατικού της %1 στον λογαριασμό %2.%3 (καθαρή αξία %4): "
                                            "ο κωδικός \"%5\" δεν είναι πεδίο της δήλωσης")
                                 .arg(shownDate(doc.date), QString::fromUtf8(prime), QString::fromUtf8(r.LogSecLog),
                                      amountText(net), it->TaxisFPAPerCode);
                return;
            }
            // A number past the record's boxes adds nothing: the account is named with its amounts,
            // as the later returns name it.
            if (c > kAmountCount) {
                m_lost.add(lineAccount(r), c, net, vat, it->TaxisType, 0);
                return;
            }
            // A box of a rate, a coefficient or a percentage keeps what it holds: the net is named.
            const double applied = m_lost.takesAmount(c) ? net : 0;
            applyOldF2RoutingCode(m_rec, m_books, c, applied, vat, it->TaxisType);
            if (m_twoSets) {
                if (it->TaxisType == 1 && c >= 301 && c <= 306)
                    m_books.LineOutputVat[size_t(c - 301)] += lineVat(rate, kathari, doc.sign);
                if (it->TaxisType == 2 && c >= 351 && c <= 356)
                    m_books.LineInputVat[size_t(c - 351)] += lineVat(rate, kathari, doc.sign);
            }
            // Whether the amount reaches its box is decided once the return is made (namedRoutes).
            m_lost.add(lineAccount(r), c, net, vat, it->TaxisType, applied);
            return;
        }
        if (fpaType != 1 && fpaType != 2) return;
        const int maxKat = m_twoSets ? 6 : 3;
        if (fpaKat < 0 || fpaKat > maxKat) return;
        const Route* route = fpaKat == 0 ? nullptr : routeOf(fpaType, fpaKat, m_twoSets);
        const auto toOut = [&] {
            add(route->out, net);
            m_books.BooksOutputVat += vat;
            if (m_twoSets) m_books.LineOutputVat[size_t(route->out - 301)] += lineVat(rate, kathari, doc.sign);
        };
        const auto toIn = [&] {
            add(route->in, net);
            m_books.BooksInputVat += vat;
            if (m_twoSets) m_books.LineInputVat[size_t(route->in - 351)] += lineVat(rate, kathari, doc.sign);
        };
        if (doc.parType == 1) {
            if (doc.kind == 1) {
                add(309, net);
                add(342, net);
                if (smallNumber(prime) == 73) add(345, net);
            } else if (doc.kind == 2) {
                add(308, net);
            } else if (!route) {
                add(310, net);
            } else {
                toOut();
            }
            return;
        }
        if (!route) {
            if (doc.parType == 2 && doc.kind == 1) add(341, net);
            return;
        }
        const int group = smallNumber(prime);
        if (group >= 10 && group <= 19) {
            toIn();
        } else if (group >= 20 && group <= 29) {
            toIn();
            if (doc.bookCategory == 1) accumulate(*route, rate, mskk, f4, f5, net);
        } else if (group >= 60 && group <= 69) {
            if (r.EkpFPA != 1) {
                add(357, net);
                add(377, vat);
            }
        }
        if (doc.kind == 1) {  // acquisition from the European Union: the VAT is self-assessed
            toOut();
            add(341, net);
        }
    }

    struct Overflow {
        int group;
        QByteArray code;
        double amount;
    };

    void accumulate(const Route& route, double rate, QByteArrayView code, double f4, double f5, double net) {
        if (code.isEmpty()) return;  // no activity: not in the tables of page 2
        int group = route.group;
        if (m_twoSets) group = sameRate(rate, route.rate2010a) ? route.group2010a : route.group2010b;
        // An activity whose coefficient the reading refuses takes no row: kept aside and listed.
        if (m_mskkUnread.contains(QByteArray::fromRawData(code.data(), code.size()))) {
            noteDropped(m_unreadActivities, group, code.toByteArray(), net);
            return;
        }
        AgoresRec* entries = &m_agores[size_t((group - 1) * kEntriesPerGroup)];
        for (int i = 0; i < kEntriesPerGroup; ++i) {
            AgoresRec& e = entries[i];
            if (e.MskkCode.isEmpty()) {
                e.MskkCode = code.toByteArray();
                e.F4 = f4;
                e.F5 = f5;
                e.Amount = net;
                return;
            }
            if (e.MskkCode == code) {
                e.Amount += net;
                return;
            }
        }
        // The group's ten entries are taken: kept aside and listed.
        noteDropped(m_overflow, group, code.toByteArray(), net);
    }

    void noteDropped(std::vector<Overflow>& dropped, int group, const QByteArray& code, double amount) {
        for (Overflow& o : dropped)
            if (o.group == group && o.code == code) {
                o.amount += amount;
                return;
            }
        dropped.push_back({group, code, amount});
    }

    // The tables of page 2 from the purchases, into rec; what they cannot hold into dropped.
    void pageTwo(F2Rec& rec, QStringList* dropped) const {
        const auto add = [&rec](int box, double v) { rec.setAmounts(box, rec.Amounts(box) + v); };
        QStringList ignored;
        QStringList& left = dropped ? *dropped : ignored;
        const bool year201x = QString(m_company.XrisiStartDate).mid(2, 1) >= QLatin1String("1");
        int r = 0, m = 0;
        for (int g = 1; g <= m_groups; ++g) {
            const AgoresRec* entries = &m_agores[size_t((g - 1) * kEntriesPerGroup)];
            if (entries[0].MskkCode.isEmpty()) continue;
            const double rate = groupRate(g, m_twoSets, year201x);
            if (r >= 6) {
                // Tables Β1 and Γ1 have six rate rows.
                double total = 0;
                for (int i = 0; i < kEntriesPerGroup && !entries[i].MskkCode.isEmpty(); ++i) total += entries[i].Amount;
                left << QStringLiteral("Αγορές με συντελεστή %1%: %2 (δεν υπάρχει έβδομη γραμμή συντελεστή στους "
                                            "πίνακες Β1 και Γ1)")
                                 .arg(rateText(rate), amountText(total));
                continue;
            }
            rec.setAmounts(601 + r, rate);
            rec.setAmounts(801 + r, rate);
            ++r;
            for (int i = 0; i < kEntriesPerGroup; ++i) {
                const AgoresRec& e = entries[i];
                if (e.MskkCode.isEmpty()) break;
                if (m >= 9) {
                    left << QStringLiteral("Δραστηριότητα %1 με συντελεστή %2%: αγορές %3 (ο πίνακας Β2 έχει "
                                                "εννέα γραμμές)")
                                     .arg(QString::fromUtf8(e.MskkCode), rateText(rate), amountText(e.Amount));
                    continue;
                }
                // A margin on sales of 0 gives the ratio 0, as in the calculation of the form.
                const double ratio = e.F5 != 0 ? e.F4 / e.F5 : 0;
                rec.setAmounts(701 + m, rate);
                rec.setAmounts(711 + m, e.Amount);
                rec.setAmounts(731 + m, e.F4);
                rec.setAmounts(741 + m, e.F5);
                rec.setAmounts(751 + m, RoundCents(ratio));
                add(610 + r, e.Amount);
                add(810 + r, e.Amount * RoundThousandths(ratio));
                ++m;
            }
        }
        for (const Overflow& o : m_overflow)
            left << QStringLiteral("Δραστηριότητα %1 με συντελεστή %2%: αγορές %3 (η ομάδα του συντελεστή έχει "
                                        "δέκα θέσεις)")
                             .arg(QString::fromUtf8(o.code), rateText(groupRate(o.group, m_twoSets, year201x)),
                                  amountText(o.amount));
        for (const Overflow& o : m_unreadActivities)
            left << QStringLiteral("Δραστηριότητα %1 με συντελεστή %2%: αγορές %3 (%4)")
                        .arg(QString::fromUtf8(o.code), rateText(groupRate(o.group, m_twoSets, year201x)), amountText(o.amount),
                             m_mskkUnread.value(o.code));
    }


    Database& m_db;
    const EdraRec& m_company;
    int m_bookCategory;
    const F2PeriodArgs& m_args;
    F2Rec& m_rec;
    F2BooksVat& m_books;
    bool m_twoSets;
    int m_groups;
    std::vector<AgoresRec> m_agores = std::vector<AgoresRec>(12 * kEntriesPerGroup);
    std::vector<Overflow> m_overflow;
    std::vector<Overflow> m_unreadActivities;  // purchases of an activity whose coefficient is unread
    QHash<QByteArray, std::pair<double, double>> m_mskk;
    QHash<QByteArray, QString> m_mskkUnread;  // an activity whose coefficient the reading refuses
    QHash<QByteArray, LogRouting> m_log;
    QStringList m_dropped;
    const OldF2ShownAs& m_shownAs;
    LostRoutes m_lost{PeriodicReturn::F2Older};
    F2Rec m_scanned;
};

}  // namespace

bool IsF2Period2010(const EdraRec& company, const QString& endDateStored) {
    // A return without an end date (an extraordinary one) is no 2010 period: compared as text,
    // the empty date would sort before every date and wipe the typed outputs.
    if (endDateStored.isEmpty()) return false;
    if (QString(company.XrisiStartDate).mid(2, 1) != QLatin1String("1")) return false;
    return endDateStored <= QLatin1String("2010/03/31") ||
           (endDateStored <= QLatin1String("2010/06/30") && QString(company.Code072) == QLatin1String("1"));
}

QStringList ComputeFromBooks(Database& db, const EdraRec& company, int companyBookCategory, const F2PeriodArgs& args,
                             F2Rec& rec, F2BooksVat& books, const OldF2ShownAs& shownAs) {
    return Computation(db, company, companyBookCategory, args, rec, books, false, shownAs).run();
}

QStringList ComputeFromBooks2010(Database& db, const EdraRec& company, int companyBookCategory,
                                 const F2PeriodArgs& args, F2Rec& rec, F2BooksVat& books, const OldF2ShownAs& shownAs) {
    return Computation(db, company, companyBookCategory, args, rec, books, true, shownAs).run();
}

void applyOldF2RoutingCode(F2Rec& rec, F2BooksVat& books, int c, double net, double vat, int taxisType, int parts) {
    applyRoutingCode(rec, books.BooksOutputVat, books.BooksInputVat, books.AccountsTo402, c, net, vat, taxisType, parts);
}

QString droppedMessage(const QStringList& dropped) {
    // A box of messages holds a few dozen lines; the rest are counted.
    constexpr int kShown = 30;
    QString text = QStringLiteral("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n") + dropped.mid(0, kShown).join(QLatin1Char('\n'));
    if (dropped.size() > kShown) text += QStringLiteral("\n... και άλλα %1").arg(dropped.size() - kShown);
    return text;
}

// ---- The automatic calculation.

namespace {

// The VAT-rate index of each output box 301..306 (and input box 351..356) in VatRates.
constexpr int kRateOfBox[6] = {1, 2, 0, 4, 5, 3};

// The base box 301..306 of a page-2 rate; 0 for a rate of no class.
int baseOfRate(double rate) {
    struct Class {
        double a, b;
        int box;
    };
    static const Class kClasses[] = {{9, 10, 301}, {4.5, 5, 302}, {19, 21, 303}, {6, 7, 304}, {3, 4, 305}, {13, 15, 306}};
    for (const Class& c : kClasses)
        if (sameRate(rate, c.a) || sameRate(rate, c.b)) return c.box;
    return 0;
}

}  // namespace

void AutoCalcVat(F2Rec& rec, const F2BooksVat& books, const F2CalcContext& ctx) {
    if (rec.Amounts(kAmountCount) == 1.0) return;
    const auto A = [&rec](int box) { return rec.Amounts(box); };
    const auto set = [&rec](int box, double v) { rec.setAmounts(box, v); };
    const auto sum = [&rec](int from, int to) {
        double s = 0;
        for (int b = from; b <= to; ++b) s += rec.Amounts(b);
        return s;
    };

    // 1. Table Β1.
    for (int i = 1; i <= 6; ++i) {
        set(640 + i, RoundCents(A(620 + i) * A(630 + i)));
        set(660 + i, RoundCents(A(610 + i) - (A(640 + i) + A(650 + i))));
    }
    for (int t = 0; t < 6; ++t) set(620 + 10 * t, sum(611 + 10 * t, 616 + 10 * t));

    // 2. Table Β2.
    set(720, 0);
    set(770, 0);
    const QString marks = QStringLiteral("sb201");
    for (int i = 1; i <= 9; ++i) {
        const double inputs = A(710 + i), margin = A(720 + i);
        const double ratio = A(740 + i) > 0 ? RoundCents(A(730 + i) / A(740 + i)) : 0;
        set(750 + i, ratio);
        rec.setFlag(marks, 2 * i - 1, false);
        rec.setFlag(marks, 2 * i, false);
        double outputs = 0;
        if (margin > 0 && margin >= ratio) {
            rec.setFlag(marks, 2 * i - 1, true);
            outputs = inputs * margin;
        } else if ((margin > 0 && margin < ratio) || (margin <= 0 && ratio > 0)) {
            rec.setFlag(marks, 2 * i, true);
            outputs = inputs * RoundThousandths(A(730 + i) / A(740 + i));
        }
        set(760 + i, RoundCents(outputs));
        set(720, A(720) + inputs);
        set(770, A(770) + A(760 + i));
    }

    // 3. Table Γ1.
    for (int i = 1; i <= 6; ++i) set(840 + i, A(810 + i) + A(820 + i) + A(830 + i));
    for (int t = 0; t < 4; ++t) set(820 + 10 * t, sum(811 + 10 * t, 816 + 10 * t));

    // 4. Taxable outputs by rate.
    if (ctx.period2010) {
        for (int k = 1; k <= 6; ++k) {
            set(300 + k, 0);
            set(330 + k, 0);
        }
        for (int i = 1; i <= 6; ++i) {
            const double rate = A(800 + i);
            if (const int base = baseOfRate(rate)) {
                set(base, A(base) + A(840 + i));
                set(base + 30, A(base + 30) + A(840 + i) * rate / 100);
            } else if (rate == 0 && A(810 + i) > 0) {
                set(310, A(840 + i));
            }
        }
        for (int k = 1; k <= 6; ++k) set(300 + k, A(300 + k) + A(980 + k));
    } else {
        for (int i = 1; i <= 6; ++i)
            if (const int base = baseOfRate(A(800 + i))) set(base, A(base - 301 + 981) + A(840 + i));
    }

    // 5. Totals of outputs.
    set(307, sum(301, 306));
    set(311, A(307) + A(308) + A(309) + A(310));

    // 6. Output VAT.
    for (int k = 1; k <= 6; ++k) {
        if (ctx.period2010)
            set(330 + k, RoundCents(A(330 + k) + A(990 + k)));
        else if (!ctx.VatRatesUnread[size_t(kRateOfBox[k - 1])])
            set(330 + k, RoundCents(A(300 + k) * ctx.VatRates[size_t(kRateOfBox[k - 1])] / 100));
    }
    if (!ctx.period2010)
        for (int k = 1; k <= 6; ++k) set(990 + k, A(330 + k));
    set(337, sum(331, 336));
    set(358, sum(351, 357));

    // 7. Input VAT.
    for (int k = 1; k <= 6; ++k) {
        if (ctx.period2010) {
            if (books.LineInputVat[size_t(k - 1)] > 0) set(370 + k, books.LineInputVat[size_t(k - 1)]);
        } else if (!ctx.VatRatesUnread[size_t(kRateOfBox[k - 1])]) {
            set(370 + k, RoundCents(A(350 + k) * ctx.VatRates[size_t(kRateOfBox[k - 1])] / 100));
        }
    }
    set(378, sum(371, 377));
    const double t = sum(371, 376);

    // 8. to 11. The corrections from the books, the additions and the deductions.
    if (!ctx.noCalc402_412 && t <= books.BooksInputVat) set(402, books.AccountsTo402 + books.BooksInputVat - t);
    set(400, RoundCents(A(346) * 5 / 100));
    set(404, A(400) + A(401) + A(402) + A(403));
    if (!ctx.XrisiProrataUnread || A(377) == 0) set(411, A(377) * ctx.XrisiProrata / 100 + A(414));
    if (!ctx.noCalc402_412) {
        double v = books.CarriedDebit;
        if (A(337) <= books.BooksOutputVat) v += books.BooksOutputVat - A(337);
        if (t >= books.BooksInputVat) v += t - books.BooksInputVat;
        set(412, v);
    }
    set(413, A(411) + A(412));
    set(420, A(378) + A(404) - A(413));

    // 12. Settlement.
    if (A(337) >= A(420)) {
        set(501, 0);
        set(502, 0);
        set(503, 0);
        set(511, A(337) - A(420));
        set(512, 0.015 * A(511) * rec.int32(QStringLiteral("Ekproth")));
        if (A(512) == 0 && A(521) > 300 && 0.4 * A(511) <= A(521)) {
            set(522, A(511) - A(521));
        } else {
            set(521, 0);
            set(522, 0);
        }
        if (A(522) < 0) set(522, 0);
        set(514, 0.02 * A(522));
        set(513, A(511) + A(512) + A(514));
        if (A(512) == 0 && A(511) <= 30) set(513, 0);
        rec.setText(QStringLiteral("Olografos"), AmountInWords(A(513)));
    } else {
        for (int b : {511, 512, 513, 514, 521, 522}) set(b, 0);
        set(501, A(420) - A(337));
        set(502, A(501));
        rec.setText(QStringLiteral("Olografos"), QString());
    }
}

}  // namespace vlt::vat
