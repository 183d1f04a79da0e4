/*
 * Dialogs that list the stored templates of one data module table by name and close with accept
 * once a row can be chosen, or with reject on exit. The grid's double click, its keys and the
 * select button all lead to btSelectClick. The two subclasses differ only in table, titles and
 * object names.
 */
#include "import/TemplatePickers.h"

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

namespace vlt::import {

TemplatePicker::TemplatePicker(QWidget* parent, const QString& component, const QString& title,
                               const QString& columnTitle, const QString& selectName)
    : QDialog(parent), m_component(component) {
    setWindowTitle(title);
    resize(460, 480);
    gbTemplates = new QGroupBox(QStringLiteral("Ενεργά Πρότυπα"), this);
    gbTemplates->setObjectName(QStringLiteral("gbTemplates"));
    dbgEntypa = makeGrid(gbTemplates, QStringLiteral("dbgEntypa"), {columnTitle});
    dbgEntypa->setColWidth(0, 400);
    dbgEntypa->setDefaultRowHeight(20);
    auto* g = new QVBoxLayout(gbTemplates);
    g->addWidget(dbgEntypa);

    btSelect = makeButton(this, selectName, QStringLiteral("Επιλογή Προτύπου"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbTemplates, 1);
    layout->addLayout(buttonRow({btSelect, btExit}));

    connect(dbgEntypa, &StringGrid::doubleClicked, this, &TemplatePicker::btSelectClick);
    connect(btSelect, &QPushButton::clicked, this, &TemplatePicker::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &TemplatePicker::btExitClick);
    setClosesWindow(btExit);
    dbgEntypa->installEventFilter(this);
    setDataSource(component);
    opensOnGrid(*this, dbgEntypa);
}

// Looked up by component name on each call, so after setDataSource the grid reads the new table.
Table& TemplatePicker::table() { return dmTables().tbl(m_component); }

void TemplatePicker::setDataSource(const QString& component) {
    m_component = component;
    delete grid;
    // The previous grid object is deleted before the new one binds to the same widget. The lambda
    // calls table() on every use instead of holding one table.
    grid = new lists::ListGrid(dbgEntypa, [this]() -> Table& { return table(); }, {QStringLiteral("ProtypoDescr")});
    guarded(this, [&] { grid->reload(); });
}

void TemplatePicker::btSelectClick() {
    // An empty list keeps the dialog open instead of accepting with nothing selected.
    if (grid->count() == 0) return;  // nothing to choose
    accept();
}

void TemplatePicker::btExitClick() { reject(); }

bool TemplatePicker::eventFilter(QObject* watched, QEvent* event) {
    // Keys the picker grid handling consumes stop here, and its select callback is the same one
    // the button uses.
    if (watched == dbgEntypa && event->type() == QEvent::KeyPress &&
        lists::pickerGridKeyPress(*this, *static_cast<QKeyEvent*>(event), [this] { btSelectClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

TfiSelectProtFile::TfiSelectProtFile(QWidget* parent)
    : TemplatePicker(parent, QStringLiteral("tblProtFile"), QStringLiteral("Επιλογή Προτύπου"),
                     QStringLiteral("Ονομασία Προτύπου"), QStringLiteral("btSelectProtFile")) {
    setObjectName(QStringLiteral("fiSelectProtFile"));
}

TfiSelectPSysx::TfiSelectPSysx(QWidget* parent)
    : TemplatePicker(parent, QStringLiteral("tblPSysx"), QStringLiteral("Επιλογή Προτύπου Συσχέτισης"),
                     QStringLiteral("Ονομασία Προτύπου"), QStringLiteral("btSelectPSysx")) {
    setObjectName(QStringLiteral("fiSelectPSysx"));
}

}  // namespace vlt::import
