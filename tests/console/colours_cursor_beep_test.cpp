/*
 * Checks the small shared state of the console: the colour presets, the cursor's shape and saved
 * position, the beep and the wait for a key. The presets build CurrentAttr from the colour
 * variables, and later output takes its attribute from there. Sound and pauses are counted by the
 * headless terminal.
 */
#include <gtest/gtest.h>

#include "console/beep.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "console/wait_key.h"
#include "platform/screen.h"
#include "tests/support/headless_console.h"

namespace varnix {
namespace {

class ConsoleStateTest : public testing::HeadlessConsole {};

TEST_F(ConsoleStateTest, PresetsOfTheColourScheme) {
    // Starting with all bits set shows that a preset replaces the whole attribute and leaves no
    // old bit behind.
    CurrentAttr = 0xFF;
    UseNormalColours();
    EXPECT_EQ(CurrentAttr, 0x07);
    UseBrightColours();
    EXPECT_EQ(CurrentAttr, 0x0F);
    UseInverseColours();
    EXPECT_EQ(CurrentAttr, 0x70);
}

TEST_F(ConsoleStateTest, PresetsFollowTheVariablesWithBlinkOff) {
    NormalFore = 14;
    BrightFore = 12;
    NormalBack = 1;
    UseNormalColours();
    EXPECT_EQ(CurrentAttr, 0x1E);
    UseBrightColours();
    EXPECT_EQ(CurrentAttr, 0x1C);
    // BrightFore 12 loses its brightness bit and becomes 4, so the result is 4 * 16 + 1 = 0x41.
    // Kept, that bit would land in bit 7, the blink bit.
    UseInverseColours();
    EXPECT_EQ(CurrentAttr, 0x41) << "BrightFore without its brightness behind NormalBack";
}

TEST_F(ConsoleStateTest, CurrentAttrIsTheAttributeOfAllOutput) {
    CurrentAttr = 0x74;
    WriteAt(5, 5, "ab");
    EXPECT_EQ(AttrAt(5, 5), 0x74);
    EXPECT_EQ(AttrAt(6, 5), 0x74);
    EXPECT_EQ(platform::Screen.Attr, 0x74);
}

TEST_F(ConsoleStateTest, CursorShapesHideAndBringBackTheCursor) {
    EXPECT_EQ(GetCursorShape(), NormalCursorShape);
    SetCursorShape(CursorHidden);
    EXPECT_FALSE(platform::CursorVisible());
    SetCursorShape(NormalCursorShape);
    EXPECT_TRUE(platform::CursorVisible());
    EXPECT_EQ(GetCursorShape(), 0x0607);
}

TEST_F(ConsoleStateTest, SavedCursorPositionHasOneSlot) {
    MoveCursor(32, 24);
    SaveCursorPos();
    MoveCursor(10, 3);
    // The second save overwrites column 32, row 24, so the restore goes to column 10, row 3.
    SaveCursorPos();
    MoveCursor(1, 1);
    RestoreCursorPos();
    EXPECT_EQ(CursorCol(), 10);
    EXPECT_EQ(CursorRow(), 3);
}

TEST_F(ConsoleStateTest, BeepIsAToneAndAPause) {
    Beep();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(Terminal.SleptMilliseconds, 125);
    EXPECT_EQ(Terminal.Tone, 0) << "silence after the beep";
    EXPECT_GE(Terminal.Presents, 1) << "the screen is shown before the pause";
}

TEST_F(ConsoleStateTest, BeepWithSoundOffReturnsAtOnce) {
    SoundOn = false;
    Beep();
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(Terminal.Sleeps, 0);
}

TEST_F(ConsoleStateTest, WaitKeyMessageBeepsWritesAndTakesOneKey) {
    PushText("xy");
    CurrentAttr = AttrBackdrop;
    MoveCursor(32, 24);
    WaitKeyMessage();
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(TextAt(32, 24, 25), " Press a key to continue.");
    EXPECT_EQ(AttrAt(40, 24), AttrBackdrop);
    // Two keys were pushed, so one left means the wait took exactly one.
    EXPECT_EQ(KeysLeft(), 1u);
}

} // namespace
} // namespace varnix
