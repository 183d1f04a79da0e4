// The older customer/supplier list files: the fixed-width codec, the four files of a quarter
// against records typed from the layout tables, the command's questions and copies, the reading
// back, the viewer's printouts and the cover sheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QAction>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "LegacyListFixture.h"
#include "core/PrintBuffer.h"
#include "core/widgets/QxEdits.h"
#include "kepyo/TfiCreateDisk.h"
#include "kepyo/legacy/ExportFolder.h"
#include "kepyo/legacy/FixedWidth.h"
#include "kepyo/legacy/KepyoFiles.h"
#include "kepyo/legacy/KepyoPrintouts.h"
#include "kepyo/legacy/KepyoReader.h"
#include "kepyo/legacy/TfiKatastFUEL.h"
#include "kepyo/legacy/TfiViewDiskKEPYO.h"
#include "platform/GreekFormat.h"
#include "platform/AmountLimit.h"
#include "platform/Paths.h"
#include "support/DamageChecks.h"

using namespace vlt;
using namespace vlt::kepyo;
using namespace vlt::test;

namespace {

// The question asked when the company's list files already exist in its folder: Yes lets the run
// overwrite them, No stops it before any file is written, as the overwrite test shows.
const char* const kOverwriteLegacy =
    "Τα ηλεκτρονικά αρχεία ΧΡΕΩΣΤΙΚΩΝ ΤΙΜΟΛΟΓΙΩΝ - ΠΙΣΤΩΤΙΚΩν ΥΠΟΛΟΙΠΩΝ υπάρχουν για τη συγκεκριμένη εταιρεία. Θέλετε να "
    "γίνει επικάλυψη των στοιχείων;";
// Asked after the debit files are written; a Yes copies the code page 737 file to the export
// folder, a No skips the copy.
const char* const kDebitDiskette = "Θέλετε να αποθηκεύσετε το αρχείο ΧΡΕΩΣΤΙΚΩΝ ΤΙΜΟΛΟΓΙΩΝ σε δισκέτα;";
// Asked after the debit question for the credit files, so a run with no files present always asks
// the debit question first and this one second.
const char* const kCreditDiskette = "Θέλετε να αποθηκεύσετε το αρχείο ΠΙΣΤΩΤΙΚΩΝ ΥΠΟΛΟΙΠΩΝ σε δισκέτα;";

// The command writes under the working directory, in a folder named by the declarant's AFM
// (094014201, as in the typed record 1) and the year of the period.
QString listFolder() { return QDir::current().filePath(QStringLiteral("KEPYO/094014201/2015")); }
QByteArray listFile(const char* name) { return readAll(QDir(listFolder()).filePath(QString::fromLatin1(name))); }

// Each test's window: the company's fields loaded and the first quarter of 2015 as the period,
// with dates as yyyy/MM/dd text.
std::unique_ptr<TfiCreateDisk> listWindow() {
    auto w = std::make_unique<TfiCreateDisk>();
    w->LoadCompanyFields();
    w->edStartDate->setDateStr(QStringLiteral("2015/01/01"));
    w->edEndDate->setDateStr(QStringLiteral("2015/03/31"));
    return w;
}

// The export folder setting is removed before and after every test, so a folder remembered by one
// test never takes another test's copies.
struct LegacyList : ::testing::Test {
    void SetUp() override {
        dialogs().reset();
        paths::settings().remove(exportFolderSetting());
    }
    void TearDown() override { paths::settings().remove(exportFolderSetting()); }
    // The command run with both diskette questions answered No.
    static void writeFiles(TfiCreateDisk& w) {
        // Two No answers, used in turn by the debit and then the credit diskette question; if the
        // files already exist, the overwrite question would take the first No, so callers queue a
        // Yes before this when a file is present.
        dialogs().answers.enqueue(Answer::No);
        dialogs().answers.enqueue(Answer::No);
        w.btCreateXrewstTim->click();
    }
};

// Each amount becomes 14 integer digits and 2 hundredths with no separator, cut and not rounded:
// 99.999 gives ...9999 (99.99), and 0.1 + 0.2, held in binary as 0.30000000000000004, gives 30
// hundredths; 1e13 + 0.5 fills all 14 integer digits.
TEST(FixedWidthCodec, AmountsAreCutFromTheirPlainDecimalTextWhateverTheLocale) {
    const struct {
        double value;
        const char* field;
    } cases[] = {{1234.5, "0000000000123450"}, {7, "0000000000000700"},   {0, "0000000000000000"},
                 {0.1 + 0.2, "0000000000000030"}, {300.01, "0000000000030001"}, {1e13 + 0.5, "1000000000000050"},
                 {99.999, "0000000000009999"}};
    // German and Greek write a comma for the decimal point, so equal fields under all three
    // locales show the text does not come from the default locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::Greek)}) {
        QLocale::setDefault(locale);
        for (const auto& c : cases) EXPECT_EQ(fixed::amountField(c.value, 14), QString::fromLatin1(c.field)) << c.value;
    }
    // The C locale is put back so later tests do not format numbers under the last locale of the
    // loop.
    QLocale::setDefault(QLocale::c());
    const std::optional<fixed::Amount> a = fixed::amount(1234.5);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->integer, QStringLiteral("1234"));
    EXPECT_EQ(a->hundredths, QStringLiteral("50"));
    // No form for a negative amount or one too long for its field.
    EXPECT_EQ(fixed::amountField(-0.01, 14), QString());
    EXPECT_EQ(fixed::amountField(1e14, 14), QString());
    // The plain decimal text keeps every digit without an exponent, here 12 integer digits and 3
    // decimals.
    EXPECT_EQ(fixed::plainDecimal(123456789012.345), QStringLiteral("123456789012.345"));
}

// Positions are 1-based and a width cuts the text: put(2, 5, ...) keeps "Άλφα " in positions 2 to
// 6, so the X put at 20 is the 20th character, with blanks between.
TEST(FixedWidthCodec, RecordsAre150CharactersInBothCodePagesAndReadBack) {
    const QString line = fixed::Record().put(1, QStringLiteral("2")).put(2, 5, u8("Άλφα άλφα ωραίο")).put(20, QStringLiteral("X")).line();
    ASSERT_EQ(line.size(), 150);
    EXPECT_EQ(line.left(20), u8("2Άλφα              X").left(20));
    const QByteArray win = fixed::windowsGreek({line}), dos = fixed::dosGreek({line});
    // One byte per character in both code pages: 150 characters and CR LF make 152 bytes.
    ASSERT_EQ(win.size(), 152);
    ASSERT_EQ(dos.size(), 152);
    EXPECT_TRUE(win.endsWith("\r\n"));
    EXPECT_EQ(uchar(win[1]), 0xA2);  // Ά in code page 1253
    EXPECT_EQ(uchar(dos[1]), 128);   // a plain Α in code page 737
    // The code page 1253 bytes decode back to the same 150 characters.
    EXPECT_EQ(fixed::fromWindowsGreek(win).left(150), line);
    // Blanks around the digits are read past: " 00012" and "5 " give 12.5, and an all-blank amount
    // gives 0.
    EXPECT_EQ(fixed::readAmount(QStringLiteral(" 00012"), QStringLiteral("5 ")), 12.5);
    EXPECT_EQ(fixed::readAmount(QStringLiteral("    "), QStringLiteral("  ")), 0.0);
    // A character that is no digit gives no amount at all, unlike blanks.
    EXPECT_FALSE(fixed::readAmount(QStringLiteral("12a"), QStringLiteral("00")));
    // A number of blanks alone is no number, though an amount of blanks reads as 0.
    EXPECT_FALSE(fixed::readNumber(QStringLiteral("  ")));
    EXPECT_EQ(fixed::readNumber(QStringLiteral(" 0042 ")), 42);
}

