/*
 * Builds the counterparty editor and moves data between its controls and the data module's tblSyn
 * and tblSynYpok cursors. ShowCurrentSyn reads tblSyn's current row into a SynRec and fills the
 * controls inside loading(), so those fills never set Modified. shownCounterparty gathers the
 * controls back into a SynRec, which btSaveClick hands to saveCounterparty before repositioning
 * tblSyn through positionOn. Whether the card is new or existing is read from edAfm's enabled
 * state, which setExisting switches together with the branch panel. The branch buttons act on
 * tblSynYpok through ypokGrid and the TfiSynYpokat editor.
 */
#include "reference/counterparties/TfiNewSyn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/CodeTables.h"
#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/widgets/CodeField.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/counterparties/TfiSynYpokat.h"
#include "reference/lists/ListGrid.h"
#include "reference/lists/ListPickers.h"

namespace vlt::counterparties {

namespace {

// kSynTable is the table passed to columnWidth to size edits; kAfm is the AFM column used both for
// edAfm's maximum length and in every locate below.
const QString kSynTable = QStringLiteral("Syn");
const QString kAfm = QStringLiteral("Afm");

// The object name is "ed" plus the column, so "LastName" gives edLastName, and the Syn column of
// the same name supplies the width passed to makeEdit.
QLineEdit* synEdit(QWidget* parent, const char* column) {
    return makeEdit(parent, QStringLiteral("ed") + QLatin1String(column), columnWidth(kSynTable, QLatin1String(column)));
}

// A label and its control side by side, for a row of a grid layout.
void addField(QGridLayout* g, int row, int col, const QString& caption, QWidget* control, int span = 1) {
    // The label gets the control's parent so it sits in the same group box, and becomes its buddy
    // so its mnemonic moves focus to the control; with span 3 the control covers columns col+1 to
    // col+3.
    auto* l = new QLabel(caption, control->parentWidget());
    l->setBuddy(control);
    g->addWidget(l, row, col);
    g->addWidget(control, row, col + 1, 1, span);
}

}  // namespace

// Runs work with m_loading set, so changed() ignores the signals that programmatic fills raise.
// The previous value is restored rather than cleared, so a nested call leaves the flag on until
// the outermost call ends.
template <class F>
void TfiNewSyn::loading(F&& work) {
    const bool was = m_loading;
    m_loading = true;
    work();
    m_loading = was;
}

TfiNewSyn::TfiNewSyn(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiNewSyn"));
    setWindowTitle(QStringLiteral("Διαχείριση Συναλλασσόμενου"));

    // ---- Στοιχεία Συναλλασσόμενου
    auto* gbSyn = new QGroupBox(QStringLiteral("Στοιχεία Συναλλασσόμενου"), this);
    gbSyn->setObjectName(QStringLiteral("gbSyn"));
    edAfm = new TEditAFM(gbSyn);
    edAfm->setObjectName(QStringLiteral("edAfm"));
    // Typing cannot exceed the stored AFM column.
    edAfm->setMaxLength(columnWidth(kSynTable, kAfm));
    btList = makeButton(gbSyn, QStringLiteral("btList"), QStringLiteral("Ευρετήριο"));
    edLastName = synEdit(gbSyn, "LastName");
    edName = synEdit(gbSyn, "Name");
    edFatherName = synEdit(gbSyn, "FatherName");
    edAT = synEdit(gbSyn, "AT");
    edProfession = synEdit(gbSyn, "Profession");
    rgKatFpa = new TRadioGroupBox(QStringLiteral("Καθεστώς Φ.Π.Α"), {QStringLiteral("Κανονικό"), QStringLiteral("Μειωμένο")},
                                  gbSyn, Qt::Horizontal);
    rgKatFpa->setObjectName(QStringLiteral("rgKatFpa"));
    edDOY = synEdit(gbSyn, "DOY");
    edDOYCode = synEdit(gbSyn, "DOYCode");
    btDOY = makeButton(gbSyn, QStringLiteral("btDOY"), QStringLiteral("Επιλογή Δ.Ο.Υ."));
    // The picker fills the name and the code; it is the code's, whose exit looks the code up, so
    // that a code of nobody being typed there does not keep the clerk from the list.
    setPickerOf(btDOY, edDOYCode);

    auto* gbMYF = new QGroupBox(QStringLiteral("Στοιχεία για Μ.Υ.Φ."), gbSyn);
    gbMYF->setObjectName(QStringLiteral("gbMYF"));
    cbMYF = new QCheckBox(QStringLiteral("Ο Συναλ/σόμενος είναι Υπόχρεος Μ.Υ.Φ."), gbMYF);
    cbMYF->setObjectName(QStringLiteral("cbMYF"));
    edKEPYOCode = makeEdit(gbMYF, QStringLiteral("edKEPYOCode"), columnWidth(kSynTable, QStringLiteral("MYFCategory")));
    edKEPYOCode->setReadOnly(true);
    btKEPYO = makeButton(gbMYF, QStringLiteral("btKEPYO"), QStringLiteral("Επιλογή Κατηγορίας"));
    lbKEPYODescr = new QLabel(gbMYF);
    lbKEPYODescr->setObjectName(QStringLiteral("lbKEPYODescr"));
    cbFUELEidos = new QCheckBox(QStringLiteral("Ο Συναλ/σόμενος ΔΕΝ είναι Υπόχρεος myDATA."), gbMYF);
    cbFUELEidos->setObjectName(QStringLiteral("cbFUELEidos"));
    auto* lbFUELEidos = new QLabel(QStringLiteral("(Δεν αποστέλλει αναλυτικά εγγραφές στην πλατφόρμα)"), gbMYF);
    lbFUELEidos->setObjectName(QStringLiteral("lbFUELEidos"));
    {
        auto* g = new QGridLayout(gbMYF);
        g->addWidget(cbMYF, 0, 0, 1, 4);
        addField(g, 1, 0, QStringLiteral("Κατηγορία Μ.Υ.Φ."), edKEPYOCode);
        g->addWidget(btKEPYO, 1, 2);
        g->addWidget(lbKEPYODescr, 1, 3);
        g->addWidget(cbFUELEidos, 2, 0, 1, 4);
        g->addWidget(lbFUELEidos, 3, 0, 1, 4);
        // Column 3 takes the spare width, so the category description label grows rather than the
        // code edit.
        g->setColumnStretch(3, 1);
    }
    {
        auto* g = new QGridLayout(gbSyn);
        addField(g, 0, 0, QStringLiteral("ΑΦΜ"), edAfm);
        g->addWidget(btList, 0, 2);
        addField(g, 1, 0, QStringLiteral("Επώνυμο/ία"), edLastName, 3);
        addField(g, 2, 0, QStringLiteral("Όνομα"), edName, 3);
        addField(g, 3, 0, QStringLiteral("Πατρώνυμο"), edFatherName, 3);
        addField(g, 4, 0, QStringLiteral("Αριθμός Ταυτότητας"), edAT);
        addField(g, 5, 0, QStringLiteral("Επάγγελμα"), edProfession, 3);
        g->addWidget(rgKatFpa, 6, 0, 1, 4);
        addField(g, 7, 0, QStringLiteral("Δ.Ο.Υ."), edDOY, 2);
        g->addWidget(edDOYCode, 8, 1);
        g->addWidget(btDOY, 8, 2);
        g->addWidget(gbMYF, 9, 0, 1, 4);
        g->setColumnStretch(3, 1);
        // An empty stretching row below the last one keeps the fields packed at the top of the
        // group.
        g->setRowStretch(10, 1);
    }

    // ---- Στοιχεία Έδρας
    auto* gbEdra = new QGroupBox(QStringLiteral("Στοιχεία Έδρας"), this);
    gbEdra->setObjectName(QStringLiteral("gbEdra"));
    cbCountryType = makeList(QStringLiteral("cbCountryType"),
                             {QStringLiteral("Ελλαδικό Χώρο"), QStringLiteral("Ευρωπαϊκή Ένωση"), QStringLiteral("Τρίτες Χώρες")},
                             gbEdra);
    // Not editable, so the index is one of 0, 1 or 2, which shownCounterparty stores as
    // CountryType.
    cbCountryType->setEditable(false);
    edCountry = synEdit(gbEdra, "Country");
    edCountryCode = synEdit(gbEdra, "CountryCode");
    btCountry = makeButton(gbEdra, QStringLiteral("btCountry"), QStringLiteral("Επιλογή Χώρας"));
    // As the tax office's: the country's picker is its code's own, open over a code of nobody.
    setPickerOf(btCountry, edCountryCode);
    edDhmos = synEdit(gbEdra, "Dhmos");
    edOdos = synEdit(gbEdra, "Odos");
    edArithmos = synEdit(gbEdra, "Arithmos");
    edTK = synEdit(gbEdra, "TK");
    edTel1 = synEdit(gbEdra, "Tel1");
    edTel2 = synEdit(gbEdra, "Tel2");
    edFax = synEdit(gbEdra, "Fax");
    {
        auto* g = new QGridLayout(gbEdra);
        g->addWidget(cbCountryType, 0, 0, 1, 3);
        addField(g, 1, 0, QStringLiteral("Χώρα"), edCountry);
        g->addWidget(edCountryCode, 2, 1);
        g->addWidget(btCountry, 2, 2);
        addField(g, 3, 0, QStringLiteral("Πόλη"), edDhmos);
        addField(g, 4, 0, QStringLiteral("Οδός"), edOdos);
        addField(g, 5, 0, QStringLiteral("Αριθμός"), edArithmos);
        addField(g, 6, 0, QStringLiteral("Ταχ. Κώδικας"), edTK);
        addField(g, 7, 0, QStringLiteral("Τηλέφωνο 1"), edTel1);
        addField(g, 8, 0, QStringLiteral("Τηλέφωνο 2"), edTel2);
        addField(g, 9, 0, QStringLiteral("ΦΑΞ"), edFax);
    }

    // ---- Παρατηρήσεις
    auto* gbComments = new QGroupBox(QStringLiteral("Παρατηρήσεις"), this);
    gbComments->setObjectName(QStringLiteral("gbComments"));
    mmComments = new QPlainTextEdit(gbComments);
    mmComments->setObjectName(QStringLiteral("mmComments"));
    // Tab moves to the next control instead of inserting a tab into the remarks.
    mmComments->setTabChangesFocus(true);
    (new QVBoxLayout(gbComments))->addWidget(mmComments);

    // ---- Υποκαταστήματα
    gbYpokat = new QGroupBox(QStringLiteral("Υποκαταστήματα"), this);
    gbYpokat->setObjectName(QStringLiteral("gbYpokat"));
    dbgSynYpok = makeGrid(gbYpokat, QStringLiteral("dbgSynYpok"),
                          {QStringLiteral("Ονομασία Υποκαταστήματος"), QStringLiteral("Πόλη"), QStringLiteral("Οδός"),
                           QStringLiteral("Αριθμός"), QStringLiteral("Ταχ. Κώδικας")});
    // Pixel widths of the five branch columns, in header order.
    const int widths[] = {260, 140, 180, 80, 100};
    for (int c = 0; c < 5; ++c) dbgSynYpok->setColWidth(c, widths[c]);
    dbgSynYpok->setDefaultRowHeight(20);
    // The lambda fetches tblSynYpok on each call instead of holding a reference. The five field
    // names fill the grid columns in the order of the headers above.
    ypokGrid = new lists::ListGrid(
        dbgSynYpok, [this]() -> Table& { return synYpok(); },
        {QStringLiteral("Descr"), QStringLiteral("Dhmos"), QStringLiteral("Odos"), QStringLiteral("Arithmos"), QStringLiteral("TK")},
        QStringLiteral("Descr"));
    btNewYpok = makeButton(gbYpokat, QStringLiteral("btNewYpok"), QStringLiteral("Νέο Υποκατάστημα"));
    btChangeYpok = makeButton(gbYpokat, QStringLiteral("btChangeYpok"), QStringLiteral("Μεταβολή Υποκαταστήματος"));
    btDeleteYpok = makeButton(gbYpokat, QStringLiteral("btDeleteYpok"), QStringLiteral("Διαγραφή Υποκαταστήματος"));
    {
        auto* l = new QVBoxLayout(gbYpokat);
        l->addWidget(dbgSynYpok, 1);
        l->addLayout(buttonRow({btNewYpok, btChangeYpok, btDeleteYpok}));
    }

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Συναλλασσόμενου"));
    btNew = makeButton(this, QStringLiteral("btNew"), QStringLiteral("Νέος Συναλλασσόμενος"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));

    auto* right = new QVBoxLayout;
    right->addWidget(gbEdra);
    right->addWidget(gbComments, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(gbSyn, 1);
    top->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(gbYpokat, 1);
    layout->addLayout(buttonRow({btSave, btNew, btExit}));

    // ---- Events
    connect(edAfm, &TEditAFM::exited, this, &TfiNewSyn::edAfmExit);
    connect(btList, &QPushButton::clicked, this, &TfiNewSyn::btListClick);
    connect(btDOY, &QPushButton::clicked, this, &TfiNewSyn::btDOYClick);
    connect(btKEPYO, &QPushButton::clicked, this, &TfiNewSyn::btKEPYOClick);
    connect(btCountry, &QPushButton::clicked, this, &TfiNewSyn::btCountryClick);
    connect(cbMYF, &QCheckBox::toggled, this, &TfiNewSyn::cbMYFClick);
    connect(btSave, &QPushButton::clicked, this, &TfiNewSyn::btSaveClick);
    connect(btNew, &QPushButton::clicked, this, &TfiNewSyn::btNewClick);
    // Exit goes through reject, the same path as Esc, so it also leaves the typing field and asks
    // about unsaved changes.
    connect(btExit, &QPushButton::clicked, this, &TfiNewSyn::reject);
    setClosesWindow(btExit);
    connect(btNewYpok, &QPushButton::clicked, this, &TfiNewSyn::btNewYpokClick);
    connect(btChangeYpok, &QPushButton::clicked, this, &TfiNewSyn::btChangeYpokClick);
    connect(btDeleteYpok, &QPushButton::clicked, this, &TfiNewSyn::btDeleteYpokClick);
    // A double-click on a branch is the same as the change button, rights check included.
    connect(dbgSynYpok, &StringGrid::doubleClicked, this, &TfiNewSyn::btChangeYpokClick);

    const QList<QLineEdit*> edits = {edAfm,  edLastName, edName,     edFatherName, edAT,      edProfession, edDOY,
                                     edDOYCode, edKEPYOCode, edCountry, edCountryCode, edDhmos, edOdos,     edArithmos,
                                     edTK,   edTel1,     edTel2,     edFax};
    // Every line edit marks the card as changed, edKEPYOCode too, so a category picked from the
    // list counts as a change even though that edit is read-only.
    for (QLineEdit* e : edits) connect(e, &QLineEdit::textChanged, this, &TfiNewSyn::changed);
    connect(mmComments, &QPlainTextEdit::textChanged, this, [this] {
        // The memo takes no more than its column.
        const int width = columnWidth(kSynTable, QStringLiteral("Comments"));
        const QString text = mmComments->toPlainText();
        // A width of 0 or less means no limit. With a width of 200, pasting 250 characters keeps
        // the first 200. The blocker stops setPlainText from re-entering this slot, and the cursor
        // is moved to the end because setPlainText leaves it at the start.
        if (width > 0 && text.size() > width) {
            const QSignalBlocker block(mmComments);
            mmComments->setPlainText(text.left(width));
            mmComments->moveCursor(QTextCursor::End);
        }
        changed();
    });
    // Controls that are not text edits mark the card as changed through their own signals.
    connect(rgKatFpa, &TRadioGroupBox::clicked, this, &TfiNewSyn::changed);
    connect(cbMYF, &QCheckBox::toggled, this, &TfiNewSyn::changed);
    connect(cbFUELEidos, &QCheckBox::toggled, this, &TfiNewSyn::changed);
    connect(cbCountryType, &QComboBox::currentIndexChanged, this, &TfiNewSyn::changed);

    // The keys: this window's filter (F3) runs before the entry keys, being installed after them.
    auto* keys = new EntryKeys(this, [this] { btSaveClick(); });
    QList<QWidget*> controls;
    for (QLineEdit* e : edits) controls << e;
    controls << mmComments << cbCountryType << cbMYF << cbFUELEidos;
    // Each radio button is watched on its own, because focus rests on a button and not on the
    // group.
    for (int i = 0; i < rgKatFpa->count(); ++i) controls << rgKatFpa->button(i);
    for (QWidget* w : controls) {
        keys->watch(w);
        w->installEventFilter(this);
    }

    // The tax-office and country codes are looked up as they are left; a code found shows its
    // name as the pickers do.
    watchCodeField(edDOYCode, {codetables::taxOfficeWhat(),
                               [](const QString& code) { return codetables::taxOfficeName(dmTables().db(), code); },
                               [this](const QString& name) { edDOY->setText(name); }, {}});
    watchCodeField(edCountryCode, {codetables::countryWhat(),
                                   [](const QString& code) { return codetables::countryDescr(dmTables().db(), code); },
                                   [this](const QString& descr) { edCountry->setText(descr); }, {}});

    // The defaults are set inside loading, so they do not count as changes. cbMYF going from
    // unchecked to checked fires toggled, so cbMYFClick runs and enables btKEPYO.
    loading([&] {
        rgKatFpa->setItemIndex(0);
        cbCountryType->setCurrentIndex(0);
        cbMYF->setChecked(true);
        cbFUELEidos->setChecked(false);
    });
    setExisting(false);
    Modified = false;
    edAfm->setFocus();
}

// Both cursors are looked up by name in the data module on every call.
Table& TfiNewSyn::syn() { return dmTables().tbl(QStringLiteral("tblSyn")); }
Table& TfiNewSyn::synYpok() { return dmTables().tbl(QStringLiteral("tblSynYpok")); }

// Only changes made outside loading() count. Programmatic fills done inside it leave Modified as
// it was.
void TfiNewSyn::changed() {
    if (!m_loading) Modified = true;
}

// The card is existing exactly when the AFM can no longer be edited.
bool TfiNewSyn::isExisting() const { return !edAfm->isEnabled(); }

void TfiNewSyn::setExisting(bool existing) {
    edAfm->setEnabled(!existing);
    // A new card has no AFM in Syn yet, so its branch panel stays hidden.
    gbYpokat->setVisible(existing);
}

// The AFM is trimmed and the other texts are not. The VAT status is stored one-based, so
// «Κανονικό» (index 0) gives 1 and «Μειωμένο» gives 2. The fuel tick is stored as 1 or 0.
SynRec TfiNewSyn::shownCounterparty() const {
    SynRec r;
    r.Afm = edAfm->text().trimmed();
    r.KatFpaCode = rgKatFpa->ItemIndex() + 1;
    r.LastName = edLastName->text();
    r.Name = edName->text();
    r.FatherName = edFatherName->text();
    r.AT = edAT->text();
    r.Profession = edProfession->text();
    r.CountryType = cbCountryType->currentIndex();
    r.Country = edCountry->text();
    r.CountryCode = edCountryCode->text();
    r.Dhmos = edDhmos->text();
    r.Odos = edOdos->text();
    r.Arithmos = edArithmos->text();
    r.TK = edTK->text();
    r.Tel1 = edTel1->text();
    r.Tel2 = edTel2->text();
    r.Fax = edFax->text();
    r.Comments = mmComments->toPlainText();
    r.MYF = cbMYF->isChecked();
    r.MYFCategory = edKEPYOCode->text();
    r.DOY = edDOY->text();
    r.DOYCode = edDOYCode->text();
    r.FUELEidos = cbFUELEidos->isChecked() ? 1 : 0;
    return r;
}

// The row and its category description are read in a single guarded step. If that step fails, the
// controls and the new or existing state are left as they were.
void TfiNewSyn::ShowCurrentSyn() {
    SynRec r;
    QString categoryText;
    const bool read = guarded(this, [&] {
        r = counterpartyFromRow(syn());
        categoryText = categoryDescr(dmTables().db(), r.MYFCategory);
    });
    if (!read) return;
    loading([&] {
        edAfm->setText(r.Afm);
        // The reverse of shownCounterparty: a KatFpaCode of 1 selects index 0.
        rgKatFpa->setItemIndex(r.KatFpaCode - 1);
        edLastName->setText(r.LastName);
        edName->setText(r.Name);
        edFatherName->setText(r.FatherName);
        edAT->setText(r.AT);
        edProfession->setText(r.Profession);
        cbCountryType->setCurrentIndex(r.CountryType);
        edCountry->setText(r.Country);
        edCountryCode->setText(r.CountryCode);
        edDhmos->setText(r.Dhmos);
        edOdos->setText(r.Odos);
        edArithmos->setText(r.Arithmos);
        edTK->setText(r.TK);
        edTel1->setText(r.Tel1);
        edTel2->setText(r.Tel2);
        edFax->setText(r.Fax);
        mmComments->setPlainText(r.Comments);
        // cbMYF is set before edKEPYOCode because cbMYFClick runs on toggled even while loading,
        // and for an unticked counterparty it clears the code; setting the code afterwards keeps
        // the loaded value.
        cbMYF->setChecked(r.MYF);
        edKEPYOCode->setText(r.MYFCategory);
        lbKEPYODescr->setText(categoryText);
        // Enabled explicitly, since toggled does not fire when the box already had the loaded
        // state.
        btKEPYO->setEnabled(r.MYF);
        cbFUELEidos->setChecked(r.FUELEidos == 1);
        edDOY->setText(r.DOY);
        edDOYCode->setText(r.DOYCode);
    });
    setExisting(true);
    // The branch cursor follows tblSyn's row, so the grid is reread once the row has changed.
    ypokGrid->refresh();
    Modified = false;
}

// Only a new card with a non-blank AFM is checked. When the AFM is not found, the card stays new
// and keeps the typed AFM.
void TfiNewSyn::edAfmExit() {
    if (isExisting()) return;
    const QString afm = edAfm->text().trimmed();
    if (afm.isEmpty()) return;
    bool found = false;
    guarded(this, [&] {
        Table& t = syn();
        found = t.active() && t.locate({Cond{kAfm, Cond::Eq, afm}});
    });
    if (found) ShowCurrentSyn();
}

// The cursor is put on its primary order before the emptiness check, and an empty or closed table
// stops here with a message.
void TfiNewSyn::btListClick() {
    Table& t = syn();
    bool empty = true;
    guarded(this, [&] {
        t.setIndexName({});
        empty = !t.active() || t.isEmpty();
    });
    if (empty) {
        Dialogs::message(msg::emptyFile(), Icon::Information, this);
        return;
    }
    QString chosen;
    {
        // The list dialog moves tblSyn; after an acceptance the AFM is read from whatever row the
        // cursor is on.
        TfiIndexSyn list(this);
        if (Dialogs::execModal(list) == QDialog::Accepted)
            guarded(this, [&] { chosen = t.hasRow() ? t.asString(kAfm) : QString(); });
    }
    // The table is left on its primary order, on the chosen counterparty or on the one shown.
    const QString afm = chosen.isEmpty() ? (isExisting() ? edAfm->text() : QString()) : chosen;
    bool found = false;
    guarded(this, [&] {
        t.setIndexName({});
        found = !afm.isEmpty() && t.locate({Cond{kAfm, Cond::Eq, afm}});
    });
    if (!chosen.isEmpty() && found) {
        ShowCurrentSyn();
        // After a load from the list, focus skips the disabled AFM and goes to the tax office.
        edDOY->setFocus();
        return;
    }
    // The counterparty shown may have been deleted in the list: it is new again.
    if (isExisting() && !found) setExisting(false);
    // Without a load, the grid is reread to match wherever the cursor was left.
    ypokGrid->refresh();
}

void TfiNewSyn::btDOYClick() {
    QString code, name;
    // A cancelled pick changes nothing. Otherwise both the name and the code are written, and
    // focus moves to the surname.
    if (!lists::pickTaxOffice(this, code, name)) return;
    edDOY->setText(name);
    edDOYCode->setText(code);
    edLastName->setFocus();
}

void TfiNewSyn::btKEPYOClick() {
    QString code, descr;
    // The category code and its description are only set together, from the picker.
    if (!lists::pickListCategory(this, code, descr)) return;
    edKEPYOCode->setText(code);
    lbKEPYODescr->setText(descr);
}

void TfiNewSyn::btCountryClick() {
    QString code, descr;
    // A cancelled pick leaves both country edits untouched.
    if (!lists::pickCountry(this, code, descr)) return;
    edCountry->setText(descr);
    edCountryCode->setText(code);
}

// Also runs on each toggle raised while loading, so unticking clears the category whether the user
// or a load caused it.
void TfiNewSyn::cbMYFClick() {
    const bool on = cbMYF->isChecked();
    if (!on) {
        edKEPYOCode->clear();
        lbKEPYODescr->clear();
    }
    btKEPYO->setEnabled(on);
}

bool TfiNewSyn::btSaveClick() {
    // Saving needs level "I"; without it nothing is checked or written.
    if (!RightsGate(QStringLiteral("I"), this)) return false;
    // The field being typed in is left first, also when the save answers the closing question;
    // a typed code of nobody is never stored, whatever path reached the save.
    if (!leaveTypingField() || !typedCodesAccepted(this)) return false;
    const SynRec r = shownCounterparty();
    if (r.Afm.isEmpty()) {
        Dialogs::message(msg::noAfm(), Icon::Information, this);
        if (edAfm->isEnabled()) edAfm->setFocus();
        return false;
    }
    Database& db = dmTables().db();
    // The result stays empty when the guarded save fails, and the check before the write then
    // returns false.
    std::optional<SaveResult> result;
    guarded(this, [&] { result = saveCounterparty(db, r, false); });
    if (result == SaveResult::Exists && !isExisting()) {
        // The stored counterparty was never on screen: it is shown, and only a save of what is
        // then seen may overwrite it.
        bool found = false;
        guarded(this, [&] {
            Table& t = syn();
            if (!t.active()) return;
            t.refresh();
            found = t.locate({Cond{kAfm, Cond::Eq, r.Afm}});
        });
        if (found) ShowCurrentSyn();
        Dialogs::message(msg::storedShown(), Icon::Information, this);
        return false;
    }
    if (result == SaveResult::Exists) {
        if (Dialogs::ask(msg::overwriteQuestion(), Buttons::YesNo, this) != Answer::Yes) return false;
        // Cleared so that a failing second save is not read as the earlier Exists and accepted.
        result.reset();
        guarded(this, [&] { result = saveCounterparty(db, r, true); });
    }
    // Any other outcome, or no outcome at all, writes nothing and keeps the card as it is.
    if (result != SaveResult::Inserted && result != SaveResult::Overwritten) return false;
    // Only a first insert is announced; an overwrite has already been confirmed by the question.
    if (result == SaveResult::Inserted) Dialogs::message(msg::saved(), Icon::Information, this);
    // The trimmed AFM is written back inside loading, so the save itself does not mark the card as
    // changed.
    loading([&] { edAfm->setText(r.Afm); });
    setExisting(true);
    positionOn(r.Afm);
    Modified = false;
    return true;
}

// Only the identity, address, phone and remark controls are emptied. The country type, the
// tax-office and country fields, and the MYF controls carry over to the next entry.
void TfiNewSyn::btNewClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    loading([&] {
        for (QLineEdit* e : {static_cast<QLineEdit*>(edAfm), edLastName, edName, edFatherName, edAT, edProfession, edDhmos,
                             edOdos, edArithmos, edTK, edTel1, edTel2, edFax})
            e->clear();
        mmComments->clear();
        rgKatFpa->setItemIndex(0);
    });
    // The tax office and the country are carried to the new card with their names: codes the new
    // card has not been checked with, looked up as typed ones are (as their fields are left, and
    // at the save), so that a code of nobody the last card kept is never filed on this one.
    for (QLineEdit* code : {edDOYCode, edCountryCode})
        if (!code->text().trimmed().isEmpty()) code->setModified(true);
    Modified = false;
    setExisting(false);
    edAfm->setFocus();
}

// The cursor is refreshed so that a row just inserted can be located. A failed locate is ignored,
// and the branch grid is reread either way.
void TfiNewSyn::positionOn(const QString& afm) {
    guarded(this, [&] {
        Table& t = syn();
        if (!t.active()) return;
        t.refresh();
        t.locate({Cond{kAfm, Cond::Eq, afm}});
    });
    ypokGrid->refresh();
}

void TfiNewSyn::editBranch(const std::optional<SynYpokRec>& branch) {
    TfiSynYpokat editor(this);
    if (branch) editor.LoadBranch(*branch);
    // The AFM is set after LoadBranch, so the branch is tied to the counterparty on screen.
    editor.Afm = edAfm->text();
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    // Only an accepted edit rereads the grid, passing the name from the editor so that the grid
    // can mark that branch.
    ypokGrid->refresh(editor.edDescr->text());
}

void TfiNewSyn::btNewYpokClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    editBranch(std::nullopt);
}

