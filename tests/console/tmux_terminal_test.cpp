// The real terminal back end, seen through tmux: the probe program (tmux_probe/) runs from a
// shell in a detached tmux pane of 80 x 25 with its own server (tests/support/tmux_pane.h);
// the test reads the pane with capture-pane and types with send-keys.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/tmux_pane.h"

namespace varnix {
namespace {

using testing::PaneCell;
using testing::Repeated;
using testing::TmuxPane;

// The probe's screen is all there: its last row too.
bool ProbeScreenShown(const TmuxPane& pane) {
    // Two texts in different rows must stand together, so a half-drawn screen does not pass. Shows
    // takes the column first, then the row. Row 20 is also the line where the probe lists the key
    // codes that ExpectKeyCodes reads.
    return pane.Shows(1, 20, "KEYS:") && pane.Shows(80, 25, "Z");
}

// Starts a fresh shell and probe for each test. Derived fixtures change only Locale or Term; SetUp
// calls both after construction, so the overrides take effect.
class TmuxTerminalTest : public ::testing::Test {
protected:
    // The shell has to run before the probe can be started in it, and no test types or reads
    // before the probe's screen stands. A failed ASSERT or a skip here also keeps the test body
    // from running.
    void SetUp() override {
        if (!TmuxPane::Available()) GTEST_SKIP() << "tmux is not installed: terminal test skipped";
        ASSERT_TRUE(Pane.StartShell("TERM=" + Term() + " LC_ALL=" + Locale()))
            << "tmux could not start the shell";
        ASSERT_TRUE(Pane.StartProgram(VARNIX_TMUX_PROBE)) << "tmux could not start the probe";
        ASSERT_TRUE(Pane.WaitFor([&] { return ProbeScreenShown(Pane); }))
            << "the probe never showed its screen:\n"
            << Pane.Screen();
    }

    virtual std::string Locale() const { return "C.UTF-8"; }
    virtual std::string Term() const { return "tmux-256color"; }

    // Sends the keys one at a time, each once the one before has arrived.
    void ExpectKeyCodes(const std::vector<std::pair<const char*, int>>& keys) {
        // Mirrors the whole of row 20 and grows with each key: after F1 and F10 it is "KEYS: 201
        // 210". Comparing the full line also catches a key that gives two codes, or none.
        std::string expected = "KEYS:";
        for (const auto& [key, code] : keys) {
            ASSERT_TRUE(Pane.Keys(key));
            expected += ' ';
            expected += std::to_string(code);
            // Waiting here keeps the keys apart. An Escape followed at once by another key could
            // be read as one Alt key or as the start of a sequence.
            ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Line(20) == expected; }))
                << "after " << key << " the probe shows \"" << Pane.Line(20) << "\", expected \""
                << expected << "\"";
        }
    }

    TmuxPane Pane;
};

// A terminal description that does not match what the terminal sends (xterm's inside tmux):
// the keys are still decoded from their sequences.
class TmuxMismatchedTermTest : public TmuxTerminalTest {
protected:
    std::string Term() const override { return "xterm-256color"; }
};

TEST_F(TmuxMismatchedTermTest, KeysArriveFromTheirSequences) {
    // A key expected as 0 still adds one " 0" to the row, so its sequence must be taken whole:
    // stray bytes of it would show as further codes. M-[ is the hard case, since Escape and [ are
    // also how the cursor keys' sequences begin. Keypad 8 and 7 give the same codes as Up and
    // Home.
    ExpectKeyCodes({{"Home", 23},
                    {"End", 26},
                    {"IC", 22},
                    {"DC", 127},
                    {"F1", 201},
                    {"F12", 0},
                    {"C-Left", 0},
                    {"S-F3", 0},
                    {"Up", 5},
                    {"Escape", 27},
                    {"PPage", 18},
                    {"M-[", 0},
                    {"KP+", 43},
                    {"KP-", 45},
                    {"KP8", 5},
                    {"KP7", 23},
                    {"a", 97}});
}

class TmuxAsciiTerminalTest : public TmuxTerminalTest {
protected:
    // Only the character set changes; TERM stays tmux-256color, whose description offers the
    // line-drawing set.
    std::string Locale() const override { return "C"; }
};

TEST_F(TmuxAsciiTerminalTest, WithoutUtf8LinesUseTheLineDrawingSet) {
    // capture-pane -e shows the line-drawing set as shift-out, the VT100 letters, shift-in.
    const std::string escaped = Pane.CaptureWithCodes();
    // Here l and k are the upper corners and q the line between them. The hex escape ends before l
    // because l is no hex digit.
    EXPECT_NE(escaped.find("\x0Elqqqqqqqqqqqqqqqqqqqqqqqqqqqqk"), std::string::npos) << escaped;
    Pane.Capture();
    EXPECT_TRUE(Pane.Shows(3, 2, "Varnix probe")) << Pane.Screen();
    // The same four cells hold ♥♦♣♠ under a UTF-8 locale.
    EXPECT_TRUE(Pane.Shows(1, 12, "hdcs")) << "suits as letters\n" << Pane.Screen();
}

