// The fixture of the shell's screen tests: the headless console with the shell's own state
// as a fresh start leaves it, a fixed deck seed, and the results-file names put back after.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "console/beep.h"
#include "console/screen_save.h"
#include "engine/deck.h"
#include "results/path_completion.h"
#include "results/results_file.h"
#include "shell/command_line.h"
#include "shell/exit_chain.h"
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

    // The shell's state after ReadOptions and DetectDisplay on the fixture's terminal.
    void StartWith(std::vector<std::string> arguments) {
        ProgramArguments = std::move(arguments);
        ReadOptions();
        DetectDisplay();
    }
};

} // namespace varnix::testing
