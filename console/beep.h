// The error beep.
#pragma once

namespace varnix {

// False under the option -N: Beep is silent and takes no time.
inline bool SoundOn = true;

// A tone of 440 Hz for 125 ms (on a terminal, its bell and the pause), when SoundOn.
void Beep();

} // namespace varnix
