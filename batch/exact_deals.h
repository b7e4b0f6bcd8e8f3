// Exact enumeration: every way of dealing the open positions of the current setup, each once.
// The open community positions take every set of the cards left (the order of the community
// cards changes no total); the open hole positions of the active players take every sequence
// of the cards left after that (a player's three positions are told apart by the hole-pair
// totals). So each deal stands for the same share of the random deals, and totals counted
// over all of them are the exact expectations of a sampled run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/parallel_run.h"

namespace varnix::batch {

struct ExactCount {
    std::string Text;                  // the number of deals in decimal, however large
    std::optional<std::int64_t> Deals; // the same when it is at most DealsLimit
};

// For the current setup, synchronised and counted (SyncHoleCards, SyncBoardCards,
// CountPlayers).
ExactCount ExactDealCount();

// Deals First .. First + Count - 1 of the enumeration, numbered from 0.
struct DealRange {
    std::int64_t First = 0;
    std::int64_t Count = 0;
};

// Plays the deals of `deals` (all of them without it) once each on `threads` threads, the
// progress function as for ParallelRun; the range lies within the enumeration, whose count
// must be at most DealsLimit. The balances come out of the pot shares, so that they do not
// depend on the order in which the threads' totals are added.
RunTotals ExactRun(int threads, const ProgressFunction& progress,
                   std::optional<DealRange> deals = std::nullopt);

} // namespace varnix::batch
