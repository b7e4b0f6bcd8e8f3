// Why a file operation of varnix-batch failed, in words for its messages.
#pragma once

#include <string>

namespace varnix::batch {

// A DOS result code (platform/dos_io.h) as a reason: "" for IoOk, otherwise "file not found",
// "access denied", ...
std::string IoReason(int code);

// The reason why an operation on the file `path` failed with the DOS result code: said of
// the path itself where the code would mislead ("a directory, not a file" for the "access
// denied" of a directory; "the name is too long", where DOS said "directory not found").
std::string FileReason(int code, const std::string& path);

// The pending result of the last file operation on `path` as a reason (FileReason), taken.
std::string TakeIoReason(const std::string& path);

} // namespace varnix::batch
