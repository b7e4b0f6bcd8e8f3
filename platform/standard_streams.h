// What a program needs to know about its standard streams (the batch tool's progress line)
// and its character set (the batch tool's reports, the terminal's glyphs).
#pragma once

namespace varnix::platform {

// True when standard error is a terminal, where a progress line may be redrawn in place.
bool StandardErrorIsTerminal();

// The width of the terminal on standard error, or 0 when it cannot be told.
int StandardErrorColumns();

// Takes the character set from the environment (LC_ALL, LC_CTYPE, LANG) and tells whether it
// is UTF-8, so that suit symbols and box lines can be written as they are.
bool CharacterSetIsUtf8();

} // namespace varnix::platform
