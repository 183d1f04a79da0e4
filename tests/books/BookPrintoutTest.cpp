// The monthly book's text printout (line layout, blocks, chunks, heading, files, TPrnBook), its
// output through the print queue or the report form, and the certified print's numbering and
// month finalisation.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPdfWriter>
#include <QPrinter>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "BookFixture.h"
#include "support/PaperFit.h"
#include "books/BookFinalisation.h"
#include "books/BookGridView.h"
#include "books/BookHooks.h"
#include "books/BookPrintout.h"
#include "books/BookTextReport.h"
#include "books/TextPrintout.h"
#include "books/TfiBookEE.h"
#include "books/TfiBookEEPreView.h"
#include "core/Common.h"
#include "core/startup/TfiMain.h"

namespace vlt::test {
namespace {

using namespace vlt::books;

QString dash(int n) { return QString(n, QLatin1Char('-')); }
const QString kArrow = QStringLiteral("|") + QString(30, QLatin1Char('-')) + QStringLiteral(">  ");

BookPrintSettings settings(int category = 2, bool provisional = true, int printerType = 2, int width = 94) {
    BookPrintSettings s;
    s.provisional = provisional;
    s.printerType = printerType;
    s.lineWidth = width;
    s.category = category;
    s.afm = QStringLiteral("094014201");
    s.companyName = u8("ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ");
    s.actDescr = u8("ΕΜΠΟΡΙΟ");
    s.branchDescr = u8("ΕΔΡΑ");
    s.periodStart = QStringLiteral("2024/01/01");
    s.periodEnd = QStringLiteral("2024/01/31");
    return s;
}

// A statement of one side: two total rows, one account and one VAT column.
TextTable smallStatement() {
    TextTable t;
    t.titles = {QString(), QString(), u8("Σχόλια"), u8("Πωλήσεις εμπορευμάτων"), u8("Φ.Π.Α. 24,00%")};
    t.rows = {{QString(), QString(), u8("ΣΥΝΟΛΑ : ΕΔΡΑΣ"), u8("1.000,00"), u8("240,00")},
              {QString(), QString(), u8("Προοδευτικό Σύνολο"), u8("12.345.678,90"), QString()}};
    return t;
}

// rows statement rows over `amountColumns` amount columns of "1,00".
TextTable wideStatement(int rows, int amountColumns) {
    TextTable t;
    t.titles = {QString(), QString(), u8("Σχόλια")};
    for (int c = 0; c < amountColumns; ++c) t.titles << QStringLiteral("Λ%1").arg(c);
    for (int r = 0; r < rows; ++r) {
        QStringList row{QString(), QString(), QStringLiteral("ΓΡΑΜΜΗ %1").arg(r)};
        for (int c = 0; c < amountColumns; ++c) row << QStringLiteral("1,00");
        t.rows.push_back(row);
    }
    return t;
}

// ---- Layout --------------------------------------------------------------------------------------

TEST(BookText, StatementSideIsLaidOutLineByLine) {
    // Widths: 16, 16, 18 + 3, 13 + 3, 16 (an empty amount column keeps 16): one block of 85.
    EXPECT_EQ(columnWidths(smallStatement()), (std::vector<int>{16, 16, 21, 16, 16}));
    const QStringList lines =
        written([](TextPrintout& out) { PrintBookSideText(out, smallStatement(), 2, false, settings(1)); });
    const QStringList expected = {
        sp(38) + u8("Ε Ξ Ο Δ Α"),
        dash(86),
        u8("| ") + sp(13) + u8(" | ") + sp(13) + u8(" | ") + sp(6) + u8("Σχόλια") + sp(6) + u8(" | ") + sp(2) +
            u8("Πωλήσεις") + sp(3) + u8(" | ") + sp(3) + u8("Φ.Π.Α.") + sp(4) + u8(" | "),
        u8("| ") + sp(13) + u8(" | ") + sp(13) + u8(" | ") + sp(18) + u8(" | ") + u8("εμπορευμάτων") + sp(1) + u8(" | ") +
            sp(3) + u8("24,00%") + sp(4) + u8(" | "),
        u8("|") + dash(84) + u8("|"),
        kArrow + u8("ΣΥΝΟΛΑ : ΕΔΡΑΣ") + sp(4) + u8(" | ") + sp(5) + u8("1.000,00") + u8(" | ") + sp(7) + u8("240,00") +
            u8(" | "),
        kArrow + u8("Προοδευτικό Σύνολο") + u8(" | ") + u8("12.345.678,90") + u8(" | ") + sp(13) + u8(" | "),
        dash(86),
        QString(),
    };
    EXPECT_EQ(lines, expected);
}

TEST(BookText, WidthsBlocksAndChunks) {
    TextTable t = wideStatement(1, 2);
    t.rows[0][3] = QString(20, QLatin1Char('9'));
    EXPECT_EQ(columnWidths(t), (std::vector<int>{16, 16, 16, 23, 16}));

    // 16 + 16 + 16 + 5 x 16 = 128: one block at 135, two at 94 (the sixth column opens the
    // second block).
    const std::vector<int> w = columnWidths(wideStatement(1, 5));
    ASSERT_EQ(columnBlocks(w, 135).size(), 1u);
    const std::vector<ColumnBlock> two = columnBlocks(w, 94);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].last, 4);
    EXPECT_EQ(two[0].width, 80);
    EXPECT_EQ(two[1].first, 5);

