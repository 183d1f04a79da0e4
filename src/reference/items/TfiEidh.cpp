/*
 * Lists the items of tblEidh in a two-column grid and lets the clerk add, change, delete and print
 * them. The constructor reopens the data module's cursor with no index name and loads the grid
 * through the ListGrid, which reads the cursor through eidh(); the destructor closes the cursor.
 * Each command does its database work inside guarded and then re-reads the grid, marking the
 * affected code where there is one. Change reads the item again before editing it, and delete
 * first checks that no inventory line names it.
 */
#include "reference/items/TfiEidh.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "reference/items/Items.h"
#include "reference/items/TfiNewEidos.h"
#include "reference/items/TfiPrnEidh.h"
#include "reference/lists/ListGrid.h"

namespace vlt::items {

namespace {
const QString kCode = QStringLiteral("Code");
const QString kDescr = QStringLiteral("Descr");
}  // namespace

TfiEidh::TfiEidh(QWidget* parent, bool allowDelete) : QDialog(parent) {
    setObjectName(QStringLiteral("fiEidh"));
    setWindowTitle(QStringLiteral("Επεξεργασία Ειδών Αποθήκης"));
    resize(640, 520);

    gbEidh = new QGroupBox(QStringLiteral("Διαθέσιμα Είδη"), this);
    gbEidh->setObjectName(QStringLiteral("gbEidh"));
    dbgEidh = makeGrid(gbEidh, QStringLiteral("dbgEidh"), {QStringLiteral("Κωδικός Είδους"), QStringLiteral("Περιγραφή Είδους")});
    dbgEidh->setColWidth(0, 160);
    dbgEidh->setColWidth(1, 400);
    dbgEidh->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbEidh);
    g->addWidget(dbgEidh);
    // The ListGrid reads the Code and Descr fields from the cursor and keys its rows by Code, so
    // currentKey and refresh(key) both deal in item codes.
    grid = new lists::ListGrid(dbgEidh, [this]() -> Table& { return eidh(); }, {kCode, kDescr}, kCode);

    btNew = makeButton(this, QStringLiteral("btNew"), QStringLiteral("Νέο Είδος"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή Είδους"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή Είδους"));
    btPrint = makeButton(this, QStringLiteral("btPrint"), QStringLiteral("Εκτύπωση Ειδών"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    btDelete->setEnabled(allowDelete);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbEidh, 1);
    layout->addLayout(buttonRow({btNew, btChange, btDelete, btPrint, btExit}));

    connect(btNew, &QPushButton::clicked, this, &TfiEidh::btNewClick);
    connect(btChange, &QPushButton::clicked, this, &TfiEidh::btChangeClick);
    connect(dbgEidh, &StringGrid::doubleClicked, this, &TfiEidh::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiEidh::btDeleteClick);
    connect(btPrint, &QPushButton::clicked, this, &TfiEidh::btPrintClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // Closing before the index name is cleared and the cursor reopened means it is read with no
    // index name each time the window opens, even if it was left open with another one.
    guarded(this, [&] {
        Table& t = eidh();
        t.close();
        t.setIndexName({});
        t.open();
    });
    // The grid is loaded even when the open failed inside guarded.
    grid->reload();
    dbgEidh->setFocus();
}

TfiEidh::~TfiEidh() {
    try {
        // A destructor must not throw, so a failing close is dropped here.
        eidh().close();
    } catch (...) {
    }
}

Table& TfiEidh::eidh() { return dmTables().tbl(QStringLiteral("tblEidh")); }

void TfiEidh::btNewClick() {
    TfiNewEidos editor(this);
    editor.IsNew = true;
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    const Item item = editor.item();
    Outcome o;
    guarded(this, [&] { o = insertItem(dmTables().db(), item); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    // The new code is marked only when the insert was taken; a refused insert re-reads the grid
    // without marking a code.
    grid->refresh(o.ok ? item.Code : QString());
}

void TfiEidh::btChangeClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noItemToChange(), Icon::Information, this);
        return;
    }
    const QString code = grid->currentKey();
    std::optional<Item> item;
    // The item is read from the database, not from the grid row, so the editor shows what is
    // stored now.
    guarded(this, [&] { item = findItem(dmTables().db(), code); });
    if (!item) {
        grid->refresh();  // another station deleted it meanwhile
        return;
    }
    TfiNewEidos editor(this);
    editor.ShowItem(*item);
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    Item changed = editor.item();
    // The code is forced back to the key read before the edit, so the editor cannot turn the
    // change into a rename.
    changed.Code = code;
    guarded(this, [&] { changeItem(dmTables().db(), changed); });
    grid->refresh(code);
}

void TfiEidh::btDeleteClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noItemToDelete(), Icon::Information, this);
        return;
    }
    const QString code = grid->currentKey();
    bool inUse = false;
    // If the check cannot run, guarded returns false and the delete stops without asking.
    if (!guarded(this, [&] { inUse = itemInInventory(dmTables().db(), code); })) return;
    if (inUse) {
        Dialogs::message(msg::itemInUse(), Icon::Warning, this);
        return;
    }
    if (Dialogs::ask(msg::itemDeleteQuestion(code), Buttons::YesNo, this) != Answer::Yes) return;
    Outcome o;
    guarded(this, [&] { o = deleteItem(dmTables().db(), code); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    // No key is passed, since the deleted code no longer has a row to mark.
    grid->refresh();
}

void TfiEidh::btPrintClick() {
    // The grid is disabled for the printout and enabled again after it.
    dbgEidh->setEnabled(false);
    PrintItemCatalogue(this);
    dbgEidh->setEnabled(true);
    // The cursor, when still open, is put back on its first record before the grid is read again.
    guarded(this, [&] {
        Table& t = eidh();
        if (t.active()) t.first();
    });
    grid->reload();
}

}  // namespace vlt::items
