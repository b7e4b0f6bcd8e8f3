/*
 * Checks how named keys, typed characters, escape sequences and keypad names turn into a
 * KeyStroke, a pair of character code and scan code, and how such strokes then reach ReadKey. The
 * PcKey tests call the translation functions directly and need no terminal. The fixture tests push
 * strokes into a HeadlessTerminal, whose key queue, clock and counters replace a real terminal and
 * can be inspected afterwards. The keyboard, the screen and the terminal in use are shared state,
 * so each test sets them up before it relies on them.
 */
#include "platform/keyboard.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/headless_backend.h"
#include "platform/screen.h"
#include "platform/sound.h"

namespace varnix::platform {
namespace {

// One row of the table in the next test. Stroke holds the character code first and the scan code
// second, and each row sets just one of them: {13, 0} is Enter, {0, 59} is F1.
struct NamedCase {
    NamedKey Key;
    KeyModifiers Mods;
    KeyStroke Stroke;
};

constexpr KeyModifiers Shift{.Shift = true};
constexpr KeyModifiers Ctrl{.Ctrl = true};
constexpr KeyModifiers Alt{.Alt = true};

TEST(PcKeyTest, NamedKeysGiveTheirScanCodes) {
    // Shift leaves the cursor and editing keys as they are (Up stays 72, Del stays 83), while Ctrl
    // and Alt give them other codes. A function key has a separate code for each modifier: F1 is
    // 59 alone, 84 with Shift, 94 with Ctrl and 104 with Alt.
    const NamedCase cases[] = {
        {NamedKey::F1, {}, {0, 59}},         {NamedKey::F10, {}, {0, 68}},
        {NamedKey::F11, {}, {0, 133}},       {NamedKey::F12, {}, {0, 134}},
        {NamedKey::F1, Shift, {0, 84}},      {NamedKey::F10, Shift, {0, 93}},
        {NamedKey::F1, Ctrl, {0, 94}},       {NamedKey::F1, Alt, {0, 104}},
        {NamedKey::F10, Alt, {0, 113}},      {NamedKey::F11, Shift, {0, 135}},
        {NamedKey::F12, Ctrl, {0, 138}},     {NamedKey::F12, Alt, {0, 140}},
        {NamedKey::Home, {}, {0, 71}},       {NamedKey::Up, {}, {0, 72}},
        {NamedKey::PgUp, {}, {0, 73}},       {NamedKey::Left, {}, {0, 75}},
        {NamedKey::Right, {}, {0, 77}},      {NamedKey::End, {}, {0, 79}},
        {NamedKey::Down, {}, {0, 80}},       {NamedKey::PgDn, {}, {0, 81}},
        {NamedKey::Ins, {}, {0, 82}},        {NamedKey::Del, {}, {0, 83}},
        {NamedKey::Up, Shift, {0, 72}},      {NamedKey::Del, Shift, {0, 83}},
        {NamedKey::Left, Ctrl, {0, 115}},    {NamedKey::Right, Ctrl, {0, 116}},
        {NamedKey::Home, Ctrl, {0, 119}},    {NamedKey::PgUp, Ctrl, {0, 132}},
        {NamedKey::Up, Alt, {0, 152}},       {NamedKey::Del, Alt, {0, 163}},
        {NamedKey::Backspace, {}, {8, 0}},   {NamedKey::Backspace, Ctrl, {127, 0}},
        {NamedKey::Backspace, Alt, {0, 14}}, {NamedKey::Tab, {}, {9, 0}},
        {NamedKey::Tab, Shift, {0, 15}},     {NamedKey::Enter, {}, {13, 0}},
        {NamedKey::Enter, Alt, {0, 28}},     {NamedKey::Esc, {}, {27, 0}},
    };
    for (const NamedCase& c : cases) {
        // One loop covers the whole table, so the message has to carry the key and its modifiers
        // to tell which row failed.
        EXPECT_EQ(PcKeyForNamed(c.Key, c.Mods), c.Stroke)
            << "key " << static_cast<int>(c.Key) << " shift " << c.Mods.Shift << " ctrl "
            << c.Mods.Ctrl << " alt " << c.Mods.Alt;
    }
}

TEST(PcKeyTest, TypedCharacters) {
    EXPECT_EQ(PcKeyForChar(U'a'), (KeyStroke{'a', 0}));
    EXPECT_EQ(PcKeyForChar(127), (KeyStroke{8, 0})) << "the terminal's Backspace";
    // Codes 127 and 8 both come out as 8, so a reader of keys has one Backspace to test for. In
    // the table above, 127 is what Ctrl+Backspace gives.
    EXPECT_EQ(PcKeyForChar(8), (KeyStroke{8, 0}));
    EXPECT_EQ(PcKeyForChar(3), (KeyStroke{3, 0})) << "Ctrl+C is a key, not a signal";
    EXPECT_EQ(PcKeyForChar(21), (KeyStroke{21, 0}));
    // A character code of 0 announces an extended key to the reader, so this key cannot be sent as
    // a plain character and goes out as 0 followed by 3.
    EXPECT_EQ(PcKeyForChar(0), (KeyStroke{0, 3})) << "Ctrl+@";
    // Characters beyond ASCII arrive as their CP437 codes. One without such a code, like the euro
    // sign, gives no stroke at all.
    EXPECT_EQ(PcKeyForChar(U'é'), (KeyStroke{0x82, 0}));
    EXPECT_EQ(PcKeyForChar(U'£'), (KeyStroke{0x9C, 0}));
    EXPECT_FALSE(PcKeyForChar(U'€').has_value());
    // The heart does have a CP437 code, but it is 3, which a program could not tell from Ctrl+C.
    EXPECT_FALSE(PcKeyForChar(U'♥').has_value()) << "would act as an editing key";
}

TEST(PcKeyTest, CharactersTypedWithAlt) {
    // With Alt the stroke names the key and not the character, so small and capital letters share
    // a scan code.
    EXPECT_EQ(PcKeyForAlt(U'x'), (KeyStroke{0, 45}));
    EXPECT_EQ(PcKeyForAlt(U'X'), (KeyStroke{0, 45}));
    EXPECT_EQ(PcKeyForAlt(U'q'), (KeyStroke{0, 16}));
    EXPECT_EQ(PcKeyForAlt(U'm'), (KeyStroke{0, 50}));
    EXPECT_EQ(PcKeyForAlt(U'1'), (KeyStroke{0, 120}));
    EXPECT_EQ(PcKeyForAlt(U'0'), (KeyStroke{0, 129}));
    EXPECT_EQ(PcKeyForAlt(U'='), (KeyStroke{0, 131}));
    // Control codes are traced back to the key that makes them: 127 to Backspace (14), 13 to Enter
    // (28) and 1 to the A key (30).
    EXPECT_EQ(PcKeyForAlt(127), (KeyStroke{0, 14}));
    EXPECT_EQ(PcKeyForAlt(13), (KeyStroke{0, 28}));
    EXPECT_EQ(PcKeyForAlt(1), (KeyStroke{0, 30})) << "Ctrl+Alt+A";
    EXPECT_FALSE(PcKeyForAlt(U'é').has_value());
}

TEST(PcKeyTest, EscapeSequencesTheTerminalDescriptionMissed) {
    // Sequences are written without the leading escape character. A number after the semicolon
    // holds the modifiers: 2 is Shift, 3 is Alt and 5 is Ctrl, so "[1;5D" must give 115, the same
    // as Ctrl+Left in the named table. An empty Stroke means that the sequence yields no key, as
    // for the lone "[" or the terminal's reply "[?1;2c".
    const struct {
        const char* Sequence;
        std::optional<KeyStroke> Stroke;
    } cases[] = {
        {"[A", KeyStroke{0, 72}},     {"OA", KeyStroke{0, 72}},     {"[D", KeyStroke{0, 75}},
        {"[H", KeyStroke{0, 71}},     {"OF", KeyStroke{0, 79}},     {"[1~", KeyStroke{0, 71}},
        {"[4~", KeyStroke{0, 79}},    {"[2~", KeyStroke{0, 82}},    {"[3~", KeyStroke{0, 83}},
        {"[5~", KeyStroke{0, 73}},    {"[6~", KeyStroke{0, 81}},    {"OP", KeyStroke{0, 59}},
        {"OS", KeyStroke{0, 62}},     {"[15~", KeyStroke{0, 63}},   {"[21~", KeyStroke{0, 68}},
        {"[24~", KeyStroke{0, 134}},  {"[[A", KeyStroke{0, 59}},    {"[[E", KeyStroke{0, 63}},
        {"[1;5D", KeyStroke{0, 115}}, {"[1;3A", KeyStroke{0, 152}}, {"[1;2A", KeyStroke{0, 72}},
        {"[1;2P", KeyStroke{0, 84}},  {"[3;5~", KeyStroke{0, 147}}, {"[Z", KeyStroke{0, 15}},
        {"OM", KeyStroke{13, 0}},     {"Ok", KeyStroke{'+', 0}},    {"Om", KeyStroke{'-', 0}},
        {"Oj", KeyStroke{'*', 0}},    {"Oo", KeyStroke{'/', 0}},    {"Ox", KeyStroke{0, 72}},
        {"Or", KeyStroke{0, 80}},     {"Ow", KeyStroke{0, 71}},     {"Op", KeyStroke{0, 82}},
        {"On", KeyStroke{0, 83}},     {"Ol", std::nullopt},         {"[k", std::nullopt},
        {"[P", std::nullopt},         {"[99~", std::nullopt},       {"[200~", std::nullopt},
        {"[?1;2c", std::nullopt},     {"[", std::nullopt},          {"x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PcKeyForEscapeSequence(c.Sequence), c.Stroke) << c.Sequence;
}

TEST(PcKeyTest, NumericPadKeysByTheirTerminalNames) {
    // The digit keys of the pad act as cursor and editing keys here, so kpZRO is Ins (82) and kb1
    // is Left (75), while the operator keys give their characters. Names outside the known set
    // give no stroke.
    const struct {
        const char* Name;
        std::optional<KeyStroke> Stroke;
    } cases[] = {
        {"kpADD", KeyStroke{'+', 0}}, {"kpSUB", KeyStroke{'-', 0}}, {"kpMUL", KeyStroke{'*', 0}},
        {"kpDIV", KeyStroke{'/', 0}}, {"kpZRO", KeyStroke{0, 82}},  {"kpDOT", KeyStroke{0, 83}},
        {"ka2", KeyStroke{0, 72}},    {"kb1", KeyStroke{0, 75}},    {"kb3", KeyStroke{0, 77}},
        {"kc2", KeyStroke{0, 80}},    {"kpCMA", std::nullopt},      {"kUP3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(PcKeyForKeypadName(c.Name), c.Stroke) << c.Name;
}

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetScreen();
        ResetKeyboard();
        UseTerminal(Terminal);
    }
    void TearDown() override {
        // The terminal in use is a member of this fixture, so it must be let go before the member
        // is destroyed.
        UseDetachedTerminal();
        ResetKeyboard();
    }

    HeadlessTerminal Terminal;
};

TEST_F(KeyboardTest, ExtendedKeysArriveAsZeroAndScanCode) {
    Terminal.PushKey({0, 59});
    Terminal.PushKey({'a', 0});
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 0);
    // The scan code is still waiting after the 0 has been read, so KeyPressed has to stay true
    // between the two halves of one key.
    EXPECT_TRUE(KeyPressed());
    EXPECT_EQ(ReadKey(), 59);
    EXPECT_EQ(ReadKey(), 'a');
    EXPECT_FALSE(KeyPressed());
    // An empty queue throws instead of blocking, so a test that reads one key too many fails and
    // does not hang.
    EXPECT_THROW(ReadKey(), KeyScriptExhausted);
}

TEST_F(KeyboardTest, WaitingForAKeyShowsTheScreenFirst) {
    Terminal.PushKey({'a', 0});
    MoveCursor(5, 6);
    WriteText("shown");
    ReadKey();
    EXPECT_EQ(Terminal.Presents, 1);
    // Shown is indexed by row and then by column, both from 1 as in MoveCursor. Five letters
    // written from column 5 leave the cursor at column 10.
    EXPECT_EQ(Terminal.Shown[6][5].Char, 's');
    EXPECT_EQ(Terminal.ShownCursorX, 10);
    EXPECT_EQ(Terminal.ShownCursorY, 6);
}

TEST_F(KeyboardTest, PollingShowsTheScreenAtMostSixtyTimesASecond) {
    // The first poll shows the screen at once. Later polls do so only when PollFlushMilliseconds
    // have passed since the last showing, and the headless clock moves only when the test adds to
    // Now.
    EXPECT_FALSE(KeyPressed());
    EXPECT_EQ(Terminal.Presents, 1);
    for (int i = 0; i < 1000; ++i) KeyPressed();
    EXPECT_EQ(Terminal.Presents, 1) << "the clock has not moved";
    Terminal.Now += PollFlushMilliseconds - 1;
    KeyPressed();
    EXPECT_EQ(Terminal.Presents, 1);
    Terminal.Now += 1;
    KeyPressed();
    EXPECT_EQ(Terminal.Presents, 2);
    // A long pause is not made up for: 1000 milliseconds without a poll still lead to one showing.
    Terminal.Now += 1000;
    KeyPressed();
    EXPECT_EQ(Terminal.Presents, 3);
}

TEST_F(KeyboardTest, DelayShowsTheScreenAndWaitsOnTheTerminalClock) {
    Delay(125);
    EXPECT_EQ(Terminal.Presents, 1);
    EXPECT_EQ(Terminal.SleptMilliseconds, 125);
    // The clock starts at 0 in a new terminal and Delay moves it on by sleeping, so no real time
    // passes in this test.
    EXPECT_EQ(ClockMilliseconds(), 125);
    Sound(440);
    EXPECT_EQ(Terminal.Tone, 440);
    NoSound();
    EXPECT_EQ(Terminal.Tone, 0);
    // Only the start of a tone is counted; NoSound sets Tone to 0 and leaves the count at 1.
    EXPECT_EQ(Terminal.Tones, 1);
}

TEST(DetachedTerminalTest, DrawsNothingAndRefusesToWait) {
    UseDetachedTerminal();
    ResetKeyboard();
    FlushScreen();
    Delay(10);
    EXPECT_FALSE(KeyPressed());
    // No key can ever arrive here, so waiting for one is reported as a logic error, while drawing,
    // delaying and polling simply return.
    EXPECT_THROW(ReadKey(), std::logic_error);
    RestoreTerminal();
}

} // namespace
} // namespace varnix::platform
