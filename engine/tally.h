// Adding a deal's outcome to totals, and adding totals together.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "engine/three_card_hands.h"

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

constexpr void CountUp(std::int64_t& counter, std::int64_t by = 1) {
    counter += by;
}

// into += from, counter by counter; balances are added, so merging instances in a fixed order
// gives the same figures every time. Counters of 32 bits wrap around as CountUp does.
template <typename Into, typename From>
void MergeTotals(TotalsOf<Into>& into, const TotalsOf<From>& from) {
    const auto add = [](Into& counter, From by) { CountUp(counter, static_cast<Into>(by)); };
    add(into.DealsDone, from.DealsDone);
    for (int p = 1; p <= PlayerMax; ++p) {
        add(into.Wins[p], from.Wins[p]);
        add(into.Losses[p], from.Losses[p]);
        into.Balance[p] += from.Balance[p];
        for (int h = 1; h <= CategoryCount; ++h) {
            add(into.WinningHands[h][p], from.WinningHands[h][p]);
            add(into.ResultantHands[h][p], from.ResultantHands[h][p]);
            for (int q = 1; q <= ComboCount; ++q) {
                add(into.ComboWinning[p][q][h], from.ComboWinning[p][q][h]);
                add(into.ComboResultant[p][q][h], from.ComboResultant[p][q][h]);
            }
        }
    }
}

// Each player's part of the pots, in units of 1/PotUnits of a pot: 2520 is divisible by every
// winner count 1..10, so the shares of split pots add up exactly.
constexpr std::int64_t PotUnits = 2520;

// The totals of a run of many deals: the engine's totals in 64-bit counters and, beside them,
// the pot shares, their squares and the split wins that the game's totals do not keep. The
// squares give the spread of a player's share from deal to deal, and so the standard error of
// his equity. Everything but the
// balances is a whole number, so the totals of parts of a run add up to those of the whole in
// any order; the balances are worked out from the pot shares at the end (SettleBalances), which
// gives the same figures to the last bit however the parts were added. Every field of it and of
// Totals is listed in ForEachRunField (engine/run_fields.h), which the shard reports of
// varnix-batch are written and read by.
using WideTotals = TotalsOf<std::int64_t>;

struct RunTotals {
    WideTotals Totals;
    OneBased<std::int64_t, PlayerMax> PotShares; // counted only with more than one player
    OneBased<std::int64_t, PlayerMax> SplitWins; // the wins shared with other winners
    // The sum over the deals of the square of the player's share, in 1/PotUnits^2 of a pot
    // squared: at most PotUnits^2 a deal, so 64 bits hold it for a trillion deals.
    OneBased<std::int64_t, PlayerMax> SquaredPotShares;
    // The deals of a player by the suit class of his hole cards and their outcome, for the
    // players whose classes a run tallies (HandClassCounts of them); empty for the others.
    OneBased<std::vector<std::int64_t>, PlayerMax> HandClasses;
};

// A player's HandClasses: for each suit class its deals by outcome, 0 for a deal not won (or of
// one player) and w for one won with w winners, at [class * OutcomeCount + w]. A deal adds one
// count, so a deal loop tallies a class at the cost of finding it.
constexpr int OutcomeCount = PlayerMax + 1;
constexpr std::size_t HandClassCounts = std::size_t{SuitClassCount} * OutcomeCount;

// The tally of the hand classes of `player` in `totals`, made ready (all 0) when it is not.
std::int64_t* HandClassTally(RunTotals& totals, int player);

// The most that one deal adds to a player's squared pot shares: the whole pot, squared.
constexpr std::int64_t SquaredPotUnits = PotUnits * PotUnits;

// Adds each winner's share of the deal's pot and its square, and to each winner of a split pot
// a split win, with more than one active player.
void TallyPotShares(const DealResults& results, RunTotals& totals);

// into += from, counter by counter (MergeTotals for the engine's totals).
void MergeRunTotals(RunTotals& into, const RunTotals& from);

// The balances from the pot shares and the stakes: players * shares / PotUnits - (wins +
// losses) for players 1..players when more than one plays, 0 otherwise.
void SettleBalances(RunTotals& totals, int players);

} // namespace varnix
