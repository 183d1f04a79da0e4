#pragma once
// Fiscal years of a company with their VAT periods and months: the date helpers of the editors,
// the month rows, the quarterly split, the period list of the fiscal year selected in the company
// window with its operations, and saving and deleting a fiscal year. No widgets here.
//
// Dates come in two forms: the stored key "yyyy/mm/dd" and the shown "dd/mm/yyyy";
// FlipDateOrder (core/Common.h) converts between them.
#include <QList>
#include <QString>
#include <optional>

#include "core/StoredAmount.h"

namespace vlt {

class TdmTables;

// ---- Date helpers ----------------------------------------------------------------------------

// Whether a date typed as "dd/mm/yyyy" has its day and month parts (blanks and "_" do not count)
// and a year part of four characters.
bool IsDateComplete(const QString& shown);
// A complete, existing date as "dd/mm/yyyy" with zero-padded day and month; empty otherwise.
QString NormaliseDate(const QString& shown);
// The same date as the stored key "yyyy/mm/dd"; empty when it is no complete, existing date.
QString DateKeyOf(const QString& shown);
// The day after / before a "dd/mm/yyyy" date, as "dd/mm/yyyy"; empty for a text that is no date.
QString NextDay(const QString& shown);
QString PreviousDay(const QString& shown);

// ---- Periods -----------------------------------------------------------------------------------

// One VAT period, in both date forms.
struct PeriodRec {
    QString StartDate;         // "yyyy/mm/dd"
    QString EndDate;
    QString StartDateForShow;  // "dd/mm/yyyy"
    QString EndDateForShow;

    static PeriodRec fromShown(const QString& start, const QString& end);
    static PeriodRec fromKeys(const QString& start, const QString& end);
    bool operator==(const PeriodRec&) const = default;
};

// A period's limit as its window shows it (the stored text given to its date field): "yyyy/mm/dd"
// of the date the field shows in its mask, whether the limit is stored as "yyyy/mm/dd" or as
// "dd/mm/yyyy" («19/04/2024» is 2024/04/19) and whether or not the field takes its year or day
// (a 1899 stands where it is among the dates). Empty for a text of no date form («2024-04-19», a
// damaged cell) and for an empty limit, which the field shows as they stand: they bound nothing.
QString PeriodLimitKey(const QString& stored);

// Most periods a fiscal year may have, and most quarters the quarterly split walks.
inline constexpr int kMaxPeriods = 24;
inline constexpr int kMaxQuarters = 10;

// The periods of one fiscal year in Period order (entry i is period i + 1). The operations below
// change the list only; RewritePeriods writes it back to the table.
class PeriodList {
public:
    enum class SplitResult { Unchanged, Split, TooMany, Invalid };
    enum class RemoveResult { Removed, Invalid, NoDateToReckon };

    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    const PeriodRec& at(int index) const { return m_items.at(index); }
    const PeriodRec& last() const { return m_items.last(); }
    const QList<PeriodRec>& items() const { return m_items; }
    void clear() { m_items.clear(); }

