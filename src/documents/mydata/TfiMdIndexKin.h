#pragma once
// The myDATA window 'Διαχείριση Κινήσεων' (modal): the documents of a period and company branch
// (optionally of one type and one counterparty) with the myDATA type or readiness code of each.
// The user ticks documents and sends them to the platform, cancels a sent document by its mark,
// and, as in the document list, changes (the window closes with OK, tblParastat standing on the
// document), deletes and prints documents.
//
// Grid columns (sgParastatika, row 0 the headings): 0 date "dd/mm/yyyy", 1 type, 2 number,
// 3 tax number, 4 net, 5 VAT, 6 AA, 7 AAArticle, 8 ParType, 9 YpokDescr, 10 EForosDescr,
// 11 Aitia (6..11 hidden), 12 the myDATA type shown (empty: a readiness code), 13 no heading,
// 14 the stored MARK, 15 the type code (hidden), 16 the tick ("1" or empty; shown first, as a
// check box on the rows that may be ticked), 17 the type's row number (hidden).
//
// A document read without a damaged row of its own (a line whose amount or number is not a
// number) is held back: the platform would get it without the row. Its row is drawn in a colour
// of its own, column 12 says why, it takes no tick, the status bar names the reason and the lines
// grid names the line it leaves out where that line stands. A document whose stored date no date
// field reads (an older version's «2024-04-19», a text, nothing) is listed first whatever the
// period, its date as it stands, and held back by that date, which the invoice would carry as its
// issue date: the clerk finds it there, opens it to mend it or deletes it. The printout leaves it
// out and names it.
//
// The platform is reached through our client (mydataclient); every call runs under the
// application-modal wait window. The company's W_Name (user) and W_LastName (subscription key)
// travel in the call's headers only: neither is shown in the window or its memos.
//
// An answer can be lost (the program killed, the connection cut, the MARK not stored): each
// document is marked in MyDataPending, in a transaction of its own, before its request is
// posted (a send with what names the invoice as posted), shows "sent, answer not received"
// until the answer is stored, and is asked for (RequestTransmittedDocs, by the invoice as it was
// posted) before it is sent or cancelled again, so the platform never gets it twice. Meanwhile
// no other writer changes or deletes it (documents::awaitingMyData).
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "documents/doclist/DocumentListWindow.h"
#include "documents/mydata/MyDataReadiness.h"
#include "mydataclient/MyDataClient.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;

namespace vlt {
class StringGrid;
}  // namespace vlt

namespace vlt::mydataclient {
class MyDataClient;
class MyDataCall;
struct TransmittedInvoice;
}  // namespace vlt::mydataclient

namespace vlt::documents {

namespace mdcol {
constexpr int ParDate = 0, ParCatType = 1, ParNbr = 2, CustAFM = 3, KathariAxia = 4, AxiaFPA = 5, AA = 6,
              AAArticle = 7, ParType = 8, YpokDescr = 9, EForosDescr = 10, Aitia = 11, MyDataType = 12,
              InvoiceMark = 14, TypeCode = 15, Tick = 16, TypeNr = 17, Count = 18;
}

// The setting that holds the code opening the hidden panel, and its default.
QString myDataPanelCodeSetting();

class TfiMdIndexKin : public DocumentListWindow {
    Q_OBJECT
public:
    explicit TfiMdIndexKin(QWidget* parent = nullptr);
    ~TfiMdIndexKin() override;

    // The filter, the chosen document's lines, totals and counterparty, the change, delete, exit
    // and print commands and the branch chosen are DocumentListWindow's.
    QPushButton* lbCancelFilters = nullptr;  // "Ακύρωση όλων των φίλτρων"

    // ---- Page 1: documents.
    QTabWidget* pcPages = nullptr;
    StringGrid* sgParastatika = nullptr;
    QStatusBar* sbInfo = nullptr;
    QLabel* sbInfoPanel0 = nullptr;
    QLabel* sbInfoPanel1 = nullptr;

    // ---- Page 2: "Αποτελέσματα Αποστολής myData".
    QWidget* tbXML = nullptr;
    QGroupBox* gbMessageXML = nullptr;
    QLabel* lbErrorCode = nullptr;
    QLabel* lbMessageError = nullptr;
    QWidget* pnSecretXML = nullptr;
    QPlainTextEdit* mmXml = nullptr;
    QPlainTextEdit* mmResponse = nullptr;

    // ---- myDATA commands.
    QPushButton* btSendToMyData = nullptr;
    QPushButton* btCancelFromMyData = nullptr;

    void ApplyFilters(int branch, const QString& start, const QString& end, const QString& type, const QString& afm);
    void FillDocumentGrid();
    // Reclassifies grid row r (1-based) from its document.
    void ClassifyRow(int r);
    void ShowRowStatus();

