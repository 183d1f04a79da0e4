// The document save of the store: a new document and a rewrite with their lines, usage counters,
// counterparty and cash movements and fixed assets, the duplicate test, and the rollback of a
// save that fails midway.
#include <gtest/gtest.h>

#include <limits>

#include <functional>

#include <QStringList>
#include <optional>
#include <vector>

#include "DocumentFixture.h"
#include "documents/entry/DocumentStore.h"
#include "documents/movements/Synalag.h"

using namespace vlt;
using documents::SaveStatus;

namespace {

using test::str;
using test::u8;

// Two counterparty AFMs supplied by the fixture. Tests pair kForeign with the foreign flag of
// SaveContext.
const char* const kCustomer = test::DocumentCompany::kCustomerAfm;
const char* const kForeign = test::DocumentCompany::kForeignAfm;

// A line on an account written "Type/PrimeLog/SecLog/FPAType/FPAKat".
struct LineSpec {
    // Five parts separated by '/', in the order doc() reads them: type, primary and secondary
    // account, VAT type, VAT category.
    const char* account;
    double net;
    double vat;
    int enimSyn = 0;  // TaxisEnimSyn, read for accounts below "10"
};

// What a document is made of in these tests; the window fills the rest the same way.
struct DocSpec {
    // Income type "ΤΠ" by default. The date is in display form dd/mm/yyyy, and the store writes it
    // as yyyy/mm/dd.
    const char* type = "ΤΠ";
    const char* date = "15/03/2024";
    const char* number = "17";
    const char* afm = kCustomer;  // nullptr: no counterparty
    std::vector<LineSpec> lines = {};
    int payType = 2;  // 1 cash, 2 on credit
    const char* branch = "";
    const char* series = "";
    // The company's own branch (CompYpokCode). DuplicateRules shows it takes part in the duplicate
    // key of income documents.
    int companyBranch = 0;
};

// Fixture for save tests. It builds records from specs, saves them by insert or rewrite, and reads
// counters and whole-table snapshots to compare before and after.
class DocumentSave : public ::testing::Test {
protected:
    // Clears any stage hook, so a throwing hook set by one test cannot break the saves of later
    // tests.
    void TearDown() override { documents::setSaveStageHook({}); }

    Database& db() { return co.db(); }
    ParastatRec& current() { return co.session().CurrentParastat; }

    // Builds a ParastatRec from a spec. Lines are numbered 1, 2, … in spec order. The header's
    // net, VAT and total are the sums of the lines, so the record agrees with itself unless a test
    // spoils it.
    ParastatRec doc(const DocSpec& s) {
        ParastatRec p;
        p.ParCatType = u8(s.type);
        // ParType is read from the shared ParCat row of the type code, so income or expense
        // follows the stored category. A code with no row gives an empty value, which toInt turns
        // into 0.
        p.ParType = db().scalar(QStringLiteral("SELECT ParType FROM %1 WHERE Code = ?")
                                    .arg(db().qualified(Scope::Shared, QStringLiteral("ParCat"))),
                                {p.ParCatType.str()})
                        .toInt();
        p.ParDate = QString::fromLatin1(s.date);
        p.ParNbr = u8(s.number);
        p.ParSeira = u8(s.series);
        p.CompYpokCode = s.companyBranch;
        if (s.afm) p.CustAFM = QString::fromLatin1(s.afm);
        p.YpokDescr = u8(s.branch);
        // NoSyn is set exactly when the spec has no counterparty.
        p.NoSyn = !s.afm;
        p.PayType = s.payType;
        p.KathFPA = 1;
        p.Aitia = u8("Πωλήσεις εμπορευμάτων");
        int n = 0;
        for (const LineSpec& ls : s.lines) {
            const QStringList a = QString::fromLatin1(ls.account).split(QLatin1Char('/'));
            KinisiRec& l = p.line(++n);
            l.KinisiNbr = n;
            l.LogType = a[0].toInt();
            l.LogPrimeLog = a[1];
            l.LogSecLog = a[2];
            l.LogFPAType = a[3].toInt();
            l.LogFPAKat = a[4].toInt();
            // LogCode joins primary and secondary account with a dot, e.g. "70.00".
            l.LogCode = a[1] + QLatin1Char('.') + a[2];
            l.KathariAxia = ls.net;
            l.AxiaFPA = ls.vat;
            // The line total is net plus VAT, e.g. 50 + 6,5 = 56,5. The header adds each line's
            // three amounts to its own.
            l.TotalAxia = ls.net + ls.vat;
            l.TaxisEnimSyn = ls.enimSyn;
            p.KathariAxia += l.KathariAxia;
            p.AxiaFPA += l.AxiaFPA;
            p.TotalAxia += l.TotalAxia;
        }
        return p;
    }

    // The lead's document: two lines, 100.00 at 24% and 50.00 at 13%.
    static DocSpec twoLines(const char* type = "ΤΠ") {
        DocSpec s;
        s.type = type;
        s.lines = {{"1/70/00/1/1", 100, 24}, {"1/70/00/1/2", 50, 6.5}};
        return s;
    }

    documents::SaveResult insert(const ParastatRec& p, bool foreign = false) {
        return documents::insertNewDocument(p, documents::SaveContext{foreign});
    }
    documents::SaveResult rewrite(const ParastatRec& p, bool foreign = false) {
        return documents::rewriteDocument(p, documents::SaveContext{foreign});
    }
    // Stores the document and returns it with its new AA.
    ParastatRec stored(const DocSpec& s, bool foreign = false) {
        ParastatRec p = doc(s);
        const documents::SaveResult r = insert(p, foreign);
        EXPECT_EQ(r.status, SaveStatus::Stored);
        p.AA = r.AA;
        return p;
    }

