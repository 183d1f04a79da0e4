// The one amount limit: which amounts lie within it, the widest text it asks every amount field to
// show, and amounts said in a form a person reads, however absurd.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/AmountLimit.h"

using namespace vlt;

// Whether an amount is within is judged on the amount rounded to the cent, as it would be shown.
// Both infinities and NaN fall outside; the smallest positive double rounds to 0,00 and is within.
TEST(AmountLimit, WithinIsAsShownToTheCent) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double amount;
        bool within;
    } cases[] = {
        {0, true},
        {99999999999.99, true},
        {-99999999999.99, true},
        {99999999999.994, true},  // shows 99.999.999.999,99
        {99999999999.995, false},  // shows 100.000.000.000,00
        {1e11, false},
        {-1e11, false},
        {1e12, false},
        {1e300, false},
        {inf, false},
        {-inf, false},
        {std::nan(""), false},
        {std::numeric_limits<double>::denorm_min(), true},
    };
    for (const auto& c : cases) EXPECT_EQ(withinAmountLimit(c.amount), c.within) << c.amount;
    // The widest text is the largest amount with a minus sign, dot-grouped thousands and a comma
    // before the cents.
    EXPECT_EQ(widestAmountText().toStdString(), "-99.999.999.999,99");
    EXPECT_TRUE(withinAmountLimit(kLargestAmount));
    // kLargestAmount itself is within, while kAmountLimit lies outside.
    EXPECT_FALSE(withinAmountLimit(kAmountLimit));
}

// Up to 999999999999999 an amount is written in full with cents. From 1e15 on it switches to a
// mantissa with at most six significant digits and a power of ten: 12345678901234567890 gives
// 1,23457 × 10^19.
TEST(AmountLimit, AnAmountIsSaidInAFewCharacters) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double amount;
        const char* said;
    } cases[] = {
        {1234.5, "1.234,50"},
        {-1e11, "-100.000.000.000,00"},
        {999999999999999, "999.999.999.999.999,00"},
        {1e15, "1 × 10^15"},
        {12345678901234567890.0, "1,23457 × 10^19"},
        {-9e16, "-9 × 10^16"},
        {1e300, "1 × 10^300"},
        {-1.5e308, "-1,5 × 10^308"},
        {inf, "άπειρο"},
        {-inf, "-άπειρο"},
        {std::nan(""), "μη ορισμένη τιμή"},
    };
    for (const auto& c : cases) EXPECT_EQ(readableAmount(c.amount).toStdString(), c.said) << c.amount;
    // The readable amount goes in parentheses, followed by the largest accepted amount in full.
    EXPECT_EQ(beyondAmountLimit(1e300).toStdString(),
              "(1 × 10^300) ξεπερνά το μεγαλύτερο ποσό που δέχεται το πρόγραμμα (99.999.999.999,99).");
}
