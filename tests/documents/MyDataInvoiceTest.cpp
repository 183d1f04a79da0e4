// The myDATA invoice record and its InvoicesDoc XML: golden texts of small documents, each also
// validated against the platform's published schema with xmllint.
#include <gtest/gtest.h>

#include <QLocale>

#include "documents/mydata/MyDataInvoice.h"
#include "support/MockMyData.h"
#include "support/TestSupport.h"

namespace vlt::documents {
namespace {

using test::str;
using test::u8;

// The invoice schema's file; empty when the shared reference folder is not beside the tree.
QString invoiceSchema() { return test::myDataSchema(QStringLiteral("InvoicesDoc-v1.0.8.xsd")); }

// xmllint's verdict on the XML under the invoice schema must be "valid". Without the schema or
// xmllint nothing is checked (SchemaAndXmllintAreAtHand says so); the rest of the test runs on.
#define EXPECT_VALID_INVOICE(xml)                                                              \
    do {                                                                                       \
        const QString xsd = invoiceSchema();                                                   \
        if (xsd.isEmpty()) break;                                                              \
        const QString verdict = test::validateXml(xsd, xml);                                   \
        if (verdict == QStringLiteral("no xmllint")) break;                                    \
        EXPECT_TRUE(verdict.isEmpty()) << str(verdict) << "\n" << (xml).toStdString();        \
    } while (0)

// Runs first, so a run without the schema or without xmllint shows up as skipped, not as a pass. A
// bare InvoicesDoc root must get a non-empty verdict; otherwise every EXPECT_VALID_INVOICE below
// would pass without checking anything.
TEST(MyDataInvoice, SchemaAndXmllintAreAtHand) {
    const QString xsd = invoiceSchema();
    if (xsd.isEmpty()) GTEST_SKIP() << "no published invoice schema: the XML is not validated";
    const QString verdict = test::validateXml(xsd, QByteArray("<?xml version=\"1.0\"?><InvoicesDoc/>"));
    if (verdict == QStringLiteral("no xmllint")) GTEST_SKIP() << "xmllint is not installed: the XML is not validated";
    EXPECT_FALSE(verdict.isEmpty());  // an empty document is refused: the validation is real
}

// The company behind every document built here. Its AFM is the issuer's vatNumber on sales and
// titles of acquisition, and the counterpart's vatNumber on expense documents, as the tests below
// check.
EdraRec company() {
    EdraRec c;
    c.AFM = QStringLiteral("094014201");
    c.TK = QStringLiteral("10431");
    c.Dhmos = u8("ΑΘΗΝΑ");
    return c;
}

// A line on the account (group, category, VAT regime and class) with its net and VAT.
KinisiRec line(int n, const char* prime, const char* sec, int fpaType, int fpaKat, double net, double vat) {
    KinisiRec l;
    l.KinisiNbr = n;
    l.LogPrimeLog = QString::fromLatin1(prime);
    l.LogSecLog = QString::fromLatin1(sec);
    l.LogFPAType = fpaType;
    l.LogFPAKat = fpaKat;
    // LogCode is prime.sec.0NN, where NN is 24 for VAT class 1 and 00 otherwise. For example,
    // line(1, "70", "00", 1, 1, ...) gives "70.00.024", and class 0 gives "70.00.000".
    l.LogCode = QStringLiteral("%1.%2.0%3").arg(l.LogPrimeLog.str(), l.LogSecLog.str()).arg(fpaKat == 1 ? 24 : 0, 2, 10,
                                                                                          QLatin1Char('0'));
    l.KathariAxia = net;
    l.AxiaFPA = vat;
    // The gross value is net plus VAT. For example, 100 + 24 = 124 is the cash payment amount in
    // the golden sale.
    l.TotalAxia = net + vat;
    return l;
}

// A sale of 15/03/2024, number 17 of series "Α", to the Greek customer, paid in cash.
ParastatRec sale() {
    ParastatRec p;
    p.ParType = 1;
    p.ParDate = QStringLiteral("15/03/2024");
    p.ParNbr = QStringLiteral("17");
    p.ParSeira = u8("Α");
    p.CustAFM = QStringLiteral("094019245");
    p.SynName = u8("ΠΕΛΑΤΗΣ ΑΕ");
    p.SynCity = u8("ΑΘΗΝΑ");
    p.SynPostalCode = QStringLiteral("10563");
    p.PayType = 1;
    p.ParEidosMyData = 1;
    return p;
}

// A purchase of 20/05/2024, number "Α-55", from a Greek supplier, on credit.
ParastatRec purchase() {
    ParastatRec p;
    p.ParType = 2;
    p.ParDate = QStringLiteral("20/05/2024");
    p.ParNbr = QStringLiteral("Α-55");
    p.CustAFM = QStringLiteral("094019245");
    p.SynName = u8("ΠΡΟΜΗΘΕΥΤΗΣ ΑΕ");
    p.PayType = 2;
    p.ParEidosMyData = 1;
    return p;
}

// Places the given lines in p.Lines from slot 0 in list order. It then makes the document's net,
// VAT and gross equal the sums of those lines.
void setLines(ParastatRec& p, std::initializer_list<KinisiRec> lines) {
    int n = 0;
    // The header totals are zeroed first, so the sums below hold only the given lines and none of
    // the values set by sale() or purchase().
    p.KathariAxia = p.AxiaFPA = p.TotalAxia = 0;
    for (const KinisiRec& l : lines) {
        p.Lines[size_t(n++)] = l;
        p.KathariAxia += l.KathariAxia;
        p.AxiaFPA += l.AxiaFPA;
        p.TotalAxia += l.TotalAxia;
    }
}

// Looks up the myDATA number of the type code and passes it with the country (0 unless given) and
// the company to FillMyDataInvoice. The filled invoice is then written out as XML. Tests that call
// FillMyDataInvoice directly pass that number themselves.
QByteArray xmlOf(const ParastatRec& p, const char* type, int ctry = 0) {
    const QString code = QString::fromLatin1(type);
    const QString nr = QString::number(MyDataTypeByCode(code).Nr);
    return WriteInvoicesDocXml(p, FillMyDataInvoice(p, code, ctry, nr, company()));
}

// The whole text is compared byte for byte. It shows that the date 15/03/2024 is written
// 2024-03-15 and that PayType 1 (cash) becomes payment type 3 for the gross 124.00. It also shows
// that account 70.00 with VAT class 1 gives E3_561_001 on category1_1, once on the line and once
// in the summary.
TEST(MyDataInvoice, SaleAtHomeGolden) {
    ParastatRec p = sale();
    setLines(p, {line(1, "70", "00", 1, 1, 100, 24)});
    const QByteArray xml = xmlOf(p, "1.1");
    const char* expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<InvoicesDoc xmlns="http://www.aade.gr/myDATA/invoice/v1.0" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:icls="https://www.aade.gr/myDATA/incomeClassificaton/v1.0" xmlns:ecls="https://www.aade.gr/myDATA/expensesClassificaton/v1.0" xsi:schemaLocation="http://www.aade.gr/myDATA/invoice/v1.0 http://www.aade.gr/myDATA/invoice/v1.0/InvoicesDoc-v0.6.xsd">
  <invoice>
    <issuer>
      <vatNumber>094014201</vatNumber>
      <country>GR</country>
      <branch>0</branch>
    </issuer>
    <counterpart>
      <vatNumber>094019245</vatNumber>
      <country>GR</country>
      <branch>0</branch>
      <address>
        <postalCode>10563</postalCode>
        <city>ΑΘΗΝΑ</city>
      </address>
    </counterpart>
    <invoiceHeader>
      <series>Α</series>
      <aa>17</aa>
      <issueDate>2024-03-15</issueDate>
      <invoiceType>1.1</invoiceType>
      <vatPaymentSuspension>false</vatPaymentSuspension>
      <currency>EUR</currency>
    </invoiceHeader>
    <paymentMethods>
      <paymentMethodDetails>
        <type>3</type>
        <amount>124.00</amount>
      </paymentMethodDetails>
    </paymentMethods>
    <invoiceDetails>
      <lineNumber>1</lineNumber>
      <netValue>100.00</netValue>
      <vatCategory>1</vatCategory>
      <vatAmount>24.00</vatAmount>
      <incomeClassification>
        <icls:classificationType>E3_561_001</icls:classificationType>
        <icls:classificationCategory>category1_1</icls:classificationCategory>
        <icls:amount>100.00</icls:amount>
      </incomeClassification>
    </invoiceDetails>
    <invoiceSummary>
      <totalNetValue>100.00</totalNetValue>
      <totalVatAmount>24.00</totalVatAmount>
      <totalWithheldAmount>0.00</totalWithheldAmount>
      <totalFeesAmount>0.00</totalFeesAmount>
      <totalStampDutyAmount>0.00</totalStampDutyAmount>
      <totalOtherTaxesAmount>0.00</totalOtherTaxesAmount>
      <totalDeductionsAmount>0.00</totalDeductionsAmount>
      <totalGrossValue>124.00</totalGrossValue>
      <incomeClassification>
        <icls:classificationType>E3_561_001</icls:classificationType>
        <icls:classificationCategory>category1_1</icls:classificationCategory>
        <icls:amount>100.00</icls:amount>
      </incomeClassification>
    </invoiceSummary>
  </invoice>
</InvoicesDoc>
)";
    // Comparing std::string values makes a failure print both texts in full.
    EXPECT_EQ(xml.toStdString(), expected);
    EXPECT_VALID_INVOICE(xml);
}

// ParEidosMyData 2 with type 11.1 writes no counterpart block at all, and account 70.01 classifies
// as E3_561_003 instead of 70.00's E3_561_001.
TEST(MyDataInvoice, RetailSaleHasNoCounterpart) {
    ParastatRec p = sale();
    p.ParEidosMyData = 2;
    setLines(p, {line(1, "70", "01", 1, 1, 10, 2.4)});
    const QByteArray xml = xmlOf(p, "11.1");
    EXPECT_FALSE(xml.contains("<counterpart>"));
    EXPECT_TRUE(xml.contains("<invoiceType>11.1</invoiceType>"));
    EXPECT_TRUE(xml.contains("<icls:classificationType>E3_561_003</icls:classificationType>"));
    EXPECT_VALID_INVOICE(xml);
}

// A line on account 06.54 is written as recType 2 with vatCategory 8 and feesPercentCategory 8. It
// carries no incomeClassification and adds none to the summary.
TEST(MyDataInvoice, FeeLineCarriesItsRecordTypeAndNoClassification) {
    ParastatRec p = sale();
    KinisiRec fee = line(2, "06", "54", 0, 0, 5, 0);
    fee.LogCode = QStringLiteral("06.54.000");
    setLines(p, {line(1, "70", "00", 1, 1, 100, 24), fee});
    const QByteArray xml = xmlOf(p, "1.1");
    const QByteArray feeRow = R"(    <invoiceDetails>
      <lineNumber>2</lineNumber>
      <recType>2</recType>
      <netValue>5.00</netValue>
      <vatCategory>8</vatCategory>
      <vatAmount>0.00</vatAmount>
      <feesPercentCategory>8</feesPercentCategory>
    </invoiceDetails>
)";
    EXPECT_TRUE(xml.contains(feeRow)) << xml.toStdString();
    EXPECT_EQ(xml.count("<incomeClassification>"), 2);  // the sale line and its summary
    EXPECT_VALID_INVOICE(xml);
}

