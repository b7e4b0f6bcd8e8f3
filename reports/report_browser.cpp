/*
 * Runs the full-screen reports as a pair of keyboard loops under one dispatcher. ShowReports
 * prepares the shared report state, draws the fixed frame once and then calls the loop that fits
 * ReportMode until Browsing goes false. Each loop redraws its changing parts, waits for a key and
 * acts by altering ReportMode, ReportPlayer, ReportCombo or Browsing, so the next pass or the
 * dispatcher picks up the change.
 */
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

} // namespace

void BrowsePlayers() {
    DrawModeLabel();
    DrawCommandLine();
    do {
        ShowHoleCards();
        DrawReportPage(PageParts::TableAndTotals);
        switch (ReadKeyCode()) {
        case KeyF1: PrintShownScreen(); break;
        case KeyF5: ReportMode = ReportModes::TwoOfThree; break;
        case KeyF10: PrintAllPlayers(); break;
        case KeyPlus: ReportPlayer = StepRound(ReportPlayer, 1, PlayerMax); break;
        case KeyMinus: ReportPlayer = StepRound(ReportPlayer, -1, PlayerMax); break;
        case KeyEsc: Browsing = false; break;
        default: break;
        }
    } while (ReportMode == ReportModes::ThreeCard && Browsing);
}

void BrowseCombos() {
    DrawModeLabel();
    DrawCommandLine();
    do {
        ShowHoleCards();
        ShowComboMarks();
        DrawReportPage(PageParts::Table);
        DrawComboUsage();
        switch (ReadKeyCode()) {
        case KeyF1: PrintShownScreen(); break;
        case KeyF5: ReportMode = ReportModes::ThreeCard; break;
        case KeyF10: PrintAllCombos(); break;
        case KeyPlus: ReportCombo = StepRound(ReportCombo, 1, ComboCount); break;
        case KeyMinus: ReportCombo = StepRound(ReportCombo, -1, ComboCount); break;
        case KeyEsc: Browsing = false; break;
        default: break;
        }
    } while (ReportMode == ReportModes::TwoOfThree && Browsing);
    // Done on both ways out, since the 3-CARD loop does not draw the usage lines.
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
