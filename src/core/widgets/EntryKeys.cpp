#include "core/widgets/EntryKeys.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace vlt {

EntryKey entryKeyOf(const QKeyEvent& key) {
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

namespace {

// The next (or previous) control of the window that takes the focus by Tab, as Tab would move.
void moveFocus(QWidget& window, bool forward) {
    QWidget* from = window.focusWidget();
    if (!from) return;
    QWidget* w = from;
    do {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (w != &window && window.isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(&window) &&
            w->isEnabled()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    } while (w != from);
}

}  // namespace

bool handleEntryKey(QDialog& dialog, QEvent* event, const std::function<void()>& save) {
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
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons) row->addWidget(b);
    return row;
}

}  // namespace vlt
