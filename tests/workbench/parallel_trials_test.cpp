// Display mode 4 on several threads: the deal target met exactly, the totals merged exactly
// (the same totals as the parallel runner's sampled run of the same plan), and every key of a
// run answered between blocks as on one thread: F1, Space, Ins, Del, ±. Keys are held back
// until a deal count, and a stretch on threads sees them only after a whole block, so the
// deal counts below are whole blocks of TrialsBlockDeals deals.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <string>
#include <vector>

#include "dialogues/file_name_entry.h"
#include "engine/best_hands.h"
#include "engine/deal.h"
#include "engine/deal_blocks.h"
#include "engine/parallel_run.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "numbers/number_format.h"
#include "platform/headless_backend.h"
#include "results/results_file.h"
#include "tests/support/engine_setup.h"
#include "tests/support/live_setup.h"
#include "tests/support/terminal_relay.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/check_marks.h"
#include "workbench/live_panels.h"
#include "workbench/message_line.h"
#include "workbench/parallel_trials.h"
#include "workbench/run_control.h"
#include "workbench/run_state.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

constexpr std::int64_t Block = TrialsBlockDeals;

// The deals of the first whole blocks that reach `deals`.
std::int32_t WholeBlocksTo(std::int64_t deals) {
    return static_cast<std::int32_t>((deals + Block - 1) / Block * Block);
}

using test::SameTotals;

// The rules that every results file obeys: the combos add up to the categories, the winning
// hands to the wins, each player's hands to the deals and his wins and losses too (with more
// than one player), nothing for players who are out, and balances that sum to zero.
::testing::AssertionResult ConsistentTotals(const Totals& t, int players) {
    double balance = 0;
    for (int p = 1; p <= PlayerMax; ++p) {
        const std::int64_t deals = p <= players ? t.DealsDone : 0;
        std::int64_t won = 0, resulted = 0;
        for (int h = 1; h <= CategoryCount; ++h) {
            std::int64_t comboWon = 0, comboResulted = 0;
            for (int q = 1; q <= ComboCount; ++q) {
                comboWon += t.ComboWinning[p][q][h];
                comboResulted += t.ComboResultant[p][q][h];
            }
            if (comboWon != t.WinningHands[h][p] || comboResulted != t.ResultantHands[h][p])
                return ::testing::AssertionFailure() << "combos of player " << p;
            won += t.WinningHands[h][p];
            resulted += t.ResultantHands[h][p];
        }
        if (won != t.Wins[p]) return ::testing::AssertionFailure() << "wins of player " << p;
        if (resulted != deals) return ::testing::AssertionFailure() << "hands of player " << p;
        const std::int64_t decided = std::int64_t{t.Wins[p]} + t.Losses[p];
        if (decided != (players > 1 ? deals : 0))
            return ::testing::AssertionFailure() << "wins and losses of player " << p;
        balance += t.Balance[p];
    }
    if (std::abs(balance) > 1e-6)
        return ::testing::AssertionFailure() << "balances sum to " << balance;
    return ::testing::AssertionSuccess();
}

class ParallelTrials : public testing::WorkbenchTest {
protected:
    void SetUp() override {
        WorkbenchTest::SetUp();
        UseThreads(3);
    }

    void UseThreads(int threads) {
        DisplayMode = DisplayModes::EveryFiftieth;
        TrialsThreads = threads;
    }

    // GameDeck as a run started now finds it: built on entering the trials screen from the
    // fixed seed, the fixed cards taken out.
    static Deck DeckAtRunStart() {
        BuildDeck();
        test::Synchronise();
        return GameDeck;
    }

    // What the runner's sampled run gives for the next stretch's plan and seed, drawn from
    // `deck`'s generator as the stretch draws it.
    static Totals SampledStretch(Deck& deck, std::int64_t deals) {
        const std::uint64_t seed = NextWord(deck.Random);
        GameDeck = deck;
        Totals totals{};
        MergeTotals(totals, test::LiveSampleRun({TrialsThreads, deals, Block}, seed, {}).Totals);
        return totals;
    }

    // The last deal of block `block` of a stretch from `deck`, its best hands kept.
    static DealResults LastDealOfBlock(Deck deck, std::int64_t block) {
        const std::uint64_t seed = NextWord(deck.Random);
        GameDeck = deck;
        const BlockSetup setup = test::LiveBlockSetup();
        Deck blockDeck = BlockDeck(setup, seed, block);
        RunTotals totals{};
        DealResults last{};
        PlayBlock(setup, blockDeck, Block, totals, &last);
        KeepBestHands(last);
        return last;
    }

