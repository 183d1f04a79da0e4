// The VAT check, VAT payable and special-taxes statements on small hand-checked fixtures: the
// rows as the reports read them from the print buffer, the captions, the messages, and the
// windows' print paths.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "F2Fixture.h"
#include "core/Common.h"
#include "core/DataModule.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/report/Printout.h"
#include "vat/ReturnStore.h"
#include "vat/TfiApodosiFPA.h"
#include "vat/TfiKatastEForoi.h"
#include "vat/VatHooks.h"
#include "vat/VatStatementReports.h"
#include "vat/VatStatements.h"

using namespace vlt;
using namespace vlt::vat;
using test::u8;

namespace {

using Rows = QList<QStringList>;

std::string show(const Rows& rows) {
    QString s;
    for (const QStringList& r : rows) s += QLatin1Char('[') + r.join(QLatin1Char('|')) + QStringLiteral("]\n");
    return s.toStdString();
}

// A VAT check row: section, group, then Col3..Col19 given by column number (the rest empty).
QStringList checkRow(const char* section, const char* group, const QList<QPair<int, const char*>>& cells) {
    QStringList r{QString::fromLatin1(section), QString::fromLatin1(group)};
    for (int c = 3; c <= 19; ++c) r << QString();
    for (const auto& [col, text] : cells) r[col - 1] = QString::fromUtf8(text);
    return r;
}

// A line of the VAT check's fixture; code is the account code (its group in characters 1-2).
struct Line {
    int logType;
    const char* code;
    int fpaType;
    int fpaKat;
    double net;
    double vat;
    int ekpFpa = 0;
};

class VatCheck : public ::testing::Test {
protected:
    VatCheck() : co(2016) {}

    // A document with its lines; type "F2T" (sign +) or "F2C" (sign -); afm empty: none.
    void doc(const char* date, const QString& afm, const std::vector<Line>& lines, const char* type = "F2T",
             int branch = 0) {
        Database& d = co.db();
        d.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, CustAFM, "
                              "NoSyn) VALUES (1, 1, ?, ?, ?, '1', ?, ?)")
                   .arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))),
               {branch, QString::fromLatin1(date), QString::fromLatin1(type), afm, afm.isEmpty() ? 1 : 0});
        const qint64 aa =
            d.scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))))
                .toLongLong();
        int n = 0;
        for (const Line& l : lines) {
            const QString code = QString::fromLatin1(l.code);
            d.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                  "LogFPAKat, KathariAxia, AxiaFPA, EkpFPA, LogCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                       .arg(d.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                   {aa, ++n, l.logType, code.left(2), code.mid(3, 2), l.fpaType, l.fpaKat, l.net, l.vat, l.ekpFpa, code});
        }
    }
    // A tax-only account of the chart: group and category from code, its regime, the side
    // (TaxisType) and whether it routes into the periodic return.
    void taxOnly(const char* code, int fpaType, int taxisType, bool taxisFpaPer) {
        const QString c = QString::fromLatin1(code);
        co.db().exec(QStringLiteral("INSERT OR REPLACE INTO %1 (Type, PrimeLog, SecLog, FPAType, FPAKat, IsActive, "
                                    "TaxisType, TaxisFPAPer) VALUES (3, ?, ?, ?, 0, 1, ?, ?)")
                         .arg(co.db().qualified(Scope::Shared, QStringLiteral("Log"))),
                     {c.left(2), c.mid(3, 2), fpaType, taxisType, taxisFpaPer ? 1 : 0});
    }
    Rows rows(VatCheckOptions o = {}) {
        if (o.start.isEmpty()) o.start = QStringLiteral("2016/01/01");
        if (o.end.isEmpty()) o.end = QStringLiteral("2016/12/31");
        return BuildVatCheckRows(dmTables(), o);
    }

    test::F2Company co;
};

#define EXPECT_ROWS(actual, ...) EXPECT_EQ(show(actual), show(Rows(__VA_ARGS__)))

// A credit note: its net under returns, a negative balance and negative VAT, in the
// sixth rate pair with the sign.
TEST_F(VatCheck, ACreditNoteCountsUnderReturnsWithItsSign) {
    doc("2016/03/01", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 100, 24}}, "F2C");
    doc("2016/03/02", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 1000, 240}, {1, "70.00.13", 1, 2, 200, 26}});
    EXPECT_ROWS(rows(), {checkRow("1", "70", {{3, "1.200,00"}, {4, "100,00"}, {5, "1.100,00"}, {6, "242,00"},
                                              {14, "200,00"}, {15, "26,00"}, {18, "900,00"}, {19, "216,00"}})});
    co.db().exec(QStringLiteral("DELETE FROM %1 WHERE ParAA = 2").arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))));
    EXPECT_ROWS(rows(), {checkRow("1", "70", {{4, "100,00"}, {5, "-100,00"}, {6, "-24,00"}, {18, "-100,00"},
                                              {19, "-24,00"}})});
}

