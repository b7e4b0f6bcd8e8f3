// What the trials screen shows of the deals of a run: the one place that decides it, for the
// deals played on this thread and for the blocks that the threads add.
#pragma once

#include <cstdint>

#include "engine/deal.h"
#include "workbench/run_state.h"

namespace varnix {

// What a deal works out for the display mode: every card in mode 1; the best hands in modes 2
// and 3; in mode 4 only the totals (single step's marks work the best hands out themselves).
constexpr DealDetail DealDetailOf(DisplayModes displayMode) {
    if (displayMode == DisplayModes::DealtCards) return DealDetail::EveryCard;
    return displayMode == DisplayModes::EveryFiftieth ? DealDetail::TotalsOnly
                                                      : DealDetail::BestHands;
}

// The deals counted since DealsDone stood at shownDeals, shown as DisplayMode asks: the deal
// count; in display mode 1 every dealt card in its slot and the hand names; then the panel.
// The per-player panel shows the figures of the mode (ShowPlayerPanel), in mode 4 only when a
// multiple of FiguresEvery was reached; the resultant-hands panel its counts, and their
// percentages in modes 1 and 2 and when a multiple was reached.
void ShowDealResult(std::int32_t shownDeals);

} // namespace varnix