    // Whether the frame shows a check mark in slot s.
    static bool Marked(const testing::ScreenFrame& frame, int s) {
        return frame.Cells[CardSlots[s].Y][CardSlots[s].X + 3].Char == CheckMark;
    }

    // The frame's marks are those of player p's best hand in `deal`, and no others.
    static void ExpectMarksOf(const testing::ScreenFrame& frame, int p, const DealResults& deal) {
        const auto inBestHand = [&](const Card& card) {
            for (const Card& best : deal.WorkHands[p])
                if (best == card) return true;
            return false;
        };
        EXPECT_EQ(CheckMarks(frame), 5);
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(Marked(frame, HoleSlot(p, k)), inBestHand(SetupHands[p][k])) << p << k;
        for (int c = 1; c <= 5; ++c)
            EXPECT_EQ(Marked(frame, BoardSlot + c), inBestHand(deal.Board[c])) << p << " " << c;
    }
};

TEST_F(ParallelTrials, TheTargetIsMetExactlyAndTheTotalsAreTheRunnersOwn) {
    const struct {
        int Threads, Players;
        std::int32_t Target;
    } cases[] = {{1, 6, 2 * Block + 7},  // one thread plays blocks too
                 {2, 10, 1},             // one block of one deal
                 {3, 4, 2},              // fewer deals than threads
                 {4, 2, 3 * Block + 5},  // whole blocks and a few deals more
                 {8, 10, 20000},         // fewer blocks than threads
                 {5, 1, 2 * Block - 1}}; // one player: no wins or losses
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Threads);
        ResetState(99);
        UseThreads(c.Threads);
        UsePlayers(c.Players);
        DealsTarget = c.Target;
        Deck deck = DeckAtRunStart();
        Press(KeyF1);
        Press('k'); // the limit message
        RunWorkbench();

        EXPECT_EQ(DealsDone, c.Target);
        ASSERT_GE(Keys.Frames.size(), 2u);
        EXPECT_EQ(Shown(1).Text(4, 25, 38), "Maximum deals completed. Clear totals!");
        EXPECT_EQ(Shown(1).Text(3, 8, 10), FormatInteger(c.Target, 10).View());
        EXPECT_EQ(TextAt(1, 25, 78), KeyLegendText);
        EXPECT_TRUE(ConsistentTotals(GameTotals, c.Players));
        const Totals played = GameTotals;
        EXPECT_TRUE(SameTotals(played, SampledStretch(deck, c.Target)));
    }
}

TEST_F(ParallelTrials, ALaterRunAddsItsDealsToTheDealsBefore) {
    UsePlayers(3);
    DealsTarget = 10000;
    Deck deck = DeckAtRunStart();
    Press(KeyF1);
    Press('k');
    Press(KeyEnter);
    Type("30000");
    Press(KeyEnter);
    Press(KeyF1);
    Press('k');
    RunWorkbench();

    ASSERT_EQ(DealsDone, 30000);
    const Totals played = GameTotals;
    Totals expected = SampledStretch(deck, 10000);
    MergeTotals(expected, SampledStretch(deck, 20000));
    EXPECT_TRUE(SameTotals(played, expected));
}

class ParallelTrialsSaved : public ParallelTrials {
protected:
    void SetUp() override {
        ParallelTrials::SetUp();
        Tree.Open();
    }
    void TearDown() override {
        Tree.Close();
        ParallelTrials::TearDown();
    }

    testing::ResultsTree Tree;
};

TEST_F(ParallelTrialsSaved, FOneMidRunLeavesConsistentTotalsThatASaveKeeps) {
    UseThreads(4);
    UsePlayers(6);
    Press(KeyF1);
    Press(KeyF1, 50000); // seen after the block that passes 50000 deals
    Press(KeyF2);
    Press(KeyEnter); // the name offered
    RunWorkbench();

    const std::int32_t deals = WholeBlocksTo(50000);
    ASSERT_EQ(DealsDone, deals);
    const auto& stopping = Shown(1); // the run's screen when F1 was read
    EXPECT_EQ(stopping.Deals, deals);
    EXPECT_EQ(stopping.Text(3, 8, 10), FormatInteger(deals, 10).View());
    for (int p = 1; p <= 5; ++p) {
        const int x = PanelColumn(p);
        EXPECT_EQ(stopping.Text(x, 20, 10), FormatInteger(Wins[p], 10).View()) << p;
        EXPECT_EQ(stopping.Text(x, 21, 10), FormatInteger(Losses[p], 10).View()) << p;
    }
    EXPECT_TRUE(ConsistentTotals(GameTotals, 6));

    const Totals saved = GameTotals;
    ClearTotals();
    ASSERT_TRUE(ReadResultsFile(CurrentResultsFile));
    EXPECT_TRUE(SameTotals(GameTotals, saved));
    EXPECT_TRUE(ConsistentTotals(GameTotals, 6));
}

