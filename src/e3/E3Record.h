#pragma once
// The E3 declaration in memory: E3Record, the exact byte image of one row of the company's table
// E3 (the six header columns, then E3Details, which the row keeps whole in its BLOB Details).
// Every field is a byte-sized type, so the structures carry no padding and each field sits at
// its stored offset (checked at compile time below); integers are little-endian, texts code page
// 1253 with a length byte, amounts the 6-byte real (Real48).
//
// One E3Record serves the whole process (TheE3Record); the computation from the books, the
// recalculation and the allocation work on the record they are given. After the stored bytes the
// record carries, never stored, the amounts beyond what its 6-byte reals keep to the cent as they
// were worked out (Exact), so that no amount is shown or printed a cent off.
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <utility>

namespace vlt {
class Table;
}

namespace vlt::e3 {

using byte = std::uint8_t;

// A 6-byte real. Reading gives the exact value; writing rounds to the nearest 40-bit significand
// (halves away from zero), a magnitude below the smallest Real48 becomes 0 and one above the
// largest throws std::overflow_error.
struct Real48 {
    byte b[6];
    double value() const;
    void set(long double v);
};

struct Int32 {
    byte b[4];
    std::int32_t value() const;
    void set(std::int32_t v);
};

// A text of at most N characters: a length byte and N bytes of code page 1253. Writing cuts the
// text to N characters and zeroes the bytes after it.
template <int N>
struct PString {
    byte b[N + 1];
    QString value() const;
    void set(const QString& v);
};
QString readPString(const byte* p, int width);
void writePString(byte* p, int width, const QString& v);
template <int N>
QString PString<N>::value() const {
    return readPString(b, N);
}
template <int N>
void PString<N>::set(const QString& v) {
    writePString(b, N, v);
}

using Tick = byte;  // 1: the box is ticked

// A breakdown block: element 0 the code's total, elements 1 to L its lines, the rest spare.
template <int N>
struct PinBlock {
    Real48 e[N];
    static constexpr int size = N;
    Real48& operator[](int k) { return e[k]; }
    const Real48& operator[](int k) const { return e[k]; }
};
using Pin11 = PinBlock<11>;
using Pin21 = PinBlock<21>;

// The amounts of the E3 codes 1 to 999, addressed by the code.
struct CodeAmounts {
    Real48 v[999];
    Real48& operator[](int n) { return v[n - 1]; }
    const Real48& operator[](int n) const { return v[n - 1]; }
};

struct YearFigure {
    Real48 Kiklos;      // turnover
    Real48 Energitiko;  // assets
    Real48 MOStaff;     // average staff
};

struct BuildingContract {
    PString<40> Symbolaio;
    PString<40> Place;
    PString<8> KathSynt;  // net-profit coefficient: a per-cent figure ("15") or a fraction ("15/100")
};

struct TransactionRow {
    PString<50> Drastiriotita;
    PString<50> EidosSinalagis;
    Int32 PlithosSinal;
    Real48 SynoloAxias;
    Real48 SynoloAxiasMetr;
};

struct E3Details {
    PString<50> Doy;
    PString<10> DoyCode;
    PString<10> DiaxApo;  // "dd/mm/yyyy"
    PString<10> DiaxEos;
    byte ScreenMark[3];
    PString<10> StartFirstDate;  // "yyyy/mm/dd" or empty
    PString<10> StartDate;
    PString<10> DiakopiDate;
    Tick Code005[3];
    Tick Code006;
    Tick Code007;
    Int32 Code008;
    Tick Code009[3];
    Tick Code010[7];
    PString<15> KAD021;
    PString<15> KAD022;
    PString<40> BigestDrast;
    PString<40> BigNameB;
    PString<15> FName;
    Int32 Code025;
    Int32 Code026;
    Int32 Code027;
    YearFigure YearFigures[3];  // the fiscal year - 2, - 1, the fiscal year
    Int32 Code037;
    Int32 Code038;
    Int32 TotalMetoxes;
    Real48 TotalPososto;
    Int32 Code039;
    Int32 Code040;
    Int32 Code041;
    Int32 Code042;
    Tick Code043[2];
    Tick Code044[2];
    Int32 Code045;
    Tick Code046[3];
    Real48 Code047;  // total gross income of page 1
    Real48 Code048;  // net results of page 1
    Tick Code049[6];
    Tick Code050[3];
    Int32 Code060;
    Real48 TotalEnoikia;
    // Breakdown flags: 1 when the group's breakdown was confirmed with a total above 0.
    Int32 Code102;
    Int32 Code202;
    Int32 Code313;
    Int32 Code706;
    Int32 Code707;
    Tick Code153[2];
    Int32 Code161;
    Int32 Code181;
    Int32 Code185;
    Int32 Code198;
    BuildingContract BuildingContracts[4];
    CodeAmounts Codes;
    PString<100> Sxolia[10];
    byte CalcOff;  // 1: automatic calculation switched off
    // Breakdown blocks, first run.
    Pin11 PinCode102;
    Pin11 PinCode202, PinCode302;
    Pin11 PinCode313;
    Pin11 PinCode706, PinCode707, PinCode714, PinCode715, PinCode722, PinCode723, PinCode730, PinCode731;
    Pin11 PinCode161, PinCode261, PinCode361, PinCode461, PinCode561;
    Pin11 PinCode181, PinCode281, PinCode381, PinCode481, PinCode581;
    Pin21 PinCode185, PinCode285, PinCode385, PinCode485, PinCode585;
    Pin11 PinCode198, PinCode298, PinCode398, PinCode498, PinCode598;
    Pin11 PinCode800, PinCode820, PinCode840, PinCode860, PinCode880;
    Pin11 PinCode801, PinCode821, PinCode841, PinCode861, PinCode881;
    Pin11 PinCode802, PinCode822, PinCode842, PinCode862, PinCode882;
    Pin11 PinCode803, PinCode823, PinCode843, PinCode863, PinCode883;
    byte FP;             // 1: the declaration concerns a natural person
    byte CompIsAtomiki;  // 1: a sole proprietorship
    Tick Code011;
    Int32 Code023;
    Int32 Code051;
    Int32 Code800;
    Int32 Code801;
    Int32 Code802;
    Int32 Code803;
    PString<200> OmilosDescr;
    Tick Code671;
    Tick Code672;
    PString<50> KratosForol;
    PString<50> KratosYpov;
    TransactionRow Transactions[4];
    // Rows of the older layout end here.
    Int32 Code144;
    Int32 Code150;
    // Breakdown blocks, second run.
    Pin21 PinCode144, PinCode244, PinCode344, PinCode444, PinCode544;
    Pin11 PinCode150, PinCode250, PinCode350, PinCode450, PinCode550;

