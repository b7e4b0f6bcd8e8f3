#include "batch/street_text.h"

#include <algorithm>
#include <cmath>

#include "numbers/number_format.h"

namespace varnix::batch {
namespace {

using Lines = std::vector<std::string>;

std::string Integer(std::int64_t value, int width = 0) {
    return std::string(FormatInteger(value, width).View());
}

std::string Real(double value, int width, int decimals) {
    return std::string(FormatReal(value, width, decimals).View());
}

// The boards of a street named for the text: "flop", "turn card", "river card".
std::string BoardWord(Street street, std::int64_t count) {
    const std::string word =
        street == Street::Flop ? "flop" : std::string(StreetName(street)) + " card";
    return count == 1 ? word : word + "s";
}

Lines PlayedLines(const StreetAnalysis& streets) {
    const Street street = streets.Next;
    std::string ways = streets.EveryBoard
                           ? "every way it can come: " + Integer(streets.Boards) + " " +
                                 BoardWord(street, streets.Boards)
                           : Integer(streets.Boards) + " " + BoardWord(street, streets.Boards) +
                                 " drawn at random";
    Lines lines{"Next street: the " + std::string(StreetName(street)) + ", " + ways};
    if (streets.EveryBoard && streets.BoardsPlayed < streets.Boards && !streets.Stopped) {
        lines.push_back("Played: " + Integer(streets.BoardsPlayed) +
                        ", one of each class that a change of suits maps on each other");
    }
    std::string word = BoardWord(street, 2);
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    lines.push_back(word + " played exactly: " + Integer(streets.ExactBoards) + "; by " +
                    Integer(streets.InnerDeals) +
                    " random deals each: " + Integer(streets.SampledBoards));
    if (streets.SampledBoards > 0) {
        lines.push_back("Standard error of the equity on a " + BoardWord(street, 1) +
                        " of random deals: at most " + Real(streets.InnerError, 0, 2) + " points");
    }
    if (streets.Stopped) {
        lines.push_back("Stopped after " + Integer(streets.BoardsPlayed) + " of the " +
                        Integer(streets.BoardsPlanned) + " " + BoardWord(street, 2) +
                        " to play: the figures are theirs");
    }
    return lines;
}

Lines PlayerTable(const StreetAnalysis& streets) {
    Lines lines{"Player   Equity %    Best %"};
    for (const StreetPlayer& player : streets.Players) {
        lines.push_back("   " + Integer(player.Player, 3) + Real(player.EquityPercent, 11, 2) +
                        Real(player.BestPercent, 10, 2));
    }
    lines.push_back("Best %: the share of the " + BoardWord(streets.Next, 2) +
                    " on which nobody has a higher equity");
    return lines;
}

// Each player's boards by his equity on them, bin by bin; the longest bar of all the players'
// takes the whole width, so that the players' bars compare.
Lines BarChart(const StreetAnalysis& streets, const StreetPlayer& player, double longest,
               bool unicode) {
    Lines lines{"Player " + Integer(player.Player) + ": the " + BoardWord(streets.Next, 2) +
                " by his equity on them"};
    for (std::size_t b = 0; b < StreetBins; ++b) {
        const auto from = static_cast<std::int64_t>(10 * b);
        const std::string bin = Integer(from, 4) + "-" + Integer(from + 10) + " %";
        const double share = player.BinPercent[b];
        const double length = longest > 0 ? share / longest * StreetBarColumns : 0;
        lines.push_back(bin + std::string(11 - bin.size(), ' ') + StreetBar(length, unicode) +
                        Real(share, 8, 2) + " %");
    }
    return lines;
}

} // namespace

std::string StreetBar(double length, bool unicode) {
    const double clamped = std::clamp(length, 0.0, double{StreetBarColumns});
    std::string bar;
    int columns = 0;
    if (unicode) {
        // U+2588 is the full block, U+2589 to U+258F seven eighths down to one.
        const auto eighths = static_cast<int>(std::lround(clamped * 8));
        for (; columns < eighths / 8; ++columns) bar += "\u2588";
        if (eighths % 8 != 0) {
            const char part[] = {'\xE2', '\x96', static_cast<char>(0x88 + 8 - eighths % 8), 0};
            bar += part;
            ++columns;
        }
    } else {
        columns = static_cast<int>(std::lround(clamped));
        bar.assign(static_cast<std::size_t>(columns), '#');
    }
    return bar + std::string(static_cast<std::size_t>(StreetBarColumns - columns), ' ');
}

std::vector<std::string> StreetTextLines(const StreetAnalysis& streets, bool unicode) {
    Lines lines = PlayedLines(streets);
    lines.push_back("");
    const Lines table = PlayerTable(streets);
    lines.insert(lines.end(), table.begin(), table.end());
    double longest = 0;
    for (const StreetPlayer& player : streets.Players) {
        longest = std::max(longest, *std::ranges::max_element(player.BinPercent));
    }
    for (const StreetPlayer& player : streets.Players) {
        lines.push_back("");
        const Lines chart = BarChart(streets, player, longest, unicode);
        lines.insert(lines.end(), chart.begin(), chart.end());
    }
    return lines;
}

} // namespace varnix::batch
