// Every field of RunTotals in one list, so that code which writes, reads or checks the totals
// field by field (the shard reports of varnix-batch) walks them all. A field added to
// RunTotals or Totals without an entry here stops the build (see the check at the end).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/tally.h"

namespace varnix {

// Calls visit(name, perDeal, field) for every field of `totals` (a RunTotals, const or not),
// in the order they are declared. A field is a whole number, a floating one, OneBased arrays of
// them, or a player's vector of counts that is empty or HandClassCounts long. `perDeal` is the most
// that one deal adds to each of its numbers: 1 for the counts, PotUnits for the pot shares and
// SquaredPotUnits for their squares; 0 for the balances, which count nothing themselves but are
// worked out from the pot shares (SettleBalances).
template <typename Run, typename Visit>
requires std::is_same_v<std::remove_const_t<Run>, RunTotals>
constexpr void ForEachRunField(Run& totals, Visit&& visit) {
    auto& t = totals.Totals;
    visit("deals", std::int64_t{1}, t.DealsDone);
    visit("wins", std::int64_t{1}, t.Wins);
    visit("losses", std::int64_t{1}, t.Losses);
    visit("balance", std::int64_t{0}, t.Balance);
    visit("winning_hands", std::int64_t{1}, t.WinningHands);
    visit("resultant_hands", std::int64_t{1}, t.ResultantHands);
    visit("combo_winning", std::int64_t{1}, t.ComboWinning);
    visit("combo_resultant", std::int64_t{1}, t.ComboResultant);
    visit("pot_shares", PotUnits, totals.PotShares);
    visit("split_wins", std::int64_t{1}, totals.SplitWins);
    visit("squared_pot_shares", SquaredPotUnits, totals.SquaredPotShares);
    visit("hand_classes", std::int64_t{1}, totals.HandClasses);
}

namespace run_fields {

// The size that RunTotals would have if it held exactly the fields of the list, laid out in
// its order with their alignment.
constexpr std::size_t ListedSize() {
    RunTotals totals{};
    std::size_t size = 0;
    ForEachRunField(totals, [&](const char*, std::int64_t, auto& field) {
        using Field = std::remove_reference_t<decltype(field)>;
        size = (size + alignof(Field) - 1) / alignof(Field) * alignof(Field) + sizeof(Field);
    });
    return (size + alignof(RunTotals) - 1) / alignof(RunTotals) * alignof(RunTotals);
}

static_assert(ListedSize() == sizeof(RunTotals),
              "a field of RunTotals is missing from ForEachRunField (engine/run_fields.h)");

} // namespace run_fields

} // namespace varnix
