/*
 * Key handling and small builders for entry windows and dialogs. entryKeyOf names what a key does;
 * moveFocus walks the Tab chain; handleEntryKey (called from a dialog's own filter) and EntryKeys
 * (a filter installed on each control through watch) act on those keys. GridFirst, installed by
 * opensOnGrid, puts a picker's focus in its grid whenever the dialog is shown. guarded runs work
 * inside an event handler and turns a thrown failure into a message box instead of letting it
 * escape.
 */
#include "core/widgets/EntryKeys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/StringGrid.h"
#include "platform/Storage.h"

namespace vlt {

EntryKey entryKeyOf(const QKeyEvent& key) {
    // The keypad flag is masked out, so Ctrl with keypad Enter still counts as Ctrl alone and
    // gives None; Ctrl+Shift is not Ctrl alone and falls through to the switch.
    if ((key.modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) return EntryKey::None;
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down: return EntryKey::Next;
    case Qt::Key_Up: return EntryKey::Previous;
    case Qt::Key_Escape: return EntryKey::Close;
    case Qt::Key_F2: return EntryKey::Save;
    default: return EntryKey::None;
    }
}

void moveFocus(QWidget& window, bool forward) {
    QWidget* from = window.focusWidget();
    if (!from) return;
    QWidget* w = from;
    // Walks the chain from the focused control and stops when it comes round to it again, so a
    // window with no other visible, enabled Tab control keeps the focus where it was; the window
    // itself and widgets outside it are skipped.
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != &window && window.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) &&
            w->isEnabled()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != from);
}

bool moveFocusByKey(QWidget& window, const QKeyEvent& key) {
    // Unlike entryKeyOf, no modifier is looked at: Ctrl+Enter moves the focus here too.
    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        moveFocus(window, true);
        return true;
    case Qt::Key_Up:
        moveFocus(window, false);
        return true;
    default:
        return false;
    }
}

bool handleEntryKey(QDialog& dialog, QEvent* event, const std::function<void()>& save) {
    // Any other event returns false, so the caller's filter lets it through untouched.
    if (event->type() != QEvent::KeyPress) return false;
    switch (entryKeyOf(*static_cast<QKeyEvent*>(event))) {
    case EntryKey::Next:
        moveFocus(dialog, true);
        return true;
    case EntryKey::Previous:
        moveFocus(dialog, false);
        return true;
    case EntryKey::Close: dialog.reject(); return true;
    case EntryKey::Save:
        // Without a save callback F2 is not consumed and goes on to the control or the window.
        if (!save) return false;
        save();
        return true;
    case EntryKey::None: return false;
    }
    return false;
}

QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    // Not auto-default, so a focused button never takes Enter as a click of its own and the
    // filters can use Enter to move the focus.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QLineEdit* makeEdit(QWidget* parent, const QString& objectName, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setMaxLength(maxLength);
    return e;
}

QLineEdit* makeReadOnlyEdit(QWidget* parent, const QString& objectName) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setReadOnly(true);
    return e;
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

QComboBox* makeList(const QString& name, const QStringList& entries, QWidget* parent) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->addItems(entries);
    // Index -1 leaves the list showing no entry until one is chosen.
    c->setCurrentIndex(-1);
    return c;
}

StringGrid* makeGrid(QWidget* parent, const QString& name, const QStringList& titles) {
    auto* g = new StringGrid(parent);
    g->setObjectName(name);
    g->setColCount(int(titles.size()));
    // Row 0 is fixed and holds the titles; a row count of 1 means no data rows yet.
    g->setFixedRows(1);
    g->setRowCount(1);
    for (int c = 0; c < titles.size(); ++c) g->setCell(c, 0, titles[c]);
    g->setRowSelect(true);
    return g;
}

void setUpGrid(StringGrid& grid, const QString& name, int columns, const QStringList& titles, const QList<int>& widths) {
    grid.setObjectName(name);
    QFont f = grid.font();
    f.setPointSize(8);
    grid.setFont(f);
    grid.setColCount(columns);
    grid.setFixedRows(1);
    // Two rows: the fixed title row and one empty data row.
    grid.setRowCount(2);
    for (int c = 0; c < titles.size(); ++c) grid.setCell(c, 0, titles[c]);
    for (int c = 0; c < widths.size(); ++c) grid.setColWidth(c, widths[c]);
    // Columns past the titles are hidden: with columns 5 and three titles, columns 3 and 4 are
    // hidden. Widths are applied only to the first widths.size() columns.
    for (int c = int(titles.size()); c < columns; ++c) grid.setColumnHidden(c, true);
    grid.setRowSelect(true);
    grid.setDefaultRowHeight(20);
}

