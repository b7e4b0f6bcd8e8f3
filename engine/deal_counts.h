// What the deal loops count while they play a block: each player's hands by pair, category and
// won or lost, and his wins by the number of winners they were shared with, in small whole
// numbers that are turned into the run's totals once at the end of the block. The random deals
// count each deal once; the exact enumeration counts a deal that stands for others under a change
// of suits as many times as it stands for.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "engine/tally.h"

namespace varnix {

// Indexed from 0: [player - 1][combo - 1][category][won], [player - 1][winners].
struct DealCounts {
    std::uint32_t Hands[PlayerMax][ComboCount][CategoryCount + 1][2];
    std::uint32_t Wins[PlayerMax][PlayerMax + 1];
};

// Adds the counts of `deals` deals of `players` players to the run's totals: the hands, the
// wins and losses (with more than one player), the pot shares and the split wins. The balances
// are left alone.
void AddDealCounts(const DealCounts& counts, int players, std::int64_t deals, RunTotals& run);

} // namespace varnix
