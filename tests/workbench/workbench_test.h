// The fixture of the workbench tests: the headless console with keys that the user presses
// while the program waits for one, or during a run after a given number of deals, and the
// screen as it was shown before each key was read.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "engine/cards.h"
#include "engine/engine_hooks.h"
#include "engine/game_data.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "tests/engine/engine_test_support.h"
#include "tests/support/headless_console.h"

namespace varnix::testing {

// A key waits (for the "is a key waiting" test of a run) only once DealsDone has reached its
// deal count; a program that waits for a key gets the next one at once.
class DealTimedTerminal final : public platform::Terminal {
public:
    struct Press {
        platform::KeyStroke Key;
        std::int32_t AfterDeals;
    };
    struct Frame {
        platform::ScreenImage Cells;
        int CursorX, CursorY;
        std::uint16_t CursorShape;
        std::int32_t Deals;
    };

    explicit DealTimedTerminal(platform::HeadlessTerminal& inner) : Inner(inner) {}

    void Present() override { Inner.Present(); }
    bool KeyReady() override { return !Presses.empty() && DealsDone >= Presses.front().AfterDeals; }
    platform::KeyStroke NextKey() override {
        Frames.push_back({platform::Screen.Cells, platform::Screen.CursorX,
                          platform::Screen.CursorY, platform::Screen.CursorShape, DealsDone});
        if (Presses.empty()) return Inner.NextKey(); // fails the test, showing the screen
        const platform::KeyStroke key = Presses.front().Key;
        Presses.pop_front();
        return key;
    }
    void Sound(int hertz) override { Inner.Sound(hertz); }
    void NoSound() override { Inner.NoSound(); }
    void Sleep(int milliseconds) override { Inner.Sleep(milliseconds); }
    std::int64_t Milliseconds() override { return Inner.Milliseconds(); }
    int Colours() override { return Inner.Colours(); }
    void Restore() noexcept override { Inner.Restore(); }

    platform::HeadlessTerminal& Inner;
    std::deque<Press> Presses;
    std::vector<Frame> Frames;
};

class WorkbenchTest : public HeadlessConsole {
protected:
    // Keys pressed while no run goes on: a run's keyboard test never sees them.
    static constexpr std::int32_t WhenIdle = std::numeric_limits<std::int32_t>::max();

    void SetUp() override;
    void TearDown() override;
    // The engine and the workbench as start-up leaves them, the deck built from the seed, no
    // keys, no frames.
    void ResetState(std::uint64_t seed);

    // A key pressed when the program next waits for one (or, during a run, after the given
    // number of deals).
    void Press(std::uint8_t code, std::int32_t afterDeals = WhenIdle);
    void Press(std::initializer_list<std::uint8_t> codes);
    void Type(std::string_view text);

    // The workbench with the keys pressed so far, then Esc.
    void RunWorkbench();

    // Players 1..n in, the others out.
    static void UsePlayers(int n) { test::UsePlayers(n); }
    // A card placed in slot s through the picker on an earlier visit, and synchronised.
    static void PlaceCard(int s, std::string_view card);

    // The screen before key i (from 0) was read, and the last one.
    const DealTimedTerminal::Frame& Shown(std::size_t i) const { return Keys.Frames.at(i); }
    const DealTimedTerminal::Frame& LastShown() const { return Keys.Frames.back(); }
    static std::string FrameText(const DealTimedTerminal::Frame& frame, int x, int y, int length);
    static std::uint8_t FrameAttr(const DealTimedTerminal::Frame& frame, int x, int y) {
        return frame.Cells[y][x].Attr;
    }
    // The card text of slot s as the frame shows it (four face cells).
    static std::string SlotText(const DealTimedTerminal::Frame& frame, int s);
    std::string SlotText(int s) const;
    // How many check marks the frame shows above the legend row (whose texts hold them too).
    static int CheckMarks(const DealTimedTerminal::Frame& frame);

    DealTimedTerminal Keys{Terminal};
};

} // namespace varnix::testing