// Which lines count: the inclusion rules by counterparty kind and the two tick boxes, each case
// alone in the year.
TEST_F(VatCheck, TheInclusionRulesFollowTheCounterpartyAndTheTicks) {
    struct Case {
        const char* what;
        QString afm;
        Line line;
        bool noEkp, endok;
        Rows expected;
    };
    const Rows none;
    const Rows nonDeductible{checkRow("2", "64", {{3, "100,00"}, {5, "100,00"}, {6, "24,00"}, {18, "100,00"}, {19, "24,00"}})};
    const Rows euSale{checkRow("1", "70", {{3, "300,00"}, {5, "300,00"}, {7, "300,00"}})};
    const Case cases[] = {
        {"domestic 64, non-deductible", test::kF2GreekAfm, {2, "64.00.24", 1, 1, 100, 24, 1}, false, false, none},
        {"domestic 64, non-deductible, ticked", test::kF2GreekAfm, {2, "64.00.24", 1, 1, 100, 24, 1}, true, false, nonDeductible},
        {"no counterparty, non-deductible", {}, {2, "64.00.24", 1, 1, 100, 24, 1}, false, false, none},
        {"EU supplier, non-deductible", test::kF2EuAfm, {2, "64.00.24", 1, 1, 100, 24, 1}, false, false, nonDeductible},
        {"third country, non-deductible", test::kF2ThirdAfm, {2, "64.00.24", 1, 1, 100, 24, 1}, false, false, nonDeductible},
        {"EU sale", test::kF2EuAfm, {1, "70.00.00", 1, 0, 300, 0}, false, false, none},
        {"EU sale, ticked", test::kF2EuAfm, {1, "70.00.00", 1, 0, 300, 0}, false, true, euSale},
        {"third-country sale", test::kF2ThirdAfm, {1, "70.00.00", 1, 0, 300, 0}, false, false, euSale},
        {"EU purchase", test::kF2EuAfm, {2, "20.00.00", 1, 0, 300, 0}, false, false,
         {checkRow("2", "20", {{3, "300,00"}, {5, "300,00"}, {7, "300,00"}})}},
        // An exempt line of the reduced regime: in sales, balance and VAT, in no rate column.
        {"exempt, reduced regime", test::kF2GreekAfm, {1, "70.00.00", 2, 0, 50, 0}, false, false,
         {checkRow("1", "70", {{3, "50,00"}, {5, "50,00"}})}},
        // Classes 4 to 6 count as 1 to 3; the reduced regime's pairs.
        {"reduced class 6", test::kF2GreekAfm, {1, "71.00.00", 2, 6, 10, 0.5}, false, false,
         {checkRow("1", "71", {{3, "10,00"}, {5, "10,00"}, {6, "0,50"}, {8, "10,00"}, {9, "0,50"}})}},
        {"reduced class 2", test::kF2GreekAfm, {1, "71.00.00", 2, 2, 10, 1.3}, false, false,
         {checkRow("1", "71", {{3, "10,00"}, {5, "10,00"}, {6, "1,30"}, {12, "10,00"}, {13, "1,30"}})}},
        {"mainland class 3", test::kF2GreekAfm, {1, "71.00.00", 1, 3, 10, 0.6}, false, false,
         {checkRow("1", "71", {{3, "10,00"}, {5, "10,00"}, {6, "0,60"}, {10, "10,00"}, {11, "0,60"}})}},
        {"reduced class 1", test::kF2GreekAfm, {1, "71.00.00", 2, 4, 10, 1.7}, false, false,
         {checkRow("1", "71", {{3, "10,00"}, {5, "10,00"}, {6, "1,70"}, {16, "10,00"}, {17, "1,70"}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))));
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))));
        doc("2016/05/01", c.afm, {c.line});
        VatCheckOptions o;
        o.includeNoEkpFPA = c.noEkp;
        o.includeEndok = c.endok;
        EXPECT_ROWS(rows(o), c.expected);
    }
}

// Tax-only accounts count only when they route into the periodic return, on the side their
// account names: two of one group on both sides give two rows.
TEST_F(VatCheck, TaxOnlyAccountsCountBySideAndRouting) {
    taxOnly("05.09", 1, 1, true);
    taxOnly("05.09", 2, 2, true);
    taxOnly("06.09", 1, 1, false);
    doc("2016/02/01", {}, {{3, "05.09.00", 1, 0, 0, 40}, {3, "05.09.00", 2, 0, 0, 15}, {3, "06.09.00", 1, 0, 0, 99},
                           {3, "07.09.00", 1, 0, 0, 99}});
    EXPECT_ROWS(rows(), {checkRow("1", "05", {{6, "40,00"}, {7, ""}}), checkRow("2", "05", {{6, "15,00"}})});
}

TEST_F(VatCheck, TheBranchAndTheDatesNarrowTheDocuments) {
    co.addBranch(1, 2);
    doc("2016/01/10", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 10, 2.4}});
    doc("2016/01/11", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 20, 4.8}}, "F2T", 1);
    doc("2016/02/01", test::kF2GreekAfm, {{2, "20.00.24", 1, 1, 5, 1.2}});
    VatCheckOptions o;
    o.branch = 1;
    EXPECT_ROWS(rows(o), {checkRow("1", "70", {{3, "20,00"}, {5, "20,00"}, {6, "4,80"}, {18, "20,00"}, {19, "4,80"}})});
    o.branch = 0;
    o.start = QStringLiteral("2016/01/01");
    o.end = QStringLiteral("2016/01/31");
    EXPECT_ROWS(rows(o), {checkRow("1", "70", {{3, "10,00"}, {5, "10,00"}, {6, "2,40"}, {18, "10,00"}, {19, "2,40"}})});
    o.branch = -1;
    o.end = QStringLiteral("2016/12/31");
    // Income first, then expenses.
    const Rows all = rows(o);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].mid(0, 3), (QStringList{"1", "70", "30,00"}));
    EXPECT_EQ(all[1].mid(0, 3), (QStringList{"2", "20", "5,00"}));
}

// The largest amount stored.
constexpr double kL = 99999999999.99;

// One branch's documents of a date are added in the order its unique index keeps them, by type
// then number, whatever their keys: the amounts show the order (in binary 0.015 + L - L, L the
// largest amount stored, shows 0,01, and L - L + 0.015 shows 0,02).
TEST_F(VatCheck, OneBranchAddsItsDocumentsOfADateByTypeThenNumber) {
    co.addBranch(1, 2);
    Database& d = co.db();
    const QString par = d.qualified(Scope::Year, QStringLiteral("Parastat"));
    doc("2016/02/01", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 0.015, 0}}, "F2T", 1);
    d.exec(QStringLiteral("UPDATE %1 SET ParNbr = '2' WHERE AA = (SELECT MAX(AA) FROM %1)").arg(par));
    doc("2016/02/01", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, -kL, 0}}, "F2T", 1);
    doc("2016/02/01", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, kL, 0}}, "AAA", 1);
    d.exec(QStringLiteral("UPDATE %1 SET ParNbr = '9' WHERE AA = (SELECT MAX(AA) FROM %1)").arg(par));
    VatCheckOptions o;
    o.branch = 1;
    EXPECT_EQ(rows(o).value(0).mid(0, 3), (QStringList{"1", "70", "0,02"}));  // AAA 9, F2T 1, F2T 2
    o.branch = -1;
    EXPECT_EQ(rows(o).value(0).mid(0, 3), (QStringList{"1", "70", "0,01"}));  // by key
}

