/*
 * Serves canned HTTP answers from the answers table to requests arriving through a local server.
 * When a request's headers are complete, it records the target, strips the query, and calls
 * onRequest. It then writes the answer, or a 404 for an unknown path. A hanging answer writes
 * nothing, and a trickled answer sends the headers at once and then one body byte per timer tick.
 */
#include "UpdateServer.h"

#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace vlt::test {

UpdateServer::UpdateServer() : m_local([this](QTcpSocket* s, QByteArray& buf) { readFrom(s, buf); }) {}

QString UpdateServer::base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_local.port()); }

void UpdateServer::newVersion(const QByteArray& version, const QByteArray& fileList, const QByteArray& setup,
                              const QByteArray& signature) {
    reply("/versions/current", version);
    reply("/versions/files", fileList);
    reply("/versions/setup", setup);
    if (!signature.isEmpty()) reply("/versions/setup.sig", signature);
}

void UpdateServer::readFrom(QTcpSocket* socket, QByteArray& buf) {
    // Until the blank line after the headers arrives, the partial request stays in buf for a later
    // read.
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    // From a request line such as "GET /a?x=1 HTTP/1.1", the second space-separated field "/a?x=1"
    // is the target.
    const QByteArray target = buf.left(buf.indexOf("\r\n")).split(' ').value(1);
    buf.remove(0, end + 4);  // a GET carries no body
    targets.append(target);
    const QByteArray path = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    if (onRequest) onRequest(path);
    const auto it = answers.constFind(path);
    const Answer a = it == answers.cend() ? Answer{404, "not found"} : *it;
    if (a.hang) return;
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + (a.status == 200 ? " OK" : " Error") + "\r\n";
    if (!a.location.isEmpty()) out += "Location: " + a.location + "\r\n";
    out += "Content-Type: " + a.contentType + "\r\nContent-Length: " + QByteArray::number(a.body.size()) + "\r\n\r\n";
    if (a.trickleMs > 0) {
        // The headers at once, then the body a byte at a time while the connection lasts.
        socket->write(out);
        socket->flush();
        // The timer is a child of the socket, so it goes when the socket does. The shared counter
        // keeps the sent position between ticks.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, sent, body = a.body] {
            if (*sent >= body.size()) {
                timer->stop();
                return;
            }
            socket->write(body.mid((*sent)++, 1));
            socket->flush();
        });
        timer->start(a.trickleMs);
        return;
    }
    socket->write(out + a.body);
    socket->flush();
}

}  // namespace vlt::test
