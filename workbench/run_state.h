// What the modules of the trials workbench share about runs: the display mode, whether a run
// goes on, and the last key that the workbench read.
#pragma once

#include <cstdint>

namespace varnix {

// What a run shows, by the numbers of the modes. Ins steps through them, from 4 back to 1.
enum class DisplayModes : std::uint8_t {
    DealtCards = 1,    // every dealt card in its box, the hand names and every figure
    Figures = 2,       // every figure every deal; the boxes show the setup
    Counts = 3,        // the counts every deal, the other figures every 50th deal
    EveryFiftieth = 4, // all figures every 50th deal only
};

// Kept between runs and visits.
inline DisplayModes DisplayMode = DisplayModes::DealtCards;

// True while a run goes on; StopRun clears it.
inline bool Running = false;

// The last key read by the workbench loop (and by the pause of a run).
inline std::uint8_t LastKey;

} // namespace varnix
