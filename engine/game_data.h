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
// thread) can count into an instance of their own and be merged into GameTotals.
struct Totals {
    std::int32_t DealsDone;
    OneBased<std::int32_t, PlayerMax> Wins;   // shared wins count for every co-winner
    OneBased<std::int32_t, PlayerMax> Losses; // only counted with more than one player
    OneBased<double, PlayerMax> Balance;      // net betting units
    // [category][player]
    OneBased<OneBased<std::int32_t, PlayerMax>, CategoryCount> WinningHands;
    OneBased<OneBased<std::int32_t, PlayerMax>, CategoryCount> ResultantHands;
    // [player][combo][category]
    OneBased<OneBased<OneBased<std::int32_t, CategoryCount>, ComboCount>, PlayerMax> ComboWinning;
    OneBased<OneBased<OneBased<std::int32_t, CategoryCount>, ComboCount>, PlayerMax> ComboResultant;
};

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
