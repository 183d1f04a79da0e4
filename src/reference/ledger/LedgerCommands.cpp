// The main window's "Καρτέλα Λογαριασμού" and "Ισοζύγιο Λογαριασμών".
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "reference/ReferenceHooks.h"
#include "reference/ledger/TfiChooseLogForPrint.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>

namespace vlt::reference {

void registerLedgerCommands(TfiMain& fiMain) {
    // acIsozygioExecute
    fiMain.setCommandHandler(QStringLiteral("acIsozygio"), [&fiMain] {
        ledger::TfiChooseLogForPrint window(&fiMain);
        // Trial-balance mode: the mode is set and the card's buttons are hidden before the lists
        // are filled and the dialog is shown.
        window.PrintMode = 0;
        window.btKartela->hide();
        window.btKartelaPreview->hide();
        window.FillTrialBalanceLists();
        Dialogs::execModal(window);
    });
    // acKartelaLogExecute
    fiMain.setCommandHandler(QStringLiteral("acKartelaLog"), [&fiMain] {
        ledger::TfiChooseLogForPrint window(&fiMain);
        window.PrintMode = 1;
        // The first button of rgLogSet is checked before the group is hidden, so the hidden choice
        // still has a set value in card mode.
        window.rgLogSetButtons->button(0)->setChecked(true);
        window.rgLogSet->hide();
        window.btIsozygio->hide();
        window.btIsozygioPreview->hide();
        window.FillLedgerCardLists();
        Dialogs::execModal(window);
    });
}

}  // namespace vlt::reference
