// The text form of the reports.
#include <algorithm>
#include <cmath>
#include <csignal>
#include <initializer_list>
#include <string>
#include <vector>

#include "analysis/card_list.h"
#include "analysis/hand_ranking_file.h"
#include "analysis/quoted.h"
#include "batch/report_writers.h"
#include "batch/screen_card_text.h"
#include "batch/street_text.h"
#include "batch/text_row.h"
#include "batch/text_wrap.h"
#include "engine/cards.h"
#include "numbers/number_format.h"

namespace varnix::batch {

bool ReportsPlayers(ReportKind kind) {
    return kind == ReportKind::Players || kind == ReportKind::All;
}
bool ReportsCombos(ReportKind kind) {
    return kind == ReportKind::Combos || kind == ReportKind::All;
}
bool ReportsTable(ReportKind kind) {
    return kind == ReportKind::Table || kind == ReportKind::All;
}

namespace {

// The glyphs of the screens, or their ASCII stand-ins.
struct Glyphs {
    const char* Check;  // the check mark of the marked hole cards
    const char* Square; // the bullet of the usage lines
    const char* TopLeft;
    const char* TopRight;
    const char* BottomLeft;
    const char* BottomRight;
    const char* Across;
    const char* Down;
};

constexpr Glyphs UnicodeGlyphs{"\u221A", "\u25A0", "\u2554", "\u2557",
                               "\u255A", "\u255D", "\u2550", "\u2551"};
constexpr Glyphs AsciiGlyphs{"*", "o", "+", "+", "+", "+", "=", "|"};

using Lines = std::vector<std::string>;

// Copies the characters out at once, as the formatted number that View() looks into is a
// temporary, gone after this statement.
std::string Integer(std::int64_t value, int width = 0) {
    return std::string(FormatInteger(value, width).View());
}

std::string Real(double value, int width, int decimals) {
    return std::string(FormatReal(value, width, decimals).View());
}

// ---- the run ----

// A line of the report, or the lines that it takes within the columns, the ones after the
// first indented by `indent`.
void AddWrapped(const std::string& text, int indent, Lines& lines) {
    for (std::string& line : WrappedLines(text, indent)) lines.push_back(std::move(line));
}

Lines RunLines(const ReportFigures& figures, bool unicode) {
    const RunFacts& run = figures.Run;
    Lines lines;
    lines.push_back("Players: " + Integer(figures.Players) + "   Deals: " +
                    Integer(figures.DealsDone) + " (" + Integer(run.RunDeals) + " in this run)");
    const std::optional<std::uint64_t> seed = ReportedSeed(run);
    std::string how = run.Estimate ? "Blocks of the enumeration in random order"
                      : run.Exact  ? "Exact: every way of dealing the open cards"
                                   : "Random deals";
    if (seed) how += ", seed " + std::to_string(*seed);
    lines.push_back(how + ", " + Integer(run.Threads) +
                    (run.Threads == 1 ? " thread" : " threads"));
    if (!run.Dead.empty()) {
        std::string dead = "Dead cards:";
        for (const Card& card : run.Dead) {
            dead += ' ';
            dead += ScreenCardText(card, unicode);
        }
        AddWrapped(dead, 11, lines);
    }
    for (const RangeFacts& range : run.Ranges) {
        AddWrapped("Range of player " + Integer(range.Player) + ": " + range.Text + " (" +
                       Integer(range.Hands) + (range.Hands == 1 ? " hand)" : " hands)"),
                   4, lines);
    }
    // Another ranking file (one in the working directory comes first) gives N% other hands.
    if (!figures.RankingFile.empty()) {
        AddWrapped("Hand ranking of the N% items: " + ShownText(figures.RankingFile), 4, lines);
        lines.push_back("  SHA-256 " + figures.RankingDigest);
    }
    if (!run.LoadedFile.empty()) {
        // An exact run and a street report stand for themselves: the file gives the setup.
        AddWrapped(
            std::string(run.Exact || run.Streets ? "Setup loaded from " : "Continued from ") +
                ShownText(run.LoadedFile),
            4, lines);
    }
    if (run.StoppedEarly) {
        lines.push_back("Stopped at the target standard error of equity of " +
                        Real(*run.TargetSe, 0, 2) + " points");
    }
    if (run.Interrupted) {
        lines.push_back(run.StopSignal == SIGTERM  ? "Stopped by SIGTERM"
                        : run.StopSignal == SIGHUP ? "Stopped by SIGHUP"
                                                   : "Stopped by Ctrl+C");
    }
    if (run.Estimate) {
        lines.push_back("Stopped after " + Integer(run.RunDeals) + " of " +
                        Integer(run.PlannedDeals) + " deals of the enumeration: an estimate");
        lines.push_back("  its standard errors from the spread between the " +
                        Integer(run.Spread.Blocks) + " of " + Integer(run.Spread.RunBlocks) +
                        " blocks played");
    }
    if (run.TiesOfRunOnly) {
        AddWrapped("Ties cover the deals of this run only: a results file keeps none, so they "
                   "are unknown for the " +
                       Integer(figures.DealsDone - run.RunDeals) + " loaded deals",
                   4, lines);
    }
    if (run.EquityOfRunOnly) {
        AddWrapped("Equity covers the deals of this run only: the loaded deals were not all "
                   "played by the same players",
                   4, lines);
    }
    if (run.EquitySpreadOfRunOnly) {
        AddWrapped("The standard error of equity takes the spread of the pot shares from the "
                   "deals of this run: a results file keeps none",
                   4, lines);
    }
    return lines;
}

// ---- the per-player figures ----

// A figure right-aligned in a column of `width`, with a blank before it where it fills the
// column or more: the counts of an exact run of billions of deals, and their balances, are
// wider than the columns of a sampled run's, and must not run into the figure before.
std::string Column(const std::string& figure, int width) {
    // For a width of 9, a figure of 5 characters gets 4 blanks, while one of 9 gets 1 and takes up
    // 10 columns. That shifts the rest of the row to the right but keeps the figures apart.
    const std::size_t room = static_cast<std::size_t>(width);
    return std::string(figure.size() < room ? room - figure.size() : 1, ' ') + figure;
}
// No width goes to Integer, so that Column alone does the padding and its rule for full columns
// holds.
std::string IntegerColumn(std::int64_t value, int width) {
    return Column(Integer(value), width);
}
std::string RealColumn(double value, int width, int decimals) {
    return Column(Real(value, 0, decimals), width);
}

// The counts of each player's deals: what the live panel shows.
void AddCountTable(const ReportFigures& figures, Lines& lines) {
    lines.push_back("Player        Deals         Wins       Losses       Odds       Balance");
    for (const PlayerFigures& page : figures.PlayerPages) {
        lines.push_back("   " + Integer(page.Player, 3) + IntegerColumn(page.Deals, 13) +
                        IntegerColumn(page.Wins, 13) + IntegerColumn(page.Losses, 13) +
                        RealColumn(page.OddsAgainst, 11, 2) + RealColumn(page.Balance, 14, 0));
    }
}

// One figure and its standard error in two columns of FigureColumns: "exact" in an exact run,
// "unknown" where the spread of the deals is not known.
constexpr int FigureColumns = 21;

std::string FigureCells(double figure, double error, bool exact) {
    const std::string said = exact ? "exact" : std::isfinite(error) ? Real(error, 0, 3) : "unknown";
    return RealColumn(figure, 11, 2) + Column(said, 10);
}

// Its 95 % interval, right-aligned in the same columns; blank when it has none.
std::string IntervalCells(const PercentInterval& interval) {
    if (!std::isfinite(interval.Low) || !std::isfinite(interval.High)) {
        return std::string(FigureColumns, ' ');
    }
    return Column(Real(interval.Low, 0, 2) + " - " + Real(interval.High, 0, 2), FigureColumns);
}

// Equity, win and tie percentages with their errors, and below each player's line the 95 %
// intervals of a sampled run.
void AddFigureTable(const ReportFigures& figures, Lines& lines) {
    const bool exact = figures.Run.Exact && !figures.Run.Estimate;
    std::string heading = "Player";
    for (const char* figure : {"Equity %", "Win %", "Tie %"}) {
        heading += Column(figure, 11) + Column("Std.err", 10);
    }
    lines.push_back(heading);
    for (const PlayerFigures& page : figures.PlayerPages) {
        lines.push_back("   " + Integer(page.Player, 3) +
                        FigureCells(page.EquityPercent, page.EquityPercentError, exact) +
                        FigureCells(page.WinPercent, page.WinPercentError, exact) +
                        (page.TiesKnown ? FigureCells(page.TiePercent, page.TiePercentError, exact)
                                        : Column("unknown", 11)));
        if (exact) continue;
        std::string intervals = "  95 %" + IntervalCells(page.EquityInterval) +
                                IntervalCells(page.WinInterval) + IntervalCells(page.TieInterval);
        while (intervals.back() == ' ') intervals.pop_back();
        lines.push_back(intervals);
    }
}

Lines PlayerSummary(const ReportFigures& figures) {
    Lines lines;
    AddCountTable(figures, lines);
    if (figures.Players < 2) return lines;
    lines.push_back("");
    AddFigureTable(figures, lines);
    // How the wins went: alone, or shared with other winners for a share of those pots; left out
    // when no deal tells it (none dealt since a results file, which keeps none).
    if (std::ranges::none_of(figures.PlayerPages, &PlayerFigures::TiesKnown)) return lines;
    lines.push_back("");
    lines.push_back("Player   Won alone       Split    Split share");
    for (const PlayerFigures& page : figures.PlayerPages) {
        lines.push_back("   " + Integer(page.Player, 3) + IntegerColumn(page.WinsAlone, 12) +
                        IntegerColumn(page.SplitWins, 12) + RealColumn(page.SplitShare, 15, 2));
    }
    return lines;
}

// ---- the report page ----

std::string Title(int player, int combo) {
    std::string title = "Monte Carlo Test Results for Player # " + Integer(player);
    // Combo 0 stands for the page of the player as a whole.
    if (combo != 0) title += ", Hole Combo # " + Integer(combo);
    // Centres the title on a line of 80: 39 characters give (80 - 39) / 2 - 1 = 19 blanks, so it
    // starts in column 20. The title has to stay at 78 characters or fewer, or the count of blanks
    // would be negative before the cast.
    return std::string(static_cast<std::size_t>((80 - static_cast<int>(title.size())) / 2 - 1),
                       ' ') +
           title;
}

void AddTable(const CategoryTable& table, Lines& lines) {
    lines.push_back("              Resultant   %         Res.      Winning    %       % Res.  "
                    "Winning");
    lines.push_back("              Hands       Deals     Odds      Hands      Deals   Hands   "
                    "Odds");
    // Each row puts its figures at fixed columns under the two heading lines, so a column number
    // and the heading above it have to be changed together.
    for (int h = 1; h <= CategoryCount; ++h) {
        const CategoryFigures& row = table[h];
        TextRow text;
        text.Put(1, ReportCategoryNames[h]);
        text.Put(13, Integer(row.Resultant, 11));
        text.Put(26, Real(row.ResultantPercent, 6, 2));
        // 99999.99 just fills the 8 columns, so larger odds lose their decimals: 123456.78 is
        // shown as a whole number of 6 digits. The winning odds below do the same above 99.99, in
        // 5 columns.
        text.Put(33, Real(row.ResultantOdds, 8, row.ResultantOdds > 99999.99 ? 0 : 2));
        text.Put(44, Integer(row.Winning, 11));
        text.Put(57, Real(row.WinningPercent, 6, 2));
        text.Put(65, Real(row.WinningOfResultant, 6, 2));
        text.Put(73, Real(row.WinningOdds, 5, row.WinningOdds > 99.99 ? 0 : 2));
        lines.push_back(text.Text());
    }
}

// A card and one blank, or " - " for an open position.
std::string CardCell(const Card& card, bool unicode) {
    return card.Rank == 0 ? " - " : ScreenCardText(card, unicode) + " ";
}

// The totals line and the cards line at the foot of a page.
void AddFootLines(const ReportFigures& figures, std::int64_t deals, std::int64_t wins,
                  std::int64_t losses, const FiveCardHand& hole, bool unicode, Lines& lines) {
    TextRow totals;
    // The numbers are laid over the gaps in this line: the "=" signs stand in columns 13, 35 and
    // 59, and each number starts three columns further on. New wording here would move all of
    // these.
    totals.Put(1, "Total deals =                Wins =                Losses =");
    totals.Put(16, Integer(deals));
    totals.Put(38, Integer(wins));
    totals.Put(62, Integer(losses));
    lines.push_back(totals.Text());

    TextRow cards;
    cards.Put(1, "Hole Cards = ");
    std::string hand;
    // Only positions 1 to 3 of the five-card hand are hole cards.
    for (int k = 1; k <= 3; ++k) hand += CardCell(hole[k], unicode);
    cards.Put(17, hand);
    cards.Put(41, "Community =");
    std::string board;
    for (const Card& card : figures.Board) board += CardCell(card, unicode);
    cards.Put(56, board);
    lines.push_back(cards.Text());
}

Lines PlayerPage(const ReportFigures& figures, const PlayerFigures& page, bool unicode) {
    Lines lines{Title(page.Player, 0)};
    AddTable(page.Categories, lines);
    AddFootLines(figures, page.Deals, page.Wins, page.Losses, page.Hole, unicode, lines);
    return lines;
}

Lines ComboPage(const ReportFigures& figures, const ComboFigures& page, bool unicode) {
    const Glyphs& glyphs = unicode ? UnicodeGlyphs : AsciiGlyphs;
    Lines lines{Title(page.Player, page.Combo)};
    AddTable(page.Categories, lines);

    TextRow totals;
    // Columns 13 and 44 and the width of 11 are those of the Resultant and Winning counts in
    // AddTable, so the totals stand right under the figures they belong to.
    totals.Put(13, Integer(page.Used, 11) + " = total used");
    totals.Put(44, Integer(page.Won, 11) + " = total wins");
    lines.push_back(totals.Text());

    // Combos count from 1, as do the positions First and Second, so the loop can compare k with
    // them directly.
    const HolePair pair = PairTable[page.Combo];
    std::string marked = std::string("The ") + glyphs.Check + "-marked cards...";
    for (int k = 1; k <= 3; ++k) {
        const Card& card = page.Hole[k];
        marked += "  " + (card.Rank == 0 ? std::string("-") : ScreenCardText(card, unicode));
        if (k == pair.First || k == pair.Second) marked += glyphs.Check;
    }
    std::string used = std::string(glyphs.Square) + " were used " + Integer(page.Used) +
                       " deals out of " + Integer(page.Deals);
    // With either count at 0 the sentence ends without a percentage; a share of 0 deals would have
    // no meaning.
    if (page.Used != 0 && page.Deals != 0) used += ", " + Real(page.UsedPercent, 6, 2) + " %";
    std::string won = std::string(glyphs.Square) + " accounted for " + Integer(page.Won) +
                      " wins out of " + Integer(page.Wins);
    if (page.Won != 0 && page.Wins != 0) won += ", " + Real(page.WonPercent, 6, 2) + " %";
    for (const std::string& text : {marked, used, won}) {
        TextRow row;
        row.Put(15, text);
        lines.push_back(row.Text());
    }
    AddFootLines(figures, page.Deals, page.Wins, page.Losses, page.Hole, unicode, lines);
    return lines;
}

// ---- the table panel ----

// One seat of the panel: "3)" and the fixed cards ("--" for an open one), or "3)Out ".
std::string SeatEntry(const ReportFigures& figures, int p, bool unicode) {
    std::string entry = Integer(p) + ")";
    if (!figures.Active[p]) return entry + "Out ";
    for (int k = 1; k <= 3; ++k) {
        const Card& card = figures.Hole[p][k];
        entry += card.Rank == 0 ? "--" : ScreenCardText(card, unicode);
    }
    return entry;
}

// The seats of one side of the table from column 2 on, two columns apart; returns the column
// after the last one.
int PutSeats(const ReportFigures& figures, std::initializer_list<int> players, bool unicode,
             TextRow& row) {
    // Starts at 0 so that the first seat lands in column 2. The next place comes from row.End(),
    // not from the length of the entry, which counts bytes and would be too large where a sign
    // takes several of them.
    int column = 0;
    for (int p : players) {
        column += 2;
        const std::string entry = SeatEntry(figures, p, unicode);
        row.Put(column, entry);
        column = row.End();
    }
    return column;
}

Lines TablePanel(const ReportFigures& figures, bool unicode) {
    const Glyphs& glyphs = unicode ? UnicodeGlyphs : AsciiGlyphs;
    constexpr int Left = 1;
    TextRow top, upper, middle, lower, bottom;
    upper.Put(Left, glyphs.Down);
    // The upper side reads 1 to 5 and the lower one 10 down to 6, so the seats run round the table
    // and 10 stands below 1. The longer side sets the right edge, so both have to be placed before
    // the edge and the horizontal lines are drawn.
    int right = PutSeats(figures, {1, 2, 3, 4, 5}, unicode, upper);
    middle.Put(Left, glyphs.Down);
    lower.Put(Left, glyphs.Down);
    right = std::max(right, PutSeats(figures, {10, 9, 8, 7, 6}, unicode, lower));

    std::string across;
    // For a right edge in column 50 this adds 48 signs, for columns 2 to 49, between the corners
    // in 1 and 50.
    for (int c = Left + 1; c < right; ++c) across += glyphs.Across;
    top.Put(Left, std::string(glyphs.TopLeft) + across + glyphs.TopRight);
    bottom.Put(Left, std::string(glyphs.BottomLeft) + across + glyphs.BottomRight);
    for (TextRow* row : {&upper, &middle, &lower}) row->Put(right, glyphs.Down);

    std::string board;
    for (const Card& card : figures.Board) {
        board += card.Rank == 0 ? "--" : ScreenCardText(card, unicode) + " ";
    }
    // Starts the board six columns left of the middle: with the right edge in column 50 that is 1
    // + 24 - 6 = 19.
    middle.Put(Left + (right - Left) / 2 - 6, board);
    return {top.Text(), upper.Text(), middle.Text(), lower.Text(), bottom.Text()};
}

// ---- the hands of the dealt players ----

// The best and the worst classes that the text shows of a player's; CSV and JSON give all.
constexpr std::size_t ShownClasses = 15;

// A percentage and its standard error; "-" for a class that the run did not deal.
std::string ClassCells(double figure, double error, bool exact) {
    if (std::isnan(figure)) return Column("-", 8) + Column("", 9);
    const std::string said = exact ? "exact" : std::isfinite(error) ? Real(error, 0, 3) : "unknown";
    return RealColumn(figure, 8, 2) + Column(said, 9);
}

std::string ClassLine(const HandClassFigures& row, bool exact) {
    std::string line = row.Place == 0 ? std::string(6, ' ') : Integer(row.Place, 6);
    std::string label = row.SuitClass < 0 ? "Total" : SuitClassLabel(row.SuitClass);
    label.resize(6, ' ');
    line += "  " + label + IntegerColumn(row.Hands, 7) + RealColumn(row.SharePercent, 8, 2);
    line += ClassCells(row.EquityPercent, row.EquityPercentError, exact);
    line += ClassCells(row.WinPercent, row.WinPercentError, exact);
    line += ClassCells(row.TiePercent, row.TiePercentError, exact);
    while (line.back() == ' ') line.pop_back();
    return line;
}

Lines HandsPage(const HandFigures& page, bool exact) {
    Lines lines;
    const std::size_t classes = page.Classes.size();
    const std::string hands = page.Range.empty() ? "" : " (" + page.Range + ")";
    AddWrapped("Hands of player " + Integer(page.Player) + hands + ": " + Integer(classes) +
                   (classes == 1 ? " suit class" : " suit classes") +
                   ", best first by equity, in %",
               4, lines);
    std::string heading = " Place  Class " + Column("Hands", 7) + Column("Share", 8);
    for (const char* figure : {"Equity", "Win", "Tie"}) {
        heading += Column(figure, 8) + Column("Std.err", 9);
    }
    lines.push_back(heading);
    for (std::size_t i = 0; i < classes; ++i) {
        if (classes > 2 * ShownClasses && i == ShownClasses) {
            const std::size_t left = classes - 2 * ShownClasses;
            lines.push_back("        ... " + Integer(static_cast<std::int64_t>(left)) +
                            " classes between, in the CSV and JSON reports");
            i = classes - ShownClasses;
        }
        lines.push_back(ClassLine(page.Classes[i], exact));
    }
    lines.push_back(ClassLine(page.Total, exact));
    return lines;
}

// The hands report: a page per dealt player, or what keeps it empty.
Lines HandsReport(const ReportFigures& figures) {
    if (figures.HandPages.empty()) {
        return {"No hands to report: no player at the table has a range or open hole cards"};
    }
    Lines lines;
    if (!figures.Run.LoadedFile.empty() && !figures.Run.Exact) {
        AddWrapped("The hands cover the deals of this run only: a results file keeps no hands", 4,
                   lines);
    }
    for (const HandFigures& page : figures.HandPages) {
        if (!lines.empty()) lines.push_back("");
        for (std::string& line : HandsPage(page, figures.Run.Exact && !figures.Run.Estimate))
            lines.push_back(line);
    }
    return lines;
}

void Write(std::ostream& out, const Lines& lines) {
    for (const std::string& line : lines) out << line << '\n';
}

} // namespace

void WriteTextReport(std::ostream& out, const ReportFigures& figures, ReportKind kind,
                     bool unicode) {
    Write(out, RunLines(figures, unicode));
    if (figures.Run.Streets) {
        out << '\n';
        Write(out, StreetTextLines(*figures.Run.Streets, unicode));
    }
    if (ReportsTable(kind)) {
        out << '\n';
        Write(out, TablePanel(figures, unicode));
    }
    if (kind == ReportKind::Hands) {
        out << '\n';
        Write(out, HandsReport(figures));
    }
    if (ReportsPlayers(kind)) {
        out << '\n';
        Write(out, PlayerSummary(figures));
        for (const PlayerFigures& page : figures.PlayerPages) {
            out << '\n';
            Write(out, PlayerPage(figures, page, unicode));
        }
    }
    if (ReportsCombos(kind)) {
        for (const ComboFigures& page : figures.ComboPages) {
            out << '\n';
            Write(out, ComboPage(figures, page, unicode));
        }
    }
}

} // namespace varnix::batch
