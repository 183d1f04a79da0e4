// "Έντυπο Β6": the year's figures by account class, read back from the written workbook.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <limits>

#include "../documents/DocumentFixture.h"
#include "platform/Workbook.h"
#include "budget/B6Figures.h"
#include "budget/BudgetHooks.h"
#include "budget/BudgetStore.h"
#include "core/startup/TfiMain.h"
#include "platform/Paths.h"
#include "support/DamageChecks.h"
#include "support/LooseTables.h"
#include "support/Xlsx.h"

namespace vlt::test {
namespace {

using budget::B6Totals;

// The workbook's sheet names and its first sheet's cells ("B4" -> "1000"): a number's text or
// the shared string; a cell that holds nothing is absent.
struct Sheet {
    QStringList names;
    QHash<QString, QString> cells;

    explicit Sheet(const QString& path) {
        const XlsxParts book = unzip(path);
        names = sheetNames(book);
        QRegularExpressionMatchIterator it =
            QRegularExpression(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"")).globalMatch(sheetXml(book));
        while (it.hasNext()) {
            const QString ref = it.next().captured(1);
            const QString value = cell(book, 1, ref);
            if (value != QStringLiteral("<none>")) cells.insert(ref, value);
        }
    }
    QString operator[](const char* ref) const { return cells.value(QString::fromLatin1(ref), QStringLiteral("<none>")); }
};

struct Line {
    const char* logCode;
    double net;
    double vat = 0;
};

class B6 : public ::testing::Test {
protected:
    DocumentCompany co;
    QStringList opened;

    void SetUp() override {
        xlsx::setWorkbookOpener([this](const QString& p) { opened << p; });
        dialogs().reset();
    }
    void TearDown() override { xlsx::setWorkbookOpener({}); }

    Database& db() { return co.db(); }
    EdraRec& company() { return co.session().CurrentCompany; }

