#include "e3/E3Allocation.h"

namespace vlt::e3 {

void AllocateExpenses(E3Record& rec, const Turnover& turnover) {
    // The last column with turnover takes the remainder; none: nothing to spread over.
    const int last = turnover.t400 > 0 ? 4 : turnover.t300 > 0 ? 3 : turnover.t200 > 0 ? 2 : turnover.t100 > 0 ? 1 : 0;
    if (last == 0) return;
    const bool shares = turnover.t500 > 0;
    const long double r[3] = {shares ? (long double)turnover.t100 / turnover.t500 : 0,
                              shares ? (long double)turnover.t200 / turnover.t500 : 0,
                              shares ? (long double)turnover.t300 / turnover.t500 : 0};
    E3Details& d = rec.Details;

    // Each column is stored at once; the remainder is taken from the stored columns.
    const auto spread = [&](const Real48& totalCell, Real48* c[4]) {
        const long double total = totalCell.value();
        long double rest = total;
        for (int i = 0; i < 4; ++i) {
            const int column = i + 1;
            if (column > last)
                c[i]->set(0);
            else if (column == last)
                c[i]->set(rest);
            else {
                c[i]->set(total * r[i]);
                rest -= c[i]->value();
            }
        }
    };
    const auto spreadTable = [&](int totalCode, const int columns[4], int lines) {
        const std::span<Real48> t = d.pinBlock(totalCode);
        for (int k = 1; k <= lines; ++k) {
            Real48* c[4];
            for (int i = 0; i < 4; ++i) c[i] = &d.pinBlock(columns[i])[size_t(k)];
            spread(t[size_t(k)], c);
        }
        for (int i = 0; i < 4; ++i) {
            const std::span<Real48> b = d.pinBlock(columns[i]);
            long double sum = 0;
            for (int k = 1; k <= lines; ++k) sum += b[size_t(k)].value();
            b[0].set(sum);
            d.Codes[columns[i]] = b[0];
        }
    };
    static constexpr int kBenefits[4] = {181, 281, 381, 481};
    static constexpr int kExpenses[4] = {185, 285, 385, 485};
    spreadTable(581, kBenefits, 3);
    spreadTable(585, kExpenses, 16);
    for (int total : {586, 587}) {
        Real48* c[4] = {&d.Codes[total - 400], &d.Codes[total - 300], &d.Codes[total - 200], &d.Codes[total - 100]};
        spread(d.Codes[total], c);
    }
}

}  // namespace vlt::e3
