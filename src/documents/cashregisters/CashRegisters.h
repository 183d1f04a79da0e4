#pragma once
// The company's fiscal cash registers (table Tamiakes: Code, Descr) without windows: the checks
// of a new register, the writes of the list window and the rename that carries a new code into
// the documents of the active fiscal year (Parastat.TamiakiCode).
//
// A register code is at most 50 characters, the width a document stores, so that a document
// always names its register by the whole code; longer codes are cut to 50 before any check or
// write. Writes check again inside their transaction (another station may have written
// meanwhile) and return the refusal instead of writing. Nothing here shows a message.
//
// Functions on an existing register take its code exactly as the row holds it (read from the
// table); new codes are typed text and are cut as above.
#include <QString>

#include "reference/lists/SharedLists.h"

namespace vlt {
class Database;
}

namespace vlt::cashregisters {

using lists::Outcome;

// The width of a register code (that of Parastat.TamiakiCode) and of a description.
constexpr int kCodeWidth = 50;
constexpr int kDescrWidth = 100;

namespace msg {
QString noCode();
QString noDescr();
QString codeExists();
// The question before a rename: the old and the new code, each in double quotes.
QString renameQuestion(const QString& oldCode, const QString& newCode);
// The report after a rename: how many documents now carry the new code.
QString renameDone(int documents);
// A register that another station removed before this one wrote it.
QString registerGone(const QString& code);
QString noneToDelete();
QString deleteQuestion(const QString& code);
}  // namespace msg

// The code as a register and a document store it.
QString storedCode(const QString& code);

bool cashRegisterExists(Database& db, const QString& code);

// The checks of a new register, in order: empty code, empty description, existing code.
// A code or description of nothing but blanks counts as empty.
Outcome checkNewCashRegister(Database& db, const QString& code, const QString& descr);
// The checks above and the insert, in one transaction.
Outcome insertCashRegister(Database& db, const QString& code, const QString& descr);

// A new code for the register with oldCode is refused (codeExists, field Code) when another
// register already has it; the register's own code is no refusal.
Outcome checkNewCode(Database& db, const QString& oldCode, const QString& newCode);

// A change without new code: the description alone (empty allowed). Refused when the register
// no longer exists.
Outcome changeDescr(Database& db, const QString& code, const QString& descr);

// The rename, in one transaction: the check of the new code, then every document of the active
// fiscal year whose TamiakiCode is exactly oldCode gets newCode (one statement), then the
// register row gets newCode and descr. documents: how many documents were rewritten (0 when
// refused). Documents of other fiscal years keep the old code. A blank new code is refused
// (noCode): the window writes the description alone then.
Outcome renameCashRegister(Database& db, const QString& oldCode, const QString& newCode, const QString& descr,
                           int& documents);

// Deletes the register; documents that name it keep its code.
void deleteCashRegister(Database& db, const QString& code);

}  // namespace vlt::cashregisters
