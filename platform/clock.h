// Time and waiting, through the terminal back end, so that tests never sleep: the headless
// back end keeps a clock of its own that only its waits (and the test) move on.
#pragma once

#include <cstdint>

namespace varnix::platform {

// Milliseconds of a clock that only moves forward.
std::int64_t ClockMilliseconds();

// Shows the screen's changes, then waits.
void Delay(int milliseconds);

} // namespace varnix::platform
