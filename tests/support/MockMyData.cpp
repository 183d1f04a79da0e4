/*
 * Runs a scripted HTTP endpoint over LocalServer: readFrom parses each whole request, records it,
 * and answers from the queued MockAnswer or, with none queued and platform set, from
 * platformAnswer. platformAnswer keeps accepted invoices in held, gives them rising marks, cancels
 * by mark and pages listings. The answer's kind decides how its bytes go out: all at once, half
 * then closed, one per timer tick, none, or an abort. The exported builders assemble ResponseDoc
 * bodies; the TLS server and the schema check depend on the external openssl and xmllint programs.
 */
#include "MockMyData.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <QXmlStreamReader>

#include "TestSupport.h"

namespace vlt::test {

namespace {

// HTML escaping covers the characters that would break the element text and attribute-free markup
// built by hand below.
QByteArray escaped(const QString& s) { return s.toHtmlEscaped().toUtf8(); }

// Only the statuses the tests use get their standard reason phrase; any other, e.g. 500, gets
// "Error".
QByteArray reasonOf(int status) {
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Error";
    }
}

// The issuer's tax number and the header fields of the first invoice of an InvoicesDoc.
HeldInvoice invoiceOf(const QByteArray& xml) {
    // Only the last two open element names are compared, so InvoicesDoc/invoice/issuer/vatNumber
    // gives issuer/vatNumber and matches, while a vatNumber under any other parent does not.
    HeldInvoice h;
    QXmlStreamReader r(xml);
    QStringList path;
    while (!r.atEnd()) {
        const auto t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            path << r.name().toString();
            const QString p = path.mid(std::max<qsizetype>(0, path.size() - 2)).join(u'/');
            QString* field = p == u"issuer/vatNumber"          ? &h.issuerVatNumber
                             : p == u"issuer/branch"             ? &h.branch
                             : p == u"invoiceHeader/series"      ? &h.series
                             : p == u"invoiceHeader/aa"          ? &h.aa
                             : p == u"invoiceHeader/issueDate"   ? &h.issueDate
                             : p == u"invoiceHeader/invoiceType" ? &h.invoiceType
                                                                 : nullptr;
            if (field) {
                *field = r.readElementText().trimmed();
                // readElementText consumes the matching end element, so the name pushed for it is
                // popped here rather than at an EndElement.
                path.removeLast();
            }
        } else if (t == QXmlStreamReader::EndElement) {
            if (!path.isEmpty()) path.removeLast();
            // Reading stops at the end of the first invoice, so later invoices in the same body
            // are not looked at.
            if (r.name() == QLatin1String("invoice")) break;
        }
    }
    return h;
}

// uid and marks are left out, so a resent invoice matches a held one by its header fields alone.
bool sameInvoice(const HeldInvoice& a, const HeldInvoice& b) {
    return a.issuerVatNumber == b.issuerVatNumber && a.branch == b.branch && a.series == b.series && a.aa == b.aa &&
           a.issueDate == b.issueDate && a.invoiceType == b.invoiceType;
}

