#include "webview/WebView.h"

namespace vlt::webview {

WebView::WebView(QWidget* parent) : QWebEngineView(parent) {}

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
