#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SharedRecords.h"
#include "support/TestSupport.h"

using namespace vlt;

namespace {

const QString kAfm = QStringLiteral("123456789");
constexpr int kYear = 7;

using test::str;
template <int N>
std::string str(const FixedText<N>& s) { return s.str().toStdString(); }
std::string str(int v) { return std::to_string(v); }
std::string str(qint64 v) { return std::to_string(v); }
std::string str(bool v) { return v ? "true" : "false"; }
std::string str(double v) { return QString::number(v, 'g', 17).toStdString(); }

// Every field of a line, by name (an independent list of the Kiniseis record).
#define LINE_FIELDS(X)                                                                                   \
    X(KinisiNbr) X(LogCode) X(LogDescr) X(FPAValue) X(MSKK) X(KathariAxia) X(AxiaFPA) X(TotalAxia)      \
    X(LogType) X(LogPrimeLog) X(LogSecLog) X(LogFPAType) X(LogFPAKat) X(EkpFPA) X(TaxisType)            \
    X(TaxisFPAPer) X(TaxisFPAPerCode) X(TaxisFPAEka) X(TaxisFPAEkaCode) X(TaxisE3) X(TaxisE3Code)       \
    X(TaxisE3Prosimo) X(TaxisEnimSyn) X(CalcEForo) X(GoToMYF) X(EidosKinisis) X(MSKKCode) X(ActivityKind) \
    X(MyDataTypeCode) X(MyDataCategoryCode) X(ExeresiFPA)

// Header fields that a save stores and a load gives back.
#define HEADER_FIELDS(X)                                                                                    \
    X(ParType) X(CompYpokCode) X(ParCatType) X(ParDate) X(ParNbr) X(CustAFM) X(YpokDescr) X(KathFPA)       \
    X(CountryType) X(KathariAxia) X(AxiaFPA) X(TotalAxia) X(Senario) X(NoSyn) X(Aitia) X(PayType)          \
    X(IsParoxi) X(EForosDescr) X(EForosPoso) X(EForosToSyn) X(EForosDescr2) X(EForosPoso2) X(TamiakiCode) \
    X(ParSeira) X(SendParToMyData)

// Fields a load clears: not stored, or filled by the document windows.
#define WORKING_FIELDS(X)                                                                                   \
    X(ParCatDescr) X(CompVatCategory) X(CompBranchVatCategory) X(IssuerVatCategory) X(SynVatCategory)      \
    X(SynBranchVatCategory) X(CounterpartyVatCategory) X(CompBranchNumber) X(SynName) X(SynBranchNumber)   \
    X(SynCountryCode) X(SynCity) X(SynPostalCode) X(ParEidosMyData) X(EidosForoyMyData1)                   \
    X(KatForoyMyData1) X(EidosForoyMyData2) X(KatForoyMyData2) X(HasMoreLines)

void expectSameLine(const KinisiRec& a, const KinisiRec& b, int slot) {
#define X(f) EXPECT_EQ(str(a.f), str(b.f)) << "slot " << slot << " field " #f;
    LINE_FIELDS(X)
#undef X
}

// A line whose fields all differ from each other and from those of the other lines.
KinisiRec sampleLine(int k, const QString& mskkCode) {
    KinisiRec l;
    l.KinisiNbr = k * 10;
    l.LogCode = QStringLiteral("7%1.0%1.24").arg(k);
    l.LogDescr = QStringLiteral("Πωλήσεις εμπορευμάτων %1").arg(k);
    l.FPAValue = 20 + k;
    l.MSKK = 0.25 * k + 0.5;
    l.KathariAxia = 100.0 * k + 0.5;
    l.AxiaFPA = 24.0 * k + 0.25;
    l.TotalAxia = 124.0 * k + 0.75;
    l.LogType = 10 + k;
    l.LogPrimeLog = QStringLiteral("7%1").arg(k);
    l.LogSecLog = QStringLiteral("5%1").arg(k);
    l.LogFPAType = 20 + k;
    l.LogFPAKat = 30 + k;
    l.EkpFPA = 40 + k;
    l.TaxisType = 50 + k;
    l.TaxisFPAPer = k % 3 == 1;
    l.TaxisFPAEka = k % 3 == 2;
    l.TaxisE3 = k % 3 == 0;
    l.TaxisFPAPerCode = QStringLiteral("P0%1").arg(k);
    l.TaxisFPAEkaCode = QStringLiteral("E0%1").arg(k);
    l.TaxisE3Code = QStringLiteral("C0%1").arg(k);
    l.TaxisE3Prosimo = k % 2 ? QStringLiteral("+") : QStringLiteral("-");
    l.TaxisEnimSyn = 60 + k;
    l.CalcEForo = 70 + k;
    l.GoToMYF = 80 + k;
    l.EidosKinisis = QStringLiteral("Αμόλυβδη %1").arg(k);
    l.MSKKCode = mskkCode;
    l.ExeresiFPA = 90 + k;
    return l;
}

// A stored line: KinisiNbr, total and both account codes given.
KinisiRec storedLine(int nbr, int logType, const QString& prime, const QString& sec) {
    KinisiRec l;
    l.KinisiNbr = nbr;
    l.LogType = logType;
    l.LogPrimeLog = prime;
    l.LogSecLog = sec;
    l.LogFPAType = 1;
    l.LogFPAKat = 1;
    l.TotalAxia = 10;
    return l;
}

class SharedRecords : public ::testing::Test {
protected:
    test::DataRoot root;