// The amounts are added in the order of the documents, then of their lines, whatever order the
// lines are stored in (a document saved again stores its lines after later documents' ones): by
// key for every branch, and for one branch in the order its documents are kept (date, type,
// number). The fixture's amounts show the order: in binary 0.015 + L - L (L the largest amount
// stored) shows 0,01, L - L + 0.015 shows 0,02.
TEST_F(VatCheck, TheAmountsAddUpInTheOrderOfTheDocumentsAndTheirLines) {
    co.addBranch(1, 2);
    Database& d = co.db();
    const QString kin = d.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const auto line = [&](qint64 aa, int nbr, double net, const char* code = "70.00.24") {
        d.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, "
                              "KathariAxia, AxiaFPA, LogCode) VALUES (?, ?, 1, '70', '00', 1, 1, ?, 0, ?)")
                   .arg(kin),
               {aa, nbr, net, u8(code)});
    };
    // Branch 0, keys 1 and 2: key 2's line stored first, key 1's second line before its first.
    doc("2016/01/05", test::kF2GreekAfm, {});
    doc("2016/01/06", test::kF2GreekAfm, {});
    line(2, 1, 0.015);
    line(1, 2, -kL);
    line(1, 1, kL);
    // Branch 1, keys 3 to 5, kept by date as 5, 3, 4.
    doc("2016/02/02", test::kF2GreekAfm, {}, "F2T", 1);
    doc("2016/02/03", test::kF2GreekAfm, {}, "F2T", 1);
    doc("2016/02/01", test::kF2GreekAfm, {}, "F2T", 1);
    line(3, 1, kL);
    line(4, 1, -kL);
    line(5, 1, 0.015);
    // An account code that starts with a Greek letter: of its first two characters the row keeps
    // the group's two bytes (the letter).
    doc("2016/03/01", test::kF2GreekAfm, {});
    line(6, 1, 7, "Α1.00");
    struct Case {
        const char* what;
        int branch;
        const char* start;
        const char* end;
        const char* sales;  // Col3 of group 70
    };
    const Case cases[] = {
        {"every branch, the whole year", -1, "2016/01/01", "2016/12/31", "0,03"},
        {"every branch, past the year", -1, "2015/01/01", "2017/12/31", "0,03"},
        {"the head office, January", 0, "2016/01/01", "2016/01/31", "0,02"},
        {"the head office, the whole year", 0, "2016/01/01", "2016/12/31", "0,02"},
        {"branch 1 by date", 1, "2016/01/01", "2016/12/31", "0,01"},
        {"every branch, February", -1, "2016/02/01", "2016/02/28", "0,02"},
        {"branch 1, from its second date", 1, "2016/02/02", "2016/12/31", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VatCheckOptions o;
        o.branch = c.branch;
        o.start = QString::fromLatin1(c.start);
        o.end = QString::fromLatin1(c.end);
        const Rows got = rows(o);
        ASSERT_FALSE(got.isEmpty());
        EXPECT_EQ(got[0].mid(0, 3), (QStringList{"1", "70", QString::fromLatin1(c.sales)}));
    }
    // Branch 1 alone among many documents of the head office: its lines are read by their key.
    for (int i = 0; i < 40; ++i) doc("2016/04/01", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 1, 0}});
    VatCheckOptions o;
    o.branch = 1;
    EXPECT_EQ(rows(o).value(0).mid(0, 3), (QStringList{"1", "70", "0,01"}));
    o.branch = -1;
    const Rows all = rows(o);
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].mid(0, 3), (QStringList{"1", "70", "40,03"}));
    EXPECT_EQ(all[1].mid(0, 3), (QStringList{"2", u8("Α"), "7,00"}));

    // The whole year of every branch, its lines stored out of order.
    d.exec(QStringLiteral("DELETE FROM %1").arg(kin));
    d.exec(QStringLiteral("DELETE FROM %1").arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))));
    doc("2016/01/05", test::kF2GreekAfm, {});
    doc("2016/01/06", test::kF2GreekAfm, {});
    const qint64 first = d.scalar(QStringLiteral("SELECT MIN(AA) FROM %1")
                                      .arg(d.qualified(Scope::Year, QStringLiteral("Parastat"))))
                             .toLongLong();
    line(first + 1, 1, 0.015);
    line(first, 2, -kL);
    line(first, 1, kL);
    EXPECT_EQ(rows(o).value(0).mid(0, 3), (QStringList{"1", "70", "0,02"}));
}

TEST(VatCheckCaptions, TheRatePairsFollowTheEndDateAndTheFiscalYear) {
    struct Case {
        const char* xrisiStart;
        const char* end;
        const char* first;
        const char* fifth;
        const char* sixth;
    };
    const Case cases[] = {
        {"2010/01/01", "2010/03/31", "με ΦΠΑ 3% & 4%", "με ΦΠΑ 13% & 15%", "με ΦΠΑ 19% & 21%"},
        {"2010/01/01", "2010/12/31", "Ποσά με ΦΠΑ 4%", "Ποσά με ΦΠΑ 15%", "Ποσά με ΦΠΑ 21%"},
        {"2015/01/01", "2015/09/30", "Ποσά με ΦΠΑ 4%", "Ποσά με ΦΠΑ 16%", "Ποσά με ΦΠΑ 23%"},
        {"2016/01/01", "2016/03/31", "Ποσά με ΦΠΑ 4%", "Ποσά με ΦΠΑ 16%", "Ποσά με ΦΠΑ 23%"},
        {"2016/01/01", "2016/04/01", "Ποσά με ΦΠΑ 4%", "με ΦΠΑ 16% & 17%", "με ΦΠΑ 23% & 24%"},
        {"2009/01/01", "2016/12/31", "Ποσά με ΦΠΑ 3%", "Ποσά με ΦΠΑ 13%", "Ποσά με ΦΠΑ 19%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        const QStringList got = vatCheckRateCaptions(QString::fromLatin1(c.xrisiStart), QString::fromLatin1(c.end));
        ASSERT_EQ(got.size(), 6);
        EXPECT_EQ(got[0], u8(c.first));
        EXPECT_EQ(got[4], u8(c.fifth));
        EXPECT_EQ(got[5], u8(c.sixth));
    }
    const QStringList old = vatCheckRateCaptions(QStringLiteral("2009/01/01"), QStringLiteral("2009/12/31"));
    EXPECT_EQ(old, (QStringList{u8("Ποσά με ΦΠΑ 3%"), u8("Ποσά με ΦΠΑ 4,5%"), u8("Ποσά με ΦΠΑ 6%"), u8("Ποσά με ΦΠΑ 9%"),
                                u8("Ποσά με ΦΠΑ 13%"), u8("Ποσά με ΦΠΑ 19%")}));
}

// The text of a PDF file (pdftotext); empty when the tool is missing.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One document with a damaged date among the year's: the dialog proposes the first and last
// sound dates of the year, for all branches and for the branch that holds it.
TEST_F(VatCheck, TheProposedPeriodComesFromSoundDatesOnly) {
    co.addBranch(1, 2);
    doc("2016/02/03", test::kF2GreekAfm, {{2, "20.00.24", 1, 1, 100, 24}}, "F2C", 1);
    doc("2016/05/04", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 10, 2.4}}, "F2T", 1);
    const QString parastat = co.db().qualified(Scope::Year, QStringLiteral("Parastat"));
    const char* const damaged[] = {"", "abc", "2016/02/30", "9999/99/99", "2015/12/31", "2017/01/01"};
    for (const char* date : damaged) {
        SCOPED_TRACE(date);
        doc(date, test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 999, 99}}, "F2T", 1);
        test::dialogs().reset();
        TfiApodosiFPA w;
        EXPECT_EQ(w.edStartDate->DateStr(), QStringLiteral("2016/02/03"));
        EXPECT_EQ(w.edEndDate->DateStr(), QStringLiteral("2016/05/04"));
        w.cbYpokatSelect(2);  // the branch of the damaged document
        EXPECT_EQ(w.BranchCode, 1);
        EXPECT_EQ(w.edStartDate->DateStr(), QStringLiteral("2016/02/03"));
        EXPECT_EQ(w.edEndDate->DateStr(), QStringLiteral("2016/05/04"));
        co.db().exec(QStringLiteral("DELETE FROM %1 WHERE ParDate = ?").arg(parastat), {QString::fromLatin1(date)});
    }
}