QByteArray requestedDoc(const QList<const HeldInvoice*>& invoices, const QString& nextRowKey) {
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
                     "<RequestedDoc xmlns=\"http://www.aade.gr/myDATA/invoice/v1.0\">";
    // A non-empty nextRowKey adds a continuation token with a fixed partition key; platformAnswer
    // reads the row key back from the nextRowKey query item to skip marks up to it.
    if (!nextRowKey.isEmpty())
        doc += "<continuationToken><nextPartitionKey>P1</nextPartitionKey><nextRowKey>" + escaped(nextRowKey) +
               "</nextRowKey></continuationToken>";
    doc += "<invoicesDoc>";
    for (const HeldInvoice* h : invoices) {
        doc += "<invoice><uid>" + escaped(h->uid) + "</uid><mark>" + escaped(h->mark) + "</mark>";
        if (!h->cancelledByMark.isEmpty()) doc += "<cancelledByMark>" + escaped(h->cancelledByMark) + "</cancelledByMark>";
        doc += "<issuer><vatNumber>" + escaped(h->issuerVatNumber) + "</vatNumber><country>GR</country><branch>" +
               escaped(h->branch) + "</branch>"
               "</issuer><invoiceHeader><series>" + escaped(h->series) + "</series><aa>" + escaped(h->aa) +
               "</aa><issueDate>" + escaped(h->issueDate) + "</issueDate><invoiceType>" + escaped(h->invoiceType) +
               "</invoiceType><currency>EUR</currency></invoiceHeader></invoice>";
    }
    // A cancelled invoice in the page appears twice: once carrying cancelledByMark and once as a
    // cancelledInvoice entry with a fixed cancellation date.
    doc += "</invoicesDoc><cancelledInvoicesDoc>";
    for (const HeldInvoice* h : invoices)
        if (!h->cancelledByMark.isEmpty())
            doc += "<cancelledInvoice><invoiceMark>" + escaped(h->mark) + "</invoiceMark><cancellationMark>" +
                   escaped(h->cancelledByMark) + "</cancellationMark><cancellationDate>2024-03-20</cancellationDate>"
                   "</cancelledInvoice>";
    return doc + "</cancelledInvoicesDoc></RequestedDoc>";
}

}  // namespace

MockMyDataPlatform::MockMyDataPlatform()
    : m_local([this](QTcpSocket* s, QByteArray& buf) { readFrom(s, buf); }) {}

QString MockMyDataPlatform::base() const {
    return QStringLiteral("http://127.0.0.1:%1/myDATA/").arg(m_local.port());
}

// Matching is by prefix of the target, so a query string after the call name still counts.
int MockMyDataPlatform::count(const QByteArray& call) const {
    int n = 0;
    for (const MockRequest& r : requests)
        if (r.target.startsWith("/myDATA/" + call)) ++n;
    return n;
}

