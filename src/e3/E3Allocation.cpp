#include "e3/E3Allocation.h"

#include <memory>

#include "platform/Dialogs.h"

namespace vlt::e3 {

namespace {

// The split itself, on the record it is given; a share beyond the 6-byte real's range throws
// E3AmountOverflow with the code of its column.
void allocate(E3Record& rec, const Turnover& turnover, int last) {
    E3Details& d = rec.Details;
    const bool shares = turnover.t500 > 0;
    const long double r[3] = {shares ? (long double)turnover.t100 / turnover.t500 : 0,
                              shares ? (long double)turnover.t200 / turnover.t500 : 0,
                              shares ? (long double)turnover.t300 / turnover.t500 : 0};

    // Each column is stored at once; the remainder is taken from the stored columns. codes: the
    // E3 code of each column's cell.
    const auto spread = [&](const Real48& totalCell, Real48* c[4], const int codes[4]) {
        const long double total = rec.amount(totalCell);
        long double rest = total;
        for (int i = 0; i < 4; ++i) {
            const int column = i + 1;
            if (column > last)
                setCodeAmount(rec, *c[i], 0, codes[i]);
            else if (column == last)
                setCodeAmount(rec, *c[i], rest, codes[i]);
            else {
                setCodeAmount(rec, *c[i], total * r[i], codes[i]);
                rest -= rec.amount(*c[i]);
            }
        }
    };
    const auto spreadTable = [&](int totalCode, const int columns[4], int lines) {
        const std::span<Real48> t = d.pinBlock(totalCode);
        for (int k = 1; k <= lines; ++k) {
            Real48* c[4];
            for (int i = 0; i < 4; ++i) c[i] = &d.pinBlock(columns[i])[size_t(k)];
            spread(t[size_t(k)], c, columns);
        }
        for (int i = 0; i < 4; ++i) {
            const std::span<Real48> b = d.pinBlock(columns[i]);
            long double sum = 0;
            for (int k = 1; k <= lines; ++k) sum += rec.amount(b[size_t(k)]);
            setCodeAmount(rec, b[0], sum, columns[i]);
            setCodeAmount(rec, d.Codes[columns[i]], rec.amount(b[0]), columns[i]);
        }
    };
    static constexpr int kBenefits[4] = {181, 281, 381, 481};
    static constexpr int kExpenses[4] = {185, 285, 385, 485};
    spreadTable(581, kBenefits, 3);
    spreadTable(585, kExpenses, 16);
    for (int total : {586, 587}) {
        const int codes[4] = {total - 400, total - 300, total - 200, total - 100};
        Real48* c[4] = {&d.Codes[codes[0]], &d.Codes[codes[1]], &d.Codes[codes[2]], &d.Codes[codes[3]]};
        spread(d.Codes[total], c, codes);
    }
}

}  // namespace

void AllocateExpenses(E3Record& rec, const Turnover& turnover) {
    // The last column with turnover takes the remainder; none: nothing to spread over.
    const int last = turnover.t400 > 0 ? 4 : turnover.t300 > 0 ? 3 : turnover.t200 > 0 ? 2 : turnover.t100 > 0 ? 1 : 0;
    if (last == 0) return;
    // Split on a copy, so that a share beyond the 6-byte real's range leaves the record whole.
    auto work = std::make_unique<E3Record>(rec);
    try {
        allocate(*work, turnover, last);
    } catch (const E3AmountOverflow& e) {
        Dialogs::message(e3AmountOverflowMessage(e.code()), Icon::Warning);
        return;
    }
    rec = *work;
}

}  // namespace vlt::e3
