// The headless terminal of the tests: keys come from a script, the screen is read back as
// cells, and the bell, the waits and the clock are counted instead of heard or slept.
//
// When the program waits for a key and the script is empty, NextKey throws
// KeyScriptExhausted; its message holds the screen as text, so the failing test shows
// where the program stood.
//
// A test may make the terminal smaller than the screen (Columns, Lines): then it shows the
// request to enlarge it and drops the keys of the script as the real terminal drops typed
// ones, and Esc or Ctrl+C throws platform::QuitRequest (platform/enlarge_request.h).
#pragma once

#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "platform/terminal.h"

namespace varnix::platform {

class KeyScriptExhausted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HeadlessTerminal final : public Terminal {
public:
    void Present() override;
    bool KeyReady() override { return !Script.empty(); }
    KeyStroke NextKey() override;
    void Sound(int hertz) override;
    void NoSound() override { Tone = 0; }
    void Sleep(int milliseconds) override;
    std::int64_t Milliseconds() override { return Now; }
    int Colours() override { return ColourCount; }
    void Restore() noexcept override { ++Restores; }

    void PushKey(KeyStroke key) { Script.push_back(key); }
    bool Fits() const { return Columns >= ScreenWidth && Lines >= ScreenHeight; }

    std::deque<KeyStroke> Script; // keys still to come, first first
    // What the last Present showed: the cells and the cursor (absolute position, shape).
    ScreenImage Shown;
    int ShownCursorX = 1;
    int ShownCursorY = 1;
    std::uint16_t ShownCursorShape = UnderlineCursorShape;
    int Presents = 0;
    int Tones = 0;  // Sound calls
    int Tone = 0;   // the frequency sounding now, 0 for silence
    int Sleeps = 0; // Sleep calls
    std::int64_t SleptMilliseconds = 0;
    std::int64_t Now = 0; // the clock; Sleep moves it on, a test may too
    int ColourCount = 16;
    int Columns = ScreenWidth; // the terminal's size
    int Lines = ScreenHeight;
    int Restores = 0;
};

// A screen row as its code page 437 codes (80 characters), or as UTF-8 text.
std::string ScreenRowCodes(int y);
std::string ScreenRowUtf8(int y);
// The whole screen as 25 UTF-8 lines, for failure messages.
std::string ScreenAsText();

} // namespace varnix::platform
