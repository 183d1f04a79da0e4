// The computations of the counterparty window, the cash book and the counterparty list over the
// movements table: balance before a period, running balances, turnover, net movement after; the
// writes of hand-entered movements; the cheque register; the list with balances.
#include <gtest/gtest.h>

#include "core/DataModule.h"
#include "documents/cash/CashReports.h"
#include "documents/movements/MovementBook.h"
#include "DocumentFixture.h"
#include "core/Common.h"

using namespace vlt;
using namespace vlt::movements;

namespace {

using test::str;
using test::u8;

// The fixture's customer tax number and its foreign counterparty, which these tests use as the
// supplier. The period is the whole of 2024, written year first so that the dates compare in order
// as text.
const QString kCustomer = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
const QString kSupplier = QString::fromLatin1(test::DocumentCompany::kForeignAfm);
const QString kFrom = QStringLiteral("2024/01/01");
const QString kTo = QStringLiteral("2024/12/31");

// gtest builds a new fixture for each test, so every test starts from its own company database.
class MovementBook : public ::testing::Test {
protected:
    test::DocumentCompany company;
    Database& db() { return company.db(); }

    // Inserts one movement with its display date flipped from the stored date and its kind text
    // derived from the kind, and returns the new row's KinAA. The defaults are company branch 0,
    // the counterparty's head-office branch and no document (ParAA 0).
    qint64 add(const QString& afm, int kind, const char* date, double poso, int compBranch = 0,
               const QString& synBranch = QStringLiteral("Έδρα"), int parAA = 0) {
        SynalagRec r;
        r.SynAFM = afm;
        r.SynYpokDescr = synBranch;
        r.CompYpokCode = compBranch;
        r.KinDate = QString::fromLatin1(date);
        r.KinDateForShow = FlipDateOrder(r.KinDate);
        r.KinisiType = kind;
        r.KinisiTypeStr = kindText(kind);
        r.Poso = poso;
        r.ParAA = parAA;
        return insertMovement(db(), r);
    }
    static CounterpartySelection customer(const QString& afm = kCustomer) {
        CounterpartySelection s;
        s.view = View::Customer;
        s.synAfm = afm;
        return s;
    }
    // Picks out the running balance of each row, in the order returned.
    static QList<double> balances(const QList<SynalagRec>& rows) {
        QList<double> out;
        for (const SynalagRec& r : rows) out << r.Ypoloipo;
        return out;
    }
};

// The balance before is the opening debit of 100 minus the receipt of 40, which is 60. Only the
// 100 counts as turnover before. In the period the balance runs 60+500 = 560, then -50 = 510, then
// -200 = 310, then +10 = 320 on the last day, which is included. Turnover is 500+10 = 510, because
// the credit and the cheque are not counted. After the period, 30-5 = 25 remains, with a turnover
// of 30.
TEST_F(MovementBook, CounterpartyCardSplitsThePeriodAndCarriesTheBalanceBefore) {
    add(kCustomer, 9, "2023/12/31", 100);        // opening debit before the period
    add(kCustomer, 3, "2023/06/30", 40);         // receipt before the period
    add(kCustomer, 1, "2024/02/01", 500);        // charge
    add(kCustomer, 10, "2024/03/01", 50);        // opening credit lowers a customer's balance
    add(kCustomer, 4, "2024/04/01", 200);        // cheque received
    add(kCustomer, 1, "2024/12/31", 10);         // on the last day: in the period
    add(kCustomer, 1, "2025/01/10", 30);         // after the period
    add(kCustomer, 3, "2025/02/10", 5);          // after the period
    // Not in the view: a supplier row, another company branch, another counterparty branch,
    // another counterparty, a cash row.
    add(kCustomer, 2, "2024/05/01", 1000);
    // Company branch 1, next a second counterparty branch, then another tax number, then a cash
    // row with no counterparty.
    add(kCustomer, 1, "2024/05/01", 1000, 1);
    add(kCustomer, 1, "2024/05/01", 1000, 0, u8("Υποκ. Πάτρας"));
    add(QStringLiteral("094000000"), 1, "2024/05/01", 1000);
    add(QString(), 7, "2024/05/01", 1000);

    const CounterpartyCard c = ComputeCounterpartyBalance(db(), customer(), kFrom, kTo);
    EXPECT_DOUBLE_EQ(c.balanceBefore, 60);
    EXPECT_DOUBLE_EQ(c.turnoverBefore, 100);
    ASSERT_EQ(c.rows.size(), 4);
    EXPECT_EQ(balances(c.rows), (QList<double>{560, 510, 310, 320}));
    EXPECT_DOUBLE_EQ(c.turnover, 510);
    EXPECT_DOUBLE_EQ(c.after, 25);
    EXPECT_DOUBLE_EQ(c.turnoverAfter, 30);

    // All the counterparty's branches and all company branches take the two rows left out.
    CounterpartySelection all = customer();
    // Resetting both branch choices brings in the two 1000 charges on the other branches: 6 rows
    // and a turnover of 510 + 2000. The supplier row, the other counterparty and the cash row stay
    // out.
    all.synBranch.reset();
    all.compBranch.reset();
    const CounterpartyCard a = ComputeCounterpartyBalance(db(), all, kFrom, kTo);
    EXPECT_EQ(a.rows.size(), 6);
    EXPECT_DOUBLE_EQ(a.turnover, 2510);
}

// An opening credit (type 10) takes 80 off a customer. For a supplier, type 12 adds 80, the
// opening debit (type 11) takes off 30, and the payment (type 5) takes off 20, so the balance runs
// 80, 50, 30.
TEST_F(MovementBook, OpeningCreditsMoveCustomersAndSuppliersOppositeWays) {
    add(kCustomer, 10, "2024/01/05", 80);
    add(kSupplier, 12, "2024/01/05", 80);
    add(kSupplier, 11, "2024/01/06", 30);  // a supplier's opening debit lowers
    add(kSupplier, 5, "2024/01/07", 20);
    EXPECT_EQ(balances(ComputeCounterpartyBalance(db(), customer(), kFrom, kTo).rows), (QList<double>{-80}));
    CounterpartySelection s = customer(kSupplier);
    s.view = View::Supplier;
    const CounterpartyCard c = ComputeCounterpartyBalance(db(), s, kFrom, kTo);
    EXPECT_EQ(balances(c.rows), (QList<double>{80, 50, 30}));
    EXPECT_DOUBLE_EQ(c.turnover, 80);  // type 12 counts in turnover, 11 does not
}

// With every movement after the period, there are no rows and nothing before. Only after = 120 -
// 20 = 100 and its turnover of 120 are filled.
TEST_F(MovementBook, MovementsOnlyAfterThePeriodShowNothingButTheAmountAfter) {
    add(kCustomer, 1, "2025/03/01", 120);
    add(kCustomer, 3, "2025/03/02", 20);
    const CounterpartyCard c = ComputeCounterpartyBalance(db(), customer(), kFrom, kTo);
    EXPECT_TRUE(c.rows.isEmpty());
    EXPECT_DOUBLE_EQ(c.after, 100);
    EXPECT_DOUBLE_EQ(c.turnoverAfter, 120);
    EXPECT_DOUBLE_EQ(c.turnover, 0);
    EXPECT_DOUBLE_EQ(c.balanceBefore, 0);
}

// The chosen item is mapped to a kind by view. Supplier item 1 with cheque data gives type 6 and
// its text, and both display dates are flipped from the stored ones. A hand-entered movement has
// ParAA 0.
TEST_F(MovementBook, SavedMovementsGetTheirKindTextsAndBranches) {
    MovementInput in;
    in.kinDate = QStringLiteral("2024/05/06");
    in.poso = 150.5;
    in.text = QStringLiteral("ΑΠΟΔ 12");
    in.item = 1;
    in.bank = u8("ΕΘΝΙΚΗ");
    in.chequeNbr = QStringLiteral("778899");
    in.issueDate = QStringLiteral("2024/05/06");
    in.maturityDate = QStringLiteral("2024/08/31");
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCompanyAfm);
    const MovementWrite w = SaveCounterpartyMovement(db(), View::Supplier, 0, afm, kSupplier, u8("Έδρα"), 2, in);
    ASSERT_TRUE(w.ok());
    SynalagRec r = movement(db(), w.kinAA);
    EXPECT_EQ(r.KinisiType, 6);
    EXPECT_EQ(r.KinisiTypeStr, u8("Πληρωμή σε Προμηθευτή (Επιταγή)"));
    EXPECT_EQ(r.SynAFM, kSupplier);
    EXPECT_EQ(r.CompYpokCode, 2);
    EXPECT_EQ(r.CompAFM, afm);
    EXPECT_EQ(r.ParAA, 0);
    EXPECT_EQ(r.KinDateForShow, QStringLiteral("06/05/2024"));
    EXPECT_EQ(r.EpitagiLixiDateForShow, QStringLiteral("31/08/2024"));
    EXPECT_EQ(r.ParInfo, QStringLiteral("ΑΠΟΔ 12"));

