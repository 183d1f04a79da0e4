#pragma once
// "Φ2": the periodic VAT return of companies with books of category B or C, for periods that
// start by 2015/03/31, on two pages (218 box edits; 981..986 and 991..996 kept out of sight).
// Page 2 takes input only for a company with books of both categories. The X-boxes of 010, 012
// and 504 stay down once pressed; a box of 012 enables the edits that depend on it.
//
// The return command creates the form, sets CarriedDebit, fills the record (ComputeFromBooks or
// ComputeFromBooks2010 for a new return, a stored row otherwise) and then calls ClearEdits,
// ClearSpeedButtons, RecordToControls and RecalculateReturn.
#include <array>

#include "vat/F2Computation.h"
#include "vat/ReturnForm.h"

class QCheckBox;

namespace vlt::vat {

const PageTable& f2PageTable();

class TfiF2 : public TReturnForm {
    Q_OBJECT
public:
    explicit TfiF2(QWidget* parent = nullptr);

    F2Rec& F2() { return static_cast<F2Rec&>(record()); }

    // The amounts the computation from the books keeps beside the record; the members below
    // name them.
    F2BooksVat Books;
    double& BooksOutputVat = Books.BooksOutputVat;
    double& BooksInputVat = Books.BooksInputVat;
    double& AccountsTo402 = Books.AccountsTo402;
    double& CarriedDebit = Books.CarriedDebit;
    std::array<double, 6>& LineOutputVat = Books.LineOutputVat;
    std::array<double, 6>& LineInputVat = Books.LineInputVat;
    // The rates of the last calculation (GetVatRates at DateApo).
    std::array<double, 6> VatRates{};
    // The open company's book category (1, 2 or 3), taken from the main window at creation.
    int CompanyBookCategory = 0;

    QCheckBox* cbCalc402_412 = nullptr;

    // Fill the record from the books (dates "dd/mm/yyyy"); what the return cannot hold is shown
    // in one message. False when a storage error stopped it (its message shown).
    bool ComputeFromBooks(int XrisiCode, int Period, const QString& StartDate, const QString& EndDate,
                          double PreviousCredit, double InitialDebit, double CarriedDebit);
    bool ComputeFromBooks2010(int XrisiCode, int Period, const QString& StartDate, const QString& EndDate,
                              double PreviousCredit, double InitialDebit, double CarriedDebit);

    void AutoCalcVat() override;
    QString descrFromControls() const override;

    // Page 2 editable or not, by the company's book category.
    void applyBookCategory(int category);
    void sb012Click();
    void cbCalc402_412Click();
    // The print and preview entries: print options, printer dialog, the one page (the PDF choice
    // of the options writes "F2.pdf" in the data root and opens it).
    void miPrintClick();
    void miPreviewClick();

    static FormTraits traits();

protected:
    bool printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath) override;
    int printablePages() const override { return 1; }

private:
    bool computeFromBooks(bool twoSets, int XrisiCode, int Period, const QString& StartDate, const QString& EndDate,
                          double PreviousCredit, double InitialDebit, double CarriedDebit);
    void portalTabShown();
    void printOrPreview(bool preview);
};

}  // namespace vlt::vat
