/*
 * Draws the main menu and turns key presses into the letter of the chosen entry. MainMenu fills
 * the shared MenuItems with texts, DrawMenu then works out their positions and collects the hot
 * keys, and MenuSelect moves the bar until an entry is chosen. DrawMenu has to run before
 * MenuSelect, which rewrites entries at the stored positions and accepts the letters collected.
 * The selection is kept in the caller's variable, so it outlasts the call.
 */
#include "shell/main_menu.h"

#include <string_view>

#include "console/beep.h"
#include "console/boxes.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "console/text_routines.h"
#include "platform/screen.h"
#include "shell/title_text.h"

namespace varnix {
namespace {

constexpr int MainMenuCount = 5;
constexpr OneBased<std::string_view, MainMenuCount> MainMenuTexts{{
    " Monte Carlo Trials ",
    " Reports",
    " See License / Help for Analyzer ",
    " Info on Other Analyzers / Games",
    " Quit for the Night",
}};

constexpr int TitleBoxLeft = 16;
constexpr int TitleBoxRight = 63;
constexpr int TitleInterior = TitleBoxRight - TitleBoxLeft - 1;
constexpr int MenuBoxTop = 9;
constexpr int WidthEntry = 3; // the entry whose text sets the width of all

char CommandLetter(int entry) {
    // The text starts with a blank, so its letter is the second character. It has to be a capital,
    // because keys are compared in upper case.
    return MenuItems[entry].Text[1];
}

// The last entry stands below the box, in plain colours; the others on the box's backdrop.
std::uint8_t NormalAttrOf(int entry, int count) {
    return entry == count ? AttrPlain : AttrBackdrop;
}

void WriteEntry(int entry, std::uint8_t attr) {
    CurrentAttr = attr;
    WriteAt(MenuItems[entry].X, MenuItems[entry].Y, MenuItems[entry].Text);
}

// The first entry from Prev + 1 on (from 1 after the last), then from 1, with the letter.
int EntryWithLetter(int count, char letter, int prev) {
    // Starting past prev lets a repeated letter step through entries that share it: with entries 2
    // and 4 of 5 alike, it goes from 2 to 4 and then back to 2.
    const int start = prev == count ? 1 : prev + 1;
    for (int i = start; i <= count; ++i)
        if (CommandLetter(i) == letter) return i;
    for (int i = 1; i <= count; ++i)
        if (CommandLetter(i) == letter) return i;
    return prev;
}

// The next key that the menu acts on, in upper case, Esc as 'Q'; the others beep.
std::uint8_t ReadMenuKey(const std::string& hotKeys) {
    for (;;) {
        std::uint8_t key = UpperCaseChar(ReadKeyCode());
        // Changed before the test below, so Esc is accepted just where Q is a hot key.
        if (key == KeyEsc) key = 'Q';
        if (MenuNavKeys.Contains(key) ||
            (key != 0 && hotKeys.find(static_cast<char>(key)) != std::string::npos))
            return key;
        Beep();
    }
}

} // namespace

char MainMenu() {
    SetCursorShape(CursorHidden);
    UseNormalColours();
    SetCursorShape(CursorHidden);
    ClearScreen();
    DrawTitleBox();
    MenuItems = {};
    for (int i = 1; i <= MainMenuCount; ++i) MenuItems[i].Text = MainMenuTexts[i];
    MenuCount = MainMenuCount;
    DrawMenu(MenuCount, MenuHotKeys, MenuSelected);
    return MenuSelect(MenuCount, MenuHotKeys, MenuSelected);
}

void DrawTitleBox() {
    CurrentAttr = AttrBackdrop;
    DrawBox(1, TitleBoxLeft, 6, TitleBoxRight);
    for (int i = 1; i <= TitleLineCount; ++i) {
        std::string line(TitleLines[i]);
        // Pads or cuts the line to the 46 columns between the borders, so a long title cannot
        // overwrite the frame.
        line.resize(TitleInterior, ' ');
        WriteAt(TitleBoxLeft + 1, i + 1, line);
    }
}

void DrawMenu(int count, std::string& hotKeys, int selected) {
    hotKeys.clear();
    const int W = static_cast<int>(MenuItems[WidthEntry].Text.size());
    // Centres the entries, with an odd width moved one column right: for 33 characters, 23 + 1 =
    // 24, and the box runs from column 22 to 58.
    const int Xs = (platform::ScreenWidth - W) / 2 + W % 2;
    CurrentAttr = AttrBackdrop;
    DrawBox(MenuBoxTop, Xs - 2, (count - 1) * 2 + MenuBoxTop, Xs + W + 1);
    for (int i = 1; i <= count; ++i) {
        MenuItem& item = MenuItems[i];
        if (static_cast<int>(item.Text.size()) < W) item.Text.resize(W, ' ');
        item.X = static_cast<std::uint8_t>(Xs);
        // The last entry goes three rows below the one before, whose Y must already be set. Five
        // entries land on rows 10, 12, 14, 16 and 19, with the box ending at row 17.
        item.Y = static_cast<std::uint8_t>(i == count && i > 1 ? MenuItems[i - 1].Y + 3
                                                               : (i - 1) * 2 + MenuBoxTop + 1);
        hotKeys += CommandLetter(i);
        WriteEntry(i, i == selected ? AttrReverse : NormalAttrOf(i, count));
    }
    CurrentAttr = AttrBackdrop;
}

char MenuSelect(int count, const std::string& hotKeys, std::uint8_t& selected) {
    SetCursorShape(CursorHidden);
    if (selected < 1 || selected > count) selected = 1;
    for (;;) {
        const int prev = selected;
        const std::uint8_t key = ReadMenuKey(hotKeys);
        bool chosen = false;
        switch (key) {
        case KeyUp:
            selected = static_cast<std::uint8_t>(selected == 1 ? count : selected - 1);
            break;
        case KeyDown:
            selected = static_cast<std::uint8_t>(selected == count ? 1 : selected + 1);
            break;
        case KeyPgUp:
        case KeyHome: selected = 1; break;
        case KeyPgDn:
        case KeyEnd: selected = static_cast<std::uint8_t>(count); break;
        case KeyEnter: return CommandLetter(selected);
        default:
            selected =
                static_cast<std::uint8_t>(EntryWithLetter(count, static_cast<char>(key), prev));
            // A letter chooses at once, even when the bar already stands on its entry; the return
            // waits until the bar has been redrawn.
            chosen = true;
            break;
        }
        if (selected != prev) {
            WriteEntry(prev, NormalAttrOf(prev, count));
            WriteEntry(selected, AttrReverse);
        }
        if (chosen) return CommandLetter(selected);
    }
}

} // namespace varnix
