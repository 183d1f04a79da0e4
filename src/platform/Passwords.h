#pragma once
// Salted slow password hashes (Argon2id through libsodium).
#include <QString>

namespace vlt::passwords {
QString hash(const QString& password);  // never empty for a non-empty password
bool verify(const QString& stored, const QString& typed);
bool isHash(const QString& stored);
}  // namespace vlt::passwords
