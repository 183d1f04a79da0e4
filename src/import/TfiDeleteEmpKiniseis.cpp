/*
 * Builds the dialog that asks for a date range and removes the documents imported from the
 * commercial program within it. The button first requires both dates, then asks the user to
 * confirm. It then passes the database, the current company's fiscal-year code and both DateStr
 * values to deleteImported. One of three outcomes is shown: a refusal for documents awaiting
 * myDATA, a refusal for documents carrying a MARK, or the number removed, which is also kept in
 * LastDeleted.
 */
#include "import/TfiDeleteEmpKiniseis.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/widgets/EntryKeys.h"
#include "core/widgets/QxEdits.h"
#include "import/DocumentImport.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"
#include "platform/WaitCursor.h"

namespace vlt::import {

TfiDeleteEmpKiniseis::TfiDeleteEmpKiniseis(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fiDeleteEmpKiniseis"));
    setWindowTitle(QStringLiteral("Διαγραφή Κινήσεων από Εμπορικό"));
    edStartDate = new TMaskEditDate(this);
    edStartDate->setObjectName(QStringLiteral("edStartDate"));
    edEndDate = new TMaskEditDate(this);
    edEndDate->setObjectName(QStringLiteral("edEndDate"));
    btDeleteKiniseis = makeButton(this, QStringLiteral("btDeleteKiniseis"), QStringLiteral("Διαγραφή Κινήσεων"));
    btExit = makeButton(this, QStringLiteral("btExit"), QStringLiteral("Έξοδος"));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Να διαγραφούν οι κινήσεις που έχουν εισαχθεί από Εμπορικό από :"), this), 0, 0);
    g->addWidget(edStartDate, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Έως :"), this), 0, 2);
    g->addWidget(edEndDate, 0, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addLayout(buttonRow({btDeleteKiniseis, btExit}));

    // In the date fields Enter and Down move to the next control, Up to the previous; Esc closes.
    auto* keys = new EntryKeys(this, {});
    for (QWidget* w : std::initializer_list<QWidget*>{edStartDate, edEndDate}) keys->watch(w);
    connect(btDeleteKiniseis, &QPushButton::clicked, this, &TfiDeleteEmpKiniseis::btDeleteKiniseisClick);
    connect(btExit, &QPushButton::clicked, this, &TfiDeleteEmpKiniseis::btExitClick);
    setClosesWindow(btExit);
    edStartDate->setFocus();
}

void TfiDeleteEmpKiniseis::btExitClick() { reject(); }

void TfiDeleteEmpKiniseis::btDeleteKiniseisClick() {
    // The start date is tested first, so with both dates empty only noStartDate is shown.
    if (edStartDate->DateStr().isEmpty()) {
        Dialogs::message(msg::noStartDate(), Icon::Warning, this);
        return;
    }
    if (edEndDate->DateStr().isEmpty()) {
        Dialogs::message(msg::noEndDate(), Icon::Warning, this);
        return;
    }
    DeleteImported();
}

void TfiDeleteEmpKiniseis::DeleteImported() {
    // The question shows the dates as typed (text()), while deleteImported receives their DateStr
    // form.
    if (Dialogs::ask(msg::deleteImportedQuestion(edStartDate->text(), edEndDate->text()), Buttons::YesNo, this) !=
        Answer::Yes)
        return;
    DeleteImportedResult result;
    bool ok = false;
    // The button stays disabled through the run, so a second click cannot start another. The wait
    // cursor's block ends before the button is enabled again, and both also happen when guarded
    // returns false.
    btDeleteKiniseis->setEnabled(false);
    {
        WaitCursor wait;
        ok = guarded(this, [&] {
            result = deleteImported(dmTables().db(), session().CurrentCompany.CurrentXrisiCode, edStartDate->DateStr(),
                                    edEndDate->DateStr());
        });
    }
    btDeleteKiniseis->setEnabled(true);
    if (!ok) return;
    // Awaiting documents are reported before marked ones. LastDeleted changes only on success, so
    // after a refusal it keeps its earlier value, which is -1 before any success.
    if (result.awaiting) {
        Dialogs::message(documents::awaitingMyDataMessage(*result.awaiting, documents::AwaitingRefusal::DeleteImported),
                         Icon::Warning, this);
        return;
    }
    if (result.marked.count > 0) {
        Dialogs::message(msg::deleteRefusedMarked(result.marked), Icon::Warning, this);
        return;
    }
    LastDeleted = result.deleted;
    Dialogs::message(msg::deletedImported(result.deleted), Icon::Information, this);
}

}  // namespace vlt::import
