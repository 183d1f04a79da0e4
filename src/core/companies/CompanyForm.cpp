#include "core/companies/CompanyForm.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/SharedRecords.h"
#include "core/companies/Branches.h"
#include "core/companies/CompanyStore.h"
#include "core/companies/FiscalYears.h"
#include "core/companies/TfiCompanyParams.h"
#include "platform/Storage.h"
#include "platform/Table.h"

namespace vlt::companyform {

namespace {

// Opens a component anew (first row, key order, no range or filter): a cursor left open is
// closed first.
void openAnew(Table& t) {
    if (t.active()) t.close();
    t.open();
}

Table& component(TdmTables& dm, const char* name) { return dm.tbl(QString::fromLatin1(name)); }

// Positions the open Edra cursor on the company's row: the row of its AFM, or else the folder's
// one row. False when the table is empty.
bool onCompanyRow(Table& edra, const QString& afm) { return edra.findKey({afm}) || edra.first(); }

}  // namespace

QString noAfmMessage() { return QStringLiteral("Δεν δώσατε ΑΦΜ. Η αποθήκευση ακυρώνεται"); }
QString noNameMessage() { return QStringLiteral("Δεν δώσατε Επωνυμία ή Επώνυμο. Η αποθήκευση ακυρώνεται"); }
QString noBookCategoryMessage() { return QStringLiteral("Δεν δώσατε κατηγορία βιβλίων έδρας. Η αποθήκευση ακυρώνεται"); }

QString noFiscalYearMessage() {
    return QStringLiteral("Δεν δώσατε ημερομηνίες χρήσης ή περιόδους χρήσης. Η αποθήκευση ακυρώνεται");
}

QString savedMessage() { return QStringLiteral("Η αποθήκευση ολοκληρώθηκε με επιτυχία"); }

// The last letter of "έξοδo" is a Latin "o", as the program has always shown it.
QString closeQuestion() { return QStringLiteral("Έχετε κάνει μεταβολές στη Δήλωση. Να αποθηκευτούν πρίν από την έξοδo;"); }

QString saveRefusal(TdmTables& dm, const EdraRec& company, int selectedXrisi) {
    if (company.AFM.isEmpty()) return noAfmMessage();
    if (company.CompanyName.str().trimmed().isEmpty() && company.LastNameA.str().trimmed().isEmpty())
        return noNameMessage();
    if (company.Code019.isEmpty()) return noBookCategoryMessage();
    if (selectedXrisi <= 0 || !ReadXrisi(dm, selectedXrisi) || PeriodCount(dm, selectedXrisi) == 0)
        return noFiscalYearMessage();
    return {};
}

bool saveCompany(TdmTables& dm, int paramsXrisi) {
    Session& s = Session::current();
    const QString afm = s.CurrentCompany.AFM;
    Table& edra = component(dm, "tblEdra");
    bool inserted = false;
    PrintParamsRec params;
    {
        ClosedAfter closer(edra);
        Transaction tx(dm.db());
        openAnew(edra);
        if (edra.findKey({afm})) {
            edra.edit();
        } else {
            edra.insert();
            inserted = true;
        }
        SaveEdra();
        edra.post();
        if (inserted) {
            // The head office's print parameters as the parameter window would save them unshown:
            // the stored ones, or the first choice of every group.
            params = companyparams::load(dm, paramsXrisi, 0).value_or(PrintParamsRec{paramsXrisi, 0, 1, 1, 1, 1});
            companyparams::save(dm, params);
        }
        tx.commit();
    }
    if (inserted) s.PrintParams = params;
    return inserted;
}

void reloadCompany(TdmTables& dm) {
    EdraRec& c = Session::current().CurrentCompany;
    const QString afm = c.AFM;
    Table& edra = component(dm, "tblEdra");
    ClosedAfter closer(edra);
    openAnew(edra);
    if (!onCompanyRow(edra, afm)) return;  // no row to reload from: the record stays as it is
    LoadEdra();
    // The folder, its lock and the status follow the tax number the company was opened by.
    c.AFM = afm;
}

int reloadAfterWindow(TdmTables& dm) {
    EdraRec& c = Session::current().CurrentCompany;
    reloadCompany(dm);
    const QString afm = c.AFM;

    Table& xrisi = component(dm, "tblXrisi");
    bool found = false;
    {
        // switchFiscalYear closes the cursor itself; this closes it on any other way out.
        ClosedAfter closer(xrisi);
        openAnew(xrisi);
        found = c.CurrentXrisiCode > 0 && xrisi.locate({Cond{QStringLiteral("AA"), Cond::Eq, c.CurrentXrisiCode}});
        if (!found) found = xrisi.last();  // the fiscal year created last
        if (found) switchFiscalYear(xrisi);
    }
    if (!found) {
        // No fiscal year is left: none is active, and none of the deleted years stays bound.
        clearYearFields(c);
        dm.BindCompanyTables(afm);
    }

    bool category1 = c.Code019 == QStringLiteral("1");
    bool category2 = c.Code019 == QStringLiteral("2");
    if (c.CurrentXrisiCode > 0) {
        for (const BranchRec& b : branches::branchesOf(dm, c.CurrentXrisiCode)) {
            category1 = category1 || b.BookType == 1;
            category2 = category2 || b.BookType == 2;
        }
    }
    return companyBookCategory(category1, category2);
}

}  // namespace vlt::companyform
