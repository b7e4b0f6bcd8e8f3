// The CSV form of the reports: one table with one header line, its columns those of the field
// lists of batch/report_fields.h.
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "analysis/card_list.h"
#include "analysis/hand_ranking_file.h"
#include "batch/report_fields.h"
#include "batch/report_writers.h"

namespace varnix::batch {
namespace {

// The categories in column names.
constexpr OneBased<const char*, CategoryCount> CategoryColumns{
    {"nothing", "pairs", "two_pairs", "trips", "straights", "flushes", "full_houses", "fours",
     "straight_flushes"}};

using Row = std::vector<std::string>;

// Callers wrap an int as std::int64_t{...} before the call: a plain int converts equally well to
// std::int64_t, double and bool, so the overloads would be ambiguous.
std::string Field(std::int64_t value) {
    return std::to_string(value);
}

std::string Field(int value) {
    return std::to_string(value);
}

// A figure with CsvDecimals decimals; an empty field for a value that is no number (a loaded
// file can hold one), and no minus sign on a figure that rounds to zero.
std::string Field(double value) {
    if (!std::isfinite(value)) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", CsvDecimals, value);
    std::string field = text;
    // With two decimals, -0.001 prints as "-0.00", which holds nothing but minus, zeros and point,
    // so the sign goes; "-0.05" has a 5 and keeps it.
    if (field.front() == '-' && field.find_first_not_of("-0.") == std::string::npos) {
        field.erase(0, 1);
    }
    return field;
}

// A string literal would convert to bool and come out as "true", so text goes into a row directly,
// without Field.
std::string Field(bool value) {
    return value ? "true" : "false";
}

std::string Field(std::string text) {
    return text;
}

// A figure, an empty field where it is not known.
template <typename Figure>
std::string Field(const std::optional<Figure>& figure) {
    return figure ? Field(*figure) : "";
}

// Fields are written as they stand, with no quoting, so none may hold a comma, a quote or a line
// break. The comma goes before each field but the first; an empty field still keeps its column.
void Write(std::ostream& out, const Row& row) {
    for (std::size_t i = 0; i < row.size(); ++i) out << (i ? "," : "") << row[i];
    out << '\n';
}

// A row's columns, names and fields side by side.
struct Columns {
    Row Names;
    Row Fields;

    // A figure as it stands.
    template <typename Figure>
    void Add(const char* name, const Figure& figure) {
        Names.push_back(name);
        Fields.push_back(Field(figure));
    }

    // A player's hole cards: card1, card2, card3, empty for an open position.
    void Add(const char*, const HoleOfThree& hole) {
        for (int k = 1; k <= 3; ++k) {
            Names.push_back("card" + std::to_string(k));
            Fields.push_back(ShortCardText(hole.Hole[k]));
        }
    }

    // The suit class of a row of the hands table.
    void Add(const char* name, const SuitClassText& text) {
        Add(name, text.SuitClass < 0 ? std::string("total") : SuitClassLabel(text.SuitClass));
    }

    // A pair of hole positions, with the cards that stand there.
    void Add(const char*, const PairInHole& pair) {
        Add("first_position", pair.Pair.First);
        Add("second_position", pair.Pair.Second);
        Add("first_card", ShortCardText(pair.Hole[pair.Pair.First]));
        Add("second_card", ShortCardText(pair.Hole[pair.Pair.Second]));
    }

    // The share and the boards of each bin, as equity_0_10_percent, equity_0_10_boards, ...
    void Add(const char*, const EquityBins& bins) {
        for (std::size_t b = 0; b < varnix::StreetBins; ++b) {
            const std::string bin =
                "equity_" + std::to_string(10 * b) + "_" + std::to_string(10 * b + 10);
            Add((bin + "_percent").c_str(), bins.Player.BinPercent[b]);
            Add((bin + "_boards").c_str(), bins.Player.BinBoards[b]);
        }
    }

