// The main window's "Προβολή Κινήσεων": the document list, and the chosen document shown in the
// one entry window.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "documents/DocumentHooks.h"
#include "documents/doclist/DocumentList.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/Table.h"

namespace vlt::documents {

namespace {

// tblParastat on the document again (a save of the entry window may have moved or closed it),
// with tblKin and tblSyn open; false when the document is gone.
bool standOn(qint64 aa) {
    TdmTables& dm = dmTables();
    Table& par = dm.tbl(QStringLiteral("tblParastat"));
    for (const char* name : {"tblParastat", "tblKin", "tblSyn"}) dm.tbl(QString::fromLatin1(name)).open();
    if (!par.indexName().isEmpty()) par.setIndexName(QString());
    if (par.hasRow() && par.asInteger64(QStringLiteral("AA")) == aa) return true;
    return par.findKey({aa});
}

}  // namespace

// Step 4 of the command: the document on which tblParastat stands goes to the entry window.
void showChosenDocument(TfiMain& fiMain) {
    const qint64 aa = dmTables().tbl(QStringLiteral("tblParastat")).asInteger64(QStringLiteral("AA"));
    TfiTimologia* entry = openEntryWindow(fiMain);
    if (entry && entry->Modified) {
        // The window's own close question: its changes are saved, dropped or the change stops.
        if (!entry->unsavedChangesMayGo() || !standOn(aa)) return;
    }
    if (entry) {
        auto* frame = qobject_cast<QMdiSubWindow*>(entry->parentWidget());
        fiMain.mdiArea()->setActiveSubWindow(frame);
        frame->showMaximized();
    } else {
        entry = new TfiTimologia;
        fiMain.addMdiChild(entry)->showMaximized();
    }
    entry->ShowStoredDocument();
    fiMain.acmMainUpdate();
}

void registerDocumentListCommands(TfiMain& fiMain) {
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acViewKinhseis"),
                             [m] { runDocumentList(m, [m] { showChosenDocument(*m); }); });
}

}  // namespace vlt::documents