// The quarter's documents against the typed records: the customer sums 1000 + 500.5 − 400 =
// 1100.50 over 3 documents, Beta 350 − 1234.5 = −884.50 and so goes to the credit file as 884.50,
// and the supplier's two A1 documents make one listing of 1150.
TEST_F(LegacyList, TheQuartersFilesEqualTheRecordsTypedFromTheLayout) {
    LegacyListCompany c;
    c.quarter();
    auto w = listWindow();
    writeFiles(*w);
    // No overwrite question, since nothing existed before the run.
    EXPECT_EQ(dialogs().messages, (QStringList{u8(kDebitDiskette), u8(kCreditDiskette)}));
    const QStringList debit = LegacyListCompany::debitRecords(), credit = LegacyListCompany::creditRecords();
    for (const QString& l : debit + credit) ASSERT_EQ(l.size(), 150) << str(l);
    // The _WEB files are in code page 1253 and the plain ones in 737; the .PIS files hold the
    // credit balances.
    EXPECT_EQ(listFile("IL01_WEB"), cp1253(debit));
    EXPECT_EQ(listFile("IL01_WEB.PIS"), cp1253(credit));
    EXPECT_EQ(listFile("IL01"), cp737(debit));
    EXPECT_EQ(listFile("IL01.PIS"), cp737(credit));
    // Accented letters: ά of "Γάμμα" (record 4, position 17 of its record) and Ά of "Άλφα" (record 2, position 16).
    const QByteArray dos = listFile("IL01"), win = listFile("IL01_WEB");
    const qsizetype rec2 = 2 * 152, rec4 = 5 * 152;
    EXPECT_EQ(uchar(dos[rec2 + 15]), 128);
    EXPECT_EQ(uchar(win[rec2 + 15]), 0xA2);
    EXPECT_EQ(uchar(dos[rec4 + 16]), 225);
    EXPECT_EQ(uchar(win[rec4 + 16]), 0xDC);
    // Every record 150 characters and CR LF; nothing left beside the files.
    for (const char* name : {"IL01", "IL01.PIS", "IL01_WEB", "IL01_WEB.PIS"}) {
        const QByteArray bytes = listFile(name);
        // A size that is a whole number of 152-byte records, with CR LF at byte 150 of each, shows
        // no record is longer or shorter.
        EXPECT_EQ(bytes.size() % 152, 0) << name;
        for (qsizetype at = 150; at < bytes.size(); at += 152) EXPECT_EQ(bytes.mid(at, 2), QByteArray("\r\n")) << name;
    }
    // Hidden files are counted too, so a temporary file left by the writer would make five.
    EXPECT_EQ(QDir(listFolder()).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // The work rows: one per listed counterparty, signed totals, the supplier's first key.
    PrintBuffer buf(QStringLiteral("tblTempPrint"));
    // The work rows: Col1 the kind (1 customers, 2 suppliers), Col2 the AFM, Col9 the document
    // count, Col10 the value in the Greek number format and Col11 the supplier's first document
    // key.
    buf.reopen(QStringLiteral("Col1_2Idx"));
    const QList<QStringList> rows = buf.rows({QStringLiteral("Col1"), QStringLiteral("Col2"), QStringLiteral("Col9"),
                                              QStringLiteral("Col10"), QStringLiteral("Col11")});
    // Beta's row keeps its sign (−884,50) though its record carries 884.50; the MPT credit note of
    // 5000 is not among its 2 documents, and the supplier's MEI of 800 is not in Γάμμα's 2.000,00.
    EXPECT_EQ(rows, (QList<QStringList>{{"1", "094019245", "3", "1.100,50", ""},
                                        {"1", "094077788", "2", "-884,50", ""},
                                        {"1", "998877665", "1", "300,01", ""},
                                        {"2", "099111222", "1", "2.000,00", "2015/01/15-MTA-B7"},
                                        {"2", "099887766", "1", "1.150,00", "2015/03/01-MTA-A1"}}));
}

// 300 is not above the limit, so no counterparty is listed and each file holds only records 0 and
// 1, with no totals records.
TEST_F(LegacyList, APeriodWithNothingListedWritesNoTotalsRecords) {
    LegacyListCompany c;
    c.doc("2015/02/03", "MTP", 1, "094055566", 300, "7");
    auto w = listWindow();
    writeFiles(*w);
    const QStringList header = {rec({"0IL01    ", LegacyListCompany::today()}), LegacyListCompany::declarant()};
    EXPECT_EQ(listFile("IL01_WEB"), cp1253(header));
    EXPECT_EQ(listFile("IL01_WEB.PIS").size(), 2 * 152);
}

// A file written before the run ("earlier") stands in for an older list.
TEST_F(LegacyList, AnExistingFileIsOverwrittenOnlyOnYes) {
    LegacyListCompany c;
    c.quarter();
    QDir().mkpath(listFolder());
    QFile f(QDir(listFolder()).filePath(QStringLiteral("IL01")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
    f.close();
    auto w = listWindow();
    // No to the overwrite question: the debit file keeps its bytes and the _WEB file is never
    // created, so the run stops before writing anything.
    dialogs().answers.enqueue(Answer::No);
    w->btCreateXrewstTim->click();
    EXPECT_EQ(dialogs().messages, QStringList{u8(kOverwriteLegacy)});
    EXPECT_EQ(listFile("IL01"), QByteArray("earlier"));
    EXPECT_FALSE(QFile::exists(QDir(listFolder()).filePath(QStringLiteral("IL01_WEB"))));
    dialogs().reset();
    // Yes for the overwrite question, then writeFiles's two No answers for the diskette questions.
    dialogs().answers.enqueue(Answer::Yes);
    writeFiles(*w);
    EXPECT_EQ(listFile("IL01"), cp737(LegacyListCompany::debitRecords()));
}

// A run whose amount does not fit its field must not replace files written by an earlier run.
TEST_F(LegacyList, AnAmountTooLongForItsFieldStopsTheRunAndKeepsTheEarlierFiles) {
    LegacyListCompany c;
    c.quarter();
    auto w = listWindow();
    writeFiles(*w);
    const QByteArray earlier = listFile("IL01");
    // A counterparty's sum beyond the field's 14 integer digits: a thousand and one documents of
    // the largest amount stored (one beyond it is damaged, and left out).
    c.k.db().exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1001) "
                                 "INSERT INTO %1 (ParType, XrisiCode, ParDate, ParCatType, ParNbr, CustAFM, KathariAxia, AxiaFPA, "
                                 "TotalAxia) SELECT 1, 1, '2015/03/30', 'MTP', 900 + i, ?, ?, 0, ? FROM n")
                      .arg(c.k.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                  {QString::fromLatin1(LegacyListCompany::kBeta), kLargestAmount, kLargestAmount});
    // Yes to the overwrite question; the second message then names Beta by AFM and name, and no
    // diskette question follows.
    dialogs().reset();
    dialogs().answers.enqueue(Answer::Yes);
    w->btCreateXrewstTim->click();
    ASSERT_EQ(dialogs().messages.size(), 2);
    EXPECT_TRUE(dialogs().messages[1].contains(QStringLiteral("094077788"))) << str(dialogs().messages[1]);
    EXPECT_TRUE(dialogs().messages[1].contains(u8("ΒΗΤΑ ΟΕ")));
    EXPECT_EQ(listFile("IL01"), earlier);
}

// The folder is taken from the file dialog once, at the first copy; the second copy uses the
// folder the first one stored in the settings, as only one folder is queued.
TEST_F(LegacyList, TheCopiesLandInTheExportFolderAskedForOnce) {
    LegacyListCompany c;
    c.quarter();
    QTemporaryDir exportDir;
    auto w = listWindow();
    dialogs().files.enqueue(exportDir.path());
    dialogs().answers.enqueue(Answer::Yes);
    dialogs().answers.enqueue(Answer::Yes);
    w->btCreateXrewstTim->click();
    EXPECT_EQ(dialogs().messages, (QStringList{u8(kDebitDiskette), copySucceededMessage(), u8(kCreditDiskette),
                                               copySucceededMessage()}));
    // Only the code page 737 files are copied, each byte for byte.
    EXPECT_EQ(readAll(QDir(exportDir.path()).filePath(QStringLiteral("IL01"))), listFile("IL01"));
    EXPECT_EQ(readAll(QDir(exportDir.path()).filePath(QStringLiteral("IL01.PIS"))), listFile("IL01.PIS"));
    EXPECT_EQ(paths::settings().value(exportFolderSetting()).toString(), exportDir.path());
}

// Two rounds: a remembered folder that does not exist, and no remembered folder with no folder
// given by the dialog; both must report the failed copy.
TEST_F(LegacyList, AnExportFolderThatCannotBeWrittenGivesTheDisketteFailure) {
    LegacyListCompany c;
    c.quarter();
    for (const QString& folder : {QDir::current().filePath(QStringLiteral("no/such/folder")), QString()}) {
        dialogs().reset();
        paths::settings().remove(exportFolderSetting());
        if (!folder.isEmpty()) paths::settings().setValue(exportFolderSetting(), folder);
        auto w = listWindow();
        // In the first round no file exists yet, so this Yes answers the debit diskette question;
        // from the second round on it answers the overwrite question and the next Yes the diskette
        // one.
        dialogs().answers.enqueue(Answer::Yes);  // overwrite (from the second round on) or the diskette
        if (QFile::exists(QDir(listFolder()).filePath(QStringLiteral("IL01")))) dialogs().answers.enqueue(Answer::Yes);
        // The credit diskette question is answered No, so only the debit copy is tried.
        dialogs().answers.enqueue(Answer::No);
        w->btCreateXrewstTim->click();
        EXPECT_TRUE(dialogs().messages.contains(copyFailedMessage())) << str(dialogs().messages.join(QStringLiteral("|")));
    }
}

// The written files read back by the viewer: the debit file holds 2 customers and 2 suppliers, the
// credit file Beta alone and no suppliers.
TEST_F(LegacyList, TheFilesReadBackAsTheFixturesRows) {
    LegacyListCompany c;
    c.quarter();
    auto w = listWindow();
    writeFiles(*w);
    for (const bool credit : {false, true}) {
        SCOPED_TRACE(credit);
        dialogs().reset();
        bool shown = false;
        dialogs().modals.enqueue([&](QDialog& d) {
            shown = true;
            auto& v = dynamic_cast<TfiViewDiskKEPYO&>(d);
            EXPECT_EQ(v.objectName(), QStringLiteral("fiViewDiskKEPYO"));
            EXPECT_EQ(v.Credit, credit);
            EXPECT_EQ(v.edAFM->text(), QStringLiteral("094014201"));
            EXPECT_EQ(v.edName->text(), u8("Δοκιμή Άλφα ΑΕ"));
            EXPECT_EQ(v.edEtos->text(), QStringLiteral("2015"));
            EXPECT_EQ(v.edEmail->text(), QStringLiteral("info@example.gr"));
            // The counts show the customer rows in grXrewst and the supplier rows in grPist.
            EXPECT_EQ(v.grXrewst->rowCount(), credit ? 1 : 2);
            EXPECT_EQ(v.grPist->rowCount(), credit ? 0 : 2);
            // Debit customers: 3 + 1 documents and 1100.50 + 300.01 = 1.400,51; credit: Beta's 2
            // documents; the credit file has no suppliers, so their total stays empty.
            EXPECT_EQ(v.edTotalParCust->text(), credit ? QStringLiteral("2") : QStringLiteral("4"));
            EXPECT_EQ(v.edTotalAxiaCust->text(), credit ? u8("884,50") : u8("1.400,51"));
            EXPECT_EQ(v.edTotalAxiaProm->text(), credit ? QString() : u8("3.150,00"));
            return int(QDialog::Rejected);
        });
        (credit ? w->btViewDiskPist : w->btViewDiskXrewst)->click();
        // An empty message list means the file was read without a fault.
        EXPECT_TRUE(shown);
        EXPECT_EQ(dialogs().messages, QStringList{});
    }
    // The debit file's rows, as the table holds them after its read.
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Rejected); });
    w->btViewDiskXrewst->click();
    // false reads the customer rows and true the supplier rows.
    const QList<DiskPartyRow> customers = loadDiskRows(c.k.db(), false), suppliers = loadDiskRows(c.k.db(), true);
    ASSERT_EQ(customers.size(), 2);
    EXPECT_EQ(customers[0].AA, 1);
    EXPECT_EQ(customers[0].AFM, QStringLiteral("094019245"));
    EXPECT_EQ(customers[0].Name, u8("Άλφα Εμπορική ΑΕ"));
    EXPECT_EQ(customers[0].Job, u8("Εμπόριο"));
    EXPECT_EQ(customers[0].MhYpoxr, QStringLiteral("0"));
    EXPECT_EQ(customers[0].City, u8("Αθήνα"));
    EXPECT_EQ(customers[0].Odos, u8("Ερμού"));
    EXPECT_EQ(customers[0].Arithmos, QStringLiteral("10"));
    EXPECT_EQ(customers[0].ZipCode, QStringLiteral("10563"));
    EXPECT_EQ(customers[0].ArFSt, 3);
    EXPECT_DOUBLE_EQ(customers[0].Axia, 1100.5);
    EXPECT_EQ(customers[1].AFM, QStringLiteral("998877665"));
    EXPECT_DOUBLE_EQ(customers[1].Axia, 300.01);
    ASSERT_EQ(suppliers.size(), 2);
    EXPECT_EQ(suppliers[0].Name, u8("Γάμμα Ξυλεία"));
    // The supplier whose key was repeated is one listing of one document of 700 + 450.
    EXPECT_EQ(suppliers[1].ArFSt, 1);
    EXPECT_DOUBLE_EQ(suppliers[1].Axia, 1150);
}

