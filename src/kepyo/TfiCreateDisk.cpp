/*
 * Builds and drives the customer/supplier list window. The constructor lays out the quarter
 * choice, the period dates and the MYF command, plus two hidden groups: the declarant's fields and
 * the older list commands. Every button runs through guarded. The MYF command checks the period
 * and the company's tax number, makes KEPYO/<AFM>/<year> under the data root and asks before
 * overwriting. It then writes the XML with the 2015 writer or the earlier one, chosen by the start
 * date's year, and offers the workbook. The older commands find their folder through legacyFolder,
 * which reads ListYear, so the handlers set ListYear from the fiscal year's start before they use
 * it.
 */
#include "kepyo/TfiCreateDisk.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CodeTables.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "kepyo/ListPeriods.h"
#include "kepyo/MyfList.h"
#include "kepyo/MyfWorkbook.h"
#include "kepyo/legacy/ExportFolder.h"
#include "kepyo/legacy/KepyoFiles.h"
#include "kepyo/legacy/KepyoPrintouts.h"
#include "kepyo/legacy/TfiViewDiskKEPYO.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"

namespace vlt::kepyo {

namespace {

// Makes a named label in blue text, owned by the given parent, for the instruction lines.
QLabel* blueLine(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: blue;"));
    return l;
}

}  // namespace

TfiCreateDisk::TfiCreateDisk(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiCreateDisk"));
    setWindowTitle(QStringLiteral("Καταστάσεις Πελατών - Προμηθευτών (Μ.Υ.Φ.)"));
    setWindowFlag(Qt::Tool);
    // Each editable field below is registered with m_keys through watch as it is made.
    m_keys = new EntryKeys(this, {});

    rgTrimino = new TRadioGroupBox(QStringLiteral("Επιλέξτε Τρίμηνο για ΜΥΦ"),
                                   {QStringLiteral("1ο Τρίμηνο"), QStringLiteral("2ο Τρίμηνο"), QStringLiteral("3ο Τρίμηνο"),
                                    QStringLiteral("4ο Τρίμηνο")},
                                   this, Qt::Horizontal);
    rgTrimino->setObjectName(QStringLiteral("rgTrimino"));
    // This runs before the clicked connection is made at the end of the constructor, so it only
    // marks the first quarter and does not touch the dates.
    rgTrimino->setItemIndex(0);
    edStartDate = new TMaskEditDate(this);
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate(this);
    edEndDate->setObjectName(QStringLiteral("edEndDate"));
    btNewMYF2014 = makeButton(this, QStringLiteral("btNewMYF2014"),
                              QStringLiteral("Δημιουργία ηλεκτρονικού αρχείου (.xml) Πελατών - Προμηθευτών (Μ.Υ.Φ.)"));
    lbInstructions[0] = blueLine(
        this, QStringLiteral("lbAction1"),
        QStringLiteral("Ενέργεια 1 : Αν χρησιμοποιείτε στα παραστατικά δαπανών (ΔΕΗ κλπ) συναλλλασσόμενο"));
    lbInstructions[1] = blueLine(this, QStringLiteral("lbAction1b"),
                                 QStringLiteral("ορίστε στον συναλλασσόμενο αυτόν Κατηγορία Μ.Υ.Φ. \"ΔΕΚΟ\"."));
    lbInstructions[2] = blueLine(
        this, QStringLiteral("lbAction2"),
        QStringLiteral("Ενέργεια 2 : Αν έχετε Τιμολόγια Αγορών από Ιδιώτες οι οποίοι δεν υποχρεούνται στην "));
    lbInstructions[3] = blueLine(this, QStringLiteral("lbAction2b"),
                                 QStringLiteral("υποβολή Μ.Υ.Φ., ορίστε στους συναλλασσόμενους αυτούς Κατηγορία Μ.Υ.Φ. \"ΙΔΙΩΤΗΣ\"."));

    gbDeclarant = new QGroupBox(QStringLiteral("Δεν χρησιμοποιούνται στη νεα ΜΥΦ"), this);
    gbDeclarant->setObjectName(QStringLiteral("gbDeclarant"));
    auto* declarant = new QFormLayout(gbDeclarant);
    // Makes a line edit in the declarant group, names it, adds it as a labelled row and registers
    // it with m_keys. It captures the form layout by reference, so it is only usable while the
    // constructor runs.
    const auto edit = [&](const char* name, const QString& label) {
        auto* e = new QLineEdit(gbDeclarant);
        e->setObjectName(QString::fromLatin1(name));
        declarant->addRow(label, e);
        m_keys->watch(e);
        return e;
    };
    edName = edit("edName", QStringLiteral("Επωνυμία :"));
    edAFM = edit("edAFM", QStringLiteral("Α.Φ.Μ. :"));
    edDOY = edit("edDOY", QStringLiteral("Δ.Ο.Υ. :"));
    edDOYCode = edit("edDOYCode", QStringLiteral("Κωδικός Δ.Ο.Υ. :"));
    // The declarant's tax-office code is looked up as the company's is; a code found shows the
    // office's name beside it.
    watchCodeField(edDOYCode, {codetables::taxOfficeWhat(),
                               [](const QString& code) { return codetables::taxOfficeName(dmTables().db(), code); },
                               [this](const QString& name) { edDOY->setText(name); },
                               {}});
    edJob = edit("edJob", QStringLiteral("Επάγγελμα :"));
    edCity = edit("edCity", QStringLiteral("Πόλη :"));
    edOdos = edit("edOdos", QStringLiteral("Οδός :"));
    edArithmos = edit("edArithmos", QStringLiteral("Αριθμός :"));
    edZipCode = edit("edZipCode", QStringLiteral("Τ.Κ. :"));
    edPhone = edit("edPhone", QStringLiteral("Τηλέφωνο :"));
    edFAX = edit("edFAX", QStringLiteral("FAX :"));
    edEmail = edit("edEmail", QStringLiteral("e-mail :"));
    edFakelosAE = edit("edFakelosAE", QStringLiteral("Φάκελος Α.Ε. :"));
    edAddress = edit("edAddress", QStringLiteral("Διεύθυνση :"));
    // The group stays hidden, but LoadCompanyFields still fills its fields, and the older commands
    // and the cover sheet read them.
    gbDeclarant->hide();
    gbOldLists = new QGroupBox(QStringLiteral("Δεν χρησιμοποιούνται στη νεα ΜΥΦ"), this);
    gbOldLists->setObjectName(QStringLiteral("gbOldLists"));
    auto* old = new QFormLayout(gbOldLists);
    edKEPYOLimit = new TEditReal(gbOldLists);
    edKEPYOLimit->setObjectName(QStringLiteral("edKEPYOLimit"));
    // The starting limit of 300 goes into the older files' request as r.limit.
    edKEPYOLimit->setValue(300);
    old->addRow(QStringLiteral("Όριο Συμμετοχής συναλλαγών στο ΚΕΠΥΟ (€) :"), edKEPYOLimit);
    edLianikes = new TEditReal(gbOldLists);
    edLianikes->setObjectName(QStringLiteral("edLianikes"));
    old->addRow(QStringLiteral("Συνολική αξία Λιανικών Πωλήσεων :"), edLianikes);
    edNoAnalitikaPelates = new TEditReal(gbOldLists);
    edNoAnalitikaPelates->setObjectName(QStringLiteral("edNoAnalitikaPelates"));
    old->addRow(QStringLiteral("Αξία ΠΕΛΑΤΩΝ χωρίς υποβολή στις αναλυτικές γραμμές :"), edNoAnalitikaPelates);
    edEidos = new QLineEdit(gbOldLists);
    edEidos->setObjectName(QStringLiteral("edEidos"));
    old->addRow(QStringLiteral("Είδος Εγκατάστασης (*)"), edEidos);
    btCreateXrewstTim = makeButton(gbOldLists, QStringLiteral("btCreateXrewstTim"),
                                   QStringLiteral("Δημιουργία Αρχείου Χρεωστικών Τιμολογογίων - Πιστωτικών Υπολοίπων"));
    btViewDiskXrewst = makeButton(gbOldLists, QStringLiteral("btViewDiskXrewst"), QStringLiteral("Εμφάνιση Δεδομένων Αρχείου Χρεωστ. Τιμ."));
    btViewDiskPist = makeButton(gbOldLists, QStringLiteral("btViewDiskPist"), QStringLiteral("Εμφάνιση Δεδομένων Αρχείου Πιστ. Υπολ."));
    btPrintPerilipsi = makeButton(gbOldLists, QStringLiteral("btPrintPerilipsi"),
                                  QStringLiteral("Εκτύπωση Συνοδευτικής Κατάστασης για Κατάθεση Δισκέτας στη ΔΟΥ"));
    for (QPushButton* b : {btCreateXrewstTim, btViewDiskXrewst, btViewDiskPist, btPrintPerilipsi}) old->addRow(b);
    // The explicit initializer_list is needed because the braced list mixes TEditReal and
    // QLineEdit pointers, whose common element type could not be deduced otherwise.
    for (QWidget* e : std::initializer_list<QWidget*>{edKEPYOLimit, edLianikes, edNoAnalitikaPelates, edEidos}) m_keys->watch(e);
    gbOldLists->hide();

    m_keys->watch(edStartDate);
    m_keys->watch(edEndDate);

    auto* period = new QFormLayout;
    period->addRow(QStringLiteral("Να περιληφθούν κινήσεις από :"), edStartDate);
    period->addRow(QStringLiteral("Έως :"), edEndDate);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgTrimino);
    layout->addLayout(period);
    layout->addWidget(btNewMYF2014);
    for (QLabel* l : lbInstructions) layout->addWidget(l);
    layout->addWidget(gbDeclarant);
    layout->addWidget(gbOldLists);

