/*
 * Writes the finalisation state of a book month into the company's Oristiks table.
 * NumberBookEntries gives article numbers to the branch's unnumbered documents up to the period's
 * end and then moves OristikKinDate. FinaliseBookMonthDates moves both dates. Both go through
 * setDates, which first makes the branch's row of the year with ensureRow, and each runs in one
 * Transaction that is committed only after its last write.
 */
#include "books/BookFinalisation.h"

#include <QList>

#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::books {

namespace {

QString oristiks(Database& db) { return db.qualified(Scope::Company, QStringLiteral("Oristiks")); }

// The branch's row of the year, made when missing.
void ensureRow(Database& db, const BookFinalisationMonth& m) {
    const QVariant found = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE XrisiCode = ? AND YpokCode = ?").arg(oristiks(db)),
        {m.xrisiCode, m.branch});
    if (found.toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES (?, ?, '', '')")
                    .arg(oristiks(db)),
                {m.xrisiCode, m.branch});
}

// Sets the columns to the period's end on the branch's row, or on every row of the year.
void setDates(Database& db, const BookFinalisationMonth& m, bool bookDate) {
    ensureRow(db, m);
    const QString set = bookDate ? QStringLiteral("OristikDate = ?, OristikKinDate = ?") : QStringLiteral("OristikKinDate = ?");
    // The binds follow the placeholders in order: the period end once or twice, then the year,
    // then the branch when the update is limited to it.
    QVariantList binds{m.periodEnd};
    if (bookDate) binds << m.periodEnd;
    binds << m.xrisiCode;
    QString where = QStringLiteral("XrisiCode = ?");
    if (!m.everyBranch) {
        where += QStringLiteral(" AND YpokCode = ?");
        binds << m.branch;
    }
    db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(oristiks(db), set, where), binds);
}

}  // namespace

int NumberBookEntries(Database& db, const BookFinalisationMonth& m) {
    // With no period end nothing is read or written and no transaction is opened.
    if (m.periodEnd.isEmpty()) return 0;
    const QString documents = db.qualified(Scope::Year, QStringLiteral("Parastat"));
    Transaction tr(db);
    struct Numbered {
        qint64 aa;
        qint64 number;
    };
    QList<Numbered> numbered;
    qint64 counter = 0;
    // The stored dates "yyyy/mm/dd" compare as text in date order, which the ordering and the
    // comparison with periodEnd rely on.
    db.forEach(QStringLiteral("SELECT AA, ParDate, AAArticle FROM %1 WHERE XrisiCode = ? AND CompYpokCode = ? "
                              "ORDER BY ParDate, AA")
                   .arg(documents),
               {m.xrisiCode, m.branch}, [&](const Row& r) {
                   const qint64 article = r.integer(2);
                   // A numbered document resets the counter even when it is dated after the
                   // period, and an unnumbered one after the period is left alone. Example:
                   // articles 5, 0, 0 in order give the two unnumbered documents 6 and 7.
                   if (article >= 1) {
                       counter = article;
                   } else if (r.text(1) <= m.periodEnd) {
                       ++counter;
                       numbered.append({r.integer(0), counter});
                   }
                   return true;
               });
    // With nothing to number, no article and no date is written.
    if (numbered.isEmpty()) return 0;
    // The updates run after the whole read has finished, from the list gathered during it.
    const QString update = QStringLiteral("UPDATE %1 SET AAArticle = ? WHERE AA = ?").arg(documents);
    for (const Numbered& n : numbered) db.exec(update, {n.number, n.aa});
    // Only OristikKinDate moves here; OristikDate waits for FinaliseBookMonthDates.
    setDates(db, m, false);
    tr.commit();
    return int(numbered.size());
}

void FinaliseBookMonthDates(Database& db, const BookFinalisationMonth& m) {
    if (m.periodEnd.isEmpty()) return;
    Transaction tr(db);
    setDates(db, m, true);
    tr.commit();
}

QString finaliseMonthQuestion(bool hasEntries, bool afterExcel) {
    // With no entries the question is a single text, whatever afterExcel is.
    if (!hasEntries)
        return QStringLiteral(
            "Δεν υπάρχουν κινήσεις προς εκτύπωση για το μήνα που επιλέξατε. Επιλέξτε ΝΑΙ για να οριστικοποιηθεί ο μήνας "
            "ώστε να προχωρήσετε σε εκτύπωση μηνιαίας κατάστασης για τον επόμενο διαθέσιμο μήνα. ");
    const QString rest = QStringLiteral(
        " ολοκληρώθηκε με επιτυχία. Επιλέξτε ΝΑΙ για να οριστικοποιηθεί ο μήνας. Προσοχή !! Μετά την οριστικοποίηση δεν "
        "επιτρέπεται καμία αλλαγή στις κινήσεις αυτής της περιόδου");
    return (afterExcel ? QStringLiteral("Η εξαγωγή των δεδομένων σε Excel προς εκτύπωση")
                       : QStringLiteral("Η εκτύπωση σε θεωρημένο έντυπο")) +
           rest;
}

}  // namespace vlt::books
