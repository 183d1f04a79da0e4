// The book-period chooser, the monthly book command and the book window.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include "BookFixture.h"
#include "support/WindowFit.h"
#include "books/BookGridView.h"
#include "books/BookHooks.h"
#include "books/BookPeriod.h"
#include "books/TfiBookEE.h"
#include "books/TfiChooseThBookPeriod.h"
#include "core/startup/TfiMain.h"
#include "platform/StringGrid.h"

namespace vlt::test {
namespace {

using books::TfiBookEE;
using books::TfiChooseThBookPeriod;

// Each test gets a fresh company and a fresh main window; the startup hooks are filled by the book
// module before the TfiMain constructor receives them.
class BookWindow : public ::testing::Test {
protected:
    BookCompany co;
    std::unique_ptr<TfiMain> main;

    void SetUp() override {
        StartupHooks hooks;
        books::installStartupHooks(hooks);
        main = std::make_unique<TfiMain>(hooks);
    }
    void TearDown() override {
        // Releases the main window and everything it opened before the fixture's company is
        // destroyed.
        main.reset();
    }
    // The scripted dialogs collect every message shown, so tests clear the messages before each
    // check they want isolated.
    ScriptedDialogs& dlg() { return dialogs(); }

    // The months of a fiscal year starting at (year, month), count of them.
    void addMonths(int year, int month, int count) {
        // Each pass inserts one calendar month and then steps to the next, so a count of 12 covers
        // a whole fiscal year from any start month.
        for (int i = 0; i < count; ++i) {
            const QDate first(year, month, 1);
            // The last day is the first of the next month minus one day, e.g. February 2024 gives
            // 2024/03/01 − 1 = 2024/02/29.
            const QDate last = first.addMonths(1).addDays(-1);
            // XrisiCode is always 1, the year that printedColumn, the chooser and
            // MarkPrintedMonths read; dates go in as yyyy/MM/dd for the range columns and
            // dd/MM/yyyy for the shown ones.
            co.db().exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Etos, Minas, StartDate, EndDate, StartDateForShow, "
                                        "EndDateForShow) VALUES (1, ?, ?, ?, ?, ?, ?)")
                             .arg(co.db().qualified(Scope::Company, QStringLiteral("XrisiMon"))),
                         {year, month, first.toString(QStringLiteral("yyyy/MM/dd")), last.toString(QStringLiteral("yyyy/MM/dd")),
                          first.toString(QStringLiteral("dd/MM/yyyy")), last.toString(QStringLiteral("dd/MM/yyyy"))});
            // December rolls into January of the next year, so addMonths(2024, 7, 12) yields July
            // 2024 through June 2025.
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
    // The printed mark of each month of year 1, in the order fiscalYearMonths returns them.
    QStringList printedColumn() {
        QStringList out;
        for (const books::BookMonth& m : books::fiscalYearMonths(co.db(), 1)) out << m.IsPrintedForShow;
        return out;
    }
    // Chooses the grid row of the month (0-based among the months) and presses the button.
    static void choose(TfiChooseThBookPeriod& c, int monthRow) {
        // The fixed header rows are skipped, so monthRow 0 is the first month of the year.
        c.dbgXrisiMon->setRow(c.dbgXrisiMon->fixedRows() + monthRow);
        c.btAccept->click();
    }
};

// Expected printed column: the first yes months marked ΝΑΙ, the remaining no months ΟΧΙ.
QStringList yesNo(int yes, int no) {
    QStringList out;
    for (int i = 0; i < yes; ++i) out << u8("ΝΑΙ");
    for (int i = 0; i < no; ++i) out << u8("ΟΧΙ");
    return out;
}

TEST_F(BookWindow, ChooserAcceptsOnlyTheFirstMonthNotPrinted) {
    addMonths(2024, 1, 12);
    co.addFinalisation(0, QStringLiteral("2024/03/31"));
    // Finalised through March, so January to March are marked printed and April is the next month.
    const books::NextMonth next = books::MarkPrintedMonths(co.db(), 1, 2024, 3);
    EXPECT_EQ(printedColumn(), yesNo(3, 9));
    main->NextMonthToPrint = next.month;
    main->NextYearToPrint = next.year;
    EXPECT_EQ(next.month, 4);

    TfiChooseThBookPeriod c(*main);
    EXPECT_EQ(c.windowTitle(), u8("Περίοδος χρήσης Βιβλίου"));
    EXPECT_EQ(c.dbgXrisiMon->cell(4, 1), u8("ΝΑΙ"));
    // Rows before, after and far past April all raise the same message and leave the dialog
    // unaccepted.
    for (int refused : {0, 2, 4, 11}) {
        dlg().messages.clear();
        choose(c, refused);
        EXPECT_EQ(dlg().messages, QStringList{books::notNextMonthMessage()}) << refused;
        EXPECT_EQ(c.result(), 0);
    }
    // The assertion on PrintLogType below shows that index 1 of this combo is stored as 2.
    c.cbPrintLogType->setCurrentIndex(1);
    // Row 3 is April, the only month the chooser accepts here.
    choose(c, 3);
    EXPECT_EQ(c.result(), int(QDialog::Accepted));
    // Accepting writes April's whole range and its month, year and head-office branch index onto
    // the main window.
    EXPECT_EQ(main->PeriodStartDate.str(), QStringLiteral("2024/04/01"));
    EXPECT_EQ(main->PeriodEndDate.str(), QStringLiteral("2024/04/30"));
    EXPECT_EQ(main->BookMonthNumber, 4);
    EXPECT_EQ(main->BookMonthYear, 2024);
    EXPECT_EQ(main->BookBranchIndex, 0);
    EXPECT_EQ(co.session().PrintParams.PrintLogType, 2);
    EXPECT_EQ(co.session().PrintParams.PrintFPAType, 1);
}

// A fiscal year from July to June checks that marking follows fiscal order rather than calendar
// order.
TEST_F(BookWindow, FiscalYearAcrossTheNewYearIsMarkedInOrder) {
    co.setFiscalYear(QStringLiteral("2024/07/01"), QStringLiteral("2025/06/30"));
    addMonths(2024, 7, 12);
    // Up to January 2025 covers July through January, seven months, so February 2025 is next.
    const books::NextMonth next = books::MarkPrintedMonths(co.db(), 1, 2025, 1);
    EXPECT_EQ(printedColumn(), yesNo(7, 5));
    EXPECT_EQ(next.month, 2);
    EXPECT_EQ(next.year, 2025);
    // Every month printed: nothing is accepted.
    const books::NextMonth none = books::MarkPrintedMonths(co.db(), 1, 2025, 6);
    EXPECT_EQ(none.month, 0);
    EXPECT_EQ(printedColumn(), yesNo(12, 0));
    main->NextMonthToPrint = none.month;
    main->NextYearToPrint = none.year;
    TfiChooseThBookPeriod c(*main);
    for (int row : {0, 11}) {
        dlg().messages.clear();
        choose(c, row);
        EXPECT_EQ(dlg().messages, QStringList{books::notNextMonthMessage()});
    }
    // Never finalised: nothing printed, the first month is next.
    EXPECT_EQ(books::MarkPrintedMonths(co.db(), 1, 0, 0).month, 7);
    EXPECT_EQ(printedColumn(), yesNo(0, 12));
}

// Head office is finalised through February and branch 1 through May, so the next month depends on
// the branch chosen.
TEST_F(BookWindow, BranchChoiceFollowsItsFinalisation) {
    addMonths(2024, 1, 12);
    co.addFinalisation(0, QStringLiteral("2024/02/29"));
    co.addFinalisation(1, QStringLiteral("2024/05/31"));
    TfiChooseThBookPeriod c(*main);
    ASSERT_EQ(c.cbYpokat->count(), 2);
    c.cbYpokat->setCurrentIndex(1);
    // Selecting the branch loads its code, description and category and recomputes the next month
    // from its own finalisation, May giving 6.
    c.cbYpokatSelect();
    EXPECT_EQ(main->BookBranchCode, 1);
    EXPECT_EQ(main->BookBranchDescr, u8("Υποκατ.ΠΕΙΡΑΙΑΣ"));
    EXPECT_EQ(main->BookBranchCategory, 2);
    EXPECT_EQ(main->NextMonthToPrint, 6);
    EXPECT_EQ(c.dbgXrisiMon->cell(4, 5), u8("ΝΑΙ"));
    // Row 5 is June, the month after branch 1's finalisation.
    choose(c, 5);
    EXPECT_EQ(c.result(), int(QDialog::Accepted));
    EXPECT_EQ(main->BookBranchIndex, 1);

    // A second chooser switched back to the head office gets March again, and the marks follow the
    // head office's two finalised months.
    TfiChooseThBookPeriod back(*main);
    back.cbYpokat->setCurrentIndex(0);
    back.cbYpokatSelect();
    EXPECT_EQ(main->BookBranchCode, 0);
    EXPECT_EQ(main->BookBranchDescr, u8("ΕΔΡΑ"));
    EXPECT_EQ(main->NextMonthToPrint, 3);
    EXPECT_EQ(printedColumn(), yesNo(2, 10));
}

TEST_F(BookWindow, CommandOpensTheBookOnceAndBringsItForward) {
    addMonths(2024, 1, 12);
    co.addGoldenDocuments();
    co.addFinalisation(0, QStringLiteral("2024/03/31"));
    ASSERT_TRUE(main->hasCommandHandler(QStringLiteral("acThBookEE")));
    bool codeDisabled = false;
    // The chooser is shown modally by the command, so its script is queued first; it picks April
    // and returns the dialog's result.
    dlg().modals.enqueue([&](QDialog& d) {
        auto& c = dynamic_cast<TfiChooseThBookPeriod&>(d);
        codeDisabled = !c.cbYpokat->isEnabled();
        choose(c, 3);
        return c.result();
    });
    main->runCommand(QStringLiteral("acThBookEE"));
    // With Code069 as the fixture leaves it, the branch combo stays enabled, unlike the cancelled
    // test that sets it to "1".
    EXPECT_FALSE(codeDisabled);
    ASSERT_EQ(main->mdiChildCount(), 1);
    auto* book = main->findChild<TfiBookEE*>(QStringLiteral("fiBookEE"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(book->windowTitle(), u8("Βιβλίο Εσόδων - Εξόδων"));
    EXPECT_EQ(book->lblBookStartDate->text(), QStringLiteral("01/04/2024"));
    EXPECT_EQ(book->lblBookEndDate->text(), QStringLiteral("30/04/2024"));
    EXPECT_TRUE(book->HasBookEntries);
    EXPECT_EQ(book->PageControl1->tabText(0), u8("Ε Σ Ο Δ Ω Ν"));
    EXPECT_EQ(book->PageControl1->tabText(1), u8("Ε Ξ Ο Δ Ω Ν   -   Δ Α Π Α Ν Ω Ν "));

    // The income print grid of April: carried forward, the head office, the month, progressive.
    const books::BookGrid* print = book->sgBookEsoPrint->grid();
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->colCount(), 6);
    EXPECT_EQ(book->sgBookEsoPrint->cell(2, 1), u8("Εκ μεταφοράς..."));
    EXPECT_EQ(book->sgBookEsoPrint->cell(2, 2), u8("ΣΥΝΟΛΑ : ΕΔΡΑΣ"));
    EXPECT_EQ(book->sgBookEsoPrint->cell(3, 2), u8("200,00"));
    EXPECT_EQ(book->sgBookEsoPrint->cell(4, 2), u8("26,00"));
    EXPECT_EQ(book->sgBookEsoPrint->cell(2, 4), u8("Προοδευτικό Σύνολο"));
    EXPECT_EQ(book->sgBookEsoPrint->cell(3, 4), u8("1.100,00"));
    EXPECT_EQ(book->IncomeLastAccountCol, 3);
    EXPECT_EQ(book->IncomeLastGroupCol, 3);

    // The menu items the main toolbar reaches.
    for (const char* name : {"miSave", "miPreview", "miPrint", "miExportToExcel", "miClose"})
        EXPECT_NE(book->findChild<QAction*>(QString::fromLatin1(name)), nullptr) << name;
    // A freshly opened book starts with nothing to save.
    EXPECT_FALSE(book->miSave->isEnabled());

    // A second use brings the open book forward without a chooser.
    main->runCommand(QStringLiteral("acThBookEE"));
    EXPECT_EQ(main->mdiChildCount(), 1);

    book->miCloseClick();
    // Flushes deferred deletions so the closed sub-window is gone before the count is checked;
    // closing also clears the chosen period on the main window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(main->mdiChildCount(), 0);
    EXPECT_TRUE(main->PeriodStartDate.str().isEmpty());
}

TEST_F(BookWindow, ChooserCancelledOpensNothing) {
    addMonths(2024, 1, 12);
    co.session().CurrentCompany.Code069 = QStringLiteral("1");
    bool codeDisabled = false;
    dlg().modals.enqueue([&](QDialog& d) {
        codeDisabled = !dynamic_cast<TfiChooseThBookPeriod&>(d).cbYpokat->isEnabled();
        dynamic_cast<TfiChooseThBookPeriod&>(d).btExit->click();
        return d.result();
    });
    main->runCommand(QStringLiteral("acThBookEE"));
    EXPECT_TRUE(codeDisabled);
    EXPECT_EQ(main->mdiChildCount(), 0);
    EXPECT_EQ(printedColumn(), yesNo(0, 12));
}

TEST_F(BookWindow, PrintGridTakesBranchesByCodeAndTheChosenPresentation) {
    // Documents are added for branches 2, 0 and 1 in that order, yet their rows come out ordered
    // by code.
    co.addBranch(2, u8("ΒΟΛΟΣ"));
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/10"), QStringLiteral("1"), 2, {{"70", "00", 30, 7.2, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/11"), QStringLiteral("2"), 0, {{"70", "00", 10, 2.4, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/01/12"), QStringLiteral("3"), 1, {{"70", "01", 20, 2.6, 13}});
    books::BookRequest r = co.request(QStringLiteral("2024/01/31"));
    books::BookTables t;
    const books::MonthlyBook book = books::ComputeMonthlyBook(co.root.dm(), r, t);
    // Presentation 1 puts one column per VAT rate; presentation 2 below sums them into a single
    // column.
    const books::BookGrid p = books::BuildPrintGrid(2, 1, book.income.detail, book.income.summary);
    // Titles, three branches by code, the month and the progressive total.
    ASSERT_EQ(p.rowCount(), 6);
    EXPECT_EQ(p.cellText(2, 1), u8("ΣΥΝΟΛΑ : ΕΔΡΑΣ"));
    EXPECT_EQ(p.cellText(2, 2), u8("ΣΥΝΟΛΑ : ΠΕΙΡΑΙΑΣ"));
    EXPECT_EQ(p.cellText(2, 3), u8("ΣΥΝΟΛΑ : ΒΟΛΟΣ"));
    // One group column, then one column per rate.
    ASSERT_EQ(p.colCount(), 6);
    EXPECT_EQ(p.titles[4], u8("Φ.Π.Α. 13,00%"));
    // Piraeus has only the 13% document: net 20,00, VAT 2,60 and nothing in the 24% column.
    EXPECT_EQ(shownRow(p, 2), (QStringList{u8("ΣΥΝΟΛΑ : ΠΕΙΡΑΙΑΣ"), u8("20,00"), u8("2,60"), QString()}));
    // Progressive totals: net 30 + 10 + 20 = 60,00, 13% VAT 2,60 and 24% VAT 7,2 + 2,4 = 9,60.
    EXPECT_EQ(shownRow(p, 5), (QStringList{u8("Προοδευτικό Σύνολο"), u8("60,00"), u8("2,60"), u8("9,60")}));
    const books::BookGrid sums = books::BuildPrintGrid(2, 2, book.income.detail, book.income.summary);
    EXPECT_EQ(sums.colCount(), 5);
    // The summed VAT is 9,60 + 2,60 = 12,20.
    EXPECT_EQ(sums.cellText(4, 5), u8("12,20"));

    // Painting: the title on sky blue, the month row bold, the progressive row on money green and
    // a negative amount in red.
    using books::bookCellPaint;
    // The arguments are grid, column, row and two state flags; each flag replaces the normal
    // brush, one with clInfoBk and the other with blue under white text.
    EXPECT_EQ(bookCellPaint(p, 3, 0, false, false).brush, books::clSkyBlue());
    EXPECT_TRUE(bookCellPaint(p, 2, 4, false, false).bold);
    EXPECT_EQ(bookCellPaint(p, 3, 5, false, false).brush, books::clMoneyGreen());
    EXPECT_EQ(bookCellPaint(p, 3, 1, false, true).brush, books::clInfoBk());
    EXPECT_EQ(bookCellPaint(p, 3, 1, true, false).brush, books::clBlue());
    EXPECT_EQ(bookCellPaint(p, 3, 1, true, false).font, QColor(Qt::white));
    books::BookGrid neg = p;
    neg.setAmount(0, 3, -5.0);
    // A negative amount turns the text red and stays right-aligned.
    EXPECT_EQ(bookCellPaint(neg, 3, 1, false, false).font, QColor(Qt::red));
    EXPECT_EQ(bookCellPaint(neg, 3, 1, false, false).alignment, Qt::AlignRight);
}

// The book grids on screen show every text whole: the month's total in «Σχόλια», a long branch
// name and twelve-digit amounts widen their columns.
TEST_F(BookWindow, GridColumnsFitTheMonthTotalAndTwelveDigitAmounts) {
    // A long branch name and a twelve-digit amount are the widest texts the columns must fit.
    co.addBranch(2, u8("ΥΠΟΚΑΤΑΣΤΗΜΑ ΘΕΣΣΑΛΟΝΙΚΗΣ ΟΔΟΣ ΕΓΝΑΤΙΑΣ ΚΑΙ ΑΡΙΣΤΟΤΕΛΟΥΣ"));
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/10"), QStringLiteral("1"), 2,
                   {{"70", "00", 999999999999.99, 240000000000.0, 24}});
    co.addDocument(u8("ΤΠ"), 1, QStringLiteral("2024/02/11"), QStringLiteral("2"), 0, {{"70", "00", 10, 2.4, 24}});
    books::BookRequest r = co.request(QStringLiteral("2024/02/29"));
    books::BookTables t;
    const books::MonthlyBook book = books::ComputeMonthlyBook(co.root.dm(), r, t);
    const books::BookGrid print = books::BuildPrintGrid(2, 1, book.income.detail, book.income.summary);
    bool monthTotal = false;
    for (int row = 0; row < book.income.detail.rowCount(); ++row)
        monthTotal |= book.income.detail.cellText(2, row) == books::monthRowText(2024, 2);
    EXPECT_TRUE(monthTotal);
    for (const books::BookGrid* g : {&book.income.detail, &print}) {
        books::BookGridView view(QStringLiteral("sgBook"), false);
        // A fixed screen-like size, so fitting is judged against a realistic width.
        view.resize(1366, 400);
        view.setGrid(g);
        view.show();
        // Lets the view lay out and size its columns before the texts are measured.
        QCoreApplication::processEvents();
        // Joining the clipped texts makes a failure list each one; an empty string means every
        // text fits.
        EXPECT_EQ(unfitTexts(view).join(QLatin1Char('\n')).toStdString(), "");
    }
}

}  // namespace
}  // namespace vlt::test
