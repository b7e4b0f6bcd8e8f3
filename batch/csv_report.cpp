// The CSV form of the reports.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "batch/card_list.h"
#include "batch/report_writers.h"

namespace varnix::batch {
namespace {

// A field, quoted when it holds a comma, a quote or a line end.
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string Field(std::int64_t value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same double; empty for a figure that could not
// be worked out (not finite), as JSON writes null.
std::string Field(double value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} && std::isfinite(value) ? std::string(text, end) : std::string();
}

std::string Field(bool value) {
    return value ? "true" : "false";
}

class Csv {
public:
    explicit Csv(std::ostream& out) : Out(out) {}

    // A new section with its header line.
    void Section(std::initializer_list<const char*> names) {
        if (Sections++ > 0) Out << '\n';
        Row(std::vector<std::string>(names.begin(), names.end()));
    }

    void Row(const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) Out << (i ? "," : "") << fields[i];
        Out << '\n';
    }

private:
    std::ostream& Out;
    int Sections = 0;
};

void WriteRun(Csv& csv, const ReportFigures& figures) {
    const RunFacts& run = figures.Run;
    csv.Section({"table", "players", "deals", "run_deals", "mode", "seed", "threads", "target_se",
                 "stopped_early", "interrupted", "loaded_file", "equity_of_run_only", "dead"});
    std::string dead;
    for (const Card& card : run.Dead) {
        if (!dead.empty()) dead += ' ';
        dead += ShortCardText(card);
    }
    csv.Row({"run", Field(std::int64_t{figures.Players}), Field(std::int64_t{figures.DealsDone}),
             Field(run.RunDeals), run.Exact ? "exact" : "sampled",
             run.Exact ? "" : std::to_string(run.Seed), Field(std::int64_t{run.Threads}),
             run.TargetSe ? Field(*run.TargetSe) : "", Field(run.StoppedEarly),
             Field(run.Interrupted), Field(run.LoadedFile), Field(run.EquityOfRunOnly),
             Field(dead)});
}

void WriteCategories(Csv& csv, int player, int combo, const CategoryTable& table) {
    for (int h = 1; h <= CategoryCount; ++h) {
        const CategoryFigures& row = table[h];
        csv.Row({"category", Field(std::int64_t{player}), Field(std::int64_t{combo}),
                 Field(std::int64_t{h}), Field(std::string(ReportCategoryNames[h])),
                 Field(row.Resultant), Field(row.ResultantPercent), Field(row.ResultantOdds),
                 Field(row.Winning), Field(row.WinningPercent), Field(row.WinningOfResultant),
                 Field(row.WinningOdds)});
    }
}

void CategorySection(Csv& csv) {
    csv.Section({"table", "player", "combo", "category", "name", "resultant", "resultant_percent",
                 "resultant_odds", "winning", "winning_percent", "winning_of_resultant_percent",
                 "winning_odds"});
}

void WritePlayers(Csv& csv, const ReportFigures& figures) {
    csv.Section({"table", "player", "deals", "wins", "losses", "win_percent", "win_percent_se",
                 "odds_against", "balance", "equity_percent", "equity_deals"});
    for (const PlayerFigures& page : figures.PlayerPages) {
        csv.Row({"player", Field(std::int64_t{page.Player}), Field(page.Deals),
                 Field(std::int64_t{page.Wins}), Field(std::int64_t{page.Losses}),
                 Field(page.WinPercent), Field(page.WinPercentError), Field(page.OddsAgainst),
                 Field(page.Balance), Field(page.EquityPercent), Field(page.EquityDeals)});
    }
    CategorySection(csv);
    for (const PlayerFigures& page : figures.PlayerPages) {
        WriteCategories(csv, page.Player, 0, page.Categories);
    }
}

void WriteCombos(Csv& csv, const ReportFigures& figures) {
    csv.Section({"table", "player", "combo", "hole_positions", "used", "used_percent", "won",
                 "won_percent"});
    for (const ComboFigures& page : figures.ComboPages) {
        const HolePair pair = PairTable[page.Combo];
        csv.Row({"combo", Field(std::int64_t{page.Player}), Field(std::int64_t{page.Combo}),
                 std::to_string(pair.First) + " " + std::to_string(pair.Second), Field(page.Used),
                 Field(page.UsedPercent), Field(page.Won), Field(page.WonPercent)});
    }
    CategorySection(csv);
    for (const ComboFigures& page : figures.ComboPages) {
        WriteCategories(csv, page.Player, page.Combo, page.Categories);
    }
}

void WriteTable(Csv& csv, const ReportFigures& figures) {
    csv.Section({"table", "player", "active", "card1", "card2", "card3"});
    for (int p = 1; p <= PlayerMax; ++p) {
        csv.Row({"seat", Field(std::int64_t{p}), Field(figures.Active[p]),
                 ShortCardText(figures.Hole[p][1]), ShortCardText(figures.Hole[p][2]),
                 ShortCardText(figures.Hole[p][3])});
    }
    csv.Section({"table", "card1", "card2", "card3", "card4", "card5"});
    std::vector<std::string> board{"board"};
    for (const Card& card : figures.Board) board.push_back(ShortCardText(card));
    csv.Row(board);
}

} // namespace

void WriteCsvReport(std::ostream& out, const ReportFigures& figures, ReportKind kind) {
    Csv csv(out);
    WriteRun(csv, figures);
    if (ReportsPlayers(kind)) WritePlayers(csv, figures);
    if (ReportsCombos(kind)) WriteCombos(csv, figures);
    if (ReportsTable(kind)) WriteTable(csv, figures);
}

} // namespace varnix::batch
