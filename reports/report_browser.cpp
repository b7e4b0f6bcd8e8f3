#include "reports/report_browser.h"

#include <cstdint>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/screen_output.h"
#include "console/wait_key.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "reports/card_boxes.h"
#include "reports/report_frame.h"
#include "reports/report_page.h"
#include "reports/report_printing.h"
#include "reports/report_state.h"
#include "reports/report_texts.h"
#include "reports/table_panel.h"

namespace varnix {
namespace {

constexpr std::uint8_t KeyPlus = '+';
constexpr std::uint8_t KeyMinus = '-';

// The next number of 1..Count after Value, going round.
std::uint8_t StepRound(std::uint8_t value, int step, int count) {
    // Adding count before the remainder keeps the operand from going negative: with count 10, 1
    // stepped by -1 gives 9 % 10 + 1 = 10, and 10 stepped by 1 gives 20 % 10 + 1 = 1.
    return static_cast<std::uint8_t>((value - 1 + step + count) % count + 1);
}

void ShowEmptyReport() {
    CurrentAttr = ReportHighlight;
    ClearScreen();
    WriteAt(17, 10, EmptyReportMessage);
    MoveCursor(17, 11);
    WaitKeyMessage();
}

// For each player the deals in which his hand was evaluated: the sum of his categories.
void CountPlayerDeals() {
    for (int p = 1; p <= PlayerMax; ++p) {
        std::int64_t deals = 0;
        for (int h = 1; h <= CategoryCount; ++h) deals += ResultantHands[h][p];
        PlayerDeals[p] = static_cast<std::int32_t>(deals);
    }
}

// F1: the screen on view, on a page of its own.
void PrintShownScreen() {
    // PrintScreen needs a flag to report into, but a single screen has no run to break off, so the
    // result is not read.
    bool failed = false;
    PrintScreen(PageEnd::FormFeed, failed);
    FinishReportPrintJob();
}

// A mode of the browser, for its key loop: the mode, the one that F5 changes to, how its page
// is drawn and what F10 prints, and the number that + and - step round, 1..Count.
struct BrowsedMode {
    ReportModes Mode;
    ReportModes Other;
    void (*DrawPage)();
    void (*PrintAll)();
    std::uint8_t& Shown;
    int Count;
};

// The key loop of a mode: its page drawn afresh after every key, an ignored one too, until the
// mode changes or Esc ends the browsing.
void Browse(const BrowsedMode& mode) {
    DrawModeLabel();
    DrawCommandLine();
    do {
        mode.DrawPage();
        switch (ReadKeyCode()) {
        case KeyF1: PrintShownScreen(); break;
        case KeyF5: ReportMode = mode.Other; break;
        case KeyF10: mode.PrintAll(); break;
        case KeyPlus: mode.Shown = StepRound(mode.Shown, 1, mode.Count); break;
        case KeyMinus: mode.Shown = StepRound(mode.Shown, -1, mode.Count); break;
        case KeyEsc: Browsing = false; break;
        default: break;
        }
    } while (ReportMode == mode.Mode && Browsing);
}

void DrawPlayerPage() {
    ShowHoleCards();
    DrawReportPage(PageParts::TableAndTotals);
}

void DrawComboPage() {
    ShowHoleCards();
    ShowComboMarks();
    DrawReportPage(PageParts::Table);
    DrawComboUsage();
}

} // namespace

void BrowsePlayers() {
    Browse({ReportModes::ThreeCard, ReportModes::TwoOfThree, DrawPlayerPage, PrintAllPlayers,
            ReportPlayer, PlayerMax});
}

void BrowseCombos() {
    Browse({ReportModes::TwoOfThree, ReportModes::ThreeCard, DrawComboPage, PrintAllCombos,
            ReportCombo, ComboCount});
    ClearComboUsage();
}

void ShowReports() {
    const std::uint16_t shape = GetCursorShape();
    ReportColour = AttrBackdrop;
    ReportHighlight = static_cast<std::uint8_t>(ReportColour | 0x0F);
    if (DealsDone <= 0) {
        ShowEmptyReport();
        return;
    }
    // Must come before the drawing below, because the table panel and the hole-cards line read
    // WorkHands.
    WorkHands = SetupHands;
    CountPlayerDeals();
    DrawReportFrame();
    DrawTablePanel();
    // The combo loop draws only the table, so on entry in 2-OF-3 mode the totals and hole cards
    // are put up here. After a switch from 3-CARD they already stand there, for the same player.
    if (ReportMode == ReportModes::TwoOfThree) DrawReportPage(PageParts::Totals);
    Browsing = true;
    while (Browsing) {
        if (ReportMode == ReportModes::ThreeCard) {
            BrowsePlayers();
        } else {
            BrowseCombos();
        }
    }
    SetCursorShape(shape);
}

} // namespace varnix
