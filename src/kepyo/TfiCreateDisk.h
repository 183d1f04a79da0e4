#pragma once
// The customer/supplier list window ("Καταστάσεις Πελατών - Προμηθευτών (Μ.Υ.Φ.)"): the quarter
// or period, and the command that writes the period's MYF file and offers its workbook. The
// declarant's details and the older list files' commands sit in two groups that are never shown.
#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vlt {
class TEditReal;
}

namespace vlt {
class EntryKeys;
class TMaskEditDate;
class TRadioGroupBox;
}  // namespace vlt

namespace vlt::kepyo {

class TfiCreateDisk : public QDialog {
    Q_OBJECT
public:
    explicit TfiCreateDisk(QWidget* parent = nullptr);

    TRadioGroupBox* rgTrimino = nullptr;
    TMaskEditDate* edStartDate = nullptr;
    TMaskEditDate* edEndDate = nullptr;
    QPushButton* btNewMYF2014 = nullptr;
    QLabel* lbInstructions[4] = {};

    // The declarant (never shown).
    QGroupBox* gbDeclarant = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edAFM = nullptr;  // also names the list's file
    QLineEdit* edDOY = nullptr;
    QLineEdit* edDOYCode = nullptr;
    QLineEdit* edJob = nullptr;
    QLineEdit* edCity = nullptr;
    QLineEdit* edOdos = nullptr;
    QLineEdit* edArithmos = nullptr;
    QLineEdit* edZipCode = nullptr;
    QLineEdit* edPhone = nullptr;
    QLineEdit* edFAX = nullptr;
    QLineEdit* edEmail = nullptr;
    QLineEdit* edFakelosAE = nullptr;
    QLineEdit* edAddress = nullptr;
    // The older list files' commands and amounts (never shown).
    QGroupBox* gbOldLists = nullptr;
    TEditReal* edKEPYOLimit = nullptr;          // 300
    TEditReal* edLianikes = nullptr;            // 0
    TEditReal* edNoAnalitikaPelates = nullptr;  // 0
    QLineEdit* edEidos = nullptr;               // empty
    QPushButton* btCreateXrewstTim = nullptr;
    QPushButton* btViewDiskXrewst = nullptr;
    QPushButton* btViewDiskPist = nullptr;
    QPushButton* btPrintPerilipsi = nullptr;

    QString ListYear;  // "yyyy" of the last run's start date

    // Fills the period and the declarant from the open company.
    void LoadCompanyFields();
    // Sets the period to the chosen calendar quarter within the active fiscal year (see
    // kepyo/ListPeriods); both dates empty when the year holds no day of it.
    void rgTriminoClick();
    // Checks the period, prepares the folders and the file's name, asks before overwriting,
    // writes the file for the list year and offers its workbook.
    void btNewMYF2014Click();

    // The older list files: checks the period, prepares the folders, asks before overwriting,
    // writes the four files and offers to copy the DOS Greek pair to the export folder.
    void btCreateXrewstTimClick();
    // Writes the four files of the period into the list folder; false (after its message) when
    // nothing was written.
    bool WriteKepyoFiles();
    // Copy "IL01" or "IL01.PIS" into the export folder (it stands in for the diskette).
    bool CopyDebitFileToDiskette();
    bool CopyCreditFileToDiskette();
    // The viewer over "IL01_WEB" or over "IL01_WEB.PIS".
    void btViewDiskXrewstClick();
    void btViewDiskPistClick();
    // The cover sheet that goes with the files.
    void btPrintPerilipsiClick();
    // "KEPYO/<AFM>/<ListYear>" under the data root; empty when the tax number would leave it.
    QString legacyFolder() const;

    // The list's file of a period, relative to the data root:
    // "KEPYO/<AFM>/<year>/MYF_APO_MINA_<mm>_EOS_MINA_<mm>.xml".
    QString listFileName(const QString& sm, const QString& em) const;

private:
    void viewLegacyFile(bool credit);
    EntryKeys* m_keys = nullptr;
};

}  // namespace vlt::kepyo