    // A document of the fiscal year with its lines on the given account codes.
    void addDocument(const QString& type, int parType, const QString& date, const std::vector<Line>& lines,
                     int branch = 0) {
        db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ParType, CompYpokCode, ParDate, ParCatType, ParNbr) "
                                 "VALUES (1, ?, ?, ?, ?, ?)")
                      .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {parType, branch, date, type, QString::number(++m_number)});
        const int aa = db().scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))))
                           .toInt();
        int n = 0;
        for (const Line& l : lines)
            db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogPrimeLog, LogSecLog, KathariAxia, AxiaFPA, "
                                     "TotalAxia, LogType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                      {aa, ++n, QString::fromUtf8(l.logCode), QString::fromUtf8(l.logCode).left(2),
                       QString::fromUtf8(l.logCode).mid(3, 2), l.net, l.vat, l.net + l.vat, parType});
    }

    // The issue's year: sales on 70 and 72, purchases on 20, expenses on 60.02, 60.01, 65 and 66,
    // and a credit note on 64.
    void addGoldenYear() {
        addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/10"), {{"70.00.024", 1000.00, 240.00}, {"72.00.024", 200.00, 48.00}});
        addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/03/01"), {{"20.00.024", 300.00, 72.00}});
        addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/04/01"), {{"60.02", 100.00}, {"60.01", 50.00}}, 1);
        addDocument(u8("ΠΤΑ"), 2, QStringLiteral("2024/05/01"), {{"64.00.024", 20.00, 4.80}});
        addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/06/01"), {{"65.00", 10.00}, {"66.00", 5.00}});
    }

    QString path() const {
        return QDir(paths::dataRoot()).filePath(QStringLiteral("Apotelesmata/") + QString::fromLatin1(DocumentCompany::kCompanyAfm) +
                                                QStringLiteral("_Entypo_B6_2024.xlsx"));
    }
    int m_number = 0;

    static QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(B6, IssueYearFillsItsCellsThroughTheMainWindowCommand) {
    addGoldenYear();
    // Outside the year's dates, and another fiscal year's document: not counted.
    addDocument(u8("ΤΠ"), 1, QStringLiteral("2025/01/02"), {{"70.00.024", 7777.00}});
    db().exec(QStringLiteral("UPDATE %1 SET XrisiCode = 2 WHERE ParDate = '2025/01/02'")
                  .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/07/01"), {{"71.00.024", 1.00}});
    db().exec(QStringLiteral("UPDATE %1 SET XrisiCode = 2 WHERE ParDate = '2024/07/01'")
                  .arg(db().qualified(Scope::Year, QStringLiteral("Parastat"))));
    EdraRec& c = company();
    c.CompanyName = u8("ΔΟΚΙΜΗ ΑΕ");
    c.Odos = u8("ΕΡΜΟΥ");
    c.Arithmos = QStringLiteral("12");
    c.TK = QStringLiteral("10563");
    c.Dhmos = u8("ΑΘΗΝΑ");
    c.KatDhmos = u8("ΑΘΗΝΑ").leftJustified(40, QLatin1Char(' ')) + QStringLiteral("123456789000");

    StartupHooks hooks;
    budget::installStartupHooks(hooks);
    TfiMain main(hooks);
    QAction* action = main.action(QStringLiteral("acEntypoB6"));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->text(), u8("Έντυπο Β6"));
    main.acmMainUpdate();
    ASSERT_TRUE(action->isEnabled());
    action->trigger();

    ASSERT_EQ(opened, QStringList{path()});
    EXPECT_EQ(dialogs().messages, QStringList{xlsx::workbookWrittenMessage(path())});
    const Sheet s(path());
    EXPECT_EQ(s.names, QStringList{u8("Αποτελέσματα")});
    EXPECT_EQ(s["A1"], u8("Χρηματοοικονομικές Καταστάσεις περιόδου 2024"));
    EXPECT_EQ(s["A2"], u8("ΔΟΚΙΜΗ ΑΕ"));
    EXPECT_EQ(s["B3"], QStringLiteral("2023"));
    EXPECT_EQ(s["C3"], QStringLiteral("2024"));
    EXPECT_EQ(s["B4"], QStringLiteral("1000"));
    EXPECT_EQ(s["B7"], QStringLiteral("-300"));
    EXPECT_EQ(s["B8"], QStringLiteral("-100"));
    EXPECT_EQ(s["B9"], QStringLiteral("-5"));
    EXPECT_EQ(s["B10"], QStringLiteral("-30"));
    EXPECT_EQ(s["B11"], QStringLiteral("200"));
    EXPECT_EQ(s["B12"], QStringLiteral("-10"));
    EXPECT_EQ(s["B5"], QStringLiteral("<none>"));
    EXPECT_EQ(s["B6"], QStringLiteral("<none>"));
    EXPECT_EQ(s["A22"], u8("1. Διεύθυνση : ΕΡΜΟΥ 12, 10563, ΑΘΗΝΑ"));
    EXPECT_EQ(s["A24"], u8("2. Αριθμός μητρώου ΓΕ.ΜΗ. : 123456789000"));
}

