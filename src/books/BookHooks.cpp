/*
 * Registers the books' main-window commands. installStartupHooks adds registerBookCommands to the
 * startup hooks' command installers. When that function runs with the main window, it binds
 * acThBookEE to its handler and registers launchers for acHmerologio, acErgoBook and acProBook.
 * Each launcher carries a factory lambda that creates its window. The journal's launcher also has
 * a check that either brings an open journal window forward or sets the period, and acProBook's
 * launcher has a step that fills the header fields of the created widget.
 */
#include "books/BookHooks.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "books/ErgoBookWindows.h"
#include "books/TfiBookEEByParast.h"
#include "books/TfiChooseThBookPeriod.h"
#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"

namespace vlt::books {

void registerBookCommands(TfiMain& fiMain) {
    // The handler keeps a pointer to fiMain rather than a copy, so fiMain must outlive the
    // registered command.
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acThBookEE"), [m] { acThBookEEExecute(*m); });
    // The journal by document: one window at a time, over the whole fiscal year.
    registerLauncher(fiMain, {QStringLiteral("acHmerologio"),
                              {},
                              true,
                              [](TfiMain& main) {
                                  // An open window whose widget is named fiBookEEByParast is
                                  // activated and false is returned, so no second journal window
                                  // is opened; the object name is the only thing that identifies
                                  // it here.
                                  for (QMdiSubWindow* sub : main.mdiArea()->subWindowList()) {
                                      if (sub->widget() && sub->widget()->objectName() == QStringLiteral("fiBookEEByParast")) {
                                          main.mdiArea()->setActiveSubWindow(sub);
                                          return false;
                                      }
                                  }
                                  // With no journal window open, the main window's period is set
                                  // to the current company's whole fiscal year before true is
                                  // returned.
                                  const EdraRec& c = session().CurrentCompany;
                                  main.PeriodStartDate = c.XrisiStartDate.str();
                                  main.PeriodEndDate = c.XrisiEndDate.str();
                                  return true;
                              },
                              [](TfiMain& main) -> QWidget* { return new TfiBookEEByParast(main); },
                              {},
                              {}});
    registerLauncher(fiMain, {QStringLiteral("acErgoBook"),
                              {},
                              false,
                              {},
                              [](TfiMain& main) -> QWidget* { return new TfiErgoBook(main, &main); },
                              {},
                              {}});
    registerLauncher(fiMain, {QStringLiteral("acProBook"),
                              {},
                              false,
                              {},
                              [](TfiMain& main) -> QWidget* { return new TfiProBook(main, &main); },
                              [](QWidget& w) {
                                  // The static_cast holds only because this widget is the
                                  // TfiProBook that the factory just above created; a different
                                  // factory would make the cast invalid.
                                  auto& p = static_cast<TfiProBook&>(w);
                                  const EdraRec& c = session().CurrentCompany;
                                  p.edTitle->setText(QStringLiteral("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ"));
                                  // A company whose CompanyName is empty shows LastNameA, one
                                  // blank and Name instead.
                                  p.edEpwnymia->setText(c.CompanyName.str().isEmpty()
                                                            ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str()
                                                            : c.CompanyName.str());
                                  p.edAFM->setText(c.AFM.str());
                                  p.edDOY->setText(c.SubmitDoy.str());
                              },
                              {}});
}

// registerBookCommands is not called here; it is appended to commandInstallers and runs only when
// those installers are later called with a TfiMain.
void installStartupHooks(StartupHooks& hooks) { hooks.commandInstallers.push_back(registerBookCommands); }

}  // namespace vlt::books