// Reading text that breaks the layout: each fault gives its message, and the records read before
// and after it are still kept.
TEST_F(LegacyList, AFaultyFileSaysWhatIsWrongAndKeepsWhatWasRead) {
    const QString r0 = rec({"0IL01    ", "20150401"});
    const QString r2 = rec({"2", "00001", "094019245", fw("ΑΛΦΑ", 27), fw("", 15), "0", fw("", 10), fw("", 16), "   ", "     ",
                            "0000001", "00000000000500", "00"});
    const QString r4 = rec({"4", "00001", "099887766", fw("ΠΡΟΜ", 27), fw("", 15), "0", fw("", 10), fw("", 16), "   ", "     ",
                            "0000002", "00000000000700", "00"});
    const QString r5 = rec({"5 ", fw("", 17), "0000000000000000", "0000000000000002", "00000000000700", "00"});
    const struct {
        QStringList lines;
        QStringList messages;
        int customers, suppliers;
    } cases[] = {
        // A second line that is no record 1, and customers without their totals.
        {{r0, QStringLiteral("9 wrong"), r2, r4, r5},
         {wrongRecord1Message(), u8("Δεν υπάρχουν σωστά σύνολα Record3")}, 1, 1},
        // Suppliers without their totals.
        {{r0, LegacyListCompany::declarant(), r4, QStringLiteral("x")}, {u8("Δεν υπάρχουν σωστά σύνολα Record5")}, 0, 1},
        // A file without suppliers says nothing of them.
        {{r0, LegacyListCompany::declarant(), r2, rec({"3 ", "0000000000000000", " ", "0000000000000000", "0000000000000001",
                                                       "00000000000500", "00"})},
         {}, 1, 0},
    };
    for (const auto& c : cases) {
        // Every line ends in CR LF, as the written files do.
        const KepyoFileContents k = readKepyoText(c.lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        EXPECT_EQ(k.messages, c.messages);
        EXPECT_EQ(k.customers.size(), c.customers);
        EXPECT_EQ(k.suppliers.size(), c.suppliers);
    }
    // A count that is no number ends the reading.
    QString bad = r2;
    // Offset 92 is the customer record's 7-digit document count: 1 + 5 + 9 + 27 + 15 + 1 + 10 + 16
    // + 3 + 5 = 92, and the amount follows at 99.
    bad.replace(92, 7, QStringLiteral("00a0001"));
    const KepyoFileContents k = readKepyoText((QStringList{r0, LegacyListCompany::declarant(), bad, r5}).join(QStringLiteral("\r\n")));
    ASSERT_EQ(k.messages.size(), 1);
    // The bad record is the text's third line; the message is checked only for a 3 in it.
    EXPECT_TRUE(k.messages[0].contains(QStringLiteral("3"))) << str(k.messages[0]);
    // The record with the bad count is not kept, and as reading ends there, nothing is read after
    // it.
    EXPECT_TRUE(k.customers.isEmpty());
}

// A repeated serial among the customers stops the reading at its line, keeping what came before.
TEST_F(LegacyList, TwoCustomersWithOneSerialNameTheFileTheLineAndTheSerial) {
    LegacyListCompany c;
    c.quarter();
    auto w = listWindow();
    writeFiles(*w);
    // The second customer record (line 4) is given the first one's serial.
    const QString path = QDir(listFolder()).filePath(debitFileName());
    // The file is decoded from code page 1253 and split into its records before the second
    // customer record is changed.
    QStringList lines = fixed::splitLines(fixed::fromWindowsGreek(readAll(path)));
    ASSERT_GE(lines.size(), 5);
    ASSERT_TRUE(lines[2].startsWith(QStringLiteral("200001")) && lines[3].startsWith(QLatin1Char('2')));
    // Positions 1 to 5 of a record are its serial.
    lines[3].replace(1, 5, QStringLiteral("00001"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The records are written back in code page 1253, in the layout the viewer reads.
        f.write(fixed::windowsGreek(lines));
    }
    dialogs().reset();
    int rows = -1;
    dialogs().modals.enqueue([&](QDialog& d) {
        rows = dynamic_cast<TfiViewDiskKEPYO&>(d).grXrewst->rowCount();
        return int(QDialog::Rejected);
    });
    w->btViewDiskXrewst->click();
    ASSERT_EQ(dialogs().messages.size(), 1);
    const QString m = dialogs().messages[0];
    EXPECT_EQ(m, u8("Στο αρχείο «") + QDir::toNativeSeparators(path) +
                     u8("» η γραμμή 4 έχει τον αύξοντα αριθμό 1, που έχει ήδη η γραμμή 3. Η ανάγνωση σταμάτησε."));
    // What was read before the repeated serial is shown and kept.
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(loadDiskRows(c.k.db(), false).size(), 1);

    // Suppliers are numbered on their own: a supplier may carry a customer's serial.
    const QString r0 = rec({"0IL01    ", "20150401"});
    const QString r2 = rec({"2", "00001", "094019245", fw("ΑΛΦΑ", 27), fw("", 15), "0", fw("", 10), fw("", 16), "   ", "     ",
                            "0000001", "00000000000500", "00"});
    const QString r3 = rec({"3 ", "0000000000000000", " ", "0000000000000000", "0000000000000001", "00000000000500", "00"});
    const QString r4 = rec({"4", "00001", "099887766", fw("ΠΡΟΜ", 27), fw("", 15), "0", fw("", 10), fw("", 16), "   ", "     ",
                            "0000002", "00000000000700", "00"});
    const QString r5 = rec({"5 ", fw("", 17), "0000000000000000", "0000000000000002", "00000000000700", "00"});
    const KepyoFileContents k =
        readKepyoText((QStringList{r0, LegacyListCompany::declarant(), r2, r3, r4, r4, r5}).join(QStringLiteral("\r\n")),
                      QStringLiteral("IL01"));
    EXPECT_EQ(k.customers.size(), 1);
    EXPECT_EQ(k.suppliers.size(), 1);
    EXPECT_EQ(k.messages,
              QStringList{u8("Στο αρχείο «IL01» η γραμμή 6 έχει τον αύξοντα αριθμό 1, που έχει ήδη η γραμμή 5. Η ανάγνωση σταμάτησε.")});
}

// With no file written, both viewers and the cover sheet print give the same single message and go
// no further.
TEST_F(LegacyList, WithoutFilesTheViewersAndTheCoverSheetStop) {
    LegacyListCompany c;
    auto w = listWindow();
    for (QPushButton* b : {w->btViewDiskXrewst, w->btViewDiskPist, w->btPrintPerilipsi}) {
        dialogs().reset();
        b->click();
        EXPECT_EQ(dialogs().messages,
                  QStringList{u8("Δεν έχετε δημιουργήσει ηλεκτρονικό αρχείο για τη συγκεκριμένη εταιρεία. Η διαδικασία ακυρώνεται ")});
    }
}

// The heading follows the flags: customers by default, credit balances of customers with credit,
// and of suppliers with both set.
TEST_F(LegacyList, TheCreditViewHeadsTheStatementAsCreditBalances) {
    TfiPrnMYF r;
    EXPECT_EQ(r.headingLines()[0], u8("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΕΛΑΤΩΝ"));
    r.credit = true;
    EXPECT_EQ(r.headingLines()[0], u8("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΙΣΤΩΤΙΚΩΝ ΥΠΟΛΟΙΠΩΝ ΠΕΛΑΤΩΝ"));
    r.suppliers = true;
    EXPECT_EQ(r.headingLines()[0], u8("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΙΣΤΩΤΙΚΩΝ ΥΠΟΛΟΙΠΩΝ ΠΡΟΜΗΘΕΥΤΩΝ"));

    // From the viewer's print button: the print dialog, then the statement on the chosen file.
    LegacyListCompany c;
    c.quarter();
    auto w = listWindow();
    writeFiles(*w);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("credit.pdf"));
    // The print setup sends the printout to a PDF file, so the statement can be read back as text.
    c.k.session().PrintSetup.output = report::PrintSetup::PdfFile;
    c.k.session().PrintSetup.outputFileName = pdf;
    dialogs().reset();
    // The first modal is the viewer, whose print button opens the print dialog as the second
    // modal; accepting it prints.
    dialogs().modals.enqueue([](QDialog& d) {
        static_cast<TfiViewDiskKEPYO&>(d).btPrintCusts->click();
        return int(QDialog::Rejected);
    });
    dialogs().modals.enqueue([](QDialog& d) {
        EXPECT_NE(qobject_cast<QPrintDialog*>(&d), nullptr);
        return int(QDialog::Accepted);
    });
    w->btViewDiskPist->click();
    EXPECT_EQ(dialogs().messages, QStringList{});
    ASSERT_TRUE(QFile::exists(pdf));
    // The text checks run only where pdftotext is found; the file's existence is checked in any
    // case.
    if (havePdfToText()) {
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains(u8("ΣΥΓΚΕΝΤΡΩΤΙΚΗ ΚΑΤΑΣΤΑΣΗ ΠΙΣΤΩΤΙΚΩΝ ΥΠΟΛΟΙΠΩΝ ΠΕΛΑΤΩΝ"))) << str(pages[0]);
        EXPECT_TRUE(pages[0].contains(u8("884,50")));
        EXPECT_TRUE(pages[0].contains(QStringLiteral("094077788")));
    }
}