    void SetUp() override {
        root.createCompany(kAfm);
        root.createYear(kAfm, kYear);
        // The shipped starter chart gives way to the accounts each test adds.
        for (const char* t : {"Log", "SecLog", "PrimeLog"}) exec(QStringLiteral("DELETE FROM ") + q(Scope::Shared, t));
    }

    Session& s() { return root.session(); }
    ParastatRec& doc() { return root.session().CurrentParastat; }
    Table& tbl(const char* component) { return root.dm().tbl(QString::fromLatin1(component)); }
    Database& db() { return root.db(); }
    QString q(Scope scope, const char* table) { return db().qualified(scope, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { db().exec(sql, binds); }
    QVariant scalar(const QString& sql, const QVariantList& binds = {}) { return db().scalar(sql, binds); }
    int count(Scope scope, const char* table) {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + q(scope, table)).toInt();
    }

    // Accounts and special taxes are reached by their keys (the account's side, group, category,
    // VAT regime and VAT class; the tax's description), whatever the key columns are named.
    QStringList accountKey() { return tbl("tblLog").def().key; }
    void addAccount(int type, const QString& prime, const QString& sec, int isActive) {
        const QStringList k = accountKey();
        exec(QStringLiteral("INSERT INTO %1 (%2, IsActive) VALUES (?, ?, ?, 1, 1, ?)")
                 .arg(q(Scope::Shared, "Log"), k.join(QLatin1Char(','))),
             {type, prime, sec, isActive});
    }
    int accountUsage(int type, const QString& prime, const QString& sec) {
        const QStringList k = accountKey();
        return scalar(QStringLiteral("SELECT IsActive FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                          .arg(q(Scope::Shared, "Log"), k[0], k[1], k[2]),
                      {type, prime, sec}).toInt();
    }
    void addEForos(const QString& descr, int isActive) {
        exec(QStringLiteral("INSERT INTO %1 (%2, IsActive) VALUES (?, ?)")
                 .arg(q(Scope::Shared, "EForoi"), tbl("tblEForoi").def().key.first()),
             {descr, isActive});
    }
    int eforosUsage(const QString& descr) {
        return scalar(QStringLiteral("SELECT IsActive FROM %1 WHERE %2 = ?")
                          .arg(q(Scope::Shared, "EForoi"), tbl("tblEForoi").def().key.first()),
                      {descr}).toInt();
    }
    void addMskk(const QString& f2, const QString& f3) {
        exec(QStringLiteral("INSERT INTO %1 (Descr, F2, F3) VALUES ('', ?, ?)").arg(q(Scope::Company, "Mskk")), {f2, f3});
    }
    QString parastatColumn(int aa, const char* column) {
        return scalar(QStringLiteral("SELECT \"%1\" FROM %2 WHERE AA = ?").arg(QString::fromLatin1(column), q(Scope::Year, "Parastat")),
                      {aa}).toString();
    }

    // The rows of a year table whose `key` column is `value`, every other column as SQL quotes its
    // value (so 0, 0.0 and '0' differ), one line per row in `order`.
    QString rowImages(const char* table, const char* key, int value, const char* order) {
        QStringList quoted;
        db().forEach(QStringLiteral("PRAGMA %1.table_info(%2)").arg(db().schemaOf(Scope::Year), QString::fromLatin1(table)), {},
                     [&](const Row& r) {
                         if (r.text(1) != QLatin1String(key)) quoted << QStringLiteral("quote(\"%1\")").arg(r.text(1));
                         return true;
                     });
        QStringList out;
        for (const QVariantList& row :
             db().select(QStringLiteral("SELECT %1 FROM %2 WHERE \"%3\" = ? ORDER BY %4")
                             .arg(quoted.join(QStringLiteral(" || '|' || ")), q(Scope::Year, table), QString::fromLatin1(key),
                                  QString::fromLatin1(order)),
                         {value}))
            out << row.value(0).toString();
        return out.join(QLatin1Char('\n'));
    }

    // Saves CurrentParastat the way the document save does: header and lines in one transaction.
    int saveByParts() {
        Table& par = tbl("tblParastat");
        Table& kin = tbl("tblKin");
        par.open();
        kin.open();
        Transaction tx(db());
        par.insert();
        SaveParastat();
        par.post();
        doc().AA = par.asInteger(QStringLiteral("AA"));
        SaveKiniseis();
        tx.commit();
        return doc().AA;
    }

    // Loads the stored document aa into a CurrentParastat full of leftovers.
    void load(int aa) {
        Table& par = tbl("tblParastat");
        tbl("tblKin").open();
        par.open();
        ParastatRec& p = doc();
        p = ParastatRec{};
        p.ParCatDescr = QStringLiteral("left over");
        p.CompVatCategory = p.CompBranchVatCategory = p.IssuerVatCategory = 9;
        p.SynVatCategory = p.SynBranchVatCategory = p.CounterpartyVatCategory = 9;
        p.CompBranchNumber = p.SynBranchNumber = 9;
        p.SynName = QStringLiteral("left over");
        p.SynCountryCode = QStringLiteral("DE");
        p.SynCity = QStringLiteral("left over");
        p.SynPostalCode = QStringLiteral("99999");
        p.ParEidosMyData = p.EidosForoyMyData1 = p.KatForoyMyData1 = p.EidosForoyMyData2 = p.KatForoyMyData2 = 9;
        p.HasMoreLines = true;
        for (int n = 1; n <= kMaxLines; ++n) p.line(n) = sampleLine(n, QStringLiteral("left over"));
        ASSERT_TRUE(par.findKey({aa}));
        LoadParastat();
    }
};

TEST_F(SharedRecords, DocumentRoundTripKeepsEveryColumnOfHeaderAndLines) {
    // Activities: F3 a whole number, not a number, empty; a later row of the same code is not used.
    addMskk(QStringLiteral("A7"), QStringLiteral("7"));
    addMskk(QStringLiteral("BX"), QStringLiteral("abc"));
    addMskk(QStringLiteral("CE"), QString());
    addMskk(QStringLiteral("A7"), QStringLiteral("3"));
    addMskk(QStringLiteral("a7"), QStringLiteral("4"));

    ParastatRec& p = doc();
    p.ParType = 2;
    p.CompYpokCode = 3;
    p.ParCatType = QStringLiteral("ΤΔΑ-01X");
    p.ParDate = QStringLiteral("05/03/2024");
    p.ParNbr = QStringLiteral("ΑΒ12345678ΓΔ90123456789012");
    p.CustAFM = QStringLiteral("098765432");
    p.YpokDescr = QStringLiteral("Υποκατάστημα Πειραιά");
    p.KathFPA = 4;
    p.CountryType = 1;
    p.KathariAxia = 1234.5;
    p.AxiaFPA = 296.25;
    p.TotalAxia = 1530.75;
    p.Senario = QStringLiteral("Αγορές εμπορευμάτων");
    p.NoSyn = true;
    p.Aitia = QStringLiteral("Αιτιολογία της συναλλαγής");
    p.PayType = 2;
    p.IsParoxi = false;
    p.EForosDescr = QStringLiteral("Τέλος χαρτοσήμου");
    p.EForosPoso = 12.25;
    p.EForosToSyn = 1;
    p.EForosDescr2 = QStringLiteral("Εισφορά ΟΓΑ");
    p.EForosPoso2 = 0.75;
    p.TamiakiCode = QStringLiteral("ΤΑΜ-55");
    p.ParSeira = QStringLiteral("ΑΒ12Γ");
    p.SendParToMyData = 1;
    p.AAArticle = 77;                          // set by finalisation only
    p.InvoiceMARK = QStringLiteral("400001");  // set by the myDATA window only
    // Slots with gaps and numbers out of order: the load gives them back sorted in slots 1..4.
    const QString codes[] = {QStringLiteral("A7"), QStringLiteral("BX"), QStringLiteral("CE"), QStringLiteral("ZZ")};
    const int activityKind[] = {7, 0, 0, 0};
    const int savedSlot[] = {5, 2, 9, 20};  // lines 1..4 (KinisiNbr 10..40)
    for (int k = 1; k <= 4; ++k) {
        p.line(savedSlot[k - 1]) = sampleLine(k, codes[k - 1]);
        p.line(savedSlot[k - 1]).MyDataTypeCode = QStringLiteral("E3_561_001");
    }
    const ParastatRec saved = p;

    const int aa = saveByParts();
    ASSERT_GT(aa, 0);
    EXPECT_EQ(parastatColumn(aa, "ParDate"), QStringLiteral("2024/03/05"));
    EXPECT_EQ(parastatColumn(aa, "XrisiCode").toInt(), kYear);
    EXPECT_EQ(parastatColumn(aa, "AAArticle").toInt(), 0);
    EXPECT_EQ(parastatColumn(aa, "InvoiceMark"), QString());
    exec(QStringLiteral("UPDATE %1 SET AAArticle = 15, InvoiceMark = 'ΜΑΡΚ-9' WHERE AA = ?").arg(q(Scope::Year, "Parastat")), {aa});

    load(aa);
    const ParastatRec& got = doc();
    EXPECT_EQ(got.AA, aa);
    EXPECT_EQ(got.AAArticle, 15);
    EXPECT_EQ(got.InvoiceMARK.str(), QStringLiteral("ΜΑΡΚ-9"));
#define X(f) EXPECT_EQ(str(got.f), str(saved.f)) << "header field " #f;
    HEADER_FIELDS(X)
#undef X
    const ParastatRec blank;
#define X(f) EXPECT_EQ(str(got.f), str(blank.f)) << "working field " #f;
    WORKING_FIELDS(X)
#undef X
    for (int k = 1; k <= 4; ++k) {
        KinisiRec want = saved.line(savedSlot[k - 1]);
        want.ActivityKind = activityKind[k - 1];
        want.MyDataTypeCode.clear();
        expectSameLine(got.line(k), want, k);
    }
    for (int n = 5; n <= kMaxLines; ++n) expectSameLine(got.line(n), KinisiRec{}, n);
    // Reading the activities never writes them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F3 FROM %1 WHERE F2 = 'BX'").arg(q(Scope::Company, "Mskk"))).toString(),
              QStringLiteral("abc"));
    EXPECT_FALSE(tbl("tblMskk").active());
}

TEST_F(SharedRecords, NumberSplitsAtTenCharactersAndDatesFlip) {
    struct Case {
        QString number, part1, part2;
    };
    const QString thirty = QStringLiteral("0123456789ΑΒΓΔΕΖΗΘΙΚabcdefghij");
    const Case cases[] = {
        {QStringLiteral("7"), QStringLiteral("7"), QString()},
        {QStringLiteral("ΤΠΥ0000012"), QStringLiteral("ΤΠΥ0000012"), QString()},
        {QStringLiteral("ΤΠΥ00000123"), QStringLiteral("ΤΠΥ0000012"), QStringLiteral("3")},
        {thirty, thirty.left(10), thirty.mid(10)},
    };
    for (const auto& c : cases) {
        doc() = ParastatRec{};
        doc().ParNbr = c.number;
        doc().ParDate = QStringLiteral("05/03/2024");
        const int aa = saveByParts();
        EXPECT_EQ(parastatColumn(aa, "ParNbr"), c.part1);
        EXPECT_EQ(parastatColumn(aa, "ParNbrPart2"), c.part2);
        EXPECT_EQ(parastatColumn(aa, "ParDate"), QStringLiteral("2024/03/05"));
        load(aa);
        EXPECT_EQ(doc().ParNbr.str(), c.number);
        EXPECT_EQ(doc().ParDate.str(), QStringLiteral("05/03/2024"));
    }
}

TEST_F(SharedRecords, TextsLongerThanTheirColumnsAreCutOnStore) {
    QString long255;
    for (int i = 0; i < 255; ++i) long255 += QChar(char16_t(u'Α' + i % 17));
    doc().CustAFM = QStringLiteral("123456789012345");
    doc().YpokDescr = long255;
    doc().Senario = long255;
    doc().Aitia = long255;
    const int aa = saveByParts();
    struct Case {
        const char* column;
        QString stored;
    };
    const Case cases[] = {{"CustAFM", QStringLiteral("123456789012")},
                          {"YpokDescr", long255.left(100)},
                          {"Senario", long255.left(100)},
                          {"Aitia", long255.left(100)}};
    for (const auto& c : cases) EXPECT_EQ(parastatColumn(aa, c.column), c.stored) << c.column;
    load(aa);
    EXPECT_EQ(doc().CustAFM.str(), QStringLiteral("123456789012"));
    EXPECT_EQ(doc().YpokDescr.str(), long255.left(100));
    EXPECT_EQ(doc().Senario.str(), long255.left(100));
    EXPECT_EQ(doc().Aitia.str(), long255.left(100));
}

TEST_F(SharedRecords, OnlyCompleteLinesAreStoredAndCountersStartAtOne) {
    addAccount(1, QStringLiteral("70"), QStringLiteral("00"), 0);
    addAccount(1, QStringLiteral("71"), QStringLiteral("00"), -3);
    addAccount(2, QStringLiteral("64"), QStringLiteral("07"), 5);
    addAccount(2, QStringLiteral("64"), QStringLiteral("08"), 7);  // a line at 0,00 and lines not stored
    addEForos(QStringLiteral("Χαρτόσημο"), 0);
    addEForos(QStringLiteral("ΟΓΑ"), -2);
    addEForos(QStringLiteral("Τέλος"), 4);

    ParastatRec& p = doc();
    p.EForosDescr = QStringLiteral("Χαρτόσημο");
    p.EForosDescr2 = QStringLiteral("Τέλος");  // the second special tax is not counted
    p.line(1) = storedLine(1, 1, QStringLiteral("70"), QStringLiteral("00"));
    p.line(3) = storedLine(2, 1, QStringLiteral("70"), QStringLiteral("00"));
    p.line(4) = storedLine(3, 1, QStringLiteral("71"), QStringLiteral("00"));
    p.line(7) = storedLine(4, 2, QStringLiteral("64"), QStringLiteral("07"));
    p.line(8) = storedLine(5, 2, QStringLiteral("99"), QStringLiteral("99"));  // no such account
    // Stored with its account though its total is 0 (a line a scenario gave, left at 0,00).
    p.line(10) = storedLine(6, 2, QStringLiteral("64"), QStringLiteral("08"));
    p.line(10).TotalAxia = 0;
    p.line(10).KathariAxia = 0;
    p.line(10).AxiaFPA = 0;
    // Not stored: no line number, a missing account code.
    p.line(11) = storedLine(0, 2, QStringLiteral("64"), QStringLiteral("08"));
    p.line(12) = storedLine(7, 2, QString(), QStringLiteral("08"));
    p.line(13) = storedLine(8, 2, QStringLiteral("64"), QString());
    p.line(14).TotalAxia = 0.001;

    tbl("tblLog").open();  // a caller's open cursor is closed by the save
    const int aa = saveByParts();
    EXPECT_FALSE(tbl("tblLog").active());
    EXPECT_FALSE(tbl("tblEForoi").active());

    const auto nbrs = db().select(QStringLiteral("SELECT KinisiNbr FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr")
                                      .arg(q(Scope::Year, "Kiniseis")), {aa});
    QList<int> stored;
    for (const auto& r : nbrs) stored << r.value(0).toInt();
    EXPECT_EQ(stored, (QList<int>{1, 2, 3, 4, 5, 6}));

    struct Usage {
        int type;
        const char *prime, *sec;
        int expected;
    };
    const Usage accounts[] = {{1, "70", "00", 2}, {1, "71", "00", 1}, {2, "64", "07", 6}, {2, "64", "08", 8}};
    for (const auto& a : accounts)
        EXPECT_EQ(accountUsage(a.type, QString::fromLatin1(a.prime), QString::fromLatin1(a.sec)), a.expected)
            << a.prime << "." << a.sec;

    // One more document for each special tax.
    for (const char* tax : {"ΟΓΑ", "Τέλος"}) {
        doc() = ParastatRec{};
        doc().EForosDescr = QString::fromUtf8(tax);
        saveByParts();
    }
    EXPECT_EQ(eforosUsage(QStringLiteral("Χαρτόσημο")), 1);
    EXPECT_EQ(eforosUsage(QStringLiteral("ΟΓΑ")), 1);
    EXPECT_EQ(eforosUsage(QStringLiteral("Τέλος")), 5);
}

TEST_F(SharedRecords, DocumentOfMoreThanTwentyLinesLoadsTheSmallestAndIsNotSavedAgain) {
    addAccount(1, QStringLiteral("70"), QStringLiteral("00"), 3);
    const QString par = q(Scope::Year, "Parastat");
    const QString kin = q(Scope::Year, "Kiniseis");
    auto addDocument = [&](int lines) {
        exec(QStringLiteral("INSERT INTO %1 (ParDate, ParNbr) VALUES ('2024/01/02', ?)").arg(par), {lines});
        const int aa = int(db().lastInsertId());
        for (int i = 0; i < lines; ++i)  // line numbers 10, 20, ... inserted out of order
            exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogType, LogPrimeLog, LogSecLog, LogFPAType, "
                                "LogFPAKat, TotalAxia) VALUES (?, ?, 1, '70', '00', 1, 1, 1)").arg(kin),
                 {aa, ((i * 7) % lines + 1) * 10});
        return aa;
    };
    const int twentyFive = addDocument(25);
    const int twenty = addDocument(20);
    addDocument(3);  // the next document's lines follow in key order

