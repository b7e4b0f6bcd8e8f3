#include "workbench/live_panels.h"

#include <string_view>

#include "console/colours.h"
#include "console/cursor.h"
#include "engine/deal_results.h"
#include "engine/figures.h"
#include "engine/game_data.h"
#include "platform/screen.h"
#include "workbench/run_state.h"
#include "workbench/screen_figures.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

constexpr int PanelRows = 5;
constexpr int PlayersPerGroup = 5;

constexpr std::string_view PlayerRowLabels[PanelRows] = {"W", "L", "%", "O", "$"};
constexpr int HeaderColumns[PlayersPerGroup] = {3, 19, 35, 51, 67};

// The hand categories of the resultant-hands panel: 9..5 in the left half, 4..1 in the right.
constexpr int HandsColumn(int h) {
    return h >= 5 ? 19 : 59;
}
int HandsRow(int h) {
    return PanelTop + (h >= 5 ? 9 - h : 4 - h);
}
constexpr int PercentSignColumn(int h) {
    return h >= 5 ? 37 : 77;
}
constexpr std::string_view LeftHandLabels[5] = {"Straight Flush", "Four of a kind", "Full House",
                                                "Flush", "Straight"};
constexpr std::string_view RightHandLabels[4] = {"Three of a kind", "Two Pairs", "One Pair",
                                                 "Nothing"};
constexpr int PlayerNumberColumn = 52;

// After one deal: whether DealsDone is a multiple of FiguresEvery.
bool FiguresDue() {
    return FiguresDueSince(std::int64_t{DealsDone} - 1);
}

std::uint8_t BrightBackdrop() {
    return static_cast<std::uint8_t>((AttrBackdrop & 0xF0) | 0x0F);
}

void ClearPanelRows() {
    SetCursorShape(CursorHidden);
    CurrentAttr = AttrBackdrop;
    for (int row = PanelTop; row < PanelTop + PanelRows; ++row) {
        MoveCursor(1, row);
        ClearToEndOfLine();
    }
}

// Where the gap after a figure of the player column x ends: at the next player's column (on
// the % row at his header), after the last column at the end of the row.
int FigureGapEnd(int x, int row) {
    constexpr int PlayerSpacing = 16;
    constexpr int HeaderBeforeColumn = 3;
    if (x + PlayerSpacing > platform::ScreenWidth) return platform::ScreenWidth + 1;
    return x + PlayerSpacing - (row == PanelTop + 2 ? HeaderBeforeColumn : 0);
}

// Whether a wider figure written at the same place before left its tail after the figure
// just written, which ends before column after. A figure has no blank after its first
// character, so the tail starts right there, and the gap holds nothing else once every figure
// has wiped what it left. (The cell is read straight from the screen, as this is asked of
// every figure of every deal.)
bool TailLeftBefore(int after, int row) {
    return after <= platform::ScreenWidth && platform::Screen.Cells[row][after].Char != ' ';
}

// A figure of player column x on its row; a wider figure's tail is wiped up to the gap's end.
void WritePanelFigure(int x, int row, const NumberText& figure, int offset = 0) {
    WriteAt(x + offset, row, figure);
    if (TailLeftBefore(x + offset + figure.Length, row)) BlanksUpTo(FigureGapEnd(x, row));
}

int FirstOfGroup() {
    return PlayersPerGroup * (PanelGroup - 1) + 1;
}

void ShowRealFigures(int p) {
    const int x = PanelColumn(p);
    WinPercent[p] = WinPercentage(Wins[p], Losses[p], PlayerCount);
    LossOdds[p] = OddsAgainstWinning(Wins[p], Losses[p], DealsDone);
    WritePanelFigure(x, PanelTop + 2, FormatReal(WinPercent[p], 6, 2), 4);
    WritePanelFigure(x, PanelTop + 3, FormatReal(LossOdds[p], 10, 2));
    WritePanelFigure(x, PanelTop + 4, FormatReal(Balance[p], 10, 0));
}

} // namespace

void DrawPlayerPanel() {
    ClearPanelRows();
    for (int i = 0; i < PanelRows; ++i) WriteAt(1, PanelTop + i, PlayerRowLabels[i]);
    UseInverseColours();
    for (int i = 0; i < PlayersPerGroup; ++i) {
        const int p = PanelGroup == 1 ? i + 1 : 10 - i;
        WriteAt(HeaderColumns[i], PanelTop + 2, "#");
        WriteText(FormatInteger(p, 2));
    }
    CurrentAttr = AttrBackdrop;
}

void ShowPlayerPanel(PanelRefresh refresh) {
    const bool full = refresh == PanelRefresh::Full;
    if (!full && DisplayMode == DisplayModes::DealtCards) ShowHandNames();
    CurrentAttr = AttrBackdrop;
    const bool bothCounts = full || DisplayMode == DisplayModes::EveryFiftieth;
    const bool realsDue = full || DisplayMode != DisplayModes::Counts || FiguresDue();
    const int first = FirstOfGroup();
    for (int p = first; p < first + PlayersPerGroup && PlayerActive[p]; ++p) {
        const int x = PanelColumn(p);
        if (bothCounts || WinnerFlags[p]) WritePanelFigure(x, PanelTop, FormatInteger(Wins[p], 10));
        if (bothCounts || !WinnerFlags[p])
            WritePanelFigure(x, PanelTop + 1, FormatInteger(Losses[p], 10));
        if (realsDue) ShowRealFigures(p);
    }
}

