// The PC text screen: 25 rows of 80 cells, each a code page 437 character and an attribute
// byte, with a cursor, a cursor shape, a current attribute and a console window.
//
// All drawing writes cells here; a terminal back end (platform/terminal.h) shows them. The
// cells are exactly what the PC's text video memory would hold, so reading a character
// back and saving and restoring rectangles work on them directly.
//
// Positions handed to the window operations (MoveCursor, CursorCol and CursorRow, and every
// output) count from the top-left cell of the current window, (1, 1); ReadCell and WriteCell
// take absolute screen positions. Nothing here can write outside the screen: output that
// falls outside the window is dropped, and counted in ClippedCells. Text does not wrap at the
// window's right edge and never scrolls the screen, and every code 0..255 is written as its glyph
// (no code is taken as a control character).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/one_based.h"

namespace varnix::platform {

inline constexpr int ScreenWidth = 80;
inline constexpr int ScreenHeight = 25;

// An attribute byte: bits 0-3 the foreground colour, bits 4-6 the background, bit 7 blink.
inline constexpr std::uint8_t LightGreyOnBlack = 0x07;

// The cursor shape word (start scan line in the high byte, end scan line in the low byte):
// the usual underline, and the shape that switches the cursor off (bit 5 of the start line).
inline constexpr std::uint16_t UnderlineCursorShape = 0x0607;
inline constexpr std::uint16_t CursorOffBit = 0x2000;

// One cell, in the layout of the video memory: character code, then attribute.
struct Cell {
    std::uint8_t Char = ' ';
    std::uint8_t Attr = LightGreyOnBlack;

    friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

using ScreenRow = OneBased<Cell, ScreenWidth>;
// Image[Y][X], Y = 1..25, X = 1..80.
using ScreenImage = OneBased<ScreenRow, ScreenHeight>;

// A rectangle of absolute screen positions, corners included.
struct TextWindow {
    int Left = 1;
    int Top = 1;
    int Right = ScreenWidth;
    int Bottom = ScreenHeight;
};

struct TextScreen {
    ScreenImage Cells;
    int CursorX = 1; // absolute column; may stand outside the window after long output
    int CursorY = 1; // absolute row
    std::uint16_t CursorShape = UnderlineCursorShape;
    std::uint8_t Attr = LightGreyOnBlack; // the current attribute of all output
    TextWindow Window;
};

// The one screen of the program.
extern TextScreen Screen;

// How many characters and cells output has dropped since the last ResetScreen because they
// fell outside the window or off the screen. The program never means to draw there, so the
// tests require it to stay 0.
inline std::uint64_t ClippedCells = 0;

// Back to the state at start: blank light grey cells, whole-screen window, cursor at (1, 1)
// with the underline shape, and no clipped cells counted.
void ResetScreen();

// Makes the absolute rectangle the window and puts the cursor at its top-left cell. A
// rectangle that is empty or not inside the screen is ignored.
void SetWindow(int left, int top, int right, int bottom);
void SetFullWindow();

void MoveCursor(int col, int row);
int CursorCol();
int CursorRow();

// Clears the window in the current attribute and puts the cursor at its top-left cell.
void ClearScreen();
// Clears from the cursor to the right edge of the window; the cursor stays.
void ClearToEndOfLine();
// Inserts a blank row at the cursor row; the rows below move down, the window's last row
// is lost.
void InsertLine();
// Deletes the cursor row; the rows below move up, the window's last row becomes blank.
void DeleteLine();

// Writes at the cursor in the current attribute and moves the cursor right.
void WriteChar(std::uint8_t code);
void WriteText(std::string_view text);

// Absolute positions; a position off the screen reads as a blank light grey cell and is
// not written.
Cell ReadCell(int x, int y);
void WriteCell(int x, int y, Cell cell);

void SetCursorShape(std::uint16_t shape);
std::uint16_t GetCursorShape();
bool CursorVisible();

} // namespace varnix::platform
