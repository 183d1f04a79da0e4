// A tax-only account's routed amount on every periodic return built from the books, as the clerk
// builds it: the documents entered through the document store, the account stored with its
// routing code as an older version stored it (the account editor refuses most of these codes),
// the return made through its command and chooser, shown, saved and read back. The routed amount
// either stands in the box its code names, as the window shows it and as the store keeps it, or
// the account is named with its amounts in the message the return gives as it is built: never
// both, never neither.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <cctype>
#include <set>

#include "RoutedReturns.h"

namespace vlt::vat {
namespace routed_amounts_test {

// The codes routed, one of each kind of box: a plain amount box (303, which table Γ1 of the F3
// sets from the purchases; 377, which the F2 from 2015/04 keeps out of sight, and 505, which not
// every layout has), a total the return works out (307), a box of the later layouts only (361),
// the F3's input VAT (371, which its calculation of early 2010 leaves as it is), a row of table
// Β2 (711), the settlement (503), the credit carried in (401, which a debit quarter sets off and a
// credit quarter carries on) and the other additions (402, worked out from the books unless the
// return's input VAT is above them).
const int kCodes[] = {303, 307, 361, 371, 377, 401, 402, 503, 505, 711};

// What one case showed: whether the window has an amount edit for the box at all (drawn, or kept
// out of sight to carry the figure through the record, as 377 of the F2 from 2015/04), whether
// the routed amount stands in it as the edit holds it and as stored (the box with the route less
// the box without it is the routed net, to the cent), and whether the account is named.
struct Outcome {
    bool edit = false;
    bool shown = false;
    bool stored = false;
    bool named = false;
    bool inBox() const { return edit && shown && stored; }
};

Outcome outcomeOf(const Built& with, const Built& without, int code) {
    const auto moved = [](double a, double b) { return std::fabs(a - b - kRoutedNet) < 0.005; };
    Outcome o;
    const auto s = with.shown.find(code), s0 = without.shown.find(code);
    o.edit = s != with.shown.end() && s0 != without.shown.end();
    o.shown = o.edit && moved(*s->second, *s0->second);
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
                     (q.credit ? ", credit" : ", debit") + (q.shortVat ? ", its VAT a cent short" : ""));
        open(k, q);
        route(0);
        const Built without = build(k);
        ASSERT_TRUE(without.message.isEmpty()) << test::str(without.message);
        for (int code : kCodes) {
            SCOPED_TRACE(code);
            route(code);
            const Built with = build(k);
            const Outcome o = outcomeOf(with, without, code);
            if (o.edit) {
                EXPECT_EQ(o.shown, o.stored) << "as shown " << o.shown << ", as stored " << o.stored;
            }
            EXPECT_NE(o.inBox(), o.named) << (o.named ? "in its box and named: " : "neither in its box nor named: ")
                                          << test::str(with.message);
            if (o.named) {
                // The VAT is named, or said to count through the difference from the books.
                EXPECT_TRUE(with.message.contains(u8("καθαρή αξία 623,45, Φ.Π.Α. 149,63")) ||
                            with.message.contains(u8("καθαρή αξία 623,45· ο Φ.Π.Α. 149,63 λογίζεται")))
                    << test::str(with.message);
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
        int counted = 0;  // the box of the difference from the books that counts the account's VAT
        int taxisType = 1;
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
        {"F3 of 2010, 303", kF3_2010, {false, false}, 303, true, "πεδίο που υπολογίζει η ίδια η δήλωση", 412},
        {"F3 of 2011, 303 beside a purchase of an activity", kF3_2011, {true, false}, 303, true,
         "πεδίο που υπολογίζει η ίδια η δήλωση"},
        // Boxes the F2 up to 2015/03 does not have; 377, which those from 2015/04 keep out of sight
        // and carry through the record, counts.
        {"F2 of 2012, 361", kF2Older, {false, false}, 361, true, "δεν είναι πεδίο της δήλωσης", 412},
        {"F2 of 2012, 505", kF2Older, {false, false}, 505, true, "δεν είναι πεδίο της δήλωσης", 412},
        {"F2 of 2012, 312", kF2Older, {false, false}, 312, true, "δεν είναι πεδίο της δήλωσης", 412},
        {"F2 of 2012, 381", kF2Older, {false, false}, 381, true, "δεν είναι πεδίο της δήλωσης", 412},
        // The last box of the record, 999, is on no page of the F2 up to 2015/03: the account is
        // named with its amounts, as every other return names it.
        {"F2 of 2012, 999", kF2Older, {false, false}, 999, true, "δεν είναι πεδίο της δήλωσης", 412},
        {"F2 of 2012, 711", kF2Older, {false, false}, 711, false, ""},
        {"F3 of 2010, 711", kF3_2010, {false, false}, 711, false, ""},
        {"F3 of 2011, 711", kF3_2011, {false, false}, 711, false, ""},
        {"F2 of 2015/04, 377", kF2_2015, {false, false}, 377, false, ""},
        {"F2 of 2024, 377", kF2_2016_New, {false, false}, 377, false, ""},
        // The sales' VAT is in the books, not in the return: the difference from the books counts
        // it (the payable 288,00 of a quarter whose outputs give 168,00, as found).
        {"F2 of 2024, 711 of the outputs' side", kF2_2016_New, {false, false}, 711, true, "δεν είναι πεδίο της δήλωσης", 422},
        // Of the inputs' side, in a debit quarter: the books' input VAT is above the return's, and
        // the difference from the books (402 of the deductions) counts it.
        {"F2 of 2024, 711 of the inputs' side", kF2_2016_New, {false, false}, 711, true, "δεν είναι πεδίο της δήλωσης", 402, 2},
        {"F2 of 2024, 999, the switch of the calculation", kF2_2016_New, {false, false}, 999, true,
         "δεν είναι πεδίο της δήλωσης", 422},
        {"F2 of 2024, 361", kF2_2016_New, {false, false}, 361, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind, c.quarter, c.taxisType);
        route(0);
        const Built without = build(c.kind);
        route(c.code);
        const Built with = build(c.kind);
        const Outcome o = outcomeOf(with, without, c.code);
        EXPECT_EQ(o.named, c.named) << test::str(with.message);
        EXPECT_EQ(o.inBox(), !c.named);
        if (c.named) {
            const QString vat = c.counted ? u8("· ο Φ.Π.Α. 149,63 λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία (κωδ. "
                                               "%1: 149,63)")
                                                .arg(c.counted)
                                          : u8(", Φ.Π.Α. 149,63");
            EXPECT_EQ(with.message, u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\nΛογαριασμός 55.09, κωδικός %1 (%2): "
                                       "καθαρή αξία 623,45%3")
                                        .arg(c.code)
                                        .arg(u8(c.why), vat))
                << test::str(with.message);
            // The box of the difference moved by the VAT, as shown and as stored; the switch unset.
            if (c.counted) {
                EXPECT_NEAR(with.stored.at(c.counted) - without.stored.at(c.counted), 149.63, 0.005);
                EXPECT_NEAR(*with.shown.at(c.counted) - *without.shown.at(c.counted), 149.63, 0.005);
            }
            EXPECT_EQ(with.stored.at(kAmountCount), 0.0);
        } else {
            EXPECT_TRUE(with.message.isEmpty()) << test::str(with.message);
        }
    }
}

// ---- What a named account changes of the return: nothing but what its line says.


// The boxes the difference from the books and what follows from it may move on the kind's return.
const std::set<int>& booksDifferenceAndOn(const ReturnKind& k) {
    const bool older = &k == &kF2Older || std::string(k.command) == "acF3";
    return test_named::booksDifferenceAndOn(older ? PeriodicReturn::F3 : PeriodicReturn::F2_2016_New);
}

// A code whose box the return does not draw.
int lackedCode(const ReturnKind& k) {
    if (&k == &kF2Older) return 505;
    return std::string(k.command) == "acF3" ? 422 : 711;
}


// For each return: an account routed to a code the return does not have, to a box it works out
// itself (307), to 377 (which the F2 from 2015/04 keeps out of sight and multiplies by the
// pro-rata into 411) with and without a pro-rata, and to 999 (the switch of the calculation); of
// the outputs' side and of the inputs'; «Χωρίς υπολογισμό διαφορών Φ.Π.Α. από βιβλία» ticked or
// not. Every box of the return, as shown and as stored, is compared with the return built without
// the account: an account named as left out moves no box but those its line says the difference
// from the books counts its VAT in (and what the return works out from them), each by the amount
// its line gives; an account not named moves its box by its net.
class NamedAccount : public RoutedAmounts, public ::testing::WithParamInterface<const ReturnKind*> {};

TEST_P(NamedAccount, ChangesNothingButWhatItsLineSays) {
    const ReturnKind& k = *GetParam();
    struct Case {
        int code;
        double prorata;
    };
    const Case cases[] = {{lackedCode(k), 0}, {lackedCode(k), 40}, {307, 0}, {377, 0}, {377, 40}, {999, 0}};
    for (int taxisType : {1, 2}) {
        for (double prorata : {0.0, 40.0}) {
            open(k, {false, false}, taxisType, prorata);
            route(0);
            const Built without[2] = {build(k, false), build(k, true)};
            for (const Case& c : cases) {
                if (c.prorata != prorata) continue;
                for (bool ticked : {false, true}) {
                    SCOPED_TRACE(testing::Message() << k.name << ", code " << c.code << ", TaxisType " << taxisType
                                                    << ", pro-rata " << prorata << (ticked ? ", ticked" : ""));
                    route(c.code);
                    const Built with = build(k, ticked);
                    const Built& ref = without[ticked ? 1 : 0];
                    EXPECT_EQ(with.stored.at(kAmountCount), 0.0) << "the switch of the calculation set";
                    const std::map<int, double> stored = storedMoves(with, ref), shown = shownMoves(with, ref);
                    const QString line = namedLine(with.message, c.code);
                    if (line.isEmpty()) {
                        EXPECT_NEAR(stored.count(c.code) ? stored.at(c.code) : 0, kRoutedNet, 0.005);
                        EXPECT_NEAR(shown.count(c.code) ? shown.at(c.code) : 0, kRoutedNet, 0.005);
                        continue;
                    }
                    const std::map<int, double> counted = countedIn(line);
                    for (const auto& moves : {stored, shown}) {
                        for (const auto& [box, amount] : counted)
                            EXPECT_NEAR(moves.count(box) ? moves.at(box) : 0, amount, 0.005) << "box " << box;
                        for (const auto& [box, d] : moves)
                            EXPECT_TRUE(!counted.empty() && booksDifferenceAndOn(k).count(box))
                                << "box " << box << " moved by " << d << ": " << test::str(line);
                    }
                    if (counted.empty()) {
                        EXPECT_TRUE(line.endsWith(u8("): καθαρή αξία 623,45, Φ.Π.Α. 149,63"))) << test::str(line);
                    } else {
                        EXPECT_TRUE(line.contains(u8("): καθαρή αξία 623,45· ο Φ.Π.Α. 149,63 λογίζεται στη δήλωση ως "
                                                     "διαφορά Φ.Π.Α. από βιβλία (κωδ. ")))
                            << test::str(line);
                    }
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReturn, NamedAccount, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<const ReturnKind*>& info) {
                             std::string name = info.param->name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// An amount of 1,00 routed to 999, as an older version stored the routing: the switch that turns
// the calculation off would read it as set. The return is calculated as without the account (its
// VAT counted through the difference from the books), the switch stays unset and the account is
// named.
TEST_F(RoutedAmounts, AnAmountRoutedTo999NeverSetsTheSwitchOfTheCalculation) {
    for (const ReturnKind* k : {&kF2_2016_New, &kF2_2015, &kF2Older, &kF3_2024}) {
        SCOPED_TRACE(k->name);
        open(*k, {true, false}, 1, 0, 1, 0.24);
        route(0);
        const Built without = build(*k);
        route(999);
        const Built with = build(*k);
        EXPECT_EQ(with.stored.at(kAmountCount), 0.0);
        EXPECT_NE(with.stored.at(337), 0.0);
        EXPECT_EQ(with.stored.at(337), without.stored.at(337));
        const QString line = namedLine(with.message, 999);
        EXPECT_TRUE(line.startsWith(u8("Λογαριασμός 55.09, κωδικός 999 (δεν είναι πεδίο της δήλωσης): καθαρή αξία 1,00")))
            << test::str(with.message);
        const std::map<int, double> counted = countedIn(line);
        for (const auto& [box, d] : storedMoves(with, without)) {
            EXPECT_TRUE(booksDifferenceAndOn(*k).count(box)) << "box " << box << " moved by " << d;
            if (counted.count(box)) {
                EXPECT_NEAR(d, counted.at(box), 0.005) << box;
            }
        }
    }
}

// The calculation a computation asks of its figures, made on the record alone, gives every box the
// window shows and a save stores: each return as its command builds it, then with amounts of
// fractions of a cent, half cents and large sums typed over some of its boxes.
TEST_F(RoutedAmounts, TheCalculationOnTheRecordIsTheWindows) {
    const std::pair<int, double> typed[] = {{303, 1234.565}, {361, 0.004},  {402, 1e-7},  {401, 99.995},
                                            {331, 12.345},   {503, -7.125}, {711, 3.335}, {612, 5000.5}};
    for (const ReturnKind* k : kKinds) {
        SCOPED_TRACE(k->name);
        open(*k, {true, false});
        route(303);
        dialogs().reset();
        dialogs().modals.enqueue([k](QDialog& d) {
            if (auto* c = qobject_cast<TReturnChooser*>(&d)) {
                c->selectPeriod(k->quarter - 1);
                c->btFirstDilosi->click();
            }
            return d.result();
        });
        main->runCommand(QString::fromLatin1(k->command));
        auto* f = qobject_cast<TReturnForm*>(main->activeMdiChild());
        ASSERT_NE(f, nullptr);
        for (int variant = 0; variant < 2; ++variant) {
            ReturnRecord given = f->record();
            if (variant == 1)
                for (const auto& [box, v] : typed) given.setAmounts(box, given.Amounts(box) + v);
            ReturnRecord onRecord = given;
            f->calculateAsShown(onRecord);
            f->record() = given;
            f->ClearEdits();
            f->ClearSpeedButtons();
            f->RecordToControls();
            f->RecalculateReturn();
            f->ControlsToRecord();
            for (int box = 1; box <= kAmountCount; ++box)
                EXPECT_EQ(onRecord.Amounts(box), f->record().Amounts(box)) << "variant " << variant << ", box " << box;
            EXPECT_EQ(onRecord.Descr(), f->record().Descr());
        }
        f->Modified = false;
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The annual return: a tax-only line routed to a code no page of its form draws (998), or to a box
// the form works out itself (607, the sum of the sales), is left out by name and adds to no box,
// drawn or not; one routed to a box that keeps it (603 of the later form) stands there.
TEST_F(RoutedAmounts, TheAnnualReturnLeavesOutByNameWhatReachesNoBox) {
    struct Case {
        const ReturnKind& kind;
        const char* command;
        int code;
        const char* why;  // none: the amount stands in its box
        double net = kRoutedNet;  // the line's net as stored (a fraction of a cent as an older file holds it)
    };
    const Case cases[] = {
        {kF2Older, "acF1_2012", 998, "δεν είναι πεδίο της δήλωσης"},
        {kF2Older, "acF1_2012", 607, "πεδίο που υπολογίζει η ίδια η δήλωση"},
        {kF2Older, "acF1_2012", 603, nullptr},
        // Beside the sales of 5.000,00 the box shows 5.623,42: it moves by 623,42.
        {kF2Older, "acF1_2012", 603, nullptr, 623.415},
        {kF3_2010, "acF1", 998, "δεν είναι πεδίο της δήλωσης"},
        {kF3_2010, "acF1", 637, "πεδίο που υπολογίζει η ίδια η δήλωση"},
    };
    const auto routeF1 = [this](int code) {
        co->db().exec(QStringLiteral("UPDATE %1 SET TaxisFPAPer = 0, TaxisFPAEka = ?, TaxisFPAEkaCode = ? WHERE Type = 3 "
                                     "AND PrimeLog = '55'")
                          .arg(co->db().qualified(Scope::Shared, QStringLiteral("Log"))),
                      {code > 0 ? 1 : 0, QString::number(code)});
    };
    const auto buildF1 = [this](const char* command) {
        Built b;
        dialogs().reset();
        dialogs().modals.enqueue([](QDialog& d) {
            if (auto* c = qobject_cast<TReturnChooser*>(&d)) c->btFirstDilosi->click();
            return d.result();
        });
        main->runCommand(QString::fromLatin1(command));
        auto* f = qobject_cast<TReturnForm*>(main->activeMdiChild());
        EXPECT_NE(f, nullptr) << command;
        if (!f) return b;
        b.message = dialogs().messages.join(QLatin1Char('\n'));
        for (int box = 1; box <= kAmountCount; ++box)
            if (TEditReal* e = f->amountEdit(box); e && !e->isHidden()) b.shown[box] = e->Value();
        EXPECT_TRUE(f->miSaveClick());
        const std::optional<ReturnKey> key = lastReturn(co->db(), f->record().layout());
        ReturnRecord stored(f->record().layout());
        if (key && loadReturn(co->db(), stored, key->AA))
            for (int box = 1; box <= kAmountCount; ++box) b.stored[box] = stored.Amounts(box);
        f->Modified = false;
        main->mdiArea()->closeAllSubWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        co->db().exec(QStringLiteral("DELETE FROM %1").arg(co->db().qualified(Scope::Company, QStringLiteral("F1"))));
        return b;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.command << ", code " << c.code << ", net " << c.net);
        open(c.kind, {false, false});
        if (c.net != kRoutedNet)
            co->db().exec(QStringLiteral("UPDATE %1 SET KathariAxia = ?, TotalAxia = ? WHERE LogPrimeLog = '55'")
                              .arg(co->db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                          {c.net, c.net + kRoutedVat});
        routeF1(0);
        const Built without = buildF1(c.command);
        ASSERT_EQ(without.stored.size(), size_t(kAmountCount));
        routeF1(c.code);
        const Built with = buildF1(c.command);
        ASSERT_EQ(with.stored.size(), size_t(kAmountCount));
        const std::map<int, double> stored = storedMoves(with, without), shown = shownMoves(with, without);
        if (!c.why) {
            EXPECT_TRUE(with.message.isEmpty()) << test::str(with.message);
            const double moved = c.net == kRoutedNet ? kRoutedNet : 623.42;
            EXPECT_NEAR(stored.count(c.code) ? stored.at(c.code) : 0, moved, 0.0001);
            EXPECT_NEAR(shown.count(c.code) ? shown.at(c.code) : 0, moved, 0.0001);
            continue;
        }
        EXPECT_TRUE(with.message.contains(u8("ποσό 623,45 (κωδικός %1, %2)").arg(c.code).arg(u8(c.why))))
            << test::str(with.message);
        EXPECT_TRUE(stored.empty()) << "box " << stored.begin()->first << " moved by " << stored.begin()->second;
        EXPECT_TRUE(shown.empty()) << "box " << shown.begin()->first << " moved by " << shown.begin()->second;
    }
}

// ---- Counted by the rule: a floor of the calculation, a split of the settlement, a fraction of a
// cent.

// The figures the return gives by the calculation's own steps, worked by hand: the shipped 08.00
// (303 "+" and 312 "-", feeding no book) untouched, and routings of two codes made in the account
// editor; 311 below, equal to and above the turnover's exclusion; the routed line on a credit note;
// each side of the books; 402 with the return's input VAT above the books' and not; a credit
// carried past a debit quarter and one short of it. No account is named: each routed amount is
// counted, also where a floor holds its box (312 at 0) or the settlement splits it.
TEST_F(CountedRoutes, ARouteTheRuleCountsIsCountedAtEveryFloorOfTheCalculation) {
    using L = QuarterLine;
    struct Routing {
        const char* code1;
        bool minus1;
        const char* code2;
        bool minus2;
        int taxisType;
    };
    const struct Case {
        const char* name;
        std::optional<Routing> made;  // none: the shipped 08.00
        std::initializer_list<QuarterLine> lines;
        std::initializer_list<std::pair<int, double>> boxes;
    } cases[] = {
        {"the shipped 08.00, 311 below the exclusion",
         std::nullopt,
         {{L::Sale, 1000, 240}, {L::Sale, 1200, 288, true}, {L::Shipped0800, 500, 120}},
         {{303, 300}, {307, 300}, {311, 300}, {312, 0}, {333, 72}, {337, 72}, {422, 0}, {430, 0}, {470, 0}, {480, 72},
          {502, 0}, {511, 72}}},
        {"the shipped 08.00, 311 above the exclusion",
         std::nullopt,
         {{L::Sale, 1000, 240}, {L::Shipped0800, 500, 120}},
         {{303, 1500}, {311, 1500}, {312, 1000}, {333, 360}, {337, 360}, {422, 0}, {480, 360}, {511, 360}}},
        {"the shipped 08.00, 311 equal to the exclusion",
         std::nullopt,
         {{L::Sale, 1000, 240}, {L::Sale, 1000, 240, true}, {L::Shipped0800, 500, 120}},
         {{303, 500}, {311, 500}, {312, 0}, {333, 120}, {337, 120}, {422, 0}, {480, 120}, {511, 120}}},
        {"the shipped 08.00 on a credit note",
         std::nullopt,
         {{L::Sale, 1000, 240}, {L::Shipped0800, 500, 120, true}},
         {{303, 500}, {311, 500}, {312, 1000}, {333, 120}, {337, 120}, {422, 120}, {428, 120}, {430, -120}, {480, 240},
          {511, 240}}},
        {"303 + / 312 - of the sales' book, 311 below the exclusion",
         Routing{"303", false, "312", true, 1},
         {{L::Sale, 1000, 240}, {L::Sale, 1200, 288, true}, {L::Made0800, 500, 120}},
         {{303, 300}, {311, 300}, {312, 0}, {333, 72}, {337, 72}, {402, 0}, {422, 0}, {480, 72}, {511, 72}}},
        {"303 + / 312 - of the expenses' book, 311 below the exclusion",
         Routing{"303", false, "312", true, 2},
         {{L::Sale, 1000, 240}, {L::Sale, 1200, 288, true}, {L::Made0800, 500, 120}},
         {{303, 300}, {311, 300}, {312, 0}, {333, 72}, {337, 72}, {402, 120}, {410, 120}, {422, 0}, {430, 120},
          {470, 48}, {480, 0}, {502, 48}, {511, 0}}},
        // 10,02 at 24 % estimates 2,41 of input VAT against 2,40 booked: 402 keeps what was routed.
        {"402 + / 312 -, the return's input VAT above the books'",
         Routing{"402", false, "312", true, 0},
         {{L::Sale, 1000, 240}, {L::Purchase, 10.02, 2.40}, {L::Made0800, 100}},
         {{303, 1000}, {311, 1000}, {312, 900}, {361, 10.02}, {381, 2.41}, {402, 100}, {410, 100}, {422, 0.01},
          {430, 102.40}, {480, 137.60}, {511, 137.60}}},
        {"402 + / 312 -, the return's input VAT that of the books",
         Routing{"402", false, "312", true, 0},
         {{L::Sale, 1000, 240}, {L::Purchase, 10, 2.40}, {L::Made0800, 100}},
         {{303, 1000}, {311, 1000}, {312, 900}, {381, 2.40}, {402, 100}, {410, 100}, {422, 0}, {430, 102.40},
          {480, 137.60}, {511, 137.60}}},
        {"401, a credit carried past the quarter's debit",
         Routing{"401", false, nullptr, false, 0},
         {{L::Sale, 1000, 240}, {L::Made0800, 300}},
         {{303, 1000}, {312, 1000}, {337, 240}, {401, 300}, {480, 240}, {502, 60}, {511, 0}}},
        {"401, a credit short of the quarter's debit",
         Routing{"401", false, nullptr, false, 0},
         {{L::Sale, 1000, 240}, {L::Made0800, 100}},
         {{303, 1000}, {312, 1000}, {337, 240}, {401, 100}, {480, 240}, {502, 0}, {511, 140}}},
    };
    for (const ReturnKind* k : {&kF2_2016_Q3, &kF2_2024_Q1}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k->name) + ", " + c.name);
            company(*k);
            if (c.made) makeAccount(c.made->code1, c.made->minus1, c.made->code2, c.made->minus2, c.made->taxisType);
            enterLines(*k, c.lines);
            const Built b = build(*k);
            EXPECT_TRUE(b.message.isEmpty()) << test::str(b.message);
            for (const auto& [box, figure] : c.boxes) {
                EXPECT_NEAR(b.stored.at(box), figure, 0.001) << "stored box " << box;
                ASSERT_TRUE(b.shown.count(box)) << box;
                EXPECT_NEAR(*b.shown.at(box), figure, 0.001) << "shown box " << box;
            }
        }
    }
}

// A net of a fraction of a cent (as an older file or another program may hold it) on the shipped
// 08.00: every routed net is added, the boxes are shown and stored to the cent, and no code is
// named.
TEST_F(CountedRoutes, AFractionOfACentNamesNoCode) {
    const struct {
        double fraction;
        std::initializer_list<std::pair<int, double>> boxes;
    } cases[] = {
        {0.205, {{303, 1500.21}, {311, 1500.21}, {312, 1000.01}, {333, 360.05}, {337, 360.05}, {480, 360.05}, {511, 360.05}}},
        {0.035, {{303, 1500.04}, {311, 1500.04}, {312, 1000.01}, {333, 360.01}, {337, 360.01}, {480, 360.01}, {511, 360.01}}},
        {0.005, {{303, 1500.01}, {311, 1500.01}, {312, 1000.01}, {333, 360}, {337, 360}, {480, 360}, {511, 360}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fraction);
        company(kF2_2024_Q1);
        enterLines(kF2_2024_Q1, {{QuarterLine::Sale, 1000, 240}, {QuarterLine::Shipped0800, 500, 120},
                                 {QuarterLine::Shipped0800, 1, 0}});
        // The last line's net as an older file holds it.
        const QString lines = co->db().qualified(Scope::Year, QStringLiteral("Kiniseis"));
        const QString docs = co->db().qualified(Scope::Year, QStringLiteral("Parastat"));
        co->db().exec(QStringLiteral("UPDATE %1 SET KathariAxia = ?, TotalAxia = ? WHERE AA = (SELECT MAX(AA) FROM %2)")
                          .arg(docs, docs),
                      {c.fraction, c.fraction});
        co->db().exec(QStringLiteral("UPDATE %1 SET KathariAxia = ?, TotalAxia = ? WHERE ParAA = (SELECT MAX(AA) FROM %2)")
                          .arg(lines, docs),
                      {c.fraction, c.fraction});
        const Built b = build(kF2_2024_Q1);
        EXPECT_TRUE(b.message.isEmpty()) << test::str(b.message);
        for (const auto& [box, figure] : c.boxes) {
            EXPECT_NEAR(b.stored.at(box), figure, 0.001) << "stored box " << box;
            EXPECT_NEAR(*b.shown.at(box), figure, 0.001) << "shown box " << box;
        }
    }
}


// ---- What the lines say the books count of the named accounts' VAT adds up to its boxes.

// The boxes of the difference from the books on a return as built against the same return with
// none of its named accounts: what each box holds because of them, to the cent.
TEST_F(RoutedAmounts, TheBooksAmountsOfTheNamedAccountsAddUpToWhatTheirBoxesHold) {
    const QString head = u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n");
    const struct {
        const char* name;
        // The accounts as an older version stored them, their lines, and the same accounts with
        // the named codes taken off their routing.
        std::function<void(test::F2Company&)> accounts, lines, none;
        const char* message;
    } cases[] = {
        // Two accounts of the expenses' book routed to a box the return does not draw: a credit
        // note and a sale. Each one's VAT alone crosses a floor of 402 or 422 (-86,03 in 402; 631,53
        // in 402 and -86,03 in 422), together they put 631,53 in 402 and nothing in 422.
        {"two accounts across the floors of 402 and 422",
         [](test::F2Company& co) {
             co.taxOnlyAccount("55", "358", 2);
             co.taxOnlyAccount("57", "358", 2);
         },
         [](test::F2Company&) {
             enter(day(kF2_2016_New, 5), 1, test::kF2GreekAfm, 3, "55", 0, 358.46, 86.03, 0, "", nullptr, true);
             enter(day(kF2_2016_New, 9), 1, test::kF2GreekAfm, 3, "57", 0, 2989.84, 717.56, 0);
         },
         [](test::F2Company& co) {
             co.taxOnlyAccount("55", "", 2);
             co.taxOnlyAccount("57", "", 2);
         },
         "Ο Φ.Π.Α. των λογαριασμών που ακολουθούν λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία όλος μαζί (κωδ. "
         "402: 631,53, κωδ. 422: 0,00)\n"
         "Λογαριασμός 55.09, κωδικός 358 (δεν είναι πεδίο της δήλωσης): καθαρή αξία -358,46· ο Φ.Π.Α. -86,03 "
         "λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία μαζί με των άλλων (σύνολο πιο πάνω)\n"
         "Λογαριασμός 57.09, κωδικός 358 (δεν είναι πεδίο της δήλωσης): καθαρή αξία 2.989,84· ο Φ.Π.Α. 717,56 "
         "λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία μαζί με των άλλων (σύνολο πιο πάνω)"},
        // One account of the expenses' book, 303 "+" and 358 "-": the VAT of its 303 counts in
        // 402 (120,00 there without the 358), that of its 358 takes it off again.
        {"one account, its counted code's VAT cancelled by its named code's",
         [](test::F2Company& co) { co.taxOnlyAccount2("55", "303", "", "358", "-", 2); },
         [](test::F2Company&) { enter(day(kF2_2016_New, 5), 1, test::kF2GreekAfm, 3, "55", 0, 500, 120, 0); },
         [](test::F2Company& co) { co.taxOnlyAccount2("55", "303", "", "", "", 2); },
         "Λογαριασμός 55.09, κωδικός 358 (δεν είναι πεδίο της δήλωσης): καθαρή αξία -500,00· ο Φ.Π.Α. -120,00 "
         "λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία (κωδ. 402: -120,00)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        company(kF2_2016_New);
        c.accounts(*co);
        c.lines(*co);
        const Built with = build(kF2_2016_New);
        EXPECT_EQ(with.message, head + u8(c.message));
        c.none(*co);
        const Built none = build(kF2_2016_New);
        // What the lines state, box by box, is what each box holds because of the named accounts.
        std::map<int, double> stated;
        for (const QString& line : with.message.split(QLatin1Char('\n')))
            for (const auto& [box, amount] : countedIn(line)) stated[box] += amount;
        for (const auto& moves : {storedMoves(with, none), shownMoves(with, none)}) {
            for (const int box : {402, 422})
                EXPECT_NEAR(moves.count(box) ? moves.at(box) : 0, stated.count(box) ? stated.at(box) : 0, 0.005) << box;
            for (const auto& [box, d] : moves)
                EXPECT_TRUE(test_named::booksDifferenceAndOn(PeriodicReturn::F2_2016_New).count(box))
                    << "box " << box << " moved by " << d;
        }
    }
}

// ---- The F3 and the F2 of early 2010: a line's VAT at its own rate.

const ReturnKind kF2_2010{"F2 of 2010/01", "acF2", 2010, 1};

// A tax-only line at 19 % routed to each box of the outputs (of the sales' book) and of the inputs
// (of the expenses' book), where the returns of early 2010 keep a line's VAT at its own rate. The
// F3 sets 301 to 306 from its table Γ1: the routed sales and their VAT at the line's rate stand in
// no box, and the account is named; the VAT counts through the difference from the books. The F2
// adds the sales copied aside to its outputs, and their VAT at the line's rate to the VAT box
// beside them; both keep the inputs, and their VAT at the line's rate stands in 371 to 376.
TEST_F(RoutedAmounts, ALinesVatAtItsOwnRateGoesWithItsRoutedAmount) {
    for (const ReturnKind* k : {&kF3_2010, &kF2_2010}) {
        for (int code = 301; code <= 356; code += code == 306 ? 45 : 1) {
            SCOPED_TRACE(std::string(k->name) + ", " + std::to_string(code));
            const bool sales = code <= 306, named = sales && k == &kF3_2010;
            company(*k);
            co->taxOnlyAccount("55", QByteArray::number(code).constData(), sales ? 1 : 2);
            enter(day(*k, 5), 1, test::kF2GreekAfm, 3, "55", 0, 623.45, 118.46, 19);
            const Built b = build(*k);
            const int vatBox = code + (sales ? 30 : 20), total = sales ? 337 : 378;
            std::map<int, double> boxes{{code, 623.45}, {vatBox, 118.46}, {total, 118.46}};
            if (named) {
                EXPECT_EQ(b.message, u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\nΛογαριασμός 55.09, κωδικός %1 (πεδίο "
                                        "που υπολογίζει η ίδια η δήλωση): καθαρή αξία 623,45· ο Φ.Π.Α. 118,46 "
                                        "λογίζεται στη δήλωση ως διαφορά Φ.Π.Α. από βιβλία (κωδ. 412: 118,46)")
                                         .arg(code));
                boxes = {{code, 0}, {vatBox, 0}, {total, 0}, {412, 118.46}};
            } else {
                EXPECT_TRUE(b.message.isEmpty()) << test::str(b.message);
            }
            for (const auto& [box, figure] : boxes) {
                EXPECT_NEAR(b.stored.at(box), figure, 0.001) << "stored box " << box;
                EXPECT_NEAR(*b.shown.at(box), figure, 0.001) << "shown box " << box;
            }
        }
    }
}

// A code is judged on the return as built, without the codes named before it. The F3 of early
// 2010 with a credit note routed to 301 (whose VAT at its rate, -190,00, makes a credit quarter of
// it) and 50,00 routed to 503: 301 is named, and without it the quarter is a debit of 0,00 whose
// settlement sets 503 to 0: 503 is named too.
TEST_F(RoutedAmounts, ACodeIsJudgedAgainOnceAnotherIsNamed) {
    company(kF3_2010);
    co->taxOnlyAccount("55", "301", 1);
    co->taxOnlyAccount("57", "503", 0);
    enter(day(kF3_2010, 5), 1, test::kF2GreekAfm, 3, "55", 0, 1000, 190, 19, "", nullptr, true);
    enter(day(kF3_2010, 9), 1, test::kF2GreekAfm, 3, "57", 0, 50, 0, 0);
    const Built b = build(kF3_2010);
    EXPECT_EQ(b.message, u8("Τα παρακάτω δεν περιλαμβάνονται στη δήλωση:\n"
                            "Λογαριασμός 55.09, κωδικός 301 (πεδίο που υπολογίζει η ίδια η δήλωση): καθαρή αξία "
                            "-1.000,00, Φ.Π.Α. -190,00\n"
                            "Λογαριασμός 57.09, κωδικός 503 (πεδίο που υπολογίζει η ίδια η δήλωση): καθαρή αξία 50,00, "
                            "Φ.Π.Α. 0,00"));
    for (const int box : {301, 331, 337, 503, 511}) {
        EXPECT_EQ(b.stored.at(box), 0.0) << box;
        EXPECT_EQ(*b.shown.at(box), 0.0) << box;
    }
}

}  // namespace routed_amounts_test
}  // namespace vlt::vat
