// The JSON form of the reports, written from the field lists of batch/report_fields.h.
#include <nlohmann/json.hpp>

#include <cstdio>
#include <span>

#include "analysis/card_list.h"
#include "analysis/hand_ranking_file.h"
#include "batch/command_help.h"
#include "batch/report_fields.h"
#include "batch/report_writers.h"
#include "engine/run_fields.h"

namespace varnix::batch {
namespace {

// Keys in the order written here, so that the output reads like the reports.
using json = nlohmann::ordered_json;

// An object of the fields that `forEach(visit)` visits, in its order.
template <typename ForEach>
json ObjectOf(ForEach&& forEach);

// A field's value as its type and rule write it: a number, a flag, a text as it stands.
template <typename Field>
json Value(const Field& field) {
    return field;
}

template <typename Field>
json Value(const Field& field, const Bounds&) {
    return field;
}

json Value(const int& player, const Place&) {
    return player;
}

json Value(const int& number, const SampledOnly&) {
    return number;
}

json Value(const RunFacts& run, const ModeText&) {
    return run.Estimate ? ModeText::Estimate : run.Exact ? ModeText::Exact : ModeText::Sampled;
}

json Value(const std::optional<std::uint64_t>& seed, const SeedText& form) {
    return form.Shown ? json(std::to_string(*seed)) : json(nullptr);
}

json Value(const std::optional<std::uint64_t>& digest, const DigestText&) {
    if (!digest) return nullptr;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(*digest));
    return hex;
}

json Value(const std::string& text, const NullWhenEmpty&) {
    return text.empty() ? json(nullptr) : json(text);
}

json Value(const std::string& text, const NotEmpty&) {
    return text;
}

json Value(const std::string& digest, const Sha256Text&) {
    return digest;
}

// A figure, null where it is not known.
template <typename Figure>
json Value(const std::optional<Figure>& figure) {
    return figure ? json(*figure) : json(nullptr);
}

json Value(const OneBased<std::int64_t, PlayerMax>& items, const Leading& leading) {
    json values = json::array();
    for (int i = 1; i <= leading.Count; ++i) values.push_back(items[i]);
    return values;
}

// A card in short form ("As"), null for an open position.
json Value(const Card& card) {
    return card.Rank == 0 ? json(nullptr) : json(ShortCardText(card));
}

template <typename Cards>
json CardList(const Cards& cards) {
    json list = json::array();
    for (const Card& card : cards) list.push_back(Value(card));
    return list;
}

json Value(const HoleCards& hole) {
    return CardList(hole);
}

json Value(const OneBased<Card, 5>& board) {
    return CardList(board);
}

json Value(const std::vector<Card>& dead) {
    return CardList(dead);
}

json Value(const HoleOfThree& hole) {
    return CardList(std::span<const Card>(hole.Hole.begin(), 3));
}

json Value(const PairInHole& pair) {
    return json::array({pair.Pair.First, pair.Pair.Second});
}

json Value(const SuitClassText& text) {
    return text.SuitClass < 0 ? "total" : SuitClassLabel(text.SuitClass);
}

json Value(const HandClassFigures& row) {
    return ObjectOf([&](auto&& visit) { ForEachHandClassFigure(row, visit); });
}

json Value(const std::vector<HandClassFigures>& rows) {
    json list = json::array();
    for (const HandClassFigures& row : rows) list.push_back(Value(row));
    return list;
}

json Value(const CategoryTable& table) {
    json rows = json::array();
    for (int h = 1; h <= CategoryCount; ++h) {
        json row = {{"category", h}, {"name", ReportCategoryNames[h]}};
        row.update(ObjectOf([&](auto&& visit) { ForEachCategoryFigure(table[h], visit); }));
        rows.push_back(std::move(row));
    }
    return rows;
}

json Value(const std::optional<ReportedRange>& range) {
    if (!range) return nullptr;
    return ObjectOf([&](auto&& visit) { ForEachRangeField(*range, visit); });
}

json Value(const std::optional<ReportedRanking>& ranking) {
    if (!ranking) return nullptr;
    return ObjectOf([&](auto&& visit) { ForEachRankingField(*ranking, visit); });
}

json Value(const OneBased<ReportedSeat, PlayerMax>& seats) {
    json list = json::array();
    for (const ReportedSeat& seat : seats) {
        list.push_back(ObjectOf([&](auto&& visit) { ForEachSeatField(seat, visit); }));
    }
    return list;
}

// A whole number as it stands, arrays of them as nested arrays.
template <typename Number>
json Counter(const Number& number) {
    return number;
}

template <typename Item, int Size>
json Counter(const OneBased<Item, Size>& items) {
    json values = json::array();
    for (const Item& item : items) values.push_back(Counter(item));
    return values;
}

json Value(const Street& street) {
    return StreetName(street);
}

json Value(const EquityBins& bins) {
    json list = json::array();
    for (std::size_t b = 0; b < varnix::StreetBins; ++b) {
        list.push_back({{"from", 10 * b},
                        {"to", 10 * b + 10},
                        {"share_percent", bins.Player.BinPercent[b]},
                        {"boards", bins.Player.BinBoards[b]}});
    }
    return list;
}

json Value(const std::vector<StreetPlayer>& players) {
    json list = json::array();
    for (const StreetPlayer& player : players) {
        list.push_back(ObjectOf([&](auto&& visit) { ForEachStreetFigure(player, visit); }));
    }
    return list;
}

// Every counter of the totals but the balances, which a merge works out from the pot shares.
json Value(const RunTotals& totals, const Bounds&) {
    json counters = json::object();
    ForEachRunField(totals, [&](const char* name, std::int64_t perDeal, const auto& field) {
        if (perDeal != 0) counters[name] = Counter(field);
    });
    return counters;
}

// Whether a field is written: all are, but a sampled run's own in an exact run's report.
template <typename... Rule>
bool Written(const Rule&...) {
    return true;
}

bool Written(const SampledOnly& rule) {
    return !rule.Exact;
}

template <typename ForEach>
json ObjectOf(ForEach&& forEach) {
    json object = json::object();
    forEach([&](const char* key, const auto& field, const auto&... rule) {
        if (Written(rule...)) object[key] = Value(field, rule...);
    });
    return object;
}

// The setup as the reports give it, for the reader of a part's report as for anyone.
ReportedSetup SetupOf(const ReportFigures& figures) {
    ReportedSetup setup;
    setup.Players = figures.Players;
    for (int p = 1; p <= PlayerMax; ++p) {
        ReportedSeat& seat = setup.Seats[p];
        seat.Player = p;
        seat.Active = figures.Active[p];
        for (int k = 1; k <= 3; ++k)
            seat.Hole[static_cast<std::size_t>(k - 1)] = figures.Hole[p][k];
        for (const RangeFacts& given : figures.Run.Ranges) {
            if (given.Player == p) seat.Range = ReportedRange{given.Text, given.Hands};
        }
    }
    setup.Board = figures.Board;
    setup.Dead = figures.Run.Dead;
    if (!figures.RankingFile.empty()) {
        setup.Ranking = ReportedRanking{figures.RankingFile, figures.RankingDigest};
    }
    return setup;
}

template <typename Pages, typename ForEachFigure>
json Reports(const Pages& pages, ForEachFigure&& forEachFigure) {
    json reports = json::array();
    for (const auto& page : pages) {
        reports.push_back(ObjectOf([&](auto&& visit) { forEachFigure(page, visit); }));
    }
    return reports;
}

// The keys that every JSON document of the program begins with.
json Heading() {
    return {{FormatVersionKey, JsonFormatVersion},
            {ProgramKey, "varnix-batch"},
            {VersionKey, VersionNumber()}};
}

void Write(std::ostream& out, const json& document, bool oneLine) {
    // A file name that is no UTF-8 is written with U+FFFD for each byte that cannot be read.
    out << document.dump(oneLine ? -1 : 2, ' ', false, json::error_handler_t::replace) << '\n';
}

} // namespace

