/*
 * Calls the invoice platform's REST service and turns each exchange into one outcome on a
 * MyDataCall. MyDataClient::call checks the URL and headers, then starts either a POST with a
 * one-shot body or a GET, plus a single-shot time-out timer. replyFinished then maps the network
 * error, HTTP status and body shape to one Failure with its Greek text, and MyDataCall::finish
 * stores it and emits finished once. The readers walk the two answer documents with
 * QXmlStreamReader. They return nothing when the root element or structure is not the expected
 * one, or when the XML is broken.
 */
#include "mydataclient/MyDataClient.h"

#include <QHostAddress>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QTimer>
#include <QXmlStreamReader>
#include <cstring>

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
    // The check runs on UTF-16 units, so Greek and other non-ASCII letters pass; only C0 controls
    // and DEL are refused.
    for (const QChar c : value)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

// A request body that can be read once only. Qt re-sends a request by itself when its
// connection closes before the answer, after rewinding the body; this body refuses to rewind,
// so such a close ends the call (ContentReSendError) and the request is never posted twice.
class OneShotBody : public QIODevice {
public:
    // The device is opened read-only here because the network manager reads from an already open
    // device.
    OneShotBody(QByteArray data, QObject* parent) : QIODevice(parent), m_data(std::move(data)) {
        QIODevice::open(QIODevice::ReadOnly);
    }
    // Being sequential, the body cannot be seeked. Together with reset() returning false, this
    // leaves Qt no way to replay it.
    bool isSequential() const override { return true; }
    qint64 size() const override { return m_data.size(); }
    // Adds the bytes QIODevice may already have pulled from readData into its own buffer.
    qint64 bytesAvailable() const override { return m_data.size() - m_read + QIODevice::bytesAvailable(); }
    bool atEnd() const override { return m_read >= m_data.size() && QIODevice::bytesAvailable() == 0; }
    bool reset() override { return false; }

protected:
    qint64 readData(char* out, qint64 max) override {
        const qint64 n = std::min<qint64>(max, m_data.size() - m_read);
        // Returns -1 once everything is read, which signals the end of the body. With data left
        // and max 0 it returns 0: nothing read, not the end.
        if (n <= 0) return m_read >= m_data.size() ? -1 : 0;
        std::memcpy(out, m_data.constData() + m_read, size_t(n));
        m_read += n;
        return n;
    }
    // The body is read-only, so every write fails.
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_read = 0;
};

// None carries no text, and NotSent carries its own refusal text from call(), so both give an
// empty string here. Failure::Http with status 500 gives the HTTP text naming 500.
QString failureText(Failure f, int status) {
    switch (f) {
    case Failure::None: return {};
    case Failure::NotSent: return {};
    case Failure::Refused: return QStringLiteral("Η σύνδεση με την πλατφόρμα απορρίφθηκε.");
    case Failure::HostNotFound: return QStringLiteral("Η διεύθυνση της πλατφόρμας δεν βρέθηκε.");
    case Failure::Certificate: return QStringLiteral("Το πιστοποιητικό της πλατφόρμας δεν έγινε δεκτό.");
    case Failure::TimedOut: return QStringLiteral("Η πλατφόρμα δεν απάντησε εγκαίρως.");
    case Failure::Stopped: return QStringLiteral("Η αναμονή της απάντησης της πλατφόρμας διακόπηκε.");
    case Failure::Closed: return QStringLiteral("Η σύνδεση με την πλατφόρμα έκλεισε πριν έρθει απάντηση.");
    case Failure::Cut: return QStringLiteral("Η απάντηση της πλατφόρμας κόπηκε πριν ολοκληρωθεί.");
    case Failure::Http: return QStringLiteral("Η πλατφόρμα απάντησε με σφάλμα HTTP %1.").arg(status);
    case Failure::Auth:
        return QStringLiteral("Η πλατφόρμα δεν δέχτηκε το όνομα χρήστη ή το subscription key (HTTP %1).").arg(status);
    case Failure::NotPlatform: return QStringLiteral("Η απάντηση που ήρθε δεν είναι απάντηση της πλατφόρμας myDATA.");
    case Failure::Other: return QStringLiteral("Η επικοινωνία με την πλατφόρμα διακόπηκε πριν έρθει απάντηση.");
    }
    return {};
}

