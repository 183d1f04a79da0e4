#pragma once
// Access levels and the rights gate. A user has one level letter: "D" every task, "I" every
// task but deletions, "V" browsing only. Deleting needs "D", creating or changing needs "I".
#include <QString>

class QWidget;

namespace vlt {

// The refusal every gate shows.
QString rightsRefusalMessage();

// The level a stored letter stands for: "D", "I" or "V". An empty, unknown or lower-case letter
// counts as the lowest level "V", so that a damaged or hand-edited user row never gains rights.
QString effectiveRights(const QString& stored);

// True when a user with the stored letter may run an operation that needs `required` ("D" or
// "I"): the levels sort D < I < V, and a level passes every gate at or after its own letter.
bool rightsAllow(const QString& stored, const QString& required);

// The gate on the signed-in user: true to go on; otherwise shows the refusal and returns false.
bool RightsGate(const QString& required, QWidget* parent = nullptr);
// The letters the gates ask for: to add or change, and to delete.
inline QString insertRight() { return QStringLiteral("I"); }
inline QString deleteRight() { return QStringLiteral("D"); }

// The user name with the privileges of the administrator (exact, case-sensitive).
inline QString adminUserName() { return QStringLiteral("admin"); }
bool currentUserIsAdmin();
// The gate of the commands kept for "admin": true for "admin"; otherwise the refusal.
bool AdminGate(QWidget* parent = nullptr);

}  // namespace vlt
