#include "kepyo/KepyoHooks.h"

#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "kepyo/TfiCreateDisk.h"

namespace vlt::kepyo {

void registerKepyoCommands(TfiMain& fiMain) {
    // The list window opens on the first quarter of the fiscal year's calendar year.
    registerLauncher(fiMain, {QStringLiteral("acKEPYO"),
                              {},
                              false,
                              {},
                              [](TfiMain& main) -> QWidget* { return new TfiCreateDisk(&main); },
                              [](QWidget& w) {
                                  auto& d = static_cast<TfiCreateDisk&>(w);
                                  d.LoadCompanyFields();
                                  const QString year = session().CurrentCompany.XrisiStartDate.str().left(4);
                                  d.edStartDate->setDateStr(year + QStringLiteral("/01/01"));
                                  d.edEndDate->setDateStr(year + QStringLiteral("/03/31"));
                              },
                              {}});
}

void installStartupHooks(StartupHooks& hooks) { hooks.commandInstallers.push_back(registerKepyoCommands); }

}  // namespace vlt::kepyo
