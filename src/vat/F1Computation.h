#pragma once
// The F1 annual return without widgets: its computation from the books and the year's stored
// periodic returns, and its automatic calculation, for the three layouts (tax year 2010, tax
// years 2011 to 2014, tax year 2016). Each works on the F1Rec it is given; the stored F2 or F3
// rows are read into records of their own.
#include <QList>
#include <QString>
#include <functional>

#include "vat/ReturnRecords.h"

class QWidget;

namespace vlt {
class Database;
struct EdraRec;
}  // namespace vlt

namespace vlt::vat {

enum class F1Year {
    Y2010,  // TfiF1: three rate periods of 2010, 36 input rows
    Y2011,  // TfiF1_2011: tax years 2011 to 2014
    Y2016   // TfiF1_2016: the rates of 2016, tax-only lines skipped
};

// The sales-base box of a rate (rate in per cent, date "yyyy/mm/dd"); 0 when the rate has no box.
// Rates are compared in hundredths. Only the 2010 layout looks at the date (4 %).
int SalesRateToBoxCode(F1Year year, const QString& parDate, double rate);
// The input-base box of a rate for a counterparty kind (1: European Union); 0 when none. Only the
// 2010 layout looks at the kind and the date.
int RateToBoxCode(F1Year year, int kind, const QString& parDate, double rate);

// A document line that no box receives: the return holds the rest.
struct F1Unrouted {
    QString date;      // the document's date, "dd/mm/yyyy"
    QString document;  // type and number
    QString account;   // the line's account code
    double amount = 0; // the line's net, signed as it would have counted
    QString reason;    // the rate or routing code that found no box
};

// Fills a cleared record for a new return (ComputeFromBooks): the header from the company's
// master row, X-boxes from the company's parameters, the bases from every document line of the
// open fiscal year (read in the order they lie, added in date order), box 910, the carry-over of
// the year's stored F2 (book category "2") or F3 (category "1") rows and the pro-rata bases. carriedAmount
// (box 811 of the previous return) is not used by any layout. Returns the lines left out;
// damage (when given) gets the message naming the damaged documents and lines left out of the
// bases (empty: none). Storage failures throw DbError.
//
// A tax-only line's routed amount stands in the box its code names, as the window shows and
// stores the return (shownAs: the window's calculation of a record; none: AutoCalcF1 on the
// record), or the line is left out, by its code, with why: a code no page of the layout draws
// («κωδικός 998, δεν είναι πεδίο της δήλωσης»), a box of a rate, a coefficient or a percentage, a
// box the return sets itself («πεδίο που υπολογίζει η ίδια η δήλωση»). A code left out adds to no
// box, drawn or not.
using F1ShownAs = std::function<void(ReturnRecord&)>;
QList<F1Unrouted> ComputeF1FromBooks(Database& db, const EdraRec& company, F1Year year, ReturnRecord& rec,
                                     int xrisiCode, double carriedAmount = 0, QString* damage = nullptr,
                                     const F1ShownAs& shownAs = {});

// The same on the open company and its fiscal year (the session's), for a return form: the lines
// left out are listed in one message, the damaged rows in another.
QList<F1Unrouted> ComputeF1FromBooksShown(F1Year year, ReturnRecord& rec, int xrisiCode, double carriedAmount,
                                          QWidget* parent = nullptr, const F1ShownAs& shownAs = {});

// The automatic calculation (AutoCalcVat) over the record: nothing when entry 999 is 1.0 (the
// calculation switched off).
void AutoCalcF1(F1Year year, ReturnRecord& rec);

// "Rounded with sign": v rounded to cents away from zero at the half cent; with zeroPositive the
// value 0 takes the positive branch (the pro-rata percentage and box 168), else the negative.
double RoundCentsSigned(double v, bool zeroPositive = false);

// The one message that lists the lines left out; empty when none.
QString unroutedMessage(const QList<F1Unrouted>& lines);

}  // namespace vlt::vat