    load(twentyFive);
    for (int n = 1; n <= kMaxLines; ++n) EXPECT_EQ(doc().line(n).KinisiNbr, n * 10) << "slot " << n;
    EXPECT_TRUE(doc().HasMoreLines);

    Table& parTbl = tbl("tblParastat");
    auto refused = [&](const std::function<void()>& save) {
        try {
            save();
        } catch (const DbError& e) {
            return e.message() == tooManyLinesMessage();
        }
        return false;
    };
    EXPECT_TRUE(refused([&] {
        parTbl.edit();
        SaveParastat();
    }));
    parTbl.cancel();
    EXPECT_TRUE(refused(SaveKiniseis));
    EXPECT_TRUE(refused(StoreNewDocument));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE ParAA = ?").arg(kin), {twentyFive}).toInt(), 25);
    EXPECT_EQ(count(Scope::Year, "Parastat"), 3);
    EXPECT_EQ(accountUsage(1, QStringLiteral("70"), QStringLiteral("00")), 3);

    // Exactly twenty lines fit the slots and may be saved again.
    load(twenty);
    EXPECT_FALSE(doc().HasMoreLines);
    EXPECT_EQ(doc().line(kMaxLines).KinisiNbr, 200);
    EXPECT_NO_THROW(StoreNewDocument());
    EXPECT_EQ(accountUsage(1, QStringLiteral("70"), QStringLiteral("00")), 23);
}

