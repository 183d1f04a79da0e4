// The one test main: every test process gets its own home, settings and data root, the offscreen
// platform and the scripted dialog service.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <linux/magic.h>
#include <memory>
#include <sys/vfs.h>
#include <utility>

#include "TestSupport.h"
#include "platform/DesktopFit.h"
#include "platform/Paths.h"
#include "platform/Shell.h"

namespace vlt::test {
namespace {
ScriptedDialogs* g_dialogs = nullptr;
QList<QUrl> g_opened;
// The service the program's boxes reach: the scripted one, or real boxes for a test's scope.
DialogService* g_active = nullptr;

// Installed once: passes every call on to the active service.
class ActiveDialogs : public DialogService {
public:
    void message(QWidget* parent, const QString& text, Icon icon) override { g_active->message(parent, text, icon); }
    Answer ask(QWidget* parent, const QString& text, Buttons buttons) override { return g_active->ask(parent, text, buttons); }
    std::optional<QString> input(QWidget* parent, const QString& title, const QString& label, const QString& text,
                                 bool password) override {
        return g_active->input(parent, title, label, text, password);
    }
    QString openFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
        return g_active->openFile(parent, title, dir, filter);
    }
    QString saveFile(QWidget* parent, const QString& title, const QString& dir, const QString& filter) override {
        return g_active->saveFile(parent, title, dir, filter);
    }
    QString chooseFolder(QWidget* parent, const QString& title, const QString& dir) override {
        return g_active->chooseFolder(parent, title, dir);
    }
    int execModal(QDialog& dialog) override { return g_active->execModal(dialog); }
};

class ResetDialogs : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (g_dialogs) g_dialogs->reset();
        g_opened.clear();
    }
};
}  // namespace

// The folder every temporary folder of the test process goes under (its home, its data roots, the
// files its tests write): one of its own in the machine's memory file system (tmpfs at /dev/shm)
// when that has room, else none (the system's own, as TMPDIR names it). What a test writes is read
// back by the test and gone when it ends; on a disk each commit of the storage layer, which keeps
// its synchronous writes, waits for the disk, and on a loaded machine that is most of a test's time.
// The program does the same calls (fsync, rename, locks) on either file system; a test that kills a
// process or replaces a file finds what it finds on a disk, since a killed process's writes are the
// kernel's as much on one as on the other. A TMPDIR set by the caller (or by the process that
// started this one) is kept.
std::unique_ptr<QTemporaryDir> memoryTempFolder() {
    if (!qEnvironmentVariableIsEmpty("TMPDIR")) return nullptr;
    constexpr qint64 kRoom = qint64(256) << 20;  // every test at once, many times over
    const char* const shm = "/dev/shm";
    struct statfs s {};
    if (statfs(shm, &s) != 0 || s.f_type != TMPFS_MAGIC || qint64(s.f_bavail) * qint64(s.f_bsize) < kRoom)
        return nullptr;
    auto folder = std::make_unique<QTemporaryDir>(QFile::decodeName(shm) + QStringLiteral("/veltrano-test-XXXXXX"));
    if (!folder->isValid()) return nullptr;
    qputenv("TMPDIR", QFile::encodeName(folder->path()));
    return folder;
}

ScriptedDialogs& dialogs() { return *g_dialogs; }
DialogService* setActiveDialogs(DialogService* service) {
    return std::exchange(g_active, service ? service : g_dialogs);
}
QList<QUrl>& openedUrls() { return g_opened; }
}  // namespace vlt::test

int main(int argc, char** argv) {
    const std::unique_ptr<QTemporaryDir> temp = vlt::test::memoryTempFolder();
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir::setCurrent(home.path());
    // As the program does, for the binaries whose windows hold the embedded browser.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("VeltranoTest"));
    QApplication::setApplicationName(QStringLiteral("VeltranoTest"));
    vlt::test::ScriptedDialogs scripted;
    vlt::test::g_dialogs = &scripted;
    vlt::test::g_active = &scripted;
    vlt::Dialogs::install(std::make_unique<vlt::test::ActiveDialogs>());
    vlt::shell::setOpener([](const QUrl& url) {
        vlt::test::g_opened.append(url);
        return true;
    });
    // Pictures for a person show the windows as the program shows them.
    if (!qEnvironmentVariableIsEmpty("VELTRANO_SCREENSHOTS")) vlt::DesktopFit::installDesktop(app);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new vlt::test::ResetDialogs);
    const int result = RUN_ALL_TESTS();
    // The program's settings reach their file while the home they live in is there: written as
    // the process ends, after the home is gone, they would make its folders again and leave them.
    vlt::paths::settings().sync();
    return result;
}
