/*
 * Numbers a branch's documents of a fiscal year up to a date, and reopens the branch's last
 * finalised month, keeping the branch's Oristiks row in step with those numbers. finaliseDocuments
 * and undoLastMonth each do all their reads and writes inside one Transaction. undoLastMonth also
 * reads the month again through lastFinalisedMonth inside that transaction, before it writes
 * anything. Dates are kept as "yyyy/MM/dd" text, so plain string comparison orders them;
 * parseStored and stored convert between that text and QDate. The msg functions only return texts
 * for the windows to show.
 */
#include "documents/finalisation/Finalisation.h"

#include <QDate>
#include <QVariantList>

#include "core/DateReading.h"
#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::finalisation {

namespace {

// Set only through setFinaliseStageHook; finaliseDocuments calls it after the numbers and the date
// are written and before the commit.
std::function<void()> g_stageHook;

// Parastat is qualified by the fiscal-year scope and Oristiks by the company scope, which is why
// the Oristiks queries also filter on XrisiCode.
QString documents(Database& db) { return db.qualified(Scope::Year, QStringLiteral("Parastat")); }
QString oristiks(Database& db) { return db.qualified(Scope::Company, QStringLiteral("Oristiks")); }

// Any text not in this form gives an invalid QDate, which every caller tests with isValid before
// using it.
QDate parseStored(const QString& date) { return QDate::fromString(date, QStringLiteral("yyyy/MM/dd")); }
QString stored(const QDate& d) { return d.toString(QStringLiteral("yyyy/MM/dd")); }

// Updates the branch's row first and inserts only when no row matched, so a branch without a row
// gets one with an empty OristikDate; running inside the caller's transaction keeps this write
// together with the numbers.
void writeKinDate(Database& db, int xrisiCode, int branch, const QString& date) {
    const int changed = db.execCount(
        QStringLiteral("UPDATE %1 SET OristikKinDate = ? WHERE XrisiCode = ? AND YpokCode = ?").arg(oristiks(db)),
        {date, xrisiCode, branch});
    if (changed == 0)
        db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, YpokCode, OristikDate, OristikKinDate) VALUES (?, ?, '', ?)")
                    .arg(oristiks(db)),
                {xrisiCode, branch, date});
}

}  // namespace

namespace msg {
QString finaliseQuestion() {
    return QStringLiteral(
        "ΠΡΟΣΟΧΗ!!!!! Με τη διαδικασία αυτή θα οριστικοποιηθούν οι κινήσεις για το διάστημα που επιλέξατε. Μετά την "
        "οριστικοποίηση δεν επιτρέπεται καμμία προσθήκη νέας κίνησης ή μεταβολή υπάρχουσας για το συγκεκριμένο "
        "διάστημα. Θέλετε να συνεχίσετε;");
}
QString finaliseDone() {
    return QStringLiteral(
        "Η οριστικοποίηση των κινήσεων για το διάστημα που επιλέξατε ολοκληρώθηκε με επιτυχία");
}
QString nothingToFinalise() {
    return QStringLiteral(
        "Για το διάστημα που επιλέξατε δεν υπάρχουν κινήσεις προς οριστικοποίηση. Η διαδικασία ακυρώνεται");
}
QString undoQuestion() {
    return QStringLiteral(
        "ΠΡΟΣΟΧΗ!!!!! Με τη διαδικασία αυτή θα ακυρωθούν οι οριστικοποιήσεις των κινήσεων για τον τελευταίο "
        "οριστικοποιημένο μήνα. Θέλετε να συνεχίσετε;");
}
QString undoDone() {
    return QStringLiteral(
        "Η ακύρωση της οριστικοποίησης των κινήσεων για το διάστημα που επιλέξατε ολοκληρώθηκε με επιτυχία");
}
QString nothingToUndo() {
    return QStringLiteral("Δεν υπάρχουν οριστικοποιημένες κινήσεις προς ακύρωση. Η διαδικασία ακυρώνεται");
}
QString undoStateChanged() {
    return QStringLiteral(
        "Ο τελευταίος οριστικοποιημένος μήνας άλλαξε στο μεταξύ και δεν ακυρώθηκε τίποτα. Ελέγξτε τις "
        "ημερομηνίες που εμφανίζονται τώρα και ξαναδοκιμάστε");
}
QString finalisedUpTo() { return QStringLiteral("Οι κινησεις είναι οριστικοποιημένες μέχρι την"); }
QString noneFinalised() { return QStringLiteral("Δεν υπάρχουν οριστικοποιημένες κινήσεις"); }
// With no first open date the typed text itself is not a date; otherwise the date lies before the
// first open one and both are named.
QString endDateRefused(const QString& typed, const QString& firstOpenShown) {
    if (firstOpenShown.isEmpty()) return QStringLiteral("Η ημερομηνία %1 δεν είναι σωστή ημερομηνία.").arg(typed);
    return QStringLiteral("Η ημερομηνία %1 είναι πριν από την %2: δώστε ημερομηνία από %2 και μετά.").arg(typed, firstOpenShown);
}
}  // namespace msg

