/*
 * Reads the months of a fiscal year from the company's XrisiMon table and marks which of them
 * count as printed for a branch. finalisedMonthOf takes the branch's last finalised (year, month)
 * from the finalisation dates. MarkPrintedMonths turns that month into the IsPrinted flags of
 * every month and returns the first month left unprinted.
 */
#include "books/BookPeriod.h"

#include "books/BookComputation.h"
#include "platform/Storage.h"

namespace vlt::books {

std::vector<BookMonth> fiscalYearMonths(Database& db, int xrisiCode) {
    std::vector<BookMonth> out;
    // The ORDER BY on Etos, Minas yields the months in (year, month) order, and MarkPrintedMonths
    // depends on that order to take the first unprinted month.
    db.forEach(QStringLiteral("SELECT XrisiCode, Etos, Minas, StartDate, EndDate, StartDateForShow, EndDateForShow, "
                              "IsPrinted, IsPrintedForShow FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, Etos, Minas")
                   .arg(db.qualified(Scope::Company, QStringLiteral("XrisiMon"))),
               {xrisiCode}, [&](const Row& r) {
                   BookMonth m;
                   m.XrisiCode = int(r.integer(0));
                   m.Etos = int(r.integer(1));
                   m.Minas = int(r.integer(2));
                   m.StartDate = r.text(3);
                   m.EndDate = r.text(4);
                   m.StartDateForShow = r.text(5);
                   m.EndDateForShow = r.text(6);
                   m.IsPrinted = r.integer(7) != 0;
                   m.IsPrintedForShow = r.text(8);
                   out.push_back(m);
                   return true;
               });
    return out;
}

int finalisationIndexOf(const OristikDatesArr& dates, int branch) {
    // This is a linear scan, so for a branch listed more than once the first entry wins.
    for (int i = 0; i < dates.size(); ++i)
        if (dates[i].YpokCode == branch) return i;
    return -1;
}

void finalisedMonthOf(const OristikDatesArr& dates, int branch, int& year, int& month) {
    const int i = finalisationIndexOf(dates, branch);
    year = i >= 0 ? dates[i].OristikYear : 0;
    month = i >= 0 ? dates[i].OristikMonth : 0;
    // A month of zero or less means never finalised, so an entry (y, 0) still yields (0, 0).
    if (month <= 0) year = month = 0;
}

NextMonth MarkPrintedMonths(Database& db, int xrisiCode, int finalYear, int finalMonth) {
    NextMonth next;
    const bool finalised = finalMonth > 0;
    // When nothing is finalised, finalised is false, every month is marked not printed, and the
    // table's first month is returned.
    const int last = finalised ? monthIndex(finalYear, finalMonth) : 0;
    const QString table = db.qualified(Scope::Company, QStringLiteral("XrisiMon"));
    Transaction tx(db);
    for (const BookMonth& m : fiscalYearMonths(db, xrisiCode)) {
        // monthIndex orders months across the change of calendar year. For a fiscal year from
        // month 7 to month 6 of the next year, finalised up to month 2 of the second year, months
        // 7–12 and 1–2 are printed and month 3 is returned.
        const bool printed = finalised && monthIndex(m.Etos, m.Minas) <= last;
        // next stays (0, 0) until the first unprinted month, and later unprinted months do not
        // overwrite it.
        if (!printed && next.month == 0) next = {m.Minas, m.Etos};
        // Every month is rewritten, so a month marked printed earlier but lying past the
        // finalisation is reset to not printed.
        db.exec(QStringLiteral("UPDATE %1 SET IsPrinted = ?, IsPrintedForShow = ? WHERE XrisiCode = ? AND Etos = ? AND Minas = ?")
                    .arg(table),
                {printed ? 1 : 0, printed ? QStringLiteral("ΝΑΙ") : QStringLiteral("ΟΧΙ"), xrisiCode, m.Etos, m.Minas});
    }
    tx.commit();
    return next;
}

QString notNextMonthMessage() {
    return QStringLiteral("Η εκτύπωση μηνιαίας κατάστασης Εσόδων - Εξόδων επιτρέπεται μόνο για τον τελευταίο "
                          "διαθέσιμο μη εκτυπωμπένο μήνα. Η διαδικασία ακυρώνεται.");
}

}  // namespace vlt::books
