/*
 * Forwards to the current terminal; a delay of zero or less still presents the screen without
 * sleeping.
 */
#include "platform/clock.h"

#include "platform/terminal.h"

namespace varnix::platform {

std::int64_t ClockMilliseconds() {
    return CurrentTerminal().Milliseconds();
}

void Delay(int milliseconds) {
    Terminal& terminal = CurrentTerminal();
    terminal.Present();
    if (milliseconds > 0) terminal.Sleep(milliseconds);
}

} // namespace varnix::platform
