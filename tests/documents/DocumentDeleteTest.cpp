// The delete of a stored document: every row its save wrote goes and every counter it raised
// comes back, in one transaction; finalised and transmitted documents are refused untouched.
#include <gtest/gtest.h>

#include "DocumentFixture.h"
#include "documents/entry/DocumentStore.h"
#include "documents/movements/Synalag.h"
#include "documents/mydata/MyDataReadiness.h"

using namespace vlt;
using namespace vlt::documents;

namespace {

using test::u8;

// kDate is the day as a document gives it, day first with slashes, and kStoredDate is the same day
// as the tables store it, year first. Movements and assets are written under kStoredDate so that
// the delete can match them to the document through its AA and date.
const QString kDate = QStringLiteral("15/03/2024");
const QString kStoredDate = QStringLiteral("2024/03/15");

// Each test builds its own DocumentCompany. The helpers below write straight into its tables to
// set up rows and counters that a save alone would not leave.
class DocumentDelete : public ::testing::Test {
protected:
    test::DocumentCompany co{2024, QStringLiteral("D")};
    Database& db() { return co.db(); }
    // Each table lives in the database of its Scope (Shared, Company or Year), so every query
    // names it through qualified() rather than by its bare name.
    QString q(Scope scope, const char* table) { return db().qualified(scope, QString::fromLatin1(table)); }

    // In EForoi, SynYpok, Syn and Log, IsActive serves as a count of the documents that use the
    // row, not as a flag. A document's save raises it, and its delete is checked to lower it back.
    void addTax(const QString& descr, int isActive) {
        db().exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto, ForosCalcType, IsActive) VALUES (?, 5, 1, ?)")
                      .arg(q(Scope::Shared, "EForoi")),
                  {descr, isActive});
    }
    void addCounterpartyBranch(const QString& afm, const QString& descr, int isActive) {
        db().exec(QStringLiteral("INSERT INTO %1 (Afm, Descr, IsActive) VALUES (?, ?, ?)").arg(q(Scope::Shared, "SynYpok")),
                  {afm, descr, isActive});
    }
    // The value is bound first because the SET's placeholder comes before those of the WHERE. For
    // example, setCounter("Syn", "Afm = ?", {afm}, 0) binds {0, afm}.
    void setCounter(const char* table, const QString& where, const QVariantList& binds, int value) {
        QVariantList b{value};
        b << binds;
        db().exec(QStringLiteral("UPDATE %1 SET IsActive = ? WHERE %2").arg(q(Scope::Shared, table), where), b);
    }
    // An account row is found by the same five keys a line carries. LogPrimeLog and LogSecLog are
    // turned into text to compare with the stored columns.
    int logCounter(const KinisiRec& l) {
        return co.counter(Scope::Shared, QStringLiteral("Log"),
                          QStringLiteral("Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?"),
                          {l.LogType, l.LogPrimeLog.str(), l.LogSecLog.str(), l.LogFPAType, l.LogFPAKat});
    }
    // A movement for the fixture's customer with amount 124. A parAA of 0 marks a movement entered
    // by hand, which no document's delete may take.
    void addMovement(int parAA, const QString& kinDate, int kind = 1) {
        movements::SynalagRec r;
        r.SynAFM = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
        r.KinDate = kinDate;
        r.KinisiType = kind;
        r.Poso = 124;
        r.ParAA = parAA;
        movements::insertMovement(db(), r);
    }
    // A fixed asset with its depreciation rows in the years given; returns its AA.
    int addAsset(int parAA, const QString& buyDate, const QList<int>& years) {
        // The asset's AA is read before the depreciation rows are inserted, because each of those
        // inserts moves lastInsertId on.
        db().exec(QStringLiteral("INSERT INTO %1 (ParAA, BuyDate, AxiaAgoras) VALUES (?, ?, 1000)").arg(q(Scope::Company, "Pag")),
                  {parAA, buyDate});
        const int aa = int(db().lastInsertId());
        for (int y : years)
            db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, ?, 100)")
                          .arg(q(Scope::Company, "PagAposv")),
                      {aa, y});
        return aa;
    }
    // With the default "1=1" the whole table is counted.
    int count(Scope scope, const char* table, const QString& where = QStringLiteral("1=1"), const QVariantList& binds = {}) {
        return co.count(scope, QString::fromLatin1(table), where, binds);
    }
    // Every row of the tables a delete touches, and every counter, as one text to compare.
    QString snapshot() {
        // Content rows are sorted by their first two columns, so two equal states give the same
        // text. The counter tables give only their IsActive values, sorted by value. A change in
        // any count therefore shows, but which row holds which count is not compared.
        QStringList out;
        for (const auto& [scope, table] : {std::pair{Scope::Year, "Parastat"}, {Scope::Year, "Kiniseis"},
                                           {Scope::Company, "Synalag"}, {Scope::Company, "Pag"},
                                           {Scope::Company, "PagAposv"}})
            for (const QVariantList& r : db().select(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(q(scope, table)))) {
                QStringList cells;
                for (const QVariant& v : r) cells << v.toString();
                out << QString::fromLatin1(table) + QLatin1Char(':') + cells.join(u'|');
            }
        for (const char* table : {"Log", "Syn", "SynYpok", "EForoi"})
            for (const QVariantList& r :
                 db().select(QStringLiteral("SELECT IsActive FROM %1 ORDER BY 1").arg(q(Scope::Shared, table))))
                out << QString::fromLatin1(table) + QLatin1Char('=') + r.value(0).toString();
        return out.join(u'\n');
    }
};

