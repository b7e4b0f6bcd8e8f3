// The parts of the random-key test of the whole program: the screens it tells apart by what
// they show, and the rules that every results file of this program obeys.
#pragma once

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/game_data.h"
#include "platform/screen.h"
#include "reports/report_texts.h"
#include "results/results_record.h"
#include "shell/title_text.h"
#include "viewer/page_texts.h"
#include "workbench/parallel_trials.h"
#include "workbench/run_control.h"
#include "workbench/run_state.h"

namespace varnix::testing {

// Every screen, question and pop-up that waits for a key or polls the keyboard.
enum class ScreenKind {
    Opening,
    MainMenu,
    TrialsIdle,
    RunMode1,
    RunMode2,
    RunMode3,
    RunMode4,
    RunOnThreads,
    Paused,
    SingleStep,
    TrialsEntry,
    LimitMessage,
    ClearCards,
    SaveEntry,
    LoadEntry,
    Overwrite,
    SaveQuestion,
    BrowserMask,
    BrowserList,
    BrowserNotFound,
    SaveFailed,
    Message,
    EmptyReport,
    ThreeCardReport,
    TwoOfThreeReport,
    HelpNotice,
    Viewer,
    OrderingPage,
    Printing,
    StopPrinting,
    PrinterOffLine,
    Unknown,
};
inline constexpr int ScreenKindCount = static_cast<int>(ScreenKind::Unknown) + 1;

inline constexpr std::string_view ScreenKindNames[] = {
    "opening notice",
    "main menu",
    "trials screen",
    "run, display mode 1",
    "run, display mode 2",
    "run, display mode 3",
    "run, display mode 4",
    "run on threads",
    "paused run",
    "single step",
    "trials entry",
    "deal limit message",
    "clear cards prompt",
    "save name entry",
    "load name entry",
    "overwrite question",
    "save question",
    "browser mask",
    "browser listing",
    "browser: no files",
    "save failure message",
    "other message",
    "empty report",
    "3-CARD report",
    "2-OF-3 report",
    "help notice page",
    "text viewer",
    "ordering page",
    "printing",
    "stop printing question",
    "printer off-line",
    "unknown",
};

static_assert(std::size(ScreenKindNames) == ScreenKindCount);

inline std::string_view NameOf(ScreenKind kind) {
    return ScreenKindNames[static_cast<int>(kind)];
}

// The screen as one string of 25 rows of 80 code page 437 characters.
inline std::string ScreenCodes() {
    std::string codes(platform::ScreenWidth * platform::ScreenHeight, ' ');
    std::size_t i = 0;
    for (int y = 1; y <= platform::ScreenHeight; ++y) {
        for (int x = 1; x <= platform::ScreenWidth; ++x)
            codes[i++] = static_cast<char>(platform::Screen.Cells[y][x].Char);
    }
    return codes;
}

inline std::string_view RowOf(std::string_view codes, int y) {
    return codes.substr(static_cast<std::size_t>((y - 1) * platform::ScreenWidth),
                        platform::ScreenWidth);
}

// The row (1..25) on which text stands, or 0.
inline int RowHolding(std::string_view codes, std::string_view text) {
    const std::size_t at = codes.find(text);
    return at == std::string_view::npos ? 0 : static_cast<int>(at / platform::ScreenWidth) + 1;
}

// What the screen shows: the pop-ups first, since they stand over the screens below them.
// The viewer's text may quote any message, so over the viewer only its own pop-ups count,
// each where it stands.
inline ScreenKind Classify(std::string_view codes) {
    auto has = [&](std::string_view text) { return codes.find(text) != std::string_view::npos; };
    auto at = [&](int x, int y, std::string_view text) {
        return RowOf(codes, y).substr(static_cast<std::size_t>(x - 1)).starts_with(text);
    };
    const std::string_view row25 = RowOf(codes, 25);
    const bool offLine = at(22, 6, "Printer is off-line or out of paper");
    if (row25.starts_with(" Esc=Exit \x18\x19/Up/Dn=Scroll")) {
        if (at(24, 16, "Stop printing [Y/N]? ")) return ScreenKind::StopPrinting;
        if (offLine) return ScreenKind::PrinterOffLine;
        if (at(24, 15, "Printing.  Press 'Esc' to stop.")) return ScreenKind::Printing;
        if (at(10, 3, NoticePageLines[1])) return ScreenKind::HelpNotice;
        if (has(OrderingPageLines[OrderingPageLineCount])) return ScreenKind::OrderingPage;
        if (has("Press a key to continue.")) return ScreenKind::Message;
        return ScreenKind::Viewer;
    }
    if (offLine) return ScreenKind::PrinterOffLine;
    if (has("Overwrite existing file [Y/N]? ")) return ScreenKind::Overwrite;
    if (has("Entries have changed.")) return ScreenKind::SaveQuestion;
    if (has("Clear Card(s):")) return ScreenKind::ClearCards;
    if (has("File(s) not found")) return ScreenKind::BrowserNotFound;
    if (has("or enter new directory mask.")) return ScreenKind::BrowserMask;
    if (has("bytes free.")) return ScreenKind::BrowserList;
    if (has("Press a key to continue.")) {
        if (has(NoticeLines[1])) return ScreenKind::Opening;
        if (has(EmptyReportMessage)) return ScreenKind::EmptyReport;
        if (has("Maximum deals completed. Clear totals!")) return ScreenKind::LimitMessage;
        if (has("Couldn't save the file.")) return ScreenKind::SaveFailed;
        return ScreenKind::Message;
    }
    if (has("Esc-exit  F2-Directory"))
        return has(" to Load:") ? ScreenKind::LoadEntry : ScreenKind::SaveEntry;
    if (row25.starts_with(PlayersCommandLine)) return ScreenKind::ThreeCardReport;
    if (row25.starts_with(CombosCommandLine)) return ScreenKind::TwoOfThreeReport;
    if (RowOf(codes, 8).find("deals completed.") != std::string_view::npos) {
        if (row25.substr(1).starts_with(RunStatusText)) {
            if (DisplayMode == DisplayModes::EveryFiftieth && TrialsThreads >= 1) {
                return ScreenKind::RunOnThreads;
            }
            return static_cast<ScreenKind>(static_cast<int>(ScreenKind::RunMode1) +
                                           static_cast<int>(DisplayMode) - 1);
        }
        if (row25.starts_with(PauseText)) return ScreenKind::Paused;
        if (row25.substr(1).starts_with("Del/Space=Single Step")) return ScreenKind::SingleStep;
        if (row25.substr(1).starts_with("Enter the number of trials"))
            return ScreenKind::TrialsEntry;
        return ScreenKind::TrialsIdle;
    }
    if (RowOf(codes, 19).find("Quit for the Night") != std::string_view::npos)
        return ScreenKind::MainMenu;
    return ScreenKind::Unknown;
}

// What is wrong with a results state by the rules that its totals obey, or nothing.
//
// Every deal counts a best hand for each player who took part, with one of his combos, and
// a win or a loss for each of them when more than one took part; the players who take part
// are always 1..n. So, for each player: the combo tables add up to the category tables, the
// winning hands to his wins, his resultant hands to the deals he took part in (player 1:
// every deal), and his wins and losses to the deals with more than one player among those
// (for players 2 and up all of them; for player 1 those of player 2). The balances move by
// the pot shared out, so they sum to zero.
inline std::string ConsistencyProblems(const ResultsState& s) {
    std::string problems;
    auto problem = [&](const std::string& text) {
        if (problems.size() < 2000) problems += text + "\n";
    };
    auto played = [&](int p) {
        std::int64_t sum = 0;
        for (int h = 1; h <= CategoryCount; ++h) sum += s.ResultantHands[h][p];
        return sum;
    };
    if (!s.PlayerActive[1]) problem("player 1 does not take part");
    if (s.DealsDone < 0 || s.DealsMax != DealsLimit) problem("deal counters out of range");
    double balanceSum = 0;
    double balanceSize = 0;
    for (int p = 1; p <= PlayerMax; ++p) {
        const std::string who = "player " + std::to_string(p) + ": ";
        std::int64_t winning = 0;
        for (int h = 1; h <= CategoryCount; ++h) {
            std::int64_t comboWins = 0;
            std::int64_t comboHands = 0;
            for (int q = 1; q <= ComboCount; ++q) {
                comboWins += s.ComboWinning[p][q][h];
                comboHands += s.ComboResultant[p][q][h];
                if (s.ComboWinning[p][q][h] < 0 ||
                    s.ComboWinning[p][q][h] > s.ComboResultant[p][q][h])
                    problem(who + "combo wins negative or above the combo's hands");
            }
            if (comboWins != s.WinningHands[h][p] || comboHands != s.ResultantHands[h][p])
                problem(who + "combo tables do not add up to category " + std::to_string(h));
            winning += s.WinningHands[h][p];
        }
        if (winning != s.Wins[p]) problem(who + "winning hands do not add up to the wins");
        if (s.Wins[p] < 0 || s.Losses[p] < 0) problem(who + "negative wins or losses");
        const std::int64_t decided = std::int64_t{s.Wins[p]} + s.Losses[p];
        if (p == 1 && played(1) != s.DealsDone)
            problem("player 1's hands (" + std::to_string(played(1)) + ") are not the deals (" +
                    std::to_string(s.DealsDone) + ")");
        if (p > 1 && played(p) > played(p - 1))
            problem(who + "took part in more deals than the player before him");
        if (decided != played(p == 1 ? 2 : p))
            problem(who + "wins plus losses (" + std::to_string(decided) +
                    ") are not the deals with more than one player (" +
                    std::to_string(played(p == 1 ? 2 : p)) + ")");
        if (std::abs(s.Balance[p]) > 9.0 * static_cast<double>(decided) + 1e-6)
            problem(who + "balance beyond what his deals allow");
        balanceSum += s.Balance[p];
        balanceSize += std::abs(s.Balance[p]);
        if (s.ReservedCounts[p] != 0) problem(who + "reserved counter is not zero");
    }
    if (std::abs(balanceSum) > 1e-8 * (1.0 + balanceSize + s.DealsDone))
        problem("balances sum to " + std::to_string(balanceSum));
    return problems;
}

} // namespace varnix::testing
