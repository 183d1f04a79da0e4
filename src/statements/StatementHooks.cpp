/*
 * Registers the statement commands of the main window. installStartupHooks queues
 * registerStatementCommands among the startup command installers, and that function does the
 * wiring. Seven commands get a launcher that opens a TfiStatement of their kind, optionally sets
 * its dates to the active fiscal year's, and then runs a per-command preset. The remaining six
 * commands (the document-type list and five company lists) are bound straight to the print
 * functions of ListPrintouts.h.
 */
#include "statements/StatementHooks.h"

#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "statements/ListPrintouts.h"
#include "statements/TfiStatement.h"

namespace vlt::statements {

namespace {

// A statement window opened modally; with fiscalYearDates its dates start at the active fiscal
// year's (the windows with a branch combo find their own); `preset` does the rest.
void statementLauncher(TfiMain& fiMain, const char* action, StatementKind kind, bool fiscalYearDates,
                       std::function<void(TfiStatement&)> preset = {}) {
    // The preset receives the widget that create made, so the static_cast to TfiStatement holds
    // only while create builds nothing else.
    Launcher l;
    l.action = QString::fromLatin1(action);
    l.create = [kind](TfiMain& m) -> QWidget* { return new TfiStatement(kind, &m); };
    l.preset = [fiscalYearDates, preset](QWidget& w) {
        auto& window = static_cast<TfiStatement&>(w);
        // The fiscal-year dates are set before the custom preset, so a preset may still change
        // them.
        if (fiscalYearDates)
            window.setDates(session().CurrentCompany.XrisiStartDate, session().CurrentCompany.XrisiEndDate);
        if (preset) preset(window);
    };
    registerLauncher(fiMain, std::move(l));
}

}  // namespace

void registerStatementCommands(TfiMain& fiMain) {
    statementLauncher(fiMain, "acPwlAnaEidos", StatementKind::ItemSales, false);
    statementLauncher(fiMain, "acKentraKostoys", StatementKind::CostCentres, true);
    statementLauncher(fiMain, "acKinAnaMSKK", StatementKind::Kad, false);
    statementLauncher(fiMain, "acKinAnaAnamorfosi", StatementKind::Adjustment, false);
    statementLauncher(fiMain, "acKatastF1Check", StatementKind::ItemCheck, true);
    statementLauncher(fiMain, "acKatastKinMhEkpFPA", StatementKind::NonDeductibleVat, true);
    // Both intra-community commands open the same kind; only IsDeliveries and the title tell
    // deliveries from acquisitions.
    statementLauncher(fiMain, "acEndokParad", StatementKind::IntraCommunity, true, [](TfiStatement& w) {
        w.IsDeliveries = true;
        w.setWindowTitle(QStringLiteral("Κατάσταση Ενδοκοινοτικών Παραδόσεων"));
    });
    statementLauncher(fiMain, "acEndokApokt", StatementKind::IntraCommunity, true, [](TfiStatement& w) {
        w.IsDeliveries = false;
        w.setWindowTitle(QStringLiteral("Κατάσταση Ενδοκοινοτικών Αποκτήσεων"));
    });

    // The handlers capture this pointer by value, so they rely on the main window outliving its
    // own command handlers.
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acPrnParastatika"), [m] { PrintDocumentTypes(*m); });
    const std::pair<const char*, CompanyOrder> lists[] = {{"acCompsByAFM", CompanyOrder::LastAfmDigit},
                                                          {"acCompsByDOY", CompanyOrder::Doy},
                                                          {"acCompsByTK", CompanyOrder::PostalCode},
                                                          {"acCompsByAFMKanonika", CompanyOrder::Afm},
                                                          {"acCompsByLastName", CompanyOrder::Name}};
    // Each handler captures its own copy of order, so each of the five commands prints its own
    // sort.
    for (const auto& [action, order] : lists)
        fiMain.setCommandHandler(QString::fromLatin1(action), [m, order] { PrintCompanies(*m, order); });
}

void installStartupHooks(StartupHooks& hooks) { hooks.commandInstallers.push_back(registerStatementCommands); }

}  // namespace vlt::statements
