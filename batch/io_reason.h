// Why a file operation of varnix-batch failed, in words for its messages.
#pragma once

#include <string>

namespace varnix::batch {

// A DOS result code (platform/dos_io.h) as a reason: "" for IoOk, otherwise "file not found",
// "access denied", ...
std::string IoReason(int code);

// The pending result of the last file operation as a reason, taken.
std::string TakeIoReason();

} // namespace varnix::batch
