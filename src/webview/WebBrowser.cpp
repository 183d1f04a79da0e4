/*
 * Implements the browser interfaces over Qt WebEngine. A WebBrowserWindow owns a top-level
 * WebTopWindow frame that holds a WebView whose page is a PortalPage. The PortalPage injects a
 * load script into every frame and turns the console lines that script writes into
 * documentComplete signals, sent only after the engine has finished the load. WebPageDocument
 * makes each HtmlDocument call synchronous: it runs the helper script together with one call of
 * window.__vlt, then spins a local event loop until the answer arrives or the time-out ends the
 * wait. ShellWindows is the single process-wide list of open windows, and EmbeddedBrowser wraps a
 * view placed inside an existing widget.
 */
#include "webview/WebBrowser.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace vlt::webview {

namespace {

// Built on first use. It is empty until setScriptWaitGuard() installs one, and then call() holds
// the guard's result for as long as each wait lasts.
ScriptWaitGuard& waitGuard() {
    static ScriptWaitGuard g;
    return g;
}
// Milliseconds that call() and runPageScript() wait for an answer; setScriptTimeoutMs() changes it
// for later calls.
int g_webScriptTimeoutMs = 10000;

// The marker of the load reports that the injected script writes to the page's console.
const QString kWebCompleteMarker = QStringLiteral("\x01vlt-complete ");

// Injected into every page and frame as its document is created: reports the end of its load.
const char* const kWebLoadScript = R"JS(
window.addEventListener('load', function () { console.info('\u0001vlt-complete ' + location.href); });
)JS";

// The helper of the synchronous calls: element handles are indices into one list kept by the
// top window; `p` is the path of frame names from the top document down.
const char* const kWebHelperScript = R"JS(
(function () {
  if (window.__vlt) return;
  var R = [];
  function h(e) { if (e.__vltH === undefined || R[e.__vltH] !== e) { e.__vltH = R.length; R.push(e); } return e.__vltH; }
  function info(e) {
    if (!e) return null;
    if (typeof e.length === 'number' && !e.tagName) e = e[0];
    if (!e || !e.tagName) return null;
    var a = {};
    for (var i = 0; i < e.attributes.length; i++) a[e.attributes[i].name.toLowerCase()] = e.attributes[i].value;
    return { h: h(e), t: e.tagName, i: e.id || '', a: a };
  }
  function doc(p) {
    var d = document;
    for (var i = 0; i < p.length; i++) {
      var w = d.defaultView.frames[p[i]];
      if (!w) return null;
      try { d = w.document; } catch (x) { return null; }
      if (!d) return null;
    }
    return d;
  }
  function el(n) { var e = R[n]; if (!e) throw new Error('element gone'); return e; }
  window.__vlt = {
    all: function (p) { var d = doc(p); var o = []; if (!d) return o; var l = d.getElementsByTagName('*'); for (var i = 0; i < l.length; i++) o.push(info(l[i])); return o; },
    byId: function (p, id) { var d = doc(p); return d ? info(d.getElementById(id)) : null; },
    form: function (p, n) { var d = doc(p); return d ? info(d.forms[n]) : null; },
    item: function (f, n) { var e = el(f); return e.elements ? info(e.elements[n]) : null; },
    byName: function (p, n) { var d = doc(p); return d ? info(d.getElementsByName(n)[0]) : null; },
    value: function (n) { var v = el(n).value; return v === undefined || v === null ? '' : String(v); },
    setValue: function (n, v) { el(n).value = v; return true; },
    selectedIndex: function (n) { var v = el(n).selectedIndex; return v === undefined ? -1 : v; },
    fillClick: function (f, ops) {
      var form = el(f);
      for (var i = 0; i < ops.length; i++) {
        var e = form.elements ? form.elements[ops[i][0]] : null;
        if (e && e.tagName === 'INPUT') { e.value = ops[i][1]; e.click(); }
      }
      return true;
    },
    valuesClick: function (ops) {
      for (var i = 0; i < ops.length; i++) { var e = el(ops[i][0]); e.value = ops[i][1]; e.click(); }
      return true;
    },
    setSelectedIndex: function (n, i) { var e = el(n); if (e.selectedIndex !== undefined) e.selectedIndex = i; return true; },
    click: function (n) { el(n).click(); return true; },
    focus: function (n) { el(n).focus(); return true; },
    change: function (n) { el(n).dispatchEvent(new Event('change', { bubbles: true })); return true; },
    outerText: function (n) { var e = el(n); return e.outerText !== undefined ? e.outerText : e.textContent; },
    outerHtml: function (n) { return el(n).outerHTML; },
    type: function (n, t) {
      var e = el(n); e.focus();
      for (var i = 0; i < t.length; i++) {
        var c = t.charAt(i), o = { key: c, bubbles: true };
        e.dispatchEvent(new KeyboardEvent('keydown', o));
        e.dispatchEvent(new KeyboardEvent('keypress', o));
        e.value = (e.value || '') + c;
        e.dispatchEvent(new Event('input', { bubbles: true }));
        e.dispatchEvent(new KeyboardEvent('keyup', o));
      }
      return true;
    },
    ready: function (p) { var d = doc(p); return d ? d.readyState : ''; },
    exists: function (p) { return doc(p) !== null; }
  };
})();
)JS";

