/*
 * Two dialogs. TfiErgoBook lists the projects of the current year, fills in the chosen project's
 * document date range and computes the cost book's rows, then previews or prints them as a report,
 * or writes them to a text file for an impact printer. TfiProBook collects the company texts and a
 * range of page numbers, then prints the numbered book pages either through the printer or as a
 * text file, depending on the company's print parameters. Both read the session's current company.
 * TfiErgoBook also writes the chosen project's period into the main window.
 */
#include "books/ErgoBookWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "books/ProBook.h"
#include "books/TextPrintout.h"
#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Schema.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"
#include "platform/report/Printout.h"
#include "platform/report/Report.h"

namespace vlt::books {

namespace {

// The company name when one is set, otherwise the surname and the first name joined by a blank.
QString companyName(const EdraRec& c) {
    return c.CompanyName.str().isEmpty() ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str() : c.CompanyName.str();
}

QString noPrintParamsMessage() {
    return QStringLiteral(
        "Δεν έχετε ορίσει παραμέτρους εκτύπωσης της εταιρείας. Από το menu \"Εταιρείες\" εκτελέστε την αντίστοιχη εντολή.");
}

}  // namespace

// ---- TfiErgoBook -----------------------------------------------------------------------------

TfiErgoBook::TfiErgoBook(TfiMain& fiMain, QWidget* parent) : QDialog(parent), m_main(fiMain) {
    setObjectName(QStringLiteral("fiErgoBook"));
    setWindowTitle(QStringLiteral("Βιβλίο Κοστολογίου Οικοδομών"));
    m_keys = new EntryKeys(this, {});
    cbYpokat = new QComboBox(this);
    cbYpokat->setObjectName(QStringLiteral("cbYpokat"));
    cbYpokat->setEditable(false);
    edBookStartDate = new TMaskEditDate(this);
    edBookStartDate->setObjectName(QStringLiteral("edBookStartDate"));
    edBookStartDate->setFullYear(true);
    edBookEndDate = new TMaskEditDate(this);
    edBookEndDate->setObjectName(QStringLiteral("edBookEndDate"));
    edBookEndDate->setFullYear(true);
    cbOnThewrimeno = new QCheckBox(QStringLiteral("Το βιβλίο να τυπωθεί σε θεωρημένο έντυπο"), this);
    cbOnThewrimeno->setObjectName(QStringLiteral("cbOnThewrimeno"));
    cbPrintOnKroystiko = new QCheckBox(QStringLiteral("Η εκτύπωση να γίνει σε κρουστικό εκτυπωτή"), this);
    cbPrintOnKroystiko->setObjectName(QStringLiteral("cbPrintOnKroystiko"));
    btBookPreview = makeButton(this, QStringLiteral("btBookPreview"), QStringLiteral("Προβολή Βιβλίου"));
    // The tags 1 (preview) and 2 (print) match the numbers the click handlers pass to
    // btBookPreviewClick.
    btBookPreview->setProperty("tag", 1);
    btBookPrint = makeButton(this, QStringLiteral("btBookPrint"), QStringLiteral("Εκτύπωση Βιβλίου"));
    btBookPrint->setProperty("tag", 2);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    for (QWidget* w : std::initializer_list<QWidget*>{cbYpokat, edBookStartDate, edBookEndDate}) m_keys->watch(w);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Έργο :"), cbYpokat);
    form->addRow(QStringLiteral("Από :"), edBookStartDate);
    form->addRow(QStringLiteral("Έως :"), edBookEndDate);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(cbOnThewrimeno);
    layout->addWidget(cbPrintOnKroystiko);
    layout->addLayout(buttonRow({btBookPreview, btBookPrint, btExit}));

    // `activated` fires only on the user's own choice, so the setCurrentIndex call in FormCreate
    // does not select a project.
    connect(cbYpokat, qOverload<int>(&QComboBox::activated), this, [this] { cbYpokatSelect(); });
    connect(btBookPreview, &QPushButton::clicked, this, [this] { btBookPreviewClick(1); });
    connect(btBookPrint, &QPushButton::clicked, this, [this] { btBookPreviewClick(2); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // FormCreate needs the combo box and the buttons created above.
    FormCreate();
}

void TfiErgoBook::FormCreate() {
    ProjectCode = 0;
    cbYpokat->clear();
    // The placeholder sits at index 0 with data 0, which cbYpokatSelect reads as "no project".
    cbYpokat->addItem(QStringLiteral("Επιλέξτε Έργο (Υποκατάστημα)"), 0);
    guarded(this, [this] {
        Database& db = dmTables().db();
        // Each item's data is the project's AA. The items follow AA order within the current year.
        db.forEach(QStringLiteral("SELECT AA, Descr FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, AA")
                       .arg(db.qualified(Scope::Company, QStringLiteral("Ypokat"))),
                   {session().CurrentCompany.CurrentXrisiCode}, [this](const Row& r) {
                       cbYpokat->addItem(r.text(1), int(r.integer(0)));
                       return true;
                   });
    });
    cbYpokat->setCurrentIndex(0);
    // Both buttons stay disabled until a project is chosen.
    btBookPreview->setEnabled(false);
    btBookPrint->setEnabled(false);
}

void TfiErgoBook::cbYpokatSelect() {
    // An index of 0 (the placeholder) or -1 (no current item) gives project 0.
    ProjectCode = cbYpokat->currentIndex() <= 0 ? 0 : cbYpokat->currentData().toInt();
    if (ProjectCode == 0) {
        btBookPreview->setEnabled(false);
        btBookPrint->setEnabled(false);
        edBookStartDate->setDateStr({});
        edBookEndDate->setDateStr({});
        return;
    }
    btBookPreview->setEnabled(true);
    btBookPrint->setEnabled(true);
    // The range stays empty if the read does not complete, and projectDocumentRange also returns
    // it empty for a project with no documents, so the fields are cleared.
    ErgoRange range;
    guarded(this, [&] {
        range = projectDocumentRange(dmTables().db(), session().CurrentCompany.CurrentXrisiCode, ProjectCode);
    });
    edBookStartDate->setDateStr(range.first);
    edBookEndDate->setDateStr(range.last);
    // The main window's period follows the project's document range, not any dates typed later.
    m_main.PeriodStartDate = range.first;
    m_main.PeriodEndDate = range.last;
}

void TfiErgoBook::btBookPreviewClick(int tag) {
    Session& s = session();
    ErgoBookRequest rq;
    rq.project = ProjectCode;
    rq.startDate = edBookStartDate->DateStr();
    rq.endDate = edBookEndDate->DateStr();
    // The rows are cleared first, so a reversed period or a failed computation leaves no rows from
    // an earlier run.
    Rows.clear();
    // The check applies only when both dates are typed and the start comes after the end. Focus
    // then returns to the start field.
    if (ergoPeriodReversed(rq)) {
        Dialogs::message(ergoPeriodReversedMessage(), Icon::Warning, this);
        edBookStartDate->setFocus();
        return;
    }
    QString damage;
    {
        // The wait cursor ends with this block, so it is restored before any message about damage
        // or errors appears.
        WaitCursor wait;
        // When the computation fails, nothing is shown or printed.
        if (!guarded(this, [&] { Rows = ComputeErgoBook(dmTables().db(), rq, &damage); })) return;
    }
    showDamage(damage, this);
    // For the impact printer, both buttons write the text file, and the certified option is not
    // used.
    if (cbPrintOnKroystiko->isChecked()) {
        PrintTextBook(Rows);
        return;
    }
    ErgoReportHeading h;
    // On certified pages the report drops the title, company and project lines and keeps only the
    // period.
    h.certified = cbOnThewrimeno->isChecked();
    h.afm = s.CurrentCompany.AFM.str();
    h.doy = s.CurrentCompany.SubmitDoy.str();
    h.bigName = companyName(s.CurrentCompany);
    h.project = cbYpokat->currentText();
    // The heading uses the dates as displayed ("dd/mm/yyyy"), while the request above uses DateStr
    // ("yyyy/mm/dd").
    h.startText = edBookStartDate->text();
    h.endText = edBookEndDate->text();
    // Cancelling the print dialog stops both preview and print.
    if (!m_main.PrintDialog.Execute(this)) return;
    const report::Report r = ergoBookReport(Rows, h);
    if (tag == 1) report::preview(r, s.PrintSetup, this);
    else report::print(r, s.PrintSetup, this);
}

// `TfiErgoBook.PrintTextBook`.
void TfiErgoBook::PrintTextBook(const std::vector<ErgoRow>& rows) {
    const QString file = textPrintFile('E', session().CurrentCompany.AFM.str());
    TextPrintout out;
    // If the file cannot be opened, the error is shown and nothing is queued.
    if (!out.open(file)) {
        Dialogs::error(out.errorText(), this);
        return;
    }
    PrintErgoBookText(out, rows, edBookStartDate->text(), edBookEndDate->text());
    // A failure on closing is reported too, and the file is then not sent to the print queue.
    if (!out.close()) {
        Dialogs::error(out.errorText(), this);
        return;
    }
    // Only a file that was written and closed successfully reaches the print queue.
    sendToPrintQueue(file, this);
}

// ---- TfiProBook ------------------------------------------------------------------------------

TfiProBook::TfiProBook(TfiMain& fiMain, QWidget* parent) : QDialog(parent), m_main(fiMain) {
    setObjectName(QStringLiteral("fiProBook"));
    setWindowTitle(QStringLiteral("Προεκτύπωση Βιβλίου Εσόδων - Εξόδων"));
    m_keys = new EntryKeys(this, {});
    edEpwnymia = makeEdit(this, QStringLiteral("edEpwnymia"), 200);
    edAFM = makeEdit(this, QStringLiteral("edAFM"), 20);
    edDOY = makeEdit(this, QStringLiteral("edDOY"), 100);
    edTitle = makeEdit(this, QStringLiteral("edTitle"), 200);
    edApoNo = new TEditInt(this);
    edApoNo->setObjectName(QStringLiteral("edApoNo"));
    edEosNo = new TEditInt(this);
    edEosNo->setObjectName(QStringLiteral("edEosNo"));
    edPsifia = new QSpinBox(this);
    edPsifia->setObjectName(QStringLiteral("edPsifia"));
    // The number of digits ranges from 2 to 9 and starts at 2. Leaving a page-number field that
    // changed moves the minimum.
    edPsifia->setRange(2, 9);
    edPsifia->setValue(2);
    btPrintProBook = makeButton(this, QStringLiteral("btPrintProBook"), QStringLiteral("Εκτύπωση Σελίδων Βιβλίου"));
    // Here tag 1 means print and tag 2 means preview, the reverse of TfiErgoBook's buttons.
    btPrintProBook->setProperty("tag", 1);
    btPreviewProBook = makeButton(this, QStringLiteral("btPreviewProBook"), QStringLiteral("Προεπισκόπιση Σελίδων Βιβλίου"));
    btPreviewProBook->setProperty("tag", 2);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    for (QWidget* w : std::initializer_list<QWidget*>{edEpwnymia, edAFM, edDOY, edTitle, edApoNo, edEosNo, edPsifia})
        m_keys->watch(w);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Επωνυμία :"), edEpwnymia);
    form->addRow(QStringLiteral("Α.Φ.Μ. :"), edAFM);
    form->addRow(QStringLiteral("Δ.Ο.Υ. :"), edDOY);
    form->addRow(QStringLiteral("Τίτλος Σελίδων :"), edTitle);
    auto* numbering = new QGroupBox(QStringLiteral("Αρίθμηση Σελίδων"), this);
    auto* nform = new QFormLayout(numbering);
    nform->addRow(QStringLiteral("Από Νο :"), edApoNo);
    nform->addRow(QStringLiteral("Έως Νο :"), edEosNo);
    nform->addRow(QStringLiteral("Πλήθος ψηφίων :"), edPsifia);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(numbering);
    layout->addLayout(buttonRow({btPrintProBook, btPreviewProBook, btExit}));

    // Leaving a number sets the digits only when it changed since the field was entered: a number
    // Tabbed through keeps the digits the clerk chose.
    connect(edApoNo, &QxEdit::entered, this, [this] { m_apoOnEntry = edApoNo->Value(); });
    connect(edEosNo, &QxEdit::entered, this, [this] { m_eosOnEntry = edEosNo->Value(); });
    // The value is compared with the one saved when the field was entered. Only a changed number
    // resets the digits.
    connect(edApoNo, &QxEdit::exited, this, [this] {
        if (edApoNo->Value() != m_apoOnEntry) edApoNoExit();
    });
    connect(edEosNo, &QxEdit::exited, this, [this] {
        if (edEosNo->Value() != m_eosOnEntry) edEosNoExit();
    });
    connect(btPrintProBook, &QPushButton::clicked, this, [this] { btPrintProBookClick(1); });
    connect(btPreviewProBook, &QPushButton::clicked, this, [this] { btPrintProBookClick(2); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
}

void TfiProBook::edApoNoExit() {
    // The minimum follows whichever field was left last, so leaving a shorter "to" number can
    // lower it again. The value is then set to exactly that many digits.
    const int d = pageNumberDigits(edApoNo->Value());
    edPsifia->setMinimum(d);
    edPsifia->setValue(d);
}

void TfiProBook::edEosNoExit() {
    const int d = pageNumberDigits(edEosNo->Value());
    edPsifia->setMinimum(d);
    edPsifia->setValue(d);
}

void TfiProBook::btPrintProBookClick(int tag) {
    Session& s = session();
    // Without print parameters for the current year, a warning is shown and nothing is printed.
    if (!LoadPrintParams(s.CurrentCompany.CurrentXrisiCode, 0)) {
        Dialogs::message(noPrintParamsMessage(), Icon::Warning, this);
        return;
    }
    ProBookPages pages;
    pages.title = edTitle->text();
    pages.name = edEpwnymia->text();
    pages.afm = edAFM->text();
    pages.doy = edDOY->text();
    pages.from = edApoNo->Value();
    pages.to = edEosNo->Value();
    pages.digits = edPsifia->value();
    if (pages.count() == 0) return;  // a last number below the first: nothing to print
    // PrinterType 2 paints the pages through the Qt printer. Any other type writes a text file.
    if (s.PrintParams.PrinterType == 2) {
        if (!m_main.PrintDialog.Execute(this)) return;
        // Each run paints only the page span chosen in the printer dialog. The same painter serves
        // both printing and the preview.
        const auto paint = [&pages](QPrinter& printer) {
            const report::PageSpan span = report::printedPages(printer);
            return paintProBook(pages, printer, span.from, span.to);
        };
        if (tag == 1) report::printWith(s.PrintSetup, paint, this);
        else report::runPreview(s.PrintSetup, this, paint, [](QPrinter& p) { prepareProBookPrinter(p); });
        return;
    }
    // An impact printer: both buttons print.
    const int width = s.PrintParams.PaperSize == 1 ? 135 : 225;
    // Each text line is as wide as the company's paper size allows. The same open, write, close
    // and queue sequence as the cost book follows, with its own file letter.
    const QString file = textPrintFile('D', s.CurrentCompany.AFM.str());
    TextPrintout out;
    if (!out.open(file)) {
        Dialogs::error(out.errorText(), this);
        return;
    }
    PrintProBookText(out, pages, width);
    if (!out.close()) {
        Dialogs::error(out.errorText(), this);
        return;
    }
    sendToPrintQueue(file, this);
}

}  // namespace vlt::books
