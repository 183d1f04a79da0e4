/*
 * Converts between Qt values and the packed byte layouts: length-prefixed code page 1253 texts,
 * little-endian 32-bit integers, IEEE doubles and Real48 reals. A lazily built code page table is
 * shared by every text routine. The file also holds the cents and thousandths rounding of the
 * return forms.
 */
#include "vat/PackedRecord.h"

#include <QStringDecoder>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

namespace vlt::vat::packed {

namespace {

// The 256 characters of code page 1253 and the way back, built once.
struct Cp1253 {
    std::array<char16_t, 256> toUnicode{};
    // Maps each character to the lowest byte that decodes to it. Bytes with no character are left
    // out, so U+FFFD is never encoded back.
    std::unordered_map<char16_t, byte> fromUnicode;

    Cp1253() {
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i) all[i] = char(i);
        QStringDecoder decode("windows-1253");
        const QString s = decode(all);
        for (int i = 0; i < 256; ++i) {
            // If the decoder returns fewer than 256 characters, the missing bytes count as U+FFFD.
            const char16_t c = i < s.size() ? s[i].unicode() : char16_t(0xFFFD);
            toUnicode[i] = c;
            if (c != 0xFFFD && !fromUnicode.contains(c)) fromUnicode.emplace(c, byte(i));
        }
    }
    byte encode(QChar c) const {
        const auto it = fromUnicode.find(c.unicode());
        return it == fromUnicode.end() ? byte('?') : it->second;
    }
};

const Cp1253& cp1253() {
    // Built on the first call. C++ makes the initialisation of a function-local static
    // thread-safe.
    static const Cp1253 table;
    return table;
}

}  // namespace

QString text(const byte* p, int width) {
    // A length byte larger than the width is clamped: a stored 200 in a 25-wide field reads 25
    // characters.
    const int len = std::min<int>(p[0], width);
    const Cp1253& t = cp1253();
    QString s(len, Qt::Uninitialized);
    for (int i = 0; i < len; ++i) s[i] = QChar(t.toUnicode[p[1 + i]]);
    return s;
}

void setText(byte* p, int width, const QString& value) {
    const int len = std::min<int>(int(value.size()), width);
    const Cp1253& t = cp1253();
    p[0] = byte(len);
    for (int i = 0; i < len; ++i) p[1 + i] = t.encode(value[i]);
    // Zeroing the tail makes equal texts give equal bytes.
    std::memset(p + 1 + len, 0, size_t(width - len));
}

// Unlike setText, this writes no length byte and does not cut the text.
QByteArray toCp1253(const QString& value) {
    QByteArray r(value.size(), '\0');
    const Cp1253& t = cp1253();
    for (qsizetype i = 0; i < value.size(); ++i) r[i] = char(t.encode(value[i]));
    return r;
}

QString fromCp1253(const QByteArray& bytes) {
    QString s(bytes.size(), Qt::Uninitialized);
    const Cp1253& t = cp1253();
    for (qsizetype i = 0; i < bytes.size(); ++i) s[i] = QChar(t.toUnicode[byte(bytes[i])]);
    return s;
}

std::int32_t int32(const byte* p) {
    // For example, the bytes 01 00 00 80 give 0x80000001, which reads as -2147483647.
    const std::uint32_t u = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                            std::uint32_t(p[3]) << 24;
    return std::int32_t(u);
}

void setInt32(byte* p, std::int32_t value) {
    const auto u = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) p[i] = byte(u >> (8 * i));
}

double float64(const byte* p) {
    std::uint64_t u = 0;
    // Assembles from byte 7 down, so that byte 0 is the lowest. The memcpy then reinterprets the
    // bits as a double.
    for (int i = 7; i >= 0; --i) u = u << 8 | p[i];
    double d;
    std::memcpy(&d, &u, 8);
    return d;
}

void setFloat64(byte* p, double value) {
    std::uint64_t u;
    std::memcpy(&u, &value, 8);
    for (int i = 0; i < 8; ++i) p[i] = byte(u >> (8 * i));
}

double real48(const byte* p) {
    // An exponent byte of 0 means zero, whatever the other bytes hold.
    if (p[0] == 0) return 0.0;
    std::uint64_t frac = std::uint64_t(p[5] & 0x7F) << 32;
    for (int i = 4; i >= 1; --i) frac |= std::uint64_t(p[i]) << (8 * (i - 1));
    // The 39 fraction bits are scaled by 2^-39 and placed after the implied 1. For example, 81 00
    // 00 00 00 00 gives 1.0 × 2^0 = 1.0.
    const double m = 1.0 + std::ldexp(double(frac), -39);
    const double v = std::ldexp(m, int(p[0]) - 129);
    return (p[5] & 0x80) ? -v : v;
}

void setReal48(byte* p, long double value) {
    std::memset(p, 0, 6);
    if (!std::isfinite(value)) throw std::overflow_error("Real48 overflow");
    if (value == 0) return;
    int x = 0;
    const long double m = std::frexp(std::fabs(value), &x);  // |v| = m * 2^x, m in [0.5, 1)
    int exponent = x - 1 + 129;                               // significand 2m in [1, 2)
    // For example, 3 gives m = 0.75 and x = 2, so the exponent is 130 (0x82). The significand is
    // 1.5 × 2^39, the fraction is 2^38, and byte 5 becomes 0x40.
    std::int64_t sig = std::llround(std::ldexp(2 * m, 39));   // 40 bits, halves away from zero
    // Rounding up can reach 2^40. Halving the significand and raising the exponent renormalises
    // it.
    if (sig >= (std::int64_t(1) << 40)) {
        sig >>= 1;
        ++exponent;
    }
    // The memset above has already left the six bytes as zero.
    if (exponent < 1) return;  // below the smallest Real48
    if (exponent > 255) throw std::overflow_error("Real48 overflow");
    // Removes the implied leading 1 before the fraction is stored.
    const std::uint64_t frac = std::uint64_t(sig) - (std::uint64_t(1) << 39);
    p[0] = byte(exponent);
    for (int i = 1; i <= 4; ++i) p[i] = byte(frac >> (8 * (i - 1)));
    p[5] = byte((frac >> 32) & 0x7F) | (value < 0 ? 0x80 : 0);
}

}  // namespace vlt::vat::packed

namespace vlt::vat {

// For example, 1.234 gives 123.9, truncated to 123, so 1.23. Because truncation goes towards zero,
// -1.234 gives -122.9, truncated to -122, so -1.22.
double RoundCents(double v) { return std::trunc(v * 100 + 0.5) / 100; }
double RoundThousandths(double v) { return std::trunc(v * 1000 + 0.5) / 1000; }

}  // namespace vlt::vat