// Encodes the arguments as one compact JSON array, which call() pastes after apply(null, ...). For
// example, {5, "x"} becomes [5,"x"].
QString jsonArgs(const QVariantList& args) {
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(args)).toJson(QJsonDocument::Compact));
}

// The window frame of a top-level browser: closing it reports the quit.
class WebTopWindow : public QWidget {
public:
    // Set by WebBrowserWindow to its closedByWindow(); the destructor clears it before deleting
    // the frame.
    std::function<void()> onClose;

protected:
    // Reports only a close that was accepted, after the base class has handled the event.
    void closeEvent(QCloseEvent* e) override {
        QWidget::closeEvent(e);
        if (e->isAccepted() && onClose) onClose();
    }
};

}  // namespace

// The guard replaces any earlier one; an empty guard means call() takes none.
void setScriptWaitGuard(ScriptWaitGuard guard) { waitGuard() = std::move(guard); }
void setScriptTimeoutMs(int ms) { g_webScriptTimeoutMs = ms; }

class PortalPage : public QWebEnginePage {
public:
    // The comma expression runs fitSandboxToUser() before the base page is built; only parent
    // reaches QWebEnginePage.
    PortalPage(Browser* owner, QObject* parent) : QWebEnginePage((fitSandboxToUser(), parent)), m_owner(owner) {
        QWebEngineScript s;
        s.setName(QStringLiteral("vlt-load"));
        s.setSourceCode(QString::fromLatin1(kWebLoadScript));
        s.setInjectionPoint(QWebEngineScript::DocumentCreation);
        s.setWorldId(QWebEngineScript::MainWorld);
        s.setRunsOnSubFrames(true);
        scripts().insert(s);
        // m_loading is true from loadStarted until loadFinished; console reports that arrive in
        // that span wait in m_pending.
        connect(this, &QWebEnginePage::loadStarted, this, [this] { m_loading = true; });
        connect(this, &QWebEnginePage::loadFinished, this, [this] {
            m_loading = false;
            // Takes the list and leaves it empty, so each deferred URL is reported once and in
            // arrival order.
            const QStringList pending = std::exchange(m_pending, {});
            for (const QString& url : pending) report(url);
        });
    }

protected:
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
        // Only our own load reports are used; the page's console never reaches the log.
        // The reports go out from the event loop once the load has ended, in their order: a
        // handler that asks the page something waits for the answer, which the engine does not
        // give while it is still delivering the load.
        if (!message.startsWith(kWebCompleteMarker) || !m_owner) return;
        // What follows the marker is the location.href that the load script wrote.
        const QString url = message.mid(kWebCompleteMarker.size());
        if (m_loading)
            m_pending << url;
        else
            report(url);
    }

private:
    // Posts the signal through a 1 ms timer on the owner. If the Browser is destroyed first, the
    // timer goes with its context object and the QPointer check also skips it.
    void report(const QString& url) {
        QPointer<Browser> owner = m_owner;
        QTimer::singleShot(1, owner.data(), [owner, url] {
            if (owner) emit owner->documentComplete(url);
        });
    }
    QPointer<Browser> m_owner;
    bool m_loading = false;
    QStringList m_pending;
};

// ---- WebPageDocument

