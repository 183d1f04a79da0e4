// The main window's commands of finalisation: "Οριστικοποίηση Κινήσεων" (gate "I", run by the
// main window) and "Ακύρωση Οριστικοποίησης Κινήσεων" (no gate), both modal.
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "documents/DocumentHooks.h"
#include "documents/finalisation/FinalisationWindows.h"

namespace vlt::documents {

void registerFinalisationCommands(TfiMain& fiMain) {
    registerLauncher(fiMain, {QStringLiteral("acOristikKin"), {}, false, {},
                              [](TfiMain& m) -> QWidget* { return new finalisation::TfiPerKin(&m); }, {}, {}});
    registerLauncher(fiMain, {QStringLiteral("miDeOristikKin"), {}, false, {},
                              [](TfiMain& m) -> QWidget* { return new finalisation::TfiDeOristik(&m); }, {}, {}});
}

}  // namespace vlt::documents
