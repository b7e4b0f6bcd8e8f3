// Ranges written as text: the hands each range matches, the refusals with their reasons, how a
// hole hand tells cards from a range, and --list-range with the setup's cards taken out.
#include "analysis/hand_range_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

// The value of an outcome, with its reason in `reason`.
template <typename T>
std::optional<T> Reasoned(Outcome<T> outcome, std::string& reason) {
    reason = outcome.Reason;
    return std::move(outcome.Value);
}

using test::CommittedHandRanking;
using test::RunBatch;

TEST(HandRanges, EachRangeMatchesTheHandsItStandsFor) {
    struct Case {
        const char* Text;
        std::size_t Hands;
    };
    for (const Case c : {
             Case{"AA*", 292},          // 288 with two aces, 4 with three
             Case{"AAA", 4},            //
             Case{"AKQ", 64},           //
             Case{"qAk", 64},           // any order, either case
             Case{"AxKxQx", 4},         // one suit
             Case{"AxKyQz", 24},        // three suits
             Case{"AxKx*", 200},        // a suited ace and king, 50 third cards each
             Case{"Ah**", 1275},        //
             Case{"A\u2665**", 1275},   // a suit symbol
             Case{"10h**", 1275},       // ten written as 10
             Case{"AHKH*", 50},         //
             Case{"As*x*x", 300},       // a variable may stand for the real suit too
             Case{"K**", 4804},         // 22,100 less the 17,296 hands without a king
             Case{"***", 22100},        //
             Case{"*x*x*x", 1144},      // 4 * (13 choose 3)
             Case{"*x*x*y", 12168},     // 4 * (13 choose 2) * 39
             Case{"*x*y*z", 8788},      // 4 * 13^3
             Case{"A[KQJ]*", 2064},     //
             Case{"A[K-J]*", 2064},     //
             Case{"[K-T][K-T]*", 4880}, // two or three of the 16 cards Ten to King
             Case{"[T-K][KQJT]*", 4880},
             Case{"[2-5A]**", 17140},  // 22,100 less the 4,960 hands of the other 32 cards
             Case{"AA*,KK*", 584},     //
             Case{" AA* , AAA ", 292}, // a union; blanks ignored
             Case{"Ah**,As**", 2500},  //
             Case{"100%", 22100},      //
             Case{"AA*,100%", 22100},  //
         }) {
        std::string reason;
        const auto range = Reasoned(ParseHandRange(c.Text, &CommittedHandRanking()), reason);
        EXPECT_EQ(range ? range->Hands.count() : 0, c.Hands) << c.Text << ": " << reason;
    }
}

TEST(HandRanges, ARefusalNamesTheItemAndWhy) {
    struct Case {
        const char* Text;
        const char* Reason;
    };
    for (const Case c : {
             Case{"", "the range is empty"},
             Case{"AA*,,KK*", "the range has an empty item"},
             Case{"AA*,", "the range has an empty item"},
             Case{"AK", "item \"AK\" has 2 ranks; an item is three ranks or N%"},
             Case{"AA*,AKQJ", "item \"AKQJ\" has 4 ranks; an item is three ranks or N%"},
             Case{"AQ?", "item \"AQ?\": \"?\" is no rank"},
             Case{"A[KQ*", "item \"A[KQ*\": \"[\" has no \"]\""},
             Case{"A[]*", "item \"A[]*\": \"[]\" holds no rank"},
             Case{"A[K-]*", "item \"A[K-]*\": \"[K-]\" is no set of ranks"},
             Case{"A[KX]*", "item \"A[KX]*\": \"[KX]\" is no set of ranks"},
             Case{"AxAx*", "item \"AxAx*\" matches no hand"},
             Case{"AsAs*", "item \"AsAs*\" matches no hand"},
             Case{"101%", "item \"101%\": give a per cent from 0 to 100"},
             Case{"-5%", "item \"-5%\": \"-5\" is no per cent in digits; give one from 0 to "
                         "100, as in 15% or 2.5%"},
             // 10 is a per cent, but not written so: the message says what is wrong with it.
             Case{"1e1%", "item \"1e1%\": \"1e1\" is no per cent in digits; give one from 0 to "
                          "100, as in 15% or 2.5%"},
             Case{"%", "item \"%\": \"\" is no per cent in digits; give one from 0 to 100, as in "
                       "15% or 2.5%"},
             Case{"A\xef*", "item \"A\\xef*\": \"\\xef\" is no rank"}, // no UTF-8: its code
             Case{"0%", "item \"0%\" matches no hand: less than half of the best class"},
         }) {
        std::string reason;
        EXPECT_FALSE(Reasoned(ParseHandRange(c.Text, &CommittedHandRanking()), reason)) << c.Text;
        EXPECT_EQ(reason, c.Reason) << c.Text;
    }
    std::string reason;
    EXPECT_FALSE(Reasoned(ParseHandRange("AA*,15%", nullptr), reason));
    EXPECT_EQ(reason, "item \"15%\" needs the hand ranking, which was not loaded");
    EXPECT_FALSE(NeedsHandRanking("AA*, KK*"));
    EXPECT_TRUE(NeedsHandRanking("AA*, 15%"));
}

