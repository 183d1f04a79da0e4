/*
 * Implements the in-memory page model. A document keeps a flat list of elements, and each
 * element's list index is the handle that every override takes. Most DOM operations first raise a
 * browser error when failAll is set. Writes, selections, clicks, focus, change events and scripts
 * each append one readable line to the log. A browser holds one document, drops it on each
 * navigation and lets onNavigate supply the next page. The shell owns its browsers and copies its
 * own onNavigate into each window it creates. FakePortal installs the shell, the clock and a
 * window maker for as long as it lives.
 */
#include "FakeDom.h"

#include <QCoreApplication>

#include "portal/AADE.h"
#include "portal/PortalHost.h"

namespace vlt::test {

int FakeDocument::add(const QString& tag, const QString& id, const QStringList& attrs, int form) {
    FakeElement e;
    e.tag = tag;
    e.id = id;
    e.form = form;
    for (const QString& a : attrs) {
        // Each pair is split at its first '=', so "html=a=b" keeps "a=b" as the value. The name is
        // lower-cased, so "VALUE=OK" is found as "value". A pair with no '=' gives -1: left(-1)
        // then returns the whole string as the name, and mid(0) returns it again as the value.
        const int eq = a.indexOf(QLatin1Char('='));
        e.attributes.insert(a.left(eq).toLower(), a.mid(eq + 1));
    }
    // An id passed in this argument replaces any "id=" pair, so info() reports the same id that
    // getElementById matches.
    if (!id.isEmpty()) e.attributes.insert(QStringLiteral("id"), id);
    // The starting value is copied from the "value" attribute, or is empty when there is none.
    // Later writes change only `value`, never the attribute.
    e.value = e.attributes.value(QStringLiteral("value"));
    elements << e;
    // Handles follow insertion order: the first add returns 0, the next returns 1.
    return int(elements.size()) - 1;
}

int FakeDocument::named(const QString& name) const {
    // This is a linear scan, so the first element carrying the name wins when names repeat.
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].attributes.value(QStringLiteral("name")) == name) return i;
    return -1;
}

void FakeDocument::check() const {
    if (failAll) throw webview::BrowserError(QStringLiteral("Η σελίδα δεν απάντησε."));
}

webview::ElementInfo FakeDocument::info(int h) const {
    webview::ElementInfo i;
    // An out-of-range handle, such as the -1 that named() returns, gives a default ElementInfo.
    // That is how itemByName reports a missing name.
    if (h < 0 || h >= elements.size()) return i;
    i.handle = h;
    i.tagName = elements[h].tag;
    i.id = elements[h].id;
    i.attributes = elements[h].attributes;
    return i;
}

QString FakeDocument::label(int h) const {
    const FakeElement& e = elements[h];
    const QString n = e.attributes.value(QStringLiteral("name"));
    // The log label is the name attribute, else the id, else the handle number. For example, the
    // nameless A elements of an entry frame log as "click 56".
    return !n.isEmpty() ? n : !e.id.isEmpty() ? e.id : QString::number(h);
}

QList<webview::ElementInfo> FakeDocument::all() {
    check();
    QList<webview::ElementInfo> out;
    for (int i = 0; i < elements.size(); ++i) out << info(i);
    return out;
}

webview::ElementInfo FakeDocument::getElementById(const QString& id) {
    check();
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].id == id) return info(i);
    return {};
}

webview::ElementInfo FakeDocument::form(const QString& name) {
    check();
    // A form is matched on the upper-case tag "FORM" plus its name attribute. The first match is
    // returned, and an empty info when none is found.
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].tag == QLatin1String("FORM") && elements[i].attributes.value(QStringLiteral("name")) == name) return info(i);
    return {};
}

webview::ElementInfo FakeDocument::formItem(int form, const QString& name) {
    check();
    // `form` is the handle given to add(), so only elements registered under that form are
    // searched.
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i].form == form && elements[i].attributes.value(QStringLiteral("name")) == name) return info(i);
    return {};
}

webview::ElementInfo FakeDocument::itemByName(const QString& name) { return info(named(name)); }

QString FakeDocument::value(int e) {
    check();
    // Unlike info(), this does no range check, so `e` must be a valid handle.
    return elements[e].value;
}

