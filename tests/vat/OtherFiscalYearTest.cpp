// A sound document of another fiscal year kept in the year's database: every computation over
// the year (F1, F2, F3, the VAT check, the special-taxes statement, a statement, the cost book of
// a project, the myDATA list) takes the fiscal year bound, so the document is neither named as damaged nor counted, whether
// it is dated outside the year (in its own year) or inside it; its figures are those of the same
// company without it. A document of the year dated outside it is still named.
#include <gtest/gtest.h>

#include "YearComputations.h"
#include "core/DocumentDates.h"

namespace vlt::vat {
namespace {

using test::Computation;
using test::F1Company;
using test::Outcome;
using test::u8;

// Sales and purchases of 2010 (fiscal year 1).
void fill(F1Company& co) {
    int d = co.document("10/02/2010", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 19, 1000, 190);
    d = co.document("20/08/2010", "ΑΓΟ");
    co.line(d, 2, "64", "00", 1, 23, 100, 23, 1);
    d = co.document("15/09/2010", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 23, 300, 69);
    co.db().exec(QStringLiteral("UPDATE %1 SET EForosDescr = ?, EForosPoso = 12.5 WHERE AA = ?")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                 {u8("ΧΑΡΤΟΣΗΜΟ"), d});
}

// A sale of fiscal year `year` dated `date` ("yyyy/mm/dd") with a special tax of 212,04, and a
// sound line of 555.
void saleOfYear(F1Company& co, int year, const char* date) {
    Database& db = co.db();
    db.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, NoSyn, EForosDescr, "
                           "EForosPoso) VALUES (1, ?, ?, ?, '801', ?, 0, ?, 212.04)")
                .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {year, QString::fromLatin1(date), u8("ΠΩΛ"), QString::fromLatin1(F1Company::kGreek), u8("ΧΑΡΤΟΣΗΜΟ")});
    db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, "
                           "FPAValue, KathariAxia, AxiaFPA, TotalAxia, EkpFPA) "
                           "VALUES (?, 1, '70.00.001', 1, '70', '00', 1, 1, 23, 555, 127.65, 682.65, 0)")
                .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
            {db.lastInsertId()});
}

TEST(OtherFiscalYear, ASoundDocumentOfAnotherFiscalYearIsNeitherNamedNorCountedByAnyComputation) {
    F1Company clean;
    fill(clean);
    F1Company mixed;
    fill(mixed);
    saleOfYear(mixed, 2, "2009/08/15");  // in its own year, before this one
    saleOfYear(mixed, 2, "2011/08/15");  // after it
    saleOfYear(mixed, 2, "2010/08/15");  // inside this year's dates
    // The same sale of this fiscal year dated outside it is damaged, and named.
    F1Company damaged;
    fill(damaged);
    saleOfYear(damaged, 1, "2009/08/15");
    for (const Computation& c : test::computations()) {
        SCOPED_TRACE(c.name);
        const Outcome expected = test::outcomeOf(c, clean);
        ASSERT_TRUE(expected.said.isEmpty()) << test::str(expected.said.join(u'|'));
        const Outcome got = test::outcomeOf(c, mixed);
        EXPECT_EQ(test::str(got.figures.join(u'\n')), test::str(expected.figures.join(u'\n')));
        EXPECT_TRUE(got.said.isEmpty()) << test::str(got.said.join(u'|'));
        const Outcome named = test::outcomeOf(c, damaged);
        EXPECT_EQ(test::str(named.figures.join(u'\n')), test::str(expected.figures.join(u'\n')));
        ASSERT_FALSE(named.said.isEmpty());
        EXPECT_TRUE(named.said.join(u'\n').contains(u8("(κλειδί 4): ημερομηνία 15/08/2009 εκτός της χρήσης")))
            << test::str(named.said.join(u'|'));
    }
}

// The period a window proposes comes from the chosen fiscal year's own documents (the bound one's
// when none is chosen), of all branches or of one: documents of another fiscal year dated within
// this year's dates, before and after its own, are not offered.
TEST(OtherFiscalYear, TheProposedPeriodComesFromTheChosenFiscalYearsOwnDocuments) {
    F1Company co;
    fill(co);
    saleOfYear(co, 2, "2010/01/05");
    saleOfYear(co, 2, "2010/12/18");
    struct Case {
        std::optional<qint64> year, branch;
        const char* first;
        const char* last;
    } cases[] = {
        {std::nullopt, std::nullopt, "2010/02/10", "2010/09/15"},
        {1, std::nullopt, "2010/02/10", "2010/09/15"},
        {std::nullopt, 0, "2010/02/10", "2010/09/15"},
        {1, 0, "2010/02/10", "2010/09/15"},
        {2, std::nullopt, "2010/01/05", "2010/12/18"},
        {1, 3, "", ""},
    };
    for (const Case& c : cases) {
        const DocumentDates dates = documentDates(co.db(), c.year, c.branch);
        EXPECT_EQ(dates.first + u'-' + dates.last, QString::fromLatin1(c.first) + u'-' + QString::fromLatin1(c.last))
            << c.year.value_or(-1) << " " << c.branch.value_or(-1);
    }
    EXPECT_EQ(statements::documentDateSpan(co.db(), -1), (QPair<QString, QString>{QStringLiteral("2010/02/10"), QStringLiteral("2010/09/15")}));
    EXPECT_EQ(statements::documentDateSpan(co.db(), 0), (QPair<QString, QString>{QStringLiteral("2010/02/10"), QStringLiteral("2010/09/15")}));
}

}  // namespace
}  // namespace vlt::vat
