/*
 * A dialog that lists the counterparties of the data module's cursor tblSyn and shows the columns
 * of the cursor's row in a side panel. The ListGrid keeps the grid and the cursor in step. The
 * sort radio, the quick search and a delete each move or change the cursor, then redraw the grid
 * and the panel. Keys pressed in the grid reach dbgSynKeyPress through the event filter. F3 and
 * Delete also work from the rest of the dialog through keyPressEvent. A delete tests the rights,
 * then the usage, then asks before it deletes.
 */
#include "reference/counterparties/TfiIndexSyn.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/lists/ListGrid.h"

namespace vlt::counterparties {

namespace {

// The index of the last-name order; the AFM order is the table's primary one, chosen with an empty
// index name.
const QString kLastNameIdx = QStringLiteral("LastNameIdx");

// The detail panel: column and caption, in the order shown.
const struct {
    // Each column name is also the key of its label in details and the suffix of that label's
    // object name ("lb" + column).
    const char* column;
    const char* caption;
} kDetails[] = {
    {"Afm", "ΑΦΜ"},         {"LastName", "Επώνυμο"},    {"Name", "Όνομα"},           {"Profession", "Επάγγελμα"},
    {"FatherName", "Πατρώνυμο"}, {"Odos", "Οδός"},      {"Arithmos", "Αριθμός"},     {"Dhmos", "Πόλη"},
    {"TK", "Ταχ. Κώδικας"}, {"Tel1", "Τηλέφωνο 1"},     {"Tel2", "Τηλέφωνο 2"},      {"Fax", "ΦΑΞ"},
};

bool isArrowKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

}  // namespace

TfiIndexSyn::TfiIndexSyn(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiIndexSyn"));
    setWindowTitle(QStringLiteral("Διαχείριση Συναλλασσομένων"));
    resize(900, 560);

    dbgSyn = makeGrid(this, QStringLiteral("dbgSyn"),
                      {QStringLiteral("ΑΦΜ"), QStringLiteral("Επώνυμο"), QStringLiteral("Όνομα")});
    dbgSyn->setColWidth(0, 110);
    dbgSyn->setColWidth(1, 250);
    dbgSyn->setColWidth(2, 140);
    dbgSyn->setDefaultRowHeight(20);
    // The table is reached through a lambda on each access, not held. The key column "Afm" is what
    // currentKey() returns for the delete.
    grid = new lists::ListGrid(dbgSyn, [this]() -> Table& { return syn(); },
                               {QStringLiteral("Afm"), QStringLiteral("LastName"), QStringLiteral("Name")},
                               QStringLiteral("Afm"));

    auto* pnDetails = new QGroupBox(this);
    pnDetails->setObjectName(QStringLiteral("pnDetails"));
    auto* form = new QFormLayout(pnDetails);
    for (const auto& d : kDetails) {
        // Column names are plain ASCII, so Latin-1 is enough; the Greek captions need the UTF-8
        // conversion below.
        const QString column = QString::fromLatin1(d.column);
        auto* value = new QLabel(pnDetails);
        value->setObjectName(QStringLiteral("lb") + column);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(QString::fromUtf8(d.caption), value);
        details.insert(column, value);
    }

    auto* lbSearch = new QLabel(QStringLiteral("Γρήγορη Αναζήτηση"), this);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    lbSearch->setBuddy(edSearch);
    rgSort = new TRadioGroupBox(QStringLiteral("Ταξινόμιση"), {QStringLiteral("ΑΦΜ"), QStringLiteral("Επώνυμο-ία")}, this,
                                Qt::Horizontal);
    rgSort->setObjectName(QStringLiteral("rgSort"));

    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* top = new QHBoxLayout;
    top->addWidget(dbgSyn, 3);
    top->addWidget(pnDetails, 2);
    auto* search = new QHBoxLayout;
    search->addWidget(lbSearch);
    search->addWidget(edSearch, 1);
    search->addWidget(rgSort);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(search);
    layout->addLayout(buttonRow({btChange, btDelete, btExit}));

    connect(rgSort, &TRadioGroupBox::clicked, this, &TfiIndexSyn::rgSortClick);
    connect(edSearch, &QLineEdit::textChanged, this, &TfiIndexSyn::edSearchChange);
    // Connected after the list's own link, so that the cursor has followed the grid already.
    connect(dbgSyn, &StringGrid::clicked, this, &TfiIndexSyn::ShowDetails);
    connect(dbgSyn, &StringGrid::doubleClicked, this, &TfiIndexSyn::btChangeClick);
    connect(btChange, &QPushButton::clicked, this, &TfiIndexSyn::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiIndexSyn::btDeleteClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    dbgSyn->installEventFilter(this);

    // The radio shows the order the caller opened the table on; the cursor stays where it is.
    guarded(this, [&] { rgSort->setItemIndex(syn().indexName() == kLastNameIdx ? SortByLastName : SortByAfm); });
    reload();
    opensOnGrid(*this, dbgSyn);
}

Table& TfiIndexSyn::syn() { return dmTables().tbl(QStringLiteral("tblSyn")); }

void TfiIndexSyn::SetPickerLook() {
    setWindowTitle(QStringLiteral("Επιλογή Συναλλασσόμενου"));
    btChange->setText(QStringLiteral("Επιλογή"));
    btDelete->setEnabled(false);
}

void TfiIndexSyn::reload() {
    grid->reload();
    ShowDetails();
}

void TfiIndexSyn::ShowDetails() {
    guarded(this, [&] {
        Table& t = syn();
        // With no open table, an empty list or no current row, every label is blanked rather than
        // left showing a row that has gone.
        const bool row = t.active() && grid->count() > 0 && t.hasRow();
        for (auto it = details.begin(); it != details.end(); ++it) it.value()->setText(row ? t.asString(it.key()) : QString());
    });
}

void TfiIndexSyn::rgSortClick() {
    guarded(this, [&] {
        Table& t = syn();
        // Switches between the two orders only; any other radio index falls back to the AFM order.
        t.setIndexName(rgSort->ItemIndex() == SortByLastName ? kLastNameIdx : QString());
        // A new order leaves the cursor's place undefined for the user, so it is moved to the
        // first row.
        if (t.active()) t.first();
    });
    reload();
    // Only an active window takes the focus, so a click handled while the dialog is in the
    // background does not pull the focus to it.
    if (isActiveWindow()) dbgSyn->setFocus();
}

void TfiIndexSyn::edSearchChange() {
    const QString text = edSearch->text();
    // Clearing the search (Backspace, an arrow key, a character below "0") leaves the cursor where
    // it is.
    if (text.isEmpty()) return;
    guarded(this, [&] {
        Table& t = syn();
        // The search text is the single key value, so it matches AFMs in the AFM order and last
        // names in the last-name order.
        if (t.active()) t.findNearest({text});
    });
    grid->showCursorRow();
    ShowDetails();
}

void TfiIndexSyn::btChangeClick() {
    // With no rows the dialog stays open; the caller must not read a cursor that stands on
    // nothing.
    if (grid->count() == 0) return;
    accept();
}

void TfiIndexSyn::btDeleteClick() {
    // Delete reaches this through keys too, so the disabled button of the picker look is tested
    // here as well.
    if (!btDelete->isEnabled() || grid->count() == 0) return;
    if (!RightsGate(QStringLiteral("D"), this)) return;
    const QString afm = grid->currentKey();
    Database& db = dmTables().db();
    bool inUse = true;
    // If the usage test fails, guarded reports it and nothing is asked or deleted.
    if (!guarded(this, [&] { inUse = counterpartyInUse(db, afm); })) return;
    if (inUse) {
        Dialogs::message(msg::inUse(), Icon::Information, this);
        return;
    }
    if (Dialogs::ask(msg::deleteQuestion(afm), Buttons::YesNo, this) != Answer::Yes) return;
    // Missing is the default, so a delete that fails inside guarded shows no "in use" text after
    // guarded's own report.
    DeleteResult result = DeleteResult::Missing;
    guarded(this, [&] { result = deleteCounterparty(db, afm); });
    // The delete tests the usage again in its transaction, so a row used since the question is
    // still refused here.
    if (result == DeleteResult::InUse) Dialogs::message(msg::inUse(), Icon::Information, this);
    // Refreshed whatever the result, so a row that another station deleted also leaves the list.
    grid->refresh();
    ShowDetails();
}

bool TfiIndexSyn::dbgSynKeyPress(const QKeyEvent& key) {
    const int k = key.key();
    if (lists::isEnterKey(k) || k == Qt::Key_F3) {
        btChangeClick();
        return true;
    }
    if (k == Qt::Key_Delete) {
        btDeleteClick();
        return true;
    }
    if (k == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (k == Qt::Key_Backspace || isArrowKey(k)) {
        edSearch->clear();
        // Backspace is consumed, but an arrow is passed on, so it clears the search and still
        // moves the row.
        return k == Qt::Key_Backspace;  // the arrows still move the row
    }
    const QString typed = key.text();
    // Keys with no single printable character (function keys, modifiers) go on to the grid.
    if (typed.size() != 1 || !typed[0].isPrint()) return false;
    // Characters from "0" on build the search; any other typed character empties it.
    if (typed[0] >= u'0') edSearch->setText(edSearch->text() + typed);
    else edSearch->clear();
    return true;
}

bool TfiIndexSyn::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the grid are routed; every other event goes on to QDialog.
    if (watched == dbgSyn && event->type() == QEvent::KeyPress && dbgSynKeyPress(*static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TfiIndexSyn::keyPressEvent(QKeyEvent* event) {
    // The keys of the actions, wherever the focus is.
    switch (event->key()) {
    case Qt::Key_F3: btChangeClick(); return;
    case Qt::Key_Delete:
        // In the search box Delete edits the text instead of deleting the counterparty.
        if (focusWidget() != edSearch) {
            btDeleteClick();
            return;
        }
        break;
    default: break;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vlt::counterparties
