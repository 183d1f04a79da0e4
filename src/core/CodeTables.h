#pragma once
// The shared tables whose rows a typed code names: tax offices (DOYS), activity codes (AllKAD)
// and countries (CtryCode).
// Each lookup gives the name the table keeps for the code, or none when no row has that code;
// the code is taken as given (the window trims it), in the binary order codes are kept in.
// A storage failure passes on as DbError.
#include <QString>
#include <optional>

namespace vlt {

class Database;

namespace codetables {

std::optional<QString> taxOfficeName(Database& db, const QString& code);
std::optional<QString> activityDescr(Database& db, const QString& code);
std::optional<QString> countryDescr(Database& db, const QString& code);

// What the messages call the rows of each table: "Δ.Ο.Υ.", "Κ.Α.Δ.", "χώρα".
QString taxOfficeWhat();
QString activityWhat();
QString countryWhat();

// The refusal of a code no row has: «Δεν υπάρχει <what> με κωδικό <code>.»
QString noSuchCodeMessage(const QString& what, const QString& code);

}  // namespace codetables

}  // namespace vlt
