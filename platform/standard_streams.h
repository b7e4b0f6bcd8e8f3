// What a command-line program (the batch tool) needs to know about its standard streams and
// its character set.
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
