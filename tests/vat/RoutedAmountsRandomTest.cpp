// Random quarters of books, each built into its periodic return as the clerk builds it, with one or
// two tax-only accounts routed to codes of every kind: those the account editor takes for the
// return and some it refuses. Each routed account's amount stands in the box its code names (as the
// window shows it and as the store keeps it) or the account is named with its amounts in the
// message the return gives: never both, never neither. Whether it stands in its box is judged
// against the same quarter built again without that account's lines, in a company of its own.
//
// The run is seeded (VLT_ROUTE_SEED overrides the seed); a failure prints the seed, the quarter and
// what was routed, so the case can be replayed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "F2Fixture.h"
#include "NamedRouteLines.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/DocumentStore.h"
#include "vat/ComputedBoxes.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/VatHooks.h"

namespace vlt::vat {
namespace routed_random_test {

using test::dialogs;
using test::u8;
using test_named::booksDifferenceAndOn;
using test_named::countedIn;

constexpr unsigned kDefaultSeed = 20261215;
constexpr int kQuarterCount = 48;

// A line of the quarter's books, on a document of one line.
struct BookLine {
    QDate date;
    int parType = 1;    // 1 a sale, 2 a purchase
    int logType = 1;    // 1 sales, 2 purchases, 3 a tax-only account
    QString prime;      // the account's group
    int fpaKat = 0;     // the rate's class (0 for a tax-only account)
    double rate = 0;
    double net = 0;
    double vat = 0;
    QString mskk;       // the activity of a purchase, or none
    bool credit = false;  // on a credit note, which counts with the opposite sign
};

// A tax-only account (category "09") and its routing.
struct Routed {
    QString prime;
    int code = 0;
    int taxisType = 1;  // 1 outputs, 2 inputs
    double net = 0;     // its lines' sums, with their documents' signs
    double vat = 0;
};

struct Quarter {
    PeriodicReturn kind = PeriodicReturn::F3;
    int year = 0;
    int quarter = 1;
    QString headOfficeCategory = QStringLiteral("2");
    std::vector<BookLine> lines;
    std::vector<Routed> routed;
};

const char* kindName(PeriodicReturn r) {
    switch (r) {
    case PeriodicReturn::F2Older: return "F2 up to 2015/03";
    case PeriodicReturn::F2_2015: return "F2 of 2015/04";
    case PeriodicReturn::F2_2015_New: return "F2 of 2015/07";
    case PeriodicReturn::F2_2016: return "F2 of 2016/04";
    case PeriodicReturn::F2_2016_New: return "F2 from 2016/07";
    case PeriodicReturn::F3: break;
    }
    return "F3";
}

// The normal, reduced and super-reduced rates of the mainland on a day.
std::array<double, 3> ratesOn(const QDate& d) {
    if (d < QDate(2010, 3, 15)) return {19, 9, 4.5};
    if (d < QDate(2010, 7, 1)) return {21, 10, 5};
    if (d < QDate(2011, 1, 1)) return {23, 11, 5.5};
    if (d < QDate(2015, 7, 1)) return {23, 13, 6.5};
    if (d < QDate(2016, 6, 1)) return {23, 13, 6};
    return {24, 13, 6};
}

// The box of the return an amount routed to code goes to: its own, but for the F2 from 2015/04,
// whose box 361 takes the inputs of the older codes 351 to 357.
int boxOf(PeriodicReturn r, int code) {
    return r != PeriodicReturn::F2Older && r != PeriodicReturn::F3 && code >= 351 && code <= 357 ? 361 : code;
}

// An amount as the messages show it: «1.234,56».
QString greekAmount(double v) {
    const qint64 cents = qRound64(std::fabs(v) * 100);
    QString whole = QString::number(cents / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char('.'));
    return QStringLiteral("%1%2,%3").arg(v < 0 ? QStringLiteral("-") : QString(), whole).arg(cents % 100, 2, 10, QLatin1Char('0'));
}

// The codes the account editor takes for the return: the amount boxes of its window whose amount it keeps.
std::vector<int> takenCodes(PeriodicReturn r) {
    const RoutingBoxTable& t = routingBoxTable(r);
    std::vector<int> codes;
    for (const CodeRun& run : t.edits)
        for (int c = run.from; c <= run.to; ++c)
            if (!inRuns(t.lost, c) && !inRuns(t.rates, c) && !inRuns(t.coefficients, c) && !inRuns(t.percentages, c))
                codes.push_back(c);
    return codes;
}

// Codes the editor refuses for one return or another: boxes the returns work out, boxes a layout
// lacks, rates and coefficients, the settlement, the rows of table Β2.
const int kRefusedCodes[] = {301, 303, 305, 306, 307, 309, 311, 312, 331, 351, 354, 357, 358, 361, 362, 366,
                             367, 371, 374, 376, 377, 378, 381, 384, 386, 501, 502, 503, 504, 505, 601, 631,
                             711, 713, 715, 719, 731, 906, 999};

class RandomQuarters {
public:
    explicit RandomQuarters(unsigned seed) : m_rng(seed) {}

