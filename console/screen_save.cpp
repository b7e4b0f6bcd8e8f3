/*
 * Copies cells between the screen and a buffer with the same layout, clipping each row segment
 * first. Rectangles go through the row routine pointers, so a replacement pair affects every
 * pop-up; whole-screen copies bypass the pointers and the buffer.
 */
#include "console/screen_save.h"

#include <algorithm>

namespace varnix {
namespace {

using platform::ScreenHeight;
using platform::ScreenWidth;

// The part of a row segment that lies on the screen, as first and last column.
struct Span {
    // First greater than Last means an empty span, which the copy loops skip.
    int First, Last;
};

Span Clip(int x, int row, int width) {
    // This check also keeps the row index within the cell arrays.
    if (row < 1 || row > ScreenHeight) return {1, 0};
    // With x = -1 and width 5 the segment covers -1 to 3 and is cut to 1 to 3.
    return {std::max(x, 1), std::min(x + width - 1, ScreenWidth)};
}

} // namespace

void SaveRowCells(int x, int row, int width) {
    const Span span = Clip(x, row, width);
    for (int x = span.First; x <= span.Last; ++x)
        ScreenSaveBuffer[row][x] = platform::Screen.Cells[row][x];
}

void RestoreRowCells(int x, int row, int width) {
    const Span span = Clip(x, row, width);
    for (int x = span.First; x <= span.Last; ++x)
        platform::Screen.Cells[row][x] = ScreenSaveBuffer[row][x];
}

void SaveRect(int x, int y, int w, int h) {
    for (int row = y; row <= y + h - 1; ++row) SaveRowRoutine(x, row, w);
}

void RestoreRect(int x, int y, int w, int h) {
    for (int row = y + h - 1; row >= y; --row) RestoreRowRoutine(x, row, w);
}

void CopyScreenTo(ScreenImage& image) {
    image = platform::Screen.Cells;
}
void CopyScreenFrom(const ScreenImage& image) {
    platform::Screen.Cells = image;
}

} // namespace varnix
