/*
 * Builds each box row as one string of code page 437 line characters and writes it whole, from the
 * top row down. A pop-up saves the cells first, because drawing overwrites them.
 */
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

void DrawBox(int top, int left, int bottom, int right) {
    // Columns 10 to 19 give 8 inner cells; a box narrower than two columns still gets both
    // corners.
    const int inner = std::max(right - left + 1 - 2, 0);
    WriteAt(left, top, FrameRow('\xC9', DoubleHorizontal, '\xBB', inner));
    const std::string middle = FrameRow(DoubleVertical, ' ', DoubleVertical, inner);
    for (int row = top + 1; row <= bottom - 1; ++row) WriteAt(left, row, middle);
    WriteAt(left, bottom, FrameRow('\xC8', DoubleHorizontal, '\xBC', inner));
}

void OpenPopup(int x, int y, int w, int h) {
    // SaveRect takes absolute positions and DrawBox window positions, so the two cover the same
    // cells only when the window starts at the screen's top-left cell.
    SaveRect(x, y, w, h);
    CurrentAttr = AttrReverse;
    DrawBox(y, x, y + h - 1, x + w - 1);
}

} // namespace varnix