    // Unlike the buttons below, the quarter choice is not run through guarded.
    connect(rgTrimino, &TRadioGroupBox::clicked, this, [this] { rgTriminoClick(); });
    connect(btNewMYF2014, &QPushButton::clicked, this, [this] { guarded(this, [this] { btNewMYF2014Click(); }); });
    connect(btCreateXrewstTim, &QPushButton::clicked, this, [this] { guarded(this, [this] { btCreateXrewstTimClick(); }); });
    connect(btViewDiskXrewst, &QPushButton::clicked, this, [this] { guarded(this, [this] { btViewDiskXrewstClick(); }); });
    connect(btViewDiskPist, &QPushButton::clicked, this, [this] { guarded(this, [this] { btViewDiskPistClick(); }); });
    connect(btPrintPerilipsi, &QPushButton::clicked, this, [this] { guarded(this, [this] { btPrintPerilipsiClick(); }); });
}

void TfiCreateDisk::LoadCompanyFields() {
    const EdraRec& c = session().CurrentCompany;
    // The period starts as the whole active fiscal year, until a quarter is clicked.
    edStartDate->setDateStr(c.XrisiStartDate.str());
    edEndDate->setDateStr(c.XrisiEndDate.str());
    // When the company has no company name, the name is built as last name, one space, then first
    // name.
    edName->setText(c.CompanyName.str().isEmpty() ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str() : c.CompanyName.str());
    edDOY->setText(c.SubmitDoy.str());
    edDOYCode->setText(c.Code005.str());
    edAFM->setText(c.AFM.str());
    edJob->setText(c.ActDescr.str());
    edCity->setText(c.Dhmos.str());
    edOdos->setText(c.Odos.str());
    edArithmos->setText(c.Arithmos.str());
    edZipCode->setText(c.TK.str());
    edPhone->setText(c.Phone.str());
    edFAX->setText(c.FAX.str());
    edEmail->setText(c.email.str());
}

