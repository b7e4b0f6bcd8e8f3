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

// Moves the cursor to (X, Y) and writes S in CurrentAttr; the cursor ends just after S.
void WriteAt(int X, int Y, std::string_view S);

// Writes blanks in CurrentAttr while the cursor is left of Column: after a figure, the gap up
// to the next one is wiped of what a wider figure written there before left.
void BlanksUpTo(int Column);

} // namespace varnix
