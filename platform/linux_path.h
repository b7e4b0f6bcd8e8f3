// Linux paths put together and taken apart, as the DOS view, the text files and the printer
// build them.
#pragma once

#include <string>
#include <string_view>

namespace varnix::platform {

// The entry `name` of the directory `dir`: name alone when dir is "" (the working directory),
// without a second "/" after a dir that ends with one ("/").
std::string JoinPath(const std::string& dir, std::string_view name);

// The directory that holds `path`: "." for a bare name, "/" for an entry of the root.
std::string ParentDirectory(const std::string& path);

} // namespace varnix::platform
