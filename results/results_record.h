// The results file's record: one complete state of the trials workbench in 3924 bytes,
// every field at its fixed offset, integers little-endian, balances as six-byte reals.
//
// EncodeResultsRecord and DecodeResultsRecord turn a ResultsState into the record and
// back without touching the live variables or the file system (the batch tool and the
// fuzzer use them directly); LiveResultsState and SetLiveResultsState copy the state
// from and to the live variables of the engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/game_data.h"

namespace varnix {

constexpr std::size_t ResultsRecordSize = 3924;
using ResultsRecord = std::array<std::uint8_t, ResultsRecordSize>;

// Everything a results file holds, under the names of the live variables.
struct ResultsState {
    OneBased<bool, PlayerMax> PlayerActive;
    OneBased<CardSlot, SlotCount> CardSlots;
    OneBased<std::int32_t, PlayerMax> Wins;
    OneBased<std::int32_t, PlayerMax> Losses;
    OneBased<double, PlayerMax> Balance;
    std::int32_t DealsDone;
    std::int32_t DealsMax;
    std::int32_t DealsTarget;
    OneBased<FiveCardHand, PlayerMax> SetupHands;
    OneBased<Card, 5> FixedBoard;
    OneBased<std::int32_t, PlayerMax> ReservedCounts;
    decltype(Totals::WinningHands) WinningHands;
    decltype(Totals::ResultantHands) ResultantHands;
    decltype(Totals::ComboWinning) ComboWinning;
    decltype(Totals::ComboResultant) ComboResultant;

    friend bool operator==(const ResultsState&, const ResultsState&) = default;
};

ResultsState LiveResultsState();
void SetLiveResultsState(const ResultsState& state);

// The totals that the state holds, and the state with other totals put in.
Totals TotalsOfState(const ResultsState& state);
void PutTotals(const Totals& totals, ResultsState& state);

// The record of a state; the reserved bytes at the end are zero.
ResultsRecord EncodeResultsRecord(const ResultsState& state);

// The state held by the first ResultsRecordSize bytes, or nothing when there are fewer
// bytes or the record could not have been written by this program and would make it
// misbehave (see LoadableResults).
std::optional<ResultsState> DecodeResultsRecord(std::span<const std::uint8_t> bytes);

// A state that can be loaded: player 1 takes part, and the players that take part are players
// 1..n; every stored card has a rank of 0..13 and a suit of 0, 3, 4, 5 or 6, both 0 or both
// set; no card is fixed twice among the players' hole cards and the community cards; every
// slot position lies on the 80 x 25 screen (columns 1..80, rows 1..25; 0 is off the screen);
// the deals done are 0..DealsLimit, every win, loss and category count of a player or a pair
// is 0..DealsDone, and DealsMax and DealsTarget are 0..DealsLimit; every balance is
// -DealsDone..9 x DealsDone, and the balances sum to 0 within the rounding of long runs; and the
// counts of every player keep the rules of play of players who came and went between runs
// (BrokenPlayRule, engine/play_rules.h: his pairs' counts add up to his, his winning hands to his
// wins, his wins and losses to at most his hands made, and those to at most the deals).
bool LoadableResults(const ResultsState& state);

} // namespace varnix
