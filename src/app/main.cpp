// Veltrano: the program's entry. The data root is the working directory.
#include <QApplication>

#include "core/startup/RunApplication.h"
#include "maintenance/MaintenanceHooks.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vlt::StartupHooks hooks;
    vlt::maintenance::installStartupHooks(hooks);
    return vlt::RunApplication(hooks);
}