WebPageDocument::WebPageDocument(QWebEnginePage* page, QStringList framePath)
    : m_page(page), m_path(std::move(framePath)) {}

// Builds the script as the helper source, which returns at once when window.__vlt already exists,
// followed by the call. For example, value(5) runs "...window.__vlt.value.apply(null, [5]);". The
// call's result becomes the returned QVariant.
QVariant WebPageDocument::call(const QString& function, const QVariantList& args) {
    if (!m_page) throw BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    const QString script = QString::fromLatin1(kWebHelperScript) + QStringLiteral("window.__vlt.") + function +
                           QStringLiteral(".apply(null, ") + jsonArgs(args) + QStringLiteral(");");
    struct State {
        bool done = false;
        QVariant value;
        QPointer<QEventLoop> loop;
    };
    // Shared so that a callback arriving after a time-out still writes into live state. By then
    // the QPointer to the loop is null, so nothing is quit.
    auto state = std::make_shared<State>();
    m_page->runJavaScript(script, QWebEngineScript::MainWorld, [state](const QVariant& v) {
        state->value = v;
        state->done = true;
        if (state->loop) state->loop->quit();
    });
    // No loop is started when the answer is already in.
    if (!state->done) {
        std::shared_ptr<void> guard;
        if (waitGuard()) guard = waitGuard()();
        QEventLoop loop;
        state->loop = &loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        // Destroying the page also ends the wait; the check below then reports the closed window.
        QObject::connect(m_page.data(), &QObject::destroyed, &loop, &QEventLoop::quit);
        timer.start(g_webScriptTimeoutMs);
        // User input is held back during the wait, but timers and signals still run, so other
        // handlers such as documentComplete slots can run inside this call.
        if (!state->done) loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The page (and the window that asked) may have gone while we waited.
    if (!m_page) throw BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    // The timer ended the wait before the callback ran.
    if (!state->done) throw BrowserError(QStringLiteral("Η σελίδα δεν απάντησε εγκαίρως."));
    return state->value;
}

// A JavaScript null arrives as an empty map and gives a null element with handle -1. The helper
// already lower-cases the attribute names, which matches ElementInfo's lookups.
ElementInfo WebPageDocument::element(const QVariant& v) const {
    ElementInfo e;
    const QVariantMap m = v.toMap();
    if (m.isEmpty()) return e;
    e.handle = m.value(QStringLiteral("h")).toInt();
    e.tagName = m.value(QStringLiteral("t")).toString();
    e.id = m.value(QStringLiteral("i")).toString();
    const QVariantMap a = m.value(QStringLiteral("a")).toMap();
    for (auto it = a.cbegin(); it != a.cend(); ++it) e.attributes.insert(it.key(), it.value().toString());
    return e;
}

QList<ElementInfo> WebPageDocument::all() {
    QList<ElementInfo> out;
    // The frame path travels as a JSON array of frame names; an empty path means the top document.
    const QVariantList l = call(QStringLiteral("all"), {m_path}).toList();
    out.reserve(l.size());
    for (const QVariant& v : l) out << element(v);
    return out;
}
ElementInfo WebPageDocument::getElementById(const QString& id) { return element(call(QStringLiteral("byId"), {m_path, id})); }
ElementInfo WebPageDocument::form(const QString& name) { return element(call(QStringLiteral("form"), {m_path, name})); }
ElementInfo WebPageDocument::formItem(int form, const QString& name) { return element(call(QStringLiteral("item"), {form, name})); }
ElementInfo WebPageDocument::itemByName(const QString& name) { return element(call(QStringLiteral("byName"), {m_path, name})); }
QString WebPageDocument::value(int e) { return call(QStringLiteral("value"), {e}).toString(); }
void WebPageDocument::setValue(int e, const QString& v) { call(QStringLiteral("setValue"), {e, v}); }
int WebPageDocument::selectedIndex(int e) { return call(QStringLiteral("selectedIndex"), {e}).toInt(); }
void WebPageDocument::setSelectedIndex(int e, int i) { call(QStringLiteral("setSelectedIndex"), {e, i}); }
// One script round trip for the whole list instead of two per element; valuesClick sets and clicks
// in the given order.
void WebPageDocument::setValuesAndClick(const QList<QPair<int, QString>>& elements) {
    QVariantList ops;
    for (const auto& [element, value] : elements) ops << QVariant(QVariantList{element, value});
    call(QStringLiteral("valuesClick"), QVariantList{QVariant(ops)});
}
// fillClick keeps the base class's rule: names that are not an INPUT of the form are skipped.
void WebPageDocument::setInputsAndClick(int form, const QList<QPair<QString, QString>>& fields) {
    // The values go into the call's JSON arguments, never into the script's text.
    QVariantList ops;
    for (const auto& [name, value] : fields) ops << QVariant(QVariantList{name, value});
    call(QStringLiteral("fillClick"), {form, ops});
}
void WebPageDocument::click(int e) { call(QStringLiteral("click"), {e}); }
void WebPageDocument::focus(int e) { call(QStringLiteral("focus"), {e}); }
void WebPageDocument::fireChange(int e) { call(QStringLiteral("change"), {e}); }
QString WebPageDocument::outerText(int e) { return call(QStringLiteral("outerText"), {e}).toString(); }
QString WebPageDocument::outerHtml(int e) { return call(QStringLiteral("outerHtml"), {e}).toString(); }
void WebPageDocument::typeText(int e, const QString& t) { call(QStringLiteral("type"), {e, t}); }
QString WebPageDocument::readyState() { return call(QStringLiteral("ready"), {m_path}).toString(); }

// Extends the frame path by one name. The helper's exists returns false when any frame on the path
// is missing or its document cannot be read, and this method then returns null.
std::shared_ptr<HtmlDocument> WebPageDocument::frameDocument(const QString& name) {
    QStringList path = m_path;
    path << name;
    // The returned document shares the page and differs only by the longer path.
    if (!call(QStringLiteral("exists"), {path}).toBool()) return nullptr;
    return std::make_shared<WebPageDocument>(m_page.data(), path);
}

// Runs the script as given, without the helper. It waits in a local loop that ends on the answer
// or after g_webScriptTimeoutMs.
QVariant WebPageDocument::runPageScript(const QString& script) {
    // The script runs as the page's own, through the helper's call path and its time-out.
    if (!m_page) throw BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    struct State {
        bool done = false;
        QVariant value;
    };
    auto state = std::make_shared<State>();
    QEventLoop loop;
    // The callback quits the loop only while the loop still exists, because a late answer can come
    // after this call has returned.
    QPointer<QEventLoop> lp(&loop);
    m_page->runJavaScript(script, QWebEngineScript::MainWorld, [state, lp](const QVariant& v) {
        state->value = v;
        state->done = true;
        if (lp) lp->quit();
    });
    if (!state->done) {
        QTimer::singleShot(g_webScriptTimeoutMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!state->done) throw BrowserError(QStringLiteral("Η σελίδα δεν απάντησε εγκαίρως."));
    return state->value;
}

// ---- WebBrowserWindow

WebBrowserWindow::WebBrowserWindow(QObject* parent) : Browser(parent) {
    // WA_DeleteOnClose deletes the frame once it is closed. m_window then reads null, so later
    // navigate, setVisible and setGeometry calls throw the closed-window error.
    auto* w = new WebTopWindow;
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setWindowTitle(QStringLiteral("Taxisnet"));
    // The frame's accepted close event leads to closedByWindow(), which emits quit once.
    w->onClose = [this] { closedByWindow(); };
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    m_view = new WebView(w);
    m_view->setPage(new PortalPage(this, m_view));
    // A page that opens a window gets a new listed WebBrowserWindow, shown at once, and its view
    // hosts the new page. The cast holds because ShellWindows::createWindow() builds a
    // WebBrowserWindow.
    m_view->onNewWindow = [] {
        auto* popup = static_cast<WebBrowserWindow*>(ShellWindows::instance().createWindow());
        popup->setVisible(true);
        return popup->view();
    };
    l->addWidget(m_view);
    w->resize(800, 600);
    m_window = w;
}

// Leaves the list first. onClose is cleared before the frame is deleted, so nothing calls back
// into this object while it is being destroyed.
WebBrowserWindow::~WebBrowserWindow() {
    ShellWindows::instance().remove(this);
    if (m_window) {
        static_cast<WebTopWindow*>(m_window.data())->onClose = nullptr;
        delete m_window.data();
    }
}

QWidget* WebBrowserWindow::window() const { return m_window; }

QString WebBrowserWindow::locationUrl() const {
    return m_window && m_view ? m_view->url().toString() : QString();
}

std::shared_ptr<HtmlDocument> WebBrowserWindow::document() {
    if (!m_window || !m_view) return nullptr;
    // No document before the first load, while the view's URL is still empty; otherwise the top
    // document of the view's page.
    if (m_view->url().isEmpty()) return nullptr;
    return std::make_shared<WebPageDocument>(m_view->page());
}

void WebBrowserWindow::navigate(const QString& url) {
    if (!m_window) throw BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    m_view->load(QUrl(url));
}

bool WebBrowserWindow::isVisible() const { return m_window && m_window->isVisible(); }
void WebBrowserWindow::setVisible(bool visible) {
    if (!m_window) throw BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    m_window->setVisible(visible);
}
QRect WebBrowserWindow::geometry() const { return m_window ? m_window->geometry() : QRect(); }
void WebBrowserWindow::setGeometry(const QRect& r) {
    if (!m_window) throw BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    m_window->setGeometry(r);
}
void WebBrowserWindow::setParentWindow(QWidget* parent) {
    if (!m_window) return;
    const bool shown = m_window->isVisible();
    // Qt::Widget embeds the frame in parent, and Qt::Window makes it top-level again. Changing the
    // parent hides a widget in Qt, so a frame that was shown is shown again.
    m_window->setParent(parent, parent ? Qt::Widget : Qt::Window);
    if (shown) m_window->show();
}
void WebBrowserWindow::lowerBand() {
    if (m_window) m_window->setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

// Without a frame, which happens once it has been deleted, the quit is still reported once through
// closedByWindow().
void WebBrowserWindow::close() {
    if (m_window) m_window->close();  // the window's close event reports the quit
    else if (!m_closed) closedByWindow();
}

void WebBrowserWindow::closedByWindow() {
    // m_closed makes this run once, whether it starts from the frame's close event or from
    // close().
    if (m_closed) return;
    m_closed = true;
    ShellWindows::instance().remove(this);
    emit quit();
    // Nothing is freed while the quit is being delivered.
    deleteLater();
}

// ---- ShellWindows

ShellWindows& ShellWindows::instance() {
    static ShellWindows s;
    return s;
}

// Skips entries whose object is gone and windows already closed.
QList<Browser*> ShellWindows::windows() {
    QList<Browser*> out;
    for (const QPointer<WebBrowserWindow>& w : std::as_const(m_windows))
        if (w && !w->isClosed()) out << w.data();
    return out;
}

Browser* ShellWindows::createWindow() {
    auto* w = new WebBrowserWindow;
    add(w);
    return w;
}

void ShellWindows::add(WebBrowserWindow* w) { m_windows << w; }
void ShellWindows::remove(WebBrowserWindow* w) {
    // Also removes every entry whose object is gone.
    m_windows.removeIf([w](const QPointer<WebBrowserWindow>& p) { return p.isNull() || p.data() == w; });
}

// ---- EmbeddedBrowser

EmbeddedBrowser::EmbeddedBrowser(QWidget* parent) : Browser(parent), m_view(new WebView(parent)) {
    // The view is a child of parent. Each method here does nothing or returns an empty value once
    // the view is gone, instead of throwing as WebBrowserWindow does.
    m_view->setPage(new PortalPage(this, m_view));
    m_view->setObjectName(QStringLiteral("wb"));
}

QString EmbeddedBrowser::locationUrl() const { return m_view ? m_view->url().toString() : QString(); }
std::shared_ptr<HtmlDocument> EmbeddedBrowser::document() {
    if (!m_view || m_view->url().isEmpty()) return nullptr;
    return std::make_shared<WebPageDocument>(m_view->page());
}
void EmbeddedBrowser::navigate(const QString& url) {
    if (m_view) m_view->load(QUrl(url));
}
bool EmbeddedBrowser::isVisible() const { return m_view && m_view->isVisible(); }
void EmbeddedBrowser::setVisible(bool visible) {
    if (m_view) m_view->setVisible(visible);
}
QRect EmbeddedBrowser::geometry() const { return m_view ? m_view->geometry() : QRect(); }
void EmbeddedBrowser::setGeometry(const QRect& r) {
    if (m_view) m_view->setGeometry(r);
}

}  // namespace vlt::webview