// Ninety rows of 2 documents and 1000.25 each, enough for at least two pages.
TEST_F(LegacyList, ATwoPageStatementCarriesPageOnesTotalsOnPageTwo) {
    TfiPrnMYF r;
    r.name = u8("ΔΟΚΙΜΗ");
    for (int i = 1; i <= 90; ++i)
        r.rows << DiskPartyRow{i, QStringLiteral("0940%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("ΠΕΛΑΤΗΣ %1").arg(i),
                               {}, QStringLiteral("0"), {}, {}, {}, {}, 2, 1000.25};
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("statement.pdf"));
    ASSERT_TRUE(r.writePdf(pdf));
    if (!havePdfToText()) GTEST_SKIP() << "pdftotext is missing";
    const QStringList pages = pdfPages(pdf);
    ASSERT_GE(pages.size(), 2);
    // The rows of page 1, from its text.
    int first = 0;
    // A row counts as on page 1 only when its name ends in a newline or blank, so "ΠΕΛΑΤΗΣ 1" is
    // not found inside "ΠΕΛΑΤΗΣ 10"; first ends as the last row number seen there.
    for (int i = 1; i <= 90; ++i)
        if (pages[0].contains(QStringLiteral("ΠΕΛΑΤΗΣ %1\n").arg(i)) || pages[0].contains(QStringLiteral("ΠΕΛΑΤΗΣ %1 ").arg(i))) first = i;
    ASSERT_GT(first, 10);
    // Page 1's totals for first rows: e.g. 40 rows would give 80 documents and 40 × 1000.25 =
    // 40010.00 in the Greek number format.
    const QString count = QString::number(2 * first), amount = greek::formatFixed(1000.25 * first, 2, true);
    // Returns the first line holding the caption with its blanks collapsed, or empty text when
    // none does.
    const auto line = [](const QString& page, const QString& caption) {
        for (const QString& l : page.split(QLatin1Char('\n')))
            if (l.contains(caption)) return l.simplified();
        return QString();
    };
    const QString page1Totals = line(pages[0], u8("ΣΥΝΟΛΑ ΣΕΛΙΔΑΣ"));
    EXPECT_TRUE(page1Totals.contains(count) && page1Totals.contains(amount)) << str(page1Totals);
    // Page 1 carries nothing.
    EXPECT_EQ(line(pages[0], u8("ΣΥΝΟΛΑ ΑΠΟ ΜΕΤΑΦΟΡΑ")), u8("ΣΥΝΟΛΑ ΑΠΟ ΜΕΤΑΦΟΡΑ"));
    // Page 2 opens with page 1's totals carried over.
    const QString carried = line(pages[1], u8("ΣΥΝΟΛΑ ΑΠΟ ΜΕΤΑΦΟΡΑ"));
    EXPECT_EQ(carried, u8("ΣΥΝΟΛΑ ΑΠΟ ΜΕΤΑΦΟΡΑ ") + count + QLatin1Char(' ') + amount);
    // The totals on page 2 are taken as covering the rows of page 1 again or, if fewer remain, all
    // 90.
    const int second = std::min(90, 2 * first);
    const QString grand = line(pages[1], u8("ΓΕΝΙΚΑ ΣΥΝΟΛΑ"));
    EXPECT_EQ(grand, u8("ΓΕΝΙΚΑ ΣΥΝΟΛΑ ") + QString::number(2 * second) + QLatin1Char(' ') +
                         greek::formatFixed(1000.25 * second, 2, true));
}

