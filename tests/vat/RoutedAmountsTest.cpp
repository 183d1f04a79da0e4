// A tax-only account's routed amount on every periodic return built from the books, as the clerk
// builds it: the documents entered through the document store, the account stored with its
// routing code as an older version stored it (the account editor refuses most of these codes),
// the return made through its command and chooser, shown, saved and read back. The routed amount
// either stands in the box its code names, as the window shows it and as the store keeps it, or
// the account is named with its amounts in the message the return gives as it is built: never
// both, never neither.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>

#include "F2Fixture.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/entry/DocumentStore.h"
#include "vat/ReturnChoosers.h"
#include "vat/ReturnStore.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/VatHooks.h"

namespace vlt::vat {
namespace routed_amounts_test {

using test::dialogs;
using test::u8;

// The amounts of the tax-only line: the sales of the first case found, and their VAT at 24 %.
constexpr double kRoutedNet = 623.45;
constexpr double kRoutedVat = 149.63;

// A periodic return as the clerk reaches it: its command, the fiscal year (the calendar year) and
// the quarter chosen.
struct ReturnKind {
    const char* name;
    const char* command;
    int year;
    int quarter;
};

// The F3 of a year of the rates of 2010 and of one after them, the F2 up to 2015/03 and each
// F2 layout from 2015/04.
const ReturnKind kF3_2024{"F3 of 2024", "acF3", 2024, 3};
const ReturnKind kF3_2011{"F3 of 2011", "acF3", 2011, 1};
const ReturnKind kF3_2010{"F3 of 2010", "acF3", 2010, 1};
const ReturnKind kF2Older{"F2 of 2012", "acF2", 2012, 2};
const ReturnKind kF2_2015{"F2 of 2015/04", "acF2", 2015, 2};
const ReturnKind kF2_2015_New{"F2 of 2015/07", "acF2", 2015, 3};
const ReturnKind kF2_2016{"F2 of 2016/04", "acF2", 2016, 2};
const ReturnKind kF2_2016_New{"F2 of 2024", "acF2", 2024, 3};
const ReturnKind* const kKinds[] = {&kF3_2024, &kF3_2011, &kF3_2010, &kF2Older,
                                    &kF2_2015, &kF2_2015_New, &kF2_2016, &kF2_2016_New};

// The quarter's books: a sale, and a purchase of goods with or without an activity code (which
// makes a row of the tables of page 2); a credit quarter buys more than it sells. (The F3 books
// no sale: its outputs are those its tables give from an activity's purchases, so its quarter
// without one is a credit quarter whatever it sells.)
struct Quarter {
    bool activity;
    bool credit;
    bool reduced = false;  // the purchase at the reduced rate (13 %) instead of the normal one
};
const Quarter kQuarters[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// The codes routed, one of each kind of box: a plain amount box (303, which table Γ1 of the F3
// sets from the purchases; 377 and 505, which not every layout draws), a total the return works
// out (307), a box of the later layouts only (361), the F3's input VAT (371, which its
// calculation of early 2010 leaves as it is), a row of table Β2 (711) and the settlement (503).
const int kCodes[] = {303, 307, 361, 371, 377, 503, 505, 711};

// The rate of the period's normal class.
double normalRate(int year) { return year >= 2016 ? 24 : year == 2010 ? 19 : 23; }

QString day(const ReturnKind& k, int dayOfQuarter) {
    return QDate(k.year, (k.quarter - 1) * 3 + 1, 1).addDays(dayOfQuarter).toString(QStringLiteral("dd/MM/yyyy"));
}

// A document of one line as the entry window saves it: through the document store.
void enter(const QString& date, int parType, const QString& afm, int logType, const char* prime, int fpaKat, double net,
           double vat, double rate, const char* mskk = "") {
    static int number = 0;
    ParastatRec p;
    p.ParType = parType;
    p.ParCatType = QStringLiteral("F2T");
    p.ParDate = date;
    p.ParNbr = QString::number(++number);
    p.CustAFM = afm;
    p.PayType = 2;
    p.KathFPA = 1;
    KinisiRec& l = p.line(1);
    l.KinisiNbr = 1;
    l.LogType = logType;
    l.LogPrimeLog = QString::fromLatin1(prime);
    l.LogSecLog = logType == 3 ? QStringLiteral("09") : QStringLiteral("00");
    l.LogFPAType = 1;
    l.LogFPAKat = fpaKat;
    if (logType != 3)
        l.LogCode = QStringLiteral("%1.00.%2").arg(QLatin1String(prime)).arg(int(rate), 3, 10, QLatin1Char('0'));
    l.FPAValue = rate;
    l.KathariAxia = net;
    l.AxiaFPA = vat;
    l.TotalAxia = net + vat;
    l.MSKKCode = QString::fromLatin1(mskk);
    p.KathariAxia = net;
    p.AxiaFPA = vat;
    p.TotalAxia = net + vat;
    const documents::SaveResult r = documents::insertNewDocument(p, documents::SaveContext{false});
    ASSERT_EQ(r.status, documents::SaveStatus::Stored) << date.toStdString();
}

// A return as built: the message it gave, each box as the window shows it (none for a box the
// window has no edit for, or keeps out of sight) and as the store keeps it.
struct Built {
    QString message;
    std::map<int, std::optional<double>> shown;
    std::map<int, double> stored;
};

class RoutedAmounts : public ::testing::Test {
protected:
    // A company of the kind's year with its quarters, the books of the quarter and the tax-only
    // account 55.09 (TaxisType 1) with its line in the quarter.
    void open(const ReturnKind& k, const Quarter& q) {
        main.reset();
        co.reset();
        co = std::make_unique<test::F2Company>(k.year);
        // The F2 up to 2015/03 fills its page 2 for books of category 1.
        if (&k == &kF2Older) co->setHeadOfficeCategory("1");
        co->addActivity("A", 25, 20);
        for (int n = 0; n < 4; ++n) {
            const QDate from(k.year, n * 3 + 1, 1);
            co->db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, "
                                         "EndDateForShow) VALUES (1, ?, ?, ?, ?, ?)")
                              .arg(co->db().qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
                          {n + 1, from.toString(QStringLiteral("yyyy/MM/dd")),
                           from.addMonths(3).addDays(-1).toString(QStringLiteral("yyyy/MM/dd")),
                           from.toString(QStringLiteral("dd/MM/yyyy")),
                           from.addMonths(3).addDays(-1).toString(QStringLiteral("dd/MM/yyyy"))});
        }
        co->taxOnlyAccount("55", "303", 1);
        StartupHooks hooks;
        installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        const double rate = normalRate(k.year);
        const double sale = q.credit ? 500 : 5000, bought = q.credit ? 10000 : 1000;
        enter(day(k, 3), 1, test::kF2GreekAfm, 1, "70", 1, sale, RoundCents(sale * rate / 100), rate);
        const double boughtRate = q.reduced ? 13 : rate;
        enter(day(k, 10), 2, test::kF2GreekAfm, 2, "20", q.reduced ? 2 : 1, bought, RoundCents(bought * boughtRate / 100),
              boughtRate, q.activity ? "A" : "");
        enter(day(k, 20), 1, test::kF2GreekAfm, 3, "55", 0, kRoutedNet, kRoutedVat, 0);
    }

    // The account routed to code, or feeding no return (code 0).
    void route(int code) {
        co->db().exec(QStringLiteral("UPDATE %1 SET TaxisFPAPer = ?, TaxisFPAPerCode = ? WHERE Type = 3 AND PrimeLog = '55'")
                          .arg(co->db().qualified(Scope::Shared, QStringLiteral("Log"))),
                      {code > 0 ? 1 : 0, QString::number(code)});
    }

    // The new initial return of the kind's quarter through its command and chooser: shown, saved
    // and read back; then closed and taken off the file, so the quarter's next return is new too.
    Built build(const ReturnKind& k) {
        Built b;
        dialogs().reset();
        dialogs().modals.enqueue([&k](QDialog& d) {
            auto* c = qobject_cast<TReturnChooser*>(&d);
            EXPECT_NE(c, nullptr);
            if (c) {
                c->selectPeriod(k.quarter - 1);
                c->btFirstDilosi->click();
            }
            return d.result();
        });
        main->runCommand(QString::fromLatin1(k.command));
        auto* f = qobject_cast<TReturnForm*>(main->activeMdiChild());
        EXPECT_NE(f, nullptr) << k.name;
        if (!f) return b;
        b.message = dialogs().messages.join(QLatin1Char('\n'));
        for (int box = 1; box <= kAmountCount; ++box)
            if (TEditReal* e = f->amountEdit(box); e && !e->isHidden()) b.shown[box] = e->Value();
        EXPECT_TRUE(f->miSaveClick());
        const std::optional<ReturnKey> key = lastReturn(co->db(), f->record().layout());
        EXPECT_TRUE(key.has_value());
        ReturnRecord stored(f->record().layout());
        if (key && loadReturn(co->db(), stored, key->AA))
            for (int box = 1; box <= kAmountCount; ++box) b.stored[box] = stored.Amounts(box);
        for (QMdiSubWindow* sub : main->mdiArea()->subWindowList()) {
            if (auto* w = qobject_cast<TReturnForm*>(sub->widget())) w->Modified = false;
            sub->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        co->db().exec(QStringLiteral("DELETE FROM %1")
                          .arg(co->db().qualified(Scope::Company, QString::fromLatin1(stored.layout().table))));
        return b;
    }

    std::unique_ptr<test::F2Company> co;
    std::unique_ptr<TfiMain> main;
};

// What one case showed: whether the window shows the box at all, whether the routed amount stands
// in it as shown and as stored (the box with the route less the box without it is the routed net,
// to the cent), and whether the account is named. A box the window keeps out of sight (377 of the
// F2 from 2015/04) may hold in the store what the clerk never sees: that amount is in no box.
struct Outcome {
    bool drawn = false;
    bool shown = false;
    bool stored = false;
    bool named = false;
    bool inBox() const { return drawn && shown && stored; }
};

Outcome outcomeOf(const Built& with, const Built& without, int code) {
    const auto moved = [](double a, double b) { return std::fabs(a - b - kRoutedNet) < 0.005; };
    Outcome o;
    const auto s = with.shown.find(code), s0 = without.shown.find(code);
    o.drawn = s != with.shown.end() && s0 != without.shown.end();
    o.shown = o.drawn && moved(*s->second, *s0->second);
    o.stored = moved(with.stored.at(code), without.stored.at(code));
    o.named = with.message.contains(QStringLiteral("Λογαριασμός 55.09, κωδικός %1 (").arg(code));
    return o;
}

// For each return, every kind of box, a quarter with and without a purchase of an activity, a
// debit and a credit quarter: the routed amount stands in its box, shown and stored alike, or the
// account is named, never both, never neither.
class EveryRoutedAmount : public RoutedAmounts, public ::testing::WithParamInterface<const ReturnKind*> {};

TEST_P(EveryRoutedAmount, IsInItsBoxOrNamed) {
    const ReturnKind& k = *GetParam();
    for (const Quarter& q : kQuarters) {
        SCOPED_TRACE(std::string(k.name) + (q.activity ? ", a purchase of an activity" : ", no activity") +
                     (q.credit ? ", credit" : ", debit"));
        open(k, q);
        route(0);
        const Built without = build(k);
        ASSERT_TRUE(without.message.isEmpty()) << test::str(without.message);
        for (int code : kCodes) {
            SCOPED_TRACE(code);
            route(code);
            const Built with = build(k);
            const Outcome o = outcomeOf(with, without, code);
            if (o.drawn) {
                EXPECT_EQ(o.shown, o.stored) << "as shown " << o.shown << ", as stored " << o.stored;
            }
            EXPECT_NE(o.inBox(), o.named) << (o.named ? "in its box and named: " : "neither in its box nor named: ")
                                          << test::str(with.message);
            if (o.named) {
                EXPECT_TRUE(with.message.contains(u8("καθαρή αξία 623,45, Φ.Π.Α. 149,63"))) << test::str(with.message);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReturn, EveryRoutedAmount, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<const ReturnKind*>& info) {
                             std::string name = info.param->name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// The cases found on real figures, each as the clerk met it, and what the return now does.
TEST_F(RoutedAmounts, TheCasesFoundOnRealFigures) {
    const struct {
        const char* name;
        const ReturnKind& kind;
        Quarter quarter;
        int code;
        bool named;
        const char* why;  // the reason named, when named
    } cases[] = {
        // A row of table Γ1 sets 303 from the purchases: the routed sales stand nowhere.
        {"F3 of 2024, 303 beside a purchase of an activity", kF3_2024, {true, false}, 303, true,
         "πεδίο που υπολογίζει η ίδια η δήλωση"},
        {"F3 of 2024, 303 without one", kF3_2024, {false, false}, 303, false, ""},
        {"F3 of 2024, 301 beside a purchase of an activity at 13 %", kF3_2024, {true, false, true}, 301, true,
         "πεδίο που υπολογίζει η ίδια η δήλωση"},
        {"F3 of 2024, 301 beside one at 24 %", kF3_2024, {true, false}, 301, false, ""},
        // Table Β2's row is the activity's purchases: the amount routed to 711 is written over.
        {"F3 of 2024, 711 beside a purchase of an activity", kF3_2024, {true, false}, 711, true,
         "πεδίο που υπολογίζει η ίδια η δήλωση"},
        {"F2 of 2012, 711 beside a purchase of an activity", kF2Older, {true, false}, 711, true,
         "πεδίο που υπολογίζει η ίδια η δήλωση"},
        // A credit quarter's 503 keeps what was routed there; a debit quarter's is set to 0 (the
        // F3's outputs come from the purchases of its activities).
        {"F3 of 2024, 503 of a credit quarter", kF3_2024, {false, true}, 503, false, ""},
        {"F3 of 2024, 503 of a debit quarter", kF3_2024, {true, false}, 503, true,
         "πεδίο που υπολογίζει η ίδια η δήλωση"},
        // The F3 of early 2010 leaves 371 as it is and sets 301 to 306 from table Γ1.
        {"F3 of 2010, 371", kF3_2010, {false, false}, 371, false, ""},
        {"F3 of 2010, 303", kF3_2010, {false, false}, 303, true, "πεδίο που υπολογίζει η ίδια η δήλωση"},
        {"F3 of 2011, 303 beside a purchase of an activity", kF3_2011, {true, false}, 303, true,
         "πεδίο που υπολογίζει η ίδια η δήλωση"},
        // Boxes the F2 up to 2015/03 does not draw, and 377, which those from 2015/04 keep out of sight.
        {"F2 of 2012, 361", kF2Older, {false, false}, 361, true, "δεν είναι πεδίο της δήλωσης"},
        {"F2 of 2012, 505", kF2Older, {false, false}, 505, true, "δεν είναι πεδίο της δήλωσης"},
        {"F2 of 2012, 312", kF2Older, {false, false}, 312, true, "δεν είναι πεδίο της δήλωσης"},
        {"F2 of 2012, 381", kF2Older, {false, false}, 381, true, "δεν είναι πεδίο της δήλωσης"},
        // The last box of the record, 999, is on no page of the F2 up to 2015/03: the account is
        // named with its amounts, as every other return names it.
        {"F2 of 2012, 999", kF2Older, {false, false}, 999, true, "δεν είναι πεδίο της δήλωσης"},
        {"F2 of 2012, 711", kF2Older, {false, false}, 711, false, ""},
        {"F3 of 2010, 711", kF3_2010, {false, false}, 711, false, ""},
        {"F3 of 2011, 711", kF3_2011, {false, false}, 711, false, ""},
        {"F2 of 2015/04, 377", kF2_2015, {false, false}, 377, true, "δεν είναι πεδίο της δήλωσης"},
        {"F2 of 2024, 377", kF2_2016_New, {false, false}, 377, true, "δεν είναι πεδίο της δήλωσης"},
        {"F2 of 2024, 361", kF2_2016_New, {false, false}, 361, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind, c.quarter);
        route(0);
        const Built without = build(c.kind);
        route(c.code);
        const Built with = build(c.kind);
        const Outcome o = outcomeOf(with, without, c.code);
        EXPECT_EQ(o.named, c.named) << test::str(with.message);
        EXPECT_EQ(o.inBox(), !c.named);
        if (c.named) {
            EXPECT_EQ(with.message, u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\nΛογαριασμός 55.09, κωδικός %1 (%2): "
                                       "καθαρή αξία 623,45, Φ.Π.Α. 149,63")
                                        .arg(c.code)
                                        .arg(u8(c.why)));
        } else {
            EXPECT_TRUE(with.message.isEmpty()) << test::str(with.message);
        }
    }
}

}  // namespace routed_amounts_test
}  // namespace vlt::vat
