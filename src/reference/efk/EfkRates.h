#pragma once
// The heating-oil excise rates: the shared table SyntsEFK, one whole-number rate per thousand
// litres for each date from which it is in force (key SyntDate, "yyyy/mm/dd"; SyntDateForShow the
// same date as "dd/mm/yyyy"). No widgets here: the editor gathers the input, calls these and
// shows the refusals.
//
// Every routine works on the shared database given and throws DbError on a storage failure. None
// of them uses the component tblSyntsEFK, so the list window's cursor on it is not moved.
#include <QString>
#include <optional>

namespace vlt {
class Database;
}

namespace vlt::efk {

// The result of a save: ok, or the refusal to show and the field that gets the focus.
struct Outcome {
    enum Field { None, Date, Rate };
    bool ok = true;
    QString message;
    Field field = None;

    static Outcome refused(const QString& message, Field field) { return {false, message, field}; }
};

namespace msg {
QString noDate();
QString noRate();
QString dateExists();
QString noRows();  // "Μεταβολή" and "Διαγραφή" on an empty list
// The delete question of the row with that shown date ("dd/mm/yyyy").
QString deleteQuestion(const QString& shownDate);
}  // namespace msg

// The rate a rate edit's text stands for: nothing for a text without a digit (empty, or a lone
// "-"), else the edit's whole number (so "0" is a rate).
std::optional<int> rateOfText(const QString& text, int value);

bool rateExists(Database& db, const QString& syntDate);

// A new row, in one transaction, after the checks in order: no date (empty or not a complete
// "yyyy/mm/dd"), no rate, a row with the same date.
Outcome insertRate(Database& db, const QString& syntDate, std::optional<int> rate);
// The rate of the row with that date; its date stays. Refused without a rate; ok and nothing
// written when no row has the date (another station deleted it).
Outcome changeRate(Database& db, const QString& syntDate, std::optional<int> rate);
void deleteRate(Database& db, const QString& syntDate);

}  // namespace vlt::efk
