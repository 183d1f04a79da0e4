// The import of sales and purchases from a commercial program's files (fixed records and
// listings) into the active fiscal year, and the deletion of what it wrote: fixtures typed in
// Windows Greek (code page 1253) and DOS Greek (code page 737), run through the window with the
// scripted dialog service.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>

#include <csignal>
#include <cstdlib>

#include "core/Common.h"
#include "core/DataModule.h"
#include "documents/DocumentFixture.h"
#include "documents/doclist/DocumentListStore.h"
#include "documents/doclist/TfiIndexKin.h"
#include "documents/mydata/MyDataReadiness.h"
#include "import/DocumentImport.h"
#include "import/TfiDeleteEmpKiniseis.h"
#include "import/TfiInsertFromEmp.h"
#include "documents/entry/TfiTimologia.h"
#include "core/widgets/QxEdits.h"
#include "platform/RowGrid.h"
#include "platform/Table.h"
#include "support/KeptAmounts.h"
#include "support/LooseTables.h"

using namespace vlt;
using namespace vlt::import;
using test::u8;

namespace {

// ---- Files ---------------------------------------------------------------------------------------

// Where the fields of a fixed record lie (1-based column, width).
struct Place {
    // at is the field's first column counted from 1, and width is its number of columns.
    // recordLine subtracts one from at to get a string index, so kK19 {72, 10} fills indices 71 to
    // 80.
    int at, width;
};
// One blank column separates each field from the next: kDate ends at 10 and kCode starts at 12,
// kNbr ends at 27 and kSyn starts at 29. The eight ten-wide amounts start eleven apart, from 50 to
// 127, so kK3 ends at column 136, inside the 140 columns recordLine writes.
constexpr Place kDate{1, 10}, kCode{12, 5}, kNbr{18, 10}, kSyn{29, 20}, kExoda{50, 10}, kMhYpok{61, 10},
    kK19{72, 10}, kK9{83, 10}, kK45{94, 10}, kK13{105, 10}, kK6{116, 10}, kK3{127, 10};

// linesPerRec is how many file lines make one record. The tests with three and two lines per
// record expect only the first line of each group to be read as the record. ThesiAxia stays 0
// here, against the start column 3 that listingLayout sets.
ProtypoFileRec fixedLayout(int linesPerRec = 1) {
    ProtypoFileRec l;
    l.ProtypoDescr = u8("ΣΤΑΘΕΡΕΣ ΕΓΓΡΑΦΕΣ");
    l.LinesPerRec = linesPerRec;
    l.ThesiAxia = 0;
    // The order of places must follow the layout's field numbering, because the loop copies
    // places[f] into Fields[f]. The fourth field gets column 0 and width 0, a field these records
    // don't carry.
    const Place places[] = {kDate, kCode, kNbr, {0, 0}, kSyn, kExoda, kMhYpok, kK19, kK9, kK45, kK13, kK6, kK3};
    for (int f = 0; f < kLayoutFieldCount; ++f) l.Fields[size_t(f)] = {places[f].at, places[f].width};
    return l;
}

// A fixed record: the fields written at their places, right-justified amounts.
struct Rec {
    QString date, code, nbr, syn;
    QList<std::pair<Place, QString>> amounts;
};
// Starts from 140 spaces and writes each field over its columns. left() cuts text longer than its
// width to its first width characters. Example: "100,00" at kK19 becomes four spaces and the
// amount, ending at column 81. Amounts are written after the text fields and in list order, so a
// later pair at the same place wins.
QString recordLine(const Rec& r) {
    QString line(140, QLatin1Char(' '));
    const auto put = [&](Place p, const QString& v, bool right) {
        const QString t = right ? v.rightJustified(p.width, QLatin1Char(' ')) : v.leftJustified(p.width, QLatin1Char(' '));
        line.replace(p.at - 1, p.width, t.left(p.width));
    };
    put(kDate, r.date, false);
    put(kCode, r.code, false);
    put(kNbr, r.nbr, false);
    put(kSyn, r.syn, false);
    for (const auto& [p, v] : r.amounts) put(p, v, true);
    // A record whose fields are all blank comes back as an empty string, not 140 spaces, so the
    // file gets a truly empty line. Any other line keeps its trailing spaces.
    return line.trimmed().isEmpty() ? QString() : line;
}

// Joins the lines with CR LF and ends the last one with CR LF too, then encodes the whole text
// with Qt's windows-1253 encoder.
QByteArray cp1253(const QStringList& lines) {
    QStringEncoder enc("windows-1253");
    return enc(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}
// Same CR LF layout as cp1253, encoded to code page 737 through StrTo737. runFixed uses this form
// when it answers Yes to the MS-DOS question.
QByteArray cp737(const QStringList& lines) { return StrTo737(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

// A listing: start column 3; the date field at columns 3 to 12 of its own line; on a document
// line the code at 3 (6 wide), the number at 10 (8), the counterparty at 20 (30); every amount
// at 70 (12 wide); the VAT text at 101 to 103.
ProtypoFileRec listingLayout() {
    ProtypoFileRec l;
    l.ProtypoDescr = u8("ΚΑΤΑΣΤΑΣΗ");
    // Start column 3 matches the two leading spaces that listingDateLine, listingDocLine and
    // listingAmountLine put before their text.
    l.ThesiAxia = 3;
    l.Fields[fDate] = {3, 10};
    l.Fields[fParCode] = {3, 6};
    l.Fields[fParNbr] = {10, 8};
    l.Fields[fSyn] = {20, 30};
    // Every amount field from fMhYpok to fKathari3 shares columns 70 to 81, so a listing line
    // carries a single amount. The test on choosing a rate's field shows that the amount's field
    // follows from its VAT text and the rates of the document's date.
    for (int f = fMhYpok; f <= fKathari3; ++f) l.Fields[size_t(f)] = {70, 12};
    return l;
}
// Two spaces put the date at columns 3 to 12, where fDate reads it; "01/03/2014" is exactly ten
// characters.
QString listingDateLine(const QString& date) { return QStringLiteral("  ") + date; }
// Pads the line to 103 columns first so both replace calls fall inside it. It then writes the
// amount right-aligned into string indices 69 to 80 (columns 70 to 81) and the VAT text
// left-aligned into indices 100 to 102 (columns 101 to 103).
QString withAmount(QString line, const QString& amount, const QString& vat) {
    line = line.leftJustified(103, QLatin1Char(' '));
    line.replace(69, 12, amount.rightJustified(12, QLatin1Char(' ')));
    line.replace(100, 3, vat.leftJustified(3, QLatin1Char(' ')));
    return line;
}
// Two spaces, then the code padded to 7, the number to 10 and the counterparty to 30, put them at
// columns 3, 10 and 20, where listingLayout reads them. Without amount and VAT the line stops
// after the counterparty: a document line whose amounts follow on amount lines.
QString listingDocLine(const QString& code, const QString& nbr, const QString& syn, const QString& amount = {},
                       const QString& vat = {}) {
    QString line = QStringLiteral("  ") + code.leftJustified(7, QLatin1Char(' ')) + nbr.leftJustified(10, QLatin1Char(' ')) +
                   syn.leftJustified(30, QLatin1Char(' '));
    return amount.isEmpty() && vat.isEmpty() ? line : withAmount(line, amount, vat);
}
// Sixty-one spaces leave the date, code and number columns blank, so the line holds only an amount
// and its VAT text.
QString listingAmountLine(const QString& amount, const QString& vat) { return withAmount(QString(61, QLatin1Char(' ')), amount, vat); }

// ---- Fixture ------------------------------------------------------------------------------------

struct StoredDoc {
    // One row of the year's Parastat table as docs() reads it. N, V and T are KathariAxia, AxiaFPA
    // and TotalAxia (net, VAT and total). The date is not kept here; dateOf reads it.
    int AA = 0;
    int ParType = 0;
    QString ParCatType, ParNbr, Aitia;
    double N = 0, V = 0, T = 0;
    int IsFromEmporiko = 0, NoSyn = 0, PayType = 0, XrisiCode = 0;
};
struct StoredLine {
    // One row of the year's Kiniseis table as lines() reads it. N, V and T are the line's net, VAT
    // and total, FPAValue is the rate the line posts at, and LogCode is the account code whose
    // last part names that rate.
    int KinisiNbr = 0;
    QString LogCode, LogDescr, LogPrimeLog, LogSecLog;
    double FPAValue = 0, N = 0, V = 0, T = 0;
    int LogType = 0, LogFPAType = 0, LogFPAKat = 0, GoToMYF = 0;
};

// Each test gets a fresh company with fiscal year 2014, so a 2015 date falls outside it. It also
// gets the scripted dialog service, which takes queued answers for questions, collects the
// messages shown and takes queued handlers for modal dialogs. mappingId holds the mapping that
// SetUp writes.
struct DocumentImport : ::testing::Test {
    test::DocumentCompany co{2014};
    test::ScriptedDialogs& dialogs = test::dialogs();
    int mappingId = 0;

    // Clears what an earlier test left in the dialog service, then writes one mapping. That
    // mapping is the PSysx row ΕΜΠΟΡΙΚΟ, the types ΤΠ and ΤΑ in SysxMast, and SysxDet rows mapping
    // ΤΙΜ and ΑΒΕ to ΤΠ on account 70 and ΑΓΟ to ΤΑ on account 20.
    void SetUp() override {
        dialogs.reset();
        // The mapping: sales invoices "ΤΙΜ" and "INV" (Latin) to ΤΠ on 70.00, purchases "ΑΓΟ" to ΤΑ on 20.00.
        Database& db = co.db();
        db.exec(QStringLiteral("INSERT INTO %1 (ProtypoDescr) VALUES (?)").arg(db.qualified(Scope::Company, QStringLiteral("PSysx"))),
                {u8("ΕΜΠΟΡΙΚΟ")});
        // Read at once, before the SysxMast and SysxDet inserts; after them lastInsertId would
        // give one of their rows.
        mappingId = int(db.lastInsertId());
        for (const char* type : {"ΤΠ", "ΤΑ"})
            db.exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode) VALUES (?, ?)")
                        .arg(db.qualified(Scope::Company, QStringLiteral("SysxMast"))),
                    {mappingId, u8(type)});
        // Each entry becomes one SysxDet row with secondary account 00. The imported lines' codes
        // start with this prime and secondary account: 70.00.023 for a ΤΙΜ sale, 20.00.023 for an
        // ΑΓΟ purchase.
        const struct {
            const char *type, *code, *prime;
        } det[] = {{"ΤΠ", "ΤΙΜ", "70"}, {"ΤΠ", "ΑΒΕ", "70"}, {"ΤΑ", "ΑΓΟ", "20"}};
        for (const auto& d : det)
            db.exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode, EmpParCode, PrimeLog, SecLog) VALUES (?, ?, ?, ?, '00')")
                        .arg(db.qualified(Scope::Company, QStringLiteral("SysxDet"))),
                    {mappingId, u8(d.type), u8(d.code), QString::fromLatin1(d.prime)});
    }

    // Writes the layout into the company's ProtFile table under its description through
    // writeLayout. window() types that same description into the window, and the refusal test
    // shows that filling in the description is what clears the missing-layout message.
    void saveLayout(const ProtypoFileRec& l) {
        OpenedTable t(co.db(), Scope::Company, QStringLiteral("ProtFile"));
        writeLayout(t, l.ProtypoDescr, protFileNumberColumns(), l.numbers());
    }

    // A window with its choices made, as the user makes them.
    std::unique_ptr<TfiInsertFromEmp> window(const ProtypoFileRec& layout, const QString& file, int fileType = 1) {
        // Saved anew for each window, so a run reads the layout passed to this call and not one
        // left by an earlier run of the same test.
        saveLayout(layout);
        auto w = std::make_unique<TfiInsertFromEmp>();
        w->edProtypoFileDescr->setText(layout.ProtypoDescr);
        w->edProtypoSysx->setText(u8("ΕΜΠΟΡΙΚΟ"));
        // Set directly, as an accepted mapping picker sets it, so the run opens no modal dialog.
        w->ProtypoSysxID = mappingId;
        // The tests pass 1 for sales and 2 for purchases; the purchase runs expect LogType 2 on
        // their lines.
        w->cbEmpFileType->setCurrentIndex(fileType);
        w->edEmpFileName->setText(file);
        return w;
    }

