// Display mode 4 on every core: the deals of a run played on several threads through the
// parallel runner (engine/parallel_run.h), while the trials screen polls the keyboard and
// shows the merged totals.
//
// The threads never touch the game's instances: each stream deals from a copy of GameDeck
// into totals and deal results of its own. Only this thread writes GameTotals (the deals
// before the stretch plus the streams' totals merged in stream order, after every round) and,
// when the stretch ends, GameResults and the community slots (the last deal of the last round
// merged), so whatever reads them afterwards sees one coherent state.
#pragma once

#include <cstdint>
#include <thread>

namespace varnix {

// Threads of a display mode 4 run; with fewer than two the run stays on this thread, deal by
// deal. Tests set it.
inline int TrialsThreads = static_cast<int>(std::thread::hardware_concurrency());

// Deals of one stream in one round: a round holds this many deals per thread, a few
// milliseconds of work, so that the panel follows the run closely and a stop wastes little.
inline constexpr std::int64_t StreamPartDeals = 4096;

// True when the run's next deals go to the threads: display mode 4, at least two threads, and
// deals left before DealsTarget.
bool DealsGoToThreads();

// One stretch of the run on TrialsThreads threads: the deals up to DealsTarget, or fewer when
// a key is waiting (it is left for the run to read; the stretch ends after the round merged
// last, at least the first one). The keyboard is polled after every round and, while the
// threads play, every millisecond of the terminal's clock; the deal count and the panel
// follow every round as display mode 4 shows them. The streams are seeded with the next word
// of GameDeck's generator, so a fixed seed repeats the run.
void PlayDealsOnThreads();

} // namespace varnix