    const auto count = [](const QStringList& lines, const QString& prefix) {
        int n = 0;
        for (const QString& l : lines)
            if (l.startsWith(prefix)) ++n;
        return n;
    };
    const auto titles = [](const QStringList& lines) {
        int n = 0;
        for (const QString& l : lines)
            if (l.trimmed() == u8("Ε Ξ Ο Δ Α")) ++n;
        return n;
    };
    // One block: chunks of 50 (60 rows: 2 chunks).
    const QStringList one = written([](TextPrintout& out) { PrintBookSideText(out, wideStatement(60, 5), 2, false, settings(1, true, 2, 135)); });
    EXPECT_EQ(titles(one), 2);
    EXPECT_EQ(count(one, kArrow), 60);
    // Two blocks: chunks of 25, each chunk block after block, the title above the first only.
    const QStringList halves = written([](TextPrintout& out) { PrintBookSideText(out, wideStatement(60, 5), 2, false, settings(1)); });
    EXPECT_EQ(titles(halves), 3);
    EXPECT_EQ(count(halves, kArrow), 60);
    EXPECT_EQ(count(halves, u8("| ") + sp(9) + u8("1,00")), 60);  // the second block's body lines
    // The first chunk: title, its first block (titles of 3 lines, 25 rows, rule, empty line),
    // then the second block's titles and 25 rows.
    EXPECT_EQ(halves[0].trimmed(), u8("Ε Ξ Ο Δ Α"));
    EXPECT_TRUE(halves[4].startsWith(kArrow));
    EXPECT_TRUE(halves[28].startsWith(kArrow));
    EXPECT_EQ(halves[29], dash(81));
    EXPECT_EQ(halves[30], QString());
    EXPECT_EQ(halves[31], dash(49));
}

TEST(BookText, TitleWordsLongerThanTheColumnContinueOnTheNextLine) {
    TextTable t = wideStatement(1, 1);
    t.titles[3] = u8("ΑΓΟΡΕΣΕΜΠΟΡΕΥΜΑΤΩΝΕΣΩΤΕΡΙΚΟΥ");  // 28 characters in a column of 13
    const QStringList lines = written([&](TextPrintout& out) { PrintColumnTitles(out, t, columnWidths(t), columnBlocks(columnWidths(t), 94)[0]); });
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].contains(u8("ΑΓΟΡΕΣΕΜΠΟΡΕΥ")));
    EXPECT_TRUE(lines[2].contains(u8("ΜΑΤΩΝΕΣΩΤΕΡΙ")));
    EXPECT_TRUE(lines[3].contains(sp(5) + u8("ΟΥ") + sp(6) + u8(" | ")));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(lines[i].size(), lines[1].size());
}

TEST(BookText, HeadingOfCertifiedAndProvisionalPrints) {
    // Certified: no company block, the title alone centred.
    const QStringList cert = written([](TextPrintout& out) { PrintBookPageHeader(out, settings(2, false)); });
    EXPECT_EQ(cert, (QStringList{sp(26) + u8("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ"), sp(26) + QString(41, QLatin1Char('=')),
                                 sp(30) + u8("Από : 01/01/2024 Εως : 31/01/2024"), QString(), QString()}));
    const QStringList cert1 = written([](TextPrintout& out) { PrintBookPageHeader(out, settings(1, false)); });
    EXPECT_EQ(cert1[0], sp(31) + u8("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΑΓΟΡΩΝ"));
    // Provisional: the company block padded to its longest line (32), the title centred in the
    // rest of the line (55 characters: (94 - 32 - 55) / 2 = 3).
    const QStringList prov = written([](TextPrintout& out) { PrintBookPageHeader(out, settings(2, true)); });
    EXPECT_EQ(prov[0], u8("Α.Φ.Μ.        : 094014201") + sp(7) + sp(3) +
                           u8("ΠΡΟΧΕΙΡΗ ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ-ΕΞΟΔΩΝ (ΕΔΡΑ)"));
    EXPECT_EQ(prov[1], u8("Επωνυμία      : ΕΤΑΙΡΕΙΑ ΔΟΚΙΜΗΣ") + sp(10) + QString(41, QLatin1Char('=')));
    EXPECT_EQ(prov[2], u8("Δραστηριότητα : ΕΜΠΟΡΙΟ") + sp(9) + sp(14) + u8("Από : 01/01/2024 Εως : 31/01/2024"));
}

