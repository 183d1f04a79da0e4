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

// The messages of the tab.
QString e3WrongAfmMessage();      // "ΠΡΟΣΟΧΗ!!!!!!!!!!. Προσπαθείτε ..."
QString e3PageNotOpenMessage();   // "Η σελίδα για την εισαγωγή του εντύπου Ε3 δεν έχει ανοίξει. ..."
QString e3NoPageMessage();        // "Δεν μπορεί να βρεθεί η σελίδα"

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

    e3::TfiE3& m_form;
    PortalHost* m_host = nullptr;
};

// Installs the tab into every E3 window built from now on.
void installE3PortalTab();

}  // namespace vlt::portal
