// The fixture of the workbench tests: the headless console with keys that the user presses
// while the program waits for one, or during a run after a given number of deals, and the
// screen as it was shown before each key was read.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "engine/cards.h"
#include "engine/game_data.h"
#include "platform/screen.h"
#include "tests/support/engine_setup.h"
#include "tests/support/headless_console.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_tree.h"

namespace varnix::testing {

// A temporary tree that is the start directory, with OMAHA.PKR in it as the current and the
// default results file; Close puts the names back as start-up leaves them.
class ResultsTree : public TempTree {
public:
    void Open();
    void Close();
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
    const ScreenFrame& Shown(std::size_t i) const { return Keys.Frames.at(i); }
    const ScreenFrame& LastShown() const { return Keys.Frames.back(); }
    // The card text of slot s as the frame shows it (four face cells).
    static std::string SlotText(const ScreenFrame& frame, int s);
    std::string SlotText(int s) const;
    // How many check marks the frame shows above the legend row (whose texts hold them too).
    static int CheckMarks(const ScreenFrame& frame);

    ScreenRecorder Keys{Terminal, DealsDone};
};

} // namespace varnix::testing
