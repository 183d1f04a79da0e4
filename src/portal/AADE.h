#pragma once
// The portal driver's routines (unit AADE): finding the browser window that shows a portal page,
// the three logins and the logout. Each works on the caller's PortalBrowser reference, which it
// replaces as its searches go (every pass leaves it on the last window that passed, or on the
// last window visited). Waits run on the portal clock; errors of the browser propagate as
// webview::BrowserError except where noted.
#include <QPointer>
#include <QString>
#include <memory>

#include "webview/HtmlDocument.h"

namespace vlt::portal {

using webview::Browser;
using webview::HtmlDocument;
using BrowserRef = QPointer<Browser>;

// The list of browser windows the driver searches (the program's own windows unless a test
// installs another list; nullptr restores them).
webview::BrowserList& portalShell();
void setPortalShell(webview::BrowserList* list);

// FindPortalWindow: a window whose address lies under `base` + `path`; the found page's document
// in `document`. Gives up after the first pass that ends more than 10 whole seconds after it began.
bool FindPortalWindow(const QString& base, const QString& path, BrowserRef& PortalBrowser,
                      std::shared_ptr<HtmlDocument>* document = nullptr);

// The logins: true as the routine's table says (income: the year page reached and "Image17"
// clicked; legal entities: the list shown; VAT: the login form filled and submitted).
bool PortalIncomeLogin(const QString& UserName, const QString& Password, BrowserRef& PortalBrowser);
bool PortalLegalEntityLogin(const QString& UserName, const QString& Password, BrowserRef& PortalBrowser);
bool PortalVatLogin(const QString& UserName, const QString& Password, BrowserRef& PortalBrowser);

// Sends the window that shows CurrentUrl to LogoutUrl and closes the window once the portal
// shows its login or home page again.
void PortalLogout(const QString& CurrentUrl, const QString& LogoutUrl, BrowserRef& PortalBrowser);

}  // namespace vlt::portal
