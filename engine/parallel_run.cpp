#include "engine/parallel_run.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/deal.h"
#include "engine/deck.h"
#include "engine/tally.h"

namespace varnix {

void TallyPotShares(const DealResults& results, RunTotals& totals) {
    if (PlayerCount < 2) return;
    const std::int64_t share = PotUnits / results.WinnerCount;
    for (int p = 1; p <= PlayerCount; ++p) {
        if (results.WinnerFlags[p]) totals.PotShares[p] += share;
    }
}

void MergeRunTotals(RunTotals& into, const RunTotals& from) {
    MergeTotals(into.Totals, from.Totals);
    for (int p = 1; p <= PlayerMax; ++p) into.PotShares[p] += from.PotShares[p];
}

StreamPart StreamPartOf(std::int64_t first, std::int64_t deals, int streams, int stream) {
    const std::int64_t base = deals / streams;
    const std::int64_t longer = deals % streams; // parts that take one deal more
    const std::int64_t start = first + stream * base + std::min<std::int64_t>(stream, longer);
    return {start, base + (stream < longer ? 1 : 0)};
}

std::int64_t StreamDeals(const RunPlan& plan, int stream) {
    std::int64_t total = 0;
    for (std::int64_t first = 0; first < plan.Deals; first += plan.RoundDeals) {
        const std::int64_t deals = std::min(plan.RoundDeals, plan.Deals - first);
        total += StreamPartOf(first, deals, plan.Threads, stream).Count;
    }
    return total;
}

namespace {

// One snapshot for each round that a stream may run ahead of the merge.
constexpr int SnapshotCount = RoundsAhead;

// One stream's totals so far and its totals at the end of its latest rounds. Aligned apart,
// so that the counting of one stream never shares a cache line with another's.
struct alignas(64) StreamTotals {
    RunTotals Totals;
    std::array<RunTotals, SnapshotCount> Snapshots; // round r in Snapshots[r % SnapshotCount]
};

struct RunState {
    RunState(const RunPlan& plan, const DealsFunction& deals, std::int64_t rounds)
        : Plan(plan), Deals(deals), Streams(static_cast<std::size_t>(plan.Threads)),
          RoundsDone(static_cast<std::size_t>(plan.Threads)),
          Busy(static_cast<std::size_t>(plan.Threads)), RoundsToPlay(rounds) {}

    const RunPlan& Plan;
    const DealsFunction& Deals;
    std::vector<StreamTotals> Streams;