// Ranking by value: of the two at 800, the later row comes first, and the list is padded with
// empty lines of 0,00 up to five.
TEST_F(LegacyList, TheFiveLargestTurnoversPutALaterEqualOneFirst) {
    const QList<DiskPartyRow> rows = {{1, QStringLiteral("111111111"), QStringLiteral("Α"), {}, {}, {}, {}, {}, {}, 1, 500},
                                      {2, QStringLiteral("222222222"), QStringLiteral("Β"), {}, {}, {}, {}, {}, {}, 1, 800},
                                      {3, QStringLiteral("333333333"), QStringLiteral("Γ"), {}, {}, {}, {}, {}, {}, 1, 800}};
    const QStringList lines = topFiveTurnovers(rows);
    EXPECT_EQ(lines, (QStringList{u8("1oς Πελάτης : (333333333 -  Γ) με τζίρο : 800,00"),
                                  u8("2oς Πελάτης : (222222222 -  Β) με τζίρο : 800,00"),
                                  u8("3oς Πελάτης : (111111111 -  Α) με τζίρο : 500,00"),
                                  u8("4oς Πελάτης : ( -  ) με τζίρο : 0,00"), u8("5oς Πελάτης : ( -  ) με τζίρο : 0,00")}));
    // The Latin o.
    EXPECT_EQ(lines[0][1], QLatin1Char('o'));

    // From the viewer's menu: the file "Temp/<AFM>.txt", opened with the desktop.
    LegacyListCompany c;
    c.quarter();
    auto w = listWindow();
    writeFiles(*w);
    dialogs().reset();
    openedUrls().clear();
    dialogs().modals.enqueue([](QDialog& d) {
        // The menu action writes the five lines to Temp/<AFM>.txt under the working directory and
        // hands that file to the desktop, here recorded in openedUrls.
        static_cast<TfiViewDiskKEPYO&>(d).N51->trigger();
        return int(QDialog::Rejected);
    });
    w->btViewDiskXrewst->click();
    const QString file = QDir::current().filePath(QStringLiteral("Temp/094014201.txt"));
    ASSERT_EQ(openedUrls().size(), 1);
    EXPECT_EQ(openedUrls()[0].toLocalFile(), file);
    // The file is UTF-8 with CR LF line ends; its first line is the largest customer, 1.100,50.
    const QStringList written = QString::fromUtf8(readAll(file)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(written.size(), 5);
    EXPECT_EQ(written[0], u8("1oς Πελάτης : (094019245 -  Άλφα Εμπορική ΑΕ) με τζίρο : 1.100,50"));
}

TEST_F(LegacyList, TheCoverSheetNamesTheFilesItFinds) {
    LegacyListCompany c;
    c.quarter();
    auto w = listWindow();
    writeFiles(*w);
    // The sheet takes its counts and values from the files in the folder; the names it gives are
    // the code page 737 file names.
    CoverSheet s = readCoverSheet(listFolder());
    EXPECT_EQ(s.fileNames, QStringLiteral("IL01 IL01.PIS"));
    EXPECT_EQ(s.debitCustCount, QStringLiteral("4"));
    EXPECT_EQ(s.debitCustValue, u8("1.400,51"));
    EXPECT_EQ(s.debitSuppCount, QStringLiteral("2"));
    EXPECT_EQ(s.debitSuppValue, u8("3.150,00"));
    EXPECT_EQ(s.creditCustCount, QStringLiteral("2"));
    EXPECT_EQ(s.creditCustValue, u8("884,50"));

    // Printed from the list window, on the chosen file.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("cover.pdf"));
    c.k.session().PrintSetup.output = report::PrintSetup::PdfFile;
    c.k.session().PrintSetup.outputFileName = pdf;
    dialogs().reset();
    // The accepted modal is the print dialog, so the sheet goes to the PDF file set above.
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });
    w->btPrintPerilipsi->click();
    ASSERT_TRUE(QFile::exists(pdf));
    if (havePdfToText()) {
        const QString page = pdfPages(pdf).value(0);
        EXPECT_TRUE(page.contains(QStringLiteral("IL01 IL01.PIS"))) << str(page);
        EXPECT_TRUE(page.contains(u8("Αριθμός Πιστωικών Υπολοίπων Πελατών")));
        EXPECT_TRUE(page.contains(u8("1.400,51")));
    }

    // With the debit file alone: "IL01" and no credit band.
    QFile::remove(QDir(listFolder()).filePath(QStringLiteral("IL01_WEB.PIS")));
    // With the credit _WEB file gone, the credit name drops from the list and the credit band is
    // off, though IL01.PIS is still in the folder.
    s = readCoverSheet(listFolder());
    EXPECT_EQ(s.fileNames, QStringLiteral("IL01"));
    EXPECT_FALSE(s.credit);
}

}  // namespace

