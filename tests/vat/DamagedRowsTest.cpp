// Damaged documents and lines met by F1, the VAT check and the special-taxes statement: each
// named in one message by every computation that meets it and left out, the boxes and rows those
// of the same company without it. A document whose own amount is damaged is left out whole by
// every computation over the year that reads it, its sound lines with it.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "YearComputations.h"
#include "platform/AmountLimit.h"
#include "support/LooseTables.h"

namespace vlt::vat {
namespace {

using test::F1Company;
using test::u8;

QString parastat(F1Company& co) { return co.db().qualified(Scope::Year, QStringLiteral("Parastat")); }
QString kiniseis(F1Company& co) { return co.db().qualified(Scope::Year, QStringLiteral("Kiniseis")); }

// Sales and purchases of 2010, keys 1 to 4; the first sale with a special tax.
void fill(F1Company& co) {
    int d = co.document("10/02/2010", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 19, 1000, 190);
    co.db().exec(QStringLiteral("UPDATE %1 SET EForosDescr = ?, EForosPoso = 12.5 WHERE AA = ?").arg(parastat(co)), {u8("ΧΑΡΤΟΣΗΜΟ"), d});
    d = co.document("05/05/2010", "ΑΓΟ", F1Company::kEu);
    co.line(d, 2, "20", "00", 2, 4, 500, 20);
    d = co.document("20/09/2010", "ΑΓΟ");
    co.line(d, 2, "64", "00", 1, 23, 100, 23, 0);
    d = co.document("15/11/2010", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 19, 300, 57);
}

// A sale stored with date as it stands (NULL for a null text), with a line of 999.
void rawDocument(F1Company& co, const QString& date) {
    co.db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, NoSyn) "
                                "VALUES (1, 1, ?, ?, '901', ?, 0)")
                     .arg(parastat(co)),
                 {date, u8("ΠΩΛ"), QString::fromLatin1(F1Company::kGreek)});
    co.line(int(co.db().lastInsertId()), 1, "70", "00", 1, 19, 999, 189.81);
}

// A sale line of document aa, its number, net, VAT and total given as SQL (with their bound values).
void rawLine(F1Company& co, const QString& aa, const QString& nbr, const QString& net, const QString& vat = QStringLiteral("1"),
             const QString& total = QStringLiteral("1"), const QVariantList& binds = {}) {
    co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                "LogFPAKat, FPAValue, KathariAxia, AxiaFPA, TotalAxia, EkpFPA) "
                                "VALUES (%2, %3, '70.00.001', 1, '70', '00', 1, 1, 19, %4, %5, %6, 0)")
                     .arg(kiniseis(co), aa, nbr, net, vat, total),
                 binds);
}

// A sale of key 5 dated 2010/08/15 with a special tax of 212,04 and a sound line of 999, one of
// its own amounts then stored as SQL (with its bound values).
void damagedHeader(F1Company& co, const char* column, const char* value, const QVariantList& binds = {}) {
    rawDocument(co, QStringLiteral("2010/08/15"));
    co.db().exec(QStringLiteral("UPDATE %1 SET EForosDescr = ?, EForosPoso = 212.04 WHERE AA = 5").arg(parastat(co)), {u8("ΧΑΡΤΟΣΗΜΟ")});
    if (!binds.isEmpty()) test::allowNulls(co.db(), QStringLiteral("Parastat"));
    co.db().exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = 5").arg(parastat(co), QLatin1String(column), QLatin1String(value)), binds);
}

struct BadRow {
    const char* name;
    std::function<void(F1Company&)> damage;
    QString said;
    bool taxes = true;  // the special-taxes statement meets it (it reads documents, not lines)
};