    // The default condition "1=1" counts every row of the table.
    int count(Scope scope, const char* table, const QString& where = QStringLiteral("1=1"), const QVariantList& binds = {}) {
        return co.count(scope, QString::fromLatin1(table), where, binds);
    }
    // Reads the usage counter of the Log row that matches all five parts of the account spec.
    int logCounter(const char* account) {
        const QStringList a = QString::fromLatin1(account).split(QLatin1Char('/'));
        return co.counter(Scope::Shared, QStringLiteral("Log"),
                          QStringLiteral("Type = ? AND PrimeLog = ? AND SecLog = ? AND FPAType = ? AND FPAKat = ?"),
                          {a[0].toInt(), a[1], a[2], a[3].toInt(), a[4].toInt()});
    }
    int synCounter(const char* afm) {
        return co.counter(Scope::Shared, QStringLiteral("Syn"), QStringLiteral("Afm = ?"), {QString::fromLatin1(afm)});
    }
    int branchCounter(const char* afm, const char* branch) {
        return co.counter(Scope::Shared, QStringLiteral("SynYpok"), QStringLiteral("Afm = ? AND Descr = ?"),
                          {QString::fromLatin1(afm), u8(branch)});
    }
    // Special taxes are keyed by their description.
    int taxCounter(const char* name) {
        return co.counter(Scope::Shared, QStringLiteral("EForoi"), QStringLiteral("ForosDescr = ?"), {u8(name)});
    }
    // Adds a special tax at rate 2 with IsActive 0. IsActive is the column the tests read and
    // reset as the usage counter, so a new tax counts from zero.
    void addTax(const char* name) {
        db().exec(QStringLiteral("INSERT INTO %1 (ForosDescr, ForosPososto, IsActive) VALUES (?, 2, 0)")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("EForoi"))),
                  {u8(name)});
    }
    // saveBranch must report Inserted, so adding the same branch twice fails the test.
    void addBranchOfCustomer(const char* descr) {
        counterparties::SynYpokRec b;
        b.Afm = QString::fromLatin1(kCustomer);
        b.Descr = u8(descr);
        ASSERT_EQ(counterparties::saveBranch(db(), b, false), counterparties::SaveResult::Inserted);
    }
    // The date is in stored form yyyy/mm/dd. The default matches the spec's default date of
    // 15/03/2024.
    QList<movements::SynalagRec> movementsOf(int aa, const char* date = "2024/03/15") {
        return movements::documentMovements(db(), aa, QString::fromLatin1(date));
    }

    // Every row the save may touch, with the counters, as text: equal snapshots, equal data.
    QString snapshot() {
        const struct {
            Scope scope;
            const char* table;
            const char* order;
        } tables[] = {
            {Scope::Year, "Parastat", "AA"},
            {Scope::Year, "Kiniseis", "ParAA, KinisiNbr"},
            {Scope::Company, "Synalag", "KinAA"},
            {Scope::Company, "Pag", "AA"},
            {Scope::Company, "PagAposv", "PagioAA, XrisiCode"},
            {Scope::Shared, "Log", "Type, PrimeLog, SecLog, FPAType, FPAKat"},
            {Scope::Shared, "Syn", "Afm"},
            {Scope::Shared, "SynYpok", "Afm, Descr"},
            {Scope::Shared, "EForoi", "ForosDescr"},
        };
        QStringList out;
        for (const auto& t : tables) {
            const QString name = QString::fromLatin1(t.table);
            // A table missing from its schema is skipped. This lets the snapshot run after a test
            // has dropped Pag.
            if (!db().hasTable(db().schemaOf(t.scope), name)) continue;
            for (const QVariantList& row : db().select(
                     QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(db().qualified(t.scope, name), QString::fromLatin1(t.order)))) {
                QStringList cells;
                for (const QVariant& v : row) cells << v.toString();
                out << name + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }

    // The rows of a table that meet `where`, every column but those left out as SQL quotes its
    // value (so 0, 0.0 and '0' differ), one text per row in the order given.
    QStringList rowImages(Scope scope, const char* table, const QStringList& leftOut, const QString& where,
                          const QVariantList& binds, const char* order) {
        QStringList quoted;
        db().forEach(QStringLiteral("PRAGMA %1.table_info(%2)").arg(db().schemaOf(scope), QString::fromLatin1(table)), {},
                     [&](const Row& r) {
                         // Column 1 of table_info is the column name. quote() renders each value
                         // as an SQL literal, and the parts are joined with "|" inside SQL so each
                         // row comes back as one text.
                         if (!leftOut.contains(r.text(1))) quoted << QStringLiteral("quote(\"%1\")").arg(r.text(1));
                         return true;
                     });
        QStringList out;
        for (const QVariantList& row :
             db().select(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                             .arg(quoted.join(QStringLiteral(" || '|' || ")), db().qualified(scope, QString::fromLatin1(table)),
                                  where, QString::fromLatin1(order)),
                         binds))
            out << row.value(0).toString();
        return out;
    }

    test::DocumentCompany co;
};

// ---- A new document ------------------------------------------------------------------------

TEST_F(DocumentSave, NewIncomeDocumentStoresEverythingOnceAndRefusesItsDuplicate) {
    // Counters are read before the save because the fixture may start them above zero. The test
    // then checks a rise of exactly one.
    const int log1 = logCounter("1/70/00/1/1"), log2 = logCounter("1/70/00/1/2");
    const ParastatRec p = doc(twoLines());
    // 100 + 24 + 50 + 6,5 = 180,5.
    ASSERT_DOUBLE_EQ(p.TotalAxia, 180.5);

    const documents::SaveResult r = insert(p);
    ASSERT_EQ(r.status, SaveStatus::Stored);
    EXPECT_EQ(r.fixedAssets, 0);
    // A successful save writes the new AA back into the session's current record.
    EXPECT_EQ(current().AA, r.AA);
    EXPECT_EQ(current().ParNbr.str(), QStringLiteral("17"));

    const auto header = db().select(QStringLiteral("SELECT AA, ParDate, ParCatType, ParNbr, CustAFM, KathariAxia, AxiaFPA, TotalAxia "
                                                   "FROM %1")
                                        .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header[0][0].toInt(), r.AA);
    // The display date 15/03/2024 is stored as 2024/03/15.
    EXPECT_EQ(header[0][1].toString(), QStringLiteral("2024/03/15"));
    EXPECT_EQ(str(header[0][2].toString()), "ΤΠ");
    EXPECT_EQ(header[0][3].toString(), QStringLiteral("17"));
    EXPECT_EQ(header[0][4].toString(), QString::fromLatin1(kCustomer));
    EXPECT_DOUBLE_EQ(header[0][5].toDouble(), 150);
    EXPECT_DOUBLE_EQ(header[0][6].toDouble(), 30.5);
    EXPECT_DOUBLE_EQ(header[0][7].toDouble(), 180.5);
    EXPECT_EQ(count(Scope::Year, "Kiniseis", QStringLiteral("ParAA = ?"), {r.AA}), 2);
    EXPECT_EQ(logCounter("1/70/00/1/1"), log1 + 1);
    EXPECT_EQ(logCounter("1/70/00/1/2"), log2 + 1);
    // The customer's counter reads 1 after its first document.
    EXPECT_EQ(synCounter(kCustomer), 1);

    const auto rows = movementsOf(r.AA);
    // On credit (PayType 2) the save writes a single charge of the customer for the total, with no
    // cash row.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].KinisiType, 1);
    EXPECT_EQ(str(rows[0].KinisiTypeStr), "Χρέωση");
    EXPECT_DOUBLE_EQ(rows[0].Poso, 180.5);
    EXPECT_EQ(rows[0].SynAFM, QString::fromLatin1(kCustomer));
    // A document without a counterparty branch records the head office text "Έδρα".
    EXPECT_EQ(str(rows[0].SynYpokDescr), "Έδρα");
    EXPECT_EQ(rows[0].KinDateForShow, QStringLiteral("15/03/2024"));
    // ParInfo is the type, " - ", then the number.
    EXPECT_EQ(str(rows[0].ParInfo), "ΤΠ - 17");
    EXPECT_EQ(rows[0].CompYpokCode, 0);

    // The same document again is refused and writes nothing; the session keeps what it held.
    const QString before = snapshot();
    // A value the refused save must leave in place.
    current().AA = 41;
    const documents::SaveResult again = insert(p);
    EXPECT_EQ(again.status, SaveStatus::Duplicate);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(current().AA, 41);
}

// Income documents clash on date, type, number and company branch, whatever the counterparty or
// series. Numbers are compared on their first ten characters. Expense documents also need the same
// counterparty, and two without a counterparty never clash.
TEST_F(DocumentSave, DuplicateRules) {
    // A stored document, then a second one that differs as the case says.
    const struct Case {
        const char* name;
        DocSpec first, second;
        SaveStatus expected;
    } cases[] = {
        {"income, other counterparty", {"ΤΠ", "15/03/2024", "17", kCustomer}, {"ΤΠ", "15/03/2024", "17", kForeign},
         SaveStatus::Duplicate},
        {"income, no counterparty", {"ΤΠ", "15/03/2024", "17", kCustomer}, {"ΤΠ", "15/03/2024", "17", nullptr},
         SaveStatus::Duplicate},
        {"income, numbers differ after the tenth character", {"ΤΠ", "15/03/2024", "1234567890Α", kCustomer},
         {"ΤΠ", "15/03/2024", "1234567890Β", kCustomer}, SaveStatus::Duplicate},
        {"income, other series", {"ΤΠ", "15/03/2024", "17", kCustomer, {}, 2, "", "Α"},
         {"ΤΠ", "15/03/2024", "17", kCustomer, {}, 2, "", "Β"}, SaveStatus::Duplicate},
        {"income, other date", {"ΤΠ", "15/03/2024", "17", kCustomer}, {"ΤΠ", "16/03/2024", "17", kCustomer},
         SaveStatus::Stored},
        {"income, other number", {"ΤΠ", "15/03/2024", "17", kCustomer}, {"ΤΠ", "15/03/2024", "18", kCustomer},
         SaveStatus::Stored},
        {"income, other type", {"ΤΠ", "15/03/2024", "17", kCustomer}, {"ΤΠΥ", "15/03/2024", "17", kCustomer},
         SaveStatus::Stored},
        {"income, other company branch", {"ΤΠ", "15/03/2024", "17", kCustomer},
         {"ΤΠ", "15/03/2024", "17", kCustomer, {}, 2, "", "", 1}, SaveStatus::Stored},
        {"expense, same counterparty", {"ΤΑ", "15/03/2024", "17", kCustomer}, {"ΤΑ", "15/03/2024", "17", kCustomer},
         SaveStatus::Duplicate},
        {"expense, other counterparty", {"ΤΑ", "15/03/2024", "17", kCustomer}, {"ΤΑ", "15/03/2024", "17", kForeign},
         SaveStatus::Stored},
        {"expense without counterparty", {"ΤΑ", "15/03/2024", "17", nullptr}, {"ΤΑ", "15/03/2024", "17", nullptr},
         SaveStatus::Stored},
        {"expense without counterparty after one with", {"ΤΑ", "15/03/2024", "17", kCustomer},
         {"ΤΑ", "15/03/2024", "17", nullptr}, SaveStatus::Stored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only headers are cleared between cases. The expected outcomes hold with the earlier
        // cases' lines and movements still stored.
        db().exec(QStringLiteral("DELETE FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))));
        ASSERT_EQ(insert(doc(c.first)).status, SaveStatus::Stored);
        EXPECT_EQ(insert(doc(c.second)).status, c.expected);
    }
}

TEST_F(DocumentSave, CounterpartyAndCashMovements) {
    // One expected movement: its kind, its text, its amount, and whether it carries the document
    // reference ParInfo.
    struct Row {
        int kind;
        const char* text;
        double poso;
        bool withInfo = true;
    };
    const char* const aitia = "Πωλήσεις εμπορευμάτων";
    const char* const cash3 = "Είσπραξη από Πελάτη (Μετρητά)";
    const char* const cash5 = "Πληρωμή σε Προμηθευτή (Μετρητά)";
    const std::vector<LineSpec> sale = {{"1/70/00/1/1", 100, 24}};
    const std::vector<LineSpec> purchase = {{"2/20/00/1/1", 100, 24}};
    const struct Case {
        const char* name;
        DocSpec doc;
        bool foreign;
        // A value of 20 gives 15 on the first tax and 5 on the second.
        double eforos;  // EForosPoso; EForosPoso2 is a quarter of it
        int eforosToSyn;
        std::vector<Row> rows;
    } cases[] = {
        {"income on credit", {"ΤΠ", "15/03/2024", "17", kCustomer, sale, 2}, false, 0, 0, {{1, "Χρέωση", 124}}},
        {"income in cash", {"ΤΠ", "15/03/2024", "17", kCustomer, sale, 1}, false, 0, 0,
         {{1, "Χρέωση", 124}, {3, cash3, 124, false}}},
        {"credit note on credit", {"ΠΤ", "15/03/2024", "17", kCustomer, sale, 2}, false, 0, 0, {{1, "Επιστροφή", -124}}},
        {"credit note in cash", {"ΠΤ", "15/03/2024", "17", kCustomer, sale, 1}, false, 0, 0,
         {{1, "Επιστροφή", -124}, {3, cash3, -124, false}}},
        {"expense on credit", {"ΤΑ", "15/03/2024", "17", kCustomer, purchase, 2}, false, 0, 0, {{2, "Πίστωση", 124}}},
        {"expense in cash", {"ΤΑ", "15/03/2024", "17", kCustomer, purchase, 1}, false, 0, 0,
         {{2, "Πίστωση", 124}, {5, cash5, 124, false}}},
        {"expense credit note", {"ΠΤΑ", "15/03/2024", "17", kCustomer, purchase, 2}, false, 0, 0,
         {{2, "Επιστροφή", -124}}},
        {"foreign supplier is credited the net", {"ΤΑ", "15/03/2024", "17", kForeign, purchase, 2}, true, 0, 0,
         {{2, "Πίστωση", 100}}},
        {"special taxes taken off the charge", {"ΤΠ", "15/03/2024", "17", kCustomer, sale, 1}, false, 20, 1,
         {{1, "Χρέωση", 104}, {3, cash3, 104, false}}},
        {"special taxes kept apart", {"ΤΠ", "15/03/2024", "17", kCustomer, sale, 2}, false, 20, 0, {{1, "Χρέωση", 124}}},
        {"charge tested before the special taxes come off", {"ΤΠ", "15/03/2024", "17", kCustomer, {{"1/70/00/1/0", 10, 0}}, 2},
         false, 20, 1, {{1, "Χρέωση", -10}}},
        {"income with a tax-only line credited", {"ΤΠ", "15/03/2024", "17", kCustomer,
         {{"1/70/00/1/1", 100, 24}, {"3/08/00/1/1", 10, 0, 2}}, 2}, false, 0, 0, {{1, "Χρέωση", 124}, {2, "Πίστωση", 10}}},
        {"expense with a tax-only line charged, in cash", {"ΤΑ", "15/03/2024", "17", kCustomer,
         {{"2/20/00/1/1", 100, 24}, {"3/08/00/1/1", 5, 0, 1}}, 1}, false, 0, 0,
         {{2, "Πίστωση", 124}, {5, cash5, 124, false}, {1, "Χρέωση", 5}, {3, cash3, 5, false}}},
        {"counterparty branch", {"ΤΠ", "15/03/2024", "17", kCustomer, sale, 2, "ΚΑΤΑΣΤΗΜΑ 2"}, false, 0, 0,
         {{1, "Χρέωση", 124}}},
        {"no counterparty, income in cash", {"ΤΠ", "15/03/2024", "17", nullptr, sale, 1}, false, 20, 1, {{7, aitia, 124}}},
        {"no counterparty, credit note in cash", {"ΠΤ", "15/03/2024", "17", nullptr, sale, 1}, false, 0, 0,
         {{7, aitia, -124}}},
        {"no counterparty, expense in cash", {"ΤΑ", "15/03/2024", "17", nullptr, purchase, 1}, false, 0, 0,
         {{8, aitia, 124}}},
        {"no counterparty on credit", {"ΤΠ", "15/03/2024", "17", nullptr, sale, 2}, false, 0, 0, {}},
        {"number cut to the reference's width", {"ΤΠ", "15/03/2024", "ΑΒΓ12345678901234567", kCustomer, sale, 2}, false,
         0, 0, {{1, "Χρέωση", 124}}},
    };
    // Appending "-n" makes every number distinct, e.g. "17-1", "17-2", so no case clashes with an
    // earlier one as a duplicate.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DocSpec s = c.doc;
        const QString number = QStringLiteral("%1-%2").arg(u8(s.number)).arg(++n);  // never a duplicate
        // s.number points into numberUtf8, which lives to the end of the iteration, past the
        // doc(s) call that reads it.
        const QByteArray numberUtf8 = number.toUtf8();
        s.number = numberUtf8.constData();
        ParastatRec p = doc(s);
        p.EForosDescr = u8("ΦΟΡΟΣ");
        // With EForosToSyn 1 the two taxes together (e.g. 15 + 5) are taken off the counterparty
        // charge. With 0 the charge keeps the full total.
        p.EForosPoso = c.eforos * 0.75;
        p.EForosDescr2 = u8("ΤΕΛΟΣ");
        p.EForosPoso2 = c.eforos * 0.25;
        p.EForosToSyn = c.eforosToSyn;
        const documents::SaveResult r = insert(p, c.foreign);
        ASSERT_EQ(r.status, SaveStatus::Stored);

        const auto rows = movementsOf(r.AA);
        ASSERT_EQ(rows.size(), qsizetype(c.rows.size()));
        // The reference is cut to 20 characters. For the last case "ΤΠ - ΑΒΓ12345678901234567-19"
        // keeps only its first 20.
        const QString info = (u8(s.type) + QStringLiteral(" - ") + number).left(20);
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const movements::SynalagRec& got = rows[qsizetype(i)];
            const Row& want = c.rows[i];
            EXPECT_EQ(got.KinisiType, want.kind) << i;
            EXPECT_EQ(str(got.KinisiTypeStr), want.text) << i;
            EXPECT_DOUBLE_EQ(got.Poso, want.poso) << i;
            EXPECT_EQ(got.ParInfo, want.withInfo ? info : QString()) << i;
            EXPECT_EQ(got.ParAA, r.AA);
            EXPECT_EQ(got.KinDate, QStringLiteral("2024/03/15"));
            EXPECT_EQ(got.KinDateForShow, QStringLiteral("15/03/2024"));
            if (s.afm) {
                EXPECT_EQ(got.SynAFM, QString::fromLatin1(s.afm));
                // With no branch named, the movement carries the head office text "Έδρα".
                EXPECT_EQ(got.SynYpokDescr, *s.branch ? u8(s.branch) : u8("Έδρα"));
            } else {
                EXPECT_EQ(got.SynAFM, QString());
                EXPECT_EQ(got.SynYpokDescr, QString());
            }
        }
    }
}

// A document's movement is written with the columns it fills: the row is the one the general
// insert of a movement stores from the same record, value for value and type for type.
TEST_F(DocumentSave, TheDocumentMovementIsTheRowTheGeneralInsertStores) {
    QString long120;
    // A 120-character text cycling through 17 Greek capitals from Α. It is put in the branch and
    // kind texts to see both inserts store long texts alike.
    for (int i = 0; i < 120; ++i) long120 += QChar(char16_t(u'Α' + i % 17));
    movements::SynalagRec a;
    a.SynAFM = QString::fromLatin1(kCustomer);
    a.CompYpokCode = 2;
    a.SynYpokDescr = long120;
    a.KinDate = QStringLiteral("2024/03/15");
    a.KinDateForShow = QStringLiteral("15/03/2024");
    a.KinisiType = 1;
    a.KinisiTypeStr = u8("Χρέωση");
    a.Poso = 124;  // a whole amount: stored as a real all the same
    a.ParAA = 7;
    a.ParInfo = u8("ΤΠ - 1234567890123456789");  // longer than its column
    movements::SynalagRec b = a;  // no counterparty, a text of its own, a fraction
    b.SynAFM.clear();
    b.SynYpokDescr.clear();
    b.KinisiType = 7;
    b.KinisiTypeStr = long120;
    b.Poso = -10.25;
    b.ParInfo.clear();
    // Record a has a counterparty, a whole amount and an overlong ParInfo. Record b has none of
    // these and its own long kind text. Each is stored by both routes.
    for (const movements::SynalagRec& r : {a, b}) {
        const qint64 general = movements::insertMovement(db(), r);
        const qint64 document = movements::insertDocumentMovement(db(), r);
        const QStringList kinAA = {QStringLiteral("KinAA")};
        // KinAA is left out because the two rows differ only in their generated key.
        const QStringList one = rowImages(Scope::Company, "Synalag", kinAA, QStringLiteral("KinAA = ?"), {general}, "KinAA");
        ASSERT_EQ(one.size(), 1);
        // value(0) gives an empty text when no row matches, so a missing document row fails the
        // comparison.
        EXPECT_EQ(str(one[0]), str(rowImages(Scope::Company, "Synalag", kinAA, QStringLiteral("KinAA = ?"), {document}, "KinAA").value(0)));
    }
}

// The line is 100 + 24. For income, "08" charges at TaxisEnimSyn 0 or 1, credits at 2 and writes
// nothing at 3. On "70", TaxisEnimSyn is not read. For expense, "08" credits at 0 and 2, charges
// at 1 and writes nothing at 3. A foreign expense on "20" or "10" credits only the net 100, but on
// "08" it credits 124. A line not in use counts nothing. An empty primary account is read like one
// below "10".
TEST(MovementSums, ChargesAndCreditsOfTheLines) {
    const struct Case {
        int parType;  // 1 income, 2 expense
        const char* prime;
        int enimSyn;
        bool foreign;
        bool inUse;
        double charge, credit;  // of a line 100 + 24
    } cases[] = {
        {1, "08", 0, false, true, 124, 0},   {1, "08", 1, false, true, 124, 0},  {1, "08", 2, false, true, 0, 124},
        {1, "08", 3, false, true, 0, 0},     {1, "70", 2, false, true, 124, 0},  {1, "70", 0, true, true, 124, 0},
        {2, "08", 0, false, true, 0, 124},   {2, "08", 1, false, true, 124, 0},  {2, "08", 2, false, true, 0, 124},
        {2, "08", 3, false, true, 0, 0},     {2, "20", 1, false, true, 0, 124},  {2, "20", 0, true, true, 0, 100},
        {2, "10", 0, true, true, 0, 100},    {2, "08", 0, true, true, 0, 124},   {1, "70", 0, false, false, 0, 0},
        {2, "20", 0, false, false, 0, 0},    {1, "", 2, false, true, 0, 124},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.parType << " " << c.prime << " " << c.enimSyn << " " << c.foreign << " "
                                        << c.inUse);
        ParastatRec p;
        p.ParType = c.parType;
        // The line sits in slot 3 beside a slot on "70" that is not in use.
        p.line(1).LogPrimeLog = QStringLiteral("70");
        p.line(1).TotalAxia = 500;
        KinisiRec& l = p.line(3);
        // KinisiNbr 0 marks the slot as not in use.
        l.KinisiNbr = c.inUse ? 3 : 0;
        l.LogPrimeLog = QString::fromLatin1(c.prime);
        l.TaxisEnimSyn = c.enimSyn;
        l.KathariAxia = 100;
        l.AxiaFPA = 24;
        l.TotalAxia = 124;
        const documents::MovementSums s = documents::movementSums(p, c.foreign);
        EXPECT_DOUBLE_EQ(s.charge, c.charge);
        EXPECT_DOUBLE_EQ(s.credit, c.credit);
    }
}

// Each line on primary account "10" becomes a fixed asset and the line on "20" does not. Inside
// VAT (NoFPA 0) the asset is valued at the net, 1000 and 200. Outside VAT (NoFPA 1) it takes the
// total, 1240 and 248. Purchase value and residual start equal, and the asset takes the company
// branch (2) and the document's date in both forms.
TEST_F(DocumentSave, FixedAssetsOfLinesOnGroupTen) {
    const struct {
        int noFPA;
        double first, second;
    } cases[] = {{0, 1000, 200}, {1, 1240, 248}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.noFPA);
        co.session().CurrentCompany.NoFPA = c.noFPA;
        DocSpec s;
        s.type = "ΤΑ";
        // A number per case keeps the second store from clashing with the first.
        const QByteArray number = QByteArray::number(++n);
        s.number = number.constData();
        s.companyBranch = 2;
        s.lines = {{"2/10/00/1/1", 1000, 240}, {"2/20/00/1/1", 50, 12}, {"2/10/01/1/1", 200, 48}};
        const documents::SaveResult r = insert(doc(s));
        ASSERT_EQ(r.status, SaveStatus::Stored);
        EXPECT_EQ(r.fixedAssets, 2);
        const auto pag = db().select(QStringLiteral("SELECT YpokCode, AxiaAgoras, RestAxia, BuyDate, BuyDateForShow, Code, Descr "
                                                    "FROM %1 WHERE ParAA = ? ORDER BY AA")
                                         .arg(db().qualified(Scope::Company, QStringLiteral("Pag"))),
                                     {r.AA});
        ASSERT_EQ(pag.size(), 2);
        const double values[] = {c.first, c.second};
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(pag[i][0].toInt(), 2);
            EXPECT_DOUBLE_EQ(pag[i][1].toDouble(), values[i]);
            EXPECT_DOUBLE_EQ(pag[i][2].toDouble(), values[i]);
            EXPECT_EQ(pag[i][3].toString(), QStringLiteral("2024/03/15"));
            EXPECT_EQ(pag[i][4].toString(), QStringLiteral("15/03/2024"));
            // Code and description are left empty, whether stored as NULL or as empty text.
            EXPECT_EQ(pag[i][5].toString(), QString());
            EXPECT_EQ(pag[i][6].toString(), QString());
        }
    }
    // A document without lines on group "10" creates none.
    DocSpec s;
    s.type = "ΤΑ";
    s.number = "99";
    s.lines = {{"2/20/00/1/1", 50, 12}};
    EXPECT_EQ(insert(doc(s)).fixedAssets, 0);
}

