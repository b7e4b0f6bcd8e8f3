// The viewer's screen: the title on row 1, the text on rows 2 to 24, the commands on row 25.
// While text rows are drawn the console window is rows 2 to 24, so that inserting and
// deleting a line scrolls only the text; the title row, the command row and the pop-ups
// are drawn with the whole screen as the window.
#pragma once

#include <cstdint>

#include "console/colours.h"
#include "console/screen_output.h"

namespace varnix {

inline constexpr int TextWindowTop = 2;
inline constexpr int TextWindowBottom = 24;
inline constexpr int TextRowCount = TextWindowBottom - TextWindowTop + 1;

inline void UseTextWindow() {
    SetWindow(1, TextWindowTop, platform::ScreenWidth, TextWindowBottom);
}

// AttrBackdrop with a bright white foreground: the viewer's text colour.
inline std::uint8_t TextAttr() {
    return static_cast<std::uint8_t>((AttrBackdrop & 0xF0) | 15);
}

} // namespace varnix