    // Runs a fixed-record import of the lines (answering the MS-DOS question) and returns the messages.
    QStringList runFixed(const QStringList& lines, bool dos = false, int linesPerRec = 1, int fileType = 1) {
        const QString file = co.root.path() + QStringLiteral("/fixed.txt");
        writeFile(file, dos ? cp737(lines) : cp1253(lines));
        auto w = window(fixedLayout(linesPerRec), file, fileType);
        dialogs.answers.enqueue(dos ? Answer::Yes : Answer::No);
        w->btInsertClick();
        // Copied while the window still exists; it is destroyed when runFixed returns.
        lastLabel = w->lbRecNbr->text();
        last = w->LastResult;
        QStringList m = dialogs.messages;
        // Reset so the next run in the same test starts with no queued answers and no collected
        // messages.
        dialogs.reset();
        // The one question of the run comes first.
        EXPECT_EQ(m.value(0), u8("Το αρχείο προς εισαγωγή είναι MS-DOS;"));
        // After this the list holds only what the run said after the question, so an empty list
        // means a run with no refusal or notice.
        m.removeFirst();
        return m;
    }
    // Listings are written in code page 737 and no answer is queued. The listing tests expect no
    // MS-DOS question, and every message the run shows is returned.
    QStringList runListing(const QStringList& lines, int fileType = 1) {
        const QString file = co.root.path() + QStringLiteral("/listing.txt");
        writeFile(file, cp737(lines));
        auto w = window(listingLayout(), file, fileType);
        w->btInsertClick();
        lastLabel = w->lbRecNbr->text();
        last = w->LastResult;
        QStringList m = dialogs.messages;
        dialogs.reset();
        return m;
    }
    // Truncate lets a shorter file fully replace a longer one at the same path. ASSERT_TRUE is
    // usable here because the function returns void.
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Ordered by ParDate, ParNbr, AA. ParDate is stored as year/month/day text, so text order is
    // date order. ParNbr is text too, so "10" sorts before "2"; for that reason tests with many
    // numbers look documents up by number rather than by index.
    QList<StoredDoc> docs() {
        QList<StoredDoc> out;
        for (const auto& r : co.db().select(
                 QStringLiteral("SELECT AA, ParType, ParCatType, ParNbr, Aitia, KathariAxia, AxiaFPA, TotalAxia, "
                                "IsFromEmporiko, NoSyn, PayType, XrisiCode, ParDate FROM %1 ORDER BY ParDate, ParNbr, AA")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat")))))
            out << StoredDoc{r[0].toInt(), r[1].toInt(), r[2].toString(), r[3].toString(), r[4].toString(),
                             r[5].toDouble(), r[6].toDouble(), r[7].toDouble(), r[8].toInt(), r[9].toInt(),
                             r[10].toInt(), r[11].toInt()};
        return out;
    }
    // Gives the stored year/month/day form whatever the file had, so "1/2/14" in a record comes
    // back as "2014/02/01".
    QString dateOf(int aa) {
        return co.db()
            .scalar(QStringLiteral("SELECT ParDate FROM %1 WHERE AA = ?").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                    {aa})
            .toString();
    }
    // The lines of one document, in KinisiNbr order.
    QList<StoredLine> lines(int aa) {
        QList<StoredLine> out;
        for (const auto& r : co.db().select(
                 QStringLiteral("SELECT KinisiNbr, LogCode, LogDescr, LogPrimeLog, LogSecLog, FPAValue, KathariAxia, AxiaFPA, "
                                "TotalAxia, LogType, LogFPAType, LogFPAKat, GoToMYF FROM %1 WHERE ParAA = ? ORDER BY KinisiNbr")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                 {aa}))
            out << StoredLine{r[0].toInt(),    r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString(),
                              r[5].toDouble(), r[6].toDouble(), r[7].toDouble(), r[8].toDouble(), r[9].toInt(),
                              r[10].toInt(),   r[11].toInt(),   r[12].toInt()};
        return out;
    }
    // Counts the lines of every document in the year's Kiniseis table, not just one document's.
    int lineCount() { return co.count(Scope::Year, QStringLiteral("Kiniseis")); }

    // Filled by runFixed and runListing from the window's record label and LastResult, so a test
    // can check them after the window is gone.
    QString lastLabel;
    ImportResult last;
};

// Every sale has the counterparty ΠΕΛΑΤΗΣ ΑΕ and, unless told otherwise, the code ΤΙΜ, which SetUp
// maps to ΤΠ on account 70. nbr may be empty when the caller sets it afterwards.
Rec sale(const char* date, const char* nbr, QList<std::pair<Place, QString>> amounts, const char* code = "ΤΙΜ") {
    return Rec{QString::fromUtf8(date), u8(code), QString::fromUtf8(nbr), u8("ΠΕΛΑΤΗΣ ΑΕ"), std::move(amounts)};
}

// ---- Fixed records -------------------------------------------------------------------------------

TEST_F(DocumentImport, TwoRatesMakeOneDocumentWithItsTotalsAndTwoLines) {
    // The 2014 rates are 23 % normal and 13 % reduced, so 100 and 50 give VAT 23 + 6,50 = 29,50 on
    // a net of 150 and a total of 179,50.
    const QStringList m = runFixed({recordLine(sale("15/03/2014", "101", {{kK19, "100,00"}, {kK9, "50,00"}}))});
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
    // The label counts records written against records read.
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν ") + QStringLiteral("1") + u8(" εγγραφές από σύνολο ") + QStringLiteral("1"));
    const auto d = docs();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(dateOf(d[0].AA), QStringLiteral("2014/03/15"));
    EXPECT_EQ(d[0].ParCatType, u8("ΤΠ"));
    EXPECT_EQ(d[0].ParType, 1);
    EXPECT_EQ(d[0].Aitia, u8("ΠΕΛΑΤΗΣ ΑΕ"));
    EXPECT_DOUBLE_EQ(d[0].N, 150);
    EXPECT_DOUBLE_EQ(d[0].V, 29.5);
    EXPECT_DOUBLE_EQ(d[0].T, 179.5);
    EXPECT_EQ(d[0].IsFromEmporiko, 1);
    EXPECT_EQ(d[0].NoSyn, 1);
    EXPECT_EQ(d[0].PayType, 1);
    EXPECT_EQ(d[0].XrisiCode, co.session().CurrentCompany.CurrentXrisiCode);
    const auto l = lines(d[0].AA);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].KinisiNbr, 1);
    // The code is the mapping's prime and secondary account followed by the rate as three digits:
    // 23 % gives 70.00.023, 13 % gives 70.00.013, and a rate with decimals keeps its comma, as
    // 70.00.6,5.
    EXPECT_EQ(l[0].LogCode, QStringLiteral("70.00.023"));
    EXPECT_DOUBLE_EQ(l[0].V, 23);
    EXPECT_DOUBLE_EQ(l[0].T, 123);
    // FPAValue holds the rate itself, 23, not the VAT amount of the line.
    EXPECT_EQ(l[0].FPAValue, 23);
    EXPECT_EQ(l[0].LogFPAType, 1);
    EXPECT_EQ(l[0].LogFPAKat, 1);
    EXPECT_EQ(l[0].LogType, 1);
    EXPECT_EQ(l[0].GoToMYF, 1);
    EXPECT_EQ(l[1].LogCode, QStringLiteral("70.00.013"));
    EXPECT_DOUBLE_EQ(l[1].V, 6.5);
    EXPECT_DOUBLE_EQ(l[1].T, 56.5);
    EXPECT_EQ(l[1].LogFPAKat, 2);
    // The line's description must equal what LogDescrWithVat builds for account 70.00 at regime 1,
    // class 1 on the document's date. The prime and secondary account tables are opened for the
    // lookup through OpenForCall.
    QString descr;
    OpenForCall prime(dmTables().tbl(QStringLiteral("tblPrimeLog"))), sec(dmTables().tbl(QStringLiteral("tblSecLog")));
    dmTables().LogDescrWithVat(QStringLiteral("70"), QStringLiteral("00"), descr, 1, 1, QStringLiteral("2014/03/15"));
    EXPECT_FALSE(descr.isEmpty());
    EXPECT_EQ(l[0].LogDescr, descr);
    // No counterparty or cash movement, no usage counter.
    EXPECT_EQ(co.count(Scope::Company, QStringLiteral("Synalag")), 0);
}

// At 2014 rates, 100, 10 and 20 in the reduced regime give 16 + 0,90 + 1,00 = 17,90. The case of
// 40 not subject beside 10 at 6,5 % gives net 50, VAT 0,65 and the rated line before the exempt
// one.
TEST_F(DocumentImport, GroupsOfAmountsDecideTheLines) {
    // Each case: the amounts of one record; header net / VAT; the lines' code suffixes.
    const struct Case {
        QList<std::pair<Place, QString>> amounts;
        double n, v;
        QStringList codes;
    } cases[] = {
        {{{kExoda, "100"}}, 100, 23, {"70.00.023"}},                                 // Exoda: a line at the normal rate
        {{{kK19, "100"}, {kExoda, "50"}}, 150, 34.5, {"70.00.023", "70.00.023"}},    // after the group's lines
        {{{kK13, "100"}, {kK6, "10"}, {kK3, "20"}}, 130, 17.9, {"70.00.016", "70.00.009", "70.00.005"}},
        {{{kMhYpok, "40"}, {kK45, "10"}}, 50, 0.65, {"70.00.6,5", "70.00.000"}},
        {{{kK19, "-100.00"}}, 100, 23, {"70.00.023"}},                              // sign dropped
        {{{kK19, "0.00"}}, 0, 0, {"70.00.023"}},                                    // present at 0
    };
    // Each case gets its own number on the same day, so no record joins a document of an earlier
    // case and none is skipped as already stored.
    int nbr = 0;
    for (const Case& c : cases) {
        const QString number = QString::number(++nbr);
        SCOPED_TRACE(number.toStdString());
        Rec r = sale("10/02/2014", "", c.amounts);
        r.nbr = number;
        const QStringList m = runFixed({recordLine(r)});
        EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
        const auto all = docs();
        // Looked up by number, because the documents of all earlier cases stay in the year and
        // docs() orders numbers as text.
        const auto it = std::find_if(all.begin(), all.end(), [&](const StoredDoc& d) { return d.ParNbr == number; });
        ASSERT_NE(it, all.end());
        EXPECT_NEAR(it->N, c.n, 1e-9);
        EXPECT_NEAR(it->V, c.v, 1e-9);
        QStringList codes;
        for (const auto& l : lines(it->AA)) codes << l.LogCode;
        EXPECT_EQ(codes, c.codes);
    }
    // The exempt line of a fixed record takes the mapping's accounts, without VAT.
    const auto all = docs();
    // All six cases are dated 10/02/2014 with numbers 1 to 6, so index 3 is document 4, the case
    // of 40 not subject and 10 at 6,5 %. Its second line is the exempt one.
    const auto l = lines(all[3].AA);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1].FPAValue, 0);
    EXPECT_EQ(l[1].V, 0);
    EXPECT_EQ(l[1].LogFPAKat, 0);
}

TEST_F(DocumentImport, RecordsOfOneKeyMakeOneDocumentAndEveryThirdLineIsARecord) {
    // LinesPerRec 3: lines 1, 4 and 7 are records; the lines between are dropped (one of them
    // would fail the code test).
    const QStringList file = {
        recordLine(sale("1/2/14", "7", {{kK19, "100"}})), u8("ΣΥΝΕΧΕΙΑ"), QString(),
        recordLine(sale("01/02/2014", "7", {{kK9, "50"}, {kMhYpok, "10"}})), QStringLiteral("..."), QStringLiteral("..."),
        recordLine(sale("01/02/2014", "8", {{kK19, "1.234,56"}})), QStringLiteral("xx"), QStringLiteral("yy"),
    };
    // Record 1's date "1/2/14" completes to 01/02/2014, so records 1 and 2 share the key and make
    // one document: net 100 + 50 + 10 = 160, VAT 23 + 6,50 = 29,50, and three lines numbered 1 to
    // 3 with the exempt one last. Record 3 fails, so the label reads 2 written of 3 read.
    const QStringList m = runFixed(file, false, 3);
    // "1.234,56" is no amount for the fixed records (point for thousands becomes a second comma).
    ASSERT_EQ(m.size(), 1);
    // Only the first line of the message is compared; the later lines say where the failure lies
    // and how many records came before.
    EXPECT_EQ(m[0].split(QLatin1Char('\n')).value(0), u8("Υπάρχει πρόβλημα με τις αξίες των παραστατικών. Η διαδικασία ακυρώνεται"));
    EXPECT_TRUE(m[0].contains(u8(", εγγραφή 3 (γραμμή 7)."))) << m[0].toStdString();
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 2 εγγραφές από σύνολο 3"));
    const auto d = docs();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(dateOf(d[0].AA), QStringLiteral("2014/02/01"));
    EXPECT_DOUBLE_EQ(d[0].N, 160);
    EXPECT_DOUBLE_EQ(d[0].V, 29.5);
    const auto l = lines(d[0].AA);
    ASSERT_EQ(l.size(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l[i].KinisiNbr, i + 1);
    EXPECT_EQ(l[2].LogCode, QStringLiteral("70.00.000"));
}

TEST_F(DocumentImport, ARecordOfAnEarlierDocumentOfTheRunExtendsIt) {
    // Records 1 and 3 share a key with another document between them.
    const QStringList m = runFixed({recordLine(sale("20/04/2014", "1", {{kK19, "100"}})),
                                    recordLine(sale("20/04/2014", "2", {{kK19, "20"}})),
                                    recordLine(sale("20/04/2014", "1", {{kK9, "50"}, {kMhYpok, "5"}}))});
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 3 εγγραφές από σύνολο 3"));
    // Record 3 adds its two lines after record 1's, numbered 2 and 3, and the header grows to net
    // 100 + 50 + 5 = 155, VAT 29,50, total 184,50. Document 2 stays apart, and d[0] is document 1
    // because "1" sorts first on the shared date.
    const auto d = docs();
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].ParNbr, QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(d[0].N, 155);
    EXPECT_DOUBLE_EQ(d[0].V, 29.5);
    EXPECT_DOUBLE_EQ(d[0].T, 184.5);
    const auto l = lines(d[0].AA);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].KinisiNbr, 2);
    EXPECT_EQ(l[1].LogCode, QStringLiteral("70.00.013"));
    EXPECT_EQ(l[2].KinisiNbr, 3);
    EXPECT_EQ(l[2].LogCode, QStringLiteral("70.00.000"));
}

TEST_F(DocumentImport, ADateThatIsNoDateStopsTheRun) {
    const QStringList m = runFixed({recordLine(sale("05/01/2014", "1", {{kK19, "10"}})),
                                    recordLine(sale("01-02-2014", "2", {{kK19, "10"}})),
                                    recordLine(sale("06/01/2014", "3", {{kK19, "10"}}))});
    // The dashed date refuses record 2, so record 3 is never read. The label counts 1 written of 2
    // read, and record 1's document stays.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].split(QLatin1Char('\n')).value(0), u8("Υπάρχει πρόβλημα με τις ημερομηνίες των παραστατικών. Η διαδικασία ακυρώνεται"));
    EXPECT_TRUE(m[0].endsWith(u8("Εισήχθησαν 1 εγγραφές πριν από αυτή."))) << m[0].toStdString();
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 1 εγγραφές από σύνολο 2"));
    EXPECT_EQ(docs().size(), 1);
}

