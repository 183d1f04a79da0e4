// The journal by document's printout: the print-type dialog, the two commands, the text files
// and TPrnBook, and the output (the A3 report form or the print queue) or the preview.
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "books/BookTextReport.h"
#include "books/JournalPrintout.h"
#include "books/TextPrintout.h"
#include "books/TfiBookEEByParast.h"
#include "books/TfiBookEEPreView.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/report/Printout.h"

namespace vlt::books {

// The dialog opens with the both-sides option chosen. The print button accepts and Έξοδος rejects,
// and PrintJournal reads rgPrintType's index only after an accepted run.
TfiBookEEByParastPrnType::TfiBookEEByParastPrnType(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiBookEEByParastPrnType"));
    setWindowTitle(QStringLiteral("Καθορισμός Παραμέτρων Εκτύπωσης"));
    rgPrintType = new TRadioGroupBox(QStringLiteral("Τρόπος Εκτύπωσης"),
                                     {QStringLiteral("ΕΣΟΔΩΝ - ΕΞΟΔΩΝ (η εκτύπωση θα περιλαμβάνει ΕΣΟΔΑ και ΕΞΟΔΑ)"),
                                      QStringLiteral("ΕΣΟΔΩΝ (η εκτύπωση θα περιλαμβάνει μόνο ΕΣΟΔΑ)"),
                                      QStringLiteral("ΕΞΟΔΩΝ (η εκτύπωση θα περιλαμβάνει μόνο ΕΞΟΔΑ)")},
                                     this);
    rgPrintType->setObjectName(QStringLiteral("rgPrintType"));
    rgPrintType->setItemIndex(0);
    btPrintBookType = new QPushButton(QStringLiteral("Εκτύπωση"), this);
    btPrintBookType->setObjectName(QStringLiteral("btPrintBookType"));
    btExit = new QPushButton(QStringLiteral("Έξοδος"), this);
    btExit->setObjectName(QStringLiteral("btExit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btPrintBookType);
    buttons->addWidget(btExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgPrintType);
    layout->addLayout(buttons);
    connect(btPrintBookType, &QPushButton::clicked, this, &QDialog::accept);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
}

void TfiBookEEByParast::miPrintClick() { runPrintCommand(false); }
void TfiBookEEByParast::miPreviewClick() { runPrintCommand(true); }

// Both commands share this path. Print parameters must load first, or a warning shows and nothing
// else runs. A negative BookBranchCode is clamped to 0, so it loads the parameters of code 0. The
// titles question comes before PrintJournal's own print-type dialog.
void TfiBookEEByParast::runPrintCommand(bool preview) {
    Session& s = session();
    if (!LoadPrintParams(s.CurrentCompany.CurrentXrisiCode, std::max(0, m_main.BookBranchCode))) {
        Dialogs::message(QStringLiteral("Δεν έχετε ορίσει παραμέτρους εκτύπωσης της εταιρείας. Από το menu \"Εταιρείες\" "
                                        "εκτελέστε την αντίστοιχη εντολή."),
                         Icon::Warning, this);
        return;
    }
    // The width comes from the paper size that LoadPrintParams has just put in the session, so it
    // follows the branch's parameters.
    JournalLineWidth = journalLineWidth(s.PrintParams.PaperSize);
    PrintTitles = Dialogs::ask(QStringLiteral("Θέλετε να συμπεριληφθούν στην εκτύπωση οι τίτλοι;"), Buttons::YesNo, this) ==
                  Answer::Yes;
    const bool written = PrintJournal(PrintTitles, preview);
    // The preview shows the Windows text file only when something was written and every chosen
    // side fitted the paper.
    if (written && preview && !PaperSizeError) {
        TfiBookEEPreView view(this);
        view.loadFile(textPrintFile('W', s.CurrentCompany.AFM.str()));
        Dialogs::execModal(view);
    }
}

bool TfiBookEEByParast::PrintJournal(bool Titles, bool PreviewOnly) {
    Session& s = session();
    const EdraRec& c = s.CurrentCompany;
    // Both sides in the kind of grid that the active side's tab shows.
    const QTabWidget* sideTabs = PageControl1->currentIndex() == 0 ? PageControl2 : PageControl3;
    // Tab index 0 is the detailed grid and any other index is the summary. For example, with the
    // expense page active and its summary tab shown, both sides print as summaries.
    const bool detailed = sideTabs->currentIndex() == 0;
    const TextTable income = textTableOf(detailed ? incomeDetail() : incomeSummary());
    const TextTable expense = textTableOf(detailed ? expenseDetail() : expenseSummary());

    TfiBookEEByParastPrnType type(this);
    // Leaving the dialog returns false before any file is opened.
    if (Dialogs::execModal(type) != QDialog::Accepted) return false;
    // 0 prints both sides, 1 income only and 2 expense only; each side below is skipped on the
    // other side's index.
    const int chosen = type.rgPrintType->ItemIndex();

    JournalPrintSettings st;
    st.lineWidth = JournalLineWidth;
    st.titles = Titles;
    st.afm = c.AFM.str();
    st.companyName = c.CompanyName.str().isEmpty() ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str() : c.CompanyName.str();
    st.actDescr = c.ActDescr.str();
    st.doy = c.SubmitDoy.str();
    st.branchDescr = m_main.BookBranchDescr;
    st.periodStart = PrintStartDate;
    st.periodEnd = PrintEndDate;

    const QString dos = textPrintFile('D', st.afm);
    TextPrintout out;
    if (!out.open(dos, textPrintFile('W', st.afm))) {
        Dialogs::error(out.errorText(), this);
        return false;
    }
    // This is reset on each run so an overflow from an earlier printout does not block this one.
    PaperSizeError = false;
    // Side 1 is income and side 2 expense. A side that does not fit sets the error, but writing
    // goes on, so the other side is still written.
    if (chosen != 2 && !PrintJournalSideText(out, income, 1, st, this)) PaperSizeError = true;
    if (chosen != 1 && !PrintJournalSideText(out, expense, 2, st, this)) PaperSizeError = true;
    out.emptyLine();
    if (!out.close()) {
        Dialogs::error(out.errorText(), this);
        return false;
    }
    // TPrnBook gets the lines just written; a failure there is reported by guarded and ends with
    // false.
    if (!guarded(this, [&] { FillTPrnBook(dmTables().db(), out.lines()); })) return false;
    // A preview reads the text file, so nothing is output here.
    if (PreviewOnly) return true;

    // Printer type 2 goes through the print dialog and the A3 report form even after a paper-size
    // error. A cancelled print dialog still returns true, since the files were written.
    if (s.PrintParams.PrinterType == 2) {
        if (!m_main.PrintDialog.Execute(this)) return true;
        BookTextReport form;
        form.lines = readTPrnBook(dmTables().db());
        form.a3 = true;
        form.title = QStringLiteral("Εκτύπωση Βιβλίου Εσόδων - Εξόδων ανά Παραστατικό");
        report::runPreview(
            s.PrintSetup, this,
            [&form](QPrinter& printer) {
                const report::PageSpan span = report::printedPages(printer);
                return form.paint(printer, span.from, span.to);
            },
            [&form](QPrinter& printer) {
                form.preparePrinter(printer);
                printer.setDocName(form.title);
            });
    } else if (!PaperSizeError) {
        // Any other printer type sends the DOS file to the queue only when every chosen side
        // fitted.
        sendToPrintQueue(dos, this);
    }
    return true;
}

}  // namespace vlt::books