// Reads the text of the current element, whatever it holds (comments skipped, child elements'
// text joined), leaving the reader on its end element.
QString elementText(QXmlStreamReader& xml) {
    return xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
}

bool isRequestedDoc(const QByteArray& answer) {
    // Only the root element's name decides the kind of document. The rest is still read to the end
    // so that broken XML (hasError) is refused too. An empty answer has no root and gives false.
    QXmlStreamReader xml(answer);
    bool root = false;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !root) {
            if (xml.name() != QLatin1String("RequestedDoc")) return false;
            root = true;
        }
    }
    return !xml.hasError() && root;
}

}  // namespace

// Keys in the application settings; defaultService is used when the service key is absent.
QString serviceSetting() { return QStringLiteral("MyDataService"); }
QString timeoutSetting() { return QStringLiteral("MyDataTimeoutMs"); }
QString defaultService() { return QStringLiteral("https://mydatapi.aade.gr/myDATA/"); }

ClientConfig configFromSettings() {
    QSettings& s = paths::settings();
    ClientConfig c;
    c.service = s.value(serviceSetting(), defaultService()).toString();
    bool ok = false;
    // A stored value that is not a number, or is zero or negative, falls back to
    // kDefaultTimeoutMs; "0" or "abc" gives the default.
    const int ms = s.value(timeoutSetting(), kDefaultTimeoutMs).toInt(&ok);
    c.timeoutMs = ok && ms > 0 ? ms : kDefaultTimeoutMs;
    return c;
}

QUrl callUrl(const QString& base, const QString& call, const QString& query) {
    // StrictMode makes an URL with stray characters invalid instead of quietly corrected, so it
    // fails the check below.
    QUrl url(base.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // An URL without a host, or one that carries a user name or password, gives an empty URL,
    // which call() reports as a refusal.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return {};
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopback(url.host()))) return {};
    QString path = url.path();
    // A base path "/api" or "/api/" with the call "SendInvoices" gives "/api/SendInvoices"; the
    // slash is added only when missing.
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    url.setPath(path + call);
    url.setFragment(QString());
    // Any query the base carried is replaced by the call's query, or cleared when that query is
    // empty.
    url.setQuery(query.isEmpty() ? QString() : query);
    return url.isValid() ? url : QUrl();
}

bool isResponseDoc(const QByteArray& answer) {
    const auto responses = readResponseDoc(answer);
    // A document with no response element, or with a response lacking statusCode, is not taken as
    // the platform's answer.
    if (!responses || responses->isEmpty()) return false;
    for (const Response& r : *responses)
        if (r.statusCode.isEmpty()) return false;
    return true;
}

std::optional<QList<Response>> readResponseDoc(const QByteArray& answer) {
    QXmlStreamReader xml(answer);
    QList<Response> out;
    // depth counts the open elements: 1 for the root, 2 for each response, 3 for its fields, and 4
    // for the error elements under errors.
    int depth = 0;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (t != QXmlStreamReader::StartElement) continue;
        ++depth;
        const QStringView name = xml.name();
        if (depth == 1) {
            if (name != QLatin1String("ResponseDoc")) return std::nullopt;
            rootSeen = true;
        } else if (depth == 2) {
            if (name != QLatin1String("response")) return std::nullopt;
            out.append(Response());
        } else if (depth == 3) {
            Response& r = out.last();
            // The errors element is not read as text. Its end element comes later through the
            // EndElement branch, which lowers depth again.
            if (name == QLatin1String("errors")) continue;  // its error elements follow at depth 4
            // Unknown field elements are still read whole as text, so their children never reach
            // the depth-4 branch.
            QString* field = name == QLatin1String("index")              ? &r.index
                             : name == QLatin1String("statusCode")       ? &r.statusCode
                             : name == QLatin1String("invoiceUid")       ? &r.invoiceUid
                             : name == QLatin1String("invoiceMark")      ? &r.invoiceMark
                             : name == QLatin1String("cancellationMark") ? &r.cancellationMark
                                                                          : nullptr;
            const QString text = elementText(xml);
            --depth;  // the element's end was read with its text
            if (field) *field = text;
        } else if (depth == 4 && name == QLatin1String("error")) {
            ResponseError e;
            // readElementText leaves the reader on the child's end element, whose name() is the
            // same, so the next readNextStartElement moves to the next sibling. Unknown children
            // are read and dropped.
            while (xml.readNextStartElement()) {
                const QString text = elementText(xml);
                if (xml.name() == QLatin1String("code")) e.code = text;
                else if (xml.name() == QLatin1String("message")) e.message = text;
            }
            --depth;  // readNextStartElement stopped on the error's end
            out.last().errors.append(e);
        }
    }
    // A broken document, or one with no root, gives nothing, even if some responses were already
    // collected.
    if (xml.hasError() || !rootSeen) return std::nullopt;
    return out;
}

