#include "core/widgets/QxEdits.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QList>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/Common.h"
#include "core/DateReading.h"
#include "platform/AmountLimit.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/TypedNumber.h"

namespace vlt {

namespace {

bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The typed character of a key event, or a null QChar for keys that type nothing printable
// (navigation, Backspace, Delete, shortcuts); those are left to QLineEdit.
QChar typedChar(const QKeyEvent* event) {
    // Ctrl (without the Alt of AltGr) and Meta make the desktop's commands (select all, cut, copy,
    // paste, undo), which the line edit answers: never a typed character to filter.
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) || (mods & Qt::MetaModifier)) return {};
    const QString text = event->text();
    if (text.size() != 1 || !text[0].isPrint()) return {};
    return text[0];
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Focus changes that do not mean the user entered or left the field.
bool isPassingFocus(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

// A whole number of the int range, read as every number field reads its text (readTyped), or empty.
std::optional<int> intOf(const QString& text) {
    const auto v = greek::readTyped(text);
    if (!v || *v != std::trunc(*v) || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max())
        return {};
    return int(*v);
}

QString withoutThousands(QString text) {
    text.remove(greek::ThousandsSeparator);
    return text;
}

// The message that refuses a number with decimals in a field of whole numbers.
QString notAWholeNumber(const QString& text) {
    return QStringLiteral("Το «%1» δεν είναι ακέραιος αριθμός: διορθώστε το ή σβήστε το.").arg(text);
}

// The "," that the key "." typed in an amount field, while it stands where it was typed: a "," typed
// after it and three digits makes it the thousands separator the clerk meant ("1.234,56" typed).
struct DotComma {
    QPointer<QLineEdit> field;
    qsizetype at = -1;
};
DotComma g_dotComma;

// What the last leaveTypingField left: the field, and its text then. While the field keeps the
// focus and that text, nothing was typed since: it is no field being typed in, and its leaving
// runs no exit work again.
struct LeftField {
    QPointer<QWidget> field;
    QString text;
};
LeftField g_left;
// A QxEdit whose exit work, run by the focus leaving it, took the focus back (refused its value).
QPointer<QWidget> g_refused;
// The widgets whose leaving is under way: each one's focus-out is being delivered (its exit work
// runs) until its move has ended (the application's focusChanged for it), with the widget the move
// goes to (what the press of a click, a key or the program gave the focus to, whatever boxes the
// exit work shows meanwhile). A move started by exit work stacks on the move it runs in.
struct Move {
    QPointer<QWidget> from;
    QPointer<QWidget> to;
};
QList<Move> g_moving;
// The last widget a focus-in reached.
QPointer<QWidget> g_lastEntered;
// A refusal of an exit check made while the focus was moving (refuseLeaving): the field the focus
// goes back to once the move has ended, and the widget the refused move went to, which is passed
// over (not entered, and left again without exit work) until the focus is back.
struct Refusal {
    QPointer<QWidget> field;
    QPointer<QWidget> passedOver;
    bool passedOverEntered = false;  // it was entered before the refusal (a real box came between)
};
Refusal g_refusal;   // waiting for the move to end
Refusal g_givingBack;  // the focus is being given back now
bool g_leaving = false;  // leaveTypingField is running
// A value put back by a field's exit work (valuePutBack): the field, and the widget the move that
// left it went to (none when no move was under way). A command that left the field does not run.
struct PutBack {
    QPointer<QWidget> field;
    QPointer<QWidget> movedTo;
};
PutBack g_putBack;
// The refusal a window's close met in the field being typed in, with the field's text then: it
// stands (leaveTypingField answers false at once) until the clerk does something in that window.
struct StandingRefusal {
    QPointer<QWidget> field;
    QString text;
};
StandingRefusal g_standing;
const char* const kClosesWindow = "vltClosesWindow";
// What the look at a command's connections found (closesByConnection), kept on the command.
const char* const kClosesByConnection = "vltClosesByConnection";
// The closing command a press through the window system is being delivered to while a field of its
// form is being typed in: for that press its focus is the field's (keepFocusForClosing).
QPointer<QWidget> g_closingPress;
// The field a click on a closing command took the focus from, delivered to the command itself (not
// through the window system), its exit work not run: the window's close leaves it.
QPointer<QWidget> g_closingFrom;
// The masked edit (a date) a click put the caret in, until a key is pressed in it.
QPointer<QLineEdit> g_clickedMask;

bool focusIsMoving() {
    g_moving.removeIf([](const Move& m) { return !m.from; });
    return !g_moving.isEmpty();
}

// The widget the move that is leaving the field goes to (the latest, if several); none when the
// field is not being left.
QWidget* movingTo(const QWidget* field) {
    for (qsizetype i = g_moving.size() - 1; i >= 0; --i)
        if (g_moving[i].from == field) return g_moving[i].to;
    return nullptr;
}

bool isPassedOver(const QWidget* w) {
    return w && ((g_refusal.field && g_refusal.passedOver == w) || (g_givingBack.field && g_givingBack.passedOver == w));
}

// Whether the widget entered by the refused move was entered before the refusal was made (a
// message box of the platform came between, and the window's activation gave it the focus).
bool passedOverWasEntered(const QWidget* w) {
    return (g_refusal.passedOver == w && g_refusal.passedOverEntered) ||
           (g_givingBack.passedOver == w && g_givingBack.passedOverEntered);
}

// The focus goes back to the refused field: the refused move has ended.
void giveFocusBackAfterRefusal() {
    g_givingBack = std::exchange(g_refusal, {});
    QWidget* field = g_givingBack.field;
    if (field && field->isVisible() && field->isEnabled()) field->setFocus(Qt::OtherFocusReason);
    g_givingBack = {};
}

bool g_givingBackQueued = false;

// Queues the giving back of the focus, unless it is queued already. It is made when it comes
// round, unless the refused move is still under way under a box of its own (a real message box
// runs its own loop inside the exit work): the end of that move queues it again.
void queueGivingBack() {
    if (g_givingBackQueued || !QCoreApplication::instance()) return;
    g_givingBackQueued = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            g_givingBackQueued = false;
            if (!g_refusal.field) return;
            const QWidget* modal = QApplication::activeModalWidget();
            if (focusIsMoving() && modal && modal != g_refusal.field->window()) return;
            giveFocusBackAfterRefusal();
        },
        Qt::QueuedConnection);
}

// The move from `old` has ended: a refusal made in it gives the focus back once no move is under
// way any more.
void moveEnded(QWidget* old) {
    for (qsizetype i = g_moving.size() - 1; i >= 0; --i)
        if (!g_moving[i].from || g_moving[i].from == old) {
            g_moving.removeAt(i);
            if (old) break;
        }
    if (g_refusal.field && !focusIsMoving()) queueGivingBack();
}

QString fieldText(const QWidget* w) {
    if (const auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
    return {};
}

bool wasLeft(const QWidget* w) { return w && g_left.field == w && fieldText(w) == g_left.text; }

bool standsRefused(const QWidget* w) { return w && g_standing.field == w && fieldText(w) == g_standing.text; }

// Whether the event's widget is of another window than the field's: a box its exit work showed,
// answered by a key or a click before the command that left the field comes round.
bool inOtherWindow(const QObject* watched, const QWidget* field) {
    return field && watched && watched->isWidgetType() && static_cast<const QWidget*>(watched)->window() != field->window();
}

// The clerk acts (a key, a click, seen at its widget, not at the window system's window that
// passes it on): a value put back before is no reason to stop what comes next, unless the act
// answers a box over the field's window.
void clerkMovesOn(const QObject* watched) {
    if (watched->isWidgetType() && !inOtherWindow(watched, g_putBack.field)) g_putBack = {};
}

// The clerk acts in a window (a key, a click, typing): a refusal its close met no longer stands.
void clerkActsIn(QObject* watched) {
    if (!g_standing.field || !watched->isWidgetType()) return;
    if (static_cast<QWidget*>(watched)->window() == g_standing.field->window()) g_standing = {};
}

bool inWindow(const QWidget* w, const QWidget* window) { return w && window && (w == window || window->isAncestorOf(w)); }

// The item view whose cell editor (or a part of it) the widget is, or null.
QAbstractItemView* viewOfEditor(const QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(p)) return view->viewport()->isAncestorOf(w) ? view : nullptr;
    return nullptr;
}

