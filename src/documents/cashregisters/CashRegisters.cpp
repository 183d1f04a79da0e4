/*
 * The register rules, as SQL on the company's Tamiakes and the fiscal year's Parastat, with table
 * names qualified by scope and values bound as parameters. Typed codes pass through storedCode
 * before any check or write, so only their first kCodeWidth characters count; codes of existing
 * rows are used as given. insertCashRegister and renameCashRegister check inside the Transaction
 * they write in and return before commit on a refusal. The msg texts are only built here.
 */
#include "documents/cashregisters/CashRegisters.h"

#include "platform/Schema.h"
#include "platform/Storage.h"

namespace vlt::cashregisters {

namespace {

QString registers(Database& db) { return db.qualified(Scope::Company, QStringLiteral("Tamiakes")); }
// The active fiscal year's documents (the company's own while no fiscal year is active).
QString documents(Database& db) { return db.qualified(Scope::Year, QStringLiteral("Parastat")); }

// Descriptions are cut to kDescrWidth (100) characters on every write.
QString storedDescr(const QString& descr) { return descr.left(kDescrWidth); }

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// A register row with exactly that code (the code a row holds, as read from the table).
bool rowExists(Database& db, const QString& code) {
    // scalar gives an invalid value when no row matches, so a match on any row is true.
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE Code = ? LIMIT 1").arg(registers(db)), {code}).isValid();
}

}  // namespace

namespace msg {

QString noCode() { return QStringLiteral("Δεν έχετε πληκτρολογήσει κωδικό ταμειακής. Η διαδικασία ακυρώνεται"); }
QString noDescr() { return QStringLiteral("Δεν έχετε πληκτρολογήσει περιγραφή ταμειακής. Η διαδικασία ακυρώνεται"); }
QString codeExists() {
    return QStringLiteral("Υπάρχει ήδη καταχωρημένη ταμειακή με αυτό τον κωδικό. Η διαδικασία ακυρώνεται");
}
QString renameQuestion(const QString& oldCode, const QString& newCode) {
    return QStringLiteral("Προσοχή!!! Έχετε πληκτρολογήσει νέο κωδικό Ταμιακής Μηχανής. Όλα τα παραστατικά που "
                          "περιέχουν τον παλιό κωδικό : ") +
           quoted(oldCode) + QStringLiteral(" θα αντικατασταθούν από τον νέο κωδικό : ") + quoted(newCode);
}
QString renameDone(int documents) {
    return QStringLiteral("Η Διαδικασία ολοκληρώθηκε με επιτυχία. Τροποποιήθηκαν ") + QString::number(documents) +
           QStringLiteral(" παραστατικά.");
}
QString registerGone(const QString& code) {
    return QStringLiteral("Η ταμειακή μηχανή ") + quoted(code) +
           QStringLiteral(" δεν υπάρχει πια. Η διαδικασία ακυρώνεται");
}
QString noneToDelete() { return QStringLiteral("Δεν υπάρχουν Ταμειακές Μηχανές προς διαγραφή"); }
QString deleteQuestion(const QString& code) {
    return QStringLiteral("Πρόκειται να διαγράψετε την Ταμειακή Μηχανή ") + quoted(code) +
           QStringLiteral(". Είστε σίγουροι ότι θέλετε να συνεχίσετε;");
}

}  // namespace msg

QString storedCode(const QString& code) { return code.left(kCodeWidth); }

// A typed code of 60 characters is looked up by its first 50, as it would be stored.
bool cashRegisterExists(Database& db, const QString& code) { return rowExists(db, storedCode(code)); }

Outcome checkNewCashRegister(Database& db, const QString& code, const QString& descr) {
    // The order of the checks decides which refusal, and which field (Code or Descr), comes first
    // when several fail.
    if (lists::isBlank(code)) return Outcome::refused(msg::noCode(), Outcome::Code);
    if (lists::isBlank(descr)) return Outcome::refused(msg::noDescr(), Outcome::Descr);
    if (cashRegisterExists(db, code)) return Outcome::refused(msg::codeExists(), Outcome::Code);
    return {};
}

Outcome insertCashRegister(Database& db, const QString& code, const QString& descr) {
    Transaction tr(db);
    const Outcome o = checkNewCashRegister(db, code, descr);
    if (!o.ok) return o;
    db.exec(QStringLiteral("INSERT INTO %1 (Code, Descr) VALUES (?, ?)").arg(registers(db)),
            {storedCode(code), storedDescr(descr)});
    tr.commit();
    return o;
}

Outcome checkNewCode(Database& db, const QString& oldCode, const QString& newCode) {
    // The comparison uses the cut new code, so the register's own code, or typed text whose first
    // 50 characters equal it, skips the lookup.
    if (storedCode(newCode) != oldCode && cashRegisterExists(db, newCode))
        return Outcome::refused(msg::codeExists(), Outcome::Code);
    return {};
}

Outcome changeDescr(Database& db, const QString& code, const QString& descr) {
    // execCount gives the rows changed; 0 means the register is gone. An empty description is
    // written as is.
    const int n = db.execCount(QStringLiteral("UPDATE %1 SET Descr = ? WHERE Code = ?").arg(registers(db)),
                               {storedDescr(descr), code});
    return n > 0 ? Outcome{} : Outcome::refused(msg::registerGone(code));
}

Outcome renameCashRegister(Database& db, const QString& oldCode, const QString& newCode, const QString& descr,
                           int& documentsRewritten) {
    documentsRewritten = 0;
    // A blank code is refused before the transaction is opened, so nothing is read.
    if (lists::isBlank(newCode)) return Outcome::refused(msg::noCode(), Outcome::Code);
    Transaction tr(db);
    Outcome o = checkNewCode(db, oldCode, newCode);
    if (!o.ok) return o;
    // A missing old register is refused before any document is touched.
    if (!rowExists(db, oldCode)) return Outcome::refused(msg::registerGone(oldCode));
    // A document keeps the first 50 characters of the code it was given.
    const int count =
        db.execCount(QStringLiteral("UPDATE %1 SET TamiakiCode = ? WHERE TamiakiCode = ?").arg(documents(db)),
                     {storedCode(newCode), storedCode(oldCode)});
    // The register row is found by the old code as stored and gets the cut new code and
    // description in the same transaction as the documents.
    db.exec(QStringLiteral("UPDATE %1 SET Code = ?, Descr = ? WHERE Code = ?").arg(registers(db)),
            {storedCode(newCode), storedDescr(descr), oldCode});
    tr.commit();
    // The count is reported only after commit; a refusal or failure leaves the 0 set at the start.
    documentsRewritten = count;
    return o;
}

void deleteCashRegister(Database& db, const QString& code) {
    // No existence check: deleting a missing code writes nothing and reports nothing.
    db.exec(QStringLiteral("DELETE FROM %1 WHERE Code = ?").arg(registers(db)), {code});
}

}  // namespace vlt::cashregisters
