// A sound document of another fiscal year kept in the year's database: every computation over
// the year (F1, F2, F3, the VAT check, a statement, the cost book of a project, the myDATA list)
// takes the fiscal year bound, so the document is neither named as damaged nor counted, whether
// it is dated outside the year (in its own year) or inside it; its figures are those of the same
// company without it. A document of the year dated outside it is still named.
#include <gtest/gtest.h>

#include <functional>

#include "F1Fixture.h"
#include "books/ErgoBook.h"
#include "core/DataModule.h"
#include "documents/mydata/MyDataReadiness.h"
#include "statements/Statements.h"
#include "vat/F1Computation.h"
#include "vat/F2Computation.h"
#include "vat/F3Computation.h"
#include "vat/VatStatements.h"

namespace vlt::vat {
namespace {

using test::F1Company;
using test::u8;

// Sales and purchases of 2010 (fiscal year 1).
void fill(F1Company& co) {
    int d = co.document("10/02/2010", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 19, 1000, 190);
    d = co.document("20/08/2010", "ΑΓΟ");
    co.line(d, 2, "64", "00", 1, 23, 100, 23, 1);
    d = co.document("15/09/2010", "ΠΩΛ");
    co.line(d, 1, "70", "00", 1, 23, 300, 69);
}

// A sale of fiscal year `year` dated `date` ("yyyy/mm/dd"), with a sound line of 555.
void saleOfYear(F1Company& co, int year, const char* date) {
    Database& db = co.db();
    db.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, NoSyn) "
                           "VALUES (1, ?, ?, ?, '801', ?, 0)")
                .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {year, QString::fromLatin1(date), u8("ΠΩΛ"), QString::fromLatin1(F1Company::kGreek)});
    db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, "
                           "FPAValue, KathariAxia, AxiaFPA, TotalAxia, EkpFPA) "
                           "VALUES (?, 1, '70.00.001', 1, '70', '00', 1, 1, 23, 555, 127.65, 682.65, 0)")
                .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
            {db.lastInsertId()});
}

// What a computation gave, and every message and damage text it said.
struct Outcome {
    QStringList figures;
    QStringList said;
};

QString digest(const QList<QStringList>& rows) {
    QStringList all;
    for (const QStringList& r : rows) all << r.join(u'|');
    return all.join(u'\n');
}

PeriodicComputeArgs thirdQuarter() {
    PeriodicComputeArgs a;
    a.XrisiCode = 1;
    a.Period = 3;
    a.DateFrom = QStringLiteral("01/07/2010");
    a.DateTo = QStringLiteral("30/09/2010");
    return a;
}

struct Computation {
    const char* name;
    std::function<void(F1Company&, Outcome&)> run;
};

std::vector<Computation> computations() {
    return {
        {"F1",
         [](F1Company& co, Outcome& o) {
             F1Rec r;
             QString damage;
             ComputeF1FromBooks(co.db(), co.company(), F1Year::Y2010, r, 1, 0, &damage);
             o.figures << QString::fromLatin1(r.Details().toHex());
             o.said << damage;
         }},
        {"F2",
         [](F1Company& co, Outcome& o) {
             F2Rec r;
             F2BooksVat books;
             const PeriodicComputeArgs q = thirdQuarter();
             F2PeriodArgs a;
             a.XrisiCode = q.XrisiCode;
             a.Period = q.Period;
             a.StartDate = q.DateFrom;
             a.EndDate = q.DateTo;
             o.said << ComputeFromBooks(co.db(), co.company(), 2, a, r, books);
             o.figures << QString::fromLatin1(r.Details().toHex()) << QString::number(books.BooksOutputVat)
                       << QString::number(books.BooksInputVat);
         }},
        {"F3",
         [](F1Company& co, Outcome& o) {
             F3Rec r;
             F3ReturnSums sums;
             o.said << ComputeFromBooks(co.db(), co.company(), thirdQuarter(), r, sums);
             o.figures << QString::fromLatin1(r.Details().toHex()) << QString::number(sums.BooksOutputVat)
                       << QString::number(sums.BooksInputVat);
         }},
        {"VAT check",
         [](F1Company& co, Outcome& o) {
             VatCheckOptions opt;
             opt.start = QStringLiteral("2010/01/01");
             opt.end = QStringLiteral("2010/12/31");
             o.figures << digest(BuildVatCheckRows(co.root.dm(), opt));
         }},
        {"statement of activity codes",
         [](F1Company& co, Outcome& o) {
             QString damage;
             o.figures << digest(statements::BuildKadStatement(co.root.dm(), {QStringLiteral("2010/01/01"),
                                                                               QStringLiteral("2010/12/31"), -1, &damage}));
             o.said << damage;
         }},
        {"cost book",
         [](F1Company& co, Outcome& o) {
             QString damage;
             QList<QStringList> rows;
             for (const books::ErgoRow& r :
                  books::ComputeErgoBook(co.db(), {0, QStringLiteral("2010/01/01"), QStringLiteral("2010/12/31")}, &damage))
                 rows << r.cells();
             o.figures << digest(rows);
             o.said << damage;
         }},
        {"myDATA list",
         [](F1Company& co, Outcome& o) {
             documents::MyDataWindowData data(co.db(), co.company());
             QStringList keys;
             for (const documents::MdDocument& d :
                  data.readDocuments({0, QStringLiteral("2010/01/01"), QStringLiteral("2010/12/31"), {}, {}}))
                 keys << QString::number(d.rec.AA) + u':' + QString::number(d.lines.size());
             o.figures << keys.join(u',');
             o.said << data.damage();
         }},
    };
}

Outcome outcomeOf(const Computation& c, F1Company& co) {
    Outcome o;
    test::dialogs().reset();
    c.run(co, o);
    o.said << test::dialogs().messages;
    o.said.removeAll(QString());
    test::dialogs().reset();
    return o;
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
    for (const Computation& c : computations()) {
        SCOPED_TRACE(c.name);
        const Outcome expected = outcomeOf(c, clean);
        ASSERT_TRUE(expected.said.isEmpty()) << test::str(expected.said.join(u'|'));
        const Outcome got = outcomeOf(c, mixed);
        EXPECT_EQ(test::str(got.figures.join(u'\n')), test::str(expected.figures.join(u'\n')));
        EXPECT_TRUE(got.said.isEmpty()) << test::str(got.said.join(u'|'));
        const Outcome named = outcomeOf(c, damaged);
        EXPECT_EQ(test::str(named.figures.join(u'\n')), test::str(expected.figures.join(u'\n')));
        ASSERT_FALSE(named.said.isEmpty());
        EXPECT_TRUE(named.said.join(u'\n').contains(u8("(κλειδί 4): ημερομηνία 15/08/2009 εκτός της χρήσης")))
            << test::str(named.said.join(u'|'));
    }
}

}  // namespace
}  // namespace vlt::vat
