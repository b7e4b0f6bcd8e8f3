// What a pop-up, or a screen opened over another one (the reports over the trials screen), finds
// when it opens and puts back when it closes: the cursor's shape and position and the
// current attribute.
#pragma once

#include <cstdint>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"

namespace varnix {

struct SavedConsole {
    std::uint16_t Shape;
    std::uint8_t Attr;
    int Col;
    int Row;
};

inline SavedConsole RememberConsole() {
    return {GetCursorShape(), CurrentAttr, CursorCol(), CursorRow()};
}

inline void PutBackConsole(const SavedConsole& saved) {
    CurrentAttr = saved.Attr;
    MoveCursor(saved.Col, saved.Row);
    SetCursorShape(saved.Shape);
}

} // namespace varnix
