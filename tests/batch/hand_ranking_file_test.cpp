// The hand ranking committed in data/: a whole and ordered file, hands where a player would
// look for them, N% at class boundaries, equities that random deals of the engine reproduce;
// and damaged files refused with the line at fault.
#include "analysis/hand_ranking_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/card_list.h"
#include "analysis/sha256.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using test::CommittedHandRanking;
using test::CommittedHandRankingText;

// The place of the class with this label.
int PlaceOf(const std::string& label) {
    // Places count from 1 and the vector from 0, so the class at index 47 has place 48.
    const auto& classes = CommittedHandRanking().Classes;
    for (std::size_t p = 0; p < classes.size(); ++p) {
        if (SuitClassLabel(classes[p]) == label) return static_cast<int>(p) + 1;
    }
    // The 0 returned next would pass a check that a place is at most some number, so the failure
    // is recorded here and an unknown label cannot let a test succeed.
    ADD_FAILURE() << "no class " << label;
    return 0;
}

// Drops blank lines and # comments, so that the line at index n belongs to place n + 1; the equity
// and damage tests index it that way.
std::vector<std::string> DataLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    }
    return lines;
}

TEST(CommittedHandRanking, EveryClassOnceFromTheBestDown) {
    std::string reason;
    // Parsed here rather than taken from CommittedHandRanking, so that a refusal shows its reason.
    const auto ranking = ParseHandRankingText(CommittedHandRankingText(), reason);
    ASSERT_TRUE(ranking) << reason;
    // 1,755 is 286 sets of three ranks * 5 suit patterns, plus 156 pairs with a kicker * 2, plus
    // 13 trips.
    EXPECT_EQ(ranking->Classes.size(), 1755u);
    // A pair of aces with a kicker of an ace's suit is best, whatever the kicker.
    for (int place = 1; place <= 12; ++place) {
        // AxAyTx fits, for instance: the last x repeats the suit of one ace. There are twelve
        // kicker ranks, one for each of these places.
        const std::string label = SuitClassLabel(ranking->Classes[place - 1]);
        EXPECT_TRUE(label.starts_with("AxAy") && label.ends_with("x")) << place << " " << label;
    }
    // Only two hole cards play: trips waste one, and deuces are the worst of all.
    EXPECT_EQ(SuitClassLabel(ranking->Classes.back()), "2x2y2z");
    EXPECT_LE(PlaceOf("AxAyAz"), 50);
    EXPECT_LE(PlaceOf("AxKxQx"), 176); // the top tenth
    for (const char* rainbow : {"4x3y2z", "5x3y2z", "6x3y2z", "7x3y2z", "8x3y2z", "9x3y2z"}) {
        EXPECT_GT(PlaceOf(rainbow), 1755 - 15) << rainbow;
    }
}

TEST(CommittedHandRanking, TopPercentTakesWholeClassesFromTheTopNearestTheCut) {
    const HandRanking& ranking = CommittedHandRanking();
    // The first 18 places hold 12 hands each: 1% (221 hands) ends after 216, 0.5% after 108.
    EXPECT_EQ(TopPercent(ranking, 1).Hands.count(), 216u);
    // 0.5% is 110.5 hands: nine classes give 108 and ten give 120, and 108 is nearer.
    EXPECT_EQ(TopPercent(ranking, 0.5).Hands.count(), 108u);
    EXPECT_EQ(TopPercent(ranking, 100).Hands.count(), 22100u);
    for (double percent : {2.5, 10.0, 15.0, 33.3, 50.0, 90.0, 99.9}) {
        const HandRange top = TopPercent(ranking, percent);
        // One per cent is 221 hands. The largest classes, three ranks in three suits, have 24
        // hands, so the nearest class boundary is at most 12 hands from the cut.
        EXPECT_LE(std::fabs(static_cast<double>(top.Hands.count()) - percent * 221), 12) << percent;
        // This turns false at the first class left out and must stay so, or the range would not be
        // a run from the top. The first hand of a class speaks for it and the others are compared
        // with it, so a split class fails too.
        bool in = true;
        for (int suitClass : ranking.Classes) {
            const auto hands = HandsOfSuitClass(suitClass);
            const bool first = top.Hands[hands[0]];
            EXPECT_TRUE(in || !first) << percent << ": a class taken after one left out";
            for (HandIndex hand : hands) EXPECT_EQ(top.Hands[hand], first) << percent;
            in = first;
        }
    }
}

TEST(CommittedHandRanking, EquitiesAgreeWithRandomDealsOfTheEngine) {
    const std::vector<std::string> lines = DataLines(CommittedHandRankingText());
    ASSERT_EQ(lines.size(), 1755u);
    // The best, the middle and the last place.
    for (std::size_t place : {1u, 878u, 1755u}) {
        std::istringstream line(lines[place - 1]);
        std::string number, label, hand;
        double equity = 0;
        // Reads the first hand of the line and leaves the rest: the hands of a class differ just
        // in which suits they use, so one can stand for all against random cards.
        line >> number >> label >> equity >> hand;
        constexpr int Deals = 200000;
        const auto result = test::RunBatch({"--players", "2", "--hole", "1=" + hand, "--deals",
                                            std::to_string(Deals), "--seed", "7", "--threads", "4",
                                            "--format", "json"});
        ASSERT_EQ(result.Exit, ExitOk) << result.Err;
        const double sampled = test::ParseReport(result.Out)["player_reports"][0]["equity_percent"];
        // The standard error of the sampled per cent: at an equity of 50 it is sqrt(2500 /
        // 200000), about 0.11, so five of them allow about 0.56.
        const double error = std::sqrt(equity * (100 - equity) / Deals);
        EXPECT_NEAR(sampled, equity, 5 * error) << place << " " << label;
    }
}

