#include "books/BookHooks.h"

#include <QLineEdit>

#include "books/ErgoBookWindows.h"
#include "books/TfiChooseThBookPeriod.h"
#include "core/Session.h"
#include "core/mainwindow/Launchers.h"
#include "core/startup/TfiMain.h"

namespace vlt::books {

void registerBookCommands(TfiMain& fiMain) {
    TfiMain* m = &fiMain;
    fiMain.setCommandHandler(QStringLiteral("acThBookEE"), [m] { acThBookEEExecute(*m); });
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
                                  auto& p = static_cast<TfiProBook&>(w);
                                  const EdraRec& c = session().CurrentCompany;
                                  p.edTitle->setText(QStringLiteral("ΜΗΝΙΑΙΑ ΚΑΤΑΣΤΑΣΗ ΕΣΟΔΩΝ - ΕΞΟΔΩΝ"));
                                  p.edEpwnymia->setText(c.CompanyName.str().isEmpty()
                                                            ? c.LastNameA.str() + QLatin1Char(' ') + c.Name.str()
                                                            : c.CompanyName.str());
                                  p.edAFM->setText(c.AFM.str());
                                  p.edDOY->setText(c.SubmitDoy.str());
                              },
                              {}});
}

void installStartupHooks(StartupHooks& hooks) { hooks.commandInstallers.push_back(registerBookCommands); }

}  // namespace vlt::books
