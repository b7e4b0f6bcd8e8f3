// Processes that a test's print command starts: the number it wrote to a file, and whether
// the process has ended.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace varnix::testing {

// The process id that a command wrote into the file (as "echo $! > file" does), once the
// line is complete; 0 when none came within ten seconds.
pid_t ProcessIdWrittenTo(const std::string& path);

// Starts the program with these arguments, its standard output and error going to the files
// (made anew, relative to the working directory); its process id.
pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                   const std::string& out, const std::string& err);

// Whether the process has ended (gone, or a zombie that its parent has not reaped yet),
// waiting up to ten seconds for it: a killed process takes a moment to go.
bool ProcessEnds(pid_t pid);

} // namespace varnix::testing