// Lines on the accounts 10.00, 20.00 and 64.00. Each test copies them into a document's line
// slots.
const KinisiRec kAsset = test::listLine(1, 2, "10", "00", 1, 1, 1000, 240);
const KinisiRec kPurchase = test::listLine(2, 2, "20", "00", 1, 1, 100, 24);
const KinisiRec kExpense = test::listLine(4, 2, "64", "00", 1, 1, 50, 12);

}  // namespace

// Traced counts: 20.00 is set to 5 before the save, the two kPurchase lines raise it to 7, and the
// delete brings it back to 5. 64.00 is forced to 0 after the save and stays at 0. The
// counterparty's Syn counter, also forced to 0, is expected at -1, so that counter is lowered past
// 0.
TEST_F(DocumentDelete, RemovesEveryRowOfTheDocumentAndPutsItsCountersBack) {
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    const QString tax = u8("ΤΕΛΟΣ ΧΑΡΤΟΣΗΜΟΥ");
    addTax(tax, 2);
    addCounterpartyBranch(afm, u8("ΥΠΟΚ. ΠΑΤΡΑΣ"), 3);
    ParastatRec doc = test::listDocument(u8("ΤΑ"), 2, kDate, QStringLiteral("17"), afm, 1150, 276);
    doc.YpokDescr = u8("ΥΠΟΚ. ΠΑΤΡΑΣ");
    doc.EForosDescr = tax;
    doc.line(1) = kAsset;
    doc.line(2) = kPurchase;
    doc.line(3) = kPurchase;  // two lines on one account lower it twice
    doc.line(3).KinisiNbr = 3;
    doc.line(4) = kExpense;
    setCounter("Log", QStringLiteral("PrimeLog = '20'"), {}, 5);
    const int aa = test::storeListDocument(doc);
    // The counters after the save: 10.00 -> 1, 20.00 -> 7, 64.00 -> 1, tax 3. The 64.00 account
    // is put to 0 by hand: the delete does not take it below 0.
    setCounter("Log", QStringLiteral("PrimeLog = '64' AND SecLog = '00' AND FPAType = 1 AND FPAKat = 1"), {}, 0);
    setCounter("Syn", QStringLiteral("Afm = ?"), {afm}, 0);
    addMovement(aa, kStoredDate, 2);
    addMovement(aa, kStoredDate, 5);
    // Of the movements, only the two dated kStoredDate with this AA may go. The 2023 one and the
    // hand-entered one are the two left in Synalag.
    addMovement(aa, QStringLiteral("2023/03/15"));  // another fiscal year's document with the same AA
    addMovement(0, kStoredDate, 3);                 // entered by hand
    // Only this asset and its two depreciation rows go. The 2023 asset and the hand-entered one,
    // each with one depreciation row, make the two rows left in Pag and in PagAposv.
    const int mine = addAsset(aa, kStoredDate, {1, 2});
    addAsset(aa, QStringLiteral("2023/06/30"), {1});  // same AA, another year's document
    addAsset(0, kStoredDate, {1});                    // entered by hand
    ASSERT_EQ(logCounter(kPurchase), 7);

    // The delete is given only the AA. The movements and assets belonging to the document are
    // found from that AA and the document's stored date.
    EXPECT_EQ(deleteDocument(aa), DeleteStatus::Deleted);

    EXPECT_EQ(count(Scope::Year, "Parastat"), 0);
    EXPECT_EQ(count(Scope::Year, "Kiniseis"), 0);
    EXPECT_EQ(logCounter(kAsset), 0);
    EXPECT_EQ(logCounter(kPurchase), 5);
    EXPECT_EQ(logCounter(kExpense), 0);
    EXPECT_EQ(co.counter(Scope::Shared, QStringLiteral("EForoi"), QStringLiteral("ForosDescr = ?"), {tax}), 2);
    EXPECT_EQ(co.counter(Scope::Shared, QStringLiteral("Syn"), QStringLiteral("Afm = ?"), {afm}), -1);
    EXPECT_EQ(co.counter(Scope::Shared, QStringLiteral("SynYpok"), QStringLiteral("Afm = ?"), {afm}), 2);
    EXPECT_TRUE(movements::documentMovements(db(), aa, kStoredDate).isEmpty());
    EXPECT_EQ(count(Scope::Company, "Synalag"), 2);
    EXPECT_EQ(movements::documentMovements(db(), aa, QStringLiteral("2023/03/15")).size(), 1);
    EXPECT_EQ(count(Scope::Company, "Pag", QStringLiteral("AA = ?"), {mine}), 0);
    EXPECT_EQ(count(Scope::Company, "Pag"), 2);
    EXPECT_EQ(count(Scope::Company, "PagAposv", QStringLiteral("PagioAA = ?"), {mine}), 0);
    EXPECT_EQ(count(Scope::Company, "PagAposv"), 2);
}

