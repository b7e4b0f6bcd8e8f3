// Running the trials: F1 starts a run of deals that polls the keyboard between deals without
// waiting; Space pauses, Ins changes the display mode, Del plays one deal per key with the
// best hand's cards marked, ± change the panel, F1 or Esc stop. Also the deal target entry,
// the message line and the idle key legend.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnix {

// What a run shows: 1 every dealt card, the hand names and every figure; 2 the figures only;
// 3 the counts every deal and the other figures every 50th deal; 4 all figures every 50th
// deal. Kept between runs and visits.
inline std::uint8_t DisplayMode = 1;

// True while a run goes on; StopRun clears it.
inline bool Running = false;

// Texts of row 25 and of the message line.
inline constexpr std::string_view RunStatusText =
    "F1/Esc=Stop  Ins=Display  Space=Pause  Del=Single Step";
inline constexpr std::string_view PauseText = " Any key continues";
inline constexpr std::string_view StepMarksOnText =
    "Del/Space=Single Step  F9=\xFB Off  \xF1=Change player  Any other key=Resume";
inline constexpr std::string_view StepMarksOffText =
    "Del/Space=Single Step  F9=\xFB On  Any other key=Resume";
inline constexpr std::string_view TrialsQuestion = "Enter the number of trials to run:  ";
inline constexpr std::string_view KeyLegendText =
    " F1=Start  Esc=Exit  Ins/Del=Add/Remove  BkSp=Clear \x18\x19=Move \x1B\x1A=Assign "
    "\x11\xC4\xD9=Set ";

static_assert(TrialsQuestion.size() == 36);
static_assert(KeyLegendText.size() == 78);

// F1 on the trials screen: deals until F1, Esc or the deal target; the boxes show the setup
// and the cursor stands on slot 1 afterwards. In display mode 4 the deals go to every
// hardware thread (workbench/parallel_trials.h) between key polls; the other modes and
// single step deal on this thread.
void RunTrials();

// Ends the run: hand names cleared, the panel in full, the key legend, waiting keys dropped.
void StopRun();

// Del during a run: one deal per Del or Space, F9 marks on and off, ± the marked player; any
// other key resumes the run.
void SingleStep();

// With ask, the deal target from "Enter the number of trials to run:" (an entry that is not a
// number from 1 to DealsMax gives DealsMax); in every case DealsTarget into the deals line.
void AskTrials(bool ask);

// DealsTarget from the typed text: its digits, blanks at either end ignored; DealsMax for
// anything that is not a number from 1 to DealsMax.
std::int32_t TrialsFromText(std::string_view text);

// Text at column 4 of the message line, then " Press a key to continue." and a key.
void ShowStatusMessage(std::string_view text);

// The idle key legend on row 25.
void ShowKeyLegend();

} // namespace varnix