// Where the focus waits while the field is left: the field's form (its window, or the window of
// an MDI child), which runs no exit work of its own and is no field.
QWidget* parkingOf(QWidget* field) {
    QWidget* w = field;
    for (QWidget* p = w->parentWidget(); p && !w->isWindow() && !qobject_cast<QMdiSubWindow*>(p); p = w->parentWidget())
        w = p;
    return w == field ? nullptr : w;
}

// Keys that run a command of the window rather than type: function keys (but F3 and F4, which
// fill the field from its list), and Enter where it clicks a dialog's default button.
bool isCommandKey(const QKeyEvent* event, const QWidget* field) {
    const int key = event->key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return key != Qt::Key_F3 && key != Qt::Key_F4;
    if (!isEnter(event)) return false;
    const auto* dialog = qobject_cast<const QDialog*>(field->window());
    if (!dialog) return false;
    for (const QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled()) return true;
    return false;
}

// Widgets a press on which runs a command (when the press does not take the focus itself).
bool isCommandWidget(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QTabBar*>(w);
}

// The property that ties a picker button to its field, and the one that ties a field without an
// F3 of its own to the picker button F3 presses.
const char* const kPickerField = "vltPickerField";
const char* const kPickerButton = "vltPickerButton";

bool takesClickFocus(const QWidget* w) { return w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus); }

// ---- What a field selects and shows ----------------------------------------------------------
//
// One rule for every field of every window, whatever the kind (plain, masked, number, date and
// tax-number edits, the edit of an editable list, spin boxes): a field the focus enters other than
// by the clerk's click (Tab, Enter, a window moving the focus in code, the focus given back after a
// command or a modal window) has its whole text selected, as Tab selects it, with the caret at its
// start; a text the program puts in a field shows its start; a text cut by the field's width is
// its tooltip.

// The line edit that shows a field's text: the edit itself or an editable list's; none for
// anything else (a spin box's own edit belongs to its box).
QLineEdit* shownEdit(QWidget* w) {
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->isEditable() ? c->lineEdit() : nullptr;
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e || qobject_cast<QAbstractSpinBox*>(e->parentWidget())) return nullptr;
    return e;
}

// A masked edit none of whose positions is typed: its text is the mask's fixed characters alone.
bool isBlankMask(const QLineEdit* e) {
    const QString mask = e->inputMask();
    if (mask.isEmpty()) return false;
    static const QString typed = QStringLiteral("AaNnXx90DdHhBb#");
    QString fixed;
    for (qsizetype i = 0; i < mask.size() && mask[i] != u';'; ++i) {
        const QChar c = mask[i];
        if (c == u'\\' && i + 1 < mask.size()) fixed += mask[++i];
        else if (c != u'<' && c != u'>' && c != u'!' && !typed.contains(c)) fixed += c;
    }
    return e->text() == fixed;
}

// The whole text selected, the caret at its start (a long text shows its beginning), so that what
// is typed replaces it; an empty masked edit (a date) gets the caret at its first position instead.
void selectWhole(QWidget* field) {
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
        spin->selectAll();
        return;
    }
    QLineEdit* e = shownEdit(field);
    if (!e) return;
    if (isBlankMask(e)) {
        e->setCursorPosition(0);
        return;
    }
    const int n = int(e->displayText().size());
    e->setSelection(n, -n);
}

QPointer<QWidget> g_entering;  // the widget a focus-in is being given to, and why
Qt::FocusReason g_enteringReason = Qt::OtherFocusReason;
QPointer<QWidget> g_passed;     // the field whose window lost the activation (or a popup the focus)
QPointer<QWidget> g_typedInto;  // the widget a typing key, input method or drop is being given to

// After the focus-in has reached the widget (its own work done: the number edits drop their
// thousands separators): the rule above. A click keeps the caret where it fell; a popup closing
// or the window coming back to the clerk (another program was used meanwhile) keeps what was.
void focusArrived(QWidget* now) {
    if (!now || now != g_entering) return;
    g_entering = nullptr;
    const bool passed = now == g_passed;
    if (passed) g_passed = nullptr;
    switch (g_enteringReason) {
    case Qt::MouseFocusReason:
    case Qt::PopupFocusReason: return;
    case Qt::ActiveWindowFocusReason:
        if (passed) return;
        break;
    default: break;
    }
    selectWhole(now);
}

// After a box or modal window of the program (a picker, a refusal, a question): the field the
// focus is back in is entered again.
void enterAgainAfterModal() {
    g_passed = nullptr;
    if (QWidget* w = QApplication::focusWidget()) selectWhole(w);
}

// The keys that redo in a field: the desktop's own (Ctrl+Shift+Z on most Linux desktops, Ctrl+Y
// where Windows' keys are followed) and Ctrl+Shift+Z, which every desktop has.
bool isRedoKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    return (key->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)) || key->matches(QKeySequence::Redo);
}

// Ctrl+Y, which redoes on Windows but is no key of Linux desktops (their redo is Ctrl+Shift+Z alone).
bool isCtrlY(const QKeyEvent* key) {
    return key->key() == Qt::Key_Y && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
}

// A widget the clerk types text into, with an undo history of its own.
bool isTextField(const QObject* w) {
    if (const auto* c = qobject_cast<const QComboBox*>(w)) return c->isEditable();
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

bool typesText(const QKeyEvent* key) {
    if (!typedChar(key).isNull()) return true;
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) return true;
    for (const QKeySequence::StandardKey k : {QKeySequence::Cut, QKeySequence::Paste, QKeySequence::Undo, QKeySequence::Redo})
        if (key->matches(k)) return true;
    return false;
}

// The property that holds the tooltip this layer gave a widget (its whole text), so that a hint
// of the window's own is never replaced.
const char* const kWholeTextTip = "vltWholeTextTip";

