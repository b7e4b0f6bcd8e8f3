// Stop requests for a command-line program (the batch tool): the first Ctrl+C (SIGINT),
// SIGTERM or SIGHUP asks the program to stop at its next good point; a second one of them
// ends it at once by that signal, as if it had not been caught.
#pragma once

#include <atomic>

namespace varnix::platform {

// Set by the first stop signal once CatchInterrupts has run (tests set it themselves).
inline std::atomic<bool> InterruptRequested = false;
// The signal that set InterruptRequested (SIGINT, SIGTERM or SIGHUP); 0 before one came.
inline std::atomic<int> InterruptSignal = 0;

// From now on the first SIGINT, SIGTERM or SIGHUP only sets InterruptSignal and
// InterruptRequested; the next one has its default effect.
void CatchInterrupts();

} // namespace varnix::platform
