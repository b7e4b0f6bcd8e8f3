// The one number format of every screen and printout.
//
// Integers are written in decimal, right-aligned in their field. Reals are written
// right-aligned with a fixed number of decimals and no exponent (no decimal point for 0
// decimals): the value is first taken to its first twelve significant digits, and that is
// rounded at the last decimal shown, halves away from zero in both steps, so 3.125 and
// 2.675 with two decimals give 3.13 and 2.68 (although the double nearest to 2.675 lies
// below it). A figure that rounds to zero has no minus sign. A number wider than its field
// is written in full and runs on to the right.
//
// The text is built in a small fixed buffer, without allocation, so that a screen can
// format many figures per deal.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnix {

struct NumberText {
    // Room for any double without exponent (309 digits), a sign, a point and the decimals,
    // and for the widest field.
    static constexpr int Capacity = 352;
    static constexpr int MaxDecimals = 30;
    static constexpr int MaxWidth = 255;

    char Chars[Capacity];
    int Length = 0;

    std::string_view View() const { return {Chars, static_cast<std::size_t>(Length)}; }
    operator std::string_view() const { return View(); }
};

NumberText FormatInteger(std::int64_t value, int width);

// Decimals are 0..30; infinities and NaN are written "Inf", "-Inf" and "NaN".
NumberText FormatReal(double value, int width, int decimals);

} // namespace varnix
