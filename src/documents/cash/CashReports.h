#pragma once
// The printouts of the counterparty window, the cash book and the counterparty list, on the
// report layer's band engine (A4 upright, rows white and silver in turn), each over the rows its
// caller left in the print buffer TempPrn: the counterparty card (TfiKartelaSyn), the
// counterparty list (TfiPrintSynKatalog), the cash card (TfiKartelaTameioy) and the cheque
// register by maturity (TfiLixiario). report() is exactly what previewing or printing paints.
#include <QList>
#include <QStringList>

#include "platform/report/Report.h"

class QWidget;

namespace vlt::documents {

// The main window's print dialog (cancelled: nothing), then the preview or the print of the
// report on the session's print setup.
void previewOrPrint(const report::Report& r, bool preview, QWidget* parent);

// The rows' cell (Col7) that holds a movement's amount the reading refuses as stored, as it stands,
// its amount cell then empty: printed so, never summed.
inline constexpr int kStoredAmountCell = 5;

// The sum of the amount cells of a column (ParseAmount of each non-empty cell).
double columnTotal(const QList<QStringList>& rows, int cell);

class TfiKartelaSyn {
public:
    QList<QStringList> rows;  // Col2..Col7
    QString ReportTitle = QStringLiteral("Εκτύπωση Καρτέλας Συναλλασόμενου");
    QString Title;            // "ΚΑΡΤΕΛΑ ΠΕΛΑΤΗ" or "ΚΑΡΤΕΛΑ ΠΡΟΜΗΘΕΥΤΗ"
    QString SynAFM, SynName, CompanyName, CompanyAFM;
    report::Report report() const;
};

class TfiPrintSynKatalog {
public:
    QList<QStringList> rows;  // Col1..Col6
    QString ReportTitle = QStringLiteral("Εκτύπωση Καταλόγου Συναλλασσόμενων");
    QString Title;            // "ΚΑΤΑΛΟΓΟΣ ΠΕΛΑΤΩΝ" or "ΚΑΤΑΛΟΓΟΣ ΠΡΟΜΗΘΕΥΤΩΝ"
    QString CompanyAFM, CompanyName;
    QString BranchText = QStringLiteral("Εδρα και υποκαταστήματα");
    // Off under the first print choice: no balance heading, column or summary.
    bool WithBalances = true;
    static QString summaryCaption();  // "ΣΥΝΟΛO ΥΠΟΛΟΙΠΩΝ :  ", its sixth letter a Latin "O"
    double Total() const { return columnTotal(rows, 5); }
    report::Report report() const;
};

class TfiKartelaTameioy {
public:
    QList<QStringList> rows;  // Col2..Col7
    QString ReportTitle = QStringLiteral("Εκτύπωση Καρτέλας Ταμείου");
    QString qrAFM, qrBigName, qrYpokatastima, From, To;  // From/To: "Από : d", "Εως : d"
    report::Report report() const;
};

class TfiLixiario {
public:
    QList<QStringList> rows;  // Col2..Col7
    QString ReportTitle = QStringLiteral("Εκτύπωση Ληξιαρίου");
    QString Title;            // "ΛΗΞΙΑΡΙΟ ΕΠΙΤΑΓΩΝ ΕΙΣΠΡΑΚΤΕΩΝ" or "... ΠΛΗΡΩΤΕΩΝ"
    QString qrAFM, qrBigName, qrYpokatastima, From, To;
    static QString totalCaption();  // "Σ Υ Ν Ο Λ Ο  Π Ε Ρ Ι Ο Δ Ο Υ"
    double Total() const { return columnTotal(rows, 4); }
    report::Report report() const;
};

}  // namespace vlt::documents
