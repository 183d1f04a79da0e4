#pragma once
// A record's amount as it stands: what a window shows of a stored amount (a price, a quantity, a
// figure of an asset) and what its save writes back. It is read through the one test of a stored
// number (storedNumberFault, core/DamagedRows.h): a sound one is the amount; any other (a text
// such as an older version or another program leaves, «12a,5»; bytes; nothing; a number not
// finite) is no amount the program reads. It is shown as it stands, never as 0 or as the number
// its first characters make, and a save keeps it as stored while the clerk leaves it alone
// (TEditReal::setStored), or refuses by name where it cannot (a figure another is worked out
// from). A number beyond the amount limit is a number read: what holds it to the limit (a field's
// exit check, a store's check of its bounds) refuses it by name as before.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/DamagedRows.h"

namespace vlt {

class Row;

struct StoredAmount {
    double value = 0;               // the amount; 0 when the reading refuses what is stored
    std::optional<RowFault> fault;  // why the reading refuses it; none when sound
    QString asStored;               // what is stored, as a field shows it, when the reading refuses it

    StoredAmount() = default;
    // A sound amount: one typed, worked out, or read.
    StoredAmount(double amount) : value(amount) {}

    bool sound() const { return !fault; }
    bool operator==(const StoredAmount&) const = default;
};

// The amount column i of r holds, or in v as a row gives it whole (Row::value, a table's cell).
// What a refused one shows: a text whole as stored, a number not finite its readable form
// ("άπειρο", "μη ορισμένη τιμή"), nothing as an empty text, bytes as "BLOB". Where `whole` the
// number is a whole one (a count): a real, or a text that is no integer, is refused as well.
StoredAmount storedAmount(const Row& r, int i, bool whole = false);
StoredAmount storedAmount(const QVariant& v, bool whole = false);

// A record's amount as read beside what is stored where the reading refused it (none where it
// read): the stored one when there is one, else the amount read.
StoredAmount storedOrRead(const std::optional<QVariant>& stored, double read, bool whole = false);

// The amount as windows, grids and printouts show it: a sound one with two decimals (or
// `decimals`) grouped in thousands ("1.234,50"), one the reading refuses as it stands.
QString shownStoredAmount(const StoredAmount& amount, int decimals = 2);

// What is wrong with a stored amount the reading refuses, after what names it: «Η τιμή μονάδας
// του είδους έχει αποθηκευτεί ως «12a,5», που δεν είναι αριθμός.»; of a whole number «..., που δεν
// είναι ακέραιος αριθμός.»; ends with a full stop.
QString unreadAmount(const QString& name, const StoredAmount& amount);
// The one notice of the records a window or a printout shows with an amount the reading refuses,
// a line each (what names the record, ": ", then unreadAmount): each such amount is shown as it
// stands and added to no total or balance, nor is any figure worked out of it. The first `shown`
// lines, then how many more; empty when there are none.
QString unreadAmountsNotice(const QStringList& lines, int shown = 10);
// What a window that cannot keep such an amount asks of the clerk, after unreadAmount: «Πληκτρολογήστε
// τη σωστή τιμή για να γίνει η αποθήκευση.»
QString typeTheRightAmount();

}  // namespace vlt
