#pragma once
// "Φ3": the quarterly VAT return of companies with books of category A, on two pages: page 1 the
// header, outputs, inputs and the settlement with the late-filing surcharge and the amount
// payable in words; page 2 the tables Β1, Β2 and Γ1 from which the outputs follow. Every X-box
// group clears; a pair of table Β2 marks the coefficient the calculation chose.
//
// The return command creates the form, fills the record (ComputeFromBooks or
// ComputeFromBooks2010 for a new return, a stored row otherwise) and then calls ClearEdits,
// ClearSpeedButtons, RecordToControls and RecalculateReturn. Every exit from an amount edit (or
// from edEkproth) recalculates the whole return.
#include <array>

#include "vat/F3Computation.h"
#include "vat/ReturnForm.h"

class QCheckBox;

namespace vlt::vat {

const PageTable& f3PageTable();

class TfiF3 : public TReturnForm {
    Q_OBJECT
public:
    explicit TfiF3(QWidget* parent = nullptr);

    F3Rec& F3() { return static_cast<F3Rec&>(record()); }

    // What the computation from the books leaves beside the record; the members below name them.
    F3ReturnSums Sums;
    double& BooksOutputVat = Sums.BooksOutputVat;
    double& BooksInputVat = Sums.BooksInputVat;
    double& BooksOtherAdditions = Sums.BooksOtherAdditions;
    std::array<double, 6>& OldRatesOutputVat = Sums.OldRatesOutputVat;
    std::array<double, 6>& OldRatesInputVat = Sums.OldRatesInputVat;
    std::array<double, 6> VatRates{};

    bool& ReturnChanged = Modified;
    bool& ReturnEditable = SaveAllowed;

    QCheckBox* cbCalc402_412 = nullptr;

    // Fill the record for a new return (dates "dd/mm/yyyy"); the activities and rates that the
    // tables of page 2 have no row for are named in one message. False when the computation
    // stopped (its message shown): the record is not to be shown.
    bool ComputeFromBooks(int XrisiCode, int Period, const QString& DateFrom, const QString& DateTo,
                          double CarriedCredit, double PreviousDebit, double Box412Amount);
    bool ComputeFromBooks2010(int XrisiCode, int Period, const QString& DateFrom, const QString& DateTo,
                              double CarriedCredit, double PreviousDebit, double Box412Amount);

    void AutoCalcVat() override;
    QString descrFromControls() const override;
    void sb012Click();
    void cbCalc402_412Click();

    static FormTraits traits();

protected:
    void afterRecordToControls() override;
    // Page 1 and page 2, each its own print job ("Φ3 Σελ.1", "Φ3 Σελ.2"), or both into the PDF.
    // Preview does nothing.
    bool printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath) override;

private:
    bool computeFromBooks(bool transitional, int XrisiCode, int Period, const QString& DateFrom,
                          const QString& DateTo, double CarriedCredit, double PreviousDebit, double Box412Amount);
};

}  // namespace vlt::vat
