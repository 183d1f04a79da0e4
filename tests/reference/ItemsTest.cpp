// The item file, the units, the warehouses and their inventory lines, the print buffer of the
// catalogue and of the inventory book, and the copy of another company's item file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "core/CompanyDatabases.h"
#include "platform/AmountLimit.h"
#include "reference/items/Items.h"
#include "reference/items/TfiPrnApografi.h"
#include "reference/items/TfiPrnEidh.h"
#include "support/TestSupport.h"

using namespace vlt;
using namespace vlt::items;

namespace {

using test::str;
using test::u8;

// Tax number of the company the fixture opens. ItemCopy relies on this being the open company, so
// typing it as a copy source is refused.
const QString kAfm = QStringLiteral("123456789");

// Each test starts from a fresh data root holding one company and its fiscal year 1. Every table
// therefore begins as createCompany and createYear leave it.
class Items : public ::testing::Test {
protected:
    test::DataRoot root;

    // Empties the shared MonMetr table so the unit test counts only the units it writes itself.
    void SetUp() override {
        root.createCompany(kAfm);
        root.createYear(kAfm, 1);
        exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Shared, "MonMetr")));
    }
    Database& db() { return root.db(); }
    // Builds the qualified name of a table in the shared, company or year scope. All raw SQL in
    // the tests goes through it instead of naming schemas directly.
    QString q(Scope scope, const char* table) { return db().qualified(scope, QString::fromLatin1(table)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { db().exec(sql, binds); }

    // An ASSERT inside a void helper returns only from the helper, so a failed insert is reported
    // but the calling test goes on.
    void addItem(const QString& code, const QString& descr = QStringLiteral("ΒΙΔΑ"), double price = 2.5,
                 const QString& unit = QStringLiteral("ΤΕΜ")) {
        ASSERT_TRUE(insertItem(db(), Item{code, descr, unit, price, {}, 0}).ok) << str(code);
    }
    // Every warehouse gets the same city, street, number and postcode, which the certified-book
    // test reads back as title lines. Every warehouse total starts at 0.
    void addWarehouse(int year, const QString& descr) {
        ASSERT_TRUE(insertWarehouse(db(), Warehouse{year, descr, QStringLiteral("ΒΟΛΟΣ"), QStringLiteral("ΙΑΣΟΝΟΣ"),
                                                    QStringLiteral("12"), QStringLiteral("38221"), 0})
                        .ok);
    }
    // Returns the Outcome instead of asserting, so tests can inspect refusals. Quantity and value
    // default to 1.
    Outcome addLine(int year, const QString& warehouse, const QString& code, double qty = 1, double value = 1) {
        return insertLine(db(), InventoryLine{year, warehouse, code, qty, value});
    }
    // Dereferences findWarehouse's result unchecked, so the warehouse must already exist. The
    // value is the stored total, not a sum worked out here.
    double total(int year, const QString& warehouse) { return findWarehouse(db(), year, warehouse)->TotalApografi.value; }
    // Lists every item as "code=descr" in code order, so a whole item file compares as one list.
    QStringList itemCodes() {
        QStringList out;
        for (const auto& r : db().select(QStringLiteral("SELECT Code, Descr FROM %1 ORDER BY Code").arg(q(Scope::Company, "Eidh"))))
            out << r[0].toString() + QLatin1Char('=') + r[1].toString();
        return out;
    }
    // Every row of a company table, in row order: what a refused write must leave as it was.
    QList<QVariantList> rowsOf(const char* table) {
        return db().select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(q(Scope::Company, table)));
    }
    // Apografi is company-scoped and holds every year's lines, told apart by XrisiCode. The count
    // therefore filters on both year and warehouse.
    int lineCount(int year, const QString& warehouse) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE XrisiCode = ? AND ApothikiDescr = ?")
                               .arg(q(Scope::Company, "Apografi")),
                           {year, warehouse})
            .toInt();
    }
};

// ---- Items --------------------------------------------------------------------------------------

TEST_F(Items, AnItemInAnyInventoryStaysAndOneOnDocumentLinesOnlyGoes) {
    // Each case names the item in at most one place, then tries the delete. An inventory line in
    // any year or warehouse keeps the item, while a line in the year's Kiniseis does not.
    const struct {
        const char* where;
        int year;               // 0: no inventory line
        const char* warehouse;
        bool onDocumentLine;
        bool deleted;
    } cases[] = {{"active year", 1, "ΚΕΝΤΡΙΚΗ", false, false},
                 {"another year and warehouse", 7, "ΠΑΡΑΡΤΗΜΑ", false, false},
                 {"document lines only", 0, "", true, true},
                 {"nowhere", 0, "", false, true}};
    for (const auto& c : cases) {
        // Both tables are cleared, and the item is removed at the end of each pass, so every case
        // starts with the item alone.
        exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, "Apografi")));
        exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Year, "Kiniseis")));
        addItem(QStringLiteral("Β-10"));
        if (c.year) {
            ASSERT_TRUE(addLine(c.year, u8(c.warehouse), QStringLiteral("Β-10")).ok);
        }
        // Writes a bare Kiniseis row with only the columns the check needs, carrying the item code
        // in EidosKinisis.
        if (c.onDocumentLine)
            exec(QStringLiteral("INSERT INTO %1 (ParAA, KinisiNbr, EidosKinisis) VALUES (1, 1, ?)").arg(q(Scope::Year, "Kiniseis")),
                 {QStringLiteral("Β-10")});
        const Outcome o = deleteItem(db(), QStringLiteral("Β-10"));
        EXPECT_EQ(o.ok, c.deleted) << c.where;
        EXPECT_EQ(itemExists(db(), QStringLiteral("Β-10")), !c.deleted) << c.where;
        // A kept item is reported by the in-use message; a deleted item leaves the message empty.
        EXPECT_EQ(o.message, c.deleted ? QString() : msg::itemInUse()) << c.where;
        exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, "Eidh")));
    }
}