namespace {

// The limit is compared with a document's whole net value; a lawyer's receipt ("ΔΙΚΗΓ") also
// with what is left after its lines left out of the lists, and every listed value loses those.
TEST_F(LegacyList, LinesLeftOutOfTheListsLowerTheValueAndALawyersReceiptsLimit) {
    // Receipts of the added type are compared with the limit twice, on the whole net and on the
    // net less the lines left out; other types only on the whole net. Every listed value is net
    // less those lines.
    LegacyListCompany c;
    Database& db = c.k.db();
    // A new document type for sales with sign '+' and the list flags set, so its documents count
    // in the lists.
    db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, ParType, Prosimo, MYF, MYFNew) VALUES (?, ?, 1, '+', 1, 1)")
                .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat"))),
            {u8("ΔΙΚΗΓ"), u8("ΑΠΟΔΕΙΞΗ ΔΙΚΗΓΟΡΟΥ")});
    // Gives a document the lawyer's receipt type and passes its key on, so it can wrap doc().
    const auto lawyer = [&](int aa) {
        db.exec(QStringLiteral("UPDATE %1 SET ParCatType = ? WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                {u8("ΔΙΚΗΓ"), aa});
        return aa;
    };
    // A line with GoToMYF 2, which these tests use for a line left out of the lists.
    const auto leftOut = [&](int aa, double net) {
        c.k.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, GoToMYF) VALUES (?, 1, '70.00.00', ?, 2)")
                          .arg(c.k.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                      {aa, net});
    };
    // 500 − 250 = 250 is not above 300, so this lawyer's receipt is not listed.
    leftOut(lawyer(c.doc("2015/01/10", "MTP", 1, KepyoCompany::kCustomer, 500, "1")), 250);  // 250 left: not listed
    leftOut(lawyer(c.doc("2015/01/11", "MTP", 1, LegacyListCompany::kBeta, 700, "2")), 100);  // 600 listed
    // Whole net 500 passes the limit, so 500 − 250 = 250 is listed though below it.
    leftOut(c.doc("2015/01/13", "MTP", 1, KepyoCompany::kUnknown, 500, "4"), 250);  // another type: 250 listed
    // 400 − 350 = 50.
    leftOut(c.doc("2015/01/12", "MTA", 2, KepyoCompany::kSupplier, 400, "3"), 350);    // 50 listed
    KepyoFilesRequest r;
    r.xrisiCode = 1;
    r.startDate = QStringLiteral("2015/01/01");
    r.endDate = QStringLiteral("2015/03/31");
    const QList<KepyoParty> parties = gatherKepyoParties(c.k.db(), r);
    ASSERT_EQ(parties.size(), 3);
    EXPECT_EQ(parties[0].afm, QString::fromLatin1(LegacyListCompany::kBeta));
    EXPECT_DOUBLE_EQ(parties[0].value, 600);
    EXPECT_EQ(parties[1].afm, QString::fromLatin1(KepyoCompany::kUnknown));
    EXPECT_DOUBLE_EQ(parties[1].value, 250);
    EXPECT_EQ(parties[2].kind, 2);
    EXPECT_DOUBLE_EQ(parties[2].value, 50);
}

