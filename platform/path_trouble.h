// Why a file named by a Linux path cannot be used, where its DOS code says too little: the
// batch tool names its files the Linux way, and "access denied" for a directory (even to
// root) or "directory not found" for a name that is too long sends its user the wrong way.
#pragma once

#include <string>

namespace varnix::platform {

enum class PathTrouble {
    None,
    Directory,   // the path names a directory (after its symbolic links)
    NameTooLong, // a name in it is longer than a directory entry can be, or the whole path
                 // longer than the system takes
};

// Looked up after an operation on the path failed, for its message.
PathTrouble TroubleOfPath(const std::string& path);

// The most bytes of one name in a directory.
constexpr int NameBytesMax = 255;

} // namespace varnix::platform