TEST_F(SharedRecords, ActivityKindIsReadWithoutWritingTheActivities) {
    addMskk(QStringLiteral("47.11"), QStringLiteral("abc"));
    addMskk(QStringLiteral("56.10"), QStringLiteral("7"));
    exec(QStringLiteral("INSERT INTO %1 (ParDate) VALUES ('2024/01/02')").arg(q(Scope::Year, "Parastat")));
    const int aa = int(db().lastInsertId());
    exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, MSKKCode) VALUES (?, 1, '47.11'), (?, 2, '56.10')")
             .arg(q(Scope::Year, "Kiniseis")),
         {aa, aa});
    Table& par = tbl("tblParastat");
    Table& kin = tbl("tblKin");
    par.open();
    ASSERT_TRUE(par.findKey({aa}));
    kin.open();
    struct Case {
        int nbr, slot, kind;
    };
    for (const Case c : {Case{1, 4, 0}, Case{2, 6, 7}}) {
        ASSERT_TRUE(kin.findKey({aa, c.nbr}));
        LoadKinisi(c.slot);
        EXPECT_EQ(doc().line(c.slot).KinisiNbr, c.nbr);
        EXPECT_EQ(doc().line(c.slot).ActivityKind, c.kind);
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT F3 FROM %1 WHERE F2 = '47.11'").arg(q(Scope::Company, "Mskk"))).toString(),
              QStringLiteral("abc"));
    EXPECT_FALSE(tbl("tblMskk").active());
}

