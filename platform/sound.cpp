/*
 * Forwards the speaker calls to whichever back end is current at that moment.
 */
#include "platform/sound.h"

#include "platform/terminal.h"

namespace varnix::platform {

void Sound(int hertz) {
    CurrentTerminal().Sound(hertz);
}
void NoSound() {
    CurrentTerminal().NoSound();
}

} // namespace varnix::platform