void TfiNewSyn::btChangeYpokClick() {
    if (!RightsGate(QStringLiteral("I"), this)) return;
    // An empty grid has no current branch to edit.
    if (ypokGrid->count() == 0) return;
    std::optional<SynYpokRec> branch;
    // No editor opens when reading the row fails or yields no branch.
    guarded(this, [&] { branch = branchFromRow(synYpok()); });
    if (branch) editBranch(branch);
}

void TfiNewSyn::btDeleteYpokClick() {
    if (!RightsGate(QStringLiteral("D"), this)) return;
    if (ypokGrid->count() == 0) return;
    const QString afm = edAfm->text();
    const QString descr = ypokGrid->currentKey();
    Database& db = dmTables().db();
    // Starts as in use, so a failed check stops the delete both through guarded's false return and
    // through this value.
    bool inUse = true;
    if (!guarded(this, [&] { inUse = branchInUse(db, afm, descr); })) return;
    if (inUse) {
        Dialogs::message(msg::branchInUse(), Icon::Information, this);
        return;
    }
    if (Dialogs::ask(msg::branchDeleteQuestion(descr), Buttons::YesNo, this) != Answer::Yes) return;
    DeleteResult result = DeleteResult::Missing;
    // The delete can still report the branch as in use after the question; that gets the same
    // message as before.
    guarded(this, [&] { result = deleteBranch(db, afm, descr); });
    if (result == DeleteResult::InUse) Dialogs::message(msg::branchInUse(), Icon::Information, this);
    // A deleted branch gives an empty name to refresh; otherwise the surviving branch is passed
    // back.
    ypokGrid->refresh(result == DeleteResult::Deleted ? QString() : descr);
}

