#include "numbers/number_format.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace varnix {
namespace {

struct RealCase {
    double Value;
    int Width;
    int Decimals;
    std::string Text;
};

TEST(NumberFormatTest, RealsRoundOnTwelveDigitsHalvesAwayFromZero) {
    const RealCase cases[] = {
        {3.125, 6, 2, "  3.13"},
        {2.675, 6, 2, "  2.68"}, // the double lies below 2.675
        {1.005, 0, 2, "1.01"},
        {0.125, 0, 2, "0.13"},
        {2.5, 0, 0, "3"},
        {3.5, 3, 0, "  4"},
        {-2.5, 0, 0, "-3"},
        {-3.125, 7, 2, "  -3.13"},
        {-2.675, 0, 2, "-2.68"},
        {-0.004, 6, 2, "  0.00"}, // rounds to zero: no sign
        {0.0, 6, 2, "  0.00"},
        {-0.0, 3, 0, "  0"},
        {0.05, 0, 1, "0.1"},
        {0.95, 0, 1, "1.0"},
        {9.995, 0, 2, "10.00"},
        {99.5, 4, 0, " 100"},
        {1.0 / 3.0, 8, 5, " 0.33333"},
        {2.0 / 3.0, 0, 4, "0.6667"},
        {0.0001, 0, 6, "0.000100"},
        {1e-20, 0, 3, "0.000"},
        {123.456, 10, 1, "     123.5"},
        {50.0, 6, 2, " 50.00"},
        {100.0, 6, 2, "100.00"},
        {1234.5678, 6, 2, "1234.57"}, // too wide: runs on
        {-1234.5678, 3, 1, "-1234.6"},
        {999999999.5, 0, 0, "1000000000"},
        {1234567890.125, 0, 2, "1234567890.13"},
        {1999999999.0 / 1.0, 12, 1, "1999999999.0"},
        {3.0e9, 12, 2, "3000000000.00"},
        {1234567890123.0, 0, 0, "1234567890120"}, // twelve significant digits
        {1234567890125.0, 0, 0, "1234567890130"}, // an exact half at the 13th digit
        {1e20, 0, 0, "100000000000000000000"},
        {1.5e40, 0, 0, "15" + std::string(39, '0')},
    };
    for (const RealCase& c : cases) {
        EXPECT_EQ(FormatReal(c.Value, c.Width, c.Decimals).View(), c.Text)
            << c.Value << " width " << c.Width << " decimals " << c.Decimals;
    }
}

TEST(NumberFormatTest, OddsOfBillionSizeKeepTheirDigits) {
    // OddsAgainst of a rare hand: (deals - hits) / hits.
    EXPECT_EQ(FormatReal((2e9 - 3) / 3, 14, 2).View(), "  666666665.67");
    EXPECT_EQ(FormatReal(1999999999.0 / 1.0, 0, 2).View(), "1999999999.00");
    EXPECT_EQ(FormatReal(123456789.0625, 0, 3).View(), "123456789.063");
}

TEST(NumberFormatTest, SpecialValues) {
    EXPECT_EQ(FormatReal(std::numeric_limits<double>::quiet_NaN(), 5, 2).View(), "  NaN");
    EXPECT_EQ(FormatReal(std::numeric_limits<double>::infinity(), 0, 2).View(), "Inf");
    EXPECT_EQ(FormatReal(-std::numeric_limits<double>::infinity(), 5, 2).View(), " -Inf");
    const std::string largest(FormatReal(std::numeric_limits<double>::max(), 0, 30).View());
    EXPECT_EQ(largest.substr(0, 12), "179769313486");
    EXPECT_EQ(largest.size(), 309u + 1 + 30);
    EXPECT_EQ(FormatReal(std::numeric_limits<double>::denorm_min(), 4, 2).View(), "0.00");
}

TEST(NumberFormatTest, IntegersRightAligned) {
    struct Case {
        std::int64_t Value;
        int Width;
        const char* Text;
    };
    const Case cases[] = {
        {0, 10, "         0"},
        {42, 2, "42"},
        {7, 2, " 7"},
        {-15, 5, "  -15"},
        {2000000000, 10, "2000000000"},
        {123456, 3, "123456"},
        {INT64_MIN, 0, "-9223372036854775808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatInteger(c.Value, c.Width).View(), c.Text);
}

} // namespace
} // namespace varnix
