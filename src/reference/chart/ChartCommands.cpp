// The main window's commands of the chart of accounts.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Table.h"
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
    // The groups and categories are opened once the window is made, and closed after it.
    fiMain.setCommandHandler(QStringLiteral("acLogKategories"), [&fiMain] {
        chart::TfiLogTables window(&fiMain);
        Table& prime = dmTables().tbl(QStringLiteral("tblPrimeLog"));
        Table& sec = dmTables().tbl(QStringLiteral("tblSecLog"));
        guarded(&fiMain, [&] {
            prime.open();
            sec.open();
            Dialogs::execModal(window);
        });
        guarded(&fiMain, [&] {
            if (sec.active()) sec.close();
            if (prime.active()) prime.close();
        });
    });
    fiMain.setCommandHandler(QStringLiteral("acPrintLS"), [&fiMain] { chart::PrintChartOfAccounts(fiMain); });
}

}  // namespace vlt::reference
