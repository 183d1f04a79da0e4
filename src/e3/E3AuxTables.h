#pragma once
// The auxiliary tables of a fiscal year's E3 declaration (037 related businesses, 038
// shareholders, 039 websites, 040 payment accounts, 041 POS terminals, 042 e-mail addresses, 045
// electronic platforms, 060 rents), kept in one database per company and fiscal year,
// "Data/<AFM>/TablesPlus/E3/<year code>.sqlite", outside the company's own database. No window
// here: the file, its rows, the counts and totals the declaration keeps, and the field checks.
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

#include "core/StoredAmount.h"

namespace vlt {
class Database;
class Row;
}

namespace vlt::e3 {

// The schema name the year's file is attached under while it is used.
inline constexpr const char* kE3PlusAlias = "e3plus";

// The auxiliary-table numbers in the order of page 1 and of RefreshAuxTableCounts.
const QList<int>& auxTableNumbers();

// One row of table E3Plus.
struct AuxRow {
    qint64 rowId = 0;  // the row's identity in the file (0: not stored yet)
    int PinaxNum = 0;
    QString ColStr[8];  // ColStr1 .. ColStr8
    double ColNum1 = 0;  // 0 when the reading refuses what is stored
    // What ColNum1 stores when the reading refuses it (a text such as «12a», nothing, a number not
    // finite), as it stands; none when it reads. A save writes it back unchanged.
    std::optional<QVariant> ColNum1Stored;
    int ColInt1 = 0;  // 0 when the reading refuses what is stored
    // The same of ColInt1, a whole number (the share count of 038): a text that is no integer, a
    // real, nothing.
    std::optional<QVariant> ColInt1Stored;
};

// Reads ColNum1 and ColInt1 of `row` from columns i and i + 1 of r through the one test of a
// stored number.
void readAuxNumbers(AuxRow& row, const Row& r, int i);
// ColNum1 (ColInt1) of a row as read: the number, or what is stored when the reading refuses it.
StoredAmount auxNum1(const AuxRow& row);
StoredAmount auxInt1(const AuxRow& row);
// ColNum1 as the grid and the printout show it: a number with `decimals` decimals, grouped in
// thousands; one the reading refuses as it stands. ColInt1 the same, its digits ungrouped.
QString shownAuxNum1(const AuxRow& row, int decimals);
QString shownAuxInt1(const AuxRow& row);
// What names ColNum1 of a table's row in a message: «Το ποσοστό», «Το ποσό».
QString auxNum1Name(int pinaxNum);
// The line that names a row (its place `n` in the table, from 1) whose ColNum1 (ColInt1) the
// reading refuses: «Πίνακας 060, εγγραφή 2 (ΟΔΟΣ 1): Το ποσό έχει αποθηκευτεί ως «12a», που δεν
// είναι αριθμός.»
QString auxNum1Unread(const AuxRow& row, int n);
QString auxInt1Unread(const AuxRow& row, int n);

// The counts and totals the declaration keeps of one table.
struct AuxTotals {
    int count = 0;
    qint64 sumInt1 = 0;   // TotalMetoxes of 038
    double sumNum1 = 0;   // TotalPososto of 038, TotalEnoikia of 060
    // The rows whose ColNum1 (ColInt1 of 038) the reading refuses, left out of sumNum1 (sumInt1),
    // a line each (auxNum1Unread, auxInt1Unread).
    QStringList unread;
};

// The year's file: "Data/<AFM>/TablesPlus/E3/<yearCode>.sqlite" under the data root, the
// names checked to stay inside it (empty when they would not).
QString auxTableFile(const QString& dataRoot, const QString& afm, int yearCode);

// Attaches the year's file while it lives, creating the folders, the file and its table when
// missing (CreateAuxTableFile); detaches it at the end. Throws DbError.
class AuxTableFile {
public:
    AuxTableFile(Database& db, const QString& afm, int yearCode);
    ~AuxTableFile();
    AuxTableFile(const AuxTableFile&) = delete;
    AuxTableFile& operator=(const AuxTableFile&) = delete;

    // The rows of one table in entry order.
    QList<AuxRow> rows(int pinaxNum) const;
    AuxTotals totals(int pinaxNum) const;
    // Inserts (rowId 0; the new identity is set) or rewrites a row.
    void save(AuxRow& row);
    void remove(qint64 rowId);

    // Work done with every row written or removed, in the same transaction: what keeps the
    // table's count and totals (the declaration) is written with the row. When it throws, the
    // row is not written either and the error goes on to the caller.
    void setWithEveryWrite(std::function<void()> work) { m_withEveryWrite = std::move(work); }

private:
    Database& m_db;
    std::function<void()> m_withEveryWrite;
};

// The field checks of the row editor.
bool IsGreekOrLatinCapitals(const QString& text);
bool IsValidWebName(const QString& text);
bool IsValidEmailText(const QString& text);

// The row editor's check of a row of its table: the refusal's message, or empty when the row may
// be written.
QString auxRowRefusal(const AuxRow& row);

// Messages.
QString auxTablesNeedDeclarationMessage();  // "Δεν μπορείτε να καταχωρήσετε extra πίνακες ..."
QString auxRowCountText(int count);          // "Υπάρχει 1 καταχωρημένη εγγραφή", ... ; empty for 0
QString auxRowDeleteQuestion();              // "Έίστε σίγουροι ότι θέλετε να διαγράψετε την εγγραφή;"
// The title of a table's grid window (045 has the title of 037).
QString auxTableTitle(int pinaxNum);

}  // namespace vlt::e3