TEST(HoleHands, WhatReadsAsAtMostThreeCardsIsCardsAndAnythingElseARange) {
    struct Case {
        const char* Text;
        int Cards; // -1: a range
        std::size_t Hands;
    };
    for (const Case c : {
             Case{"As Kd 2c", 3, 1}, Case{"AhKhQh", 3, 1}, // the same as the range of that one hand
             Case{"Qh - -", 3, 1275}, Case{"-", 1, 22100}, Case{"AKQ", -1, 64},
             Case{"Ah**", -1, 1275},
             Case{"AsKsQs,AhKhQh", -1, 2}, // six cards are no hole cards: two hands
         }) {
        std::string reason;
        const auto hole = Reasoned(ParseHoleHand(c.Text, nullptr), reason);
        ASSERT_TRUE(hole) << c.Text << ": " << reason;
        EXPECT_EQ(hole->Cards ? static_cast<int>(hole->Cards->size()) : -1, c.Cards) << c.Text;
        EXPECT_EQ(hole->Range.Hands.count(), c.Hands) << c.Text;
    }
    std::string reason;
    EXPECT_FALSE(Reasoned(ParseHoleHand("As Kd Qh Jh", nullptr), reason));
    EXPECT_EQ(reason, "4 cards given, a player holds 3");
    EXPECT_FALSE(Reasoned(ParseHoleHand("AKQ2", nullptr), reason));
    EXPECT_EQ(reason, "neither cards (bad card \"AKQ2\") nor a range (item \"AKQ2\" has 4 ranks; "
                      "an item is three ranks or N%)");
    EXPECT_FALSE(Reasoned(ParseHoleHand("A[KQ]", nullptr), reason));
    EXPECT_EQ(reason, "item \"A[KQ]\" has 2 ranks; an item is three ranks or N%");
    // Nothing given is no random hand: a script's unset variable would pass for one.
    for (const char* empty : {"", "   ", ",", " , \t"}) {
        EXPECT_FALSE(Reasoned(ParseHoleHand(empty, nullptr), reason)) << '"' << empty << '"';
        EXPECT_EQ(reason, "no cards and no range given; a random hand is \"-\"");
    }
}

// The listing tests run with the committed ranking stored under the name the program looks for.
// The base class's SetUp runs before that file is made, and a test that wants no ranking has to
// remove it.
class RangeListing : public varnix::testing::DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeFile(std::string(HandRankingFileName), test::CommittedHandRankingText());
    }
};

// The class count falls when a class loses its last hand: with one ace dead AA* keeps its 25
// classes, with two gone the three aces fall away and 24 remain.
TEST_F(RangeListing, TheSetupsFixedAndDeadCardsAreTakenOut) {
    // Writes the setup that the case with --load reads: three players, the third holding two aces,
    // no deals played. That case means nothing without the file, hence the ASSERT.
    ASSERT_EQ(
        RunBatch({"--players", "3", "--hole", "3=Ah Ad", "--deals", "0", "--save", "THREE.PKR"})
            .Exit,
        ExitOk);
    struct Case {
        std::vector<std::string> Args;
        const char* Header;
    };
    // In the last case the ace and two dead cards leave 49 cards for two places, 49 * 48 / 2 =
    // 1,176.
    for (const Case& c : {
             Case{{"--list-range", "AA*"}, "AA*: 292 hands in 25 suit classes"},
             // Three aces left: three pairs with 48 other cards, and the three of them.
             Case{{"--list-range", "AA*", "--dead", "Ah"}, "AA*: 145 hands in 25 suit classes"},
             // Two aces left, with any of the 47 other cards left.
             Case{{"--list-range", "AA*", "--players", "2", "--hole", "2=As Kd", "--board", "Ac"},
                  "AA*: 47 hands in 24 suit classes"},
             // Player 3 is not at the table: his cards take nothing.
             Case{{"--list-range", "AA*", "--players", "2", "--load", "THREE.PKR"},
                  "AA*: 292 hands in 25 suit classes"},
             Case{{"--list-range", "As - -", "--dead", "Kd Qd"}, "As - -: 1176 hands"},
         }) {
        const auto result = RunBatch(c.Args);
        ASSERT_EQ(result.Exit, ExitOk) << result.Err;
        // Compares as many characters as the header has, so whatever follows them is not checked
        // here.
        EXPECT_EQ(result.Out.substr(0, std::string(c.Header).size()), c.Header) << result.Out;
    }
}

TEST_F(RangeListing, EachClassIsOneLineAtItsPlace) {
    const auto result = RunBatch({"--list-range", "AxKxQx, AAA"});
    ASSERT_EQ(result.Exit, ExitOk) << result.Err;
    EXPECT_EQ(result.Out, "AxKxQx, AAA: 8 hands in 2 suit classes, best first (place, class, "
                          "hands)\n"
                          "  48  AxAyAz  AhAdAc AhAdAs AhAcAs AdAcAs\n"
                          " 146  AxKxQx  AhKhQh AdKdQd AcKcQc AsKsQs\n");
    // The twelve hands of a class go on under its first hand, within 80 columns.
    const auto wide = RunBatch({"--list-range", "AxAyKx"});
    ASSERT_EQ(wide.Exit, ExitOk) << wide.Err;
    EXPECT_NE(
        wide.Out.find("\n   5  AxAyKx  AhAdKh AhAdKd AhAcKh AdAcKd AhAcKc AdAcKc AhAsKh AdAsKd "
                      "AcAsKc\n              AhAsKs AdAsKs AcAsKs\n"),
        std::string::npos)
        << wide.Out;
}