    // A change to an opening credit of the customer view.
    in.item = 3;
    in.poso = 99;
    in.kinDate = QStringLiteral("2024/01/02");
    // On a change, the empty company tax number, the empty counterparty and branch 0 passed here
    // are not written: the row keeps what it had. Customer item 3 maps to type 10.
    ASSERT_TRUE(SaveCounterpartyMovement(db(), View::Customer, w.kinAA, afm, QString(), QString(), 0, in).ok());
    r = movement(db(), w.kinAA);
    EXPECT_EQ(r.KinisiType, 10);
    EXPECT_EQ(r.KinisiTypeStr, u8("Πίστωση Απογραφής"));
    EXPECT_EQ(r.KinDate, QStringLiteral("2024/01/02"));
    EXPECT_DOUBLE_EQ(r.Poso, 99);
    EXPECT_EQ(r.SynAFM, kSupplier);  // a change keeps the row's counterparty and branches
    EXPECT_EQ(r.CompYpokCode, 2);

    // Cash movements: the reason is the text, 7 receipt, 8 payment.
    MovementInput cash;
    cash.item = 1;
    cash.kinDate = QStringLiteral("2024/07/01");
    cash.poso = 12;
    cash.text = u8("ΕΝΟΙΚΙΟ");
    // Cash item 1 maps to type 8. The typed reason becomes the kind text, the company branch is
    // the one passed (1), and no counterparty is set.
    const MovementWrite cw = SaveCashMovement(db(), 0, afm, 1, cash);
    ASSERT_TRUE(cw.ok());
    r = movement(db(), cw.kinAA);
    EXPECT_EQ(r.KinisiType, 8);
    EXPECT_EQ(r.KinisiTypeStr, u8("ΕΝΟΙΚΙΟ"));
    EXPECT_EQ(r.CompYpokCode, 1);
    EXPECT_TRUE(r.SynAFM.isEmpty());
}

