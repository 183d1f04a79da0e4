/*
 * Hashes passwords into libsodium's self-describing Argon2 strings and checks typed passwords
 * against them, starting the library before either call.
 */
#include "platform/Passwords.h"

#include <sodium.h>

#include <QByteArray>
#include <stdexcept>

namespace vlt::passwords {

namespace {
void init() {
    // A function-local static runs sodium_init once; a failure is remembered, and every later call
    // throws again.
    static const bool ok = sodium_init() >= 0;
    if (!ok) throw std::runtime_error("libsodium init failed");
}
}  // namespace

QString hash(const QString& password) {
    init();
    const QByteArray p = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, p.constData(), static_cast<unsigned long long>(p.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool isHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

bool verify(const QString& stored, const QString& typed) {
    init();
    // Values without the "$argon2" prefix never match, whatever is typed.
    if (!isHash(stored)) return false;
    const QByteArray s = stored.toLatin1();
    const QByteArray p = typed.toUtf8();
    return crypto_pwhash_str_verify(s.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

}  // namespace vlt::passwords