// A document whose stored date no date field reads (an older file's «2024-04-19», a damaged cell,
// a day that does not exist): its movements and fixed asset need not carry that text, so those of
// its AA dated with it or within the fiscal year go with it; another year's document's rows with
// the same AA, and rows entered by hand, stay.
TEST_F(DocumentDelete, ADateNoFieldReadsTakesTheRowsOfItsAAWithinTheYear) {
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    // The empty text is a case too. Each round stores a fresh document. The delete itself empties
    // Parastat and Kiniseis, and the round ends by clearing Synalag, Pag and PagAposv, so the next
    // round's expected list holds only its own rows.
    for (const char* stored : {"2024-04-19", "abc", "2024/02/31", ""}) {
        SCOPED_TRACE(stored);
        ParastatRec doc = test::listDocument(u8("ΤΑ"), 2, kDate, QStringLiteral("17"), afm, 1000, 240);
        doc.line(1) = kAsset;
        const int aa = test::storeListDocument(doc);
        db().exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(q(Scope::Year, "Parastat")),
                  {QString::fromLatin1(stored), aa});
        addMovement(aa, kStoredDate);                    // written under the date as it was
        addMovement(aa, QString::fromLatin1(stored));    // written under the stored text
        addMovement(aa, QStringLiteral("2024/12/31"));   // the year's last day
        addMovement(aa, QStringLiteral("2023/12/31"));   // another fiscal year's document
        addMovement(0, kStoredDate);                     // entered by hand
        addAsset(aa, kStoredDate, {1});
        addAsset(aa, QStringLiteral("2025/01/01"), {1});  // another fiscal year's document
        EXPECT_EQ(deleteDocument(aa), DeleteStatus::Deleted);
        EXPECT_EQ(count(Scope::Year, "Parastat"), 0);
        QStringList left;
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT ParAA || ' ' || KinDate FROM %1 ORDER BY KinAA").arg(q(Scope::Company, "Synalag"))))
            left << r.value(0).toString();
        for (const QVariantList& r :
             db().select(QStringLiteral("SELECT ParAA || ' ' || BuyDate FROM %1 ORDER BY AA").arg(q(Scope::Company, "Pag"))))
            left << r.value(0).toString();
        // The rows left are the movements in KinAA order, then the assets in AA order. Removed are
        // the kStoredDate movement, the movement under the stored text, the one on 2024/12/31 and
        // the kStoredDate asset with its depreciation row. The single PagAposv row left belongs to
        // the 2025 asset.
        EXPECT_EQ(left, (QStringList{QStringLiteral("%1 2023/12/31").arg(aa), QStringLiteral("0 2024/03/15"),
                                     QStringLiteral("%1 2025/01/01").arg(aa)}));
        EXPECT_EQ(count(Scope::Company, "PagAposv"), 1);
        for (const char* table : {"Synalag", "Pag", "PagAposv"})
            db().exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, table)));
    }
}

