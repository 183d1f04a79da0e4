/*
 * Builds the activity picker: one two-column grid over tblMskk, filled by ListGrid, with no
 * buttons. A double click accepts directly, and Enter accepts through pickerGridKeyPress in the
 * key filter of the grid. Once the rows are loaded, the window widens to fit its columns, never
 * beyond the screen's available width, and the dialog opens with the focus on the grid.
 */
#include "reference/entrypickers/TfiMSKK.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "platform/StringGrid.h"
#include "reference/lists/ListGrid.h"

namespace vlt::entrypickers {

TfiMSKK::TfiMSKK(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiMSKK"));
    setWindowTitle(QStringLiteral("Δραστηριότητες"));
    resize(560, 360);

    dbgMSKK = makeGrid(this, QStringLiteral("dbgMSKK"), {QStringLiteral("Περιγραφή"), QStringLiteral("Κ.Α.Δ.")});
    dbgMSKK->setColWidth(0, 400);
    dbgMSKK->setColWidth(1, 100);
    dbgMSKK->setDefaultRowHeight(20);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dbgMSKK);
    grid = new lists::ListGrid(dbgMSKK, []() -> Table& { return dmTables().tbl(QStringLiteral("tblMskk")); },
                               {QStringLiteral("Descr"), QStringLiteral("F2")});

    connect(dbgMSKK, &StringGrid::doubleClicked, this, &TfiMSKK::dbgMSKKDblClick);
    dbgMSKK->installEventFilter(this);

    grid->reload();
    // Runs after reload, so the widths it adds up are the ones the loaded rows gave the columns.
    fitWidthToColumns();
    opensOnGrid(*this, dbgMSKK);
}

// The grid widens its columns to the whole description and the code; the window follows, within
// the screen, so that neither is cut.
void TfiMSKK::fitWidthToColumns() {
    // Both frame edges, the vertical scroll bar and a 4-pixel margin: a frame of 1 and a 17-pixel
    // bar give 23, and columns of 400 and 100 make 523, below the 560 set above.
    int w = 2 * dbgMSKK->frameWidth() + dbgMSKK->verticalScrollBar()->sizeHint().width() + 4;
    if (!dbgMSKK->verticalHeader()->isHidden()) w += dbgMSKK->verticalHeader()->width();
    for (int c = 0; c < dbgMSKK->colCount(); ++c) w += dbgMSKK->columnWidth(c);
    if (const QScreen* s = screen()) w = qMin(w, s->availableGeometry().width());
    // The window only grows; a total smaller than the current width leaves it as it is.
    if (w > width()) resize(w, height());
}

void TfiMSKK::dbgMSKKDblClick() { accept(); }

bool TfiMSKK::dbgMSKKKeyDown(const QKeyEvent& key) {
    return lists::pickerGridKeyPress(*this, key, [this] { accept(); });
}

bool TfiMSKK::eventFilter(QObject* watched, QEvent* event) {
    // A grid key press returns the handler's own answer, so a key it does not take still reaches
    // the grid.
    if (watched == dbgMSKK && event->type() == QEvent::KeyPress) return dbgMSKKKeyDown(*static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt::entrypickers
