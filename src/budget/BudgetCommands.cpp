#include "budget/BudgetHooks.h"

#include "budget/TfiProipDiax.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "platform/Table.h"

namespace vlt::budget {

// `acProypologismosExecute`: the budget window over the active fiscal year's categories; the
// three tables are open while it shows and closed (their filter removed) after it.
void registerBudgetCommands(TfiMain& fiMain) {
    Launcher l;
    l.action = QStringLiteral("acProypologismos");
    l.tables = {QStringLiteral("tblProipMast"), QStringLiteral("tblProipDet"), QStringLiteral("tblProipDetParast")};
    l.before = [](TfiMain&) {
        dmTables().tbl(QStringLiteral("tblProipMast"))
            .setFilter({{QStringLiteral("XrisiCode"), Cond::Eq, session().CurrentCompany.CurrentXrisiCode}});
        return true;
    };
    l.create = [](TfiMain& m) -> QWidget* { return new TfiProipDiax(&m); };
    registerLauncher(fiMain, std::move(l));
}

}  // namespace vlt::budget
