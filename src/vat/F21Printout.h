#pragma once
// The F2 printout of periods up to 2015/03/31, its single page: the form's page 1 drawn with one
// label per box, per character box and per X mark, named as the printed form names them, with
// the declarant and the accountant chosen in the print options.
#include <QHash>
#include <QString>

#include "vat/ReturnPrintouts.h"

namespace vlt::vat {

// The printed page: labels named "edAFM1", "ed008Trimino2", "edF2301", "qrLog1", ...
const PageTable& f21PrintTable();

class TfiEntypoF21Prn : public SignedReturnPage {
public:
    // accountant: the slot (1 or 2) whose details are printed; any other blanks the block.
    TfiEntypoF21Prn(const ReturnRecord& rec, const EdraRec& company, const LogistisData& logistis, int accountant)
        : SignedReturnPage(rec, company, logistis, accountant) {}

    const PageTable& printTable() const override { return f21PrintTable(); }
    // The report's title, the print job's name.
    QString title() const override { return QStringLiteral("Φ2 Σελ.1"); }
    QHash<QString, QString> fill() const override { return FillF21Printout(); }
    // FillF21Printout: the labels' texts by lower-case name (zero amounts empty).
    QHash<QString, QString> FillF21Printout() const { return fillSigned(false); }
};

}  // namespace vlt::vat
