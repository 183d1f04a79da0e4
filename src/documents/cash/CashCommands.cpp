// The main window's commands on movements: the counterparty window, the cash book, the bank list
// and the counterparty list.
#include <functional>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "documents/DocumentHooks.h"
#include "documents/cash/TfiBanks.h"
#include "documents/cash/TfiSynKatalog.h"
#include "documents/cash/TfiSynalages.h"
#include "documents/cash/TfiTameio.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"

namespace vlt::documents {

namespace {

// The movements cursor on its date order while a movement window is open; the windows read
// their rows with bound queries of their own.
template <class Window>
void runMovementWindow(TfiMain& fiMain, const std::function<void(Window&)>& prepare) {
    Table& synalag = dmTables().tbl(QStringLiteral("tblSynalages"));
    guarded(&fiMain, [&] {
        synalag.setIndexName(QStringLiteral("KinDateIdx"));
        synalag.open();
        Window window(&fiMain);
        prepare(window);
        Dialogs::execModal(window);
    });
    guarded(&fiMain, [&] {
        synalag.close();
        synalag.setIndexName(QString());
    });
}

}  // namespace

void registerCashCommands(TfiMain& fiMain) {
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acSynalages"),
                             [m] { runMovementWindow<TfiSynalages>(*m, [](TfiSynalages&) {}); });
    fiMain.setCommandHandler(QStringLiteral("acTameio"),
                             [m] { runMovementWindow<TfiTameio>(*m, [](TfiTameio& w) { w.Open(); }); });
    fiMain.setCommandHandler(QStringLiteral("acBanks"), [m] {
        Table& banks = dmTables().tbl(QStringLiteral("tblBanks"));
        guarded(m, [&] {
            banks.open();
            TfiBanks window(m);
            Dialogs::execModal(window);
        });
        guarded(m, [&] { banks.close(); });
    });
    fiMain.setCommandHandler(QStringLiteral("acPrintSynKatalog"), [m] {
        TfiSynKatalog window(m);
        Dialogs::execModal(window);
    });
}

}  // namespace vlt::documents
