// Equity over the next street: the figures of every river card against a count by hand of every
// deal, their mean against the exact run's equity, boards drawn at random against every board,
// and the same figures on any number of threads, with and without the suit symmetry.
#include "analysis/street_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/card_list.h"
#include "analysis/hand_range_text.h"
#include "engine/best_hands.h"

namespace varnix {
namespace {

// Players 1, 2, ... with these hands (cards, "-" for an open one, or ranges) on this board.
DealSetup SetupOf(const std::vector<std::string>& hands, const char* board) {
    SetupDraft draft;
    draft.Players = static_cast<int>(hands.size());
    for (int p = 1; p <= draft.Players; ++p) {
        const std::string& given = hands[static_cast<std::size_t>(p - 1)];
        std::string bad;
        SeatDraft& seat = draft.Seats[p];
        seat.Origin = "hand " + std::to_string(p);
        if (const auto cards = ParseCardList(given, bad); cards && cards->size() <= 3) {
            for (std::size_t k = 0; k < cards->size(); ++k) seat.Cards[k] = (*cards)[k];
        } else {
            seat.Range = given;
        }
    }
    std::string bad;
    const auto cards = ParseCardList(board, bad);
    for (std::size_t c = 0; c < cards->size(); ++c) {
        draft.Board[static_cast<int>(c) + 1] = (*cards)[c];
    }
    draft.BoardOrigin = "--board";
    auto built = BuildDealSetup(draft);
    EXPECT_TRUE(built) << built.Reason;
    return built ? *built : DealSetup{};
}

RunRequest Request(RunMode mode, int threads, bool suitSymmetry = true, std::int64_t deals = 0) {
    RunRequest request;
    request.Mode = mode;
    request.Threads = threads;
    request.SuitSymmetry = suitSymmetry;
    request.Deals = deals;
    request.Seed = 11;
    return request;
}

StreetAnalysis Analysed(const DealSetup& setup, const RunRequest& request) {
    auto analysis = AnalyseStreet(setup, request);
    EXPECT_TRUE(analysis) << analysis.Reason;
    return analysis ? *analysis : StreetAnalysis{};
}

// Each player's equity in per cent over every deal of the setup.
std::vector<double> ExactEquities(const DealSetup& setup) {
    auto run = PlayRequest(setup, Request(RunMode::Exact, 2));
    EXPECT_TRUE(run) << run.Reason;
    std::vector<double> equities;
    for (int p = 1; p <= setup.Players; ++p) {
        equities.push_back(100.0 * static_cast<double>(run->Totals.PotShares[p]) /
                           static_cast<double>(run->Totals.Totals.DealsDone * PotUnits));
    }
    return equities;
}

// The figures of a river street counted by hand: the fixed hands, player 2's hands (all of the
// cards left, or his range's) on each river card, every deal's best hands and winners.
std::vector<StreetPlayer> CountedRiver(const DealSetup& setup) {
    const int players = setup.Players;
    int river = 0;
    while (setup.Board[river + 1].Rank != 0) ++river;
    ++river;
    std::vector<StreetPlayer> counted(static_cast<std::size_t>(players));
    std::vector<std::array<double, 3>> sums(static_cast<std::size_t>(players)); // equity, best
    double weights = 0;
    for (const Card& card : setup.Deck) {
        OneBased<Card, 5> board = setup.Board;
        board[river] = card;
        PreparedBoard prepared{};
        PrepareBoard(board, prepared);
        std::int64_t deals = 0;
        std::vector<std::int64_t> shares(static_cast<std::size_t>(players));
        const auto deal = [&](const HandCards& second) {
            std::vector<HandStrength> strength;
            for (int p = 1; p <= players; ++p) {
                const Card* hole = p == 2 ? second.data() : setup.Hole[p].data();
                strength.push_back(BestHandOf(prepared, hole).Strength);
            }
            const HandStrength top = *std::ranges::max_element(strength);
            const auto winners = std::ranges::count(strength, top);
            for (std::size_t p = 0; p < strength.size(); ++p) {
                if (strength[p] == top) shares[p] += PotUnits / winners;
            }
            ++deals;
        };
        const std::uint64_t out = std::uint64_t{1} << CardCode(card);
        for (int h = 0; h < HandCount; ++h) {
            const std::uint64_t codes = CodesOf(static_cast<HandIndex>(h));
            if ((codes & out) != 0) continue;
            bool dealable = true;
            for (std::uint64_t rest = codes; rest != 0; rest &= rest - 1) {
                const Card held = CardOfCode(std::countr_zero(rest));
                dealable = dealable && std::ranges::any_of(setup.Deck, [&](const Card& c) {
                               return SameCard(c, held);
                           });
            }
            if (!dealable) continue;
            if (!setup.Ranges.empty() &&
                !std::ranges::binary_search(setup.Ranges[0].Hands, static_cast<HandIndex>(h))) {
                continue;
            }
            deal(CardsOfHand(static_cast<HandIndex>(h)));
        }
        if (deals == 0) continue;
        const std::int64_t top = *std::ranges::max_element(shares);
        weights += static_cast<double>(deals);
        for (std::size_t p = 0; p < shares.size(); ++p) {
            const double equity = static_cast<double>(shares[p]) / (deals * PotUnits);
            sums[p][0] += static_cast<double>(deals) * equity;
            if (shares[p] == top) sums[p][1] += static_cast<double>(deals);
            const auto bin = std::min<std::int64_t>(9, shares[p] * 10 / (deals * PotUnits));
            counted[p].BinPercent[static_cast<std::size_t>(bin)] += static_cast<double>(deals);
            ++counted[p].BinBoards[static_cast<std::size_t>(bin)];
        }
    }
    for (std::size_t p = 0; p < counted.size(); ++p) {
        counted[p].Player = static_cast<int>(p) + 1;
        counted[p].EquityPercent = 100 * sums[p][0] / weights;
        counted[p].BestPercent = 100 * sums[p][1] / weights;
        for (double& bin : counted[p].BinPercent) bin = 100 * bin / weights;
    }
    return counted;
}

void ExpectSameFigures(const std::vector<StreetPlayer>& got,
                       const std::vector<StreetPlayer>& expected, double tolerance = 1e-9) {
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t p = 0; p < got.size(); ++p) {
        SCOPED_TRACE("player " + std::to_string(p + 1));
        EXPECT_EQ(got[p].Player, expected[p].Player);
        EXPECT_NEAR(got[p].EquityPercent, expected[p].EquityPercent, tolerance);
        EXPECT_NEAR(got[p].BestPercent, expected[p].BestPercent, tolerance);
        for (std::size_t b = 0; b < StreetBins; ++b) {
            EXPECT_NEAR(got[p].BinPercent[b], expected[p].BinPercent[b], tolerance) << "bin " << b;
            EXPECT_EQ(got[p].BinBoards[b], expected[p].BinBoards[b]) << "bin " << b;
        }
    }
}

TEST(StreetAnalysis, TheNextStreetIsTheFlopTheTurnOrTheRiver) {
    const struct {
        const char* Board;
        std::optional<Street> Next;
        int Cards;
    } cases[] = {
        {"", Street::Flop, 3},
        {"Kh", Street::Flop, 2},
        {"Kh 9s", Street::Flop, 1},
        {"Kh 9s 2d", Street::Turn, 1},
        {"- - - - 5c", Street::Flop, 2},
        {"Kh 9s 2d Tc", Street::River, 1},
        {"Kh 9s 2d Tc 5c", std::nullopt, 0},
    };
    for (const auto& given : cases) {
        const DealSetup setup = SetupOf({"As Ks 7h", "-"}, given.Board);
        EXPECT_EQ(NextStreet(setup), given.Next) << given.Board;
        EXPECT_EQ(StreetCards(setup), given.Cards) << given.Board;
    }
}

TEST(StreetAnalysis, EveryRiverCardIsCountedAsEveryDealOfItCounts) {
    // An open hand, a range (whose hands the river cards take out unevenly) and three players.
    const std::vector<std::vector<std::string>> tables = {
        {"As Ks 7h", "- - -"}, {"As Ks 7h", "AA*,KK*,QJT"}, {"As Ks 7h", "- - -", "Qd Jd 9c"}};
    for (const auto& hands : tables) {
        SCOPED_TRACE(hands[1]);
        const DealSetup setup = SetupOf(hands, "Kh 9s 2d Tc");
        const StreetAnalysis analysis = Analysed(setup, Request(RunMode::Exact, 3));
        EXPECT_EQ(analysis.Next, Street::River);
        EXPECT_TRUE(analysis.EveryBoard);
        EXPECT_EQ(analysis.Boards, static_cast<std::int64_t>(setup.Deck.size()));
        EXPECT_EQ(analysis.SampledBoards, 0);
        EXPECT_EQ(analysis.InnerError, 0);
        ExpectSameFigures(analysis.Players, CountedRiver(setup));
        const std::vector<double> equities = ExactEquities(setup);
        for (int p = 1; p <= setup.Players; ++p) {
            EXPECT_NEAR(analysis.Players[static_cast<std::size_t>(p - 1)].EquityPercent,
                        equities[static_cast<std::size_t>(p - 1)], 1e-9);
        }
    }
}

TEST(StreetAnalysis, EveryFlopOfTwoFixedHandsPlaysEveryTurnAndRiverOnEach) {
    const DealSetup setup = SetupOf({"As Ks 7h", "8h 8d 2c"}, "");
    const StreetAnalysis analysis = Analysed(setup, Request(RunMode::Exact, 4));
    EXPECT_EQ(analysis.Next, Street::Flop);
    EXPECT_EQ(analysis.Boards, 15180);
    EXPECT_EQ(analysis.ExactBoards, 15180); // no change of suits keeps both hands
    EXPECT_EQ(analysis.Totals.Totals.DealsDone, 15180 * 903);
    const std::vector<double> equities = ExactEquities(setup);
    double best = 0;
    for (const StreetPlayer& player : analysis.Players) {
        EXPECT_NEAR(player.EquityPercent, equities[static_cast<std::size_t>(player.Player - 1)],
                    1e-9);
        double bins = 0;
        std::int64_t boards = 0;
        for (std::size_t b = 0; b < StreetBins; ++b) {
            bins += player.BinPercent[b];
            boards += player.BinBoards[b];
        }
        EXPECT_NEAR(bins, 100, 1e-9);
        EXPECT_EQ(boards, 15180);
        best += player.BestPercent;
    }
    // Heads-up, the one above the other on every flop but those where they stand level.
    EXPECT_GE(best, 100 - 1e-9);
}

TEST(StreetAnalysis, TheSuitSymmetryAndTheThreadsChangeNoFigure) {
    // Spades and hearts are held: diamonds and clubs may change places.
    const DealSetup setup = SetupOf({"As Ks 7s", "Ah - -"}, "Kh 9s 2s");
    const StreetAnalysis whole = Analysed(setup, Request(RunMode::Exact, 1, false));
    const StreetAnalysis classes = Analysed(setup, Request(RunMode::Exact, 3, true));
    EXPECT_EQ(whole.BoardsPlayed, 45);
    EXPECT_LT(classes.BoardsPlayed, 45);
    EXPECT_EQ(classes.Boards, 45);
    ExpectSameFigures(classes.Players, whole.Players);

    const RunRequest drawn = Request(RunMode::Sampled, 1, true, 400000);
    RunRequest onThreads = drawn;
    onThreads.Threads = 3;
    const StreetAnalysis one = Analysed(setup, drawn);
    const StreetAnalysis three = Analysed(setup, onThreads);
    ExpectSameFigures(three.Players, one.Players, 0);
    EXPECT_EQ(three.Totals.Totals.DealsDone, one.Totals.Totals.DealsDone);
}

TEST(StreetAnalysis, BoardsDrawnAtRandomComeNearEveryBoard) {
    const DealSetup setup = SetupOf({"As Ks 7h", "AA*,KK*,QQ*"}, "Kh 9s 2d");
    const StreetAnalysis every = Analysed(setup, Request(RunMode::Exact, 3));
    const StreetAnalysis drawn = Analysed(setup, Request(RunMode::Sampled, 3, true, 2000000));
    EXPECT_FALSE(drawn.EveryBoard);
    EXPECT_EQ(drawn.Boards, drawn.BoardsPlanned);
    EXPECT_EQ(drawn.InnerDeals, 1024);
    // Each drawn board's equity is a sample of 1024 deals or exact: the mean is within five of
    // its standard errors (at most 50 points over the root of the boards) of the exact one.
    const double error = 50 / std::sqrt(static_cast<double>(drawn.Boards));
    for (std::size_t p = 0; p < 2; ++p) {
        EXPECT_NEAR(drawn.Players[p].EquityPercent, every.Players[p].EquityPercent, 5 * error);
        EXPECT_NEAR(drawn.Players[p].BestPercent, every.Players[p].BestPercent, 5 * error);
    }
}

TEST(StreetAnalysis, BoardsTooLargeToPlayExactlyAreSampledAndSaySo) {
    // Two open hands on a flop: every turn card has over 10^10 deals.
    const DealSetup setup = SetupOf({"As Ks 7h", "-", "-"}, "Kh 9s 2d");
    const StreetAnalysis analysis = Analysed(setup, Request(RunMode::Exact, 3));
    EXPECT_EQ(analysis.ExactBoards, 0);
    EXPECT_EQ(analysis.SampledBoards, analysis.BoardsPlayed);
    EXPECT_EQ(analysis.InnerDeals, StreetBoardDeals);
    EXPECT_EQ(analysis.Totals.Totals.DealsDone, analysis.BoardsPlayed * StreetBoardDeals);
    EXPECT_GT(analysis.InnerError, 0.1);
    EXPECT_LT(analysis.InnerError, 50 / std::sqrt(double{StreetBoardDeals}));
    // The exact weights and the sampled equities: the mean is near a large sampled run's.
    RunRequest many = Request(RunMode::Sampled, 3, true, 2000000);
    auto run = PlayRequest(setup, many);
    ASSERT_TRUE(run);
    const double equity = 100.0 * static_cast<double>(run->Totals.PotShares[1]) /
                          static_cast<double>(run->Totals.Totals.DealsDone * PotUnits);
    EXPECT_NEAR(analysis.Players[0].EquityPercent, equity, 0.5);
}

TEST(StreetAnalysis, RefusedWithoutAStreetOrASecondPlayer) {
    const struct {
        std::vector<std::string> Hands;
        const char* Board;
        StreetRefusal Refusal;
        const char* Reason;
    } cases[] = {
        {{"As Ks 7h", "-"},
         "Kh 9s 2d Tc 5c",
         StreetRefusal::BoardComplete,
         "the board is complete: no street is left to come"},
        {{"As Ks 7h"}, "", StreetRefusal::OnePlayer, "with one player no wins are counted"},
        {{"AhAd*", "AhAc*"},
         "",
         StreetRefusal::Ranges,
         "every way of dealing the ranges gives a card twice"},
    };
    for (const auto& given : cases) {
        const DealSetup setup = SetupOf(given.Hands, given.Board);
        EXPECT_EQ(PlanStreet(setup, Request(RunMode::Sampled, 1, true, 1000)).Refusal,
                  given.Refusal);
        const auto refused = AnalyseStreet(setup, Request(RunMode::Sampled, 1, true, 1000));
        EXPECT_FALSE(refused);
        EXPECT_EQ(refused.Reason, given.Reason);
    }
}

} // namespace
} // namespace varnix