// A line on group "10" whose fixed asset would be out of the bounds of the fixed-asset store (a
// negative purchase value and residual: the line's net, or its total for a company outside VAT)
// refuses the whole save by the line's number, with the store's words for the figure, and writes
// nothing: neither the document, its lines, movements and counters, nor an asset of another line.
// A value of 0 is within the bounds.
TEST_F(DocumentSave, ALineWhoseFixedAssetIsOutOfBoundsRefusesTheSave) {
    // Refusals quote the document, the line number and the purchase value in Greek format, e.g.
    // -1.000,00. The fourth case has net 100 and VAT -200, so its total is -100. It is refused
    // outside VAT, where the total counts, and stored inside VAT, where the positive net counts.
    const struct {
        const char* name;
        int noFPA;
        std::vector<LineSpec> lines;
        const char* refusal;  // null: stored
    } cases[] = {
        {"a negative net", 0, {{"2/10/00/1/1", -100, -24}},
         "Το παραστατικό ΤΑ 1 της 15/03/2024 δεν αποθηκεύτηκε: το πάγιο της γραμμής 1 δεν καταχωρείται. Η αξία αγοράς "
         "του παγίου (-100,00) δεν μπορεί να είναι αρνητική."},
        {"a negative cent", 0, {{"2/10/00/1/1", -0.01, 0}},
         "Το παραστατικό ΤΑ 2 της 15/03/2024 δεν αποθηκεύτηκε: το πάγιο της γραμμής 1 δεν καταχωρείται. Η αξία αγοράς "
         "του παγίου (-0,01) δεν μπορεί να είναι αρνητική."},
        {"the second asset line negative, after one within bounds", 0,
         {{"2/10/00/1/1", 1000, 240}, {"2/20/00/1/1", 50, 12}, {"2/10/01/1/1", -200, -48}},
         "Το παραστατικό ΤΑ 3 της 15/03/2024 δεν αποθηκεύτηκε: το πάγιο της γραμμής 3 δεν καταχωρείται. Η αξία αγοράς "
         "του παγίου (-200,00) δεν μπορεί να είναι αρνητική."},
        {"outside VAT: a negative total", 1, {{"2/10/00/1/1", 100, -200}},
         "Το παραστατικό ΤΑ 4 της 15/03/2024 δεν αποθηκεύτηκε: το πάγιο της γραμμής 1 δεν καταχωρείται. Η αξία αγοράς "
         "του παγίου (-100,00) δεν μπορεί να είναι αρνητική."},
        {"inside VAT the net counts: a negative total is no asset figure", 0, {{"2/10/00/1/1", 100, -200}}, nullptr},
        {"a value of 0", 0, {{"2/10/00/1/1", 0, 0}}, nullptr},
        {"a negative line off group 10 writes no asset", 0, {{"2/20/00/1/1", -50, -12}}, nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        co.session().CurrentCompany.NoFPA = c.noFPA;
        DocSpec s;
        s.type = "ΤΑ";
        // The number follows the case order, which is why the expected refusals read "ΤΑ 1" to "ΤΑ
        // 4".
        const QByteArray number = QByteArray::number(++n);
        s.number = number.constData();
        s.lines = c.lines;
        const QString before = snapshot();
        const documents::SaveResult r = insert(doc(s));
        if (!c.refusal) {
            EXPECT_EQ(r.status, SaveStatus::Stored) << str(r.refusal);
            // Stored cases are not compared with the snapshot. Their asset rows stay for the cases
            // after them.
            continue;
        }
        EXPECT_EQ(r.status, SaveStatus::BadAmount);
        EXPECT_EQ(str(r.refusal), c.refusal);
        EXPECT_EQ(snapshot(), before);
        EXPECT_FALSE(db().inTransaction());
    }

    // A rewrite that would store such an asset keeps the document as stored, with its asset.
    co.session().CurrentCompany.NoFPA = 0;
    DocSpec s;
    s.type = "ΤΑ";
    s.number = "50";
    s.lines = {{"2/10/00/1/1", 1000, 240}};
    ParastatRec p = stored(s);
    const QString before = snapshot();
    // Line and header are made negative together so they still agree. The refusal therefore comes
    // from the asset bound and not from the consistency check.
    p.line(1).KathariAxia = -1000;
    p.line(1).AxiaFPA = -240;
    p.line(1).TotalAxia = -1240;
    p.KathariAxia = -1000;
    p.AxiaFPA = -240;
    p.TotalAxia = -1240;
    const documents::SaveResult r = rewrite(p);
    EXPECT_EQ(r.status, SaveStatus::BadAmount);
    EXPECT_EQ(str(r.refusal), "Το παραστατικό ΤΑ 50 της 15/03/2024 δεν αποθηκεύτηκε: το πάγιο της γραμμής 1 δεν "
                              "καταχωρείται. Η αξία αγοράς του παγίου (-1.000,00) δεν μπορεί να είναι αρνητική.");
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count(Scope::Company, "Pag", QStringLiteral("ParAA = ? AND AxiaAgoras = 1000 AND RestAxia = 1000"), {p.AA}), 1);
}

