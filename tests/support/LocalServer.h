#pragma once
// A listening socket on 127.0.0.1 (a port of its own) for the tests' stand-in servers: it keeps
// what each connection has sent so far and hands it, with the socket, to `onData` on every arrival;
// what `onData` leaves in the buffer waits for the next arrival. Sockets still open go with it,
// without telling the handlers.
#include <QByteArray>
#include <QHash>
#include <QTcpServer>
#include <functional>

class QTcpSocket;

namespace vlt::test {

class LocalServer {
public:
    explicit LocalServer(std::function<void(QTcpSocket*, QByteArray&)> onData);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    quint16 port() const { return m_server.serverPort(); }

private:
    QTcpServer m_server;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    std::function<void(QTcpSocket*, QByteArray&)> m_onData;
};

}  // namespace vlt::test