// The tax counter is forced to 0 after the save and must not go negative. Syn, set to 3, drops to
// 2. The branch stays at 4 because the document names no YpokDescr.
TEST_F(DocumentDelete, ATaxAtZeroStaysAtZeroAndNoBranchIsLoweredWithoutOne) {
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    const QString tax = u8("ΦΟΡΟΣ ΔΙΑΜΟΝΗΣ");
    addTax(tax, 0);
    addCounterpartyBranch(afm, u8("ΥΠΟΚ. ΒΟΛΟΥ"), 4);
    ParastatRec doc = test::listDocument(u8("ΤΠ"), 1, kDate, QStringLiteral("5"), afm, 100, 24);
    doc.EForosDescr = tax;
    doc.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 100, 24);
    const int aa = test::storeListDocument(doc);
    setCounter("EForoi", QStringLiteral("ForosDescr = ?"), {tax}, 0);
    setCounter("Syn", QStringLiteral("Afm = ?"), {afm}, 3);
    EXPECT_EQ(deleteDocument(aa), DeleteStatus::Deleted);
    EXPECT_EQ(co.counter(Scope::Shared, QStringLiteral("EForoi"), QStringLiteral("ForosDescr = ?"), {tax}), 0);
    EXPECT_EQ(co.counter(Scope::Shared, QStringLiteral("Syn"), QStringLiteral("Afm = ?"), {afm}), 2);
    EXPECT_EQ(co.counter(Scope::Shared, QStringLiteral("SynYpok"), QStringLiteral("Afm = ?"), {afm}), 4);
}

TEST_F(DocumentDelete, FinalisedTransmittedAndMissingDocumentsLeaveEverythingAsItWas) {
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    ParastatRec doc = test::listDocument(u8("ΤΑ"), 2, kDate, QStringLiteral("9"), afm, 1100, 264);
    doc.line(1) = kAsset;
    doc.line(2) = kPurchase;
    const int aa = test::storeListDocument(doc);
    addMovement(aa, kStoredDate, 2);
    addAsset(aa, kStoredDate, {1});
    const struct {
        const char* column;
        QVariant value;
    } cases[] = {{"AAArticle", 12}, {"InvoiceMark", QStringLiteral("400001234567890")}};
    for (const auto& c : cases) {
        db().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE AA = ?").arg(q(Scope::Year, "Parastat"), QString::fromLatin1(c.column)),
                  {c.value, aa});
        const QString before = snapshot();
        EXPECT_EQ(deleteDocument(aa), DeleteStatus::RefusedFinal) << c.column;
        EXPECT_EQ(test::str(snapshot()), test::str(before)) << c.column;
        // Both columns are reset, so the next case and the Missing check start from a document
        // that is not refused.
        db().exec(QStringLiteral("UPDATE %1 SET AAArticle = 0, InvoiceMark = '' WHERE AA = ?").arg(q(Scope::Year, "Parastat")), {aa});
    }
    const QString before = snapshot();
    // Only one document is stored, so aa + 1 names none.
    EXPECT_EQ(deleteDocument(aa + 1), DeleteStatus::Missing);
    EXPECT_EQ(test::str(snapshot()), test::str(before));
}

