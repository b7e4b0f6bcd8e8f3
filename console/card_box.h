// The six-column card box of the trials screen and the report screen.
#pragma once

#include <cstdint>

namespace varnix {

// Draws a card box with its top-left corner at (left, top): the top edge "┌────┐", face rows
// of "│", four blanks and "│", and for the full box a second face row and the bottom edge
// "└────┘" (four rows); the short box is the top edge and one face row. Frames in AttrPlain,
// the face blanks in AttrReverse; CurrentAttr is AttrPlain afterwards.
enum class CardBoxHeight : std::uint8_t { Short, Full };
void DrawCardBox(int top, int left, CardBoxHeight height);

} // namespace varnix
