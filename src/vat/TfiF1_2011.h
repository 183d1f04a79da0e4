#pragma once
// "Φ1" of tax years 2011 to 2014 (TfiF1_2011) and of tax year 2016 (TfiF1_2016): the 2010 form with
// another second page, 188 box edits. On page 2 the code printed beside a rate row is the official
// form's, which is not always the index of the edit that holds it (printed 301 is entry 601).
#include "vat/F1Computation.h"
#include "vat/ReturnForm.h"

namespace vlt::vat {

class TfiF1_2011 : public TReturnForm {
    Q_OBJECT
public:
    explicit TfiF1_2011(QWidget* parent = nullptr);

    F1Rec& F1() { return static_cast<F1Rec&>(record()); }
    QString descrFromControls() const override;

    // Fills the record for a new return from the books and the year's stored periodic returns;
    // the lines that no box receives are listed in one message. carriedAmount is not used.
    void ComputeFromBooks(int xrisiCode, double carriedAmount);
    void AutoCalcVat() override;
    int SalesRateToBoxCode(const QString& parDate, double rate) const;
    int RateToBoxCode(int kind, const QString& parDate, double rate) const;

    F1Year year() const { return m_year; }

protected:
    TfiF1_2011(const PageTable& pages, F1Year year, QWidget* parent);
    bool printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath) override;

private:
    F1Year m_year;
};

class TfiF1_2016 : public TfiF1_2011 {
    Q_OBJECT
public:
    explicit TfiF1_2016(QWidget* parent = nullptr);
};

}  // namespace vlt::vat
