#pragma once
// The lines that the customer/supplier lists treat apart from their document's stored totals:
// those left out of the lists (GoToMYF 2) and those on "10.14" accounts (their VAT is not
// listed). Few of a period's lines are such, so the period reader finds them through the lines'
// partial index of those alone (ListLinesIdx) rather than by reading every line of the period.
// A list takes such a line off its document's own amounts, so a line damaged in what the list
// reads of it (its number, its net or VAT) cannot be left out alone: the list leaves its whole
// document out and names it, where it takes that document (leftOutFor). A line damaged only in a
// value the list never reads (its rate, coefficient or total) is taken off as it stands. A line
// whose document key is not a whole number belongs to no document the list can tell: it is taken
// off none (its amounts stay in whichever document's they were meant for) and named, whatever
// the period.
#include <QtGlobal>
#include <optional>
#include <vector>

#include "core/DamagedRows.h"

namespace vlt {
class PeriodReader;
}

namespace vlt::kepyo {

struct ListLine {
    qint64 aa = 0;   // the document (ParAA)
    qint64 nbr = 0;  // KinisiNbr
    double net = 0, vat = 0;
    bool leftOut = false;      // GoToMYF 2
    bool account1014 = false;  // LogCode from "10.14" up to, not including, "10.15"
    std::optional<DamagedRow> damage;  // a damaged line: its amounts not read
};

// The lines over the key span of the reader's period that are left out of the lists and, with
// with1014, those on "10.14" accounts; in document and line order, each once. Those of such lines
// whose document key is not whole are noted with the reader instead.
std::vector<ListLine> listLines(PeriodReader& reader, bool with1014);

// Whether a document the list takes (aa) has a damaged line among `lines` (in document order):
// its first such line is then noted with the reader, as leaving the whole document out.
bool leftOutFor(PeriodReader& reader, const std::vector<ListLine>& lines, qint64 aa);

}  // namespace vlt::kepyo
