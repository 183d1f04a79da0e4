/*
 * Builds and runs two modal dialogs for withheld special taxes. TfiFAEEP fills counterparty fields
 * from the counterparty picker and a tax from the special-tax picker, then computes certificate
 * totals for that tax number and tax in the current fiscal year. TfiFErgol takes a date range and
 * a tax, computes declaration totals while filling a temporary print buffer, and shows either the
 * declaration or an analytic statement built from those rows. In both, a report button checks the
 * inputs, runs the computation inside guarded, shows any damage notice and asks the print dialog
 * before producing anything. An event filter on the edits sends F3 to the matching picker and
 * other keys to the shared entry-key handler.
 */
#include "kepyo/forms/WithheldTaxWindows.h"

#include "kepyo/forms/Utf8.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/PrintBuffer.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "kepyo/forms/WithheldTax.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "reference/counterparties/CounterpartyPickers.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/eforoi/TfiSelectEForo.h"

namespace vlt::kepyo {

namespace {


// Both report buttons use noSpecialTax; only the certificate window uses noCounterparty.
QString noCounterparty() { return S("Δεν έχετε επιλέξει συναλλασσόμενο."); }
QString noSpecialTax() { return S("Δεν έχετε επιλέξει Ειδικό Φόρο."); }

// The button cannot take keyboard focus, so tabbing and Enter/Down movement stay among the edits,
// and keyboard users reach the same picker through F3 on the edit.
QToolButton* pickerButton(QWidget* parent, const char* name, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    b->setToolTip(hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The edit takes all spare width (stretch 1) and the row has no margins. The container is created
// without a parent and is reparented when the form layout's addRow takes it.
QWidget* withButton(QWidget* edit, QToolButton* button) {
    setPickerOf(button, edit);
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(edit, 1);
    h->addWidget(button);
    return w;
}

// The main window's shared print dialog (a dialog of its own where no main window exists).
bool printDialogConfirmed(QWidget* parent) {
    if (TfiMain* main = TfiMain::instance()) return main->PrintDialog.Execute(parent);
    return TPrintDialog().Execute(parent);
}

// The keys of both windows: F3 opens the picker of a field that has one, Enter and Down move to
// the next control, Up to the previous, Esc closes; the Enter character is never typed.
bool windowKey(QDialog& dialog, QEvent* event, const std::function<bool()>& f3) {
    // Only key presses are handled; every other event returns false so the caller passes it on to
    // QDialog::eventFilter.
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // F3 with a modifier held falls through to handleEntryKey. Plain F3 returns whatever the
    // window's callback reports, so an F3 on a field without a picker is not consumed.
    if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) return f3();
    return handleEntryKey(dialog, event);
}

}  // namespace

// ---- TfiFAEEP -------------------------------------------------------------------------------------

TfiFAEEP::TfiFAEEP(QWidget* parent) : QDialog(parent) {
    // Lays out the counterparty group, the general group and the button row, wires each button to
    // its handler, and filters the keys of all nine edits through eventFilter.
    setObjectName(QStringLiteral("fiFAEEP"));
    setWindowTitle(S("Βεβαιώσεις Απόδοσης Παρακρατηθέντων Φόρων "));
    auto* main = new QVBoxLayout(this);

    auto* gbSyn = new QGroupBox(S("Στοιχεία Συναλλασσόμενου"), this);
    auto* synForm = new QFormLayout(gbSyn);
    edBigName = makeEdit(gbSyn, QStringLiteral("edBigName"), 0);
    edAFM = makeEdit(gbSyn, QStringLiteral("edAFM"), 0);
    edJob = makeEdit(gbSyn, QStringLiteral("edJob"), 0);
    edDOY = makeEdit(gbSyn, QStringLiteral("edDOY"), 0);
    edAddress = makeEdit(gbSyn, QStringLiteral("edAddress"), 0);
    for (QLineEdit* e : {edBigName, edAFM, edJob, edDOY, edAddress}) e->setMaxLength(32767);
    sbGetSyn = pickerButton(gbSyn, "sbGetSyn", S("Επιλογή Συναλλασσόμενου"));
    synForm->addRow(S("Επωνυμία :"), withButton(edBigName, sbGetSyn));
    synForm->addRow(S("ΑΦΜ :"), edAFM);
    synForm->addRow(S("Επάγγελμα :"), edJob);
    synForm->addRow(S("ΔΟΥ :"), edDOY);
    synForm->addRow(S("Διεύθυνση :"), edAddress);
    main->addWidget(gbSyn);

    auto* gbGen = new QGroupBox(S("Γενικά Στοιχεία"), this);
    auto* genForm = new QFormLayout(gbGen);
    // The tax description is read-only, so only the special-tax picker fills it; btPreviewClick
    // takes an empty description to mean no tax was chosen.
    edEForosDescr = makeReadOnlyEdit(gbGen, QStringLiteral("edEForosDescr"));
    sbGetEForo = pickerButton(gbGen, "sbGetEForo", S("Επιλογή Ειδικού Φόρου"));
    edDiplotipo = makeEdit(gbGen, QStringLiteral("edDiplotipo"), 32767);
    edKategory = makeEdit(gbGen, QStringLiteral("edKategory"), 32767);
    // The rate edit is kept in the TEditReal* member. sbGetEForoClick fills it from the chosen
    // tax, and btPreviewClick passes its displayed text to the certificate.
    edPososto = new TEditRate(gbGen);
    edPososto->setObjectName(QStringLiteral("edPososto"));
    genForm->addRow(S("Ειδκός Φόρος :"), withButton(edEForosDescr, sbGetEForo));
    genForm->addRow(S("Αρ. Διπλότυπου ΔΟΥ :"), edDiplotipo);
    genForm->addRow(S("Κατηγορία Επαγγελματιών :"), edKategory);
    genForm->addRow(S("Ποσοστό Ειδικού Φόρου :"), edPososto);
    main->addWidget(gbGen);

    btPreview = makeButton(this, QStringLiteral("btPreview"), S("Προεπισκόπηση Βεβαίωσης"));
    btPrint = makeButton(this, QStringLiteral("btPrint"), S("Εκτύπωση Βεβαίωσης"));
    btExit = makeButton(this, QStringLiteral("btExit"), S("Έξοδος    "));
    // These tags match the numbers the click lambdas below pass to btPreviewClick (1 previews, 2
    // prints); the handler gets the number as an argument rather than reading the property.
    btPreview->setProperty("tag", 1);
    btPrint->setProperty("tag", 2);
    main->addLayout(buttonRow({btPreview, btPrint, btExit}));

    connect(sbGetSyn, &QToolButton::clicked, this, [this] { sbGetSynClick(); });
    connect(sbGetEForo, &QToolButton::clicked, this, [this] { sbGetEForoClick(); });
    connect(btPreview, &QPushButton::clicked, this, [this] { btPreviewClick(1); });
    connect(btPrint, &QPushButton::clicked, this, [this] { btPreviewClick(2); });
    connect(btExit, &QPushButton::clicked, this, [this] { btExitClick(); });
    setClosesWindow(btExit);
    // The read-only description is filtered too, so F3 on it can still open the tax picker.
    for (QWidget* w : std::initializer_list<QWidget*>{edBigName, edAFM, edJob, edDOY, edAddress, edEForosDescr,
                                                      edDiplotipo, edKategory, edPososto})
        w->installEventFilter(this);
    // The width is fixed at 560 and the height is taken from the laid-out contents.
    resize(560, sizeHint().height());
}

// Opens the counterparty table and its sub-table, lets the user pick a record and copies its
// fields into the edits. Both tables are closed on every way out: after a failed open, after an
// empty table, and after a pick or a cancel.
void TfiFAEEP::sbGetSynClick() {
    TdmTables& dm = dmTables();
    Table& syn = dm.tbl(QStringLiteral("tblSyn"));
    Table& synYpok = dm.tbl(QStringLiteral("tblSynYpok"));
    bool empty = true;
    if (!guarded(this, [&] {
            // An empty index name clears any index a previous user of the shared table left set.
            syn.setIndexName(QString());
            syn.open();
            synYpok.open();
            empty = syn.isEmpty();
        })) {
        syn.close();
        synYpok.close();
        return;
    }
    if (empty) {
        Dialogs::message(S("Το αρχείο δεν περιέχει εγγραφές"), Icon::Information, this);
    } else if (counterparties::pickCounterparty(this)) {
        const auto f = [&syn](const char* field) { return syn.asString(QString::fromLatin1(field)); };
        edBigName->setText(f("LastName") + QLatin1Char(' ') + f("Name"));
        edAFM->setText(f("Afm"));
        edJob->setText(f("Profession"));
        // With Odos "Ermou", Arithmos "5", TK "10563" and Dhmos "Athina" the result is "Ermou 5,
        // 10563 - Athina"; empty parts still leave their separators.
        edAddress->setText(f("Odos") + QLatin1Char(' ') + f("Arithmos") + S(", ") + f("TK") + S(" - ") + f("Dhmos"));
        edDOY->setText(f("DOY"));
        // Focus moves to the tax field, the next thing to fill, where F3 opens the tax picker.
        edEForosDescr->setFocus();
    }
    synYpok.close();
    syn.close();
}

void TfiFAEEP::sbGetEForoClick() {
    eforoi::SpecialTaxRec chosen;
    // A cancelled pick returns without touching any field.
    if (!eforoi::pickSpecialTax(this, chosen)) return;
    edEForosDescr->setText(chosen.ForosDescr);
    // A rate the reading refuses as stored is shown, and printed, as it stands.
    edPososto->setStored(chosen.ForosPosostoUnread ? *chosen.ForosPosostoUnread : StoredAmount(chosen.ForosPososto));
    edKategory->setFocus();
}

void TfiFAEEP::btPreviewClick(int tag) {
    // An empty AFM counts as no counterparty chosen, even if a name was typed by hand.
    if (edAFM->text().isEmpty()) {
        Dialogs::message(noCounterparty(), Icon::Information, this);
        return;
    }
    if (edEForosDescr->text().isEmpty()) {
        Dialogs::message(noSpecialTax(), Icon::Information, this);
        return;
    }
    Session& s = Session::current();
    WithheldTotals totals;
    // The totals are summed for this AFM and tax description in the current fiscal year. A failure
    // caught by guarded ends the click before any dialog or report.
    if (!guarded(this, [&] {
            totals = certificateTotals(s.dmTables->db(), s.CurrentCompany.CurrentXrisiCode, edAFM->text(),
                                       edEForosDescr->text());
        }))
        return;
    // The damage notice comes before the zero check, so it appears even when nothing will be
    // printed.
    showDamage(totals.damage, this);
    // A zero in either total means the counterparty has no documents for this tax. For example,
    // net 1000 with tax 0 still stops here.
    if (totals.net == 0 || totals.tax == 0) {
        Dialogs::message(S("Ο συναλλασσόμενος που επιλέξατε δεν σχετίζεται με τον ειδικό φόρο \"") +
                             edEForosDescr->text() + S("\"."),
                         Icon::Information, this);
        return;
    }
    // The print dialog is asked for both preview and print, and only after every check has passed,
    // so cancelling it leaves nothing produced.
    if (!printDialogConfirmed(this)) return;
    CertificateInput in;
    in.bigName = edBigName->text();
    in.afm = edAFM->text();
    in.job = edJob->text();
    in.doy = edDOY->text();
    in.address = edAddress->text();
    // The rate goes into the certificate as its displayed text, not as a number.
    in.pososto = edPososto->text();
    in.kategory = edKategory->text();
    in.diplotipo = edDiplotipo->text();
    // The report is built from the company data, the typed inputs and the totals. Tag 1 previews
    // it; any other tag prints it.
    const report::Report r = certificateReport(certificateLabels(s.CurrentCompany, in, totals));
    if (tag == 1) report::preview(r, s.PrintSetup, this);
    else report::print(r, s.PrintSetup, this);
}

bool TfiFAEEP::eventFilter(QObject* watched, QEvent* event) {
    // F3 on the tax field opens the tax picker, and F3 on any of the five counterparty fields
    // opens the counterparty picker. On the remaining fields the callback returns false, so the
    // key is left unconsumed.
    const bool used = windowKey(*this, event, [&] {
        if (watched == edEForosDescr) sbGetEForoClick();
        else if (watched == edBigName || watched == edAFM || watched == edJob || watched == edAddress ||
                 watched == edDOY)
            sbGetSynClick();
        else return false;
        return true;
    });
    // Events not used here go on to QDialog's own filter.
    return used || QDialog::eventFilter(watched, event);
}

// ---- TfiFErgol ------------------------------------------------------------------------------------

TfiFErgol::TfiFErgol(QWidget* parent) : QDialog(parent) {
    // Uses the same pattern as the certificate window: a date-range row, the tax group, then the
    // buttons. Here only the tax field has a picker.
    setObjectName(QStringLiteral("fiFErgol"));
    setWindowTitle(S("Δήλωση Απόδοσης Παρακρατηθέντων Φόρων "));
    auto* main = new QVBoxLayout(this);
    auto* dates = new QHBoxLayout;
    edStartDate = new TMaskEditDate(this);
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate(this);
    edEndDate->setObjectName(QStringLiteral("edEndDate"));
    dates->addWidget(new QLabel(S("Να συμπεριληφθούν κινήσεις από :"), this));
    dates->addWidget(edStartDate);
    dates->addWidget(new QLabel(S("έως :"), this));
    dates->addWidget(edEndDate);
    dates->addStretch();
    main->addLayout(dates);

    auto* gbGen = new QGroupBox(S("Γενικά Στοιχεία"), this);
    auto* genForm = new QFormLayout(gbGen);
    edEForosDescr = makeReadOnlyEdit(gbGen, QStringLiteral("edEForosDescr"));
    sbGetEForo = pickerButton(gbGen, "sbGetEForo", S("Επιλογή Ειδικού Φόρου"));
    edPososto = new TEditRate(gbGen);
    edPososto->setObjectName(QStringLiteral("edPososto"));
    // The additional tax is a numeric edit; both its text and its Value() go into the declaration
    // labels.
    edProsthetosForos = new TEditReal(gbGen);
    edProsthetosForos->setObjectName(QStringLiteral("edProsthetosForos"));
    genForm->addRow(S("Ειδκός Φόρος :"), withButton(edEForosDescr, sbGetEForo));
    genForm->addRow(S("Ποσοστό Ειδικού Φόρου :"), edPososto);
    genForm->addRow(S("Πρόσθετος φόρος :"), edProsthetosForos);
    main->addWidget(gbGen);

    btPreview = makeButton(this, QStringLiteral("btPreview"), S("Προεπισκόπηση Δήλωσης"));
    btPrint = makeButton(this, QStringLiteral("btPrint"), S("Προεπισκόπιση Αναλυτικής Κατάστασης"));
    btExit = makeButton(this, QStringLiteral("btExit"), S("Έξοδος    "));
    btPreview->setProperty("tag", 1);
    btPrint->setProperty("tag", 2);
    main->addLayout(buttonRow({btPreview, btPrint, btExit}));

    connect(sbGetEForo, &QToolButton::clicked, this, [this] { sbGetEForoClick(); });
    connect(btPreview, &QPushButton::clicked, this, [this] { btPreviewClick(1); });
    connect(btPrint, &QPushButton::clicked, this, [this] { btPreviewClick(2); });
    connect(btExit, &QPushButton::clicked, this, [this] { btExitClick(); });
    setClosesWindow(btExit);
    for (QWidget* w : std::initializer_list<QWidget*>{edStartDate, edEndDate, edEForosDescr, edPososto, edProsthetosForos})
        w->installEventFilter(this);
    resize(560, sizeHint().height());
}

void TfiFErgol::sbGetEForoClick() {
    eforoi::SpecialTaxRec chosen;
    // A cancelled pick changes nothing.
    if (!eforoi::pickSpecialTax(this, chosen)) return;
    edEForosDescr->setText(chosen.ForosDescr);
    // A rate the reading refuses as stored is shown, and printed, as it stands.
    edPososto->setStored(chosen.ForosPosostoUnread ? *chosen.ForosPosostoUnread : StoredAmount(chosen.ForosPososto));
    // Focus moves to the additional tax, the only field the picker does not fill.
    edProsthetosForos->setFocus();
}

void TfiFErgol::btPreviewClick(int tag) {
    // An empty DateStr is the test for a start or end date that was not entered correctly.
    if (edStartDate->DateStr().isEmpty() || edEndDate->DateStr().isEmpty()) {
        Dialogs::message(S("Δεν έχετε συμπληρώσει σωστά τις ημερομηνίες έναρξης ή/και λήξης"), Icon::Information, this);
        return;
    }
    if (edEForosDescr->text().isEmpty()) {
        Dialogs::message(noSpecialTax(), Icon::Information, this);
        return;
    }
    Session& s = Session::current();
    // rows is a buffer over the temporary print table. declarationTotals fills it while summing,
    // and the analytic statement is later built from it.
    PrintBuffer rows(QStringLiteral("tblTempPrint"));
    WithheldTotals totals;
    if (!guarded(this, [&] {
            // Clearing first means only this run's rows feed the analytic statement.
            rows.clear();
            totals = declarationTotals(s.dmTables->db(), s.CurrentCompany.CurrentXrisiCode, edEForosDescr->text(),
                                       edStartDate->DateStr(), edEndDate->DateStr(), rows);
        }))
        return;
    showDamage(totals.damage, this);
    // As in the certificate window, the print dialog is confirmed before either report is
    // produced.
    if (!printDialogConfirmed(this)) return;
    if (tag == 1) {
        // The declaration uses the start date's displayed text, plus both the text and the numeric
        // value of the additional tax.
        const report::Report r = declarationReport(declarationLabels(s.CurrentCompany, edStartDate->text(),
                                                                     edPososto->text(), edProsthetosForos->text(),
                                                                     edProsthetosForos->Value(), totals));
        report::preview(r, s.PrintSetup, this);
    } else {
        report::Report r;
        // Building the analytic report has its own guard, since it can fail after the totals
        // succeeded; it needs totals.net alongside the rows.
        if (!guarded(this, [&] { r = analyticReport(rows, totals.net); })) return;
        // Both buttons end in a preview; only the report's content differs.
        report::preview(r, s.PrintSetup, this);
        rows.close();
    }
}

bool TfiFErgol::eventFilter(QObject* watched, QEvent* event) {
    const bool used = windowKey(*this, event, [&] {
        // Only the tax description answers F3 here. F3 on the dates, rate or additional tax is
        // left unconsumed.
        if (watched != edEForosDescr) return false;
        sbGetEForoClick();
        return true;
    });
    return used || QDialog::eventFilter(watched, event);
}

}  // namespace vlt::kepyo
