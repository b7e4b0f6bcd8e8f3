// ScreenRecorder: a terminal for screen tests that notes the screen every time the program
// waits for a key, so that a test can look at each screen the user saw.
//
// It sits in front of the fixture's headless terminal and passes everything on to it. Keys
// come from the headless terminal's script, or from the recorder's own presses: a press is
// held back from the "is a key waiting" test of a run until the counter given at
// construction (the engine's DealsDone) has reached the press's count, so a test can press
// F1 after exactly ten deals; a program that waits for a key gets the next press at once.
// When neither has a key left, the headless terminal fails the test, showing the screen.
//
//     ScreenRecorder Recorder{Terminal};            // keys from the script
//     ScreenRecorder Keys{Terminal, DealsDone};     // presses held back until a deal count
//     platform::UseTerminal(Recorder);
//     ...
//     EXPECT_EQ(Recorder.Frames.at(0).Text(32, 24, 25), " Press a key to continue.");
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/headless_backend.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "tests/support/terminal_relay.h"

namespace varnix::testing {

// The screen as it stood when the program read a key (positions 1-based).
struct ScreenFrame {
    platform::ScreenImage Cells;
    int CursorX = 1;
    int CursorY = 1;
    std::uint16_t CursorShape = platform::UnderlineCursorShape;
    bool CursorShown = false;
    // The recorder's counter at that moment (0 without one).
    std::int32_t Deals = 0;

    // Length characters from column x of row y, as code page 437 characters.
    std::string Text(int x, int y, int length) const;
    std::string Row(int y) const { return Text(1, y, platform::ScreenWidth); }
    std::uint8_t Attr(int x, int y) const { return Cells[y][x].Attr; }
};

class ScreenRecorder final : public TerminalRelay {
public:
    struct Press {
        platform::KeyStroke Key;
        std::int32_t AfterDeals;
    };

    explicit ScreenRecorder(platform::HeadlessTerminal& inner) : TerminalRelay(inner) {}
    ScreenRecorder(platform::HeadlessTerminal& inner, const std::int32_t& deals)
        : TerminalRelay(inner), Deals(&deals) {}

    bool KeyReady() override;
    platform::KeyStroke NextKey() override;

    // Presses still to come, first first; they go before the script's keys.
    std::deque<Press> Presses;
    // The screens before each key was read, from the first.
    std::vector<ScreenFrame> Frames;

private:
    std::int32_t DealsNow() const { return Deals != nullptr ? *Deals : 0; }

    const std::int32_t* Deals = nullptr;
};

} // namespace varnix::testing
