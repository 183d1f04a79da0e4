/*
 * Shows the code and description of the tblEidh cursor in a StringGrid through a ListGrid. The
 * dialog closes with OK when a row is chosen by the button, by a double click or by a key the
 * picker key handler takes. The dialog never reads the chosen item itself: the table's cursor
 * position carries the choice, and pickItem reads it back by code after the dialog returns.
 * pickItem keeps the table open for the dialog's lifetime with OpenForCall.
 */
#include "reference/items/TfiSelectEidos.h"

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
#include "reference/lists/ListGrid.h"

namespace vlt::items {

TfiSelectEidos::TfiSelectEidos(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectEidos"));
    setWindowTitle(QStringLiteral("Επιλογή Είδους"));
    resize(600, 520);

    auto* gbEidh = new QGroupBox(this);
    gbEidh->setObjectName(QStringLiteral("gbEidh"));
    dbgEidh = makeGrid(gbEidh, QStringLiteral("dbgEidh"), {QStringLiteral("Κωδικός"), QStringLiteral("Περιγραφή ")});
    dbgEidh->setColWidth(0, 150);
    dbgEidh->setColWidth(1, 380);
    dbgEidh->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbEidh);
    g->addWidget(dbgEidh);
    // The grid is bound to the Code and Descr columns, and it fetches the table through eidh()
    // each time it needs it rather than holding a reference.
    grid = new lists::ListGrid(dbgEidh, [this]() -> Table& { return eidh(); },
                               {QStringLiteral("Code"), QStringLiteral("Descr")}, QStringLiteral("Code"));

    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Είδους"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbEidh, 1);
    layout->addLayout(buttonRow({btSelect, btExit}));

    connect(dbgEidh, &StringGrid::doubleClicked, this, &TfiSelectEidos::btSelectClick);
    connect(btSelect, &QPushButton::clicked, this, &TfiSelectEidos::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // The filter on the grid lets eventFilter see the grid's key presses before the grid handles
    // them.
    dbgEidh->installEventFilter(this);

    // The grid is filled only after every connection and the filter are in place.
    grid->reload();
    opensOnGrid(*this, dbgEidh);
}

Table& TfiSelectEidos::eidh() { return dmTables().tbl(QStringLiteral("tblEidh")); }

void TfiSelectEidos::btSelectClick() {
    // With an empty grid, the button, Enter and a double click leave the dialog open instead of
    // accepting with no row.
    if (grid->count() == 0) return;  // nothing to choose
    accept();
}

bool TfiSelectEidos::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgEidh && event->type() == QEvent::KeyPress &&
        lists::pickerGridKeyPress(*this, *static_cast<QKeyEvent*>(event), [this] { btSelectClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

std::optional<Item> pickItem(QWidget* parent) {
    std::optional<Item> chosen;
    guarded(parent, [&] {
        Table& t = dmTables().tbl(QStringLiteral("tblEidh"));
        // OpenForCall spans the whole lambda, so the cursor the dialog moved is still there when
        // its code is read.
        OpenForCall open(t);
        TfiSelectEidos picker(parent);
        // Even after OK, a table with no current row answers nothing.
        if (Dialogs::execModal(picker) != QDialog::Accepted || !t.hasRow()) return;
        // Read as every item is, its price as it stands.
        chosen = findItem(dmTables().db(), t.asString(QStringLiteral("Code")));
    });
    return chosen;
}

}  // namespace vlt::items