    Quarter next() {
        Quarter q;
        q.kind = kPeriodicReturns[pick(0, 5)];
        place(q);
        if (q.kind == PeriodicReturn::F2Older && pick(0, 1)) q.headOfficeCategory = QStringLiteral("1");
        const QDate from(q.year, (q.quarter - 1) * 3 + 1, 1);
        const int days = int(from.daysTo(from.addMonths(3)));
        const auto day = [&] { return from.addDays(pick(0, days - 1)); };
        for (int n = pick(0, 4); n > 0; --n) books(q, day(), 1, 1, "70", pick(10, 800000));
        for (int n = pick(0, 4); n > 0; --n)
            books(q, day(), 2, 2, "20", pick(10, 1200000), pick(0, 1) ? QStringLiteral("A") : QString());
        const std::vector<int> taken = takenCodes(q.kind);
        static const char* const kPrimes[] = {"55", "57"};
        for (int a = 0, count = pick(1, 2); a < count; ++a) {
            Routed r;
            r.prime = QString::fromLatin1(kPrimes[a]);
            r.taxisType = pick(1, 2);
            do {
                r.code = pick(0, 9) < 7 ? taken[size_t(pick(0, int(taken.size()) - 1))]
                                        : kRefusedCodes[pick(0, int(std::size(kRefusedCodes)) - 1)];
            } while (a > 0 && boxOf(q.kind, r.code) == boxOf(q.kind, q.routed[0].code));
            for (int n = pick(1, 2); n > 0; --n) {
                const double net = pick(1, 300000) / 100.0, vat = RoundCents(net * 0.24);
                const bool credit = pick(0, 3) == 0;
                q.lines.push_back({day(), 1, 3, r.prime, 0, 0, net, vat, QString(), credit});
                r.net += credit ? -net : net;
                r.vat += credit ? -vat : vat;
            }
            q.routed.push_back(r);
        }
        return q;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // A year and quarter the return is made for.
    void place(Quarter& q) {
        switch (q.kind) {
        case PeriodicReturn::F2Older: {
            const int n = pick(0, 20);  // the quarters of 2010 to 2015/03
            q.year = 2010 + n / 4;
            q.quarter = n % 4 + 1;
            return;
        }
        case PeriodicReturn::F2_2015: q.year = 2015, q.quarter = 2; return;
        case PeriodicReturn::F2_2015_New: {
            const int n = pick(0, 2);
            q.year = n < 2 ? 2015 : 2016;
            q.quarter = n < 2 ? n + 3 : 1;
            return;
        }
        case PeriodicReturn::F2_2016: q.year = 2016, q.quarter = 2; return;
        case PeriodicReturn::F2_2016_New: {
            const int n = pick(2, 35);  // the quarters of 2016/07 to 2024
            q.year = 2016 + n / 4;
            q.quarter = n % 4 + 1;
            return;
        }
        case PeriodicReturn::F3: q.year = pick(2010, 2024), q.quarter = pick(1, 4); return;
        }
    }

    // A sale or purchase at one of the day's rates.
    void books(Quarter& q, const QDate& d, int parType, int logType, const char* prime, int cents,
               const QString& mskk = QString()) {
        const int kat = pick(1, 3);
        const double rate = ratesOn(d)[size_t(kat - 1)], net = cents / 100.0;
        q.lines.push_back({d, parType, logType, QString::fromLatin1(prime), kat, rate, net, RoundCents(net * rate / 100), mskk,
                           pick(0, 5) == 0});
    }

    std::mt19937 m_rng;
};

// A document of one line as the entry window saves it: through the document store.
void enter(const BookLine& b, int number) {
    ParastatRec p;
    p.ParType = b.parType;
    p.ParCatType = b.credit ? QStringLiteral("F2C") : QStringLiteral("F2T");
    p.ParDate = b.date.toString(QStringLiteral("dd/MM/yyyy"));
    p.ParNbr = QString::number(number);
    p.CustAFM = test::kF2GreekAfm;
    p.PayType = 2;
    p.KathFPA = 1;
    KinisiRec& l = p.line(1);
    l.KinisiNbr = 1;
    l.LogType = b.logType;
    l.LogPrimeLog = b.prime;
    l.LogSecLog = b.logType == 3 ? QStringLiteral("09") : QStringLiteral("00");
    l.LogFPAType = 1;
    l.LogFPAKat = b.fpaKat;
    if (b.logType != 3) l.LogCode = QStringLiteral("%1.00.%2").arg(b.prime).arg(int(b.rate), 3, 10, QLatin1Char('0'));
    l.FPAValue = b.rate;
    l.KathariAxia = b.net;
    l.AxiaFPA = b.vat;
    l.TotalAxia = b.net + b.vat;
    l.MSKKCode = b.mskk;
    p.KathariAxia = b.net;
    p.AxiaFPA = b.vat;
    p.TotalAxia = b.net + b.vat;
    const documents::SaveResult r = documents::insertNewDocument(p, documents::SaveContext{false});
    ASSERT_EQ(r.status, documents::SaveStatus::Stored) << test::str(p.ParDate);
}

// A return as built: the message it gave, each box as the window's amount edit holds it, drawn
// or kept out of sight (none for a box the window has no edit for), and as the store keeps it.
struct Built {
    QString message;
    std::map<int, std::optional<double>> shown;
    std::map<int, double> stored;
};

// The quarter's new initial return, built in a company of its own with the quarter's books but the
// lines of the accounts without (none: all of them), through its command and chooser; shown, saved
// and read back. Each company starts from copies of the same new databases, made once
// (F2Company::model()), and what it is given before its return is written in few transactions (the
// documents' saves through the store nested in one): what is judged is the return, not how its books
// reached the disk, and the return is saved as the program saves it.
Built build(const Quarter& q, const QStringList& without) {
    Built b;
    auto co = std::make_unique<test::F2Company>(q.year, QStringLiteral("D"), test::F2Company::model());
    {
        Transaction setup(co->db());
        co->setHeadOfficeCategory(test::str(q.headOfficeCategory).c_str());
        co->addActivity("A", 25, 20);
        for (int n = 0; n < 4; ++n) {
            const QDate from(q.year, n * 3 + 1, 1), to = from.addMonths(3).addDays(-1);
            co->db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, "
                                         "EndDateForShow) VALUES (1, ?, ?, ?, ?, ?)")
                              .arg(co->db().qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                          {n + 1, from.toString(QStringLiteral("yyyy/MM/dd")), to.toString(QStringLiteral("yyyy/MM/dd")),
                           from.toString(QStringLiteral("dd/MM/yyyy")), to.toString(QStringLiteral("dd/MM/yyyy"))});
        }
        for (const Routed& r : q.routed)
            co->taxOnlyAccount(test::str(r.prime).c_str(), QByteArray::number(r.code).constData(), r.taxisType);
        setup.commit();
    }
    StartupHooks hooks;
    installStartupHooks(hooks);
    auto main = std::make_unique<TfiMain>(hooks);
    {
        Transaction books(co->db());
        int number = 0;
        for (const BookLine& l : q.lines)
            if (l.logType != 3 || !without.contains(l.prime)) enter(l, ++number);
        books.commit();
    }

