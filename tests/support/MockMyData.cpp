#include "MockMyData.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

#include "TestSupport.h"

namespace vlt::test {

namespace {

QByteArray escaped(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Error";
    }
}

}  // namespace

MockMyDataPlatform::MockMyDataPlatform() {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            m_buffers.insert(s, {});
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] { readFrom(s); });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                m_buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

MockMyDataPlatform::~MockMyDataPlatform() {
    // The sockets go first, without telling the handlers that refer to this object.
    for (QTcpSocket* s : m_buffers.keys()) {
        QObject::disconnect(s, nullptr, nullptr, nullptr);
        s->abort();
        delete s;
    }
    m_buffers.clear();
    m_server.close();
}

QString MockMyDataPlatform::base() const {
    return QStringLiteral("http://127.0.0.1:%1/myDATA/").arg(m_server.serverPort());
}

void MockMyDataPlatform::readFrom(QTcpSocket* socket) {
    QByteArray& buf = m_buffers[socket];
    buf += socket->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    MockRequest r;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    r.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = r.headers.value("content-length", "0").toLongLong();
    if (buf.size() < end + 4 + length) return;  // the body is still coming
    r.body = buf.mid(end + 4, length);
    buf.clear();
    requests.append(r);

    const MockAnswer a = answers.isEmpty() ? MockAnswer{MockAnswer::Kind::Reply, 500, "no answer queued"} : answers.dequeue();
    if (a.kind == MockAnswer::Kind::Hang) return;  // the client's time-out ends it
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonOf(a.status) + "\r\n";
    out += "Content-Type: " + a.contentType + "\r\n";
    if (a.kind == MockAnswer::Kind::CutOff) {
        // Announces the whole body, sends half of it and closes the connection.
        out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n";
        out += a.body.left(a.body.size() / 2);
        socket->write(out);
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n" + a.body;
    socket->write(out);
    socket->flush();
}

QByteArray successElement(const QString& uid, const QString& mark, int index) {
    return "<response><index>" + QByteArray::number(index) + "</index><invoiceUid>" + escaped(uid) +
           "</invoiceUid><invoiceMark>" + escaped(mark) + "</invoiceMark><statusCode>Success</statusCode></response>";
}

QByteArray errorsElement(const QList<std::pair<QString, QString>>& codeAndMessage, const QString& status, int index) {
    QByteArray e = "<response><index>" + QByteArray::number(index) + "</index><errors>";
    for (const auto& [code, message] : codeAndMessage)
        e += "<error><message>" + escaped(message) + "</message><code>" + escaped(code) + "</code></error>";
    return e + "</errors><statusCode>" + escaped(status) + "</statusCode></response>";
}

QByteArray responseDocOf(const QList<QByteArray>& responseElements) {
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                     "<ResponseDoc xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">";
    for (const QByteArray& r : responseElements) doc += r;
    return doc + "</ResponseDoc>";
}

QByteArray responseSuccess(const QString& uid, const QString& mark, int index) {
    return responseDocOf({successElement(uid, mark, index)});
}

QByteArray responseErrors(const QList<std::pair<QString, QString>>& codeAndMessage, const QString& status, int index) {
    return responseDocOf({errorsElement(codeAndMessage, status, index)});
}

QByteArray responseCancelled(const QString& cancellationMark) {
    return responseDocOf({"<response><cancellationMark>" + escaped(cancellationMark) +
                          "</cancellationMark><statusCode>Success</statusCode></response>"});
}

QString myDataSchema(const QString& file) {
    const QString fromEnv = qEnvironmentVariable("VELTRANO_SHARED_REFERENCE");
    const QString root = repositoryRoot();
    const QString folder = !fromEnv.isEmpty() ? fromEnv + QStringLiteral("/mydata-xsd")
                           : root.isEmpty()   ? QString()
                                              : root + QStringLiteral("/../shared/reference/mydata-xsd");
    const QString xsd = folder + QLatin1Char('/') + file;
    return !folder.isEmpty() && QFileInfo::exists(xsd) ? xsd : QString();
}

QString validateXml(const QString& xsd, const QByteArray& xml) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("answer.xml"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) return QStringLiteral("cannot write ") + file;
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, file});
    if (!p.waitForStarted()) return QStringLiteral("no xmllint");
    p.waitForFinished(60000);
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardError());
}

}  // namespace vlt::test
