/*
 * Ties each main-menu letter to its routine in a constant table, which DispatchCommand searches
 * from the front for the first match.
 */
#include "shell/menu_commands.h"

#include "reports/report_browser.h"
#include "shell/exit_handler.h"
#include "viewer/text_viewer.h"
#include "workbench/trials_workbench.h"

namespace varnix {

constinit const OneBased<MenuCommand, MenuCommandCount> MenuCommands{{
    {'M', &TrialsWorkbench},
    {'R', &ShowReports},
    {'S', &ViewHelpFile},
    {'I', &ViewInfoFile},
    {'Q', &ExitHandler},
}};

void DispatchCommand(char letter) {
    for (const MenuCommand& command : MenuCommands) {
        if (command.Letter != letter) continue;
        if (command.Run != nullptr) command.Run();
        // The search ends at the matching letter even when Run is null, so a letter starts at most
        // one routine.
        return;
    }
}

void ViewHelpFile() {
    ViewTextFile(HelpFileName, NoticePage::First);
}

void ViewInfoFile() {
    ViewTextFile(InfoFileName, NoticePage::Skipped);
}

} // namespace varnix