TEST_F(DocumentImport, AMissingCodeAtTheTenthRecordKeepsTheNineBefore) {
    QStringList file;
    for (int i = 1; i <= 9; ++i) file << recordLine(sale("20/04/2014", QByteArray::number(i).constData(), {{kK19, "10"}}));
    file << recordLine(sale("20/04/2014", "10", {{kK19, "10"}}, "ΧΧΧ"));
    file << recordLine(sale("20/04/2014", "11", {{kK19, "10"}}));
    // The nine records before the unmapped code stay written, one line each. The eleventh record
    // is never read, so the label says 9 of 10.
    const QStringList m = runFixed(file);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], u8("Στο αρχείο που επιλέξατε υπάρχει το παραστατικό ΧΧΧ το οποίο δεν έχει οριστεί στο πρότυπο "
                       "συσχέτισης που επιλέξατε. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 9 εγγραφές από σύνολο 10"));
    EXPECT_EQ(docs().size(), 9);
    EXPECT_EQ(lineCount(), 9);
}

TEST_F(DocumentImport, AFailingRecordTakesBackTheDocumentOfItsKey) {
    // Records 1 and 3 share a key; record 3's amount fails: the document of that key goes, the
    // document of record 2 stays.
    const QStringList m = runFixed({recordLine(sale("20/04/2014", "1", {{kK19, "10"}})),
                                    recordLine(sale("20/04/2014", "2", {{kK19, "20"}})),
                                    recordLine(sale("20/04/2014", "1", {{kK19, "1,2,3"}}))});
    // Taking back record 1's document also takes back its count, leaving 1 written of 3 read; the
    // one remaining line is record 2's.
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0].split(QLatin1Char('\n')).value(0), u8("Υπάρχει πρόβλημα με τις αξίες των παραστατικών. Η διαδικασία ακυρώνεται"));
    // The record taken back no longer counts among those written.
    EXPECT_TRUE(m[0].endsWith(u8("Εισήχθησαν 1 εγγραφές πριν από αυτή."))) << m[0].toStdString();
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 1 εγγραφές από σύνολο 3"));
    const auto d = docs();
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].ParNbr, QStringLiteral("2"));
    EXPECT_EQ(lineCount(), 1);
}

TEST_F(DocumentImport, DatesOutsideTheYearOrFinalisedStopTheRunNamingTheRecord) {
    co.addFinalisation(0, QStringLiteral("2014/03/31"));
    const struct {
        const char* date;
        const char* reason;
    } cases[] = {
        {"05/01/2015", " Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι εκτός ορίων χρήσης."},
        {"31/03/2014", " Η ημερομηνία του παραστατικού δεν επιτρέπεται να είναι μικρότερη από την τελευταία μέρα "
                       "οριστικοποίησης στοιχείων.( 31/03/2014 )"},
    };
    // A 2015 date is refused as outside the 2014 year, and the finalised day 31/03/2014 is refused
    // though not before itself. Each case's first record, numbered 1 and then 2 and dated after
    // the finalised day, is written, so two documents remain. This message is compared whole, with
    // no count of earlier records.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        ++n;
        const QStringList m = runFixed({recordLine(sale("20/04/2014", QByteArray::number(n).constData(), {{kK19, "10"}})),
                                        recordLine(sale(c.date, "2", {{kK19, "10"}}))});
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0], u8("Η εγγραφή 2 του αρχείου έχει ημερομηνία ") + QString::fromUtf8(c.date) + u8(".") +
                            u8(c.reason) + u8(" Η διαδικασία ακυρώνεται"));
    }
    // The record before each refused one stays written.
    EXPECT_EQ(docs().size(), 2);
}

TEST_F(DocumentImport, ASecondImportWritesNothingAndAHandEnteredDocumentStays) {
    // A document typed by hand under the key of the file's second record.
    ParastatRec hand = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("02/05/2014"), QStringLiteral("2"),
                                          QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 80, 19.2);
    hand.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 80, 19.2);
    const int handAA = test::storeListDocument(hand);
    const auto before = docs();
    ASSERT_EQ(before.size(), 1);

    const QStringList file = {recordLine(sale("02/05/2014", "1", {{kK19, "10"}})),
                              recordLine(sale("02/05/2014", "2", {{kK19, "20"}})),
                              recordLine(sale("02/05/2014", "1", {{kK9, "30"}}))};
    // Record 2 matches the hand-entered document's day, type and number and is skipped. Record 3
    // joins the document record 1 wrote in this same run instead of counting as already stored, so
    // the skip count is 1.
    QStringList m = runFixed(file);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], u8("Δεν εισήχθησαν 1 εγγραφές γιατί τα παραστατικά τους υπήρχαν ήδη στη χρήση πριν από την εισαγωγή"));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 2 εγγραφές από σύνολο 3"));
    auto d = docs();
    ASSERT_EQ(d.size(), 2);
    const auto hd = std::find_if(d.begin(), d.end(), [&](const StoredDoc& x) { return x.AA == handAA; });
    ASSERT_NE(hd, d.end());
    EXPECT_EQ(hd->IsFromEmporiko, 0);
    EXPECT_DOUBLE_EQ(hd->N, 80);
    // The import leaves the hand-entered document's NoSyn as it was.
    EXPECT_EQ(hd->NoSyn, before[0].NoSyn);
    EXPECT_EQ(lines(handAA).size(), 1);
    const int linesAfterFirst = lineCount();

    // Run again, all three records are skipped because document 1 now exists in the year too.
    // Nothing is doubled and the line count stays.
    m = runFixed(file);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], u8("Δεν εισήχθησαν 3 εγγραφές γιατί τα παραστατικά τους υπήρχαν ήδη στη χρήση πριν από την εισαγωγή"));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 0 εγγραφές από σύνολο 3"));
    EXPECT_EQ(docs().size(), 2);
    EXPECT_EQ(lineCount(), linesAfterFirst);
}

TEST_F(DocumentImport, ADocumentExistsOnlyUnderItsOwnDayTypeAndNumber) {
    // Typed by hand: ΤΠ 5 of 02/05. The file goes from one day to the other and back.
    ParastatRec hand = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("02/05/2014"), QStringLiteral("5"),
                                          QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 80, 19.2);
    hand.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 80, 19.2);
    const int handAA = test::storeListDocument(hand);

    // The key is day, type and number. The 03/05 sale is new; the 02/05 ΤΙΜ sale matches the
    // hand-entered one and is skipped; the 02/05 ΑΓΟ record has type ΤΑ and is new; the last
    // record joins the first, giving net 10 + 40 = 50 and VAT 2,30 + 5,20 = 7,50.
    const QStringList m = runFixed({recordLine(sale("03/05/2014", "5", {{kK19, "10"}})),
                                    recordLine(sale("02/05/2014", "5", {{kK19, "20"}})),
                                    recordLine(sale("02/05/2014", "5", {{kK19, "30"}}, "ΑΓΟ")),
                                    recordLine(sale("03/05/2014", "5", {{kK9, "40"}}))});
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], u8("Δεν εισήχθησαν 1 εγγραφές γιατί τα παραστατικά τους υπήρχαν ήδη στη χρήση πριν από την εισαγωγή"));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 3 εγγραφές από σύνολο 4"));
    const auto d = docs();
    ASSERT_EQ(d.size(), 3);
    // Ordered by day and number: the hand-entered one and the purchase of 02/05, then the sale of 03/05.
    const auto hd = std::find_if(d.begin(), d.end(), [&](const StoredDoc& x) { return x.AA == handAA; });
    ASSERT_NE(hd, d.end());
    EXPECT_EQ(hd->IsFromEmporiko, 0);
    EXPECT_DOUBLE_EQ(hd->N, 80);
    EXPECT_EQ(lines(handAA).size(), 1);
    const auto other = std::find_if(d.begin(), d.end(), [&](const StoredDoc& x) { return x.AA != handAA && x.ParCatType == u8("ΤΑ"); });
    ASSERT_NE(other, d.end());
    EXPECT_EQ(dateOf(other->AA), QStringLiteral("2014/05/02"));
    EXPECT_DOUBLE_EQ(other->N, 30);
    EXPECT_EQ(d[2].ParCatType, u8("ΤΠ"));
    EXPECT_EQ(dateOf(d[2].AA), QStringLiteral("2014/05/03"));
    EXPECT_DOUBLE_EQ(d[2].N, 50);
    EXPECT_DOUBLE_EQ(d[2].V, 7.5);
    EXPECT_EQ(lines(d[2].AA).size(), 2);
    EXPECT_EQ(d[2].IsFromEmporiko, 1);
}

TEST_F(DocumentImport, ADosFileHasItsLatinCapitalsReadAsGreek) {
    // "ABE" in Latin capitals is the mapping's "ΑΒΕ"; the file is DOS Greek.
    Rec r = sale("03/03/14", "55", {{kK19, "10,5"}}, "ΤΙΜ");
    r.code = QStringLiteral("ABE");
    // Both records are on 03/03/14, which completes to 2014, and "55" sorts before "56". So d[0]
    // is the sale written with the Latin ABE, and d[1] is the ΑΓΟ purchase.
    const QStringList m = runFixed({recordLine(r), recordLine(sale("03/03/14", "56", {{kK19, "1"}}, "ΑΓΟ"))}, true, 1, 2);
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
    const auto d = docs();
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(d[0].ParCatType, u8("ΤΠ"));
    EXPECT_EQ(d[0].Aitia, u8("ΠΕΛΑΤΗΣ ΑΕ"));
    EXPECT_DOUBLE_EQ(d[0].N, 10.5);
    EXPECT_EQ(d[1].ParCatType, u8("ΤΑ"));
    EXPECT_EQ(d[1].ParType, 2);
    const auto l = lines(d[1].AA);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].LogCode, QStringLiteral("20.00.023"));
    EXPECT_EQ(l[0].LogType, 2);  // a purchases file
}

TEST_F(DocumentImport, RefusalsAndAnUnreadableFileSaySoAndWriteNothing) {
    saveLayout(fixedLayout());
    TfiInsertFromEmp w;
    // Clicks insert, keeps only the first message and clears the service so the next press starts
    // fresh.
    const auto press = [&] {
        w.btInsertClick();
        const QString m = dialogs.messages.value(0);
        dialogs.reset();
        return m;
    };
    // The choices are checked in a fixed order: file type, file name, layout, mapping. Each press
    // shows the first one still missing, and setting it brings the next forward. The missing file
    // is reported only once all four are set.
    EXPECT_EQ(press(), u8("Δεν έχετε επιλέξει τύπο αρχείου Εμπορικού"));
    w.cbEmpFileType->setCurrentIndex(2);
    EXPECT_EQ(press(), u8("Δεν έχετε επιλέξει αρχείο Εμπορικού προς εισαγωγή"));
    const QString missing = co.root.path() + QStringLiteral("/missing.txt");
    w.edEmpFileName->setText(missing);
    EXPECT_EQ(press(), u8("Δεν έχετε επιλέξει πρότυπο γραμμογράφησης αρχείου Εμπορικού"));
    w.edProtypoFileDescr->setText(u8("ΣΤΑΘΕΡΕΣ ΕΓΓΡΑΦΕΣ"));
    EXPECT_EQ(press(), u8("Δεν έχετε επιλέξει πρότυπο συσχέτισης παραστατικών αρχείου Εμπορικού"));
    w.ProtypoSysxID = mappingId;
    // The file is gone: a message naming it, and no question about DOS.
    EXPECT_EQ(press(), msg::fileUnreadable(missing));
    // The record label stays hidden when the file can't be read.
    EXPECT_TRUE(w.lbRecNbr->isHidden());
    EXPECT_TRUE(docs().isEmpty());
}

TEST_F(DocumentImport, AStorageErrorInTheMiddleLeavesNothingOfTheRun) {
    // The fourth document's write fails as a full disk would make it fail.
    setImportStageHook([](int documents) {
        // The hook receives the count of documents so far. Throwing DbError at the fourth makes
        // the write fail partway through the run.
        if (documents == 4) throw DbError(QStringLiteral("disk full"));
    });
    QStringList file;
    for (int i = 1; i <= 6; ++i) file << recordLine(sale("20/04/2014", QByteArray::number(i).constData(), {{kK19, "10"}}));
    const QStringList m = runFixed(file);
    // Cleared before the assertions, so no later run in this process meets the hook.
    setImportStageHook({});
    ASSERT_EQ(m.size(), 1);
    // The message is the error's own text. A refused record keeps the documents before it, but
    // this error takes back every document of the run.
    EXPECT_EQ(m[0], QStringLiteral("disk full"));
    EXPECT_TRUE(docs().isEmpty());
    EXPECT_EQ(lineCount(), 0);
}

TEST_F(DocumentImport, ThePickersFillTheLayoutAndTheMapping) {
    saveLayout(fixedLayout());
    TfiInsertFromEmp w;
    // Each queued function answers the next modal dialog the picker opens. With one layout and one
    // mapping stored, accepting fills in those.
    dialogs.modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    w.sbProtypoFileDescrClick();
    EXPECT_EQ(w.edProtypoFileDescr->text(), u8("ΣΤΑΘΕΡΕΣ ΕΓΓΡΑΦΕΣ"));
    dialogs.modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    w.sbProtypoSysxClick();
    EXPECT_EQ(w.edProtypoSysx->text(), u8("ΕΜΠΟΡΙΚΟ"));
    EXPECT_EQ(w.ProtypoSysxID, mappingId);
    // A cancelled picker changes nothing.
    dialogs.modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w.sbProtypoSysxClick();
    EXPECT_EQ(w.ProtypoSysxID, mappingId);
}

