// Why a file operation of varnix-batch failed, in words for its messages.
#pragma once

#include <string>

namespace varnix::batch {

// A DOS result code (platform/dos_io.h) of a failed operation as a reason: "file not found",
// "access denied", ...
std::string IoReason(int code);

// The reason why an operation on the file `path` failed with the DOS result code: said of
// the path itself where the code would mislead ("a directory, not a file" for the "access
// denied" of a directory; "the name is too long", where DOS said "directory not found").
std::string FileReason(int code, const std::string& path);

// Why the file at `path` cannot be opened for reading, in the same words (FileReason): for a
// file read with the standard library, which does not tell.
std::string UnopenedReason(const std::string& path);

} // namespace varnix::batch
