#pragma once
// "Βιβλίο Εσόδων - Εξόδων": the monthly income and expense book, an MDI child named "fiBookEE".
// It computes itself once, while it is created, from the period, branch and print choices that
// the book-period chooser left in the main window, into its own book tables; the two tabs show
// the print grids, the computed grids lie on hidden panels.
#include <QWidget>

#include "books/BookGrid.h"
#include "books/BookTables.h"

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

namespace vlt {
class TRadioGroupBox;
class TfiMain;
}

namespace vlt::books {

class BookGridView;
struct BookPrintSettings;

class TfiBookEE : public QWidget {
    Q_OBJECT
public:
    explicit TfiBookEE(TfiMain& fiMain, QWidget* parent = nullptr);
    ~TfiBookEE() override;

    // The request the window computes: the main window's period, branch and finalisation, and the
    // session's company and print parameters.
    static BookRequest requestFrom(const TfiMain& fiMain);

    // ---- Members the printouts and the Excel export read.
    bool HasBookEntries = false;
    int IncomeLastAccountCol = 0, IncomeLastGroupCol = 0;
    int ExpenseLastAccountCol = 0, ExpenseLastGroupCol = 0;
    bool NoContinuousPaper = false;
    const MonthlyBook& book() const { return m_book; }
    BookTables& tables() { return m_tables; }

    QLabel* lblBookStartDate = nullptr;
    QLabel* lblBookEndDate = nullptr;
    TRadioGroupBox* rgPaperSize = nullptr;
    QTabWidget* PageControl1 = nullptr;
    BookGridView* sgBookEsoPrint = nullptr;
    BookGridView* sgBookExoPrint = nullptr;
    BookGridView* sgBookEE = nullptr;
    BookGridView* sgBookEESyn = nullptr;
    BookGridView* sgBookEETotals = nullptr;
    BookGridView* sgBookEETotalsSyn = nullptr;
    BookGridView* sgBookExoEE = nullptr;
    BookGridView* sgBookExoEESyn = nullptr;
    BookGridView* sgBookExoEETotals = nullptr;
    BookGridView* sgBookExoEETotalsSyn = nullptr;
    QAction* miSave = nullptr;
    QAction* miPreview = nullptr;
    QAction* miPrint = nullptr;
    QAction* miExportToExcel = nullptr;
    QAction* miClose = nullptr;
    // The drop-down menus of the main toolbar's Print and Preview buttons and their items.
    QMenu* pmPrintBook = nullptr;
    QMenu* pmPreviewBook = nullptr;
    QAction* miPrintAtBook = nullptr;
    QAction* miPrintAtPaper = nullptr;
    QAction* miPrintAnalytika = nullptr;
    QAction* miPreviewAtBook = nullptr;
    QAction* miPreviewAtPaper = nullptr;
    QAction* miPreviewAnalytika = nullptr;
    int PrintLineWidth = 94;

    void FormCreate();
    // Computes the book again from the main window's period and branch, the session's
    // finalisation dates and the stored documents, and shows it: the window's state after a
    // command that numbered or finalised the month. The computation's warnings, said when the
    // window opened, are not said again.
    void RecomputeBook();

    // ---- Printouts (TfiBookEEPrint.cpp).
    // The six commands of the two menus.
    void miPrintAtBookClick();
    void miPrintAtPaperClick();
    void miPrintAnalytikaClick();
    void miPreviewAtBookClick();
    void miPreviewAtPaperClick();
    void miPreviewAnalytikaClick();
    // Writes the text files and TPrnBook from PrintParams and PrintLineWidth and, unless only a
    // preview is asked, sends the output; a certified print that was sent (or a month without
    // entries) goes on to the numbering and the finalisation question. False when the files or
    // TPrnBook could not be written.
    bool PrintBook(bool provisional, bool perDocument, bool previewOnly);
    // The settings of one printout, from the session, the main window and the window.
    BookPrintSettings printSettings(bool provisional, bool perDocument) const;
    void miCloseClick();
    // "Εξαγωγή σε Excel" (TfiBookEEExcel.cpp): the two print grids into AFM + "_Book_Monthly_" +
    // dates + ".xlsx" under "Books/" + year, opened through the desktop, then the finalisation
    // question in its Excel wording (nothing is numbered). False when nothing was written.
    bool miExportToExcelClick();
    void miSaveClick() {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    enum class PrintCommand { AtBook, AtPaper, Analytika, PreviewAtBook, PreviewAtPaper, PreviewAnalytika };
    void runPrintCommand(PrintCommand command);
    // miPrint and miPreview: the menu drops down, shown without waiting for a choice.
    void dropBookMenu(QMenu* menu);
    // The report form over TPrnBook: the print dialog, the company question (A4), the preview
    // from which the user prints. True when the report was printed.
    bool printReportForm();
    // The computation and the grids over it; warnings said when `sayProblems`.
    void computeAndShow(bool sayProblems);

    TfiMain& m_main;
    BookTables m_tables;
    MonthlyBook m_book;
};

}  // namespace vlt::books
