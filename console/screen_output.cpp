#include "console/screen_output.h"

#include <algorithm>

namespace varnix {

void WriteAt(int X, int Y, std::string_view S) {
    MoveCursor(X, Y);
    WriteText(S);
}

void BlanksUpTo(int Column) {
    static constexpr std::string_view Blanks = "                                "
                                               "                                ";
    for (int gap = Column - CursorCol(); gap > 0; gap = Column - CursorCol())
        WriteText(
            Blanks.substr(0, std::min<std::size_t>(static_cast<std::size_t>(gap), Blanks.size())));
}

} // namespace varnix
