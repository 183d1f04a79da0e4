// The monthly book window's printouts: the six commands of its Print and Preview menus, the text
// files and TPrnBook, the output (report form or print queue) and, after a certified print, the
// numbering and the month's finalisation.
#include <QPrinter>

#include "books/BookFinalisation.h"
#include "books/BookPrintout.h"
#include "books/BookTextReport.h"
#include "books/TextPrintout.h"
#include "books/TfiBookEE.h"
#include "books/TfiBookEEPreView.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "platform/report/Printout.h"

namespace vlt::books {

namespace {

QString noRightsMessage() {
    return QStringLiteral(
        "Δεν έχετε δικαίωμα για αυτήν την εργασία. Παρακαλούμε επικοινωνείστε με τον διαχειριστή της εφαρμογής");
}
QString noPrintParamsMessage() {
    return QStringLiteral(
        "Δεν έχετε ορίσει παραμέτρους εκτύπωσης της εταιρείας. Από το menu \"Εταιρείες\" εκτελέστε την αντίστοιχη εντολή.");
}

// The name falls back to the last name and name, joined by a space, when CompanyName is empty.
QString companyName(const EdraRec& c) {
    return c.CompanyName.str().isEmpty() ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str() : c.CompanyName.str();
}

}  // namespace

void TfiBookEE::miPrintAtBookClick() { runPrintCommand(PrintCommand::AtBook); }
void TfiBookEE::miPrintAtPaperClick() { runPrintCommand(PrintCommand::AtPaper); }
void TfiBookEE::miPrintAnalytikaClick() { runPrintCommand(PrintCommand::Analytika); }
void TfiBookEE::miPreviewAtBookClick() { runPrintCommand(PrintCommand::PreviewAtBook); }
void TfiBookEE::miPreviewAtPaperClick() { runPrintCommand(PrintCommand::PreviewAtPaper); }
void TfiBookEE::miPreviewAnalytikaClick() { runPrintCommand(PrintCommand::PreviewAnalytika); }

// Only the AtBook command needs the "I" right. Print parameters must then load for the chosen
// branch, or a warning ends the command before any file is written.
void TfiBookEE::runPrintCommand(PrintCommand command) {
    Session& s = session();
    if (command == PrintCommand::AtBook && !rightsAllow(s.CurrentUser.Rights.str(), QStringLiteral("I"))) {
        Dialogs::message(noRightsMessage(), Icon::Warning, this);
        return;
    }
    if (!LoadPrintParams(s.CurrentCompany.CurrentXrisiCode, m_main.BookBranchCode)) {
        Dialogs::message(noPrintParamsMessage(), Icon::Warning, this);
        return;
    }
    if (command == PrintCommand::AtPaper) {
        // The flag is reset before asking, and the question is asked only for AtPaper on printer
        // type 1. A No sends PrintBook to the report form instead of the print queue.
        NoContinuousPaper = false;
        if (s.PrintParams.PrinterType == 1 &&
            Dialogs::ask(QStringLiteral("Θέλετε η εκτύπωση να γίνει σε συνεχόμενο μηχανογραφικό χαρτί;"), Buttons::YesNo,
                         this) == Answer::No)
            NoContinuousPaper = true;
    }
    // The width depends on printer type, the plain-paper choice and paper size, so it is set after
    // the question and before any PrintBook.
    PrintLineWidth = printLineWidth(SetPrintLineWidth(s.PrintParams.PrinterType, NoContinuousPaper), s.PrintParams.PaperSize);
    bool written = false;
    // The arguments are provisional, per document and preview only. AtBook is the certified print,
    // AtPaper is provisional and Analytika is provisional per document; each preview mirrors its
    // print.
    switch (command) {
    case PrintCommand::AtBook: written = PrintBook(false, false, false); break;
    case PrintCommand::AtPaper: written = PrintBook(true, false, false); break;
    case PrintCommand::Analytika: written = PrintBook(true, true, false); break;
    case PrintCommand::PreviewAtBook: written = PrintBook(false, false, true); break;
    case PrintCommand::PreviewAtPaper: written = PrintBook(true, false, true); break;
    case PrintCommand::PreviewAnalytika: written = PrintBook(true, true, true); break;
    }
    // The flag is cleared after the run so the next command starts from continuous paper.
    NoContinuousPaper = false;
    // Only the three preview commands open the preview, and only when PrintBook wrote the files.
    if (written && (command == PrintCommand::PreviewAtBook || command == PrintCommand::PreviewAtPaper ||
                    command == PrintCommand::PreviewAnalytika)) {
        TfiBookEEPreView preview(this);
        preview.loadFile(textPrintFile('W', s.CurrentCompany.AFM.str()));
        Dialogs::execModal(preview);
    }
}

// The period comes from the month the chooser stored in the main window.
BookPrintSettings TfiBookEE::printSettings(bool provisional, bool perDocument) const {
    const Session& s = session();
    BookPrintSettings st;
    st.provisional = provisional;
    st.perDocument = perDocument;
    st.printerType = s.PrintParams.PrinterType;
    st.paperSize = s.PrintParams.PaperSize;
    st.lineWidth = PrintLineWidth;
    st.category = m_main.BookBranchCategory;
    st.afm = s.CurrentCompany.AFM.str();
    st.companyName = companyName(s.CurrentCompany);
    st.actDescr = s.CurrentCompany.ActDescr.str();
    st.branchDescr = m_main.BookBranchDescr;
    st.periodStart = m_main.PeriodStartDate.str();
    st.periodEnd = m_main.PeriodEndDate.str();
    return st;
}

// `TfiBookEE.PrintBook`.
bool TfiBookEE::PrintBook(bool provisional, bool perDocument, bool previewOnly) {
    const BookPrintSettings st = printSettings(provisional, perDocument);
    // Per-document printouts take the detail grids and the others take the print grids.
    const TextTable income = textTableOf(perDocument ? m_book.income.detail : m_book.income.print);
    const TextTable expense = textTableOf(perDocument ? m_book.expense.detail : m_book.expense.print);
    const QString dos = textPrintFile('D', st.afm);
    TextPrintout out;
    if (!out.open(dos, textPrintFile('W', st.afm))) {
        Dialogs::error(out.errorText(), this);
        return false;
    }
    WriteBookSides(out, income, expense, st);
    if (!out.close()) {
        Dialogs::error(out.errorText(), this);
        return false;
    }
    Database& db = dmTables().db();
    if (!guarded(this, [&] { FillTPrnBook(db, out.lines()); })) return false;
    // A preview stops once TPrnBook holds the lines; the caller then shows the text file.
    if (previewOnly) return true;

    bool sent = false;
    // With no entries nothing is sent. Otherwise printer type 2 or the plain-paper choice uses the
    // report form, and any other case queues the DOS file.
    if (HasBookEntries) {
        if (st.printerType == 2 || NoContinuousPaper) sent = printReportForm();
        else sent = sendToPrintQueue(dos, this);
    }
    // The certified print numbers the entries and asks the finalisation question only after an
    // output that was sent; a month without entries has nothing to print and still gets its
    // question.
    if (!provisional && (sent || !HasBookEntries)) {
        const BookFinalisationMonth month = chosenFinalisationMonth(m_main);
        // Numbering runs only after a sent output, and the finalisation dates are reloaded only
        // when numbering raised no error. The finalisation question is asked either way.
        if (sent && guarded(this, [&] { NumberBookEntries(db, month); })) LoadOristikDates(month.xrisiCode);
        FinaliseBookMonth(db, month, HasBookEntries, false, this);
        RecomputeBook();  // the month's new numbers and finalisation
    }
    return true;
}

// This returns true only when the print dialog and then the preview dialog are both accepted, and
// only then does a certified print number its entries.
bool TfiBookEE::printReportForm() {
    Session& s = session();
    if (!m_main.PrintDialog.Execute(this)) return false;
    BookTextReport form;
    form.lines = readTPrnBook(dmTables().db());
    form.a3 = s.PrintParams.PaperSize == 2;
    // The company block is offered only when the paper is not A3 (PaperSize 2).
    if (!form.a3 &&
        Dialogs::ask(QStringLiteral("Θέλετε να εκτυπωθούν τα στοιχεία της εταιρείας;"), Buttons::YesNo, this) == Answer::Yes) {
        form.companyBlock = true;
        form.afm = s.CurrentCompany.AFM.str();
        form.bigName = companyName(s.CurrentCompany);
        form.doy = s.CurrentCompany.SubmitDoy.str();
    }
    const int result = report::runPreview(
        s.PrintSetup, this,
        [&form](QPrinter& printer) {
            const report::PageSpan span = report::printedPages(printer);
            return form.paint(printer, span.from, span.to);
        },
        [&form](QPrinter& printer) {
            form.preparePrinter(printer);
            printer.setDocName(QStringLiteral("Εκτύπωση Βιβλίου Εσόδων - Εξόδων"));
        });
    return result == QDialog::Accepted;
}

}  // namespace vlt::books
