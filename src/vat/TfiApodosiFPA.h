#pragma once
// The VAT check dialog ("Κατάσταση Ελέγχου Φ.Π.Α."): the branch (all, the head office or one
// branch), the period, whether lines of non-deductible VAT and intra-community deliveries count,
// and the print and preview buttons (Tag 1 and 2, one handler). The handler checks the dates,
// builds the statement (BuildVatCheckStatement) and, once the main window's print dialog is
// confirmed, prints or previews it; cancelled, nothing is printed and the dialog stays open.
#include <QDialog>
#include <QString>

#include "vat/VatStatementReports.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vlt {
class TMaskEditDate;
}

namespace vlt::vat {

class TfiApodosiFPA : public QDialog {
public:
    explicit TfiApodosiFPA(QWidget* parent = nullptr);

    int BranchCode = -1;  // -1 head office and branches, 0 the head office, else the branch's AA

    QComboBox* cbYpokat = nullptr;
    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    QCheckBox* cbIncludeNoEkpFPA = nullptr;
    QCheckBox* cbEndok = nullptr;
    QPushButton* btPrintApodosi = nullptr;    // Tag 1
    QPushButton* btPreviewApodosi = nullptr;  // Tag 2
    QPushButton* btExit = nullptr;

    // The branch list and the dates of the fiscal year's first and last document.
    void FormCreate();
    // A branch chosen: its code, and the dates of its documents (empty when it has none).
    void cbYpokatSelect(int index);
    // Both print buttons: tag 1 print, 2 preview.
    void btPrintApodosiClick(int tag);
    // Builds the rows and the report ("yyyy/mm/dd" dates) and prints (mode 1) or previews (2)
    // it after the print dialog.
    void BuildVatCheckStatement(const QString& start, const QString& end, int mode);

    // The printout last built (for a second look and for tests).
    VatCheckPrintout LastPrintout;
    bool HasPrintout = false;

private:
    void setDatesOf(int branch);
};

}  // namespace vlt::vat
