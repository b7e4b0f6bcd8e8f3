#include "tests/workbench/workbench_test.h"

#include "dialogues/file_name_entry.h"
#include "dialogues/path_completion.h"
#include "dialogues/save_dialogues.h"
#include "engine/setup.h"
#include "workbench/card_picker.h"
#include "workbench/check_marks.h"
#include "workbench/live_panels.h"
#include "workbench/parallel_trials.h"
#include "workbench/run_control.h"
#include "workbench/run_state.h"
#include "workbench/trials_screen.h"
#include "workbench/trials_workbench.h"

namespace varnix::testing {

// The start directory has to be read before the results file name is built from it. A failed
// assertion leaves just this function, not the calling test.
void ResultsTree::Open() {
    TempTree::Open();
    ASSERT_TRUE(ReadStartDirectory());
    CurrentResultsFile = DefaultResultsFile = StartDirectory + "\\OMAHA.PKR";
}

void ResultsTree::Close() {
    StartDirectory.clear();
    CurrentResultsFile = DefaultResultsFile = "OMAHA.PKR";
    TempTree::Close();
}

void WorkbenchTest::SetUp() {
    HeadlessConsole::SetUp();
    platform::UseTerminal(Keys);
    ResetState(20240601);
}

void WorkbenchTest::ResetState(std::uint64_t seed) {
    Keys.Presses.clear();
    Keys.Frames.clear();
    test::ResetEngine(seed);
    ResetWorkbench();
    DisplayMode = DisplayModes::DealtCards;
    TrialsThreads = 0; // display mode 4 deal by deal, whatever the machine's cores
    PanelMode = PlayerPanel;
    Running = false;
    MarkOn = true;
    MarkedPlayer = 1;
    PrevMarked = 1;
    LastKey = 0;
    ResultsChanged = false;
}

void WorkbenchTest::TearDown() {
    HeadlessConsole::TearDown();
}

// PushKeyCode turns the code into a terminal key press at the end of Terminal.Script. That entry
// is moved to the recorder, which adds the number of deals to wait for.
void WorkbenchTest::Press(std::uint8_t code, std::int32_t afterDeals) {
    PushKeyCode(code);
    Keys.Presses.push_back({Terminal.Script.back(), afterDeals});
    Terminal.Script.pop_back();
}

void WorkbenchTest::Press(std::initializer_list<std::uint8_t> codes) {
    for (std::uint8_t code : codes) Press(code);
}

void WorkbenchTest::Type(std::string_view text) {
    for (char c : text) Press(static_cast<std::uint8_t>(c));
}

void WorkbenchTest::RunWorkbench() {
    Press(KeyEsc);
    TrialsWorkbench();
}

// The picker entry is marked as well, or the cursor keys would offer the same card again in
// another slot.
void WorkbenchTest::PlaceCard(int s, std::string_view card) {
    test::PlaceCard(s, test::CardOf(card));
    CardPicker[PickerIndex(CardSlots[s].Card)].Placed = MarkSet;
    SyncHoleCards();
    SyncBoardCards();
}

std::string WorkbenchTest::SlotText(const ScreenFrame& frame, int s) {
    return frame.Text(CardSlots[s].X, CardSlots[s].Y, 4);
}

std::string WorkbenchTest::SlotText(int s) const {
    return TextAt(CardSlots[s].X, CardSlots[s].Y, 4);
}

int WorkbenchTest::CheckMarks(const ScreenFrame& frame) {
    int marks = 0;
    for (int y = 1; y < LegendRow; ++y) {
        for (const platform::Cell& cell : frame.Cells[y]) marks += cell.Char == CheckMark;
    }
    return marks;
}

} // namespace varnix::testing
