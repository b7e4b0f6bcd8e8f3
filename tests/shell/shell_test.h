// The fixture of the shell's screen tests: the headless console with the shell's own state
// as a fresh start leaves it, a fixed deck seed, and the results-file names put back after.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/beep.h"
#include "console/screen_save.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/path_completion.h"
#include "engine/deck.h"
#include "shell/command_line.h"
#include "shell/exit_chain.h"
#include "shell/exit_handler.h"
#include "shell/main_menu.h"
#include "shell/program_entry.h"
#include "shell/start_up.h"
#include "tests/support/headless_console.h"

namespace varnix::testing {

class ShellConsole : public HeadlessConsole {
protected:
    static constexpr std::uint64_t DeckSeed = 20260101;

    void SetUp() override {
        HeadlessConsole::SetUp();
        ProgramArguments.clear();
        BrightOption = false;
        MonoOption = false;
        MenuSelected = 1;
        MainLoopRunning = true;
        ExitProcedure = nullptr;
        SavedExitProcedure = nullptr;
        FixedSeed = DeckSeed;
    }

    void TearDown() override {
        FixedSeed.reset();
        ExitProcedure = nullptr;
        SavedExitProcedure = nullptr;
        StartDirectory.clear();
        CurrentResultsFile = DefaultResultsFile = "OMAHA.PKR";
        HeadlessConsole::TearDown();
    }

    // A double-line frame with its corners at rows top and bottom, columns left and right.
    void ExpectBoxAt(int top, int left, int bottom, int right) const {
        EXPECT_EQ(CharAt(left, top), 0xC9);
        EXPECT_EQ(CharAt(right, top), 0xBB);
        EXPECT_EQ(CharAt(left, bottom), 0xC8);
        EXPECT_EQ(CharAt(right, bottom), 0xBC);
        for (int x = left + 1; x < right; ++x) {
            EXPECT_EQ(CharAt(x, top), 0xCD) << x << "," << top;
            EXPECT_EQ(CharAt(x, bottom), 0xCD) << x << "," << bottom;
        }
        for (int y = top + 1; y < bottom; ++y) {
            EXPECT_EQ(CharAt(left, y), 0xBA) << left << "," << y;
            EXPECT_EQ(CharAt(right, y), 0xBA) << right << "," << y;
        }
    }

    // The shell's state after ReadOptions and DetectDisplay on the fixture's terminal.
    void StartWith(std::vector<std::string> arguments) {
        ProgramArguments = std::move(arguments);
        ReadOptions();
        DetectDisplay();
    }
};

} // namespace varnix::testing
