#pragma once
// The journal of movements 'Εκτύπωση Παραστατικών' (A4 upright) over the rows the document list
// leaves in the print buffer (Col2..Col10 in the order of "Col1Idx"): a title band with the
// company's tax number, name and activity, the title "HΜΕΡΟΛΟΓΙΟ ΚΙΝΗΣΕΩΝ (<branch>)" and the
// period; column heads on every page; one detail row per document, white and silver in turn;
// and the summary "Σ Υ Ν Ο Λ Ο  Α Ξ Ι Α Σ " with the totals of income net, expense net, VAT and
// gross. Pages are planned by the report layer's band layout and numbered "Σελίδα m από n".
#include <QList>
#include <QStringList>
#include <array>

#include "platform/report/PrintSetup.h"
#include "platform/report/ReportLayout.h"

class QPagedPaintDevice;
class QPrinter;

namespace vlt {
struct EdraRec;
}

namespace vlt::documents {

class TfiPrnKin {
public:
    // rows: Col2..Col10 of the print buffer (date, type, number, tax number, name, income net,
    // expense net, VAT, gross). The running totals start at 0 and add up the four amount cells
    // of every row (an empty cell adds nothing).
    explicit TfiPrnKin(QList<QStringList> rows);

    QString ReportTitle = QStringLiteral("Εκτύπωση Παραστατικών");
    // Title band.
    QString qrlAFM;
    QString qrlCompanyName;
    QString qrlActDescr;
    QString qrlTitle;  // "HΜΕΡΟΛΟΓΙΟ ΚΙΝΗΣΕΩΝ (" + branch + ")", the first letter a Latin "H"
    QString qrlFrom;   // "Απο : " + the start date shown
    QString qrlTo;     // "Εως : " + the end date shown
    // Summary band: the caption and the four totals with two decimals and grouping.
    static QString summaryCaption();
    std::array<double, 4> Totals{};
    QString qrTotal(int n) const;  // n = 1..4

    // The labels from the company, the branch title (BookBranchDescr) and the dates shown.
    void setHeading(const EdraRec& company, const QString& branchDescr, const QString& fromShown, const QString& toShown);

    // The column heads: the upper line (a group word over the two net columns, the second word of
    // the counterparty column) and the lower line, one text per column of the detail band.
    static QStringList upperHeads();
    static QStringList lowerHeads();

    // The bands for a body of the given height (page footer included) and band heights.
    static report::Plan plan(const QList<QStringList>& rows, double pageHeight, const report::Heights& heights);

    int pageCount(QPagedPaintDevice& device) const;
    // Paints pages from..to (1-based; 0: the last) on the device; returns the number painted.
    int paint(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0) const;
    bool writePdf(const QString& path) const;
    // Prints on a configured printer (its page range when it has one).
    int print(QPrinter& printer) const;
    // Prints straight on the printer of the setup, with its copies and pages (no preview).
    int print(const report::PrintSetup& setup, QWidget* parent = nullptr) const;

    const QList<QStringList>& rows() const { return m_rows; }
    QStringList titleLines() const;

private:
    QList<QStringList> m_rows;
};

}  // namespace vlt::documents
