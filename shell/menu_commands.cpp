#include "shell/menu_commands.h"

#include "shell/program_entry.h"
#include "viewer/text_viewer.h"

namespace varnix {

// The trials workbench (M) and the reports (R) are entered here by their routines,
// TrialsWorkbench and ShowReports; until then their letters lead back to the menu.
constinit const OneBased<MenuCommand, MenuCommandCount> MenuCommands{{
    {'M', nullptr},
    {'R', nullptr},
    {'S', &ViewHelpFile},
    {'I', &ViewInfoFile},
    {'Q', &ExitHandler},
}};

void DispatchCommand(char Letter) {
    for (const MenuCommand& command : MenuCommands) {
        if (command.Letter != Letter) continue;
        if (command.Run != nullptr) command.Run();
        return;
    }
}

void ViewHelpFile() {
    ViewTextFile(HelpFileName, true);
}

void ViewInfoFile() {
    ViewTextFile(InfoFileName, false);
}

} // namespace varnix
