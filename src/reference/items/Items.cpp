/*
 * Database operations for items, the shared units, the warehouses, the inventory lines, their
 * printouts and the copy of another company's item file. SQL goes to qualified table names: the
 * units table is in the shared scope and every other table here in the company scope. Text values
 * are bound in their stored form through stored(), so an existence check compares what the write
 * would store. A check followed by a write runs in one Transaction that commits only at the end,
 * so an early return rolls the write back. A write of an inventory line also writes the
 * warehouse's TotalApografi again in the same transaction and fails as a whole when that total
 * cannot be worked out.
 */
#include "reference/items/Items.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include "core/CompanyDatabases.h"
#include "core/DataModule.h"
#include "core/PrintBuffer.h"
#include "platform/AmountLimit.h"
#include "platform/GreekFormat.h"
#include "platform/Paths.h"
#include "platform/Schema.h"
#include "platform/Storage.h"
#include "reference/CompanyCopy.h"

namespace vlt::items {

namespace {

const QString kItems = QStringLiteral("Eidh");
const QString kUnits = QStringLiteral("MonMetr");
const QString kWarehouses = QStringLiteral("Apothiki");
const QString kLines = QStringLiteral("Apografi");

// Only MonMetr is shared; any other name is in the company scope.
Scope scopeOf(const QString& table) { return table == kUnits ? Scope::Shared : Scope::Company; }

QString qualified(Database& db, const QString& table) { return db.qualified(scopeOf(table), table); }

// The value as the column stores it, so that a check compares what the write would store.
QString stored(const QString& table, const char* field, const QString& value) {
    // Goes through Database::stored, so a value is compared in the form the column would give it
    // on write.
    return Database::stored(scopeOf(table), table, QString::fromLatin1(field), value).toString();
}

// The SELECT 1 … LIMIT 1 queries yield an invalid value when no row matches, and any matching row
// makes it valid.
bool any(Database& db, const QString& sql, const QVariantList& binds) { return db.scalar(sql, binds).isValid(); }

}  // namespace

// A text of spaces only counts as blank.
bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// ---- Messages -----------------------------------------------------------------------------------

namespace msg {

QString noItemCode() { return QStringLiteral("Δεν έχετε πληκτρολογήσει κωδικό είδους. Η διαδικασία ακυρώνεται"); }
QString noItemDescr() { return QStringLiteral("Δεν έχετε πληκτρολογήσει περιγραφή είδους. Η διαδικασία ακυρώνεται"); }
QString itemExists() {
    return QStringLiteral("Υπάρχει ήδη καταχωρημένο είδος με αυτό τον κωδικό. Η διαδικασία ακυρώνεται");
}
QString itemInUse() {
    return QStringLiteral(
        "Το είδος που επιλέξατε προς δαιγραφή χρησιμοποιείτε στην εφαρμογή. Η διαδικασία ακυρώνεται");
}
QString itemDeleteQuestion(const QString& code) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε το είδος με κωδικό \"") + code +
           QStringLiteral("\" ;");
}
QString noItemToChange() { return QStringLiteral("Δεν υπάρχουν Είδη προς μεταβολή. Η διαδικασία ακυρώνεται"); }
QString noItemToDelete() { return QStringLiteral("Δεν υπάρχουν Είδη προς διαγραφή. Η διαδικασία ακυρώνεται"); }

QString unitExists() {
    return QStringLiteral(
        "Υπάρχει ήδη καταχωρημένη Μονάδα Μέτρησης με αυτή την περιγραφή. Η διαδικασία ακυρώνεται");
}
QString noUnitToDelete() {
    return QStringLiteral("Δεν υπάρχουν Μονάδες Μέτρησης προς διαγραφή. Η διαδικασία ακυρώνεται");
}
QString unitDeleteQuestion(const QString& descr) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε τη Μονάδα Μέτρησης : \"") + descr +
           QStringLiteral("\";");
}
QString unitInputTitle() { return QStringLiteral("Εισαγωγή Νέας Μονάδας Μέτρησης"); }
QString unitInputLabel() { return QStringLiteral("Περιγραφή Μονάδας Μέτρησης"); }