// At the longest name and activity the company block fills the line: each heading line keeps a
// blank between the block and the text beside it, on either paper.
TEST(BookText, HeadingPiecesKeepABlankBetweenThemAtTheLongestValues) {
    for (const int width : {94, 190}) {
        SCOPED_TRACE(width);
        BookPrintSettings s = settings(2, true, 2, width);
        s.companyName = u8("ΕΜΠΟΡΙΚΗ ΕΤΑΙΡΕΙΑ ΕΙΔΩΝ ΦΩΤΙΣΜΟΥ ΚΑΙ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ ΘΕΣΣΑΛΟΝΙΚΗΣ ΝΟΤΙΟ ΒΟΡΕΙ").left(100);
        s.actDescr = u8("ΧΟΝΔΡΙΚΟ ΚΑΙ ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ ΚΑΙ ΕΙΔΩΝ ΦΩΤΙΣΜΟΥ ΚΑΙ ΟΙΚΙΑΚΩΝ ΣΥΣΚΕΥΩΝ ΕΙΔΩΝ ΦΩΤΙΣ").left(100);
        s.branchDescr = u8("ΥΠΟΚΑΤΑΣΤΗΜΑ ΘΕΣΣΑΛΟΝΙΚΗΣ ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΟΛΓΑΣ ΚΑΙ ΑΡΙΣΤΟΤΕΛΟΥΣ").left(64);
        ASSERT_EQ(s.companyName.size(), 100);
        ASSERT_EQ(s.actDescr.size(), 100);
        ASSERT_EQ(s.branchDescr.size(), 64);
        const QStringList lines = written([&](TextPrintout& out) { PrintBookPageHeader(out, s); });
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(apart(lines[0], QStringLiteral("094014201"), u8("ΠΡΟΧΕΙΡΗ ΜΗΝΙΑΙΑ"))) << lines[0].toStdString();
        EXPECT_TRUE(apart(lines[1], s.companyName, QStringLiteral("="))) << lines[1].toStdString();
        EXPECT_TRUE(apart(lines[2], s.actDescr, u8("Από : 01/01/2024"))) << lines[2].toStdString();
    }
}

TEST(BookText, CategoryDecidesTheSidesAndImpactPrintersGetControlLines) {
    const TextTable income = smallStatement(), expense = smallStatement();
    const auto has = [](const QStringList& lines, const QString& text) {
        return std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.trimmed() == text; });
    };
    const QStringList cat1 = written([&](TextPrintout& out) { WriteBookSides(out, income, expense, settings(1)); });
    EXPECT_EQ(has(cat1, u8("Ε Σ Ο Δ Α")), 0);
    EXPECT_EQ(has(cat1, u8("Ε Ξ Ο Δ Α")), 1);
    EXPECT_TRUE(cat1[0].startsWith(u8("Α.Φ.Μ.")));
    EXPECT_EQ(cat1.last(), QString());
    const QStringList cat2 = written([&](TextPrintout& out) { WriteBookSides(out, income, expense, settings(2)); });
    EXPECT_EQ(has(cat2, u8("Ε Σ Ο Δ Α")), 1);
    EXPECT_EQ(has(cat2, u8("Ε Ξ Ο Δ Α")), 1);
    EXPECT_EQ(cat2.filter(u8("Α.Φ.Μ.")).size(), 1);  // the heading once, before the income side
    EXPECT_LT(cat2.indexOf(sp(38) + u8("Ε Σ Ο Δ Α")), cat2.indexOf(sp(38) + u8("Ε Ξ Ο Δ Α")));
    EXPECT_EQ(cat2.indexOf(formFeedLine()), -1);  // no control lines for a laser printer

    // Impact printer, short printout: each side opens with the condensed line, one form feed
    // after the last side, then the empty line.
    const QStringList shortOne = written([&](TextPrintout& out) { WriteBookSides(out, income, expense, settings(2, true, 1, 135)); });
    EXPECT_EQ(shortOne.count(condensedLine()), 2);
    EXPECT_EQ(shortOne[0], condensedLine());
    EXPECT_EQ(shortOne.count(formFeedLine()), 1);
    EXPECT_EQ(shortOne[shortOne.size() - 2], formFeedLine());
    // A long printout: a form feed also before the expense side, even when only that side prints.
    const TextTable big = wideStatement(30, 1);
    const QStringList longOne = written([&](TextPrintout& out) { WriteBookSides(out, big, big, settings(1, true, 1, 135)); });
    EXPECT_EQ(longOne.count(formFeedLine()), 2);
    EXPECT_EQ(longOne[0], formFeedLine());
    EXPECT_EQ(longOne[1], condensedLine());
}

