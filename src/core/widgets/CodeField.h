#pragma once
// A line edit that holds a code of a table (a tax office, an activity code, a country, a box of
// a return): what the clerk types there is looked up as the field is left, as Tab leaves it.
// A code found shows its name where the window shows one (as the field's picker would); a code
// no row has is refused in place: the message names the code and what it should be, the field
// keeps the typed text and the focus (refuseLeaving), and the command that left the field does
// not run. An empty field is accepted, the name beside it left as it is.
//
// Only what was typed is looked up: a code the window put there (a stored record, a picker's
// choice) is taken as it is until the clerk types in the field, so an old record that names a
// code no table has any more opens and saves as it was.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QWidget;

namespace vlt {

struct CodeFieldRule {
    // What the message calls a row of the table ("Δ.Ο.Υ."): «Δεν υπάρχει Δ.Ο.Υ. με κωδικό 99999.»
    QString what;
    // The name the table keeps for the code, or none when no row has it. May throw (storage).
    std::function<std::optional<QString>(const QString& code)> lookup;
    // Shows the name of a code found; none where the window shows no name.
    std::function<void(const QString& name)> showName;
    // The refusal's text, when the field has one of its own (else the message above).
    std::function<QString(const QString& code)> refusal;
};

// Checks the field's code now: trimmed and in upper case (codetables::codeAsRead), looked up, its name shown. False, after the message and
// with the focus back in the field (refuseLeaving), for a code of nobody or a failed lookup.
bool checkCodeField(QLineEdit* field, const CodeFieldRule& rule);

// Runs checkCodeField as the focus leaves the field, when the clerk typed in it since the window
// last put its text there (QLineEdit::isModified); a code found counts as the window's from then on.
void watchCodeField(QLineEdit* field, CodeFieldRule rule);

// Whether watchCodeField watches the field.
bool isWatchedCodeField(const QLineEdit* field);

// Whether the text was typed since the window put it there and is not yet looked up.
bool codeFieldTyped(const QLineEdit* field);

// The check of every watched field inside the window that holds a typed code not yet looked up,
// in the order the fields were made: false at the first refusal (said, the focus in that field).
// A window's save calls it first, so that no path past a field's exit (the save question of a
// closing window among them) stores a typed code of nobody.
bool typedCodesAccepted(QWidget* window);

}  // namespace vlt
