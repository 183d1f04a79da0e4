/*
 * Builds the E3 print-parameters dialog and turns its choices into print jobs. A print run starts
 * in btPrintClick, which opens the PDF or asks for a printer, stores the copies in the session
 * and, for print kind 3 only, calls ComposeDeclarationPrint. That method fills page or sheet forms
 * into the six slots of m_forms through prepare, and hands them to sendJob either one at a time or
 * as a two-sided job chosen through CompositePages. Forms are freed after each job. m_printFailed
 * and PdfExport are reset or set per run and route every job of that run.
 */
#include "e3/TfiEisoPrnParams.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Shell.h"
#include "platform/WaitCursor.h"
#include "vat/Logistis.h"

namespace vlt::e3 {

namespace {

// Built once, on the first call, as a function-local static; every two-sided job carries this
// title.
const QString& eisoCompositeTitle() {
    static const QString t = QStringLiteral("Εκτύπωση Εντύπων");
    return t;
}

// The slot is the kind's enum value, so every kind passed here must have a value below 6, the size
// of m_forms.
int eisoSlotIndex(E3PrintFormKind kind) { return int(kind); }

}  // namespace

void ApplyPrintFont(E3PrintForm& form) { form.setFontFamily(vat::LoadFontName()); }

// The top margin starts from 10, not from the design top, and the bottom is a fixed 10. For
// example, design left 15 with L = 5 and T = -12 gives left 20 and top max(0, -2) = 0.
QMarginsF e3SingleMargins(const E3PrintForm& form, double T, double L) {
    const QMarginsF design = form.designMargins();
    return QMarginsF(qMax(0.0, design.left() + L), qMax(0.0, 10 + T), design.right(), 10);
}

// The extra left margin moves the page right by also narrowing the right margin, and on A4 the
// extra top margin is taken off the bottom. For example, design (15, 10, 15, 10) with T = 3 and L
// = 4 gives (19, 13, 11, 7) on A4 and (15, 13, 11, 10) on A3.
QMarginsF e3DuplexMargins(const E3PrintForm& form, double T, double L) {
    const QMarginsF design = form.designMargins();
    const double top = qMax(0.0, design.top() + T);
    const double right = qMax(0.0, design.right() - L);
    // On A3 sheets the extra left margin only narrows the right one, so the two halves keep their
    // place on the folded sheet.
    if (form.isA3()) return QMarginsF(design.left(), top, right, design.bottom());
    return QMarginsF(qMax(0.0, design.left() + L), top, right, qMax(0.0, design.bottom() - T));
}

TfiEisoPrnParams::TfiEisoPrnParams(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiEisoPrnParams"));
    setWindowTitle(QStringLiteral("Παράμετροι Εκτύπωσης Δηλώσεων"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    rgTipos = new QGroupBox(QStringLiteral("Τύπος Εκτύπωσης"), this);
    rgTipos->setObjectName(QStringLiteral("rgTipos"));
    auto* tipos = new QVBoxLayout(rgTipos);
    rgTiposItems = new QButtonGroup(rgTipos);
    const QString items[2] = {QStringLiteral("Εκτύπωση  σε χαρτί Α4 ανά σελίδα "),
                              QStringLiteral("Εκτύπωση  σε χαρτί Α3 ανά σελίδα ")};
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(items[i], rgTipos);
        item->setObjectName(QStringLiteral("rgTipos%1").arg(i));
        rgTiposItems->addButton(item, i);
        tipos->addWidget(item);
    }
    // setChecked emits no idClicked, so SelectPages does not run here and the captions keep their
    // A4 single-sided text.
    rgTiposItems->button(0)->setChecked(true);
    layout->addWidget(rgTipos);

    auto* options = new QGridLayout;
    cbDuplex = new QCheckBox(QStringLiteral("Διπλή όψη"), this);
    cbDuplex->setObjectName(QStringLiteral("cbDuplex"));
    cbDupE2Ver = new QCheckBox(QStringLiteral("Αντιστροφή Αναδιπλούμενης Όψης"), this);
    cbDupE2Ver->setObjectName(QStringLiteral("cbDupE2Ver"));
    // Shown only by SelectPages, for two-sided printing; it matters only for the A3 two-sided job.
    cbDupE2Ver->setHidden(true);
    lbCopies = new QLabel(QStringLiteral("Αριθμός Αντιγράφων"), this);
    lbCopies->setObjectName(QStringLiteral("lbCopies"));
    edCopies = new QSpinBox(this);
    edCopies->setObjectName(QStringLiteral("edCopies"));
    // 0 is accepted by the spin box, but copiesCount turns it into 1.
    edCopies->setRange(0, 999);
    edCopies->setValue(1);
    options->addWidget(cbDuplex, 0, 0);
    options->addWidget(cbDupE2Ver, 0, 1);
    options->addWidget(lbCopies, 1, 0);
    options->addWidget(edCopies, 1, 1);
    layout->addLayout(options);

    gbPageSelect = new QGroupBox(QStringLiteral("Επιλέξτε τις σελίδες που θέλετε να εκτυπώσετε "), this);
    gbPageSelect->setObjectName(QStringLiteral("gbPageSelect"));
    auto* pages = new QVBoxLayout(gbPageSelect);
    QCheckBox** boxes[4] = {&cbPage1, &cbPage2, &cbPage3, &cbPage4};
    const QString pageCaptions[4] = {QStringLiteral("1η Σελίδα"), QStringLiteral("2η Σελίδα"),
                                     QStringLiteral("3η Σελίδα"), QStringLiteral("4η Σελίδα")};
    for (int i = 0; i < 4; ++i) {
        *boxes[i] = new QCheckBox(pageCaptions[i], gbPageSelect);
        (*boxes[i])->setObjectName(QStringLiteral("cbPage%1").arg(i + 1));
        pages->addWidget(*boxes[i]);
    }
    layout->addWidget(gbPageSelect);

    GroupBox1 = new QGroupBox(QStringLiteral("Επιλογή Στοιχείων Λογιστή προς Εκτύπωση"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* accountants = new QGridLayout(GroupBox1);
    cbLogistis1 = new QCheckBox(QStringLiteral("Να εκτυπωθούν τα στοιχεία του λογιστή :"), GroupBox1);
    cbLogistis1->setObjectName(QStringLiteral("cbLogistis1"));
    cbLogistis2 = new QCheckBox(QStringLiteral("Να εκτυπωθούν τα στοιχεία του λογιστή :"), GroupBox1);
    cbLogistis2->setObjectName(QStringLiteral("cbLogistis2"));
    lbLogistis1 = new QLabel(GroupBox1);
    lbLogistis1->setObjectName(QStringLiteral("lbLogistis1"));
    lbLogistis2 = new QLabel(GroupBox1);
    lbLogistis2->setObjectName(QStringLiteral("lbLogistis2"));
    accountants->addWidget(cbLogistis1, 0, 0);
    accountants->addWidget(lbLogistis1, 0, 1);
    accountants->addWidget(cbLogistis2, 1, 0);
    accountants->addWidget(lbLogistis2, 1, 1);
    layout->addWidget(GroupBox1);

    cbColoredPrint = new QCheckBox(QStringLiteral("Έγχρωμη εκτύπωση"), this);
    cbColoredPrint->setObjectName(QStringLiteral("cbColoredPrint"));
    layout->addWidget(cbColoredPrint);

    auto* margins = new QGridLayout;
    lbMoreMargin = new QLabel(QStringLiteral("Αύξηση χιλιοστων άνω περιθωρίου"), this);
    lbMoreMargin->setObjectName(QStringLiteral("lbMoreMargin"));
    edMoreMargin = new TEditRate(this);
    edMoreMargin->setObjectName(QStringLiteral("edMoreMargin"));
    lbMoremarginLeft = new QLabel(QStringLiteral("Αύξηση χιλιοστων άριστερού περιθωρίου"), this);
    lbMoremarginLeft->setObjectName(QStringLiteral("lbMoremarginLeft"));
    edMoreMarginLeft = new TEditRate(this);
    edMoreMarginLeft->setObjectName(QStringLiteral("edMoreMarginLeft"));
    // The margin edits start at zero in the Greek decimal format and stay hidden unless
    // SetPrintKind(3) shows them.
    for (TEditReal* e : {edMoreMargin, edMoreMarginLeft}) e->setText(QStringLiteral("0,00"));
    for (QWidget* w : std::initializer_list<QWidget*>{lbMoreMargin, edMoreMargin, lbMoremarginLeft, edMoreMarginLeft})
        w->setHidden(true);
    margins->addWidget(lbMoreMargin, 0, 0);
    margins->addWidget(edMoreMargin, 0, 1);
    margins->addWidget(lbMoremarginLeft, 1, 0);
    margins->addWidget(edMoreMarginLeft, 1, 1);
    layout->addLayout(margins);

    auto* font = new QHBoxLayout;
    Label9 = makeButton(this, QStringLiteral("Label9"), QStringLiteral("Επιλογή Γραμματοσειράς"));
    Label9->setFlat(true);
    Label9->setCursor(Qt::PointingHandCursor);
    Label9->setStyleSheet(QStringLiteral("QPushButton { color: blue; text-decoration: underline; border: none; }"));
    lbFont = new QLabel(QStringLiteral("Arial"), this);
    lbFont->setObjectName(QStringLiteral("lbFont"));
    font->addWidget(Label9);
    font->addWidget(lbFont);
    font->addStretch();
    layout->addLayout(font);

    btPrint = makeButton(this, QStringLiteral("btPrint"), QStringLiteral("Εκτύπωση"));
    ShowPdf = makeButton(this, QStringLiteral("ShowPdf"), QStringLiteral("Εξαγωγή PDF"));
    BitBtn2 = makeButton(this, QStringLiteral("BitBtn2"), QStringLiteral("Έξοδος"));
    layout->addLayout(buttonRow({btPrint, ShowPdf, BitBtn2}));

    // Page captions and visibility are recomputed only on a click, by the user or through
    // clickRgTipos, never on a programmatic setChecked.
    connect(rgTiposItems, &QButtonGroup::idClicked, this, [this] { SelectPages(); });
    connect(cbDuplex, &QCheckBox::clicked, this, [this] { SelectPages(); });
    connect(Label9, &QPushButton::clicked, this, &TfiEisoPrnParams::Label9Click);
    connect(btPrint, &QPushButton::clicked, this, &TfiEisoPrnParams::btPrintClick);
    connect(ShowPdf, &QPushButton::clicked, this, &TfiEisoPrnParams::ShowPdfClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TfiEisoPrnParams::BitBtn2Click);
    setClosesWindow(BitBtn2);

    // Must come after every widget exists, since it writes lbFont and the accountant rows.
    FormCreate();
}

TfiEisoPrnParams::~TfiEisoPrnParams() = default;

// checkedId is -1 when no button is checked; that case counts as item 0, A4.
int TfiEisoPrnParams::rgTiposItemIndex() const { return qMax(0, rgTiposItems->checkedId()); }

void TfiEisoPrnParams::clickRgTipos(int index) {
    // click() emits idClicked, so SelectPages runs as for a user's click; an index with no button
    // does nothing.
    if (QAbstractButton* item = rgTiposItems->button(index)) item->click();
}

// Only kind 3 makes ComposeDeclarationPrint and the AddReports lists produce anything; any other
// kind leaves btPrintClick with nothing to print.
void TfiEisoPrnParams::SetPrintKind(int Kind) {
    PrintKind = Kind;
    cbPage4->setText(QStringLiteral("4η Σελίδα"));
    if (Kind == 3)
        for (QWidget* w : std::initializer_list<QWidget*>{lbMoreMargin, edMoreMargin, lbMoremarginLeft, edMoreMarginLeft})
            w->setHidden(false);
}

void TfiEisoPrnParams::FormCreate() {
    lbFont->setText(vat::LoadFontName());
    // The accountants are only shown: the E3 pages carry none of their details.
    vat::LogistisData data;
    vat::LoadLogistisFile(data);
    const std::pair<QCheckBox*, QLabel*> rows[2] = {{cbLogistis1, lbLogistis1}, {cbLogistis2, lbLogistis2}};
    // Accountant records are numbered from 1; a row with no name keeps its box disabled.
    for (int k = 0; k < 2; ++k) {
        const QString name = data.field(k + 1, vat::LogistisRec::BigName);
        rows[k].second->setText(name);
        rows[k].first->setEnabled(!name.isEmpty());
    }
    PdfExport = false;
}

// Each of the four paper and sides combinations relabels the page boxes. The helper unchecks every
// box it hides, because ComposeDeclarationPrint reads only isChecked and would otherwise print a
// page the user can no longer see.
void TfiEisoPrnParams::SelectPages() {
    const bool a3 = rgTiposItemIndex() == 1;
    const bool duplex = cbDuplex->isChecked();
    const auto show = [](QCheckBox* box, bool shown) {
        box->setHidden(!shown);
        if (!shown) box->setChecked(false);
    };
    if (!a3 && !duplex) {
        cbPage1->setText(QStringLiteral("1η Σελίδα"));
        cbPage2->setText(QStringLiteral("2η Σελίδα"));
        cbPage3->setText(QStringLiteral("3η Σελίδα"));
        cbPage4->setText(QStringLiteral("4η Σελίδα"));
        show(cbPage2, true);
        show(cbPage3, true);
        show(cbPage4, true);
        show(cbDupE2Ver, false);
    } else if (a3 && !duplex) {
        cbPage1->setText(QStringLiteral("1η Σελίδα ( 4η και 1η του Εντύπου)"));
        cbPage2->setText(QStringLiteral("2η Σελίδα ( 2η και 3η του Εντύπου)"));
        show(cbPage2, true);
        show(cbPage3, false);
        show(cbPage4, false);
        show(cbDupE2Ver, false);
    } else if (!a3 && duplex) {
        cbPage1->setText(QStringLiteral("1η και 2η Σελίδα του Εντύπου"));
        cbPage2->setText(QStringLiteral("3η και 4η Σελίδα του Εντύπου"));
        show(cbPage2, true);
        show(cbPage3, false);
        show(cbPage4, false);
        show(cbDupE2Ver, true);
    } else {
        cbPage1->setText(QStringLiteral("Ολες οι σελίδες του Εντύπου"));
        show(cbPage2, false);
        show(cbPage3, false);
        show(cbPage4, false);
        show(cbDupE2Ver, true);
    }
    // cbPage1 is shown in every combination; in A3 two-sided mode it alone stands for the whole
    // form.
    cbPage1->setHidden(false);
}

void TfiEisoPrnParams::Label9Click() {
    QFontDialog dialog(QFont(QStringLiteral("MS Sans Serif"), 8), this);
    dialog.setObjectName(QStringLiteral("FontDialog1"));
    // Cancelling leaves both the saved font and the label as they were.
    if (Dialogs::execModal(dialog) != QDialog::Accepted) return;
    // Only the name is kept; the size and style come from the printed forms.
    const QString name = dialog.currentFont().family();
    QString error;
    // On a failed save the label keeps the old name, so it still shows what the forms will use.
    if (!vat::SaveFontName(name, &error)) {
        Dialogs::error(error, this);
        return;
    }
    lbFont->setText(name);
}

int TfiEisoPrnParams::copiesCount() const {
    bool ok = false;
    // Read from the spin box text; text that is not a number gives ok false and falls back to 1.
    const int n = edCopies->text().trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 1;
}

double TfiEisoPrnParams::moreMarginTop() const { return edMoreMargin->Value(); }
double TfiEisoPrnParams::moreMarginLeft() const { return edMoreMarginLeft->Value(); }

QString TfiEisoPrnParams::pdfFileName() { return QStringLiteral("DilosiE3.Pdf"); }
QString TfiEisoPrnParams::pdfFilePath() { return paths::dataRoot() + QLatin1Char('/') + pdfFileName(); }

bool TfiEisoPrnParams::choosePrinter() {
    if (TfiMain* main = TfiMain::instance()) return main->PrintDialog.Execute(this);
    return TPrintDialog().Execute(this);
}

// Order matters here. The PDF is begun before any job is appended, the copies are stored in the
// session before prepare and printComposite read them, and the printer is asked for only when
// printing to paper. Cancelling that dialog skips composing but still frees the forms.
void TfiEisoPrnParams::btPrintClick() {
    E3PrintOutput& out = e3PrintOutput();
    if (PdfExport) out.beginPdf(pdfFilePath());
    session().PrintSetup.copies = copiesCount();
    bool go = true;
    if (!PdfExport) go = choosePrinter();
    // Cleared at the start of each run, so a refusal in an earlier run does not silence this one.
    m_printFailed = false;
    if (go && PrintKind == 3) ComposeDeclarationPrint();
    freeForms();
    if (PdfExport) {
        // A file that could not be written has been reported; nothing is offered then.
        if (out.endPdf() &&
            Dialogs::ask(QStringLiteral("Θέλετε να φορτώσετε το αρχείο ") + pdfFileName() + QStringLiteral(" τώρα;"),
                         Buttons::YesNo, this) == Answer::Yes)
            shell::openWritten(pdfFilePath(), this);
    }
    // Cleared after each run, so a later click on Print goes to the printer even if this run was
    // an export.
    PdfExport = false;
}

void TfiEisoPrnParams::ShowPdfClick() {
    const bool anyPage =
        cbPage1->isChecked() || cbPage2->isChecked() || cbPage3->isChecked() || cbPage4->isChecked();
    // A PDF is made only single-sided; ShowPdfClick sets the flag and then runs the ordinary print
    // path.
    if (anyPage && !cbDuplex->isChecked()) {
        PdfExport = true;
        btPrintClick();
    } else if (!anyPage) {
        Dialogs::message(QStringLiteral("Δεν έχετε επιλέξει σελίδες για εκτύπωση σε μορφή PDF."), Icon::Information, this);
    } else {
        Dialogs::message(QStringLiteral("Η εκτύπωση σε μορφή PDF γίνεται χωρίς διπλή όψη"), Icon::Information, this);
    }
}

void TfiEisoPrnParams::BitBtn2Click() { reject(); }

TfiEisoPrnParams::Prepared& TfiEisoPrnParams::slot(E3PrintFormKind kind) { return m_forms[eisoSlotIndex(kind)]; }

void TfiEisoPrnParams::freeForms() {
    // Resetting destroys the forms, so any page list built from them must be used before this
    // call.
    for (Prepared& p : m_forms) p.form.reset();
}

void TfiEisoPrnParams::sendJob(const E3PrintJob& job) {
    // After a job the printer refused (said once by the output) the rest of the run is dropped.
    if (m_printFailed) return;
    if (PdfExport)
        e3PrintOutput().appendPdf(job);
    else if (!e3PrintOutput().print(job))
        m_printFailed = true;
}

void TfiEisoPrnParams::prepare(E3PrintFormKind kind, const QString& title, bool PrintNow) {
    Prepared& p = slot(kind);
    // Any form already in the kind's slot is replaced; with PrintNow false the filled form stays
    // there for a two-sided job.
    p.form = std::make_unique<E3PrintForm>(kind);
    p.title = title;
    ApplyPrintFont(*p.form);
    FillE3PrintForm(*p.form);
    if (!PrintNow) return;
    E3PrintJob job;
    job.title = title;
    job.pages = {p.form.get()};
    // A3 sheets print landscape, A4 pages portrait; copies go through qMax so a stored 0 still
    // prints once.
    job.paper = p.form->isA3() ? E3Paper::A3 : E3Paper::A4;
    job.orientation = p.form->isA3() ? QPageLayout::Landscape : QPageLayout::Portrait;
    job.copies = qMax(1, session().PrintSetup.copies);
    job.marginsMm = e3SingleMargins(*p.form, moreMarginTop(), moreMarginLeft());
    sendJob(job);
}

void TfiEisoPrnParams::PrepareE3Page1(bool PrintNow) { prepare(E3PrintFormKind::Page1, QStringLiteral("E3 Σελ.1"), PrintNow); }
void TfiEisoPrnParams::PrepareE3Page2(bool PrintNow) { prepare(E3PrintFormKind::Page2, QStringLiteral("E3 Σελ.2"), PrintNow); }
void TfiEisoPrnParams::PrepareE3Page3(bool PrintNow) { prepare(E3PrintFormKind::Page3, QStringLiteral("E3 Σελ.3"), PrintNow); }
void TfiEisoPrnParams::PrepareE3Page4(bool PrintNow) { prepare(E3PrintFormKind::Page4, QStringLiteral("E3 Σελ.4"), PrintNow); }
void TfiEisoPrnParams::PrepareE3Sheet41(bool PrintNow) {
    prepare(E3PrintFormKind::Sheet41, QStringLiteral("E3 Σελ.1 (A3)"), PrintNow);
}
void TfiEisoPrnParams::PrepareE3Sheet23(bool PrintNow) {
    prepare(E3PrintFormKind::Sheet23, QStringLiteral("E3 Σελ.2 (A3)"), PrintNow);
}

// The output order is fixed by the loop, not by the set. For example, CompositePages {4, 3} yields
// Page3 then Page4, and a listed page with no prepared form is skipped.
QList<const E3PrintForm*> TfiEisoPrnParams::qrCompRepA4AddReports() const {
    QList<const E3PrintForm*> pages;
    if (PrintKind != 3) return pages;
    const E3PrintFormKind kinds[4] = {E3PrintFormKind::Page1, E3PrintFormKind::Page2, E3PrintFormKind::Page3,
                                      E3PrintFormKind::Page4};
    for (int n = 1; n <= 4; ++n)
        if (CompositePages.contains(n) && m_forms[eisoSlotIndex(kinds[n - 1])].form)
            pages << m_forms[eisoSlotIndex(kinds[n - 1])].form.get();
    return pages;
}

// Entry 1 is the sheet of pages 4 and 1, entry 2 the sheet of pages 2 and 3.
QList<const E3PrintForm*> TfiEisoPrnParams::qrCompRepA3AddReports() const {
    QList<const E3PrintForm*> pages;
    if (PrintKind != 3) return pages;
    const E3PrintFormKind kinds[2] = {E3PrintFormKind::Sheet41, E3PrintFormKind::Sheet23};
    for (int n = 1; n <= 2; ++n)
        if (CompositePages.contains(n) && m_forms[eisoSlotIndex(kinds[n - 1])].form)
            pages << m_forms[eisoSlotIndex(kinds[n - 1])].form.get();
    return pages;
}

void TfiEisoPrnParams::printComposite(E3Paper paper, const QList<const E3PrintForm*>& pages, E3Duplex duplex,
                                      const QMarginsF& margins) {
    // An empty list sends no job at all.
    if (pages.isEmpty()) return;
    E3PrintJob job;
    job.title = eisoCompositeTitle();
    job.pages = pages;
    job.paper = paper;
    job.orientation = paper == E3Paper::A3 ? QPageLayout::Landscape : QPageLayout::Portrait;
    job.duplex = duplex;
    job.copies = qMax(1, session().PrintSetup.copies);
    job.marginsMm = margins;
    sendJob(job);
}

void TfiEisoPrnParams::ComposeDeclarationPrint() {
    // The extra margins are read once and used for every job of this run.
    const double T = moreMarginTop();
    const double L = moreMarginLeft();
    const bool a3 = rgTiposItemIndex() == 1;
    if (!cbDuplex->isChecked()) {
        if (!a3) {
            // Each page ticked, in page order, prepared and sent on its own.
            const auto page = [this](const QCheckBox* box, void (TfiEisoPrnParams::*prepare)(bool)) {
                if (!box->isChecked()) return;
                (this->*prepare)(true);
                // Freed after each page, so at most one form is alive at a time.
                freeForms();
            };
            page(cbPage1, &TfiEisoPrnParams::PrepareE3Page1);
            page(cbPage2, &TfiEisoPrnParams::PrepareE3Page2);
            page(cbPage3, &TfiEisoPrnParams::PrepareE3Page3);
            page(cbPage4, &TfiEisoPrnParams::PrepareE3Page4);
        } else {
            // A3 single-sided: box 1 prints the sheet of pages 4 and 1, box 2 the sheet of pages 2
            // and 3, each as its own job.
            if (cbPage1->isChecked()) {
                PrepareE3Sheet41(true);
                freeForms();
            }
            if (cbPage2->isChecked()) {
                PrepareE3Sheet23(true);
                freeForms();
            }
        }
        return;
    }
    if (!a3) {
        // qrCompRepA4: duplex mode 2, the binding on the long edge of the portrait page.
        const auto pair = [&](void (TfiEisoPrnParams::*front)(bool), void (TfiEisoPrnParams::*back)(bool),
                              int first) {
            (this->*front)(false);
            (this->*back)(false);
            // CompositePages tells qrCompRepA4AddReports which slots to take. For example, first =
            // 3 gives {3, 4}, so Page3 and Page4 make one two-sided job; the set is cleared after
            // the job so it never carries over to the next pair.
            CompositePages = {first, first + 1};
            WaitCursor wait;
            const QList<const E3PrintForm*> pages = qrCompRepA4AddReports();
            // The margins come from the job's first page and apply to both of its sides.
            if (!pages.isEmpty()) printComposite(E3Paper::A4, pages, E3Duplex::LongSide, e3DuplexMargins(*pages.first(), T, L));
            CompositePages.clear();
            freeForms();
        };
        if (cbPage1->isChecked()) pair(&TfiEisoPrnParams::PrepareE3Page1, &TfiEisoPrnParams::PrepareE3Page2, 1);
        if (cbPage2->isChecked()) pair(&TfiEisoPrnParams::PrepareE3Page3, &TfiEisoPrnParams::PrepareE3Page4, 3);
        return;
    }
    // In A3 two-sided mode only box 1 is visible, so it alone decides whether anything prints.
    if (!cbPage1->isChecked()) return;
    // qrCompRepA3: duplex mode 3 (flip on the short edge of the landscape sheet), 2 when turned.
    PrepareE3Sheet41(false);
    PrepareE3Sheet23(false);
    CompositePages = {1, 2};
    {
        WaitCursor wait;
        const QList<const E3PrintForm*> pages = qrCompRepA3AddReports();
        if (!pages.isEmpty())
            printComposite(E3Paper::A3, pages, cbDupE2Ver->isChecked() ? E3Duplex::LongSide : E3Duplex::ShortSide,
                           e3DuplexMargins(*pages.first(), T, L));
    }
    CompositePages.clear();
    freeForms();
}

}  // namespace vlt::e3
