#include "numbers/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace varnix {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t ElevenDigits = 100'000'000'000ULL;   // 10^11
constexpr std::uint64_t TwelveDigits = 1'000'000'000'000ULL; // 10^12

constexpr std::array<Wide, 39> PowersOfTen = [] {
    std::array<Wide, 39> powers{};
    Wide p = 1;
    for (Wide& power : powers) {
        power = p;
        p *= 10;
    }
    return powers;
}();

// 10^-22 .. 10^22 as doubles (exact, or correctly rounded for the negative powers).
constexpr std::array<double, 45> DoublePowersOfTen = [] {
    std::array<double, 45> powers{};
    for (int k = 0; k <= 22; ++k) {
        const auto exact = static_cast<double>(static_cast<std::uint64_t>(PowersOfTen[k]));
        powers[22 + k] = exact;
        powers[22 - k] = 1.0 / exact;
    }
    return powers;
}();

// A positive value taken to twelve significant digits: N * 10^X with N in [10^11, 10^12).
struct Significant {
    std::uint64_t N;
    int X;
};

std::uint64_t Narrow(Wide q) {
    constexpr auto top = std::numeric_limits<std::uint64_t>::max();
    return q > top ? top : static_cast<std::uint64_t>(q);
}

// m * 2^e / 10^x rounded to an integer, halves up, computed exactly; none when it does not
// fit the 128-bit arithmetic.
std::optional<std::uint64_t> ScaledRound(std::uint64_t m, int e, int x) {
    if (x <= 0) {
        if (-x > 22 || e >= 0 || e < -127) return std::nullopt;
        const Wide scaled = Wide{m} * PowersOfTen[-x]; // below 2^53 * 10^22 < 2^127
        const int s = -e;
        return Narrow((scaled >> s) + ((scaled >> (s - 1)) & 1));
    }
    if (x > 38) return std::nullopt;
    Wide divisor = PowersOfTen[x];
    Wide value = m;
    if (e >= 0) {
        if (e > 74) return std::nullopt;
        value <<= e;
    } else {
        if (-e > 127 || divisor >> (127 + e) != 0) return std::nullopt;
        divisor <<= -e;
    }
    constexpr Wide Top64 = std::numeric_limits<std::uint64_t>::max();
    if (value <= Top64 && divisor <= Top64 / 2) {
        // The common case in 64-bit arithmetic, which is much faster.
        const auto v = static_cast<std::uint64_t>(value);
        const auto dv = static_cast<std::uint64_t>(divisor);
        return v / dv + (2 * (v % dv) >= dv ? 1 : 0);
    }
    Wide q = value / divisor;
    if (2 * (value % divisor) >= divisor) ++q;
    return Narrow(q);
}

// Values outside the exact range (below 1e-11, above 1e38): no decimal half can lie exactly
// at their thirteenth digit there, so the C library's correctly rounded digits are the same.
Significant TwelveDigitsByLibrary(double a) {
    char text[32];
    std::snprintf(text, sizeof text, "%.11e", a);
    std::uint64_t n = 0;
    const char* p = text;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') n = n * 10 + static_cast<std::uint64_t>(*p - '0');
    return {n, std::atoi(p + 1) - 11};
}

Significant TwelveDigitsOf(double a) {
    // a = M * 2^E exactly, with M of 53 bits (subnormal values have fewer).
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const std::uint64_t M = biased == 0 ? fraction : fraction | std::uint64_t{1} << 52;
    const int E = (biased == 0 ? 1 : biased) - 1075;
    const int binaryExponent = E + 53;
    // floor(log10(a)): from the binary exponent (at most one too low), then checked against
    // the next power of ten; the loop below corrects what is still off.
    int d = static_cast<int>(std::floor((binaryExponent - 1) * 0.30102999566398120));
    if (d + 1 >= -22 && d + 1 <= 22 && a >= DoublePowersOfTen[d + 1 + 22]) ++d;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const auto n = ScaledRound(M, E, d - 11);
        if (!n) break;
        if (*n == TwelveDigits) return {ElevenDigits, d - 10};
        if (*n > TwelveDigits)
            ++d;
        else if (*n < ElevenDigits)
            --d;
        else
            return {*n, d - 11};
    }
    return TwelveDigitsByLibrary(a);
}

int AppendDigits(char* out, std::uint64_t n) {
    char reversed[20];
    int count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

// Right-aligns the text in `width` cells of the result.
void Align(NumberText& result, const char* text, int length, int width) {
    const int pad = std::max(std::min(width, NumberText::MaxWidth) - length, 0);
    std::fill_n(result.Chars, pad, ' ');
    std::copy(text, text + length, result.Chars + pad);
    result.Length = pad + length;
}

} // namespace

NumberText FormatInteger(std::int64_t value, int width) {
    char text[24];
    int length = 0;
    std::uint64_t magnitude = static_cast<std::uint64_t>(value);
    if (value < 0) {
        text[length++] = '-';
        magnitude = 0 - magnitude;
    }
    length += AppendDigits(text + length, magnitude);
    NumberText result;
    Align(result, text, length, width);
    return result;
}

NumberText FormatReal(double value, int width, int decimals) {
    // One result object on every path, so that it is built in the caller's place.
    NumberText result;
    if (!std::isfinite(value)) {
        const std::string_view text = std::isnan(value) ? "NaN" : value < 0 ? "-Inf" : "Inf";
        Align(result, text.data(), static_cast<int>(text.size()), width);
        return result;
    }
    decimals = std::clamp(decimals, 0, NumberText::MaxDecimals);

    // The rounded value times 10^decimals: its leading digits (none for zero), then zeros.
    char lead[20];
    int leadCount = 0;
    int zeros = 0;
    if (value != 0) {
        const Significant s = TwelveDigitsOf(std::fabs(value));
        const int shift = s.X + decimals;
        if (shift >= 0) {
            leadCount = AppendDigits(lead, s.N);
            zeros = shift;
        } else if (-shift <= 12) {
            const auto unit = static_cast<std::uint64_t>(PowersOfTen[-shift]);
            const std::uint64_t rounded = (s.N + unit / 2) / unit;
            if (rounded != 0) leadCount = AppendDigits(lead, rounded);
        }
    }
    const int count = leadCount + zeros;
    const bool negative = count != 0 && value < 0;
    const int whole = std::max(count - decimals, 1); // digits before the point
    const int length = (negative ? 1 : 0) + whole + (decimals > 0 ? 1 + decimals : 0);

    const int pad = std::max(std::min(width, NumberText::MaxWidth) - length, 0);
    char* out = result.Chars;
    out = std::fill_n(out, pad, ' ');
    if (negative) *out++ = '-';
    // Digit i of the value times 10^decimals, counted from the left of `whole + decimals`
    // places (leading zeros where the value has fewer digits).
    const int places = whole + decimals;
    for (int i = 0; i < places; ++i) {
        if (i == whole) *out++ = '.';
        const int k = i - (places - count); // index into the digits
        *out++ = k < 0 || k >= leadCount ? '0' : lead[k];
    }
    result.Length = static_cast<int>(out - result.Chars);
    return result;
}

} // namespace varnix
