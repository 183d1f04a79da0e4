/*
 * Shows the branch names of the data module's tblSynYpok cursor in a one-column grid and closes as
 * accepted when a branch is chosen. The grid is loaded once when the dialog is built. The select
 * button, a double-click and the grid's picker keys, caught in the event filter, all go through
 * btSelectClick, which refuses an empty list, so an acceptance always comes with at least one
 * branch listed. Exit and the closing keys reject.
 */
#include "reference/counterparties/TfiSelectSynYpok.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::counterparties {

TfiSelectSynYpok::TfiSelectSynYpok(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectSynYpok"));
    setWindowTitle(QStringLiteral("Επιλογή Υποκαταστήματος"));
    resize(520, 420);

    auto* gbSynYpok = new QGroupBox(QStringLiteral("Κατάλογος Υποκαταστημάτων Συναλλασσόμενου"), this);
    gbSynYpok->setObjectName(QStringLiteral("gbSynYpok"));
    dbgSynYpok = makeGrid(gbSynYpok, QStringLiteral("dbgSynYpok"), {QStringLiteral("Ονομασία Υποκαταστήματος")});
    dbgSynYpok->setColWidth(0, 440);
    dbgSynYpok->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbSynYpok);
    g->addWidget(dbgSynYpok);
    // The lambda fetches tblSynYpok on each call. Descr is both the only column shown and the
    // grid's last argument.
    grid = new lists::ListGrid(dbgSynYpok, []() -> Table& { return dmTables().tbl(QStringLiteral("tblSynYpok")); },
                               {QStringLiteral("Descr")}, QStringLiteral("Descr"));

    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Υποκαταστήματος"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbSynYpok, 1);
    layout->addLayout(buttonRow({btSelect, btExit}));

    connect(dbgSynYpok, &StringGrid::doubleClicked, this, &TfiSelectSynYpok::btSelectClick);
    connect(btSelect, &QPushButton::clicked, this, &TfiSelectSynYpok::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    dbgSynYpok->installEventFilter(this);

    // The grid is filled before opensOnGrid, so it does not open over an empty list.
    grid->reload();
    opensOnGrid(*this, dbgSynYpok);
}

void TfiSelectSynYpok::btSelectClick() {
    // With no branches there is nothing to choose, so the dialog stays open.
    if (grid->count() == 0) return;
    accept();
}

bool TfiSelectSynYpok::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the grid go to the picker keys; when they handle one, it is consumed and
    // selection runs through btSelectClick.
    if (watched == dbgSynYpok && event->type() == QEvent::KeyPress &&
        lists::pickerGridKeyPress(*this, *static_cast<QKeyEvent*>(event), [this] { btSelectClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::counterparties
