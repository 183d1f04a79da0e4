/*
 * Reads and writes one company's fiscal-year budget through bound SQL on its company-scope tables,
 * with every query limited to the store's year. Each insert and delete runs its duplicate or
 * dependency check and its write inside one Transaction, and commits only after the write; a
 * refusal returns before the commit. typeTotals walks the period's documents once, sums each
 * document type's gross branch by branch, and signs each sum once. CalcPosaProyp matches those
 * totals to every item's linked types and writes the executed and remaining amounts in one
 * transaction. The msg functions supply the Greek texts that the refusals carry.
 */
#include "budget/BudgetStore.h"

#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

#include "core/DocumentTypeFacts.h"
#include "core/OpenTable.h"
#include "core/PeriodReader.h"
#include "platform/Storage.h"

namespace vlt::budget {

namespace msg {
QString noCategoryDescr() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει Περιγραφή Κατηγορίας Προϋπολογισμού. Η διαδικασία ακυρώνεται");
}
QString noCategoryType() {
    return QStringLiteral("Δεν έχετε επιλέξει Τύπο Κατηγορίας Προϋπολογισμού. Η διαδικασία ακυρώνεται");
}
QString duplicateCategory() {
    return QStringLiteral("Υπάρχει ήδη καταχωρημένη Κατηγορία Προϋπολογισμού με αυτήν την περιγραφή. Η διαδικασία ακυρώνεται");
}
QString noItemDescr() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει Περιγραφή Είδους Προϋπολογισμού. Η διαδικασία ακυρώνεται");
}
QString noItemAmount() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει Ποσό Είδους Προϋπολογισμού. Η διαδικασία ακυρώνεται");
}
QString duplicateItem() {
    return QStringLiteral("Υπάρχει ήδη καταχωρημένη Είδος Προϋπολογισμού με αυτήν την περιγραφή. Η διαδικασία ακυρώνεται");
}
QString duplicateLink() {
    return QStringLiteral("Το παραστατικό υπάρχει ήδη στο είδος Προϋπολογισμού. Η διαδικασία ακυρώνεται.");
}
QString nothingToChange() { return QStringLiteral("Δεν υπάρχουν εγγραφές προς Μεταβολή."); }
QString nothingToDelete() { return QStringLiteral("Δεν υπάρχον εγγραφές προς Διαγραφή."); }
QString nothingToUnlink() { return QStringLiteral("Δεν υπάρχον εγγραφές προς Αποσύνδεση."); }
QString categoryHasItems() {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε την συγκεκριμένη κατηγορία Προϋπολογισμού γιατί περιέχει Είδη.");
}
QString itemHasLinks() {
    return QStringLiteral("Δεν μπορείτε να διαγράψετε το συγκεκριμέν Είδος Προϋπολογισμού γιατί περιέχει Παραστατικά.");
}
QString noCategory() {
    return QStringLiteral("Δεν υπάρχει Κατηγορία Προϋπολογισμού. Εισάγετε πρώτα μία Κατηγορία Προϋπολογισμού.");
}
QString noItem() {
    return QStringLiteral("Δεν υπάρχει Είδος Προϋπολογισμού. Εισάγετε πρώτα ένα Είδος Προϋπολογισμού.");
}
QString confirmDeleteCategory(const QString& descr) {
    return QStringLiteral("Να γίνει η Διαγραφή της Κατηγορίας του Προϋπολογισμού : \"") + descr + QLatin1Char('"');
}
QString confirmDeleteItem(const QString& descr) {
    return QStringLiteral("Να γίνει η Διαγραφή του Είδους του Προϋπολογισμού : \"") + descr + QLatin1Char('"');
}
QString confirmUnlink(const QString& parastDescr) {
    return QStringLiteral("Να γίνει Αποσύνδεση του Παραστατικού : \"") + parastDescr +
           QStringLiteral("\", από το Είδος του Προυπολογισμού;");
}
}  // namespace msg

