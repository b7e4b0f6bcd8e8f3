/*
 * Keeps a character screen in memory: the functions change the cells, cursor and attribute state
 * of one shared Screen object and draw nothing on a terminal themselves. The cursor is stored in
 * screen coordinates, while callers move and query it relative to the window, counting from 1.
 * Writing at the cursor, clearing and line shifting stay inside the current window, whereas
 * ReadCell and WriteCell address the whole screen. The cursor may stand outside the window;
 * characters written there are counted in ClippedCells instead of stored.
 */
#include "platform/screen.h"

#include <algorithm>

namespace varnix::platform {

constinit TextScreen Screen;

namespace {

// Long runs of output past the window's edge move the cursor no further than this, so the
// column can never overflow.
constexpr int CursorLimit = 1000;

bool OnScreen(int x, int y) {
    return x >= 1 && x <= ScreenWidth && y >= 1 && y <= ScreenHeight;
}

bool InWindow(int x, int y) {
    const TextWindow& w = Screen.Window;
    return x >= w.Left && x <= w.Right && y >= w.Top && y <= w.Bottom;
}

Cell Blank() {
    return Cell{' ', Screen.Attr};
}

void FillRow(int y, int fromX, int toX) {
    for (int x = fromX; x <= toX; ++x) Screen.Cells[y][x] = Blank();
}

void CopyRowPart(int fromY, int toY) {
    const TextWindow& w = Screen.Window;
    for (int x = w.Left; x <= w.Right; ++x) Screen.Cells[toY][x] = Screen.Cells[fromY][x];
}

} // namespace

void ResetScreen() {
    Screen = TextScreen{};
    ClippedCells = 0;
}

// An inverted or off-screen rectangle is ignored, leaving the old window and cursor. An accepted
// one lies wholly on the screen, which the row helpers rely on, as they index cells unchecked.
void SetWindow(int left, int top, int right, int bottom) {
    if (left < 1 || top < 1 || right > ScreenWidth || bottom > ScreenHeight) return;
    if (left > right || top > bottom) return;
    Screen.Window = TextWindow{left, top, right, bottom};
    Screen.CursorX = left;
    Screen.CursorY = top;
}

void SetFullWindow() {
    SetWindow(1, 1, ScreenWidth, ScreenHeight);
}

void MoveCursor(int col, int row) {
    // With Left 10, column 5 becomes screen column 14. A position outside the window is kept, not
    // pulled to its edge.
    Screen.CursorX = std::clamp(Screen.Window.Left + col - 1, -CursorLimit, CursorLimit);
    Screen.CursorY = std::clamp(Screen.Window.Top + row - 1, -CursorLimit, CursorLimit);
}

int CursorCol() {
    return Screen.CursorX - Screen.Window.Left + 1;
}
int CursorRow() {
    return Screen.CursorY - Screen.Window.Top + 1;
}

void ClearScreen() {
    const TextWindow& w = Screen.Window;
    for (int y = w.Top; y <= w.Bottom; ++y) FillRow(y, w.Left, w.Right);
    Screen.CursorX = w.Left;
    Screen.CursorY = w.Top;
}

void ClearToEndOfLine() {
    const TextWindow& w = Screen.Window;
    if (Screen.CursorY < w.Top || Screen.CursorY > w.Bottom) return;
    // A cursor left of the window clears the whole row; one past the right edge clears nothing.
    FillRow(Screen.CursorY, std::max(Screen.CursorX, w.Left), w.Right);
}

void InsertLine() {
    const TextWindow& w = Screen.Window;
    // Passing w.Left makes this a test of the row alone, so the cursor's column does not matter.
    if (!InWindow(w.Left, Screen.CursorY)) return;
    // Working upwards from the bottom copies each row before it is overwritten; the old bottom row
    // is lost.
    for (int y = w.Bottom; y > Screen.CursorY; --y) CopyRowPart(y - 1, y);
    FillRow(Screen.CursorY, w.Left, w.Right);
}

void DeleteLine() {
    const TextWindow& w = Screen.Window;
    if (!InWindow(w.Left, Screen.CursorY)) return;
    // The copy runs downwards here, for the same reason.
    for (int y = Screen.CursorY; y < w.Bottom; ++y) CopyRowPart(y + 1, y);
    FillRow(w.Bottom, w.Left, w.Right);
}

void WriteChar(std::uint8_t code) {
    if (InWindow(Screen.CursorX, Screen.CursorY))
        Screen.Cells[Screen.CursorY][Screen.CursorX] = Cell{code, Screen.Attr};
    else
        ++ClippedCells;
    if (Screen.CursorX < CursorLimit) ++Screen.CursorX;
}

void WriteText(std::string_view text) {
    // WriteChar for each character, in one pass over the row's cells inside the window: the
    // cursor and the attribute stay in locals, which the byte-sized cell stores could
    // otherwise alias and force through memory at every character (the live panels write
    // hundreds of characters per deal).
    const TextWindow& w = Screen.Window;
    const int x = Screen.CursorX;
    const int y = Screen.CursorY;
    const auto n = static_cast<std::int64_t>(text.size());
    std::int64_t drawn = 0;
    if (y >= w.Top && y <= w.Bottom) {
        const std::int64_t first = std::max<std::int64_t>(x, w.Left);
        // Five characters at column 78 with Right 80 give last 80: three are drawn, two counted as
        // clipped, and the cursor ends at 83.
        const std::int64_t last = std::min<std::int64_t>(x + n - 1, w.Right);
        const std::uint8_t attr = Screen.Attr;
        ScreenRow& row = Screen.Cells[y];
        for (std::int64_t c = first; c <= last; ++c)
            row[static_cast<int>(c)] = Cell{static_cast<std::uint8_t>(text[c - x]), attr};
        // Text wholly outside the window makes last less than first; zero keeps the clipped count
        // at n.
        drawn = std::max<std::int64_t>(last - first + 1, 0);
    }
    ClippedCells += static_cast<std::uint64_t>(n - drawn);
    if (x < CursorLimit)
        Screen.CursorX = static_cast<int>(std::min<std::int64_t>(x + n, CursorLimit));
}

Cell ReadCell(int x, int y) {
    return OnScreen(x, y) ? Screen.Cells[y][x] : Cell{};
}

void WriteCell(int x, int y, Cell cell) {
    if (OnScreen(x, y))
        Screen.Cells[y][x] = cell;
    else
        ++ClippedCells;
}

void SetCursorShape(std::uint16_t shape) {
    Screen.CursorShape = shape;
}
std::uint16_t GetCursorShape() {
    return Screen.CursorShape;
}
bool CursorVisible() {
    return (Screen.CursorShape & CursorOffBit) == 0;
}

} // namespace varnix::platform
