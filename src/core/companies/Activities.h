#pragma once
// The company's activities: the rows of its table Mskk (activity code, description, kind and the
// two profit coefficients). The table has no key: its rows stay in the order they were added,
// and a row is named by its hidden row number. No widgets here: the activity editor and the
// company window gather the input and call these.
//
// Every routine works on the company bound to the data module and throws DbError on a storage
// failure. None of them uses the component tblMskk, so a caller's cursor on it is not moved.
#include <QList>
#include <QString>
#include <optional>

#include "core/StoredAmount.h"

namespace vlt {

class TdmTables;

// One Mskk row.
struct ActivityRec {
    qint64 RowNo = 0;  // the hidden row number; 0 for a row not stored yet
    QString Descr;     // description (100)
    QString F2;        // activity code (ΚΑΔ), 20 characters
    QString F3;        // kind as a whole number in text: "1".."4", or empty
    double F4 = 0;     // profit coefficient of purchases
    double F5 = 0;     // profit coefficient of sales
    // A coefficient as stored where the reading refuses it (a text such as «12a», nothing, a number
    // not finite; F4 or F5 is then 0 and means nothing); none for one read. A change keeps it as
    // the row holds it.
    std::optional<StoredAmount> F4Unread = std::nullopt;
    std::optional<StoredAmount> F5Unread = std::nullopt;

    bool operator==(const ActivityRec&) const = default;
};

// What the activity editor offers for a save.
struct ActivityInput {
    QString Descr;
    QString Code;
    int Kind = 0;        // 1..4 after the chosen item, 0 when none is chosen
    double Agora = 0;    // purchases coefficient
    double Pwlisi = 0;   // sales coefficient
    QString Job;         // the hidden profession text, stored as the kind of a row without code
    // A coefficient loaded as stored where the reading refuses it, untouched: kept as stored.
    std::optional<StoredAmount> AgoraUnread = std::nullopt;
    std::optional<StoredAmount> PwlisiUnread = std::nullopt;
};

namespace activities {

// Width of the code column (Mskk.F2).
inline constexpr int kCodeWidth = 20;

// The editor's three refusals and the window's question before a deletion.
QString noDescrMessage();
QString noKindMessage();
QString noJobMessage();
QString deleteQuestion();

// The message that refuses the save, in the order of the checks (description, then a code
// without a kind, then neither a code nor a sales coefficient), or an empty text. A sales
// coefficient kept as stored counts as given when its stored form shows something.
QString saveRefusal(const ActivityInput& in);
// The row a save writes: with a code, F2 the code (cut to the column) and F3 the kind number;
// without one, F2 empty and F3 the profession text. The coefficients as given, one kept as stored
// with it (F4Unread, F5Unread).
ActivityRec rowOf(const ActivityInput& in);

// The company's activities in the order they were added, each coefficient through the one test
// of a stored number (never read as 0 or as the number a text's first characters make).
QList<ActivityRec> list(TdmTables& dm);
// Whether the company has any activity.
bool any(TdmTables& dm);
// Appends a row; returns its row number.
qint64 add(TdmTables& dm, const ActivityRec& row);
// Rewrites the columns of the row numbered rowNo, but a coefficient kept as stored (F4Unread,
// F5Unread), which stays as the row holds it; false when there is no such row. A new row (add)
// has no stored coefficient to keep: such a one takes the column's default.
bool change(TdmTables& dm, qint64 rowNo, const ActivityRec& row);
// Deletes the row numbered rowNo; false when there is no such row.
bool remove(TdmTables& dm, qint64 rowNo);

}  // namespace activities

}  // namespace vlt
