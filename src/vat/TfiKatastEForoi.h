#pragma once
// The special-taxes statement window ("Κατάσταση Ελέγχου Ειδικών Φόρων"): the period, the print
// and preview buttons (Tag 1 and 2, one handler) and the exit. The handler checks the dates,
// builds the statement (BuildSpecialTaxStatement) and, once the main window's print dialog is
// confirmed, prints or previews it.
#include <QDialog>
#include <QString>

#include "platform/report/Report.h"

class QPushButton;

namespace vlt {
class TMaskEditDate;
}

namespace vlt::vat {

class TfiKatastEForoi : public QDialog {
public:
    explicit TfiKatastEForoi(QWidget* parent = nullptr);

    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    QPushButton* btPrintApodosi = nullptr;    // Tag 1
    QPushButton* btPreviewApodosi = nullptr;  // Tag 2
    QPushButton* btExit = nullptr;

    // Both print buttons: tag 1 print, 2 preview.
    void btPrintApodosiClick(int tag);
    // Builds the rows of start..end ("yyyy/mm/dd"); none: the message. Otherwise prints (mode 1)
    // or previews (2) the report after the print dialog.
    void BuildSpecialTaxStatement(const QString& start, const QString& end, int mode);

    // The report last built (for a second look and for tests).
    report::Report LastReport;
    bool HasReport = false;
};

}  // namespace vlt::vat
