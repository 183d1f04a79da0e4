/*
 * Maps the main window's command names to openers for the withheld-tax and registry form windows.
 * installFormsHooks queues registerFormsCommands among the startup command installers, and those
 * installers hand it the main window. Each later invocation of a command builds a new window: the
 * two withheld-tax forms open as modal dialogs and the rest as MDI children.
 */
#include "kepyo/forms/FormsHooks.h"

#include <QMdiSubWindow>

#include "core/startup/TfiMain.h"
#include "kepyo/forms/RegistryForms.h"
#include "kepyo/forms/WithheldTaxWindows.h"
#include "platform/Dialogs.h"
#include "platform/report/FormWindow.h"

namespace vlt::kepyo {

namespace {

// The dialog is a stack object that lives only for the modal run and is destroyed when execModal
// returns.
template <class Window>
void modal(TfiMain& fiMain) {
    Window window(&fiMain);
    Dialogs::execModal(window);
}

// Each use of the command opens a new window, maximised; restored, it takes its page's size
// within the workspace.
template <class Form>
void mdi(TfiMain& fiMain) {
    report::showMaximizedAtPageSize(*fiMain.addMdiChild(new Form));
}

}  // namespace

void registerFormsCommands(TfiMain& fiMain) {
    // The handlers hold fiMain by reference, so the main window must outlive them.
    const auto on = [&fiMain](const char* name, void (*open)(TfiMain&)) {
        fiMain.setCommandHandler(QString::fromLatin1(name), [&fiMain, open] { open(fiMain); });
    };
    on("acFAEEP", &modal<TfiFAEEP>);
    on("acErgolavos", &modal<TfiFErgol>);
    on("acM1", &mdi<TfiM1>);
    on("acM2", &mdi<TfiM2>);
    on("acM3", &mdi<TfiM3>);
    on("acM4", &mdi<TfiM4>);
    on("acM6", &mdi<TfiM6>);
    on("acEntypo1599", &mdi<TfiEntypoN1599>);
}

void installFormsHooks(StartupHooks& hooks) {
    hooks.commandInstallers.push_back([](TfiMain& fiMain) { registerFormsCommands(fiMain); });
}

}  // namespace vlt::kepyo