    // Appends a period; false, and nothing changes, when the list already holds kMaxPeriods.
    bool add(const PeriodRec& period);
    // Divides entry `index` (S..E) by s..e (shown form), S <= s <= e <= E: S..s-1 when s > S,
    // s..e, and e+1..E when e < E; the later entries move up. Unchanged for s = S and e = E;
    // TooMany (nothing changes) when the list would pass kMaxPeriods; Invalid for dates outside
    // the period or an index out of range. S and E are the limits as the period's window shows
    // them (PeriodLimitKey): s or e given as the window showed its own limit, or as that date,
    // keeps the limit. A kept limit the fields read is written in both forms anew; one they
    // refuse, of no date form among them, keeps both its stored forms, also where a part before
    // or after keeps it. A limit that is no date (of no date form, or empty) bounds nothing, and
    // a date typed over it takes its place: no part is made of it.
    SplitResult split(int index, const QString& startShown, const QString& endShown);
    // Removes entry `index`; the later entries move down. The new first entry starts on the fiscal
    // year's start (xrisiStart, as stored in either form) when the first was removed; otherwise the
    // entry before takes over the removed days, ending the day before the next entry starts as its
    // window shows it (PeriodLimitKey). When the last was removed its days stay uncovered. The limit
    // so reckoned is written in both forms; every other limit stays as stored. NoDateToReckon, and
    // nothing changes, when the date it is reckoned from is no day the fields read (of no date form,
    // empty, a 31/02, a year before 1900); Invalid for an index out of range.
    RemoveResult remove(int index, const QString& xrisiStart);

private:
    QList<PeriodRec> m_items;
};

// Reads the XrisiPrd rows of a fiscal year into the list, which is emptied first.
void FillPeriodList(TdmTables& dm, int xrisiCode, PeriodList& list);
// Replaces every XrisiPrd row of the fiscal year by the list, numbered from 1 (one transaction).
void RewritePeriods(TdmTables& dm, int xrisiCode, const PeriodList& list);
// The number of XrisiPrd rows of a fiscal year.
int PeriodCount(TdmTables& dm, int xrisiCode);

// The periods of a fiscal year cut at the calendar quarters (at most kMaxQuarters quarters from
// the first quarter of the start year). Dates in stored form.
QList<PeriodRec> QuarterlyPeriods(const QString& startKey, const QString& endKey);
// Writes the quarterly periods of a fiscal year that has no period rows; false when it had some.
bool QuarterlySplit(TdmTables& dm, int xrisiCode);

// ---- Months --------------------------------------------------------------------------------------

// One row of XrisiMon: a calendar month that the fiscal year touches.
struct MonthRec {
    int Etos = 0;
    int Minas = 0;
    QString StartDate, EndDate, StartDateForShow, EndDateForShow;
};
// The months from the start month to the end month; each runs from its 1st to its last day, the
// last month to the fiscal year's end. Dates in stored form.
QList<MonthRec> MonthRows(const QString& startKey, const QString& endKey);

// ---- Fiscal years --------------------------------------------------------------------------------

struct XrisiRow {
    int AA = 0;
    QString Descr, StartDate, EndDate, StartDateForShow, EndDateForShow;
    double Prorata = 0;
    // The pro-rata as stored where the reading refuses it (a text such as «12a», nothing, a number
    // not finite: core/StoredAmount); Prorata is then 0 and means nothing. None for one read.
    std::optional<StoredAmount> ProrataUnread = std::nullopt;
};
std::optional<XrisiRow> ReadXrisi(TdmTables& dm, int xrisiCode);
// Every fiscal year of the company in AA order.
QList<XrisiRow> ReadXrisiRows(TdmTables& dm);
// Codes of the company's fiscal years in AA order.
QList<int> XrisiCodes(TdmTables& dm);

// What the fiscal-year editor saves.
struct XrisiInput {
    int EditedXrisiCode = 0;  // 0: a new fiscal year
    QString Descr;
    QString StartDateKey;  // "yyyy/mm/dd", empty when not given
    QString EndDateKey;
    double Prorata = 0;
    // A pro-rata loaded as stored where the reading refuses it, left untouched: a change of the
    // fiscal year keeps it as the row holds it (Prorata is not written).
    std::optional<StoredAmount> ProrataUnread = std::nullopt;
};

// The last day a fiscal year starting on startKey may end on, so that it stays within
// kMaxQuarters calendar quarters ("yyyy/06/30" two years after the start year).
QString LatestXrisiEnd(const QString& startKey);
// The message that refuses the save, in the order of the checks, or an empty text.
QString XrisiSaveRefusal(const XrisiInput& in);
// Writes the fiscal year and returns its code. A change writes every field but a pro-rata kept as
// stored (ProrataUnread); a new fiscal year has none to keep. A new one gets a code never used before, its year
// folder with its tables (made first), the head office's and the copied branches' print
// parameters, the previous fiscal year's branches with the same codes and their finalisation
// rows; every save rebuilds the months and runs the quarterly split. Everything after the folder
// is one transaction. Throws DbError (then no row is left).
int SaveXrisi(TdmTables& dm, const QString& afm, const XrisiInput& in);

// The refusal of deleting a fiscal year that still has periods, or an empty text.
QString XrisiDeleteRefusal(TdmTables& dm, int xrisiCode);
// The question before a fiscal year is deleted.
QString XrisiDeleteQuestion(const QString& descr);
// Deletes the fiscal year's branches, months, depreciation rows, finalisation rows and its Xrisi
// row in one transaction. The year folder and the print parameters stay.
void DeleteXrisi(TdmTables& dm, int xrisiCode);

// ---- Period operations that write ------------------------------------------------------------------
// Each returns the message that refuses it (nothing written, the list unchanged), or an empty text
// when done: the list changed and the rows rewritten in one transaction. Periods are numbered
// from 1. They throw DbError, and then the list is unchanged too.

// The first day of a new period, "yyyy/mm/dd": the day after the last period's end as its window
// shows it (PeriodLimitKey), or the fiscal year's start (as stored, in either form) when there is
// no period. Empty when that limit is no day the fields read.
QString NewPeriodStart(const PeriodList& list, const QString& xrisiStart);
// The refusal of "new period", the fiscal year's limits as stored (either form): the last period
// reaches the fiscal year's end (both as their windows show them), the list is full, or a limit the
// new period is reckoned from (the last period's end, or the year's start when there is none, and
// the year's end) is no day the fields read, named as stored.
QString PeriodAddRefusal(const PeriodList& list, const QString& xrisiStart, const QString& xrisiEnd);
QString AddPeriod(TdmTables& dm, int xrisiCode, PeriodList& list, const PeriodRec& period);
// The refusal of dividing a period: a stored F2 or F3 return of it or of a later period (their
// numbers would move), or a full list.
QString PeriodSplitRefusal(TdmTables& dm, int xrisiCode, const PeriodList& list, int period);
QString SplitPeriod(TdmTables& dm, int xrisiCode, PeriodList& list, int period, const QString& startShown,
                    const QString& endShown);
// The refusal of deleting a period: none chosen, or a stored F2 or F3 return of a period that
// the delete removes, renumbers or stretches.
QString PeriodDeleteRefusal(TdmTables& dm, int xrisiCode, const PeriodList& list, int period);
// Also refused, naming the limit as stored, when the limit a date is reckoned from is no day the
// fields read (PeriodList::remove): the fiscal year's start (xrisiStart, as stored) for the first
// period, the next period's start for one in the middle.
QString DeletePeriod(TdmTables& dm, int xrisiCode, PeriodList& list, int period, const QString& xrisiStart);

// ---- Messages --------------------------------------------------------------------------------------
namespace yearmsg {
QString noDescr();
QString noStart();
QString noEnd();
QString endBeforeStart();
QString tooLong(const QString& latestEndKey);
QString hasPeriods();
QString lastPeriodReachesEnd();
QString periodsFull();
QString noPeriodEnd();
QString noPeriodDates();
// A date a period's edit does not take, shown as typed ("dd/mm/yyyy"), with the limits it must keep.
QString periodEndOutside(const QString& typedShown, const QString& fromShown, const QString& toShown);
// A date of a period being divided that leaves its limits: the stored date put back in its place.
QString periodDatePutBack(const QString& typedShown, const QString& fromShown, const QString& toShown,
                          const QString& putBackShown);
// A fiscal year's date before the end of the last period of the year selected: the edit is emptied.
QString dateBeforeLastPeriod(const QString& typedShown, const QString& lastEndShown);
QString noPeriodToDelete();
// A limit a new period is reckoned from that is no day the fields read, named as stored.
QString lastPeriodEndNoDate(const QString& stored);
QString xrisiStartNoDate(const QString& stored);
QString xrisiEndNoDate(const QString& stored);
// The same for a delete: the year's start the new first period would take, or the start of the
// period `next` the day before which period `before` would end.
QString deleteXrisiStartNoDate(const QString& stored);
QString deleteNextStartNoDate(int before, int next, const QString& stored);
// A stored return of the period being divided itself ("F2" or "F3").
QString splitStoredReturn(const QString& form);
// A stored return of another period that the division or delete would move or stretch.
QString splitAffectsReturn(const QString& form, int period);
QString deleteAffectsReturn(const QString& form, int period);
QString splitTooMany();
}  // namespace yearmsg

}  // namespace vlt