TEST(BookText, ReportFormPagesBreakAtFormFeedsAndSkipTheCondensedLine) {
    const QStringList lines = {condensedLine(), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                               formFeedLine(), QStringLiteral("d"), formFeedLine(), QString()};
    const QList<QList<int>> pages = BookTextReport::paginate(lines, 2, 1);
    EXPECT_EQ(pages, (QList<QList<int>>{{1}, {2, 3}, {5}}));

    BookTextReport form;
    form.lines = lines;
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("b.pdf")));
    EXPECT_EQ(form.paint(printer), 2);  // many lines fit a real page: "a b c" and "d"
}

// The A4 form wraps what is wider than its page: a provisional print for a company whose name
// and activity reach their field widths keeps its title, rule and period whole, and every word
// on the paper; so does the company block over it.
TEST(BookText, ReportFormWrapsLongLinesAndKeepsEveryWordOnThePage) {
    if (!test::havePdfToText()) GTEST_SKIP() << "no pdftotext";
    BookPrintSettings s = settings(2, true, 2, 94);
    s.companyName = u8("ΕΜΠΟΡΙΚΗ ΕΤΑΙΡΕΙΑ ΤΡΟΦΙΜΩΝ ΚΑΙ ΠΟΤΩΝ ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ ΧΟΝΔΡΙΚΟΥ ΚΑΙ ΛΙΑΝΙΚΟΥ ΕΜΠΟΡΙΟΥ ΑΘΗΝΑΣ ΠΕΙΡΑΙΩΣ").left(100);
    s.actDescr = u8("ΧΟΝΔΡΙΚΟ ΚΑΙ ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΤΡΟΦΙΜΩΝ, ΠΟΤΩΝ, ΚΑΠΝΟΥ ΚΑΙ ΕΙΔΩΝ ΠΑΝΤΟΠΩΛΕΙΟΥ ΚΑΙ ΑΛΛΩΝ ΕΙΔΩΝ ΟΙΚΙΑΚΗΣ");
    s.branchDescr = u8("ΥΠΟΚΑΤΑΣΤΗΜΑ ΘΕΣΣΑΛΟΝΙΚΗΣ ΟΔΟΣ ΕΓΝΑΤΙΑΣ");
    ASSERT_EQ(s.companyName.size(), 100);
    TextTable t = smallStatement();
    t.rows[1][3] = QStringLiteral("999.999.999.999,99");
    BookTextReport form;
    form.lines = written([&](TextPrintout& out) { WriteBookSides(out, t, t, s); });
    form.companyBlock = true;
    form.afm = s.afm;
    form.bigName = s.companyName;
    form.doy = u8("ΦΑΕ ΘΕΣΣΑΛΟΝΙΚΗΣ (ΦΟΡΟΛΟΓΙΚΗ ΑΡΧΗ)");
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("book.pdf")));
    ASSERT_GE(form.paint(pdf), 1);
    const QString file = dir.filePath(QStringLiteral("book.pdf"));
    EXPECT_EQ(test::wordsOffPaper(file), QStringList{});
    const QString words = test::pdfWordText(file);
    for (const QString& whole : {u8("ΠΡΟΧΕΙΡΗ ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ-ΕΞΟΔΩΝ (") + s.branchDescr + u8(")"),
                                 u8("Επωνυμία : ") + s.companyName, u8("Δραστηριότητα : ") + s.actDescr,
                                 QString(41, QLatin1Char('=')), u8("Από : 01/01/2024 Εως : 31/01/2024"),
                                 u8("Επωνυμία : ") + s.companyName + u8(" Δ.Ο.Υ. : ") + form.doy,
                                 QStringLiteral("999.999.999.999,99")})
        EXPECT_TRUE(words.contains(whole)) << test::str(whole) << "\n" << test::str(words);
}

// ---- The window ----------------------------------------------------------------------------------

class BookPrint : public ::testing::Test {
protected:
    BookCompany co;
    std::unique_ptr<TfiMain> main;
    QTemporaryDir tmp;

