// The lines of a spots file (--spots): each a command line of varnix-batch, split into its
// arguments as a shell splits one, without expanding anything.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/outcome.h"

namespace varnix::batch {

// The arguments of one line: words separated by blanks and tabs; a backslash keeps the next
// character as it is; 'single quotes' keep everything up to the next one; "double quotes" keep
// everything up to the next one but a backslash before ", \, $ or `; quoted and unquoted pieces
// next to each other make one word, and "" an empty one. A word that begins with # begins a
// comment, to the end of the line. $, `, * and the rest stand for themselves. No arguments for
// a blank line or a comment; a quote left open, or a backslash at the end, is refused.
Outcome<std::vector<std::string>> SpotWords(std::string_view line);

} // namespace varnix::batch
