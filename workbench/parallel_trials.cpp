#include "workbench/parallel_trials.h"

#include <vector>

#include "analysis/block_setup.h"
#include "analysis/model_setup.h"
#include "console/keys.h"
#include "engine/deal_blocks.h"
#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/parallel_run.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "platform/terminal.h"
#include "workbench/deal_display.h"
#include "workbench/run_state.h"

namespace varnix {
namespace {

constexpr int WaitMilliseconds = 1;

// The trials screen's setup as its model holds it, which the run has synchronised.
ModelSetup TrialsModel() {
    return {PlayerActive, SetupHands, FixedBoard, {}};
}

// That deal becomes the game's deal, as if this thread had played it: its hands, scores and
// winners, and its board in the community slots.
void TakeLastDeal(const DealResults& last) {
    GameResults = last;
    for (int c = 1; c <= 5; ++c) CardSlots[BoardSlot + c].Card = last.Board[c];
}

// A moment's wait on the terminal's clock, without bringing the screen up to date (the
// keyboard poll does that at its own pace).
void WaitAMoment() {
    platform::CurrentTerminal().Sleep(WaitMilliseconds);
}

} // namespace

bool DealsGoToThreads() {
    // A model that holds a card twice, which neither the card picker nor a load lets in, has no
    // setup value: its deals stay on this thread.
    return DisplayMode == DisplayModes::EveryFiftieth && TrialsThreads >= 1 &&
           DealsDone < DealsTarget && SetupOfModel(TrialsModel());
}

void PlayDealsOnThreads() {
    const Totals before = GameTotals;
    const std::uint64_t seed = NextWord(GameDeck.Random);
    RunPlan plan{TrialsThreads, std::int64_t{DealsTarget} - DealsDone, TrialsBlockDeals};
    plan.Players = PlayerCount;
    const BlockSetup setup = ReadBlockSetup(*SetupOfModel(TrialsModel()));
    // The last deal of every block that may still be added, the one added last included:
    // threads play at most BlocksAhead blocks past it.
    std::vector<DealResults> lastDeals(
        static_cast<std::size_t>(BlocksAhead(PlayingThreads(plan)) + 1));
    const auto lastDealOf = [&](std::int64_t block) -> DealResults& {
        return lastDeals[static_cast<std::size_t>(block) % lastDeals.size()];
    };
    const BlockFunction play = [&](int, const RunBlock& block, RunTotals& totals) {
        Deck deck = BlockDeck(setup, seed, block.Number);
        PlayBlock(setup, deck, block.Count, totals, &lastDealOf(block.Number));
    };
    std::int64_t blocksAdded = 0;
    const ProgressFunction merge = [&](const RunProgress& progress) {
        const std::int32_t shownDeals = DealsDone;
        GameTotals = before;
        MergeTotals(GameTotals, progress.Totals.Totals);
        ++blocksAdded;
        ShowDealResult(shownDeals);
        return !KeyWaiting();
    };
    // A key pressed before the first block is added waits for it, as a key waits for the
    // first deal of a run deal by deal.
    const WaitFunction wait = [&] {
        if (KeyWaiting() && blocksAdded > 0) return false;
        WaitAMoment();
        return true;
    };
    ParallelRun(plan, play, merge, wait);
    if (blocksAdded > 0) TakeLastDeal(lastDealOf(blocksAdded - 1));
}

} // namespace varnix