void TfiCreateDisk::rgTriminoClick() {
    const int q = rgTrimino->ItemIndex();
    // An index outside 0..3, such as -1 with nothing selected, leaves both dates as they are.
    if (q < 0 || q > 3) return;
    const EdraRec& c = session().CurrentCompany;
    // The quarter is passed as 1..4, so the second button (index 1) asks for quarter 2 within the
    // fiscal year's bounds.
    const QPair<QString, QString> quarter = quarterWithinYear(q + 1, c.XrisiStartDate.str(), c.XrisiEndDate.str());
    edStartDate->setDateStr(quarter.first);
    edEndDate->setDateStr(quarter.second);
}

// The path is relative to the data root and is used only to name the file in the message shown
// when it cannot be written.
QString TfiCreateDisk::listFileName(const QString& sm, const QString& em) const {
    return QStringLiteral("KEPYO/") + edAFM->text() + QLatin1Char('/') + ListYear + QStringLiteral("/MYF_APO_MINA_") + sm +
           QStringLiteral("_EOS_MINA_") + em + QStringLiteral(".xml");
}

void TfiCreateDisk::btNewMYF2014Click() {
    if (!typedCodesAccepted(this)) return;  // a typed tax office of nobody is never written
    const QString start = edStartDate->DateStr();
    const QString end = edEndDate->DateStr();
    if (start.isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"), Icon::Warning, this);
        return;
    }
    if (end.isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"), Icon::Warning, this);
        return;
    }
    // The year and months are cut from fixed places in the date strings: a start of "2015-04-01"
    // gives ListYear "2015" and sm "04". The end date's year is not compared with the start's.
    ListYear = start.left(4);
    const QString sm = start.mid(5, 2);
    const QString em = end.mid(5, 2);
    const EdraRec& company = session().CurrentCompany;
    // The list names the company by its tax number: one that is not nine digits stops here,
    // before any folder or file is made.
    if (!isNineDigitAfm(company.AFM.str())) {
        Dialogs::message(badCompanyAfmMessage(company.AFM.str()), Icon::Warning, this);
        return;
    }

    // "KEPYO" comes with the data root; the company's and the year's folders below it are made
    // when missing.
    const QString root = paths::dataRoot();
    // The folder is named by edAFM's text, which LoadCompanyFields fills from the company's AFM.
    // An empty result means the name would leave KEPYO. mkdir makes one level only, so KEPYO
    // itself must already exist.
    const QString companyFolder = paths::inside(root + QStringLiteral("/KEPYO"), edAFM->text());
    // mkdir is tried only when the folder is missing, because of the short-circuit.
    if (companyFolder.isEmpty() || (!QDir(companyFolder).exists() && !QDir().mkdir(companyFolder))) {
        Dialogs::message(QStringLiteral("Δεν μπορεί να δημιουργηθεί το Directory της εταιρείας"), Icon::Error, this);
        return;
    }
    const QString yearFolder = paths::inside(companyFolder, ListYear);
    if (yearFolder.isEmpty() || (!QDir(yearFolder).exists() && !QDir().mkdir(yearFolder))) {
        Dialogs::message(QStringLiteral("Δεν μπορεί να δημιουργηθεί το Directory της συγκεκριμένης χρονιάς"), Icon::Error, this);
        return;
    }
    const QString fileName = paths::inside(yearFolder, QStringLiteral("MYF_APO_MINA_") + sm + QStringLiteral("_EOS_MINA_") + em +
                                                           QStringLiteral(".xml"));
    if (fileName.isEmpty()) {
        Dialogs::message(cannotWriteMessage(listFileName(sm, em)), Icon::Error, this);
        return;
    }
    // When the file exists, any answer but Yes returns here with nothing written.
    if (QFile::exists(fileName) &&
        Dialogs::ask(QStringLiteral("Το ηλεκτρονικό αρχείό ΜΥΦ για την περίοδο που επιλέξατε υπάρχει ήδη. Θέλετε να γίνει "
                                    "επικάλυψη των στοιχείων;"),
                     Buttons::YesNo, this) != Answer::Yes)
        return;

    // The years are compared as text. That matches numeric order for four-digit years: "2015" >
    // "2014" picks the 2015 layout and writer, while "2014" keeps the earlier ones.
    const bool layout2015 = ListYear > QLatin1String("2014");
    const MyfRequest request{company.AFM.str(), company.CurrentXrisiCode, start, end};
    MyfOutcome outcome;
    {
        WaitCursor wait;
        Database& db = dmTables().db();
        outcome = layout2015 ? WriteMyfXml2015(db, request, fileName) : WriteMyfXml(db, request, fileName);
    }
    // Damage found while reading is reported even when no file was written, and before the
    // result's own message.
    showDamage(outcome.damage, this);
    if (outcome.result != MyfResult::Written) {
        // An empty period is shown as information; any other failure is shown as a warning.
        Dialogs::message(outcome.message, outcome.result == MyfResult::NothingToList ? Icon::Information : Icon::Warning, this);
        return;
    }
    const QString question = QStringLiteral("Η αποθήκευση του αρχείου ολοκληρώθηκε με επιτυχία στην τοποθεσία : \"KEPYO/") +
                             edAFM->text() + QLatin1Char('/') + ListYear +
                             QStringLiteral("\".Θελετε να το ανοίξετε για έλεγχο εγγραφών;");
    if (Dialogs::ask(question, Buttons::YesNo, this) != Answer::Yes) return;
    QString error;
    // The workbook is built from the file just written, with the layout matching the writer chosen
    // above.
    const bool exported = layout2015 ? ExportMyfToExcel2015(fileName, company.AFM.str(), error)
                                     : ExportMyfToExcel(fileName, company.AFM.str(), error);
    if (!exported) Dialogs::message(error, Icon::Error, this);
}

