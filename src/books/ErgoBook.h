#pragma once
// "Βιβλίο Κοστολογίου Οικοδομών": the building cost book of one construction project (a branch):
// the documents carrying costs on accounts of group "05", with the costs with VAT, the VAT, the
// costs without VAT and the running project cost, after a row carried forward from the earlier
// documents of the year. Computed with one streamed query over the project's documents and
// their "05" lines; printed as a report or as a code-page-737 text file for an impact printer.
#include <QString>
#include <QStringList>
#include <vector>

namespace vlt {
class Database;
}

namespace vlt::report {
struct Report;
}

namespace vlt::books {

class TextPrintout;

// One row of the book (the print buffer's Col1 to Col9, all text as printed).
struct ErgoRow {
    int number = 0;  // entry number; 0 for the carried-forward row
    QString col1;    // number, zero-padded to 3 digits; empty on the carried-forward row
    QString col2;    // date "dd/mm/yyyy"
    QString col3;    // type + " " + number
    QString col4;    // counterparty surname, or the reason; "Εκ Μεταφοράς ..." carried forward
    QString col5;    // costs with VAT
    QString col6;    // VAT
    QString col7;    // costs without VAT
    QString col8;    // project cost so far
    QString col9;    // "(" + item descriptions + ")"
    QStringList cells() const { return {col1, col2, col3, col4, col5, col6, col7, col8, col9}; }
};

struct ErgoBookRequest {
    int project = 0;     // Ypokat.AA
    QString startDate;   // "yyyy/mm/dd"
    QString endDate;     // "yyyy/mm/dd"
};

// The rows in print order: the carried-forward row first (when its total is not 0), then the
// entries by number; none for a period that starts after it ends (ergoPeriodReversed). damage
// (when given) gets the message naming the damaged documents and lines left out (empty: none).
// Throws DbError.
std::vector<ErgoRow> ComputeErgoBook(Database& db, const ErgoBookRequest& request, QString* damage = nullptr);
// Whether both dates are given and the start is after the end, and the window's refusal of it.
bool ergoPeriodReversed(const ErgoBookRequest& request);
QString ergoPeriodReversedMessage();

// The four report totals: the sums of the shown Col5 to Col7, and the last shown Col8.
struct ErgoTotals {
    double withVat = 0, vat = 0, withoutVat = 0, cost = 0;
};
ErgoTotals ergoTotals(const std::vector<ErgoRow>& rows);
// A total as printed: two decimals, empty when 0.
QString ergoAmount(double x);

// The first and last sound document date ("yyyy/mm/dd") of a project; empty when it has none.
struct ErgoRange {
    QString first, last;
};
ErgoRange projectDocumentRange(Database& db, int xrisiCode, int project);

// `TfiErgoBook.PrintTextBook` into an opened printout: the condensed line, 24 rows a page with
// the page heading, the totals and the closing form feed. Dates as typed ("dd/mm/yyyy").
void PrintErgoBookText(TextPrintout& out, const std::vector<ErgoRow>& rows, const QString& startText,
                       const QString& endText);

// `TfiPrnErgoBook`: the report of the rows. certified: on certified pages (no title, company or
// project labels).
struct ErgoReportHeading {
    bool certified = false;
    QString afm, bigName, doy, project;
    QString startText, endText;  // "dd/mm/yyyy"
};
report::Report ergoBookReport(const std::vector<ErgoRow>& rows, const ErgoReportHeading& heading);

}  // namespace vlt::books
