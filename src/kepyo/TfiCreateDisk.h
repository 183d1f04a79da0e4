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

    QString ListYear;  // "yyyy" of the last run's start date

    // Fills the period and the declarant from the open company.
    void LoadCompanyFields();
    // Sets the period to the chosen quarter of the fiscal year's start year.
    void rgTriminoClick();
    // Checks the period, prepares the folders and the file's name, asks before overwriting,
    // writes the file for the list year and offers its workbook.
    void btNewMYF2014Click();

    // The list's file of a period, relative to the data root:
    // "KEPYO/<AFM>/<year>/MYF_APO_MINA_<mm>_EOS_MINA_<mm>.xml".
    QString listFileName(const QString& sm, const QString& em) const;

private:
    EntryKeys* m_keys = nullptr;
};

}  // namespace vlt::kepyo