void WriteJsonRangeListing(std::ostream& out, const ListedRange& listed, bool oneLine) {
    json classes = json::array();
    for (const ListedClass& listedClass : listed.Listing.Classes) {
        const bool ranked = listedClass.Place != 0;
        json hands = json::array();
        for (HandIndex hand : listedClass.Hands) hands.push_back(ShortHandText(hand));
        classes.push_back(
            {{"place", ranked ? json(listedClass.Place) : json(nullptr)},
             {"suit_class", SuitClassLabel(listedClass.SuitClass)},
             {"equity_percent", ranked ? json(listedClass.EquityPercent) : json(nullptr)},
             {"hands", hands}});
    }
    json document = Heading();
    document["range_listing"] = {{"text", listed.Written},
                                 {"hands", listed.Listing.Hands},
                                 {"ranked", listed.Unranked.empty()},
                                 {"classes", classes}};
    Write(out, document, oneLine);
}

void WriteJsonFailure(std::ostream& out, const std::string& message, int exitCode, bool oneLine) {
    json failure = Heading();
    failure["exit_status"] = exitCode;
    failure["error"] = message;
    Write(out, failure, oneLine);
}

void WriteJsonReport(std::ostream& out, const ReportFigures& figures, ReportKind kind,
                     bool oneLine) {
    const RunFacts& run = figures.Run;
    const ReportedSetup setup = SetupOf(figures);
    // Every report holds the setup, which is all that the table report shows.
    json report = Heading();
    report[SetupKey] = ObjectOf([&](auto&& visit) { ForEachSetupField(setup, visit); });
    report[RunKey] = ObjectOf([&](auto&& visit) { ForEachRunFact(run, figures.Players, visit); });
    report["deals"] = figures.DealsDone;
    if (ReportsPlayers(kind)) {
        report["player_reports"] =
            Reports(figures.PlayerPages, [](const PlayerFigures& page, auto&& visit) {
                ForEachPlayerFigure(page, visit);
            });
    }
    if (ReportsCombos(kind)) {
        report["combo_reports"] =
            Reports(figures.ComboPages, [](const ComboFigures& page, auto&& visit) {
                ForEachComboFigure(page, visit);
            });
    }
    if (run.Streets) {
        report["street_report"] =
            ObjectOf([&](auto&& visit) { ForEachStreetFact(*run.Streets, visit); });
    }
    if (kind == ReportKind::Hands) {
        report["hand_reports"] =
            Reports(figures.HandPages,
                    [](const HandFigures& page, auto&& visit) { ForEachHandFigure(page, visit); });
    }
    if (run.Part) {
        report[ShardKey] = ObjectOf([&](auto&& visit) {
            ForEachPartFact(*run.Part, run.Played, MostDeals(run.Exact), visit);
        });
    }
    Write(out, report, oneLine);
}

} // namespace varnix::batch