// Documents of another fiscal year kept in the year's tables, dated within this year's dates: the
// dialog proposes the dates of this fiscal year's own documents, for all branches and for one.
TEST_F(VatCheck, TheProposedPeriodComesFromTheFiscalYearsOwnDocuments) {
    co.addBranch(1, 2);
    doc("2016/07/07", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 10, 2.4}}, "F2T", 1);
    doc("2016/01/02", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 999, 99}}, "F2T", 1);
    doc("2016/12/18", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 999, 99}}, "F2T", 1);
    const QString parastat = co.db().qualified(Scope::Year, QStringLiteral("Parastat"));
    co.db().exec(QStringLiteral("UPDATE %1 SET XrisiCode = 2 WHERE ParDate <> '2016/07/07'").arg(parastat));
    TfiApodosiFPA w;
    EXPECT_EQ(w.edStartDate->DateStr() + u'-' + w.edEndDate->DateStr(), QStringLiteral("2016/07/07-2016/07/07"));
    w.cbYpokatSelect(2);
    EXPECT_EQ(w.BranchCode, 1);
    EXPECT_EQ(w.edStartDate->DateStr() + u'-' + w.edEndDate->DateStr(), QStringLiteral("2016/07/07-2016/07/07"));
    w.cbYpokatSelect(1);  // the seat: no document of its own
    EXPECT_EQ(w.edStartDate->DateStr() + u'-' + w.edEndDate->DateStr(), QStringLiteral("-"));
}

// The dialog: the date checks, the dates of the branch's documents, the print dialog first and
// its cancel printing nothing; a section totalling below 0 prints its totals empty.
TEST_F(VatCheck, TheDialogChecksTheDatesAndPrintsAfterThePrintDialog) {
    co.addBranch(1, 2);
    doc("2016/02/03", test::kF2GreekAfm, {{2, "20.00.24", 1, 1, 100, 24}}, "F2C");
    doc("2016/05/04", test::kF2GreekAfm, {{1, "70.00.24", 1, 1, 10, 2.4}});
    test::dialogs().reset();
    TfiApodosiFPA w;
    EXPECT_EQ(w.windowTitle(), u8("Κατάσταση Ελέγχου Φ.Π.Α."));
    ASSERT_EQ(w.cbYpokat->count(), 3);
    EXPECT_EQ(w.cbYpokat->currentText(), u8("Συνολικά (Έδρα και Υποκ/τα)"));
    EXPECT_EQ(w.edStartDate->DateStr(), QStringLiteral("2016/02/03"));
    EXPECT_EQ(w.edEndDate->DateStr(), QStringLiteral("2016/05/04"));
    EXPECT_FALSE(w.cbIncludeNoEkpFPA->isChecked());
    EXPECT_FALSE(w.cbEndok->isChecked());

    w.cbYpokatSelect(2);  // a branch without documents
    EXPECT_EQ(w.BranchCode, 1);
    EXPECT_EQ(w.edStartDate->DateStr(), QString());
    EXPECT_EQ(w.edEndDate->DateStr(), QString());
    w.btPreviewApodosi->click();
    w.edStartDate->setDateStr(QStringLiteral("2016/01/01"));
    w.btPrintApodosi->click();
    EXPECT_EQ(test::dialogs().messages, (QStringList{u8("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"),
                                                     u8("Δεν έχετε πληκτρολογήσει τελική ημερομηνία")}));
    EXPECT_FALSE(w.HasPrintout);

    w.cbYpokatSelect(0);
    EXPECT_EQ(w.BranchCode, -1);
    // The preview shows at once, with no printer to choose first; the print asks for one.
    QStringList shown;
    const auto record = [&shown](QDialog& d) {
        shown << (qobject_cast<QPrintDialog*>(&d)          ? QStringLiteral("print dialog")
                  : qobject_cast<QPrintPreviewDialog*>(&d) ? QStringLiteral("preview")
                                                           : QString::fromLatin1(d.metaObject()->className()));
        return int(QDialog::Rejected);
    };
    test::dialogs().modals.enqueue(record);
    w.btPreviewApodosi->click();
    test::dialogs().modals.enqueue(record);
    w.btPrintApodosi->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("preview"), QStringLiteral("print dialog")}));
    ASSERT_TRUE(w.HasPrintout);
    EXPECT_EQ(w.LastPrintout.Ypokatastima, u8("Συνολικά (Έδρας και Υποκαταστημάτων)"));
    EXPECT_EQ(w.LastPrintout.LektikoFPA.value(5), u8("με ΦΠΑ 23% & 24%"));
    EXPECT_EQ(w.LastPrintout.report.rows.size(), 2);

    // Printed into a PDF file: the expense section's negative amounts show in its row, its
    // totals not (only the returns' 100,00 is above 0); the income section's totals show.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("check.pdf"));
    ASSERT_TRUE(report::writePdf(w.LastPrintout.report, path));
    const QString text = pdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text.count(QStringLiteral("-100,00")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("-24,00")), 2);
    EXPECT_EQ(text.count(QStringLiteral("100,00")), 4);  // two negative cells, the returns and their total
    EXPECT_EQ(text.count(QStringLiteral("2,40")), 4);    // VAT and the sixth pair's VAT, each with its total
    EXPECT_TRUE(text.contains(u8("ΕΞΟΔΩΝ")));
    EXPECT_TRUE(text.contains(u8("ΕΣΟΔΩΝ")));
    QPdfWriter pdf(dir.filePath(QStringLiteral("pages.pdf")));
    report::setA4Page(pdf, QPageLayout::Landscape);
    EXPECT_EQ(report::pageCount(w.LastPrintout.report, pdf), 2);  // a page per section
}

