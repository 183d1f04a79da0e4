// The main window's commands on the counterparties.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "reference/ReferenceHooks.h"
#include "reference/counterparties/Counterparties.h"
#include "reference/counterparties/TfiIndexSyn.h"
#include "reference/counterparties/TfiNewSyn.h"

namespace vlt::reference {

namespace {

Table& syn() { return dmTables().tbl(QStringLiteral("tblSyn")); }
Table& synYpok() { return dmTables().tbl(QStringLiteral("tblSynYpok")); }

// Opens Syn on its primary order and SynYpok, runs the work, and closes both again.
void withCounterpartyTables(TfiMain& fiMain, const std::function<void()>& work) {
    guarded(&fiMain, [&] {
        syn().setIndexName({});
        syn().open();
        synYpok().open();
        work();
    });
    guarded(&fiMain, [&] {
        synYpok().close();
        syn().setIndexName({});
        syn().close();
    });
}

// "Νέος Συναλλασσόμενος": the empty editor (the main window has run the gate "I").
void newCounterparty(TfiMain& fiMain) {
    withCounterpartyTables(fiMain, [&] {
        counterparties::TfiNewSyn editor(&fiMain);
        Dialogs::execModal(editor);
    });
}

// "Ευρετήριο Συναλλασσομένων": the list; a counterparty chosen there opens in the editor.
void counterpartyIndex(TfiMain& fiMain) {
    withCounterpartyTables(fiMain, [&] {
        if (syn().isEmpty()) {
            Dialogs::message(counterparties::msg::emptyFile(), Icon::Information, &fiMain);
            return;
        }
        bool chosen = false;
        {
            counterparties::TfiIndexSyn list(&fiMain);
            chosen = Dialogs::execModal(list) == QDialog::Accepted && syn().hasRow();
        }
        if (!chosen) return;
        counterparties::TfiNewSyn editor(&fiMain);
        editor.ShowCurrentSyn();
        Dialogs::execModal(editor);
    });
}

}  // namespace

void registerCounterpartyCommands(TfiMain& fiMain) {
    fiMain.setCommandHandler(QStringLiteral("acNewSyn"), [&fiMain] { newCounterparty(fiMain); });
    fiMain.setCommandHandler(QStringLiteral("acIndexSyn"), [&fiMain] { counterpartyIndex(fiMain); });
}

}  // namespace vlt::reference
