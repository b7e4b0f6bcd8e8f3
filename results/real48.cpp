/*
 * Converts between doubles and the six-byte real by taking apart and rebuilding exponent, fraction
 * and sign. Reading scales an integer significand, while writing rounds 52 fraction bits to 39 and
 * clamps what does not fit.
 */
#include "results/real48.h"

#include <bit>
#include <cmath>

namespace varnix {
namespace {

constexpr int FractionBits = 39;
constexpr std::uint64_t FractionOne = std::uint64_t{1} << FractionBits;
constexpr std::uint64_t FractionMask = FractionOne - 1;
constexpr int ExponentBias = 129;
constexpr int ExponentMax = 255;
constexpr int DoubleFractionBits = 52;
constexpr int DoubleBias = 1023;

Real48 Pack(int exponent, std::uint64_t fraction, bool negative) {
    Real48 real{};
    real[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 1; i <= 5; ++i) real[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
    // The fraction stays below 2^39, so bit 7 of the last byte is free for the sign.
    if (negative) real[5] |= 0x80;
    return real;
}

} // namespace

double Real48ToDouble(const Real48& real) {
    if (real[0] == 0) return 0.0;
    std::uint64_t fraction = 0;
    for (int i = 5; i >= 1; --i) fraction = (fraction << 8) | real[i];
    bool negative = (fraction >> FractionBits) & 1;
    // The implied leading one makes a 40-bit integer, which a double holds exactly; subtracting
    // FractionBits from the exponent undoes its scaling by 2^39.
    double magnitude = std::ldexp(static_cast<double>(FractionOne | (fraction & FractionMask)),
                                  real[0] - ExponentBias - FractionBits);
    return negative ? -magnitude : magnitude;
}

Real48 DoubleToReal48(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    bool negative = (bits >> 63) != 0;
    int doubleExponent = static_cast<int>((bits >> DoubleFractionBits) & 0x7FF);
    std::uint64_t doubleFraction = bits & ((std::uint64_t{1} << DoubleFractionBits) - 1);
    if (doubleExponent == 0x7FF) {
        if (doubleFraction != 0) return Real48{}; // NaN
        return Pack(ExponentMax, FractionMask, negative);
    }
    // Zero and the subnormal doubles lie far below the smallest six-byte real.
    if (doubleExponent == 0) return Real48{};
    // For 1.0 this is 1023 - 1023 + 129 = 129.
    int exponent = doubleExponent - DoubleBias + ExponentBias;
    constexpr int dropped = DoubleFractionBits - FractionBits;
    constexpr std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    std::uint64_t fraction = doubleFraction >> dropped;
    std::uint64_t rest = doubleFraction & ((std::uint64_t{1} << dropped) - 1);
    // Thirteen bits are dropped, so half is 4096: a rest of exactly 4096 rounds up only when the
    // fraction is odd.
    if (rest > half || (rest == half && (fraction & 1) != 0)) ++fraction;
    // Rounding up an all-ones fraction carries into the exponent. This precedes the range checks
    // because the carry can lift exponent 0 to 1 or 255 to 256.
    if (fraction == FractionOne) {
        fraction = 0;
        ++exponent;
    }
    if (exponent < 1) return Real48{};
    if (exponent > ExponentMax) return Pack(ExponentMax, FractionMask, negative);
    return Pack(exponent, fraction, negative);
}

} // namespace varnix