// Holds db by reference, so the Database must outlive the store; every query below binds m_year as
// XrisiCode.
BudgetStore::BudgetStore(Database& db, int xrisiCode) : m_db(db), m_year(xrisiCode) {}

// Every query's table name passes through here and comes back qualified by the database for
// Scope::Company.
QString BudgetStore::table(const char* name) const {
    return m_db.qualified(Scope::Company, QString::fromLatin1(name));
}

// XrisiCode on each result is filled from m_year rather than read back from the row.
QList<ProipCategory> BudgetStore::categories() {
    QList<ProipCategory> out;
    m_db.forEach(QStringLiteral("SELECT KatCode, KatDescr, KatType FROM %1 WHERE XrisiCode = ? ORDER BY XrisiCode, KatCode")
                     .arg(table("ProipMast")),
                 {m_year}, [&](const Row& r) {
                     out.append({m_year, int(r.integer(0)), r.text(1), int(r.integer(2))});
                     return true;
                 });
    return out;
}

// The keys come from the call and the rest from the row; the three amounts are read from columns 2
// to 4 through storedAmount.
QList<ProipItem> BudgetStore::items(int katCode) {
    QList<ProipItem> out;
    m_db.forEach(QStringLiteral("SELECT ItemCode, ItemDescr, ItemPoso, ItemPosoDone, ItemPosoRest FROM %1 "
                                "WHERE XrisiCode = ? AND KatCode = ? ORDER BY ItemCode")
                     .arg(table("ProipDet")),
                 {m_year, katCode}, [&](const Row& r) {
                     out.append({m_year, katCode, int(r.integer(0)), r.text(1), storedAmount(r, 2), storedAmount(r, 3),
                                 storedAmount(r, 4)});
                     return true;
                 });
    return out;
}

QList<ProipLink> BudgetStore::links(int katCode, int itemCode) {
    QList<ProipLink> out;
    m_db.forEach(QStringLiteral("SELECT ParastCode, ParastDescr FROM %1 WHERE XrisiCode = ? AND KatCode = ? AND ItemCode = ? "
                                "ORDER BY ParastCode")
                     .arg(table("ProipDetParast")),
                 {m_year, katCode, itemCode}, [&](const Row& r) {
                     out.append({m_year, katCode, itemCode, r.text(0), r.text(1)});
                     return true;
                 });
    return out;
}

// The checks run in order: description, then type, then duplicate. The first one that fails
// answers and names the field for the focus. Example: an empty description with type 0 reports
// only the description.
Refusal BudgetStore::insertCategory(const QString& descr, int katType, int* katCode) {
    if (descr.isEmpty()) return {msg::noCategoryDescr(), Refusal::Descr};
    if (katType <= 0) return {msg::noCategoryType(), Refusal::Type};
    // Compared as it would be stored (cut to the column's width).
    const QVariant stored = Database::stored(Scope::Company, QStringLiteral("ProipMast"), QStringLiteral("KatDescr"), descr);
    Transaction t(m_db);  // the check and the insert together
    // A duplicate returns before commit, so nothing is written. The test compares the cut value,
    // so two descriptions that differ only past the column's width count as the same one.
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE XrisiCode = ? AND KatDescr = ?").arg(table("ProipMast")),
                    {m_year, stored})
            .toInt() > 0)
        return {msg::duplicateCategory(), Refusal::Descr};
    m_db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, KatDescr, KatType) VALUES (?, ?, ?)").arg(table("ProipMast")),
              {m_year, stored, katType});
    // The new row's number comes from lastInsertId, read right after the INSERT and before the
    // commit.
    if (katCode) *katCode = int(m_db.lastInsertId());
    t.commit();
    return {};
}

// As with the insert, the description is cut to the column's width before it is bound. A KatCode
// the year lacks updates no row.
void BudgetStore::changeCategory(int katCode, const QString& descr, int katType) {
    m_db.exec(QStringLiteral("UPDATE %1 SET KatDescr = ?, KatType = ? WHERE XrisiCode = ? AND KatCode = ?").arg(table("ProipMast")),
              {Database::stored(Scope::Company, QStringLiteral("ProipMast"), QStringLiteral("KatDescr"), descr), katType,
               m_year, katCode});
}

