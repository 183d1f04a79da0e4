// The print and preview commands of the periodic return windows from April 2015 (the F2 layouts
// and the F3): the print options, the printer dialog, and the printed pages on paper, in the
// preview or in a PDF in the data root opened in the desktop's viewer.
#include <QUrl>
#include <memory>

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "vat/ReturnPrintouts.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/TfiPrnParams.h"

namespace vlt::vat {

namespace {

// The printed F2 page of a layout: the 2015 form, or the later form with the rates beside 303
// and 306.
std::unique_ptr<TfiEntypoF21Prn_2015> f21PageOf(TfiF2Periodic& f, const LogistisData& logistis, int accountant) {
    const EdraRec& company = Session::current().CurrentCompany;
    if (f.layout() == F2Layout::TfiF2_2015)
        return std::make_unique<TfiEntypoF21Prn_2015>(f.F2(), company, logistis, accountant);
    return std::make_unique<TfiEntypoF21Prn_2015_New>(f.F2(), company, logistis, accountant, f.printedRates());
}

// Opens a written PDF; one that could not be written is said and not opened.
void openWrittenPdf(bool written, const QString& path, QWidget* parent) {
    if (writtenOrSaid(written, path, parent)) shell::openWritten(path, parent);
}

}  // namespace

F2PrintedRates TfiF2Periodic::printedRates() {
    F2PrintedRates printed;
    if (TdmTables* dm = Session::current().dmTables)
        dm->GetVatRates(f2RateDate(m_layout, F2(), Sums), printed.rates, printed.unread);
    return printed;
}

void TfiF2Periodic::miPrintClick() { printOrPreview(false); }

void TfiF2Periodic::miPreviewClick() {
    if (m_layout == F2Layout::TfiF2_2016_New) {
        // The preview is the PDF in the desktop's viewer; no options are asked, so no accountant
        // is printed.
        exportPdf(LogistisData{}, 0);
        return;
    }
    printOrPreview(true);
}

void TfiF2Periodic::printOrPreview(bool preview) {
    TfiPrnParams options(this);
    if (Dialogs::execModal(options) != 1) return;
    if (options.ExportToPdf) {
        exportPdf(options.Logistis, options.chosenAccountant());
        return;
    }
    if (!choosePrinter()) return;
    ControlsToRecord();
    const auto page = f21PageOf(*this, options.Logistis, options.chosenAccountant());
    if (preview)
        page->preview(Session::current().PrintSetup, this);
    else
        page->print(Session::current().PrintSetup);
}

void TfiF2Periodic::exportPdf(const LogistisData& logistis, int accountant) {
    ControlsToRecord();
    const QString path = paths::dataRoot() + QStringLiteral("/F2.pdf");
    openWrittenPdf(f21PageOf(*this, logistis, accountant)->writePdf(path), path, this);
}

bool TfiF3::printPages(const QList<int>& pages, const TfiPrnParams& options, const QString& pdfPath) {
    const Session& s = Session::current();
    const TfiEntypoF31Prn page1(F3(), s.CurrentCompany, options.Logistis, options.chosenAccountant());
    const TfiEntypoF32Prn page2(F3());
    QList<const ReturnPrintPage*> chosen;
    if (pages.contains(1)) chosen << &page1;
    if (pages.contains(2)) chosen << &page2;
    if (!pdfPath.isEmpty()) {
        // The ticked pages into one file, which the print command then opens.
        return writtenOrSaid(writePagesPdf(chosen, pdfPath, QStringLiteral("Φ3")), pdfPath, this);
    }
    for (const ReturnPrintPage* p : chosen) p->print(s.PrintSetup);
    return true;
}

}  // namespace vlt::vat
