// The SHA-256 digest (FIPS 180-4) of a file's bytes, in lower-case hexadecimal as sha256sum
// writes it, so that a user can tell which file a report was made with by the usual tool.
#pragma once

#include <string>
#include <string_view>

namespace varnix {

std::string Sha256Hex(std::string_view bytes);

} // namespace varnix