// Counts the year's ProipDet rows under katCode and answers true for one or more. deleteCategory
// calls it inside its own transaction.
bool BudgetStore::categoryHasItems(int katCode) {
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE XrisiCode = ? AND KatCode = ?").arg(table("ProipDet")),
                       {m_year, katCode})
               .toInt() > 0;
}

Refusal BudgetStore::deleteCategory(int katCode) {
    // The check and the delete in one transaction, so that no item slips in between.
    Transaction t(m_db);
    // The refusal names no field, since the focus has nowhere to go back to. Returning before
    // commit leaves the category in place.
    if (categoryHasItems(katCode)) return {msg::categoryHasItems(), Refusal::None};
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND KatCode = ?").arg(table("ProipMast")), {m_year, katCode});
    t.commit();
    return {};
}

// Follows the same order as insertCategory. The duplicate test is only within the category, so the
// same description under another category is accepted.
Refusal BudgetStore::insertItem(int katCode, const QString& descr, double poso, int* itemCode) {
    if (descr.isEmpty()) return {msg::noItemDescr(), Refusal::Descr};
    // Written as a negation so that NaN is refused as well, since NaN fails every comparison; 0
    // and negative amounts are refused too.
    if (!(poso > 0)) return {msg::noItemAmount(), Refusal::Amount};
    const QVariant stored = Database::stored(Scope::Company, QStringLiteral("ProipDet"), QStringLiteral("ItemDescr"), descr);
    Transaction t(m_db);
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE XrisiCode = ? AND KatCode = ? AND ItemDescr = ?")
                        .arg(table("ProipDet")),
                    {m_year, katCode, stored})
            .toInt() > 0)
        return {msg::duplicateItem(), Refusal::Descr};
    m_db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, KatCode, ItemDescr, ItemPoso) VALUES (?, ?, ?, ?)").arg(table("ProipDet")),
              {m_year, katCode, stored, poso});
    if (itemCode) *itemCode = int(m_db.lastInsertId());
    t.commit();
    return {};
}

void BudgetStore::changeItem(int katCode, int itemCode, const QString& descr, const StoredAmount& poso) {
    const QVariant stored = Database::stored(Scope::Company, QStringLiteral("ProipDet"), QStringLiteral("ItemDescr"), descr);
    const QString keys = QStringLiteral(" WHERE XrisiCode = ? AND KatCode = ? AND ItemCode = ?");
    // This method never writes ItemPosoDone or ItemPosoRest; in this file only CalcPosaProyp sets
    // them, from ItemPoso.
    if (!poso.sound()) {
        m_db.exec(QStringLiteral("UPDATE %1 SET ItemDescr = ?").arg(table("ProipDet")) + keys, {stored, m_year, katCode, itemCode});
        return;
    }
    m_db.exec(QStringLiteral("UPDATE %1 SET ItemDescr = ?, ItemPoso = ?").arg(table("ProipDet")) + keys,
              {stored, poso.value, m_year, katCode, itemCode});
}

bool BudgetStore::itemHasLinks(int katCode, int itemCode) {
    return m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE XrisiCode = ? AND KatCode = ? AND ItemCode = ?")
                           .arg(table("ProipDetParast")),
                       {m_year, katCode, itemCode})
               .toInt() > 0;
}

// Follows the same pattern as deleteCategory: the link check and the delete share one transaction,
// and a refusal names no field.
Refusal BudgetStore::deleteItem(int katCode, int itemCode) {
    Transaction t(m_db);
    if (itemHasLinks(katCode, itemCode)) return {msg::itemHasLinks(), Refusal::None};
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND KatCode = ? AND ItemCode = ?").arg(table("ProipDet")),
              {m_year, katCode, itemCode});
    t.commit();
    return {};
}

