// Random deals agree with the exact enumeration within five standard errors, and a seeded run
// of the whole program repeats itself on any number of threads.
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/parallel_run.h"
#include "tests/batch/batch_test_support.h"

namespace varnix::batch {
namespace {

using json = nlohmann::ordered_json;

json Report(const std::vector<std::string>& args) {
    const auto result = test::RunBatch(args);
    EXPECT_EQ(result.Exit, ExitOk) << result.Err;
    return test::ParseReport(result.Out);
}

// Every figure of the sampled report that estimates a probability, against the exact one.
void ExpectAgreement(const json& sampled, const json& exact) {
    const auto within = [](double estimate, double truth, double deals, const std::string& what) {
        const double p = truth / 100;
        const double error = 100 * std::sqrt(p * (1 - p) / deals);
        EXPECT_LE(std::fabs(estimate - truth), 5 * error + 1e-9)
            << what << ": " << estimate << " against " << truth;
    };
    const double deals = sampled["deals"];
    for (std::size_t i = 0; i < exact["player_reports"].size(); ++i) {
        const json& s = sampled["player_reports"][i];
        const json& e = exact["player_reports"][i];
        const std::string player = "player " + std::to_string(i + 1);
        within(s["win_percent"], e["win_percent"], deals, player + " win %");
        // A pot share lies between 0 and 1, so its spread is at most that of a win or loss.
        within(s["equity_percent"], e["equity_percent"], deals, player + " equity");
        for (int h = 0; h < 9; ++h) {
            within(s["categories"][h]["resultant_percent"], e["categories"][h]["resultant_percent"],
                   deals, player + " category " + std::to_string(h + 1));
            within(s["categories"][h]["winning_percent"], e["categories"][h]["winning_percent"],
                   deals, player + " winning category " + std::to_string(h + 1));
        }
    }
    // The pair figures of players whose cards or range are given: an exact run deals a
    // player's open positions a set of cards, highest first, and random deals in any order.
    for (std::size_t i = 0; i < exact["combo_reports"].size(); ++i) {
        const json& seat =
            exact["setup"]["seats"][exact["combo_reports"][i]["player"].get<int>() - 1];
        const bool open =
            std::ranges::any_of(seat["hole"], [](const json& card) { return card.is_null(); });
        if (open && seat["range"].is_null()) continue;
        within(sampled["combo_reports"][i]["used_percent"],
               exact["combo_reports"][i]["used_percent"], deals,
               "pair report " + std::to_string(i + 1));
    }
}

TEST(SampledAndExact, OpenCommunityCardsAgree) {
    const std::vector<std::string> setup{"--players", "2",          "--hole",   "1=Ah Kh 7c",
                                         "--hole",    "2=Qs Qd 5d", "--board",  "Jh 6d 2s",
                                         "--format",  "json",       "--report", "all"};
    std::vector<std::string> exact = setup, sampled = setup;
    exact.push_back("--exact");
    sampled.insert(sampled.end(), {"--deals", "200000", "--seed", "17", "--threads", "4"});
    const json exactReport = Report(exact);
    EXPECT_EQ(exactReport["deals"], 903);
    ExpectAgreement(Report(sampled), exactReport);
}

TEST(SampledAndExact, OpenHoleCardsAgree) {
    const std::vector<std::string> setup{"--players", "2",           "--hole",   "1=Ah Kh 7c",
                                         "--board",   "Jh 6d 2s 9c", "--format", "json",
                                         "--report",  "all"};
    std::vector<std::string> exact = setup, sampled = setup;
    exact.push_back("--exact");
    sampled.insert(sampled.end(), {"--deals", "300000", "--seed", "5", "--threads", "3"});
    const json exactReport = Report(exact);
    EXPECT_EQ(exactReport["deals"], 45 * (44 * 43 * 42 / 6));
    ExpectAgreement(Report(sampled), exactReport);
}

TEST(SampledAndExact, SuitedCommunityCardsAndThreePlayersAgree) {
    const std::vector<std::string> setup{
        "--players",  "3",       "--hole", "1=Ah Kh 7c", "--hole", "2=Qs Qd 5d", "--hole",
        "3=9h 8h 2c", "--board", "Jh 6h",  "--format",   "json",   "--report",   "all"};
    std::vector<std::string> exact = setup, sampled = setup;
    exact.push_back("--exact");
    sampled.insert(sampled.end(), {"--deals", "200000", "--seed", "23", "--threads", "2"});
    const json exactReport = Report(exact);
    EXPECT_EQ(exactReport["deals"], 41 * 40 * 39 / 6);
    ExpectAgreement(Report(sampled), exactReport);
}

TEST(SampledAndExact, RangesAgree) {
    struct Case {
        std::vector<std::string> Setup;
        double MostSurviving; // of the draws of the range hands, in exact deals
    };
    for (const Case& c : {
             // A fixed hand against a range.
             Case{{"AhKhQd", "AA*,KK*", "-b", "Kc 9s 2d 7h"}, 1},
             // Two ranges that share most of their cards: five draws in six give an ace twice
             // and are drawn again.
             Case{{"AA*", "AA*", "-b", "2c 7d 9h 3s"}, 0.17},
         }) {
        std::vector<std::string> exact = c.Setup, sampled = c.Setup;
        exact.insert(exact.end(), {"--exact", "--format", "json", "--report", "all"});
        sampled.insert(sampled.end(), {"--deals", "300000", "--seed", "29", "--threads", "4",
                                       "--format", "json", "--report", "all"});
        const json exactReport = Report(exact);
        // The deals of the exact run against every pair of range hands on every river.
        double pairs = 42;
        for (const json& seat : exactReport["setup"]["seats"]) {
            if (!seat["range"].is_null()) pairs *= seat["range"]["hands"].get<double>();
        }
        EXPECT_LE(exactReport["deals"].get<double>() / pairs, c.MostSurviving);
        ExpectAgreement(Report(sampled), exactReport);
    }
}

TEST(SampledAndExact, TheSameSeedRepeatsARunOnAnyThreadsAndAnotherSeedDoesNot) {
    const std::vector<std::string> args{"--players", "5",    "--deals",  "300000",
                                        "--format",  "json", "--report", "all"};
    auto with = [&](const char* seed, const char* threads) {
        std::vector<std::string> run = args;
        run.insert(run.end(), {"--seed", seed, "--threads", threads});
        json report = Report(run);
        report["run"].erase("threads");
        return report;
    };
    const json first = with("123", "1");
    EXPECT_EQ(first["run"]["seed"], "123");
    EXPECT_EQ(first, with("123", "3"));
    EXPECT_EQ(first, with("123", "8"));
    EXPECT_NE(first["player_reports"], with("124", "3")["player_reports"]);
}

TEST(SampledAndExact, TheStandardErrorTargetOfEquityStopsAtTheFirstBlockEndThatMeetsIt) {
    const auto played = [](const std::string& deals, const char* target) {
        return Report({"--players", "2", "--deals", deals, "--target-se", target, "--seed", "3",
                       "--threads", "2", "--format", "json"});
    };
    const json report = played("2000000", "0.1");
    EXPECT_TRUE(report["run"]["stopped_early"]);
    const std::int64_t deals = report["deals"];
    EXPECT_EQ(deals % DefaultBlockDeals, 0) << "progress points fall at whole blocks";
    for (const json& page : report["player_reports"]) EXPECT_LE(page["equity_percent_se"], 0.1);
    // One block fewer did not meet it.
    const json before = played(std::to_string(deals - DefaultBlockDeals), "0.1");
    EXPECT_FALSE(before["run"]["stopped_early"]);
    double largest = 0;
    for (const json& page : before["player_reports"]) {
        largest = std::max(largest, page["equity_percent_se"].get<double>());
    }
    EXPECT_GT(largest, 0.1);
}

TEST(SampledAndExact, MoreThreadsThanTheMachineHasPlayOnItsHardwareThreads) {
    const json report = Report({"--players", "2", "--deals", "1000", "--threads", "4096", "--seed",
                                "1", "--format", "json"});
    EXPECT_EQ(report["run"]["threads"], HardwareThreads());
    EXPECT_EQ(report["deals"], 1000);
}

// A job runner's task given one processor (taskset, a Slurm task): the default and the most
// threads are the processors the process may run on, not the machine's.
TEST(SampledAndExact, ThreadsFollowTheProcessorsTheProcessMayRunOn) {
    cpu_set_t one;
    CPU_ZERO(&one);
    ASSERT_EQ(sched_getaffinity(0, sizeof one, &one), 0);
    int first = 0;
    while (!CPU_ISSET(first, &one)) ++first;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    const pid_t child = fork();
    if (child == 0) {
        if (sched_setaffinity(0, sizeof one, &one) != 0) _exit(100);
        int threads = 0;
        for (const char* asked : {"", "8"}) {
            std::vector<std::string> args{"--players", "2", "--deals",  "1000",
                                          "--seed",    "1", "--format", "json"};
            if (*asked != '\0') args.insert(args.end(), {"--threads", asked});
            const auto result = test::RunBatch(args);
            if (result.Exit != ExitOk) _exit(101);
            threads = threads * 10 + test::ParseReport(result.Out)["run"]["threads"].get<int>();
        }
        _exit(threads);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 11) << "the default and --threads 8 each play on one thread";
}

} // namespace
} // namespace varnix::batch