// ---- The end of a file, short and overlong records, where a refusal points -----------------------

TEST_F(DocumentImport, TheEndOfFileMarkAndClosingBlankLinesEndTheFile) {
    // Each case: what follows the two records' last line end (or replaces it).
    const struct {
        const char* name;
        QByteArray tail;
        bool dropLastLineEnd;
    } cases[] = {
        {"DOS end mark", "\x1a", false},
        {"end mark on the last record's line", "\x1a", true},
        {"end mark and a line end after it", "\x1a\r\n", false},
        {"blank lines", "\r\n   \r\n\t\r\n", false},
        {"blank lines then the end mark", "\r\n  \r\n\x1a", false},
        {"end mark and text after it", "\x1a" "garbage that is no record", false},
    };
    // Each case writes records numbered 2n and 2n + 1 (2 and 3, up to 12 and 13), so no case's
    // records join or repeat an earlier case's documents, and the final count is two per case.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString a = QString::number(++n * 2), b = QString::number(n * 2 + 1);
        QByteArray bytes = cp1253({recordLine(sale("10/02/2014", a.toLatin1().constData(), {{kK19, "10"}})),
                                   recordLine(sale("10/02/2014", b.toLatin1().constData(), {{kK9, "20"}}))});
        // Removes the final CR LF so the end mark follows the last record's text on the same line.
        if (c.dropLastLineEnd) bytes.chop(2);
        bytes += c.tail;
        const QString file = co.root.path() + QStringLiteral("/ending.txt");
        writeFile(file, bytes);
        auto w = window(fixedLayout(), file);
        dialogs.answers.enqueue(Answer::No);
        w->btInsertClick();
        // The MS-DOS question is the only message: nothing after the two records is read as a
        // record or refused.
        EXPECT_EQ(dialogs.messages, QStringList{u8("Το αρχείο προς εισαγωγή είναι MS-DOS;")});
        dialogs.reset();
        EXPECT_EQ(w->lbRecNbr->text(), u8("Εισήχθησαν 2 εγγραφές από σύνολο 2"));
        EXPECT_EQ(w->LastResult.status, ImportResult::Done);
    }
    EXPECT_EQ(docs().size(), 2 * int(std::size(cases)));

    // A blank line with records after it is a record like any other: its empty code stops the run.
    const QStringList m = runFixed({recordLine(sale("11/02/2014", "90", {{kK19, "10"}})), QString(),
                                    recordLine(sale("11/02/2014", "91", {{kK19, "10"}}))});
    // The blank line is read as record 2 with an empty code, so the message has two spaces where a
    // code would be, and record 3 is never read.
    ASSERT_EQ(m.size(), 1);
    EXPECT_TRUE(m[0].startsWith(u8("Στο αρχείο που επιλέξατε υπάρχει το παραστατικό  το οποίο")));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 1 εγγραφές από σύνολο 2"));
}

TEST_F(DocumentImport, RefusedDatesAndAmountsNameTheFileTheRecordAndWhatStaysWritten) {
    // Two lines to a record: the second record lies on line 3.
    const Rec good = sale("12/03/2014", "1", {{kK19, "10"}});
    // A record that ends inside the amounts, before the last field (column 127).
    const QString shortRecord = recordLine(sale("12/03/2014", "2", {{kK19, "20"}})).left(100);
    // Twenty nines written over a ten-column field run into the blank column before it and into
    // the field before that: the field holds ten of them, the one before nine.
    QString wide = recordLine(sale("12/03/2014", "2", {{kK19, "9999999999"}}));
    // kK19.at + kK19.width - 21 = 72 + 10 - 21 = 61, so the twenty nines fill string indices 61 to
    // 80. That covers columns 62 to 70 of kMhYpok, the blank column 71 and all ten columns of
    // kK19.
    wide.replace(kK19.at + kK19.width - 21, 20, QString(20, QLatin1Char('9')));
    const QString file = co.root.path() + QStringLiteral("/fixed.txt");
    const QString where = u8("Αρχείο «") + QDir::toNativeSeparators(file) + u8("», εγγραφή 2 (γραμμή 3).");
    const QString written = u8("Εισήχθησαν 1 εγγραφές πριν από αυτή.");
    const QString amounts = u8("Υπάρχει πρόβλημα με τις αξίες των παραστατικών. Η διαδικασία ακυρώνεται");
    const QString dates = u8("Υπάρχει πρόβλημα με τις ημερομηνίες των παραστατικών. Η διαδικασία ακυρώνεται");
    const struct {
        const char* name;
        QString record;
        QString message;
    } cases[] = {
        {"short record", shortRecord,
         amounts + u8("\n") + where +
             u8("\nΗ εγγραφή τελειώνει στη στήλη 100, πριν από το πεδίο «Καθαρή Αξία Υπερμειωμένου Συντελεστή Νήσων» "
                "(στήλη 127).\n") +
             written},
        {"amount wider than its field", wide,
         amounts + u8("\n") + where +
             u8("\nΗ αξία του πεδίου «Καθαρή Αξία Κανονικού Συντελεστή» («9999999999») δεν χωρά στις 10 στήλες του.\n") + written},
        {"amount that is no number", recordLine(sale("12/03/2014", "2", {{kK9, "1,2,3"}})),
         amounts + u8("\n") + where + u8("\nΤο πεδίο «Καθαρή Αξία Μειωμένου Συντελεστή» γράφει «1,2,3», που δεν είναι αξία.\n") +
             written},
        {"date that is no date", recordLine(sale("12-03-2014", "2", {{kK19, "20"}})),
         dates + u8("\n") + where + u8("\nΗ ημερομηνία είναι «12-03-2014».\n") + written},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rec first = good;
        // A fresh number, A1 to A4, for each run keeps the good record from meeting an earlier
        // run's document. The refused record's number 2 is never written.
        first.nbr = QStringLiteral("A%1").arg(++n);
        const QStringList m = runFixed({recordLine(first), u8("ΣΥΝΕΧΕΙΑ"), c.record, u8("ΣΥΝΕΧΕΙΑ")}, false, 2);
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0], c.message);
        // Each run reads two records, the good one and the refused one.
        EXPECT_EQ(lastLabel, u8("Εισήχθησαν 1 εγγραφές από σύνολο 2"));
    }
    // Each run's first record stays, nothing of the refused ones.
    const auto d = docs();
    ASSERT_EQ(d.size(), int(std::size(cases)));
    // Only the good records of the four runs were written.
    for (const auto& x : d) EXPECT_TRUE(x.ParNbr.startsWith(QLatin1Char('A')));
}

TEST_F(DocumentImport, AListingNamesTheLineOfARefusedDocumentAndOneBeforeAnyDateLine) {
    const QString file = co.root.path() + QStringLiteral("/listing.txt");
    const QString dates = u8("Υπάρχει πρόβλημα με τις ημερομηνίες των παραστατικών. Η διαδικασία ακυρώνεται");
    // A document line before any date line.
    QStringList m = runListing({u8("ΚΑΤΑΣΤΑΣΗ"), listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("Α"), QStringLiteral("10,00"),
                                                                  QStringLiteral("23"))});
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], dates + u8("\nΑρχείο «") + QDir::toNativeSeparators(file) +
                        u8("», γραμμή 2.\nΠριν από τη γραμμή του παραστατικού δεν υπάρχει γραμμή ημερομηνίας.\n"
                           "Εισήχθησαν 0 εγγραφές πριν από αυτή."));
    // An amount that is no number in the second document: named by its document line.
    m = runListing({listingDateLine(QStringLiteral("01/03/2014")),
                    listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("Α"), QStringLiteral("10,00"), QStringLiteral("23")),
                    listingDocLine(u8("ΤΙΜ"), QStringLiteral("2"), u8("Β")),
                    listingAmountLine(QStringLiteral("12x"), QStringLiteral("13"))});
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], u8("Υπάρχει πρόβλημα με τις αξίες των παραστατικών. Η διαδικασία ακυρώνεται\nΑρχείο «") +
                        QDir::toNativeSeparators(file) +
                        u8("», γραμμή 3.\nΤο πεδίο «Καθαρή Αξία Μειωμένου Συντελεστή» γράφει «12x», που δεν είναι αξία.\n"
                           "Εισήχθησαν 1 εγγραφές πριν από αυτή."));
    // Document 1 of the second run stays; the first run wrote nothing.
    EXPECT_EQ(docs().size(), 1);
}

TEST_F(DocumentImport, TheDocumentListShowsAnImportedTaxNumberInItsTaxNumberColumn) {
    // The counterparty field of a commercial program's file: a tax number or a name.
    Rec withAfm = sale("05/05/2014", "1", {{kK19, "10"}});
    withAfm.syn = QStringLiteral("094019245");
    // The first record's counterparty field holds only digits, the second's the default name.
    const QStringList m = runFixed({recordLine(withAfm), recordLine(sale("06/05/2014", "2", {{kK19, "10"}}))});
    ASSERT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
    // A document typed by hand keeps its own counterparty's tax number.
    ParastatRec hand = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("07/05/2014"), QStringLiteral("3"),
                                          QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 80, 19.2);
    hand.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 80, 19.2);
    test::storeListDocument(hand);

    OpenForCall open(dmTables().tbl(QStringLiteral("tblParastat")));
    documents::TfiIndexKin w;
    w.FillDocumentGrid();
    // Four grid rows for three documents; rows 1 to 3 are compared.
    ASSERT_EQ(w.sgParastatika->rowCount(), 4);
    // The document whose counterparty was a name shows an empty tax number column. The
    // hand-entered one shows its counterparty's number.
    const QString expected[][2] = {{QStringLiteral("1"), QStringLiteral("094019245")},
                                   {QStringLiteral("2"), QString()},
                                   {QStringLiteral("3"), QString::fromLatin1(test::DocumentCompany::kCustomerAfm)}};
    for (int row = 1; row <= 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(w.sgParastatika->cell(documents::gridcol::ParNbr, row), expected[row - 1][0]);
        EXPECT_EQ(w.sgParastatika->cell(documents::gridcol::CustAFM, row), expected[row - 1][1]);
    }
}

// ---- VAT rates by the document's date -----------------------------------------------------------

TEST_F(DocumentImport, EachAmountPostsAtTheRateInForceOnTheDocumentsDate) {
    // A fiscal year wide enough for every rate change of the shipped rate table.
    EdraRec& company = co.session().CurrentCompany;
    // Widened so every date of the table falls inside the fiscal year, which would otherwise
    // refuse every date outside 2014.
    company.XrisiStartDate = QStringLiteral("2005/01/01");
    company.XrisiEndDate = QStringLiteral("2024/12/31");
    // Each date with the six rates: normal regime normal, reduced, super-reduced class, then the
    // reduced regime's. The dates stand on both sides of every change.
    const struct {
        const char* date;
        double rates[6];
        const char* suffixes[6];
    } cases[] = {
        {"31/03/2005", {18, 8, 4, 13, 6, 3}, {".018", ".008", ".004", ".013", ".006", ".003"}},
        {"01/04/2005", {19, 9, 4.5, 13, 6, 3}, {".019", ".009", ".4,5", ".013", ".006", ".003"}},
        {"14/03/2010", {19, 9, 4.5, 13, 6, 3}, {".019", ".009", ".4,5", ".013", ".006", ".003"}},
        {"15/03/2010", {21, 10, 5, 15, 7, 3.5}, {".021", ".010", ".005", ".015", ".007", ".3,5"}},
        {"30/06/2010", {21, 10, 5, 15, 7, 3.5}, {".021", ".010", ".005", ".015", ".007", ".3,5"}},
        {"01/07/2010", {23, 11, 5.5, 16, 8, 4}, {".023", ".011", ".5,5", ".016", ".008", ".004"}},
        {"31/12/2010", {23, 11, 5.5, 16, 8, 4}, {".023", ".011", ".5,5", ".016", ".008", ".004"}},
        {"01/01/2011", {23, 13, 6.5, 16, 9, 5}, {".023", ".013", ".6,5", ".016", ".009", ".005"}},
        {"19/07/2015", {23, 13, 6.5, 16, 9, 5}, {".023", ".013", ".6,5", ".016", ".009", ".005"}},
        {"20/07/2015", {23, 13, 6, 16, 9, 4}, {".023", ".013", ".006", ".016", ".009", ".004"}},
        {"31/05/2016", {23, 13, 6, 16, 9, 4}, {".023", ".013", ".006", ".016", ".009", ".004"}},
        {"01/06/2016", {24, 13, 6, 17, 9, 4}, {".024", ".013", ".006", ".017", ".009", ".004"}},
        {"15/03/2024", {24, 13, 6, 17, 9, 4}, {".024", ".013", ".006", ".017", ".009", ".004"}},
    };
    // Per date two records: the normal regime's three amounts of 100, and the reduced regime's
    // three with 100 of other expenses (a line of its own at the normal rate).
    QStringList file;
    // Numbers go to each date's two records in turn: the normal-regime record gets an odd number
    // and the reduced-regime record the next even one.
    int nbr = 0;
    for (const auto& c : cases) {
        Rec a = sale(c.date, "", {{kK19, "100"}, {kK9, "100"}, {kK45, "100"}});
        a.nbr = QString::number(++nbr);
        Rec b = sale(c.date, "", {{kK13, "100"}, {kK6, "100"}, {kK3, "100"}, {kExoda, "100"}});
        b.nbr = QString::number(++nbr);
        file << recordLine(a) << recordLine(b);
    }
    const QStringList m = runFixed(file);
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
    const auto all = docs();
    ASSERT_EQ(all.size(), 2 * int(std::size(cases)));
    nbr = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        for (int group = 0; group < 2; ++group) {
            const QString number = QString::number(++nbr);
            const auto it = std::find_if(all.begin(), all.end(), [&](const StoredDoc& d) { return d.ParNbr == number; });
            ASSERT_NE(it, all.end());
            // r points at the group's three rates: the normal regime's for group 0, the reduced
            // regime's for group 1.
            const double* r = c.rates + 3 * group;
            // Example for 15/03/2010: group 0 gives 21 + 10 + 5 = 36. Group 1 gives 15 + 7 + 3,50,
            // plus 21 for the 100 of other expenses, so 46,50.
            EXPECT_NEAR(it->V, r[0] + r[1] + r[2] + (group == 1 ? c.rates[0] : 0), 1e-9);
            const auto l = lines(it->AA);
            ASSERT_EQ(l.size(), 3 + group);
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(l[k].LogCode, QStringLiteral("70.00") + QString::fromLatin1(c.suffixes[3 * group + k]));
                EXPECT_DOUBLE_EQ(l[k].FPAValue, r[k]);
                EXPECT_DOUBLE_EQ(l[k].V, r[k]);
                // LogFPAType is the regime, 1 or 2, and LogFPAKat the class 1 to 3 in the order
                // normal, reduced, super-reduced.
                EXPECT_EQ(l[k].LogFPAType, group + 1);
                EXPECT_EQ(l[k].LogFPAKat, k + 1);
            }
            // The other expenses' line comes last and posts at the normal regime's normal rate,
            // even in a reduced-regime record.
            if (group == 1) {
                EXPECT_EQ(l[3].LogCode, QStringLiteral("70.00") + QString::fromLatin1(c.suffixes[0]));
                EXPECT_DOUBLE_EQ(l[3].V, c.rates[0]);
                EXPECT_EQ(l[3].LogFPAType, 1);
                EXPECT_EQ(l[3].LogFPAKat, 1);
            }
        }
    }
}

