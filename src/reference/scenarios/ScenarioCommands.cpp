// The main window's commands on the posting scenarios: the shared and the company's editor,
// the printout and the copy of another company's scenarios.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "reference/CompanyCopy.h"
#include "reference/ReferenceHooks.h"
#include "reference/scenarios/ScenarioWindows.h"

namespace vlt::reference {

namespace {

// acCopySenariaExecute (the main window has run the gate "I"). The source is a company of Comps
// named by its tax number, never the open one: copying a company onto itself would wipe it.
void copyScenarios(TfiMain& fiMain) {
    using namespace scenarios;
    const std::optional<QString> typed =
        Dialogs::input(msg::copyTitle(), msg::copyPrompt(), msg::copyProposedText(), false, &fiMain);
    const QString afm = typed.value_or(msg::copyProposedText());
    QString source;
    guarded(&fiMain, [&] { source = companyCopySource(dmTables().db(), afm, QStringLiteral("Senaria")); });
    if (source.isEmpty()) {
        Dialogs::message(msg::copyNoSource(), Icon::Warning, &fiMain);
        return;
    }
    if (Dialogs::ask(msg::copyQuestion(), Buttons::YesNo, &fiMain) != Answer::Yes) return;
    guarded(&fiMain, [&] { copyScenariosFrom(dmTables().db(), source); });
}

}  // namespace

void registerScenarioCommands(TfiMain& fiMain) {
    registerLauncher(fiMain, {QStringLiteral("acSenario"),
                              {QStringLiteral("tblParCat"), QStringLiteral("tblSenaria"), QStringLiteral("tblSenLogs")},
                              false,
                              [](TfiMain&) {
                                  dmTables().tbl(QStringLiteral("tblParCat")).setFilter({Cond{QStringLiteral("MYF"), Cond::Eq, 1}});
                                  return true;
                              },
                              [](TfiMain& m) -> QWidget* { return new scenarios::TfiSenaria(&m); },
                              {},
                              {}});
    registerLauncher(fiMain, {QStringLiteral("acSenariaComp"),
                              {QStringLiteral("tblParCat"), QStringLiteral("tblSenariaComp"), QStringLiteral("tblSenLogsComp")},
                              false,
                              {},
                              [](TfiMain& m) -> QWidget* { return new scenarios::TfiSenariaComp(&m); },
                              {},
                              {}});
    fiMain.setCommandHandler(QStringLiteral("acPrnSenaria"), [&fiMain] { scenarios::PrintScenarios(&fiMain); });
    fiMain.setCommandHandler(QStringLiteral("acCopySenaria"), [&fiMain] { copyScenarios(fiMain); });
}

}  // namespace vlt::reference
