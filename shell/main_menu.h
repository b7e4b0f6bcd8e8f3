// The main menu: the title box at the top of a cleared screen and five entries below it,
// chosen with a highlight bar or by an entry's letter. The bar comes back on the entry that
// was chosen last.
#pragma once

#include <cstdint>
#include <string>

#include "console/keys.h"
#include "platform/one_based.h"

namespace varnix {

struct MenuItem {
    std::uint8_t X; // the column where the text starts
    std::uint8_t Y; // the row
    std::string Text;
};

inline constexpr int MenuItemMax = 13;

inline OneBased<MenuItem, MenuItemMax> MenuItems;
inline std::uint8_t MenuCount = 0;
// The command letters of the entries in order (the character after each text's blank).
inline std::string MenuHotKeys;
// The highlighted entry; it keeps its value between calls of MainMenu.
inline std::uint8_t MenuSelected = 1;

inline constexpr KeySet MenuNavKeys{KeyPgDn, KeyUp, KeyEnter, KeyPgUp, KeyHome, KeyDown, KeyEnd};

// Shows the main menu and returns the chosen entry's letter: 'M', 'R', 'S', 'I' or 'Q' (Esc
// counts as 'Q').
char MainMenu();

// The double-line box over rows 1 to 6, columns 16 to 63, with the four title lines, in
// AttrBackdrop.
void DrawTitleBox();

// Draws the first count entries, all as wide as entry 3, centred, the last one alone below
// the box, selected in AttrReverse; hotKeys becomes their letters.
void DrawMenu(int count, std::string& hotKeys, int selected);

// Moves the bar until an entry is chosen (Enter, or its letter) and returns its letter,
// leaving selected on that entry. Keys that do nothing beep.
char MenuSelect(int count, const std::string& hotKeys, std::uint8_t& selected);

} // namespace varnix