    // The block of an E3 code (PinCode + code), empty when the code has none.
    std::span<Real48> pinBlock(int code);
    std::span<const Real48> pinBlock(int code) const;
};

// An amount of the declaration beyond what its 6-byte reals keep to the cent (above
// kE3LargestExactAmount), as it was worked out or typed: the cell (its offset in the record) and
// the amount in cents. The record keeps these beside its stored bytes, so that such an amount is
// shown and printed as it is, never a cent off; they are never stored.
struct E3ExactNote {
    std::int32_t offset;
    std::int64_t cents;
};
constexpr int kE3ExactNotes = 128;
struct E3ExactAmounts {
    std::int32_t count;
    E3ExactNote notes[kE3ExactNotes];
};

struct E3Record {
    Int32 XrisiCode;
    PString<12> AFM;
    PString<40> BigName;
    PString<40> Name;
    PString<10> Phone;
    PString<40> Company;
    E3Details Details;
    // Not stored: the amounts above that the cells of Details hold only to within a cent.
    E3ExactAmounts Exact;

    void clear();  // every byte 0

    // The amount of a cell of this record: as it was worked out when the cell holds an amount
    // beyond what it keeps to the cent (and still holds that amount), else as the cell holds it.
    long double amount(const Real48& cell) const;
    // Stores v in a cell of this record (Real48::set: beyond the real's range it throws and the
    // cell is left as it was). An amount beyond what the cell keeps to the cent is kept beside it
    // to the cent; a percentage (isRatioCode) is kept as the cell holds it.
    void setAmount(Real48& cell, long double v);
    // Whether the cell's amount is known to the cent although the cell cannot keep it.
    bool heldExactly(const Real48& cell) const;

private:
    int noteAt(const Real48& cell) const;  // the index of the cell's note, -1 when none
};

constexpr int kE3DetailsSize = 13322;
constexpr int kE3DetailsOldSize = 12354;

static_assert(sizeof(Real48) == 6 && sizeof(Int32) == 4 && sizeof(Pin11) == 66 && sizeof(Pin21) == 126);
static_assert(sizeof(BuildingContract) == 91 && sizeof(TransactionRow) == 118 && sizeof(YearFigure) == 18);
static_assert(sizeof(E3Details) == kE3DetailsSize);
static_assert(offsetof(E3Details, DiaxEos) == 73 && offsetof(E3Details, ScreenMark) == 84);
static_assert(offsetof(E3Details, Code005) == 120 && offsetof(E3Details, Code008) == 125);
static_assert(offsetof(E3Details, KAD021) == 139 && offsetof(E3Details, FName) == 253);
static_assert(offsetof(E3Details, YearFigures) == 281 && offsetof(E3Details, Code037) == 335);
static_assert(offsetof(E3Details, TotalPososto) == 347 && offsetof(E3Details, Code043) == 369);
static_assert(offsetof(E3Details, Code047) == 380 && offsetof(E3Details, Code049) == 392);
static_assert(offsetof(E3Details, Code060) == 401 && offsetof(E3Details, TotalEnoikia) == 405);
static_assert(offsetof(E3Details, Code102) == 411 && offsetof(E3Details, Code153) == 431);
static_assert(offsetof(E3Details, Code161) == 433 && offsetof(E3Details, BuildingContracts) == 449);
static_assert(offsetof(E3Details, Codes) == 813 && offsetof(E3Details, Sxolia) == 6807);
static_assert(offsetof(E3Details, CalcOff) == 7817 && offsetof(E3Details, PinCode102) == 7818);
static_assert(offsetof(E3Details, PinCode202) == 7884 && offsetof(E3Details, PinCode313) == 8016);
static_assert(offsetof(E3Details, PinCode706) == 8082 && offsetof(E3Details, PinCode707) == 8148);
static_assert(offsetof(E3Details, PinCode731) == 8544 && offsetof(E3Details, PinCode161) == 8610);
static_assert(offsetof(E3Details, PinCode181) == 8940 && offsetof(E3Details, PinCode185) == 9270);
static_assert(offsetof(E3Details, PinCode198) == 9900 && offsetof(E3Details, PinCode800) == 10230);
static_assert(offsetof(E3Details, PinCode801) == 10560 && offsetof(E3Details, PinCode802) == 10890);
static_assert(offsetof(E3Details, PinCode803) == 11220 && offsetof(E3Details, FP) == 11550);
static_assert(offsetof(E3Details, Code011) == 11552 && offsetof(E3Details, Code023) == 11553);
static_assert(offsetof(E3Details, Code800) == 11561 && offsetof(E3Details, OmilosDescr) == 11577);
static_assert(offsetof(E3Details, Code671) == 11778 && offsetof(E3Details, KratosForol) == 11780);
static_assert(offsetof(E3Details, KratosYpov) == 11831 && offsetof(E3Details, Transactions) == 11882);
static_assert(offsetof(E3Details, Code144) == kE3DetailsOldSize && offsetof(E3Details, Code150) == 12358);
static_assert(offsetof(E3Details, PinCode144) == 12362 && offsetof(E3Details, PinCode150) == 12992);
static_assert(offsetof(E3Details, PinCode550) == 13256);
static_assert(offsetof(E3Record, Details) == 4 + 13 + 41 + 41 + 11 + 41);

// The codes whose figure is a percentage, not an amount: gross profit over sales (130 to 530),
// gross profit over cost of sales (131 to 431), net result over sales (132 to 432). The cent
// rule of the amounts is not theirs: the record keeps them as its 6-byte real holds them.
bool isRatioCode(int code);

// The process's one declaration being worked on.
E3Record& TheE3Record();

// ---- Amounts beyond the 6-byte real's range.

// A computation that would store for an E3 code an amount the 6-byte real cannot hold.
class E3AmountOverflow : public std::overflow_error {
public:
    explicit E3AmountOverflow(int code) : std::overflow_error("E3 amount overflow"), m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};
// Stores v as an amount of the code (its Codes cell or a cell of its breakdown, a cell of rec);
// beyond the 6-byte real's range it throws E3AmountOverflow(code) and leaves the cell as it was.
// An amount beyond what the cell keeps to the cent is kept beside it (E3Record::setAmount).
void setCodeAmount(E3Record& rec, Real48& cell, long double v, int code);
// "Ο υπολογισμός σταμάτησε στον κωδικό 107 ...": a recalculation or allocation that stopped.
QString e3AmountOverflowMessage(int code);

// The largest magnitude of a stored amount that the declaration works with: 2^117, 1/1024 of
// the 6-byte real's largest value, so that the sums of the recalculation stay inside its
// range. A larger stored amount is damage (no declaration comes near it).
constexpr double kE3StoredAmountLimit = 0x1p117;
// The field of the first amount of rec whose magnitude is above kE3StoredAmountLimit, described
// in Greek ("κωδικός 107", "ανάλυση του κωδικού 185, γραμμή 3", ...); empty when there is none.
QString e3AmountBeyondLimit(const E3Record& rec);
// The same for the first amount whose magnitude is above limit.
QString e3AmountBeyond(const E3Record& rec, double limit);

// The largest amount a 6-byte real keeps to the cent: 2^33 = 8.589.934.592,00. Its significand
// has 40 bits, so below 2^33 it holds an amount within 2^-8 of itself (less than half a cent)
// and reads it back as written; from 2^33 its step is 2^-6 (9.876.543.210,99 reads back as
// ...210,98). Every amount of the declaration a clerk types, and every one it stores, is kept
// within it, the record's format unchanged.
constexpr double kE3LargestExactAmount = 8589934592.0;
// Whether the amount, taken to the cent as the boxes show it, is kept exactly by the record.
bool e3KeepsExactly(double amount);
// The refusal of a typed amount the declaration cannot keep to the cent, naming the largest.
QString e3NotKeptMessage(double amount);
// The refusal to store a declaration one of whose amounts (the field named as by
// e3AmountBeyond, a total the declaration worked out) it cannot keep to the cent.
QString e3NotStoredMessage(const QString& field);

// An amount of the declaration that its record cannot keep to the cent: the field (named as by
// e3AmountBeyond), the amount as the declaration worked it out, and whether that amount is known
// to the cent (false: as the cell holds it, perhaps a cent off).
struct E3AmountNotKept {
    QString field;
    long double amount = 0;
    bool exact = true;
};
// Every amount of rec beyond kE3LargestExactAmount, in the order of e3AmountBeyond; the
// percentages (isRatioCode, the sum of the shareholders' percentages) are no amounts and are
// left out.
QList<E3AmountNotKept> e3AmountsNotKept(const E3Record& rec);
// What the E3 window says as it opens (opening) or prints, naming each such amount, the amount
// and why: the record keeps amounts to the cent only up to 8.589.934.592,00, so the declaration
// is shown and printed as worked out but is not stored until they are corrected.
QString e3AmountsNotKeptMessage(const QList<E3AmountNotKept>& amounts, bool opening);
// The refusal of a row of an auxiliary table written while the declaration, which keeps the
// table's count, cannot be stored: the row is not written either.
QString e3AuxRowNotStoredMessage(const QString& field);
// The refusal to open the declaration of the company for the fiscal year because of that field.
QString e3StoredAmountRefusal(const QString& company, const QString& year, const QString& field);

// TfiE3.LoadE3Record: clears rec, then copies the current row of the E3 table into it: the key
// and the five texts (cut to their widths), and up to 13,322 bytes of Details from its start (a
// shorter BLOB leaves the rest 0).
void LoadE3Record(E3Record& rec, const Table& tblE3);
// TfiE3.LoadE3RecordOldLayout: the same with at most the 12,354 bytes of the older layout.
void LoadE3RecordOldLayout(E3Record& rec, const Table& tblE3);
// TfiE3.StoreE3Record: writes the key, the five texts and the whole Details (13,322 bytes) into
// the current row of the table, which must be in insert or edit state; the caller posts it.
void StoreE3Record(const E3Record& rec, Table& tblE3);

// The fiscal year's row loaded into rec (cleared first, and left cleared when there is no row).
// The table is opened for the call when closed. False when the year has no row.
bool LoadE3Year(Table& tblE3, int xrisiCode, E3Record& rec);
// Stores rec as the row of its fiscal year: the existing row edited, or a new one inserted.
void StoreE3Year(Table& tblE3, const E3Record& rec);

}  // namespace vlt::e3
