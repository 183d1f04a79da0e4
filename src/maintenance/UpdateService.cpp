/*
 * Holds the update service helpers. Base addresses are accepted only as https, or as http on a
 * loopback host, and endpoint paths are appended to them. The service's text answers are parsed
 * with a strict integer reader. A downloaded body is checked against a detached Ed25519 signature
 * through libsodium. Programs are started through a replaceable launcher, which is kept in a
 * function-local static and falls back to QProcess::startDetached when empty.
 */
#include "maintenance/UpdateService.h"

#include <sodium.h>

#include <QDir>
#include <QHostAddress>
#include <QProcess>

#include "platform/Paths.h"

namespace vlt::maintenance::update {

namespace {

bool isLoopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// A whole decimal number with an optional sign, blanks around it allowed.
std::optional<qint64> wholeNumber(QByteArrayView text) {
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    // Example: " -12 " trims to "-12", the sign is consumed, the digits give 12, and the result is
    // -12. A lone sign or an empty text stops at the next line, and "1e3" stops at the 'e'.
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    qint64 n = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        // A text too large for qint64 returns nothing rather than wrapping. Digits build up as a
        // positive value, so the lowest qint64 cannot be read.
        if (__builtin_mul_overflow(n, qint64(10), &n) || __builtin_add_overflow(n, qint64(c - '0'), &n))
            return std::nullopt;
    }
    return negative ? -n : n;
}

Launcher& launcher() {
    static Launcher l;
    return l;
}

}  // namespace

QString serviceSetting() { return QStringLiteral("UpdateService"); }
QString publicKeySetting() { return QStringLiteral("UpdatePublicKey"); }

bool isAllowedAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    // The scheme is lowercased first, so "HTTPS" passes. Any user name or password in the address
    // rejects it outright.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return false;
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopback(url.host()));
}

QUrl endpointUrl(const QString& base, const QString& endpoint) {
    QUrl url(base.trimmed(), QUrl::StrictMode);
    if (!isAllowedAddress(url)) return {};
    const qsizetype q = endpoint.indexOf(QLatin1Char('?'));
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    url.setPath(path + endpoint.left(q < 0 ? endpoint.size() : q));
    url.setQuery(q < 0 ? QString() : endpoint.mid(q + 1));
    url.setFragment(QString());
    return url.isValid() ? url : QUrl();
}

bool isNewerVersion(const QByteArray& serverText, const QString& programText) {
    return serverText.trimmed() > programText.toUtf8();
}

std::optional<qint64> expectedBytes(const QByteArray& fileList) {
    static constexpr QByteArrayView separator("<br/>");
    QByteArrayView rest(fileList);
    // The text before the next separator; the rest goes on after it.
    auto field = [&rest](QByteArrayView& out) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0) return false;
        out = rest.first(at);
        rest = rest.sliced(at + separator.size());
        return true;
    };
    QByteArrayView text;
    if (!field(text)) return std::nullopt;
    const std::optional<qint64> count = wholeNumber(text);
    if (!count) return std::nullopt;
    qint64 sum = 0;
    // Example: "2<br/>a<br/>10<br/>b<br/>5<br/>" gives 15. A count of zero or below skips the loop
    // and gives 0. Text after the last field that is read is ignored.
    for (qint64 i = 0; i < *count; ++i) {
        if (!field(text)) return std::nullopt;  // the file's name
        if (!field(text)) return std::nullopt;
        const std::optional<qint64> size = wholeNumber(text);
        if (!size || __builtin_add_overflow(sum, *size, &sum)) return std::nullopt;
    }
    return sum;
}

Signature checkSignature(const QByteArray& body, const QByteArray& signature, const QString& publicKeyBase64) {
    // libsodium must be initialised before any signing call, and a negative result means it could
    // not be.
    if (sodium_init() < 0) return Signature::Invalid;
    const auto key = QByteArray::fromBase64Encoding(publicKeyBase64.trimmed().toLatin1(),
                                                    QByteArray::AbortOnBase64DecodingErrors);
    // The key is checked before the signature, so a missing or malformed key reports NoKey even
    // when the signature is also bad.
    if (publicKeyBase64.trimmed().isEmpty() || !key || key.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return Signature::NoKey;
    QByteArray sig = signature;
    // An input of exactly 64 bytes is always taken as the raw signature. Any other length is
    // decoded as base64 and must come to 64 bytes.
    if (sig.size() != crypto_sign_BYTES) {
        const auto decoded = QByteArray::fromBase64Encoding(signature.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded || decoded.decoded.size() != crypto_sign_BYTES) return Signature::Invalid;
        sig = decoded.decoded;
    }
    // Verifies over the whole body; a return of 0 means signature, body and key match.
    const int r = crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sig.constData()),
                                              reinterpret_cast<const unsigned char*>(body.constData()),
                                              static_cast<unsigned long long>(body.size()),
                                              reinterpret_cast<const unsigned char*>(key.decoded.constData()));
    return r == 0 ? Signature::Valid : Signature::Invalid;
}

QString setupFolder() { return QDir(paths::dataRoot()).filePath(QStringLiteral("Upgrade")); }
QString setupPath() { return QDir(setupFolder()).filePath(QStringLiteral("Setup.exe")); }

bool launch(const QString& program, const QStringList& arguments, const QString& folder) {
    // When a launcher is installed, it alone decides the result and no process is started.
    if (launcher()) return launcher()(program, arguments, folder);
    return QProcess::startDetached(program, arguments, folder);
}

void setLauncher(Launcher l) { launcher() = std::move(l); }

}  // namespace vlt::maintenance::update
