// The Excel export of both books, read back from the workbook's XML.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QRegularExpression>

#include "BookFixture.h"
#include "books/BookExcel.h"
#include "platform/Workbook.h"
#include "books/BookHooks.h"
#include "books/TfiBookEE.h"
#include "books/TfiBookEEByParast.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Paths.h"
#include "support/Xlsx.h"

namespace vlt::test {
namespace {

using namespace books;

// Each test gets a company with three January documents, a main window started with the book
// hooks, and a workbook opener that only records paths. The hooks are installed before `TfiMain`
// is built because its constructor takes them. `TearDown` clears the opener before dropping
// `main`, so no later export calls a lambda that captured this fixture.
class BookExcel : public ::testing::Test {
protected:
    BookCompany co;
    std::unique_ptr<TfiMain> main;
    // The paths handed to the workbook opener, in call order. A test compares it with the expected
    // file to show that one export opened exactly one workbook.
    QStringList opened;

    void SetUp() override {
        // Income side: 1234.56 net at 24%. The credit note below subtracts from it, so the January
        // total is 1234.56 − 50.00 = 1184.56.
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 0, {{"70", "00", 1234.56, 296.29, 24}});
        co.addDocument(u8("ΠΤ"), 1, QStringLiteral("2024/01/20"), QStringLiteral("2"), 0, {{"70", "00", 50.00, 12.00, 24}});
        // The only expense, on side 2, so the expense summary's first amount is its net of 500.
        co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/01/15"), QStringLiteral("77"), 0, {{"20", "00", 500.00, 120.00, 24}});
        co.addFinalisation(0, QString());
        StartupHooks hooks;
        books::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        // Keeps the export from launching a spreadsheet program; the path is recorded instead.
        xlsx::setWorkbookOpener([this](const QString& p) { opened << p; });
        // Clears any messages left by startup, so each test sees only its own dialogs.
        dialogs().reset();
    }
    void TearDown() override {
        xlsx::setWorkbookOpener({});
        main.reset();
    }
    QString afm() const { return QString::fromLatin1(DocumentCompany::kCompanyAfm); }
};

TEST_F(BookExcel, JournalWritesItsFourGridsAsNumbersToTheCent) {
    main->runCommand(QStringLiteral("acHmerologio"));
    auto* w = main->findChild<TfiBookEEByParast*>(QStringLiteral("fiBookEEByParast"));
    ASSERT_NE(w, nullptr);
    // The second paper choice is stored in the session as 2 (checked below). It is written to the
    // sheet as SpreadsheetML paper size 8, which is A3.
    w->rgPaperSize->setItemIndex(1);
    ASSERT_TRUE(w->miExportToExcelClick());
    // The file name is the company AFM plus the fiscal year's first and last days as ddmmyyyy.
    const QString path = QDir(paths::dataRoot()).filePath(QStringLiteral("Books/2024/") + afm() + QStringLiteral("_Book_01012024_31122024.xlsx"));
    EXPECT_EQ(opened, QStringList{path});
    // The export ends with a message naming the written file.
    EXPECT_EQ(dialogs().messages,
              QStringList{u8("Η εξαγωγή σε Excel ολοκληρώθηκε. Το αρχείο γράφτηκε στο \"") + path + QStringLiteral("\".")});
    // Cleared so the lock-file attempt below is judged by its own message alone.
    dialogs().reset();
    EXPECT_EQ(co.session().PrintParams.PaperSize, 2);
    // The workbook's zip parts, keyed by name. `cell` takes a 1-based sheet index and a cell
    // reference.
    const auto book = unzip(path);
    EXPECT_EQ(sheetNames(book), (QStringList{u8("ΕΣΟΔΑ (ΣΥΝΟΠΤΙΚΑ)"), u8("ΕΞΟΔΑ (ΣΥΝΟΠΤΙΚΑ)"), u8("ΕΣΟΔΑ (ΑΝΑΛΥΤΙΚΑ)"),
                                         u8("ΕΞΟΔΑ (ΑΝΑΛΥΤΙΚΑ)")}));
    // The detailed income sheet: title in row 1, company in rows 2 and 3, titles in row 5, grid
    // row r in sheet row r + 5; the date in B, the amounts from E.
    EXPECT_EQ(cell(book, 3, QStringLiteral("B1")), u8("ΗΜΕΡΟΛΟΓΙΟ ΑΝΑ ΠΑΡΑΣΤΑΤΙΚΟ (ΕΣΟΔΑ (ΑΝΑΛΥΤΙΚΑ))"));
    EXPECT_EQ(cell(book, 3, QStringLiteral("B2")), u8("ΕΠΩΝΥΜΙΑ : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ"));
    EXPECT_TRUE(cell(book, 3, QStringLiteral("B3")).startsWith(u8("Α.Φ.Μ.   : ") + afm() + u8(" ,       Δ.Ο.Υ. : ")));
    EXPECT_EQ(cell(book, 3, QStringLiteral("F5")), u8("Φ.Π.Α. 24,00%"));
    EXPECT_EQ(cell(book, 3, QStringLiteral("B6")), QStringLiteral("10/01/2024"));
    EXPECT_EQ(cell(book, 3, QStringLiteral("C6")), u8("ΤΠ 1"));
    // Amounts go in as numbers with a dot decimal, not as the grid's text "1.234,56".
    EXPECT_EQ(cell(book, 3, QStringLiteral("E6")), QStringLiteral("1234.56"));
    // The credit note's VAT of 12.00 is written negative.
    EXPECT_EQ(cell(book, 3, QStringLiteral("F7")), QStringLiteral("-12"));
    EXPECT_EQ(cell(book, 3, QStringLiteral("D8")), u8("ΣΥΝΟΛΟ ΜΗΝΑ ( ΙΑΝΟΥΑΡΙΟΣ  2024 )"));
    // The month total: 1234.56 − 50.00 = 1184.56.
    EXPECT_EQ(cell(book, 3, QStringLiteral("E8")), QStringLiteral("1184.56"));
    EXPECT_EQ(cell(book, 3, QStringLiteral("A6")), QStringLiteral("<none>"));  // the key column stays out
    // The summary sheet: one group column and the VAT total.
    EXPECT_EQ(cell(book, 1, QStringLiteral("F5")), u8("Συνολικό Φ.Π.Α."));
    EXPECT_EQ(cell(book, 2, QStringLiteral("E6")), QStringLiteral("500"));
    // A3 landscape, fitted to the width.
    const QString sheet = QString::fromUtf8(book.value(QStringLiteral("xl/worksheets/sheet3.xml")));
    // On failure, the first 2000 characters of the sheet XML are printed to show the page setup
    // actually written.
    EXPECT_TRUE(sheet.contains(QStringLiteral("paperSize=\"8\""))) << sheet.left(2000).toStdString();
    EXPECT_TRUE(sheet.contains(QStringLiteral("orientation=\"landscape\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("fitToPage=\"1\"")));

    // Open elsewhere (the office suite's lock file): refused, the file untouched.
    QFile lock(QFileInfo(path).dir().filePath(QStringLiteral(".~lock.") + QFileInfo(path).fileName() + QLatin1Char('#')));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    // An unchanged modification time shows the refused export did not rewrite the file.
    const QDateTime before = QFileInfo(path).lastModified();
    EXPECT_FALSE(w->miExportToExcelClick());
    EXPECT_EQ(dialogs().messages, QStringList{journalInUseMessage()});
    EXPECT_EQ(QFileInfo(path).lastModified(), before);
    lock.remove();
}

TEST_F(BookExcel, WideGridsAreWrittenWholeAndAFailedWriteKeepsThePreviousFile) {
    BookGrid g;
    g.titles = {u8("Ημερ/νία"), u8("Κ.Κ.-Παρ/κό"), u8("Σχόλια")};
    BookRow row;
    row.date = QStringLiteral("05/01/2024");
    // 26 amount columns. Each row's amounts sit at grid columns 3 to 28, after the three text
    // columns titled above.
    g.setWidth(26);
    const size_t r = g.addRow(row);
    for (int c = 0; c < 26; ++c) {
        g.titles << u8("Λογ ") + QString::number(c);
        // For c = 25 the last amount is 25.5, which must land in column AD of the first data row.
        g.setAmount(r, c + 3, c + 0.5);
    }
    const QString path = QDir(paths::dataRoot()).filePath(QStringLiteral("Books/wide.xlsx"));
    QString error;
    ASSERT_TRUE(WriteBookWorkbook(path, {{QStringLiteral("S"), QStringLiteral("T"), &g, true}}, {}, false, error));
    // 30 journal columns: the last amount in AD.
    const auto book = unzip(path);
    EXPECT_EQ(cell(book, 1, QStringLiteral("AD6")), QStringLiteral("25.5"));
    EXPECT_EQ(cell(book, 1, QStringLiteral("AD5")), u8("Λογ 25"));

    // A folder that cannot be written: a Greek message, the previous workbook whole.
    const QByteArray previous = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // (The place of the new workbook is taken by a folder: its write fails.)
    const QString part = QFileInfo(path).dir().filePath(QStringLiteral(".wide.xlsx.part"));
    ASSERT_TRUE(QDir().mkpath(part));
    const bool written = WriteBookWorkbook(path, {{QStringLiteral("S"), QStringLiteral("T"), &g, true}}, {}, false, error);
    // Removed before the checks, so later runs find the folder free.
    QDir(part).removeRecursively();
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.startsWith(u8("Δεν ήταν δυνατή η εγγραφή του αρχείου")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes read before the failed attempt are still the file's whole content.
    EXPECT_EQ(f.readAll(), previous);
}

TEST_F(BookExcel, MonthlyStatementEndsWithTheExcelFinalisationQuestion) {
    // The monthly window takes its period and branch from these fields of `TfiMain` when it is
    // built.
    main->PeriodStartDate = QStringLiteral("2024/01/01");
    main->PeriodEndDate = QStringLiteral("2024/01/31");
    main->BookBranchCode = 0;
    main->BookBranchCategory = 2;
    main->BookBranchDescr = u8("ΕΔΡΑ");
    main->BookBranchIndex = 0;
    TfiBookEE book(*main);
    // Queued before the export: the answer to the finalisation question that closes it.
    dialogs().answers.enqueue(Answer::No);
    ASSERT_TRUE(book.miExportToExcelClick());
    const QString path =
        QDir(paths::dataRoot()).filePath(QStringLiteral("Books/2024/") + afm() + QStringLiteral("_Book_Monthly_01012024_31012024.xlsx"));
    EXPECT_EQ(opened, QStringList{path});
    const auto wb = unzip(path);
    EXPECT_EQ(sheetNames(wb), (QStringList{u8("ΕΣΟΔΑ"), u8("ΕΞΟΔΑ")}));
    EXPECT_EQ(cell(wb, 1, QStringLiteral("B1")), u8("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ (ΕΣΟΔΑ)"));
    // The statement's texts in column B, amounts from C; the month total row by its kind.
    QStringList texts;
    // The statement's rows are searched for, not fixed, so the progressive total is found by its
    // text among rows 6 to 11.
    for (int r = 6; r < 12; ++r) texts << cell(wb, 1, QStringLiteral("B%1").arg(r));
    EXPECT_TRUE(texts.contains(u8("Προοδευτικό Σύνολο"))) << texts.join(u'|').toStdString();
    const qsizetype prog = texts.indexOf(u8("Προοδευτικό Σύνολο"));
    // The progressive total's amount sits in column C on the same row: January's net income,
    // 1234.56 − 50.00.
    EXPECT_EQ(cell(wb, 1, QStringLiteral("C%1").arg(6 + prog)), QStringLiteral("1184.56"));
    EXPECT_EQ(dialogs().messages,
              (QStringList{xlsx::workbookWrittenMessage(path),
                           u8("Η εξαγωγή των δεδομένων σε Excel προς εκτύπωση ολοκληρώθηκε με επιτυχία. Επιλέξτε ΝΑΙ για να "
                              "οριστικοποιηθεί ο μήνας. Προσοχή !! Μετά την οριστικοποίηση δεν επιτρέπεται καμία αλλαγή στις "
                              "κινήσεις αυτής της περιόδου")}));
    // Answering No leaves every document's AAArticle at 0, so the month was not numbered.
    EXPECT_EQ(co.db().scalar(QStringLiteral("SELECT MAX(AAArticle) FROM %1").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat")))).toInt(), 0);
}

}  // namespace
}  // namespace vlt::test
