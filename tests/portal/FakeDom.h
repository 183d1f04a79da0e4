#pragma once
// An in-memory page model for the portal logic's unit tests: elements with tags, ids, attributes
// and values, forms, frames, browser windows and their list, and a clock that moves only when
// the logic pauses. Every operation on an element is recorded in the document's log.
#include <QStringList>
#include <functional>
#include <memory>

#include "portal/PortalClock.h"
#include "webview/HtmlDocument.h"

namespace vlt::test {

struct FakeElement {
    QString tag;  // upper case, as HTML documents give it
    QString id;
    QHash<QString, QString> attributes;  // lower-case names
    QString value;
    int form = -1;  // index of the form element that holds it
    std::function<void()> onClick;
};

class FakeDocument : public webview::HtmlDocument {
public:
    // Adds an element; its index is its handle. `attrs`: "name=value" pairs.
    int add(const QString& tag, const QString& id = {}, const QStringList& attrs = {}, int form = -1);
    FakeElement& at(int h) { return elements[h]; }
    // The handle of the first element with that name attribute (-1 when none).
    int named(const QString& name) const;

    QList<FakeElement> elements;
    QHash<QString, std::shared_ptr<FakeDocument>> frames;
    QString state = QStringLiteral("complete");
    QStringList log;
    bool failAll = false;  // every operation raises

    QList<webview::ElementInfo> all() override;
    webview::ElementInfo getElementById(const QString& id) override;
    webview::ElementInfo form(const QString& name) override;
    webview::ElementInfo formItem(int form, const QString& name) override;
    webview::ElementInfo itemByName(const QString& name) override;
    QString value(int e) override;
    void setValue(int e, const QString& v) override;
    int selectedIndex(int e) override;
    void setSelectedIndex(int e, int i) override;
    void click(int e) override;
    void focus(int e) override;
    void fireChange(int e) override;
    // An element's outer text and HTML are its attributes "text" and "html".
    QString outerText(int e) override { return elements[e].attributes.value(QStringLiteral("text")); }
    QString outerHtml(int e) override { return elements[e].attributes.value(QStringLiteral("html")); }
    void typeText(int e, const QString& t) override { setValue(e, value(e) + t); }
    QString readyState() override;
    std::shared_ptr<webview::HtmlDocument> frameDocument(const QString& name) override;
    // Logged; `onScript` plays the page's own handlers.
    QVariant runPageScript(const QString& script) override;
    std::function<void(const QString&)> onScript;

private:
    webview::ElementInfo info(int h) const;
    QString label(int h) const;
    void check() const;
};

class FakeBrowser : public webview::Browser {
public:
    QString url;
    std::shared_ptr<FakeDocument> doc;
    QStringList navigations;
    // What a navigation shows (the test's portal); unset: the address with no document.
    std::function<void(FakeBrowser&, const QString&)> onNavigate;
    bool visible = false;
    QRect rect;
    bool closed = false;
    QWidget* parentWindow = nullptr;
    int lowered = 0;

    void show(const QString& address, std::shared_ptr<FakeDocument> d) {
        url = address;
        doc = std::move(d);
    }
    // A page event (document complete).
    void complete() { emit documentComplete(url); }

    QString locationUrl() const override { return url; }
    std::shared_ptr<webview::HtmlDocument> document() override;
    void navigate(const QString& address) override;
    bool isVisible() const override { return visible; }
    void setVisible(bool v) override { visible = v; }
    QRect geometry() const override { return rect; }
    void setGeometry(const QRect& r) override { rect = r; }
    void setParentWindow(QWidget* p) override { parentWindow = p; }
    void lowerBand() override { ++lowered; }
    void close() override;
    bool isClosed() const override { return closed; }
};

class FakeShell : public webview::BrowserList {
public:
    ~FakeShell() override;
    QList<webview::Browser*> windows() override;
    webview::Browser* createWindow() override;
    FakeBrowser* add(const QString& url = {}, std::shared_ptr<FakeDocument> doc = {});

    QList<FakeBrowser*> list;
    int created = 0;
    // Applied to every window this list creates.
    std::function<void(FakeBrowser&, const QString&)> onNavigate;
};

class FakeClock : public portal::PortalClock {
public:
    qint64 now = 1'000'000;
    int pauses = 0;
    std::function<void()> onPause;
    qint64 msecsNow() override { return now; }
    void pause(int ms) override;
};

// Installs a fake list of windows, a fake clock and the list as the maker of new browsers for
// the life of the object.
struct FakePortal {
    FakePortal();
    ~FakePortal();
    FakeShell shell;
    FakeClock clock;
};

}  // namespace vlt::test
