#pragma once
// "Παράμετροι Εκτύπωσης Δηλώσεων": the pages to print, the accountant whose details a printout
// carries, print or PDF, and the font name kept in "WParams/Font.txt". The caller shows the page
// boxes its form has, runs the dialog and reads PrintLogistis / ExportToPdf. Where pages are
// offered, the dialog closes for print or PDF only with at least one of them ticked.
//
// Slots 3 and 4 of the accountants' file hold portal accounts: they are never offered, so no
// printout carries a portal user name or password.
#include <QDialog>
#include <array>

#include "vat/Logistis.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vlt::vat {

class TfiPrnParams : public QDialog {
    Q_OBJECT
public:
    explicit TfiPrnParams(QWidget* parent = nullptr);

    QGroupBox* gbPageSelect = nullptr;  // hidden until the caller shows it
    std::array<QCheckBox*, 4> cbPage{};
    QGroupBox* gbLogist = nullptr;
    std::array<QCheckBox*, 4> cbLogistis{};
    std::array<QLabel*, 4> lbLogistis{};
    QPushButton* lbSelectFont = nullptr;  // "Επιλογή Γραμματοσειράς"
    QLabel* lbFont = nullptr;
    QPushButton* btPdf = nullptr;    // "Εξαγωγή σε αρχείο .pdf"
    QPushButton* btPrint = nullptr;  // "Εκτύπωση Κατάστασης"
    QPushButton* btExit = nullptr;   // "Έξοδος    "

    // Results after the dialog closed (all false after creation).
    std::array<bool, 4> PrintLogistis{};
    bool ExportToPdf = false;
    // The accountants' file as it was read at creation.
    LogistisData Logistis;

    // Shows the page group with the boxes of pages 1..count (the others hidden).
    void showPages(int count);
    // The slot (1 to 4) of the first ticked accountant, 0 when none.
    int chosenAccountant() const;

    // Print and PDF: with the page group shown and none of its pages ticked, say so
    // (noPageChosen) and stay open; otherwise close with result 1.
    void btPrintClick();
    void btPdfClick();
    void lbSelectFontClick();

private:
    void finish(bool pdf);
};

// Said when the print options offer pages and none is ticked.
QString noPageChosen();

}  // namespace vlt::vat
