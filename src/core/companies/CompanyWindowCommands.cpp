#include "core/companies/CompanyWindowCommands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/DataModule.h"
#include "core/Session.h"
#include "core/companies/CompanyCommands.h"
#include "core/companies/CompanyForm.h"
#include "core/companies/CompanyOpen.h"
#include "core/companies/TfiNewComp.h"
#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"
#include "platform/Storage.h"

namespace vlt {

namespace {

// What closing the window does: the company record and its active fiscal year reloaded, the
// book category recomputed, the status bar and the commands brought up to date.
void afterCompanyWindow(TfiMain& fiMain) {
    QString failure;
    try {
        fiMain.CompanyBookCategory = companyform::reloadAfterWindow(dmTables());
    } catch (const DbError& e) {
        failure = e.message();
    }
    showCompanyState(fiMain, failure);
}

TfiNewComp* openWindow(TfiMain& fiMain) {
    auto* w = new TfiNewComp;
    TfiMain* m = &fiMain;
    QObject::connect(w, &TfiNewComp::formClosed, m, [m] { afterCompanyWindow(*m); });
    QMdiSubWindow* frame = fiMain.addMdiChild(w);
    // Once the frame is gone the commands follow the state without the window.
    QObject::connect(frame, &QObject::destroyed, m, [m] { m->acmMainUpdate(); }, Qt::QueuedConnection);
    frame->setWindowFlags(Qt::FramelessWindowHint);
    frame->showMaximized();
    w->LoadCompanyForm();
    w->Modified = false;
    fiMain.acmMainUpdate();
    return w;
}

}  // namespace

TfiNewComp* companyWindow(TfiMain& fiMain) {
    for (QMdiSubWindow* sub : fiMain.mdiArea()->subWindowList()) {
        if (auto* w = qobject_cast<TfiNewComp*>(sub->widget())) return w;
    }
    return nullptr;
}

void acCompChangeExecute(TfiMain& fiMain) {
    if (!companyOpen()) return;
    if (TfiNewComp* w = companyWindow(fiMain)) {
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget())) fiMain.mdiArea()->setActiveSubWindow(frame);
        return;
    }
    openWindow(fiMain);
}

void openCompanyWindowAfterCreation(TfiMain& fiMain) {
    if (!companyOpen()) return;
    try {
        companyform::reloadCompany(dmTables());
    } catch (const DbError& e) {
        Dialogs::error(e.message(), &fiMain);
        return;
    }
    if (TfiNewComp* w = companyWindow(fiMain)) {
        w->LoadCompanyForm();
        w->Modified = false;
        return;
    }
    openWindow(fiMain);
}

void registerCompanyWindowCommands(TfiMain& fiMain) {
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acCompChange"), [m] { acCompChangeExecute(*m); });
    companyWindowOpener() = [](TfiMain& main) { openCompanyWindowAfterCreation(main); };
}

}  // namespace vlt
