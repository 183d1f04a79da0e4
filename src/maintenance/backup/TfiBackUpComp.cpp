/*
 * Builds the two windows that back up and restore the open company, and runs their buttons.
 * TCompanyCopyWindow lays out the folder box, its chooser and an exit button, and each subclass
 * inserts its own action button before exit. chosenFolder hands the typed path, with '/'
 * separators, to the functions of CompanyBackup.h. The restore click runs in order: find the
 * backup, ask, check it, ask again when it has no mark, restore, reopen the company, then either
 * settle the restore or put the earlier company back. CopyError and DbError are caught, and their
 * text is shown under the failure message.
 */
#include "maintenance/backup/TfiBackUpComp.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/companies/CompanyOpen.h"
#include "core/companies/CompanyStore.h"
#include "core/startup/CompanyWork.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "maintenance/backup/CompanyBackup.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::maintenance {

TCompanyCopyWindow::TCompanyCopyWindow(const QString& objectName, const QString& caption, const QString& label,
                                       QWidget* parent)
    : QDialog(parent) {
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    lbDrive = new QLabel(label, this);
    lbDrive->setObjectName(QStringLiteral("lbDrive"));
    layout->addWidget(lbDrive);
    auto* row = new QHBoxLayout;
    cbDrive = new QLineEdit(this);
    cbDrive->setObjectName(QStringLiteral("cbDrive"));
    cbDrive->setMinimumWidth(320);
    // Starts at the home folder in the platform's separators; chosenFolder converts it back to '/'
    // before the path reaches the backup code.
    cbDrive->setText(QDir::toNativeSeparators(QDir::homePath()));
    btChooseFolder = new QPushButton(QStringLiteral("..."), this);
    btChooseFolder->setObjectName(QStringLiteral("btChooseFolder"));
    // Not auto-default, so Enter in the folder box does not press the chooser.
    btChooseFolder->setAutoDefault(false);
    setPickerOf(btChooseFolder, cbDrive, true);
    row->addWidget(cbDrive, 1);
    row->addWidget(btChooseFolder);
    layout->addLayout(row);
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    btExit = new QPushButton(QStringLiteral("Έξοδος"), this);
    btExit->setObjectName(QStringLiteral("btExit"));
    btExit->setAutoDefault(false);
    m_buttons->addWidget(btExit);
    layout->addLayout(m_buttons);
    connect(btChooseFolder, &QPushButton::clicked, this, [this] { chooseFolder(); });
    connect(btExit, &QPushButton::clicked, this, &QDialog::reject);
    setClosesWindow(btExit);
}

QPushButton* TCompanyCopyWindow::addActionButton(const QString& objectName, const QString& caption) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    // Index 1 is after the stretch and before Έξοδος, so one call per window gives the row
    // stretch, action, exit; a second call would land before the first.
    m_buttons->insertWidget(1, b);
    return b;
}

void TCompanyCopyWindow::chooseFolder() {
    const QString chosen = Dialogs::chooseFolder(windowTitle(), cbDrive->text(), this);
    // A cancelled chooser returns empty and leaves the box as it was.
    if (!chosen.isEmpty()) cbDrive->setText(QDir::toNativeSeparators(chosen));
}

QString TCompanyCopyWindow::chosenFolder() {
    // A blank box opens the chooser once; if that is cancelled too, the empty trimmed text is
    // returned and both click handlers stop there.
    if (cbDrive->text().trimmed().isEmpty()) chooseFolder();
    return QDir::fromNativeSeparators(cbDrive->text().trimmed());
}

TfiBackUpComp::TfiBackUpComp(QWidget* parent)
    : TCompanyCopyWindow(QStringLiteral("fiBackUpComp"), QStringLiteral("BackUp Εταιρείας"),
                         QStringLiteral("Επιλέξτε το δίσκο αποθήκευσης της Εταιρείας"), parent) {
    btBackUp = addActionButton(QStringLiteral("btBackUp"), QStringLiteral("BackUp"));
    connect(btBackUp, &QPushButton::clicked, this, [this] { btBackUpClick(); });
}

void TfiBackUpComp::btBackUpClick() {
    const QString folder = chosenFolder();
    if (folder.isEmpty()) return;
    // written stays empty when a CopyError or DbError is caught, and that is how the code after
    // the wait cursor tells success from failure.
    QString written, failure;
    {
        // Scoped to the copy, so the wait cursor is gone before any message box appears.
        WaitCursor wait;
        try {
            written = backUpCompany(dmTables().db(), session().CurrentCompany.AFM, folder);
        } catch (const CopyError& e) {
            failure = e.detail();
        } catch (const DbError& e) {
            failure = e.message();
        }
    }
    if (written.isEmpty()) {
        Dialogs::error(backupFailedMessage() + QLatin1Char('\n') + failure, this);
        return;
    }
    // Done: the window has nothing left to do.
    Dialogs::message(backupDoneMessage(written), Icon::Information, this);
    // Only a finished backup closes the window; after a failure it stays open for another try.
    accept();
}

TfiRestoreComp::TfiRestoreComp(QWidget* parent)
    : TCompanyCopyWindow(QStringLiteral("fiRestoreComp"), QStringLiteral("Restore Εταιρείας"),
                         QStringLiteral("Επιλέξτε το δίσκο με το backup της Εταιρείας"), parent) {
    btRestore = addActionButton(QStringLiteral("btRestore"), QStringLiteral("Restore"));
    connect(btRestore, &QPushButton::clicked, this, [this] { btRestoreClick(); });
}

