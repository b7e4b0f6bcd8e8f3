#include "batch/io_reason.h"

#include <filesystem>
#include <system_error>

#include "platform/dos_io.h"
#include "platform/path_trouble.h"

namespace varnix::batch {

std::string IoReason(int code) {
    switch (code) {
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
    switch (platform::TroubleOfPath(path)) {
    case platform::PathTrouble::Directory: return "a directory, not a file";
    case platform::PathTrouble::NameTooLong:
        return "the name is too long: a name in a directory has at most " +
               std::to_string(platform::NameBytesMax) + " bytes";
    case platform::PathTrouble::None: break;
    }
    return IoReason(code);
}

std::string UnopenedReason(const std::string& path) {
    std::error_code error;
    const std::filesystem::path name(path);
    const auto type = std::filesystem::status(name, error).type();
    if (type == std::filesystem::file_type::not_found &&
        error == std::errc::no_such_file_or_directory) {
        const std::filesystem::path parent = name.has_parent_path() ? name.parent_path() : ".";
        return FileReason(std::filesystem::is_directory(parent, error) ? platform::IoFileNotFound
                                                                       : platform::IoPathNotFound,
                          path);
    }
    if (error == std::errc::not_a_directory || error == std::errc::filename_too_long ||
        error == std::errc::too_many_symbolic_link_levels) {
        return FileReason(platform::IoPathNotFound, path);
    }
    return FileReason(platform::IoAccessDenied, path);
}

} // namespace varnix::batch
