/*
 * Builds the branch picker: a one-column grid of branch names over tblYpokat, filled by ListGrid,
 * with a select button and an exit button laid out below it. A double click and the select button
 * both accept without checking the row count, so OK over an empty grid leaves the cursor on no
 * row, and branchOf then gives an all-empty choice. The exit button rejects the dialog, and the
 * grid gets no event filter.
 */
#include "reference/entrypickers/TfiSelectCompYpok.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::entrypickers {

TfiSelectCompYpok::TfiSelectCompYpok(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectCompYpok"));
    setWindowTitle(QStringLiteral("Επιλογή Υποκαταστήματος"));
    resize(480, 400);

    auto* gbYpok = new QGroupBox(QStringLiteral("Διαθέσιμα Υποκαταστήματα"), this);
    gbYpok->setObjectName(QStringLiteral("gbYpok"));
    dbgEntypa = makeGrid(gbYpok, QStringLiteral("dbgEntypa"), {QStringLiteral("Ονομασία Υποκαταστήματος")});
    dbgEntypa->setColWidth(0, 400);
    dbgEntypa->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbYpok);
    g->addWidget(dbgEntypa);
    // The getter reaches the cursor as the caller opened it, with that cursor's index, filter and
    // link.
    grid = new lists::ListGrid(dbgEntypa, []() -> Table& { return dmTables().tbl(QStringLiteral("tblYpokat")); },
                               {QStringLiteral("Descr")});

    btSelectYpok = makeButton(this, QStringLiteral("btSelectYpok"), QStringLiteral("Επιλογή Υποκαταστήματος"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbYpok, 1);
    layout->addLayout(buttonRow({btSelectYpok, btExit}));

    connect(dbgEntypa, &StringGrid::doubleClicked, this, &TfiSelectCompYpok::btSelectYpokClick);
    connect(btSelectYpok, &QPushButton::clicked, this, &TfiSelectCompYpok::btSelectYpokClick);
    connect(btExit, &QPushButton::clicked, this, &TfiSelectCompYpok::btExitClick);
    setClosesWindow(btExit);

    // The rows are read into the grid before it takes the focus.
    grid->reload();
    opensOnGrid(*this, dbgEntypa);
}

void TfiSelectCompYpok::btSelectYpokClick() { accept(); }

void TfiSelectCompYpok::btExitClick() { reject(); }

}  // namespace vlt::entrypickers
