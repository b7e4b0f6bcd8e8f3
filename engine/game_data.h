// The game setup that the user edits, the limits on the number of deals, and the running
// totals that the deals produce. One instance of each for the whole run; the screens, the
// reports and the results file read and write these names directly.
#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace varnix {

// ---- Setup (stored in results files) ----

// Active players always form the run 1..PlayerCount.
inline OneBased<bool, PlayerMax> PlayerActive;
inline std::uint8_t PlayerCount;
// The user's cards in the 35 positions of the trials screen (Rank 0 = to be dealt).
inline OneBased<CardSlot, SlotCount> CardSlots;
// Fixed hole cards of each player (positions 1..3), rebuilt from the slots by SyncHoleCards.
inline OneBased<FiveCardHand, PlayerMax> SetupHands;
// Fixed community cards, rebuilt from slots 31..35 by SyncBoardCards.
inline OneBased<Card, 5> FixedBoard;

// ---- Limits ----

constexpr std::int32_t DealsLimit = 2000000000;
inline std::int32_t DealsMax;
// A run stops before dealing when DealsDone >= DealsTarget.
inline std::int32_t DealsTarget;

// ---- Totals ----

// Everything one deal adds to. Kept in one struct so that deals played elsewhere (another
// thread) can count into an instance of their own and be merged into GameTotals. The game's
// totals count in 32 bits, as the results file stores them; the totals of a run on threads
// count in 64 (RunTotals, engine/tally.h), as an exact enumeration can pass 2^31 deals.
template <typename Count>
struct TotalsOf {
    Count DealsDone;
    OneBased<Count, PlayerMax> Wins;     // shared wins count for every co-winner
    OneBased<Count, PlayerMax> Losses;   // only counted with more than one player
    OneBased<double, PlayerMax> Balance; // net betting units
    // [category][player]
    OneBased<OneBased<Count, PlayerMax>, CategoryCount> WinningHands;
    OneBased<OneBased<Count, PlayerMax>, CategoryCount> ResultantHands;
    // [player][combo][category]
    OneBased<OneBased<OneBased<Count, CategoryCount>, ComboCount>, PlayerMax> ComboWinning;
    OneBased<OneBased<OneBased<Count, CategoryCount>, ComboCount>, PlayerMax> ComboResultant;
};

using Totals = TotalsOf<std::int32_t>;

inline Totals GameTotals;

inline std::int32_t& DealsDone = GameTotals.DealsDone;
inline auto& Wins = GameTotals.Wins;
inline auto& Losses = GameTotals.Losses;
inline auto& Balance = GameTotals.Balance;
inline auto& WinningHands = GameTotals.WinningHands;
inline auto& ResultantHands = GameTotals.ResultantHands;
inline auto& ComboWinning = GameTotals.ComboWinning;
inline auto& ComboResultant = GameTotals.ComboResultant;

// A row of counters that nothing counts: stored and restored unchanged with the totals.
inline OneBased<std::int32_t, PlayerMax> ReservedCounts;

// Display values derived from the totals (not stored; cleared with the totals).
inline OneBased<double, PlayerMax> WinPercent;
inline OneBased<double, PlayerMax> LossOdds;

} // namespace varnix
