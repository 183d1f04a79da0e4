#pragma once
// The viewer of an older list file ("Δεδομένα Αρχείου Χρεωστικών Τιμολογίων Πελατών -
// Προμηθευτών"): the declarant, the customers and the suppliers read back into DiskCust and
// DiskProm with their totals, the statement printouts and the five largest customer turnovers.
#include <QDialog>

#include "kepyo/legacy/KepyoReader.h"

class QAction;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vlt::kepyo {

class TfiViewDiskKEPYO : public QDialog {
    Q_OBJECT
public:
    explicit TfiViewDiskKEPYO(QWidget* parent = nullptr);

    QLineEdit *edAFM, *edName, *edDOYCode, *edFakelosAE, *edJob, *edCity, *edOdos, *edArithmos, *edZipCode, *edPhone,
        *edFAX, *edEmail, *edEidos, *edEtos;
    QTableWidget* grXrewst = nullptr;
    QTableWidget* grPist = nullptr;
    QLineEdit *edTotalParCust, *edTotalAxiaCust, *edTotalParProm, *edTotalAxiaProm;
    QPushButton *btPrintCusts, *btPreviewCusts, *btPrintProms, *btPreviewProms;
    QAction* N51 = nullptr;
    bool Credit = false;  // the credit-balance file: only the printed headings change

    // ReadKepyoFile: reads the file (Windows Greek) into the edits, DiskCust and DiskProm; the
    // reading's messages are shown. False when the file cannot be read.
    bool ReadKepyoFile(const QString& fileName);
    // Shows DiskCust and DiskProm in the grids.
    void loadGrids();
    // The four statement buttons, told apart by tag: 1 print customers, 2 preview customers,
    // 3 print suppliers, 4 preview suppliers.
    void btPrintCustsClick(int tag);
    // The five largest customer turnovers into "Temp/<AFM>.txt", opened with the desktop.
    void N51Click();

private:
    void fill(QTableWidget* grid, const QList<DiskPartyRow>& rows);
};

}  // namespace vlt::kepyo