TEST_F(DocumentImport, ASaleOf2024PostsAt24PerCent) {
    co.session().CurrentCompany.XrisiStartDate = QStringLiteral("2014/01/01");
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    // 200 at 24 % is 48 and at 23 % is 46. The 2024 record comes first in the file but second in
    // date order.
    const QStringList m = runFixed({recordLine(sale("15/03/2024", "1", {{kK19, "200"}})),
                                    recordLine(sale("15/03/2014", "2", {{kK19, "200"}}))});
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
    const auto d = docs();
    ASSERT_EQ(d.size(), 2);
    // In date order: the sale of 2014 at 23 %, that of 2024 at 24 %.
    const struct {
        double vat;
        const char* code;
        const char* date;
    } expected[] = {{46, "70.00.023", "2014/03/15"}, {48, "70.00.024", "2024/03/15"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(expected[i].code);
        EXPECT_DOUBLE_EQ(d[i].V, expected[i].vat);
        EXPECT_DOUBLE_EQ(d[i].T, 200 + expected[i].vat);
        const auto l = lines(d[i].AA);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].LogCode, QString::fromLatin1(expected[i].code));
        // The description names the same rate as the code.
        QString descr;
        OpenForCall prime(dmTables().tbl(QStringLiteral("tblPrimeLog"))), sec(dmTables().tbl(QStringLiteral("tblSecLog")));
        dmTables().LogDescrWithVat(QStringLiteral("70"), QStringLiteral("00"), descr, 1, 1, QString::fromLatin1(expected[i].date));
        EXPECT_EQ(l[0].LogDescr, descr);
    }
}

TEST_F(DocumentImport, AListingChoosesTheFieldOfARateByTheRatesOfItsDate) {
    co.session().CurrentCompany.XrisiStartDate = QStringLiteral("2014/01/01");
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    // 6,5 is the super-reduced rate up to 19/07/2015 and no rate after; 24 none before 06/2016
    // (an amount at a rate not in force is refused: see the table of refused records).
    const QStringList m = runListing({
        listingDateLine(QStringLiteral("19/07/2015")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("Α"), QStringLiteral("100,00"), QStringLiteral("6,5")),
        listingDateLine(QStringLiteral("20/07/2015")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("2"), u8("Β"), QStringLiteral("100,00"), QStringLiteral("6")),
        listingAmountLine(QStringLiteral("50,00"), QStringLiteral("6")),
        listingDateLine(QStringLiteral("04/03/2024")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("3"), u8("Γ"), QStringLiteral("100,00"), QStringLiteral("24")),
        listingAmountLine(QStringLiteral("30,00"), QStringLiteral("13")),
    });
    EXPECT_TRUE(m.isEmpty()) << m.join(QLatin1Char('\n')).toStdString();
    // On 19/07/2015 6,5 is in force, so 100 posts on 70.00.6,5. On 20/07/2015 both amounts at 6 %
    // fall on one field and 50 replaces 100. In 2024, 100 at 24 % and 30 at 13 % give VAT 24 +
    // 3,90 = 27,90.
    const auto d = docs();
    ASSERT_EQ(d.size(), 3);
    const struct {
        double n, v;
        QStringList codes;
    } expected[] = {
        {100, 6.5, {QStringLiteral("70.00.6,5")}},
        // A later line of the same rate replaces the earlier one.
        {50, 3, {QStringLiteral("70.00.006")}},
        {130, 27.9, {QStringLiteral("70.00.024"), QStringLiteral("70.00.013")}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(d[i].N, expected[i].n, 1e-9);
        EXPECT_NEAR(d[i].V, expected[i].v, 1e-9);
        QStringList codes;
        for (const auto& l : lines(d[i].AA)) codes << l.LogCode;
        EXPECT_EQ(codes, expected[i].codes);
    }
}

// ---- Listings ------------------------------------------------------------------------------------

TEST(ListingAmounts, EveryWayOfWritingSeparatorsGivesTheSameAmount) {
    const struct {
        const char* text;
        std::optional<double> listing, fixed;
    } cases[] = {
        {"1.234,56", 1234.56, std::nullopt}, {"1,234.56", 1234.56, std::nullopt}, {"1234.56", 1234.56, 1234.56},
        {"1234,56", 1234.56, 1234.56},       {"-25,00", 25.0, 25.0},              {"", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<double> v;
        // In these cases listingAmount takes either mark as the decimal one when the other marks
        // thousands. It drops the minus sign and reads an empty text as no amount while still
        // succeeding. fixedAmount refuses both thousand forms.
        const bool listingOk = listingAmount(QString::fromUtf8(c.text), v);
        EXPECT_TRUE(listingOk);
        EXPECT_EQ(v, c.listing);
        const bool fixedOk = fixedAmount(QString::fromUtf8(c.text), v);
        // fixedAmount should succeed when a fixed value is listed or the text is empty. For the
        // empty text the listed value is nullopt, so v must come back empty.
        EXPECT_EQ(fixedOk, c.fixed.has_value() || !*c.text);
        if (fixedOk) {
            EXPECT_EQ(v, c.fixed);
        }
    }
    std::optional<double> v;
    // A letter after the digits makes the text no amount for a listing.
    EXPECT_FALSE(listingAmount(QStringLiteral("12a"), v));
}

TEST(ImportDates, DayMonthAndYearAreCompleted) {
    const struct {
        const char* in;
        const char* out;  // empty: no date
    } cases[] = {{"1/2/21", "01/02/2021"}, {"01/02/2021", "01/02/2021"}, {"01/12/2021xyz", "01/12/2021"}, {"1/12/2021xyz", ""},
                 {"01-02-2021", ""},       {"31/02/2021", ""},           {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        // In these cases a date comes back as day/month/year with two-digit day and month, and
        // "21" completes to 2021. Text after a full ten-character date is dropped, but
        // "1/12/2021xyz", dashes and 31 February are refused. An empty optional means no date.
        const auto d = normaliseImportDate(QString::fromUtf8(c.in));
        EXPECT_EQ(d.value_or(QString()), QString::fromUtf8(c.out));
    }
}

TEST_F(DocumentImport, AListingPostsEachDocumentWithItsAmountLines) {
    const QStringList file = {
        u8("ΚΑΤΑΣΤΑΣΗ ΠΩΛΗΣΕΩΝ"),
        listingDateLine(QStringLiteral("01/03/2014")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("ΠΕΛΑΤΗΣ ΑΛΦΑ"), QStringLiteral("1.234,56"), QStringLiteral("23")),
        listingAmountLine(QStringLiteral("10,00"), QStringLiteral("13")),
        listingAmountLine(QStringLiteral("20,00"), QStringLiteral("13")),   // replaces the 10,00
        listingAmountLine(QStringLiteral("-25,00"), QStringLiteral("23")),  // ignored, counted
        listingAmountLine(QStringLiteral("5,00"), u8("Απ.")),
        listingAmountLine(QString(), QStringLiteral("17")),                 // no field at 17 %, no amount
        listingDateLine(QStringLiteral("02/03/2014")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("2"), u8("ΠΕΛΑΤΗΣ ΒΗΤΑ")),
        listingAmountLine(QStringLiteral("1,234.00"), QStringLiteral("6,5")),
        QStringLiteral("---------------------------------------------------"),
    };
    // The -25,00 line is skipped, though listingAmount would read it as 25, and it is counted in
    // the one notice. The 5,00 line marked Απ. is exempt, and the empty amount at 17 % adds
    // nothing. The dashed rule at the end makes no third document.
    const QStringList m = runListing(file);
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], u8("Παραλείφθηκαν 1 γραμμές αξιών του αρχείου γιατί περιέχουν το σύμβολο \"-\""));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 2 εγγραφές από σύνολο 2"));
    const auto d = docs();
    ASSERT_EQ(d.size(), 2);
    EXPECT_EQ(dateOf(d[0].AA), QStringLiteral("2014/03/01"));
    EXPECT_EQ(d[0].Aitia, u8("ΠΕΛΑΤΗΣ ΑΛΦΑ"));
    EXPECT_NEAR(d[0].N, 1259.56, 1e-9);
    EXPECT_NEAR(d[0].V, 286.55, 1e-9);  // 23 % of 1.234,56 (283,95) and 13 % of 20 (2,60)
    const auto l = lines(d[0].AA);
    // Three lines: 23 % first, then 13 %, then the exempt one on the mapping's prime account.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0].LogCode, QStringLiteral("70.00.023"));
    EXPECT_DOUBLE_EQ(l[0].N, 1234.56);
    EXPECT_EQ(l[1].LogCode, QStringLiteral("70.00.013"));
    EXPECT_DOUBLE_EQ(l[1].N, 20);
    EXPECT_EQ(l[2].LogCode, QStringLiteral("70.00.000"));
    EXPECT_EQ(l[2].LogPrimeLog, QStringLiteral("70"));
    EXPECT_DOUBLE_EQ(l[2].N, 5);
    EXPECT_EQ(dateOf(d[1].AA), QStringLiteral("2014/03/02"));
    const auto l2 = lines(d[1].AA);
    ASSERT_EQ(l2.size(), 1);
    // 1,234.00 at 6,5 % reads as 1234 and posts at the 2014 super-reduced rate.
    EXPECT_EQ(l2[0].LogCode, QStringLiteral("70.00.6,5"));
    EXPECT_DOUBLE_EQ(l2[0].N, 1234);

    // The same listing again writes nothing.
    runListing(file);
    // Both documents now exist, so the second run writes neither.
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 0 εγγραφές από σύνολο 2"));
    EXPECT_EQ(docs().size(), 2);
}

TEST_F(DocumentImport, APurchaseListingPutsTheExemptAmountOnTwenty) {
    runListing({listingDateLine(QStringLiteral("01/03/2014")),
                listingDocLine(u8("ΑΓΟ"), QStringLiteral("9"), u8("ΠΡΟΜΗΘΕΥΤΗΣ"), QStringLiteral("12,00"), u8("Απ."))},
               2);
    // File type 2: the exempt ΑΓΟ amount lands on the mapping's account 20 with rate part 000.
    const auto d = docs();
    ASSERT_EQ(d.size(), 1);
    const auto l = lines(d[0].AA);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].LogCode, QStringLiteral("20.00.000"));
    EXPECT_EQ(l[0].LogType, 2);
}

