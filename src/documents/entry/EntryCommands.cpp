// The main window's command "Καταχώριση Κινήσεων": the document entry window as an MDI child.
#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/Session.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "documents/DocumentHooks.h"
#include "documents/entry/EntryRules.h"
#include "documents/entry/TfiTimologia.h"
#include "platform/Dialogs.h"

namespace vlt {

TfiTimologia* openEntryWindow(TfiMain& fiMain) {
    for (QMdiSubWindow* sub : fiMain.mdiArea()->subWindowList())
        if (auto* w = qobject_cast<TfiTimologia*>(sub->widget())) return w;
    return nullptr;
}

namespace documents {

namespace {

// acNewKinPolisiExecute (the main window has run the gate "I").
void newDocuments(TfiMain& fiMain) {
    Session& s = Session::current();
    const QString refusal = entryPrecondition(s.CurrentCompany);
    if (!refusal.isEmpty()) {
        Dialogs::message(refusal, Icon::Information, &fiMain);
        return;
    }
    if (TfiTimologia* w = openEntryWindow(fiMain)) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) fiMain.mdiArea()->setActiveSubWindow(frame);
        return;
    }
    auto* w = new TfiTimologia;
    s.CurrentParastat.IssuerVatCategory = s.CurrentCompany.KatFpaCode;
    QMdiSubWindow* frame = fiMain.addMdiChild(w);
    TfiMain* m = &fiMain;
    // Once the frame is gone the commands follow the state without the window.
    QObject::connect(frame, &QObject::destroyed, m, [m] { m->acmMainUpdate(); }, Qt::QueuedConnection);
    frame->showMaximized();
    w->edParDate->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void registerEntryCommands(TfiMain& fiMain) {
    fiMain.setCommandHandler(QStringLiteral("acNewKinPolisi"), [&fiMain] { newDocuments(fiMain); });
}

}  // namespace documents
}  // namespace vlt