QString noWarehouseDescr() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει περιγραφή αποθήκης. Η διαδικασία ακυρώνεται");
}
QString warehouseExists() {
    return QStringLiteral("Υπάρχει ήδη καταχωρημένη αποθήκη με αυτή την περιγραφή. Η διαδικασία ακυρώνεται");
}
QString warehouseDeleteQuestion(const QString& descr) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε την αποθήκη : \"") + descr + QStringLiteral("\";");
}
QString noWarehouse() { return QStringLiteral("Δεν υπάρχει καταχωρημένη αποθήκη. Η διαδικασία ακυρώνεται"); }

QString noItemChosen() { return QStringLiteral("Δεν έχετε επιλέξει είδος. Η διαδικασία ακυρώνεται"); }
QString itemAlreadyInInventory() {
    return QStringLiteral("Το είδος που επιλέξατε συμμετέχει ήδη στην απογραφή. Η διαδικασία ακυρώνεται");
}
QString inventoryLineDeleteQuestion(const QString& code) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε το είδος με κωδικό \"") + code +
           QStringLiteral("\" από την απογραφή;");
}
QString noInventoryLine() {
    return QStringLiteral("Δεν υπάρχουν είδη στην απογραφή της αποθήκης. Η διαδικασία ακυρώνεται");
}
QString certifiedFormQuestion() { return QStringLiteral("Θέλετε η εκτύπωση να γίνει σε θεωρημένο έντυπο;"); }
QString inventoryValueName() { return QStringLiteral("Η αξία απογραφής του είδους"); }
// The limit's text follows the name after one space.
QString inventoryValueBeyondLimit(double value) { return inventoryValueName() + u' ' + beyondAmountLimit(value); }
QString inventoryQuantityBeyondLimit(double quantity) {
    return QStringLiteral("Η ποσότητα του είδους ") + beyondAmountLimit(quantity);
}
QString warehouseTotalBeyondLimit(const QString& warehouse, double total) {
    return QStringLiteral("Με το είδος αυτό η συνολική αξία απογραφής της αποθήκης «%1» ").arg(warehouse) +
           beyondAmountLimit(total) + QStringLiteral(" Η διαδικασία ακυρώνεται");
}
QString itemPriceName() { return QStringLiteral("Η τιμή μονάδας του είδους"); }
QString itemPriceBeyondLimit(double price) { return itemPriceName() + u' ' + beyondAmountLimit(price); }
QString inventoryQuantityName() { return QStringLiteral("Η ποσότητα του είδους"); }
QString inventoryValueOf(const QString& code) { return inventoryValueName() + QStringLiteral(" «") + code + u'»'; }
QString unreadItemAmount(const QString& name, const StoredAmount& amount) {
    return unreadAmount(name, amount) + QStringLiteral(" Η διαδικασία ακυρώνεται");
}
QString warehouseTotalUnread(const QString& warehouse, const QString& code, const StoredAmount& value) {
    return unreadAmount(inventoryValueOf(code), value) +
           QStringLiteral(" Η συνολική αξία απογραφής της αποθήκης «%1» δεν μπορεί να υπολογιστεί: διορθώστε ή "
                          "διαγράψτε τη γραμμή του είδους. Η διαδικασία ακυρώνεται")
               .arg(warehouse);
}
QString inventoryValueNotWorkedOut(const StoredAmount& price) {
    return unreadAmount(itemPriceName(), price) +
           QStringLiteral(" Η αξία απογραφής δεν υπολογίζεται από αυτή: πληκτρολογήστε την.");
}

QString copyPrompt() { return QStringLiteral("Α.Φ.Μ. αντιγραφόμενης εταιρείας "); }
QString copyProposedText() { return QStringLiteral("{Δώστε ΑΦΜ}"); }
QString copyNoSource() {
    return QStringLiteral(
        "Δεν υπάρχει Αρχείο Εταιρείας για το ΑΦΜ που πληκτρολογήσατε. Η διαδικασία ακυρώνεται");
}
// The "o" of "Τo" is the Latin letter.
QString copyQuestion() {
    return QStringLiteral(
        "Τo Αρχείο Ειδών της εταιρείας θα αντικατασταθεί. Ειστε σίγουροι ότι θέλετε να προχωρήσετε;");
}

}  // namespace msg

