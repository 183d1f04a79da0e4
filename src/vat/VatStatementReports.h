#pragma once
// The report forms of the three VAT statements on the band engine, and the command of the VAT
// payable statement (print only, no window).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/report/Report.h"

namespace vlt {
class TfiMain;
}

namespace vlt::vat {

// TfiPrnApodosiFPA: the VAT check over its rows (Col1..Col19), A4 landscape, printed even when
// empty; a page per section ("Φ.Π.Α. : ΕΣΟΔΩΝ", "Φ.Π.Α. : ΕΞΟΔΩΝ") closed by "Σύνολα:" and its
// totals, each printed only when above 0.
struct VatCheckPrintout {
    report::Report report;
    QStringList LektikoFPA;  // qrLektikoFPA1..6
    QString Ypokatastima;    // qrYpokatastima
};
// branch: -1 all, 0 the head office, else a branch named branchText; start and end "yyyy/mm/dd".
VatCheckPrintout TfiPrnApodosiFPA(const QList<QStringList>& rows, const QString& start, const QString& end, int branch,
                                  const QString& branchText);

// TfiPrnEikonaFPA: the VAT payable rows (Col1..Col7), A4 portrait, with the totals of the four
// amount columns under "Σύνολα :".
report::Report TfiPrnEikonaFPA(const QList<QStringList>& rows);

// TfiPrnEForoys: the special-tax rows (Col1..Col5), A4 portrait, a page per tax, each of its pages
// headed with its name ("Ε. Φόρος : "), closed by "Σύνολo :" with the tax's signed total (nothing
// for a total of 0). The shading starts white in each printout.
report::Report TfiPrnEForoys(const QList<QStringList>& rows, const QString& start, const QString& end);

// TfiMain.acApodosiFPAExecute: the rows of the active fiscal year's stored F2 returns, printed on
// the printer chosen in the main window's print dialog; without any, the message "Δεν υπάρχουν
// καταχωρημένες δηλώσεις Φ.Π.Α. Η διαδικασία ακυρώνεται". Returns the report handed to the print
// dialog (none when there was no row).
std::optional<report::Report> acApodosiFPAExecute(TfiMain& fiMain);

// The messages of the statements.
QString noStoredReturnsMessage();  // "Δεν υπάρχουν καταχωρημένες δηλώσεις Φ.Π.Α. ..."
QString noSpecialTaxesMessage();   // "Δεν υπάρχουν ειδικοί φόροι για το διάστημα που επιλέξατε"
QString noStartDateMessage();      // "Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"
QString noEndDateMessage();        // "Δεν έχετε πληκτρολογήσει τελική ημερομηνία"

}  // namespace vlt::vat
