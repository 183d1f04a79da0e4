/*
 * Adds one command installer to the startup hooks. When it runs against the main window it binds
 * seven command names to handlers. Three of them open a window modally through showModal(), and
 * four call a free function with the main window. Every handler keeps a raw pointer to that main
 * window, so they rely on it outliving them.
 */
#include "maintenance/ToolsHooks.h"

#include "core/startup/TfiMain.h"
#include "maintenance/backup/TfiBackUpComp.h"
#include "maintenance/Metatropi.h"
#include "maintenance/docs/TfiShowDocs.h"
#include "maintenance/repair/MskkTools.h"
#include "platform/Dialogs.h"

namespace vlt::maintenance {

namespace {
// The window is built on the stack with the main window as its parent and is destroyed as soon as
// the modal run returns.
template <class Window>
void showModal(TfiMain* fiMain) {
    Window w(fiMain);
    Dialogs::execModal(w);
}
}  // namespace

void installToolsHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back([](TfiMain& m) {
        TfiMain* fiMain = &m;
        m.setCommandHandler(QStringLiteral("acBackUpComp"), [fiMain] { showModal<TfiBackUpComp>(fiMain); });
        m.setCommandHandler(QStringLiteral("acRestoreComp"), [fiMain] { showModal<TfiRestoreComp>(fiMain); });
        m.setCommandHandler(QStringLiteral("acShowDocs"), [fiMain] { showModal<TfiShowDocs>(fiMain); });
        m.setCommandHandler(QStringLiteral("miDekMSKK"), [fiMain] { miDekMSKKClick(*fiMain); });
        m.setCommandHandler(QStringLiteral("miChangeMSKK"), [fiMain] { miChangeMSKKClick(*fiMain); });
        m.setCommandHandler(QStringLiteral("miUpdateMSKKToKin"), [fiMain] { miUpdateMSKKToKinClick(*fiMain); });
        m.setCommandHandler(QStringLiteral("btMetatropi"), [fiMain] { btMetatropiClick(*fiMain); });
    });
}

}  // namespace vlt::maintenance
