#pragma once
// Our client of the myDATA platform's public REST interface: the two calls the myDATA window
// makes, SendInvoices (a POST of one InvoicesDoc) and CancelInvoice (a POST with the mark as
// query), each answered by the platform's ResponseDoc.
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
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace vlt::mydataclient {

// Setting names (program settings) and their defaults.
QString serviceSetting();   // "MyDataService": the base address
QString timeoutSetting();   // "MyDataTimeoutMs": transfer time-out of one call, milliseconds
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

// One call on its way. finished() is emitted once, always after the call was made (never from
// inside SendInvoices / CancelInvoice), also for a call refused before any request.
class MyDataCall : public QObject {
    Q_OBJECT
public:
    explicit MyDataCall(QObject* parent = nullptr) : QObject(parent) {}

    bool isFinished() const { return m_finished; }
    // The call failed: no answer, a time-out, a transport or certificate error, an HTTP error
    // status, or an answer that is no ResponseDoc.
    bool failed() const { return m_failed; }
    // The answer's text (UTF-8), also of a failed call when some answer came.
    QString answer() const { return m_answer; }
    // Why it failed, for the response memo (never holds the credentials).
    QString errorText() const { return m_error; }

signals:
    void finished();

private:
    friend class MyDataClient;
    void finish(bool failed, const QString& answer, const QString& error);

    bool m_finished = false;
    bool m_failed = false;
    QString m_answer;
    QString m_error;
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

    const ClientConfig& config() const { return m_config; }

private:
    MyDataCall* post(const QUrl& url, const QString& userName, const QString& key, const QByteArray& body);
    void replyFinished(QNetworkReply* reply, MyDataCall* call);

    ClientConfig m_config;
    QNetworkAccessManager* m_http = nullptr;
};

}  // namespace vlt::mydataclient
