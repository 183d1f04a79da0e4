#pragma once
// The program's start-up sequence, message loop and shut-down.
#include <QString>

#include "core/startup/StartupHooks.h"

namespace vlt {

// Runs the whole program on the data root (the working directory) and the station's work
// folder: data module, main window, login, message loop. Needs a QApplication. Returns the
// exit code.
int RunApplication(const StartupHooks& hooks = {});

// The application title.
inline QString applicationTitle() { return QStringLiteral("Veltrano ΚΟΡΑΠΙ"); }

// The lock file that keeps one program instance per user and data root.
QString instanceLockFile(const QString& workFolder, const QString& dataRoot);

}  // namespace vlt