// Refusals come in a fixed order: a blank or whitespace-only code first, then a blank description,
// and only then an existing code. The last case has a good description so that only the duplicate
// test can refuse it.
TEST_F(Items, NewItemRefusalsInOrder) {
    addItem(QStringLiteral("ΥΠΑΡΧΕΙ"));
    const struct {
        const char* code;
        const char* descr;
        QString message;
        Outcome::Field field;
    } cases[] = {{"", "", msg::noItemCode(), Outcome::Code},
                 {"   ", "ΠΕΡΙΓΡΑΦΗ", msg::noItemCode(), Outcome::Code},
                 {"Α1", "", msg::noItemDescr(), Outcome::Descr},
                 {"Α1", "  ", msg::noItemDescr(), Outcome::Descr},
                 {"ΥΠΑΡΧΕΙ", "ΑΛΛΗ", msg::itemExists(), Outcome::Code}};
    for (const auto& c : cases) {
        // Each case has an empty unit and price 1. The field in the Outcome points at the input
        // the refusal concerns.
        const Outcome o = insertItem(db(), Item{u8(c.code), u8(c.descr), {}, 1, {}, 0});
        EXPECT_FALSE(o.ok) << c.code;
        EXPECT_EQ(str(o.message), str(c.message)) << c.code;
        EXPECT_EQ(o.field, c.field) << c.code;
    }
    // None of the refused inserts wrote anything; only the item added above remains.
    EXPECT_EQ(itemCodes(), QStringList{u8("ΥΠΑΡΧΕΙ=ΒΙΔΑ")});

    // A quote is text like any other; a change may empty the description.
    ASSERT_TRUE(insertItem(db(), Item{QStringLiteral("O'1"), QStringLiteral("\"Α\"'"), QStringLiteral("ΚΙΛ"), 3.5, QStringLiteral("84"), 1}).ok);
    // changeItem overwrites every field, and unlike insertItem it takes an empty description.
    // Unit, price, Intrastat code and type are all checked after the change to show each one was
    // written.
    ASSERT_TRUE(changeItem(db(), Item{QStringLiteral("O'1"), QString(), QStringLiteral("ΤΕΜ"), 4, QStringLiteral("85"), 0}));
    const Item changed = *findItem(db(), QStringLiteral("O'1"));
    EXPECT_TRUE(changed.Descr.isEmpty());
    EXPECT_EQ(changed.MonMetr, u8("ΤΕΜ"));
    EXPECT_EQ(changed.TimiMonadas.value, 4);
    EXPECT_EQ(changed.IntrastatCode, QStringLiteral("85"));
    EXPECT_EQ(changed.EidosType, 0);
}

// ---- Units --------------------------------------------------------------------------------------

TEST_F(Items, AUnitThatExistsGetsAClearMessage) {
    // A unit of exactly fifty characters. The case with three more characters equals it once cut
    // to the column's width and so is refused as existing.
    const QString fifty(50, u'Κ');
    ASSERT_TRUE(insertUnit(db(), u8("ΤΕΜΑΧΙΑ")).ok);
    ASSERT_TRUE(insertUnit(db(), fifty).ok);
    const struct {
        QString typed;
        bool refused;
    } cases[] = {{u8("ΤΕΜΑΧΙΑ"), true},
                 {fifty + u8("ΑΒΓ"), true},  // the same once cut to the column's width
                 {u8("τεμάχια"), false},
                 {QStringLiteral("   "), false}};  // blank: nothing written, nothing refused
    // Comparison is case-sensitive, so the lower-case spelling is a new unit. After the loop the
    // units are the two inserted first plus that one.
    for (const auto& c : cases) {
        const Outcome o = insertUnit(db(), c.typed);
        EXPECT_EQ(o.ok, !c.refused) << str(c.typed);
        EXPECT_EQ(o.message, c.refused ? msg::unitExists() : QString()) << str(c.typed);
    }
    // The duplicate tries were refused and the blank one wrote nothing, leaving three units.
    EXPECT_EQ(units(db()).size(), 3);
    EXPECT_EQ(str(msg::unitExists()),
              "Υπάρχει ήδη καταχωρημένη Μονάδα Μέτρησης με αυτή την περιγραφή. Η διαδικασία ακυρώνεται");

    // Deleting a unit leaves the items that carry it alone.
    addItem(QStringLiteral("Β1"), QStringLiteral("ΒΙΔΑ"), 1, u8("ΤΕΜΑΧΙΑ"));
    // deleteUnit's result is not checked, only its effect: the unit list loses it and the item's
    // MonMetr text stays.
    deleteUnit(db(), u8("ΤΕΜΑΧΙΑ"));
    EXPECT_FALSE(units(db()).contains(u8("ΤΕΜΑΧΙΑ")));
    EXPECT_EQ(findItem(db(), QStringLiteral("Β1"))->MonMetr, u8("ΤΕΜΑΧΙΑ"));
}

// ---- Warehouses and inventory lines -------------------------------------------------------------

