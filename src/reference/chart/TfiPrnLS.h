#pragma once
// The chart printout 'Εκτύπωση Λογιστικού Σχεδίου' (A4 across), over the rows that
// ChartStore::fillPrintBuffer leaves in the print buffer (Col1..Col12, in the order of
// "Col1_2Idx"). Each account type (Col1) starts a new page, and its word stands in the page
// header ("Λογαριασμοί : Εξόδων"); detail rows alternate white and silver, starting white with
// each type. Pages are planned with the report layer's band layout, one type at a time, and
// numbered "Σελίδα m από n" over the whole printout.
#include <QList>
#include <QStringList>

#include "platform/report/PrintSetup.h"
#include "platform/report/ReportLayout.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace vlt {
class TfiMain;
}

namespace vlt::chart {

class TfiPrnLS {
public:
    explicit TfiPrnLS(QList<QStringList> rows);

    struct Page {
        QString type;                    // Col1 of the page's rows
        QList<report::Band> bands;       // page header, detail rows (index into the rows), page footer
    };
    // The pages for a body of the given height (page footer included) and band heights.
    static QList<Page> planPages(const QList<QStringList>& rows, double pageHeight, const report::Heights& heights);

    int pageCount(QPagedPaintDevice& device) const;
    // Paints pages from..to (1-based; 0: the last) on the device; returns the number painted.
    int paint(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0) const;
    bool writePdf(const QString& path) const;
    // Prints on a configured printer (its page range when it has one).
    int print(QPrinter& printer) const;
    // The print preview, configured from the setup, run through the dialog service.
    int preview(const report::PrintSetup& setup, QWidget* parent = nullptr) const;

    const QList<QStringList>& rows() const { return m_rows; }

private:
    QList<QStringList> m_rows;
};

// The main window's "Εκτύπωση Λογιστικού Σχεδίου": fills the print buffer, offers pages 1 to 20
// in the shared print dialog and, when it is confirmed, shows the printout in the preview; the
// dialog's page range is reset afterwards. Nothing is shown when the dialog is cancelled.
void PrintChartOfAccounts(TfiMain& fiMain);

}  // namespace vlt::chart
