// What the modules of the trials workbench share about runs: the display mode, whether a run
// goes on, and the last key that the workbench read.
#pragma once

#include <cstdint>

namespace varnix {

// What a run shows: 1 every dealt card, the hand names and every figure; 2 the figures only;
// 3 the counts every deal and the other figures every 50th deal; 4 all figures every 50th
// deal. Kept between runs and visits.
inline std::uint8_t DisplayMode = 1;

// True while a run goes on; StopRun clears it.
inline bool Running = false;

// The last key read by the workbench loop (and by the pause of a run).
inline std::uint8_t LastKey;

} // namespace varnix
