#include "console/boxes.h"

#include <algorithm>
#include <string>

#include "console/colours.h"
#include "console/screen_output.h"
#include "console/screen_save.h"

namespace varnix {
namespace {

constexpr char DoubleHorizontal = '\xCD';
constexpr char DoubleVertical = '\xBA';

std::string FrameRow(char left, char fill, char right, int inner) {
    std::string row(static_cast<std::size_t>(inner) + 2, fill);
    row.front() = left;
    row.back() = right;
    return row;
}

} // namespace

void DrawBox(int Top, int Left, int Bottom, int Right) {
    const int inner = std::max(Right - Left + 1 - 2, 0);
    WriteAt(Left, Top, FrameRow('\xC9', DoubleHorizontal, '\xBB', inner));
    const std::string middle = FrameRow(DoubleVertical, ' ', DoubleVertical, inner);
    for (int row = Top + 1; row <= Bottom - 1; ++row) WriteAt(Left, row, middle);
    WriteAt(Left, Bottom, FrameRow('\xC8', DoubleHorizontal, '\xBC', inner));
}

void OpenPopup(int X, int Y, int W, int H) {
    SaveRect(X, Y, W, H);
    CurrentAttr = AttrReverse;
    DrawBox(Y, X, Y + H - 1, X + W - 1);
}

} // namespace varnix
