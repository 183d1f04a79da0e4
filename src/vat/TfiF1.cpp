/*
 * The Φ1 window of tax year 2010. Its traits and the 2010 page table set up the base return form
 * around an F1Rec record, and the computation and the automatic VAT both pass F1Year::Y2010.
 */
#include "vat/TfiF1.h"

#include <QToolButton>

#include "core/Session.h"
#include "vat/F1Computation.h"
#include "vat/F1Printout.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {

FormTraits TfiF1::traits() {
    FormTraits s;
    s.objectName = QStringLiteral("fiF1");
    s.caption = QStringLiteral("Φ1");
    s.pageControl = QStringLiteral("pcF1");
    // The record is not cleared first; the edit named in unwatchedEdits is left out of change
    // tracking.
    s.clearRecordFirst = false;
    s.unwatchedEdits = {QStringLiteral("edEkprFatherName")};
    s.pdfName = QStringLiteral("F1.pdf");
    return s;
}

TfiF1::TfiF1(QWidget* parent) : TReturnForm(traits(), f1PageTable(), std::make_unique<F1Rec>(), parent) {
    Portal->attach(*this);
}

QString TfiF1::descrFromControls() const {
    const QToolButton* b = speedButton(QStringLiteral("sb009_1"));
    // A pressed kind mark sb009_1 gives the amending description; a missing button counts as not
    // pressed.
    return b && b->isChecked() ? descrAmending() : descrInitial();
}

void TfiF1::ComputeFromBooks(int xrisiCode, double carriedAmount) {
    ComputeF1FromBooksShown(F1Year::Y2010, F1(), xrisiCode, carriedAmount, this,
                            [this](ReturnRecord& r) { calculateAsShown(r); });
}

void TfiF1::AutoCalcVat() { AutoCalcF1(F1Year::Y2010, F1()); }

bool TfiF1::printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath) {
    F1Printout out(F1(), Session::current().CurrentCompany, options.Logistis, options.chosenAccountant());
    // An empty pdfPath sends the pages to the session's printer. Otherwise the PDF is written, and
    // writtenOrSaid's result is returned.
    if (pdfPath.isEmpty()) {
        out.print(pages, Session::current().PrintSetup);
        return true;
    }
    return writtenOrSaid(out.writePdf(pages, pdfPath), pdfPath, this);
}

}  // namespace vlt::vat
