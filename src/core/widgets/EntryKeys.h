#pragma once
// The keys of entry windows and dialogs: Enter and Down move to the next control, Up to the
// previous one, Esc closes, F2 saves; a key pressed with Ctrl as the only modifier is left to
// the control. Buttons of such windows never take Enter as their default.
#include <QList>
#include <QString>
#include <functional>

class QDialog;
class QEvent;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QWidget;

namespace vlt {

enum class EntryKey { None, Next, Previous, Close, Save };

// What an entry window does with the key.
EntryKey entryKeyOf(const QKeyEvent& key);

// Handles a key press in one of a dialog's edits: moves the focus, closes the dialog (reject),
// or saves through `save` (when given; without it F2 is left alone). True when the key was
// used, so that it (an Enter above all) goes no further.
bool handleEntryKey(QDialog& dialog, QEvent* event, const std::function<void()>& save = {});

// A push button with its component name and caption that is never a default button.
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption);
// The buttons in a row, aligned to the right.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons);

}  // namespace vlt
