#include "portal/PortalHooks.h"

#include <QApplication>
#include <QTimer>

#include "core/TfiWait.h"
#include "portal/E3PortalTab.h"
#include "portal/VatPortalTabs.h"
#include "webview/WebBrowser.h"

namespace vlt::portal {

namespace {

// While a page is slow to answer a script call, the application-modal wait window shows, so no
// command starts meanwhile.
struct HookSlowPageWait {
    QTimer timer;
    std::unique_ptr<TfiWait> wait;
    HookSlowPageWait() {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            wait = std::make_unique<TfiWait>(QApplication::activeWindow());
            wait->show();
        });
        timer.start(300);
    }
};

}  // namespace

void installStartupHooks(StartupHooks&) {
    installE3PortalTab();
    vat::setReturnPortalFactory([] { return std::make_unique<PortalReturnDriver>(); });
    webview::setScriptWaitGuard([]() -> std::shared_ptr<void> { return std::make_shared<HookSlowPageWait>(); });
}

}  // namespace vlt::portal