TEST_F(RangeListing, CsvAndJsonGiveEachHandWithItsClassPlaceAndEquity) {
    const auto csv = RunBatch({"--list-range", "AxKxQx, AAA", "--dead", "Ac", "-f", "csv"});
    ASSERT_EQ(csv.Exit, ExitOk) << csv.Err;
    EXPECT_EQ(csv.Out, "hand,suit_class,place,equity_percent\n"
                       "AhAdAs,AxAyAz,48,70.5671\n"
                       "AhKhQh,AxKxQx,146,61.4485\n"
                       "AdKdQd,AxKxQx,146,61.4485\n"
                       "AsKsQs,AxKxQx,146,61.4485\n");
    const auto json = RunBatch({"--list-range", "AxKxQx, AAA", "--dead", "Ac", "-f", "json"});
    ASSERT_EQ(json.Exit, ExitOk) << json.Err;
    const nlohmann::ordered_json listing = test::ParseReport(json.Out)["range_listing"];
    EXPECT_EQ(listing["text"], "AxKxQx, AAA");
    EXPECT_EQ(listing["hands"], 4);
    EXPECT_EQ(listing["ranked"], true);
    EXPECT_EQ(listing["classes"].dump(),
              R"([{"place":48,"suit_class":"AxAyAz","equity_percent":70.56709,"hands":["AhAdAs"]},)"
              R"({"place":146,"suit_class":"AxKxQx","equity_percent":61.448476,"hands":)"
              R"(["AhKhQh","AdKdQd","AsKsQs"]}])");
}

TEST_F(RangeListing, ARangeThatTheSetupEmptiesOrCannotReadIsRefused) {
    struct Case {
        std::vector<std::string> Args;
        const char* Err;
    };
    for (const Case& c : {
             Case{{"--list-range", "AhAd*", "--dead", "Ah"},
                  "varnix-batch: --list-range \"AhAd*\": no hand of it is left once the fixed "
                  "and dead cards are out\n"},
             Case{{"--list-range", "AA*,AK"},
                  "varnix-batch: --list-range \"AA*,AK\": item \"AK\" has 2 ranks; an item is "
                  "three ranks or N%\n"},
             // A listing plays and writes nothing else.
             Case{{"--list-range", "AA*", "--exact"},
                  "varnix-batch: --list-range cannot be combined with --exact\n"},
             Case{{"--list-range", "AA*", "--save", "A.PKR"},
                  "varnix-batch: --list-range cannot be combined with --save\n"},
             Case{{"--list-range", "AA*", "--report", "all"},
                  "varnix-batch: --list-range cannot be combined with --report\n"},
         }) {
        const auto result = RunBatch(c.Args);
        EXPECT_EQ(result.Exit, ExitRefused);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(result.Out, "");
    }
}

TEST_F(RangeListing, WithoutTheHandRankingOnlyNPerCentIsRefused) {
    std::remove(std::string(HandRankingFileName).c_str());
    if (LoadHandRanking()) GTEST_SKIP() << "a hand ranking is installed on this machine";
    const auto percent = RunBatch({"--list-range", "AA*,15%"});
    EXPECT_EQ(percent.Exit, ExitFailed);
    EXPECT_EQ(percent.Err, "varnix-batch: --list-range \"AA*,15%\": the hand ranking VARNIX.RNK "
                           "was not found\n");
    const auto plain = RunBatch({"--list-range", "AxAyAz"});
    EXPECT_EQ(plain.Exit, ExitOk);
    EXPECT_EQ(plain.Out, "AxAyAz: 4 hands in 1 suit class (class, hands); the hand ranking "
                         "VARNIX.RNK was\n    not found\n"
                         "AxAyAz  AhAdAc AhAdAs AhAcAs AdAcAs\n");
    EXPECT_EQ(RunBatch({"--list-range", "AxAyAz", "-f", "csv"}).Out,
              "hand,suit_class,place,equity_percent\nAhAdAc,AxAyAz,,\nAhAdAs,AxAyAz,,\n"
              "AhAcAs,AxAyAz,,\nAdAcAs,AxAyAz,,\n");
    const auto json = RunBatch({"--list-range", "AxAyAz", "-f", "json"});
    const nlohmann::ordered_json listing = test::ParseReport(json.Out)["range_listing"];
    EXPECT_EQ(listing["ranked"], false);
    EXPECT_EQ(listing["classes"][0]["place"], nullptr);
    EXPECT_EQ(listing["classes"][0]["equity_percent"], nullptr);
}

} // namespace
} // namespace varnix::batch