// ---- Items --------------------------------------------------------------------------------------

bool itemExists(Database& db, const QString& code) {
    // The code is bound in its stored form, the same form insertItem writes.
    return any(db, QStringLiteral("SELECT 1 FROM %1 WHERE Code = ? LIMIT 1").arg(qualified(db, kItems)),
               {stored(kItems, "Code", code)});
}

std::optional<Item> findItem(Database& db, const QString& code) {
    std::optional<Item> item;
    db.forEach(
        QStringLiteral("SELECT Code, Descr, MonMetr, TimiMonadas, IntrastatCode, EidosType FROM %1 WHERE Code = ?")
            .arg(qualified(db, kItems)),
        {code}, [&](const Row& r) {
            // Returning false from the callback stops the read, so only the first matching row is
            // taken; storedAmount keeps a price that the reading refuses together with its stored
            // form.
            item = Item{r.text(0), r.text(1), r.text(2), storedAmount(r, 3), r.text(4), int(r.integer(5))};
            return false;
        });
    return item;
}

bool itemInInventory(Database& db, const QString& code) {
    // The code is bound as given, and the check covers inventory lines of every year and
    // warehouse.
    return any(db, QStringLiteral("SELECT 1 FROM %1 WHERE EidosCode = ? LIMIT 1").arg(qualified(db, kLines)), {code});
}

Outcome checkNewItem(Database& db, const QString& code, const QString& descr) {
    // The checks run in this order: blank code, blank description, existing code; each refusal
    // names the field it concerns.
    if (isBlank(code)) return Outcome::refused(msg::noItemCode(), Outcome::Code);
    if (isBlank(descr)) return Outcome::refused(msg::noItemDescr(), Outcome::Descr);
    if (itemExists(db, code)) return Outcome::refused(msg::itemExists(), Outcome::Code);
    return {};
}

Outcome insertItem(Database& db, const Item& item) {
    // An unread price is refused before any transaction opens, so nothing is written.
    if (!item.TimiMonadas.sound()) return Outcome::refused(msg::unreadItemAmount(msg::itemPriceName(), item.TimiMonadas));
    // The duplicate check and the insert share one transaction; returning at the refusal below
    // leaves it uncommitted.
    Transaction tr(db);
    const Outcome o = checkNewItem(db, item.Code, item.Descr);
    if (!o.ok) return o;
    db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr, MonMetr, TimiMonadas, IntrastatCode, EidosType) "
                           "VALUES (?, ?, ?, ?, ?, ?)")
                .arg(qualified(db, kItems)),
            {stored(kItems, "Code", item.Code), stored(kItems, "Descr", item.Descr),
             stored(kItems, "MonMetr", item.MonMetr), item.TimiMonadas.value, stored(kItems, "IntrastatCode", item.IntrastatCode),
             item.EidosType});
    tr.commit();
    return o;
}

bool changeItem(Database& db, const Item& item) {
    // A price the reading refuses stays as the row holds it.
    const bool price = item.TimiMonadas.sound();
    QVariantList binds{stored(kItems, "Descr", item.Descr), stored(kItems, "MonMetr", item.MonMetr)};
    // The binds must follow the SET list: Descr, MonMetr, then TimiMonadas only when it is sound,
    // then IntrastatCode, EidosType and Code, so an unread price gives 5 binds instead of 6.
    if (price) binds << item.TimiMonadas.value;
    binds << stored(kItems, "IntrastatCode", item.IntrastatCode) << item.EidosType << item.Code;
    // True when at least one row was changed; the code in WHERE is bound as given.
    return db.execCount(QStringLiteral("UPDATE %1 SET Descr = ?, MonMetr = ?, %2IntrastatCode = ?, EidosType = ? WHERE Code = ?")
                            .arg(qualified(db, kItems), price ? QStringLiteral("TimiMonadas = ?, ") : QString()),
                        binds) > 0;
}

