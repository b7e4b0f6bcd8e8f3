#include "workbench/parallel_trials.h"

#include <algorithm>
#include <array>
#include <vector>

#include "console/keys.h"
#include "engine/deal.h"
#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/engine_hooks.h"
#include "engine/game_data.h"
#include "engine/parallel_run.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "platform/terminal.h"
#include "workbench/live_panels.h"
#include "workbench/run_control.h"

namespace varnix {
namespace {

constexpr int WaitMilliseconds = 1;

// Streams play at most RoundsAhead rounds past the one merged last, so one slot more keeps
// the last deal of every round that may still be merged, the one merged last included.
constexpr int LastDealSlots = RoundsAhead + 1;

std::size_t SlotOf(std::int64_t round) {
    return static_cast<std::size_t>(round % LastDealSlots);
}

// One stream's deck and deal, and the last deal of each of its latest rounds. Aligned apart,
// so that one stream's dealing never shares a cache line with another's.
struct alignas(64) TrialsStream {
    varnix::Deck Deck;
    DealResults Results;
    std::array<DealResults, LastDealSlots> LastDeals; // round r in LastDeals[SlotOf(r)]
};

// One stream per thread, each dealing from a copy of GameDeck with a generator of its own,
// seeded from the next word of GameDeck's.
std::vector<TrialsStream> StreamsOfGameDeck(int threads) {
    const std::uint64_t seed = NextWord(GameDeck.Random);
    std::vector<TrialsStream> streams(static_cast<std::size_t>(threads));
    for (int s = 0; s < threads; ++s)
        streams[static_cast<std::size_t>(s)].Deck = StreamDeck(seed, s);
    return streams;
}

// The deal count, and the panel as display mode 4 shows it after a deal: the per-player
// figures when a multiple of 50 deals was passed since `shownDeals`, the resultant hands
// always, their percentages on the same rule.
void ShowMergedDeals(std::int32_t shownDeals) {
    ShowDealsDone();
    const bool figuresDue = DealsDone / FiguresEvery != shownDeals / FiguresEvery;
    if (PanelMode == PlayerPanel) {
        if (figuresDue) ShowPlayerPanel(4);
    } else {
        ShowHandsPanel(figuresDue);
    }
}

// The deal played last in the deals up to `dealsMerged`: the last one of the last stream that
// played any in that round (the parts of a round follow each other in stream order).
const DealResults& LastDealOf(const std::vector<TrialsStream>& streams, const RunPlan& plan,
                              std::int64_t dealsMerged) {
    const std::int64_t round = (dealsMerged - 1) / plan.RoundDeals;
    const std::int64_t inRound = dealsMerged - round * plan.RoundDeals;
    const auto stream = static_cast<std::size_t>(std::min<std::int64_t>(plan.Threads, inRound) - 1);
    return streams[stream].LastDeals[SlotOf(round)];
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
    return DisplayMode == 4 && TrialsThreads >= 2 && DealsDone < DealsTarget;
}

void PlayDealsOnThreads() {
    const Totals before = GameTotals;
    const RunPlan plan{TrialsThreads, std::int64_t{DealsTarget} - DealsDone,
                       TrialsThreads * StreamPartDeals};
    std::vector<TrialsStream> streams = StreamsOfGameDeck(plan.Threads);
    const DealsFunction play = [&](int s, std::int64_t first, std::int64_t count,
                                   RunTotals& totals) {
        TrialsStream& stream = streams[static_cast<std::size_t>(s)];
        for (std::int64_t i = 0; i < count; ++i) {
            PlayDealOn(stream.Deck, stream.Results, totals.Totals);
        }
        stream.LastDeals[SlotOf(first / plan.RoundDeals)] = stream.Results;
    };
    std::int64_t dealsMerged = 0;
    const ProgressFunction merge = [&](const RunProgress& progress) {
        const std::int32_t shownDeals = DealsDone;
        GameTotals = before;
        MergeTotals(GameTotals, progress.Totals.Totals);
        dealsMerged = progress.DealsPlayed;
        ShowMergedDeals(shownDeals);
        return !KeyWaiting();
    };
    // A key pressed before the first round is merged waits for it, as a key waits for the
    // first deal of a run on one thread.
    const WaitFunction wait = [&] {
        if (KeyWaiting() && dealsMerged > 0) return false;
        WaitAMoment();
        return true;
    };
    ParallelRun(plan, play, merge, wait);
    if (dealsMerged > 0) TakeLastDeal(LastDealOf(streams, plan, dealsMerged));
}

} // namespace varnix
