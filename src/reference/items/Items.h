#pragma once
// The company's items (Eidh), the shared units of measure (MonMetr), the warehouses of each
// fiscal year (Apothiki) with their inventory lines (Apografi), the print buffer of the item
// catalogue and of the inventory book, and the copy of another company's item file.
//
// The editors validate with the check functions; the windows then write with the insert,
// change and delete functions, which check again inside their transaction (another station may
// have written meanwhile) and return the refusal instead of writing. Nothing here shows a message.
//
// Prices, quantities and values are read as they stand (core/StoredAmount.h): one the reading
// refuses (a text an older version or another program left, a number not finite) is
// shown and printed as stored, a change that is given it back keeps it as stored, and no total is
// worked out from it.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/StoredAmount.h"

namespace vlt {
class Database;
class TdmTables;
}  // namespace vlt

namespace vlt::items {

// The result of a check or a write: ok, or the refusal to show and the field it concerns.
struct Outcome {
    enum Field { None, Code, Descr, Quantity, Value };
    bool ok = true;
    QString message;
    Field field = None;

    static Outcome refused(const QString& message, Field field = None) { return {false, message, field}; }
};

namespace msg {
QString noItemCode();
QString noItemDescr();
QString itemExists();
QString itemInUse();
// "... με κωδικό "code" ;"
QString itemDeleteQuestion(const QString& code);
QString noItemToChange();
QString noItemToDelete();

QString unitExists();
QString noUnitToDelete();
QString unitDeleteQuestion(const QString& descr);
QString unitInputTitle();
QString unitInputLabel();

QString noWarehouseDescr();
QString warehouseExists();
QString warehouseDeleteQuestion(const QString& descr);
QString noWarehouse();

QString noItemChosen();
QString itemAlreadyInInventory();
QString inventoryLineDeleteQuestion(const QString& code);
QString noInventoryLine();
QString certifiedFormQuestion();
// What an inventory line's value is called where a refusal names it: "Η αξία απογραφής του είδους".
QString inventoryValueName();
// The refusals of a line's amounts beyond the program's amount limit (platform/AmountLimit.h):
// "Η αξία απογραφής του είδους (…) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα
// (99.999.999.999,99).", the same of its quantity, and of the warehouse's total the line would make.
QString inventoryValueBeyondLimit(double value);
QString inventoryQuantityBeyondLimit(double quantity);
QString warehouseTotalBeyondLimit(const QString& warehouse, double total);
// What names an item's stored figures where the reading refuses them: "Η τιμή μονάδας του είδους",
// "Η ποσότητα του είδους", and a line's value of the item with that code, "Η αξία απογραφής του
// είδους «Χ1»".
QString itemPriceName();
// "Η τιμή μονάδας του είδους (…) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99)."
QString itemPriceBeyondLimit(double price);
QString inventoryQuantityName();
QString inventoryValueOf(const QString& code);
// The refusal of a write that would take a stored figure the reading refuses (unreadAmount: the
// figure's name, what is stored and why it is no amount), with what the clerk does about it.
QString unreadItemAmount(const QString& name, const StoredAmount& amount);
// The refusal of a warehouse total that a line's stored value the reading refuses keeps from being
// worked out: the line named by its item's code, the value as stored.
QString warehouseTotalUnread(const QString& warehouse, const QString& code, const StoredAmount& value);
// What tells the clerk, leaving the quantity, that the item's unit price as stored is no amount:
// the value is not worked out from it, and is to be typed.
QString inventoryValueNotWorkedOut(const StoredAmount& price);

QString copyPrompt();
QString copyProposedText();
QString copyNoSource();
QString copyQuestion();
}  // namespace msg

// The column widths the editors hold their fields to.
inline constexpr int kItemCodeWidth = 50;  // Eidh.Code: a longer code would be cut into another's
inline constexpr int kUnitWidth = 50;      // MonMetr.Descr and Eidh.MonMetr

// A code or a description counts as empty when it holds nothing but blanks.
bool isBlank(const QString& text);

// ---- Items (company table Eidh, key Code) ------------------------------------------------------

struct Item {
    QString Code;
    QString Descr;
    QString MonMetr;
    // The unit price as stored; an insert writes a sound one, a change one the reading refuses not
    // at all (the row keeps what it holds).
    StoredAmount TimiMonadas;
    QString IntrastatCode;
    int EidosType = 0;  // 1: the item concerns cost-centre management
};

bool itemExists(Database& db, const QString& code);
std::optional<Item> findItem(Database& db, const QString& code);
// Whether any inventory line of any fiscal year and warehouse names the item.
bool itemInInventory(Database& db, const QString& code);

// The checks of a new item, in order: empty code, empty description, existing code.
Outcome checkNewItem(Database& db, const QString& code, const QString& descr);
// Checks as above and inserts the row, in one transaction; a price the reading refuses is refused
// by name (a new item's price is typed).
Outcome insertItem(Database& db, const Item& item);
// Writes everything but the code into the item with that code; false when there is none. A price
// the reading refuses (the stored one, handed back untouched) is not written: the row keeps it.
bool changeItem(Database& db, const Item& item);
// In one transaction: refused (itemInUse) when an inventory line names the item, else deleted.
// Document lines that name the item are not looked at.
Outcome deleteItem(Database& db, const QString& code);

// ---- Units of measure (shared table MonMetr, key Descr) ----------------------------------------

// Every unit in table order.
QStringList units(Database& db);
// Inserts the unit; refused (unitExists) when the description, cut to the column's width, is
// there already. A blank description writes nothing and is no refusal.
Outcome insertUnit(Database& db, const QString& descr);
// Items that carry the unit keep its text.
void deleteUnit(Database& db, const QString& descr);

// ---- Warehouses (company table Apothiki, key XrisiCode + Descr) --------------------------------

struct Warehouse {
    int XrisiCode = 0;
    QString Descr;
    QString City;
    QString Odos;
    QString Arithmos;
    QString TK;  // stored cut to 6 characters
    StoredAmount TotalApografi;
};

bool warehouseExists(Database& db, int xrisiCode, const QString& descr);
std::optional<Warehouse> findWarehouse(Database& db, int xrisiCode, const QString& descr);
// The checks of a new warehouse of the fiscal year: empty description, existing description.
Outcome checkNewWarehouse(Database& db, int xrisiCode, const QString& descr);
// Checks as above and inserts the row with TotalApografi 0, in one transaction.
Outcome insertWarehouse(Database& db, const Warehouse& w);
// Writes City, Odos, Arithmos and TK of the warehouse.
void changeWarehouse(Database& db, const Warehouse& w);
// Deletes the warehouse and its inventory lines (same year, same description), in one transaction.
void deleteWarehouse(Database& db, int xrisiCode, const QString& descr);

// ---- Inventory lines (company table Apografi, key XrisiCode + ApothikiDescr + EidosCode) -------

struct InventoryLine {
    int XrisiCode = 0;
    QString ApothikiDescr;
    QString EidosCode;
    StoredAmount EidosPosotita;
    StoredAmount EidosTotal;
};

bool lineExists(Database& db, int xrisiCode, const QString& warehouse, const QString& code);
std::optional<InventoryLine> findLine(Database& db, int xrisiCode, const QString& warehouse, const QString& code);
// The checks of a new line: no item chosen, the item already in the warehouse's inventory.
Outcome checkNewLine(Database& db, int xrisiCode, const QString& warehouse, const QString& code);
// A line's quantity and value within the program's amount limit, or the refusal of the first beyond
// it (field Quantity). A quantity the reading refuses as stored (handed back untouched) is kept, not
// checked; a value so is refused by name (field Value): the warehouse's total is made from it.
Outcome checkLineAmounts(const InventoryLine& line);
// Each write of a line writes the warehouse's total again through recomputeTotal, in the same
// transaction. A line whose quantity or value is beyond the amount limit (field Quantity), or a
// write that would leave the warehouse's total beyond it (warehouseTotalBeyondLimit; field Quantity
// for an inserted or changed line, whose amounts the clerk mends), is refused and nothing is
// written: the line stays as it was, deleted or not. A changed line's quantity the reading refuses
// as stored is not written (the row keeps it); an inserted line's amounts are typed, and one the
// reading refuses is refused by name.
Outcome insertLine(Database& db, const InventoryLine& line);
Outcome changeLine(Database& db, const InventoryLine& line);
Outcome deleteLine(Database& db, int xrisiCode, const QString& warehouse, const QString& code);
// The one writer of a warehouse's TotalApografi: sums EidosTotal over the warehouse's lines in their
// key order and writes the sum when it is within the amount limit; else writes nothing and returns
// the refusal (warehouseTotalBeyondLimit), and the caller's transaction, left uncommitted, rolls
// back what it wrote before. A line whose stored value the reading refuses leaves no total to
// write: refused so too (warehouseTotalUnread), naming the line. Every write that changes a
// warehouse's lines ends here.
Outcome recomputeTotal(Database& db, int xrisiCode, const QString& warehouse);

// ---- Printouts ---------------------------------------------------------------------------------

// An amount with two decimals and thousands grouping ("1.234,50").
QString printAmount(double x);

// Empties the print buffer TempPrn, writes one row per item in code order (Col1 code, Col2
// description, Col3 unit, Col5 unit price) and returns the rows, read on "Col1Idx", as cells
// Col1, Col2, Col3, Col5; the buffer is closed again. Here and in the inventory book an amount the
// reading refuses is printed as stored (shownStoredAmount).
QList<QStringList> fillCatalogue(TdmTables& dm);
// The same for the inventory book of one warehouse: per line Col1 the item code, Col2..Col3 and
// Col5 the item's description, unit and unit price (empty when the item is missing), Col4 the
// quantity and Col6 the value. The rows come as cells Col1..Col6.
QList<QStringList> fillInventoryBook(TdmTables& dm, int xrisiCode, const QString& warehouse);

// ---- Copy of another company's item file --------------------------------------------------------

// The database file of the company whose nine-digit tax number is typed, when it is a company
// of Comps other than the open one and holds an item table; empty otherwise (no path is ever
// made from the typed text).
QString itemCopySource(Database& db, const QString& typed);
// Replaces every item of the open company with the items of the source database, in one
// transaction: all or nothing.
void copyItemsFrom(Database& db, const QString& sourceFile);

}  // namespace vlt::items