// Whether the line edit shows its whole text (as QLineEdit lays it out: the contents less the text
// margins and its own margin of 2 on either side, and the caret's pixel).
bool showsWhole(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    if (e->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
    opt.features = QStyleOptionFrame::None;
    const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
    return e->fontMetrics().horizontalAdvance(e->displayText()) + 1 <= r.width() - 2 * 2;
}

// The text and width of a label its tooltip was last worked out for.
const char* const kTipText = "vltTipText";
const char* const kTipWidth = "vltTipWidth";

bool tipIsFor(const QLabel* l) {
    const QVariant width = l->property(kTipWidth);
    return width.isValid() && width.toInt() == l->width() && l->property(kTipText).toString() == l->text();
}

// A single-line text of a label or line edit that its width cuts is the widget's tooltip, unless
// the window gave the widget a hint of its own; a password is never shown.
void tipWholeText(QWidget* w) {
    QString text;
    bool cut = false;
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->echoMode() != QLineEdit::Normal || qobject_cast<QAbstractSpinBox*>(e->parentWidget()) ||
            qobject_cast<QComboBox*>(e->parentWidget()))
            return;
        text = e->text();
        cut = !text.isEmpty() && !showsWhole(e);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        text = l->text();
        l->setProperty(kTipText, text);
        l->setProperty(kTipWidth, l->width());
        if (text.isEmpty() || l->wordWrap() || text.contains(u'\n') || l->textFormat() == Qt::RichText ||
            (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            return;
        cut = l->fontMetrics().horizontalAdvance(text) > l->contentsRect().width() - 2 * l->margin();
    } else {
        return;
    }
    const QString tip = cut ? text : QString();
    const QString given = w->property(kWholeTextTip).toString();
    if (!w->toolTip().isEmpty() && w->toolTip() != given) return;  // the window's own hint
    if (w->toolTip() != tip) w->setToolTip(tip);
    if (given != tip) w->setProperty(kWholeTextTip, tip);
}

// A text change of a line edit: a text the program put there (no typing did it: typing leaves an
// undo step, setText none) shows its start, or, in the field being entered, is selected whole so
// that what is typed replaces it.
void textChangedIn(QLineEdit* e) {
    tipWholeText(e);
    if (e->isModified() || e->text().isEmpty()) return;
    if (!e->hasFocus()) {
        e->setCursorPosition(0);
        return;
    }
    if (g_typedInto && g_typedInto == QApplication::focusWidget()) return;  // changed while typed in
    selectWhole(QApplication::focusWidget());
}

const char* const kFollowed = "vltTextFollowed";

// A line edit about to be shown for the first time: its text changes are followed from now on,
// and the text it was given before shows its start.
void followText(QLineEdit* e) {
    if (e->property(kFollowed).toBool() || qobject_cast<QAbstractSpinBox*>(e->parentWidget())) return;
    e->setProperty(kFollowed, true);
    QObject::connect(e, &QLineEdit::textChanged, e, [e] { textChangedIn(e); });
    if (!e->hasFocus() && !e->isModified() && !e->hasSelectedText()) e->setCursorPosition(0);
    tipWholeText(e);
}

// What the events of every widget say about the rule: which focus-in is under way, which field
// merely passed the focus, what is being typed, when a text's room changed.
void noteForFields(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Timer || type == QEvent::MetaCall) {
        if (g_typedInto) g_typedInto = nullptr;
        return;
    }
    // Other objects (the style gets each focus change after the widget) say nothing of fields.
    if (!watched->isWidgetType()) return;
    switch (type) {
    case QEvent::FocusIn:
        g_entering = static_cast<QWidget*>(watched);
        g_enteringReason = static_cast<QFocusEvent*>(event)->reason();
        return;
    case QEvent::FocusOut:
        if (isPassingFocus(static_cast<QFocusEvent*>(event))) g_passed = qobject_cast<QWidget*>(watched);
        else if (watched == g_passed) g_passed = nullptr;
        return;
    case QEvent::KeyPress:
        if (typesText(static_cast<QKeyEvent*>(event))) g_typedInto = qobject_cast<QWidget*>(watched);
        else if (g_typedInto) g_typedInto = nullptr;
        return;
    case QEvent::InputMethod:
    case QEvent::Drop: g_typedInto = qobject_cast<QWidget*>(watched); return;
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Shortcut:
    case QEvent::Close:
        if (g_typedInto) g_typedInto = nullptr;
        return;
    case QEvent::Polish:
        if (auto* e = qobject_cast<QLineEdit*>(watched)) followText(e);
        else if (auto* l = qobject_cast<QLabel*>(watched)) tipWholeText(l);
        return;
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::ToolTip:
        if (qobject_cast<QLineEdit*>(watched) || qobject_cast<QLabel*>(watched)) tipWholeText(static_cast<QWidget*>(watched));
        return;
    case QEvent::Paint:
        // A label has no signal of its text's change: it repaints, and its tooltip is worked out
        // again when its text or width is not the one it was worked out for.
        if (auto* l = qobject_cast<QLabel*>(watched); l && !tipIsFor(l)) tipWholeText(l);
        return;
    default: return;
    }
}

// ---- Closing commands ------------------------------------------------------------------------
//
// A command closes its window by what it is, as the window was built: a button or action marked so
// (setClosesWindow), the reject button of a button box, and a button whose clicked() or an action
// whose triggered() is connected to the close of a window it stands in (QDialog::reject(),
// QWidget::close() of its form, its MDI frame or the main window).

// Whether the command's clicked() / triggered() is connected to QDialog::reject() or
// QWidget::close() of a widget it stands in (itself excluded, up to its window). Qt lists no
// receivers of a signal: a connection is found by disconnecting it, which is true only when there
// was one, and it is made again at once. Worked out once per command, and kept on it.
bool closesByConnection(QObject* command) {
    const QVariant known = command->property(kClosesByConnection);
    if (known.isValid()) return known.toBool();
    auto* button = qobject_cast<QAbstractButton*>(command);
    auto* action = qobject_cast<QAction*>(command);
    QWidget* from = button ? button->parentWidget() : action ? qobject_cast<QWidget*>(action->parent()) : nullptr;
    bool closes = false;
    for (QWidget* w = from; w && !closes; w = w->isWindow() ? nullptr : w->parentWidget()) {
        auto* dialog = qobject_cast<QDialog*>(w);
        if (button && dialog && QObject::disconnect(button, &QAbstractButton::clicked, dialog, &QDialog::reject)) {
            QObject::connect(button, &QAbstractButton::clicked, dialog, &QDialog::reject);
            closes = true;
        } else if (button && QObject::disconnect(button, &QAbstractButton::clicked, w, &QWidget::close)) {
            QObject::connect(button, &QAbstractButton::clicked, w, &QWidget::close);
            closes = true;
        } else if (action && dialog && QObject::disconnect(action, &QAction::triggered, dialog, &QDialog::reject)) {
            QObject::connect(action, &QAction::triggered, dialog, &QDialog::reject);
            closes = true;
        } else if (action && QObject::disconnect(action, &QAction::triggered, w, &QWidget::close)) {
            QObject::connect(action, &QAction::triggered, w, &QWidget::close);
            closes = true;
        }
    }
    command->setProperty(kClosesByConnection, closes);
    return closes;
}

// The press of a closing command through the window system has ended: its focus is its own again.
// The frame of an MDI window (and its parents up to its window) pressed on outside its form (its title
// bar: close, move, the other window buttons; a border) while a field of the form is being typed in,
// each with the focus policy it had: for that press none takes the focus.
QList<std::pair<QPointer<QWidget>, Qt::FocusPolicy>> g_framePress;

void endClosingPress() {
    for (const auto& [w, policy] : std::exchange(g_framePress, {}))
        if (w) w->setFocusPolicy(policy);
    if (QWidget* command = std::exchange(g_closingPress, nullptr)) command->setFocusProxy(nullptr);
}

// A press through the window system on a closing command of the form whose field is being typed
// in takes no focus: the field keeps it, for the command's focus is the field's until the press ends. So the field's exit work
// does not run under the press (no box comes up to catch the release), the release reaches the
// command and its click closes the window: a dialog filing nothing, another window through its
// close, which leaves the field before its save question.
void keepFocusForClosing(QWindow* window, const QMouseEvent* press) {
    endClosingPress();
    if (press->button() != Qt::LeftButton) return;
    QWidget* field = typingField();
    QWidget* form = field ? parkingOf(field) : nullptr;
    if (!form || field->window()->windowHandle() != window) return;
    QWidget* command = field->window()->childAt(press->position().toPoint());
    // The title bar of the MDI window the field stands in: its close is a closing command, and its
    // other buttons and a move or resize are no command of the form. The field keeps the focus.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(command); frame && frame->widget() && frame->widget()->isAncestorOf(field)) {
        for (QWidget* w = frame; w; w = w->isWindow() ? nullptr : w->parentWidget()) {
            g_framePress.append({w, w->focusPolicy()});
            w->setFocusPolicy(Qt::NoFocus);
        }
        return;
    }
    while (command && !qobject_cast<QAbstractButton*>(command) && !command->isWindow()) command = command->parentWidget();
    if (!qobject_cast<QAbstractButton*>(command) || !command->isEnabled() || command->focusProxy() ||
        !closesWindow(command) || parkingOf(command) != form)
        return;
    command->setFocusProxy(field);
    g_closingPress = command;
}

// The field to leave before a command or a close: the field being typed in; or, while the focus
// is on the closing command whose click took it from a field without its exit work (a click
// delivered to the command itself, not through the window system), that field, given the focus
// back, so that it is left as if the focus had stayed in it.
QWidget* fieldToLeave() {
    if (QWidget* field = typingField()) return field;
    QWidget* from = g_closingFrom;
    QWidget* focus = QApplication::focusWidget();
    if (!from || !focus || from->window() != focus->window() || !closesWindow(focus) || !from->isVisible() ||
        !from->isEnabled())
        return nullptr;
    g_closingFrom = nullptr;
    from->setFocus(Qt::OtherFocusReason);
    return typingField();
}