// A damaged document or line of the year: the B6 command names it once and writes the figures
// of the year without it (a document whose own amount is damaged without its sound lines); the
// budget's execution, which reads the documents' totals only, names a damaged document and counts
// the rest as they are.
TEST_F(B6, DamagedRowsAreNamedOnceAndLeftOut) {
    addGoldenYear();
    budget::BudgetStore store(db(), 1);
    const auto b6Slots = [&] { return budget::ComputeB6Totals(db(), company()).slot; };
    const QString start = QStringLiteral("2024/01/01"), end = QStringLiteral("2024/12/31");
    const std::array<double, 1000> cleanSlots = b6Slots();
    QString cleanDamage;
    const QHash<QString, double> cleanTypes = store.typeTotals(start, end, &cleanDamage);
    ASSERT_TRUE(cleanDamage.isEmpty());
    ASSERT_FALSE(cleanTypes.isEmpty());

    const QString parastat = db().qualified(Scope::Year, QStringLiteral("Parastat"));
    const QString kiniseis = db().qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const int last = db().scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(parastat)).toInt();
    const auto redate = [&](const char* date) {
        addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/07/01"), {{"70.00.024", 999.00}});
        const int aa = db().scalar(QStringLiteral("SELECT MAX(AA) FROM %1").arg(parastat)).toInt();
        db().exec(QStringLiteral("UPDATE %1 SET ParDate = ? WHERE AA = ?").arg(parastat), {QString::fromLatin1(date), aa});
        return aa;
    };
    const auto rawLine = [&](const char* net, const char* gross) {
        db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogPrimeLog, LogSecLog, KathariAxia, AxiaFPA, TotalAxia, "
                                 "LogType) VALUES (1, 9, '70.00.024', '70', '00', %2, 0, %3, 1)")
                      .arg(kiniseis, QString::fromUtf8(net), QString::fromUtf8(gross)));
        return 1;
    };
    // A document of the year with a sound line of 999, its total then stored as SQL.
    const auto damagedTotal = [&](const char* total, const QVariantList& binds = {}) {
        const int aa = redate("2024/07/01");
        db().exec(QStringLiteral("UPDATE %1 SET TotalAxia = %2 WHERE AA = %3").arg(parastat, QLatin1String(total)).arg(aa), binds);
        return aa;
    };
    struct Case {
        const char* name;
        std::function<int()> damage;  // answers the damaged row's document
        QString said;                 // %1 its key
        bool document;                // the budget meets it too
    };
    const std::vector<Case> cases = {
        {"date after the year", [&] { return redate("2025/02/01"); }, QStringLiteral("(κλειδί %1): ημερομηνία 01/02/2025 εκτός της χρήσης"),
         true},
        {"empty date", [&] { return redate(""); }, QStringLiteral("(κλειδί %1): χωρίς ημερομηνία"), true},
        {"net that is text", [&] { return rawLine("'12,5 ευρώ'", "12"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι αριθμός («12,5 ευρώ»)"), false},
        {"infinite gross", [&] { return rawLine("5", "-9e999"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι πεπερασμένο (-inf)"), false},
        {"gross that is text", [&] { return rawLine("5", "'abc'"); },
         QStringLiteral("(κλειδί %1), γραμμή 9: ποσό που δεν είναι αριθμός («abc»)"), false},
        {"document total that is text", [&] { return damagedTotal("'abc'"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι αριθμός («abc»)"), true},
        {"infinite document total", [&] { return damagedTotal("9e999"); },
         QStringLiteral("(κλειδί %1): ποσό που δεν είναι πεπερασμένο (+inf)"), true},
        {"NaN document total",
         [&] {
             allowNulls(db(), QStringLiteral("Parastat"));
             return damagedTotal("?", {std::numeric_limits<double>::quiet_NaN()});
         },
         QStringLiteral("(κλειδί %1): ποσό που λείπει"), true},
    };
    for (const Case& c : cases) {
        const QString said = c.said.arg(c.damage());
        dialogs().reset();
        ASSERT_TRUE(budget::acEntypoB6Execute()) << c.name;
        expectDamageNamedOnce(dialogs().messages, said, c.name);
        EXPECT_EQ(dialogs().messages.size(), 2) << c.name;  // and the workbook's
        EXPECT_EQ(b6Slots(), cleanSlots) << c.name;
        QString damage;
        EXPECT_EQ(store.typeTotals(start, end, &damage), cleanTypes) << c.name;
        if (c.document) {
            expectDamageNamedOnce({damage}, said, c.name);
        } else {
            EXPECT_TRUE(damage.isEmpty()) << c.name;
        }
        db().exec(QStringLiteral("DELETE FROM %1 WHERE AA > ?").arg(parastat), {last});
        db().exec(QStringLiteral("DELETE FROM %1 WHERE ParAA > ? OR KinisiNbr = 9").arg(kiniseis), {last});
    }
}

TEST_F(B6, SlotsByAccountCodeWithTheDocumentsSignAndTheCompanysVatRegime) {
    addGoldenYear();
    // Classes 1, 3, 4, 5, 8 and codes beginning with "0" count nowhere; a line on 73 is a sale,
    // on 74 another income; a sales credit note lowers the sales.
    addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/07/01"),
                {{"10.00.024", 900.00}, {"30.00", 901.00}, {"40.00", 902.00}, {"50.00", 903.00}, {"54.00", 904.00},
                 {"80.00", 905.00}, {"08.00", 906.00}, {"00.00", 907.00}});
    addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/08/01"), {{"73.00.024", 40.00, 9.60}, {"74.00", 3.00}});
    addDocument(u8("ΠΤ"), 1, QStringLiteral("2024/09/01"), {{"71.00.024", 15.00, 3.60}});
    // Characters 4 and 5 decide 60.02 whatever the separator; a type that is not on file adds.
    addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/10/01"), {{"60-02", 7.00}, {"600.2", 1.00}});
    addDocument(u8("ΧΩΡ"), 2, QStringLiteral("2024/11/01"), {{"62.00", 4.00}});

    const B6Totals net = budget::ComputeB6Totals(db(), company());
    EXPECT_DOUBLE_EQ(net[70], 1025.00);
    EXPECT_DOUBLE_EQ(net[79], 203.00);
    EXPECT_DOUBLE_EQ(net[20], 300.00);
    EXPECT_DOUBLE_EQ(net[60], 107.00);
    EXPECT_DOUBLE_EQ(net[61], 35.00);
    EXPECT_DOUBLE_EQ(net[65], 10.00);
    EXPECT_DOUBLE_EQ(net[66], 5.00);
    double all = 0;
    for (double v : net.slot) all += v;
    EXPECT_DOUBLE_EQ(all, 1025.00 + 203.00 + 300.00 + 107.00 + 35.00 + 10.00 + 5.00);

    // Outside VAT: the gross of classes 2 and 6, still the net of class 7.
    company().NoFPA = 1;
    const B6Totals gross = budget::ComputeB6Totals(db(), company());
    EXPECT_DOUBLE_EQ(gross[20], 372.00);
    EXPECT_DOUBLE_EQ(gross[61], 30.20);
    EXPECT_DOUBLE_EQ(gross[60], 107.00);
    EXPECT_DOUBLE_EQ(gross[70], 1025.00);
    EXPECT_DOUBLE_EQ(gross[79], 203.00);
}

TEST_F(B6, CharactersFourAndFiveOfACodeAreCharactersNotBytes) {
    // A third character of two bytes: characters 4 and 5 still decide 60.02; a second character
    // of two bytes leaves a class 6 code among the other expenses.
    addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/10/01"), {{"60Α02", 2.00}, {"60Α01", 3.00}, {"6Α002", 4.00}});
    const B6Totals t = budget::ComputeB6Totals(db(), company());
    EXPECT_DOUBLE_EQ(t[60], 2.00);
    EXPECT_DOUBLE_EQ(t[61], 7.00);
    EXPECT_DOUBLE_EQ(t[65] + t[66] + t[20] + t[70] + t[79], 0.00);
}

TEST_F(B6, ASumBelowACentIsRoundedAsTheNumberFormatShowsIt) {
    // Without an added half cent: 1.000,0049 is 1.000,00, and 0,0045 + 0,0004 stays 0.
    addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/10"), {{"70.00.024", 1000.0049}, {"72.00", 0.0045}, {"72.00", 0.0004}});
    const B6Totals net = budget::ComputeB6Totals(db(), company());
    EXPECT_DOUBLE_EQ(net[70], 1000.00);
    EXPECT_DOUBLE_EQ(net[79], 0);
}

TEST_F(B6, ASlotSummingToZeroIsAnEmptyCell) {
    // No class 2 lines, and a sale cancelled by its credit note.
    addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/10"), {{"70.00.024", 0.10}, {"70.00.024", 0.20}, {"72.00", 50.00}});
    addDocument(u8("ΠΤ"), 1, QStringLiteral("2024/02/11"), {{"70.00.024", 0.30}});
    ASSERT_TRUE(budget::acEntypoB6Execute());
    const Sheet s(path());
    EXPECT_EQ(s["B4"], QStringLiteral("<none>"));
    EXPECT_EQ(s["B7"], QStringLiteral("<none>"));
    EXPECT_EQ(s["B11"], QStringLiteral("50"));
    // Without CompanyName the name is LastNameA and Name.
    EXPECT_EQ(s["A2"], u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
}

TEST_F(B6, TheFiscalYearsDescriptionKeepsTheFileInsideItsFolder) {
    addGoldenYear();
    const QString folder = QDir(paths::dataRoot()).filePath(QStringLiteral("Apotelesmata"));
    // A description that climbs back into the folder stays there.
    company().XrisiDescr = QStringLiteral("x/../2024");
    ASSERT_TRUE(budget::acEntypoB6Execute());
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(dialogs().messages, QStringList{xlsx::workbookWrittenMessage(opened[0])});
    EXPECT_EQ(opened[0], QDir(folder).filePath(QStringLiteral("2024.xlsx")));
    EXPECT_EQ(Sheet(opened[0])["B4"], QStringLiteral("1000"));

    // One that leaves it is refused: nothing written, nothing opened.
    for (const QString& descr : {QStringLiteral("x/../../escaped"), QStringLiteral("/../../../escaped")}) {
        SCOPED_TRACE(descr.toStdString());
        dialogs().reset();
        opened.clear();
        company().XrisiDescr = descr;
        EXPECT_TRUE(budget::B6WorkbookPath(company()).isEmpty());
        EXPECT_FALSE(budget::acEntypoB6Execute());
        EXPECT_EQ(dialogs().messages, QStringList{budget::B6PathRefusedMessage(descr)});
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(QDir(paths::dataRoot()).filePath(QStringLiteral("escaped.xlsx"))));
        EXPECT_FALSE(QFileInfo::exists(QDir(paths::dataRoot()).filePath(QStringLiteral("../escaped.xlsx"))));
    }
    EXPECT_TRUE(budget::B6PathRefusedMessage(QStringLiteral("d")).startsWith(u8("Η περιγραφή της χρήσης \"d\"")));
}

TEST_F(B6, AWorkbookThatCannotBeWrittenSaysSoAndKeepsTheEarlierFile) {
    addGoldenYear();
    ASSERT_TRUE(budget::acEntypoB6Execute());
    const QByteArray earlier = contents(path());
    ASSERT_FALSE(earlier.isEmpty());

    addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/10/01"), {{"70.00.024", 500.00}});
    opened.clear();
    dialogs().reset();
    // The place of the new workbook is taken by a folder: its write fails.
    const QString part = QFileInfo(path()).dir().filePath(QStringLiteral(".") + QFileInfo(path()).fileName() + QStringLiteral(".part"));
    ASSERT_TRUE(QDir().mkpath(part));
    EXPECT_FALSE(budget::acEntypoB6Execute());
    QDir(part).removeRecursively();
    ASSERT_EQ(dialogs().messages.size(), 1);
    EXPECT_TRUE(dialogs().messages[0].startsWith(u8("Δεν ήταν δυνατή η εγγραφή του αρχείου")));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(contents(path()), earlier);

    // Written again once it can be: the new figure.
    ASSERT_TRUE(budget::acEntypoB6Execute());
    EXPECT_EQ(Sheet(path())["B4"], QStringLiteral("1500"));
}

}  // namespace
}  // namespace vlt::test