// The damaged own amounts of a sale with a special tax and a sound line.
std::vector<BadRow> damagedHeaders() {
    const auto header = [](const char* column, const char* value, QVariantList binds = {}) {
        return [=](F1Company& co) { damagedHeader(co, column, value, binds); };
    };
    return {
        {"infinite document net", header("KathariAxia", "9e999"), u8("«ΠΩΛ 901» (κλειδί 5): ποσό που δεν είναι πεπερασμένο (+inf)")},
        {"document total that is text", header("TotalAxia", "'abc'"), u8("«ΠΩΛ 901» (κλειδί 5): ποσό που δεν είναι αριθμός («abc»)")},
        {"NaN document VAT", header("AxiaFPA", "?", {std::numeric_limits<double>::quiet_NaN()}),
         u8("«ΠΩΛ 901» (κλειδί 5): ποσό που λείπει")},
        {"special tax that is text", header("EForosPoso", "'212,04'"), u8("«ΠΩΛ 901» (κλειδί 5): ποσό που δεν είναι αριθμός («212,04»)")},
        {"minus infinite second special tax", header("EForosPoso2", "-9e999"),
         u8("«ΠΩΛ 901» (κλειδί 5): ποσό που δεν είναι πεπερασμένο (-inf)")},
        // Beyond the largest amount the store accepts.
        {"document net beyond the largest amount", header("KathariAxia", "1e308"),
         u8("«ΠΩΛ 901» (κλειδί 5): ποσό (1 × 10^308) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)")},
        {"document VAT a cent beyond the largest amount", header("AxiaFPA", "100000000000"),
         u8("«ΠΩΛ 901» (κλειδί 5): ποσό (100.000.000.000,00) ξεπερνά")},
        {"second special tax of the least integer", header("EForosPoso2", "?", {std::numeric_limits<qint64>::min()}),
         u8("«ΠΩΛ 901» (κλειδί 5): ποσό (-9,22337 × 10^18) ξεπερνά")},
    };
}

std::vector<BadRow> badRows() {
    const auto dated = [](const char* date) { return [date](F1Company& co) { rawDocument(co, QString::fromLatin1(date)); }; };
    return {
        {"empty date", dated(""), u8("«ΠΩΛ 901» (κλειδί 5): χωρίς ημερομηνία")},
        {"NULL date",
         [](F1Company& co) {
             rawDocument(co, QStringLiteral("2010/06/01"));
             test::allowNulls(co.db(), QStringLiteral("Parastat"));
             co.db().exec(QStringLiteral("UPDATE %1 SET ParDate = NULL WHERE AA = 5").arg(parastat(co)));
         }, u8("«ΠΩΛ 901» (κλειδί 5): χωρίς ημερομηνία")},
        {"malformed date", dated("2010/3/15"), u8("«ΠΩΛ 901» (κλειδί 5): μη έγκυρη ημερομηνία «2010/3/15»")},
        // Among the year's dates it is met only by a walk that reads the document: the
        // special-taxes statement reads only those that carry a special tax, and this sale has none.
        {"malformed date of the year's range", dated("2010/06/1x"), u8("μη έγκυρη ημερομηνία «2010/06/1x»"), false},
        {"out-of-year date", dated("2011/01/05"), u8("«ΠΩΛ 901» (κλειδί 5): ημερομηνία 05/01/2011 εκτός της χρήσης")},
        {"line of no document", [](F1Company& co) { rawLine(co, QStringLiteral("77"), QStringLiteral("1"), QStringLiteral("999")); },
         u8("Κλειδί παραστατικού 77: γραμμές χωρίς παραστατικό"), false},
        {"NULL document key", [](F1Company& co) { test::allowNulls(co.db(), QStringLiteral("Kiniseis")); rawLine(co, QStringLiteral("NULL"), QStringLiteral("3"), QStringLiteral("999")); },
         u8("Γραμμή 3: γραμμή χωρίς κλειδί παραστατικού"), false},
        {"NULL line number", [](F1Company& co) { test::allowNulls(co.db(), QStringLiteral("Kiniseis")); rawLine(co, QStringLiteral("4"), QStringLiteral("NULL"), QStringLiteral("999")); },
         u8("«ΠΩΛ 4» (κλειδί 4): γραμμή χωρίς αριθμό γραμμής"), false},
        {"text amount", [](F1Company& co) { rawLine(co, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("'abc'")); },
         u8("«ΠΩΛ 4» (κλειδί 4), γραμμή 2: ποσό που δεν είναι αριθμός («abc»)"), false},
        {"infinite amount", [](F1Company& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9e999")); },
         u8("«ΠΩΛ 1» (κλειδί 1), γραμμή 2: ποσό που δεν είναι πεπερασμένο (+inf)"), false},
        {"text total of a sound net and VAT",
         [](F1Company& co) { rawLine(co, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("1"), QStringLiteral("'abc'")); },
         u8("«ΠΩΛ 4» (κλειδί 4), γραμμή 2: ποσό που δεν είναι αριθμός («abc»)"), false},
        {"NaN VAT",
         [](F1Company& co) {
             test::allowNulls(co.db(), QStringLiteral("Kiniseis"));
             rawLine(co, QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("?"), QStringLiteral("1000"),
                     {std::numeric_limits<double>::quiet_NaN()});
         },
         u8("«ΠΩΛ 4» (κλειδί 4), γραμμή 2: ποσό που λείπει"), false},
        {"text line number", [](F1Company& co) { rawLine(co, QStringLiteral("4"), QStringLiteral("'x'"), QStringLiteral("999")); },
         u8("«ΠΩΛ 4» (κλειδί 4): αριθμός γραμμής που δεν είναι ακέραιος («x»)"), false},
    };
}

// Lines every computation that reads lines meets: of a key that is not whole, beside the sound
// line of the document it reads as (sale 1, line 1), and beyond the largest amount stored, on the
// purchase of the third quarter (key 3).
std::vector<BadRow> damagedLines() {
    const auto line = [](const char* aa, const char* nbr, const char* net, const char* set = nullptr) {
        return [=](F1Company& co) {
            rawLine(co, QString::fromLatin1(aa), QString::fromLatin1(nbr), QString::fromLatin1(net));
            if (set)
                co.db().exec(QStringLiteral("UPDATE %1 SET %2 WHERE ParAA = %3 AND KinisiNbr = %4")
                                 .arg(kiniseis(co), QLatin1String(set), QLatin1String(aa), QLatin1String(nbr)));
        };
    };
    return {
        {"text document key of a sound net", line("'1x'", "1", "999"), u8("Γραμμή 1: κλειδί παραστατικού που δεν είναι ακέραιος («1x»)"), false},
        {"fractional document key of a damaged net", line("1.5", "1", "'abc'"),
         u8("Γραμμή 1: κλειδί παραστατικού που δεν είναι ακέραιος («1.5»)"), false},
        {"fractional document key of a sound net", line("1.5", "1", "999"),
         u8("Γραμμή 1: κλειδί παραστατικού που δεν είναι ακέραιος («1.5»)"), false},
        {"net beyond the largest amount", line("3", "3", "1e308"),
         u8("(κλειδί 3), γραμμή 3: ποσό (1 × 10^308) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)"), false},
        {"rate a cent beyond the largest amount", line("3", "3", "999", "FPAValue = 100000000000"),
         u8("(κλειδί 3), γραμμή 3: συντελεστής ΦΠΑ (100.000.000.000,00) ξεπερνά"), false},
        {"coefficient of the largest integer", line("3", "3", "999", "MSKK = 9223372036854775807"),
         u8("(κλειδί 3), γραμμή 3: συντελεστής ΜΣΚΚ (9,22337 × 10^18) ξεπερνά"), false},
    };
}

struct Figures {
    std::vector<double> boxes;
    QList<QStringList> check, taxes;
    QString f1Damage;
    QStringList messages, taxMessages;  // the VAT check's, the special-taxes statement's
};

Figures figuresOf(F1Company& co) {
    Figures f;
    F1Rec r;
    test::dialogs().reset();
    ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1, 0, &f.f1Damage);
    for (int n = 1; n < kAmountCount; ++n) f.boxes.push_back(r.Amounts(n));
    VatCheckOptions o;
    o.start = QStringLiteral("2010/01/01");
    o.end = QStringLiteral("2010/12/31");
    f.check = BuildVatCheckRows(co.root.dm(), o);
    f.messages = test::dialogs().messages;
    test::dialogs().reset();
    f.taxes = BuildSpecialTaxRows(co.root.dm(), o.start, o.end);
    f.taxMessages = test::dialogs().messages;
    test::dialogs().reset();
    return f;
}

