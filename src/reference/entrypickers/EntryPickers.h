#pragma once
// The two pickers the document entry window uses while a document is typed: the company branch
// the document belongs to and the business activity of one line. Both follow the picker
// contract: a modal list over a data-module cursor that ends with OK and the cursor on the
// chosen row, or with Cancel; neither writes its table.
#include <QString>
#include <optional>

#include "core/StoredAmount.h"

class QWidget;

namespace vlt {
class Table;
}

namespace vlt::entrypickers {

// The fields of a branch (a tblYpokat row) that document entry takes.
struct BranchChoice {
    int AA = 0;          // the branch code
    QString Descr;
    int KatFpaCode = 0;  // the branch's VAT category
    int BookType = 0;
};

// The fields of an activity (a tblMskk row) that a document line takes.
struct ActivityChoice {
    double F5 = 0;  // the activity's coefficient
    QString F2;     // the activity code
    QString Descr;
    // The coefficient as stored where the reading refuses it (a text such as «12a», nothing, a
    // number not finite; F5 is then 0 and means nothing); none for one read.
    std::optional<StoredAmount> F5Unread = std::nullopt;
};

namespace msg {
// What document entry says instead of showing the branch picker over a table without rows.
QString noActiveBranches();
}  // namespace msg

// Shows TfiSelectCompYpok over tblYpokat as the caller opened it (index, filter, link) and keeps
// it open. True on OK; the cursor then stands on the chosen branch.
bool pickCompanyBranch(QWidget* parent);
// The branch under the cursor (an all-empty choice when the cursor stands on no row).
BranchChoice branchOf(const Table& ypokat);

// Opens tblMskk (when the caller has not, and then closes it again after), shows TfiMSKK and, on
// OK, reads F5, F2 and Descr of the chosen row into `choice`: empty values when the table has no
// row; F5 through the one test of a stored number (F5Unread). True on OK; `choice` is left as it
// was on Cancel.
bool pickActivity(QWidget* parent, ActivityChoice& choice);

}  // namespace vlt::entrypickers
