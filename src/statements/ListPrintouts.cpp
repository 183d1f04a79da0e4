/*
 * Builds the data and report layouts for two printed lists: the document types with the
 * second-level account groups each type allows, and the office's companies in one of five orders.
 * Each Fill function reads the tables, shapes rows of text cells and passes them to fillBuffer
 * with the tblGenPrn name, a sort index and a cell count, keeping the rows it returns. Each Tfi
 * function lays those rows out as a report::Report. The Print functions chain the two: they fill
 * under a wait cursor, show a database error and stop, or preview after the print dialog.
 */
#include "statements/ListPrintouts.h"

#include <QHash>

#include "core/CompanyDatabases.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"
#include "statements/Statements.h"

namespace vlt::statements {

namespace {

using report::Align;
using report::mm;
using report::share;

// A type row holds six fixed cells followed by this many group cells, 30 cells in all.
constexpr int kGroupCells = 24;  // Col7..Col30

const QString kGenPrn = QStringLiteral("tblGenPrn");

// The rows numbered from 1 in each group of equal Col1: the number and "." put in front.
QList<QStringList> numbered(const QList<QStringList>& rows) {
    QList<QStringList> out;
    out.reserve(rows.size());
    int n = 0;
    QString group;
    for (int i = 0; i < rows.size(); ++i) {
        const QString key = rows[i].value(0);
        // For example, Col1 values A, A, B give 1., 2., 1.; the first row always starts at 1.
        n = i == 0 || key != group ? 1 : n + 1;
        group = key;
        QStringList row = rows[i];
        row.prepend(QString::number(n) + QLatin1Char('.'));
        out << row;
    }
    return out;
}

// Previews a list after the print dialog; the buffer stays filled when it is cancelled.
void previewAfterDialog(TfiMain& fiMain, const report::Report& r) {
    if (!fiMain.PrintDialog.Execute(&fiMain)) return;
    report::preview(r, session().PrintSetup, &fiMain);
}

}  // namespace

// Works in two passes: the first gathers each type's PrimeLog.SecLog groups in key order, and the
// second builds one row per document type from ParCat.
QList<QStringList> FillDocumentTypeList(TdmTables& dm) {
    Database& db = dm.db();
    QHash<QString, QStringList> groups;
    db.forEach(QStringLiteral("SELECT ParCatCode, PrimeLog, SecLog FROM %1 ORDER BY ParCatCode, PrimeLog, SecLog")
                   .arg(db.qualified(Scope::Shared, QStringLiteral("ParTeam"))),
               {}, [&](const Row& r) {
                   // For example, PrimeLog 20 with SecLog 01 gives the cell "20.01".
                   groups[r.text(0)] << r.text(1) + QLatin1Char('.') + r.text(2);
                   return true;
               });
    QList<QStringList> rows;
    db.forEach(QStringLiteral("SELECT Code, Descr, ParType, Prosimo, MYF, IsParoxi FROM %1 ORDER BY Code")
                   .arg(db.qualified(Scope::Shared, QStringLiteral("ParCat"))),
               {}, [&](const Row& r) {
                   // ParType 1 picks the first label and any other value the second; Prosimo
                   // follows it in parentheses.
                   const QString side = r.integer(2) == 1 ? QStringLiteral("Εσόδων (") : QStringLiteral("Εξόδων (");
                   QStringList row{r.text(0), r.text(1), side + r.text(3) + QLatin1Char(')'),
                                   r.integer(4) == 1 ? QStringLiteral("NAI") : QString(),
                                   r.integer(5) != 0 ? QStringLiteral("NAI") : QString(), QString()};
                   const QStringList& allowed = groups.value(r.text(0));
                   // Types with fewer groups get empty cells, since value(i) returns an empty
                   // string past the end of the list.
                   for (int i = 0; i < kGroupCells; ++i) row << allowed.value(i);
                   // With more than 24 groups the last group cell (index 29) is replaced by a
                   // marker, so only 23 groups are shown.
                   if (allowed.size() > kGroupCells) row[6 + kGroupCells - 1] = QStringLiteral("*****");
                   rows << row;
                   return true;
               });
    return fillBuffer(dm, kGenPrn, rows, QStringLiteral("Col1_2Idx"), 6 + kGroupCells);
}

// Walks the company databases; each one with an Edra table adds one row, shaped by order.
QList<QStringList> FillCompanyList(TdmTables& dm, CompanyOrder order) {
    Database& db = dm.db();
    QList<QStringList> rows;
    forEachCompanyDatabase(
        db,
        [&](const CompanyDatabase& c) {
            // A schema without an Edra table adds no row.
            if (!db.hasTable(c.schema, QStringLiteral("Edra"))) return false;
            const auto found = db.select(QStringLiteral("SELECT AFM, CompanyName, LastNameA, Name, SubmitDoy, Phone, "
                                                        "email, TK, Odos, Arithmos, Dhmos FROM %1.Edra LIMIT 1")
                                             .arg(c.schema));
            // An empty Edra still yields a row built from eleven null values; the AFM then falls
            // back to the database's own.
            QVariantList e = found.isEmpty() ? QVariantList(11) : found[0];
            auto f = [&](int i) { return e[i].toString(); };
            const QString afm = f(0).isEmpty() ? c.afm : f(0);
            const QString name = companyPrintName(f(1), f(2), f(3));
            switch (order) {
            // Col1 is the group value: the ninth AFM character for LastAfmDigit (empty for a
            // shorter AFM), the tax office for Doy, the postal code for PostalCode, and empty for
            // the AFM and name orders. PostalCode rows carry four cells, the others six.
            case CompanyOrder::LastAfmDigit: rows << QStringList{afm.mid(8, 1), afm, name, f(4), f(5), f(6)}; break;
            case CompanyOrder::Doy: rows << QStringList{f(4), afm, name, f(4), f(5), f(6)}; break;
            case CompanyOrder::PostalCode:
                rows << QStringList{f(7), name, f(8) + QLatin1Char(' ') + f(9) + QStringLiteral(" - ") + f(10), f(5)};
                break;
            case CompanyOrder::Afm: rows << QStringList{QString(), afm, name, f(4), f(5), f(6)}; break;
            case CompanyOrder::Name: rows << QStringList{QString(), name, afm, f(4), f(5), f(6)}; break;
            }
            return false;
        },
        {});
    // The lists by AFM and by name have no group: their sort value (Col2) orders them.
    const bool ungrouped = order == CompanyOrder::Afm || order == CompanyOrder::Name;
    return fillBuffer(dm, kGenPrn, rows, ungrouped ? QStringLiteral("Col1_2Idx") : QStringLiteral("Col1Idx"), 6);
}

report::Report TfiPrnParastatika(const QList<QStringList>& rows) {
    report::Report r;
    r.title = {QStringLiteral("ΔΙΑΘΕΣΙΜΑ ΠΑΡΑΣΤΑΤΙΚΑ"),
               QStringLiteral("Δευτεροβάθμιοι Λογαριασμοί που κινούνται από το παραστατικό")};
    r.orientation = QPageLayout::Landscape;
    r.columns = {report::text(QStringLiteral("Παρ/τικό"), mm(16)),
                 report::text(QStringLiteral("Περιγραφή Παραστατικού"), share()),
                 report::text(QStringLiteral("Κατηγορία Τύπος"), mm(22)),
                 report::text(QStringLiteral("Συμμετοχή στο ΚΕΠΥΟ"), mm(14), Align::Center),
                 report::text(QStringLiteral("Αφορά Λήψη Παροχή Υπηρεσιών"), mm(14), Align::Center)};
    // Twelve narrow group columns read cells 6..17 of each printed line.
    for (int i = 0; i < 12; ++i) r.columns << report::text(QString(), mm(10.5), Align::Left, 6 + i);
    r.totals = false;
    r.plainRows = true;  // a type takes two lines: its colour is the same on both
    // Each type on two lines of twelve groups: Col7..Col18, then Col19..Col30 when any.
    for (const QStringList& row : rows) {
        // The first line carries the six fixed cells and groups 1..12.
        r.rows << row.mid(0, 18);
        const QStringList second = row.mid(18, 12);
        bool any = false;
        for (const QString& g : second) any = any || !g.isEmpty();
        // The second line starts with six empty cells so its groups fall under the same twelve
        // columns; it is left out when groups 13..24 are all empty.
        if (any) r.rows << (QStringList(6) + second);
    }
    return r;
}

// Serves the LastAfmDigit, Doy, Afm and Name orders; PrintCompanies sends PostalCode to
// TfiCompsByTK instead.
report::Report TfiCompsByAFM(const QList<QStringList>& rows, CompanyOrder order) {
    report::Report r;
    r.title = {QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΠΕΛΑΤΩΝ ΓΡΑΦΕΙΟΥ")};
    r.titleOnEveryPage = true;
    r.orientation = QPageLayout::Portrait;
    // In the name order the rows hold the name in Col2 and the AFM in Col3, so the two data
    // columns swap.
    const bool byName = order == CompanyOrder::Name;
    // Cells: 0 number, 1 group, 2.. the row's Col2..Col6.
    r.columns = {report::text(QStringLiteral("Α/Α"), mm(12)),
                 byName ? report::text(QStringLiteral("Επωνυμία"), share(), Align::Left, 2)
                        : report::text(QStringLiteral("Α.Φ.Μ."), mm(22), Align::Left, 2),
                 byName ? report::text(QStringLiteral("Α.Φ.Μ."), mm(22), Align::Left, 3)
                        : report::text(QStringLiteral("Επωνυμία"), share(), Align::Left, 3),
                 report::text(QStringLiteral("Αρμόδια Δ.Ο.Υ."), mm(35), Align::Left, 4),
                 report::text(QStringLiteral("Τηλέφωνο"), mm(25), Align::Right, 5),
                 report::text(QStringLiteral("e-mail"), mm(40), Align::Right, 6)};
    // Only these two orders are grouped, each group starting a new page; key cell 1 is the row's
    // Col1, shifted by the number numbered puts in front.
    if (order == CompanyOrder::LastAfmDigit || order == CompanyOrder::Doy) {
        const QString printType = order == CompanyOrder::LastAfmDigit
                                      ? QStringLiteral("πελάτες γραφείου των οποίων ο Α.Φ.Μ. λήγει σε :")
                                      : QStringLiteral("Πελάτες γραφείου που ανήκουν στη Δ.Ο.Υ. :");
        r.group.keyCell = 1;
        r.group.newPage = true;
        r.group.header = [printType](const QStringList& row) { return printType + QLatin1Char(' ') + row.value(1); };
        r.group.captionOnEveryPage = true;
    }
    r.totals = false;
    r.plainRows = true;
    // The number restarts at 1 for each Col1 group; in the ungrouped orders Col1 is empty on every
    // row, so the numbers run straight through.
    r.rows = numbered(rows);
    return r;
}

// Rows from the PostalCode order: postal code, name, address and phone. After numbering, cell 1
// holds the postal code that groups the pages.
report::Report TfiCompsByTK(const QList<QStringList>& rows) {
    report::Report r;
    r.title = {QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΠΕΛΑΤΩΝ ΓΡΑΦΕΙΟΥ")};
    r.titleOnEveryPage = true;
    r.orientation = QPageLayout::Portrait;
    r.columns = {report::text(QStringLiteral("Α/Α"), mm(12)),
                 report::text(QStringLiteral("Επωνυμία"), share(), Align::Left, 2),
                 report::text(QStringLiteral("Διεύθυνση"), share(), Align::Left, 3),
                 report::text(QStringLiteral("Τηλέφωνο"), mm(28), Align::Right, 4)};
    r.group.keyCell = 1;
    r.group.newPage = true;
    r.group.header = [](const QStringList& row) {
        return QStringLiteral("Πελάτες γραφείου που βρίσκονται εντός του Τ.Κ. : ") + row.value(1);
    };
    r.group.captionOnEveryPage = true;
    r.totals = false;
    r.plainRows = true;
    r.rows = numbered(rows);
    return r;
}

void PrintDocumentTypes(TfiMain& fiMain) {
    QList<QStringList> rows;
    try {
        // The wait cursor lasts only for the fill; the dialog and the preview run after it is
        // gone.
        WaitCursor wait;
        rows = FillDocumentTypeList(dmTables());
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &fiMain);
        return;
    }
    previewAfterDialog(fiMain, TfiPrnParastatika(rows));
}

void PrintCompanies(TfiMain& fiMain, CompanyOrder order) {
    QList<QStringList> rows;
    try {
        WaitCursor wait;
        rows = FillCompanyList(dmTables(), order);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &fiMain);
        return;
    }
    previewAfterDialog(fiMain, order == CompanyOrder::PostalCode ? TfiCompsByTK(rows) : TfiCompsByAFM(rows, order));
}

}  // namespace vlt::statements
