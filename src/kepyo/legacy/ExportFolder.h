#pragma once
// The export folder: where the older electronic files are copied for submission (it stands in
// for the diskette drive). A setting ("ExportFolder"); while it is unset the user is asked for a
// folder, which is kept.
#include <QString>

class QWidget;

namespace vlt::kepyo {

QString exportFolderSetting();  // "ExportFolder"
// The export folder, asked for when unset; empty when the user chose none.
QString exportFolder(QWidget* parent = nullptr);
// Copies a file into the export folder under name (an existing copy is replaced, whole or not
// at all); false when there is no folder or the copy failed.
bool copyToExportFolder(const QString& source, const QString& name, QWidget* parent = nullptr);

// The main window's shared print dialog (one of its own where no main window exists); true
// when confirmed.
bool legacyPrintConfirmed(QWidget* parent);

// The diskette questions' answers.
QString copySucceededMessage();  // "Η αποθήκευση του αρχείου ολοκληρώθηκε με επιτυχία"
QString copyFailedMessage();     // "ΠΡΟΣΟΧΗ !!!!!!!!. Η αποθήκευση ... δοκιμάστε ξανά"
// "Δεν έχετε δημιουργήσει ηλεκτρονικό αρχείο για τη συγκεκριμένη εταιρεία. Η διαδικασία ακυρώνεται "
QString noFileMessage();

}  // namespace vlt::kepyo
