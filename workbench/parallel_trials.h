// Display mode 4 on every core: the deals of a run played on several threads through the
// parallel runner (engine/parallel_run.h), while the trials screen polls the keyboard and
// shows the merged totals.
//
// The threads never touch the game's instances: each block deals from a deck of its own into
// totals of its own. Only this thread writes GameTotals (the deals before the stretch plus the
// blocks added in block order, after every block) and, when the stretch ends, GameResults and
// the community slots (the last deal of the last block added), so whatever reads them
// afterwards sees one coherent state.
#pragma once

#include <cstdint>

#include "engine/parallel_run.h"

namespace varnix {

// Threads of a display mode 4 run, one per processor the program may use (HardwareThreads);
// with none the run stays on this thread, deal by deal, as in the other display modes. Tests
// set it.
inline int TrialsThreads = HardwareThreads();

// Deals of one block: a few milliseconds of one thread's work, so that the panel follows the
// run closely and a stop wastes little.
inline constexpr std::int64_t TrialsBlockDeals = 16384;

// True when the run's next deals go to the threads: display mode 4, at least one thread, and
// deals left before DealsTarget.
bool DealsGoToThreads();

// One stretch of the run on TrialsThreads threads: the deals up to DealsTarget, or fewer when
// a key is waiting (it is left for the run to read; the stretch ends after the block added
// last, at least the first one). The keyboard is polled after every block and, while the
// threads play, every millisecond of the terminal's clock; the deal count and the panel
// follow every block as display mode 4 shows them. The stretch is a sampled run
// (engine/parallel_run.h) seeded with the next word of GameDeck's generator, so a fixed seed
// repeats the run, and on any number of threads.
void PlayDealsOnThreads();

} // namespace varnix
