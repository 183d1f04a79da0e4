// The documents the myDATA window reads: those of the branch and dates in date order, then by
// key, each with its lines by number whatever order they were written in.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "documents/mydata/MyDataReadiness.h"

using namespace vlt;
using namespace vlt::documents;

namespace {

using test::u8;

// A sales invoice "ΤΠ" of `lines` lines of 100 on account 70.00.
int storedSale(const QString& date, const QString& nbr, int lines) {
    ParastatRec p = test::listDocument(u8("ΤΠ"), 1, date, nbr, QString::fromLatin1(test::DocumentCompany::kCustomerAfm),
                                       100.0 * lines, 24.0 * lines);
    for (int n = 1; n <= lines; ++n) p.line(n) = test::listLine(n, 1, "70", "00", 1, 1, 100, 24);
    return test::storeListDocument(p);
}

}  // namespace

TEST(MyDataRead, DocumentsComeByDateAndTheirLinesByNumberWhateverOrderTheyWereWritten) {
    test::DocumentCompany co;
    Database& db = co.db();
    const int late = storedSale(QStringLiteral("10/03/2024"), QStringLiteral("1"), 3);
    const int early = storedSale(QStringLiteral("05/03/2024"), QStringLiteral("2"), 1);
    const int outside = storedSale(QStringLiteral("01/04/2024"), QStringLiteral("3"), 1);
    // The first line of the later-dated document written again after the others: it now lies
    // last in its table.
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    db.exec(QStringLiteral("CREATE TEMP TABLE moved AS SELECT * FROM %1 WHERE ParAA = ? AND KinisiNbr = 1").arg(kin), {late});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND KinisiNbr = 1").arg(kin), {late});
    db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM temp.moved").arg(kin));
    db.exec(QStringLiteral("DROP TABLE temp.moved"));

    MyDataWindowData data(db, co.session().CurrentCompany);
    const QList<MdDocument> docs =
        data.readDocuments(MdFilter{0, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"), {}, {}});
    ASSERT_EQ(docs.size(), 2);
    EXPECT_EQ(docs[0].rec.AA, early);
    EXPECT_EQ(docs[1].rec.AA, late);
    QList<int> numbers;
    for (const KinisiRec& l : docs[1].lines) numbers << l.KinisiNbr;
    EXPECT_EQ(numbers, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(docs[1].hasMoreLines);

    // One document read again by its key, its lines in order too.
    const std::optional<MdDocument> again = data.readDocument(late);
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->lines.size(), 3);
    EXPECT_EQ(again->lines[0].KinisiNbr, 1);
    EXPECT_FALSE(data.readDocument(outside + 100).has_value());
}

// The myDATA type of a stored document follows its document type's facts: a type stored with any
// Prosimo but "+" is a credit, its myDATA kind and its services flag choose among the codes, and
// the document prepared for sending carries the kind.
TEST(MyDataRead, TheTypeOfADocumentFollowsItsTypesSignKindAndServicesFlag) {
    test::DocumentCompany co;
    Database& db = co.db();
    const struct {
        const char* code;
        const char* prosimo;
        int isParoxi, kind, parType;
        const char* prime;
        const char* myDataType;
        int sign;
    } cases[] = {
        {"ΠΩΛΣΗ", "+", 0, 0, 1, "70", "1.1", 1},    {"ΠΙΣΤΩΤ", "-", 0, 0, 1, "70", "5.2", -1},
        {"ΚΕΝΟ", "", 0, 0, 1, "70", "5.2", -1},     {"ΑΛΛΟ", "*", 0, 0, 1, "70", "5.2", -1},
        {"ΛΙΑΝ", "+", 0, 4, 1, "70", "7.1", 1},     {"ΔΑΠΑΝΗ", "+", 0, 2, 2, "64", "13.1", 1},
        {"ΥΠΗΡΕΣ", "+", 1, 2, 2, "64", "13.2", 1},
    };
    QList<int> stored;
    int nbr = 0;
    for (const auto& c : cases) {
        db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo, IsParoxi, ParEidosMyData) VALUES (?, ?, ?, ?, ?, ?)")
                    .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat"))),
                {u8(c.code), u8(c.code), c.parType, QString::fromLatin1(c.prosimo), c.isParoxi, c.kind});
        ParastatRec p = test::listDocument(u8(c.code), c.parType, QStringLiteral("10/03/2024"), QString::number(++nbr),
                                           QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 100, 24);
        p.line(1) = test::listLine(1, c.parType, c.prime, "00", 1, 1, 100, 24);
        stored << test::storeListDocument(p);
    }
    MyDataWindowData data(db, co.session().CurrentCompany);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].code);
        const std::optional<MdDocument> d = data.readDocument(stored[qsizetype(i)]);
        ASSERT_TRUE(d.has_value());
        const mydata::MyDataInvoiceTypeRow type = data.ResolveMyDataType(*d);
        EXPECT_EQ(test::str(type.Code), cases[i].myDataType);
        EXPECT_EQ(data.typeSign(u8(cases[i].code)), cases[i].sign);
        EXPECT_EQ(data.LoadDocumentForSend(*d, type.Code, type.Nr).rec.ParEidosMyData, cases[i].kind);
    }
    // A type not stored counts as a debit.
    EXPECT_EQ(data.typeSign(u8("ΑΓΝΩΣΤΟ")), 1);
}

