/*
 * The dialog gathers a layout, a mapping, a file kind and a file, then runs one import of sales or
 * purchases and reports it in a panel of step labels. The three "..." buttons, or F3 in their
 * fields, fill the read-only fields through pickers over tblProtFile and tblPSysx or through a
 * file dialog. btInsertClick checks the choices, loads the layout record by its description, and
 * picks the fixed-record or listing path by the layout's ThesiAxia. Both paths end in runImport,
 * which holds m_running so that reject and closeEvent refuse to close the dialog, and the commands
 * stay disabled until the run returns.
 */
#include "import/TfiInsertFromEmp.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "import/TemplatePickers.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"

namespace vlt::import {

namespace {

// The button takes no focus, so Tab and the entry keys pass over it; it acts only on a click or on
// F3 in its field, through eventFilter.
QToolButton* empSpeedButton(QWidget* parent, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Only the palette's WindowText is set, which is what a QLabel paints its text with: red for a
// step pending, blue once it has passed.
void empColour(QLabel* label, Qt::GlobalColor c) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

// A step of the progress panel: a label and the image shown once the step has passed.
void empStepShow(QLabel* label, QLabel* image, bool passed, bool failed) {
    // A failed step hides both its label and its image. A step neither passed nor failed is left
    // as runImport set it, so only the first step's label shows, in red.
    if (failed) {
        label->hide();
        image->hide();
        return;
    }
    if (!passed) return;
    empColour(label, Qt::blue);
    label->show();
    image->show();
}

}  // namespace

TfiInsertFromEmp::TfiInsertFromEmp(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiInsertFromEmp"));
    setWindowTitle(QStringLiteral("Εισαγωγή Πωλήσεων - Αγορών από Εμπορικό"));
    resize(680, 380);
    auto* gb = new QGroupBox(QStringLiteral("Παράμετροι Εισαγωγής Δεδομένων από Εμπορικό"), this);
    edProtypoFileDescr = makeReadOnlyEdit(gb, QStringLiteral("edProtypoFileDescr"));
    sbProtypoFileDescr = empSpeedButton(gb, QStringLiteral("sbProtypoFileDescr"));
    edProtypoSysx = makeReadOnlyEdit(gb, QStringLiteral("edProtypoSysx"));
    sbProtypoSysx = empSpeedButton(gb, QStringLiteral("sbProtypoSysx"));
    cbEmpFileType = makeList(QStringLiteral("cbEmpFileType"),
                             {QStringLiteral("----- Επιλέξτε τον τύπο αρχείου προς εισαγωγή -----"),
                              QStringLiteral("ΠΩΛΗΣΕΩΝ"), QStringLiteral("ΑΓΟΡΩΝ")},
                             gb);
    // Index 0 is the prompt entry, so EmpFileType reads 0 until sales (1) or purchases (2) is
    // picked, and btInsertClick refuses 0 or below.
    cbEmpFileType->setCurrentIndex(0);
    edEmpFileName = makeReadOnlyEdit(gb, QStringLiteral("edEmpFileName"));
    sbEmpFileName = empSpeedButton(gb, QStringLiteral("sbEmpFileName"));
    setPickerOf(sbProtypoFileDescr, edProtypoFileDescr);
    setPickerOf(sbProtypoSysx, edProtypoSysx);
    setPickerOf(sbEmpFileName, edEmpFileName);
    auto* g = new QGridLayout(gb);
    g->addWidget(new QLabel(QStringLiteral("Πρότυπο Γραμμογράφησης Αχρείου :"), gb), 0, 0);
    g->addWidget(edProtypoFileDescr, 0, 1);
    g->addWidget(sbProtypoFileDescr, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Πρότυπο Συσχέτισης Παραστατικών :"), gb), 1, 0);
    g->addWidget(edProtypoSysx, 1, 1);
    g->addWidget(sbProtypoSysx, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Τύπος Αρχείου Εμπορικού :"), gb), 2, 0);
    g->addWidget(cbEmpFileType, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Αρχείο Εμπορικού προς Εισαγωγή :"), gb), 3, 0);
    g->addWidget(edEmpFileName, 3, 1);
    g->addWidget(sbEmpFileName, 3, 2);
    btInsert = makeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή Στοιχείων στα Κοράπι"));

    // Each step is a label and a check-mark image taken from the style's apply-button pixmap. Both
    // start hidden, and only runImport and empStepShow show them.
    const auto step = [this](const char* name, const QString& text, const char* imageName, QLabel*& label,
                             QLabel*& image) {
        label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        image = new QLabel(this);
        image->setObjectName(QString::fromLatin1(imageName));
        image->setPixmap(style()->standardPixmap(QStyle::SP_DialogApplyButton));
        label->hide();
        image->hide();
    };
    step("lbCheckParastat", QStringLiteral("Γίνεται έλεγχος ορθότητας των κωδικών παραστατικών του αρχείου....."),
         "imCheckparastat", lbCheckParastat, imCheckparastat);
    step("lbCheckDates",
         QStringLiteral("Γίνεται έλεγχος ορθότητας των ημερομηνιών του αρχείου......................."),
         "imCheckDates", lbCheckDates, imCheckDates);
    step("lbCheckAxies",
         QStringLiteral("Γίνεται έλεγχος ορθότητας των αξιών του αρχείου..................................."),
         "imCheckAxies", lbCheckAxies, imCheckAxies);
    step("lbDataResult",
         QStringLiteral("Γίνεται η εισαγωγή των στοιχείων στα Κοράπι..............................."),
         "imDataResult", lbDataResult, imDataResult);
    lbRecNbr = new QLabel(QStringLiteral("Εισήχθησαν εγγραφές"), this);
    lbRecNbr->setObjectName(QStringLiteral("lbRecNbr"));
    lbRecNbr->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gb);
    layout->addLayout(buttonRow({btInsert}));
    // Each step's label and image share a row, and the label's stretch pushes the images into one
    // column on the right.
    for (auto [label, image] : {std::pair{lbCheckParastat, imCheckparastat}, std::pair{lbCheckDates, imCheckDates},
                                std::pair{lbCheckAxies, imCheckAxies}, std::pair{lbDataResult, imDataResult}}) {
        auto* row = new QHBoxLayout;
        row->addWidget(label, 1);
        row->addWidget(image);
        layout->addLayout(row);
    }
    layout->addWidget(lbRecNbr);
    layout->addStretch(1);

    // Keys of the three name fields and of the file-type box: Enter and Down to the next control,
    // Up to the previous; F3 opens the picker of the field; the box takes no typed characters.
    auto* keys = new EntryKeys(this, {});
    // Strong focus lets the read-only fields still take focus, so the entry keys and F3 reach
    // them; the dialog's own eventFilter watches each field for F3.
    for (QLineEdit* e : {edProtypoFileDescr, edProtypoSysx, edEmpFileName}) {
        e->setFocusPolicy(Qt::StrongFocus);
        keys->watch(e);
        e->installEventFilter(this);
    }
    keys->watch(cbEmpFileType);
    connect(sbEmpFileName, &QToolButton::clicked, this, &TfiInsertFromEmp::sbEmpFileNameClick);
    connect(sbProtypoFileDescr, &QToolButton::clicked, this, &TfiInsertFromEmp::sbProtypoFileDescrClick);
    connect(sbProtypoSysx, &QToolButton::clicked, this, &TfiInsertFromEmp::sbProtypoSysxClick);
    connect(btInsert, &QPushButton::clicked, this, &TfiInsertFromEmp::btInsertClick);
    // `FormCreate`.
    EmpFileType = -1;
    EmpFileName.clear();
    ProtypoFileName.clear();
    // An ID of 0 counts as no mapping chosen, and btInsertClick refuses it until
    // sbProtypoSysxClick stores a picked row's ProtypoID.
    ProtypoSysxID = 0;
    edProtypoFileDescr->setFocus();
}

// F3 is consumed here (true is returned) so the field itself never sees it, even when the watched
// object is none of the three fields; every other event goes to the base handling.
bool TfiInsertFromEmp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        if (watched == edEmpFileName) sbEmpFileNameClick();
        else if (watched == edProtypoFileDescr) sbProtypoFileDescrClick();
        else if (watched == edProtypoSysx) sbProtypoSysxClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// While a run goes on, Escape and any other reject are ignored, because runImport's processEvents
// keeps the window alive during the import.
void TfiInsertFromEmp::reject() {
    if (!m_running) QDialog::reject();
}

// The title-bar close is refused during a run for the same reason as reject.
void TfiInsertFromEmp::closeEvent(QCloseEvent* event) {
    if (m_running) event->ignore();
    else QDialog::closeEvent(event);
}

// A cancelled dialog returns an empty name, which leaves the field as it was; focus then goes back
// to the first field either way.
void TfiInsertFromEmp::sbEmpFileNameClick() {
    const QString chosen = Dialogs::openFile(QStringLiteral("Άνοιγμα αρχείου"), QString(), QString(), this);
    if (!chosen.isEmpty()) edEmpFileName->setText(chosen);
    edProtypoFileDescr->setFocus();
}

void TfiInsertFromEmp::sbProtypoFileDescrClick() {
    guarded(this, [&] {
        Table& t = dmTables().tbl(QStringLiteral("tblProtFile"));
        ClosedAfter closed(t);
        t.open();
        TfiSelectProtFile picker(this);
        // The chosen layout is read as t's current row after the picker is accepted, and hasRow
        // guards an empty table. Only the description is kept, and btInsertClick later looks the
        // layout up by that text.
        if (Dialogs::execModal(picker) == QDialog::Accepted && t.hasRow())
            edProtypoFileDescr->setText(t.asString(QStringLiteral("ProtypoDescr")));
    });
    edProtypoSysx->setFocus();
}

void TfiInsertFromEmp::sbProtypoSysxClick() {
    guarded(this, [&] {
        Table& t = dmTables().tbl(QStringLiteral("tblPSysx"));
        ClosedAfter closed(t);
        t.open();
        TfiSelectPSysx picker(this);
        // Unlike the layout, the mapping keeps its ProtypoID. runImport loads the mapping by that
        // ID; the description is only shown.
        if (Dialogs::execModal(picker) == QDialog::Accepted && t.hasRow()) {
            edProtypoSysx->setText(t.asString(QStringLiteral("ProtypoDescr")));
            ProtypoSysxID = t.asInteger(QStringLiteral("ProtypoID"));
        }
    });
    cbEmpFileType->setFocus();
}

void TfiInsertFromEmp::btInsertClick() {
    // Returns at once if a run is already going, beside the disabled button.
    if (m_running) return;
    EmpFileName = edEmpFileName->text();
    EmpFileType = cbEmpFileType->currentIndex();
    ProtypoFileName = edProtypoFileDescr->text();
    QString refusal;
    // Only the first missing choice is reported, in this order: file kind, file, layout, mapping.
    // With nothing chosen, only the file-kind warning appears.
    if (EmpFileType <= 0) refusal = msg::noFileType();
    else if (EmpFileName.isEmpty()) refusal = msg::noImportFile();
    else if (ProtypoFileName.isEmpty()) refusal = msg::noImportLayout();
    else if (ProtypoSysxID <= 0) refusal = msg::noImportMapping();
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Warning, this);
        return;
    }
    // Cleared first, so a lookup that finds nothing leaves no layout of an earlier run behind.
    ProtypoFileRec_ = {};
    bool found = false;
    // If the lookup fails inside guarded, no import starts and nothing more is shown here.
    if (!guarded(this, [&] {
            if (auto rec = loadProtypoFile(dmTables().db(), ProtypoFileName)) {
                ProtypoFileRec_ = *rec;
                found = true;
            }
        }))
        return;
    // A layout deleted since it was chosen would read every record as empty.
    if (!found) {
        Dialogs::message(msg::notStored(ProtypoFileName), Icon::Warning, this);
        return;
    }
    // ThesiAxia 0 selects the fixed-record path and a value above 0 the listing path; a negative
    // value starts neither.
    if (ProtypoFileRec_.ThesiAxia == 0) ImportFixedRecords();
    else if (ProtypoFileRec_.ThesiAxia > 0) ImportListing();
}

// Covers the insert button, the three picker buttons and the file-type box. runImport re-enables
// them after the run whatever its outcome.
void TfiInsertFromEmp::setCommandsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{btInsert, sbEmpFileName, sbProtypoFileDescr, sbProtypoSysx,
                                                      cbEmpFileType})
        w->setEnabled(on);
}

