// Showing the loaded text on the 23 text rows from a given line.
#pragma once

#include <cstdint>

namespace varnix {

// The text rows must be drawn from scratch on the next ShowFrom.
inline bool RepaintNeeded = true;

// Shows the text with the line numbered topNumber on the first text row, that number first
// kept within the text: past the last line it goes back to the last page, and never below 1.
// A whole redraw when RepaintNeeded; otherwise the rows move one at a time by inserting or
// deleting a row, so a move by one line draws one row. The text window must be in use.
void ShowFrom(std::int32_t& topNumber);

} // namespace varnix