Outcome deleteItem(Database& db, const QString& code) {
    Transaction tr(db);
    // An item named by any inventory line is refused and nothing is deleted.
    if (itemInInventory(db, code)) return Outcome::refused(msg::itemInUse());
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(qualified(db, kItems)), {code});
    tr.commit();
    return {};
}

// ---- Units --------------------------------------------------------------------------------------

QStringList units(Database& db) {
    QStringList out;
    for (const QVariantList& r : db.select(QStringLiteral("SELECT Descr FROM %1 ORDER BY Descr").arg(qualified(db, kUnits))))
        out << r[0].toString();
    return out;
}

Outcome insertUnit(Database& db, const QString& descr) {
    // A blank description is a silent success, not a refusal: nothing is inserted.
    if (isBlank(descr)) return {};
    const QString value = stored(kUnits, "Descr", descr);
    Transaction tr(db);
    // The duplicate check compares the stored form of the description.
    if (any(db, QStringLiteral("SELECT 1 FROM %1 WHERE Descr = ? LIMIT 1").arg(qualified(db, kUnits)), {value}))
        return Outcome::refused(msg::unitExists(), Outcome::Descr);
    db.exec(QStringLiteral("INSERT INTO %1 (Descr) VALUES (?)").arg(qualified(db, kUnits)), {value});
    tr.commit();
    return {};
}

void deleteUnit(Database& db, const QString& descr) {
    // Deletes by the description as given, outside any transaction.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Descr = ?").arg(qualified(db, kUnits)), {descr});
}

// ---- Warehouses ---------------------------------------------------------------------------------

bool warehouseExists(Database& db, int xrisiCode, const QString& descr) {
    // A warehouse is told apart by the year code and the description together.
    return any(db,
               QStringLiteral("SELECT 1 FROM %1 WHERE XrisiCode = ? AND Descr = ? LIMIT 1").arg(qualified(db, kWarehouses)),
               {xrisiCode, stored(kWarehouses, "Descr", descr)});
}

std::optional<Warehouse> findWarehouse(Database& db, int xrisiCode, const QString& descr) {
    std::optional<Warehouse> w;
    db.forEach(QStringLiteral("SELECT City, Odos, Arithmos, TK, TotalApografi FROM %1 WHERE XrisiCode = ? AND Descr = ?")
                   .arg(qualified(db, kWarehouses)),
               {xrisiCode, descr}, [&](const Row& r) {
                   // The year and the description come from the arguments, and the rest of the
                   // fields from the row.
                   w = Warehouse{xrisiCode, descr, r.text(0), r.text(1), r.text(2), r.text(3), storedAmount(r, 4)};
                   return false;
               });
    return w;
}

Outcome checkNewWarehouse(Database& db, int xrisiCode, const QString& descr) {
    if (isBlank(descr)) return Outcome::refused(msg::noWarehouseDescr(), Outcome::Descr);
    if (warehouseExists(db, xrisiCode, descr)) return Outcome::refused(msg::warehouseExists(), Outcome::Descr);
    return {};
}

Outcome insertWarehouse(Database& db, const Warehouse& w) {
    Transaction tr(db);
    const Outcome o = checkNewWarehouse(db, w.XrisiCode, w.Descr);
    if (!o.ok) return o;
    // A new warehouse has no lines yet, so its total starts at 0.
    db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, Descr, City, Odos, Arithmos, TK, TotalApografi) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0)")
                .arg(qualified(db, kWarehouses)),
            {w.XrisiCode, stored(kWarehouses, "Descr", w.Descr), stored(kWarehouses, "City", w.City),
             stored(kWarehouses, "Odos", w.Odos), stored(kWarehouses, "Arithmos", w.Arithmos),
             stored(kWarehouses, "TK", w.TK)});
    tr.commit();
    return o;
}

