// Counterparty and cash movements: kinds, texts and views, the dialog items, the sign rules and
// balances, and the rows of a document in the movements table.
#include <gtest/gtest.h>

#include "documents/movements/Synalag.h"
#include "platform/Storage.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::movements;

namespace {

using test::str;
using test::u8;

// Walks every kind code from 1 to 12, plus 0 and 13 on either side, through one table. Each code
// is checked for its text, its text on a negative document, the views that list it, its sign on
// the counterparty and cash balances, and whether it counts as turnover. Kinds 7 and 8 have empty
// texts, like the two codes outside the range.
TEST(MovementKinds, TextsViewsAndEffects) {
    const struct {
        int code;
        const char* text;
        // Only kinds 1 and 2 change here, both to «Επιστροφή». Every other kind keeps its normal
        // text.
        const char* returnText;  // a document of a negative type
        bool customer, supplier, cash;
        int counterparty, cashEffect;
        bool turnover;
    } cases[] = {
        {1, "Χρέωση", "Επιστροφή", true, false, false, +1, 0, true},
        {2, "Πίστωση", "Επιστροφή", false, true, false, +1, 0, true},
        {3, "Είσπραξη από Πελάτη (Μετρητά)", "Είσπραξη από Πελάτη (Μετρητά)", true, false, true, -1, +1, false},
        {4, "Είσπραξη από Πελάτη (Επιταγή)", "Είσπραξη από Πελάτη (Επιταγή)", true, false, false, -1, +1, false},
        {5, "Πληρωμή σε Προμηθευτή (Μετρητά)", "Πληρωμή σε Προμηθευτή (Μετρητά)", false, true, true, -1, -1, false},
        {6, "Πληρωμή σε Προμηθευτή (Επιταγή)", "Πληρωμή σε Προμηθευτή (Επιταγή)", false, true, false, -1, -1, false},
        {7, "", "", false, false, true, 0, +1, false},
        {8, "", "", false, false, true, 0, -1, false},
        {9, "Χρέωση Απογραφής", "Χρέωση Απογραφής", true, false, false, +1, 0, true},
        {10, "Πίστωση Απογραφής", "Πίστωση Απογραφής", true, false, false, -1, 0, false},
        {11, "Χρέωση Απογραφής", "Χρέωση Απογραφής", false, true, false, -1, 0, false},
        {12, "Πίστωση Απογραφής", "Πίστωση Απογραφής", false, true, false, +1, 0, true},
        {0, "", "", false, false, false, 0, 0, false},   // no kind
        {13, "", "", false, false, false, 0, 0, false},  // no kind
    };
    for (const auto& c : cases) {
        // isKind accepts exactly 1 to 12, so for 0 and 13 every view, effect and turnover flag is
        // expected to be false or 0.
        EXPECT_EQ(isKind(c.code), c.code >= 1 && c.code <= 12) << c.code;
        EXPECT_EQ(str(kindText(c.code)), c.text) << c.code;
        EXPECT_EQ(str(kindText(c.code, true)), c.returnText) << c.code;
        EXPECT_EQ(inView(View::Customer, c.code), c.customer) << c.code;
        EXPECT_EQ(inView(View::Supplier, c.code), c.supplier) << c.code;
        EXPECT_EQ(inView(View::Cash, c.code), c.cash) << c.code;
        EXPECT_EQ(counterpartyEffect(c.code), c.counterparty) << c.code;
        EXPECT_EQ(cashEffect(c.code), c.cashEffect) << c.code;
        EXPECT_EQ(inTurnover(c.code), c.turnover) << c.code;
    }
    // The cash view holds four kinds in this order. The cheque kinds 4 and 6 are not among them,
    // although the table above gives them a cash effect of +1 and -1.
    EXPECT_EQ(kindsOf(View::Cash),
              (QList<Kind>{Kind::CustomerCash, Kind::SupplierCash, Kind::OtherReceipt, Kind::OtherPayment}));
}

// Each counterparty view maps a dialog item index to a kind and back. An index below 0 or at
// kCounterpartyItems or beyond gives -1.
TEST(MovementKinds, DialogItems) {
    const struct {
        View view;
        int kinds[kCounterpartyItems];
    } views[] = {{View::Customer, {3, 4, 9, 10}}, {View::Supplier, {5, 6, 11, 12}}};
    for (const auto& v : views) {
        QStringList texts;
        for (int item = 0; item < kCounterpartyItems; ++item) {
            EXPECT_EQ(counterpartyKind(v.view, item), v.kinds[item]);
            // counterpartyItem takes only the kind, with no view, so customer and supplier kinds
            // share item numbers by position: kinds 4 and 6 both give item 1.
            EXPECT_EQ(counterpartyItem(v.kinds[item]), item);
            texts << kindText(v.kinds[item]);
        }
        EXPECT_EQ(counterpartyItemTexts(v.view), texts);
        EXPECT_EQ(counterpartyKind(v.view, -1), -1);
        EXPECT_EQ(counterpartyKind(v.view, kCounterpartyItems), -1);
    }
    EXPECT_EQ(counterpartyItemTexts(View::Supplier),
              (QStringList{u8("Πληρωμή σε Προμηθευτή (Μετρητά)"), u8("Πληρωμή σε Προμηθευτή (Επιταγή)"),
                           u8("Χρέωση Απογραφής"), u8("Πίστωση Απογραφής")}));
    // The charge and credit kinds and the two cash-only kinds have no item in a counterparty
    // dialog.
    for (const int k : {1, 2, 7, 8}) EXPECT_EQ(counterpartyItem(k), -1) << k;

    // The cash dialog has two items: item 0 is kind 7 and item 1 is kind 8. Any other index gives
    // -1.
    EXPECT_EQ(cashItemTexts(), (QStringList{u8("Είσπραξη Μετρητών"), u8("Πληρωμή Μετρητών")}));
    EXPECT_EQ(cashKind(0), 7);
    EXPECT_EQ(cashKind(1), 8);
    EXPECT_EQ(cashKind(2), -1);
    EXPECT_EQ(cashItem(7), 0);
    EXPECT_EQ(cashItem(8), 1);
}

// For each sequence the total is checked under both rules, and the running counterparty balance
// has one entry per row that ends at that total. In "subtracts", the counterparty sum is
// -(1+2+4+8+16+32) = -63. In the same case only kinds 3 to 6 touch cash, so 1+2-4-8 = -9, while 10
// and 11 add nothing.
TEST(MovementBalances, SignRulesOverSequences) {
    const struct {
        const char* name;
        QList<Amount> rows;
        double counterparty, cash;
    } cases[] = {
        {"adds 1, 2, 9, 12", {{1, 100}, {2, 20}, {9, 3}, {12, 0.5}}, 123.5, 0},
        {"subtracts 3, 4, 5, 6, 10, 11", {{3, 1}, {4, 2}, {5, 4}, {6, 8}, {10, 16}, {11, 32}}, -63, 1 + 2 - 4 - 8},
        {"cash-only kinds", {{7, 50}, {8, 20}}, 0, 30},
        {"charge less receipt", {{1, 124}, {3, 100}}, 24, 100},
        {"supplier credit and payment by cheque", {{2, 200}, {6, 150}, {12, 10}}, 60, -150},
        {"credit note paid in cash", {{1, -124}, {3, -124}}, 0, -124},
        {"unknown kinds", {{0, 5}, {13, 7}}, 0, 0},
        {"nothing", {}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(balance(Rule::Counterparty, c.rows), c.counterparty) << c.name;
        EXPECT_DOUBLE_EQ(balance(Rule::Cash, c.rows), c.cash) << c.name;
        const QList<double> running = runningBalances(Rule::Counterparty, c.rows);
        ASSERT_EQ(running.size(), c.rows.size()) << c.name;
        if (!running.isEmpty()) {
            EXPECT_DOUBLE_EQ(running.last(), c.counterparty) << c.name;
        }
    }
    // The cash running balance is 10 after kind 3, then 10-4 = 6 after kind 8. Kind 1 has no cash
    // effect but still gets an entry repeating 6, and kind 7 brings it to 7.
    EXPECT_EQ(runningBalances(Rule::Cash, {{3, 10}, {8, 4}, {1, 99}, {7, 1}}), (QList<double>{10, 6, 6, 7}));
}

TEST(MovementBalances, DocumentSignAndReturnPaidInCash) {
    const struct {
        const char* prosimo;
        int sign;
    } signs[] = {{"-", -1}, {"+", +1}, {"", +1}, {" ", +1}};
    // Only "-" gives -1. A plus sign, an empty text and a blank all give +1.
    for (const auto& s : signs) EXPECT_EQ(documentSign(QString::fromLatin1(s.prosimo)), s.sign) << s.prosimo;

    // An invoice of 124.00 on credit, then a credit note of 24.00 paid in cash, as a save writes them.
    const int sign = documentSign(QStringLiteral("-"));
    // The credit note is stored as kind 1 with -24, and its cash receipt as kind 3 with -24. The
    // counterparty gets 124 - 24 - (-24) = 124 and the cash gets -24.
    const QList<Amount> rows = {{1, 124}, {1, sign * 24.0}, {3, sign * 24.0}};
    EXPECT_DOUBLE_EQ(balance(Rule::Counterparty, rows), 124);
    EXPECT_DOUBLE_EQ(balance(Rule::Cash, rows), -24);
}

// Turnover adds only kinds 1, 2, 9 and 12 dated between the two ends, both ends included: 10 + 5 +
// 7 = 22. The receipt and the rows dated 2023/12/31 and 2024/07/01 fall out.
TEST(MovementBalances, TurnoverCountsKindsDatedInsideThePeriod) {
    const QList<Amount> rows = {
        {1, 100, QStringLiteral("2023/12/31")},  // before
        {1, 10, QStringLiteral("2024/01/01")},   // first day
        {3, 10, QStringLiteral("2024/02/01")},   // a receipt: no turnover
        {9, 5, QStringLiteral("2024/03/01")},
        {2, 7, QStringLiteral("2024/06/30")},    // last day
        {12, 1, QStringLiteral("2024/07/01")},   // after
    };
    EXPECT_DOUBLE_EQ(turnover(rows, QStringLiteral("2024/01/01"), QStringLiteral("2024/06/30")), 22);
    // A period holding no rows gives 0.
    EXPECT_DOUBLE_EQ(turnover(rows, QStringLiteral("2025/01/01"), QStringLiteral("2025/12/31")), 0);
}

// ---- The table ------------------------------------------------------------------------------------

class MovementRows : public ::testing::Test {
protected:
    test::DataRoot root;
    // Each test gets a fresh data root with one company. Its movements are read back as
    // comp.Synalag, as all() does.
    void SetUp() override { root.createCompany(QStringLiteral("099999999")); }
    Database& db() { return root.db(); }

    // Fills only the document number, date, kind and amount, and returns the KinAA the table gives
    // the new row.
    qint64 add(int parAA, const char* date, int kind, double poso) {
        SynalagRec r;
        r.ParAA = parAA;
        r.KinDate = QString::fromLatin1(date);
        r.KinisiType = kind;
        r.Poso = poso;
        return insertMovement(db(), r);
    }
    QList<qint64> numbers(const QList<SynalagRec>& rows) {
        QList<qint64> out;
        for (const SynalagRec& r : rows) out << r.KinAA;
        return out;
    }
    // Reads the table directly rather than through the movement functions, so it shows what a
    // delete or a rollback really left.
    QList<qint64> all() {
        QList<qint64> out;
        for (const QVariantList& r : db().select(QStringLiteral("SELECT KinAA FROM comp.Synalag ORDER BY KinAA")))
            out << r.value(0).toLongLong();
        return out;
    }
};

TEST_F(MovementRows, InsertKeepsEveryColumnAndCutsTexts) {
    SynalagRec r;
    r.KinAA = 77;  // ignored: the table numbers its rows
    r.CompAFM = QStringLiteral("1234567890123");
    r.SynAFM = QStringLiteral("094000000");
    r.CompYpokCode = 2;
    r.SynYpokDescr = u8("Έδρα");
    r.KinDate = QStringLiteral("2024/03/05");
    r.KinDateForShow = QStringLiteral("05/03/2024");
    r.KinisiType = 4;
    r.KinisiTypeStr = kindText(4);
    r.Poso = 1234.56;
    r.PayType = 1;
    r.EpitagiBank = u8("ΤΡΑΠΕΖΑ Ο'ΝΙΛ");
    r.EpitagiNbr = QStringLiteral("0001");
    r.EpitagiEkdDateForShow = QStringLiteral("01/03/2024");
    r.EpitagiEkdDate = QStringLiteral("2024/03/01");
    r.EpitagiLixiDate = QStringLiteral("2024/06/01");
    r.EpitagiLixiDateForShow = QStringLiteral("01/06/2024");
    r.ParAA = 9;
    r.ParInfo = u8("ΤΔΑ - 123456789012345678");  // 24 characters: the column keeps 20
    r.Ypoloipo = -3.5;

    // The same record inserted twice gets two consecutive numbers.
    const qint64 first = insertMovement(db(), r);
    const qint64 second = insertMovement(db(), r);
    EXPECT_GT(first, 0);
    EXPECT_EQ(second, first + 1);

    SynalagRec expected = r;
    expected.KinAA = first;
    // The 13-character company number comes back as its first 12 characters.
    expected.CompAFM = r.CompAFM.left(12);
    expected.ParInfo = r.ParInfo.left(20);
    const SynalagRec got = movement(db(), first);
    const auto fields = [](const SynalagRec& x) {
        return QVariantList{x.KinAA, x.CompAFM, x.SynAFM, x.CompYpokCode, x.SynYpokDescr, x.KinDate, x.KinDateForShow,
                            x.KinisiType, x.KinisiTypeStr, x.Poso, x.PayType, x.EpitagiBank, x.EpitagiNbr,
                            x.EpitagiEkdDateForShow, x.EpitagiEkdDate, x.EpitagiLixiDate, x.EpitagiLixiDateForShow,
                            x.ParAA, x.ParInfo, x.Ypoloipo};
    };
    EXPECT_EQ(fields(got), fields(expected));
    // Reading an absent KinAA yields a record whose KinAA is 0.
    EXPECT_EQ(movement(db(), 999).KinAA, 0);
}

// A document's rows are those matching both its number and its date. Number 0 selects nothing,
// even though the rows entered by hand carry ParAA 0 and the same date.
TEST_F(MovementRows, DocumentRowsAreFoundByNumberAndDate) {
    const qint64 charge = add(5, "2024/05/10", 1, 124);
    const qint64 receipt = add(5, "2024/05/10", 3, 124);
    const qint64 otherYear = add(5, "2023/02/01", 1, 50);    // the document with AA 5 of another year
    const qint64 otherDoc = add(6, "2024/05/10", 1, 10);
    const qint64 byHand = add(0, "2024/05/10", 4, 30);       // entered by hand
    const qint64 byHand2 = add(0, "2023/02/01", 9, 40);

    EXPECT_EQ(numbers(documentMovements(db(), 5, QStringLiteral("2024/05/10"))), (QList<qint64>{charge, receipt}));
    EXPECT_EQ(numbers(documentMovements(db(), 5, QStringLiteral("2023/02/01"))), QList<qint64>{otherYear});
    EXPECT_TRUE(documentMovements(db(), 0, QStringLiteral("2024/05/10")).isEmpty());
    EXPECT_TRUE(documentMovements(db(), 7, QStringLiteral("2024/05/10")).isEmpty());

    EXPECT_EQ(deleteDocumentMovements(db(), 0, QStringLiteral("2024/05/10")), 0);
    // Removes exactly the charge and the receipt. The same number in another year, the other
    // document and the rows entered by hand all stay.
    EXPECT_EQ(deleteDocumentMovements(db(), 5, QStringLiteral("2024/05/10")), 2);
    EXPECT_EQ(all(), (QList<qint64>{otherYear, otherDoc, byHand, byHand2}));
}

// The writes inside the block run in the caller's open transaction, so they are all rolled back
// when tr is destroyed without a commit.
TEST_F(MovementRows, WritesJoinTheCallersTransaction) {
    const qint64 kept = add(3, "2024/01/02", 1, 10);
    {
        Transaction tr(db());
        add(3, "2024/01/02", 3, 10);
        // Counts 2 because the row added before the block has the same number and date. The
        // rollback restores it along with undoing the other writes.
        EXPECT_EQ(deleteDocumentMovements(db(), 3, QStringLiteral("2024/01/02")), 2);
        add(4, "2024/01/03", 1, 20);
        // left without commit: everything above is undone
    }
    EXPECT_EQ(all(), QList<qint64>{kept});
}

}  // namespace