TEST_F(TmuxTerminalTest, GlyphsStandAtTheirCells) {
    Pane.Capture();
    const std::string t = Pane.Screen();
    // The box is 30 cells wide: a corner, 28 line pieces and a corner. Its right edge is therefore
    // looked for at column 30, counted in cells and not in UTF-8 bytes.
    EXPECT_TRUE(Pane.Shows(1, 1, "╔" + Repeated("═", 28) + "╗")) << t;
    EXPECT_TRUE(Pane.Shows(1, 2, "║ Varnix probe")) << t;
    EXPECT_TRUE(Pane.Shows(30, 2, "║")) << t;
    EXPECT_TRUE(Pane.Shows(1, 5, "╚" + Repeated("═", 28) + "╝")) << t;
    EXPECT_TRUE(Pane.Shows(2, 7, "┌────┐")) << t;
    EXPECT_TRUE(Pane.Shows(2, 8, "│    │")) << t;
    EXPECT_TRUE(Pane.Shows(2, 9, "│    │")) << t;
    EXPECT_TRUE(Pane.Shows(2, 10, "└────┘")) << t;
    EXPECT_TRUE(Pane.Shows(1, 12, "♥♦♣♠")) << t;
    EXPECT_TRUE(Pane.Shows(1, 16, "░▒▓█√■±↑↓►◄⌂")) << t;
    // Writing the last cell can make a terminal wrap and scroll, which would also move every row
    // above up by one.
    EXPECT_TRUE(Pane.Shows(80, 25, "Z")) << "the bottom-right cell\n" << t;
}

TEST_F(TmuxTerminalTest, PcColoursBecomeAnsiColours) {
    Pane.Capture();
    const struct {
        char32_t Char;
        // ANSI numbers, where red is 1 and blue 4. PC attributes have them the other way round, so
        // PC yellow, 14, must arrive as 11, while green is 2 in both.
        int Fore, Back;
        bool Blink;
    } expected[] = {
        {U'R', 1, 7, false},  // red on light grey
        {U'Y', 11, 4, false}, // yellow on blue
        {U'G', 0, 2, false},  // black on green
        {U'W', 15, 0, false}, // bright white on black
        {U'B', 0, 7, true},   // blinking black on light grey
        {U'X', 15, 1, false}, // bright white on red
        {U'N', 7, 0, false},  // light grey on black
    };
    // Letter i stands in row 14 at column i + 1. The count must match the table above.
    for (int i = 0; i < 7; ++i) {
        const PaneCell cell = Pane.At(i + 1, 14);
        EXPECT_EQ(cell.Char, expected[i].Char) << i;
        EXPECT_EQ(cell.Fore, expected[i].Fore) << static_cast<char>(expected[i].Char);
        EXPECT_EQ(cell.Back, expected[i].Back) << static_cast<char>(expected[i].Char);
        EXPECT_EQ(cell.Blink, expected[i].Blink) << static_cast<char>(expected[i].Char);
    }
    EXPECT_EQ(Pane.At(1, 1).Back, 2) << "the box in black on green";
}

TEST_F(TmuxTerminalTest, TerminalKeysArriveAsKeyCodes) {
    // Several keys share a code: C-u with Escape, C-h with BSpace, C-c with NPage, C-z with End,
    // C-s with Left. C-c, C-z and C-s must reach the probe as input; in the usual terminal modes
    // they would interrupt it, suspend it or stop its output.
    ExpectKeyCodes({{"F1", 201},  {"F10", 210}, {"Up", 5},     {"Down", 24},   {"Left", 19},
                    {"Right", 4}, {"Home", 23}, {"End", 26},   {"PPage", 18},  {"NPage", 3},
                    {"IC", 22},   {"DC", 127},  {"BSpace", 8}, {"Escape", 27}, {"C-u", 27},
                    {"M-x", 0},   {"S-F1", 0},  {"Tab", 9},    {"Enter", 13},  {"a", 97},
                    {"C-c", 3},   {"C-z", 26},  {"C-s", 19},   {"C-h", 8},     {"KP+", 43},
                    {"KP-", 45}});
}

TEST_F(TmuxTerminalTest, SmallTerminalAsksToEnlargeAndIgnoresKeys) {
    ASSERT_TRUE(Pane.Resize(60, 20));
    ASSERT_TRUE(Pane.WaitFor([&] {
        return Pane.Screen().find("Please enlarge the terminal") != std::string::npos;
    })) << Pane.Screen();
    // Typed before the pane grows back, so that it arrives in the small terminal.
    ASSERT_TRUE(Pane.Keys("F1"));
    ASSERT_TRUE(Pane.Resize(80, 25));
    ASSERT_TRUE(Pane.WaitFor([&] { return ProbeScreenShown(Pane); }))
        << "the whole screen comes back\n"
        << Pane.Screen();
    // ProbeScreenShown looks only at rows 20 and 25, so the upper part is checked separately.
    EXPECT_TRUE(Pane.Shows(1, 1, "╔")) << Pane.Screen();
    EXPECT_TRUE(Pane.Shows(1, 12, "♥♦♣♠")) << Pane.Screen();
    // A second key proves the first was dropped: had F1 counted, row 20 would read "KEYS: 201
    // 202".
    ASSERT_TRUE(Pane.Keys("F2"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Line(20) == "KEYS: 202"; }))
        << "the F1 typed while too small was ignored: " << Pane.Line(20);
}

TEST_F(TmuxTerminalTest, TerminalIsGivenBackClean) {
    ASSERT_TRUE(Pane.Keys("q"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.HasLine("probe finished"); })) << Pane.Screen();
    EXPECT_EQ(Pane.Format("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0")
        << "normal screen, cursor shown, keypad in its normal mode";
    EXPECT_EQ(Pane.Screen().find("KEYS:"), std::string::npos) << "back on the normal screen";
    ASSERT_TRUE(Pane.Keys("hello Enter"));
    // The first hello is the terminal's echo, the second comes from the program that read the
    // line. With echo still off only the second would show.
    EXPECT_TRUE(Pane.WaitFor([&] {
        return Pane.Screen().find("hello\nline read: hello") != std::string::npos;
    })) << "the terminal modes of start-up echo the typed line\n"
        << Pane.Screen();
}

} // namespace
} // namespace varnix
