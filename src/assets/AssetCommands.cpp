#include <QDialog>
#include <QPointer>

#include "assets/AssetCommands.h"
#include "assets/AssetHooks.h"
#include "assets/Depreciation.h"
#include "assets/TfiPagia.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/companies/TfiSelectXrisi.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "documents/entry/DocumentStore.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"

namespace vlt::assets {

// TfiMain.acCalcAposvExecute: the fiscal year is chosen, the run depreciates it, and the
// manager opens on the head office of the active fiscal year. Cancelling the choice writes
// nothing and opens nothing; a failed run, or one refused for a year whose end is no date, writes
// nothing and shows its message. The assets the run left as they were, their figures out of bounds
// or a date it cannot read, are named before the manager opens.
void acCalcAposvExecute(TfiMain& fiMain) {
    Database& db = dmTables().db();
    DepreciationYear year;
    bool chosen = false;
    if (!guarded(&fiMain, [&] {
            OpenedTable xrisi(db, Scope::Company, QStringLiteral("Xrisi"));
            TfiSelectXrisi chooser(&xrisi, &fiMain);
            if (Dialogs::execModal(chooser) != QDialog::Accepted || !xrisi.hasRow()) return;
            year.code = xrisi.asInteger(QStringLiteral("AA"));
            year.startDate = xrisi.asString(QStringLiteral("StartDate"));
            year.endDate = xrisi.asString(QStringLiteral("EndDate"));
            chosen = true;
        }))
        return;
    if (!chosen) return;
    // A year whose end no date field reads has nothing to reckon the run with: refused by name.
    if (const QString refusal = depreciationYearRefusal(year); !refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Warning, &fiMain);
        return;
    }
    QList<AssetLeftOut> leftOut;
    if (!guarded(&fiMain, [&] { runDepreciation(db, year, &leftOut); })) return;
    if (!leftOut.isEmpty()) Dialogs::message(msg::assetsLeftOut(leftOut), Icon::Warning, &fiMain);
    OpenFixedAssets(&fiMain, 0, QString());
}

void registerAssetCommands(TfiMain& fiMain) {
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acPagia"), [m] { OpenFixedAssets(m, 0, QString()); });
    fiMain.setCommandHandler(QStringLiteral("acCalcAposv"), [m] { acCalcAposvExecute(*m); });
    // The opener outlives no main window: once it is gone the manager opens without a parent.
    documents::setFixedAssetsOpener([main = QPointer<TfiMain>(m)](int branch, const QString& date) {
        OpenFixedAssets(main.data(), branch, date);
    });
}

}  // namespace vlt::assets