std::optional<BranchState> branchState(Database& db, int xrisiCode, int branch) {
    const QList<QVariantList> rows = db.select(
        QStringLiteral("SELECT OristikDate, OristikKinDate FROM %1 WHERE XrisiCode = ? AND YpokCode = ?").arg(oristiks(db)),
        {xrisiCode, branch});
    // No row at all is told apart from a row with empty dates: firstOpenDate accepts any date for
    // the first and starts at the year's start for the second.
    if (rows.isEmpty()) return std::nullopt;
    return BranchState{rows.first().value(0).toString(), rows.first().value(1).toString()};
}

QString firstOpenDate(const std::optional<BranchState>& state, const QString& xrisiStartDate) {
    if (!state) return {};
    if (state->OristikKinDate.isEmpty()) return xrisiStartDate;
    const QDate d = parseStored(state->OristikKinDate);
    // A finalised date on the last day of a month gives the first of the next month; an
    // unparseable stored date falls back to the fiscal year's start.
    return d.isValid() ? stored(d.addDays(1)) : xrisiStartDate;
}

QString checkedEndDate(const QString& typed, const QString& firstOpen) {
    const QString date = readTypedDate(typed);
    if (date.isEmpty()) return {};
    // readTypedDate gives "dd/mm/yyyy": characters 6-9 are the year, 3-4 the month and 0-1 the
    // day, rebuilt as "yyyy/mm/dd" so that text comparison with firstOpen orders by date; an empty
    // firstOpen is smaller than any date, so nothing is refused.
    const QString result = date.mid(6, 4) + QLatin1Char('/') + date.mid(3, 2) + QLatin1Char('/') + date.left(2);
    if (result < firstOpen) return {};
    return result;
}

// OristikKin: the walk over the branch's documents in date order.
int finaliseDocuments(Database& db, int xrisiCode, int branch, const QString& toDate) {
    // An empty toDate means no end date was accepted; nothing is read or written.
    if (toDate.isEmpty()) return 0;
    Transaction tr(db);
    struct Numbered {
        qint64 aa;
        qint64 number;
    };
    // Numbers are collected during the walk and written only after it ends.
    QList<Numbered> numbered;
    QString lastDate;
    qint64 number = 0;
    db.forEach(QStringLiteral("SELECT AA, ParDate, AAArticle FROM %1 WHERE XrisiCode = ? AND CompYpokCode = ? "
                              "ORDER BY ParDate, AA")
                   .arg(documents(db)),
               {xrisiCode, branch}, [&](const Row& r) {
                   // A document already numbered resets the counter to its number, even when dated
                   // after toDate; an open one dated up to toDate takes the next. Example: numbers
                   // 1 to 5 already set, then two open documents take 6 and 7; open documents
                   // after toDate use no number.
                   const qint64 article = r.integer(2);
                   if (article > 0) {
                       number = article;  // the numbering goes on after the last number met
                   } else if (r.text(1) <= toDate) {
                       ++number;
                       numbered.append({r.integer(0), number});
                       // ParDate order makes the last document appended the latest date numbered.
                       lastDate = r.text(1);
                   }
                   return true;
               });
    // With nothing open up to toDate it returns before any write or commit.
    if (numbered.isEmpty()) return 0;
    const QString update = QStringLiteral("UPDATE %1 SET AAArticle = ? WHERE AA = ?").arg(documents(db));
    for (const Numbered& n : numbered) db.exec(update, {n.number, n.aa});
    writeKinDate(db, xrisiCode, branch, lastDate);
    if (g_stageHook) g_stageHook();
    tr.commit();
    return int(numbered.size());
}