TEST(DamagedRows, F1TheVatCheckAndTheSpecialTaxesNameTheRowAndLeaveTheRestAsItWas) {
    F1Company clean;
    fill(clean);
    const Figures expected = figuresOf(clean);
    ASSERT_TRUE(expected.f1Damage.isEmpty() && expected.messages.isEmpty() && expected.taxMessages.isEmpty());
    ASSERT_FALSE(expected.check.isEmpty());
    ASSERT_EQ(expected.taxes.size(), 1);
    std::vector<BadRow> rows = badRows();
    for (BadRow& header : damagedHeaders()) rows.push_back(std::move(header));
    for (BadRow& line : damagedLines()) rows.push_back(std::move(line));
    for (const BadRow& bad : rows) {
        F1Company co;
        fill(co);
        bad.damage(co);
        const Figures f = figuresOf(co);
        EXPECT_EQ(f.boxes, expected.boxes) << bad.name;
        EXPECT_EQ(f.check, expected.check) << bad.name;
        EXPECT_TRUE(f.f1Damage.contains(bad.said)) << bad.name << ": " << test::str(f.f1Damage);
        EXPECT_EQ(f.taxes, expected.taxes) << bad.name;
        EXPECT_EQ(f.f1Damage.count(bad.said), 1) << bad.name << ": " << test::str(f.f1Damage);
        ASSERT_EQ(f.messages.size(), 1) << bad.name << ": " << test::str(f.messages.join(u'|'));
        EXPECT_EQ(f.messages[0].count(bad.said), 1) << bad.name << ": " << test::str(f.messages[0]);
        if (bad.taxes) {
            ASSERT_EQ(f.taxMessages.size(), 1) << bad.name << ": " << test::str(f.taxMessages.join(u'|'));
            EXPECT_EQ(f.taxMessages[0].count(bad.said), 1) << bad.name << ": " << test::str(f.taxMessages[0]);
        } else {
            EXPECT_TRUE(f.taxMessages.isEmpty()) << bad.name << ": " << test::str(f.taxMessages.join(u'|'));
        }
    }
}

