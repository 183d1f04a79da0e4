/*
 * Builds the picker of a user: a grid of users, filled once here through the shared user-grid
 * helpers, with a default choose button and an exit button. Every way of choosing (the button, a
 * double click, or Enter on the grid caught by the event filter) goes through btSelectClick. It
 * accepts only when the current row gives a name, so with no users listed the window stays open.
 * The caller reads SelectedUserName after Accepted.
 */
#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiSelectUser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/companies/UserGrids.h"
#include "core/widgets/QxEdits.h"
#include "platform/StringGrid.h"

namespace vlt {

TfiSelectUser::TfiSelectUser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectUser"));
    setWindowTitle(QStringLiteral("Επιλογή Χειριστή Εταιρείας"));
    resize(420, 360);

    auto* gbUsers = new QGroupBox(QStringLiteral("Διαθέσιμοι Χειριστές"), this);
    gbUsers->setObjectName(QStringLiteral("gbUsers"));
    sgSelectUsers = users::makeUsersGrid(gbUsers, QStringLiteral("sgSelectUsers"), 240);

    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Χειριστή"));
    btSelect->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbUsers, 1);
    layout->addLayout(buttonRow({btSelect, btExit}));

    // The grid is read only here; a storage failure shows an error over this window and leaves the
    // grid with no user rows.
    users::fillUsersGrid(*sgSelectUsers, this);

    connect(btSelect, &QPushButton::clicked, this, &TfiSelectUser::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    connect(sgSelectUsers, &StringGrid::doubleClicked, this, &TfiSelectUser::btSelectClick);
    sgSelectUsers->installEventFilter(this);
    opensOnGrid(*this, sgSelectUsers);
}

QString TfiSelectUser::SelectedUserName() const { return users::currentUserName(*sgSelectUsers); }

bool TfiSelectUser::selectUser(const QString& userName) { return users::selectUserRow(*sgSelectUsers, userName); }

void TfiSelectUser::btSelectClick() {
    // An empty name means the grid holds only its title rows, so there is nothing to accept.
    if (SelectedUserName().isEmpty()) return;
    accept();
}

bool TfiSelectUser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgSelectUsers && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true consumes Enter, so the grid does not also act on the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btSelectClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
