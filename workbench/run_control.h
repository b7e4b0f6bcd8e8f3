// Running the trials: F1 starts a run of deals that polls the keyboard between deals without
// waiting; Space pauses, Ins changes the display mode, Del plays one deal per key with the
// best hand's cards marked, ± change the panel, F1 or Esc stop.
#pragma once

#include <string_view>

namespace varnix {

// The status lines of a run on row 25.
inline constexpr std::string_view RunStatusText =
    "F1/Esc=Stop  Ins=Display  Space=Pause  Del=Single Step";
inline constexpr std::string_view PauseText = " Any key continues";
inline constexpr std::string_view StepMarksOnText =
    "Del/Space=Single Step  F9=\xFB Off  \xF1=Change player  Any other key=Resume";
inline constexpr std::string_view StepMarksOffText =
    "Del/Space=Single Step  F9=\xFB On  Any other key=Resume";

// F1 on the trials screen: deals until F1, Esc or the deal target; the boxes show the setup
// and the cursor stands on slot 1 afterwards. In display mode 4 the deals go to every
// processor the program may use (workbench/parallel_trials.h) between key polls; the other modes
// and single step deal on this thread, each deal shown as the display mode asks
// (workbench/deal_display.h). At the deal target the message "Maximum deals completed. Clear
// totals!" waits for a key, and the run ends.
void RunTrials();

// Ends the run: hand names cleared, the panel in full, the key legend, waiting keys dropped.
void StopRun();

// Del during a run: one deal per Del or Space, F9 marks on and off, ± the marked player; any
// other key resumes the run.
void SingleStep();

} // namespace varnix
