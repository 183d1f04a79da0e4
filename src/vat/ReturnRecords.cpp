/*
 * Describes the byte layouts of the F1, F2 and F3 return records and reads and writes their
 * fields. A ReturnRecord is one zero-filled byte buffer. It holds int32 keys at its start
 * (XrisiCode at 0, Period at 4 where the layout has one, and AA at aaOffset), the column texts
 * from textsOffset, and the details block whose fields' offsets in the tables are counted from
 * details(). Named access checks both the field's name, case-insensitively, and its kind. An
 * unknown name or wrong kind reads as empty, false or 0, and writes nothing. KeepShownFields and
 * KeepShownBox build a fresh record from a shown one.
 */
#include "vat/ReturnRecords.h"

#include <cmath>
#include <cstring>

#include "platform/GreekFormat.h"

namespace vlt::vat {

namespace {

using K = FieldKind;

// Each entry is name, offset within the details block, kind and width. Each next offset is the
// previous one plus Field::size(): DoyDescr (30 characters) takes bytes 0–30, so DoyCode starts at
// 31, and Ekproth (4 bytes) at 777 ends where Amounts starts at 781.
constexpr Field kF1Fields[] = {
    {"DoyDescr", 0, K::Text, 30},       {"DoyCode", 31, K::Text, 30},
    {"Year", 62, K::Text, 4},           {"DateApo", 67, K::Text, 10},
    {"DateEos", 78, K::Text, 10},       {"FakelosAE", 89, K::Text, 30},
    {"sb009", 120, K::Flags, 2},        {"sb010", 122, K::Flags, 1},
    {"Name", 123, K::Text, 40},         {"FatherName", 164, K::Text, 40},
    {"Title", 205, K::Text, 30},        {"Address", 236, K::Text, 50},
    {"Dhmos", 287, K::Text, 40},        {"Tk", 328, K::Text, 6},
    {"Phone", 335, K::Text, 15},        {"MainDrast", 351, K::Text, 100},
    {"AtType", 452, K::Text, 5},        {"AtNum", 458, K::Text, 8},
    {"sb033", 467, K::Flags, 2},        {"sb034", 469, K::Flags, 1},
    {"sb041", 470, K::Flags, 6},        {"sb042", 476, K::Flags, 3},
    {"sb043", 479, K::Flags, 8},        {"sb044", 487, K::Flags, 2},
    {"sb061", 489, K::Flags, 3},        {"EkprBigName", 493, K::Text, 40},
    {"EkprAfm", 534, K::Text, 15},      {"EkprName", 550, K::Text, 40},
    {"EkprFatherName", 591, K::Text, 40}, {"EkprAtType", 632, K::Text, 5},
    {"EkprAtNum", 638, K::Text, 8},     {"EkprAddress", 647, K::Text, 50},
    {"EkprDhmos", 698, K::Text, 40},    {"EkprTk", 739, K::Text, 6},
    {"EkprDoy", 746, K::Text, 30},      {"Ekproth", 777, K::Int32},
    {"Amounts", 781, K::Amounts, kAmountCount}, {"Olografos", 8773, K::Text, 255},
    {"sb500", 9029, K::Flags, 5},       {"sb080", 9034, K::Flags, 5},
};

// The same rules as F1 at other offsets. Amounts at 950 and 8 bytes per box end at 8942, which is
// this layout's fourth value.
constexpr Field kF2Fields[] = {
    {"DoyDescr", 0, K::Text, 30},      {"DoyCode", 31, K::Text, 30},
    {"Year", 62, K::Text, 4},          {"DateApo", 67, K::Text, 10},
    {"DateEos", 78, K::Text, 10},      {"sb008Month", 89, K::Flags, 12},
    {"sb008Trimhno", 101, K::Flags, 4}, {"sb010", 105, K::Flags, 2},
    {"sb011", 107, K::Flags, 1},       {"sb012", 108, K::Flags, 8},
    {"Month", 116, K::Text, 2},        {"Code013", 122, K::Text, 100},
    {"Name", 223, K::Text, 40},        {"FatherName", 264, K::Text, 40},
    {"Title", 305, K::Text, 30},       {"Address", 336, K::Text, 50},
    {"Dhmos", 387, K::Text, 40},       {"Tk", 428, K::Text, 6},
    {"Phone", 435, K::Text, 15},       {"AtType", 451, K::Text, 2},
    {"AtNum", 454, K::Text, 10},       {"sb110", 465, K::Flags, 2},
    {"sb111", 467, K::Flags, 4},       {"Arkykl", 471, K::Text, 10},
    {"Pososto", 482, K::Text, 6},      {"Olografos", 489, K::Text, 255},
    {"Notes", 745, K::Text, 177},      {"sb504", 923, K::Flags, 5},
    {"sb201", 928, K::Flags, 18},      {"Ekproth", 946, K::Int32},
    {"Amounts", 950, K::Amounts, kAmountCount},
};

// Amounts at 905 end at 8897, where sb201's 18 flags begin, so the details end at 8915.
constexpr Field kF3Fields[] = {
    {"DoyDescr", 0, K::Text, 30},     {"DoyCode", 31, K::Text, 30},
    {"Year", 62, K::Text, 4},         {"DateApo", 67, K::Text, 10},
    {"DateEos", 78, K::Text, 10},     {"sb008Trimhno", 89, K::Flags, 4},
    {"sb010", 93, K::Flags, 2},       {"sb011", 95, K::Flags, 1},
    {"sb012", 96, K::Flags, 3},       {"Code013", 99, K::Text, 100},
    {"Name", 200, K::Text, 40},       {"FatherName", 241, K::Text, 40},
    {"Title", 282, K::Text, 30},      {"Address", 313, K::Text, 50},
    {"Dhmos", 364, K::Text, 40},      {"Tk", 405, K::Text, 6},
    {"Phone", 412, K::Text, 15},      {"AtType", 428, K::Text, 2},
    {"AtNum", 431, K::Text, 10},      {"sb110", 442, K::Flags, 2},
    {"Olografos", 444, K::Text, 255}, {"Notes", 700, K::Text, 200},
    {"Ekproth", 901, K::Int32},       {"Amounts", 905, K::Amounts, kAmountCount},
    {"sb201", 8897, K::Flags, 18},
};

// For each layout, the fourth value is where its last field ends (F1: sb080 at 9034 plus five
// flags gives 9039), and the fifth equals its Amounts offset. The three layouts thus imply 999
// amount boxes, from (8942 − 950) / 8.
const Layout kF1{"F1", false, 167, 9039, 781, kF1Fields};
const Layout kF2{"F2", true, 171, 8942, 950, kF2Fields};
const Layout kF3{"F3", true, 171, 8915, 905, kF3Fields};

}  // namespace

// Bytes a field occupies: a text takes one more than its width (Tk, 6 characters at 328, ends
// before 335), flags one byte each, an int 4, and amounts 8 per box. Any other kind counts 0.
int Field::size() const {
    switch (kind) {
    case FieldKind::Text: return width + 1;
    case FieldKind::Flags: return width;
    case FieldKind::Int32: return 4;
    case FieldKind::Amounts: return 8 * width;
    }
    return 0;
}

// A linear search; the first case-insensitive match wins, and null means no such field.
const Field* Layout::field(const QString& name) const {
    for (const Field& f : fields)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) return &f;
    return nullptr;
}

