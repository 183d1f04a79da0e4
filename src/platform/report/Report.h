#pragma once
// The report layer: one small band engine for every listing of the program.
//
// A report is a title band (first page only, or every page when the report asks), a page header with the column titles (every
// page), detail rows painted white and silver in turn, optional groups of consecutive rows with
// the same key (a group header with its caption, repeated on the pages the group goes on to when
// the report asks, a group footer with the group's sums), a
// summary band (grand totals and free lines) and a page footer "Σελίδα m από n". A text cell, a
// group caption or a summary line wider than its room goes on over as many lines as it needs
// (its band grows);
// amounts and sums never wrap: their columns widen, or the type of the columns gets smaller.
//
//   report::Report r;
//   r.title = {companyName, QStringLiteral("Ισοζύγιο Λογαριασμών"), period};
//   r.columns = {report::text(QStringLiteral("Κωδικός"), report::mm(25)),
//                report::text(QStringLiteral("Περιγραφή"), report::share()),
//                report::amount(QStringLiteral("Χρέωση"), report::mm(28))};
//   r.group.keyCell = 3;  // a cell not shown: the first-level account
//   r.group.header = [](const QStringList& row) { return row[3] + QStringLiteral(" ") + row[4]; };
//   r.rows = report::rowsOf(genPrn, {"Col2", "Col3", "Col5", "Col1", "Col4"});  // reopened on "Col1Idx"
//   report::preview(r, session().PrintSetup);   // or print(r, setup), writePdf(r, path)
#include <QList>
#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/report/PrintSetup.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace vlt {
class Table;
}

namespace vlt::report {

enum class Align { Left, Center, Right };

// A column's width: millimetres, or a share of the width that the millimetre columns leave.
struct Width {
    double value = 1;
    bool millimetres = false;
};
inline Width mm(double value) { return {value, true}; }
inline Width share(double value = 1) { return {value, false}; }

struct Column {
    QString title;
    Width width;
    Align align = Align::Left;
    // The cells are amounts in the Greek format ("1234,5" or "1.234,50"): shown right-aligned,
    // grouped, with `decimals` decimals; a cell that is no number is shown as it stands, an
    // empty one stays empty.
    bool amount = false;
    // Adds the column's amounts up in the group footers and the grand totals.
    bool sum = false;
    // With sum: the footers and the grand total show the last row's amount (a running figure)
    // instead of the sum.
    bool lastValue = false;
    int decimals = 2;
    // With sum: a group or grand sum that is not above 0 prints as an empty cell (as
    // Report::positiveSumsOnly does for every column).
    bool positiveSumOnly = false;
    // The cell of a row that the column shows; -1: the cell at the column's own position.
    int cell = -1;
    // With amount: a cell of the row that holds, for a row whose amount the reading refuses as
    // stored (a text such as «12a» in a numeric column), that amount as it stands, its amount
    // cell then empty; -1: none. A row whose stored cell is not empty shows it as it stands,
    // never formatted, read or summed.
    int storedCell = -1;
};

// Column makers: text, and amounts (summed unless told otherwise).
Column text(const QString& title, Width width, Align align = Align::Left, int cell = -1);
Column amount(const QString& title, Width width, bool sum = true, int decimals = 2, int cell = -1);

// Consecutive rows with the same key cell form a group; the rows come already in key order.
struct Grouping {
    int keyCell = -1;  // -1: no groups
    // Caption of the group header, from the group's first row; default: the key.
    std::function<QString(const QStringList& firstRow)> header;
    // Caption of the group footer, from the group's last row; default: none. The footer is
    // printed when it has a caption or the report has a summed column.
    std::function<QString(const QStringList& lastRow)> footer;
    // Each group after the first starts a new page.
    bool newPage = false;
    // The group header's caption heads every page the group goes on to, below the column titles
    // (a page that goes on with a group still says what it lists).
    bool captionOnEveryPage = false;
};

struct Report {
    QStringList title;  // title band: company name, title, then period and further lines
    // The title band heads every page, not only the first.
    bool titleOnEveryPage = false;
    // The name of the print job and of the previewed document ("Εκτύπωση ..."); empty: the title.
    QString jobTitle;
    QList<Column> columns;
    Grouping group;
    QList<QStringList> rows;  // one list of cells per detail row, in print order
    // Summary band: a grand-total line (caption and the sums of the summed columns), printed
    // when totals is on and a column sums, then the free lines.
    bool totals = true;
    QString totalsCaption;
    QStringList summary;
    // A report that must print across or upright says so; otherwise the print setup decides
    // (portrait for PDF).
    std::optional<QPageLayout::Orientation> orientation;
    // Every detail row white (no silver rows).
    bool plainRows = false;
    // A group or grand sum that is not above 0 prints as an empty cell.
    bool positiveSumsOnly = false;
    // A group or grand sum that shows as 0 (0,00 at its decimals) prints as an empty cell; other
    // sums print with their sign.
    bool zeroSumsEmpty = false;
};

// Every row of an open table in its index order, with the named fields as cells (for the
// print buffers: reopened on "Col1Idx" or "Col1_2Idx").
QList<QStringList> rowsOf(Table& table, const QStringList& fields);

// Reads an amount cell: Greek format, thousands points allowed. Empty when it is no number.
std::optional<double> readAmount(const QString& text);
// What a row shows in an amount column at its position: the stored text (Column::storedCell) as
// it stands where the row has one, else its amount cell as amountCell shows it.
QString shownAmount(const Column& column, int position, const QStringList& row);

// ---- Output -------------------------------------------------------------------------------------

// Lays the report out for the device and paints pages from..to (1-based, inclusive; 0: the
// last page), clamped to the report. Returns the number of pages painted; nothing is begun on
// the device when that is 0.
int paint(const Report& report, QPagedPaintDevice& device, int fromPage = 1, int toPage = 0);
// Number of pages the report takes on the device.
int pageCount(const Report& report, const QPagedPaintDevice& device);

// Every text that the report, laid out on A4 pages in its orientation (portrait when it does not
// say), cuts to fit its cell; empty when everything shows whole.
QStringList cutTexts(const Report& report);

// Writes the report to a PDF file (A4). False when the file cannot be written.
bool writePdf(const Report& report, const QString& path);
// Prints on a configured printer; paints only the printer's page range when it has one.
// Returns the number of pages painted.
int print(const Report& report, QPrinter& printer);
// Prints on the printer (or into the PDF file) of the setup, with its copies, page range and
// orientation; a print that paints nothing says why in an error box over parent.
int print(const Report& report, const PrintSetup& setup, QWidget* parent = nullptr);
// Shows the report in the print preview ("Προεπισκόπηση Εκτύπωσης"), run through
// Dialogs::execModal; the preview's printer is configured from the setup, so it shows and
// prints the chosen pages. Returns the window's result.
int preview(const Report& report, const PrintSetup& setup, QWidget* parent = nullptr);

}  // namespace vlt::report
