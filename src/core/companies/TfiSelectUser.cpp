#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiSelectUser.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/companies/Users.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/StringGrid.h"

namespace vlt {

TfiSelectUser::TfiSelectUser(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiSelectUser"));
    setWindowTitle(QStringLiteral("Επιλογή Χειριστή Εταιρείας"));
    resize(420, 360);

    auto* gbUsers = new QGroupBox(QStringLiteral("Διαθέσιμοι Χειριστές"), this);
    gbUsers->setObjectName(QStringLiteral("gbUsers"));
    sgSelectUsers = makeGrid(gbUsers, QStringLiteral("sgSelectUsers"), {QStringLiteral("Χειριστής"), QStringLiteral("Επίπεδο")});
    sgSelectUsers->setColWidth(0, 240);
    auto* inner = new QVBoxLayout(gbUsers);
    inner->addWidget(sgSelectUsers);

    btSelect = makeButton(this, QStringLiteral("btSelect"), QStringLiteral("Επιλογή Χειριστή"));
    btSelect->setDefault(true);
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbUsers, 1);
    layout->addLayout(buttonRow({btSelect, btExit}));

    std::vector<QStringList> rows;
    try {
        for (const users::UserEntry& u : users::listUsers(dmTables())) rows.push_back({u.UserName, u.Rights});
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
    }
    sgSelectUsers->setRows(std::move(rows));

    connect(btSelect, &QPushButton::clicked, this, &TfiSelectUser::btSelectClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(sgSelectUsers, &StringGrid::doubleClicked, this, &TfiSelectUser::btSelectClick);
    sgSelectUsers->installEventFilter(this);
    sgSelectUsers->setFocus();
}

QString TfiSelectUser::SelectedUserName() const {
    if (sgSelectUsers->rowCount() <= sgSelectUsers->fixedRows()) return {};
    return sgSelectUsers->cell(0, sgSelectUsers->row());
}

bool TfiSelectUser::selectUser(const QString& userName) {
    for (int r = sgSelectUsers->fixedRows(); r < sgSelectUsers->rowCount(); ++r) {
        if (sgSelectUsers->cell(0, r) == userName) {
            sgSelectUsers->setRow(r);
            return true;
        }
    }
    return false;
}

void TfiSelectUser::btSelectClick() {
    if (SelectedUserName().isEmpty()) return;
    accept();
}

bool TfiSelectUser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sgSelectUsers && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btSelectClick();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
