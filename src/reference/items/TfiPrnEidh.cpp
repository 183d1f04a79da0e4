/*
 * Builds the company's item catalogue report from the rows fillCatalogue returns, labelled with
 * the company's name and tax number. report() assembles the heading, four columns and the rows in
 * landscape, and preview and print pass it to the report module. PrintItemCatalogue runs the fill
 * under a wait cursor inside guarded, then opens the main print dialog and shows the preview only
 * when that dialog is confirmed.
 */
#include "reference/items/TfiPrnEidh.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/mainwindow/PrintDialog.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/WaitCursor.h"
#include "reference/items/Items.h"

namespace vlt::items {

TfiPrnEidh::TfiPrnEidh(QList<QStringList> rows) : m_rows(std::move(rows)) {}

report::Report TfiPrnEidh::report() const {
    report::Report r;
    r.title = {QStringLiteral("Επωνυμία : ") + qrlEpwnymia, QStringLiteral("ΚΑΤΑΛΟΓΟΣ ΕΙΔΩΝ ΕΤΑΙΡΕΙΑΣ"),
               QStringLiteral("Α.Φ.Μ. : ") + qrlAFM};
    r.titleOnEveryPage = true;
    r.columns = {report::text(QStringLiteral("Κωδικός Είδους"), report::mm(45)),
                 report::text(QStringLiteral("Περιγραφή Είδους"), report::share()),
                 report::text(QStringLiteral("Μονάδα Μέτρησης"), report::mm(40)),
                 report::amount(QStringLiteral("Τιμή Μονάδας"), report::mm(32), false)};
    r.totals = false;
    r.rows = m_rows;
    r.orientation = QPageLayout::Landscape;
    return r;
}

int TfiPrnEidh::preview(const report::PrintSetup& setup, QWidget* parent) const {
    return report::preview(report(), setup, parent);
}

int TfiPrnEidh::print(const report::PrintSetup& setup) const { return report::print(report(), setup); }

TfiPrnEidh ItemCatalogue(TdmTables& dm, const EdraRec& company) {
    TfiPrnEidh rep(fillCatalogue(dm));
    rep.qrlAFM = company.AFM;
    rep.qrlEpwnymia = companyPrintName(company.CompanyName, company.LastNameA, company.Name);
    return rep;
}

void PrintItemCatalogue(QWidget* parent) {
    // The optional stays empty when the fill fails inside guarded, so the function returns before
    // any print dialog opens.
    std::optional<TfiPrnEidh> rep;
    guarded(parent, [&] {
        WaitCursor wait;
        rep = ItemCatalogue(dmTables(), session().CurrentCompany);
    });
    if (!rep) return;
    if (executeMainPrintDialog(parent)) rep->preview(session().PrintSetup, parent);
}

}  // namespace vlt::items
