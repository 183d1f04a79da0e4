#pragma once
// The heating-oil statement window ("Κατάσταση Πωλήσεων Πετρελαίου Θέρμανσης"): the period by
// half-year or quarter, the lamp-oil and retail totals, the statement's print and preview, the
// file and its copy to the export folder, and the viewer of the written file (TfiViewDisk).
#include <QDialog>

#include "kepyo/legacy/FuelStatement.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vlt {
class EntryKeys;
class TEditInt;
class TEditReal;
class TMaskEditDate;
class TRadioGroupBox;
}  // namespace vlt

namespace vlt::kepyo {

class TfiKatastFUEL : public QDialog {
    Q_OBJECT
public:
    explicit TfiKatastFUEL(QWidget* parent = nullptr);

    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    TRadioGroupBox* rgExamina = nullptr;
    TRadioGroupBox* rgTrimina = nullptr;
    TEditReal* edAxiaFwtistikoy = nullptr;
    TEditReal* edLianikesPosotita = nullptr;
    TEditInt* edLianikesStoixeia = nullptr;
    TEditReal* edLianikesAxia = nullptr;
    QPushButton *btPrintKatast, *btPreviewKatast, *btCreateFile, *btViewDisk, *btExit;

    // What the last WriteFuelFile did.
    FuelOutcome::Result LastFuelResult = FuelOutcome::Written;

    // The two copies of the period's dates, taken from the edits when a button runs.
    QString StartDate, EndDate;

    // Refills the customer rows (the work rows of "tblTempPrint") for the period in the copies;
    // the messages of wrong quantities are shown.
    QList<FuelCustomer> CollectFuelSales();
    // Mode 1 prints, any other previews.
    void PrintStatement(int mode);
    // Writes "FUEL_WEB", "FUEL" and "ErrFUEL.txt" in "Disks/<AFM>"; false when nothing was written.
    bool WriteFuelFile();
    // Copies "FUEL" into the export folder (it stands in for the diskette).
    bool CopyFuelFileToDiskette();

    void btPrintKatastClick(int tag);
    void btCreateFileClick();
    void btViewDiskClick();
    void rgExaminaClick();
    void rgTriminaClick();

    // "Disks/<AFM>" under the data root; empty when the tax number would leave it.
    QString fuelFolder() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool takeDates();
    EntryKeys* m_keys = nullptr;
    int m_examina = -1, m_trimina = -1;  // the selections the dates were last set from
};

// The viewer of the written file.
class TfiViewDisk : public QDialog {
    Q_OBJECT
public:
    explicit TfiViewDisk(QWidget* parent = nullptr);

    QLineEdit *edEtos, *edDOYCode, *edTrimino, *edName, *edAFM, *edJob, *edCity, *edOdos, *edArithmos, *edZipCode, *edPhone,
        *edFAX, *edEmail, *edEidos;
    QTableWidget* grFuel = nullptr;
    QLineEdit *edAxiaFwtistikoy, *edLianikesPosotita, *edLianikesStoixeia, *edLianikesAxia, *edTotalPars, *edTotalAxia, *edFUEL_lt;

    // ReadFuelFile: reads the file into DiskFUEL and the fields; the messages are shown.
    bool ReadFuelFile(const QString& fileName);
    void loadGrid();
};

}  // namespace vlt::kepyo
