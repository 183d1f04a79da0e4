/*
 * A maximized, read-only viewer of a list file, with the company's details at the top and customer
 * and supplier sections below. The constructor lays out fourteen company edits and two identical
 * sections. Each section has an 11-column grid, a count field, a value field, and print and
 * preview buttons. ReadKepyoFile parses the file and fills the edits. It stores the customer and
 * supplier rows in the database and then rebuilds both grids from there. The print buttons and the
 * "five largest turnovers" action also reload those stored rows with loadDiskRows, so they work on
 * what the last read stored, not on the grid cells.
 */
#include "kepyo/legacy/TfiViewDiskKEPYO.h"

#include <QAction>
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
#include <QUrl>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "kepyo/legacy/ExportFolder.h"
#include "kepyo/legacy/FixedWidth.h"
#include "kepyo/legacy/KepyoPrintouts.h"
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "platform/FitWidth.h"
#include "platform/GreekFormat.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

namespace vlt::kepyo {

namespace {

// Every field of the viewer is made here, so none of them can be edited. The object name lets each
// one be found by name.
QLineEdit* viewDiskField(QWidget* parent, const char* name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    return e;
}

// The 11 headers must stay in the same order as the cells array in fill, which fills columns 0 to
// 10 by position. Editing is off and a click selects the whole row.
QTableWidget* viewDiskGrid(QWidget* parent, const char* name) {
    auto* g = new QTableWidget(0, 11, parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setHorizontalHeaderLabels({QStringLiteral("A/A"), QStringLiteral("Α.Φ.Μ. (*)"), QStringLiteral("ΕΠΩΝΥΜΙΑ"),
                                  QStringLiteral("ΕΠΑΓΓΕΛΜΑ"), QStringLiteral("ΥΠΟΧ. (*)"), QStringLiteral("ΠΟΛΗ"),
                                  QStringLiteral("ΟΔΟΣ"), QStringLiteral("ΑΡΙΘ."), QStringLiteral("ΤΚ"),
                                  QStringLiteral("ΑΡ. ΤΙΜ. (*)"), QStringLiteral("ΑΞΙΑ (*)")});
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    return g;
}

}  // namespace

TfiViewDiskKEPYO::TfiViewDiskKEPYO(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiViewDiskKEPYO"));
    setWindowTitle(QStringLiteral("Δεδομένα Αρχείου Χρεωστικών Τιμολογίων Πελατών - Προμηθευτών"));
    setWindowState(windowState() | Qt::WindowMaximized);

    auto* company = new QGroupBox(QStringLiteral("Στοιχεία Εταιρείας"), this);
    auto* cl = new QGridLayout(company);
    const struct {
        QLineEdit** edit;
        const char* name;
        const char* caption;
    } fields[] = {{&edAFM, "edAFM", "Α.Φ.Μ. (*)"},           {&edName, "edName", "Επωνυμία (*)"},
                  {&edDOYCode, "edDOYCode", "Κωδικός Δ.Ο.Υ."}, {&edFakelosAE, "edFakelosAE", "Αρ. Φακέλλου Α.Ε."},
                  {&edJob, "edJob", "Επάγγελμα"},             {&edCity, "edCity", "Πόλη"},
                  {&edOdos, "edOdos", "Οδός"},                {&edArithmos, "edArithmos", "Αριθμός"},
                  {&edZipCode, "edZipCode", "Ταχ. Κωδ."},      {&edPhone, "edPhone", "Τηλέφωνο"},
                  {&edFAX, "edFAX", "ΦΑΞ"},                   {&edEmail, "edEmail", "Ε-mail"},
                  {&edEidos, "edEidos", "Είδος Εγκατάστασης (*)"}, {&edEtos, "edEtos", "Έτος"}};
    // k places the fields four to a grid row, with the label in an even column and the edit in the
    // odd column after it. For example, edCity has k = 5, so it goes to row 1, label column 2,
    // edit column 3.
    int k = 0;
    for (const auto& f : fields) {
        *f.edit = viewDiskField(company, f.name);
        cl->addWidget(new QLabel(QString::fromUtf8(f.caption), company), k / 4, (k % 4) * 2);
        cl->addWidget(*f.edit, k / 4, (k % 4) * 2 + 1);
        ++k;
    }

    // Builds one section and assigns the new widgets through the reference parameters, so the
    // grid, field and button members are set when the call returns. Each button keeps its tag as a
    // property, and the click handler reads the tag back to decide the action.
    const auto side = [this](const QString& title, QTableWidget*& grid, const char* gridName, QLineEdit*& count,
                             const char* countName, QLineEdit*& value, const char* valueName, const QString& valueCaption,
                             QPushButton*& print, const char* printName, int printTag, QPushButton*& preview,
                             const char* previewName, int previewTag) {
        auto* box = new QGroupBox(title, this);
        auto* l = new QVBoxLayout(box);
        grid = viewDiskGrid(box, gridName);
        l->addWidget(grid);
        auto* bottom = new QHBoxLayout;
        count = viewDiskField(box, countName);
        value = viewDiskField(box, valueName);
        bottom->addWidget(new QLabel(QStringLiteral("Αρ. Παραστατικών :"), box));
        bottom->addWidget(count);
        bottom->addWidget(new QLabel(valueCaption, box));
        bottom->addWidget(value);
        print = makeButton(box, QString::fromLatin1(printName), QStringLiteral("Εκτύπωση Κατάστασης"));
        preview = makeButton(box, QString::fromLatin1(previewName), QStringLiteral("Προεπισκόπιση Κατάστασης"));
        print->setProperty("tag", printTag);
        preview->setProperty("tag", previewTag);
        bottom->addWidget(print);
        bottom->addWidget(preview);
        l->addLayout(bottom);
        for (QPushButton* b : {print, preview})
            connect(b, &QPushButton::clicked, this, [this, b] { guarded(this, [&] { btPrintCustsClick(b->property("tag").toInt()); }); });
        return box;
    };
    // Customers get tags 1 (print) and 2 (preview). Suppliers get 3 and 4. These numbers are the
    // ones btPrintCustsClick tests.
    QGroupBox* customers = side(QStringLiteral("Χρεωστικά Τιμολόγια Πελατών"), grXrewst, "grXrewst", edTotalParCust,
                                "edTotalParCust", edTotalAxiaCust, "edTotalAxiaCust",
                                QStringLiteral("Συνολική Αξία (Χρεωστικά Τιμολόγια) :"), btPrintCusts, "btPrintCusts", 1,
                                btPreviewCusts, "btPreviewCusts", 2);
    QGroupBox* suppliers = side(QStringLiteral("Χρεωστικά Τιμολόγια Προμηθευτών"), grPist, "grPist", edTotalParProm,
                                "edTotalParProm", edTotalAxiaProm, "edTotalAxiaProm",
                                QStringLiteral("Συνολική Αξία (Χρεωστικά Τιμολόγια) :"), btPrintProms, "btPrintProms", 3,
                                btPreviewProms, "btPreviewProms", 4);
    // The totals of a list are sums over its period: they show the widest of them whole.
    for (QLineEdit* e : {edTotalAxiaCust, edTotalAxiaProm}) fit::reserveWidest(*e, widestPeriodSumText());

    // The action is added only to the customer grid and appears on its context menu. N51Click
    // always works on the customer rows, whatever is selected.
    N51 = new QAction(QStringLiteral("Εύρεση των 5 μεγαλύτερων τζίρων "), this);
    N51->setObjectName(QStringLiteral("N51"));
    grXrewst->setContextMenuPolicy(Qt::ActionsContextMenu);
    grXrewst->addAction(N51);
    connect(N51, &QAction::triggered, this, [this] { guarded(this, [this] { N51Click(); }); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(company);
    layout->addWidget(customers, 1);
    layout->addWidget(suppliers, 1);
}

// If the file cannot be opened, a warning is shown and false is returned, and the fields keep
// their old contents. The bytes are decoded as Windows Greek before parsing.
bool TfiViewDiskKEPYO::ReadKepyoFile(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        Dialogs::message(noFileMessage(), Icon::Warning, this);
        return false;
    }
    const KepyoFileContents c = readKepyoText(fixed::fromWindowsGreek(f.readAll()), fileName);
    const DiskDeclarant& d = c.declarant;
    edEtos->setText(d.etos);
    edDOYCode->setText(d.doyCode);
    edFakelosAE->setText(d.fakelosAE);
    edName->setText(d.name);
    edAFM->setText(d.afm);
    edJob->setText(d.job);
    edCity->setText(d.city);
    edOdos->setText(d.odos);
    edArithmos->setText(d.arithmos);
    edZipCode->setText(d.zipCode);
    edPhone->setText(d.phone);
    edFAX->setText(d.fax);
    edEmail->setText(d.email);
    edEidos->setText(d.eidos);
    edTotalParCust->setText(c.totalParCust);
    edTotalAxiaCust->setText(c.totalAxiaCust);
    edTotalParProm->setText(c.totalParProm);
    edTotalAxiaProm->setText(c.totalAxiaProm);
    // The rows must be stored before loadGrids, because the grids are filled from the database and
    // not from the parsed contents. The parse messages are shown only after everything is filled,
    // so the data is visible behind them.
    storeKepyoRows(dmTables().db(), c);
    loadGrids();
    for (const QString& m : c.messages) Dialogs::message(m, Icon::Warning, this);
    return true;
}

// Sets the row count first, then puts a new item in each cell. The count of records (ArFSt) is
// shown as an integer, and the value (Axia) is formatted with 2 decimals.
void TfiViewDiskKEPYO::fill(QTableWidget* grid, const QList<DiskPartyRow>& rows) {
    grid->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const DiskPartyRow& x = rows[r];
        const QString cells[] = {QString::number(x.AA), x.AFM,      x.Name,    x.Job, x.MhYpoxr, x.City, x.Odos, x.Arithmos,
                                 x.ZipCode,             QString::number(x.ArFSt), greek::formatFixed(x.Axia, 2, true)};
        for (int c = 0; c < 11; ++c) grid->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

// false loads the customer rows into grXrewst, and true loads the supplier rows into grPist.
void TfiViewDiskKEPYO::loadGrids() {
    Database& db = dmTables().db();
    fill(grXrewst, loadDiskRows(db, false));
    fill(grPist, loadDiskRows(db, true));
}

// Nothing is printed unless legacyPrintConfirmed agrees. The heading comes from the current edit
// texts. The address joins street, number, postcode and city with single spaces.
void TfiViewDiskKEPYO::btPrintCustsClick(int tag) {
    if (!legacyPrintConfirmed(this)) return;
    TfiPrnMYF r;
    r.doyCode = edDOYCode->text();
    r.year = edEtos->text();
    r.name = edName->text();
    r.job = edJob->text();
    r.address = edOdos->text() + QLatin1Char(' ') + edArithmos->text() + QLatin1Char(' ') + edZipCode->text() +
                QLatin1Char(' ') + edCity->text();
    r.phone = edPhone->text();
    r.afm = edAFM->text();
    r.credit = Credit;
    // Tags 3 and 4 select the suppliers, and tags 2 and 4 select preview. For example, tag 4
    // previews the suppliers, and tag 1 prints the customers. The rows are reloaded from the
    // database for the chosen side.
    r.suppliers = tag == 3 || tag == 4;
    r.rows = loadDiskRows(dmTables().db(), r.suppliers);
    const report::PrintSetup& setup = session().PrintSetup;
    if (tag == 2 || tag == 4)
        r.preview(setup, this);
    else
        r.print(setup, this);
}

// Writes the lines to Temp/<AFM>.txt under the data root, creating Temp if needed. Each line ends
// with CRLF, including the last one.
void TfiViewDiskKEPYO::N51Click() {
    const QStringList lines = topFiveTurnovers(loadDiskRows(dmTables().db(), false));
    const QString afm = session().CurrentCompany.AFM.str();
    const QString folder = QDir(paths::dataRoot()).filePath(QStringLiteral("Temp"));
    QDir().mkpath(folder);
    const QString file = paths::inside(folder, afm + QStringLiteral(".txt"));
    QString error;
    // An empty path from paths::inside is treated as a failure, like a write error. The message
    // shows the writer's own error text when it gives one, and a generic "cannot write" text for
    // the folder otherwise. The file is opened only when writing succeeded.
    if (file.isEmpty() || !output::writeBytes(file, (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(), &error)) {
        Dialogs::message(error.isEmpty() ? output::cannotWriteMessage(folder) : error, Icon::Error, this);
        return;
    }
    shell::open(QUrl::fromLocalFile(file));
}

}  // namespace vlt::kepyo
