/*
 * Helpers shared by TfiUsers and TfiSelectUser for the two-column user grid, with the name in
 * column 0 and the level letter in column 1. They build the grid into its group box, fill it from
 * users::listUsers, read the name on the current row, and move to a user by name, skipping the
 * title rows in every step.
 */
#include "core/companies/UserGrids.h"

#include <QGroupBox>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/companies/Users.h"
#include "core/widgets/EntryKeys.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/StringGrid.h"

namespace vlt::users {

StringGrid* makeUsersGrid(QGroupBox* box, const QString& name, int nameWidth) {
    StringGrid* grid = makeGrid(box, name, {QStringLiteral("Χειριστής"), QStringLiteral("Επίπεδο")});
    grid->setColWidth(0, nameWidth);
    (new QVBoxLayout(box))->addWidget(grid);
    return grid;
}

void fillUsersGrid(StringGrid& grid, QWidget* parent) {
    std::vector<QStringList> rows;
    try {
        for (const UserEntry& u : listUsers(dmTables())) rows.push_back({u.UserName, u.Rights});
    } catch (const DbError& e) {
        Dialogs::error(e.message(), parent);
    }
    // setRows runs even after a failure, so the grid shows no users rather than stale rows.
    grid.setRows(std::move(rows));
}

QString currentUserName(const StringGrid& grid) {
    // A row count no greater than the fixed rows means only titles are shown.
    if (grid.rowCount() <= grid.fixedRows()) return {};
    return grid.cell(0, grid.row());
}

bool selectUserRow(StringGrid& grid, const QString& userName, const std::function<void()>& sameRow) {
    // A linear scan of the data rows; the first exact match of the name wins.
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
        if (grid.cell(0, r) != userName) continue;
        if (r != grid.row()) grid.setRow(r);
        else if (sameRow) sameRow();
        return true;
    }
    return false;
}

}  // namespace vlt::users