void changeWarehouse(Database& db, const Warehouse& w) {
    // The year and the description identify the row and are not changed; the total is left to
    // recomputeTotal.
    db.exec(QStringLiteral("UPDATE %1 SET City = ?, Odos = ?, Arithmos = ?, TK = ? WHERE XrisiCode = ? AND Descr = ?")
                .arg(qualified(db, kWarehouses)),
            {stored(kWarehouses, "City", w.City), stored(kWarehouses, "Odos", w.Odos),
             stored(kWarehouses, "Arithmos", w.Arithmos), stored(kWarehouses, "TK", w.TK), w.XrisiCode, w.Descr});
}

void deleteWarehouse(Database& db, int xrisiCode, const QString& descr) {
    Transaction tr(db);
    // The warehouse's lines go first and then the warehouse itself, in one transaction, so either
    // both are deleted or neither is.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND ApothikiDescr = ?").arg(qualified(db, kLines)),
            {xrisiCode, descr});
    db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND Descr = ?").arg(qualified(db, kWarehouses)),
            {xrisiCode, descr});
    tr.commit();
}

// ---- Inventory lines ----------------------------------------------------------------------------

bool lineExists(Database& db, int xrisiCode, const QString& warehouse, const QString& code) {
    return any(db,
               QStringLiteral("SELECT 1 FROM %1 WHERE XrisiCode = ? AND ApothikiDescr = ? AND EidosCode = ? LIMIT 1")
                   .arg(qualified(db, kLines)),
               {xrisiCode, warehouse, stored(kLines, "EidosCode", code)});
}

std::optional<InventoryLine> findLine(Database& db, int xrisiCode, const QString& warehouse, const QString& code) {
    std::optional<InventoryLine> line;
    db.forEach(QStringLiteral("SELECT EidosPosotita, EidosTotal FROM %1 WHERE XrisiCode = ? AND ApothikiDescr = ? AND "
                              "EidosCode = ?")
                   .arg(qualified(db, kLines)),
               {xrisiCode, warehouse, code}, [&](const Row& r) {
                   line = InventoryLine{xrisiCode, warehouse, code, storedAmount(r, 0), storedAmount(r, 1)};
                   return false;
               });
    return line;
}

Outcome checkNewLine(Database& db, int xrisiCode, const QString& warehouse, const QString& code) {
    // An empty code, untrimmed, means that no item was chosen; the refusal names Quantity.
    if (code.isEmpty()) return Outcome::refused(msg::noItemChosen(), Outcome::Quantity);
    if (lineExists(db, xrisiCode, warehouse, code)) return Outcome::refused(msg::itemAlreadyInInventory());
    return {};
}

Outcome checkLineAmounts(const InventoryLine& line) {
    const double quantity = line.EidosPosotita.value, value = line.EidosTotal.value;
    // A quantity the reading refuses skips the limit check here: insertLine refuses it beforehand,
    // and changeLine keeps the stored quantity.
    if (line.EidosPosotita.sound() && !withinAmountLimit(quantity))
        return Outcome::refused(msg::inventoryQuantityBeyondLimit(quantity), Outcome::Quantity);
    // The value must be sound both on insert and on change.
    if (!line.EidosTotal.sound())
        return Outcome::refused(msg::unreadItemAmount(msg::inventoryValueOf(line.EidosCode), line.EidosTotal), Outcome::Value);
    // A value beyond the limit is reported with the field Quantity.
    if (!withinAmountLimit(value)) return Outcome::refused(msg::inventoryValueBeyondLimit(value), Outcome::Quantity);
    return {};
}

namespace {

// The end of a line's write: the warehouse's total written again and the write committed, or the
// refusal of the total (for the line's amounts, field Quantity), the transaction left to roll the
// write back.
Outcome commitWithTotal(Database& db, int xrisiCode, const QString& warehouse, Transaction& tr,
                        Outcome::Field field) {
    // The total is worked out inside the caller's transaction; on failure tr is not committed and
    // the line's write is rolled back with it.
    Outcome o = recomputeTotal(db, xrisiCode, warehouse);
    if (!o.ok) {
        // The refusal takes the field the caller gives, whatever field recomputeTotal set.
        o.field = field;
        return o;
    }
    tr.commit();
    return o;
}

}  // namespace

