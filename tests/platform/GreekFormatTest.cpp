// Numbers in the Greek format: "," decimals and "." thousands, whatever the machine's locale.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <string>

#include "platform/GreekFormat.h"
#include "platform/TypedNumber.h"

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

// An amount is shown, and read back as shown, from its decimal value to 15 significant digits,
// rounded half away from zero: a decimal that ends in 5 at the first hidden digit always goes
// up in size, whether its binary value lies below the tie (7.175 is 7.17499999...), above it
// (0.005, 1234.565) or on it (10.125).
TEST(GreekFormat, AmountsRoundHalfAwayFromZeroOnFifteenDigits) {
    const struct {
        double value;
        const char* shown;
    } cases[] = {
        {0.005, "0,01"},
        {1.005, "1,01"},
        {2.675, "2,68"},
        {7.175, "7,18"},
        {0.285, "0,29"},
        {1234.565, "1.234,57"},
        {10.125, "10,13"},
        {4.35 * 3, "13,05"},  // 13.049999999999999: its 15 digits are 13.05
        {0.0049, "0,00"},
        {1.0049999, "1,00"},
        {9999999999999.99, "9.999.999.999.999,99"},
        {123456789012.345, "123.456.789.012,35"},
        {999999999999.995, "1.000.000.000.000,00"},
        {1234567890123.455, "1.234.567.890.123,46"},
        {12345678901234.56, "12.345.678.901.234,60"},  // 16 digits: the 15th is the first decimal
        {99999999999999.95, "100.000.000.000.000,00"},
    };
    for (const auto& c : cases) {
        for (const double sign : {1.0, -1.0}) {
            const double x = sign * c.value;
            const QString shown = greek::formatFixed(x, 2, true);
            const bool zero = shown == u"0,00";
            EXPECT_EQ(shown.toStdString(), (sign < 0 && !zero ? "-" : "") + std::string(c.shown)) << x;
            // The rounded value is the shown text read back, to the last bit.
            const double kept = *greek::toAmount(shown);
            EXPECT_EQ(greek::roundShown(x, 2), kept) << x;
            EXPECT_FALSE(std::signbit(greek::roundShown(x, 2)) && zero) << x;
        }
    }
    EXPECT_EQ(greek::formatFixed(0, 2, true).toStdString(), "0,00");
    EXPECT_EQ(greek::roundShown(0, 2), 0.0);
    EXPECT_EQ(greek::roundShown(7.175), 7.18);
    EXPECT_EQ(greek::roundShown(-7.175), -7.18);
}

TEST(GreekFormat, OtherDecimalsRoundTheSameWay) {
    const struct {
        double value;
        int decimals;
        const char* shown;
    } cases[] = {
        {2.5, 0, "3"},        {-2.5, 0, "-3"},     {0.5, 0, "1"},         {0.49, 0, "0"},
        {0.05, 1, "0,1"},     {0.049, 1, "0,0"},   {-0.05, 1, "-0,1"},    {0.05, 0, "0"},
        {2.0005, 3, "2,001"}, {1.00005, 4, "1,0001"}, {8.345, 2, "8,35"}, {999.5, 0, "1.000"},
        {1.23456, 4, "1,2346"}, {0.0000005, 6, "0,000001"}, {1e-20, 2, "0,00"}, {5e-3, 0, "0"},
    };
    for (const auto& c : cases) {
        const QString shown = greek::formatFixed(c.value, c.decimals, true);
        EXPECT_EQ(shown.toStdString(), c.shown) << c.value << " " << c.decimals;
        EXPECT_EQ(greek::roundShown(c.value, c.decimals), *greek::toAmount(shown)) << c.value << " " << c.decimals;
    }
}

// roundShown answers most amounts without building their text; around every tie of the first
// hidden digit, a few ulps either side, at every size up to 15 digits, its answer must still be
// the shown text read back.
TEST(GreekFormat, RoundedValueIsTheShownTextReadBackAroundTies) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
        for (double magnitude = 1e-3; magnitude < 1e16; magnitude *= 10) {
            for (const double lead : {1.0, 1.2, 3.7, 7.1, 9.9}) {
                const double scale = std::pow(10.0, decimals);
                const double tie = (std::floor(lead * magnitude * scale) + 0.5) / scale;
                double below = tie, above = tie;
                for (int step = 0; step < 4; ++step) {
                    for (const double x : {below, above, -below, -above}) {
                        const QString shown = greek::formatFixed(x, decimals, false);
                        ASSERT_EQ(greek::roundShown(x, decimals), *greek::toAmount(shown))
                            << std::setprecision(17) << x << " " << decimals << " " << shown.toStdString();
                    }
                    below = std::nextafter(below, 0.0);
                    above = std::nextafter(above, 1e300);
                }
            }
        }
    }
}

// What a clerk types or pastes into a number field is read in the Greek form, or is no number:
// never read as a part of it. Blanks alone are an empty field.
TEST(TypedNumber, ReadInTheGreekFormOrNoNumber) {
    const struct {
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {"1.234,56", true, 1234.56},     {"-5", true, -5},                {"+5", true, 5},
        {"1234.56", true, 1234.56},      {"12.5", true, 12.5},            {".5", true, 0.5},
        {"1.234", true, 1234},           {"1.234.567,8", true, 1234567.8}, {"-1.234,5", true, -1234.5},
        {"1234,56", true, 1234.56},      {",5", true, 0.5},               {"5,", true, 5},
        {" 12,50\n", true, 12.5},        {"\t-3,5 ", true, -3.5},         {"999.999.999.999,99", true, 999999999999.99},
        {"1,234.56", false, 0},          {"1.2.3", false, 0},             {"12,3,4", false, 0},
        {"12a,5", false, 0},             {"5-", false, 0},                {"-", false, 0},
        {",", false, 0},                 {"1.23,4", false, 0},            {"1234.567", false, 0},
        {".234", false, 0},              {"1.234.56", false, 0},          {"1.234,5.6", false, 0},
        {"1.", false, 0},                {"12 500", false, 0},            {"12,50 €", false, 0},
        {"", false, 0},                  {" ", false, 0},                 {"\n", false, 0},
    };
    for (const auto& c : cases) {
        const auto v = greek::readTyped(QString::fromUtf8(c.text));
        EXPECT_EQ(v.has_value(), c.number) << std::quoted(c.text);
        if (v && c.number) {
            EXPECT_DOUBLE_EQ(*v, c.value) << std::quoted(c.text);
        }
    }
    for (const char* blank : {"", " ", "\n", "\t \r\n", "\u00a0"}) EXPECT_TRUE(greek::isBlankNumber(QString::fromUtf8(blank))) << blank;
    for (const char* text : {"0", " 1 ", "-", "12a"}) EXPECT_FALSE(greek::isBlankNumber(QString::fromUtf8(text))) << text;
}
