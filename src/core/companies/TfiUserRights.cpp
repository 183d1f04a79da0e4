#include "core/companies/TfiUserRights.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/companies/RadioGroupBox.h"
#include "core/companies/Users.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt {

TfiUserRights::TfiUserRights(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiUserRights"));
    setWindowTitle(QStringLiteral("Χαρακτηριστικά Χρήστη"));

    edUserName = new QLineEdit(this);
    edUserName->setObjectName(QStringLiteral("edUserName"));
    edUserName->setMaxLength(50);
    edPassword = new QLineEdit(this);
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    rgRights = new TRadioGroupBox(QStringLiteral("Δικαιώματα Χρήστη"),
                                  {QStringLiteral("Ανώτερο (επιτρέπει όλες τις εργασίες)"),
                                   QStringLiteral("Μέσο (επιτρέπει όλες τις εργασίες εκτός από διαγραφές)"),
                                   QStringLiteral("Κατώτερο (επιτρέπει μόνο εμφάνιση - περιήγηση)")},
                                  this);
    rgRights->setObjectName(QStringLiteral("rgRights"));
    rgRights->setItemIndex(2);

    btSave = new QPushButton(QStringLiteral("Αποθήκευση Χαρακτηριστκών Χρήστη"), this);
    btSave->setObjectName(QStringLiteral("btSave"));
    btExit = new QPushButton(QStringLiteral("Έξοδος    "), this);
    btExit->setObjectName(QStringLiteral("btExit"));
    for (QPushButton* b : {btSave, btExit}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Όνομα Χρήστη :"), edUserName);
    form->addRow(QStringLiteral("Κωδικός Πρόσβασης :"), edPassword);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btExit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rgRights);
    layout->addLayout(buttons);

    connect(btSave, &QPushButton::clicked, this, &TfiUserRights::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    edUserName->installEventFilter(this);
    edPassword->installEventFilter(this);
    setTabOrder(edUserName, edPassword);
    edUserName->setFocus();
}

void TfiUserRights::LoadUser(const QString& userName, const QString& rights) {
    edUserName->setText(userName);
    edUserName->setReadOnly(true);
    QPalette pal = edUserName->palette();
    pal.setColor(QPalette::Base, QColor(Qt::lightGray));
    edUserName->setPalette(pal);
    edPassword->clear();
    rgRights->setItemIndex(users::indexOfRights(rights));
    edPassword->setFocus();
}

void TfiUserRights::btSaveClick() {
    const QString name = edUserName->text();
    const QString typed = edPassword->text();
    try {
        const bool exists = users::findUser(dmTables(), name).has_value();
        if (!exists && typed.isEmpty()) {
            Dialogs::message(users::emptyPasswordMessage(), Icon::Information, this);
            return;
        }
        if (exists && Dialogs::ask(users::userExistsQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        users::storeUser(dmTables(), name, typed, users::rightsOfIndex(rgRights->ItemIndex()));
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    accept();
}

bool TfiUserRights::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == edUserName || watched == edPassword)) {
        const auto* ke = static_cast<QKeyEvent*>(event);
        // A key pressed with Ctrl as its only modifier is left to the edit.
        if (ke->modifiers() == Qt::ControlModifier) return QDialog::eventFilter(watched, event);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down: focusNextChild(); return true;  // the Enter character goes no further
        case Qt::Key_Up: focusPreviousChild(); return true;
        case Qt::Key_F2: btSaveClick(); return true;
        case Qt::Key_Escape: reject(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
