/*
 * Checks how key strokes become the program's one-byte key codes and how sets of such codes
 * answer. Strokes are queued first and then read in order, with no real keyboard. ReadKeyCode
 * turns a whole stroke into one code, while platform::ReadKey hands out an extended key in two
 * halves.
 */
#include "console/keys.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "tests/support/headless_console.h"

namespace varnix {
namespace {

using platform::KeyStroke;

class ReadKeyCodeTest : public testing::HeadlessConsole {};

// A stroke and the code expected for it. With character 0 the scan code decides; otherwise the
// character does. Code 0 is expected for extended keys the program does not use.
struct KeyCase {
    KeyStroke Stroke;
    std::uint8_t Code;
};

TEST_F(ReadKeyCodeTest, MapsEveryKeyOfTheTable) {
    const KeyCase cases[] = {
        {{0, 59}, KeyF1},
        {{0, 60}, KeyF2},
        {{0, 64}, KeyF6},
        {{0, 68}, KeyF10},
        {{0, 72}, KeyUp},
        {{0, 80}, KeyDown},
        {{0, 75}, KeyLeft},
        {{0, 77}, KeyRight},
        {{0, 73}, KeyPgUp},
        {{0, 81}, KeyPgDn},
        {{0, 71}, KeyHome},
        {{0, 79}, KeyEnd},
        {{0, 82}, KeyIns},
        {{0, 83}, KeyDel},
        {{0, 45}, 0}, // Alt+X
        {{0, 84}, 0},
        {{0, 133}, 0},
        {{0, 3}, 0}, // Shift+F1, F11, Ctrl+@
        {{8, 0}, KeyBackspace},
        {{9, 0}, KeyTab},
        {{13, 0}, KeyEnter},
        {{27, 0}, KeyEsc},
        {{21, 0}, KeyEsc},
        {{25, 0}, KeyCtrlY},
        {{'+', 0}, '+'},
        {{'-', 0}, '-'},
        {{'a', 0}, 'a'},
        {{0x81, 0}, 0x81}, // ü
        // Control characters are the arrow and editing keys.
        {{5, 0}, KeyUp},
        {{24, 0}, KeyDown},
        {{19, 0}, KeyLeft},
        {{4, 0}, KeyRight},
        {{18, 0}, KeyPgUp},
        {{3, 0}, KeyPgDn},
        {{23, 0}, KeyHome},
        {{26, 0}, KeyEnd},
        {{22, 0}, KeyIns},
    };
    // All strokes are queued before the first read, so a stroke read only by half would put every
    // later case out of step.
    for (const KeyCase& c : cases) PushStroke(c.Stroke);
    for (const KeyCase& c : cases) {
        EXPECT_EQ(ReadKeyCode(), c.Code)
            << "char " << int(c.Stroke.Char) << " scan " << int(c.Stroke.Scan);
    }
    EXPECT_EQ(KeysLeft(), 0u);
}

TEST_F(ReadKeyCodeTest, KeyWaitingNeverConsumesAndSeesTheExtendedHalf) {
    EXPECT_FALSE(KeyWaiting());
    PushKeyCode(KeyF5);
    EXPECT_TRUE(KeyWaiting());
    EXPECT_TRUE(KeyWaiting());
    // An extended key arrives as 0 followed by its scan code, here 63 for F5. Between the two
    // reads a key still counts as waiting.
    EXPECT_EQ(platform::ReadKey(), 0);
    EXPECT_TRUE(KeyWaiting()) << "the scan code is still to come";
    EXPECT_EQ(platform::ReadKey(), 63);
    EXPECT_FALSE(KeyWaiting());
}

TEST_F(ReadKeyCodeTest, EmptyScriptFailsClearlyWithTheScreen) {
    platform::MoveCursor(1, 3);
    platform::WriteText("where the program stood");
    try {
        ReadKeyCode();
        FAIL() << "a key was read from an empty script";
    } catch (const platform::KeyScriptExhausted& e) {
        EXPECT_NE(std::string(e.what()).find("where the program stood"), std::string::npos);
    }
}

TEST(KeySetTest, HoldsAll256Codes) {
    constexpr KeySet set = KeySet{0, 63, 64, 200, 255}.AddRange('0', '9');
    for (int code = 0; code < 256; ++code) {
        const bool expected = code == 0 || code == 63 || code == 64 || code == 200 || code == 255 ||
                              (code >= '0' && code <= '9');
        EXPECT_EQ(set.Contains(code), expected) << code;
    }
    // Cut to a byte, -1 would become 255 and 256 would become 0, both members of this set. The
    // answer false shows that the range is checked first.
    EXPECT_FALSE(set.Contains(-1));
    EXPECT_FALSE(set.Contains(256));
    EXPECT_EQ(KeyRange('a', 'c') | KeySet{'d'}, (KeySet{'a', 'b', 'c', 'd'}));
}

} // namespace
} // namespace varnix
