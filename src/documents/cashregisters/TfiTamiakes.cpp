/*
 * The list window of the company's cash registers, kept in a ListGrid over the data module's
 * tblTamiakes with Code as its key. Insert and change open a TfiNewTamiaki that only validates the
 * input. This window then does the writing through insertCashRegister, changeDescr or
 * renameCashRegister, warns when an outcome is refused, and refreshes the grid onto the affected
 * code. Delete asks first and refreshes without a key afterwards. Select, a double click and the
 * grid's picker keys all go through btSelectClick, which closes the dialog with OK.
 */
#include "documents/cashregisters/TfiTamiakes.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "documents/cashregisters/CashRegisters.h"
#include "documents/cashregisters/TfiNewTamiaki.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/WaitCursor.h"
#include "reference/lists/ListGrid.h"

namespace vlt::cashregisters {

namespace {

const QString kCode = QStringLiteral("Code");
const QString kDescr = QStringLiteral("Descr");

// The table is looked up on every call rather than kept, so the ListGrid's getter reaches whatever
// the data module holds at the time it reloads.
Table& registers() { return dmTables().tbl(QStringLiteral("tblTamiakes")); }

}  // namespace

TfiTamiakes::TfiTamiakes(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiTamiakes"));
    setWindowTitle(QStringLiteral("Διαχείριση Ταμειακών Μηχανών"));
    resize(620, 460);

    DBGrid1 = makeGrid(this, QStringLiteral("DBGrid1"),
                       {QStringLiteral("Κωδικός Ταμειακής"), QStringLiteral("Περιγραφή Ταμειακής")});
    DBGrid1->setColWidth(0, 200);
    DBGrid1->setColWidth(1, 360);
    DBGrid1->setDefaultRowHeight(20);
    // The grid reads the Code and Descr fields of the rows. Code is the key column, the one
    // currentKey returns and refresh positions on.
    grid = new lists::ListGrid(DBGrid1, []() -> Table& { return registers(); }, {kCode, kDescr}, kCode);

    btInsert = makeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή"));
    btChange = makeButton(this, QStringLiteral("btChange"), QStringLiteral("Μεταβολή"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή"));
    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Ταμειακής"));
    // As the default button of the dialog, the select button is pressed by Enter when no other
    // control takes the key.
    btSelect->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttonRow({btInsert, btChange, btDelete, btSelect, btExit}));

    connect(btInsert, &QPushButton::clicked, this, &TfiTamiakes::btInsertClick);
    connect(btChange, &QPushButton::clicked, this, &TfiTamiakes::btChangeClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiTamiakes::btDeleteClick);
    connect(btSelect, &QPushButton::clicked, this, &TfiTamiakes::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(DBGrid1, &StringGrid::doubleClicked, this, &TfiTamiakes::btSelectClick);
    // The filter lets eventFilter see the grid's key presses before the grid handles them.
    DBGrid1->installEventFilter(this);

    LoadRows();
    opensOnGrid(*this, DBGrid1);
}

void TfiTamiakes::LoadRows() { grid->reload(); }

void TfiTamiakes::btInsertClick() {
    TfiNewTamiaki editor(this);
    editor.IsNew = true;
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    // The typed code goes through storedCode before the insert, and the same converted value is
    // the key the grid then looks for.
    const QString code = storedCode(editor.edCode->text());
    Outcome o;
    guarded(this, [&] { o = insertCashRegister(dmTables().db(), code, editor.edDescr->text()); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    // On success the grid stands on the new register; after a refused insert it is refreshed with
    // an empty key.
    grid->refresh(o.ok ? code : QString());
}

void TfiTamiakes::btChangeClick() {
    // With an empty list there is nothing to change, so the click does nothing and shows no
    // message.
    if (grid->count() == 0) return;
    const QString code = grid->currentKey();
    TfiNewTamiaki editor(this);
    editor.SetChange(code, grid->currentValue(kDescr));
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    const QString descr = editor.edDescr->text();
    // A new code that is blank after storedCode means the change is to the description only.
    const QString newCode = storedCode(editor.edNewCode->text());
    Database& db = dmTables().db();
    Outcome o;
    // Description-only path: the grid is refreshed on the unchanged code whether or not the write
    // succeeded.
    if (lists::isBlank(newCode)) {
        guarded(this, [&] { o = changeDescr(db, code, descr); });
        if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
        grid->refresh(code);
        return;
    }
    // A rename needs an explicit Yes; any other answer leaves the register and its documents as
    // they were.
    if (Dialogs::ask(msg::renameQuestion(code, newCode), Buttons::YesNo, this) != Answer::Yes) return;
    int documents = 0;
    const bool finished = guarded(this, [&] {
        WaitCursor wait;
        // renameCashRegister fills documents with the count that renameDone reports once the
        // rename succeeds.
        o = renameCashRegister(db, code, newCode, descr, documents);
    });
    // If the rename did not finish, no outcome message is shown and the grid goes back to the old
    // code.
    if (!finished) {
        grid->refresh(code);
        return;
    }
    // The count is told after the commit, with no transaction open.
    if (o.ok) Dialogs::message(msg::renameDone(documents), Icon::Information, this);
    else Dialogs::message(o.message, Icon::Warning, this);
    // The grid follows the register to its new code only when the rename succeeded.
    grid->refresh(o.ok ? newCode : code);
}

void TfiTamiakes::btDeleteClick() {
    // Unlike change, an empty list is answered with a message here.
    if (grid->count() == 0) {
        Dialogs::message(msg::noneToDelete(), Icon::Information, this);
        return;
    }
    const QString code = grid->currentKey();
    if (Dialogs::ask(msg::deleteQuestion(code), Buttons::YesNo, this) != Answer::Yes) return;
    // The result of guarded is not looked at: the grid is reloaded with no key both after a delete
    // and after a failure.
    guarded(this, [&] { deleteCashRegister(dmTables().db(), code); });
    grid->refresh();
}

void TfiTamiakes::btSelectClick() { accept(); }

bool TfiTamiakes::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses on the grid are offered to pickerGridKeyPress. When it reports the key
    // handled, the event stops there, and its callback is the same select path as the button.
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        lists::pickerGridKeyPress(*this, *static_cast<QKeyEvent*>(event), [this] { btSelectClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::cashregisters
