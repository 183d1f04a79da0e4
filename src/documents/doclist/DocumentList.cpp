/*
 * runDocumentList opens the three tables the list needs inside guarded, sets the main window's
 * period to the company's fiscal year and runs the list modally. onChosen runs only when the list
 * was accepted and tblParastat is still open with rows. The tables are closed and the filter
 * cleared however the run ends.
 */
#include "documents/doclist/DocumentList.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "documents/doclist/TfiIndexKin.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::documents {

bool runDocumentList(QWidget* parent, const std::function<void()>& onChosen) {
    TdmTables& dm = dmTables();
    Table& par = dm.tbl(QStringLiteral("tblParastat"));
    Table& kin = dm.tbl(QStringLiteral("tblKin"));
    Table& syn = dm.tbl(QStringLiteral("tblSyn"));
    bool chosen = false;
    guarded(parent, [&] {
        // Closed again however the run ends; closing drops the list's filter and index.
        ClosedAfter closePar(par), closeKin(kin), closeSyn(syn);
        par.open();
        kin.open();
        syn.open();
        const EdraRec& company = session().CurrentCompany;
        // Without a main window instance, no period is written.
        if (TfiMain* fiMain = TfiMain::instance()) {
            fiMain->PeriodStartDate = company.XrisiStartDate.str();
            fiMain->PeriodEndDate = company.XrisiEndDate.str();
        }
        bool accepted = false;
        {
            TfiIndexKin list(parent);
            list.FillDocumentGrid();
            accepted = Dialogs::execModal(list) == QDialog::Accepted;
        }
        // An accepted list counts as a choice only while tblParastat is still open and has a row.
        if (accepted && par.active() && !par.isEmpty()) {
            chosen = true;
            if (onChosen) onChosen();
        }
    });
    // The filter is cleared after guarded returns, so it is also dropped when the run failed
    // partway.
    par.clearFilter();
    return chosen;
}

}  // namespace vlt::documents
