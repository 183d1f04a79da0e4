#pragma once
// What the portal automation needs of a browser, whatever shows the pages: the windows of the
// browser (their address, navigation, visibility, geometry, closing and page events) and the
// document model of their pages (elements in document order, forms, values, clicks, focus, the
// change event, frames). The browser layer implements it over Qt WebEngine; the unit tests of
// the portal logic implement it over a small in-memory page.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QRect>
#include <QString>
#include <QVariant>
#include <memory>
#include <stdexcept>

class QWidget;

namespace vlt::webview {

// A failing page operation: the window is gone, the page did not answer in time, a script
// raised an error. Its text is the one shown to the user.
class BrowserError : public std::runtime_error {
public:
    explicit BrowserError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    QString text() const { return m_text; }

private:
    QString m_text;
};

// One element as a page reports it: a handle valid while the page stays, its tag name as the
// document gives it (upper case for HTML), its id and its attributes (names in lower case, so
// that they match without regard to case).
struct ElementInfo {
    int handle = -1;
    QString tagName;
    QString id;
    QHash<QString, QString> attributes;

    bool isNull() const { return handle < 0; }
    bool hasAttribute(const QString& name) const { return attributes.contains(name.toLower()); }
    // The attribute's value; empty when missing.
    QString attribute(const QString& name) const { return attributes.value(name.toLower()); }
};

class HtmlDocument {
public:
    virtual ~HtmlDocument() = default;

    // Every element in document order (the document's "all" collection).
    virtual QList<ElementInfo> all() = 0;
    // A null element when there is none.
    virtual ElementInfo getElementById(const QString& id) = 0;
    // The document's form of that name (forms[name]).
    virtual ElementInfo form(const QString& name) = 0;
    // The form's item of that name (the first one when several share it).
    virtual ElementInfo formItem(int form, const QString& name) = 0;
    // The first element of the document whose name attribute is `name`.
    virtual ElementInfo itemByName(const QString& name) = 0;

    virtual QString value(int element) = 0;
    virtual void setValue(int element, const QString& value) = 0;
    virtual int selectedIndex(int element) = 0;
    // Chooses the option of a selection list by its index.
    virtual void setSelectedIndex(int element, int index) = 0;
    virtual void click(int element) = 0;
    virtual void focus(int element) = 0;
    // The element's change event, so that the page's own change handler runs.
    virtual void fireChange(int element) = 0;
    virtual QString outerText(int element) = 0;
    virtual QString outerHtml(int element) = 0;
    // Types the text into the element key by key (key events and input events per character).
    virtual void typeText(int element, const QString& text) = 0;

    // Writes each named item of the form that is an INPUT and clicks it, in the given order;
    // other names are skipped. A page may do the whole list in one call.
    virtual void setInputsAndClick(int form, const QList<QPair<QString, QString>>& fields) {
        for (const auto& [name, value] : fields) {
            const ElementInfo e = formItem(form, name);
            if (e.isNull() || e.tagName != QLatin1String("INPUT")) continue;
            setValue(e.handle, value);
            click(e.handle);
        }
    }

    // Writes each element's value and clicks it, in the given order; one call where the page can.
    virtual void setValuesAndClick(const QList<QPair<int, QString>>& elements) {
        for (const auto& [element, value] : elements) {
            setValue(element, value);
            click(element);
        }
    }

    // "loading", "interactive" or "complete".
    virtual QString readyState() = 0;
    // The document of the frame window of that name, or null.
    virtual std::shared_ptr<HtmlDocument> frameDocument(const QString& name) = 0;
    // Runs a script of the page; its value.
    virtual QVariant runPageScript(const QString& script) = 0;
};

// One browser window (the stand-in for a shell window's browser interface).
class Browser : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QString locationUrl() const = 0;
    // The shown page's document; null while there is none.
    virtual std::shared_ptr<HtmlDocument> document() = 0;
    virtual void navigate(const QString& url) = 0;
    virtual bool isVisible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual QRect geometry() const = 0;
    virtual void setGeometry(const QRect& r) = 0;
    // Makes the window a child of `parent` (nullptr: a top-level window again).
    virtual void setParentWindow(QWidget* parent) { (void)parent; }
    // Puts the window in the not-topmost band without moving or sizing it.
    virtual void lowerBand() {}
    // Closes the window (quit, or the close message posted to it); a window already gone
    // raises nothing.
    virtual void close() = 0;
    virtual bool isClosed() const = 0;

signals:
    // A page or one of its frames finished loading.
    void documentComplete(const QString& url);
    // The window was closed (by the user or by close()).
    void quit();
};

// The list of open browser windows (the stand-in for the shell's window list).
class BrowserList {
public:
    virtual ~BrowserList() = default;
    virtual QList<Browser*> windows() = 0;
    // A new top-level browser window, listed from now on.
    virtual Browser* createWindow() = 0;
};

}  // namespace vlt::webview