TEST_F(Items, AnItemOncePerWarehouseAndYear) {
    // One item set against two warehouses of year 1 and warehouse Α of year 2. A line's key is
    // year, warehouse and code together.
    addItem(QStringLiteral("Χ1"));
    addWarehouse(1, QStringLiteral("Α"));
    addWarehouse(1, QStringLiteral("Β"));
    addWarehouse(2, QStringLiteral("Α"));
    ASSERT_TRUE(addLine(1, QStringLiteral("Α"), QStringLiteral("Χ1")).ok);
    const struct {
        int year;
        const char* warehouse;
        const char* code;
        QString message;  // empty: accepted
    } cases[] = {{1, "Α", "Χ1", msg::itemAlreadyInInventory()},
                 {1, "Α", "", msg::noItemChosen()},
                 {1, "Β", "Χ1", {}},
                 {2, "Α", "Χ1", {}}};
    // Only a repeat of the same year, warehouse and code is refused as already in inventory. The
    // same code in another warehouse or another year is accepted.
    for (const auto& c : cases) {
        const Outcome o = addLine(c.year, u8(c.warehouse), u8(c.code));
        EXPECT_EQ(o.ok, c.message.isEmpty()) << c.year << c.warehouse << c.code;
        EXPECT_EQ(o.message, c.message) << c.year << c.warehouse << c.code;
    }
    // After the refusals, warehouse Α of year 1 still holds its single line.
    EXPECT_EQ(lineCount(1, QStringLiteral("Α")), 1);
    // A new warehouse is refused when its description already exists in that year or is blank. The
    // same description in year 3 passes.
    EXPECT_EQ(checkNewWarehouse(db(), 1, QStringLiteral("Α")).message, msg::warehouseExists());
    EXPECT_EQ(checkNewWarehouse(db(), 1, QStringLiteral(" ")).message, msg::noWarehouseDescr());
    EXPECT_TRUE(checkNewWarehouse(db(), 3, QStringLiteral("Α")).ok);
}

// Lines Χ1 and Χ2 are written without adding the items first. The total is the sum of the line
// values: 7.5 + 2.25 = 9.75; after changing Χ1 to 10 it is 10 + 2.25 = 12.25.
TEST_F(Items, TheWarehouseTotalFollowsEveryLineWrite) {
    addWarehouse(1, QStringLiteral("Α"));
    addWarehouse(1, QStringLiteral("Β"));
    ASSERT_TRUE(addLine(1, QStringLiteral("Α"), QStringLiteral("Χ1"), 3, 7.5).ok);
    ASSERT_TRUE(addLine(1, QStringLiteral("Α"), QStringLiteral("Χ2"), 1, 2.25).ok);
    ASSERT_TRUE(addLine(1, QStringLiteral("Β"), QStringLiteral("Χ1"), 1, 100).ok);
    EXPECT_DOUBLE_EQ(total(1, QStringLiteral("Α")), 9.75);
    // The quantity is stored as given and does not scale the value: quantity 4 with value 10 adds
    // 10, not 40.
    changeLine(db(), InventoryLine{1, QStringLiteral("Α"), QStringLiteral("Χ1"), 4, 10});
    EXPECT_DOUBLE_EQ(total(1, QStringLiteral("Α")), 12.25);
    const std::optional<InventoryLine> changed = findLine(db(), 1, QStringLiteral("Α"), QStringLiteral("Χ1"));
    ASSERT_TRUE(changed);
    EXPECT_DOUBLE_EQ(changed->EidosPosotita.value, 4);
    EXPECT_DOUBLE_EQ(changed->EidosTotal.value, 10);
    // Deleting Χ2 leaves 10, and deleting Χ1 then leaves 0. Warehouse Β's 100 is untouched
    // throughout.
    EXPECT_TRUE(deleteLine(db(), 1, QStringLiteral("Α"), QStringLiteral("Χ2")).ok);
    EXPECT_DOUBLE_EQ(total(1, QStringLiteral("Α")), 10);
    EXPECT_FALSE(findLine(db(), 1, QStringLiteral("Α"), QStringLiteral("Χ2")));
    EXPECT_TRUE(deleteLine(db(), 1, QStringLiteral("Α"), QStringLiteral("Χ1")).ok);
    EXPECT_DOUBLE_EQ(total(1, QStringLiteral("Α")), 0);
    EXPECT_DOUBLE_EQ(total(1, QStringLiteral("Β")), 100);
}

