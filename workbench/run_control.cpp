#include "workbench/run_control.h"

#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "dialogues/save_dialogues.h"
#include "engine/deal.h"
#include "engine/game_data.h"
#include "engine/setup.h"
#include "workbench/check_marks.h"
#include "workbench/deal_display.h"
#include "workbench/live_panels.h"
#include "workbench/message_line.h"
#include "workbench/parallel_trials.h"
#include "workbench/run_state.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

constexpr std::string_view LimitText = "Maximum deals completed. Clear totals!";

// One deal on this thread, shown as the display mode asks; at the deal target the limit
// message and the end of the run.
void PlayShownDeal() {
    const std::int32_t shownDeals = DealsDone;
    if (PlayDeal(DealDetailOf(DisplayMode))) {
        ShowDealResult(shownDeals);
    } else {
        ShowStatusMessage(LimitText);
        StopRun();
    }
}

void PauseRun() {
    ShowPanelInFull();
    SetCursorShape(CursorHidden);
    ShowRunLine(PauseText, 1);
    LastKey = ReadKeyCode();
    ShowRunLine(RunStatusText);
}

// Ins: the next display mode; from mode 1 to 2 the boxes go back to the setup and the hand
// names are cleared.
void NextDisplayMode() {
    DisplayMode = DisplayMode == DisplayModes::EveryFiftieth
                      ? DisplayModes::DealtCards
                      : static_cast<DisplayModes>(static_cast<int>(DisplayMode) + 1);
    if (DisplayMode == DisplayModes::Figures) {
        ClearHandNames();
        ShowSetupInSlots();
    }
}

void ActOnRunKey(std::uint8_t key) {
    switch (key) {
    case KeyF1:
    case KeyEsc: StopRun(); break;
    case ' ': PauseRun(); break;
    case KeyIns: NextDisplayMode(); break;
    case KeyDel: SingleStep(); break;
    case '-': ChangeDetails(Direction::Backward, PanelRefresh::AfterDeal); break;
    case '+': ChangeDetails(Direction::Forward, PanelRefresh::AfterDeal); break;
    default: break;
    }
}

// One key of single step; false when it ends single step.
bool ActOnStepKey(std::uint8_t key) {
    switch (key) {
    case KeyDel:
    case ' ': PlayShownDeal(); return Running;
    case KeyF9:
        MarkOn = !MarkOn;
        if (!MarkOn) EraseMarks(MarkedPlayer);
        ShowRunLine(MarkOn ? StepMarksOnText : StepMarksOffText);
        return true;
    case '+':
        if (!MarkOn) return false;
        EraseMarks(MarkedPlayer);
        MarkedPlayer = MarkedPlayer >= PlayerCount ? 1 : MarkedPlayer + 1;
        return true;
    case '-':
        if (!MarkOn) return false;
        MarkedPlayer = MarkedPlayer <= 1 ? PlayerCount : MarkedPlayer - 1;
        return true;
    default: return false;
    }
}

} // namespace

void RunTrials() {
    ResultsChanged = true;
    SetCursorShape(CursorHidden);
    ShowRunLine(RunStatusText);
    SyncHoleCards();
    SyncBoardCards();
    CountPlayers();
    Running = true;
    while (Running) {
        if (DealsGoToThreads()) {
            PlayDealsOnThreads();
        } else {
            PlayShownDeal();
        }
        if (Running && KeyWaiting()) ActOnRunKey(ReadKeyCode());
    }
    ShowSetupInSlots();
    CursorSlot = 1;
    PlaceCursor();
    SetCursorShape(NormalCursorShape);
}

void StopRun() {
    SetCursorShape(CursorHidden);
    ClearHandNames();
    CurrentAttr = AttrBackdrop;
    ShowPanelInFull();
    Running = false;
    ShowKeyLegend();
    while (KeyWaiting()) ReadKeyCode();
}

void SingleStep() {
    SetCursorShape(CursorHidden);
    // A player removed since the marks were last drawn is no longer dealt a hand.
    if (MarkedPlayer > PlayerCount) MarkedPlayer = 1;
    ShowRunLine(MarkOn ? StepMarksOnText : StepMarksOffText);
    for (bool stepping = true; stepping;) {
        if (MarkOn) {
            EraseMarks(PrevMarked);
            DrawMarks(MarkedPlayer);
            PrevMarked = MarkedPlayer;
        }
        stepping = ActOnStepKey(ReadKeyCode());
    }
    if (MarkOn) EraseMarks(MarkedPlayer);
    if (Running) ShowRunLine(RunStatusText);
}

} // namespace varnix