TEST_F(ParallelTrials, SpacePausesWithTheMergedTotalsAndTheRunGoesOn) {
    UsePlayers(2);
    Press(KeyF1);
    Press(' ', 1);
    Press('q');
    Press(KeyF1, 0);
    RunWorkbench();

    const auto& pause = Shown(2);
    EXPECT_EQ(pause.Deals, Block);
    EXPECT_EQ(pause.Text(1, 25, 19), " Any key continues ");
    EXPECT_EQ(pause.Text(3, 8, 10), FormatInteger(Block, 10).View());
    EXPECT_EQ(std::stoi(pause.Text(6, 20, 10)) + std::stoi(pause.Text(6, 21, 10)), Block);
    // After the key the run goes on, with its status line, for another block.
    EXPECT_EQ(Shown(3).Text(2, 25, 54), RunStatusText);
    EXPECT_EQ(DealsDone, 2 * Block);
    EXPECT_TRUE(ConsistentTotals(GameTotals, 2));
}

TEST_F(ParallelTrials, MinusShowsTheResultantHandsOfTheNextBlocks) {
    UsePlayers(4);
    Press(KeyF1);
    Press('-', 1);           // the resultant hands of player 4
    Press(KeyF1, 1 + Block); // after a block of the next stretch
    RunWorkbench();

    const auto& running = Shown(2);
    const std::int64_t deals = 2 * Block;
    ASSERT_EQ(running.Deals, deals);
    EXPECT_EQ(running.Text(43, 24, 11), "Player #  4");
    std::int64_t hands = 0;
    for (int row = 20; row <= 24; ++row) hands += std::stoll(running.Text(19, row, 10));
    for (int row = 20; row <= 23; ++row) hands += std::stoll(running.Text(59, row, 10));
    EXPECT_EQ(hands, deals);
    const double nothing = static_cast<double>(ResultantHands[1][4]) / DealsDone * 100;
    EXPECT_EQ(running.Text(69, 23, 6), FormatReal(nothing, 6, 2).View());
}

TEST_F(ParallelTrials, InsGoesOnDealByDealInDisplayModeOne) {
    UsePlayers(3);
    Press(KeyF1);
    Press(KeyIns, 1);
    Press(' ', static_cast<std::int32_t>(Block + 2));
    Press('q');
    Press(KeyF1, 0);
    RunWorkbench();

    EXPECT_EQ(DisplayMode, DisplayModes::DealtCards);
    EXPECT_EQ(Shown(1).Deals, Block); // Ins, read after the first block
    const auto& paused = Shown(3);
    EXPECT_EQ(paused.Deals, Block + 2);
    for (int s = 1; s <= 9; ++s) EXPECT_NE(SlotText(paused, s), "    ") << s;
    for (int s = 31; s <= 35; ++s) EXPECT_NE(SlotText(paused, s), "    ") << s;
    EXPECT_NE(paused.Text(HandNameColumn(1), HandNameRow(1), 10), std::string(10, ' '));
    EXPECT_EQ(DealsDone, Block + 3);
    EXPECT_TRUE(ConsistentTotals(GameTotals, 3));
}

TEST_F(ParallelTrials, SingleStepMarksTheLastDealOfTheThreads) {
    UsePlayers(3);
    const char* holes[] = {"As Kd 7c", "Qh Qc 4s", "9d 8d 2h"};
    for (int p = 1; p <= 3; ++p) {
        for (int k = 1; k <= 3; ++k) {
            PlaceCard(HoleSlot(p, k), std::string_view(holes[p - 1]).substr(3 * (k - 1), 2));
        }
    }
    const Deck deck = DeckAtRunStart();
    Press(KeyF1);
    Press(KeyDel, 1);
    Press('+');    // marks of player 2 on the same deal
    Press(KeyDel); // one more deal, on this thread
    Press('x');    // resumes
    Press(KeyF1, 0);
    RunWorkbench();

    // The deal played last is the last one of the first block.
    const DealResults last = LastDealOfBlock(deck, 0);
    EXPECT_EQ(Shown(2).Deals, Block);
    ExpectMarksOf(Shown(2), 1, last);
    ExpectMarksOf(Shown(3), 2, last);
    EXPECT_EQ(Shown(4).Deals, Block + 1);
    EXPECT_EQ(CheckMarks(Shown(4)), 5);
    EXPECT_EQ(DealsDone, 2 * Block + 1);
    EXPECT_TRUE(ConsistentTotals(GameTotals, 3));
}