// ---- A rewrite -------------------------------------------------------------------------------

TEST_F(DocumentSave, RewriteReplacesAssetsAndMovementsFoundFromTheStoredDocument) {
    DocSpec s;
    s.type = "ΤΑ";
    s.lines = {{"2/10/00/1/1", 1000, 240}};
    ParastatRec p = stored(s);
    // Setup: the stored asset gets two depreciation rows. A second asset and a movement, both
    // dated 2023 and both with the same ParAA, stand for another fiscal year's document. The
    // rewrite must leave those alone.
    const QString pag = db().qualified(Scope::Company, QStringLiteral("Pag"));
    const QString aposv = db().qualified(Scope::Company, QStringLiteral("PagAposv"));
    const int asset = db().scalar(QStringLiteral("SELECT AA FROM %1 WHERE ParAA = ?").arg(pag), {p.AA}).toInt();
    db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, 1, 100), (?, 2, 100)").arg(aposv),
              {asset, asset});
    // A document of another fiscal year with the same AA: its asset, depreciation and movement stay.
    db().exec(QStringLiteral("INSERT INTO %1 (YpokCode, AxiaAgoras, BuyDate, ParAA) VALUES (0, 500, '2023/05/05', ?)").arg(pag),
              {p.AA});
    // The AA of the 2023 asset just inserted.
    const int otherAsset = int(db().lastInsertId());
    db().exec(QStringLiteral("INSERT INTO %1 (PagioAA, XrisiCode, AposvAxia) VALUES (?, 1, 50)").arg(aposv), {otherAsset});
    movements::SynalagRec other;
    other.SynAFM = QString::fromLatin1(kCustomer);
    other.KinDate = QStringLiteral("2023/05/05");
    other.KinisiType = 2;
    other.Poso = 620;
    other.ParAA = p.AA;
    movements::insertMovement(db(), other);

    // Amounts changed: the asset is made again with its new value, without depreciation rows.
    p.line(1).KathariAxia = 2000;
    p.line(1).AxiaFPA = 480;
    p.line(1).TotalAxia = 2480;
    p.KathariAxia = 2000;
    p.AxiaFPA = 480;
    p.TotalAxia = 2480;
    documents::SaveResult r = rewrite(p);
    ASSERT_EQ(r.status, SaveStatus::Stored);
    EXPECT_EQ(r.AA, p.AA);
    EXPECT_EQ(r.fixedAssets, 1);
    const auto assets = db().select(QStringLiteral("SELECT AA, AxiaAgoras FROM %1 WHERE ParAA = ? AND BuyDate = '2024/03/15'").arg(pag),
                                    {p.AA});
    ASSERT_EQ(assets.size(), 1);
    // The asset is written as a new row, not updated in place. The old asset's depreciation rows
    // are removed with it.
    EXPECT_NE(assets[0][0].toInt(), asset);
    EXPECT_DOUBLE_EQ(assets[0][1].toDouble(), 2000);
    EXPECT_EQ(count(Scope::Company, "PagAposv", QStringLiteral("PagioAA = ?"), {asset}), 0);
    EXPECT_EQ(count(Scope::Company, "Pag", QStringLiteral("AA = ?"), {otherAsset}), 1);
    EXPECT_EQ(count(Scope::Company, "PagAposv", QStringLiteral("PagioAA = ?"), {otherAsset}), 1);
    auto rows = movementsOf(p.AA);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_DOUBLE_EQ(rows[0].Poso, 2480);
    // The 2023 movement with the same ParAA is untouched.
    EXPECT_EQ(movementsOf(p.AA, "2023/05/05").size(), 1);

    // New date and a line moved off group "10": the stored asset and movements go, none come.
    p.ParDate = QStringLiteral("20/03/2024");
    p.line(1).LogPrimeLog = QStringLiteral("20");
    r = rewrite(p);
    ASSERT_EQ(r.status, SaveStatus::Stored);
    EXPECT_EQ(r.fixedAssets, 0);
    // The asset dated 2024/03/15 is found and removed even though the document now carries 20/03.
    // The lookup uses what is stored, not the record being written.
    EXPECT_EQ(count(Scope::Company, "Pag", QStringLiteral("ParAA = ?"), {p.AA}), 1);  // the other year's
    EXPECT_EQ(movementsOf(p.AA).size(), 0);
    // The movement is written again under the new date.
    rows = movementsOf(p.AA, "2024/03/20");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].KinDateForShow, QStringLiteral("20/03/2024"));
    EXPECT_EQ(movementsOf(p.AA, "2023/05/05").size(), 1);
}

