#pragma once
// A local update service for the tests: a small HTTP server on 127.0.0.1 that answers each
// path ("/versions/current") with its body, records every request target, and lets a test look
// at the program while a request is being served.
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include "support/LocalServer.h"
#include <functional>

class QTcpSocket;

namespace vlt::test {

class UpdateServer {
public:
    UpdateServer();

    // "http://127.0.0.1:<port>/"
    QString base() const;

    struct Answer {
        int status = 200;
        QByteArray body;
        bool hang = false;  // never answers: the client's time-out ends the request
        QByteArray contentType = "application/octet-stream";
        QByteArray location = {};  // a redirect (302) to this address
        int trickleMs = 0;         // the body sent one byte at a time, at this interval
    };
    // Answers by path (the target without its query); a path without one gets 404.
    QHash<QByteArray, Answer> answers;
    void reply(const QByteArray& path, const QByteArray& body, int status = 200) { answers[path] = {status, body}; }
    void page(const QByteArray& path, const QByteArray& html) {
        answers[path] = {200, html, false, "text/html; charset=utf-8"};
    }
    void hang(const QByteArray& path) { answers[path] = {0, {}, true}; }
    void redirect(const QByteArray& path, const QByteArray& location) {
        Answer a;
        a.status = 302;
        a.location = location;
        answers[path] = a;
    }
    void trickle(const QByteArray& path, const QByteArray& body, int intervalMs) {
        Answer a;
        a.body = body;
        a.trickleMs = intervalMs;
        answers[path] = a;
    }

    QList<QByteArray> targets;  // every request target, path and query, in order
    // Called with the path of each request before it is answered.
    std::function<void(const QByteArray& path)> onRequest;

    // The service's whole exchange for a new version: its version text, file list and setup
    // body, and the setup's signature when given.
    void newVersion(const QByteArray& version, const QByteArray& fileList, const QByteArray& setup,
                    const QByteArray& signature = {});

private:
    void readFrom(QTcpSocket* socket, QByteArray& buf);

    LocalServer m_local;
};

}  // namespace vlt::test
