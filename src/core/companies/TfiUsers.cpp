/*
 * Manages the users: the left grid lists them, and the right grid lists the companies whose
 * Comps.UserName is the current user's. sgUsersClick keeps the delete button and the company grid
 * in step with the current user row. It runs on a click, through selectUser when the row is
 * already current, from RefreshUsers, and after a hand-over. Each action asks a question or runs a
 * modal child window, writes through the users:: routines, shows any DbError, and then rereads the
 * grids, so they follow storage rather than what was typed.
 */
#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiUsers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Rights.h"
#include "core/Session.h"
#include "core/companies/TfiSelectUser.h"
#include "core/companies/TfiUserRights.h"
#include "core/companies/UserGrids.h"
#include "core/companies/Users.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/StringGrid.h"

namespace vlt {

TfiUsers::TfiUsers(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiUsers"));
    setWindowTitle(QStringLiteral("Διαχείριση Χειριστών"));
    resize(820, 480);

    auto* gbUsers = new QGroupBox(QStringLiteral("Ενεργοί Χειριστές"), this);
    gbUsers->setObjectName(QStringLiteral("gbUsers"));
    sgUsers = users::makeUsersGrid(gbUsers, QStringLiteral("sgUsers"), 200);
    auto* gbComps = new QGroupBox(QStringLiteral("Ενεργές Εταιρείες Χειριστή"), this);
    gbComps->setObjectName(QStringLiteral("gbComps"));
    sgComps = makeGrid(gbComps, QStringLiteral("sgComps"), {QStringLiteral("ΑΦΜ"), QStringLiteral("Επωνυμία")});
    sgComps->setColWidth(0, 110);
    sgComps->setColWidth(1, 280);
    (new QVBoxLayout(gbComps))->addWidget(sgComps);

    btNewUser = makeButton(this, QStringLiteral("btNewUser"), QStringLiteral("Εισαγωγή Χειριστή"));
    btChangeUser = makeButton(this, QStringLiteral("btChangeUser"), QStringLiteral("Μεταβολή Χειριστή"));
    btDeleteUser = makeButton(this, QStringLiteral("btDeleteUser"), QStringLiteral("Διαγραφή Χειριστή"));
    btChangeCompUser = makeButton(this, QStringLiteral("btChangeCompUser"), QStringLiteral("Αλλαγή Χειριστή Εταιρείας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));

    auto* grids = new QHBoxLayout;
    grids->addWidget(gbUsers, 1);
    grids->addWidget(gbComps, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btNewUser, btChangeUser, btDeleteUser}) buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btChangeCompUser);
    buttons->addWidget(btExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttons);

    connect(sgUsers, &StringGrid::clicked, this, &TfiUsers::sgUsersClick);
    connect(sgUsers, &StringGrid::doubleClicked, this, &TfiUsers::btChangeUserClick);
    connect(sgComps, &StringGrid::doubleClicked, this, &TfiUsers::btChangeUserClick);
    connect(btNewUser, &QPushButton::clicked, this, &TfiUsers::btNewUserClick);
    connect(btChangeUser, &QPushButton::clicked, this, &TfiUsers::btChangeUserClick);
    connect(btDeleteUser, &QPushButton::clicked, this, &TfiUsers::btDeleteUserClick);
    connect(btChangeCompUser, &QPushButton::clicked, this, &TfiUsers::btChangeCompUserClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // With no name to keep, RefreshUsers calls sgUsersClick, so the companies and the delete
    // button match the row that is current after the first fill.
    RefreshUsers();
}

QString TfiUsers::currentUserName() const { return users::currentUserName(*sgUsers); }

QString TfiUsers::currentCompanyAfm() const {
    // With only the title rows left there is no company, and the empty AFM stops a hand-over.
    if (sgComps->rowCount() <= sgComps->fixedRows()) return {};
    return sgComps->cell(0, sgComps->row());
}

bool TfiUsers::selectUser(const QString& userName) {
    // Moving to another row fires the grid's clicked(), which is connected to sgUsersClick; when
    // the grid already stands on the row nothing fires, so sgUsersClick is passed to run instead.
    return users::selectUserRow(*sgUsers, userName, [this] { sgUsersClick(); });
}

void TfiUsers::RefreshUsers(const QString& keep) {
    users::fillUsersGrid(*sgUsers, this);
    // When no name was given or it is gone, the companies are reread for whichever row is current
    // after the refill.
    if (keep.isEmpty() || !selectUser(keep)) sgUsersClick();
}

void TfiUsers::sgUsersClick() {
    const QString name = currentUserName();
    // Delete is disabled with no user or on the admin; btDeleteUserClick checks the admin again,
    // because it can be reached while the button is in any state.
    btDeleteUser->setEnabled(!name.isEmpty() && name != adminUserName());
    std::vector<QStringList> rows;
    if (!name.isEmpty()) {
        try {
            for (const users::CompanyEntry& c : users::companiesOf(dmTables(), name)) rows.push_back({c.Afm, c.CompName});
        } catch (const DbError& e) {
            Dialogs::error(e.message(), this);
        }
    }
    sgComps->setRows(std::move(rows));
}

void TfiUsers::btNewUserClick() {
    TfiUserRights editor(this);
    // The name typed in the editor, read while the local editor still exists, becomes the row to
    // select, so the new user ends up current.
    if (Dialogs::execModal(editor) == QDialog::Accepted) RefreshUsers(editor.edUserName->text());
}

void TfiUsers::btChangeUserClick() {
    const QString name = currentUserName();
    if (name.isEmpty()) return;
    std::optional<users::UserEntry> u;
    try {
        // The user is reread so the editor shows the stored level, not the grid's copy.
        u = users::findUser(dmTables(), name);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    // The user is no longer stored, so the list is refreshed and the editor is not opened.
    if (!u) {
        RefreshUsers();
        return;
    }
    TfiUserRights editor(this);
    editor.LoadUser(u->UserName, u->Rights);
    // Keeping the name holds the row on the changed user; sgUsersClick runs through selectUser
    // either way.
    if (Dialogs::execModal(editor) == QDialog::Accepted) RefreshUsers(name);
}

void TfiUsers::btDeleteUserClick() {
    const QString name = currentUserName();
    if (name.isEmpty()) return;
    // The name is compared with adminUserName(), the same check that disables the button.
    if (name == adminUserName()) {
        Dialogs::message(users::adminCannotBeDeletedMessage(), Icon::Information, this);
        return;
    }
    if (Dialogs::ask(users::deleteQuestion(name), Buttons::YesNo, this) != Answer::Yes) return;
    try {
        users::deleteUser(dmTables(), name);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    // The list is reread even after a failure, and with no name kept, since the deleted row should
    // disappear.
    RefreshUsers();
}

void TfiUsers::btChangeCompUserClick() {
    const QString afm = currentCompanyAfm();
    if (afm.isEmpty()) return;  // the user has no company to hand over
    TfiSelectUser picker(this);
    if (Dialogs::execModal(picker) != QDialog::Accepted) return;
    const QString chosen = picker.SelectedUserName();
    // The picker accepts only with a name, so this guards against an empty name reaching storage.
    if (chosen.isEmpty()) return;
    try {
        users::handOverCompany(dmTables(), afm, chosen);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    // The companies are reread for the current user, so a company handed to someone else drops off
    // the list.
    sgUsersClick();
}

}  // namespace vlt
