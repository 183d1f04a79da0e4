// Numbers in the Greek format: "," decimals and "." thousands, whatever the machine's locale.
#include <gtest/gtest.h>

#include "platform/GreekFormat.h"

using namespace vlt;

TEST(GreekFormat, FixedDecimalsWithAndWithoutGrouping) {
    const struct {
        double value;
        int decimals;
        bool grouping;
        const char* shown;
    } cases[] = {
        {1234.567, 2, true, "1.234,57"},     {1234.567, 2, false, "1234,57"},   {-1234567.5, 1, true, "-1.234.567,5"},
        {100000, 2, true, "100.000,00"},     {999, 2, true, "999,00"},          {1000, 0, true, "1.000"},
        {5, 0, true, "5"},                   {0, 2, true, "0,00"},              {-0.001, 2, true, "0,00"},
        {-0.004, 0, true, "0"},              {-12.5, 2, false, "-12,50"},       {-123456, 0, true, "-123.456"},
        {0.1, -1, true, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(greek::formatFixed(c.value, c.decimals, c.grouping).toStdString(), c.shown)
            << c.value << " " << c.decimals << " " << c.grouping;
}
