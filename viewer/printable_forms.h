// The plain characters that stand for the screen characters a printer may not have: the
// suits by their letters, box corners and lines by + - |, the light shade by :, ± by +-, and
// the arrows by <- -> Up Dn. Both the text printing and the report printing start from it.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnix {

// The plain form of a screen character; empty when it prints as itself.
constexpr std::string_view PlainForm(std::uint8_t code) {
    switch (code) {
    case 3: return "H";
    case 4: return "D";
    case 5: return "C";
    case 6: return "S";
    case 218:
    case 191:
    case 192:
    case 217: // ┌ ┐ └ ┘
    case 201:
    case 187:
    case 200:
    case 188: // ╔ ╗ ╚ ╝
        return "+";
    case 196:
    case 205: return "-";
    case 179:
    case 186: return "|";
    case 176: return ":";
    case 241: return "+-";
    case 17:
    case 27: return "<-";
    case 16:
    case 26: return "->";
    case 24: return "Up";
    case 25: return "Dn";
    default: return {};
    }
}

} // namespace varnix
