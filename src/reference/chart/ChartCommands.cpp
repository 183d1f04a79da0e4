// The main window's commands of the chart of accounts.
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "reference/ReferenceHooks.h"
#include "reference/chart/TfiLogTables.h"
#include "reference/chart/TfiNewLog.h"
#include "reference/chart/TfiPrnLS.h"
#include "reference/chart/TfiViewLog.h"

namespace vlt::reference {

void registerChartCommands(TfiMain& fiMain) {
    // The main window runs each command's rights gate ("I" for acInsertLog) before its handler.
    fiMain.setCommandHandler(QStringLiteral("acViewLog"), [&fiMain] {
        chart::TfiViewLog window(&fiMain);
        Dialogs::execModal(window);
    });
    fiMain.setCommandHandler(QStringLiteral("acInsertLog"), [&fiMain] {
        chart::TfiNewLog window(&fiMain);
        Dialogs::execModal(window);
    });
    fiMain.setCommandHandler(QStringLiteral("acLogKategories"), [&fiMain] {
        chart::TfiLogTables window(&fiMain);
        Dialogs::execModal(window);
    });
    fiMain.setCommandHandler(QStringLiteral("acPrintLS"), [&fiMain] { chart::PrintChartOfAccounts(fiMain); });
}

}  // namespace vlt::reference
