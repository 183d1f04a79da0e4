/*
 * Builds the report descriptions of four printouts from the rows and title fields each object
 * holds, and provides the column sum that their Total() methods use. Each report() fills a
 * report::Report with title lines, columns, the rows and portrait orientation, and previewOrPrint
 * hands such a report to the shared print routine. The amount columns of the cards and of the
 * cheque register are passed through storedAmountColumn, which ties them to kStoredAmountCell.
 */
#include "documents/cash/CashReports.h"

#include "core/Common.h"
#include "core/Session.h"
#include "core/mainwindow/PrintDialog.h"
#include "core/startup/TfiMain.h"

namespace vlt::documents {

namespace {

// A movement's amount column: the last cell of the rows (Col7) holds an amount the reading refuses
// as stored, printed as it stands and never summed (movements::fillCashCard and the others).
report::Column storedAmountColumn(report::Column column) {
    // Only storedCell is set; the column's heading, width and sum flag pass through as given.
    column.storedCell = kStoredAmountCell;
    return column;
}

QString identity(const QString& label, const QString& afm, const QString& name) {
    // For example, label "X", afm "123" and name "N" give "X : Α.Φ.Μ. 123   N".
    return label + QStringLiteral(" : Α.Φ.Μ. ") + afm + QStringLiteral("   ") + name;
}

}  // namespace

void previewOrPrint(const report::Report& r, bool preview, QWidget* parent) { printOrPreviewReport(r, preview, parent); }

// A blank or whitespace-only cell adds nothing, and so does a row too short to have the cell,
// because value() gives an empty string. No rows gives 0. For cells "10", "" and " 5 ", it adds
// ParseAmount("10") and ParseAmount("5") and skips the empty one.
double columnTotal(const QList<QStringList>& rows, int cell) {
    double sum = 0;
    for (const QStringList& r : rows) {
        const QString text = r.value(cell).trimmed();
        if (!text.isEmpty()) sum += ParseAmount(text);
    }
    return sum;
}

report::Report TfiKartelaSyn::report() const {
    report::Report r;
    // The four title lines are the company name, the card's title, the counterparty's tax number
    // and name, and the company's tax number and name.
    r.title = {CompanyName, Title, identity(QStringLiteral("Στοιχεία Συναλλασσόμενου"), SynAFM, SynName),
               identity(QStringLiteral("Στοιχεία Εταιρείας"), CompanyAFM, CompanyName)};
    r.jobTitle = ReportTitle;
    // The transaction type is the only column not given a width in millimetres.
    r.columns = {report::text(QStringLiteral("Ημερομηνία"), report::mm(26)),
                 report::text(QStringLiteral("Παραστατικό"), report::mm(32)),
                 report::text(QStringLiteral("Τύπος Συναλλαγής"), report::share()),
                 storedAmountColumn(report::amount(QStringLiteral("Ποσό"), report::mm(28), false)),
                 report::amount(QStringLiteral("Χρεωστικό Υπόλοιπο"), report::mm(42), false)};
    // No totals row: the amount and running balance are printed per row only.
    r.totals = false;
    r.rows = rows;
    r.orientation = QPageLayout::Portrait;
    return r;
}

QString TfiPrintSynKatalog::summaryCaption() { return QStringLiteral("ΣΥΝΟΛO ΥΠΟΛΟΙΠΩΝ :  "); }

report::Report TfiPrintSynKatalog::report() const {
    report::Report r;
    r.title = {CompanyName, Title, QStringLiteral("Α.Φ.Μ. : ") + CompanyAFM, BranchText};
    // Only this report asks for the title on every page.
    r.titleOnEveryPage = true;
    r.jobTitle = ReportTitle;
    r.columns = {report::text(QStringLiteral("Επώνυμο/ία"), report::share()),
                 report::text(QStringLiteral("Α.Φ.Μ"), report::mm(22)),
                 report::text(QStringLiteral("Επάγγελμα"), report::mm(32)),
                 report::text(QStringLiteral("Διεύθυνση"), report::mm(42)),
                 report::text(QStringLiteral("Τηλέφωνο"), report::mm(28))};
    // The balance becomes the sixth column, cell 5, which is the same cell Total() sums. Without
    // balances, the report has five columns and no totals row.
    if (WithBalances) {
        r.columns << report::amount(QStringLiteral("Υπόλοιπο"), report::mm(26), true);
        r.totalsCaption = summaryCaption();
    } else {
        r.totals = false;
    }
    r.rows = rows;
    r.orientation = QPageLayout::Portrait;
    return r;
}

report::Report TfiKartelaTameioy::report() const {
    report::Report r;
    // From and To share one title line, three spaces apart.
    r.title = {qrBigName, QStringLiteral("ΚΑΡΤΕΛΑ ΤΑΜΕΙΟΥ"), From + QStringLiteral("   ") + To,
               QStringLiteral("Α.Φ.Μ. : ") + qrAFM, qrYpokatastima};
    r.columns = {report::text(QStringLiteral("Ημερομηνία"), report::mm(26)),
                 report::text(QStringLiteral("Σχόλια"), report::share()),
                 report::text(QStringLiteral("Τύπος Συναλλαγής"), report::mm(55)),
                 storedAmountColumn(report::amount(QStringLiteral("Ποσό"), report::mm(26), false)),
                 report::amount(QStringLiteral("Υπόλοιπο"), report::mm(28), false)};
    r.totals = false;
    r.rows = rows;
    r.orientation = QPageLayout::Portrait;
    return r;
}

QString TfiLixiario::totalCaption() { return QStringLiteral("Σ Υ Ν Ο Λ Ο  Π Ε Ρ Ι Ο Δ Ο Υ"); }

report::Report TfiLixiario::report() const {
    report::Report r;
    // Unlike the two cards, the cheque register keeps its totals row, captioned by totalCaption().
    r.title = {qrBigName, Title, From + QStringLiteral("   ") + To, QStringLiteral("Α.Φ.Μ. : ") + qrAFM, qrYpokatastima};
    r.columns = {report::text(QStringLiteral("Ημερομηνία  Λήξης"), report::mm(34)),
                 report::text(QStringLiteral("Τράπεζα"), report::mm(40)),
                 report::text(QStringLiteral("Αρ. Επιταγής"), report::mm(30)),
                 report::text(QStringLiteral("Συναλλασόμενος"), report::share()),
                 storedAmountColumn(report::amount(QStringLiteral("Ποσό"), report::mm(28), true))};
    r.totalsCaption = totalCaption();
    r.rows = rows;
    r.orientation = QPageLayout::Portrait;
    return r;
}

}  // namespace vlt::documents
