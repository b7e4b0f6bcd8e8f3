// DOS file names: the characters they consist of, and completing one into a full DOS path
// from the start-up directory.
#pragma once

#include <string>

#include "console/keys.h"

namespace varnix {

// The characters of a DOS file name and path, as the name entry accepts them: $ & - . 0..9 :
// @ A..Z a..z \ _ (no blank, "*" or "?").
inline constexpr KeySet FileNameChars = KeySet{'$', '&', '-', '.', ':', '@', '\\', '_'} |
                                        KeyRange('0', '9') | KeyRange('A', 'Z') |
                                        KeyRange('a', 'z');

// The current directory of the current drive at start-up in DOS form (C:\WORK), at most 66
// characters; empty when it could not be read.
inline std::string StartDirectory;

// Sets StartDirectory from the current directory of the current drive; empty, and false,
// when that cannot be read. Shows nothing and leaves no result code pending.
bool ReadStartDirectory();

// Completes name (trimmed first) into a full path, cut to 66 characters:
//   OMAHA.PKR   -> the start-up drive and the current directory of that drive, e.g.
//                  C:\WORK\OMAHA.PKR;
//   C:X.PKR     -> that drive's own current directory inserted after the colon;
//   \RUNS\X.PKR -> the start-up drive in front (C:\RUNS\X.PKR);
//   C:\X.PKR    -> unchanged.
// Nothing changes when name or StartDirectory is empty. When the drive's current
// directory cannot be read, the error is shown (CheckIoResult) and name becomes empty.
void CompletePath(std::string& name);

} // namespace varnix
