/*
 * Runs the shell's start-up steps against the headless console and checks the global variables
 * they leave behind. Arguments are turned into switches first, the display detection then derives
 * colours, video segment and snow check from the switches and the terminal, and StartUp as a whole
 * also clears the screen and completes the results-file names. Because all results are globals,
 * the table-driven tests put back or spoil them before each row. The fixture's SetUp runs once per
 * test, not once per row.
 */
#include "shell/start_up.h"

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/beep.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_save.h"
#include "dialogues/file_name_entry.h"
#include "dialogues/path_completion.h"
#include "platform/screen.h"
#include "tests/shell/shell_test.h"
#include "tests/support/temp_tree.h"

namespace varnix {
namespace {

class StartUpTest : public testing::ShellConsole {};

struct Switches {
    bool Direct, Sound, Bright, Mono;
    // Lets one EXPECT_EQ compare all four switches, so a row also fails when an option changes a
    // switch it should leave alone.
    friend bool operator==(const Switches&, const Switches&) = default;
};

// An option is exactly two characters, '-' or '/' and then a letter. "-MONO", "-M " with its blank
// and "\M" therefore change nothing, and unknown arguments such as "file.pkr" do not stop the ones
// after them.
TEST_F(StartUpTest, OptionsAreWholeArgumentsInEitherFormAndCase) {
    struct Case {
        std::vector<std::string> Arguments;
        Switches Expected;
    };
    // Direct and Sound start on and are switched off by S and N; Bright and Mono start off and are
    // switched on by B and M.
    const Switches none{true, true, false, false};
    const Switches mono{true, true, false, true};
    const std::vector<Case> cases = {
        {{"-m"}, mono},
        {{"/M"}, mono},
        {{"-M"}, mono},
        {{"/m"}, mono},
        {{"-MONO"}, none},
        {{"M"}, none},
        {{"\\M"}, none},
        {{"-M "}, none},
        {{"-SN"}, none},
        {{"", "-", "/", "--", "-X"}, none},
        {{"-s"}, {false, true, false, false}},
        {{"/N"}, {true, false, false, false}},
        {{"-b"}, {true, true, true, false}},
        {{"file.pkr", "/S", "-n", "/b", "-m", "-q"}, {false, false, true, true}},
    };
    for (const Case& c : cases) {
        // Reads the first argument, so each row needs at least one.
        SCOPED_TRACE(::testing::Message() << "first argument \"" << c.Arguments[0] << "\"");
        DirectScreenOutput = SoundOn = true;
        BrightOption = MonoOption = false;
        ProgramArguments = c.Arguments;
        ReadOptions();
        EXPECT_EQ((Switches{DirectScreenOutput, SoundOn, BrightOption, MonoOption}), c.Expected);
    }
}

// Every variable that the display detection sets, as one value.
struct Scheme {
    bool Colour;
    std::uint8_t Plain, Bright, Reverse, Message, Prompt, Accent, Backdrop;
    std::uint16_t Segment;
    bool Snow;
    friend bool operator==(const Scheme&, const Scheme&) = default;
};

// The values are listed in the order of Scheme's fields. Seven neighbouring fields share one type,
// so a swapped pair would still compile.
Scheme CurrentScheme() {
    return {ColourDisplay, AttrPlain,  AttrBright,   AttrReverse,  AttrMessage,
            AttrPrompt,    AttrAccent, AttrBackdrop, VideoSegment, SnowCheck};
}

// Puts in values that no row of the terminal test expects, such as 0x55 for the attributes and 0
// for the segment, so a variable the detection forgets to set shows up as a mismatch.
void SpoilScheme() {
    ColourDisplay = !ColourDisplay;
    AttrPlain = AttrBright = AttrReverse = AttrMessage = AttrPrompt = AttrAccent = AttrBackdrop =
        0x55;
    NormalFore = BrightFore = NormalBack = 0x55;
    VideoSegment = 0;
    SnowCheck = true;
}

TEST_F(StartUpTest, ColourVariablesFollowTheTerminalAndTheOptions) {
    struct Case {
        int Colours; // 0: a terminal without colours, or NO_COLOR set
        std::vector<std::string> Arguments;
        Scheme Expected;
    };
    // An attribute byte holds the background in its high half and the foreground in its low half:
    // 0x74 is red on grey, 0x20 black on green. Without colour the accent falls back to 0x70 and
    // the backdrop to the plain attribute.
    const Scheme colour{true, 0x07, 0x0F, 0x70, 0x70, 0x70, 0x74, 0x20, 0xB800, false};
    const Scheme monoOnColour{false, 0x07, 0x0F, 0x70, 0x70, 0x70, 0x70, 0x07, 0xB800, false};
    const Scheme bright{false, 0x0F, 0x0F, 0x70, 0x70, 0x70, 0x70, 0x0F, 0xB800, false};
    const Scheme monoAdapter{false, 0x07, 0x0F, 0x70, 0x70, 0x70, 0x70, 0x07, 0xB000, false};
    const Scheme brightMono{false, 0x0F, 0x0F, 0x70, 0x70, 0x70, 0x70, 0x0F, 0xB000, false};
    // The segment follows the terminal, not the options: "-M" with 16 colours keeps 0xB800. Bright
    // also turns colour off, and it wins over mono when both are given.
    const std::vector<Case> cases = {
        {16, {}, colour},        {8, {}, colour},           {16, {"-M"}, monoOnColour},
        {16, {"-B"}, bright},    {8, {"/b", "/m"}, bright}, {0, {}, monoAdapter},
        {0, {"-B"}, brightMono},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.Colours << " colours, " << c.Arguments.size() << " arguments");
        BrightOption = MonoOption = false;
        SpoilScheme();
        Terminal.ColourCount = c.Colours;
        StartWith(c.Arguments);
        EXPECT_EQ(CurrentScheme(), c.Expected);
        EXPECT_EQ(NormalFore, 7);
        EXPECT_EQ(BrightFore, 15);
        EXPECT_EQ(NormalBack, 0);
    }
}

TEST_F(StartUpTest, DisplayDecisionsOfThePcVideoServices) {
    struct Case {
        DisplayFacts Facts;
        bool Colour, Snow;
        std::uint16_t Segment;
    };
    // Mode 7 alone selects segment 0xB000. Snow needs an adapter that is neither EGA nor in mode
    // 7, so mode 2 without EGA gives snow but no colour.
    const std::vector<Case> cases = {
        {{false, false, 7}, false, false, 0xB000}, // monochrome adapter
        {{false, false, 3}, true, true, 0xB800},   // colour adapter older than EGA
        {{false, false, 2}, false, true, 0xB800},  // the same in its grey text mode
        {{true, false, 3}, true, false, 0xB800},   // EGA or VGA on a colour monitor
        {{true, true, 3}, false, false, 0xB800},   // on a monochrome monitor
        {{true, false, 7}, false, false, 0xB000},  {{true, false, 15}, false, false, 0xB800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "EGA " << c.Facts.EgaPresent << " mono monitor " << c.Facts.EgaMonoMonitor
                     << " mode " << int{c.Facts.VideoMode});
        SpoilScheme();
        // Passing the facts directly reaches adapters that a terminal cannot report. Both options
        // are still false from SetUp, so the facts alone decide.
        DetectDisplay(c.Facts);
        EXPECT_EQ(ColourDisplay, c.Colour);
        EXPECT_EQ(SnowCheck, c.Snow);
        EXPECT_EQ(VideoSegment, c.Segment);
        EXPECT_EQ(AttrBackdrop, c.Colour ? 0x20 : 0x07);
        EXPECT_EQ(AttrAccent, c.Colour ? 0x74 : 0x70);
    }
    // A terminal never has retrace snow: with colours it is a VGA, without them the
    // monochrome adapter.
    Terminal.ColourCount = 16;
    EXPECT_TRUE(AskDisplay().EgaPresent);
    Terminal.ColourCount = 0;
    EXPECT_EQ(AskDisplay().VideoMode, MonoTextMode);
    EXPECT_FALSE(AskDisplay().EgaPresent);
}

TEST_F(StartUpTest, TheCursorShapeFoundAtStartIsTheNormalOne) {
    // The shape must be set before the detection, which records the one it finds.
    platform::SetCursorShape(0x0D0E);
    DetectDisplay();
    EXPECT_EQ(NormalCursorShape, 0x0D0E);
}

// Start-up over a temporary tree: the working directory is the start-up directory.
class StartUpFiles : public testing::ShellConsole {
protected:
    void SetUp() override {
        ShellConsole::SetUp();
        Tree.Open();
    }
    void TearDown() override {
        // Closed in the reverse order of SetUp, before the console goes.
        Tree.Close();
        ShellConsole::TearDown();
    }