// The store keeps no amount beyond the program's limit, whatever window or path hands it one: a
// line's quantity or value beyond it, or a line that would make its warehouse's total beyond it, is
// refused by its message, inserted or changed, and the lines and the total stay as they were.
TEST_F(Items, NoInventoryAmountBeyondTheLimitIsWritten) {
    const QString a = QStringLiteral("Α");
    // One line of this value is within the limit, but two make 120,000,000,000.00, beyond the
    // 99,999,999,999.99 the message shows.
    const double half = 60000000000.0;  // two of them pass the limit together
    const struct {
        const char* what;
        double quantity, value;
        QString message;  // empty: written
    } cases[] = {
        {"a value beyond the limit", 2000000, 400000000000.0, msg::inventoryValueBeyondLimit(400000000000.0)},
        {"a value just beyond", 1, kAmountLimit, msg::inventoryValueBeyondLimit(kAmountLimit)},
        {"a negative value beyond", 1, -400000000000.0, msg::inventoryValueBeyondLimit(-400000000000.0)},
        {"a quantity beyond the limit", 999999999999.99, 1, msg::inventoryQuantityBeyondLimit(999999999999.99)},
        {"a value that is no number", 1, std::nan(""), msg::inventoryValueBeyondLimit(std::nan(""))},
        {"a total beyond the limit", 1, half, msg::warehouseTotalBeyondLimit(a, 2 * half)},
        {"a value that brings the total to the largest amount", 1, kLargestAmount - half, {}},
    };
    // Each case runs twice: once inserting Χ1, once changing an existing Χ1 of value 7.5. Every
    // pass rebuilds the warehouse with Χ0 holding half, so the total case has something to push
    // past the limit.
    for (const bool changing : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (changing ? ", changed" : ", inserted"));
            exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, "Apografi")));
            exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, "Apothiki")));
            addWarehouse(1, a);
            // With Χ0 at half, a Χ1 of half brings the total to 2 × half, which the total message
            // names. The last case adds kLargestAmount − half, reaching exactly kLargestAmount,
            // which is accepted.
            ASSERT_TRUE(addLine(1, a, QStringLiteral("Χ0"), 1, half).ok);
            if (changing) { ASSERT_TRUE(addLine(1, a, QStringLiteral("Χ1"), 3, 7.5).ok); }
            const double before = total(1, a);
            const InventoryLine line{1, a, QStringLiteral("Χ1"), c.quantity, c.value};
            const Outcome o = changing ? changeLine(db(), line) : insertLine(db(), line);
            EXPECT_EQ(o.ok, c.message.isEmpty());
            EXPECT_EQ(str(o.message), str(c.message));
            // An accepted case needs no more checks; the next pass wipes its rows.
            if (c.message.isEmpty()) continue;
            EXPECT_EQ(total(1, a), before);
            const std::optional<InventoryLine> kept = findLine(db(), 1, a, QStringLiteral("Χ1"));
            // A refused insert leaves no Χ1; a refused change leaves Χ1 with its old value of 7.5.
            EXPECT_EQ(kept.has_value(), changing);
            if (kept) { EXPECT_EQ(kept->EidosTotal.value, 7.5); }
        }
    }
    // The messages name the amount and the limit.
    EXPECT_EQ(str(msg::inventoryValueBeyondLimit(400000000000.0)),
              "Η αξία απογραφής του είδους (400.000.000.000,00) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα "
              "(99.999.999.999,99).");
    // The total message names the warehouse and the sum the write would have made. Amounts use
    // dots for thousands and a comma before two decimals.
    EXPECT_EQ(str(msg::warehouseTotalBeyondLimit(a, 2 * half)),
              "Με το είδος αυτό η συνολική αξία απογραφής της αποθήκης «Α» (120.000.000.000,00) ξεπερνά το μεγαλύτερο "
              "ποσό που δέχεται το πρόγραμμα (99.999.999.999,99). Η διαδικασία ακυρώνεται");
}

// A line's delete is refused, by the message an insert or a change gives, when the total the other
// lines make passes the limit: the line stays and nothing is written. The other lines decide, not the
// total stored: a warehouse whose lines an older program left beyond the limit takes the delete
// that brings its total back within it.
TEST_F(Items, ADeleteLeavesNoWarehouseTotalBeyondTheLimit) {
    // Worked cases: with 60bn, −60bn, 60bn, deleting Χ2 leaves 120bn and is refused. With 60bn,
    // −60bn, 30bn it leaves 90bn and is taken. A negative sum past the limit is refused the same
    // way.
    const QString a = QStringLiteral("Α");
    const double v = 60000000000.0;
    const struct {
        const char* what;
        std::vector<double> values;  // of the lines Χ1, Χ2, ... in order
        bool planted;                // written around the store, their total with them
        const char* deleted;
        double left;  // the total of the other lines
        bool taken;
    } cases[] = {
        {"60bn, -60bn, 60bn: the negative line", {v, -v, v}, false, "Χ2", 2 * v, false},
        {"-60bn, 60bn, -60bn: the positive line", {-v, v, -v}, false, "Χ2", -2 * v, false},
        {"60bn, -60bn, 30bn: a total within the limit", {v, -v, v / 2}, false, "Χ2", 1.5 * v, true},
        {"to the largest amount", {v, kLargestAmount - v - 1, 1}, false, "Χ3", kLargestAmount - 1, true},
        {"the last line", {v}, false, "Χ1", 0, true},
        {"planted 60bn, 60bn, 30bn: a line that leaves the total beyond", {v, v, v / 2}, true, "Χ3", 2 * v, false},
        {"planted 60bn, 60bn, 30bn: a line that brings the total back", {v, v, v / 2}, true, "Χ2", 1.5 * v, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, "Apografi")));
        exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, "Apothiki")));
        addWarehouse(1, a);
        // The running sum lets planted rows be written with a stored total that matches them,
        // bypassing every limit check of the store.
        double sum = 0;
        for (size_t i = 0; i < c.values.size(); ++i) {
            const QString code = QStringLiteral("Χ%1").arg(i + 1);
            sum += c.values[i];
            if (!c.planted) {
                ASSERT_TRUE(addLine(1, a, code, 1, c.values[i]).ok);
                continue;
            }
            exec(QStringLiteral("INSERT INTO %1 (XrisiCode, ApothikiDescr, EidosCode, EidosPosotita, EidosTotal) "
                                "VALUES (1, ?, ?, 1, ?)")
                     .arg(q(Scope::Company, "Apografi")),
                 {a, code, c.values[i]});
            // The UPDATE needs no WHERE because after the clears the table holds only warehouse Α.
            // Planted 60bn, 60bn, 30bn stores 150bn; deleting Χ3 leaves 120bn (refused), deleting
            // Χ2 leaves 90bn (taken).
            exec(QStringLiteral("UPDATE %1 SET TotalApografi = ?").arg(q(Scope::Company, "Apothiki")), {sum});
        }
        // Whole-table snapshots taken before the delete. A refused delete must leave both tables
        // row for row as they were.
        const QList<QVariantList> lines = rowsOf("Apografi"), warehouses = rowsOf("Apothiki");
        const Outcome o = deleteLine(db(), 1, a, u8(c.deleted));
        EXPECT_EQ(o.ok, c.taken);
        if (c.taken) {
            EXPECT_TRUE(o.message.isEmpty()) << str(o.message);
            // Compared near, not exactly, because sums such as 60bn + (kLargestAmount − 60bn − 1)
            // need not come out exact in doubles.
            EXPECT_NEAR(total(1, a), c.left, 0.001);
            EXPECT_FALSE(findLine(db(), 1, a, u8(c.deleted)));
            EXPECT_EQ(lineCount(1, a), int(c.values.size()) - 1);
            continue;
        }
        // The refusal names the other lines' total, the value of left, not the stored total.
        EXPECT_EQ(str(o.message), str(msg::warehouseTotalBeyondLimit(a, c.left)));
        EXPECT_EQ(rowsOf("Apografi"), lines);
        EXPECT_EQ(rowsOf("Apothiki"), warehouses);
    }
}