// Watches every event of the application from its start: the one place where a command
// about to run (a click, a shortcut, a command key in the field, a window's close) first leaves
// the field being typed in, and is dropped when the field refuses.
class FieldLeaver : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (reentersMoveTarget(watched, event) || passesOver(watched, event)) return true;
        noteForFields(watched, event);
        switch (event->type()) {
        case QEvent::FocusIn:
            // (The style gets each focus change after the widget: it is no widget.)
            if (!watched->isWidgetType()) return false;
            g_lastEntered = static_cast<QWidget*>(watched);
            // The clerk went on from the closing command that took the focus from a field.
            if (g_closingFrom && !closesWindow(watched)) g_closingFrom = nullptr;
            // The field was left for real and entered again, or another control took the focus.
            if (watched != g_left.field && !isPassingFocus(static_cast<QFocusEvent*>(event))) g_left = {};
            return false;
        case QEvent::FocusOut:
            if (watched->isWidgetType() && !isPassingFocus(static_cast<QFocusEvent*>(event)))
                g_moving.append(Move{static_cast<QWidget*>(watched), QApplication::focusWidget()});
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (watched->isWindowType()) {
                keepFocusForClosing(static_cast<QWindow*>(watched), static_cast<QMouseEvent*>(event));
                return false;
            }
            clerkActsIn(watched);
            g_clickedMask = qobject_cast<QLineEdit*>(watched);
            if (g_clickedMask && g_clickedMask->inputMask().isEmpty()) g_clickedMask = nullptr;
            return pressed(watched);
        case QEvent::MouseButtonRelease:
            if (watched->isWindowType()) endClosingPress();
            return false;
        case QEvent::InputMethod:
        case QEvent::Drop: clerkActsIn(watched); return false;
        case QEvent::ShortcutOverride:
            // A key about to run a shortcut: the clerk acts.
            clerkMovesOn(watched);
            clerkActsIn(watched);
            return false;
        // A closing command's close leaves the field itself.
        case QEvent::Shortcut: return !closesWindow(watched) && !leaveTypingField();
        case QEvent::ContextMenu: {
            // The menu of another control (the line commands of a line's number): its items are
            // commands. The field's own menu is its editing menu.
            auto* target = qobject_cast<QWidget*>(watched);
            QWidget* field = typingField();
            if (!target || !field || field == target || field->isAncestorOf(target)) return false;
            return !leaveTypingField();
        }
        case QEvent::KeyPress: {
            clerkMovesOn(watched);
            clerkActsIn(watched);
            if (redoesByCtrlY(watched, static_cast<QKeyEvent*>(event))) return true;
            if (pressesButton(watched, static_cast<QKeyEvent*>(event))) return true;
            if (opensPicker(watched, static_cast<QKeyEvent*>(event))) return true;
            typeFromFirstBlank(watched, static_cast<QKeyEvent*>(event));
            QWidget* field = typingField();
            if (!field || watched != field || !isCommandKey(static_cast<QKeyEvent*>(event), field)) return false;
            return !leaveTypingField();
        }
        case QEvent::Close: {
            // The field's exit work runs (and says why it refuses), but the close goes on to the
            // window's own question, where the refusal stands.
            auto* window = qobject_cast<QWidget*>(watched);
            QWidget* field = window ? fieldToLeave() : nullptr;
            if (!window || !field || qobject_cast<QDialog*>(window) || !window->isAncestorOf(field)) return false;
            if (standsRefused(field)) return false;
            const QPointer<QWidget> left = field;
            if (!leaveTypingField() && left) g_standing = {left, fieldText(left)};
            return false;
        }
        default: return false;
        }
    }

private:
    // The focus events of the widget a refused move went to, while the focus is not yet back in
    // the refused field: it is not entered, and the focus leaves it again without its exit work
    // (unless a box of the platform came between and it was entered already: then its own
    // focus-out runs, which runs no exit work of a QxEdit). True when the event is dropped.
    // The focus-in that the window's activation gives, once a box shown by a field's exit work has
    // gone, to the widget the move leaving that field goes to, while that move is still under way:
    // no entering yet. The move's own focus-in follows once the exit work is done, unless the work
    // refused (then the widget is passed over, never entered). True when the event is dropped.
    static bool reentersMoveTarget(QObject* watched, QEvent* event) {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason || !focusIsMoving()) return false;
        for (const Move& m : g_moving)
            if (m.to == watched && m.from && m.from != watched) return true;
        return false;
    }

    static bool passesOver(QObject* watched, QEvent* event) {
        const QEvent::Type type = event->type();
        if ((type != QEvent::FocusIn && type != QEvent::FocusOut) || !watched->isWidgetType()) return false;
        const auto* w = static_cast<QWidget*>(watched);
        if (!isPassedOver(w)) return false;
        return type == QEvent::FocusIn || !passedOverWasEntered(w);
    }

    // A character typed into a masked edit (a date) where a click left the caret beyond the
    // first blank position (in the middle of an empty mask) goes to that position, so the edit is
    // typed from its start, as a date typed after Home or Tab. A caret a key moved (a "/" typed
    // skips to the month) stays where the key put it.
    static void typeFromFirstBlank(QObject* watched, const QKeyEvent* key) {
        if (!g_clickedMask || watched != g_clickedMask) return;
        QLineEdit* edit = g_clickedMask;
        g_clickedMask = nullptr;
        const QChar c = typedChar(key);
        if (c.isNull() || c == u'/' || edit->hasSelectedText()) return;
        const QString mask = edit->inputMask();
        const qsizetype semicolon = mask.lastIndexOf(u';');
        const QChar blank = semicolon >= 0 && semicolon + 1 < mask.size() ? mask[semicolon + 1] : QChar(u' ');
        const qsizetype first = edit->displayText().indexOf(blank);
        if (first >= 0 && edit->cursorPosition() > first) edit->setCursorPosition(int(first));
    }

    // Ctrl+Y in a text field redoes as Ctrl+Shift+Z does, on every desktop: the field gets
    // Ctrl+Shift+Z in its place (a date field does its own history's step again, any other field
    // its line edit's), so that no window's keys take Ctrl+Y as a command with Ctrl held.
    static bool redoesByCtrlY(QObject* watched, const QKeyEvent* key) {
        if (!isCtrlY(key) || !isTextField(watched)) return false;
        QKeyEvent redo(QEvent::KeyPress, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, QString(), key->isAutoRepeat());
        QCoreApplication::sendEvent(watched, &redo);
        return true;
    }

    // Enter on a focused push button (or tool button that is no mark) presses it, as Space does,
    // whether or not the button is a default one and whatever the window does with Enter else.
    static bool pressesButton(QObject* watched, const QKeyEvent* key) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !isEnter(key) || (key->modifiers() & ~Qt::KeypadModifier)) return false;
        if (!qobject_cast<QPushButton*>(button) && !(qobject_cast<QToolButton*>(button) && !button->isCheckable()))
            return false;
        if (!button->hasFocus() || !button->isEnabled() || !button->isVisible()) return false;
        if (!key->isAutoRepeat()) button->click();
        return true;
    }

    // F3 in a field whose picker button was given it (a field with no F3 of its own, such as a
    // folder or a code chosen only from a list) presses that button: the picker stays reachable
    // from the keyboard, though the button takes no focus.
    static bool opensPicker(QObject* watched, const QKeyEvent* key) {
        if (key->key() != Qt::Key_F3 || key->modifiers() != Qt::NoModifier) return false;
        for (auto* w = qobject_cast<QWidget*>(watched); w && !w->isWindow(); w = w->parentWidget()) {
            auto* button = qobject_cast<QAbstractButton*>(w->property(kPickerButton).value<QPointer<QObject>>().data());
            if (!button) continue;
            if (button->isEnabled() && button->isVisible() && !key->isAutoRepeat()) button->click();
            return true;
        }
        return false;
    }

    static bool pressed(QObject* watched) {
        auto* target = qobject_cast<QWidget*>(watched);
        const QPointer<QWidget> refused = g_refused;
        g_refused = nullptr;
        // (A press on a box the exit work showed leaves the put-back to the press that left the
        // field, and so does the press as the window system's window passes it on to its widget.)
        PutBack putBack;
        if (target && !inOtherWindow(target, g_putBack.field)) putBack = std::exchange(g_putBack, {});
        if (!target) return false;
        // A closing command is never stopped by a field's refusal: its close decides.
        if (closesWindow(target) && target->isEnabled()) return false;
        // The press would have given the focus to the control, and the field it left refused.
        if (g_refusal.field && g_refusal.passedOver == target) return true;
        QWidget* focus = QApplication::focusWidget();
        // The press gave the focus to the control, and the field it left took it back.
        if (refused && focus == refused && target != focus && takesClickFocus(target)) return true;
        // A disabled button runs nothing: the field is not left for it.
        if (!isCommandWidget(target) || !target->isEnabled()) return false;
        // The press gave the focus to a button, and the field it left put its value back or changed
        // the window: the command does not run, the focus goes back to the field, its text selected.
        if (putBack.field && putBack.movedTo == target) {
            putBack.field->setFocus(Qt::OtherFocusReason);
            return true;
        }
        QWidget* field = typingField();
        if (!field || field == target || field->isAncestorOf(target) || pickerField(target) == field) return false;
        return !leaveTypingField();
    }
};

