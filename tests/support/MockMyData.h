#pragma once
// A stand-in of the myDATA platform for tests: a small HTTP server on 127.0.0.1 (a port of its
// own) that records every request and answers from a queue, or, with nothing queued and
// `platform` set, as the platform does: it keeps every invoice it accepted (refusing the same
// invoice twice), cancels by mark, and lists what it holds through RequestTransmittedDocs. Also
// the builders of the platform's answers and a check of an XML text against a published schema.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QTcpServer>
#include "LocalServer.h"
#include <functional>
#include <memory>
#include <utility>

class QTcpSocket;

namespace vlt::test {

struct MockRequest {
    QByteArray method;
    QByteArray target;                 // path and query, "/myDATA/SendInvoices"
    QHash<QByteArray, QByteArray> headers;  // names in lower case
    QByteArray body;
};

struct MockAnswer {
    enum class Kind {
        Reply,    // the whole answer
        Hang,     // no answer at all (the client's time-out ends it)
        CutOff,   // announces the whole body, sends half of it and closes the connection
        Close,    // closes the connection before any byte of the answer
        Trickle,  // the whole answer, one byte every trickleMs
    };
    Kind kind = Kind::Reply;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/xml; charset=utf-8";
    bool asPlatform = false;  // status and body are what the platform answers (and keeps)
};

// An invoice the stand-in holds.
struct HeldInvoice {
    QString uid, mark, cancelledByMark;
    QString issuerVatNumber, series, aa, issueDate, invoiceType;
    QString branch = QStringLiteral("0");  // the issuer's branch ("0" when the invoice names none)
};

class MockMyDataPlatform {
public:
    MockMyDataPlatform();

    // "http://127.0.0.1:<port>/myDATA/"
    QString base() const;
    quint16 port() const { return m_local.port(); }

    QQueue<MockAnswer> answers;     // one per request, before the platform's own answers
    QList<MockRequest> requests;    // every request received, in order
    // With nothing queued: answer as the platform (true) or with HTTP 500 (false).
    bool platform = false;
    QList<HeldInvoice> held;        // what the platform accepted, in order
    int pageSize = 100;             // invoices per RequestTransmittedDocs page
    int trickleMs = 1000;
    // Called with each request once it is whole, before it is answered.
    std::function<void(const MockRequest&)> onRequest;

    void reply(const QByteArray& body, int status = 200) { answers.enqueue({MockAnswer::Kind::Reply, status, body}); }
    void hang() { answers.enqueue({MockAnswer::Kind::Hang, 0, {}}); }
    void cutOff(const QByteArray& body) { answers.enqueue({MockAnswer::Kind::CutOff, 200, body}); }
    void close() { answers.enqueue({MockAnswer::Kind::Close, 0, {}}); }
    // The platform's own answer (it keeps what it accepts), delivered the given way.
    void asPlatform(MockAnswer::Kind kind) {
        MockAnswer a;
        a.kind = kind;
        a.asPlatform = true;
        answers.enqueue(a);
    }

    // How many requests went to the call ("SendInvoices", "CancelInvoice", "RequestTransmittedDocs").
    int count(const QByteArray& call) const;
    // The platform's answer to a request: HTTP status and body (and what it keeps).
    std::pair<int, QByteArray> platformAnswer(const MockRequest& r);

private:
    void readFrom(QTcpSocket* socket, QByteArray& buf);

    qint64 m_lastMark = 400000000000;
    LocalServer m_local;  // last, so its sockets go first
};

// A server on 127.0.0.1 that speaks TLS with a fresh self-signed certificate, which the client
// must refuse; nullptr when openssl or Qt's TLS is missing.
std::unique_ptr<QTcpServer> selfSignedTlsServer();

// The platform's answers.
QByteArray responseSuccess(const QString& uid, const QString& mark, int index = 1);
QByteArray responseErrors(const QList<std::pair<QString, QString>>& codeAndMessage,
                          const QString& status = QStringLiteral("ValidationError"), int index = 1);
QByteArray responseCancelled(const QString& cancellationMark);
// Several answers in one ResponseDoc (the bodies of responseSuccess/responseErrors given whole).
QByteArray responseDocOf(const QList<QByteArray>& responseElements);
QByteArray successElement(const QString& uid, const QString& mark, int index);
QByteArray errorsElement(const QList<std::pair<QString, QString>>& codeAndMessage, const QString& status, int index);

// A published schema of the platform (e.g. "response-v1.0.8.xsd") in sharedReference()'s
// mydata-xsd/; empty when it is not there.
QString myDataSchema(const QString& file);
inline QString responseSchema() { return myDataSchema(QStringLiteral("response-v1.0.8.xsd")); }
// xmllint's verdict: empty when valid; "no xmllint" when xmllint cannot be started.
QString validateXml(const QString& xsd, const QByteArray& xml);

}  // namespace vlt::test
