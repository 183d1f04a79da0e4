/*
 * Builds the small widgets the chart's windows share and the key handling of their entry windows.
 * makeButton and makeList give named controls; makeList leaves no entry chosen. setUpGrid shapes a
 * grid with one title row. EntryKeys is an event filter, installed control by control, that turns
 * Enter, the arrows, Esc and F2 into focus moves, closing and saving. guarded runs a piece of work
 * and shows a DbError as an error box instead of letting it escape.
 */
#include "reference/chart/ChartWidgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/Dialogs.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"

namespace vlt::chart {

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Without autoDefault the button does not become the dialog's default when it gets focus, so
    // Enter in a control is left to EntryKeys and never presses it.
    b->setAutoDefault(false);
    return b;
}

QComboBox* makeList(const QString& name, const QStringList& entries, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(entries);
    // Index -1 leaves the list with nothing chosen, so the first entry does not count as a choice
    // until the user picks it.
    c->setCurrentIndex(-1);
    return c;
}

void setUpGrid(StringGrid& grid, const QString& name, int columns, const QStringList& titles, const QList<int>& widths) {
    grid.setObjectName(name);
    QFont f = grid.font();
    f.setPointSize(8);
    grid.setFont(f);
    grid.setColCount(columns);
    // Row 0 is the fixed title row and row 1 the first data row; columns past the titles are
    // hidden, e.g. 3 columns with 2 titles hides column 2.
    grid.setFixedRows(1);
    grid.setRowCount(2);
    for (int c = 0; c < titles.size(); ++c) grid.setCell(c, 0, titles[c]);
    for (int c = 0; c < widths.size(); ++c) grid.setColWidth(c, widths[c]);
    for (int c = int(titles.size()); c < columns; ++c) grid.setColumnHidden(c, true);
    grid.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid.setRowSelect(true);
    grid.setDefaultRowHeight(20);
}

namespace {
// The focus to the next (previous) control, as Tab (Shift+Tab) would move it.
void moveFocus(QWidget* w, bool forward) {
    if (!w) return;
    // A synthetic Tab (Backtab with Shift) is sent so that Qt's own focus chain picks the control,
    // as a real key would.
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(w, &tab);
}
}  // namespace

EntryKeys::EntryKeys(QWidget* window, std::function<void()> save) : QObject(window), m_window(window), m_save(std::move(save)) {}

void EntryKeys::watch(QWidget* control) { control->installEventFilter(this); }

bool EntryKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    auto* w = qobject_cast<QWidget*>(watched);
    const auto* ke = static_cast<QKeyEvent*>(event);
    // Every key pressed with Ctrl is swallowed, so no shortcut or edit command reaches the
    // control.
    if (ke->modifiers() & Qt::ControlModifier) return true;
    const bool list = qobject_cast<QComboBox*>(watched) != nullptr;
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveFocus(w, true);
        return true;
    case Qt::Key_Down:
        // In a combo box Up and Down go on to the list, which uses them to change its entry.
        if (list) return false;
        moveFocus(w, true);
        return true;
    case Qt::Key_Up:
        if (list) return false;
        moveFocus(w, false);
        return true;
    case Qt::Key_Escape:
        // A dialog is rejected so that its exec returns; any other window is closed.
        if (auto* d = qobject_cast<QDialog*>(m_window)) d->reject();
        else m_window->close();
        return true;
    case Qt::Key_F2:
        if (m_save) m_save();
        return true;
    default: break;
    }
    // Printable characters are swallowed in a list so typing never jumps to an entry; every other
    // key takes the usual path.
    if (list && !ke->text().isEmpty() && ke->text()[0].isPrint()) return true;
    return QObject::eventFilter(watched, event);
}

void guarded(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
    } catch (const DbError& e) {
        Dialogs::error(e.message(), parent);
    }
}

}  // namespace vlt::chart
