// The CSV form of the reports: one table with one header line.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "analysis/card_list.h"
#include "batch/report_writers.h"

namespace varnix::batch {
namespace {

// The categories in column names.
constexpr OneBased<const char*, CategoryCount> CategoryColumns{
    {"nothing", "pairs", "two_pairs", "trips", "straights", "flushes", "full_houses", "fours",
     "straight_flushes"}};

using Row = std::vector<std::string>;

std::string Field(std::int64_t value) {
    return std::to_string(value);
}

// A figure with CsvDecimals decimals; an empty field for a value that is no number (a loaded
// file can hold one), and no minus sign on a figure that rounds to zero.
std::string Field(double value) {
    if (!std::isfinite(value)) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", CsvDecimals, value);
    std::string field = text;
    if (field.front() == '-' && field.find_first_not_of("-0.") == std::string::npos) {
        field.erase(0, 1);
    }
    return field;
}

std::string Field(bool value) {
    return value ? "true" : "false";
}

void Write(std::ostream& out, const Row& row) {
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
    out << '\n';
}

void AddCategoryColumns(Row& header) {
    for (int h = 1; h <= CategoryCount; ++h) {
        header.push_back(std::string(CategoryColumns[h]) + "_resultant");
        header.push_back(std::string(CategoryColumns[h]) + "_winning");
    }
}

void AddCategoryCounts(const CategoryTable& table, Row& row) {
    for (int h = 1; h <= CategoryCount; ++h) {
        row.push_back(Field(table[h].Resultant));
        row.push_back(Field(table[h].Winning));
    }
}

void WritePlayers(std::ostream& out, const ReportFigures& figures) {
    Row header{"player",      "card1",          "card2",        "card3",          "deals",
               "wins",        "losses",         "win_percent",  "win_percent_se", "odds_against",
               "balance",     "equity_percent", "equity_deals", "wins_alone",     "split_wins",
               "split_share", "tie_percent",    "tie_deals"};
    AddCategoryColumns(header);
    Write(out, header);
    for (const PlayerFigures& page : figures.PlayerPages) {
        // Ties that no deal tells are unknown, not none.
        const auto tie = [&](auto figure) { return page.TiesKnown ? Field(figure) : ""; };
        Row row{Field(std::int64_t{page.Player}),
                ShortCardText(page.Hole[1]),
                ShortCardText(page.Hole[2]),
                ShortCardText(page.Hole[3]),
                Field(page.Deals),
                Field(page.Wins),
                Field(page.Losses),
                Field(page.WinPercent),
                Field(page.WinPercentError),
                Field(page.OddsAgainst),
                Field(page.Balance),
                Field(page.EquityPercent),
                Field(page.EquityDeals),
                tie(page.WinsAlone),
                tie(page.SplitWins),
                tie(page.SplitShare),
                tie(page.TiePercent),
                Field(page.TieDeals)};
        AddCategoryCounts(page.Categories, row);
        Write(out, row);
    }
}

void WriteCombos(std::ostream& out, const ReportFigures& figures) {
    Row header{"player",     "combo",       "first_position", "second_position",
               "first_card", "second_card", "used",           "used_percent",
               "won",        "won_percent"};
    AddCategoryColumns(header);
    Write(out, header);
    for (const ComboFigures& page : figures.ComboPages) {
        const HolePair pair = PairTable[page.Combo];
        Row row{Field(std::int64_t{page.Player}),
                Field(std::int64_t{page.Combo}),
                Field(std::int64_t{pair.First}),
                Field(std::int64_t{pair.Second}),
                ShortCardText(page.Hole[pair.First]),
                ShortCardText(page.Hole[pair.Second]),
                Field(page.Used),
                Field(page.UsedPercent),
                Field(page.Won),
                Field(page.WonPercent)};
        AddCategoryCounts(page.Categories, row);
        Write(out, row);
    }
}

// The ten seats, then the board as the place "board".
void WriteTable(std::ostream& out, const ReportFigures& figures) {
    Write(out, {"seat", "active", "card1", "card2", "card3", "card4", "card5"});
    for (int p = 1; p <= PlayerMax; ++p) {
        Write(out,
              {Field(std::int64_t{p}), Field(figures.Active[p]), ShortCardText(figures.Hole[p][1]),
               ShortCardText(figures.Hole[p][2]), ShortCardText(figures.Hole[p][3]), "", ""});
    }
    Row board{"board", ""};
    for (const Card& card : figures.Board) board.push_back(ShortCardText(card));
    Write(out, board);
}

} // namespace

void WriteCsvReport(std::ostream& out, const ReportFigures& figures, ReportKind kind) {
    switch (kind) {
    case ReportKind::Combos: WriteCombos(out, figures); break;
    case ReportKind::Table: WriteTable(out, figures); break;
    case ReportKind::Players:
    case ReportKind::All: WritePlayers(out, figures); break; // All is refused before a run
    }
}

} // namespace varnix::batch