// Loading documents one after another reuses the activities read, but never after they changed,
// here or from another station.
TEST_F(SharedRecords, ActivityKindFollowsChangedActivities) {
    addMskk(QStringLiteral("56.10"), QStringLiteral("2"));
    exec(QStringLiteral("INSERT INTO %1 (ParDate) VALUES ('2024/01/02')").arg(q(Scope::Year, "Parastat")));
    const int aa = int(db().lastInsertId());
    exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, MSKKCode, TotalAxia) VALUES (?, 1, '56.10', 5)").arg(q(Scope::Year, "Kiniseis")),
         {aa});
    Table& par = tbl("tblParastat");
    par.open();
    auto kind = [&] {
        EXPECT_TRUE(par.findKey({aa}));
        LoadParastat();
        return doc().line(1).ActivityKind;
    };
    EXPECT_EQ(kind(), 2);
    EXPECT_EQ(kind(), 2);
    exec(QStringLiteral("UPDATE %1 SET F3 = '4'").arg(q(Scope::Company, "Mskk")));
    EXPECT_EQ(kind(), 4);
    {
        Database other;  // another station on the same data
        other.open(root.path(), root.workFolder() + QStringLiteral("2"));
        other.bindCompany(QStringLiteral("123456789"), 0);
        other.exec(QStringLiteral("UPDATE comp.Mskk SET F3 = '3'"));
    }
    EXPECT_EQ(kind(), 3);
}

