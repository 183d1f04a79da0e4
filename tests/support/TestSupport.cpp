/*
 * Implements the test helpers. ScriptedDialogs answers the program's boxes from queues that a test
 * fills, and adds a test failure for any question, input box or modal window the test did not
 * queue an answer for. DataRoot gives a test its own temporary data root: while it lives, that
 * root is the current directory and its session is Session::current, and both are restored when it
 * is destroyed. Free functions send key, wheel, mouse and tooltip events, read PDFs back, and
 * build report rows. RealBoxes swaps in a service that shows real message boxes and clicks their
 * buttons through the window system. clickAsDesktopAt holds back a click's release so that a box
 * opened by the press can receive it.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QToolTip>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QClipboard>
#include <QLineEdit>
#include <QAbstractButton>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <utility>

namespace vlt::test {

// Messages are only recorded. Nothing is queued for them and nothing is answered.
void ScriptedDialogs::message(QWidget*, const QString& text, Icon) { messages << text; }

// The question's text goes to messages and its buttons to asked, whether or not an answer is
// queued. Answers are taken first in, first out. With none queued, the test fails and the question
// is cancelled.
Answer ScriptedDialogs::ask(QWidget*, const QString& text, Buttons buttons) {
    messages << text;
    asked << buttons;
    if (answers.isEmpty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return Answer::Cancel;
    }
    return answers.dequeue();
}

// The label is recorded as the box's text. With no queued input, the test fails and the box
// behaves as cancelled.
std::optional<QString> ScriptedDialogs::input(QWidget*, const QString&, const QString& label, const QString&, bool) {
    messages << label;
    if (inputs.isEmpty()) {
        ADD_FAILURE() << "unexpected input box: " << label.toStdString();
        return std::nullopt;
    }
    return inputs.dequeue();
}

// The three file choosers share one queue, taken in call order. An empty queue gives an empty
// path, as a cancelled chooser would, without failing the test.
QString ScriptedDialogs::openFile(QWidget*, const QString&, const QString&, const QString&) {
    return files.isEmpty() ? QString() : files.dequeue();
}
QString ScriptedDialogs::saveFile(QWidget*, const QString&, const QString&, const QString&) {
    return files.isEmpty() ? QString() : files.dequeue();
}
QString ScriptedDialogs::chooseFolder(QWidget*, const QString&, const QString&) {
    return files.isEmpty() ? QString() : files.dequeue();
}

// Each queued handler is given the dialog and returns its result code. With none queued, the test
// fails and the dialog counts as rejected.
int ScriptedDialogs::execModal(QDialog& dialog) {
    if (modals.isEmpty()) {
        ADD_FAILURE() << "unexpected modal window: " << dialog.metaObject()->className() << " "
                      << dialog.objectName().toStdString();
        return QDialog::Rejected;
    }
    auto h = modals.dequeue();
    return h(dialog);
}

// This runs at the start of each test, through the listener the test main installs, so scripted
// answers never carry over from one test to the next.
void ScriptedDialogs::reset() {
    messages.clear();
    answers.clear();
    asked.clear();
    inputs.clear();
    files.clear();
    modals.clear();
}

DataRoot::DataRoot() { open(); }

// Every file of the model, hidden ones included, is copied to the same relative place under the
// new root before open(), so the data module opens the model's data. A file that cannot be copied
// fails the test, and the copying goes on.
DataRoot::DataRoot(const QString& model) {
    if (!model.isEmpty()) {
        QDirIterator files(model, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            const QString to = m_dir.path() + QLatin1Char('/') + QDir(model).relativeFilePath(from);
            if (!QDir().mkpath(QFileInfo(to).absolutePath()) || !QFile::copy(from, to))
                ADD_FAILURE() << "the model's file " << str(from) << " was not copied to " << str(to);
        }
    }
    open();
}

// Each attached database file is copied to the same relative place under folder, so
// DataRoot(folder) can reopen it as a model. A database lying outside the root fails the test and
// is skipped.
void DataRoot::saveModel(const QString& folder) {
    const QDir root(m_dir.path());
    for (const auto& r : db().select(QStringLiteral("PRAGMA database_list"))) {
        const QString schema = r.value(1).toString(), file = r.value(2).toString();
        if (file.isEmpty()) continue;  // the temporary schema, in memory
        const QString place = root.relativeFilePath(file);
        if (place.startsWith(QLatin1String(".."))) {
            ADD_FAILURE() << "the database " << str(file) << " is outside the data root";
            continue;
        }
        const QString to = folder + QLatin1Char('/') + place;
        if (!QDir().mkpath(QFileInfo(to).absolutePath())) ADD_FAILURE() << "no folder for " << str(to);
        db().copyDatabase(schema, to);
    }
}

// The order matters. The previous directory and session are saved for the destructor, and the new
// session is current before the data module is built. dmTables is set before open(), so code
// reached during opening finds it.
void DataRoot::open() {
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    m_prevSession = &Session::current();
    Session::setCurrent(&m_session);
    m_dm = std::make_unique<TdmTables>();
    m_session.dmTables = m_dm.get();
    m_dm->open(m_dir.path(), workFolder());
}

DataRoot::~DataRoot() {
    // The data module goes first, while its session and directory are still current. Then the rest
    // is undone in the reverse order of open().
    m_dm.reset();
    Session::setCurrent(m_prevSession);
    QDir::setCurrent(m_oldCwd);
}

// For afm "123" this makes Data/123 under the root, sets the session's company to it with year
// code 0, and then binds the company tables.
void DataRoot::createCompany(const QString& afm) {
    const QString folder = QStringLiteral("Data/") + afm;
    QDir(m_dir.path()).mkpath(folder);
    m_dm->CreateCompanyFiles(folder);
    m_session.CurrentCompany.AFM = afm;
    m_session.CurrentCompany.CurrentXrisiCode = 0;
    m_dm->BindCompanyTables(afm);
}

// For afm "123" and code 1 this makes Data/123/1, makes 1 the current year, and binds the company
// tables again so they take that year.
void DataRoot::createYear(const QString& afm, int code) {
    const QString folder = QStringLiteral("Data/%1/%2").arg(afm).arg(code);
    QDir(m_dir.path()).mkpath(folder);
    m_dm->CreateXrisiFiles(folder);
    m_session.CurrentCompany.CurrentXrisiCode = code;
    m_dm->BindCompanyTables(afm);
}

// The compiler sees this file's path either whole or, when the compiler cache shortens it,
// relative to the build folder, one level above the test binary.
QString repositoryRoot() {
    // The environment variable is tried first. Then comes the folder two levels above this source
    // file, which sits in tests/support. The first candidate holding this header wins; with none,
    // the result is empty.
    QStringList candidates;
    const QString fromEnv = qEnvironmentVariable("VELTRANO_SOURCE_DIR");
    if (!fromEnv.isEmpty()) candidates.append(fromEnv);
    const QString self = QString::fromUtf8(__FILE__);
    const QString absoluteSelf =
        QDir::isAbsolutePath(self) ? self : QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/..")).filePath(self);
    candidates.append(QFileInfo(absoluteSelf).absolutePath() + QStringLiteral("/../.."));
    for (const QString& c : candidates)
        if (QFileInfo::exists(c + QStringLiteral("/tests/support/TestSupport.h")))
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    return {};
}

QString sharedReference() {
    const QString fromEnv = qEnvironmentVariable("VELTRANO_SHARED_REFERENCE");
    const QString root = repositoryRoot();
    // An environment setting wins. Otherwise the reference is looked for beside the repository
    // root. The result is empty when no root is found or the path is not a folder.
    const QString folder = !fromEnv.isEmpty() ? fromEnv
                           : root.isEmpty()   ? QString()
                                              : root + QStringLiteral("/../shared/reference");
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? QDir::cleanPath(QFileInfo(folder).absoluteFilePath())
                                                          : QString();
}

// Each character goes as its own key press with key code 0 and the character as text. It is sent
// straight to the widget, so the widget does not need focus, and no release follows.
void type(QWidget* w, const QString& text, Qt::KeyboardModifiers mods) {
    for (const QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, 0, mods, QString(c));
        QCoreApplication::sendEvent(w, &e);
    }
}

void press(QWidget* w, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QCoreApplication::sendEvent(w, &e);
}

}  // namespace vlt::test

namespace vlt::test {

bool turnWheel(QWidget* w, int notches) {
    // What the window does with the window system's wheel: the widget under the pointer gets it,
    // marked spontaneous, so that the application offers it to the parents of one that leaves it.
    QWidget* window = w->window();
    // The widget's centre in window coordinates is hit-tested, so a child drawn over the widget
    // gets the event, as it would under the pointer.
    const QPoint inWindow = w->mapTo(window, w->rect().center());
    QWidget* target = window->childAt(inWindow);
    if (!target) target = window;
    const QPointF at = target->mapFrom(window, inWindow);
    // 120 is one wheel notch. Positive notches give a positive vertical angle delta, which scrolls
    // up.
    QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&e);
    // QCoreApplication::sendEvent would clear the mark: the application's notify is what the
    // window system's delivery ends in.
    QApplication::instance()->notify(target, &e);
    return e.isAccepted();
}

// The window is shown and grabbed, and the image checked, even when no screenshot folder is set.
// Only saving depends on VELTRANO_SCREENSHOTS.
void saveScreenshot(QWidget& w, const QString& name) {
    w.show();
    QCoreApplication::processEvents();
    const QPixmap shot = w.grab();
    EXPECT_FALSE(shot.isNull());
    const QString dir = qEnvironmentVariable("VELTRANO_SCREENSHOTS");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    EXPECT_TRUE(shot.save(QDir(dir).filePath(name)));
}

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

QStringList pdfPages(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) return {};
    QProcess p;
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(60000));
    // pdftotext ends each page with a form feed, so the split leaves an empty piece after the last
    // page, which is dropped.
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

QList<QStringList> largeAmountRows(const report::Report& r, int count, const QString& key) {
    // The row is wide enough for the group key and every column's cell. A column with a negative
    // cell uses its own index. For keyCell 0 and cells −1 and 3, the width is max(1, 1, 4) = 4.
    int cells = r.group.keyCell + 1;
    for (int c = 0; c < r.columns.size(); ++c) cells = qMax(cells, (r.columns[c].cell < 0 ? c : r.columns[c].cell) + 1);
    QList<QStringList> rows;
    for (int i = 0; i < count; ++i) {
        // Each cell starts as a one-letter filler, and only amount, sum and key cells are then
        // overwritten.
        QStringList row(cells, QStringLiteral("Α"));
        for (int c = 0; c < r.columns.size(); ++c) {
            const report::Column& col = r.columns[c];
            if (col.amount || col.sum)
                row[col.cell < 0 ? c : col.cell] = i % 2 ? QStringLiteral("-1999999999,99") : QStringLiteral("4999999999,99");
        }
        if (r.group.keyCell >= 0) row[r.group.keyCell] = key;
        rows << row;
    }
    return rows;
}

QString hoverTip(QWidget* w) {
    // A tooltip help event is sent for the point (5, 5) of the widget. The tooltip shown, if any,
    // is read and hidden, so it does not linger into the next check.
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), w->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(w, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return shown;
}

}  // namespace vlt::test

// ---- Real boxes, clicked through the window system ---------------------------------------------

namespace vlt::test {
namespace {

// A click whose press went through and whose release waits for the box the press opened.
struct PendingRelease {
    QPointer<QWindow> window;
    QPoint at;
    Qt::MouseButton button = Qt::LeftButton;
};
// This is set by clickAsDesktopAt just before the press. It is taken either by a box's answering
// timer or, when no box came up, right after the press.
PendingRelease g_pendingRelease;

// Presses and releases the button of the window at the point, through the window system.
void windowClick(QWindow* window, QPoint at, Qt::MouseButton button) {
    QTest::mousePress(window, button, Qt::NoModifier, at);
    QTest::mouseRelease(window, button, Qt::NoModifier, at);
}

QPoint middleInWindow(QWidget* w) { return w->mapTo(w->window(), w->rect().center()); }

class RealDialogs : public DialogService {
public:
    // Counts the boxes that came up and were answered, for RealBoxes::shown.
    int shown = 0;

    void message(QWidget* parent, const QString& text, Icon icon) override {
        dialogs().messages << text;
        // The active window is noted before the box takes over, so it can be made active again
        // afterwards.
        const QPointer<QWidget> underneath = QApplication::activeWindow();
        // The click is scheduled before the blocking call, since the call only returns once the
        // box's own event loop is answered.
        answerWhenUp({QStringLiteral("Εντάξει")}, text);
        WidgetDialogService().message(parent, text, icon);
        activateAgain(underneath);
    }

    Answer ask(QWidget* parent, const QString& text, Buttons buttons) override {
        dialogs().messages << text;
        dialogs().asked << buttons;
        // The scripted answer only chooses which caption gets clicked. An empty queue fails the
        // test and cancels.
        Answer answer = Answer::Cancel;
        if (dialogs().answers.isEmpty()) ADD_FAILURE() << "unexpected question: " << text.toStdString();
        else answer = dialogs().answers.dequeue();
        QStringList captions;
        switch (answer) {
        case Answer::Yes: captions << QStringLiteral("Ναι"); break;
        case Answer::No: captions << QStringLiteral("Όχι"); break;
        case Answer::Ok: captions << QStringLiteral("Εντάξει"); break;
        // For Cancel, both captions are tried in this order, and the first one found among the
        // box's buttons is clicked.
        case Answer::Cancel: captions << QStringLiteral("Άκυρο") << QStringLiteral("Όχι"); break;
        }
        const QPointer<QWidget> underneath = QApplication::activeWindow();
        answerWhenUp(captions, text);
        // The answer returned is what the real box gave back for the clicked button.
        const Answer given = WidgetDialogService().ask(parent, text, buttons);
        activateAgain(underneath);
        return given;
    }

    // Input boxes, file choosers and modal windows still come from the scripted queues.
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& label, const QString& text,
                                 bool password) override {
        return dialogs().input(parent, title, label, text, password);
    }
    QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
        return dialogs().openFile(parent, title, dir, filter);
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
        return dialogs().saveFile(parent, title, dir, filter);
    }
    QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) override {
        return dialogs().chooseFolder(parent, title, dir);
    }
    int execModal(QDialog& dialog) override { return dialogs().execModal(dialog); }

private:
    // As the desktop's window manager does once a box has gone: the window that was active under
    // it is active again (the offscreen platform leaves no window active).
    static void activateAgain(QWidget* underneath) {
        // Nothing is done if a window is already active, or if the earlier window is gone or
        // hidden. Otherwise it waits up to 50 × 2 ms for the activation to take effect.
        if (QApplication::activeWindow() || !underneath || !underneath->isVisible()) return;
        underneath->activateWindow();
        for (int i = 0; i < 50 && QApplication::activeWindow() != underneath; ++i) QTest::qWait(2);
    }

    // Once the box runs its own loop and is the active window: the release of the click that opened
    // it reaches the window system (the box blocks it from the window underneath), then the first
    // button of the captions the box has is clicked through the window system.
    void answerWhenUp(const QStringList& captions, const QString& text, int tries = 0) {
        // The first try runs as soon as the box's loop turns. Later tries come every 10 ms, up to
        // 200 of them, before the test fails.
        QTimer::singleShot(tries == 0 ? 0 : 10, [this, captions, text, tries] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Up as a person sees it: shown, and the active window (it has the focus the click
            // would find there).
            if (!box || !box->isVisible() || !box->windowHandle() || box->text() != text || !box->isActiveWindow()) {
                if (tries < 200) answerWhenUp(captions, text, tries + 1);
                else ADD_FAILURE() << "no box came up for: " << text.toStdString();
                return;
            }
            ++shown;
            // The release of the click that opened the box is delivered here, once and only if one
            // is pending, before the button is clicked.
            if (const PendingRelease r = std::exchange(g_pendingRelease, {}); r.window)
                QTest::mouseRelease(r.window, r.button, Qt::NoModifier, r.at);
            // Captions are tried in their order, and the first button matching any of them is
            // clicked.
            for (const QString& caption : captions)
                for (QAbstractButton* b : box->buttons())
                    if (b->text() == caption) {
                        windowClick(box->windowHandle(), middleInWindow(b), Qt::LeftButton);
                        return;
                    }
            ADD_FAILURE() << "the box has no button " << captions.join(u'/').toStdString() << ": " << text.toStdString();
            // The box is rejected so its loop ends and the test can go on.
            box->reject();
        });
    }
};

// This is non-null only while a RealBoxes object exists.
RealDialogs* g_real = nullptr;
}  // namespace

RealBoxes::RealBoxes() {
    g_real = new RealDialogs;
    // From here on, the installed service passes each call to the real boxes.
    setActiveDialogs(g_real);
}

RealBoxes::~RealBoxes() {
    // A null argument makes the scripted service active again. A release still pending is dropped,
    // so it cannot reach a later test's window.
    setActiveDialogs(nullptr);
    delete std::exchange(g_real, nullptr);
    g_pendingRelease = {};
}

// This is 0 when no RealBoxes object exists.
int RealBoxes::shown() const { return g_real ? g_real->shown : 0; }

bool realBoxes() { return g_real != nullptr; }

void click(QWidget* w) {
    // With real boxes active, a click has to go through the window system, so a box it opens can
    // take the release.
    if (realBoxes()) clickAsDesktop(w);
    else QTest::mouseClick(w, Qt::LeftButton);
}

void clickAsDesktop(QWidget* w, Qt::MouseButton button) { clickAsDesktopAt(w, w->rect().center(), button); }

// The test fails when the widget's window has no native window yet, or when the point shows a
// widget other than w or one of its children.
void clickAsDesktopAt(QWidget* w, QPoint local, Qt::MouseButton button) {
    QWidget* top = w->window();
    QWindow* window = top->windowHandle();
    if (!window) {
        ADD_FAILURE() << "the window of " << w->objectName().toStdString() << " is not shown";
        return;
    }
    // Where the widget is drawn now: the layouts a change of the window asked for are made first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QPoint at = w->mapTo(top, local);
    // What a person clicks is what the window shows there.
    QWidget* under = top->childAt(at);
    if (!under && top->rect().contains(at)) under = top;
    if (under != w && !w->isAncestorOf(under)) {
        ADD_FAILURE() << "the point clicked of " << w->objectName().toStdString() << " shows "
                      << (under ? under->metaObject()->className() + std::string(" ") + under->objectName().toStdString()
                                : std::string("nothing"));
        return;
    }
    // The release is stored before the press because a box the press opens blocks in its own loop.
    // The answering timer then delivers the release to that box.
    g_pendingRelease = {window, at, button};
    QTest::mousePress(window, button, Qt::NoModifier, at);
    // No box came up on the press: the release follows it.
    if (const PendingRelease r = std::exchange(g_pendingRelease, {}); r.window)
        QTest::mouseRelease(r.window, r.button, Qt::NoModifier, r.at);
}

}  // namespace vlt::test

namespace vlt::test {
// Typed text goes key by key. Pasted text goes through the system clipboard, replacing what is on
// it, and then Ctrl+V.
void typeOrPaste(QWidget* w, const QString& text, bool pasted) {
    if (!pasted) {
        QTest::keyClicks(w, text);
        return;
    }
    QApplication::clipboard()->setText(text);
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// The text is pasted into whichever widget has the focus.
void ctrlV(const QString& text) { typeOrPaste(QApplication::focusWidget(), text, true); }

// Gives the name used in test messages, and an empty name for any value outside the enum.
const char* caretName(Caret c) {
    switch (c) {
    case Caret::Home: return "Home";
    case Caret::ClickInside: return "a click inside";
    case Caret::End: return "End";
    case Caret::SelectionToEnd: return "a click and Shift+End";
    }
    return "";
}

// The line edit is scanned left to right at half its height, and the first x that puts the cursor
// at the position is returned. If no x does, the middle of the field is used.
QPoint caretPoint(QLineEdit* e, int position) {
    const int y = e->height() / 2;
    for (int x = 0; x < e->width(); ++x)
        if (e->cursorPositionAt(QPoint(x, y)) == position) return {x, y};
    return {e->width() / 2, y};
}

void placeCaret(QLineEdit* e, Caret c, int inside) {
    switch (c) {
    case Caret::Home: QTest::keyClick(e, Qt::Key_Home); break;
    case Caret::End: QTest::keyClick(e, Qt::Key_End); break;
    // A click inside the text places the caret at the position found by caretPoint.
    case Caret::ClickInside: QTest::mouseClick(e, Qt::LeftButton, {}, caretPoint(e, inside)); break;
    case Caret::SelectionToEnd:
        QTest::mouseClick(e, Qt::LeftButton, {}, caretPoint(e, inside));
        QTest::keyClick(e, Qt::Key_End, Qt::ShiftModifier);
        break;
    }
}
}  // namespace vlt::test
