// The standard errors and 95 % intervals of sampled figures against what they claim: the spread
// of the figures from seed to seed, and how often the interval holds the exact figure.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "tests/batch/batch_test_support.h"

namespace varnix::batch {
namespace {

using json = nlohmann::ordered_json;

constexpr int Seeds = 30;

// The quantiles of the chi-square distribution of Seeds - 1 = 29 degrees of freedom at
// 0.005 % and 99.995 %: the sum of the squared deviations of 30 figures from their mean, over
// the variance they claim, lies between them but once in ten thousand when the claim is right.
constexpr double ChiSquareLow = 8.18;
constexpr double ChiSquareHigh = 68.40;

json Report(std::vector<std::string> args) {
    args.insert(args.end(), {"-f", "json", "-t", "2"});
    const auto result = test::RunBatch(args);
    EXPECT_EQ(result.Exit, ExitOk) << result.Err;
    return json::parse(result.Out);
}

// The players' reports of one run per seed 1 .. Seeds.
std::vector<json> ReportsOverSeeds(const std::vector<std::string>& setup, int deals) {
    std::vector<json> pages;
    for (int seed = 1; seed <= Seeds; ++seed) {
        std::vector<std::string> args = setup;
        args.insert(args.end(), {"-n", std::to_string(deals), "-s", std::to_string(seed)});
        pages.push_back(Report(args)["player_reports"]);
    }
    return pages;
}

struct Spread {
    double Statistic; // sum of squared deviations over the mean claimed variance
    double TiePercent;
};

Spread SpreadOf(const std::vector<json>& runs, std::size_t player, const char* figure) {
    const std::string se = std::string(figure) + "_se";
    double mean = 0, claimed = 0, ties = 0;
    for (const json& pages : runs) {
        mean += pages[player][figure].get<double>() / Seeds;
        claimed += std::pow(pages[player][se].get<double>(), 2) / Seeds;
        ties += pages[player]["tie_percent"].get<double>() / Seeds;
    }
    double squares = 0;
    for (const json& pages : runs)
        squares += std::pow(pages[player][figure].get<double>() - mean, 2);
    return {squares / claimed, ties};
}

TEST(FigureErrors, TheErrorOfEquityIsTheSpreadOfEquityFromSeedToSeed) {
    struct Case {
        const char* Name;
        std::vector<std::string> Setup;
        int Deals;
    };
    // Split pots often enough that an error of the win percentage would be far from the
    // equity's: the same ranks in other suits, which split the pot unless a flush decides it,
    // and six players two of whom hold them.
    const Case cases[] = {
        {"two players", {"As Ks 7h", "Ad Kd 7c", "-b", "Qs 9c 2d"}, 4000},
        {"six players", {"As Kd 7h", "Ad Ks 7c", "--players", "6", "-b", "Qs 9d 2c"}, 4000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<json> runs = ReportsOverSeeds(c.Setup, c.Deals);
        for (std::size_t p = 0; p < runs.front().size(); ++p) {
            SCOPED_TRACE("player " + std::to_string(p + 1));
            const Spread equity = SpreadOf(runs, p, "equity_percent");
            EXPECT_GT(equity.Statistic, ChiSquareLow);
            EXPECT_LT(equity.Statistic, ChiSquareHigh);
            if (p < 2) {
                EXPECT_GT(equity.TiePercent, 5) << "a setup with ties";
            }
        }
    }
}

TEST(FigureErrors, SampledIntervalsHoldTheExactFiguresAndErrorsTheirSpread) {
    const std::vector<std::string> setup{"As Ks 7h", "Ad Kd 7c", "-b", "Qs 9c"};
    std::vector<std::string> exact = setup;
    exact.push_back("--exact");
    const json truth = Report(exact)["player_reports"];
    const std::vector<json> runs = ReportsOverSeeds(setup, 2000);
    for (const char* figure : {"equity_percent", "win_percent", "tie_percent"}) {
        SCOPED_TRACE(figure);
        const std::string low = std::string(figure) + "_ci_low";
        const std::string high = std::string(figure) + "_ci_high";
        for (std::size_t p = 0; p < 2; ++p) {
            EXPECT_EQ(truth[p][low], truth[p][figure]) << "an exact figure is its own interval";
            EXPECT_EQ(truth[p][high], truth[p][figure]);
            const double exactFigure = truth[p][figure];
            int held = 0;
            for (const json& pages : runs) {
                const json& page = pages[p];
                EXPECT_LE(page[low].get<double>(), page[figure].get<double>());
                EXPECT_GE(page[high].get<double>(), page[figure].get<double>());
                held += page[low] <= exactFigure && exactFigure <= page[high] ? 1 : 0;
            }
            // Fewer than 24 of 30 has a chance of about one in ten thousand at 95 %; all 30
            // would come a fifth of the time.
            EXPECT_GE(held, 24) << "player " << p + 1;
        }
    }
    // Heads-up a deal gives a player the pot, half of it or nothing: the exact run tells how
    // often, and so the spread of his share from deal to deal, which the errors claim.
    for (std::size_t p = 0; p < 2; ++p) {
        const double deals = truth[p]["deals"];
        const double whole = truth[p]["wins_alone"].get<double>() / deals;
        const double half = truth[p]["split_wins"].get<double>() / deals;
        const double mean = whole + half / 2;
        const double spread = whole + half / 4 - mean * mean;
        double claimed = 0;
        for (const json& pages : runs) {
            claimed += std::pow(pages[p]["equity_percent_se"].get<double>() / 100, 2) *
                       pages[p]["equity_deals"].get<double>() / Seeds;
        }
        EXPECT_NEAR(claimed / spread, 1, 0.05) << "player " << p + 1;
    }
}

TEST(FigureErrors, AShareAtEitherEndHasAnIntervalThatItsDealsAllow) {
    // Player 1 cannot lose: quad aces against nothing on a board without straights or flushes.
    const json pages = Report(
        {"Ah Ad Kc", "7s 4c 2h", "-b", "As Ac 9d Tc", "-n", "1000", "-s", "5"})["player_reports"];
    EXPECT_EQ(pages[0]["win_percent"], 100.0);
    EXPECT_EQ(pages[0]["win_percent_se"], 0.0);
    EXPECT_EQ(pages[0]["win_percent_ci_high"], 100.0);
    // The score interval of 1000 wins in 1000 deals: 1 / (1 + 1.96^2 / 1000).
    EXPECT_NEAR(pages[0]["win_percent_ci_low"].get<double>(), 99.617, 0.001);
    EXPECT_EQ(pages[1]["equity_percent_ci_low"], 0.0);
    EXPECT_NEAR(pages[1]["equity_percent_ci_high"].get<double>(), 0.383, 0.001);
}

} // namespace
} // namespace varnix::batch
