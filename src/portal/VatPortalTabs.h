#pragma once
// The portal tabs of the VAT return windows:
// - F2PortalTab: the tab of TfiF2_2016 and TfiF2_2016_New, which drive a browser window of
//   their own laid over the tab's panel;
// - EmbeddedPortalTab: the older tab of TfiF2, TfiF2_2015 and TfiF2_2015_New with a browser
//   inside the tab, which the F1 windows carry with its strip disabled.
// PortalReturnDriver installs the right one into a window through the windows' portal hook.
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <memory>

#include "portal/PortalHost.h"
#include "vat/ReturnPortal.h"

class QLabel;
class QPushButton;
class QWidget;

namespace vlt::vat {
class TReturnForm;
}

namespace vlt::portal {

// The boxes each layout sends.
QList<int> vatPortalBoxes2016();     // 36 boxes of TfiF2_2016 and TfiF2_2016_New
QList<int> vatPortalBoxesF2();       // 29 boxes of TfiF2
QList<int> vatPortalBoxes2015();     // 33 boxes of TfiF2_2015
QList<int> vatPortalBoxes2015New();  // 36 boxes of TfiF2_2015_New

// The prefix of the box inputs' names on the portal's F2 form.
QString vatBoxPrefix();  // "declaration.document.content.f"

// Writes into every input of the page whose name is the prefix and a listed box, in page order:
// the focus, the value (the edit's text from `boxText`), the change event.
void fillReturnBoxes(webview::HtmlDocument& doc, const QSet<int>& boxes, const std::function<QString(int)>& boxText);

// The maker of the browser a form embeds (Qt WebEngine unless a test installs another).
using EmbeddedBrowserMaker = std::function<Browser*(QWidget* parent)>;
void setEmbeddedBrowserMaker(EmbeddedBrowserMaker maker);

class F2PortalTab : public QObject {
    Q_OBJECT
public:
    F2PortalTab(vat::TReturnForm& form, bool newLayout);

    PortalHost* host() const { return m_host; }
    QWidget* panel() const { return m_panel; }  // pnWeb / pnWEB
    QLabel* lbAFM = nullptr;
    bool PortalStep1Done = false;
    bool PortalStep2Done = false;

    void ts3Show();
    void btLoadFormClick();
    void btFillFormClick();
    void pcF2Change(int index);
    void BrowserDocumentComplete(const QString& url);
    void FillPortalLogin();

private:
    void setCommandsEnabled(bool on);
    vat::TReturnForm& m_form;
    bool m_new;
    QWidget* m_panel = nullptr;
    PortalHost* m_host = nullptr;
};

class EmbeddedPortalTab : public QObject {
    Q_OBJECT
public:
    // `boxes` empty: an F1 window (strip disabled, no transfer).
    EmbeddedPortalTab(vat::TReturnForm& form, QList<int> boxes, bool refuseBox512);

    QLabel* lbAFM = nullptr;
    QPushButton* btFillFirstPage = nullptr;   // F1 only
    QPushButton* btFillSecondPage = nullptr;  // F1 only
    Browser* wb() const { return m_wb; }
    bool PortalStep1Done = false;
    bool PortalStep2Done = false;

    void ts3Show();
    void btLoadFormClick();
    void wbDocumentComplete(const QString& url);
    void ClickFrameElement();
    void FillPortalLogin();
    void btFillFormClick();

private:
    vat::TReturnForm& m_form;
    QSet<int> m_boxes;
    bool m_f1;
    bool m_refuse512;
    bool m_inStep = false;
    QPointer<Browser> m_wb;
};

// The windows' portal driver.
class PortalReturnDriver : public vat::ReturnPortalDriver {
public:
    void attach(vat::TReturnForm& form) override;
    bool hasPortalBrowser() const override;
    QString currentUrl() const override;
    void PortalLogout(const QString& currentUrl, const QString& logoutUrl) override;
    void closeBrowserWindow() override;
    void CloseBrowser() override;

    QPointer<F2PortalTab> f2Tab;
    QPointer<EmbeddedPortalTab> embeddedTab;
};

}  // namespace vlt::portal
