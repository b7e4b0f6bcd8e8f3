// The real terminal: the screen shown with ncursesw on standard output, keys read from
// standard input. This is the only part of Varnix that knows curses.
//
// The 80 x 25 screen stands at the top left of a larger terminal; a smaller one shows the
// request to enlarge it (platform/enlarge_request.h), and keys are dropped until it fits, but
// Esc and Ctrl+C, which end the program. Code page 437 glyphs
// are shown as Unicode characters under a UTF-8 locale, and as the terminal's line-drawing
// set and plain ASCII otherwise. Bright foregrounds use colours 8..15 when the terminal has
// 16 colours, bold otherwise; a terminal without colours, or the environment variable
// NO_COLOR set and not empty, gives the monochrome display.
#pragma once

#include <string>

namespace varnix::platform {

// Starts curses on the terminal and installs it as the back end (platform/terminal.h).
// Returns false, with the reason in `problem`, when standard input and output are not a
// usable terminal. RestoreTerminal gives the terminal back; it is also registered to run
// at exit.
bool StartTerminal(std::string& problem);

} // namespace varnix::platform