// Documents whose nets carry fractions of a cent: the listed values, the record fields and the
// work rows must agree with the shown cents.
TEST_F(LegacyList, AmountsBelowACentAreRoundedAsTheReturnsShowThem) {
    // Each counterparty's documents of the quarter, and its value as the records, the work rows
    // and the files carry it: each sum as the number format shows it, without an added half cent.
    const struct {
        const char* afm;
        int parType;
        std::vector<double> nets;
        double value;
        const char* field;  // the record's amount: 14 integer digits and 2 decimals
        const char* shown;  // the work row's Col10
    } cases[] = {
        {KepyoCompany::kCustomer, 1, {1000.0049}, 1000, "0000000000100000", "1.000,00"},
        {LegacyListCompany::kBeta, 1, {400.0046, 400.0046}, 800, "0000000000080000", "800,00"},
        {KepyoCompany::kUnknown, 1, {300.005}, 300.01, "0000000000030001", "300,01"},
        {LegacyListCompany::kGamma, 2, {350.0049, 0.0049}, 350, "0000000000035000", "350,00"},
    };
    LegacyListCompany c;
    int nbr = 0;
    // Each document gets its own number, 1, 2, 3 and so on.
    for (const auto& k : cases)
        for (double net : k.nets)
            c.doc("2015/02/10", k.parType == 1 ? "MTP" : "MTA", k.parType, k.afm, net, QByteArray::number(++nbr).constData());
    KepyoFilesRequest r;
    r.xrisiCode = 1;
    r.startDate = QStringLiteral("2015/01/01");
    r.endDate = QStringLiteral("2015/03/31");
    // A fixed date makes record 0 the same on every run.
    r.today = QStringLiteral("20150401");
    const QList<KepyoParty> parties = gatherKepyoParties(c.k.db(), r);
    ASSERT_EQ(parties.size(), int(std::size(cases)));
    const KepyoRecords records = buildKepyoRecords(r, parties);
    ASSERT_TRUE(records.error.isEmpty()) << str(records.error);
    fillKepyoWorkRows(parties);
    PrintBuffer buf(QStringLiteral("tblTempPrint"));
    buf.reopen(QStringLiteral("Col1_2Idx"));
    const QList<QStringList> rows = buf.rows({QStringLiteral("Col2"), QStringLiteral("Col10")});
    for (const auto& k : cases) {
        SCOPED_TRACE(k.afm);
        const auto p = std::find_if(parties.begin(), parties.end(), [&](const KepyoParty& x) { return x.afm == QString::fromLatin1(k.afm); });
        ASSERT_NE(p, parties.end());
        // The supplier's 350.0049 and 0.0049 add up to 350.0098, yet the value must be exactly
        // 350.
        EXPECT_EQ(p->value, k.value);
        const auto rec = std::find_if(records.debit.begin(), records.debit.end(),
                                      [&](const QString& l) { return l.mid(6, 9) == QString::fromLatin1(k.afm); });
        ASSERT_NE(rec, records.debit.end());
        EXPECT_EQ(rec->mid(99, 16), QString::fromLatin1(k.field));
        EXPECT_TRUE(rows.contains(QStringList{QString::fromLatin1(k.afm), QString::fromLatin1(k.shown)}));
    }
    // The customers' totals record: the sum of what the records carry (1.000,00 + 800,00 + 300,01).
    const auto totals = std::find_if(records.debit.begin(), records.debit.end(), [](const QString& l) { return l.startsWith(QStringLiteral("3 ")); });
    ASSERT_NE(totals, records.debit.end());
    // The totals record's amount sits at offset 51, after "3 ", 16 characters, a blank and the
    // 16-digit count; 1000.00 + 800.00 + 300.01 = 2100.01.
    EXPECT_EQ(totals->mid(51, 16), QStringLiteral("0000000000210001"));
}

// The listed parties must be the same text whatever order the documents and their lines were
// entered in.
TEST_F(LegacyList, TheListedTotalsDoNotDependOnTheOrderDocumentsAndLinesWereWrittenIn) {
    // The quarter (its documents not in date order) with lines left out of the lists, as entered,
    // in date order, and backwards; every line written again after the documents, in reverse.
    const auto gather = [](const std::function<QList<int>(KepyoCompany&)>& order) {
        LegacyListCompany c;
        c.quarter();
        const auto leftOut = [&](int aa, int nbr, double net) {
            c.k.db().exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, GoToMYF) VALUES (?, ?, '70.00.00', ?, 2)")
                              .arg(c.k.db().qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                          {aa, nbr, net});
        };
        // Lines of document 1, the customer's first invoice, written out of line order; 100.25 +
        // 0.1 + 0.2 = 100.55 off 1100.50 leaves about 999.95.
        leftOut(1, 1, 100.25);
        leftOut(1, 3, 0.1);
        leftOut(1, 2, 0.2);
        // Document 11 is the supplier's first A1 of 700, so the supplier's 1150 becomes 1100.
        leftOut(11, 1, 50);
        c.k.reenter(order(c.k));
        KepyoFilesRequest r;
        r.xrisiCode = 1;
        r.startDate = QStringLiteral("2015/01/01");
        r.endDate = QStringLiteral("2015/03/31");
        QStringList out;
        for (const KepyoParty& p : gatherKepyoParties(c.k.db(), r))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(p.kind).arg(p.afm).arg(p.documents).arg(p.value, 0, 'g', 17).arg(p.firstKey, p.lastName);
        return out;
    };
    const QStringList asEntered = gather([](KepyoCompany& k) { return k.keys(); });
    ASSERT_EQ(asEntered.size(), 5);
    // Only the start of the value is checked, as 999.95 may carry a binary remainder.
    EXPECT_TRUE(asEntered[0].startsWith(QStringLiteral("1 094019245 3 999.9"))) << str(asEntered[0]);
    EXPECT_TRUE(asEntered[4].startsWith(QStringLiteral("2 099887766 1 1100 "))) << str(asEntered[4]);
    const QStringList byDate = gather([](KepyoCompany& k) {
        QList<int> keys;
        // The documents' keys in date order, ties by key.
        for (const QVariantList& r : k.db().select(QStringLiteral("SELECT AA FROM %1 ORDER BY ParDate, AA").arg(k.db().qualified(Scope::Year, QStringLiteral("Parastat")))))
            keys << r.value(0).toInt();
        return keys;
    });
    const QStringList backwards = gather([](KepyoCompany& k) {
        QList<int> keys = k.keys();
        std::reverse(keys.begin(), keys.end());
        return keys;
    });
    EXPECT_EQ(byDate, asEntered);
    EXPECT_EQ(backwards, asEntered);
}

}  // namespace

namespace vlt::kepyo {
namespace {

// The list windows and the viewers of the older list files fit a screen 1000 pixels high (with
// room for the window's frame and the desktop's panel), whatever they show.
TEST(ListWindowsFit, EachFitsAThousandPixelScreen) {
    LegacyListCompany c;
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.push_back(std::make_unique<TfiCreateDisk>());
    windows.push_back(std::make_unique<TfiViewDiskKEPYO>());
    windows.push_back(std::make_unique<TfiKatastFUEL>());
    windows.push_back(std::make_unique<TfiViewDisk>());
    for (const auto& w : windows) {
        // Each window is polished before its hints are read, so its style is applied to the
        // heights.
        SCOPED_TRACE(w->objectName().toStdString());
        w->ensurePolished();
        // The larger of the layout's minimum and a fixed minimum height is what the window cannot
        // go below.
        const int least = qMax(w->minimumSizeHint().height(), w->minimumHeight());
        EXPECT_LE(least, 900) << least;
        EXPECT_LE(w->sizeHint().height(), 900) << w->sizeHint().height();
    }
}

}  // namespace
}  // namespace vlt::kepyo

