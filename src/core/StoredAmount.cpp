/*
 * Reads a stored amount through the storedNumberFault test and builds the texts that show it or
 * explain a refusal. A sound reading becomes a StoredAmount holding the number. A refused one
 * keeps its fault and a text of what is stored, with value left at 0. shownStoredAmount prints
 * that text in place of a formatted number, and unreadAmount turns the fault into a sentence.
 * unreadAmountsNotice gathers those sentences into one notice, which typeTheRightAmount can
 * follow.
 */
#include "core/StoredAmount.h"

#include <cmath>

#include "platform/AmountLimit.h"
#include "platform/GreekFormat.h"
#include "platform/ShortText.h"
#include "platform/Storage.h"

namespace vlt {

namespace {

// The characters a message shows of a stored text.
constexpr qsizetype kShown = 40;

// Builds a refused amount: value stays at the default 0, and the fault being set is what makes
// sound() false.
StoredAmount refused(RowFault fault, const QString& asStored) {
    StoredAmount a;
    a.fault = fault;
    a.asStored = asStored;
    return a;
}

}  // namespace

StoredAmount storedAmount(const Row& r, int i, bool whole) {
    QByteArray shown;
    // shown receives the test's text for a byte value; only the blob case below uses it.
    const std::optional<RowFault> fault = storedNumberFault(r, i, whole, shown, false);
    if (!fault) {
        // A text the test reads whole as a number is that number.
        if (r.kind(i) == Row::Kind::text) return StoredAmount(r.text(i).trimmed().toDouble());
        // Integer and real cells that pass the test are read through number().
        return StoredAmount(r.number(i));
    }
    // A refused cell keeps a text by its kind: integers and reals in their readable form, text
    // verbatim, bytes as the test's shown text.
    switch (r.kind(i)) {
    case Row::Kind::integer: return refused(*fault, readableAmount(double(r.integer(i))));
    case Row::Kind::real: return refused(*fault, readableAmount(r.number(i)));
    case Row::Kind::text: return refused(*fault, r.text(i));
    case Row::Kind::blob: return refused(*fault, QString::fromLatin1(shown));
    // A null cell leaves the switch and takes the empty text below.
    case Row::Kind::null: break;
    }
    return refused(*fault, QString());
}

StoredAmount storedAmount(const QVariant& v, bool whole) {
    QByteArray shown;
    const std::optional<RowFault> fault = storedNumberFault(v, whole, shown, false);
    // Only a QString variant counts as text; a byte array is handled apart below.
    const bool text = v.typeId() == QMetaType::QString;
    if (!fault) {
        if (!text) return StoredAmount(v.toDouble());
        // Read whole as the test reads it: digits with "." for decimals, blanks around them.
        return StoredAmount(v.toString().trimmed().toDouble());
    }
    if (text) return refused(*fault, v.toString());
    // A missing amount or line number has nothing to show, so it keeps an empty text before the
    // byte check can apply.
    if (*fault == RowFault::noAmount || *fault == RowFault::noLineNumber) return refused(*fault, QString());
    if (v.typeId() == QMetaType::QByteArray) return refused(*fault, QString::fromLatin1(shown));
    // Any other refused variant is shown as its number's readable form, for instance an infinite
    // double.
    return refused(*fault, readableAmount(v.toDouble()));
}

StoredAmount storedOrRead(const std::optional<QVariant>& stored, double read, bool whole) {
    // A stored value is present only where an earlier reading refused it, so it is tested again;
    // otherwise the read number is taken as sound.
    return stored ? storedAmount(*stored, whole) : StoredAmount(read);
}

QString shownStoredAmount(const StoredAmount& amount, int decimals) {
    // For example, a sound 1234.5 with decimals 2 goes through greek::formatFixed, while a refused
    // «12a,5» is shown exactly as stored.
    return amount.sound() ? greek::formatFixed(amount.value, decimals, true) : amount.asStored;
}

QString unreadAmount(const QString& name, const StoredAmount& amount) {
    // The shared middle part quotes at most kShown (40) characters of the stored text.
    const QString as = QStringLiteral(" έχει αποθηκευτεί ως «") + shortenedText(amount.asStored, kShown) + QStringLiteral("», ");
    // An amount with no fault falls back to textAmount and so gets the plain "not a number"
    // wording.
    switch (amount.fault.value_or(RowFault::textAmount)) {
    case RowFault::noAmount:
    case RowFault::noLineNumber: return name + QStringLiteral(" λείπει από το αρχείο.");
    case RowFault::infiniteAmount: return name + as + QStringLiteral("που δεν είναι πεπερασμένος αριθμός.");
    case RowFault::badLineNumber: return name + as + QStringLiteral("που δεν είναι ακέραιος αριθμός.");
    default: break;
    }
    return name + as + QStringLiteral("που δεν είναι αριθμός.");
}

QString unreadAmountsNotice(const QStringList& lines, int shown) {
    // No lines give an empty notice, not a heading alone.
    if (lines.isEmpty()) return {};
    QStringList out{QStringLiteral("Βρέθηκαν ποσά που δεν διαβάζονται ως αριθμοί: εμφανίζονται όπως είναι αποθηκευμένα και "
                                   "δεν περιλαμβάνονται σε κανένα σύνολο ή υπόλοιπο, ούτε υπολογίζεται κάτι από αυτά:")};
    // For example, 13 lines with shown 10 give the heading, the first 10 lines, then a line
    // counting the other 3.
    out << lines.mid(0, shown);
    if (lines.size() > shown) out << QStringLiteral("και άλλα %1").arg(lines.size() - shown);
    return out.join(u'\n');
}

QString typeTheRightAmount() { return QStringLiteral("Πληκτρολογήστε τη σωστή τιμή για να γίνει η αποθήκευση."); }

}  // namespace vlt