void watchCommands() {
    static FieldLeaver* leaver = nullptr;
    if (leaver || !QCoreApplication::instance()) return;
    leaver = new FieldLeaver;
    leaver->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(leaver);
    // Sent once a focus-in has reached the widget.
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::focusChanged, leaver, [](QWidget* old, QWidget* now) {
            moveEnded(old);
            focusArrived(now);
        });
    Dialogs::setAfterModal(enterAgainAfterModal);
}

// Installed as the application object is made, so a window of plain edits only (no field of
// ours made yet) is watched too; the calls above cover a library loaded after that.
Q_COREAPP_STARTUP_FUNCTION(watchCommands)

}  // namespace

QWidget* typingField() {
    watchCommands();
    QWidget* w = QApplication::focusWidget();
    if (!w || !w->isEnabled() || wasLeft(w)) return nullptr;
    if (auto* q = qobject_cast<QxEdit*>(w)) return q->isInside() && !q->isReadOnly() ? w : nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->isReadOnly() || qobject_cast<QComboBox*>(e->parentWidget()) ? nullptr : w;
    return qobject_cast<QAbstractSpinBox*>(w) ? w : nullptr;
}

bool leaveTypingField() {
    if (g_leaving) return true;  // a command run by the exit work itself
    // Refused as the window began to close, and nothing done since: the refusal stands, wherever
    // the focus went meanwhile.
    if (standsRefused(g_standing.field)) return false;
    QWidget* field = fieldToLeave();
    if (!field) return true;
    QWidget* parking = parkingOf(field);
    if (!parking) return true;
    const QPointer<QWidget> left = field;
    const QPointer<QWidget> view = viewOfEditor(field);
    g_putBack = {};
    g_leaving = true;
    parking->setFocus(Qt::OtherFocusReason);
    g_leaving = false;
    if (g_refusal.field) {
        // The exit work refused (refuseLeaving): the move to the parking place has ended, so the
        // focus goes back now rather than after the command.
        const bool refusedHere = g_refusal.field == left;
        giveFocusBackAfterRefusal();
        if (refusedHere) return false;
    }
    if (!left) return true;
    if (std::exchange(g_putBack, {}).field == left) {
        // The exit work put back what the field held: the field shows it, and the command waits.
        QWidget* back = view ? view.data() : left.data();
        if (back->isVisible() && back->isEnabled()) back->setFocus(Qt::OtherFocusReason);
        return false;
    }
    QWidget* now = QApplication::focusWidget();
    if (now == left || left->window()->focusWidget() == left) return false;  // refused: the focus is back
    if (now && now != parking) return true;  // the exit work moved on itself
    QWidget* back = view ? view.data() : left.data();
    back->setFocus(Qt::OtherFocusReason);
    if (back == left) g_left = {left, fieldText(left)};
    return true;
}

void startNewVisit(const QWidget* window) {
    if (!window) return;
    if (inWindow(g_left.field, window)) g_left = {};
    if (inWindow(g_standing.field, window)) g_standing = {};
    // The field that keeps the focus through the reset is entered anew: what is typed replaces it.
    if (QWidget* focus = QApplication::focusWidget(); inWindow(focus, window)) selectWhole(focus);
}

QString notANumber(const QString& text) {
    return QStringLiteral("Το «%1» δεν είναι αριθμός: διορθώστε το ή σβήστε το.").arg(text);
}

void valuePutBack(QWidget* field) {
    watchCommands();
    // The widget the move that left the field went to: what the focus went to when the field was
    // left, not where it is now (a box of the exit work, or no window active while the desktop has
    // not given the window back its activation).
    QWidget* to = movingTo(field);
    g_putBack = {field, to ? to : focusIsMoving() ? QApplication::focusWidget() : nullptr};
}

void windowChanged(QWidget* field) { valuePutBack(field); }

bool leavesField(const QFocusEvent* event) {
    if (isPassingFocus(event)) return false;
    return event->reason() != Qt::MouseFocusReason || !closesWindow(QApplication::focusWidget());
}

void dropTyping(const QWidget* window) {
    QWidget* field = typingField();
    if (field && inWindow(field, window)) g_standing = {field, fieldText(field)};
}

void setClosesWindow(QObject* command) {
    watchCommands();
    if (command) command->setProperty(kClosesWindow, true);
}

bool closesWindow(const QObject* command) {
    if (!command) return false;
    if (command->property(kClosesWindow).toBool()) return true;
    if (const auto* tool = qobject_cast<const QToolButton*>(command); tool && closesWindow(tool->defaultAction())) return true;
    if (auto* button = qobject_cast<QAbstractButton*>(const_cast<QObject*>(command))) {
        if (const auto* box = qobject_cast<const QDialogButtonBox*>(button->parentWidget());
            box && box->buttonRole(button) == QDialogButtonBox::RejectRole)
            return true;
    } else if (!qobject_cast<const QAction*>(command)) {
        return false;
    }
    return closesByConnection(const_cast<QObject*>(command));
}

void setPickerOf(QAbstractButton* button, QWidget* field, bool f3Opens) {
    // Takes no focus, and its focus is the field's: a click on a button that takes none gives the
    // focus to the nearest container that takes it (the frame of an MDI child), unless the
    // button's focus proxy has it already; so the field keeps it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFocusProxy(field);
    button->setProperty(kPickerField, QVariant::fromValue(QPointer<QObject>(field)));
    if (f3Opens) field->setProperty(kPickerButton, QVariant::fromValue(QPointer<QObject>(button)));
}

void refuseLeaving(QWidget* field) {
    watchCommands();
    if (!field) return;
    if (!focusIsMoving()) {
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    g_refused = field;
    QWidget* to = QApplication::focusWidget();
    g_refusal.field = field;
    g_refusal.passedOver = to != field ? to : nullptr;
    g_refusal.passedOverEntered = to && to != field && g_lastEntered == to;
    queueGivingBack();
}

bool derivedWithinLimit(QWidget* field, double amount, const QString& what) {
    if (withinAmountLimit(amount)) return true;
    Dialogs::message(what + u' ' + beyondAmountLimit(amount), Icon::Warning, field);
    refuseLeaving(field);
    return false;
}

QWidget* pickerField(const QWidget* button) {
    if (!button) return nullptr;
    return qobject_cast<QWidget*>(button->property(kPickerField).value<QPointer<QObject>>().data());
}

// ---- QxEdit -------------------------------------------------------------------------------

QxEdit::QxEdit(QWidget* parent) : QLineEdit(parent) {
    watchCommands();
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_regrouping) emit changed();
        textWasChanged();
    });
}

void QxEdit::setSameNumberText(const QString& text) {
    m_regrouping = true;
    setText(text);
    m_regrouping = false;
}

void QxEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The first field of a window being shown gets the focus with the window's activation too:
    // that is entering it.
    if (isPassingFocus(event) && m_inside) return;
    m_inside = true;
    emit entered();
    enterField();
}

void QxEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A field the focus never entered is not left: no exit work runs.
    if (isPassingFocus(event) || !m_inside) return;
    m_inside = false;
    // A click on a closing command: the window goes; its close leaves the field where it asks
    // whether to save.
    if (!leavesField(event)) {
        g_closingFrom = this;
        return;
    }
    // Left by leaveTypingField and nothing typed since: its exit work ran for this text already.
    if (wasLeft(this)) {
        g_left = {};
        return;
    }
    // The focus given back to a field whose exit refused, from the field the refused move went to
    // (entered meanwhile only through a box's closing): that field was never left by the clerk.
    if (isPassedOver(this)) return;
    // Its refusal stands (the window's close met it, and the window now goes, filing nothing).
    if (standsRefused(this)) return;
    exitField();
    if (hasFocus()) g_refused = this;
}