TEST_F(ParallelTrials, TheOtherDisplayModesStayDealByDeal) {
    for (DisplayModes mode :
         {DisplayModes::DealtCards, DisplayModes::Figures, DisplayModes::Counts}) {
        ResetState(5);
        UseThreads(4);
        DisplayMode = mode;
        Press(KeyF1);
        Press(KeyF1, 5);
        RunWorkbench();
        EXPECT_EQ(DealsDone, 5) << int(mode);
    }
}

// A terminal in front of the recorder that notes, at every poll of the keyboard, the
// terminal's clock and whether the deals line and player 1's counts show the totals.
class PollLog final : public testing::TerminalRelay {
public:
    using TerminalRelay::TerminalRelay;

    bool KeyReady() override {
        Polls.push_back(Inner.Milliseconds());
        const auto shows = [](int x, int y, std::int32_t value) {
            return platform::ScreenRowCodes(y).substr(x - 1, 10) == FormatInteger(value, 10).View();
        };
        Agreeing &= shows(3, DealsRow, DealsDone) && shows(PanelColumn(1), 20, Wins[1]) &&
                    shows(PanelColumn(1), 21, Losses[1]);
        return Inner.KeyReady();
    }

    std::vector<std::int64_t> Polls; // the clock at each poll
    bool Agreeing = true;
};

TEST_F(ParallelTrials, TheKeyboardIsPolledEveryMillisecondOfTheTerminalsClock) {
    PollLog log{Keys};
    platform::UseTerminal(log);
    Press(KeyF1);
    Press(KeyF1, 90000);
    RunWorkbench();
    platform::UseTerminal(Keys);

    ASSERT_EQ(DealsDone, WholeBlocksTo(90000));
    ASSERT_FALSE(log.Polls.empty());
    std::int64_t longest = 0;
    for (std::size_t i = 1; i < log.Polls.size(); ++i)
        longest = std::max(longest, log.Polls[i] - log.Polls[i - 1]);
    EXPECT_LE(longest, 20);
    EXPECT_TRUE(log.Agreeing);
}

// The runner's wait: called while the calling thread waits for a block; false stops the run
// with the blocks added so far, whatever the threads have played beyond them.
TEST(RunnerWait, AFalseWaitStopsAfterTheBlocksAddedSoFar) {
    for (const std::int64_t stopBlock : {0, 1, 3}) {
        SCOPED_TRACE(stopBlock);
        std::atomic<bool> released{false};
        std::int64_t merged = 0;
        int waitsAfterStop = 0;
        bool stopped = false;
        // The block at which the run is to stop is held until the wait has stopped it.
        const BlockFunction deals = [&](int, const RunBlock& block, RunTotals& totals) {
            if (block.Number == stopBlock) released.wait(false);
            totals.Totals.DealsDone += block.Count;
        };
        const ProgressFunction progress = [&](const RunProgress& p) {
            merged = p.DealsPlayed;
            return true;
        };
        const WaitFunction wait = [&] {
            if (stopped) ++waitsAfterStop;
            if (merged < stopBlock * 100) return true;
            stopped = true;
            released = true;
            released.notify_all();
            return false;
        };
        const RunTotals totals = ParallelRun({2, 1000, 100}, deals, progress, wait);
        EXPECT_EQ(totals.Totals.DealsDone, stopBlock * 100);
        EXPECT_EQ(merged, stopBlock * 100);
        EXPECT_TRUE(stopped);
        EXPECT_EQ(waitsAfterStop, 0);
    }
}

TEST(RunnerWait, AWaitThatGoesOnPlaysEveryDeal) {
    const BlockFunction deals = [](int, const RunBlock& block, RunTotals& totals) {
        totals.Totals.DealsDone += block.Count;
    };
    const RunTotals totals = ParallelRun({3, 1000, 70}, deals, {}, [] { return true; });
    EXPECT_EQ(totals.Totals.DealsDone, 1000);
}

} // namespace
} // namespace varnix
