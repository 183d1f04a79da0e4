/*
 * Finds the export folder kept in the application settings, asking the user once and storing the
 * choice, and copies a prepared file into it. The file also holds the print-confirmation helper
 * and the message texts for the copy step. copyToExportFolder reads the whole source before asking
 * for a folder, so an unreadable source fails without any prompt.
 */
#include "kepyo/legacy/ExportFolder.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include "core/mainwindow/PrintDialog.h"
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "platform/OutputFile.h"
#include "platform/Paths.h"

namespace vlt::kepyo {

QString exportFolderSetting() { return QStringLiteral("ExportFolder"); }

QString exportFolder(QWidget* parent) {
    QSettings& s = paths::settings();
    QString folder = s.value(exportFolderSetting()).toString();
    // A stored folder is returned without checking that it still exists; copyToExportFolder checks
    // it before copying.
    if (!folder.isEmpty()) return folder;
    folder = Dialogs::chooseFolder(QStringLiteral("Φάκελος αποθήκευσης των ηλεκτρονικών αρχείων"), QDir::homePath(), parent);
    // A cancelled choice is not stored, so the next call asks again.
    if (folder.isEmpty()) return {};
    s.setValue(exportFolderSetting(), folder);
    // sync writes the choice out at once rather than at some later flush.
    s.sync();
    return folder;
}

bool copyToExportFolder(const QString& source, const QString& name, QWidget* parent) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    in.close();
    const QString folder = exportFolder(parent);
    // The folder must exist, and paths::inside must yield a target, before any bytes are written.
    if (folder.isEmpty() || !QDir(folder).exists()) return false;
    const QString target = paths::inside(folder, name);
    if (target.isEmpty()) return false;
    return output::writeBytes(target, bytes);
}

bool legacyPrintConfirmed(QWidget* parent) {
    if (TfiMain* main = TfiMain::instance()) return main->PrintDialog.Execute(parent);
    return TPrintDialog().Execute(parent);
}

QString copySucceededMessage() { return QStringLiteral("Η αποθήκευση του αρχείου ολοκληρώθηκε με επιτυχία"); }

QString copyFailedMessage() {
    return QStringLiteral("ΠΡΟΣΟΧΗ !!!!!!!!. Η αποθήκευση του αρχείου σε δισκέτα απέτυχε. Τοποθετήστε πρώτα μία δισκέτα και "
                          "δοκιμάστε ξανά");
}

QString noFileMessage() {
    return QStringLiteral("Δεν έχετε δημιουργήσει ηλεκτρονικό αρχείο για τη συγκεκριμένη εταιρεία. Η διαδικασία ακυρώνεται ");
}

}  // namespace vlt::kepyo