// A counterparty made only of blanks is refused as missing, and a KinAA that does not exist is
// refused as gone. Neither refusal adds a row, and deleting the missing row reports false.
TEST_F(MovementBook, RefusalsWriteNothing) {
    MovementInput in;
    in.kinDate = QStringLiteral("2024/05/06");
    in.poso = 10;
    const int before = company.count(Scope::Company, QStringLiteral("Synalag"));
    MovementWrite w = SaveCounterpartyMovement(db(), View::Customer, 0, QString(), QStringLiteral("  "), u8("Έδρα"), 0, in);
    EXPECT_EQ(w.refusal, msg::noCounterparty());
    w = SaveCounterpartyMovement(db(), View::Customer, 4711, QString(), kCustomer, u8("Έδρα"), 0, in);
    EXPECT_EQ(w.refusal, msg::movementGone());
    EXPECT_EQ(company.count(Scope::Company, QStringLiteral("Synalag")), before);
    EXPECT_FALSE(deleteMovement(db(), 4711));
}

// The movement belongs to document 7. The change keeps its date of 2024/03/15 but takes the new
// kind (customer item 1 gives type 4) and the new amount.
TEST_F(MovementBook, ADocumentsMovementKeepsItsDateWhenChanged) {
    const qint64 kin = add(kCustomer, 3, "2024/03/15", 100, 0, u8("Έδρα"), 7);
    MovementInput in;
    in.item = 1;
    in.kinDate = QStringLiteral("2024/04/20");
    in.poso = 80;
    ASSERT_TRUE(SaveCounterpartyMovement(db(), View::Customer, kin, QString(), kCustomer, u8("Έδρα"), 0, in).ok());
    const SynalagRec r = movement(db(), kin);
    EXPECT_EQ(r.KinDate, QStringLiteral("2024/03/15"));
    EXPECT_EQ(r.KinDateForShow, QStringLiteral("15/03/2024"));
    EXPECT_EQ(r.KinisiType, 4);
    EXPECT_DOUBLE_EQ(r.Poso, 80);
    // So the document's delete still finds it.
    EXPECT_EQ(deleteDocumentMovements(db(), 7, QStringLiteral("2024/03/15")), 1);
}

