#pragma once
// Rows of a year's documents (Parastat) and lines (Kiniseis) that no computation can use as they
// stand: a document without a date, with a date that is not "yyyy/mm/dd" or one outside its
// fiscal year; a line without its document's key or its own number, a line whose document is not
// in the table, a line whose number or document key is not a whole number; a document or a line
// whose amount is a text, missing, not finite or beyond the largest amount the store accepts
// (platform/AmountLimit). The period reader leaves them out of what it hands on and notes
// each here once; a computation shows what was noted in one message.
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVariant>
#include <QtGlobal>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace vlt {

class Database;
class Row;

enum class RowFault : quint8 {
    noDate,          // a document whose date is empty or missing
    badDate,         // a document whose date is not a day "yyyy/mm/dd"
    outOfYear,       // a document dated outside its fiscal year
    noDocument,      // lines whose document key names no document
    noDocumentKey,   // a line without its document's key
    noLineNumber,    // a line without its number
    textAmount,      // an amount that is not a number (a text, a blob)
    infiniteAmount,  // an amount that is not finite
    noAmount,        // an amount that is missing (as a NaN is stored)
    badLineNumber,   // a line whose number is not a whole number
    beyondLimit,     // an amount beyond the largest the store accepts
    badDocumentKey,  // a line whose document key is not a whole number
};

// What a damaged stored number is, as the notice names it: an amount, a line's VAT rate
// (FPAValue) or its profit coefficient (MSKK).
enum class StoredValue : quint8 { amount, vatRate, coefficient };

// The kind of value a stored column holds (an amount unless it is a rate or a coefficient).
StoredValue storedValueOf(QStringView column);

struct DamagedRow {
    qint64 key = 0;   // the document's key (AA), or the lines' ParAA
    qint64 line = 0;  // the line's number (KinisiNbr) for a fault of a line
    RowFault fault = RowFault::noDate;
    QByteArray value;  // what the row holds (a date, an amount, a line number)
    bool ofDocument = false;  // an amount fault of the document itself, not of its line `line`
    // A fault of a line a computation subtracts from its document's own amounts: the whole
    // document is left out.
    bool leavesDocument = false;
    // The line's own row (its rowid) where its key cannot tell it from another (badDocumentKey).
    qint64 rowId = 0;
    // A line a computation would take off its document's own amounts whose document cannot be
    // told (badDocumentKey): it is taken off none, and the notice says so.
    bool notTakenOff = false;
    // For an amount fault: what the damaged value is (a rate and a coefficient are not amounts).
    StoredValue what = StoredValue::amount;
};

class RowDamage {
public:
    // Keeps the row unless one of the same key, line and fault is kept already.
    void note(const DamagedRow& row);
    void merge(const RowDamage& other);
    bool empty() const { return m_rows.empty(); }
    const std::vector<DamagedRow>& rows() const { return m_rows; }

    // The one message that names the rows (the first `shown` of them, then how many more), each
    // document by its type, number and key, read from db; empty when none was noted.
    QString message(Database& db, int shown = 10) const;

private:
    std::vector<DamagedRow> m_rows;
    std::set<std::tuple<qint64, qint64, quint8, bool, qint64>> m_seen;
};

// What is wrong with a damaged row, as the message names it after the document ("χωρίς
// ημερομηνία", "γραμμή 2: ποσό που δεν είναι αριθμός («abc»)").
QString damageReason(const DamagedRow& row);

// The one test of a stored number, for a document's or a line's amount and a line's number:
// sound is an integer or a finite real as stored, or a text that reads whole as one (where
// `whole`, an integer or a text of one); an amount (not `whole`) also within the largest the
// store accepts (withinAmountLimit), unless `limit` is false (a value a computation made rather
// than one stored). The fault of column i of r, and what it holds in shown (a text as stored, its
// first bytes; a number's digits); nullopt when sound. Row::storedAsNumbers is its fast path for
// the stored types.
std::optional<RowFault> storedNumberFault(const Row& r, int i, bool whole, QByteArray& shown, bool limit = true);
// The same test of a value as a row gives it whole (Row::value, a table's cell): an integer, a
// real, a text, bytes or nothing.
std::optional<RowFault> storedNumberFault(const QVariant& v, bool whole, QByteArray& shown, bool limit = true);

// Whether the fault is of an amount's value (a text, not finite, missing, beyond the limit), not
// of a date, a key or a line's number.
bool amountFault(RowFault fault);
// Whether the fault is of a document's date (missing, not a day, outside its fiscal year).
bool dateOfDocumentFault(RowFault fault);

// Whether a document's stored date is faulty, and how (fault): sound is a day "yyyy/mm/dd"
// within from..to (no bound where one is empty).
bool dateFault(QByteArrayView date, QByteArrayView from, QByteArrayView to, RowFault& fault);

// The first and last days of fiscal year `year` (the company's Xrisi row), when both are sound
// days in order; both empty when the year, its row or the company's tables are not there.
struct FiscalYearDates {
    QByteArray from, to;
};
FiscalYearDates fiscalYearDates(Database& db, qint64 year);

}  // namespace vlt
