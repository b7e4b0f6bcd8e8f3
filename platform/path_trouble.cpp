#include "platform/path_trouble.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <string_view>

namespace varnix::platform {

PathTrouble TroubleOfPath(const std::string& path) {
    if (path.size() >= PATH_MAX) return PathTrouble::NameTooLong;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t end = rest.find('/');
        if (std::min(end, rest.size()) > static_cast<std::size_t>(NameBytesMax)) {
            return PathTrouble::NameTooLong;
        }
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return PathTrouble::Directory;
    return PathTrouble::None;
}

} // namespace varnix::platform
