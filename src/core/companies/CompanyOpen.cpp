#include "core/companies/CompanyOpen.h"

#include "core/DataModule.h"
#include "core/Rights.h"
#include "core/Session.h"
#include "core/companies/CompanyCommands.h"
#include "core/companies/CompanyLock.h"
#include "core/companies/CompanyStore.h"
#include "core/companies/TfiCreateComp.h"
#include "core/companies/TfiIndexCompany.h"
#include "core/companies/TfiSelectXrisi.h"
#include "core/startup/CompanyWork.h"
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"

namespace vlt {

bool companyOpen() { return !Session::current().CurrentCompany.AFM.isEmpty(); }

namespace {

// The Comps cursor of a chooser: filtered to the user's own companies unless allUsers, on the
// index given, closed again (which drops index and filter) when the chooser is done.
class CompsForChooser {
public:
    CompsForChooser(bool allUsers, const QString& index) : m_t(dmTables().tbl(QStringLiteral("tblComps"))) {
        if (m_t.active()) m_t.close();
        if (!allUsers)
            m_t.setFilter({Cond{QStringLiteral("UserName"), Cond::Eq, Session::current().CurrentUser.UserName.str()}});
        m_t.setIndexName(index);
        m_t.open();
    }
    ~CompsForChooser() { m_t.close(); }
    CompsForChooser(const CompsForChooser&) = delete;
    CompsForChooser& operator=(const CompsForChooser&) = delete;
    Table& table() { return m_t; }

private:
    Table& m_t;
};

}  // namespace

std::function<void(TfiMain&)>& companyWindowOpener() {
    static std::function<void(TfiMain&)> opener;
    return opener;
}

void showCompanyState(TfiMain& fiMain, const QString& failure) {
    fiMain.UpdateStatusBar();
    fiMain.acmMainUpdate();
    if (!failure.isEmpty()) Dialogs::error(failure, &fiMain);
}

void acNewCompExecute(TfiMain& fiMain) {
    if (companyOpen()) return;
    TfiCreateComp w(false, &fiMain);
    w.StationId = fiMain.StationId;
    if (Dialogs::execModal(w) != QDialog::Accepted) return;
    showCompanyState(fiMain);
    if (companyWindowOpener()) companyWindowOpener()(fiMain);
}

void acOpenCompanyExecute(TfiMain& fiMain) {
    if (companyOpen()) return;
    const CurrentUserRec& user = Session::current().CurrentUser;
    const bool allUsers = user.UserName.str() == adminUserName() || user.Rights.str() == QLatin1String("V");
    QString afm, name;
    try {
        CompsForChooser comps(allUsers, QStringLiteral("NameIdx"));
        TfiIndexCompany chooser(comps.table(), TfiIndexCompany::OpeningMode, fiMain.StationId, &fiMain);
        if (Dialogs::execModal(chooser) != QDialog::Accepted) {
            fiMain.UpdateStatusBar();
            return;
        }
        afm = comps.table().asString(QStringLiteral("Afm"));
        name = comps.table().asString(QStringLiteral("CompName"));
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &fiMain);
        return;
    }
    QString failure;
    try {
        WaitCursor cursor;
        fiMain.CompanyBookCategory = openCompany(afm, name);
    } catch (const DbError& e) {
        // The company did not open: the lock this station took for it goes too.
        if (isCompanyFolderName(afm)) removeCompanyLock(dmTables().db().dataRoot(), afm, fiMain.StationId);
        failure = e.message();
    }
    showCompanyState(fiMain, failure);
}

void acDeleteCompanyExecute(TfiMain& fiMain) {
    if (companyOpen()) return;
    try {
        // Only "admin" sees every company here; the order is the AFM order, whatever the order
        // group shows until it is clicked.
        CompsForChooser comps(currentUserIsAdmin(), QString());
        TfiIndexCompany chooser(comps.table(), TfiIndexCompany::DeletionMode, fiMain.StationId, &fiMain);
        if (Dialogs::execModal(chooser) == QDialog::Accepted)
            Dialogs::message(companyDeletedMessage(), Icon::Information, &fiMain);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &fiMain);
    }
}

void acSelectXrisiExecute(TfiMain& fiMain) {
    // A command on the open company: while a window of the main window is open (the entry
    // window, a book, a return) it does nothing, however it is reached (its menu item, toolbar
    // button and key are off then; a tile or another window runs a command directly). Each such
    // window took the fiscal year's dates, branches and tables when it was made and works on them
    // until it closes: the entry window would keep the last document's date of the year left and
    // refuse it, and read its pickers from tables bound anew under it. The clerk closes the
    // windows, switches the year and opens them again in it.
    if (!companyOpen() || fiMain.mdiChildCount() > 0) return;
    TdmTables& dm = dmTables();
    Table& xrisi = dm.tbl(QStringLiteral("tblXrisi"));
    Table& periods = dm.tbl(QStringLiteral("tblXrisiPer"));
    QString failure;
    try {
        xrisi.open();
        periods.open();
        // The choice starts on the active fiscal year.
        const int active = Session::current().CurrentCompany.CurrentXrisiCode;
        if (active > 0) xrisi.locate({Cond{QStringLiteral("AA"), Cond::Eq, active}});
        bool chosen = false;
        {
            TfiSelectXrisi picker(&xrisi, &fiMain);
            chosen = Dialogs::execModal(picker) == QDialog::Accepted;
        }
        if (chosen) switchFiscalYear(xrisi);
    } catch (const DbError& e) {
        failure = e.message();
    }
    if (periods.active()) periods.close();
    if (xrisi.active()) xrisi.close();
    showCompanyState(fiMain, failure);
}

void acCompCloseExecute(TfiMain& fiMain) {
    if (!companyOpen()) return;
    QString failure;
    try {
        closeCompany(fiMain.StationId);
    } catch (const DbError& e) {
        failure = e.message();
    }
    showCompanyState(fiMain, failure);
}

void registerCompanyOpenCommands(TfiMain& fiMain) {
    fiMain.StationId = companyStationId();
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acNewComp"), [m] { acNewCompExecute(*m); });
    fiMain.setCommandHandler(QStringLiteral("acOpenCompany"), [m] { acOpenCompanyExecute(*m); });
    fiMain.setCommandHandler(QStringLiteral("acDeleteCompany"), [m] { acDeleteCompanyExecute(*m); });
    fiMain.setCommandHandler(QStringLiteral("acSelectXrisi"), [m] { acSelectXrisiExecute(*m); });
    fiMain.setCommandHandler(QStringLiteral("acCompClose"), [m] { acCompCloseExecute(*m); });
}

}  // namespace vlt
