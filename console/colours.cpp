/*
 * Packs the scheme's colour numbers into CurrentAttr, reading them afresh at each call.
 */
#include "console/colours.h"

namespace varnix {
namespace {

std::uint8_t Attribute(int fore, int back) {
    return static_cast<std::uint8_t>(((back & 7) << 4) | (fore & 15));
}

} // namespace

void UseNormalColours() {
    CurrentAttr = Attribute(NormalFore, NormalBack);
}
void UseBrightColours() {
    CurrentAttr = Attribute(BrightFore, NormalBack);
}
void UseInverseColours() {
    // With the starting values, 15 & 7 gives background 7, hence attribute 0x70.
    CurrentAttr = Attribute(NormalBack, BrightFore & 7);
}

} // namespace varnix