    std::mutex Lock;
    std::condition_variable Changed;
    std::vector<std::int64_t> RoundsDone; // per stream
    std::vector<char> Busy;               // per stream: a thread is playing its next part
    std::int64_t RoundsMerged = 0;
    std::int64_t RoundsToPlay; // lowered when the run stops early
    std::exception_ptr Failure;
};

std::int64_t RoundFirst(const RunState& run, std::int64_t round) {
    return round * run.Plan.RoundDeals;
}

std::int64_t RoundSize(const RunState& run, std::int64_t round) {
    return std::min(run.Plan.RoundDeals, run.Plan.Deals - RoundFirst(run, round));
}

constexpr int NoStream = -1;
constexpr int RunOver = -2;

// Under the lock: the stream whose next part a thread may play now, the one furthest behind
// first, so that all streams keep the same pace; NoStream when every such part is being
// played or waits for the merge; RunOver when nothing is left to play.
int NextStream(const RunState& run) {
    int chosen = RunOver;
    for (std::size_t s = 0; s < run.Streams.size(); ++s) {
        const std::int64_t round = run.RoundsDone[s];
        if (round >= run.RoundsToPlay) continue;
        if (chosen == RunOver) chosen = NoStream;
        // The snapshot slot of the round is free once the round that used it is merged.
        if (run.Busy[s] || round - run.RoundsMerged >= SnapshotCount) continue;
        if (chosen < 0 || round < run.RoundsDone[static_cast<std::size_t>(chosen)]) {
            chosen = static_cast<int>(s);
        }
    }
    return chosen;
}

// A thread plays whichever stream's next part is due, until the run is over.
void Work(RunState& run) {
    for (;;) {
        int stream;
        std::int64_t round;
        {
            std::unique_lock lock(run.Lock);
            run.Changed.wait(lock, [&] { return NextStream(run) != NoStream; });
            stream = NextStream(run);
            if (stream == RunOver) return;
            run.Busy[static_cast<std::size_t>(stream)] = true;
            round = run.RoundsDone[static_cast<std::size_t>(stream)];
        }
        StreamTotals& totals = run.Streams[static_cast<std::size_t>(stream)];
        try {
            const StreamPart part = StreamPartOf(RoundFirst(run, round), RoundSize(run, round),
                                                 run.Plan.Threads, stream);
            if (part.Count > 0) run.Deals(stream, part.First, part.Count, totals.Totals);
        } catch (...) {
            std::lock_guard lock(run.Lock);
            if (!run.Failure) run.Failure = std::current_exception();
            run.RoundsToPlay = 0;
            run.Changed.notify_all();
            return;
        }
        totals.Snapshots[static_cast<std::size_t>(round % SnapshotCount)] = totals.Totals;
        {
            std::lock_guard lock(run.Lock);
            run.RoundsDone[static_cast<std::size_t>(stream)] = round + 1;
            run.Busy[static_cast<std::size_t>(stream)] = false;
        }
        run.Changed.notify_all();
    }
}

enum class RoundWait { Finished, Failed, Stopped };

// Waits until every stream has finished the round, or the run failed, or `wait` (when given)
// returned false.
RoundWait AwaitRound(RunState& run, std::int64_t round, const WaitFunction& wait) {
    const auto over = [&] {
        return run.Failure ||
               std::ranges::all_of(run.RoundsDone, [&](std::int64_t done) { return done > round; });
    };
    std::unique_lock lock(run.Lock);
    if (wait) {
        while (!over()) {
            lock.unlock();
            if (!wait()) return RoundWait::Stopped;
            lock.lock();
        }
    } else {
        run.Changed.wait(lock, over);
    }
    return run.Failure ? RoundWait::Failed : RoundWait::Finished;
}

RunTotals MergedRound(const RunState& run, std::int64_t round) {
    RunTotals merged{};
    for (const StreamTotals& stream : run.Streams) {
        MergeRunTotals(merged, stream.Snapshots[static_cast<std::size_t>(round % SnapshotCount)]);
    }
    return merged;
}

void StopAfter(RunState& run, std::int64_t rounds) {
    {
        std::lock_guard lock(run.Lock);
        run.RoundsToPlay = std::min(run.RoundsToPlay, rounds);
    }
    run.Changed.notify_all();
}

} // namespace

RunTotals ParallelRun(const RunPlan& plan, const DealsFunction& deals,
                      const ProgressFunction& progress, const WaitFunction& wait) {
    const std::int64_t rounds = (plan.Deals + plan.RoundDeals - 1) / plan.RoundDeals;
    RunState run(plan, deals, rounds);
    RunTotals result{};
    {
        std::vector<std::jthread> workers;
        workers.reserve(static_cast<std::size_t>(plan.Threads));
        // Whatever ends this block early (a thread that cannot be started, a progress
        // function that throws), the threads already running stop before they are joined.
        struct StopOnExit {
            RunState& Run;
            ~StopOnExit() { StopAfter(Run, 0); }
        } stopOnExit{run};
        for (int t = 0; t < plan.Threads; ++t) workers.emplace_back(Work, std::ref(run));

        for (std::int64_t round = 0; round < rounds; ++round) {
            const RoundWait waited = AwaitRound(run, round, wait);
            if (waited == RoundWait::Stopped) StopAfter(run, round);
            if (waited != RoundWait::Finished) break;
            result = MergedRound(run, round);
            {
                std::lock_guard lock(run.Lock);
                run.RoundsMerged = round + 1;
            }
            run.Changed.notify_all();
            const std::int64_t played = RoundFirst(run, round) + RoundSize(run, round);
            if (progress && !progress({played, plan.Deals, result})) {
                StopAfter(run, round + 1);
                break;
            }
        }
    }
    if (run.Failure) std::rethrow_exception(run.Failure);
    return result;
}

std::uint64_t StreamSeed(std::uint64_t seed, int stream) {
    std::uint64_t state = seed ^ (0xD1B54A32D192ED03u * static_cast<std::uint64_t>(stream + 1));
    return SplitMix64(state);
}

Deck StreamDeck(std::uint64_t seed, int stream) {
    Deck deck = GameDeck;
    SeedRandom(deck.Random, StreamSeed(seed, stream));
    return deck;
}

namespace {

// A stream's own deck and deal results, aligned apart like its totals.
struct alignas(64) StreamDeal {
    varnix::Deck Deck;
    DealResults Results;
};

} // namespace

RunTotals SampleRun(const RunPlan& plan, std::uint64_t seed, const ProgressFunction& progress) {
    std::vector<StreamDeal> decks(static_cast<std::size_t>(plan.Threads));
    for (int s = 0; s < plan.Threads; ++s)
        decks[static_cast<std::size_t>(s)].Deck = StreamDeck(seed, s);
    const DealsFunction play = [&](int stream, std::int64_t, std::int64_t count,
                                   RunTotals& totals) {
        StreamDeal& deal = decks[static_cast<std::size_t>(stream)];
        for (std::int64_t i = 0; i < count; ++i) {
            PlayDealOn(deal.Deck, deal.Results, totals.Totals);
            TallyPotShares(deal.Results, totals);
        }
    };
    return ParallelRun(plan, play, progress);
}

} // namespace varnix
