// The myDATA rules: the type one line implies, the type over a document's lines, the line
// classification, the codes a line takes from its account and the line VAT treatment.
#include <gtest/gtest.h>

#include "documents/mydata/MyDataRules.h"
#include "support/TestSupport.h"

namespace vlt::documents {
namespace {

using test::str;
using test::u8;

// One line's type decision: side, sign, counterparty, the account (group, category, VAT class,
// own type row), the document type's kind and services flag, obliged, country.
struct TypeCase {
    // Printed beside each failed expectation so that the failing table row can be found by its
    // name.
    const char* name;
    // The document side. In the table 1 goes with income accounts and 2 with expenses, and 3 is
    // read as income when the account is in sales group 70. A sale on side 2 resolves to 99.2, and
    // so does group 62 on side 1.
    int parType;
    // Either 1 or -1. The same 70/00 sale to the EU resolves to 1.2 with 1 and to 5.2 with -1, so
    // -1 selects the credit form of a type.
    int sign;
    // Whether the document has a counterparty. A sale or general expense without one resolves to
    // 99.3, while the 62/98 and 64/06 rows still get a real type without one.
    bool cp;
    // The account's group as text, such as 70, 62, 20 or 06. Groups the rules do not serve, such
    // as 30, resolve to 99.4.
    const char* prime;
    // The account's category within its group. An empty category gives no type at all, and a
    // category the group does not know, such as 70/05 or 22/10, gives 99.4.
    const char* sec;
    // The account's VAT class. The rows use 0 for accounts without VAT and 1 for accounts with it.
    int fpaKat;
    // Read only for the tax-only group 06 in these rows. With 0 it resolves to 99.6, with 36 to
    // 14.30, and with 99, past the table, to no type.
    int eidosPar;  // the account's own type row
    // Across the rows, 1 is used for plain documents, 2 for retail, 3 for payroll, depreciation
    // and regularisation, and 4 and 5 for contract cases. Fixed assets with kind 2 on a plain sale
    // resolve to 99.4.
    int kind;      // ParEidosMyData
    // The services flag. It is set in the services rows, such as 2.3, 2.2, 11.2 and 13.2, where
    // the same group would otherwise give a goods type.
    bool paroxi;
    // Whether the company is obliged. The general expense 62/00 gives 99.1 in the obliged row and
    // 14.30 in the not obliged one; those two rows also differ in VAT class.
    bool obliged;
    // The counterparty's country type: 0 at home, 1 in the EU, 2 in a third country. The goods
    // rows show this as 1.1, 1.2 and 1.3. The value 5 is outside the rules and, passed raw,
    // resolves to 99.4.
    int ctry;
    // Compared against the returned row's Code. The 99.x values are readiness codes, not document
    // types.
    const char* expected;  // code, or "" for no type
};

// Each row is one call of ResolveMyDataInvoiceType. Related rows differ in one or two inputs, so
// that each branch of the rules is reached.
const TypeCase kTypeCases[] = {
    {"sale of goods to the EU", 1, 1, true, "70", "00", 1, 0, 1, false, true, 1, "1.2"},
    {"sale of goods at home", 1, 1, true, "70", "00", 1, 0, 1, false, true, 0, "1.1"},
    {"sale of goods abroad", 1, 1, true, "71", "10", 0, 0, 1, false, true, 2, "1.3"},
    {"contract income", 1, 1, true, "72", "00", 1, 0, 4, false, true, 0, "7.1"},
    {"credit sale to the EU", 1, -1, true, "70", "00", 1, 0, 1, false, true, 1, "5.2"},
    {"sale without counterparty", 1, 1, false, "70", "00", 1, 0, 1, false, true, 0, "99.3"},
    {"sale on an expense document", 2, 1, true, "70", "00", 1, 0, 1, false, true, 0, "99.2"},
    {"sales group read as income for side 3", 3, 1, true, "70", "00", 1, 0, 1, false, true, 0, "1.1"},
    {"retail sale of goods", 1, 1, false, "70", "01", 1, 0, 2, false, true, 0, "11.1"},
    {"retail credit", 1, -1, true, "70", "11", 1, 0, 2, false, true, 0, "11.4"},
    {"retail service", 1, 1, false, "73", "01", 1, 0, 2, true, true, 0, "11.2"},
    {"service to a third country", 1, 1, true, "73", "00", 1, 0, 1, true, true, 2, "2.3"},
    {"sales group with an unknown category", 1, 1, true, "70", "05", 1, 0, 1, false, true, 0, "99.4"},
    {"country outside the rules", 1, 1, true, "70", "00", 1, 0, 1, false, true, 5, "99.4"},
    {"subsidy without VAT", 2, 1, true, "74", "00", 0, 0, 0, false, true, 0, "17.3"},
    {"subsidy with VAT", 1, 1, false, "74", "00", 1, 0, 0, false, true, 0, "99.8"},
    {"other income 75/05", 1, 1, true, "75", "05", 0, 0, 1, false, true, 0, "8.1"},
    {"other income 75/20 retail", 1, 1, false, "75", "20", 1, 0, 2, false, true, 0, "11.1"},
    {"interest income for services", 1, 1, true, "76", "00", 0, 0, 1, true, true, 1, "2.2"},
    {"general expense, obliged Greek", 2, 1, true, "62", "00", 1, 0, 1, false, true, 0, "99.1"},
    {"general expense, not obliged", 2, 1, true, "62", "00", 0, 0, 1, false, false, 0, "14.30"},
    {"general expense without counterparty", 2, 1, false, "62", "01", 1, 0, 1, false, true, 0, "99.3"},
    {"rent", 2, 1, true, "62", "04", 0, 0, 1, false, true, 0, "16.1"},
    {"62/98 retail with VAT, services", 2, 1, true, "62", "98", 1, 0, 2, true, true, 0, "13.2"},
    {"62/98 without counterparty", 2, 1, false, "62", "98", 0, 0, 1, false, true, 0, "13.30"},
    {"62/98 from the EU", 2, 1, true, "62", "98", 1, 0, 1, true, true, 1, "14.3"},
    {"62 on an income document", 1, 1, true, "62", "00", 1, 0, 1, false, true, 0, "99.2"},
    {"63 always", 1, -1, false, "63", "00", 1, 0, 0, false, true, 0, "13.30"},
    {"64/90 credit", 2, -1, true, "64", "90", 1, 0, 1, false, true, 0, "14.31"},
    {"64/06 without counterparty", 2, 1, false, "64", "06", 1, 0, 1, false, true, 0, "13.3"},
    {"64 contract 98 not obliged", 2, 1, true, "64", "98", 1, 0, 5, false, false, 0, "15.1"},
    {"64 contract other category from a third country", 2, 1, true, "64", "00", 1, 0, 5, false, true, 2, "14.2"},
    {"purchase of goods from the EU", 2, 1, true, "20", "00", 1, 0, 1, false, true, 1, "14.1"},
    {"credit purchase of goods at home", 2, -1, true, "20", "10", 1, 0, 1, false, true, 0, "99.1"},
    {"purchase 20/11 retail", 2, 1, false, "20", "11", 1, 0, 2, false, true, 0, "13.1"},
    {"purchase 22/10 is no category of 22", 2, 1, true, "22", "10", 1, 0, 1, false, true, 0, "99.4"},
    {"regularisation 20/05", 2, 1, false, "20", "05", 0, 0, 3, false, true, 0, "17.5"},
    {"fixed asset from a third country", 2, 1, true, "10", "14", 1, 0, 1, false, true, 2, "14.2"},
    {"fixed asset retail credit", 2, -1, true, "10", "01", 1, 0, 2, false, true, 0, "13.31"},
    {"fixed asset, kind not served", 2, 1, true, "10", "00", 1, 0, 2, false, true, 0, "99.4"},
    {"payroll", 2, 1, false, "60", "00", 0, 0, 3, false, true, 0, "17.1"},
    {"title of acquisition", 2, 1, true, "61", "01", 0, 0, 1, false, true, 0, "3.1"},
    {"interest expense credit", 2, -1, false, "65", "00", 0, 0, 3, false, true, 0, "99.4"},
    {"depreciation", 2, 1, false, "66", "00", 0, 0, 3, false, true, 0, "17.2"},
    {"group not served", 2, 1, true, "30", "00", 1, 0, 1, false, true, 0, "99.4"},
    {"tax-only account without its type", 2, 1, true, "06", "10", 0, 0, 1, false, true, 0, "99.6"},
    {"tax-only account naming 14.30", 1, 1, true, "06", "10", 0, 36, 1, false, true, 0, "14.30"},
    {"tax-only account beyond the table", 1, 1, true, "06", "10", 0, 99, 1, false, true, 0, ""},
    {"no category", 1, 1, true, "70", "", 1, 0, 1, false, true, 0, ""},
};

// Each row is checked with EXPECT rather than ASSERT, so one wrong row is reported by name without
// stopping the rest.
TEST(MyDataRules, DocumentTypeOfOneLine) {
    for (const TypeCase& c : kTypeCases) {
        // The call takes its arguments in a different order from the struct. The own type row
        // comes before the VAT class, and the category comes before the group.
        const MyDataInvoiceTypeRow row =
            ResolveMyDataInvoiceType(c.parType, c.sign, c.cp, c.eidosPar, c.fpaKat, QString::fromLatin1(c.sec),
                                     QString::fromLatin1(c.prime), c.kind, c.paroxi, c.obliged, c.ctry);
        EXPECT_EQ(str(row.Code), c.expected) << c.name;
    }
}

// MyDataCountryType keeps 1 and 2 and maps every other value shown, negative or too large, to 0. A
// stored value outside the rules is therefore treated as at home.
TEST(MyDataRules, CountryTypesOutsideTheRulesCountAsGreece) {
    // Passed straight to ResolveMyDataInvoiceType, this 5 would give 99.4. Mapped to 0 first, as
    // below, the sale resolves to 1.1.
    EXPECT_EQ(MyDataCountryType(5), 0);
    EXPECT_EQ(MyDataCountryType(-1), 0);
    EXPECT_EQ(MyDataCountryType(1), 1);
    EXPECT_EQ(MyDataCountryType(2), 2);
    // A counterparty stored with 5 sells as at home.
    EXPECT_EQ(ResolveMyDataInvoiceType(1, 1, true, 0, 1, u8("00"), u8("70"), 1, false, true, MyDataCountryType(5)).Code,
              u8("1.1"));
}

// One line's classification: the document type's code, the account, activity, deductibility.
struct ClassCase {
    // Printed beside each failed expectation so that the failing row can be found.
    const char* name;
    // A type code. The test turns it into the type's number through MyDataTypeByCode, because
    // ClassifyMyDataLine takes the number as text.
    const char* type;
    const char* prime;
    const char* sec;
    // The VAT class. For the not obliged general expense, class 0 gives category2_5 and class 1
    // gives category2_4.
    int fpaKat;
    // Deductibility. The 62/02 row with 1 takes category2_5 and E3_585_012, where the 62/01 row
    // with 0 takes category2_4 and E3_585_011.
    int ekpFPA;
    // The activity kind. The raw materials 24/01 take category2_2 and E3_302_002 with 3, and no
    // classification at all with 1.
    int activityKind;
    // The country type as MyDataCountryType gives it. A 14.31 purchase credit on 20/00 is
    // classified from a third country, but from home it gets neither code.
    int ctry;
    // The expected classificationCategory. An empty value means the line is left unclassified.
    const char* category;
    // The expected classificationType. It can be empty while a category is set, as with type 2.1
    // on group 70 or 7.1 on 75/02.
    const char* e3;
};

// The E3_X and category_X passed with every row are the account's own codes. No row expects them
// back, so these groups take codes derived from type, account and country, unlike the tax-only
// account below.
const ClassCase kClassCases[] = {
    {"EU sale of goods", "1.2", "70", "00", 1, 0, 0, 1, "category1_1", "E3_561_005"},
    {"sale of products at home, category 10", "1.1", "71", "10", 1, 0, 0, 0, "category1_2", "E3_561_002"},
    {"credit sale abroad", "5.2", "72", "00", 1, 0, 0, 2, "category1_1", "E3_561_006"},
    {"retail credit to the EU, category 11", "11.4", "70", "11", 1, 0, 0, 1, "category1_1", "E3_561_005"},
    {"retail services", "11.2", "73", "01", 1, 0, 0, 0, "category1_3", "E3_561_003"},
    {"sale type the group does not name", "2.1", "70", "00", 1, 0, 0, 0, "category1_1", ""},
    {"not obliged general expense, no VAT", "14.30", "62", "00", 0, 0, 0, 0, "category2_5", "E3_585_011"},
    {"not obliged general expense with VAT", "14.30", "62", "01", 1, 0, 0, 0, "category2_4", "E3_585_011"},
    {"not obliged general expense, VAT not deductible", "14.30", "62", "02", 1, 1, 0, 0, "category2_5", "E3_585_012"},
    {"rent takes category2_5", "16.1", "62", "04", 1, 0, 0, 0, "category2_5", "E3_585_014"},
    {"other expense 64/01", "14.1", "64", "01", 1, 0, 0, 1, "category2_4", "E3_585_006"},
    {"purchase of goods from a third country by credit", "14.31", "20", "00", 1, 0, 0, 2, "category2_1", "E3_102_005"},
    {"purchase credit at home sets nothing", "14.31", "20", "00", 1, 0, 0, 0, "", ""},
    {"regularisation of purchases", "17.5", "22", "05", 0, 0, 0, 0, "category2_13", "E3_312"},
    {"raw materials for services", "13.1", "24", "01", 1, 0, 3, 0, "category2_2", "E3_302_002"},
    {"raw materials of an unknown activity", "13.1", "24", "01", 1, 0, 1, 0, "", ""},
    {"fixed asset from the EU", "14.1", "10", "00", 1, 0, 0, 1, "category2_7", "E3_882_003"},
    {"payroll 60/03", "17.1", "60", "03", 0, 0, 0, 0, "category2_6", "E3_581_002"},
    {"payroll of another type", "17.2", "60", "03", 0, 0, 0, 0, "", ""},
    {"title of acquisition", "3.1", "61", "01", 0, 0, 0, 0, "category2_3", "E3_585_009"},
    {"depreciation", "17.2", "66", "00", 0, 0, 0, 0, "category2_8", "E3_587"},
    {"sale of fixed assets retail", "11.1", "75", "20", 1, 0, 0, 0, "category1_4", "E3_880_002"},
    {"other income 75/02 contract", "7.1", "75", "02", 1, 0, 0, 0, "category1_3", ""},
    {"readiness code classifies nothing", "99.3", "70", "00", 1, 0, 0, 0, "", ""},
};

// Each case is checked with EXPECT, so every wrong row is named in one run.
TEST(MyDataRules, ClassificationOfOneLine) {
    for (const ClassCase& c : kClassCases) {
        // The type code is turned into its number first. An unknown code would give the number of
        // whatever row MyDataTypeByCode returns.
        const QString nr = QString::number(MyDataTypeByCode(QString::fromLatin1(c.type)).Nr);
        // The account codes passed here never appear in the expectations, so the result shows what
        // the rules derive on their own.
        const IncomeExpensesClassificationType r =
            ClassifyMyDataLine(nr, u8("E3_X"), u8("category_X"), c.activityKind, c.ekpFPA, c.fpaKat,
                               QString::fromLatin1(c.sec), QString::fromLatin1(c.prime), c.ctry);
        EXPECT_EQ(str(r.classificationCategory), c.category) << c.name;
        EXPECT_EQ(str(r.classificationType), c.e3) << c.name;
        // Classification fills only codes here; the amount stays 0 in every case.
        EXPECT_EQ(r.amount, 0) << c.name;
    }
}

// For group 06 the codes passed as the account's own come back unchanged, instead of being derived
// as for the groups above.
TEST(MyDataRules, TaxOnlyAccountsTakeTheirOwnCodes) {
    // The tax-only account resolves to 14.30 when its own type row names it, as in the type table.
    const QString nr = QString::number(MyDataTypeByCode(u8("14.30")).Nr);
    const IncomeExpensesClassificationType r =
        ClassifyMyDataLine(nr, u8("E3_585_016"), u8("category2_5"), 0, 0, 0, u8("10"), u8("06"), 0);
    EXPECT_EQ(r.classificationType, u8("E3_585_016"));
    EXPECT_EQ(r.classificationCategory, u8("category2_5"));
    // Without a type number the line is not classified.
    EXPECT_EQ(ClassifyMyDataLine(u8("0"), u8("E3_585_016"), u8("category2_5"), 0, 0, 0, u8("10"), u8("06"), 0),
              IncomeExpensesClassificationType{});
}

// MyDataTypeOverLines resolves each line's type and combines them into one type for the whole
// document.
TEST(MyDataRules, TypeOverTheLines) {
    // A sale on side 1 with a counterparty and document kind 1. Only the lines change between the
    // cases.
    MyDataDocumentInputs sale;
    sale.ParType = 1;
    sale.HasCounterparty = true;
    sale.ParEidosMyData = 1;
    // Each line gives group, category and two numbers, in the same order as the table's VAT class
    // and own type row. Goods resolve to 1.1 and services to 2.1.
    const MyDataTypeLine goods{u8("70"), u8("00"), 1, 0}, services{u8("73"), u8("00"), 1, 0};
    // Category 01 makes the same groups retail: 70/01 resolves to 11.1 and 73/01 to 11.2.
    const MyDataTypeLine retailGoods{u8("70"), u8("01"), 1, 0}, retailServices{u8("73"), u8("01"), 1, 0};
    // A line on tax-only group 06 with no own type row. It takes no part in the document's type,
    // so a document of only such lines gets no code.
    const MyDataTypeLine fee{u8("06"), u8("54"), 0, 0};
    // One case: its name, the lines in document order and the expected code, with an empty string
    // for none.
    struct Case {
        const char* name;
        QList<MyDataTypeLine> lines;
        const char* expected;
    } cases[] = {
        {"goods and services", {goods, services}, "99.7"},
        {"goods twice", {goods, goods}, "1.1"},
        {"11.2 then 11.1", {retailServices, retailGoods}, "11.1"},
        {"11.1 then 11.2", {retailGoods, retailServices}, "11.1"},
        {"11.2 only", {retailServices, retailServices}, "11.2"},
        {"11.1, 11.2, then goods", {retailGoods, retailServices, goods}, "99.7"},
        {"fee line takes no part", {fee, goods, fee}, "1.1"},
        {"only fee lines", {fee}, ""},
        {"no lines", {}, ""},
    };
    // Lines of different types give 99.7. The exception is 11.1 with 11.2, which give 11.1 in
    // either order, while 11.2 alone stays 11.2. A third, different type brings back 99.7.
    // Repeated lines keep their one type, and no typed line gives no code.
    for (const Case& c : cases) EXPECT_EQ(str(MyDataTypeOverLines(sale, c.lines).Code), c.expected) << c.name;

    // The same goods line with no counterparty. Here the result is judged by its Descr, which
    // holds a message instead of a type.
    MyDataDocumentInputs noCounterparty = sale;
    noCounterparty.HasCounterparty = false;
    EXPECT_EQ(MyDataTypeOverLines(noCounterparty, {goods}).Descr, u8("Ο συναλλασόμενος είναι υποχρεωτικός"));
}

// ApplyMyDataAccountCodes writes the myDATA type and category codes of a line from its account's
// side and two 1-based table rows.
TEST(MyDataRules, CodesFromTheAccount) {
    // A line record whose two codes start as "kept", so that a call which changes nothing shows
    // it.
    KinisiRec l;
    l.MyDataTypeCode = u8("kept");
    l.MyDataCategoryCode = u8("kept");
    // Side 0 touches neither code, so the marker stays.
    ApplyMyDataAccountCodes(l, 0, 1, 1);
    EXPECT_EQ(l.MyDataTypeCode, u8("kept"));
    // Side 1 reads the income tables: category row 1 gives category1_1 and type row 1 gives the
    // first income type.
    ApplyMyDataAccountCodes(l, 1, 1, 1);
    EXPECT_EQ(l.MyDataCategoryCode, u8("category1_1"));
    EXPECT_EQ(l.MyDataTypeCode, mydata::MyDataIncomeTypes().first().Code);
    // Side 2 reads the expense tables. The rows are 1-based, so row 5 is index 4, and type row 0
    // empties the type code.
    ApplyMyDataAccountCodes(l, 2, 5, 0);
    EXPECT_EQ(l.MyDataCategoryCode, mydata::MyDataExpenseCategories().at(4).Code);
    EXPECT_TRUE(l.MyDataTypeCode.isEmpty());  // row 0: not set
    // A row past the end of the table empties the category code rather than keeping the old one.
    ApplyMyDataAccountCodes(l, 2, 999, 1);
    EXPECT_TRUE(l.MyDataCategoryCode.isEmpty());  // beyond the table
}

// MyDataLineVatTreatment decides a line's VAT category and exemption code from the document type,
// the line, the company's exemption code, whether the party is foreign, and the party's country
// type.
TEST(MyDataRules, LineVatTreatment) {
    // Builds a line from its account code, VAT type, VAT class and its own exemption code,
    // ExeresiFPA, which defaults to 0.
    const auto line = [](const char* code, int fpaType, int fpaKat, int exeresi = 0) {
        KinisiRec l;
        l.LogCode = QString::fromLatin1(code);
        l.LogFPAType = fpaType;
        l.LogFPAKat = fpaKat;
        l.ExeresiFPA = exeresi;
        return l;
    };
    // One case: the document type code, the line, the company's exemption code and the party, with
    // the two expected results.
    struct Case {
        const char* name;
        const char* type;
        KinisiRec line;
        // The company's exemption code as text. "3" is used as it stands, while "0" and the empty
        // string leave the line's own ExeresiFPA in force, as in the cases giving 5 and 4.
        const char* code007;
        // Whether the party is foreign. For a VAT-free line, country 1 gives exemption 14 and
        // country 2 gives 8, and country 0 keeps the line's own code.
        bool foreign;
        // The party's country type. It matters here only together with a foreign party or an
        // intra-EU account.
        int ctry;
        // The expected vatCategory. Here 1 is 24%, 5 comes with VAT type 2 and class 2, 7 means
        // without VAT, and 8 means outside VAT, as for rent or 13.30 without VAT.
        int category;
        // The expected vatExemptionCategory. It is 0 on lines with VAT, but 98 for a foreign party
        // with VAT. A VAT-free line with no code anywhere gets 99.
        int exemption;
    } cases[] = {
        {"normal 24%", "1.1", line("70.00.024", 1, 1), "", false, 0, 1, 0},
        {"reduced 13% regime", "1.1", line("70.00.009", 2, 2), "", false, 0, 5, 0},
        {"rent is outside VAT", "16.1", line("62.04.024", 1, 1), "", false, 0, 8, 0},
        {"13.30 without VAT", "13.30", line("62.98.000", 1, 0), "", false, 0, 8, 0},
        {"13.30 with VAT", "13.30", line("62.98.024", 1, 1), "", false, 0, 1, 0},
        {"intra-EU account", "1.2", line("70.10.000", 1, 0), "", false, 1, 7, 16},
        {"exempt by the company", "1.1", line("70.00.000", 1, 0), "3", false, 0, 7, 3},
        {"company code 0 gives the line's", "1.1", line("70.00.000", 1, 0, 5), "0", false, 0, 7, 5},
        {"no exemption anywhere", "1.1", line("70.00.000", 1, 0), "", false, 0, 7, 99},
        {"foreign party, line with VAT", "1.2", line("70.00.024", 1, 1), "", true, 1, 1, 98},
        {"foreign EU party without VAT", "1.2", line("70.00.000", 1, 0), "", true, 1, 7, 14},
        {"foreign third-country party without VAT", "1.3", line("70.00.000", 1, 0), "", true, 2, 7, 8},
        {"foreign party of country 0 keeps", "1.1", line("70.00.000", 1, 0, 4), "", true, 0, 7, 4},
    };
    // The document type alone separates cases such as 16.1 from 1.1 on the same VAT class, and
    // 13.30 takes category 1 or 8 by the line's class.
    for (const Case& c : cases) {
        const MyDataVatTreatment v = MyDataLineVatTreatment(QString::fromLatin1(c.type), c.line,
                                                            QString::fromLatin1(c.code007), c.foreign, c.ctry);
        EXPECT_EQ(v.vatCategory, c.category) << c.name;
        EXPECT_EQ(v.vatExemptionCategory, c.exemption) << c.name;
    }
}

}  // namespace
}  // namespace vlt::documents
