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
#include <utility>

namespace vlt {
class Database;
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
    double ColNum1 = 0;
    int ColInt1 = 0;
};

// The counts and totals the declaration keeps of one table.
struct AuxTotals {
    int count = 0;
    qint64 sumInt1 = 0;   // TotalMetoxes of 038
    double sumNum1 = 0;   // TotalPososto of 038, TotalEnoikia of 060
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
