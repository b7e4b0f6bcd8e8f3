#include "console/screen_save.h"

#include <algorithm>

namespace varnix {
namespace {

using platform::ScreenHeight;
using platform::ScreenWidth;

// The part of a row segment that lies on the screen, as first and last column.
struct Span {
    int First, Last;
};

Span Clip(int X, int Row, int Width) {
    if (Row < 1 || Row > ScreenHeight) return {1, 0};
    return {std::max(X, 1), std::min(X + Width - 1, ScreenWidth)};
}

} // namespace

void SaveRowCells(int X, int Row, int Width) {
    const Span span = Clip(X, Row, Width);
    for (int x = span.First; x <= span.Last; ++x)
        ScreenSaveBuffer[Row][x] = platform::Screen.Cells[Row][x];
}

void RestoreRowCells(int X, int Row, int Width) {
    const Span span = Clip(X, Row, Width);
    for (int x = span.First; x <= span.Last; ++x)
        platform::Screen.Cells[Row][x] = ScreenSaveBuffer[Row][x];
}

void SaveRect(int X, int Y, int W, int H) {
    for (int row = Y; row <= Y + H - 1; ++row) SaveRowRoutine(X, row, W);
}

void RestoreRect(int X, int Y, int W, int H) {
    for (int row = Y + H - 1; row >= Y; --row) RestoreRowRoutine(X, row, W);
}

void CopyScreenTo(ScreenImage& image) {
    image = platform::Screen.Cells;
}
void CopyScreenFrom(const ScreenImage& image) {
    platform::Screen.Cells = image;
}

} // namespace varnix
