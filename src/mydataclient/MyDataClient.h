#pragma once
// Our client of the myDATA platform's public REST interface: the calls the myDATA window makes,
// SendInvoices (a POST of one InvoicesDoc) and CancelInvoice (a POST with the mark as query),
// each answered by the platform's ResponseDoc, and RequestTransmittedDocs (a GET answered by a
// RequestedDoc: what the platform holds of the documents this user sent).
//
// Calls are asynchronous: a call object is returned at once and emits finished() when the answer
// (or the failure) is known. The user id travels in the header "aade-user-id" and the
// subscription key in "Ocp-Apim-Subscription-Key", and nowhere else: neither is logged, nor put
// into an error text, nor kept by the call once the request is sent.
//
// Only https base addresses are used, with the platform's certificate checked (Qt's default
// verification, never relaxed); plain http is accepted for the loopback address alone, where
// the tests run their mock platform. Redirects are not followed, so the credentials never reach
// another address.
//
// A request is posted at most once. Each call opens a connection of its own (HTTP/1.1,
// "Connection: close") and hands its body to Qt as a device that cannot be read a second time,
// so a connection that closes before the answer ends the call with its reason instead of Qt
// posting the same request again by itself. The time-out bounds the whole exchange, from the
// request to the last byte of the answer.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace vlt::mydataclient {

// Setting names (program settings) and their defaults.
QString serviceSetting();   // "MyDataService": the base address
QString timeoutSetting();   // "MyDataTimeoutMs": time-out of one whole call, milliseconds
QString defaultService();   // the platform's published production address
inline constexpr int kDefaultTimeoutMs = 60000;

// The base address and time-out from the program settings (defaults when unset).
struct ClientConfig {
    QString service;
    int timeoutMs = kDefaultTimeoutMs;
};
ClientConfig configFromSettings();

// The address of a call on a base address: base + "/" + call (one "/" between them), with the
// query when given; an invalid URL when the base is not usable: no host, or a scheme other than
// https (http only on the loopback address).
QUrl callUrl(const QString& base, const QString& call, const QString& query = {});

// True when the text is a whole XML document whose root element is ResponseDoc holding at least
// one response with a statusCode: what the platform answers. An HTML page, an empty or a
// truncated answer is not.
bool isResponseDoc(const QByteArray& answer);

// One response of a ResponseDoc, read as an XML reader reads it (comments skipped, character
// references decoded, attributes and namespace prefixes ignored).
struct ResponseError {
    QString code;
    QString message;
};
struct Response {
    QString index;
    QString statusCode;
    QString invoiceUid;
    QString invoiceMark;
    QString cancellationMark;
    QList<ResponseError> errors;
};
// The responses of a ResponseDoc in order; nullopt when the text is no ResponseDoc.
std::optional<QList<Response>> readResponseDoc(const QByteArray& answer);

// A document the platform holds, from a RequestedDoc: its identifiers and the header fields
// that name it.
struct TransmittedInvoice {
    QString uid;
    QString mark;
    QString cancelledByMark;
    QString issuerVatNumber;
    QString issuerBranch;  // as the answer gives it; empty when it gives none
    QString series;
    QString aa;
    QString issueDate;    // "yyyy-mm-dd"
    QString invoiceType;  // "1.1"
};
struct TransmittedDocs {
    QList<TransmittedInvoice> invoices;
    QList<std::pair<QString, QString>> cancellations;  // invoiceMark, cancellationMark
    // The next page, when the platform has more (both empty otherwise).
    QString nextPartitionKey;
    QString nextRowKey;
};
// A RequestedDoc read whole; nullopt when the text is not one.
std::optional<TransmittedDocs> readRequestedDoc(const QByteArray& answer);

// Why a call failed.
enum class Failure {
    None,
    NotSent,       // refused before any request: the address is not https, or a credential holds a line break
    Refused,       // the connection was refused: nothing listens at the address
    HostNotFound,  // the address's host is unknown
    Certificate,   // the platform's certificate was not accepted (no request was sent)
    TimedOut,      // no whole answer within the time-out
    Stopped,       // the person stopped waiting
    Closed,        // the connection closed before any byte of the answer
    Cut,           // the answer was cut before its end
    Http,          // an HTTP error status (other than 401/403)
    Auth,          // HTTP 401 or 403: the user name or subscription key was refused
    NotPlatform,   // an answer that is not the platform's (an HTML page, other XML)
    Other,         // any other transport failure after the request may have left
};

// One call on its way. finished() is emitted once, always after the call was made (never from
// inside the call's function), also for a call refused before any request.
class MyDataCall : public QObject {
    Q_OBJECT
public:
    explicit MyDataCall(QObject* parent = nullptr) : QObject(parent) {}

    bool isFinished() const { return m_finished; }
    bool failed() const { return m_failure != Failure::None; }
    Failure failure() const { return m_failure; }
    // The HTTP status of the answer, 0 when none came.
    int httpStatus() const { return m_status; }
    // The request may have reached the platform and been kept although no answer says so: a
    // time-out, a stop, a closed connection, a cut answer, another transport failure.
    bool answerLost() const;
    // The answer's text (UTF-8), also of a failed call when some answer came.
    QString answer() const { return m_answer; }
    // Why it failed, a Greek sentence for the person (never holds the credentials).
    QString errorText() const { return m_error; }

    // Stops waiting: the exchange is abandoned and the call ends as Stopped (nothing happens
    // when it has ended already).
    void stop();

signals:
    void finished();

private:
    friend class MyDataClient;
    void finish(Failure failure, const QString& answer, const QString& error);

    bool m_finished = false;
    bool m_stopping = false;
    bool m_timedOut = false;
    bool m_answerStarted = false;  // some byte of the answer came
    Failure m_failure = Failure::None;
    int m_status = 0;
    QString m_answer;
    QString m_error;
    QPointer<QNetworkReply> m_reply;
};

class MyDataClient : public QObject {
    Q_OBJECT
public:
    explicit MyDataClient(ClientConfig config, QObject* parent = nullptr);
    ~MyDataClient() override;

    // POST <base>/SendInvoices with the payload (the InvoicesDoc XML's UTF-8 bytes as they are).
    MyDataCall* SendInvoices(const QString& userName, const QString& key, const QByteArray& payload);
    // POST <base>/CancelInvoice?<query>, the query "mark=" + the document's MARK.
    MyDataCall* CancelInvoice(const QString& userName, const QString& key, const QString& markQuery);
    // GET <base>/RequestTransmittedDocs?<query>, e.g. "mark=0&dateFrom=15/03/2024&dateTo=15/03/2024".
    MyDataCall* RequestTransmittedDocs(const QString& userName, const QString& key, const QString& query);

    const ClientConfig& config() const { return m_config; }

private:
    enum class Answer { ResponseDoc, RequestedDoc };
    MyDataCall* call(const QByteArray& verb, const QUrl& url, const QString& userName, const QString& key,
                     const QByteArray& body, Answer expected);
    void replyFinished(QNetworkReply* reply, MyDataCall* call, Answer expected);

    ClientConfig m_config;
    QNetworkAccessManager* m_http = nullptr;
};

}  // namespace vlt::mydataclient