    // The counts of each category, as nothing_resultant, nothing_winning, pairs_resultant, ...
    void Add(const char*, const CategoryTable& table) {
        for (int h = 1; h <= CategoryCount; ++h) {
            ForEachCategoryFigure(table[h], [&](const char* name, const auto& figure) {
                if constexpr (std::is_integral_v<std::remove_cvref_t<decltype(figure)>>) {
                    Names.push_back(std::string(CategoryColumns[h]) + "_" + name);
                    Fields.push_back(Field(figure));
                }
            });
        }
    }
};

// A table of one row per page, its columns those that `forEachFigure` visits; the header is
// the first row's names (every table has a row: a run has a player at least).
template <typename Pages, typename ForEachFigure>
void WriteTable(std::ostream& out, const Pages& pages, ForEachFigure&& forEachFigure) {
    bool first = true;
    for (const auto& page : pages) {
        Columns columns;
        forEachFigure(page,
                      [&](const char* name, const auto& figure) { columns.Add(name, figure); });
        if (std::exchange(first, false)) Write(out, columns.Names);
        Write(out, columns.Fields);
    }
}

// A row of the hands table: a class of a player's hands, the player first.
struct HandRow {
    int Player;
    const HandClassFigures& Figures;
};

template <typename Visit>
void ForEachHandRowFigure(const HandRow& row, Visit&& visit) {
    visit("player", row.Player);
    ForEachHandClassFigure(row.Figures, visit);
}

std::string CsvHeaderOfHands() {
    const HandClassFigures none{};
    Columns columns;
    ForEachHandRowFigure(HandRow{0, none},
                         [&](const char* name, const auto& figure) { columns.Add(name, figure); });
    std::ostringstream header;
    Write(header, columns.Names);
    return header.str();
}

// A row per class of each dealt player's hands; the header alone when no player's hands are
// dealt.
void WriteHands(std::ostream& out, const ReportFigures& figures) {
    std::vector<HandRow> rows;
    for (const HandFigures& page : figures.HandPages) {
        for (const HandClassFigures& row : page.Classes) rows.push_back({page.Player, row});
    }
    if (rows.empty()) {
        out << CsvHeaderOfHands();
        return;
    }
    WriteTable(out, rows,
               [](const HandRow& row, auto&& visit) { ForEachHandRowFigure(row, visit); });
}

const Row SeatColumns{"seat", "active", "card1", "card2", "card3", "card4", "card5"};

// The ten seats, then the board as the place "board".
void WriteSeats(std::ostream& out, const ReportFigures& figures) {
    Write(out, SeatColumns);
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

std::string CsvReportHeader(ReportKind kind) {
    Columns columns;
    const auto add = [&](const char* name, const auto& figure) { columns.Add(name, figure); };
    switch (kind) {
    case ReportKind::Combos: {
        ComboFigures page{};
        page.Combo = 1;
        ForEachComboFigure(page, add);
        break;
    }
    case ReportKind::Table: columns.Names = SeatColumns; break;
    case ReportKind::Streets: ForEachStreetFigure(StreetPlayer{}, add); break;
    case ReportKind::Hands: return CsvHeaderOfHands();
    case ReportKind::Players:
    case ReportKind::All: ForEachPlayerFigure(PlayerFigures{}, add); break;
    }
    std::ostringstream header;
    Write(header, columns.Names);
    return header.str();
}

void WriteCsvRangeListing(std::ostream& out, const ListedRange& listed) {
    Write(out, {"hand", "suit_class", "place", "equity_percent"});
    for (const ListedClass& listedClass : listed.Listing.Classes) {
        const bool ranked = listedClass.Place != 0;
        const std::string label = SuitClassLabel(listedClass.SuitClass);
        const std::string place = ranked ? Field(std::int64_t{listedClass.Place}) : "";
        const std::string equity = ranked ? Field(listedClass.EquityPercent) : "";
        for (HandIndex hand : listedClass.Hands)
            Write(out, {ShortHandText(hand), label, place, equity});
    }
}

void WriteCsvReport(std::ostream& out, const ReportFigures& figures, ReportKind kind) {
    switch (kind) {
    case ReportKind::Combos:
        WriteTable(out, figures.ComboPages,
                   [](const ComboFigures& page, auto&& visit) { ForEachComboFigure(page, visit); });
        break;
    case ReportKind::Table: WriteSeats(out, figures); break;
    case ReportKind::Streets:
        WriteTable(out, figures.Run.Streets->Players, [](const StreetPlayer& player, auto&& visit) {
            ForEachStreetFigure(player, visit);
        });
        break;
    case ReportKind::Hands: WriteHands(out, figures); break;
    case ReportKind::Players:
    case ReportKind::All: // All is refused before a run
        WriteTable(out, figures.PlayerPages, [](const PlayerFigures& page, auto&& visit) {
            ForEachPlayerFigure(page, visit);
        });
        break;
    }
}

} // namespace varnix::batch
