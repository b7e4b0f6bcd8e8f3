/*
 * Starts the tone, blocks the caller while it sounds, then stops it.
 */
#include "console/beep.h"

#include "platform/clock.h"
#include "platform/sound.h"

namespace varnix {

void Beep() {
    if (!SoundOn) return;
    platform::Sound(440);
    platform::Delay(125);
    platform::NoSound();
}

} // namespace varnix
