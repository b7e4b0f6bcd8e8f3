#include "workbench/run_control.h"

#include <charconv>
#include <string>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/line_editor.h"
#include "console/screen_output.h"
#include "console/wait_key.h"
#include "dialogues/save_dialogues.h"
#include "engine/deal.h"
#include "engine/game_data.h"
#include "engine/setup.h"
#include "workbench/check_marks.h"
#include "workbench/live_panels.h"
#include "workbench/parallel_trials.h"
#include "workbench/screen_figures.h"
#include "workbench/trials_screen.h"
#include "workbench/trials_workbench.h"

namespace varnix {
namespace {

constexpr int TrialsDigits = 10;
constexpr int TrialsEntryColumn = 37;

// Row 25 cleared in reverse with text at the column, then the backdrop colour.
void WriteRunLine(std::string_view text, int column = 2) {
    CurrentAttr = AttrReverse;
    MoveCursor(1, LegendRow);
    ClearToEndOfLine();
    WriteAt(column, LegendRow, text);
    CurrentAttr = AttrBackdrop;
}

void PauseRun() {
    ShowPanelInFull();
    SetCursorShape(CursorHidden);
    WriteRunLine(PauseText, 1);
    LastKey = ReadKeyCode();
    WriteRunLine(RunStatusText);
}

// Ins: the next display mode; from mode 1 to 2 the boxes go back to the setup and the hand
// names are cleared.
void NextDisplayMode() {
    DisplayMode = DisplayMode >= 4 ? 1 : DisplayMode + 1;
    if (DisplayMode == 2) {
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
    case '-': ChangeDetails(false, false); break;
    case '+': ChangeDetails(true, false); break;
    default: break;
    }
}

// One key of single step; false when it ends single step.
bool ActOnStepKey(std::uint8_t key) {
    switch (key) {
    case KeyDel:
    case ' ': PlayDeal(); return Running;
    case KeyF9:
        MarkOn = !MarkOn;
        if (!MarkOn) EraseMarks(MarkedPlayer);
        WriteRunLine(MarkOn ? StepMarksOnText : StepMarksOffText);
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
    WriteRunLine(RunStatusText);
    SyncHoleCards();
    SyncBoardCards();
    CountPlayers();
    Running = true;
    while (Running) {
        if (DealsGoToThreads()) {
            PlayDealsOnThreads();
        } else {
            PlayDeal();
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
    WriteRunLine(MarkOn ? StepMarksOnText : StepMarksOffText);
    for (bool stepping = true; stepping;) {
        if (MarkOn) {
            EraseMarks(PrevMarked);
            DrawMarks(MarkedPlayer);
            PrevMarked = MarkedPlayer;
        }
        stepping = ActOnStepKey(ReadKeyCode());
    }
    if (MarkOn) EraseMarks(MarkedPlayer);
    if (Running) WriteRunLine(RunStatusText);
}

std::int32_t TrialsFromText(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return DealsMax;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < 1 || number > DealsMax)
        return DealsMax;
    return static_cast<std::int32_t>(number);
}

void AskTrials(bool ask) {
    SetCursorShape(CursorHidden);
    if (ask) {
        UseInverseColours();
        MoveCursor(1, MessageRow);
        ClearToEndOfLine();
        CurrentAttr = AttrReverse;
        WriteAt(2, MessageRow, TrialsQuestion);
        MoveCursor(TrialsEntryColumn, MessageRow);
        SetCursorShape(NormalCursorShape);
        std::uint8_t endKey = 0;
        const std::string typed = EditLine(TrialsEntryColumn, MessageRow, TrialsDigits, "", false,
                                           KeyRange('0', '9'), KeySet{KeyEnter, KeyEsc}, endKey);
        DealsTarget = TrialsFromText(typed);
        SetCursorShape(CursorHidden);
        ShowKeyLegend();
    }
    CurrentAttr = AttrBackdrop;
    WriteIntegerAt(TargetColumn, DealsRow, DealsTarget, 10);
    PlaceCursor();
    SetCursorShape(NormalCursorShape);
}

void ShowStatusMessage(std::string_view text) {
    UseInverseColours();
    MoveCursor(1, MessageRow);
    ClearToEndOfLine();
    WriteAt(4, MessageRow, text);
    WaitKeyMessage();
    CurrentAttr = AttrBackdrop;
    MoveCursor(1, MessageRow);
    ClearToEndOfLine();
}

void ShowKeyLegend() {
    UseInverseColours();
    WriteAt(1, LegendRow, KeyLegendText);
    ClearToEndOfLine();
}

} // namespace varnix