    void SetUp() override {
        StartupHooks hooks;
        books::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        co.addGoldenDocuments();
        co.addFinalisation(0, QString());
        co.addFinalisation(1, QString());
        co.session().PrintSetup.output = report::PrintSetup::PdfFile;
        co.session().PrintSetup.outputFileName = tmp.filePath(QStringLiteral("book.pdf"));
    }
    void TearDown() override { setPrintQueueCommand(QString()); }

    std::unique_ptr<TfiBookEE> open(const QString& start, const QString& end, int branch = 0) {
        main->PeriodStartDate = start;
        main->PeriodEndDate = end;
        main->BookBranchCode = branch;
        main->BookBranchCategory = 2;
        main->BookBranchDescr = u8("ΕΔΡΑ");
        main->BookBranchIndex = 0;
        return std::make_unique<TfiBookEE>(*main);
    }
    QString afmStem() const { return QStringLiteral("4014201"); }
    QByteArray fileBytes(char prefix) {
        QFile f(textPrintFile(prefix, QString::fromLatin1(DocumentCompany::kCompanyAfm)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << f.fileName().toStdString();
        return f.readAll();
    }
    int article(const char* nbr) {
        return co.db()
            .scalar(QStringLiteral("SELECT AAArticle FROM %1 WHERE ParNbr = ?").arg(co.db().qualified(Scope::Year, QStringLiteral("Parastat"))),
                    {QString::fromLatin1(nbr)})
            .toInt();
    }
    QStringList oristik(int branch) {
        const QList<QVariantList> r = co.db().select(
            QStringLiteral("SELECT OristikDate, OristikKinDate FROM %1 WHERE XrisiCode = 1 AND YpokCode = ?")
                .arg(co.db().qualified(Scope::Company, QStringLiteral("Oristiks"))),
            {branch});
        return r.isEmpty() ? QStringList() : QStringList{r[0][0].toString(), r[0][1].toString()};
    }
    // The print dialog confirmed (or not), and the preview printed from (or closed).
    void scriptReportForm(bool confirm, bool print = true) {
        dialogs().modals.enqueue([confirm](QDialog&) { return confirm ? int(QDialog::Accepted) : int(QDialog::Rejected); });
        if (!confirm) return;
        dialogs().modals.enqueue([print](QDialog& d) {
            auto& preview = dynamic_cast<QPrintPreviewDialog&>(d);
            if (!print) return int(QDialog::Rejected);
            emit preview.paintRequested(preview.printer());
            return int(QDialog::Accepted);
        });
    }
};

TEST_F(BookPrint, MenusHoldTheSixItems) {
    auto book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
    QStringList print, preview;
    for (QAction* a : book->pmPrintBook->actions()) print << a->objectName();
    for (QAction* a : book->pmPreviewBook->actions()) preview << a->objectName();
    EXPECT_EQ(print, (QStringList{QStringLiteral("miPrintAtBook"), QStringLiteral("miPrintAtPaper"), QStringLiteral("miPrintAnalytika")}));
    EXPECT_EQ(preview, (QStringList{QStringLiteral("miPreviewAtBook"), QStringLiteral("miPreviewAtPaper"),
                                    QStringLiteral("miPreviewAnalytika")}));
    EXPECT_EQ(book->miPrintAtBook->text(), u8("Μηνιαία Κατάσταση Εκτύπωση σε θεωρημένο έντυπο και οριστικοποίηση"));
    EXPECT_EQ(book->miPreviewAtPaper->text(), u8("Προεπισκόπιση Πρόχειρης Μηνιαίας Κατάστασης Εσόδων Εξόδων"));
}

// The main window reaches the book open in it: its toolbar's Print and Preview buttons drop the
// book's menus down, and "Αρχείο → Εκτύπωση" and "Προεπισκόπιση" drop them down too.
TEST_F(BookPrint, TheMainWindowsPrintAndPreviewReachTheOpenBook) {
    TfiBookEE* book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31")).release();
    main->addMdiChild(book);
    const auto button = [&](const char* command) {
        return qobject_cast<QToolButton*>(main->tlbMain->widgetForAction(main->action(QString::fromLatin1(command))));
    };
    QToolButton* print = button("acPrint");
    QToolButton* preview = button("acPreview");
    ASSERT_TRUE(print && preview);
    EXPECT_EQ(print->menu(), book->pmPrintBook);
    EXPECT_EQ(preview->menu(), book->pmPreviewBook);
    EXPECT_EQ(print->popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_TRUE(main->action(QStringLiteral("acPrint"))->isEnabled());
    EXPECT_TRUE(main->action(QStringLiteral("acPreview"))->isEnabled());

    // The menu bar's commands drop the same menus down.
    main->runCommand(QStringLiteral("acPrint"));
    EXPECT_TRUE(book->pmPrintBook->isVisible());
    book->pmPrintBook->hide();
    main->runCommand(QStringLiteral("acPreview"));
    EXPECT_TRUE(book->pmPreviewBook->isVisible());
    book->pmPreviewBook->hide();

    // The toolbar's preview drop-down: the provisional statement in the preview window.
    QString shown;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = dynamic_cast<TfiBookEEPreView&>(d).rePreView->toPlainText();
        return int(QDialog::Rejected);
    });
    for (QAction* a : preview->menu()->actions())
        if (a->objectName() == QLatin1String("miPreviewAtPaper")) a->trigger();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, readTPrnBook(co.db()).join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // The print drop-down: the provisional statement printed (to the PDF file of the print setup).
    dialogs().reset();
    scriptReportForm(true);
    dialogs().answers.enqueue(Answer::No);  // no company block
    for (QAction* a : print->menu()->actions())
        if (a->objectName() == QLatin1String("miPrintAtPaper")) a->trigger();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_GT(QFileInfo(co.session().PrintSetup.outputFileName).size(), 0);

    // Closed: the buttons are plain again.
    main->mdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    main->acmMainUpdate();
    EXPECT_EQ(print->menu(), nullptr);
    EXPECT_EQ(preview->menu(), nullptr);
    EXPECT_NE(print->popupMode(), QToolButton::MenuButtonPopup);
}

TEST_F(BookPrint, ImpactPrinterFilesTPrnBookAndThePrintQueue) {
    auto book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
    // A stub print queue that records its arguments.
    const QString log = tmp.filePath(QStringLiteral("lp.args"));
    ASSERT_TRUE(installPrintQueueStub(tmp.filePath(QStringLiteral("lp")), log));
    co.session().PrintParams = {1, 0, 1, 2, 2, 1};
    book->PrintLineWidth = 135;
    ASSERT_TRUE(book->PrintBook(true, false, false));
    EXPECT_EQ(dialogs().messages, QStringList{});

    // The Windows file is what TPrnBook holds; the DOS file is the same lines through StrTo737.
    const QStringList lines = readTPrnBook(co.db());
    ASSERT_GT(lines.size(), 10);
    QByteArray dos, win;
    QStringEncoder to1253("windows-1253");
    for (const QString& l : lines) {
        dos += StrTo737(l) + "\r\n";
        win += to1253(l) + "\r\n";
    }
    EXPECT_EQ(fileBytes('D'), dos);
    EXPECT_EQ(fileBytes('W'), win);
    EXPECT_EQ(lines[0], condensedLine());
    EXPECT_EQ(lines.count(condensedLine()), 2);
    EXPECT_EQ(lines[lines.size() - 2], formFeedLine());
    // The income statement of January: the total rows as the print grid shows them.
    const QStringList office = lines.filter(kArrow + u8("ΣΥΝΟΛΑ : ΕΔΡΑΣ "));
    ASSERT_EQ(office.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(office[0].endsWith(sp(7) + u8("900,00 | ") + sp(7) + u8("216,00 | "))) << office[0].toStdString();

    QFile args(log);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    const QString dosFile = textPrintFile('D', QString::fromLatin1(DocumentCompany::kCompanyAfm));
    EXPECT_TRUE(dosFile.endsWith(QStringLiteral("/Temp/D") + afmStem() + QStringLiteral(".txt")));
    EXPECT_EQ(QString::fromUtf8(args.readAll()).trimmed(), dosFile);

    // A failing queue is reported in Greek; nothing numbered (a provisional print).
    setPrintQueueCommand(QStringLiteral("/bin/false"));
    dialogs().reset();
    book->PrintBook(true, false, false);
    EXPECT_EQ(dialogs().messages, QStringList{printQueueFailedMessage(QStringLiteral("/bin/false"), 1, {})});
    setPrintQueueCommand(tmp.filePath(QStringLiteral("missing-program")));
    dialogs().reset();
    book->PrintBook(true, false, false);
    EXPECT_EQ(dialogs().messages, QStringList{printQueueNotStartedMessage(tmp.filePath(QStringLiteral("missing-program")))});
    EXPECT_EQ(article("1"), 0);
}

TEST_F(BookPrint, PerDocumentPrintArrowsOnlyTheTotalRows) {
    auto book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
    co.session().PrintParams = {1, 0, 1, 2, 2, 2};
    book->PrintLineWidth = 94;
    ASSERT_TRUE(book->PrintBook(true, true, true));
    const QStringList lines = readTPrnBook(co.db());
    const QStringList docs = lines.filter(QStringLiteral("10/01/2024"));
    ASSERT_EQ(docs.size(), 1);
    EXPECT_TRUE(docs[0].startsWith(u8("| 10/01/2024    | ")));
    EXPECT_FALSE(lines.filter(kArrow + u8("(0)ΣΥΝΟΛΑ : ΕΔΡΑΣ")).isEmpty());
}

TEST_F(BookPrint, CertifiedPrintNumbersTheMonthAndAsksToFinaliseIt) {
    auto book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
    // A cancelled print: nothing numbered, nothing asked.
    scriptReportForm(false);
    book->miPrintAtBookClick();
    EXPECT_EQ(dialogs().messages, QStringList{});
    EXPECT_EQ(article("1"), 0);
    EXPECT_EQ(oristik(0), (QStringList{QString(), QString()}));
    // The preview closed without printing: the same.
    scriptReportForm(true, false);
    dialogs().answers.enqueue(Answer::No);  // no company block
    book->miPrintAtBookClick();
    EXPECT_EQ(article("1"), 0);

    // Printed, and No: the numbers and OristikKinDate stay, the month stays open.
    dialogs().reset();
    scriptReportForm(true);
    dialogs().answers.enqueue(Answer::Yes);  // the company block
    dialogs().answers.enqueue(Answer::No);
    book->miPrintAtBookClick();
    EXPECT_EQ(dialogs().messages, (QStringList{u8("Θέλετε να εκτυπωθούν τα στοιχεία της εταιρείας;"),
                                               finaliseMonthQuestion(true, false)}));
    EXPECT_EQ(article("1"), 1);
    EXPECT_EQ(article("2"), 2);
    EXPECT_EQ(article("77"), 0);  // the branch's document
    EXPECT_EQ(article("3"), 0);   // April
    EXPECT_EQ(oristik(0), (QStringList{QString(), QStringLiteral("2024/01/31")}));
    EXPECT_EQ(oristik(1), (QStringList{QString(), QString()}));
    EXPECT_EQ(co.session().CurrentCompany.OristikDates[0].OristikKinDate, QStringLiteral("2024/01/31"));
    EXPECT_TRUE(QFile::exists(co.session().PrintSetup.outputFileName));
    // Again, and Yes: both dates.
    dialogs().reset();
    scriptReportForm(true);
    dialogs().answers.enqueue(Answer::No);
    dialogs().answers.enqueue(Answer::Yes);
    book->miPrintAtBookClick();
    EXPECT_EQ(article("1"), 1);
    EXPECT_EQ(oristik(0), (QStringList{QStringLiteral("2024/01/31"), QStringLiteral("2024/01/31")}));
    book.reset();

    // April continues the numbers.
    auto april = open(QStringLiteral("2024/04/01"), QStringLiteral("2024/04/30"));
    dialogs().reset();
    scriptReportForm(true);
    dialogs().answers.enqueue(Answer::No);
    dialogs().answers.enqueue(Answer::Yes);
    april->miPrintAtBookClick();
    EXPECT_EQ(article("3"), 3);
    EXPECT_EQ(oristik(0), (QStringList{QStringLiteral("2024/04/30"), QStringLiteral("2024/04/30")}));
}

// The open window shows the month as it stands after its certified print: what a window opened
// afresh on the same month shows, for either answer to the finalisation question.
TEST_F(BookPrint, TheOpenBookShowsItsMonthAsItStandsAfterTheCertifiedPrint) {
    const auto shown = [](const TfiBookEE& w) {
        QStringList cells;
        for (const BookGridView* v : {w.sgBookEsoPrint, w.sgBookExoPrint}) {
            const QAbstractItemModel* m = v->model();
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c) cells << m->data(m->index(r, c), Qt::DisplayRole).toString();
            cells << QStringLiteral("|");
        }
        return cells;
    };
    for (const Answer finalise : {Answer::No, Answer::Yes}) {
        SCOPED_TRACE(finalise == Answer::Yes ? "finalised" : "left open");
        auto book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
        const QStringList before = shown(*book);
        ASSERT_TRUE(book->HasBookEntries);
        dialogs().reset();
        scriptReportForm(true);
        dialogs().answers.enqueue(Answer::No);  // no company block
        dialogs().answers.enqueue(finalise);
        book->miPrintAtBook->trigger();
        EXPECT_TRUE(dialogs().modals.isEmpty());
        EXPECT_EQ(article("1"), 1);

        dialogs().reset();
        const auto fresh = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
        EXPECT_EQ(shown(*book), shown(*fresh));
        EXPECT_EQ(book->HasBookEntries, fresh->HasBookEntries);
        // A finalised month is computed as carried forward: the window shows it so.
        if (finalise == Answer::Yes) {
            EXPECT_NE(shown(*fresh), before);
        }
        EXPECT_EQ(dialogs().messages, QStringList{});  // the computation's warnings are not said again
    }
}

TEST_F(BookPrint, OneStateForEveryBranchAndAMonthWithoutEntries) {
    co.session().CurrentCompany.Code069 = QStringLiteral("1");
    for (const char* t : {"Kiniseis", "Parastat"})
        co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Year, QString::fromLatin1(t))));
    auto feb = open(QStringLiteral("2024/02/01"), QStringLiteral("2024/02/29"));
    ASSERT_FALSE(feb->HasBookEntries);
    // Nothing to print: no print dialog, the question of a month without entries.
    dialogs().answers.enqueue(Answer::Yes);
    feb->miPrintAtBookClick();
    EXPECT_EQ(dialogs().messages, QStringList{finaliseMonthQuestion(false, false)});
    EXPECT_TRUE(finaliseMonthQuestion(false, false).endsWith(QLatin1Char(' ')));
    EXPECT_EQ(oristik(0), (QStringList{QStringLiteral("2024/02/29"), QStringLiteral("2024/02/29")}));
    EXPECT_EQ(oristik(1), (QStringList{QStringLiteral("2024/02/29"), QStringLiteral("2024/02/29")}));

    // Numbering through the routine: every row of the year moves, only the branch's documents
    // are numbered; a missing row of the branch is made.
    co.db().exec(QStringLiteral("DELETE FROM %1").arg(co.db().qualified(Scope::Company, QStringLiteral("Oristiks"))));
    co.addGoldenDocuments();
    BookFinalisationMonth m{1, 1, QStringLiteral("2024/01/31"), false};
    EXPECT_EQ(NumberBookEntries(co.db(), m), 1);
    EXPECT_EQ(article("77"), 1);
    EXPECT_EQ(article("1"), 0);
    EXPECT_EQ(oristik(1), (QStringList{QString(), QStringLiteral("2024/01/31")}));
    EXPECT_EQ(NumberBookEntries(co.db(), m), 0);  // all numbered already: nothing changes
    // One state for every branch: numbering the head office moves every row of the year.
    co.addFinalisation(0, QString());
    EXPECT_EQ(NumberBookEntries(co.db(), {1, 0, QStringLiteral("2024/01/31"), true}), 2);
    EXPECT_EQ(article("2"), 2);
    EXPECT_EQ(article("3"), 0);
    EXPECT_EQ(oristik(0), (QStringList{QString(), QStringLiteral("2024/01/31")}));
    co.db().exec(QStringLiteral("UPDATE %1 SET OristikKinDate = '' WHERE YpokCode = 1").arg(co.db().qualified(Scope::Company, QStringLiteral("Oristiks"))));
    EXPECT_EQ(NumberBookEntries(co.db(), {1, 0, QStringLiteral("2024/04/30"), true}), 1);
    EXPECT_EQ(oristik(1), (QStringList{QString(), QStringLiteral("2024/04/30")}));
}

