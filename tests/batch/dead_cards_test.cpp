// Dead cards: taken on the command line, checked against every fixed card and against the cards
// the open positions need, kept out of every deal, sampled or exact, and refused with --save,
// since a results file cannot hold them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/card_list.h"
#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "engine/deck.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using test::RunBatch;

class DeadCards : public testing::DosTree {};

TEST_F(DeadCards, AreRefusedWhereTheyClashAndNothingIsPlayedOrWritten) {
    ASSERT_EQ(
        RunBatch({"--players", "2", "--hole", "2=Qd", "--deals", "0", "--save", "TWO.PKR"}).Exit,
        ExitOk);
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    const std::vector<Case> cases{
        {{"--dead", "As -"}, "--dead: '-' in 'As -' is not a card"},
        {{"--dead", "As Xs"}, "--dead: 'Xs' in 'As Xs' is not a card"},
        {{"--dead", "Kc kc"}, "card Kc is given twice in --dead"},
        {{"--hole", "1=As", "--dead", "Kd As"}, "card As is given twice: --dead and --hole 1"},
        {{"--board", "2c 3c", "--dead", "3c"}, "card 3c is given twice: --dead and --board"},
        {{"--load", "TWO.PKR", "--dead", "Qd"},
         "card Qd is given twice: --dead and player 2 of TWO.PKR"},
        // Ten players and the board need 35 cards; 52 less 18 leaves 34.
        {{"--dead", "2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah 2d 3d 4d 5d 6d"},
         "not enough cards: the open positions need 35, 34 are left after the fixed and dead "
         "cards"},
        {{"--dead", "Kc", "--save", "DEAD.PKR"},
         "--save: a results file has no place for the dead cards of --dead, so the file would "
         "not hold the setup that was played; leave out one of the two"},
    };
    for (const Case& c : cases) {
        const auto result = RunBatch(c.Args);
        EXPECT_EQ(result.Exit, ExitRefused) << c.Message;
        EXPECT_EQ(result.Err, std::string("varnix-batch: ") + c.Message + "\n");
        EXPECT_EQ(result.Out, "") << c.Message;
    }
    EXPECT_FALSE(Exists("DEAD.PKR"));
    // Seventeen dead cards leave exactly the 35 that ten players and the board need.
    const auto full = RunBatch({"--dead", "2h 3h 4h 5h 6h 7h 8h 9h Th Jh Qh Kh Ah 2d 3d 4d 5d",
                                "--deals", "1000", "--threads", "2"});
    EXPECT_EQ(full.Exit, ExitOk) << full.Err;
}

TEST_F(DeadCards, LeaveTheDealablePartOfTheDeck) {
    BatchOptions options;
    std::string bad;
    options.Players = 2;
    options.Holes = {{1, *ParseCardList("As Ks 7h", bad), "--hole 1", ""}};
    options.Board = *ParseCardList("2c 3c", bad);
    options.Dead = *ParseCardList("Kd 4h Ac", bad);
    const PreparedSetup setup = test::Prepared(options);
    ASSERT_EQ(setup.Setup.Deck.size(), 52u - 3 - 2 - 3);
    for (const Card& card : setup.Setup.Deck) {
        for (const Card& dead : options.Dead) {
            EXPECT_FALSE(SameCard(card, dead)) << ShortCardText(dead) << " is dealable";
        }
    }
}

// Player 1 As Ks 7h against player 2 Qd Qc 4c on 2c 3c 5d 9h, every other card dead but the
// rivers given: Qh gives player 2 trips, Kd player 1 the higher pair, 8s player 2 his pair.
std::vector<std::string> RiversLeft(const std::string& rivers,
                                    const std::vector<std::string>& run) {
    const std::string kept = " As Ks 7h Qd Qc 4c 2c 3c 5d 9h " + rivers + " ";
    std::string dead;
    for (const char* rank : {"2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K", "A"}) {
        for (const char* suit : {"h", "d", "c", "s"}) {
            const std::string card = std::string(rank) + suit;
            if (kept.find(" " + card + " ") == std::string::npos) dead += card + " ";
        }
    }
    std::vector<std::string> args{"--players", "2",          "--hole",   "1=As Ks 7h",
                                  "--hole",    "2=Qd Qc 4c", "--board",  "2c 3c 5d 9h",
                                  "--dead",    dead,         "--format", "json"};
    args.insert(args.end(), run.begin(), run.end());
    return args;
}

TEST_F(DeadCards, AreNeverDealtInExactOrSampledRuns) {
    const auto exact = RunBatch(RiversLeft("Qh Kd 8s", {"--exact"}));
    ASSERT_EQ(exact.Exit, ExitOk) << exact.Err;
    const auto exactReport = test::ParseReport(exact.Out);
    EXPECT_EQ(exactReport["deals"], 3);
    EXPECT_EQ(exactReport["player_reports"][0]["wins"], 1);
    EXPECT_EQ(exactReport["player_reports"][1]["wins"], 2);
    EXPECT_EQ(exactReport["setup"]["dead"].size(), 39u);

    const auto sampled = RunBatch(RiversLeft("Qh Kd 8s", {"--deals", "30000", "--seed", "3"}));
    ASSERT_EQ(sampled.Exit, ExitOk) << sampled.Err;
    const auto report = test::ParseReport(sampled.Out);
    const int first = report["player_reports"][0]["wins"];
    const int second = report["player_reports"][1]["wins"];
    EXPECT_EQ(first + second, 30000);
    EXPECT_NEAR(first, 10000, 5 * 82); // five standard errors of 1 in 3
}

TEST_F(DeadCards, TwoCardsLeftAreDealtAtRandomAsExactly) {
    // The draw of the open cards takes either of two cards for the river, as often as the other.
    const auto exact = RunBatch(RiversLeft("Qh Kd", {"--exact"}));
    ASSERT_EQ(exact.Exit, ExitOk) << exact.Err;
    EXPECT_EQ(test::ParseReport(exact.Out)["player_reports"][0]["wins"], 1);
    const auto sampled = RunBatch(RiversLeft("Qh Kd", {"--deals", "20000", "--seed", "5"}));
    ASSERT_EQ(sampled.Exit, ExitOk) << sampled.Err;
    const auto report = test::ParseReport(sampled.Out);
    EXPECT_NEAR(report["player_reports"][0]["wins"].get<int>(), 10000, 5 * 71);
    EXPECT_EQ(report["player_reports"][1]["wins"].get<int>() +
                  report["player_reports"][0]["wins"].get<int>(),
              20000);
}

} // namespace
} // namespace varnix::batch
