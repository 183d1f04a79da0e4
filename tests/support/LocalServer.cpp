/*
 * Accepts connections on a local port the system picks, appends each socket's arrivals to its own
 * buffer and hands both to the handler; a disconnect drops the buffer and defers the socket's
 * deletion, and destruction deletes whatever sockets remain.
 */
#include "LocalServer.h"

#include <QTcpSocket>

namespace vlt::test {

LocalServer::LocalServer(std::function<void(QTcpSocket*, QByteArray&)> onData) : m_onData(std::move(onData)) {
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        while (QTcpSocket* s = m_server.nextPendingConnection()) {
            m_buffers.insert(s, {});
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                QByteArray& buf = m_buffers[s];
                buf += s->readAll();
                m_onData(s, buf);
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, [this, s] {
                m_buffers.remove(s);
                s->deleteLater();
            });
        }
    });
}

LocalServer::~LocalServer() {
    for (QTcpSocket* s : m_buffers.keys()) {
        // Signals are cut first so that abort's disconnected signal does not also defer-delete a
        // socket deleted right below.
        QObject::disconnect(s, nullptr, nullptr, nullptr);
        s->abort();
        delete s;
    }
    m_buffers.clear();
    m_server.close();
}

}  // namespace vlt::test