void TfiNewSyn::reject() {
    // What is being typed is left first, so that a stored AFM shows its counterparty before
    // anything is asked. A value the field refuses stops no close: the question decides, and its
    // «Ναι» refuses as the save does (the window stays), «Όχι» closes filing nothing.
    const bool left = leaveTypingField();
    // Traced: unchanged card closes; changed and «Όχι» closes; changed and «Ναι» stays when
    // leaving the field failed or the save returned false, and closes after a save that wrote a
    // row.
    if (Modified && Dialogs::ask(msg::closeQuestion(), Buttons::YesNo, this) == Answer::Yes && (!left || !btSaveClick()))
        return;
    QDialog::reject();
}

bool TfiNewSyn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With Ctrl held the entry keys swallow the key.
        if (!(key->modifiers() & Qt::ControlModifier) && key->key() == Qt::Key_F3) {
            if (watched == edDOY || watched == edDOYCode) btDOYClick();
            else btListClick();
            return true;
        }
    }
    // Other events, and F3 with Ctrl held, go on to the base filter.
    return QDialog::eventFilter(watched, event);
}

void TfiNewSyn::keyPressEvent(QKeyEvent* event) {
    // The keys of a focus outside the controls (a button, the branch grid).
    if (event->modifiers() & Qt::ControlModifier) return;
    switch (event->key()) {
    case Qt::Key_F2: btSaveClick(); return;
    case Qt::Key_F3: btListClick(); return;
    default: break;
    }
    QDialog::keyPressEvent(event);  // Esc closes
}

}  // namespace vlt::counterparties
