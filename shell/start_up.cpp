#include "shell/start_up.h"

#include <string>

#include "console/beep.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "console/screen_save.h"
#include "console/text_routines.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/path_completion.h"
#include "platform/terminal.h"
#include "shell/command_line.h"

namespace varnix {
namespace {

constexpr std::uint16_t MonoSegment = 0xB000;
constexpr std::uint16_t ColourSegment = 0xB800;

// The option an argument names ('S', 'N', 'B' or 'M'), or 0.
char OptionLetter(const std::string& argument) {
    std::string option = argument;
    UpperCaseInPlace(option);
    if (option.size() != 2 || (option[0] != '-' && option[0] != '/')) return 0;
    return option[1];
}

} // namespace

DisplayFacts AskDisplay() {
    if (platform::CurrentTerminal().Colours() >= 8)
        return {.EgaPresent = true, .EgaMonoMonitor = false, .VideoMode = ColourTextMode};
    return {.EgaPresent = false, .EgaMonoMonitor = false, .VideoMode = MonoTextMode};
}

void ReadOptions() {
    for (const std::string& argument : ProgramArguments) {
        switch (OptionLetter(argument)) {
        case 'S': DirectScreenOutput = false; break;
        case 'N': SoundOn = false; break;
        case 'B': BrightOption = true; break;
        case 'M': MonoOption = true; break;
        default: break;
        }
    }
}

void DetectDisplay(const DisplayFacts& display) {
    const std::uint8_t mode = display.VideoMode;
    if (mode == MonoTextMode && !display.EgaPresent) {
        SnowCheck = false;
        ColourDisplay = false;
    } else {
        SnowCheck = !display.EgaPresent;
        ColourDisplay = mode != 2 && mode != 7 && mode != 15 && !display.EgaMonoMonitor;
    }
    VideoSegment = mode == MonoTextMode ? MonoSegment : ColourSegment;
    AttrBright = 0x0F;
    AttrPlain = 0x07;
    if (BrightOption) {
        ColourDisplay = false;
        AttrPlain = AttrBright;
    }
    if (MonoOption) ColourDisplay = false;
    AttrReverse = 0x70;
    AttrMessage = 0x70;
    AttrPrompt = 0x70;
    if (ColourDisplay) {
        AttrAccent = 0x74;
        AttrBackdrop = 0x20;
    } else {
        AttrAccent = AttrReverse;
        AttrBackdrop = AttrPlain;
    }
    NormalFore = 7;
    BrightFore = 15;
    NormalBack = 0;
    NormalCursorShape = GetCursorShape();
    // The terminal has no retrace snow and no Ctrl-Break: curses runs raw, so Ctrl+C is a key.
}

// The direct copy of the text memory and the copy through the video services cell by cell
// are one and the same cell-exact copy on a terminal, so both choices give these routines.
void ChooseScreenCopy() {
    SaveRowRoutine = &SaveRowCells;
    RestoreRowRoutine = &RestoreRowCells;
}

void StartUp() {
    ReadOptions();
    DetectDisplay();
    ChooseScreenCopy();
    UseNormalColours();
    ClearScreen();
    if (ReadStartDirectory()) {
        CompletePath(DefaultResultsFile);
        CompletePath(CurrentResultsFile);
    }
}

} // namespace varnix