// The lines of a new document are the rows the line cursor's own insert and post store, value for
// value and type for type (texts cut to their columns, whole amounts kept as reals), and a line
// cursor the caller holds open stands on the last of them afterwards.
TEST_F(SharedRecords, NewDocumentLinesAreTheRowsTheCursorStores) {
    QString long255;
    for (int i = 0; i < 255; ++i) long255 += QChar(char16_t(u'Α' + i % 17));
    std::vector<KinisiRec> lines = {sampleLine(1, QStringLiteral("A7")), sampleLine(2, long255), sampleLine(3, QString())};
    lines[1].LogCode = long255;
    lines[1].LogDescr = long255;
    lines[1].TaxisE3Prosimo = QStringLiteral("+-");
    lines[1].EidosKinisis = long255;
    lines[2].FPAValue = 24;
    lines[2].MSKK = 0;
    lines[2].KathariAxia = 100;
    lines[2].TaxisFPAPer = lines[2].TaxisFPAEka = lines[2].TaxisE3 = true;

    Table& par = tbl("tblParastat");
    Table& kin = tbl("tblKin");
    par.open();
    kin.open();
    // By the cursor, line by line, under document 1000.
    doc() = ParastatRec{};
    doc().ParDate = QStringLiteral("05/03/2024");
    doc().AA = 1000;
    {
        Transaction tx(db());
        for (size_t k = 0; k < lines.size(); ++k) {
            doc().line(int(k) + 1) = lines[k];
            kin.insert();
            SaveKinisi(int(k) + 1);
            kin.post();
        }
        tx.commit();
    }
    // By the new document's save.
    const int aa = StoreNewDocument();
    EXPECT_EQ(par.asInteger(QStringLiteral("AA")), aa);
    EXPECT_EQ(kin.state(), Table::Browse);
    EXPECT_EQ(kin.asInteger(QStringLiteral("ParAA")), aa);
    EXPECT_EQ(kin.asInteger(QStringLiteral("KinisiNbr")), lines.back().KinisiNbr);

    const QString byCursor = rowImages("Kiniseis", "ParAA", 1000, "KinisiNbr");
    ASSERT_EQ(byCursor.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(str(rowImages("Kiniseis", "ParAA", aa, "KinisiNbr")), str(byCursor));
}

// A new document's header is the row the documents' cursor stores, whether the caller holds that
// cursor open (its own insert and post) or not (a plain insert), value for value and type for type.
TEST_F(SharedRecords, NewDocumentHeaderIsTheRowTheCursorStores) {
    QString long255;
    for (int i = 0; i < 255; ++i) long255 += QChar(char16_t(u'Α' + i % 17));
    addEForos(QStringLiteral("Τέλος χαρτοσήμου"), 0);
    ParastatRec& p = doc();
    p.ParType = 2;
    p.CompYpokCode = 3;
    p.ParCatType = QStringLiteral("ΤΔΑ-01X");
    p.ParDate = QStringLiteral("05/03/2024");
    p.ParNbr = QStringLiteral("ΑΒ12345678ΓΔ90123456789012");
    p.CustAFM = QStringLiteral("123456789012345");
    p.YpokDescr = long255;
    p.KathFPA = 4;
    p.CountryType = 1;
    p.KathariAxia = 1234;
    p.AxiaFPA = 296.25;
    p.TotalAxia = 1530.25;
    p.Senario = long255;
    p.NoSyn = true;
    p.Aitia = long255;
    p.PayType = 2;
    p.IsParoxi = true;
    p.EForosDescr = QStringLiteral("Τέλος χαρτοσήμου");
    p.EForosPoso = 12;
    p.EForosToSyn = 1;
    p.EForosDescr2 = QStringLiteral("Εισφορά ΟΓΑ");
    p.EForosPoso2 = 0.75;
    p.TamiakiCode = QStringLiteral("ΤΑΜ-55");
    p.ParSeira = QStringLiteral("ΑΒ12Γ");
    p.SendParToMyData = 1;
    p.line(1) = storedLine(1, 1, QStringLiteral("70"), QStringLiteral("00"));
    const ParastatRec saved = p;

    Table& par = tbl("tblParastat");
    ASSERT_FALSE(par.active());
    const int plain = StoreNewDocument();
    EXPECT_FALSE(par.active());
    par.open();
    p = saved;
    const int byCursor = StoreNewDocument();
    EXPECT_EQ(par.asInteger(QStringLiteral("AA")), byCursor);
    EXPECT_EQ(plain, byCursor - 1);
    EXPECT_EQ(eforosUsage(QStringLiteral("Τέλος χαρτοσήμου")), 2);
    const QString cursorRow = rowImages("Parastat", "AA", byCursor, "AA");
    ASSERT_FALSE(cursorRow.isEmpty());
    EXPECT_EQ(str(rowImages("Parastat", "AA", plain, "AA")), str(cursorRow));
}

TEST_F(SharedRecords, StoreNewDocumentIsAllOrNothing) {
    addAccount(1, QStringLiteral("70"), QStringLiteral("00"), 2);
    addAccount(1, QStringLiteral("71"), QStringLiteral("00"), 0);
    addEForos(QStringLiteral("Χαρτόσημο"), 4);
    auto makeDocument = [&](bool duplicateLine) {
        doc() = ParastatRec{};
        doc().ParDate = QStringLiteral("01/02/2024");
        doc().EForosDescr = QStringLiteral("Χαρτόσημο");
        doc().line(1) = storedLine(1, 1, QStringLiteral("70"), QStringLiteral("00"));
        doc().line(2) = storedLine(duplicateLine ? 1 : 2, 1, QStringLiteral("71"), QStringLiteral("00"));
    };
    auto expectUnchanged = [&](int documents) {
        EXPECT_EQ(count(Scope::Year, "Parastat"), documents);
        EXPECT_EQ(count(Scope::Year, "Kiniseis"), 2 * documents);
        EXPECT_EQ(accountUsage(1, QStringLiteral("70"), QStringLiteral("00")), 2 + documents);
        EXPECT_EQ(accountUsage(1, QStringLiteral("71"), QStringLiteral("00")), documents);
        EXPECT_EQ(eforosUsage(QStringLiteral("Χαρτόσημο")), 4 + documents);
    };

    makeDocument(true);
    EXPECT_THROW(StoreNewDocument(), DbError);
    EXPECT_EQ(doc().AA, 0);
    EXPECT_FALSE(db().inTransaction());
    expectUnchanged(0);
    // The lines alone are stored whole or not at all as well.
    doc().AA = 999;
    EXPECT_THROW(SaveKiniseis(), DbError);
    EXPECT_FALSE(db().inTransaction());
    expectUnchanged(0);

    // Inside a caller's transaction the failed document is undone and the rest is kept.
    Table& par = tbl("tblParastat");
    par.open();
    tbl("tblKin").open();
    {
        Transaction tx(db());
        makeDocument(false);
        const int aa = StoreNewDocument();
        EXPECT_EQ(doc().AA, aa);
        EXPECT_EQ(par.asInteger(QStringLiteral("AA")), aa);
        makeDocument(true);
        doc().AA = -1;
        EXPECT_THROW(StoreNewDocument(), DbError);
        EXPECT_EQ(doc().AA, -1);
        EXPECT_EQ(par.state(), Table::Browse);
        EXPECT_EQ(tbl("tblKin").state(), Table::Browse);
        tx.commit();
    }
    expectUnchanged(1);
}

TEST_F(SharedRecords, OristikDatesHoldTheRowsOfTheYearInBranchOrder) {
    const QString ori = q(Scope::Company, "Oristiks");
    exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES "
                        "(7, 2, '2024/05/31', '2024/06/30'), (6, 0, '2023/12/31', ''), (7, 0, '2024/11/30', '2024/03/31'), "
                        "(7, 1, '', '2024/01/31'), (8, 0, '2025/01/31', ''), (10, 0, '2024/01/31', ''), (10, 1, 'xx/yy', '')")
             .arg(ori));
    struct Item {
        int ypok, month, year;
        const char *date, *kinDate;
    };
    const Item want[] = {{0, 11, 2024, "2024/11/30", "2024/03/31"},
                         {1, 0, 0, "", "2024/01/31"},
                         {2, 5, 2024, "2024/05/31", "2024/06/30"}};
    // The fiscal-year window may stand on another year: its detail link does not narrow the load.
    exec(QStringLiteral("INSERT INTO %1 (AA, Descr) VALUES (6, 'Χρήση 2023')").arg(q(Scope::Company, "Xrisi")));
    Table& xrisi = tbl("tblXrisi");
    xrisi.open();
    ASSERT_TRUE(xrisi.findKey({6}));
    LoadOristikDates(7);
    const OristikDatesArr& got = s().CurrentCompany.OristikDates;
    ASSERT_EQ(got.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i].YpokCode, want[i].ypok) << i;
        EXPECT_EQ(got[i].OristikMonth, want[i].month) << i;
        EXPECT_EQ(got[i].OristikYear, want[i].year) << i;
        EXPECT_EQ(got[i].OristikDate.str(), QString::fromLatin1(want[i].date)) << i;
        EXPECT_EQ(got[i].OristikKinDate.str(), QString::fromLatin1(want[i].kinDate)) << i;
    }
    LoadOristikDates(9);
    EXPECT_TRUE(s().CurrentCompany.OristikDates.isEmpty());
    // A date that is no date fails after the items before it.
    EXPECT_THROW(LoadOristikDates(10), DbError);
    EXPECT_EQ(s().CurrentCompany.OristikDates.size(), 1);
    EXPECT_FALSE(tbl("tblOristiks").active());
    Table& oristiks = tbl("tblOristiks");  // still the detail of the fiscal year
    oristiks.open();
    EXPECT_EQ(oristiks.recordCount(), 1);
    oristiks.close();
}

