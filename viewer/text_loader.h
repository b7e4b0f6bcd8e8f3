// Reading the viewer's file into the chain of lines, and the page that tells why it failed.
#pragma once

#include <string>
#include <string_view>

namespace varnix {

// The message of the next loading failure (at most 80 characters).
inline std::string LoadErrorText;

// Reads CurrentTextFile into the chain. False when the file cannot be opened or read (the
// error page was shown; what was read stays chained until FreeText). True when it was read
// completely, and also when memory ran short: then the error page was shown, the lines read
// so far are loaded and TextComplete is false.
bool LoadTextFile();

// The error page on the text rows: message, " Press a key to continue.", a beep and one key.
void ShowLoadError(std::string_view message);

} // namespace varnix
