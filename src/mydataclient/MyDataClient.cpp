#include "mydataclient/MyDataClient.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QXmlStreamReader>

#include "platform/Paths.h"

namespace vlt::mydataclient {

namespace {

bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A header value may hold no control character (a line break would start a header of its own).
bool fitsHeader(const QString& value) {
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

QString failureText(QNetworkReply* reply) {
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError: return QStringLiteral("Η σύνδεση με την πλατφόρμα απορρίφθηκε.");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("Η διεύθυνση της πλατφόρμας δεν βρέθηκε.");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("Η πλατφόρμα δεν απάντησε εγκαίρως.");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("Το πιστοποιητικό της πλατφόρμας δεν έγινε δεκτό.");
    default: break;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status != 0) return QStringLiteral("Η πλατφόρμα απάντησε με σφάλμα HTTP %1.").arg(status);
    return QStringLiteral("Η επικοινωνία με την πλατφόρμα απέτυχε (%1).").arg(int(reply->error()));
}

}  // namespace

QString serviceSetting() { return QStringLiteral("MyDataService"); }
QString timeoutSetting() { return QStringLiteral("MyDataTimeoutMs"); }
QString defaultService() { return QStringLiteral("https://mydatapi.aade.gr/myDATA/"); }

ClientConfig configFromSettings() {
    QSettings& s = paths::settings();
    ClientConfig c;
    c.service = s.value(serviceSetting(), defaultService()).toString();
    bool ok = false;
    const int ms = s.value(timeoutSetting(), kDefaultTimeoutMs).toInt(&ok);
    c.timeoutMs = ok && ms > 0 ? ms : kDefaultTimeoutMs;
    return c;
}

QUrl callUrl(const QString& base, const QString& call, const QString& query) {
    QUrl url(base.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return {};
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopback(url.host()))) return {};
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    url.setPath(path + call);
    url.setFragment(QString());
    url.setQuery(query.isEmpty() ? QString() : query);
    return url.isValid() ? url : QUrl();
}

bool isResponseDoc(const QByteArray& answer) {
    QXmlStreamReader xml(answer);
    int depth = 0;
    int responses = 0;
    bool rootSeen = false;
    bool status = false;  // the current response has its statusCode
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            ++depth;
            const QStringView name = xml.name();
            if (depth == 1) {
                if (name != QLatin1String("ResponseDoc")) return false;
                rootSeen = true;
            } else if (depth == 2) {
                if (name != QLatin1String("response")) return false;
                ++responses;
                status = false;
            } else if (depth == 3 && name == QLatin1String("statusCode")) {
                status = !xml.readElementText().trimmed().isEmpty();
                --depth;  // readElementText consumed the end element
                if (!status) return false;
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (depth == 2 && !status) return false;
            --depth;
        }
    }
    return !xml.hasError() && rootSeen && responses > 0;
}

void MyDataCall::finish(bool failed, const QString& answer, const QString& error) {
    if (m_finished) return;
    m_finished = true;
    m_failed = failed;
    m_answer = answer;
    m_error = error;
    emit finished();
}

MyDataClient::MyDataClient(ClientConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_http(new QNetworkAccessManager(this)) {}

MyDataClient::~MyDataClient() = default;

MyDataCall* MyDataClient::SendInvoices(const QString& userName, const QString& key, const QByteArray& payload) {
    return post(callUrl(m_config.service, QStringLiteral("SendInvoices")), userName, key, payload);
}

MyDataCall* MyDataClient::CancelInvoice(const QString& userName, const QString& key, const QString& markQuery) {
    return post(callUrl(m_config.service, QStringLiteral("CancelInvoice"), markQuery), userName, key, QByteArray());
}

MyDataCall* MyDataClient::post(const QUrl& url, const QString& userName, const QString& key, const QByteArray& body) {
    auto* call = new MyDataCall(this);
    QString refusal;
    if (!url.isValid())
        refusal = QStringLiteral("Η διεύθυνση της πλατφόρμας myData (ρύθμιση %1) δεν είναι διεύθυνση https.")
                      .arg(serviceSetting());
    else if (!fitsHeader(userName) || !fitsHeader(key))
        refusal = QStringLiteral("Το όνομα χρήστη ή το subscription key περιέχει μη επιτρεπτούς χαρακτήρες.");
    if (!refusal.isEmpty()) {
        // Told after the caller has connected to the call, as every other outcome.
        QTimer::singleShot(0, call, [call, refusal] { call->finish(true, QString(), refusal); });
        return call;
    }
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/xml"));
    request.setRawHeader("aade-user-id", userName.toUtf8());
    request.setRawHeader("Ocp-Apim-Subscription-Key", key.toUtf8());
    request.setTransferTimeout(m_config.timeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = m_http->post(request, body);
    connect(reply, &QNetworkReply::finished, this, [this, reply, call = QPointer<MyDataCall>(call)] {
        replyFinished(reply, call);
    });
    return call;
}

void MyDataClient::replyFinished(QNetworkReply* reply, MyDataCall* call) {
    reply->deleteLater();
    if (!call) return;
    const QByteArray body = reply->readAll();
    const QString text = QString::fromUtf8(body);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError) {
        call->finish(true, text, failureText(reply));
    } else if (status < 200 || status > 299) {
        call->finish(true, text, QStringLiteral("Η πλατφόρμα απάντησε με κατάσταση HTTP %1.").arg(status));
    } else if (!isResponseDoc(body)) {
        call->finish(true, text, QStringLiteral("Η απάντηση της πλατφόρμας δεν είναι ResponseDoc."));
    } else {
        call->finish(false, text, QString());
    }
}

}  // namespace vlt::mydataclient