namespace {

// Gives the focus to the picker's grid each time the picker is shown, before the dialog looks for
// a first control of its own (the default button, the first in the tab order).
class GridFirst : public QObject {
public:
    // Parented to the dialog, so the filter is deleted with it.
    GridFirst(QDialog& dialog, std::function<QAbstractItemView*()> grid) : QObject(&dialog), m_grid(std::move(grid)) {
        dialog.installEventFilter(this);
        focusGrid();  // the dialog's first control from the start, for a window that looks before it is shown
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the dialog's own Show triggers the focus; the event is passed on, never consumed.
        if (event->type() == QEvent::Show && watched == parent()) focusGrid();
        return QObject::eventFilter(watched, event);
    }

private:
    void focusGrid() {
        QAbstractItemView* grid = m_grid ? m_grid() : nullptr;
        // Does nothing when the grid is gone, disabled, takes no focus or is hidden, leaving the
        // focus as the dialog sets it.
        if (!grid || !grid->isEnabled() || grid->focusPolicy() == Qt::NoFocus || !grid->isVisibleTo(grid->window())) return;
        const QAbstractItemModel* model = grid->model();
        // A grid with rows and no current index gets row 0, column 0; an empty model keeps no
        // current index.
        if (model && !grid->currentIndex().isValid() && model->rowCount() > 0)
            grid->setCurrentIndex(model->index(0, 0));
        if (grid->currentIndex().isValid()) grid->scrollTo(grid->currentIndex());
        grid->setFocus(Qt::OtherFocusReason);
    }

    std::function<QAbstractItemView*()> m_grid;
};

}  // namespace

void opensOnGrid(QDialog& dialog, std::function<QAbstractItemView*()> grid) { new GridFirst(dialog, std::move(grid)); }

void opensOnGrid(QDialog& dialog, QAbstractItemView* grid) {
    // Held as a QPointer, so a grid deleted before the picker is shown gives null and focusGrid
    // returns at once.
    const QPointer<QAbstractItemView> g = grid;
    opensOnGrid(dialog, std::function<QAbstractItemView*()>([g] { return g.data(); }));
}

bool isEditingCommand(const QKeyEvent& key) {
    for (const QKeySequence::StandardKey k : {QKeySequence::SelectAll, QKeySequence::Cut, QKeySequence::Copy,
                                              QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (key.matches(k)) return true;
    return false;
}

EntryKeys::EntryKeys(QWidget* window, std::function<void()> save) : QObject(window), m_window(window), m_save(std::move(save)) {}

void EntryKeys::watch(QWidget* control) { control->installEventFilter(this); }

bool EntryKeys::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are handled; every other event goes to the base filter.
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* ke = static_cast<QKeyEvent*>(event);
    // With Ctrl held the window's keys do nothing; the desktop's editing commands (select all,
    // cut, copy, paste, undo, redo) still reach the control itself.
    if (ke->modifiers() & Qt::ControlModifier) return !isEditingCommand(*ke);
    // A drop-down list keeps Up and Down for moving between its entries.
    const bool list = qobject_cast<QComboBox*>(watched) != nullptr;
    switch (ke->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveFocus(*m_window, true);
        return true;
    case Qt::Key_Down:
        if (list) return false;
        moveFocus(*m_window, true);
        return true;
    case Qt::Key_Up:
        if (list) return false;
        moveFocus(*m_window, false);
        return true;
    case Qt::Key_Escape:
        // A dialog is rejected; any other window gets close(), which can still be refused by its
        // close handling.
        if (auto* d = qobject_cast<QDialog*>(m_window)) d->reject();
        else m_window->close();
        return true;
    case Qt::Key_F2:
        // F2 is consumed even without a save callback, unlike handleEntryKey.
        if (m_save) m_save();
        return true;
    default: break;
    }
    // Printable characters typed into a list are swallowed, so typing does not change the chosen
    // entry.
    if (list && !ke->text().isEmpty() && ke->text()[0].isPrint()) return true;
    return QObject::eventFilter(watched, event);
}

QString unexpectedFailureMessage() {
    return QStringLiteral("Η εργασία διακόπηκε από απρόβλεπτο σφάλμα και δεν ολοκληρώθηκε. Το πρόγραμμα συνεχίζει.");
}

// The two specific handlers come first, so their own messages are shown; any other std::exception
// gets the generic message. A thrown object not derived from std::exception is not caught here.
bool guarded(QWidget* parent, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (const DbError& e) {
        Dialogs::error(e.message(), parent);
    } catch (const greek::ConversionError& e) {
        Dialogs::error(e.message(), parent);
    } catch (const std::exception&) {
        Dialogs::error(unexpectedFailureMessage(), parent);
    }
    return false;
}

}  // namespace vlt