// Missing either credential header gives 401 before anything is kept; then the last path segment
// with the method picks the call, and anything else is 404.
std::pair<int, QByteArray> MockMyDataPlatform::platformAnswer(const MockRequest& r) {
    const QUrl url(QString::fromUtf8(r.target));
    const QString call = url.path().section(u'/', -1);
    const QUrlQuery query(url);
    if (r.headers.value("aade-user-id").isEmpty() || r.headers.value("ocp-apim-subscription-key").isEmpty())
        return {401, "{\"statusCode\":401,\"message\":\"Access denied\"}"};
    if (call == u"SendInvoices" && r.method == "POST") {
        HeldInvoice h = invoiceOf(r.body);
        // A held, uncancelled invoice with the same header makes the send fail with error 228 and
        // nothing is kept; once that invoice is cancelled the same header is accepted again.
        for (const HeldInvoice& other : std::as_const(held))
            if (other.cancelledByMark.isEmpty() && sameInvoice(h, other))
                return {200, responseErrors({{QStringLiteral("228"), QStringLiteral("Duplicate invoice")}})};
        // One counter serves sends and cancellations, so each takes the next number; the uid is
        // the uppercase hex SHA-1 of the header fields joined in this order, so an identical
        // header always yields the same uid.
        h.mark = QString::number(++m_lastMark);
        h.uid = QString::fromLatin1(
            QCryptographicHash::hash((h.issuerVatNumber + h.issueDate + h.branch + h.invoiceType + h.series + h.aa).toUtf8(),
                                     QCryptographicHash::Sha1)
                .toHex()
                .toUpper());
        held.append(h);
        return {200, responseSuccess(h.uid, h.mark)};
    }
    if (call == u"CancelInvoice" && r.method == "POST") {
        // Only an uncancelled invoice with that mark is cancelled, so cancelling the same mark
        // twice falls through to error 301.
        const QString mark = query.queryItemValue(QStringLiteral("mark"));
        for (HeldInvoice& h : held)
            if (h.mark == mark && h.cancelledByMark.isEmpty()) {
                h.cancelledByMark = QString::number(++m_lastMark);
                return {200, responseCancelled(h.cancelledByMark)};
            }
        return {200, responseErrors({{QStringLiteral("301"), QStringLiteral("Invoice not found")}})};
    }
    if (call == u"RequestTransmittedDocs" && r.method == "GET") {
        bool ok = false;
        // mark must parse as an integer; the other items are optional: a missing nextRowKey reads
        // as 0, and a missing or unparsable date is invalid and so not applied.
        const qint64 after = query.queryItemValue(QStringLiteral("mark")).toLongLong(&ok);
        if (!ok) return {400, "mark is required"};
        const QString maxMark = query.queryItemValue(QStringLiteral("maxMark"));
        const qint64 rowKey = query.queryItemValue(QStringLiteral("nextRowKey")).toLongLong();
        const QDate from = QDate::fromString(query.queryItemValue(QStringLiteral("dateFrom")), QStringLiteral("dd/MM/yyyy"));
        const QDate to = QDate::fromString(query.queryItemValue(QStringLiteral("dateTo")), QStringLiteral("dd/MM/yyyy"));
        QList<const HeldInvoice*> page;
        QString next;
        // held is in acceptance order with rising marks, so the page holds the first matching
        // invoices by mark.
        for (const HeldInvoice& h : std::as_const(held)) {
            const qint64 mark = h.mark.toLongLong();
            const QDate issued = QDate::fromString(h.issueDate, QStringLiteral("yyyy-MM-dd"));
            if (mark <= after || mark <= rowKey || (!maxMark.isEmpty() && mark > maxMark.toLongLong())) continue;
            if ((from.isValid() && issued < from) || (to.isValid() && issued > to)) continue;
            // A match beyond a full page sets the continuation to the page's last mark: with
            // pageSize 2 and matches 5, 6, 7 the page is 5, 6 and next is 6, so a request with
            // nextRowKey 6 starts at 7; an exact fit leaves next empty.
            if (page.size() == pageSize) {
                next = page.last()->mark;
                break;
            }
            // The pointers into held are used by requestedDoc before held can change again.
            page.append(&h);
        }
        return {200, requestedDoc(page, next)};
    }
    return {404, "Not Found"};
}

void MockMyDataPlatform::readFrom(QTcpSocket* socket, QByteArray& buf) {
    // Until the blank line after the headers and then the whole Content-Length body have arrived,
    // it returns and the buffer keeps growing.
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    MockRequest r;
    // Lines are split on LF and trimmed, which also removes the CR of CRLF endings; header names
    // are lowercased for the lookups in platformAnswer.
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    r.method = first.value(0);
    r.target = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0) r.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Without a Content-Length header the body is taken as empty.
    const qsizetype length = r.headers.value("content-length", "0").toLongLong();
    if (buf.size() < end + 4 + length) return;  // the body is still coming
    r.body = buf.mid(end + 4, length);
    buf.clear();
    requests.append(r);
    // The request is recorded and onRequest runs before an answer is chosen, so the handler can
    // still queue the answer for this very request.
    if (onRequest) onRequest(r);

    MockAnswer a;
    // A queued answer always comes first; a queued asPlatform entry takes its status and body from
    // platformAnswer but keeps its queued kind.
    if (!answers.isEmpty()) a = answers.dequeue();
    else if (platform) a.asPlatform = true;
    else a = MockAnswer{MockAnswer::Kind::Reply, 500, "no answer queued"};
    // platformAnswer runs before the kind is looked at, so with Hang or Close the invoice is still
    // kept although the client receives nothing.
    if (a.asPlatform) std::tie(a.status, a.body) = platformAnswer(r);
    if (a.kind == MockAnswer::Kind::Hang) return;  // the client's time-out ends it
    if (a.kind == MockAnswer::Kind::Close) {
        socket->abort();
        return;
    }
    // Every reply announces the full body length and Connection: close, and the socket is closed
    // once the bytes are written.
    QByteArray out = "HTTP/1.1 " + QByteArray::number(a.status) + ' ' + reasonOf(a.status) + "\r\n";
    out += "Content-Type: " + a.contentType + "\r\n";
    out += "Content-Length: " + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (a.kind == MockAnswer::Kind::CutOff) {
        // With a 10-byte body the header still says 10 but only 5 bytes follow before the close.
        socket->write(out + a.body.left(a.body.size() / 2));
        socket->flush();
        socket->disconnectFromHost();
        return;
    }
    out += a.body;
    if (a.kind == MockAnswer::Kind::Trickle) {
        // The timer is the socket's child so it goes with the socket; out is copied into the
        // lambda and the counter is shared, so each tick writes the next byte, and the tick after
        // the last byte stops the timer and closes.
        auto* timer = new QTimer(socket);
        auto sent = std::make_shared<qsizetype>(0);
        QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, out, sent] {
            if (*sent >= out.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(out.mid((*sent)++, 1));
            socket->flush();
        });
        timer->start(trickleMs);
        return;
    }
    socket->write(out);
    socket->flush();
    socket->disconnectFromHost();
}

