// The list's workbook: the cells filled from a written list file, the sheets of a real .xlsx,
// and a workbook that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "KepyoFixture.h"
#include "kepyo/MyfWorkbook.h"
#include "platform/Paths.h"
#include "support/Xlsx.h"

using namespace vlt;
using namespace vlt::kepyo;
using namespace vlt::test;

namespace {

// The fixture keeps a DataRoot for each test. golden copies one layout's golden list file to disk
// under its own name so the workbook readers take it from a real path. filled builds that layout's
// empty sheets and fills them in place, failing the test with the returned error text if filling
// fails.
struct MyfWorkbook : ::testing::Test {
    DataRoot root;
    QString golden(bool layout2015) {
        const QString path = QDir::current().filePath(layout2015 ? QStringLiteral("g2015.xml") : QStringLiteral("g2014.xml"));
        QFile f(path);
        // A failed open is only recorded as a failure, and the path is still returned, so the test
        // goes on and fails on reading.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kepyoFile(layout2015 ? QStringLiteral("golden/myf2015.xml") : QStringLiteral("golden/myf2014.xml")));
        return path;
    }
    static MyfSheets filled(const QString& file, bool layout2015) {
        MyfSheets s = myfWorkbookLayout(layout2015);
        QString error;
        EXPECT_TRUE(fillMyfWorkbook(file, layout2015, s, error)) << str(error);
        return s;
    }
};

TEST_F(MyfWorkbook, TheFilesEntriesFillTheirSheetsRowsAndColumns) {
    // The 2015 layout has three sheets, in this order: revenues, expenses, registers.
    const MyfSheets s = filled(golden(true), true);
    ASSERT_EQ(s.sheetCount(), 3);
    const int rev = s.sheetOf(revenueSheetName()), exp = s.sheetOf(expenseSheetName()), reg = s.sheetOf(registerSheetName());
    EXPECT_EQ(rev, 0);
    EXPECT_EQ(exp, 1);
    EXPECT_EQ(reg, 2);
    // Joins cells from..to of one row with '|', so a whole row is checked in one comparison; an
    // empty cell shows as nothing between two bars, as column 7 of row 6 does.
    const auto row = [&](int sheet, int r, int from, int to) {
        QStringList cells;
        for (int c = from; c <= to; ++c) cells << s.text(sheet, r, c);
        return cells.join(QLatin1Char('|'));
    };
    // A customer with normal and credit entries: columns 2-6 and 8-11 of one row.
    EXPECT_EQ(row(rev, 6, 2, 11), QStringLiteral("094019245|1500,50|345,12|2|15/02/2015||200,00|46,00|1|05/03/2015"));
    EXPECT_EQ(row(rev, 7, 2, 11), QStringLiteral("998877665|120,00|27,60|1|02/02/2015|||||"));
    // Row 8 lies past the two customers, so there is no cell at all there, not an empty one.
    EXPECT_EQ(s.cell(rev, 8, 2), nullptr);
    // The register without a code adds to row 2 of the revenues.
    EXPECT_EQ(row(rev, 2, 3, 4), QStringLiteral("-50,00|-11,50"));
    // "OXI" (Latin O) only for a supplier not obliged.
    EXPECT_EQ(row(exp, 6, 2, 12), QStringLiteral("099887766||1000,00|184,00|2|25/03/2015||50,00|11,50|1|20/03/2015"));
    EXPECT_EQ(row(exp, 7, 2, 7), QStringLiteral("134567890|OXI|400,00|0,00|1|10/02/2015"));
    EXPECT_EQ(row(exp, 8, 2, 7), QStringLiteral("998877665||80,00|18,40|1|16/03/2015"));
    EXPECT_EQ(row(exp, 2, 3, 4), QStringLiteral("0,00|0,00"));
    // Two registers with a code: rows 5 and 6, in the file's order.
    EXPECT_EQ(row(reg, 5, 2, 4), u8("ΤΑΜ<2>&|60,00|13,80"));
    EXPECT_EQ(row(reg, 6, 2, 4), QStringLiteral("ABC01|120,00|27,60"));
    EXPECT_EQ(s.cell(reg, 7, 2), nullptr);

    // Up to 2014 every register adds to row 2 of the revenues; there is no register sheet.
    const MyfSheets old = filled(golden(false), false);
    EXPECT_EQ(old.sheetCount(), 2);
    // With no register sheet, the 2014 registers add up in row 2, columns 3 and 4, of the revenue
    // sheet.
    EXPECT_EQ(old.text(0, 2, 3), QStringLiteral("130,00"));
    EXPECT_EQ(old.text(0, 2, 4), QStringLiteral("29,90"));
}

// The handwritten file lists 111111111 twice. Its row 6 takes 10,50 + 1234,50 = 1245 and 2,00 +
// 3,00 = 5 of tax, with 1 + 2 = 3 invoices and the later date. 222222222, first seen second, takes
// row 7. The two uncoded registers add in row 2: 5 − 2 = 3 and 1,20 − 0,48 = 0,72.
TEST_F(MyfWorkbook, FiguresOfTheSameCellAddUpWithinOneFile) {
    const QString path = QDir::current().filePath(QStringLiteral("twice.xml"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<packages>\r\n<package actor_afm=\"094014201\" month=\"3\" year=\"2015\" branch=\"\">\r\n"
            "  <groupedRevenues action=\"replace\">\r\n"
            "<revenue>\r\n  <afm>111111111</afm>\r\n  <amount>10,50</amount>\r\n  <tax>2,00</tax>\r\n  <invoices>1</invoices>\r\n"
            "  <note>normal</note>\r\n  <date>2015-01-02</date>\r\n</revenue>\r\n"
            "<revenue>\r\n  <afm>222222222</afm>\r\n  <amount>1,00</amount>\r\n  <tax>0,24</tax>\r\n  <invoices>1</invoices>\r\n"
            "  <note>normal</note>\r\n  <date>2015-01-03</date>\r\n</revenue>\r\n"
            "<revenue>\r\n  <afm>111111111</afm>\r\n  <amount>1234,50</amount>\r\n  <tax>3,00</tax>\r\n  <invoices>2</invoices>\r\n"
            "  <note>normal</note>\r\n  <date>2015-03-04</date>\r\n</revenue>\r\n"
            "  </groupedRevenues>\r\n<groupedCashRegisters action=\"replace\">\r\n"
            "  <cashregister>\r\n    <cashreg_id></cashreg_id>\r\n    <amount>5,00</amount>\r\n    <tax>1,20</tax>\r\n  </cashregister>\r\n"
            "  <cashregister>\r\n    <cashreg_id></cashreg_id>\r\n    <amount>-2,00</amount>\r\n    <tax>-0,48</tax>\r\n  </cashregister>\r\n"
            "</groupedCashRegisters>\r\n</package>\r\n</packages>\r\n");
    // Closed before filling, so the bytes are on disk when the file is read.
    f.close();
    const MyfSheets s = filled(path, true);
    EXPECT_EQ(s.text(0, 6, 2), QStringLiteral("111111111"));
    EXPECT_DOUBLE_EQ(s.number(0, 6, 3), 1245.0);
    EXPECT_DOUBLE_EQ(s.number(0, 6, 4), 5.0);
    EXPECT_EQ(s.text(0, 6, 5), QStringLiteral("3"));
    EXPECT_EQ(s.text(0, 6, 6), QStringLiteral("04/03/2015"));  // the date is overwritten
    EXPECT_EQ(s.text(0, 7, 2), QStringLiteral("222222222"));
    EXPECT_DOUBLE_EQ(s.number(0, 2, 3), 3.0);
    EXPECT_DOUBLE_EQ(s.number(0, 2, 4), 0.72);
}

TEST_F(MyfWorkbook, TheExportWritesARealWorkbookThatStartsEmptyEachTime) {
    // The workbook's place is the work folder plus the company's AFM and "_MYF.xlsx", as the next
    // check shows.
    paths::setWorkFolder(QDir::current().filePath(QStringLiteral("station")));
    const QString file = golden(true);
    const QString book = QDir::current().filePath(QStringLiteral("station/094014201_MYF.xlsx"));
    EXPECT_EQ(myfWorkbookPath(QStringLiteral("094014201")), book);
    // Two runs check that each export starts from empty sheets: had the second run added to the
    // first, C6 would read 3001.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        QString error;
        ASSERT_TRUE(ExportMyfToExcel2015(file, QStringLiteral("094014201"), error)) << str(error);
        const XlsxParts parts = unzip(book);
        ASSERT_FALSE(parts.isEmpty());
        EXPECT_EQ(sheetNames(parts), (QStringList{u8("ΜΥΦ-ΕΣΟΔΑ"), u8("ΜΥΦ-ΕΞΟΔΑ"), u8("Ταμειακές Μηχανές")}));
        EXPECT_EQ(cell(parts, 1, QStringLiteral("B6")), QStringLiteral("094019245"));
        EXPECT_EQ(cell(parts, 1, QStringLiteral("C6")), QStringLiteral("1500.5"));  // not doubled by the second run
        EXPECT_EQ(cell(parts, 1, QStringLiteral("E6")), QStringLiteral("2"));
        EXPECT_EQ(cell(parts, 1, QStringLiteral("K6")), QStringLiteral("05/03/2015"));
        EXPECT_EQ(cell(parts, 1, QStringLiteral("C2")), QStringLiteral("-50"));
        EXPECT_EQ(cell(parts, 2, QStringLiteral("C7")), QStringLiteral("OXI"));
        EXPECT_EQ(cell(parts, 2, QStringLiteral("C6")), QStringLiteral("<none>"));
        EXPECT_EQ(cell(parts, 3, QStringLiteral("B5")), u8("ΤΑΜ<2>&"));
        EXPECT_EQ(cell(parts, 3, QStringLiteral("B6")), QStringLiteral("ABC01"));
        EXPECT_EQ(cell(parts, 3, QStringLiteral("C6")), QStringLiteral("120"));
    }
    // Each successful export opens the workbook once, so the two runs record the same URL twice.
    EXPECT_EQ(openedUrls(), (QList<QUrl>{QUrl::fromLocalFile(book), QUrl::fromLocalFile(book)}));
    // Up to 2014: two sheets.
    QString error;
    // The 2014 export writes over the same path, leaving only two sheets.
    ASSERT_TRUE(ExportMyfToExcel(golden(false), QStringLiteral("094014201"), error)) << str(error);
    EXPECT_EQ(sheetNames(unzip(book)), (QStringList{u8("ΜΥΦ-ΕΣΟΔΑ"), u8("ΜΥΦ-ΕΞΟΔΑ")}));
}

TEST_F(MyfWorkbook, AWorkbookThatCannotBeWrittenIsReported) {
    // A plain file named "blocker" stands where a folder is needed, so the work folder beneath it
    // cannot hold the workbook and writing fails; no URL is opened on that failure.
    QFile blocker(QStringLiteral("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    paths::setWorkFolder(QDir::current().filePath(QStringLiteral("blocker/station")));
    QString error;
    EXPECT_FALSE(ExportMyfToExcel2015(golden(true), QStringLiteral("094014201"), error));
    EXPECT_TRUE(error.startsWith(u8("Δεν ήταν δυνατή η εγγραφή του αρχείου"))) << str(error);
    EXPECT_TRUE(openedUrls().isEmpty());
    // A file that is not there.
    paths::setWorkFolder(QDir::current().filePath(QStringLiteral("station")));
    EXPECT_FALSE(ExportMyfToExcel2015(QStringLiteral("missing.xml"), QStringLiteral("094014201"), error));
    EXPECT_TRUE(error.startsWith(u8("Δεν ήταν δυνατή η ανάγνωση του αρχείου"))) << str(error);
}

}  // namespace