// ---- VAT payable --------------------------------------------------------------------------------

void addPeriod(Database& db, int xrisi, int period, const char* start, const char* end) {
    db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Period, StartDate, EndDate, StartDateForShow, EndDateForShow) "
                           "VALUES (?, ?, ?, ?, ?, ?)")
                .arg(db.qualified(Scope::Company, QStringLiteral("XrisiPrd"))),
            {xrisi, period, QString::fromLatin1(start), QString::fromLatin1(end), FlipDateOrder(QString::fromLatin1(start)),
             FlipDateOrder(QString::fromLatin1(end))});
}

void storeReturn(Database& db, const Layout& layout, int xrisi, int period, const QString& descr,
                 const QList<QPair<int, double>>& boxes) {
    ReturnRecord rec(layout);
    rec.setXrisiCode(xrisi);
    rec.setPeriod(period);
    rec.setDescr(descr);
    for (const auto& [box, v] : boxes) rec.setAmounts(box, v);
    saveReturn(db, rec);
}

class VatPayable : public ::testing::Test {
protected:
    VatPayable() : co(2016) {}
    void SetUp() override {
        StartupHooks hooks;
        installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        test::dialogs().reset();
    }
    test::F2Company co;
    std::unique_ptr<TfiMain> main;
};

// The boxes follow the layout of the period's start; the rows come by period, then as stored,
// numbered on four digits; periods of another fiscal year are left out.
TEST_F(VatPayable, TheBoxesFollowTheLayoutOfThePeriod) {
    Database& db = co.db();
    addPeriod(db, 1, 1, "2012/04/01", "2012/06/30");  // TfiF2
    addPeriod(db, 1, 2, "2015/04/01", "2015/06/30");  // TfiF2_2015
    addPeriod(db, 1, 3, "2016/07/01", "2016/07/31");  // TfiF2_2016_New
    addPeriod(db, 2, 1, "2017/01/01", "2017/01/31");
    const QString initial = u8("Αρχική"), amending = u8("Τροποποιητική");
    storeReturn(db, f2Layout(), 1, 3, initial, {{337, 281}, {387, 120}, {511, 161}, {378, 5}, {501, 7}, {513, 9}});
    storeReturn(db, f2Layout(), 1, 1, initial, {{337, 1000}, {378, 400}, {501, 150}, {513, 80}, {411, 12.5}});
    storeReturn(db, f2Layout(), 1, 1, amending, {{378, -3}, {513, -20}, {411, -1}});
    storeReturn(db, f2Layout(), 1, 1, amending, {});
    storeReturn(db, f2Layout(), 1, 2, initial, {{387, 50}, {501, 20}, {511, 99}});
    storeReturn(db, f2Layout(), 1, 2, amending, {{511, 31}});
    storeReturn(db, f2Layout(), 1, 2, amending, {{511, 30}});
    storeReturn(db, f2Layout(), 1, 3, amending, {{502, 39}, {511, 100}});
    storeReturn(db, f2Layout(), 1, 3, amending, {{511, 25}});
    storeReturn(db, f2Layout(), 2, 1, initial, {{337, 1}});
    EXPECT_EQ(show(BuildVatPayableRows(dmTables(), 1)),
              show(Rows{{"0001", "01/04/2012 - 30/06/2012", initial, "1.000,00", "400,00", "-150,00", "12,50"},
                        {"0002", "01/04/2012 - 30/06/2012", amending, "", "", "-20,00", ""},
                        {"0003", "01/04/2012 - 30/06/2012", amending, "", "", "0,00", ""},
                        {"0004", "01/04/2015 - 30/06/2015", initial, "", "50,00", "-20,00", ""},
                        {"0005", "01/04/2015 - 30/06/2015", amending, "", "", "31,00", ""},
                        {"0006", "01/04/2015 - 30/06/2015", amending, "", "", "0,00", ""},
                        {"0007", "01/07/2016 - 31/07/2016", initial, "281,00", "120,00", "161,00", ""},
                        {"0008", "01/07/2016 - 31/07/2016", amending, "", "", "-39,00", ""},
                        {"0009", "01/07/2016 - 31/07/2016", amending, "", "", "0,00", ""}}));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(db.qualified(Scope::Temp, QStringLiteral("TempPrn")))).toInt(), 9);

    // The command: the print dialog, then the print on its printer (here a PDF file).
    QTemporaryDir dir;
    Session& s = co.session();
    s.PrintSetup.output = report::PrintSetup::PdfFile;
    s.PrintSetup.outputFileName = dir.filePath(QStringLiteral("payable.pdf"));
    test::dialogs().modals.enqueue([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        return int(QDialog::Accepted);
    });
    const std::optional<report::Report> r = acApodosiFPAExecute(*main);
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
    EXPECT_EQ(r->rows.size(), 9);
    EXPECT_EQ(r->title.value(0), u8("ΚΑΤΑΣΤΑΣΗ ΑΠΟΔΟΣΗΣ Φ.Π.Α."));
    EXPECT_EQ(r->title.value(2), u8("Περίοδος από : 01/01/2016    έως : 31/12/2016"));
    EXPECT_TRUE(QFile::exists(s.PrintSetup.outputFileName));
    const QString text = pdfText(s.PrintSetup.outputFileName);
    if (!text.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("-37,00"))) << text.toStdString();  // the paid total
    }
    EXPECT_EQ(test::dialogs().messages, QStringList{});
}