// Whatever the order of the writes, the store never holds a warehouse total beyond the limit, and
// each total is the sum of its warehouse's lines: a long walk of inserts, changes and deletes of
// lines, and deletes of whole warehouses, over two warehouses of one year and one of the next, each
// write checked against the sum the test works out itself. A write whose total would pass the limit
// is refused by its message and leaves every line and every total as they were.
TEST_F(Items, NoWriteStoresAWarehouseTotalBeyondTheLimit) {
    using Key = std::pair<int, QString>;  // year, warehouse
    // Two warehouses share the description Α in years 1 and 2, so totals must be kept apart per
    // year.
    const std::vector<Key> warehouses = {{1, QStringLiteral("Α")}, {1, QStringLiteral("Β")}, {2, QStringLiteral("Α")}};
    const QStringList codes = {QStringLiteral("Χ1"), QStringLiteral("Χ2"), QStringLiteral("Χ3"), QStringLiteral("Χ4")};
    // Pairs are chosen to cross the limit together: 60bn + 45000000000.5 is about 105bn, beyond
    // it. Opposite signs cancel, and kLargestAmount alone is within.
    const std::vector<double> values = {60000000000.0, -60000000000.0, 45000000000.5, -45000000000.5, 1234.56, kLargestAmount};
    for (const Key& w : warehouses) addWarehouse(w.first, w.second);
    // The model holds what the store should contain. It changes only when the predicted write is
    // within the limit.
    std::map<Key, std::map<QString, double>> model;  // the lines the store should hold, in key order
    const auto sumOf = [](const std::map<QString, double>& lines) {
        double sum = 0;
        for (const auto& [code, value] : lines) sum += value;
        return sum;
    };
    enum Kind { Insert, Change, Delete, DeleteWarehouse };
    const char* const names[] = {"insert", "change", "delete", "warehouse delete"};
    // Per-kind counts, checked after the walk, show that every kind of write was both taken and
    // refused.
    int taken[4] = {}, refused[4] = {};
    // A fixed seed makes every run take the same walk, so a failing step repeats.
    std::mt19937 random(20261215);
    for (int step = 0; step < 250; ++step) {
        const Key w = warehouses[random() % warehouses.size()];
        const QString code = codes[int(random() % codes.size())];
        const double value = values[random() % values.size()];
        std::map<QString, double>& lines = model[w];
        const bool present = lines.count(code) > 0;
        // About one step in forty rebuilds a warehouse. Otherwise an absent code is inserted, and
        // a present one is changed or deleted with even odds, so insert, change and delete each
        // hit an existing state.
        const Kind kind = random() % 40 == 0 ? DeleteWarehouse : present ? (random() % 2 ? Change : Delete) : Insert;
        SCOPED_TRACE(QStringLiteral("step %1: %2 of %3 in %4/%5 (%6)")
                         .arg(step)
                         .arg(QString::fromLatin1(names[kind]), code)
                         .arg(w.first)
                         .arg(w.second)
                         .arg(value, 0, 'f', 2)
                         .toStdString());
        // Predicts the lines if the write goes through. A warehouse delete empties them.
        std::map<QString, double> after = lines;
        if (kind == Delete) after.erase(code);
        if (kind == Insert || kind == Change) after[code] = value;
        const QList<QVariantList> linesBefore = rowsOf("Apografi"), totalsBefore = rowsOf("Apothiki");
        Outcome o;
        switch (kind) {
        case Insert: o = insertLine(db(), InventoryLine{w.first, w.second, code, 1, value}); break;
        // A change writes quantity 2 where an insert writes 1; only the value counts toward the
        // total.
        case Change: o = changeLine(db(), InventoryLine{w.first, w.second, code, 2, value}); break;
        case Delete: o = deleteLine(db(), w.first, w.second, code); break;
        // deleteWarehouse gives no Outcome, so o stays default-constructed. It must still read as
        // ok, since an emptied warehouse's sum of 0 is within the limit. The warehouse is
        // recreated at once so later steps find it.
        case DeleteWarehouse:
            deleteWarehouse(db(), w.first, w.second);
            ASSERT_TRUE(insertWarehouse(db(), Warehouse{w.first, w.second, {}, {}, {}, {}, 0}).ok);
            after.clear();
            break;
        }
        // The predicted sum alone decides. Within the limit the write must be taken and the model
        // follows it; beyond it, the write must be refused with its message and both tables
        // unchanged.
        const double would = sumOf(after);
        if (withinAmountLimit(would)) {
            EXPECT_TRUE(o.ok) << str(o.message);
            lines = after;
            ++taken[kind];
        } else {
            EXPECT_EQ(str(o.message), str(msg::warehouseTotalBeyondLimit(w.second, would)));
            EXPECT_EQ(rowsOf("Apografi"), linesBefore);
            EXPECT_EQ(rowsOf("Apothiki"), totalsBefore);
            ++refused[kind];
        }
        // Every warehouse's stored total: its lines' sum, within the limit.
        for (const Key& k : warehouses) {
            const double stored = total(k.first, k.second);
            EXPECT_TRUE(withinAmountLimit(stored)) << k.first << str(k.second) << " " << stored;
            // The stored total is compared exactly with the model's sum of its lines.
            EXPECT_EQ(stored, sumOf(model[k])) << k.first << str(k.second);
            EXPECT_EQ(lineCount(k.first, k.second), int(model[k].size())) << k.first << str(k.second);
        }
        // Stops at the first failing step so later steps, built on a diverged model, add no
        // further failures.
        if (HasFailure()) break;  // one step's faults, not the walk's echo of them
    }
    // The walk reached every write, taken and refused.
    for (const Kind k : {Insert, Change, Delete}) {
        EXPECT_GT(taken[k], 0) << names[k];
        EXPECT_GT(refused[k], 0) << names[k];
    }
    EXPECT_GT(taken[DeleteWarehouse], 0);
}

