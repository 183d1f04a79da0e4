/*
 * Each portal base used by the tests gets its own port on the local machine. A test that blanks
 * one base leaves the other three valid. The pages here are the smallest the login and navigation
 * code needs to find its inputs.
 */
#pragma once
// The bases the portal tests use (127.0.0.1, one port each) and the fake pages of the portal.
#include <QSettings>

#include "FakeDom.h"
#include "platform/Paths.h"

namespace vlt::test {

inline const QString kSsoOld = QStringLiteral("http://127.0.0.1:47101");
inline const QString kSsoNew = QStringLiteral("http://127.0.0.1:47102");
inline const QString kPortal = QStringLiteral("http://127.0.0.1:47103");
inline const QString kVat = QStringLiteral("http://127.0.0.1:47104");

inline void setFakeBases() {
    // These values go into the shared settings object, so they must be written before the code
    // under test reads the bases.
    QSettings& s = paths::settings();
    s.setValue(QStringLiteral("SsoOldBase"), kSsoOld);
    s.setValue(QStringLiteral("SsoNewBase"), kSsoNew);
    s.setValue(QStringLiteral("PortalBase"), kPortal);
    s.setValue(QStringLiteral("VatPortalBase"), kVat);
}

inline std::shared_ptr<FakeDocument> fakeLoginPage() {
    auto d = std::make_shared<FakeDocument>();
    // Handles: 0 is HTML, 1 is username, 2 is password, and 3 is the submit button named
    // btn_login, which tests give an onClick.
    d->add(QStringLiteral("HTML"));
    d->add(QStringLiteral("INPUT"), QStringLiteral("username"), {QStringLiteral("name=username")});
    d->add(QStringLiteral("INPUT"), QStringLiteral("password"), {QStringLiteral("name=password"), QStringLiteral("type=password")});
    d->add(QStringLiteral("INPUT"), {}, {QStringLiteral("type=submit"), QStringLiteral("name=btn_login")});
    return d;
}

inline std::shared_ptr<FakeDocument> fakeNamedPage(const QString& name) {
    auto d = std::make_shared<FakeDocument>();
    d->add(QStringLiteral("HTML"));
    // The A element at handle 1 carries the name, so itemByName(name) finds it.
    d->add(QStringLiteral("A"), {}, {QStringLiteral("name=") + name});
    return d;
}

}  // namespace vlt::test
