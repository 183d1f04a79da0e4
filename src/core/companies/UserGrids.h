#pragma once
// The grids of the user windows: one row a user, his name and level.
#include <QString>
#include <functional>

class QGroupBox;
class QWidget;

namespace vlt {

class StringGrid;

namespace users {

// A grid of users (titles "Χειριστής", "Επίπεδο") filling the group box; the name column is
// nameWidth wide.
StringGrid* makeUsersGrid(QGroupBox* box, const QString& name, int nameWidth);
// Reads every user into the grid, in name order; a storage failure is shown over parent.
void fillUsersGrid(StringGrid& grid, QWidget* parent);
// The name on the current row; empty when the grid has no users.
QString currentUserName(const StringGrid& grid);
// Makes the row of that user current; false when he is not listed. Moving to the row fires the
// grid's clicked(); when the grid stood on it already, sameRow runs instead (when given).
bool selectUserRow(StringGrid& grid, const QString& userName, const std::function<void()>& sameRow = {});

}  // namespace users

}  // namespace vlt
