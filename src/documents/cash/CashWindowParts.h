#pragma once
// What the cash book and the counterparty window do alike: their company-branch list, the
// movement dialog's fields as a write's input, and the asked deletion of a shown row.
#include <QList>
#include <optional>

#include "documents/movements/MovementBook.h"

class QComboBox;
class QWidget;

namespace vlt::documents {

class TfiNewKinisiTameioy;

// The company branches of the active fiscal year (AA, Descr) after the list's first two items
// ("Έδρα", "Συνολικά (Έδρα + Υποκαταστήματα)"); codes gets their AA in the same order.
void loadCompanyBranches(QWidget* owner, QComboBox* list, QList<int>& codes);
// The company branch chosen in that list: none for "Συνολικά", 0 for the head office, else the
// branch's AA.
std::optional<int> chosenCompanyBranch(const QComboBox* list, const QList<int>& codes);
// The dialog's fields as a write's input (the cheque's fields only outside the cash mode).
movements::MovementInput movementInput(const TfiNewKinisiTameioy& d);
// Asks whether to delete the row and deletes it; false when the user said no or the storage
// failed (the window then shows the rows as they are).
bool askAndDeleteMovement(QWidget* owner, const movements::SynalagRec& r);

}  // namespace vlt::documents