// ---- TEditInt -----------------------------------------------------------------------------

TEditInt::TEditInt(QWidget* parent) : QxEdit(parent) {}

void KeptStoredNumber::show(QLineEdit* field, const StoredAmount& amount) {
    m_given = amount;
    m_text = amount.asStored;
    m_unread = true;
    field->setText(m_text);
}

bool KeptStoredNumber::refuse(QLineEdit* field, const QString& name) const {
    if (!keeps(field)) return false;
    Dialogs::message(unreadAmount(name, m_given) + u' ' + typeTheRightAmount(), Icon::Warning, field);
    refuseLeaving(field);
    return true;
}

void TEditInt::setValue(int value) {
    m_kept.forget();
    setText(value == 0 ? QString() : greek::formatInt(value));
    m_value = value;
}

void TEditInt::setStored(const StoredAmount& amount) {
    if (amount.sound()) {
        setValue(int(std::lround(amount.value)));
        return;
    }
    m_kept.show(this, amount);
    m_value = 0;
}

void TEditInt::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        event->ignore();
        return;
    }
    // "," and "." are typed as they are: a number with decimals is refused on leaving, never read
    // as the digits around them.
    const QChar c = typedChar(event);
    if (!c.isNull() && !isDigit(c) && c != u'-' && c != greek::DecimalSeparator && c != greek::ThousandsSeparator)
        return;  // dropped
    QxEdit::keyPressEvent(event);
}

void TEditInt::textWasChanged() {
    m_value = intOf(text()).value_or(0);
}

void TEditInt::exitField() {
    if (keepsStored()) {
        emit exited();
        return;
    }
    const QString number = text().trimmed();
    if (!number.isEmpty() && !intOf(number) && !isReadOnly()) {
        // Neither cleared nor cut: the clerk sees what was typed and mends it.
        const auto read = greek::readTyped(number);
        Dialogs::message(!read                          ? notANumber(number)
                         : *read != std::trunc(*read)   ? notAWholeNumber(number)
                                                        : QStringLiteral("Ο αριθμός %1 είναι εκτός των ορίων του πεδίου.").arg(number),
                         Icon::Warning, this);
        refuseLeaving(this);
        return;
    }
    // Shown as typed, but a number given with thousands separators or decimals of 0 ("1.234",
    // "5,00"), shown as the whole number read.
    const auto value = intOf(number);
    const QString shown = !value ? QString() : greek::toInt(number) ? number : greek::formatInt(*value);
    if (shown != text()) setText(shown);
    emit exited();
}

// ---- TEditReal ----------------------------------------------------------------------------

TEditReal::TEditReal(QWidget* parent) : QxEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

QString TEditReal::formatted(double value) const {
    return greek::formatFixed(value, shownDecimals(), true);
}

void TEditReal::setStored(const StoredAmount& amount) {
    if (amount.sound()) {
        setValue(amount.value);
        m_kept.given(amount);
        return;
    }
    m_kept.show(this, amount);
    m_value = 0;
}

void TEditReal::setValue(double value) {
    m_kept.forget();
    m_kept.given(StoredAmount(value));
    if (!std::isfinite(value)) value = 0;
    if (value == 0) {
        setText(QString());
        m_value = 0;
        return;
    }
    setText(formatted(value));
    m_value = greek::roundShown(value, shownDecimals());
}

void TEditReal::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        event->ignore();
        return;
    }
    QChar c = typedChar(event);
    if (c.isNull()) {
        QxEdit::keyPressEvent(event);
        return;
    }
    if (!isDigit(c) && c != u'-' && c != greek::DecimalSeparator && c != greek::ThousandsSeparator) return;  // dropped
    // The text the key leaves beside what it types (a selection is replaced).
    const qsizetype selStart = hasSelectedText() ? selectionStart() : cursorPosition();
    const qsizetype selLength = hasSelectedText() ? selectedText().size() : 0;
    const QString before = text().left(selStart), after = text().mid(selStart + selLength);
    const qsizetype commas = before.count(greek::DecimalSeparator) + after.count(greek::DecimalSeparator);
    bool dotTypesComma = false;
    // The "," the key "." typed three digits back, the only one of the text: a "," or "." typed
    // now makes it the thousands separator the clerk meant ("1.234,56", "1.234.567" typed).
    const bool groupsThousands = commas == 1 && !isReadOnly() && g_dotComma.field == this && g_dotComma.at >= 0 &&
                                 g_dotComma.at + 4 == selStart &&
                                 std::all_of(before.begin() + g_dotComma.at + 1, before.end(), isDigit);
    if (c == greek::ThousandsSeparator && commas == 0 && !before.contains(greek::ThousandsSeparator)) {
        // The key "." types the decimal separator while the text has none (the keypad's key), nor
        // thousands separators before it.
        c = greek::DecimalSeparator;
        dotTypesComma = true;
    } else if ((c == greek::DecimalSeparator || c == greek::ThousandsSeparator) && groupsThousands) {
        const qsizetype caret = cursorPosition();
        setSelection(int(g_dotComma.at), 1);
        insert(QString(greek::ThousandsSeparator));
        if (selLength > 0)
            caret == selStart ? setSelection(int(selStart + selLength), int(-selLength))
                              : setSelection(int(selStart), int(selLength));
        else
            setCursorPosition(int(caret));
    }
    // Any other "," or "." is typed as it is: a text that is then no number ("12,3,4",
    // "1,234.56") is refused on leaving, never read as a part of it.
    if (c != event->text()[0]) {
        QKeyEvent typed(event->type(), Qt::Key_Comma, event->modifiers(), QString(c), event->isAutoRepeat(),
                        ushort(event->count()));
        QxEdit::keyPressEvent(&typed);
        event->setAccepted(typed.isAccepted());
    } else {
        QxEdit::keyPressEvent(event);
    }
    if (dotTypesComma && selStart < text().size() && text()[selStart] == greek::DecimalSeparator)
        g_dotComma = {this, selStart};
}

void TEditReal::textWasChanged() {
    // Empty, "-", a lone "," and any other text that is no number yet give 0; so does a stored
    // amount the reading refuses, shown as it stands.
    m_value = keepsStored() ? 0 : greek::readTyped(text()).value_or(0);
    // The "," the key "." typed is no longer where it was typed (deleted, the text replaced).
    if (g_dotComma.field == this && (g_dotComma.at >= text().size() || text()[g_dotComma.at] != greek::DecimalSeparator))
        g_dotComma = {};
}

void TEditReal::enterField() {
    if (text().isEmpty() || keepsStored()) return;
    // An amount loses its thousands separators; a text that is no number (refused, the focus back
    // in the field) or that would read as another number without them is kept as it stands.
    const QString plain = withoutThousands(text());
    const auto number = greek::readTyped(text());
    if (plain != text() && number && greek::readTyped(plain) == number) setSameNumberText(plain);
}

void TEditReal::exitField() {
    if (keepsStored()) {
        // The record's amount as stored, unchanged by the clerk: kept as it stands, whatever the
        // reading says of it (the save keeps it, or refuses it by name).
        emit exited();
        return;
    }
    if (greek::isBlankNumber(text())) {
        // Nothing but blanks (an empty spreadsheet cell pasted): an empty field.
        if (!text().isEmpty()) setText(QString());
        m_value = 0;
    } else {
        const auto number = greek::readTyped(text());
        if (!isReadOnly() && (!number || !withinAmountLimit(*number))) {
            // Neither rounded, cut nor cleared: the clerk sees what was typed and mends it.
            Dialogs::message(!number         ? notANumber(text().trimmed())
                             : m_limitRefusal ? m_limitRefusal(*number)
                                              : QStringLiteral("Το ποσό ") + beyondAmountLimit(*number),
                             Icon::Warning, this);
            refuseLeaving(this);
            return;
        }
        if (number) {
            // The same number grouped again (nothing typed, or typed as shown) is no change; one
            // the decimals shown round is.
            const QString shown = formatted(*number);
            if (greek::readTyped(shown) == number)
                setSameNumberText(shown);
            else
                setText(shown);
            m_value = greek::roundShown(*number, shownDecimals());
        } else {
            setText(QString());
            m_value = 0;
        }
    }
    emit exited();
}

// ---- TEditFloat ---------------------------------------------------------------------------

