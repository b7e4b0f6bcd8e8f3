// A terminal too small for the 80 x 25 screen: the request to enlarge it, wrapped to the
// terminal's width, and the keys that end the program while it is shown. Both back ends
// follow these rules, so that the tests can show them headless.
#pragma once

#include <string>
#include <vector>

#include "platform/terminal.h"

namespace varnix::platform {

// Thrown by a back end that reads a key of KeyQuitsWhileTooSmall while the terminal is too
// small: the program ends as its Quit command ends it (shell/program_entry.h).
struct QuitRequest {};

// "Please enlarge the terminal to 80 x 25 (it is W x H). Esc or Ctrl+C quits." in lines of
// at most `columns` characters, broken at blanks (a word wider than the terminal is cut), and
// no more lines than the terminal has.
std::vector<std::string> EnlargeRequestLines(int columns, int lines);

// Esc and Ctrl+C end the program while the request is shown; every other key is dropped.
bool KeyQuitsWhileTooSmall(KeyStroke key);

} // namespace varnix::platform
