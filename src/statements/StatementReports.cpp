/*
 * Builds the report forms of the period statements on the band engine. make gives every form the
 * same base: the three heading lines of headerLines repeated on each page, the job title, the
 * orientation, the columns and the rows. Each TfiPrn... function then adds its own settings, such
 * as a totals caption, grouping, plain rows or positive-only sums. Where a column names a trailing
 * cell number, it reads that cell of the row, so a form can skip or reorder the builder's cells.
 * Stored dates in cell 1 are flipped for display by withShownDates.
 */
#include "statements/StatementReports.h"

#include "core/Common.h"
#include "core/Records.h"
#include "core/Session.h"

namespace vlt::statements {

namespace {

using report::Align;
using report::mm;
using report::share;

// The rows with the stored date of one cell shown as "dd/mm/yyyy" (FlipDateOrder).
QList<QStringList> withShownDates(QList<QStringList> rows, int cell) {
    // Rows too short to have the cell, and empty cells, are left untouched, so FlipDateOrder never
    // sees an empty date.
    for (QStringList& r : rows)
        if (cell < r.size() && !r[cell].isEmpty()) r[cell] = FlipDateOrder(r[cell]);
    return rows;
}

// A statement's report: the heading lines over the period, the job title, the page, the
// columns and the rows it prints.
StatementReport make(const QString& heading, const QString& start, const QString& end, const QString& jobTitle,
                     QPageLayout::Orientation orientation, QList<report::Column> columns, QList<QStringList> rows) {
    // The job title goes both on the StatementReport, for the preview window, and on the report
    // itself.
    StatementReport s;
    s.report.title = headerLines(heading, start, end);
    s.report.titleOnEveryPage = true;
    s.jobTitle = jobTitle;
    s.report.jobTitle = jobTitle;
    s.report.orientation = orientation;
    s.report.columns = std::move(columns);
    s.report.rows = std::move(rows);
    return s;
}

// Rows grouped on their first cell, each group headed by caption and its value and closed by
// "Σύνολα :", with no grand totals.
void groupOnFirstCell(report::Report& r, const QString& caption) {
    // A group header reads row.value(0), which yields an empty text rather than failing on an
    // empty row. Each group ends with its own "Σύνολα :" line, and grand totals are switched off.
    r.group.keyCell = 0;
    r.group.header = [caption](const QStringList& row) { return caption + row.value(0); };
    r.group.footer = [](const QStringList&) { return QStringLiteral("Σύνολα :"); };
    r.totals = false;
}

}  // namespace

// The company line comes from the session's current company. The period bounds arrive as stored
// "yyyy/mm/dd" and are shown as "dd/mm/yyyy".
QStringList headerLines(const QString& heading, const QString& start, const QString& end) {
    const EdraRec& c = session().CurrentCompany;
    return {QStringLiteral("Επωνυμία : ") + companyPrintName(c.CompanyName, c.LastNameA, c.Name) +
                QStringLiteral("    Α.Φ.Μ. : ") + QString(c.AFM),
            heading,
            QStringLiteral("Περίοδος από : ") + FlipDateOrder(start) + QStringLiteral("    έως : ") + FlipDateOrder(end)};
}

// Rows have five cells (code, description, purchases, sales, sales minus purchases), taken in
// order. Only the profit column leaves the amount flag at its default.
StatementReport TfiPrnPwlAnaEidos(const QList<QStringList>& rows, const QString& start, const QString& end) {
    StatementReport s = make(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΑΞΙΩΝ ΑΓΟΡΩΝ - ΠΩΛΗΣΕΩΝ ΑΝΑ ΕΙΔΟΣ"), start, end,
                             QStringLiteral("Εκτύπωση Βιβλίου Πωλήσεων ανά Είδος"),
                             QPageLayout::Landscape,
                             {report::text(QStringLiteral("Κωδικός Είδους"), mm(35)),
                              report::text(QStringLiteral("Περιγραφή Είδους"), share()),
                              report::amount(QStringLiteral("Καθαρή Αξία Αγορών"), mm(40), false),
                              report::amount(QStringLiteral("Καθαρή Αξία Πωλήσεων"), mm(40), false),
                              report::amount(QStringLiteral("Μεικτό Κέρδος (Πωλήσεις - Αγορές)"), mm(55))},
                             rows);
    report::Report& r = s.report;
    r.totalsCaption = QStringLiteral("Σ Υ Ν Ο Λ Ι Κ Ο    Μ Ε Ι Κ Τ Ο    Κ Ε Ρ Δ Ο Σ  :  ");
    return s;
}

// The rows have the same shape as the item form's, but the columns start at cell 1, so the
// cost-centre code in cell 0 is never printed.
StatementReport TfiPrnKentraKostoys(const QList<QStringList>& rows, const QString& start, const QString& end) {
    StatementReport s = make(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΑΠΟΤΕΛΕΣΜΑΤΩΝ ΑΝΑ ΚΕΝΤΡΟ ΚΟΣΤΟΥΣ"), start, end,
                             QStringLiteral("Εκτύπωση Αποτελεσμάτων Κέντρων Κόστους"),
                             QPageLayout::Landscape,
                             {report::text(QStringLiteral("Περιγραφή Κέντρου Κόστους"), share(), Align::Left, 1),
                              report::amount(QStringLiteral("Καθαρή Αξία Δαπανών"), mm(40), false, 2, 2),
                              report::amount(QStringLiteral("Καθαρή Αξία Πωλήσεων"), mm(40), false, 2, 3),
                              report::amount(QStringLiteral("Μεικτό Αποτέλεσμα (Πωλήσεις - Δαπάνες)"), mm(60), true, 2, 4)},
                             rows);
    report::Report& r = s.report;
    r.totalsCaption = QStringLiteral("Σ Υ Ν Ο Λ Ι Κ Ο    Μ Ε Ι Κ Τ Ο    Α Π Ο Τ Ε Λ Ε Σ Μ Α  :  ");
    return s;
}

// Rows are code, date, reference, net. Cell 0 groups the rows and heads each group, while the
// columns print cells 1 to 3.
StatementReport TfiPrnKinAnaMSKK(const QList<QStringList>& rows, const QString& start, const QString& end) {
    // The gross-profit column stays switched off (cbNoMikto).
    StatementReport s = make(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΚΙΝΗΣΕΩΝ ΑΝΑ Κ.Α.Δ."), start, end,
                             QStringLiteral("Εκτύπωση Κινήσεων ανά Κ.Α.Δ."),
                             QPageLayout::Portrait,
                             {report::text(QStringLiteral("Ημερομηνία"), mm(30), Align::Left, 1),
                              report::text(QStringLiteral("Στοιχεία Παραστατικού"), share(), Align::Left, 2),
                              report::amount(QStringLiteral("Καθαρή Αξία"), mm(40), true, 2, 3)},
                             withShownDates(rows, 1));
    report::Report& r = s.report;
    groupOnFirstCell(r, QStringLiteral("Κ.Α.Δ. : "));
    r.positiveSumsOnly = true;
    return s;
}

// Cell 0 already joins the code and its description as "code - description". Cell 2 is empty and
// is not printed.
StatementReport TfiPrnKinAnaMSKKTotals(const QList<QStringList>& rows, const QString& start, const QString& end) {
    StatementReport s = make(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΝΟΛΙΚΩΝ ΠΩΛΗΣΕΩΝ ΑΝΑ Κ.Α.Δ."), start, end,
                             QStringLiteral("Εκτύπωση Κινήσεων ανά Κ.Α.Δ. (Μόνο Σύνολα)"),
                             QPageLayout::Portrait,
                             {report::text(QStringLiteral("Κ.Α.Δ."), share()),
                              report::amount(QStringLiteral("Καθαρή Αξία"), mm(40))},
                             rows);
    report::Report& r = s.report;
    r.totalsCaption = QStringLiteral("Σύνολα :");
    r.positiveSumsOnly = true;
    return s;
}

// Cell 0 holds the document's AA, which is kept for the buffer and not printed. Cells 3 and 4 are
// the document total and its item lines' total.
StatementReport TfiPrnKinAnaEidos(const QList<QStringList>& rows, const QString& start, const QString& end) {
    StatementReport s = make(QStringLiteral("Κατάσταση Ελέγχου Κινήσεων ανά Είδος"), start, end,
                             QStringLiteral("Εκτύπωση Κινήσεων ανά Είδος"),
                             QPageLayout::Portrait,
                             {report::text(QStringLiteral("Ημερομηνία"), mm(25), Align::Left, 1),
                              report::text(QStringLiteral("Στοιχεία Παραστατικού"), share(), Align::Left, 2),
                              report::amount(QStringLiteral("Συνολική Καθαρή Αξία Παραστατικού"), mm(45), false, 2, 3),
                              report::amount(QStringLiteral("Συνολική Καθαρή Αξία Ειδών"), mm(45), false, 2, 4)},
                             withShownDates(rows, 1));
    report::Report& r = s.report;
    r.totals = false;
    r.plainRows = true;
    return s;
}

// Rows carry the date twice: cell 0 in stored form, which orders the buffer through its Col1
// index, and cell 1 flipped for display.
StatementReport TfiPrnMhEkpFPA(const QList<QStringList>& rows, const QString& start, const QString& end) {
    StatementReport s = make(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΚΙΝΗΣΕΩΝ ΜΗ ΕΚΠΙΠΤΟΜΕΝΟΥ ΦΠΑ"), start, end,
                             QStringLiteral("Κατάσταση Κινήσεων μη Εκπιπτόμενου ΦΠΑ"),
                             QPageLayout::Portrait,
                             {report::text(QStringLiteral("Ημερομηνία"), mm(22), Align::Left, 1),
                              report::text(QStringLiteral("Στοιχεία Παρ/κού"), mm(40), Align::Left, 2),
                              report::text(QStringLiteral("Σχόλια"), share(), Align::Left, 3),
                              report::amount(QStringLiteral("Αξία"), mm(28), true, 2, 4),
                              report::amount(QStringLiteral("Φ.Π.Α."), mm(25), true, 2, 5)},
                             withShownDates(rows, 1));
    report::Report& r = s.report;
    r.totalsCaption = QStringLiteral("Σύνολo :");  // the closing letter is a Latin "o", as the form has it
    r.plainRows = true;
    r.positiveSumsOnly = true;
    return s;
}

// The columns reorder the builder's cells. For example, a row {AFM, name, country, prefix, amount}
// prints as country (2), prefix (3), AFM (0), name (1), amount (4).
StatementReport TfiPrnEndokParad(const QList<QStringList>& rows, const QString& start, const QString& end,
                                 bool deliveries) {
    StatementReport s = make(deliveries ? QStringLiteral("ΑΝΑΚΕΦΑΛΑΙΩΤΙΚΟΣ ΠΙΝΑΚΑΣ ΕΝΔΟΚΟΙΝΟΤΙΚΩΝ ΠΑΡΑΔΟΣΕΩΝ")
                                        : QStringLiteral("ΑΝΑΚΕΦΑΛΑΙΩΤΙΚΟΣ ΠΙΝΑΚΑΣ ΕΝΔΟΚΟΙΝΟΤΙΚΩΝ ΑΠΟΚΤΗΣΕΩΝ"),
                             start, end,
                             deliveries ? QStringLiteral("Εκτύπωση Ενδοκοικονξιτκών Παραδόσεων")
                                        : QStringLiteral("Εκτύπωση Ενδοκοικοινοτικών Αποκτήσεων"),
                             QPageLayout::Portrait,
                             {report::text(deliveries ? QStringLiteral("Χώρα Αγοραστή") : QStringLiteral("Χώρα Προμηθευτή"),
                                           mm(30), Align::Left, 2),
                              report::text(QStringLiteral("Πρόθεμα Χώρας"), mm(24), Align::Center, 3),
                              report::text(QStringLiteral("Αριθμός Μητρώου ΦΠΑ"), mm(35), Align::Left, 0),
                              report::text(QStringLiteral("Ονοματεπώνυμο"), share(), Align::Left, 1),
                              report::amount(QStringLiteral("Καθαρή Αξία"), mm(30), true, 2, 4)},
                             rows);
    report::Report& r = s.report;
    // The spanning head over the counterparty's columns.
    r.title << (deliveries ? QStringLiteral("Στοιχεία Αγοραστή") : QStringLiteral("Στοιχεία Προμηθευτή"));
    r.totalsCaption = QStringLiteral("Σύνολο :");
    r.plainRows = true;
    r.positiveSumsOnly = true;
    return s;
}

// Rows are group, date, reference, net and non-deductible amount, with the non-deductible amount
// repeated in cell 5, which no column reads.
StatementReport TfiPrnKinAnaAnamorfosi(const QList<QStringList>& rows, const QString& start, const QString& end) {
    StatementReport s = make(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΚΙΝΗΣΕΩΝ ΑΝΑ ΣΥΝΤΕΛΕΣΤΗ ΑΝΑΜΟΡΦΩΣΗΣ"), start, end,
                             QStringLiteral("Εκτύπωση Κινήσεων ανά ΚΑΔ"),
                             QPageLayout::Portrait,
                             {report::text(QStringLiteral("Ημερομηνία"), mm(25), Align::Left, 1),
                              report::text(QStringLiteral("Στοιχεία Παραστατικού"), share(), Align::Left, 2),
                              report::amount(QStringLiteral("Καθαρή Αξία"), mm(35), true, 2, 3),
                              report::amount(QStringLiteral("Μη Εκπιπτόμενη Αξία"), mm(40), true, 2, 4)},
                             withShownDates(rows, 1));
    report::Report& r = s.report;
    groupOnFirstCell(r, QStringLiteral("Συντελεστής Αναμόρφωσης : "));
    // Each coefficient starts on a new page, so its caption is repeated on any further page it
    // fills.
    r.group.newPage = true;
    r.group.captionOnEveryPage = true;  // the coefficient heads each of its pages
    r.positiveSumsOnly = true;
    return s;
}

StatementReport TfiPrnKinAnaAnamorfosiTotals(const QList<QStringList>& rows, const QString& start, const QString& end,
                                             bool ByCategory) {
    // By category, cell 0 is "code - description (rate%)" and takes the shared width. By
    // coefficient, it is a right-aligned number of fixed width.
    StatementReport s = make(QStringLiteral("ΚΑΤΑΣΤΑΣΗ ΣΥΝΟΛΙΚΩΝ ΠΩΛΗΣΕΩΝ ΑΝΑ ΣΥΝΤΕΛΕΣΤΗ ΑΝΑΜΟΡΦΩΣΗΣ"), start, end,
                             QStringLiteral("Εκτύπωση Κινήσεων ανά ΜΣΚΚ (Μόνο Σύνολα)"),
                             QPageLayout::Portrait,
                             {ByCategory ? report::text(QStringLiteral("Κατηγορία Αναμόρφωσης"), share())
                                           : report::text(QStringLiteral("Συντελεστής Αναμόρφωσης"), mm(45), Align::Right),
                              report::amount(QStringLiteral("Καθαρή Αξία"), mm(35), true, 2, 1),
                              report::amount(QStringLiteral("Μη Εκπιπτόμενη Αξία"), mm(40), true, 2, 2)},
                             rows);
    report::Report& r = s.report;
    // Only for coefficients, a filler column of shared width is inserted after the number, reading
    // cell 99, past the three cells each row has.
    if (!ByCategory) r.columns.insert(1, report::text(QString(), share(), Align::Left, 99));
    r.totalsCaption = QStringLiteral("Σύνολα :");
    r.positiveSumsOnly = true;
    // The builder prepends a zero to four-character labels so that the buffer's text index sorts
    // 5,00 before 10,00. A label "00,50" from a coefficient of 0.5 likewise returns to "0,50".
    if (!ByCategory)  // 05,00 prints as 5,00
        for (QStringList& row : r.rows)
            if (!row.isEmpty() && row[0].startsWith(QLatin1Char('0'))) row[0].remove(0, 1);
    return s;
}

}  // namespace vlt::statements
