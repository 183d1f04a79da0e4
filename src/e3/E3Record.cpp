#include "e3/E3Record.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/Table.h"
#include "vat/PackedRecord.h"

namespace vlt::e3 {

double Real48::value() const { return vat::packed::real48(b); }

void Real48::set(long double v) {
    std::memset(b, 0, sizeof b);
    if (!std::isfinite(v)) throw std::overflow_error("Real48 overflow");
    if (v == 0) return;
    int x = 0;
    const long double m = std::frexp(std::fabs(v), &x);  // |v| = m * 2^x, m in [0.5, 1)
    int exponent = x - 1 + 129;                           // significand 2m in [1, 2)
    std::int64_t sig = std::llround(std::ldexp(2 * m, 39));  // 40 bits, halves away from zero
    if (sig >= (std::int64_t(1) << 40)) {
        sig >>= 1;
        ++exponent;
    }
    if (exponent < 1) return;  // below the smallest Real48
    if (exponent > 255) throw std::overflow_error("Real48 overflow");
    const std::uint64_t frac = std::uint64_t(sig) - (std::uint64_t(1) << 39);
    b[0] = byte(exponent);
    for (int i = 1; i <= 4; ++i) b[i] = byte(frac >> (8 * (i - 1)));
    b[5] = byte((frac >> 32) & 0x7F) | (v < 0 ? 0x80 : 0);
}

std::int32_t Int32::value() const { return vat::packed::int32(b); }
void Int32::set(std::int32_t v) { vat::packed::setInt32(b, v); }

QString readPString(const byte* p, int width) { return vat::packed::text(p, width); }
void writePString(byte* p, int width, const QString& v) { vat::packed::setText(p, width, v); }

std::span<Real48> E3Details::pinBlock(int code) {
    const auto s = std::as_const(*this).pinBlock(code);
    return {const_cast<Real48*>(s.data()), s.size()};
}

std::span<const Real48> E3Details::pinBlock(int code) const {
    switch (code) {
#define VLT_PIN(n) \
    case n: return PinCode##n.e;
        VLT_PIN(102) VLT_PIN(202) VLT_PIN(302) VLT_PIN(313)
        VLT_PIN(706) VLT_PIN(707) VLT_PIN(714) VLT_PIN(715) VLT_PIN(722) VLT_PIN(723) VLT_PIN(730) VLT_PIN(731)
        VLT_PIN(161) VLT_PIN(261) VLT_PIN(361) VLT_PIN(461) VLT_PIN(561)
        VLT_PIN(181) VLT_PIN(281) VLT_PIN(381) VLT_PIN(481) VLT_PIN(581)
        VLT_PIN(185) VLT_PIN(285) VLT_PIN(385) VLT_PIN(485) VLT_PIN(585)
        VLT_PIN(198) VLT_PIN(298) VLT_PIN(398) VLT_PIN(498) VLT_PIN(598)
        VLT_PIN(800) VLT_PIN(820) VLT_PIN(840) VLT_PIN(860) VLT_PIN(880)
        VLT_PIN(801) VLT_PIN(821) VLT_PIN(841) VLT_PIN(861) VLT_PIN(881)
        VLT_PIN(802) VLT_PIN(822) VLT_PIN(842) VLT_PIN(862) VLT_PIN(882)
        VLT_PIN(803) VLT_PIN(823) VLT_PIN(843) VLT_PIN(863) VLT_PIN(883)
        VLT_PIN(144) VLT_PIN(244) VLT_PIN(344) VLT_PIN(444) VLT_PIN(544)
        VLT_PIN(150) VLT_PIN(250) VLT_PIN(350) VLT_PIN(450) VLT_PIN(550)
#undef VLT_PIN
    default: return {};
    }
}

void E3Record::clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

E3Record& TheE3Record() {
    static E3Record rec{};
    return rec;
}

namespace {

void loadRow(E3Record& rec, const Table& t, int detailsSize) {
    rec.clear();
    rec.XrisiCode.set(t.asInteger(QStringLiteral("XrisiCode")));
    rec.AFM.set(t.asString(QStringLiteral("AFM")));
    rec.BigName.set(t.asString(QStringLiteral("BigName")));
    rec.Name.set(t.asString(QStringLiteral("Name")));
    rec.Phone.set(t.asString(QStringLiteral("Phone")));
    rec.Company.set(t.asString(QStringLiteral("Company")));
    const QByteArray details = t.asBytes(QStringLiteral("Details"));
    std::memcpy(static_cast<void*>(&rec.Details), details.constData(),
                size_t(std::min<qsizetype>(details.size(), detailsSize)));
}

}  // namespace

void LoadE3Record(E3Record& rec, const Table& tblE3) { loadRow(rec, tblE3, kE3DetailsSize); }

void LoadE3RecordOldLayout(E3Record& rec, const Table& tblE3) { loadRow(rec, tblE3, kE3DetailsOldSize); }

void StoreE3Record(const E3Record& rec, Table& tblE3) {
    tblE3.setValue(QStringLiteral("XrisiCode"), rec.XrisiCode.value());
    tblE3.setValue(QStringLiteral("AFM"), rec.AFM.value());
    tblE3.setValue(QStringLiteral("BigName"), rec.BigName.value());
    tblE3.setValue(QStringLiteral("Name"), rec.Name.value());
    tblE3.setValue(QStringLiteral("Phone"), rec.Phone.value());
    tblE3.setValue(QStringLiteral("Company"), rec.Company.value());
    tblE3.setValue(QStringLiteral("Details"),
                   QByteArray(reinterpret_cast<const char*>(&rec.Details), kE3DetailsSize));
}

bool LoadE3Year(Table& tblE3, int xrisiCode, E3Record& rec) {
    rec.clear();
    OpenForCall open(tblE3);
    tblE3.setIndexName({});
    if (!tblE3.findKey({xrisiCode})) return false;
    LoadE3Record(rec, tblE3);
    return true;
}

void StoreE3Year(Table& tblE3, const E3Record& rec) {
    OpenForCall open(tblE3);
    tblE3.setIndexName({});
    if (tblE3.findKey({rec.XrisiCode.value()}))
        tblE3.edit();
    else
        tblE3.insert();
    try {
        StoreE3Record(rec, tblE3);
        tblE3.post();
    } catch (...) {
        tblE3.cancel();
        throw;
    }
}

}  // namespace vlt::e3