// ---- The older list files ------------------------------------------------------------------

QString TfiCreateDisk::legacyFolder() const {
    // This is the same year folder the MYF command makes, resolved with whatever ListYear holds at
    // the time of the call.
    const QString companyFolder = paths::inside(paths::dataRoot() + QStringLiteral("/KEPYO"), edAFM->text());
    return companyFolder.isEmpty() ? QString() : paths::inside(companyFolder, ListYear);
}

void TfiCreateDisk::btCreateXrewstTimClick() {
    if (!typedCodesAccepted(this)) return;  // a typed tax office of nobody is never written
    // The older files always use the fiscal year's start year, not the year of the typed period.
    ListYear = session().CurrentCompany.XrisiStartDate.str().left(4);
    if (edStartDate->DateStr().isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"), Icon::Warning, this);
        return;
    }
    if (edEndDate->DateStr().isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"), Icon::Warning, this);
        return;
    }
    // The company folder is made first because legacyFolder's mkdir below creates only the year
    // level.
    const QString companyFolder = paths::inside(paths::dataRoot() + QStringLiteral("/KEPYO"), edAFM->text());
    if (companyFolder.isEmpty() || (!QDir(companyFolder).exists() && !QDir().mkdir(companyFolder))) {
        Dialogs::message(QStringLiteral("Δεν μπορεί να δημιουργηθεί το Directory της εταιρείας"), Icon::Error, this);
        return;
    }
    const QString folder = legacyFolder();
    if (folder.isEmpty() || (!QDir(folder).exists() && !QDir().mkdir(folder))) {
        Dialogs::message(QStringLiteral("Δεν μπορεί να δημιουργηθεί το Directory της συγκεκριμένης χρονιάς"), Icon::Error, this);
        return;
    }
    // Only the debit DOS file's presence triggers the overwrite question; the other files are not
    // checked.
    if (QFile::exists(QDir(folder).filePath(debitDosFileName())) &&
        Dialogs::ask(QStringLiteral("Τα ηλεκτρονικά αρχεία ΧΡΕΩΣΤΙΚΩΝ ΤΙΜΟΛΟΓΙΩΝ - ΠΙΣΤΩΤΙΚΩν ΥΠΟΛΟΙΠΩΝ υπάρχουν για τη "
                                    "συγκεκριμένη εταιρεία. Θέλετε να γίνει επικάλυψη των στοιχείων;"),
                     Buttons::YesNo, this) != Answer::Yes)
        return;
    // WriteKepyoFiles has already shown its message when it returns false.
    if (!WriteKepyoFiles()) return;
    // Each copy is offered separately. Success and failure are both reported with the information
    // icon.
    if (Dialogs::ask(QStringLiteral("Θέλετε να αποθηκεύσετε το αρχείο ΧΡΕΩΣΤΙΚΩΝ ΤΙΜΟΛΟΓΙΩΝ σε δισκέτα;"), Buttons::YesNo, this) ==
        Answer::Yes)
        Dialogs::message(CopyDebitFileToDiskette() ? copySucceededMessage() : copyFailedMessage(), Icon::Information, this);
    if (Dialogs::ask(QStringLiteral("Θέλετε να αποθηκεύσετε το αρχείο ΠΙΣΤΩΤΙΚΩΝ ΥΠΟΛΟΙΠΩΝ σε δισκέτα;"), Buttons::YesNo, this) ==
        Answer::Yes)
        Dialogs::message(CopyCreditFileToDiskette() ? copySucceededMessage() : copyFailedMessage(), Icon::Information, this);
}

