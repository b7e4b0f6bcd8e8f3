// The rules that totals made by play keep, whatever was dealt: each deal adds one resultant hand
// of one category and pair to every player who takes part, a win with it or a loss when more
// than one does, and one pot shared among its winners. Totals that break one were not made by
// play (a damaged or made-up results file or report of a part), and counting on from them would
// give figures that mean nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/game_data.h"
#include "engine/tally.h"

namespace varnix {

// How the players took part in the deals of the totals.
enum class Seating : std::uint8_t {
    // Players came and went between runs (the totals of a results file): a player's own counts
    // agree with each other, and his hands made are at most the deals.
    AsTheyCame,
    // Players 1 .. players took part in every deal and nobody else in any (the totals of one run
    // or of a part of one): each made a hand in every deal, and won or lost it when more than one
    // played.
    Throughout,
};

// The first rule that the totals break, in words that name the count by its key in
// engine/run_fields.h, the player and the category; nothing when they keep every one.
template <typename Count>
std::optional<std::string> BrokenPlayRule(const TotalsOf<Count>& totals, int players,
                                          Seating seating);

// The same for the totals of one run (Seating::Throughout), and its pot shares, their squares
// and the split wins.
std::optional<std::string> BrokenPlayRule(const RunTotals& totals, int players);

} // namespace varnix
