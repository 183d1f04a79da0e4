#pragma once
// The statement window shared by the statements over documents: the period (edStartDate,
// edEndDate), for some a branch combo (cbYpokat), a print type and a grouping, a preview button
// (Tag 2) and a print button (Tag 1) sharing one handler, and the exit button. The handler checks
// the dates, runs the statement's builder and hands its report to the main window's print dialog:
// when that is confirmed the report is previewed (Tag 2) or printed (Tag 1).
#include <QDialog>
#include <QString>

#include "statements/StatementReports.h"
#include "statements/Statements.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace vlt {
class TMaskEditDate;
class TRadioGroupBox;
}  // namespace vlt

namespace vlt::statements {

enum class StatementKind {
    ItemSales,         // TfiKatastPwlAnaEidos
    CostCentres,       // TfiKatastKentrwnKostoys
    Kad,               // TfiKatastKinAnaMSKK
    ItemCheck,         // TfiKatastKinAnaEidos
    NonDeductibleVat,  // TfiKatastKinMhEkpFPA
    IntraCommunity,    // TfiKatastEndok
    Adjustment,        // TfiKatastKinAnaAnamorfosi
};

class TfiStatement : public QDialog {
public:
    explicit TfiStatement(StatementKind kind, QWidget* parent = nullptr);

    const StatementKind Kind;
    int BranchCode = -1;       // -1 all branches, 0 the head office, else the branch's AA
    bool IsDeliveries = true;  // TfiKatastEndok: deliveries, else acquisitions

    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    QComboBox* cbYpokat = nullptr;                // windows with a branch choice only
    TRadioGroupBox* rgPrintType = nullptr;        // analytic (0) or totals (1), where offered
    QCheckBox* cbAnaAnamorfosiCode = nullptr;     // group by adjustment category
    QCheckBox* cbNoMikto = nullptr;               // hidden, ticked: no gross-profit column
    QPushButton* btPreview = nullptr;             // Tag 2
    QPushButton* btPrint = nullptr;               // Tag 1
    QPushButton* btExit = nullptr;

    // The branch list and the dates of the documents (windows with a branch combo).
    void FormCreate();
    void setDates(const QString& start, const QString& end);  // "yyyy/mm/dd"
    // A branch chosen: its code, and the dates of its first and last document (empty for none).
    void cbYpokatSelect(int index);
    // Both print buttons: tag 1 print, 2 preview.
    void btPrintApodosiClick(int tag);

    // The report last handed to the print dialog (for a second look and for tests).
    StatementReport LastReport;
    bool HasReport = false;

private:
    StatementReport build(const Period& period);
};

}  // namespace vlt::statements
