// Why a file operation of varnix-batch failed, in words for its messages.
#pragma once

#include <string>

namespace varnix::batch {

// The pending result of the last file operation (platform/dos_io.h) as a reason, taken: ""
// when it succeeded, otherwise "file not found", "access denied", ...
std::string TakeIoReason();

} // namespace varnix::batch
