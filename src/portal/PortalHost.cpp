/*
 * Makes the browser windows of the portal pages and keeps, for each form, the two it drives:
 * IEServer, started once and closed with the host or by CloseBrowser, and PortalBrowser, which may
 * be the same window. Their placement follows the form's panel, in the form's coordinates for a
 * child window and offset by the main window's position otherwise.
 */
#include "portal/PortalHost.h"

#include <QWidget>

#include "core/startup/TfiMain.h"
#include "platform/Dialogs.h"

namespace vlt::portal {

namespace {

BrowserMaker& hostBrowserMaker() {
    static BrowserMaker m;
    return m;
}

}  // namespace

void setBrowserMaker(BrowserMaker maker) { hostBrowserMaker() = std::move(maker); }

Browser* makeBrowser() {
    // An installed maker takes precedence over the portal shell's window.
    if (hostBrowserMaker()) return hostBrowserMaker()();
    return portalShell().createWindow();
}

PortalHost::PortalHost(QWidget* form, QWidget* panel, PortalHostKind kind)
    : QObject(form), m_form(form), m_panel(panel), m_kind(kind) {}

PortalHost::~PortalHost() {
    // The browser server goes with its form.
    if (IEServer) {
        disconnect(IEServer, nullptr, this, nullptr);
        try {
            IEServer->close();
        } catch (...) {
        }
    }
}

Browser* PortalHost::startBrowser(std::function<void(const QString&)> onDocumentComplete) {
    // A second call returns the running server, and its callback is not connected.
    if (IEServer) return IEServer;
    Browser* b = makeBrowser();
    IEServer = b;
    connect(b, &Browser::quit, this, &PortalHost::CloseBrowser);
    if (onDocumentComplete) connect(b, &Browser::documentComplete, this, onDocumentComplete);
    if (m_kind == PortalHostKind::ChildWindow) b->setParentWindow(m_form);
    return b;
}

void PortalHost::dropPortalBrowser() {
    if (!PortalBrowser) return;
    try {
        // When PortalBrowser is the server itself, only the pointer is dropped and the server
        // stays open.
        if (PortalBrowser != IEServer) PortalBrowser->close();
    } catch (...) {
    }
    PortalBrowser = nullptr;
}

void PortalHost::lowerPortalBrowser() {
    try {
        if (PortalBrowser) PortalBrowser->lowerBand();
    } catch (...) {
    }
}

QRect PortalHost::panelRect(int topExtra) const {
    if (!m_panel) return {};
    const int w = m_panel->width() - 10, h = m_panel->height() - 50;
    // A panel at x 20 of 600 by 400 gives (30, 45, 590, 350).
    if (m_kind == PortalHostKind::ChildWindow) return QRect(m_panel->x() + 10, 45, w, h);
    // fiMain's Left and Top with the panel's own Left and Top.
    QPoint main;
    if (const TfiMain* m = TfiMain::instance()) main = m->geometry().topLeft();
    // With the main window at (100, 50), the panel at (20, 30) and topExtra 120, the top left is
    // (130, 200).
    return QRect(main.x() + m_panel->x() + 10, main.y() + m_panel->y() + topExtra, w, h);
}

void PortalHost::PlaceBrowserOverPanel() {
    if (m_kind == PortalHostKind::ChildWindow) {
        if (IEServer) IEServer->setGeometry(panelRect(0));
        return;
    }
    if (IEServer) {
        try {
            // The window is hidden while it moves and shown again afterwards.
            IEServer->setVisible(false);
            IEServer->setGeometry(panelRect(m_kind == PortalHostKind::F2TopLevel ? 130 : 120));
            IEServer->setVisible(true);
        } catch (...) {
        }
    }
    if (PortalBrowser) {
        try {
            PortalBrowser->setVisible(false);
            PortalBrowser->setGeometry(panelRect(120));
            PortalBrowser->setVisible(true);
            PortalBrowser->lowerBand();
        } catch (...) {
        }
    }
}

void PortalHost::hideBrowsers() {
    try {
        if (IEServer) IEServer->setVisible(false);
    } catch (...) {
    }
    try {
        if (PortalBrowser) PortalBrowser->setVisible(false);
    } catch (...) {
    }
}

void PortalHost::CloseBrowser() {
    // Also the quit handler of IEServer: the quit that this routine causes comes back here.
    if (m_closing) return;
    m_closing = true;
    if (IEServer) {
        Browser* b = IEServer;
        // Disconnecting first keeps the server's later signals away from this host.
        disconnect(b, nullptr, this, nullptr);
        IEServer = nullptr;
        try {
            b->close();
        } catch (...) {
        }
        // A shared window is already closed here, so it is not closed a second time.
        if (PortalBrowser == b) PortalBrowser = nullptr;
    }
    if (PortalBrowser) {
        try {
            PortalBrowser->close();
            PortalBrowser = nullptr;
        } catch (...) {
        }
    }
    PortalForm = {};
    m_closing = false;
}

void PortalHost::ShowMessageOverBrowser(const QString& text) {
    // The browser windows are hidden while the message shows and are placed over the panel again
    // afterwards.
    hideBrowsers();
    Dialogs::message(text, Icon::Information, m_form);
    PlaceBrowserOverPanel();
}

}  // namespace vlt::portal
