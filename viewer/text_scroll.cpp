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

void RedrawAllRows(std::int32_t TopNumber) {
    TextLine* line = TextHead;
    while (line != nullptr && line->Number < TopNumber && line->Next != nullptr) line = line->Next;
    TextTopLine = line;
    int row = 1;
    for (; line != nullptr && row <= TextRowCount; line = line->Next, ++row) WriteRow(row, *line);
    for (; row <= TextRowCount; ++row) ClearRow(row);
    RepaintNeeded = false;
}

void ScrollBack(std::int32_t TopNumber) {
    while (TextTopLine->Number != TopNumber && TextTopLine->Prev != nullptr) {
        TextTopLine = TextTopLine->Prev;
        MoveCursor(1, 1);
        InsertLine();
        WriteRow(1, *TextTopLine);
    }
}

// The line that belongs on the bottom row when TextTopLine is on the top row, if it exists
// and is not beyond Last.
const TextLine* BottomLine(std::int32_t Last) {
    const TextLine* line = TextTopLine;
    for (int i = 0; i < RowsBelowTop && line != nullptr; ++i) line = line->Next;
    return line != nullptr && line->Number <= Last ? line : nullptr;
}

void ScrollForward(std::int32_t TopNumber) {
    const std::int32_t last = std::min(TopNumber + RowsBelowTop, TextLineCount);
    while (TextTopLine->Number < TopNumber && TextTopLine->Next != nullptr) {
        TextTopLine = TextTopLine->Next;
        MoveCursor(1, 1);
        DeleteLine();
        if (const TextLine* bottom = BottomLine(last)) WriteRow(TextRowCount, *bottom);
    }
}

} // namespace

void ShowFrom(std::int32_t& TopNumber) {
    SetCursorShape(CursorHidden);
    if (TopNumber > TextLineCount) TopNumber = TextLineCount - RowsBelowTop;
    if (TopNumber < 1) TopNumber = 1;
    CurrentAttr = TextAttr();
    if (RepaintNeeded || TextTopLine == nullptr) {
        RedrawAllRows(TopNumber);
    } else if (TopNumber < TextTopLine->Number) {
        ScrollBack(TopNumber);
    } else if (TopNumber > TextTopLine->Number) {
        ScrollForward(TopNumber);
    }
}

} // namespace varnix
