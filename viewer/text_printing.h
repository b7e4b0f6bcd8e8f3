// Printing the viewer's file: pages of 54 lines under a "Page # " header, each ended by a
// form feed, with the screen's special characters replaced by plain ones.
#pragma once

#include <cstdint>
#include <string>

namespace varnix {

// Lines on a printed page, under the four-line header.
inline constexpr int PrintedLinesPerPage = 54;

// Prints every loaded line, after the printer status test; the printing pop-up lets the
// user stop with Esc. Does nothing when no file is loaded. Called with the text window in
// use, and leaves it so. When the printer fails part way, printing stops and the off-line
// pop-up says so.
void PrintText();

// The printing pop-up: Open draws it and polls, Poll takes a waiting key, where Esc asks "Stop
// printing [Y/N]? ", Close removes the pop-up. False when the user answered Y.
enum class PrintingStep : std::uint8_t { Open, Poll, Close };
bool PrintingStatus(PrintingStep step);

// Replaces the screen characters that a printer may lack by plain ones: the suits by their
// letters, box lines by + - |, the shade by :, ± by +-, arrows by <- -> Up Dn, and the
// Enter-key glyph (a left arrow followed by ─┘) by <-|.
void MakePrintable(std::string& line);

} // namespace varnix
