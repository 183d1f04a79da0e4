/*
 * Describes the three VAT statements as report::Report values built from rows made elsewhere, with
 * title lines taken from the session's current company. Each builder only sets titles, columns,
 * grouping and total rules, so the caller decides when to print. acApodosiFPAExecute builds the
 * payable rows itself and stops with no report when the build fails or yields no row. It prints
 * only when the main window's print dialog is accepted.
 */
#include "vat/VatStatementReports.h"

#include "core/Common.h"
#include "core/DataModule.h"
#include "core/Records.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "vat/VatStatements.h"

namespace vlt::vat {

namespace {

using report::Align;
using report::mm;
using report::share;

// "Επωνυμία" as the statements print it: the company's name, or surname (with its blank cut to
// 61 characters) and first name, the whole cut to 101.
QString vsrBigName(const EdraRec& c) {
    // The company name wins when present. Otherwise the surname and a blank are cut to 61
    // characters before the first name is added. A 70-character surname keeps its first 61
    // characters and loses the blank, so the name follows it directly. The whole result is then
    // cut to 101.
    if (!QString(c.CompanyName).isEmpty()) return QString(c.CompanyName);
    return (QString(c.LastNameA) + QLatin1Char(' ')).left(61).append(QString(c.Name)).left(101);
}

}  // namespace

QString noStoredReturnsMessage() {
    return QStringLiteral("Δεν υπάρχουν καταχωρημένες δηλώσεις Φ.Π.Α. Η διαδικασία ακυρώνεται");
}
QString noSpecialTaxesMessage() { return QStringLiteral("Δεν υπάρχουν ειδικοί φόροι για το διάστημα που επιλέξατε"); }
QString noStartDateMessage() { return QStringLiteral("Δεν έχετε πληκτρολογήσει αρχική ημερομηνία"); }
QString noEndDateMessage() { return QStringLiteral("Δεν έχετε πληκτρολογήσει τελική ημερομηνία"); }

VatCheckPrintout TfiPrnApodosiFPA(const QList<QStringList>& rows, const QString& start, const QString& end, int branch,
                                  const QString& branchText) {
    const EdraRec& c = session().CurrentCompany;
    VatCheckPrintout out;
    // The captions depend on the fiscal year's start and the period's end. Each case of
    // vatCheckRateCaptions gives six, which the column loop below indexes 0 to 5.
    out.LektikoFPA = vatCheckRateCaptions(QString(c.XrisiStartDate), end);
    // -1 prints the combined heading, 0 the head office's, and any other value the branch text.
    out.Ypokatastima = branch == -1  ? QStringLiteral("Συνολικά (Έδρας και Υποκαταστημάτων)")
                       : branch == 0 ? QStringLiteral("( Στοιχεία Έδρας )")
                                     : QStringLiteral("( Στοιχεία Υποκ/τος : ") + branchText + QStringLiteral(" )");
    report::Report& r = out.report;
    r.title = {QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΕΛΕΓΧΟΥ Φ.Π.Α."), out.Ypokatastima,
               QStringLiteral("Επωνυμία : ") + vsrBigName(c) + QStringLiteral("    Α.Φ.Μ. : ") + QString(c.AFM),
               QStringLiteral("Περίοδος από : ") + FlipDateOrder(start) + QStringLiteral("    έως : ") + FlipDateOrder(end),
               QStringLiteral("Ανάλυση ποσών ανά Κατηγορία Φ.Π.Α. : ") + out.LektikoFPA.join(QStringLiteral(" | "))};
    r.titleOnEveryPage = true;
    r.jobTitle = QStringLiteral("Εκτύπωση Κατάστασης ελέγχου Φ.Π.Α.");
    r.orientation = QPageLayout::Landscape;
    r.columns = {report::text(QStringLiteral("Λογ."), mm(9), Align::Center, 1),
                 report::amount(QStringLiteral("Πωλήσεις / Αγορές"), share(), true, 2, 2),
                 report::amount(QStringLiteral("Επιστροφές"), share(), true, 2, 3),
                 report::amount(QStringLiteral("Υπόλοιπο"), share(), true, 2, 4),
                 report::amount(QStringLiteral("Συνολικό Φ.Π.Α."), share(), true, 2, 5),
                 report::amount(QStringLiteral("Καθαρή Αξία με ΦΠΑ 0%"), share(), true, 2, 6)};
    // Each rate adds a net and a VAT column: pair 0 gets numbers 7 and 8, and pair 5 gets 17 and
    // 18. They follow the five fixed amount columns numbered 2 to 6.
    for (int pair = 0; pair < 6; ++pair) {
        r.columns << report::amount(out.LektikoFPA[pair] + QStringLiteral(" Καθαρή Αξία"), share(), true, 2, 7 + 2 * pair);
        r.columns << report::amount(QStringLiteral("Αξία ΦΠΑ"), share(), true, 2, 8 + 2 * pair);
    }
    r.rows = rows;
    // A page per section; "Πωλήσεις" heads the income section's first amount column, "Αγορές"
    // the expenses'.
    r.group.keyCell = 0;
    r.group.newPage = true;
    r.group.header = [](const QStringList& row) {
        return row.value(0) == QLatin1String("1") ? QStringLiteral("Φ.Π.Α. : ΕΣΟΔΩΝ    (Πωλήσεις)")
                                                  : QStringLiteral("Φ.Π.Α. : ΕΞΟΔΩΝ    (Αγορές)");
    };
    r.group.captionOnEveryPage = true;  // the section heads each of its pages
    r.group.footer = [](const QStringList&) { return QStringLiteral("Σύνολα:"); };
    // No grand total is printed; each section closes with its own footer instead.
    r.totals = false;
    r.positiveSumsOnly = true;  // a section total not above 0 prints empty
    return out;
}

report::Report TfiPrnEikonaFPA(const QList<QStringList>& rows) {
    const EdraRec& c = session().CurrentCompany;
    // Unlike the check, the period shown is the fiscal year's own start and end from the company
    // record, not a chosen range.
    report::Report r;
    r.title = {QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΑΠΟΔΟΣΗΣ Φ.Π.Α."),
               QStringLiteral("Επωνυμία : ") + vsrBigName(c) + QStringLiteral("    Α.Φ.Μ. : ") + QString(c.AFM),
               QStringLiteral("Περίοδος από : ") + FlipDateOrder(QString(c.XrisiStartDate)) + QStringLiteral("    έως : ") +
                   FlipDateOrder(QString(c.XrisiEndDate)),
               QStringLiteral("Τηλέφωνο : ") + QString(c.Phone) + QStringLiteral("    ΦΑΞ : ") + QString(c.FAX)};
    r.titleOnEveryPage = true;
    r.jobTitle = QStringLiteral("Εκτύπωση Κατάστασης Απόδοσης Φ.Π.Α.");
    r.orientation = QPageLayout::Portrait;
    r.columns = {report::text(QStringLiteral("Φορολογική Περίοδος"), share(), Align::Left, 1),
                 report::text(QStringLiteral("Τύπος Δήλωσης"), mm(28), Align::Left, 2),
                 report::amount(QStringLiteral("Φ.Π.Α. Εκροών"), mm(25), true, 2, 3),
                 report::amount(QStringLiteral("Φ.Π.Α. Εισροών"), mm(25), true, 2, 4),
                 report::amount(QStringLiteral("Καταβληθέν Ποσό"), mm(25), true, 2, 5),
                 report::amount(QStringLiteral("ProRata"), mm(22), true, 2, 6)};
    // The output, input and pro-rata totals print only when above 0; the paid column's total
    // prints whatever its sign (a credit lowers it).
    for (int c : {2, 3, 5}) r.columns[c].positiveSumOnly = true;
    r.rows = rows;
    r.totalsCaption = QStringLiteral("Σύνολα :");
    // Turned off here so that the per-column flags above decide which totals stay empty.
    r.positiveSumsOnly = false;
    return r;
}

report::Report TfiPrnEForoys(const QList<QStringList>& rows, const QString& start, const QString& end) {
    const EdraRec& c = session().CurrentCompany;
    report::Report r;
    r.title = {QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΕΙΔΙΚΩΝ ΦΟΡΩΝ"),
               QStringLiteral("Επωνυμία : ") + vsrBigName(c) + QStringLiteral("    Α.Φ.Μ. : ") + QString(c.AFM),
               QStringLiteral("Περίοδος από : ") + FlipDateOrder(start) + QStringLiteral("    έως : ") + FlipDateOrder(end)};
    r.titleOnEveryPage = true;
    r.jobTitle = QStringLiteral("Εκτύπωση Κατάστασης Ειδικών Φόρων");
    r.orientation = QPageLayout::Portrait;
    r.columns = {report::text(QStringLiteral("Ημερομηνία"), mm(22), Align::Left, 1),
                 report::text(QStringLiteral("Στοιχεία Παρ/κού"), mm(45), Align::Left, 2),
                 report::text(QStringLiteral("Σχόλια"), share(), Align::Left, 3),
                 report::amount(QStringLiteral("Ποσό Φόρου"), mm(28), true, 2, 4)};
    r.rows = rows;
    // The rows are a copy held in r, so flipping the date cell leaves the caller's list as it was;
    // short rows and empty dates are skipped.
    for (QStringList& row : r.rows)
        if (row.size() > 1 && !row[1].isEmpty()) row[1] = FlipDateOrder(row[1]);  // qrCol2
    // Grouping on the tax name in the first cell puts each tax on pages of its own.
    r.group.keyCell = 0;
    r.group.newPage = true;
    r.group.header = [](const QStringList& row) { return QStringLiteral("Ε. Φόρος : ") + row.value(0); };
    r.group.captionOnEveryPage = true;  // the tax's name heads each of its pages
    r.group.footer = [](const QStringList&) { return QStringLiteral("Σύνολo :"); };  // a Latin "o" at the end
    r.totals = false;
    r.positiveSumsOnly = false;  // a tax's total prints signed (credit notes lower it)
    r.zeroSumsEmpty = true;      // and nothing when it comes to 0
    return r;
}

std::optional<report::Report> acApodosiFPAExecute(TfiMain& fiMain) {
    QList<QStringList> rows;
    // When guarded reports a failure, nothing is shown or printed here and no report is returned.
    if (!guarded(&fiMain, [&] { rows = BuildVatPayableRows(dmTables(), session().CurrentCompany.CurrentXrisiCode); }))
        return std::nullopt;
    // An empty list, as when the fiscal year has no stored return, ends with the message and no
    // report.
    if (rows.isEmpty()) {
        Dialogs::message(noStoredReturnsMessage(), Icon::Information, &fiMain);
        return std::nullopt;
    }
    report::Report r = TfiPrnEikonaFPA(rows);
    // The report is returned even when the print dialog is cancelled and nothing is printed.
    if (fiMain.PrintDialog.Execute(&fiMain)) report::print(r, session().PrintSetup, &fiMain);
    return r;
}

}  // namespace vlt::vat
