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
    // The list window opens on the first calendar quarter within the fiscal year.
    registerLauncher(fiMain, {QStringLiteral("acKEPYO"),
                              {},
                              false,
                              {},
                              [](TfiMain& main) -> QWidget* { return new TfiCreateDisk(&main); },
                              [](QWidget& w) {
                                  auto& d = static_cast<TfiCreateDisk&>(w);
                                  d.LoadCompanyFields();
                                  // The first quarter that lies within the fiscal year: the 1st in
                                  // any year of twelve months; a short first year's first own one.
                                  for (int q = 0; q < 4; ++q) {
                                      d.rgTrimino->setItemIndex(q);
                                      d.rgTriminoClick();
                                      if (!d.edStartDate->DateStr().isEmpty()) break;
                                  }
                              },
                              {}});
    // The heating-oil statement: the first calendar half-year within the fiscal year, then the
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
