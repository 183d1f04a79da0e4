/*
 * Manages the open fiscal year's warehouses and their inventory lines in two linked grids. The
 * upper grid lists the year's warehouses and their totals, and the lower grid lists inventory
 * lines and is reloaded whenever the upper grid's cursor moves. Each button reads the marked row
 * fresh, opens an editor, and writes through the item functions inside guarded, which shows any
 * failure itself; a refusal comes back as an Outcome and is shown either here or in the editor.
 * After a write, refresh re-reads both grids and marks the row again. Both shared tables are
 * opened in the constructor and closed in the destructor.
 */
#include "reference/items/TfiApografi.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/mainwindow/PrintDialog.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/WaitCursor.h"
#include "reference/items/Items.h"
#include "reference/items/TfiEidh.h"
#include "reference/items/TfiNewApografi.h"
#include "reference/items/TfiNewApothiki.h"
#include "reference/items/TfiPrnApografi.h"
#include "reference/lists/ListGrid.h"

namespace vlt::items {

namespace {
// Descr is both the warehouse grid's first field and its key, so every warehouse lookup below goes
// by description within XrisiCode.
const QString kApografiDescr = QStringLiteral("Descr");
const QString kEidosCode = QStringLiteral("EidosCode");
}  // namespace

TfiApografi::TfiApografi(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiApografi"));
    setWindowTitle(QStringLiteral("Διαχείριση Απογραφής Αποθήκης"));
    resize(760, 640);
    // Read only once here, so the dialog keeps working on the fiscal year that was current when it
    // opened.
    XrisiCode = session().CurrentCompany.CurrentXrisiCode;

    auto* gbApothiki = new QGroupBox(this);
    gbApothiki->setObjectName(QStringLiteral("gbApothiki"));
    dbgApothiki = makeGrid(gbApothiki, QStringLiteral("dbgApothiki"),
                           {QStringLiteral("Περιγραφή Αποθήκης"), QStringLiteral("Σύνολο Απογραφής")});
    dbgApothiki->setColWidth(0, 420);
    dbgApothiki->setColWidth(1, 150);
    dbgApothiki->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    dbgApothiki->setDefaultRowHeight(20);
    btNewApothiki = makeButton(gbApothiki, QStringLiteral("btNewApothiki"), QStringLiteral("Νέα Αποθήκη"));
    btChangeApothiki = makeButton(gbApothiki, QStringLiteral("btChangeApothiki"), QStringLiteral("Μεταβολή Αποθήκης"));
    btDeleteApothiki = makeButton(gbApothiki, QStringLiteral("btDeleteApothiki"), QStringLiteral("Διαγραφή Αποθήκης"));
    auto* ga = new QVBoxLayout(gbApothiki);
    ga->addWidget(dbgApothiki, 1);
    ga->addLayout(buttonRow({btNewApothiki, btChangeApothiki, btDeleteApothiki}));
    // The table is reached through the lambda on each use rather than held. The second column is
    // formatted as an amount, so a figure the reading refuses is shown in the grid's own way.
    warehouses = new lists::ListGrid(dbgApothiki, [this]() -> Table& { return apothiki(); },
                                     {kApografiDescr, QStringLiteral("TotalApografi")}, kApografiDescr, {{}, lists::gridAmount});

    auto* gbApografi = new QGroupBox(this);
    gbApografi->setObjectName(QStringLiteral("gbApografi"));
    dbgApografi = makeGrid(gbApografi, QStringLiteral("dbgApografi"),
                           {QStringLiteral("Κωδικός Είδους"), QStringLiteral("Ποσότητα Είδους"),
                            QStringLiteral("Αξία Απογραφής Είδους")});
    dbgApografi->setColWidth(0, 250);
    dbgApografi->setColWidth(1, 150);
    dbgApografi->setColWidth(2, 170);
    dbgApografi->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    dbgApografi->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    dbgApografi->setDefaultRowHeight(20);
    btNewEidos = makeButton(gbApografi, QStringLiteral("btNewEidos"), QStringLiteral("Νέο Είδος"));
    btNewApografi = makeButton(gbApografi, QStringLiteral("btNewApografi"), QStringLiteral("Απογραφή Νέου Είδους"));
    btChangeApografi =
        makeButton(gbApografi, QStringLiteral("btChangeApografi"), QStringLiteral("Μεταβολή Απογραφής Είδους"));
    btDeleteApografi =
        makeButton(gbApografi, QStringLiteral("btDeleteApografi"), QStringLiteral("Διαγραφή Απογραφής Είδους"));
    btDetails = makeButton(gbApografi, QStringLiteral("btDetails"), QStringLiteral("Λεπτομέρειες Απογραφής Είδους"));
    auto* gl = new QVBoxLayout(gbApografi);
    gl->addWidget(dbgApografi, 1);
    gl->addLayout(buttonRow({btNewEidos, btNewApografi, btChangeApografi, btDeleteApografi, btDetails}));
    // Lines are keyed on the item code, so currentKey and moveTo on this grid take and give an
    // item code.
    lines = new lists::ListGrid(dbgApografi, [this]() -> Table& { return apografi(); },
                                {kEidosCode, QStringLiteral("EidosPosotita"), QStringLiteral("EidosTotal")}, kEidosCode,
                                {{}, lists::gridAmount, lists::gridAmount});

    btPreview = makeButton(this, QStringLiteral("btPreview"), QStringLiteral("Προεπισκόπιση Βιβλίου Απογραφής"));
    btPrint = makeButton(this, QStringLiteral("btPrint"), QStringLiteral("Εκτύπωση Βιβλίου Απογραφής"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbApothiki, 1);
    layout->addWidget(gbApografi, 2);
    layout->addLayout(buttonRow({btPreview, btPrint, btExit}));

    connect(btNewApothiki, &QPushButton::clicked, this, &TfiApografi::btNewApothikiClick);
    connect(btChangeApothiki, &QPushButton::clicked, this, &TfiApografi::btChangeApothikiClick);
    connect(btDeleteApothiki, &QPushButton::clicked, this, &TfiApografi::btDeleteApothikiClick);
    connect(btNewEidos, &QPushButton::clicked, this, &TfiApografi::btNewEidosClick);
    connect(btNewApografi, &QPushButton::clicked, this, &TfiApografi::btNewApografiClick);
    connect(btChangeApografi, &QPushButton::clicked, this, &TfiApografi::btChangeApografiClick);
    connect(btDeleteApografi, &QPushButton::clicked, this, &TfiApografi::btDeleteApografiClick);
    connect(btDetails, &QPushButton::clicked, this, &TfiApografi::btDetailsClick);
    connect(btPreview, &QPushButton::clicked, this, &TfiApografi::btPreviewClick);
    connect(btPrint, &QPushButton::clicked, this, &TfiApografi::btPrintClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // Without this, the lower grid would keep showing the lines of whichever warehouse was marked
    // before.
    warehouses->cursorMoved = [this] { lines->reload(); };

    // Lines are closed before warehouses and reopened after them. Warehouses reopen on their
    // default index, filtered to this fiscal year. If this fails, the guard shows the failure and
    // the dialog still opens on whatever the tables then hold.
    guarded(this, [&] {
        Table& w = apothiki();
        Table& l = apografi();
        l.close();
        w.close();
        w.setIndexName({});
        w.setFilter({Cond{QStringLiteral("XrisiCode"), Cond::Eq, XrisiCode}});
        w.open();
        l.setIndexName({});
        l.open();
    });
    // No warehouse is asked for, so the grid marks whatever row its own refresh settles on.
    refresh({});
    dbgApothiki->setFocus();
}

// The fiscal-year filter is cleared before closing, so it does not stay on the shared table.
// Anything thrown here is swallowed, because a destructor must not throw.
TfiApografi::~TfiApografi() {
    try {
        apografi().close();
        apothiki().clearFilter();
        apothiki().close();
    } catch (...) {
    }
}

Table& TfiApografi::apothiki() { return dmTables().tbl(QStringLiteral("tblApothiki")); }
Table& TfiApografi::apografi() { return dmTables().tbl(QStringLiteral("tblApografi")); }

// Lines are reloaded explicitly, because marking the same warehouse again may not move the cursor.
void TfiApografi::refresh(const QString& warehouse, const QString& line) {
    warehouses->refresh(warehouse);
    lines->reload();
    if (!line.isEmpty()) lines->moveTo(line);
}

// An empty result means there is no warehouse and the message has already been shown; every caller
// simply returns.
QString TfiApografi::currentWarehouse() {
    if (warehouses->count() == 0) {
        Dialogs::message(msg::noWarehouse(), Icon::Information, this);
        return {};
    }
    return warehouses->currentKey();
}

// The warehouse is read from the database, not the grid, so the editor shows what is stored now.
// When it is gone or the read failed, the grids are refreshed and nothing is returned.
std::optional<Warehouse> TfiApografi::markedWarehouse() {
    const QString descr = currentWarehouse();
    if (descr.isEmpty()) return std::nullopt;
    std::optional<Warehouse> w;
    guarded(this, [&] { w = findWarehouse(dmTables().db(), XrisiCode, descr); });
    if (!w) refresh({});
    return w;
}

// The warehouse check comes first, so with no warehouses only the noWarehouse message appears.
QString TfiApografi::currentLine() {
    if (currentWarehouse().isEmpty()) return {};
    if (lines->count() == 0) {
        Dialogs::message(msg::noInventoryLine(), Icon::Information, this);
        return {};
    }
    return lines->currentKey();
}

void TfiApografi::btNewApothikiClick() {
    TfiNewApothiki editor(XrisiCode, this);
    editor.IsNew = true;
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    const Warehouse w = editor.warehouse();
    Outcome o;
    guarded(this, [&] { o = insertWarehouse(dmTables().db(), w); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    // A refusal, such as a description another station inserted meanwhile, leaves no new row to
    // mark.
    refresh(o.ok ? w.Descr : QString());
}

void TfiApografi::btChangeApothikiClick() {
    const std::optional<Warehouse> w = markedWarehouse();
    if (!w) return;
    TfiNewApothiki editor(XrisiCode, this);
    editor.ShowWarehouse(*w);
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    Warehouse changed = editor.warehouse();
    // Descr is the key and is taken back from the marked row, so the editor cannot rename the
    // warehouse; changeWarehouse writes only the address fields.
    changed.Descr = w->Descr;
    guarded(this, [&] { changeWarehouse(dmTables().db(), changed); });
    refresh(w->Descr);
}

void TfiApografi::btDeleteApothikiClick() {
    const QString descr = currentWarehouse();
    if (descr.isEmpty()) return;
    if (Dialogs::ask(msg::warehouseDeleteQuestion(descr), Buttons::YesNo, this) != Answer::Yes) return;
    // deleteWarehouse also removes the warehouse's lines, so the lower grid empties with it.
    guarded(this, [&] { deleteWarehouse(dmTables().db(), XrisiCode, descr); });
    refresh({});
}

// Opens the item list so that an item can be added before it is inventoried. Nothing is refreshed,
// because neither grid shows item data.
void TfiApografi::btNewEidosClick() {
    TfiEidh list(this, false);
    Dialogs::execModal(list);
}

void TfiApografi::btNewApografiClick() {
    const std::optional<Warehouse> w = markedWarehouse();
    if (!w) return;
    TfiNewApografi editor(this);
    editor.IsNew = true;
    editor.ShowWarehouse(*w);
    // The editor calls SaveLine itself. A refusal is therefore shown there and the clerk can mend
    // the amounts; Accepted means the line was written, and it is then marked by its code.
    editor.SaveLine = [this](const InventoryLine& line) { return writeLine(line, insertLine); };
    if (Dialogs::execModal(editor) != QDialog::Accepted) return;
    refresh(w->Descr, editor.line().EidosCode);
}

Outcome TfiApografi::writeLine(const InventoryLine& line, Outcome (*write)(Database&, const InventoryLine&)) {
    // If guarded catches a failure, the caller gets a not-ok result with an empty message and
    // shows nothing a second time.
    Outcome o = Outcome::refused(QString());  // a failure the guard has shown
    guarded(this, [&] { o = write(dmTables().db(), line); });
    return o;
}

int TfiApografi::showLine(const QString& warehouse, const QString& code, bool details, TfiNewApografi& editor) {
    std::optional<Warehouse> w;
    std::optional<Item> item;
    std::optional<InventoryLine> line;
    // All three are read in one guard. A missing item is allowed, since ShowItem takes an
    // optional, but the warehouse and the line must still exist.
    const bool read = guarded(this, [&] {
        Database& db = dmTables().db();
        w = findWarehouse(db, XrisiCode, warehouse);
        item = findItem(db, code);
        line = findLine(db, XrisiCode, warehouse, code);
    });
    if (!read) return QDialog::Rejected;
    if (!w || !line) {
        refresh(warehouse);  // another station removed it meanwhile
        return QDialog::Rejected;
    }
    editor.ShowWarehouse(*w);
    editor.ShowItem(item);
    editor.ShowLine(code, line->EidosPosotita, line->EidosTotal);
    if (details) editor.SetDetailsMode();
    return Dialogs::execModal(editor);
}

void TfiApografi::btChangeApografiClick() {
    const QString code = currentLine();
    if (code.isEmpty()) return;
    const QString descr = warehouses->currentKey();
    TfiNewApografi editor(this);
    // Captured by reference; the editor lives only within this method. The key fields are
    // overwritten from the marked row, so a change can never move a line to another warehouse or
    // item.
    editor.SaveLine = [&](InventoryLine line) {
        line.XrisiCode = XrisiCode;
        line.ApothikiDescr = descr;
        line.EidosCode = code;
        return writeLine(line, changeLine);
    };
    // A rejected or vanished line leaves the grids as showLine left them.
    if (showLine(descr, code, false, editor) != QDialog::Accepted) return;
    refresh(descr, code);
}

void TfiApografi::btDetailsClick() {
    const QString code = currentLine();
    if (code.isEmpty()) return;
    TfiNewApografi editor(this);
    // SaveLine is not set here and the result is ignored: details only show the line.
    showLine(warehouses->currentKey(), code, true, editor);
}

void TfiApografi::btDeleteApografiClick() {
    const QString code = currentLine();
    if (code.isEmpty()) return;
    const QString descr = warehouses->currentKey();
    if (Dialogs::ask(msg::inventoryLineDeleteQuestion(code), Buttons::YesNo, this) != Answer::Yes) return;
    // An empty message means the guard has shown a failure. Refusals of recomputeTotal, such as
    // warehouseTotalBeyondLimit or warehouseTotalUnread, carry a message and are shown here.
    Outcome o = Outcome::refused(QString());  // a failure the guard has shown
    guarded(this, [&] { o = deleteLine(dmTables().db(), XrisiCode, descr, code); });
    if (!o.message.isEmpty()) Dialogs::message(o.message, Icon::Warning, this);
    // A refused delete keeps the line, marked as before.
    refresh(descr, o.ok ? QString() : code);
}

void TfiApografi::printBook(bool preview) {
    const QString descr = currentWarehouse();
    if (descr.isEmpty()) return;
    // The question is asked before the book is built, so its answer is part of the build.
    const bool certified = Dialogs::ask(msg::certifiedFormQuestion(), Buttons::YesNo, this) == Answer::Yes;
    std::optional<TfiPrnApografi> rep;
    guarded(this, [&] {
        WaitCursor wait;
        // rep stays empty when the build throws; the guard shows the failure, and nothing is
        // previewed or printed.
        rep = InventoryBook(dmTables(), session().CurrentCompany, XrisiCode, descr, certified);
    });
    if (!rep) return;
    // The book is built before the print dialog runs; if the dialog returns false, the built book
    // is dropped.
    if (!executeMainPrintDialog(this)) return;
    if (preview)
        rep->preview(session().PrintSetup, this);
    else
        rep->print(session().PrintSetup);
}

}  // namespace vlt::items
