/*
 * Checks the conversion between double and a six-byte real in both directions, first against fixed
 * byte patterns, then by a round trip. Byte 0 is the exponent, 0x81 for values from 1 up to 2; the
 * top bit of byte 5 is the sign, and the 39 bits between are the fraction, lowest byte first,
 * without its leading one.
 */
#include "results/real48.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

namespace varnix {
namespace {

TEST(Real48, BytesOfValues) {
    const double tie = std::ldexp(1.0, -40); // half of the last place of a value near 1
    // 1.0 + 3 * tie lies one and a half last places above 1 and goes to the even 2. 2.0 - tie / 2
    // is a quarter place short of 2 and rounds up to it, so the exponent moves from 0x81 to 0x82.
    struct Case {
        double value;
        Real48 bytes;
    } cases[] = {
        {1.0, {0x81, 0, 0, 0, 0, 0}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {0.5, {0x80, 0, 0, 0, 0, 0}},
        {0.0, {0, 0, 0, 0, 0, 0}},
        {-0.0, {0, 0, 0, 0, 0, 0}},
        {2.0, {0x82, 0, 0, 0, 0, 0}},
        {-1.5, {0x81, 0, 0, 0, 0, 0xC0}},
        {10.0, {0x84, 0, 0, 0, 0, 0x20}},
        // Values that need rounding: down, up, halfway to even (down and up), and a
        // carry into the exponent.
        {0.7, {0x80, 0x33, 0x33, 0x33, 0x33, 0x33}},
        {1.0 / 3.0, {0x7F, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
        {2.0 / 3.0, {0x80, 0xAB, 0xAA, 0xAA, 0xAA, 0x2A}},
        {0.1, {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
        {-2.0 / 3.0, {0x80, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA}},
        {1.0 + tie, {0x81, 0, 0, 0, 0, 0}},
        {1.0 + 3 * tie, {0x81, 0x02, 0, 0, 0, 0}},
        {2.0 - tie / 2, {0x82, 0, 0, 0, 0, 0}},
        // Beyond the range: the largest magnitude, or zero.
        {1e300, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}},
        {-std::numeric_limits<double>::infinity(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {1e-300, {0, 0, 0, 0, 0, 0}},
        {std::numeric_limits<double>::quiet_NaN(), {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(DoubleToReal48(c.value), c.bytes) << c.value;
}

TEST(Real48, ValuesOfBytes) {
    EXPECT_EQ(Real48ToDouble({0x81, 0, 0, 0, 0, 0}), 1.0);
    EXPECT_EQ(Real48ToDouble({0x81, 0, 0, 0, 0, 0x80}), -1.0);
    EXPECT_EQ(Real48ToDouble({0x80, 0, 0, 0, 0, 0}), 0.5);
    EXPECT_EQ(Real48ToDouble({0x84, 0, 0, 0, 0, 0x20}), 10.0);
    EXPECT_EQ(Real48ToDouble({0x81, 0x01, 0, 0, 0, 0}), 1.0 + std::ldexp(1.0, -39));
    // Exponent byte 0xFF means 255 - 129 = 126.
    EXPECT_EQ(Real48ToDouble({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}),
              std::ldexp(2.0 - std::ldexp(1.0, -39), 126));
    EXPECT_EQ(Real48ToDouble({0x01, 0, 0, 0, 0, 0}), std::ldexp(1.0, -128));
    EXPECT_EQ(Real48ToDouble({0, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0) << "exponent 0 is zero";
}

TEST(Real48, EveryRealWithAnExponentComesBackAsItsOwnBytes) {
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (int i = 0; i < 100000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        Real48 real;
        // The bytes come from bits 16 to 63, since the low bits of such a generator repeat after
        // short periods.
        for (int b = 0; b < 6; ++b) real[b] = static_cast<std::uint8_t>(state >> (8 * b + 16));
        // With exponent 0 every fraction reads as 0.0 and is written as six zero bytes, so it
        // could not come back.
        if (real[0] == 0) real[0] = 1;
        ASSERT_EQ(DoubleToReal48(Real48ToDouble(real)), real) << i;
    }
}

} // namespace
} // namespace varnix
