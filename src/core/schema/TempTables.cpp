// Print buffers, in the connection's temporary schema: a list or card empties its buffer, writes
// one row per printed line with Col1 as the sort key and hands it to its report in index order.
// The key is a date ("yyyy/mm/dd") or a name, so the indexes order in the Greek alphabet.
#include "core/schema/SchemaParts.h"

namespace vlt::schema {

namespace {
// Wide enough for two account descriptions with a VAT rate, a document reference or an amount.
constexpr int kColWidth = 255;

void printBuffer(Schema& s, const char* name, int columns) {
    table(s, Scope::Temp, name, numberedText("Col", columns, kColWidth), {},
          {greekIdx("Col1Idx", {"Col1"}), greekIdx("Col1_2Idx", {"Col1", "Col2"})});
}
}  // namespace

void declareTempTables(Schema& s) {
    printBuffer(s, "TempPrn", 19);  // the company's statements and lists
    printBuffer(s, "GenPrn", 30);   // the main window's list printouts, not tied to a company
    // The lines of the book printouts' text file, for their report forms, in file order (LineNo,
    // given as they are inserted). Wide enough for any line of an A3 continuous-paper printout.
    table(s, Scope::Temp, "TPrnBook", {counter("LineNo"), txt("Col1", 4000)}, {"LineNo"}, {});
}

}  // namespace vlt::schema
