/*
 * Sends every message, question, input and file box of the program through one replaceable
 * DialogService, held in a function-local static that service() fills with a WidgetDialogService
 * on first use unless install() has set another. The wrapper functions in Dialogs run each box
 * through thenAfterModal, so the installed after-modal work runs once the box has closed.
 * execModal notes the focus before a modal window runs, puts it back with giveFocusBack
 * afterwards, and only then runs that work. Three statics are shared by all calls: the box title,
 * the service and the after-modal work.
 */
#include "platform/Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace vlt {

namespace {
// Built on the first call and kept for the program's life; setTitle overwrites it, and every box
// built afterwards reads the new text.
QString& titleSlot() {
    static QString t = QStringLiteral("Veltrano");
    return t;
}

// Empty until install() or the first service() call; install(nullptr) empties it again, and the
// next service() call then creates a WidgetDialogService.
std::unique_ptr<DialogService>& slot() {
    static std::unique_ptr<DialogService> s;
    return s;
}

// An empty function means no work runs after a box.
std::function<void()>& afterModalSlot() {
    static std::function<void()> work;
    return work;
}

// Runs the box or modal window, then the work installed for after it.
template <class Run>
auto thenAfterModal(Run run) {
    // The destructor runs after run() has returned, so the box is already closed and its result
    // already computed when the work runs. It also runs when run() throws. The slot is read at
    // that moment, so work installed while the box was open is the work that runs.
    struct After {
        ~After() {
            if (afterModalSlot()) afterModalSlot()();
        }
    } after;
    return run();
}

// Error maps to Qt's Critical icon; a value outside the enum falls through to Information.
QMessageBox::Icon qtIcon(Icon i) {
    switch (i) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Error: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    }
    return QMessageBox::Information;
}
}  // namespace

// NoButton keeps Qt's own button texts out, so the single Greek accept button is the only one
// shown.
void WidgetDialogService::message(QWidget* parent, const QString& text, Icon icon) {
    QMessageBox box(qtIcon(icon), Dialogs::title(), text, QMessageBox::NoButton, parent);
    box.addButton(QStringLiteral("Εντάξει"), QMessageBox::AcceptRole);
    box.exec();
}

