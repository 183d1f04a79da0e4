#include "e3/E3Record.h"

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

void setCodeAmount(Real48& cell, long double v, int code) {
    Real48 r;
    try {
        r.set(v);
    } catch (const std::overflow_error&) {
        throw E3AmountOverflow(code);
    }
    cell = r;
}

namespace {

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

QString e3AmountBeyond(const E3Record& rec, double limit) {
    const E3Details& d = rec.Details;
    const auto beyond = [limit](const Real48& r) { return std::fabs(r.value()) > limit; };
    for (int n = 1; n <= 999; ++n)
        if (beyond(d.Codes[n])) return QStringLiteral("κωδικός ") + code3(n);
    for (int code : kBrokenDownCodes) {
        const std::span<const Real48> block = d.pinBlock(code);
        for (size_t k = 0; k < block.size(); ++k)
            if (beyond(block[k]))
                return QStringLiteral("ανάλυση του κωδικού ") + code3(code) +
                       (k == 0 ? QStringLiteral(", σύνολο") : QStringLiteral(", γραμμή %1").arg(k));
    }
    static const char* const kYears[3] = {"προπροηγούμενου έτους", "προηγούμενου έτους", "τρέχοντος έτους"};
    for (int i = 0; i < 3; ++i) {
        const YearFigure& y = d.YearFigures[i];
        const QString of = QString::fromUtf8(kYears[i]);
        if (beyond(y.Kiklos)) return QStringLiteral("κύκλος εργασιών ") + of;
        if (beyond(y.Energitiko)) return QStringLiteral("σύνολο ενεργητικού ") + of;
        if (beyond(y.MOStaff)) return QStringLiteral("μέσος όρος προσωπικού ") + of;
    }
    if (beyond(d.TotalPososto)) return QStringLiteral("σύνολο ποσοστών");
    if (beyond(d.Code047)) return QStringLiteral("κωδικός 047");
    if (beyond(d.Code048)) return QStringLiteral("κωδικός 048");
    if (beyond(d.TotalEnoikia)) return QStringLiteral("σύνολο ενοικίων");
    for (int i = 0; i < 4; ++i) {
        if (beyond(d.Transactions[i].SynoloAxias)) return QStringLiteral("συναλλαγές, γραμμή %1, συνολική αξία").arg(i + 1);
        if (beyond(d.Transactions[i].SynoloAxiasMetr))
            return QStringLiteral("συναλλαγές, γραμμή %1, αξία με μετρητά").arg(i + 1);
    }
    return {};
}

QString e3StoredAmountRefusal(const QString& company, const QString& year, const QString& field) {
    return QStringLiteral("Η αποθηκευμένη δήλωση Ε3 της εταιρείας %1 για τη χρήση %2 έχει στο πεδίο «%3» ποσό "
                          "εκτός ορίων (αλλοιωμένη εγγραφή). Η δήλωση δεν ανοίγει.")
        .arg(company, year, field);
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