// The totals of the output, input and pro-rata columns print only when above 0; the paid
// column's total prints negative too.
TEST_F(VatPayable, OnlyThePaidTotalPrintsWhenNotAboveZero) {
    addPeriod(co.db(), 1, 1, "2016/01/01", "2016/03/31");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("totals.pdf"));
    const Rows rows{{"0001", "01/01/2016 - 31/03/2016", u8("Αρχική"), "", "-7,00", "-41,00", "-3,50"}};
    ASSERT_TRUE(report::writePdf(TfiPrnEikonaFPA(rows), path));
    const QString text = pdfText(path);
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text.count(QStringLiteral("-41,00")), 2) << text.toStdString();  // the row and its total
    EXPECT_EQ(text.count(QStringLiteral("-7,00")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("-3,50")), 1) << text.toStdString();
}

TEST_F(VatPayable, AYearWithF3ReturnsOnlyGivesTheMessage) {
    addPeriod(co.db(), 1, 1, "2016/01/01", "2016/03/31");
    storeReturn(co.db(), f3Layout(), 1, 1, u8("Αρχική"), {{337, 5}});
    main->runCommand(QStringLiteral("acApodosiFPA"));
    EXPECT_EQ(test::dialogs().messages,
              QStringList{u8("Δεν υπάρχουν καταχωρημένες δηλώσεις Φ.Π.Α. Η διαδικασία ακυρώνεται")});
    EXPECT_TRUE(test::dialogs().modals.isEmpty());
}

// ---- Special taxes ------------------------------------------------------------------------------

class SpecialTaxes : public ::testing::Test {
protected:
    SpecialTaxes() : co(2016) {}
    void doc(const char* date, const char* type, const char* nbr, const QString& afm, const char* aitia,
             const char* tax1, double poso1, const char* tax2 = "", double poso2 = 0, int branch = 0) {
        co.db().exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, "
                                    "ParNbrPart2, CustAFM, NoSyn, Aitia, EForosDescr, EForosPoso, EForosDescr2, "
                                    "EForosPoso2) VALUES (2, 1, ?, ?, ?, ?, 'Β', ?, 0, ?, ?, ?, ?, ?)")
                         .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                     {branch, QString::fromLatin1(date), QString::fromLatin1(type), QString::fromLatin1(nbr), afm,
                      u8(aitia), u8(tax1), poso1, u8(tax2), poso2});
    }
    test::F2Company co;
};

