#pragma once
// The duties of a form that hosts the portal's browser windows: starting the browser server
// object (IEServer), tracking the portal window (PortalBrowser) and the portal form
// (PortalForm), placing the windows over the form's panel, hiding them while a message is shown,
// and closing them. One component serves every host form; the form says which kind it is.
#include <QObject>
#include <QPointer>
#include <functional>

#include "portal/AADE.h"
#include "portal/E3.h"

class QWidget;

namespace vlt::portal {

enum class PortalHostKind {
    ChildWindow,   // TfiF2_2016: the browser is a child window of the form
    F2TopLevel,    // TfiF2_2016_New: separate top-level windows
    E3TopLevel,    // TfiE3
};

// The maker of new browser server objects (the program's own top-level windows unless a test
// installs another; an empty function restores them).
using BrowserMaker = std::function<Browser*()>;
void setBrowserMaker(BrowserMaker maker);
Browser* makeBrowser();

class PortalHost : public QObject {
    Q_OBJECT
public:
    PortalHost(QWidget* form, QWidget* panel, PortalHostKind kind);
    ~PortalHost() override;

    QPointer<Browser> IEServer;
    BrowserRef PortalBrowser;
    PortalFormRef PortalForm;

    // Starting the browser: a new IEServer when the form has none (its quit runs CloseBrowser;
    // with a document-complete handler, that too), an existing one reused.
    Browser* startBrowser(std::function<void(const QString&)> onDocumentComplete = {});
    // The login commands' first step: quit and drop PortalBrowser, ignoring errors.
    void dropPortalBrowser();
    // Puts PortalBrowser's window in the not-topmost band; errors are ignored.
    void lowerPortalBrowser();
    void PlaceBrowserOverPanel();
    void CloseBrowser();
    // Hides both windows, shows the message, shows them again.
    void ShowMessageOverBrowser(const QString& text);
    // Hides both windows (another tab is shown); errors are ignored.
    void hideBrowsers();

private:
    QRect panelRect(int topExtra) const;
    QPointer<QWidget> m_form;
    QPointer<QWidget> m_panel;
    PortalHostKind m_kind;
    bool m_closing = false;
};

}  // namespace vlt::portal
