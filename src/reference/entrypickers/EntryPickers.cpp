/*
 * Runs the branch and activity pickers and reads the rows they leave the cursor on.
 * pickCompanyBranch uses tblYpokat as the caller has it and reports only whether OK was pressed;
 * branchOf then reads the cursor. pickActivity opens tblMskk for the call and copies the chosen
 * row into an ActivityChoice.
 */
#include "reference/entrypickers/EntryPickers.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "platform/Table.h"
#include "reference/entrypickers/TfiMSKK.h"
#include "reference/entrypickers/TfiSelectCompYpok.h"

namespace vlt::entrypickers {

namespace msg {
QString noActiveBranches() { return QStringLiteral("Δεν υπάρχουν ενεργά υποκαταστήματα στην Εταιρεία"); }
}  // namespace msg

bool pickCompanyBranch(QWidget* parent) {
    TfiSelectCompYpok picker(parent);
    return Dialogs::execModal(picker) == QDialog::Accepted;
}

BranchChoice branchOf(const Table& ypokat) {
    BranchChoice b;
    if (!ypokat.hasRow()) return b;
    b.AA = ypokat.asInteger(QStringLiteral("AA"));
    b.Descr = ypokat.asString(QStringLiteral("Descr"));
    b.KatFpaCode = ypokat.asInteger(QStringLiteral("KatFpaCode"));
    b.BookType = ypokat.asInteger(QStringLiteral("BookType"));
    return b;
}

bool pickActivity(QWidget* parent, ActivityChoice& choice) {
    bool picked = false;
    guarded(parent, [&] {
        Table& t = dmTables().tbl(QStringLiteral("tblMskk"));
        OpenForCall open(t);
        TfiMSKK picker(parent);
        if (Dialogs::execModal(picker) != QDialog::Accepted) return;
        ActivityChoice c;
        if (t.hasRow()) {
            // F5 is always copied as its read value, and its stored form is kept as well only when
            // the reading refuses it.
            const StoredAmount f5 = storedAmount(t.value(QStringLiteral("F5")));
            c.F5 = f5.value;
            if (!f5.sound()) c.F5Unread = f5;
            c.F2 = t.asString(QStringLiteral("F2"));
            c.Descr = t.asString(QStringLiteral("Descr"));
        }
        // A fresh choice replaces the caller's one as a whole, so nothing from an earlier pick
        // survives an OK over a table without rows.
        choice = c;
        picked = true;
    });
    return picked;
}

}  // namespace vlt::entrypickers
