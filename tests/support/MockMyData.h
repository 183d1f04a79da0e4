#pragma once
// A mock of the myDATA platform for tests: a small HTTP server on 127.0.0.1 (a port of its own)
// that records every request and answers from a queue, by default with the platform's
// ResponseDoc XML. Also the builders of the platform's answers and a check of an XML text
// against the published response schema.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QQueue>
#include <QString>
#include <QTcpServer>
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
    enum class Kind { Reply, Hang, CutOff };
    Kind kind = Kind::Reply;
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/xml; charset=utf-8";
};

class MockMyDataPlatform {
public:
    MockMyDataPlatform();
    ~MockMyDataPlatform();

    // "http://127.0.0.1:<port>/myDATA/"
    QString base() const;
    quint16 port() const { return m_server.serverPort(); }

    QQueue<MockAnswer> answers;     // one per request; an empty queue answers HTTP 500
    QList<MockRequest> requests;    // every request received, in order

    void reply(const QByteArray& body, int status = 200) { answers.enqueue({MockAnswer::Kind::Reply, status, body}); }
    void hang() { answers.enqueue({MockAnswer::Kind::Hang, 0, {}}); }
    void cutOff(const QByteArray& body) { answers.enqueue({MockAnswer::Kind::CutOff, 200, body}); }

private:
    void readFrom(QTcpSocket* socket);

    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// The platform's answers.
QByteArray responseSuccess(const QString& uid, const QString& mark, int index = 1);
QByteArray responseErrors(const QList<std::pair<QString, QString>>& codeAndMessage,
                          const QString& status = QStringLiteral("ValidationError"), int index = 1);
QByteArray responseCancelled(const QString& cancellationMark);
// Several answers in one ResponseDoc (the bodies of responseSuccess/responseErrors given whole).
QByteArray responseDocOf(const QList<QByteArray>& responseElements);
QByteArray successElement(const QString& uid, const QString& mark, int index);
QByteArray errorsElement(const QList<std::pair<QString, QString>>& codeAndMessage, const QString& status, int index);

// A published schema of the platform (e.g. "response-v1.0.8.xsd"); empty when the shared reference
// folder is not beside the tree (nor named by VELTRANO_SHARED_REFERENCE).
QString myDataSchema(const QString& file);
inline QString responseSchema() { return myDataSchema(QStringLiteral("response-v1.0.8.xsd")); }
// xmllint's verdict: empty when valid; "no xmllint" when xmllint cannot be started.
QString validateXml(const QString& xsd, const QByteArray& xml);

}  // namespace vlt::test
