// Text quoted for a message: a value given on the command line ('abc', as GNU tools quote it) or
// a piece of a hand or range (`"AA*"`, as the range's own syntax never uses double quotes).
#pragma once

#include <string>
#include <string_view>

namespace varnix {

inline std::string Quoted(std::string_view text, char mark = '"') {
    std::string quoted(1, mark);
    quoted += text;
    return quoted + mark;
}

} // namespace varnix
