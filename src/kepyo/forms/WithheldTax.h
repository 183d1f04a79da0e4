#pragma once
// The special taxes withheld from suppliers: the certificate for one counterparty and the
// declaration of withheld taxes paid (form Φ-01.019) with its analytic statement, computed from
// the expense documents of the active fiscal year. Nothing is stored; the analytic rows go
// into the print buffer "tblTempPrint". No widget here.
#include <QHash>
#include <QString>

#include "platform/report/Report.h"

namespace vlt {
class Database;
class PrintBuffer;
struct EdraRec;
}  // namespace vlt

namespace vlt::kepyo {

struct WithheldTotals {
    double net = 0;  // KathariAxia
    double tax = 0;  // the special tax's amounts
    QString damage = {};  // the damaged documents left out, named (empty: none)
};

// The certificate's sums: expense documents (ParType 2) of the fiscal year `xrisiCode` with the
// counterparty `afm` whose first special tax is `taxName`; only the first tax's amount counts.
// The tax number and the tax name are bound values.
WithheldTotals certificateTotals(Database& db, int xrisiCode, const QString& afm, const QString& taxName);

// The declaration's sums over the expense documents of the fiscal year dated start..end
// ("yyyy/mm/dd", inclusive) that carry the tax as their first or second special tax, each with
// the amount of the matching tax. Each document with a counterparty adds one row to the buffer
// (which the caller has emptied): Col1 the date "yyyy/mm/dd", Col2 the counterparty's last name
// and name, Col3 profession, Col4 tax office, Col5 the document's tax number, Col6 the address,
// Col7 the net value (empty when zero); Col2..Col6 stay empty for a tax number missing from the
// counterparties.
WithheldTotals declarationTotals(Database& db, int xrisiCode, const QString& taxName, const QString& start,
                                 const QString& end, PrintBuffer& rows);

// "ΙΑΝΟΥΑΡΙΟΣ" .. "ΔΕΚΕΜΒΡΙΟΣ" for 1..12; empty otherwise.
QString monthName(int month);

// The certificate's typed fields.
struct CertificateInput {
    QString bigName, afm, job, doy, address;
    QString pososto;    // the rate as typed
    QString kategory;   // "Κατηγορία Επαγγελματιών"
    QString diplotipo;  // "Αρ. Διπλότυπου ΔΟΥ"
};

// TfiFAEEPPrn: the labels of the certificate by name (qrEtos, qrBigName, qrKatharoPoso, ...),
// and the report that prints them.
QHash<QString, QString> certificateLabels(const EdraRec& company, const CertificateInput& in, const WithheldTotals& t);
report::Report certificateReport(const QHash<QString, QString>& labels);
inline QString certificateTitle() { return QStringLiteral("Βεβαίωση Φόρου Ελ. Επαγγελματιών"); }

// TfiFErgolPrn: the declaration's labels (qrCompDOY, qrEtos, qrMinas, ..., qrSynolo) and its
// report. startShown: the period's start date as shown ("dd/mm/yyyy"), whose month and year are
// the declaration's month (qrMinas) and whose year plus one is its tax year (qrEtos);
// prosthetos: the additional tax as typed and its value.
QHash<QString, QString> declarationLabels(const EdraRec& company, const QString& startShown, const QString& pososto,
                                          const QString& prosthetos, double prosthetosValue, const WithheldTotals& t);
report::Report declarationReport(const QHash<QString, QString>& labels);
inline QString declarationTitle() { return QStringLiteral("Δήλωση Απόδοσης Παρακρατηθέντων Φόρων"); }

// TfiFERgolAnalitikiPrn: the analytic rows (read from the buffer in Col1 order) with the net
// total in the summary.
report::Report analyticReport(PrintBuffer& rows, double netTotal);
inline QString analyticTitle() { return QStringLiteral("Αναλυτική Κατάσταση Απόδοσης Παρακρατηθέντων Φόρων"); }

}  // namespace vlt::kepyo
