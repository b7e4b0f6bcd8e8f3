// The console's own services, in the current window (positions from its top-left cell,
// (1, 1)) and in CurrentAttr: the window, the cursor, clearing, inserting and deleting rows,
// writing characters and text, and reading a cell back. See platform/screen.h for the
// rules: output outside the window is dropped, text does not wrap or scroll.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace varnix {

using platform::Cell;
using platform::ClearScreen;
using platform::ClearToEndOfLine;
using platform::CursorCol;
using platform::CursorRow;
using platform::DeleteLine;
using platform::InsertLine;
using platform::MoveCursor;
using platform::ReadCell;
using platform::SetFullWindow;
using platform::SetWindow;
using platform::WriteChar;
using platform::WriteText;

// Moves the cursor to (x, y) and writes s in CurrentAttr; the cursor ends just after s.
void WriteAt(int x, int y, std::string_view s);

// Writes blanks in CurrentAttr while the cursor is left of column: after a figure, the gap up
// to the next one is wiped of what a wider figure written there before left.
void BlanksUpTo(int column);

} // namespace varnix
