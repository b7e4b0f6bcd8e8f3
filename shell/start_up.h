// Start-up options and display set-up: the command-line switches, the kind of display, the
// colour scheme, the screen-copy routines of the pop-ups, the start-up directory and the two
// results-file names completed into full paths. Everything here is set once, by StartUp.
#pragma once

#include <cstdint>

namespace varnix {

// -B: plain text in bright white, and no colours. -M: no colours on any display.
// (-S switches DirectScreenOutput off, console/screen_save.h; -N SoundOn, console/beep.h.)
inline bool BrightOption = false;
inline bool MonoOption = false;

// What the PC's video services report about the display: whether an EGA or VGA answers its
// information call, whether it drives a monochrome monitor, and the current video mode.
struct DisplayFacts {
    bool EgaPresent;
    bool EgaMonoMonitor;
    std::uint8_t VideoMode;
};

inline constexpr std::uint8_t ColourTextMode = 3;
inline constexpr std::uint8_t MonoTextMode = 7;

// The terminal seen as a PC display: one that shows 8 or more colours is a VGA in colour text
// mode 3; one without colours (NO_COLOR set counts as none) is the monochrome adapter in text
// mode 7, without EGA.
DisplayFacts AskDisplay();

// The switches from ProgramArguments: "-S", "-N", "-B" and "-M", also with "/", in either
// case, each a whole argument; other arguments are ignored.
void ReadOptions();

// The display variables and the colour scheme for the display and the options; the cursor
// shape found now becomes NormalCursorShape.
void DetectDisplay(const DisplayFacts& display);
inline void DetectDisplay() {
    DetectDisplay(AskDisplay());
}

// The row routines with which pop-ups save and restore the screen.
void ChooseScreenCopy();

// ReadOptions, DetectDisplay, ChooseScreenCopy, a cleared grey-on-black screen, the start-up
// directory, and DefaultResultsFile and CurrentResultsFile completed from it.
void StartUp();

} // namespace varnix
