#pragma once
// The packed-record codec of the stored returns and of the accountants' file: fixed-width texts
// of code page 1253 (a length byte and N character bytes), one-byte flags, 32-bit little-endian
// integers, 8-byte IEEE doubles and the 6-byte real (Real48) of the E3 record. Every routine
// works on a place in a byte image; none aligns anything.
#include <QString>
#include <cstdint>

namespace vlt::vat::packed {

using byte = std::uint8_t;

// A text field of width N takes N + 1 bytes. Reading takes the first min(length, N) characters;
// writing cuts the text to N characters (a character code page 1253 lacks becomes "?") and zeroes
// the bytes past its length, so equal texts always give equal bytes.
QString text(const byte* p, int width);
void setText(byte* p, int width, const QString& value);

// Code page 1253 conversions of a whole text (one byte a character).
QByteArray toCp1253(const QString& value);
QString fromCp1253(const QByteArray& bytes);

inline bool flag(const byte* p) { return *p != 0; }
inline void setFlag(byte* p, bool down) { *p = down ? 1 : 0; }

std::int32_t int32(const byte* p);
void setInt32(byte* p, std::int32_t value);

double float64(const byte* p);
void setFloat64(byte* p, double value);

// Real48: byte 0 the exponent biased by 129 (0: the value 0), bytes 1 to 5 a 39-bit fraction with
// an implied leading 1 (byte 1 the lowest), the sign in the top bit of byte 5.
double real48(const byte* p);
// Rounds to the nearest 40-bit significand, halves away from zero (a long double, so that a
// result computed in extended precision is rounded once); a magnitude below the smallest Real48
// becomes 0; one above the largest (or no number) throws std::overflow_error.
void setReal48(byte* p, long double value);

}  // namespace vlt::vat::packed

namespace vlt::vat {

// The rounding of every return form: the whole part, towards zero, of (v x 100 + 0.5), over 100.
// It is not Round2 (cents(-1.005) = -0.99, cents(-6.50065) = -6.49).
double RoundCents(double v);
// The same to thousandths: the whole part of (v x 1000 + 0.5), over 1000.
double RoundThousandths(double v);

}  // namespace vlt::vat
