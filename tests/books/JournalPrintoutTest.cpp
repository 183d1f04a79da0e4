// The journal by document's text printout: pages, blocks, headings, and the window's commands.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QTabWidget>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include "BookFixture.h"
#include "books/BookHooks.h"
#include "books/JournalPrintout.h"
#include "books/TextPrintout.h"
#include "books/TfiBookEEByParast.h"
#include "books/TfiBookEEPreView.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace vlt::test {
namespace {

using namespace books;

QString sp(int n) { return QString(n, QLatin1Char(' ')); }
QString dash(int n) { return QString(n, QLatin1Char('-')); }

// A journal table: date, document, comment and `amounts` amount columns titled with two words;
// `rows` document rows, then a month total row.
TextTable journalTable(int amounts, int rows) {
    TextTable t;
    t.titles = {u8("Ημερ/νία"), u8("Κ.Κ.-Παρ/κό"), u8("Σχόλια")};
    for (int c = 0; c < amounts; ++c) t.titles << u8("Πωλήσεις ") + QString::number(c);
    for (int r = 0; r < rows; ++r) {
        QStringList row = {QStringLiteral("05/01/2024"), u8("ΤΠ ") + QString::number(r + 1), u8("ΠΕΛΑΤΗΣ")};
        for (int c = 0; c < amounts; ++c) row << u8("10,00");
        t.rows.push_back(row);
    }
    QStringList total = {QString(), QString(), u8("Προοδευτικό Σύνολο")};
    for (int c = 0; c < amounts; ++c) total << u8("1.000,00");
    t.rows.push_back(total);
    return t;
}

JournalPrintSettings settings(bool titles = true) {
    JournalPrintSettings s;
    s.lineWidth = 135;
    s.titles = titles;
    s.afm = QStringLiteral("094014201");
    s.companyName = u8("ΕΤΑΙΡΕΙΑ");
    s.actDescr = u8("ΕΜΠΟΡΙΟ");
    s.doy = u8("Α ΑΘΗΝΩΝ");
    s.branchDescr = u8("ΕΔΡΑ");
    s.periodStart = QStringLiteral("2024/02/01");
    s.periodEnd = QStringLiteral("2024/02/10");
    return s;
}

QStringList written(const TextTable& t, int side, const JournalPrintSettings& s, bool* ok = nullptr) {
    TextPrintout out;
    out.openInMemory();
    const bool done = PrintJournalSideText(out, t, side, s);
    if (ok) *ok = done;
    out.close();
    return out.lines();
}

TEST(JournalText, RowsPerPageFollowTheBlocksAndTheTitleHeight) {
    // Text columns 17, 17 and 21 (the progressive row's text; T = 55), amount columns 17: four
    // fit beside them on 135 characters.
    struct Case {
        int amounts;
        size_t blocks;
        int rowsPerPage;
    };
    for (const Case& c : std::vector<Case>{{4, 1, 48}, {5, 2, 21}, {28, 7, 1}, {50, 13, -1}}) {
        SCOPED_TRACE(c.amounts);
        const JournalLayout l = journalLayout(journalTable(c.amounts, 2), 135);
        EXPECT_EQ(l.textWidth, 55);
        EXPECT_EQ(l.titleWords, 2);
        EXPECT_EQ(l.blocks.size(), c.blocks);
        EXPECT_EQ(l.rowsPerPage(), c.rowsPerPage);
    }
    // Too many blocks: the paper-size message and nothing written for the side.
    dialogs().reset();
    bool ok = true;
    EXPECT_TRUE(written(journalTable(50, 2), 1, settings(), &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_EQ(dialogs().messages, QStringList{u8("Δεν μπορεί να πραγματοποιηθεί η εκτύπωση στο μέγεθος χαρτιού που έχετε επιλέξει")});
}

TEST(JournalText, PagesCarryTheirHeadingAndNumberPerSide) {
    // 49 document rows and a total row: 48 on page 1, 2 on page 2.
    const QStringList lines = written(journalTable(1, 49), 1, settings());
    EXPECT_EQ(lines[0], condensedLine());
    const QString title = u8("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΒΙΒΛΙΟΥ ΕΣΟΔΩΝ-ΕΞΟΔΩΝ (ΕΔΡΑ)");
    const QString l1 = u8("Α.Φ.Μ.        : 094014201");
    EXPECT_EQ(lines[1], l1 + sp((135 - int(l1.size()) - int(title.size())) / 2) + title);
    const QString l2 = u8("Επωνυμία      : ΕΤΑΙΡΕΙΑ");
    EXPECT_EQ(lines[2], l2 + sp((135 - int(l2.size()) - 41) / 2) + QString(41, QLatin1Char('=')));
    EXPECT_TRUE(lines[3].endsWith(u8("Από : 01/02/2024 Εως : 10/02/2024")));
    EXPECT_EQ(lines[4], u8("Δ.Ο.Υ.        : Α ΑΘΗΝΩΝ"));
    EXPECT_EQ(lines[5], u8("Σελίδα : 1 (Έσοδα)"));
    // T + one amount column = 72: the side title centred over it.
    EXPECT_EQ(lines[6], sp((72 - 9) / 2) + u8("Ε Σ Ο Δ Α"));
    EXPECT_EQ(lines[7], dash(73));
    EXPECT_EQ(lines.filter(u8("Σελίδα : ")), (QStringList{u8("Σελίδα : 1 (Έσοδα)"), u8("Σελίδα : 2 (Έσοδα)")}));
    EXPECT_EQ(lines.count(formFeedLine()), 2);
    // A document line, and the total row's arrow over the date and document columns.
    EXPECT_TRUE(lines.contains(u8("| 05/01/2024     | ΤΠ 1") + sp(10) + u8(" | ") + sp(11) + u8("ΠΕΛΑΤΗΣ | ") + sp(9) +
                               u8("10,00 | ")));
    const QString arrow = QLatin1Char('|') + dash(32) + u8(">  ");
    EXPECT_TRUE(lines.contains(arrow + u8("Προοδευτικό Σύνολο | ") + sp(6) + u8("1.000,00 | ")));
    // 48 body lines on page 1: everything from the first page's titles to its form feed.
    const qsizetype feed = lines.indexOf(formFeedLine());
    EXPECT_EQ(lines.mid(0, feed).filter(QRegularExpression(QStringLiteral("^\\| \\d\\d/"))).size(), 48);

    // The expense side numbers its own pages from 1; without titles the heading keeps its rule,
    // period and page lines.
    const QStringList expense = written(journalTable(1, 3), 2, settings(false));
    EXPECT_EQ(expense[1], sp(135 / 2));
    EXPECT_EQ(expense[2], sp((135 - 41) / 2) + QString(41, QLatin1Char('=')));
    EXPECT_EQ(expense[5], u8("Σελίδα : 1 (Έξοδα)"));
    EXPECT_TRUE(expense[6].endsWith(u8("Ε Ξ Ο Δ Α")));
}

// At the longest name, activity and branch the company block fills the line: each heading line
// keeps a blank between the block and the title, the rule or the period beside it.
TEST(JournalText, HeadingPiecesKeepABlankBetweenThemAtTheLongestValues) {
    JournalPrintSettings s = settings();
    s.companyName = u8("ΕΜΠΟΡΙΚΗ ΕΤΑΙΡΕΙΑ ΕΙΔΩΝ ΦΩΤΙΣΜΟΥ ΚΑΙ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ ΑΝΩΝΥΜΗ ΕΤΑΙΡΕΙΑ ΘΕΣΣΑΛΟΝΙΚΗΣ ΝΟΤΙΟ ΒΟΡΕΙ").left(100);
    s.actDescr = u8("ΧΟΝΔΡΙΚΟ ΚΑΙ ΛΙΑΝΙΚΟ ΕΜΠΟΡΙΟ ΗΛΕΚΤΡΟΛΟΓΙΚΟΥ ΥΛΙΚΟΥ ΚΑΙ ΕΙΔΩΝ ΦΩΤΙΣΜΟΥ ΚΑΙ ΟΙΚΙΑΚΩΝ ΣΥΣΚΕΥΩΝ ΕΙΔΩΝ ΦΩΤΙΣ").left(100);
    s.branchDescr = u8("ΥΠΟΚΑΤΑΣΤΗΜΑ ΘΕΣΣΑΛΟΝΙΚΗΣ ΛΕΩΦΟΡΟΣ ΒΑΣΙΛΙΣΣΗΣ ΟΛΓΑΣ ΚΑΙ ΑΡΙΣΤΟΤΕΛΟΥΣ").left(64);
    ASSERT_EQ(s.companyName.size(), 100);
    ASSERT_EQ(s.actDescr.size(), 100);
    ASSERT_EQ(s.branchDescr.size(), 64);
    for (const int width : {135, 225}) {
        SCOPED_TRACE(width);
        s.lineWidth = width;
        TextPrintout out;
        out.openInMemory();
        PrintJournalPageHeader(out, s, 1, 1);
        out.close();
        const QStringList lines = out.lines();
        ASSERT_GE(lines.size(), 3);
        EXPECT_TRUE(apart(lines[0], QStringLiteral("094014201"), u8("ΜΗΝΙΑΙΑ"))) << lines[0].toStdString();
        EXPECT_TRUE(apart(lines[1], s.companyName, QStringLiteral("="))) << lines[1].toStdString();
        EXPECT_TRUE(apart(lines[2], s.actDescr, u8("Από : 01/02/2024"))) << lines[2].toStdString();
    }
}

TEST(JournalText, LaterBlocksRepeatTheTextColumnsForTheSameRows) {
    const QStringList lines = written(journalTable(5, 2), 1, settings());
    // Two blocks: each with the three text columns; the second holds the fifth amount column.
    EXPECT_EQ(lines.filter(u8("| 05/01/2024     | ΤΠ 1")).size(), 2);
    EXPECT_EQ(lines.filter(u8("Πωλήσεις")).size(), 2);
    EXPECT_EQ(lines.filter(u8("Ε Σ Ο Δ Α")).size(), 1);
}

class JournalPrint : public ::testing::Test {
protected:
    BookCompany co;
    std::unique_ptr<TfiMain> main;

    void SetUp() override {
        co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/03"), QStringLiteral("1"), 0, {{"70", "00", 300.0, 72.0, 24}});
        co.addDocument(u8("ΤΑ"), 2, QStringLiteral("2024/02/04"), QStringLiteral("2"), 0, {{"20", "00", 100.0, 24.0, 24}});
        StartupHooks hooks;
        books::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
        dialogs().reset();
        main->runCommand(QStringLiteral("acHmerologio"));
    }
    TfiBookEEByParast* journal() { return main->findChild<TfiBookEEByParast*>(QStringLiteral("fiBookEEByParast")); }
};

TEST_F(JournalPrint, PreviewOfTheChosenSideOnTheActiveTabsGrids) {
    TfiBookEEByParast* w = journal();
    ASSERT_NE(w, nullptr);
    // The expense tab active with its summary page: both sides print their summary grids.
    w->PageControl1->setCurrentIndex(1);
    w->PageControl3->setCurrentIndex(1);
    dialogs().answers.enqueue(Answer::Yes);  // titles
    dialogs().modals.enqueue([](QDialog& d) {
        auto& type = dynamic_cast<TfiBookEEByParastPrnType&>(d);
        EXPECT_EQ(type.windowTitle(), u8("Καθορισμός Παραμέτρων Εκτύπωσης"));
        type.rgPrintType->setItemIndex(2);
        type.btPrintBookType->click();
        return type.result();
    });
    QString shown;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = dynamic_cast<TfiBookEEPreView&>(d).rePreView->toPlainText();
        return int(QDialog::Rejected);
    });
    w->miPreviewClick();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_EQ(dialogs().messages, QStringList{u8("Θέλετε να συμπεριληφθούν στην εκτύπωση οι τίτλοι;")});
    EXPECT_TRUE(w->PrintTitles);
    EXPECT_EQ(w->JournalLineWidth, 135);
    EXPECT_TRUE(shown.contains(u8("Σελίδα : 1 (Έξοδα)")));
    EXPECT_FALSE(shown.contains(u8("Ε Σ Ο Δ Α")));
    EXPECT_TRUE(shown.contains(u8("Συνολικό")));
    EXPECT_TRUE(shown.contains(u8("Από : 01/01/2024 Εως : 31/12/2024")));
    EXPECT_EQ(shown, readTPrnBook(co.db()).join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // Leaving the print-type dialog writes and shows nothing.
    dialogs().reset();
    FillTPrnBook(co.db(), {QStringLiteral("x")});
    dialogs().answers.enqueue(Answer::No);
    dialogs().modals.enqueue([](QDialog& d) {
        dynamic_cast<TfiBookEEByParastPrnType&>(d).btExit->click();
        return d.result();
    });
    w->miPreviewClick();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_EQ(readTPrnBook(co.db()), QStringList{QStringLiteral("x")});
}

// The main window reaches the open journal: the toolbar's Preview button and "Αρχείο → Εκτύπωση"
// run the journal's own preview and print.
TEST_F(JournalPrint, TheMainWindowsPrintAndPreviewReachTheOpenJournal) {
    TfiBookEEByParast* w = journal();
    ASSERT_NE(w, nullptr);
    main->acmMainUpdate();
    ASSERT_TRUE(main->action(QStringLiteral("acPreview"))->isEnabled());
    ASSERT_TRUE(main->action(QStringLiteral("acPrint"))->isEnabled());
    auto* previewButton =
        qobject_cast<QToolButton*>(main->tlbMain->widgetForAction(main->action(QStringLiteral("acPreview"))));
    ASSERT_NE(previewButton, nullptr);
    EXPECT_EQ(previewButton->menu(), nullptr);  // the journal has no menus of its own to drop down

    const auto chooseBoth = [](QDialog& d) {
        auto& type = dynamic_cast<TfiBookEEByParastPrnType&>(d);
        type.rgPrintType->setItemIndex(0);
        type.btPrintBookType->click();
        return type.result();
    };
    dialogs().answers.enqueue(Answer::No);  // titles
    dialogs().modals.enqueue(chooseBoth);
    QString shown;
    dialogs().modals.enqueue([&](QDialog& d) {
        shown = dynamic_cast<TfiBookEEPreView&>(d).rePreView->toPlainText();
        return int(QDialog::Rejected);
    });
    previewButton->click();
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown, readTPrnBook(co.db()).join(QLatin1Char('\n')) + QLatin1Char('\n'));

    // "Αρχείο → Εκτύπωση": the print dialog, then the journal's report form printed from its
    // preview, here into the PDF file of the print setup.
    QTemporaryDir tmp;
    co.session().PrintSetup.output = report::PrintSetup::PdfFile;
    co.session().PrintSetup.outputFileName = tmp.filePath(QStringLiteral("journal.pdf"));
    dialogs().reset();
    dialogs().answers.enqueue(Answer::No);
    dialogs().modals.enqueue(chooseBoth);
    dialogs().modals.enqueue([](QDialog&) { return int(QDialog::Accepted); });  // the print dialog
    dialogs().modals.enqueue([](QDialog& d) {
        auto& preview = dynamic_cast<QPrintPreviewDialog&>(d);
        emit preview.paintRequested(preview.printer());
        return int(QDialog::Accepted);
    });
    main->runCommand(QStringLiteral("acPrint"));
    EXPECT_TRUE(dialogs().modals.isEmpty());
    EXPECT_GT(QFileInfo(co.session().PrintSetup.outputFileName).size(), 0);
}

}  // namespace
}  // namespace vlt::test
