#pragma once
// "Καθορισμός παραμέτρων εταιρείας": how the income and expense book of each branch of the
// active fiscal year is to be printed (paper, account and VAT columns, printer), kept in the
// company table Params per fiscal year and branch (0: the head office).
//
// The window works on CurrentCompany.CurrentXrisiCode of the open company. btSaveClick may be
// called without showing the window: the company window does so to give a new company's head
// office its first Params row.
#include <QDialog>
#include <optional>

#include "core/Records.h"

class QComboBox;
class QPushButton;

namespace vlt {

class TdmTables;
class TRadioGroupBox;

namespace companyparams {
// The stored print parameters of a fiscal year and branch (the four values of PrintParamsRec),
// or nothing when the branch has no row.
std::optional<PrintParamsRec> load(TdmTables& dm, int xrisiCode, int ypokCode);
// Writes the four values into the row (XrisiCode, YpokCode), inserting it when missing.
void save(TdmTables& dm, const PrintParamsRec& p);
QString savedMessage();
}  // namespace companyparams

class TfiCompanyParams : public QDialog {
    Q_OBJECT
public:
    explicit TfiCompanyParams(QWidget* parent = nullptr);

    int YpokCode = 0;  // the branch whose parameters are shown (0: the head office)

    QComboBox* cbYpokat = nullptr;  // "Έδρα", then the branches of the active fiscal year
    TRadioGroupBox* rgPaperSize = nullptr;
    TRadioGroupBox* rgPrintLogType = nullptr;
    TRadioGroupBox* rgPrintFPAType = nullptr;
    TRadioGroupBox* rgPrinterType = nullptr;
    QPushButton* btSave = nullptr;  // "Αποθήκευση"
    QPushButton* btExit = nullptr;  // "Έξοδος"

    // Shows the stored parameters of a branch of the active fiscal year, or the first item of
    // every group when it has none.
    void LoadControls(int ypokCode);
    void cbYpokatChange();
    void btSaveClick();

private:
    void fillBranches();
};

}  // namespace vlt
