/*
 * Lists the units of measure of tblMonMetr in a one-column grid keyed by their description, with
 * add and delete. The constructor reopens the data module's cursor with no index name and loads
 * the grid through monMetr(); the destructor closes it. A new unit is typed in an input box and
 * written with insertUnit, and a delete asks first and writes with deleteUnit; both then re-read
 * the grid.
 */
#include "reference/items/TfiMonMetr.h"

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
#include "reference/lists/ListGrid.h"

namespace vlt::items {

namespace {
const QString kMonMetrDescr = QStringLiteral("Descr");
}

TfiMonMetr::TfiMonMetr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiMonMetr"));
    setWindowTitle(QStringLiteral("Μονάδες Μέτρησης"));
    resize(460, 480);

    auto* gbMonMetr = new QGroupBox(QStringLiteral("Διαθέσιμα Μονάδες Μέτρησης"), this);
    gbMonMetr->setObjectName(QStringLiteral("gbMonMetr"));
    dbgMonMetr = makeGrid(gbMonMetr, QStringLiteral("dbgMonMetr"), {QStringLiteral("Περιγραφή Μονάδας Μέτρησης")});
    dbgMonMetr->setColWidth(0, 360);
    dbgMonMetr->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbMonMetr);
    g->addWidget(dbgMonMetr);
    // The description is both the only column and the row key, so currentKey returns the unit's
    // text.
    grid = new lists::ListGrid(dbgMonMetr, [this]() -> Table& { return monMetr(); }, {kMonMetrDescr}, kMonMetrDescr);

    btNew = makeButton(this, QStringLiteral("btNew"), QStringLiteral("Νέα Μονάδα Μέτρησης"));
    btDelete = makeButton(this, QStringLiteral("btDelete"), QStringLiteral("Διαγραφή Μονάδας Μέτρησης"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbMonMetr, 1);
    layout->addLayout(buttonRow({btNew, btDelete, btExit}));

    connect(btNew, &QPushButton::clicked, this, &TfiMonMetr::btNewClick);
    connect(btDelete, &QPushButton::clicked, this, &TfiMonMetr::btDeleteClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // The cursor is reopened with no index name, whatever index it had before.
    guarded(this, [&] {
        Table& t = monMetr();
        t.close();
        t.setIndexName({});
        t.open();
    });
    grid->reload();
    dbgMonMetr->setFocus();
}

TfiMonMetr::~TfiMonMetr() {
    try {
        // A destructor must not throw, so a failing close is dropped.
        monMetr().close();
    } catch (...) {
    }
}

Table& TfiMonMetr::monMetr() { return dmTables().tbl(QStringLiteral("tblMonMetr")); }

void TfiMonMetr::btNewClick() {
    const std::optional<QString> descr = Dialogs::input(msg::unitInputTitle(), msg::unitInputLabel(), QString(), false, this);
    // A cancelled box or a text of blanks only writes nothing.
    if (!descr || isBlank(*descr)) return;
    Outcome o;
    guarded(this, [&] { o = insertUnit(dmTables().db(), *descr); });
    if (!o.ok) Dialogs::message(o.message, Icon::Warning, this);
    // The key marked after a taken insert is the typed text cut to kUnitWidth characters; a
    // refused insert marks nothing.
    grid->refresh(o.ok ? descr->left(kUnitWidth) : QString());
}

void TfiMonMetr::btDeleteClick() {
    if (grid->count() == 0) {
        Dialogs::message(msg::noUnitToDelete(), Icon::Information, this);
        return;
    }
    const QString descr = grid->currentKey();
    if (Dialogs::ask(msg::unitDeleteQuestion(descr), Buttons::YesNo, this) != Answer::Yes) return;
    // Nothing is checked against the items before the delete.
    guarded(this, [&] { deleteUnit(dmTables().db(), descr); });
    // No key is passed, since the deleted unit has no row left to mark.
    grid->refresh();
}

}  // namespace vlt::items
