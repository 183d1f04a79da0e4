/*
 * Turns the rows of one warehouse's inventory book and a set of label strings into a
 * report::Report, which preview and print hand to the report module. InventoryBook gathers the
 * rows with fillInventoryBook, looks the warehouse up by year and description, and fills the
 * labels from the company record and the warehouse. When there is no such warehouse it answers
 * nothing. report() rebuilds the description on each call, so labels changed after construction
 * show up in the next preview or print.
 */
#include "reference/items/TfiPrnApografi.h"

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "reference/items/Items.h"

namespace vlt::items {

TfiPrnApografi::TfiPrnApografi(QList<QStringList> rows) : m_rows(std::move(rows)) {}

report::Report TfiPrnApografi::report() const {
    report::Report r;
    // The certified form carries the heading and the company on its own: those lines stay blank.
    if (Certified)
        r.title = {QString(), QString(), QString()};
    else
        r.title = {QStringLiteral("Επωνυμία : ") + qrlEpwnymia, QStringLiteral("ΒΙΒΛΙΟ ΑΠΟΓΡΑΦΗΣ ΑΠΟΘΗΚΗΣ"),
                   QStringLiteral("Α.Φ.Μ. : ") + qrlAFM};
    // The four warehouse lines are appended after the three heading lines in both cases, so the
    // title always has seven lines.
    r.title << QStringLiteral("Αποθήκη : ") + qrlApothiki << QStringLiteral("Πόλη : ") + qrlCity
            << QStringLiteral("Οδός : ") + qrlOdos << QStringLiteral("Τ.Κ. : ") + qrlTK;
    // Every page of the book carries its heading (blank lines on the certified form's pre-print).
    r.titleOnEveryPage = true;
    // The fixed columns take 201 mm (35 + 38 + 30 + 30 + 68); the description is given
    // report::share() instead of a width.
    r.columns = {report::text(QStringLiteral("Κωδικός Είδους"), report::mm(35)),
                 report::text(QStringLiteral("Περιγραφή Είδους"), report::share()),
                 report::text(QStringLiteral("Μονάδα Μέτρησης"), report::mm(38)),
                 report::amount(QStringLiteral("Ποσότητα"), report::mm(30), false),
                 report::amount(QStringLiteral("Τιμή Μονάδας"), report::mm(30), false),
                 report::amount(qrlValueTitle, report::mm(68), false)};
    // Column totals are turned off; the warehouse's total is printed once, in the summary.
    r.totals = false;
    r.summary = {QStringLiteral("Σ Υ Ν Ο Λ Ο : ") + qrlTotal};
    r.rows = m_rows;
    r.orientation = QPageLayout::Landscape;
    return r;
}

int TfiPrnApografi::preview(const report::PrintSetup& setup, QWidget* parent) const {
    return report::preview(report(), setup, parent);
}

int TfiPrnApografi::print(const report::PrintSetup& setup) const { return report::print(report(), setup); }

std::optional<TfiPrnApografi> InventoryBook(TdmTables& dm, const EdraRec& company, int xrisiCode, const QString& warehouse,
                                            bool certified) {
    // The rows are filled before the warehouse lookup, so they are read even when the lookup then
    // answers nothing.
    const QList<QStringList> rows = fillInventoryBook(dm, xrisiCode, warehouse);
    const std::optional<Warehouse> w = findWarehouse(dm.db(), xrisiCode, warehouse);
    if (!w) return std::nullopt;
    TfiPrnApografi rep(rows);
    rep.Certified = certified;
    rep.qrlValueTitle = inventoryValueTitle(company.XrisiEndDate);
    rep.qrlAFM = company.AFM;
    rep.qrlEpwnymia = companyPrintName(company.CompanyName, company.LastNameA, company.Name);
    // The total comes from the warehouse record's TotalApografi, not from summing the printed
    // rows.
    rep.qrlTotal = shownStoredAmount(w->TotalApografi);
    rep.qrlApothiki = w->Descr;
    rep.qrlCity = w->City;
    // Street and number are joined with " - ", so street "Main" and number "12" print as "Main -
    // 12".
    rep.qrlOdos = w->Odos + QStringLiteral(" - ") + w->Arithmos;
    rep.qrlTK = w->TK;
    return rep;
}

QString inventoryValueTitle(const QString& xrisiEndDate) {
    return QStringLiteral("Αξία Απογραφής την (") + FlipDateOrder(xrisiEndDate) + QLatin1Char(')');
}

}  // namespace vlt::items