// A document whose myDATA send or cancellation awaits its answer is neither changed nor deleted
// by the store (whatever its other refusals), until the answer is settled.
TEST_F(DocumentDelete, ADocumentAwaitingItsMyDataAnswerIsNeitherChangedNorDeleted) {
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    // A number longer than its first column: the name shows it whole.
    ParastatRec doc = test::listDocument(u8("ΤΠ"), 1, kDate, QStringLiteral("12345678901"), afm, 100, 24);
    doc.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 100, 24);
    const int aa = test::storeListDocument(doc);
    addMovement(aa, kStoredDate);
    const struct {
        MdPending action;
        const char* mark;
    } cases[] = {{MdSendPending, ""}, {MdCancelPending, "400001234567890"}};
    for (const auto& c : cases) {
        // The cancellation case also gets a mark and a non-zero AAArticle. The test above shows
        // either of these alone refuses as final, so the AwaitingMyData answer here is shown to
        // win over that refusal.
        SCOPED_TRACE(c.action);
        db().exec(QStringLiteral("UPDATE %1 SET InvoiceMark = ?, AAArticle = ? WHERE AA = ?").arg(q(Scope::Year, "Parastat")),
                  {QString::fromLatin1(c.mark), c.action == MdCancelPending ? 3 : 0, aa});
        markRequestLeft(db(), aa, c.action, QString::fromLatin1(c.mark));
        const QString before = snapshot();
        EXPECT_EQ(deleteDocument(aa), DeleteStatus::AwaitingMyData);
        EXPECT_EQ(test::str(snapshot()), test::str(before));

        // The rewrite asks only for a new date. The refusal still reports the stored 15/03/2024
        // rather than the 16th that was asked, and the snapshot shows nothing was written.
        ParastatRec changed = doc;
        changed.AA = aa;
        changed.ParDate = QStringLiteral("16/03/2024");
        const SaveResult r = rewriteDocument(changed, {});
        EXPECT_EQ(r.status, SaveStatus::AwaitingMyData);
        ASSERT_TRUE(r.awaiting);
        EXPECT_EQ(r.awaiting->AA, aa);
        EXPECT_EQ(r.awaiting->action, int(c.action));
        EXPECT_EQ(test::str(r.awaiting->ParCatType + u'|' + r.awaiting->ParNbr + u'|' + r.awaiting->ParDate),
                  "ΤΠ|12345678901|15/03/2024");
        EXPECT_EQ(test::str(snapshot()), test::str(before));
    }
    // The message is built from the record's fields alone. The number 9Β belongs to no stored
    // document, so nothing is read from the database.
    EXPECT_EQ(test::str(awaitingMyDataMessage(AwaitingMyData{aa, MdSendPending, u8("ΤΠ"), u8("9Β"), kDate}, AwaitingRefusal::Change)),
              "Η μεταβολή δεν αποθηκεύτηκε: το παραστατικό ΤΠ 9Β της 15/03/2024 στάλθηκε στο myData, αλλά δεν ελήφθη "
              "απάντηση, και η πλατφόρμα μπορεί να το έχει δεχτεί όπως στάλθηκε.\nΣτείλτε το ξανά από τη «Διαχείριση "
              "πλατφόρμας myDATA»: η αποστολή ρωτά πρώτα την πλατφόρμα και, αν το έχει ήδη δεχτεί, αποθηκεύει το ΜΑΡΚ του "
              "χωρίς να το στείλει δεύτερη φορά.");

    // Settled, the document is changed and deleted as any other.
    clearRequestLeft(db(), aa);
    // Both columns must be emptied as well: either left set would still refuse the document as
    // final.
    db().exec(QStringLiteral("UPDATE %1 SET InvoiceMark = '', AAArticle = 0 WHERE AA = ?").arg(q(Scope::Year, "Parastat")), {aa});
    ParastatRec changed = doc;
    changed.AA = aa;
    changed.ParDate = QStringLiteral("16/03/2024");
    EXPECT_EQ(rewriteDocument(changed, {}).status, SaveStatus::Stored);
    EXPECT_EQ(deleteDocument(aa), DeleteStatus::Deleted);
}