void FakeDocument::setValue(int e, const QString& v) {
    check();
    elements[e].value = v;
    log << QStringLiteral("value %1=%2").arg(label(e), v);
}

int FakeDocument::selectedIndex(int e) {
    check();
    // A SELECT keeps its selected index as the text of `value`. Any other tag reports -1.
    return elements[e].tag == QLatin1String("SELECT") ? elements[e].value.toInt() : -1;
}

void FakeDocument::setSelectedIndex(int e, int i) {
    check();
    if (elements[e].tag == QLatin1String("SELECT")) elements[e].value = QString::number(i);
    // The call is logged even for a non-SELECT element, whose value stays unchanged.
    log << QStringLiteral("select %1=%2").arg(label(e)).arg(i);
}

QVariant FakeDocument::runPageScript(const QString& script) {
    check();
    log << QStringLiteral("script ") + script;
    // onScript lets a test play the page's reaction to the script. The result is always an empty
    // QVariant.
    if (onScript) onScript(script);
    return {};
}

void FakeDocument::click(int e) {
    check();
    log << QStringLiteral("click %1").arg(label(e));
    // The click is logged before the handler runs. A handler that swaps the browser's page
    // therefore still leaves the click in this document's log.
    if (elements[e].onClick) elements[e].onClick();
}

void FakeDocument::focus(int e) {
    check();
    log << QStringLiteral("focus %1").arg(label(e));
}

void FakeDocument::fireChange(int e) {
    check();
    log << QStringLiteral("change %1").arg(label(e));
}

QString FakeDocument::readyState() {
    check();
    return state;
}

std::shared_ptr<webview::HtmlDocument> FakeDocument::frameDocument(const QString& name) {
    check();
    // Frames are looked up by key. An unknown name gives a null pointer.
    return frames.value(name);
}

std::shared_ptr<webview::HtmlDocument> FakeBrowser::document() {
    if (closed) throw webview::BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    return doc;
}

void FakeBrowser::navigate(const QString& address) {
    if (closed) throw webview::BrowserError(QStringLiteral("Το παράθυρο του browser έχει κλείσει."));
    // The address is recorded and the document dropped before onNavigate runs. Without a callback,
    // the window shows the new address with no document.
    navigations << address;
    url = address;
    doc.reset();
    if (onNavigate) onNavigate(*this, address);
}

void FakeBrowser::close() {
    // A second close is ignored, so quit is emitted once at most.
    if (closed) return;
    closed = true;
    emit quit();
}

// The shell deletes every browser it added, closed ones included.
FakeShell::~FakeShell() { qDeleteAll(list); }

QList<webview::Browser*> FakeShell::windows() {
    QList<webview::Browser*> out;
    for (FakeBrowser* b : std::as_const(list))
        if (!b->closed) out << b;
    return out;
}

webview::Browser* FakeShell::createWindow() {
    // Only createWindow counts here. Windows that a test inserts through add() leave `created`
    // unchanged.
    ++created;
    FakeBrowser* b = add();
    // The callback is copied when the window is made, so later changes to the shell's onNavigate
    // leave existing windows as they were.
    b->onNavigate = onNavigate;
    return b;
}

FakeBrowser* FakeShell::add(const QString& url, std::shared_ptr<FakeDocument> doc) {
    auto* b = new FakeBrowser;
    b->url = url;
    b->doc = std::move(doc);
    list << b;
    return b;
}

void FakeClock::pause(int ms) {
    ++pauses;
    // Time advances by exactly `ms` with no real wait. Queued Qt events are then run, and onPause
    // lets a test observe the state in the middle of a wait.
    now += ms;
    QCoreApplication::processEvents();
    if (onPause) onPause();
}

FakePortal::FakePortal() {
    portal::setPortalShell(&shell);
    portal::setPortalClock(&clock);
    portal::setBrowserMaker([this] { return shell.createWindow(); });
}

FakePortal::~FakePortal() {
    // The three hooks are cleared in the reverse of the order in which the constructor set them.
    portal::setBrowserMaker({});
    portal::setPortalClock(nullptr);
    portal::setPortalShell(nullptr);
}

}  // namespace vlt::test