bool TfiCreateDisk::WriteKepyoFiles() {
    KepyoFilesRequest r;
    const EdraRec& c = session().CurrentCompany;
    r.xrisiCode = c.CurrentXrisiCode;
    r.startDate = edStartDate->DateStr();
    r.endDate = edEndDate->DateStr();
    r.listYear = c.XrisiStartDate.str().left(4);
    // The values are listed in the order of the declarant's fields, so reordering them would put
    // text into the wrong fields.
    r.declarant = {edDOYCode->text(), edFakelosAE->text(), edName->text(),    edAFM->text(),     edJob->text(),
                   edCity->text(),    edOdos->text(),      edArithmos->text(), edZipCode->text(), edPhone->text(),
                   edFAX->text(),     edEmail->text(),     edEidos->text()};
    r.limit = edKEPYOLimit->Value();
    r.lianikes = edLianikes->Value();
    r.noAnalitika = edNoAnalitikaPelates->Value();
    // Today's date is written as eight digits, year first.
    r.today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // ListYear is set before legacyFolder is read, so r.folder is the folder of this request's
    // year.
    ListYear = r.listYear;
    r.folder = legacyFolder();
    KepyoOutcome outcome;
    {
        WaitCursor wait;
        outcome = kepyo::WriteKepyoFiles(dmTables().db(), r);
    }
    showDamage(outcome.damage, this);
    if (!outcome.written) Dialogs::message(outcome.message, Icon::Warning, this);
    return outcome.written;
}