// A rewrite lowers the counters of the old account, counterparty and branch, then raises those of
// the new ones. Syn and SynYpok counters are zeroed at the start of each case, so the expected
// counts are absolute.
TEST_F(DocumentSave, RewriteMovesTheCountersOfLinesAndCounterparties) {
    addBranchOfCustomer("ΚΑΤΑΣΤΗΜΑ 2");
    const int log1 = logCounter("1/70/00/1/1"), log3 = logCounter("1/70/00/1/3");
    const struct Case {
        const char* name;
        const char* fromAfm;
        const char* fromBranch;
        const char* toAfm;
        const char* toBranch;
        int customer, branch, foreign;  // the counters after the rewrite
    } cases[] = {
        {"amounts only", kCustomer, "", kCustomer, "", 1, 0, 0},
        {"amounts only, with a branch", kCustomer, "ΚΑΤΑΣΤΗΜΑ 2", kCustomer, "ΚΑΤΑΣΤΗΜΑ 2", 1, 1, 0},
        {"other counterparty", kCustomer, "", kForeign, "", 0, 0, 1},
        {"a branch named", kCustomer, "", kCustomer, "ΚΑΤΑΣΤΗΜΑ 2", 1, 1, 0},
        {"the branch taken away", kCustomer, "ΚΑΤΑΣΤΗΜΑ 2", kCustomer, "", 1, 0, 0},
        {"counterparty taken away", kCustomer, "", nullptr, "", 0, 0, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().exec(QStringLiteral("UPDATE %1 SET IsActive = 0").arg(db().qualified(Scope::Shared, QStringLiteral("Syn"))));
        db().exec(QStringLiteral("UPDATE %1 SET IsActive = 0").arg(db().qualified(Scope::Shared, QStringLiteral("SynYpok"))));
        DocSpec s;
        const QByteArray number = QByteArray::number(++n);
        s.number = number.constData();
        s.afm = c.fromAfm;
        s.branch = c.fromBranch;
        s.lines = {{"1/70/00/1/1", 100, 24}};
        // Each case stores a fresh document on 1/70/00/1/1, so that counter must read log1 + 1
        // again. The previous case's rewrite has already lowered it back.
        ParastatRec p = stored(s);
        ASSERT_EQ(logCounter("1/70/00/1/1"), log1 + 1);

        s.afm = c.toAfm;
        s.branch = c.toBranch;
        s.lines = {{"1/70/00/1/3", 200, 0}};
        ParastatRec changed = doc(s);
        // The changed record takes the stored AA so the rewrite targets that document.
        changed.AA = p.AA;
        ASSERT_EQ(rewrite(changed).status, SaveStatus::Stored);
        EXPECT_EQ(synCounter(kCustomer), c.customer);
        EXPECT_EQ(branchCounter(kCustomer, "ΚΑΤΑΣΤΗΜΑ 2"), c.branch);
        EXPECT_EQ(synCounter(kForeign), c.foreign);
        EXPECT_EQ(logCounter("1/70/00/1/1"), log1);
        EXPECT_EQ(logCounter("1/70/00/1/3"), log3 + 1);
        const auto lines = db().select(QStringLiteral("SELECT LogFPAKat, TotalAxia FROM %1 WHERE ParAA = ?")
                                           .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                                       {p.AA});
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(lines[0][0].toInt(), 3);
        EXPECT_DOUBLE_EQ(lines[0][1].toDouble(), 200);
        // Put the account counters back for the next case.
        db().exec(QStringLiteral("DELETE FROM %1 WHERE AA = ?").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {p.AA});
        db().exec(QStringLiteral("UPDATE %1 SET IsActive = ? WHERE Type = 1 AND PrimeLog = '70' AND SecLog = '00' AND FPAType = 1 "
                                 "AND FPAKat = 3")
                      .arg(db().qualified(Scope::Shared, QStringLiteral("Log"))),
                  {log3});
    }
}

// Counters are not clamped at zero. After the Syn counters are zeroed, moving the document from
// kCustomer to kForeign takes kCustomer to -1.
TEST_F(DocumentSave, CounterpartyCountersFallBelowZero) {
    ParastatRec p = stored(twoLines());
    db().exec(QStringLiteral("UPDATE %1 SET IsActive = 0").arg(db().qualified(Scope::Shared, QStringLiteral("Syn"))));
    p.CustAFM = QString::fromLatin1(kForeign);
    ASSERT_EQ(rewrite(p).status, SaveStatus::Stored);
    EXPECT_EQ(synCounter(kCustomer), -1);
    EXPECT_EQ(synCounter(kForeign), 1);
}

// Only the first special tax is counted. Each rewrite lowers the stored tax's counter and raises
// the new one's. Two rewrites with the same tax, or with none, leave the counters unchanged.
TEST_F(DocumentSave, RewriteLowersTheStoredSpecialTax) {
    addTax("ΦΟΡΟΣ Α");
    addTax("ΦΟΡΟΣ Β");
    ParastatRec p = doc(twoLines());
    p.EForosDescr = u8("ΦΟΡΟΣ Α");
    p.EForosDescr2 = u8("ΦΟΡΟΣ Β");  // the second special tax is never counted
    // The new AA is kept so every rewrite below targets this document.
    p.AA = insert(p).AA;
    EXPECT_EQ(taxCounter("ΦΟΡΟΣ Α"), 1);
    EXPECT_EQ(taxCounter("ΦΟΡΟΣ Β"), 0);

    const struct {
        const char* first;  // the first special tax the rewritten document carries
        int a, b;
    } steps[] = {{"ΦΟΡΟΣ Β", 0, 1}, {"ΦΟΡΟΣ Β", 0, 1}, {"", 0, 0}, {"", 0, 0}, {"ΦΟΡΟΣ Α", 1, 0}};
    for (const auto& st : steps) {
        p.EForosDescr = u8(st.first);
        // The second tax is cleared so each step changes only the first, the one that is counted.
        p.EForosDescr2.clear();
        ASSERT_EQ(rewrite(p).status, SaveStatus::Stored);
        EXPECT_EQ(taxCounter("ΦΟΡΟΣ Α"), st.a) << st.first;
        EXPECT_EQ(taxCounter("ΦΟΡΟΣ Β"), st.b) << st.first;
    }
}

// Columns written outside the save (AAArticle and the myDATA mark, uid and cancellation mark)
// survive a rewrite. Aitia is replaced. A 13-character number is stored as its first 10 characters
// in ParNbr and the rest, "123", in ParNbrPart2.
TEST_F(DocumentSave, RewriteKeepsTheFinalisationNumberAndTheMyDataColumns) {
    ParastatRec p = stored(twoLines());
    const QString parastat = db().qualified(Scope::Year, QStringLiteral("Parastat"));
    db().exec(QStringLiteral("UPDATE %1 SET AAArticle = 7, InvoiceMark = 'M-1', InvoiceUid = 'U-1', CancellationMark = 'C-1' "
                             "WHERE AA = ?")
                  .arg(parastat),
              {p.AA});
    p.Aitia = u8("Νέα αιτιολογία");
    p.ParNbr = QStringLiteral("1234567890123");
    ASSERT_EQ(rewrite(p).status, SaveStatus::Stored);
    const auto row = db().select(
        QStringLiteral("SELECT AAArticle, InvoiceMark, InvoiceUid, CancellationMark, Aitia, ParNbr, ParNbrPart2 FROM %1 WHERE AA = ?")
            .arg(parastat),
        {p.AA});
    ASSERT_EQ(row.size(), 1);
    EXPECT_EQ(row[0][0].toInt(), 7);
    EXPECT_EQ(row[0][1].toString(), QStringLiteral("M-1"));
    EXPECT_EQ(row[0][2].toString(), QStringLiteral("U-1"));
    EXPECT_EQ(row[0][3].toString(), QStringLiteral("C-1"));
    EXPECT_EQ(str(row[0][4].toString()), "Νέα αιτιολογία");
    EXPECT_EQ(row[0][5].toString(), QStringLiteral("1234567890"));
    EXPECT_EQ(row[0][6].toString(), QStringLiteral("123"));
}

// The rich document is inserted and its header captured. Then a plain document is stored and the
// rich fields are rewritten onto its AA. Any column the rewrite writes differently from the insert
// shows up as a differing cell.
TEST_F(DocumentSave, ARewriteWritesTheHeaderAsANewSaveDoes) {
    addTax("ΦΟΡΟΣ Α");
    addBranchOfCustomer("ΚΑΤΑΣΤΗΜΑ 2");
    // Every column the header is made of holds a value of its own.
    DocSpec s = twoLines("ΤΑ");
    s.date = "20/04/2024";
    s.number = "1234567890ΑΒΓ";
    s.series = "Σ";
    s.branch = "ΚΑΤΑΣΤΗΜΑ 2";
    s.companyBranch = 3;
    s.payType = 1;
    ParastatRec rich = doc(s);
    rich.KathFPA = 2;
    rich.CountryType = 1;
    rich.Aitia = u8("Αγορά παγίων");
    rich.Senario = u8("ΣΕΝΑΡΙΟ 1");
    rich.IsParoxi = true;
    rich.EForosDescr = u8("ΦΟΡΟΣ Α");
    rich.EForosPoso = 3.5;
    rich.EForosToSyn = 1;
    rich.EForosDescr2 = u8("ΤΕΛΟΣ");
    rich.EForosPoso2 = 1.25;
    rich.TamiakiCode = u8("ΤΑΜ-9");
    rich.SendParToMyData = 1;
    const QString parastat = db().qualified(Scope::Year, QStringLiteral("Parastat"));
    // The stored header but its AA, as text.
    const auto header = [&](int aa) {
        QStringList cells;
        for (const QVariant& v : db().select(QStringLiteral("SELECT * FROM %1 WHERE AA = ?").arg(parastat), {aa}).value(0))
            cells << v.toString();
        // AA is the first column and differs between the two rows, so it is dropped.
        cells.removeFirst();
        return str(cells.join(QLatin1Char('|')));
    };
    const int aa = insert(rich).AA;
    const std::string inserted = header(aa);
    // Removing the inserted header keeps the rewrite from being refused as a duplicate of it. It
    // has the same expense type, date, number and counterparty.
    db().exec(QStringLiteral("DELETE FROM %1").arg(parastat));

    ParastatRec plain = stored(twoLines());
    rich.AA = plain.AA;
    ASSERT_EQ(rewrite(rich).status, SaveStatus::Stored);
    EXPECT_EQ(header(plain.AA), inserted);
}

TEST_F(DocumentSave, RefusedRewritesWriteNothing) {
    const ParastatRec first = stored(twoLines());
    DocSpec s = twoLines();
    s.number = "18";
    const ParastatRec second = stored(s);

    // AA 99 has no stored document, so the rewrite reports Missing. Number 17 is taken by the
    // first document, so the second, renumbered to 17, reports Duplicate.
    ParastatRec missing = second;
    missing.AA = 99;
    ParastatRec clash = second;
    clash.ParNbr = QStringLiteral("17");
    const struct {
        const char* name;
        const ParastatRec& doc;
        SaveStatus expected;
    } cases[] = {{"missing", missing, SaveStatus::Missing}, {"duplicate of another", clash, SaveStatus::Duplicate}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = snapshot();
        // The session holds the first document before each call. The checks after show a refused
        // rewrite neither writes data nor replaces the session record.
        current() = first;
        EXPECT_EQ(rewrite(c.doc).status, c.expected);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(current().AA, first.AA);
        EXPECT_EQ(current().ParNbr.str(), QStringLiteral("17"));
    }
    // A document is no duplicate of itself.
    EXPECT_EQ(rewrite(first).status, SaveStatus::Stored);
}

// ---- The delete undoes the save ----------------------------------------------------------------

TEST_F(DocumentSave, ADeleteUndoesEveryRowAndCounterOfTheSaves) {
    addTax("ΦΟΡΟΣ Α");
    addTax("ΦΟΡΟΣ Β");
    addBranchOfCustomer("ΚΑΤΑΣΤΗΜΑ 2");
    // The line on "10" adds a fixed asset. Two lines on 2/20/00/1/1 raise that counter twice, so
    // the delete must undo both rises.
    const std::vector<LineSpec> lines = {{"2/10/00/1/1", 1000, 240}, {"2/20/00/1/1", 50, 12}, {"2/20/00/1/1", 10, 2.4}};
    const struct Case {
        const char* name;
        DocSpec first;
        const char* firstTax;
        std::optional<DocSpec> changed;  // a rewrite before the delete
        const char* changedTax;
    } cases[] = {
        {"expense on credit with a branch and an asset", {"ΤΑ", "15/03/2024", "17", kCustomer, lines, 2, "ΚΑΤΑΣΤΗΜΑ 2"},
         "ΦΟΡΟΣ Α", std::nullopt, ""},
        {"income in cash", {"ΤΠ", "15/03/2024", "17", kCustomer, {{"1/70/00/1/1", 100, 24}}, 1}, "", std::nullopt, ""},
        {"no counterparty, in cash", {"ΤΑ", "15/03/2024", "17", nullptr, lines, 1}, "ΦΟΡΟΣ Α", std::nullopt, ""},
        {"header alone", {"ΤΠ", "15/03/2024", "17", kCustomer, {}, 1}, "", std::nullopt, ""},
        {"changed counterparty, branch, date, lines and tax",
         {"ΤΑ", "15/03/2024", "17", kCustomer, lines, 2, "ΚΑΤΑΣΤΗΜΑ 2"}, "ΦΟΡΟΣ Α",
         DocSpec{"ΤΑ", "20/03/2024", "18", kForeign, {{"2/10/01/1/1", 300, 72}}, 1}, "ΦΟΡΟΣ Β"},
        {"changed to no counterparty", {"ΤΠ", "15/03/2024", "17", kCustomer, {{"1/70/00/1/1", 100, 24}}, 2}, "",
         DocSpec{"ΤΠ", "15/03/2024", "17", nullptr, {{"1/70/00/1/2", 50, 6.5}}, 1}, "ΦΟΡΟΣ Α"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = snapshot();
        ParastatRec p = doc(c.first);
        p.EForosDescr = u8(c.firstTax);
        p.AA = insert(p).AA;
        // A non-zero AA shows the insert stored the document.
        ASSERT_NE(p.AA, 0);
        if (c.changed) {
            ParastatRec changed = doc(*c.changed);
            changed.EForosDescr = u8(c.changedTax);
            changed.AA = p.AA;
            ASSERT_EQ(rewrite(changed).status, SaveStatus::Stored);
        }
        // The save must have changed something, or the equality after the delete would prove
        // nothing.
        ASSERT_NE(snapshot(), before);
        EXPECT_EQ(documents::deleteDocument(p.AA), documents::DeleteStatus::Deleted);
        // The delete must restore every table in the snapshot, counters included. Where a rewrite
        // came between, that means undoing the rewritten state: new counterparty, branch, date,
        // lines and tax.
        EXPECT_EQ(str(snapshot()), str(before));
    }
}

// ---- Failures ----------------------------------------------------------------------------------

TEST_F(DocumentSave, AStorageFailureMidwayRollsEverythingBack) {
    DocSpec s;
    s.type = "ΤΑ";
    s.lines = {{"2/10/00/1/1", 1000, 240}};
    const ParastatRec p = doc(s);
    // The fixed assets are written after the header, the lines and the counters.
    db().exec(QStringLiteral("DROP TABLE %1").arg(db().qualified(Scope::Company, QStringLiteral("Pag"))));
    const QString before = snapshot();
    // A value the failed save must leave in the session record.
    current().AA = 5;
    EXPECT_THROW(insert(p), DbError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(count(Scope::Year, "Parastat"), 0);
    EXPECT_EQ(current().AA, 5);
    EXPECT_FALSE(db().inTransaction());
}

// A save that fails while writing its header and lines, with the document list's cursors open
// on the year's documents: nothing is stored, and once the save has rolled back the documents'
// cursor stands on a row that is there, not on the one the failed save had posted.
TEST_F(DocumentSave, AFailedHeaderAndLinesWriteLeavesTheOpenCursorsOnStoredRows) {
    const ParastatRec first = stored(twoLines());
    // The document list's cursors on headers and lines, opened and placed on the first stored
    // document before the failing save.
    Table& par = co.root.dm().tbl(QStringLiteral("tblParastat"));
    Table& kin = co.root.dm().tbl(QStringLiteral("tblKin"));
    par.open();
    kin.open();
    ASSERT_TRUE(par.findKey({first.AA}));
    DocSpec s = twoLines();
    s.number = "18";
    ParastatRec p = doc(s);
    // Both lines carry number 1. The second line insert breaks the key after the header is posted.
    p.line(2).KinisiNbr = 1;  // two lines with one number: the second insert breaks the key
    const QString before = snapshot();
    EXPECT_THROW(insert(p), DbError);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(par.state(), Table::Browse);
    EXPECT_EQ(kin.state(), Table::Browse);
    // Once rolled back, the header cursor is in Browse state on the first document, not on the
    // header the failed save posted.
    EXPECT_EQ(par.asInteger(QStringLiteral("AA")), first.AA);

    // The same document with its numbers right goes through; the cursors stand on what it wrote.
    p.line(2).KinisiNbr = 2;
    const documents::SaveResult r = insert(p);
    ASSERT_EQ(r.status, SaveStatus::Stored);
    EXPECT_EQ(par.asInteger(QStringLiteral("AA")), r.AA);
    EXPECT_EQ(kin.asInteger(QStringLiteral("ParAA")), r.AA);
    // After a successful save the cursors stand on the new header and its last written line,
    // number 2.
    EXPECT_EQ(kin.asInteger(QStringLiteral("KinisiNbr")), 2);
}

// Each case runs through inconsistencyRefusal and then through a save, both as an insert and as a
// rewrite of the kept document. Header totals are compared with the sums of the line totals, not
// with net plus VAT. A line total of 130 (not 124) is accepted when the header total is 186,50 =
// 180,50 + 6.
TEST_F(DocumentSave, AHeaderThatDisagreesWithItsLinesIsRefusedAndNothingIsWritten) {
    const ParastatRec kept = stored(twoLines());
    const QString name = u8("Το παραστατικό ΤΠ 17 της 15/03/2024 δεν αποθηκεύτηκε: ");
    const QString sums = u8("τα ποσά του (Αξία %1, Φ.Π.Α. %2, Σύνολο %3) δεν συμφωνούν με τα αθροίσματα των γραμμών του "
                            "(150,00, 30,50, 180,50).");
    const struct {
        const char* what;
        std::function<void(ParastatRec&)> spoil;
        QString refusal;  // empty: stored
    } cases[] = {
        {"as typed", [](ParastatRec&) {}, {}},
        {"a net a cent off", [](ParastatRec& p) { p.KathariAxia = 150.01; },
         name + sums.arg(u8("150,01"), u8("30,50"), u8("180,50"))},
        {"the VAT of one line only", [](ParastatRec& p) { p.AxiaFPA = 24; }, name + sums.arg(u8("150,00"), u8("24,00"), u8("180,50"))},
        {"a line retyped after the totals",
         [](ParastatRec& p) {
             p.line(1).KathariAxia = 250;
             p.line(1).AxiaFPA = 60;
             p.line(1).TotalAxia = 310;
         },
         name + u8("τα ποσά του (Αξία 150,00, Φ.Π.Α. 30,50, Σύνολο 180,50) δεν συμφωνούν με τα αθροίσματα των γραμμών του "
                   "(300,00, 66,50, 366,50).")},
        {"a line's typed total above its net and VAT, in the header too",
         [](ParastatRec& p) {
             p.line(1).TotalAxia = 130;
             p.TotalAxia = 186.5;
         },
         {}},
        {"amounts without lines",
         [](ParastatRec& p) {
             // Every slot is emptied but the header keeps 180,50, which gets its own message.
             // Clearing the header too is accepted.
             for (KinisiRec& l : p.Lines) l = KinisiRec();
         },
         name + u8("έχει ποσά (Αξία, Φ.Π.Α., Σύνολο) χωρίς καμία γραμμή.")},
        {"neither amounts nor lines",
         [](ParastatRec& p) {
             for (KinisiRec& l : p.Lines) l = KinisiRec();
             p.KathariAxia = p.AxiaFPA = p.TotalAxia = 0;
         },
         {}},
    };
    for (const auto& c : cases) {
        for (const bool isRewrite : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (isRewrite ? " rewrite" : " insert"));
            ParastatRec p = isRewrite ? kept : doc(twoLines());
            // The insert reuses number 17 from the kept document. Reporting Inconsistent rather
            // than Duplicate shows the amounts are checked first.
            if (!isRewrite) p.ParNbr = QStringLiteral("17");
            c.spoil(p);
            EXPECT_EQ(documents::inconsistencyRefusal(p).value_or(QString()), c.refusal);
            // Accepted cases skip the save; only the check's empty answer is tested.
            if (c.refusal.isEmpty()) continue;
            const QString before = snapshot();
            // The session holds the kept document, so the check after the call shows the refused
            // save left the caller's record as it was.
            current() = kept;
            const documents::SaveResult r = isRewrite ? rewrite(p) : insert(p);
            EXPECT_EQ(r.status, SaveStatus::Inconsistent);
            EXPECT_EQ(r.refusal, c.refusal);
            EXPECT_EQ(snapshot(), before);
            EXPECT_EQ(current().AA, kept.AA);  // the caller's record as it was
            EXPECT_FALSE(db().inTransaction());
        }
    }
}

TEST_F(DocumentSave, AnAmountThatIsNoNumberOrOutOfRangeIsRefusedByItsOwnMessage) {
    const ParastatRec kept = stored(twoLines());
    const QString name = u8("Το παραστατικό ΤΠ 17 της 15/03/2024 δεν αποθηκεύτηκε: ");
    const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
    const auto zeroLines = [](ParastatRec& p) {
        for (int n : {1, 2}) p.line(n).KathariAxia = p.line(n).AxiaFPA = p.line(n).TotalAxia = 0;
        p.KathariAxia = p.AxiaFPA = p.TotalAxia = 0;
    };
    const QString beyond = u8(") ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).");
    // One line of `amount` (no VAT) and a header that agrees with it.
    const auto oneLineOf = [&](double amount) {
        // amount is copied into the returned function, which runs after oneLineOf returns.
        // zeroLines is taken by reference and lives for the whole test.
        return [&, amount](ParastatRec& p) {
            zeroLines(p);
            p.line(1).KathariAxia = p.line(1).TotalAxia = amount;
            p.KathariAxia = p.TotalAxia = amount;
        };
    };
    const struct {
        const char* what;
        std::function<void(ParastatRec&)> spoil;
        QString refusal;  // empty: stored
    } cases[] = {
        {"an infinite header over lines of 0",
         [&](ParastatRec& p) {
             // Infinity is refused as "not a number", with "άπειρο" in the message. NaN is quoted
             // as "μη ορισμένη τιμή".
             zeroLines(p);
             p.KathariAxia = p.TotalAxia = inf;
         },
         name + u8("το ποσό «Αξία» του παραστατικού δεν είναι αριθμός (άπειρο).")},
        {"a header VAT that is no number", [&](ParastatRec& p) { p.AxiaFPA = nan; },
         name + u8("το ποσό «Φ.Π.Α.» του παραστατικού δεν είναι αριθμός (μη ορισμένη τιμή).")},
        {"a line's total at minus infinity", [&](ParastatRec& p) { p.line(2).TotalAxia = -inf; },
         name + u8("το ποσό «Σύνολο» της γραμμής 2 δεν είναι αριθμός (-άπειρο).")},
        {"a line and its header at -9·10^16",
         [&](ParastatRec& p) {
             p.line(1).KathariAxia = p.line(1).TotalAxia = -9e16;
             p.line(1).AxiaFPA = 0;
             p.KathariAxia = -9e16 + 50;
             p.AxiaFPA = 6.5;
             p.TotalAxia = -9e16 + 56.5;
         },
         name + u8("το ποσό «Αξία» της γραμμής 1 (-9 × 10^16") + beyond},
        {"a line at 10^300, said in a few characters", oneLineOf(1e300),
         name + u8("το ποσό «Αξία» της γραμμής 1 (1 × 10^300") + beyond},
        {"a line of 20 digits", oneLineOf(12345678901234567890.0),
         name + u8("το ποσό «Αξία» της γραμμής 1 (1,23457 × 10^19") + beyond},
        {"a line at 10^12, which the totals could not show", oneLineOf(1e12),
         name + u8("το ποσό «Αξία» της γραμμής 1 (1.000.000.000.000,00") + beyond},
        {"a header at the limit over lines that sum to it",
         [&](ParastatRec& p) {
             // Each line is 5·10^10, within range. The header's 10^11 is out of range and is named
             // as the document's «Αξία».
             p.line(1).KathariAxia = p.line(1).TotalAxia = 5e10;
             p.line(2).KathariAxia = p.line(2).TotalAxia = 5e10;
             p.line(1).AxiaFPA = p.line(2).AxiaFPA = 0;
             p.KathariAxia = p.TotalAxia = 1e11;
             p.AxiaFPA = 0;
         },
         name + u8("το ποσό «Αξία» του παραστατικού (100.000.000.000,00") + beyond},
        {"a line that shows as the limit (half a cent below it)", oneLineOf(99999999999.995),
         name + u8("το ποσό «Αξία» της γραμμής 1 (100.000.000.000,00") + beyond},
        {"a special tax beyond the limit",
         [&](ParastatRec& p) {
             // A special tax is named by its description in the refusal.
             p.EForosDescr = u8("Χαρτόσημο");
             p.EForosPoso = -2e11;
         },
         name + u8("το ποσό του ειδικού φόρου «Χαρτόσημο» (-200.000.000.000,00") + beyond},
        {"a second special tax that is no number",
         [&](ParastatRec& p) {
             p.EForosDescr2 = u8("Τέλος");
             p.EForosPoso2 = nan;
         },
         name + u8("το ποσό του ειδικού φόρου «Τέλος» δεν είναι αριθμός (μη ορισμένη τιμή).")},
        {"the largest amount it keeps", oneLineOf(99999999999.99), {}},
        {"the largest negative amount it keeps", oneLineOf(-99999999999.99), {}},
    };
    for (const auto& c : cases) {
        for (const bool isRewrite : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (isRewrite ? " rewrite" : " insert"));
            ParastatRec p = isRewrite ? kept : doc(twoLines());
            if (!isRewrite) p.ParNbr = QStringLiteral("17");
            c.spoil(p);
            EXPECT_EQ(documents::inconsistencyRefusal(p).value_or(QString()), c.refusal);
            // Every refusal stays under 200 characters, even for 10^300.
            EXPECT_LT(c.refusal.size(), 200);  // a person reads it: never hundreds of digits
            if (c.refusal.isEmpty()) continue;
            const QString before = snapshot();
            current() = kept;
            const documents::SaveResult r = isRewrite ? rewrite(p) : insert(p);
            EXPECT_EQ(r.status, SaveStatus::BadAmount);
            EXPECT_EQ(r.refusal, c.refusal);
            EXPECT_EQ(snapshot(), before);
            EXPECT_FALSE(db().inTransaction());
        }
    }
}

TEST_F(DocumentSave, EveryAmountIsWrittenInWholeCentsByTheRuleItIsCheckedWith) {
    // A writer other than the window may hand the store amounts finer than a cent that agree with
    // their header in whole cents: the store writes each to the cent as it is shown (half away
    // from zero on its 15 digits), in the header, the lines, the special tax and the movement.
    const double subnormal = std::numeric_limits<double>::denorm_min();
    const struct {
        const char* what;
        double amount;
        double stored;
    } cases[] = {
        {"four decimals", 1234.5678, 1234.57},
        {"under half a cent", 0.004, 0},
        {"a ten-millionth", 1e-7, 0},
        {"a subnormal", subnormal, 0},
        {"a negative subnormal", -subnormal, 0},
        {"half a cent below zero", -0.005, -0.01},
        {"binary 7.17499.., shown 7,18", 7.175, 7.18},
        {"binary 2.67499.., shown 2,68", 2.675, 2.68},
        {"the largest amount with a sub-cent tail", 99999999999.9849, 99999999999.98},
    };
    // Numbers count up from 101, one per case and route, so no save clashes with an earlier one.
    int number = 100;
    for (const auto& c : cases) {
        for (const bool isRewrite : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (isRewrite ? " rewrite" : " insert"));
            DocSpec s;
            s.lines = {{"1/70/00/1/1", 0, 0}};
            const QByteArray nbr = QByteArray::number(++number);
            s.number = nbr.constData();
            // For the rewrite, the document is first stored with zero amounts and then rewritten
            // with the amount under test.
            ParastatRec p = isRewrite ? stored(s) : doc(s);
            // The line's net and total, the header's, and a special tax of that amount; the VAT
            // a sub-cent amount too, below the cent.
            p.line(1).KathariAxia = p.line(1).TotalAxia = c.amount;
            p.line(1).AxiaFPA = 0.001;
            p.KathariAxia = p.TotalAxia = c.amount;
            // The line's VAT of 0,001 and the header's 0,004 both round to 0,00. They agree in
            // whole cents and are stored as 0.
            p.AxiaFPA = 0.004;
            p.EForosDescr = u8("Χαρτόσημο");
            p.EForosPoso = c.amount;
            // The check accepts the record because the amounts agree once rounded to cents, even
            // though they differ below the cent.
            ASSERT_EQ(documents::inconsistencyRefusal(p), std::nullopt);
            const documents::SaveResult r = isRewrite ? rewrite(p) : insert(p);
            ASSERT_EQ(r.status, SaveStatus::Stored);
            const QList<QVariantList> header = db().select(
                QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia, EForosPoso FROM %1 WHERE AA = ?")
                    .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                {r.AA});
            ASSERT_EQ(header.size(), 1);
            // Exact equality: the stored value must be the very double of the rounded cents. For
            // example, 7.175, whose binary value lies just below 7,175, is stored as 7.18, and
            // -0.005 as -0.01.
            EXPECT_EQ(header[0][0].toDouble(), c.stored);
            EXPECT_EQ(header[0][1].toDouble(), 0.0);
            EXPECT_EQ(header[0][2].toDouble(), c.stored);
            EXPECT_EQ(header[0][3].toDouble(), c.stored);
            const QList<QVariantList> line = db().select(
                QStringLiteral("SELECT KathariAxia, AxiaFPA, TotalAxia FROM %1 WHERE ParAA = ?")
                    .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                {r.AA});
            // The line is written with its account, at 0,00 when its total comes to 0, as from the
            // window.
            ASSERT_EQ(line.size(), 1);
            for (const QVariantList& l : line) {
                EXPECT_EQ(l[0].toDouble(), c.stored);
                EXPECT_EQ(l[1].toDouble(), 0.0);
                EXPECT_EQ(l[2].toDouble(), c.stored);
            }
            // A charge of the customer (on credit) by the total, when there is one.
            const QList<movements::SynalagRec> moved = movementsOf(r.AA);
            // A charge is written only when the rounded total is above zero, so amounts that round
            // to 0,00 or to -0,01 give no movement.
            ASSERT_EQ(moved.size(), c.stored > 0 ? 1 : 0);
            for (const movements::SynalagRec& m : moved) EXPECT_EQ(m.Poso, c.stored);
            // What the session holds after the save is what was written.
            EXPECT_EQ(current().line(1).KathariAxia, c.stored);
            EXPECT_EQ(current().EForosPoso, c.stored);
        }
    }
}