TEditFloat::TEditFloat(QWidget* parent) : TEditReal(parent) {}

void TEditFloat::setDecimalDigits(int digits) { m_decimalDigits = digits < 0 ? 0 : digits; }

QString TEditFloat::formatted(double value) const {
    QString shown = TEditReal::formatted(value);
    for (int i = 0; i < m_decimalDigits - 2 && shown.endsWith(u'0'); ++i) shown.chop(1);
    return shown;
}

// ---- TEditAFM -----------------------------------------------------------------------------

TEditAFM::TEditAFM(QWidget* parent) : QxEdit(parent) { keepLook(); }

QString TEditAFM::invalidHint() { return QStringLiteral("Το ΑΦΜ που δώσατε δεν είναι σωστό"); }

void TEditAFM::keepLook() {
    m_ownPalette = testAttribute(Qt::WA_SetPalette);
    m_ownFont = testAttribute(Qt::WA_SetFont);
    m_palette = palette();
    m_font = font();
    m_toolTip = toolTip();
}

void TEditAFM::restoreLook() {
    // A look the field inherited is inherited again, so later changes of its window reach it.
    setPalette(m_ownPalette ? m_palette : QPalette());
    setFont(m_ownFont ? m_font : QFont());
    setToolTip(m_toolTip);
    m_marked = false;
}

void TEditAFM::markInvalid() {
    QPalette red = palette();
    red.setColor(QPalette::Base, Qt::red);
    red.setColor(QPalette::Text, Qt::white);
    setPalette(red);
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);
    setToolTip(invalidHint());
    m_marked = true;
}

void TEditAFM::textWasChanged() {
    // A text set in code (the next record) is not the number the mark was about.
    if (m_marked && !hasFocus()) restoreLook();
}

void TEditAFM::enterField() {
    if (m_marked)
        restoreLook();
    else
        keepLook();
}

void TEditAFM::exitField() {
    const QString number = text().trimmed();
    if (number != text()) setText(number);
    emit exited();
    if (IsValidAFM(text())) {
        if (m_marked) restoreLook();
    } else if (!m_marked) {
        markInvalid();
    }
}

// ---- TMaskEditDate ------------------------------------------------------------------------

namespace {
// "0" is an optional digit, "\\2\\0" the fixed year digits, "_" the blank shown.
const QString kDocumentMask = QStringLiteral("00/00/\\2\\000;_");
const QString kFullYearMask = QStringLiteral("00/00/0000;_");

}  // namespace

TMaskEditDate::TMaskEditDate(QWidget* parent) : QxEdit(parent) {
    setInputMask(kDocumentMask);
    m_givenHeld = held();
    // An edit of the clerk's (typed, cut, pasted) is a new step: what was undone is not done again.
    connect(this, &QLineEdit::textEdited, this, [this] { m_redoSteps.clear(); });
}

QString TMaskEditDate::normalized(const QString& shown, bool fullYear) { return readTypedDate(shown, fullYear); }

QString TMaskEditDate::dateRefusal(const QString& shown, bool fullYear) { return typedDateRefusal(shown, fullYear); }

QString TMaskEditDate::shownDate() const {
    return m_pasteShown ? readPastedDate(pastedText(text()), !m_fullYear) : normalized(displayText(), m_fullYear);
}

const QString& TMaskEditDate::mask() const { return m_fullYear ? kFullYearMask : kDocumentMask; }

void TMaskEditDate::maskAgain() {
    if (!m_pasteShown) return;
    m_pasteShown = false;
    clear();  // not read through the mask
    setInputMask(mask());
}

void TMaskEditDate::setDateStr(const QString& date) { give(date, storedDateShown(date)); }

void TMaskEditDate::setShownDate(const QString& shown) { give(shownDateStored(shown), shown); }

void TMaskEditDate::give(const QString& stored, const QString& shown) {
    m_dateStr = stored;
    m_givenStored = stored;
    m_givenShown = shown;
    forgetSteps();
    // A year the fixed "20" cannot show is shown whole.
    if (isShownDateForm(shown) && !m_fullYear && shown.mid(6, 2) != QLatin1String("20")) m_fullYear = true;
    showGiven();
}

void TMaskEditDate::showGiven() {
    if (isShownDateForm(m_givenShown) || m_givenShown.trimmed().isEmpty()) {
        maskAgain();
        if (inputMask() != mask()) setInputMask(mask());
        setText(isShownDateForm(m_givenShown) ? m_givenShown : QString());
    } else {
        // No date form: shown as it stands, as a pasted text that is no date is.
        if (!m_pasteShown) {
            m_pasteShown = true;
            setInputMask(QString());
        }
        setText(m_givenShown);
    }
    m_givenHeld = held();
}

void TMaskEditDate::setFullYear(bool on) {
    if (on == m_fullYear) return;
    m_fullYear = on;
    // The date held shown again in the other mask, as a record shown anew.
    give(m_dateStr, storedDateShown(m_dateStr));
}

bool TMaskEditDate::untouched() const { return held() == m_givenHeld; }

QString TMaskEditDate::shownDateToKeep() const { return untouched() ? m_givenShown : shownDate(); }

QString TMaskEditDate::DateStrToKeep() const { return untouched() ? m_givenStored : shownDateStored(shownDate()); }

QString TMaskEditDate::shownRefusal() const {
    if (!m_pasteShown) return dateRefusal(displayText(), m_fullYear);
    const QString pasted = pastedText(text());
    const QString refusal = pastedDateRefusal(pasted, !m_fullYear);
    // A record's text of no date form, shown as it stands: no date to keep, though a paste of it
    // would be read as one.
    if (refusal.isEmpty() && untouched() && !pasted.isEmpty()) return unformedDateRefusal(pasted);
    return refusal;
}

bool TMaskEditDate::refuseUnreadable() {
    if (!isEnabled() || isReadOnly()) return false;
    const QString refusal = shownRefusal();
    if (refusal.isEmpty()) return false;
    Dialogs::message(refusal, Icon::Warning, this);
    refuseLeaving(this);
    return true;
}

// ---- Undo: what the field held, never an empty field it did not hold ----
// Setting the mask aside or back (a paste shown as pasted, a date pasted over it) empties the
// line edit and its history, so a paste is a step of the field's own: what the keys typed before
// it showed and what the field held just before it are kept here, and the line edit's history
// (the keys typed since) starts after it.

TMaskEditDate::Held TMaskEditDate::held() const { return {m_pasteShown ? text() : displayText(), m_pasteShown}; }

void TMaskEditDate::showHeld(const Held& h) {
    if (h.pasteShown && !m_pasteShown) {
        m_pasteShown = true;
        setInputMask(QString());
    } else if (!h.pasteShown) {
        maskAgain();
    }
    // Set whole, blanks and all: the history starts again here. Selected as on entering, so that
    // what is typed next replaces it.
    setText(h.text);
    selectWhole(this);
}

QList<TMaskEditDate::Held> TMaskEditDate::typedSteps() {
    QList<Held> steps;
    if (!isUndoAvailable()) return steps;
    // Walked back and forth again without a word to the window: the text ends as it was.
    const QSignalBlocker quiet(this);
    const Held now = held();
    const int cursor = cursorPosition();
    while (isUndoAvailable() && steps.size() < 1000) {
        undo();
        steps.prepend(held());
    }
    while (held() != now && isRedoAvailable()) redo();
    if (held() != now) setText(now.text);  // the text as it was, whatever the history's groups
    setCursorPosition(cursor);
    return steps;
}

QList<TMaskEditDate::Held> TMaskEditDate::typedRedoSteps() {
    QList<Held> steps;
    if (!isRedoAvailable()) return steps;
    const QSignalBlocker quiet(this);
    const Held now = held();
    const int cursor = cursorPosition();
    while (isRedoAvailable() && steps.size() < 1000) {
        redo();
        steps.append(held());
    }
    while (held() != now && isUndoAvailable()) undo();
    if (held() != now) setText(now.text);
    setCursorPosition(cursor);
    return steps;
}

