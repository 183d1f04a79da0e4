#pragma once
// The band layout of a report, computed before anything is painted so that every page knows
// the page count: which band goes on which page at which height, and the colour of each row.
// Heights are in the device's units; the painter measures them from its fonts.
#include <QList>
#include <QString>

#include "platform/report/Report.h"

namespace vlt::report {

struct Band {
    enum Kind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Totals, SummaryLine, PageFooter };
    Kind kind = Detail;
    // Detail: the row; GroupHeader/GroupFooter: the group; Title/SummaryLine: the line.
    int index = -1;
    double top = 0;
    double height = 0;
    bool silver = false;  // detail rows: silver background (otherwise white)
};

struct Heights {
    QList<double> title;  // one per title line
    double titleGap = 0;  // space between the title band and the page header
    double pageHeader = 0;
    double groupHeader = 0;
    double detail = 0;
    double groupFooter = 0;
    double totals = 0;
    double summaryLine = 0;
    double pageFooter = 0;
    // Rows and summary lines that wrap over several lines take their own heights (indexed by row
    // and by summary line); empty: every one takes `detail` or `summaryLine`.
    QList<double> detailRows;
    QList<double> summaryLines;
    // Group headers whose caption wraps, by group; empty: every one takes `groupHeader`.
    QList<double> groupHeaders;

    double detailOf(int row) const { return row >= 0 && row < detailRows.size() ? detailRows[row] : detail; }
    double groupHeaderOf(int group) const {
        return group >= 0 && group < groupHeaders.size() ? groupHeaders[group] : groupHeader;
    }
    double summaryLineOf(int line) const {
        return line >= 0 && line < summaryLines.size() ? summaryLines[line] : summaryLine;
    }
};

struct Group {
    int first = 0;  // rows first..last
    int last = -1;
    QString key;
    QList<double> sums;  // one per column (0 where the column does not sum)
};

struct Page {
    QList<Band> bands;  // in painting order; the page footer last
};

struct Plan {
    QList<Group> groups;  // a single group of every row when the report has no groups
    QList<double> totals;  // one per column
    QList<Page> pages;     // at least one

    int pageCount() const { return int(pages.size()); }
    // Page (1-based) that holds a band, or 0.
    int pageOf(Band::Kind kind, int index) const;
};

// The text of a row's cell; empty past the row's end.
inline QString cellAt(const QStringList& row, int cell) { return cell >= 0 && cell < row.size() ? row[cell] : QString(); }
// The cell a column shows, the column standing at `position`.
inline int cellOf(const Column& column, int position) { return column.cell < 0 ? position : column.cell; }

// Groups and sums of a report's rows.
void summarise(const Report& report, Plan& plan);
// Everything: groups, sums and pages for a page of the given body height (the printable height,
// the page footer included).
Plan makePlan(const Report& report, double pageHeight, const Heights& heights);

}  // namespace vlt::report
