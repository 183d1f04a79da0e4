// The main window's "Διαχείριση πλατφόρμας myDATA": the myDATA window over the documents of the
// active fiscal year, and a document chosen for change shown in the one entry window.
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/widgets/EntryKeys.h"
#include "core/startup/TfiMain.h"
#include "documents/DocumentHooks.h"
#include "documents/doclist/DocumentList.h"
#include "documents/mydata/TfiMdIndexKin.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"

namespace vlt::documents {

void registerMyDataCommands(TfiMain& fiMain) {
    Launcher l;
    l.action = QStringLiteral("acViewMyData");  // TfiMain.acViewMyDataExecute
    l.tables = {QStringLiteral("tblParastat"), QStringLiteral("tblKin"), QStringLiteral("tblSyn")};
    l.before = [](TfiMain& m) {
        const EdraRec& company = session().CurrentCompany;
        if (company.W_Name.isEmpty() || company.W_LastName.isEmpty()) {
            Dialogs::message(mdmsg::noCredentials(), Icon::Warning, &m);
            return false;
        }
        m.PeriodStartDate = company.XrisiStartDate.str();
        m.PeriodEndDate = company.XrisiEndDate.str();
        return true;
    };
    l.create = [](TfiMain& m) -> QWidget* { return new TfiMdIndexKin(&m); };
    l.preset = [](QWidget& w) { static_cast<TfiMdIndexKin&>(w).FillDocumentGrid(); };
    l.after = [](TfiMain& m, QWidget&, int result) {
        if (result != QDialog::Accepted) return;
        bool standing = false;
        guarded(&m, [&] {
            Table& par = dmTables().tbl(QStringLiteral("tblParastat"));
            standing = par.active() && par.hasRow();
        });
        if (standing) showChosenDocument(m);
    };
    registerLauncher(fiMain, std::move(l));
}

}  // namespace vlt::documents
