// The directory browser of the file-name entry (F2): a mask to edit, the matching entries in
// pages of twenty as a directory listing shows them, and a cursor to pick one with Enter.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_search.h"

namespace varnix {

// The 37-character listing text of an entry: the name in 8.3 places (positions 1-12, the
// dot left out), the size right-aligned in positions 13-21 or "<DIR>" in 17-21, the date
// (month-dd-yy) ending at position 30 and the time (h:mm with "a" or "p") ending at 37.
std::string DirectoryEntryText(const platform::DosDirEntry& entry);

// A pop-up of 80 x 14 from the given row (2 or 10) over the caller's screen, which it puts back.
// The user edits mask (completed first unless it starts with "*" or "?"); Enter lists what
// matches it ("*.*" is added to a mask that names only a drive or a directory). Returns the
// picked file as the mask's directory followed by its name, or empty when the user left
// with Esc, nothing matched, memory was short or the pick was a directory.
std::string BrowseDirectory(std::string_view mask, int row);

} // namespace varnix