// The running balance starts at zero, so the 999 dated before the period is not carried. The Cash
// view runs 1000, +200 from the document receipt, -50 paid to the supplier and -30 paid, ending at
// 1120. The All view interleaves the cheques in date order: +300, then -120. The charge never
// appears. Resetting the company branch adds the branch 1 receipt, which makes 5 cash rows.
TEST_F(MovementBook, CashBookViewsAndRunningBalanceFromZero) {
    add(QString(), 7, "2024/01/10", 1000);           // cash receipt
    add(kCustomer, 3, "2024/01/20", 200, 0, u8("Έδρα"), 3);  // a document's cash receipt
    add(kCustomer, 4, "2024/02/01", 300);            // cheque received
    add(kSupplier, 6, "2024/02/05", 120);            // cheque given
    add(kSupplier, 5, "2024/02/10", 50);             // cash paid to a supplier
    add(QString(), 8, "2024/03/01", 30);             // cash payment
    add(QString(), 7, "2023/12/31", 999);            // before the period: not carried
    add(QString(), 7, "2024/03/01", 1, 1);           // another branch
    add(kCustomer, 1, "2024/03/01", 777);            // a charge: never in the cash book

    CashSelection s;
    s.from = kFrom;
    s.to = kTo;
    const struct {
        CashView view;
        QList<double> balances;
    } cases[] = {
        {CashView::Cash, {1000, 1200, 1150, 1120}},
        {CashView::ChequesReceived, {300}},
        {CashView::ChequesGiven, {-120}},
        {CashView::All, {1000, 1200, 1500, 1380, 1330, 1300}},
    };
    for (const auto& c : cases) {
        s.view = c.view;
        EXPECT_EQ(balances(ComputeCashBalance(db(), s)), c.balances) << int(c.view);
    }
    s.view = CashView::Cash;
    s.compBranch.reset();
    EXPECT_EQ(ComputeCashBalance(db(), s).size(), 5);
    // Returns the earliest and latest dates of the rows added here, including the one before the
    // period.
    EXPECT_EQ(cashBookDates(db()), std::make_pair(QStringLiteral("2023/12/31"), QStringLiteral("2024/03/01")));
}

TEST_F(MovementBook, ChequeRegisterRunsByMaturityWithItsTotal) {
    // Adds a cheque received and then writes its maturity and bank directly, because add has no
    // parameters for them.
    const auto cheque = [&](const char* date, const char* maturity, double poso, const char* bank) {
        SynalagRec r = movement(db(), add(kCustomer, 4, date, poso));
        db().exec(QStringLiteral("UPDATE comp.Synalag SET EpitagiLixiDate = ?, EpitagiLixiDateForShow = ?, EpitagiBank = ? "
                                 "WHERE KinAA = ?"),
                  {QString::fromLatin1(maturity), FlipDateOrder(QString::fromLatin1(maturity)), u8(bank), r.KinAA});
    };
    cheque("2024/01/05", "2024/06/30", 100, "ΠΕΙΡΑΙΩΣ");
    cheque("2024/02/05", "2024/03/31", 1234.5, "ΕΘΝΙΚΗ");
    cheque("2024/03/05", "2024/05/15", 10, "ALPHA");
    cheque("2025/01/05", "2025/01/06", 99, "ALPHA");  // dated after the period
    CashSelection s;
    s.view = CashView::ChequesReceived;
    s.from = kFrom;
    s.to = kTo;
    // Only cheques issued in 2024 are listed, ordered by maturity rather than issue date. The
    // columns are maturity, bank, an empty column, the counterparty's name, the amount in Greek
    // number format and an empty column. The total is 100 + 1234.5 + 10 = 1344.5.
    const QList<QStringList> rows = fillChequeRegister(company.root.dm(), ComputeCashBalance(db(), s));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{QStringLiteral("31/03/2024"), u8("ΕΘΝΙΚΗ"), QString(), u8("ΠΕΛΑΤΗΣ ΑΕ"),
                                    QStringLiteral("1.234,50"), QString()}));
    EXPECT_EQ(rows[1].value(0), QStringLiteral("15/05/2024"));
    EXPECT_EQ(rows[2].value(0), QStringLiteral("30/06/2024"));
    documents::TfiLixiario lix;
    lix.rows = rows;
    EXPECT_DOUBLE_EQ(lix.Total(), 1344.5);
    EXPECT_EQ(lix.report().rows, rows);
}

TEST_F(MovementBook, CounterpartyCardPrintRowsCarryTheBalancesAroundThePeriod) {
    add(kCustomer, 9, "2023/12/31", 100);
    add(kCustomer, 1, "2024/02/01", 1500);
    add(kCustomer, 1, "2025/01/10", 30);
    const CounterpartyCard c = ComputeCounterpartyBalance(db(), customer(), kFrom, kTo);
    // The print rows put a carried-in row labelled with the period's start, holding the balance of
    // 100, before the period's rows. The charge's row shows the amount and the running 1600. A
    // closing row labelled with the end date holds the 30 after the period.
    const QList<QStringList> rows = fillCounterpartyCard(company.root.dm(), c, kFrom, kTo);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (QStringList{QString(), QString(), u8("εκ μεταφοράς πριν την :01/01/2024"), QString(),
                                    QStringLiteral("100,00"), QString()}));
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("01/02/2024"), QString(), u8("Χρέωση"), QStringLiteral("1.500,00"),
                                    QStringLiteral("1.600,00"), QString()}));
    EXPECT_EQ(rows[2], (QStringList{QString(), QString(), u8("Ποσό μετά την :31/12/2024"), QString(),
                                    QStringLiteral("30,00"), QString()}));
}