// Four warehouses across two years each get a line of Χ1; only year 1's Α is deleted.
TEST_F(Items, DeletingAWarehouseTakesItsLinesAndNoOthers) {
    for (int year : {1, 2})
        for (const char* w : {"Α", "Β"}) {
            addWarehouse(year, u8(w));
            ASSERT_TRUE(addLine(year, u8(w), QStringLiteral("Χ1")).ok);
        }
    deleteWarehouse(db(), 1, QStringLiteral("Α"));
    EXPECT_FALSE(warehouseExists(db(), 1, QStringLiteral("Α")));
    EXPECT_EQ(lineCount(1, QStringLiteral("Α")), 0);
    EXPECT_EQ(lineCount(1, QStringLiteral("Β")), 1);
    EXPECT_EQ(lineCount(2, QStringLiteral("Α")), 1);
    // The inventories of the other warehouses still name the item.
    EXPECT_TRUE(itemInInventory(db(), QStringLiteral("Χ1")));
}

// ---- Printouts ----------------------------------------------------------------------------------

TEST_F(Items, InventoryBookRowsOfAMissingItemAreLeftEmpty) {
    // The item's price of 2.5 times quantity 1234.5 gives the line value 3086.25.
    addItem(QStringLiteral("Χ1"), QStringLiteral("ΒΙΔΑ 8mm"), 2.5, QStringLiteral("ΤΕΜ"));
    addWarehouse(1, QStringLiteral("Α"));
    ASSERT_TRUE(addLine(1, QStringLiteral("Α"), QStringLiteral("Χ1"), 1234.5, 3086.25).ok);
    ASSERT_TRUE(addLine(1, QStringLiteral("Α"), QStringLiteral("ΓΟΝΕ"), 3, 7.5).ok);
    // Rows come in code order. ΓΟΝΕ has no item, so its description, unit and price cells stay
    // empty while its quantity and value still print.
    const QList<QStringList> rows = fillInventoryBook(root.dm(), 1, QStringLiteral("Α"));
    const QList<QStringList> expected = {
        {u8("ΓΟΝΕ"), {}, {}, QStringLiteral("3,00"), {}, QStringLiteral("7,50")},
        {u8("Χ1"), u8("ΒΙΔΑ 8mm"), u8("ΤΕΜ"), QStringLiteral("1.234,50"), QStringLiteral("2,50"), QStringLiteral("3.086,25")}};
    EXPECT_EQ(rows, expected);
    // Filling the book uses tblTempPrint and leaves it closed afterwards.
    EXPECT_FALSE(root.dm().tbl(QStringLiteral("tblTempPrint")).active());
}