TEST_F(SpecialTaxes, RowsByTaxThenDateWithTheCounterpartyOrTheReason) {
    co.db().exec(QStringLiteral("UPDATE %1 SET Name = 'ΓΙΑΝΝΗΣ' WHERE Afm = ?").arg(co.db().qualified(Scope::Shared, QStringLiteral("Syn"))),
                 {test::kF2GreekAfm});
    doc("2016/03/01", "F2T", "7", test::kF2GreekAfm, "ΠΩΛΗΣΗ", "ΧΑΡΤΟΣΗΜΟ", 12.5, "ΠΑΡΑΚΡΑΤΗΣΗ", 1234.5);
    doc("2016/02/01", "F2T", "8", QStringLiteral("999999999"), "ΑΓΝΩΣΤΟΣ ΠΕΛΑΤΗΣ", "ΧΑΡΤΟΣΗΜΟ", 0);
    doc("2016/04/01", "F2C", "9", test::kF2GreekAfm, "", "ΧΑΡΤΟΣΗΜΟ", 2.5, "", 0, 1);
    doc("2016/04/02", "F2T", "10", test::kF2GreekAfm, "", "", 0);                 // no special tax
    doc("2017/01/01", "F2T", "11", test::kF2GreekAfm, "", "ΧΑΡΤΟΣΗΜΟ", 99);      // after the range
    const QString greek = u8("ΠΕΛΑΤΗΣ ΑΕ ΓΙΑΝΝΗΣ");
    const Rows got = BuildSpecialTaxRows(dmTables(), QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"));
    EXPECT_EQ(show(got), show(Rows{{u8("ΠΑΡΑΚΡΑΤΗΣΗ"), "2016/03/01", u8("F2T - 7Β"), greek, "1.234,50"},
                                   {u8("ΧΑΡΤΟΣΗΜΟ"), "2016/02/01", u8("F2T - 8Β"), u8("ΑΓΝΩΣΤΟΣ ΠΕΛΑΤΗΣ"), ""},
                                   {u8("ΧΑΡΤΟΣΗΜΟ"), "2016/03/01", u8("F2T - 7Β"), greek, "12,50"},
                                   {u8("ΧΑΡΤΟΣΗΜΟ"), "2016/04/01", u8("F2C - 9Β"), greek, "-2,50"}}));
    EXPECT_TRUE(BuildSpecialTaxRows(dmTables(), QStringLiteral("2016/12/31"), QStringLiteral("2016/01/01")).isEmpty());

    // The report: a group per tax, each from a new page with its name and its signed total.
    const report::Report r = TfiPrnEForoys(got, QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"));
    EXPECT_EQ(r.rows.value(1).value(1), QStringLiteral("01/02/2016"));
    EXPECT_TRUE(r.group.newPage);
    EXPECT_EQ(r.group.header(r.rows[0]), u8("Ε. Φόρος : ΠΑΡΑΚΡΑΤΗΣΗ"));
    EXPECT_EQ(r.group.footer(r.rows[0]), u8("Σύνολo :"));
    EXPECT_FALSE(r.positiveSumsOnly);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eforoi.pdf"));
    ASSERT_TRUE(report::writePdf(r, path));
    QPdfWriter pdf(dir.filePath(QStringLiteral("pages.pdf")));
    report::setA4Page(pdf, QPageLayout::Portrait);
    EXPECT_EQ(report::pageCount(r, pdf), 2);
    const QString text = pdfText(path);
    if (text.isEmpty()) return;
    EXPECT_EQ(text.count(QStringLiteral("1.234,50")), 2);  // the row and its total
    EXPECT_TRUE(text.contains(QStringLiteral("10,00")));  // 12,50 - 2,50
}

// Each page of a tax's rows names the tax (a page alone says which tax its rows and total belong
// to), and a tax whose amounts come to 0 prints an empty total.
TEST_F(SpecialTaxes, EveryPageNamesItsTaxAndAZeroTotalPrintsEmpty) {
    Rows rows = {{u8("ΕΙΣΦΟΡΑ"), "2016/01/05", u8("F2T - 1"), u8("ΠΕΛΑΤΗΣ"), "5,00"},
                 {u8("ΕΙΣΦΟΡΑ"), "2016/01/06", u8("F2C - 2"), u8("ΠΕΛΑΤΗΣ"), "-5,00"}};
    for (int i = 0; i < 150; ++i)
        rows << QStringList{u8("ΧΑΡΤΟΣΗΜΟ"), QStringLiteral("2016/02/01"), QStringLiteral("F2T - %1").arg(i + 3), u8("ΠΕΛΑΤΗΣ"),
                            QStringLiteral("1,25")};
    const report::Report r = TfiPrnEForoys(rows, QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("eforoi.pdf"));
    ASSERT_TRUE(report::writePdf(r, path));
    const QStringList pages = test::pdfPages(path);
    if (pages.isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    ASSERT_GE(pages.size(), 4);  // one page for the first tax, three or more for the second
    for (int p = 0; p < pages.size(); ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(pages[p].count(u8("Ε. Φόρος : ")), 1) << pages[p].toStdString();
        EXPECT_TRUE(pages[p].contains(p == 0 ? u8("Ε. Φόρος : ΕΙΣΦΟΡΑ") : u8("Ε. Φόρος : ΧΑΡΤΟΣΗΜΟ")));
    }
    EXPECT_TRUE(pages[0].contains(u8("Σύνολo :")));
    EXPECT_FALSE(pages[0].contains(QStringLiteral("0,00"))) << pages[0].toStdString();
    EXPECT_TRUE(pages.last().contains(QStringLiteral("187,50")));
}

// Counterparties are named from their file for many tax numbers at once: of 600 documents with
// their own tax numbers, those on file show the name, the others their reason.
TEST_F(SpecialTaxes, ManyCounterpartiesAreNamedFromTheirFile) {
    Database& d = co.db();
    const QString syn = d.qualified(Scope::Shared, QStringLiteral("Syn"));
    Transaction tr(d);
    for (int i = 0; i < 600; ++i) {
        const QString afm = QStringLiteral("%1").arg(100000000 + i);
        if (i % 3 != 0) d.exec(QStringLiteral("INSERT INTO %1 (Afm, LastName, Name) VALUES (?, ?, ?)").arg(syn), {afm, QStringLiteral("N%1").arg(i), u8("Α")});
        doc("2016/03/01", "F2T", QByteArray::number(i).constData(), afm, "ΛΟΓΟΣ", "ΧΑΡΤΟΣΗΜΟ", 1);
    }
    tr.commit();
    const Rows got = BuildSpecialTaxRows(dmTables(), QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"));
    ASSERT_EQ(got.size(), 600);
    for (const QStringList& row : got) {
        const int i = row[2].mid(6).chopped(1).toInt();  // "F2T - iΒ"
        EXPECT_EQ(row[3], i % 3 != 0 ? QStringLiteral("N%1 ").arg(i) + u8("Α") : u8("ΛΟΓΟΣ")) << i;
    }
}

// The range decides the documents, whether it takes in the whole table or only some of it; a year
// without documents, or a range without any, gives no row.
TEST_F(SpecialTaxes, TheRangeTakesTheWholeTableOrSomeOfIt) {
    const auto build = [](const char* start, const char* end) {
        Rows got = BuildSpecialTaxRows(dmTables(), QString::fromLatin1(start), QString::fromLatin1(end));
        QStringList dates;
        for (const QStringList& r : got) dates << r.value(1);
        return dates;
    };
    EXPECT_TRUE(build("2016/01/01", "2016/12/31").isEmpty());
    doc("2016/05/01", "F2T", "1", test::kF2GreekAfm, "", "ΧΑΡΤΟΣΗΜΟ", 1);
    doc("2016/01/01", "F2T", "2", QStringLiteral("999999999"), "ΑΙΤΙΑ", "ΧΑΡΤΟΣΗΜΟ", 2);
    doc("2016/12/31", "F2C", "3", test::kF2GreekAfm, "", "ΧΑΡΤΟΣΗΜΟ", 3);
    struct Case {
        const char* start;
        const char* end;
        QStringList dates;
    };
    const Case cases[] = {
        {"2016/01/01", "2016/12/31", {"2016/01/01", "2016/05/01", "2016/12/31"}},
        {"2000/01/01", "2099/12/31", {"2016/01/01", "2016/05/01", "2016/12/31"}},
        {"2016/01/02", "2016/12/31", {"2016/05/01", "2016/12/31"}},
        {"2016/01/01", "2016/12/30", {"2016/01/01", "2016/05/01"}},
        {"2016/06/01", "2016/06/30", {}},
        {"2017/01/01", "2017/12/31", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start + std::string(" - ") + c.end);
        EXPECT_EQ(build(c.start, c.end), c.dates);
    }
    // The counterparty's name, the reason when it is unknown, the sign of the document's type.
    const Rows got = BuildSpecialTaxRows(dmTables(), QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"));
    ASSERT_EQ(got.size(), 3);
    EXPECT_EQ(got[0].value(4), QStringLiteral("2,00"));
    EXPECT_EQ(got[1].value(3), got[2].value(3));
    EXPECT_NE(got[0].value(3), got[1].value(3));
    EXPECT_EQ(got[2].value(4), QStringLiteral("-3,00"));
}

// Many documents in no date order, with tax names whose order by code differs from the Greek
// order (small and capital letters, accents, Latin), the same tax and date on several documents
// and the same name in both places of one document: the rows come by tax in the Greek order,
// then date, then document and place, as the buffer's own index orders them.
TEST_F(SpecialTaxes, RowsComeInTheBuffersOrderWhateverTheNames) {
    const char* names[] = {"ΧΑΡΤΟΣΗΜΟ", "εισφορά", "Άλλος", "ΕΙΣΦΟΡΑ", "stamp", "αλλος"};
    for (int i = 0; i < 60; ++i) {
        const QByteArray date = QStringLiteral("2016/%1/%2").arg(1 + (i * 7) % 12, 2, 10, QLatin1Char('0'))
                                    .arg(1 + (i * 5) % 3, 2, 10, QLatin1Char('0')).toLatin1();
        const QByteArray nbr = QByteArray::number(100 + i);
        const char* second = i % 4 == 0 ? names[i % 6] : names[(i + 1) % 6];
        doc(date.constData(), "F2T", nbr.constData(), test::kF2GreekAfm, "", names[i % 6], 1 + i, i % 3 ? second : "", 2);
    }
    // The expected order from the database: both places of every document, sorted as the buffer's
    // index sorts (by name in the Greek collation, then date), then by document and place.
    Database& db = co.db();
    QList<QStringList> want;
    db.forEach(QStringLiteral("SELECT name, ParDate, ParNbr FROM (SELECT EForosDescr AS name, ParDate, ParNbr, AA, 1 AS t "
                              "FROM %1 WHERE EForosDescr <> '' UNION ALL SELECT EForosDescr2, ParDate, ParNbr, AA, 2 "
                              "FROM %1 WHERE EForosDescr2 <> '') ORDER BY name COLLATE GREEK, ParDate, AA, t")
                   .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
               {}, [&](const Row& r) {
                   want << QStringList{r.text(0), r.text(1), QStringLiteral("F2T - ") + r.text(2) + u8("Β")};
                   return true;
               });
    const Rows got = BuildSpecialTaxRows(dmTables(), QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"));
    ASSERT_EQ(got.size(), want.size());
    EXPECT_EQ(got.size(), 60 + 40);
    Rows shown;
    for (const QStringList& row : got) shown << row.first(3);
    EXPECT_EQ(show(shown), show(want));
}

TEST_F(SpecialTaxes, TheWindowChecksTheDatesAndSaysWhenThereIsNothing) {
    doc("2016/03/01", "F2T", "7", test::kF2GreekAfm, "", "ΧΑΡΤΟΣΗΜΟ", 12.5);
    test::dialogs().reset();
    TfiKatastEForoi w;
    EXPECT_EQ(w.windowTitle(), u8("Κατάσταση Ελέγχου Ειδικών Φόρων"));
    w.btPrintApodosi->click();
    w.edStartDate->setDateStr(QStringLiteral("2016/06/01"));
    w.btPreviewApodosi->click();
    w.edEndDate->setDateStr(QStringLiteral("2016/01/01"));  // before the start
    w.btPreviewApodosi->click();
    EXPECT_EQ(test::dialogs().messages, (QStringList{u8("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"),
                                                     u8("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"),
                                                     u8("Δεν υπάρχουν ειδικοί φόροι για το διάστημα που επιλέξατε")}));
    EXPECT_FALSE(w.HasReport);

    // The print dialog first; confirmed, the preview.
    w.edStartDate->setDateStr(QStringLiteral("2016/01/01"));
    w.edEndDate->setDateStr(QStringLiteral("2016/12/31"));
    QStringList shown;
    test::dialogs().modals.enqueue([&](QDialog& d) {
        shown << (qobject_cast<QPrintDialog*>(&d) ? QStringLiteral("print dialog") : d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    w.btPreviewApodosi->click();
    test::dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    test::dialogs().modals.enqueue([&](QDialog& d) {
        shown << (qobject_cast<QPrintPreviewDialog*>(&d) ? QStringLiteral("preview") : d.metaObject()->className());
        return int(QDialog::Rejected);
    });
    w.btPreviewApodosi->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("print dialog"), QStringLiteral("preview")}));
    ASSERT_TRUE(w.HasReport);
    EXPECT_EQ(w.LastReport.rows.size(), 1);
    EXPECT_EQ(test::dialogs().messages.size(), 3);
}

// The buttons: Up and Down move between the controls, Esc closes the window.
TEST_F(SpecialTaxes, TheButtonsMoveWithTheArrowsAndEscCloses) {
    TfiKatastEForoi w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.btPreviewApodosi->setFocus();
    ASSERT_TRUE(w.btPreviewApodosi->hasFocus());
    QTest::keyClick(w.btPreviewApodosi, Qt::Key_Down);
    EXPECT_TRUE(w.btExit->hasFocus());
    QTest::keyClick(w.btExit, Qt::Key_Up);
    EXPECT_TRUE(w.btPreviewApodosi->hasFocus());
    QTest::keyClick(w.btPreviewApodosi, Qt::Key_Escape);
    EXPECT_EQ(w.result(), int(QDialog::Rejected));
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(test::dialogs().messages.isEmpty());
}

}  // namespace

namespace vlt::vat {
namespace {

// The three statements at the sizes a large company's year reaches: every amount, sum and
// caption is printed whole (12 digits with grouping).
TEST(VatStatementFit, NoStatementCutsAnAmountOrALabelAtTwelveDigits) {
    test::F2Company co(2016);
    co.session().CurrentCompany.CompanyName = u8("ΜΕΓΑΛΗ ΕΜΠΟΡΙΚΗ ΚΑΙ ΒΙΟΜΗΧΑΝΙΚΗ ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ");
    // Three rows a section or tax, four periods: their sums stay at 12 digits too.
    const QString big = QStringLiteral("3333333333,33"), negative = QStringLiteral("-3333333333,33");
    const QString quarter = QStringLiteral("2499999999,99");
    QList<QStringList> check;
    for (const char* section : {"1", "2"})
        for (const char* account : {"70", "20", "64"}) {
            QStringList row{QString::fromLatin1(section), QString::fromLatin1(account)};
            for (int c = 2; c <= 18; ++c) row << (c == 3 ? negative : big);
            check << row;
        }
    QList<QStringList> payable;
    for (int q = 1; q <= 4; ++q)
        payable << QStringList{QString(), QStringLiteral("%1ο Τρίμηνο 2016").arg(q), u8("Περιοδική Φ2"), quarter, quarter, QStringLiteral("-") + quarter, quarter};
    QList<QStringList> taxes;
    for (int i = 0; i < 3; ++i)
        taxes << QStringList{u8("ΧΑΡΤΟΣΗΜΟ"), QStringLiteral("2016/03/0%1").arg(i + 1), u8("ΠΕΛΑΤΗΣ ΑΕ"), u8("Ενοίκιο"), big};
    const struct {
        const char* name;
        report::Report report;
    } cases[] = {
        {"VAT check", TfiPrnApodosiFPA(check, QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"), -1, {}).report},
        {"VAT payable", TfiPrnEikonaFPA(payable)},
        {"special taxes", TfiPrnEForoys(taxes, QStringLiteral("2016/01/01"), QStringLiteral("2016/12/31"))},
    };
    for (const auto& c : cases) EXPECT_EQ(report::cutTexts(c.report), QStringList{}) << c.name;
}

}  // namespace
}  // namespace vlt::vat
