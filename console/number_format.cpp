#include "console/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace varnix {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t ElevenDigits = 100'000'000'000ULL;   // 10^11
constexpr std::uint64_t TwelveDigits = 1'000'000'000'000ULL; // 10^12

constexpr Wide PowerOfTen(int n) {
    Wide p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

// A positive value taken to twelve significant digits: N * 10^X with N in [10^11, 10^12).
struct Significant {
    std::uint64_t N;
    int X;
};

std::uint64_t Narrow(Wide q) {
    constexpr auto top = std::numeric_limits<std::uint64_t>::max();
    return q > top ? top : static_cast<std::uint64_t>(q);
}

// M * 2^E / 10^X rounded to an integer, halves up, computed exactly; none when it does not
// fit the 128-bit arithmetic.
std::optional<std::uint64_t> ScaledRound(std::uint64_t M, int E, int X) {
    if (X <= 0) {
        if (-X > 22 || E >= 0 || E < -127) return std::nullopt;
        const Wide scaled = Wide{M} * PowerOfTen(-X); // below 2^53 * 10^22 < 2^127
        const int s = -E;
        return Narrow((scaled >> s) + ((scaled >> (s - 1)) & 1));
    }
    if (X > 38) return std::nullopt;
    Wide divisor = PowerOfTen(X);
    Wide value = M;
    if (E >= 0) {
        if (E > 74) return std::nullopt;
        value <<= E;
    } else {
        if (-E > 127 || divisor >> (127 + E) != 0) return std::nullopt;
        divisor <<= -E;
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
    int binaryExponent = 0;
    const double fraction = std::frexp(a, &binaryExponent);
    const auto M = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int E = binaryExponent - 53;
    int d = static_cast<int>(std::floor(std::log10(a)));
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
NumberText Aligned(const char* text, int length, int width) {
    NumberText result;
    const int pad = std::max(std::min(width, NumberText::MaxWidth) - length, 0);
    std::fill(result.Chars, result.Chars + pad, ' ');
    std::copy(text, text + length, result.Chars + pad);
    result.Length = pad + length;
    return result;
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
    return Aligned(text, length, width);
}

NumberText FormatReal(double value, int width, int decimals) {
    decimals = std::clamp(decimals, 0, NumberText::MaxDecimals);
    if (std::isnan(value)) return Aligned("NaN", 3, width);
    if (std::isinf(value)) return value < 0 ? Aligned("-Inf", 4, width) : Aligned("Inf", 3, width);

    // The digits of the rounded value times 10^decimals, without leading zeros.
    char digits[NumberText::Capacity];
    int count = 0;
    if (value != 0) {
        const Significant s = TwelveDigitsOf(std::fabs(value));
        const int shift = s.X + decimals;
        if (shift >= 0) {
            count = AppendDigits(digits, s.N);
            std::fill(digits + count, digits + count + shift, '0');
            count += shift;
        } else if (-shift <= 12) {
            const auto unit = static_cast<std::uint64_t>(PowerOfTen(-shift));
            const std::uint64_t rounded = (s.N + unit / 2) / unit;
            if (rounded != 0) count = AppendDigits(digits, rounded);
        }
    }

    char text[NumberText::Capacity];
    int length = 0;
    if (count != 0 && value < 0) text[length++] = '-';
    const int whole = count - decimals;
    if (whole > 0) {
        length = static_cast<int>(std::copy(digits, digits + whole, text + length) - text);
    } else {
        text[length++] = '0';
    }
    if (decimals > 0) {
        text[length++] = '.';
        const int leadingZeros = std::max(-whole, 0);
        std::fill(text + length, text + length + leadingZeros, '0');
        length += leadingZeros;
        const int fromDigit = std::max(whole, 0);
        length =
            static_cast<int>(std::copy(digits + fromDigit, digits + count, text + length) - text);
    }
    return Aligned(text, length, width);
}

} // namespace varnix
