#pragma once
// The items import: a commercial program's printed list of items, one per line after some
// heading lines and up to a line of dashes, becomes the company's items (table Eidh). An item is
// replaced by its code: its description is the line's, its unit "ΤΕΜΑΧΙΟ"; its price, Intrastat
// code and kind stay.
#include <QString>
#include <functional>

#include "import/Layouts.h"

namespace vlt {
class Database;
}

namespace vlt::import {

namespace msg {
QString noItemsFile();       // "Δεν έχετε επιλέξει αρχείο Ειδών προς εισαγωγή"
QString noItemsLayout();     // "Δεν έχετε επιλέξει πρότυπο γραμμογράφησης αρχείου Ειδών"
QString itemsImported(int count);  // "Εισήχθησαν " + count + " Είδη στο αρχείο Ειδών"
QString linesWithoutCode(int count);
}  // namespace msg

// The unit every imported item gets.
QString importedItemUnit();  // "ΤΕΜΑΧΙΟ"

// The code and the description of an item line (already turned into text), cut by the layout (a
// position below 1 counts as 1, a length below 1 gives an empty text, the end of the line cuts
// short) and trimmed.
void cutItemLine(const QString& line, const EidhProtypoFileRec& layout, QString& code, QString& descr);

struct ItemsImportResult {
    enum Status { Done, FileUnreadable };
    Status status = Done;
    int count = 0;    // item lines written (a code twice in the file counts twice)
    int skipped = 0;  // lines with an empty code, written nowhere
};

// `ImportItems`: reads the file as code page 737 bytes with Latin capitals that look Greek made
// Greek, skips the layout's heading lines and imports every line up to the first one that begins
// with "-". All the items are written in one transaction: a failure (DbError, which the caller
// shows) or a killed process leaves the items as they were. lineDone, when given, is called after
// each line is handled with the number of lines handled so far (its item may still wait, with
// the next few, to be written).
ItemsImportResult importItems(Database& db, const QString& fileName, const EidhProtypoFileRec& layout,
                              const std::function<void(int)>& lineDone = {});

}  // namespace vlt::import
