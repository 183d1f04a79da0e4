#pragma once
// What the monthly book window and the journal by document have alike: their menu, the paper
// choice, how they close and what closing leaves behind.
class QAction;
class QWidget;

namespace vlt {
class TRadioGroupBox;
class TfiMain;
}

namespace vlt::books {

// The window's menu, reached by the main toolbar through the items' names: save stays disabled,
// the others enabled; Escape closes.
struct BookWindowMenu {
    QAction* miSave = nullptr;
    QAction* miPreview = nullptr;
    QAction* miPrint = nullptr;
    QAction* miExportToExcel = nullptr;
    QAction* miClose = nullptr;
};
BookWindowMenu addBookWindowMenu(QWidget* owner);

// "Μέγεθος χαρτιού για εκτύπωση " with Α4 (chosen) and Α3, named "rgPaperSize".
TRadioGroupBox* paperSizeChoice(QWidget* parent);

// Closes the window through its MDI frame when it has one.
void closeBookWindow(QWidget* window);

// A book window that closes leaves no period behind in the main window.
void clearBookPeriod(TfiMain& fiMain);

}  // namespace vlt::books