void TfiRestoreComp::btRestoreClick() {
    Session& s = session();
    const QString afm = s.CurrentCompany.AFM;
    const QString name = s.CurrentCompany.CompanyName;
    const QString chosen = chosenFolder();
    // With no open company (empty AFM) or no folder, the click does nothing.
    if (chosen.isEmpty() || afm.isEmpty()) return;
    const QString backup = findCompanyBackup(chosen, afm);
    // Without a backup of the company there is nothing to ask about.
    if (backup.isEmpty() || !QFileInfo(backup).isDir()) {
        // When findCompanyBackup gave no path, the chosen folder is named instead.
        Dialogs::error(restoreFailedMessage() + QLatin1Char('\n') + noBackupMessage(backup.isEmpty() ? chosen : backup), this);
        return;
    }
    if (Dialogs::ask(restoreQuestion(afm, name, backup), Buttons::YesNo, this) != Answer::Yes) return;

    TdmTables& dm = dmTables();
    // A backup without a mark cannot be shown complete: restored only when the user says so.
    // Its checks are carried into the restore, which does not run them again.
    CheckedBackup checked;
    {
        // Here success is told by an empty failure string rather than by the result.
        QString failure;
        {
            WaitCursor wait;
            try {
                checked = checkBackupFolder(dm.db(), afm, backup);
            } catch (const CopyError& e) {
                failure = e.detail();
            } catch (const DbError& e) {
                failure = e.message();
            }
        }
        if (!failure.isEmpty()) {
            Dialogs::error(restoreFailedMessage() + QLatin1Char('\n') + failure, this);
            return;
        }
    }
    // Only an Unmarked result gets the second question, whose default is No; a marked backup goes
    // straight on.
    if (checked.kind == BackupKind::Unmarked &&
        Dialogs::ask(unmarkedBackupQuestion(backup), Buttons::YesNoDefaultNo, this) != Answer::Yes)
        return;

    TfiMain* fiMain = TfiMain::instance();
    // The user's counted work is saved now so that reopen can write it back after openCompany,
    // keeping it across the reopen.
    const double minutes = s.CurrentUser.WorkMinutes;
    const int movements = s.CurrentUser.WorkMovementCount;
    // The company is opened again from its folder as it now stands, its tables completed on the
    // way; the user's counted work goes on. Returns the failure, empty when it opened.
    auto reopen = [&]() -> QString {
        try {
            const int category = openCompany(afm, name);
            if (fiMain) fiMain->CompanyBookCategory = category;
            s.CurrentUser.WorkMinutes = minutes;
            s.CurrentUser.WorkMovementCount = movements;
            return {};
        } catch (const DbError& e) {
            // A failed open removes this station's lock on the company; this needs the main
            // window, whose StationId names the lock.
            if (fiMain) removeCompanyLock(dm.db().dataRoot(), afm, fiMain->StationId);
            return e.message();
        }
    };

    QString outcome;  // the message of the run
    bool success = false;
    QString reopenFailure;
    {
        WaitCursor wait;
        RestoreResult restored;
        QString failure;
        bool done = false;
        try {
            // The checked backup is passed so its checks are not repeated; acceptUnmarked is true
            // only for an Unmarked backup, which the user has accepted by now.
            restored = restoreCompany(dm, afm, checked, {}, checked.kind == BackupKind::Unmarked);
            done = true;
        } catch (const CopyError& e) {
            failure = e.detail();
        } catch (const DbError& e) {
            failure = e.message();
        }
        if (done) {
            // Said done only once the restored company opens; else the earlier one comes back.
            const QString notOpened = reopen();
            if (notOpened.isEmpty()) {
                // The journal stays until this call, so a process that ends between the reopen and
                // here is settled at the next start.
                settleRestore(dm, afm);
                success = true;
                outcome = restoreDoneMessage();
                if (!restored.earlierCompany.isEmpty())
                    outcome += QLatin1Char('\n') + restoreKeptAsideMessage(restored.earlierCompany);
                if (!restored.leftInBackup.isEmpty())
                    outcome += QLatin1Char('\n') + leftInBackupMessage(backup, restored.leftInBackup);
            } else {
                try {
                    // A non-empty result names the shared tables that keep the backup's rows; it
                    // is added to the message.
                    const QString stays = putBackEarlierCompany(dm, afm, restored.earlierCompany);
                    outcome = restoreFailedMessage() + QLatin1Char('\n') + restorePutBackMessage(notOpened);
                    if (!stays.isEmpty()) outcome += QLatin1Char('\n') + stays;
                    // The earlier company is back in place, so it is opened again; if that fails,
                    // its reason is shown as a second error.
                    reopenFailure = reopen();
                } catch (const CopyError& e) {
                    // The put-back could not finish; its detail says the next start finishes it,
                    // and the company is not reopened here.
                    outcome = restoreFailedMessage() + QLatin1Char('\n') + notOpened + QLatin1Char('\n') + e.detail();
                }
            }
        } else {
            outcome = restoreFailedMessage() + QLatin1Char('\n') + failure;
            // The company is reopened only when the connection is not bound to afm, as after a
            // failure once the company tables were unbound.
            if (dm.db().boundAfm() != afm) reopenFailure = reopen();
        }
    }
    // Runs whatever the outcome, so the main window shows the company as it now stands.
    if (fiMain) showCompanyState(*fiMain);
    Dialogs::message(outcome, success ? Icon::Information : Icon::Error, this);
    if (!reopenFailure.isEmpty()) Dialogs::error(reopenFailure, this);
}

}  // namespace vlt::maintenance