std::optional<TransmittedDocs> readRequestedDoc(const QByteArray& answer) {
    QXmlStreamReader xml(answer);
    TransmittedDocs out;
    // readNextStartElement passes the prolog and comments to reach the root.
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("RequestedDoc")) return std::nullopt;
    // Reads the children of the current element as name -> text pairs into `take`.
    const auto fields = [&xml](const auto& take) {
        while (xml.readNextStartElement()) take(xml.name().toString(), xml);
    };
    // Each level reads the children it knows and skips the others whole with skipCurrentElement.
    // The reader therefore always lands back on the parent's end element, which ends that level's
    // loop.
    fields([&](const QString& part, QXmlStreamReader&) {
        if (part == QLatin1String("continuationToken")) {
            fields([&](const QString& n, QXmlStreamReader&) {
                const QString v = elementText(xml);
                if (n == QLatin1String("nextPartitionKey")) out.nextPartitionKey = v;
                else if (n == QLatin1String("nextRowKey")) out.nextRowKey = v;
            });
        } else if (part == QLatin1String("invoicesDoc")) {
            fields([&](const QString& n, QXmlStreamReader&) {
                if (n != QLatin1String("invoice")) {
                    xml.skipCurrentElement();
                    return;
                }
                // An invoice is appended even when none of its fields were found; absent fields
                // stay empty.
                TransmittedInvoice inv;
                fields([&](const QString& f, QXmlStreamReader&) {
                    if (f == QLatin1String("issuer")) {
                        fields([&](const QString& g, QXmlStreamReader&) {
                            if (g == QLatin1String("vatNumber")) inv.issuerVatNumber = elementText(xml);
                            else if (g == QLatin1String("branch")) inv.issuerBranch = elementText(xml);
                            else xml.skipCurrentElement();
                        });
                    } else if (f == QLatin1String("invoiceHeader")) {
                        fields([&](const QString& g, QXmlStreamReader&) {
                            if (g == QLatin1String("series")) inv.series = elementText(xml);
                            else if (g == QLatin1String("aa")) inv.aa = elementText(xml);
                            else if (g == QLatin1String("issueDate")) inv.issueDate = elementText(xml);
                            else if (g == QLatin1String("invoiceType")) inv.invoiceType = elementText(xml);
                            else xml.skipCurrentElement();
                        });
                    } else if (f == QLatin1String("uid")) {
                        inv.uid = elementText(xml);
                    } else if (f == QLatin1String("mark")) {
                        inv.mark = elementText(xml);
                    } else if (f == QLatin1String("cancelledByMark")) {
                        inv.cancelledByMark = elementText(xml);
                    } else {
                        xml.skipCurrentElement();
                    }
                });
                out.invoices.append(inv);
            });
        } else if (part == QLatin1String("cancelledInvoicesDoc")) {
            fields([&](const QString& n, QXmlStreamReader&) {
                if (n != QLatin1String("cancelledInvoice")) {
                    xml.skipCurrentElement();
                    return;
                }
                // first holds the cancelled invoice's mark, second the mark of the cancellation
                // itself.
                std::pair<QString, QString> c;
                fields([&](const QString& f, QXmlStreamReader&) {
                    if (f == QLatin1String("invoiceMark")) c.first = elementText(xml);
                    else if (f == QLatin1String("cancellationMark")) c.second = elementText(xml);
                    else xml.skipCurrentElement();
                });
                out.cancellations.append(c);
            });
        } else {
            xml.skipCurrentElement();
        }
    });
    while (!xml.atEnd()) xml.readNext();
    // The loop above reads past the root, so a document broken after its root is refused here as
    // well.
    if (xml.hasError()) return std::nullopt;
    return out;
}

