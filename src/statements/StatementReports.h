#pragma once
// The report forms of the statements over documents: each takes the rows its builder returned
// (Statements.h) and the period, and lays them out on the band engine with the company's name,
// AFM and period in the header. Stored dates print as "dd/mm/yyyy".
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/report/Report.h"

namespace vlt::statements {

// A report with the title of its preview window and print job.
struct StatementReport {
    report::Report report;
    QString jobTitle;
};

// "Επωνυμία : ..    Α.Φ.Μ. : ..", the statement's heading, "Περίοδος από : .. έως : .." (the
// period "yyyy/mm/dd", shown "dd/mm/yyyy").
QStringList headerLines(const QString& heading, const QString& start, const QString& end);

StatementReport TfiPrnPwlAnaEidos(const QList<QStringList>& rows, const QString& start, const QString& end);
StatementReport TfiPrnKentraKostoys(const QList<QStringList>& rows, const QString& start, const QString& end);
StatementReport TfiPrnKinAnaMSKK(const QList<QStringList>& rows, const QString& start, const QString& end);
StatementReport TfiPrnKinAnaMSKKTotals(const QList<QStringList>& rows, const QString& start, const QString& end);
StatementReport TfiPrnKinAnaEidos(const QList<QStringList>& rows, const QString& start, const QString& end);
StatementReport TfiPrnMhEkpFPA(const QList<QStringList>& rows, const QString& start, const QString& end);
StatementReport TfiPrnEndokParad(const QList<QStringList>& rows, const QString& start, const QString& end,
                                 bool deliveries);
StatementReport TfiPrnKinAnaAnamorfosi(const QList<QStringList>& rows, const QString& start, const QString& end);
StatementReport TfiPrnKinAnaAnamorfosiTotals(const QList<QStringList>& rows, const QString& start, const QString& end,
                                             bool ByCategory);

}  // namespace vlt::statements