    // Handlers.
    void btGoClick();
    void cbYpokatSelect();
    void sbSelectParCatClick();
    void sbSelectCustClick();
    void lbCancelFiltersClick();
    // A mouse button on the grid's cell (col, row): left toggles the tick of column 16.
    void sgParastatikaMouseDown(int col, int row, Qt::MouseButton button);
    void aclKinUpdate();
    void acChangeExecute();
    void acDelExecute();
    void ToolButton2Click();
    void btSendToMyDataClick();
    void btCancelFromMyDataClick();
    void lbErrorCodeDblClick();

    qint64 currentAA() const;
    // The document of a grid row; nullptr for a row without one.
    const MdDocument* documentOfRow(int r) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void refill();
    void showDocument(int r);
    void showError(const QString& code, const QString& message);
    // What a call ended with.
    struct CallResult {
        bool ok = false;
        mydataclient::Failure failure = mydataclient::Failure::None;
        bool lost = false;  // the request may have been kept by the platform although no answer says so
        QString answer;     // what came, if anything
        QString reason;     // why it failed, for the person
    };
    // Runs the call under the wait window, which offers to stop waiting.
    CallResult runCall(mydataclient::MyDataCall* call);
    // Asks the platform (RequestTransmittedDocs with the query, page by page) for the first
    // document it holds that `wanted` accepts.
    enum class Lookup { Found, NotFound, Failed };
    Lookup askPlatform(const QString& query, const std::function<bool(const mydataclient::TransmittedInvoice&)>& wanted,
                       mydataclient::TransmittedInvoice& found, QString& reason);
    // Stores the MARK and uid the platform gave the document of row r (ending its pending
    // request) and shows them; when the store fails the person is told the MARK and the document
    // stays "sent, answer not received".
    bool storeAccepted(int r, qint64 aa, const QString& mark, const QString& uid, const QString& what);
    // Asks the platform whether it holds the invoice `sent` (the document of row r, named
    // `what`) and stores its MARK when it does. True when that settles the document for this
    // send (the MARK stored, or the platform could not be asked: each said); false when the
    // platform does not hold it and the document may be sent.
    bool askedForSent(int r, qint64 aa, const MdSentIdentity& sent, const QString& what);
    // Ends the pending request of the document of row r.
    void forgetRequest(int r, qint64 aa);
    mydataclient::MyDataClient& client();
    QStringList rowCells(const MdDocument& d, const MdReadiness& r) const;
    void setRowReadiness(int r, const MdReadiness& m);

    std::unique_ptr<MyDataWindowData> m_data;
    std::unique_ptr<mydataclient::MyDataClient> m_client;
    QList<MdDocument> m_docs;       // the document of grid row r is m_docs[r - 1]
    std::vector<int> m_leftOutLines;  // the rows of dbKiniseis that name a line left out
    MdFilter m_filter;
};

// Messages of the window.
namespace mdmsg {
QString noCredentials();
QString sendQuestion();
// "Αποστολή επιλεγμένων…" with no document ticked.
QString nothingTicked();
QString sendFailed();
QString cancelFailed();
QString notSent();
QString cancelQuestion(const QString& mark);
QString markNotStored();
QString documentsFileProblem();
QString exemptionRefused(const ParastatRec& doc, int flag);
QString fileNotWritten(const QString& name);
// A document whose request left without its answer being stored.
QString pendingSend();
QString pendingCancel();
QString stopWaiting();
QString sendFailedBecause(const QString& what, const QString& reason, bool lost);
QString cancelFailedBecause(const QString& mark, const QString& reason, bool lost);
// The platform accepted the document but its MARK could not be stored.
QString markNotKept(const QString& what, const QString& mark, const QString& reason);
QString noMarkInAnswer(const QString& what);
QString unclearAnswer();
QString lookupFailed(const QString& what, const QString& reason);
QString markRecovered(const QString& what, const QString& mark);
QString notMarked(const QString& what, const QString& reason);
QString cancelNotMarked(const QString& mark, const QString& reason);
QString cancelLookupFailed(const QString& mark, const QString& reason);
QString cancellationFound(const QString& mark, const QString& cancellationMark);
// A ticked document the send left, with why ("Το παραστατικό ΤΠ 7 της 15/03/2024 δεν στάλθηκε:
// ..."); those of one send are said in one message, one a line.
QString notSentBecause(const QString& what, const QString& reason);
// Why: the document holds a MARK already.
QString alreadySent(const QString& mark);
// A document held back by damaged rows of its own (why: MdDocument::heldBackReason): column 12
// of its row, and the status bar's text.
QString heldBackShown(const QString& why);
QString heldBackStatus(const QString& why);
// The row of the lines grid that stands for a line left out.
QString lineLeftOut(const DamagedRow& row);
}  // namespace mdmsg

}  // namespace vlt::documents
