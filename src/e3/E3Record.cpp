/*
 * Implements the in-memory E3 record: the packed field accessors, the lookup of a code's breakdown
 * block, the to-the-cent notes kept beside 6-byte reals, the overflow-checked writing of code
 * amounts, the Greek messages, and the loading and storing of a row of the E3 table. setAmount and
 * setCodeAmount write amounts, and amount and heldExactly read them back through the notes in
 * Exact. forEachReal walks every real of Details in one fixed order, which both the limit check
 * and the not-kept list follow. Loading clears the record first, so notes never outlive a reload.
 */
#include "e3/E3Record.h"

#include <QStringList>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "platform/AmountLimit.h"
#include "platform/GreekFormat.h"
#include "platform/Table.h"
#include "vat/PackedRecord.h"

namespace vlt::e3 {

double Real48::value() const { return vat::packed::real48(b); }

void Real48::set(long double v) { vat::packed::setReal48(b, v); }

std::int32_t Int32::value() const { return vat::packed::int32(b); }
void Int32::set(std::int32_t v) { vat::packed::setInt32(b, v); }

QString readPString(const byte* p, int width) { return vat::packed::text(p, width); }
void writePString(byte* p, int width, const QString& v) { vat::packed::setText(p, width, v); }

// The const overload finds the block, and casting the constness back off is valid because this
// object is not const.
std::span<Real48> E3Details::pinBlock(int code) {
    const auto s = std::as_const(*this).pinBlock(code);
    return {const_cast<Real48*>(s.data()), s.size()};
}

// Each VLT_PIN case returns the PinCode<n> array as a span of its own length, for example 11 cells
// for 102 and 21 for 185. Any code without a block gives an empty span, so callers loop zero
// times.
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

// Every member is built from byte arrays and plain integers, so zeroing the whole object empties
// the texts, the amounts and Exact.count, and drops every note.
void E3Record::clear() { std::memset(static_cast<void*>(this), 0, sizeof *this); }

// A function-local static, zero-initialised on the first call and shared by every later call.
E3Record& TheE3Record() {
    static E3Record rec{};
    return rec;
}

// column is the hundreds digit and yy the last two digits. For example, 430 gives true (column 4,
// yy 30), 531 gives false (column 5 has no 31), and 30 gives false (column 0).
bool isRatioCode(int code) {
    const int column = code / 100, yy = code % 100;
    if (column < 1 || column > 5) return false;
    return yy == 30 || ((yy == 31 || yy == 32) && column <= 4);
}

namespace {

// Byte offsets from the start of E3Record, the unit in which notes record their cells.
constexpr std::size_t kDetailsAt = offsetof(E3Record, Details);
constexpr std::size_t kCodesAt = kDetailsAt + offsetof(E3Details, Codes);

// Whether the cell at this offset of a record holds a percentage rather than an amount.
bool isRatioCell(std::size_t offset) {
    if (offset == kDetailsAt + offsetof(E3Details, TotalPososto)) return true;
    // Within Codes, the cell index plus one is the code: offset kCodesAt + 129*6 is code 130, a
    // percentage. Header cells and breakdown cells count as amounts.
    if (offset < kCodesAt || offset >= kCodesAt + sizeof(CodeAmounts)) return false;
    return isRatioCode(int((offset - kCodesAt) / sizeof(Real48)) + 1);
}

// The amount in cents, as the boxes show it.
std::int64_t toCents(long double v) { return std::llround(greek::roundShown(double(v), 2) * 100); }
long double fromCents(std::int64_t cents) { return (long double)cents / 100; }

}  // namespace

int E3Record::noteAt(const Real48& cell) const {
    const auto offset = reinterpret_cast<const byte*>(&cell) - reinterpret_cast<const byte*>(this);
    // The search is capped at the array size as well as at count, so a count above 128 never reads
    // past the notes.
    for (int i = 0; i < Exact.count && i < kE3ExactNotes; ++i)
        if (Exact.notes[i].offset == offset) return i;
    return -1;
}

bool E3Record::heldExactly(const Real48& cell) const {
    const int i = noteAt(cell);
    if (i < 0) return false;
    // The note counts while the cell still holds the amount it was made for.
    Real48 r;
    r.set(fromCents(Exact.notes[i].cents));
    return std::memcmp(r.b, cell.b, sizeof r.b) == 0;
}

long double E3Record::amount(const Real48& cell) const {
    return heldExactly(cell) ? fromCents(Exact.notes[noteAt(cell)].cents) : (long double)cell.value();
}

void E3Record::setAmount(Real48& cell, long double v) {
    const auto* at = reinterpret_cast<const byte*>(&cell);
    const auto* self = reinterpret_cast<const byte*>(this);
    // Only cells inside Details can carry a note; a cell of any other record gets a plain set.
    const bool ours = at >= self + kDetailsAt && at < self + kDetailsAt + kE3DetailsSize;
    const auto offset = std::size_t(at - self);
    // Amounts the program keeps to the cent at all (an 8-byte real does up to 2^53 cents) are
    // noted; one larger still is no amount of books and is held as the cell holds it.
    const bool beyond = ours && std::isfinite(double(v)) && !isRatioCell(offset) &&
                        std::fabs(greek::roundShown(double(v), 2)) > kE3LargestExactAmount &&
                        std::fabs(double(v)) < 0x1p53 / 100;
    if (!beyond) {
        cell.set(v);
        // On a plain set, any note for the cell is dropped by moving the last note into its slot,
        // so the order of notes is not kept. If cell.set throws, this step is never reached and
        // the cell and note stay as they were.
        if (const int i = ours ? noteAt(cell) : -1; i >= 0) Exact.notes[i] = Exact.notes[--Exact.count];
        return;
    }
    // The amount to the cent, the cell as near it as it goes.
    const std::int64_t cents = toCents(v);
    cell.set(fromCents(cents));
    int i = noteAt(cell);
    if (i < 0) {
        // With all 128 notes in use, the amount is left only as the cell approximates it, and
        // heldExactly returns false for it.
        if (Exact.count >= kE3ExactNotes) return;  // no room: the cell's own amount stands
        i = Exact.count++;
    }
    Exact.notes[i] = {std::int32_t(offset), cents};
}

void setCodeAmount(E3Record& rec, Real48& cell, long double v, int code) {
    // The trial write goes to a copy, so an overflow leaves the cell and its note untouched and is
    // reported with the code; the real write that follows then cannot overflow.
    Real48 r = cell;
    try {
        r.set(v);
    } catch (const std::overflow_error&) {
        throw E3AmountOverflow(code);
    }
    rec.setAmount(cell, v);
}

namespace {

// Zero-padded to three digits: 47 becomes "047".
QString code3(int code) { return QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0')); }

// The codes with a breakdown block, in the record's order.
constexpr int kBrokenDownCodes[] = {102, 202, 302, 313, 706, 707, 714, 715, 722, 723, 730, 731, 161, 261, 361, 461,
                                    561, 181, 281, 381, 481, 581, 185, 285, 385, 485, 585, 198, 298, 398, 498, 598,
                                    800, 820, 840, 860, 880, 801, 821, 841, 861, 881, 802, 822, 842, 862, 882, 803,
                                    823, 843, 863, 883, 144, 244, 344, 444, 544, 150, 250, 350, 450, 550};

}  // namespace

QString e3AmountOverflowMessage(int code) {
    return QStringLiteral("Ο υπολογισμός σταμάτησε στον κωδικό %1: το ποσό του ξεπερνά το μεγαλύτερο ποσό που "
                          "δέχεται η δήλωση. Η δήλωση έμεινε όπως ήταν· ελέγξτε τα ποσά από τα οποία προκύπτει.")
        .arg(code3(code));
}

QString e3AmountBeyondLimit(const E3Record& rec) { return e3AmountBeyond(rec, kE3StoredAmountLimit); }

bool e3KeepsExactly(double amount) {
    return std::isfinite(amount) && std::fabs(greek::roundShown(amount, 2)) <= kE3LargestExactAmount;
}

QString e3NotKeptMessage(double amount) {
    const QString largest = greek::formatFixed(kE3LargestExactAmount, 2, true);
    return QStringLiteral("Το ποσό (%1) δεν χωρά στη δήλωση Ε3: η δήλωση κρατά ακριβώς, ως το λεπτό, ποσά από -%2 "
                          "έως %2.")
        .arg(readableAmount(amount), largest);
}

QString e3NotStoredMessage(const QString& field) {
    return QStringLiteral("Η δήλωση Ε3 δεν αποθηκεύτηκε: το ποσό στο πεδίο «%1» ξεπερνά το μεγαλύτερο ποσό που "
                          "κρατά ακριβώς η δήλωση (%2). Διορθώστε τα ποσά από τα οποία προκύπτει.")
        .arg(field, greek::formatFixed(kE3LargestExactAmount, 2, true));
}

namespace {

// Calls visit(field, cell, isAmount) for every real of the record in the order the messages
// name them; stops at the first call that returns true.
template <typename F>
void forEachReal(const E3Details& d, F visit) {
    // Codes 1 to 999 come first; the third argument is false for the percentage codes and for
    // TotalPososto, and true for every other real.
    for (int n = 1; n <= 999; ++n)
        if (visit(QStringLiteral("κωδικός ") + code3(n), d.Codes[n], !isRatioCode(n))) return;
    for (int code : kBrokenDownCodes) {
        const std::span<const Real48> block = d.pinBlock(code);
        for (size_t k = 0; k < block.size(); ++k)
            if (visit(QStringLiteral("ανάλυση του κωδικού ") + code3(code) +
                          (k == 0 ? QStringLiteral(", σύνολο") : QStringLiteral(", γραμμή %1").arg(k)),
                      block[k], true))
                return;
    }
    // The labels follow the index order of YearFigures: the fiscal year minus 2, minus 1, then the
    // fiscal year itself.
    static const char* const kYears[3] = {"προπροηγούμενου έτους", "προηγούμενου έτους", "τρέχοντος έτους"};
    for (int i = 0; i < 3; ++i) {
        const YearFigure& y = d.YearFigures[i];
        const QString of = QString::fromUtf8(kYears[i]);
        if (visit(QStringLiteral("κύκλος εργασιών ") + of, y.Kiklos, true)) return;
        if (visit(QStringLiteral("σύνολο ενεργητικού ") + of, y.Energitiko, true)) return;
        if (visit(QStringLiteral("μέσος όρος προσωπικού ") + of, y.MOStaff, true)) return;
    }
    if (visit(QStringLiteral("σύνολο ποσοστών"), d.TotalPososto, false)) return;
    if (visit(QStringLiteral("κωδικός 047"), d.Code047, true)) return;
    if (visit(QStringLiteral("κωδικός 048"), d.Code048, true)) return;
    if (visit(QStringLiteral("σύνολο ενοικίων"), d.TotalEnoikia, true)) return;
    for (int i = 0; i < 4; ++i) {
        if (visit(QStringLiteral("συναλλαγές, γραμμή %1, συνολική αξία").arg(i + 1), d.Transactions[i].SynoloAxias, true))
            return;
        if (visit(QStringLiteral("συναλλαγές, γραμμή %1, αξία με μετρητά").arg(i + 1), d.Transactions[i].SynoloAxiasMetr,
                  true))
            return;
    }
}

}  // namespace

QString e3AmountBeyond(const E3Record& rec, double limit) {
    QString found;
    // The check reads the raw cell and ignores the isAmount flag, so percentages are tested
    // against the limit too. The result is empty when no cell exceeds it.
    forEachReal(rec.Details, [&](const QString& field, const Real48& r, bool) {
        if (std::fabs(r.value()) <= limit) return false;
        found = field;
        return true;
    });
    return found;
}

QList<E3AmountNotKept> e3AmountsNotKept(const E3Record& rec) {
    QList<E3AmountNotKept> out;
    // Amounts are read through the notes so that they are reported to the cent; the visitor always
    // returns false, so every such amount is collected.
    forEachReal(rec.Details, [&](const QString& field, const Real48& r, bool isAmount) {
        const long double v = rec.amount(r);
        if (isAmount && std::fabs(greek::roundShown(double(v), 2)) > kE3LargestExactAmount)
            out << E3AmountNotKept{field, v, rec.heldExactly(r)};
        return false;
    });
    return out;
}

QString e3AmountsNotKeptMessage(const QList<E3AmountNotKept>& amounts, bool opening) {
    QStringList lines;
    // An amount not known to the cent gets a warning that it is shown as the record holds it,
    // perhaps a cent off.
    for (const E3AmountNotKept& a : amounts)
        lines << QStringLiteral("«%1»: %2%3")
                     .arg(a.field, greek::formatFixed(double(a.amount), 2, true),
                          a.exact ? QString() : QStringLiteral(" (όπως το κρατά η εγγραφή, ίσως με διαφορά λεπτού)"));
    const QString largest = greek::formatFixed(kE3LargestExactAmount, 2, true);
    return (opening ? QStringLiteral("Η δήλωση Ε3 έχει ποσά μεγαλύτερα από όσα κρατά ακριβώς, ως το λεπτό, η εγγραφή "
                                     "της (έως %1):\n")
                    : QStringLiteral("Η δήλωση Ε3 που τυπώνεται έχει ποσά μεγαλύτερα από όσα κρατά ακριβώς, ως το "
                                     "λεπτό, η εγγραφή της (έως %1):\n"))
               .arg(largest) +
           lines.join(u'\n') +
           QStringLiteral("\nΤα ποσά φαίνονται και τυπώνονται όπως προκύπτουν· η δήλωση όμως δεν αποθηκεύεται ώσπου "
                          "να διορθωθούν τα ποσά από τα οποία προκύπτουν.");
}

QString e3AuxRowNotStoredMessage(const QString& field) {
    return QStringLiteral("Η εγγραφή του πίνακα δεν καταχωρήθηκε: η δήλωση Ε3, που κρατά το πλήθος των εγγραφών του, "
                          "δεν αποθηκεύεται, γιατί το ποσό στο πεδίο «%1» ξεπερνά το μεγαλύτερο ποσό που κρατά ακριβώς "
                          "η δήλωση (%2). Διορθώστε πρώτα τα ποσά της δήλωσης.")
        .arg(field, greek::formatFixed(kE3LargestExactAmount, 2, true));
}

QString e3StoredAmountRefusal(const QString& company, const QString& year, const QString& field) {
    return QStringLiteral("Η αποθηκευμένη δήλωση Ε3 της εταιρείας %1 για τη χρήση %2 έχει στο πεδίο «%3» ποσό "
                          "εκτός ορίων (αλλοιωμένη εγγραφή). Η δήλωση δεν ανοίγει.")
        .arg(company, year, field);
}

namespace {

void loadRow(E3Record& rec, const Table& t, int detailsSize) {
    // Clearing first makes a short BLOB leave the tail zero and drops every note. The old-layout
    // size stops the copy before Code144, so those fields stay 0 even when the BLOB is longer.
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

// Exactly kE3DetailsSize bytes of Details are written; Exact is never stored.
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
    // Cleared before the lookup, so a missing year leaves rec empty.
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
    // Looked up by the record's own fiscal year code: an existing row is edited, otherwise a new
    // one is inserted.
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
