// Which way a key of the trials screen steps round a cycle: the cards of the picker (Left and
// Right), the views of the live panel (- and +).
#pragma once

#include <cstdint>

namespace varnix {

enum class Direction : std::uint8_t { Backward, Forward };

} // namespace varnix
