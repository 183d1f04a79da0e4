#include "reference/lists/SharedLists.h"

#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::lists {

namespace {

const QString kCountries = QStringLiteral("CtryCode");
const QString kCategories = QStringLiteral("KepyoKat");
const QString kCounterparties = QStringLiteral("Syn");

QString table(Database& db, const QString& name) { return db.qualified(Scope::Shared, name); }

// The value as the column stores it, so that a check compares what the write would store.
QString stored(const QString& tableName, const char* field, const QString& value) {
    return Database::stored(Scope::Shared, tableName, QString::fromLatin1(field), value).toString();
}

bool rowExists(Database& db, const QString& tableName, const QString& code) {
    const QString sql = QStringLiteral("SELECT 1 FROM %1 WHERE Code = ? LIMIT 1").arg(table(db, tableName));
    return db.scalar(sql, {stored(tableName, "Code", code)}).isValid();
}

// A new (Code, Descr) row of a list table, written only when its checks pass; the checks and the
// write are one transaction.
Outcome insertChecked(Database& db, const QString& tableName, const QString& code, const QString& descr,
                      Outcome (*check)(Database&, const QString&, const QString&)) {
    Transaction tr(db);
    const Outcome o = check(db, code, descr);
    if (!o.ok) return o;
    db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr) VALUES (?, ?)").arg(table(db, tableName)),
            {stored(tableName, "Code", code), stored(tableName, "Descr", descr)});
    tr.commit();
    return o;
}

}  // namespace

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

// ---- Messages -----------------------------------------------------------------------------------

namespace msg {

QString countryNoCode() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει κωδικό κατηγορίας Χώρας. Η διαδικασία ακυρώνεται");
}
QString countryNoDescr() { return QStringLiteral("Δεν έχετε πληκτρολογήσει περιγραφή Χώρας. Η διαδικασία ακυρώνεται"); }
QString countryExists() {
    return QStringLiteral("Υπάρχει ήδη καταχωρημένη Χώρα με αυτό τον κωδικό. Η διαδικασία ακυρώνεται");
}
QString noCountryToChange() { return QStringLiteral("Δεν υπάρχουν Χώρες προς μεταβολή. Η διαδικασία ακυρώνεται"); }
QString noCountryToDelete() { return QStringLiteral("Δεν υπάρχουν Χώρες προς διαγραφή. Η διαδικασία ακυρώνεται"); }
QString countryDeleteQuestion(const QString& descr) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε την Χώρα \" ") + descr + QStringLiteral(" \"");
}

QString categoryNoCode() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει κωδικό κατηγορίας ΚΕ.Π.Υ.Ο. Η διαδικασία ακυρώνεται");
}
QString categoryNoDescr() {
    return QStringLiteral("Δεν έχετε πληκτρολογήσει περιγραφή κατηγορίας ΚΕ.Π.Υ.Ο. Η διαδικασία ακυρώνεται");
}
QString categoryExists() {
    return QStringLiteral("Υπάρχει ήδη καταχωρημένη κατηγορία ΚΕ.Π.Υ.Ο. με αυτό τον κωδικό. Η διαδικασία ακυρώνεται");
}
QString otherCategoryHasCode() {
    return QStringLiteral(
        "Υπάρχει ήδη άλλη καταχωρημένη κατηγορία ΚΕ.Π.Υ.Ο. με αυτό τον κωδικό. Η διαδικασία ακυρώνεται");
}
QString noCategoryToChange() {
    return QStringLiteral("Δεν υπάρχουν κατηγορίες ΚΕ.Π.Υ.Ο. προς μεταβολή. Η διαδικασία ακυρώνεται");
}
QString noCategoryToDelete() {
    return QStringLiteral("Δεν υπάρχουν κατηγορίες ΚΕ.Π.Υ.Ο. προς διαγραφή. Η διαδικασία ακυρώνεται");
}
QString categoryInUse(const QString& code, const QString& afm) {
    return QStringLiteral("Η κατηγορία ΚΕ.Π.Υ.Ο. με κωδικό \"") + code +
           QStringLiteral("\" χρησιμοποιείται από τον Συναλλασσόμενο με ΑΦΜ \"") + afm +
           QStringLiteral("\".Η διαδικασία ακυρώνεται");
}
QString categoryDeleteQuestion(const QString& descr) {
    return QStringLiteral("Είστε σίγουροι ότι θέλετε να διαγράψετε την κατηγορία ΚΕ.Π.Υ.Ο. \" ") + descr +
           QStringLiteral(" \"");
}

}  // namespace msg