// Purchase type 13.1. Each goods line carries two expense classifications, the E3 one and a VAT
// one, both on the net amount.
TEST(MyDataInvoice, ExpenseLinesWithAndWithoutVatClassification) {
    ParastatRec p = purchase();
    // Two purchases of goods (category2_1) and a general expense whose VAT is not deductible.
    KinisiRec general = line(3, "64", "98", 1, 1, 50, 12);
    // EkpFPA 1 marks this line's VAT as not deductible.
    general.EkpFPA = 1;
    setLines(p, {line(1, "20", "00", 1, 1, 100, 24), line(2, "20", "00", 1, 1, 200, 48), general});
    // 64/98 classifies E3_585_016 on category2_5, which carries no VAT classification: its
    // amount is net plus VAT.
    const QByteArray xml = xmlOf(p, "13.1");
    const QByteArray line1 = R"(      <expensesClassification>
        <ecls:classificationType>E3_102_002</ecls:classificationType>
        <ecls:classificationCategory>category2_1</ecls:classificationCategory>
        <ecls:amount>100.00</ecls:amount>
      </expensesClassification>
      <expensesClassification>
        <ecls:classificationType>VAT_361</ecls:classificationType>
        <ecls:classificationCategory>category2_1</ecls:classificationCategory>
        <ecls:amount>100.00</ecls:amount>
      </expensesClassification>
)";
    EXPECT_TRUE(xml.contains(line1)) << xml.toStdString();
    // The general expense ends its line with a single classification for 50 + 12 = 62.00. No VAT
    // entry follows it.
    const QByteArray line3 = R"(      <expensesClassification>
        <ecls:classificationType>E3_585_016</ecls:classificationType>
        <ecls:classificationCategory>category2_5</ecls:classificationCategory>
        <ecls:amount>62.00</ecls:amount>
      </expensesClassification>
    </invoiceDetails>
)";
    EXPECT_TRUE(xml.contains(line3)) << xml.toStdString();
    // The summary: the two purchases summed, the general expense, then the VAT-only entry.
    const QByteArray summary = R"(      <totalGrossValue>434.00</totalGrossValue>
      <expensesClassification>
        <ecls:classificationType>E3_102_002</ecls:classificationType>
        <ecls:classificationCategory>category2_1</ecls:classificationCategory>
        <ecls:amount>300.00</ecls:amount>
      </expensesClassification>
      <expensesClassification>
        <ecls:classificationType>E3_585_016</ecls:classificationType>
        <ecls:classificationCategory>category2_5</ecls:classificationCategory>
        <ecls:amount>62.00</ecls:amount>
      </expensesClassification>
      <expensesClassification>
        <ecls:classificationType>VAT_361</ecls:classificationType>
        <ecls:classificationCategory>category2_1</ecls:classificationCategory>
        <ecls:amount>300.00</ecls:amount>
      </expensesClassification>
    </invoiceSummary>
)";
    EXPECT_TRUE(xml.contains(summary)) << xml.toStdString();
    // The company is the counterpart of an expense document; no payment methods.
    EXPECT_TRUE(xml.contains("<vatNumber>094014201</vatNumber>\n      <country>GR</country>"));
    EXPECT_FALSE(xml.contains("<paymentMethods>"));
    EXPECT_VALID_INVOICE(xml);
}

