#pragma once
// Stored forms of an amount, as older files or other programs leave them in a numeric column, for
// the tests of a window that shows, keeps or refuses by name a stored amount the reading refuses:
// the SQL that plants each, what a field shows of it, and whether the reading takes it (a number)
// or not (a text).
#include <QByteArray>
#include <QString>

#include "support/TestSupport.h"

namespace vlt::test {

struct StoredForm {
    const char* name;
    const char* sql;
    const char* shown;
    bool number;
};

inline constexpr StoredForm kStoredForms[] = {
    {"12,50 as the number 12.5", "12.5", "12,50", true},
    {"the text 12a,5", "'12a,5'", "12a,5", false},
    {"the text 12a", "'12a'", "12a", false},
    {"an empty text", "''", "", false},
    {"the text abc", "'abc'", "abc", false},
    {"a number beyond the largest amount", "1e12", "1.000.000.000.000,00", true},
};

// The same with nothing (NULL) among them, for a column rebuilt without NOT NULL (LooseTables.h).
inline constexpr StoredForm kStoredFormsWithNull[] = {
    {"the text 12a,5", "'12a,5'", "12a,5", false},
    {"the text 12a", "'12a'", "12a", false},
    {"an empty text", "''", "", false},
    {"nothing (NULL)", "NULL", "", false},
    {"12,50 as the number 12.5", "12.5", "12,50", true},
    {"a number beyond the largest amount", "1e12", "1.000.000.000.000,00", true},
};

// Stored forms of a whole number (a count) in an INTEGER column: a real with a fraction is no
// whole number either.
inline constexpr StoredForm kStoredWholeForms[] = {
    {"12 as the integer 12", "12", "12", true},
    {"the text 12a", "'12a'", "12a", false},
    {"an empty text", "''", "", false},
    {"the real 12.5", "12.5", "12,50", false},
};

inline bool beyondLimit(const StoredForm& f) { return QByteArray(f.sql) == "1e12"; }
inline bool isNull(const StoredForm& f) { return QByteArray(f.sql) == "NULL"; }
// The number a form the reading takes holds.
inline double numberOf(const StoredForm& f) { return beyondLimit(f) ? 1e12 : 12.5; }

// What a field's refusal of a number beyond the limit ends with, after what names the field.
inline constexpr const char* kBeyondLimit = " ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).";
// What a window that cannot keep a stored amount the reading refuses asks of the clerk.
inline constexpr const char* kTypeTheRightAmount = " Πληκτρολογήστε τη σωστή τιμή για να γίνει η αποθήκευση.";

// What the reading refuses, said of a named amount: «<name> έχει αποθηκευτεί ως «12a», που δεν
// είναι αριθμός.»; nothing stored: «<name> λείπει από το αρχείο.»
inline QString unreadAmount(const char* name, const StoredForm& f) {
    if (isNull(f)) return u8(name) + u8(" λείπει από το αρχείο.");
    return u8(name) + u8(" έχει αποθηκευτεί ως «") + u8(f.shown) + u8("», που δεν είναι αριθμός.");
}

// The same said of a whole number: «<name> έχει αποθηκευτεί ως «12a», που δεν είναι ακέραιος
// αριθμός.»
inline QString unreadWholeNumber(const char* name, const StoredForm& f) {
    return u8(name) + u8(" έχει αποθηκευτεί ως «") + u8(f.shown) + u8("», που δεν είναι ακέραιος αριθμός.");
}

// The head of the notice that names the amounts a list or printout leaves out of its totals.
inline constexpr const char* kUnreadAmountsNoticeHead =
    "Βρέθηκαν ποσά που δεν διαβάζονται ως αριθμοί: εμφανίζονται όπως είναι αποθηκευμένα και δεν περιλαμβάνονται σε κανένα "
    "σύνολο ή υπόλοιπο, ούτε υπολογίζεται κάτι από αυτά:";

}  // namespace vlt::test
