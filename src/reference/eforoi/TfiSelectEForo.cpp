/*
 * Builds the special-tax picker over the data module's cursor tblEForoi and the helper that runs
 * it. The constructor lays out a one-column grid tied through ListGrid to that cursor, reloads it
 * and opens with the focus on the grid. The select button, a double click and the picker keys of
 * the grid all go through btSelectForoClick, which accepts only while the list has rows.
 * pickSpecialTax opens the cursor for the call, runs the dialog modally and copies the cursor's
 * row into the caller's record only on OK with the cursor on a row.
 */
#include "reference/eforoi/TfiSelectEForo.h"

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
#include "platform/Table.h"
#include "reference/eforoi/SpecialTaxes.h"
#include "reference/lists/ListGrid.h"

namespace vlt::eforoi {

namespace {

// The one component name that the grid's table getter and pickSpecialTax both look up, so the
// picker and its caller work on the same cursor.
const QString kComponent = QStringLiteral("tblEForoi");

}  // namespace

TfiSelectEForo::TfiSelectEForo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectEForo"));
    setWindowTitle(QStringLiteral("Επιλογή Ειδικού Φόρου"));
    resize(460, 460);

    auto* gbForoi = new QGroupBox(QStringLiteral("Ενεργοί Ειδικοί Φόροι"), this);
    gbForoi->setObjectName(QStringLiteral("gbForoi"));
    dbgEntypa = makeGrid(gbForoi, QStringLiteral("dbgEntypa"), {QStringLiteral("Ονομασία Ειδικού Φόρου")});
    dbgEntypa->setColWidth(0, 380);
    dbgEntypa->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbForoi);
    g->addWidget(dbgEntypa);
    const QString name = QStringLiteral("ForosDescr");
    // The table is reached through a getter, so each reload reads the tblEForoi the data module
    // holds at that moment.
    grid = new lists::ListGrid(dbgEntypa, []() -> Table& { return dmTables().tbl(kComponent); }, {name}, name);

    btSelectForo = makeButton(this, QStringLiteral("btSelectForo"), QStringLiteral("Επιλογή Ειδικού Φόρου"));
    // As the default button it takes an Enter pressed while the focus is outside the grid.
    btSelectForo->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbForoi, 1);
    layout->addLayout(buttonRow({btSelectForo, btExit}));

    connect(dbgEntypa, &StringGrid::doubleClicked, this, &TfiSelectEForo::btSelectForoClick);
    connect(btSelectForo, &QPushButton::clicked, this, &TfiSelectEForo::btSelectForoClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    // Lets eventFilter see the grid's key presses before the grid itself handles them.
    dbgEntypa->installEventFilter(this);

    grid->reload();
    opensOnGrid(*this, dbgEntypa);
}

void TfiSelectEForo::btSelectForoClick() {
    // With no rows, OK would leave the cursor on no tax, so the dialog stays open instead.
    if (grid->count() == 0) return;
    accept();
}

bool TfiSelectEForo::eventFilter(QObject* watched, QEvent* event) {
    // pickerGridKeyPress is true when it has handled the key, and the event then goes no further;
    // any other key goes on to the normal filtering.
    if (watched == dbgEntypa && event->type() == QEvent::KeyPress &&
        lists::pickerGridKeyPress(*this, *static_cast<QKeyEvent*>(event), [this] { btSelectForoClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool pickSpecialTax(QWidget* parent, SpecialTaxRec& chosen) {
    bool picked = false;
    guarded(parent, [&] {
        Table& t = dmTables().tbl(kComponent);
        // Declared before the picker, so the cursor stays open for the whole modal run and for the
        // read after it.
        OpenForCall open(t);
        TfiSelectEForo picker(parent);
        // The cursor must still stand on a row after OK; otherwise `chosen` stays untouched and
        // the result is false.
        if (Dialogs::execModal(picker) != QDialog::Accepted || !t.hasRow()) return;
        chosen = recordOf(t);
        picked = true;
    });
    return picked;
}

}  // namespace vlt::eforoi