Refusal BudgetStore::insertLink(int katCode, int itemCode, const QString& parastCode, const QString& parastDescr) {
    const QStringList cols = {QStringLiteral("ParastCode"), QStringLiteral("ParastDescr")};
    // Both values are cut to their columns together. The duplicate test binds the cut code, so the
    // same type cannot be linked twice to one item.
    const QVariantList v = Database::storedRow(Scope::Company, QStringLiteral("ProipDetParast"), cols, {parastCode, parastDescr});
    Transaction t(m_db);
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE XrisiCode = ? AND KatCode = ? AND ItemCode = ? AND ParastCode = ?")
                        .arg(table("ProipDetParast")),
                    {m_year, katCode, itemCode, v[0]})
            .toInt() > 0)
        return {msg::duplicateLink(), Refusal::None};
    m_db.exec(QStringLiteral("INSERT INTO %1 (XrisiCode, KatCode, ItemCode, ParastCode, ParastDescr) VALUES (?, ?, ?, ?, ?)")
                  .arg(table("ProipDetParast")),
              {m_year, katCode, itemCode, v[0], v[1]});
    t.commit();
    return {};
}

// Deletes the item's link with this ParastCode without any check; when no row matches, nothing is
// deleted.
void BudgetStore::deleteLink(int katCode, int itemCode, const QString& parastCode) {
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE XrisiCode = ? AND KatCode = ? AND ItemCode = ? AND ParastCode = ?")
                  .arg(table("ProipDetParast")),
              {m_year, katCode, itemCode, parastCode});
}

QHash<QString, double> BudgetStore::typeTotals(const QString& start, const QString& end, QString* damage) {
    // The period's documents through the period reader, each amount kept with its type and
    // branch; summed per type branch by branch, each branch's in key order (the order of the
    // year's index of fiscal year and branch, which the sums have always followed, so that every
    // bit of a sum stays as it was); a type's sum is signed once: the sum of the negated amounts
    // is the negated sum, to the last bit.
    struct Amount {
        bool branched;  // a branch is set; the documents without come first
        qint64 branch;
        quint32 type;
        double total;
    };
    std::vector<Amount> amounts;
    InternedBytes types;
    // Holds the type index of the previous document, so a run of documents of the same type skips
    // the insert into types.
    quint32 lastType = 0;
    PeriodReader reader(m_db, PeriodChoice{start, end, m_year, std::nullopt});
    reader.readDocuments(QStringLiteral("p.CompYpokCode IS NOT NULL, p.CompYpokCode, p.ParCatType, p.TotalAxia"), [&](const Row& r) {
        // The requested columns start at index 2: 2 says whether a branch is set, 3 is the branch,
        // 4 the type and 5 the gross.
        const QByteArrayView type = r.utf8(4);
        // The size test covers the first document, when lastType does not yet point at any
        // interned type.
        if (types.size() == 0 || types.text(lastType) != type) lastType = types.insert(type).first;
        amounts.push_back({r.integer(2) != 0, r.integer(3), lastType, r.number(5)});
        return false;
    });
    // The message is taken after the walk, so it covers every document the reader left out.
    if (damage) *damage = reader.damage().message(m_db);
    const auto byBranch = [](const Amount& a, const Amount& b) { return std::pair(a.branched, a.branch) < std::pair(b.branched, b.branch); };
    // stable_sort keeps the reader's order within each branch, and the sort is skipped when the
    // reader already gives branch order. Example: branches read as 3, none, 1 become none, 1, 3,
    // because false sorts before true.
    if (!std::is_sorted(amounts.begin(), amounts.end(), byBranch)) std::stable_sort(amounts.begin(), amounts.end(), byBranch);
    // One sum per interned type, indexed by the type's number; amounts is walked once in branch
    // order.
    std::vector<double> sums(types.size(), 0.0);
    for (const Amount& a : amounts) sums[a.type] += a.total;
    // Each type's sum with the type's sign.
    const std::vector<DocumentTypeFacts> facts = documentTypeFacts(m_db, types);
    QHash<QString, double> totals;
    for (quint32 t = 0; t < types.size(); ++t)
        totals.insert(QString::fromUtf8(types.text(t)), facts[t].sign * sums[t]);
    return totals;
}

