#pragma once
// The cash-register picker of the document entry window: opens tblTamiakes (when the caller has
// not), places it on the given code, shows the register list without its add, change and delete
// buttons and, on OK, puts the chosen register's Code into `code`; then closes the table again
// when it opened it. False, with `code` unchanged, when nothing was chosen.
#include <QString>

class QWidget;

namespace vlt::cashregisters {

bool pickCashRegister(QWidget* parent, QString& code);

}  // namespace vlt::cashregisters
