#include "shell/main_menu.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "platform/screen.h"
#include "shell/title_text.h"
#include "tests/shell/shell_test.h"

namespace varnix {
namespace {

struct EntryPlace {
    int Row;
    std::string Text; // 33 cells from column 24
};

const std::vector<EntryPlace> Entries = {
    {10, " Monte Carlo Trials              "}, {12, " Reports                         "},
    {14, " See License / Help for Analyzer "}, {16, " Info on Other Analyzers / Games "},
    {19, " Quit for the Night              "},
};

class MainMenuTest : public testing::ShellConsole {
protected:
    // The attribute of every cell of entry e (1..5), or -1 when they differ.
    int EntryAttr(int e) const {
        const int row = Entries[e - 1].Row;
        const int attr = AttrAt(24, row);
        for (int x = 24; x < 24 + 33; ++x)
            if (AttrAt(x, row) != attr) return -1;
        return attr;
    }

    // The bar on entry `selected`, every other entry in its normal colours: the backdrop's
    // in the box, plain below it.
    void ExpectBarOn(int selected, int backdrop = 0x20) const {
        for (int e = 1; e <= 5; ++e) {
            const int normal = e == 5 ? 0x07 : backdrop;
            EXPECT_EQ(EntryAttr(e), e == selected ? 0x70 : normal) << "entry " << e;
        }
    }
};

TEST_F(MainMenuTest, DrawsTheTitleBoxAndTheFiveEntries) {
    PushKeyCode(KeyEnter);
    EXPECT_EQ(MainMenu(), 'M');

    // The title box: rows 1 to 6, columns 16 to 63, the interior filled in black on green.
    ExpectBoxAt(1, 16, 6, 63);
    EXPECT_EQ(CharAt(15, 1), ' ');
    EXPECT_EQ(AttrAt(15, 1), 0x07);
    for (int i = 1; i <= 4; ++i) {
        std::string line(TitleLines[i]);
        line.resize(46, ' ');
        EXPECT_EQ(TextAt(17, i + 1, 46), line);
        for (int x = 16; x <= 63; ++x) EXPECT_EQ(AttrAt(x, i + 1), 0x20) << x << "," << i + 1;
    }

    // The menu box: rows 9 to 17, columns 22 to 58; the entries 33 cells from column 24.
    ExpectBoxAt(9, 22, 17, 58);
    EXPECT_EQ(AttrAt(23, 10), 0x20);
    EXPECT_EQ(AttrAt(57, 10), 0x20);
    for (const EntryPlace& entry : Entries) EXPECT_EQ(TextAt(24, entry.Row, 33), entry.Text);
    ExpectBarOn(1);
    // The Quit entry stands alone below the box, on the plain screen.
    EXPECT_EQ(RowText(18), std::string(80, ' '));
    EXPECT_EQ(CharAt(22, 19), ' ');
    EXPECT_EQ(AttrAt(23, 19), 0x07);

    EXPECT_EQ(MenuHotKeys, "MRSIQ");
    EXPECT_EQ(MenuCount, 5);
    EXPECT_EQ(MenuItems[6].Text, "");
    EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(MainMenuTest, KeysMoveTheBarAndChoose) {
    struct Case {
        std::vector<std::uint8_t> Keys;
        char Letter;
        int Selected;
    };
    const std::vector<Case> cases = {
        {{KeyUp, KeyEnter}, 'Q', 5},          // Up on the first entry wraps to the last
        {{KeyUp, KeyDown, KeyEnter}, 'M', 1}, // and Down on the last back to the first
        {{KeyDown, KeyDown, KeyEnter}, 'S', 3},
        {{KeyEnd, KeyUp, KeyEnter}, 'I', 4},
        {{KeyPgDn, KeyEnter}, 'Q', 5},
        {{KeyDown, KeyDown, KeyHome, KeyEnter}, 'M', 1},
        {{KeyDown, KeyPgUp, KeyEnter}, 'M', 1},
        {{'r'}, 'R', 2}, // a letter chooses at once, the bar moved onto its entry first
        {{'R'}, 'R', 2},
        {{'i'}, 'I', 4},
        {{KeyDown, 's'}, 'S', 3},
        {{'m'}, 'M', 1},
        {{KeyEsc}, 'Q', 5}, // Esc counts as Q
        {{'q'}, 'Q', 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "case ending in " << c.Letter << " on " << c.Selected);
        MenuSelected = 1;
        for (std::uint8_t key : c.Keys) PushKeyCode(key);
        EXPECT_EQ(MainMenu(), c.Letter);
        EXPECT_EQ(MenuSelected, c.Selected);
        EXPECT_EQ(KeysLeft(), 0u);
        ExpectBarOn(c.Selected);
    }
}

TEST_F(MainMenuTest, RefusedKeysBeepAndChangeNothing) {
    PushKeyCodes({'5', KeyF1, KeyTab, KeyLeft, 'x', ' ', KeyBackspace});
    PushStroke({0, 45}); // Alt+X, an extended key without a key code
    PushKeyCode(KeyEnter);
    EXPECT_EQ(MainMenu(), 'M');
    EXPECT_EQ(Beeps(), 8);
    ExpectBarOn(1);
}

TEST_F(MainMenuTest, RefusedKeysAreSilentUnderOptionN) {
    StartWith({"-n"});
    PushKeyCodes({'5', KeyEnter});
    EXPECT_EQ(MainMenu(), 'M');
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(MainMenuTest, TheBarComesBackOnTheEntryChosenLast) {
    PushChar('r');
    EXPECT_EQ(MainMenu(), 'R');
    // The next call draws the bar on " Reports" before the first key is read.
    PushKeyCode(KeyEnter);
    EXPECT_EQ(MainMenu(), 'R');
    ExpectBarOn(2);
    EXPECT_EQ(Terminal.Shown[12][24].Attr, 0x70);
    EXPECT_EQ(Terminal.Shown[10][24].Attr, 0x20);

    // A selection outside the entries starts on the first one.
    MenuSelected = 9;
    PushKeyCode(KeyEnter);
    EXPECT_EQ(MainMenu(), 'M');
    EXPECT_EQ(MenuSelected, 1);
}

TEST_F(MainMenuTest, MonochromeMenuHasNoBackdropColour) {
    Terminal.ColourCount = 0;
    StartWith({});
    PushKeyCode(KeyDown);
    PushKeyCode(KeyEnter);
    EXPECT_EQ(MainMenu(), 'R');
    ExpectBarOn(2, 0x07);
    EXPECT_EQ(AttrAt(17, 2), 0x07);
    EXPECT_EQ(AttrAt(23, 10), 0x07);
}

} // namespace
} // namespace varnix
