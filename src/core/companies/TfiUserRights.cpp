/*
 * Builds the editor of one user: the name, a masked password and a three-level radio group that
 * starts on the third level. A new user is edited on a fresh window; an existing one first goes
 * through LoadUser, which locks the name. btSaveClick does not rely on which path filled the form.
 * It looks the name up in storage on each save, asks before overwriting an existing user, stores
 * through users::storeUser and accepts only after the store succeeds. A DbError is shown and keeps
 * the window open.
 */
#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiUserRights.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Session.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "core/companies/Users.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt {

TfiUserRights::TfiUserRights(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiUserRights"));
    setWindowTitle(QStringLiteral("Χαρακτηριστικά Χρήστη"));

    edUserName = new QLineEdit(this);
    edUserName->setObjectName(QStringLiteral("edUserName"));
    // Names longer than 50 characters cannot be typed.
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
    // Index 2 is stored as "V" by users::rightsOfIndex.
    rgRights->setItemIndex(2);

    btSave = makeButton(this, QStringLiteral("btSave"), QStringLiteral("Αποθήκευση Χαρακτηριστκών Χρήστη"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Όνομα Χρήστη :"), edUserName);
    form->addRow(QStringLiteral("Κωδικός Πρόσβασης :"), edPassword);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(rgRights);
    layout->addLayout(buttonRow({btSave, btExit}));

    connect(btSave, &QPushButton::clicked, this, &TfiUserRights::btSaveClick);
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
    edUserName->installEventFilter(this);
    edPassword->installEventFilter(this);
    setTabOrder(edUserName, edPassword);
    edUserName->setFocus();
}

void TfiUserRights::LoadUser(const QString& userName, const QString& rights) {
    edUserName->setText(userName);
    // The name is the row's key, so it is locked and shown on grey; focus goes to the password,
    // the first field that can still be edited.
    edUserName->setReadOnly(true);
    QPalette pal = edUserName->palette();
    pal.setColor(QPalette::Base, QColor(Qt::lightGray));
    edUserName->setPalette(pal);
    edPassword->clear();
    // An unknown level letter selects the third entry.
    rgRights->setItemIndex(users::indexOfRights(rights));
    edPassword->setFocus();
}

void TfiUserRights::btSaveClick() {
    const QString name = edUserName->text();
    const QString typed = edPassword->text();
    try {
        // The lookup happens at save time, so a new-user form whose name is already stored leads
        // to the overwrite question rather than a second insert.
        const bool exists = users::findUser(dmTables(), name).has_value();
        // Only a new user must have a password; for an existing one an empty field reaches
        // storeUser, which then leaves the stored hash as it is.
        if (!exists && typed.isEmpty()) {
            Dialogs::message(users::emptyPasswordMessage(), Icon::Information, this);
            return;
        }
        // Answering No returns with the window open and the typed values kept.
        if (exists && Dialogs::ask(users::userExistsQuestion(), Buttons::YesNo, this) != Answer::Yes) return;
        // The radio index becomes the stored letter: 0 gives "D", 1 gives "I", any other gives
        // "V".
        users::storeUser(dmTables(), name, typed, users::rightsOfIndex(rgRights->ItemIndex()));
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    accept();
}

bool TfiUserRights::eventFilter(QObject* watched, QEvent* event) {
    // Key presses of both edits go to handleEntryKey with btSaveClick as its action; an event it
    // reports as handled is consumed here.
    if ((watched == edUserName || watched == edPassword) && handleEntryKey(*this, event, [this] { btSaveClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
