#pragma once
// The portal tab of the E3 window (TfiE3, page index 4): the sign-in to the portal's income-tax
// section as a natural person or for a legal entity, the fill of the portal's E3 page from the
// declaration (header choices, code fields, breakdown lines) and the closing of the portal
// windows with the E3 window. installE3PortalTab puts it into every E3 window through the
// window's portal hook.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>

#include "portal/PortalHost.h"

class QGroupBox;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace vlt::e3 {
class TfiE3;
struct E3Record;
}

namespace vlt::portal {

// The 275 input names of the breakdown lines on the portal's E3 page, each with its code and
// line (the cell of the code's block).
struct E3BreakdownField {
    QString name;
    int code = 0;
    int line = 0;
};
const QList<E3BreakdownField>& e3BreakdownFields();

// An amount in the fixed Greek form: thousands by ".", `decimals` after ",": 1234.5 with 2
// gives "1.234,50", 1234 with 0 gives "1.234".
QString e3GreekNumber(double value, int decimals);

// The code in parentheses of a country or provider text: "ΓΕΡΜΑΝΙΑ (DE)" gives "DE"; a text
// without ")" gives empty text.
QString e3CountryCode(const QString& text);
// A percentage rounded to a whole number, a half to the even neighbour: 33.5 gives "34", 32.5 "32".
QString e3WholePercent(double value);

// The seconds a wait for the portal page lasts at most ("E3AuxWaitSeconds", 30 by default), and
// the name of the page's delete buttons of table 040's rows ("E3Table040DeleteName", empty by
// default: table 040 is then sent without deleting).
int e3AuxWaitSeconds();
QString e3Table040DeleteName();

// What the auxiliary-table transfer did with each table (indexes as SelectedAuxTables): 0 not
// sent, 1 sent, 2 failed.
std::array<int, 18>& AuxTableTransferStatus();

// The messages of the tab.
QString e3WrongAfmMessage();      // "ΠΡΟΣΟΧΗ!!!!!!!!!!. Προσπαθείτε ..."
QString e3PageNotOpenMessage();   // "Η σελίδα για την εισαγωγή του εντύπου Ε3 δεν έχει ανοίξει. ..."
QString e3NoPageMessage();        // "Δεν μπορεί να βρεθεί η σελίδα"
// The refusal of an auxiliary table with values the reading refuses, a line each (auxNum1Unread):
// "Ο πίνακας 060 δεν μεταφέρθηκε στο Taxis: ..."
QString e3AuxUnreadMessage(int pinaxNum, const QStringList& lines);

class E3PortalTab : public QObject {
    Q_OBJECT
public:
    explicit E3PortalTab(e3::TfiE3& form);

    PortalHost* host() const { return m_host; }
    e3::TfiE3& form() const { return m_form; }

    QPushButton* btLoadForm = nullptr;
    QPushButton* btConnectAsLogistis = nullptr;
    QPushButton* btFillForm = nullptr;
    QPushButton* btFillExtraPinakes = nullptr;
    QGroupBox* gbWait = nullptr;
    QProgressBar* ggBar = nullptr;
    QWidget* pnWeb = nullptr;
    QTimer* tmExtraPinakas = nullptr;

    // TfiE3.FillDefaultPortalCredentials
    void FillDefaultPortalCredentials();
    void btConnectAsLogistisClick();
    void PageControlChange(int index);
    void btLoadFormClick();
    void tmExtraPinakasTimer();
    void btFillFormClick();
    // TfiE3.FillPortalBreakdownTables: every breakdown line into its input of the page.
    void FillPortalBreakdownTables();
    // TfiE3.ShowMessageOverBrowser
    void ShowMessageOverBrowser(const QString& text);
    void FormCloseQuery();

    // The auxiliary tables (TfiE3.btFillExtraPinakesClick and its helpers).
    void btFillExtraPinakesClick();
    // Sends one table (37, 38, 39, 40, 42, 45, 60); false when the page has no E3 form or another
    // tax number; a failure of the page raises.
    bool sendAuxTable(int pinaxNum);
    // TfiE3.WaitTimerTicks: N + 1 ticks of tmExtraPinakas.
    void WaitTimerTicks(int N);
    // TfiE3.WaitForElementText: until an element of the tag has that outer text or outer HTML.
    bool WaitForElementText(const QString& TagName, const QString& Text);
    // FindElementByHtml: the first element of the tag whose outer HTML contains the text.
    webview::ElementInfo FindElementByHtml(const QString& TagName, const QString& Text);
    // TfiE3.DeletePortalTableRows: clicks the page's delete buttons of that name one by one.
    void DeletePortalTableRows(const QString& Name, int N);
    // The report of the tables that failed (the chooser window changed), shown modally.
    void showAuxReport();
    // The portal part of the window's closing.
    void closeSequence();

private:
    QString afm() const;
    QString amountText(int code) const;
    bool down(const char* name) const;
    void setSelect(const QString& name, int index);
    void writeCodes(const QList<int>& codes);
    bool findE3Page(bool requireAfm);
    void fillMainPage();
    std::shared_ptr<HtmlDocument> pageDocument();
    // Every element of the page, after checking that it has a body.
    QList<webview::ElementInfo> bodyElements(const std::shared_ptr<HtmlDocument>& doc);
    webview::ElementInfo byId(const std::shared_ptr<HtmlDocument>& doc, const QString& id);
    void typeInto(const std::shared_ptr<HtmlDocument>& doc, const webview::ElementInfo& e, const QString& text);
    void waitBound(qint64 startMs, const QString& what);

    e3::TfiE3& m_form;
    PortalHost* m_host = nullptr;
};

// Installs the tab into every E3 window built from now on.
void installE3PortalTab();

}  // namespace vlt::portal
