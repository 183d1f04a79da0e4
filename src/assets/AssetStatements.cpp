/*
 * Runs the fixed-asset register and the sold-assets statement from the print buffer to the report
 * form. Each print path builds its rows and writes them to the buffer inside a guarded block under
 * a wait cursor. It then shows the notice of the figures the reading refused, makes the form with
 * the company's heading, and shows or prints it only once the main print dialog is confirmed. The
 * sold statement is also bound here to its main-window command.
 */
#include "assets/AssetStatements.h"

#include "assets/AssetHooks.h"
#include "assets/TfiKartelaPagiwn.h"
#include "core/Common.h"
#include "core/DamageNotice.h"
#include "core/DataModule.h"
#include "core/DateReading.h"
#include "core/Session.h"
#include "core/StoredAmount.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/WaitCursor.h"

namespace vlt::assets {

namespace {

// The report form with the company's AFM and name.
TfiKartelaPagiwn kartela(QList<QStringList> rows) {
    TfiKartelaPagiwn k(std::move(rows));
    // The AFM and print name come from the session's current company at the moment the form is
    // made.
    const EdraRec& c = session().CurrentCompany;
    k.qrAFM = c.AFM;
    k.qrBigName = companyPrintName(c.CompanyName, c.LastNameA, c.Name);
    return k;
}

// The main window's print dialog (a dialog of our own without one); true when it is confirmed.
bool printDialog(QWidget* parent) {
    return executeMainPrintDialog(parent);
}

}  // namespace

TfiKartelaPagiwn AssetRegisterForm(QList<QStringList> rows, bool groupedRows, const QString& branchText) {
    TfiKartelaPagiwn k = kartela(std::move(rows));
    k.GroupedRows = groupedRows;
    // The year's end as its field shows it: a stored date turned round, any other text as it stands.
    k.qrXrisiDate = QStringLiteral("Απόσβεση Χρήσης την (") + storedDateShown(session().CurrentCompany.XrisiEndDate) +
                    QStringLiteral(")");
    k.qrYpokatastima = branchText;
    return k;
}

TfiKartelaPagiwn SoldAssetsForm(QList<QStringList> rows) {
    TfiKartelaPagiwn k = kartela(std::move(rows));
    // The sold statement shows no year, branch or residual heading.
    k.qrXrisiDate.clear();
    k.qrTitle = QStringLiteral("Κατάσταση Πωληθέντων Παγίων");
    k.qrYpoloipo = QStringLiteral("Ημερομηνία Πώλησης");
    k.qrYpokatastima.clear();
    k.qrRestAxiaPagioy.clear();
    k.GroupedRows = true;
    return k;
}

void PrintAssetRegister(const AssetRegisterRequest& request, QWidget* parent) {
    QList<QStringList> rows;
    QStringList unread;
    // When building or writing the rows fails, the message is shown and nothing further happens.
    const bool built = guarded(parent, [&] {
        // The wait cursor lasts only while the rows are built, so it is gone before the notice and
        // the dialogs.
        WaitCursor wait;
        TdmTables& dm = dmTables();
        rows = FillAssetBuffer(dm, BuildAssetRegisterRows(dm, request.assets, request.groupByCode,
                                                          session().CurrentCompany.CurrentXrisiCode, &unread));
    });
    if (!built) return;
    // The notice comes before the form and the print dialog, naming every figure printed as it
    // stands.
    showDamage(unreadAmountsNotice(unread), parent);
    const TfiKartelaPagiwn k = AssetRegisterForm(std::move(rows), request.groupByCode, request.branchText);
    if (!printDialog(parent)) return;  // the buffer keeps its rows
    // The request's button decides between the preview and direct printing.
    if (request.preview)
        k.preview(session().PrintSetup, parent);
    else
        k.print(session().PrintSetup, parent);
}

void PrintSoldAssets(QWidget* parent) {
    QList<QStringList> rows;
    QStringList unread;
    const bool built = guarded(parent, [&] {
        WaitCursor wait;
        TdmTables& dm = dmTables();
        rows = FillAssetBuffer(dm, BuildSoldAssetRows(dm, &unread));
    });
    if (!built) return;
    showDamage(unreadAmountsNotice(unread), parent);
    const TfiKartelaPagiwn k = SoldAssetsForm(std::move(rows));
    if (!printDialog(parent)) return;
    // The sold statement is only ever previewed, never printed directly.
    k.preview(session().PrintSetup, parent);
}

void registerAssetStatementCommands(TfiMain& fiMain) {
    // The main window is captured by pointer and serves as the parent of every dialog the
    // statement opens.
    TfiMain* m = &fiMain;
    // acSoldPagiaExecute
    fiMain.setCommandHandler(QStringLiteral("acSoldPagia"), [m] { PrintSoldAssets(m); });
}

}  // namespace vlt::assets