void TfiInsertFromEmp::ImportFixedRecords() {
    // A file that cannot be read says so before anything is asked.
    if (QFile f(EmpFileName); !f.open(QIODevice::ReadOnly)) {
        Dialogs::message(msg::fileUnreadable(EmpFileName), Icon::Warning, this);
        return;
    }
    // The answer becomes the run's dos flag; the listing path always passes true and asks nothing.
    const bool dos = Dialogs::ask(msg::msDosQuestion(), Buttons::YesNo, this) == Answer::Yes;
    runImport(false, dos);
}

void TfiInsertFromEmp::ImportListing() {
    if (QFile f(EmpFileName); !f.open(QIODevice::ReadOnly)) {
        Dialogs::message(msg::fileUnreadable(EmpFileName), Icon::Warning, this);
        return;
    }
    runImport(true, true);
}

void TfiInsertFromEmp::runImport(bool listing, bool dos) {
    // What an earlier run showed is hidden first. Then the first check, the import step and the
    // count appear in red.
    for (QLabel* l : {lbCheckParastat, imCheckparastat, lbCheckDates, imCheckDates, lbCheckAxies, imCheckAxies,
                      lbDataResult, imDataResult, lbRecNbr})
        l->hide();
    for (QLabel* l : {lbCheckParastat, lbCheckDates, lbCheckAxies, lbDataResult}) empColour(l, Qt::red);
    lbCheckParastat->show();
    lbDataResult->show();
    lbRecNbr->show();
    // The label is painted at once, since the event loop runs only through the progress callback
    // until the import returns.
    lbCheckParastat->repaint();

    ImportInput in;
    in.fileName = EmpFileName;
    in.fileType = EmpFileType;
    in.layout = ProtypoFileRec_;
    in.dos = dos;
    ImportResult r;
    setCommandsEnabled(false);
    // The flag is set only after the commands are disabled. It is cleared below even when guarded
    // reports a failure, so the dialog can close again.
    m_running = true;
    bool ok = false;
    {
        WaitCursor wait;
        // The progress label is brought up to date a few times a second; user input waits for
        // the end of the run.
        QElapsedTimer shown;
        shown.start();
        const ImportProgress progress = [&](int written, int read) {
            // The label is updated at most once per 100 ms; for example, a run of 250 ms updates
            // it twice. Paint events are processed, but clicks and keys are held back.
            if (shown.elapsed() < 100) return;
            shown.restart();
            lbRecNbr->setText(msg::progress(written, read));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
        ok = guarded(this, [&] {
            Database& db = dmTables().db();
            // The mapping is loaded by ProtypoSysxID when the run starts, so the run uses the
            // mapping as stored now, not as it was when picked.
            ProtypoSysxRec_ = loadProtypoSysx(db, ProtypoSysxID);
            in.mapping = ProtypoSysxRec_;
            const EdraRec& company = session().CurrentCompany;
            r = listing ? importListing(db, company, in, progress) : importFixedRecords(db, company, in, progress);
        });
    }
    m_running = false;
    setCommandsEnabled(true);
    // Kept whatever the outcome; after a failure inside guarded it holds whatever r held then.
    LastResult = r;
    // A run stopped inside guarded hides the labels shown so far and reports nothing more here.
    if (!ok) {
        for (QLabel* l : {lbCheckParastat, lbDataResult, lbRecNbr}) l->hide();
        return;
    }
    if (r.status == ImportResult::FileUnreadable) {
        for (QLabel* l : {lbCheckParastat, lbDataResult, lbRecNbr}) l->hide();
        Dialogs::message(msg::fileUnreadable(EmpFileName), Icon::Warning, this);
        return;
    }
    using S = ImportResult::Status;
    // A passed check turns blue with its mark, and the failed one is hidden. With BadDate, for
    // example, the code step shows passed if r.codePassed is set, while the date and amount steps
    // stay hidden.
    empStepShow(lbCheckParastat, imCheckparastat, r.codePassed, r.status == S::CodeMissing);
    empStepShow(lbCheckDates, imCheckDates, r.datePassed, r.status == S::BadDate || r.status == S::DateRefused);
    empStepShow(lbCheckAxies, imCheckAxies, r.amountsPassed, r.status == S::BadAmounts);
    // Past the checks, the import step and the count turn blue on any outcome, showing records
    // written against records read.
    empColour(lbDataResult, Qt::blue);
    imDataResult->show();
    empColour(lbRecNbr, Qt::blue);
    lbRecNbr->setText(msg::importedRecords(r.written, r.read));
    lbRecNbr->show();
    lbRecNbr->repaint();
    // Up to three messages follow, in order: the failure, the existing records skipped, and the
    // dash lines skipped.
    const QString failure = r.failureMessage();
    if (!failure.isEmpty()) Dialogs::message(failure, Icon::Warning, this);
    if (r.existingSkipped > 0) Dialogs::message(msg::existingSkipped(r.existingSkipped), Icon::Information, this);
    if (r.dashLines > 0) Dialogs::message(msg::dashLinesSkipped(r.dashLines), Icon::Information, this);
}

}  // namespace vlt::import