// On type 14.30, account 62.00 with class-1 VAT gives category2_4 and E3_585_011. It also carries
// VAT_361 in the same classification object, on the net 100 and not the gross 124.
TEST(MyDataInvoice, GeneralExpenseWithDeductibleVatIsCategory24WithVat361) {
    ParastatRec p = purchase();
    setLines(p, {line(1, "62", "00", 1, 1, 100, 24)});
    const AadeBookInvoiceType inv = FillMyDataInvoice(p, QStringLiteral("14.30"), 0, QStringLiteral("36"), company());
    const IncomeExpensesClassificationType& c = inv.invoiceDetails[0].expensesClassification;
    EXPECT_EQ(c.classificationCategory, u8("category2_4"));
    EXPECT_EQ(c.classificationType, u8("E3_585_011"));
    EXPECT_EQ(c.vatClassification, u8("VAT_361"));
    EXPECT_DOUBLE_EQ(c.amount, 100);
    EXPECT_VALID_INVOICE(WriteInvoicesDocXml(p, inv));
}

TEST(MyDataInvoice, VatClassificationByCountry) {
    struct Case {
        const char* name;
        const char* prime;
        const char* sec;
        int fpaKat;
        int ctry;
        bool services;
        const char* expected;
    } cases[] = {
        {"goods at home", "20", "00", 1, 0, false, "VAT_361"},
        {"fixed asset at home", "10", "00", 1, 0, false, "VAT_362"},
        {"goods 20/14 at home", "20", "14", 1, 0, false, "VAT_366"},
        {"goods from the EU with VAT", "20", "00", 1, 1, false, "VAT_364"},
        {"services from the EU without VAT", "20", "00", 0, 1, true, "VAT_365"},
        {"goods from the EU without VAT", "20", "00", 0, 1, false, "VAT_364"},
        {"goods from a third country without VAT", "20", "00", 0, 2, false, "VAT_363"},
        {"goods from a third country with VAT", "20", "00", 1, 2, false, "VAT_363"},
        {"fixed asset from a third country with VAT", "10", "00", 1, 2, false, "VAT_362"},
    };
    for (const Case& c : cases) {
        ParastatRec p = purchase();
        p.CountryType = c.ctry;
        p.IsParoxi = c.services;
        setLines(p, {line(1, c.prime, c.sec, 1, c.fpaKat, 100, c.fpaKat ? 24 : 0)});
        // The type follows the country: 13.1 at home, 14.1 from the EU, 14.2 from a third country.
        // Its number comes from the same code, as in xmlOf.
        const char* type = c.ctry == 0 ? "13.1" : c.ctry == 1 ? "14.1" : "14.2";
        const AadeBookInvoiceType inv =
            FillMyDataInvoice(p, QString::fromLatin1(type), c.ctry,
                              QString::number(MyDataTypeByCode(QString::fromLatin1(type)).Nr), company());
        // The case name labels any failing row, since all rows share one test.
        EXPECT_EQ(str(inv.invoiceDetails[0].expensesClassification.vatClassification), c.expected) << c.name;
    }
}

