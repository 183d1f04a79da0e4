/*
 * Stores the heating-oil excise rates in the shared SyntsEFK table through direct SQL. Inserting
 * checks the date, the rate and duplicates inside one transaction and also writes the display form
 * of the date; changing and deleting go by SyntDate alone.
 */
#include "reference/efk/EfkRates.h"

#include <QDate>

#include "core/Common.h"
#include "platform/Storage.h"

namespace vlt::efk {

namespace {

// The SyntsEFK name qualified in the shared scope; every statement here uses it.
QString table(Database& db) { return db.qualified(Scope::Shared, QStringLiteral("SyntsEFK")); }

// A complete, real date in the stored form.
bool isStoredDate(const QString& date) {
    // Both tests are needed: a one-digit month makes the text shorter than 10, and a 30th of
    // February has the right length but gives an invalid date.
    return date.size() == 10 && QDate::fromString(date, QStringLiteral("yyyy/MM/dd")).isValid();
}

}  // namespace

namespace msg {

QString noDate() {
    return QStringLiteral("Δεν έχετε ορίσει ημερομηνία ισχύος του συντελεστή χρέωσης. Η αποθήκευση ακυρώνεται");
}
QString noRate() {
    return QStringLiteral("Δεν έχετε ορίσει Συντελεστή Χρέωσης Πετρελαίου Θέρμανσης. Η αποθήκευση ακυρώνεται");
}
QString dateExists() {
    return QStringLiteral(
        "Υπάρχει ήδη αποθηκευμένος συντελεστής χρέωσης για τη ημερομηνία που ορίσατε. Η αποθήκευση ακυρώνεται");
}
QString noRows() { return QStringLiteral("Δεν υπάρχουν εγγραφές προς επεξεργασία"); }
QString deleteQuestion(const QString& shownDate) {
    return QStringLiteral("Είστε βέβαιοι ότι θέλετε να διαγράψετε τους συντελεστές της \" ") + shownDate +
           QStringLiteral(" \";");
}

}  // namespace msg

std::optional<int> rateOfText(const QString& text, int value) {
    // Any digit anywhere makes the text a rate, and the result is the edit's value, not a parse of
    // the text.
    for (const QChar c : text)
        if (c.isDigit()) return value;
    return std::nullopt;
}

bool rateExists(Database& db, const QString& syntDate) {
    return db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE SyntDate = ? LIMIT 1").arg(table(db)), {syntDate}).isValid();
}

Outcome insertRate(Database& db, const QString& syntDate, std::optional<int> rate) {
    if (!isStoredDate(syntDate)) return Outcome::refused(msg::noDate(), Outcome::Date);
    if (!rate) return Outcome::refused(msg::noRate(), Outcome::Rate);
    // The duplicate check and the insert run under one transaction and are committed together.
    Transaction tr(db);
    if (rateExists(db, syntDate)) return Outcome::refused(msg::dateExists(), Outcome::Date);
    db.exec(QStringLiteral("INSERT INTO %1 (SyntDate, SyntDateForShow, Sintelestis) VALUES (?, ?, ?)").arg(table(db)),
            {syntDate, FlipDateOrder(syntDate), *rate});
    tr.commit();
    return {};
}

Outcome changeRate(Database& db, const QString& syntDate, std::optional<int> rate) {
    if (!rate) return Outcome::refused(msg::noRate(), Outcome::Rate);
    // No existence check: an update that matches no row still returns ok.
    db.exec(QStringLiteral("UPDATE %1 SET Sintelestis = ? WHERE SyntDate = ?").arg(table(db)), {*rate, syntDate});
    return {};
}

void deleteRate(Database& db, const QString& syntDate) {
    db.exec(QStringLiteral("DELETE FROM %1 WHERE SyntDate = ?").arg(table(db)), {syntDate});
}

}  // namespace vlt::efk
