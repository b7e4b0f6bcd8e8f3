// The speaker. A terminal has no tone generator: a tone rings the terminal's bell once, when
// it starts. The headless back end of the tests counts the tones instead.
#pragma once

namespace varnix::platform {

void Sound(int hertz);
void NoSound();

} // namespace varnix::platform