bool TfiCreateDisk::CopyDebitFileToDiskette() {
    // The DOS-named file is copied from the list folder into the export folder under the same
    // name.
    return copyToExportFolder(QDir(legacyFolder()).filePath(debitDosFileName()), debitDosFileName(), this);
}

bool TfiCreateDisk::CopyCreditFileToDiskette() {
    return copyToExportFolder(QDir(legacyFolder()).filePath(creditDosFileName()), creditDosFileName(), this);
}

void TfiCreateDisk::viewLegacyFile(bool credit) {
    ListYear = session().CurrentCompany.XrisiStartDate.str().left(4);
    const QString folder = legacyFolder();
    // The check looks for the DOS-named file, while the viewer below opens the file named by
    // debitFileName or creditFileName.
    if (folder.isEmpty() || !QFile::exists(QDir(folder).filePath(credit ? creditDosFileName() : debitDosFileName()))) {
        Dialogs::message(noFileMessage(), Icon::Warning, this);
        return;
    }
    storeKepyoRows(dmTables().db(), {});
    TfiViewDiskKEPYO viewer(this);
    viewer.Credit = credit;
    // When reading fails the window is not shown. The viewer lives on the stack and is destroyed
    // on return.
    if (!viewer.ReadKepyoFile(QDir(folder).filePath(credit ? creditFileName() : debitFileName()))) return;
    Dialogs::execModal(viewer);
}

void TfiCreateDisk::btViewDiskXrewstClick() { viewLegacyFile(false); }

void TfiCreateDisk::btViewDiskPistClick() { viewLegacyFile(true); }

void TfiCreateDisk::btPrintPerilipsiClick() {
    if (!typedCodesAccepted(this)) return;  // a typed tax office of nobody is never written
    ListYear = session().CurrentCompany.XrisiStartDate.str().left(4);
    const QString folder = legacyFolder();
    // Either of the two files is enough to print the cover sheet.
    if (folder.isEmpty() || (!QFile::exists(QDir(folder).filePath(debitFileName())) &&
                             !QFile::exists(QDir(folder).filePath(creditFileName())))) {
        Dialogs::message(noFileMessage(), Icon::Warning, this);
        return;
    }
    // The user may still decline here, and then nothing is read or printed.
    if (!legacyPrintConfirmed(this)) return;
    TfiPerilipsi sheet;
    {
        WaitCursor wait;
        sheet.sheet = readCoverSheet(folder);
        sheet.listYear = ListYear;
        sheet.doyCode = edDOYCode->text();
        sheet.doyName = edDOY->text();
        sheet.afm = edAFM->text();
        sheet.name = edName->text();
        sheet.job = edJob->text();
        // The parts are joined with single spaces, so an empty field leaves a double space in the
        // address.
        sheet.address = edOdos->text() + QLatin1Char(' ') + edArithmos->text() + QLatin1Char(' ') + edZipCode->text() +
                        QLatin1Char(' ') + edCity->text();
        sheet.phone = edPhone->text();
    }
    // Printing starts after the wait cursor has ended, since its scope closed above.
    sheet.print(session().PrintSetup, this);
}

}  // namespace vlt::kepyo