Outcome insertLine(Database& db, const InventoryLine& line) {
    // On insert there is no stored quantity to keep, so an unread one is refused.
    if (!line.EidosPosotita.sound())
        return Outcome::refused(msg::unreadItemAmount(msg::inventoryQuantityName(), line.EidosPosotita), Outcome::Quantity);
    // The amounts are checked before the transaction opens.
    if (const Outcome amounts = checkLineAmounts(line); !amounts.ok) return amounts;
    Transaction tr(db);
    const Outcome o = checkNewLine(db, line.XrisiCode, line.ApothikiDescr, line.EidosCode);
    if (!o.ok) return o;
    db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ApothikiDescr, EidosCode, EidosPosotita, EidosTotal) "
                           "VALUES (?, ?, ?, ?, ?)")
                .arg(qualified(db, kLines)),
            {line.XrisiCode, stored(kLines, "ApothikiDescr", line.ApothikiDescr), stored(kLines, "EidosCode", line.EidosCode),
             line.EidosPosotita.value, line.EidosTotal.value});
    return commitWithTotal(db, line.XrisiCode, line.ApothikiDescr, tr, Outcome::Quantity);
}

Outcome changeLine(Database& db, const InventoryLine& line) {
    if (const Outcome amounts = checkLineAmounts(line); !amounts.ok) return amounts;
    Transaction tr(db);
    // A quantity the reading refuses stays as the row holds it.
    const bool quantity = line.EidosPosotita.sound();
    QVariantList binds;
    if (quantity) binds << line.EidosPosotita.value;
    // The binds must follow the SQL: the quantity only when sound, then the value, year, warehouse
    // and code.
    binds << line.EidosTotal.value << line.XrisiCode << line.ApothikiDescr << line.EidosCode;
    db.exec(QStringLiteral("UPDATE %1 SET %2EidosTotal = ? WHERE XrisiCode = ? AND ApothikiDescr = ? AND EidosCode = ?")
                .arg(qualified(db, kLines), quantity ? QStringLiteral("EidosPosotita = ?, ") : QString()),
            binds);
    return commitWithTotal(db, line.XrisiCode, line.ApothikiDescr, tr, Outcome::Quantity);
}

Outcome deleteLine(Database& db, int xrisiCode, const QString& warehouse, const QString& code) {
    Transaction tr(db);
    db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND ApothikiDescr = ? AND EidosCode = ?")
                .arg(qualified(db, kLines)),
            {xrisiCode, warehouse, code});
    // A delete is refused too when another line's value cannot be read or the new total goes
    // beyond the limit.
    return commitWithTotal(db, xrisiCode, warehouse, tr, Outcome::None);
}

Outcome recomputeTotal(Database& db, int xrisiCode, const QString& warehouse) {
    Transaction tr(db);  // the caller's, as a savepoint, when it has one open
    double sum = 0;
    std::optional<Outcome> unread;
    // Lines are read in code order, so the refusal names the first unreadable line by code; values
    // 10.5 and 4.25 give a sum of 14.75.
    db.forEach(QStringLiteral("SELECT EidosTotal, EidosCode FROM %1 WHERE XrisiCode = ? AND ApothikiDescr = ? ORDER BY EidosCode")
                   .arg(qualified(db, kLines)),
               {xrisiCode, warehouse}, [&](const Row& r) {
                   const StoredAmount value = storedAmount(r, 0);
                   if (!value.sound()) {
                       unread = Outcome::refused(msg::warehouseTotalUnread(warehouse, r.text(1), value));
                       // The read stops at the first unreadable value, and no total is written.
                       return false;
                   }
                   sum += value.value;
                   return true;
               });
    if (unread) return *unread;
    // A sum beyond the limit is refused before the write, and the stored total stays as it was.
    if (!withinAmountLimit(sum)) return Outcome::refused(msg::warehouseTotalBeyondLimit(warehouse, sum));
    db.exec(QStringLiteral("UPDATE %1 SET TotalApografi = ? WHERE XrisiCode = ? AND Descr = ?")
                .arg(qualified(db, kWarehouses)),
            {sum, xrisiCode, warehouse});
    tr.commit();
    return {};
}

