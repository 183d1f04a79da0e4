#pragma once
// "Φ2" of the periods from 2015/04/01: four layouts of one form, chosen by the period's start
// (TfiF2_2015, TfiF2_2015_New, TfiF2_2016, TfiF2_2016_New). One page with an amount edit over
// every box of the layout (377, 981..986 and 991..996 kept out of sight), and the tax-portal tab.
// The X-boxes of 010/012, 504 and 523 stay down once pressed; the months, quarters and 011 clear.
//
// The return command creates the form, may hide or press sb010_1 or sb012_1, sets
// CarriedSmallDebit, fills the record (ComputeFromBooks for a new return, a stored row otherwise)
// and then calls ClearEdits, ClearSpeedButtons, RecordToControls and RecalculateReturn.
// Every exit from an amount edit recalculates the whole return.
#include <array>
#include <memory>

#include "vat/F2Computation2015.h"
#include "vat/ReturnForm.h"
#include "vat/ReturnPortal.h"

class QCheckBox;
class QLabel;

namespace vlt::vat {

struct LogistisData;
struct F2PrintedRates;

const PageTable& f2PageTable2015(F2Layout layout);
// The fonts the layout's form draws on the screen: its pages' (screenFontsOf) and the rates'
// labels beside their bases.
QList<QFont> f2ScreenFonts(F2Layout layout);

class TfiF2Periodic : public TReturnForm {
    Q_OBJECT
public:
    F2Layout layout() const { return m_layout; }
    F2Rec& F2() { return static_cast<F2Rec&>(record()); }

    // What the computation from the books leaves beside the record, and the small debit carried
    // from the previous period; the members below name them.
    F2ReturnSums Sums;
    double& BooksOutputVat = Sums.BooksOutputVat;
    double& BooksInputVat = Sums.BooksInputVat;
    double& BooksOtherAdditions = Sums.BooksOtherAdditions;
    double& TurnoverExclusion = Sums.TurnoverExclusion;
    double& CarriedSmallDebit = Sums.CarriedSmallDebit;
    // The rates of the last calculation.
    std::array<double, 6> VatRates{};

    // ReturnChanged and ReturnEditable of the return command are the form's Modified and
    // SaveAllowed.
    bool& ReturnChanged = Modified;
    bool& ReturnEditable = SaveAllowed;

    QCheckBox* cbCalc402_412 = nullptr;
    QLabel* lbFPACode305 = nullptr;  // rate labels of 305 and 302 (not on the 2015 layout)
    QLabel* lbFPACode302 = nullptr;

    // Fills the record for a new return from the books (dates "dd/mm/yyyy"): boxes 401, 403 and
    // 412 take the three amounts. A routing code that is no number stops with its message, and
    // the result is false: the record is not to be shown.
    bool ComputeFromBooks(int XrisiCode, int Period, const QString& DateFrom, const QString& DateTo,
                          double CarriedCredit, double PreviousDebit, double Box412Amount);

    void AutoCalcVat() override;
    QString descrFromControls() const override;
    void cbCalc402_412Click();

    // Print and Preview: the print options, then the printer dialog and the page on paper or in
    // the preview; the options' PDF choice writes "F2.pdf" in the data root and opens it. The
    // preview of TfiF2_2016_New is that PDF, written without asking anything.
    void miPrintClick();
    void miPreviewClick();
    // The rates the printed page shows beside 303 and 306: those at the calculation's rate date,
    // with the ones the reading refuses as stored.
    F2PrintedRates printedRates();

    // A return being created (the chooser set one of the main window's NewF2 members): box 312
    // follows box 311.
    static bool isNewReturn();

protected:
    TfiF2Periodic(F2Layout layout, QWidget* parent);
    void closeEvent(QCloseEvent* e) override;
    // The portal's part of the close: before the question (TfiF2_2016) and after it
    // (TfiF2_2016_New).
    virtual void closeBrowserFirst() {}
    virtual void portalLogoutOnClose() {}

private:
    void printOrPreview(bool preview);
    // Writes the page into "F2.pdf" in the data root and opens it; a file that cannot be written
    // is said and not opened.
    void exportPdf(const LogistisData& logistis, int accountant);

    F2Layout m_layout;
};

class TfiF2_2015 : public TfiF2Periodic {
    Q_OBJECT
public:
    explicit TfiF2_2015(QWidget* parent = nullptr) : TfiF2Periodic(F2Layout::TfiF2_2015, parent) {}
};

class TfiF2_2015_New : public TfiF2Periodic {
    Q_OBJECT
public:
    explicit TfiF2_2015_New(QWidget* parent = nullptr) : TfiF2Periodic(F2Layout::TfiF2_2015_New, parent) {}
};

class TfiF2_2016 : public TfiF2Periodic {
    Q_OBJECT
public:
    explicit TfiF2_2016(QWidget* parent = nullptr) : TfiF2Periodic(F2Layout::TfiF2_2016, parent) {}
    void CloseBrowser();

protected:
    void closeBrowserFirst() override { CloseBrowser(); }
};

class TfiF2_2016_New : public TfiF2Periodic {
    Q_OBJECT
public:
    explicit TfiF2_2016_New(QWidget* parent = nullptr) : TfiF2Periodic(F2Layout::TfiF2_2016_New, parent) {}
    void CloseBrowser();

protected:
    void portalLogoutOnClose() override;
};

// The form of a layout, created without a parent.
std::unique_ptr<TfiF2Periodic> makeF2Form(F2Layout layout);

}  // namespace vlt::vat