TEST(MyDataInvoice, CombinedWithheldTaxAndStampDuty) {
    ParastatRec p = purchase();
    setLines(p, {line(1, "61", "01", 1, 0, 100, 0)});
    p.EForosDescr = QString::fromUtf16(kCombinedAcquisitionTax);
    p.EForosPoso = 23.6;
    const AadeBookInvoiceType inv = FillMyDataInvoice(p, QStringLiteral("3.1"), 0, QStringLiteral("11"), company());
    const QByteArray xml = WriteInvoicesDocXml(p, inv);
    const QByteArray taxes = R"(    <taxesTotals>
      <taxes>
        <taxType>1</taxType>
        <taxAmount>20.00</taxAmount>
      </taxes>
      <taxes>
        <taxType>4</taxType>
        <taxAmount>3.60</taxAmount>
      </taxes>
    </taxesTotals>
)";
    EXPECT_TRUE(xml.contains(taxes)) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<totalWithheldAmount>20.00</totalWithheldAmount>"));
    EXPECT_TRUE(xml.contains("<totalStampDutyAmount>3.60</totalStampDutyAmount>"));
    EXPECT_TRUE(xml.contains("<totalGrossValue>83.60</totalGrossValue>"));  // 100 - 20 + 3.60
    // A title of acquisition: the company issues it, pays 100 - 23.60, the supplier is the
    // counterpart and its missing address gives "99999".
    EXPECT_TRUE(xml.contains("<amount>76.40</amount>"));
    EXPECT_TRUE(xml.contains("<postalCode>99999</postalCode>"));
    // On type 3.1 the company is the issuer even though the document is a purchase. On 13.1 and
    // 14.1 the supplier is the issuer instead.
    EXPECT_EQ(inv.issuer.vatNumber, company().AFM.str());
    EXPECT_VALID_INVOICE(xml);
}