TEST_F(DocumentImport, AListingStopsAtAMissingCodeOrAVatTextThatIsNoNumber) {
    const QStringList m = runListing({
        listingDateLine(QStringLiteral("01/03/2014")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("Α"), QStringLiteral("10,00"), QStringLiteral("23")),
        listingDocLine(u8("ΖΖΖ"), QStringLiteral("2"), u8("Β"), QStringLiteral("10,00"), QStringLiteral("23")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("3"), u8("Γ"), QStringLiteral("10,00"), QStringLiteral("23")),
    });
    ASSERT_EQ(m.size(), 1);
    EXPECT_EQ(m[0], u8("Στο αρχείο που επιλέξατε υπάρχει το παραστατικό ΖΖΖ στην γραμμή 3 το οποίο δεν έχει οριστεί "
                       "στο πρότυπο συσχέτισης που επιλέξατε. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 1 εγγραφές από σύνολο 3"));
    EXPECT_EQ(docs().size(), 1);

    const QStringList m2 = runListing({
        listingDateLine(QStringLiteral("02/03/2014")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("5"), u8("Α"), QStringLiteral("10,00"), QStringLiteral("23")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("6"), u8("Β")),
        listingAmountLine(QStringLiteral("10,00"), QStringLiteral("2.3")),
    });
    ASSERT_EQ(m2.size(), 1);
    EXPECT_EQ(m2[0], u8("Στη γραμμή 4 του αρχείου το ποσοστό ΦΠΑ \"2.3\" δεν είναι αριθμός. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(docs().size(), 2);  // document 5 stays, 6 never came

    // A file without any document line: the code message with an empty code and line 0.
    const QStringList m3 = runListing({u8("ΚΕΝΗ ΚΑΤΑΣΤΑΣΗ")});
    ASSERT_EQ(m3.size(), 1);
    EXPECT_EQ(m3[0], u8("Στο αρχείο που επιλέξατε υπάρχει το παραστατικό  στην γραμμή 0 το οποίο δεν έχει οριστεί στο "
                        "πρότυπο συσχέτισης που επιλέξατε. Η διαδικασία ακυρώνεται"));
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 0 εγγραφές από σύνολο 0"));
}

// ---- Deletion ------------------------------------------------------------------------------------

TEST_F(DocumentImport, DeletionRemovesTheImportedDocumentsOfTheRangeOnly) {
    // Writes documents 1 (10/03, two lines), 2 (20/03, one line) and 3 (20/04, one line).
    runFixed({recordLine(sale("10/03/2014", "1", {{kK19, "10"}, {kK9, "5"}})),
              recordLine(sale("20/03/2014", "2", {{kK19, "10"}})),
              recordLine(sale("20/04/2014", "3", {{kK19, "10"}}))});
    ParastatRec hand = test::listDocument(u8("ΤΠ"), 1, QStringLiteral("15/03/2014"), QStringLiteral("99"),
                                          QString::fromLatin1(test::DocumentCompany::kCustomerAfm), 80, 19.2);
    hand.line(1) = test::listLine(1, 1, "70", "00", 1, 1, 80, 19.2);
    const int handAA = test::storeListDocument(hand);
    // An imported document of another fiscal year in the same range.
    co.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ParDate, ParCatType, ParNbr, IsFromEmporiko) VALUES (2, '2014/03/12', ?, '7', 1)")
                     .arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                 {u8("ΤΠ")});
    // Five documents: three imported, one typed by hand, and the other fiscal year's document
    // inserted without lines. docs() doesn't filter by fiscal year, so it counts here.
    ASSERT_EQ(docs().size(), 5);

    TfiDeleteEmpKiniseis w;
    w.btDeleteKiniseisClick();
    // An empty start date is refused first; the end date is checked after it.
    EXPECT_EQ(dialogs.messages.value(0), u8("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"));
    dialogs.reset();
    w.edStartDate->setDateStr(QStringLiteral("2014/03/01"));
    w.btDeleteKiniseisClick();
    EXPECT_EQ(dialogs.messages.value(0), u8("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"));
    dialogs.reset();
    w.edEndDate->setDateStr(QStringLiteral("2014/03/31"));

    // A No to the confirmation deletes nothing.
    dialogs.answers.enqueue(Answer::No);
    w.btDeleteKiniseisClick();
    EXPECT_EQ(docs().size(), 5);
    dialogs.reset();

    dialogs.answers.enqueue(Answer::Yes);
    w.btDeleteKiniseisClick();
    ASSERT_EQ(dialogs.messages.size(), 2);
    EXPECT_EQ(dialogs.messages[0], u8("Πρόκειται να διαγράψετε τις κινήσεις της εταιρείας που έχουν εισαχθεί από "
                                      "Εμπορικό από : 01/03/2014 έως : 31/03/2014 .Είστε σίγουροι για τη διαγραφή;"));
    // The count is of documents: 1 and 2 go, though they held three lines between them. 3 lies
    // outside the range, 99 was typed by hand, and 7 belongs to another fiscal year.
    EXPECT_EQ(dialogs.messages[1], u8("Διαγράφηκαν με επιτυχία 2 κινήσεις που είχαν εισαχθεί από Εμπορικό"));
    dialogs.reset();
    const auto d = docs();
    ASSERT_EQ(d.size(), 3);
    QStringList left;
    for (const auto& x : d) left << x.ParNbr;
    left.sort();
    EXPECT_EQ(left, (QStringList{QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("99")}));
    EXPECT_EQ(lines(handAA).size(), 1);
    EXPECT_EQ(lineCount(), 2);  // the hand-entered line and document 3's

    // A start after the end deletes nothing.
    w.edStartDate->setDateStr(QStringLiteral("2014/12/31"));
    w.edEndDate->setDateStr(QStringLiteral("2014/01/01"));
    dialogs.answers.enqueue(Answer::Yes);
    w.btDeleteKiniseisClick();
    EXPECT_EQ(dialogs.messages.value(1), u8("Διαγράφηκαν με επιτυχία 0 κινήσεις που είχαν εισαχθεί από Εμπορικό"));
    EXPECT_EQ(docs().size(), 3);
}

// An imported document whose myDATA send or cancellation awaits its answer may be held by the
// platform as it was sent: a deletion over its range removes nothing and says what to do.
TEST_F(DocumentImport, DeletionOverADocumentAwaitingItsMyDataAnswerRemovesNothing) {
    runFixed({recordLine(sale("10/03/2014", "1", {{kK19, "10"}})), recordLine(sale("20/03/2014", "2", {{kK19, "10"}}))});
    ASSERT_EQ(docs().size(), 2);
    // docs()[1] is document 2 of 20/03, the one each refusal names.
    const int awaiting = docs()[1].AA;
    const struct {
        documents::MdPending action;
        const char* mark;
        const char* message;
    } cases[] = {
        {documents::MdSendPending, "",
         "Η διαγραφή των κινήσεων από Εμπορικό δεν έγινε: το παραστατικό ΤΠ 2 της 20/03/2014 στάλθηκε στο myData, αλλά δεν "
         "ελήφθη απάντηση, και η πλατφόρμα μπορεί να το έχει δεχτεί όπως στάλθηκε.\nΣτείλτε το ξανά από τη «Διαχείριση "
         "πλατφόρμας myDATA»: η αποστολή ρωτά πρώτα την πλατφόρμα και, αν το έχει ήδη δεχτεί, αποθηκεύει το ΜΑΡΚ του χωρίς "
         "να το στείλει δεύτερη φορά."},
        {documents::MdCancelPending, "400000000007",
         "Η διαγραφή των κινήσεων από Εμπορικό δεν έγινε: ζητήθηκε η ακύρωση του παραστατικού ΤΠ 2 της 20/03/2014 στο "
         "myData, αλλά δεν ελήφθη απάντηση, και η πλατφόρμα μπορεί να το έχει ακυρώσει.\nΑκυρώστε το ξανά από τη «Διαχείριση "
         "πλατφόρμας myDATA»: η ακύρωση ρωτά πρώτα την πλατφόρμα και, αν το έχει ήδη ακυρώσει, αφαιρεί το ΜΑΡΚ χωρίς να "
         "ζητήσει δεύτερη ακύρωση."},
    };
    TfiDeleteEmpKiniseis w;
    w.edStartDate->setDateStr(QStringLiteral("2014/03/01"));
    w.edEndDate->setDateStr(QStringLiteral("2014/03/31"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        dialogs.reset();
        // Records the pending send or cancellation on the document; in the cancellation case the
        // document also carries a MARK.
        documents::markRequestLeft(co.db(), awaiting, c.action, QString::fromLatin1(c.mark));
        dialogs.answers.enqueue(Answer::Yes);
        w.btDeleteKiniseisClick();
        // The question comes first, then the refusal; both documents and their lines stay.
        ASSERT_EQ(dialogs.messages.size(), 2);
        EXPECT_EQ(dialogs.messages[1], u8(c.message));
        EXPECT_EQ(docs().size(), 2);
        EXPECT_EQ(lineCount(), 2);
    }
    // Once the answer is settled the range goes as before.
    documents::clearRequestLeft(co.db(), awaiting);
    dialogs.reset();
    dialogs.answers.enqueue(Answer::Yes);
    w.btDeleteKiniseisClick();
    EXPECT_EQ(dialogs.messages.value(1), u8("Διαγράφηκαν με επιτυχία 2 κινήσεις που είχαν εισαχθεί από Εμπορικό"));
    EXPECT_TRUE(docs().isEmpty());
}

// An imported document that carries its myDATA MARK stands on the platform: as the document list
// refuses its delete, a deletion over its range removes nothing and names it; once cancelled (the
// MARK removed) the range goes.
TEST_F(DocumentImport, DeletionOverADocumentSentToMyDataRemovesNothingAndNamesIt) {
    runFixed({recordLine(sale("10/03/2014", "1", {{kK19, "10"}})), recordLine(sale("20/03/2014", "2", {{kK19, "10"}})),
              recordLine(sale("25/03/2014", "3", {{kK19, "10"}})), recordLine(sale("20/04/2014", "4", {{kK19, "10"}}))});
    ASSERT_EQ(docs().size(), 4);
    const QString parastat = co.db().qualified(Scope::Year, QStringLiteral("Parastat"));
    // Sets InvoiceMark on each stored document with that number; the numbers here are unique in
    // the year.
    const auto mark = [&](const char* nbr, const char* mark) {
        co.db().exec(QStringLiteral("UPDATE %1 SET InvoiceMark = ? WHERE ParNbr = ?").arg(parastat),
                     {QString::fromLatin1(mark), QString::fromLatin1(nbr)});
    };
    mark("2", "400000000002");
    mark("4", "400000000004");  // outside the range: it does not stop it
    // The document list's rule: the sent document is not deleted there either.
    const int sentAA = docs()[1].AA;
    // deleteDocument refuses the marked document with RefusedFinal, the rule the range deletion is
    // expected to follow.
    EXPECT_EQ(documents::deleteDocument(sentAA), documents::DeleteStatus::RefusedFinal);

    TfiDeleteEmpKiniseis w;
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    // The dates are typed into the shown window as eight digits, day, month and year, and Return
    // moves focus from the start date to the end date.
    w.edStartDate->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.edStartDate, QStringLiteral("01032014"));
    QTest::keyClick(w.edStartDate, Qt::Key_Return);
    ASSERT_TRUE(w.edEndDate->hasFocus());
    QTest::keyClicks(w.edEndDate, QStringLiteral("31032014"));
    QTest::keyClick(w.edEndDate, Qt::Key_Return);
    const QString question = u8("Πρόκειται να διαγράψετε τις κινήσεις της εταιρείας που έχουν εισαχθεί από Εμπορικό από : "
                                "01/03/2014 έως : 31/03/2014 .Είστε σίγουροι για τη διαγραφή;");
    const struct {
        const char* alsoMarked;
        const char* message;
    } cases[] = {
        {nullptr,
         "Η διαγραφή των κινήσεων από Εμπορικό δεν έγινε: ένα παραστατικό του διαστήματος έχει αποσταλεί στο myData και, "
         "όπως στη λίστα παραστατικών, δεν διαγράφεται:\nΤΠ 2 της 20/03/2014 (ΜΑΡΚ 400000000002)\nΑκυρώστε το πρώτα "
         "στο myData από τη «Διαχείριση πλατφόρμας myDATA» ή επιλέξτε διάστημα χωρίς αυτό. Δεν διαγράφηκε καμία κίνηση."},
        {"1",
         "Η διαγραφή των κινήσεων από Εμπορικό δεν έγινε: 2 παραστατικά του διαστήματος έχουν αποσταλεί στο myData και, "
         "όπως στη λίστα παραστατικών, δεν διαγράφονται:\nΤΠ 1 της 10/03/2014 (ΜΑΡΚ 400000000001)\nΤΠ 2 της "
         "20/03/2014 (ΜΑΡΚ 400000000002)\nΑκυρώστε τα πρώτα στο myData από τη «Διαχείριση πλατφόρμας myDATA» ή "
         "επιλέξτε διάστημα χωρίς αυτά. Δεν διαγράφηκε καμία κίνηση."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // The second case marks document 1 as well, so both are listed in date order and the
        // message turns plural.
        if (c.alsoMarked) mark(c.alsoMarked, "400000000001");
        dialogs.reset();
        dialogs.answers.enqueue(Answer::Yes);
        QTest::mouseClick(w.btDeleteKiniseis, Qt::LeftButton);
        EXPECT_EQ(dialogs.messages, (QStringList{question, u8(c.message)}));
        EXPECT_EQ(docs().size(), 4);
        EXPECT_EQ(lineCount(), 4);
        // LastDeleted stays -1 after a refused deletion.
        EXPECT_EQ(w.LastDeleted, -1);
    }

    // Cancelled on the platform, the documents lose their MARK and the range goes whole.
    mark("1", "");
    mark("2", "");
    dialogs.reset();
    dialogs.answers.enqueue(Answer::Yes);
    QTest::mouseClick(w.btDeleteKiniseis, Qt::LeftButton);
    // Documents 1, 2 and 3 of March go; 4 of April stays.
    EXPECT_EQ(dialogs.messages.value(1), u8("Διαγράφηκαν με επιτυχία 3 κινήσεις που είχαν εισαχθεί από Εμπορικό"));
    ASSERT_EQ(docs().size(), 1);
    EXPECT_EQ(docs()[0].ParNbr, QStringLiteral("4"));

    // Many sent documents: the first are named, the rest counted.
    documents::MarkedDocuments many;
    // With 25 marked and one named, the message counts the remaining 24.
    many.count = 25;
    many.first = {documents::MarkedDocument{u8("ΤΠ"), QStringLiteral("7"), QStringLiteral("01/03/2014"),
                                            QStringLiteral("400000000007")}};
    EXPECT_TRUE(msg::deleteRefusedMarked(many).contains(u8("(ΜΑΡΚ 400000000007)\nκαι άλλα 24\nΑκυρώστε τα πρώτα")));
}

// ---- Documents that agree with their lines -------------------------------------------------------

// Runs the entry window over every stored document: shown, then saved as it stands. The
// messages of each save (none when it saved untouched), by document number.
QStringList saveEachUntouched(DocumentImport& t) {
    QStringList said;
    auto w = std::make_unique<TfiTimologia>();
    w->show();
    for (const StoredDoc& d : t.docs()) {
        Table& parastat = dmTables().tbl(QStringLiteral("tblParastat"));
        parastat.open();
        EXPECT_TRUE(parastat.findKey({d.AA}));
        w->ShowStoredDocument();
        parastat.close();
        t.dialogs.reset();
        w->SaveSucceeded = false;
        w->miSaveClick();
        if (!t.dialogs.messages.isEmpty() || !w->SaveSucceeded)
            said << d.ParNbr + QStringLiteral(": ") + t.dialogs.messages.join(QLatin1Char('\n'));
    }
    t.dialogs.reset();
    return said;
}

// Every column of every document and line as stored, one text per column ("table AA column =
// value" with the value's stored type), in key order: what a save must leave as it found.
QStringList storedRows(DocumentImport& t) {
    QStringList out;
    Database& db = t.co.db();
    for (const char* table : {"Parastat", "Kiniseis"}) {
        const QString name = db.qualified(Scope::Year, QString::fromLatin1(table));
        QStringList columns;
        for (const QVariantList& r : db.select(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"),
                                               {QString::fromLatin1(table), name.section(QLatin1Char('.'), 0, 0)}))
            columns << r[0].toString();
        EXPECT_FALSE(columns.isEmpty()) << table;
        QString select;
        for (const QString& c : columns)
            select += (select.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("quote(%1) || ':' || typeof(%1)").arg(c);
        // Parastat by AA and Kiniseis by document and line number, so two snapshots compare row by
        // row.
        const QString order = QString::fromLatin1(table) == QStringLiteral("Parastat") ? QStringLiteral("AA") : QStringLiteral("ParAA, KinisiNbr");
        for (const QVariantList& row : db.select(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(select, name, order)))
            for (qsizetype c = 0; c < columns.size(); ++c)
                out << QString::fromLatin1(table) + QLatin1Char(' ') + columns[c] + QStringLiteral(" = ") + row[c].toString();
    }
    return out;
}

TEST_F(DocumentImport, EveryImportedDocumentAgreesWithItsLinesAndTheEntryWindowSavesItUntouched) {
    co.session().CurrentCompany.XrisiStartDate = QStringLiteral("2014/01/01");
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    // 2021: 24, 13 and 6 % in the normal regime, 17, 9 and 4 % in the reduced one.
    const QStringList fixed = {
        // Half a cent: 4,75 x 6 % = 0,285 is 0,29, as the entry window computes it.
        recordLine(sale("15/03/2021", "1", {{kK19, "100,00"}, {kK45, "4,75"}})),
        // Below a cent: the line keeps the amount as its field shows it.
        recordLine(sale("15/03/2021", "2", {{kK19, "1000,0049"}, {kMhYpok, "3,335"}})),
        // Other expenses: a line of their own on the mapping's account at the normal rate.
        recordLine(sale("15/03/2021", "3", {{kK19, "2234,37"}, {kExoda, "47,86"}})),
        // One document over two records, half cents in each.
        recordLine(sale("16/03/2021", "4", {{kK13, "0,05"}})),
        recordLine(sale("16/03/2021", "4", {{kK6, "0,25"}, {kK3, "12,125"}})),
        recordLine(sale("16/03/2021", "5", {{kExoda, "0,01"}})),
    };
    // At the 2021 rates of 24, 13 and 6 % and 17, 9 and 4 %, document 3's 2234,37 x 24 % =
    // 536,2488 posts as 536,25. Its 47,86 x 24 % = 11,4864 posts as 11,49, so the header VAT is
    // 547,74. Document 4's 12,125 posts as 12,13 with VAT 0,49 at 4 %.
    const QStringList fm = runFixed(fixed);
    EXPECT_TRUE(fm.isEmpty()) << fm.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lastLabel, u8("Εισήχθησαν 6 εγγραφές από σύνολο 6"));
    const QStringList lm = runListing({
        listingDateLine(QStringLiteral("17/03/2021")),
        listingDocLine(u8("ΤΙΜ"), QStringLiteral("6"), u8("Α"), QStringLiteral("4,75"), QStringLiteral("6")),
        listingAmountLine(QStringLiteral("100,005"), QStringLiteral("24")),
        listingAmountLine(QStringLiteral("1,115"), u8("Απ.")),
    });
    // The listing document's lines come out at 24 %, then 6 %, then exempt, though its document
    // line carries the 6 % amount. 100,005 posts as 100,01 with VAT 24,00, and 1,115 exempt as
    // 1,12.
    EXPECT_TRUE(lm.isEmpty()) << lm.join(QLatin1Char('\n')).toStdString();
    // A purchase, exempt.
    const QStringList pm = runListing({listingDateLine(QStringLiteral("18/03/2021")),
                                       listingDocLine(u8("ΑΓΟ"), QStringLiteral("7"), u8("ΠΡΟΜΗΘΕΥΤΗΣ"), QStringLiteral("12,00"), u8("Απ."))},
                                      2);
    EXPECT_TRUE(pm.isEmpty()) << pm.join(QLatin1Char('\n')).toStdString();

    // Each document: its header, and its lines' net / VAT / total in the order written.
    const struct {
        const char* nbr;
        double n, v, t;
        QList<std::array<double, 3>> lines;
    } expected[] = {
        {"1", 104.75, 24.29, 129.04, {{100, 24, 124}, {4.75, 0.29, 5.04}}},
        {"2", 1003.34, 240, 1243.34, {{1000, 240, 1240}, {3.34, 0, 3.34}}},
        {"3", 2282.23, 547.74, 2829.97, {{2234.37, 536.25, 2770.62}, {47.86, 11.49, 59.35}}},
        {"4", 12.43, 0.52, 12.95, {{0.05, 0.01, 0.06}, {0.25, 0.02, 0.27}, {12.13, 0.49, 12.62}}},
        {"5", 0.01, 0, 0.01, {{0.01, 0, 0.01}}},
        {"6", 105.88, 24.29, 130.17, {{100.01, 24, 124.01}, {4.75, 0.29, 5.04}, {1.12, 0, 1.12}}},
        {"7", 12, 0, 12, {{12, 0, 12}}},
    };
    const auto all = docs();
    ASSERT_EQ(all.size(), int(std::size(expected)));
    for (const auto& e : expected) {
        SCOPED_TRACE(e.nbr);
        const auto it = std::find_if(all.begin(), all.end(), [&](const StoredDoc& d) { return d.ParNbr == QString::fromLatin1(e.nbr); });
        ASSERT_NE(it, all.end());
        EXPECT_NEAR(it->N, e.n, 1e-9);
        EXPECT_NEAR(it->V, e.v, 1e-9);
        EXPECT_NEAR(it->T, e.t, 1e-9);
        const auto l = lines(it->AA);
        ASSERT_EQ(l.size(), e.lines.size());
        double n = 0, v = 0, t = 0;
        for (qsizetype i = 0; i < l.size(); ++i) {
            EXPECT_NEAR(l[i].N, e.lines[i][0], 1e-9) << i;
            EXPECT_NEAR(l[i].V, e.lines[i][1], 1e-9) << i;
            EXPECT_NEAR(l[i].T, e.lines[i][2], 1e-9) << i;
            n += l[i].N;
            v += l[i].V;
            t += l[i].T;
        }
        // The lines summed and rounded to cents must give the header's figures, as document 4's
        // VATs 0,01 + 0,02 + 0,49 = 0,52.
        EXPECT_EQ(std::llround(n * 100), std::llround(it->N * 100));
        EXPECT_EQ(std::llround(v * 100), std::llround(it->V * 100));
        EXPECT_EQ(std::llround(t * 100), std::llround(it->T * 100));
    }
    // The other expenses' line: the mapping's account at the normal class of the normal regime.
    const auto other = lines(std::find_if(all.begin(), all.end(), [](const StoredDoc& d) { return d.ParNbr == QStringLiteral("3"); })->AA);
    // other[1] is document 3's second line, the 47,86 of other expenses.
    EXPECT_EQ(other[1].LogCode, QStringLiteral("70.00.024"));
    EXPECT_EQ(other[1].LogFPAType, 1);
    EXPECT_EQ(other[1].LogFPAKat, 1);
    EXPECT_DOUBLE_EQ(other[1].FPAValue, 24);

    // The entry window saves every one of them as it stands, and the store keeps every column of
    // every header and line as the import wrote it.
    const QStringList before = storedRows(*this);
    const QStringList said = saveEachUntouched(*this);
    EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
    const auto after = docs();
    ASSERT_EQ(after.size(), all.size());
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_DOUBLE_EQ(after[i].N, all[i].N) << all[i].ParNbr.toStdString();
        EXPECT_DOUBLE_EQ(after[i].V, all[i].V) << all[i].ParNbr.toStdString();
        EXPECT_DOUBLE_EQ(after[i].T, all[i].T) << all[i].ParNbr.toStdString();
    }
    const QStringList rows = storedRows(*this);
    ASSERT_EQ(rows.size(), before.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].toStdString(), before[i].toStdString()) << "saved unchanged, the store changed";
}

