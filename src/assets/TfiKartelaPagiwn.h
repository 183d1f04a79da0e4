#pragma once
// The report form of the fixed-asset statements ("Κατάσταση Παγίων", A4 across) over the rows
// of the print buffer TempPrn (Col1..Col9, in print order, and Col10, the purchase date as the
// asset manager shows it). Every page carries the company's AFM and name, the branch, the title
// and the column titles; the detail rows alternate white and silver, the purchase date printed as
// the asset manager shows it: Col10 where the row has it, else the stored date of Col2 shown
// "dd/mm/yyyy" (a text of another form as it stands). Without GroupedRows a summary line totals
// the purchase values, the depreciation of the year and the residuals. A figure the reading
// refuses as stored is printed as it stands from its stored cell (Col11..Col13, see
// AssetStatements.h) and added to no total.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/PrintSetup.h"
#include "platform/report/Report.h"

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace vlt::assets {

class TfiKartelaPagiwn {
public:
    // FormCreate: the texts of the form, the totals at 0.
    explicit TfiKartelaPagiwn(QList<QStringList> rows = {});

    static QString caption() { return QStringLiteral("Κατάσταση Παγίων"); }
    // Title of the preview window, the PDF and the print job.
    static QString reportTitle() { return QStringLiteral("Εκτύπωση Κατάστασης Παγίων"); }

    bool GroupedRows = false;
    QString qrAFM;
    QString qrBigName;
    QString qrYpokatastima;
    QString qrTitle = QStringLiteral("ΜΗΤΡΩΟ ΠΑΓΙΩΝ");
    QString qrXrisiDate;
    QString qrYpoloipo = QStringLiteral("Αναπόσβεστη Αξια Παγίων");
    QString qrRestAxiaPagioy = QStringLiteral("Υπολειπόμενη Αξία Παγίων");

    // The page header's lines above the column titles.
    QString afmLine() const { return QStringLiteral("Α.Φ.Μ. : ") + qrAFM; }
    QString nameLine() const { return QStringLiteral("Επωνυμία : ") + qrBigName; }
    QString branchLine() const { return QStringLiteral("Υποκατάστημα : ") + qrYpokatastima; }
    static QString totalsCaption() { return QStringLiteral("Σ Υ Ν Ο Λ Α :  "); }

    // The rows as the detail band shows them (Col1..Col9, the purchase date as above), the column
    // titles, and the summary (summed columns, totals on) only without GroupedRows. The band layout
    // plans the pages from it.
    report::Report model() const;
    // The three totals of the summary (Col5, Col6, Col7) as printed; empty texts with GroupedRows.
    QStringList totals() const;

    int pageCount(QPagedPaintDevice& device) const;
    // Paints pages from..to (1-based; 0: the last) on the device; returns the number painted.
    int paint(QPagedPaintDevice& device, int fromPage = 1, int toPage = 0) const;
    bool writePdf(const QString& path) const;
    // Prints on a configured printer (its page range when it has one).
    int print(QPrinter& printer) const;
    // Prints on the printer of the setup; a print that paints nothing says why over parent.
    int print(const report::PrintSetup& setup, QWidget* parent = nullptr) const;
    // The print preview, configured from the setup, run through the dialog service.
    int preview(const report::PrintSetup& setup, QWidget* parent = nullptr) const;

    const QList<QStringList>& rows() const { return m_rows; }

private:
    QList<QStringList> m_rows;
};

// The register's form over its rows: the company's AFM and name, the branch, the year's
// depreciation column "Απόσβεση Χρήσης την (dd/mm/yyyy)" (the active year's end), and the
// summary only without grouping.
TfiKartelaPagiwn AssetRegisterForm(QList<QStringList> rows, bool groupedRows, const QString& branchText);
// The sold-assets statement's form: "Κατάσταση Πωληθέντων Παγίων", the sale date under
// "Ημερομηνία Πώλησης", no branch, no depreciation or residual title, no summary.
TfiKartelaPagiwn SoldAssetsForm(QList<QStringList> rows);

}  // namespace vlt::assets
