/*
 * A dialog for the heating-oil sales statement. The user sets the period by typing dates or by
 * picking a half or a quarter of the financial year, and enters the lamp-oil and retail figures.
 * The user can then print or preview the statement, write the FUEL file into the company's folder
 * and optionally copy it out, or open TfiViewDisk on that folder's FUEL_WEB file. Printing gathers
 * the sales with collectFuelSales, reads rows back from tblTempPrint and builds a report. Writing
 * passes the form and company details to kepyo::WriteFuelFile and keeps the outcome in
 * LastFuelResult for the copy step. TfiViewDisk shows a fuel file's header and totals in read-only
 * edits, stores its rows and fills its grid back from the stored table.
 */
#include "kepyo/legacy/TfiKatastFUEL.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/PrintBuffer.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "kepyo/ListPeriods.h"
#include "kepyo/legacy/ExportFolder.h"
#include "kepyo/legacy/FixedWidth.h"
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "platform/FitWidth.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/WaitCursor.h"
#include "platform/report/Report.h"

namespace vlt::kepyo {

TfiKatastFUEL::TfiKatastFUEL(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiKatastFUEL"));
    setWindowTitle(QStringLiteral("Κατάσταση Πωλήσεων Πετρελαίου Θέρμανσης"));
    m_keys = new EntryKeys(this, {});

    edStartDate = new TMaskEditDate(this);
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate(this);
    edEndDate->setObjectName(QStringLiteral("edEndDate"));
    rgExamina = new TRadioGroupBox(QStringLiteral("Εξάμηνα"), {QStringLiteral("1ο εξάμηνο"), QStringLiteral("2ο εξάμηνο")}, this);
    rgExamina->setObjectName(QStringLiteral("rgExamina"));
    rgTrimina = new TRadioGroupBox(QStringLiteral("Τρίμηνα"),
                                   {QStringLiteral("1ο τρίμηνο"), QStringLiteral("2ο τρίμηνο"), QStringLiteral("3ο τρίμηνο"),
                                    QStringLiteral("4ο τρίμηνο")},
                                   this);
    rgTrimina->setObjectName(QStringLiteral("rgTrimina"));
    edAxiaFwtistikoy = new TEditReal(this);
    edAxiaFwtistikoy->setObjectName(QStringLiteral("edAxiaFwtistikoy"));
    edLianikesPosotita = new TEditRate(this);
    edLianikesPosotita->setObjectName(QStringLiteral("edLianikesPosotita"));
    edLianikesStoixeia = new TEditInt(this);
    edLianikesStoixeia->setObjectName(QStringLiteral("edLianikesStoixeia"));
    edLianikesAxia = new TEditReal(this);
    edLianikesAxia->setObjectName(QStringLiteral("edLianikesAxia"));
    btPrintKatast = makeButton(this, QStringLiteral("btPrintKatast"), QStringLiteral("Εκτύπωση κατάστασης"));
    btPreviewKatast = makeButton(this, QStringLiteral("btPreviewKatast"), QStringLiteral("Προεπισκόπιση κατάστασης"));
    btCreateFile = makeButton(this, QStringLiteral("btCreateFile"), QStringLiteral("Δημιουργία Αρχείου"));
    btViewDisk = makeButton(this, QStringLiteral("btViewDisk"), QStringLiteral("Εμφάνιση Αρχείου"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    // The tag is passed to btPrintKatastClick: 1 prints and any other value previews.
    btPrintKatast->setProperty("tag", 1);
    btPreviewKatast->setProperty("tag", 2);
    for (QWidget* w : std::initializer_list<QWidget*>{edStartDate, edEndDate, edAxiaFwtistikoy, edLianikesPosotita,
                                                      edLianikesStoixeia, edLianikesAxia, btPrintKatast, btPreviewKatast,
                                                      btCreateFile, btViewDisk, btExit})
        m_keys->watch(w);

    auto* period = new QFormLayout;
    period->addRow(QStringLiteral("Να περιληφθούν κινήσεις από :"), edStartDate);
    period->addRow(QStringLiteral("Έως :"), edEndDate);
    auto* groups = new QHBoxLayout;
    groups->addWidget(rgExamina);
    groups->addWidget(rgTrimina);
    auto* lamp = new QFormLayout;
    lamp->addRow(QStringLiteral("Σύνολο αξίας πωλήσεων Φωτιστικού Πετρελαίου (συσκευασίες μέχρι 20 lt) :"), edAxiaFwtistikoy);
    auto* retail = new QGroupBox(QStringLiteral("Λιανικές Πωλήσεις Πετρελαίου Θέρμανσης (ποσότητες μέχρι 20 lt)"), this);
    auto* rl = new QFormLayout(retail);
    rl->addRow(QStringLiteral("Συνολική Ποσότητα"), edLianikesPosotita);
    rl->addRow(QStringLiteral("Πλήθος Στοιχείων"), edLianikesStoixeia);
    rl->addRow(QStringLiteral("Συνολική Αξία"), edLianikesAxia);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(period);
    layout->addLayout(groups);
    layout->addLayout(lamp);
    layout->addWidget(retail);
    layout->addLayout(buttonRow({btPrintKatast, btPreviewKatast, btCreateFile, btViewDisk, btExit}));

    connect(rgExamina, &TRadioGroupBox::clicked, this, [this] { rgExaminaClick(); });
    connect(rgTrimina, &TRadioGroupBox::clicked, this, [this] { rgTriminaClick(); });
    for (QPushButton* b : {btPrintKatast, btPreviewKatast})
        connect(b, &QPushButton::clicked, this, [this, b] { guarded(this, [&] { btPrintKatastClick(b->property("tag").toInt()); }); });
    connect(btCreateFile, &QPushButton::clicked, this, [this] { guarded(this, [this] { btCreateFileClick(); }); });
    connect(btViewDisk, &QPushButton::clicked, this, [this] { guarded(this, [this] { btViewDiskClick(); }); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
}

void TfiKatastFUEL::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base handling, so focus goes to the lamp-oil value each time the dialog is
    // shown.
    edAxiaFwtistikoy->setFocus();  // FormActivate
}

void TfiKatastFUEL::rgExaminaClick() {
    const int k = rgExamina->ItemIndex();
    // Clicking the half that is already chosen does nothing, so dates typed after choosing it are
    // kept; an index outside 0–1 is ignored.
    if (k < 0 || k > 1 || k == m_examina) return;
    m_examina = k;
    const EdraRec& c = session().CurrentCompany;
    // Months 1–6 or 7–12, placed within the company's financial year; the pair holds the start and
    // end date strings.
    const auto half = monthsWithinYear(k == 0 ? 1 : 7, k == 0 ? 6 : 12, c.XrisiStartDate.str(), c.XrisiEndDate.str());
    edStartDate->setDateStr(half.first);
    edEndDate->setDateStr(half.second);
}

void TfiKatastFUEL::rgTriminaClick() {
    const int k = rgTrimina->ItemIndex();
    // m_examina and m_trimina are kept apart: picking a half does not reset the remembered
    // quarter, so clicking that same quarter again afterwards changes nothing.
    if (k < 0 || k > 3 || k == m_trimina) return;
    m_trimina = k;
    const EdraRec& c = session().CurrentCompany;
    // Index 0–3 becomes quarter 1–4.
    const auto quarter = quarterWithinYear(k + 1, c.XrisiStartDate.str(), c.XrisiEndDate.str());
    edStartDate->setDateStr(quarter.first);
    edEndDate->setDateStr(quarter.second);
}

bool TfiKatastFUEL::takeDates() {
    // Both members are set before any check, so they change even when this returns false.
    StartDate = edStartDate->DateStr();
    EndDate = edEndDate->DateStr();
    // The start date is checked first, so at most one message is shown.
    if (StartDate.isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"), Icon::Warning, this);
        return false;
    }
    if (EndDate.isEmpty()) {
        Dialogs::message(QStringLiteral("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"), Icon::Warning, this);
        return false;
    }
    return true;
}

QList<FuelCustomer> TfiKatastFUEL::CollectFuelSales() {
    FuelGathering g;
    {
        // The wait cursor covers only the gathering and the work rows; it is gone before any
        // damage notice or message appears.
        WaitCursor wait;
        g = collectFuelSales(dmTables().db(), {session().CurrentCompany.CurrentXrisiCode, StartDate, EndDate});
        fillFuelWorkRows(g.customers);
    }
    showDamage(g.damage, this);
    for (const QString& m : g.messages) Dialogs::message(m, Icon::Warning, this);
    return g.customers;
}

void TfiKatastFUEL::PrintStatement(int mode) {
    // Its returned list is not used here; the statement is built from tblTempPrint, read right
    // after this call.
    CollectFuelSales();
    PrintBuffer buf(QStringLiteral("tblTempPrint"));
    // The rows come back in Col1Idx order, seven text columns each.
    buf.reopen(QStringLiteral("Col1Idx"));
    const QList<QStringList> rows = buf.rows({QStringLiteral("Col1"), QStringLiteral("Col2"), QStringLiteral("Col3"),
                                              QStringLiteral("Col4"), QStringLiteral("Col5"), QStringLiteral("Col6"),
                                              QStringLiteral("Col7")});
    buf.close();
    // With no rows the user is told so, and no print confirmation is asked.
    if (rows.isEmpty()) {
        Dialogs::message(noFuelDataMessage(), Icon::Information, this);
        return;
    }
    const EdraRec& c = session().CurrentCompany;
    FuelHeader h;
    h.startDate = StartDate;
    h.endDate = EndDate;
    h.name = companyPrintName(c.CompanyName.str(), c.LastNameA.str(), c.Name.str());
    h.activity = c.ActDescr.str();
    h.afm = c.AFM.str();
    h.phone = c.Phone.str();
    h.dhmos = c.Dhmos.str();
    h.odos = c.Odos.str();
    h.arithmos = c.Arithmos.str();
    h.tk = c.TK.str();
    const report::Report r = fuelReport(h, rows);
    // The report is built before the confirmation, so a declined confirmation simply drops it.
    if (!legacyPrintConfirmed(this)) return;
    // Mode 1 prints and any other mode previews, both with the session's print setup.
    if (mode == 1)
        report::print(r, session().PrintSetup, this);
    else
        report::preview(r, session().PrintSetup, this);
}

void TfiKatastFUEL::btPrintKatastClick(int tag) {
    if (!takeDates()) return;
    // Any tag other than 1 is treated as a preview.
    PrintStatement(tag == 1 ? 1 : 2);
}

QString TfiKatastFUEL::fuelFolder() const {
    // The folder named by the company's AFM under Disks in the data root, as paths::inside gives
    // it; callers treat an empty result as a failure.
    return paths::inside(QDir(paths::dataRoot()).filePath(QStringLiteral("Disks")), session().CurrentCompany.AFM.str());
}

bool TfiKatastFUEL::WriteFuelFile() {
    const EdraRec& c = session().CurrentCompany;
    FuelFileInputs in;
    // With no half chosen, ItemIndex below 0 is sent as 0, the first half.
    in.examina = std::max(0, rgExamina->ItemIndex());
    in.lampOil = edAxiaFwtistikoy->Value();
    in.retailLitres = edLianikesPosotita->Value();
    in.retailCount = edLianikesStoixeia->Value();
    in.retailValue = edLianikesAxia->Value();
    // Today's date as eight digits: year, month, day.
    in.today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
    // The first four characters of the financial year's end date and of Code005.
    in.endYear = c.XrisiEndDate.str().left(4);
    in.doyCode = c.Code005.str().left(4);
    in.name = companyPrintName(c.CompanyName.str(), c.LastNameA.str(), c.Name.str());
    in.afm = c.AFM.str();
    in.activity = c.ActDescr.str();
    in.city = c.Dhmos.str();
    in.street = c.Odos.str();
    in.number = c.Arithmos.str();
    in.postalCode = c.TK.str();
    in.phone = c.Phone.str();
    in.fax = c.FAX.str();
    in.email = c.email.str();
    // True only when there is a second OristikDates entry and its YpokCode is above 0.
    in.branches = c.OristikDates.size() >= 2 && c.OristikDates[1].YpokCode > 0;
    QStringList messages;
    FuelOutcome o;
    {
        WaitCursor wait;
        // The wait cursor covers only the writing, so the messages below show with the normal
        // cursor.
        o = kepyo::WriteFuelFile(dmTables().db(), {c.CurrentXrisiCode, StartDate, EndDate}, in, fuelFolder(), &messages);
    }
    showDamage(o.damage, this);
    for (const QString& m : messages) Dialogs::message(m, Icon::Warning, this);
    // Kept so btCreateFileClick can decide on copying after this returns; NoData is shown as
    // information, and any other failure as a warning.
    LastFuelResult = o.result;
    if (o.result != FuelOutcome::Written)
        Dialogs::message(o.message, o.result == FuelOutcome::NoData ? Icon::Information : Icon::Warning, this);
    return o.result == FuelOutcome::Written;
}

bool TfiKatastFUEL::CopyFuelFileToDiskette() {
    // Copies the FUEL file from the company folder under the name FUEL.
    return copyToExportFolder(QDir(fuelFolder()).filePath(QStringLiteral("FUEL")), QStringLiteral("FUEL"), this);
}

void TfiKatastFUEL::btCreateFileClick() {
    if (!takeDates()) return;
    const QString folder = fuelFolder();
    // An empty folder path and a folder that cannot be created both stop here, before anything is
    // written.
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        Dialogs::message(QStringLiteral("Δεν μπορεί να δημιουργηθεί το Directory"), Icon::Error, this);
        return;
    }
    // An existing FUEL file is overwritten only on a Yes.
    if (QFile::exists(QDir(folder).filePath(QStringLiteral("FUEL"))) &&
        Dialogs::ask(QStringLiteral("Το ηλεκτρονικό αρχείο ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ υπάρχει ήδη. Θέλετε να γίνει επικάλυψη των στοιχείων;"),
                     Buttons::YesNo, this) != Answer::Yes)
        return;
    WriteFuelFile();
    // A file refused for its figures, or not written, offers no copy; a period without data still does.
    if (LastFuelResult != FuelOutcome::Written && LastFuelResult != FuelOutcome::NoData) return;
    if (Dialogs::ask(QStringLiteral("Θέλετε να αποθηκεύσετε το αρχείο ΠΕΤΡΕΛΑΙΟΥ ΘΕΡΜΑΝΣΗΣ σε δισκέτα;"), Buttons::YesNo, this) !=
        Answer::Yes)
        return;
    // Success and failure both show with the information icon; only the text differs.
    Dialogs::message(CopyFuelFileToDiskette() ? copySucceededMessage() : copyFailedMessage(), Icon::Information, this);
}

void TfiKatastFUEL::btViewDiskClick() {
    const QString folder = fuelFolder();
    // The viewer reads FUEL_WEB, not the FUEL file that btCreateFileClick writes.
    const QString file = folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("FUEL_WEB"));
    if (file.isEmpty() || !QFile::exists(file)) {
        Dialogs::message(noFileMessage(), Icon::Warning, this);
        return;
    }
    // The stored fuel rows are replaced with none before reading, and ReadFuelFile stores the
    // file's rows again; if the file cannot be opened there, the viewer is not shown.
    storeFuelRows(dmTables().db(), {});
    TfiViewDisk viewer(this);
    if (!viewer.ReadFuelFile(file)) return;
    Dialogs::execModal(viewer);
}

// ---- The viewer ---------------------------------------------------------------------------------

TfiViewDisk::TfiViewDisk(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiViewDisk"));
    setWindowTitle(QStringLiteral("Δεδομένα Αρχείου Χρεωστικών Τιμολογίων Πελατών - Προμηθευτών"));
    setWindowState(windowState() | Qt::WindowMaximized);
    auto* company = new QGroupBox(QStringLiteral("Στοιχεία Εταιρείας"), this);
    auto* cl = new QGridLayout(company);
    // Each entry's edit pointer is filled by makeReadOnlyEdit; the loop puts four fields on each
    // grid row.
    const struct {
        QLineEdit** edit;
        const char* name;
        const char* caption;
    } fields[] = {{&edEtos, "edEtos", "Έτος"},
                  {&edDOYCode, "edDOYCode", "Κωδικός Δ.Ο.Υ."},
                  {&edTrimino, "edTrimino", "Τρίμηνο"},
                  {&edName, "edName", "Επωνυμία Εταιρείας (*)"},
                  {&edAFM, "edAFM", "Α.Φ.Μ. (*)"},
                  {&edJob, "edJob", "Επάγγελμα"},
                  {&edCity, "edCity", "Πόλη"},
                  {&edOdos, "edOdos", "Οδός"},
                  {&edArithmos, "edArithmos", "Αριθμός"},
                  {&edZipCode, "edZipCode", "Ταχ. Κωδ."},
                  {&edPhone, "edPhone", "Τηλέφωνο"},
                  {&edFAX, "edFAX", "ΦΑΞ"},
                  {&edEmail, "edEmail", "Ε-mail"},
                  {&edEidos, "edEidos", "Είδος Εγκατάστασης (*)"}};
    int k = 0;
    for (const auto& f : fields) {
        *f.edit = makeReadOnlyEdit(company, QString::fromLatin1(f.name));
        // Label column (k % 4) * 2 and edit column one further: k = 5 gives grid row 1, label in
        // column 2, edit in column 3.
        cl->addWidget(new QLabel(QString::fromUtf8(f.caption), company), k / 4, (k % 4) * 2);
        cl->addWidget(*f.edit, k / 4, (k % 4) * 2 + 1);
        ++k;
    }
    auto* legend = new QLabel(QStringLiteral("Ε = συνολικά έδρα και υποκαταστήματα ή   0 = (μηδέν) μόνο της έδρας ή   "
                                             "Αριθμός εγκατάστασης μητρ. TAXIS για υποκατάστημα"),
                              company);
    // The 14 fields fill grid rows 0–3, so the legend takes row 4 across all eight columns.
    cl->addWidget(legend, 4, 0, 1, 8);

    auto* customers = new QGroupBox(QStringLiteral("Χρεωστικά Τιμολόγια Πελατών"), this);
    auto* gl = new QVBoxLayout(customers);
    // The 14 columns follow the order of the cells that loadGrid builds.
    grFuel = new QTableWidget(0, 14, customers);
    grFuel->setObjectName(QStringLiteral("grFuel"));
    grFuel->setHorizontalHeaderLabels({QStringLiteral("AA"), QStringLiteral("AFM"), QStringLiteral("TimOrApod"), QStringLiteral("Name"),
                                       QStringLiteral("Job"), QStringLiteral("EidosAkin"), QStringLiteral("City"), QStringLiteral("Odos"),
                                       QStringLiteral("Arithmos"), QStringLiteral("ZipCode"), QStringLiteral("FUEL_lt"),
                                       QStringLiteral("Diesel_lt"), QStringLiteral("ArFSt"), QStringLiteral("Axia")});
    grFuel->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grFuel->setSelectionBehavior(QAbstractItemView::SelectRows);
    grFuel->verticalHeader()->hide();
    gl->addWidget(grFuel);

    auto* totals = new QGridLayout;
    const struct {
        QLineEdit** edit;
        const char* name;
        const char* caption;
    } sums[] = {{&edAxiaFwtistikoy, "edAxiaFwtistikoy", "Φωτ. Πετρελαίου"},
                {&edLianikesPosotita, "edLianikesPosotita", "Συνολική Ποσότητα"},
                {&edLianikesStoixeia, "edLianikesStoixeia", "Πλήθος Στοιχείων"},
                {&edLianikesAxia, "edLianikesAxia", "Συνολική Αξία"},
                {&edTotalPars, "edTotalPars", "Αρ. Παραστατικών :"},
                {&edTotalAxia, "edTotalAxia", "Γενικό Σύνολο Αξίας (Φωτ. + Αναλυτικών + Πετρ. Θέρμανσης (20lt)) :"},
                {&edFUEL_lt, "edFUEL_lt", "Λίτρα Πετρελαίου Αναλυτικών"}};
    k = 0;
    for (const auto& f : sums) {
        *f.edit = makeReadOnlyEdit(this, QString::fromLatin1(f.name));
        // Two per row here: k = 4 gives grid row 2, label in column 0, edit in column 1; the seven
        // totals fill rows 0–3.
        totals->addWidget(new QLabel(QString::fromUtf8(f.caption), this), k / 2, (k % 2) * 2);
        totals->addWidget(*f.edit, k / 2, (k % 2) * 2 + 1);
        ++k;
    }
    // The statement's values are sums over its quarter: they show the widest of them whole.
    for (QLineEdit* e : {edAxiaFwtistikoy, edLianikesAxia, edTotalAxia}) fit::reserveWidest(*e, widestPeriodSumText());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company);
    layout->addWidget(customers, 1);
    layout->addLayout(totals);
}

bool TfiViewDisk::ReadFuelFile(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::message(noFileMessage(), Icon::Warning, this);
        return false;
    }
    // The bytes are decoded from Windows Greek before parsing, and fileName is passed on for the
    // messages.
    const FuelFileContents c = readFuelText(fixed::fromWindowsGreek(f.readAll()), fileName);
    const std::pair<QLineEdit*, QString> values[] = {
        {edEtos, c.etos},       {edDOYCode, c.doyCode},   {edTrimino, c.trimino},
        {edName, c.name},       {edAFM, c.afm},           {edJob, c.job},
        {edCity, c.city},       {edOdos, c.odos},         {edArithmos, c.arithmos},
        {edZipCode, c.zipCode}, {edPhone, c.phone},       {edFAX, c.fax},
        {edEmail, c.email},     {edEidos, c.eidos},       {edAxiaFwtistikoy, c.axiaFwtistikoy},
        {edLianikesPosotita, c.lianikesPosotita},         {edLianikesStoixeia, c.lianikesStoixeia},
        {edLianikesAxia, c.lianikesAxia},                 {edTotalPars, c.totalPars},
        {edTotalAxia, c.totalAxia},                       {edFUEL_lt, c.fuelLt}};
    for (const auto& [edit, text] : values) edit->setText(text);
    // The grid is filled from the stored table, not from c.rows directly.
    storeFuelRows(dmTables().db(), c.rows);
    loadGrid();
    // Messages appear after the grid is filled, and the file still counts as read, so the viewer
    // opens.
    for (const QString& m : c.messages) Dialogs::message(m, Icon::Warning, this);
    return true;
}

void TfiViewDisk::loadGrid() {
    const QList<DiskFuelRow> rows = loadFuelRows(dmTables().db());
    grFuel->setRowCount(int(rows.size()));
    // Litres and values as every window shows amounts: grouped in thousands.
    const auto amount = [](double x) { return greek::formatFixed(x, 2, true); };
    for (int r = 0; r < int(rows.size()); ++r) {
        const DiskFuelRow& x = rows[r];
        // An EidosAkin of 0 shows as an empty cell; litres and values use the grouped two-decimal
        // format.
        const QString cells[] = {QString::number(x.AA), x.AFM, QString::number(x.TimOrApod), x.Name, x.Job,
                                 x.EidosAkin ? QString::number(x.EidosAkin) : QString(), x.City, x.Odos, x.Arithmos,
                                 x.ZipCode, amount(x.FUEL_lt), amount(x.Diesel_lt), QString::number(x.ArFSt), amount(x.Axia)};
        // 14 matches the column count set in the constructor.
        for (int c = 0; c < 14; ++c) grFuel->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

}  // namespace vlt::kepyo
