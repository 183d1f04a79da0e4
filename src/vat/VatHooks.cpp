#include "vat/VatHooks.h"

#include <QSet>

#include "core/RoutingCodes.h"
#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "vat/ComputedBoxes.h"
#include "vat/ReturnCommands.h"
#include "vat/ReturnForm.h"
#include "vat/ReturnPages.h"
#include "vat/TfiApodosiFPA.h"
#include "vat/TfiF1_2011.h"
#include "vat/TfiF2.h"
#include "vat/TfiF2_2015.h"
#include "vat/TfiF3.h"
#include "vat/TfiKatastEForoi.h"
#include "vat/TfiLogistis.h"
#include "vat/VatStatementReports.h"

namespace vlt::vat {

void registerVatCommands(TfiMain& fiMain) {
    // "Στοιχεία Λογιστή": the accountants' editor, modal.
    fiMain.setCommandHandler(QStringLiteral("acLogistis"), [&fiMain] {
        TfiLogistis window(&fiMain);
        Dialogs::execModal(window);
    });
    // The returns of the menu "Φ.Π.Α.": the six F1 commands, the F2 (also the tile imP13) and the F3.
    for (F1Command c : {F1Command::Y2010, F1Command::Y2011, F1Command::Y2012, F1Command::Y2013, F1Command::Y2014,
                        F1Command::Y2016})
        fiMain.setCommandHandler(f1CommandName(c), [&fiMain, c] { acF1Execute(fiMain, c); });
    fiMain.setCommandHandler(QStringLiteral("acF2"), [&fiMain] { acF2Execute(fiMain); });
    fiMain.setCommandHandler(QStringLiteral("acF3"), [&fiMain] { acF3Execute(fiMain); });

    // The statements: the VAT check (modal dialog), the VAT payable (printed straight away) and
    // the special taxes (modal window, its dates the fiscal year's).
    fiMain.setCommandHandler(QStringLiteral("acCheckFPA"), [&fiMain] {
        TfiApodosiFPA window(&fiMain);
        Dialogs::execModal(window);
    });
    fiMain.setCommandHandler(QStringLiteral("acApodosiFPA"), [&fiMain] { acApodosiFPAExecute(fiMain); });
    Launcher eforoi;
    eforoi.action = QStringLiteral("acKatastEForoi");
    eforoi.create = [](TfiMain& m) -> QWidget* { return new TfiKatastEForoi(&m); };
    eforoi.preset = [](QWidget& w) {
        auto& window = static_cast<TfiKatastEForoi&>(w);
        window.edStartDate->setDateStr(session().CurrentCompany.XrisiStartDate);
        window.edEndDate->setDateStr(session().CurrentCompany.XrisiEndDate);
    };
    registerLauncher(fiMain, std::move(eforoi));
}

namespace {

// The amount boxes the page tables draw: the boxes whose amounts the returns' windows show and
// print. The boxes kept out of sight (the books' figures, which the computations set themselves)
// are none an account is routed to.
QSet<int> amountBoxesOf(std::initializer_list<const PageTable*> tables) {
    QSet<int> boxes;
    for (const PageTable* t : tables)
        for (const PageItem& i : t->items)
            if (i.kind == BoxKind::Amount && i.ruled && i.amount > 0) boxes.insert(i.amount);
    return boxes;
}

// The box is an amount box of some periodic layout's window: from the table made when the
// program was built, so that no code typed waits for the page tables.
bool periodicEditBox(int code) {
    for (PeriodicReturn r : kPeriodicReturns)
        if (inRuns(routingBoxTable(r).edits, code)) return true;
    return false;
}

const QSet<int>& clearanceBoxes() {
    static const QSet<int> boxes = amountBoxesOf({&f1PageTable(), &f1PageTable2011(), &f1PageTable2016()});
    return boxes;
}

}  // namespace

void installRoutingBoxes() {
    RoutingCodeLists& lists = routingCodeLists();
    // A box the return computes itself, or that holds a rate, a coefficient or a percentage, takes
    // no routed amount: it is named instead.
    lists.periodicBox = [](int code) {
        return periodicEditBox(code) && !computedPeriodicBox(code) && periodicBoxValue(code) == BoxValue::Amount;
    };
    lists.periodicComputed = [](int code) { return computedPeriodicBox(code); };
    lists.periodicValue = [](int code) { return periodicBoxValue(code); };
    lists.clearanceBox = [](int code) { return clearanceBoxes().contains(code); };
}

void installStartupHooks(StartupHooks& hooks) {
    installRoutingBoxes();
    hooks.commandInstallers.push_back([](TfiMain& fiMain) { registerVatCommands(fiMain); });
    // The fonts of the returns' forms on the screen, the periodic return of today's layout first
    // (the one most often opened), each form in a step of its own.
    for (const F2Layout layout :
         {F2Layout::TfiF2_2016_New, F2Layout::TfiF2_2016, F2Layout::TfiF2_2015_New, F2Layout::TfiF2_2015})
        hooks.formFonts.push_back([layout] { return f2ScreenFonts(layout); });
    for (const auto table : {+[] { return &f3PageTable(); }, +[] { return &f1PageTable2016(); },
                             +[] { return &f1PageTable2011(); }, +[] { return &f1PageTable(); },
                             +[] { return &f2PageTable(); }})
        hooks.formFonts.push_back([table] { return screenFontsOf(*table()); });
}

}  // namespace vlt::vat
