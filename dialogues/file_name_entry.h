// The file-name entry of every save and load: a boxed input line that completes what the user
// typed into a full, upper-case path with the required extension, with F2 to the directory
// browser.
#pragma once

#include <string>
#include <string_view>

namespace varnix {

// The name offered by every name entry; completed to a full path at start-up.
inline std::string CurrentResultsFile = "OMAHA.PKR";
// The name taken when the user leaves the name empty; completed at start-up.
inline std::string DefaultResultsFile = "OMAHA.PKR";

// Trims name, appends ext when it holds no ".", turns it into upper case and completes it
// with CompletePath; the result has at most 66 characters.
void CompleteFileName(std::string& name, std::string_view ext);

// The entry in a pop-up at column 5 of the given row (70 x 4), starting from name. Enter accepts
// the completed name (DefaultResultsFile when the line is empty) if it ends in ext, else
// "Use filename" + ext + " " is shown and the user edits again; Esc leaves. F2 opens the
// directory browser on "*" + ext, and a path picked there that holds ext goes into the
// line and into name at once. True when a name was accepted; it is then in name. The
// cursor is hidden on return.
bool EnterFileName(std::string& name, int row, std::string_view ext, std::string_view purpose);

} // namespace varnix