// The certified book blanks the first three title lines, leaving the place lines from index 3 on.
// The last column title carries the fiscal year end 2024/12/31 printed as 31/12/2024.
TEST_F(Items, TheCertifiedBookLeavesOutTheHeadingAndTheCompany) {
    root.session().CurrentCompany.CompanyName = u8("ΑΦΟΙ ΠΑΠΑ ΟΕ");
    root.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    addWarehouse(1, QStringLiteral("Α"));
    ASSERT_TRUE(addLine(1, QStringLiteral("Α"), QStringLiteral("Χ1"), 1, 1234.5).ok);
    const QStringList place = {u8("Αποθήκη : Α"), u8("Πόλη : ΒΟΛΟΣ"), u8("Οδός : ΙΑΣΟΝΟΣ - 12"), u8("Τ.Κ. : 38221")};
    const QStringList heading = {u8("Επωνυμία : ΑΦΟΙ ΠΑΠΑ ΟΕ"), u8("ΒΙΒΛΙΟ ΑΠΟΓΡΑΦΗΣ ΑΠΟΘΗΚΗΣ"), u8("Α.Φ.Μ. : 123456789")};
    for (const bool certified : {false, true}) {
        const auto book = InventoryBook(root.dm(), root.session().CurrentCompany, 1, QStringLiteral("Α"), certified);
        ASSERT_TRUE(book);
        const report::Report r = book->report();
        EXPECT_EQ(r.title.mid(3), place) << certified;
        for (const QString& line : heading) EXPECT_EQ(r.title.contains(line), !certified) << str(line);
        for (const QString& line : r.title.first(3)) EXPECT_EQ(line.isEmpty(), certified) << str(line);
        EXPECT_EQ(r.summary, QStringList{u8("Σ Υ Ν Ο Λ Ο : 1.234,50")});
        ASSERT_EQ(r.columns.size(), 6);
        EXPECT_EQ(r.columns[5].title, u8("Αξία Απογραφής την (31/12/2024)"));
        EXPECT_EQ(r.orientation, QPageLayout::Landscape);
    }
    // With no warehouse Α in year 2, InventoryBook returns an empty result instead of a report.
    EXPECT_FALSE(InventoryBook(root.dm(), root.session().CurrentCompany, 2, QStringLiteral("Α"), false));
}

// The catalogue prints the company name when it is set. When it is empty, it prints the last name
// followed by the first name.
TEST_F(Items, TheCatalogueNamesTheCompanyAsPrinted) {
    addItem(QStringLiteral("Χ1"), QStringLiteral("ΒΙΔΑ"), 1234.5, QStringLiteral("ΤΕΜ"));
    const struct {
        const char* companyName;
        const char* lastName;
        const char* name;
        const char* printed;
    } cases[] = {{"ΑΦΟΙ ΠΑΠΑ ΟΕ", "ΠΑΠΑΣ", "ΝΙΚΟΣ", "ΑΦΟΙ ΠΑΠΑ ΟΕ"}, {"", "ΠΑΠΑΣ", "ΝΙΚΟΣ", "ΠΑΠΑΣ ΝΙΚΟΣ"}};
    for (const auto& c : cases) {
        EdraRec& company = root.session().CurrentCompany;
        company.CompanyName = u8(c.companyName);
        company.LastNameA = u8(c.lastName);
        company.Name = u8(c.name);
        const report::Report r = ItemCatalogue(root.dm(), company).report();
        EXPECT_EQ(r.title, (QStringList{u8("Επωνυμία : ") + u8(c.printed), u8("ΚΑΤΑΛΟΓΟΣ ΕΙΔΩΝ ΕΤΑΙΡΕΙΑΣ"),
                                        u8("Α.Φ.Μ. : 123456789")}));
        QStringList titles;
        for (const auto& col : r.columns) titles << col.title;
        EXPECT_EQ(titles, (QStringList{u8("Κωδικός Είδους"), u8("Περιγραφή Είδους"), u8("Μονάδα Μέτρησης"), u8("Τιμή Μονάδας")}));
        EXPECT_EQ(r.rows, (QList<QStringList>{{u8("Χ1"), u8("ΒΙΔΑ"), u8("ΤΕΜ"), QStringLiteral("1.234,50")}}));
        EXPECT_EQ(r.orientation, QPageLayout::Landscape);
    }
}

// The catalogue and the inventory book over several pages, read back from the PDF: the heading,
// the company and its AFM on every page.
TEST_F(Items, CatalogueAndInventoryBookCarryTheirHeadingOnEveryPage) {
    // 90 items and lines must spill over at least three pages, and every page's text must hold
    // every heading part.
    if (!test::havePdfToText()) GTEST_SKIP() << "pdftotext is not installed";
    root.session().CurrentCompany.CompanyName = u8("ΑΦΟΙ ΠΑΠΑ ΟΕ");
    root.session().CurrentCompany.XrisiEndDate = QStringLiteral("2024/12/31");
    addWarehouse(1, QStringLiteral("Α"));
    for (int i = 0; i < 90; ++i) {
        // Codes Κ000 to Κ089 are zero-padded so that code order matches creation order.
        const QString code = QStringLiteral("Κ%1").arg(i, 3, 10, QLatin1Char('0'));
        addItem(code);
        ASSERT_TRUE(addLine(1, QStringLiteral("Α"), code, 1, 10).ok);
    }
    QTemporaryDir dir;
    // Each report overwrites the same PDF in the temporary folder and is read back as one text per
    // page.
    const auto pages = [&](const report::Report& r) {
        const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
        EXPECT_TRUE(report::writePdf(r, pdf));
        return test::pdfPages(pdf);
    };
    const auto book = InventoryBook(root.dm(), root.session().CurrentCompany, 1, QStringLiteral("Α"), false);
    ASSERT_TRUE(book);
    const struct {
        report::Report report;
        QStringList heading;
    } printouts[] = {
        {ItemCatalogue(root.dm(), root.session().CurrentCompany).report(),
         {u8("ΚΑΤΑΛΟΓΟΣ ΕΙΔΩΝ ΕΤΑΙΡΕΙΑΣ"), u8("Επωνυμία : ΑΦΟΙ ΠΑΠΑ ΟΕ"), u8("Α.Φ.Μ. : 123456789"), u8("Κωδικός Είδους")}},
        {book->report(),
         {u8("ΒΙΒΛΙΟ ΑΠΟΓΡΑΦΗΣ ΑΠΟΘΗΚΗΣ"), u8("Επωνυμία : ΑΦΟΙ ΠΑΠΑ ΟΕ"), u8("Α.Φ.Μ. : 123456789"), u8("Αποθήκη : Α"),
          u8("Κωδικός Είδους")}},
    };
    for (const auto& p : printouts) {
        const QStringList text = pages(p.report);
        ASSERT_GE(text.size(), 3) << str(p.heading[0]);
        for (int i = 0; i < text.size(); ++i)
            for (const QString& part : p.heading)
                EXPECT_TRUE(text[i].contains(part)) << "page " << i + 1 << ": " << str(part) << "\n" << str(text[i]);
    }
}

