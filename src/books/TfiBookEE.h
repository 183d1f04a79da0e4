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

    void FormCreate();
    void miCloseClick();
    void miSaveClick() {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    TfiMain& m_main;
    BookTables m_tables;
    MonthlyBook m_book;
};

}  // namespace vlt::books