// ---- Printouts ----------------------------------------------------------------------------------

QString printAmount(double x) { return greek::formatFixed(x, 2, true); }

// The items are read into memory first, in code order, with an empty fourth column, and then
// written to tblTempPrint in one transaction; the result skips Col4 and returns Col1, Col2, Col3
// and Col5.
QList<QStringList> fillCatalogue(TdmTables& dm) {
    Database& db = dm.db();
    QList<QStringList> items;
    db.forEach(QStringLiteral("SELECT Code, Descr, MonMetr, TimiMonadas FROM %1 ORDER BY Code").arg(qualified(db, kItems)),
               {}, [&](const Row& r) {
                   items.append({r.text(0), r.text(1), r.text(2), QString(), shownStoredAmount(storedAmount(r, 3))});
                   return true;
               });
    PrintBuffer buf(dm, QStringLiteral("tblTempPrint"));
    // The buffer is emptied first, so it holds only this printout's rows.
    buf.clear();
    {
        Transaction tr(db);
        for (const QStringList& r : items) buf.add(r);
        tr.commit();
    }
    // Reopened on Col1Idx, so the rows come back in the order of that index.
    buf.reopen(QStringLiteral("Col1Idx"));
    return buf.rows({QStringLiteral("Col1"), QStringLiteral("Col2"), QStringLiteral("Col3"), QStringLiteral("Col5")});
}

QList<QStringList> fillInventoryBook(TdmTables& dm, int xrisiCode, const QString& warehouse) {
    Database& db = dm.db();
    QList<QStringList> lines;
    db.forEach(QStringLiteral("SELECT a.EidosCode, e.Code IS NOT NULL, e.Descr, e.MonMetr, e.TimiMonadas, a.EidosPosotita, "
                              "a.EidosTotal FROM %1 a LEFT JOIN %2 e ON e.Code = a.EidosCode "
                              "WHERE a.XrisiCode = ? AND a.ApothikiDescr = ? ORDER BY a.EidosCode")
                   .arg(qualified(db, kLines), qualified(db, kItems)),
               {xrisiCode, warehouse}, [&](const Row& r) {
                   // The LEFT JOIN keeps lines whose item is missing, and e.Code IS NOT NULL tells
                   // which lines those are.
                   const bool found = r.integer(1) != 0;  // a line may name an item deleted since
                   // The column order is code, description, unit, quantity, price and value; a
                   // line without an item keeps its code, quantity and value and leaves the rest
                   // empty.
                   lines.append({r.text(0), found ? r.text(2) : QString(), found ? r.text(3) : QString(),
                                 shownStoredAmount(storedAmount(r, 5)),
                                 found ? shownStoredAmount(storedAmount(r, 4)) : QString(),
                                 shownStoredAmount(storedAmount(r, 6))});
                   return true;
               });
    PrintBuffer buf(dm, QStringLiteral("tblTempPrint"));
    buf.clear();
    {
        Transaction tr(db);
        for (const QStringList& r : lines) buf.add(r);
        tr.commit();
    }
    buf.reopen(QStringLiteral("Col1Idx"));
    QStringList cols;
    // Col1 to Col6, in the order the lines were built.
    for (int i = 1; i <= 6; ++i) cols << QStringLiteral("Col%1").arg(i);
    return buf.rows(cols);
}

// ---- Copy ---------------------------------------------------------------------------------------

// The source of acCopyEidh: a company of Comps other than the open one, by its tax number.
QString itemCopySource(Database& db, const QString& typed) { return reference::companyCopySource(db, typed, kItems); }

// Only the item table Eidh is copied from the source file.
void copyItemsFrom(Database& db, const QString& sourceFile) { reference::copyCompanyTables(db, sourceFile, {kItems}); }

}  // namespace vlt::items