TEST_F(BookPrint, ABrowsingUserIsRefusedTheCertifiedPrint) {
    co.root.signIn(QStringLiteral("V"));
    auto book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
    QFile::remove(textPrintFile('W', QString::fromLatin1(DocumentCompany::kCompanyAfm)));
    book->miPrintAtBookClick();
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν έχετε δικαίωμα για αυτήν την εργασία. Παρακαλούμε επικοινωνείστε με τον "
                                                 "διαχειριστή της εφαρμογής")});
    EXPECT_FALSE(QFile::exists(textPrintFile('W', QString::fromLatin1(DocumentCompany::kCompanyAfm))));
    EXPECT_EQ(article("1"), 0);
}

TEST_F(BookPrint, PreviewShowsTheWindowsFile) {
    auto book = open(QStringLiteral("2024/01/01"), QStringLiteral("2024/01/31"));
    QString shown;
    dialogs().modals.enqueue([&](QDialog& d) {
        auto& p = dynamic_cast<TfiBookEEPreView&>(d);
        shown = p.rePreView->toPlainText();
        return int(QDialog::Rejected);
    });
    book->miPreviewAtPaperClick();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_EQ(shown, readTPrnBook(co.db()).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_TRUE(shown.startsWith(u8("Α.Φ.Μ.        : 094014201")));
    EXPECT_EQ(article("1"), 0);
}

}  // namespace
}  // namespace vlt::test
