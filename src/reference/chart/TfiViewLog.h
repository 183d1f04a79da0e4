#pragma once
// The account list 'Προβολή Λογαριασμών': every account on three pages (income, purchases and
// expenses, tax-only), an information panel for the chosen account, and the buttons that start
// the account editor for a new account or for a change of a tax-only account and delete
// accounts that nothing uses.
//
// Grid layouts (callers read cells by column): sgLogsEs and sgLogsEx, 4 columns (code,
// description, FPAType, FPAKat); sgLogsTaxis, 22 columns (code, description, FPAType, FPAKat,
// TaxisType, TaxisFPAPerCode, TaxisFPAEkaCode, TaxisE3Code, TaxisE3Prosimo, TaxisEnimSyn,
// TaxisFPAEkaCode2, TaxisFPAEkaCodeProsimo, TaxisFPAEkaCode2Prosimo, TaxisE3Code2,
// TaxisE3Code2Prosimo, TaxisFPAPerCode2, TaxisFPAPerCodeProsimo, TaxisFPAPerCode2Prosimo,
// MyDataEidosPar, MyDataKorapiXarType, MyDataKatXar, MyDataTypeXar). Only code and
// description are shown.
#include <QDialog>
#include <array>

#include "reference/chart/ChartStore.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace vlt {
class StringGrid;
}

namespace vlt::chart {

class TfiViewLog : public QDialog {
    Q_OBJECT
public:
    explicit TfiViewLog(QWidget* parent = nullptr);

    QTabWidget* pcLogs = nullptr;  // pages 0 income, 1 purchases and expenses, 2 tax-only
    StringGrid* sgLogsEs = nullptr;
    StringGrid* sgLogsEx = nullptr;
    StringGrid* sgLogsTaxis = nullptr;
    QLineEdit* edCode = nullptr;
    QLineEdit* edDescr = nullptr;
    QLineEdit* edType = nullptr;
    QLineEdit* edFpa = nullptr;
    QGroupBox* gbTaxis = nullptr;  // 'Ειδικά Χαρακτηριστικά'
    QLineEdit* edTaxisBook = nullptr;
    QLineEdit* edTaxisPer = nullptr;
    QLineEdit* edTaxisE3 = nullptr;
    QLineEdit* edTaxisSyn = nullptr;
    QPushButton* btInsert = nullptr;  // "Εισαγωγή Λογαριασμού"
    QPushButton* btChange = nullptr;  // "Μεταβολή Λογαριασμού"
    QPushButton* btDelete = nullptr;  // "Διαγραφή Λογαριασμού"
    QPushButton* btExit = nullptr;    // "Έξοδος"

    // Rebuilds the three grids from the chart; keepRows returns each grid to the row that was
    // current before.
    void FillAccountGrids(bool keepRows = false);
    // The panel from the current row of the current page.
    void ShowCurrentAccount();
    void pcLogsChange();
    void btInsertClick();
    void btChangeClick();
    void btDeleteClick();

    StringGrid* grid(int page) const;
    // The account of a grid row (none for the empty row of an empty page).
    std::optional<LogKey> keyAt(int page, int row) const;

private:
    ChartStore m_store;
    std::array<QList<LogKey>, 3> m_keys;  // the key of each data row, per page
};

}  // namespace vlt::chart