TEST_F(DocumentImport, ARecordWhoseAmountHasNoLineIsRefusedByNameAndNothingOfTheRunIsWritten) {
    co.session().CurrentCompany.XrisiStartDate = QStringLiteral("2014/01/01");
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    // A commercial code whose accounts the chart lacks.
    co.db().exec(QStringLiteral("INSERT INTO %1 (ProtypoID, QxParCode, EmpParCode, PrimeLog, SecLog) VALUES (?, ?, ?, '79', '99')")
                     .arg(co.db().qualified(Scope::Company, QStringLiteral("SysxDet"))),
                 {mappingId, u8("ΤΠ"), u8("ΧΩΡ")});
    // The ΧΩΡ row just written maps that code to ΤΠ on accounts 79 and 99, which the chart lacks
    // at the rates these cases need.
    const QString fixedFile = co.root.path() + QStringLiteral("/fixed.txt");
    const QString listingFile = co.root.path() + QStringLiteral("/listing.txt");
    // For a listing the record number passed is 0 and the line is the document line.
    const auto where = [](const QString& file, int record, int line, bool listing) {
        return u8("Υπάρχει εγγραφή του αρχείου που δεν γράφεται σε παραστατικό σύμφωνο με τις γραμμές του. "
                  "Η διαδικασία ακυρώνεται\n") +
               msg::whereInFile(file, record, line, listing) + u'\n';
    };
    const QString nothing = u8("\nΔεν εισήχθη καμία εγγραφή του αρχείου.");
    const struct {
        const char* what;
        QStringList fixed;    // a fixed-record file, or
        QStringList listing;  // a listing
        QString message;
        int read;
    } cases[] = {
        {"a reduced-regime amount beside a normal-regime one (9 % of 2021)",
         {recordLine(sale("15/03/2021", "1", {{kK19, "50"}})), recordLine(sale("15/03/2021", "2", {{kK19, "100,00"}, {kK6, "4,75"}}))},
         {},
         where(fixedFile, 2, 2, false) +
             u8("Το ποσό 4,75 του πεδίου «Καθαρή Αξία Μειωμένου Συντελεστή Νήσων» δεν έχει γραμμή στο παραστατικό: η "
                "εγγραφή έχει και ποσά συντελεστών του κανονικού καθεστώτος ΦΠΑ, και οι γραμμές ενός παραστατικού είναι "
                "ενός καθεστώτος.") +
             nothing,
         2},
        {"other expenses on accounts the chart lacks",
         {recordLine(sale("15/03/2021", "1", {{kK19, "50"}})), recordLine(sale("15/03/2021", "2", {{kExoda, "12,50"}}, "ΧΩΡ"))},
         {},
         where(fixedFile, 2, 2, false) +
             u8("Το ποσό 12,50 του πεδίου «Άλλα Έξοδα» δεν έχει λογαριασμό: το λογιστικό σχέδιο δεν έχει τον λογαριασμό "
                "79.99 με συντελεστή ΦΠΑ 24%.") +
             nothing,
         2},
        {"an exempt amount on accounts the chart lacks",
         {recordLine(sale("15/03/2021", "1", {{kMhYpok, "3"}}, "ΧΩΡ"))},
         {},
         where(fixedFile, 1, 1, false) +
             u8("Το ποσό 3,00 του πεδίου «Μη υποκείμενο» δεν έχει λογαριασμό: το λογιστικό σχέδιο δεν έχει τον λογαριασμό "
                "79.99 χωρίς ΦΠΑ.") +
             nothing,
         1},
        {"a listing's amount at a rate not in force on its date",
         {},
         {listingDateLine(QStringLiteral("19/07/2015")),
          listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("Α"), QStringLiteral("100,00"), QStringLiteral("6,5")),
          listingAmountLine(QStringLiteral("50,00"), QStringLiteral("24")),
          listingDocLine(u8("ΤΙΜ"), QStringLiteral("2"), u8("Β"), QStringLiteral("10,00"), QStringLiteral("23"))},
         where(listingFile, 0, 2, true) +
             u8("Το ποσό 50,00 της γραμμής 3 έχει συντελεστή ΦΠΑ 24 %, που δεν ισχύει στην ημερομηνία του παραστατικού: "
                "δεν έχει πεδίο ούτε γραμμή.") +
             nothing,
         2},
        {"a listing's reduced-regime amount beside a normal-regime one",
         {},
         {listingDateLine(QStringLiteral("04/03/2024")),
          listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("Α"), QStringLiteral("10,00"), QStringLiteral("24")),
          listingDocLine(u8("ΤΙΜ"), QStringLiteral("2"), u8("Β"), QStringLiteral("100,00"), QStringLiteral("24")),
          listingAmountLine(QStringLiteral("50,00"), QStringLiteral("17"))},
         where(listingFile, 0, 3, true) +
             u8("Το ποσό 50,00 του πεδίου «Καθαρή Αξία Κανονικού Συντελεστή Νήσων» δεν έχει γραμμή στο παραστατικό: η "
                "εγγραφή έχει και ποσά συντελεστών του κανονικού καθεστώτος ΦΠΑ, και οι γραμμές ενός παραστατικού είναι "
                "ενός καθεστώτος.") +
             nothing,
         2},
    };
    // Each case starts from an empty year, because the earlier cases wrote nothing.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList m = c.fixed.isEmpty() ? runListing(c.listing) : runFixed(c.fixed);
        EXPECT_EQ(m, QStringList{c.message});
        // A fixed file is counted up to the refused record: 2, or 1 for the single-record file.
        // The two listings count both their document lines. The records before the refused one are
        // taken back too.
        EXPECT_EQ(lastLabel, u8("Εισήχθησαν 0 εγγραφές από σύνολο ") + QString::number(c.read));
        EXPECT_EQ(docs().size(), 0);
        EXPECT_EQ(lineCount(), 0);
    }
}

