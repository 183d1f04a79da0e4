#pragma once
// Every message, question, input and file box of the program goes through this service, and
// every modal window is run through execModal, so that tests can answer them.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace vlt {

enum class Icon { Information, Warning, Error, Question };
// YesNoDefaultNo: Yes and No with No as the default button (a question whose Yes loses data).
enum class Buttons { Ok, YesNo, YesNoCancel, OkCancel, YesNoDefaultNo };
enum class Answer { Ok, Yes, No, Cancel };

class DialogService {
public:
    virtual ~DialogService() = default;
    virtual void message(QWidget* parent, const QString& text, Icon icon) = 0;
    virtual Answer ask(QWidget* parent, const QString& text, Buttons buttons) = 0;
    // nullopt when cancelled. password: the typed characters are not shown.
    virtual std::optional<QString> input(QWidget* parent, const QString& title, const QString& label,
                                         const QString& text, bool password) = 0;
    virtual QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) = 0;
    // Runs a modal window and returns its result code (QDialog::Accepted / Rejected).
    virtual int execModal(QDialog& dialog) = 0;
};

// The QMessageBox/QFileDialog implementation, with Greek button texts and the title of
// Dialogs::title().
class WidgetDialogService : public DialogService {
public:
    void message(QWidget* parent, const QString& text, Icon icon) override;
    Answer ask(QWidget* parent, const QString& text, Buttons buttons) override;
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& label, const QString& text,
                                 bool password) override;
    QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) override;
    int execModal(QDialog& dialog) override;
};

namespace Dialogs {
void install(std::unique_ptr<DialogService> service);
// The title of every message and question box: the application's title ("Veltrano" until the
// start-up sets it).
void setTitle(const QString& title);
QString title();
DialogService& service();

void message(const QString& text, Icon icon = Icon::Information, QWidget* parent = nullptr);
void error(const QString& text, QWidget* parent = nullptr);
Answer ask(const QString& text, Buttons buttons = Buttons::YesNo, QWidget* parent = nullptr);
std::optional<QString> input(const QString& title, const QString& label, const QString& text = {},
                             bool password = false, QWidget* parent = nullptr);
QString openFile(const QString& title, const QString& dir, const QString& filter, QWidget* parent = nullptr);
QString saveFile(const QString& title, const QString& dir, const QString& filter, QWidget* parent = nullptr);
QString chooseFolder(const QString& title, const QString& dir, QWidget* parent = nullptr);
// Runs a modal window through the service; once it has closed the focus is back in the window
// underneath: on the widget that had it, or, where that one is gone or hidden (a window the
// modal one closed), on the dialog's parent window, which is made active again.
int execModal(QDialog& dialog);
// What execModal does after the modal window: before is the widget that had the focus,
// underneath the parent's window. Nothing when the focus already is where it was.
void giveFocusBack(QWidget* before, QWidget* underneath);
// Work run after every box and modal window of the service has closed, the focus back in the
// window underneath: the edit layer installs it, so that the field given the focus back is
// entered again (its whole text selected, as a Tab into it selects it).
void setAfterModal(std::function<void()> work);
}  // namespace Dialogs

}  // namespace vlt
