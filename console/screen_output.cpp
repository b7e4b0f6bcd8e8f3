#include "console/screen_output.h"

namespace varnix {

void WriteAt(int X, int Y, std::string_view S) {
    MoveCursor(X, Y);
    WriteText(S);
}

} // namespace varnix
