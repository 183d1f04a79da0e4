#pragma once
// The conversion of companies whose documents and lines still lie in the company database (the
// older layout) to one database per fiscal year (the main window's hidden "Μετατροπή").
#include <QString>
#include <functional>

namespace vlt {
class Database;
class TfiMain;
}  // namespace vlt

namespace vlt::maintenance {

enum class ConversionResult { Converted, AlreadyPerYear };

// One company: its documents of each fiscal year (Parastat.XrisiCode = Xrisi.AA) and their lines
// are copied, with their numbers (AA), into the fiscal year's own database, which is created
// with its folder when missing; the company keeps only the first row of its master data. Every
// column that source and destination share is copied. All of it in one transaction: on a failure
// nothing is changed (and the fiscal-year files made for it are removed again). A company whose
// fiscal-year databases already hold documents or lines is left alone. The old tables stay.
// Throws DbError.
ConversionResult convertCompany(Database& db, const QString& afm);

// Every company of Comps in table order (a row whose AFM names no folder is passed over); a
// failing company shows "Πρόβλημα με την μετατροπή των αρχείων της εταιρείας : " + AFM and the
// next one converts. `step` is called once per Comps row.
void convertAllCompanies(Database& db, const std::function<void()>& step);

// TfiMain.btMetatropiClick: asks first, then converts behind the wait window.
void btMetatropiClick(TfiMain& fiMain);

QString conversionQuestion();
QString conversionFailedMessage(const QString& afm);

}  // namespace vlt::maintenance
