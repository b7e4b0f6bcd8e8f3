// The JSON form of the reports.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "analysis/card_list.h"
#include "batch/batch_options.h"
#include "batch/command_help.h"
#include "batch/report_writers.h"
#include "engine/random.h"
#include "engine/run_fields.h"

namespace varnix::batch {
namespace {

// Keys in the order written here, so that the output reads like the reports.
using json = nlohmann::ordered_json;

json CardValue(const Card& card) {
    return card.Rank == 0 ? json(nullptr) : json(ShortCardText(card));
}

// The first `count` cards, null for an open position.
json Cards(const OneBased<Card, 5>& hand, int count) {
    json cards = json::array();
    for (int i = 1; i <= count; ++i) cards.push_back(CardValue(hand[i]));
    return cards;
}

json Categories(const CategoryTable& table) {
    json rows = json::array();
    for (int h = 1; h <= CategoryCount; ++h) {
        const CategoryFigures& row = table[h];
        rows.push_back({{"category", h},
                        {"name", ReportCategoryNames[h]},
                        {"resultant", row.Resultant},
                        {"resultant_percent", row.ResultantPercent},
                        {"resultant_odds", row.ResultantOdds},
                        {"winning", row.Winning},
                        {"winning_percent", row.WinningPercent},
                        {"winning_of_resultant_percent", row.WinningOfResultant},
                        {"winning_odds", row.WinningOdds}});
    }
    return rows;
}

json RunObject(const ReportFigures& figures) {
    const RunFacts& run = figures.Run;
    json shares = json::array();
    for (int p = 1; p <= figures.Players; ++p) shares.push_back(run.Played.PotShares[p]);
    // The seed as a string: readers that hold numbers as doubles would round a 64-bit one.
    const std::optional<std::uint64_t> seed = ReportedSeed(run);
    json object = {{"mode", run.Exact ? "exact" : "sampled"},
                   {"seed", seed ? json(std::to_string(*seed)) : json(nullptr)}};
    // What the seed deals depends on the deal stream; an exact run has none.
    if (!run.Exact) object["deal_stream"] = DealStream;
    object.update(
        json{{"threads", run.Threads},
             {"planned_deals", run.PlannedDeals},
             {"deals", run.RunDeals},
             {"target_se", run.TargetSe ? json(*run.TargetSe) : json(nullptr)},
             {"stopped_early", run.StoppedEarly},
             {"interrupted", run.Interrupted},
             {"loaded_file", run.LoadedFile.empty() ? json(nullptr) : json(run.LoadedFile)},
             {"equity_of_run_only", run.EquityOfRunOnly},
             {"ties_of_run_only", run.TiesOfRunOnly},
             {"pot_shares", shares}});
    return object;
}

json PlayerReports(const ReportFigures& figures) {
    json reports = json::array();
    for (const PlayerFigures& page : figures.PlayerPages) {
        // Ties that no deal tells are unknown, not none.
        const auto tie = [&](const json& figure) {
            return page.TiesKnown ? figure : json(nullptr);
        };
        reports.push_back({{"player", page.Player},
                           {"hole", Cards(page.Hole, 3)},
                           {"deals", page.Deals},
                           {"wins", page.Wins},
                           {"losses", page.Losses},
                           {"win_percent", page.WinPercent},
                           {"win_percent_se", page.WinPercentError},
                           {"odds_against", page.OddsAgainst},
                           {"balance", page.Balance},
                           {"equity_percent", page.EquityPercent},
                           {"equity_deals", page.EquityDeals},
                           {"wins_alone", tie(page.WinsAlone)},
                           {"split_wins", tie(page.SplitWins)},
                           {"split_share", tie(page.SplitShare)},
                           {"tie_percent", tie(page.TiePercent)},
                           {"tie_deals", page.TieDeals},
                           {"categories", Categories(page.Categories)}});
    }
    return reports;
}

json ComboReports(const ReportFigures& figures) {
    json reports = json::array();
    for (const ComboFigures& page : figures.ComboPages) {
        const HolePair pair = PairTable[page.Combo];
        reports.push_back({{"player", page.Player},
                           {"combo", page.Combo},
                           {"hole_positions", {pair.First, pair.Second}},
                           {"used", page.Used},
                           {"used_percent", page.UsedPercent},
                           {"won", page.Won},
                           {"won_percent", page.WonPercent},
                           {"categories", Categories(page.Categories)}});
    }
    return reports;
}

json SetupObject(const ReportFigures& figures) {
    json seats = json::array();
    for (int p = 1; p <= PlayerMax; ++p) {
        json range = nullptr;
        for (const RangeFacts& given : figures.Run.Ranges) {
            if (given.Player == p) range = {{"text", given.Text}, {"hands", given.Hands}};
        }
        seats.push_back({{"player", p},
                         {"active", figures.Active[p]},
                         {"hole", Cards(figures.Hole[p], 3)},
                         {"range", range}});
    }
    json dead = json::array();
    for (const Card& card : figures.Run.Dead) dead.push_back(CardValue(card));
    return {{"players", figures.Players},
            {"seats", seats},
            {"board", Cards(figures.Board, 5)},
            {"dead", dead}};
}

// A whole number as it stands, arrays of them as nested arrays.
template <typename Number>
json FieldValue(const Number& number) {
    return number;
}

template <typename Item, int Size>
json FieldValue(const OneBased<Item, Size>& items) {
    json values = json::array();
    for (const Item& item : items) values.push_back(FieldValue(item));
    return values;
}

// What a merge needs of a part of a run: which part, the whole run's plan, the results file it
// started from, and the part's totals, every counter of them. The balances are left out: the
// merge works them out from the pot shares.
json PartObject(const PartFacts& part, const RunTotals& totals) {
    json counters = json::object();
    ForEachRunField(totals, [&](const char* name, std::int64_t perDeal, const auto& field) {
        if (perDeal != 0) counters[name] = FieldValue(field);
    });
    json digest = nullptr;
    if (part.FileDigest) {
        char hex[17];
        std::snprintf(hex, sizeof hex, "%016llx",
                      static_cast<unsigned long long>(*part.FileDigest));
        digest = hex;
    }
    return {{"part", part.Part.Part},       {"parts", part.Part.Parts},
            {"run_deals", part.RunDeals},   {"block_deals", part.BlockDeals},
            {"loaded_file_digest", digest}, {"totals", counters}};
}

} // namespace

void WriteJsonReport(std::ostream& out, const ReportFigures& figures, ReportKind kind) {
    // Every report holds the setup, which is all that the table report shows.
    json report = {{"format_version", JsonFormatVersion}, {"program", "varnix-batch"},
                   {"version", VersionNumber()},          {"setup", SetupObject(figures)},
                   {"run", RunObject(figures)},           {"deals", figures.DealsDone}};
    if (ReportsPlayers(kind)) report["player_reports"] = PlayerReports(figures);
    if (ReportsCombos(kind)) report["combo_reports"] = ComboReports(figures);
    if (figures.Run.Part) report["shard"] = PartObject(*figures.Run.Part, figures.Run.Played);
    // A file name that is no UTF-8 is written with U+FFFD for each byte that cannot be read.
    out << report.dump(2, ' ', false, json::error_handler_t::replace) << '\n';
}

} // namespace varnix::batch