TEST_F(DocumentSave, AFailureAtAnyStageRollsTheSaveBack) {
    DocSpec s;
    s.type = "ΤΑ";
    // The kept document has an asset line and is paid in cash. The changed copy differs in
    // counterparty, date and amounts, and the fresh copy (number 18) is a new document to insert.
    s.lines = {{"2/10/00/1/1", 1000, 240}, {"2/20/00/1/1", 10, 2.4}};
    s.payType = 1;
    const ParastatRec kept = stored(s);
    ParastatRec changed = kept;
    changed.CustAFM = QString::fromLatin1(kForeign);
    changed.ParDate = QStringLiteral("20/03/2024");
    changed.line(1).KathariAxia = 3000;
    changed.line(1).TotalAxia = 3240;
    changed.KathariAxia = 3010;
    changed.TotalAxia = 3252.4;
    DocSpec fresh = s;
    fresh.number = "18";
    const ParastatRec other = doc(fresh);

    const struct {
        const char* stage;
        bool isRewrite;
    } cases[] = {{"lines", false}, {"written", false}, {"removed", true}, {"lines", true}, {"written", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stage << (c.isRewrite ? " rewrite" : " insert"));
        const std::string failAt = c.stage;
        // The hook captures failAt by reference. It is replaced on each iteration and cleared
        // after the loop, so it never outlives the string.
        documents::setSaveStageHook([&](const char* stage) {
            if (failAt == stage) throw DbError(QStringLiteral("stage"));
        });
        const QString before = snapshot();
        current() = kept;
        // Each stage's DbError must roll back every write, leave no transaction open and leave the
        // session record as set.
        EXPECT_THROW(c.isRewrite ? rewrite(changed) : insert(other), DbError);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(current().AA, kept.AA);
        EXPECT_EQ(current().ParDate.str(), QStringLiteral("15/03/2024"));
        EXPECT_FALSE(db().inTransaction());
    }
    // With the hook gone both go through.
    documents::setSaveStageHook({});
    EXPECT_EQ(rewrite(changed).status, SaveStatus::Stored);
    EXPECT_EQ(insert(other).status, SaveStatus::Stored);
}

// Pins the exact texts of three store messages, the trailing space of the duplicate message
// included.
TEST(DocumentStoreTexts, Messages) {
    EXPECT_EQ(str(documents::msg::storedDocumentMissing()), "Το παραστατικό δεν βρέθηκε στο αρχείο. Η αποθήκευση ακυρώνεται");
    EXPECT_EQ(str(documents::msg::fixedAssetsWindowMissing()),
              "Η διαχείριση των παγίων δεν είναι διαθέσιμη σε αυτή την έκδοση του προγράμματος.");
    EXPECT_EQ(str(documents::msg::duplicateDocument()),
              "Υπάρχει αποθηκευμένο παραστατικό με ίδια στοιχεία (Ημερομηνία-Τύπο & Αριθμό Παραστατικού). η αποθήκευση "
              "ακυρώνεται ");
}

}  // namespace