namespace {

// A customer's document with a line left out of the lists whose net, VAT or number is damaged:
// the older lists cannot take the line off its document's net, so they leave the whole document
// out and name it once; the customer's other document is listed as it is. A line damaged only in
// its rate or coefficient, which the lists never read, is taken off as it stands, nothing named.
// The same damaged line in a document of another period or fiscal year among the period's keys
// is not named.
TEST_F(LegacyList, ADamagedLineLeftOutOfTheListsLeavesItsWholeDocumentOut) {
    // Each case damages one column of the second left-out line; said is empty where the lists
    // never read that column.
    const struct {
        const char* name;
        const char* set;
        const char* said;  // %1 the document's key
    } cases[] = {
        // Values the lists never read: the line taken off as it stands, nothing named.
        {"rate that is text", "FPAValue = 'x'", ""},
        {"infinite coefficient", "MSKK = -9e999", ""},
        {"net that is text", "KathariAxia = 'abc'", "(κλειδί %1), γραμμή 2: ποσό που δεν είναι αριθμός («abc»)"},
        {"net beyond the largest amount", "KathariAxia = 1e11", "(κλειδί %1), γραμμή 2: ποσό (100.000.000.000,00) ξεπερνά"},
        {"VAT of the largest integer", "AxiaFPA = 9223372036854775807", "(κλειδί %1), γραμμή 2: ποσό (9,22337 × 10^18) ξεπερνά"},
        {"fractional line number", "KinisiNbr = 2.5", "(κλειδί %1): αριθμός γραμμής που δεν είναι ακέραιος («2.5»)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LegacyListCompany co;
        Database& db = co.k.db();
        // Each document gets a line of 800 kept and one of 200 left out; damaged changes the
        // left-out line only.
        const auto lines = [&](int aa, bool damaged) {
            db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, GoToMYF) VALUES "
                                   "(?, 1, '70.00.00', 800, 184, 0), (?, 2, '70.00.00', 200, 46, 2)")
                        .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis"))),
                    {aa, aa});
            if (damaged)
                db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE ParAA = ? AND KinisiNbr = 2")
                            .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")), QLatin1String(c.set)),
                        {aa});
        };
        // The January invoice: 500 − 200 = 300 in every case.
        lines(co.doc("2015/01/10", "MTP", 1, KepyoCompany::kCustomer, 500, "1"), false);
        const int damaged = co.doc("2015/02/10", "MTP", 1, KepyoCompany::kCustomer, 1000, "2");
        lines(damaged, true);
        // June is outside the period, so its damage must not be named.
        lines(co.doc("2015/06/10", "MTP", 1, KepyoCompany::kCustomer, 1000, "3"), true);
        // A document moved to fiscal year 2, though dated in the quarter, must not be named
        // either.
        const int otherYear = co.doc("2015/02/11", "MTP", 1, KepyoCompany::kCustomer, 1000, "4");
        db.exec(QStringLiteral("UPDATE %1 SET XrisiCode = 2 WHERE AA = ?").arg(db.qualified(Scope::Year, QStringLiteral("Parastat"))),
                {otherYear});
        lines(otherYear, true);
        co.doc("2015/03/30", "MTA", 2, KepyoCompany::kSupplier, 400, "5");
        KepyoFilesRequest r;
        r.xrisiCode = 1;
        r.startDate = QStringLiteral("2015/01/01");
        r.endDate = QStringLiteral("2015/03/31");
        QString damage;
        // The damage text is filled only when a document is left out for a damaged line.
        const QList<KepyoParty> parties = gatherKepyoParties(db, r, &damage);
        ASSERT_EQ(parties.size(), 2);
        EXPECT_EQ(parties[0].afm, QString::fromLatin1(KepyoCompany::kCustomer));
        if (!*c.said) {
            EXPECT_EQ(parties[0].documents, 2);
            // The damaged document listed with its line taken off as it stands: 300 + (1000 −
            // 200).
            EXPECT_DOUBLE_EQ(parties[0].value, 300 + 800);
            EXPECT_TRUE(damage.isEmpty()) << str(damage);
            continue;
        }
        EXPECT_EQ(parties[0].documents, 1);
        EXPECT_DOUBLE_EQ(parties[0].value, 300);
        // The named document's key is put in the expected text; the single newline shows the
        // damage is named once.
        expectDamageNamedOnce({damage}, QString::fromUtf8(c.said).arg(damaged), c.name);
        EXPECT_EQ(damage.count(u'\n'), 1) << str(damage);
    }
}

}  // namespace

namespace {

// Lines left out of the lists whose document key is not a whole number (a text, a fraction, each
// reading as the key of the customer's first invoice): the older files cannot tell their
// document, so they take them off none and are written as the quarter's records (the customer's
// 1.100,50 whole), and the window names each line once, saying so, before its questions.
TEST_F(LegacyList, ALineLeftOutWhoseDocumentKeyIsNotWholeIsNamedAndTakenOffNone) {
    // The customer's first invoice keeps its full 1000, so the files must equal the untouched
    // typed records.
    LegacyListCompany c;
    c.quarter();
    Database& db = c.k.db();
    const QString key = QString::number(c.k.keys().value(0));  // the customer's invoice of 1.000,00
    // The text key is bound as a parameter while the fractional key is put into the statement as a
    // number, so both reach the column.
    db.exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, LogCode, KathariAxia, AxiaFPA, TotalAxia, GoToMYF) VALUES "
                           "(?, 7, '70.00.00', 50, 0, 50, 2), (%2.5, 8, '70.00.00', 50, 0, 50, 2)")
                .arg(db.qualified(Scope::Year, QStringLiteral("Kiniseis")), key),
            {key + QStringLiteral("x")});
    auto w = listWindow();
    writeFiles(*w);
    // The warning comes first, before the two diskette questions.
    ASSERT_EQ(dialogs().messages.size(), 3) << str(dialogs().messages.join(u'|'));
    EXPECT_EQ(dialogs().messages.mid(1), (QStringList{u8(kDebitDiskette), u8(kCreditDiskette)}));
    const QString notTakenOff = u8(" (δεν αφαιρείται από το παραστατικό της, που δεν μπορεί να βρεθεί)");
    const QStringList warning = dialogs().messages.mid(0, 1);
    expectDamageNamedOnce(warning, u8("Γραμμή 7: κλειδί παραστατικού που δεν είναι ακέραιος («%1x»)").arg(key) + notTakenOff, "text key");
    expectDamageNamedOnce(warning, u8("Γραμμή 8: κλειδί παραστατικού που δεν είναι ακέραιος («%1.5»)").arg(key) + notTakenOff,
                          "fractional key");
    // Each of the two lines ends in a newline, so each is named once.
    EXPECT_EQ(warning.value(0).count(u'\n'), 2) << str(warning.value(0));
    EXPECT_EQ(listFile("IL01_WEB"), cp1253(LegacyListCompany::debitRecords()));
    EXPECT_EQ(listFile("IL01_WEB.PIS"), cp1253(LegacyListCompany::creditRecords()));
    EXPECT_EQ(listFile("IL01"), cp737(LegacyListCompany::debitRecords()));
}

}  // namespace
