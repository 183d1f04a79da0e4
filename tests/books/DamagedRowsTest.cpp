// Damaged documents and lines met by the monthly book and the journal: each named in one message
// and left out (a document whose own amount is damaged with its sound lines), the rest of the
// figures those of the same company without it; line numbers equal
// in their low 32 bits kept in the order of their whole numbers.
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "BookFixture.h"
#include "books/BookComputation.h"
#include "books/BookGrid.h"
#include "books/Journal.h"
#include "support/LooseTables.h"

namespace vlt::test {
namespace {

using books::BookGrid;
using books::MonthlyBook;
using books::Side;

// Every cell of a grid, its titles first.
std::vector<QStringList> cellsOf(const BookGrid& g) {
    std::vector<QStringList> out{g.titles};
    for (int r = 1; r < g.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < g.colCount(); ++c) row << g.cellText(c, r);
        out.push_back(row);
    }
    return out;
}

struct Figures {
    std::vector<std::vector<QStringList>> grids;
    QStringList problems;
};

Figures bookOf(BookCompany& co, const QString& end) {
    books::BookTables t;
    const MonthlyBook b = books::ComputeMonthlyBook(co.root.dm(), co.request(end), t);
    return {{cellsOf(b.income.detail), cellsOf(b.income.summary), cellsOf(b.expense.detail), cellsOf(b.expense.summary)},
            b.problems};
}

Figures journalOf(BookCompany& co) {
    books::JournalRequest r;
    r.xrisiCode = 1;
    r.branchCode = -1;
    r.periodEnd = QStringLiteral("2024/12/31");
    Figures f;
    for (const Side side : {Side::Income, Side::Expense}) {
        books::JournalPositions positions;
        f.grids.push_back(cellsOf(books::BuildJournalYearGrid(co.root.dm(), r, side, positions, f.problems)));
    }
    f.problems.removeDuplicates();
    return f;
}

QString kiniseis(BookCompany& co) { return co.db().qualified(Scope::Year, QStringLiteral("Kiniseis")); }

// A line of document aa on 70.00, its number, net, VAT and total given as SQL (a text, an
// infinity, a NULL number, a bound value).
void rawLine(BookCompany& co, const QString& aa, const QString& nbr, const QString& net, const QString& vat = QStringLiteral("1"),
             const QString& total = QStringLiteral("1"), const QVariantList& binds = {}) {
    co.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, KathariAxia, AxiaFPA, TotalAxia, "
                                "FPAValue, TaxisType, EkpFPA, LogType) VALUES (%2, %3, '70', '00', %4, %5, %6, 24, 0, 0, 1)")
                     .arg(kiniseis(co), aa, nbr, net, vat, total),
                 binds);
}

struct BadRow {
    const char* name;
    std::function<void(BookCompany&)> damage;
    QStringList said;  // what the message says of it
    // Whether the book of January meets it: a malformed date after January's, or lines of no
    // document among the keys of the documents the book does not read, are met by the books
    // that read them.
    bool inJanuary = true;
};

