// The trials screen of the real program in a real terminal: varnix in a detached tmux pane of
// 80 x 25 (tests/support/tmux_program.h), keys sent with send-keys, the pane read with
// capture-pane until a deadline.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/tmux_program.h"

namespace varnix {
namespace {

using WorkbenchInTmux = testing::ProgramInTmux;

TEST_F(WorkbenchInTmux, TwoCardsFixedThenFiveHundredDeals) {
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    EXPECT_EQ(Pane.Text(2, 2, 11), "┌────┌────┐");
    EXPECT_EQ(Pane.Text(13, 4, 3), "# 1");
    EXPECT_EQ(Pane.Text(53, 25, 26), "↑↓=Move ←→=Assign ◄─┘=Set ");

    // The Two of hearts on player 1's first card, the Ace of spades on player 2's.
    ASSERT_TRUE(Pane.Keys("Right Down Down Down Left"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Text(19, 3, 3) == "A♠ "; })) << Pane.Screen();
    EXPECT_EQ(Pane.Text(3, 3, 3), "2♥ ");
    EXPECT_EQ(Pane.At(4, 3).Fore, 1); // red on the grey face
    EXPECT_EQ(Pane.At(4, 3).Back, 7);

    ASSERT_TRUE(Pane.Keys("Enter"));
    ASSERT_TRUE(Pane.WaitFor([&] {
        return Pane.Text(2, 25, 34) == "Enter the number of trials to run:";
    })) << Pane.Screen();
    ASSERT_TRUE(Pane.Type("500"));
    ASSERT_TRUE(Pane.Keys("Enter F1"));
    ASSERT_TRUE(Pane.WaitFor([&] {
        return Pane.Text(4, 25, 38) == "Maximum deals completed. Clear totals!";
    })) << Pane.Screen();
    EXPECT_EQ(Pane.Text(3, 8, 10), "       500");
    EXPECT_EQ(Pane.Text(42, 8, 10), "       500");
    for (int p = 1; p <= 5; ++p) {
        const int x = 6 + 16 * (p - 1);
        const long wins = Pane.Number(x, 20, 10), losses = Pane.Number(x, 21, 10);
        EXPECT_EQ(wins + losses, 500) << "player " << p;
        // The percentage with its two decimals, read without the point.
        EXPECT_NEAR(Pane.Number(x + 4, 22, 6) / 100.0, wins * 100.0 / 500, 0.006) << p;
    }
    EXPECT_EQ(Pane.Text(3, 3, 3), "2♥ ");

    ASSERT_TRUE(Pane.Keys("Space"));
    ASSERT_TRUE(WaitForScreen("the key legend", [&] { return TrialsScreenShown(); }));
    EscapeToMenuAndQuit();
}

// Keys typed right behind the stop key, in the same terminal read, are dropped with the run's
// stop in every display mode: Right would put a card into slot 1, Del take player 10 out.
TEST_F(WorkbenchInTmux, KeysTypedWithTheStopKeyAreDropped) {
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    // The run of mode 1, then Ins to mode 2 in the next run, and so on to mode 4.
    for (const std::string modeKeys : {"", "IC", "IC", "IC"}) {
        const long before = Pane.Number(3, 8, 10);
        ASSERT_TRUE(Pane.Keys("F1 " + modeKeys));
        ASSERT_TRUE(WaitForScreen("a run under way",
                                  [&] { return Pane.Number(3, 8, 10) > before + 1000; }));
        ASSERT_TRUE(Pane.Keys("F1 Right Right DC"));
        ASSERT_TRUE(WaitForScreen("the key legend", [&] { return TrialsScreenShown(); }));
        // Enter and Esc: the trials entry comes and goes after anything typed before it.
        ASSERT_TRUE(Pane.Keys("Enter"));
        ASSERT_TRUE(WaitForScreen("the trials entry", [&] {
            return Pane.Shows(2, 25, "Enter the number of trials to run:");
        }));
        ASSERT_TRUE(Pane.Keys("Escape"));
        ASSERT_TRUE(WaitForScreen("the key legend", [&] { return TrialsScreenShown(); }));
        EXPECT_EQ(Pane.Text(3, 3, 3), "   ") << "slot 1 is empty after mode " << modeKeys << "\n"
                                             << Pane.Screen();
        EXPECT_EQ(Pane.Screen().find("Out"), std::string::npos) << "all ten players are in\n"
                                                                << Pane.Screen();
    }
    EscapeToMenuAndQuit();
}

// Display mode 4 plays on every core: the keys still act at once, the panel shows the totals
// of the deals counted, and the run stops at the target exactly.
TEST_F(WorkbenchInTmux, DisplayModeFourAnswersItsKeysAndStopsAtTheTarget) {
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    const auto panelAddsUp = [&](long deals) {
        for (int p = 1; p <= 5; ++p) {
            const int x = 6 + 16 * (p - 1);
            EXPECT_EQ(Pane.Number(x, 20, 10) + Pane.Number(x, 21, 10), deals) << "player " << p;
        }
    };
    ASSERT_TRUE(Pane.Keys("F1 IC IC IC")); // display modes 2, 3 and 4
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Number(3, 8, 10) > 50000; })) << Pane.Screen();
    ASSERT_TRUE(Pane.Keys("Space"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Shows(1, 25, " Any key continues"); }))
        << Pane.Screen();
    panelAddsUp(Pane.Number(3, 8, 10));
    ASSERT_TRUE(Pane.Keys("q F1"));
    ASSERT_TRUE(WaitForScreen("the key legend", [&] { return TrialsScreenShown(); }));
    const long stopped = Pane.Number(3, 8, 10);
    panelAddsUp(stopped);

    const long target = stopped + 100000;
    ASSERT_TRUE(Pane.Keys("Enter"));
    ASSERT_TRUE(Pane.WaitFor([&] {
        return Pane.Shows(2, 25, "Enter the number of trials to run:");
    })) << Pane.Screen();
    ASSERT_TRUE(Pane.Type(std::to_string(target)));
    ASSERT_TRUE(Pane.Keys("Enter F1"));
    ASSERT_TRUE(Pane.WaitFor([&] {
        return Pane.Shows(4, 25, "Maximum deals completed. Clear totals!");
    })) << Pane.Screen();
    EXPECT_EQ(Pane.Number(3, 8, 10), target);
    ASSERT_TRUE(Pane.Keys("k"));
    ASSERT_TRUE(WaitForScreen("the key legend", [&] { return TrialsScreenShown(); }));
    panelAddsUp(target);
    EscapeToMenuAndQuit();
}

} // namespace
} // namespace varnix
