// Adding a deal's outcome to totals, and adding totals together.
#pragma once

#include <cstdint>

#include "engine/deal_results.h"
#include "engine/game_data.h"

namespace varnix {

// Counters wrap around at the end of their 32 bits instead of overflowing, whatever a loaded
// file put in them.
constexpr void CountUp(std::int32_t& counter, std::int32_t by = 1) {
    counter = static_cast<std::int32_t>(static_cast<std::uint32_t>(counter) +
                                        static_cast<std::uint32_t>(by));
}

// For p = 1, 2, ... while active: with more than one player a win (balance: one unit staked,
// an equal share of the PlayerCount units won) or a loss (one unit lost), and in every case the
// resultant hand, by category and by combo.
void TallyDeal(const DealResults& results, Totals& totals);

// into += from, counter by counter; balances are added, so merging instances in a fixed order
// gives the same figures every time.
void MergeTotals(Totals& into, const Totals& from);

} // namespace varnix
