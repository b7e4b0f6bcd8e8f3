/*
 * Turns the result codes of file operations into short phrases for messages. TakeIoReason takes
 * the pending code and passes it to IoReason, where a code without a phrase of its own gets a
 * general one.
 */
#include "batch/io_reason.h"

#include "platform/dos_io.h"

namespace varnix::batch {

std::string IoReason(int code) {
    switch (code) {
    case platform::IoOk: return "";
    case platform::IoFileNotFound: return "file not found";
    case platform::IoPathNotFound: return "directory not found";
    case platform::IoTooManyOpenFiles: return "too many open files";
    case platform::IoAccessDenied: return "access denied";
    case platform::IoReadPastEnd: return "shorter than a results file";
    case platform::IoDiskFull: return "disk full or write failed";
    default: return "the file system refused it";
    }
}

std::string TakeIoReason() {
    return IoReason(platform::TakeIoResult());
}

} // namespace varnix::batch
