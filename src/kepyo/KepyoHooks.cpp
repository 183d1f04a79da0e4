#include "kepyo/KepyoHooks.h"

#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"
#include "core/widgets/QxEdits.h"
#include "core/widgets/RadioGroupBox.h"
#include "kepyo/ListPeriods.h"
#include "kepyo/TfiCreateDisk.h"
#include "kepyo/legacy/TfiKatastFUEL.h"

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
                                  d.rgTrimino->setItemIndex(0);
                                  d.rgTriminoClick();
                              },
                              {}});
    // The heating-oil statement: the first half-year of the fiscal year's start year, then the
    // first half-year and the second quarter chosen (each setting its dates), and last the
    // dates the window has always opened with.
    registerLauncher(fiMain, {QStringLiteral("acFUEL"),
                              {},
                              false,
                              {},
                              [](TfiMain& main) -> QWidget* { return new TfiKatastFUEL(&main); },
                              [](QWidget& w) {
                                  auto& d = static_cast<TfiKatastFUEL&>(w);
                                  const EdraRec& c = session().CurrentCompany;
                                  const auto half = monthsWithinYear(1, 6, c.XrisiStartDate.str(), c.XrisiEndDate.str());
                                  d.edStartDate->setDateStr(half.first);
                                  d.edEndDate->setDateStr(half.second);
                                  d.rgExamina->setItemIndex(0);
                                  d.rgExaminaClick();
                                  d.rgTrimina->setItemIndex(1);
                                  d.rgTriminaClick();
                                  d.edStartDate->setDateStr(QStringLiteral("2005/10/01"));
                                  d.edEndDate->setDateStr(QStringLiteral("2006/06/30"));
                              },
                              {}});
}

void installStartupHooks(StartupHooks& hooks) { hooks.commandInstallers.push_back(registerKepyoCommands); }

}  // namespace vlt::kepyo