// The one test every writer asks: the first document of its selection, in date order, whose
// request awaits its answer.
TEST_F(DocumentDelete, TheDocumentsAwaitingTheirMyDataAnswerAreFoundBySelection) {
    // sent is a head-office document that is not imported. cancelled is on branch 1 and imported.
    // settled is imported and had its request marked and then cleared, so it counts as awaiting
    // nothing.
    co.addBranch(1, u8("ΚΑΤΑΣΤΗΜΑ"));
    const auto add = [&](const char* date, const char* nbr, int branch, int imported) {
        ParastatRec d = test::listDocument(u8("ΤΠ"), 1, QString::fromLatin1(date), QString::fromLatin1(nbr),
                                           QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 10, 2.4);
        d.CompYpokCode = branch;
        const int aa = test::storeListDocument(d);
        db().exec(QStringLiteral("UPDATE %1 SET IsFromEmporiko = ? WHERE AA = ?").arg(q(Scope::Year, "Parastat")), {imported, aa});
        return aa;
    };
    const int settled = add("10/03/2024", "1", 0, 1);
    const int sent = add("15/03/2024", "2", 0, 0);
    const int cancelled = add("20/03/2024", "3", 1, 1);
    markRequestLeft(db(), sent, MdSendPending);
    markRequestLeft(db(), cancelled, MdCancelPending, QStringLiteral("400000000001"));
    markRequestLeft(db(), settled, MdSendPending);
    clearRequestLeft(db(), settled);

    // By default a range takes any branch, imported or not, in fiscal year 1. Its ends are in the
    // stored year-first form.
    const auto range = [](const char* start, const char* end, std::optional<int> branch = {}, bool imported = false, int year = 1) {
        DocumentSelection s;
        s.XrisiCode = year;
        s.start = QString::fromLatin1(start);
        s.end = QString::fromLatin1(end);
        s.branch = branch;
        s.importedOnly = imported;
        return s;
    };
    const struct {
        const char* what;
        DocumentSelection which;
        int found;  // 0: none
    } cases[] = {
        {"the document itself", DocumentSelection::document(sent), sent},
        {"a settled document", DocumentSelection::document(settled), 0},
        {"the month: the earliest awaiting", range("2024/03/01", "2024/03/31"), sent},
        {"from the 16th", range("2024/03/16", "2024/03/31"), cancelled},
        {"up to the 15th, both ends included", range("2024/03/10", "2024/03/15"), sent},
        {"the head office", range("2024/03/16", "2024/03/31", 0), 0},
        {"the branch", range("2024/03/01", "2024/03/31", 1), cancelled},
        {"imported only", range("2024/03/01", "2024/03/31", {}, true), cancelled},
        {"another month", range("2024/04/01", "2024/04/30"), 0},
        {"another fiscal year", range("2024/03/01", "2024/03/31", {}, false, 2), 0},
    };
    // Tracing the cases: the whole month finds sent (the 15th) before cancelled (the 20th). From
    // the 16th with branch 0 finds nothing, since cancelled is on branch 1. Imported only skips
    // sent and the cleared settled, leaving cancelled.
    for (const auto& c : cases) {
        const std::optional<AwaitingMyData> a = awaitingMyData(db(), c.which);
        EXPECT_EQ(a ? a->AA : 0, c.found) << c.what;
    }
    const std::optional<AwaitingMyData> a = awaitingMyData(db(), DocumentSelection::document(cancelled));
    ASSERT_TRUE(a);
    EXPECT_EQ(a->action, int(MdCancelPending));
    // The record gives the date day first, as a field shows it, though the selection and the table
    // hold it year first.
    EXPECT_EQ(test::str(a->ParCatType + u' ' + a->ParNbr + u' ' + a->ParDate), "ΤΠ 3 20/03/2024");
}

// A document with zero amounts and no lines. Its movements and assets are still found and removed
// with its header.
TEST_F(DocumentDelete, ADocumentWithoutLinesLosesItsMovementsAndAssetsToo) {
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    const int aa = test::storeListDocument(test::listDocument(u8("ΤΑ"), 2, kDate, QStringLiteral("3"), afm, 0, 0));
    addMovement(aa, kStoredDate, 2);
    const int asset = addAsset(aa, kStoredDate, {1});
    EXPECT_EQ(deleteDocument(aa), DeleteStatus::Deleted);
    EXPECT_EQ(count(Scope::Company, "Synalag"), 0);
    EXPECT_EQ(count(Scope::Company, "Pag", QStringLiteral("AA = ?"), {asset}), 0);
    EXPECT_EQ(count(Scope::Company, "PagAposv"), 0);
    EXPECT_EQ(count(Scope::Year, "Parastat"), 0);
}

// A trigger makes deleting the header fail with ABORT.
TEST_F(DocumentDelete, AFailureRollsTheWholeDeleteBack) {
    const QString afm = QString::fromLatin1(test::DocumentCompany::kCustomerAfm);
    ParastatRec doc = test::listDocument(u8("ΤΑ"), 2, kDate, QStringLiteral("4"), afm, 100, 24);
    doc.line(1) = kPurchase;
    const int aa = test::storeListDocument(doc);
    addMovement(aa, kStoredDate, 2);
    // The last step, the header's own delete, fails: nothing before it may stay done.
    db().exec(QStringLiteral("CREATE TRIGGER xrisi.keepHeader BEFORE DELETE ON Parastat BEGIN "
                             "SELECT RAISE(ABORT, 'kept'); END"));
    const QString before = snapshot();
    // The failure leaves deleteDocument as a DbError rather than as a DeleteStatus.
    EXPECT_THROW(deleteDocument(aa), DbError);
    EXPECT_EQ(test::str(snapshot()), test::str(before));
    // No transaction is left open after the throw, so later writes on this database do not run
    // inside the failed delete.
    EXPECT_FALSE(db().inTransaction());
}
