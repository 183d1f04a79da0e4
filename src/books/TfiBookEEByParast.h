#pragma once
// "Βιβλίο Εσόδων - Εξόδων" by document: the journal of the active fiscal year for a branch and a
// date range, an MDI child named "fiBookEEByParast". The hidden year grids cover the whole year;
// the date range is cut out of them (btGo) without recomputing. The rebuild runs at creation, at
// each branch choice, and from outside after every document save or deletion (RecomputeJournal).
#include <QDialog>
#include <QWidget>

#include "books/Journal.h"

class QAction;
class QComboBox;
class QPushButton;
class QTabWidget;

namespace vlt {
class TMaskEditDate;
class TRadioGroupBox;
class TfiMain;
}

namespace vlt::books {

class BookGridView;

// "Καθορισμός Παραμέτρων Εκτύπωσης": which sides the journal's printout takes.
class TfiBookEEByParastPrnType : public QDialog {
    Q_OBJECT
public:
    explicit TfiBookEEByParastPrnType(QWidget* parent = nullptr);
    TRadioGroupBox* rgPrintType = nullptr;  // 0 both sides, 1 income, 2 expense
    QPushButton* btPrintBookType = nullptr;
    QPushButton* btExit = nullptr;
};

class TfiBookEEByParast : public QWidget {
    Q_OBJECT
public:
    explicit TfiBookEEByParast(TfiMain& fiMain, QWidget* parent = nullptr);
    ~TfiBookEEByParast() override;

    QComboBox* cbYpokat = nullptr;
    TMaskEditDate* edBookStartDate = nullptr;
    TMaskEditDate* edBookEndDate = nullptr;
    QPushButton* btGo = nullptr;
    TRadioGroupBox* rgPaperSize = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTabWidget* PageControl2 = nullptr;
    QTabWidget* PageControl3 = nullptr;
    BookGridView* sgBookEE = nullptr;
    BookGridView* sgBookEESyn = nullptr;
    BookGridView* sgBookExoEE = nullptr;
    BookGridView* sgBookExoEESyn = nullptr;
    QAction* miSave = nullptr;
    QAction* miPreview = nullptr;
    QAction* miPrint = nullptr;
    QAction* miExportToExcel = nullptr;
    QAction* miClose = nullptr;

    // The period the printout heads its pages with ("yyyy/mm/dd"): the edits' dates at creation
    // and at each btGo.
    QString PrintStartDate, PrintEndDate;

    // The hidden year grids (sgHmerologioESO, sgHmerologioExo), the grids shown, and the
    // column positions of each side.
    const BookGrid& incomeYear() const { return m_incomeYear; }
    const BookGrid& expenseYear() const { return m_expenseYear; }
    const BookGrid& incomeDetail() const { return m_incomeDetail; }
    const BookGrid& incomeSummary() const { return m_incomeSummary; }
    const BookGrid& expenseDetail() const { return m_expenseDetail; }
    const BookGrid& expenseSummary() const { return m_expenseSummary; }

    // The full rebuild of both sides from the stored documents with the branch choice and the
    // edits' dates as they stand; the edits, the branch and the pages shown stay.
    Q_INVOKABLE void RecomputeJournal();
    // Re-cuts the edits' range from the year grids and rebuilds the summaries.
    void btGoClick();
    // The branch of combo item `index`, then a full rebuild.
    void cbYpokatSelect(int index);
    // Opens the document of a detailed grid's row in the entry window.
    void sgBookEEDblClick(BookGridView* grid, int gridRow);
    void miCloseClick();
    void miSaveClick() {}

    // ---- Printout (TfiBookEEByParastPrint.cpp).
    int JournalLineWidth = 135;
    bool PrintTitles = false;
    void miPrintClick();
    void miPreviewClick();
    // Writes the chosen sides of the detailed or summary grids (as the active tabs show) into
    // the text files and TPrnBook; without PreviewOnly sends them to the report form or the
    // print queue. False when nothing was written (dialog left, a file not written).
    bool PrintJournal(bool Titles, bool PreviewOnly);
    // "Εξαγωγή σε Excel": the four grids into AFM + "_Book_" + dates + ".xlsx" under "Books/" +
    // year, then opened through the desktop. False when nothing was written.
    bool miExportToExcelClick();
    // Set when a side did not fit the paper: no print queue, no preview.
    bool PaperSizeError = false;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void rebuild();
    void runPrintCommand(bool preview);
    void showPeriod(Side side);

    TfiMain& m_main;
    BookGrid m_incomeYear, m_expenseYear;
    JournalPositions m_incomePositions, m_expensePositions;
    BookGrid m_incomeDetail, m_incomeSummary, m_expenseDetail, m_expenseSummary;
};

}  // namespace vlt::books
