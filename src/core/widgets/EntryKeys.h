#pragma once
// The keys of entry windows and dialogs: Enter and Down move to the next control, Up to the
// previous one, Esc closes, F2 saves; a key pressed with Ctrl as the only modifier is left to
// the control. Buttons of such windows never take Enter as their default.
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QAbstractItemView;
class QComboBox;
class QDialog;
class QEvent;
class QHBoxLayout;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vlt {

class StringGrid;

enum class EntryKey { None, Next, Previous, Close, Save };

// What an entry window does with the key.
EntryKey entryKeyOf(const QKeyEvent& key);

// Moves the focus to the next (or previous) control of the window that takes the focus by Tab,
// as Tab would move, starting from the window's focused control.
void moveFocus(QWidget& window, bool forward);
// Enter and Down move the focus to the next control, Up to the previous one: true when the key
// was one of them (and the focus moved).
bool moveFocusByKey(QWidget& window, const QKeyEvent& key);

// Handles a key press in one of a dialog's edits: moves the focus, closes the dialog (reject),
// or saves through `save` (when given; without it F2 is left alone). True when the key was
// used, so that it (an Enter above all) goes no further.
bool handleEntryKey(QDialog& dialog, QEvent* event, const std::function<void()>& save = {});

// A push button with its component name and caption that is never a default button.
QPushButton* makeButton(QWidget* parent, const QString& objectName, const QString& caption);
// A text edit with its component name that takes at most maxLength characters.
QLineEdit* makeEdit(QWidget* parent, const QString& objectName, int maxLength);
// A text edit with its component name that only shows its text.
QLineEdit* makeReadOnlyEdit(QWidget* parent, const QString& objectName);
// The buttons in a row, aligned to the right.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons);
// A drop-down list with its component name and entries, nothing chosen.
QComboBox* makeList(const QString& name, const QStringList& entries, QWidget* parent);
// A read-only grid of whole-row selection with one header row of titles.
StringGrid* makeGrid(QWidget* parent, const QString& name, const QStringList& titles);
// A grid with one header row: the titles, their widths, every further column hidden.
void setUpGrid(StringGrid& grid, const QString& name, int columns, const QStringList& titles, const QList<int>& widths);

// A picker (a dialog choosing one row of a grid) opens with the focus in its grid, on the row the
// grid shows as current (the first row when it marks none), so that Up and Down move the mark from
// the start and Enter in the grid, or the default button, chooses the row marked. `grid` names the
// grid when the picker is shown: the grid of the page shown, for a picker of several pages (none:
// the focus is left as the dialog puts it). Set once, as the picker is made.
void opensOnGrid(QDialog& dialog, std::function<QAbstractItemView*()> grid);
void opensOnGrid(QDialog& dialog, QAbstractItemView* grid);

// Select all, cut, copy, paste, undo or redo, as the desktop binds them (Ctrl+A, Ctrl+X, ...).
bool isEditingCommand(const QKeyEvent& key);

// The keys of an entry window as an event filter installed on its edits and lists: as
// entryKeyOf says, except that a list keeps Up and Down for its entries and takes no typed
// characters; the window's keys do nothing while Ctrl is held, but the desktop's editing commands
// (isEditingCommand) reach the control. Esc rejects a dialog, closes another window.
class EntryKeys : public QObject {
public:
    EntryKeys(QWidget* window, std::function<void()> save);
    void watch(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<void()> m_save;
};

// Runs the work; any failure shows a message instead of escaping the event handler (a storage
// failure or a number that cannot be read its own, any other the message below), and the program
// goes on. True when the work finished without one.
bool guarded(QWidget* parent, const std::function<void()>& work);
// The message of a failure that has none of its own.
QString unexpectedFailureMessage();

}  // namespace vlt
