#pragma once
// The test portal: the tax portal's pages as the portal automation knows them, served on
// 127.0.0.1 with one port per base address (the older and newer login servers, the portal's
// server and its VAT server). Every page records what was written into it and clicked: its
// change and click handlers post to "/record" and the server keeps the lines in order.
#include <QStringList>
#include <memory>

#include "support/LocalServer.h"

namespace vlt::test {

class TestPortal {
public:
    TestPortal();
    ~TestPortal();

    QString ssoOldBase() const;
    QString ssoNewBase() const;
    QString portalBase() const;
    QString vatBase() const;
    // Points the four settings at this portal.
    void install() const;

    // What the pages recorded ("change <name>=<value>", "click <name>", "login <user>"), and the
    // paths asked for (method and path).
    QStringList records;
    QStringList requests;
    // Signed in to the VAT section / the income-tax section.
    bool vatSignedIn = false;
    bool incomeSignedIn = false;
    // The VAT entry page as the older portal served it: a frameset whose first frame's element
    // 56 leads to the login page of "c2", "c3" and the "OK" buttons.
    bool olderEntry = false;
    // The names of the inputs of the E3 page ("/webtax/incomefp/login.done?form=..&afm=..",
    // "&quiet=1" for a page that records nothing).
    QStringList e3Inputs;

private:
    void serve(int server, class QTcpSocket* socket, QByteArray& buffer);
    QString page(int server, const QString& method, const QString& path, const QString& body, QByteArray* status,
                 QString* location);
    std::unique_ptr<LocalServer> m_servers[4];
};

}  // namespace vlt::test
