/*
 * Works on the text of a path alone and never asks the file system whether anything exists.
 */
#include "platform/linux_path.h"

namespace varnix::platform {

std::string JoinPath(const std::string& dir, std::string_view name) {
    if (dir.empty()) return std::string(name);
    if (dir.back() == '/') return dir + std::string(name);
    return dir + "/" + std::string(name);
}

std::string ParentDirectory(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // A slash at position 0 would leave an empty string, which JoinPath takes for the working
    // directory, so the root is returned by name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace varnix::platform