TEST(HandRankingFile, ADamagedFileIsRefusedWithTheLineAtFault) {
    const std::string text = CommittedHandRankingText();
    const std::vector<std::string> lines = DataLines(text);
    const auto joined = [](const std::vector<std::string>& data) {
        std::string out;
        for (const std::string& line : data) out += line + "\n";
        return out;
    };
    struct Case {
        std::string Text;
        std::string Reason;
    };
    // Every copy gets a single kind of damage, so that the reason can be traced to it.
    std::vector<std::string> swapped = lines, shortened = lines, doubled = lines,
                             relabelled = lines, cut = lines, extra = lines;
    std::swap(swapped[0], swapped[1]);
    shortened.pop_back();
    const std::string lastHand = lines[0].substr(lines[0].rfind(' ') + 1);
    doubled[1].append(1, ' ').append(lastHand);
    // The label begins at index 6, after a place four characters wide and two blanks, and is six
    // characters long.
    relabelled[0].replace(6, 6, "AxAyKx");
    cut[0].resize(cut[0].rfind(' '));
    extra.push_back("1756  2x2y2z  0.000000  2h2d2c");
    for (const Case& c : {
             // A lost last place shows when the text ends, so that reason names no line.
             Case{joined(swapped), "line 1: place 1 expected"},
             Case{joined(shortened), "1754 places where there are 1755 suit classes"},
             Case{joined(doubled),
                  "line 2: hand " + lines[0].substr(lines[0].rfind(' ') + 1) + " is listed twice"},
             Case{joined(relabelled), "line 1: the hands are not of class AxAyKx"},
             Case{joined(cut), "line 1: class AxAyTx is not complete"},
             Case{joined(extra), "line 1756: more places than suit classes"},
             Case{"   1  AxAyAz  101  AhAdAc AhAdAs AhAcAs AdAcAs\n",
                  "line 1: the equity is no per cent at most that of the place before"},
             Case{"   1  AxAyAz  70.5  AhAdAc AhAdAs AhAcAs AdAcAz\n", "line 1: AdAcAz is no hand"},
             Case{"   1  AxAyAz  70.5\n", "line 1: a place needs its class, equity and hands"},
         }) {
        std::string reason;
        EXPECT_FALSE(ParseHandRankingText(c.Text, reason));
        EXPECT_EQ(reason, c.Reason);
    }
}

TEST(Sha256, GivesTheDigestsOfTheStandardsExamples) {
    for (const auto& [text, digest] : std::vector<std::pair<std::string, std::string>>{
             {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
             // 56 bytes: the length no longer fits the last block.
             {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
             {std::string(1000000, 'a'),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
         }) {
        EXPECT_EQ(Sha256Hex(text), digest) << text.size() << " bytes";
    }
}

class RankingOfAReport : public varnix::testing::DosTree {
protected:
    // What sha256sum says of the file.
    std::string Sha256Sum(const std::string& name) {
        const std::string command = "sha256sum '" + Root + "/" + name + "'";
        FILE* pipe = popen(command.c_str(), "r");
        char digest[65] = {};
        const bool read = pipe != nullptr && std::fread(digest, 1, 64, pipe) == 64;
        if (pipe != nullptr) pclose(pipe);
        EXPECT_TRUE(read) << command;
        return digest;
    }
};

// A ranking in the working directory comes before the installed one, and may give N% other
// hands: the report says which file it read and what its bytes are.
TEST_F(RankingOfAReport, NamesTheFileThatTheNPerCentItemsWereReadByAndItsDigest) {
    const std::string name(HandRankingFileName);
    const std::string committed = CommittedHandRankingText();
    const std::size_t equity = committed.find("76.187031");
    ASSERT_NE(equity, std::string::npos);
    std::string edited = committed;
    edited.replace(equity, 9, "76.187032"); // another file, which still loads
    for (const std::string& content : {committed, edited}) {
        MakeFile(name, content);
        const auto loaded = LoadHandRanking();
        ASSERT_TRUE(loaded) << loaded.Reason;
        EXPECT_EQ(loaded->File, "./" + name);
        EXPECT_EQ(loaded->Digest, Sha256Sum(name));

        const auto json =
            test::ParseReport(test::RunBatch({"AsKs7h", "15%", "-n", "1000", "-f", "json"}).Out);
        EXPECT_EQ(json["setup"]["ranking"]["file"], "./" + name);
        EXPECT_EQ(json["setup"]["ranking"]["sha256"], Sha256Sum(name));
        const auto text = test::RunBatch({"AsKs7h", "15%", "-n", "1000"}).Out;
        EXPECT_NE(text.find("\nHand ranking of the N% items: ./" + name + "\n  SHA-256 " +
                            Sha256Sum(name) + "\n"),
                  std::string::npos)
            << text;
    }
    // Ranges without N% and cards read no ranking.
    const auto json =
        test::ParseReport(test::RunBatch({"AsKs7h", "QQ*", "-n", "1000", "-f", "json"}).Out);
    EXPECT_TRUE(json["setup"]["ranking"].is_null());
    EXPECT_EQ(test::RunBatch({"AsKs7h", "QQ*", "-n", "1000"}).Out.find("Hand ranking"),
              std::string::npos);
}

} // namespace
} // namespace varnix::batch
