// Figures written at a screen position in the current attribute, through the console's number
// format (no allocation, so that the live panels can write many of them per deal).
#pragma once

#include <cstdint>

#include "console/screen_output.h"
#include "numbers/number_format.h"

namespace varnix {

inline void WriteIntegerAt(int x, int y, std::int64_t value, int width) {
    WriteAt(x, y, FormatInteger(value, width));
}

} // namespace varnix