// A document's lines are kept by their whole numbers, however they were written: of 22 lines,
// two numbered above 2^32 (their low 32 bits 1 and 2, below the others') come last and are the
// ones cut at twenty, whether they were written first or last, in the period's list and in the
// document read again alone.
TEST(MyDataRead, LinesKeptByTheirWholeNumbersAbove32Bits) {
    for (const bool bigFirst : {false, true}) {
        SCOPED_TRACE(bigFirst ? "the big numbers written first" : "written in order");
        test::DocumentCompany co;
        Database& db = co.db();
        const int aa = storedSale(QStringLiteral("10/03/2024"), QStringLiteral("1"), 1);
        const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
        const auto line = [&](qint64 nbr, double net) {
            db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, KathariAxia, "
                                   "AxiaFPA, TotalAxia, FPAValue, TaxisType, EkpFPA, LogType) VALUES (?, ?, '70', '00', 1, 1, ?, 0, ?, 24, 0, 0, 1)")
                        .arg(kin),
                    {aa, nbr, net, net});
        };
        const qint64 big = qint64(1) << 32;
        if (bigFirst) line(big + 2, 9002), line(big + 1, 9001);
        for (int n = 2; n <= 20; ++n) line(n, n);
        if (!bigFirst) line(big + 1, 9001), line(big + 2, 9002);
        std::vector<double> expected{100};
        for (int n = 2; n <= 20; ++n) expected.push_back(n);

        MyDataWindowData data(db, co.session().CurrentCompany);
        const QList<MdDocument> docs =
            data.readDocuments(MdFilter{0, QStringLiteral("2024/03/01"), QStringLiteral("2024/03/31"), {}, {}});
        ASSERT_EQ(docs.size(), 1);
        const std::optional<MdDocument> alone = data.readDocument(aa);
        ASSERT_TRUE(alone.has_value());
        for (const MdDocument* d : {&docs[0], &*alone}) {
            std::vector<double> nets;
            for (const KinisiRec& l : d->lines) nets.push_back(l.KathariAxia);
            EXPECT_EQ(nets, expected);
            EXPECT_TRUE(d->hasMoreLines);
        }
        // With one of twenty-one cut, the big number still comes last.
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND KinisiNbr = ?").arg(kin), {aa, big + 2});
        db.exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = ? AND KinisiNbr = 20").arg(kin), {aa});
        expected.back() = 9001;
        const std::optional<MdDocument> fewer = data.readDocument(aa);
        ASSERT_TRUE(fewer.has_value());
        std::vector<double> nets;
        for (const KinisiRec& l : fewer->lines) nets.push_back(l.KathariAxia);
        EXPECT_EQ(nets, expected);
        EXPECT_FALSE(fewer->hasMoreLines);
    }
}