// A sale whose own amount is damaged, with a special tax and a sound line in the third quarter:
// every computation over the year that reads its documents (F1, F2 and F3 of the quarter, the VAT
// check, the special-taxes statement, a statement, the cost book, the myDATA list) leaves it out
// whole and names it once; its figures are those of the company without it.
TEST(DamagedRows, ADocumentWhoseOwnAmountIsDamagedIsLeftOutWholeAndNamedOnceByEveryComputation) {
    F1Company clean;
    fill(clean);
    for (const test::Computation& c : test::computations()) {
        SCOPED_TRACE(c.name);
        const test::Outcome expected = test::outcomeOf(c, clean);
        ASSERT_TRUE(expected.said.isEmpty()) << test::str(expected.said.join(u'|'));
        for (const BadRow& bad : damagedHeaders()) {
            F1Company co;
            fill(co);
            bad.damage(co);
            const test::Outcome got = test::outcomeOf(c, co);
            EXPECT_EQ(test::str(got.figures.join(u'\n')), test::str(expected.figures.join(u'\n'))) << bad.name;
            EXPECT_EQ(got.said.join(u'\n').count(bad.said), 1) << bad.name << ": " << test::str(got.said.join(u'|'));
        }
    }
}

// A line of a key that is not whole, beside the sound line of the document its key reads as, and a
// line with an amount beyond the largest stored: every computation over the year or its third
// quarter that reads lines keeps the sound line and counts it, names the damaged one once and
// leaves it out (its figures those of the company without it); the special-taxes statement reads
// no lines and names none, and the cost book, which reads only the lines of its cost accounts (05),
// names only the line of no whole key (no document's: every walk of lines names it).
TEST(DamagedRows, ALineOfAKeyNotWholeOrBeyondTheLargestAmountIsNamedOnceByEveryComputationOfLines) {
    F1Company clean;
    fill(clean);
    for (const test::Computation& c : test::computations()) {
        SCOPED_TRACE(c.name);
        const test::Outcome expected = test::outcomeOf(c, clean);
        ASSERT_TRUE(expected.said.isEmpty()) << test::str(expected.said.join(u'|'));
        const bool readsLines = QLatin1String(c.name) != QLatin1String("special taxes");
        const bool costLinesOnly = QLatin1String(c.name) == QLatin1String("cost book");
        for (const BadRow& bad : damagedLines()) {
            const bool ofNoDocument = bad.said.startsWith(u8("Γραμμή"));
            F1Company co;
            fill(co);
            bad.damage(co);
            const test::Outcome got = test::outcomeOf(c, co);
            EXPECT_EQ(test::str(got.figures.join(u'\n')), test::str(expected.figures.join(u'\n'))) << bad.name;
            const bool met = readsLines && (ofNoDocument || !costLinesOnly);
            EXPECT_EQ(got.said.join(u'\n').count(bad.said), met ? 1 : 0) << bad.name << ": " << test::str(got.said.join(u'|'));
        }
    }
}

