#include "webview/WebView.h"

#include <cstdio>

#include "platform/SystemUser.h"

namespace vlt::webview {

bool fitSandboxToUser() {
    static const bool off = [] {
        if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return true;
        if (!sysuser::runsAsSuperuser()) return false;
        // Read by the engine when it starts, at the first page: it then passes --no-sandbox.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("Veltrano: εκτέλεση ως root - ο ενσωματωμένος φυλλομετρητής τρέχει χωρίς sandbox· "
                   "προτιμήστε έναν απλό χρήστη (running as root: the web engine's sandbox is switched off).\n",
                   stderr);
        return true;
    }();
    return off;
}

// The engine must not start before the sandbox is fitted to the user: the call stands in the
// base's argument, before QWebEngineView is made.
WebView::WebView(QWidget* parent) : QWebEngineView((fitSandboxToUser(), parent)) {}

bool WebView::isWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool WebView::open(const QUrl& url) {
    if (!isWebAddress(url)) return false;
    load(url);
    return true;
}

QWebEngineView* WebView::createWindow(QWebEnginePage::WebWindowType) {
    return onNewWindow ? onNewWindow() : nullptr;
}

}  // namespace vlt::webview