// The counterparties are saved in tax-number order with names that sort the other way, so the
// list's name order is really checked.
TEST_F(MovementBook, CounterpartyListLeavesOutNearZeroBalancesAndRunsByName) {
    // Saved in tax-number order, named against it.
    const auto syn = [&](const char* afm, const char* last, const char* name) {
        counterparties::SynRec s;
        s.Afm = QString::fromLatin1(afm);
        s.LastName = u8(last);
        s.Name = u8(name);
        s.Odos = u8("ΟΔΟΣ");
        s.Arithmos = QStringLiteral("1");
        s.Dhmos = u8("ΔΗΜΟΣ");
        s.Tel1 = QStringLiteral("210");
        s.Tel2 = QStringLiteral("211");
        counterparties::saveCounterparty(db(), s, false);
    };
    syn("011111111", "ΩΜΕΓΑ", "ΑΝΝΑ");
    syn("022222222", "ΑΛΦΑ", "ΒΑΣΩ");
    syn("033333333", "ΒΗΤΑ", "");
    syn("044444444", "ΓΑΜΜΑ", "");  // no customer movement: never listed
    // ΩΜΕΓΑ nets 0.0005. ΑΛΦΑ nets 1234.567 - 34.567 = 1200 across years and branches. ΒΗΤΑ nets
    // -10. ΓΑΜΜΑ has only a type 2 movement, so it never appears in the customer list.
    add(QStringLiteral("011111111"), 1, "2024/01/01", 100.0005);
    add(QStringLiteral("011111111"), 3, "2024/01/02", 100);       // balance 0.0005
    add(QStringLiteral("022222222"), 1, "2023/01/01", 1234.567);  // another year counts
    add(QStringLiteral("022222222"), 3, "2024/01/01", 34.567, 1); // and another branch
    add(QStringLiteral("033333333"), 10, "2024/01/01", 10);       // a credit: -10
    add(QStringLiteral("044444444"), 2, "2024/01/01", 10);

    TdmTables& dm = company.root.dm();
    // The rows are sorted by last name then name, and an empty name leaves a trailing blank ("ΒΗΤΑ
    // "). The columns are name, tax number, an empty column, street with number and municipality,
    // both phones, and the balance. The 0.0005 shows as 0,00.
    const QList<QStringList> all = BuildCounterpartyList(dm, View::Customer, ListChoice::AllWithBalances);
    QStringList names;
    for (const QStringList& r : all) names << r.value(0);
    EXPECT_EQ(names, (QStringList{u8("ΑΛΦΑ ΒΑΣΩ"), u8("ΒΗΤΑ "), u8("ΩΜΕΓΑ ΑΝΝΑ")}));
    EXPECT_EQ(all[0], (QStringList{u8("ΑΛΦΑ ΒΑΣΩ"), QStringLiteral("022222222"), QString(), u8("ΟΔΟΣ 1 ΔΗΜΟΣ"),
                                   QStringLiteral("210 211"), QStringLiteral("1.200,00")}));
    EXPECT_EQ(all[1].value(5), QStringLiteral("-10,00"));
    EXPECT_EQ(all[2].value(5), QStringLiteral("0,00"));

    // This list drops only the near-zero balance and keeps the negative -10.
    const QList<QStringList> only = BuildCounterpartyList(dm, View::Customer, ListChoice::OnlyWithBalance);
    names.clear();
    for (const QStringList& r : only) names << r.value(0);
    EXPECT_EQ(names, (QStringList{u8("ΑΛΦΑ ΒΑΣΩ"), u8("ΒΗΤΑ ")}));

    // In the supplier view, only the counterparty with a supplier movement (type 2) is listed.
    const QList<QStringList> suppliers = BuildCounterpartyList(dm, View::Supplier, ListChoice::AllWithoutBalances);
    ASSERT_EQ(suppliers.size(), 1);
    EXPECT_EQ(suppliers[0].value(1), QStringLiteral("044444444"));
}

}  // namespace
