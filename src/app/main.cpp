// Veltrano: the program's entry. The data root is the working directory.
#include <QApplication>

#include "assets/AssetHooks.h"
#include "books/BookHooks.h"
#include "budget/BudgetHooks.h"
#include "core/companies/CompanyCommands.h"
#include "core/startup/RunApplication.h"
#include "documents/DocumentHooks.h"
#include "e3/E3Hooks.h"
#include "import/ImportHooks.h"
#include "kepyo/KepyoHooks.h"
#include "kepyo/forms/FormsHooks.h"
#include "maintenance/MaintenanceHooks.h"
#include "portal/PortalHooks.h"
#include "platform/DesktopFit.h"
#include "reference/ReferenceHooks.h"
#include "statements/StatementHooks.h"
#include "vat/VatHooks.h"

int main(int argc, char** argv) {
    // The embedded browser shares its drawing contexts; this must be set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application object exists before any hook is installed, and DesktopFit::installDesktop
    // is given it at once, ahead of every module's hooks.
    QApplication app(argc, argv);
    vlt::DesktopFit::installDesktop(app);
    // Each module adds its startup hooks to this one object in the order of the calls below; only
    // what is installed before RunApplication receives it takes part in the run.
    vlt::StartupHooks hooks;
    vlt::installCompanyHooks(hooks);
    vlt::reference::installStartupHooks(hooks);
    vlt::documents::installStartupHooks(hooks);
    vlt::books::installStartupHooks(hooks);
    vlt::statements::installStartupHooks(hooks);
    vlt::assets::installStartupHooks(hooks);
    vlt::budget::installStartupHooks(hooks);
    vlt::vat::installStartupHooks(hooks);
    vlt::e3::installStartupHooks(hooks);
    vlt::kepyo::installStartupHooks(hooks);
    vlt::kepyo::installFormsHooks(hooks);
    vlt::maintenance::installStartupHooks(hooks);
    vlt::portal::installStartupHooks(hooks);
    vlt::import::installStartupHooks(hooks);
    // The program's exit status is whatever RunApplication returns once it has run with the
    // collected hooks.
    return vlt::RunApplication(hooks);
}