QString BudgetStore::CalcPosaProyp(const QString& start, const QString& end) {
    QString damage;
    const QHash<QString, double> totals = typeTotals(start, end, &damage);
    // Each item's linked types, in key order.
    struct Item {
        int katCode, itemCode;
        StoredAmount poso;
        QString descr;
        double done = 0;
    };
    QList<Item> items;
    // The inner join drops items whose category row is missing. The left join keeps an item with
    // no link as one row with a null ParastCode. The ordering groups rows by item.
    m_db.forEach(QStringLiteral("SELECT d.KatCode, d.ItemCode, d.ItemPoso, l.ParastCode, d.ItemDescr FROM %1 d "
                                "JOIN %2 m ON m.XrisiCode = d.XrisiCode AND m.KatCode = d.KatCode "
                                "LEFT JOIN %3 l ON l.XrisiCode = d.XrisiCode AND l.KatCode = d.KatCode AND l.ItemCode = d.ItemCode "
                                "WHERE d.XrisiCode = ? ORDER BY d.KatCode, d.ItemCode, l.ParastCode")
                     .arg(table("ProipDet"), table("ProipMast"), table("ProipDetParast")),
                 {m_year}, [&](const Row& r) {
                     const int kat = int(r.integer(0)), item = int(r.integer(1));
                     // A new KatCode/ItemCode pair starts a new Item, and the later rows of the
                     // same item only add to its done amount.
                     if (items.isEmpty() || items.last().katCode != kat || items.last().itemCode != item)
                         items.append({kat, item, storedAmount(r, 2), r.text(4)});
                     // An unlinked item adds nothing and keeps done at 0. A linked type with no
                     // document in the period is absent from totals, and value() then adds 0.
                     if (r.value(3).isValid() && !r.value(3).isNull()) items.last().done += totals.value(r.text(3));
                     return true;
                 });
    // All the updates share this one transaction, which is committed after the last item.
    Transaction t(m_db);
    const QString update = QStringLiteral("UPDATE %1 SET ItemPosoDone = ?, ItemPosoRest = ? WHERE XrisiCode = ? AND KatCode = ? "
                                          "AND ItemCode = ?")
                               .arg(table("ProipDet"));
    // An item whose budget the reading refuses has no remaining amount to work out: both its
    // figures stay as they stand and the item is named.
    QStringList unread;
    for (const Item& i : items) {
        if (!i.poso.sound()) {
            unread << i.descr + QStringLiteral(": ") + unreadAmount(QStringLiteral("Το προϋπολογισθέν ποσό του είδους"), i.poso);
            continue;
        }
        // Example: an item budgeted 1000 and linked to type A (total 300) and type B (no
        // documents) gets 300 as done and 700 as rest.
        m_db.exec(update, {i.done, i.poso.value - i.done, m_year, i.katCode, i.itemCode});
    }
    t.commit();
    const QString notice = unreadAmountsNotice(unread);
    // The blank line goes in only when both messages are present; otherwise the result is
    // whichever one is present, or empty.
    if (damage.isEmpty() || notice.isEmpty()) return damage + notice;
    return damage + QStringLiteral("\n\n") + notice;
}

// Both fields must be filled. With only one filled, the fiscal year's own start and end are used
// whole, never a mix of field and fiscal-year dates.
BudgetPeriod budgetPeriod(const QString& xrisiStart, const QString& xrisiEnd, const QString& fieldStart,
                          const QString& fieldEnd) {
    if (!fieldStart.isEmpty() && !fieldEnd.isEmpty()) return {fieldStart, fieldEnd};
    return {xrisiStart, xrisiEnd};
}

}  // namespace vlt::budget