// The second tax is written after the first, each with its own EidosForoyMyData type (1 and 4).
TEST(MyDataInvoice, SecondTaxFollowsTheFirst) {
    ParastatRec p = sale();
    setLines(p, {line(1, "73", "00", 1, 1, 100, 24)});
    p.EForosDescr = u8("ΠΑΡΑΚΡΑΤΗΣΗ 20%");
    p.EForosPoso = 20;
    p.EidosForoyMyData1 = 1;
    p.EForosDescr2 = u8("ΧΑΡΤΟΣΗΜΟ");
    p.EForosPoso2 = 2.4;
    p.EidosForoyMyData2 = 4;
    const QByteArray xml = xmlOf(p, "2.1");
    EXPECT_TRUE(xml.contains("<taxType>1</taxType>\n        <taxAmount>20.00</taxAmount>"));
    EXPECT_TRUE(xml.contains("<taxType>4</taxType>\n        <taxAmount>2.40</taxAmount>"));
    // The gross of 106.40 is 124 − 20 + 2.40: the withheld tax is subtracted and the stamp duty
    // added.
    EXPECT_TRUE(xml.contains("<totalGrossValue>106.40</totalGrossValue>"));
    EXPECT_TRUE(xml.contains("<amount>101.60</amount>"));  // 124 - 20 - 2.40
    EXPECT_VALID_INVOICE(xml);
}

