/*
 * Works on the shared Banks table through an existence check, an insert and a delete, and provides
 * two dialogs built on one grid helper: TfiBanks edits the list and TfiSelectBank picks a bank.
 * Both fill their grid through a ListGrid over the data module's cursor tblBanks, so that cursor
 * must be open while either dialog runs. Names are checked and inserted in their stored form,
 * trimmed and passed through Database::stored, so the check and the insert compare the same text.
 */
#include "documents/cash/TfiBanks.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"
#include "reference/lists/ListGrid.h"

namespace vlt::documents {

namespace {

const QString kDescr = QStringLiteral("Descr");

Table& banks() { return dmTables().tbl(QStringLiteral("tblBanks")); }

QString banksTable(Database& db) { return db.qualified(Scope::Shared, QStringLiteral("Banks")); }

// Trims the name, then converts it to the form the Descr column stores.
QString storedName(const QString& name) {
    return Database::stored(Scope::Shared, QStringLiteral("Banks"), kDescr, name.trimmed()).toString();
}

// The grid in its titled box, with the window's list over tblBanks.
StringGrid* boxedGrid(QWidget* parent, const QString& boxTitle, QVBoxLayout* layout, lists::ListGrid*& grid) {
    auto* box = new QGroupBox(boxTitle, parent);
    StringGrid* g = makeGrid(box, QStringLiteral("dbgBanks"), {QStringLiteral("Ονομασία Τράπεζας")});
    g->setColWidth(0, 320);
    auto* inner = new QVBoxLayout(box);
    inner->addWidget(g);
    layout->addWidget(box, 1);
    // The ListGrid reaches tblBanks through the lambda each time it reads, with Descr as both the
    // key and the shown column.
    grid = new lists::ListGrid(g, []() -> Table& { return banks(); }, {kDescr}, kDescr);
    // The rows load at once, so the dialog opens already filled.
    grid->reload();
    return g;
}

}  // namespace

namespace bankmsg {
QString exists(const QString& name) {
    return QStringLiteral("Η τράπεζα με την ονομασία \"") + name + QStringLiteral("\" υπάρχει ήδη. Η διαδικασία ακυρώνεται.");
}
QString noneToDelete() { return QStringLiteral("Δεν υπάρχουν Τράπεζες προς διαγραφή. Η διαδικασία ακυρώνεται"); }
QString deleteQuestion(const QString& name) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε την Τράπεζα : \"") + name + QStringLiteral("\";");
}
}  // namespace bankmsg

bool bankExists(Database& db, const QString& name) {
    // The stored form is compared, so " Alpha " matches a saved "Alpha".
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Descr = ?").arg(banksTable(db)), {storedName(name)})
               .toInt() > 0;
}

bool insertBank(Database& db, const QString& name) {
    // The check and the insert run in one transaction; a duplicate returns before commit.
    Transaction tx(db);
    if (bankExists(db, name)) return false;
    db.exec(QStringLiteral("INSERT INTO %1 (Descr) VALUES (?)").arg(banksTable(db)), {storedName(name)});
    tx.commit();
    return true;
}

void deleteBank(Database& db, const QString& name) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Descr = ?").arg(banksTable(db)), {name});
}

TfiBanks::TfiBanks(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiBanks"));
    setWindowTitle(QStringLiteral("Επιλογή Τράπεζας"));
    resize(460, 420);
    auto* layout = new QVBoxLayout(this);
    dbgBanks = boxedGrid(this, QStringLiteral("Διαθέσιμες Τράπεζες"), layout, grid);
    btInsert = makeButton(this, QStringLiteral("btInsert"), QStringLiteral("Εισαγωγή Τράπεζας"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή Τράπεζας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    layout->addLayout(buttonRow({btInsert, btDelete, btExit}));
    connect(btInsert, &QPushButton::clicked, this, &TfiBanks::btInsertClick);
    // A double-click on a row starts an insert, just like the button.
    connect(dbgBanks, &StringGrid::doubleClicked, this, &TfiBanks::btInsertClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiBanks::btDeleteClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
}

void TfiBanks::btInsertClick() {
    const std::optional<QString> answer =
        Dialogs::input(QStringLiteral("Εισαγωγή Τράπεζας"), QStringLiteral("Δώστε Όνομα Τράπεζας :"), {}, false, this);
    // A cancelled prompt or a blank name does nothing.
    if (!answer || answer->trimmed().isEmpty()) return;
    bool inserted = false;
    // When guarded reports a failure, the method returns with no further message.
    if (!guarded(this, [&] { inserted = insertBank(dmTables().db(), *answer); })) return;
    if (!inserted) {
        // The warning shows the typed name trimmed.
        Dialogs::message(bankmsg::exists(answer->trimmed()), Icon::Warning, this);
        return;
    }
    // The refresh is given the new bank's name in its stored form, the form in which the row was
    // saved.
    grid->refresh(storedName(*answer));
}

void TfiBanks::btDeleteClick() {
    // With an empty grid there is no current key, so the method stops with a message.
    if (grid->count() == 0) {
        Dialogs::message(bankmsg::noneToDelete(), Icon::Information, this);
        return;
    }
    // The current key is the Descr of the grid's current row.
    const QString name = grid->currentKey();
    if (Dialogs::ask(bankmsg::deleteQuestion(name), Buttons::YesNo, this) != Answer::Yes) return;
    guarded(this, [&] { deleteBank(dmTables().db(), name); });
    // The grid is refreshed whether or not the delete succeeded.
    grid->refresh();
}

TfiSelectBank::TfiSelectBank(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectBank"));
    setWindowTitle(QStringLiteral("Επιλογή Τράπεζας"));
    resize(420, 380);
    auto* layout = new QVBoxLayout(this);
    dbgBanks = boxedGrid(this, QStringLiteral("Τράπεζες"), layout, grid);
    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Τράπεζας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    layout->addLayout(buttonRow({btSelect, btExit}));
    // Accepting leaves tblBanks on the current row, and the caller reads the chosen bank from
    // there.
    connect(btSelect, &QPushButton::clicked, this, &QDialog::accept);
    connect(dbgBanks, &StringGrid::doubleClicked, this, &QDialog::accept);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // Key presses on the grid pass through eventFilter.
    dbgBanks->installEventFilter(this);
    opensOnGrid(*this, dbgBanks);
}

bool TfiSelectBank::eventFilter(QObject* watched, QEvent* event) {
    // pickerGridKeyPress decides whether it handles the key and may accept the dialog through the
    // callback. A handled key goes no further.
    if (watched == dbgBanks && event->type() == QEvent::KeyPress &&
        lists::pickerGridKeyPress(*this, *static_cast<QKeyEvent*>(event), [this] { accept(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::documents