// Lines of one sale whose numbers agree in their low 32 bits, and lines at the ends of 64 bits,
// stored in either order: F1's boxes and its lines left out, and the VAT check's rows, follow
// the whole numbers. (0.704 + L - L + 0.001, L the largest amount stored, shows 0,70, and
// L - L + 0.704 + 0.001 shows 0,71: the order of the additions shows.)
TEST(DamagedRows, LineNumbersOrderedByTheirWholeValueInF1AndTheVatCheck) {
    const qint64 low = 5, high = (qint64(1) << 32) + 5;
    const qint64 least = std::numeric_limits<qint64>::min() + 1, most = std::numeric_limits<qint64>::max();
    struct Out {
        std::vector<double> boxes;
        QList<QStringList> check;
        QStringList leftOut;
    };
    const auto run = [&](bool highFirst) {
        F1Company co;
        const int aa = co.document("10/02/2010", "ΠΩΛ");
        const QString doc = QString::number(aa);
        const auto line = [&](qint64 nbr, const char* net, const char* rate, int kat = 1) {
            co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                        "LogFPAKat, FPAValue, KathariAxia, AxiaFPA, TotalAxia, EkpFPA) "
                                        "VALUES (?, ?, '70.00.001', 1, '70', '00', 1, ?, %2, %3, 0, 0, 0)")
                             .arg(kiniseis(co), QString::fromLatin1(rate), QString::fromLatin1(net)),
                         {aa, nbr, kat});
        };
        line(least, "0.704", "19");
        if (highFirst) {
            line(high, "-99999999999.99", "19");
            line(low, "99999999999.99", "19");
        } else {
            line(low, "99999999999.99", "19");
            line(high, "-99999999999.99", "19");
        }
        line(most, "0.001", "19");
        // Two lines no box takes (4 % before the rates of March 2010), in the list of those left out.
        line(highFirst ? high + 1 : low + 1, highFirst ? "2" : "1", "4", 2);
        line(highFirst ? low + 1 : high + 1, highFirst ? "1" : "2", "4", 2);
        Out out;
        F1Rec r;
        QString damage;
        for (const F1Unrouted& u : ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1, 0, &damage))
            out.leftOut << QString::number(u.amount);
        EXPECT_TRUE(damage.isEmpty()) << test::str(damage);
        for (int n = 1; n < kAmountCount; ++n) out.boxes.push_back(r.Amounts(n));
        VatCheckOptions o;
        o.start = QStringLiteral("2010/01/01");
        o.end = QStringLiteral("2010/12/31");
        test::dialogs().reset();
        out.check = BuildVatCheckRows(co.root.dm(), o);
        EXPECT_TRUE(test::dialogs().messages.isEmpty());
        return out;
    };
    const Out a = run(false), b = run(true);
    EXPECT_EQ(a.boxes, b.boxes);
    EXPECT_EQ(a.check, b.check);
    EXPECT_EQ(a.leftOut, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(b.leftOut, a.leftOut);
    // In number order the sales at 19 % come to 0.70.
    const double big = 99999999999.99;
    EXPECT_DOUBLE_EQ(a.boxes[size_t(303 - 1)], ((0.704 + big) - big) + 0.001);
    bool shown = false;
    for (const QStringList& row : a.check) shown = shown || row.contains(QStringLiteral("0,70"));
    EXPECT_TRUE(shown) << test::str(a.check.isEmpty() ? QString() : a.check[0].join(u'|'));
}


// A stored rate no box has, however large within the largest amount stored (a foreign row): its
// sale and its purchase are in the list of lines left out, with their amounts, and the boxes are
// those without them. A rate beyond that is damaged: both lines named and left out.
TEST(DamagedRows, RatesOfNoBoxHoweverLargeAreLeftOut) {
    F1Company clean;
    fill(clean);
    F1Rec expected;
    ComputeF1FromBooks(clean.db(), clean.company(), F1Year::Y2010, expected, 1, 0, nullptr);
    for (const double rate : {1e30, -1e30, 1e300, -1e300, 9.3e16, -9.3e16, 9.3e10, -9.3e10, 99999999999.99}) {
        const bool damaged = !withinAmountLimit(rate);
        F1Company co;
        fill(co);
        int d = co.document("12/03/2010", "ΠΩΛ");
        co.line(d, 1, "70", "00", 1, rate, 11);
        d = co.document("13/03/2010", "ΑΓΟ");
        co.line(d, 2, "20", "00", 1, rate, 22);
        F1Rec r;
        QString damage;
        QStringList leftOut;
        for (const F1Unrouted& u : ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1, 0, &damage))
            leftOut << QString::number(u.amount);
        leftOut.sort();
        if (damaged) {
            EXPECT_TRUE(leftOut.isEmpty()) << rate;
            EXPECT_EQ(damage.count(u8("ξεπερνά το μεγαλύτερο ποσό")), 2) << rate << ": " << test::str(damage);
        } else {
            EXPECT_EQ(leftOut, (QStringList{QStringLiteral("11"), QStringLiteral("22")})) << rate;
            EXPECT_TRUE(damage.isEmpty()) << rate << ": " << test::str(damage);
        }
        for (int n = 1; n < kAmountCount; ++n) EXPECT_EQ(r.Amounts(n), expected.Amounts(n)) << rate << " box " << n;
        EXPECT_EQ(SalesRateToBoxCode(F1Year::Y2010, QStringLiteral("2010/03/12"), rate), 0) << rate;
        EXPECT_EQ(RateToBoxCode(F1Year::Y2010, 0, QStringLiteral("2010/03/13"), rate), 0) << rate;
    }
}

}  // namespace
}  // namespace vlt::vat
