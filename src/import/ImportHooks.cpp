/*
 * Registers the import part's main-window commands. installStartupHooks adds
 * registerImportCommands to the startup hooks' command installers. That function registers one
 * launcher per action: five plain dialogs built by modal, and the mapping editor. The mapping
 * editor's launcher also names the three tables it works on and a preset step that fills its name
 * field.
 */
#include "import/ImportHooks.h"

#include <QLineEdit>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "import/LayoutEditors.h"
#include "import/TfiDefineProtSysx.h"
#include "import/TfiDeleteEmpKiniseis.h"
#include "import/TfiInsertFromEmp.h"
#include "import/TfiInsertEidhFromFile.h"
#include "platform/Table.h"

namespace vlt::import {

namespace {

// Builds a launcher whose factory makes a new W, passing it the main window; the action name is
// read as Latin-1.
template <class W>
void modal(TfiMain& fiMain, const char* action) {
    Launcher l;
    l.action = QString::fromLatin1(action);
    l.create = [](TfiMain& m) -> QWidget* { return new W(&m); };
    registerLauncher(fiMain, std::move(l));
}

}  // namespace

void installStartupHooks(StartupHooks& hooks) { hooks.commandInstallers.push_back(registerImportCommands); }

void registerImportCommands(TfiMain& fiMain) {
    // `acDefineFileExecute`, `acDefineEidhProtFileExecute`, `acEmporEidhExecute`.
    modal<TfiDefineProtFile>(fiMain, "acDefineFile");
    modal<TfiDefineEidhProtFile>(fiMain, "acDefineEidhProtFile");
    modal<TfiInsertEidhFromFile>(fiMain, "acEmporEidh");
    // `acEmporKinExecute`, `acDelKinFromEmporikoExecute`: the import of sales and purchases and the
    // deletion of what it wrote.
    modal<TfiInsertFromEmp>(fiMain, "acEmporKin");
    modal<TfiDeleteEmpKiniseis>(fiMain, "acDelKinFromEmporiko");

    // `acCreateBridgeExecute`: the mapping editor over the three tables, its name field showing
    // the current template's name.
    Launcher bridge;
    bridge.action = QStringLiteral("acCreateBridge");
    bridge.tables = {QStringLiteral("tblPSysx"), QStringLiteral("tblSysxMast"), QStringLiteral("tblSysxDet")};
    bridge.create = [](TfiMain& m) -> QWidget* { return new TfiDefineProtSysx(&m); };
    bridge.preset = [](QWidget& w) {
        auto& editor = static_cast<TfiDefineProtSysx&>(w);
        Table& psysx = dmTables().tbl(QStringLiteral("tblPSysx"));
        // With no current row in tblPSysx the name field is set empty rather than read from the
        // table.
        editor.edProtypoDescr->setText(psysx.hasRow() ? psysx.asString(QStringLiteral("ProtypoDescr")) : QString());
    };
    registerLauncher(fiMain, std::move(bridge));
}

}  // namespace vlt::import
