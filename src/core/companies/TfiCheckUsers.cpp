/*
 * Builds the user-costing dialog: a grid of users and, beside it, one row per company for the user
 * on the current row, with tax number, company name, stored hours and document count. The
 * constructor fills the user grid and then runs sgUsersClick once, so the time grid matches the
 * first row. A click on the user grid, or selectUser, runs it again. sgUsersClick reads the rows
 * through users::userTimeOf and replaces the whole time grid each time.
 */
#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiCheckUsers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/companies/UserGrids.h"
#include "core/companies/Users.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/GreekFormat.h"
#include "platform/Storage.h"
#include "platform/StringGrid.h"

namespace vlt {

TfiCheckUsers::TfiCheckUsers(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiCheckUsers"));
    setWindowTitle(QStringLiteral("Κοστολόγηση Πελατών"));
    resize(900, 480);

    auto* gbUsers = new QGroupBox(QStringLiteral("Ενεργοί Χειριστές"), this);
    gbUsers->setObjectName(QStringLiteral("gbUsers"));
    sgUsers = users::makeUsersGrid(gbUsers, QStringLiteral("sgUsers"), 200);
    auto* gbTime = new QGroupBox(QStringLiteral("Πληροφορίες Χειριστή ανά Εταιρεία"), this);
    gbTime->setObjectName(QStringLiteral("gbUserTime"));
    sgUserTime = makeGrid(gbTime, QStringLiteral("sgUserTime"),
                      {QStringLiteral("ΑΦΜ"), QStringLiteral("Επωνυμία"), QStringLiteral("Ώρες"), QStringLiteral("Κινήσεις")});
    sgUserTime->setColWidth(0, 110);
    sgUserTime->setColWidth(1, 260);
    sgUserTime->setColAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    sgUserTime->setColAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    (new QVBoxLayout(gbTime))->addWidget(sgUserTime);

    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));

    auto* grids = new QHBoxLayout;
    grids->addWidget(gbUsers, 1);
    grids->addWidget(gbTime, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grids, 1);
    layout->addLayout(buttonRow({btExit}));

    connect(sgUsers, &StringGrid::clicked, this, &TfiCheckUsers::sgUsersClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);

    // The users must be filled before sgUsersClick, which reads the name on the current user row;
    // an empty user grid gives an empty name and so an empty time grid.
    users::fillUsersGrid(*sgUsers, this);
    sgUsersClick();
}

QString TfiCheckUsers::currentUserName() const { return users::currentUserName(*sgUsers); }

bool TfiCheckUsers::selectUser(const QString& userName) {
    // selectUserRow is given sgUsersClick as its callback, so a row chosen from code can refresh
    // the time grid as a click does; its bool result is passed through unchanged.
    return users::selectUserRow(*sgUsers, userName, [this] { sgUsersClick(); });
}

void TfiCheckUsers::sgUsersClick() {
    std::vector<QStringList> rows;
    const QString name = currentUserName();
    if (!name.isEmpty()) {
        try {
            for (const users::UserTimeEntry& e : users::userTimeOf(dmTables(), name))
                rows.push_back({e.CompAFMWork, e.CompanyName, shownStoredAmount(e.TimeOn), QString::number(e.KiniseisNbr)});
        } catch (const DbError& e) {
            // After the message, the grid is set to whatever rows were gathered, which is none
            // when the read itself failed.
            Dialogs::error(e.message(), this);
        }
    }
    // setRows replaces every row, so an empty name or a failed read never leaves the previous
    // user's figures on screen.
    sgUserTime->setRows(std::move(rows));
}

}  // namespace vlt
