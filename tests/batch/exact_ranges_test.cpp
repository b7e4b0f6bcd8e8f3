// The exact enumeration of ranges and open hands: a range's run is the sum of the runs of its
// hands, the suit symmetry changes no total, parts of the row of positions add up to the whole,
// and the counts and refusals before a run.
#include "analysis/exact_enumeration.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_main.h"
#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "tests/batch/batch_test_support.h"

namespace varnix::batch {
namespace {

// The setup of the command line that Prepare read last.
DealSetup Current;

// The setup of a command line, as varnix-batch prepares it.
void Prepare(const std::vector<std::string>& args) {
    Current = test::Prepared(test::RunOptions(args)).Setup;
}

RunTotals Exact(bool suitSymmetry, int threads = 4, bool handClasses = false) {
    const ExactEnumeration enumeration(Current, suitSymmetry, handClasses);
    return ExactRun(enumeration, threads, {});
}

// Each dealt player's hand classes add up to his deals, wins by the number of winners and
// losses.
void ExpectClassesAddUp(const RunTotals& totals, int players) {
    for (int p = 1; p <= players; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        const std::vector<std::int64_t>& classes = totals.HandClasses[p];
        if (!HandIsDealt(Current, p)) {
            EXPECT_TRUE(classes.empty());
            continue;
        }
        ASSERT_EQ(classes.size(), HandClassCounts);
        std::array<std::int64_t, OutcomeCount> outcomes{};
        for (std::size_t i = 0; i < classes.size(); ++i) outcomes[i % OutcomeCount] += classes[i];
        std::int64_t deals = 0, wins = 0, split = 0, shares = 0;
        for (int w = 0; w < OutcomeCount; ++w) {
            deals += outcomes[static_cast<std::size_t>(w)];
            if (w == 0) continue;
            wins += outcomes[static_cast<std::size_t>(w)];
            split += w > 1 ? outcomes[static_cast<std::size_t>(w)] : 0;
            shares += outcomes[static_cast<std::size_t>(w)] * (PotUnits / w);
        }
        EXPECT_EQ(deals, totals.Totals.DealsDone);
        if (players > 1) {
            EXPECT_EQ(wins, totals.Totals.Wins[p]);
        }
        EXPECT_EQ(split, totals.SplitWins[p]);
        EXPECT_EQ(shares, totals.PotShares[p]);
    }
}

std::string CardText(const Card& card) {
    return std::string(1, "?23456789TJQKA"[card.Rank]) + "?  hdcs"[card.Suit];
}

class ExactRanges : public ::testing::Test {
protected:
    void TearDown() override { varnix::test::ResetEngine(); }
};

TEST_F(ExactRanges, ARangesRunIsTheSumOfTheRunsOfItsHands) {
    // The clubs and spades of the board can change places, so the range's run uses the
    // symmetry; each hand on its own leaves no suits to exchange.
    const std::vector<std::string> setup{"AhKhQd", "-b", "2c 2s 7d"};
    std::vector<std::string> ranged = setup;
    ranged.push_back("AA*,KK*");
    Prepare(ranged);
    ASSERT_EQ(Current.Ranges.size(), 1u);
    const std::vector<HandIndex> hands = Current.Ranges[0].Hands;
    ASSERT_EQ(hands.size(), 2u * (3 * 43 + 1));
    EXPECT_EQ(ExactDealCount(Current).Deals, std::int64_t{260} * 903);
    EXPECT_GT(ExactEnumeration(Current).Symmetries(), 1);
    const RunTotals range = Exact(true);

    RunTotals sum{};
    for (HandIndex hand : hands) {
        const HandCards& cards = CardsOfHand(hand);
        std::vector<std::string> fixed = setup;
        fixed.push_back(CardText(cards[0]) + CardText(cards[1]) + CardText(cards[2]));
        Prepare(fixed);
        MergeRunTotals(sum, Exact(true, 1));
    }
    SettleBalances(sum, Current.Players);
    EXPECT_TRUE(test::SameRunTotals(range, sum));
}

TEST_F(ExactRanges, TheSuitSymmetryChangesNoTotal) {
    struct Case {
        std::vector<std::string> Args;
        int Symmetries;
    };
    const std::vector<Case> cases{
        // Diamonds, clubs and spades alike: an open hand, and a board of two open cards.
        {{"AhKhQh", "-", "-b", "2h 3h 4h"}, 6},
        // Pairs of one rank in two suits that change places, in a range and in open positions.
        {{"AdAc*,7d7c*", "Th - -", "-b", "2h 3h 4h 5s"}, 2},
        {{"AA*", "KxKy*", "-b", "2h 3h 4h 5h 6h", "--dead", "9h"}, 6},
        // Suits told apart only by the board and the dead cards.
        {{"AxAy*", "KxKyKz", "-b", "- - 2h 2d 2c", "--dead", "3s"}, 6},
    };
    for (const Case& c : cases) {
        std::string args;
        for (const std::string& arg : c.Args) args += arg + " ";
        SCOPED_TRACE(args);
        Prepare(c.Args);
        const ExactEnumeration every(Current, false), classes(Current, true);
        EXPECT_EQ(classes.Symmetries(), c.Symmetries);
        // Boards that stand for others are left out of the row; hands and open cards are
        // skipped in it.
        EXPECT_LE(classes.Positions(), every.Positions());
        // The hands tallied by suit class too: a change of suits keeps a hand's class.
        const RunTotals played = Exact(false, 4, true);
        EXPECT_EQ(played.Totals.DealsDone, ExactDealCount(Current).Deals);
        EXPECT_TRUE(test::SameRunTotals(Exact(true, 4, true), played));
        ExpectClassesAddUp(played, Current.Players);
    }
}

TEST_F(ExactRanges, PartsOfTheRowOfPositionsAddUpToTheWhole) {
    Prepare({"AdAc*", "Th - -", "QdQc*", "-b", "2h 3h 4h 5s 8d"});
    const ExactEnumeration enumeration(Current, true, true);
    const std::int64_t positions = enumeration.Positions();
    RunTotals parts{};
    // Cuts that fall anywhere: within a board, a range hand or a set of open cards.
    const std::vector<std::int64_t> cuts{
        0, 1, 7, positions / 3 + 5, positions / 2 - 11, positions - 1, positions};
    for (std::size_t i = 1; i < cuts.size(); ++i) {
        enumeration.Play({cuts[i - 1], cuts[i] - cuts[i - 1]}, parts);
    }
    SettleBalances(parts, Current.Players);
    EXPECT_TRUE(test::SameRunTotals(parts, ExactRun(enumeration, 3, {})));
}

TEST(ExactRangeCommandLine, RangesThatCannotBeDealtOrCountedAreRefusedBeforeTheRun) {
    struct Case {
        std::vector<std::string> Args;
        const char* Err;
    };
    for (const Case& c : {
             Case{{"AA*", "AA*", "AA*", "--exact"},
                  "--exact: the ranges of hand 1, hand 2 and hand 3 cannot be dealt together: "
                  "every way of dealing them gives a card twice"},
             Case{{"AsKs7h", "-", "-", "--exact"},
                  "--exact: the open cards can be dealt in 269215866279360 ways, more than the "
                  "100000000000 deals of an exact run; play random deals with --deals instead"},
             Case{{"AsKs7h", "AA*", "KK*", "QQ*", "--exact"},
                  "--exact: the open cards and ranges can be dealt in more ways than the "
                  "100000000000 deals of an exact run; play random deals with --deals instead"},
             Case{{"AsKs7h", "-", "--exact", "--save", "big.pkr"},
                  "--save: a results file holds at most 2000000000 deals, and this exact run "
                  "plays 25254771696"},
             // Random deals of ranges that seldom or never leave two hands apart: --exact is
             // named as the way on only where an exact run takes the setup.
             Case{{"AA*", "AA*", "-b", "Ah", "-n", "10"},
                  "the ranges of hand 1 and hand 2 cannot be dealt together: every way of "
                  "dealing them gives a card twice"},
             // Every hand of player 1 holds the ace of hearts, and of player 2's only one does
             // not; with three community cards fixed an exact run goes through them.
             Case{{"Ah**", "Ah**,KsQsJs", "-b", "2c3d4h", "-n", "10"},
                  "the ranges of hand 1 and hand 2 share cards so often that 61 of 65536 draws "
                  "of their hands give a deal, fewer than 1 in 1000; narrow them, or play every "
                  "deal once with --exact"},
             // With the whole board open they are too many ways for an exact run as well.
             Case{{"Ah**", "Ah**,KsQsJs", "-n", "10"},
                  "the ranges of hand 1 and hand 2 share cards so often that 54 of 65536 draws "
                  "of their hands give a deal, fewer than 1 in 1000; narrow them"},
         }) {
        const auto result = test::RunBatch(c.Args);
        EXPECT_EQ(result.Exit, ExitRefused);
        EXPECT_EQ(result.Err, std::string("varnix-batch: ") + c.Err + "\n");
        EXPECT_EQ(result.Out, "");
    }
}

TEST(ExactRangeCommandLine, ATerminalIsToldTheDealsAndTheTimeBeforeTheRun) {
    const auto run = [](std::vector<std::string> args) {
        args.insert(args.begin(), "varnix-batch");
        std::vector<const char*> argv;
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        std::ostringstream out, err;
        EXPECT_EQ(BatchMain(static_cast<int>(argv.size()), argv.data(), {out, err, true, 80, true}),
                  ExitOk);
        return err.str();
    };
    const std::string told = run({"AhKhQd", "AA*,KK*", "-b", "Kc 9s 2d 7h", "--exact", "-t", "2"});
    EXPECT_TRUE(std::regex_search(
        told, std::regex("^varnix-batch: --exact: 7140 deals, (less than a second|about [0-9]+ "
                         "(second|minute|hour)s?) on 2 threads\n")))
        << told;
    EXPECT_EQ(run({"AhKhQd", "AA*,KK*", "-b", "Kc 9s 2d 7h", "--exact", "-q"}), "");
    EXPECT_EQ(test::RunBatch({"AhKhQd", "AA*,KK*", "-b", "Kc 9s 2d 7h", "--exact"}).Err, "")
        << "no note where no progress line is drawn";
}

} // namespace
} // namespace varnix::batch
