// How varnix-batch ends when it cannot go on: one exception, with the exit status and the
// message, caught by BatchMain alone, which writes the message on standard error after
// "varnix-batch: " and returns the status. What reads the command line, a file or a report
// gives its refusal as an Outcome (analysis/outcome.h); the step that knows what a refusal
// means to the program throws it as a BatchError with its status.
#pragma once

#include <string>

namespace varnix::batch {

// Exit codes of varnix-batch.
constexpr int ExitOk = 0;
constexpr int ExitFailed = 1;  // a load, a save, the report or the run failed
constexpr int ExitRefused = 2; // the command line or the setup was refused; nothing written
// Stopped before all its deals by the first stop signal; what was played is saved and
// reported: 128 + the signal, 130 for Ctrl+C (SIGINT), 143 for SIGTERM, 129 for SIGHUP.
constexpr int ExitStoppedBy(int signal) {
    return 128 + signal;
}

struct BatchError {
    int ExitCode;        // ExitFailed or ExitRefused
    std::string Message; // one line, as "cannot load run.pkr: file not found"
};

// A message without the line that a refusal of the command line's form adds to point to the
// help: what a JSON failure or a spot's error gives.
inline std::string FirstLine(const std::string& message) {
    return message.substr(0, message.find('\n'));
}

} // namespace varnix::batch
