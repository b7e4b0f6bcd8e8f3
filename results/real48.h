// The six-byte real of the results file: byte 0 the exponent e, bytes 1 to 5 a 39-bit
// fraction f (least significant byte first) with the sign s in bit 7 of byte 5. The value
// is 0 when e is 0, otherwise (-1)^s * 2^(e - 129) * (1 + f / 2^39).
#pragma once

#include <array>
#include <cstdint>

namespace varnix {

using Real48 = std::array<std::uint8_t, 6>;

// Exact: every six-byte real is a double.
double Real48ToDouble(const Real48& real);

// Rounded to the nearest six-byte real, halfway cases to an even fraction. Zero (either
// sign), NaN and magnitudes below 2^-128 give six zero bytes; magnitudes beyond the
// largest six-byte real give the largest, with the sign kept. A value that came from a
// six-byte real with e other than 0 gives back exactly its six bytes.
Real48 DoubleToReal48(double value);

} // namespace varnix
