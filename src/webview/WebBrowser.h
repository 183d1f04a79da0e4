#pragma once
// The browser windows of our own that stand in for the driven external browser and for the
// browser control a form embeds, over Qt WebEngine:
// - WebPageDocument: the document of a page (or of one of its frames), reached through
//   runJavaScript with one helper script and a synchronous wrapper with a time-out;
// - WebBrowserWindow: a top-level browser window listed in ShellWindows (pop-ups that a page
//   opens are listed too);
// - EmbeddedBrowser: the same operations over a view that lies inside a form.
// Every page of these windows reports the end of each load, of the page and of every frame, as
// documentComplete.
#include <QPointer>
#include <QStringList>
#include <functional>

#include "webview/HtmlDocument.h"
#include "webview/WebView.h"

class QWebEnginePage;

namespace vlt::webview {

// While a script call waits for its page, a guard of the caller's may be held (the program
// shows its application-modal wait window); installed once by the program.
using ScriptWaitGuard = std::function<std::shared_ptr<void>()>;
void setScriptWaitGuard(ScriptWaitGuard guard);
// The longest wait for one script call (default 10000 ms).
void setScriptTimeoutMs(int ms);

class WebPageDocument : public HtmlDocument {
public:
    // `framePath`: names of the nested frames from the top document down (empty: the page).
    WebPageDocument(QWebEnginePage* page, QStringList framePath = {});

    QList<ElementInfo> all() override;
    ElementInfo getElementById(const QString& id) override;
    ElementInfo form(const QString& name) override;
    ElementInfo formItem(int form, const QString& name) override;
    ElementInfo itemByName(const QString& name) override;
    QString value(int element) override;
    void setValue(int element, const QString& value) override;
    int selectedIndex(int element) override;
    void setSelectedIndex(int element, int index) override;
    void setInputsAndClick(int form, const QList<QPair<QString, QString>>& fields) override;
    void setValuesAndClick(const QList<QPair<int, QString>>& elements) override;
    void click(int element) override;
    void focus(int element) override;
    void fireChange(int element) override;
    QString outerText(int element) override;
    QString outerHtml(int element) override;
    void typeText(int element, const QString& text) override;
    QString readyState() override;
    std::shared_ptr<HtmlDocument> frameDocument(const QString& name) override;
    QVariant runPageScript(const QString& script) override;

    // Calls a function of the helper script with JSON-encoded arguments and waits for its value.
    QVariant call(const QString& function, const QVariantList& args);

private:
    ElementInfo element(const QVariant& v) const;
    QPointer<QWebEnginePage> m_page;
    QStringList m_path;
};

// The page of our browser windows: loads report documentComplete, the page's console stays out
// of the program's log, and the windows a page opens become new listed windows.
class PortalPage;

class WebBrowserWindow : public Browser {
    Q_OBJECT
public:
    explicit WebBrowserWindow(QObject* parent = nullptr);
    ~WebBrowserWindow() override;

    QString locationUrl() const override;
    std::shared_ptr<HtmlDocument> document() override;
    void navigate(const QString& url) override;
    bool isVisible() const override;
    void setVisible(bool visible) override;
    QRect geometry() const override;
    void setGeometry(const QRect& r) override;
    void setParentWindow(QWidget* parent) override;
    void lowerBand() override;
    void close() override;
    bool isClosed() const override { return m_closed; }

    QWidget* window() const;
    WebView* view() const { return m_view; }

private:
    friend class ShellWindows;
    void closedByWindow();
    QPointer<QWidget> m_window;
    WebView* m_view = nullptr;
    bool m_closed = false;
};

// The list of our open browser windows.
class ShellWindows : public BrowserList {
public:
    static ShellWindows& instance();
    QList<Browser*> windows() override;
    Browser* createWindow() override;

    void add(WebBrowserWindow* w);
    void remove(WebBrowserWindow* w);

private:
    QList<QPointer<WebBrowserWindow>> m_windows;
};

class EmbeddedBrowser : public Browser {
    Q_OBJECT
public:
    // The view is made inside `parent`.
    explicit EmbeddedBrowser(QWidget* parent);

    QString locationUrl() const override;
    std::shared_ptr<HtmlDocument> document() override;
    void navigate(const QString& url) override;
    bool isVisible() const override;
    void setVisible(bool visible) override;
    QRect geometry() const override;
    void setGeometry(const QRect& r) override;
    void close() override {}
    bool isClosed() const override { return m_view.isNull(); }

    WebView* view() const { return m_view; }

private:
    QPointer<WebView> m_view;
};

}  // namespace vlt::webview
