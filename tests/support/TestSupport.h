#pragma once
// Shared test support: a scripted dialog service, and a fresh data root with an open data module.
#include <QDialog>
#include <QPoint>
#include <QQueue>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <functional>
#include <memory>
#include <string>

class QLineEdit;

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/Dialogs.h"
#include "platform/report/Report.h"

namespace vlt::test {

// Records every message and answers questions, inputs and modal windows from queues.
// A question or modal window with nothing queued fails the test and is answered "Cancel".
class ScriptedDialogs : public DialogService {
public:
    QStringList messages;   // every message and question text, in order
    QQueue<Answer> answers;
    QList<Buttons> asked;   // the buttons of every question, in order
    QQueue<std::optional<QString>> inputs;
    QQueue<QString> files;
    // Handlers for modal windows, in order: each gets the window and returns its result.
    QQueue<std::function<int(QDialog&)>> modals;

    void message(QWidget*, const QString& text, Icon) override;
    Answer ask(QWidget*, const QString& text, Buttons) override;
    std::optional<QString> input(QWidget*, const QString&, const QString& label, const QString&, bool) override;
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override;
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override;
    QString chooseFolder(QWidget*, const QString&, const QString&) override;
    int execModal(QDialog& dialog) override;

    void reset();
};

// The scripted service installed by the test main.
ScriptedDialogs& dialogs();
// Makes the service the one the program's boxes reach (null: the scripted one again); returns the
// one they reached before.
DialogService* setActiveDialogs(DialogService* service);

// For the length of its scope, every message and question box of the program is a real modal
// QMessageBox (the program's own boxes, each running its own event loop), answered by a click on
// the button of its answer delivered through the window system, as a person clicks: a question
// takes the answer queued in dialogs() («Άκυρο», or «Όχι» where there is none, when nothing is
// queued, which fails the test), a message its «Εντάξει». The texts and buttons are recorded in
// dialogs() as the scripted service records them; inputs, files and modal windows are still
// answered from its queues. With clickAsDesktop, the release of a click whose press opened a box
// reaches the window system while that box is up, as on a desktop.
class RealBoxes {
public:
    RealBoxes();
    ~RealBoxes();
    RealBoxes(const RealBoxes&) = delete;
    RealBoxes& operator=(const RealBoxes&) = delete;
    // How many boxes were shown (and answered by a click) in its scope.
    int shown() const;
};

// Clicks the middle of the widget as the desktop delivers a click: the press and then the release
// through the window system, to the widget of the window under the pointer (a modal box blocks
// them as it blocks a person's). Under RealBoxes, a box the press opens gets the release while it
// is up (the window underneath does not, as on a desktop) and is then answered.
void clickAsDesktop(QWidget* w, Qt::MouseButton button = Qt::LeftButton);
// The same at a point of the widget (its own coordinates): a part it draws itself, such as the close
// button of an MDI window's title bar.
void clickAsDesktopAt(QWidget* w, QPoint local, Qt::MouseButton button = Qt::LeftButton);
// Whether a RealBoxes is in scope.
bool realBoxes();
// A click of the left button on the middle of the widget: through the window system
// (clickAsDesktop) while a RealBoxes is in scope, else straight to the widget (QTest::mouseClick),
// so that one test runs both ways.
void click(QWidget* w);

// Every address the program asked the desktop to open, in order (nothing is really opened);
// emptied before each test.
QList<QUrl>& openedUrls();

// A temporary data root (also the working directory) with its own work folder, an open data
// module and a session of its own made current.
class DataRoot {
public:
    DataRoot();
    // A data root whose files start as copies of those of model, a folder saveModel filled (none:
    // a new data root as above): the program opens them as the files of a data root that exists.
    // For a test that makes many alike, which then need not make the same databases again for each.
    explicit DataRoot(const QString& model);
    ~DataRoot();
    // Saves a copy of every database file of the data root into folder, each at its place under the
    // root (SQLite's own copy), as a model for DataRoot(model).
    void saveModel(const QString& folder);
    QString path() const { return m_dir.path(); }
    QString workFolder() const { return m_dir.path() + QStringLiteral("/work"); }
    TdmTables& dm() { return *m_dm; }
    Database& db() { return m_dm->db(); }
    Session& session() { return m_session; }
    // Creates the company folder and its tables, and binds them (fiscal year 0).
    void createCompany(const QString& afm);
    // Creates the fiscal-year folder and its tables, sets it active and rebinds.
    void createYear(const QString& afm, int code);
    // Makes the named user, with the given rights letter, the session's signed-in user.
    void signIn(const QString& rights, const QString& userName = QStringLiteral("maria")) {
        m_session.CurrentUser.UserName = userName;
        m_session.CurrentUser.Rights = rights;
    }

private:
    void open();

