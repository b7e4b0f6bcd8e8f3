#include "shell/program_entry.h"

#include <cstdio>
#include <string>

#include "engine/hand_strength.h"
#include "engine/setup.h"
#include "platform/enlarge_request.h"
#include "platform/ncurses_backend.h"
#include "platform/printer.h"
#include "shell/command_line.h"
#include "shell/exit_handler.h"
#include "shell/main_menu.h"
#include "shell/menu_commands.h"
#include "shell/opening_notice.h"
#include "shell/start_up.h"
#include "workbench/trials_workbench.h"

namespace varnix {

void StartProgram() {
    StartUp();
    ResetDefaults();
    ResetWorkbench();
    StrengthTable(); // the evaluator's tables, so that no run waits for them
    ShowOpeningNotice();
    CountPlayers();
}

void MainLoop() {
    MainLoopRunning = true;
    while (MainLoopRunning) DispatchCommand(MainMenu());
}

void RunProgram() {
    try {
        StartProgram();
        MainLoop();
    } catch (const platform::QuitRequest&) {
        ExitHandler();
    }
}

int ProgramEntry(int argc, char** argv) {
    CatchUncaughtErrors();
    ProgramArguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (auto text = InfoOptionText(ProgramArguments)) {
        std::fwrite(text->data(), 1, text->size(), stdout);
        return 0;
    }
    std::string problem;
    if (!platform::StartTerminal(problem)) {
        std::fprintf(stderr, "varnix: %s\n", problem.c_str());
        return 1;
    }
    platform::NotePrinterStartDirectory();
    InstallRunTimeExit();
    InstallExitHandler();
    RunProgram();
    return 0;
}

} // namespace varnix
