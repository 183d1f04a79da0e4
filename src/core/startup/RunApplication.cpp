#include "core/startup/RunApplication.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <memory>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiGetPass.h"
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"

namespace vlt {

QString instanceLockFile(const QString& workFolder, const QString& dataRoot) {
    const QString root = QDir(dataRoot).canonicalPath().isEmpty() ? QDir(dataRoot).absolutePath()
                                                                  : QDir(dataRoot).canonicalPath();
    const QByteArray h = QCryptographicHash::hash(root.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(workFolder).filePath(QStringLiteral("Veltrano-") + QString::fromLatin1(h) + QStringLiteral(".lock"));
}

int RunApplication(const StartupHooks& hooks) {
    // The application's title heads the message boxes. It is no display name of Qt's, which the
    // desktop would append to every window's own caption.
    Dialogs::setTitle(applicationTitle());
    Session& s = Session::current();
    const QString dataRoot = paths::dataRoot();
    const QString workFolder = paths::workFolder();

    auto dm = std::make_unique<TdmTables>();
    s.dmTables = dm.get();
    struct Release {
        Session& s;
        ~Release() { s.dmTables = nullptr; }
    } release{s};

    // One program instance per user and data root.
    QDir().mkpath(workFolder);
    QLockFile instance(instanceLockFile(workFolder, dataRoot));
    instance.setStaleLockTime(0);
    if (!instance.tryLock(0)) {
        Dialogs::error(QStringLiteral("Η εφαρμογή είναι ήδη ανοιχτή σε αυτόν τον υπολογιστή για τον ίδιο φάκελο δεδομένων."));
        return 1;
    }
    try {
        dm->open(dataRoot, workFolder);
    } catch (const DbError& e) {
        Dialogs::error(e.message());
        return 1;
    }

    auto fiMain = std::make_unique<TfiMain>(hooks);
    auto finish = [&](int code) {
        // The windows go first: an MDI child may still close its tables on the data module.
        fiMain.reset();
        s.dmTables = nullptr;
        dm.reset();
        return code;
    };

    // A failed upgrade step has asked for the end: the login closes at once.
    if (fiMain->endRequested()) return finish(0);
    {
        TfiGetPass login(*fiMain);
        if (Dialogs::execModal(login) != QDialog::Accepted || !login.LoginAccepted) return finish(0);
    }
    fiMain->AfterLogin();

    if (!QFile::exists(QDir(dataRoot).filePath(QStringLiteral("autocheck.ini"))) && hooks.checkNewVersionSilent) {
        if (hooks.checkNewVersionSilent()) return finish(0);
    }

    // The program lives as long as the main window, whatever other window is left open.
    const bool quitOnLast = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(fiMain.get(), &TfiMain::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // The forms' fonts are readied while the clerk reads the main window, after it is shown.
    fiMain->readyFormFontsOnceShown();
    fiMain->showMaximized();
    const int code = QApplication::exec();
    QGuiApplication::setQuitOnLastWindowClosed(quitOnLast);
    return finish(code);
}

}  // namespace vlt