    QTemporaryDir m_dir;
    QString m_oldCwd;
    Session m_session;
    Session* m_prevSession = nullptr;
    std::unique_ptr<TdmTables> m_dm;
};

// The repository's folder (VELTRANO_SOURCE_DIR, or found from this source file's place), or an
// empty text when neither holds the repository.
QString repositoryRoot();

// The folder of the tax authority's published schemas that some tests validate against
// (mydata-xsd/, myf/): VELTRANO_SHARED_REFERENCE when set, else "../shared/reference" beside the
// repository. Empty when that folder does not exist: those cases are then skipped.
QString sharedReference();

// A UTF-8 literal (the Greek texts the tests compare) as a QString.
inline QString u8(const char* text) { return QString::fromUtf8(text); }
// A text as a standard string, for failure messages and comparisons with narrow literals.
inline std::string str(const QString& text) { return text.toStdString(); }

// Shows the window, lets it lay itself out and draws it; when VELTRANO_SCREENSHOTS names a folder
// (scripts/screenshot.sh, under a virtual display) the picture is saved there under `name`.
void saveScreenshot(QWidget& w, const QString& name);

// Whether pdftotext (poppler-utils) is on the machine.
bool havePdfToText();
// The text of a PDF as pdftotext lays it out, one entry per page; empty when pdftotext is missing.
QStringList pdfPages(const QString& pdf);

// Sends each character of the text to the widget as a typed key.
void type(QWidget* w, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Enters the text into the widget as a clerk does: typed key by key, or pasted (through the
// clipboard, Ctrl+V).
void typeOrPaste(QWidget* w, const QString& text, bool pasted);
// Pastes the text into the focused widget as a clerk does: through the clipboard, Ctrl+V.
void ctrlV(const QString& text);

// Where the caret of a line edit stands as the clerk types or pastes: put there by Home, by a click
// inside the text, by End, or a selection made by that click and Shift+End.
enum class Caret { Home, ClickInside, End, SelectionToEnd };
inline constexpr Caret kCarets[] = {Caret::Home, Caret::ClickInside, Caret::End, Caret::SelectionToEnd};
const char* caretName(Caret c);
// The point of the line edit where a click puts the caret at the position (its middle when none does).
QPoint caretPoint(QLineEdit* e, int position);
// Places the caret of the line edit the focus is in as the clerk does (the click inside lands at
// position `inside`).
void placeCaret(QLineEdit* e, Caret c, int inside = 4);
// Sends one key press to the widget.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Turns the mouse wheel over the middle of w by notches (negative: towards the user, down the
// page), as the desktop delivers it: to the child of w's window under the pointer, as an event of
// the window system, which the application passes on to the parents while they leave it.
// True when some widget took it.
bool turnWheel(QWidget* w, int notches);
// What the tooltip shows when the pointer rests on the widget (the tip hidden again after).
QString hoverTip(QWidget* w);

// Rows for a report at the sizes a large company's year reaches: every amount cell holds a
// 12-digit amount (negative in every other row; up to six rows sum to 12 digits too), every text
// cell a short word, the group key cell the given key. A report laid out with them shows whether
// it cuts an amount or a caption.
QList<QStringList> largeAmountRows(const report::Report& r, int count = 4, const QString& key = QStringLiteral("1"));

}  // namespace vlt::test