// A missing TLS backend, an openssl that cannot start, fails or takes over 60 s, or unreadable
// output files each give nullptr.
std::unique_ptr<QTcpServer> selfSignedTlsServer() {
    if (!QSslSocket::supportsSsl()) return nullptr;
    // The directory is removed on return, by which point the key and certificate have been read
    // into the configuration.
    QTemporaryDir dir;
    const QString key = dir.filePath(QStringLiteral("key.pem")), cert = dir.filePath(QStringLiteral("cert.pem"));
    QProcess p;
    p.start(QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
             QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
             QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert});
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitCode() != 0) return nullptr;
    QFile kf(key), cf(cert);
    if (!kf.open(QIODevice::ReadOnly) || !cf.open(QIODevice::ReadOnly)) return nullptr;
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.setPrivateKey(QSslKey(kf.readAll(), QSsl::Rsa));
    conf.setLocalCertificate(QSslCertificate(cf.readAll()));
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(conf);
    // Port 0 lets the system choose; port() of the returned server gives it.
    if (!server->listen(QHostAddress::LocalHost, 0)) return nullptr;
    return server;
}

// index numbers the response within a ResponseDoc; the single-answer builders below pass 1 unless
// told otherwise.
QByteArray successElement(const QString& uid, const QString& mark, int index) {
    return "<response><index>" + QByteArray::number(index) + "</index><invoiceUid>" + escaped(uid) +
           "</invoiceUid><invoiceMark>" + escaped(mark) + "</invoiceMark><statusCode>Success</statusCode></response>";
}

QByteArray errorsElement(const QList<std::pair<QString, QString>>& codeAndMessage, const QString& status, int index) {
    QByteArray e = "<response><index>" + QByteArray::number(index) + "</index><errors>";
    // Each pair becomes one error element, message before code.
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
    const QString reference = sharedReference();
    const QString xsd = reference + QStringLiteral("/mydata-xsd/") + file;
    // Empty both when sharedReference() is empty and when the file is absent, so a caller can skip
    // its schema check.
    return !reference.isEmpty() && QFileInfo::exists(xsd) ? xsd : QString();
}

QString validateXml(const QString& xsd, const QByteArray& xml) {
    QTemporaryDir dir;
    // xmllint reads files, so the XML goes to a temporary file first; a short write is reported
    // instead of validating a truncated document.
    const QString file = dir.filePath(QStringLiteral("answer.xml"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(xml) != xml.size()) return QStringLiteral("cannot write ") + file;
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, file});
    if (!p.waitForStarted()) return QStringLiteral("no xmllint");
    p.waitForFinished(60000);
    // Only a normal exit with code 0 counts as valid; anything else returns xmllint's standard
    // error.
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromUtf8(p.readAllStandardError());
}

}  // namespace vlt::test
