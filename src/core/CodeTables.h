#pragma once
// The shared tables whose rows a typed code names: tax offices (DOYS), activity codes (AllKAD)
// and countries (CtryCode).
// Each lookup gives the name the table keeps for the code, or none when no row has that code;
// the code is read as codeAsRead gives it (blanks around it dropped, upper case: the country «de»
// is «DE»), in the binary order codes are kept in. A storage failure passes on as DbError.
#include <QString>
#include <optional>

namespace vlt {

class Database;

namespace codetables {

// A typed code as the tables keep codes: without blanks around it, in upper case.
QString codeAsRead(const QString& code);

// An activity code of the official list's form: two digits, then its dotted groups, up to eight
// digits in all ("47", "47.1", "47.11", "47.11.1", "47.11.10", "47.11.10.01").
bool officialActivityForm(const QString& code);

std::optional<QString> taxOfficeName(Database& db, const QString& code);
// An activity code of the official form that the list holds, with its name. The shipped list holds
// only part of the official one: a longer code it lacks is taken when the list holds its class
// (its first four digits: 47.11.10.01 of 47.11), with the name of its nearest parent the list has.
// A code of no class the list holds (00.00.00.00, 99.99.99.99), a section letter of the list
// ("Α") and a code of another form are none.
std::optional<QString> activityDescr(Database& db, const QString& code);
std::optional<QString> countryDescr(Database& db, const QString& code);

// What the messages call the rows of each table: "Δ.Ο.Υ.", "Κ.Α.Δ.", "χώρα".
QString taxOfficeWhat();
QString activityWhat();
QString countryWhat();

// The refusal of a code no row has: «Δεν υπάρχει <what> με κωδικό <code>.», followed for a
// country by the table's code of Greece (EL, where the clerk may type GR) and for an activity by
// the official form.
QString noSuchCodeMessage(const QString& what, const QString& code);

}  // namespace codetables

}  // namespace vlt
