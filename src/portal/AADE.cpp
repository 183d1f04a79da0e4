/*
 * Drives the tax portal's web pages through the program's browser windows. A scan pass tests every
 * open window that has an address and a document against a caller's predicate. A wait phase
 * repeats passes on the portal clock until one passes or a time limit runs out. The logins chain a
 * recognition phase, a form fill with a submit click, and a proof phase. The logout chains a
 * navigation phase with a polling loop that closes the window. The caller's BrowserRef is
 * rewritten by every pass and carries the window from one phase to the next.
 */
#include "portal/AADE.h"

#include <QCoreApplication>
#include <QUrl>
#include <functional>

#include "portal/PortalClock.h"
#include "portal/PortalSettings.h"
#include "webview/WebBrowser.h"

namespace vlt::portal {

namespace {

// Null means portalShell() falls back to the program's own window list; only setPortalShell
// changes it.
webview::BrowserList* g_portalShell = nullptr;

using AadeWindowTest = std::function<bool(Browser& w, const QString& address, const std::shared_ptr<HtmlDocument>& doc)>;

// One scan pass: every listed window in order; the reference ends on the last window that
// passed, or on the last window visited.
bool aadeScanPass(BrowserRef& ref, const AadeWindowTest& test, bool first) {
    // The first pass only processes pending events, so a page that is already loaded is found
    // without delay. Every later pass first pauses kPortalPollMs on the portal clock.
    if (first)
        QCoreApplication::processEvents();
    else
        portalClock().pause(kPortalPollMs);
    bool passed = false;
    BrowserRef lastPassed;
    const QList<Browser*> windows = portalShell().windows();
    for (Browser* w : windows) {
        if (!w || w->isClosed()) continue;
        // ref moves before the address and document checks. A pass in which nothing passes
        // therefore leaves ref on the last open window visited, even one without an address or a
        // document.
        ref = w;
        const QString address = w->locationUrl();
        if (address.isEmpty()) continue;
        const std::shared_ptr<HtmlDocument> doc = w->document();
        if (!doc) continue;
        if (test(*w, address, doc)) {
            passed = true;
            lastPassed = w;
        }
    }
    // With several passing windows, the last one in list order is kept.
    if (passed) ref = lastPassed;
    return passed;
}

// Passes until one succeeds or the first pass that ends more than `limitSeconds` after the start.
bool aadeWaitPhase(BrowserRef& ref, int limitSeconds, const AadeWindowTest& test) {
    const qint64 start = portalClock().msecsNow();
    // The limit is checked only after a pass, so at least one pass runs even with a zero limit. A
    // pass that starts just before the limit can still succeed.
    for (bool first = true;; first = false) {
        if (aadeScanPass(ref, test, first)) return true;
        if (elapsedSeconds(start) > limitSeconds) return false;
    }
}

// The first element of the page whose name attribute is `name` (an empty name never matches).
webview::ElementInfo aadeNamedElement(HtmlDocument& doc, const QString& name) {
    // Without this guard, an element with no name attribute could compare equal to an empty name.
    if (name.isEmpty()) return {};
    for (const webview::ElementInfo& e : doc.all())
        if (e.attribute(QStringLiteral("name")) == name) return e;
    return {};
}

// The three flows differ in the signed-in page's base, path and entry element, and in what phase 2
// waits for.
enum class AadeLoginKind { Income, LegalEntity, Vat };

bool aadeLogin(AadeLoginKind kind, const QString& user, const QString& password, BrowserRef& ref) {
    const QString loggedBase = kind == AadeLoginKind::Vat ? VatPortalBase() : PortalBase();
    const QString loggedPath = kind == AadeLoginKind::Vat ? QStringLiteral("/taxisnet/vat") : QStringLiteral("/webtax/incomefp/year");
    const QString elementName = kind == AadeLoginKind::Vat ? QStringLiteral("typeBtn") : QStringLiteral("Image17");
    const QString ssoOld = SsoOldBase();

    // Phase 1: a login page or a signed-in page.
    bool loginPage = false;
    std::shared_ptr<HtmlDocument> pageDoc;
    webview::ElementInfo entry;
    // The lambda writes into captured locals on every accepted window. After the pass, pageDoc and
    // entry therefore belong to the last accepted window, the same one aadeScanPass leaves in ref.
    // The login page is recognised by an address under the old SSO base plus an element with id
    // "password".
    const bool recognised = aadeWaitPhase(ref, 20, [&](Browser&, const QString& address, const std::shared_ptr<HtmlDocument>& doc) {
        if (addressUnder(address, ssoOld) && !doc->getElementById(QStringLiteral("password")).isNull()) {
            loginPage = true;
            pageDoc = doc;
            return true;
        }
        if (addressUnder(address, loggedBase, loggedPath)) {
            const webview::ElementInfo e = aadeNamedElement(*doc, elementName);
            if (!e.isNull()) {
                loginPage = false;
                pageDoc = doc;
                entry = e;
                return true;
            }
        }
        return false;
    });
    if (!recognised) return false;
    if (!loginPage) {
        // Already signed in.
        if (kind != AadeLoginKind::Income) return false;
        pageDoc->click(entry.handle);
        return true;
    }

    // The login step: values go only to this login page's fields.
    bool userWritten = false, passwordWritten = false;
    int button = -1;
    // One walk over the login page fills fields by id. It keeps the handle of the last element
    // named btn_login whose type is exactly "SUBMIT" or "submit"; other letter cases are not
    // matched.
    for (const webview::ElementInfo& e : pageDoc->all()) {
        if (e.id == QLatin1String("username")) {
            pageDoc->setValue(e.handle, user);
            userWritten = true;
        } else if (e.id == QLatin1String("password")) {
            pageDoc->setValue(e.handle, password);
            passwordWritten = true;
        }
        const QString type = e.attribute(QStringLiteral("type"));
        if ((type == QLatin1String("SUBMIT") || type == QLatin1String("submit")) &&
            e.attribute(QStringLiteral("name")) == QLatin1String("btn_login"))
            button = e.handle;
    }
    // Without both fields, or without the button, nothing is submitted.
    if (!userWritten || !passwordWritten || button < 0) return false;
    pageDoc->click(button);
    // VAT stops after the submit click without waiting for any page that proves the login.
    if (kind == AadeLoginKind::Vat) return true;

    // Phase 2: the page that proves the login.
    const QString portal = PortalBase();
    webview::ElementInfo yearEntry;
    std::shared_ptr<HtmlDocument> yearDoc;
    // Phase 2 waits up to 20 seconds again, starting from the window ref holds after phase 1.
    const bool found = aadeWaitPhase(ref, 20, [&](Browser&, const QString& address, const std::shared_ptr<HtmlDocument>& doc) {
        if (kind == AadeLoginKind::Income) {
            if (!addressUnder(address, portal, QStringLiteral("/webtax/incomefp"))) return false;
            const webview::ElementInfo e = aadeNamedElement(*doc, QStringLiteral("Image17"));
            if (e.isNull()) return false;
            yearEntry = e;
            yearDoc = doc;
            return true;
        }
        // For legal entities the list page counts only once its "results" element is a table. A
        // BrowserError raised by the lookup counts as "not yet" rather than ending the wait.
        if (!addressUnder(address, portal, QStringLiteral("/taxisnet/income/protected/displayLegalEntitiesList.htm"))) return false;
        try {
            const webview::ElementInfo t = doc->getElementById(QStringLiteral("results"));
            return t.tagName == QLatin1String("table") || t.tagName == QLatin1String("TABLE");
        } catch (const webview::BrowserError&) {
            return false;
        }
    });
    if (!found) return false;
    // The click goes to the "Image17" element of the year page found in the last pass.
    if (kind == AadeLoginKind::Income) yearDoc->click(yearEntry.handle);
    return true;
}

}  // namespace

webview::BrowserList& portalShell() {
    // An installed list wins. Otherwise the shell's singleton is used as a BrowserList.
    return g_portalShell ? *g_portalShell : static_cast<webview::BrowserList&>(webview::ShellWindows::instance());
}

void setPortalShell(webview::BrowserList* list) { g_portalShell = list; }

bool FindPortalWindow(const QString& base, const QString& path, BrowserRef& PortalBrowser,
                      std::shared_ptr<HtmlDocument>* document) {
    std::shared_ptr<HtmlDocument> found;
    // Every window whose address matches passes. found therefore ends as the document of the last
    // matching window, the same window left in PortalBrowser.
    const bool ok = aadeWaitPhase(PortalBrowser, 10, [&](Browser&, const QString& address, const std::shared_ptr<HtmlDocument>& doc) {
        if (!addressUnder(address, base, path)) return false;
        found = doc;
        return true;
    });
    // The document is written only on success. A null document pointer skips the write.
    if (ok && document) *document = found;
    return ok;
}

bool PortalIncomeLogin(const QString& UserName, const QString& Password, BrowserRef& PortalBrowser) {
    return aadeLogin(AadeLoginKind::Income, UserName, Password, PortalBrowser);
}
bool PortalLegalEntityLogin(const QString& UserName, const QString& Password, BrowserRef& PortalBrowser) {
    return aadeLogin(AadeLoginKind::LegalEntity, UserName, Password, PortalBrowser);
}
bool PortalVatLogin(const QString& UserName, const QString& Password, BrowserRef& PortalBrowser) {
    return aadeLogin(AadeLoginKind::Vat, UserName, Password, PortalBrowser);
}

void PortalLogout(const QString& CurrentUrl, const QString& LogoutUrl, BrowserRef& PortalBrowser) {
    // Phase A: the window that shows the current page goes to the logout page.
    const QUrl current(CurrentUrl);
    // The result of phase A is ignored, so phase B runs even when no window showed CurrentUrl.
    // Addresses are compared as QUrl values, not as raw strings.
    aadeWaitPhase(PortalBrowser, 10, [&](Browser& w, const QString& address, const std::shared_ptr<HtmlDocument>&) {
        if (QUrl(address) != current) return false;
        w.navigate(LogoutUrl);
        return true;
    });
    // Phase B: close the window once it shows a login or home page again.
    const qint64 start = portalClock().msecsNow();
    // Each round calls FindPortalWindow up to three times, and each call can wait about 10
    // seconds. The 10-second bound below is checked only between rounds, so the loop can run well
    // past it.
    for (;;) {
        bool done = false;
        bool found = false;
        std::shared_ptr<HtmlDocument> doc;
        try {
            // A BrowserError while searching for the old SSO login page counts as not found, so
            // the other two pages are still tried.
            found = FindPortalWindow(SsoOldBase(), QStringLiteral("/mylogin/login.jsp"), PortalBrowser, &doc);
        } catch (const webview::BrowserError&) {
            found = false;
        }
        // The old SSO page closes the window only once it shows a username field. Otherwise the
        // loop goes on until the time bound.
        if (found) {
            try {
                for (const webview::ElementInfo& e : doc->all())
                    if (e.id == QLatin1String("username")) {
                        if (PortalBrowser) PortalBrowser->close();
                        done = true;
                        break;
                    }
            } catch (const webview::BrowserError&) {
            }
        } else if (FindPortalWindow(SsoNewBase(), QStringLiteral("/mylogin/pages/login.jsp"), PortalBrowser, &doc) ||
                   FindPortalWindow(PortalBase(), QStringLiteral("/taxisnet/mytaxisnet/protected/home.htm"), PortalBrowser, &doc)) {
            if (PortalBrowser) PortalBrowser->close();
            done = true;
        }
        // The loop ends when a window was closed or, after a full round, when more than 10 seconds
        // have passed.
        if (done || elapsedSeconds(start) > 10) return;
    }
}

}  // namespace vlt::portal