// A foreign counterparty is written with its name. Here the &, < and > in the name must come out
// as XML entities.
TEST(MyDataInvoice, ForeignCounterpartyIsEscapedAndBlankSeriesIsZero) {
    ParastatRec p = sale();
    p.CustAFM = QStringLiteral("DE123456789");
    p.SynName = QStringLiteral("MÜLLER & SÖHNE <GMBH>");
    p.SynCountryCode = QStringLiteral("DE");
    p.SynCity = QStringLiteral("BERLIN");
    p.SynPostalCode = QStringLiteral("10115");
    p.CountryType = 1;
    p.ParSeira = QStringLiteral("   ");
    setLines(p, {line(1, "70", "00", 1, 0, 100, 0)});
    const QByteArray xml = xmlOf(p, "1.2", 1);
    EXPECT_TRUE(xml.contains("<name>MÜLLER &amp; SÖHNE &lt;GMBH&gt;</name>")) << xml.toStdString();
    // A series of blanks only is written as 0, not as an empty element.
    EXPECT_TRUE(xml.contains("<series>0</series>"));
    EXPECT_TRUE(xml.contains("<country>DE</country>"));
    // With VAT class 0 on an intra-EU sale, the line gets exemption category 14. Account 70.00
    // then classifies E3_561_005 instead of E3_561_001.
    EXPECT_TRUE(xml.contains("<vatExemptionCategory>14</vatExemptionCategory>"));  // intra-EU without VAT
    EXPECT_TRUE(xml.contains("<icls:classificationType>E3_561_005</icls:classificationType>"));
    EXPECT_VALID_INVOICE(xml);
}

// Country code EL is written GR. This holds for a customer on a sale and, further down, for a
// supplier who issues an expense document.
TEST(MyDataInvoice, GreeceStoredAsElIsWrittenGr) {
    ParastatRec p = sale();
    p.SynCountryCode = QStringLiteral("EL");
    setLines(p, {line(1, "70", "00", 1, 1, 100, 24)});
    const AadeBookInvoiceType inv = FillMyDataInvoice(p, QStringLiteral("1.1"), 0, QStringLiteral("1"), company());
    EXPECT_EQ(inv.counterpart.country, u8("GR"));
    EXPECT_TRUE(inv.counterpart.name.isEmpty());  // a Greek party carries no name
    // A line that charges VAT has exemption category 0, and no vatExemptionCategory is written.
    EXPECT_EQ(inv.invoiceDetails[0].vatExemptionCategory, 0);
    const QByteArray xml = WriteInvoicesDocXml(p, inv);
    EXPECT_FALSE(xml.contains("<country>EL</country>"));
    EXPECT_VALID_INVOICE(xml);

    // On an expense document the supplier issues it.
    ParastatRec q = purchase();
    q.SynCountryCode = QStringLiteral("EL");
    setLines(q, {line(1, "20", "00", 1, 1, 100, 24)});
    EXPECT_EQ(FillMyDataInvoice(q, QStringLiteral("13.1"), 0, QStringLiteral("25"), company()).issuer.country,
              u8("GR"));
}

// A foreign supplier with a city but no postal code issues the document under its own name with
// postal code 99999. The company is the counterpart.
TEST(MyDataInvoice, ForeignSupplierWithoutAddressGetsThePlaceholderPostalCode) {
    ParastatRec p = purchase();
    p.CustAFM = QStringLiteral("DE123456789");
    p.SynCountryCode = QStringLiteral("DE");
    p.SynCity = QStringLiteral("BERLIN");
    p.CountryType = 1;
    setLines(p, {line(1, "20", "00", 1, 0, 100, 0)});
    const AadeBookInvoiceType inv = FillMyDataInvoice(p, QStringLiteral("14.1"), 1, QStringLiteral("31"), company());
    EXPECT_EQ(inv.issuer.address.postalCode, u8("99999"));
    EXPECT_EQ(inv.issuer.name, u8("ΠΡΟΜΗΘΕΥΤΗΣ ΑΕ"));
    EXPECT_EQ(inv.counterpart.vatNumber, company().AFM.str());
}