TEST_F(SharedRecords, PrintParamsAreFixed) {
    for (auto [xrisi, ypok] : {std::pair{0, 0}, std::pair{7, 3}, std::pair{-1, 99}}) {
        s().PrintParams = PrintParamsRec{};
        s().PrintParams.XrisiCode = 5;
        s().PrintParams.YpokCode = 6;
        EXPECT_TRUE(LoadPrintParams(xrisi, ypok));
        const PrintParamsRec& pp = s().PrintParams;
        EXPECT_EQ(pp.PaperSize, 1);
        EXPECT_EQ(pp.PrintLogType, 2);
        EXPECT_EQ(pp.PrintFPAType, 2);
        EXPECT_EQ(pp.PrinterType, 2);
        EXPECT_EQ(pp.XrisiCode, 5);
        EXPECT_EQ(pp.YpokCode, 6);
    }
}

// Every Edra field of the company record, by name (an independent list).
#define EDRA_FIELDS(X)                                                                                        \
    X(AFM) X(Kad1) X(Kad2) X(ActDescr) X(LastNameA) X(LastNameB) X(Name) X(FatherName) X(CompanyName) X(W_AFM) \
    X(W_LastName) X(W_Name) X(W_FatherName) X(SubmitDoy) X(PreSubmitDoy) X(AEK) X(Code005) X(Code007)         \
    X(Code017) X(Code019) X(KatFpaCode) X(HasMskk) X(NoFPA) X(Dhmos) X(Odos) X(Arithmos) X(TK) X(Phone) X(FAX) \
    X(email) X(Kinito) X(Sistasi) X(Enarxi) X(Diarkeia) X(Katast) X(ATType) X(ATNbr) X(BornDate) X(BornPlace)  \
    X(KatPlace) X(M_Bigname) X(M_Name) X(FamilyType) X(Nationality) X(KatDhmos) X(KatOdos) X(KatArithmos)     \
    X(KatTK) X(Title) X(Code726) X(Code727) X(Code075) X(Code020) X(Code063) X(Code066) X(Code069) X(Code072) \
    X(Code728) X(Code729)

