#include "viewer/text_scroll.h"

#include <algorithm>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "platform/screen.h"
#include "viewer/text_lines.h"
#include "viewer/viewer_window.h"

namespace varnix {
namespace {

// Below the first text row there are this many more.
constexpr std::int32_t RowsBelowTop = TextRowCount - 1;

// A line longer than the screen is cut at its right edge; the rest is only printed.
void WriteRow(int row, const TextLine& line) {
    MoveCursor(1, row);
    WriteText(LineText(line).substr(0, platform::ScreenWidth));
    ClearToEndOfLine();
}

void ClearRow(int row) {
    MoveCursor(1, row);
    ClearToEndOfLine();
}

void RedrawAllRows(std::int32_t topNumber) {
    TextLine* line = TextHead;
    while (line != nullptr && line->Number < topNumber && line->Next != nullptr) line = line->Next;
    TextTopLine = line;
    int row = 1;
    for (; line != nullptr && row <= TextRowCount; line = line->Next, ++row) WriteRow(row, *line);
    for (; row <= TextRowCount; ++row) ClearRow(row);
    RepaintNeeded = false;
}

void ScrollBack(std::int32_t topNumber) {
    while (TextTopLine->Number != topNumber && TextTopLine->Prev != nullptr) {
        TextTopLine = TextTopLine->Prev;
        MoveCursor(1, 1);
        InsertLine();
        WriteRow(1, *TextTopLine);
    }
}

// The line that belongs on the bottom row when TextTopLine is on the top row, if it exists
// and is not beyond last.
const TextLine* BottomLine(std::int32_t last) {
    const TextLine* line = TextTopLine;
    for (int i = 0; i < RowsBelowTop && line != nullptr; ++i) line = line->Next;
    return line != nullptr && line->Number <= last ? line : nullptr;
}

void ScrollForward(std::int32_t topNumber) {
    const std::int32_t last = std::min(topNumber + RowsBelowTop, TextLineCount);
    while (TextTopLine->Number < topNumber && TextTopLine->Next != nullptr) {
        TextTopLine = TextTopLine->Next;
        MoveCursor(1, 1);
        DeleteLine();
        if (const TextLine* bottom = BottomLine(last)) WriteRow(TextRowCount, *bottom);
    }
}

} // namespace

void ShowFrom(std::int32_t& topNumber) {
    SetCursorShape(CursorHidden);
    if (topNumber > TextLineCount) topNumber = TextLineCount - RowsBelowTop;
    if (topNumber < 1) topNumber = 1;
    CurrentAttr = TextAttr();
    if (RepaintNeeded || TextTopLine == nullptr) {
        RedrawAllRows(topNumber);
    } else if (topNumber < TextTopLine->Number) {
        ScrollBack(topNumber);
    } else if (topNumber > TextTopLine->Number) {
        ScrollForward(topNumber);
    }
}

} // namespace varnix