    dialogs().reset();
    const int period = q.quarter - 1;
    dialogs().modals.enqueue([period](QDialog& d) {
        auto* c = qobject_cast<TReturnChooser*>(&d);
        EXPECT_NE(c, nullptr);
        if (c) {
            c->selectPeriod(period);
            c->btFirstDilosi->click();
        }
        return d.result();
    });
    main->runCommand(q.kind == PeriodicReturn::F3 ? QStringLiteral("acF3") : QStringLiteral("acF2"));
    if (auto* f = qobject_cast<TReturnForm*>(main->activeMdiChild())) {
        b.message = dialogs().messages.join(QLatin1Char('\n'));
        PeriodicReturn made = qobject_cast<TfiF3*>(f) ? PeriodicReturn::F3 : PeriodicReturn::F2Older;
        if (auto* p = qobject_cast<TfiF2Periodic*>(f)) made = periodicReturnOf(p->layout());
        EXPECT_EQ(made, q.kind) << "the return made is another";
        for (int box = 1; box <= kAmountCount; ++box)
            if (TEditReal* e = f->amountEdit(box)) b.shown[box] = e->Value();
        EXPECT_TRUE(f->miSaveClick());
        const std::optional<ReturnKey> key = lastReturn(co->db(), f->record().layout());
        EXPECT_TRUE(key.has_value());
        ReturnRecord stored(f->record().layout());
        if (key && loadReturn(co->db(), stored, key->AA))
            for (int box = 1; box <= kAmountCount; ++box) b.stored[box] = stored.Amounts(box);
    } else {
        ADD_FAILURE() << "no return window";
    }
    for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
        if (auto* w = qobject_cast<TReturnForm*>(sub->widget())) w->Modified = false;
        sub->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main.reset();
    co.reset();
    return b;
}

// The line of the message that names the account and its code, or none.
QString namedLine(const QString& message, const Routed& r) {
    const QString prefix = u8("Λογαριασμός %1.09, κωδικός %2 (").arg(r.prime).arg(r.code);
    for (const QString& line : message.split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return line;
    return {};
}

// The line that states the books amounts of the named accounts once for all of them, or none.
QString jointLine(const QString& message) {
    const QString prefix = u8("Ο Φ.Π.Α. των λογαριασμών που ακολουθούν λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία "
                              "όλος μαζί (");
    for (const QString& line : message.split(QLatin1Char('\n')))
        if (line.startsWith(prefix)) return line;
    return {};
}

std::string describe(unsigned seed, int index, const Quarter& q) {
    std::ostringstream s;
    s << "seed " << seed << ", quarter #" << index << ": " << kindName(q.kind) << ", " << q.year << " Q" << q.quarter
      << ", head office category " << test::str(q.headOfficeCategory) << "\n";
    for (const BookLine& l : q.lines)
        s << "  " << test::str(l.date.toString(QStringLiteral("dd/MM/yyyy"))) << " ParType " << l.parType << " account "
          << test::str(l.prime) << " kat " << l.fpaKat << " rate " << l.rate << " net " << l.net << " VAT " << l.vat
          << (l.mskk.isEmpty() ? "" : " activity ") << test::str(l.mskk) << (l.credit ? " credit note" : "") << "\n";
    for (const Routed& r : q.routed)
        s << "  account " << test::str(r.prime) << ".09 routed to " << r.code << " (TaxisType " << r.taxisType
          << "), net " << r.net << ", VAT " << r.vat << "\n";
    return s.str();
}

// The boxes that differ between two returns, to the cent: as stored (the record's every box) or as
// shown (the boxes the window has an edit for in both).
std::map<int, double> movesBetween(const Built& with, const Built& ref, bool asShown) {
    std::map<int, double> moved;
    if (asShown) {
        for (const auto& [b, v] : with.shown)
            if (const auto w = ref.shown.find(b); w != ref.shown.end() && std::fabs(*v - *w->second) >= 0.005)
                moved[b] = *v - *w->second;
    } else {
        for (int b = 1; b <= kAmountCount; ++b)
            if (std::fabs(with.stored.at(b) - ref.stored.at(b)) >= 0.005) moved[b] = with.stored.at(b) - ref.stored.at(b);
    }
    return moved;
}

// What the box of a routed amount the return counts holds: the box without the account plus the
// routed net; but for 312 of the F2 from 2016/07, which the calculation works out as 311 less the
// turnover's exclusion, or 0 when the exclusion is the larger (the account's net, routed with the
// sign "+", lowers the exclusion; these quarters have no other).
double countedFigure(PeriodicReturn kind, const Routed& r, double without, double box311) {
    if (kind == PeriodicReturn::F2_2016_New && r.code == 312) return -r.net <= box311 ? box311 + r.net : 0;
    return without + r.net;
}

TEST(RoutedAmountsRandom, EachRoutedAmountIsInItsBoxOrNamedNeverBoth) {
    unsigned seed = kDefaultSeed;
    if (const QByteArray env = qgetenv("VLT_ROUTE_SEED"); !env.isEmpty()) seed = env.toUInt();
    RandomQuarters quarters(seed);
    for (int i = 0; i < kQuarterCount; ++i) {
        const Quarter q = quarters.next();
        SCOPED_TRACE(describe(seed, i, q));
        const Built with = build(q, {});
        QStringList namedPrimes;
        for (const Routed& r : q.routed) {
            const Built ref = build(q, {r.prime});
            const int box = boxOf(q.kind, r.code);
            const auto counted = [&](double a, double b, double a311) {
                return std::fabs(a - countedFigure(q.kind, r, b, a311)) < 0.005;
            };
            const auto s = with.shown.find(box), s0 = ref.shown.find(box);
            const bool edit = s != with.shown.end() && s0 != ref.shown.end();
            const bool shown = edit && counted(*s->second, *s0->second, with.shown.count(311) ? *with.shown.at(311) : 0);
            const bool stored = with.stored.count(box) && ref.stored.count(box) &&
                                counted(with.stored.at(box), ref.stored.at(box), with.stored.at(311));
            const QString line = namedLine(with.message, r);
            const bool named = !line.isEmpty();
            if (named) namedPrimes << r.prime;
            std::ostringstream values;
            values << "account " << test::str(r.prime) << ".09, code " << r.code << ", box " << box << ": shown "
                   << (edit ? std::to_string(*s->second) + " / without " + std::to_string(*s0->second) : "no edit")
                   << "; stored " << (with.stored.count(box) ? std::to_string(with.stored.at(box)) : "-") << " / without "
                   << (ref.stored.count(box) ? std::to_string(ref.stored.at(box)) : "-") << "; routed net " << r.net
                   << "\nmessage: " << test::str(with.message);
            if (edit) {
                EXPECT_EQ(shown, stored) << "the box moves as shown " << shown << ", as stored " << stored << "\n"
                                         << values.str();
            }
            const bool inBox = shown && stored;
            // An amount that leaves its box where it was (at a floor the calculation holds) may be
            // counted or named: the return is the same either way, as the moves below check.
            const bool boxUnmoved = with.stored.count(box) && ref.stored.count(box) &&
                                    std::fabs(with.stored.at(box) - ref.stored.at(box)) < 0.005;
            if (!(inBox && named && boxUnmoved)) {
                EXPECT_NE(inBox, named) << (named ? "in its box and named\n" : "neither in its box nor named\n")
                                        << values.str();
            }
            if (!named) continue;
            // Nothing of the return moved for the account but what the difference from the books
            // counts of its VAT, and what the return works out from that: by the amounts its line
            // states, or, where the line says they are stated once for all the named accounts, by
            // amounts that line checks below.
            const bool joint = line.endsWith(u8(" μαζί με των άλλων (σύνολο πιο πάνω)"));
            const std::map<int, double> countedInLine = countedIn(line);
            for (const bool asShown : {false, true}) {
                const std::map<int, double> moved = movesBetween(with, ref, asShown);
                for (const auto& [b, amount] : countedInLine)
                    EXPECT_NEAR(moved.count(b) ? moved.at(b) : 0, amount, 0.005)
                        << (asShown ? "shown" : "stored") << " box " << b << "\n" << values.str();
                for (const auto& [b, d] : moved)
                    EXPECT_TRUE((joint || !countedInLine.empty()) && booksDifferenceAndOn(q.kind).count(b))
                        << (asShown ? "shown" : "stored") << " box " << b << " moved by " << d << "\n" << values.str();
            }
            // The VAT named, or said to count through the difference from the books; none where the
            // code's rule takes none.
            const QString amounts = u8("): καθαρή αξία %1").arg(greekAmount(r.net));
            if (!routeCarriesVat(q.kind, r.code)) {
                EXPECT_TRUE(line.endsWith(amounts)) << values.str();
                continue;
            }
            const QString vat = greekAmount(r.vat);
            EXPECT_TRUE(line.endsWith(amounts + u8(", Φ.Π.Α. %1").arg(vat)) ||
                        line.contains(amounts + u8("· ο Φ.Π.Α. %1 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία (κωδ. ").arg(vat)) ||
                        (joint && line.endsWith(amounts + u8("· ο Φ.Π.Α. %1 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από "
                                                             "βιβλία μαζί με των άλλων (σύνολο πιο πάνω)")
                                                              .arg(vat))))
                << values.str();
        }
        // The amounts stated once for all the named accounts are what the boxes of the difference
        // from the books hold because of them: the return as built against the one without them.
        if (const QString joint = jointLine(with.message); !joint.isEmpty()) {
            const Built none = build(q, namedPrimes);
            const std::map<int, double> stated = countedIn(joint);
            for (const bool asShown : {false, true}) {
                const std::map<int, double> moved = movesBetween(with, none, asShown);
                for (const auto& [b, amount] : stated)
                    EXPECT_NEAR(moved.count(b) ? moved.at(b) : 0, amount, 0.005) << (asShown ? "shown" : "stored") << " box " << b;
                for (const auto& [b, d] : moved)
                    EXPECT_TRUE(booksDifferenceAndOn(q.kind).count(b)) << "box " << b << " moved by " << d;
            }
        }
    }
}

}  // namespace routed_random_test
}  // namespace vlt::vat
