// The command line: the arguments after the program's name, and the two questions a Linux
// user asks any program before it starts (--help, --version).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varnix {

// The arguments after the program's name, as given; read by ReadOptions.
inline std::vector<std::string> ProgramArguments;

// The text that --help or --version asks for, the first of them on the command line; nothing
// when neither is given. Only the exact arguments count: the options of the program itself
// are whole arguments of their own, and everything else is ignored.
std::optional<std::string_view> InfoOptionText(const std::vector<std::string>& arguments);

} // namespace varnix
