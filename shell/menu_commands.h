// What each letter of the main menu does.
#pragma once

#include "platform/one_based.h"

namespace varnix {

using CommandRoutine = void (*)();

struct MenuCommand {
    char Letter;
    CommandRoutine Run; // none: the letter leads straight back to the menu
};

inline constexpr int MenuCommandCount = 5;

// M the trials workbench, R the reports, S the help file after the notice page, I the
// information file, Q the exit handler.
extern const OneBased<MenuCommand, MenuCommandCount> MenuCommands;

// Runs the routine of the letter; a letter without one changes nothing.
void DispatchCommand(char letter);

// The text viewer on the help file (notice page first) and on the information file.
void ViewHelpFile();
void ViewInfoFile();

} // namespace varnix
