#include "batch/io_reason.h"

#include "platform/dos_io.h"
#include "platform/path_trouble.h"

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

std::string FileReason(int code, const std::string& path) {
    if (code == platform::IoOk) return "";
    switch (platform::TroubleOfPath(path)) {
    case platform::PathTrouble::Directory: return "a directory, not a file";
    case platform::PathTrouble::NameTooLong:
        return "the name is too long: a name in a directory has at most " +
               std::to_string(platform::NameBytesMax) + " bytes";
    case platform::PathTrouble::None: break;
    }
    return IoReason(code);
}

std::string TakeIoReason(const std::string& path) {
    return FileReason(platform::TakeIoResult(), path);
}

} // namespace varnix::batch
