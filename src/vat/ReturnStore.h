#pragma once
// The rows of the tables F1, F2 and F3 of the open company, and the six routines that copy a
// record from and to a row. A row is read and written with its columns in the order of
// returnColumns(): XrisiCode, Period (F2 and F3), AA, Afm, LastName, Descr, KataxDate, Details.
#include <QList>
#include <QVariantList>
#include <functional>
#include <optional>

#include "vat/ReturnRecords.h"

namespace vlt {
class Database;
}

namespace vlt::vat {

// The columns of the layout's table, in the order the routines below use.
QStringList returnColumns(const Layout& layout);

// Load: copies a row (values in the order of returnColumns) into the record, each text cut to its
// width; the BLOB fills Details from its start, and a BLOB shorter than the layout leaves the rest
// of Details zero.
void LoadReturnRecord(ReturnRecord& rec, const QVariantList& row);
// Store: the values a row takes from the record, in the order of returnColumns without AA
// (the table assigns it): XrisiCode, [Period,] Afm, LastName, Descr, KataxDate, Details.
QVariantList StoreReturnRecord(const ReturnRecord& rec);

inline void LoadF1Record(F1Rec& rec, const QVariantList& row) { LoadReturnRecord(rec, row); }
inline void LoadF2Record(F2Rec& rec, const QVariantList& row) { LoadReturnRecord(rec, row); }
inline void LoadF3Record(F3Rec& rec, const QVariantList& row) { LoadReturnRecord(rec, row); }
inline QVariantList StoreF1Record(const F1Rec& rec) { return StoreReturnRecord(rec); }
inline QVariantList StoreF2Record(const F2Rec& rec) { return StoreReturnRecord(rec); }
inline QVariantList StoreF3Record(const F3Rec& rec) { return StoreReturnRecord(rec); }

// The identifying columns of a row.
struct ReturnKey {
    int XrisiCode = 0;
    int Period = 0;
    int AA = 0;
    bool operator==(const ReturnKey&) const = default;
};

// The row of that AA loaded into the record (its layout names the table); false when no such row.
bool loadReturn(Database& db, ReturnRecord& rec, int aa);
// The last row of the table in the order of its key (XrisiCode, [Period,] AA); none when empty.
std::optional<ReturnKey> lastReturn(Database& db, const Layout& layout);
// The keys of every row of a fiscal year (and period, when period > 0), in AA order.
QList<ReturnKey> returnsOf(Database& db, const Layout& layout, int xrisiCode, int period = 0);

// Every row of a fiscal year in key order, each loaded into one record (cleared before each
// row) and handed to visit; return false from it to stop.
void forEachReturn(Database& db, const Layout& layout, int xrisiCode,
                   const std::function<bool(const ReturnRecord&)>& visit);

enum class SaveOutcome { Inserted, Overwritten, NotLast };

// Writes the record in one transaction. A record with AA 0 is inserted, and takes the row's
// XrisiCode, Period and new AA. Otherwise the row is overwritten only while it is still the
// table's last one (checked inside the same transaction); else nothing is written.
// Storage failures throw DbError.
SaveOutcome saveReturn(Database& db, ReturnRecord& rec);

}  // namespace vlt::vat