std::vector<BadRow> badRows() {
    const auto document = [](const char* date) {
        return [date](BookCompany& co) {
            co.addDocument(u8("ΤΠ"), 1, QString::fromLatin1(date), QStringLiteral("901"), 0, {{"70", "00", 999, 99, 24}});
        };
    };
    // A document of January with a sound line, one of its own amounts then stored as SQL (with
    // its bound values): the books read none of them, and leave it out whole all the same.
    const auto header = [](const char* column, const char* value, QVariantList binds = {}) {
        return [=](BookCompany& co) {
            co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/12"), QStringLiteral("901"), 0, {{"70", "00", 999, 99, 24}});
            if (!binds.isEmpty()) allowNulls(co.db(), QStringLiteral("Parastat"));
            co.db().exec(QStringLiteral("UPDATE %1 SET %2 = %3 WHERE AA = 5")
                             .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat")), QLatin1String(column), QLatin1String(value)),
                         binds);
        };
    };
    return {
        {"empty date", document(""), {u8("«ΤΠ 901» (κλειδί 5): χωρίς ημερομηνία")}},
        {"infinite document net", header("KathariAxia", "9e999"), {u8("«ΤΠ 901» (κλειδί 5): ποσό που δεν είναι πεπερασμένο (+inf)")}},
        {"document total that is text", header("TotalAxia", "'abc'"), {u8("«ΤΠ 901» (κλειδί 5): ποσό που δεν είναι αριθμός («abc»)")}},
        {"NaN document VAT", header("AxiaFPA", "?", {std::numeric_limits<double>::quiet_NaN()}), {u8("«ΤΠ 901» (κλειδί 5): ποσό που λείπει")}},
        {"special tax that is text", header("EForosPoso", "'212,04'"),
         {u8("«ΤΠ 901» (κλειδί 5): ποσό που δεν είναι αριθμός («212,04»)")}},
        {"malformed date", document("2024-01-12"), {u8("«ΤΠ 901» (κλειδί 5): μη έγκυρη ημερομηνία «2024-01-12»")}},
        {"no such day", document("2024/02/30"), {u8("μη έγκυρη ημερομηνία «2024/02/30»")}, false},
        {"no such day in January", document("2024/01/00"), {u8("μη έγκυρη ημερομηνία «2024/01/00»")}},
        {"out-of-year date", document("2023/12/31"), {u8("«ΤΠ 901» (κλειδί 5): ημερομηνία 31/12/2023 εκτός της χρήσης")}},
        {"NULL date",
         [](BookCompany& co) {
             co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/12"), QStringLiteral("901"), 0, {{"70", "00", 999, 99, 24}});
             allowNulls(co.db(), QStringLiteral("Parastat"));
             co.db().exec(QStringLiteral("UPDATE %1 SET ParDate = NULL WHERE AA = 5").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
         },
         {u8("(κλειδί 5): χωρίς ημερομηνία")}},
        {"line of no document", [](BookCompany& co) { rawLine(co, QStringLiteral("3000"), QStringLiteral("1"), QStringLiteral("999")); },
         {u8("Κλειδί παραστατικού 3000: γραμμές χωρίς παραστατικό")}},
        {"line of no document between two",
         [](BookCompany& co) {
             // The April document moved to key 6, and a line of key 5 (none) between.
             co.db().exec(QStringLiteral("UPDATE %1 SET AA = 6 WHERE AA = 4").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
             co.db().exec(QStringLiteral("UPDATE %1 SET ParAA = 6 WHERE ParAA = 4").arg(kiniseis(co)));
             rawLine(co, QStringLiteral("5"), QStringLiteral("1"), QStringLiteral("999"));
         },
         {u8("Κλειδί παραστατικού 5: γραμμές χωρίς παραστατικό")}, false},
        {"NULL document key of a line", [](BookCompany& co) { allowNulls(co.db(), QStringLiteral("Kiniseis")); rawLine(co, QStringLiteral("NULL"), QStringLiteral("7"), QStringLiteral("999")); },
         {u8("Γραμμή 7: γραμμή χωρίς κλειδί παραστατικού")}},
        {"NULL line number", [](BookCompany& co) { allowNulls(co.db(), QStringLiteral("Kiniseis")); rawLine(co, QStringLiteral("1"), QStringLiteral("NULL"), QStringLiteral("999")); },
         {u8("«ΤΠ 1» (κλειδί 1): γραμμή χωρίς αριθμό γραμμής")}},
        {"text amount", [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("'12,5 ευρώ'")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό που δεν είναι αριθμός («12,5 ευρώ»)")}},
        {"infinite amount", [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9e999")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό που δεν είναι πεπερασμένο (+inf)")}},
        {"minus infinite amount", [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("-9e999")); },
         {u8("(κλειδί 1), γραμμή 2: ποσό που δεν είναι πεπερασμένο (-inf)")}},
        // A total the books do not read: they leave the line out as the returns do.
        {"text total of a sound net and VAT",
         [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("1"), QStringLiteral("'abc'")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό που δεν είναι αριθμός («abc»)")}},
        {"infinite total", [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("1"), QStringLiteral("9e999")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό που δεν είναι πεπερασμένο (+inf)")}},
        // A NaN is stored as nothing.
        {"NaN VAT",
         [](BookCompany& co) {
             allowNulls(co.db(), QStringLiteral("Kiniseis"));
             rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("?"), QStringLiteral("1000"),
                     {std::numeric_limits<double>::quiet_NaN()});
         },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό που λείπει")}},
        {"text line number", [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("'x'"), QStringLiteral("999")); },
         {u8("«ΤΠ 1» (κλειδί 1): αριθμός γραμμής που δεν είναι ακέραιος («x»)")}},
        {"fractional line number", [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2.5"), QStringLiteral("999")); },
         {u8("«ΤΠ 1» (κλειδί 1): αριθμός γραμμής που δεν είναι ακέραιος («2.5»)")}},
        // A line whose document key is not whole, of the number of document 1's sound line: the
        // sound line counted, the other named by its own row.
        {"text document key beside a sound line", [](BookCompany& co) { rawLine(co, QStringLiteral("'1x'"), QStringLiteral("1"), QStringLiteral("999")); },
         {u8("Γραμμή 1: κλειδί παραστατικού που δεν είναι ακέραιος («1x»)")}},
        {"fractional document key of a sound net beside a sound line",
         [](BookCompany& co) { rawLine(co, QStringLiteral("1.5"), QStringLiteral("1"), QStringLiteral("999")); },
         {u8("Γραμμή 1: κλειδί παραστατικού που δεν είναι ακέραιος («1.5»)")}},
        {"fractional document key of a damaged net beside a sound line",
         [](BookCompany& co) { rawLine(co, QStringLiteral("1.5"), QStringLiteral("1"), QStringLiteral("'abc'")); },
         {u8("Γραμμή 1: κλειδί παραστατικού που δεν είναι ακέραιος («1.5»)")}},
        // Amounts beyond the largest the store accepts, of a line and of a document.
        {"net beyond the largest amount", [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1e308")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό (1 × 10^308) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)")}},
        {"net of the largest integer",
         [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("9223372036854775807")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό (9,22337 × 10^18) ξεπερνά")}},
        {"VAT of the least integer",
         [](BookCompany& co) {
             rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("?"), QStringLiteral("1000"),
                     {std::numeric_limits<qint64>::min()});
         },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό (-9,22337 × 10^18) ξεπερνά")}},
        {"total a cent beyond the largest amount",
         [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("999"), QStringLiteral("1"), QStringLiteral("1e11")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό (100.000.000.000,00) ξεπερνά")}},
        {"document net beyond the largest amount", header("KathariAxia", "1e308"), {u8("«ΤΠ 901» (κλειδί 5): ποσό (1 × 10^308) ξεπερνά")}},
        {"document special tax beyond the largest amount", header("EForosPoso2", "-1e11"),
         {u8("«ΤΠ 901» (κλειδί 5): ποσό (-100.000.000.000,00) ξεπερνά")}},
        // A long Greek text is shown by its first twenty letters, none of them cut.
        {"long Greek text amount",
         [](BookCompany& co) { rawLine(co, QStringLiteral("1"), QStringLiteral("2"), u8("'ΧΙΛΙΑ ΕΚΑΤΟΝ ΔΕΚΑ ΕΥΡΩ ΚΑΙ ΠΕΝΗΝΤΑ ΛΕΠΤΑ'")); },
         {u8("«ΤΠ 1» (κλειδί 1), γραμμή 2: ποσό που δεν είναι αριθμός («ΧΙΛΙΑ ΕΚΑΤΟΝ ΔΕΚΑ ΕΥ…»)")}},
    };
}

void expectSaid(const QStringList& problems, const BadRow& bad) {
    ASSERT_EQ(problems.size(), 1) << bad.name << ": " << str(problems.join(u'|'));
    EXPECT_FALSE(problems[0].contains(QChar(QChar::ReplacementCharacter))) << bad.name << ": " << str(problems[0]);
    EXPECT_TRUE(problems[0].startsWith(u8("Βρέθηκαν εγγραφές με σφάλμα"))) << str(problems[0]);
    for (const QString& s : bad.said) EXPECT_TRUE(problems[0].contains(s)) << bad.name << ": " << str(problems[0]);
}

TEST(DamagedRows, BookAndJournalNameTheRowAndLeaveTheRestAsItWas) {
    BookCompany clean;
    clean.addGoldenDocuments();
    const Figures june = bookOf(clean, QStringLiteral("2024/06/30"));
    const Figures january = bookOf(clean, QStringLiteral("2024/01/31"));
    const Figures journal = journalOf(clean);
    ASSERT_TRUE(june.problems.isEmpty() && january.problems.isEmpty() && journal.problems.isEmpty());
    for (const BadRow& bad : badRows()) {
        BookCompany co;
        co.addGoldenDocuments();
        bad.damage(co);
        const Figures b = bookOf(co, QStringLiteral("2024/06/30"));
        EXPECT_EQ(b.grids, june.grids) << bad.name;
        expectSaid(b.problems, bad);
        // The month of the damaged row itself: no month before the year's first is filled.
        const Figures jan = bookOf(co, QStringLiteral("2024/01/31"));
        EXPECT_EQ(jan.grids, january.grids) << bad.name;
        if (bad.inJanuary) expectSaid(jan.problems, bad);
        const Figures j = journalOf(co);
        EXPECT_EQ(j.grids, journal.grids) << bad.name;
        expectSaid(j.problems, bad);
    }
}

TEST(DamagedRows, ManyAreNamedTenThenCounted) {
    BookCompany co;
    co.addGoldenDocuments();
    for (int i = 0; i < 13; ++i)
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/13/%1").arg(i + 1, 2, 10, QLatin1Char('0')), QString::number(900 + i), 0,
                       {{"70", "00", 1, 0, 0}});
    const Figures b = bookOf(co, QStringLiteral("2024/12/31"));
    ASSERT_EQ(b.problems.size(), 1);
    const QStringList lines = b.problems[0].split(u'\n');
    ASSERT_EQ(lines.size(), 12) << str(b.problems[0]);
    EXPECT_TRUE(lines[1].contains(u8("«ΤΠ 900» (κλειδί 5)"))) << str(lines[1]);
    EXPECT_TRUE(lines[10].contains(u8("«ΤΠ 909» (κλειδί 14)"))) << str(lines[10]);
    EXPECT_EQ(lines[11], u8("και άλλα 3"));
}

// Two lines of one document whose numbers agree in their low 32 bits: the book adds them in the
// order of their whole numbers, whichever order they lie in.
TEST(DamagedRows, BookOrdersLineNumbersByTheirWholeValue) {
    const qint64 low = 5, high = (qint64(1) << 32) + 5;
    // Within the largest amount stored, 0.704 + L - L + 0.001 (L = 99.999.999.999,99) shows 0,70 and
    // L - L + 0.704 + 0.001 shows 0,71: the order of the additions shows.
    const auto company = [&](bool highFirst) {
        auto co = std::make_unique<BookCompany>();
        const int aa = co->addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0, {});
        const auto line = [&](qint64 nbr, const char* net) {
            rawLine(*co, QString::number(aa), QString::number(nbr), QString::fromLatin1(net));
        };
        if (highFirst) {
            line(high, "-99999999999.99");
            line(low, "99999999999.99");
        } else {
            line(low, "99999999999.99");
            line(high, "-99999999999.99");
        }
        line(INT64_MIN + 1, "0.704");
        line(INT64_MAX, "0.001");
        return co;
    };
    auto a = company(false), b = company(true);
    const Figures fa = bookOf(*a, QStringLiteral("2024/01/31")), fb = bookOf(*b, QStringLiteral("2024/01/31"));
    EXPECT_EQ(fa.grids, fb.grids);
    EXPECT_TRUE(fa.problems.isEmpty()) << str(fa.problems.join(u'|'));
    // In number order: 0.704 + L - L + 0.001 = 0.70.
    ASSERT_GE(fa.grids[0].size(), 2u);
    EXPECT_EQ(fa.grids[0][1].mid(3, 1), QStringList{u8("0,70")}) << str(fa.grids[0][1].join(u'|'));
}

}  // namespace
}  // namespace vlt::test
