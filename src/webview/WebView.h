#pragma once
// The program's embedded browser: a web view that opens web addresses (http and https) only.
// Linked only by the libraries whose windows show web pages, so that every other binary starts
// without the web engine. The program sets Qt::AA_ShareOpenGLContexts before its application
// object is made, as the engine asks. Run as root, the first view or page switches the engine's
// sandbox off (the engine refuses to start as root with it, and ends the whole process).
#include <QUrl>
#include <QWebEngineView>
#include <functional>

namespace vlt::webview {

// Before the engine starts (the first view or page): when the effective user is root and the
// sandbox is not already off (QTWEBENGINE_DISABLE_SANDBOX), switches it off for this process and
// says so once on standard error. True when the sandbox is off for this process.
bool fitSandboxToUser();

class WebView : public QWebEngineView {
    Q_OBJECT
public:
    explicit WebView(QWidget* parent = nullptr);

    // Whether the address is one the view opens: a valid http or https address with a host.
    static bool isWebAddress(const QUrl& url);

    // Starts loading the address; false, and nothing is loaded, when it is no web address.
    bool open(const QUrl& url);

    // Where the windows a page opens go (a view of a new window); unset, they are refused.
    std::function<QWebEngineView*()> onNewWindow;

protected:
    QWebEngineView* createWindow(QWebEnginePage::WebWindowType type) override;
};

}  // namespace vlt::webview