TEST_F(DocumentImport, AStoredDocumentThatDisagreesWithItsLinesIsMendedFromTheEntryWindow) {
    co.session().CurrentCompany.XrisiStartDate = QStringLiteral("2014/01/01");
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    // As an earlier import wrote it: line VATs 24,00 and 0,28 under a header VAT of 24,29.
    Database& db = co.db();
    // Header VAT 24,29 while the lines hold 24 and 0,28, which sum to 24,28. The total is 129,04
    // against 104,75 + 24,28 = 129,03.
    db.exec(QStringLiteral("INSERT INTO %1 (ParType, XrisiCode, CompYpokCode, ParDate, ParCatType, ParNbr, NoSyn, PayType, "
                           "KathariAxia, AxiaFPA, TotalAxia, IsFromEmporiko) VALUES (1, ?, 0, '2021/03/15', ?, '7', 1, 1, "
                           "104.75, 24.29, 129.04, 1)")
                .arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
            {co.session().CurrentCompany.CurrentXrisiCode, u8("ΤΠ")});
    const int aa = int(db.lastInsertId());
    const QString kin = db.qualified(Scope::Year, QStringLiteral("Kiniseis"));
    const struct {
        int nbr;
        const char* code;
        double rate, n, v;
        int kat;
    } rows[] = {{1, "70.00.024", 24, 100, 24, 1}, {2, "70.00.006", 6, 4.75, 0.28, 3}};
    for (const auto& r : rows)
        db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, LogDescr, FPAValue, KathariAxia, AxiaFPA, TotalAxia, "
                               "LogType, LogPrimeLog, LogSecLog, LogFPAType, LogFPAKat, GoToMYF) "
                               "VALUES (?, ?, ?, 'ΠΩΛΗΣΕΙΣ', ?, ?, ?, ?, 1, '70', '00', 1, ?, 1)")
                    .arg(kin),
                {aa, r.nbr, QString::fromLatin1(r.code), r.rate, r.n, r.v, r.n + r.v, r.kat});
    const QString refusal = u8("Το παραστατικό ΤΠ 7 της 15/03/2021 δεν αποθηκεύτηκε: τα ποσά του (Αξία 104,75, Φ.Π.Α. 24,29, "
                               "Σύνολο 129,04) δεν συμφωνούν με τα αθροίσματα των γραμμών του (104,75, 24,28, 129,03).");
    const QString question =
        u8("Να γραφτούν στο παραστατικό τα αθροίσματα των γραμμών του (Αξία 104,75, Φ.Π.Α. 24,28, Σύνολο 129,03) και να "
           "αποθηκευτεί;");

    auto w = std::make_unique<TfiTimologia>();
    w->show();
    // The same window shows the stored document afresh for each answer. No leaves the header at
    // 24,29 with the save failed; Yes writes the line sums and saves.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(answer == Answer::Yes ? "Yes" : "No");
        Table& parastat = dmTables().tbl(QStringLiteral("tblParastat"));
        parastat.open();
        ASSERT_TRUE(parastat.findKey({aa}));
        w->ShowStoredDocument();
        parastat.close();
        dialogs.reset();
        dialogs.answers.enqueue(answer);
        w->SaveSucceeded = false;
        w->miSaveClick();
        // The refusal says what is wrong and asks the one step that mends it.
        EXPECT_EQ(dialogs.messages, QStringList{refusal + u'\n' + question});
        EXPECT_EQ(w->SaveSucceeded, answer == Answer::Yes);
        const auto d = docs();
        ASSERT_EQ(d.size(), 1);
        EXPECT_DOUBLE_EQ(d[0].N, 104.75);
        EXPECT_DOUBLE_EQ(d[0].V, answer == Answer::Yes ? 24.28 : 24.29);
        EXPECT_DOUBLE_EQ(d[0].T, answer == Answer::Yes ? 129.03 : 129.04);
        EXPECT_EQ(lines(d[0].AA).size(), 2);
    }
    // Mended, it saves untouched without a word.
    const QStringList said = saveEachUntouched(*this);
    EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('\n')).toStdString();
}

// ---- A rate of the rate table that is no number -------------------------------------------------

// The normal mainland rate of the set in force on 15/03/2021 planted in each stored form (a text
// an older version or another program left, an empty text, nothing, a number): a record whose
// amount would be posted at a rate the reading refuses is refused by name, the rate's row and what
// it holds, and nothing of the run is written; a listing's line of a rate found among none of the
// rates read names the ones refused. A number read posts at that number.
TEST_F(DocumentImport, ARecordThatNeedsARateTheReadingRefusesIsRefusedByNameAndNothingIsWritten) {
    co.session().CurrentCompany.XrisiStartDate = QStringLiteral("2014/01/01");
    co.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    Database& db = co.db();
    // vatRateSetAt gives the key of the rate set in force on 15/03/2021. rateRow names that set's
    // regime 1, class 1 row, with the key's date order flipped.
    const QString set = vatRateSetAt(db, QStringLiteral("2021/03/15"));
    const QString fixedFile = co.root.path() + QStringLiteral("/fixed.txt");
    const QString listingFile = co.root.path() + QStringLiteral("/listing.txt");
    const QString rateRow =
        u8("Ο συντελεστής ΦΠΑ (καθεστώς 1, κατηγορία 1) των συντελεστών σε ισχύ έως ") + FlipDateOrder(set);
    const auto refused = [](const QString& file, int record, int line, bool listing, const QString& why) {
        return u8("Υπάρχει εγγραφή του αρχείου που δεν γράφεται σε παραστατικό σύμφωνο με τις γραμμές του. "
                  "Η διαδικασία ακυρώνεται\n") +
               msg::whereInFile(file, record, line, listing) + u'\n' + why + u8("\nΔεν εισήχθη καμία εγγραφή του αρχείου.");
    };
    // Records 1 and 3 at the reduced rate, which reads; record 2 needs the normal one.
    const auto fixed = [](std::pair<Place, QString> second) {
        // Records 1 and 3 use the reduced field at 13 %, whose rate still reads. Record 2 carries
        // the amount passed, which needs the normal rate.
        return QStringList{recordLine(sale("15/03/2021", "1", {{kK9, "50"}})), recordLine(sale("15/03/2021", "2", {second})),
                           recordLine(sale("15/03/2021", "3", {{kK9, "10"}}))};
    };
    const QStringList listing{listingDateLine(QStringLiteral("15/03/2021")),
                              listingDocLine(u8("ΤΙΜ"), QStringLiteral("1"), u8("Α"), QStringLiteral("50,00"), QStringLiteral("13")),
                              listingDocLine(u8("ΤΙΜ"), QStringLiteral("2"), u8("Β"), QStringLiteral("100,00"), QStringLiteral("13")),
                              listingAmountLine(QStringLiteral("20,00"), QStringLiteral("24"))};
    for (const test::StoredForm& form : test::kStoredFormsWithNull) {
        SCOPED_TRACE(form.name);
        // Only the null form needs the column opened to NULL before the update stores it.
        if (test::isNull(form)) test::allowNulls(db, QStringLiteral("FpaValues"), Scope::Shared);
        // The form's SQL text goes straight into the SET clause, so the rate is stored in that
        // form and type.
        db.exec(QStringLiteral("UPDATE %1 SET Value = %2 WHERE FPADate = ? AND FPAType = 1 AND FPAKat = 1")
                    .arg(db.qualified(Scope::Shared, QStringLiteral("FpaValues")), QLatin1String(form.sql)),
                {set});
        const QString unread = test::unreadAmount(rateRow.toUtf8().constData(), form);
        const QString why = u8(" δεν γράφεται, γιατί ο ΦΠΑ του υπολογίζεται με συντελεστή που δεν διαβάζεται ως αριθμός. ") + unread;
        const struct {
            const char* what;
            QStringList fixed, listing;
            QString refusal;  // for a rate the reading refuses
        } cases[] = {
            {"a net amount at the normal rate", fixed({kK19, "100,00"}), {},
             refused(fixedFile, 2, 2, false, u8("Το ποσό 100,00 του πεδίου «Καθαρή Αξία Κανονικού Συντελεστή»") + why)},
            {"other expenses, reckoned at the normal rate", fixed({kExoda, "12,50"}), {},
             refused(fixedFile, 2, 2, false, u8("Το ποσό 12,50 του πεδίου «Άλλα Έξοδα»") + why)},
            {"a listing's amount at a rate read nowhere", {}, listing,
             refused(listingFile, 0, 3, true,
                     u8("Το ποσό 20,00 της γραμμής 4 έχει συντελεστή ΦΠΑ 24 %, που δεν είναι κανένας από τους "
                        "συντελεστές της ημερομηνίας του παραστατικού που διαβάζονται ως αριθμοί. ") +
                         unread)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            const QStringList m = c.fixed.isEmpty() ? runListing(c.listing) : runFixed(c.fixed);
            // A form that doesn't read as a number refuses record 2 and with it the whole run: 0
            // written of 2 read.
            if (!form.number) {
                EXPECT_EQ(test::str(m.join(u'|')), test::str(c.refusal));
                EXPECT_EQ(lastLabel, u8("Εισήχθησαν 0 εγγραφές από σύνολο 2"));
                EXPECT_EQ(docs().size(), 0);
                EXPECT_EQ(lineCount(), 0);
                continue;
            }
            if (test::beyondLimit(form) || !c.listing.isEmpty()) {
                // A rate of 1e12 takes the amounts beyond the limit; 24 % is no rate of the date.
                ASSERT_EQ(m.size(), 1);
                EXPECT_TRUE(m[0].endsWith(u8("Δεν εισήχθη καμία εγγραφή του αρχείου."))) << test::str(m[0]);
                EXPECT_EQ(docs().size(), 0);
                continue;
            }
            // At 12,5 %: the record's line and the header's VAT.
            EXPECT_TRUE(m.isEmpty()) << test::str(m.join(u'|'));
            const auto d = docs();
            ASSERT_EQ(d.size(), 3);
            const auto l = lines(d[1].AA);
            ASSERT_EQ(l.size(), 1);
            EXPECT_DOUBLE_EQ(l[0].FPAValue, 12.5);
            // At 12,5 %, a net of 100 gives VAT 12,50, and 12,50 of other expenses give 1,5625,
            // stored as 1,56. Only the fixed cases reach here, and their first letters tell them
            // apart.
            EXPECT_DOUBLE_EQ(d[1].V, c.what[0] == 'a' ? 12.5 : 1.56);
            // Emptied so the next case's records aren't skipped as already stored.
            db.exec(QStringLiteral("DELETE FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))));
            db.exec(QStringLiteral("DELETE FROM %1").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))));
        }
    }
}

// ---- A killed run -------------------------------------------------------------------------------

TEST_F(DocumentImport, AProcessKilledInTheMiddleOfAnImportLeavesNoImportedDocument) {
    // Twenty documents of two lines each, numbered 1 to 20 on one day.
    QStringList file;
    for (int i = 1; i <= 20; ++i)
        file << recordLine(sale("20/04/2014", QByteArray::number(i).constData(), {{kK19, "10"}, {kK9, "3"}}));
    const QString path = co.root.path() + QStringLiteral("/killed.txt");
    writeFile(path, cp1253(file));
    ImportInput in;
    in.fileName = path;
    in.fileType = 1;
    in.layout = fixedLayout();
    // Built as the window would build it, so importFixedRecords runs without the window or the
    // dialog service.
    in.mapping = loadProtypoSysx(co.db(), mappingId);
    // Copied before the database closes and used for both runs.
    const EdraRec company = co.session().CurrentCompany;
    // Closed here and opened again inside EXPECT_EXIT and after it, so the dying process and this
    // one each open their own connection.
    co.db().close();
    EXPECT_EXIT(
        {
            co.db().open(co.root.path(), co.root.workFolder());
            co.root.dm().BindCompanyTables(QString::fromLatin1(test::DocumentCompany::kCompanyAfm));
            setImportStageHook([](int documents) {
                // Set inside the death-test statement, so only the process that dies carries the
                // hook. At the tenth document it kills itself with SIGKILL, which no handler can
                // catch.
                if (documents == 10) std::raise(SIGKILL);
            });
            importFixedRecords(co.db(), company, in);
            std::_Exit(3);  // the tenth document never came
        },
        testing::KilledBySignal(SIGKILL), "");
    co.db().open(co.root.path(), co.root.workFolder());
    co.root.dm().BindCompanyTables(QString::fromLatin1(test::DocumentCompany::kCompanyAfm));
    // Nothing of the nine documents written before the kill remains.
    EXPECT_EQ(docs().size(), 0);
    EXPECT_EQ(lineCount(), 0);
    // The same file imports whole afterwards.
    const ImportResult r = importFixedRecords(co.db(), company, in);
    EXPECT_EQ(r.written, 20);
    EXPECT_EQ(docs().size(), 20);
    EXPECT_EQ(lineCount(), 40);
}

}  // namespace