// ---- Countries ----------------------------------------------------------------------------------

bool countryExists(Database& db, const QString& code) { return rowExists(db, kCountries, code); }

Outcome checkNewCountry(Database& db, const QString& code, const QString& descr) {
    if (isBlank(code)) return Outcome::refused(msg::countryNoCode(), Outcome::Code);
    if (isBlank(descr)) return Outcome::refused(msg::countryNoDescr(), Outcome::Descr);
    if (countryExists(db, code)) return Outcome::refused(msg::countryExists(), Outcome::Code);
    return {};
}

Outcome insertCountry(Database& db, const QString& code, const QString& descr) {
    return insertChecked(db, kCountries, code, descr, checkNewCountry);
}

bool changeCountryDescr(Database& db, const QString& code, const QString& descr) {
    return db.execCount(QStringLiteral("UPDATE %1 SET Descr = ? WHERE Code = ?").arg(table(db, kCountries)),
                        {stored(kCountries, "Descr", descr), code}) > 0;
}

void deleteCountry(Database& db, const QString& code) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(table(db, kCountries)), {code});
}

// ---- List categories ----------------------------------------------------------------------------

bool categoryExists(Database& db, const QString& code) { return rowExists(db, kCategories, code); }

bool otherCategoryHasCode(Database& db, const QString& oldCode, const QString& newCode) {
    const QString code = stored(kCategories, "Code", newCode);
    return code != oldCode && categoryExists(db, code);
}

QString categoryUser(Database& db, const QString& code) {
    if (isBlank(code)) return {};
    const QString sql = QStringLiteral("SELECT Afm FROM %1 WHERE MYFCategory = ? ORDER BY Afm LIMIT 1")
                            .arg(table(db, kCounterparties));
    const QVariant afm = db.scalar(sql, {code});
    return afm.isValid() ? afm.toString() : QString();
}

Outcome checkNewCategory(Database& db, const QString& code, const QString& descr) {
    if (isBlank(code)) return Outcome::refused(msg::categoryNoCode(), Outcome::Code);
    if (isBlank(descr)) return Outcome::refused(msg::categoryNoDescr(), Outcome::Descr);
    if (categoryExists(db, code)) return Outcome::refused(msg::categoryExists(), Outcome::Code);
    return {};
}

Outcome checkCategoryChange(Database& db, const QString& oldCode, const QString& newCode) {
    if (isBlank(newCode)) return Outcome::refused(msg::categoryNoCode(), Outcome::Code);
    if (otherCategoryHasCode(db, oldCode, newCode)) return Outcome::refused(msg::otherCategoryHasCode(), Outcome::Code);
    return {};
}

Outcome insertCategory(Database& db, const QString& code, const QString& descr) {
    return insertChecked(db, kCategories, code, descr, checkNewCategory);
}

Outcome changeCategory(Database& db, const QString& oldCode, const QString& newCode, const QString& descr) {
    Transaction tr(db);
    const Outcome o = checkCategoryChange(db, oldCode, newCode);
    if (!o.ok) return o;
    const QString code = stored(kCategories, "Code", newCode);
    if (code != oldCode) {
        const QString afm = categoryUser(db, oldCode);
        if (!afm.isEmpty()) return Outcome::refused(msg::categoryInUse(oldCode, afm), Outcome::Code);
    }
    db.exec(QStringLiteral("UPDATE %1 SET Code = ?, Descr = ? WHERE Code = ?").arg(table(db, kCategories)),
            {code, stored(kCategories, "Descr", descr), oldCode});
    tr.commit();
    return o;
}

Outcome deleteCategory(Database& db, const QString& code) {
    Transaction tr(db);
    const QString afm = categoryUser(db, code);
    if (!afm.isEmpty()) return Outcome::refused(msg::categoryInUse(code, afm));
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(table(db, kCategories)), {code});
    tr.commit();
    return {};
}

}  // namespace vlt::lists
