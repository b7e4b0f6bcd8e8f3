// HeadlessConsole: the fixture of every screen test.
//
// It installs the headless terminal (platform/headless_backend.h), so that a test scripts
// the keys and reads the screen back, and puts the console kit in the state that start-up
// leaves on a colour display:
//   - a blank light grey screen, the whole screen as the window, the cursor at (1, 1) with
//     the start-up shape (NormalCursorShape = 0x0607), CurrentAttr 0x07;
//   - the colour scheme: AttrPlain 0x07, AttrBright 0x0F, AttrReverse, AttrMessage and
//     AttrPrompt 0x70, AttrAccent 0x74, AttrBackdrop 0x20, NormalFore 7, BrightFore 15,
//     NormalBack 0, ColourDisplay true;
//   - the beep on (SoundOn true) but silent: the headless terminal only counts it;
//   - direct screen copies without retrace wait, an empty ScreenSaveBuffer, no half-read
//     key, and the terminal's clock at 0.
// When the test ends, the detached terminal is back in place.
//
// Use it as the base of a test's fixture:
//
//     class MainMenuTest : public varnix::testing::HeadlessConsole {};
//     TEST_F(MainMenuTest, EscQuits) {
//         PushKeyCode(varnix::KeyEsc);
//         EXPECT_EQ(varnix::MainMenu(), 'Q');
//         EXPECT_EQ(RowText(19).substr(23, 20), " Quit for the Night ");
//     }
//
// A program that waits for a key when the script is empty throws KeyScriptExhausted, whose
// message shows the screen; the test fails with it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/headless_backend.h"

namespace varnix::testing {

class HeadlessConsole : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Keys, in the order the program will read them.
    // A character as typed: its code page 437 code.
    void PushChar(char c);
    // A key code of ReadKeyCode: the extended key that gives it (KeyF1 is F1, KeyUp the
    // Up arrow, KeyDel the Delete key), or the character for the other codes.
    void PushKeyCode(std::uint8_t code);
    void PushKeyCodes(std::initializer_list<std::uint8_t> codes);
    // Every character of the text, typed.
    void PushText(std::string_view text);
    // A keystroke in the PC form (character, or 0 and a scan code).
    void PushStroke(platform::KeyStroke key);
    std::size_t KeysLeft() const { return Terminal.Script.size(); }

    // The screen (1-based positions, as the program uses them).
    // Row y as 80 code page 437 characters, or as UTF-8 text.
    std::string RowText(int y) const;
    std::string RowUtf8(int y) const;
    // Length characters of row y from column x, as code page 437 characters.
    std::string TextAt(int x, int y, int length) const;
    std::uint8_t CharAt(int x, int y) const;
    std::uint8_t AttrAt(int x, int y) const;
    // The whole screen as 25 lines of UTF-8 text, for messages.
    std::string ScreenText() const;

    // How often the program has beeped (tones started).
    int Beeps() const { return Terminal.Tones; }

    platform::HeadlessTerminal Terminal;
};

} // namespace varnix::testing