// True for the failures where the request may have reached the platform but no full answer came
// back, so whether it took effect is unknown. The other failures either stopped before the request
// went out or carry an answer.
bool MyDataCall::answerLost() const {
    switch (m_failure) {
    case Failure::TimedOut:
    case Failure::Stopped:
    case Failure::Closed:
    case Failure::Cut:
    case Failure::Other: return true;
    default: return false;
    }
}

void MyDataCall::stop() {
    // Does nothing once an outcome exists or before a reply does. The abort makes the reply
    // finish, and m_stopping makes replyFinished report Stopped rather than the network error the
    // abort causes.
    if (m_finished || !m_reply) return;
    m_stopping = true;
    m_reply->abort();
}

void MyDataCall::finish(Failure failure, const QString& answer, const QString& error) {
    // Only the first outcome counts and later ones are ignored, so finished is emitted at most
    // once per call.
    if (m_finished) return;
    m_finished = true;
    m_failure = failure;
    m_answer = answer;
    m_error = error;
    emit finished();
}

MyDataClient::MyDataClient(ClientConfig config, QObject* parent)
    : QObject(parent), m_config(std::move(config)), m_http(new QNetworkAccessManager(this)) {}

MyDataClient::~MyDataClient() = default;

MyDataCall* MyDataClient::SendInvoices(const QString& userName, const QString& key, const QByteArray& payload) {
    return call("POST", callUrl(m_config.service, QStringLiteral("SendInvoices")), userName, key, payload,
                Answer::ResponseDoc);
}

MyDataCall* MyDataClient::CancelInvoice(const QString& userName, const QString& key, const QString& markQuery) {
    return call("POST", callUrl(m_config.service, QStringLiteral("CancelInvoice"), markQuery), userName, key,
                QByteArray(), Answer::ResponseDoc);
}

MyDataCall* MyDataClient::RequestTransmittedDocs(const QString& userName, const QString& key, const QString& query) {
    return call("GET", callUrl(m_config.service, QStringLiteral("RequestTransmittedDocs"), query), userName, key,
                QByteArray(), Answer::RequestedDoc);
}

MyDataCall* MyDataClient::call(const QByteArray& verb, const QUrl& url, const QString& userName, const QString& key,
                               const QByteArray& body, Answer expected) {
    // The call is a child of the client through QObject parenting, as are its body and timer
    // below.
    auto* call = new MyDataCall(this);
    QString refusal;
    if (!url.isValid())
        refusal = QStringLiteral("Η διεύθυνση της πλατφόρμας myData (ρύθμιση %1) δεν είναι διεύθυνση https.")
                      .arg(serviceSetting());
    else if (!fitsHeader(userName) || !fitsHeader(key))
        refusal = QStringLiteral("Το όνομα χρήστη ή το subscription key περιέχει μη επιτρεπτούς χαρακτήρες.");
    if (!refusal.isEmpty()) {
        // Told after the caller has connected to the call, as every other outcome.
        QTimer::singleShot(0, call, [call, refusal] { call->finish(Failure::NotSent, QString(), refusal); });
        return call;
    }
    QNetworkRequest request(url);
    // Only a POST carries a body, so only a POST gets a Content-Type.
    if (verb == "POST") request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/xml"));
    request.setRawHeader("aade-user-id", userName.toUtf8());
    request.setRawHeader("Ocp-Apim-Subscription-Key", key.toUtf8());
    // A connection of its own, closed after the answer: no request goes out on a connection
    // the platform may already have closed.
    request.setRawHeader("Connection", "close");
    // Without HTTP/2 the connection-close header and one connection per request hold. Redirects
    // are not followed, so a 3xx status ends as Failure::Http; the cache is never consulted.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = nullptr;
    if (verb == "POST") {
        // The upload is neither buffered nor seekable, so its length is given here instead of
        // measured by Qt.
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        request.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
        auto* device = new OneShotBody(body, call);
        reply = m_http->post(request, device);
    } else {
        reply = m_http->get(request);
    }
    call->m_reply = reply;
    // guard turns null if the call is deleted before the reply finishes, so the handlers below
    // then leave it alone.
    QPointer<MyDataCall> guard(call);
    const auto started = [guard] {
        if (guard) guard->m_answerStarted = true;
    };
    // The first header or body byte marks the answer as begun; this later separates Cut (answer
    // begun) from Closed (nothing came).
    connect(reply, &QNetworkReply::metaDataChanged, call, started);
    connect(reply, &QNetworkReply::readyRead, call, started);
    // Connected on the client rather than the call, so the reply is still released by deleteLater
    // after the call is deleted.
    connect(reply, &QNetworkReply::finished, this, [this, reply, guard, expected] { replyFinished(reply, guard, expected); });
    // The time-out bounds the whole exchange, not the silence between two bytes.
    auto* timer = new QTimer(call);
    timer->setSingleShot(true);
    // m_timedOut is set before the abort so that replyFinished reports TimedOut rather than the
    // canceled error the abort produces.
    connect(timer, &QTimer::timeout, call, [guard] {
        if (!guard || guard->m_finished || !guard->m_reply) return;
        guard->m_timedOut = true;
        guard->m_reply->abort();
    });
    timer->start(m_config.timeoutMs);
    return call;
}