    // A screen full of coloured letters, for StartUp to clear.
    static void LitterScreen() {
        // Cells is indexed from 1 and by row first, whereas AttrAt takes the column first.
        for (int y = 1; y <= platform::ScreenHeight; ++y)
            for (int x = 1; x <= platform::ScreenWidth; ++x)
                platform::Screen.Cells[y][x] = {'#', 0x4E};
        // A clear that used the attribute still in force would leave 0x4E in the cells instead of
        // the expected 0x07.
        platform::Screen.Attr = 0x4E;
    }

    testing::TempTree Tree;
};

TEST_F(StartUpFiles, CompletesTheResultsFileNamesFromTheStartDirectory) {
    Tree.MakeDir("work");
    ASSERT_EQ(chdir("work"), 0);
    LitterScreen();
    ProgramArguments = {"-s"};
    StartUp();
    // The directory made as "work" appears in upper case in its DOS form.
    const std::string work = Tree.DosRoot() + "\\WORK";
    EXPECT_EQ(StartDirectory, work);
    EXPECT_EQ(DefaultResultsFile, work + "\\OMAHA.PKR");
    EXPECT_EQ(CurrentResultsFile, work + "\\OMAHA.PKR");
    EXPECT_FALSE(DirectScreenOutput);
    EXPECT_EQ(SaveRowRoutine, &SaveRowCells);
    EXPECT_EQ(RestoreRowRoutine, &RestoreRowCells);
    for (int y = 1; y <= platform::ScreenHeight; ++y) {
        EXPECT_EQ(RowText(y), std::string(80, ' ')) << "row " << y;
        EXPECT_EQ(AttrAt(1, y), 0x07);
        EXPECT_EQ(AttrAt(80, y), 0x07);
    }
    EXPECT_EQ(CurrentAttr, 0x07);
}

TEST_F(StartUpFiles, NamesStayBareWhenTheDirectoryHasNoDosForm) {
    // The blank in the name rules out a DOS form, so StartUp has no path to put before the file
    // names and must carry on quietly.
    Tree.MakeDir("two words");
    ASSERT_EQ(chdir("two words"), 0);
    StartUp(); // shows nothing: the script has no key for a message
    EXPECT_EQ(StartDirectory, "");
    EXPECT_EQ(DefaultResultsFile, "OMAHA.PKR");
    EXPECT_EQ(CurrentResultsFile, "OMAHA.PKR");
    EXPECT_EQ(Beeps(), 0);
}

} // namespace
} // namespace varnix