void ClearPlayerFigures(int p) {
    const int group = p <= PlayersPerGroup ? 1 : 2;
    if (PanelMode != PlayerPanel || group != PanelGroup) return;
    CurrentAttr = AttrBackdrop;
    const int x = PanelColumn(p);
    for (int row = PanelTop; row < PanelTop + PanelRows; ++row) {
        MoveCursor(x, row);
        BlanksUpTo(FigureGapEnd(x, row));
    }
}

void DrawHandsPanel() {
    ClearPanelRows();
    for (int i = 0; i < 5; ++i) {
        WriteAt(3, PanelTop + i, LeftHandLabels[i]);
        WriteAt(PercentSignColumn(9), PanelTop + i, "%");
    }
    for (int i = 0; i < 4; ++i) {
        WriteAt(43, PanelTop + i, RightHandLabels[i]);
        WriteAt(PercentSignColumn(1), PanelTop + i, "%");
    }
    CurrentAttr = BrightBackdrop();
    WriteAt(43, PanelTop + 4, "Player #");
    CurrentAttr = AttrBackdrop;
    WriteAt(55, PanelTop + 4, "Resultant hands");
}

void ShowHandsPanel(PanelRefresh refresh) {
    SetCursorShape(CursorHidden);
    CurrentAttr = AttrBackdrop;
    const bool percentages = refresh == PanelRefresh::Full ||
                             DisplayMode == DisplayModes::DealtCards ||
                             DisplayMode == DisplayModes::Figures || FiguresDue();
    for (int h = CategoryCount; h >= 1; --h) {
        const std::int32_t count = ResultantHands[h][PanelPlayer];
        WriteIntegerAt(HandsColumn(h), HandsRow(h), count, 10);
        if (percentages) {
            WriteText(FormatReal(PercentOf(count, DealsDone), 6, 2));
            // A wider percentage's tail is wiped up to the "%" sign, which it may have
            // covered too.
            if (TailLeftBefore(CursorCol(), HandsRow(h))) {
                BlanksUpTo(PercentSignColumn(h));
                if (CursorCol() == PercentSignColumn(h)) WriteText("%");
            }
        }
    }
    CurrentAttr = BrightBackdrop();
    WriteIntegerAt(PlayerNumberColumn, PanelTop + 4, PanelPlayer, 2);
    CurrentAttr = AttrBackdrop;
}

void ShowPanelInFull() {
    if (PanelMode == PlayerPanel) {
        ShowPlayerPanel(PanelRefresh::Full);
    } else {
        ShowHandsPanel(PanelRefresh::Full);
    }
}

namespace {

void ShowPlayerGroup(std::uint8_t group) {
    PanelMode = PlayerPanel;
    PanelGroup = group;
    DrawPlayerPanel();
    ShowPlayerPanel(PanelRefresh::Full);
}

} // namespace

void ChangeDetails(Direction direction, PanelRefresh refresh) {
    const bool forward = direction == Direction::Forward;
    if (PanelMode == PlayerPanel) {
        if (forward && PanelGroup == 1) {
            PanelPlayer = 6;
            ShowPlayerGroup(2);
        } else if (!forward && PanelGroup == 2) {
            PanelPlayer = 1;
            ShowPlayerGroup(1);
        } else {
            PanelMode = HandsPanel;
            DrawHandsPanel();
            PanelPlayer = forward ? 1 : PlayerCount;
            ShowHandsPanel(refresh);
        }
        return;
    }
    if (forward) {
        ++PanelPlayer;
    } else {
        PanelPlayer = PanelPlayer == 1 ? PlayerCount + 1 : PanelPlayer - 1;
    }
    if (PanelPlayer > PlayerCount) {
        PanelPlayer = 1;
        ShowPlayerGroup(forward ? 1 : 2);
    } else if (refresh == PanelRefresh::Full) {
        ShowHandsPanel(PanelRefresh::Full);
    }
}

void ShowHandNames() {
    for (int p = 1; p <= PlayerMax && PlayerActive[p]; ++p) {
        CurrentAttr = WinnerFlags[p] ? AttrReverse : AttrBackdrop;
        WriteAt(HandNameColumn(p), HandNameRow(p), HandNames[p]);
    }
}

void ClearHandNames() {
    for (bool& flag : WinnerFlags) flag = false;
    for (std::string& name : HandNames) name.assign(10, ' ');
    ShowHandNames();
}

void ShowDealsDone() {
    CurrentAttr = AttrBackdrop;
    WriteIntegerAt(3, DealsRow, DealsDone, 10);
}

} // namespace varnix