void MyDataClient::replyFinished(QNetworkReply* reply, MyDataCall* call, Answer expected) {
    reply->deleteLater();
    // A deleted call, or one that already has an outcome, takes nothing from this reply.
    if (!call || call->isFinished()) return;
    const QByteArray body = reply->readAll();
    const QString text = QString::fromUtf8(body);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    call->m_status = status;
    // A status code means the headers arrived, so a later break counts as Cut.
    if (status != 0) call->m_answerStarted = true;
    Failure f = Failure::None;
    // The time-out and stop() are checked first because both abort the reply, which would
    // otherwise read as OperationCanceledError.
    if (call->m_timedOut) {
        f = Failure::TimedOut;
    } else if (call->m_stopping) {
        f = Failure::Stopped;
    } else {
        switch (reply->error()) {
        case QNetworkReply::NoError: break;
        case QNetworkReply::ConnectionRefusedError: f = Failure::Refused; break;
        case QNetworkReply::HostNotFoundError: f = Failure::HostNotFound; break;
        case QNetworkReply::SslHandshakeFailedError: f = Failure::Certificate; break;
        case QNetworkReply::TimeoutError: f = Failure::TimedOut; break;
        case QNetworkReply::OperationCanceledError: f = Failure::Stopped; break;
        // This error arises when Qt tries to send the request again and OneShotBody refuses to
        // rewind: the connection closed before any answer.
        case QNetworkReply::ContentReSendError: f = Failure::Closed; break;
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ProtocolFailure:
        case QNetworkReply::UnknownNetworkError:
            // A connection closing or failing after headers or body bytes arrived counts as Cut;
            // before that, as Closed.
            f = call->m_answerStarted ? Failure::Cut : Failure::Closed;
            break;
        default:
            // An HTTP error status came whole; anything else left the answer unknown.
            f = status >= 300 ? Failure::Http : call->m_answerStarted ? Failure::Cut : Failure::Other;
            break;
        }
        // A transfer without network error is still judged by its status and body: 401 or 403
        // become Auth, any status outside 200–299 becomes Http, and a 2xx body of the wrong
        // document kind becomes NotPlatform. A 200 answer with an HTML page for SendInvoices ends
        // as NotPlatform.
        if (f == Failure::None || f == Failure::Http) {
            if (status == 401 || status == 403) f = Failure::Auth;
            else if (status < 200 || status > 299) f = Failure::Http;
            else if (expected == Answer::ResponseDoc ? !isResponseDoc(body) : !isRequestedDoc(body))
                f = Failure::NotPlatform;
        }
    }
    // The whole body text is kept as the answer even when the call failed.
    call->finish(f, text, failureText(f, status));
}

}  // namespace vlt::mydataclient