const Layout& f1Layout() { return kF1; }
const Layout& f2Layout() { return kF2; }
const Layout& f3Layout() { return kF3; }

// The buffer has the layout's full record size and starts all zero.
ReturnRecord::ReturnRecord(const Layout& layout) : m_layout(&layout), m_bytes(size_t(layout.recordSize()), 0) {}

void ReturnRecord::clear() { std::fill(m_bytes.begin(), m_bytes.end(), byte(0)); }

int ReturnRecord::XrisiCode() const { return packed::int32(m_bytes.data()); }
void ReturnRecord::setXrisiCode(int v) { packed::setInt32(m_bytes.data(), v); }
// Layouts without a period read 0 here, and setPeriod leaves the bytes untouched.
int ReturnRecord::Period() const { return m_layout->hasPeriod ? packed::int32(m_bytes.data() + 4) : 0; }
void ReturnRecord::setPeriod(int v) {
    if (m_layout->hasPeriod) packed::setInt32(m_bytes.data() + 4, v);
}
int ReturnRecord::AA() const { return packed::int32(m_bytes.data() + aaOffset()); }
void ReturnRecord::setAA(int v) { packed::setInt32(m_bytes.data() + aaOffset(), v); }

// The column texts follow one another: Afm 16 bytes, LastName 101, Descr 31, KataxDate 11.
QString ReturnRecord::Afm() const { return packed::text(m_bytes.data() + textsOffset(), kAfmWidth); }
void ReturnRecord::setAfm(const QString& v) { packed::setText(m_bytes.data() + textsOffset(), kAfmWidth, v); }
QString ReturnRecord::LastName() const { return packed::text(m_bytes.data() + textsOffset() + 16, kLastNameWidth); }
void ReturnRecord::setLastName(const QString& v) {
    packed::setText(m_bytes.data() + textsOffset() + 16, kLastNameWidth, v);
}
QString ReturnRecord::Descr() const { return packed::text(m_bytes.data() + textsOffset() + 117, kDescrWidth); }
void ReturnRecord::setDescr(const QString& v) { packed::setText(m_bytes.data() + textsOffset() + 117, kDescrWidth, v); }
QString ReturnRecord::KataxDate() const {
    return packed::text(m_bytes.data() + textsOffset() + 148, kKataxDateWidth);
}
void ReturnRecord::setKataxDate(const QString& v) {
    packed::setText(m_bytes.data() + textsOffset() + 148, kKataxDateWidth, v);
}

