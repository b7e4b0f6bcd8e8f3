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

// Each player's part of the pots, in units of 1/PotUnits of a pot: 2520 is divisible by every
// winner count 1..10, so the shares of split pots add up exactly.
constexpr std::int64_t PotUnits = 2520;

// The totals of a run of many deals: the engine's totals and, beside them, the pot shares that
// the totals do not keep. Everything but the balances is a whole number, so the totals of
// parts of a run add up to those of the whole in any order; the balances are worked out from
// the pot shares at the end (SettleBalances), which gives the same figures to the last bit
// however the parts were added. Every field of it and of Totals is listed in ForEachRunField
// (engine/run_fields.h), which the shard reports of varnix-batch are written and read by.
struct RunTotals {
    varnix::Totals Totals;
    OneBased<std::int64_t, PlayerMax> PotShares; // counted only with more than one player
};

// Adds each winner's share of the deal's pot, with more than one active player.
void TallyPotShares(const DealResults& results, RunTotals& totals);

// into += from, counter by counter (MergeTotals for the engine's totals).
void MergeRunTotals(RunTotals& into, const RunTotals& from);

// The balances from the pot shares and the stakes: PlayerCount * shares / PotUnits - (wins +
// losses) for players 1..PlayerCount when more than one plays, 0 otherwise.
void SettleBalances(RunTotals& totals);

} // namespace varnix