// Fills a field to its full capacity with a text of its own.
struct Filler {
    int n = 0;
    template <int N>
    void operator()(FixedText<N>& f) {
        ++n;
        QString t = N == 1 ? QString(QChar(char16_t(u'A' + n % 26))) : QStringLiteral("%1Ω").arg(n);
        while (t.size() < N) t += QChar(char16_t(u'α' + (t.size() + n) % 24));
        f = t;
    }
    void operator()(int& f) { f = 100 + ++n; }
    void operator()(bool& f) {
        ++n;
        f = true;
    }
};

TEST_F(SharedRecords, CompanyRecordRoundTripKeepsEveryField) {
    EdraRec& c = s().CurrentCompany;
    Filler fill;
#define X(f) fill(c.f);
    EDRA_FIELDS(X)
#undef X
    const EdraRec saved = c;
    Table& edra = tbl("tblEdra");
    edra.open();
    edra.insert();
    SaveEdra();
    edra.post();
    exec(QStringLiteral("UPDATE %1 SET Department = 'Λογιστήριο'").arg(q(Scope::Company, "Edra")));
    edra.close();

    c = EdraRec{};
    c.CurrentXrisiCode = kYear;  // fiscal-year fields are left as they are
    c.XrisiDescr = QStringLiteral("Χρήση 2024");
    edra.open();
    ASSERT_TRUE(edra.hasRow());
    LoadEdra();
#define X(f) EXPECT_EQ(str(c.f), str(saved.f)) << #f;
    EDRA_FIELDS(X)
#undef X
    EXPECT_EQ(c.CurrentXrisiCode, kYear);
    EXPECT_EQ(c.XrisiDescr, QStringLiteral("Χρήση 2024"));

    // Saving again changes only the record's columns.
    edra.edit();
    SaveEdra();
    edra.post();
    EXPECT_EQ(scalar(QStringLiteral("SELECT Department FROM %1").arg(q(Scope::Company, "Edra"))).toString(),
              QStringLiteral("Λογιστήριο"));
    edra.close();
}

}  // namespace
