// The text viewer of the help and information files: a title row, 23 rows of text that
// scroll by line and by page, and a command row (Esc, Up, Down, PgUp, PgDn, F9 to print).
// A file read completely stays in memory for the next call with the same name.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnix {

inline constexpr std::string_view HelpFileName = "VARNIX.HLP";
inline constexpr std::string_view InfoFileName = "VARNIX.INF";

// The position just after the command legend, where the cursor waits for a command and
// the viewer's messages appear.
inline std::uint8_t CommandCol = 1;
inline std::uint8_t CommandRow = 25;

// Shows the file fileName (at most 80 characters) until Esc, with the notice page first
// when asked. A bare name is looked for in the working directory, the installed data
// directory and beside the program. Returns with the whole screen as the window and the
// cursor hidden; the caller redraws its own screen.
enum class NoticePage : std::uint8_t { Skipped, First };
void ViewTextFile(std::string_view fileName, NoticePage notice);

// The notice page before the help file. False for Esc: the file is not shown.
bool ShowNoticePage();

// The page shown instead of a file that cannot be loaded, until Esc.
void ShowOrderingPage();

// Shows the loaded text from line 1 and takes commands until Esc.
void ViewerLoop();

// At line 1, respectively with the last line on the screen: "Top of file!" or
// "End of file!" on the command row, a beep, and true. Either way an earlier message is
// removed.
bool AtTopMessage();
bool AtEndMessage();

} // namespace varnix