// ---- Copy from another company ------------------------------------------------------------------

class ItemCopy : public Items {
protected:
    // Tax number of the source company. SetUp gives it its own folder and files, two items, and
    // one item in the open company to be replaced.
    const QString source = QStringLiteral("999999999");

    void SetUp() override {
        Items::SetUp();
        makeCompanyFolder(source);
        addSourceItem(QStringLiteral("Σ1"), u8("ΑΠΟ ΑΛΛΗ"));
        addSourceItem(QStringLiteral("Σ2"), u8("ΚΑΙ ΑΥΤΟ"));
        addItem(QStringLiteral("Δ1"), u8("ΔΙΚΟ ΜΑΣ"));
    }
    QString folder(const QString& afm) { return root.path() + QStringLiteral("/Data/") + afm; }
    // Creates the company folder and its files, then registers the tax number in shared Comps.
    // INSERT OR IGNORE lets repeat calls pass.
    void makeCompanyFolder(const QString& afm) {
        QDir(root.path()).mkpath(QStringLiteral("Data/") + afm);
        root.dm().CreateCompanyFiles(QStringLiteral("Data/") + afm);
        exec(QStringLiteral("INSERT OR IGNORE INTO %1 (Afm, CompName) VALUES (?, 'ΑΛΛΗ')").arg(q(Scope::Shared, "Comps")), {afm});
    }
    void addSourceItem(const QString& code, const QString& descr) {
        // Attaches the source database as src for this call only, and inserts straight into its
        // Eidh.
        AttachedDatabase src(db(), Database::dbFileIn(folder(source)), QStringLiteral("src"));
        exec(QStringLiteral("INSERT INTO src.Eidh (Code, Descr, MonMetr, TimiMonadas) VALUES (?, ?, 'ΤΕΜ', 1.5)"), {code, descr});
    }
};

// itemCopySource returns the source's database path or an empty string. The cases show it accepts
// only a bare tax number naming another company's folder that holds a real database; paths, years,
// blanks and the open company are all refused.
TEST_F(ItemCopy, OnlyAnotherCompanyWithAnItemFileIsASource) {
    QDir(root.path()).mkpath(QStringLiteral("Data/555555555"));  // a folder without a database
    QDir(root.path()).mkpath(QStringLiteral("Data/444444444"));
    {
        QFile junk(Database::dbFileIn(folder(QStringLiteral("444444444"))));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("no database at all");
    }
    QDir(root.path()).mkpath(QStringLiteral("Tables"));
    const struct {
        const char* typed;
        bool source;
    } cases[] = {{"999999999", true},
                 {"./999999999", false},        // a tax number, not a path
                 {"123456789", false},          // the open company itself
                 {"../Data/123456789", false},
                 {"888888888", false},          // no such company
                 {"555555555", false},
                 {"444444444", false},          // a file that is no database
                 {"{Δώστε ΑΦΜ}", false},
                 {"", false},
                 {".", false},
                 {"../Tables", false},          // outside the data folder
                 {"../../..", false},
                 {"/tmp", false},
                 {"123456789/1", false}};       // a fiscal year, not a company
    for (const auto& c : cases) {
        const QString found = itemCopySource(db(), u8(c.typed));
        EXPECT_EQ(!found.isEmpty(), c.source) << c.typed;
    }
    // The returned path is the database file in the cleaned folder path.
    EXPECT_EQ(itemCopySource(db(), source), Database::dbFileIn(QDir::cleanPath(folder(source))));
}

// A copy replaces the whole item file: Δ1 goes, and Σ1 and Σ2 arrive with their prices.
TEST_F(ItemCopy, TheCopyReplacesEveryItemOrNone) {
    copyItemsFrom(db(), itemCopySource(db(), source));
    EXPECT_EQ(itemCodes(), (QStringList{u8("Σ1=ΑΠΟ ΑΛΛΗ"), u8("Σ2=ΚΑΙ ΑΥΤΟ")}));
    EXPECT_EQ(findItem(db(), QStringLiteral("Σ1"))->TimiMonadas.value, 1.5);

    // Two codes that are one once cut to the column's width: nothing of the copy is kept.
    exec(QStringLiteral("DELETE FROM %1").arg(q(Scope::Company, "Eidh")));
    addItem(QStringLiteral("Δ1"), u8("ΔΙΚΟ ΜΑΣ"));
    const QString longCode(50, u'Ζ');
    addSourceItem(longCode + QStringLiteral("1"), u8("ΠΡΩΤΟ"));
    addSourceItem(longCode + QStringLiteral("2"), u8("ΔΕΥΤΕΡΟ"));
    // The two long codes collide once cut to the column's width, so the copy throws DbError. Even
    // the removal of the existing items is undone, and the open company keeps Δ1 alone.
    EXPECT_THROW(copyItemsFrom(db(), itemCopySource(db(), source)), DbError);
    EXPECT_EQ(itemCodes(), QStringList{u8("Δ1=ΔΙΚΟ ΜΑΣ")});
}

}  // namespace