// Two regularisation types follow. The first is 17.3 on an income document, which has neither
// payment methods nor a counterpart. The second is 17.1 on a purchase, whose payment is still
// written.
TEST(MyDataInvoice, RegularisationsAndPayment) {
    // 17.3 of an income document: no payment methods; a "17" type has no counterpart.
    ParastatRec p = sale();
    p.ParEidosMyData = 3;
    setLines(p, {line(1, "74", "00", 1, 0, 100, 0)});
    const QByteArray xml = xmlOf(p, "17.3");
    EXPECT_FALSE(xml.contains("<paymentMethods>"));
    EXPECT_FALSE(xml.contains("<counterpart>"));
    // A line with VAT class 0 goes out as vatCategory 8.
    EXPECT_TRUE(xml.contains("<vatCategory>8</vatCategory>"));
    EXPECT_VALID_INVOICE(xml);

    // An expense of account 60.00 with no AFM: the counterpart's vatNumber stays empty, and the
    // company issues the document.
    ParastatRec payroll = purchase();
    payroll.CustAFM.clear();
    payroll.PayType = 1;
    setLines(payroll, {line(1, "60", "00", 1, 0, 1000, 0)});
    const AadeBookInvoiceType inv = FillMyDataInvoice(payroll, QStringLiteral("17.1"), 0, QStringLiteral("40"), company());
    EXPECT_TRUE(inv.counterpart.vatNumber.isEmpty());
    EXPECT_EQ(inv.issuer.vatNumber, company().AFM.str());
    // PayType 1 maps to payment type 3 here too, as in the golden sale.
    EXPECT_EQ(inv.paymentMethods.type, 3);
    const QByteArray x = WriteInvoicesDocXml(payroll, inv);
    EXPECT_TRUE(x.contains("<ecls:classificationType>E3_581_001</ecls:classificationType>"));
    EXPECT_VALID_INVOICE(x);
}

// A line with a zero amount and a line whose LogCode was cleared are left unfilled. They keep
// their slots, so invoiceDetails[3] is still the fourth line.
TEST(MyDataInvoice, LinesWithoutAccountOrAmountStayOut) {
    ParastatRec p = sale();
    KinisiRec empty = line(2, "70", "00", 1, 1, 0, 0);
    KinisiRec noAccount = line(3, "70", "00", 1, 1, 10, 2.4);
    noAccount.LogCode.clear();
    setLines(p, {line(1, "70", "00", 1, 1, 100, 24), empty, noAccount, line(4, "70", "00", 1, 1, 0.005, 0)});
    const AadeBookInvoiceType inv = FillMyDataInvoice(p, QStringLiteral("1.1"), 0, QStringLiteral("1"), company());
    EXPECT_TRUE(inv.invoiceDetails[0].filled);
    EXPECT_FALSE(inv.invoiceDetails[1].filled);
    EXPECT_FALSE(inv.invoiceDetails[2].filled);
    EXPECT_TRUE(inv.invoiceDetails[3].filled);
    // 0.005 rounds up to 0.01 and stays in, although it is below a cent. The summary's single
    // entry is therefore 100 + 0.01 = 100.01.
    EXPECT_DOUBLE_EQ(inv.invoiceDetails[3].netValue, 0.01);  // rounded to cents as written
    ASSERT_EQ(inv.invoiceSummary.incomeClassification.size(), 1);
    EXPECT_DOUBLE_EQ(inv.invoiceSummary.incomeClassification[0].amount, 100.01);
}

// Amounts are always written with a point and no digit grouping. This holds even under a default
// locale that groups digits and uses a decimal comma.
TEST(MyDataInvoice, AmountsIgnoreTheDesktopLocale) {
    // A default-constructed QLocale is the current default, kept here so it can be restored.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Greek, QLocale::Greece));
    EXPECT_EQ(FormatXmlAmount(1234.5), u8("1234.50"));
    EXPECT_EQ(FormatXmlAmount(-0.5), u8("-0.50"));
    // 1234567.891 keeps two decimals and no group separators: 1234567.89.
    EXPECT_EQ(FormatXmlAmount(1234567.891), u8("1234567.89"));
    EXPECT_EQ(FormatXmlAmount(0), u8("0.00"));
    ParastatRec p = sale();
    setLines(p, {line(1, "70", "00", 1, 1, 1234.5, 296.28)});
    // The gross 1234.5 + 296.28 = 1530.78 goes through the same formatting on the whole-document
    // path.
    EXPECT_TRUE(xmlOf(p, "1.1").contains("<totalGrossValue>1530.78</totalGrossValue>"));
    // QLocale::setDefault is process-wide. Without this reset, later tests in the run would work
    // under the Greek locale.
    QLocale::setDefault(before);
}

}  // namespace
}  // namespace vlt::documents
