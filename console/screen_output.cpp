/*
 * Adds two small helpers to the platform's text output, both working from the cursor and leaving
 * it after what they wrote.
 */
#include "console/screen_output.h"

#include <algorithm>

namespace varnix {

void WriteAt(int x, int y, std::string_view s) {
    MoveCursor(x, y);
    WriteText(s);
}

void BlanksUpTo(int column) {
    static constexpr std::string_view Blanks = "                                "
                                               "                                ";
    // The gap is measured again after each write, so one wider than Blanks takes several; a column
    // already reached writes nothing.
    for (int gap = column - CursorCol(); gap > 0; gap = column - CursorCol())
        WriteText(
            Blanks.substr(0, std::min<std::size_t>(static_cast<std::size_t>(gap), Blanks.size())));
}

} // namespace varnix
