// The texts that varnix-batch prints instead of running: the help and the version, and the
// bash completion script that the build installs, all written from the option table.
#pragma once

#include <string>

namespace varnix::batch {

// "1.0.0"
std::string VersionNumber();

// The version, the copyright line of the licence and what the licence allows.
std::string VersionText();

// Usage, the options by group with their defaults, the cards, the exit statuses and three
// examples; no line is longer than 80 columns.
std::string HelpText();

// A bash function that completes the options, the choices of --report and --format and the
// file names of --load and --save, and its `complete` line.
std::string BashCompletionScript();

} // namespace varnix::batch
