#pragma once
// What a return window asks of the tax-portal automation: the browser attached to the window
// after a log-in, its logout and its closing. The portal automation installs its own driver
// through setReturnPortalFactory; until then every window gets the idle driver, which holds no
// browser and does nothing.
#include <QString>
#include <functional>
#include <memory>

namespace vlt::vat {

class TReturnForm;

class ReturnPortalDriver {
public:
    virtual ~ReturnPortalDriver() = default;

    // Called once the window is built: the driver adds the portal tab's browser part and
    // handlers to the window's tab ts3.
    virtual void attach(TReturnForm& form) { (void)form; }

    // A logged-in portal browser is attached to the window (PortalBrowser assigned).
    virtual bool hasPortalBrowser() const { return false; }
    // The attached browser's current address (empty when none).
    virtual QString currentUrl() const { return {}; }
    // PortalLogout: finds the browser showing currentUrl and navigates it to the logout page of
    // the portal's host, then closes it once the portal has answered.
    virtual void PortalLogout(const QString& currentUrl, const QString& logoutUrl) {
        (void)currentUrl;
        (void)logoutUrl;
    }
    // Closes the attached browser's window without a logout.
    virtual void closeBrowserWindow() {}
    // CloseBrowser: quits the window's browser server and the attached browser; afterwards
    // neither is attached. Raises nothing for a browser already gone.
    virtual void CloseBrowser() {}
};

using ReturnPortalFactory = std::function<std::unique_ptr<ReturnPortalDriver>()>;

// The driver every new return window gets (the idle one while no factory is installed).
std::unique_ptr<ReturnPortalDriver> makeReturnPortalDriver();
void setReturnPortalFactory(ReturnPortalFactory factory);

// The logout page of the portal's VAT section.
QString vatLogoutPage();  // "/taxisnet/vat/logout.htm"

}  // namespace vlt::vat
