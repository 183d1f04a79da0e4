#pragma once
// "Φ1": the annual clearance return of tax year 2010 on its two pages, 225 box edits. Its kind
// mark sb009_1 (caption "1") is a fixed group of its own: pressed, the return is "Τροποποιητική".
#include "vat/ReturnForm.h"

namespace vlt::vat {

class TfiF1 : public TReturnForm {
    Q_OBJECT
public:
    explicit TfiF1(QWidget* parent = nullptr);

    F1Rec& F1() { return static_cast<F1Rec&>(record()); }
    QString descrFromControls() const override;

    // Fills the record for a new return from the books of the fiscal year and its stored periodic
    // returns; the lines that no box receives are listed in one message. carriedAmount is not used.
    void ComputeFromBooks(int xrisiCode, double carriedAmount);
    void AutoCalcVat() override;

    static FormTraits traits();

protected:
    bool printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath) override;
};

}  // namespace vlt::vat
