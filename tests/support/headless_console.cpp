/*
 * Scripts the keys and reads the screen for tests that run the console code without a real
 * terminal. Characters and key codes all become keystrokes that end in the fixture's own terminal,
 * while the readers take their cells and rows from the platform's screen. SetUp has to run first,
 * as it installs that terminal and sets the console's global state.
 */
#include "tests/support/headless_console.h"

#include "console/beep.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "console/screen_save.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace varnix::testing {
namespace {

void SetColourScheme() {
    NormalFore = 7;
    BrightFore = 15;
    NormalBack = 0;
    AttrBright = 0x0F;
    AttrPlain = 0x07;
    AttrReverse = 0x70;
    AttrMessage = 0x70;
    AttrPrompt = 0x70;
    AttrAccent = 0x74;
    AttrBackdrop = 0x20;
    ColourDisplay = true;
}

} // namespace

void HeadlessConsole::SetUp() {
    platform::ResetScreen();
    platform::ResetKeyboard();
    platform::UseTerminal(Terminal);
    SetColourScheme();
    SoundOn = true;
    NormalCursorShape = platform::UnderlineCursorShape;
    SavedCursorCol = 1;
    SavedCursorRow = 1;
    ScreenSaveBuffer = ScreenImage{};
    SaveRowRoutine = &SaveRowCells;
    RestoreRowRoutine = &RestoreRowCells;
    VideoSegment = 0xB800;
    SnowCheck = false;
    DirectScreenOutput = true;
}

void HeadlessConsole::TearDown() {
    // Terminal is a member and dies with the fixture, so the platform has to be using another one
    // by then.
    platform::UseDetachedTerminal();
    platform::ResetKeyboard();
}

void HeadlessConsole::PushChar(char c) {
    // Where char is signed, codes from 128 up are negative; the cast brings them back to 128 to
    // 255.
    PushStroke({static_cast<std::uint8_t>(c), 0});
}

// Searches the scan codes upwards from 1 and pushes the first that ExtendedKeyCode turns into this
// code.
void HeadlessConsole::PushKeyCode(std::uint8_t code) {
    if (code != 0) {
        for (int scan = 1; scan < 256; ++scan) {
            if (ExtendedKeyCode(static_cast<std::uint8_t>(scan)) == code) {
                PushStroke({0, static_cast<std::uint8_t>(scan)});
                return;
            }
        }
    }
    // Reached by codes that no scan code gives, and by 0, which skips the search.
    PushStroke({code, 0});
}

void HeadlessConsole::PushKeyCodes(std::initializer_list<std::uint8_t> codes) {
    for (std::uint8_t code : codes) PushKeyCode(code);
}

void HeadlessConsole::PushText(std::string_view text) {
    for (char c : text) PushChar(c);
}

void HeadlessConsole::PushStroke(platform::KeyStroke key) {
    Terminal.PushKey(key);
}

std::string HeadlessConsole::RowText(int y) const {
    return platform::ScreenRowCodes(y);
}
std::string HeadlessConsole::RowUtf8(int y) const {
    return platform::ScreenRowUtf8(y);
}

std::string HeadlessConsole::TextAt(int x, int y, int length) const {
    std::string text;
    for (int i = 0; i < length; ++i) text += static_cast<char>(CharAt(x + i, y));
    return text;
}

std::uint8_t HeadlessConsole::CharAt(int x, int y) const {
    return platform::ReadCell(x, y).Char;
}
std::uint8_t HeadlessConsole::AttrAt(int x, int y) const {
    return platform::ReadCell(x, y).Attr;
}

std::string HeadlessConsole::ScreenText() const {
    return platform::ScreenAsText();
}

} // namespace varnix::testing
