#pragma once
// Command launchers: the main-window commands that only prepare a window and open it. One row
// says what the command needs: the tables the window works on (opened before it, closed after
// it, which also drops their filters), filters and presets, whether the window is modal or an
// MDI child, and the work that follows it. The main window runs the command's rights gate
// (TfiMain::commandGate) before the launcher; each subsystem registers the rows of its windows.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

namespace vlt {

class TfiMain;

struct Launcher {
    QString action;        // the command ("acSenario", "miDeOristikKin")
    QStringList tables;    // data-module components opened before the window, closed after it
    bool mdi = false;      // an MDI child (left open) rather than a modal window
    // Work before the window is created: filters and indexes of the tables (before they are
    // opened), a refusal (return false: no window).
    std::function<bool(TfiMain&)> before;
    std::function<QWidget*(TfiMain&)> create;  // the window, parented by the caller
    std::function<void(QWidget&)> preset;      // after it is created, before it shows
    std::function<void(TfiMain&, QWidget&, int result)> after;  // after a modal window closed
};

// Registers the launcher as the command's handler. Storage failures show their message; the
// tables are closed in every case.
void registerLauncher(TfiMain& fiMain, Launcher launcher);

}  // namespace vlt