std::optional<UndoRange> lastFinalisedMonth(Database& db, int xrisiCode, int branch) {
    const std::optional<BranchState> state = branchState(db, xrisiCode, branch);
    if (!state || state->OristikKinDate.isEmpty()) return std::nullopt;
    const QDate end = parseStored(state->OristikKinDate);
    if (!end.isValid()) return std::nullopt;
    // The month runs from day 1 of the finalised date's month to that date itself, so a
    // finalisation that stopped mid-month gives a partial month.
    return UndoRange{stored(QDate(end.year(), end.month(), 1)), state->OristikKinDate};
}

std::optional<int> undoLastMonth(Database& db, int xrisiCode, int branch, const UndoRange& range,
                                 const QString& xrisiStartDate, std::optional<documents::AwaitingMyData>* refusedBy) {
    const QDate start = parseStored(range.start);
    if (!start.isValid() || range.end.isEmpty()) return std::nullopt;
    // The day before the month's start, the last day of the month before, becomes the new
    // finalised date.
    const QString newDate = stored(start.addDays(-1));
    Transaction tr(db);
    const std::optional<UndoRange> last = lastFinalisedMonth(db, xrisiCode, branch);
    // The row is read again inside the transaction; a range shown earlier, or one read for another
    // branch or year, returns nullopt with nothing written.
    if (!last || last->start != range.start || last->end != range.end) return std::nullopt;
    documents::DocumentSelection month;
    month.XrisiCode = xrisiCode;
    month.branch = branch;
    month.start = range.start;
    month.end = range.end;
    // A document of the month that awaits its myDATA answer stops the undo with no write; 0 here,
    // unlike nullopt, tells the caller to look at refusedBy.
    if (std::optional<documents::AwaitingMyData> awaiting = documents::awaitingMyData(db, month)) {
        if (refusedBy) *refusedBy = std::move(awaiting);
        return 0;
    }
    const int cleared =
        db.execCount(QStringLiteral("UPDATE %1 SET AAArticle = 0 WHERE XrisiCode = ? AND CompYpokCode = ? "
                                    "AND ParDate >= ? AND ParDate <= ?")
                         .arg(documents(db)),
                     {xrisiCode, branch, range.start, range.end});
    // When that day lies before the fiscal year's start, the month reopened was the year's first,
    // and both dates are emptied.
    if (newDate < xrisiStartDate) {
        db.exec(QStringLiteral("UPDATE %1 SET OristikKinDate = '', OristikDate = '' WHERE XrisiCode = ? AND YpokCode = ?")
                    .arg(oristiks(db)),
                {xrisiCode, branch});
    } else {
        // The book's date never moves later: a month never printed final stays unprinted.
        db.exec(QStringLiteral("UPDATE %1 SET OristikKinDate = ?, "
                               "OristikDate = CASE WHEN OristikDate = '' OR OristikDate < ? THEN OristikDate ELSE ? END "
                               "WHERE XrisiCode = ? AND YpokCode = ?")
                    .arg(oristiks(db)),
                {newDate, newDate, newDate, xrisiCode, branch});
    }
    tr.commit();
    return cleared;
}

// Replaces any earlier hook; an empty function turns it off.
void setFinaliseStageHook(std::function<void()> hook) { g_stageHook = std::move(hook); }

}  // namespace vlt::finalisation
