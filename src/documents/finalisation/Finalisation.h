#pragma once
// Finalisation of a branch's entries up to a date and its undo, one month at a time. A
// finalised document carries its running entry number (Parastat.AAArticle > 0); the branch's
// Oristiks row of the fiscal year records the date up to which its entries are finalised
// (OristikKinDate) and the end of the last month whose book was printed as final (OristikDate).
// Both writes run in one transaction each: the numbers and the row change together or not at
// all. Nothing here shows a message.
#include <QString>
#include <functional>
#include <optional>

#include "documents/entry/DocumentStore.h"

namespace vlt {
class Database;
}

namespace vlt::finalisation {

namespace msg {
QString finaliseQuestion();
QString finaliseDone();
QString nothingToFinalise();
QString undoQuestion();
QString undoDone();
QString nothingToUndo();    // the branch has no finalised month left
QString undoStateChanged(); // the branch's finalised month is no longer the one shown
QString finalisedUpTo();    // "Οι κινησεις είναι οριστικοποιημένες μέχρι την"
QString noneFinalised();    // "Δεν υπάρχουν οριστικοποιημένες κινήσεις"
// The end date typed (as its field reads it, "dd/mm/yyyy") lies before the first open date
// ("dd/mm/yyyy"; empty when any date is taken, and then the text typed is no date).
QString endDateRefused(const QString& typed, const QString& firstOpenShown);
}  // namespace msg

// The Oristiks row of a branch in a fiscal year ("yyyy/mm/dd" dates, empty when none).
struct BranchState {
    QString OristikDate;
    QString OristikKinDate;
};
std::optional<BranchState> branchState(Database& db, int xrisiCode, int branch);

// The first date that a finalisation of the branch may reach ("yyyy/mm/dd"): the day after its
// finalised date, or the fiscal year's start when nothing is finalised. Empty when the branch
// has no row (any date is then accepted).
QString firstOpenDate(const std::optional<BranchState>& state, const QString& xrisiStartDate);

// The date typed as "dd/mm/yyyy" (the blanks of the mask allowed) as "yyyy/mm/dd"; empty when
// it is not a date or lies before firstOpen (compared as "yyyy/mm/dd" text).
QString checkedEndDate(const QString& typed, const QString& firstOpen);

// Numbers the branch's documents of the fiscal year in date order (documents of one date in the
// order of their AA): a finalised document sets the running number, each not finalised one
// dated up to toDate ("yyyy/mm/dd") takes the next; the date of the last document numbered
// becomes the branch's OristikKinDate (its Oristiks row is made when missing, so the date is
// kept). Returns the count of documents numbered; with none nothing is written. Throws DbError.
int finaliseDocuments(Database& db, int xrisiCode, int branch, const QString& toDate);

// The month that an undo reopens: from the first of the month of the branch's finalised date
// to that date ("yyyy/mm/dd"); nullopt when the branch has no row or nothing finalised.
struct UndoRange {
    QString start;
    QString end;
};
std::optional<UndoRange> lastFinalisedMonth(Database& db, int xrisiCode, int branch);

// Clears the numbers of the branch's documents dated in the range and moves the branch's dates
// back to the day before its start: OristikKinDate to that day, OristikDate to the earlier of
// its old value and that day (an empty value stays empty); both empty when that day lies before
// the fiscal year's start. Returns the count of documents reopened. The range must still be the
// branch's last finalised month in that fiscal year (as lastFinalisedMonth gives it, read again
// in the transaction): otherwise nothing changes and nullopt is returned, so a range read for
// another year, another branch or before a change made meanwhile never moves the dates. When a
// document of the range awaits its myDATA answer nothing changes: 0 is returned and that
// document given in `refusedBy`. Throws DbError.
std::optional<int> undoLastMonth(Database& db, int xrisiCode, int branch, const UndoRange& range, const QString& xrisiStartDate,
                  std::optional<documents::AwaitingMyData>* refusedBy = nullptr);

// Test seam: called once the numbers are written and before the commit.
void setFinaliseStageHook(std::function<void()> hook);

}  // namespace vlt::finalisation