void TMaskEditDate::stepTaken(QList<Held> steps, const Held& before) {
    const Held now = held();
    // The line edit's history starts after the step (its text set again as it stands).
    const int cursor = cursorPosition();
    setText(now.text);
    setCursorPosition(cursor);
    if (now != before) steps.push_back(before);
    for (const Held& h : std::as_const(steps))
        if (m_undoSteps.isEmpty() || m_undoSteps.constLast() != h) m_undoSteps.push_back(h);
    if (!steps.isEmpty()) m_redoSteps.clear();
}

bool TMaskEditDate::canUndo() const { return isUndoAvailable() || !m_undoSteps.isEmpty(); }

bool TMaskEditDate::canRedo() const { return isRedoAvailable() || !m_redoSteps.isEmpty(); }

void TMaskEditDate::undoStep() {
    if (isReadOnly()) return;
    // The keys typed since the last step, as the line edit takes them back.
    if (isUndoAvailable()) {
        undo();
        return;
    }
    if (m_undoSteps.isEmpty()) return;
    // The keys undone since the step before are done again after it: the line edit's history,
    // which the step before starts anew, passes them on to the field's own.
    const QList<Held> keysAgain = typedRedoSteps();
    for (auto it = keysAgain.crbegin(); it != keysAgain.crend(); ++it)
        if (m_redoSteps.isEmpty() || m_redoSteps.constLast() != *it) m_redoSteps.push_back(*it);
    m_redoSteps.push_back(held());
    showHeld(m_undoSteps.takeLast());
}

void TMaskEditDate::redoStep() {
    if (isReadOnly()) return;
    if (isRedoAvailable()) {
        redo();
        return;
    }
    if (m_redoSteps.isEmpty()) return;
    m_undoSteps.push_back(held());
    showHeld(m_redoSteps.takeLast());
}

void TMaskEditDate::forgetSteps() {
    m_undoSteps.clear();
    m_redoSteps.clear();
}

void TMaskEditDate::takePaste(const QString& clipboard) {
    if (isReadOnly() || clipboard.isEmpty()) return;
    // A paste goes to the field the clerk is in (a drop on another field enters it first), and
    // not while the field left refuses its leaving: the focus goes back there.
    if (!hasFocus()) setFocus(Qt::OtherFocusReason);
    if (!isInside()) return;
    const QList<Held> typed = typedSteps();
    const Held before = held();
    const QString pasted = pastedText(clipboard);
    const QString date = readPastedDate(pasted, !m_fullYear);
    if (!date.isEmpty() || pasted.isEmpty()) {
        // The whole field becomes the date pasted (blanks: empty), as an edit of the clerk's.
        maskAgain();
        selectAll();
        insert(date);
        stepTaken(typed, before);
        return;
    }
    // No date the field takes: shown as pasted, the mask set aside so that none of it is dropped,
    // mixed into what the field held or read as another date. Leaving refuses it, naming it,
    // until it is mended (read as a paste is) or typed over.
    if (!m_pasteShown) {
        m_pasteShown = true;
        setInputMask(QString());
    }
    selectAll();
    insert(pasted);
    stepTaken(typed, before);
}

void TMaskEditDate::keyPressEvent(QKeyEvent* event) {
    // Ctrl+V, Shift+Insert: the clipboard replaces the whole field, whatever the caret.
    if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
        takePaste(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        event->accept();
        return;
    }
    // Ctrl+Z, Ctrl+Shift+Z (and Ctrl+Y, which reaches the field as Ctrl+Shift+Z): the field's own
    // history (above).
    if (event->matches(QKeySequence::Undo) && !isReadOnly()) {
        undoStep();
        event->accept();
        return;
    }
    if (isRedoKey(event) && !isReadOnly()) {
        redoStep();
        event->accept();
        return;
    }
    // A pasted text shown as pasted, typed over whole (or emptied): the date is typed through the
    // mask, as always; an undo gives the pasted text back. Typed into, the text is mended as it
    // stands.
    if (m_pasteShown && !typedChar(event).isNull() && selectedText() == text()) {
        const QList<Held> typed = typedSteps();
        const Held before = held();
        maskAgain();
        QxEdit::keyPressEvent(event);
        stepTaken(typed, before);
        return;
    }
    // "20" typed as the start of a four-digit year: the year takes the digits that follow, which
    // the full field would drop.
    const QString shown = displayText();
    if (!m_pasteShown && !m_fullYear && !hasSelectedText() && cursorPosition() == shown.size() &&
        shown.mid(8, 2) == QStringLiteral("20") && isDigit(typedChar(event)))
        setSelection(8, 2);
    QxEdit::keyPressEvent(event);
}

void TMaskEditDate::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the desktop's selection, where the desktop has one.
    if (event->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
        takePaste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
        return;
    }
    QxEdit::mouseReleaseEvent(event);
}

void TMaskEditDate::contextMenuEvent(QContextMenuEvent* event) {
    // The field's editing menu, its «Paste» the field's own (Qt's menu connects it by the slot's
    // name).
    QMenu* menu = createStandardContextMenu();
    if (!menu) return;
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Its «Αναίρεση» and «Ακύρωση αναίρεσης» are the field's own history's, as Ctrl+Z and Ctrl+Y.
    for (QAction* a : menu->actions()) {
        if (QObject::disconnect(a, SIGNAL(triggered()), this, SLOT(paste()))) {
            connect(a, &QAction::triggered, this, [this] { takePaste(QGuiApplication::clipboard()->text()); });
        } else if (QObject::disconnect(a, SIGNAL(triggered()), this, SLOT(undo()))) {
            a->setEnabled(!isReadOnly() && canUndo());
            connect(a, &QAction::triggered, this, [this] { undoStep(); });
        } else if (QObject::disconnect(a, SIGNAL(triggered()), this, SLOT(redo()))) {
            a->setEnabled(!isReadOnly() && canRedo());
            connect(a, &QAction::triggered, this, [this] { redoStep(); });
        }
    }
    menu->popup(event->globalPos());
}

void TMaskEditDate::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    if (isReadOnly() || !data || !data->hasText()) {
        QxEdit::dropEvent(event);
        return;
    }
    // A dropped text is a paste; it is copied, never moved out of where it came from.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    QDragLeaveEvent dragEnded;  // the drop caret goes
    QxEdit::dragLeaveEvent(&dragEnded);
    takePaste(data->text());
}

void TMaskEditDate::exitField() {
    if (untouched()) {
        // The record's date as the window gave it, unchanged by the clerk: kept as it stands,
        // whatever the reading says of it (a save stores what the window shows).
        m_dateStr = m_givenStored;
        emit exited();
        return;
    }
    if (m_pasteShown) {
        // A pasted text shown as pasted, read as a paste is: a date (mended) or blanks are shown in
        // the mask again; anything else is refused, naming it, and stays as it stands.
        const QString pasted = pastedText(text());
        if (!isReadOnly() && !pastedDateRefusal(pasted, !m_fullYear).isEmpty()) {
            Dialogs::message(pastedDateRefusal(pasted, !m_fullYear), Icon::Warning, this);
            refuseLeaving(this);
            return;
        }
        const QString date = readPastedDate(pasted, !m_fullYear);
        maskAgain();
        setText(date);
    }
    if (!isReadOnly()) {
        // Neither emptied nor read as another date: the clerk sees what was typed and mends it.
        if (const QString refusal = dateRefusal(displayText(), m_fullYear); !refusal.isEmpty()) {
            Dialogs::message(refusal, Icon::Warning, this);
            refuseLeaving(this);
            return;
        }
    }
    const QString date = shownDate();
    setText(date);
    m_dateStr = date.isEmpty() ? QString() : FlipDateOrder(date);
    emit exited();
}

DateRangeRow makeDateRangeRow() {
    DateRangeRow r;
    r.layout = new QGridLayout;
    r.start = new TMaskEditDate;
    r.start->setObjectName(QStringLiteral("edStartDate"));
    r.end = new TMaskEditDate;
    r.end->setObjectName(QStringLiteral("edEndDate"));
    r.fromLabel = new QLabel(QStringLiteral("Να περιληφθούν κινήσεις από :"));
    r.toLabel = new QLabel(QStringLiteral("Έως :"));
    r.layout->addWidget(r.fromLabel, 0, 0);
    r.layout->addWidget(r.start, 0, 1);
    r.layout->addWidget(r.toLabel, 0, 2);
    r.layout->addWidget(r.end, 0, 3);
    return r;
}

}  // namespace vlt
