// Output files under a kill: a child process writes each kind of output file the program makes
// (a book text file, a report PDF, a print into a PDF file, a workbook) over an earlier one and is
// killed with SIGKILL half-way. The earlier file stays byte for byte, and the next write of the
// same target leaves no side file behind. A write that fails keeps the earlier file too.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

#include "books/TextPrintout.h"
#include "platform/Workbook.h"
#include "platform/OutputFile.h"
#include "platform/report/PrintSetup.h"
#include "platform/report/Printout.h"

using namespace vlt;

namespace {

constexpr int kEndless = -1;

// Paints count pages (endless for kEndless), each carrying its number and the mark.
int paintNumbered(QPagedPaintDevice& device, int count, int mark) {
    return report::paintPages(device, count == kEndless ? 1 << 30 : count, 1, 0, [mark](QPainter& p, int n) {
        for (int i = 0; i < 40; ++i)
            p.drawText(100, 100 + 20 * i, QStringLiteral("Σελίδα %1 γραμμή %2 σήμα %3").arg(n).arg(i).arg(mark));
    });
}

struct Kind {
    const char* name;
    const char* file;
    // Writes the target with count units of content (pages, lines, cells) carrying the mark.
    std::function<bool(const QString& target, int count, int mark)> write;
    // Whether the bytes are a whole file of this kind.
    std::function<bool(const QByteArray& bytes)> whole;
};

bool wholePdf(const QByteArray& b) { return b.startsWith("%PDF") && b.trimmed().endsWith("%%EOF"); }

const Kind kKinds[] = {
    {"book text file", "D1234567.txt",
     [](const QString& target, int count, int mark) {
         books::TextPrintout out;
         if (!out.open(target)) return false;
         for (int i = 0; count == kEndless || i < count; ++i)
             out.line(QStringLiteral("| %1 | ΑΓΟΡΕΣ ΕΜΠΟΡΕΥΜΑΤΩΝ | %2 |").arg(i, 8).arg(mark, 6));
         out.line(QStringLiteral("ΤΕΛΟΣ"));
         return out.close();
     },
     [](const QByteArray& b) { return b.endsWith("\r\n") && b.contains("|"); }},
    {"report PDF", "report.pdf",
     [](const QString& target, int count, int mark) {
         return report::paintPdf(target, QPageLayout::Portrait, QStringLiteral("Ισοζύγιο"),
                                 [&](QPagedPaintDevice& d) { return paintNumbered(d, count, mark); });
     },
     wholePdf},
    {"print to a PDF file", "print.pdf",
     [](const QString& target, int count, int mark) {
         report::PrintSetup setup;
         setup.output = report::PrintSetup::PdfFile;
         setup.outputFileName = target;
         return report::printWith(setup, [&](QPrinter& printer) { return paintNumbered(printer, count, mark); }) > 0;
     },
     wholePdf},
    {"workbook", "book.xlsx",
     [](const QString& target, int count, int mark) {
         xlsx::Workbook wb;
         const int sheet = wb.addSheet(QStringLiteral("Βιβλίο"));
         for (int i = 0; count == kEndless || i < count; ++i) wb.number(sheet, i / 10, i % 10, i + mark);
         QString error;
         return wb.save(target, error);
     },
     [](const QByteArray& b) { return b.startsWith("PK") && b.right(22).startsWith("PK\x05\x06"); }},
};

QStringList entries(const QString& dir) {
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(OutputKill, AKilledWriteKeepsTheEarlierFileAndTheNextWriteLeavesNoSideFile) {
    std::mt19937 random(57031);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        QTemporaryDir dir;
        const QString target = dir.filePath(QString::fromLatin1(kind.file));
        int mark = 0;
        for (int round = 0; round < 20; ++round) {
            SCOPED_TRACE(round);
            // The earlier file; the write also clears the side file of the previous kill.
            ASSERT_TRUE(kind.write(target, 3, ++mark));
            EXPECT_EQ(entries(dir.path()), QStringList{QString::fromLatin1(kind.file)});
            const QByteArray earlier = bytesOf(target);
            ASSERT_TRUE(kind.whole(earlier));
            // The workbook is written at its close: a random size puts the kill before, during
            // or after it. The other kinds write on and on until killed.
            const bool workbook = QByteArrayView(kind.file).endsWith(".xlsx");
            const int count = workbook ? int(std::uniform_int_distribution<int>(20000, 400000)(random)) : kEndless;
            const int waitMs = std::uniform_int_distribution<int>(5, 250)(random);
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                const bool ok = kind.write(target, count, ++mark);
                _exit(ok ? 0 : 1);
            }
            usleep(useconds_t(waitMs) * 1000);
            kill(child, SIGKILL);
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            const QByteArray after = bytesOf(target);
            if (WIFSIGNALED(status)) {
                // A workbook may have been moved into place just before the kill: then it is whole.
                EXPECT_TRUE(after == earlier || (count != kEndless && kind.whole(after))) << "killed after " << waitMs << " ms";
            } else {
                // The write ended before the kill: the new file is whole.
                EXPECT_EQ(WEXITSTATUS(status), 0);
                EXPECT_TRUE(kind.whole(after));
            }
        }
        ASSERT_TRUE(kind.write(target, 2, ++mark));
        EXPECT_EQ(entries(dir.path()), QStringList{QString::fromLatin1(kind.file)});
    }
}

TEST(OutputKill, AFailedWriteKeepsTheEarlierFileAndLeavesNoSideFile) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(report::paintPdf(target, QPageLayout::Portrait, {}, [](QPagedPaintDevice& d) { return paintNumbered(d, 2, 1); }));
    const QByteArray earlier = bytesOf(target);
    // A side file left by a killed run.
    QFile stale(output::sidePath(target));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("%PDF-1.4 torn");
    stale.close();
    // Nothing painted: the earlier file stays and the side file goes.
    EXPECT_FALSE(report::paintPdf(target, QPageLayout::Portrait, {}, [](QPagedPaintDevice&) { return 0; }));
    EXPECT_EQ(bytesOf(target), earlier);
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("out.pdf")});

    // A workbook whose filling fails, and a text printout given up before its close.
    const QString book = dir.filePath(QStringLiteral("b.xlsx"));
    QString error;
    xlsx::Workbook wb;
    wb.text(wb.addSheet(QStringLiteral("Α")), 0, 0, QStringLiteral("α"));
    ASSERT_TRUE(wb.save(book, error));
    const QByteArray earlierBook = bytesOf(book);
    EXPECT_FALSE(xlsx::writeWorkbookFile(book, [](lxw_workbook*) { return false; }, error));
    EXPECT_EQ(error, QStringLiteral("Δεν ήταν δυνατή η εγγραφή του αρχείου \"%1\".").arg(book));
    EXPECT_EQ(bytesOf(book), earlierBook);
    const QString text = dir.filePath(QStringLiteral("D.txt"));
    {
        books::TextPrintout out;
        ASSERT_TRUE(out.open(text));
        out.line(QStringLiteral("α"));
        ASSERT_TRUE(out.close());
    }
    {
        books::TextPrintout out;
        ASSERT_TRUE(out.open(text));
        out.line(QStringLiteral("β"));
    }
    EXPECT_EQ(bytesOf(text), QByteArray("\x98\r\n"));  // "α" in code page 737
    EXPECT_EQ(entries(dir.path()), (QStringList{QStringLiteral("D.txt"), QStringLiteral("b.xlsx"), QStringLiteral("out.pdf")}));
}
