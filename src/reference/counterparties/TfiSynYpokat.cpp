/*
 * Builds and drives the editor for one counterparty branch. The constructor lays out the edit
 * fields, the VAT-regime radio group and the two buttons, then hands every field and radio button
 * to an EntryKeys watcher that calls btSaveClick. LoadBranch fills the controls from a SynYpokRec,
 * and shownBranch reads them back into one. Afm passes through both untouched, so a save goes to
 * the counterparty that was loaded. btSaveClick checks the name and calls saveBranch without
 * overwrite. Only when the result is Exists and the user answers Yes does it call saveBranch again
 * with overwrite, and it accepts the dialog only after a write.
 */
#include "reference/counterparties/TfiSynYpokat.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"

namespace vlt::counterparties {

namespace {

const QString kSynYpokTable = QStringLiteral("SynYpok");

// Each edit gets the name "ed" plus its column, so "Descr" gives edDescr, and its width comes from
// columnWidth of that column in SynYpok.
QLineEdit* branchEdit(QWidget* parent, const char* column) {
    return makeEdit(parent, QStringLiteral("ed") + QLatin1String(column), columnWidth(kSynYpokTable, QLatin1String(column)));
}

}  // namespace

TfiSynYpokat::TfiSynYpokat(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSynYpokat"));
    setWindowTitle(QStringLiteral("Υποκατάστημα Συναλλασσόμενου"));

    edDescr = branchEdit(this, "Descr");
    edCountry = branchEdit(this, "Country");
    edDhmos = branchEdit(this, "Dhmos");
    edOdos = branchEdit(this, "Odos");
    edArithmos = branchEdit(this, "Arithmos");
    edTK = branchEdit(this, "TK");
    edArYpokat = new TEditInt(this);
    edArYpokat->setObjectName(QStringLiteral("edArYpokat"));
    rgKatFpa = new TRadioGroupBox(QStringLiteral("Καθεστώς Φ.Π.Α"), {QStringLiteral("Κανονικό"), QStringLiteral("Μειωμένο")},
                                  this, Qt::Horizontal);
    rgKatFpa->setObjectName(QStringLiteral("rgKatFpa"));
    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Περιγραφή"), edDescr);
    form->addRow(QStringLiteral("Χώρα"), edCountry);
    form->addRow(QStringLiteral("Πόλη"), edDhmos);
    form->addRow(QStringLiteral("Οδός"), edOdos);
    form->addRow(QStringLiteral("Αριθμός"), edArithmos);
    form->addRow(QStringLiteral("Ταχ. Κώδικας"), edTK);
    form->addRow(QStringLiteral("Αριθμός Taxis"), edArYpokat);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rgKatFpa);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiSynYpokat::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // The watcher is given every field and each button of the radio group, so the save key works
    // from whichever entry control has focus.
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    for (QWidget* w : {static_cast<QWidget*>(edDescr), static_cast<QWidget*>(edCountry), static_cast<QWidget*>(edDhmos),
                       static_cast<QWidget*>(edOdos), static_cast<QWidget*>(edArithmos), static_cast<QWidget*>(edTK),
                       static_cast<QWidget*>(edArYpokat)})
        keys->watch(w);
    for (int i = 0; i < rgKatFpa->count(); ++i) keys->watch(rgKatFpa->button(i));

    // These defaults hold only for a new branch; LoadBranch overwrites both the country and the
    // regime.
    edCountry->setText(QStringLiteral("ΕΛΛΑΔΑ"));
    rgKatFpa->setItemIndex(0);
    edDescr->setFocus();
}

void TfiSynYpokat::LoadBranch(const SynYpokRec& b) {
    Afm = b.Afm;
    edDescr->setText(b.Descr);
    edCountry->setText(b.Country);
    edDhmos->setText(b.Dhmos);
    edOdos->setText(b.Odos);
    edArithmos->setText(b.Arithmos);
    edTK->setText(b.TK);
    // KatFpaCode is 1-based while the radio group is 0-based: code 1 selects Κανονικό (index 0)
    // and code 2 selects Μειωμένο (index 1). shownBranch adds the 1 back.
    rgKatFpa->setItemIndex(b.KatFpaCode - 1);
    edArYpokat->setValue(b.ArYpokat);
}

SynYpokRec TfiSynYpokat::shownBranch() const {
    SynYpokRec b;
    b.Afm = Afm;
    b.Descr = edDescr->text();
    b.Country = edCountry->text();
    b.Dhmos = edDhmos->text();
    b.Odos = edOdos->text();
    b.Arithmos = edArithmos->text();
    b.TK = edTK->text();
    b.KatFpaCode = rgKatFpa->ItemIndex() + 1;
    b.ArYpokat = edArYpokat->Value();
    return b;
}

void TfiSynYpokat::btSaveClick() {
    const SynYpokRec b = shownBranch();
    // The name is trimmed before the check, so a name of spaces only is refused like an empty one,
    // and focus goes back to the name field.
    if (b.Descr.trimmed().isEmpty()) {
        Dialogs::message(msg::branchNoDescr(), Icon::Information, this);
        edDescr->setFocus();
        return;
    }
    Database& db = dmTables().db();
    // If the lambda does not complete, result stays empty, so none of the comparisons below match
    // and the window stays open with the entered data.
    std::optional<SaveResult> result;
    guarded(this, [&] { result = saveBranch(db, b, false); });
    if (result == SaveResult::Exists) {
        if (Dialogs::ask(msg::branchOverwriteQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        // Emptied before the second attempt so that a failed overwrite does not leave the earlier
        // Exists in place.
        result.reset();
        guarded(this, [&] { result = saveBranch(db, b, true); });
    }
    // Only an actual insert or overwrite closes the window; any other result, or an empty one,
    // keeps it open.
    if (result == SaveResult::Inserted || result == SaveResult::Overwritten) accept();
}

void TfiSynYpokat::keyPressEvent(QKeyEvent* event) {
    // The save key is handled before QDialog sees the event, so it never reaches QDialog's own key
    // handling.
    if (entryKeyOf(*event) == EntryKey::Save) {
        btSaveClick();
        return;
    }
    QDialog::keyPressEvent(event);  // Esc closes
}

}  // namespace vlt::counterparties