// Always exactly the layout's details size, whatever was last set.
QByteArray ReturnRecord::Details() const {
    return QByteArray(reinterpret_cast<const char*>(details()), m_layout->detailsSize);
}

// A short blob fills the start and the remaining bytes are zeroed; a longer one is truncated. For
// example, a 100-byte blob fills bytes 0–99 and zeroes the rest.
void ReturnRecord::setDetails(const QByteArray& blob) {
    const int n = std::min<int>(int(blob.size()), m_layout->detailsSize);
    std::memcpy(details(), blob.constData(), size_t(n));
    std::memset(details() + n, 0, size_t(m_layout->detailsSize - n));
}

// Boxes are numbered from 1; box 301 sits at amountsAt + 2400. A box outside 1 to kAmountCount
// reads 0, and setAmounts ignores it.
double ReturnRecord::Amounts(int box) const {
    if (box < 1 || box > kAmountCount) return 0;
    return packed::float64(details() + m_layout->amountsAt + 8 * (box - 1));
}

void ReturnRecord::setAmounts(int box, double v) {
    if (box < 1 || box > kAmountCount) return;
    packed::setFloat64(details() + m_layout->amountsAt + 8 * (box - 1), v);
}

// Name and kind must both match; asking for Ekproth as Text gives null, so the typed accessors
// fall back to their defaults.
const Field* ReturnRecord::fieldOf(const QString& name, FieldKind kind) const {
    const Field* f = m_layout->field(name);
    return f && f->kind == kind ? f : nullptr;
}

QString ReturnRecord::text(const Field& f) const { return packed::text(details() + f.offset, f.width); }
void ReturnRecord::setText(const Field& f, const QString& v) { packed::setText(details() + f.offset, f.width, v); }

QString ReturnRecord::text(const QString& field) const {
    const Field* f = fieldOf(field, FieldKind::Text);
    return f ? text(*f) : QString();
}

void ReturnRecord::setText(const QString& field, const QString& v) {
    if (const Field* f = fieldOf(field, FieldKind::Text)) setText(*f, v);
}

// Flags are numbered from 1, one byte each; a number outside 1 to the field's width reads false.
bool ReturnRecord::flag(const QString& field, int n) const {
    const Field* f = fieldOf(field, FieldKind::Flags);
    return f && n >= 1 && n <= f->width && packed::flag(details() + f->offset + n - 1);
}

void ReturnRecord::setFlag(const QString& field, int n, bool down) {
    const Field* f = fieldOf(field, FieldKind::Flags);
    if (f && n >= 1 && n <= f->width) packed::setFlag(details() + f->offset + n - 1, down);
}

int ReturnRecord::int32(const QString& field) const {
    const Field* f = fieldOf(field, FieldKind::Int32);
    return f ? packed::int32(details() + f->offset) : 0;
}

void ReturnRecord::setInt32(const QString& field, int v) {
    if (const Field* f = fieldOf(field, FieldKind::Int32)) packed::setInt32(details() + f->offset, v);
}

// Starts from a cleared record, so everything not copied here is zero, Descr included. Only the
// keys, Afm, LastName, the named texts and the first count flags of each named flag field carry
// over. KataxDate is stamped with today's date as dd/MM/yyyy. Names the layout lacks are skipped
// silently by the setters.
void KeepShownFields(ReturnRecord& rec, const ReturnRecord& shown, const QDate& today, std::initializer_list<const char*> texts,
                     std::initializer_list<std::pair<const char*, int>> flags) {
    rec.clear();
    rec.setXrisiCode(shown.XrisiCode());
    rec.setPeriod(shown.Period());
    rec.setAA(shown.AA());
    rec.setAfm(shown.Afm());
    rec.setLastName(shown.LastName());
    rec.setKataxDate(today.toString(QStringLiteral("dd/MM/yyyy")));
    for (const char* name : texts) {
        const QString f = QString::fromLatin1(name);
        rec.setText(f, shown.text(f));
    }
    for (const auto& [name, count] : flags) {
        const QString f = QString::fromLatin1(name);
        for (int n = 1; n <= count; ++n) rec.setFlag(f, n, shown.flag(f, n));
    }
}

// Only non-zero, finite amounts are copied, rounded to two places. Zero, NaN and infinities leave
// the box as the record already holds it, which is zero after KeepShownFields.
void KeepShownBox(ReturnRecord& rec, const ReturnRecord& shown, int box) {
    const double v = shown.Amounts(box);
    if (v != 0 && std::isfinite(v)) rec.setAmounts(box, greek::roundShown(v, 2));
}

// The texts stored in the Descr column for each kind of return.
QString descrInitial() { return QStringLiteral("Αρχική"); }
QString descrAmending() { return QStringLiteral("Τροποποιητική"); }
QString descrRevoking() { return QStringLiteral("Ανακλητική"); }
QString descrExtraordinary() { return QStringLiteral("Έκτακτη"); }

}  // namespace vlt::vat