Answer WidgetDialogService::ask(QWidget* parent, const QString& text, Buttons buttons) {
    QMessageBox box(QMessageBox::Question, Dialogs::title(), text, QMessageBox::NoButton, parent);
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    switch (buttons) {
    case Buttons::Ok: ok = box.addButton(QStringLiteral("Εντάξει"), QMessageBox::AcceptRole); break;
    case Buttons::OkCancel:
        ok = box.addButton(QStringLiteral("Εντάξει"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("Άκυρο"), QMessageBox::RejectRole);
        break;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
        yes = box.addButton(QStringLiteral("Ναι"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Όχι"), QMessageBox::NoRole);
        if (buttons == Buttons::YesNoDefaultNo) box.setDefaultButton(no);
        break;
    case Buttons::YesNoCancel:
        yes = box.addButton(QStringLiteral("Ναι"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("Όχι"), QMessageBox::NoRole);
        cancel = box.addButton(QStringLiteral("Άκυρο"), QMessageBox::RejectRole);
        break;
    }
    // Escape clicks Cancel where there is one, otherwise No; an Ok-only box sets no escape button.
    if (cancel) box.setEscapeButton(cancel);
    else if (no) box.setEscapeButton(no);
    box.exec();
    // A clicked button that matches none of the remembered pointers falls through to the default
    // below.
    auto* c = box.clickedButton();
    if (c && c == yes) return Answer::Yes;
    if (c && c == no) return Answer::No;
    if (c && c == ok) return Answer::Ok;
    // For example, a YesNo box closed without a matching button gives No, while an Ok or OkCancel
    // box closed that way gives Cancel.
    return buttons == Buttons::YesNo || buttons == Buttons::YesNoDefaultNo ? Answer::No : Answer::Cancel;
}

std::optional<QString> WidgetDialogService::input(QWidget* parent, const QString& title, const QString& label,
                                                  const QString& text, bool password) {
    QInputDialog d(parent);
    d.setWindowTitle(title);
    d.setLabelText(label);
    d.setTextValue(text);
    d.setTextEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    d.setOkButtonText(QStringLiteral("Εντάξει"));
    d.setCancelButtonText(QStringLiteral("Άκυρο"));
    // Any result other than Accepted is nullopt; an accepted empty field gives an empty string,
    // not nullopt.
    if (d.exec() != QDialog::Accepted) return std::nullopt;
    return d.textValue();
}

// Qt's static file functions return an empty string when the user cancels.
QString WidgetDialogService::openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString WidgetDialogService::saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, dir, filter);
}

QString WidgetDialogService::chooseFolder(QWidget* parent, const QString& title, const QString& dir) {
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

int WidgetDialogService::execModal(QDialog& dialog) { return dialog.exec(); }

namespace Dialogs {
// Replaces and destroys any earlier service.
void install(std::unique_ptr<DialogService> s) { slot() = std::move(s); }
void setTitle(const QString& title) { titleSlot() = title; }
QString title() { return titleSlot(); }
DialogService& service() {
    if (!slot()) slot() = std::make_unique<WidgetDialogService>();
    return *slot();
}
void setAfterModal(std::function<void()> work) { afterModalSlot() = std::move(work); }
void message(const QString& text, Icon icon, QWidget* parent) {
    thenAfterModal([&] { service().message(parent, text, icon); });
}
void error(const QString& text, QWidget* parent) { message(text, Icon::Error, parent); }
Answer ask(const QString& text, Buttons buttons, QWidget* parent) {
    return thenAfterModal([&] { return service().ask(parent, text, buttons); });
}
std::optional<QString> input(const QString& title, const QString& label, const QString& text, bool password,
                             QWidget* parent) {
    return thenAfterModal([&] { return service().input(parent, title, label, text, password); });
}
QString openFile(const QString& title, const QString& dir, const QString& filter, QWidget* parent) {
    return thenAfterModal([&] { return service().openFile(parent, title, dir, filter); });
}
QString saveFile(const QString& title, const QString& dir, const QString& filter, QWidget* parent) {
    return thenAfterModal([&] { return service().saveFile(parent, title, dir, filter); });
}
QString chooseFolder(const QString& title, const QString& dir, QWidget* parent) {
    return thenAfterModal([&] { return service().chooseFolder(parent, title, dir); });
}
int execModal(QDialog& dialog) {
    // QPointer turns a widget deleted while the modal window runs into null instead of a dangling
    // pointer. The parent's window is taken before the run for the same reason.
    const QPointer<QWidget> before = QApplication::focusWidget();
    const QPointer<QWidget> underneath = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = service().execModal(dialog);
    // A focus inside the closed window itself counts as none.
    QWidget* had = before && before->window() != dialog.window() ? before.data() : nullptr;
    giveFocusBack(had, underneath.data());
    // Runs after the focus is restored, so the work finds the field that got the focus back.
    // Unlike thenAfterModal, it is skipped if the run throws.
    if (afterModalSlot()) afterModalSlot()();
    return result;
}

void giveFocusBack(QWidget* before, QWidget* underneath) {
    QWidget* now = QApplication::focusWidget();
    // Nothing is done when the focus and the active window are already where they were, so no
    // window is re-activated.
    if (before && now == before && QApplication::activeWindow() == before->window()) return;
    if (!before && now && underneath && now->window() == underneath && QApplication::activeWindow() == underneath)
        return;
    QWidget* target = nullptr;
    // A widget that has been hidden or disabled cannot take the focus, so the window underneath
    // takes it instead.
    if (before && before->isVisible() && before->isEnabled()) {
        target = before;
    } else if (underneath && underneath->isVisible()) {
        // The widget that had the focus went with the modal window's work: the window underneath
        // takes it, on its own focus child where it still has one.
        QWidget* child = underneath->focusWidget();
        target = child && child->isVisible() && child->isEnabled() ? child : underneath;
    }
    // With neither widget usable, the focus is left where it is.
    if (!target) return;
    // Activating first matters because setFocus on a widget in an inactive window only takes
    // effect once that window is active.
    target->window()->activateWindow();
    target->setFocus(Qt::ActiveWindowFocusReason);
}
}  // namespace Dialogs

}  // namespace vlt
