// The statements as printed: the company, AFM, heading and period on every page, and every column
// heading whole, read back from the PDF.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "StatementFixture.h"
#include "statements/StatementReports.h"

using namespace vlt;
using namespace vlt::statements;
using test::u8;

namespace {

// The whole suite is skipped when pdftotext is missing, because every check reads the PDF's text
// back.
class StatementPrintouts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
        ASSERT_TRUE(dir.isValid());
    }
    // Every call writes the same file, so each report overwrites the one before it.
    QStringList pages(const report::Report& r) {
        const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
        EXPECT_TRUE(report::writePdf(r, pdf));
        return test::pdfPages(pdf);
    }
    test::StatementCompany co;
    QTemporaryDir dir;
};

TEST_F(StatementPrintouts, CompanyAfmHeadingAndPeriodOnEveryPage) {
    QList<QStringList> rows;
    // 120 rows with codes I000 to I119, padded to three digits so no code is the start of another.
    // The test expects this to need at least three pages.
    for (int i = 0; i < 120; ++i)
        rows << QStringList{QStringLiteral("I%1").arg(i, 3, 10, QLatin1Char('0')), u8("ΕΙΔΟΣ %1").arg(i), QStringLiteral("100"),
                            QStringLiteral("150"), QStringLiteral("50")};
    const StatementReport s = TfiPrnPwlAnaEidos(rows, QStringLiteral("2024/01/01"), QStringLiteral("2024/03/31"));
    const QStringList p = pages(s.report);
    ASSERT_GE(p.size(), 3);
    for (int i = 0; i < p.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The header parts and the first column heading must be repeated on every page, not only
        // on the first.
        for (const QString& part : {u8("Επωνυμία : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"), u8("Α.Φ.Μ. : 094014201"),
                                    u8("ΚΑΤΑΣΤΑΣΗ ΑΞΙΩΝ ΑΓΟΡΩΝ - ΠΩΛΗΣΕΩΝ ΑΝΑ ΕΙΔΟΣ"), u8("Περίοδος από : 01/01/2024"),
                                    u8("έως : 31/03/2024"), u8("Κωδικός")})
            EXPECT_TRUE(p[i].contains(part)) << part.toStdString() << "\n" << p[i].toStdString();
    }
    // Every row once, in order, across the pages.
    const QString all = p.join(QString());
    qsizetype at = 0;
    for (const QStringList& r : rows) {
        // The code is searched with a trailing space, and from just past the previous hit. So each
        // row must appear after the one before it.
        const qsizetype found = all.indexOf(r[0] + QLatin1Char(' '), at);
        ASSERT_GE(found, 0) << r[0].toStdString();
        at = found + 1;
    }
}

TEST_F(StatementPrintouts, EveryColumnHeadingIsPrintedWhole) {
    const QString a = QStringLiteral("2024/01/01"), b = QStringLiteral("2024/12/31");
    // All eleven statements are built with no rows, so each fits one page and only its headings
    // are compared.
    const QList<StatementReport> statements = {
        TfiPrnPwlAnaEidos({}, a, b),          TfiPrnKentraKostoys({}, a, b),      TfiPrnKinAnaMSKK({}, a, b),
        TfiPrnKinAnaMSKKTotals({}, a, b),     TfiPrnKinAnaEidos({}, a, b),        TfiPrnMhEkpFPA({}, a, b),
        TfiPrnEndokParad({}, a, b, true),     TfiPrnEndokParad({}, a, b, false),  TfiPrnKinAnaAnamorfosi({}, a, b),
        TfiPrnKinAnaAnamorfosiTotals({}, a, b, true), TfiPrnKinAnaAnamorfosiTotals({}, a, b, false)};
    for (const StatementReport& s : statements) {
        SCOPED_TRACE(s.jobTitle.toStdString());
        const QStringList p = pages(s.report);
        ASSERT_EQ(p.size(), 1);
        // The column headings: what stands below the title band's period line.
        const QString head = p[0].mid(p[0].indexOf(u8("Περίοδος από")));
        // An ellipsis in the text would mean a heading was shortened to fit its column.
        EXPECT_FALSE(head.contains(QStringLiteral("…"))) << head.toStdString();
        // Words are checked one by one, because a heading printed on two lines is split by
        // pdftotext.
        for (const report::Column& c : s.report.columns)
            for (const QString& word : c.title.split(u' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(head.contains(word)) << word.toStdString() << "\n" << head.toStdString();
    }
}

}  // namespace

namespace {

// A large company's year: 12-digit amounts in every amount column, sums beyond; no statement
// cuts an amount, a sum or a caption.
TEST(StatementFit, NoStatementCutsAnAmountOrACaptionAtTwelveDigits) {
    test::StatementCompany co;
    const QString a = QStringLiteral("2024/01/01"), b = QStringLiteral("2024/12/31");
    QList<StatementReport> statements = {
        TfiPrnPwlAnaEidos({}, a, b),          TfiPrnKentraKostoys({}, a, b),      TfiPrnKinAnaMSKK({}, a, b),
        TfiPrnKinAnaMSKKTotals({}, a, b),     TfiPrnKinAnaEidos({}, a, b),        TfiPrnMhEkpFPA({}, a, b),
        TfiPrnEndokParad({}, a, b, true),     TfiPrnEndokParad({}, a, b, false),  TfiPrnKinAnaAnamorfosi({}, a, b),
        TfiPrnKinAnaAnamorfosiTotals({}, a, b, true), TfiPrnKinAnaAnamorfosiTotals({}, a, b, false)};
    for (StatementReport& s : statements) {
        SCOPED_TRACE(s.jobTitle.toStdString());
        // The empty rows are replaced with large-amount rows that test::largeAmountRows builds for
        // this report's columns.
        s.report.rows = test::largeAmountRows(s.report, 6);
        // cutTexts lists every text that would not fit its column, so an empty list means nothing
        // is cut.
        EXPECT_EQ(report::cutTexts(s.report), QStringList{});
    }
}

}  // namespace
