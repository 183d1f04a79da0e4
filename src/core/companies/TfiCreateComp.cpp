/*
 * Builds the dialog that either creates a company or renames the one under a Comps cursor;
 * RenameMode, fixed in the constructor, decides which. btCreateClick does the work. In rename mode
 * it trims the name and writes it through renameCurrentCompany on the cursor set by
 * setRenameTarget. Otherwise it checks tax number and name with newCompanyProblem and calls
 * createCompany. The window accepts only after a successful write; a refusal or a DbError shows a
 * message and leaves it open.
 */
#include "core/widgets/EntryKeys.h"
#include "core/companies/TfiCreateComp.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/companies/CompanyStore.h"
#include "core/widgets/QxEdits.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/Table.h"
#include "platform/WaitCursor.h"

namespace vlt {

TfiCreateComp::TfiCreateComp(bool renameMode, QWidget* parent) : QDialog(parent), RenameMode(renameMode) {
    setObjectName(QStringLiteral("fiCreateComp"));
    setWindowTitle(renameMode ? QStringLiteral("Μετονομασία Εταιρείας") : QStringLiteral("Δημιουργία Εταιρείας"));

    edAfm = new TEditAFM(this);
    edAfm->setObjectName(QStringLiteral("edAfm"));
    edAfm->setMaxLength(12);
    // In rename mode the tax number cannot be edited, and focus starts on the name instead.
    edAfm->setEnabled(!renameMode);
    edCompName = new QLineEdit(this);
    edCompName->setObjectName(QStringLiteral("edCompName"));
    edCompName->setMaxLength(100);
    edCompName->setMinimumWidth(420);

    btCreate = makeButton(this, QStringLiteral("btCreate"), renameMode ? QStringLiteral("Μετονομασία") : QStringLiteral("Δημιουργία Εταιρείας"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος    "));

    auto* form = new QFormLayout;
    form->addRow(new QLabel(QStringLiteral("Α.Φ.Μ. :"), this), edAfm);
    form->addRow(new QLabel(QStringLiteral("Επωνυμία :"), this), edCompName);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttonRow({btCreate, btExit}));

    connect(btCreate, &QPushButton::clicked, this, &TfiCreateComp::btCreateClick);
    connect(btExit, &QPushButton::clicked, this, &TfiCreateComp::btExitClick);
    setClosesWindow(btExit);
    edAfm->installEventFilter(this);
    edCompName->installEventFilter(this);
    (renameMode ? static_cast<QWidget*>(edCompName) : edAfm)->setFocus();
}

void TfiCreateComp::setRenameTarget(Table& comps) {
    m_comps = &comps;
    edAfm->setText(comps.asString(QStringLiteral("Afm")));
    edCompName->setText(comps.asString(QStringLiteral("CompName")));
}

void TfiCreateComp::btCreateClick() {
    const QString name = edCompName->text();
    if (RenameMode) {
        if (name.trimmed().isEmpty()) {
            Dialogs::message(noCompanyNameMessage(), Icon::Information, this);
            return;
        }
        // Without a prior setRenameTarget there is no cursor, and the click does nothing.
        if (!m_comps) return;
        try {
            renameCurrentCompany(*m_comps, name.trimmed());
        } catch (const DbError& e) {
            Dialogs::error(e.message(), this);
            return;
        }
        accept();
        return;
    }
    // Only the tax number is trimmed here; the name reaches newCompanyProblem and createCompany
    // exactly as typed.
    const QString afm = edAfm->text().trimmed();
    try {
        const QString problem = newCompanyProblem(afm, name);
        if (!problem.isEmpty()) {
            Dialogs::message(problem, Icon::Information, this);
            return;
        }
        // The wait cursor is created only after the checks pass, and it lives until the try block
        // ends, whether createCompany returns or throws.
        WaitCursor cursor;
        createCompany(afm, name, StationId);
    } catch (const DbError& e) {
        Dialogs::error(e.message(), this);
        return;
    }
    accept();
}

void TfiCreateComp::btExitClick() { reject(); }

bool TfiCreateComp::eventFilter(QObject* watched, QEvent* event) {
    // Both edits route their keys through handleEntryKey with btCreateClick as the action. Keys it
    // does not take, and events of any other watched object, go on to QDialog.
    if ((watched == edAfm || watched == edCompName) && handleEntryKey(*this, event, [this] { btCreateClick(); }))
        return true;
    return QDialog::eventFilter(watched, event);
}

}  // namespace vlt
