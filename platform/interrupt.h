// Ctrl+C for a command-line program (the batch tool): the first one asks the program to stop
// at its next good point, a second one ends it at once, as Ctrl+C always does.
#pragma once

#include <atomic>

namespace varnix::platform {

// Set by the first SIGINT once CatchInterrupts has run (tests set it themselves).
inline std::atomic<bool> InterruptRequested = false;

// From now on the first SIGINT only sets InterruptRequested; the next one has its default
// effect.
void CatchInterrupts();

} // namespace varnix::platform
